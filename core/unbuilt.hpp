// The services of subsystems that are not built yet: the only weak bindings of
// the library.  Each service is declared, typed, in its owner's header; a call
// to it goes through a helper of core/seam.hpp that says what an unbuilt owner
// means there.  When a subsystem lands, its group is deleted here, so that a
// caller that names a service its owner does not define fails to link.
//
// A test compares the library's weak undefined symbols with the names below,
// and refuses a name that a built subsystem defines.
#ifndef ZEX_CORE_UNBUILT_HPP
#define ZEX_CORE_UNBUILT_HPP

// ---- routing policy, BFD and multipath routes (include/zexconfig/routing_core.h)

// ---- tunnels and PPP users (include/zexconfig/tunnels.h)
#pragma weak ZEXconfig_check_tunnels_softgre
#pragma weak ZEXconfig_tunnels_softgres_search_softgre_by_desc


// ---- redundancy and tracking (include/zexconfig/redundancy.h)
#pragma weak ZEXconfig_check_cluster
#pragma weak ZEXconfig_check_crypto_sync
#pragma weak ZEXconfig_check_failovers
#pragma weak ZEXconfig_check_tracking
#pragma weak ZEXconfig_check_vrrp_enable
#pragma weak ZEXconfig_check_vrrp_inherit_vrid_exist
#pragma weak ZEXconfig_check_vrrp_track_id
#pragma weak ZEXconfig_check_vrrp_vrid
#pragma weak ZEXconfig_check_vrrps
#pragma weak ZEXconfig_cluster_units_count_get
#pragma weak ZEXconfig_tracking_track_is_exists
#pragma weak ZEXconfig_vrrp_enabled
#pragma weak ZEXconfig_vrrp_get_first_intersected_prefix
#pragma weak ZEXconfig_vrrp_get_vrrp_ip
#pragma weak ZEXconfig_vrrp_name_parse
#pragma weak ZEXconfig_vrrp_search_vip
#pragma weak ZEXconfig_vrrp_vip_is_assigned_into_vrf
#pragma weak ZEXconfig_vrrps_remove_by_desc

// ---- BGP and MPLS (include/zexconfig/routing_bgp_mpls.h)
#pragma weak ZEXconfig_check_mpls
#pragma weak ZEXconfig_mpls_l2vpn_pw_class_name_get
#pragma weak ZEXconfig_mpls_ldp_is_hello_holdtime_less
#pragma weak ZEXconfig_routing_pl_check_if_used_ldp

// ---- interior routing (include/zexconfig/routing_igp.h)
#pragma weak ZEXconfig_check_ip_iface_ipv6_ospf_cost_track
#pragma weak ZEXconfig_check_ip_iface_ipv6_ospf_enable
#pragma weak ZEXconfig_check_ip_iface_isis
#pragma weak ZEXconfig_check_ip_iface_ospf_cost_track
#pragma weak ZEXconfig_check_ip_iface_ospf_enable
#pragma weak ZEXconfig_check_routing_ipv6_ospfs
#pragma weak ZEXconfig_check_routing_ipv6_rip
#pragma weak ZEXconfig_check_routing_isises
#pragma weak ZEXconfig_check_routing_ospfs
#pragma weak ZEXconfig_check_routing_rip
#pragma weak ZEXconfig_routing_pl_check_if_used_isises
#pragma weak ZEXconfig_routing_pl_check_if_used_ospfs
#pragma weak ZEXconfig_routing_pl_check_if_used_rip
#pragma weak ZEXconfig_vrf_users_ipv6_ospf_areas
#pragma weak ZEXconfig_vrf_users_ipv6_ospf_vlinks
#pragma weak ZEXconfig_vrf_users_ipv6_ospfs
#pragma weak ZEXconfig_vrf_users_isises
#pragma weak ZEXconfig_vrf_users_ospf_areas
#pragma weak ZEXconfig_vrf_users_ospf_vlinks
#pragma weak ZEXconfig_vrf_users_ospfs
#pragma weak ZEXconfig_vrf_users_rip

