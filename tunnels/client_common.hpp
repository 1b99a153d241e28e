// What the client tunnel kinds (logical, PPTP, PPPoE, OpenVPN, WireGuard)
// share beyond the tunnel conventions: the usual guards of an attribute
// check, the WAN load-balancing settings of an enabled tunnel and the PPP
// user that a PPTP or PPPoE tunnel authenticates as.
#ifndef ZEX_TUNNELS_CLIENT_COMMON_HPP
#define ZEX_TUNNELS_CLIENT_COMMON_HPP

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/seam.hpp"
#include "core/unbuilt.hpp"
#include "tunnels/conventions.hpp"
#include "zex_syslog.h"
#include "zexconfig/root.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/tunnels.h"

namespace zex::tunnels {

// The usual guards of an attribute check: 1 when a reset (no value, size 0)
// passes at once, -1 for a malformed call (logged), 0 to go on.
inline int check_prologue(const char *fn, void *root, void *o, const void *value, uint32_t size,
                          ZEXobject_error_description *err) {
    if (!root) return ZEXlog_ptr_is_null(fn, __LINE__, "root"), -1;
    if (!o) return ZEXlog_ptr_is_null(fn, __LINE__, "o"), -1;
    if (!err) return ZEXlog_ptr_is_null(fn, __LINE__, "err"), -1;
    if (!value) return size == 0 ? 1 : (ZEXlog_ptr_is_null(fn, __LINE__, "ptr"), -1);
    if (size == 0) return ZEXlog_is_eq_u(fn, __LINE__, "size", 0, 0), -1;
    return 0;
}

// One family's WAN load-balancing settings that a tunnel record hosts, when
// they are enabled: the outbound, the node, its target list and its enable.
inline int check_wan_node(ZEXconfigs *cfgs, void *root, const void *record, void *wan, bool v6,
                          ZEXobject_error_description *err) {
    auto *w = static_cast<ZEXconfig_interfaces_wan_t *>(wan);
    if (w->enable != 1) return 0;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_to_desc(record, &d) != 0) return -1;
    using zex::seam::accepts_until_built;
    if (accepts_until_built(ZEXconfig_check_interface_wan_outbound, &d, root, err, v6 ? 1 : 0) == -1) return -1;
    if (accepts_until_built(v6 ? ZEXconfig_check_interfaces_ipv6_wan : ZEXconfig_check_interfaces_wan, cfgs, wan, err) != 0)
        return -1;
    const std::string list = field_text(w->target_list, sizeof w->target_list);
    if (!list.empty() &&
        accepts_until_built(v6 ? ZEXconfig_check_interfaces_ipv6_wan_target_list : ZEXconfig_check_interfaces_wan_target_list,
                            root, wan, list.c_str(), static_cast<uint32_t>(list.size() + 1), err) == -1)
        return -1;
    if (accepts_until_built(v6 ? ZEXconfig_check_interfaces_ipv6_wan_enable : ZEXconfig_check_interfaces_wan_enable, root,
                            wan, &w->enable, 1, err) == -1)
        return -1;
    return 0;
}

// The PPP user account of a client tunnel: the one of that service whose
// context is the tunnel's number, or null.
inline ZEXconfig_ppp_user_t *ppp_user_of(void *root, uint32_t service, int number) {
    char context[16];
    snprintf(context, sizeof context, "%d", number);
    return ZEXconfig_ppp_users_find_user_by_service(&static_cast<ZEXconfig_root_t *>(root)->ppp_users, service, context);
}

}  // namespace zex::tunnels

#endif
