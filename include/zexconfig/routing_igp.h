/*
 * Interior routing: OSPF, OSPFv3, IS-IS and RIP (records under "routing").
 */
#ifndef ZEXCONFIG_ROUTING_IGP_H
#define ZEXCONFIG_ROUTING_IGP_H

#include "zexconfig/types.h"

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

#ifdef __cplusplus
}
#endif

#endif
