// Helpers shared by the system node's source files.
#ifndef ZEX_SERVICES_SYSTEM_INTERNAL_HPP
#define ZEX_SERVICES_SYSTEM_INTERNAL_HPP

#include <cstdint>
#include <cstring>

#include "core/check_common.hpp"
#include "zex_syslog.h"
#include "zexobject.h"

namespace zex::system {

constexpr uint32_t kStandardMtu = 1500;

// The argument rules of an attribute check.
using zex::core::value_args;

// The reset family: a node of the function's own type is cleared and
// initialised again under its stored parent; no reference is checked.
inline int reset(void *o, void *root, ZEXobject_error_description *err, uint32_t type, void (*init)(void *, void *),
                 const char *fn) {
    if (!o || !root || !err) return ZEXlog_ptr_is_null(fn, __LINE__, !o ? "o" : !root ? "root" : "err"), -1;
    return zex::core::reset_node(o, root, err, type, init, fn);
}

}  // namespace zex::system

#endif
