// Attribute checks of an IP interface element: the routed-port test that
// many attributes share, "ipv6-enable", "ips-mode", "ldp-enable" and
// "location". The parts that read other areas' records (VRRP, OSPF, NAT,
// static routes, WAN, port records) run once those areas provide them.
#include <type_traits>

#include "core/node_read.hpp"
#include "error_record.hpp"
#include "internal.hpp"
#include "zexconfig/routing_core.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/nat.h"
#include "zexconfig/objects.h"
#include "zexconfig/qos.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/switching.h"
#include "zexconfig/routing_igp.h"
#include "boundary.hpp"

using namespace zex::ip;


namespace {

using R = ZEXconfig_ip_iface_t;

// The opening that every check shares: null arguments, then a missing value.
// Answers 1 to go on, 0 to accept at once, -1 to refuse.
int opening(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err, uint32_t max,
            const char *fn) {
    // A null root, o or err refuses before anything is read through them, so the checks may use
    // all three once this answers 0 or 1.
    if (!zex::given(fn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    // A null pointer with size 0 means that no value was given, which is accepted. A null pointer
    // that claims a size is a mistake of the caller and is refused.
    if (!ptr) return size == 0 ? 0 : zex::null_line(fn, __LINE__, "ptr", -1);
    // `max` picks one of two size rules. With max 32, sizes 0 to 32 pass and 33 is refused. With
    // max 0 there is no upper bound and an empty size is what gets refused, so a check passing 0
    // knows it has at least one byte to read.
    if (max ? size > max : size == 0) {
        if (max) ZEXlog_out_of_range(fn, __LINE__, "size", 0, size, max);
        else ZEXlog_is_eq(fn, __LINE__, "size", 0, 0);
        return -1;
    }
    return 1;
}

// Hands on the result of the port mode test as it is and adds a log line for -1. Callers that go
// on to further tests compare it with 0, so any other answer refuses.
int l3(void *root, const R *e, ZEXobject_error_description *err, const char *fn) {
    const int rc = ZEXconfig_ip_iface_check_L3_port_mode(root, &e->desc, err);
    if (rc == -1) ZEX_LOG_DBG("<%s> ZEXconfig_ip_iface_check_L3_port_mode failed", fn);
    return rc;
}

// The settings of a port or port-channel that a monitoring (IPS) interface
// cannot carry, in the order they are reported: the first one set, or null.
// The QoS and WAN nodes are read through their descriptors.
template <class Rec>
const char *monitor_clash(const Rec &p) {
    // A port record has a channel group and port security, which this template reads for no other
    // record type. The test is made at compile time, so the trunk instance never names those
    // fields.
    constexpr bool kPort = std::is_same_v<Rec, ZEXconfig_interfaces_port_t>;
    // These starting values are the very ones the rows below take as "not set". For a trunk they
    // stay as they are, so the 'channel-group' row cannot hit and the 'port-security mode' row
    // depends on internal_usage_vlan alone.
    uint32_t channel_group = 61, security_mode = 0;
    if constexpr (kPort) channel_group = p.channel_group, security_mode = p.port_security.mode;
    // All the conditions are worked out while the array is built, before the loop looks at the
    // first row. A row added here must therefore be fit to evaluate whatever the rows above it
    // say.
    const struct {
        bool hit;
        const char *what;
    } rows[] = {
        {p.security_zone[0] != 0, "'security zone'"},
        {p.vrf[0] != 0, "'ip vrf'"},
        {p.netflow_enable != 0, "'ip netflow export'"},
        {p.sflow_enable != 0, "'ip sflow export'"},
        {ZEXconfig_interfaces_qos_of(p.qos)->enable == 1, "'qos enable'"},
        {p.bridge_group != 0xFFFFFFFFu, "'bridge-group'"},
        {channel_group != 61, "'channel-group'"},
        {p.port_mode != 1, "'mode'"},
        {p.switchport.mode != 1, "'switchport'"},
        {ZEXconfig_interfaces_wan_of(p.wan)->enable != 0, "'wan load-balance enable'"},
        {ZEXconfig_interfaces_wan_of(p.ipv6_wan)->enable != 0, "'ipv6 wan load-balance enable'"},
        {security_mode != 0 || p.internal_usage_vlan != 4095, "'port-security mode'"},
    };
    // The row order decides which setting is named when several are set: with both a VRF and sFlow
    // export present, the answer is 'ip vrf'. The texts are literals, so the returned pointer
    // stays valid after the array is gone.
    for (const auto &row : rows)
        if (row.hit) return row.what;
    return nullptr;
}

// Answers 0 when the record was found, with *clash naming the first clashing setting or null for
// none, and -1 when it was not, leaving *clash untouched. Whatever is not a port is looked up as a
// trunk, so the caller must have ruled out the other kinds first.
int monitor_port_clash(ZEXconfig_root_t *r, const ZEXconfig_iface_desc_t &d, const char **clash, const char *fn) {
    if (ZEXconfig_iface_desc_is_port(&d)) {
        const int i = ZEXconfig_search_interfaces_port_by_desc(&r->interfaces, &d);
        if (i < 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_search_interfaces_port_by_desc failed", fn);
            return -1;
        }
        // An index that was found may still lead to an empty slot. That refuses like a failed
        // search, since there is no record to judge.
        if (!r->interfaces.ports.ports[i]) return -1;
        *clash = monitor_clash(*r->interfaces.ports.ports[i]);
    } else {
        const int i = ZEXconfig_search_interfaces_trunk_by_desc(&r->interfaces, &d);
        if (i < 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_search_interfaces_trunk_by_desc failed", fn);
            return -1;
        }
        if (!r->interfaces.trunks.trunks[i]) return -1;
        *clash = monitor_clash(*r->interfaces.trunks.trunks[i]);
    }
    return 0;
}

// Whether a static route of the routing area leads out of the interface:
// of any version walked from the first slot to the first gap, or of one
// version walked over the units of the interface.
bool static_route_on(void *root, const ZEXconfig_iface_desc_t &d, uint32_t version) {
    // A `version` of 0 stands for any version here and also picks the walk: 0 goes over the list
    // element by element, anything else over the units of the interface.
    const void *routes = &as_root(root)->routing.static_routes;
    // The next hop kind is tested first, because the interface descriptor of the next hop is of
    // interest just for routes that lead to an interface. The prefix version is asked last, and
    // not at all when version is 0.
    auto via = [&](const void *el) {
        const auto *r = static_cast<const ZEXconfig_routing_static_route_t *>(el);
        return r->nexthop.kind == ZEXCONFIG_ROUTE_NEXTHOP_KIND_IFACE && ZEXconfig_iface_desc_cmp(&r->nexthop.iface, &d) == 0 &&
               (!version || network_ip_prefix_route_get_version(&r->prefix) == version);
    };
    bool hit = false;
    if (!version) {
        // The callback stores its verdict in `hit` and returns the opposite, true to go on and
        // false to stop. The walk thus ends at the first matching route, with `hit` still true.
        zex::core::for_each_element(routes, true, [&](const void *el, uint32_t, ZEXobject_name_get_fn) { return !(hit = via(el)); });
        return hit;
    }
    ZEXobject_LIST_it it;
    // Each pass overwrites `hit`, so the loop has to stop at the first true one or a later route
    // would erase it. The iterator still takes one step after a match, which does not matter as
    // the verdict is already stored.
    for (ZEXobject_LIST_it_begin(&it, routes, ZEXconfig_iface_desc_to_units_set_static(&d)); !hit && !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it))
        hit = via(ZEXobject_LIST_it_get_element(&it));
    return hit;
}

// May IPv6 be switched off on the interface?
int ipv6_may_be_disabled(void *root, const R *e, ZEXobject_error_description *err) {
    // Answers 0 for yes and -1 for no. The tests run in a fixed order and the first one that
    // objects writes its reason and ends the check, so a user with several obstacles sees them one
    // at a time.
    const std::string n = iface_name(e->desc, 0, "ZEXconfig_check_ip_iface_ipv6_enable");
    Units held = 0;
    // The answer has three meanings: -1 is a failure of the walk itself, 0 means that IPv6
    // addresses exist and `held` has their units, and anything else means there are none. Testing
    // it as a plain boolean would take a failure for "no address".
    const int none = ZEXconfig_static_addrs_no_addr_exist(ZEXconfig_get_active_units_set(root), e, kVerV6, &held);
    if (none == -1) return ZEXlog_is_eq("ZEXconfig_check_ip_iface_ipv6_enable", __LINE__, "result", -1, -1), -1;
    if (none == 0) {
        zex::err::append(err, "check IP interface %s: can't disable IPv6. On interface exists IPv6 addresses", n.c_str());
        add_units(err, held);
        return -1;
    }
    if (ZEXconfig_vrrp_enabled(root, e, kVerV6) == 1)
        return zex::err::append(err, "check IP interface %s: can't disable IPv6. IPv6 VRRP enabled", n.c_str()), -1;
    if (e->dhcp6_client.enable)
        return zex::err::append(err, "check IP interface %s: can't disable IPv6. IPv6 DHCP client enabled", n.c_str()), -1;
    if (ZEXconfig_ip_iface_ipv6_ospf_of_const(e)->enable) return zex::err::append(err, "check IP interface %s: can't disable IPv6. OSPFv3 enabled", n.c_str()), -1;
    if (static_route_on(root, e->desc, kVerV6))
        return zex::err::append(err, "check IP interface %s: can't disable IPv6. Interface used in IPv6 static route", n.c_str()), -1;
    if (multipath_next_hop(root, e->desc, kVerV6, ZEXconfig_iface_desc_to_units_set_static(&e->desc)))
        return zex::err::append(err, "check IP interface %s: can't disable IPv6. Interface used in IPv6 multipath static route", n.c_str()), -1;
    // The sense is turned round in this last test: no WAN rule means that nothing objects and IPv6
    // may go. What follows is the refusal.
    if (!ZEXconfig_interface_is_in_ipv6_wan_rule(&e->desc, root)) return 0;
    zex::err::append(err, "check IP interface %s: can't disable IPv6. Interface used in IPv6 WAN outbound", n.c_str());
    // The unit number becomes a one-bit set for the message: unit 2 gives 1u << 2, which is 4. A
    // unit above the maximum gives the empty set, which keeps the shift count within range.
    add_units(err, static_cast<Units>(e->desc.unit <= ZEXOBJECT_MAX_UNITS ? 1u << e->desc.unit : 0));
    return -1;
}

}  // namespace

extern "C" {

// A missing value is accepted before the port mode is looked at, so an attribute can be removed
// whatever mode the port is in. With a value present, the port mode result is the answer.
int ZEXconfig_ip_iface_check_attr_on_port_mode(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    const int go = opening(root, o, ptr, size, err, 0, __func__);
    return go <= 0 ? go : l3(root, static_cast<R *>(o), err, __func__);
}

// The length is the whole test: up to 221 bytes pass, and the text itself is not read. The 1 that
// means "go on" is turned into 0 because nothing follows.
int ZEXconfig_check_ip_iface_location(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    const int go = opening(root, o, ptr, size, err, 221, __func__);
    return go < 0 ? -1 : 0;
}

int ZEXconfig_check_ip_iface_ipv6_enable(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The arguments are tested here, ahead of opening(), because the removal case below
        // already uses root and o. The check's name is spelled out since __func__ inside a lambda
        // names the lambda's call operator and would make the log lines useless.
        if (!zex::given("ZEXconfig_check_ip_iface_ipv6_enable", __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
        R *e = static_cast<R *>(o);
        // Switching IPv6 off, by removal or by the value false, must pass the
        // same tests: otherwise a false value would strand IPv6 addresses.
        if (!ptr && size == 0) return ipv6_may_be_disabled(root, e, err);
        // The port mode matters just when a value is given, so removal, handled above, does not
        // depend on it. The removal case also has to come before opening(), which would accept a
        // missing value at once and skip the tests for leftover IPv6 use.
        if (l3(root, e, err, "ZEXconfig_check_ip_iface_ipv6_enable") != 0) return -1;
        const int go = opening(root, o, ptr, size, err, 0, "ZEXconfig_check_ip_iface_ipv6_enable");
        if (go <= 0) return go;
        // One byte is enough to tell on from off, and opening() has made sure there is one. Any
        // nonzero byte switches IPv6 on and needs no further test.
        return *static_cast<const uint8_t *>(ptr) ? 0 : ipv6_may_be_disabled(root, e, err);
    });
}

int ZEXconfig_check_ip_iface_ips_mode(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = opening(root, o, ptr, size, err, 0, "ZEXconfig_check_ip_iface_ips_mode");
        if (go <= 0) return go;
        // The zero start matters for values shorter than four bytes, whose remaining bytes are not
        // written by the copy. On a little-endian machine a single byte 2 then reads as 2. Copying
        // also avoids reading through a pointer that may not be aligned.
        uint32_t v = 0;
        memcpy(&v, ptr, size < 4 ? size : 4);
        // Just the mode 2 restricts what else the interface may carry. Other values are accepted
        // here without a look at the interface.
        if (v != 2) return 0;
        const R *e = static_cast<const R *>(o);
        char name[ZEXCONFIG_IFACE_NAME_SIZE] = {};
        if (ZEXconfig_iface_stringize_desc(&e->desc, 1, name, sizeof name) != 0) { ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed", "ZEXconfig_check_ip_iface_ips_mode"); return -1; }
        // From here on the tests work on the root found from the element, not on the `root`
        // argument, which is used in opening() alone. An element without a root above it is
        // refused.
        void *r = root_above(e);
        if (!r) return root_type_error(e, "ZEXconfig_check_ip_iface_ips_mode", __LINE__), -1;
        Units held = 0;
        // Addresses of both versions count, unlike in the test for switching IPv6 off. As there,
        // -1 is a failure and 0 means addresses were found, with their units in `held`.
        const int none = ZEXconfig_static_addrs_no_addr_exist(ZEXconfig_get_active_units_set(r), e, kVerBoth, &held);
        if (none == -1) return ZEXlog_is_eq("ZEXconfig_check_ip_iface_ips_mode", __LINE__, "result", -1, -1), -1;
        if (none == 0) {
            zex::err::append(err, "check IP interface %s: 'service-ips monitor' can't be configured, first delete IP address(s)", name);
            add_units(err, held);
            return -1;
        }
        static constexpr const char *kHead = "check IP interface %s: 'service-ips monitor' ";
        ZEXconfig_root_t *rr = as_root(r);
        // The NAT rule set of either side that is bound to the interface.
        const ZEXconfig_nat_t &nat = rr->nat;
        // A negative index from either search means that no rule set is bound to the interface, so
        // the element array must not be indexed with it.
        const int d = ZEXconfig_search_nat_destination_ruleset_by_interface(&nat.destination.rulesets, &e->desc);
        const int s = ZEXconfig_search_nat_source_ruleset_by_interface(&nat.source.rulesets, &e->desc);
        // The name stays empty when no rule set was found, and the table below uses that emptiness
        // as its "not bound" test.
        const std::string dnat = d < 0 ? std::string() : std::string(nat.destination.rulesets.element[d]->name);
        const std::string snat = s < 0 ? std::string() : std::string(nat.source.rulesets.element[s]->name);
        // The table keeps plain pointers into these two strings, so they must be built before it
        // and live until the loop has ended. Building them inside a row would leave the pointer
        // dangling.
        const std::string dnat_text = "can't be configured. Interface used in destination nat ruleset " + dnat;
        const std::string snat_text = "can't be configured. Interface used in source nat ruleset " + snat;
        // Every condition is evaluated when the array is built, so the route walks run even if an
        // early row already hits. The order decides the message: an interface with IPv6 enabled
        // and a DHCP client is refused for IPv6.
        const struct {
            bool hit;
            const char *what;
        } rows[] = {
            {e->ipv6_enable != 0, "and 'ipv6 enable' can't be configured at the same time"},
            {e->mdns_reflector != 0, "and 'ip mdns-reflector' can't be configured at the same time"},
            {ZEXconfig_vrrp_enabled(r, e, kVerBoth) == 1, "can't be configured. Interface used in VRRP"},
            {ZEXconfig_ip_iface_isis_of_const(e)->enable != 0, "and 'isis enable' can't be configured at the same time"},
            {ZEXconfig_ip_iface_ospf_of_const(e)->enable != 0, "can't be configured. Interface used in process OSPF"},
            {ZEXconfig_ip_iface_ipv6_ospf_of_const(e)->enable != 0, "can't be configured. Interface used in process OSPFv3"},
            {ZEXconfig_ip_iface_relays_dhcp(e) != 0, "can't be configured. DHCP relay configured on interface"},
            {ZEXconfig_ip_iface_relays_dhcp6(e) != 0, "can't be configured. IPv6 DHCP relay configured on interface"},
            {e->dhcp_client.enable != 0, "can't be configured. DHCP client configured on interface"},
            {e->dhcp6_client.enable != 0, "can't be configured. IPv6 DHCP client configured on interface"},
            {!dnat.empty(), dnat_text.c_str()},
            {!snat.empty(), snat_text.c_str()},
            {static_route_on(r, e->desc, 0), "can't be configured. Interface used in static route(s)"},
            {ZEXconfig_routing_static_multipath_routes_has_nh_desc(&rr->routing.static_multipath_routes, &e->desc) == 1,
             "can't be configured. Interface used in multipath static route(s)"},
        };
        for (const auto &row : rows)
            if (row.hit) {
                zex::err::append(err, kHead, name);
                // The text goes through "%s" because it can contain a rule set name. Used as the
                // format itself, a percent sign in that name would be read as a conversion.
                zex::err::append(err, "%s", row.what);
                return -1;
            }
        const char *clash = nullptr;
        // Ports and trunks have a record of their own whose settings can clash. For other kinds of
        // interface `clash` stays null and the mode is accepted.
        if (ZEXconfig_iface_desc_is_port(&e->desc) || ZEXconfig_iface_desc_is_trunk(&e->desc)) {
            const int rc = monitor_port_clash(as_root(r), e->desc, &clash, "ZEXconfig_check_ip_iface_ips_mode");
            if (rc != 0) return rc;
        }
        if (!clash) return 0;
        zex::err::append(err, kHead, name);
        zex::err::append(err, "can't be configured. %s configured on interface", clash);
        return -1;
    });
}

// A missing address or inactive MPLS forwarding leads to a warning in the system log, not to a
// refusal. The check refuses for bad arguments or when the address walk fails.
int ZEXconfig_check_ip_iface_ldp_enable(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = opening(root, o, ptr, size, err, 0, "ZEXconfig_check_ip_iface_ldp_enable");
        if (go <= 0) return go;
        const R *e = static_cast<const R *>(o);
        const std::string n = iface_name(e->desc, 0, "ZEXconfig_check_ip_iface_ldp_enable");
        if (!e->mpls_enable) SYSLOG_message(LOG_WARNING, "%%%s-%s-%s: WARNING!!! mpls forwarding isn't active on interface '%s'", "SYS", "W", "EVENT", n.c_str());
        // Only an interface in use can have an address for LDP.
        const bool active = ZEXobject_in_use(e);
        // An interface with a DHCP client gets its address at run time, so looking for a static
        // one would give a needless warning.
        if (active && e->dhcp_client.enable) return 0;
        // Filled by the address walk alone. For an interface not in use the walk is skipped, the
        // set stays empty and the warning names no units.
        Units missing = 0;
        if (active) {
            // The active units are used when at least one of them lies in the cluster mask.
            // Otherwise the object's own units replace them altogether; the two sets are not
            // merged.
            Units units = *ZEXconfig_get_active_units_set_by_object(e);
            if (!(units & ZEXOBJECT_UNITS_SET_CLUSTER)) units = *ZEXconfig_get_object_units_set_static(e);
            // The first address found on the asked units settles the matter unless the walk
            // reports units without one, in which case the answer is 0 and `missing` lists them.
            const int has = ZEXconfig_static_addrs_any_addr_exist(&units, e, kVerV4, &missing);
            if (has == -1) return ZEXlog_is_eq("ZEXconfig_check_ip_iface_ldp_enable", __LINE__, "addr_exist", -1, -1), -1;
            if (has) return 0;
        }
        zex::err::append(err, "LDP enabled but no address is assigned to the interface %s", n.c_str());
        // The error record serves as a scratch buffer, so that the unit list can be appended to
        // the text. An interface bound to one unit needs no list, as its name already tells the
        // unit.
        if (!unit_bound(e->desc)) add_units(err, missing);
        SYSLOG_message(LOG_WARNING, "%%%s-%s-%s: WARNING!!! %s", "SYS", "W", "EVENT", err->text);
        // The text has been logged and the check is about to accept, so the record is emptied.
        // Otherwise the caller would get a success together with an error text.
        ZEXobject_error_description_clear(err);
        return 0;
    });
}

}  // extern "C"

