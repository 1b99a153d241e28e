/*
 * Routing core and policy: the top-level node "routing".
 */
#ifndef ZEXCONFIG_ROUTING_CORE_H
#define ZEXCONFIG_ROUTING_CORE_H

#include "zexconfig/types.h"
#include "network.h"
#include "zexconfig_iface.h"

#ifdef __cplusplus
extern "C" {
#endif

/* "routing": ZEXconfig_type__routing (179), 18,373,107 bytes at root offset 37,495,832. */
typedef struct ZEX_PACKED ZEXconfig_routing {
    ZEXobject_header_t hdr;
    uint8_t data[18373098];   /* fields not declared yet */
} ZEXconfig_routing_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_t) == 18373107, "routing record size");
/* Key fields that place a list element in cluster units. */
#define ZEXCONFIG_ROUTING_BGP_UNIT_OFFSET 9                       /* u32 */
#define ZEXCONFIG_ROUTING_REDIST_BGP_UNIT_OFFSET 13               /* u32 */
#define ZEXCONFIG_ROUTING_STATIC_ROUTE_UNIT_OFFSET 100            /* u32 */
#define ZEXCONFIG_ROUTING_STATIC_MULTIPATH_NEXTHOP_UNIT_OFFSET 9  /* u32 */
/* Children of the routing node read by other areas: the static routes (a
 * sorted pointer list of 11,000 slots, routes of 275 bytes allocated on
 * create) and the multipath routes. */
#define ZEXCONFIG_ROUTING_STATIC_ROUTES_OFFSET 55
#define ZEXCONFIG_ROUTING_STATIC_ROUTES_CNT 11000
#define ZEXCONFIG_ROUTING_STATIC_MULTIPATH_ROUTES_OFFSET 44064
/* A static route (element of "static_routes", type 245, 275 bytes), as far
 * as other areas read it: its key fields and its next hop. */
#define ZEXCONFIG_ROUTE_NEXTHOP_KIND_IFACE 2
typedef struct ZEX_PACKED ZEXconfig_route_nexthop {
    uint32_t kind;                     /* 2: an interface */
    network_ip_address_t gateway;
    ZEXconfig_iface_desc_t iface;
    uint8_t reserved[3];
    int32_t wan_rule;                  /* -1 none */
} ZEXconfig_route_nexthop_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_route_nexthop_t) == 56, "next hop size");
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

ZEXobject_ref_t *ZEXconfig_routing_reflection_init(void);
void ZEXconfig_init_routing(void *o, void *parent);

/* Area check of the validation of the candidate (routing). */
int ZEXconfig_check_routing(ZEXconfigs *cfgs, ZEXconfig_routing_t *routing, ZEXobject_error_description *err);

#ifdef __cplusplus
}
#endif

#endif
