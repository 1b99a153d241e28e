// Helpers shared by the access nodes: element marks, field texts, the guard
// every attribute check opens with, resets and the pointer-list slots.
#ifndef ZEX_ACCESS_INTERNAL_HPP
#define ZEX_ACCESS_INTERNAL_HPP

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/node_guards.hpp"
#include "core/root_cast.hpp"
#include "error_record.hpp"
#include "marks.hpp"
#include "zex_syslog.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/access.h"
#include "zexconfig/core.h"
#include "zexconfig/root.h"

namespace zex::access {

inline uint32_t type_of(const void *rec) {
    uint32_t t;
    memcpy(&t, rec, sizeof t);
    return t;
}
inline void *parent_of(const void *rec) { return static_cast<const ZEXobject_header_t *>(rec)->parent; }

// Copies a text into a field of N bytes, cut to N - 1 and terminated.
template <size_t N>
void put(char (&field)[N], const char *text) {
    const size_t n = strnlen(text, N - 1);
    memcpy(field, text, n);
    memset(field + n, 0, N - n);
}
// A field's text, or null when it is empty.
inline const char *name_or_null(const char *field) { return field[0] ? field : nullptr; }

inline ZEXconfig_root_t *candidate_of(ZEXconfigs *cfgs) { return &cfgs->candidate; }

using zex::core::reset_node;
using zex::core::value_guard;

// The same for a value of one width: another size logs IS_NE and refuses.
inline int sized_guard(const char *fn, int line, void *root, void *node, const void *value, uint32_t size, uint32_t want,
                       ZEXobject_error_description *err) {
    if (!given(fn, line, {{root, "root"}, {node, "o"}, {err, "err"}})) return -1;
    if (!value) return size == 0 ? 0 : zex::null_line(fn, line, "ptr", -1);
    if (size != want) return ZEXlog_is_ne(fn, line, "size", size, want), -1;
    return 1;
}
inline uint32_t u32_of(const void *value) {
    uint32_t v;
    memcpy(&v, value, sizeof v);
    return v;
}
// A programming-error line of the checks' form with another relation.
inline void log_relation(const char *fn, int line, const char *kind, const char *expr, const char *op, long long a,
                         long long b) {
    ZEXlog_raw(LOG_ERR, "<%s(%llu):%s:%d> %s check failed: %s (%lld %s %lld) !!!", ZEXlog_process_name(), ZEXlog_pid(), fn,
               line, kind, expr, a, op, b);
}

// Pointer lists (slot i at offset 9 + 4 x i of the packed list record, read
// and written by copy): the slot create takes (empty, or holding an element
// not in use), a new zero-filled element initialised there, and clear.
template <typename E>
E *slot(const void *list, size_t i) {
    E *p;
    memcpy(&p, static_cast<const uint8_t *>(list) + sizeof(ZEXobject_header_t) + sizeof p * i, sizeof p);
    return p;
}
template <typename E>
void set_slot(void *list, size_t i, E *e) {
    memcpy(static_cast<uint8_t *>(list) + sizeof(ZEXobject_header_t) + sizeof e * i, &e, sizeof e);
}
template <typename E>
int first_free(const void *list, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (!slot<E>(list, i) || !ZEXobject_in_use(slot<E>(list, i))) return static_cast<int>(i);
    return -1;
}
template <typename E>
int take_slot(void *list, int idx, void (*init)(void *, void *), const char *what, const char *fn, int line) {
    if (!slot<E>(list, idx)) {
        auto *e = static_cast<E *>(ZEXobject_element_zalloc(sizeof(E)));
        if (!zex::given(
                fn, line, {{e, what}})) {
            ZEX_LOG_ERR("<%s> can't malloc memory", fn);
            return -1;
        }
        init(e, list);
        set_slot(list, idx, e);
    }
    ZEXobject_set_in_use(slot<E>(list, idx), true);
    return idx;
}
template <typename E>
int clear_slot(void *list, size_t n, uint32_t idx, bool mark, const char *what, const char *fn, int line) {
    E *e = idx < n ? slot<E>(list, idx) : nullptr;
    if (!zex::given(fn, line, {{e, what}})) return -1;
    if (mark) zex::mark_changed(e);
    free(e);
    set_slot<E>(list, idx, nullptr);
    return 0;
}

// Writes a full-list or other refusal from the start of the text; -1.
inline int refuse_n(ZEXobject_error_description *err, const char *fmt, int n) {
    zex::err::write(err, fmt, n);
    return -1;
}

}  // namespace zex::access

#endif
