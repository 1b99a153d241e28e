// The WAN settings that interfaces carry ("wan", and "ipv6_wan" on seven
// kinds): the way to the next hop, a source address, the probing counts
// and a target list; their attribute checks, and the queries that the
// interface checks and other processes ask.
#include <cstddef>
#include <cstring>

#include "core/check_common.hpp"
#include "core/list_kinds.hpp"
#include "error_record.hpp"
#include "sla_wan/wan_internal.hpp"
#include "zexconfig/core.h"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/switching.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/ip.h"
#include "zexconfig/redundancy.h"
#include "zexobject_decl.hpp"

using namespace zex::wan;

namespace {

using IfaceWan = ZEXconfig_interfaces_wan_t;
// A mask of two mode bits, 1 and 4. enable_check accepts a mode that has at least one of them, and
// the same mask is put into the error record.
constexpr uint32_t kRouterportOrHybrid = 5;

// The three ways to the next hop (nexthop, dhcp, tunnel) exclude each other, and each one's check
// looks at the other two fields. target-list has no check in this table: whether the list exists
// is tested by ZEXconfig_check_interface_wan_nodes.
constexpr zex::AttrDecl kWanAttrs[] = {
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(IfaceWan, nexthop), "nexthop").with_check(ZEXconfig_check_interfaces_wan_nexthop),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(IfaceWan, dhcp), "dhcp").with_check(ZEXconfig_check_interfaces_wan_nexthop_is_dhcp),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(IfaceWan, tunnel), "tunnel").with_check(ZEXconfig_check_interfaces_wan_nexthop_is_tunnel),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(IfaceWan, source_address), "source-address")
        .with_check(ZEXconfig_check_interfaces_wan_source_address),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(IfaceWan, failure_count), "failure-count"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(IfaceWan, success_count), "success-count"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(IfaceWan, check_all), "check-all"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(IfaceWan, enable), "enable").with_check(ZEXconfig_check_interfaces_wan_enable),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(IfaceWan, target_list), "target-list"),
};
// Describes the same structure as the IPv4 table, but with the IPv6 checks, which differ in what
// they demand and in which order settings may be made or removed.
constexpr zex::AttrDecl kIpv6WanAttrs[] = {
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(IfaceWan, nexthop), "nexthop")
        .with_check(ZEXconfig_check_interfaces_ipv6_wan_nexthop),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(IfaceWan, dhcp), "dhcp").with_check(ZEXconfig_check_interfaces_ipv6_wan_nexthop_is_dhcp),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(IfaceWan, tunnel), "tunnel")
        .with_check(ZEXconfig_check_interfaces_ipv6_wan_nexthop_is_tunnel),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(IfaceWan, failure_count), "failure-count"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(IfaceWan, success_count), "success-count"),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(IfaceWan, source_address), "source-address")
        .with_check(ZEXconfig_check_interfaces_ipv6_wan_source_address),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(IfaceWan, check_all), "check-all"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(IfaceWan, enable), "enable").with_check(ZEXconfig_check_interfaces_ipv6_wan_enable),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(IfaceWan, target_list), "target-list"),
};
using Bypass = ZEXconfig_interfaces_bypass_t;
// Only the filter refers to another object by name, hence its check and the reference mark.
constexpr zex::AttrDecl kBypassAttrs[] = {
    zex::attr(ZEXOBJ_T_IFACE, ZEX_FIELD(Bypass, neighbor), "neighbor"),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(Bypass, source_address), "source-address"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Bypass, filter), "filter").with_check(ZEXconfig_check_interfaces_bypass_filter).reference(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Bypass, timeout), "timeout"),
};
constexpr zex::NodeDecl kBypassDecl = zex::leaf("interfaces_bypass_ref_init", kBypassAttrs);
constexpr zex::NodeDecl kWanDecl = zex::leaf("interfaces_wan_ref_init", kWanAttrs);
constexpr zex::NodeDecl kIpv6WanDecl = zex::leaf("interfaces_ipv6_wan_ref_init", kIpv6WanAttrs);

// One set of defaults for both families. V6 selects just the type and the reflection function, so
// the header tells the two nodes apart while their contents start equal.
template <bool V6>
void init_node(void *o, void *parent) {
    if (!zex::init_header(o, parent, V6 ? ZEXconfig_type__interfaces_ipv6_wan : ZEXconfig_type__interfaces_wan,
                          V6 ? ZEXconfig_interfaces_ipv6_wan_reflection_init : ZEXconfig_interfaces_wan_reflection_init,
                          __func__, __LINE__))
        return;
    auto *w = static_cast<IfaceWan *>(o);
    // A fresh node is disabled and has no way to the next hop chosen, so
    // ZEXconfig_check_interface_wan_nodes skips it until enable is set.
    w->dhcp = w->tunnel = w->check_all = w->enable = 0;
    network_ip_address_init(&w->nexthop);
    network_ip_address_init(&w->source_address);
    w->failure_count = 5;
    w->success_count = 3;
    memset(w->target_list, 0, sizeof w->target_list);
}

