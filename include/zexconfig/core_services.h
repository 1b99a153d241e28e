/*
 * Configuration core: the object callbacks the framework asks while it
 * parses, lists and filters elements (element ranges, list filter states,
 * not-found answers).
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_CORE_SERVICES_H
#define ZEXCONFIG_CORE_SERVICES_H

#include "zexconfig/object.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* 1 when elements of that list type may be addressed as a range, else 0. */
int ZEXconfig_obj_supported_range(int32_t type_id);
/* The process-wide filter state of that list type, or null when it has none. */
void *ZEXconfig_obj_filter_get(int32_t type_id);
/* Writes the sentence for a missing element of that list type into the error
 * record (from its first character); 0, or -1 when nothing was written. */
int ZEXconfig_obj_not_found_answer(int32_t type_id, const char *name, int32_t unit, ZEXobject_error_description *err);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
