/*
 * Routing core and policy: the top-level node "routing".
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_ROUTING_CORE_H
#define ZEXCONFIG_ROUTING_CORE_H

#include "zexconfig/types.h"
#include "network.h"
#include "zexconfig_iface.h"
#include "zexconfig_nexthop.h"
#include "zexconfig_key_lifetime.h"
#include "zexconfig_password.h"
#include "zexconfig_action.h"
#include "zexconfig_bgp.h"
#include "zexobject.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* Key fields that place a list element in cluster units. */
#define ZEXCONFIG_ROUTING_BGP_UNIT_OFFSET 9                       /* u32 */
#define ZEXCONFIG_ROUTING_REDIST_BGP_UNIT_OFFSET 13               /* u32 */
#define ZEXCONFIG_ROUTING_STATIC_ROUTE_UNIT_OFFSET 100            /* u32 */
#define ZEXCONFIG_ROUTING_STATIC_MULTIPATH_NEXTHOP_UNIT_OFFSET 9  /* u32 */
/* Children of the routing node read by other areas: the static routes (a
 * sorted pointer list of 11,000 slots, routes of 275 bytes allocated on
 * create) and the multipath routes (a sorted pointer list of 2,000 slots). */
#define ZEXCONFIG_ROUTING_STATIC_ROUTES_OFFSET 55
#define ZEXCONFIG_ROUTING_STATIC_ROUTES_CNT 11000
#define ZEXCONFIG_ROUTING_STATIC_MULTIPATH_ROUTES_OFFSET 44064
#define ZEXCONFIG_ROUTING_STATIC_MULTIPATH_ROUTES_CNT 2000
/* A static route (element of "static_routes", type 245, 275 bytes): its key
 * text and key fields, then its attributes. */
typedef struct ZEX_PACKED ZEXconfig_routing_static_route {
    ZEXobject_header_t hdr;
    char key[91];
    uint32_t unit;
    network_ip_prefix_route_t prefix;
    char vrf[32];
    uint32_t metric;
    uint32_t track_id;
    char name[32];
    ZEXconfig_route_nexthop_t nexthop;
    uint8_t resolve;
    uint8_t bfd_enable;
    uint8_t enable;
} ZEXconfig_routing_static_route_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_static_route_t) == 275, "static route size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_static_route_t, unit) == ZEXCONFIG_ROUTING_STATIC_ROUTE_UNIT_OFFSET, "unit at 100");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_static_route_t, nexthop) == 216, "next hop at 216");
typedef struct ZEX_PACKED ZEXconfig_routing_static_routes {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_static_route_t *routes[ZEXCONFIG_ROUTING_STATIC_ROUTES_CNT];
} ZEXconfig_routing_static_routes_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_static_routes_t) == 44009, "static routes list size");

/* Static route list: descriptors, inits, slot and list callbacks. */
ZEXobject_ref_t *ZEXconfig_routing_static_routes_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_routing_static_route_reflection_init(void);
void ZEXconfig_init_routing_static_routes(void *o, void *parent);
void ZEXconfig_init_routing_static_route(void *o, void *parent);
const char *ZEXconfig_routing_static_route_name_get(const void *route);
int ZEXconfig_routing_static_route_name_set(void *route, const char *name);
void *ZEXconfig_routing_static_route_default_get(void);
int ZEXconfig_routing_static_routes_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_static_routes_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_static_routes_clear(void *list, uint32_t idx);
/* Order: VRF name, then metric, then the whole key text. */
int ZEXconfig_routing_static_routes_compare(const void *a, const void *b);
int ZEXconfig_routing_static_routes_element_unit_get(void *list, uint32_t idx);
/* Completion: "ipv4" / "ipv6" list the prefixes of that version; "<prefix> metric"
 * lists the metrics of the routes to the prefix. */
int ZEXconfig_routing_static_routes_names_get(void *root, void *list, const char *request, char **buffer, uint32_t *size,
                                              uint32_t *length);
/* Filter text: "subnet <prefix>", "metric <n>", "vrf_instance <name>" in any
 * order, into an 80-byte filter record. */
int ZEXconfig_routing_static_routes_filter_init(void *filter, const char *text);
int ZEXconfig_routing_static_routes_filter_is_filtered_object(void *filter, const void *route);
/* Parses "u<unit> <prefix> <metric> <vrf>" ("1" the global VRF) into the key fields. */
int ZEXconfig_static_route_parse(const char *name, ZEXconfig_routing_static_route_t *route);
/* Same destination: equal prefix, VRF and metric (the unit is not compared). */
int ZEXconfig_routing_static_route_eq(const ZEXconfig_routing_static_route_t *a, const ZEXconfig_routing_static_route_t *b);
/* Resets one route; with ZEXCONFIG_ROUTING_STATIC_ROUTE_RESORT in flags the list is sorted again. */
#define ZEXCONFIG_ROUTING_STATIC_ROUTE_RESORT 0x02u
int ZEXconfig_routing_static_route_default(void *route, void *root, ZEXobject_error_description *err, uint32_t flags);
/* Slot of the first route, on the interface's units, whose next-hop interface
 * is the interface (whatever the next-hop kind), or -1. */
int ZEXconfig_routing_static_route_search_by_iface_desc(const void *list, const ZEXconfig_iface_desc_t *desc);

/* Static route admission. via_iface: 1 for a kind-2 next hop naming an
 * interface, 0 otherwise, -1 without a route; via_wan: 1 when a WAN rule is set. */
int ZEXconfig_routing_static_route_via_iface(const ZEXconfig_routing_static_route_t *route);
int ZEXconfig_routing_static_route_via_wan(const ZEXconfig_routing_static_route_t *route);
int ZEXconfig_check_routing_static_route_nexthop(void *root, void *node, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err);
int ZEXconfig_check_routing_static_route_resolve(void *root, void *node, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err);
int ZEXconfig_check_routing_static_route_bfd_enable(void *root, void *node, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err);
int ZEXconfig_check_routing_static_route_enable(void *root, void *node, const void *value, uint32_t size,
                                                ZEXobject_error_description *err);
int ZEXconfig_check_routing_static_route_track_id(void *root, void *route, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err);
/* 0 when the route may stand beside the others, -1 with the reason appended. */
int ZEXconfig_routing_is_allow_add_static_route(void *root, const ZEXconfig_routing_static_route_t *route,
                                                ZEXobject_error_description *err);
/* Pair checks: -1 when the two routes collide, 0 otherwise. */
int ZEXconfig_check_routing_pair_dev_subnet(const ZEXconfig_routing_static_route_t *left,
                                            const ZEXconfig_routing_static_route_t *right);
int ZEXconfig_check_routing_pair_nexthop_subnet(const ZEXconfig_routing_static_route_t *left,
                                                const ZEXconfig_routing_static_route_t *right);
int ZEXconfig_check_routing_pair_wan_subnet(const ZEXconfig_routing_static_route_t *left,
                                            const ZEXconfig_routing_static_route_t *right);
/* Runs the pair check against every other route of the route's own units; -1 at the first collision. */
int ZEXconfig_check_routing_pair_foreach(void *root, const ZEXconfig_routing_static_route_t *route,
                                         int (*check)(const ZEXconfig_routing_static_route_t *,
                                                      const ZEXconfig_routing_static_route_t *));
/* Area checks: one route, and every route of the candidate's list (track and WAN rule). */
int ZEXconfig_check_routing_static_route(ZEXconfigs *cfgs, const ZEXconfig_routing_static_route_t *route,
                                         ZEXobject_error_description *err);
int ZEXconfig_check_routing_static_routes(ZEXconfigs *cfgs, const ZEXconfig_routing_static_routes_t *list,
                                          ZEXobject_error_description *err);

/* A static multipath route (element of "static-multipath-routes", type 247,
 * 417 bytes) with its next-hop list (type 248) and next hops (type 249). */
#define ZEXCONFIG_MULTIPATH_NEXTHOPS_CNT 50
typedef struct ZEX_PACKED ZEXconfig_routing_static_multipath_route_nexthop {
    ZEXobject_header_t hdr;            /* bit 0: in use */
    uint32_t unit;
    ZEXconfig_route_nexthop_t nexthop;
    uint32_t track_id;
    uint32_t weight;
    uint8_t bfd_enable;
} ZEXconfig_routing_static_multipath_route_nexthop_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_static_multipath_route_nexthop_t) == 78, "multipath next hop size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_static_multipath_route_nexthop_t, unit) ==
                      ZEXCONFIG_ROUTING_STATIC_MULTIPATH_NEXTHOP_UNIT_OFFSET, "next-hop unit at 9");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_static_multipath_route_nexthop_t, nexthop.iface) == 53, "next-hop interface at 53");
