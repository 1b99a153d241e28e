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

bool AddrIndex::Key::operator==(const Key &o) const {
    return version == o.version && len == o.len && memcmp(start, o.start, sizeof start) == 0;
}

__attribute__((always_inline)) inline uint32_t AddrIndex::hash_v4(uint32_t v4, uint32_t len) {
    // An IPv4 subnet by its number among the subnets of its length: the
    // number's low bits stay as they are, so that eight neighbouring
    // subnets of one length (a router numbers its subnets one after
    // another, and a load adds and asks them in that order) lie in
    // neighbouring slots, a line or two of the table rather than eight;
    // the rest of the number, the length and the version are mixed.
    const uint32_t s = len ? __builtin_bswap32(v4) >> (32 - std::min<uint32_t>(len, 32)) : 0;
    uint32_t h = ((s >> 3) ^ len * 0x85EBCA77u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x27D4EB2Fu;
    h ^= h >> 16;
    h = h << 3 | (s & 7);
    return h ? h : 8;  // 0 marks a free slot
}

__attribute__((always_inline)) inline uint32_t AddrIndex::hash(const Key &k) {
    if (k.version == 1) {
        uint32_t v4;
        memcpy(&v4, k.start, sizeof v4);
        return hash_v4(v4, k.len);
    }
    // The address words mixed by multiplication and the length and version
    // folded in: the subnets of a router differ in a few bits of one word.
    uint32_t w[4];
    memcpy(w, k.start, sizeof w);
    uint32_t h = k.version * 0x9E3779B1u ^ k.len * 0x85EBCA77u;
    for (const uint32_t x : w) h = (h ^ x) * 0xC2B2AE3Du, h ^= h >> 15;
    h *= 0x27D4EB2Fu;
    h ^= h >> 16;
    return h ? h : 1;  // 0 marks a free slot
}

bool AddrIndex::holds(uint32_t i, uint32_t h, const Key &k) const {
    const Entry &e = table_.entries[i];
    if (k.version == 1) {
        uint32_t v4;
        memcpy(&v4, k.start, sizeof v4);
        return holds_v4(e, h, v4, k.len);
    }
    if (e.tag != h || e.version != k.version || e.len != k.len) return false;
    return table_.sides[i].key == k;
}

int AddrIndex::find(const Key &k) const {
    if (k.version == 1) {
        uint32_t v4;
        memcpy(&v4, k.start, sizeof v4);
        return find_v4(v4, k.len);
    }
    if (table_.entries.empty()) return -1;
    const uint32_t mask = static_cast<uint32_t>(table_.entries.size()) - 1, h = hash(k);
    for (uint32_t i = h & mask;; i = (i + 1) & mask) {
        if (!table_.entries[i].tag) return -1;
        if (holds(i, h, k)) return static_cast<int>(i);
    }
}

int AddrIndex::find_v4(uint32_t v4, uint32_t len) const {
    if (table_.entries.empty()) return -1;
    const uint32_t mask = static_cast<uint32_t>(table_.entries.size()) - 1, h = hash_v4(v4, len);
    for (uint32_t i = h & mask;; i = (i + 1) & mask) {
        const Entry &e = table_.entries[i];
        if (!e.tag) {
            miss_ = Miss{v4, len, h, i, changes_};
            return -1;
        }
        if (holds_v4(e, h, v4, len)) return static_cast<int>(i);
    }
}

AddrIndex::Table &AddrIndex::spare() {
    thread_local Table table;
    return table;
}

AddrIndex::~AddrIndex() {
    Table &kept = spare();
    if (table_.entries.size() <= kept.entries.size()) return;
    for (size_t i = 0; i < table_.entries.size(); ++i)
        if (table_.entries[i].tag) {
            // The sides may be missing where their growth failed after the
            // entry was taken.
            if ((table_.entries[i].version != 1 || table_.entries[i].has_more) && i < table_.sides.size())
                table_.sides[i] = Side{};
            table_.entries[i] = Entry{};
        }
    std::swap(kept, table_);
}

void AddrIndex::grow() {
    ++changes_;
    Table old;
    if (table_.entries.empty() && spare().entries.size() >= 1024) {
        std::swap(old, spare());
    } else {
        const size_t n = table_.entries.empty() ? 1024 : table_.entries.size() * 2;
        old.entries.assign(n, Entry{});
    }
    std::swap(old, table_);
    const uint32_t mask = static_cast<uint32_t>(table_.entries.size()) - 1;
    for (size_t j = 0; j < old.entries.size(); ++j) {
        const Entry &e = old.entries[j];
        if (!e.tag) continue;
        uint32_t i = e.tag & mask;
        while (table_.entries[i].tag) i = (i + 1) & mask;
        table_.entries[i] = e;
        if (e.version != 1 || e.has_more) table_.side(i) = std::move(old.sides[j]);
    }
}

uint32_t AddrIndex::held(const Key &k) {
    if (k.version == 1) {
        uint32_t v4;
        memcpy(&v4, k.start, sizeof v4);
        return held_v4(v4, k.len);
    }
    if (2 * (used_ + 1) > table_.entries.size()) grow();
    // One probe: the key where it is held, else the free slot that ends its
    // run, which takes it.
    const uint32_t mask = static_cast<uint32_t>(table_.entries.size()) - 1, h = hash(k);
    uint32_t i = h & mask;
    for (; table_.entries[i].tag; i = (i + 1) & mask)
        if (holds(i, h, k)) return i;
    uint32_t v4;
    memcpy(&v4, k.start, sizeof v4);
    take(i, h, k.version, k.len, v4);
    table_.side(i).key = k;
    return i;
}

uint32_t AddrIndex::held_v4(uint32_t v4, uint32_t len) {
    if (2 * (used_ + 1) > table_.entries.size()) grow();
    // As held(): a key that the last lookup missed, with no slot taken and
    // no growth since, ends its run where that probe ended.
    uint32_t h, i;
    if (miss_.changes == changes_ && miss_.v4 == v4 && miss_.len == len) {
        h = miss_.tag;
        i = miss_.slot;
    } else {
        const uint32_t mask = static_cast<uint32_t>(table_.entries.size()) - 1;
        h = hash_v4(v4, len);
        for (i = h & mask; table_.entries[i].tag; i = (i + 1) & mask)
            if (holds_v4(table_.entries[i], h, v4, len)) return i;
    }
    take(i, h, 1, len, v4);
    return i;
}

void AddrIndex::take(uint32_t i, uint32_t h, uint32_t version, uint32_t len, uint32_t v4) {
    ++used_;
    ++changes_;
    Entry &e = table_.entries[i];
    e.tag = h;
    e.version = static_cast<uint8_t>(version);
    e.len = static_cast<uint8_t>(len);
    e.v4 = v4;
}

uint64_t AddrIndex::address_key(const network_ip_address_t &a) {
    // The bytes address_eq compares, and the version.
    return zex::core::key_hash(a.addr.bytes, zex::net::address_bytes(a), a.version);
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

void AddrIndex::hold_at(uint32_t i, const R *iface) {
    Entry &e = table_.entries[i];
    if (!e.first) {
        e.first = iface;
        return;
    }
    if (e.first == iface) return;
    std::vector<const R *> &more = table_.side(i).more;
    if (std::find(more.begin(), more.end(), iface) == more.end()) more.push_back(iface), e.has_more = 1;
}

void AddrIndex::add(const R *iface, const network_ip_prefix_t &p) {
    // An IPv4 subnet (every one a load adds) as its word, as key_of cuts it,
    // while no ordered copy of the subnets needs its key.
    if (p.address.version == 1 && p.prefix_len <= 32 && !ordered_) {
        uint32_t v4;
        memcpy(&v4, p.address.addr.bytes, sizeof v4);
        held_length(1, p.prefix_len);
        hold_at(held_v4(v4_masked(v4, p.prefix_len), p.prefix_len), iface);
        return;
    }
    Key k;
    if (!key_of(p, &k)) return;
    held_length(k.version, k.len);
    hold_at(held(k), iface);
    if (ordered_) hold((*ordered_)[k], iface);
}

void AddrIndex::held_length(uint32_t version, uint32_t len) {
    lengths_[version].set(len);
    longest_[version] = std::max(longest_[version], len);
}

const std::map<AddrIndex::Key, AddrIndex::Holders> &AddrIndex::ordered() {
    if (!ordered_) {
        ordered_ = std::make_unique<std::map<Key, Holders>>();
        for (size_t i = 0; i < table_.entries.size(); ++i) {
            const Entry &e = table_.entries[i];
            if (!e.tag) continue;
            Key k{e.version, {}, e.len};
            if (e.version == 1) memcpy(k.start, &e.v4, sizeof e.v4);
            else k = table_.sides[i].key;
            Holders h{e.first, {}};
            if (e.has_more) h.more = table_.sides[i].more;
            ordered_->emplace(k, std::move(h));
        }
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
    // The subnet of p cut to a length, looked up: an IPv4 one as its word,
    // without the key's bytes.
    uint32_t v4 = 0;
    memcpy(&v4, p.address.addr.bytes, sizeof v4);
    Key k;
    if (version != 1) key_of(p, &k);
    auto find_cut = [&](uint32_t len) {
        if (version == 1) return find_v4(v4_masked(v4, len), len);
        Key a{k.version, {}, len};
        masked(k.start, bytes, len, a.start);
        return find(a);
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
    auto take_at = [&](int i) {
        if (i < 0) return;
        const Entry &e = table_.entries[static_cast<uint32_t>(i)];
        take(e.first, e.has_more ? &table_.sides[static_cast<uint32_t>(i)].more : nullptr);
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
    if (version == 1) key_of(p, &k);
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
