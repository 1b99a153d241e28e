/*
 * Firewall: the top-level nodes "security", "geoip".
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_SECURITY_FIREWALL_H
#define ZEXCONFIG_SECURITY_FIREWALL_H

#include "zexconfig/types.h"
#include "network.h"
#include "zexconfig_iface.h"
#include "zexconfig/vpn_ipsec.h"
#include "zexconfig/objects.h"
#include "zexconfig/security_ips.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* Security zone (type 532, 310 bytes) and the zones list (type 533): 128
 * inline zones; a zone is live when bit 0 of its obj_flags is set, and live
 * zones may stand in any slot. */
#define ZEXCONFIG_SECURITY_ZONES_CNT 128
#define ZEXCONFIG_SECURITY_ZONE_NAME_SIZE 13
typedef struct ZEX_PACKED ZEXconfig_security_zone {
    ZEXobject_header_t hdr;
    char name[ZEXCONFIG_SECURITY_ZONE_NAME_SIZE];
    char description[256];
    char vrf_instance[32];       /* "vrf-instance": empty when none is set */
} ZEXconfig_security_zone_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_zone_t) == 310, "security zone size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_zone_t, vrf_instance) == 278, "zone vrf-instance at 278");
typedef struct ZEX_PACKED ZEXconfig_security_zones {
    ZEXobject_header_t hdr;
    ZEXconfig_security_zone_t element[ZEXCONFIG_SECURITY_ZONES_CNT];
} ZEXconfig_security_zones_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_zones_t) == 39689, "security zones size");

/* Zones (Part of the list's own contract): */
/* Index of the first zone slot that is not live, or -1 when all 128 are. */
int ZEXconfig_security_zones_alloc(void *o, const char *name, void *root);
/* Refuses a reserved name ("self", "any", "", "a", "al", "all") and a full
 * list with a message; otherwise marks the first free slot live and returns
 * its index. The name is written by the slot's name-set. */
int ZEXconfig_security_zones_create(void *o, const char *name, void *root, ZEXobject_error_description *err);
/* Lists "any" and "self" when the selector names them, then every live zone,
 * each followed by a blank, through ZEXconfig_buffer_add: 0, or -1. */
int ZEXconfig_security_zones_names_get(void *root, void *o, const char *selector, char **buff_str, uint32_t *buff_size,
                                       uint32_t *buff_curr_size);
const char *ZEXconfig_security_zone_name_get(const void *zone);
void ZEXconfig_security_zone_name_set(void *zone, const char *name);
ZEXobject_ref_t *ZEXconfig_security_zones_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_security_zone_reflection_init(void);
void ZEXconfig_init_security_zones(void *o, void *parent);
void ZEXconfig_init_security_zone(void *o, void *parent);
/* The usage scan of a zone: appends the heading, then one line per user
 * (zone pairs, NAT rulesets, interfaces, tunnels, servers); -1 when any. */
int ZEXconfig_security_zone_check_allow_change(void *root, void *zone, ZEXobject_error_description *err, const char *heading);
/* Removes one zone (refused while it is used) / every zone (stops at the first refusal). */
int ZEXconfig_security_zone_default(void *zone, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_security_zones_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_security_zone_vrf_instance(void *root, void *zone, const void *value, uint32_t size,
                                               ZEXobject_error_description *err);
/* Interfaces, tunnels and servers that name the zone, one appended line each:
 * -1 when any does. */
int ZEXconfig_security_zone_ifaces_check_allow_change(void *root, const char *zone, ZEXobject_error_description *err);
/* 1 when an interface, tunnel or server other than the cluster interface
 * uses the zone (a heading and the users in the record), 0 when none does
 * (the record emptied), -1 when a scan failed. */
int ZEXconfig_cluster_interface_security_zone_is_used(void *root, const ZEXconfig_iface_desc_t *cluster, const char *zone,
                                                      ZEXobject_error_description *err);

/* A zone pair's id: from-zone, to-zone and VRF name. */
typedef struct ZEX_PACKED ZEXconfig_security_zone_pair_id {
    char from[ZEXCONFIG_SECURITY_ZONE_NAME_SIZE];
    char to[ZEXCONFIG_SECURITY_ZONE_NAME_SIZE];
    char vrf[32];
} ZEXconfig_security_zone_pair_id_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_zone_pair_id_t) == 58, "zone-pair id size");
#define ZEXCONFIG_SECURITY_ZONE_PAIR_TEXT_SIZE 65

/* Zone pair (type 534, 323 bytes) and the zone-pair list (type 535): 512
 * inline pairs, live when bit 0 of obj_flags is set. */
#define ZEXCONFIG_SECURITY_ZONE_PAIRS_CNT 512
typedef struct ZEX_PACKED ZEXconfig_security_zone_pair {
    ZEXobject_header_t hdr;
    ZEXconfig_security_zone_pair_id_t id;  /* the element's key, in text form */
    char description[256];
} ZEXconfig_security_zone_pair_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_zone_pair_t) == 323, "zone pair size");
typedef struct ZEX_PACKED ZEXconfig_security_zone_pairs {
    ZEXobject_header_t hdr;
    ZEXconfig_security_zone_pair_t element[ZEXCONFIG_SECURITY_ZONE_PAIRS_CNT];
} ZEXconfig_security_zone_pairs_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_zone_pairs_t) == 165385, "zone pairs size");

/* Zone-pair rule match (type 538, 875 bytes): the rule's criteria, each led
 * by its "not" byte, and a copy of the rule's zone-pair id. */
