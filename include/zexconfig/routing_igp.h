/*
 * Interior routing protocols (OSPFv2, OSPFv3, RIP, RIPng, IS-IS): the routing
 * sub-nodes and the per-interface settings that the routing node and the IP
 * interfaces embed.
 */
#ifndef ZEXCONFIG_ROUTING_IGP_H
#define ZEXCONFIG_ROUTING_IGP_H

#include "zexconfig/types.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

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