typedef struct ZEX_PACKED ZEXconfig_routing_static_multipath_route_nexthops {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_static_multipath_route_nexthop_t *element[ZEXCONFIG_MULTIPATH_NEXTHOPS_CNT];
} ZEXconfig_routing_static_multipath_route_nexthops_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_static_multipath_route_nexthops_t) == 209, "multipath next hops size");
typedef struct ZEX_PACKED ZEXconfig_routing_static_multipath_route {
    ZEXobject_header_t hdr;
    char key[87];
    network_ip_prefix_route_t prefix;
    char vrf[32];
    uint32_t metric;
    uint32_t track_id;
    char name[32];
    ZEXconfig_routing_static_multipath_route_nexthops_t nexthops;
} ZEXconfig_routing_static_multipath_route_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_static_multipath_route_t) == 417, "multipath route size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_static_multipath_route_t, nexthops) == 208, "nexthops at 208");

typedef struct ZEX_PACKED ZEXconfig_routing_static_multipath_routes {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_static_multipath_route_t *routes[ZEXCONFIG_ROUTING_STATIC_MULTIPATH_ROUTES_CNT];
} ZEXconfig_routing_static_multipath_routes_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_static_multipath_routes_t) == 8009, "multipath routes list size");

/* Static multipath routes: descriptors, inits and list callbacks. Keys are
 * "<prefix> <metric> <vrf>" ("1" the global VRF); the table is sorted by VRF,
 * metric and key, and refuses a key that a static route of any unit holds. */
ZEXobject_ref_t *ZEXconfig_routing_static_multipath_routes_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_routing_static_multipath_route_reflection_init(void);
void ZEXconfig_init_routing_static_multipath_routes(void *o, void *parent);
void ZEXconfig_init_routing_static_multipath_route(void *o, void *parent);
void *ZEXconfig_routing_static_multipath_route_default_get(void);
int ZEXconfig_routing_static_multipath_routes_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_static_multipath_routes_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* 1 when the parsed route may be added under name, 0 with the reason appended. */
int ZEXconfig_routing_is_allow_add_static_multipath_route(void *root, const ZEXconfig_routing_static_multipath_route_t *route,
                                                          const char *name, ZEXobject_error_description *err);
int ZEXconfig_routing_static_multipath_routes_compare(const void *a, const void *b);
/* Frees the route of the slot with its next hops; -1 for an empty slot. */
int ZEXconfig_routing_static_multipath_routes_clear(void *list, uint32_t idx);
/* "ipv4" / "ipv6" list the prefixes; "<prefix> metric" the metrics of the routes to it. */
int ZEXconfig_routing_static_multipath_routes_names_get(void *root, void *list, const char *request, char **buffer,
                                                        uint32_t *size, uint32_t *length);
int ZEXconfig_static_multipath_route_parse(const char *name, ZEXconfig_routing_static_multipath_route_t *route);
const char *ZEXconfig_routing_static_multipath_route_name_get(const void *route);
int ZEXconfig_routing_static_multipath_route_name_set(void *route, const char *name);
/* Resets one route and its next hops; ZEXCONFIG_ROUTING_STATIC_ROUTE_RESORT re-sorts the table. */
int ZEXconfig_routing_static_multipath_route_default(void *route, void *root, ZEXobject_error_description *err, uint32_t flags);
/* Area checks: every route of the table, one route (track, then next hops). */
int ZEXconfig_check_routing_static_multipath_routes(ZEXconfigs *cfgs, const ZEXconfig_routing_static_multipath_routes_t *list,
                                                    ZEXobject_error_description *err);
int ZEXconfig_check_routing_static_multipath_route(ZEXconfigs *cfgs, const ZEXconfig_routing_static_multipath_route_t *route,
                                                   ZEXobject_error_description *err);
int ZEXconfig_check_routing_static_multipath_route_track_id(void *root, void *route, const void *value, uint32_t size,
                                                            ZEXobject_error_description *err);
/* 1 when a route of the table has a next hop, on the interface's units,
 * through the interface; 0 otherwise (and on a missing argument). */
int ZEXconfig_routing_static_multipath_routes_has_nh_desc(const void *routes, const ZEXconfig_iface_desc_t *desc);
/* 1 when the route has a next hop on the local units, else 0. */
int ZEXconfig_routing_static_multipath_route_has_nh(const void *route);

/* Next hops of a multipath route, named "u<unit> <kind> <target>" (kinds
 * "unicast" and "interface"): 50 per route, 10 per unit. */
ZEXobject_ref_t *ZEXconfig_routing_static_multipath_route_nexthops_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_routing_static_multipath_route_nexthop_reflection_init(void);
void ZEXconfig_init_routing_static_multipath_route_nexthops(void *o, void *parent);
void ZEXconfig_init_routing_static_multipath_route_nexthop(void *o, void *parent);
void *ZEXconfig_routing_static_multipath_route_nexthop_default_get(void);
int ZEXconfig_routing_static_multipath_route_nexthops_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_static_multipath_route_nexthops_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_static_multipath_route_nexthops_clear(void *list, uint32_t idx);
/* Slot of the next hop on the local units whose value equals the named one (the unit is not compared), or -1. */
int ZEXconfig_routing_static_multipath_route_nexthops_search(void *list, const char *name, void *root,
                                                            ZEXobject_error_description *err);
int ZEXconfig_routing_static_multipath_route_nexthops_element_unit_get(void *list, uint32_t idx);
/* "ipv4" / "ipv6" list gateway addresses; an interface group ("gi_and_sub_and_qinq", "bridge", "gre", ...) interface names. */
int ZEXconfig_routing_static_multipath_route_nexthops_names_get(void *root, void *list, const char *request, char **buffer,
                                                                  uint32_t *size, uint32_t *length);
int ZEXconfig_routing_static_multipath_route_nexthop_parse(const char *name, ZEXconfig_routing_static_multipath_route_nexthop_t *nh);
int ZEXconfig_routing_static_multipath_route_nexthop_stringize(const ZEXconfig_routing_static_multipath_route_nexthop_t *nh,
                                                                char *buffer, size_t size);
/* The name in one of two rotating static buffers, or none. */
const char *ZEXconfig_routing_static_multipath_route_nexthop_name_get(const void *nh);
int ZEXconfig_routing_static_multipath_route_nexthop_name_set(void *nh, const char *name);
int ZEXconfig_routing_static_multipath_route_nexthop_default(void *nh, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_routing_static_multipath_route_nexthops(ZEXconfigs *cfgs,
                                                            const ZEXconfig_routing_static_multipath_route_nexthops_t *list,
                                                            ZEXobject_error_description *err);
int ZEXconfig_check_routing_static_multipath_route_nexthop(ZEXconfigs *cfgs,
                                                           const ZEXconfig_routing_static_multipath_route_nexthop_t *nh,
                                                           ZEXobject_error_description *err);
int ZEXconfig_check_routing_static_multipath_route_nexthop_weight(void *root, void *nh, const void *value, uint32_t size,
                                                                   ZEXobject_error_description *err);
int ZEXconfig_check_routing_static_multipath_route_nexthop_bfd_enable(void *root, void *nh, const void *value, uint32_t size,
                                                                       ZEXobject_error_description *err);
int ZEXconfig_check_routing_static_multipath_route_nexthop_track_id(void *root, void *nh, const void *value, uint32_t size,
                                                                     ZEXobject_error_description *err);


/* ---- Policy-based routing of a route-map rule ("pbr", type 272): the IP
 * access list the rule matches and up to 16 next hops whose availability is
 * verified, keyed by their address. */
#define ZEXCONFIG_ROUTING_VERIFIABLE_NEXTHOPS_CNT 16
typedef struct ZEX_PACKED ZEXconfig_routing_verifiable_nexthop {
    ZEXobject_header_t hdr;            /* bit 0: in use */
    network_ip_address_t address;
    uint32_t metric;                   /* 0xFFFFFFFF unset */
    uint32_t track_id;                 /* 0xFFFFFFFF no track */
} ZEXconfig_routing_verifiable_nexthop_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_verifiable_nexthop_t) == 53, "verifiable next hop size");
typedef struct ZEX_PACKED ZEXconfig_routing_verifiable_nexthops {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_verifiable_nexthop_t element[ZEXCONFIG_ROUTING_VERIFIABLE_NEXTHOPS_CNT];
} ZEXconfig_routing_verifiable_nexthops_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_verifiable_nexthops_t) == 857, "verifiable next hops size");
typedef struct ZEX_PACKED ZEXconfig_routing_pbr {
    ZEXobject_header_t hdr;
    char match_access_group[32];
    ZEXconfig_routing_verifiable_nexthops_t verifiable_nexthops;
} ZEXconfig_routing_pbr_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_pbr_t) == 898, "pbr size");

