// The WireGuard sub-steps of the upgrade from format 372, shared by its two
// source files.
#ifndef ZEX_MIGRATION_UPDATE_FROM_372_HPP
#define ZEX_MIGRATION_UPDATE_FROM_372_HPP

#include <cjson/cJSON.h>

namespace zex::mig::s372 {

// Every enabled peer names its access addresses. 0 or -1.
int update_wireguard_access_addresses_any(cJSON *root);
// Peers of one VRF do not claim intersecting access addresses, and an
// enabled element keeps at least one enabled peer. 0 or -1.
int update_wireguard_access_addresses_intersection(cJSON *root);
// The access addresses of tunnel peers are reached through static routes.
// 0 or -1.
int update_wireguard_access_addresses_to_ip_routes(cJSON *root);

// The typed access addresses that the sub-steps above work on, and that
// format 400 stores, take the text form of the current peer ("10.0.0.0/24",
// "10.0.0.1-10.0.0.9", "object-group lan"); the upgrade from format 400 runs
// it. 0 or -1.
int update_wireguard_access_addresses_to_text(cJSON *root);

}  // namespace zex::mig::s372

#endif
