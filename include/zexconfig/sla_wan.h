/*
 * IP SLA and WAN load balancing: the top-level nodes "wan", "ipv6_wan", "sla".
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_SLA_WAN_H
#define ZEXCONFIG_SLA_WAN_H

#include <stddef.h>

#include "network.h"
#include "zexconfig/types.h"
#include "zexconfig_iface.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* Per-interface WAN settings: "wan" (ZEXconfig_type__interfaces_wan, 39) and its twin "ipv6_wan"
 * (ZEXconfig_type__interfaces_ipv6_wan, 40), 349 bytes each, carried by the interfaces that can be WAN outbounds. */
#define ZEXCONFIG_INTERFACES_WAN_TARGET_LIST_SIZE 256
typedef struct ZEX_PACKED ZEXconfig_interfaces_wan {
    ZEXobject_header_t hdr;
    uint8_t dhcp;                  /* next hop learnt by the interface's DHCP client */
    uint8_t tunnel;
    network_ip_address_t nexthop;
    network_ip_address_t source_address;
    uint32_t failure_count;
    uint32_t success_count;
    uint8_t check_all;
    char target_list[ZEXCONFIG_INTERFACES_WAN_TARGET_LIST_SIZE];
    uint8_t enable;
} ZEXconfig_interfaces_wan_t;
typedef ZEXconfig_interfaces_wan_t ZEXconfig_interfaces_ipv6_wan_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_wan_t) == 349, "interfaces wan record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_wan_t, dhcp) == 9, "wan dhcp at 9");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_wan_t, nexthop) == 11, "wan nexthop at 11");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_wan_t, target_list) == 92, "wan target-list at 92");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_wan_t, enable) == 348, "wan enable at 348");
/* The WAN record that an interface record hosts as 349 raw bytes. */
static inline const ZEXconfig_interfaces_wan_t *ZEXconfig_interfaces_wan_of(const void *node) {
    return (const ZEXconfig_interfaces_wan_t *)node;
}

/* "wan": ZEXconfig_type__wan (363), 911,577 bytes at root offset 58,882,577. */
typedef struct ZEX_PACKED ZEXconfig_wan {
    ZEXobject_header_t hdr;
    uint8_t data[911568];   /* fields not declared yet */
} ZEXconfig_wan_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_wan_t) == 911577, "wan record size");
ZEXobject_ref_t *ZEXconfig_wan_reflection_init(void);
void ZEXconfig_init_wan(void *o, void *parent);

/* "ipv6_wan": ZEXconfig_type__ipv6_wan (372), 911,577 bytes at root offset 59,794,154. */
typedef struct ZEX_PACKED ZEXconfig_ipv6_wan {
    ZEXobject_header_t hdr;
    uint8_t data[911568];   /* fields not declared yet */
} ZEXconfig_ipv6_wan_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ipv6_wan_t) == 911577, "ipv6_wan record size");
ZEXobject_ref_t *ZEXconfig_ipv6_wan_reflection_init(void);
void ZEXconfig_init_ipv6_wan(void *o, void *parent);

/* "sla": ZEXconfig_type__sla (354), 13,829,593 bytes at root offset 71,400,482. */
typedef struct ZEX_PACKED ZEXconfig_sla {
    ZEXobject_header_t hdr;
    uint8_t data[13829584];   /* fields not declared yet */
} ZEXconfig_sla_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_sla_t) == 13829593, "sla record size");
ZEXobject_ref_t *ZEXconfig_sla_reflection_init(void);
void ZEXconfig_init_sla(void *o, void *parent);

/* The SLA node's "enable" is its first field; its test list ("tests", 10000
 * inline tests) lies behind the attributes and the 33 responders. */
#define ZEXCONFIG_SLA_ENABLE_OFFSET 9
#define ZEXCONFIG_SLA_TESTS_OFFSET 19510
/* Slot of the test in use with that number in a root's SLA test list, -1
 * when none or when the root is null. */
int ZEXconfig_sla_tests_search_test_by_number(const void *list, int32_t number, const void *root);

/* Area check of the validation of the candidate (sla). */
int ZEXconfig_check_sla(ZEXconfigs *cfgs, ZEXconfig_sla_t *sla, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (wan). */
int ZEXconfig_check_wan(ZEXconfigs *cfgs, ZEXconfig_wan_t *wan, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (ipv6_wan). */
int ZEXconfig_check_ipv6_wan(ZEXconfigs *cfgs, ZEXconfig_ipv6_wan_t *ipv6_wan, ZEXobject_error_description *err);

/* Users of a VRF among this subsystem's elements, for the VRF deletion guard
 * (ZEXconfig_vrf_users_fn): 1 with the first user of the VRF named vrf filled
 * in, 0 when there is none, -1 when a text form its message needs cannot be
 * made (logged). */
struct ZEXconfig_vrf_user;
int ZEXconfig_vrf_users_sla_tests(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_sla_responders(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);

/* The per-interface WAN nodes and their checks, hosted by the interface
 * records; checks answer 0 to accept. */
ZEXobject_ref_t *ZEXconfig_interfaces_wan_reflection_init(void);
void ZEXconfig_init_interfaces_wan(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_interfaces_ipv6_wan_reflection_init(void);
void ZEXconfig_init_interfaces_ipv6_wan(void *o, void *parent);
int ZEXconfig_check_interfaces_wan(ZEXconfigs *cfgs, void *wan, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_ipv6_wan(ZEXconfigs *cfgs, void *wan, ZEXobject_error_description *err);
int ZEXconfig_check_interface_wan_outbound(const ZEXconfig_iface_desc_t *desc, void *root, ZEXobject_error_description *err,
                                           int ipv6);
int ZEXconfig_check_interfaces_wan_target_list(void *root, void *wan, const void *name, uint32_t size,
                                               ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_ipv6_wan_target_list(void *root, void *wan, const void *name, uint32_t size,
                                                    ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_wan_enable(void *root, void *wan, const void *value, uint32_t size,
                                          ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_ipv6_wan_enable(void *root, void *wan, const void *value, uint32_t size,
                                               ZEXobject_error_description *err);
/* 1 when a WAN load-balance rule names the interface, else 0. */
int ZEXconfig_interface_is_in_wan_rule(const ZEXconfig_iface_desc_t *desc, const void *root);
/* The index of the WAN rule of that order, or -1. */
int ZEXconfig_wan_rules_search_rule_by_order(const void *rules, uint32_t order);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
