// The services of subsystems that are not built yet: the only weak bindings of
// the library.  Each service is declared, typed, in its owner's header; a call
// to it goes through a helper of core/seam.hpp that says what an unbuilt owner
// means there.  When a subsystem lands, its group is deleted here, so that a
// caller that names a service its owner does not define fails to link.
//
// A test compares the library's weak undefined symbols with the names below.
#ifndef ZEX_CORE_UNBUILT_HPP
#define ZEX_CORE_UNBUILT_HPP

// ---- tunnels (zexconfig/tunnels.h)
#pragma weak ZEXconfig_vrf_users_gres
#pragma weak ZEXconfig_vrf_users_ip4ip4s
#pragma weak ZEXconfig_vrf_users_pptps
#pragma weak ZEXconfig_vrf_users_l2tps
#pragma weak ZEXconfig_vrf_users_lts
#pragma weak ZEXconfig_vrf_users_pppoes
#pragma weak ZEXconfig_vrf_users_openvpns
#pragma weak ZEXconfig_vrf_users_wireguards
#pragma weak ZEXconfig_vrf_users_vtis

// ---- the firewall (zexconfig/security_firewall.h)
#pragma weak ZEXconfig_vrf_users_security_zones
#pragma weak ZEXconfig_vrf_users_security_zone_pairs

// ---- NAT and flow export (zexconfig/nat.h)
#pragma weak ZEXconfig_vrf_users_netflow_hosts
#pragma weak ZEXconfig_vrf_users_sflow_hosts
#pragma weak ZEXconfig_vrf_users_nat_source_rulesets
#pragma weak ZEXconfig_vrf_users_nat_destination_rulesets

// ---- the routing node (zexconfig/routing_core.h)
#pragma weak ZEXconfig_vrf_users_bfd_neighbors
#pragma weak ZEXconfig_vrf_users_static_multipath_routes

// ---- BGP (zexconfig/routing_bgp_mpls.h)
#pragma weak ZEXconfig_vrf_users_bgps

// ---- interior routing (zexconfig/routing_igp.h)
#pragma weak ZEXconfig_vrf_users_ospfs
#pragma weak ZEXconfig_vrf_users_ipv6_ospfs
#pragma weak ZEXconfig_vrf_users_isises
#pragma weak ZEXconfig_vrf_users_ospf_vlinks
#pragma weak ZEXconfig_vrf_users_ipv6_ospf_vlinks
#pragma weak ZEXconfig_vrf_users_ospf_areas
#pragma weak ZEXconfig_vrf_users_ipv6_ospf_areas
#pragma weak ZEXconfig_vrf_users_rip

// ---- IPsec (zexconfig/vpn_ipsec.h)
#pragma weak ZEXconfig_vrf_users_ipsec_vpns

// ---- DHCP and DNS (zexconfig/services_dhcp_dns.h)
#pragma weak ZEXconfig_vrf_users_dns_servers
#pragma weak ZEXconfig_vrf_users_dhcp_server_pools
#pragma weak ZEXconfig_vrf_users_dhcp6_server_pools

// ---- access control (zexconfig/access.h)
#pragma weak ZEXconfig_vrf_users_radius_servers
#pragma weak ZEXconfig_vrf_users_tacacs_servers
#pragma weak ZEXconfig_vrf_users_ldap_servers

// ---- IP SLA (zexconfig/sla_wan.h)
#pragma weak ZEXconfig_vrf_users_sla_tests
#pragma weak ZEXconfig_vrf_users_sla_responders

// ---- the system services (zexconfig/services_system.h)
#pragma weak ZEXconfig_vrf_users_syslog_hosts
#pragma weak ZEXconfig_vrf_users_ntp_remote_peers
#pragma weak ZEXconfig_vrf_users_snmp_communities
#pragma weak ZEXconfig_vrf_users_snmp_users
#pragma weak ZEXconfig_vrf_users_snmp_sinks
#pragma weak ZEXconfig_vrf_users_zabbix_agents
#pragma weak ZEXconfig_vrf_users_zabbix_proxies
#pragma weak ZEXconfig_vrf_users_tftp_servers
#pragma weak ZEXconfig_vrf_users_ssh_client_sources
#pragma weak ZEXconfig_vrf_users_sftp_client_sources
#pragma weak ZEXconfig_vrf_users_scp_client_sources
#pragma weak ZEXconfig_vrf_users_tftp_client_sources

// ---- subscriber access (zexconfig/subscriber.h)
#pragma weak ZEXconfig_vrf_users_das_servers
#pragma weak ZEXconfig_vrf_users_radius_profile_servers
#pragma weak ZEXconfig_vrf_users_brases

#endif
