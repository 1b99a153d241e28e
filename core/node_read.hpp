// Walking nodes through their descriptors where no record type is at hand:
// the descriptor of a node, the in-use test, and the walk of a list's
// elements in slot order, which serve every list alike. A subsystem reads
// another's nodes (and its own) through the records of the owner's header or
// a service of it, never by JSON key (docs/architecture.md, "Seams");
// tests/seams/by_key_test.cpp fails a library file that calls the by-key
// readers below with a literal or named key, so they remain for a key that a
// caller is handed, not for reaching another owner's data.
#ifndef ZEX_CORE_NODE_READ_HPP
#define ZEX_CORE_NODE_READ_HPP

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "zexobject.h"

namespace zex::core {

// The descriptor of a node whose type the registry describes, or null
// without a log line: a list whose owner has not landed yet has none.
inline const ZEXobject_ref_t *described_ref(const void *node) {
    const ZEXobject_type_record_t *t = node ? ZEXobject_type_record_get(ZEXobject_type_get(node)) : nullptr;
    return t && t->reflection_init ? ZEXobject_ref_get(node) : nullptr;
}

// The child node (or list) at the end of a path of map keys, or null.
inline const void *node_at(const void *node, std::initializer_list<const char *> keys) {
    for (const char *k : keys) {
        const ZEXobject_obj_t *c = described_ref(node) ? ZEXobject_MAP_search_element_ref(node, k) : nullptr;
        node = c ? ZEXobject_OBJ_get(node, c) : nullptr;
    }
    return node;
}

// The value of an attribute found by key, or null (quietly) when the node
// or its type's descriptor is missing or has no such attribute.
inline const void *attr_ptr(const void *node, const char *key) {
    return described_ref(node) ? ZEXobject_ATTR_ptr_get_by_name(node, key) : nullptr;
}

// A boolean attribute that is set (1); false when the node has no such attribute.
inline bool flag_set(const void *node, const char *key) {
    const auto *v = static_cast<const uint8_t *>(attr_ptr(node, key));
    return v && *v == 1;
}

// An unsigned attribute of 1, 2 or 4 bytes; false when the node has none.
inline bool number_of(const void *node, const char *key, uint32_t &out) {
    const ZEXobject_attr_t *a = described_ref(node) ? ZEXobject_ATTR_search_ref(node, key) : nullptr;
    if (!a) return false;
    const void *p = ZEXobject_ATTR_ptr_get(node, a);
    const uint32_t size = ZEXobject_ATTR_size_get(a);
    if (!p || (size != 1 && size != 2 && size != 4)) return false;
    if (size == 1) out = *static_cast<const uint8_t *>(p);
    if (size == 2) {
        uint16_t v;
        memcpy(&v, p, sizeof v);
        out = v;
    }
    if (size == 4) memcpy(&out, p, sizeof out);
    return true;
}

// A text attribute, or null.
inline const char *text_of(const void *node, const char *key) {
    return static_cast<const char *>(attr_ptr(node, key));
}

// Visits the elements of a list in slot order: fn(element, slot, name-get)
// answers true to go on. Empty slots are passed over, or end the walk when
// stop_at_gap is set; elements not in use likewise.
template <typename Fn>
void for_each_element(const void *list, bool stop_at_gap, Fn fn) {
    const ZEXobject_ref_t *ref = described_ref(list);
    if (!ref || ref->kind < ZEXobject_kind_list) return;
    for (uint32_t i = 0; i < ZEXobject_reflection_obj_cnt_get(ref); ++i) {
        const ZEXobject_obj_t *o = ZEXobject_reflection_obj_get(ref, i);
        const void *el = o ? ZEXobject_OBJ_get(list, o) : nullptr;
        if (!ZEXobject_in_use(el)) {
            if (stop_at_gap) return;
            continue;
        }
        if (!fn(el, i, o->name_get)) return;
    }
}

}  // namespace zex::core

#endif
