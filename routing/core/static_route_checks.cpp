// Static route admission: the attribute checks of a route, the test whether
// a route may stand beside the others (VRF, interface, metric, prefix,
// gateway and the pair rules), and the routing area's static-route check.
#include <string>

#include "error_record.hpp"
#include "internal.hpp"
#include "lh.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/vrfs.h"
#include "prefetch.hpp"
#include "zexconfig/redundancy.h"
#include "zexconfig/sla_wan.h"
#include "boundary.hpp"

using namespace zex::routing;

namespace zex::routing {

bool track_exists(void *root, uint32_t id) {
    return ZEXconfig_tracking_track_is_exists(&as_root(root)->tracking.tracks, id) == 1;
}

// Tries its rules in a fixed order, so err names the first one broken; label opens each message
// written here. channel_rule lets a caller leave out the port-channel test when it is asked
// elsewhere.
int iface_nexthop_rules(ZEXconfig_root_t *root, const ZEXconfig_iface_desc_t &d, const char *route_vrf, const char *label,
                        const std::string &name, bool channel_rule, ZEXobject_error_description *err) {
    if (ZEXconfig_ip_iface_search_by_desc(&root->ip_interfaces, &d) < 0)
        return zex::err::append(err, "%s: ip interface '%s' does not exist", label, name.c_str()), -1;
    // An interface in no bridge group is answered with -1; any other value refuses the route,
    // group 0 included.
    if (ZEXconfig_interfaces_get_bridge_group(root, &d) != -1)
        return zex::err::append(err, "%s: it's not allowed to use interface '%s' in routes: this interface is included in the bridge",
                                label, name.c_str()), -1;
    if (channel_rule && ZEXconfig_interface_is_in_port_channel(root, &d, err) != 0) return -1;
    char vrf[32] = {};
    if (ZEXconfig_get_vrf_instance_name_by_desc(root, &d, vrf, sizeof vrf) != 0) {
        ZEX_LOG_DBG("<%s> ZEXconfig_get_vrf_instance_name_by_desc failed", __func__);
        return -1;
    }
    // The route's VRF is read as a field of at most 32 bytes, so route_vrf must point at such a
    // field; the copy gives lh_netns_eq a terminated string.
    const std::string own(text_field(route_vrf, 32));
    if (!lh_netns_eq(vrf, own.c_str()))
        return zex::err::append(err,
                                "%s: it's not allowed to use interface '%s' in routes: static route and interface in different "
                                "VRF instances",
                                label, name.c_str()), -1;
    return 0;
}

int mirror_rule(ZEXconfig_root_t *root, const ZEXconfig_iface_desc_t &d, const char *label, const std::string &name,
                ZEXobject_error_description *err) {
    if (!ZEXconfig_iface_desc_is_port(&d)) return 0;
    const int idx = ZEXconfig_iface_desc_to_port(&d);
    // The index goes straight into the ports array below, so it must lie between 0 and the count
    // less one. Anything else is an internal failure: it is logged and err stays untouched.
    if (idx < 0 || idx >= static_cast<int>(ZEXCONFIG_INTERFACES_PORTS_CNT)) {
        ZEX_LOG_ERR("<%s> port idx invalid", __func__);
        return -1;
    }
    const ZEXconfig_interfaces_port_t *port = root->interfaces.ports.ports[idx];
    if (port && port_is_mirror_analyzer(root, port) == 1)
        return zex::err::append(err, "%s: interface (%s) have configurated port mirroring", label, name.c_str()), -1;
    return 0;
}

}  // namespace zex::routing

