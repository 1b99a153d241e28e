// What the QoS nodes share: the root's QoS node, names of the 284-byte name
// fields, the numbered element names ("bandwidth %d", "gred %d", ...), the
// active bit and the resets.
#ifndef ZEX_QOS_COMMON_HPP
#define ZEX_QOS_COMMON_HPP

#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/check_common.hpp"
#include "core/index_scope.hpp"
#include "core/key_scan.hpp"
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

// Whether any element of an inline list is in use.
template <typename L>
bool any_active(const L &l) {
    for (const auto &e : l.element)
        if (ZEXobject_in_use(&e)) return true;
    return false;
}
inline uint32_t type_of(const void *node) { return static_cast<const ZEXobject_header_t *>(node)->type; }
inline void *parent_of(const void *node) { return static_cast<const ZEXobject_header_t *>(node)->parent; }

using zex::given;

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

// The one number of a name read with the pattern it is printed with
// ("gred %d", the number last): false with an IS_NE line when the scan does
// not read exactly one.
inline bool read_number(const char *fn, int line, const char *name, const char *fmt, int &n) {
    const std::string_view lead = std::string_view(fmt).substr(0, strlen(fmt) - 2);
    const int rc = zex::core::KeyScan(name).lit(lead).num(n).result();
    if (rc != 1) return ZEXlog_is_ne(fn, line, "rc", rc, 1), false;
    return true;
}
// The slot that a numbered name gives (number minus `base`), within
// [0, count): -1 with the IS_NE or OUT_OF_RANGE line otherwise.
inline int numbered_slot(const char *fn, int line, const char *name, const char *fmt, int base, uint32_t count) {
    int n = 0;
    if (!given(fn, line, {{name, "name"}})) return -1;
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
    if (!zex::init_header(o, parent, type, ref, fn, line, false)) return false;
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
        if (ZEXobject_in_use(&e) && one(&e, root, err, 2) != 0) return -1;
    return 0;
}

// Argument rules of an attribute check: 1 go on with the value, 0 nothing to
// check, -1.
inline int check_args(const char *fn, int line, const void *root, const void *o, const void *value, uint32_t size,
                      const ZEXobject_error_description *err) {
    return zex::core::value_args(fn, line, root, o, value, size, err);
}
using zex::core::u32_of;

// While a load or a validation runs, the named lists (policy maps, class
// maps, classes) are searched through an index of their names, and their
// free slots from a hint, instead of a walk over every slot per element.
// The index is made by one pass at its first use in a scope and learns every
// name the list's name-set writes, which is how a load names an element, so
// a miss stands; a slot it gives is checked against the list and, when it
// no longer holds the name (a record moved by the sort area), the walk
// answers and is learnt.
template <typename L, typename KeyOf>
zex::core::SlotIndex *name_index(const L *l, const char *kind, KeyOf key_of) {
    bool fresh = false;
    zex::core::SlotIndex *index = zex::core::slot_index(l, kind, &fresh);
    if (index && fresh) {
        constexpr uint32_t cnt = sizeof l->element / sizeof l->element[0];
        index->reserve(cnt);
        for (uint32_t i = 0; i < cnt; ++i)
            if (ZEXobject_in_use(&l->element[i])) index->add(key_of(l->element[i]), i);
    }
    return index;
}
template <typename L, typename KeyOf, typename Match>
int indexed_search(const L *l, const char *kind, uint64_t key, KeyOf key_of, Match match) {
    constexpr uint32_t cnt = sizeof l->element / sizeof l->element[0];
    zex::core::SlotIndex *index = name_index(l, kind, key_of);
    if (index) {
        const uint32_t slot = index->slot_of(key);
        if (slot == zex::core::SlotIndex::kNone) return -1;
        if (slot < cnt && ZEXobject_in_use(&l->element[slot]) && match(l->element[slot])) return static_cast<int>(slot);
    }
    for (uint32_t i = 0; i < cnt; ++i)
        if (ZEXobject_in_use(&l->element[i]) && match(l->element[i])) {
            if (index) index->learn(key, i);
            return static_cast<int>(i);
        }
    return -1;
}
// The name-set's part: the element's new key joins its list's index.
template <typename L, typename E, typename KeyOf>
void learn_name(const E *e, const char *kind, KeyOf key_of) {
    const auto *l = static_cast<const L *>(parent_of(e));
    if (!l || !zex::core::index_scope_open()) return;
    const uint32_t slot = position(e, l->element);
    if (slot >= sizeof l->element / sizeof l->element[0]) return;  // a record outside its list (a probe)
    if (zex::core::SlotIndex *index = name_index(l, kind, key_of)) index->learn(key_of(*e), slot);
}
// The first free slot of an inline list; in a scope from a hint that moves
// on as slots are taken (a load frees none), checked, else from slot 0.
template <typename L>
int first_free_slot(const L *l) {
    constexpr uint32_t cnt = sizeof l->element / sizeof l->element[0];
    static const char kHint = 0;
    bool fresh = false;
    zex::core::SlotIndex *hint = zex::core::slot_index(l, &kHint, &fresh);
    uint32_t from = 0;
    if (hint && !fresh && hint->slot_of(0) != zex::core::SlotIndex::kNone) from = hint->slot_of(0);
    for (uint32_t pass = 0; pass < 2; ++pass, from = 0)
        for (uint32_t i = from; i < cnt; ++i)
            if (!ZEXobject_in_use(&l->element[i])) {
                if (hint) hint->learn(0, i);
                return static_cast<int>(i);
            }
    return -1;
}

// Makes the default class of a policy map, named "<policy map> class-default",
// in a free class slot: the slot, or -1 with the class list's message.
int make_default_class(ZEXconfig_qos_classes_t *classes, const char *composite, void *root, ZEXobject_error_description *err);

// Whether the class list reads a class key as its two words "<policy map>
// <class>", as its create and name set read it (when not, the IS_NE line is
// logged for fn).
bool class_key_reads(const char *key, const char *fn);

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
