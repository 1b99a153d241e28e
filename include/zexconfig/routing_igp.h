/*
 * Interior routing: OSPF, OSPFv3, IS-IS and RIP (records under "routing").
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_ROUTING_IGP_H
#define ZEXCONFIG_ROUTING_IGP_H

#include "zexconfig/types.h"
#include "network.h"
#include "zexconfig_iface.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* Users of a VRF among this subsystem's elements, for the VRF deletion guard
 * (ZEXconfig_vrf_users_fn): 1 with the first user of the VRF named vrf filled
 * in, 0 when there is none, -1 when a text form its message needs cannot be
 * made (logged). */
struct ZEXconfig_vrf_user;
int ZEXconfig_vrf_users_ospfs(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_ipv6_ospfs(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_isises(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_ospf_vlinks(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_ipv6_ospf_vlinks(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_ospf_areas(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_ipv6_ospf_areas(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_rip(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);

/* Checks of interior routing that other areas run: the area checks of the
 * validation driver's routing area and the per-interface protocol settings.
 * 0 accepts; non-zero refuses with the message written. */
int ZEXconfig_check_routing_ospfs(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err);
int ZEXconfig_check_routing_ipv6_ospfs(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err);
int ZEXconfig_check_routing_rip(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err);
int ZEXconfig_check_routing_ipv6_rip(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err);
int ZEXconfig_check_routing_isises(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err);
int ZEXconfig_check_ip_iface_ospf_enable(void *root, void *ospf, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_ip_iface_ospf_cost_track(void *root, void *iface, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_ip_iface_ipv6_ospf_enable(void *root, void *ospf, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_ip_iface_ipv6_ospf_cost_track(void *root, void *iface, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_ip_iface_isis(ZEXconfigs *cfgs, void *isis, ZEXobject_error_description *err);

/* Texts and checks the routing protocols share with their redistribution
 * entries. Metric type: "type-1" 1, "type-2" 2; IS-IS level: "l1" 1, "l2" 2,
 * "l1l2" 3. Parse stores 0 and answers -1 for another text (logged);
 * stringize gives no text for another value (logged). */
int ZEXconfig_routing_common_ospf_metric_type_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_common_ospf_metric_type_stringize(uint32_t value);
int ZEXconfig_routing_common_isis_level_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_common_isis_level_stringize(uint32_t value);
/* An OSPF metric is 1..65535: else "check 'OSPF %d': OSPF metric must be in
 * range %d-%d" with the owning OSPF process's number. */
int ZEXconfig_routing_common_check_ospf_metric(void *root, void *node, const void *value, uint32_t size,
                                               ZEXobject_error_description *err);
/* "ospf <n>" and "isis <n>", n 1..65535: 0, or -1 (logged). */
int ZEXconfig_routing_redist_ospf_name_parse(const char *name, uint32_t *number);
int ZEXconfig_routing_redist_ospf_name_stringize(uint32_t number, char *buffer, size_t size);
int ZEXconfig_routing_common_isis_redist_parse_name(const char *name, uint32_t *number);
int ZEXconfig_routing_common_isis_redist_stringize_name(uint32_t number, char *buffer, size_t size);
/* Prefix-list users: 1 with a "cannot delete '%s', it is used by ..." line
 * written into err, 0 when the protocol does not use the list, -1 for an IP
 * version other than 1 (IPv4) or 2 (IPv6). rip is the RIP or RIPng node,
 * ospfs the OSPF or OSPFv3 list, isises the IS-IS list. */
int ZEXconfig_routing_pl_check_if_used_rip(const void *rip, const char *name, ZEXobject_error_description *err,
                                           uint32_t ip_version);
int ZEXconfig_routing_pl_check_if_used_ospfs(const void *ospfs, const char *name, ZEXobject_error_description *err,
                                             uint32_t ip_version);
int ZEXconfig_routing_pl_check_if_used_isises(const void *isises, const char *name, ZEXobject_error_description *err,
                                              uint32_t ip_version);

/* ---- Nodes of this area that other areas' records embed. Until the area is
 * built each is a weak placeholder in the library (a record of its exact size
 * and type id, described as a map without members), which the area's own
 * definitions replace. */
ZEXCONFIG_NODE_FNS(routing_rip)
ZEXCONFIG_NODE_FNS(routing_ipv6_rip)
ZEXCONFIG_NODE_FNS(routing_ospfs)
ZEXCONFIG_NODE_FNS(routing_ospf_areas)
ZEXCONFIG_NODE_FNS(routing_ospf_vlinks)
ZEXCONFIG_NODE_FNS(routing_ipv6_ospfs)
ZEXCONFIG_NODE_FNS(routing_ipv6_ospf_areas)
ZEXCONFIG_NODE_FNS(routing_ipv6_ospf_vlinks)
ZEXCONFIG_NODE_FNS(routing_isises)
ZEXCONFIG_NODE_FNS(routing_rip_neighbors)
ZEXCONFIG_NODE_FNS(routing_rip_summaries)
ZEXCONFIG_NODE_FNS(routing_ipv6_rip_summaries)
ZEXCONFIG_NODE_FNS(ip_iface_ospf)
ZEXCONFIG_NODE_FNS(ip_iface_ipv6_ospf)
ZEXCONFIG_NODE_FNS(ip_iface_isis)


#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
