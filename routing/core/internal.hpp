// Shared helpers of the routing core: error-record writes, the attribute
// check guard and the services of areas that may not be linked yet.
#ifndef ZEX_ROUTING_CORE_INTERNAL_HPP
#define ZEX_ROUTING_CORE_INTERNAL_HPP

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "core/node_read.hpp"
#include "zex_syslog.h"
#include "zexconfig_text.h"
#include "zexconfig/core.h"
#include "zexconfig/root.h"
#include "zexconfig/routing_core.h"

namespace zex::routing {

inline ZEXconfig_root_t *as_root(void *root) { return static_cast<ZEXconfig_root_t *>(root); }
inline ZEXconfig_root_t *candidate_of(ZEXconfigs *cfgs) { return &cfgs->candidate; }

// The guard every attribute check opens with: 1 to go on with the value, 0
// to accept a removal at once, -1 (logged) for a bad call.
inline int value_guard(const char *fn, int line, void *root, void *node, const void *value, uint32_t size,
                       ZEXobject_error_description *err) {
    if (!root || !node || !err) return ZEXlog_ptr_is_null(fn, line, !root ? "root" : !node ? "o" : "err"), -1;
    if (!value) return size == 0 ? 0 : (ZEXlog_ptr_is_null(fn, line, "ptr"), -1);
    if (size == 0) return ZEXlog_is_eq(fn, line, "size", 0, 0), -1;
    return 1;
}

// An error or debug line "<fn> text" of this library; -1 for the caller to return.
inline int log_err(const char *fn, const char *text) {
    ZEX_LOG_ERR("<%s> %s", fn, text);
    return -1;
}
inline int log_dbg(const char *fn, const char *text) {
    ZEX_LOG_DBG("<%s> %s", fn, text);
    return -1;
}

inline uint32_t u32_of(const void *p) {
    uint32_t v;
    memcpy(&v, p, sizeof v);
    return v;
}

// A bounded text field as a string.
inline std::string_view text_field(const char *p, size_t size) { return {p, strnlen(p, size)}; }

inline bool is_active(const void *p) {
    return p && (static_cast<const ZEXobject_header_t *>(p)->obj_flags & ZEXobject_flag_active);
}

// A route prefix in its text form.
inline std::string prefix_text(const network_ip_prefix_route_t &p) {
    char buf[NETWORK_IP_ADDRESS_STR_SIZE + 8] = "";
    network_ip_stringize_prefix_route(&p, buf, sizeof buf);
    return buf;
}

// The interface's text name; "unknown" after the descriptor line when it cannot be printed.
inline std::string iface_name(const ZEXconfig_iface_desc_t &d, const char *fn) {
    char buf[ZEXCONFIG_IFACE_NAME_SIZE] = {};
    if (ZEXconfig_iface_stringize_desc(&d, 0, buf, sizeof buf) == 0) return buf;
    ZEXlog_raw(LOG_ERR, "<%s:%s> %s t%du%ds%dn%dv%d", fn, "ZEXconfig_IFACE_STRINGIZE_DESC", "unsupported desc:", d.kind,
               d.unit, d.slot, d.number, d.vlan1);
    return "unknown";
}

// Whether the track exists in the root's tracking node. Tracking is not
// linked yet: until it is, no track is known.
bool track_exists(void *root, uint32_t id);

// The rules of a next hop through an interface, with the label that opens
// the messages: IP settings, no bridge group, no port-channel membership
// (channel_rule), the route's VRF (its 32-byte field).
int iface_nexthop_rules(ZEXconfig_root_t *root, const ZEXconfig_iface_desc_t &d, const char *route_vrf, const char *label,
                        const std::string &name, bool channel_rule, ZEXobject_error_description *err);
// A port next hop may not be a mirroring analyzer.
int mirror_rule(ZEXconfig_root_t *root, const ZEXconfig_iface_desc_t &d, const char *label, const std::string &name,
                ZEXobject_error_description *err);

}  // namespace zex::routing

#endif