// ---- Checks that ask other areas --------------------------------------------------------
// The object groups, route maps, access lists, QoS settings and VRRP groups
// belong to other areas, asked through the services and records of their
// headers.

namespace {

// The units on which a network object group must hold: the interface's own
// units when it is bound to one, else the active units.
Units asked_units(void *root, const R *e) {
    if (unit_bound(e->desc)) return *ZEXconfig_iface_desc_to_units_set_static(&e->desc);
    return *ZEXconfig_get_active_units_set(root);
}

// What the range handler needs from the check that starts the walk, passed through its untyped
// context pointer. The structure lives on the stack of that check and is used during the walk
// alone.
struct ProxyArp {
    const R *iface;
    ZEXobject_error_description *err;
    Units asked;
};

// One address range of a proxy-ARP group: no address of the interface may
// lie in it, and on every unit some subnet of the interface must hold it.
int32_t check_proxy_arp_handler(void *ctx, const network_ip_address_range_t *range, ZEXobject_LIST_it *entry) {
    auto *c = static_cast<ProxyArp *>(ctx);
    const int32_t range_unit = entry ? ZEXobject_LIST_it_get_unit(entry) : 0;
    // A range entered for one unit is judged on that unit together with bit 0: unit 3 gives 1 | 8,
    // which is 9. A range of unit 0, or one without a list entry, is judged on all the units asked
    // for.
    const Units units = range_unit > 0 && range_unit <= ZEXOBJECT_MAX_UNITS
                            ? static_cast<Units>(1u | (1u << range_unit))
                            : c->asked;
    Units hit = 0, covers = 0;
    // The callback is a lambda without captures, as a plain function pointer is wanted, so the
    // range and the two result sets travel through this structure.
    struct Walk {
        const network_ip_address_range_t *range;
        Units *hit, *covers;
    } w{range, &hit, &covers};
    const int rc = ZEXconfig_static_addrs_foreach(&units, c->iface, kVerV4, &w,
        [](void *x, const R *, const network_ip_prefix_t *p, ZEXobject_LIST_it *it) -> int32_t {
            auto *wk = static_cast<Walk *>(x);
            const int32_t u = ZEXobject_LIST_it_get_unit(it);
            // Unit 0 gives bit 1, unit 2 gives 4. A unit outside the range gives no bit at all, so
            // it can neither count as a hit nor as cover.
            const Units bit = static_cast<Units>(u >= 0 && u <= ZEXOBJECT_MAX_UNITS ? 1u << u : 0);
            if (network_ip_address_range_overlap_with_ip_address(&p->address, wk->range)) {
                *wk->hit |= bit;
                // A hit in unit 0 counts for all units, so nothing more can be learned and the
                // walk ends. A hit in another unit settles that unit alone, so its remaining
                // addresses are skipped and the next unit is taken up.
                if (u == 0) ZEXobject_LIST_it_break(it);
                else ZEXobject_LIST_it_next_unit(it);
                return 0;
            }
            // A covering subnet does not end the walk for its unit, because a later address of the
            // same unit may still lie inside the range and must be found.
            if (network_ip_prefix_belongs_address_range(p, wk->range)) *wk->covers |= bit;
            return 0;
        });
    if (rc != 0) {
        ZEXlog_is_ne("check_proxy_arp_handler", __LINE__, "result", static_cast<uint64_t>(rc), 0);
        return -1;
    }
    const std::string n = iface_name(c->iface->desc, 0, "ZEXconfig_check_ip_iface_nat_proxy_arp_pool");
    // Overlap is reported ahead of missing cover. The order matters because the walk skips
    // addresses after a hit, which leaves `covers` incomplete; it is meaningful just when there
    // was no hit.
    if (hit) {
        zex::err::append(c->err, "check NAT Proxy ARP interface %s: interface have address of IP address range '%s'", n.c_str(),
               network_ip_address_range_stringize_static(range));
        // With units 9, a hit in bit 0 is reported for the whole set 9, while a hit on unit 3
        // alone is reported as 8. If the result has cluster bits, the next line keeps those and
        // drops the rest.
        Units u = (hit & 1) ? units : hit;
        if (u & ZEXOBJECT_UNITS_SET_CLUSTER) u = static_cast<Units>(u & ZEXOBJECT_UNITS_SET_CLUSTER);
        add_units(c->err, u);
        // 1 means refused with the reason already in the error record, whereas -1 above means that
        // the walk failed. The check that starts the walk uses the difference to decide whether to
        // log.
        return 1;
    }
    Units missing = 0;
    // Each unit asked for needs a subnet holding the range, so cover on one unit does not excuse
    // another. The units left without it come back in `missing` for the message.
    if (!covered(units, covers, &missing)) {
        zex::err::append(c->err, "check NAT Proxy ARP interface %s: interface not have subnet for IP address range '%s'", n.c_str(),
               network_ip_address_range_stringize_static(range));
        add_units(c->err, missing);
        return 1;
    }
    return 0;
}

}  // namespace

