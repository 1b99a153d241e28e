// The size column of the type list held against the records at build time:
// one static_assert per row of include/zexconfig/types_list.h, so that a row
// or a record that changes alone fails the build and names its type.
//
// Every row's record is ZEXconfig_<name>_t. A type that shares another's
// layout (an IPv6 twin, one list kind built for several keys) and whose
// header names only the shared record gets its name here, as the record it
// is stored in; a row that names no record at all fails below.
#include "zexconfig/access.h"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/mpls.h"
#include "zexconfig/nat.h"
#include "zexconfig/objects.h"
#include "zexconfig/qos.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/root.h"
#include "zexconfig/routing_bgp.h"
#include "zexconfig/routing_bgp_mpls.h"
#include "zexconfig/routing_core.h"
#include "zexconfig/routing_igp.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig/security_ips.h"
#include "zexconfig/services_dhcp_dns.h"
#include "zexconfig/services_system.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/subscriber.h"
#include "zexconfig/switching.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/types_list.h"
#include "zexconfig/vpn_ipsec.h"
#include "zexconfig/vpn_remote_access.h"
#include "zexconfig/vrfs.h"
#include "zexconfig_ike.h"

// Access: the login and enable method lists are one list kind, and so are
// the SSH and Telnet lines.
typedef ZEXconfig_access_aaa_lists_t ZEXconfig_access_aaa_enable_lists_t;
typedef ZEXconfig_access_aaa_lists_t ZEXconfig_access_aaa_login_lists_t;
typedef ZEXconfig_access_line_t ZEXconfig_access_lines_ssh_t;
typedef ZEXconfig_access_line_t ZEXconfig_access_lines_telnet_t;
// Interfaces: a port's receive and transmit alarms; its QoS rates.
typedef ZEXconfig_interfaces_util_alarm_t ZEXconfig_alarm_t;
typedef ZEXconfig_interfaces_qos_rate_t ZEXconfig_interfaces_qos_rate_limit_t;
typedef ZEXconfig_interfaces_qos_rate_t ZEXconfig_interfaces_qos_shape_t;
// IP interfaces.
typedef ZEXconfig_ip_iface_dhcp6_relay_ifaces_rec_t ZEXconfig_ip_iface_dhcp6_relay_ifaces_t;
typedef ZEXconfig_ip_iface_helper_addresses_rec_t ZEXconfig_ip_iface_helper_addresses_t;
typedef ZEXconfig_ip_iface_tcp_t ZEXconfig_ip_iface_tcpv6_t;
// IPsec: one proposal entry for IKE and IPsec.
typedef ZEXconfig_proposal_desc_t ZEXconfig_ike_proposal_desc_t;
typedef ZEXconfig_proposal_desc_t ZEXconfig_ipsec_proposal_desc_t;
// The IPv6 WAN: the IPv4 WAN's records.
typedef ZEXconfig_wan_outbound_t ZEXconfig_ipv6_wan_outbound_t;
typedef ZEXconfig_wan_outbounds_t ZEXconfig_ipv6_wan_outbounds_t;
typedef ZEXconfig_wan_rule_t ZEXconfig_ipv6_wan_rule_t;
typedef ZEXconfig_wan_rules_t ZEXconfig_ipv6_wan_rules_t;
typedef ZEXconfig_wan_target_t ZEXconfig_ipv6_wan_target_t;
typedef ZEXconfig_wan_target_list_t ZEXconfig_ipv6_wan_target_list_t;
typedef ZEXconfig_wan_target_lists_t ZEXconfig_ipv6_wan_target_lists_t;
typedef ZEXconfig_wan_targets_t ZEXconfig_ipv6_wan_targets_t;
// Object groups: a URL group's URLs and regular expressions.
typedef ZEXconfig_object_group_url_entries_t ZEXconfig_object_group_url_regexps_t;
typedef ZEXconfig_object_group_url_entries_t ZEXconfig_object_group_url_urls_t;
// OpenVPN servers: the DNS and WINS server lists.
typedef ZEXconfig_openvpn_server_name_servers_t ZEXconfig_openvpn_server_dns_servers_t;
typedef ZEXconfig_openvpn_server_name_servers_t ZEXconfig_openvpn_server_wins_servers_t;
// QoS: rates, policers, set actions, maps and the class maps' match lists.
typedef ZEXconfig_qos_rate_t ZEXconfig_qos_class_average_t;
typedef ZEXconfig_qos_rate_t ZEXconfig_qos_class_peak_t;
typedef ZEXconfig_qos_rate_t ZEXconfig_qos_policy_map_shape_average_t;
typedef ZEXconfig_qos_police_t ZEXconfig_qos_class_police_t;
typedef ZEXconfig_qos_police_t ZEXconfig_qos_policy_map_police_t;
typedef ZEXconfig_qos_set_t ZEXconfig_qos_class_map_set_t;
typedef ZEXconfig_qos_set_t ZEXconfig_qos_class_set_t;
typedef ZEXconfig_qos_map_t ZEXconfig_qos_cos_map_t;
typedef ZEXconfig_qos_map_t ZEXconfig_qos_dscp_map_t;
typedef ZEXconfig_qos_class_map_name_entry_t ZEXconfig_qos_class_map_acl_t;
typedef ZEXconfig_qos_class_map_name_entry_t ZEXconfig_qos_class_map_app_t;
typedef ZEXconfig_qos_class_map_name_entry_t ZEXconfig_qos_class_map_url_t;
typedef ZEXconfig_qos_class_map_names_t ZEXconfig_qos_class_map_acls_t;
typedef ZEXconfig_qos_class_map_names_t ZEXconfig_qos_class_map_apps_t;
typedef ZEXconfig_qos_class_map_names_t ZEXconfig_qos_class_map_urls_t;
typedef ZEXconfig_qos_class_map_number_entry_t ZEXconfig_qos_class_map_dscp_t;
typedef ZEXconfig_qos_class_map_number_entry_t ZEXconfig_qos_class_map_mpls_exp_t;
typedef ZEXconfig_qos_class_map_numbers_t ZEXconfig_qos_class_map_dscps_t;
typedef ZEXconfig_qos_class_map_numbers_t ZEXconfig_qos_class_map_mpls_exps_t;
// Remote connections: the SSH, SCP and SFTP clients share the login
// client's record, and every client its source list.
typedef ZEXconfig_remote_connect_login_client_t ZEXconfig_remote_connect_scp_client_t;
typedef ZEXconfig_remote_connect_login_client_t ZEXconfig_remote_connect_sftp_client_t;
typedef ZEXconfig_remote_connect_login_client_t ZEXconfig_remote_connect_ssh_client_t;
typedef ZEXconfig_remote_connect_client_sources_t ZEXconfig_remote_connect_scp_client_sources_t;
typedef ZEXconfig_remote_connect_client_sources_t ZEXconfig_remote_connect_sftp_client_sources_t;
typedef ZEXconfig_remote_connect_client_sources_t ZEXconfig_remote_connect_ssh_client_sources_t;
typedef ZEXconfig_remote_connect_client_sources_t ZEXconfig_remote_connect_tftp_client_sources_t;
// Routing: OSPFv3, the IPv6 prefix lists and RIPng have the IPv4 layouts;
// RIP's networks and summaries are one prefix entry; the redistributions
// one record.
typedef ZEXconfig_routing_ospf_t ZEXconfig_routing_ipv6_ospf_t;
typedef ZEXconfig_routing_ospf_area_t ZEXconfig_routing_ipv6_ospf_area_t;
typedef ZEXconfig_routing_ospf_areas_t ZEXconfig_routing_ipv6_ospf_areas_t;
typedef ZEXconfig_routing_ospf_neighbor_t ZEXconfig_routing_ipv6_ospf_neighbor_t;
typedef ZEXconfig_routing_ospf_neighbors_t ZEXconfig_routing_ipv6_ospf_neighbors_t;
typedef ZEXconfig_routing_ospf_network_t ZEXconfig_routing_ipv6_ospf_network_t;
typedef ZEXconfig_routing_ospf_networks_t ZEXconfig_routing_ipv6_ospf_networks_t;
typedef ZEXconfig_routing_ospf_summaries_t ZEXconfig_routing_ipv6_ospf_summaries_t;
typedef ZEXconfig_routing_ospf_summary_t ZEXconfig_routing_ipv6_ospf_summary_t;
typedef ZEXconfig_routing_ospf_vlink_t ZEXconfig_routing_ipv6_ospf_vlink_t;
typedef ZEXconfig_routing_ospf_vlinks_t ZEXconfig_routing_ipv6_ospf_vlinks_t;
typedef ZEXconfig_routing_ospfs_t ZEXconfig_routing_ipv6_ospfs_t;
typedef ZEXconfig_routing_pl_t ZEXconfig_routing_ipv6_pl_t;
typedef ZEXconfig_routing_ple_t ZEXconfig_routing_ipv6_ple_t;
typedef ZEXconfig_routing_ples_t ZEXconfig_routing_ipv6_ples_t;
typedef ZEXconfig_routing_pls_t ZEXconfig_routing_ipv6_pls_t;
typedef ZEXconfig_routing_rip_t ZEXconfig_routing_ipv6_rip_t;
typedef ZEXconfig_routing_rip_networks_t ZEXconfig_routing_ipv6_rip_networks_t;
typedef ZEXconfig_routing_ipv6_rip_summaries_rec_t ZEXconfig_routing_ipv6_rip_summaries_t;
typedef ZEXconfig_routing_rip_prefix_t ZEXconfig_routing_rip_network_t;
typedef ZEXconfig_routing_rip_prefix_t ZEXconfig_routing_rip_summary_t;
typedef ZEXconfig_routing_rip_prefix_t ZEXconfig_routing_ipv6_rip_network_t;
typedef ZEXconfig_routing_rip_prefix_t ZEXconfig_routing_ipv6_rip_summary_t;
typedef ZEXconfig_routing_redist_protocol_t ZEXconfig_routing_redist_connected_t;
typedef ZEXconfig_routing_redist_protocol_t ZEXconfig_routing_redist_rip_t;
typedef ZEXconfig_routing_redist_protocol_t ZEXconfig_routing_redist_static_t;
// Static ARP and ND entries: one neighbour record.
typedef ZEXconfig_static_neighbor_t ZEXconfig_static_arp_t;
typedef ZEXconfig_static_neighbor_t ZEXconfig_static_nd_t;
typedef ZEXconfig_static_neighbors_t ZEXconfig_static_arps_t;
typedef ZEXconfig_static_neighbors_t ZEXconfig_static_nds_t;

#define ZEX_TYPE_SIZE_ROW(id, name, size) \
    static_assert(sizeof(ZEXconfig_##name##_t) == (size), "type " #id " (" #name "): the type list's size is not its record's");
#define ZEX_TYPE_SIZE_GAP(id)
ZEXCONFIG_TYPES(ZEX_TYPE_SIZE_ROW, ZEX_TYPE_SIZE_GAP)
#undef ZEX_TYPE_SIZE_ROW
#undef ZEX_TYPE_SIZE_GAP
