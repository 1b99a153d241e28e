// Two of the object callbacks the framework asks while it lists elements:
// which lists take element ranges and where each filterable list keeps the
// state of its current filter.
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "zexconfig/core.h"
#include "zexconfig/core_services.h"

namespace {

constexpr uint32_t kRangeLists[] = {
    ZEXconfig_type__vlans, ZEXconfig_type__interfaces_loopbacks, ZEXconfig_type__interfaces_trunks,
    ZEXconfig_type__interfaces_ports, ZEXconfig_type__interfaces_monitor_targets, ZEXconfig_type__interfaces_subs,
    ZEXconfig_type__interfaces_qinqs, ZEXconfig_type__interfaces_modems, ZEXconfig_type__msti_vlans,
    ZEXconfig_type__bridges,
    ZEXconfig_type__tunnels_l2tpv3s, ZEXconfig_type__tunnels_l2tps, ZEXconfig_type__tunnels_gres,
    ZEXconfig_type__tunnels_ip4ip4s, ZEXconfig_type__tunnels_vtis, ZEXconfig_type__tunnels_lts,
    ZEXconfig_type__tunnels_pptps, ZEXconfig_type__tunnels_pppoes, ZEXconfig_type__tunnels_openvpns,
    ZEXconfig_type__tunnels_softgres, ZEXconfig_type__tunnels_subs,
    ZEXconfig_type__openvpn_server_wins_servers, ZEXconfig_type__openvpn_server_dns_servers,
    ZEXconfig_type__openvpn_server_routes,
    ZEXconfig_type__routing_bgp_confederation_peers, ZEXconfig_type__routing_bgp_listen_range_as_ranges,
    ZEXconfig_type__vrrp_virtual_ips, ZEXconfig_type__ip_ifaces, ZEXconfig_type__ip_iface_prefixes,
    ZEXconfig_type__ip_iface_helper_addresses, ZEXconfig_type__ip_iface_ipv6_nd_prefixes,
    ZEXconfig_type__dhcp_server_pool_address_ranges, ZEXconfig_type__dhcp_server_pool_excluded_address_ranges,
    ZEXconfig_type__dhcp_server_pool_routers, ZEXconfig_type__dhcp_server_pool_dns_servers,
    ZEXconfig_type__dhcp_server_pool_netbios_name_servers, ZEXconfig_type__dhcp6_server_pool_address_ranges,
    ZEXconfig_type__dhcp6_server_pool_excluded_address_ranges, ZEXconfig_type__dhcp6_server_pool_dns_servers,
    ZEXconfig_type__wan_outbounds, ZEXconfig_type__ipv6_wan_outbounds, ZEXconfig_type__snmp_user_addresses,
    ZEXconfig_type__object_group_network_prefixes, ZEXconfig_type__object_group_network_ipranges,
    ZEXconfig_type__object_group_service_portranges,
    ZEXconfig_type__static_arps, ZEXconfig_type__static_nds,
};
static_assert(std::size(kRangeLists) == 47);

constexpr uint32_t kFilterLists[] = {
    ZEXconfig_type__hostnames, ZEXconfig_type__interfaces_subs, ZEXconfig_type__interfaces_qinqs,
    ZEXconfig_type__interfaces_e1_links, ZEXconfig_type__tunnels_wireguards, ZEXconfig_type__tunnels_wireguard_peers,
    ZEXconfig_type__wireguard_servers, ZEXconfig_type__wireguard_server_peers, ZEXconfig_type__routing_bgps,
    ZEXconfig_type__routing_bgp_neighbors, ZEXconfig_type__routing_static_routes, ZEXconfig_type__vrrp_priorities,
    ZEXconfig_type__ip_ifaces, ZEXconfig_type__ip_iface_prefixes, ZEXconfig_type__dhcp_server_vendor_subopts,
    ZEXconfig_type__dhcp_server_failovers, ZEXconfig_type__object_group_networks,
    ZEXconfig_type__object_group_network_prefixes, ZEXconfig_type__object_group_network_ipranges,
    ZEXconfig_type__object_group_apps, ZEXconfig_type__object_group_domain_names,
    ZEXconfig_type__access_aaa_author_lists, ZEXconfig_type__security_conntracks,
    ZEXconfig_type__mpls_l2vpn_autodiscoveries, ZEXconfig_type__mpls_l2vpn_autodiscovery_targets,
    ZEXconfig_type__tracking_tracks, ZEXconfig_type__failovers, ZEXconfig_type__acl_mac_rules,
};
static_assert(std::size(kFilterLists) == 28);

// One zeroed block per filterable list type, big enough for any list's
// filter layout, living for the whole process.
struct alignas(8) FilterState {
    uint8_t bytes[512];
};
FilterState g_states[std::size(kFilterLists)];

template <size_t N>
int index_of(const uint32_t (&table)[N], int32_t type_id) {
    if (type_id < 0) return -1;
    const auto *it = std::find(std::begin(table), std::end(table), static_cast<uint32_t>(type_id));
    return it == std::end(table) ? -1 : static_cast<int>(it - std::begin(table));
}

}  // namespace

extern "C" int ZEXconfig_obj_supported_range(int32_t type_id) { return index_of(kRangeLists, type_id) >= 0; }

extern "C" void *ZEXconfig_obj_filter_get(int32_t type_id) {
    const int i = index_of(kFilterLists, type_id);
    return i < 0 ? nullptr : g_states[i].bytes;
}
