/*
 * Base configuration values: enumeration texts, dotted-decimal ids, route
 * distinguishers and BGP extended communities, the security-zone context and
 * the update log directory.
 *
 * Each enumeration is one table of (value, text); its stringize half gives the
 * table's text or null for a value outside it, and its parse half (here or in
 * the owning subsystem, through ZEXconfig_enum_parse) reads exactly the
 * table's texts, case-sensitive.
 *
 * Threads: may be called from several threads at once while no thread
 * changes the path prefix (lh.h); the crypto file checks log a failure,
 * which is unguarded (zex_syslog.h).
 */
#ifndef ZEX_PLATFORM_ZEXCONFIG_VALUES_H
#define ZEX_PLATFORM_ZEXCONFIG_VALUES_H

#include <stddef.h>
#include <stdint.h>

#include "zexconfig/object.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* ---- Enumeration tables ------------------------------------------------------ */
typedef struct ZEXconfig_enum_entry {
    uint32_t value;
    const char *text;
} ZEXconfig_enum_entry_t;
typedef struct ZEXconfig_enum_table {
    const ZEXconfig_enum_entry_t *entries;
    uint32_t count;
} ZEXconfig_enum_table_t;

/* 0 and the value of text; -1 for an unknown or null text (value untouched). */
int ZEXconfig_enum_parse(const ZEXconfig_enum_table_t *table, const char *text, uint32_t *value);
/* The text of value, null when the table has none. */
const char *ZEXconfig_enum_stringize(const ZEXconfig_enum_table_t *table, uint32_t value);
/* A parse that accepts a word its table lacks (storing a stand-in value)
 * says so with ZEXconfig_enum_unknown_kept, so that the load can warn that
 * the word is not kept: ZEXconfig_enum_unknown_kept_count counts those of
 * the calling thread (it wraps; compare two counts). */
void ZEXconfig_enum_unknown_kept(void);
uint32_t ZEXconfig_enum_unknown_kept_count(void);

/* Tables: port speed 1 "auto", 2 "10M", 3 "100M", 4 "1000M", 5 "10G", 6 "25G",
 * 7 "40G", 8 "50G", 9 "100G"; duplex 1 "full", 2 "half", 3 "auto"; channel
 * mode 1 "on", 2 "auto"; LACP timeout 1 "short", 2 "long"; port mode 1
 * "routerport", 2 "switchport", 4 "hybrid"; load balance 1 "src-dst-mac",
 * 2 "src-dst-ip-port", 3 "src-dst-mac-ip", 4 "src-dst-ip", 5
 * "src-dst-mac-ip-port"; switchport mode 1 "general", 2 "e1"; frame types
 * 1 "all", 2 "tagged-only", 3 "untagged-only"; global monitor mode 1
 * "network", 2 "monitor-only"; NetFlow direction 1 "ingress", 2 "egress",
 * 3 "both". */
extern const ZEXconfig_enum_table_t ZEXconfig_enum_port_speed;
extern const ZEXconfig_enum_table_t ZEXconfig_enum_port_duplex;
extern const ZEXconfig_enum_table_t ZEXconfig_enum_port_channel_mode;
extern const ZEXconfig_enum_table_t ZEXconfig_enum_port_lacp_timeout;
extern const ZEXconfig_enum_table_t ZEXconfig_enum_port_mode;
extern const ZEXconfig_enum_table_t ZEXconfig_enum_load_balance;
extern const ZEXconfig_enum_table_t ZEXconfig_enum_switchport_mode;
extern const ZEXconfig_enum_table_t ZEXconfig_enum_switchport_frame_types;
extern const ZEXconfig_enum_table_t ZEXconfig_enum_global_monitor_mode;
extern const ZEXconfig_enum_table_t ZEXconfig_enum_netflow_direction;

const char *ZEXconfig_interfaces_port_speed_stringize(uint32_t value);
const char *ZEXconfig_interfaces_port_duplex_stringize(uint32_t value);
const char *ZEXconfig_interfaces_port_channel_mode_stringize(uint32_t value);
const char *ZEXconfig_interfaces_port_lacp_timeout_stringize(uint32_t value);
const char *ZEXconfig_interfaces_port_port_mode_stringize(uint32_t value);
/* The modes of a mask of port modes, "routerport, switchport" for 3; "invalid"
 * for 0 or a mask with a bit that names no mode. */
