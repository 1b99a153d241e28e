/*
 * Bridging, VLANs and access lists: the top-level nodes "vlans", "spanning-tree", "bridges", "access-lists", "access-list-entries", "access-lists-mac", "access-list-mac-entries".
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_SWITCHING_H
#define ZEXCONFIG_SWITCHING_H

#include "network.h"
#include "zexconfig_acl.h"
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

/* IP access lists. A list holds its name and description; every rule of
 * every list sits in one flat rule table, keyed by list name and number. */
#define ZEXCONFIG_ACLS_CNT 1533
#define ZEXCONFIG_ACL_RULES_CNT 1533
#define ZEXCONFIG_ACL_NAME_SIZE 32

typedef struct ZEX_PACKED ZEXconfig_acl {
    ZEXobject_header_t hdr;     /* type 153 */
    char name[ZEXCONFIG_ACL_NAME_SIZE];
    char description[256];
} ZEXconfig_acl_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_acl_t) == 297, "acl record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_acl_t, description) == 41, "acl description offset");

/* "access-lists": ZEXconfig_type__acls (154), 455,310 bytes at root offset 69,361,161. */
typedef struct ZEX_PACKED ZEXconfig_acls {
    ZEXobject_header_t hdr;
    ZEXconfig_acl_t element[ZEXCONFIG_ACLS_CNT];
} ZEXconfig_acls_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_acls_t) == 455310, "acls record size");

typedef struct ZEX_PACKED ZEXconfig_acl_rule_match {
    ZEXobject_header_t hdr;     /* type 157 */
    uint32_t protocol;          /* IP protocol number; 0xFFFFFFFF none */
    ZEXconfig_ip_address_wildcard_t source_ip;
    ZEXconfig_ip_address_wildcard_t destination_ip;
    network_mac_address_wildcard_t source_mac;
    network_mac_address_wildcard_t destination_mac;
    network_ip_port_range_t source_ports;
    network_ip_port_range_t destination_ports;
    uint32_t dscp;              /* 0..63, 64 not set */
    uint32_t ipp;               /* 0..7, 8 not set */
    uint32_t cos;               /* 0..7, 8 not set */
    uint32_t vid;               /* 4095 not set */
} ZEXconfig_acl_rule_match_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_acl_rule_match_t) == 99, "acl rule match record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_acl_rule_match_t, source_mac) == 37, "acl match source-mac offset");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_acl_rule_match_t, source_ports) == 67, "acl match port offset");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_acl_rule_match_t, dscp) == 83, "acl match dscp offset");

typedef struct ZEX_PACKED ZEXconfig_acl_rule {
    ZEXobject_header_t hdr;     /* type 155 */
    char acl_name[ZEXCONFIG_ACL_NAME_SIZE];
    uint32_t rule;              /* 0xFFFFFFFF until named */
    uint8_t enable;
    uint32_t action;            /* ZEXCONFIG_ACL_ACTION_*, 2 not set */
    ZEXconfig_acl_rule_match_t match;
} ZEXconfig_acl_rule_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_acl_rule_t) == 149, "acl rule record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_acl_rule_t, match) == 50, "acl rule match offset");

/* "access-list-entries": ZEXconfig_type__acl_rules (156), 228,426 bytes at root offset 69,816,471. */
typedef struct ZEX_PACKED ZEXconfig_acl_rules {
    ZEXobject_header_t hdr;
    ZEXconfig_acl_rule_t element[ZEXCONFIG_ACL_RULES_CNT];
} ZEXconfig_acl_rules_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_acl_rules_t) == 228426, "acl_rules record size");

ZEXobject_ref_t *ZEXconfig_acls_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_acl_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_acl_rules_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_acl_rule_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_acl_rule_match_reflection_init(void);
void ZEXconfig_init_acls(void *o, void *parent);
void ZEXconfig_init_acl(void *o, void *parent);
void ZEXconfig_init_acl_rules(void *o, void *parent);
void ZEXconfig_init_acl_rule(void *o, void *parent);
void ZEXconfig_init_acl_rule_match(void *o, void *parent);

const char *ZEXconfig_acl_name_get(const void *acl);
int ZEXconfig_acl_name_set(void *acl, const char *name);
/* "<list> <number>", in one static buffer that the next call overwrites. */
const char *ZEXconfig_acl_rule_name_get(const void *rule);
int ZEXconfig_acl_rule_name_set(void *rule, const char *name);

/* Slot of the list in use named exactly `name` (first in slot order), or -1.
 * Other subsystems find a referenced list with it, on the same root. */
