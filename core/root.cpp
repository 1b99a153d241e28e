// The root node: its descriptor with the 60 top-level keys of a
// configuration file, and its init, which brings every node of one complete
// configuration to its initial values.
#include <cstring>
#include <iterator>

#include "zex_syslog.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/root.h"

namespace {

// The top-level members in member order (1 to 60); the builder sorts the
// child records by key.
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(ZEXconfig_root_t, access), "access", ZEXconfig_access_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, archive), "archive", ZEXconfig_archive_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, acl_rules), "access-list-entries", ZEXconfig_acl_rules_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, acls), "access-lists", ZEXconfig_acls_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, alarms), "alarms", ZEXconfig_alarms_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, bridges), "bridges", ZEXconfig_bridges_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, schedulers), "schedulers", ZEXconfig_schedulers_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, clock), "clock", ZEXconfig_clock_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, dhcp_relay), "dhcp-relay", ZEXconfig_dhcp_relay_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, dhcp_server), "dhcp-server", ZEXconfig_dhcp_server_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, dhcp6_relay), "dhcp6-relay", ZEXconfig_dhcp6_relay_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, dhcp6_server), "dhcp6-server", ZEXconfig_dhcp6_server_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, dns), "dns", ZEXconfig_dns_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, hostnames), "hostnames", ZEXconfig_hostnames_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, interfaces), "interfaces", ZEXconfig_interfaces_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, ip_interfaces), "ip-interfaces", ZEXconfig_ip_interfaces_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, mac_table), "mac-table", ZEXconfig_mac_table_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, nat), "nat", ZEXconfig_nat_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, ntp), "ntp", ZEXconfig_ntp_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, object_group), "object-group", ZEXconfig_object_group_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, qos), "qos", ZEXconfig_qos_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, remote_connect), "remote-connect", ZEXconfig_remote_connect_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, routing), "routing", ZEXconfig_routing_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, security), "security", ZEXconfig_security_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, service), "service", ZEXconfig_service_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, snmp_server), "snmp-server", ZEXconfig_snmp_server_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, spanning_tree), "spanning-tree", ZEXconfig_spanning_tree_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, syslog), "syslog", ZEXconfig_syslog_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, system), "system", ZEXconfig_system_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, tunnels), "tunnels", ZEXconfig_tunnels_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, vlans), "vlans", ZEXconfig_vlans_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, vrfs), "vrfs", ZEXconfig_vrfs_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, wan), "wan", ZEXconfig_wan_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, ipv6_wan), "ipv6_wan", ZEXconfig_ipv6_wan_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, ppp_users), "ppp-users", ZEXconfig_ppp_users_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, softgre_controller), "softgre-controller", ZEXconfig_softgre_controller_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, bras_global), "bras-global", ZEXconfig_bras_global_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, sla), "sla", ZEXconfig_sla_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, netflow), "netflow", ZEXconfig_netflow_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, sflow), "sflow", ZEXconfig_sflow_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, lldp), "lldp", ZEXconfig_lldp_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, cellular), "cellular", ZEXconfig_cellular_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, zabbix_agents), "zabbixes", ZEXconfig_zabbix_agents_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, zabbix_proxies), "zabbix-proxies", ZEXconfig_zabbix_proxies_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, http_proxy), "http-proxy", ZEXconfig_http_proxy_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, content_provider), "content-provider", ZEXconfig_content_provider_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, mailservers), "mailservers", ZEXconfig_mailservers_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, mailserver_domains), "mailserver-domains", ZEXconfig_mailserver_domains_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, tracking), "tracking", ZEXconfig_tracking_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, failovers), "failovers", ZEXconfig_failovers_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, auth_guard), "auth-guard", ZEXconfig_auth_guard_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, crypto_sync), "crypto-sync", ZEXconfig_crypto_sync_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, crypto_pki), "crypto-pki", ZEXconfig_crypto_pki_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, errdisable), "errdisable", ZEXconfig_errdisable_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, acl_mac_rules), "access-list-mac-entries", ZEXconfig_acl_mac_rules_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, acls_mac), "access-lists-mac", ZEXconfig_acls_mac_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, cluster), "cluster", ZEXconfig_cluster_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, tftp_servers), "tftp-servers", ZEXconfig_tftp_servers_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, geoip), "geoip", ZEXconfig_geoip_reflection_init),
    zex::child(ZEX_FIELD(ZEXconfig_root_t, mpls), "mpls", ZEXconfig_mpls_reflection_init),
};
// The count is checked here and again on the init table below, so a new top-level node needs a row
// in both tables and both numbers raised. The check sees the number of rows only: which member,
// key and descriptor stand together in a row is not compared with anything.
static_assert(std::size(kChildren) == 60);