const char *ZEXconfig_interfaces_port_modes_stringize(uint32_t mask);
const char *ZEXconfig_interfaces_load_balance_stringize(uint32_t value);
const char *ZEXconfig_interfaces_switchport_mode_stringize(uint32_t value);
const char *ZEXconfig_interfaces_switchport_frame_types_stringize(uint32_t value);
const char *ZEXconfig_interfaces_global_monitor_mode_stringize(uint32_t value);
/* Both halves of the NetFlow direction. An unknown text sets the value to 0,
 * logs "<ZEXconfig_netflow_direction_parse> unknown netflow direction: '%s'"
 * and gives -1; null arguments log PTR_IS_NULL ("str", "data"). */
/* Crypto files named by the configuration, by kind. */
#define ZEXCONFIG_CRYPTO_FILE_CERT 1        /* CA or own certificate */
#define ZEXCONFIG_CRYPTO_FILE_PRIVATE_KEY 2
#define ZEXCONFIG_CRYPTO_FILE_PUBLIC_KEY 3
#define ZEXCONFIG_CRYPTO_FILE_DH 4
#define ZEXCONFIG_CRYPTO_FILE_TA 5          /* TLS authentication key */
#define ZEXCONFIG_CRYPTO_FILE_CRL 6
#define ZEXCONFIG_CRYPTO_FILE_PFX 7         /* PKCS#12 bundle */
/* 0 when the named file (a plain name of at most size bytes) of that kind
 * exists and has the form of its kind; -1 otherwise, with the reason
 * ("crypto file '%s' does not exist", "crypto file '%s' is invalid")
 * appended to err. */
int ZEXconfig_crypto_check_existence(void *root, void *node, const void *name, uint32_t size, uint32_t kind,
                                     ZEXobject_error_description *err);
/* 1 when a file name stays inside its folder (not empty, no '/', not "." or ".."). */
int ZEXconfig_crypto_file_name_is_plain(const char *name);
/* The path of a crypto file of that kind under the path prefix; 0, or -1 for
 * an unknown kind, a name that is not plain or a buffer too small. */
int ZEXconfig_crypto_file_path(const char *name, uint32_t kind, char *buf, size_t size);
/* Content tests of crypto files, parsed with OpenSSL's libcrypto (PEM or
 * DER). Each answers 0 for a valid file, 1 when it is invalid, 2 when it
 * does not exist, 3 when the key type of a certificate cannot be told:
 *   cert         one X.509 certificate inside its validity period; with a
 *                key word (the caller starts it at 0xFFFFFFFF) it writes the
 *                key type (low byte, 1 RSA .. 5 DSA) and a fingerprint of the
 *                public key, which the key test then matches
 *   private key  a private key that opens, with the stored password when it
 *                is encrypted (null: none); after a certificate test it must
 *                be that certificate's key
 *                (or WireGuard's one-line base64 text of a raw X25519 key)
 *   public key   a SubjectPublicKeyInfo or a WireGuard key as above; dh: DH
 *                parameters; crl: an X.509
 *                revocation list; ta: an OpenVPN static key (256 bytes in hex)
 *   pfx          a PKCS#12 bundle whose MAC verifies and that opens with the
 *                stored password (an unset one is the empty password)
 * The clear passwords are wiped after use and nothing is logged.
 * ZEXconfig_crypto_check_existence tests the form of its kind as well (a
 * bundle without its password, an encrypted key without decrypting it). */
int ZEXconfig_crypto_cert_is_valid(const char *name, uint32_t *key_word, int flags);
int ZEXconfig_crypto_private_key_is_valid(const char *name, uint32_t *key_word, const void *password);
int ZEXconfig_crypto_public_key_is_valid(const char *name);
int ZEXconfig_crypto_dh_is_valid(const char *name);
int ZEXconfig_crypto_ta_is_valid(const char *name);
int ZEXconfig_crypto_crl_is_valid(const char *name);
int ZEXconfig_crypto_pfx_is_valid(const char *name, const void *password);

int ZEXconfig_netflow_direction_parse(const char *text, uint32_t *value);
const char *ZEXconfig_netflow_direction_stringize(uint32_t value);

/* The transport of a logging target: "udp" 1, "tcp" 2. Parse answers -1 for
 * another text (the value unchanged); stringize null for another number. */