typedef struct ZEX_PACKED ZEXconfig_security_zone_pair_rule_match {
    ZEXobject_header_t hdr;
    ZEXconfig_security_zone_pair_id_t zone_pair;  /* filled by the rule list's private callback */
    ZEXconfig_match_protocol_t protocol;
    ZEXconfig_match_mac_t source_mac;
    ZEXconfig_match_mac_t destination_mac;
    ZEXconfig_match_address_t source_address;
    ZEXconfig_match_address_t destination_address;
    ZEXconfig_match_address_port_t source_address_port;
    ZEXconfig_match_address_port_t destination_address_port;
    ZEXconfig_match_port_t source_port;
    ZEXconfig_match_port_t destination_port;
    uint32_t destination_nat;
    ZEXconfig_match_icmp_t icmp;
    ZEXconfig_match_icmp_t icmp6;
    ZEXconfig_match_application_t application;
    uint32_t ip_opts;
    uint32_t fragment;
} ZEXconfig_security_zone_pair_rule_match_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_zone_pair_rule_match_t) == 875, "rule match size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_zone_pair_rule_match_t, destination_nat) == 564, "destination_nat at 564");

/* Zone-pair rule (type 536, 1,253 bytes) and the rule list (type 537): 10000
 * pointer slots, the live rules from slot 0 without gaps in the list's order. */
#define ZEXCONFIG_SECURITY_ZONE_PAIR_RULES_CNT 10000
#define ZEXCONFIG_SECURITY_ZONE_PAIR_RULE_NAME_SIZE 71
typedef struct ZEX_PACKED ZEXconfig_security_zone_pair_rule {
    ZEXobject_header_t hdr;
    uint32_t order;                               /* 1..10000 within the pair */
    ZEXconfig_security_zone_pair_id_t zone_pair;
    char description[256];
    char scheduler[32];
    uint8_t enable;
    uint32_t action;                              /* 0 permit .. 6 session-limit, 7 not set */
    uint8_t log;
    uint8_t chkoif;
    uint32_t rate_limit_total;
    uint32_t session_limit_total;
    uint32_t session_limit_per_source_host;
    ZEXconfig_security_zone_pair_rule_match_t match;
} ZEXconfig_security_zone_pair_rule_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_zone_pair_rule_t) == 1253, "zone-pair rule size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_zone_pair_rule_t, match) == 378, "rule match at 378");
typedef struct ZEX_PACKED ZEXconfig_security_zone_pair_rules {
    ZEXobject_header_t hdr;
    ZEXconfig_security_zone_pair_rule_t *element[ZEXCONFIG_SECURITY_ZONE_PAIR_RULES_CNT];
} ZEXconfig_security_zone_pair_rules_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_zone_pair_rules_t) == 40009, "zone-pair rules size");

/* SNMP community name length policy (type 573, 17 bytes). */
typedef struct ZEX_PACKED ZEXconfig_security_snmp_community {
    ZEXobject_header_t hdr;
    uint32_t max_length;
    uint32_t min_length;
} ZEXconfig_security_snmp_community_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_snmp_community_t) == 17, "snmp community policy size");

/* Password policy (type 531, 46 bytes). */
typedef struct ZEX_PACKED ZEXconfig_security_passwords {
    ZEXobject_header_t hdr;
    uint32_t max_length;
    uint32_t min_length;
    uint32_t numeric_count;
    uint32_t special_case;
    uint32_t upper_case;
    uint32_t lower_case;
    uint32_t history;
    uint8_t default_expired;
    uint32_t lifetime;
    uint32_t symbol_types;
} ZEXconfig_security_passwords_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_passwords_t) == 46, "password policy size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_passwords_t, lifetime) == 38, "lifetime at 38");

/* "firewall-sessions" "tracking" (type 540, 50 bytes): the ALG switches of
 * connection tracking, the SIP ports' service group and the SIP timeout. */
typedef struct ZEX_PACKED ZEXconfig_security_firewall_sessions_tracking {
    ZEXobject_header_t hdr;
    uint8_t ftp;
    uint8_t h323;
    uint8_t pptp;
    uint8_t netbios_ns;
    uint8_t sip;
    char sip_port[32];
    uint32_t sip_timeout;
} ZEXconfig_security_firewall_sessions_tracking_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_firewall_sessions_tracking_t) == 50, "sessions tracking size");
/* "firewall-sessions" (type 539, 103 bytes): tracking limits and timeouts. */
typedef struct ZEX_PACKED ZEXconfig_security_firewall_sessions {
    ZEXobject_header_t hdr;
    uint32_t max_expect;
    uint32_t max_tracking;
    uint32_t timeout_generic;
    uint32_t timeout_icmp;
    uint32_t timeout_icmpv6;
    uint32_t timeout_tcp_estabilished;
    uint32_t timeout_tcp_connect;
    uint32_t timeout_tcp_disconnect;
    uint32_t timeout_tcp_latecome;
    uint32_t timeout_udp_wait;
    uint32_t timeout_udp_assured;
    ZEXconfig_security_firewall_sessions_tracking_t tracking;
} ZEXconfig_security_firewall_sessions_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_firewall_sessions_t) == 103, "firewall sessions size");

/* Firewall failovers (list type 529, 141 bytes; record type 530, 50 bytes):
 * per VRF, how the connection-tracking state travels to the peer router. */
