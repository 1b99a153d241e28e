/*
 * The load's warnings: what a load keeps out of the file, or keeps otherwise
 * than the file wrote it, while it succeeds: a value an upgrade has no place
 * for, a member the load passes over, a word an enumeration lacks. Each is the
 * member's path, its value as the file wrote it and the reason; the list is
 * process-wide and emptied by the caller that begins a load.
 *
 * Threads: call from one thread at a time, as the log.
 */
#ifndef ZEX_PLATFORM_ZEXOBJECT_WARNINGS_H
#define ZEX_PLATFORM_ZEXOBJECT_WARNINGS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* How many warnings the list keeps; later ones are counted only. */
#define ZEXOBJECT_WARNINGS_KEPT 1024
/* How many bytes of a value a warning keeps; a longer one ends in "...". */
#define ZEXOBJECT_WARNING_VALUE_SHOWN 200

/* Empties the list. */
void ZEXobject_load_warnings_clear(void);
/* Adds a warning; a null text is kept as "". A warning that finds no memory
 * is counted but not kept. */
void ZEXobject_load_warning_add(const char *path, const char *value, const char *reason);
/* The number of warnings added since the list was emptied. */
uint32_t ZEXobject_load_warnings_count(void);
/* 0 with the texts of warning `index` (any pointer may be null), valid until
 * the list is emptied; -1 for an index not kept. */
int ZEXobject_load_warning_get(uint32_t index, const char **path, const char **value, const char **reason);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
