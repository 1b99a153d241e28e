/*
 * Redundancy and tracking: the top-level nodes "tracking", "crypto-sync", "failovers", "cluster".
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_REDUNDANCY_H
#define ZEXCONFIG_REDUNDANCY_H

#include "zexconfig/types.h"
#include "network.h"
#include "zexconfig_iface.h"
#include "zexconfig_ip_source.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* Tracks (type 693): "track %d"; bit 0 of the header: in use. */
#define ZEXCONFIG_TRACKING_TRACKS_CNT 100
#define ZEXCONFIG_TRACKING_CONDITIONS_CNT 400
typedef struct ZEX_PACKED ZEXconfig_tracking_track {
    ZEXobject_header_t hdr;
    int32_t track_id;          /* the number of the name; no attribute covers it */
    char desc[256];
    uint32_t track_mode;       /* 0 unset */
    uint32_t delay_up;         /* 0 to 3600 */
    uint32_t delay_down;       /* 0 to 3600 */
    uint8_t enable;
} ZEXconfig_tracking_track_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tracking_track_t) == 282, "track size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tracking_track_t, enable) == 281, "track enable at 281");
typedef struct ZEX_PACKED ZEXconfig_tracking_tracks {
    ZEXobject_header_t hdr;
    ZEXconfig_tracking_track_t *element[ZEXCONFIG_TRACKING_TRACKS_CNT];
} ZEXconfig_tracking_tracks_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tracking_tracks_t) == 409, "tracks list size");

/* Tracking conditions (type 691): one flat list of every track's conditions.
 * The track id, object number and unit are the key, written by the name
 * functions only. Types: 1 SLA test, 2 VRRP group, 3 interface. */
typedef struct ZEX_PACKED ZEXconfig_tracking_condition {
    ZEXobject_header_t hdr;
    int32_t track_id;          /* -1 after init */
    int32_t object_number;     /* SLA test number, VRRP id or interface index */
    uint8_t unit;              /* 0 the common part, 1 to 4 a unit; 0xFF after init */
    char desc[256];
    char vrf_instance[32];
    uint32_t condition_type;   /* 0 unset */
    ZEXconfig_iface_desc_t interface;
    uint32_t interface_state;
    int32_t sla_test_number;   /* -1 unset */
    uint32_t sla_mode;
    uint32_t sla_state;
    int32_t vrrp_id;           /* -1 unset */
    uint32_t vrrp_state;
    uint8_t vrrp_mode_not;
} ZEXconfig_tracking_condition_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tracking_condition_t) == 344, "condition size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tracking_condition_t, interface) == 310, "condition interface at 310");
typedef struct ZEX_PACKED ZEXconfig_tracking_conditions {
    ZEXobject_header_t hdr;
    ZEXconfig_tracking_condition_t *element[ZEXCONFIG_TRACKING_CONDITIONS_CNT];
} ZEXconfig_tracking_conditions_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tracking_conditions_t) == 1609, "conditions list size");

/* "tracking": ZEXconfig_type__tracking (689), 2,027 bytes at root offset 86,767,646. */
typedef struct ZEX_PACKED ZEXconfig_tracking {
    ZEXobject_header_t hdr;
    ZEXconfig_tracking_tracks_t tracks;          /* "tracks" */
    ZEXconfig_tracking_conditions_t conditions;  /* "conditions" */
} ZEXconfig_tracking_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tracking_t) == 2027, "tracking record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tracking_t, tracks) == 9, "tracks at 9");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tracking_t, conditions) == 418, "conditions at 418");
ZEXobject_ref_t *ZEXconfig_tracking_reflection_init(void);
void ZEXconfig_init_tracking(void *o, void *parent);
ZEXCONFIG_NODE_FNS(tracking_tracks)
ZEXCONFIG_NODE_FNS(tracking_track)
ZEXCONFIG_NODE_FNS(tracking_conditions)
ZEXCONFIG_NODE_FNS(tracking_condition)

/* Tracks list: create, alloc, clear, names, order, filter, element names. */
int ZEXconfig_tracking_tracks_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tracking_tracks_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tracking_tracks_clear(void *list, uint32_t idx);
int ZEXconfig_tracking_tracks_names_get(void *root, void *list, const char *request, char **buf, uint32_t *size,
                                        uint32_t *used);
