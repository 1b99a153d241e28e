/*
 * Ethernet ports and switching: the top-level node "interfaces", Ethernet
 * ports, port-channels and their switchport, mirroring, spanning-tree,
 * port-security and LLDP sub-nodes, and the interface lookup by descriptor.
 *
 * Contracts: the descriptors, inits, list callbacks, names and resets declared
 * here follow zexconfig/object.h; an attribute check
 * ZEXconfig_check_<node>_<attribute>(root, o, value, size, err) is its check
 * callback (0 accepts, -1 refuses with the reason in err). An enumeration's
 * _stringize answers a static text of its table, which the caller does not
 * free (a value without a text is logged); its _parse writes the value of a
 * text and answers 0, or -1 with a log line.
 * A record pointer or text that a service answers points into the
 * configuration given (or a static buffer where said), owned by the library:
 * the caller frees nothing. A missing argument is logged and answered as the
 * failure value the line gives.
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_INTERFACES_PORTS_H
#define ZEXCONFIG_INTERFACES_PORTS_H

#include "zexconfig/types.h"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig_bf.h"
#include "zexconfig_iface.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)


/* Port mode bits ("port-mode"). */
enum {
    ZEXconfig_port_mode_routerport = 1,
    ZEXconfig_port_mode_switchport = 2,
    ZEXconfig_port_mode_hybrid = 4
};
#define ZEXCONFIG_CHANNEL_GROUP_NONE 61
#define ZEXCONFIG_IUV_NONE 4095

/* ---- Sub-nodes ----------------------------------------------------------- */

/* MAC-based VLAN group binding (type 70, 45 bytes) and its list (type 69). */
#define ZEXCONFIG_SWITCHPORT_MAC_GROUPS_CNT 32
typedef struct ZEX_PACKED ZEXconfig_interfaces_switchport_mac_group {
    ZEXobject_header_t hdr;
    char name[32];
    uint32_t vlan;
} ZEXconfig_interfaces_switchport_mac_group_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_switchport_mac_group_t) == 45, "mac group size");
typedef struct ZEX_PACKED ZEXconfig_interfaces_switchport_mac_groups {
    ZEXobject_header_t hdr;
    ZEXconfig_interfaces_switchport_mac_group_t element[ZEXCONFIG_SWITCHPORT_MAC_GROUPS_CNT];
} ZEXconfig_interfaces_switchport_mac_groups_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_switchport_mac_groups_t) == 1449, "mac groups size");

/* Switchport (type 68, 2682 bytes). */
typedef struct ZEX_PACKED ZEXconfig_interfaces_switchport {
    ZEXobject_header_t hdr;
    ZEXconfig_iface_desc_t iface;          /* the owner, written by the owner's list */
    uint32_t pvid;
    uint32_t mode;
    uint8_t ingress_filtering;
    char in_acl[32];
    char out_acl[32];
    char in_acl_mac[32];
    char out_acl_mac[32];
    uint8_t forbidden_default_vlan;
    uint8_t default_vlan;
    uint8_t protected_port;
    uint32_t community;
    ZEXconfig_iface_desc_t uplink;
    uint32_t frame_types;
    ZEXconfig_bf_vlans_t taggeds;
    ZEXconfig_bf_vlans_t untaggeds;
    uint32_t general_auto_all;
    uint32_t e1_slot;
    uint32_t protocol;
    ZEXconfig_bf_e1_timeslots_t e1_timeslots;
    uint8_t e1_master;
    uint32_t e1_linecode;
    uint8_t e1_framing;
    uint8_t e1_framing_crc4;
    uint32_t e1_crc;
    uint8_t e1_invert;
    ZEXconfig_interfaces_switchport_mac_groups_t mac_groups;
} ZEXconfig_interfaces_switchport_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_switchport_t) == 2682, "switchport size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_switchport_t, uplink) == 162, "uplink at 162");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_switchport_t, taggeds) == 175, "taggeds at 175");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_switchport_t, e1_slot) == 1207, "e1-slot at 1207");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_switchport_t, mac_groups) == 1233, "mac-groups at 1233");

/* MST instance (type 61), instance list (60), MST node (59), spanning tree (58). */
#define ZEXCONFIG_INTERFACES_MSTIS_CNT 15
typedef struct ZEX_PACKED ZEXconfig_interfaces_msti {
    ZEXobject_header_t hdr;
    uint32_t id;
    uint32_t port_priority;
    uint32_t cost;
} ZEXconfig_interfaces_msti_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_msti_t) == 21, "msti size");
typedef struct ZEX_PACKED ZEXconfig_interfaces_mstis {
    ZEXobject_header_t hdr;
    ZEXconfig_interfaces_msti_t element[ZEXCONFIG_INTERFACES_MSTIS_CNT];
} ZEXconfig_interfaces_mstis_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_mstis_t) == 324, "mstis size");
typedef struct ZEX_PACKED ZEXconfig_interfaces_mst {
    ZEXobject_header_t hdr;
    ZEXconfig_interfaces_mstis_t instances;
} ZEXconfig_interfaces_mst_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_mst_t) == 333, "mst size");
typedef struct ZEX_PACKED ZEXconfig_interfaces_stp {
    ZEXobject_header_t hdr;
    uint32_t owner_idx;
    uint8_t bpduguard;
    uint8_t disable;
    uint8_t guard_root;
    uint8_t portfast;
    uint32_t cost;
    uint32_t link_type;
    uint32_t priority;
    uint32_t bpdu_mode;
    ZEXconfig_interfaces_mst_t mst;
} ZEXconfig_interfaces_stp_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_stp_t) == 366, "stp size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_stp_t, disable) == 14, "stp disable at 14");

