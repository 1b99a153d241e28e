/*
 * NTP remote peer types: 1 "server", 2 "pool", 3 "peer".
 *
 * Threads: may be called from several threads at once.
 */
#ifndef ZEX_PLATFORM_ZEXCONFIG_NTP_H
#define ZEX_PLATFORM_ZEXCONFIG_NTP_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* The type of the text, 0 when it names none. */
uint32_t ZEXconfig_ntp_remote_peer_parse_type(const char *text);
/* The text of the type, or NULL for a number that names none. */
const char *ZEXconfig_ntp_remote_peer_stringize_type(uint32_t type);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