// Where each kind that carries WAN settings keeps them in its record (0 for
// no "ipv6_wan").
struct Carrier {
    // Tells whether a descriptor is of this kind. The offsets below are valid only for a record of
    // the kind that this test accepts.
    int (*is)(const ZEXconfig_iface_desc_t *);
    uint32_t wan, ipv6_wan;
};
// The macros paste the kind's word onto the name of the test function and take the offsets from
// the record type. Pairing a kind with the wrong type would still compile as long as that type has
// the members, and would then give wrong addresses.
#define ZEX_WAN_AT(kind, T) {ZEXconfig_iface_desc_is_##kind, offsetof(T, wan), 0}
#define ZEX_WANS_AT(kind, T) {ZEXconfig_iface_desc_is_##kind, offsetof(T, wan), offsetof(T, ipv6_wan)}
// A kind that is absent here has no WAN node for any of the lookups below. To let a new kind carry
// WAN settings, add it with the macro that fits its record: ZEX_WANS_AT needs both members,
// ZEX_WAN_AT only "wan".
constexpr Carrier kCarriers[] = {
    ZEX_WANS_AT(port, ZEXconfig_interfaces_port_t),    ZEX_WANS_AT(trunk, ZEXconfig_interfaces_trunk_t),
    ZEX_WANS_AT(sub, ZEXconfig_interfaces_sub_t),      ZEX_WANS_AT(qinq, ZEXconfig_interfaces_qinq_t),
    ZEX_WAN_AT(vti, ZEXconfig_tunnels_vti_t),          ZEX_WAN_AT(l2tp, ZEXconfig_tunnels_l2tp_t),
    ZEX_WANS_AT(gre, ZEXconfig_tunnels_gre_t),         ZEX_WAN_AT(ip4ip4, ZEXconfig_tunnels_ip4ip4_t),
    ZEX_WANS_AT(lt, ZEXconfig_tunnels_lt_t),           ZEX_WAN_AT(pptp, ZEXconfig_tunnels_pptp_t),
    ZEX_WAN_AT(pppoe, ZEXconfig_tunnels_pppoe_t),      ZEX_WAN_AT(openvpn, ZEXconfig_tunnels_openvpn_t),
    ZEX_WANS_AT(bridge, ZEXconfig_bridge_t),           ZEX_WAN_AT(e1_link, ZEXconfig_interfaces_e1_link_t),
    ZEX_WAN_AT(multilink, ZEXconfig_interfaces_multilink_t), ZEX_WAN_AT(modem, ZEXconfig_interfaces_modem_t),
};
#undef ZEX_WAN_AT
#undef ZEX_WANS_AT

// The carrier of the descriptor's kind, or null.
const Carrier *carrier_of(const ZEXconfig_iface_desc_t &d) {
    // The first match wins, so the kind tests in the table should not overlap.
    for (const Carrier &c : kCarriers)
        if (c.is(&d)) return &c;
    return nullptr;
}

// The WAN node of an interface in use ("ipv6_wan" when v6 and the kind
// carries one), or null.
IfaceWan *wan_node_of(void *root, const ZEXconfig_iface_desc_t &d, bool v6) {
    // Kinds without WAN settings leave before the record is looked up.
    if (!carrier_of(d)) return nullptr;
    void *rec = ZEXconfig_get_iface_by_desc(root, &d);
    if (!ZEXobject_in_use(rec)) return nullptr;
    // The public function returns a const node. The cast gives back write access, which is
    // legitimate because the record was reached through a non-const root.
    return const_cast<IfaceWan *>(ZEXconfig_interface_wan_node(rec, &d, v6));
}

// The descriptor of the interface that holds the node.
bool iface_of(const void *o, ZEXconfig_iface_desc_t &d) {
    // The WAN node lies inside the interface record and its header points to that record as
    // parent. A node initialized without its interface as parent cannot be resolved, and then most
    // of the checks below fail.
    const void *parent = static_cast<const ZEXobject_header_t *>(o)->parent;
    return parent && ZEXconfig_iface_to_desc(parent, &d) == 0;
}

// The word that goes before the interface name in the messages of enable_check.
const char *kind_word(const ZEXconfig_iface_desc_t &d) { return ZEXconfig_iface_desc_is_tunnel(&d) ? "tunnel" : "interface"; }

