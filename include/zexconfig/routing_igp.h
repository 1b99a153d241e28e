/*
 * Interior routing protocols (RIP, RIPng, OSPF, OSPFv3, IS-IS): the services
 * that the routing core asks of them.
 */
#ifndef ZEXCONFIG_ROUTING_IGP_H
#define ZEXCONFIG_ROUTING_IGP_H

#include "zexconfig/types.h"

#ifdef __cplusplus
extern "C" {
#endif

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
