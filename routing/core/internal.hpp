// Shared helpers of the routing core: error-record writes, the attribute
// check guard and the services of areas that may not be linked yet.
#ifndef ZEX_ROUTING_CORE_INTERNAL_HPP
#define ZEX_ROUTING_CORE_INTERNAL_HPP

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "core/check_common.hpp"
#include "core/key_scan.hpp"
#include "core/node_read.hpp"
#include "zex_syslog.h"
#include "zexconfig_text.h"
#include "zexconfig/core.h"
#include "zexconfig/root.h"
#include "zexconfig/routing_bgp_mpls.h"
#include "zexconfig/routing_core.h"
#include "zexconfig/routing_igp.h"
#include "core/root_cast.hpp"

namespace zex::routing {

inline ZEXconfig_root_t *candidate_of(ZEXconfigs *cfgs) { return &cfgs->candidate; }

// The guard every attribute check opens with: 1 to go on with the value, 0
// to accept a removal at once, -1 (logged) for a bad call.
inline constexpr auto &value_guard = zex::core::value_args;

using zex::core::log_dbg;
using zex::core::log_err;
using zex::core::reset_node;
using zex::core::u32_of;

// A bounded text field as a string.
inline std::string_view text_field(const char *p, size_t size) { return {p, strnlen(p, size)}; }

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

// The order of the route tables: VRF name, then metric, then the key text.
template <typename Route>
int route_order(const void *a, const void *b, const char *fn) {
    if (!given(fn, __LINE__, {{a, "a"}, {b, "b"}})) return 0;
    const Route *x = static_cast<const Route *>(a), *y = static_cast<const Route *>(b);
    // Most routes are of the global VRF, whose name is empty: two empty
    // names are equal without a call.
    if (x->vrf[0] || y->vrf[0])
        if (const int v = strncmp(x->vrf, y->vrf, sizeof x->vrf)) return v;
    if (x->metric != y->metric) return x->metric < y->metric ? -1 : 1;
    return strncmp(x->key, y->key, sizeof x->key);
}

// The completion answers of the route tables over the routes in use, in
// table order (each(fn) calls fn(route) until it answers false): "ipv4" and
// "ipv6" list the prefixes of that version, "<prefix> metric" the metrics of
// the routes to the prefix, another selector nothing.
template <typename Route, typename Each>
int route_names(const char *fn, const char *request, char **buffer, uint32_t *size, uint32_t *length, Each each) {
    int rc = 0;
    auto add = [&](const std::string &t) { return rc = ZEXconfig_buffer_add(buffer, size, length, t.c_str()) ? -1 : 0; };
    const std::string req = request;
    if (req == "ipv4" || req == "ipv6") {
        const network_ip_version_t version = network_ip_parse_version(request);
        each([&](const Route &r) { return network_ip_prefix_route_get_version(&r.prefix) != version || add(prefix_text(r.prefix)) == 0; });
        return rc;
    }
    constexpr size_t kPrefixWord = 49;
    char prefix_word[kPrefixWord + 1] = {}, selector[16] = {};
    if (zex::core::KeyScan(request).word(prefix_word).word(selector).count() != 2) return log_dbg(fn, "sscanf failed");
    network_ip_prefix_route_t prefix;
    network_ip_prefix_route_init(&prefix);
    if (network_ip_parse_prefix_route(prefix_word, &prefix) != 0) return log_dbg(fn, "network_ip_parse_prefix_route failed");
    if (strcmp(selector, "metric") != 0) return 0;
    each([&](const Route &r) { return !network_ip_prefix_route_eq(&r.prefix, &prefix) || add(std::to_string(r.metric)) == 0; });
    return rc;
}

// The lowest slot of an inline list that is not in use, or -1.
template <typename Slot, size_t N>
int lowest_free(const Slot (&slots)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (!ZEXobject_in_use(&slots[i])) return static_cast<int>(i);
    return -1;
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

// What validation asks of a static route's stored next hop (its own check
// refuses any change of one): an interface it leaves through has IP settings.
int static_route_nexthop_exists(void *root, void *node, const void *value, uint32_t size,
                                ZEXobject_error_description *err);

}  // namespace zex::routing

#endif
