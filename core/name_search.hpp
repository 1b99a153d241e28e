// The search callback of a pointer list whose create takes the first free
// slot: its slots hold the elements in the order they were made (a file's
// order), not in name order, so the framework's search by name order could
// miss one, and a second file's load would make its element again.
#ifndef ZEX_CORE_NAME_SEARCH_HPP
#define ZEX_CORE_NAME_SEARCH_HPP

#include <cstring>

#include "zexobject.h"

namespace zex::core {

// The slot of the element in use of that name, read slot by slot, or -1.
inline int search_slots_by_name(void *list, const char *name, void *, ZEXobject_error_description *) {
    const ZEXobject_ref_t *ref = list && name ? ZEXobject_ref_get(list) : nullptr;
    if (!ref || !ref->obj) return -1;
    for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
        const ZEXobject_obj_t &o = ref->obj[i];
        const void *el;
        memcpy(&el, static_cast<const char *>(list) + o.offset, sizeof el);
        if (!el || !o.name_get || !ZEXobject_in_use(el)) continue;
        const char *have = o.name_get(el);
        if (have && !strcmp(have, name)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace zex::core

#endif
