// Helpers shared by the system node's source files.
#ifndef ZEX_SERVICES_SYSTEM_INTERNAL_HPP
#define ZEX_SERVICES_SYSTEM_INTERNAL_HPP

#include <cstdint>
#include <cstring>

#include "zex_syslog.h"
#include "zexconfig/object.h"

namespace zex::system {

constexpr uint32_t kStandardMtu = 1500;

// The argument rules of an attribute check: 1 to go on with the value, 0 when
// there is nothing to check (no value, size 0), -1 on a programming error.
inline int value_args(const char *fn, int line, const void *root, const void *o, const void *ptr, uint32_t size,
                      const ZEXobject_error_description *err) {
    if (!root || !o || !err) return ZEXlog_ptr_is_null(fn, line, !root ? "root" : !o ? "o" : "err"), -1;
    if (!ptr) return size == 0 ? 0 : (ZEXlog_ptr_is_null(fn, line, "ptr"), -1);
    if (size == 0) return ZEXlog_is_eq(fn, line, "size", 0, 0), -1;
    return 1;
}

}  // namespace zex::system

#endif
