/*
 * Bridging, VLANs and access lists: the top-level nodes "vlans", "spanning-tree", "bridges", "access-lists", "access-list-entries", "access-lists-mac", "access-list-mac-entries".
 */
#ifndef ZEXCONFIG_SWITCHING_H
#define ZEXCONFIG_SWITCHING_H

#include "network.h"
#include "zexconfig/dependent_ifaces.h"
#include "zexconfig/types.h"
#include "zexconfig_iface.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* "vlans": ZEXconfig_type__vlans (33), 1,105,389 bytes at root offset 55,875,827:
 * one slot per VLAN id, slot i standing for VLAN i + 1. */
#define ZEXCONFIG_VLANS_CNT 4094
#define ZEXCONFIG_VLAN_NAME_SIZE 256
typedef struct ZEX_PACKED ZEXconfig_vlan {
    ZEXobject_header_t hdr;          /* type 34; in use (the VLAN exists) with flag bit 0 */
    uint32_t vid;                    /* slot index + 1, fixed by init */
    uint8_t force_up;                /* "force-up" */
    char name[ZEXCONFIG_VLAN_NAME_SIZE]; /* "name" */
} ZEXconfig_vlan_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_vlan_t) == 270, "vlan record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vlan_t, force_up) == 13, "force-up at 13");
typedef struct ZEX_PACKED ZEXconfig_vlans {
    ZEXobject_header_t hdr;
    ZEXconfig_vlan_t vlan[ZEXCONFIG_VLANS_CNT];
} ZEXconfig_vlans_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_vlans_t) == 1105389, "vlans record size");
ZEXobject_ref_t *ZEXconfig_vlans_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_vlan_reflection_init(void);
void ZEXconfig_init_vlans(void *o, void *parent);
void ZEXconfig_init_vlan(void *o, void *parent);
/* The id after the first blank of "vlan N"; 4095 (logged) when it does not
 * parse, 0xFFFFFFFF for a null name. */
