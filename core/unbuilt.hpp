// The services of subsystems not built yet, bound weakly: each line goes when
// its owner lands, so that a caller that guessed a wrong name fails to link.
#ifndef ZEX_CORE_UNBUILT_HPP
#define ZEX_CORE_UNBUILT_HPP

#include "zexconfig/routing_bgp_mpls.h"
#include "zexconfig/routing_igp.h"

// BGP and MPLS
#pragma weak ZEXconfig_routing_pl_check_if_used_bgps
#pragma weak ZEXconfig_routing_pl_check_if_used_ldp

// Interior routing protocols
#pragma weak ZEXconfig_routing_pl_check_if_used_rip
#pragma weak ZEXconfig_routing_pl_check_if_used_ospfs
#pragma weak ZEXconfig_routing_pl_check_if_used_isises

#endif