#define ZEXCONFIG_SECURITY_CONNTRACKS_CNT 33
#define ZEXCONFIG_CONNTRACK_SYNC_MULTICAST 0
#define ZEXCONFIG_CONNTRACK_SYNC_UNICAST 1
#define ZEXCONFIG_CONNTRACK_SYNC_UNSET 0xFFFFFFFFu
typedef struct ZEX_PACKED ZEXconfig_security_conntrack {
    ZEXobject_header_t hdr;
    char vrf[32];  /* the element's key; empty for the global VRF */
    uint8_t enable;
    uint32_t sync_type;
    uint32_t port;
} ZEXconfig_security_conntrack_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_conntrack_t) == 50, "firewall failover size");
typedef struct ZEX_PACKED ZEXconfig_security_conntracks {
    ZEXobject_header_t hdr;
    ZEXconfig_security_conntrack_t *element[ZEXCONFIG_SECURITY_CONNTRACKS_CNT];
} ZEXconfig_security_conntracks_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_conntracks_t) == 141, "firewall failovers size");
/* The list's filter: "all", or one VRF. */
typedef struct ZEX_PACKED ZEXconfig_security_conntracks_filter {
    uint8_t set;
    uint8_t all;
    char vrf[32];
} ZEXconfig_security_conntracks_filter_t;

/* Firewall screens (type 543, 182 bytes), one for IPv4 and one for IPv6:
 * the attack detectors' thresholds and switches, stored unchanged. */
typedef struct ZEX_PACKED ZEXconfig_security_firewall_screen_ddos_syn_flood {
    ZEXobject_header_t hdr;
    uint32_t syn_limit;
    uint8_t src_include;
} ZEXconfig_security_firewall_screen_ddos_syn_flood_t;
typedef struct ZEX_PACKED ZEXconfig_security_firewall_screen_ddos {
    ZEXobject_header_t hdr;
    uint32_t dest_limit;
    uint32_t source_limit;
    uint32_t icmp_threshold;
    uint32_t udp_threshold;
    ZEXconfig_security_firewall_screen_ddos_syn_flood_t syn_flood;
    uint8_t land;
    uint8_t winnuke;
    uint8_t zero_port;
} ZEXconfig_security_firewall_screen_ddos_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_firewall_screen_ddos_t) == 42, "screen ddos size");
typedef struct ZEX_PACKED ZEXconfig_security_firewall_screen_packets {
    ZEXobject_header_t hdr;
    uint8_t icmp_frag;
    uint8_t udp_frag;
    uint8_t icmp_large;
    uint8_t syn_frag;
    uint8_t unknown_proto;
    uint8_t ip_frag;
} ZEXconfig_security_firewall_screen_packets_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_firewall_screen_packets_t) == 15, "screen packets size");
/* Port scans and IP sweeps have one layout. */
typedef struct ZEX_PACKED ZEXconfig_security_firewall_screen_recon_scan {
    ZEXobject_header_t hdr;
    uint32_t threshold;
    uint32_t block_time;
} ZEXconfig_security_firewall_screen_recon_port_scan_t, ZEXconfig_security_firewall_screen_recon_ip_sweep_t;
typedef struct ZEX_PACKED ZEXconfig_security_firewall_screen_recon_icmp_type {
    ZEXobject_header_t hdr;
    uint8_t reserved;
    uint8_t quench;
    uint8_t echo_request;
    uint8_t time_exceeded;
    uint8_t unreachable;
} ZEXconfig_security_firewall_screen_recon_icmp_type_t;
/* A spoofing exclude (type 579, 41 bytes): a network object group's name,
 * which is also its key. */
typedef struct ZEX_PACKED ZEXconfig_spoofing_exclude_object_group {
    ZEXobject_header_t hdr;
    char name[32];
} ZEXconfig_spoofing_exclude_object_group_t;
#define ZEXCONFIG_SPOOFING_EXCLUDES_CNT 8
typedef struct ZEX_PACKED ZEXconfig_security_firewall_screen_recon_spoofing_excludes {
    ZEXobject_header_t hdr;
    ZEXconfig_spoofing_exclude_object_group_t *element[ZEXCONFIG_SPOOFING_EXCLUDES_CNT];
} ZEXconfig_security_firewall_screen_recon_spoofing_excludes_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_firewall_screen_recon_spoofing_excludes_t) == 41, "spoofing excludes size");
typedef struct ZEX_PACKED ZEXconfig_security_firewall_screen_recon_spoofing {
    ZEXobject_header_t hdr;
    uint8_t spoofing_enable;
    ZEXconfig_security_firewall_screen_recon_spoofing_excludes_t excludes;
} ZEXconfig_security_firewall_screen_recon_spoofing_t;
typedef struct ZEX_PACKED ZEXconfig_security_firewall_screen_recon {
    ZEXobject_header_t hdr;
    ZEXconfig_security_firewall_screen_recon_port_scan_t port_scan;
    ZEXconfig_security_firewall_screen_recon_ip_sweep_t ip_sweep;
    ZEXconfig_security_firewall_screen_recon_icmp_type_t icmp_type;
    ZEXconfig_security_firewall_screen_recon_spoofing_t spoofing;
    uint8_t syn_fin;
    uint8_t tcp_all_flags;
    uint8_t fin_no_ack;
    uint8_t no_flag;
} ZEXconfig_security_firewall_screen_recon_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_firewall_screen_recon_t) == 112, "screen recon size");
typedef struct ZEX_PACKED ZEXconfig_security_firewall_screen {
    ZEXobject_header_t hdr;
    uint32_t ip_version;  /* 1 IPv4, 2 IPv6: written by the security node's init, in no file */
    ZEXconfig_security_firewall_screen_ddos_t ddos;
    ZEXconfig_security_firewall_screen_packets_t packets;
    ZEXconfig_security_firewall_screen_recon_t recon;
} ZEXconfig_security_firewall_screen_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_firewall_screen_t) == 182, "firewall screen size");

