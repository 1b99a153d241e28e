// The services of subsystems that are not built yet: the only weak bindings of
// the library.  Each service is declared, typed, in its owner's header; a call
// to it goes through a helper of core/seam.hpp that says what an unbuilt owner
// means there.  When a subsystem lands, its group is deleted here, so that a
// caller that names a service its owner does not define fails to link, and a
// call left in a seam helper fails to compile: the helpers take only the
// services listed here.
//
// A test compares the library's weak undefined symbols with the names below,
// and refuses a name that a built subsystem defines.
#ifndef ZEX_CORE_UNBUILT_HPP
#define ZEX_CORE_UNBUILT_HPP

#include "zexconfig/access.h"
#include "zexconfig/qos.h"
#include "zexconfig/routing_igp.h"
#include "zexconfig/security_ips.h"
#include "zexconfig/services_dhcp_dns.h"
#include "zexconfig/services_system.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/subscriber.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vpn_ipsec.h"
#include "zexconfig/vpn_remote_access.h"

namespace zex::seam {
// Whether the owner of a service is not built yet: true exactly for the
// services listed below.
template <auto Service>
inline constexpr bool unbuilt = false;
}  // namespace zex::seam

// A service of an owner not built yet: bound weakly, and known as unbuilt.
#define ZEX_UNBUILT_PRAGMA(text) _Pragma(#text)
#define ZEX_UNBUILT(service) \
    ZEX_UNBUILT_PRAGMA(weak service) template <> inline constexpr bool zex::seam::unbuilt<&service> = true;

// ---- tunnels and PPP users (include/zexconfig/tunnels.h)
ZEX_UNBUILT(ZEXconfig_check_tunnels_softgre)
ZEX_UNBUILT(ZEXconfig_tunnels_softgres_search_softgre_by_desc)

// ---- IPsec, IKE and PKI (include/zexconfig/vpn_ipsec.h)
ZEX_UNBUILT(ZEXconfig_check_ike)
ZEX_UNBUILT(ZEXconfig_check_ipsec)
ZEX_UNBUILT(ZEXconfig_check_wireguard_specific)
ZEX_UNBUILT(ZEXconfig_vrf_users_ipsec_vpns)

// ---- remote-access VPN servers (include/zexconfig/vpn_remote_access.h)
ZEX_UNBUILT(ZEXconfig_access_addresses_check_overlap_with_others_wg)
ZEX_UNBUILT(ZEXconfig_check_openvpn_servers)
ZEX_UNBUILT(ZEXconfig_check_tunnels_wireguard_peers)
ZEX_UNBUILT(ZEXconfig_check_wireguard_servers)
ZEX_UNBUILT(ZEXconfig_init_tunnels_wireguard_peers)
ZEX_UNBUILT(ZEXconfig_tunnels_wireguard_peers_reflection_init)


// ---- IPS and mail servers (include/zexconfig/security_ips.h)
ZEX_UNBUILT(ZEXconfig_check_mailserver_domains)
ZEX_UNBUILT(ZEXconfig_check_security_antispam_profiles)
ZEX_UNBUILT(ZEXconfig_check_security_ips)
ZEX_UNBUILT(ZEXconfig_check_security_ips_categories)
ZEX_UNBUILT(ZEXconfig_init_security_antispam_profiles)
ZEX_UNBUILT(ZEXconfig_init_security_antispam_rules)
ZEX_UNBUILT(ZEXconfig_init_security_ips)
ZEX_UNBUILT(ZEXconfig_init_security_ips_categories)
ZEX_UNBUILT(ZEXconfig_init_security_ips_policies)
ZEX_UNBUILT(ZEXconfig_init_security_ips_rules)
ZEX_UNBUILT(ZEXconfig_security_antispam_profiles_reflection_init)
ZEX_UNBUILT(ZEXconfig_security_antispam_rules_reflection_init)
ZEX_UNBUILT(ZEXconfig_security_ips_categories_reflection_init)
ZEX_UNBUILT(ZEXconfig_security_ips_policies_reflection_init)
ZEX_UNBUILT(ZEXconfig_security_ips_reflection_init)
ZEX_UNBUILT(ZEXconfig_security_ips_rules_reflection_init)
ZEX_UNBUILT(ZEXconfig_check_mailservers)

// ---- system services (include/zexconfig/services_system.h)
ZEX_UNBUILT(ZEXconfig_alarm_reflection_init)
ZEX_UNBUILT(ZEXconfig_check_alarm)
ZEX_UNBUILT(ZEXconfig_check_alarms)
ZEX_UNBUILT(ZEXconfig_check_archive)
ZEX_UNBUILT(ZEXconfig_check_content_provider)
ZEX_UNBUILT(ZEXconfig_check_lldp)
ZEX_UNBUILT(ZEXconfig_check_ntp)
ZEX_UNBUILT(ZEXconfig_check_remote_connect)
ZEX_UNBUILT(ZEXconfig_check_snmp_server_sink_at_least_one_exists)
ZEX_UNBUILT(ZEXconfig_check_syslog)
ZEX_UNBUILT(ZEXconfig_check_zabbix_agents)
ZEX_UNBUILT(ZEXconfig_check_zabbix_proxies)
ZEX_UNBUILT(ZEXconfig_init_alarm)
ZEX_UNBUILT(ZEXconfig_init_interfaces_port_lldp_policies)
ZEX_UNBUILT(ZEXconfig_interfaces_port_lldp_policies_check)
ZEX_UNBUILT(ZEXconfig_interfaces_port_lldp_policies_reflection_init)
ZEX_UNBUILT(ZEXconfig_snmp_sinks_search_by_desc)
ZEX_UNBUILT(ZEXconfig_vrf_users_ntp_remote_peers)
ZEX_UNBUILT(ZEXconfig_vrf_users_scp_client_sources)
ZEX_UNBUILT(ZEXconfig_vrf_users_sftp_client_sources)
ZEX_UNBUILT(ZEXconfig_vrf_users_snmp_communities)
ZEX_UNBUILT(ZEXconfig_vrf_users_snmp_sinks)
ZEX_UNBUILT(ZEXconfig_vrf_users_snmp_users)
ZEX_UNBUILT(ZEXconfig_vrf_users_ssh_client_sources)
ZEX_UNBUILT(ZEXconfig_vrf_users_syslog_hosts)
ZEX_UNBUILT(ZEXconfig_vrf_users_tftp_client_sources)
ZEX_UNBUILT(ZEXconfig_vrf_users_tftp_servers)
ZEX_UNBUILT(ZEXconfig_vrf_users_zabbix_agents)
ZEX_UNBUILT(ZEXconfig_vrf_users_zabbix_proxies)

// ---- subscriber access (include/zexconfig/subscriber.h)
ZEX_UNBUILT(ZEXconfig_check_softgre_controller)
ZEX_UNBUILT(ZEXconfig_search_softgre_tunnel_default_profile)

#endif
