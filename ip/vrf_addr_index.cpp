#include "ip/vrf_addr_index.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "core/index_scope.hpp"
#include "internal.hpp"
#include "routed_index.hpp"

namespace zex::ip {

namespace {

using R = ZEXconfig_ip_iface_t;

bool active(const void *e) { return e && (static_cast<const ZEXobject_header_t *>(e)->obj_flags & ZEXobject_flag_active); }

// The version and the bytes that the address compare reads.
std::string key_of(const network_ip_address_t &a) {
    const size_t n = a.version == 1 ? 4 : a.version == 2 ? 16 : sizeof a.addr.bytes;
    std::string k(reinterpret_cast<const char *>(&a.version), sizeof a.version);
    k.append(reinterpret_cast<const char *>(a.addr.bytes), n);
    return k;
}

struct Index {
    const void *root = nullptr;
    bool vrfs_read = true, states_read = true;
    std::vector<Holder> ifaces;  // walk order
    std::unordered_map<std::string, std::vector<const Holder *>> by_address;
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
        if (vrf_name(const_cast<void *>(root), e->desc, name) != 0) x.vrfs_read = false;
        h.vrf.assign(name, strnlen(name, sizeof name));
        if (void *rec = ZEXconfig_get_iface_by_desc(const_cast<void *>(root), &e->desc)) h.off = ZEXconfig_iface_is_off(rec) != 0;
        else x.states_read = false;
        x.ifaces.push_back(std::move(h));
    }
    for (const Holder &h : x.ifaces) {
        std::vector<std::string> seen;
        for (const ZEXconfig_ip_iface_prefix_t *p : h.iface->static_addrs.element) {
            if (!active(p)) continue;
            std::string k = key_of(p->prefix.address);
            if (std::find(seen.begin(), seen.end(), k) != seen.end()) continue;
            x.by_address[k].push_back(&h);
            seen.push_back(std::move(k));
        }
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
    const auto it = g_index->by_address.find(key_of(a));
    return it == g_index->by_address.end() ? &kNone : &it->second;
}

}  // namespace zex::ip
