// The list mechanics that every group kind shares (the object groups', whose
// namespace they keep, and the lists of NAT, redundancy and BGP built alike):
// slots of inline and pointer lists, exact-name searches, name fields, removal
// with the kind's reference check, list resets and the placements of the
// reasons.
#ifndef ZEX_CORE_LIST_KINDS_HPP
#define ZEX_CORE_LIST_KINDS_HPP

#include <cstdlib>
#include <cstring>

#include "error_record.hpp"
#include "core/node_read.hpp"
#include "marks.hpp"
#include "zex_syslog.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/core.h"
#include "zexconfig_text.h"

namespace zex::og {

// Marks a node changed, and every ancestor as holding a change.
using zex::mark_changed;

// The clear callback of a pointer list: the element is marked changed,
// freed and its slot emptied; an empty slot is a bad call.
template <typename L>
int free_slot(L *list, uint32_t idx, const char *what, const char *fn, int line) {
    constexpr uint32_t cnt = sizeof list->element / sizeof list->element[0];
    if (!list || idx >= cnt || !list->element[idx]) return zex::null_line(fn, line, what, -1);
    mark_changed(list->element[idx]);
    free(list->element[idx]);
    list->element[idx] = nullptr;
    return 0;
}

template <typename L>
constexpr int capacity() {
    return static_cast<int>(sizeof(L::element) / sizeof(L::element[0]));
}
// The element record of a slot: the record itself in an inline list, the
// pointed record (or null) in a pointer list.
template <typename E>
E *at(E &e) {
    return &e;
}
template <typename E>
E *at(E *e) {
    return e;
}
template <typename E>
const E *at(const E &e) {
    return &e;
}

// The guard of pointer arguments, which the platform layer shares.
using zex::given;

// The first slot not in use (an empty pointer slot counts as free), from
// `from` on: the caller knows the slots before it to be in use.
template <typename L>
int first_free(const L *l, int from = 0) {
    for (int i = from; i < capacity<L>(); ++i)
        if (!ZEXobject_in_use(at(l->element[i]))) return i;
    return -1;
}
// The first empty pointer slot; an allocated element blocks its slot.
template <typename L>
int first_empty(const L *l) {
    for (int i = 0; i < capacity<L>(); ++i)
        if (!l->element[i]) return i;
    return -1;
}
// The first element in use for which pred holds.
template <typename L, typename P>
int find(const L *l, P pred) {
    for (int i = 0; i < capacity<L>(); ++i) {
        const auto *e = at(l->element[i]);
        if (ZEXobject_in_use(e) && pred(*e)) return i;
    }
    return -1;
}

// A NUL-terminated field equal to name (a name longer than the field never is).
template <size_t N>
bool same(const char (&field)[N], const char *name) {
    return name && strncmp(field, name, N) == 0;
}
template <size_t N>
const char *text_or_null(const char (&field)[N]) {
    return field[0] ? field : nullptr;
}
// Copies at most N-1 characters and fills the rest of the field with NULs,
// so that the field always ends with its terminator.
template <size_t N>
void copy_cut(char (&field)[N], const char *name) {
    const size_t n = strnlen(name, N - 1);
    memcpy(field, name, n);
    memset(field + n, 0, N - n);
}
// A copy in a static buffer of the field's width; each call overwrites it.
template <size_t N>
const char *static_copy(char (&buf)[N], const char *field) {
    copy_cut(buf, field);
    return buf;
}

// The search of a kind whose elements are found by exact name.
template <typename L>
int search_name(const void *list, const char *name, void *root, const char *fn, int line) {
    if (!given(fn, line, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    return find(static_cast<const L *>(list), [&](const auto &e) { return same(e.name, name); });
}
template <typename L>
void *element_of(const void *list, int idx) {
    if (idx < 0) return nullptr;
    return const_cast<void *>(static_cast<const void *>(at(static_cast<const L *>(list)->element[idx])));
}

// The init of a named group: header, not in use, empty name and
// description; null when the record is missing (logged).
template <typename G>
G *init_named(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn, int line) {
    if (!zex::init_header(o, parent, type, ref, fn, line, false)) return nullptr;
    auto *g = static_cast<G *>(o);
    g->name[0] = 0;
    g->description[0] = 0;
    return g;
}

// The default element of a list, made once by the caller's static: a zeroed
// record initialised without a parent, then handed to `finish` where the
// default differs from what the init leaves (its in-use bit, a name). `what`
// is the text of the fatal line when the record cannot be allocated.
struct NoFinish {
    void operator()(void *) const {}
};
template <typename E, typename Finish = NoFinish>
E *default_record(void (*init)(void *, void *), Finish finish = {}, const char *what = "NULL != rec") {
    auto *r = static_cast<E *>(calloc(1, sizeof(E)));
    if (!r) ZEXlog_fatal_assert(__LINE__, what);
    init(r, nullptr);
    finish(r);
    return r;
}

// Create in an inline list: the first slot not in use becomes in use (the
// slots before `from` are known to be in use).
template <typename L>
int take_inline(void *list, const char *name, void *root, ZEXobject_error_description *err, const char *full_fmt,
                const char *fn, int line, int from = 0) {
    if (!given(fn, line, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<L *>(list);
    const int idx = first_free(l, from);
    if (idx < 0) {
        zex::err::write(err, full_fmt, capacity<L>());
        return -1;
    }
    ZEXobject_set_in_use(&at(l->element[idx])->hdr, 1);
    return idx;
}

// Create in a pointer list: an empty slot gets a zeroed record initialised
// with the list as parent; an allocated element not in use is taken again,
// initialised anew when reinit is set. -1 when full (the message written at
// the start of the error text) or when the record cannot be allocated.
template <typename L>
int take_pointer(L *l, ZEXobject_error_description *err, void (*init)(void *, void *), bool reinit, const char *full_fmt,
                 const char *alloc_what, const char *fn, int line) {
    using E = std::remove_pointer_t<std::remove_reference_t<decltype(l->element[0])>>;
    const int idx = first_free(l);
    if (idx < 0) {
        zex::err::write(err, full_fmt, capacity<L>());
        return -1;
    }
    E *e = l->element[idx];
    if (!e) {
        e = static_cast<E *>(ZEXobject_element_zalloc(sizeof(E)));
        if (!zex::given(fn, line, {{e, alloc_what}})) {
            ZEX_LOG_ERR("<%s> can't malloc memory", fn);
            return -1;
        }
        l->element[idx] = e;
        init(e, l);
    } else if (reinit) {
        init(e, l);
    }
    ZEXobject_set_in_use(&e->hdr, 1);
    return idx;
}

// Removal of one element: type test, the kind's reference check when it has
// one, then clear and init in place with the same parent.
inline int remove_one(void *o, void *root, ZEXobject_error_description *err, uint32_t type,
                      int (*guard)(void *, const void *, ZEXobject_error_description *), void (*init)(void *, void *),
                      const char *fn, int line) {
    if (!given(fn, line, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *h = static_cast<ZEXobject_header_t *>(o);
    if (h->type != type) return -1;
    if (guard && guard(root, o, err) != 0) return -1;
    void *parent = h->parent;
    ZEXobject_clear(o);
    init(o, parent);
    return 0;
}

// Removal of every element in use, upwards or downwards; the first refusal
// ends the walk with -1 (the elements before it stay removed).
template <typename L>
int remove_all(void *list, void *root, ZEXobject_error_description *err, uint32_t type,
               int (*one)(void *, void *, ZEXobject_error_description *, uint32_t), uint32_t flags, bool downwards,
               const char *fn, int line) {
    if (!given(fn, line, {{list, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<L *>(list);
    if (l->hdr.type != type) return -1;
    for (int k = 0; k < capacity<L>(); ++k) {
        const int i = downwards ? capacity<L>() - 1 - k : k;
        auto *e = at(l->element[i]);
        if (ZEXobject_in_use(e) && one(e, root, err, flags) != 0) return -1;
    }
    return 0;
}

// The reset of a whole sorted pointer list: its elements from the last slot
// down, the first refusal ending it; then the list cleared and set up anew.
template <typename L>
int reset_sorted_list(void *list, void *root, ZEXobject_error_description *err, uint32_t type,
                      int (*one)(void *, void *, ZEXobject_error_description *, uint32_t), void (*init)(void *, void *),
                      const char *fn) {
    if (remove_all<L>(list, root, err, type, one, 1, true, fn, __LINE__) != 0) return -1;
    auto *l = static_cast<L *>(list);
    void *parent = l->hdr.parent;
    ZEXobject_clear(l);
    init(l, parent);
    return 0;
}

// Appends the text of every element in use for which text() answers one.
template <typename L, typename T>
int names_into(const L *l, char **buf, uint32_t *size, uint32_t *used, T text) {
    for (int i = 0; i < capacity<L>(); ++i) {
        const auto *e = at(l->element[i]);
        if (!ZEXobject_in_use(e)) continue;
        const char *t = text(*e);
        if (t && ZEXconfig_buffer_add(buf, size, used, t) != 0) return -1;
    }
    return 0;
}

// The name filter: "all" shows everything, another text the one element
// whose name it is.
inline int name_filter_init(void *filter, const char *text, const char *fn, int line) {
    if (!given(fn, line, {{filter, "filter"}, {text, "str"}})) return -1;
    auto *f = static_cast<ZEXconfig_object_group_name_filter_t *>(filter);
    *f = ZEXconfig_object_group_name_filter_t{};
    f->set = 1;
    if (!strcmp(text, "all")) f->all = 1;
    else f->name = text;
    return 0;
}
template <size_t N>
int name_filtered(const void *filter, const char (&name)[N]) {
    const auto *f = static_cast<const ZEXconfig_object_group_name_filter_t *>(filter);
    if (!f->set || f->all) return 0;
    return f->name && same(name, f->name) ? 0 : 1;
}

// Byte-order callbacks: swap(element) turns the element's multi-byte key
// words, unless the order asked for is the records' own.
inline void swap32(void *p) {
    uint32_t x;
    memcpy(&x, p, sizeof x);
    x = __builtin_bswap32(x);
    memcpy(p, &x, sizeof x);
}
template <typename E, void (*Swap)(E &)>
int byte_order(void *o, int order) {
    if (o && order != ZEXOBJECT_BYTE_ORDER_BIG) Swap(*static_cast<E *>(o));
    return 0;
}

// A leaf element declaration with a byte-order callback.
constexpr zex::NodeDecl leaf_with_order(const char *name, ZEXobject_byte_order_fn order) {
    zex::NodeDecl d = zex::leaf(name, {});
    d.cb.byte_order = order;
    return d;
}
constexpr zex::NodeDecl at_offset(zex::NodeDecl d, uint32_t slot_offset) {
    d.slot_offset = slot_offset;
    return d;
}

}  // namespace zex::og

// The framework's search callback over a kind's three-argument search.
#define ZEX_OG_SEARCH_CB(fn) \
    [](void *l, const char *n, void *r, ZEXobject_error_description *) { return fn(l, n, r); }

#endif
