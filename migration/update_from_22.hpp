// What the upgrade from format 22 and the conversion back to it share: the
// places of the IP sources and the NTP peer keys; and the VRF renaming of the
// upgrade, in its own file.
#ifndef ZEX_MIGRATION_UPDATE_FROM_22_HPP
#define ZEX_MIGRATION_UPDATE_FROM_22_HPP

#include <cjson/cJSON.h>

#include <utility>

#include "zexconfig_bf.h"

namespace zex::mig::from22 {

// The values that format 23 holds as IP sources {"type": kind, "value":
// text}: each row's elements of node / list hold the text under old_key in
// format 22 and the IP source under new_key in format 23.
enum IpSourceKind { IP_SOURCE_ADDRESS = 1, IP_SOURCE_ROUTER_ID = 2, IP_SOURCE_INTERFACE = 3 };
struct IpSourceRow {
    const char *node, *list, *old_key, *new_key;
    int kind;
};
inline constexpr IpSourceRow router_id_rows[] = {
    {"routing", "bgps", "router-id", "router-id", IP_SOURCE_ROUTER_ID},
    {"routing", "ospfs", "router_id", "router-id", IP_SOURCE_ROUTER_ID},
    {"routing", "ipv6_ospfs", "router_id", "router-id", IP_SOURCE_ROUTER_ID},
};
// The LDP node itself holds its router id, under the same key in both.
inline constexpr const char *ldp_router_id_key = "router-id";
inline constexpr IpSourceRow update_source_rows[] = {
    {"routing", "bgp-groups", "update-source", "update-source", IP_SOURCE_ADDRESS},
    {"routing", "bgp-neighbors", "update-source", "update-source", IP_SOURCE_ADDRESS},
};
inline constexpr IpSourceRow aaa_source_address_rows[] = {
    {"access", "ldap-servers", "source-address", "ip-source", IP_SOURCE_ADDRESS},
    {"access", "radius-servers", "source-address", "ip-source", IP_SOURCE_ADDRESS},
    {"access", "tacacs-servers", "source-address", "ip-source", IP_SOURCE_ADDRESS},
};
inline constexpr IpSourceRow aaa_source_interface_rows[] = {
    {"access", "radius-servers", "source-interface", "ip-source", IP_SOURCE_INTERFACE},
};

// Whether the alarm enable text is the list of alarm names that format 23
// holds rather than the bit field text of format 22; the field, of the width
// of the alarm enable field, takes the names' bits.
bool alarm_names_read(const cJSON *enabled, ZEXconfig_bf_alarms_t *field);

// The keys of an NTP peer in format 22 and in format 23.
inline constexpr std::pair<const char *, const char *> ntp_peer_keys[] = {
    {"is_preferred", "is-preferred"}, {"ntp_version", "ntp-version"}, {"min_poll", "min-poll"}, {"max_poll", "max-poll"}};

// Gives every VRF named like the keyword all a new name and carries it into
// every reference. 0, or -1 to fail the step.
int update_vrfs_from_22(cJSON *root);

}  // namespace zex::mig::from22

#endif