namespace {

using R = ZEXconfig_routing_static_route_t;
using L = ZEXconfig_routing_static_routes_t;
using PairCheck = int (*)(const ZEXconfig_routing_static_route_t *, const ZEXconfig_routing_static_route_t *);
// The highest metric accepted: 255 passes and 256 is refused.
constexpr uint32_t kMetricMax = 255;
constexpr const char *kLabel = "check static route";

const ZEXconfig_ip_iface_t *ip_iface_of(ZEXconfig_root_t *root, const ZEXconfig_iface_desc_t &d) {
    const int idx = ZEXconfig_ip_iface_search_by_desc(&root->ip_interfaces, &d);
    return idx < 0 ? nullptr : root->ip_interfaces.ifaces.element[idx];
}

// Routes of these kinds discard traffic, so they have no gateway or interface to tell them apart.
// The duplicate test therefore compares their kinds.
bool drop_kind(uint32_t kind) {
    return kind == ZEXCONFIG_ROUTE_NEXTHOP_KIND_BLACKHOLE || kind == ZEXCONFIG_ROUTE_NEXTHOP_KIND_UNREACHABLE ||
           kind == ZEXCONFIG_ROUTE_NEXTHOP_KIND_PROHIBIT;
}
// The comparison ends at the terminator or at the field's full size, so a name filling the whole
// field is still compared within bounds, and bytes behind a terminator are ignored.
bool vrf_eq(const R &a, const R &b) { return strncmp(a.vrf, b.vrf, sizeof a.vrf) == 0; }

// The checks of "resolve" and "bfd-enable": a set value needs a unicast next hop.
int unicast_only(const char *fn, int line, void *root, void *node, const void *value, uint32_t size,
                 ZEXobject_error_description *err, const char *message) {
    // The guard's answer is passed on unless it is positive: 0 accepts and a negative value
    // refuses, in both cases before the rule itself is asked.
    const int go = value_guard(fn, line, root, node, value, size, err);
    if (go <= 0) return go;
    // Only a set value is restricted. Writing 0 passes for a route of any kind, so the option can
    // be turned off even where it could not be turned on.
    if (!*static_cast<const uint8_t *>(value) || static_cast<R *>(node)->nexthop.kind == ZEXCONFIG_ROUTE_NEXTHOP_KIND_UNICAST)
        return 0;
    return zex::err::write(err, "%s", message), -1;
}

// The rules of a route through an interface that the "enable" check adds
// before the admission test: no port-channel member, and IPv6 on the
// interface for an IPv6 destination.
int enable_iface_rules(ZEXconfig_root_t *root, const R &r, ZEXobject_error_description *err) {
    if (ZEXconfig_routing_static_route_via_iface(&r) != 1) return 0;
    if (ZEXconfig_interface_is_in_port_channel(root, &r.nexthop.iface, err) != 0) return -1;
    if (!network_ip_prefix_route_is_ip6(&r.prefix)) return 0;
    const std::string name = iface_name(r.nexthop.iface, "ZEXconfig_check_routing_static_route_enable");
    const ZEXconfig_ip_iface_t *ip = ip_iface_of(root, r.nexthop.iface);
    if (!ip) return zex::err::append(err, "check static route: ip interface '%s' does not exist", name.c_str()), -1;
    if (!ip->ipv6_enable) return zex::err::write(err, "check static route: IPv6 disabled on interface '%s'", name.c_str()), -1;
    return 0;
}

// The VRF of a route, part of its key: the global one, or one the
// configuration has.
int vrf_rule(ZEXconfig_root_t *root, std::string_view vrf, ZEXobject_error_description *err) {
    if (vrf.empty()) return 0;
    const std::string name(vrf);
    if (ZEXconfig_vrfs_search(&root->vrfs, name.c_str(), root, nullptr) >= 0) return 0;
    return zex::err::append(err, "check static route: VRF '%s' does not exist", name.c_str()), -1;
}

// fmt must hold two %s in this order: the text of first, then the route's prefix. It is chosen by
// the caller, so a new message must keep to these two arguments.
int pair_walk(ZEXconfig_root_t *root, const R &r, PairCheck check, ZEXobject_error_description *err, const char *fmt,
              const std::string &first) {
    if (ZEXconfig_check_routing_pair_foreach(root, &r, check) == 0) return 0;
    return zex::err::append(err, fmt, first.c_str(), prefix_text(r.prefix).c_str()), -1;
}

}  // namespace

