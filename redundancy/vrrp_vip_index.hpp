// The virtual addresses of the VRRP groups by interface and address, and the
// IP interfaces that hold each one, kept while a read-only scope (a
// validation) is open.
//
// Every address-in-VRF question that a tunnel, a route or a neighbour asks
// first asks whether a VRRP group holds the address: the plain answer walks
// every IP interface of the units asked and, on each one, the whole group
// list. Nothing changes during a validation, so each walk is made once per
// units set and its answers are kept: the first match of every (interface,
// address) in the group walk's order, and the interfaces of every address in
// the interface walk's order, with each interface's VRF and shut-down state
// read once. The index stands aside (the caller walks) while an interface's
// VRF or, with skip_off, its state cannot be read, since the walk then fails
// on that interface.
#ifndef ZEX_REDUNDANCY_VRRP_VIP_INDEX_HPP
#define ZEX_REDUNDANCY_VRRP_VIP_INDEX_HPP

#include <cstdint>
#include <vector>

#include "zexconfig/ip.h"
#include "zexobject.h"

namespace zex::vrrp {

// What the search of one interface's groups answers: the slot of the
// secondary address (0 and primary for the primary one), -1 when no enabled
// group of the interface holds the address.
struct VipFound {
    int found;
    int primary;
};

// The search over the groups of `vrrps` on `units` (the interface's own),
// from the index; false outside a read-only scope.
bool indexed_vip(const void *vrrps, ZEXobject_units_set units, const ZEXconfig_iface_desc_t &desc,
                 const network_ip_address_t &a, VipFound *out);

// One IP interface of the interface walk over a units set.
struct VipHolder {
    const ZEXconfig_ip_iface_t *iface;
    int32_t unit;  // the walk's unit
    bool off;
    char vrf[33];
};

// The interfaces of the walk of `root`'s IP interfaces over `units` on which
// an enabled group holds `a`, in the walk's order; null when the caller must
// walk (no read-only scope, a VRF it needs or a state it needs unread).
const std::vector<const VipHolder *> *vip_holders(const void *root, ZEXobject_units_set units, const network_ip_address_t &a,
                                                  bool need_vrf, bool need_state);

}  // namespace zex::vrrp

#endif