ZEXobject_ref_t *ZEXconfig_routing_pbr_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_routing_verifiable_nexthops_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_routing_verifiable_nexthop_reflection_init(void);
void ZEXconfig_init_routing_pbr(void *o, void *parent);
void ZEXconfig_init_routing_verifiable_nexthops(void *o, void *parent);
void ZEXconfig_init_routing_verifiable_nexthop(void *o, void *parent);
int ZEXconfig_routing_verifiable_nexthops_search(void *list, const char *name, void *root);
int ZEXconfig_routing_verifiable_nexthops_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_verifiable_nexthops_alloc(void *list, const char *name, void *root);
/* Parses the name as an address into the slot. */
int ZEXconfig_routing_verifiable_nexthops_private(void *list, const char *name, uint32_t slot, void *root);
int ZEXconfig_routing_verifiable_nexthops_names_get(void *root, void *list, const char *request, char **buffer,
                                                    uint32_t *size, uint32_t *length);
const char *ZEXconfig_routing_verifiable_nexthop_name_get(const void *nexthop);
int ZEXconfig_routing_verifiable_nexthop_name_set(void *nexthop, const char *name);
/* 1 when a next hop in use of the node has an address, else 0. */
int ZEXconfig_routing_pbr_has_verifiable_nexthop(const ZEXconfig_routing_pbr_t *pbr);
/* Checks: the node check runs the access-group check (a non-empty name) and
 * every next hop's metric and track checks, on the candidate. */
int ZEXconfig_check_routing_pbr(ZEXconfigs *cfgs, void *pbr, ZEXobject_error_description *err);
int ZEXconfig_check_routing_pbr_match_access_group(void *root, void *pbr, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err);
int ZEXconfig_check_routing_verifiable_nexthops(ZEXconfigs *cfgs, const void *list, ZEXobject_error_description *err);
int ZEXconfig_check_routing_verifiable_nexthop(ZEXconfigs *cfgs, const void *nexthop, ZEXobject_error_description *err);
int ZEXconfig_check_routing_verifiable_nexthop_metric(void *root, void *nexthop, const void *value, uint32_t size,
                                                      ZEXobject_error_description *err);
int ZEXconfig_check_routing_verifiable_nexthop_track_id(void *root, void *nexthop, const void *value, uint32_t size,
                                                        ZEXobject_error_description *err);
int ZEXconfig_routing_pbr_default(void *node, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_routing_verifiable_nexthops_default(void *node, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_routing_verifiable_nexthop_default(void *node, void *root, ZEXobject_error_description *err, uint32_t flags);

/* ---- Key chains ("key-chains" of the routing node): 32 chains of up to 16
 * keys. A key (type 265, 557 bytes) is named "key <id>", id 1..255. */
#define ZEXCONFIG_ROUTING_KEY_CHAINS_CNT 32
#define ZEXCONFIG_ROUTING_MD5_KEYS_CNT 16
#define ZEXCONFIG_ROUTING_KEY_CHAIN_NAME_SIZE 17
typedef struct ZEX_PACKED ZEXconfig_routing_md5_key {
    ZEXobject_header_t hdr;            /* bit 0: in use */
    uint32_t chain_idx;                /* the owning chain's slot, 0xFFFFFFFF unset */
    uint32_t key_id;                   /* 0xFFFFFFFF unset */
    ZEXconfig_password_t key_string;
    ZEXconfig_range_date_time_t accept_lifetime;
    ZEXconfig_range_date_time_t send_lifetime;
} ZEXconfig_routing_md5_key_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_md5_key_t) == 557, "md5 key size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_md5_key_t, accept_lifetime) == 541, "accept-lifetime at 541");
typedef struct ZEX_PACKED ZEXconfig_routing_md5_keys {
    ZEXobject_header_t hdr;
    uint32_t chain_idx;
    ZEXconfig_routing_md5_key_t element[ZEXCONFIG_ROUTING_MD5_KEYS_CNT];
} ZEXconfig_routing_md5_keys_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_md5_keys_t) == 8925, "md5 keys size");
typedef struct ZEX_PACKED ZEXconfig_routing_key_chain {
    ZEXobject_header_t hdr;            /* bit 0: in use */
    uint32_t idx;                      /* own slot, 0xFFFFFFFF unset */
    char name[ZEXCONFIG_ROUTING_KEY_CHAIN_NAME_SIZE];
    ZEXconfig_routing_md5_keys_t md5_keys;
} ZEXconfig_routing_key_chain_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_key_chain_t) == 8955, "key chain size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_key_chain_t, md5_keys) == 30, "md5-keys at 30");
typedef struct ZEX_PACKED ZEXconfig_routing_key_chains {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_key_chain_t element[ZEXCONFIG_ROUTING_KEY_CHAINS_CNT];
} ZEXconfig_routing_key_chains_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_key_chains_t) == 286569, "key chains size");

ZEXobject_ref_t *ZEXconfig_routing_key_chains_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_routing_key_chain_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_routing_md5_keys_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_routing_md5_key_reflection_init(void);
void ZEXconfig_init_routing_key_chains(void *o, void *parent);
void ZEXconfig_init_routing_key_chain(void *o, void *parent);
void ZEXconfig_init_routing_md5_keys(void *o, void *parent);
void ZEXconfig_init_routing_md5_key(void *o, void *parent);
/* Slot of the in-use chain of exactly that name, or -1. */
int ZEXconfig_routing_key_chains_search(const void *list, const char *name, void *root);
/* The lowest free slot, taken into use; -1 with "Maximum number of key chains: %d" when full. */
int ZEXconfig_routing_key_chains_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_key_chains_alloc(void *list, const char *name, void *root);
/* Writes the slot number into the chain and its key list. */
int ZEXconfig_routing_key_chains_private(void *list, const char *name, uint32_t slot, void *root);
int ZEXconfig_routing_key_chains_names_get(void *root, void *list, const char *request, char **buffer, uint32_t *size,
                                           uint32_t *length);
const char *ZEXconfig_routing_key_chain_name_get(const void *chain);
int ZEXconfig_routing_key_chain_name_set(void *chain, const char *name);
/* 1 with the user written into text (52 bytes) when a user names the chain,
 * 0 when none does, -1 for a missing argument. */
int ZEXconfig_routing_key_chain_is_used(const char *name, const void *root, char *text);
/* Removal of a chain: refused while a user names it. */
int ZEXconfig_routing_key_chain_default(void *chain, void *root, ZEXobject_error_description *err, uint32_t flags);
/* Slot of the in-use key named "key <id>", or -1. */
int ZEXconfig_routing_md5_keys_search(const void *list, const char *name, void *root);
int ZEXconfig_routing_md5_keys_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_md5_keys_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_md5_keys_private(void *list, const char *name, uint32_t slot, void *root);
/* Number of in-use keys that have a key string. */
int ZEXconfig_routing_md5_keys_count(const void *list);
const char *ZEXconfig_routing_md5_key_name_get(const void *key);
int ZEXconfig_routing_md5_key_name_set(void *key, const char *name);
/* Removal of a key: the last keyed key of a chain in use stays. */
int ZEXconfig_routing_md5_key_default(void *key, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_routing_md5_key_date_time_range(void *root, void *key, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err);


/* ---- Route redistribution: the children of the routing protocols' nodes
 * that name the route sources they import. Three lists of 64 entries keyed
 * by process number ("ospf <n>", "isis <n>") or AS and unit ("bgp <as>",
 * "u<unit> bgp <as>"), and one record for the connected, static and RIP nodes
 * (protocol type 1, 2 or 3). */
#define ZEXCONFIG_ROUTING_REDIST_CNT 64
#define ZEXCONFIG_ROUTING_REDIST_METRIC_INITIAL 10000
#define ZEXCONFIG_ROUTING_REDIST_METRIC_TYPE_INITIAL 2
/* The announcement attributes every entry carries. */
typedef struct ZEX_PACKED ZEXconfig_routing_redist_announce {
    char route_map[32];
    uint32_t ospf_metric;
    uint32_t ospf_metric_type;         /* 1 type-1, 2 type-2, 0 unset */
    uint32_t isis_dest_level;          /* 1 l1, 2 l2, 3 l1l2, 0 unset */
} ZEXconfig_routing_redist_announce_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_redist_announce_t) == 44, "redistribution announcement size");
typedef struct ZEX_PACKED ZEXconfig_routing_redist_ospf {
    ZEXobject_header_t hdr;            /* bit 0: in use */
    uint32_t number;                   /* 0xFFFFFFFF unset */
    uint8_t intra_area;
    uint8_t inter_area;
    uint8_t external1;
    uint8_t external2;
    ZEXconfig_routing_redist_announce_t announce;
} ZEXconfig_routing_redist_ospf_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_redist_ospf_t) == 61, "redist ospf size");
typedef struct ZEX_PACKED ZEXconfig_routing_redist_bgp {
    ZEXobject_header_t hdr;
    uint32_t as;
    uint32_t unit;                     /* 0 common part, 1..4; 0xFFFFFFFF unset */
    uint8_t redist;
    ZEXconfig_routing_redist_announce_t announce;
} ZEXconfig_routing_redist_bgp_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_redist_bgp_t) == 62, "redist bgp size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_redist_bgp_t, unit) == ZEXCONFIG_ROUTING_REDIST_BGP_UNIT_OFFSET, "unit at 13");
typedef struct ZEX_PACKED ZEXconfig_routing_redist_isis {
    ZEXobject_header_t hdr;
    uint32_t number;
    uint8_t redist_inter_area;
    uint8_t redist_l1;
    uint8_t redist_l2;
    ZEXconfig_routing_redist_announce_t announce;
} ZEXconfig_routing_redist_isis_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_redist_isis_t) == 60, "redist isis size");
typedef struct ZEX_PACKED ZEXconfig_routing_redist_protocol {
    ZEXobject_header_t hdr;
    uint8_t protocol;                  /* 1 connected, 2 static, 3 RIP */
    uint8_t redist;
    ZEXconfig_routing_redist_announce_t announce;
} ZEXconfig_routing_redist_protocol_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_redist_protocol_t) == 55, "redist protocol size");
typedef struct ZEX_PACKED ZEXconfig_routing_redist_ospfs {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_redist_ospf_t element[ZEXCONFIG_ROUTING_REDIST_CNT];
} ZEXconfig_routing_redist_ospfs_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_redist_ospfs_t) == 3913, "redist ospfs size");
typedef struct ZEX_PACKED ZEXconfig_routing_redist_bgps {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_redist_bgp_t element[ZEXCONFIG_ROUTING_REDIST_CNT];
} ZEXconfig_routing_redist_bgps_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_redist_bgps_t) == 3977, "redist bgps size");
typedef struct ZEX_PACKED ZEXconfig_routing_redist_isises {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_redist_isis_t element[ZEXCONFIG_ROUTING_REDIST_CNT];
} ZEXconfig_routing_redist_isises_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_redist_isises_t) == 3849, "redist isises size");

