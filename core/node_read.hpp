// Walking nodes through their descriptors where no record type is at hand:
// the descriptor of a node and the walk of a list's elements in slot order,
// which serve every list alike. A subsystem reads another's nodes (and its
// own) through the records of the owner's header or a service of it, never by
// JSON key (docs/architecture.md, "Seams"); tests/seams/by_key_test.cpp fails
// a library file that reads a node's attribute or child by a literal or named
// key.
#ifndef ZEX_CORE_NODE_READ_HPP
#define ZEX_CORE_NODE_READ_HPP

#include <cstdint>

#include "zexobject.h"

namespace zex::core {

// The descriptor of a node whose type the registry describes, or null
// without a log line: a list whose owner has not landed yet has none.
inline const ZEXobject_ref_t *described_ref(const void *node) {
    const ZEXobject_type_record_t *t = node ? ZEXobject_type_record_get(ZEXobject_type_get(node)) : nullptr;
    return t && t->reflection_init ? ZEXobject_ref_get(node) : nullptr;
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
