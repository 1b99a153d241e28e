// The top-level nodes of this subsystem as the root holds them: each record
// with its type id and init, and a descriptor that grows as the nodes' fields
// are declared.
#include "zexobject_decl.hpp"
#include "zexconfig/sla_wan.h"

ZEX_PLACEHOLDER_NODE(wan)
ZEX_PLACEHOLDER_NODE(ipv6_wan)
ZEX_PLACEHOLDER_NODE(sla)
