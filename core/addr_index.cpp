#include "core/addr_index.hpp"

#include "core/index_scope.hpp"
#include "ip_words.hpp"
#include "thread_pinned.hpp"

#include "zexconfig/root.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace zex::ip {

namespace {

using R = ZEXconfig_ip_iface_t;

struct State {
    void *root = nullptr;
    std::unique_ptr<AddrIndex> index;
};
thread_local State g_state;

uint32_t width(uint32_t version) { return version == 1 ? 4 : version == 2 ? 16 : 0; }

// An IPv4 address word (its bytes as they lie) masked to len bits, len at
// most 32.
uint32_t v4_masked(uint32_t w, uint32_t len) { return w & __builtin_bswap32(len ? ~0u << (32 - len) : 0u); }

// The address bytes masked to len bits (len at most bytes * 8).
void masked(const uint8_t *addr, uint32_t bytes, uint32_t len, uint8_t *out) {
    memset(out, 0, 16);
    if (bytes == 4) {
        // An IPv4 address as one word: every key of a load is one.
        uint32_t w;
        memcpy(&w, addr, sizeof w);
        w = v4_masked(w, len);
        memcpy(out, &w, sizeof w);
        return;
    }
    for (uint32_t i = 0; i < bytes; ++i) {
        const uint32_t bits = len > i * 8 ? std::min<uint32_t>(len - i * 8, 8) : 0;
        out[i] = static_cast<uint8_t>(addr[i] & static_cast<uint8_t>(0xFF00u >> bits));
    }
}

}  // namespace

bool AddrIndex::Key::operator<(const Key &o) const {
    if (version != o.version) return version < o.version;
    if (const int c = memcmp(start, o.start, sizeof start)) return c < 0;
    return len < o.len;
}

uint64_t AddrIndex::Key::hash() const {
    // The bytes of the start that the version has (the rest are zero), the
    // length and the version.
    const uint64_t seed = uint64_t{version} << 8 | len;
    return version == 1 ? zex::hash_bytes(start, 4, seed) : zex::hash_bytes(start, width(version), seed);
}

AddrIndex::~AddrIndex() = default;

uint64_t AddrIndex::address_key(const network_ip_address_t &a) {
    // The bytes address_eq compares, and the version.
    return zex::hash_bytes(a.addr.bytes, zex::net::address_bytes(a), a.version);
}

bool AddrIndex::key_of(const network_ip_prefix_t &p, Key *k) {
    const uint32_t bytes = width(p.address.version);
    if (!bytes || p.prefix_len > bytes * 8) return false;
    k->version = p.address.version;
    k->len = p.prefix_len;
    masked(p.address.addr.bytes, bytes, p.prefix_len, k->start);
    return true;
}

AddrIndex::AddrIndex(const ZEXconfig_ip_ifaces_t &ifaces) {
    // A load's table grows to thousands of subnets: room for the first of
    // them at once.
    table_.reserve(512);
    walk_fetching_ahead(ifaces, prefetch_addrs, [&](const R *x) {
        if (!ZEXobject_in_use(x)) return false;
        // Most interfaces of a load hold no address record yet: their slots
        // are tested together before any one is looked at.
        if (!any_slot_set(x->static_addrs)) return false;
        for (uint32_t i = 0; i < ZEXCONFIG_IP_IFACE_PREFIXES_CNT; ++i)
            if (const ZEXconfig_ip_iface_prefix_t *e = x->static_addrs.element[i]; ZEXobject_in_use(e)) add(x, e->prefix);
        return false;
    });
}

void AddrIndex::hold(Holders &holders, const R *iface) {
    if (!holders.first) holders.first = iface;
    else if (holders.first != iface && std::find(holders.more.begin(), holders.more.end(), iface) == holders.more.end())
        holders.more.push_back(iface);
}

void AddrIndex::add(const R *iface, const network_ip_prefix_t &p) {
    Key k;
    if (!key_of(p, &k)) return;
    held_length(k.version, k.len);
    hold(held(k), iface);
    if (ordered_) hold((*ordered_)[k], iface);
}

void AddrIndex::held_length(uint32_t version, uint32_t len) {
    lengths_[version].set(len);
    longest_[version] = std::max(longest_[version], len);
}

const std::map<AddrIndex::Key, AddrIndex::Holders> &AddrIndex::ordered() {
    if (!ordered_) {
        ordered_ = std::make_unique<std::map<Key, Holders>>();
        for (const auto &[k, h] : table_) ordered_->emplace(k, h);
    }
    return *ordered_;
}

std::vector<const R *> AddrIndex::meeting(const network_ip_prefix_t &p) {
    std::vector<const R *> out;
    meeting(p, &out);
    return out;
}

