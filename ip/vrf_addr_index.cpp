#include "ip/vrf_addr_index.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "core/index_scope.hpp"
#include "core/slot_scan.hpp"
#include "iface_vrfs.hpp"
#include "internal.hpp"
#include "routed_index.hpp"

namespace zex::ip {

namespace {

using R = ZEXconfig_ip_iface_t;

// The version and the bytes that the address compare reads, the rest zero:
// two keys are equal when the compare finds the addresses equal.
struct Key {
    uint32_t version;
    uint8_t bytes[sizeof(network_ip_address_t::addr)];
};
Key key_of(const network_ip_address_t &a) {
    Key k{};
    memcpy(&k.version, &a.version, sizeof k.version);
    const size_t n = k.version == 1 ? 4 : k.version == 2 ? 16 : sizeof k.bytes;
    memcpy(k.bytes, a.addr.bytes, n);
    return k;
}
bool operator<(const Key &a, const Key &b) { return memcmp(&a, &b, sizeof a) < 0; }
bool operator==(const Key &a, const Key &b) { return memcmp(&a, &b, sizeof a) == 0; }

// The addresses sorted, each with its holders in walk order: one sort of
// every (address, holder) pair instead of a hashed text and a node per
// address.
struct Index {
    const void *root = nullptr;
    bool vrfs_read = true, states_read = true;
    std::vector<Holder> ifaces;  // walk order
    std::vector<Key> keys;       // ascending, each once
    std::vector<std::vector<const Holder *>> holders;  // by key
};
thread_local std::unique_ptr<Index> g_index;

void drop() { g_index.reset(); }

void build(Index &x, const void *root) {
    x.root = root;
    const ZEXconfig_ip_ifaces_t &l = static_cast<const ZEXconfig_root_t *>(root)->ip_interfaces.ifaces;
    const std::vector<RoutedIface> order = ifaces_in_walk_order(l, [](const R *) { return true; });
    x.ifaces.reserve(order.size());
    for (const RoutedIface &at : order) {
        const R *e = at.iface;
        Holder h{e, at.unit, {}, false};
        char name[32];
        // As the address check of the same validation read it, when it did.
        if (iface_vrf_name(const_cast<void *>(root), e, name) != 0) x.vrfs_read = false;
        h.vrf.assign(name, strnlen(name, sizeof name));
        if (void *rec = ZEXconfig_get_iface_by_desc(const_cast<void *>(root), &e->desc)) h.off = ZEXconfig_iface_is_off(rec) != 0;
        else x.states_read = false;
        x.ifaces.push_back(std::move(h));
    }
    // Each holder once per address, in walk order within an address (the
    // sort keeps the order of equal keys).
    std::vector<std::pair<Key, const Holder *>> pairs;
    for (const Holder &h : x.ifaces) {
        const size_t mine = pairs.size();
        for (const ZEXconfig_ip_iface_prefix_t *p : zex::core::set_slots(h.iface->static_addrs)) {
            if (!ZEXobject_in_use(p)) continue;
            const Key k = key_of(p->prefix.address);
            if (std::any_of(pairs.begin() + static_cast<std::ptrdiff_t>(mine), pairs.end(), [&](const auto &q) { return q.first == k; }))
                continue;
            pairs.emplace_back(k, &h);
        }
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[k, h] : pairs) {
        if (x.keys.empty() || !(x.keys.back() == k)) {
            x.keys.push_back(k);
            x.holders.emplace_back();
        }
        x.holders.back().push_back(h);
    }
}

}  // namespace

const std::vector<const Holder *> *holders_of(const void *root, const network_ip_address_t &a, bool skip_off) {
    static const std::vector<const Holder *> kNone;
    if (!zex::core::read_only_scope_open() || (a.version != 1 && a.version != 2)) return nullptr;
    if (!g_index || g_index->root != root) {
        zex::core::index_scope_on_close(drop);
        g_index = std::make_unique<Index>();
        build(*g_index, root);
    }
    if (!g_index->vrfs_read || (skip_off && !g_index->states_read)) return nullptr;
    const Key k = key_of(a);
    const auto it = std::lower_bound(g_index->keys.begin(), g_index->keys.end(), k);
    return it == g_index->keys.end() || !(*it == k) ? &kNone : &g_index->holders[static_cast<size_t>(it - g_index->keys.begin())];
}

}  // namespace zex::ip