int ZEXconfig_acls_search(ZEXconfig_acls_t *acls, const char *name, void *root);
int ZEXconfig_acls_alloc(ZEXconfig_acls_t *acls, const char *name, void *root);
int ZEXconfig_acls_create(void *acls, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_acl_rules_search(void *rules, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_acl_rules_alloc(void *rules, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_acl_rules_create(void *rules, const char *name, void *root, ZEXobject_error_description *err);
/* The numbers of the rules of the list named by `filter`, in slot order. */
int ZEXconfig_acl_rules_names_get(void *root, void *rules, const char *filter, char **buffer, uint32_t *size,
                                  uint32_t *length);
int ZEXconfig_acl_rule_byte_order(void *rule, int order);

/* Action enumeration of the rules (IP and MAC). */
int ZEXconfig_acl_rule_action_parse(const char *text, uint32_t *value);
const char *ZEXconfig_acl_rule_action_stringize(uint32_t value);

/* Reset guards: a list refuses while a port, port-channel or class map names
 * it (the first user found is reported) and takes its rules with it. */
int ZEXconfig_acl_default(void *acl, void *root, ZEXobject_error_description *err);
int ZEXconfig_acl_rule_default(void *rule, void *root, ZEXobject_error_description *err, uint32_t mode);

/* Rule checks. The match checks take the match node. */
int ZEXconfig_check_acl_rule_enable(void *root, void *rule, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_acl_rule_match_protocol(void *root, void *match, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_acl_rule_match_ipp(void *root, void *match, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_acl_rule_match_dscp(void *root, void *match, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_acl_rule_match_source_port_range(void *root, void *match, const void *value, uint32_t size,
                                                      ZEXobject_error_description *err);
int ZEXconfig_check_acl_rule_match_destination_port_range(void *root, void *match, const void *value, uint32_t size,
                                                           ZEXobject_error_description *err);
int ZEXconfig_check_acl_rule(ZEXconfigs *cfgs, ZEXconfig_acl_rule_t *rule, ZEXobject_error_description *err);
int ZEXconfig_check_specified_acl_rule(void *root, ZEXconfig_acl_rule_t *rule, ZEXobject_error_description *err);
/* A list that another node names: 0 when it has an enabled rule and every
 * enabled rule is complete, else -1 with the reason in err. The caller finds
 * the list with ZEXconfig_acls_search first. */
int ZEXconfig_check_specified_acl(void *root, ZEXconfig_acl_t *acl, ZEXconfig_acl_rules_t *rules, ZEXobject_error_description *err);
int ZEXconfig_check_acl(ZEXconfigs *cfgs, uint32_t idx, ZEXobject_error_description *err);
int ZEXconfig_check_acls(ZEXconfigs *cfgs, ZEXconfig_acls_t *acls, ZEXobject_error_description *err);
/* Port-range comparators one rule costs in one direction (0 source, 1 destination). */
int calc_number_of_comparators(ZEXconfig_acl_rules_t *rules, ZEXconfig_acl_rule_t *rule, int direction);

/* MAC access lists: sorted pointer lists of allocated elements, the rule
 * table ordered by list name and then rule number. */
#define ZEXCONFIG_ACLS_MAC_CNT 1533
#define ZEXCONFIG_ACL_MAC_RULES_CNT 1533

typedef struct ZEX_PACKED ZEXconfig_acl_mac {
    ZEXobject_header_t hdr;     /* type 715 */
    char name[ZEXCONFIG_ACL_NAME_SIZE];
    char description[256];
} ZEXconfig_acl_mac_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_acl_mac_t) == 297, "acl_mac record size");

/* "access-lists-mac": ZEXconfig_type__acls_mac (716), 6,141 bytes at root offset 86,771,148. */
typedef struct ZEX_PACKED ZEXconfig_acls_mac {
    ZEXobject_header_t hdr;
    ZEXconfig_acl_mac_t *element[ZEXCONFIG_ACLS_MAC_CNT];
} ZEXconfig_acls_mac_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_acls_mac_t) == 6141, "acls_mac record size");

typedef struct ZEX_PACKED ZEXconfig_acl_mac_rule_match {
    ZEXobject_header_t hdr;     /* type 719 */
    ZEXconfig_match_ll_protocol_data_t protocol;
    network_mac_address_wildcard_t source_mac;
    network_mac_address_wildcard_t destination_mac;
    uint32_t cos;               /* 0..7, 8 not set */
    uint32_t vid;               /* 4095 not set */
} ZEXconfig_acl_mac_rule_match_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_acl_mac_rule_match_t) == 50, "acl_mac_rule_match record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_acl_mac_rule_match_t, cos) == 42, "acl_mac_rule_match cos offset");

typedef struct ZEX_PACKED ZEXconfig_acl_mac_rule {
    ZEXobject_header_t hdr;     /* type 717 */
    char acl_name[ZEXCONFIG_ACL_NAME_SIZE];
    uint32_t rule;
    uint8_t enable;
    uint32_t action;
    ZEXconfig_acl_mac_rule_match_t match;
} ZEXconfig_acl_mac_rule_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_acl_mac_rule_t) == 100, "acl_mac_rule record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_acl_mac_rule_t, match) == 50, "acl_mac_rule match offset");

/* "access-list-mac-entries": ZEXconfig_type__acl_mac_rules (718), 6,141 bytes at root offset 86,777,289. */
typedef struct ZEX_PACKED ZEXconfig_acl_mac_rules {
    ZEXobject_header_t hdr;
    ZEXconfig_acl_mac_rule_t *element[ZEXCONFIG_ACL_MAC_RULES_CNT];
} ZEXconfig_acl_mac_rules_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_acl_mac_rules_t) == 6141, "acl_mac_rules record size");

