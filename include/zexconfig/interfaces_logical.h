/*
 * Logical interfaces: the top-level node "cellular".
 */
#ifndef ZEXCONFIG_INTERFACES_LOGICAL_H
#define ZEXCONFIG_INTERFACES_LOGICAL_H

#include "zexconfig/types.h"
#include "zexconfig_iface.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Sub-interface (type 72, 2,241 bytes): a routed VLAN interface on a port or
 * port-channel, in use when bit 0 of its obj_flags is set. Its descriptor
 * names it and places it in a cluster unit (the descriptor's unit byte). */
typedef struct ZEX_PACKED ZEXconfig_interfaces_sub {
    ZEXobject_header_t hdr;
    ZEXconfig_iface_desc_t iface;
    char description[256];
    char vrf[32];                 /* "vrf-instance"; empty: the global VRF */
    uint32_t vlan;                /* the descriptor's first VLAN id; 4095 while unnamed */
    uint8_t shutdown;
    uint32_t track_id;
    uint32_t bridge_group;
    char security_zone[13];
    uint8_t firewall_disable;
    uint8_t netflow_enable;
    uint32_t netflow_direction;
    uint8_t sflow_enable;
    uint32_t load_average;
    uint8_t history_statistic;
    uint32_t mtu;
    uint8_t wan[349];             /* WAN node (type 39) */
    uint8_t ipv6_wan[349];        /* IPv6 WAN node (type 40) */
    uint8_t qos[829];             /* QoS node (type 75) */
    uint8_t stp[366];             /* spanning-tree node (type 58) */
} ZEXconfig_interfaces_sub_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_sub_t) == 2241, "sub-interface size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_sub_t, iface) == 9, "sub-interface descriptor at 9");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_sub_t, vrf) == 274, "sub-interface vrf-instance at 274");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_sub_t, vlan) == 306, "sub-interface vlan at 306");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_sub_t, mtu) == 344, "sub-interface mtu at 344");

/* The sub-interface list (type 71): 2048 inline elements. */
#define ZEXCONFIG_INTERFACES_SUBS_CNT 2048
typedef struct ZEX_PACKED ZEXconfig_interfaces_subs {
    ZEXobject_header_t hdr;
    ZEXconfig_interfaces_sub_t element[ZEXCONFIG_INTERFACES_SUBS_CNT];
} ZEXconfig_interfaces_subs_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_subs_t) == 4589577, "sub-interfaces list size");

/* "cellular": ZEXconfig_type__cellular (648), 4,959 bytes at root offset 85,234,715. */
typedef struct ZEX_PACKED ZEXconfig_cellular {
    ZEXobject_header_t hdr;
    uint8_t data[4950];   /* fields not declared yet */
} ZEXconfig_cellular_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_cellular_t) == 4959, "cellular record size");
/* Key field that places an E1 link element in cluster units. */
#define ZEXCONFIG_INTERFACES_E1_LINK_IDX_OFFSET 9  /* u32 E1 link index 0-51 */
ZEXobject_ref_t *ZEXconfig_cellular_reflection_init(void);
void ZEXconfig_init_cellular(void *o, void *parent);


#ifdef __cplusplus
}
#endif

#endif
