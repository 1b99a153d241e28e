// What the IPsec, IKE and PKI node files share: the list mechanics of
// core/list_kinds.hpp, the record codes they test, and the small bodies of
// the name lists' inits and name callbacks.
#ifndef ZEX_VPN_IPSEC_INTERNAL_HPP
#define ZEX_VPN_IPSEC_INTERNAL_HPP

#include <cstdlib>
#include <cstring>

#include "enum_table.hpp"
#include "error_record.hpp"
#include "zex_syslog.h"
#include "zexconfig_ike.h"
#include "zexobject_decl.hpp"
#include "core/check_common.hpp"
#include "core/list_kinds.hpp"
#include "zexconfig/root.h"
#include "zexconfig/vpn_ipsec.h"

namespace zex::ipsec {

// A gateway's IKE version 1 "v1-only"; IPsec protocols 1 AH and 2 ESP.
constexpr uint32_t kIkeV1Only = 1;
constexpr uint32_t kProtocolAh = 1, kProtocolEsp = 2;

// The init of an inline list: header, then every slot initialised with the
// list as parent.
template <typename L>
void init_inline_list(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, void (*init)(void *, void *),
                      const char *fn) {
    if (!zex::init_header(o, parent, type, ref, fn, __LINE__)) return;
    auto *l = static_cast<L *>(o);
    for (auto &e : l->element) init(&e, l);
}

// An enumeration parse that hands the text to the platform's own, after the
// null tests.
inline int parse_through(const char *str, uint32_t *data, int (*platform)(const char *, uint32_t *), const char *fn) {
    if (!zex::og::given(fn, __LINE__, {{str, "str"}, {data, "data"}})) return -1;
    return platform(str, data);
}

// A proposal-name element: header, empty name, not in use.
inline void init_desc(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn) {
    if (!zex::init_header(o, parent, type, ref, fn, __LINE__, false)) return;
    auto *d = static_cast<ZEXconfig_proposal_desc_t *>(o);
    memset(d->name, 0, sizeof d->name);
}
inline const char *desc_name_get(const void *o) {
    return o ? zex::og::text_or_null(static_cast<const ZEXconfig_proposal_desc_t *>(o)->name) : nullptr;
}
inline int desc_name_set(void *o, const char *name, const char *fn) {
    if (!zex::og::given(fn, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    zex::og::copy_cut(static_cast<ZEXconfig_proposal_desc_t *>(o)->name, name);
    return 0;
}

// The debug line of a check that stops without a line of its own:
// "<fn>:line name failed"; -1 for the caller to return.
inline int failed_at(const char *fn, int line, const char *name) {
    ZEX_LOG_DBG("<%s>:%d %s failed", fn, line, name);
    return -1;
}

// ---- pointer lists

// The header of a pointer list with every slot empty.
template <typename L>
void init_pointer_list(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn) {
    if (!zex::init_header(o, parent, type, ref, fn, __LINE__)) return;
    auto *l = static_cast<L *>(o);
    for (int i = 0; i < zex::og::capacity<L>(); ++i) l->element[i] = nullptr;
}

// The element of a slot that create found: a new zeroed record initialised
// with the list as parent where the slot is empty, then marked in use.
template <typename L, typename E>
int take(L *l, int idx, void (*init)(void *, void *), const char *fn) {
    if (!l->element[idx]) {
        auto *e = static_cast<E *>(ZEXobject_element_zalloc(sizeof(E)));
        if (!zex::given(
                fn, __LINE__, {{e, "element"}})) {
            ZEX_LOG_ERR("<%s> can't malloc memory", fn);
            return -1;
        }
        init(e, l);
        l->element[idx] = e;
    }
    ZEXobject_set_in_use(&l->element[idx]->hdr, 1);
    return idx;
}

// The reset of a whole sorted list: its elements from the last slot down,
// the first refusal ending it; then the list cleared and set up anew.
template <typename L>
int reset_list(void *list, void *root, ZEXobject_error_description *err, uint32_t type,
               int (*one)(void *, void *, ZEXobject_error_description *, uint32_t), void (*init)(void *, void *),
               const char *fn) {
    return zex::og::reset_sorted_list<L>(list, root, err, type, one, init, fn);
}

// The reset of one element: the guard, then clear and init in place; with
// flag 2 the parent list is sorted again.
inline int reset_element(void *o, void *root, ZEXobject_error_description *err, uint32_t flags, uint32_t type,
                  int (*guard)(void *, const void *, ZEXobject_error_description *), void (*init)(void *, void *),
                  const char *fn) {
    void *parent = o ? static_cast<ZEXobject_header_t *>(o)->parent : nullptr;
    if (zex::og::remove_one(o, root, err, type, guard, init, fn, __LINE__) != 0) return -1;
    if ((flags & 2) && parent) ZEXobject_list_sort(parent);
    return 0;
}

}  // namespace zex::ipsec

#endif
