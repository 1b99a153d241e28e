// What the framework needs of the next-hop values beyond their C interface.
#ifndef ZEX_PLATFORM_VALUES_NEXTHOP_DETAIL_HPP
#define ZEX_PLATFORM_VALUES_NEXTHOP_DETAIL_HPP

#include <cstddef>

namespace zex {

// The members of a next hop's JSON form, as ZEXconfig_route_nexthop_serialize
// writes them: *type its "type" word, target its "nexthop" text (empty: the
// member is left out). False for a damaged value or a target that does not
// fit in size bytes.
bool route_nexthop_members(const void *value, const char **type, char *target, size_t size);

}  // namespace zex

#endif