/* Mirroring: target (66), targets list (65), monitor (64), global monitor (67). */
#define ZEXCONFIG_INTERFACES_MONITOR_TARGETS_CNT 24
typedef struct ZEX_PACKED ZEXconfig_interfaces_monitor_target {
    ZEXobject_header_t hdr;
    ZEXconfig_iface_desc_t iface;
    uint32_t direction;
} ZEXconfig_interfaces_monitor_target_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_monitor_target_t) == 22, "monitor target size");
typedef struct ZEX_PACKED ZEXconfig_interfaces_monitor_targets {
    ZEXobject_header_t hdr;
    uint32_t port_idx;
    ZEXconfig_interfaces_monitor_target_t element[ZEXCONFIG_INTERFACES_MONITOR_TARGETS_CNT];
} ZEXconfig_interfaces_monitor_targets_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_monitor_targets_t) == 541, "monitor targets size");
typedef struct ZEX_PACKED ZEXconfig_interfaces_monitor {
    ZEXobject_header_t hdr;
    uint8_t remote;
    ZEXconfig_interfaces_monitor_targets_t targets;
} ZEXconfig_interfaces_monitor_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_monitor_t) == 551, "monitor size");
typedef struct ZEX_PACKED ZEXconfig_interfaces_global_monitor {
    ZEXobject_header_t hdr;
    uint32_t remote_vlan_rx;
    uint32_t remote_vlan_tx;
    uint32_t mode;                /* 1 network, 2 monitor-only */
} ZEXconfig_interfaces_global_monitor_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_global_monitor_t) == 21, "global monitor size");

/* Port security (type 85) and per-port LLDP (type 647). */
typedef struct ZEX_PACKED ZEXconfig_interfaces_port_security {
    ZEXobject_header_t hdr;
    uint32_t learnt_mac_limit;
    uint32_t mode;
    uint32_t unknown_sa_action;
} ZEXconfig_interfaces_port_security_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_port_security_t) == 21, "port security size");
typedef struct ZEX_PACKED ZEXconfig_interfaces_port_lldp {
    ZEXobject_header_t hdr;
    uint8_t transmit;
    uint8_t receive;
    uint8_t policies[369];        /* the network-policy list of the system services */
} ZEXconfig_interfaces_port_lldp_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_port_lldp_t) == 380, "port lldp size");

/* Utilisation alarm node (type 640) of ports and port-channels. */
typedef struct ZEX_PACKED ZEXconfig_interfaces_util_alarm {
    ZEXobject_header_t hdr;
    uint8_t monitoring_enable;
    uint8_t threshold_alarm;
    uint8_t threshold_ok;
} ZEXconfig_interfaces_util_alarm_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_util_alarm_t) == 12, "alarm size");

/* ---- Ethernet port (type 57, 6683 bytes) --------------------------------- */
typedef struct ZEX_PACKED ZEXconfig_interfaces_port {
    ZEXobject_header_t hdr;
    uint32_t idx;                 /* ports-list slot 0-111 */
    char description[256];
    uint32_t load_average;
    uint8_t history_statistic;
    uint8_t shutdown;
    uint32_t track_id;
    uint8_t mac_address[7];
    uint8_t mac_address_auto;
    uint32_t bridge_group;
    char security_zone[13];
    char vrf[32];
    uint32_t port_mode;
    uint16_t rmon_ether_stats_index;
    char rmon_ether_stats_owner[128];
    ZEXconfig_interfaces_util_alarm_t alarm_rx;
    ZEXconfig_interfaces_util_alarm_t alarm_tx;
    uint32_t speed;
    uint32_t duplex;
    uint32_t channel_group;
    uint32_t channel_mode;
    uint32_t lacp_prio;
    uint32_t lacp_timeout;
    uint8_t firewall_disable;
    uint8_t netflow_enable;
    uint32_t netflow_direction;
    uint8_t sflow_enable;
    uint8_t snmp_trap_link_status_disable;
    union {                       /* logical interfaces: backup node (type 62) */
        uint8_t backup[532];
        ZEXconfig_interfaces_backup_t backup_node;
    };
    ZEXconfig_interfaces_switchport_t switchport;
    ZEXconfig_interfaces_stp_t stp;
    uint8_t wan[349];             /* WAN node (type 39) */
    uint8_t ipv6_wan[349];        /* IPv6 WAN node (type 40) */
    ZEXconfig_interfaces_monitor_t monitor;
    uint8_t qos[829];             /* QoS node (type 75) */
    ZEXconfig_interfaces_port_security_t port_security;
    ZEXconfig_interfaces_port_lldp_t lldp;
    uint8_t bypass[90];           /* bypass node (type 38) */
    uint32_t internal_usage_vlan;
    uint32_t mtu;
} ZEXconfig_interfaces_port_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_port_t) == 6683, "port size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_port_t, bridge_group) == 287, "bridge-group at 287");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_port_t, port_mode) == 336, "port-mode at 336");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_port_t, speed) == 494, "speed at 494");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_port_t, channel_group) == 502, "channel_group at 502");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_port_t, backup) == 526, "backup at 526");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_port_t, switchport) == 1058, "switchport at 1058");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_port_t, stp) == 3740, "spanning-tree at 3740");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_port_t, monitor) == 4804, "monitor at 4804");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_port_t, port_security) == 6184, "port-security at 6184");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_port_t, mtu) == 6679, "mtu at 6679");

