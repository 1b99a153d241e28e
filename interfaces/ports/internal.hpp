// Shared helpers of the port sources: enumeration tables, error-record
// appends, interface names and the queries the port sources share.
#ifndef ZEX_INTERFACES_PORTS_INTERNAL_HPP
#define ZEX_INTERFACES_PORTS_INTERNAL_HPP

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "error_record.hpp"
#include "zex_syslog.h"
#include "zexconfig_text.h"
#include "zexconfig_iface.h"
#include "zexobject.h"
#include "zexconfig/core.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/root.h"
#include "core/unbuilt_data.hpp"
#include "enum_table.hpp"
#include "marks.hpp"


namespace zex::ports {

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

// True when a hosted list of another area is linked in as a list (its type
// has its own descriptor); a stand-in node is not walked.
bool is_linked_list(const void *node);

// A node's attribute or child by key, or null; quiet for a stand-in node of
// an area that is not linked (its type has no descriptor yet).
void *attr_by_name(const void *node, const char *key);
ZEXobject_attr_t *attr_ref(const void *node, const char *key);
ZEXobject_obj_t *child_ref(const void *node, const char *key);

inline bool active(const void *node) {
    return node && (static_cast<const ZEXobject_header_t *>(node)->obj_flags & ZEXobject_flag_active);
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
            if (active(&s) && s.iface.unit == u && hit(s)) return &s;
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
inline void *node_at(void *node, uint32_t offset) { return static_cast<uint8_t *>(node) + offset; }
inline void *static_routes_of(void *root) {
    return &static_cast<ZEXconfig_root_t *>(root)->routing.static_routes;
}
inline void *multipath_routes_of(void *root) {
    return &static_cast<ZEXconfig_root_t *>(root)->routing.static_multipath_routes;
}
inline void *snmp_sinks_of(void *root) { return zex::unbuilt::system_services::snmp_sinks(static_cast<ZEXconfig_root_t *>(root)); }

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

// The mode of the port in slot `idx` (within the ports' slots) as
// ZEXconfig_interfaces_port_mode_get_by_desc answers it once it found the
// slot of a port descriptor: -1 (nothing logged) when the slot holds no port
// in use. A caller that holds the slot already asks it here.
int port_mode_at(const ZEXconfig_interfaces_t &ifs, int idx, uint32_t *mode);

// ZEXconfig_iface_get_local_address_by_desc and
// ZEXconfig_interfaces_get_bridge_group, where `gre` (when not null) holds
// what zex::tunnels::gre_by_desc(root, *desc) answered already: a caller
// that asks both of one tunnel looks it up once. Null asks as the public
// calls do.
int local_address_given(void *root, const ZEXconfig_iface_desc_t *desc, void **local_address, void *const *gre);
int bridge_group_given(void *root, const ZEXconfig_iface_desc_t *desc, void *const *gre);

}  // namespace zex::ports

#endif
