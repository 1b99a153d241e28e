// The WAN load-balancing trees "wan" and "ipv6_wan".
#include "zexobject_decl.hpp"
#include "zexconfig/sla_wan.h"

ZEX_PLACEHOLDER_NODE(wan)
ZEX_PLACEHOLDER_NODE(ipv6_wan)
