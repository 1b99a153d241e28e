/*
 * Network value library: IPv4/IPv6 addresses, prefixes, address ranges,
 * address-and-port pairs, transport ports and port ranges, the IP version
 * selector, MAC addresses (with masks) and NSAP addresses.
 *
 * Conventions
 * - Values are packed records in host byte order for the words (version word,
 *   prefix length, ports); address bytes are always kept in network order.
 * - parse/create functions return 0 on success and -1 on failure; on failure
 *   the output value is left unchanged. Text is never truncated or guessed:
 *   trailing garbage, out-of-range fields and incomplete forms are refused.
 * - stringize functions write a NUL-terminated text and return 0, or -1 when
 *   the value is not valid or the buffer is too small (the buffer then holds
 *   the empty text when its size is at least 1).
 * - Predicates return nonzero for true and 0 for false; a null pointer is false.
 * - cmp functions return <0, 0, >0 (0 when equal); eq functions return 1 when
 *   equal, else 0.
 * - The _static variants return a text in a buffer of their own (one buffer
 *   per function and thread); the text holds until the next call of that
 *   function. On failure they return the empty text "".
 * - Threads: every function may be called from several threads at once: they
 *   keep no state between calls, log nothing, and the factory MAC address is
 *   guarded by a lock.
 */
#ifndef ZEX_PLATFORM_NETWORK_H
#define ZEX_PLATFORM_NETWORK_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* ---- IP version words and the version selector ------------------------- */

/* An address version word is 1 (IPv4) or 2 (IPv6); 0 means unset; 4 marks
 * a host name (below).
 * A version selector is a mask of those bits: 1 IPv4, 2 IPv6, 3 both. */
typedef uint32_t network_ip_version_t;

#define NETWORK_IP_VERSION_NONE 0u
#define NETWORK_IP_VERSION_4 1u
#define NETWORK_IP_VERSION_6 2u
#define NETWORK_IP_VERSION_ANY 3u
/* The version word of an address value that holds a DNS host name instead
 * of an address (network_ip_parse_host); no selector names it. */
#define NETWORK_IP_VERSION_DNS 4u
/* Characters of a host name in an address value, NUL not included. */
#define NETWORK_IP_HOST_NAME_MAX 31

/* Text sizes, NUL included, that callers size their buffers by. */
#define NETWORK_IP_ADDRESS_STR_SIZE 46
#define NETWORK_IP_PREFIX_STR_SIZE 50
#define NETWORK_IP_ADDRESS_RANGE_STR_SIZE 92
#define NETWORK_IP_ADDRESS_PORT_STR_SIZE 57
#define NETWORK_IP_PORT_RANGE_STR_SIZE 22
#define NETWORK_MAC_ADDRESS_STR_SIZE 18
#define NETWORK_NSAP_ADDRESS_STR_SIZE 51

/* ---- Records --------------------------------------------------------- */

/* IP address, 36 bytes: the version word, then the address bytes in network
 * order (IPv4 in the first 4 bytes, IPv6 in the first 16); the rest is zero.
 * A host name (version word 4) is kept as its NUL-terminated text in the
 * 32 bytes, zero-filled behind it. */
typedef struct __attribute__((packed)) network_ip_address {
    uint32_t version;
    union __attribute__((packed)) {
        uint8_t ip4[4];
        uint8_t ip6[16];
        uint8_t bytes[32];
    } addr;
} network_ip_address_t;

/* Prefix, 40 bytes: an address (host bits allowed) and its length. */
typedef struct __attribute__((packed)) network_ip_prefix {
    network_ip_address_t address;
    uint32_t prefix_len;
} network_ip_prefix_t;

/* Route prefixes have the same layout; is_subnet tells whether host bits are set. */
typedef network_ip_prefix_t network_ip_prefix_route_t;

/* Address range, 72 bytes: first and last address, both inclusive. */
typedef struct __attribute__((packed)) network_ip_address_range {
    network_ip_address_t start;
    network_ip_address_t end;
} network_ip_address_range_t;

