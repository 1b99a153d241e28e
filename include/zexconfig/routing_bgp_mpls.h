/*
 * BGP and MPLS: the top-level node "mpls".
 */
#ifndef ZEXCONFIG_ROUTING_BGP_MPLS_H
#define ZEXCONFIG_ROUTING_BGP_MPLS_H

#include "zexconfig/types.h"
#include "network.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* "mpls": ZEXconfig_type__mpls (664), 1,265,524 bytes at root offset 85,486,772. */
typedef struct ZEX_PACKED ZEXconfig_mpls {
    ZEXobject_header_t hdr;
    uint8_t data[1265515];   /* fields not declared yet */
} ZEXconfig_mpls_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mpls_t) == 1265524, "mpls record size");
ZEXobject_ref_t *ZEXconfig_mpls_reflection_init(void);
void ZEXconfig_init_mpls(void *o, void *parent);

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

/* Area check of the validation of the candidate (mpls). */
int ZEXconfig_check_mpls(ZEXconfigs *cfgs, ZEXconfig_mpls_t *mpls, ZEXobject_error_description *err);

/* ---- Nodes of this area that other areas' records embed. Until the area is
 * built each is a weak placeholder in the library (a record of its exact size
 * and type id, described as a map without members), which the area's own
 * definitions replace. */
ZEXCONFIG_NODE_FNS(routing_bgps)

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
