/*
 * BGP: the instances under "routing"/"bgps" with their address families,
 * networks, neighbours, peer groups, listen ranges, AS ranges, aggregate
 * addresses and confederation peers; the preparation of neighbours along
 * their peer-group chain and the checks run on the prepared values.
 *
 * Results follow the library's conventions: 0 success, -1 failure (a bad
 * call is logged as a programming error and writes nothing into the error
 * record), list indexes or -1. Attribute checks take (root, node, value,
 * size, error record): a null value with size 0 accepts.
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_ROUTING_BGP_H
#define ZEXCONFIG_ROUTING_BGP_H

#include "zexconfig/types.h"
#include "zexconfig/routing_bgp_mpls.h"
#include "zexconfig/routing_core.h"
#include "zexconfig_ip_source.h"
#include "zexconfig_password.h"
#include "network.h"
#include "zex_system.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

#define ZEXCONFIG_ROUTING_BGPS_CNT 64
#define ZEXCONFIG_ROUTING_BGP_AFS_CNT 5
#define ZEXCONFIG_ROUTING_BGP_NEIGHBORS_CNT 1000
#define ZEXCONFIG_ROUTING_BGP_GROUPS_CNT 1000
#define ZEXCONFIG_ROUTING_BGP_LISTEN_RANGES_CNT 64
#define ZEXCONFIG_ROUTING_BGP_AS_RANGES_CNT 64
#define ZEXCONFIG_ROUTING_BGP_CONFED_PEERS_CNT 64
#define ZEXCONFIG_ROUTING_BGP_AGGREGATES_CNT 50
#define ZEXCONFIG_ROUTING_BGP_NETWORKS_CNT 128
#define ZEXCONFIG_ROUTING_BGP_NAME_SIZE 55

/* Address-family types (the keys of the "afs" lists). */
enum {
    ZEXconfig_routing_bgp_af_type_none = 0,
    ZEXconfig_routing_bgp_af_type_ipv4_unicast = 1,
    ZEXconfig_routing_bgp_af_type_ipv6_unicast = 2,
    ZEXconfig_routing_bgp_af_type_vpnv4_unicast = 3,
    ZEXconfig_routing_bgp_af_type_l2vpn_vpls = 4
};

/* ---- Records ------------------------------------------------------------ */

/* Address family of a neighbour (type 207). */
typedef struct ZEX_PACKED ZEXconfig_routing_bgp_neighbor_af {
    ZEXobject_header_t hdr;
    uint32_t af_type;
    char in_pl[32];
    char out_pl[32];
    char in_route_map[32];
    char out_route_map[32];
    char advertise_map[32];
    char exist_map[32];
    uint8_t not_exist_map;
    uint32_t preference;               /* -1: unset */
    uint8_t default_originate;
    uint32_t next_hop_self;
    uint8_t next_hop_unchanged;
    uint8_t flow_spec_enable;
    uint32_t remove_private_as;
    uint8_t send_community_extended;
    uint8_t send_label;
    uint8_t enable;
} ZEXconfig_routing_bgp_neighbor_af_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_bgp_neighbor_af_t) == 224, "bgp neighbour af size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_bgp_neighbor_af_t, preference) == 206, "preference at 206");

typedef struct ZEX_PACKED ZEXconfig_routing_bgp_neighbor_afs {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_bgp_neighbor_af_t *element[ZEXCONFIG_ROUTING_BGP_AFS_CNT];
} ZEXconfig_routing_bgp_neighbor_afs_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_bgp_neighbor_afs_t) == 29, "bgp neighbour afs size");

/* Neighbour (type 193). Unset markers: 0 for the AS numbers, multihop,
 * allow-local-as, graceful-restart timeout, weight, the algorithm and the
 * booleans; -1 for the four timers. */
typedef struct ZEX_PACKED ZEXconfig_routing_bgp_neighbor {
    ZEXobject_header_t hdr;
    network_ip_address_t address;
    uint32_t as;
    uint32_t fake_as;
    uint8_t fake_as_no_prepend;
    uint8_t fake_as_replace_as;
    uint32_t keepalive;
    uint32_t holdtime;
    uint32_t error_wait;
    uint32_t error_wait_max;
    uint32_t graceful_restart_timeout;
    uint32_t ebgp_multihop;
    uint8_t connection_mode;
    uint8_t is_rr_client;
    ZEXconfig_ip_source_t update_source;
    uint8_t enable;
    uint8_t graceful_restart;
    uint8_t fall_over_bfd;
    char fall_over_route_map[32];
    uint32_t allow_local_as;
    uint32_t weight;
    uint8_t inherit_ospf_cost;
    char group_name[32];
    char description[256];
    uint32_t auth_algorithm;
    ZEXconfig_password_t password;
    ZEXconfig_routing_bgp_neighbor_afs_t afs;
} ZEXconfig_routing_bgp_neighbor_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_bgp_neighbor_t) == 1010, "bgp neighbour size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_bgp_neighbor_t, update_source) == 81, "update source at 81");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_bgp_neighbor_t, group_name) == 165, "group name at 165");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_bgp_neighbor_t, afs) == 981, "neighbour afs at 981");