int ZEXconfig_parse_transport(const char *text, uint32_t *value);
const char *ZEXconfig_stringize_transport(uint32_t value);
/* IPsec authentication method of the L2TP server and the L2TP client tunnels:
 * 0 "none" (not specified), 1 "pre-shared-key", 2 "certificate". Parse gives
 * 0 and the value, or -1 with the value untouched for another text; stringize
 * gives null for a value outside the table. */
int ZEXconfig_l2tp_server_ipsec_authentication_method_parse(const char *text, uint32_t *value);
const char *ZEXconfig_l2tp_server_ipsec_authentication_method_stringize(uint32_t value);

/* Tracking and VRRP pairs: parse (text, out) gives 0 and the value, or -1 with
 * the value untouched; stringize gives null for a value outside the table.
 *   track mode         1 "and", 2 "or"
 *   condition type     1 "sla", 2 "vrrp", 3 "interface"
 *   interface state    1 "up", 2 "down"
 *   SLA mode           1 "state", 2 "reachability"
 *   SLA state          1 "up", 2 "down"
 *   VRRP state         1 "master", 2 "backup"
 *   track-vrrp-change  0 "none", 1 "increment", 2 "decrement" */
#define ZEXCONFIG_ENUM_PAIR(name)                                   \
    extern const ZEXconfig_enum_table_t ZEXconfig_enum_##name;      \
    int ZEXconfig_##name##_parse(const char *text, uint32_t *value); \
    const char *ZEXconfig_##name##_stringize(uint32_t value);
ZEXCONFIG_ENUM_PAIR(tracking_track_track_mode)
ZEXCONFIG_ENUM_PAIR(tracking_condition_condition_type)
ZEXCONFIG_ENUM_PAIR(tracking_condition_interface_state)
ZEXCONFIG_ENUM_PAIR(tracking_condition_sla_mode)
ZEXCONFIG_ENUM_PAIR(tracking_condition_sla_state)
ZEXCONFIG_ENUM_PAIR(tracking_condition_vrrp_state)
ZEXCONFIG_ENUM_PAIR(vrrp_track_vrrp_change)
#undef ZEXCONFIG_ENUM_PAIR

/* IP protocol of a name ("icmp" 1, "igmp" 2, "tcp" 6, "udp" 17, "gre" 47,
 * "esp" 50, "ah" 51, "icmpv6" 58, "ospf" 89, "pim" 103, "vrrp" 112, "l2tp"
 * 115, "sctp" 132; any letter case) or of a decimal number 0-255; -1 for
 * anything else. stringize gives the name of a named protocol, else null. */
int ZEXconfig_parse_ip_protocol(const char *text);
const char *ZEXconfig_stringize_ip_protocol(uint32_t protocol);

/* ---- Dotted-decimal ids (4 bytes, "a.b.c.d", a the high byte) ------------------ */
typedef uint32_t ZEXconfig_dot_decimal_t;
#define ZEXCONFIG_DOT_DECIMAL_STR_SIZE 16
void ZEXconfig_init_dot_decimal(ZEXconfig_dot_decimal_t *value);
/* Four decimal bytes 0-255 without leading zeros; 0 or -1 (value untouched). */
int ZEXconfig_dot_decimal_parse(const char *text, ZEXconfig_dot_decimal_t *value);
/* 0 when the text fits size (16 bytes always do); "" and -1 otherwise. */
int ZEXconfig_dot_decimal_stringize(const ZEXconfig_dot_decimal_t *value, char *buffer, size_t size);
int ZEXconfig_dot_decimal_cmp(const ZEXconfig_dot_decimal_t *a, const ZEXconfig_dot_decimal_t *b);
/* A router id or a route-reflector cluster id is any id but 0.0.0.0. */
int ZEXconfig_dot_decimal_is_valid_router_id(const ZEXconfig_dot_decimal_t *value);
int ZEXconfig_dot_decimal_is_valid_rr_cluster_id(const ZEXconfig_dot_decimal_t *value);

/* ---- Bandwidths (8 bytes: an amount and its unit) -----------------------------
 * Unit codes: 0 kilobits, 1 megabits, 2 gigabits, 3 kilobits per second.
 * Text: the decimal amount, followed by "M", "G" or "K" for units 1, 2 and 3
 * ("100000", "100M", "10G", "100000K"). The integer form is the amount in kilobits per second,
 * UINT32_MAX where it would not fit. */
