/*
 * Interior routing: OSPF, OSPFv3, IS-IS and RIP (records under "routing").
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_ROUTING_IGP_H
#define ZEXCONFIG_ROUTING_IGP_H

#include "zexconfig/types.h"
#include "zexconfig/routing_core.h"
#include "network.h"
#include "zexconfig_iface.h"
#include "zexconfig_ip_source.h"
#include "zexconfig_password.h"
#include "zexconfig_values.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* ---- OSPF and OSPFv3 records. Both versions share one layout; the type id
 * in each header tells them apart. */
#define ZEXCONFIG_ROUTING_OSPFS_CNT 64
#define ZEXCONFIG_ROUTING_OSPF_SUMMARIES_CNT 128
#define ZEXCONFIG_ROUTING_OSPF_NETWORKS_CNT 4096
#define ZEXCONFIG_ROUTING_OSPF_NEIGHBORS_CNT 64
#define ZEXCONFIG_ROUTING_OSPF_PROCESS_MIN 1
#define ZEXCONFIG_ROUTING_OSPF_PROCESS_MAX 65535
#define ZEXCONFIG_ROUTING_OSPF_ADVERTISE_UNSET 2

/* Summary address range of an area (types 237 / 255), inline in its list. */
typedef struct ZEX_PACKED ZEXconfig_routing_ospf_summary {
    ZEXobject_header_t hdr;            /* bit 0: in use */
    ZEXconfig_dot_decimal_t area;
    network_ip_prefix_t prefix;
    uint32_t advertise;                /* 0 advertise, 1 not-advertise, 2 unset */
} ZEXconfig_routing_ospf_summary_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_ospf_summary_t) == 57, "ospf summary size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_ospf_summary_t, prefix) == 13, "summary prefix at 13");
typedef struct ZEX_PACKED ZEXconfig_routing_ospf_summaries {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_ospf_summary_t element[ZEXCONFIG_ROUTING_OSPF_SUMMARIES_CNT];
} ZEXconfig_routing_ospf_summaries_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_ospf_summaries_t) == 7305, "ospf summaries size");

/* Network of an instance (types 239 / 257), in a sorted pointer list. */
typedef struct ZEX_PACKED ZEXconfig_routing_ospf_network {
    ZEXobject_header_t hdr;
    network_ip_prefix_t prefix;
} ZEXconfig_routing_ospf_network_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_ospf_network_t) == 49, "ospf network size");
typedef struct ZEX_PACKED ZEXconfig_routing_ospf_networks {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_ospf_network_t *element[ZEXCONFIG_ROUTING_OSPF_NETWORKS_CNT];
} ZEXconfig_routing_ospf_networks_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_ospf_networks_t) == 16393, "ospf networks size");

/* Static neighbour of an interface (types 243 / 261), inline in its list. */
typedef struct ZEX_PACKED ZEXconfig_routing_ospf_neighbor {
    ZEXobject_header_t hdr;
    network_ip_address_t address;
    uint8_t eligible;
} ZEXconfig_routing_ospf_neighbor_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_ospf_neighbor_t) == 46, "ospf neighbour size");
typedef struct ZEX_PACKED ZEXconfig_routing_ospf_neighbors {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_ospf_neighbor_t element[ZEXCONFIG_ROUTING_OSPF_NEIGHBORS_CNT];
} ZEXconfig_routing_ospf_neighbors_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_ospf_neighbors_t) == 2953, "ospf neighbours size");

/* OSPF instance (type 233) or OSPFv3 instance (type 251), keyed by process
 * number and VRF ("" the global VRF). */
typedef struct ZEX_PACKED ZEXconfig_routing_ospf {
    ZEXobject_header_t hdr;            /* bit 0: in use */
    uint32_t process;
    char vrf[32];
    uint8_t enable;
    uint8_t opaque_lsa_disable;
    ZEXconfig_ip_source_t router_id;
    uint8_t compatible_rfc1583;
    char in_route_map[32];
    char out_route_map[32];
    int32_t preference;                /* -1 unset */
    uint8_t maximum_paths;
    ZEXconfig_routing_redist_protocol_t redist_connected;
    ZEXconfig_routing_redist_protocol_t redist_static;
    ZEXconfig_routing_redist_protocol_t redist_rip;
    ZEXconfig_routing_redist_bgps_t redist_bgps;
    ZEXconfig_routing_redist_ospfs_t redist_ospfs;
    ZEXconfig_routing_redist_isises_t redist_isises;
    uint8_t inherit_bgp_metric;
    ZEXconfig_bandwidth_t reference_bandwidth;
    char in_pl[32];
    char out_pl[32];
    uint8_t graceful_restart;
    int32_t graceful_restart_time;
    ZEXconfig_routing_ospf_summaries_t summaries;
    ZEXconfig_routing_ospf_networks_t networks;
} ZEXconfig_routing_ospf_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_ospf_t) == 35837, "ospf instance size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_ospf_t, process) == 9, "process number after the header");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_ospf_t, vrf) == 13, "VRF after the process number");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_ospf_t, enable) == 45, "enable at 45");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_ospf_t, redist_connected) == 157, "redistribution at 157");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_ospf_t, summaries) == 12139, "summaries at 12139");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_ospf_t, networks) == 19444, "networks at 19444");
typedef struct ZEX_PACKED ZEXconfig_routing_ospfs {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_ospf_t element[ZEXCONFIG_ROUTING_OSPFS_CNT];
} ZEXconfig_routing_ospfs_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_ospfs_t) == 2293577, "ospf instances size");

/* The OSPF instance list of a root's routing node (ip_version 1) or the
 * OSPFv3 one (2); null for another version or a null root. */
ZEXconfig_routing_ospfs_t *ZEXconfig_routing_ospfs_of(void *root, uint32_t ip_version);
const ZEXconfig_routing_ospfs_t *ZEXconfig_routing_ospfs_of_const(const void *root, uint32_t ip_version);

/* ---- OSPF instances: element names "ospf <n>[ vrf <name>]", n 1..65535.
 * The common forms take the IP version (1 OSPF, 2 OSPFv3) and refuse
 * another. */
const char *ZEXconfig_routing_common_ospf_name_get(const void *ospf, uint32_t ip_version);
int ZEXconfig_routing_common_ospf_name_set(void *ospf, const char *name, uint32_t ip_version);
/* The lowest slot in use of that number and VRF, or -1. */
int ZEXconfig_routing_common_ospfs_search_ospf(void *list, const char *name, void *root, uint32_t ip_version);
/* The lowest free slot, marked in use; -1 with "VRF '%s' does not exist" or
 * the full-list text written. */
int ZEXconfig_routing_common_ospfs_create_ospf(void *list, const char *name, void *root, ZEXobject_error_description *err,
                                               uint32_t ip_version);
int ZEXconfig_routing_common_ospfs_alloc_ospf(void *list, const char *name, void *root, uint32_t ip_version);
int ZEXconfig_routing_ospfs_search(void *list, const char *name, void *root);
int ZEXconfig_routing_ospfs_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_ospfs_alloc(void *list, const char *name, void *root);
const char *ZEXconfig_routing_ospf_name_get(const void *ospf);
int ZEXconfig_routing_ospf_name_set(void *ospf, const char *name);
/* The process numbers ("%d" each) of the instances of the VRF named by
 * filter ("" or null the global VRF, "all" every VRF). */
int ZEXconfig_routing_ospfs_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                      uint32_t *length);
/* Removes an instance: refused (-1, one line written) while another OSPF
 * instance, a BGP address family, RIP, an IS-IS instance or an interface
 * uses its number; its virtual links and areas go with it. */
int ZEXconfig_routing_ospf_default(void *ospf, void *root, ZEXobject_error_description *err);
/* 1 when an enabled instance of that number and VRF is in use in the root's
 * list of that IP version, 0 when not (or for another version). */
int ZEXconfig_routing_ospf_process_is_enabled(const void *root, uint32_t ip_version, uint32_t number, const char *vrf);
/* The lowest slot in use with that number in any VRF, or -1. */
int ZEXconfig_routing_ospfs_search_ospf_by_id(const void *list, uint32_t number);
/* The names of the VRFs that hold an instance (of the number read from
 * text as "%*s %u"; 0 any), in VRF table order. */
int ZEXconfig_routing_ospfs_vrfs_get(void *root, void *list, const char *text, char **buffer, uint32_t *size,
                                     uint32_t *length);
/* The networks of every instance in use of that version, or -1. */
int ZEXconfig_ospf_networks_get_count(const void *root, uint32_t ip_version);

/* ---- OSPF instance checks. Attribute checks (root, instance, value, size,
 * err): 0 accepts, -1 refuses with the reason written; the common forms take
 * the IP version last. */
#define ZEXCONFIG_OSPF_ATTR_CHECK(name) \
    int name(void *root, void *ospf, const void *value, uint32_t size, ZEXobject_error_description *err);
ZEXCONFIG_OSPF_ATTR_CHECK(ZEXconfig_check_routing_ospf_enable)
ZEXCONFIG_OSPF_ATTR_CHECK(ZEXconfig_check_routing_ospf_preference)
ZEXCONFIG_OSPF_ATTR_CHECK(ZEXconfig_check_routing_ospf_maximum_paths)
ZEXCONFIG_OSPF_ATTR_CHECK(ZEXconfig_check_routing_ospf_in_route_map)
ZEXCONFIG_OSPF_ATTR_CHECK(ZEXconfig_check_routing_ospf_out_route_map)
ZEXCONFIG_OSPF_ATTR_CHECK(ZEXconfig_check_routing_ospf_in_pl)
ZEXCONFIG_OSPF_ATTR_CHECK(ZEXconfig_check_routing_ospf_out_pl)
ZEXCONFIG_OSPF_ATTR_CHECK(ZEXconfig_check_routing_ospf_opaque_lsa_disable)
ZEXCONFIG_OSPF_ATTR_CHECK(ZEXconfig_check_routing_ospf_graceful_restart)
ZEXCONFIG_OSPF_ATTR_CHECK(ZEXconfig_check_routing_ospf_reference_bandwidth)
#undef ZEXCONFIG_OSPF_ATTR_CHECK
int ZEXconfig_routing_common_check_ospf_enable(void *root, void *ospf, const void *value, uint32_t size,
                                               ZEXobject_error_description *err, uint32_t ip_version);