// The IP settings of the interface, or null.
ZEXconfig_ip_iface_t *ip_of(void *root, const ZEXconfig_iface_desc_t &d) {
    ZEXconfig_root_t *r = root_of(root);
    // The elements are pointers, so the entry itself is returned and not its address. A negative
    // index means that the interface has no IP settings.
    const int i = ZEXconfig_ip_iface_search_by_desc(&r->ip_interfaces, &d);
    return i < 0 ? nullptr : r->ip_interfaces.ifaces.element[i];
}

// Tells whether a fixed address is set, as opposed to the dhcp and tunnel flags.
bool has_nexthop(const IfaceWan &w) { return network_ip_address_is_valid(&w.nexthop) != 0; }

// Reports that more than one way to the next hop is chosen. It always returns -1, so that a check
// can return its result directly.
int conflict(ZEXobject_error_description *err, bool v6) {
    zex::err::write(err, "check %s load balance: you can't simultaneously use the 'nexthop dhcp', 'nexthop tunnel' and 'nexthop ip'",
                    v6 ? "ipv6_wan" : "wan");
    return -1;
}

// Whether the interface is an outbound of an IPv4 rule (IPv6 rules when v6).
bool in_rule(const void *root, const ZEXconfig_iface_desc_t &d, bool v6) {
    // Twin selects the IPv4 or the IPv6 settings. Both have the same type, so one loop serves the
    // two families.
    const Wan &w = v6 ? Twin<true>::of(root_of(root)) : Twin<false>::of(root_of(root));
    // Rule entries that are not in use are skipped, as they may lie between used ones.
    // outbound_slot gives a position or a negative value, so 0 is a hit as well.
    for (const Rule &r : w.rules.element)
        if (ZEXobject_in_use(&r) && outbound_slot(r.outbounds, d) >= 0) return true;
    return false;
}

// Accepts a fixed next hop if no other way is chosen and the address is not the interface's own.
// For IPv4 it also limits the VRRP groups. As V6 is a template parameter, both variants share one
// body and differ in the marked places.
template <bool V6>
int nexthop_check(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    const int rc = zex::core::value_args(fn, __LINE__, root, o, value, size, err);
    const auto *w = static_cast<const IfaceWan *>(o);
    // A result of 0 from value_args stands for the removal of the value. An enabled IPv6 node may
    // not lose its next hop, so it has to be disabled first. For IPv4 the removal is accepted by
    // the next return.
    if (rc == 0 && V6 && w->enable) {
        zex::err::write(err, "check ipv6_wan load balance: you must disable ipv6_wan load balance before remove 'nexthop'");
        return -1;
    }
    if (rc != 1) return rc;
    if (w->dhcp || w->tunnel) return conflict(err, false);
    ZEXconfig_iface_desc_t d;
    if (!iface_of(o, d)) return -1;
    const ZEXconfig_ip_iface_t *ip = ip_of(root, d);
    if (!ip) return -1;
    network_ip_address_t a;
    memcpy(&a, value, sizeof a);
    ZEXobject_units_set missing = 0;
    // The sense is inverted: 0 means that the address does exist on the interface, which is the
    // error here, because a router cannot use its own address as the next hop. -1 is a failed
    // lookup, and other results let the check go on.
    const int absent = ZEXconfig_static_addrs_addr_noexist(ZEXconfig_get_active_units_set(root), ip, &a, &missing);
    if (absent == -1) return ZEXlog_is_eq(fn, __LINE__, "result", absent, -1), -1;
    if (absent == 0) {
        zex::err::append(err, V6 ? "check ipv6 wan load balance: nexthop '%s' is present on %s"
                                 : "check wan load balance: nexthop '%s' is present on %s",
                         network_ip_stringize_address_static(&a), ZEXconfig_iface_stringize_desc_static(&d, 0));
        ZEXobject_error_description_add_units(err, &missing);
        return -1;
    }
    // IPv6 has no VRRP rule. For IPv4 the groups are searched on the unit that the descriptor
    // names, or on all active units when the interface is not bound to a unit or leaves it
    // unspecified.
    if (V6) return 0;
    // A fixed next hop serves one VRRP group of the interface at most.
    const ZEXobject_units_set units = !ZEXconfig_iface_desc_is_unit_slot(&d) || ZEXconfig_iface_desc_unit_is_unspec(&d)
                                          ? *ZEXconfig_get_active_units_set(root)
                                          : *ZEXconfig_iface_desc_to_units_set_static(&d);
    // Counts enabled groups on this interface across the units searched.
    int groups = 0;
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, &root_of(root)->ip_interfaces.vrrps, &units); !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it)) {
        const auto *g = static_cast<const ZEXconfig_vrrp_t *>(ZEXobject_LIST_it_get_element(&it));
        // The increment stands last, so disabled groups and groups of other interfaces are not
        // counted. The first match makes groups 1 and continues, the second makes it 2 and falls
        // through to the error. Moving the increment forward would count foreign groups.
        if (!g || !g->enable || ZEXconfig_iface_desc_cmp(&g->desc, &d) != 0 || ++groups < 2) continue;
        // The loop is left early, so the iteration is ended explicitly before the return.
        ZEXobject_LIST_it_break(&it);
        zex::err::append(err, "check wan load balance: Cannot use with multiple vrrps on %s", ZEXconfig_iface_stringize_desc_static(&d, 0));
        return -1;
    }
    return 0;
}