int ZEXconfig_tracking_tracks_compare(const void *left, const void *right, void *ref);
int ZEXconfig_tracking_tracks_filter_init(void *filter, const char *text);
int ZEXconfig_tracking_tracks_filter_is_filtered_object(const void *filter, const void *track);
const char *ZEXconfig_tracking_track_name_get(const void *track);
int ZEXconfig_tracking_track_name_set(void *track, const char *name);
void *ZEXconfig_tracking_track_default_get(void);
/* Removal of a track: refused (-1, the users listed in err) while a port,
 * port-channel, loopback, sub-interface, VRRP group, static route or
 * route-map rule names it; else its conditions are reset too. */
int ZEXconfig_tracking_track_default(void *track, void *root, ZEXobject_error_description *err, uint32_t flags);

/* Track queries over a root's "tracks" list (slot index, or -1). */
int ZEXconfig_tracking_tracks_search(const void *list, const char *name, void *root);
int ZEXconfig_tracking_tracks_search_track_by_track_id(const void *list, int32_t id);
int ZEXconfig_tracking_tracks_search_enabled_track_by_track_id(const void *list, int32_t id);
/* 1 when a track of that id is in use (enabled and in use), else 0; -1 never exists. */
int ZEXconfig_tracking_track_is_enabled(const void *list, uint32_t id);
int ZEXconfig_object_is_tracking_mgmt(const void *list_a, const void *list_b, int32_t a, int32_t b);
int ZEXconfig_object_will_be_tracking_mgmt(const void *list_a, const void *list_b, int32_t a, int32_t b);
int ZEXconfig_object_was_tracking_mgmt(const void *list_a, const void *list_b, int32_t a, int32_t b);

/* Checks of a track (0 accepts). */
int ZEXconfig_check_tracking_tracks(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_check_tracking_track(ZEXconfigs *cfgs, void *track, ZEXobject_error_description *err);
int ZEXconfig_check_tracking_track_enable(void *root, void *track, const void *ptr, uint32_t size,
                                          ZEXobject_error_description *err);
int ZEXconfig_check_tracking_track_track_mode(void *root, void *track, const void *ptr, uint32_t size,
                                              ZEXobject_error_description *err);
int ZEXconfig_check_tracking_track_delay_up(void *root, void *track, const void *ptr, uint32_t size,
                                            ZEXobject_error_description *err);
int ZEXconfig_check_tracking_track_delay_down(void *root, void *track, const void *ptr, uint32_t size,
                                              ZEXobject_error_description *err);

/* Conditions list and conditions. */
int ZEXconfig_tracking_conditions_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tracking_conditions_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tracking_conditions_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tracking_conditions_clear(void *list, uint32_t idx);
int ZEXconfig_tracking_conditions_element_unit_get(void *list, uint32_t idx);
int ZEXconfig_tracking_conditions_names_get(void *root, void *list, const char *request, char **buf, uint32_t *size,
                                            uint32_t *used);
const char *ZEXconfig_tracking_condition_name_get(const void *condition);
int ZEXconfig_tracking_condition_name_set(void *condition, const char *name);
void *ZEXconfig_tracking_condition_default_get(void);
int ZEXconfig_tracking_condition_default(void *condition, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_tracking_conditions_search_condition_by_track_id(const void *list, int32_t id, const void *root);
int ZEXconfig_tracking_conditions_search_condition_by_sla_test_number(const void *list, int32_t number, const void *root);
int ZEXconfig_check_tracking_conditions(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_check_tracking_condition(ZEXconfigs *cfgs, void *condition, ZEXobject_error_description *err);
int ZEXconfig_check_tracking_condition_vrf_instance(void *root, void *condition, const void *ptr, uint32_t size,
                                                    ZEXobject_error_description *err);
int ZEXconfig_check_tracking_condition_sla_test_number(void *root, void *condition, const void *ptr, uint32_t size,
                                                       ZEXobject_error_description *err);
int ZEXconfig_check_tracking_condition_sla_mode(void *root, void *condition, const void *ptr, uint32_t size,
                                                ZEXobject_error_description *err);
int ZEXconfig_check_tracking_condition_sla_state(void *root, void *condition, const void *ptr, uint32_t size,
                                                 ZEXobject_error_description *err);
int ZEXconfig_check_tracking_condition_vrrp_id(void *root, void *condition, const void *ptr, uint32_t size,
                                               ZEXobject_error_description *err);
int ZEXconfig_check_tracking_condition_interface(void *root, void *condition, const void *ptr, uint32_t size,
                                                 ZEXobject_error_description *err);

/* "crypto-sync": ZEXconfig_type__crypto_sync (696), 11 bytes at root offset 86,769,673. */
typedef struct ZEX_PACKED ZEXconfig_crypto_sync {
    ZEXobject_header_t hdr;
    uint8_t enable;
    uint8_t del_option;
} ZEXconfig_crypto_sync_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_crypto_sync_t) == 11, "crypto_sync record size");
ZEXobject_ref_t *ZEXconfig_crypto_sync_reflection_init(void);
void ZEXconfig_init_crypto_sync(void *o, void *parent);
int ZEXconfig_crypto_sync_default(void *node, void *root, ZEXobject_error_description *err);
int ZEXconfig_check_crypto_sync_enable(void *root, void *node, const void *ptr, uint32_t size, ZEXobject_error_description *err);

/* A failover (type 698): the synchronisation channel of one VRF. */
#define ZEXCONFIG_FAILOVERS_CNT 33
typedef struct ZEX_PACKED ZEXconfig_failover {
    ZEXobject_header_t hdr;
    char vrf[32];                          /* the element name */
    ZEXconfig_ip_source_t ip_source;       /* "ip-source": the local end */
    network_ip_address_t remote_address;
    char remote_object_group[32];
    uint32_t multicast_group;              /* 1000 to 9999; 0 unset */
    network_ip_address_t multicast_address;
    uint32_t vrrp_group;                   /* 0 unset */
} ZEXconfig_failover_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_failover_t) == 193, "failover size");