int ZEXconfig_routing_common_check_ospf_preference(void *root, void *ospf, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err, uint32_t ip_version);
int ZEXconfig_routing_common_check_ospf_maximum_paths(void *root, void *ospf, const void *value, uint32_t size,
                                                      ZEXobject_error_description *err, uint32_t ip_version);
int ZEXconfig_routing_common_check_ospf_route_map_in_out(void *root, void *ospf, const void *value, uint32_t size,
                                                         ZEXobject_error_description *err, uint32_t ip_version);
/* The validation of one enabled OSPF instance of the candidate. */
int ZEXconfig_check_routing_ospf(ZEXconfigs *cfgs, void *ospf, ZEXobject_error_description *err);
/* Whether applying the candidate changes the router id of a running OSPF
 * instance (ip_version 1) or OSPFv3 instance (2): 1 when the running instance
 * of the same name is enabled and holds another router id, 0 when it is not
 * enabled or holds the same one, -1 when the running configuration has no
 * instance of that name, for another version or a missing argument. Reads
 * the block's running configuration. */
int ospf_router_id_is_change(ZEXconfigs *cfgs, const ZEXconfig_routing_ospf_t *ospf, uint32_t ip_version);
/* 0 when name is empty or names one of the root's IPv4 prefix lists. */
int ZEXconfig_check_routing_ospf_pl(const void *root, const char *name);

/* ---- OSPFv3 instances (type 251, list type 250): twins of the OSPF
 * functions, with the same contracts; OSPFv3 has no opaque-lsa-disable and
 * filters with IPv6 prefix lists. */
int ZEXconfig_routing_ipv6_ospfs_search(void *list, const char *name, void *root);
int ZEXconfig_routing_ipv6_ospfs_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_ipv6_ospfs_alloc(void *list, const char *name, void *root);
const char *ZEXconfig_routing_ipv6_ospf_name_get(const void *ospf);
int ZEXconfig_routing_ipv6_ospf_name_set(void *ospf, const char *name);
int ZEXconfig_routing_ipv6_ospfs_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                           uint32_t *length);
int ZEXconfig_routing_ipv6_ospf_default(void *ospf, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_ipv6_ospfs_search_ospf_by_id(const void *list, uint32_t number);
#define ZEXCONFIG_OSPF_ATTR_CHECK(name) \
    int name(void *root, void *ospf, const void *value, uint32_t size, ZEXobject_error_description *err);
ZEXCONFIG_OSPF_ATTR_CHECK(ZEXconfig_check_routing_ipv6_ospf_enable)
ZEXCONFIG_OSPF_ATTR_CHECK(ZEXconfig_check_routing_ipv6_ospf_preference)
ZEXCONFIG_OSPF_ATTR_CHECK(ZEXconfig_check_routing_ipv6_ospf_maximum_paths)
ZEXCONFIG_OSPF_ATTR_CHECK(ZEXconfig_check_routing_ipv6_ospf_in_route_map)
ZEXCONFIG_OSPF_ATTR_CHECK(ZEXconfig_check_routing_ipv6_ospf_out_route_map)
ZEXCONFIG_OSPF_ATTR_CHECK(ZEXconfig_check_routing_ipv6_ospf_in_out_pl)
ZEXCONFIG_OSPF_ATTR_CHECK(ZEXconfig_check_routing_ipv6_ospf_in_pl)
ZEXCONFIG_OSPF_ATTR_CHECK(ZEXconfig_check_routing_ipv6_ospf_out_pl)
ZEXCONFIG_OSPF_ATTR_CHECK(ZEXconfig_check_routing_ipv6_ospf_reference_bandwidth)
#undef ZEXCONFIG_OSPF_ATTR_CHECK
int ZEXconfig_check_routing_ipv6_ospf(ZEXconfigs *cfgs, void *ospf, ZEXobject_error_description *err);
/* 0 when name is empty or names one of the root's IPv6 prefix lists. */
int ZEXconfig_check_routing_ipv6_ospf_pl(const void *root, const char *name);

/* ---- OSPF and OSPFv3 areas (types 235 / 253), in one flat list per version
 * keyed "area <process> <area id>[ vrf <name>]". */
#define ZEXCONFIG_ROUTING_OSPF_AREAS_CNT 64
#define ZEXCONFIG_ROUTING_OSPF_AREA_TYPE_NONE 5
typedef enum ZEXconfig_routing_ospf_area_type {
    ZEXconfig_routing_ospf_area_normal_or_backbone = 0,
    ZEXconfig_routing_ospf_area_stub = 1,
    ZEXconfig_routing_ospf_area_totally_stubby = 2,
    ZEXconfig_routing_ospf_area_nssa = 3,
    ZEXconfig_routing_ospf_area_totally_nssa = 4
} ZEXconfig_routing_ospf_area_type_t;
typedef struct ZEX_PACKED ZEXconfig_routing_ospf_area {
    ZEXobject_header_t hdr;            /* bit 0: in use */
    ZEXconfig_dot_decimal_t area;
    uint32_t process;
    char vrf[32];
    uint8_t enable;
    uint32_t area_type;
    uint8_t default_information_originate;
    int32_t def_route_cost;
    uint32_t def_route_metric_type;
} ZEXconfig_routing_ospf_area_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_ospf_area_t) == 63, "ospf area size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_ospf_area_t, process) == 13, "process number after the area id");
typedef struct ZEX_PACKED ZEXconfig_routing_ospf_areas {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_ospf_area_t element[ZEXCONFIG_ROUTING_OSPF_AREAS_CNT];
} ZEXconfig_routing_ospf_areas_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_ospf_areas_t) == 4041, "ospf areas size");

/* The area list of a root of that IP version (1 OSPF, 2 OSPFv3), or null. */
ZEXconfig_routing_ospf_areas_t *ZEXconfig_routing_ospf_areas_of(void *root, uint32_t ip_version);
const ZEXconfig_routing_ospf_areas_t *ZEXconfig_routing_ospf_areas_of_const(const void *root, uint32_t ip_version);

/* Area types: "normal_or_backbone" 0, "stub" 1, "totally_stubby" 2, "nssa" 3,
 * "totally_nssa" 4; 5 is no type and has no text. */
int ZEXconfig_routing_common_ospf_area_area_type_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_common_ospf_area_area_type_stringize(uint32_t value);
int ZEXconfig_routing_ospf_area_area_type_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_ospf_area_area_type_stringize(uint32_t value);
int ZEXconfig_routing_ospf_area_def_route_metric_type_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_ospf_area_def_route_metric_type_stringize(uint32_t value);
const char *ZEXconfig_routing_common_ospf_area_name_get(const void *area, uint32_t ip_version);
int ZEXconfig_routing_common_ospf_area_name_set(void *area, const char *name, uint32_t ip_version);
int ZEXconfig_routing_common_ospf_areas_search_area(void *list, const char *name, void *root, uint32_t ip_version);
/* -1 with "wrong format: '%s'", "wrong dot decimal format: '%s'" or the
 * full-list text written. */
int ZEXconfig_routing_common_ospf_areas_create_area(void *list, const char *name, void *root,
                                                    ZEXobject_error_description *err, uint32_t ip_version);
int ZEXconfig_routing_common_ospf_areas_alloc_area(void *list, const char *name, void *root, uint32_t ip_version);
/* The dotted ids of the areas of "<process>[ <vrf>]", or of every area when
 * the filter names an interface ("interface <name>"). */
int ZEXconfig_routing_common_ospf_areas_names_get(void *root, void *list, const char *filter, char **buffer,
                                                  uint32_t *size, uint32_t *length);
int ZEXconfig_routing_ospf_areas_search(void *list, const char *name, void *root);
int ZEXconfig_routing_ospf_areas_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_ospf_areas_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_ospf_areas_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                           uint32_t *length);
const char *ZEXconfig_routing_ospf_area_name_get(const void *area);
int ZEXconfig_routing_ospf_area_name_set(void *area, const char *name);
/* Attribute checks of an area: (root, area, value, size, err), 0 or -1. */
int ZEXconfig_routing_common_check_ospf_area_area_type(void *root, void *area, const void *value, uint32_t size,
                                                       ZEXobject_error_description *err, uint32_t ip_version);
int ZEXconfig_routing_common_check_ospf_area_default_information_originate(void *root, void *area, const void *value,
                                                                           uint32_t size, ZEXobject_error_description *err,
                                                                           uint32_t area_type);
int ZEXconfig_routing_common_check_ospf_metric_type(void *root, void *area, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err);
int ZEXconfig_check_routing_ospf_area_enable(void *root, void *area, const void *value, uint32_t size,
                                             ZEXobject_error_description *err);
int ZEXconfig_check_routing_ospf_area_area_type(void *root, void *area, const void *value, uint32_t size,
                                                ZEXobject_error_description *err);