// The two families share little here. IPv6 looks only at the node's own fields, while IPv4 also
// needs the interface's IP settings, because its DHCP client has to be on.
template <bool V6>
int dhcp_check(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    const int rc = zex::core::value_args(fn, __LINE__, root, o, value, size, err);
    const auto *w = static_cast<const IfaceWan *>(o);
    if (V6) {
        // As in nexthop_check, an enabled IPv6 node may not have its way to the next hop removed.
        if (rc == 0 && w->enable) {
            zex::err::write(err, "check ipv6_wan load balance: you must disable ipv6_wan load balance before remove 'nexthop'");
            return -1;
        }
        if (rc != 1) return rc;
        // For IPv6 the node must already be enabled when dhcp is set. nexthop_check and
        // tunnel_check make no such demand, so the order of settings matters for this attribute in
        // particular.
        if (!w->enable) {
            zex::err::write(err, "check ipv6_wan load balance: you must enable ipv6_wan load balance before set  'nexthop' for ipv6");
            return -1;
        }
        // The condition covers both tests, since || binds tighter than the conditional operator:
        // either a fixed address or the tunnel flag leads to the conflict.
        return has_nexthop(*w) || w->tunnel ? conflict(err, true) : 0;
    }
    if (rc != 1) return rc;
    if (has_nexthop(*w) || w->tunnel) return conflict(err, false);
    ZEXconfig_iface_desc_t d;
    if (!iface_of(o, d)) return -1;
    char text[ZEXCONFIG_IFACE_NAME_SIZE];
    if (ZEXconfig_iface_stringize_desc(&d, 0, text, sizeof text) != 0)
        return zex::core::log_err(fn, "ZEXconfig_iface_stringize_desc failed");
    const ZEXconfig_ip_iface_t *ip = ip_of(root, d);
    if (!ip) return zex::err::write(err, "check wan load balance: Interface '%s' does not exist", text), -1;
    // The next hop would come from the DHCP client, so without an enabled client there would be
    // nothing to take it from.
    if (!ip->dhcp_client.enable) {
        zex::err::write(err, "check wan load balance: you can't use dhcp nexthop when 'ip address dhcp' disabled");
        return -1;
    }
    return 0;
}

// With "tunnel" the way out is the link itself, which is why the kind of the interface decides.
// The kind is tested before the conflict, so an unsuitable interface is reported first even if
// another way is also set.
template <bool V6>
int tunnel_check(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    const int rc = zex::core::value_args(fn, __LINE__, root, o, value, size, err);
    const auto *w = static_cast<const IfaceWan *>(o);
    if (V6 && rc == 0 && w->enable) {
        zex::err::write(err, "check ipv6_wan load balance: you must disable ipv6_wan load balance before remove 'nexthop'");
        return -1;
    }
    if (rc != 1) return rc;
    ZEXconfig_iface_desc_t d;
    if (!iface_of(o, d)) return -1;
    // The families allow different kinds: IPv6 modems only, IPv4 the six kinds in the next test. A
    // new kind of link has to be added to the condition and to its message.
    if (V6 && !ZEXconfig_iface_desc_is_modem(&d)) {
        zex::err::write(err, "check ipv6_wan load balance: interface is not modem");
        return -1;
    }
    if (!V6 && !ZEXconfig_iface_desc_is_modem(&d) && !ZEXconfig_iface_desc_is_serial(&d) && !ZEXconfig_iface_desc_is_pppoe(&d) &&
        !ZEXconfig_iface_desc_is_l2tp(&d) && !ZEXconfig_iface_desc_is_pptp(&d) && !ZEXconfig_iface_desc_is_openvpn(&d)) {
        zex::err::write(err, "check wan load balance: interface is not a modem, serial, pppoe, l2tp, pptp or openvpn");
        return -1;
    }
    return has_nexthop(*w) || w->dhcp ? conflict(err, V6) : 0;
}

