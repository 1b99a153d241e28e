/*
 * Interior routing: OSPF, OSPFv3, IS-IS and RIP (records under "routing").
 */
#ifndef ZEXCONFIG_ROUTING_IGP_H
#define ZEXCONFIG_ROUTING_IGP_H

#include "zexconfig/types.h"
#include "network.h"
#include "zexconfig_iface.h"

#ifdef __cplusplus
extern "C" {
#endif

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

#ifdef __cplusplus
}
#endif

#endif