/* Filter of the MAC rule table: a list name and a rule number (0: all). */
typedef struct ZEX_PACKED ZEXconfig_acl_mac_rules_filter {
    char acl_name[ZEXCONFIG_ACL_NAME_SIZE];
    uint32_t rule;
} ZEXconfig_acl_mac_rules_filter_t;

ZEXobject_ref_t *ZEXconfig_acls_mac_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_acl_mac_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_acl_mac_rules_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_acl_mac_rule_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_acl_mac_rule_match_reflection_init(void);
void ZEXconfig_init_acls_mac(void *o, void *parent);
void ZEXconfig_init_acl_mac(void *o, void *parent);
void ZEXconfig_init_acl_mac_rules(void *o, void *parent);
void ZEXconfig_init_acl_mac_rule(void *o, void *parent);
void ZEXconfig_init_acl_mac_rule_match(void *o, void *parent);

/* Two static buffers used in turn: two names can be held at once. */
const char *ZEXconfig_acl_mac_name_get(const void *acl);
int ZEXconfig_acl_mac_name_set(void *acl, const char *name);
const char *ZEXconfig_acl_mac_rule_name_get(const void *rule);
int ZEXconfig_acl_mac_rule_name_set(void *rule, const char *name);
void *ZEXconfig_acl_mac_default_get(void);
void *ZEXconfig_acl_mac_rule_default_get(void);

int ZEXconfig_acls_mac_alloc(void *acls, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_acls_mac_create(void *acls, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_acls_mac_names_get(void *root, void *acls, const char *filter, char **buffer, uint32_t *size, uint32_t *length);
int ZEXconfig_acls_mac_clear(void *acls, uint32_t idx);
int ZEXconfig_acls_mac_compare(const void *a, const void *b);
int ZEXconfig_acl_mac_rules_alloc(void *rules, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_acl_mac_rules_create(void *rules, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_acl_mac_rules_names_get(void *root, void *rules, const char *filter, char **buffer, uint32_t *size,
                                      uint32_t *length);
int ZEXconfig_acl_mac_rules_clear(void *rules, uint32_t idx);
int ZEXconfig_acl_mac_rules_compare(const void *a, const void *b);
int ZEXconfig_acl_mac_rules_filter_init(void *filter, const char *text);
int ZEXconfig_acl_mac_rules_filter_is_filtered_object(void *filter, const void *rule);
int ZEXconfig_acl_mac_rule_byte_order(void *rule, int order);
int ZEXconfig_acl_mac_rule_action_parse(const char *text, uint32_t *value);
const char *ZEXconfig_acl_mac_rule_action_stringize(uint32_t value);

/* Reset guards: a list refuses while a port or port-channel names it. */
int ZEXconfig_acl_mac_default(void *acl, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_acl_mac_rule_default(void *rule, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_acl_mac_rule_match_default(void *match, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_acl_mac_rules_default(void *rules, void *root, ZEXobject_error_description *err);
int ZEXconfig_acls_mac_default(void *acls, void *root, ZEXobject_error_description *err);

int ZEXconfig_check_acl_mac_rule_enable(void *root, void *rule, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_acl_mac_rule_match_protocol(void *root, void *match, const void *value, uint32_t size,
                                                ZEXobject_error_description *err);
int ZEXconfig_check_acl_mac_rule_match_destination_mac(void *root, void *match, const void *value, uint32_t size,
                                                       ZEXobject_error_description *err);
int ZEXconfig_check_acl_mac_rule(ZEXconfigs *cfgs, ZEXconfig_acl_mac_rule_t *rule, ZEXobject_error_description *err);
int ZEXconfig_check_specified_acl_mac_rule(void *root, ZEXconfig_acl_mac_rule_t *rule, ZEXobject_error_description *err);
/* A MAC list that a switchport names: 0 when it has an enabled rule and every
 * enabled rule is complete, else -1 with the reason appended to err. */
int ZEXconfig_check_specified_acl_mac(void *root, ZEXconfig_acl_mac_t *acl, ZEXconfig_acl_mac_rules_t *rules,
                                      ZEXobject_error_description *err);
int ZEXconfig_check_acl_mac(ZEXconfigs *cfgs, ZEXconfig_acl_mac_t *acl, ZEXobject_error_description *err);
int ZEXconfig_check_acls_mac(ZEXconfigs *cfgs, ZEXconfig_acls_mac_t *acls, ZEXobject_error_description *err);

/* Area check of the validation of the candidate (bridges). */
int ZEXconfig_check_bridges(ZEXconfigs *cfgs, ZEXconfig_bridges_t *bridges, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (acl_rules). */
int ZEXconfig_check_acl_rules(ZEXconfigs *cfgs, ZEXconfig_acl_rules_t *acl_rules, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (acl_mac_rules). */
int ZEXconfig_check_acl_mac_rules(ZEXconfigs *cfgs, ZEXconfig_acl_mac_rules_t *acl_mac_rules, ZEXobject_error_description *err);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