// The source address must be present on the interface itself. node_check repeats this for a stored
// address, which catches an address that was removed from the interface after it had been accepted
// here.
template <bool V6>
int source_check(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    const int rc = zex::core::value_args(fn, __LINE__, root, o, value, size, err);
    if (rc != 1) return rc;
    ZEXconfig_iface_desc_t d;
    if (!iface_of(o, d)) return -1;
    const ZEXconfig_ip_iface_t *ip = ip_of(root, d);
    if (!ip) {
        if (V6) return zex::core::log_err(fn, "ZEXconfig_ip_iface_search_by_desc failed");
        return ZEXlog_is_eq(fn, __LINE__, "ip_iface_idx", -1, -1), -1;
    }
    // The units come from the IP settings found above. With no active unit there is nothing to
    // compare the address with, and it is accepted.
    const ZEXobject_units_set units = *ZEXconfig_get_active_units_set_by_object(ip);
    if (!units) return 0;
    network_ip_address_t a;
    memcpy(&a, value, sizeof a);
    ZEXobject_units_set missing = 0;
    // IPv4 also passes the VRRP groups to the lookup, so that an address assigned through them can
    // count. IPv6 looks at the static addresses alone.
    const int there = V6 ? ZEXconfig_static_addrs_addr_exist(&units, ip, &a, &missing)
                         : ZEXconfig_static_addrs_addr_assigned(&units, &root_of(root)->ip_interfaces.vrrps, ip, &a, &missing);
    // 1 is found and -1 is a failed lookup. Whatever remains means that the address is absent on
    // some unit, and missing then goes into the error record.
    if (there == 1) return 0;
    if (there == -1) return ZEXlog_is_eq(fn, __LINE__, V6 ? "addr_exist" : "addr_assigned", there, -1), -1;
    zex::err::append(err, "check 'source-address': address '%s' not present on %s", network_ip_stringize_address_static(&a),
                     ZEXconfig_iface_stringize_desc_static(&d, 0));
    ZEXobject_error_description_add_units(err, &missing);
    return -1;
}

// Handles both directions. Switching on needs a way to the next hop and, for IPv4 ports and
// trunks, a suitable mode. Switching off is restricted for IPv6 only.
template <bool V6>
int enable_check(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    const int rc = zex::core::value_args(fn, __LINE__, root, o, value, size, err);
    if (rc != 1) return rc;
    const auto *w = static_cast<const IfaceWan *>(o);
    ZEXconfig_iface_desc_t d;
    // IPv4 may be disabled at any time. IPv6 is refused while a rule still uses the interface as
    // an outbound, so the rule has to be changed first. If the interface cannot be resolved,
    // disabling is let through.
    if (*static_cast<const uint8_t *>(value) != 1) {
        if (!V6) return 0;
        if (!iface_of(o, d) || !in_rule(root, d, true)) return 0;
        zex::err::append(err, "check ipv6_wan enable: you should disable outbound for %s %s in ipv6_wan load-balance rules",
                         kind_word(d), ZEXconfig_iface_stringize_desc_static(&d, 1));
        // The error record takes a set of units with one bit for each, so unit 2 becomes 1 << 2,
        // which is 4.
        const ZEXobject_units_set unit = static_cast<ZEXobject_units_set>(1u << unit_of(d));
        ZEXobject_error_description_add_units(err, &unit);
        return -1;
    }
    if (!iface_of(o, d)) return -1;
    // Other kinds have no port mode, so the question is asked for ports and trunks alone.
    if (!V6 && (ZEXconfig_iface_desc_is_port(&d) || ZEXconfig_iface_desc_is_trunk(&d))) {
        uint32_t mode = 0;
        if (ZEXconfig_interfaces_port_mode_get_by_desc(root, &d, &mode) != 0)
            return zex::core::log_err(fn, "ZEXconfig_interfaces_port_mode_get_by_desc failed");
        // One common bit is enough: mode 4 gives 4 & 5 = 4 and passes, mode 2 gives 2 & 5 = 0 and
        // is refused. The mask is added to the error so that it carries the modes which would be
        // accepted.
        if (!(mode & kRouterportOrHybrid)) {
            zex::err::append(err, "Can not enable WAN load-balance on interface %s", ZEXconfig_iface_stringize_desc_static(&d, 0));
            ZEXconfig_error_description_add_port_mode(err, kRouterportOrHybrid);
            return -1;
        }
    }
    // Any one of the three ways will do. That there is not more than one is the task of their own
    // checks.
    if (has_nexthop(*w) || w->dhcp || w->tunnel) return 0;
    char text[ZEXCONFIG_IFACE_NAME_SIZE];
    if (ZEXconfig_iface_stringize_desc(&d, V6 ? 1 : 0, text, sizeof text) != 0)
        return zex::core::log_err(fn, V6 ? "could not be converted to a string desc" : "ZEXconfig_iface_stringize_desc failed");
    zex::err::write(err, V6 ? "check ipv6_wan 'enable': you should set 'nexthop' first on %s %s"
                            : "check wan enable: you should set 'nexthop' on %s %s",
                    kind_word(d), text);
    return -1;
}