// The root's children load in record order except where a creation rule of
// an earlier child reads a later one: an address on a bridge's IP interface
// asks the bridge (its VRF, its ports), so the bridges load first; a switch
// port's MAC-group binding asks for the MAC object group, so the object
// groups load before the interfaces; a BFD neighbour and a zone pair in a
// VRF ask for the VRF, so the VRFs load before the security node, which
// stands before the routing node. A child moves before one other only.
constexpr zex::FillBefore kFillBefore[] = {
    {"bridges", "ip-interfaces"},
    {"object-group", "interfaces"},
    {"vrfs", "security"},
    // A class map's access-group match is created against the access list and its rules.
    {"qos", "ppp-users"},
    // A port's LLDP policy is created against the network policy it names.
    {"lldp", "interfaces"},
};

// The nodes of other parts of the system in the same file, which the upgrades
// keep: telephony, the wireless controller, the RADIUS and web servers.
constexpr const char *kPassed[] = {"voip", "wlc", "radius", "web"};

// Starts from a plain map over the children and then adds the two tables that only the root
// carries. Both tables speak of nodes by their key in the file, not by member name:
// "object-group", not object_group. A pair matters where the first node would otherwise load too
// late: lldp stands after interfaces both in member order (41 against 15) and by key, so its pair
// is what brings it forward. Renaming a key in the child table means renaming it in the pairs as
// well.
constexpr zex::NodeDecl root_decl() {
    zex::NodeDecl d = zex::map("root_ref_init", {}, kChildren, 1);
    d.fill_before = kFillBefore;
    d.passed_keys = kPassed;
    return d;
}
// Being constexpr, the declaration is worked out by the compiler and lies in static storage. It is
// therefore complete before any code runs, whichever caller asks for the descriptor first, and
// anything in root_decl that is not a constant expression stops the build here.
constexpr zex::NodeDecl kDecl = root_decl();

// One step of the root's init: a function and the place in the root it works on. It lets a single
// loop run sixty inits whose records all have different types.
struct TopInit {
    // Takes the record and its parent, the framework's own init shape. The registry wraps an init
    // that lacks the parent argument, but this table does not, so an init listed here must be
    // declared with both arguments or the row fails to compile.
    ZEXobject_init_fn init;
    // Bytes from the start of the root to the member. The init sees only an untyped pointer, so
    // the compiler cannot tell whether function and offset belong together: a row that paired the
    // nat init with the offset of tunnels would build, and would write a nat record over the
    // tunnels node. Keep both halves of a row on the same member.
    size_t offset;
};