typedef struct ZEX_PACKED ZEXconfig_routing_bgp_neighbors {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_bgp_neighbor_t *element[ZEXCONFIG_ROUTING_BGP_NEIGHBORS_CNT];
} ZEXconfig_routing_bgp_neighbors_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_bgp_neighbors_t) == 4009, "bgp neighbours size");

/* Address family of a peer group (type 203). */
typedef struct ZEX_PACKED ZEXconfig_routing_bgp_group_af {
    ZEXobject_header_t hdr;
    uint32_t af_type;
    uint32_t next_hop_self;
    uint8_t next_hop_unchanged;
    uint8_t flow_spec_enable;
    uint8_t default_originate;
    uint8_t send_community_extended;
    uint8_t send_label;
    uint32_t remove_private_as;
    uint32_t preference;
    char in_pl[32];
    char out_pl[32];
    char in_route_map[32];
    char out_route_map[32];
    char advertise_map[32];
    char exist_map[32];
    uint8_t not_exist_map;
    uint8_t enable;
} ZEXconfig_routing_bgp_group_af_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_bgp_group_af_t) == 224, "bgp group af size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_bgp_group_af_t, in_pl) == 30, "group af in-pl at 30");

typedef struct ZEX_PACKED ZEXconfig_routing_bgp_group_afs {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_bgp_group_af_t *element[ZEXCONFIG_ROUTING_BGP_AFS_CNT];
} ZEXconfig_routing_bgp_group_afs_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_bgp_group_afs_t) == 29, "bgp group afs size");

/* Peer group (type 201): the neighbour's settings without the address,
 * "enable" and "description", plus the parent group's name. */
typedef struct ZEX_PACKED ZEXconfig_routing_bgp_group {
    ZEXobject_header_t hdr;
    char name[32];
    uint32_t as;
    uint32_t fake_as;
    uint8_t fake_as_no_prepend;
    uint8_t fake_as_replace_as;
    uint32_t keepalive;
    uint32_t holdtime;
    uint32_t error_wait;
    uint32_t error_wait_max;
    uint32_t graceful_restart_timeout;
    uint32_t ebgp_multihop;
    uint8_t connection_mode;
    uint8_t is_rr_client;
    ZEXconfig_ip_source_t update_source;
    uint8_t fall_over_bfd;
    char fall_over_route_map[32];
    uint8_t graceful_restart;
    uint32_t allow_local_as;
    uint32_t weight;
    uint8_t inherit_ospf_cost;
    char group_name[32];
    uint32_t auth_algorithm;
    ZEXconfig_password_t password;
    ZEXconfig_routing_bgp_group_afs_t afs;
} ZEXconfig_routing_bgp_group_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_bgp_group_t) == 749, "bgp group size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_bgp_group_t, group_name) == 160, "group parent name at 160");

typedef struct ZEX_PACKED ZEXconfig_routing_bgp_groups {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_bgp_group_t *element[ZEXCONFIG_ROUTING_BGP_GROUPS_CNT];
} ZEXconfig_routing_bgp_groups_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_bgp_groups_t) == 4009, "bgp groups size");

/* AS range of a listen range (type 199) and confederation peer (type 197). */
typedef struct ZEX_PACKED ZEXconfig_routing_bgp_listen_range_as_range {
    ZEXobject_header_t hdr;
    uint32_range_t range;
} ZEXconfig_routing_bgp_listen_range_as_range_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_bgp_listen_range_as_range_t) == 17, "bgp as range size");
typedef struct ZEX_PACKED ZEXconfig_routing_bgp_listen_range_as_ranges {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_bgp_listen_range_as_range_t *element[ZEXCONFIG_ROUTING_BGP_AS_RANGES_CNT];
} ZEXconfig_routing_bgp_listen_range_as_ranges_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_bgp_listen_range_as_ranges_t) == 265, "bgp as ranges size");

typedef struct ZEX_PACKED ZEXconfig_routing_bgp_confederation_peer {
    ZEXobject_header_t hdr;
    uint32_range_t range;
} ZEXconfig_routing_bgp_confederation_peer_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_bgp_confederation_peer_t) == 17, "bgp confederation peer size");
typedef struct ZEX_PACKED ZEXconfig_routing_bgp_confederation_peers {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_bgp_confederation_peer_t *element[ZEXCONFIG_ROUTING_BGP_CONFED_PEERS_CNT];
} ZEXconfig_routing_bgp_confederation_peers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_bgp_confederation_peers_t) == 265, "bgp confederation peers size");

/* Listen range (type 195). */
typedef struct ZEX_PACKED ZEXconfig_routing_bgp_listen_range {
    ZEXobject_header_t hdr;
    network_ip_prefix_route_t prefix;
    uint8_t enable;
    char group_name[32];
    ZEXconfig_routing_bgp_listen_range_as_ranges_t as_ranges;
} ZEXconfig_routing_bgp_listen_range_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_bgp_listen_range_t) == 347, "bgp listen range size");
typedef struct ZEX_PACKED ZEXconfig_routing_bgp_listen_ranges {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_bgp_listen_range_t *element[ZEXCONFIG_ROUTING_BGP_LISTEN_RANGES_CNT];
} ZEXconfig_routing_bgp_listen_ranges_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_bgp_listen_ranges_t) == 265, "bgp listen ranges size");

