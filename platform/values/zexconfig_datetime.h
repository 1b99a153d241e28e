/*
 * Date and time values (attribute type 58): the C library's broken-down time
 * as this 32-bit target lays it out, eleven 32-bit words (seconds, minutes,
 * hours, day of the month, month 0-11, years since 1900, weekday, day of the
 * year, daylight flag, UTC offset, zone pointer).
 *
 * Text form: "YYYY-MM-DD HH:MM:SS" for a date, "HH:MM:SS" for a time of day
 * (day, month and year all zero); "YYYY-MM-DD" reads as midnight of that day.
 * The unset value (seconds, minutes and hours -1, the rest zero) is the empty
 * text. A text is read for its shape (each field digits only, up to two of
 * them, up to four for the year, with nothing before, between or after the
 * fields but the separators), its ranges (00:00:00-23:59:59, years 1900-9999)
 * and a day that exists in the Gregorian calendar: 31 April or 29 February of
 * a common year is refused like any text that is no date.
 *
 * Threads: may be called from several threads at once: these functions keep
 * no state between calls.
 */
#ifndef ZEX_PLATFORM_ZEXCONFIG_DATETIME_H
#define ZEX_PLATFORM_ZEXCONFIG_DATETIME_H

#include <stddef.h>
#include <time.h>

#include "zexconfig/object.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

typedef struct tm ZEXconfig_datetime_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_datetime_t) == 44, "date and time value is 44 bytes");

/* The unset value. */
void ZEXconfig_datetime_init_unset(ZEXconfig_datetime_t *value);
int ZEXconfig_datetime_is_unset(const ZEXconfig_datetime_t *value);
/* 0 and the value written (the words after the year zeroed), or -1 with the
 * value unchanged. */
int ZEXconfig_datetime_parse(const char *text, ZEXconfig_datetime_t *value);
/* 0 when the text fitted, -1 otherwise (or for a value out of the text's ranges). */
int ZEXconfig_datetime_stringize(const ZEXconfig_datetime_t *value, char *buffer, size_t size);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