#define ZEXCONFIG_REDIST_NODE(name)                      \
    ZEXobject_ref_t *ZEXconfig_##name##_reflection_init(void); \
    void ZEXconfig_init_##name(void *o, void *parent);
ZEXCONFIG_REDIST_NODE(routing_redist_ospfs)
ZEXCONFIG_REDIST_NODE(routing_redist_ospf)
ZEXCONFIG_REDIST_NODE(routing_redist_bgps)
ZEXCONFIG_REDIST_NODE(routing_redist_bgp)
ZEXCONFIG_REDIST_NODE(routing_redist_isises)
ZEXCONFIG_REDIST_NODE(routing_redist_isis)
ZEXCONFIG_REDIST_NODE(routing_redist_protocol)
ZEXCONFIG_REDIST_NODE(routing_redist_static)
ZEXCONFIG_REDIST_NODE(routing_redist_connected)
ZEXCONFIG_REDIST_NODE(routing_redist_rip)
#undef ZEXCONFIG_REDIST_NODE

/* Lists: alloc answers the lowest free slot (-1 full); search the in-use
 * entry of the name (the BGP search within the name's unit); create guards
 * self-redistribution (and, for BGP, the owner's unit and an AS already
 * redistributed) and takes the lowest free slot, or writes the full-list
 * message. */
int ZEXconfig_routing_redist_ospfs_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_redist_bgps_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_redist_isises_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_redist_ospfs_search(void *list, const char *name, void *root);
int ZEXconfig_routing_redist_isises_search(void *list, const char *name, void *root);
int ZEXconfig_routing_redist_bgps_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_redist_ospfs_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_redist_bgps_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_redist_isises_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* The process or AS numbers of the entries in use, "%d" each. */
int ZEXconfig_routing_redist_ospfs_names_get(void *root, void *list, const char *request, char **buffer, uint32_t *size,
                                             uint32_t *length);
int ZEXconfig_routing_redist_bgps_names_get(void *root, void *list, const char *request, char **buffer, uint32_t *size,
                                            uint32_t *length);
int ZEXconfig_routing_redist_isises_names_get(void *root, void *list, const char *request, char **buffer, uint32_t *size,
                                              uint32_t *length);
int ZEXconfig_routing_redist_bgps_element_unit_get(void *list, uint32_t idx);
const char *ZEXconfig_routing_redist_ospf_name_get(const void *entry);
const char *ZEXconfig_routing_redist_bgp_name_get(const void *entry);
const char *ZEXconfig_routing_redist_isis_name_get(const void *entry);
int ZEXconfig_routing_redist_ospf_name_set(void *entry, const char *name);
int ZEXconfig_routing_redist_bgp_name_set(void *entry, const char *name);
int ZEXconfig_routing_redist_isis_name_set(void *entry, const char *name);
/* Resets: an entry's slot becomes free; a single node keeps its protocol type. */
int ZEXconfig_routing_redist_ospf_default(void *node, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_routing_redist_bgp_default(void *node, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_routing_redist_isis_default(void *node, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_routing_redist_protocol_default(void *node, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_routing_redist_static_default(void *node, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_routing_redist_connected_default(void *node, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_routing_redist_rip_default(void *node, void *root, ZEXobject_error_description *err, uint32_t flags);
/* The owner's unit rule and the duplicate rule of a new BGP entry: 0, or -1
 * with the reason written (units attached to the duplicate message). */
int ZEXconfig_routing_redist_bgp_parent_unit_check(const void *list, uint32_t as, int32_t unit, ZEXobject_error_description *err);
int ZEXconfig_routing_redist_bgp_as_redistributed_check(const void *list, uint32_t as, int32_t unit,
                                                        ZEXobject_error_description *err);
/* Attribute checks: (root, entry, value, size, err). */
#define ZEXCONFIG_REDIST_CHECK(name) \
    int ZEXconfig_check_routing_redist_##name(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
ZEXCONFIG_REDIST_CHECK(ospf_route_map)
ZEXCONFIG_REDIST_CHECK(bgp_route_map)
ZEXCONFIG_REDIST_CHECK(isis_route_map)
ZEXCONFIG_REDIST_CHECK(protocol_route_map)
ZEXCONFIG_REDIST_CHECK(ospf_ospf_metric)
ZEXCONFIG_REDIST_CHECK(bgp_ospf_metric)
ZEXCONFIG_REDIST_CHECK(isis_ospf_metric)
ZEXCONFIG_REDIST_CHECK(protocol_ospf_metric)
ZEXCONFIG_REDIST_CHECK(protocol_redist)
#undef ZEXCONFIG_REDIST_CHECK
/* Enumeration texts of each record type, forwarding to the protocols' shared ones. */
#define ZEXCONFIG_REDIST_ENUMS(rec)                                                                \
    int ZEXconfig_routing_redist_##rec##_ospf_metric_type_parse(const char *text, uint32_t *value); \
    const char *ZEXconfig_routing_redist_##rec##_ospf_metric_type_stringize(uint32_t value);       \
    int ZEXconfig_routing_redist_##rec##_isis_dest_level_parse(const char *text, uint32_t *value);  \
    const char *ZEXconfig_routing_redist_##rec##_isis_dest_level_stringize(uint32_t value);
ZEXCONFIG_REDIST_ENUMS(ospf)
ZEXCONFIG_REDIST_ENUMS(bgp)
ZEXCONFIG_REDIST_ENUMS(isis)
ZEXCONFIG_REDIST_ENUMS(protocol)
#undef ZEXCONFIG_REDIST_ENUMS
/* Shared routing checks of redistribution: 0 when every redistributed BGP
 * process of the list exists for its units in the VRF, else -1 with
 * "redistribution of a non-existent process 'BGP %u'" appended and the
 * missing units attached. */
int ZEXconfig_routing_redist_bgps_exist_check(const void *redist_bgps, const void *bgps, const char *vrf,
                                              ZEXobject_error_description *err);


/* ---- RIB sizes of the global table ("rib", type 266) and the preferences
 * of the route sources ("proto_preferences", type 267). */
typedef struct ZEX_PACKED ZEXconfig_routing_rib {
    ZEXobject_header_t hdr;
    uint32_t rip_max_size;
    uint32_t bgp_max_size;
    uint32_t ospf_max_size;
    uint32_t isis_max_size;
    uint32_t ipv6_rip_max_size;
    uint32_t ipv6_bgp_max_size;
    uint32_t ipv6_ospf_max_size;
    uint32_t ipv6_isis_max_size;
} ZEXconfig_routing_rib_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_rib_t) == 41, "rib size");
typedef struct ZEX_PACKED ZEXconfig_routing_proto_preferences {
    ZEXobject_header_t hdr;
    uint32_t static_preference;
    uint32_t rip_preference;
    uint32_t bgp_preference;
    uint32_t ospf_preference;
    uint32_t dhcp_preference;
    uint32_t pptp_preference;
    uint32_t pppoe_preference;
    uint32_t l2tp_preference;
    uint32_t nhrp_preference;
    uint32_t isis_preference;
    uint32_t wireguard_preference;
} ZEXconfig_routing_proto_preferences_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_proto_preferences_t) == 53, "proto preferences size");
ZEXobject_ref_t *ZEXconfig_routing_rib_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_routing_proto_preferences_reflection_init(void);
void ZEXconfig_init_routing_rib(void *o, void *parent);
void ZEXconfig_init_routing_proto_preferences(void *o, void *parent);
int ZEXconfig_routing_rib_default(void *node, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_routing_proto_preferences_default(void *node, void *root, ZEXobject_error_description *err, uint32_t flags);
/* Attribute checks (root, node, value, size, err): a BGP, OSPF or IS-IS size
 * must fit into its pool less what the VRFs take; RIP and RIPng sizes are
 * at most 10,000; a preference is 1..255. */
#define ZEXCONFIG_ROUTING_NODE_CHECK(name) \
    int ZEXconfig_check_routing_##name(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
ZEXCONFIG_ROUTING_NODE_CHECK(rib_rip_max_size)
ZEXCONFIG_ROUTING_NODE_CHECK(rib_bgp_max_size)
ZEXCONFIG_ROUTING_NODE_CHECK(rib_ospf_max_size)
ZEXCONFIG_ROUTING_NODE_CHECK(rib_isis_max_size)
ZEXCONFIG_ROUTING_NODE_CHECK(rib_ipv6_rip_max_size)
ZEXCONFIG_ROUTING_NODE_CHECK(rib_ipv6_bgp_max_size)
ZEXCONFIG_ROUTING_NODE_CHECK(rib_ipv6_ospf_max_size)
ZEXCONFIG_ROUTING_NODE_CHECK(rib_ipv6_isis_max_size)
ZEXCONFIG_ROUTING_NODE_CHECK(proto_preferences_static_preference)
ZEXCONFIG_ROUTING_NODE_CHECK(proto_preferences_rip_preference)
ZEXCONFIG_ROUTING_NODE_CHECK(proto_preferences_bgp_preference)
ZEXCONFIG_ROUTING_NODE_CHECK(proto_preferences_ospf_preference)
ZEXCONFIG_ROUTING_NODE_CHECK(proto_preferences_dhcp_preference)
ZEXCONFIG_ROUTING_NODE_CHECK(proto_preferences_pptp_preference)
ZEXCONFIG_ROUTING_NODE_CHECK(proto_preferences_pppoe_preference)
ZEXCONFIG_ROUTING_NODE_CHECK(proto_preferences_l2tp_preference)
ZEXCONFIG_ROUTING_NODE_CHECK(proto_preferences_nhrp_preference)
ZEXCONFIG_ROUTING_NODE_CHECK(proto_preferences_isis_preference)
ZEXCONFIG_ROUTING_NODE_CHECK(proto_preferences_wireguard_preference)
#undef ZEXCONFIG_ROUTING_NODE_CHECK
/* ---- BFD: the timer node (under the routing node and in every IP
 * interface's settings) and the neighbour list of the routing node. */
#define ZEXCONFIG_BFD_UNSET 0xFFFFFFFFu
typedef struct ZEX_PACKED ZEXconfig_bfd {
    ZEXobject_header_t hdr;
    uint32_t min_rx_interval;
    uint32_t min_tx_interval;
    uint32_t idle_tx_interval;
    uint32_t multiplier;
    uint8_t passive;
} ZEXconfig_bfd_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_bfd_t) == 26, "bfd node size");

#define ZEXCONFIG_BFD_NEIGHBORS_CNT 11000
typedef struct ZEX_PACKED ZEXconfig_routing_bfd_neighbor {
    ZEXobject_header_t hdr;
    ZEXconfig_iface_desc_t iface;
    network_ip_address_t address;
    network_ip_address_t local_address;
    uint8_t multihop;
    char vrf[32];
} ZEXconfig_routing_bfd_neighbor_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_bfd_neighbor_t) == 123, "bfd neighbor size");
typedef struct ZEX_PACKED ZEXconfig_routing_bfd_neighbors {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_bfd_neighbor_t element[ZEXCONFIG_BFD_NEIGHBORS_CNT];
} ZEXconfig_routing_bfd_neighbors_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_bfd_neighbors_t) == 1353009, "bfd neighbors size");

