// Helpers shared by the object-group sources.
#ifndef ZEX_OBJECTS_INTERNAL_HPP
#define ZEX_OBJECTS_INTERNAL_HPP

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "error_record.hpp"
#include "zex_syslog.h"
#include "zexconfig/objects.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "marks.hpp"
#include "core/list_kinds.hpp"

namespace zex::og {

// A C++ callable as the handler of a member walk: f(value, iterator).
template <typename V, typename F>
int32_t walk_tramp(void *ctx, const V *v, ZEXobject_LIST_it *it) {
    return (*static_cast<F *>(ctx))(*v, it);
}
template <typename F>
int ranges(const ZEXobject_units_set *u, const void *g, uint32_t versions, F &&f) {
    return ZEXconfig_og_network_iprange_foreach(u, g, versions, const_cast<void *>(static_cast<const void *>(&f)),
                                                walk_tramp<network_ip_address_range_t, std::remove_reference_t<F>>);
}
template <typename F>
int prefixes(const ZEXobject_units_set *u, const void *g, uint32_t versions, F &&f) {
    return ZEXconfig_og_network_prefix_foreach(u, g, versions, const_cast<void *>(static_cast<const void *>(&f)),
                                               walk_tramp<network_ip_prefix_t, std::remove_reference_t<F>>);
}

// The subnet of a prefix as a range; false (logged) when it has none.
inline bool subnet_range(const network_ip_prefix_t &p, network_ip_address_range_t *r, const char *fn) {
    if (network_ip_prefix_subnet_to_range(&p, r) == 0) return true;
    ZEX_LOG_ERR("<%s> network_ip_prefix_subnet_to_range failed", fn);
    return false;
}

// Initialises the member lists of a group record that is all zero.
void init_zeroed_member_lists(ZEXconfig_object_group_network_t *g);

}  // namespace zex::og

#endif