/* "failovers": ZEXconfig_type__failovers (697), 141 bytes at root offset 86,769,684. */
typedef struct ZEX_PACKED ZEXconfig_failovers {
    ZEXobject_header_t hdr;
    ZEXconfig_failover_t *element[ZEXCONFIG_FAILOVERS_CNT];
} ZEXconfig_failovers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_failovers_t) == 141, "failovers record size");
ZEXobject_ref_t *ZEXconfig_failovers_reflection_init(void);
void ZEXconfig_init_failovers(void *o, void *parent);
ZEXCONFIG_NODE_FNS(failover)

int ZEXconfig_failovers_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_failovers_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_failovers_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_failovers_clear(void *list, uint32_t idx);
int ZEXconfig_failovers_filter_init(void *filter, const char *text);
int ZEXconfig_failovers_filter_is_filtered_object(void *filter, const void *failover);
const char *ZEXconfig_failover_name_get(const void *failover);
int ZEXconfig_failover_name_set(void *failover, const char *name);
void *ZEXconfig_failover_default_get(void);
int ZEXconfig_failover_default(void *failover, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_failovers_default(void *list, void *root, ZEXobject_error_description *err);
int ZEXconfig_check_failover(ZEXconfigs *cfgs, void *failover, ZEXobject_error_description *err);
int ZEXconfig_check_failover_ip_source(void *root, void *failover, const void *ptr, uint32_t size,
                                       ZEXobject_error_description *err);
int ZEXconfig_check_failover_remote_address(void *root, void *failover, const void *ptr, uint32_t size,
                                            ZEXobject_error_description *err);
int ZEXconfig_check_failover_remote_object_group(void *root, void *failover, const void *ptr, uint32_t size,
                                                 ZEXobject_error_description *err);
int ZEXconfig_check_failover_multicast_group(void *root, void *failover, const void *ptr, uint32_t size,
                                             ZEXobject_error_description *err);
int ZEXconfig_check_failover_multicast_address(void *root, void *failover, const void *ptr, uint32_t size,
                                               ZEXobject_error_description *err);
/* Queries for the services that synchronise over the failover of their VRF. */
ZEXconfig_failover_t *ZEXconfig_get_failover_by_vrf(const void *root, const char *vrf);
/* 0 when the failover of the VRF is complete for that kind of use (0 remote
 * end and VRRP group, 1 local end only, 2 multicast and VRRP group, 3 remote
 * end), else -1 with the reason in err. */
int ZEXconfig_check_failover_by_type(void *root, const char *vrf, ZEXobject_error_description *err, uint32_t kind);
int ZEXconfig_failover_og_remote_addr_count_get(const void *failover, const void *group, uint32_t *count);
int ZEXconfig_failover_vrrp_group_check(void *root, const void *failover, ZEXobject_error_description *err);
int ZEXconfig_failover_vrrp_group_is_exist(void *root, const void *failover, ZEXobject_error_description *err);
/* 1 when a VRRP group numbered group exists in the VRF on every unit of the
 * set, 0 when not (the units without it in unsuccess), -1 on error. */
int ZEXconfig_vrrp_group_is_exist_in_vrf(const ZEXobject_units_set *units, const void *root, uint32_t group, const char *vrf,
                                         ZEXobject_units_set *unsuccess);

/* "cluster": ZEXconfig_type__cluster (676), 45 bytes at root offset 86,783,430. */
#define ZEXCONFIG_CLUSTER_UNITS_CNT 4
/* A unit of the cluster (type 677): its number 1 to 4 (-1 after init) and MAC. */
typedef struct ZEX_PACKED ZEXconfig_cluster_unit {
    ZEXobject_header_t hdr;
    uint32_t id;
    network_mac_address_t mac_address;
} ZEXconfig_cluster_unit_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_cluster_unit_t) == 20, "cluster unit size");
typedef struct ZEX_PACKED ZEXconfig_cluster_units {
    ZEXobject_header_t hdr;
    struct ZEXconfig_cluster_unit *units[ZEXCONFIG_CLUSTER_UNITS_CNT]; /* slot i: unit i + 1 */
} ZEXconfig_cluster_units_t;

