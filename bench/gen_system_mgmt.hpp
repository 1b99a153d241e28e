// The SNMP communities, users and trap sinks and the alarm thresholds of the
// generated large router.
#ifndef ZEX_BENCH_GEN_SYSTEM_MGMT_HPP
#define ZEX_BENCH_GEN_SYSTEM_MGMT_HPP

#include <string>

namespace zex::bench {

// The members "communities", "users" and "sinks" of the SNMP agent as JSON
// member text, each starting with a comma, for a router with at least one
// VRF ("vrf1").
std::string generate_snmp_lists();
// The root member "alarms" as JSON member text.
std::string generate_alarms();

}  // namespace zex::bench

#endif