// Looks the name up among the target lists of the same family. It needs no node, so it takes the
// name directly. The name must be terminated, because size is not used to limit the comparison.
template <bool V6>
int target_list_check(void *root, const void *name, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    if (!zex::given(fn, __LINE__, {{root, "root"}, {err, "err"}})) return -1;
    // A null name with size 0 means that no list is chosen and is accepted. A null name with a
    // size is contradictory: given logs it and the result is -1.
    if (!name) return size && !zex::given(fn, __LINE__, {{name, "ptr"}}) ? -1 : 0;
    if (!size) return ZEXlog_is_eq(fn, __LINE__, "size", size, 0), -1;
    const char *n = static_cast<const char *>(name);
    const auto &lists = Twin<V6>::of(root_of(root)).target_lists;
    if (zex::og::find(&lists, [&](const TargetList &l) { return zex::og::same(l.name, n); }) >= 0) return 0;
    zex::err::write(err, "check 'target-list': target-list '%s' not found", n);
    return -1;
}

// Repeats for a stored node the checks that depend on settings elsewhere, such as the interface's
// addresses, which can change without the node being touched. The fixed next hop is repeated for
// IPv4 only.
template <bool V6>
int node_check(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err, const char *fn) {
    if (!zex::given(fn, __LINE__, {{cfgs, "data"}, {o, "o"}, {err, "err"}})) return -1;
    void *root = &cfgs->candidate;
    auto *w = static_cast<IfaceWan *>(o);
    if (network_ip_address_is_valid(&w->source_address) &&
        source_check<V6>(root, w, &w->source_address, sizeof w->source_address, err, fn) != 0) {
        ZEX_LOG_DBG("<%s> ZEXconfig_check_interfaces_%swan_source_address failed", fn, V6 ? "ipv6_" : "");
        return -1;
    }
    // An unset next hop is skipped, since the node may use dhcp or tunnel. This call also finds a
    // second VRRP group that was added after the next hop had been set.
    if (!V6 && has_nexthop(*w) && nexthop_check<false>(root, w, &w->nexthop, sizeof w->nexthop, err, fn) != 0) return -1;
    return 0;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(interfaces_bypass, kBypassDecl)
ZEX_REFLECTION_INIT(interfaces_wan, kWanDecl)

void ZEXconfig_init_interfaces_bypass(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__interfaces_bypass, ZEXconfig_interfaces_bypass_reflection_init, __func__,
                          __LINE__))
        return;
    // No filter, neighbor or source address is set at first, and only the timeout starts with a
    // value of its own.
    auto *b = static_cast<Bypass *>(o);
    memset(b->filter, 0, sizeof b->filter);
    b->neighbor = ZEXconfig_iface_desc_none;
    network_ip_address_init(&b->source_address);
    b->timeout = 86400;
}

// The filter must name an existing access list, and that list must itself pass
// ZEXconfig_check_specified_acl together with the rules. Any nonzero result from there becomes -1,
// so callers see one failure value.
int ZEXconfig_check_interfaces_bypass_filter(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err) {
    const int rc = zex::core::value_args(__func__, __LINE__, root, o, value, size, err);
    if (rc != 1) return rc;
    ZEXconfig_root_t *r = root_of(root);
    const char *name = static_cast<const char *>(value);
    const int i = ZEXconfig_acls_search(&r->acls, name, root);
    if (i < 0) return zex::err::append(err, "access group named '%s' is not found", name), -1;
    return ZEXconfig_check_specified_acl(root, &r->acls.element[i], &r->acl_rules, err) != 0 ? -1 : 0;
}
ZEX_REFLECTION_INIT(interfaces_ipv6_wan, kIpv6WanDecl)

void ZEXconfig_init_interfaces_wan(void *o, void *parent) { init_node<false>(o, parent); }
void ZEXconfig_init_interfaces_ipv6_wan(void *o, void *parent) { init_node<true>(o, parent); }