/* The ports list (type 56, 457 bytes): 112 pointer slots, 28 per cluster unit
 * and no block for the common part. */
#define ZEXCONFIG_INTERFACES_PORTS_CNT 112
#define ZEXCONFIG_INTERFACES_PORTS_PER_UNIT 28
typedef struct ZEX_PACKED ZEXconfig_interfaces_ports {
    ZEXobject_header_t hdr;
    struct ZEXconfig_interfaces_port *ports[ZEXCONFIG_INTERFACES_PORTS_CNT];
} ZEXconfig_interfaces_ports_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_ports_t) == 457, "interfaces_ports record size");

/* ---- Port-channel (type 55, 5497 bytes) ---------------------------------- */
typedef struct ZEX_PACKED ZEXconfig_interfaces_trunk {
    ZEXobject_header_t hdr;
    uint32_t idx;                 /* port-channels slot 0-59 */
    char description[256];
    uint8_t shutdown;
    uint32_t track_id;
    uint32_t bridge_group;
    uint8_t mac_address[7];
    char security_zone[13];
    char vrf[32];
    uint32_t port_mode;
    ZEXconfig_interfaces_util_alarm_t alarm_rx;
    ZEXconfig_interfaces_util_alarm_t alarm_tx;
    uint32_t speed;
    uint32_t flowcontrol;
    uint32_t negotiation;
    uint8_t firewall_disable;
    uint8_t netflow_enable;
    uint32_t netflow_direction;
    uint8_t sflow_enable;
    uint32_t load_average;
    uint8_t history_statistic;
    union {
        uint8_t backup[532];
        ZEXconfig_interfaces_backup_t backup_node;
    };
    ZEXconfig_interfaces_switchport_t switchport;
    ZEXconfig_interfaces_stp_t stp;
    uint8_t wan[349];
    uint8_t ipv6_wan[349];
    uint8_t qos[829];
    uint32_t internal_usage_vlan;
    uint32_t mtu;
} ZEXconfig_interfaces_trunk_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_trunk_t) == 5497, "trunk size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_trunk_t, bridge_group) == 274, "bridge-group at 274");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_trunk_t, port_mode) == 330, "port-mode at 330");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_trunk_t, switchport) == 914, "switchport at 914");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_trunk_t, stp) == 3596, "spanning-tree at 3596");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_trunk_t, mtu) == 5493, "mtu at 5493");

/* The port-channels list (type 54, 249 bytes): 60 pointer slots, 12 per unit 0-4. */
#define ZEXCONFIG_INTERFACES_TRUNKS_CNT 60
#define ZEXCONFIG_INTERFACES_TRUNKS_PER_UNIT 12
typedef struct ZEX_PACKED ZEXconfig_interfaces_trunks {
    ZEXobject_header_t hdr;
    ZEXconfig_interfaces_trunk_t *trunks[ZEXCONFIG_INTERFACES_TRUNKS_CNT];
} ZEXconfig_interfaces_trunks_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_trunks_t) == 249, "trunks size");

/* ---- "interfaces": type 35, 4,747,120 bytes at root offset 9 -------------- */
#define ZEXCONFIG_INTERFACES_SUB_SIZE 2241
#define ZEXCONFIG_INTERFACES_QINQS_CNT 2048
typedef struct ZEX_PACKED ZEXconfig_interfaces {
    ZEXobject_header_t hdr;
    uint32_t trunk_load_balance;
    uint32_t lacp_system_priority;
    union {                       /* logical interfaces (type 63) */
        uint8_t global_backup[18];
        ZEXconfig_interfaces_global_backup_t global_backup_node;
    };
    ZEXconfig_interfaces_global_monitor_t global_monitor;
    ZEXconfig_interfaces_ports_t ports;
    union {                       /* logical interfaces (type 52) */
        uint8_t loopbacks[9865];
        ZEXconfig_interfaces_loopbacks_t loopback_list;
    };
    ZEXconfig_interfaces_trunks_t trunks;
    ZEXconfig_interfaces_subs_t subs;  /* logical interfaces (type 71) */
    union {                       /* logical interfaces (type 73): 2048 pointers */
        uint8_t qinqs[8201];
        ZEXconfig_interfaces_qinqs_t qinq_list;
    };
    union {                       /* logical interfaces (type 80) */
        uint8_t e1_links[114357];
        ZEXconfig_interfaces_e1_links_t e1_link_list;
    };
    union {                       /* logical interfaces (type 82) */
        uint8_t multilinks[8817];
        ZEXconfig_interfaces_multilinks_t multilink_list;
    };
    union {                       /* logical interfaces (type 86) */
        uint8_t modems[15509];
        ZEXconfig_interfaces_modems_t modem_list;
    };
    char mdns_reflector_services[32];
} ZEXconfig_interfaces_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_t) == 4747120, "interfaces record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_t, global_monitor) == 35, "global-monitor at 35");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_t, ports) == 56, "ports at 56");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_t, loopbacks) == 513, "loopbacks at 513");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_t, trunks) == 10378, "trunks at 10378");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_t, subs) == 10627, "subs at 10627");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_t, qinqs) == 4600204, "qinqs at 4600204");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_t, e1_links) == 4608405, "e1-links at 4608405");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_t, multilinks) == 4722762, "multilinks at 4722762");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_t, modems) == 4731579, "modems at 4731579");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_t, mdns_reflector_services) == 4747088, "mdns at 4747088");