/* The logging switches of the screen detectors (type 554, 62 bytes) and of
 * NAT (type 541, 21 bytes). */
typedef struct ZEX_PACKED ZEXconfig_security_firewall_screen_log_ddos {
    ZEXobject_header_t hdr;
    uint8_t dest_limit_log;
    uint8_t source_limit_log;
    uint8_t icmp_threshold_log;
    uint8_t udp_threshold_log;
    uint8_t syn_flood_log;
    uint8_t land_log;
    uint8_t winnuke_log;
    uint8_t zero_port_log;
} ZEXconfig_security_firewall_screen_log_ddos_t;
typedef struct ZEX_PACKED ZEXconfig_security_firewall_screen_log_packets {
    ZEXobject_header_t hdr;
    uint8_t icmp_frag_log;
    uint8_t udp_frag_log;
    uint8_t icmp_large_log;
    uint8_t syn_frag_log;
    uint8_t unknown_proto_log;
    uint8_t ip_frag_log;
} ZEXconfig_security_firewall_screen_log_packets_t;
typedef struct ZEX_PACKED ZEXconfig_security_firewall_screen_log_recon {
    ZEXobject_header_t hdr;
    uint8_t port_scan_log;
    uint8_t ip_sweep_log;
    uint8_t syn_fin_log;
    uint8_t tcp_all_flags_log;
    uint8_t fin_no_ack_log;
    uint8_t no_flag_log;
    uint8_t spoofing_log;
    uint8_t reserved_log;
    uint8_t quench_log;
    uint8_t echo_request_log;
    uint8_t time_exceeded_log;
    uint8_t unreachable_log;
} ZEXconfig_security_firewall_screen_log_recon_t;
typedef struct ZEX_PACKED ZEXconfig_security_firewall_screen_log {
    ZEXobject_header_t hdr;
    ZEXconfig_security_firewall_screen_log_ddos_t ddos;
    ZEXconfig_security_firewall_screen_log_packets_t packets;
    ZEXconfig_security_firewall_screen_log_recon_t recon;
} ZEXconfig_security_firewall_screen_log_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_firewall_screen_log_t) == 62, "screen log size");
typedef struct ZEX_PACKED ZEXconfig_security_firewall_nat_log {
    ZEXobject_header_t hdr;
    uint8_t nat_source_log;
    uint8_t nat_destination_log;
    uint8_t nat_proxy_log;
} ZEXconfig_security_firewall_nat_log_t;
typedef struct ZEX_PACKED ZEXconfig_security_firewall_nat {
    ZEXobject_header_t hdr;
    ZEXconfig_security_firewall_nat_log_t log;
} ZEXconfig_security_firewall_nat_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_firewall_nat_t) == 21, "firewall NAT size");

/* "security": ZEXconfig_type__security (120), 4,621,131 bytes at root offset
 * 32,319,004. The child areas whose nodes are not declared yet are opaque
 * bytes of their exact sizes. */
typedef struct ZEX_PACKED ZEXconfig_security {
    ZEXobject_header_t hdr;
    ZEXconfig_security_zones_t zones;
    ZEXconfig_security_zone_pairs_t zone_pairs;
    ZEXconfig_security_zone_pair_rules_t zone_pair_rules;
    ZEXconfig_ipsec_t ipsec;             /* type 496 */
    ZEXconfig_ike_t ike;                 /* type 507 */
    ZEXconfig_security_antispam_profiles_t antispam_profiles;
    ZEXconfig_security_antispam_rules_t antispam_rules;
    uint8_t remote_access[209741];       /* type 121 */
    ZEXconfig_security_conntracks_t firewall_failovers;
    ZEXconfig_security_passwords_t passwords;
    ZEXconfig_security_firewall_sessions_t firewall_sessions;
    ZEXconfig_security_firewall_screen_t firewall_screen;       /* IPv4 */
    ZEXconfig_security_firewall_screen_t ipv6_firewall_screen;  /* IPv6 */
    ZEXconfig_security_firewall_screen_log_t firewall_screen_log;
    ZEXconfig_security_firewall_nat_t firewall_nat;
    uint32_t mode;                       /* 1 stateful, 2 stateless, 0 not set */
    ZEXconfig_security_ips_t ips;
    ZEXconfig_security_ips_policies_t ips_policies;
    ZEXconfig_security_ips_categories_t ips_categories;
    ZEXconfig_security_ips_rules_t ips_rules;
    ZEXconfig_security_snmp_community_t snmp_community;
    uint32_t logging_interval;
    uint8_t arp_inspection_log;
    uint8_t firewall_global_disable;
} ZEXconfig_security_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_t) == 4621131, "security record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_t, zones) == 9, "zones at 9");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_t, ike) == 726628, "ike at 726628");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_t, remote_access) == 2311156, "remote-access at 2311156");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_t, mode) == 2521634, "mode at 2521634");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_t, logging_interval) == 4621125, "logging-interval at 4621125");
#define ZEXCONFIG_SECURITY_REMOTE_ACCESS_OFFSET 2311156  /* "remote-access" */
/* Index (0-127) of the first live zone of that name (compared byte for
 * byte), or -1. The root must be given but is not read; err is not written. */
