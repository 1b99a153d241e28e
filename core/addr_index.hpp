// An index of the static addresses of every IP interface of a root, kept
// while a load or a validation runs, so that the overlap test of one new or
// stored address looks at the interfaces whose subnets meet it instead of
// walking every interface of the root.
//
// The index holds every address whatever its VRF and units: it only narrows
// the interfaces that the address check then examines with its own rules, in
// the order of its own walk, so its answers stay those of the plain walk.
#ifndef ZEX_CORE_ADDR_INDEX_HPP
#define ZEX_CORE_ADDR_INDEX_HPP

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "zexconfig/ip.h"
#include "core/slot_scan.hpp"
#include "hash_index.hpp"
#include "prefetch.hpp"

namespace zex::ip {

class AddrIndex {
public:
    // Every active address of every active interface of the root's list.
    explicit AddrIndex(const ZEXconfig_ip_ifaces_t &ifaces);
    // Nothing yet: its user adds what it holds.
    AddrIndex() = default;
    ~AddrIndex();
    AddrIndex(const AddrIndex &) = delete;
    AddrIndex &operator=(const AddrIndex &) = delete;
    void add(const ZEXconfig_ip_iface_t *iface, const network_ip_prefix_t &p);
    // The interfaces holding an address whose subnet meets the subnet of p,
    // each once, in no particular order.
    std::vector<const ZEXconfig_ip_iface_t *> meeting(const network_ip_prefix_t &p);
    // The same into *out (emptied first), whose storage a caller keeps.
    void meeting(const network_ip_prefix_t &p, std::vector<const ZEXconfig_ip_iface_t *> *out);

    // The subnet of a prefix as a key: false when the prefix has no subnet
    // (unknown version or a length beyond the address).
    struct Key {
        uint32_t version;
        uint8_t start[16];
        uint32_t len;
        bool operator<(const Key &o) const;
        bool operator==(const Key &o) const {
            return version == o.version && len == o.len && memcmp(start, o.start, sizeof start) == 0;
        }
        uint64_t hash() const;
    };
    static bool key_of(const network_ip_prefix_t &p, Key *k);

