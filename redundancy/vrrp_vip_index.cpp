#include "vrrp_vip_index.hpp"

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "hash_index.hpp"
#include "core/index_scope.hpp"
#include "core/unit_order.hpp"
#include "vrrp_internal.hpp"

namespace zex::vrrp {

namespace {

// Every field of a descriptor takes part in its compare, so its bytes key it.
std::string desc_key(const ZEXconfig_iface_desc_t &d) { return std::string(reinterpret_cast<const char *>(&d), sizeof d); }

// The version and the bytes that the address compare reads.
std::string address_key(const network_ip_address_t &a) {
    const size_t n = a.version == NETWORK_IP_VERSION_4 ? 4 : a.version == NETWORK_IP_VERSION_6 ? 16 : sizeof a.addr.bytes;
    std::string k(reinterpret_cast<const char *>(&a.version), sizeof a.version);
    k.append(reinterpret_cast<const char *>(a.addr.bytes), n);
    return k;
}

// The group walk over one units set: the first match of each interface and
// address, and the addresses of each interface in first-match order.
struct GroupWalk {
    zex::HashIndex<std::string, VipFound> first;
    zex::HashIndex<std::string, std::vector<std::string>> addresses;
};

// The interface walk over one units set and the interfaces of each address.
struct IfaceWalk {
    std::vector<VipHolder> rows;
    bool vrfs_read = true, states_read = true;
    zex::HashIndex<std::string, std::vector<const VipHolder *>> by_address;
};

struct State {
    std::map<std::pair<const void *, ZEXobject_units_set>, GroupWalk> groups;
    std::map<std::pair<const void *, ZEXobject_units_set>, IfaceWalk> ifaces;
};
thread_local std::unique_ptr<State> g_state;

void drop() { g_state.reset(); }

State *state() {
    if (!zex::core::read_only_scope_open()) return nullptr;
    if (!g_state) {
        zex::core::index_scope_on_close(drop);
        g_state = std::make_unique<State>();
    }
    return g_state.get();
}

const GroupWalk &group_walk(State &s, const void *vrrps, ZEXobject_units_set units) {
    const auto [it, made] = s.groups.try_emplace({vrrps, units});
    GroupWalk &w = it->second;
    if (!made) return w;
    // The order of the search: group by group in the walk's order, the
    // primary address before the secondary ones in slot order.
    for_each_group(vrrps, units, [&](const Group &g, int32_t) {
        if (g.enable != 1) return true;
        const std::string d = desc_key(g.desc);
        const auto add = [&](const network_ip_address_t &a, int found, int primary) {
            std::string k = address_key(a);
            if (w.first.try_emplace(d + k, VipFound{found, primary}).second) w.addresses[d].push_back(std::move(k));
        };
        add(g.primary_virtual_ip.address, 0, 1);
        for (uint32_t i = 0; i < ZEXCONFIG_VRRP_VIRTUAL_IPS_CNT; ++i)
            if (ZEXobject_in_use(&g.virtual_ips.element[i])) add(g.virtual_ips.element[i].prefix.address, static_cast<int>(i), 0);
        return true;
    });
    return w;
}

ZEXobject_units_set own_units(const ZEXconfig_iface_desc_t &d) {
    const ZEXobject_units_set *u = ZEXconfig_iface_desc_to_units_set_static(&d);
    return u ? *u : ZEXOBJECT_UNITS_SET_ALL;
}

const IfaceWalk &iface_walk(State &s, const void *root, ZEXobject_units_set units) {
    const auto [it, made] = s.ifaces.try_emplace({root, units});
    IfaceWalk &w = it->second;
    if (!made) return w;
    // The interfaces in the list iterator's order, through the order the
    // validation keeps; their VRFs as the validation's other questions
    // read them (the prefix check has asked each one by now).
    void *r = const_cast<void *>(root);
    for (zex::core::IfaceWalk at(&as_root(root)->ip_interfaces.ifaces, &units); !at.end(); at.next()) {
        const Iface *e = at.element();
        VipHolder h{e, at.unit(), false, {}};
        char vrf[32];
        if (ZEXconfig_ip_iface_vrf_name(r, e, vrf) != 0) w.vrfs_read = false;
        memcpy(h.vrf, vrf, sizeof vrf);
        if (const void *rec = ZEXconfig_get_iface_by_desc(r, &e->desc)) h.off = ZEXconfig_iface_is_off(rec) != 0;
        else w.states_read = false;
        w.rows.push_back(h);
    }
    const void *vrrps = list_of(root);
    for (const VipHolder &h : w.rows) {
        const GroupWalk &g = group_walk(s, vrrps, own_units(h.iface->desc));
        const auto at = g.addresses.find(desc_key(h.iface->desc));
        if (at == g.addresses.end()) continue;
        for (const std::string &k : at->second) w.by_address[k].push_back(&h);
    }
    return w;
}

}  // namespace

bool indexed_vip(const void *vrrps, ZEXobject_units_set units, const ZEXconfig_iface_desc_t &desc, const network_ip_address_t &a,
                 VipFound *out) {
    State *s = state();
    if (!s) return false;
    const GroupWalk &w = group_walk(*s, vrrps, units);
    const auto it = w.first.find(desc_key(desc) + address_key(a));
    *out = it == w.first.end() ? VipFound{-1, 0} : it->second;
    return true;
}

const std::vector<const VipHolder *> *vip_holders(const void *root, ZEXobject_units_set units, const network_ip_address_t &a,
                                                  bool need_vrf, bool need_state) {
    static const std::vector<const VipHolder *> kNone;
    State *s = state();
    if (!s) return nullptr;
    const IfaceWalk &w = iface_walk(*s, root, units);
    if ((need_vrf && !w.vrfs_read) || (need_state && !w.states_read)) return nullptr;
    const auto it = w.by_address.find(address_key(a));
    return it == w.by_address.end() ? &kNone : &it->second;
}

}  // namespace zex::vrrp