/* Key fields that place a list element in cluster units. */
#define ZEXCONFIG_INTERFACES_PORT_IDX_OFFSET 9     /* u32 port index 0-111 */
#define ZEXCONFIG_INTERFACES_SUB_DESC_OFFSET 9     /* interface descriptor */

/* ---- Node types ---------------------------------------------------------- */
#define ZEX_PORTS_NODE(name) ZEXCONFIG_NODE_FNS(name)
ZEX_PORTS_NODE(interfaces)
ZEX_PORTS_NODE(interfaces_ports)
ZEX_PORTS_NODE(interfaces_port)
ZEX_PORTS_NODE(interfaces_trunks)
ZEX_PORTS_NODE(interfaces_trunk)
ZEX_PORTS_NODE(interfaces_switchport)
ZEX_PORTS_NODE(interfaces_switchport_mac_groups)
ZEX_PORTS_NODE(interfaces_switchport_mac_group)
ZEX_PORTS_NODE(interfaces_stp)
ZEX_PORTS_NODE(interfaces_mst)
ZEX_PORTS_NODE(interfaces_mstis)
ZEX_PORTS_NODE(interfaces_msti)
ZEX_PORTS_NODE(interfaces_monitor)
ZEX_PORTS_NODE(interfaces_monitor_targets)
ZEX_PORTS_NODE(interfaces_monitor_target)
ZEX_PORTS_NODE(interfaces_global_monitor)
ZEX_PORTS_NODE(interfaces_port_security)
ZEX_PORTS_NODE(interfaces_port_lldp)
#undef ZEX_PORTS_NODE

/* Enumerations: parse (text -> value) here; most texts come from the value library. */
int ZEXconfig_interfaces_load_balance_parse(const char *str, uint32_t *data);
int ZEXconfig_interfaces_port_speed_parse(const char *str, uint32_t *data);
int ZEXconfig_interfaces_port_duplex_parse(const char *str, uint32_t *data);
int ZEXconfig_interfaces_port_channel_mode_parse(const char *str, uint32_t *data);
int ZEXconfig_interfaces_port_lacp_timeout_parse(const char *str, uint32_t *data);
int ZEXconfig_interfaces_port_port_mode_parse(const char *str, uint32_t *data);
int ZEXconfig_interfaces_trunk_speed_parse(const char *str, uint32_t *data);
const char *ZEXconfig_interfaces_trunk_speed_stringize(uint32_t v);
int ZEXconfig_interfaces_trunk_negotiation_parse(const char *str, uint32_t *data);
const char *ZEXconfig_interfaces_trunk_negotiation_stringize(uint32_t v);
int ZEXconfig_interfaces_trunk_flowcontrol_parse(const char *str, uint32_t *data);
const char *ZEXconfig_interfaces_trunk_flowcontrol_stringize(uint32_t v);
int ZEXconfig_interfaces_trunk_port_mode_parse(const char *str, uint32_t *data);
const char *ZEXconfig_interfaces_trunk_port_mode_stringize(uint32_t v);
int ZEXconfig_interfaces_switchport_mode_parse(const char *str, uint32_t *data);
int ZEXconfig_interfaces_switchport_frame_types_parse(const char *str, uint32_t *data);
int ZEXconfig_interfaces_switchport_e1_linecode_parse(const char *str, uint32_t *data);
const char *ZEXconfig_interfaces_switchport_e1_linecode_stringize(uint32_t v);
int ZEXconfig_interfaces_switchport_general_auto_all_parse(const char *str, uint32_t *data);
const char *ZEXconfig_interfaces_switchport_general_auto_all_stringize(uint32_t v);
int ZEXconfig_interfaces_switchport_protocol_parse(const char *str, uint32_t *data);
const char *ZEXconfig_interfaces_switchport_protocol_stringize(uint32_t v);
int ZEXconfig_interfaces_monitor_target_direction_parse(const char *str, uint32_t *data);
const char *ZEXconfig_interfaces_monitor_target_direction_stringize(uint32_t v);
int ZEXconfig_interfaces_global_monitor_mode_parse(const char *str, uint32_t *data);
int ZEXconfig_interfaces_stp_link_type_parse(const char *str, uint32_t *data);
const char *ZEXconfig_interfaces_stp_link_type_stringize(uint32_t v);
const char *ZEXconfig_interfaces_stp_priority_stringize(uint32_t v);
int ZEXconfig_interfaces_port_security_mode_parse(const char *str, uint32_t *data);
const char *ZEXconfig_interfaces_port_security_mode_stringize(uint32_t v);
int ZEXconfig_interfaces_port_security_unknwn_sa_act_parse(const char *str, uint32_t *data);
const char *ZEXconfig_interfaces_port_security_unknwn_sa_act_stringize(uint32_t v);

