/*
 * IP SLA and WAN load balancing: the top-level nodes "sla", "wan" and
 * "ipv6_wan", and the WAN nodes of interfaces.
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_SLA_WAN_H
#define ZEXCONFIG_SLA_WAN_H

#include <stddef.h>

#include "network.h"
#include "zexconfig/types.h"
#include "zexconfig_iface.h"
#include "zexconfig_ip_source.h"
#include "zexconfig_password.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* Per-interface WAN settings: "wan" (ZEXconfig_type__interfaces_wan, 39) and its twin "ipv6_wan"
 * (ZEXconfig_type__interfaces_ipv6_wan, 40), 349 bytes each, carried by the interfaces that can be WAN outbounds. */
#define ZEXCONFIG_INTERFACES_WAN_TARGET_LIST_SIZE 256
typedef struct ZEX_PACKED ZEXconfig_interfaces_wan {
    ZEXobject_header_t hdr;
    uint8_t dhcp;                  /* next hop learnt by the interface's DHCP client */
    uint8_t tunnel;
    network_ip_address_t nexthop;
    network_ip_address_t source_address;
    uint32_t failure_count;
    uint32_t success_count;
    uint8_t check_all;
    char target_list[ZEXCONFIG_INTERFACES_WAN_TARGET_LIST_SIZE];
    uint8_t enable;
} ZEXconfig_interfaces_wan_t;
typedef ZEXconfig_interfaces_wan_t ZEXconfig_interfaces_ipv6_wan_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_wan_t) == 349, "interfaces wan record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_wan_t, dhcp) == 9, "wan dhcp at 9");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_wan_t, nexthop) == 11, "wan nexthop at 11");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_wan_t, target_list) == 92, "wan target-list at 92");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_wan_t, enable) == 348, "wan enable at 348");
/* Bypass settings of an Ethernet port: "bypass" (ZEXconfig_type__interfaces_bypass, 38), 90 bytes. */
typedef struct ZEX_PACKED ZEXconfig_interfaces_bypass {
    ZEXobject_header_t hdr;
    char filter[32];                /* an IP access list */
    ZEXconfig_iface_desc_t neighbor;
    network_ip_address_t source_address;
    uint32_t timeout;
} ZEXconfig_interfaces_bypass_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_bypass_t) == 90, "interfaces bypass record size");
ZEXobject_ref_t *ZEXconfig_interfaces_bypass_reflection_init(void);
void ZEXconfig_init_interfaces_bypass(void *o, void *parent);
/* The bypass filter: an IP access list in use that passes its own check. */
int ZEXconfig_check_interfaces_bypass_filter(void *root, void *bypass, const void *value, uint32_t size,
                                             ZEXobject_error_description *err);

/* The WAN record that an interface record carries as 349 raw bytes. */
static inline const ZEXconfig_interfaces_wan_t *ZEXconfig_interfaces_wan_of(const void *node) {
    return (const ZEXconfig_interfaces_wan_t *)node;
}

/* ---- IP SLA ---------------------------------------------------------- */

/* Schedule (ZEXconfig_type__sla_test_schedule, 359), 60 bytes: of one test,
 * and one more under "sla" that starts all tests. */
typedef struct ZEX_PACKED ZEXconfig_sla_test_schedule {
    ZEXobject_header_t hdr;
    uint8_t now;
    uint8_t forever;
    uint8_t start_time[44];        /* broken-down time; all zero: none */
    uint32_t seconds;
    uint8_t enable;
} ZEXconfig_sla_test_schedule_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_sla_test_schedule_t) == 60, "sla schedule record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_sla_test_schedule_t, start_time) == 11, "schedule start-time at 11");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_sla_test_schedule_t, enable) == 59, "schedule enable at 59");

/* One threshold criterion (361), 37 bytes: measure number 1-9, then the
 * bounds (-1 unset) and their from-last and over counts, all signed. */
typedef struct ZEX_PACKED ZEXconfig_sla_test_threshold_criteria {
    ZEXobject_header_t hdr;
    int32_t threshold_type;
    int32_t low_value;
    int32_t low_checks_number;
    int32_t low_max_exceedance;
    int32_t high_value;
    int32_t high_checks_number;
    int32_t high_max_exceedance;
} ZEXconfig_sla_test_threshold_criteria_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_sla_test_threshold_criteria_t) == 37, "sla criterion record size");