int ZEXconfig_check_routing_ospf_area_default_information_originate(void *root, void *area, const void *value,
                                                                    uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_routing_ospf_area_def_route_cost(void *root, void *area, const void *value, uint32_t size,
                                                     ZEXobject_error_description *err);
int ZEXconfig_check_routing_ospf_area_def_route_metric_type(void *root, void *area, const void *value, uint32_t size,
                                                            ZEXobject_error_description *err);
/* The areas in use of one process (any VRF) of the candidate, in slot
 * order; -1 at the first refusal, or for process 0. */
int ZEXconfig_check_routing_ospf_areas(ZEXconfigs *cfgs, uint32_t process, ZEXobject_error_description *err);
int ZEXconfig_check_routing_ospf_area(ZEXconfigs *cfgs, void *area, ZEXobject_error_description *err);
/* Refuses (-1, written) to leave a process with one area while a virtual
 * link through another of its areas needs this one. */
int ZEXconfig_routing_ospf_check_for_disable_or_delete_area(void *area, void *root, ZEXobject_error_description *err);
/* Removes an area: refused while an interface or a summary of its instance
 * names it, or a virtual link needs it; its virtual links go with it. */
int ZEXconfig_routing_ospf_area_default(void *area, void *root, ZEXobject_error_description *err, uint32_t flags);
/* The enabled areas in use of that process and VRF, or -1. */
int ZEXconfig_routing_ospf_get_areas_count(const void *areas, uint32_t process, const char *vrf, uint32_t ip_version);
/* 1 when the instance exports routes (an outgoing filter, a redistribution
 * or a valid network), 0 when not, -1 for a missing argument. */
int ZEXconfig_routing_ospf_export_filters_exist(const void *data, const void *ospf);
/* An instance that exports cannot sit only in a stub or totally stubby area:
 * "check '%s %d': ASBR router cannot be in %sstub area". */
int ZEXconfig_routing_check_ospf_asbr_router(ZEXconfigs *cfgs, const void *area, ZEXobject_error_description *err,
                                             uint32_t ip_version);

/* ---- OSPF and OSPFv3 virtual links (types 241 / 259), in one flat list per
 * version keyed "virtual-link <process> <transit area> <router id>
 * <instance>[ vrf <name>]". */
#define ZEXCONFIG_ROUTING_OSPF_VLINKS_CNT 1024
typedef struct ZEX_PACKED ZEXconfig_routing_ospf_vlink {
    ZEXobject_header_t hdr;            /* bit 0: in use */
    ZEXconfig_dot_decimal_t router_id;
    int32_t instance;                  /* -1 none */
    ZEXconfig_dot_decimal_t area;
    uint32_t process;
    char vrf[32];
    uint8_t enable;
    int32_t hello_interval;
    int32_t retransmit_interval;
    int32_t dead_interval;
    int32_t wait_interval;
    uint32_t auth_algorithm;           /* 0 unset, 1 none, 2 md5, 3 cleartext */
    ZEXconfig_password_t auth_key;
    char auth_key_chain[17];
} ZEXconfig_routing_ospf_vlink_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_ospf_vlink_t) == 619, "ospf virtual link size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_ospf_vlink_t, process) == 21, "process number after the transit area");
typedef struct ZEX_PACKED ZEXconfig_routing_ospf_vlinks {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_ospf_vlink_t element[ZEXCONFIG_ROUTING_OSPF_VLINKS_CNT];
} ZEXconfig_routing_ospf_vlinks_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_ospf_vlinks_t) == 633865, "ospf virtual links size");

ZEXconfig_routing_ospf_vlinks_t *ZEXconfig_routing_ospf_vlinks_of(void *root, uint32_t ip_version);
const ZEXconfig_routing_ospf_vlinks_t *ZEXconfig_routing_ospf_vlinks_of_const(const void *root, uint32_t ip_version);
/* "none" 1, "md5" 2, "cleartext" 3; 0 is unset and has no text. */
int ZEXconfig_routing_common_ospf_vlink_auth_algorithm_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_common_ospf_vlink_auth_algorithm_stringize(uint32_t value);
int ZEXconfig_routing_ospf_vlink_auth_algorithm_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_ospf_vlink_auth_algorithm_stringize(uint32_t value);
const char *ZEXconfig_routing_common_ospf_vlink_name_get(const void *vlink, uint32_t ip_version);
int ZEXconfig_routing_common_ospf_vlink_name_set(void *vlink, const char *name, uint32_t ip_version);
int ZEXconfig_routing_common_ospf_vlinks_search_vlink(void *list, const char *name, void *root, uint32_t ip_version);
int ZEXconfig_routing_common_ospf_vlinks_create_vlink(void *list, const char *name, void *root,
                                                      ZEXobject_error_description *err, uint32_t ip_version);
/* The router ids of the links of "<process> <area>[ <vrf>]". */
int ZEXconfig_routing_common_ospf_vlinks_names_get(void *root, void *list, const char *filter, char **buffer,
                                                   uint32_t *size, uint32_t *length);
int ZEXconfig_routing_common_check_ospf_vlink_auth_algorithm(void *root, void *vlink, const void *value, uint32_t size,
                                                             ZEXobject_error_description *err, const void *key,
                                                             const char *key_chain);
int ZEXconfig_routing_common_check_ospf_vlink_key_chain(void *root, void *vlink, const void *value, uint32_t size,
                                                        ZEXobject_error_description *err, uint32_t algorithm);
/* A link needs two enabled areas in its process: else "Virtual link cannot
 * be created on single area OSPF process". */
int ZEXconfig_routing_common_ospf_check_vlink(const void *root, const void *vlink, ZEXobject_error_description *err,
                                              uint32_t ip_version);
int ZEXconfig_routing_ospf_vlinks_search(void *list, const char *name, void *root);
int ZEXconfig_routing_ospf_vlinks_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_ospf_vlinks_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_ospf_vlinks_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                            uint32_t *length);
const char *ZEXconfig_routing_ospf_vlink_name_get(const void *vlink);
int ZEXconfig_routing_ospf_vlink_name_set(void *vlink, const char *name);
int ZEXconfig_check_routing_ospf_vlink_auth_algorithm(void *root, void *vlink, const void *value, uint32_t size,
                                                      ZEXobject_error_description *err);
int ZEXconfig_check_routing_ospf_vlink_key_chain(void *root, void *vlink, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err);
int ZEXconfig_check_routing_ospf_vlink_enable(void *root, void *vlink, const void *value, uint32_t size,
                                              ZEXobject_error_description *err);
/* The enabled links of that process through that transit area (any VRF). */
int ZEXconfig_check_routing_ospf_vlinks(ZEXconfigs *cfgs, uint32_t process, uint32_t area, ZEXobject_error_description *err);
int ZEXconfig_check_routing_ospf_vlink(ZEXconfigs *cfgs, void *vlink, ZEXobject_error_description *err);
int ZEXconfig_routing_ospf_vlink_default(void *vlink, void *root, ZEXobject_error_description *err, uint32_t flags);

/* ---- The OSPFv3 twins of the area and virtual-link functions, with the
 * same contracts; the OSPFv3 area validation is given the instance. */
int ZEXconfig_routing_ipv6_ospf_area_area_type_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_ipv6_ospf_area_area_type_stringize(uint32_t value);
int ZEXconfig_routing_ipv6_ospf_area_def_route_metric_type_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_ipv6_ospf_area_def_route_metric_type_stringize(uint32_t value);
int ZEXconfig_routing_ipv6_ospf_areas_search(void *list, const char *name, void *root);
int ZEXconfig_routing_ipv6_ospf_areas_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_ipv6_ospf_areas_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_ipv6_ospf_areas_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                                uint32_t *length);
const char *ZEXconfig_routing_ipv6_ospf_area_name_get(const void *area);
int ZEXconfig_routing_ipv6_ospf_area_name_set(void *area, const char *name);
int ZEXconfig_check_routing_ipv6_ospf_area_enable(void *root, void *area, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err);
int ZEXconfig_check_routing_ipv6_ospf_area_area_type(void *root, void *area, const void *value, uint32_t size,
                                                     ZEXobject_error_description *err);