/* Transport port: 0xFFFFFFFF while unset; a valid port is 1..65535. */
typedef uint32_t network_ip_port_t;
#define NETWORK_IP_PORT_UNSET 0xFFFFFFFFu
#define NETWORK_IP_PORT_MAX 65535u

/* Port range, 8 bytes: first and last port, both inclusive (0..65535);
 * "any" is 0-65535, the unset range holds 0xFFFFFFFF in both words. */
typedef struct __attribute__((packed)) network_ip_port_range {
    uint32_t first;
    uint32_t last;
} network_ip_port_range_t;

/* Address-and-port pair, 40 bytes. */
typedef struct __attribute__((packed)) network_ip_address_port {
    network_ip_address_t address;
    uint32_t port;
} network_ip_address_port_t;

/* Iterator over the addresses of a range (not stored in configurations). */
typedef struct __attribute__((packed)) network_ip_address_range_iterator {
    network_ip_address_range_t range;
    network_ip_address_t next;
    uint8_t done;
} network_ip_address_range_iterator_t;

/* MAC address, 7 bytes: the six address bytes, then a set flag (1 once a
 * value was stored, 0 after init). */
typedef struct __attribute__((packed)) network_mac_address {
    uint8_t addr[6];
    uint8_t is_set;
} network_mac_address_t;

/* MAC address with mask, 15 bytes (attribute type 26): address, mask (mask
 * bits 1 = the bit must match), and one byte of flags for the base value
 * library's use. */
typedef struct __attribute__((packed)) network_mac_address_wildcard {
    network_mac_address_t address;
    network_mac_address_t mask;
    uint8_t flags;
} network_mac_address_wildcard_t;

/* NSAP address, 21 bytes: a length byte (0 while unset, else 1..20) and the
 * address bytes. */
#define NETWORK_NSAP_ADDRESS_MAX_LEN 20
typedef struct __attribute__((packed)) network_nsap_address {
    uint8_t len;
    uint8_t addr[NETWORK_NSAP_ADDRESS_MAX_LEN];
} network_nsap_address_t;

#ifdef __cplusplus
static_assert(sizeof(network_ip_address_t) == 36, "IP address is 36 bytes");
static_assert(offsetof(network_ip_address_t, addr) == 4, "address bytes follow the version");
static_assert(sizeof(network_ip_prefix_t) == 40, "prefix is 40 bytes");
static_assert(offsetof(network_ip_prefix_t, prefix_len) == 36, "length after the address");
static_assert(sizeof(network_ip_address_range_t) == 72, "range is 72 bytes");
static_assert(offsetof(network_ip_address_range_t, end) == 36, "end after start");
static_assert(sizeof(network_ip_port_t) == 4, "port is 4 bytes");
static_assert(sizeof(network_ip_port_range_t) == 8, "port range is 8 bytes");
static_assert(sizeof(network_ip_address_port_t) == 40, "address-port is 40 bytes");
static_assert(offsetof(network_ip_address_port_t, port) == 36, "port after the address");
static_assert(sizeof(network_mac_address_t) == 7, "MAC address is 7 bytes");
static_assert(sizeof(network_mac_address_wildcard_t) == 15, "MAC with mask is 15 bytes");
static_assert(offsetof(network_mac_address_wildcard_t, mask) == 7, "mask after the address");
static_assert(sizeof(network_nsap_address_t) == 21, "NSAP address is 21 bytes");
#else
_Static_assert(sizeof(network_ip_address_t) == 36, "IP address is 36 bytes");
_Static_assert(sizeof(network_ip_prefix_t) == 40, "prefix is 40 bytes");
_Static_assert(sizeof(network_ip_address_range_t) == 72, "range is 72 bytes");
_Static_assert(sizeof(network_ip_port_range_t) == 8, "port range is 8 bytes");
_Static_assert(sizeof(network_ip_address_port_t) == 40, "address-port is 40 bytes");
_Static_assert(sizeof(network_mac_address_t) == 7, "MAC address is 7 bytes");
_Static_assert(sizeof(network_mac_address_wildcard_t) == 15, "MAC with mask is 15 bytes");
_Static_assert(sizeof(network_nsap_address_t) == 21, "NSAP address is 21 bytes");
#endif

