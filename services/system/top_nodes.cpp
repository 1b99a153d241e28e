// The top-level nodes of this subsystem as the root holds them: each record
// with its type id and init, and a descriptor that grows as the nodes' fields
// are declared.
#include "zexobject_decl.hpp"
#include "zexconfig/services_system.h"

ZEX_PLACEHOLDER_NODE(syslog)
ZEX_PLACEHOLDER_NODE(ntp)
ZEX_PLACEHOLDER_NODE(clock)
ZEX_PLACEHOLDER_NODE(hostnames)
ZEX_PLACEHOLDER_NODE(remote_connect)
ZEX_PLACEHOLDER_NODE(service)
ZEX_PLACEHOLDER_NODE(archive)
ZEX_PLACEHOLDER_NODE(mac_table)
ZEX_PLACEHOLDER_NODE(content_provider)
ZEX_PLACEHOLDER_NODE(errdisable)
ZEX_PLACEHOLDER_NODE(tftp_servers)