// ---- IPsec, IKE and PKI (include/zexconfig/vpn_ipsec.h)
#pragma weak ZEXconfig_ike_proposal_descs_check_for_duplicates
#pragma weak ZEXconfig_ike_proposal_descs_reflection_init
#pragma weak ZEXconfig_ike_proposals_search
#pragma weak ZEXconfig_init_ike_proposal_descs
#pragma weak ZEXconfig_init_ipsec_proposal_descs
#pragma weak ZEXconfig_ipsec_proposal_descs_check_for_duplicates
#pragma weak ZEXconfig_ipsec_proposal_descs_reflection_init
#pragma weak ZEXconfig_ipsec_proposals_search
#pragma weak ZEXconfig_check_crypto_pki
#pragma weak ZEXconfig_check_ike
#pragma weak ZEXconfig_check_ipsec
#pragma weak ZEXconfig_ike_reflection_init
#pragma weak ZEXconfig_init_ike
#pragma weak ZEXconfig_init_ipsec
#pragma weak ZEXconfig_ipsec_reflection_init
#pragma weak ZEXconfig_check_wireguard_specific
#pragma weak ZEXconfig_vrf_users_ipsec_vpns

// ---- remote-access VPN servers (include/zexconfig/vpn_remote_access.h)
#pragma weak ZEXconfig_access_addresses_check_overlap_with_others_wg
#pragma weak ZEXconfig_check_openvpn_servers
#pragma weak ZEXconfig_check_remote_access
#pragma weak ZEXconfig_check_tunnels_wireguard_peers
#pragma weak ZEXconfig_check_wireguard_servers
#pragma weak ZEXconfig_init_remote_access
#pragma weak ZEXconfig_init_tunnels_wireguard_peers
#pragma weak ZEXconfig_remote_access_reflection_init
#pragma weak ZEXconfig_tunnels_wireguard_peers_reflection_init

// ---- DHCP and DNS (include/zexconfig/services_dhcp_dns.h)
#pragma weak ZEXconfig_check_dhcp6_relay
#pragma weak ZEXconfig_check_dhcp6_server
#pragma weak ZEXconfig_check_dhcp_server
#pragma weak ZEXconfig_check_dns
#pragma weak ZEXconfig_vrf_users_dhcp6_server_pools
#pragma weak ZEXconfig_vrf_users_dhcp_server_pools
#pragma weak ZEXconfig_vrf_users_dns_servers
#pragma weak is_enable_dhcp6_relay
#pragma weak is_enable_dhcp_relay

// ---- access control and AAA (include/zexconfig/access.h)
#pragma weak ZEXconfig_access_radius_servers_search_by_desc
#pragma weak ZEXconfig_check_access
#pragma weak ZEXconfig_check_auth_guard
#pragma weak ZEXconfig_vrf_users_ldap_servers
#pragma weak ZEXconfig_vrf_users_radius_servers
#pragma weak ZEXconfig_vrf_users_tacacs_servers

// ---- quality of service (include/zexconfig/qos.h)
#pragma weak ZEXconfig_check_interfaces_qos
#pragma weak ZEXconfig_check_interfaces_qos_policy_input
#pragma weak ZEXconfig_check_interfaces_qos_queues
#pragma weak ZEXconfig_check_interfaces_qos_rate_limit
#pragma weak ZEXconfig_check_interfaces_qos_shape
#pragma weak ZEXconfig_check_qos
#pragma weak ZEXconfig_check_qos_and_sort
#pragma weak ZEXconfig_init_interfaces_qos
#pragma weak ZEXconfig_interfaces_qos_get_by_desc
#pragma weak ZEXconfig_interfaces_qos_reflection_init
#pragma weak ZEXconfig_qos_policy_map_search

// ---- SLA and WAN (include/zexconfig/sla_wan.h)
#pragma weak ZEXconfig_check_interface_wan_outbound
#pragma weak ZEXconfig_check_interfaces_ipv6_wan
#pragma weak ZEXconfig_check_interfaces_ipv6_wan_enable
#pragma weak ZEXconfig_check_interfaces_ipv6_wan_target_list
#pragma weak ZEXconfig_check_interfaces_wan
#pragma weak ZEXconfig_check_interfaces_wan_enable
#pragma weak ZEXconfig_check_interfaces_wan_target_list
#pragma weak ZEXconfig_check_ipv6_wan
#pragma weak ZEXconfig_check_sla
#pragma weak ZEXconfig_check_wan
#pragma weak ZEXconfig_init_interfaces_ipv6_wan
#pragma weak ZEXconfig_init_interfaces_wan
#pragma weak ZEXconfig_interface_is_in_wan_rule
#pragma weak ZEXconfig_interfaces_ipv6_wan_reflection_init
#pragma weak ZEXconfig_interfaces_wan_reflection_init
#pragma weak ZEXconfig_vrf_users_sla_responders
#pragma weak ZEXconfig_vrf_users_sla_tests
#pragma weak ZEXconfig_wan_rules_search_rule_by_order

