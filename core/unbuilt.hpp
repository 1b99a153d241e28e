// The services of subsystems that are not built yet: the only weak bindings of
// the library, grouped by owner.  Each service is declared, typed, in its
// owner's header; when a subsystem lands, its group is deleted here, so that a
// caller that names a service its owner does not define fails to link.
#ifndef ZEX_CORE_UNBUILT_HPP
#define ZEX_CORE_UNBUILT_HPP

// ---- tunnel kinds of the tunnels node (include/zexconfig/tunnels.h)
#pragma weak ZEXconfig_check_tunnels_l2tpv3
#pragma weak ZEXconfig_check_tunnels_l2tp
#pragma weak ZEXconfig_check_tunnels_gre
#pragma weak ZEXconfig_check_tunnels_ip4ip4
#pragma weak ZEXconfig_check_tunnels_vti
#pragma weak ZEXconfig_check_tunnels_lt
#pragma weak ZEXconfig_check_tunnels_pptp
#pragma weak ZEXconfig_check_tunnels_pppoe
#pragma weak ZEXconfig_check_tunnels_openvpn
#pragma weak ZEXconfig_check_tunnels_wireguard
#pragma weak ZEXconfig_check_tunnels_softgre
#pragma weak ZEXconfig_check_tunnels_sub
#pragma weak ZEXconfig_tunnels_l2tpv3s_search_l2tpv3_by_desc
#pragma weak ZEXconfig_tunnels_l2tps_search_l2tp_by_desc
#pragma weak ZEXconfig_tunnels_gres_search_gre_by_desc
#pragma weak ZEXconfig_tunnels_ip4ip4s_search_ip4ip4_by_desc
#pragma weak ZEXconfig_tunnels_vtis_search_vti_by_desc
#pragma weak ZEXconfig_tunnels_lts_search_lt_by_desc
#pragma weak ZEXconfig_tunnels_pptps_search_pptp_by_desc
#pragma weak ZEXconfig_tunnels_pppoes_search_pppoe_by_desc
#pragma weak ZEXconfig_tunnels_openvpns_search_openvpn_by_desc
#pragma weak ZEXconfig_tunnels_wireguards_search_wireguard_by_desc
#pragma weak ZEXconfig_tunnels_softgres_search_softgre_by_desc
#pragma weak ZEXconfig_tunnels_subs_search_sub_by_desc

// ---- SoftGRE controller (include/zexconfig/subscriber.h)
#pragma weak ZEXconfig_search_softgre_tunnel_default_profile

// ---- password policy (platform/values/zexconfig_password.h)
#pragma weak ZEXconfig_check_password

// ---- SNMP server (include/zexconfig/services_system.h)
#pragma weak ZEXconfig_check_snmp_server_sink_at_least_one_exists

#endif