// The order in which a root initialises its top-level nodes.
constexpr TopInit kInitOrder[] = {
    {ZEXconfig_init_system, offsetof(ZEXconfig_root_t, system)},
    {ZEXconfig_init_interfaces, offsetof(ZEXconfig_root_t, interfaces)},
    {ZEXconfig_init_tunnels, offsetof(ZEXconfig_root_t, tunnels)},
    {ZEXconfig_init_nat, offsetof(ZEXconfig_root_t, nat)},
    {ZEXconfig_init_object_group, offsetof(ZEXconfig_root_t, object_group)},
    {ZEXconfig_init_security, offsetof(ZEXconfig_root_t, security)},
    {ZEXconfig_init_access, offsetof(ZEXconfig_root_t, access)},
    {ZEXconfig_init_dhcp_server, offsetof(ZEXconfig_root_t, dhcp_server)},
    {ZEXconfig_init_dhcp6_server, offsetof(ZEXconfig_root_t, dhcp6_server)},
    {ZEXconfig_init_dns, offsetof(ZEXconfig_root_t, dns)},
    {ZEXconfig_init_ip_interfaces, offsetof(ZEXconfig_root_t, ip_interfaces)},
    {ZEXconfig_init_syslog, offsetof(ZEXconfig_root_t, syslog)},
    {ZEXconfig_init_routing, offsetof(ZEXconfig_root_t, routing)},
    {ZEXconfig_init_ntp, offsetof(ZEXconfig_root_t, ntp)},
    {ZEXconfig_init_clock, offsetof(ZEXconfig_root_t, clock)},
    {ZEXconfig_init_hostnames, offsetof(ZEXconfig_root_t, hostnames)},
    {ZEXconfig_init_remote_connect, offsetof(ZEXconfig_root_t, remote_connect)},
    {ZEXconfig_init_vlans, offsetof(ZEXconfig_root_t, vlans)},
    {ZEXconfig_init_bridges, offsetof(ZEXconfig_root_t, bridges)},
    {ZEXconfig_init_schedulers, offsetof(ZEXconfig_root_t, schedulers)},
    {ZEXconfig_init_acls, offsetof(ZEXconfig_root_t, acls)},
    {ZEXconfig_init_acl_rules, offsetof(ZEXconfig_root_t, acl_rules)},
    {ZEXconfig_init_spanning_tree, offsetof(ZEXconfig_root_t, spanning_tree)},
    {ZEXconfig_init_softgre_controller, offsetof(ZEXconfig_root_t, softgre_controller)},
    {ZEXconfig_init_bras_global, offsetof(ZEXconfig_root_t, bras_global)},
    {ZEXconfig_init_sla, offsetof(ZEXconfig_root_t, sla)},
    {ZEXconfig_init_zabbix_agents, offsetof(ZEXconfig_root_t, zabbix_agents)},
    {ZEXconfig_init_zabbix_proxies, offsetof(ZEXconfig_root_t, zabbix_proxies)},
    {ZEXconfig_init_wan, offsetof(ZEXconfig_root_t, wan)},
    {ZEXconfig_init_ipv6_wan, offsetof(ZEXconfig_root_t, ipv6_wan)},
    {ZEXconfig_init_snmp_server, offsetof(ZEXconfig_root_t, snmp_server)},
    {ZEXconfig_init_dhcp_relay, offsetof(ZEXconfig_root_t, dhcp_relay)},
    {ZEXconfig_init_dhcp6_relay, offsetof(ZEXconfig_root_t, dhcp6_relay)},
    {ZEXconfig_init_service, offsetof(ZEXconfig_root_t, service)},
    {ZEXconfig_init_qos, offsetof(ZEXconfig_root_t, qos)},
    {ZEXconfig_init_vrfs, offsetof(ZEXconfig_root_t, vrfs)},
    {ZEXconfig_init_ppp_users, offsetof(ZEXconfig_root_t, ppp_users)},
    {ZEXconfig_init_archive, offsetof(ZEXconfig_root_t, archive)},
    {ZEXconfig_init_netflow, offsetof(ZEXconfig_root_t, netflow)},
    {ZEXconfig_init_sflow, offsetof(ZEXconfig_root_t, sflow)},
    {ZEXconfig_init_mac_table, offsetof(ZEXconfig_root_t, mac_table)},
    {ZEXconfig_init_alarms, offsetof(ZEXconfig_root_t, alarms)},
    {ZEXconfig_init_lldp, offsetof(ZEXconfig_root_t, lldp)},
    {ZEXconfig_init_cellular, offsetof(ZEXconfig_root_t, cellular)},
    {ZEXconfig_init_http_proxy, offsetof(ZEXconfig_root_t, http_proxy)},
    {ZEXconfig_init_mpls, offsetof(ZEXconfig_root_t, mpls)},
    {ZEXconfig_init_content_provider, offsetof(ZEXconfig_root_t, content_provider)},
    {ZEXconfig_init_mailservers, offsetof(ZEXconfig_root_t, mailservers)},
    {ZEXconfig_init_mailserver_domains, offsetof(ZEXconfig_root_t, mailserver_domains)},
    {ZEXconfig_init_tracking, offsetof(ZEXconfig_root_t, tracking)},
    {ZEXconfig_init_tftp_servers, offsetof(ZEXconfig_root_t, tftp_servers)},
    {ZEXconfig_init_crypto_sync, offsetof(ZEXconfig_root_t, crypto_sync)},
    {ZEXconfig_init_failovers, offsetof(ZEXconfig_root_t, failovers)},
    {ZEXconfig_init_auth_guard, offsetof(ZEXconfig_root_t, auth_guard)},
    {ZEXconfig_init_cluster, offsetof(ZEXconfig_root_t, cluster)},
    {ZEXconfig_init_crypto_pki, offsetof(ZEXconfig_root_t, crypto_pki)},
    {ZEXconfig_init_errdisable, offsetof(ZEXconfig_root_t, errdisable)},
    {ZEXconfig_init_acls_mac, offsetof(ZEXconfig_root_t, acls_mac)},
    {ZEXconfig_init_acl_mac_rules, offsetof(ZEXconfig_root_t, acl_mac_rules)},
    {ZEXconfig_init_geoip, offsetof(ZEXconfig_root_t, geoip)},
};
// A member left out of the table would keep the zeros of the root's clear, with its init never
// run. The count catches a dropped row, but not one replaced by a second copy of another. The
// order is also not that of the child table (system is first here and 29th there), so an index
// into one table means nothing in the other.
static_assert(std::size(kInitOrder) == 60);

}  // namespace