int ZEXconfig_security_zones_search(void *o, const char *name, void *root, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_security_reflection_init(void);
void ZEXconfig_init_security(void *o, void *parent);
/* "logging-interval": 30 to 2147483647 (read signed). */
int ZEXconfig_check_security_logging_interval(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err);
/* "mode": "stateful" 1, "stateless" 2; 0 is not set and has no text. */
int ZEXconfig_security_mode_parse(const char *str, uint32_t *data);
const char *ZEXconfig_security_mode_stringize(uint32_t value);
/* 1 when the node's mode is stateful, else 0. */
int ZEXconfig_security_mode_is_stateful(const ZEXconfig_security_t *security);

/* Firewall sessions and their ALG tracking. */
ZEXobject_ref_t *ZEXconfig_security_firewall_sessions_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_security_firewall_sessions_tracking_reflection_init(void);
void ZEXconfig_init_security_firewall_sessions(void *o, void *parent);
void ZEXconfig_init_security_firewall_sessions_tracking(void *o, void *parent);
int ZEXconfig_security_firewall_sessions_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_security_firewall_sessions_tracking_default(void *o, void *root, ZEXobject_error_description *err,
                                                          uint32_t flags);
int ZEXconfig_check_security_firewall_sessions(ZEXconfigs *cfgs, ZEXconfig_security_firewall_sessions_t *o,
                                               ZEXobject_error_description *err);
int ZEXconfig_check_security_firewall_sessions_tracking(ZEXconfigs *cfgs, ZEXconfig_security_firewall_sessions_tracking_t *o,
                                                        ZEXobject_error_description *err);
/* Firewall failovers. */
ZEXobject_ref_t *ZEXconfig_security_conntracks_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_security_conntrack_reflection_init(void);
void ZEXconfig_init_security_conntracks(void *o, void *parent);
void ZEXconfig_init_security_conntrack(void *o, void *parent);
int ZEXconfig_security_conntracks_search(void *o, const char *vrf, void *root, ZEXobject_error_description *err);
int ZEXconfig_security_conntracks_alloc(void *o, const char *vrf, void *root, ZEXobject_error_description *err);
int ZEXconfig_security_conntracks_create(void *o, const char *vrf, void *root, ZEXobject_error_description *err);
int ZEXconfig_security_conntracks_clear(void *o, uint32_t idx);
int ZEXconfig_security_conntracks_filter_init(void *filter, const char *text);
int ZEXconfig_security_conntracks_filter_is_filtered_object(void *filter, const void *failover);
const char *ZEXconfig_security_conntrack_name_get(const void *failover);
int ZEXconfig_security_conntrack_name_set(void *failover, const char *text);
void *ZEXconfig_security_conntrack_default_get(void);
int ZEXconfig_security_conntrack_default(void *failover, void *root, ZEXobject_error_description *err, uint32_t flags);
/* "multicast" 0, "unicast" 1; 0xFFFFFFFF is not set and has no text. */
int ZEXconfig_security_conntrack_sync_type_parse(const char *text, uint32_t *value);
const char *ZEXconfig_security_conntrack_sync_type_stringize(uint32_t value);
/* The sync type against the VRF's redundancy channel: 0, or -1 with the
 * reason appended. */
int ZEXconfig_security_conntrack_check_sync_type(uint32_t sync_type, void *root, const ZEXconfig_security_conntrack_t *failover,
                                                 ZEXobject_error_description *err);
int ZEXconfig_check_security_conntrack_enable(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err);
int ZEXconfig_check_security_conntrack_sync_type(void *root, void *o, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err);
int ZEXconfig_check_security_conntrack_port(void *root, void *o, const void *value, uint32_t size,
                                            ZEXobject_error_description *err);
int ZEXconfig_check_security_conntracks(ZEXconfigs *cfgs, ZEXconfig_security_conntracks_t *o, ZEXobject_error_description *err);
int ZEXconfig_check_security_conntrack(ZEXconfigs *cfgs, ZEXconfig_security_conntrack_t *o, ZEXobject_error_description *err);

/* Screens, spoofing excludes, screen and NAT logging. */
#define ZEX_FW_NODE(name)                                                   \
    ZEXobject_ref_t *ZEXconfig_##name##_reflection_init(void);              \
    void ZEXconfig_init_##name(void *o, void *parent);                      \
    int ZEXconfig_##name##_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
ZEX_FW_NODE(security_firewall_screen)
ZEX_FW_NODE(security_firewall_screen_ddos)
ZEX_FW_NODE(security_firewall_screen_ddos_syn_flood)
ZEX_FW_NODE(security_firewall_screen_packets)
ZEX_FW_NODE(security_firewall_screen_recon)
ZEX_FW_NODE(security_firewall_screen_recon_port_scan)
ZEX_FW_NODE(security_firewall_screen_recon_ip_sweep)
ZEX_FW_NODE(security_firewall_screen_recon_icmp_type)
ZEX_FW_NODE(security_firewall_screen_recon_spoofing)
ZEX_FW_NODE(security_firewall_screen_recon_spoofing_excludes)
ZEX_FW_NODE(spoofing_exclude_object_group)
ZEX_FW_NODE(security_firewall_screen_log)
ZEX_FW_NODE(security_firewall_screen_log_ddos)
ZEX_FW_NODE(security_firewall_screen_log_packets)
ZEX_FW_NODE(security_firewall_screen_log_recon)
ZEX_FW_NODE(security_firewall_nat)
ZEX_FW_NODE(security_firewall_nat_log)
#undef ZEX_FW_NODE
int ZEXconfig_check_security_firewall_screen(ZEXconfigs *cfgs, ZEXconfig_security_firewall_screen_t *o,
                                             ZEXobject_error_description *err);
int ZEXconfig_check_security_firewall_screen_recon(ZEXconfigs *cfgs, ZEXconfig_security_firewall_screen_recon_t *o,
                                                   ZEXobject_error_description *err);
int ZEXconfig_check_security_firewall_screen_recon_spoofing(ZEXconfigs *cfgs, ZEXconfig_security_firewall_screen_recon_spoofing_t *o,
                                                            ZEXobject_error_description *err);
int ZEXconfig_check_security_firewall_screen_recon_spoofing_excludes(
    ZEXconfigs *cfgs, ZEXconfig_security_firewall_screen_recon_spoofing_excludes_t *o, ZEXobject_error_description *err);
int ZEXconfig_security_firewall_screen_recon_spoofing_excludes_alloc(void *o, const char *name, void *root,
                                                                     ZEXobject_error_description *err);
int ZEXconfig_security_firewall_screen_recon_spoofing_excludes_search(void *o, const char *name, void *root,
                                                                      ZEXobject_error_description *err);
int ZEXconfig_security_firewall_screen_recon_spoofing_excludes_create(void *o, const char *name, void *root,
                                                                      ZEXobject_error_description *err);
int ZEXconfig_security_firewall_screen_recon_spoofing_excludes_clear(void *o, uint32_t idx);
/* The exclude rule: the network group exists and holds an address range or
 * a prefix of the IP version of the screen the list belongs to. */
int ZEXconfig_spoofing_exclude_object_group_check(void *list, void *root, const char *name, ZEXobject_error_description *err);
const char *ZEXconfig_spoofing_exclude_object_group_name_get(const void *o);
int ZEXconfig_spoofing_exclude_object_group_name_set(void *o, const char *name);
void *ZEXconfig_spoofing_exclude_object_group_default_get(void);

#define ZEX_SESSIONS_CHECK(name) \
    int ZEXconfig_check_security_firewall_sessions_##name(void *root, void *o, const void *value, uint32_t size, \
                                                          ZEXobject_error_description *err);