// This wrapper and those after it pick the family and pass their own name for the log. Their
// addresses stand in the attribute tables, which is why they need plain signatures and not
// templates.
int ZEXconfig_check_interfaces_wan_nexthop(void *root, void *o, const void *value, uint32_t size,
                                           ZEXobject_error_description *err) {
    return nexthop_check<false>(root, o, value, size, err, __func__);
}
int ZEXconfig_check_interfaces_ipv6_wan_nexthop(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err) {
    return nexthop_check<true>(root, o, value, size, err, __func__);
}
int ZEXconfig_check_interfaces_wan_nexthop_is_dhcp(void *root, void *o, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err) {
    return dhcp_check<false>(root, o, value, size, err, __func__);
}
int ZEXconfig_check_interfaces_ipv6_wan_nexthop_is_dhcp(void *root, void *o, const void *value, uint32_t size,
                                                        ZEXobject_error_description *err) {
    return dhcp_check<true>(root, o, value, size, err, __func__);
}
int ZEXconfig_check_interfaces_wan_nexthop_is_tunnel(void *root, void *o, const void *value, uint32_t size,
                                                     ZEXobject_error_description *err) {
    return tunnel_check<false>(root, o, value, size, err, __func__);
}
int ZEXconfig_check_interfaces_ipv6_wan_nexthop_is_tunnel(void *root, void *o, const void *value, uint32_t size,
                                                          ZEXobject_error_description *err) {
    return tunnel_check<true>(root, o, value, size, err, __func__);
}
int ZEXconfig_check_interfaces_wan_source_address(void *root, void *o, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    return source_check<false>(root, o, value, size, err, __func__);
}
int ZEXconfig_check_interfaces_ipv6_wan_source_address(void *root, void *o, const void *value, uint32_t size,
                                                       ZEXobject_error_description *err) {
    return source_check<true>(root, o, value, size, err, __func__);
}
int ZEXconfig_check_interfaces_wan_enable(void *root, void *o, const void *value, uint32_t size,
                                          ZEXobject_error_description *err) {
    return enable_check<false>(root, o, value, size, err, __func__);
}
int ZEXconfig_check_interfaces_ipv6_wan_enable(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err) {
    return enable_check<true>(root, o, value, size, err, __func__);
}
// The node is ignored, because a target list is looked up by name in the family's settings.
int ZEXconfig_check_interfaces_wan_target_list(void *root, void *, const void *name, uint32_t size,
                                               ZEXobject_error_description *err) {
    return target_list_check<false>(root, name, size, err, __func__);
}
int ZEXconfig_check_interfaces_ipv6_wan_target_list(void *root, void *, const void *name, uint32_t size,
                                                    ZEXobject_error_description *err) {
    return target_list_check<true>(root, name, size, err, __func__);
}
int ZEXconfig_check_interfaces_wan(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return node_check<false>(cfgs, o, err, __func__);
}
int ZEXconfig_check_interfaces_ipv6_wan(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return node_check<true>(cfgs, o, err, __func__);
}

// Missing arguments give 255, which is nonzero, so a caller that tests the result as a yes or no
// would read it as yes. ZEXconfig_check_interface_wan_outbound tests both pointers before it asks.
int ZEXconfig_interface_is_in_wan_rule(const ZEXconfig_iface_desc_t *desc, const void *root) {
    if (!zex::given(__func__, __LINE__, {{desc, "desc"}, {root, "root"}})) return 255;
    return in_rule(root, *desc, false) ? 1 : 0;
}

// Unlike the IPv4 query, missing arguments give 0 here and nothing is logged.
int ZEXconfig_interface_is_in_ipv6_wan_rule(const ZEXconfig_iface_desc_t *desc, const void *root) {
    return desc && root && in_rule(root, *desc, true) ? 1 : 0;
}