ZEXobject_ref_t *ZEXconfig_bfd_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_routing_bfd_neighbors_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_routing_bfd_neighbor_reflection_init(void);
/* Under the routing node the timers start at 200, 200, 1000 and 5; elsewhere unset. */
void ZEXconfig_init_bfd(void *o, void *parent);
void ZEXconfig_init_routing_bfd_neighbors(void *o, void *parent);
void ZEXconfig_init_routing_bfd_neighbor(void *o, void *parent);
int ZEXconfig_check_bfd_min_rx_interval(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_bfd_min_tx_interval(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_bfd_idle_tx_interval(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_bfd_multiplier(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_routing_bfd_neighbor_interface(void *root, void *node, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err);
int ZEXconfig_check_routing_bfd_neighbor_multihop(void *root, void *node, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err);
int ZEXconfig_check_routing_bfd_neighbor_local_address(void *root, void *node, const void *value, uint32_t size,
                                                       ZEXobject_error_description *err);
/* Neighbours are named "<address> <vrf>" ("1" the global VRF). */
int ZEXconfig_bfd_neighbor_name_parse(const char *name, ZEXconfig_routing_bfd_neighbor_t *neighbor);
int ZEXconfig_routing_bfd_neighbors_search(void *list, const char *name, void *root);
int ZEXconfig_routing_bfd_neighbors_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_bfd_neighbors_alloc(void *list, const char *name, void *root);
/* The name in a static buffer that the next call overwrites, or none. */
const char *ZEXconfig_routing_bfd_neighbor_name_get(const void *neighbor);
int ZEXconfig_routing_bfd_neighbor_name_set(void *neighbor, const char *name);
int ZEXconfig_routing_bfd_neighbor_default(void *neighbor, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_routing_bfd_neighbor(ZEXconfigs *cfgs, const ZEXconfig_routing_bfd_neighbor_t *neighbor,
                                         ZEXobject_error_description *err);

/* ---- Prefix lists: 50 lists of 500 rules, IPv4 ("pls") and IPv6 ("ipv6-pls")
 * with the same records. A rule is named by a prefix ("/" in the name) or by
 * a network object group. */
#define ZEXCONFIG_ROUTING_PLS_CNT 50
#define ZEXCONFIG_ROUTING_PLES_CNT 500
typedef struct ZEX_PACKED ZEXconfig_routing_ple {
    ZEXobject_header_t hdr;
    uint8_t is_prefix;
    char name[32];
    uint8_t is_permit;
    uint32_t ge;
    uint32_t le;
    uint32_t eq;
} ZEXconfig_routing_ple_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_ple_t) == 55, "prefix-list rule size");
typedef struct ZEX_PACKED ZEXconfig_routing_ples {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_ple_t element[ZEXCONFIG_ROUTING_PLES_CNT];
} ZEXconfig_routing_ples_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_ples_t) == 27509, "prefix-list rules size");
typedef struct ZEX_PACKED ZEXconfig_routing_pl {
    ZEXobject_header_t hdr;
    char name[32];
    char description[256];
    ZEXconfig_routing_ples_t ples;
} ZEXconfig_routing_pl_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_pl_t) == 27806, "prefix list size");
typedef struct ZEX_PACKED ZEXconfig_routing_pls {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_pl_t element[ZEXCONFIG_ROUTING_PLS_CNT];
} ZEXconfig_routing_pls_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_pls_t) == 1390309, "prefix lists size");

