/*
 * BGP and MPLS: the top-level node "mpls".
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_ROUTING_BGP_MPLS_H
#define ZEXCONFIG_ROUTING_BGP_MPLS_H

#include "zexconfig/types.h"
#include "zexconfig_iface.h"
#include "network.h"
#include "zexconfig/mpls.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* A BGP instance (element of "bgps" under "routing", type 189) and a BGP
 * neighbour (element of its "neighbors", type 193), declared as far as other
 * areas read them: the instance's identity and the neighbour's address. */
typedef struct ZEX_PACKED ZEXconfig_routing_bgp_id {
    uint32_t unit;                     /* 0 common part, 1..4 cluster unit */
    uint32_t as;
    char vrf_instance[32];             /* empty: the global VRF */
} ZEXconfig_routing_bgp_id_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_bgp_id_t) == 40, "bgp identity size");
typedef struct ZEX_PACKED ZEXconfig_routing_bgp_head {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_bgp_id_t id;
} ZEXconfig_routing_bgp_head_t;
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_bgp_head_t, id) == 9, "bgp identity at 9");
typedef struct ZEX_PACKED ZEXconfig_routing_bgp_neighbor_head {
    ZEXobject_header_t hdr;
    network_ip_address_t address;
} ZEXconfig_routing_bgp_neighbor_head_t;
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_bgp_neighbor_head_t, address) == 9, "bgp neighbour address at 9");

/* Users of a VRF among this subsystem's elements, for the VRF deletion guard
 * (ZEXconfig_vrf_users_fn): 1 with the first user of the VRF named vrf filled
 * in, 0 when there is none, -1 when a text form its message needs cannot be
 * made (logged). */
struct ZEXconfig_vrf_user;
int ZEXconfig_vrf_users_bgps(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);

/* BGP area check of the routing area (0 accepts). */
int ZEXconfig_check_routing_bgps(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err);

/* Names of redistributed BGP processes: "bgp <as>" after the name-with-unit
 * prefix ("u<unit> "). parse checks no range; 0, or -1 (logged). */
int ZEXconfig_routing_redist_bgp_name_parse(const char *name, uint32_t *as, int32_t *unit, ZEXobject_error_description *err);
int ZEXconfig_routing_redist_bgp_name_stringize(const void *entry, char *buffer, size_t size);
/* Prefix-list users: non-zero with "cannot delete ..." lines written into
 * err when a BGP instance of the list uses the prefix list name for IP
 * version 1 (IPv4) or 2 (IPv6); 0 otherwise. The LDP step is in mpls.h. */
int ZEXconfig_routing_pl_check_if_used_bgps(const void *bgps, const char *name, ZEXobject_error_description *err,
                                            uint32_t ip_version);
/* Route-map users, for the route map's removal guard: 1 with the first
 * "cannot delete '%s', ..." refusal written over err when an instance names
 * the route map in an address family's redistribution or in a neighbour's
 * or peer group's address family, else 0. */
int ZEXconfig_routing_route_map_check_if_used_bgp_afs(const void *bgps, const char *name, ZEXobject_error_description *err);

/* ---- Nodes of this area that other areas' records embed. */
ZEXCONFIG_NODE_FNS(routing_bgps)

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