/* ---- Version selector ------------------------------------------------ */

/* 1 for "ipv4", 2 for "ipv6", 3 for "ip" (both), case-insensitive; 0 for any other text. */
network_ip_version_t network_ip_parse_version(const char *text);
/* Selector 1, 2 or 3. */
int network_ip_version_is_valid(network_ip_version_t selector);
/* The version (1 or 2) is among the selected ones. */
int network_ip_version_is_present(network_ip_version_t selector, network_ip_version_t version);
/* Both versions are selected (selector 3). */
int network_ip_version_is_dns(network_ip_version_t selector);
/* Exactly IPv4 (1) / exactly IPv6 (2). */
int network_ip_version_is_ip4(network_ip_version_t selector);
int network_ip_version_is_ip6(network_ip_version_t selector);
int network_ip_version_eq(network_ip_version_t a, network_ip_version_t b);
/* "ipv4", "ipv6", "ip" (both); "unknown" otherwise. Constant texts. */
const char *network_ip_stringize_version(network_ip_version_t selector);
/* "IPv4", "IPv6", "IPv4 or IPv6"; "unknown" otherwise. */
const char *network_ip_stringize_versions(network_ip_version_t selector);
/* "IPv4", "IPv6", "IPv4/IPv6"; "unknown" otherwise. */
const char *network_ip_stringize_version_upper(network_ip_version_t selector);

/* ---- Addresses ------------------------------------------------------- */

/* The unset value: all zero (version 0), not valid. */
void network_ip_address_init(network_ip_address_t *address);
/* A set address: version word 1 or 2 (only the significant bytes count). */
int network_ip_address_is_valid(const network_ip_address_t *address);
/* Still the unset value. */
int network_ip_address_is_default(const network_ip_address_t *address);
/* Version word 1 or 2. */
int network_ip_address_is_ip(const network_ip_address_t *address);
int network_ip_address_is_ip4(const network_ip_address_t *address);
int network_ip_address_is_ip6(const network_ip_address_t *address);
/* The version word (0 for a null pointer). */
network_ip_version_t network_ip_address_get_version(const network_ip_address_t *address);
/* The IPv4 address as a host-order number (127.127.0.0 is 0x7F7F0000); 0 on
 * success, -1 for an address that is not a valid IPv4 address. */
int network_ip_address_uint32_nget(const network_ip_address_t *address, uint32_t *value);
/* Builds a valid IPv4 address from a host-order number. */
void network_ip_address_uint32_nset(network_ip_address_t *address, uint32_t value);

/* Dotted quad or any RFC 4291 IPv6 form (embedded IPv4 included). */
int network_ip_parse_address(const char *text, network_ip_address_t *address);
/* An address as network_ip_parse_address reads it, else a DNS host name
 * (RFC 1123): labels of 1 to 63 letters, digits and hyphens, neither first
 * nor last a hyphen, joined by dots, the last label not all digits (so that
 * a mistyped dotted quad stays refused), one final dot allowed; at most
 * NETWORK_IP_HOST_NAME_MAX characters without that dot. A name is stored
 * in lower case without its final dot, with the version word 4: names that
 * DNS holds equal are equal values. Such a value is not a valid IP address
 * (network_ip_address_is_valid and the class tests answer 0); eq, cmp and
 * the stringize functions handle it. */
int network_ip_parse_host(const char *text, network_ip_address_t *address);
/* The value holds a host name (version word 4). */
int network_ip_address_is_dns(const network_ip_address_t *address);
/* Dotted quad, the RFC 5952 IPv6 text or a host name; at most 45 characters. */
int network_ip_stringize_address(const network_ip_address_t *address, char *buffer, size_t size);
const char *network_ip_stringize_address_static(const network_ip_address_t *address);
/* With a nonzero flag an IPv4-mapped IPv6 address (::ffff:a.b.c.d) is written
 * as its IPv4 dotted quad; flag 0 is network_ip_stringize_address. */
int network_ip_stringize_address_version(const network_ip_address_t *address, char *buffer,
                                         size_t size, int flag);