/* IPv4 family. */
ZEXobject_ref_t *ZEXconfig_routing_pls_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_routing_pl_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_routing_ples_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_routing_ple_reflection_init(void);
void ZEXconfig_init_routing_pls(void *o, void *parent);
void ZEXconfig_init_routing_pl(void *o, void *parent);
void ZEXconfig_init_routing_ples(void *o, void *parent);
void ZEXconfig_init_routing_ple(void *o, void *parent);
int ZEXconfig_routing_pls_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_pls_search(const void *list, const char *name, void *root);
int ZEXconfig_routing_pls_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
const char *ZEXconfig_routing_pl_name_get(const void *pl);
int ZEXconfig_routing_pl_name_set(void *pl, const char *name);
int ZEXconfig_routing_pl_get_id_by_name(ZEXconfigs *cfgs, const char *name);
int ZEXconfig_routing_pl_default(void *pl, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_routing_ples_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_ples_search(const void *list, const char *name, void *root);
int ZEXconfig_routing_ples_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_ples_private(void *list, const char *name, uint32_t idx, void *root);
int ZEXconfig_routing_ples_names_get(void *root, void *list, const char *request, char **buffer,
                                                uint32_t *size, uint32_t *length);
const char *ZEXconfig_routing_ple_name_get(const void *ple);
int ZEXconfig_routing_ple_name_set(void *ple, const char *name);
int ZEXconfig_routing_ple_default(void *ple, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_routing_pls(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err);
int ZEXconfig_check_routing_pl(ZEXconfigs *cfgs, const ZEXconfig_routing_pl_t *pl,
                                          ZEXobject_error_description *err);
int ZEXconfig_check_routing_ples(ZEXconfigs *cfgs, const ZEXconfig_routing_ples_t *ples,
                                            ZEXobject_error_description *err);
int ZEXconfig_check_ple(void *root, const ZEXconfig_routing_ple_t *ple, const char *group,
                                   const ZEXconfig_routing_ples_t *ples, ZEXobject_error_description *err);
int ZEXconfig_check_ple_prefix_length(void *root, const ZEXconfig_routing_ple_t *ple,
                                                 const ZEXconfig_routing_ples_t *ples, ZEXobject_error_description *err);
/* IPv6 family: the same records. */
ZEXobject_ref_t *ZEXconfig_routing_ipv6_pls_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_routing_ipv6_pl_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_routing_ipv6_ples_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_routing_ipv6_ple_reflection_init(void);
void ZEXconfig_init_routing_ipv6_pls(void *o, void *parent);
void ZEXconfig_init_routing_ipv6_pl(void *o, void *parent);
void ZEXconfig_init_routing_ipv6_ples(void *o, void *parent);
void ZEXconfig_init_routing_ipv6_ple(void *o, void *parent);
int ZEXconfig_routing_ipv6_pls_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_ipv6_pls_search(const void *list, const char *name, void *root);
int ZEXconfig_routing_ipv6_pls_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
const char *ZEXconfig_routing_ipv6_pl_name_get(const void *pl);
int ZEXconfig_routing_ipv6_pl_name_set(void *pl, const char *name);
int ZEXconfig_routing_ipv6_pl_get_id_by_name(ZEXconfigs *cfgs, const char *name);
int ZEXconfig_routing_ipv6_pl_default(void *pl, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_routing_ipv6_ples_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_ipv6_ples_search(const void *list, const char *name, void *root);
int ZEXconfig_routing_ipv6_ples_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_ipv6_ples_private(void *list, const char *name, uint32_t idx, void *root);
int ZEXconfig_routing_ipv6_ples_names_get(void *root, void *list, const char *request, char **buffer,
                                                uint32_t *size, uint32_t *length);
const char *ZEXconfig_routing_ipv6_ple_name_get(const void *ple);
int ZEXconfig_routing_ipv6_ple_name_set(void *ple, const char *name);
int ZEXconfig_routing_ipv6_ple_default(void *ple, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_routing_ipv6_pls(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err);
int ZEXconfig_check_routing_ipv6_pl(ZEXconfigs *cfgs, const ZEXconfig_routing_pl_t *pl,
                                          ZEXobject_error_description *err);
int ZEXconfig_check_routing_ipv6_ples(ZEXconfigs *cfgs, const ZEXconfig_routing_ples_t *ples,
                                            ZEXobject_error_description *err);
int ZEXconfig_check_ipv6_ple(void *root, const ZEXconfig_routing_ple_t *ple, const char *group,
                                   const ZEXconfig_routing_ples_t *ples, ZEXobject_error_description *err);
int ZEXconfig_check_ipv6_ple_prefix_length(void *root, const ZEXconfig_routing_ple_t *ple,
                                                 const ZEXconfig_routing_ples_t *ples, ZEXobject_error_description *err);

/* ---- Route maps: 50 named maps; their rules live in the flat table of 512
 * rules beside them, each named "<map> <number>". */
#define ZEXCONFIG_ROUTING_ROUTE_MAPS_CNT 50
typedef struct ZEX_PACKED ZEXconfig_routing_route_map {
    ZEXobject_header_t hdr;
    char name[32];
} ZEXconfig_routing_route_map_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_route_map_t) == 41, "route map size");
typedef struct ZEX_PACKED ZEXconfig_routing_route_maps {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_route_map_t element[ZEXCONFIG_ROUTING_ROUTE_MAPS_CNT];
} ZEXconfig_routing_route_maps_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_route_maps_t) == 2059, "route maps size");

ZEXobject_ref_t *ZEXconfig_routing_route_maps_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_routing_route_map_reflection_init(void);
void ZEXconfig_init_routing_route_maps(void *o, void *parent);
void ZEXconfig_init_routing_route_map(void *o, void *parent);
const char *ZEXconfig_routing_route_map_name_get(const void *map);
int ZEXconfig_routing_route_map_name_set(void *map, const char *name);
/* The index of the route map of that name in the list, or -1. */
int ZEXconfig_routing_route_maps_search(const void *list, const char *name, void *root);
int ZEXconfig_routing_route_maps_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_route_maps_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* The same search in the candidate configuration of the block. */
int ZEXconfig_routing_route_map_get_id_by_name(ZEXconfigs *cfgs, const char *name);
int ZEXconfig_check_routing_route_maps(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err);
int ZEXconfig_check_routing_route_map(ZEXconfigs *cfgs, const ZEXconfig_routing_route_map_t *map,
                                      ZEXobject_error_description *err);
/* Removal guard: refuses (-1, the first user's message over the text) while
 * a routing protocol or an interface names the map; else frees the map and
 * resets its rules. */
int ZEXconfig_routing_route_map_default(void *map, void *root, ZEXobject_error_description *err, uint32_t flags);
/* A place of a routing protocol that can name a route map, for the removal
 * guard's scans of the protocols: a route-map attribute (a 32-byte text), a
 * redistribution node or a redistribution list (its entries in use, each
 * with its process number), and the words that close the refusal. */
typedef enum ZEXconfig_routing_rm_use_kind {
    ZEXconfig_routing_rm_use_attr = 0,   /* "..., it is used by <user> <words>" */
    ZEXconfig_routing_rm_use_redist,     /* "..., route map is used by <user> <words>" */
    ZEXconfig_routing_rm_use_redist_bgps,   /* "... <words> '<AS>' routes" */
    ZEXconfig_routing_rm_use_redist_ospfs,  /* "... <words> '<process>' routes" */
    ZEXconfig_routing_rm_use_redist_isises  /* "... <words> '<process>' routes" */
} ZEXconfig_routing_rm_use_kind_t;
typedef struct ZEXconfig_routing_rm_use {
    ZEXconfig_routing_rm_use_kind_t kind;
    const void *where;
    const char *words;
} ZEXconfig_routing_rm_use_t;
/* 1 with "cannot delete '<name>', ..." written over the error text at the
 * first of the count places, in their order, that names the route map name
 * (user: the protocol as the refusal names it, "BGP '65000'", "IPv6 RIP");
 * 0 when none does. */
int ZEXconfig_routing_route_map_check_uses(const char *name, const char *user, const ZEXconfig_routing_rm_use_t *uses,
                                           uint32_t count, ZEXobject_error_description *err);
/* Whether the next hops that the map's rules set can be reached in the VRF
 * for the IP version (1 or 2): 0, or -1 with the reason appended. */
int ZEXconfig_check_routing_route_map_applicability(void *root, const ZEXconfig_routing_route_map_t *map,
                                                    uint32_t ip_version, const char *vrf, ZEXobject_error_description *err);

/* ---- Route-map rules (512 for all maps). The BGP values (as-path, community,
 * extended community and their match forms) and the numeric match are the
 * value library's (zexconfig_bgp.h); they lie at odd offsets, so they are
 * read and written through copies. */
