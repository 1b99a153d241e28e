/*
 * Week days of schedules: 0 "sunday" .. 6 "saturday", 7 "daily" (every day).
 *
 * Threads: may be called from several threads at once.
 */
#ifndef ZEX_PLATFORM_ZEXCONFIG_WEEK_DAY_H
#define ZEX_PLATFORM_ZEXCONFIG_WEEK_DAY_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

#define ZEXCONFIG_WEEK_DAY_DAILY 7u
/* 0 and the number, or -1 with the value unchanged. */
int ZEXconfig_week_day_parse(const char *text, uint32_t *value);
/* The text, or NULL for a number outside 0..7. */
const char *ZEXconfig_week_day_stringize(uint32_t value);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