ZEX_SESSIONS_CHECK(max_expect)
ZEX_SESSIONS_CHECK(max_tracking)
ZEX_SESSIONS_CHECK(tracking_ftp)
ZEX_SESSIONS_CHECK(tracking_h323)
ZEX_SESSIONS_CHECK(tracking_pptp)
ZEX_SESSIONS_CHECK(tracking_sip)
ZEX_SESSIONS_CHECK(tracking_sip_port)
#undef ZEX_SESSIONS_CHECK

/* "<from> <to> vrf <vrf>", or "<from> <to>" with an empty VRF name, at most
 * size bytes: 0, or -1 (logged) when it did not fit or an argument is null. */
int ZEXconfig_security_zone_pair_id_stringize(const ZEXconfig_security_zone_pair_id_t *id, char *text, size_t size);
/* Empties the id: 0, or -1 (logged) for a null id. */
int ZEXconfig_security_zone_pair_id_init(ZEXconfig_security_zone_pair_id_t *id);
/* "<from> <to>" or "<from> <to> vrf <vrf>" (12, 12 and 31 characters at
 * most per word): 0, or -1 with the id unchanged. */
int ZEXconfig_security_zone_pair_id_parse(const char *text, ZEXconfig_security_zone_pair_id_t *id);
int ZEXconfig_security_zone_pair_id_is_any_to_any(const ZEXconfig_security_zone_pair_id_t *id);
int ZEXconfig_security_zone_pair_id_is_any_to_self(const ZEXconfig_security_zone_pair_id_t *id);
int ZEXconfig_security_zone_pair_id_is_x_to_any(const ZEXconfig_security_zone_pair_id_t *id);
int ZEXconfig_security_zone_pair_id_is_x_to_self(const ZEXconfig_security_zone_pair_id_t *id);
/* The VRF the pair's traffic belongs to, into out (size bytes): 0, or -1. */
int ZEXconfig_security_zone_pair_id_get_vrf_instance_name(void *root, const ZEXconfig_security_zone_pair_id_t *id, char *out,
                                                          size_t size);
/* The pair's id in text form in a static buffer the next call overwrites, or null. */
const char *ZEXconfig_security_zone_pair_name_get(const void *pair);
void ZEXconfig_security_zone_pair_name_set(void *pair, const char *text);
int ZEXconfig_security_zone_pairs_search(void *o, const char *text, void *root, ZEXobject_error_description *err);
int ZEXconfig_security_zone_pairs_alloc(void *o, const char *text, void *root);
int ZEXconfig_security_zone_pairs_create(void *o, const char *text, void *root, ZEXobject_error_description *err);
/* 1 when the rule belongs to the pair (their ids have the same text form),
 * 0 when not, when an id cannot be rendered or an argument is null (logged). */
int ZEXconfig_security_zone_pair_is_linked_with_rule(const ZEXconfig_security_zone_pair_t *pair,
                                                     const ZEXconfig_security_zone_pair_rule_t *rule);
