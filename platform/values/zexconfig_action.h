/*
 * Integer actions: the numeric value of a route-map set (a local preference,
 * a metric, a weight), either a value to set or an amount to add to the
 * current one.
 *
 * Text form: "N" (set N, N may be negative), "+N" (add N); an unset action
 * (the value all ones with mode set) has the empty text.
 *
 * Threads: may be called from several threads at once: these functions keep
 * no state between calls.
 */
#ifndef ZEX_PLATFORM_ZEXCONFIG_ACTION_H
#define ZEX_PLATFORM_ZEXCONFIG_ACTION_H

#include <stddef.h>
#include <stdint.h>

#include "zexconfig/object.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

enum { ZEXconfig_action_int_set = 0, ZEXconfig_action_int_add = 1 };

/* The 12-byte action value (attribute type code 52). */
typedef struct ZEX_PACKED ZEXconfig_action_int {
    int64_t value;
    uint32_t mode;
} ZEXconfig_action_int_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_action_int_t) == 12, "integer action is 12 bytes");

#define ZEXCONFIG_ACTION_INT_UNSET ((int64_t)-1)

/* Stores the value with its mode; -1 for a null action or an unknown mode. */
int ZEXconfig_action_int_init(void *action, int64_t value, int mode);
/* Writes the text form; 0, or -1 when it does not fit (the buffer then holds
 * the empty text) or the action is null or of an unknown mode. */
int ZEXconfig_action_int_stringize(const void *action, char *buffer, size_t size);
/* Reads the text form; -1 for anything else, the action unchanged. */
int ZEXconfig_action_int_parse(void *action, const char *text);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
