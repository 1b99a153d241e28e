/*
 * The alarm enable field of a configuration file: "alarms" "enabled" holds a
 * bit field of 113 bits (bit n stands for alarm code n) in the platform's
 * hexadecimal text form. Upgrade steps that renumber alarms use these two
 * functions to open room for new codes without losing the existing settings.
 */
#ifndef ZEX_MIGRATION_ALARM_FIELD_H
#define ZEX_MIGRATION_ALARM_FIELD_H

#include <cjson/cJSON.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Bit count of the alarm enable field. */
#define ZEX_ALARM_FIELD_BITS 113
/* Bit preset in the field before a stored text is read into it. */
#define ZEX_ALARM_FIELD_PRESET_BIT 41

/* Reads "enabled" of the "alarms" object into bf_alarms (a bit field of the
 * base value library whose count is already set). 0, or -1 with a log line. */
int parse_alarms_hex_str_from_json_to_bf(void *bf_alarms, cJSON *alarms_json);

/* Inserts count alarm positions (further int arguments, in that order) into
 * the stored field and writes it back in place of "enabled". Without an
 * "alarms" object nothing changes and the result is 0; -1 on any failure, in
 * which case "enabled" keeps its old text. */
int update_alarm_flags(cJSON *alarms_json, int count, ...);

#ifdef __cplusplus
}
#endif

#endif
