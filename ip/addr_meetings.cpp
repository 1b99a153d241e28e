#include "ip/addr_meetings.hpp"

#include <algorithm>
#include <cstring>
#include <memory>

#include "check_prefetch.hpp"
#include "core/index_scope.hpp"
#include "lh.h"
#include "iface_vrfs.hpp"
#include "internal.hpp"
#include "thread_pinned.hpp"

namespace zex::ip {

namespace {

using R = ZEXconfig_ip_iface_t;

thread_local std::unique_ptr<AddrMeetings> g_kept;

void drop() { g_kept.reset(); }

void hold(std::vector<const R *> &list, const R *x) {
    if (std::find(list.begin(), list.end(), x) == list.end()) list.push_back(x);
}

}  // namespace

namespace {

// A subnet as numbers that sort as its key does (version, first address,
// length), with its last address: the bytes read big-endian in two words.
struct Span {
    uint32_t version;
    uint64_t hi, lo, end_hi, end_lo;
    uint32_t len, entry;
    bool operator<(const Span &o) const {
        if (version != o.version) return version < o.version;
        if (hi != o.hi) return hi < o.hi;
        if (lo != o.lo) return lo < o.lo;
        return len != o.len ? len < o.len : entry < o.entry;
    }
    // Whether this subnet, which does not start after o, reaches o's start.
    bool reaches(const Span &o) const { return version == o.version && (end_hi != o.hi ? end_hi > o.hi : end_lo >= o.lo); }
};

uint64_t word(const uint8_t *b) {
    uint64_t w;
    memcpy(&w, b, sizeof w);
    return __builtin_bswap64(w);
}

bool span_of(const network_ip_prefix_t &p, uint32_t entry, Span *s) {
    AddrIndex::Key k;
    if (!AddrIndex::key_of(p, &k)) return false;
    uint8_t end[16];
    memcpy(end, k.start, sizeof end);
    const uint32_t bytes = k.version == 1 ? 4 : 16;
    for (uint32_t b = 0; b < bytes; ++b) {
        const uint32_t bits = k.len > b * 8 ? std::min<uint32_t>(k.len - b * 8, 8) : 0;
        end[b] = static_cast<uint8_t>(end[b] | (0xFFu >> bits));
    }
    *s = {k.version, word(k.start), word(k.start + 8), word(end), word(end + 8), k.len, entry};
    return true;
}

}  // namespace

uint64_t AddrMeetings::bgp_holder_key(const char *vrf, const network_ip_address_t &address) {
    const char *v = !vrf || lh_netns_is_default(vrf) ? "" : vrf;
    return zex::hash_bytes(v, strlen(v), AddrIndex::address_key(address));
}

AddrMeetings::AddrMeetings(void *root) : root_(root), first_(ZEXCONFIG_IP_IFACES_CNT + 1, 0) {
    const ZEXconfig_ip_ifaces_t &l = as_root(root)->ip_interfaces.ifaces;
    constexpr uint32_t kCnt = ZEXCONFIG_IP_IFACES_CNT, kAhead = 8;
    // IPv4 subnets as one number each that sorts as their key: the first
    // address, the length, the entry (fewer than 2^24: 40 per interface).
    std::vector<uint64_t> v4;
    std::vector<Span> v6;
    for (uint32_t i = 0; i < kCnt; ++i) {
        first_[i] = static_cast<uint32_t>(entries_.size());
        // The records lie some 11 KB apart: the next ones are fetched while
        // this one is read, and the addresses of one nearer, whose slots
        // came in by now.
        if (i + kAhead < kCnt) prefetch_addrs(l.element[i + kAhead]);
        if (i + kAhead / 2 < kCnt) prefetch_addr_records(l.element[i + kAhead / 2]);
        const R *x = l.element[i];
        if (!ZEXobject_in_use(x)) continue;
        for (const ZEXconfig_ip_iface_prefix_t *e : x->static_addrs.element) {
            if (!ZEXobject_in_use(e)) continue;
            const uint32_t entry = static_cast<uint32_t>(entries_.size());
            Span sp;
            if (span_of(e->prefix, entry, &sp)) {
                if (sp.version == 1) v4.push_back(sp.hi | static_cast<uint64_t>(sp.len) << 24 | entry);
                else v6.push_back(sp);
            }
            entries_.push_back({&e->prefix, x, {}});
        }
    }
    first_[kCnt] = static_cast<uint32_t>(entries_.size());

    // A subnet that holds another comes before it in key order, and those
    // holding the current one are the ones not yet ended, each holding the
    // next (two subnets meet when one holds the other).
    auto meet = [&](uint32_t a, uint32_t b) {
        Entry &h = entries_[a], &n = entries_[b];
        if (h.iface == n.iface) return;
        hold(h.others, n.iface);
        hold(n.others, h.iface);
    };
    std::sort(v4.begin(), v4.end());
    struct Open4 {
        uint32_t end, entry;
    };
    std::vector<Open4> open4;
    for (const uint64_t k : v4) {
        const uint32_t start = static_cast<uint32_t>(k >> 32), len = static_cast<uint32_t>(k >> 24) & 0xFF;
        const uint32_t entry = static_cast<uint32_t>(k) & 0xFFFFFF;
        while (!open4.empty() && open4.back().end < start) open4.pop_back();
        for (const Open4 &t : open4) meet(t.entry, entry);
        open4.push_back({len >= 32 ? start : len == 0 ? 0xFFFFFFFFu : start | (0xFFFFFFFFu >> len), entry});
    }
    std::sort(v6.begin(), v6.end());
    std::vector<const Span *> open6;
    for (const Span &sp : v6) {
        while (!open6.empty() && !open6.back()->reaches(sp)) open6.pop_back();
        for (const Span *t : open6) meet(t->entry, sp.entry);
        open6.push_back(&sp);
    }
}

const std::vector<const R *> *AddrMeetings::others_meeting(uint32_t slot, const network_ip_prefix_t *prefix) const {
    if (slot >= ZEXCONFIG_IP_IFACES_CNT) return nullptr;
    for (uint32_t i = first_[slot]; i < first_[slot + 1]; ++i)
        if (entries_[i].prefix == prefix) return &entries_[i].others;
    return nullptr;
}

AddrMeetings *addr_meetings(void *root) {
    return kept_for_validation(zex::pinned(g_kept), root, drop);
}

}  // namespace zex::ip