#define ZEXCONFIG_ROUTE_MAP_RULES_CNT 512
#define ZEXCONFIG_ROUTE_MAP_TRACK_NONE 0xFFFFFFFFu
typedef struct ZEX_PACKED ZEXconfig_routing_route_map_rule {
    ZEXobject_header_t hdr;
    uint32_t slot_index;
    char name[38];
    char description[256];
    uint8_t is_permit;
    ZEXconfig_action_int_t set_local_preference;
    ZEXconfig_action_int_t set_local_preference_default;
    ZEXconfig_action_int_t set_rip_metric;
    ZEXconfig_action_int_t set_bgp_metric;
    ZEXconfig_action_int_t set_bgp_metric_default;
    ZEXconfig_action_int_t set_bgp_weight;
    ZEXconfig_action_int_t set_bgp_weight_default;
    uint32_t set_bgp_weight_track;
    uint32_t set_local_preference_track;
    uint32_t set_bgp_metric_track;
    uint32_t set_ospf_metric;
    uint64_t set_ospf_tag;
    uint32_t set_rip_tag;
    uint32_t set_ospf_metric_type;
    ZEXconfig_bgp_as_path_t set_as_path;
    ZEXconfig_bgp_as_path_t set_as_path_default;
    uint32_t set_as_path_track;
    ZEXconfig_match_bgp_as_path_t set_as_path_replace;
    ZEXconfig_bgp_community_t set_community;
    ZEXconfig_bgp_community_t add_community;
    ZEXconfig_bgp_community_t remove_community;
    ZEXconfig_bgp_community_t set_community_default;
    ZEXconfig_bgp_community_t add_community_default;
    ZEXconfig_bgp_community_t remove_community_default;
    uint32_t set_community_track;
    uint32_t add_community_track;
    uint32_t remove_community_track;
    ZEXconfig_bgp_extcommunity_t set_extcommunity;
    ZEXconfig_bgp_extcommunity_t add_extcommunity;
    ZEXconfig_bgp_extcommunity_t remove_extcommunity;
    ZEXconfig_bgp_extcommunity_t set_extcommunity_default;
    ZEXconfig_bgp_extcommunity_t add_extcommunity_default;
    ZEXconfig_bgp_extcommunity_t remove_extcommunity_default;
    uint32_t set_extcommunity_track;
    uint32_t add_extcommunity_track;
    uint32_t remove_extcommunity_track;
    network_ip_address_t set_bgp_nexthop;
    network_ip_address_t set_ipv6_bgp_nexthop;
    ZEXconfig_route_nexthop_t set_nexthop;
    network_ip_address_t set_ipv6_nexthop;
    uint32_t set_origin;
    uint32_t set_origin_default;
    uint32_t set_origin_track;
    uint32_t set_isis_cost;
    uint32_t set_preference;
    uint32_t set_preference_default;
    uint32_t set_preference_track;
    uint32_t match_rip_metric;
    ZEXconfig_match_int_t match_bgp_metric;
    ZEXconfig_match_int_t match_bgp_weight;
    uint32_t match_ospf_metric;
    uint32_t match_ospf_metric_type;
    uint64_t match_ospf_tag;
    uint32_t match_rip_tag;
    char match_address[32];
    network_ip_prefix_t match_prefix;
    uint32_t match_address_ge;
    uint32_t match_address_le;
    uint32_t match_address_eq;
    char match_ipv6_address[32];
    network_ip_prefix_t match_ipv6_prefix;
    uint32_t match_ipv6_address_ge;
    uint32_t match_ipv6_address_le;
    uint32_t match_ipv6_address_eq;
    char match_nexthop[32];
    char match_bgp_nexthop[32];
    char match_ipv6_nexthop[32];
    char match_ipv6_bgp_nexthop[32];
    char match_route_source[32];
    char match_ipv6_route_source[32];
    ZEXconfig_match_int_t match_local_preference;
    ZEXconfig_match_bgp_as_path_t match_as_path;
    ZEXconfig_match_bgp_community_t match_community;
    ZEXconfig_match_bgp_extcommunity_t match_extcommunity;
    uint8_t match_rip;
    uint8_t match_bgp;
    uint8_t match_ospf_intra_area;
    uint8_t match_ospf_inter_area;
    uint8_t match_ospf_external1;
    uint8_t match_ospf_external2;
    ZEXconfig_routing_pbr_t pbr;
} ZEXconfig_routing_route_map_rule_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_route_map_rule_t) == 12944, "route-map rule size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_route_map_rule_t, set_nexthop) == 8052, "set-nexthop at 8052");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_route_map_rule_t, pbr) == 12046, "pbr at 12046");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_route_map_rule_t, set_as_path) == 424, "set-as-path at 424");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_route_map_rule_t, set_as_path_default) == 468, "set-as-path-default at 468");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_route_map_rule_t, set_as_path_track) == 512, "set-as-path-track at 512");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_route_map_rule_t, set_as_path_replace) == 516, "set-as-path-replace at 516");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_route_map_rule_t, set_community) == 1032, "set-community at 1032");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_route_map_rule_t, add_community) == 1289, "add-community at 1289");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_route_map_rule_t, remove_community) == 1546, "remove-community at 1546");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_route_map_rule_t, set_community_default) == 1803, "set-community-default at 1803");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_route_map_rule_t, add_community_default) == 2060, "add-community-default at 2060");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_route_map_rule_t, remove_community_default) == 2317, "remove-community-default at 2317");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_route_map_rule_t, set_community_track) == 2574, "set-community-track at 2574");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_route_map_rule_t, set_extcommunity) == 2586, "set-extcommunity at 2586");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_route_map_rule_t, add_extcommunity) == 3483, "add-extcommunity at 3483");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_route_map_rule_t, remove_extcommunity) == 4380, "remove-extcommunity at 4380");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_route_map_rule_t, set_extcommunity_default) == 5277, "set-extcommunity-default at 5277");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_route_map_rule_t, add_extcommunity_default) == 6174, "add-extcommunity-default at 6174");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_route_map_rule_t, remove_extcommunity_default) == 7071, "remove-extcommunity-default at 7071");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_route_map_rule_t, set_extcommunity_track) == 7968, "set-extcommunity-track at 7968");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_route_map_rule_t, match_bgp_metric) == 8176, "match-bgp-metric at 8176");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_route_map_rule_t, match_bgp_weight) == 8692, "match-bgp-weight at 8692");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_route_map_rule_t, match_local_preference) == 9588, "match-local-preference at 9588");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_route_map_rule_t, match_as_path) == 10104, "match-as-path at 10104");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_route_map_rule_t, match_community) == 10620, "match-community at 10620");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_route_map_rule_t, match_extcommunity) == 11136, "match-extcommunity at 11136");
typedef struct ZEX_PACKED ZEXconfig_routing_route_map_rules {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_route_map_rule_t element[ZEXCONFIG_ROUTE_MAP_RULES_CNT];
} ZEXconfig_routing_route_map_rules_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_route_map_rules_t) == 6627337, "route-map rules size");

ZEXobject_ref_t *ZEXconfig_routing_route_map_rules_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_routing_route_map_rule_reflection_init(void);
void ZEXconfig_init_routing_route_map_rules(void *o, void *parent);
void ZEXconfig_init_routing_route_map_rule(void *o, void *parent);
const char *ZEXconfig_routing_route_map_rule_name_get(const void *rule);
int ZEXconfig_routing_route_map_rule_name_set(void *rule, const char *name);
int ZEXconfig_routing_route_map_rules_search(void *list, const char *name, void *root);
int ZEXconfig_routing_route_map_rules_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_route_map_rules_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_route_map_rules_private(void *list, const char *name, uint32_t idx, void *root);
/* The rule numbers of the route map named by `map`, space-separated. */
int ZEXconfig_routing_route_map_rules_names_get(void *unused, void *list, const char *map, char **buffer, uint32_t *size,
                                                uint32_t *length);
int ZEXconfig_routing_route_map_rule_default(void *rule, void *root, ZEXobject_error_description *err, uint32_t flags);
/* 1 when the rule has any match condition; sets *mismatch to 1 when it
 * matches only the other address family than ip_version. */
int ZEXconfig_routing_route_map_rule_match_exists(const ZEXconfig_routing_route_map_rule_t *rule, int *mismatch,
                                                  uint32_t ip_version);
int ZEXconfig_routing_route_map_rule_set_origin_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_route_map_rule_set_origin_stringize(uint32_t value);
int ZEXconfig_routing_route_map_rule_set_origin_default_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_route_map_rule_set_origin_default_stringize(uint32_t value);
int ZEXconfig_routing_route_map_rule_set_ospf_metric_type_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_route_map_rule_set_ospf_metric_type_stringize(uint32_t value);
int ZEXconfig_routing_route_map_rule_match_ospf_metric_type_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_route_map_rule_match_ospf_metric_type_stringize(uint32_t value);

/* Route-map rule checks: (root, rule, value, size, err). */
int ZEXconfig_check_routing_route_map_rule_match_address(void *root, void *node, const void *value, uint32_t size,
    ZEXobject_error_description *err);
int ZEXconfig_check_routing_route_map_rule_match_ipv6_address(void *root, void *node, const void *value, uint32_t size,
    ZEXobject_error_description *err);
int ZEXconfig_check_routing_route_map_rule_match_prefix(void *root, void *node, const void *value, uint32_t size,
    ZEXobject_error_description *err);
int ZEXconfig_check_routing_route_map_rule_match_ipv6_prefix(void *root, void *node, const void *value, uint32_t size,
    ZEXobject_error_description *err);
int ZEXconfig_check_routing_route_map_rule_match_address_le(void *root, void *node, const void *value, uint32_t size,
    ZEXobject_error_description *err);
int ZEXconfig_check_routing_route_map_rule_match_ipv6_address_le(void *root, void *node, const void *value, uint32_t size,
    ZEXobject_error_description *err);
int ZEXconfig_check_routing_route_map_rule_match_nexthop(void *root, void *node, const void *value, uint32_t size,
    ZEXobject_error_description *err);
int ZEXconfig_check_routing_route_map_rule_match_bgp_nexthop(void *root, void *node, const void *value, uint32_t size,
    ZEXobject_error_description *err);