uint32_t ZEXconfig_vlan_vid_get(const char *name);
const char *ZEXconfig_vlan_name_get(const void *vlan);
int ZEXconfig_vlan_name_set(void *vlan, const char *name);
int ZEXconfig_vlans_search(void *vlans, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_vlans_alloc(void *vlans, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_vlans_create(void *vlans, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_vlans_free_count(void *vlans);
int ZEXconfig_vlans_names_get(void *root, void *vlans, const char *filter, char **buff_str, uint32_t *buff_size,
                              uint32_t *buff_curr_size);
int ZEXconfig_vlan_default(void *vlan, void *root, ZEXobject_error_description *err, uint32_t flags);

/* "spanning-tree": ZEXconfig_type__spanning_tree (143), 798,825 bytes at root offset 56,981,216. */
#define ZEXCONFIG_MSTIS_CNT 15
typedef struct ZEX_PACKED ZEXconfig_msti_vlan {
    ZEXobject_header_t hdr;          /* type 149; mapped to its instance with flag bit 0 */
    uint32_t vid;                    /* position + 1, fixed by init */
} ZEXconfig_msti_vlan_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_msti_vlan_t) == 13, "msti vlan size");
typedef struct ZEX_PACKED ZEXconfig_msti_vlans {
    ZEXobject_header_t hdr;          /* type 148 */
    ZEXconfig_msti_vlan_t vlan[ZEXCONFIG_VLANS_CNT];
} ZEXconfig_msti_vlans_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_msti_vlans_t) == 53231, "msti vlans size");
typedef struct ZEX_PACKED ZEXconfig_msti {
    ZEXobject_header_t hdr;          /* type 147 */
    uint32_t id;                     /* instance number 1-15 */
    uint32_t priority;               /* "priority" */
    ZEXconfig_msti_vlans_t vlans;    /* "vlans" */
} ZEXconfig_msti_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_msti_t) == 53248, "msti size");
typedef struct ZEX_PACKED ZEXconfig_mstis {
    ZEXobject_header_t hdr;          /* type 146 */
    ZEXconfig_msti_t instance[ZEXCONFIG_MSTIS_CNT];
} ZEXconfig_mstis_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mstis_t) == 798729, "mstis size");
typedef struct ZEX_PACKED ZEXconfig_mst {
    ZEXobject_header_t hdr;          /* type 145 */
    char name[32];                   /* "name" */
    uint32_t max_hops;               /* "max-hops" */
    uint32_t revision;               /* "revision" */
    ZEXconfig_mstis_t instances;     /* "instances" */
} ZEXconfig_mst_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mst_t) == 798778, "mst size");
typedef struct ZEX_PACKED ZEXconfig_stp {
    ZEXobject_header_t hdr;          /* type 144 */
    uint32_t forward_time;           /* "forward-time" */
    uint32_t hello_time;             /* "hello-time" */
    uint32_t max_age;                /* "max-age" */
    uint32_t bpdu_mode;              /* "bpdu-mode": 0 filtering, 1 flooding */
    uint32_t priority;               /* "priority" */
    uint32_t pathcost_method;        /* "pathcost-method": 0 short, 1 long */
} ZEXconfig_stp_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_stp_t) == 33, "stp size");
typedef struct ZEX_PACKED ZEXconfig_spanning_tree {
    ZEXobject_header_t hdr;
    uint8_t enable;                  /* "enable" */
    uint32_t mode;                   /* "mode": 0 stp, 1 rstp, 2 mst */
    ZEXconfig_stp_t stp;             /* "stp" */
    ZEXconfig_mst_t mst;             /* "mst" */
} ZEXconfig_spanning_tree_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_spanning_tree_t) == 798825, "spanning_tree record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_spanning_tree_t, enable) == 9, "enable at 9");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_spanning_tree_t, mst) == 47, "mst at 47");
ZEXobject_ref_t *ZEXconfig_spanning_tree_reflection_init(void);
void ZEXconfig_init_spanning_tree(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_stp_reflection_init(void);
void ZEXconfig_init_stp(void *o, void *parent);
int ZEXconfig_spanning_tree_mode_parse(const char *str, uint32_t *data);
const char *ZEXconfig_spanning_tree_mode_stringize(uint32_t v);
int ZEXconfig_stp_bpdu_mode_parse(const char *str, uint32_t *data);
const char *ZEXconfig_stp_bpdu_mode_stringize(uint32_t v);
int ZEXconfig_stp_pathcost_method_parse(const char *str, uint32_t *data);
const char *ZEXconfig_stp_pathcost_method_stringize(uint32_t v);
int ZEXconfig_stp_priority_parse(const char *str, uint32_t *data);
const char *ZEXconfig_stp_priority_stringize(uint32_t v);
int ZEXconfig_check_spanning_tree_enable(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_spanning_tree_enable_backup_slave(void *root, const struct ZEXconfig_iface_desc *desc, ZEXobject_error_description *err);
int ZEXconfig_check_spanning_tree_mode(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_stp_hello_time(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_stp_forward_time(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_stp_max_age(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_stp_bpdu_mode(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
/* MST region and instances. */
ZEXobject_ref_t *ZEXconfig_mst_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_mstis_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_msti_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_msti_vlans_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_msti_vlan_reflection_init(void);
void ZEXconfig_init_mst(void *o, void *parent);
void ZEXconfig_init_mstis(void *o, void *parent);
void ZEXconfig_init_msti(void *o, void *parent);
void ZEXconfig_init_msti_vlans(void *o, void *parent);
void ZEXconfig_init_msti_vlan(void *o, void *parent);
const char *ZEXconfig_msti_name_get(const void *instance);
int ZEXconfig_msti_name_set(void *instance, const char *name);
int ZEXconfig_mstis_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_mstis_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
const char *ZEXconfig_msti_vlan_name_get(const void *vlan);
int ZEXconfig_msti_vlan_name_set(void *vlan, const char *name);
/* Position 0-14 of the first instance that maps the VLAN at index idx, or -1. */
int ZEXconfig_msti_vlan_already_added_check(uint32_t idx, void *root);
int ZEXconfig_msti_vlans_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_msti_vlans_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_msti_vlans_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_msti_vlan_default(void *vlan, void *root, ZEXobject_error_description *err, uint32_t flags);

/* "bridges": ZEXconfig_type__bridges (150), 1,041,509 bytes at root offset 57,783,107:
 * 500 inline bridges; slot i is the bridge numbered i + 1. */
#define ZEXCONFIG_BRIDGES_CNT 500
#define ZEXCONFIG_BRIDGE_NO_IDX 0xFFFFFFFFu
#define ZEXCONFIG_BRIDGE_NO_VLAN 4095u
#define ZEXCONFIG_BRIDGE_NO_GROUP 0xFFFFFFFFu

/* The bridge's spanning-tree timers (ZEXconfig_type__bridge_stp, 152, 33 bytes);
 * the timers sit where the global STP node keeps them. */
typedef struct ZEX_PACKED ZEXconfig_bridge_stp {
    ZEXobject_header_t hdr;
    uint32_t forward_time;       /* "forward-time" */
    uint32_t hello_time;         /* "hello-time" */
    uint32_t max_age;            /* "max-age" */
    uint32_t reserved1;
    uint32_t priority;           /* "priority" */
    uint32_t reserved2;
} ZEXconfig_bridge_stp_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_bridge_stp_t) == 33, "bridge_stp record size");

/* One bridge (ZEXconfig_type__bridge, 151, 2,083 bytes). */
typedef struct ZEX_PACKED ZEXconfig_bridge {
    ZEXobject_header_t hdr;
    uint32_t idx;                /* bridge number - 1; ZEXCONFIG_BRIDGE_NO_IDX until named */
    uint8_t enable;
    uint32_t protected_mode;     /* 0 none, 1 local, 2 radius */
    uint8_t force_forward_vlan;
    char description[256];
    uint32_t vlan;               /* ZEXCONFIG_BRIDGE_NO_VLAN: none */
    network_mac_address_t mac_address;
    char security_zone[13];
    char vrf[32];                /* "vrf-instance"; empty: the global VRF */
    uint8_t firewall_disable;
    uint8_t netflow_enable;
    uint32_t netflow_direction;
    uint8_t sflow_enable;
    uint8_t wan[349];            /* WAN node (type 39) */
    uint8_t ipv6_wan[349];       /* IPv6 WAN node (type 40) */
    uint32_t mtu;
    uint32_t load_average;
    uint8_t history_statistic;
    uint8_t unknown_unicast_forward;
    uint8_t ports_firewall_enable;
    uint16_t wifi_tunnels_number_high;
    uint16_t wifi_tunnels_number_ok;
    uint32_t reserved;           /* not serialised */
    uint8_t arp_broadcast_filter;
    uint32_t arp_broadcast_filter_rate;
    uint8_t vrrp_forward_disable;
    uint8_t vrrp_force_forward_vlan;
    uint8_t bypass_mode;
    uint8_t spanning_tree_enable;
    uint32_t spanning_tree_mode; /* 0 stp, 1 rstp, 2 mst */
    ZEXconfig_interfaces_descs_t promiscuous_ifaces;
    uint8_t qos[829];            /* QoS node (type 75) */
    ZEXconfig_bridge_stp_t stp;
} ZEXconfig_bridge_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_bridge_t) == 2083, "bridge record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_bridge_t, vlan) == 275, "bridge vlan at 275");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_bridge_t, vrf) == 299, "bridge vrf-instance at 299");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_bridge_t, wan) == 338, "bridge wan at 338");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_bridge_t, ipv6_wan) == 687, "bridge ipv6_wan at 687");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_bridge_t, mtu) == 1036, "bridge mtu at 1036");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_bridge_t, spanning_tree_mode) == 1064, "bridge spanning-tree-mode at 1064");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_bridge_t, promiscuous_ifaces) == 1068, "bridge promiscuous-ifaces at 1068");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_bridge_t, qos) == 1221, "bridge qos at 1221");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_bridge_t, stp) == 2050, "bridge spanning-tree at 2050");

typedef struct ZEX_PACKED ZEXconfig_bridges {
    ZEXobject_header_t hdr;
    ZEXconfig_bridge_t element[ZEXCONFIG_BRIDGES_CNT];
} ZEXconfig_bridges_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_bridges_t) == 1041509, "bridges record size");
ZEXobject_ref_t *ZEXconfig_bridges_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_bridge_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_bridge_stp_reflection_init(void);
void ZEXconfig_init_bridges(void *o, void *parent);
void ZEXconfig_init_bridge(void *o, void *parent);
void ZEXconfig_init_bridge_stp(void *o, void *parent);

/* List callbacks. */
int ZEXconfig_bridges_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_bridges_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_bridges_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_bridges_names_get(void *root, void *list, const char *filter, char **buff_str, uint32_t *buff_size,
                                uint32_t *buff_curr_size);
const char *ZEXconfig_bridge_name_get(const void *o);
int ZEXconfig_bridge_name_set(void *o, const char *name);
int ZEXconfig_bridge_protected_mode_parse(const char *str, uint32_t *data);
const char *ZEXconfig_bridge_protected_mode_stringize(uint32_t v);

/* Queries. */
int ZEXconfig_bridges_search_bridge_by_desc(const void *bridges, const ZEXconfig_iface_desc_t *desc);
int ZEXconfig_bridges_search_bridge_by_idx(const void *bridges, uint32_t idx);
int ZEXconfig_bridges_is_exist(const void *bridges, const ZEXconfig_iface_desc_t *desc);
int ZEXconfig_bridges_is_enable(const void *bridges, const ZEXconfig_iface_desc_t *desc);
uint32_t ZEXconfig_bridge_get_bridge_group(const void *node);
int ZEXconfig_interfaces_iface_is_bridge_entry(const void *node);
int ZEXconfig_check_iface_bridge_group(const void *node, uint32_t bridge_number, const char *iface,
                                       ZEXobject_error_description *err);
/* 1 when the members lie within [min, max] on every unit asked, 0 with the
 * failing units written out, -1 on failure. */
int ZEXconfig_bridge_member_count_in_range(const void *bridge, const ZEXobject_units_set *units, uint32_t min, uint32_t max,
                                           ZEXobject_units_set *failed);
int ZEXconfig_physical_ports_on_bridge_count_in_range(const void *bridge, const ZEXobject_units_set *units, int32_t min,
                                                      int32_t max, ZEXobject_units_set *failed);

/* Attribute checks: (root, bridge record, value or none, size, error record). */
#define ZEXCONFIG_BRIDGE_CHECK(name) \
    int ZEXconfig_check_bridge_##name(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
ZEXCONFIG_BRIDGE_CHECK(enable)
ZEXCONFIG_BRIDGE_CHECK(vlan)
ZEXCONFIG_BRIDGE_CHECK(mtu)
ZEXCONFIG_BRIDGE_CHECK(mac_address)
ZEXCONFIG_BRIDGE_CHECK(security_zone)
ZEXCONFIG_BRIDGE_CHECK(vrf_instance)
ZEXCONFIG_BRIDGE_CHECK(protected_mode)
ZEXCONFIG_BRIDGE_CHECK(force_forward_vlan)
ZEXCONFIG_BRIDGE_CHECK(vrrp_force_forward_vlan)
ZEXCONFIG_BRIDGE_CHECK(spanning_tree_enable)
ZEXCONFIG_BRIDGE_CHECK(spanning_tree_mode)
ZEXCONFIG_BRIDGE_CHECK(bypass_mode)
ZEXCONFIG_BRIDGE_CHECK(stp_max_age)
ZEXCONFIG_BRIDGE_CHECK(stp_forward_time)
ZEXCONFIG_BRIDGE_CHECK(stp_hello_time)
#undef ZEXCONFIG_BRIDGE_CHECK

/* Node check of one bridge of the candidate, and the bridge reset guard. */
int ZEXconfig_check_bridge(ZEXconfigs *cfgs, uint32_t bridge_idx, ZEXobject_error_description *err);
int ZEXconfig_bridge_default(void *o, void *root, ZEXobject_error_description *err);

/* "access-lists": ZEXconfig_type__acls (154), 455,310 bytes at root offset 69,361,161. */
typedef struct ZEX_PACKED ZEXconfig_acls {
    ZEXobject_header_t hdr;
    uint8_t data[455301];   /* fields not declared yet */
} ZEXconfig_acls_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_acls_t) == 455310, "acls record size");
ZEXobject_ref_t *ZEXconfig_acls_reflection_init(void);
void ZEXconfig_init_acls(void *o, void *parent);