typedef struct ZEX_PACKED ZEXconfig_cluster {
    ZEXobject_header_t hdr;
    uint8_t cluster_interface[9];      /* interface descriptor */
    uint8_t enable;                    /* 1: clustering is on */
    uint8_t sync_config_disable;
    ZEXconfig_cluster_units_t units;   /* "units" */
} ZEXconfig_cluster_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_cluster_t) == 45, "cluster record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_cluster_t, enable) == 18, "enable at 18");
ZEXobject_ref_t *ZEXconfig_cluster_reflection_init(void);
void ZEXconfig_init_cluster(void *o, void *parent);
ZEXCONFIG_NODE_FNS(cluster_units)
ZEXCONFIG_NODE_FNS(cluster_unit)

/* The MAC list that the cluster autoconfiguration writes: "N|MAC" lines. */
#define ZEXCONFIG_CLUSTER_MACS_FILE "/mnt/config/etc/config/zex/cluster-autoconfig/macs"

int ZEXconfig_cluster_default(void *node, void *root, ZEXobject_error_description *err);
int ZEXconfig_cluster_unit_default(void *unit, void *root, ZEXobject_error_description *err);
void *ZEXconfig_cluster_unit_default_get(void);
int ZEXconfig_cluster_units_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_cluster_units_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_cluster_units_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_cluster_units_clear(void *list, uint32_t idx);
/* The unit record of that number (1 to 4) in the list, possibly null or not in use. */
ZEXconfig_cluster_unit_t *ZEXconfig_cluster_units_get_unit(const void *list, uint32_t number);
int ZEXconfig_cluster_units_names_get(void *root, void *list, const char *request, char **buf, uint32_t *size,
                                      uint32_t *used);
