// The top-level nodes of this subsystem as the root holds them: each record
// with its type id and init, and a descriptor that grows as the nodes' fields
// are declared.
#include "core/top_node.hpp"
#include "zexconfig/services_dhcp_dns.h"

ZEX_TOP_NODE(dhcp_server)
ZEX_TOP_NODE(dhcp6_server)
ZEX_TOP_NODE(dns)
ZEX_TOP_NODE(dhcp_relay)
ZEX_TOP_NODE(dhcp6_relay)