int ZEXconfig_check_routing_route_map_rule_match_route_source(void *root, void *node, const void *value, uint32_t size,
    ZEXobject_error_description *err);
int ZEXconfig_check_routing_route_map_rule_match_ipv6_nexthop(void *root, void *node, const void *value, uint32_t size,
    ZEXobject_error_description *err);
int ZEXconfig_check_routing_route_map_rule_match_ipv6_bgp_nexthop(void *root, void *node, const void *value, uint32_t size,
    ZEXobject_error_description *err);
int ZEXconfig_check_routing_route_map_rule_match_ipv6_route_source(void *root, void *node, const void *value, uint32_t size,
    ZEXobject_error_description *err);
/* The BGP path, community and numeric matches: a known match type, and a
 * regular expression that compiles. */
int ZEXconfig_check_routing_route_map_rule_match_as_path(void *root, void *node, const void *value, uint32_t size,
    ZEXobject_error_description *err);
int ZEXconfig_check_routing_route_map_rule_match_community(void *root, void *node, const void *value, uint32_t size,
    ZEXobject_error_description *err);
int ZEXconfig_check_routing_route_map_rule_match_extcommunity(void *root, void *node, const void *value, uint32_t size,
    ZEXobject_error_description *err);
int ZEXconfig_check_routing_route_map_rule_match_bgp_metric(void *root, void *node, const void *value, uint32_t size,
    ZEXobject_error_description *err);
int ZEXconfig_check_routing_route_map_rule_match_bgp_weight(void *root, void *node, const void *value, uint32_t size,
    ZEXobject_error_description *err);
int ZEXconfig_check_routing_route_map_rule_match_local_preference(void *root, void *node, const void *value, uint32_t size,
    ZEXobject_error_description *err);
int ZEXconfig_check_routing_route_map_rule_set_nexthop(void *root, void *node, const void *value, uint32_t size,
    ZEXobject_error_description *err);
int ZEXconfig_check_routing_route_map_rule_set_preference(void *root, void *node, const void *value, uint32_t size,
    ZEXobject_error_description *err);
int ZEXconfig_check_routing_route_map_rule_set_preference_default(void *root, void *node, const void *value, uint32_t size,
    ZEXobject_error_description *err);
int ZEXconfig_check_routing_route_map_rule_set_as_path_track(void *root, void *node, const void *value, uint32_t size,
    ZEXobject_error_description *err);
int ZEXconfig_check_routing_route_map_rule_set_bgp_metric_track(void *root, void *node, const void *value, uint32_t size,
    ZEXobject_error_description *err);
int ZEXconfig_check_routing_route_map_rule(ZEXconfigs *cfgs, const ZEXconfig_routing_route_map_rule_t *rule,
                                           ZEXobject_error_description *err);
/* The node check over every rule of the named route map in the candidate. */
int ZEXconfig_check_route_map_rules(ZEXconfigs *cfgs, const char *map, ZEXobject_error_description *err);

#pragma GCC visibility push(hidden) /* shared inside the library only */
/* The policy rules of a route map used for local or interface policy: every
 * rule of the map whose policy routing names an access list must set no next
 * hop or one that drops the packet, and its access list must exist and pass
 * its own check. The texts and placements are the caller's. 0 or -1. */
typedef struct ZEXconfig_route_map_policy_texts {
    const char *invalid_nexthop;   /* no argument */
    const char *missing_acl;       /* access-list name, route-map name */
    ZEXobject_error_placement nexthop_placement;
    ZEXobject_error_placement acl_placement;
} ZEXconfig_route_map_policy_texts_t;
int ZEXconfig_routing_route_map_check_policy_rules(void *root, const char *map,
                                                   const ZEXconfig_route_map_policy_texts_t *texts,
                                                   ZEXobject_error_description *err);
#pragma GCC visibility pop


/* "routing": ZEXconfig_type__routing (179), 18,373,107 bytes at root offset
 * 37,495,832. The children whose nodes are not declared yet are opaque bytes
 * of their exact sizes. */
typedef struct ZEX_PACKED ZEXconfig_routing {
    ZEXobject_header_t hdr;
    uint8_t bgp_log_neighbor_changes;
    uint8_t bgp_ipv6_log_neighbor_changes;
    uint32_t bgp_maximum_paths;
    uint32_t bgp_ipv6_maximum_paths;
    uint8_t ospf_log_adjacency_changes;
    uint8_t ospf_ipv6_log_adjacency_changes;
    uint8_t bfd_log_adjacency_changes;
    uint8_t bfd_ipv6_log_adjacency_changes;
    char local_policy_route_map[32];
    ZEXconfig_routing_static_routes_t static_routes;
    ZEXconfig_routing_static_multipath_routes_t static_multipath_routes;
    uint8_t bgps[265];                   /* type 188 */
    uint8_t rip[18857];                  /* type 210 */
    uint8_t ipv6_rip[18857];             /* type 217 */
    ZEXconfig_bfd_t bfd;
    ZEXconfig_routing_bfd_neighbors_t bfd_neighbors;
    ZEXconfig_routing_pls_t pls;
    ZEXconfig_routing_pls_t ipv6_pls;    /* type 184, the IPv6 twin */
    uint8_t ospfs[2293577];              /* type 232 */
    uint8_t ospf_areas[4041];            /* type 234 */
    uint8_t ospf_vlinks[633865];         /* type 240 */
    uint8_t ipv6_ospfs[2293577];         /* type 250 */
    uint8_t ipv6_ospf_areas[4041];       /* type 252 */
    uint8_t ipv6_ospf_vlinks[633865];    /* type 258 */
    ZEXconfig_routing_key_chains_t key_chains;
    ZEXconfig_routing_rib_t rib;
    ZEXconfig_routing_proto_preferences_t proto_preferences;
    ZEXconfig_routing_route_maps_t route_maps;
    ZEXconfig_routing_route_map_rules_t route_map_rules;
    uint8_t isises[1370377];             /* type 277 */
} ZEXconfig_routing_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_t) == 18373107, "routing record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_t, static_routes) == ZEXCONFIG_ROUTING_STATIC_ROUTES_OFFSET, "static_routes at 55");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_t, static_multipath_routes) == ZEXCONFIG_ROUTING_STATIC_MULTIPATH_ROUTES_OFFSET,
                  "static-multipath-routes at 44064");

ZEXobject_ref_t *ZEXconfig_routing_reflection_init(void);
void ZEXconfig_init_routing(void *o, void *parent);
/* Resets the whole routing subtree; -1 when the node is not a routing record. */
int ZEXconfig_routing_default(void *node, void *root, ZEXobject_error_description *err, uint32_t flags);

/* Attribute checks of the routing node: (root, routing node, value, size, err). */
int ZEXconfig_check_routing_bgp_maximum_paths(void *root, void *node, const void *value, uint32_t size,
                                              ZEXobject_error_description *err);
int ZEXconfig_check_routing_bgp_ipv6_maximum_paths(void *root, void *node, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err);
int ZEXconfig_check_routing_local_policy_route_map(void *root, void *node, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err);

/* Text of a route source protocol type; 0, or -1 for a type without text or
 * a text that does not fit. */
int ZEXconfig_routing_stringize_protocol_type(uint8_t type, char *buffer, size_t size);

/* Shared routing checks.
 * pl_check_if_used: 1 when a routing protocol uses the prefix list name (its
 * line written into err), 0 when none does, -1 for an IP version other than
 * 1 (IPv4) or 2 (IPv6). */
int ZEXconfig_routing_pl_check_if_used(void *root, const char *name, ZEXobject_error_description *err, uint32_t ip_version);
/* -1 with "Process '%s %u' can not announce itself" written when the
 * redistribution list of a process would hold the process itself. */
int ZEXconfig_routing_redist_self_announce_check(void *list, uint32_t id, ZEXobject_error_description *err);
/* The VRF name of the process that owns a redistribution list ("" global), or none. */
const char *ZEXconfig_routing_redist_get_parent_vrf(const void *list);
/* The router id of a BGP, OSPF or OSPFv3 instance or of MPLS LDP (owner),
 * an IP-source value, in the owner's VRF ("" global): 0, or -1 with the
 * reason appended after the caller's prefix (units attached). */
int ZEXconfig_routing_check_router_id(void *root, const void *owner, const void *router_id, const char *vrf,
                                      ZEXobject_error_description *err);
/* 0 when the hex-encoded text is an extended regular expression, else -1
 * with "invalid regex \"%s\"" (decoded) appended. */
int ZEXconfig_routing_match_regex_check(const char *hex_regex, ZEXobject_error_description *err);

/* Area check of the validation of the candidate (routing). */
int ZEXconfig_check_routing(ZEXconfigs *cfgs, ZEXconfig_routing_t *routing, ZEXobject_error_description *err);

/* BFD neighbours' area check. */
int ZEXconfig_check_routing_bfd_neighbors(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
