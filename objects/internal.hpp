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

namespace zex::og {

inline bool in_use(const void *el) {
    return el && (static_cast<const ZEXobject_header_t *>(el)->obj_flags & ZEXobject_flag_active);
}

// Marks a node changed, and every ancestor as holding a change.
using zex::mark_changed;

// The clear callback of a pointer list: the element is marked changed,
// freed and its slot emptied; an empty slot is a bad call.
template <typename L>
int free_slot(L *list, uint32_t idx, const char *what, const char *fn, int line) {
    constexpr uint32_t cnt = sizeof list->element / sizeof list->element[0];
    if (!list || idx >= cnt || !list->element[idx]) return ZEXlog_ptr_is_null(fn, line, what), -1;
    mark_changed(list->element[idx]);
    free(list->element[idx]);
    list->element[idx] = nullptr;
    return 0;
}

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
