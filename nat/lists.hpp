// The pointer-slot lists of NAT (pools, rulesets, rules): create, alloc,
// clear, and the resets of one element and of a whole list.
#ifndef ZEX_NAT_LISTS_HPP
#define ZEX_NAT_LISTS_HPP

#include "internal.hpp"

namespace zex::nat {

template <typename L>
int list_create(void *list, const char *name, void *root, ZEXobject_error_description *err, void (*init)(void *, void *),
                const char *full_fmt, const char *what, const char *fn, int line) {
    if (!given(fn, line, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    return zex::og::take_pointer(static_cast<L *>(list), err, init, false, full_fmt, what, fn, line);
}

template <typename L>
int list_alloc(void *list, const char *name, void *root, const char *fn, int line) {
    if (!given(fn, line, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    return zex::og::first_free(static_cast<L *>(list));
}

template <typename L>
int list_clear(void *list, uint32_t idx, const char *what, const char *fn, int line) {
    return zex::og::free_slot(static_cast<L *>(list), idx, what, fn, line);
}

// Every element in use is reset from the last slot down (flags 1); the first
// refusal ends the walk. Then the list is emptied and initialised again.
template <typename L>
int list_default(void *list, void *root, ZEXobject_error_description *err, uint32_t type,
                 int (*one)(void *, void *, ZEXobject_error_description *, uint32_t), void (*init)(void *, void *),
                 const char *fn, int line) {
    if (!given(fn, line, {{list, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<L *>(list);
    if (l->hdr.type != type) return -1;
    constexpr int cnt = static_cast<int>(sizeof l->element / sizeof l->element[0]);
    for (int i = cnt - 1; i >= 0; --i)
        if (ZEXobject_in_use(l->element[i]) && one(l->element[i], root, err, 1) != 0) return -1;
    void *parent = l->hdr.parent;
    ZEXobject_clear(l, root, err, 0);
    init(l, parent);
    return 0;
}

// One element: type test, the guard when there is one, then clear and
// initialise in place (out of use); the parent list is sorted on flags 2.
inline int element_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags, uint32_t type,
                           int (*guard)(void *, const void *, ZEXobject_error_description *), void (*init)(void *, void *),
                           const char *fn, int line) {
    if (zex::og::remove_one(o, root, err, type, guard, init, fn, line) != 0) return -1;
    sort_parent(o, flags);
    return 0;
}

// A named element's name-set: at most 31 characters and the terminator.
template <typename E>
int name_set(void *o, const char *name, const char *fn, int line) {
    if (!given(fn, line, {{o, "o"}, {name, "name"}})) return -1;
    zex::og::copy_cut(static_cast<E *>(o)->name, name);
    return 0;
}
template <typename E>
const char *name_get(const void *o, const char *fn, int line) {
    if (!given(fn, line, {{o, "o"}})) return nullptr;
    return static_cast<const E *>(o)->name;
}

}  // namespace zex::nat

#endif