int ZEXconfig_check_security_zone_pairs(ZEXconfigs *cfgs, ZEXconfig_security_zone_pairs_t *pairs, ZEXobject_error_description *err);
int ZEXconfig_check_security_zone_pair(ZEXconfigs *cfgs, uint32_t idx, ZEXobject_error_description *err);
/* Removes a pair with its rules (never refused) / every pair. */
int ZEXconfig_security_zone_pair_default(void *pair, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_security_zone_pairs_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
ZEXobject_ref_t *ZEXconfig_security_zone_pairs_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_security_zone_pair_reflection_init(void);
void ZEXconfig_init_security_zone_pairs(void *o, void *parent);
void ZEXconfig_init_security_zone_pair(void *o, void *parent);

/* Zone-pair rules. A rule's key: "<from> <to> [vrf <vrf>] <order>". */
int ZEXconfig_security_zone_pair_rule_name_parse(const char *text, ZEXconfig_security_zone_pair_id_t *id, int32_t *order);
int ZEXconfig_security_zone_pair_rule_name_stringize(const ZEXconfig_security_zone_pair_id_t *id, int32_t order, char *text,
                                                     size_t size);
/* The key in one of two static buffers used in turn, or null. */
const char *ZEXconfig_security_zone_pair_rule_name_get(const void *rule);
int ZEXconfig_security_zone_pair_rule_name_set(void *rule, const char *text);
void *ZEXconfig_security_zone_pair_rule_default_get(void);
int ZEXconfig_security_zone_pair_rules_alloc(void *o, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_security_zone_pair_rules_create(void *o, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_security_zone_pair_rules_private(void *o, const char *name, uint32_t idx, void *root);
int ZEXconfig_security_zone_pair_rules_clear(void *o, uint32_t idx);
/* The list's order: zone pair (from, to, VRF), then the rule's order. */
int ZEXconfig_security_zone_pair_rules_compare(const void *a, const void *b);
/* The orders of the rules of the zone pair the selector names, each followed by a blank. */
int ZEXconfig_security_zone_pair_rules_names_get(void *ctx, void *o, const char *selector, char **buff_str, uint32_t *buff_size,
                                                 uint32_t *buff_curr_size);
void ZEXconfig_init_security_zone_pair_rules(void *o, void *parent);
void ZEXconfig_init_security_zone_pair_rule(void *o, void *parent);
int ZEXconfig_security_zone_pair_rule_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_security_zone_pair_rules_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_security_zone_pair_rule_bswap(void *rule, int order);
int ZEXconfig_security_zone_pair_rule_action_parse(const char *text, uint32_t *value);
const char *ZEXconfig_security_zone_pair_rule_action_stringize(uint32_t value);
/* The rule checks: attribute checks as values are set, the whole-rule check
 * and the rule list's check of the security area. */
#define ZEX_RULE_CHECK(name) \
    int ZEXconfig_check_security_zone_pair_rule_##name(void *root, void *o, const void *value, uint32_t size, \
                                                       ZEXobject_error_description *err);
ZEX_RULE_CHECK(scheduler)
ZEX_RULE_CHECK(rate_limit_total)
ZEX_RULE_CHECK(session_limit_total)
ZEX_RULE_CHECK(session_limit_per_source_host)
ZEX_RULE_CHECK(action)
ZEX_RULE_CHECK(enable)
#undef ZEX_RULE_CHECK
int ZEXconfig_check_security_zone_pair_rule(ZEXconfigs *cfgs, ZEXconfig_security_zone_pair_rule_t *rule,
                                            ZEXobject_error_description *err);
int ZEXconfig_check_security_zone_pair_rules(ZEXconfigs *cfgs, ZEXconfig_security_zone_pair_rules_t *rules,
                                             ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_security_zone_pair_rules_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_security_zone_pair_rule_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_security_zone_pair_rule_match_reflection_init(void);
void ZEXconfig_init_security_zone_pair_rule_match(void *o, void *parent);
int ZEXconfig_security_zone_pair_rule_match_destination_nat_parse(const char *text, uint32_t *value);
int ZEXconfig_security_zone_pair_rule_match_ip_opts_parse(const char *text, uint32_t *value);
int ZEXconfig_security_zone_pair_rule_match_fragment_parse(const char *text, uint32_t *value);
int ZEXconfig_security_zone_pair_rule_match_protocol_is_default(const void *protocol);
/* The match criteria's checks, as values are set (a null value with size 0
 * is a reset): 0, or -1 with the reason appended. */
#define ZEX_MATCH_CHECK(name) \
    int ZEXconfig_check_security_zone_pair_rule_match_##name(void *root, void *o, const void *value, uint32_t size, \
                                                             ZEXobject_error_description *err);
ZEX_MATCH_CHECK(protocol)
ZEX_MATCH_CHECK(source_mac)
ZEX_MATCH_CHECK(destination_mac)
ZEX_MATCH_CHECK(source_address)
ZEX_MATCH_CHECK(destination_address)
ZEX_MATCH_CHECK(source_address_port)
ZEX_MATCH_CHECK(destination_address_port)
ZEX_MATCH_CHECK(source_port)
ZEX_MATCH_CHECK(destination_port)
ZEX_MATCH_CHECK(icmp)
ZEX_MATCH_CHECK(icmp6)
ZEX_MATCH_CHECK(application)
ZEX_MATCH_CHECK(fragment)
#undef ZEX_MATCH_CHECK

/* Password policy: its node, the nine bounds checks, and the process-wide
 * copy that the access users' password test reads. */
ZEXobject_ref_t *ZEXconfig_security_passwords_reflection_init(void);
void ZEXconfig_init_security_passwords(void *o, void *parent);
#define ZEX_PASSWORD_CHECK(name) \
    int ZEXconfig_check_security_passwords_##name(void *root, void *o, const void *value, uint32_t size, \
                                                  ZEXobject_error_description *err);
ZEX_PASSWORD_CHECK(max_length)
ZEX_PASSWORD_CHECK(min_length)
ZEX_PASSWORD_CHECK(numeric_count)
ZEX_PASSWORD_CHECK(special_case)
ZEX_PASSWORD_CHECK(upper_case)
ZEX_PASSWORD_CHECK(lower_case)
ZEX_PASSWORD_CHECK(history)
ZEX_PASSWORD_CHECK(lifetime)
ZEX_PASSWORD_CHECK(symbol_types)
#undef ZEX_PASSWORD_CHECK
/* The password policy of the configuration (its "passwords" node) applied to
 * a password value, for every attribute that sets a password: negative on an
 * internal failure (a null argument, a stored text that does not decrypt), 0
 * when the password is acceptable (an unset value is), positive when it is
 * refused, the reason then written from the start of the error text. */
int ZEXconfig_check_password(void *root, const void *value, ZEXobject_error_description *err);
void ZEXconfig_set_global_security_password_strength(const void *policy);
ZEXobject_ref_t *ZEXconfig_security_snmp_community_reflection_init(void);
void ZEXconfig_init_security_snmp_community(void *o, void *parent);
/* min-length 1 to 128, max-length 1 to 256, min-length not above max-length. */
int ZEXconfig_check_security_snmp_community_min_length(void *root, void *o, const void *value, uint32_t size,
                                                       ZEXobject_error_description *err);
int ZEXconfig_check_security_snmp_community_max_length(void *root, void *o, const void *value, uint32_t size,
                                                       ZEXobject_error_description *err);
const ZEXconfig_security_passwords_t *ZEXconfig_get_global_security_password_strength(void);
/* Texts of the rule match enumerations: 0 "none", then the two forms; null
 * (logged) for a value outside the table. */
const char *ZEXconfig_security_zone_pair_rule_match_destination_nat_stringize(uint32_t value);
const char *ZEXconfig_security_zone_pair_rule_match_ip_opts_stringize(uint32_t value);
const char *ZEXconfig_security_zone_pair_rule_match_fragment_stringize(uint32_t value);

/* GeoIP override (type 722, 49 bytes): a network group tied to a code word,
 * keyed "<group> <code>"; the override list (type 721) holds 32 pointers,
 * live ones in any slot. */
#define ZEXCONFIG_GEOIP_OVERRIDES_CNT 32
typedef struct ZEX_PACKED ZEXconfig_geoip_override {
    ZEXobject_header_t hdr;
    char group[32];
    char code[8];
} ZEXconfig_geoip_override_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_geoip_override_t) == 49, "geoip override size");
typedef struct ZEX_PACKED ZEXconfig_geoip_overrides {
    ZEXobject_header_t hdr;
    ZEXconfig_geoip_override_t *element[ZEXCONFIG_GEOIP_OVERRIDES_CNT];
} ZEXconfig_geoip_overrides_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_geoip_overrides_t) == 137, "geoip overrides size");

