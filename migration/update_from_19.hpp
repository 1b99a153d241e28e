// Sub-steps of the upgrade from format 19 that live in their own files; each
// takes the root and answers 0, or -1 to fail the step.
#ifndef ZEX_MIGRATION_UPDATE_FROM_19_HPP
#define ZEX_MIGRATION_UPDATE_FROM_19_HPP

#include <cjson/cJSON.h>

namespace zex::mig::from19 {

// The lists whose elements name their bridge group: "bridge_group" in format
// 19, "bridge-group" from format 20 on.
inline constexpr const char *bridge_group_interface_lists[] = {"trunks", "ports", "subs", "qinqs"};
inline constexpr const char *bridge_group_tunnel_lists[] = {"gres", "l2tpv3s", "openvpns", "subs"};

// Renames the key of every element's bridge group in those lists.
void rename_bridge_group_keys(cJSON *root, const char *from, const char *to);

int check_ifaces_dhcp_from_19(cJSON *root);
int update_ospf_from_19(cJSON *root);
int update_tunnels_gre_nhrp_secret_from_19(cJSON *root);
int update_port_channels_from_19(cJSON *root);
int update_tracking_from_19(cJSON *root);
int update_path_password_from_19(cJSON *root);
int update_port_channel_vrf_from_19(cJSON *root);
int update_ips_mode_from_19(cJSON *root);
int update_alarm_flags_from_19(cJSON *root);

}  // namespace zex::mig::from19

#endif