int ZEXconfig_check_routing_ipv6_ospf_area_default_information_originate(void *root, void *area, const void *value,
                                                                         uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_routing_ipv6_ospf_area_def_route_cost(void *root, void *area, const void *value, uint32_t size,
                                                          ZEXobject_error_description *err);
int ZEXconfig_check_routing_ipv6_ospf_area_def_route_metric_type(void *root, void *area, const void *value, uint32_t size,
                                                                 ZEXobject_error_description *err);
int ZEXconfig_check_routing_ipv6_ospf_areas(ZEXconfigs *cfgs, const void *ospf, ZEXobject_error_description *err);
int ZEXconfig_check_routing_ipv6_ospf_area(ZEXconfigs *cfgs, void *area, ZEXobject_error_description *err);
int ZEXconfig_routing_ipv6_ospf_check_for_disable_or_delete_area(void *area, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_ipv6_ospf_area_default(void *area, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_routing_ipv6_ospf_vlink_auth_algorithm_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_ipv6_ospf_vlink_auth_algorithm_stringize(uint32_t value);
int ZEXconfig_routing_ipv6_ospf_vlinks_search(void *list, const char *name, void *root);
int ZEXconfig_routing_ipv6_ospf_vlinks_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_ipv6_ospf_vlinks_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_ipv6_ospf_vlinks_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                                 uint32_t *length);
const char *ZEXconfig_routing_ipv6_ospf_vlink_name_get(const void *vlink);
int ZEXconfig_routing_ipv6_ospf_vlink_name_set(void *vlink, const char *name);
int ZEXconfig_check_routing_ipv6_ospf_vlink_auth_algorithm(void *root, void *vlink, const void *value, uint32_t size,
                                                           ZEXobject_error_description *err);
int ZEXconfig_check_routing_ipv6_ospf_vlink_key_chain(void *root, void *vlink, const void *value, uint32_t size,
                                                      ZEXobject_error_description *err);
int ZEXconfig_check_routing_ipv6_ospf_vlink_enable(void *root, void *vlink, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err);
int ZEXconfig_check_routing_ipv6_ospf_vlinks(ZEXconfigs *cfgs, uint32_t process, uint32_t area,
                                             ZEXobject_error_description *err);
int ZEXconfig_check_routing_ipv6_ospf_vlink(ZEXconfigs *cfgs, void *vlink, ZEXobject_error_description *err);
int ZEXconfig_routing_ipv6_ospf_vlink_default(void *vlink, void *root, ZEXobject_error_description *err, uint32_t flags);

/* ---- Summaries, networks and neighbours (OSPF names; the OSPFv3 twins carry
 * routing_ipv6_ospf and share the summary name functions). */
/* ---- Per-interface OSPF (type 302, "ospf" of an IP interface) and OSPFv3
 * (type 303, "ipv6-ospf"). The header's parent is the IP interface record.
 * Both records share their fields up to "bfd-enable". */
#define ZEXCONFIG_IP_IFACE_OSPF_TTL_HOPS_MAX 255
#define ZEXCONFIG_IP_IFACE_OSPF_BANDWIDTH_MAX 100000000
#define ZEXCONFIG_IP_IFACE_OSPF_NO_TRACK 0xFFFFFFFFu
typedef struct ZEX_PACKED ZEXconfig_ip_iface_ospf {
    ZEXobject_header_t hdr;
    uint8_t enable;
    ZEXconfig_dot_decimal_t area;
    uint32_t instance;                 /* process number, 0 none */
    uint32_t network_type;             /* 1 bcast .. 5 p2p */
    uint32_t ttl_security_hops;
    uint32_t priority;
    uint32_t cost;
    uint32_t cost_default;
    uint32_t cost_track;               /* track id, ZEXCONFIG_IP_IFACE_OSPF_NO_TRACK none */
    ZEXconfig_bandwidth_t bandwidth;
    uint8_t mtu_ignore;
    uint8_t passive;
    uint8_t bfd_enable;
    uint8_t secondaries_none;
    uint32_t auth_algorithm;           /* 0 unset, 1 none, 2 md5, 3 cleartext */
    ZEXconfig_password_t auth_key;
    char auth_key_chain[17];
    ZEXconfig_routing_ospf_neighbors_t neighbors;
    uint32_t hello_interval;
    uint32_t retransmit_interval;
    uint32_t dead_interval;
    uint32_t wait_interval;
    uint32_t poll_interval;
} ZEXconfig_ip_iface_ospf_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ip_iface_ospf_t) == 3572, "per-interface ospf size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ip_iface_ospf_t, instance) == 14, "instance at 14");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ip_iface_ospf_t, bandwidth) == 42, "bandwidth at 42");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ip_iface_ospf_t, auth_key) == 58, "key at 58");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ip_iface_ospf_t, neighbors) == 599, "neighbours at 599");
typedef struct ZEX_PACKED ZEXconfig_ip_iface_ipv6_ospf {
    ZEXobject_header_t hdr;
    uint8_t enable;
    ZEXconfig_dot_decimal_t area;
    uint32_t instance;
    uint32_t network_type;
    uint32_t ttl_security_hops;
    uint32_t priority;
    uint32_t cost;
    uint32_t cost_default;
    uint32_t cost_track;
    ZEXconfig_bandwidth_t bandwidth;
    uint8_t mtu_ignore;
    uint8_t passive;
    uint8_t bfd_enable;
    ZEXconfig_routing_ospf_neighbors_t neighbors;
    uint32_t hello_interval;
    uint32_t retransmit_interval;
    uint32_t dead_interval;
    uint32_t wait_interval;
    uint32_t poll_interval;
} ZEXconfig_ip_iface_ipv6_ospf_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ip_iface_ipv6_ospf_t) == 3026, "per-interface ospfv3 size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ip_iface_ipv6_ospf_t, bfd_enable) == 52, "shared fields end at 53");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ip_iface_ipv6_ospf_t, neighbors) == 53, "neighbours at 53");

/* The node of an IP interface record (ZEXconfig_ip_iface_t), or null. */
ZEXconfig_ip_iface_ospf_t *ZEXconfig_ip_iface_ospf_of(void *ip_iface);
const ZEXconfig_ip_iface_ospf_t *ZEXconfig_ip_iface_ospf_of_const(const void *ip_iface);
ZEXconfig_ip_iface_ipv6_ospf_t *ZEXconfig_ip_iface_ipv6_ospf_of(void *ip_iface);
const ZEXconfig_ip_iface_ipv6_ospf_t *ZEXconfig_ip_iface_ipv6_ospf_of_const(const void *ip_iface);
/* The process of an IP interface record's OSPF (ip_version 1) or OSPFv3 (2)
 * node: its number while the node is enabled and names one, else 0. */
uint32_t ZEXconfig_ip_iface_common_ospf_process(const void *ip_iface, uint32_t ip_version);

/* Network type: "bcast" 1, "nbma" 2, "p2mp" 3, "p2mp_nonbcast" 4, "p2p" 5;
 * authentication algorithm: "none" 1, "md5" 2, "cleartext" 3. Parse gives
 * 0, or -1 with 0 stored for another text (logged); stringize gives null for
 * 0 and for an unknown value (logged). */
int ZEXconfig_ip_iface_ipv4_ipv6_ospf_network_type_parse(const char *text, uint32_t *value);
const char *ZEXconfig_ip_iface_ipv4_ipv6_ospf_network_type_stringize(uint32_t value);
int ZEXconfig_ip_iface_ipv4_ipv6_ospf_auth_algorithm_parse(const char *text, uint32_t *value);
const char *ZEXconfig_ip_iface_ipv4_ipv6_ospf_auth_algorithm_stringize(uint32_t value);
int ZEXconfig_ip_iface_ospf_network_type_parse(const char *text, uint32_t *value);
const char *ZEXconfig_ip_iface_ospf_network_type_stringize(uint32_t value);
int ZEXconfig_ip_iface_ospf_auth_algorithm_parse(const char *text, uint32_t *value);
const char *ZEXconfig_ip_iface_ospf_auth_algorithm_stringize(uint32_t value);
int ZEXconfig_ip_iface_ipv6_ospf_network_type_parse(const char *text, uint32_t *value);
const char *ZEXconfig_ip_iface_ipv6_ospf_network_type_stringize(uint32_t value);
int ZEXconfig_ip_iface_ipv6_ospf_auth_algorithm_parse(const char *text, uint32_t *value);
const char *ZEXconfig_ip_iface_ipv6_ospf_auth_algorithm_stringize(uint32_t value);

/* Attribute checks of the two nodes, called as (root, node, value, size,
 * error record); the cost-track checks take the IP interface record as
 * node. The instance and area must exist in the interface's VRF; routed
 * settings are refused on a switched port. */
#define ZEXCONFIG_IP_IFACE_OSPF_CHECK(name) \
    int name(void *root, void *ospf, const void *value, uint32_t size, ZEXobject_error_description *err);
