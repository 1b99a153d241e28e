/*
 * Bit-field sets: a 16-bit bit count followed by the bits; bit n lives in
 * byte n / 8 under the mask 1 << (n % 8).  The count is set by the owner of
 * the field (init) and the base functions trust it: the storage after the
 * count must hold (count + 7) / 8 bytes.
 *
 * Sets and their text forms (JSON texts; the reference parsers read the same
 * text as typed on a command line, with or without the leading word):
 *   VLAN set        4094 bits, bit i = VLAN i + 1    "vlan 1,10-20"  ("" empty)
 *   E1 timeslots    32 bits, bit i = timeslot i      "timeslots 1-31" ("" empty)
 *   alarms          113 bits, bit n = alarm code n   "ALARM_FAN_FAILED,ALARM_SNMP_LINKUP" ("" empty)
 *   l2proto-forward 16 bits, one per layer-2 protocol "stp lacp lldp" ("" empty)
 * Lists are written in ascending order, runs of two or more as "a-b"; parse
 * accepts single numbers and ranges in any order.  A text that does not
 * convert is refused as a whole and the field is left unchanged.
 *
 * The base hexadecimal text is two lower-case hex digits per byte, byte 0
 * first (the utility library's lh_bf text form).
 *
 * Results: 0 success / -1 failure (nonzero means failure for the JSON
 * callbacks); predicates nonzero for true.
 *
 * Threads: may be called from several threads at once: these functions keep
 * no state between calls, and the text of an unnamed code is per thread.
 */
#ifndef ZEX_PLATFORM_ZEXCONFIG_BF_H
#define ZEX_PLATFORM_ZEXCONFIG_BF_H

#include <stddef.h>
#include <stdint.h>

#include "zexconfig/object.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

#define ZEXCONFIG_BF_VLANS_CNT 4094
#define ZEXCONFIG_BF_E1_TIMESLOTS_CNT 32
#define ZEXCONFIG_BF_ALARMS_CNT 113
#define ZEXCONFIG_BF_L2PROTO_CNT 16

typedef struct ZEX_PACKED ZEXconfig_bf_vlans {
    uint16_t cnt;
    uint8_t bits[512];
} ZEXconfig_bf_vlans_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_bf_vlans_t) == 514, "VLAN set is 514 bytes");

typedef struct ZEX_PACKED ZEXconfig_bf_e1_timeslots {
    uint16_t cnt;
    uint8_t bits[4];
} ZEXconfig_bf_e1_timeslots_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_bf_e1_timeslots_t) == 6, "E1 timeslot set is 6 bytes");

typedef struct ZEX_PACKED ZEXconfig_bf_alarms {
    uint16_t cnt;
    uint8_t bits[16];
} ZEXconfig_bf_alarms_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_bf_alarms_t) == 18, "alarm set is 18 bytes");

typedef struct ZEX_PACKED ZEXconfig_bf_l2proto {
    uint16_t cnt;
    uint8_t bits[2];
} ZEXconfig_bf_l2proto_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_bf_l2proto_t) == 4, "l2proto-forward set is 4 bytes");

/* ---- Any bit field (void * is one of the records above or alike) ---------- */
void ZEXconfig_bf_base_clear_all(void *bf);
int ZEXconfig_bf_base_set_bit(void *bf, uint32_t idx);
int ZEXconfig_bf_base_clear_bit(void *bf, uint32_t idx);
/* 1 set, 0 clear, -1 for an index outside the field (or a null field). */
int ZEXconfig_bf_base_get_bit(const void *bf, uint32_t idx);
/* The bit count, 0 for a null field. */
uint32_t ZEXconfig_bf_base_cnt(const void *bf);
int ZEXconfig_bf_base_is_empty(const void *bf);
/* dst &= src bit by bit; bits of dst beyond src's count are cleared. */
int ZEXconfig_bf_base_and_bits(void *dst, const void *src);
uint32_t ZEXconfig_bf_base_active_bits_count(const void *bf);
/* Hexadecimal text: parse fills the field (bits past the text cleared) and
 * refuses a bad digit, an odd length, a text longer than the field or a bit
 * beyond the count; size includes the NUL. */
int ZEXconfig_bf_base_parse(void *bf, const char *text);
int ZEXconfig_bf_base_stringize(const void *bf, char *buffer, size_t size);
size_t ZEXconfig_bf_base_get_hex_str_size(const void *bf);

/* ---- VLAN sets -------------------------------------------------------------- */
struct cJSON;
int ZEXconfig_bf_vlans_serialize(struct cJSON *object, const char *key, const void *field);
int ZEXconfig_bf_vlans_deserialize(const struct cJSON *item, void *field);
int ZEXconfig_bf_vlans_parse_refattr(void *field, const char *text);
/* Number of VLANs in the set. */
uint32_t ZEXconfig_bf_vlan_count(const void *field);
/* The VLAN list "1,10-20" with the given separator between items. -1 when it
 * does not fit: the buffer then holds the items that fit followed by "...". */
int ZEXconfig_bf_vlan_stringize(const void *field, char *buffer, size_t size, char separator);

/* ---- E1 timeslots ------------------------------------------------------------- */
int ZEXconfig_bf_e1_timeslots_parse(void *field, const char *text);
int ZEXconfig_bf_e1_timeslots_serialize(struct cJSON *object, const char *key, const void *field);
int ZEXconfig_bf_e1_timeslots_deserialize(const struct cJSON *item, void *field);
int ZEXconfig_bf_e1_timeslots_parse_refattr(void *field, const char *text);
/* Nonzero when the set is the initial one (timeslots 1-31), else 0. */
int ZEXconfig_bf_e1_timeslots_is_default(const void *field);

/* ---- Alarms ---------------------------------------------------------------------
 * Alarm names are those of the alarm registry (zex_system.h); a code that the
 * registry does not know is written "ALARM_<code>". */
/* The name of a code (static text, per thread for unnamed codes), null above 112. */
const char *ZEXconfig_bf_alarms_code_to_name(uint32_t code);
/* 0 and the code of a name (either form), -1 for an unknown name. */
int ZEXconfig_bf_alarms_name_to_code(const char *name, uint32_t *code);
int ZEXconfig_bf_alarms_serialize(struct cJSON *object, const char *key, const void *field);
int ZEXconfig_bf_alarms_deserialize(const struct cJSON *item, void *field);
int ZEXconfig_bf_alarms_parse_refattr(void *field, const char *text);
/* The older hexadecimal text of an alarm set (the base hexadecimal form). */
int ZEXconfig_bf_alarms_parse_to_hex_str(const void *field, char *buffer, size_t size);
int ZEXconfig_bf_alarms_parse_from_hex_str(void *field, const char *text);

/* ---- Layer-2 protocols forwarded ----------------------------------------------
 * Bits: 0 stp, 2 lacp, 3 pnac, 4-13 R4..RD, 14 lldp, 15 RF (bit 1 unused);
 * "all" names every one of them. */
/* Adds the protocol of one word (or "all") to the set. */
int ZEXconfig_bf_l2proto_forward_parse(void *field, const char *word);
/* Blank-separated words; a word given twice is refused. */
int ZEXconfig_bf_l2proto_forward_parse_refattr(void *field, const char *text);
int ZEXconfig_bf_l2proto_forward_serialize(struct cJSON *object, const char *key, const void *field);
int ZEXconfig_bf_l2proto_forward_deserialize(const struct cJSON *item, void *field);
/* The 16 bits as a number (bit n of the set is bit n of the number). */
uint32_t ZEXconfig_bf_l2proto_forward_to_uint(const void *field);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