extern "C" {

int ZEXconfig_check_ip_iface_bras_apps_filter(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = opening(root, o, ptr, size, err, 32, "ZEXconfig_check_ip_iface_bras_apps_filter");
        if (go <= 0) return go;
        if (l3(root, static_cast<R *>(o), err, "ZEXconfig_check_ip_iface_bras_apps_filter") != 0) return -1;
        // The value need not end in a null byte: strnlen stops at `size`, so a name filling all 32
        // bytes is copied whole and the string supplies the terminator the search needs.
        const std::string name(static_cast<const char *>(ptr), strnlen(static_cast<const char *>(ptr), size));
        const void *apps = &as_root(root)->object_group.applications;
        const int idx = ZEXconfig_object_group_applications_search(apps, name.c_str(), root);
        // The negative search result is returned as it is and may differ from -1, so a caller has
        // to test for a negative answer.
        if (idx < 0) return zex::err::append(err, "check 'subscriber-control application-filter': object group '%s' not found", name.c_str()), idx;
        if (ZEXconfig_object_group_applications_is_empty_by_idx(apps, idx))
            return zex::err::append(err, "check 'subscriber-control application-filter': object group '%s' is empty", name.c_str()), -1;
        return 0;
    });
}

int ZEXconfig_check_ip_iface_bras_object_group_name(void *root, void *o, const void *ptr, uint32_t size,
                                                     ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = opening(root, o, ptr, size, err, 32, "ZEXconfig_check_ip_iface_bras_object_group_name");
        if (go <= 0) return go;
        const R *e = static_cast<const R *>(o);
        if (l3(root, e, err, "ZEXconfig_check_ip_iface_bras_object_group_name") != 0) return -1;
        const std::string n = iface_name(e->desc, 0, "ZEXconfig_check_ip_iface_bras_object_group_name");
        int groups = 0;
        // The count goes up just for groups on this very interface, and returning false ends the
        // walk at the second one. The first match makes it 1 and the walk goes on; the next makes
        // it 2 and stops it, which is all the test below needs.
        for_each_vrrp(vrrps_of(as_root(root)->ip_interfaces), asked_units(root, e), [&](const ZEXconfig_vrrp_t &g) {
            return !(ZEXconfig_iface_desc_cmp(&g.desc, &e->desc) == 0 && ++groups > 1);
        });
        if (groups > 1) return zex::err::append(err, "check service-subscriber-control %s: Can't use with more than one vrrp on interface", n.c_str()), -1;
        if (e->http_proxy_profile[0] || e->https_proxy_profile[0])
            return zex::err::append(err, "check interface %s: It's impossible to use a proxy and a BRAS on the interface at the same time", n.c_str()), -1;
        // A null node means there are no QoS settings to clash with, so the policy test is
        // skipped. Otherwise the message names one policy, with output ahead of input and input
        // ahead of dynamic.
        if (const void *node = ZEXconfig_interfaces_qos_get_by_desc(root, &e->desc)) {
            const ZEXconfig_interfaces_qos_t *q = ZEXconfig_interfaces_qos_of(node);
            const char *which = q->policy_output[0] ? "output"
                                : q->policy_input[0] ? "input"
                                : q->dynamic_policy_direction != ZEXCONFIG_QOS_DIRECTION_NONE ? "dynamic"
                                                                                                : nullptr;
            if (which) return zex::err::append(err, "check service-subscriber-control %s: disable service-policy %s first", n.c_str(), which), -1;
        }
        const std::string name(static_cast<const char *>(ptr), strnlen(static_cast<const char *>(ptr), size));
        // The word "any" names no group, so there is nothing to look up. It is tested this late so
        // that the VRRP, proxy and QoS conflicts above still apply to it.
        if (name == "any") return 0;
        void *networks = &as_root(root)->object_group.networks;
        const void *group = ZEXconfig_object_group_networks_search_network_by_name(networks, name.c_str(), root);
        if (!group) return zex::err::append(err, "check service-subscriber-control %s: object group '%s' not found", n.c_str(), name.c_str()), -1;
        const Units active = *ZEXconfig_get_active_units_set_by_object(e);
        // Without active units there is nowhere the group would have to hold a host. The group
        // itself must exist all the same, as that was tested before.
        if (!active) return 0;
        Units failing = 0;
        const int has = ZEXconfig_og_network_any_host_exist(&active, group, kVerV4, &failing);
        if (has == -1) return ZEXlog_is_eq("ZEXconfig_check_ip_iface_bras_object_group_name", __LINE__, "is_exist", -1, -1), -1;
        if (has) return 0;
        zex::err::append(err, "check service-subscriber-control %s: object group doesn't have any IPv4 addresses", n.c_str());
        add_units(err, failing);
        return -1;
    });
}

