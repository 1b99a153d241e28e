/*
 * Gives qsort the byte order of keys for a node's attribute and child tables; a null key compares
 * as the empty string, so zeroed records come first.
 */
#include <cstring>

#include "zexobject.h"

extern "C" int ZEXobject_reflection_attr_comparator(const void *a, const void *b) {
    const auto *x = static_cast<const ZEXobject_attr_t *>(a);
    const auto *y = static_cast<const ZEXobject_attr_t *>(b);
    return strcmp(x->key ? x->key : "", y->key ? y->key : "");
}

extern "C" int ZEXobject_reflection_map_element_comparator(const void *a, const void *b) {
    const auto *x = static_cast<const ZEXobject_obj_t *>(a);
    const auto *y = static_cast<const ZEXobject_obj_t *>(b);
    return strcmp(x->key ? x->key : "", y->key ? y->key : "");
}
