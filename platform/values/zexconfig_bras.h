/*
 * Subscriber-control values: the texts of the filter and default actions of
 * an instance (1 "permit", 2 "deny", 3 "redirect").
 *
 * Threads: may be called from several threads at once: these functions keep
 * no state between calls.
 */
#ifndef ZEX_PLATFORM_ZEXCONFIG_BRAS_H
#define ZEX_PLATFORM_ZEXCONFIG_BRAS_H

#include <stdint.h>

#include "zexconfig_values.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* The action table, from which the parse functions of the instance come. */
extern const ZEXconfig_enum_table_t ZEXconfig_enum_bras_action;
/* The word of an action, or null for a number without one. */
const char *ZEXconfig_bras_global_bras_filter_action_stringize(uint32_t value);
const char *ZEXconfig_bras_global_bras_default_action_stringize(uint32_t value);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
