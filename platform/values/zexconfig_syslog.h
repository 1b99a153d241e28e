/*
 * Logging values of the base configuration library: severities, the
 * transports and identifier types of remote syslog hosts, the table of the
 * router's processes that log filters name, and the errdisable causes.
 *
 * Threads: may be called from several threads at once: the tables are
 * constant.
 */
#ifndef ZEX_PLATFORM_ZEXCONFIG_SYSLOG_H
#define ZEX_PLATFORM_ZEXCONFIG_SYSLOG_H

#include <stdint.h>

#include "zexconfig_values.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

#define ZEXCONFIG_SYSLOG_SEVERITY_UNSET 0xFFFFFFFFu

/* The word of a severity (a single bit, 0 "none"); NULL for any other
 * number, the unset one among them. */
const char *ZEXconfig_syslog_stringize_severity(uint32_t severity);

/* Transports of remote hosts: ZEXconfig_parse_transport and
 * ZEXconfig_stringize_transport of zexconfig_values.h. */

/* Identifier types of the messages sent to remote hosts: 0 "hostname",
 * 1 "ip-address", 2 "fqdn", 3 "none". */
#define ZEXCONFIG_SYSLOG_IDENTIFIER_FQDN 2u
int ZEXconfig_syslog_parse_identifier_type(const char *text, uint32_t *value);
const char *ZEXconfig_syslog_stringize_identifier_type(uint32_t value);

/* The router's processes: type numbers 0..61 each with a name. */
#define ZEXCONFIG_SYSLOG_PROCESS_TYPES 62u
typedef struct ZEXconfig_syslog_process {
    const char *name;
    uint32_t type;
} ZEXconfig_syslog_process_t;
/* The entry of that name or number; NULL when the table has none. */
const ZEXconfig_syslog_process_t *ZEXconfig_syslog_process_get_by_name(const char *name);
const ZEXconfig_syslog_process_t *ZEXconfig_syslog_process_get_by_id(uint32_t type);

/* Errdisable causes: the number of a supported cause, or 0xFFFFFFFF; its
 * text, or NULL. */
uint32_t ZEXconfig_errdisable_cause_parse(const char *text);
const char *ZEXconfig_errdisable_cause_stringize(uint32_t cause);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
