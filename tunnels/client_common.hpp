// What the client tunnel kinds (logical, PPTP, PPPoE, OpenVPN, WireGuard)
// share beyond the tunnel conventions: the usual guards of an attribute
// check, the WAN load-balancing settings of an enabled tunnel and the PPP
// user that a PPTP or PPPoE tunnel authenticates as.
#ifndef ZEX_TUNNELS_CLIENT_COMMON_HPP
#define ZEX_TUNNELS_CLIENT_COMMON_HPP

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/node_read.hpp"
#include "core/iface_rules.hpp"
#include "tunnels/conventions.hpp"
#include "zex_syslog.h"
#include "zexconfig/load_average.h"
#include "zexconfig/ip.h"
#include "zexconfig/qos.h"
#include "zexconfig/root.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/tunnels.h"
#include "zexobject_decl.hpp"

namespace zex::tunnels {

// The usual guards of an attribute check: 1 when a reset (no value, size 0)
// passes at once, -1 for a malformed call (logged), 0 to go on.
using zex::iface::check_prologue;

// The load-average rule of the PPTP and OpenVPN clients: 5..300 seconds, the
// OUT_OF_RANGE line before the text, both texts written at the end.
inline int check_client_load_average(const char *fn, const void *value, uint32_t size, ZEXobject_error_description *err) {
    if (size != sizeof(uint32_t)) return zex::err::write_at_end(err, "check 'load-average': value has wrong size"), -1;
    uint32_t v;
    memcpy(&v, value, sizeof v);
    if (v < ZEXCONFIG_LOAD_AVERAGE_MIN || v > ZEXCONFIG_LOAD_AVERAGE_MAX) {
        ZEXlog_out_of_range(fn, __LINE__, "*load_average", ZEXCONFIG_LOAD_AVERAGE_MIN, v, ZEXCONFIG_LOAD_AVERAGE_MAX);
        return zex::err::write_at_end(err, "check 'load-average': value is invalid. The correct value in range %d-%d",
                                      ZEXCONFIG_LOAD_AVERAGE_MIN, ZEXCONFIG_LOAD_AVERAGE_MAX),
               -1;
    }
    return 0;
}

// The MTU rule of the PPTP and OpenVPN clients, `who` being "pptp 3" or
// "openvpn 3"; texts written at the end.
inline int check_client_mtu(void *root, const void *value, uint32_t size, const std::string &who,
                            ZEXobject_error_description *err) {
    static const RangeTexts kTexts{"check %s 'mtu': value have wrong size",
                                   "check %s 'mtu': value %d is invalid. The correct value in range %d-%d", true};
    return check_mtu(root, value, size, who.c_str(), kTexts,
                     "check %s 'mtu': Cannot set MTU larger than %d, please enable system jumbo-frames first",
                     zex::err::write_at_end, err);
}

// One family's WAN load-balancing settings that a tunnel record carries, when
// they are enabled: the outbound, the node, its target list and its enable.
inline int check_wan_node(ZEXconfigs *cfgs, void *, const void *record, void *wan, bool v6,
                          ZEXobject_error_description *err) {
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_interfaces_wan_of(wan)->enable == 1 && ZEXconfig_iface_to_desc(record, &d) != 0) return -1;
    return ZEXconfig_check_interface_wan_nodes(cfgs, &d, v6 ? nullptr : wan, v6 ? wan : nullptr, 0, err) == 0 ? 0 : -1;
}

// The PPP user account of a client tunnel: the one of that service whose
// context is the tunnel's number, or null.
inline ZEXconfig_ppp_user_t *ppp_user_of(void *root, uint32_t service, int number) {
    char context[16];
    snprintf(context, sizeof context, "%d", number);
    return ZEXconfig_ppp_users_find_user_by_service(&static_cast<ZEXconfig_root_t *>(root)->ppp_users, service, context);
}

// The index a name gives in a kind's list, logged as the client kinds log a
// failure ("ZEXconfig_iface_desc_to_<word>_idx failed for <name>"); -1 on an
// unparsable name, another kind or an index outside the list.
inline int index_of_name(const Kind &k, const char *name, const char *fn) {
    if (!given(fn, __LINE__, {{name, "name"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_parse_desc(name, &d) != 0) return log_err("<%s> ZEXconfig_iface_parse_desc failed for %s", fn, name);
    const int idx = k.to_idx(&d);
    if (idx < 0) return log_err("<%s> ZEXconfig_iface_desc_to_%s_idx failed for %s", fn, k.word, name);
    if (static_cast<uint32_t>(idx) >= k.capacity)
        return ZEXlog_out_of_range(fn, __LINE__, "idx", 0, idx, k.capacity - 1), -1;
    return idx;
}

// Name-set of an element: the index of the name, or the element unchanged.
inline int set_index_of_name(const Kind &k, void *element, const char *name, const char *fn) {
    if (!given(fn, __LINE__, {{element, "o"}})) return -1;
    const int idx = index_of_name(k, name, fn);
    if (idx < 0) return -1;
    set_index(element, static_cast<uint32_t>(idx));
    return 0;
}

// Alloc of an inline list: the slot of the name when it is free, else -1.
inline int alloc_named(const Kind &k, void *list, const char *name, const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}})) return -1;
    const int idx = index_of_name(k, name, fn);
    if (idx < 0) return -1;
    return ZEXobject_in_use(element_at(k, list, static_cast<uint32_t>(idx))) ? -1 : idx;
}

// Search of an inline list whose tunnels need their IP interface: the slot of
// an existing tunnel, or -1 (a name that is no tunnel of the kind is logged).
inline int search_with_ip(const Kind &k, void *list, const char *name, void *root, const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_parse_desc_try(name, &d) != 0) return log_err("<%s> ZEXconfig_iface_parse_desc_try failed", fn);
    const int idx = k.to_idx(&d);
    if (idx < 0) return log_err("<%s> ZEXconfig_iface_desc_to_%s failed", fn, k.word);
    if (static_cast<uint32_t>(idx) >= k.capacity)
        return ZEXlog_out_of_range(fn, __LINE__, "idx", 0, idx, k.capacity - 1), -1;
    if (ZEXconfig_ip_iface_search_by_desc(&static_cast<ZEXconfig_root_t *>(root)->ip_interfaces, &d) < 0) return -1;
    return ZEXobject_in_use(element_at(k, list, static_cast<uint32_t>(idx))) ? idx : -1;
}

}  // namespace zex::tunnels

#endif