// ---- IPS and mail servers (include/zexconfig/security_ips.h)
#pragma weak ZEXconfig_check_mailserver_domains
#pragma weak ZEXconfig_check_security_antispam_profiles
#pragma weak ZEXconfig_check_security_ips
#pragma weak ZEXconfig_check_security_ips_categories
#pragma weak ZEXconfig_init_security_antispam_profiles
#pragma weak ZEXconfig_init_security_antispam_rules
#pragma weak ZEXconfig_init_security_ips
#pragma weak ZEXconfig_init_security_ips_categories
#pragma weak ZEXconfig_init_security_ips_policies
#pragma weak ZEXconfig_init_security_ips_rules
#pragma weak ZEXconfig_security_antispam_profiles_reflection_init
#pragma weak ZEXconfig_security_antispam_rules_reflection_init
#pragma weak ZEXconfig_security_ips_categories_reflection_init
#pragma weak ZEXconfig_security_ips_policies_reflection_init
#pragma weak ZEXconfig_security_ips_reflection_init
#pragma weak ZEXconfig_security_ips_rules_reflection_init
#pragma weak ZEXconfig_check_mailservers

// ---- system services (include/zexconfig/services_system.h)
#pragma weak ZEXconfig_alarm_reflection_init
#pragma weak ZEXconfig_check_alarm
#pragma weak ZEXconfig_check_alarms
#pragma weak ZEXconfig_check_archive
#pragma weak ZEXconfig_check_content_provider
#pragma weak ZEXconfig_check_lldp
#pragma weak ZEXconfig_check_ntp
#pragma weak ZEXconfig_check_remote_connect
#pragma weak ZEXconfig_check_snmp_server
#pragma weak ZEXconfig_check_snmp_server_sink_at_least_one_exists
#pragma weak ZEXconfig_check_syslog
#pragma weak ZEXconfig_check_zabbix_agents
#pragma weak ZEXconfig_check_zabbix_proxies
#pragma weak ZEXconfig_init_alarm
#pragma weak ZEXconfig_init_interfaces_bypass
#pragma weak ZEXconfig_init_interfaces_port_lldp_policies
#pragma weak ZEXconfig_interfaces_bypass_reflection_init
#pragma weak ZEXconfig_interfaces_port_lldp_policies_check
#pragma weak ZEXconfig_interfaces_port_lldp_policies_reflection_init
#pragma weak ZEXconfig_snmp_sinks_search_by_desc
#pragma weak ZEXconfig_vrf_users_ntp_remote_peers
#pragma weak ZEXconfig_vrf_users_scp_client_sources
#pragma weak ZEXconfig_vrf_users_sftp_client_sources
#pragma weak ZEXconfig_vrf_users_snmp_communities
#pragma weak ZEXconfig_vrf_users_snmp_sinks
#pragma weak ZEXconfig_vrf_users_snmp_users
#pragma weak ZEXconfig_vrf_users_ssh_client_sources
#pragma weak ZEXconfig_vrf_users_syslog_hosts
#pragma weak ZEXconfig_vrf_users_tftp_client_sources
#pragma weak ZEXconfig_vrf_users_tftp_servers
#pragma weak ZEXconfig_vrf_users_zabbix_agents
#pragma weak ZEXconfig_vrf_users_zabbix_proxies

// ---- subscriber access (include/zexconfig/subscriber.h)
#pragma weak ZEXconfig_bras_global_bras_get_by_vrf
#pragma weak ZEXconfig_bras_global_brases_search_by_desc
#pragma weak ZEXconfig_check_bras_global
#pragma weak ZEXconfig_check_softgre_controller
#pragma weak ZEXconfig_search_softgre_tunnel_default_profile
#pragma weak ZEXconfig_vrf_users_brases
#pragma weak ZEXconfig_vrf_users_das_servers
#pragma weak ZEXconfig_vrf_users_radius_profile_servers


#endif