/* The address part of a prefix, in a static buffer. */
const char *network_ip_stringize_address_in_prefix_static(const network_ip_prefix_t *prefix);

/* 1 when both are valid and equal (or both unset), else 0. */
int network_ip_address_eq(const network_ip_address_t *a, const network_ip_address_t *b);
/* Like eq; with a nonzero flag an IPv4 address equals its IPv4-mapped IPv6 form. */
int network_ip_address_eq_version(const network_ip_address_t *a, const network_ip_address_t *b,
                                  int flag);
/* The two version words are equal. */
int network_ip_address_version_eq(const network_ip_address_t *a, const network_ip_address_t *b);
/* Order: version word first, then the address bytes. */
int network_ip_address_cmp(const network_ip_address_t *a, const network_ip_address_t *b);
/* The same order normalised to 1 (a above b), 0 (equal) or -1 (a below b),
 * so that it serves both as a "more than" test and as a sort comparison. */
int network_ip_address_mt(const network_ip_address_t *a, const network_ip_address_t *b);

/* Class tests (false for an address that is not valid).
 * multicast:    224.0.0.0/4, ff00::/8
 * broadcast:    255.255.255.255 (IPv6 has none)
 * experimental: 240.0.0.0/4 (class E, the broadcast address included)
 * reserved:     0.0.0.0/8, 224.0.0.0/24; ::/128, multicast of reserved scope 0 or 15
 * loopback:     127.0.0.0/8, ::1
 * link-local:   169.254.0.0/16, fe80::/10
 * unspecified:  0.0.0.0, :: */
int network_ip_address_is_mcast(const network_ip_address_t *address);
int network_ip_address_is_bcast(const network_ip_address_t *address);
int network_ip_address_is_experimental(const network_ip_address_t *address);
int network_ip_address_is_reserved(const network_ip_address_t *address);
int network_ip_address_is_loopback(const network_ip_address_t *address);
int network_ip_address_is_link_local(const network_ip_address_t *address);
int network_ip_address_is_unspecified(const network_ip_address_t *address);
/* The address is the network address of the prefix's subnet (same version,
 * inside the prefix, host bits zero); never for /31, /32, /127, /128. */
int network_ip_address_is_network(const network_ip_address_t *address,
                                  const network_ip_prefix_t *prefix);
/* The address is the (IPv4) broadcast address of the prefix's subnet (all
 * host bits set); never for /31 or /32, never for IPv6. */
int network_ip_address_prefix_is_bcast(const network_ip_address_t *address,
                                       const network_ip_prefix_t *prefix);

/* Swap the version word in place (the address bytes stay in network order). */
void network_ip_address_t_bswap(network_ip_address_t *address);

/* ---- Prefixes (interface prefixes: host bits allowed) ---------------- */

void network_ip_prefix_init(network_ip_prefix_t *prefix);
/* "address/length", length 0..32 for IPv4 and 0..128 for IPv6. */
int network_ip_parse_prefix(const char *text, network_ip_prefix_t *prefix);
/* The version of a prefix text (1 or 2), or 0 when it is not a prefix text. */
network_ip_version_t network_ip_parse_prefix_version(const char *text);
int network_ip_stringize_prefix(const network_ip_prefix_t *prefix, char *buffer, size_t size);
const char *network_ip_stringize_prefix_static(const network_ip_prefix_t *prefix);
/* The prefix's text in the given version: a prefix of that version as
 * usual; an IPv4 prefix asked for as IPv6 in IPv4-mapped form
 * (::ffff:a.b.c.d/96+len); any other combination fails. */
int network_ip_stringize_prefix_version(const network_ip_prefix_t *prefix,
                                        network_ip_version_t version, char *buffer,
                                        size_t size);