int ZEXconfig_check_ip_iface_nat_proxy_arp_pool(void *root, void *o, const void *ptr, uint32_t size,
                                                ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = opening(root, o, ptr, size, err, 32, "ZEXconfig_check_ip_iface_nat_proxy_arp_pool");
        if (go <= 0) return go;
        R *e = static_cast<R *>(o);
        const char *v = static_cast<const char *>(ptr);
        if (size > 0 && !v[0]) {
            // No pool, which most interfaces have: the name is printed only
            // for the line it logs when it cannot be.
            char text[ZEXCONFIG_IFACE_NAME_SIZE];
            iface_text(e->desc, 0, "ZEXconfig_check_ip_iface_nat_proxy_arp_pool", text);
            return 0;
        }
        const std::string n = iface_name(e->desc, 0, "ZEXconfig_check_ip_iface_nat_proxy_arp_pool");
        // Equal lengths mean that no null byte was found within the value: "pool" with size 4 is
        // refused, with size 5 it passes. The message prints it with a length limit for that
        // reason. After this test `v` is used directly as a C string.
        if (strnlen(v, size) == size)
            return zex::err::append(err, "check NAT Proxy ARP interface %s: object-group '%.*s' not null-terminate", n.c_str(),
                          static_cast<int>(size), v), -1;
        if (!v[0]) return 0;
        if (l3(root, e, err, "ZEXconfig_check_ip_iface_nat_proxy_arp_pool") != 0) return -1;
        void *networks = &as_root(root)->object_group.networks;
        const void *group = ZEXconfig_object_group_networks_search_network_by_name(networks, v, root);
        if (!group)
            return zex::err::append(err, "check NAT Proxy ARP interface %s: specified object-group network '%s' does not exist", n.c_str(), v), -1;
        // For a modem it is enough that the group exists. The tests on static addresses and ranges
        // below do not apply to it.
        if (ZEXconfig_iface_desc_is_modem(&e->desc)) return 0;
        const Units active = *ZEXconfig_get_active_units_set_by_object(e);
        if (!active) return 0;
        Units failing = 0;
        // The tests go from coarse to fine: the interface must have IPv4 addresses, the group must
        // have ranges, and then each range is compared with the addresses. This way an interface
        // without addresses gets that plain message and not one about a missing subnet.
        const int has = ZEXconfig_static_addrs_any_addr_exist(&active, e, kVerV4, &failing);
        if (has == -1) return ZEXlog_is_eq("ZEXconfig_check_ip_iface_nat_proxy_arp_pool", __LINE__, "result", -1, -1), -1;
        if (!has) {
            zex::err::append(err, "check NAT Proxy ARP interface %s: interface has no IP addresses", n.c_str());
            add_units(err, failing);
            return -1;
        }
        const int ranges = ZEXconfig_og_network_any_iprange_exist(&active, group, kVerV4, &failing);
        if (ranges == -1) return ZEXlog_is_eq("ZEXconfig_check_ip_iface_nat_proxy_arp_pool", __LINE__, "result", -1, -1), -1;
        if (!ranges) {
            zex::err::append(err, "check NAT Proxy ARP interface %s: object-group '%s' has no IP address-ranges", n.c_str(), v);
            add_units(err, failing);
            return -1;
        }
        ProxyArp ctx{e, err, active};
        const int rc = ZEXconfig_og_network_iprange_foreach(&active, group, kVerV4, &ctx, check_proxy_arp_handler);
        if (rc == -1) ZEXlog_is_eq("ZEXconfig_check_ip_iface_nat_proxy_arp_pool", __LINE__, "result", -1, -1);
        // A refusal by the handler and a failed walk both become -1 for the caller. Just the
        // failure is logged here, since a refusal has already written its reason to the error
        // record.
        return rc ? -1 : 0;
    });
}