/* Threshold node of a test (360), 346 bytes: the test's number, then the
 * nine criteria in measure order. */
#define ZEXCONFIG_SLA_THRESHOLD_CRITERIA_CNT 9
typedef struct ZEX_PACKED ZEXconfig_sla_test_threshold {
    ZEXobject_header_t hdr;
    int32_t test_number;
    ZEXconfig_sla_test_threshold_criteria_t criteria[ZEXCONFIG_SLA_THRESHOLD_CRITERIA_CNT];
} ZEXconfig_sla_test_threshold_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_sla_test_threshold_t) == 346, "sla threshold record size");

/* Logging flags of "sla" (362), 14 bytes. */
typedef struct ZEX_PACKED ZEXconfig_sla_logging {
    ZEXobject_header_t hdr;
    uint8_t delay, error, jitter, losses, status;
} ZEXconfig_sla_logging_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_sla_logging_t) == 14, "sla logging record size");

/* SLA test (355), 1381 bytes. */
#define ZEXCONFIG_SLA_TESTS_CNT 10000
#define ZEXCONFIG_SLA_VRF_SIZE 32
#define ZEXCONFIG_SLA_KEY_CHAIN_SIZE 17
enum { ZEXconfig_sla_test_udp_jitter = 1, ZEXconfig_sla_test_icmp_jitter = 2, ZEXconfig_sla_test_icmp_echo = 3,
       ZEXconfig_sla_test_tcp_connect = 4 };
enum { ZEXconfig_sla_auth_none = 1, ZEXconfig_sla_auth_sha_256 = 2, ZEXconfig_sla_auth_hmac_sha_256 = 3 };
typedef struct ZEX_PACKED ZEXconfig_sla_test {
    ZEXobject_header_t hdr;
    int32_t number;                         /* the element name; -1 while free */
    char description[256];
    char vrf_instance[ZEXCONFIG_SLA_VRF_SIZE];
    uint32_t test_type;
    uint32_t auth_algorithm;
    ZEXconfig_password_t password;
    network_ip_port_t src_port;
    network_ip_port_t dst_port;
    network_ip_port_t control_phase_src_port;
    uint32_t control_phase_dst_port;
    uint32_t control_phase_retry;
    uint8_t disallow_fragmentation;
    uint8_t enable;
    uint32_t number_of_packets;
    uint32_t interval;
    uint32_t frequency;
    uint32_t packet_size;
    uint32_t cos;
    uint32_t timeout;
    uint32_t control_phase_timeout;
    uint32_t tos;
    uint32_t ttl;
    uint32_t key_id;                        /* -1: unset */
    network_ip_address_t dst_address;
    ZEXconfig_ip_source_t ip_source;
    ZEXconfig_sla_test_schedule_t schedule;
    ZEXconfig_sla_test_threshold_t threshold;
    uint32_t num_rep_hist;
} ZEXconfig_sla_test_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_sla_test_t) == 1381, "sla test record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_sla_test_t, number) == 9, "sla test number at 9");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_sla_test_t, vrf_instance) == 269, "sla test vrf at 269");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_sla_test_t, enable) == 854, "sla test enable at 854");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_sla_test_t, dst_address) == 895, "sla test dst-address at 895");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_sla_test_t, schedule) == 971, "sla test schedule at 971");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_sla_test_t, num_rep_hist) == 1377, "sla test num-rep-hist at 1377");

typedef struct ZEX_PACKED ZEXconfig_sla_tests {
    ZEXobject_header_t hdr;
    ZEXconfig_sla_test_t element[ZEXCONFIG_SLA_TESTS_CNT];
} ZEXconfig_sla_tests_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_sla_tests_t) == 13810009, "sla tests record size");

