// Questions the tunnel checks of a validation ask of other subsystems once
// per tunnel, and that many tunnels ask alike: whether a local address is
// held in its VRF (the tunnels of a hub share one), and whether a bridge has
// room for one more member (every sub-interface of the bridge asks).
//
// Each answers as the query it stands for, with its units. Inside a
// read-only scope (a validation, over which the root does not change) a
// positive answer is kept for the scope and given again to the same
// question. A refusal or a failure is always asked afresh, and so is every
// question while the debug lines of the queries are logged, so that the log
// lines stay those of the queries. Outside such a scope every question goes
// to the query.
#ifndef ZEX_TUNNELS_VALIDATION_ANSWERS_HPP
#define ZEX_TUNNELS_VALIDATION_ANSWERS_HPP

#include <cstdint>

#include "network.h"
#include "zexobject.h"

namespace zex::tunnels {

// ZEXconfig_static_addrs_addr_assigned_in_vrf over the root's active units,
// no interface passed over.
int local_address_assigned(void *root, const network_ip_address_t &address, const char *vrf, ZEXobject_units_set *missing);

// ZEXconfig_bridge_member_count_in_range(bridge, units, 0, max, full).
int bridge_has_room(const void *bridge, const ZEXobject_units_set *units, uint32_t max, ZEXobject_units_set *full);

}  // namespace zex::tunnels

#endif
