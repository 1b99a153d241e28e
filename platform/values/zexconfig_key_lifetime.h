/*
 * Key lifetimes (attribute type 10, 8 bytes): the period in which an
 * authentication key is accepted or sent, as two unsigned 32-bit counts of
 * seconds since 1970-01-01 00:00:00 UTC: the first second of the period and
 * the first second after it. An end of 0xFFFFFFFF has no end ("infinite").
 *
 * Text form: "YYYY-MM-DD HH:MM:SS YYYY-MM-DD HH:MM:SS" or
 * "YYYY-MM-DD HH:MM:SS infinite". The initial range starts at the epoch and
 * never ends. A text is read for its shape and ranges only, so that a stored
 * range whose end lies before its start can be refused by its check with the
 * key's own message.
 *
 * Threads: may be called from several threads at once: these functions keep
 * no state between calls.
 */
#ifndef ZEX_PLATFORM_ZEXCONFIG_KEY_LIFETIME_H
#define ZEX_PLATFORM_ZEXCONFIG_KEY_LIFETIME_H

#include <stddef.h>
#include <stdint.h>

#include "zexconfig/object.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

#define ZEXCONFIG_KEY_LIFETIME_INFINITE 0xFFFFFFFFu

typedef struct ZEX_PACKED ZEXconfig_range_date_time {
    uint32_t start;
    uint32_t end;
} ZEXconfig_range_date_time_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_range_date_time_t) == 8, "key lifetime is 8 bytes");

/* The initial range: from the epoch, without end. */
void ZEXconfig_range_date_time_init(void *value);
/* 0 when the range is valid (its start lies before its end), -1 otherwise
 * or without a value. */
int ZEXconfig_init_range_date_time_is_valid(const void *value);
/* 0 and the value written, or -1 with the value unchanged. */
int ZEXconfig_range_date_time_parse(const char *text, void *value);
/* 0 when the text fitted, -1 otherwise. */
int ZEXconfig_range_date_time_stringize(const void *value, char *buffer, size_t size);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