    // Whether the root holds what the index cannot stand for, so that the
    // address check walks every interface: -1 until its user has looked.
    int whole_walk = -1;
    // Whether any VRRP group is in use, -1 until its user has looked: groups
    // come and go through callbacks that make the index stale, so the answer
    // holds as long as the index does.
    int vrrp_groups = -1;
    // The slots of the VRRP groups in use by the key of their primary
    // virtual address (address_key), ordered by key and then slot; made at
    // the first question (made_primaries). A group's create, clear and reset
    // make the whole index stale, and a load stores a group's address right
    // after its create, before any question: what it holds is what the
    // groups hold. Its user checks each slot against the list.
    std::vector<std::pair<uint64_t, uint32_t>> vrrp_primaries;
    bool made_primaries = false;
    // A key of the address for the indexes by address: equal for the
    // addresses network_ip_address_eq finds equal.
    static uint64_t address_key(const network_ip_address_t &a);

private:
    // The interfaces holding one subnet: most subnets have one, kept in
    // place; any more follow it.
    struct Holders {
        const ZEXconfig_ip_iface_t *first = nullptr;
        std::vector<const ZEXconfig_ip_iface_t *> more;
    };
    // The subnets by their key (a load asks and adds one subnet per
    // address): a flat index, whose entries hold the key and the first
    // holder in place.
    zex::HashIndex<Key, Holders, zex::kFlat> table_;
    // The holders of the key, made empty when the table has none.
    Holders &held(const Key &k) { return table_[k]; }
    void held_length(uint32_t version, uint32_t len);
    // The subnets in order, for the subnets that start inside a prefix
    // longer than it: made at the first question that needs them (no
    // subnet of a version is longer than a prefix that every subnet of it
    // shares), then kept with the others.
    std::unique_ptr<std::map<Key, Holders>> ordered_;
    // The prefix lengths held, per version, and the longest of them.
    std::bitset<129> lengths_[3];
    uint32_t longest_[3] = {};
    static void hold(Holders &holders, const ZEXconfig_ip_iface_t *iface);
    const std::map<Key, Holders> &ordered();
};

// Whether any pointer slot of a list record holds a record.
using zex::core::any_slot_set;

// Asks the processor for the lines of an interface record that a walk over
// its addresses reads: its header and its address slots.
inline void prefetch_addrs(const ZEXconfig_ip_iface_t *x) {
    if (!x) return;
    const char *b = reinterpret_cast<const char *>(x);
    const char *end = b + offsetof(ZEXconfig_ip_iface_t, static_addrs) + sizeof x->static_addrs;
    for (const char *p = b; p < end; p += 64) zex::prefetch(p);
}

// The records of the list's slots in slot order, in batches: fetch(x) for
// the records of a batch first (asking the processor for the lines that
// use reads, so that their misses overlap: the records lie some 11 KB
// apart, mostly out of cache), then use(x) for each record of it until use
// answers true, which ends the walk; whether it did. Empty slots are passed
// over, and a batch without a record at once: most of the list's slots
// are empty.
template <typename Fetch, typename Use>
bool walk_fetching_ahead(const ZEXconfig_ip_ifaces_t &l, Fetch fetch, Use use) {
    constexpr uint32_t kCnt = ZEXCONFIG_IP_IFACES_CNT, kBatch = 16;
    for (uint32_t first = 0; first < kCnt; first += kBatch) {
        const uint32_t end = first + kBatch < kCnt ? first + kBatch : kCnt;
        bool any = false;
        for (uint32_t i = first; i < end; ++i)
            if (const ZEXconfig_ip_iface_t *x = l.element[i]) fetch(x), any = true;
        if (!any) continue;
        for (uint32_t i = first; i < end; ++i)
            if (const ZEXconfig_ip_iface_t *x = l.element[i]; x && use(x)) return true;
    }
    return false;
}

// The index of the root's addresses while an index scope is open (built at
// the first call), nullptr outside one.
AddrIndex *addr_index(void *root);
// Whether the address checks walk every interface though the index is open:
// the root holds what the index does not stand for (kept in whole_walk).
bool index_whole_walk(void *root, AddrIndex &index);
// The interfaces that may hold `address` among their static addresses, on
// the units, in the order a walk of the list over the units visits them
// (unit by unit, then slot), when the open index can tell them: those holding
// a subnet that contains the address, each once. False outside a scope, for
// an address that is no IPv4 or IPv6 one, and while the root holds what the
// index does not stand for.
bool holders_in_walk_order(void *root, const network_ip_address_t &address, ZEXobject_units_set units,
                           std::vector<const ZEXconfig_ip_iface_t *> *out);

// The interfaces of `found` on the units of G, active and each once, in the
// order of a walk of the list over G (unit by unit, then slot). slot_of(x)
// answers x's slot in the list, or a negative number when it has none.
template <class SlotOf>
void in_walk_order(ZEXobject_units_set G, const std::vector<const ZEXconfig_ip_iface_t *> &found, SlotOf slot_of,
                   std::vector<std::pair<uint32_t, const ZEXconfig_ip_iface_t *>> &order,
                   std::vector<const ZEXconfig_ip_iface_t *> *out) {
    order.clear();
    for (const ZEXconfig_ip_iface_t *x : found) {
        const uint32_t unit = x->desc.unit;
        if (unit > ZEXOBJECT_MAX_UNITS || !(G & (1u << unit))) continue;
        if (!ZEXobject_in_use(x)) continue;
        const int at = slot_of(x);
        if (at >= 0 && at < ZEXCONFIG_IP_IFACES_CNT) order.emplace_back(unit * ZEXCONFIG_IP_IFACES_CNT + static_cast<uint32_t>(at), x);
    }
    std::sort(order.begin(), order.end());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    out->clear();
    for (const auto &o : order) out->push_back(o.second);
}

// The slot of an interface record in the root's list: by its name, and the
// list read only when the search names another record; -1 without one.
int slot_of_iface(void *root, const ZEXconfig_ip_iface_t *x);

// Whether the address queries and checks take their indexes and narrowed
// walks (on by default): a test turns them off to compare each answer with
// the plain walk's.
bool &addr_shortcuts();
// An address was stored on an interface: the open index learns it.
void addr_index_added(void *root, const ZEXconfig_ip_iface_t *iface, const network_ip_prefix_t &p);
// Addresses or interfaces were freed or reset: ZEXconfig_ip_addr_index_stale
// (ip.h) has the index built again before its next use.

}  // namespace zex::ip

#endif
