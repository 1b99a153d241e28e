// Who holds a VLAN id that a new VLAN may not take, answered as the walks of
// the VLAN create answer it.
#ifndef ZEX_SWITCHING_VLANS_RESERVED_HPP
#define ZEX_SWITCHING_VLANS_RESERVED_HPP

#include <cstdint>

#include "zexconfig/interfaces_logical.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/root.h"

namespace zex::switching {

// The first port in use, in the ports list's walk order, whose
// internal-usage VLAN is `vid`; null when none.
const ZEXconfig_interfaces_port_t *port_reserving(const ZEXconfig_root_t *r, uint32_t vid);

// The first port-channel in use, by slot, whose internal-usage VLAN is
// `vid`; null when none.
const ZEXconfig_interfaces_trunk_t *trunk_reserving(const ZEXconfig_root_t *r, uint32_t vid);

// The first port-channel sub-interface in use, by slot, on VLAN `vid`;
// null when none. While an index scope is open the sub-interfaces are
// indexed by VLAN once and the index stands while no callback of the list
// changes a record; outside one every slot is read.
const ZEXconfig_interfaces_sub_t *trunk_sub_on(const ZEXconfig_root_t *r, uint32_t vid);

}  // namespace zex::switching

#endif