/* "access-list-entries": ZEXconfig_type__acl_rules (156), 228,426 bytes at root offset 69,816,471. */
typedef struct ZEX_PACKED ZEXconfig_acl_rules {
    ZEXobject_header_t hdr;
    uint8_t data[228417];   /* fields not declared yet */
} ZEXconfig_acl_rules_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_acl_rules_t) == 228426, "acl_rules record size");
ZEXobject_ref_t *ZEXconfig_acl_rules_reflection_init(void);
void ZEXconfig_init_acl_rules(void *o, void *parent);

/* "access-lists-mac": ZEXconfig_type__acls_mac (716), 6,141 bytes at root offset 86,771,148. */
typedef struct ZEX_PACKED ZEXconfig_acls_mac {
    ZEXobject_header_t hdr;
    uint8_t data[6132];   /* fields not declared yet */
} ZEXconfig_acls_mac_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_acls_mac_t) == 6141, "acls_mac record size");
ZEXobject_ref_t *ZEXconfig_acls_mac_reflection_init(void);
void ZEXconfig_init_acls_mac(void *o, void *parent);

/* "access-list-mac-entries": ZEXconfig_type__acl_mac_rules (718), 6,141 bytes at root offset 86,777,289. */
typedef struct ZEX_PACKED ZEXconfig_acl_mac_rules {
    ZEXobject_header_t hdr;
    uint8_t data[6132];   /* fields not declared yet */
} ZEXconfig_acl_mac_rules_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_acl_mac_rules_t) == 6141, "acl_mac_rules record size");
ZEXobject_ref_t *ZEXconfig_acl_mac_rules_reflection_init(void);
void ZEXconfig_init_acl_mac_rules(void *o, void *parent);

/* Area check of the validation of the candidate (bridges). */
int ZEXconfig_check_bridges(ZEXconfigs *cfgs, ZEXconfig_bridges_t *bridges, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (acl_rules). */
int ZEXconfig_check_acl_rules(ZEXconfigs *cfgs, ZEXconfig_acl_rules_t *acl_rules, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (acl_mac_rules). */
int ZEXconfig_check_acl_mac_rules(ZEXconfigs *cfgs, ZEXconfig_acl_mac_rules_t *acl_mac_rules, ZEXobject_error_description *err);

/* Access lists: the index of the list of that name, or -1; and the check
 * of a list named by an interface (0 accepts, -1 with its message). */
int ZEXconfig_acls_search(void *acls, const char *name, void *root);
int ZEXconfig_check_specified_acl(void *root, void *acl, void *acl_rules, ZEXobject_error_description *err);
int ZEXconfig_check_specified_acl_mac(void *root, void *acl_mac, void *acl_mac_rules, ZEXobject_error_description *err);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