extern "C" {

// Both the kind and the descriptor are needed: an interface route whose descriptor is still none
// counts as not via an interface. A null route gives -1, which is true in a plain condition, so
// callers compare with 1.
int ZEXconfig_routing_static_route_via_iface(const ZEXconfig_routing_static_route_t *route) {
    if (!zex::given(__func__, __LINE__, {{route, "route"}})) return -1;
    return route->nexthop.kind == ZEXCONFIG_ROUTE_NEXTHOP_KIND_IFACE &&
                   ZEXconfig_iface_desc_cmp(&route->nexthop.iface, &ZEXconfig_iface_desc_none) != 0
               ? 1
               : 0;
}

int ZEXconfig_routing_static_route_via_wan(const ZEXconfig_routing_static_route_t *route) {
    return route && route->nexthop.wan_rule != ZEXCONFIG_ROUTE_NEXTHOP_WAN_NONE ? 1 : 0;
}

int ZEXconfig_check_routing_static_route_nexthop(void *root, void *node, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = value_guard("ZEXconfig_check_routing_static_route_nexthop", __LINE__, root, node, value, size, err);
        if (go <= 0) return go;
        // A route keeps the next hop it was created with.
        const R *r = static_cast<const R *>(node);
        // The next hop the route already has is tested, not the new value. A route under
        // construction has no valid one yet and passes; once one is set, each further write that
        // gets here is refused, even of the same next hop.
        if (!ZEXconfig_route_nexthop_is_valid(&r->nexthop)) return 0;
        return zex::err::write(err, "check static route: in routing table already exists subnet %s as static route", prefix_text(r->prefix).c_str()), -1;
    });
}

}  // extern "C"

int zex::routing::static_route_nexthop_exists(void *root, void *node, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    const int go = value_guard(__func__, __LINE__, root, node, value, size, err);
    if (go <= 0) return go;
    const R *r = static_cast<const R *>(node);
    if (ZEXconfig_routing_static_route_via_iface(r) != 1 || ip_iface_of(as_root(root), r->nexthop.iface)) return 0;
    const std::string name = iface_name(r->nexthop.iface, "ZEXconfig_check_routing_static_route_enable");
    return zex::err::write(err, "check static route: ip interface '%s' does not exist", name.c_str()), -1;
}

extern "C" {

int ZEXconfig_check_routing_static_route_resolve(void *root, void *node, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err) {
    return unicast_only(__func__, __LINE__, root, node, value, size, err,
                        "check static route: only unicast routes support resolution of indirectly connected next hops");
}

int ZEXconfig_check_routing_static_route_bfd_enable(void *root, void *node, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err) {
    return unicast_only(__func__, __LINE__, root, node, value, size, err,
                        "check static route: only unicast or wan load-balance routes support bidirectional forwarding detection");
}

int ZEXconfig_check_routing_static_route_enable(void *root, void *node, const void *value, uint32_t size,
                                                ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = value_guard("ZEXconfig_check_routing_static_route_enable", __LINE__, root, node, value, size, err);
        if (go <= 0) return go;
        const R *r = static_cast<const R *>(node);
        // These rules run before the admission test, which itself leaves out port-channel
        // membership and the IPv6 state of the interface. Admission alone would let such a route
        // through.
        if (enable_iface_rules(as_root(root), *r, err) != 0) return -1;
        if (ZEXconfig_routing_is_allow_add_static_route(root, r, err) != 0) {
            ZEX_LOG_DBG("<%s> ZEXconfig_routing_is_allow_add_static_route failed", "ZEXconfig_check_routing_static_route_enable");
            return -1;
        }
        return 0;
    });
}

