// Helpers shared by the system node's source files.
#ifndef ZEX_SERVICES_SYSTEM_INTERNAL_HPP
#define ZEX_SERVICES_SYSTEM_INTERNAL_HPP

#include <cstdint>
#include <cstring>

#include "core/check_common.hpp"
#include "network.h"
#include "zex_syslog.h"
#include "zexobject.h"
#include "zexconfig/core.h"
#include "zexconfig/ip.h"

namespace zex::system {

// The argument rules of an attribute check.
using zex::core::value_args;

// The reset family: a node of the function's own type is cleared and
// initialised again under its stored parent; no reference is checked.
inline int reset(void *o, void *root, ZEXobject_error_description *err, uint32_t type, void (*init)(void *, void *),
                 const char *fn) {
    if (!given(fn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    return zex::core::reset_node(o, root, err, type, init, fn);
}

// Whether an interface of the VRF ("__any": of any VRF) carries the address
// on the root's active units, shut-down interfaces counted: 1, or 0 with the
// units that lack it in *missing; -1 (logged) when the query fails.
inline int address_assigned(const char *fn, int line, void *root, const network_ip_address_t &a, const char *vrf,
                            zex_units_t *missing) {
    const int rc = ZEXconfig_static_addrs_addr_assigned_in_vrf(ZEXconfig_get_active_units_set(root), root, &a, vrf, 0,
                                                               missing);
    if (rc == -1) ZEXlog_is_eq(fn, line, "addr_assigned", rc, -1);
    return rc;
}

}  // namespace zex::system

#endif