int ZEXconfig_check_ip_iface_helper_addr_gateway_ip(void *root, void *o, const void *ptr, uint32_t size,
                                                    ZEXobject_error_description *err) {
    const int go = opening(root, o, ptr, size, err, 0, __func__);
    if (go <= 0) return go;
    network_ip_address_t a;
    // The address is initialised before the copy, so a value shorter than the structure leaves the
    // remaining fields in a defined state. A longer one is cut to the size of the structure.
    network_ip_address_init(&a);
    memcpy(&a, ptr, size < sizeof a ? size : sizeof a);
    const struct {
        int (*test)(const network_ip_address_t *);
        const char *text;
    } rows[] = {
        {network_ip_address_is_reserved, "reserved address can not be used\n"},
        {network_ip_address_is_bcast, "broadcast address can not be used\n"},
        {network_ip_address_is_mcast, "multicast address can not be used\n"},
        {network_ip_address_is_experimental, "ipv4 class E unsupported\n"},
    };
    // The first test that matches gives the message, so an address that falls into more than one
    // class is reported under the earlier row.
    for (const auto &row : rows)
        if (row.test(&a)) return zex::err::append(err, "%s", row.text), -1;
    return 0;
}

int ZEXconfig_check_ip_iface_helper_addr_vrrp_group(void *root, void *o, const void *ptr, uint32_t size,
                                                    ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_check_ip_iface_helper_addr_vrrp_group", __LINE__, {{err, "err"}, {root, "root"}, {o, "o"}})) return -1;
        const int go = opening(root, o, ptr, size, err, 0, "ZEXconfig_check_ip_iface_helper_addr_vrrp_group");
        if (go <= 0) return go;
        const R *e = static_cast<const R *>(o);
        int32_t group = 0;
        memcpy(&group, ptr, size < 4 ? size : 4);
        const Units asked = asked_units(root, e);
        Units found = 0;
        ZEXobject_LIST_it it;
        // The header has no step because the body chooses between two: the next interface when
        // this one does not carry the group, or the next unit once it does. Each path must advance
        // the iterator, or the loop would not end.
        for (ZEXobject_LIST_it_begin(&it, &as_root(root)->ip_interfaces.ifaces, &asked); !ZEXobject_LIST_it_is_end(&it);) {
            const R *x = static_cast<const R *>(ZEXobject_LIST_it_get_element(&it));
            bool hit = false;
            // The callback sets `hit` anew for each group and stops at the first match, so it ends
            // up true just when an enabled group with this number sits on interface x. The group
            // may belong to any interface in the list, not just to the one being checked.
            for_each_vrrp(vrrps_of(as_root(root)->ip_interfaces), asked, [&](const ZEXconfig_vrrp_t &g) {
                hit = g.enable && static_cast<int32_t>(g.group) == group && ZEXconfig_iface_desc_cmp(&g.desc, &x->desc) == 0;
                return !hit;
            });
            if (!hit) {
                ZEXobject_LIST_it_next(&it);
                continue;
            }
            // One carrier per unit is enough: a match on unit 1 adds the bit 2, and the rest of
            // that unit is skipped.
            found |= static_cast<Units>(1u << ZEXobject_LIST_it_get_unit(&it));
            ZEXobject_LIST_it_next_unit(&it);
        }
        Units missing = 0;
        // The group has to be found for the whole set asked for. Being present on some of the
        // units is not enough, and the message lists those that lack it.
        if (covered(asked, found, &missing)) return 0;
        zex::err::append(err, "check IP interface %s: ip helper-address: vrrp-group %d is not configured", iface_name(e->desc, 0, "ZEXconfig_check_ip_iface_helper_addr_vrrp_group").c_str(), group);
        add_units(err, missing);
        return -1;
    });
}

