// The top-level node of this subsystem as the root holds it: each record
// with its type id and init, and a descriptor that grows as the nodes' fields
// are declared.
#include "zexobject_decl.hpp"
#include "zexconfig/qos.h"

ZEX_PLACEHOLDER_NODE(qos)