// Checks the route's own fields first and the rest of the table after, so a malformed route is
// refused before the list is walked. The pair tests chosen depend on the next hop: gateway,
// discarding kind, interface or wan rule. A wan rule is tested besides the others, not instead of
// them. The first failure ends the check.
int ZEXconfig_routing_is_allow_add_static_route(void *root, const ZEXconfig_routing_static_route_t *route,
                                                ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_routing_is_allow_add_static_route", __LINE__, {{root, "root"}, {route, "route"}, {err, "err"}})) return -1;
        ZEXconfig_root_t *rr = as_root(root);
        const R &r = *route;
        if (vrf_rule(rr, text_field(r.vrf, sizeof r.vrf), err) != 0) return -1;
        const std::string vrf(text_field(r.vrf, sizeof r.vrf));
        const bool via_iface = ZEXconfig_routing_static_route_via_iface(route) == 1;
        const std::string name = via_iface ? iface_name(r.nexthop.iface, "ZEXconfig_routing_is_allow_add_static_route") : "";
        // The false leaves out the port-channel test; the enable check asks it beforehand in
        // enable_iface_rules.
        if (via_iface && iface_nexthop_rules(rr, r.nexthop.iface, r.vrf, kLabel, name, false, err) != 0) return -1;
        if (r.metric > kMetricMax) {
            ZEXlog_out_of_range("ZEXconfig_routing_is_allow_add_static_route", __LINE__, "route->metric", 0, r.metric, kMetricMax);
            ZEX_LOG_DBG("<%s> Metric is out of range", "ZEXconfig_routing_is_allow_add_static_route");
            return zex::err::append(err, "check static route: metric is out of range"), -1;
        }
        if (!network_ip_prefix_route_is_valid(&r.prefix)) {
            ZEX_LOG_DBG("<%s> Subnet is not valid", "ZEXconfig_routing_is_allow_add_static_route");
            return zex::err::append(err, "check static route: subnet is not valid"), -1;
        }
        // The prefix must have no host bits: a /24 whose last byte is 5 is refused, with 0 it
        // passes.
        if (network_ip_address_is_valid(&r.prefix.address) && !network_ip_prefix_route_is_subnet(&r.prefix))
            return zex::err::append(err, "check static route: subnet is not a network address"), -1;
        const uint32_t kind = r.nexthop.kind;
        // A unicast next hop without a valid address is not refused at once; it skips the gateway
        // tests and falls to the last rule of this function.
        const bool gateway = kind == ZEXCONFIG_ROUTE_NEXTHOP_KIND_UNICAST && network_ip_address_is_valid(&r.nexthop.gateway);
        const char *pair_nexthop = "check static route: pair nexthop(%s) and subnet(%s) already exist";
        if (gateway) {
            char gw[NETWORK_IP_ADDRESS_STR_SIZE] = "";
            network_ip_stringize_address(&r.nexthop.gateway, gw, sizeof gw);
            ZEXobject_units_set found = 0;
            // The answer is inverted: 0 means the gateway address was found on a local interface,
            // and found then holds the units for the message. A -1 is a failed search and is only
            // logged.
            const int none = ZEXconfig_static_addrs_addr_noexist_in_vrf(ZEXconfig_get_object_units_set_static(route), root,
                                                                       &r.nexthop.gateway, vrf.c_str(), 0, &found);
            if (none == -1) return ZEXlog_is_eq("ZEXconfig_routing_is_allow_add_static_route", __LINE__, "result", -1, -1), -1;
            if (none == 0) {
                zex::err::append(err, "check static route: nexthop (%s) is an address of a local interface", gw);
                ZEXobject_error_description_add_units(err, &found);
                return -1;
            }
            if (pair_walk(rr, r, ZEXconfig_check_routing_pair_nexthop_subnet, err, pair_nexthop, gw) != 0) return -1;
        }
        // No address exists to quote here, so the kind's name takes the gateway's place in the
        // message.
        if (drop_kind(kind) &&
            pair_walk(rr, r, ZEXconfig_check_routing_pair_nexthop_subnet, err, pair_nexthop, ZEXconfig_route_nexthop_type_stringize(kind)) != 0)
            return -1;
        if (via_iface) {
            if (pair_walk(rr, r, ZEXconfig_check_routing_pair_dev_subnet, err,
                          "check static route: pair interface(%s) and subnet(%s) already exist", name) != 0)
                return -1;
            if (mirror_rule(rr, r.nexthop.iface, kLabel, name, err) != 0) return -1;
        }
        if (ZEXconfig_routing_static_route_via_wan(route) &&
            ZEXconfig_check_routing_pair_foreach(rr, route, ZEXconfig_check_routing_pair_wan_subnet) != 0)
            return zex::err::append(err, "check static route: pair wan load-balance rule(%d) and subnet(%s) already exist", r.nexthop.wan_rule,
                          prefix_text(r.prefix).c_str()), -1;
        // Without a valid gateway a unicast route has no way out, so it is refused even though no
        // earlier rule objected.
        if (kind == ZEXCONFIG_ROUTE_NEXTHOP_KIND_UNICAST && !gateway && !via_iface)
            return zex::err::append(err, "check static route: select an interface"), -1;
        return 0;
    });
}

