// The VRRP groups of one interface, kept for a validation.
//
// Each IP interface's check walks the whole group list (every unit, every
// slot) for the groups of its own descriptor. While a read-only scope is open
// the list is read once into the slots of each descriptor; a walk for one
// descriptor then visits only those, still in the walk's order (the groups
// of one descriptor lie in one unit, so that order is their slot order) and
// still through its own test of each group.
#ifndef ZEX_IP_VRRP_SLOTS_HPP
#define ZEX_IP_VRRP_SLOTS_HPP

#include <cstdint>
#include <vector>

#include "ip/internal.hpp"

namespace zex::ip {

// The slots (ascending) of the groups in use of `l` whose descriptor may be
// d; null outside a read-only scope.
const std::vector<uint32_t> *vrrp_slots_of(const ZEXconfig_vrrps_t *l, const ZEXconfig_iface_desc_t &d);

// for_each_vrrp restricted to the groups whose descriptor is d.
template <class Fn>
void for_each_vrrp_of(const ZEXconfig_vrrps_t *l, Units units, const ZEXconfig_iface_desc_t &d, Fn fn) {
    const auto mine = [&](const ZEXconfig_vrrp_t &g) { return ZEXconfig_iface_desc_cmp(&g.desc, &d) == 0; };
    const std::vector<uint32_t> *slots = l ? vrrp_slots_of(l, d) : nullptr;
    if (!slots) {
        for_each_vrrp(l, units, [&](const ZEXconfig_vrrp_t &g) { return !mine(g) || fn(g); });
        return;
    }
    if (d.unit > ZEXOBJECT_MAX_UNITS || !(units & (1u << d.unit))) return;
    for (const uint32_t i : *slots) {
        const ZEXconfig_vrrp_t *g = l->element[i];
        if (ZEXobject_in_use(g) && mine(*g) && !fn(*g)) return;
    }
}

}  // namespace zex::ip

#endif