ZEXCONFIG_IP_IFACE_OSPF_CHECK(ZEXconfig_check_ip_iface_ospf_instance)
ZEXCONFIG_IP_IFACE_OSPF_CHECK(ZEXconfig_check_ip_iface_ospf_area)
ZEXCONFIG_IP_IFACE_OSPF_CHECK(ZEXconfig_ip_iface_ospf_check_attr_on_port_mode)
ZEXCONFIG_IP_IFACE_OSPF_CHECK(ZEXconfig_check_ip_iface_ospf_ttl_security_hops)
ZEXCONFIG_IP_IFACE_OSPF_CHECK(ZEXconfig_check_ip_iface_ospf_bandwidth)
ZEXCONFIG_IP_IFACE_OSPF_CHECK(ZEXconfig_check_ip_iface_ospf_auth_algorithm)
ZEXCONFIG_IP_IFACE_OSPF_CHECK(ZEXconfig_check_ip_iface_ospf_auth_key)
ZEXCONFIG_IP_IFACE_OSPF_CHECK(ZEXconfig_check_ip_iface_ospf_key_chain)
ZEXCONFIG_IP_IFACE_OSPF_CHECK(ZEXconfig_check_ip_iface_ipv6_ospf_instance)
ZEXCONFIG_IP_IFACE_OSPF_CHECK(ZEXconfig_check_ip_iface_ipv6_ospf_area)
ZEXCONFIG_IP_IFACE_OSPF_CHECK(ZEXconfig_ip_iface_ipv6_ospf_check_attr_on_port_mode)
ZEXCONFIG_IP_IFACE_OSPF_CHECK(ZEXconfig_check_ip_iface_ipv6_ospf_ttl_security_hops)
ZEXCONFIG_IP_IFACE_OSPF_CHECK(ZEXconfig_check_ip_iface_ipv6_ospf_bandwidth)
#undef ZEXCONFIG_IP_IFACE_OSPF_CHECK
/* Reset to the initial values (neighbours emptied); no reference guard. */
int ZEXconfig_ip_iface_ospf_default(void *ospf, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_ip_iface_ipv6_ospf_default(void *ospf, void *root, ZEXobject_error_description *err, uint32_t flags);

const char *ZEXconfig_routing_ospf_summary_advertise_stringize(uint32_t value);
const char *ZEXconfig_routing_ospf_summary_name_get(const void *summary);
int ZEXconfig_routing_ospf_summary_name_set(void *summary, const char *name);
/* The list functions of the summaries, networks and neighbours of OSPF, each
 * beside its OSPFv3 twin. */
int ZEXconfig_routing_ospf_summaries_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_ipv6_ospf_summaries_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_ospf_summaries_search(void *list, const char *name, void *root);
int ZEXconfig_routing_ipv6_ospf_summaries_search(void *list, const char *name, void *root);
int ZEXconfig_routing_ospf_summaries_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_ipv6_ospf_summaries_create(void *list, const char *name, void *root,
                                                 ZEXobject_error_description *err);
int ZEXconfig_routing_ospf_summaries_names_get(void *root, void *list, const char *unused, char **buffer,
                                               uint32_t *size, uint32_t *length);
int ZEXconfig_routing_ipv6_ospf_summaries_names_get(void *root, void *list, const char *unused, char **buffer,
                                                    uint32_t *size, uint32_t *length);
int ZEXconfig_routing_ospf_summary_default(void *summary, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_routing_ipv6_ospf_summary_default(void *summary, void *root, ZEXobject_error_description *err,
                                                uint32_t flags);
int ZEXconfig_routing_ospf_networks_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_ipv6_ospf_networks_alloc(void *list, const char *name, void *root,
                                               ZEXobject_error_description *err);
int ZEXconfig_routing_ospf_networks_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_ipv6_ospf_networks_create(void *list, const char *name, void *root,
                                                ZEXobject_error_description *err);
int ZEXconfig_routing_ospf_networks_clear(void *list, uint32_t idx);
int ZEXconfig_routing_ipv6_ospf_networks_clear(void *list, uint32_t idx);
int ZEXconfig_routing_ospf_networks_names_get(void *root, void *list, const char *unused, char **buffer, uint32_t *size,
                                              uint32_t *length);
int ZEXconfig_routing_ipv6_ospf_networks_names_get(void *root, void *list, const char *unused, char **buffer,
                                                   uint32_t *size, uint32_t *length);
const char *ZEXconfig_routing_ospf_network_name_get(const void *network);
const char *ZEXconfig_routing_ipv6_ospf_network_name_get(const void *network);
int ZEXconfig_routing_ospf_network_name_set(void *network, const char *name);
int ZEXconfig_routing_ipv6_ospf_network_name_set(void *network, const char *name);
void *ZEXconfig_routing_ospf_network_default_get(void);
void *ZEXconfig_routing_ipv6_ospf_network_default_get(void);
int ZEXconfig_routing_ospf_network_default(void *network, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_routing_ipv6_ospf_network_default(void *network, void *root, ZEXobject_error_description *err,
                                                uint32_t flags);
int ZEXconfig_check_routing_ospf_networks(void *root, void *networks, ZEXobject_error_description *err);
int ZEXconfig_check_routing_ipv6_ospf_networks(void *root, void *networks, ZEXobject_error_description *err);
int ZEXconfig_routing_ospf_neighbors_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_ipv6_ospf_neighbors_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_ospf_neighbors_search(void *list, const char *name, void *root);
int ZEXconfig_routing_ipv6_ospf_neighbors_search(void *list, const char *name, void *root);
int ZEXconfig_routing_ospf_neighbors_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_ipv6_ospf_neighbors_create(void *list, const char *name, void *root,
                                                 ZEXobject_error_description *err);
int ZEXconfig_routing_ospf_neighbors_names_get(void *root, void *list, const char *unused, char **buffer,
                                               uint32_t *size, uint32_t *length);
int ZEXconfig_routing_ipv6_ospf_neighbors_names_get(void *root, void *list, const char *unused, char **buffer,
                                                    uint32_t *size, uint32_t *length);
const char *ZEXconfig_routing_ospf_neighbor_name_get(const void *neighbor);
const char *ZEXconfig_routing_ipv6_ospf_neighbor_name_get(const void *neighbor);
int ZEXconfig_routing_ospf_neighbor_name_set(void *neighbor, const char *name);
int ZEXconfig_routing_ipv6_ospf_neighbor_name_set(void *neighbor, const char *name);
int ZEXconfig_routing_ospf_neighbor_default(void *neighbor, void *root, ZEXobject_error_description *err,
                                            uint32_t flags);
int ZEXconfig_routing_ipv6_ospf_neighbor_default(void *neighbor, void *root, ZEXobject_error_description *err,
                                                 uint32_t flags);

/* ---- RIP (type 210) and RIPng (type 217): one process each, the children
 * "rip" and "ipv6_rip" of the routing node, with one layout. */
#define ZEXCONFIG_ROUTING_RIP_NETWORKS_CNT 128
#define ZEXCONFIG_ROUTING_RIP_NEIGHBORS_CNT 16
#define ZEXCONFIG_ROUTING_RIP_SUMMARIES_CNT 8
#define ZEXCONFIG_ROUTING_RIP_KEY_CHAIN_SIZE 17
typedef enum ZEXconfig_routing_rip_auth_algorithm {
    ZEXconfig_routing_rip_auth_unset = 0,
    ZEXconfig_routing_rip_auth_none = 1,
    ZEXconfig_routing_rip_auth_md5 = 2,
    ZEXconfig_routing_rip_auth_cleartext = 3
} ZEXconfig_routing_rip_auth_algorithm_t;

/* A network of RIP (types 212 / 219) or a summary address of an interface
 * (types 216 / 221): the prefix is the key. */
typedef struct ZEX_PACKED ZEXconfig_routing_rip_prefix {
    ZEXobject_header_t hdr;            /* bit 0: in use */
    network_ip_prefix_t prefix;
} ZEXconfig_routing_rip_prefix_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_rip_prefix_t) == 49, "rip network size");
typedef struct ZEX_PACKED ZEXconfig_routing_rip_networks {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_rip_prefix_t element[ZEXCONFIG_ROUTING_RIP_NETWORKS_CNT];
} ZEXconfig_routing_rip_networks_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_rip_networks_t) == 6281, "rip networks size");
typedef struct ZEX_PACKED ZEXconfig_routing_rip_summaries {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_rip_prefix_t element[ZEXCONFIG_ROUTING_RIP_SUMMARIES_CNT];
} ZEXconfig_routing_rip_summaries_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_rip_summaries_t) == 401, "rip summaries size");
/* A RIP neighbour of an interface (type 214): the address is the key. */
typedef struct ZEX_PACKED ZEXconfig_routing_rip_neighbor {
    ZEXobject_header_t hdr;            /* bit 0: in use */
    network_ip_address_t address;
} ZEXconfig_routing_rip_neighbor_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_rip_neighbor_t) == 45, "rip neighbour size");
typedef struct ZEX_PACKED ZEXconfig_routing_rip_neighbors {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_rip_neighbor_t element[ZEXCONFIG_ROUTING_RIP_NEIGHBORS_CNT];
} ZEXconfig_routing_rip_neighbors_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_rip_neighbors_t) == 729, "rip neighbours size");

typedef struct ZEX_PACKED ZEXconfig_routing_rip {
    ZEXobject_header_t hdr;            /* always in use */
    char in_route_map[32];
    char out_route_map[32];
    uint8_t enable;
    ZEXconfig_routing_redist_bgps_t redist_bgps;
    ZEXconfig_routing_redist_ospfs_t redist_ospfs;
    ZEXconfig_routing_redist_protocol_t redist_static;
    ZEXconfig_routing_redist_protocol_t redist_connected;
    ZEXconfig_routing_redist_isises_t redist_isises;
    uint32_t tm_update;
    uint32_t tm_invalid;
    uint32_t tm_flush;
    char in_pl[32];
    char out_pl[32];
    uint32_t auth_algorithm;           /* ZEXconfig_routing_rip_auth_algorithm_t */
    ZEXconfig_password_t password;
    char key_chain[ZEXCONFIG_ROUTING_RIP_KEY_CHAIN_SIZE];
    char vrf[32];                      /* no key: always the global VRF */
    ZEXconfig_routing_rip_networks_t networks;
} ZEXconfig_routing_rip_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_rip_t) == 18857, "rip size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_rip_t, enable) == 73, "enable at 73");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_rip_t, redist_bgps) == 74, "redistribution at 74");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_rip_t, tm_update) == 11923, "timers at 11923");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_rip_t, password) == 12003, "password at 12003");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_rip_t, key_chain) == 12527, "key chain at 12527");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_rip_t, vrf) == 12544, "VRF at 12544");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_rip_t, networks) == 12576, "networks at 12576");

/* The RIP node of a root (ip_version 1) or the RIPng node (2); null for
 * another version or a null root. */
ZEXconfig_routing_rip_t *ZEXconfig_routing_rip_of(void *root, uint32_t ip_version);
const ZEXconfig_routing_rip_t *ZEXconfig_routing_rip_of_const(const void *root, uint32_t ip_version);
/* 1 when the RIP (ip_version 1) or RIPng (2) process is switched on, else 0. */
int ZEXconfig_routing_rip_is_enabled(const void *root, uint32_t ip_version);
/* The per-interface lists: the RIP neighbours, the RIP and RIPng summary
 * addresses of an IP interface (ZEXconfig_ip_iface_t). */
const ZEXconfig_routing_rip_neighbors_t *ZEXconfig_ip_iface_rip_neighbors_of_const(const void *ip_iface);
const ZEXconfig_routing_rip_summaries_t *ZEXconfig_ip_iface_rip_summaries_of_const(const void *ip_iface,
                                                                                  uint32_t ip_version);

/* The node of each version: resets (0, or -1 refused with the user written
 * while another protocol redistributes it), authentication texts ("none" 1,
 * "md5" 2, "cleartext" 3; 0 has no text), attribute checks (root, node,
 * value or null for a removal, size, err: 0 or -1 with the reason written)
 * and the validation the routing area runs; then the lists of networks and
 * summaries. Each RIP declaration stands beside its RIPng twin. */