/* SLA responder (357), 590 bytes: one per VRF. */
#define ZEXCONFIG_SLA_RESPONDERS_CNT 33
typedef struct ZEX_PACKED ZEXconfig_sla_responder {
    ZEXobject_header_t hdr;
    char vrf[ZEXCONFIG_SLA_VRF_SIZE];       /* the element name */
    uint32_t timeout;
    char key_chain[ZEXCONFIG_SLA_KEY_CHAIN_SIZE];
    uint32_t auth_algorithm;
    ZEXconfig_password_t password;
} ZEXconfig_sla_responder_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_sla_responder_t) == 590, "sla responder record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_sla_responder_t, key_chain) == 45, "responder key-chain at 45");
typedef struct ZEX_PACKED ZEXconfig_sla_responders {
    ZEXobject_header_t hdr;
    ZEXconfig_sla_responder_t element[ZEXCONFIG_SLA_RESPONDERS_CNT];
} ZEXconfig_sla_responders_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_sla_responders_t) == 19479, "sla responders record size");

/* "sla": ZEXconfig_type__sla (354), 13,829,593 bytes at root offset 71,400,482. */
typedef struct ZEX_PACKED ZEXconfig_sla {
    ZEXobject_header_t hdr;
    uint8_t enable;
    char key_chain[ZEXCONFIG_SLA_KEY_CHAIN_SIZE];
    uint32_t send_period;
    ZEXconfig_sla_responders_t responders;
    ZEXconfig_sla_tests_t tests;
    ZEXconfig_sla_test_schedule_t schedule;   /* starts all tests */
    ZEXconfig_sla_logging_t logging;
} ZEXconfig_sla_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_sla_t) == 13829593, "sla record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_sla_t, enable) == 9, "sla enable at 9");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_sla_t, key_chain) == 10, "sla key-chain at 10");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_sla_t, responders) == 31, "sla responders at 31");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_sla_t, tests) == 19510, "sla tests at 19510");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_sla_t, schedule) == 13829519, "sla schedule at 13829519");

