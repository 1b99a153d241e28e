// What the attribute checks and list callbacks of the areas share: the
// argument rules of a check that takes a reset (no value, size 0) as nothing
// to check, error and debug lines, a 4-byte value, the reset of a node.
#ifndef ZEX_CORE_CHECK_COMMON_HPP
#define ZEX_CORE_CHECK_COMMON_HPP

#include <cstdint>
#include <cstring>

#include "zex_syslog.h"
#include "zexobject.h"
#include "zexconfig/object.h"

namespace zex::core {

// The value and its size: an absent value passes with size 0 and is a
// programming error with a size; a present value with size 0 is one too.
// 1: go on with the value; 0: nothing to check; -1.
inline int value_rule(const char *fn, int line, const void *value, uint32_t size) {
    if (!value) {
        if (size) return zex::null_line(fn, line, "ptr", -1);
        return 0;
    }
    if (!size) return ZEXlog_is_eq(fn, line, "size", size, 0), -1;
    return 1;
}

// The same after the root, the node and the error record, which must be given.
inline int value_args(const char *fn, int line, const void *root, const void *o, const void *ptr, uint32_t size,
                      const ZEXobject_error_description *err) {
    if (!given(fn, line, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    return value_rule(fn, line, ptr, size);
}

// An error or debug line "<fn> text" of this library; -1 for the caller to return.
inline int log_err(const char *fn, const char *text) {
    ZEX_LOG_ERR("<%s> %s", fn, text);
    return -1;
}
inline int log_dbg(const char *fn, const char *text) {
    ZEX_LOG_DBG("<%s> %s", fn, text);
    return -1;
}

// A 4-byte value, at any alignment.
inline uint32_t u32_of(const void *p) {
    uint32_t v;
    memcpy(&v, p, sizeof v);
    return v;
}

// The reset of a node: its own type only (else -1 without a message);
// cleared unless `clear` is false, and initialised again under its parent.
inline int reset_node(void *node, void *root, ZEXobject_error_description *err, uint32_t type, void (*init)(void *, void *),
                      const char *fn, bool clear = true) {
    if (!given(fn, __LINE__, {{node, "o"}})) return -1;
    if (static_cast<ZEXobject_header_t *>(node)->type != type) return -1;
    void *parent = static_cast<ZEXobject_header_t *>(node)->parent;
    if (clear) ZEXobject_clear(node, root, err);
    init(node, parent);
    return 0;
}

}  // namespace zex::core

#endif