int ZEXconfig_check_routing_pair_nexthop_subnet(const ZEXconfig_routing_static_route_t *left,
                                                const ZEXconfig_routing_static_route_t *right) {
    if (!zex::given(__func__, __LINE__, {{left, "left"}, {right, "right"}})) return -1;
    if (!ZEXconfig_routing_static_route_eq(left, right)) return 0;
    // Two routes of one discarding kind clash whatever their gateways hold. For the rest the
    // gateways decide, so a blackhole and an unreachable route are compared by gateway just like
    // unicast ones.
    const bool same_drop = drop_kind(left->nexthop.kind) && left->nexthop.kind == right->nexthop.kind;
    return same_drop || network_ip_address_eq(&left->nexthop.gateway, &right->nexthop.gateway) ? -1 : 0;
}

int ZEXconfig_check_routing_pair_dev_subnet(const ZEXconfig_routing_static_route_t *left,
                                            const ZEXconfig_routing_static_route_t *right) {
    if (!zex::given(__func__, __LINE__, {{left, "left"}, {right, "right"}})) return -1;
    // Interface, prefix and VRF must all match for a clash; the metric is not looked at, so two
    // routes differing in metric alone still clash. The same prefix through the same interface in
    // another VRF is allowed.
    return ZEXconfig_iface_desc_cmp(&left->nexthop.iface, &right->nexthop.iface) == 0 &&
                   network_ip_prefix_route_eq(&left->prefix, &right->prefix) && vrf_eq(*left, *right)
               ? -1
               : 0;
}

int ZEXconfig_check_routing_pair_wan_subnet(const ZEXconfig_routing_static_route_t *left,
                                            const ZEXconfig_routing_static_route_t *right) {
    if (!zex::given(__func__, __LINE__, {{left, "left"}, {right, "right"}})) return -1;
    // As with interfaces, a clash needs the same VRF: wan rule 3 for one prefix may appear once
    // per VRF.
    return left->nexthop.wan_rule == right->nexthop.wan_rule && network_ip_prefix_route_eq(&left->prefix, &right->prefix) &&
                   vrf_eq(*left, *right)
               ? -1
               : 0;
}