int ZEXconfig_routing_rip_default(void *rip, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_routing_ipv6_rip_default(void *rip, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_routing_rip_auth_algorithm_parse(const char *text, uint32_t *value);
int ZEXconfig_routing_ipv6_rip_auth_algorithm_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_rip_auth_algorithm_stringize(uint32_t value);
const char *ZEXconfig_routing_ipv6_rip_auth_algorithm_stringize(uint32_t value);
int ZEXconfig_check_routing_rip_route_map_in_out(void *root, void *rip, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err);
int ZEXconfig_check_routing_ipv6_rip_route_map_in_out(void *root, void *rip, const void *value, uint32_t size,
                                                      ZEXobject_error_description *err);
int ZEXconfig_check_routing_rip_in_route_map(void *root, void *rip, const void *value, uint32_t size,
                                             ZEXobject_error_description *err);
int ZEXconfig_check_routing_ipv6_rip_in_route_map(void *root, void *rip, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err);
int ZEXconfig_check_routing_rip_out_route_map(void *root, void *rip, const void *value, uint32_t size,
                                              ZEXobject_error_description *err);
int ZEXconfig_check_routing_ipv6_rip_out_route_map(void *root, void *rip, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err);
int ZEXconfig_check_routing_rip_in_out_pl(void *root, void *rip, const void *value, uint32_t size,
                                          ZEXobject_error_description *err);
int ZEXconfig_check_routing_ipv6_rip_in_out_pl(void *root, void *rip, const void *value, uint32_t size,
                                               ZEXobject_error_description *err);
int ZEXconfig_check_routing_rip_in_pl(void *root, void *rip, const void *value, uint32_t size,
                                      ZEXobject_error_description *err);
int ZEXconfig_check_routing_ipv6_rip_in_pl(void *root, void *rip, const void *value, uint32_t size,
                                           ZEXobject_error_description *err);
int ZEXconfig_check_routing_rip_out_pl(void *root, void *rip, const void *value, uint32_t size,
                                       ZEXobject_error_description *err);
int ZEXconfig_check_routing_ipv6_rip_out_pl(void *root, void *rip, const void *value, uint32_t size,
                                            ZEXobject_error_description *err);
int ZEXconfig_check_routing_rip_password(void *root, void *rip, const void *value, uint32_t size,
                                         ZEXobject_error_description *err);
int ZEXconfig_check_routing_ipv6_rip_password(void *root, void *rip, const void *value, uint32_t size,
                                              ZEXobject_error_description *err);
int ZEXconfig_check_routing_rip_key_chain(void *root, void *rip, const void *value, uint32_t size,
                                          ZEXobject_error_description *err);
int ZEXconfig_check_routing_ipv6_rip_key_chain(void *root, void *rip, const void *value, uint32_t size,
                                               ZEXobject_error_description *err);
int ZEXconfig_check_routing_rip_auth_algorithm(void *root, void *rip, const void *value, uint32_t size,
                                               ZEXobject_error_description *err);
int ZEXconfig_check_routing_ipv6_rip_auth_algorithm(void *root, void *rip, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_routing_rip_networks_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_routing_ipv6_rip_networks_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_routing_rip_network_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_routing_ipv6_rip_network_reflection_init(void);
void ZEXconfig_init_routing_rip_networks(void *o, void *parent);
void ZEXconfig_init_routing_ipv6_rip_networks(void *o, void *parent);
void ZEXconfig_init_routing_rip_network(void *o, void *parent);
void ZEXconfig_init_routing_ipv6_rip_network(void *o, void *parent);
int ZEXconfig_routing_rip_networks_search(void *list, const char *name, void *root);
int ZEXconfig_routing_ipv6_rip_networks_search(void *list, const char *name, void *root);
int ZEXconfig_routing_rip_networks_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_ipv6_rip_networks_create(void *list, const char *name, void *root,
                                               ZEXobject_error_description *err);
int ZEXconfig_routing_rip_networks_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_ipv6_rip_networks_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_rip_networks_names_get(void *root, void *list, const char *unused, char **buffer, uint32_t *size,
                                             uint32_t *length);
int ZEXconfig_routing_ipv6_rip_networks_names_get(void *root, void *list, const char *unused, char **buffer,
                                                  uint32_t *size, uint32_t *length);
const char *ZEXconfig_routing_rip_network_name_get(const void *network);
const char *ZEXconfig_routing_ipv6_rip_network_name_get(const void *network);
int ZEXconfig_routing_rip_network_name_set(void *network, const char *name);
int ZEXconfig_routing_ipv6_rip_network_name_set(void *network, const char *name);
int ZEXconfig_routing_rip_network_default(void *network, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_routing_ipv6_rip_network_default(void *network, void *root, ZEXobject_error_description *err,
                                               uint32_t flags);
ZEXobject_ref_t *ZEXconfig_routing_rip_summary_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_routing_ipv6_rip_summary_reflection_init(void);
void ZEXconfig_init_routing_rip_summary(void *o, void *parent);
void ZEXconfig_init_routing_ipv6_rip_summary(void *o, void *parent);
int ZEXconfig_routing_rip_summaries_search(void *list, const char *name, void *root);
int ZEXconfig_routing_ipv6_rip_summaries_search(void *list, const char *name, void *root);
int ZEXconfig_routing_rip_summaries_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_ipv6_rip_summaries_create(void *list, const char *name, void *root,
                                                ZEXobject_error_description *err);
int ZEXconfig_routing_rip_summaries_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_ipv6_rip_summaries_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_rip_summaries_names_get(void *root, void *list, const char *unused, char **buffer, uint32_t *size,
                                              uint32_t *length);
int ZEXconfig_routing_ipv6_rip_summaries_names_get(void *root, void *list, const char *unused, char **buffer,
                                                   uint32_t *size, uint32_t *length);
const char *ZEXconfig_routing_rip_summary_name_get(const void *summary);
const char *ZEXconfig_routing_ipv6_rip_summary_name_get(const void *summary);
int ZEXconfig_routing_rip_summary_name_set(void *summary, const char *name);
int ZEXconfig_routing_ipv6_rip_summary_name_set(void *summary, const char *name);
int ZEXconfig_routing_rip_summary_default(void *summary, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_routing_ipv6_rip_summary_default(void *summary, void *root, ZEXobject_error_description *err,
                                               uint32_t flags);
/* The neighbours of an interface (RIP only): create refuses loopback,
 * reserved, multicast, class E and broadcast addresses and, with cluster
 * units active, an address of an interface of the same VRF. */
ZEXobject_ref_t *ZEXconfig_routing_rip_neighbor_reflection_init(void);
void ZEXconfig_init_routing_rip_neighbor(void *o, void *parent);
int ZEXconfig_routing_rip_neighbors_search(void *list, const char *name, void *root);
int ZEXconfig_routing_rip_neighbors_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_rip_neighbors_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_rip_neighbors_names_get(void *root, void *list, const char *unused, char **buffer, uint32_t *size,
                                              uint32_t *length);
const char *ZEXconfig_routing_rip_neighbor_name_get(const void *neighbor);
int ZEXconfig_routing_rip_neighbor_name_set(void *neighbor, const char *name);
int ZEXconfig_routing_rip_neighbor_default(void *neighbor, void *root, ZEXobject_error_description *err, uint32_t flags);

/* ---- IS-IS instances (type 278) in the inline list "isises" of the routing
 * node (type 277), keyed by process number and VRF ("isis <n>[ vrf <name>]"),
 * with up to three network entity titles and two levels each. */
#define ZEXCONFIG_ROUTING_ISISES_CNT 64
#define ZEXCONFIG_ROUTING_ISIS_NETS_CNT 3
#define ZEXCONFIG_ROUTING_ISIS_LVLS_CNT 2
#define ZEXCONFIG_ROUTING_ISIS_KEY_CHAIN_SIZE 17
#define ZEXCONFIG_IP_IFACE_ISIS_CIRCUITS_MAX 64
typedef enum ZEXconfig_routing_isis_level {
    ZEXconfig_routing_isis_level_unset = 0,
    ZEXconfig_routing_isis_level_1 = 1,
    ZEXconfig_routing_isis_level_2 = 2,
    ZEXconfig_routing_isis_level_1_2 = 3
} ZEXconfig_routing_isis_level_t;
typedef enum ZEXconfig_routing_isis_metric_style {
    ZEXconfig_routing_isis_metric_narrow = 1,
    ZEXconfig_routing_isis_metric_wide = 2,
    ZEXconfig_routing_isis_metric_transition = 3
} ZEXconfig_routing_isis_metric_style_t;

/* A network entity title (type 280): the NSAP address is its name. */
typedef struct ZEX_PACKED ZEXconfig_routing_isis_net {
    ZEXobject_header_t hdr;            /* bit 0: in use */
    network_nsap_address_t nsap;
} ZEXconfig_routing_isis_net_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_isis_net_t) == 30, "isis net size");
typedef struct ZEX_PACKED ZEXconfig_routing_isis_nets {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_isis_net_t element[ZEXCONFIG_ROUTING_ISIS_NETS_CNT];
} ZEXconfig_routing_isis_nets_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_isis_nets_t) == 99, "isis nets size");
/* A level of an instance (type 282), "l1" in slot 0 and "l2" in slot 1; the
 * instance's key is copied in (not saved) so that a level finds its
 * instance. */
typedef struct ZEX_PACKED ZEXconfig_routing_isis_lvl {
    ZEXobject_header_t hdr;            /* always in use */
    uint32_t process;
    char vrf[32];
    uint8_t level;                     /* 1 or 2 */
    uint32_t metric_style;             /* ZEXconfig_routing_isis_metric_style_t */
    uint16_t lsp_refresh_interval_min;
    uint16_t lsp_refresh_interval_max;
    uint16_t max_lsp_lifetime;
    uint16_t spf_timeout;
} ZEXconfig_routing_isis_lvl_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_isis_lvl_t) == 58, "isis level size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_isis_lvl_t, level) == 45, "level number after the instance key");
typedef struct ZEX_PACKED ZEXconfig_routing_isis_lvls {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_isis_lvl_t element[ZEXCONFIG_ROUTING_ISIS_LVLS_CNT];
} ZEXconfig_routing_isis_lvls_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_isis_lvls_t) == 125, "isis levels size");
typedef struct ZEX_PACKED ZEXconfig_routing_isis {
    ZEXobject_header_t hdr;            /* bit 0: in use */
    uint32_t process;
    char vrf[32];
    uint8_t enable;
    uint32_t is_type;                  /* ZEXconfig_routing_isis_level_t */
    uint8_t hostname_dynamic;
    uint8_t ip_reach;
    uint8_t ipv6_reach;
    int32_t preference;                /* -1 unset */
    uint32_t area_auth_algorithm;      /* 0 unset, 1 none, 2 md5, 3 cleartext */
    ZEXconfig_password_t area_auth_key;
    char area_key_chain[ZEXCONFIG_ROUTING_ISIS_KEY_CHAIN_SIZE];
    uint32_t domain_auth_algorithm;
    ZEXconfig_password_t domain_auth_key;
    char domain_key_chain[ZEXCONFIG_ROUTING_ISIS_KEY_CHAIN_SIZE];
    char in_route_map[32];
    char out_route_map[32];
    char in_pl[32];
    char out_pl[32];
    char ipv6_in_pl[32];
    char ipv6_out_pl[32];
    ZEXconfig_routing_isis_nets_t nets;
    ZEXconfig_routing_isis_lvls_t lvls;
    ZEXconfig_routing_redist_protocol_t redist_connected;
    ZEXconfig_routing_redist_protocol_t redist_static;
    ZEXconfig_routing_redist_protocol_t redist_rip;
    ZEXconfig_routing_redist_protocol_t ipv6_redist_rip;
    ZEXconfig_routing_redist_bgps_t redist_bgps;
    ZEXconfig_routing_redist_ospfs_t redist_ospfs;
    ZEXconfig_routing_redist_bgps_t ipv6_redist_bgps;
    ZEXconfig_routing_redist_ospfs_t ipv6_redist_ospfs;
    ZEXconfig_routing_redist_isises_t redist_isises;
} ZEXconfig_routing_isis_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_isis_t) == 21412, "isis instance size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_isis_t, process) == 9, "process number after the header");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_isis_t, vrf) == 13, "VRF after the process number");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_isis_t, enable) == 45, "enable at 45");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_isis_t, area_auth_key) == 61, "area key at 61");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_isis_t, in_route_map) == 1147, "route maps at 1147");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_isis_t, nets) == 1339, "nets at 1339");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_isis_t, redist_connected) == 1563, "redistribution at 1563");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_routing_isis_t, redist_isises) == 17563, "redistributed IS-IS at 17563");
typedef struct ZEX_PACKED ZEXconfig_routing_isises {
    ZEXobject_header_t hdr;
    ZEXconfig_routing_isis_t element[ZEXCONFIG_ROUTING_ISISES_CNT];
} ZEXconfig_routing_isises_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_isises_t) == 1370377, "isis instances size");

