/*
 * Route next hops (attribute type 55, 56 bytes): a kind word, a gateway
 * address, an outgoing interface and a WAN load-balance rule number.
 *
 * JSON form: {"type": kind word, "nexthop": target}, where the target is the
 * gateway address (unicast), the interface's text name (interface) or the
 * rule number (wan); the kinds without a target carry no "nexthop". The
 * command line writes "<kind word> [target]".
 *
 * Threads: may be called from several threads at once while no thread sets
 * the interface settings of zexconfig_iface.h; these functions keep no state
 * between calls.
 */
#ifndef ZEX_PLATFORM_ZEXCONFIG_NEXTHOP_H
#define ZEX_PLATFORM_ZEXCONFIG_NEXTHOP_H

#include <stddef.h>
#include <stdint.h>

#include "network.h"
#include "zexconfig_iface.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

#define ZEXCONFIG_ROUTE_NEXTHOP_KIND_NONE 0
#define ZEXCONFIG_ROUTE_NEXTHOP_KIND_UNICAST 1
#define ZEXCONFIG_ROUTE_NEXTHOP_KIND_IFACE 2
#define ZEXCONFIG_ROUTE_NEXTHOP_KIND_BLACKHOLE 3
#define ZEXCONFIG_ROUTE_NEXTHOP_KIND_UNREACHABLE 4
#define ZEXCONFIG_ROUTE_NEXTHOP_KIND_PROHIBIT 5
#define ZEXCONFIG_ROUTE_NEXTHOP_KIND_WAN 6
#define ZEXCONFIG_ROUTE_NEXTHOP_WAN_NONE (-1)

typedef struct __attribute__((packed)) ZEXconfig_route_nexthop {
    uint32_t kind;
    network_ip_address_t gateway;
    ZEXconfig_iface_desc_t iface;
    uint8_t reserved[3];
    int32_t wan_rule;                  /* -1 none */
} ZEXconfig_route_nexthop_t;
#ifdef __cplusplus
static_assert(sizeof(ZEXconfig_route_nexthop_t) == 56, "next hop size");
#else
_Static_assert(sizeof(ZEXconfig_route_nexthop_t) == 56, "next hop size");
#endif

/* No next hop: kind 0, no gateway, the none interface, no WAN rule. */
void ZEXconfig_init_route_nexthop(void *value);
/* Nonzero when the value names a usable next hop of its kind. */
int ZEXconfig_route_nexthop_is_valid(const void *value);
/* Order of two next hops: by kind, then by the kind's target (gateway,
 * interface or WAN rule); 0 when they name the same next hop. */
int ZEXconfig_route_nexthop_cmp(const void *a, const void *b);
/* Swaps the multi-byte fields between the records' order and the other. */
void ZEXconfig_route_nexthop_t_bswap(void *value);
/* Kind words: "invalid", "unicast", "interface", "blackhole", "unreachable",
 * "prohibit", "wan"; "unknown" for any other kind. */
const char *ZEXconfig_route_nexthop_type_stringize(uint32_t kind);
/* 0 with the kind of a word (not "invalid" or "unknown"), else -1. */
int ZEXconfig_route_nexthop_type_parse(const char *text, uint32_t *kind);
/* "<kind word> [target]"; 0, or -1 with the value unchanged. */
int ZEXconfig_route_nexthop_parse(const char *text, void *value);
int ZEXconfig_route_nexthop_stringize(const void *value, char *buffer, size_t size);
/* JSON form; 0, or -1 (deserialize leaves the value unchanged). */
int ZEXconfig_route_nexthop_serialize(struct cJSON *object, const char *key, const void *value);
int ZEXconfig_route_nexthop_deserialize(const struct cJSON *item, void *value);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