ZEXobject_ref_t *ZEXconfig_sla_reflection_init(void);
void ZEXconfig_init_sla(void *o, void *parent);
int ZEXconfig_sla_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_check_sla_enable(void *root, void *sla, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_sla_key_chain(void *root, void *sla, const void *value, uint32_t size, ZEXobject_error_description *err);

ZEXobject_ref_t *ZEXconfig_sla_responders_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_sla_responder_reflection_init(void);
void ZEXconfig_init_sla_responders(void *o, void *parent);
void ZEXconfig_init_sla_responder(void *o, void *parent);
int ZEXconfig_sla_responders_alloc(void *list, const char *name, void *root);
/* Slot of the responder in use whose VRF is the same namespace as the name, or -1. */
int ZEXconfig_sla_responders_search(void *list, const char *name, void *root);
int ZEXconfig_sla_responders_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
const char *ZEXconfig_sla_responder_name_get(const void *o);
int ZEXconfig_sla_responder_name_set(void *o, const char *name);
int ZEXconfig_sla_responder_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_sla_responders_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_check_sla_responders(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_check_sla_responder(ZEXconfigs *cfgs, void *responder, ZEXobject_error_description *err);
int ZEXconfig_check_sla_responder_key_chain(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_sla_responder_auth_algorithm(void *root, void *o, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err);
int ZEXconfig_check_sla_responder_password(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);

ZEXobject_ref_t *ZEXconfig_sla_tests_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_sla_test_reflection_init(void);
void ZEXconfig_init_sla_tests(void *o, void *parent);
void ZEXconfig_init_sla_test(void *o, void *parent);
const char *ZEXconfig_sla_test_name_get(const void *o);
int ZEXconfig_sla_test_name_set(void *o, const char *name);
int ZEXconfig_sla_tests_alloc(void *list, const char *name, void *root);
int ZEXconfig_sla_tests_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_sla_tests_private(void *list, const char *name, uint32_t idx, void *root);
int ZEXconfig_sla_tests_search(void *list, const char *name, void *root);
/* Slot of the test in use with that number in a root's SLA test list, -1
 * when none or when the root is null. */
int ZEXconfig_sla_tests_search_test_by_number(const void *list, int32_t number, const void *root);
int ZEXconfig_sla_tests_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size, uint32_t *length);
int ZEXconfig_sla_test_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_sla_tests_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_sla_test_byte_order(void *o, int order);
int ZEXconfig_check_sla_tests(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_check_sla_test(ZEXconfigs *cfgs, void *test, ZEXobject_error_description *err);
int ZEXconfig_sla_test_test_type_parse(const char *text, uint32_t *value);
const char *ZEXconfig_sla_test_test_type_stringize(uint32_t value);
int ZEXconfig_sla_test_auth_mode_parse(const char *text, uint32_t *value);
const char *ZEXconfig_sla_test_auth_mode_stringize(uint32_t value);
#define ZEX_SLA_TEST_CHECK(name) \
    int ZEXconfig_check_sla_test_##name(void *root, void *test, const void *value, uint32_t size, ZEXobject_error_description *err);
ZEX_SLA_TEST_CHECK(vrf_instance)
ZEX_SLA_TEST_CHECK(auth_mode)
ZEX_SLA_TEST_CHECK(password)
ZEX_SLA_TEST_CHECK(key_id)
ZEX_SLA_TEST_CHECK(ctrl_ph_dst_port)
ZEX_SLA_TEST_CHECK(ctrl_ph_retry)
ZEX_SLA_TEST_CHECK(ctrl_ph_timeout)
ZEX_SLA_TEST_CHECK(disallow_fragmentation)
ZEX_SLA_TEST_CHECK(enable)
ZEX_SLA_TEST_CHECK(frequency)
ZEX_SLA_TEST_CHECK(ip_source)
ZEX_SLA_TEST_CHECK(src_port)
ZEX_SLA_TEST_CHECK(ctrl_ph_src_port)
ZEX_SLA_TEST_CHECK(packet_size)
#undef ZEX_SLA_TEST_CHECK

ZEXobject_ref_t *ZEXconfig_sla_test_schedule_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_sla_test_threshold_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_sla_test_threshold_criteria_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_sla_logging_reflection_init(void);
void ZEXconfig_init_sla_test_schedule(void *o, void *parent);
void ZEXconfig_init_sla_test_threshold(void *o, void *parent);
void ZEXconfig_init_sla_test_threshold_criteria(void *o, void *parent);
void ZEXconfig_init_sla_logging(void *o, void *parent);
int ZEXconfig_sla_test_schedule_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_sla_test_threshold_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_sla_test_threshold_criteria_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_sla_logging_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
const char *ZEXconfig_sla_test_threshold_criteria_threshold_type_stringize(uint32_t value);
int ZEXconfig_check_sla_test_schedule_start_time(void *root, void *o, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err);
int ZEXconfig_check_sla_test_schedule_enable(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_sla_test_threshold_criteria_low_value(void *root, void *o, const void *value, uint32_t size,
                                                          ZEXobject_error_description *err);
int ZEXconfig_check_sla_test_threshold(ZEXconfigs *cfgs, void *threshold, ZEXobject_error_description *err);
int ZEXconfig_check_sla_test_threshold_criteria(ZEXconfigs *cfgs, void *criteria, ZEXobject_error_description *err);

/* ---- WAN load balancing ------------------------------------------------ */

#define ZEXCONFIG_WAN_RULES_CNT 50
#define ZEXCONFIG_WAN_OUTBOUNDS_PER_UNIT 50
#define ZEXCONFIG_WAN_OUTBOUNDS_CNT 250
#define ZEXCONFIG_WAN_TARGET_LISTS_CNT 50
#define ZEXCONFIG_WAN_TARGETS_CNT 50

/* Outbound (366; IPv6 375), 22 bytes: its interface is its name. */
typedef struct ZEX_PACKED ZEXconfig_wan_outbound {
    ZEXobject_header_t hdr;
    uint32_t weight;
    ZEXconfig_iface_desc_t iface;
} ZEXconfig_wan_outbound_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_wan_outbound_t) == 22, "wan outbound record size");
/* Outbounds of a rule (367; IPv6 376): 250 pointer slots, 50 per unit 0-4. */
typedef struct ZEX_PACKED ZEXconfig_wan_outbounds {
    ZEXobject_header_t hdr;
    ZEXconfig_wan_outbound_t *element[ZEXCONFIG_WAN_OUTBOUNDS_CNT];
} ZEXconfig_wan_outbounds_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_wan_outbounds_t) == 1009, "wan outbounds record size");