/* The IS-IS settings of an IP interface ("isis", type 312) with its two
 * levels (type 311 in the list of type 310, "l1" and "l2", always in use). */
typedef struct ZEX_PACKED ZEXconfig_ip_iface_isis_lvl {
    ZEXobject_header_t hdr;
    uint32_t level;                    /* 1 or 2 */
    uint16_t hello_interval;
    uint16_t hello_multiplier;
    uint16_t lsp_interval;
    uint16_t lsp_p2p_interval;
    uint16_t csnp_interval;
    uint16_t psnp_interval;
    uint32_t metric;
    uint8_t priority;
    uint32_t hello_auth_algorithm;     /* 0 unset, 1 none, 2 md5, 3 cleartext */
    ZEXconfig_password_t hello_auth_key;
    char hello_key_chain[ZEXCONFIG_ROUTING_ISIS_KEY_CHAIN_SIZE];
} ZEXconfig_ip_iface_isis_lvl_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ip_iface_isis_lvl_t) == 575, "per-interface isis level size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ip_iface_isis_lvl_t, metric) == 25, "metric at 25");
typedef struct ZEX_PACKED ZEXconfig_ip_iface_isis_lvls {
    ZEXobject_header_t hdr;
    ZEXconfig_ip_iface_isis_lvl_t element[ZEXCONFIG_ROUTING_ISIS_LVLS_CNT];
} ZEXconfig_ip_iface_isis_lvls_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ip_iface_isis_lvls_t) == 1159, "per-interface isis levels size");
typedef struct ZEX_PACKED ZEXconfig_ip_iface_isis {
    ZEXobject_header_t hdr;            /* parent: the IP interface record */
    uint8_t enable;
    uint32_t instance;                 /* IS-IS process number, 0 none */
    uint32_t circ_type;                /* ZEXconfig_routing_isis_level_t, 0: the instance's is-type */
    uint8_t network_p2p;
    uint8_t hello_padding;
    uint8_t bfd;
    uint8_t ipv6_bfd;
    uint32_t p2p_adjacency_mode;       /* 1 two-way-three-way, 2 three-way-only, 3 two-way-only */
    ZEXconfig_ip_iface_isis_lvls_t lvls;
} ZEXconfig_ip_iface_isis_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ip_iface_isis_t) == 1185, "per-interface isis size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ip_iface_isis_t, instance) == 10, "instance at 10");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ip_iface_isis_t, lvls) == 26, "levels at 26");

/* The IS-IS instance list of a root, or null for a null root. */
ZEXconfig_routing_isises_t *ZEXconfig_routing_isises_of(void *root);
const ZEXconfig_routing_isises_t *ZEXconfig_routing_isises_of_const(const void *root);
/* The IS-IS node of an IP interface record (ZEXconfig_ip_iface_t), or null. */
ZEXconfig_ip_iface_isis_t *ZEXconfig_ip_iface_isis_of(void *ip_iface);
const ZEXconfig_ip_iface_isis_t *ZEXconfig_ip_iface_isis_of_const(const void *ip_iface);
/* 1 when an enabled instance of that number and VRF is in use, else 0. */
int ZEXconfig_routing_isis_process_is_enabled(const void *root, uint32_t number, const char *vrf);
/* The slot of the instance in use of that number and VRF, or -1. */
int ZEXconfig_routing_isises_search_isis(const void *list, uint32_t number, const char *vrf);

/* Instance list callbacks: search answers the slot in use of the name's
 * number and VRF; alloc the lowest free slot; create takes it ("Maximum
 * number of ISIS instances: %d, delete some first" when full); private copies
 * the instance key into its two levels; names are the numbers ("%d") of the
 * instances of the VRF filter ("all" every VRF). */
int ZEXconfig_routing_isises_search(void *list, const char *name, void *root);
int ZEXconfig_routing_isises_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_isises_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_isises_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                       uint32_t *length);
int ZEXconfig_routing_isises_private(void *list, const char *name, uint32_t idx, void *root);
const char *ZEXconfig_routing_isis_name_get(const void *isis);
int ZEXconfig_routing_isis_name_set(void *isis, const char *name);
/* Removes an instance: refused (-1, the first user written) while a BGP
 * instance of its VRF, an OSPF, OSPFv3, RIP, RIPng or other IS-IS process
 * redistributes its number or an interface names it. */
int ZEXconfig_routing_isis_default(void *isis, void *root, ZEXobject_error_description *err);
/* Level texts of "is-type" and the algorithm texts of the authentications. */
int ZEXconfig_routing_isis_is_type_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_isis_is_type_stringize(uint32_t value);
int ZEXconfig_routing_isis_area_auth_algorithm_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_isis_area_auth_algorithm_stringize(uint32_t value);
int ZEXconfig_routing_isis_domain_auth_algorithm_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_isis_domain_auth_algorithm_stringize(uint32_t value);
/* Attribute checks of an instance: (root, instance, value, size, err), 0 or
 * -1 with the reason written. */
#define ZEXCONFIG_ISIS_ATTR_CHECK(name) \
    int name(void *root, void *isis, const void *value, uint32_t size, ZEXobject_error_description *err);
ZEXCONFIG_ISIS_ATTR_CHECK(ZEXconfig_check_routing_isis_enable)
ZEXCONFIG_ISIS_ATTR_CHECK(ZEXconfig_check_routing_isis_area_auth_key)
ZEXCONFIG_ISIS_ATTR_CHECK(ZEXconfig_check_routing_isis_domain_auth_key)
ZEXCONFIG_ISIS_ATTR_CHECK(ZEXconfig_check_routing_isis_area_key_chain)
ZEXCONFIG_ISIS_ATTR_CHECK(ZEXconfig_check_routing_isis_domain_key_chain)
ZEXCONFIG_ISIS_ATTR_CHECK(ZEXconfig_check_routing_isis_in_route_map)
ZEXCONFIG_ISIS_ATTR_CHECK(ZEXconfig_check_routing_isis_out_route_map)
ZEXCONFIG_ISIS_ATTR_CHECK(ZEXconfig_check_routing_isis_in_pl)
ZEXCONFIG_ISIS_ATTR_CHECK(ZEXconfig_check_routing_isis_out_pl)
ZEXCONFIG_ISIS_ATTR_CHECK(ZEXconfig_check_routing_isis_ipv6_in_pl)
ZEXCONFIG_ISIS_ATTR_CHECK(ZEXconfig_check_routing_isis_ipv6_out_pl)
ZEXCONFIG_ISIS_ATTR_CHECK(ZEXconfig_check_routing_isis_lvl_metric_style)
ZEXCONFIG_ISIS_ATTR_CHECK(ZEXconfig_check_routing_isis_lvl_lsp_refresh_interval_min)
ZEXCONFIG_ISIS_ATTR_CHECK(ZEXconfig_check_routing_isis_lvl_lsp_refresh_interval_max)
ZEXCONFIG_ISIS_ATTR_CHECK(ZEXconfig_check_ip_iface_isis_enable)
ZEXCONFIG_ISIS_ATTR_CHECK(ZEXconfig_check_ip_iface_isis_instance)
ZEXCONFIG_ISIS_ATTR_CHECK(ZEXconfig_check_ip_iface_isis_lvl_hello_auth_key)
ZEXCONFIG_ISIS_ATTR_CHECK(ZEXconfig_check_ip_iface_isis_lvl_hello_key_chain)
#undef ZEXCONFIG_ISIS_ATTR_CHECK
/* The validation of one IS-IS instance of the candidate (a disabled one
 * passes), and of its NETs and levels. */
int ZEXconfig_check_routing_isis(ZEXconfigs *cfgs, void *isis, ZEXobject_error_description *err);
int ZEXconfig_check_routing_isis_nets(ZEXconfigs *cfgs, void *nets, ZEXobject_error_description *err);
int ZEXconfig_check_routing_isis_net(ZEXconfigs *cfgs, void *net, ZEXobject_error_description *err);
int ZEXconfig_check_routing_isis_lvls(ZEXconfigs *cfgs, void *lvls, ZEXobject_error_description *err);
int ZEXconfig_check_routing_isis_lvl(ZEXconfigs *cfgs, void *lvl, ZEXobject_error_description *err);
/* 0 when the list's first NET in use has the system id of address, or when
 * none is in use; -1 otherwise. */
