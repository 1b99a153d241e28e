/*
 * Access-list match values: an IPv4 address with a wildcard mask and a MAC
 * address with a mask, and the rule action enumeration.
 *
 * IPv4 address with wildcard (attribute type 19, 12 bytes): a set word (1 once
 * a value was parsed, 0 after init), the address, then the wildcard mask (bits
 * 1 = the bit is ignored), both in network order. Text form "A W" (two dotted
 * quads); "any" reads as 0.0.0.0 255.255.255.255 and "host A" as A 0.0.0.0.
 * The empty text is the unset value. A value is valid when it was set and is
 * not 0.0.0.0 with wildcard 0.0.0.0, the placeholder a new rule starts with.
 *
 * MAC address with mask (attribute type 26, network_mac_address_wildcard_t,
 * zexconfig_mac_wildcard.h): in rules "any" (no mask bit set, the initial
 * value), "M" (every bit must match) or "M K" (mask K, bits 1 = the bit must
 * match).
 *
 * Threads: may be called from several threads at once: these functions keep
 * no state between calls.
 */
#ifndef ZEX_PLATFORM_ZEXCONFIG_ACL_H
#define ZEX_PLATFORM_ZEXCONFIG_ACL_H

#include <stddef.h>
#include <stdint.h>

#include "network.h"
#include "zexconfig_mac_wildcard.h"
#include "zexconfig_values.h"
#include "zexconfig/object.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

typedef struct ZEX_PACKED ZEXconfig_ip_address_wildcard {
    uint32_t is_set;
    uint8_t address[4];
    uint8_t wildcard[4];
} ZEXconfig_ip_address_wildcard_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ip_address_wildcard_t) == 12, "address with wildcard is 12 bytes");

/* The unset value (all zero). */
void ZEXconfig_init_ip_address_wildcard(ZEXconfig_ip_address_wildcard_t *value);
/* Reads an address and a wildcard, each a dotted quad; 0, or -1 with the value
 * untouched. */
int ZEXconfig_ip_address_wildcard_parse(const char *address, const char *wildcard,
                                        ZEXconfig_ip_address_wildcard_t *value);
/* The one-text forms above; 0, or -1 with the value untouched. */
int ZEXconfig_ip_address_wildcard_from_text(const char *text, ZEXconfig_ip_address_wildcard_t *value);
/* "A W"; the unset value gives "". 0, or -1 when it does not fit. */
int ZEXconfig_ip_address_wildcard_stringize(const ZEXconfig_ip_address_wildcard_t *value, char *buffer, size_t size);
int ZEXconfig_ip_address_wildcard_is_valid(const ZEXconfig_ip_address_wildcard_t *value);

/* MAC masks in access-list rules (the value and its initial unset form are
 * those of zexconfig_mac_wildcard.h). 1 when no mask bit is set, the unset
 * value included: every address matches. */
int ZEXconfig_mac_address_wildcard_is_any(const network_mac_address_wildcard_t *value);
/* The rule text forms: "any" (the unset value), "M" (every bit must match) or
 * "M K"; 0, or -1 with the value untouched. */
int ZEXconfig_mac_address_wildcard_from_text(const char *text, network_mac_address_wildcard_t *value);
/* "any" for a value that matches every address, else "M K"; 0, or -1 when it
 * does not fit ("" then). */
int ZEXconfig_mac_address_wildcard_to_text(const network_mac_address_wildcard_t *value, char *buffer, size_t size);

/* Link-layer protocol match (attribute type 29, 3 bytes): a kind byte, then
 * two value bytes. Kind 0: none (text ""); 1: any protocol ("any", the
 * initial value); 2: an ethertype, big-endian in the value bytes ("ethertype
 * 0x0800"); 3: a link-layer protocol by name in the second byte: 1 "stp",
 * 2 "lacp", 3 "lldp" (control protocols sent to their own reserved MAC
 * addresses), 4 "arp", 5 "ipv4", 6 "ipv6". */
typedef struct ZEX_PACKED ZEXconfig_match_ll_protocol_data {
    uint8_t kind;
    uint8_t value[2];
} ZEXconfig_match_ll_protocol_data_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_match_ll_protocol_data_t) == 3, "link-layer protocol match is 3 bytes");
enum {
    ZEXCONFIG_LL_PROTOCOL_NONE = 0,
    ZEXCONFIG_LL_PROTOCOL_ANY = 1,
    ZEXCONFIG_LL_PROTOCOL_ETHERTYPE = 2,
    ZEXCONFIG_LL_PROTOCOL_NAMED = 3
};
void ZEXconfig_match_ll_protocol_data_init(ZEXconfig_match_ll_protocol_data_t *value);
int ZEXconfig_match_ll_protocol_data_parse(const char *text, ZEXconfig_match_ll_protocol_data_t *value);
/* 0, or -1 for a kind or name without text or a buffer too small ("" then). */
int ZEXconfig_match_ll_protocol_data_stringize(const ZEXconfig_match_ll_protocol_data_t *value, char *buffer, size_t size);

/* Access-list rule actions: 0 "permit", 1 "deny"; 2 stands for no action and
 * has no text. Parse: 0, or -1 for an unknown or null text (value untouched);
 * stringize: the text, or null. */
enum { ZEXCONFIG_ACL_ACTION_PERMIT = 0, ZEXCONFIG_ACL_ACTION_DENY = 1, ZEXCONFIG_ACL_ACTION_NONE = 2 };
extern const ZEXconfig_enum_table_t ZEXconfig_enum_acl_rule_action;
int ZEXconfig_parse_acl_rule_action(const char *text, uint32_t *value);
const char *ZEXconfig_stringize_acl_rule_action(uint32_t value);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