typedef struct __attribute__((packed)) ZEXconfig_bandwidth {
    uint32_t value;
    uint32_t unit;
} ZEXconfig_bandwidth_t;
void ZEXconfig_init_bandwidth(ZEXconfig_bandwidth_t *value, uint32_t amount, uint32_t unit);
/* 0, or -1 for another text (value untouched). */
int ZEXconfig_bandwidth_parse(const char *text, ZEXconfig_bandwidth_t *value);
int ZEXconfig_bandwidth_stringize(const ZEXconfig_bandwidth_t *value, char *buffer, size_t size);
uint32_t ZEXconfig_bandwidth_to_int(const ZEXconfig_bandwidth_t *value);

/* ---- OSPF summary names ------------------------------------------------------
 * "<area> <prefix>": a dotted area id and a prefix. 0 with both filled; -1 a
 * null argument, -2 no area, -3 no prefix (or more words), -4 a prefix with
 * host bits set. The "advertise" choice: "advertise" 0, "not-advertise" 1;
 * parse answers -1 for another text (logged) and leaves the value alone. */
struct network_ip_prefix;
int ZEXconfig_routing_ospf_summary_parse(const char *name, ZEXconfig_dot_decimal_t *area, struct network_ip_prefix *prefix);
int ZEXconfig_routing_ospf_summary_advertise_parse(const char *text, uint32_t *value);

/* ---- BGP extended communities and route distinguishers -----------------------
 * The value of a route target or route distinguisher is three parts: the
 * global administrator (32 bits: an AS number or an IPv4 address, a the high
 * byte), the local administrator (32 bits) and the type (16 bits):
 *   type 0  "AS:nn"        AS 1-65535, nn 0-4294967295
 *   type 1  "a.b.c.d:nn"   nn 0-65535
 *   type 2  "AS:nn"        AS 65536-4294967295, nn 0-65535
 * A text holds at most 24 characters. */
#define ZEXCONFIG_BGP_EXTCOMMUNITY_STR_SIZE 25
/* 0 and the three parts for a valid text; -1 otherwise (nothing written). */
int ZEXconfig_bgp_extcommunity_parse_data(const char *text, uint32_t *global, uint32_t *local,
                                          uint16_t *type);
/* Writes "<global><separator><local>" into dest (size bytes, separator null
 * meaning ":"); the end of the text, or null when the parts are not valid or
 * the text does not fit (dest then holds ""). */
char *ZEXconfig_bgp_extcommunity_data_stringize(char *dest, size_t size, uint32_t global,
                                                uint32_t local, uint16_t type, const char *separator);

/* Route distinguisher (type code 50), 12 bytes; all zero is unset. */
typedef struct ZEX_PACKED ZEXconfig_route_distinguisher {
    uint32_t global;
    uint32_t local;
    uint16_t type;
    uint16_t reserved;
} ZEXconfig_route_distinguisher_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_route_distinguisher_t) == 12, "route distinguisher is 12 bytes");
void ZEXconfig_init_route_distinguisher(ZEXconfig_route_distinguisher_t *rd);
int ZEXconfig_route_distinguisher_is_set(const ZEXconfig_route_distinguisher_t *rd);
/* 0 when both hold the same value. */
int ZEXconfig_route_distinguisher_cmp(const ZEXconfig_route_distinguisher_t *a,
                                      const ZEXconfig_route_distinguisher_t *b);
/* Text as above; "" is the unset value both ways. 0 or -1 (value untouched). */
int ZEXconfig_route_distinguisher_parse(const char *text, ZEXconfig_route_distinguisher_t *rd);
int ZEXconfig_route_distinguisher_stringize(const ZEXconfig_route_distinguisher_t *rd, char *buffer,
                                            size_t size);

/* ---- Block context and files --------------------------------------------------- */
#define ZEXCONFIG_SECURITY_ZONES_CTX_SIZE 2176
/* Empties the 2,176-byte security-zone context; 0, or -1 for a null pointer. */
int ZEXconfig_security_zones_ctx_init(void *ctx);

/* The directory that upgrades write their logs of updated configurations to. */
#define ZEXCONFIG_UPDATE_LOG_PATH "/tmp/updated_configs/"
/* Makes "/tmp/updated_configs/" (under the path prefix of lh.h, with missing
 * parents) with mode 0700, or accepts it when it already is a directory of
 * ours; a link or another file in its place, or one owned by someone else,
 * is refused. 0 or -1. */
int ZEXconfig_prepare_update_log_path(void);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
