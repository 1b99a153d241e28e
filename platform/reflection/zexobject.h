/*
 * The reflection framework: walks node descriptors to parse JSON into
 * records, write records as JSON, copy, compare, clear and iterate them.
 */
#ifndef ZEX_PLATFORM_ZEXOBJECT_H
#define ZEX_PLATFORM_ZEXOBJECT_H

#include "zexconfig/object.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Comparators of the build-once procedure: records ordered by JSON key. */
int ZEXobject_reflection_attr_comparator(const void *a, const void *b);
int ZEXobject_reflection_map_element_comparator(const void *a, const void *b);

#ifdef __cplusplus
}
#endif

#endif