/* Element names, defaults and byte order of the lists. */
/* The initial record of its type (init without a parent, not in use), built
 * once and kept for the process; the caller only reads it. */
void *ZEXconfig_interfaces_port_default_get(void);
const char *ZEXconfig_interfaces_port_name_get(const void *port);
int ZEXconfig_interfaces_port_name_set(void *port, const char *name);
/* The initial record of its type (init without a parent, not in use), built
 * once and kept for the process; the caller only reads it. */
void *ZEXconfig_interfaces_trunk_default_get(void);
const char *ZEXconfig_interfaces_trunk_name_get(const void *trunk);
int ZEXconfig_interfaces_trunk_name_set(void *trunk, const char *name);

/* MAC-group and MST-instance list callbacks and element names. */
const char *ZEXconfig_interfaces_switchport_mac_group_name_get(const void *group);
int ZEXconfig_interfaces_switchport_mac_group_name_set(void *group, const char *name);
int ZEXconfig_interfaces_switchport_mac_groups_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_switchport_mac_groups_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_switchport_mac_groups_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
const char *ZEXconfig_interfaces_msti_name_get(const void *instance);
int ZEXconfig_interfaces_msti_name_set(void *instance, const char *name);
int ZEXconfig_interfaces_mstis_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_mstis_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* Ports list callbacks. */
int ZEXconfig_interfaces_ports_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_ports_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_ports_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_ports_private(void *list, const char *name, uint32_t idx, void *root);
int ZEXconfig_interfaces_ports_clear(void *list, uint32_t idx);
int ZEXconfig_interfaces_ports_elements_range_get(void *list, uint32_t unit, uint32_t *first, uint32_t *last);
/* The slot of the port in use with that descriptor, or -1. */
int ZEXconfig_interfaces_ports_search_port_by_desc(const ZEXconfig_interfaces_ports_t *ports, const ZEXconfig_iface_desc_t *desc);
/* Port-channels list callbacks. */
int ZEXconfig_interfaces_trunks_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_trunks_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_trunks_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_trunks_private(void *list, const char *name, uint32_t idx, void *root);
int ZEXconfig_interfaces_trunks_clear(void *list, uint32_t idx);
int ZEXconfig_interfaces_trunks_elements_range_get(void *list, uint32_t unit, uint32_t *first, uint32_t *last);
/* The slot of the port-channel in use with that descriptor, or -1. */
int ZEXconfig_interfaces_trunks_search_trunk_by_desc(const ZEXconfig_interfaces_trunks_t *trunks, const ZEXconfig_iface_desc_t *desc);

/* ---- Interface lookup by descriptor and queries ------------------------- */
/* The record of the interface element with that descriptor, of whatever kind
 * (a GRE tunnel through the tunnels' own lookup, the others through their
 * list's search): a pointer into the root, or null for an invalid descriptor
 * or no such element. */
void *ZEXconfig_get_iface_by_desc(void *root, const ZEXconfig_iface_desc_t *desc);
/* 1 when the interface of a port, port-channel, sub-interface, Q-in-Q,
 * loopback, E1 link, multilink or modem kind exists in the record, else 0
 * (another kind is logged). */
int ZEXconfig_interfaces_is_exist(const ZEXconfig_interfaces_t *ifaces, const ZEXconfig_iface_desc_t *desc);
/* The slot a port descriptor designates, in use or not, or -1. */
int ZEXconfig_search_interfaces_port_by_desc(const ZEXconfig_interfaces_t *ifaces, const ZEXconfig_iface_desc_t *desc);
/* As ZEXconfig_search_interfaces_port_by_desc: every port has its slot. */
int ZEXconfig_create_interfaces_port_by_desc(ZEXconfig_interfaces_t *ifaces, const ZEXconfig_iface_desc_t *desc);
/* The slot of the port-channel in use with that descriptor, or -1. */
int ZEXconfig_search_interfaces_trunk_by_desc(const ZEXconfig_interfaces_t *ifaces, const ZEXconfig_iface_desc_t *desc);
/* Marks the port-channel record of the descriptor in use and answers its
 * slot, or -1 when it has none. */
int ZEXconfig_create_interfaces_trunk_by_desc(ZEXconfig_interfaces_t *ifaces, const ZEXconfig_iface_desc_t *desc);
/* The slot of the sub-interface in use with that descriptor
 * (ZEXconfig_interfaces_get_sub_idx), or -1. */
int ZEXconfig_search_interfaces_sub_by_desc(const ZEXconfig_interfaces_t *ifaces, const ZEXconfig_iface_desc_t *desc);
/* The slot of the sub-interface in use with that descriptor in the list, or
 * -1; the last slot found is tried first. */
