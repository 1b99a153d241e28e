// What the QoS nodes share: the root's QoS node, names of the 284-byte name
// fields, the numbered element names ("bandwidth %d", "gred %d", ...), the
// active bit and the resets.
#ifndef ZEX_QOS_COMMON_HPP
#define ZEX_QOS_COMMON_HPP

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "core/check_common.hpp"
#include "core/root_cast.hpp"
#include "error_record.hpp"
#include "zex_syslog.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/core.h"
#include "zexconfig/qos.h"

namespace zex::qos {

constexpr uint32_t kUnset = ZEXCONFIG_QOS_UNSET;
constexpr char kClassDefault[] = "class-default";

inline ZEXconfig_qos_t *qos_of(void *root) { return &as_root(root)->qos; }
inline ZEXconfig_qos_t *candidate_qos(ZEXconfigs *cfgs) { return &cfgs->candidate.qos; }

inline bool active(const void *node) {
    return node && (static_cast<const ZEXobject_header_t *>(node)->obj_flags & ZEXobject_flag_active);
}
inline void set_active(void *node) { static_cast<ZEXobject_header_t *>(node)->obj_flags |= ZEXobject_flag_active; }
inline void clear_active(void *node) {
    static_cast<ZEXobject_header_t *>(node)->obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
}
inline uint32_t type_of(const void *node) { return static_cast<const ZEXobject_header_t *>(node)->type; }
inline void *parent_of(const void *node) { return static_cast<const ZEXobject_header_t *>(node)->parent; }

// True when every pointer is given; else the first missing one is logged.
inline bool given(const char *fn, int line, std::initializer_list<std::pair<const void *, const char *>> args) {
    for (const auto &a : args)
        if (!a.first) return ZEXlog_ptr_is_null(fn, line, a.second), false;
    return true;
}

// A name field equal to name over its whole width.
inline bool same(const char *field, const char *name, size_t n = ZEXCONFIG_QOS_NAME_SIZE) {
    return name && strncmp(field, name, n) == 0;
}
// Copies at most n - 1 characters and zero-fills the rest of the field.
inline void copy_name(char *field, const char *name, size_t n = ZEXCONFIG_QOS_NAME_SIZE) {
    const size_t len = strnlen(name, n - 1);
    memcpy(field, name, len);
    memset(field + len, 0, n - len);
}

// The one number of a name read with its pattern ("gred %d"): false with an
// IS_NE line when the scan does not read exactly one.
inline bool read_number(const char *fn, int line, const char *name, const char *fmt, int &n) {
    const int rc = sscanf(name, fmt, &n);
    if (rc != 1) return ZEXlog_is_ne(fn, line, "rc", rc, 1), false;
    return true;
}
// The slot that a numbered name gives (number minus `base`), within
// [0, count): -1 with the IS_NE or OUT_OF_RANGE line otherwise.
inline int numbered_slot(const char *fn, int line, const char *name, const char *fmt, int base, uint32_t count) {
    int n = 0;
    if (!name) return ZEXlog_ptr_is_null(fn, line, "name"), -1;
    if (!read_number(fn, line, name, fmt, n)) return -1;
    const uint32_t slot = static_cast<uint32_t>(n - base);
    if (slot >= count) return ZEXlog_out_of_range(fn, line, "idx", 0, slot, count - 1), -1;
    return static_cast<int>(slot);
}

// The index of a node inside the array of elements that starts at `first`.
template <typename E>
uint32_t position(const E *el, const void *list_first) {
    return static_cast<uint32_t>(el - static_cast<const E *>(list_first));
}

// Header of a node, marked changed with its ancestors, active.
inline bool init_node(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn, int line) {
    return zex::init_header(o, parent, type, ref, fn, line);
}
// The same for an element, which starts free.
inline bool init_element(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn,
                         int line) {
    if (!zex::init_header(o, parent, type, ref, fn, line)) return false;
    clear_active(o);
    return true;
}

// The reset of one node of its own type: cleared and initialised again.
inline int reset(void *o, void *root, ZEXobject_error_description *err, uint32_t type, void (*init)(void *, void *),
                 const char *fn) {
    return zex::core::reset_node(o, root, err, type, init, fn);
}
// The reset of every element in use of an inline list, in slot order; the
// first refusal stops it.
template <typename L>
int reset_elements(L *l, void *root, ZEXobject_error_description *err, uint32_t type,
                   int (*one)(void *, void *, ZEXobject_error_description *, uint32_t), const char *fn) {
    if (!given(fn, __LINE__, {{l, "o"}})) return -1;
    if (type_of(l) != type) return -1;
    for (auto &e : l->element)
        if (active(&e) && one(&e, root, err, 2) != 0) return -1;
    return 0;
}

// Argument rules of an attribute check: 1 go on with the value, 0 nothing to
// check, -1.
inline int check_args(const char *fn, int line, const void *root, const void *o, const void *value, uint32_t size,
                      const ZEXobject_error_description *err) {
    return zex::core::value_args(fn, line, root, o, value, size, err);
}
using zex::core::u32_of;

// The owner's interface descriptor of a QoS node: false after the log lines.
inline bool owner_desc(const char *fn, const void *qos, ZEXconfig_iface_desc_t *desc) {
    if (ZEXconfig_iface_to_desc(parent_of(qos), desc) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_iface_to_desc failed", fn);
        return false;
    }
    if (!ZEXconfig_iface_desc_is_valid(desc)) {
        ZEX_LOG_ERR("<%s> qos desc is invalid", fn);
        return false;
    }
    return true;
}

}  // namespace zex::qos

#endif