// Defines the root's descriptor function from the declaration above. The C linkage matters: the
// registry binds descriptor functions by their plain symbol name, which a C++ mangled name would
// not match at link time.
extern "C" ZEX_REFLECTION_INIT(root, kDecl)

extern "C" void ZEXconfig_init_root(void *o) {
    // On a refused pointer the function returns before it writes anything. It has no return value,
    // so the caller cannot tell from the call that the root was left as it was.
    if (!zex::given("ZEXconfig_init_root", 347, {{o, "o"}})) return;
    // The block must be writable for the full size of the root, which runs to many megabytes and
    // so does not belong on a stack. The clear that follows wipes all pointers a used root still
    // holds without releasing what they point to, so a root with records in it has to be emptied
    // before it comes here again.
    auto *root = static_cast<ZEXconfig_root_t *>(o);
    // The clear writes no page that reads zero already: in a block fresh
    // from the system the pages no init writes stay out of memory.
    ZEXobject_zero_fill(root, sizeof *root);
    // The header comes after the clear, which would wipe it, and before the child inits, which are
    // handed this root as their parent. The null is the root's own parent, as nothing stands above
    // it.
    zex::init_header(root, nullptr, ZEXconfig_type__root, ZEXconfig_root_reflection_init,
                     "ZEXconfig_init_root", 347);
    // The offsets count bytes, so they are added to a byte pointer. Added to the typed root
    // pointer, an offset of 8 would step over eight whole roots.
    auto *base = static_cast<uint8_t *>(o);
    // The inits run strictly in table order and return nothing, so none can stop the loop. While
    // nat is set up as the fourth, system, interfaces and tunnels have had their inits, but vrfs
    // is still all zeros. An init that reads a sibling through its parent therefore depends on its
    // row's place.
    for (const TopInit &t : kInitOrder) t.init(base + t.offset, root);
    // Only the message hangs on the flag. The size printed is the compile-time constant, not a
    // measurement, and dividing by 1024.0 rather than 1024 keeps the fraction: 1536 bytes would
    // show as 1.500.
    if (SYSLOG_flag_get(SYSLOG_MODULE_REF, 4))
        SYSLOG_message(LOG_INFO, "%%%s-%s-%s: CFG-MGR root = %.3f Kbytes", "REF", "I", "MEMORY",
                       ZEXCONFIG_ROOT_SIZE / 1024.0);
    // Called on each init, whatever the flag above says. It stands last so that the root it is
    // handed has its header and has been through all the child inits.
    ZEXobject_print_size_objects(0, root);
}