int ZEXconfig_check_ip_iface_route_map(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_check_ip_iface_route_map", __LINE__, {{o, "o"}, {err, "err"}, {root, "root"}})) return -1;
        const int go = opening(root, o, ptr, size, err, 0, "ZEXconfig_check_ip_iface_route_map");
        if (go <= 0) return go;
        if (l3(root, static_cast<R *>(o), err, "ZEXconfig_check_ip_iface_route_map") != 0) return -1;
        const std::string map(static_cast<const char *>(ptr), strnlen(static_cast<const char *>(ptr), size));
        ZEXconfig_root_t *r = as_root(root);
        const int found = ZEXconfig_routing_route_maps_search(&r->routing.route_maps, map.c_str(), root);
        // A map that is not found returns the negative search result itself, so callers should
        // test the sign and not compare with -1.
        if (found < 0) return zex::err::append(err, "check 'ip policy route-map': specified route map '%s' does not exist", map.c_str()), found;
        static constexpr ZEXconfig_route_map_policy_texts_t kTexts{
            "check 'ip policy route-map': invalid nexthop action", "specified policy '%s' for route-map '%s' not exist",
            ZEXobject_error_appended, ZEXobject_error_appended};
        // Existence alone is not enough: the rules of the map are examined by the routing area,
        // which is given the wording of this attribute so that its errors read like the others
        // here. Its answer is the answer of the check.
        return ZEXconfig_routing_route_map_check_policy_rules(root, map.c_str(), &kTexts, err);
    });
}

}  // extern "C"