const char *ZEXconfig_cluster_unit_name_get(const void *unit);
void ZEXconfig_cluster_unit_name_set(void *unit, const char *name);
int ZEXconfig_cluster_unit_id_parse(const char *text, uint32_t *id);
const char *ZEXconfig_cluster_unit_id_stringize(uint32_t id);
int ZEXconfig_check_cluster_enable(void *root, void *node, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_cluster_cluster_interface(void *root, void *node, const void *ptr, uint32_t size,
                                              ZEXobject_error_description *err);
int ZEXconfig_check_cluster_unit_mac_address(void *root, void *unit, const void *ptr, uint32_t size,
                                             ZEXobject_error_description *err);
int ZEXconfig_check_cluster_units_for_cluster_enable(const void *list, ZEXobject_error_description *err);
/* Nonzero when the local unit's record is usable; else 0 with the reason in err (none when the factory MAC is unknown). */
int ZEXconfig_cluster_local_unit_is_valid(const void *list, ZEXobject_error_description *reason);

/* Cluster queries (read only; none looks at "enable"). */
struct ZEXconfig_ip_iface; /* zexconfig/ip.h */
int ZEXconfig_cluster_interface_ip_iface_get(const void *root, struct ZEXconfig_ip_iface **ip_iface);
int ZEXconfig_cluster_interface_vrrp_primary_virtual_ip_prefix_get(const void *root, network_ip_prefix_t *prefix);
int ZEXconfig_cluster_interface_vrrp_vrid_get(const void *root, uint32_t *vrid);
int ZEXconfig_cluster_interface_vrrp_group_get(const void *root, uint32_t *group);
int ZEXconfig_cluster_interface_subnet_get(const void *root, network_ip_prefix_t *prefix);
int ZEXconfig_cluster_interface_local_unit_prefix_get(const void *root, network_ip_prefix_t *prefix);
int ZEXconfig_cluster_interface_local_unit_ip_prefix_get(const void *root, network_ip_prefix_t *prefix);
int ZEXconfig_cluster_interface_local_unit_ip_address_get(const void *root, network_ip_address_t *address);
int ZEXconfig_cluster_interface_remote_units_ip_addresses_get(const void *root, network_ip_address_t *addresses,
                                                              uint32_t count);
const char *ZEXconfig_cluster_interface_vrf_instance_get(const void *root);
const char *ZEXconfig_cluster_interface_vrrp_vip_get(const void *root);
int ZEXconfig_cluster_units_get_unit_with_factory_mac(const void *list);
const char *ZEXconfig_cluster_get_tftp_firmware_path(uint32_t active);

/* VRRP groups: the list "vrrps" under "ip-interfaces" (type 285) and its
 * group records (type 284, 1,318 bytes, allocated on create). The VRRP ids,
 * inherit-vrid and track-id are u32 words whose all-ones value means none;
 * they are read signed here, so that none compares as -1. */
#define ZEXCONFIG_VRRPS_CNT 1275
#define ZEXCONFIG_VRRP_VIRTUAL_IPS_CNT 7
typedef struct ZEX_PACKED ZEXconfig_vrrp_virtual_ip {
    ZEXobject_header_t hdr;            /* bit 0: in use */
    network_ip_prefix_t prefix;
} ZEXconfig_vrrp_virtual_ip_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_vrrp_virtual_ip_t) == 49, "vrrp virtual ip size");
typedef struct ZEX_PACKED ZEXconfig_vrrp_virtual_ips {
    ZEXobject_header_t hdr;
    ZEXconfig_vrrp_virtual_ip_t element[ZEXCONFIG_VRRP_VIRTUAL_IPS_CNT];
} ZEXconfig_vrrp_virtual_ips_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_vrrp_virtual_ips_t) == 352, "vrrp virtual ips size");
/* Per-unit priorities (type 288): slot i holds the element of unit i. */
#define ZEXCONFIG_VRRP_PRIORITIES_CNT 5
typedef struct ZEX_PACKED ZEXconfig_vrrp_priorities {
    ZEXobject_header_t hdr;
    struct ZEXconfig_vrrp_priority *element[ZEXCONFIG_VRRP_PRIORITIES_CNT];
} ZEXconfig_vrrp_priorities_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_vrrp_priorities_t) == 29, "vrrp priorities size");
typedef struct ZEX_PACKED ZEXconfig_vrrp {
    ZEXobject_header_t hdr;            /* bit 0: in use */
    ZEXconfig_iface_desc_t desc;       /* identity: interface, IP version, VRID */
    uint32_t ip_version;               /* 1 IPv4, 2 IPv6 */
    int32_t vrid;                      /* -1 unset */
    uint8_t enable;
    uint32_t version;
    int32_t inherit_vrid;              /* -1 none */
    char description[256];
    uint8_t nopreempt;
    uint32_t preempt_delay;
    uint32_t adversity;
    uint32_t group;                    /* 0 none */
    uint8_t authentication_key[524];   /* password value */
    uint32_t authentication_algorithm;
    network_ip_address_t source_ip;
    uint32_t garp_delay;
    uint32_t garp_repeat;
    uint32_t garp_refresh;
    uint32_t garp_refresh_repeat;
    network_ip_prefix_t primary_virtual_ip;
    uint8_t force_up;
    int32_t track_id;                  /* -1 none */
    uint32_t track_priority;
    uint32_t track_vrrp_change;
    ZEXconfig_vrrp_virtual_ips_t virtual_ips;
    ZEXconfig_vrrp_priorities_t priorities;
} ZEXconfig_vrrp_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_vrrp_t) == 1318, "vrrp group size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vrrp_t, ip_version) == 18, "vrrp ip version at 18");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vrrp_t, enable) == 26, "vrrp enable at 26");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vrrp_t, inherit_vrid) == 31, "vrrp inherit-vrid at 31");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vrrp_t, group) == 300, "vrrp group at 300");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vrrp_t, primary_virtual_ip) == 884, "vrrp primary-virtual-ip at 884");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vrrp_t, track_id) == 925, "vrrp track-id at 925");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vrrp_t, virtual_ips) == 937, "vrrp virtual-ips at 937");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vrrp_t, priorities) == 1289, "vrrp priorities at 1289");
typedef struct ZEX_PACKED ZEXconfig_vrrps {
    ZEXobject_header_t hdr;
    ZEXconfig_vrrp_t *element[ZEXCONFIG_VRRPS_CNT];
} ZEXconfig_vrrps_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_vrrps_t) == 5109, "vrrps size");