int ZEXconfig_interfaces_get_sub_idx(const ZEXconfig_iface_desc_t *desc, const void *subs);
/* The slot of the port whose switchport node this is (its parent), or -1. */
int ZEXconfig_search_interfaces_port_by_switchport(const ZEXconfig_interfaces_t *ifaces, const void *swp);
/* The slot of the port-channel whose switchport node this is, or -1. */
int ZEXconfig_search_interfaces_trunk_by_switchport(const ZEXconfig_interfaces_t *ifaces, const void *swp);
/* 1 when the interface record is switched off ("enable" false, or "shutdown"
 * set, whichever it has), else 0. */
int ZEXconfig_iface_is_off(const void *iface);
/* 1 when the interface record's "port-mode" is switchport or hybrid, else 0
 * (also for a record without one, logged). */
int ZEXconfig_interfaces_iface_is_L2(const void *iface);
/* ZEXconfig_iface_is_off of the root's interface with that descriptor, or -1
 * when there is none. */
int ZEXconfig_interfaces_get_shutdown_flag(void *root, const ZEXconfig_iface_desc_t *desc);
/* The interface's "security-zone" text inside its record, or null (logged)
 * when it has none. */
const char *ZEXconfig_interfaces_get_security_zone(void *root, const ZEXconfig_iface_desc_t *desc);
/* The interface's "firewall_disable" byte inside its record, or null (logged)
 * when it has none. */
const uint8_t *ZEXconfig_interfaces_get_firewall_disable(void *root, const ZEXconfig_iface_desc_t *desc);
/* Points *local_address at the interface's 36-byte local address inside its
 * record (a GRE tunnel's, or the "local-address" attribute); 0, or -1
 * (logged). */
int ZEXconfig_iface_get_local_address_by_desc(void *root, const ZEXconfig_iface_desc_t *desc, void **local_address);
/* The bridge group of an interface that may join a bridge (-1: none), or -1
 * for another kind, a missing element or a disabled tunnel. */
int ZEXconfig_interfaces_get_bridge_group(void *root, const ZEXconfig_iface_desc_t *desc);
#pragma GCC visibility push(hidden) /* shared inside the library only */
/* The mode of the port in slot idx (within the ports' slots) as
 * ZEXconfig_interfaces_port_mode_get_by_desc answers it once it found the
 * slot of a port descriptor: -1 (nothing logged) when the slot holds no port
 * in use. A caller that holds the slot already asks it here. */
int ZEXconfig_interfaces_port_mode_at(const ZEXconfig_interfaces_t *ifs, int idx, uint32_t *mode);
/* The two above, where gre (when not null) holds what
 * ZEXconfig_tunnels_gre_by_desc(root, desc) answered already: a caller that
 * asks both of one tunnel looks it up once. Null asks as the calls above do. */
int ZEXconfig_iface_get_local_address_given(void *root, const ZEXconfig_iface_desc_t *desc, void **local_address,
                                            void *const *gre);
int ZEXconfig_interfaces_get_bridge_group_given(void *root, const ZEXconfig_iface_desc_t *desc, void *const *gre);
#pragma GCC visibility pop
/* The interface's MTU from its record (a modem's from its PPP node), or -1
 * when it has none, is not in use or is disabled. */
int ZEXconfig_interface_mtu_get(void *root, const ZEXconfig_iface_desc_t *desc);
/* 1 when the interface's units are those the object is on (an interface of no
 * unit fits any), else 0 with the object's other units in *failed_units; -1
 * on a failure. */
int ZEXconfig_iface_units_compatibility_with_obj(const ZEXconfig_iface_desc_t *desc, const void *obj, ZEXobject_units_set *failed_units);
/* 1 when the VLAN (1-4094) is in use in the root, else 0 (out of range
 * logged). */
uint32_t ZEXconfig_vlan_is_exist(uint32_t vlan_id, const void *root);
/* The switchport's community when it is a protected port, 0 when not, -1 when
 * the switchport is not in use. */
int ZEXconfig_switchport_get_community_idx(const ZEXconfig_interfaces_switchport_t *swp);
/* ZEXconfig_switchport_get_community_idx of the port-channel's switchport, or
 * -1 when it is not in use. */
int ZEXconfig_trunk_get_community_idx(const ZEXconfig_interfaces_trunk_t *trunk);
/* 1 when a mirroring target is in use, else 0. */
int ZEXconfig_interfaces_monitor_has_target(const ZEXconfig_interfaces_monitor_targets_t *targets);
/* Writes into buf (size bytes) a line for each static ARP and ND entry kind
 * that names the interface ("" when none); 0, or -1 when a line does not fit. */
int ZEXconfig_interfaces_check_for_delete(const ZEXconfig_iface_desc_t *desc, const void *root, char *buf, uint32_t size);
/* The port mode of a port or port-channel into *mode; 0, or -1 when it is not
 * in use or another kind (logged). */
int ZEXconfig_interfaces_port_mode_get_by_desc(void *root, const ZEXconfig_iface_desc_t *desc, uint32_t *mode);
/* Appends ", set mode X first" (or "X or Y") for the modes of mask (1-15) to
 * err; 0, or -1. */
int ZEXconfig_error_description_add_port_mode(ZEXobject_error_description *err, uint32_t mask);
/* The port in use on the E1 link's units whose switchport holds the E1 slot
 * (a pointer into the list), or null. */
