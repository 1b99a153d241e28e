/* Compiled as C on every build, so that the public header stays usable from C. */
#include "network.h"

_Static_assert(sizeof(network_ip_address_range_iterator_t) == 109, "iterator layout");
_Static_assert(sizeof(network_ip_prefix_route_t) == 40, "route prefix layout");
