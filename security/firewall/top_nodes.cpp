// The top-level nodes of this subsystem as the root holds them: each record
// with its type id and init, and a descriptor that grows as the nodes' fields
// are declared.
#include "core/top_node.hpp"
#include "zexconfig/security_firewall.h"

ZEX_TOP_NODE(geoip)