/* "geoip": ZEXconfig_type__geoip (720), 148 bytes at root offset 86,783,534. */
typedef struct ZEX_PACKED ZEXconfig_geoip {
    ZEXobject_header_t hdr;
    uint8_t enable;
    uint8_t logging;
    ZEXconfig_geoip_overrides_t overrides;
} ZEXconfig_geoip_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_geoip_t) == 148, "geoip record size");
ZEXobject_ref_t *ZEXconfig_geoip_reflection_init(void);
void ZEXconfig_init_geoip(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_geoip_overrides_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_geoip_override_reflection_init(void);
void ZEXconfig_init_geoip_overrides(void *o, void *parent);
void ZEXconfig_init_geoip_override(void *o, void *parent);
int ZEXconfig_geoip_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_geoip_overrides_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_geoip_override_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
void *ZEXconfig_geoip_override_default_get(void);
const char *ZEXconfig_geoip_override_name_get(const void *override);
int ZEXconfig_geoip_override_name_set(void *override, const char *key);
int ZEXconfig_geoip_overrides_alloc(void *o, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_geoip_overrides_create(void *o, const char *key, void *root, ZEXobject_error_description *err);
int ZEXconfig_geoip_overrides_search(void *o, const char *key, void *root, ZEXobject_error_description *err);
int ZEXconfig_geoip_overrides_clear(void *o, uint32_t idx);
/* "enable" needs the database file "/mnt/config/etc/geo/geo.mmdb": 1 (with
 * the reason) when it is missing, else 0; -1 for a bad call. */
int ZEXconfig_check_geoip_enable(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
/* An override's group must be a network group holding a prefix or a range. */
int ZEXconfig_geoip_override_check(void *root, const char *key, ZEXobject_error_description *err);
int ZEXconfig_check_geoip_overrides(ZEXconfigs *cfgs, ZEXconfig_geoip_overrides_t *list, ZEXobject_error_description *err);

/* Area check of the validation of the candidate (security). */
int ZEXconfig_check_security(ZEXconfigs *cfgs, ZEXconfig_security_t *security, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (geoip). */
int ZEXconfig_check_geoip(ZEXconfigs *cfgs, ZEXconfig_geoip_t *geoip, ZEXobject_error_description *err);

/* Users of a VRF among this subsystem's elements, for the VRF deletion guard
 * (ZEXconfig_vrf_users_fn): 1 with the first user of the VRF named vrf filled
 * in, 0 when there is none, -1 when a text form its message needs cannot be
 * made (logged). */
struct ZEXconfig_vrf_user;
int ZEXconfig_vrf_users_security_zones(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_security_zone_pairs(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