/* Aggregate address (type 209). */
typedef struct ZEX_PACKED ZEXconfig_routing_bgp_aggregate_address {
    ZEXobject_header_t hdr;
    network_ip_prefix_route_t prefix;
    uint8_t enable;
    uint8_t as_set;
    uint8_t summary_only;
    char attribute_map[32];
    char suppress_map[32];
    char advertise_map[32];
} ZEXconfig_routing_bgp_aggregate_address_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_bgp_aggregate_address_t) == 148, "bgp aggregate size");
typedef struct ZEX_PACKED ZEXconfig_routing_bgp_aggregate_addresses {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_bgp_aggregate_address_t *element[ZEXCONFIG_ROUTING_BGP_AGGREGATES_CNT];
} ZEXconfig_routing_bgp_aggregate_addresses_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_bgp_aggregate_addresses_t) == 209, "bgp aggregates size");

/* Network of an instance address family (type 191), inline in its list (190). */
typedef struct ZEX_PACKED ZEXconfig_routing_bgp_af_network {
    ZEXobject_header_t hdr;
    network_ip_prefix_t prefix;
    char route_map[32];
} ZEXconfig_routing_bgp_af_network_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_bgp_af_network_t) == 81, "bgp network size");
typedef struct ZEX_PACKED ZEXconfig_routing_bgp_af_networks {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_bgp_af_network_t element[ZEXCONFIG_ROUTING_BGP_NETWORKS_CNT];
} ZEXconfig_routing_bgp_af_networks_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_bgp_af_networks_t) == 10377, "bgp networks size");

/* Address family of an instance (type 205). */
typedef struct ZEX_PACKED ZEXconfig_routing_bgp_af {
    ZEXobject_header_t hdr;
    uint32_t af_type;
    uint8_t resolve_depth;
    ZEXconfig_routing_redist_bgps_t redist_bgps;
    ZEXconfig_routing_redist_ospfs_t redist_ospfs;
    ZEXconfig_routing_redist_protocol_t redist_rip;
    ZEXconfig_routing_redist_protocol_t redist_static;
    ZEXconfig_routing_redist_protocol_t redist_connected;
    ZEXconfig_routing_redist_isises_t redist_isises;
    ZEXconfig_routing_bgp_af_networks_t networks;
} ZEXconfig_routing_bgp_af_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_bgp_af_t) == 22295, "bgp af size");
typedef struct ZEX_PACKED ZEXconfig_routing_bgp_afs {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_bgp_af_t *element[ZEXCONFIG_ROUTING_BGP_AFS_CNT];
} ZEXconfig_routing_bgp_afs_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_bgp_afs_t) == 29, "bgp afs size");

/* BGP instance (type 189). */
typedef struct ZEX_PACKED ZEXconfig_routing_bgp {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_bgp_id_t id;
    ZEXconfig_ip_source_t router_id;
    uint32_t confederation_id;
    uint32_t rr_cluster_id;
    uint8_t default_information_originate;
    uint32_t keepalive;
    uint32_t holdtime;
    uint32_t error_wait;
    uint32_t error_wait_max;
    uint32_t auth_algorithm;
    ZEXconfig_password_t password;
    uint8_t enable;
    ZEXconfig_routing_bgp_afs_t afs;
    ZEXconfig_routing_bgp_neighbors_t neighbors;
    ZEXconfig_routing_bgp_listen_ranges_t listen_ranges;
    ZEXconfig_routing_bgp_confederation_peers_t confederation_peers;
    ZEXconfig_routing_bgp_groups_t groups;
    ZEXconfig_routing_bgp_aggregate_addresses_t aggregate_addresses;
} ZEXconfig_routing_bgp_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_bgp_t) == 9429, "bgp instance size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_bgp_t, enable) == 642, "bgp enable at 642");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_bgp_t, neighbors) == 672, "bgp neighbours at 672");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_bgp_t, groups) == 5211, "bgp groups at 5211");

/* The instance list under "routing" (type 188). */
typedef struct ZEX_PACKED ZEXconfig_routing_bgps {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_bgp_t *element[ZEXCONFIG_ROUTING_BGPS_CNT];
} ZEXconfig_routing_bgps_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_bgps_t) == 265, "bgps size");

/* The text filter of the instance and neighbour lists: kind 1 and the text. */
typedef struct ZEX_PACKED ZEXconfig_routing_bgp_filter {
    uint32_t kind;
    char text[128];
} ZEXconfig_routing_bgp_filter_t;

/* ---- Node types ---------------------------------------------------------- */

