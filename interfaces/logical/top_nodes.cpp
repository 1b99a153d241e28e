// The top-level node of this subsystem as the root holds it: each record
// with its type id and init, and a descriptor that grows as the nodes' fields
// are declared.
#include "core/top_node.hpp"
#include "zexconfig/interfaces_logical.h"

ZEX_TOP_NODE(cellular)