int ZEXconfig_routing_common_isis_check_system_id(const network_nsap_address_t *address, const void *nets);

/* Levels of an instance: search, create and alloc answer the level name's
 * slot; the name is "l1" or "l2". Metric styles "narrow" 1, "wide" 2,
 * "transition" 3. */
int ZEXconfig_routing_isis_lvls_search(void *list, const char *name, void *root);
int ZEXconfig_routing_isis_lvls_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_isis_lvls_alloc(void *list, const char *name, void *root);
const char *ZEXconfig_routing_isis_lvl_name_get(const void *lvl);
int ZEXconfig_routing_isis_lvl_name_set(void *lvl, const char *name);
int ZEXconfig_routing_isis_lvl_default(void *lvl, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_isis_lvl_metric_style_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_isis_lvl_metric_style_stringize(uint32_t value);
/* NETs: search by address; create refuses an address that does not parse
 * ("Invalid NSAP address %s"), is no title ("NSAP address not in ISIS
 * format"), has another system id than the first NET ("SystemID in NSAP
 * addresses must match") or finds the list full. */
int ZEXconfig_routing_isis_nets_search(void *list, const char *name, void *root);
int ZEXconfig_routing_isis_nets_alloc(void *list, const char *name, void *root);
int ZEXconfig_routing_isis_nets_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_isis_nets_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                          uint32_t *length);
const char *ZEXconfig_routing_isis_net_name_get(const void *net);
int ZEXconfig_routing_isis_net_name_set(void *net, const char *name);
int ZEXconfig_routing_isis_net_default(void *net, void *root, ZEXobject_error_description *err);
/* 1 when a NET of the list is in use, else 0. */
int ZEXconfig_routing_isis_net_is_exist(const void *nets);

/* The interface node: level list callbacks and names as the instance's,
 * the circuit and algorithm texts, the adjacency modes
 * ("two-way-three-way" 1, "three-way-only" 2, "two-way-only" 3; another value
 * prints "invalid"), the level reset and the checks. */
int ZEXconfig_ip_iface_isis_lvls_search(void *list, const char *name, void *root);
int ZEXconfig_ip_iface_isis_lvls_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ip_iface_isis_lvls_alloc(void *list, const char *name, void *root);
const char *ZEXconfig_ip_iface_isis_lvl_name_get(const void *lvl);
int ZEXconfig_ip_iface_isis_lvl_name_set(void *lvl, const char *name);
int ZEXconfig_ip_iface_isis_lvl_default(void *lvl, void *root, ZEXobject_error_description *err);
int ZEXconfig_ip_iface_isis_circ_type_parse(const char *text, uint32_t *value);
const char *ZEXconfig_ip_iface_isis_circ_type_stringize(uint32_t value);
int ZEXconfig_ip_iface_isis_lvl_hello_auth_algorithm_parse(const char *text, uint32_t *value);
const char *ZEXconfig_ip_iface_isis_lvl_hello_auth_algorithm_stringize(uint32_t value);
int ZEXconfig_ip_iface_isis_p2p_adjacency_mode_parse(const char *text, uint32_t *value);
const char *ZEXconfig_ip_iface_isis_p2p_adjacency_mode_stringize(uint32_t value);
int ZEXconfig_check_ip_iface_isis_lvls(ZEXconfigs *cfgs, void *lvls, ZEXobject_error_description *err);
int ZEXconfig_check_ip_iface_isis_lvl(ZEXconfigs *cfgs, void *lvl, ZEXobject_error_description *err);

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
/* ---- IS-IS common values. Levels print long as "Level 1", "Level 2-only",
 * "Level 1-2" ("Unknown" otherwise); the authentication algorithms are
 * "none" 1, "md5" 2, "cleartext" 3 (0 no text). The two level elements are
 * "l1" (level 1, slot 0) and "l2" (level 2, slot 1); parse_lvl_idx is the
 * search, create and alloc of both two-level lists. Instances are named
 * "isis <n>[ vrf <name>]", n 1..65535: 0, or -1 (logged); parse writes the
 * VRF only when the name holds one. */
const char *ZEXconfig_routing_common_isis_level_stringize_long(uint32_t value);
int ZEXconfig_routing_common_isis_auth_algorithm_parse(const char *text, uint32_t *value);
const char *ZEXconfig_routing_common_isis_auth_algorithm_stringize(uint32_t value);
const char *ZEXconfig_routing_common_isis_lvl_obj_name_stringize(uint32_t level, char *buffer, size_t size);
int ZEXconfig_routing_common_isis_lvl_obj_name_parse(const char *text);
int ZEXconfig_routing_common_parse_lvl_idx(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_routing_common_isis_stringize_name(uint32_t number, const char *vrf, char *buffer, size_t size);
int ZEXconfig_routing_common_isis_parse_name(const char *text, uint32_t *number, char *vrf, size_t vrf_size);
/* An NSAP address is a network entity title when it is valid, at least 8
 * bytes long and ends in a zero selector; its system id is the 6 bytes
 * before the selector, its area what precedes the system id. */
int ZEXconfig_routing_common_isis_nsap_addr_is_valid(const network_nsap_address_t *address);
/* Titles compare by system id; one that is no title sorts first, two such
 * are equal. */
int ZEXconfig_routing_common_isis_system_id_cmp(const network_nsap_address_t *left, const network_nsap_address_t *right);
/* "xxxx.xxxx.xxxx" and the area ("49.0001") in static buffers that the next
 * call overwrites; null for an address that is no title (or an area too
 * long to print). */
const char *ZEXconfig_routing_common_isis_system_id_stringize_static(const network_nsap_address_t *address);
const char *ZEXconfig_routing_common_isis_area_id_stringize_static(const network_nsap_address_t *address);
/* 0 when the key chain exists and holds a key with a key string; else -1
 * with "check 'key chain': specified key chain '%s' does not exist" or
 * "check 'key chain': not configured keys for key chain %s". */
int ZEXconfig_routing_common_check_isis_key_chain(void *root, const char *name, ZEXobject_error_description *err);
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
/* Route-map users, for the route map's removal guard: 1 with the first
 * "cannot delete '%s', ..." refusal written over err when the protocol names
 * the route map (its route maps and redistribution entries), else 0. rip is
 * the RIP (ip_version 1) or RIPng (2) node, enabled or not; ospfs the OSPF (1)
 * or OSPFv3 (2) list; isises the IS-IS list. */
int ZEXconfig_routing_route_map_check_if_used_rip(const void *rip, const char *name, ZEXobject_error_description *err,
                                                  uint32_t ip_version);
int ZEXconfig_routing_route_map_check_if_used_ospfs(const void *ospfs, const char *name, ZEXobject_error_description *err,
                                                    uint32_t ip_version);
int ZEXconfig_routing_route_map_check_if_used_isises(const void *isises, const char *name, ZEXobject_error_description *err);

/* ---- Nodes of this area that other areas' records embed. */
ZEXCONFIG_NODE_FNS(routing_rip)
ZEXCONFIG_NODE_FNS(routing_ipv6_rip)
ZEXCONFIG_NODE_FNS(routing_ospfs)
ZEXCONFIG_NODE_FNS(routing_ospf)
ZEXCONFIG_NODE_FNS(routing_ospf_summaries)
ZEXCONFIG_NODE_FNS(routing_ospf_summary)
ZEXCONFIG_NODE_FNS(routing_ospf_networks)
ZEXCONFIG_NODE_FNS(routing_ospf_network)
ZEXCONFIG_NODE_FNS(routing_ospf_neighbors)
ZEXCONFIG_NODE_FNS(routing_ospf_neighbor)
ZEXCONFIG_NODE_FNS(routing_ipv6_ospf_summaries)
ZEXCONFIG_NODE_FNS(routing_ipv6_ospf_summary)
ZEXCONFIG_NODE_FNS(routing_ipv6_ospf_networks)
ZEXCONFIG_NODE_FNS(routing_ipv6_ospf_network)
ZEXCONFIG_NODE_FNS(routing_ipv6_ospf_neighbors)
ZEXCONFIG_NODE_FNS(routing_ipv6_ospf_neighbor)
ZEXCONFIG_NODE_FNS(routing_ospf_areas)
ZEXCONFIG_NODE_FNS(routing_ospf_area)
ZEXCONFIG_NODE_FNS(routing_ospf_vlinks)
ZEXCONFIG_NODE_FNS(routing_ospf_vlink)
ZEXCONFIG_NODE_FNS(routing_ipv6_ospfs)
ZEXCONFIG_NODE_FNS(routing_ipv6_ospf)
ZEXCONFIG_NODE_FNS(routing_ipv6_ospf_areas)
ZEXCONFIG_NODE_FNS(routing_ipv6_ospf_area)
ZEXCONFIG_NODE_FNS(routing_ipv6_ospf_vlinks)
ZEXCONFIG_NODE_FNS(routing_ipv6_ospf_vlink)
ZEXCONFIG_NODE_FNS(routing_isises)
ZEXCONFIG_NODE_FNS(routing_isis)
ZEXCONFIG_NODE_FNS(routing_isis_nets)
ZEXCONFIG_NODE_FNS(routing_isis_net)
ZEXCONFIG_NODE_FNS(routing_isis_lvls)
ZEXCONFIG_NODE_FNS(routing_isis_lvl)
ZEXCONFIG_NODE_FNS(routing_rip_neighbors)
ZEXCONFIG_NODE_FNS(routing_rip_summaries)
ZEXCONFIG_NODE_FNS(routing_ipv6_rip_summaries)
ZEXCONFIG_NODE_FNS(ip_iface_ospf)
ZEXCONFIG_NODE_FNS(ip_iface_ipv6_ospf)
ZEXCONFIG_NODE_FNS(ip_iface_isis)
ZEXCONFIG_NODE_FNS(ip_iface_isis_lvls)
ZEXCONFIG_NODE_FNS(ip_iface_isis_lvl)


#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
