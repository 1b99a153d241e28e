// The top-level nodes of the core whose fields are not described yet. The
// "vrfs" node is the VRF list of core/vrfs.cpp.
#include "core/top_node.hpp"