/* A valid address and a length within its version's range. */
int network_ip_prefix_is_valid(const network_ip_prefix_t *prefix);
/* Valid and no host bits set. */
int network_ip_prefix_is_subnet(const network_ip_prefix_t *prefix);
/* 1 when equal (address and length), else 0. */
int network_ip_prefix_eq(const network_ip_prefix_t *a, const network_ip_prefix_t *b);
/* Order: address, then length. */
int network_ip_prefix_cmp(const network_ip_prefix_t *a, const network_ip_prefix_t *b);
/* The prefix's own address (null for a null prefix). */
const network_ip_address_t *network_ip_prefix_get_address(const network_ip_prefix_t *prefix);
uint32_t network_ip_prefix_get_prefix_len(const network_ip_prefix_t *prefix);
network_ip_version_t network_ip_prefix_get_version(const network_ip_prefix_t *prefix);
int network_ip_prefix_is_ip4(const network_ip_prefix_t *prefix);
int network_ip_prefix_is_ip6(const network_ip_prefix_t *prefix);
/* First host address of the subnet: the network address + 1, or the network
 * address itself for /31, /32, /127 and /128. 0 on success. */
int network_ip_prefix_first_addr_get(const network_ip_prefix_t *prefix,
                                      network_ip_address_t *address);
/* Usable hosts of the subnet: 2^(32-len) - 2 for IPv4 up to /30, 2 for /31,
 * 1 for /32; 2^(128-len) for IPv6. Saturates at 0xFFFFFFFF, which a signed
 * caller reads as negative; -1 for a prefix that is not valid. */
int32_t network_ip_prefix_get_usable_hosts_count(const network_ip_prefix_t *prefix);

/* Class tests of the prefix's address, as for addresses; is_bcast is true
 * when the address is the broadcast address of its own subnet. */
int network_ip_prefix_is_bcast(const network_ip_prefix_t *prefix);
int network_ip_prefix_is_mcast(const network_ip_prefix_t *prefix);
int network_ip_prefix_is_experimental(const network_ip_prefix_t *prefix);
int network_ip_prefix_is_reserved(const network_ip_prefix_t *prefix);
int network_ip_prefix_is_loopback(const network_ip_prefix_t *prefix);
int network_ip_prefix_is_link_local(const network_ip_prefix_t *prefix);
/* The address lies in the prefix's subnet (same version). */
int network_ip_prefix_included_address(const network_ip_address_t *address,
                                       const network_ip_prefix_t *prefix);
/* The subnet of a prefix (host bits cleared, same length). 0 on success. */
int network_ip_prefix_subnet_get_prefix(const network_ip_prefix_t *prefix,
                                        network_ip_prefix_t *subnet);
/* The subnet's network address. 0 on success. */
int network_ip_prefix_subnet_get_address(const network_ip_prefix_t *prefix,
                                         network_ip_address_t *address);
/* The subnet as a range (network address to last address). 0 on success. */
int network_ip_prefix_subnet_to_range(const network_ip_prefix_t *prefix,
                                      network_ip_address_range_t *range);
/* The two subnets share an address. */
int network_ip_subnets_are_intersecting(const network_ip_prefix_t *a, const network_ip_prefix_t *b);
/* The whole range lies inside the prefix's subnet. */
int network_ip_prefix_belongs_address_range(const network_ip_prefix_t *prefix,
                                            const network_ip_address_range_t *range);

/* Swap the version word and the length in place. */
void network_ip_prefix_t_bswap(network_ip_prefix_t *prefix);

/* ---- Route prefixes (same layout and texts as prefixes) -------------- */

void network_ip_prefix_route_init(network_ip_prefix_route_t *prefix);
int network_ip_parse_prefix_route(const char *text, network_ip_prefix_route_t *prefix);
int network_ip_stringize_prefix_route(const network_ip_prefix_route_t *prefix, char *buffer,
                                      size_t size);
const char *network_ip_stringize_prefix_route_static(const network_ip_prefix_route_t *prefix);
int network_ip_prefix_route_is_valid(const network_ip_prefix_route_t *prefix);
/* False when host bits are set. */
int network_ip_prefix_route_is_subnet(const network_ip_prefix_route_t *prefix);
int network_ip_prefix_route_eq(const network_ip_prefix_route_t *a,
                               const network_ip_prefix_route_t *b);
network_ip_version_t network_ip_prefix_route_get_version(const network_ip_prefix_route_t *prefix);
const network_ip_address_t *network_ip_prefix_route_get_address(
    const network_ip_prefix_route_t *prefix);
