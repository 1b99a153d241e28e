/*
 * Redundancy and tracking: the top-level nodes "tracking", "crypto-sync", "failovers", "cluster".
 */
#ifndef ZEXCONFIG_REDUNDANCY_H
#define ZEXCONFIG_REDUNDANCY_H

#include "zexconfig/types.h"
#include "network.h"
#include "zexconfig_iface.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* "tracking": ZEXconfig_type__tracking (689), 2,027 bytes at root offset 86,767,646. */
typedef struct ZEX_PACKED ZEXconfig_tracking {
    ZEXobject_header_t hdr;
    uint8_t tracks[409];       /* "tracks": list node, 100 track pointers */
    uint8_t conditions[1609];  /* "conditions": list node, 400 condition pointers */
} ZEXconfig_tracking_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tracking_t) == 2027, "tracking record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tracking_t, tracks) == 9, "tracks at 9");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tracking_t, conditions) == 418, "conditions at 418");
ZEXobject_ref_t *ZEXconfig_tracking_reflection_init(void);
void ZEXconfig_init_tracking(void *o, void *parent);

/* "crypto-sync": ZEXconfig_type__crypto_sync (696), 11 bytes at root offset 86,769,673. */
typedef struct ZEX_PACKED ZEXconfig_crypto_sync {
    ZEXobject_header_t hdr;
    uint8_t data[2];   /* fields not declared yet */
} ZEXconfig_crypto_sync_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_crypto_sync_t) == 11, "crypto_sync record size");
ZEXobject_ref_t *ZEXconfig_crypto_sync_reflection_init(void);
void ZEXconfig_init_crypto_sync(void *o, void *parent);

/* "failovers": ZEXconfig_type__failovers (697), 141 bytes at root offset 86,769,684. */
typedef struct ZEX_PACKED ZEXconfig_failovers {
    ZEXobject_header_t hdr;
    uint8_t data[132];   /* fields not declared yet */
} ZEXconfig_failovers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_failovers_t) == 141, "failovers record size");
ZEXobject_ref_t *ZEXconfig_failovers_reflection_init(void);
void ZEXconfig_init_failovers(void *o, void *parent);

/* A VRF's failover channel and what the services that synchronise over it
 * ask of it. */
typedef struct ZEXconfig_failover ZEXconfig_failover_t;
ZEXconfig_failover_t *ZEXconfig_get_failover_by_vrf(const void *root, const char *vrf);
/* 0 when the failover of the VRF is complete for that kind of use (0 remote
 * end and VRRP group, 1 local end only, 2 multicast and VRRP group, 3 remote
 * end), else -1 with the reason in err. */
int ZEXconfig_check_failover_by_type(void *root, const char *vrf, ZEXobject_error_description *err, uint32_t kind);
int ZEXconfig_failover_og_remote_addr_count_get(const void *failover, const void *group, uint32_t *count);

/* "cluster": ZEXconfig_type__cluster (676), 45 bytes at root offset 86,783,430. */
#define ZEXCONFIG_CLUSTER_UNITS_CNT 4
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
/* 1 when a VRRP group of those IP versions is enabled on the interface. */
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

/* ---- Nodes of this area that other areas' records embed. Until the area is
 * built each is a weak placeholder in the library (a record of its exact size
 * and type id, described as a map without members), which the area's own
 * definitions replace. */
ZEXCONFIG_NODE_FNS(vrrps)

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
