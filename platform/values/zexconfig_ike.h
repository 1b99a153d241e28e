/*
 * IKE subnet element names.
 *
 * An IKE subnet entry is keyed by one text that holds all its key fields:
 *   "<gateway> <side> <network>  "               no protocol
 *   "<gateway> <side> <network> <protocol> "     a protocol, no port
 *   "<gateway> <side> <network> <protocol> <port>"
 * with side "l" (local) or "r" (remote) and network "any", "dynamic" or a
 * prefix text. ZEXconfig_ike_subnet_name_parse reads such a text into the key
 * fields of the entry's record; the blanks between the words may be repeated
 * and trailing blanks are optional.
 *
 * Threads: may be called from several threads at once: these functions keep
 * no state between calls.
 */
#ifndef ZEX_PLATFORM_ZEXCONFIG_IKE_H
#define ZEX_PLATFORM_ZEXCONFIG_IKE_H

#include <stdint.h>

#include "network.h"
#include "zexconfig/object.h"
#include "zexconfig_values.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

#define ZEXCONFIG_IKE_SUBNET_GATEWAY_SIZE 32
#define ZEXCONFIG_IKE_SUBNET_PROTOCOL_SIZE 10

/* The IKE subnet element record (104 bytes). */
typedef struct ZEX_PACKED ZEXconfig_ike_subnet {
    ZEXobject_header_t hdr;
    char gateway[ZEXCONFIG_IKE_SUBNET_GATEWAY_SIZE];
    uint8_t local;                 /* 1 local side, 0 remote side */
    network_ip_prefix_t prefix;    /* unset when the network is "any" or "dynamic" */
    char protocol[ZEXCONFIG_IKE_SUBNET_PROTOCOL_SIZE];  /* empty: no protocol */
    int32_t port;                  /* -1: no port */
    uint32_t any;
    uint32_t dynamic;
} ZEXconfig_ike_subnet_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ike_subnet_t) == 104, "IKE subnet record is 104 bytes");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ike_subnet_t, local) == 41, "side flag at 41");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ike_subnet_t, prefix) == 42, "prefix at 42");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ike_subnet_t, protocol) == 82, "protocol at 82");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ike_subnet_t, port) == 92, "port at 92");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ike_subnet_t, any) == 96, "any at 96");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ike_subnet_t, dynamic) == 100, "dynamic at 100");

/* Fills the key fields of the record (gateway, side, prefix, protocol, port,
 * any, dynamic) from an element name; the header is left alone. 0 on success;
 * -1 for a text that is not such a name (a word too long for its field, a
 * side other than l/r, a bad prefix, a port outside 0-65535, extra words), in
 * which case the record is unchanged. */
int ZEXconfig_ike_subnet_name_parse(const char *name, void *subnet);

/* IPsec and IKE algorithm codes. Authentication: 0 md5, 1 md5_128, 2 sha1,
 * 3 sha256, 4 sha384, 5 sha512, 6 aesxcbc, 7 aescmac, 8 sha256_96 (9 unset,
 * no text). Encryption: 0 null, 1-3 aes128/192/256, 4 3des, 5 des,
 * 6 blowfish128, 7 blowfish256, 8-10 aes128ctr/192ctr/256ctr, 11-28 the AES
 * CCM and GCM ciphers by key size and ICV length (8, 12, 16), 29-31
 * camellia128/192/256, 32-34 their counter modes, 35 chacha20poly1305 (36
 * unset, no text). Protocol: 1 "ah", 2 "esp". DH groups: the codes 1-21 of
 * the IKE proposals, texts the group numbers ("1" .. "31"), 0 unset.
 * Parse gives 0 and the code, or -1 with the value untouched; stringize gives
 * null for a code without text. */
extern const ZEXconfig_enum_table_t ZEXconfig_enum_ipsec_authentication_algorithm;
extern const ZEXconfig_enum_table_t ZEXconfig_enum_ipsec_encryption_algorithm;
extern const ZEXconfig_enum_table_t ZEXconfig_enum_ipsec_protocol;
extern const ZEXconfig_enum_table_t ZEXconfig_enum_ike_dh_group;
int ZEXconfig_ipsec_authentication_algorithm_parse(const char *text, uint32_t *value);
const char *ZEXconfig_ipsec_authentication_algorithm_stringize(uint32_t value);
int ZEXconfig_ipsec_encryption_algorithm_parse(const char *text, uint32_t *value);
const char *ZEXconfig_ipsec_encryption_algorithm_stringize(uint32_t value);
int ZEXconfig_ipsec_protocol_parse(const char *text, uint32_t *value);
const char *ZEXconfig_ipsec_protocol_stringize(uint32_t value);
const char *ZEXconfig_ike_proposal_authentication_algorithm_stringize(uint32_t value);
const char *ZEXconfig_ike_proposal_encryption_algorithm_stringize(uint32_t value);
const char *ZEXconfig_ike_proposal_dh_group_stringize(uint32_t value);
/* The key size in bits of an encryption algorithm (salt or nonce included,
 * as a manual key carries it), and the largest key in bits of an
 * authentication algorithm; -1 for a code they do not know. */
int ZEXconfig_get_enc_algo_key_size_in_bits(uint32_t algorithm);
int ZEXconfig_get_auth_algo_key_size_in_bits(uint32_t algorithm);
/* IKE identity types of gateways and keyring keys: 1 "any", 2 "ipv4",
 * 3 "dns", 4 "keyid", 5 "network", 6 "email" (0 invalid). Parse answers the
 * number, or -1 for a text it does not know; stringize gives null for a
 * number without text. */
extern const ZEXconfig_enum_table_t ZEXconfig_enum_ike_gateway_id_type;
int ike_gateway_id_type_parse(const char *text);
const char *ike_gateway_id_type_stringize(uint32_t value);
/* The VPN modes of IKE gateways and manually keyed VPNs: 1 "policy-based",
 * 2 "route-based" (0 unset, no text); gateway versions 1 "v1-only",
 * 2 "v2-only"; establish criteria 1 "by-request", 2 "route", 3 "immediate".
 * Parse gives 0 and the code, or -1 with the value untouched; stringize gives
 * null for a code without text. */
extern const ZEXconfig_enum_table_t ZEXconfig_enum_ipsec_vpn_mode;
int ZEXconfig_ipsec_vpn_mode_parse(const char *text, uint32_t *value);
const char *ZEXconfig_ipsec_vpn_mode_stringize(uint32_t value);
const char *ZEXconfig_ike_gateway_mode_stringize(uint32_t value);
const char *ZEXconfig_ike_gateway_version_stringize(uint32_t value);
const char *ZEXconfig_ipsec_vpn_ike_establish_criteria_stringize(uint32_t value);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
