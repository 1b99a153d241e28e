// Sub-nodes of an IP interface whose fields other areas declare (routing,
// BFD, redundancy, SLA, the helper and DHCPv6 relay lists). Until those areas
// link their own descriptors, each stands as a record of its exact size with
// its type id, described as a map without members; the owning area deletes
// its placeholder when it lands (a second definition fails the link).
#include "internal.hpp"
#include "zexobject_decl.hpp"

ZEX_PLACEHOLDER_NODE(ip_iface_isis)