ZEXconfig_interfaces_port_t *ZEXconfig_interfaces_ports_search_port_by_e1_slot(const ZEXconfig_interfaces_ports_t *ports,
                                                                              const ZEXconfig_iface_desc_t *e1_desc);
int port_is_mirror_analyzer(const void *root, const ZEXconfig_interfaces_port_t *port);

/* ---- Checks -------------------------------------------------------------- */
int ZEXconfig_check_interfaces(ZEXconfigs *cfgs, ZEXconfig_interfaces_t *interfaces, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_port(ZEXconfigs *cfgs, uint32_t idx, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_trunk(ZEXconfigs *cfgs, uint32_t idx, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_global_monitor(ZEXconfigs *cfgs, ZEXconfig_interfaces_global_monitor_t *gm, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_port_mtu(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_global_monitor_mode(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_monitor(ZEXconfigs *cfgs, ZEXconfig_interfaces_monitor_t *monitor, ZEXobject_error_description *err);
/* 1 when the port needs an internal-usage VLAN (a mirroring analyzer, an E1
 * port, or as ZEXconfig_trunk_needs_IUV says), else 0; -1 on a failure. */
int ZEXconfig_port_needs_IUV(void *port);
/* 1 when the port-channel needs an internal-usage VLAN (in an enabled
 * bridge, routed, holding or borrowing an address, or an EoMPLS
 * point-to-point end), else 0; -1 on a failure. */
int ZEXconfig_trunk_needs_IUV(void *trunk);
/* Whether the interface may become a switchport: 0 with *allowed 1, or 0 with
 * *allowed 0 and the reasons in err (cleared first); -1 on a failure. */
int ZEXconfig_interfaces_port_check_mode_switchport_is_allowed(void *root, const ZEXconfig_iface_desc_t *desc,
                                                               ZEXobject_error_description *err, int *allowed);
/* As ZEXconfig_interfaces_port_check_mode_switchport_is_allowed, for the
 * router-port mode. */
int ZEXconfig_interfaces_port_check_mode_routerport_is_allowed(void *root, const ZEXconfig_iface_desc_t *desc,
                                                               ZEXobject_error_description *err, int *allowed);
int ZEXconfig_check_interfaces_port_port_mode(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_trunk_port_mode(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
/* 0 when the interface is no port or port-channel, or is routed or hybrid; -1
 * with "wrong port mode" and the modes to set in err. */
int ZEXconfig_ip_iface_check_L3_port_mode(void *root, const ZEXconfig_iface_desc_t *desc, ZEXobject_error_description *err);
int ZEXconfig_interfaces_trunk_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_trunk_speed(uint32_t number, const ZEXconfig_interfaces_ports_t *ports, uint32_t speed, uint32_t *min_speed,
                                uint32_t *max_speed, ZEXobject_units_set *failed_units);
int ZEXconfig_check_interfaces_trunk_speed(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_port_channel_group(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_trunk_mtu(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_trunk_firewall_disable(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_trunk_netflow_enable(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_trunk_sflow_enable(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_trunk_load_average(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
/* How many ports of the units have the port-channel number as their channel
 * group. */
int ZEXconfig_interfaces_trunk_members_count(const ZEXconfig_interfaces_ports_t *ports, uint32_t number,
                                             const ZEXobject_units_set *units);
/* 1 when the candidate's members of the port-channel differ from the running
 * configuration's, else 0. */
int ZEXconfig_interfaces_trunk_ports_changed(ZEXconfigs *cfgs, uint16_t number);
/* The slot of the first port in use, present on the board, that is a member
 * of the port-channel on its unit (unspecified: the local one), or -1. */
int ZEXconfig_interfaces_trunk_get_first_port_idx(const ZEXconfig_iface_desc_t *trunk_desc, const ZEXconfig_interfaces_ports_t *ports);
int ZEXconfig_check_interfaces_trunk_ports(void *root, void *o, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_port_netflow_enable(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_port_sflow_enable(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_stp_disable(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_port_track_id(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
/* Automatic MAC address of a port: the port needs an IP address on each of its
   units, and only one port may take its address automatically. */
int ZEXconfig_check_interfaces_port_mac_address_auto(void *root, void *node, const void *value, uint32_t size,
                                                     ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_port_bridge_group(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_trunk_bridge_group(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
/* Internal-usage VLAN of a port or port-channel: refuses VID 1, a VID outside
 * 1-4094 and one that another port, port-channel, sub-interface or VLAN
 * holds; the per-port and per-port-channel checks run it on stored values. */
int ZEXconfig_check_interfaces_port_internal_usage_vlan(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_trunk_internal_usage_vlan(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interface_port_for_change_vrf_instance(void *root, const ZEXconfig_interfaces_port_t *p, ZEXobject_error_description *err);
int ZEXconfig_check_interface_trunk_for_change_vrf_instance(void *root, const ZEXconfig_interfaces_trunk_t *t, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_port_vrf_instance(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_trunk_vrf_instance(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_trunk_vrf_bridge_group(void *root, void *o, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_trunk_track_id(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_switchport_mac_group_vlan(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
/* The check of a port's LLDP node: its network policies; 0, or -1 with the
 * reason in err. */
int ZEXconfig_interfaces_port_lldp_check(void *lldp, void *root, void *port, ZEXobject_error_description *err);
int ZEXconfig_interfaces_monitor_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_interfaces_monitor_target_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_interfaces_global_monitor_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_interfaces_switchport_mac_group_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_interfaces_port_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
/* The VRF text a port is in: its bridge's, its port-channel's, or its own
 * (inside the root), or null on a failure. */
const char *ZEXconfig_interfaces_port_get_vrf_instance(void *root, const ZEXconfig_interfaces_port_t *port);
/* 1 when the port mirrors a target (an analyzer), else 0. */
int ZEXconfig_interfaces_port_is_port_monitor(const ZEXconfig_interfaces_port_t *port);
/* 1 when another port of the interface's units mirrors the interface, *other
 * set to it, else 0; -1 for a missing argument. */
int ZEXconfig_interfaces_port_is_mirrored(void *root, const ZEXconfig_interfaces_port_t *port,
                                          const ZEXconfig_iface_desc_t *desc, const ZEXconfig_interfaces_port_t **other);
/* ZEXconfig_switchport_get_community_idx of an Ethernet port's switchport, or
 * -1 for another kind. */
int ZEXconfig_port_get_community_idx(const ZEXconfig_interfaces_port_t *port);
int ZEXconfig_check_interfaces_port_description(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_port_security_mode(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);

/* ---- List callbacks of the ports, port-channels and mirroring targets */
/* Adds the names that the filter selects (a port kind word such as "gi" or
 * "po", optionally with "sub", "qinq" and "local") with ZEXconfig_buffer_add;
 * 0, or -1 when a name cannot be written. */
int ZEXconfig_interfaces_ports_names_get(void *root, void *list, const char *filter, char **buff, uint32_t *size,
                                         uint32_t *len);
int ZEXconfig_interfaces_trunks_names_get(void *root, void *list, const char *filter, char **buff, uint32_t *size,
                                          uint32_t *len);
/* The index of the target in use whose source interface the name gives, or -1 (also for a name that is no
 * interface). */
int ZEXconfig_interfaces_monitor_targets_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* The first target not in use, or -1 when all 24 are, or for a name that is no interface. */
int ZEXconfig_interfaces_monitor_targets_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_monitor_targets_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* 0 when the port may mirror the new target; -1 with the reason in err. */
int ZEXconfig_interfaces_monitor_targets_is_allow_add_target(void *root, ZEXconfig_interfaces_monitor_targets_t *targets,
                                                             const ZEXconfig_interfaces_monitor_target_t *target,
                                                             ZEXobject_error_description *err);
/* The source interface of a target in one static buffer, "unknown" when it cannot be named. */
const char *ZEXconfig_interfaces_monitor_target_name_get(const void *target);
/* Parses the name into the target's source interface: 0, or -1 (target unchanged). */
int ZEXconfig_interfaces_monitor_target_name_set(void *target, const char *name);
int ZEXconfig_check_interfaces_monitor_targets(ZEXconfigs *cfgs, ZEXconfig_interfaces_monitor_targets_t *targets,
                                               ZEXobject_error_description *err);
/* 1 when a port present on the board holds the E1 link's slot on its units,
 * else 0. */
int ZEXconfig_interfaces_port_e1_is_configured_slot(const void *list, const ZEXconfig_iface_desc_t *e1_desc);

/* ---- Attribute checks of ports, port-channels and switchports (0 accepted, -1 refused with the reason) */
int ZEXconfig_check_interfaces_port_channel_mode(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_port_firewall_disable(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_port_lacp_priority(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_port_lacp_timeout(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_port_load_average(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_port_rmon_ether_stats_index(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_port_rmon_ether_stats_owner(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_port_security_zone(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_port_shutdown(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_port_speed(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_trunk_security_zone(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_trunk_shutdown(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_switchport_forbidden_default_vlan(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_switchport_tagged_default_vlan(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_switchport_frame_types(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_switchport_protocol(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_switchport_ingress_filtering(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_switchport_general_auto_all(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_switchport_e1_invert(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_switchport_e1_crc(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_switchport_e1_linecode(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_switchport_e1_master(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_switchport_e1_timeslots(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_switchport_e1_framing_crc4(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_switchport_e1_framing(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_switchport_mode(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_switchport_e1_slot(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_switchport_in_acl(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_switchport_out_acl(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_switchport_in_acl_mac(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_switchport_out_acl_mac(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_switchport_uplink(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_switchport_protected_port(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_switchport_pvid(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_switchport_taggeds(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_switchport_untaggeds(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_port_vrf_bridge_group_port_monitor(void *root, void *o, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_switchport_tag_untag(void *root, int tagged, const char *name1, const char *name0,
                                                    const void *subs, const ZEXconfig_bf_vlans_t *set,
                                                    const ZEXconfig_bf_vlans_t *other, ZEXconfig_iface_desc_t owner,
                                                    ZEXobject_error_description *err);
int ZEXconfig_interfaces_stp_priority_parse(const char *str, uint32_t *data);
int ZEXconfig_interfaces_stp_bpdu_mode_parse(const char *str, uint32_t *data);
const char *ZEXconfig_interfaces_stp_bpdu_mode_stringize(uint32_t v);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
