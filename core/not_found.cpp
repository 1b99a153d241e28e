// The sentence that reports a list element the framework could not find,
// chosen by the list's type and, for some lists, worked out from the
// element's composite name.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "core/key_scan.hpp"
#include "zex_syslog.h"
#include "zexobject.h"
#include "lh.h"
#include "network.h"
#include "zexconfig/core.h"
#include "zexconfig/core_services.h"
#include "zexconfig_ike.h"
#include "zexconfig/redundancy.h"
#include "error_record.hpp"

namespace {

// One row of a sentence table: a list type and the printf format of its answer. row_of finds the
// row by type, and the entry function hands the format to zex::err::write, so the table that holds
// a row settles which arguments its format may take.
struct Answer {
    uint32_t type;
    // In kPlain the argument is the name alone, so a row may hold one %s or no conversion at all,
    // in which case printf rules let the name go unused. In kWithUnit the arguments are the name
    // and then the unit, so a row there needs %s before %d. A conversion beyond these would read
    // an argument that was not passed.
    const char *format;  // takes the name, or nothing
};

// Reached after the special branches of ZEXconfig_obj_not_found_answer, so a row added here for a
// type those branches take, such as the VRRP or IKE subnet lists, would have no effect. The three
// types of kWithUnit stand here too, for elements whose unit is 0. The search runs from the top
// and stops at the first match, so a second row for a type would not be reached.
constexpr Answer kPlain[] = {
    {ZEXconfig_type__syslog_hosts, "syslog host '%s' not found"},
    {ZEXconfig_type__syslog_files, "syslog file '%s' not found"},
    {ZEXconfig_type__vlans, "%s not found"},
    {ZEXconfig_type__msti_vlans, "%s not found"},
    {ZEXconfig_type__bridges, "%s not found"},
    {ZEXconfig_type__routing_bgp_af_networks, "%s not found"},
    {ZEXconfig_type__routing_bgp_neighbors, "%s not found"},
    {ZEXconfig_type__routing_bgp_listen_ranges, "%s not found"},
    {ZEXconfig_type__routing_bgp_confederation_peers, "%s not found"},
    {ZEXconfig_type__routing_bgp_listen_range_as_ranges, "%s not found"},
    {ZEXconfig_type__routing_bgp_groups, "%s not found"},
    {ZEXconfig_type__routing_bgp_afs, "%s not found"},
    {ZEXconfig_type__routing_bgp_neighbor_afs, "%s not found"},
    {ZEXconfig_type__routing_rip_networks, "%s not found"},
    {ZEXconfig_type__routing_ospf_networks, "%s not found"},
    {ZEXconfig_type__routing_ospf_neighbors, "%s not found"},
    {ZEXconfig_type__routing_md5_keys, "%s not found"},
    {ZEXconfig_type__auth_guard, "%s not found"},
    {ZEXconfig_type__auth_guard_service, "%s not found"},
    {ZEXconfig_type__auth_guard_services, "%s not found"},
    {ZEXconfig_type__interfaces_descs, "interface %s not found"},
    {ZEXconfig_type__interfaces_desc, "interface %s not found"},
    {ZEXconfig_type__interfaces_loopbacks, "interface %s not found"},
    {ZEXconfig_type__interfaces_trunks, "interface %s not found"},
    {ZEXconfig_type__interfaces_ports, "interface %s not found"},
    {ZEXconfig_type__interfaces_monitor_targets, "interface %s not found"},
    {ZEXconfig_type__interfaces_subs, "interface %s not found"},
    {ZEXconfig_type__interfaces_qinqs, "interface %s not found"},
    {ZEXconfig_type__interfaces_e1_links, "interface %s not found"},
    {ZEXconfig_type__interfaces_multilinks, "interface %s not found"},
    {ZEXconfig_type__interfaces_switchport_mac_groups, "MAC group %s not found"},
    {ZEXconfig_type__tunnels_l2tpv3s, "tunnel %s not found"},
    {ZEXconfig_type__tunnels_gres, "tunnel %s not found"},
    {ZEXconfig_type__tunnels_ip4ip4s, "tunnel %s not found"},
    {ZEXconfig_type__tunnels_vtis, "tunnel %s not found"},
    {ZEXconfig_type__tunnels_lts, "tunnel %s not found"},
    {ZEXconfig_type__tunnels_pptps, "tunnel %s not found"},
    {ZEXconfig_type__tunnels_pppoes, "tunnel %s not found"},
    {ZEXconfig_type__tunnels_softgres, "tunnel %s not found"},
    {ZEXconfig_type__tunnels_subs, "tunnel %s not found"},
    {ZEXconfig_type__tunnels_wireguards, "this wireguard tunnel not found"},
    {ZEXconfig_type__tunnels_wireguard_peers, "this peer not found"},
    {ZEXconfig_type__wireguard_server_peers, "this peer not found"},
    {ZEXconfig_type__pptp_servers, "PPTP server '%s' not found"},
    {ZEXconfig_type__l2tp_servers, "L2TP server '%s' not found"},
    {ZEXconfig_type__openvpn_servers, "Openvpn server '%s' not found"},
    {ZEXconfig_type__wireguard_servers, "Wireguard server '%s' not found"},
    {ZEXconfig_type__acls, "ip access-list %s not found"},
    {ZEXconfig_type__acl_rules, "this ip access-list rule not found"},
    {ZEXconfig_type__nat_source_pools, "source NAT pool '%s' not found"},
    {ZEXconfig_type__nat_source_rulesets, "source NAT ruleset '%s' not found"},
    {ZEXconfig_type__nat_source_rules, "source NAT %s not found"},
    {ZEXconfig_type__nat_destination_pools, "destination NAT pool '%s' not found"},
    {ZEXconfig_type__nat_destination_rulesets, "destination NAT ruleset '%s' not found"},
    {ZEXconfig_type__nat_destination_rules, "destination NAT %s not found"},
    {ZEXconfig_type__routing_pls, "prefix list '%s' not found"},
    {ZEXconfig_type__routing_ples, "prefix list entry '%s' not found"},
    {ZEXconfig_type__routing_redist_ospfs, "redistributing for process %s not found"},
    {ZEXconfig_type__routing_redist_isises, "redistributing for process %s not found"},
    {ZEXconfig_type__routing_ospfs, "router %s not found"},
    {ZEXconfig_type__routing_isises, "router %s not found"},
    {ZEXconfig_type__routing_ospf_areas, "OSPF %s not found"},
    {ZEXconfig_type__routing_ospf_vlinks, "this OSPF virtual link not found"},
    {ZEXconfig_type__routing_static_routes, "this static route not found"},
    {ZEXconfig_type__routing_static_multipath_routes, "this static multipath route not found"},
    {ZEXconfig_type__routing_static_multipath_route_nexthops, "this nexthop not found"},
    {ZEXconfig_type__routing_key_chains, "key chain '%s' not found"},
    {ZEXconfig_type__routing_isis_nets, "ISIS net %s not found"},
    {ZEXconfig_type__vrrp_virtual_ips, "VRRP virtual IP address %s not found"},
    {ZEXconfig_type__vrrp_priorities, "VRRP priority %s not found"},
    {ZEXconfig_type__ip_ifaces, "ip interface %s not found"},
    {ZEXconfig_type__ip_iface_prefixes, "ip address %s not found"},
    {ZEXconfig_type__dhcp_server_pool_address_ranges, "ip address %s not found"},
    {ZEXconfig_type__dhcp_server_pool_excluded_address_ranges, "ip address %s not found"},
    {ZEXconfig_type__dhcp_server_pool_addresses, "ip address %s not found"},
    {ZEXconfig_type__dhcp_server_pool_routers, "ip address %s not found"},
    {ZEXconfig_type__dhcp_server_pool_dns_servers, "ip address %s not found"},
    {ZEXconfig_type__dhcp_server_pool_netbios_name_servers, "ip address %s not found"},
    {ZEXconfig_type__dhcp6_server_pool_addresses, "ip address %s not found"},
    {ZEXconfig_type__ip_iface_helper_addresses, "DHCP relay IP address %s not found"},
    {ZEXconfig_type__ip_iface_dhcp6_relay_ifaces, "IPv6 DHCP relay address %s not found"},
    {ZEXconfig_type__ip_iface_ipv6_nd_prefixes, "prefix %s not found"},
    {ZEXconfig_type__object_group_network_prefixes, "prefix %s not found"},
    {ZEXconfig_type__dhcp_server_vendor_ids, "DHCP vendor ID class '%s' not found"},
    {ZEXconfig_type__dhcp_server_pools, "DHCP server pool '%s' not found"},
    {ZEXconfig_type__dhcp_server_pool_options, "DHCP option '%s' not found"},
    {ZEXconfig_type__dhcp_server_vendor_subopts, "DHCP vendor-specific suboption '%s' not found"},
    {ZEXconfig_type__dhcp6_server_pools, "IPv6 DHCP server pool '%s' not found"},
    {ZEXconfig_type__dhcp6_server_vendor_ids, "IPv6 DHCP vendor ID class '%s' not found"},
    {ZEXconfig_type__sla_test, "IP SLA test %s not found"},
    {ZEXconfig_type__sla_tests, "IP SLA test %s not found"},
    {ZEXconfig_type__sla_responder, "IP SLA responder %s not found"},
    {ZEXconfig_type__sla_responders, "IP SLA responder %s not found"},
    {ZEXconfig_type__wan_rules, "WAN %s not found"},
    {ZEXconfig_type__wan_targets, "WAN %s not found"},
    {ZEXconfig_type__wan_outbounds, "WAN outbound '%s' not found"},
    {ZEXconfig_type__wan_target_lists, "WAN target list '%s' not found"},
    {ZEXconfig_type__ipv6_wan_rules, "IPv6 WAN %s not found"},
    {ZEXconfig_type__ipv6_wan_targets, "IPv6 WAN %s not found"},
    {ZEXconfig_type__ipv6_wan_outbounds, "IPv6 WAN outbound '%s' not found"},
    {ZEXconfig_type__ipv6_wan_target_lists, "IPv6 WAN target list '%s' not found"},
    {ZEXconfig_type__snmp_communities, "this SNMP community not found"},
    {ZEXconfig_type__object_group_networks, "object group network %s not found"},
    {ZEXconfig_type__object_group_network_ipranges, "address-range %s not found"},
    {ZEXconfig_type__object_group_services, "object group service %s not found"},
    {ZEXconfig_type__object_group_service_portranges, "port-range %s not found"},
    {ZEXconfig_type__object_group_macs, "object group mac %s not found"},
    {ZEXconfig_type__object_group_mac_addresses, "MAC address %s not found"},
    {ZEXconfig_type__object_group_address_ports, "object group address-port %s not found"},
    {ZEXconfig_type__object_group_applications, "object group application %s not found"},
    {ZEXconfig_type__object_group_apps, "application not found"},
    {ZEXconfig_type__object_group_content_filters, "object group content-filter %s not found"},
    {ZEXconfig_type__object_group_cf_vendors, "content filtering vendor not found"},
    {ZEXconfig_type__object_group_cf_categories, "content filtering category not found"},
    {ZEXconfig_type__object_group_urls, "object group url %s not found"},
    {ZEXconfig_type__object_group_url_urls, "url %s not found"},
    {ZEXconfig_type__object_group_url_regexps, "url %s not found"},
    {ZEXconfig_type__access_users, "user %s not found"},
    {ZEXconfig_type__access_commands, "this privilege not found"},
    {ZEXconfig_type__access_enable_passwords, "password %s not found"},
    {ZEXconfig_type__access_radius_servers, "RADIUS server %s not found"},
    {ZEXconfig_type__access_radius_profile_servers, "RADIUS server %s not found"},
    {ZEXconfig_type__access_tacacs_servers, "TACACS server %s not found"},
    {ZEXconfig_type__access_ldap_servers, "LDAP server %s not found"},
    {ZEXconfig_type__access_aaa_login_lists, "authentication login list '%s' not found"},
    {ZEXconfig_type__access_aaa_enable_lists, "authentication enable list '%s' not found"},
    {ZEXconfig_type__access_aaa_author_lists, "authorization list '%s' not found"},
    {ZEXconfig_type__access_radius_profiles, "RADIUS profile %s not found"},
    {ZEXconfig_type__access_das_servers, "DAS server %s not found"},
    {ZEXconfig_type__access_das_profile_servers, "DAS server %s not found"},
    {ZEXconfig_type__access_das_profiles, "DAS profile %s not found"},
    {ZEXconfig_type__ntp_remote_peers, "NTP remote %s not found"},
    {ZEXconfig_type__ntp_trusted_keys, "NTP trusted key %s not found"},
    {ZEXconfig_type__ipsec_policies, "policy '%s' not found"},
    {ZEXconfig_type__ike_policies, "policy '%s' not found"},
    {ZEXconfig_type__ipsec_proposals, "proposal '%s' not found"},
    {ZEXconfig_type__ipsec_proposal_descs, "proposal '%s' not found"},
    {ZEXconfig_type__ike_proposals, "proposal '%s' not found"},
    {ZEXconfig_type__ike_proposal_descs, "proposal '%s' not found"},
    {ZEXconfig_type__ipsec_vpns, "vpn '%s' not found"},
    {ZEXconfig_type__ike_gateways, "gateway '%s' not found"},
    {ZEXconfig_type__security_zones, "zone '%s' not found"},
    {ZEXconfig_type__security_zone_pairs, "zone pair '%s' not found"},
    {ZEXconfig_type__security_zone_pair_rules, "this zone pair rule not found"},
    {ZEXconfig_type__vrfs, "VRF %s not found"},
    {ZEXconfig_type__vrf_routing_targets, "Route target %s not found"},
    {ZEXconfig_type__static_arps, "ARP entry %s not found"},
    {ZEXconfig_type__static_nds, "ND entry %s not found"},
    {ZEXconfig_type__acls_mac, "mac-access list %s not found"},
    {ZEXconfig_type__acl_mac_rules, "this mac access-list rule not found"},
};

// Lists whose answer names the unit when the element lies on one.
constexpr Answer kWithUnit[] = {
    {ZEXconfig_type__ip_iface_prefixes, "ip address %s unit %d not found"},
    {ZEXconfig_type__object_group_network_prefixes, "prefix %s unit %d not found"},
    {ZEXconfig_type__object_group_network_ipranges, "address-range %s unit %d not found"},
};

// Lists keyed by a VRF name: the answer for the default namespace, then for another VRF.
struct VrfAnswer {
    // Stands first under the same member name as in Answer, which is what lets the one row_of
    // template search both kinds of table.
    uint32_t type;
    // The first text is printed as it stands and takes no argument; the second is used as a format
    // and needs exactly one %s for the VRF name.
    const char *global, *in_vrf;
};
// Where a list type and its element type both have a row, as with the tftp and failover types, the
// two rows carry the same texts, so the answer does not depend on which of the ids the caller
// passes. Keep such pairs alike when a wording changes.
constexpr VrfAnswer kByVrf[] = {
    {ZEXconfig_type__dhcp_server_failovers, "DHCP server failover not found", "DHCP server failover in VRF '%s' not found"},
    {ZEXconfig_type__bras_global_brases, "subscriber-control not found", "subscriber-control in VRF %s not found"},
    {ZEXconfig_type__tftp_servers, "ip tftp server not found", "ip tftp server vrf %s not found"},
    {ZEXconfig_type__tftp_server, "ip tftp server not found", "ip tftp server vrf %s not found"},
    {ZEXconfig_type__failovers, "ip failover not found", "ip failover vrf %s not found"},
    {ZEXconfig_type__failover, "ip failover not found", "ip failover vrf %s not found"},
};

// Linear search of any table whose rows have a `type` member; the array length is deduced, so a
// table can grow without a count to maintain. The pointer returned refers to the constexpr table
// itself and stays valid for the whole run.
template <typename Row, size_t N>
const Row *row_of(const Row (&table)[N], int32_t type) {
    // The row's type is unsigned and the id asked for is signed. Widening to 64 bits compares
    // their real values: an id of -1 stays -1 and differs from 4294967295, whereas a plain 32-bit
    // comparison would turn -1 into that number and could match a row.
    for (const Row &r : table)
        if (static_cast<int64_t>(r.type) == type) return &r;
    // Null means that the table has no row for the type; the caller then tries its next branch, so
    // this is no error.
    return nullptr;
}

// The IKE subnet record as its parser fills it (104 bytes).
struct __attribute__((packed)) IkeSubnet {
    // Not read by this code; it takes up the room in front of `local`, which puts that byte at
    // offset 41.
    uint8_t head[41];
    uint8_t local;
    network_ip_prefix_route_t prefix;
    char protocol[10];
    // -1 stands for a subnet without a port, and ike_answer then leaves the port out. Other values
    // are printed, 0 included.
    int32_t port;
    // This flag and `dynamic` matter to the answer when the prefix cannot be printed; they supply
    // the word shown in its place.
    uint32_t any;
    uint32_t dynamic;
};
// The parser fills the record through a pointer, so a shifted member would be read from the wrong
// bytes. The sizes add up as 41 + 1 + 40 + 10 + 4 + 4 + 4 = 104, with the prefix at the unaligned
// offset 42, which is why the struct is packed. The last two members have the same size, so
// swapping them would still compile: their order has to be kept by hand.
static_assert(sizeof(IkeSubnet) == 104 && offsetof(IkeSubnet, prefix) == 42 && offsetof(IkeSubnet, protocol) == 82 &&
              offsetof(IkeSubnet, port) == 92);

zex::err::Written ike_answer(const char *name, ZEXobject_error_description *err) {
    IkeSubnet s{};
    if (ZEXconfig_ike_subnet_name_parse(name, &s) != 0) return zex::err::write(err, "object %s not found", name);
    char net[50] = {};
    // A prefix that prints wins over both flags. When it does not print, `dynamic` is preferred to
    // `any`, and with neither set there is nothing to call the network by, so the raw name is
    // reported.
    if (network_ip_stringize_prefix_route(&s.prefix, net, sizeof net) != 0) {
        if (!s.dynamic && !s.any) return zex::err::write(err, "object %s not found", name);
        snprintf(net, sizeof net, "%s", s.dynamic ? "dynamic" : "any");
    }
    const char *side = s.local ? "local" : "remote";
    // The protocol field holds 10 bytes and might be filled to the end without a terminator.
    // Ending it here keeps the %s below inside the field, at the price of cutting a text of 10
    // characters to 9.
    s.protocol[sizeof s.protocol - 1] = 0;
    // From here the sentence grows with what the name holds: no protocol leaves out the port as
    // well, even if one is set, because a port is reported just along with its protocol.
    if (!s.protocol[0]) return zex::err::write(err, "%s network %s not found", side, net);
    if (s.port == -1) return zex::err::write(err, "%s network %s protocol %s not found", side, net, s.protocol);
    return zex::err::write(err, "%s network %s protocol %s port %d not found", side, net, s.protocol, s.port);
}

// Reads the name of a tracking condition in one of two shapes: a kind followed by a number, or a
// kind followed by two words. The VRF is part of both shapes, but the sentence mentions it just
// when it is not the default one.
zex::err::Written tracking_answer(const char *name, ZEXobject_error_description *err) {
    int track = 0, object = 0;
    char kind[32] = {}, vrf[32] = {}, w1[32] = {}, w2[32] = {};
    // The four fields are the track, the kind, the object number and the VRF, and the shape counts
    // as matched when all four were read. So "track 5 sla 10 vrf blue" ends as "sla-test 10 not
    // found for track 5 in vrf blue", if blue is not the default namespace.
    if (zex::core::KeyScan(name).lit("track ").num(track).word(kind).num(object).lit(" vrf ").word(vrf).count() == 4) {
        const bool global = lh_netns_is_default(vrf);
        if (!strcmp(kind, "sla"))
            return global ? zex::err::write(err, "sla-test %d not found for track %d", object, track)
                          : zex::err::write(err, "sla-test %d not found for track %d in vrf %s", object, track, vrf);
        if (!strcmp(kind, "vrrp"))
            return global ? zex::err::write(err, "vrrp-id %d not found for track %d", object, track)
                          : zex::err::write(err, "vrrp-id %d not found for track %d in vrf %s", object, track, vrf);
        // A kind other than sla and vrrp has the right shape but no wording of its own, so it gets
        // the general sentence, without a log line.
        return zex::err::write(err, "tracking object not found");
    }
    // The second shape starts again from the beginning of the name and writes `track`, `kind` and
    // `vrf` anew, so whatever the first attempt left in them does not count. It expects five
    // fields; `kind` is read to step over it and is not printed. For example, w1 "gi" and w2
    // "1/0/1" give "gi 1/0/1 not found for track 5".
    const int rc = zex::core::KeyScan(name).lit("track ").num(track).word(kind).word(w1).word(w2).lit(" vrf ").word(vrf).result();
    if (rc != 5) {
        // The function name is spelled out because __func__ would give this helper's name, while
        // the log line is to carry that of the entry function. The caller still gets a sentence
        // and, if it is written, success.
        ZEXlog_is_ne("ZEXconfig_obj_not_found_answer", __LINE__, "rc", rc, 5);
        return zex::err::write(err, "tracking object not found");
    }
    return lh_netns_is_default(vrf) ? zex::err::write(err, "%s %s not found for track %d", w1, w2, track)
                                    : zex::err::write(err, "%s %s not found for track %d in vrf %s", w1, w2, track, vrf);
}

}  // namespace