/* Per-unit priority element (type 289): its unit (0 common part, 1-4) and priority. */
typedef struct ZEX_PACKED ZEXconfig_vrrp_priority {
    ZEXobject_header_t hdr;            /* bit 0: in use */
    uint32_t unit;
    uint32_t priority;                 /* 100 after init */
} ZEXconfig_vrrp_priority_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_vrrp_priority_t) == 17, "vrrp priority size");

/* ---- VRRP group list ("vrrps" of "ip-interfaces"), kept sorted by VRRP id
 * and interface; each element's key is "<ipv4|ipv6> <id> <interface>". */
int ZEXconfig_vrrps_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_vrrps_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_vrrps_clear(void *list, uint32_t idx);
int ZEXconfig_vrrps_compare(const void *a, const void *b);
int ZEXconfig_vrrps_element_unit_get(void *list, uint32_t idx);
/* Names callback: the VRRP ids ("vrrp_id") or virtual addresses ("vrrp_ip") of
 * the groups of the versions the request names ("ipv4", "ipv6", "ip_all"),
 * of the local unit with "local". 0, or -1. */
int ZEXconfig_vrrps_names_get(void *root, void *list, const char *request, char **buff_str, uint32_t *buff_size,
                              uint32_t *buff_curr_size);
/* Every group's name in list order. 0, or -1. */
int ZEXconfig_vrrps_get_vrrps_names(void *root, void *list, const char *request, char **buff_str,
                                    uint32_t *buff_size, uint32_t *buff_curr_size);
/* Writes a group's name; 0, or -1 when it does not fit. */
int ZEXconfig_vrrp_name_stringize(const void *vrrp, char *buffer, uint32_t size);
/* The group's name in one of two static buffers used in turn; null on failure. */
const char *ZEXconfig_vrrp_name_get(const void *vrrp);
/* Sets the identity (version, id, interface) from a name; 0, or -1 (unchanged). */
int ZEXconfig_vrrp_name_set(void *vrrp, const char *name);
void *ZEXconfig_vrrp_default_get(void);

/* ---- One VRRP group (type 284). */
ZEXobject_ref_t *ZEXconfig_vrrp_reflection_init(void);
void ZEXconfig_init_vrrp(void *o, void *parent);
/* Removes the group: cleared, initialised again and left out of use; the list
 * is sorted again when flags hold ZEXCONFIG_VRRP_RESORT. 0, or -1 for another type. */