int network_ip_prefix_route_is_ip6(const network_ip_prefix_route_t *prefix);
/* The two route prefixes' subnets share an address. */
int network_ip_prefix_routes_are_intersecting(const network_ip_prefix_route_t *a,
                                              const network_ip_prefix_route_t *b);
/* The prefix's whole subnet lies inside the range. */
int network_ip_prefix_route_belongs_address_range(const network_ip_prefix_route_t *prefix,
                                                  const network_ip_address_range_t *range);

/* ---- Address ranges -------------------------------------------------- */

/* The unset range (both addresses unset). */
void network_ip_address_range_init(network_ip_address_range_t *range);
/* "first-last": two addresses of one version, first <= last. */
int network_ip_address_range_parse(const char *text, network_ip_address_range_t *range);
/* "first-last", at most 91 characters. */
int network_ip_address_range_stringize(const network_ip_address_range_t *range, char *buffer,
                                       size_t size);
const char *network_ip_address_range_stringize_static(const network_ip_address_range_t *range);
/* Both addresses valid, of one version, first <= last. */
int network_ip_address_range_is_valid(const network_ip_address_range_t *range);
/* Order: first address, then last address. */
int network_ip_address_range_cmp(const network_ip_address_range_t *a,
                                 const network_ip_address_range_t *b);
int network_ip_address_range_is_ip4(const network_ip_address_range_t *range);
int network_ip_address_range_is_ip6(const network_ip_address_range_t *range);
/* The two ranges share an address. */
int network_ip_address_range_is_overlap(const network_ip_address_range_t *a,
                                        const network_ip_address_range_t *b);
/* The whole range lies inside the prefix's subnet. */
int network_ip_address_range_belongs_prefix(const network_ip_address_range_t *range,
                                            const network_ip_prefix_t *prefix);
/* Range a lies wholly inside range b. */
int network_ip_address_range_belongs_range(const network_ip_address_range_t *a,
                                           const network_ip_address_range_t *b);
/* The address lies in the range. */
int network_ip_address_range_overlap_with_ip_address(const network_ip_address_t *address,
                                                     const network_ip_address_range_t *range);
/* Some address of the range is reserved, multicast, broadcast, class E or
 * loopback (the addresses a pool must not hand out). */
int network_ip_address_range_contains_reserved_addresses(const network_ip_address_range_t *range);
/* last - first + 1, saturating at 0xFFFFFFFF (negative for a signed reader
 * from 2^31 on); 0 for a range that is not valid. */
int32_t network_ip_address_range_usable_hosts_count(const network_ip_address_range_t *range);

/* Step through a range: init fails (-1) for a range that is not valid;
 * getnext gives 0 with the next address, -1 once the range is exhausted. */
int network_ip_address_range_iterator_by_ip_init(network_ip_address_range_iterator_t *iterator,
                                                 const network_ip_address_range_t *range);
int network_ip_address_range_iterator_by_ip_getnext(network_ip_address_range_iterator_t *iterator,
                                                    network_ip_address_t *address);

/* Swap both version words in place. */
void network_ip_address_range_t_bswap(network_ip_address_range_t *range);

/* ---- Address-and-port pairs ------------------------------------------ */

void network_ip_address_port_init(network_ip_address_port_t *value);
/* "a.b.c.d:port" or "[ipv6]:port", port 1..65535. */
int network_ip_parse_address_port(const char *text, network_ip_address_port_t *value);
/* Note the argument order: text buffer, its size, then the value. */
int network_ip_stringize_address_port(char *buffer, size_t size,
                                      const network_ip_address_port_t *value);
/* Valid address and valid port. */
int network_ip_address_port_is_valid(const network_ip_address_port_t *value);
/* Order: address, then port. */
int network_ip_address_port_cmp(const network_ip_address_port_t *a,
                                const network_ip_address_port_t *b);
/* Swap the version word and the port in place. */
void network_ip_address_port_t_bswap(network_ip_address_port_t *value);

/* ---- Ports and port ranges ------------------------------------------- */