void AddrIndex::meeting(const network_ip_prefix_t &p, std::vector<const R *> *found) {
    std::vector<const R *> &out = *found;
    out.clear();
    const uint32_t version = p.address.version, bytes = width(version);
    if (!bytes || p.prefix_len > bytes * 8) return;  // no subnet: as key_of
    // The subnet of p cut to a length, looked up.
    Key k;
    key_of(p, &k);
    auto find_cut = [&](uint32_t len) -> const Holders * {
        Key a{k.version, {}, len};
        masked(k.start, bytes, len, a.start);
        const auto it = table_.find(a);
        return it == table_.end() ? nullptr : &it->second;
    };
    // The holders of a subnet, each once: the first, and the further ones
    // where there are any.
    auto take = [&](const R *first, const std::vector<const R *> *more) {
        auto one = [&](const R *x) {
            if (std::find(out.begin(), out.end(), x) == out.end()) out.push_back(x);
        };
        if (first) one(first);
        if (more)
            for (const R *x : *more) one(x);
    };
    auto take_at = [&](const Holders *h) {
        if (h) take(h->first, &h->more);
    };
    // Subnets that hold p's: p's network cut to every shorter length.
    const std::bitset<129> &held = lengths_[version];
    for (uint32_t len = static_cast<uint32_t>(held._Find_first()); len < p.prefix_len; len = static_cast<uint32_t>(held._Find_next(len)))
        take_at(find_cut(len));
    // Subnets that start inside p's (its own among them): they lie inside
    // it. With none longer than p's, its own is the only one.
    if (longest_[version] <= p.prefix_len) {
        take_at(find_cut(p.prefix_len));
        return;
    }
    Key from = k, last = k;
    from.len = 0;
    for (uint32_t i = 0; i < bytes; ++i) {
        const uint32_t bits = k.len > i * 8 ? std::min<uint32_t>(k.len - i * 8, 8) : 0;
        last.start[i] = static_cast<uint8_t>(last.start[i] | (0xFFu >> bits));
    }
    const auto &in_order = ordered();
    for (auto it = in_order.lower_bound(from);
         it != in_order.end() && it->first.version == k.version && memcmp(it->first.start, last.start, sizeof last.start) <= 0; ++it)
        take(it->second.first, &it->second.more);
}

AddrIndex *addr_index(void *root) {
    if (!zex::core::index_scope_open() || !root) return nullptr;
    State &s = zex::pinned(g_state);
    if (!s.index || s.root != root) {
        zex::core::index_scope_on_close(ZEXconfig_ip_addr_index_stale);
        s.index = std::make_unique<AddrIndex>(static_cast<ZEXconfig_root_t *>(root)->ip_interfaces.ifaces);
        s.root = root;
    }
    return s.index.get();
}

int slot_of_iface(void *root, const R *x) {
    const ZEXconfig_ip_interfaces_t &ipi = static_cast<ZEXconfig_root_t *>(root)->ip_interfaces;
    int at = ZEXconfig_ip_iface_search_by_desc(&ipi, &x->desc);
    if (at < 0 || ipi.ifaces.element[at] != x)
        for (at = 0; at < ZEXCONFIG_IP_IFACES_CNT && ipi.ifaces.element[at] != x;) ++at;
    return at < ZEXCONFIG_IP_IFACES_CNT ? at : -1;
}

bool holders_in_walk_order(void *root, const network_ip_address_t &address, ZEXobject_units_set units, std::vector<const R *> *out) {
    if (address.version != 1 && address.version != 2) return false;
    AddrIndex *index = addr_index(root);
    if (!index || index_whole_walk(root, *index)) return false;
    network_ip_prefix_t host;
    network_ip_prefix_init(&host);
    host.address = address;
    host.prefix_len = address.version == 1 ? 32 : 128;
    // The subnets that hold the address: every interface holding it is among
    // their holders. Most addresses asked lie in no subnet, or in one.
    thread_local std::vector<const R *> found;
    thread_local std::vector<std::pair<uint32_t, const R *>> order;
    index->meeting(host, &found);
    if (found.empty()) return out->clear(), true;
    in_walk_order(units, found, [&](const R *x) { return slot_of_iface(root, x); }, order, out);
    return true;
}

bool &addr_shortcuts() {
    static bool on = true;
    return on;
}

void addr_index_added(void *root, const R *iface, const network_ip_prefix_t &p) {
    State &s = zex::pinned(g_state);
    if (s.index && s.root == root) s.index->add(iface, p);
}

}  // namespace zex::ip

extern "C" void ZEXconfig_ip_addr_index_stale(void) {
    zex::ip::State &s = zex::pinned(zex::ip::g_state);
    s.index.reset();
    s.root = nullptr;
}

extern "C" int ZEXconfig_ip_ifaces_meeting(void *root, const network_ip_prefix_t *p,
                                           void (*visit)(void *ctx, const ZEXconfig_ip_iface_t *iface), void *ctx) {
    zex::ip::AddrIndex *index = zex::ip::addr_index(root);
    if (!index) return -1;
    for (const ZEXconfig_ip_iface_t *x : index->meeting(*p)) visit(ctx, x);
    return 0;
}
