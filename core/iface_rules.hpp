// The rules that the interface kinds share (ports, port-channels, logical
// interfaces, tunnels, bridges): the opening rules of an attribute check,
// error lines, the placement of a list of reasons under a header, interface
// names, the walk up to the root, element headers, and the queries of other
// areas that decide whether an interface may change or go (static routes,
// NAT rulesets, tracks, the services that keep an interface, IKE gateways,
// security zones, sub-interfaces).
#ifndef ZEX_CORE_IFACE_RULES_HPP
#define ZEX_CORE_IFACE_RULES_HPP

#include <cstdint>
#include <cstring>
#include <string>

#include "error_record.hpp"
#include "marks.hpp"
#include "zex_syslog.h"
#include "zexconfig_iface.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/core.h"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"

namespace zex::iface {

// The opening rules of every attribute check: null root, node or error
// record refuse; a reset (no value, size 0) is accepted at once (1); a null
// value with a size, or a value of size 0, refuses (-1); else 0.
int check_prologue(const char *fn, void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);

// Error and debug lines "%ZEX_CONFIG-E-ERR: ..." usable inside expressions; both answer -1.
int log_err(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
int log_dbg(const char *fmt, ...) __attribute__((format(printf, 1, 2)));


// The interface name in form 0 or 1 in a caller's buffer; "unknown" when it
// cannot be printed.
const char *name_of(const ZEXconfig_iface_desc_t &d, char (&buf)[ZEXCONFIG_IFACE_NAME_SIZE], int form = 0);

// The root record above a node, or null (logged) when the top is not a root.
ZEXconfig_root_t *walk_up_to_root(const void *node, const char *fn);

// Marks a node as changed: bits 1 and 2 on it, bit 2 on every ancestor.
using zex::mark_changed;

// A node's attribute or child by key, or null; quiet for a node whose type
// has no descriptor.
ZEXobject_attr_t *attr_ref(const void *node, const char *key);
ZEXobject_obj_t *child_ref(const void *node, const char *key);

// Writes an element's header with its parent and change marks; the element
// starts not in use.
inline bool init_element(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn, int line) {
    if (!zex::init_header(o, parent, type, ref, fn, line, false)) return false;
    return true;
}

// Clears a node and initialises it again under the same parent.
inline void reinit(void *o, void (*init)(void *, void *)) {
    void *parent = static_cast<ZEXobject_header_t *>(o)->parent;
    ZEXobject_clear(o);
    init(o, parent);
}

// A name given to an interface list, as the slot index of its kind, or -1.
// `quiet` parses without logging; otherwise `parse_fmt` and `map_fmt` name
// the failure with the text.
inline int slot_of(const char *name, int (*to_idx)(const ZEXconfig_iface_desc_t *), bool quiet, const char *fn,
                   const char *parse_fmt, const char *map_fmt) {
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (!given(fn, __LINE__, {{name, "name"}})) return -1;
    if ((quiet ? ZEXconfig_iface_parse_desc_try(name, &d) : ZEXconfig_iface_parse_desc(name, &d)) != 0)
        return quiet ? -1 : log_err(parse_fmt, fn, name);
    const int idx = to_idx(&d);
    if (idx < 0 && !quiet) log_err(map_fmt, fn, name);
    return idx;
}

// The IP interface element of an interface in a root, or null.
inline ZEXconfig_ip_iface_t *ip_iface_of(void *root, const ZEXconfig_iface_desc_t &d) {
    auto &ips = static_cast<ZEXconfig_root_t *>(root)->ip_interfaces;
    const int i = ZEXconfig_ip_iface_search_by_desc(&ips, &d);
    return i >= 0 ? ips.ifaces.element[i] : nullptr;
}

// Whether the element carries a static address on some unit for either IP
// version: 1 yes, 0 no, -1 when the query fails (logged).
inline int has_addresses(const ZEXconfig_ip_iface_t *ip, const char *fn) {
    if (!ip) return 0;
    ZEXobject_units_set missing = 0;
    const int none = ZEXconfig_static_addrs_no_addr_exist(ZEXobject_get_all_units_set(), ip, 3, &missing);
    if (none == -1) return ZEXlog_is_eq(fn, __LINE__, "result", none, -1), -1;
    return none == 0;
}

// The first sub-interface in use on the units (null: every unit) for which
// `hit` answers true, in the order of the list's iterator: unit by unit (the
// unit byte of the element's descriptor), slot order within a unit. The
// records are walked directly, so the rules that read the list hold whether
// or not the sub-interface area's descriptor is linked in.
template <class F>
const ZEXconfig_interfaces_sub_t *find_sub(const ZEXconfig_interfaces_subs_t &subs, const ZEXobject_units_set *units, F &&hit) {
    const unsigned set = units ? *units : ZEXOBJECT_UNITS_SET_ALL;
    for (unsigned u = 0; u <= ZEXOBJECT_MAX_UNITS; ++u) {
        if (!(set & (1u << u))) continue;
        for (const auto &s : subs.element)
            if (ZEXobject_in_use(&s) && s.iface.unit == u && hit(s)) return &s;
    }
    return nullptr;
}

// The security zone that a port or port-channel names must exist and lie in
// the interface's VRF; 0 or -1 with the reason at the start of the record
// (a port's) or after what it holds (a port-channel's).
int check_zone_in_vrf(void *root, const char *name, const std::string &zone, const char *vrf, bool at_start,
                      ZEXobject_error_description *err);

// The active IKE gateway (walked from slot 0 to the first empty slot or
// gateway not in use) that assigns the interface, or null.
const ZEXconfig_ike_gateway_t *ike_gateway_assigning(const void *root, const ZEXconfig_iface_desc_t &d);

// The shutdown rule of ports and port-channels: an interface that an IKE
// gateway assigns keeps its state; the refusal goes where check_zone_in_vrf
// puts its own.
int check_shutdown_ike(const void *root, const ZEXconfig_iface_desc_t &d, const char *name, bool at_start,
                       ZEXobject_error_description *err);

// A text value of a check, cut to the field it is meant for.
inline std::string text_of(const void *value, uint32_t size, uint32_t field) {
    const char *v = static_cast<const char *>(value);
    return std::string(v, strnlen(v, size < field ? size : field));
}

// Children of other areas' nodes that the rules read or hand to services.
inline void *static_routes_of(void *root) {
    return &static_cast<ZEXconfig_root_t *>(root)->routing.static_routes;
}
inline void *multipath_routes_of(void *root) {
    return &static_cast<ZEXconfig_root_t *>(root)->routing.static_multipath_routes;
}
inline void *snmp_sinks_of(void *root) { return &static_cast<ZEXconfig_root_t *>(root)->snmp_server.sinks; }

// Static routes in use, on the interface's units, whose next hop leaves
// through the interface.
int routes_via(void *root, const ZEXconfig_iface_desc_t &d);
// Whether a multipath static route has a next hop on the interface.
bool multipath_via(void *root, const ZEXconfig_iface_desc_t &d);
// The name of the first destination (or source) NAT ruleset bound to the
// interface, or null.
const char *nat_ruleset_on(void *root, const ZEXconfig_iface_desc_t &d, bool destination);
// Whether the track of that id exists; no track exists before tracking is linked.
bool track_exists(void *root, uint32_t id);
// The services that keep an interface before it may go, asked in their order
// (BRAS, RADIUS servers, SNMP hosts): the first one using it as
// "used in BRAS", "used in RADIUS server(s)" or "used in snmp-server
// host(s)", with its row (0 to 2), or null.
const char *service_user_of(void *root, const ZEXconfig_iface_desc_t &d, int *row = nullptr);

// The first sub-interface on the parent's units whose parent is `parent` and,
// when `vlan` is not 0, whose VLAN id is `vlan`. A sub-interface whose parent
// cannot be derived stops the walk with `failed` set.
const ZEXconfig_interfaces_sub_t *sub_of_parent(const ZEXconfig_interfaces_subs_t &subs, const ZEXconfig_iface_desc_t &parent,
                                                uint32_t vlan, bool &failed);

}  // namespace zex::iface

#endif
