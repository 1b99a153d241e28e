/*
 * The root configuration: one packed record holding the 60 top-level nodes
 * at fixed offsets.  Code reaches a top-level node of any root as
 * root address + offset.
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_ROOT_H
#define ZEXCONFIG_ROOT_H

#include "zexconfig/access.h"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/nat.h"
#include "zexconfig/objects.h"
#include "zexconfig/qos.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/routing_bgp_mpls.h"
#include "zexconfig/routing_core.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig/security_ips.h"
#include "zexconfig/services_dhcp_dns.h"
#include "zexconfig/services_system.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/subscriber.h"
#include "zexconfig/switching.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vpn_ipsec.h"
#include "zexconfig/vrfs.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

#define ZEXCONFIG_ROOT_SIZE 86783682u

typedef struct ZEX_PACKED ZEXconfig_root {
    ZEXobject_header_t hdr;
    ZEXconfig_interfaces_t interfaces;
    ZEXconfig_tunnels_t tunnels;
    ZEXconfig_nat_t nat;
    ZEXconfig_object_group_t object_group;
    ZEXconfig_security_t security;
    ZEXconfig_dhcp_server_t dhcp_server;
    ZEXconfig_dhcp6_server_t dhcp6_server;
    ZEXconfig_dns_t dns;
    ZEXconfig_ip_interfaces_t ip_interfaces;
    ZEXconfig_access_t access;
    ZEXconfig_syslog_t syslog;
    ZEXconfig_routing_t routing;
    ZEXconfig_ntp_t ntp;
    ZEXconfig_clock_t clock;
    ZEXconfig_hostnames_t hostnames;
    ZEXconfig_vlans_t vlans;
    ZEXconfig_spanning_tree_t spanning_tree;
    ZEXconfig_remote_connect_t remote_connect;
    ZEXconfig_bridges_t bridges;
    ZEXconfig_schedulers_t schedulers;
    ZEXconfig_softgre_controller_t softgre_controller;
    ZEXconfig_bras_global_t bras_global;
    ZEXconfig_wan_t wan;
    ZEXconfig_ipv6_wan_t ipv6_wan;
    ZEXconfig_snmp_server_t snmp_server;
    ZEXconfig_dhcp_relay_t dhcp_relay;
    ZEXconfig_dhcp6_relay_t dhcp6_relay;
    ZEXconfig_service_t service;
    ZEXconfig_qos_t qos;
    ZEXconfig_system_t system;
    ZEXconfig_vrfs_t vrfs;
    ZEXconfig_acls_t acls;
    ZEXconfig_acl_rules_t acl_rules;
    ZEXconfig_ppp_users_t ppp_users;
    ZEXconfig_archive_t archive;
    ZEXconfig_netflow_t netflow;
    ZEXconfig_sflow_t sflow;
    ZEXconfig_mac_table_t mac_table;
    ZEXconfig_sla_t sla;
    ZEXconfig_alarms_t alarms;
    ZEXconfig_lldp_t lldp;
    ZEXconfig_cellular_t cellular;
    ZEXconfig_zabbix_agents_t zabbix_agents;
    ZEXconfig_zabbix_proxies_t zabbix_proxies;
    ZEXconfig_http_proxy_t http_proxy;
    ZEXconfig_mpls_t mpls;
    uint8_t reserved_86752296[854];   /* never read or written */
    ZEXconfig_content_provider_t content_provider;
    ZEXconfig_mailservers_t mailservers;
    ZEXconfig_mailserver_domains_t mailserver_domains;
    ZEXconfig_tracking_t tracking;
    ZEXconfig_crypto_sync_t crypto_sync;
    ZEXconfig_failovers_t failovers;
    ZEXconfig_auth_guard_t auth_guard;
    ZEXconfig_crypto_pki_t crypto_pki;
    ZEXconfig_errdisable_t errdisable;
    ZEXconfig_acls_mac_t acls_mac;
    ZEXconfig_acl_mac_rules_t acl_mac_rules;
    ZEXconfig_cluster_t cluster;
    ZEXconfig_tftp_servers_t tftp_servers;
    ZEXconfig_geoip_t geoip;
} ZEXconfig_root_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_root_t) == ZEXCONFIG_ROOT_SIZE, "root is 86,783,682 bytes");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, interfaces) == 9, "interfaces at 9");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, tunnels) == 4747129, "tunnels at 4747129");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, nat) == 27979444, "nat at 27979444");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, object_group) == 27987714, "object-group at 27987714");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, security) == 32319004, "security at 32319004");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, dhcp_server) == 36940135, "dhcp-server at 36940135");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, dhcp6_server) == 36940744, "dhcp6-server at 36940744");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, dns) == 36941208, "dns at 36941208");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, ip_interfaces) == 36942275, "ip-interfaces at 36942275");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, access) == 36963406, "access at 36963406");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, syslog) == 37065142, "syslog at 37065142");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, routing) == 37495832, "routing at 37495832");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, ntp) == 55868939, "ntp at 55868939");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, clock) == 55875782, "clock at 55875782");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, hostnames) == 55875798, "hostnames at 55875798");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, vlans) == 55875827, "vlans at 55875827");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, spanning_tree) == 56981216, "spanning-tree at 56981216");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, remote_connect) == 57780041, "remote-connect at 57780041");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, bridges) == 57783107, "bridges at 57783107");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, schedulers) == 58824616, "schedulers at 58824616");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, softgre_controller) == 58824665, "softgre-controller at 58824665");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, bras_global) == 58824813, "bras-global at 58824813");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, wan) == 58882577, "wan at 58882577");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, ipv6_wan) == 59794154, "ipv6_wan at 59794154");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, snmp_server) == 60705731, "snmp-server at 60705731");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, dhcp_relay) == 60838525, "dhcp-relay at 60838525");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, dhcp6_relay) == 60838644, "dhcp6-relay at 60838644");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, service) == 60838654, "service at 60838654");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, qos) == 60838669, "qos at 60838669");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, system) == 69306825, "system at 69306825");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, vrfs) == 69335104, "vrfs at 69335104");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, acls) == 69361161, "access-lists at 69361161");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, acl_rules) == 69816471, "access-list-entries at 69816471");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, ppp_users) == 70044897, "ppp-users at 70044897");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, archive) == 71392906, "archive at 71392906");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, netflow) == 71398353, "netflow at 71398353");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, sflow) == 71399583, "sflow at 71399583");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, mac_table) == 71400465, "mac-table at 71400465");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, sla) == 71400482, "sla at 71400482");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, alarms) == 85230075, "alarms at 85230075");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, lldp) == 85230160, "lldp at 85230160");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, cellular) == 85234715, "cellular at 85234715");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, zabbix_agents) == 85239674, "zabbixes at 85239674");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, zabbix_proxies) == 85246979, "zabbix-proxies at 85246979");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, http_proxy) == 85426796, "http-proxy at 85426796");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, mpls) == 85486772, "mpls at 85486772");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, content_provider) == 86753150, "content-provider at 86753150");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, mailservers) == 86754281, "mailservers at 86754281");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, mailserver_domains) == 86754503, "mailserver-domains at 86754503");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, tracking) == 86767646, "tracking at 86767646");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, crypto_sync) == 86769673, "crypto-sync at 86769673");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, failovers) == 86769684, "failovers at 86769684");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, auth_guard) == 86769825, "auth-guard at 86769825");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, crypto_pki) == 86769859, "crypto-pki at 86769859");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, errdisable) == 86771112, "errdisable at 86771112");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, acls_mac) == 86771148, "access-lists-mac at 86771148");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, acl_mac_rules) == 86777289, "access-list-mac-entries at 86777289");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, cluster) == 86783430, "cluster at 86783430");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, tftp_servers) == 86783475, "tftp-servers at 86783475");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_root_t, geoip) == 86783534, "geoip at 86783534");

/* The root descriptor: a map of the 60 top-level nodes, built on the first call. */
ZEXobject_ref_t *ZEXconfig_root_reflection_init(void);
/* Initialises one root in place: cleared, header written, every top-level node
 * initialised. */
void ZEXconfig_init_root(void *root);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