#define ZEXCONFIG_VRRP_RESORT 0x02
int ZEXconfig_vrrp_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_vrrp_auth_algorithm_parse(const char *text, uint32_t *value);
const char *ZEXconfig_vrrp_auth_algorithm_stringize(uint32_t value);
int ZEXconfig_vrrp_vrrp_ip_version_parse(const char *text, uint32_t *value);
const char *ZEXconfig_vrrp_vrrp_ip_version_stringize(uint32_t value);
int ZEXconfig_vrrp_check_attr(void *root, void *vrrp, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_vrrp_auth_algorithm(void *root, void *vrrp, const void *ptr, uint32_t size,
                                        ZEXobject_error_description *err);
int ZEXconfig_check_vrrp_auth_key(void *root, void *vrrp, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_vrrp_group(void *root, void *vrrp, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_vrrp_track_priority(void *root, void *vrrp, const void *ptr, uint32_t size,
                                        ZEXobject_error_description *err);
int ZEXconfig_check_vrrp_track_vrrp_change(void *root, void *vrrp, const void *ptr, uint32_t size,
                                           ZEXobject_error_description *err);
int ZEXconfig_check_vrrp_src_ip(void *root, void *vrrp, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_vrrp_inherit_vrid(void *root, void *vrrp, const void *ptr, uint32_t size,
                                      ZEXobject_error_description *err);

/* ---- Secondary virtual addresses of a group (types 286, 287). */
ZEXCONFIG_NODE_FNS(vrrp_virtual_ips)
ZEXCONFIG_NODE_FNS(vrrp_virtual_ip)
int ZEXconfig_vrrp_virtual_ips_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_vrrp_virtual_ips_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_vrrp_virtual_ips_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_vrrp_virtual_ips_names_get(void *root, void *list, const char *request, char **buff_str,
                                         uint32_t *buff_size, uint32_t *buff_curr_size);
/* Number of secondary addresses in use (0-7), -1 for a null list. */
int ZEXconfig_vrrp_virtual_ips_count(const void *list);
const char *ZEXconfig_vrrp_virtual_ip_name_get(const void *o);
int ZEXconfig_vrrp_virtual_ip_name_set(void *o, const char *name);
/* Removes one secondary address unless it is the WAN source address of the
 * group's interface. 0, or -1 with the reason. */
int ZEXconfig_vrrp_virtual_ip_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_vrrp_primary_virtual_ip(void *root, void *vrrp, const void *ptr, uint32_t size,
                                            ZEXobject_error_description *err);
int ZEXconfig_check_primary_virtual_ip_common(void *root, void *vrrp, const void *ptr, uint32_t size,
                                              ZEXobject_error_description *err);
/* The check every new virtual address passes (primary 1 for the primary
 * address): class, overlap on the interface and in its VRF. 0, or -1. */
int ZEXconfig_vrrp_virtual_ip_check(void *root, const struct ZEXconfig_ip_iface *parent_iface,
                                    const network_ip_prefix_t *vrrp_prefix, int primary, const void *vrrp,
                                    ZEXobject_error_description *err);

/* ---- Per-unit priorities of a group (types 288, 289): slot i is unit i. */
ZEXCONFIG_NODE_FNS(vrrp_priorities)
ZEXCONFIG_NODE_FNS(vrrp_priority)
int ZEXconfig_vrrp_priority_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
void *ZEXconfig_vrrp_priority_default_get(void);
int ZEXconfig_vrrp_priorities_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_vrrp_priorities_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_vrrp_priorities_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_vrrp_priorities_clear(void *list, uint32_t idx);
const char *ZEXconfig_vrrp_priority_name_get(const void *o);
int ZEXconfig_vrrp_priority_name_set(void *o, const char *name);
/* "units" followed by unit numbers, or "all". 0, or -1. */
int ZEXconfig_vrrp_priorities_filter_init(void *filter, const char *text);
int ZEXconfig_vrrp_priorities_filter_is_filtered_object(void *filter, const void *o);
/* The priority of the local unit, else of the common part, else 100; -1 for a null list. */
int ZEXconfig_vrrp_priority_select_for_local_unit(const void *vrrp_priorities);
int ZEXconfig_check_vrrp_priority_priority(void *root, void *o, const void *ptr, uint32_t size,
                                           ZEXobject_error_description *err);

/* ---- VRRP queries. The "in VRF" ones take a VRF selector: null or the
 * default name for the global VRF, "__any" for every VRF. */
const struct ZEXconfig_vrrp *ZEXconfig_vrrp_get_first_by_desc(const void *root, const ZEXconfig_iface_desc_t *desc);
int ZEXconfig_vrrp_get_vrrp_id(void *root, const void *vrrps, const char *selector, char **buff_str, uint32_t *buff_size,
                               uint32_t *buff_curr_size, const ZEXobject_units_set *units, uint32_t versions);
int ZEXconfig_vrrp_get_first_included_prefix(const struct ZEXconfig_vrrp *vrrp, const network_ip_prefix_t *prefix,
                                             network_ip_prefix_t *found, int *is_primary);
int ZEXconfig_vrrp_get_first_intersected_prefix_in_vrf(const ZEXobject_units_set *units, const void *root,
                                                       const network_ip_prefix_t *prefix, const char *vrf,
                                                       uint8_t skip_off, network_ip_prefix_t *found,
                                                       const struct ZEXconfig_vrrp **group, int32_t *unit);
int ZEXconfig_vrrp_vrid_is_exist_in_vrf(const ZEXobject_units_set *units, const void *root, uint32_t vrid,
                                        const char *vrf, ZEXobject_units_set *failed);

/* Area check of the validation of the candidate (vrrps). */
int ZEXconfig_check_vrrps(ZEXconfigs *cfgs, void *vrrps, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (tracking). */
int ZEXconfig_check_tracking(ZEXconfigs *cfgs, ZEXconfig_tracking_t *tracking, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (crypto_sync). */
int ZEXconfig_check_crypto_sync(ZEXconfigs *cfgs, ZEXconfig_crypto_sync_t *crypto_sync, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (failovers). */
int ZEXconfig_check_failovers(ZEXconfigs *cfgs, ZEXconfig_failovers_t *failovers, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (cluster). */
int ZEXconfig_check_cluster(ZEXconfigs *cfgs, ZEXobject_error_description *err);

/* Redundancy services other areas ask. */
/* The cluster unit elements in use (0 on success, -1 on a missing argument). */
int ZEXconfig_cluster_units_count_get(const void *root, uint32_t *count);
/* 1 when the track of that id exists, else 0. */
int ZEXconfig_tracking_track_is_exists(const void *tracking, uint32_t id);
/* Parses a VRRP group name into its version, id and interface (0, or -1). */
int ZEXconfig_vrrp_name_parse(const char *name, uint32_t *version, uint32_t *vrrp_id, ZEXconfig_iface_desc_t *desc,
                              ZEXobject_error_description *err);
/* 1 when a VRRP group of those IP versions is enabled on the IP interface
 * (a ZEXconfig_ip_iface_t). */
int ZEXconfig_vrrp_enabled(const void *root, const void *iface, uint32_t versions);
int ZEXconfig_vrrp_get_first_intersected_prefix(const struct ZEXconfig_ip_iface *iface, const void *vrrps,
                                                const network_ip_prefix_t *prefix, network_ip_prefix_t *found,
                                                const struct ZEXconfig_vrrp **group);
int ZEXconfig_vrrp_get_vrrp_ip(void *root, const void *vrrps, const char *selector, char **buff_str, uint32_t *buff_size,
                               uint32_t *buff_curr_size, const ZEXobject_units_set *units, uint32_t versions);
int ZEXconfig_vrrp_search_vip(const struct ZEXconfig_ip_iface *iface, const void *vrrps,
                              const network_ip_address_t *address, int *is_primary);
int ZEXconfig_vrrp_vip_is_assigned_into_vrf(const ZEXobject_units_set *units, const void *root,
                                            const network_ip_address_t *address, const char *vrf, uint8_t skip_off,
                                            ZEXobject_units_set *unsuccess);
/* Removes the VRRP groups of an interface (0, or -1 with its message). */
int ZEXconfig_vrrps_remove_by_desc(void *root, const ZEXconfig_iface_desc_t *desc, ZEXobject_error_description *err);
/* Attribute and node checks of a VRRP group (0 accepts). */
int ZEXconfig_check_vrrp_enable(void *root, void *vrrp, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_vrrp_vrid(void *root, void *vrrp, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_vrrp_track_id(void *root, void *vrrp, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_vrrp_inherit_vrid_exist(void *root, void *vrrp, ZEXobject_error_description *err);
#pragma GCC visibility push(hidden) /* shared inside the library only */
/* The interfaces whose VRRP groups hold a virtual address meeting a prefix,
 * for the address checks that narrow their walk of the interfaces:
 * visit(ctx, iface) with the IP interface element of every interface (but
 * skip) with a group in use that holds a virtual address of p's version
 * meeting p, in no particular order and possibly more than once. One pass
 * over the groups. */
void ZEXconfig_vrrp_ifaces_holding_meeting(void *root, const network_ip_prefix_t *p, const struct ZEXconfig_ip_iface *skip,
                                           void (*visit)(void *ctx, const struct ZEXconfig_ip_iface *iface), void *ctx);
#pragma GCC visibility pop

/* The VRRP group list that the IP interfaces node embeds. */
ZEXCONFIG_NODE_FNS(vrrps)

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
