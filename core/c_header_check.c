/* Compiled as C on every build, so that the public headers stay usable from C. */
#include "zexconfig/core.h"

_Static_assert(sizeof(ZEXconfigs) == 347259851u, "block layout");
_Static_assert(ZEXconfig_type__geoip == 720, "type ids");