// Calls check with the route and each other route of its list that the route's units select, until
// one call answers -1. Other answers, even non-zero ones, count as no clash, so a check must use
// -1 to report one.
int ZEXconfig_check_routing_pair_foreach(void *root, const ZEXconfig_routing_static_route_t *route,
                                         int (*check)(const ZEXconfig_routing_static_route_t *,
                                                      const ZEXconfig_routing_static_route_t *)) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {route, "route"}, {check, "check"}})) return -1;
    const ZEXobject_units_set *units = ZEXconfig_get_object_units_set_static(route);
    ZEXobject_LIST_it it;
    // The list is found through the route's parent link, so a route must already point to the list
    // it is to be compared with, even before it is admitted.
    for (ZEXobject_LIST_it_begin(&it, route->hdr.parent, units); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
        const R *other = static_cast<const R *>(ZEXobject_LIST_it_get_element(&it));
        // The route may itself be in the list, and compared with itself it would look like a
        // duplicate; it is recognised by address, not by content.
        if (other != route && check(route, other) == -1) return -1;
    }
    return 0;
}

int ZEXconfig_check_routing_static_route_track_id(void *root, void *route, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    const int go = value_guard(__func__, __LINE__, root, route, value, size, err);
    if (go <= 0) return go;
    const uint32_t id = u32_of(value);
    // All bits set means that no track is attached, so there is nothing to look up. An id such as
    // 7 must exist among the tracks.
    if (id == 0xFFFFFFFFu) return 0;
    if (track_exists(root, id)) return 0;
    return zex::err::write(err, "check static route: 'track %d' does not exist", static_cast<int>(id)), -1;
}

// Checks one route against the candidate configuration taken from cfgs: its track, its wan rule
// and its VRF. Gateway, metric and duplicates are not asked here; that is the work of the
// admission test.
int ZEXconfig_check_routing_static_route(ZEXconfigs *cfgs, const ZEXconfig_routing_static_route_t *route,
                                         ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_check_routing_static_route", __LINE__, {{cfgs, "cfgs"}, {route, "route"}, {err, "err"}})) return -1;
        ZEXconfig_root_t *c = candidate_of(cfgs);
        auto *r = const_cast<R *>(route);
        if (ZEXconfig_check_routing_static_route_track_id(c, r, &r->track_id, sizeof r->track_id, err) != 0) return -1;
        if (ZEXconfig_routing_static_route_via_wan(route)) {
            const uint32_t rule = static_cast<uint32_t>(route->nexthop.wan_rule);
            if (ZEXconfig_wan_rules_search_rule_by_order(&c->wan.rules, rule) < 0)
                return zex::err::append(err, "check static route: wan load-balance rule '%d' does not exist", route->nexthop.wan_rule), -1;
        }
        // A load does not ask whether the VRF of a route's key exists: the
        // command adding the route refuses one that does not.
        return vrf_rule(c, text_field(route->vrf, sizeof route->vrf), err);
    });
}

// Routes may lie anywhere in the table, so it is walked over its full capacity and slots not in
// use are passed over. The walk ends at the first refused route.
int ZEXconfig_check_routing_static_routes(ZEXconfigs *cfgs, const ZEXconfig_routing_static_routes_t *list,
                                          ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfgs"}, {list, "routes"}, {err, "err"}})) return -1;
    // A large table's records no longer stay in the cache, and the list's
    // order is not the order they were made in: those a few slots on are
    // asked for while the check works on this one.
    constexpr uint32_t kAhead = 8;
    for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_STATIC_ROUTES_CNT; ++i) {
        // The sum is tested against the table size, so the last eight rounds ask for nothing. The
        // step is a 64-byte line, and the extra 63 bytes cover a record that does not start on a
        // line boundary: a record of 100 bytes gives the offsets 0, 64 and 128, three lines.
        if (i + kAhead < ZEXCONFIG_ROUTING_STATIC_ROUTES_CNT)
            if (const char *n = reinterpret_cast<const char *>(list->routes[i + kAhead]))
                for (size_t at = 0; at < sizeof(R) + 63; at += 64) zex::prefetch(n + at);
        const R *r = list->routes[i];
        if (ZEXobject_in_use(r) && ZEXconfig_check_routing_static_route(cfgs, r, err) != 0) return -1;
    }
    return 0;
}

}  // extern "C"
