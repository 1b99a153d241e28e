// The SNMP communities, users and trap sinks, the alarm thresholds, LLDP and
// the Zabbix agent and proxy of the generated large router.
#ifndef ZEX_BENCH_GEN_SYSTEM_MGMT_HPP
#define ZEX_BENCH_GEN_SYSTEM_MGMT_HPP

#include <string>

namespace zex::bench {

// The members "communities", "users" and "sinks" of the SNMP agent as JSON
// member text, each starting with a comma, for a router with at least one
// VRF ("vrf1").
std::string generate_snmp_lists();
// The root members "alarms", "lldp", "zabbixes" and "zabbix-proxies" as JSON
// member text, for a router with at least one VRF.
std::string generate_system_mgmt();

}  // namespace zex::bench

#endif
