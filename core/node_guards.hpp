// The openings that the checks and resets of many node types share: the
// guard of an attribute check and the reset of a node to its initial values.
#ifndef ZEX_CORE_NODE_GUARDS_HPP
#define ZEX_CORE_NODE_GUARDS_HPP

#include <cstdint>
#include <cstring>

#include "zex_syslog.h"
#include "zexobject.h"

namespace zex::core {

// The guard every attribute check opens with: 1 to go on with the value, 0
// to accept a removal at once, -1 (logged) for a bad call.
inline int value_guard(const char *fn, int line, void *root, void *node, const void *value, uint32_t size,
                       ZEXobject_error_description *err) {
    if (!given(fn, line, {{root, "root"}, {node, "o"}, {err, "err"}})) return -1;
    if (!value) return size == 0 ? 0 : zex::null_line(fn, line, "ptr", -1);
    if (size == 0) return ZEXlog_is_eq_u(fn, line, "size", 0, 0), -1;
    return 1;
}

// The reset of a node: null arguments logged, a record of another type
// refused without a line, else cleared by the framework and initialised
// again under the parent its header names.
inline int reset_node(void *o, void *root, ZEXobject_error_description *err, uint32_t type, void (*init)(void *, void *),
                      const char *fn, int line) {
    if (!given(fn, line, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    uint32_t t;
    memcpy(&t, o, sizeof t);
    if (t != type) return -1;
    void *parent = static_cast<ZEXobject_header_t *>(o)->parent;
    ZEXobject_clear(o, root, err);
    init(o, parent);
    return 0;
}

}  // namespace zex::core

#endif
