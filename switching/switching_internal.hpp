// Shared helpers of the VLAN and spanning-tree sources.
#ifndef ZEX_SWITCHING_INTERNAL_HPP
#define ZEX_SWITCHING_INTERNAL_HPP

#include <cstddef>
#include <string>
#include <vector>

#include "interfaces/ports/internal.hpp"
#include "zexconfig_bf.h"
#include "zexobject_decl.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/switching.h"
#include "error_record.hpp"

#define ZEX_SWITCHING_HEADER(o, parent, name) \
    zex::init_header(o, parent, ZEXconfig_type__##name, ZEXconfig_##name##_reflection_init, "ZEXconfig_init_" #name, __LINE__)

namespace zex::switching {

// The position of element `e` in the array that its parent list holds: a
// slot's key follows from its place. -1 for an element without a parent (the
// framework's standalone initial record); an element outside the array is a
// broken record layout and stops the process.
template <class List, class Elem, size_t N>
int slot_of(const void *parent, const Elem *e, Elem (List::*array)[N], const char *what) {
    if (!parent) return -1;
    const ptrdiff_t i = e - (static_cast<const List *>(parent)->*array);
    if (i < 0 || i >= static_cast<ptrdiff_t>(N)) {
        ZEXlog_out_of_range(what, __LINE__, "idx", 0, i, static_cast<long long>(N) - 1);
        ZEXlog_fatal_assert(__LINE__, "idx < cnt");
    }
    return static_cast<int>(i);
}

// The arguments of a list callback; false (the missing one logged) when one
// is null.
inline bool list_args(const char *fn, void *list, const char *name, void *root) {
    if (!list) return ZEXlog_ptr_is_null(fn, __LINE__, "o"), false;
    if (!name) return ZEXlog_ptr_is_null(fn, __LINE__, "name"), false;
    if (!root) return ZEXlog_ptr_is_null(fn, __LINE__, "root"), false;
    return true;
}


}  // namespace zex::switching

#endif
