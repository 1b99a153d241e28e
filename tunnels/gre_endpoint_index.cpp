#include "tunnels/gre_endpoint_index.hpp"

#include <algorithm>
#include <map>
#include <memory>

#include "hash_index.hpp"
#include "core/index_scope.hpp"
#include "core/node_read.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"

namespace zex::tunnels::gre {

namespace {

using Slots = std::vector<uint32_t>;

// The version and the bytes that the address compare reads. Two addresses
// that compare equal have one key; a key that two unequal addresses share
// only adds a slot that the rule's own test then passes over.
uint64_t address_key(const network_ip_address_t &a) {
    const size_t n = a.version == NETWORK_IP_VERSION_4 ? 4 : a.version == NETWORK_IP_VERSION_6 ? 16 : sizeof a.addr.bytes;
    return zex::hash_bytes(a.addr.bytes, n, zex::hash_bytes(&a.version, sizeof a.version));
}

bool address_set(const network_ip_address_t &a) { return network_ip_address_is_valid(&a) != 0; }

struct Groups {
    zex::HashIndex<uint64_t, Slots> by_remote;
    zex::HashIndex<uint64_t, Slots> multipoint_by_local;
    zex::HashIndex<uint32_t, Slots> local_iface_by_key;
    zex::HashIndex<uint32_t, Slots> local_address_by_key;
    uint32_t first_without_ip = UINT32_MAX;  // the first slot whose local interface has no IP settings
};

// Per list; a root holds one list, a test may check others.
thread_local std::unique_ptr<std::map<const void *, Groups>> g_groups;

void drop() { g_groups.reset(); }

void build(Groups &x, void *root, const ZEXconfig_tunnels_gres_t &list) {
    auto &ips = static_cast<ZEXconfig_root_t *>(root)->ip_interfaces;
    for (uint32_t i = 0; i < ZEXCONFIG_TUNNELS_GRES_CNT; ++i) {
        const ZEXconfig_tunnels_gre_t &o = list.element[i];
        if (!ZEXobject_in_use(&o)) continue;
        if (address_set(o.remote_address)) x.by_remote[address_key(o.remote_address)].push_back(i);
        if (o.multipoint && address_set(o.local_address)) x.multipoint_by_local[address_key(o.local_address)].push_back(i);
        if (address_set(o.local_address)) x.local_address_by_key[o.key].push_back(i);
        if (!ZEXconfig_iface_desc_is_valid(&o.local_interface)) continue;
        const int at = ZEXconfig_ip_iface_search_by_desc(&ips, &o.local_interface);
        const bool has_ip = at >= 0 && at < ZEXCONFIG_IP_IFACES_CNT && ips.ifaces.element[at];
        if (!has_ip) {
            if (x.first_without_ip == UINT32_MAX) x.first_without_ip = i;
            continue;
        }
        x.local_iface_by_key[o.key].push_back(i);
    }
}

template <typename Map, typename Key>
const Slots *group(const Map &m, const Key &k) {
    const auto it = m.find(k);
    return it != m.end() && !it->second.empty() ? &it->second : nullptr;
}

}  // namespace

const Slots *endpoint_candidate_slots(void *root, const ZEXconfig_tunnels_gres_t *list, const EndpointAsk &ask,
                                      Slots &scratch) {
    scratch.clear();
    if (!root || !list || !zex::core::read_only_scope_open()) return nullptr;
    if (!g_groups) {
        zex::core::index_scope_on_close(drop);
        g_groups = std::make_unique<std::map<const void *, Groups>>();
    }
    const auto [it, made] = g_groups->try_emplace(list);
    Groups &x = it->second;
    if (made) build(x, root, *list);
    // Each group lists its slots ascending, each once (the build adds them
    // in slot order): one group alone is the answer as it stands.
    const Slots *from[4] = {};
    size_t n = 0;
    if (ask.remote && address_set(*ask.remote)) from[n++] = group(x.by_remote, address_key(*ask.remote));
    if (ask.multipoint_local && address_set(*ask.multipoint_local))
        from[n++] = group(x.multipoint_by_local, address_key(*ask.multipoint_local));
    const bool without_ip = ask.local_ifaces && x.first_without_ip != UINT32_MAX;
    if (ask.local_ifaces) from[n++] = group(x.local_iface_by_key, ask.key);
    if (ask.local_addresses) from[n++] = group(x.local_address_by_key, ask.key);
    const Slots *only = nullptr;
    size_t groups = 0;
    for (size_t i = 0; i < n; ++i)
        if (from[i]) only = from[i], ++groups;
    if (groups == 1 && !without_ip) return only;
    for (size_t i = 0; i < n; ++i)
        if (from[i]) scratch.insert(scratch.end(), from[i]->begin(), from[i]->end());
    if (without_ip) scratch.push_back(x.first_without_ip);
    std::sort(scratch.begin(), scratch.end());
    scratch.erase(std::unique(scratch.begin(), scratch.end()), scratch.end());
    return &scratch;
}

}  // namespace zex::tunnels::gre
