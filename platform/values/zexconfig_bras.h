/*
 * Subscriber-access values: the texts of the filter and default actions of
 * a subscriber-control instance (1 "permit", 2 "deny", 3 "redirect") and the
 * SoftGRE tunnel types (1 "data", 2 "management").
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
/* A SoftGRE tunnel type: 0 with the value written, -1 for another text (a
 * null text is logged); the word of a type, or null for 0 and other numbers. */
int ZEXconfig_tunnels_softgre_tunnel_type_parse(const char *str, uint32_t *value);
const char *ZEXconfig_tunnels_softgre_tunnel_type_stringize(uint32_t value);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