// The full WAN check of an interface, IPv4 node first. steps changes how the node's own check
// takes part: with 0 the order is outbound, node, target list, enable. The first failure ends the
// whole check, so the order decides which error the user sees.
int ZEXconfig_check_interface_wan_nodes(ZEXconfigs *cfgs, const ZEXconfig_iface_desc_t *desc, void *wan, void *ipv6_wan,
                                        uint32_t steps, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {desc, "desc"}, {err, "err"}})) return -1;
    void *root = &cfgs->candidate;
    for (int v6 = 0; v6 <= 1; ++v6) {
        auto *w = static_cast<IfaceWan *>(v6 ? ipv6_wan : wan);
        // A missing or disabled node is passed over, so none of the requirements below hold for
        // it. Callers can give null for a kind without "ipv6_wan".
        if (!w || !w->enable) continue;
        // With ZEXCONFIG_WAN_NO_NODE the node's own check is left out and counts as passed,
        // wherever it would stand. It is a lambda so that the two places below run the same test,
        // and only one of them applies in a given call.
        const auto node_ok = [&] {
            return (steps & ZEXCONFIG_WAN_NO_NODE) ||
                   (v6 ? node_check<true>(cfgs, w, err, "ZEXconfig_check_interfaces_ipv6_wan")
                       : node_check<false>(cfgs, w, err, "ZEXconfig_check_interfaces_wan")) == 0;
        };
        if ((steps & ZEXCONFIG_WAN_NODE_FIRST) && !node_ok()) return -1;
        if (ZEXconfig_check_interface_wan_outbound(desc, root, err, v6) != 0) return -1;
        if (!(steps & ZEXCONFIG_WAN_NODE_FIRST) && !node_ok()) return -1;
        // The length is limited by the field. An empty name means no target list and is skipped.
        // Otherwise the size passed on includes the terminator, so "isp1" gives n = 4 and size 5.
        const size_t n = strnlen(w->target_list, sizeof w->target_list);
        if (n && (v6 ? target_list_check<true> : target_list_check<false>)(root, w->target_list, static_cast<uint32_t>(n + 1), err,
                                                                            __func__) != 0)
            return -1;
        // Runs the attribute rule on the stored flag, which is 1 for an enabled node. This
        // confirms that a way to the next hop is set and that the port mode still allows WAN use.
        if ((v6 ? enable_check<true> : enable_check<false>)(root, w, &w->enable, 1, err, __func__) != 0) return -1;
    }
    return 0;
}

int ZEXconfig_check_interface_wan_outbound(const ZEXconfig_iface_desc_t *desc, void *root, ZEXobject_error_description *err,
                                           int ipv6) {
    if (!zex::given(__func__, __LINE__, {{desc, "desc"}, {root, "root"}, {err, "err"}})) return -1;
    if (ZEXconfig_interface_is_in_wan_rule(desc, root)) return 0;
    // A tunnel is recognized before a modem, and whatever is neither is called an interface. The
    // choice affects the wording only.
    zex::err::write(err, "check %s wan outbound: you should configure outbound for %s %s in wan load-balance rules",
                    ipv6 ? "ipv6" : "",
                    ZEXconfig_iface_desc_is_tunnel(desc) ? "tunnel" : ZEXconfig_iface_desc_is_modem(desc) ? "cellular" : "interface",
                    ZEXconfig_iface_stringize_desc_static(desc, 0));
    return -1;
}

// Turns a record and its descriptor into the address of the WAN node within it. The descriptor
// must describe that very record, since its kind alone selects the offset. Whether the record is
// in use is not tested here, unlike in wan_node_of.
const ZEXconfig_interfaces_wan_t *ZEXconfig_interface_wan_node(const void *iface, const ZEXconfig_iface_desc_t *desc, int ipv6) {
    const Carrier *c = iface && desc ? carrier_of(*desc) : nullptr;
    if (!c) return nullptr;
    // The offset is counted in bytes. For a kind without "ipv6_wan" a request for IPv6 falls back
    // to the "wan" node: pppoe has offset 0 there, so both requests give the same node.
    return reinterpret_cast<const IfaceWan *>(static_cast<const uint8_t *>(iface) + (ipv6 && c->ipv6_wan ? c->ipv6_wan : c->wan));
}

// Gives a writable node inside the configuration, not a copy. On failure *node keeps its old
// value, so callers must look at the result first.
int ZEXconfig_get_wan_interface_by_desc(void *root, const ZEXconfig_iface_desc_t *desc, void **node, network_ip_version_t version) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {desc, "desc"}, {node, "node"}})) return -1;
    // The version selects the node, with the same fallback to "wan" for kinds that have no IPv6
    // node.
    IfaceWan *w = wan_node_of(root, *desc, network_ip_version_is_ip6(version) != 0);
    if (!w) return -1;
    *node = w;
    return 0;
}

// Copies the fixed next hop of the IPv4 node. out is written on success only.
int ZEXconfig_get_wan_interface_nexthop_by_desc(void *root, const ZEXconfig_iface_desc_t *desc, network_ip_address_t *out) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {desc, "desc"}, {out, "out"}})) return -1;
    const IfaceWan *w = wan_node_of(root, *desc, false);
    if (!w) return zex::core::log_err(__func__, "ZEXconfig_get_iface_by_desc failed");
    // A disabled node is a failure even if it has an address stored.
    if (!w->enable) return zex::core::log_err(__func__, "wan is disable");
    // The address is copied as stored. A node that uses dhcp or tunnel has no fixed next hop, so
    // the caller has to test the result for validity even after a return of 0.
    memcpy(out, &w->nexthop, sizeof *out);
    return 0;
}

}  // extern "C"
