/*
 * The alarm enable field of a configuration file: "alarms" "enabled" holds a
 * bit field of 113 bits (bit n stands for alarm code n) in the platform's
 * hexadecimal text form. Upgrade steps that renumber alarms use these two
 * functions to open room for new codes without losing the existing settings.
 */
#ifndef ZEX_MIGRATION_ALARM_FIELD_H
#define ZEX_MIGRATION_ALARM_FIELD_H

#include <cjson/cJSON.h>

#include "zexconfig/migration.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Bit count of the alarm enable field. */
#define ZEX_ALARM_FIELD_BITS 113
/* Bit preset in the field before a stored text is read into it. */
#define ZEX_ALARM_FIELD_PRESET_BIT 41

#ifdef __cplusplus
}
#endif

#endif
