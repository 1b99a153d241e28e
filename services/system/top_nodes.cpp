// The top-level nodes of this subsystem as the root holds them: each record
// with its type id and init, and a descriptor that grows as the nodes' fields
// are declared.
#include "zexobject_decl.hpp"
#include "zexconfig/services_system.h"

ZEX_PLACEHOLDER_NODE(lldp)