/* Rule (364; IPv6 373, which has no "stickiness"), 1281 bytes. */
typedef struct ZEX_PACKED ZEXconfig_wan_rule {
    ZEXobject_header_t hdr;
    int32_t number;                 /* "rule %d"; -1 while free */
    char description[256];
    uint8_t enable;
    uint8_t failover;
    uint8_t stickiness;
    ZEXconfig_wan_outbounds_t outbounds;
} ZEXconfig_wan_rule_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_wan_rule_t) == 1281, "wan rule record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_wan_rule_t, outbounds) == 272, "wan rule outbounds at 272");
typedef struct ZEX_PACKED ZEXconfig_wan_rules {
    ZEXobject_header_t hdr;
    ZEXconfig_wan_rule_t element[ZEXCONFIG_WAN_RULES_CNT];
} ZEXconfig_wan_rules_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_wan_rules_t) == 64059, "wan rules record size");

/* Target (368; IPv6 377 with description, enable, resp-time, target only), 338 bytes. */
typedef struct ZEX_PACKED ZEXconfig_wan_target {
    ZEXobject_header_t hdr;
    int32_t number;                 /* "target %d"; -1 while free */
    char description[256];
    uint8_t enable;
    uint32_t resp_time, period, timeout, count, loss, rtt, jitter;
    uint32_t mode;                  /* 0 basic, 1 extended */
    network_ip_address_t target;
} ZEXconfig_wan_target_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_wan_target_t) == 338, "wan target record size");
typedef struct ZEX_PACKED ZEXconfig_wan_targets {
    ZEXobject_header_t hdr;
    ZEXconfig_wan_target_t element[ZEXCONFIG_WAN_TARGETS_CNT];
} ZEXconfig_wan_targets_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_wan_targets_t) == 16909, "wan targets record size");
/* Target list (370; IPv6 379), 16,950 bytes. */
typedef struct ZEX_PACKED ZEXconfig_wan_target_list {
    ZEXobject_header_t hdr;
    char name[32];
    ZEXconfig_wan_targets_t targets;
} ZEXconfig_wan_target_list_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_wan_target_list_t) == 16950, "wan target list record size");
typedef struct ZEX_PACKED ZEXconfig_wan_target_lists {
    ZEXobject_header_t hdr;
    ZEXconfig_wan_target_list_t element[ZEXCONFIG_WAN_TARGET_LISTS_CNT];
} ZEXconfig_wan_target_lists_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_wan_target_lists_t) == 847509, "wan target lists record size");

/* "wan": ZEXconfig_type__wan (363), 911,577 bytes at root offset 58,882,577;
 * "ipv6_wan" (372) has the same layout at root offset 59,794,154. */
typedef struct ZEX_PACKED ZEXconfig_wan {
    ZEXobject_header_t hdr;
    ZEXconfig_wan_rules_t rules;
    ZEXconfig_wan_target_lists_t target_lists;
} ZEXconfig_wan_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_wan_t) == 911577, "wan record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_wan_t, target_lists) == 64068, "wan target-lists at 64068");
typedef ZEXconfig_wan_t ZEXconfig_ipv6_wan_t;