ZEXCONFIG_NODE_FNS(routing_bgp)
ZEXCONFIG_NODE_FNS(routing_bgp_afs)
ZEXCONFIG_NODE_FNS(routing_bgp_af)
ZEXCONFIG_NODE_FNS(routing_bgp_af_networks)
ZEXCONFIG_NODE_FNS(routing_bgp_af_network)
ZEXCONFIG_NODE_FNS(routing_bgp_neighbors)
ZEXCONFIG_NODE_FNS(routing_bgp_neighbor)
ZEXCONFIG_NODE_FNS(routing_bgp_neighbor_afs)
ZEXCONFIG_NODE_FNS(routing_bgp_neighbor_af)
ZEXCONFIG_NODE_FNS(routing_bgp_groups)
ZEXCONFIG_NODE_FNS(routing_bgp_group)
ZEXCONFIG_NODE_FNS(routing_bgp_group_afs)
ZEXCONFIG_NODE_FNS(routing_bgp_group_af)
ZEXCONFIG_NODE_FNS(routing_bgp_listen_ranges)
ZEXCONFIG_NODE_FNS(routing_bgp_listen_range)
ZEXCONFIG_NODE_FNS(routing_bgp_listen_range_as_ranges)
ZEXCONFIG_NODE_FNS(routing_bgp_listen_range_as_range)
ZEXCONFIG_NODE_FNS(routing_bgp_confederation_peers)
ZEXCONFIG_NODE_FNS(routing_bgp_confederation_peer)
ZEXCONFIG_NODE_FNS(routing_bgp_aggregate_addresses)
ZEXCONFIG_NODE_FNS(routing_bgp_aggregate_address)

/* ---- Instances ------------------------------------------------------------ */

int ZEXconfig_routing_bgps_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_bgps_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_bgps_clear(void *list, uint32_t idx);
int ZEXconfig_routing_bgps_element_unit_get(void *list, uint32_t idx);
/* "bgps [vrf]" lists the AS numbers of the VRF's instances; "neighbors
 * <version> <as> [vrf]" the neighbour addresses of that version (AS 0: any). */
int ZEXconfig_routing_bgps_names_get(void *root, void *list, const char *request, char **buffer, uint32_t *size,
                                     uint32_t *length);
