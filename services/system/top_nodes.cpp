// The top-level nodes of this subsystem as the root holds them: each record
// with its type id and init, and a descriptor that grows as the nodes' fields
// are declared.
#include "core/top_node.hpp"
#include "zexconfig/services_system.h"

ZEX_TOP_NODE(syslog)
ZEX_TOP_NODE(ntp)
ZEX_TOP_NODE(clock)
ZEX_TOP_NODE(hostnames)
ZEX_TOP_NODE(remote_connect)
ZEX_TOP_NODE(snmp_server)
ZEX_TOP_NODE(service)
ZEX_TOP_NODE(archive)
ZEX_TOP_NODE(mac_table)
ZEX_TOP_NODE(alarms)
ZEX_TOP_NODE(lldp)
ZEX_TOP_NODE(zabbix_agents)
ZEX_TOP_NODE(zabbix_proxies)
ZEX_TOP_NODE(content_provider)
ZEX_TOP_NODE(errdisable)
ZEX_TOP_NODE(tftp_servers)
