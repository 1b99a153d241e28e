/*
 * Text forms of the address kinds of a remote-access server's address
 * sub-nodes: its local address (0 none, 1 object group, 2 address), its
 * client address range (0 none, 1 object group, 2 address range) and its
 * outside address (0 none, 1 object group, 2 address, 3 interface); and the
 * authentication mode of a PPTP or L2TP server (0 none, 1 local, 2 radius).
 *
 * parse: 0 with the value stored, -1 for an unknown text (an error line
 * names it) or a null argument. stringize: the text, or null for a value
 * without one.
 *
 * Threads: may be called from several threads at once: these functions keep
 * no state between calls.
 */
#ifndef ZEX_PLATFORM_ZEXCONFIG_REMOTE_ACCESS_H
#define ZEX_PLATFORM_ZEXCONFIG_REMOTE_ACCESS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

int ZEXconfig_remote_access_local_type_parse(const char *text, uint32_t *value);
const char *ZEXconfig_remote_access_local_type_stringize(uint32_t value);
int ZEXconfig_remote_access_remote_type_parse(const char *text, uint32_t *value);
const char *ZEXconfig_remote_access_remote_type_stringize(uint32_t value);
int ZEXconfig_remote_access_outside_type_parse(const char *text, uint32_t *value);
const char *ZEXconfig_remote_access_outside_type_stringize(uint32_t value);
int ZEXconfig_remote_access_authentication_mode_parse(const char *text, uint32_t *value);
const char *ZEXconfig_remote_access_authentication_mode_stringize(uint32_t value);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