void network_ip_port_init(network_ip_port_t *port);
int network_ip_port_is_valid(network_ip_port_t port);
/* The unset range. */
void network_ip_port_range_init(network_ip_port_range_t *range);
/* 0-65535. */
void network_ip_port_range_init_any(network_ip_port_range_t *range);
/* 0 and the range for first <= last <= 65535; -1 (out unchanged) otherwise. */
int network_ip_port_range_create(uint32_t first, uint32_t last, network_ip_port_range_t *range);
/* "port", "first-last" or "any". */
int network_ip_port_range_parse(const char *text, network_ip_port_range_t *range);
/* "port" for a one-port range, else "first-last"; -1 on failure. */
int network_ip_port_range_stringize(const network_ip_port_range_t *range, char *buffer,
                                    size_t size);
int network_ip_port_range_is_valid(const network_ip_port_range_t *range);
int network_ip_port_range_is_any(const network_ip_port_range_t *range);
/* Still the unset range. */
int network_ip_port_range_is_default(const network_ip_port_range_t *range);
/* Both valid and sharing a port. */
int network_ip_port_range_is_overlap(const network_ip_port_range_t *a,
                                     const network_ip_port_range_t *b);
/* Order: first, then last. */
int network_ip_port_range_cmp(const network_ip_port_range_t *a, const network_ip_port_range_t *b);
/* Number of ports, or -1 for a range that is not valid. */
int32_t network_ip_port_range_ports_count(const network_ip_port_range_t *range);

/* ---- MAC addresses --------------------------------------------------- */

/* The unset value (all zero, not set). */
void network_mac_address_init(network_mac_address_t *mac);
/* A value was stored (the all-zero address included). */
int network_mac_address_is_valid(const network_mac_address_t *mac);
/* Set and all six bytes zero. */
int network_mac_address_is_null(const network_mac_address_t *mac);
/* Set and ff:ff:ff:ff:ff:ff. */
int network_mac_address_is_broadcast(const network_mac_address_t *mac);
/* Set and the group bit (bit 0 of the first byte) set; broadcast included. */
int network_mac_address_is_multicast(const network_mac_address_t *mac);
/* "aa:bb:cc:dd:ee:ff", "aa-bb-cc-dd-ee-ff" or "aabb.ccdd.eeff", hex digits of
 * either case. */
int network_mac_address_parse(const char *text, network_mac_address_t *mac);
/* Lower-case "aa:bb:cc:dd:ee:ff"; fails for an unset value. */
int network_mac_address_stringize(const network_mac_address_t *mac, char *buffer, size_t size);
const char *network_mac_address_stringize_static(const network_mac_address_t *mac);
/* Order: unset before set, then the address bytes. 0 when equal. */
int network_mac_addresses_cmp(const network_mac_address_t *a, const network_mac_address_t *b);
/* 1 when the mask is a prefix (leading ones, then zeros), else 0. */
int network_mac_address_wildcard_prefix_is_valid(const network_mac_address_wildcard_t *wildcard);
/* The device's factory MAC: 0 on success, -1 when none is known. */
int network_mac_addresses_get_factory_address(network_mac_address_t *mac);
/* Process setting for the factory MAC (default 02:00:00:00:00:01, a
 * locally administered address); null makes the read fail. */
void network_mac_addresses_set_factory_address(const network_mac_address_t *mac);

/* ---- NSAP addresses (IS-IS network entity titles) ------------------- */

void network_nsap_address_init(network_nsap_address_t *nsap);
/* Length 1..20. */
int network_nsap_address_is_valid(const network_nsap_address_t *nsap);
/* Hex digit pairs with optional dots between whole bytes, e.g.
 * "49.0001.1921.6800.1001.00"; 1 to 20 bytes. */
int network_nsap_parse_address(const char *text, network_nsap_address_t *nsap);
/* First byte, then two-byte groups, a last odd byte alone, all dot-separated
 * and lower case (at most 50 characters). */
int network_nsap_stringize_address(const network_nsap_address_t *nsap, char *buffer, size_t size);
/* Order: length, then bytes. 0 when equal. */
int network_nsap_address_cmp(const network_nsap_address_t *a, const network_nsap_address_t *b);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
