// The configuration root behind the untyped pointer that the framework's
// callbacks and the checks' C signatures carry.  One helper for every
// subsystem, outside any namespace so that each finds it unqualified.
#ifndef ZEX_CORE_ROOT_CAST_HPP
#define ZEX_CORE_ROOT_CAST_HPP

#include "zexconfig/root.h"

inline ZEXconfig_root_t *as_root(void *root) { return static_cast<ZEXconfig_root_t *>(root); }
inline const ZEXconfig_root_t *as_root(const void *root) { return static_cast<const ZEXconfig_root_t *>(root); }

#endif