// Tries the types from the special to the general and writes one sentence into err. Returns 0 once
// it is written, and -1 for a null err, for a BGP or VRRP name that does not parse, or for a
// failed write. IKE and tracking names that do not parse are answered with a general sentence
// instead. `unit` counts just for the types in kWithUnit.
extern "C" int ZEXconfig_obj_not_found_answer(int32_t type_id, const char *name, int32_t unit,
                                              ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{err, "err"}})) return -1;
    // The parsers, the VRF test and the %s formats below all receive this pointer, so a null name
    // is replaced once here instead of in each branch.
    if (!name) name = "";
    // Starts as not written; each branch below either assigns it or returns, and the test at the
    // end turns a false value into the error return.
    zex::err::Written ok(false);
    if (const Answer *u = row_of(kWithUnit, type_id); u && unit != 0) {
        ok = zex::err::write(err, u->format, name, unit);
    } else if (type_id == ZEXconfig_type__routing_bgps || type_id == ZEXconfig_type__routing_redist_bgps) {
        // For these lists the unit comes out of the composite name and the `unit` argument is not
        // looked at. With the part "bgp 65000" and unit 2 the answer is "router bgp 65000 unit 2
        // not found".
        int32_t name_unit = 0;
        const char *part = nullptr;
        if (ZEXobject_obj_name_with_unit_parse(name, &name_unit, &part) != 0) {
            // The -1 in the log line is a constant that stands for any nonzero result, not the
            // code the parser returned.
            ZEXlog_is_ne(__func__, __LINE__, "ZEXobject_obj_name_with_unit_parse(obj_name, &unit, &name)", -1, 0);
            return -1;
        }
        const bool bgp = type_id == ZEXconfig_type__routing_bgps;
        // Both formats of each choice must take the same arguments in the same order: the part and
        // the unit here, the part alone when the unit is 0.
        ok = name_unit ? zex::err::write(err, bgp ? "router %s unit %d not found" : "redistributing for process %s of unit %d not found",
                                part, name_unit)
                        : zex::err::write(err, bgp ? "router %s not found" : "redistributing for process %s not found", part);
    } else if (type_id == ZEXconfig_type__vrrps) {
        // The parser hands back the version and the interface too, but the sentence uses the id
        // alone, so id 7 reads "VRRP 7 not found" whatever the interface. A name that does not
        // parse returns -1 without a log line from this function.
        uint32_t version = 0, id = 0;
        ZEXconfig_iface_desc_t desc;
        if (ZEXconfig_vrrp_name_parse(name, &version, &id, &desc, nullptr) != 0) return -1;
        ok = zex::err::write(err, "VRRP %d not found", static_cast<int>(id));
    } else if (const VrfAnswer *v = row_of(kByVrf, type_id)) {
        // The element's name is the VRF name itself: "blue" in the failover list gives "ip
        // failover vrf blue not found", unless it is the default namespace.
        ok = lh_netns_is_default(name) ? zex::err::write(err, "%s", v->global) : zex::err::write(err, v->in_vrf, name);
    } else if (type_id == ZEXconfig_type__ike_subnets) {
        ok = ike_answer(name, err);
    } else if (type_id == ZEXconfig_type__tracking_conditions || type_id == ZEXconfig_type__tracking_condition) {
        ok = tracking_answer(name, err);
    } else if (const Answer *p = row_of(kPlain, type_id)) {
        ok = zex::err::write(err, p->format, name);
    } else {
        // A type without a row or branch ends here, so a new list gets a usable answer before it
        // has a wording of its own; its name is shown as it came, composite or not.
        ok = zex::err::write(err, "object %s not found", name);
    }
    // Checks the write of whichever branch ran, so a new branch must store its result in `ok`, or
    // the call is reported as failed.
    if (!ok) return zex::null_line(__func__, __LINE__, "buff", -1);
    return 0;
}
