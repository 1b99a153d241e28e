/*
 * Text helpers of the base configuration value library.
 *
 * Threads: may be called from several threads at once: these functions keep
 * no state between calls.
 */
#ifndef ZEX_PLATFORM_ZEXCONFIG_TEXT_H
#define ZEX_PLATFORM_ZEXCONFIG_TEXT_H

#include <stddef.h>

#include "zexconfig/object.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* Formats at position pos inside the bounded buffer [buffer, buffer + size).
 * Returns the new end of the text, or null when pos lies outside the buffer,
 * the format fails, or the text does not fit (the buffer then holds the
 * truncated, terminated text). Used as
 *   err->end = ZEXconfig_snprintf(err, 768, err->end, "...", ...);   (append)
 *   ZEXconfig_snprintf(err, 768, err->text, "...", ...);              (replace)
 * where the first argument is the record (its text starts the buffer). */
char *ZEXconfig_snprintf(void *buffer, size_t size, char *pos, const char *format, ...)
    __attribute__((format(printf, 4, 5)));

/* Puts the formatted text in front of the reason already in the error record
 * and returns the new end of the whole text (the caller stores it in
 * err->end). Null when the record is missing or the joined text does not fit
 * its 768 bytes; the record is then unchanged. */
char *ZEXconfig_snprintf_prepend(ZEXobject_error_description *err, const char *format, ...)
    __attribute__((format(printf, 2, 3)));

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