/* "all", or "have inactive neighbors". */
int ZEXconfig_routing_bgps_filter_init(void *filter, const char *text);
int ZEXconfig_routing_bgps_filter_is_filtered_object(void *filter, const void *instance);
/* Exported for other processes: the slot of the instance with that identity, or -1. */
int ZEXconfig_routing_bgps_search(const void *list, uint32_t as, uint32_t unit, const char *vrf);
/* "bgp <as>[ vrf <name>]" after the unit part. */
int ZEXconfig_routing_bgp_name_parse(const char *name, int32_t *unit, uint32_t *as, char *vrf, size_t vrf_size);
int ZEXconfig_routing_bgp_name_stringize(const ZEXconfig_routing_bgp_id_t *id, char *buffer, size_t size);
const char *ZEXconfig_routing_bgp_name_get(const void *instance);
int ZEXconfig_routing_bgp_name_set(void *instance, const char *name);
void *ZEXconfig_routing_bgp_default_get(void);
/* Reset; the global-VRF instance of an AS takes that AS's VRF instances of its unit with it. */
int ZEXconfig_routing_bgp_default(void *instance, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_routing_bgp_auth_algorithm_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_bgp_auth_algorithm_stringize(uint32_t value);
int ZEXconfig_routing_bgp_next_hop_self_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_bgp_next_hop_self_stringize(uint32_t value);
int ZEXconfig_routing_bgp_remove_private_as_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_bgp_remove_private_as_stringize(uint32_t value);
/* 1 to 4, or 0 for any other text (also null). */
uint32_t ZEXconfig_routing_bgp_af_type_parse(const char *text);
/* The type's text, or "invalid". */
const char *ZEXconfig_routing_bgp_af_type_stringize(uint32_t value);
int ZEXconfig_check_routing_bgp_rr_cluster_id(void *root, void *instance, const void *value, uint32_t size,
                                              ZEXobject_error_description *err);
/* The enable rule: every enabled neighbour and listen range passes, and one at least is enabled. */
int ZEXconfig_check_routing_bgp_enable(void *root, void *instance, const void *value, uint32_t size,
                                       ZEXobject_error_description *err);
/* The check of the enabled instance in slot idx of the candidate. */
int ZEXconfig_check_routing_bgp(ZEXconfigs *cfgs, uint32_t idx, ZEXobject_error_description *err);

/* ---- Instance address families and networks -------------------------------- */

int ZEXconfig_routing_bgp_afs_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_bgp_afs_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_bgp_afs_clear(void *list, uint32_t idx);
int ZEXconfig_routing_bgp_afs_search(const void *list, uint32_t af_type);
int ZEXconfig_check_routing_bgp_afs(const ZEXconfig_routing_bgp_t *instance, ZEXconfigs *cfgs, ZEXobject_error_description *err);
void *ZEXconfig_routing_bgp_af_default_get(void);
int ZEXconfig_routing_bgp_af_default(void *af, void *root, ZEXobject_error_description *err, uint32_t flags);
const char *ZEXconfig_routing_bgp_af_name_get(const void *af);
int ZEXconfig_routing_bgp_af_name_set(void *af, const char *name);
int ZEXconfig_check_routing_bgp_af(const ZEXconfig_routing_bgp_t *instance, const ZEXconfig_routing_bgp_af_t *af,
                                   ZEXconfigs *cfgs, ZEXobject_error_description *err);
int ZEXconfig_check_routing_bgp_af_redistribution(const ZEXconfig_routing_bgp_t *instance,
                                                  const ZEXconfig_routing_bgp_af_t *af, ZEXconfigs *cfgs,
                                                  ZEXobject_error_description *err);
int ZEXconfig_check_routing_bgp_af_resolve_depth(void *root, void *af, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err);
int ZEXconfig_routing_bgp_af_networks_search(void *list, const char *name, void *root);
int ZEXconfig_routing_bgp_af_networks_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_bgp_af_networks_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_bgp_af_networks_names_get(void *root, void *list, const char *request, char **buffer,
                                                uint32_t *size, uint32_t *length);
int ZEXconfig_routing_bgp_af_network_default(void *network, void *root, ZEXobject_error_description *err);
const char *ZEXconfig_routing_bgp_af_network_name_get(const void *network);
int ZEXconfig_routing_bgp_af_network_name_set(void *network, const char *name);
int ZEXconfig_check_routing_bgp_af_network_route_map(void *root, void *network, const void *value, uint32_t size,
                                                     ZEXobject_error_description *err);

/* ---- Aggregate addresses ------------------------------------------------------ */

int ZEXconfig_routing_bgp_aggregate_addresses_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_bgp_aggregate_addresses_create(void *list, const char *name, void *root,
                                                     ZEXobject_error_description *err);
int ZEXconfig_routing_bgp_aggregate_addresses_clear(void *list, uint32_t idx);
/* Exported: the prefixes of the aggregates of the IP version named by the request. */
int ZEXconfig_routing_bgp_aggregate_addresses_names_get(void *root, void *list, const char *request, char **buffer,
                                                        uint32_t *size, uint32_t *length);
int ZEXconfig_check_routing_bgp_aggregate_addresses(ZEXconfigs *cfgs, const ZEXconfig_routing_bgp_aggregate_addresses_t *list,
                                                    ZEXobject_error_description *err);
int ZEXconfig_check_routing_bgp_aggregate_address(ZEXconfigs *cfgs, const ZEXconfig_routing_bgp_aggregate_address_t *aggregate,
                                                  ZEXobject_error_description *err);
void *ZEXconfig_routing_bgp_aggregate_address_default_get(void);
int ZEXconfig_routing_bgp_aggregate_address_default(void *aggregate, void *root, ZEXobject_error_description *err,
                                                    uint32_t flags);
const char *ZEXconfig_routing_bgp_aggregate_address_name_get(const void *aggregate);
int ZEXconfig_routing_bgp_aggregate_address_name_set(void *aggregate, const char *name);
int ZEXconfig_check_routing_bgp_aggregate_address_attribute_map(void *root, void *aggregate, const void *value,
                                                                uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_routing_bgp_aggregate_address_suppress_map(void *root, void *aggregate, const void *value,
                                                               uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_routing_bgp_aggregate_address_advertise_map(void *root, void *aggregate, const void *value,
                                                                uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_routing_bgp_aggregate_address_summary_only(void *root, void *aggregate, const void *value,
                                                               uint32_t size, ZEXobject_error_description *err);

/* ---- Confederation peers ---------------------------------------------------- */

int ZEXconfig_routing_bgp_confederation_peers_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_bgp_confederation_peers_create(void *list, const char *name, void *root,
                                                     ZEXobject_error_description *err);
int ZEXconfig_routing_bgp_confederation_peers_compare(const void *a, const void *b, const void *ref);
int ZEXconfig_routing_bgp_confederation_peers_clear(void *list, uint32_t idx);
int ZEXconfig_check_routing_bgp_confederation_peers(ZEXconfigs *cfgs, const ZEXconfig_routing_bgp_confederation_peers_t *list,
                                                    ZEXobject_error_description *err);
void *ZEXconfig_routing_bgp_confederation_peer_default_get(void);
int ZEXconfig_routing_bgp_confederation_peer_default(void *peer, void *root, ZEXobject_error_description *err,
                                                     uint32_t flags);
const char *ZEXconfig_routing_bgp_confederation_peer_name_get(const void *peer);
int ZEXconfig_routing_bgp_confederation_peer_name_set(void *peer, const char *name);

/* ---- Neighbours -------------------------------------------------------------- */

int ZEXconfig_routing_bgp_neighbors_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_bgp_neighbors_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_bgp_neighbors_clear(void *list, uint32_t idx);
int ZEXconfig_routing_bgp_neighbors_names_get(void *root, void *list, const char *request, char **buffer,
                                              uint32_t *size, uint32_t *length);
/* "all", "disabled" or "inactive". */
int ZEXconfig_routing_bgp_neighbors_filter_init(void *filter, const char *text);
int ZEXconfig_routing_bgp_neighbors_filter_is_filtered_object(void *filter, const void *neighbor);
/* Exported: the slot of the neighbour with that address, or -1. */
int ZEXconfig_routing_bgp_neighbors_search(const void *list, const network_ip_address_t *address);
void *ZEXconfig_routing_bgp_neighbor_default_get(void);
int ZEXconfig_routing_bgp_neighbor_default(void *neighbor, void *root, ZEXobject_error_description *err, uint32_t flags);
const char *ZEXconfig_routing_bgp_neighbor_name_get(const void *neighbor);
int ZEXconfig_routing_bgp_neighbor_name_set(void *neighbor, const char *name);
int ZEXconfig_routing_bgp_neighbor_auth_algorithm_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_bgp_neighbor_auth_algorithm_stringize(uint32_t value);

/* Preparation: a copy of the neighbour (or of a listen range as a neighbour)
 * whose unset values are filled along its peer-group chain, nearest group
 * first. Nothing is written back; 0, or -1 (logged) when a group is missing. */
int ZEXconfig_routing_bgp_prepare_neighbor(ZEXconfig_routing_bgp_neighbor_t *prepared,
                                           const ZEXconfig_routing_bgp_neighbor_t *neighbor);
int ZEXconfig_routing_bgp_prepare_neighbor_listen_range(ZEXconfig_routing_bgp_neighbor_t *prepared,
                                                        const ZEXconfig_routing_bgp_listen_range_t *listen_range);
int ZEXconfig_routing_bgp_prepare_neighbor_obj(ZEXconfig_routing_bgp_neighbor_t *prepared,
                                               const ZEXconfig_routing_bgp_t *instance);
int ZEXconfig_routing_bgp_group_prepare(ZEXconfig_routing_bgp_group_t *prepared, const ZEXconfig_routing_bgp_group_t *group,
                                        const ZEXconfig_routing_bgp_groups_t *groups);
int ZEXconfig_routing_bgp_prepare_neighbor_af(ZEXconfig_routing_bgp_neighbor_af_t *prepared, uint32_t af_type,
                                              const ZEXconfig_routing_bgp_neighbor_t *neighbor);
int ZEXconfig_routing_bgp_group_af_prepare(ZEXconfig_routing_bgp_group_af_t *prepared, uint32_t af_type,
                                           const ZEXconfig_routing_bgp_group_t *group,
                                           const ZEXconfig_routing_bgp_groups_t *groups);

/* Neighbour rules on a (prepared) record; listen_range null for a neighbour. */
int ZEXconfig_routing_bgp_neighbor_is_ebgp(const ZEXconfig_routing_bgp_neighbor_t *neighbor);
int ZEXconfig_routing_bgp_neighbor_is_ibgp(const ZEXconfig_routing_bgp_neighbor_t *neighbor);
int ZEXconfig_routing_bgp_neighbor_check_as(const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                            const ZEXconfig_routing_bgp_listen_range_t *listen_range, uint32_t as,
                                            ZEXobject_error_description *err);
int ZEXconfig_routing_bgp_neighbor_check_fake_as(const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                                 const ZEXconfig_routing_bgp_listen_range_t *listen_range, uint32_t fake_as,
                                                 ZEXobject_error_description *err);
int ZEXconfig_routing_bgp_neighbor_check_fake_as_options(const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                                         const ZEXconfig_routing_bgp_listen_range_t *listen_range,
                                                         ZEXobject_error_description *err);
int ZEXconfig_routing_bgp_neighbor_check_ebgp_multihop(const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                                       const ZEXconfig_routing_bgp_listen_range_t *listen_range,
                                                       uint32_t hops, ZEXobject_error_description *err);
int ZEXconfig_routing_bgp_neighbor_check_is_rr_client(const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                                      const ZEXconfig_routing_bgp_listen_range_t *listen_range,
                                                      ZEXobject_error_description *err);
int ZEXconfig_routing_bgp_neighbor_check_fall_over_bfd(const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                                       const ZEXconfig_routing_bgp_listen_range_t *listen_range,
                                                       ZEXobject_error_description *err);
int ZEXconfig_routing_bgp_neighbor_check_fall_over_route_map(void *root, const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                                             const ZEXconfig_routing_bgp_listen_range_t *listen_range,
                                                             const char *name, ZEXobject_error_description *err);
/* The full check of an enabled neighbour or listen range. */
int ZEXconfig_routing_bgp_neighbor_check_enable(void *root, const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                                const ZEXconfig_routing_bgp_listen_range_t *listen_range,
                                                ZEXobject_error_description *err);
#define ZEXCONFIG_BGP_CHECK(name) \
    int ZEXconfig_check_routing_bgp_##name(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
ZEXCONFIG_BGP_CHECK(neighbor_as)
ZEXCONFIG_BGP_CHECK(neighbor_fake_as)
ZEXCONFIG_BGP_CHECK(neighbor_fake_as_no_prepend)
ZEXCONFIG_BGP_CHECK(neighbor_fake_as_replace_as)
ZEXCONFIG_BGP_CHECK(neighbor_ebgp_multihop)
ZEXCONFIG_BGP_CHECK(neighbor_is_rr_client)
ZEXCONFIG_BGP_CHECK(neighbor_fall_over_bfd)
ZEXCONFIG_BGP_CHECK(neighbor_fall_over_route_map)
ZEXCONFIG_BGP_CHECK(neighbor_group_name)
ZEXCONFIG_BGP_CHECK(neighbor_enable)
ZEXCONFIG_BGP_CHECK(neighbor_af_in_pl)
ZEXCONFIG_BGP_CHECK(neighbor_af_out_pl)
ZEXCONFIG_BGP_CHECK(neighbor_af_in_out_pl)
ZEXCONFIG_BGP_CHECK(neighbor_af_in_route_map)
ZEXCONFIG_BGP_CHECK(neighbor_af_out_route_map)
ZEXCONFIG_BGP_CHECK(neighbor_af_advertise_map)
ZEXCONFIG_BGP_CHECK(neighbor_af_exist_map)
ZEXCONFIG_BGP_CHECK(neighbor_af_route_map_in_out)
ZEXCONFIG_BGP_CHECK(neighbor_af_preference)
ZEXCONFIG_BGP_CHECK(neighbor_af_next_hop_self)
ZEXCONFIG_BGP_CHECK(neighbor_af_next_hop_unchanged)
ZEXCONFIG_BGP_CHECK(group_group_name)
ZEXCONFIG_BGP_CHECK(group_fall_over_route_map)
ZEXCONFIG_BGP_CHECK(group_af_in_route_map)
ZEXCONFIG_BGP_CHECK(group_af_out_route_map)
ZEXCONFIG_BGP_CHECK(group_af_advertise_map)
ZEXCONFIG_BGP_CHECK(group_af_exist_map)
ZEXCONFIG_BGP_CHECK(group_af_route_map_in_out)
ZEXCONFIG_BGP_CHECK(group_af_in_pl)
ZEXCONFIG_BGP_CHECK(group_af_out_pl)
ZEXCONFIG_BGP_CHECK(group_af_in_out_pl)
ZEXCONFIG_BGP_CHECK(group_af_preference)
ZEXCONFIG_BGP_CHECK(listen_range_group_name)
ZEXCONFIG_BGP_CHECK(listen_range_enable)
#undef ZEXCONFIG_BGP_CHECK

/* ---- Neighbour address families -------------------------------------------- */

int ZEXconfig_routing_bgp_neighbor_afs_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_bgp_neighbor_afs_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_bgp_neighbor_afs_clear(void *list, uint32_t idx);
int ZEXconfig_routing_bgp_neighbor_afs_search(const void *list, uint32_t af_type);
void *ZEXconfig_routing_bgp_neighbor_af_default_get(void);
int ZEXconfig_routing_bgp_neighbor_af_default(void *af, void *root, ZEXobject_error_description *err, uint32_t flags);
const char *ZEXconfig_routing_bgp_neighbor_af_name_get(const void *af);
int ZEXconfig_routing_bgp_neighbor_af_name_set(void *af, const char *name);
int ZEXconfig_routing_bgp_neighbor_af_next_hop_self_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_bgp_neighbor_af_next_hop_self_stringize(uint32_t value);
int ZEXconfig_routing_bgp_neighbor_af_remove_private_as_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_bgp_neighbor_af_remove_private_as_stringize(uint32_t value);
int ZEXconfig_routing_bgp_check_in_out_pl(void *root, const char *name, uint32_t ip_version, const char *type_text,
                                          const char *name_text, ZEXobject_error_description *err);
int ZEXconfig_routing_bgp_check_in_out_route_map(void *root, const char *name, const char *vrf, uint32_t ip_version,
                                                 const char *type_text, const char *name_text,
                                                 ZEXobject_error_description *err);
int ZEXconfig_routing_bgp_check_preference(uint32_t value, const char *type_text, const char *name_text,
                                           ZEXobject_error_description *err);
int ZEXconfig_routing_bgp_neighbor_af_check_in_out_pl(void *root, const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                                      const ZEXconfig_routing_bgp_listen_range_t *listen_range,
                                                      const ZEXconfig_routing_bgp_neighbor_af_t *af, const char *name,
                                                      ZEXobject_error_description *err);
int ZEXconfig_routing_bgp_neighbor_af_check_in_out_route_map(void *root, const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                                             const ZEXconfig_routing_bgp_listen_range_t *listen_range,
                                                             const ZEXconfig_routing_bgp_neighbor_af_t *af,
                                                             const char *name, ZEXobject_error_description *err);
int ZEXconfig_routing_bgp_neighbor_af_check_next_hop_self(const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                                          const ZEXconfig_routing_bgp_listen_range_t *listen_range,
                                                          const ZEXconfig_routing_bgp_neighbor_af_t *af,
                                                          ZEXobject_error_description *err);
int ZEXconfig_routing_bgp_neighbor_af_check_next_hop_unchanged(const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                                               const ZEXconfig_routing_bgp_listen_range_t *listen_range,
                                                               const ZEXconfig_routing_bgp_neighbor_af_t *af,
                                                               ZEXobject_error_description *err);
int ZEXconfg_routing_bgp_neighbor_af_check_support(const ZEXconfig_routing_bgp_t *instance,
                                                   const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                                   const ZEXconfig_routing_bgp_listen_range_t *listen_range,
                                                   const ZEXconfig_routing_bgp_neighbor_af_t *af,
                                                   ZEXobject_error_description *err);
/* vpnv4-unicast and l2vpn-vpls belong to the neighbours of one AS only. */
int ZEXconfig_routing_bgp_neighbor_af_check_applicability(const ZEXconfig_routing_bgps_t *bgps,
                                                          const ZEXconfig_routing_bgp_t *instance,
                                                          const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                                          const ZEXconfig_routing_bgp_listen_range_t *listen_range,
                                                          uint32_t af_type, ZEXobject_error_description *err);
/* Exported: 1 when an enabled neighbour or listen range has the family enabled after preparation. */
int ZEXconfig_routing_bgp_neighbor_af_is_configured(const ZEXconfig_routing_bgp_t *instance, uint32_t af_type);

/* ---- Peer groups and their address families ------------------------------ */

int ZEXconfig_routing_bgp_groups_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_bgp_groups_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_bgp_groups_clear(void *list, uint32_t idx);
int ZEXconfig_routing_bgp_groups_names_get(void *root, void *list, const char *request, char **buffer, uint32_t *size,
                                           uint32_t *length);
int ZEXconfig_routing_bgp_groups_search(const void *list, const char *name);
int ZEXconfig_check_routing_bgp_groups(ZEXconfigs *cfgs, const ZEXconfig_routing_bgp_groups_t *list,
                                       ZEXobject_error_description *err);
/* The chain rule: every group named up the chain exists and the chain does not come back. */
int ZEXconfig_check_routing_bgp_group(ZEXconfigs *cfgs, const ZEXconfig_routing_bgp_group_t *group,
                                      ZEXobject_error_description *err);
void *ZEXconfig_routing_bgp_group_default_get(void);
/* Reset; refused while a neighbour or listen range of the instance names the group. */
int ZEXconfig_routing_bgp_group_default(void *group, void *root, ZEXobject_error_description *err, uint32_t flags);
const char *ZEXconfig_routing_bgp_group_name_get(const void *group);
int ZEXconfig_routing_bgp_group_name_set(void *group, const char *name);
int ZEXconfig_routing_bgp_group_auth_algorithm_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_bgp_group_auth_algorithm_stringize(uint32_t value);
int ZEXconfig_routing_bgp_group_afs_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_bgp_group_afs_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_bgp_group_afs_clear(void *list, uint32_t idx);
int ZEXconfig_routing_bgp_group_afs_search(const void *list, uint32_t af_type);
void *ZEXconfig_routing_bgp_group_af_default_get(void);
int ZEXconfig_routing_bgp_group_af_default(void *af, void *root, ZEXobject_error_description *err, uint32_t flags);
const char *ZEXconfig_routing_bgp_group_af_name_get(const void *af);
int ZEXconfig_routing_bgp_group_af_name_set(void *af, const char *name);
int ZEXconfig_routing_bgp_group_af_next_hop_self_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_bgp_group_af_next_hop_self_stringize(uint32_t value);
int ZEXconfig_routing_bgp_group_af_remove_private_as_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_bgp_group_af_remove_private_as_stringize(uint32_t value);

/* ---- Listen ranges and AS ranges -------------------------------------------- */

int ZEXconfig_routing_bgp_listen_ranges_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_bgp_listen_ranges_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_bgp_listen_ranges_clear(void *list, uint32_t idx);
int ZEXconfig_routing_bgp_listen_ranges_names_get(void *root, void *list, const char *request, char **buffer,
                                                  uint32_t *size, uint32_t *length);
/* Exported: the slot of the listen range with that prefix, or -1. */
int ZEXconfig_routing_bgp_listen_ranges_search(const void *list, const network_ip_prefix_route_t *prefix);
void *ZEXconfig_routing_bgp_listen_range_default_get(void);
int ZEXconfig_routing_bgp_listen_range_default(void *listen_range, void *root, ZEXobject_error_description *err,
                                               uint32_t flags);
const char *ZEXconfig_routing_bgp_listen_range_name_get(const void *listen_range);
int ZEXconfig_routing_bgp_listen_range_name_set(void *listen_range, const char *name);
int ZEXconfig_routing_bgp_listen_range_has_as_range(const ZEXconfig_routing_bgp_listen_range_t *listen_range);
int ZEXconfig_routing_bgp_listen_range_as_ranges_include_as(const ZEXconfig_routing_bgp_listen_range_t *listen_range,
                                                            uint32_t as);
int ZEXconfig_routing_bgp_listen_range_as_ranges_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_bgp_listen_range_as_ranges_create(void *list, const char *name, void *root,
                                                        ZEXobject_error_description *err);
int ZEXconfig_routing_bgp_listen_range_as_ranges_compare(const void *a, const void *b, const void *ref);
int ZEXconfig_routing_bgp_listen_range_as_ranges_clear(void *list, uint32_t idx);
void *ZEXconfig_routing_bgp_listen_range_as_range_default_get(void);
int ZEXconfig_routing_bgp_listen_range_as_range_default(void *range, void *root, ZEXobject_error_description *err,
                                                        uint32_t flags);
const char *ZEXconfig_routing_bgp_listen_range_as_range_name_get(const void *range);
int ZEXconfig_routing_bgp_listen_range_as_range_name_set(void *range, const char *name);

/* ---- Update sources ------------------------------------------------------------ */

/* Every neighbour's and enabled listen range's update source of the instance. */
int ZEXconfig_check_routing_common_bgp_update_source(void *root, const ZEXconfig_routing_bgp_t *instance,
                                                     ZEXobject_error_description *err);
/* One source for a peer of that IP version in the owner's VRF and units. */
int ZEXconfig_routing_update_source_check_attr(void *root, const ZEXconfig_ip_source_t *source, const void *owner,
                                               const char *vrf, uint32_t ip_version, ZEXobject_error_description *err);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
