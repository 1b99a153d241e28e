// The nodes of this subsystem not declared yet: each record
// with its type id and init, and a descriptor that grows as the nodes' fields
// are declared.
#include "zexobject_decl.hpp"
#include "zexconfig/vpn_ipsec.h"

ZEX_PLACEHOLDER_NODE(crypto_pki_server)