/* Each entry point of the IPv4 tree "wan" stands beside its twin of "ipv6_wan". */
ZEXobject_ref_t *ZEXconfig_wan_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_ipv6_wan_reflection_init(void);
void ZEXconfig_init_wan(void *o, void *parent);
void ZEXconfig_init_ipv6_wan(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_wan_rules_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_ipv6_wan_rules_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_wan_rule_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_ipv6_wan_rule_reflection_init(void);
void ZEXconfig_init_wan_rules(void *o, void *parent);
void ZEXconfig_init_ipv6_wan_rules(void *o, void *parent);
void ZEXconfig_init_wan_rule(void *o, void *parent);
void ZEXconfig_init_ipv6_wan_rule(void *o, void *parent);
int ZEXconfig_wan_rules_alloc(void *list, const char *name, void *root);
int ZEXconfig_ipv6_wan_rules_alloc(void *list, const char *name, void *root);
int ZEXconfig_wan_rules_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ipv6_wan_rules_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_wan_rules_search(void *list, const char *name, void *root);
int ZEXconfig_ipv6_wan_rules_search(void *list, const char *name, void *root);
int ZEXconfig_wan_rules_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                  uint32_t *length);
int ZEXconfig_ipv6_wan_rules_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                       uint32_t *length);
int ZEXconfig_wan_rules_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_ipv6_wan_rules_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_check_wan_rules(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_check_ipv6_wan_rules(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
const char *ZEXconfig_wan_rule_name_get(const void *o);
const char *ZEXconfig_ipv6_wan_rule_name_get(const void *o);
int ZEXconfig_wan_rule_name_set(void *o, const char *name);
int ZEXconfig_ipv6_wan_rule_name_set(void *o, const char *name);
int ZEXconfig_wan_rule_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_ipv6_wan_rule_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_check_wan_rule_enable(void *root, void *rule, const void *value, uint32_t size,
                                    ZEXobject_error_description *err);
int ZEXconfig_check_ipv6_wan_rule_enable(void *root, void *rule, const void *value, uint32_t size,
                                         ZEXobject_error_description *err);
int ZEXconfig_check_wan_rule(ZEXconfigs *cfgs, void *rule, ZEXobject_error_description *err);
int ZEXconfig_check_ipv6_wan_rule(ZEXconfigs *cfgs, void *rule, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_wan_outbounds_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_ipv6_wan_outbounds_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_wan_outbound_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_ipv6_wan_outbound_reflection_init(void);
void ZEXconfig_init_wan_outbounds(void *o, void *parent);
void ZEXconfig_init_ipv6_wan_outbounds(void *o, void *parent);
void ZEXconfig_init_wan_outbound(void *o, void *parent);
void ZEXconfig_init_ipv6_wan_outbound(void *o, void *parent);
int ZEXconfig_wan_outbounds_elements_range_get(void *list, uint32_t unit, uint32_t *first, uint32_t *last);
int ZEXconfig_ipv6_wan_outbounds_elements_range_get(void *list, uint32_t unit, uint32_t *first, uint32_t *last);
int ZEXconfig_wan_outbounds_search(void *list, const char *name, void *root);
int ZEXconfig_ipv6_wan_outbounds_search(void *list, const char *name, void *root);
int ZEXconfig_wan_outbounds_alloc(void *list, const char *name, void *root);
int ZEXconfig_ipv6_wan_outbounds_alloc(void *list, const char *name, void *root);
int ZEXconfig_wan_outbounds_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ipv6_wan_outbounds_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_wan_outbounds_clear(void *list, uint32_t idx);
int ZEXconfig_ipv6_wan_outbounds_clear(void *list, uint32_t idx);
int ZEXconfig_wan_outbounds_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_ipv6_wan_outbounds_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
const char *ZEXconfig_wan_outbound_name_get(const void *o);
const char *ZEXconfig_ipv6_wan_outbound_name_get(const void *o);
int ZEXconfig_wan_outbound_name_set(void *o, const char *name);
int ZEXconfig_ipv6_wan_outbound_name_set(void *o, const char *name);
void *ZEXconfig_wan_outbound_default_get(void);
void *ZEXconfig_ipv6_wan_outbound_default_get(void);
int ZEXconfig_wan_outbound_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_ipv6_wan_outbound_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
ZEXobject_ref_t *ZEXconfig_wan_target_lists_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_ipv6_wan_target_lists_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_wan_target_list_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_ipv6_wan_target_list_reflection_init(void);
void ZEXconfig_init_wan_target_lists(void *o, void *parent);
void ZEXconfig_init_ipv6_wan_target_lists(void *o, void *parent);
void ZEXconfig_init_wan_target_list(void *o, void *parent);
void ZEXconfig_init_ipv6_wan_target_list(void *o, void *parent);
int ZEXconfig_wan_target_lists_alloc(void *list, const char *name, void *root);
int ZEXconfig_ipv6_wan_target_lists_alloc(void *list, const char *name, void *root);
int ZEXconfig_wan_target_lists_search(void *list, const char *name, void *root);
int ZEXconfig_ipv6_wan_target_lists_search(void *list, const char *name, void *root);
int ZEXconfig_wan_target_lists_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ipv6_wan_target_lists_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_wan_target_lists_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_ipv6_wan_target_lists_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
const char *ZEXconfig_wan_target_list_name_get(const void *o);
const char *ZEXconfig_ipv6_wan_target_list_name_get(const void *o);
int ZEXconfig_wan_target_list_name_set(void *o, const char *name);
int ZEXconfig_ipv6_wan_target_list_name_set(void *o, const char *name);
int ZEXconfig_wan_target_list_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_ipv6_wan_target_list_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
ZEXobject_ref_t *ZEXconfig_wan_targets_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_ipv6_wan_targets_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_wan_target_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_ipv6_wan_target_reflection_init(void);
void ZEXconfig_init_wan_targets(void *o, void *parent);
void ZEXconfig_init_ipv6_wan_targets(void *o, void *parent);
void ZEXconfig_init_wan_target(void *o, void *parent);
void ZEXconfig_init_ipv6_wan_target(void *o, void *parent);
int ZEXconfig_wan_targets_alloc(void *list, const char *name, void *root);
int ZEXconfig_ipv6_wan_targets_alloc(void *list, const char *name, void *root);
int ZEXconfig_wan_targets_search(void *list, const char *name, void *root);
int ZEXconfig_ipv6_wan_targets_search(void *list, const char *name, void *root);
int ZEXconfig_wan_targets_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ipv6_wan_targets_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_wan_targets_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                    uint32_t *length);
int ZEXconfig_ipv6_wan_targets_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                         uint32_t *length);
int ZEXconfig_wan_targets_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_ipv6_wan_targets_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_check_wan_targets(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_check_ipv6_wan_targets(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
const char *ZEXconfig_wan_target_name_get(const void *o);
const char *ZEXconfig_ipv6_wan_target_name_get(const void *o);
int ZEXconfig_wan_target_name_set(void *o, const char *name);
int ZEXconfig_ipv6_wan_target_name_set(void *o, const char *name);
int ZEXconfig_wan_target_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_ipv6_wan_target_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_wan_target_does_have_errors(void *target, ZEXobject_error_description *err, uint32_t limit);
int ZEXconfig_ipv6_wan_target_does_have_errors(void *target, ZEXobject_error_description *err, uint32_t limit);
int ZEXconfig_check_wan_target_enable(void *root, void *target, const void *value, uint32_t size,
                                      ZEXobject_error_description *err);
int ZEXconfig_check_ipv6_wan_target_enable(void *root, void *target, const void *value, uint32_t size,
                                           ZEXobject_error_description *err);
int ZEXconfig_check_wan_target(ZEXconfigs *cfgs, void *target, ZEXobject_error_description *err);
int ZEXconfig_check_ipv6_wan_target(ZEXconfigs *cfgs, void *target, ZEXobject_error_description *err);
int ZEXconfig_wan_target_mode_parse(const char *text, uint32_t *value);
const char *ZEXconfig_wan_target_mode_stringize(uint32_t value);
/* 1 when a static route of the IPv4 list names the rule, else 0 with the
 * missing parameters written; -1 on a programming error. */
int ZEXconfig_wan_rule_does_have_errors(void *root, void *static_routes, void *rule, ZEXobject_error_description *err);
int ZEXconfig_ipv6_wan_rule_does_have_errors(void *static_routes, void *rule, ZEXobject_error_description *err, uint32_t limit);
/* Slot of the outbound of the interface in its unit's block, or -1. */
int ZEXconfig_wan_outbound_search_by_desc(const void *outbounds, const ZEXconfig_iface_desc_t *desc);

/* Area check of the validation of the candidate (sla). */
int ZEXconfig_check_sla(ZEXconfigs *cfgs, ZEXconfig_sla_t *sla, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (wan). */
int ZEXconfig_check_wan(ZEXconfigs *cfgs, ZEXconfig_wan_t *wan, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (ipv6_wan). */
int ZEXconfig_check_ipv6_wan(ZEXconfigs *cfgs, ZEXconfig_ipv6_wan_t *ipv6_wan, ZEXobject_error_description *err);

/* Users of a VRF among this subsystem's elements, for the VRF deletion guard
 * (ZEXconfig_vrf_users_fn): 1 with the first user of the VRF named vrf filled
 * in, 0 when there is none, -1 when a text form its message needs cannot be
 * made (logged). */
struct ZEXconfig_vrf_user;
int ZEXconfig_vrf_users_sla_tests(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_sla_responders(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);

/* The per-interface WAN nodes and their checks, carried by the interface
 * records; checks answer 0 to accept. */
ZEXobject_ref_t *ZEXconfig_interfaces_wan_reflection_init(void);
void ZEXconfig_init_interfaces_wan(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_interfaces_ipv6_wan_reflection_init(void);
void ZEXconfig_init_interfaces_ipv6_wan(void *o, void *parent);
int ZEXconfig_check_interfaces_wan(ZEXconfigs *cfgs, void *wan, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_ipv6_wan(ZEXconfigs *cfgs, void *wan, ZEXobject_error_description *err);
int ZEXconfig_check_interface_wan_outbound(const ZEXconfig_iface_desc_t *desc, void *root, ZEXobject_error_description *err,
                                           int ipv6);
int ZEXconfig_check_interfaces_wan_target_list(void *root, void *wan, const void *name, uint32_t size,
                                               ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_ipv6_wan_target_list(void *root, void *wan, const void *name, uint32_t size,
                                                    ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_wan_enable(void *root, void *wan, const void *value, uint32_t size,
                                          ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_ipv6_wan_enable(void *root, void *wan, const void *value, uint32_t size,
                                               ZEXobject_error_description *err);
#define ZEX_IFACE_WAN_CHECK(name)                                                                                     \
    int ZEXconfig_check_interfaces_wan_##name(void *root, void *wan, const void *value, uint32_t size,                \
                                              ZEXobject_error_description *err);                                      \
    int ZEXconfig_check_interfaces_ipv6_wan_##name(void *root, void *wan, const void *value, uint32_t size,           \
                                                   ZEXobject_error_description *err);
ZEX_IFACE_WAN_CHECK(nexthop)
ZEX_IFACE_WAN_CHECK(nexthop_is_dhcp)
ZEX_IFACE_WAN_CHECK(nexthop_is_tunnel)
ZEX_IFACE_WAN_CHECK(source_address)
#undef ZEX_IFACE_WAN_CHECK
/* The WAN node inside an interface's record, as ZEXconfig_get_iface_by_desc
 * answers it for desc: "ipv6_wan" when ipv6 is nonzero and the kind carries
 * one, else "wan". Null when the kind carries no WAN settings or an argument
 * is null; whether the record is in use is the caller's question. */
const ZEXconfig_interfaces_wan_t *ZEXconfig_interface_wan_node(const void *iface, const ZEXconfig_iface_desc_t *desc,
                                                               int ipv6);
/* The WAN node of the interface ("ipv6_wan" for an IPv6 version where the
 * kind carries one): 0 with *node set, -1 when the interface is not in use
 * or carries none. */
int ZEXconfig_get_wan_interface_by_desc(void *root, const ZEXconfig_iface_desc_t *desc, void **node,
                                        network_ip_version_t version);
/* The fixed next hop of an interface whose WAN is enabled: 0, else -1 (logged). */
int ZEXconfig_get_wan_interface_nexthop_by_desc(void *root, const ZEXconfig_iface_desc_t *desc, network_ip_address_t *out);
/* 1 when an IPv4 WAN load-balance rule has the interface as an outbound, 0
 * when none has, 255 for a null argument. */
int ZEXconfig_interface_is_in_wan_rule(const ZEXconfig_iface_desc_t *desc, const void *root);
/* The slot of the rule in use numbered order (1-50) in an IPv4 rule list,
 * or -1 (an order outside 1-50 logged). */
int ZEXconfig_wan_rules_search_rule_by_order(const void *rules, uint32_t order);

#pragma GCC visibility pop

#pragma GCC visibility push(hidden)
/* 1 when an IPv6 WAN load-balance rule has the interface as an outbound,
 * else 0 (also for a null argument). */
int ZEXconfig_interface_is_in_ipv6_wan_rule(const ZEXconfig_iface_desc_t *desc, const void *root);
/* The WAN checks of an interface that carries "wan" (and "ipv6_wan" when
 * ipv6_wan is given), in the order the interface checks run them: for a
 * node whose "enable" is on, the outbound test, the node check, the
 * target list when one is named and the enable check. Some kinds run the
 * node check first (ZEXCONFIG_WAN_NODE_FIRST) or elsewhere
 * (ZEXCONFIG_WAN_NO_NODE). 0, or -1 with the reason in err. */
#define ZEXCONFIG_WAN_NODE_FIRST 1u
#define ZEXCONFIG_WAN_NO_NODE 2u
int ZEXconfig_check_interface_wan_nodes(ZEXconfigs *cfgs, const ZEXconfig_iface_desc_t *desc, void *wan, void *ipv6_wan,
                                        uint32_t steps, ZEXobject_error_description *err);
#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
