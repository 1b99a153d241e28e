// The services of subsystems that are not built yet: the only weak bindings of
// the library.  Each service is declared, typed, in its owner's header; a call
// to it goes through a helper of core/seam.hpp that says what an unbuilt owner
// means there.  When a subsystem lands, its group is deleted here, so that a
// caller that names a service its owner does not define fails to link, and a
// call left in a seam helper fails to compile: the helpers take only the
// services listed here.
//
// A test compares the library's weak undefined symbols with the names below,
// and refuses a name that a built subsystem defines.
#ifndef ZEX_CORE_UNBUILT_HPP
#define ZEX_CORE_UNBUILT_HPP

#include "zexconfig/access.h"
#include "zexconfig/qos.h"
#include "zexconfig/routing_igp.h"
#include "zexconfig/services_dhcp_dns.h"
#include "zexconfig/services_system.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/subscriber.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vpn_ipsec.h"
#include "zexconfig/vpn_remote_access.h"

namespace zex::seam {
// Whether the owner of a service is not built yet: true exactly for the
// services listed below.
template <auto Service>
inline constexpr bool unbuilt = false;
}  // namespace zex::seam

// A service of an owner not built yet: bound weakly, and known as unbuilt.
#define ZEX_UNBUILT_PRAGMA(text) _Pragma(#text)
#define ZEX_UNBUILT(service) \
    ZEX_UNBUILT_PRAGMA(weak service) template <> inline constexpr bool zex::seam::unbuilt<&service> = true;

#endif
