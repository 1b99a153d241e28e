/*
 * Logical interfaces: the top-level node "cellular".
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
#ifndef ZEXCONFIG_INTERFACES_LOGICAL_H
#define ZEXCONFIG_INTERFACES_LOGICAL_H

#include "zexconfig/types.h"
#include "zexconfig_iface.h"
#include "zexconfig_bf.h"
#include "zexconfig_password.h"
#include "network.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* Sub-interface (type 72, 2,241 bytes): a routed VLAN interface on a port or
 * port-channel, in use when bit 0 of its obj_flags is set. Its descriptor
 * names it and places it in a cluster unit (the descriptor's unit byte). */
typedef struct ZEX_PACKED ZEXconfig_interfaces_sub {
    ZEXobject_header_t hdr;
    ZEXconfig_iface_desc_t iface;
    char description[256];
    char vrf[32];                 /* "vrf-instance"; empty: the global VRF */
    uint32_t vlan;                /* the descriptor's first VLAN id; 4095 while unnamed */
    uint8_t shutdown;
    uint32_t track_id;
    uint32_t bridge_group;
    char security_zone[13];
    uint8_t firewall_disable;
    uint8_t netflow_enable;
    uint32_t netflow_direction;
    uint8_t sflow_enable;
    uint32_t load_average;
    uint8_t history_statistic;
    uint32_t mtu;
    uint8_t wan[349];             /* WAN node (type 39) */
    uint8_t ipv6_wan[349];        /* IPv6 WAN node (type 40) */
    uint8_t qos[829];             /* QoS node (type 75) */
    uint8_t stp[366];             /* spanning-tree node (type 58) */
} ZEXconfig_interfaces_sub_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_sub_t) == 2241, "sub-interface size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_sub_t, iface) == 9, "sub-interface descriptor at 9");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_sub_t, vrf) == 274, "sub-interface vrf-instance at 274");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_sub_t, vlan) == 306, "sub-interface vlan at 306");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_sub_t, mtu) == 344, "sub-interface mtu at 344");

/* The sub-interface list (type 71): 2048 inline elements. */
#define ZEXCONFIG_INTERFACES_SUBS_CNT 2048
typedef struct ZEX_PACKED ZEXconfig_interfaces_subs {
    ZEXobject_header_t hdr;
    ZEXconfig_interfaces_sub_t element[ZEXCONFIG_INTERFACES_SUBS_CNT];
} ZEXconfig_interfaces_subs_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_subs_t) == 4589577, "sub-interfaces list size");

/* Q-in-Q sub-interface (type 74, 2,237 bytes): a second VLAN tag on a
 * sub-interface; the sub-interface record without its vlan field. */
typedef struct ZEX_PACKED ZEXconfig_interfaces_qinq {
    ZEXobject_header_t hdr;
    ZEXconfig_iface_desc_t iface; /* vlan1: the parent sub-interface's VLAN, vlan2: its own */
    char description[256];
    char vrf[32];
    uint8_t shutdown;
    uint32_t track_id;
    uint32_t bridge_group;
    char security_zone[13];
    uint8_t firewall_disable;
    uint8_t netflow_enable;
    uint32_t netflow_direction;
    uint8_t sflow_enable;
    uint32_t load_average;
    uint8_t history_statistic;
    uint32_t mtu;
    uint8_t wan[349];
    uint8_t ipv6_wan[349];
    uint8_t qos[829];
    uint8_t stp[366];
} ZEXconfig_interfaces_qinq_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_qinq_t) == 2237, "Q-in-Q size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_qinq_t, vrf) == 274, "Q-in-Q vrf-instance at 274");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_qinq_t, shutdown) == 306, "Q-in-Q shutdown at 306");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_qinq_t, mtu) == 340, "Q-in-Q mtu at 340");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_qinq_t, wan) == 344, "Q-in-Q wan at 344");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_qinq_t, stp) == 1871, "Q-in-Q spanning-tree at 1871");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_sub_t, wan) == 348, "sub-interface wan at 348");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_sub_t, stp) == 1875, "sub-interface spanning-tree at 1875");

/* The Q-in-Q list (type 73): 2048 element pointers kept sorted by name. */
#define ZEXCONFIG_INTERFACES_QINQ_CNT 2048
typedef struct ZEX_PACKED ZEXconfig_interfaces_qinqs {
    ZEXobject_header_t hdr;
    ZEXconfig_interfaces_qinq_t *element[ZEXCONFIG_INTERFACES_QINQ_CNT];
} ZEXconfig_interfaces_qinqs_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_qinqs_t) == 8201, "Q-in-Q list size");

/* Unit filter of both lists: set flag, pass-all flag, unit mask. */
typedef struct ZEX_PACKED ZEXconfig_interfaces_subs_filter {
    uint8_t set;
    uint8_t all;
    uint8_t units;
} ZEXconfig_interfaces_subs_filter_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_subs_filter_t) == 3, "sub-interface filter size");

/* ---- Sub-interfaces and Q-in-Q: node functions, list callbacks, queries ---- */
ZEXobject_ref_t *ZEXconfig_interfaces_subs_reflection_init(void);
void ZEXconfig_init_interfaces_subs(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_interfaces_sub_reflection_init(void);
void ZEXconfig_init_interfaces_sub(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_interfaces_qinqs_reflection_init(void);
void ZEXconfig_init_interfaces_qinqs(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_interfaces_qinq_reflection_init(void);
void ZEXconfig_init_interfaces_qinq(void *o, void *parent);
/* The initial sub-interface record (init without a parent), built once and
 * kept for the process: the values a reset gives; the caller only reads it. */
void *ZEXconfig_interfaces_sub_default_get(void);
const char *ZEXconfig_interfaces_sub_name_get(const void *o);
int ZEXconfig_interfaces_sub_name_set(void *o, const char *name);
int ZEXconfig_interfaces_subs_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_subs_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_subs_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_subs_element_unit_get(void *list, uint32_t idx);
int ZEXconfig_interfaces_subs_filter_init(void *filter, const char *text);
int ZEXconfig_interfaces_subs_filter_is_filtered_object(void *filter, const void *element);
int ZEXconfig_interfaces_sub_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int interfaces_sub_bswap(void *o, int order);
/* The slot of the sub-interface in use with that descriptor, or -1 (none, or
 * a missing argument). */
int ZEXconfig_interfaces_subs_search_sub_by_desc(const ZEXconfig_interfaces_subs_t *subs, const ZEXconfig_iface_desc_t *desc);
/* 1 when a sub-interface in use of that VLAN sits on the parent interface
 * (port or port-channel), 0 when none, -1 on a failure (logged). */
int ZEXconfig_interfaces_sub_is_on_iface(const ZEXconfig_interfaces_subs_t *subs, const ZEXconfig_iface_desc_t *parent,
                                         uint32_t vlan);
/* 1 when the interface has a sub-interface in use (any VLAN), 0 when none, -1
 * on a failure (logged). */
int ZEXconfig_interface_have_sub_interface(const void *subs, const ZEXconfig_iface_desc_t *desc);
/* 1 when a Q-in-Q sub-interface in use sits on the sub-interface, its
 * descriptor written to *child (when given); 0 when none or the kind has no
 * Q-in-Q; -1 for a missing argument. */
int ZEXconfig_sub_interface_have_qinq_child(const ZEXconfig_iface_desc_t *sub, const void *qinqs,
                                            ZEXconfig_iface_desc_t *child);
#pragma GCC visibility push(hidden) /* shared inside the library only */
/* The sub-interfaces of a list by descriptor, kept while an index scope is
 * open, so that a lookup of a name the list does not hold (every new
 * sub-interface of a load, asked twice) is answered without reading the
 * 2,048 slots.
 *
 * While a scope is open, writes to *slot the slot that the list's walk over
 * `units` meets first holding an interface in use with the descriptor, or
 * -1 when it holds none, and answers 1; 0 (nothing written) while no scope
 * is open. The index is built by one pass over the slots and then kept by
 * the list's callbacks; one that counts a change the index did not see has
 * it built again. A slot that left use or changed without a callback (a
 * record cleared over) is read again when a lookup meets it. */
int ZEXconfig_interfaces_subs_indexed_slot(const ZEXconfig_interfaces_subs_t *list, const ZEXconfig_iface_desc_t *desc,
                                           ZEXobject_units_set units, int *slot);
/* 1 when, while a scope is open, no two slots of the list hold one
 * descriptor in use (a slot found to hold it is then the walk's answer);
 * else 0. */
int ZEXconfig_interfaces_subs_keys_unique(const ZEXconfig_interfaces_subs_t *list);
/* The creation rules of the sub-interfaces (of the Q-in-Q interfaces) that
 * read other nodes than their list, run again on every element in use of
 * the root for the validation, since a later change to those nodes may
 * break them: 0 when all hold; -1 when one fails, with the element's path
 * and the create's reason in err (zex::core::creation_rule_broken). */
int ZEXconfig_interfaces_subs_check_creation_rules(void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_qinqs_check_creation_rules(void *root, ZEXobject_error_description *err);
#pragma GCC visibility pop

/* The initial Q-in-Q record (init without a parent), built once and kept for
 * the process; the caller only reads it. */
void *ZEXconfig_interfaces_qinq_default_get(void);
const char *ZEXconfig_interfaces_qinq_name_get(const void *o);
int ZEXconfig_interfaces_qinq_name_set(void *o, const char *name);
int ZEXconfig_interfaces_qinqs_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                         uint32_t *length);
int ZEXconfig_interfaces_qinqs_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_qinqs_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_qinqs_clear(void *list, uint32_t idx);
int ZEXconfig_interfaces_qinqs_element_unit_get(void *list, uint32_t idx);
int ZEXconfig_interfaces_qinqs_filter_init(void *filter, const char *text);
int ZEXconfig_interfaces_qinqs_filter_is_filtered_object(void *filter, const void *element);
int ZEXconfig_interfaces_qinq_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int interfaces_qinq_bswap(void *o, int order);
/* The slot of the Q-in-Q sub-interface with that descriptor in the sorted
 * list, or -1; inside a read-only scope answered from the kept index. */
int ZEXconfig_qinq_search_by_desc(const void *qinqs, const ZEXconfig_iface_desc_t *desc);
/* The Q-in-Q kind of a port, port-channel or sub-interface kind: 1 when
 * `qinq_kind` belongs to `kind`. */
int qinq_desc_kind_matches(uint32_t kind, uint32_t qinq_kind);

/* Checks (attribute checks: root, element, value, size, error record). */
int ZEXconfig_check_interfaces_sub_mtu(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_sub_load_average(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_sub_shutdown(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_sub_security_zone(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_sub_vrf_instance(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_sub_bridge_group(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_sub_track_id(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_qinq_mtu(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_qinq_load_average(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_qinq_shutdown(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_qinq_security_zone(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_qinq_vrf_instance(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_qinq_bridge_group(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_qinq_track_id(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interface_sub_for_change_vrf_instance(void *root, const ZEXconfig_interfaces_sub_t *o,
                                                          ZEXobject_error_description *err);
int ZEXconfig_check_interface_qinq_for_change_vrf_instance(void *root, const ZEXconfig_interfaces_qinq_t *o,
                                                           ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_sub(ZEXconfigs *cfgs, uint32_t idx, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_qinq(ZEXconfigs *cfgs, uint32_t idx, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_subs_mtu(void *root, const ZEXconfig_iface_desc_t *parent, uint32_t mtu,
                                        ZEXconfig_iface_desc_t *child);
int ZEXconfig_check_interfaces_qinqs_mtu(void *root, const ZEXconfig_iface_desc_t *desc, uint32_t mtu,
                                         ZEXconfig_iface_desc_t *child);

/* ---- Loopbacks --------------------------------------------------------------- */
/* Loopback (type 53, 308 bytes): in use when bit 0 of its obj_flags is set. */
#define ZEXCONFIG_INTERFACES_LOOPBACKS_CNT 32
#define ZEXCONFIG_INTERFACES_LOOPBACK_NO_IDX 0xFF
typedef struct ZEX_PACKED ZEXconfig_interfaces_loopback {
    ZEXobject_header_t hdr;
    uint8_t idx;                  /* slot 0-31, 0xFF while never named */
    char description[256];
    char vrf[32];                 /* "vrf-instance"; empty: the global VRF */
    uint8_t shutdown;
    uint32_t track_id;            /* -1: no track */
    uint32_t load_average;
    uint8_t history_statistic;
} ZEXconfig_interfaces_loopback_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_loopback_t) == 308, "loopback size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_loopback_t, vrf) == 266, "loopback vrf-instance at 266");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_loopback_t, track_id) == 299, "loopback track-id at 299");

/* The loopback list (type 52): 32 inline elements. */
typedef struct ZEX_PACKED ZEXconfig_interfaces_loopbacks {
    ZEXobject_header_t hdr;
    ZEXconfig_interfaces_loopback_t element[ZEXCONFIG_INTERFACES_LOOPBACKS_CNT];
} ZEXconfig_interfaces_loopbacks_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_loopbacks_t) == 9865, "loopbacks size");

ZEXobject_ref_t *ZEXconfig_interfaces_loopbacks_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_interfaces_loopback_reflection_init(void);
void ZEXconfig_init_interfaces_loopbacks(void *o, void *parent);
void ZEXconfig_init_interfaces_loopback(void *o, void *parent);
int ZEXconfig_interfaces_loopbacks_names_get(void *root, void *list, const char *filter, char **buff_str,
                                             uint32_t *buff_size, uint32_t *buff_curr_size);
int ZEXconfig_interfaces_loopbacks_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_loopbacks_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_loopbacks_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* The slot of the loopback in use with that descriptor, or -1. */
int ZEXconfig_interfaces_loopbacks_search_loopback_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc);
const char *ZEXconfig_interfaces_loopback_name_get(const void *o);
int ZEXconfig_interfaces_loopback_name_set(void *o, const char *name);
int ZEXconfig_interfaces_loopback_default(void *o, void *root, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_loopback_shutdown(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_loopback_vrf_instance(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_loopback_load_average(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_loopback_track_id(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interface_loopback_for_change_vrf_instance(void *root, const ZEXconfig_interfaces_loopback_t *o,
                                                               ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_loopback(ZEXconfigs *cfgs, uint32_t loopback_idx, ZEXobject_error_description *err);

/* ---- Cellular profiles ------------------------------------------------------- */
#define ZEXCONFIG_CELLULAR_PROFILES_CNT 9
typedef struct ZEX_PACKED ZEXconfig_cellular_profile {
    ZEXobject_header_t hdr;
    uint32_t profile;             /* the profile number, its name; 0 while never named */
    char number[16];
    char apn[256];
    uint32_t ip_type;
    uint32_t allowed_auth;
    char description[256];
} ZEXconfig_cellular_profile_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_cellular_profile_t) == 549, "cellular profile size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_cellular_profile_t, apn) == 29, "cellular profile apn at 29");

typedef struct ZEX_PACKED ZEXconfig_cellular_profiles {
    ZEXobject_header_t hdr;
    ZEXconfig_cellular_profile_t element[ZEXCONFIG_CELLULAR_PROFILES_CNT];
} ZEXconfig_cellular_profiles_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_cellular_profiles_t) == 4950, "cellular profiles size");

/* "cellular": ZEXconfig_type__cellular (648), 4,959 bytes at root offset 85,234,715. */
typedef struct ZEX_PACKED ZEXconfig_cellular {
    ZEXobject_header_t hdr;
    ZEXconfig_cellular_profiles_t profiles;
} ZEXconfig_cellular_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_cellular_t) == 4959, "cellular record size");
ZEXobject_ref_t *ZEXconfig_cellular_reflection_init(void);
void ZEXconfig_init_cellular(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_cellular_profiles_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_cellular_profile_reflection_init(void);
void ZEXconfig_init_cellular_profiles(void *o, void *parent);
void ZEXconfig_init_cellular_profile(void *o, void *parent);
int ZEXconfig_cellular_profiles_names_get(void *root, void *list, const char *filter, char **buff_str,
                                          uint32_t *buff_size, uint32_t *buff_curr_size);
int ZEXconfig_cellular_profiles_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_cellular_profiles_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_cellular_profiles_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
const char *ZEXconfig_cellular_profile_name_get(const void *o);
int ZEXconfig_cellular_profile_name_set(void *o, const char *name);
int ZEXconfig_cellular_profile_ip_type_parse(const char *str, uint32_t *data);
const char *ZEXconfig_cellular_profile_ip_type_stringize(uint32_t value);
int ZEXconfig_cellular_profile_allowed_auth_parse(const char *str, uint32_t *data);
const char *ZEXconfig_cellular_profile_allowed_auth_stringize(uint32_t value);
int ZEXconfig_cellular_profile_default(void *o, void *root, ZEXobject_error_description *err);
int ZEXconfig_cellular_profiles_default(void *o, void *root, ZEXobject_error_description *err);

/* ---- Cellular modems --------------------------------------------------------- */
#define ZEXCONFIG_INTERFACES_MODEMS_CNT 10
typedef struct ZEX_PACKED ZEXconfig_interfaces_modem {
    ZEXobject_header_t hdr;
    uint32_t number;              /* 1-10, index + 1; 0 while never named */
    uint8_t enable;
    uint32_t profile;             /* a cellular profile number; -1: none */
    uint32_t pin;
    uint8_t allowed_2g;
    uint8_t allowed_3g;
    uint8_t allowed_4g;
    uint8_t default_route;
    uint32_t mru;
    uint32_t mtu;
    uint32_t mode;                /* 0 stick, 1 hilink */
    uint32_t preferred_mode;
    char device[16];
    char description[256];
    char vrf[32];
    char security_zone[13];
    uint8_t firewall_disable;
    uint8_t netflow_enable;
    uint32_t netflow_direction;
    uint8_t sflow_enable;
    uint8_t compression_disable;
    uint32_t load_average;
    uint8_t history_statistic;
    uint8_t wan[349];             /* WAN node (type 39) */
    uint8_t qos[829];             /* QoS node (type 75) */
} ZEXconfig_interfaces_modem_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_modem_t) == 1550, "modem size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_modem_t, profile) == 14, "modem profile at 14");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_modem_t, device) == 42, "modem device at 42");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_modem_t, vrf) == 314, "modem vrf-instance at 314");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_modem_t, wan) == 372, "modem wan at 372");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_modem_t, qos) == 721, "modem qos at 721");

typedef struct ZEX_PACKED ZEXconfig_interfaces_modems {
    ZEXobject_header_t hdr;
    ZEXconfig_interfaces_modem_t element[ZEXCONFIG_INTERFACES_MODEMS_CNT];
} ZEXconfig_interfaces_modems_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_modems_t) == 15509, "modems size");

ZEXobject_ref_t *ZEXconfig_interfaces_modems_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_interfaces_modem_reflection_init(void);
void ZEXconfig_init_interfaces_modems(void *o, void *parent);
void ZEXconfig_init_interfaces_modem(void *o, void *parent);
int ZEXconfig_interfaces_modems_names_get(void *root, void *list, const char *filter, char **buff_str,
                                          uint32_t *buff_size, uint32_t *buff_curr_size);
int ZEXconfig_interfaces_modems_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_modems_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_modems_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* The slot of the modem in use with that descriptor, or -1. */
int ZEXconfig_interfaces_modems_search_modem_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc);
/* 1 enabled, 0 not found or disabled, 255 for a missing argument. */
int ZEXconfig_interfaces_modem_is_enable(const void *list, const ZEXconfig_iface_desc_t *desc);
const char *ZEXconfig_interfaces_modem_name_get(const void *o);
int ZEXconfig_interfaces_modem_name_set(void *o, const char *name);
int ZEXconfig_interfaces_modem_mode_parse(const char *str, uint32_t *data);
const char *ZEXconfig_interfaces_modem_mode_stringize(uint32_t value);
int ZEXconfig_interfaces_modem_preferred_mode_parse(const char *str, uint32_t *data);
const char *ZEXconfig_interfaces_modem_preferred_mode_stringize(uint32_t value);
int ZEXconfig_check_interfaces_modem_enable(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_modem_mode(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_modem_load_average(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_modem_device(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_modem_security_zone(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_modem_profile(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_modem_vrf_instance(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interface_modem_for_change_vrf_instance(void *root, const ZEXconfig_interfaces_modem_t *o,
                                                            ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_modem(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_modems(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_interfaces_modem_default(void *o, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_modems_default(void *o, void *root, ZEXobject_error_description *err);

/* ---- PPP settings of serial links and E1 links ---------------------------------- */
/* PPP settings (type 84, 684 bytes) of an E1 link or a multilink bundle. */
typedef struct ZEX_PACKED ZEXconfig_interfaces_ppp {
    ZEXobject_header_t hdr;
    uint32_t owner_idx;           /* list index of the owning E1 link or multilink */
    uint32_t mtu;
    uint32_t mru;
    uint8_t force_mtu;
    uint32_t ppp_max_configure;
    uint32_t ppp_max_failure;
    uint32_t ppp_max_terminate;
    uint32_t ppp_timeout_retry;
    uint32_t ppp_timeout_keepalive;
    network_ip_address_t local_address;   /* not in the JSON */
    uint8_t reserved[8];
    network_ip_address_t remote_address;
    uint8_t ipcp_accept_address;
    uint32_t auth;                /* 0 none, 1 chap */
    uint8_t refuse_chap;
    char hostname[32];
    ZEXconfig_password_t default_password;
} ZEXconfig_interfaces_ppp_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_ppp_t) == 684, "PPP settings size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_ppp_t, local_address) == 42, "PPP local address at 42");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_ppp_t, remote_address) == 86, "PPP remote-address at 86");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_ppp_t, default_password) == 160, "PPP default-password at 160");

ZEXobject_ref_t *ZEXconfig_interfaces_ppp_reflection_init(void);
void ZEXconfig_init_interfaces_ppp(void *o, void *parent);
int ZEXconfig_interfaces_ppp_auth_parse(const char *str, uint32_t *data);
const char *ZEXconfig_interfaces_ppp_auth_stringize(uint32_t value);
int ZEXconfig_check_interfaces_ppp_remote_address(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_ppp_local_address(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_ppp_default_password(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_ppp_mtu(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_ppp_mru(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_ppp_mtu_mru(void *root, void *o, uint32_t value, ZEXobject_error_description *err, const char *attr);

/* E1 link (type 81, 2,199 bytes): in use when bit 0 of its obj_flags is set. */
#define ZEXCONFIG_INTERFACES_E1_LINKS_CNT 52
typedef struct ZEX_PACKED ZEXconfig_interfaces_e1_link {
    ZEXobject_header_t hdr;
    uint32_t idx;                 /* link number, the list index 0-51; -1 until named */
    char description[256];
    char vrf[32];
    uint8_t shutdown;
    uint32_t load_average;
    uint8_t history_statistic;
    ZEXconfig_interfaces_ppp_t ppp;
    uint8_t mlppp;
    uint32_t multilink_group;     /* 1-4; -1: none */
    char security_zone[13];
    uint8_t tcp_header_compression;
    uint32_t compression_connections;
    uint8_t firewall_disable;
    uint8_t netflow_enable;
    uint32_t netflow_direction;
    uint8_t sflow_enable;
    uint8_t wan[349];             /* WAN node (type 39) */
    uint8_t qos[829];             /* QoS node (type 75) */
} ZEXconfig_interfaces_e1_link_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_e1_link_t) == 2199, "E1 link size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_e1_link_t, ppp) == 307, "E1 link ppp at 307");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_e1_link_t, wan) == 1021, "E1 link wan at 1021");

typedef struct ZEX_PACKED ZEXconfig_interfaces_e1_links {
    ZEXobject_header_t hdr;
    ZEXconfig_interfaces_e1_link_t element[ZEXCONFIG_INTERFACES_E1_LINKS_CNT];
} ZEXconfig_interfaces_e1_links_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_e1_links_t) == 114357, "E1 links size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_e1_link_t, vrf) == 269, "E1 link vrf-instance at 269");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_e1_link_t, mlppp) == 991, "E1 link mlppp at 991");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_e1_link_t, qos) == 1370, "E1 link qos at 1370");
#define ZEXCONFIG_INTERFACES_E1_LINKS_PER_UNIT 13

/* List filter of the E1 links: the members of one multilink bundle. */
typedef struct ZEX_PACKED ZEXconfig_interfaces_e1_links_filter {
    uint8_t parsed;               /* 1 once the whole text was accepted */
    uint8_t all;                  /* 1: every link */
    uint8_t units;                /* bit n: cluster unit n (1-4); 0: every unit */
    uint8_t reserved;
    int32_t multilink_group;      /* -1: none asked */
} ZEXconfig_interfaces_e1_links_filter_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_e1_links_filter_t) == 8, "E1 links filter size");

ZEXobject_ref_t *ZEXconfig_interfaces_e1_links_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_interfaces_e1_link_reflection_init(void);
void ZEXconfig_init_interfaces_e1_links(void *o, void *parent);
void ZEXconfig_init_interfaces_e1_link(void *o, void *parent);
int ZEXconfig_interfaces_e1_links_names_get(void *root, void *list, const char *filter, char **buff_str,
                                            uint32_t *buff_size, uint32_t *buff_curr_size);
int ZEXconfig_interfaces_e1_links_elements_range_get(void *list, uint32_t unit, uint32_t *first, uint32_t *last);
int ZEXconfig_interfaces_e1_links_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_e1_links_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_e1_links_private(void *list, const char *name, uint32_t idx, void *root);
int ZEXconfig_interfaces_e1_links_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_e1_links_filter_init(void *filter, const char *text);
int ZEXconfig_interfaces_e1_links_filter_is_filtered_object(void *filter, const void *element);
/* The slot of the E1 link in use with that descriptor, or -1. */
int ZEXconfig_interfaces_e1_links_search_e1_link_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc);
const char *ZEXconfig_interfaces_e1_link_name_get(const void *o);
int ZEXconfig_interfaces_e1_link_name_set(void *o, const char *name);
#pragma GCC visibility push(hidden) /* shared inside the library only */
int interfaces_e1_link_bswap(void *o, int order);
#pragma GCC visibility pop
int ZEXconfig_interfaces_e1_link_default(void *o, void *root, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_e1_link_load_average(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_e1_link_mlppp(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_e1_link_multilink_group(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_e1_link_security_zone(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_e1_link_shutdown(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_e1_link_tcp_header_compression(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_e1_link_vrf_instance(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_e1_link_for_change_vrf_instance(void *root, const ZEXconfig_interfaces_e1_link_t *o,
                                                               ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_e1_link(ZEXconfigs *cfgs, uint32_t e1_link_idx, ZEXobject_error_description *err);
/* 1 acceptable, 0 refused, -1 internal failure. */
int ZEXconfig_check_interfaces_e1_ip_address(ZEXconfigs *cfgs, uint32_t e1_link_idx, const ZEXconfig_interfaces_e1_link_t *o,
                                             const ZEXconfig_interfaces_ppp_t *ppp, ZEXobject_error_description *err);

/* ---- Multilink PPP bundles ------------------------------------------------------ */
/* Multilink bundle (type 83, 2,202 bytes): in use when bit 0 of its obj_flags is set. */
#define ZEXCONFIG_INTERFACES_MULTILINKS_CNT 4
typedef struct ZEX_PACKED ZEXconfig_interfaces_multilink {
    ZEXobject_header_t hdr;
    uint32_t idx;                 /* slot index 0-3 (bundle idx + 1); -1 until named */
    char description[256];
    char vrf[32];
    uint8_t shutdown;
    uint32_t load_average;
    uint8_t history_statistic;
    char security_zone[13];
    uint32_t mrru;
    uint32_t min_frag_size;
    uint8_t tcp_header_compression;
    uint32_t compression_connections;
    uint8_t firewall_disable;
    uint8_t netflow_enable;
    uint32_t netflow_direction;
    uint8_t sflow_enable;
    ZEXconfig_interfaces_ppp_t ppp;
    uint8_t wan[349];             /* WAN node (type 39) */
    uint8_t qos[829];             /* QoS node (type 75) */
} ZEXconfig_interfaces_multilink_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_multilink_t) == 2202, "multilink size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_multilink_t, vrf) == 269, "multilink vrf-instance at 269");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_multilink_t, security_zone) == 307, "multilink security-zone at 307");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_multilink_t, ppp) == 340, "multilink ppp at 340");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_multilink_t, wan) == 1024, "multilink wan at 1024");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_multilink_t, qos) == 1373, "multilink qos at 1373");

typedef struct ZEX_PACKED ZEXconfig_interfaces_multilinks {
    ZEXobject_header_t hdr;
    ZEXconfig_interfaces_multilink_t element[ZEXCONFIG_INTERFACES_MULTILINKS_CNT];
} ZEXconfig_interfaces_multilinks_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_multilinks_t) == 8817, "multilinks size");

ZEXobject_ref_t *ZEXconfig_interfaces_multilinks_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_interfaces_multilink_reflection_init(void);
void ZEXconfig_init_interfaces_multilinks(void *o, void *parent);
void ZEXconfig_init_interfaces_multilink(void *o, void *parent);
int ZEXconfig_interfaces_multilinks_names_get(void *root, void *list, const char *filter, char **buff_str,
                                              uint32_t *buff_size, uint32_t *buff_curr_size);
int ZEXconfig_interfaces_multilinks_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_multilinks_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_multilinks_private(void *list, const char *name, uint32_t idx, void *root);
int ZEXconfig_interfaces_multilinks_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* The slot of the multilink bundle in use with that descriptor, or -1. */
int ZEXconfig_interfaces_multilinks_search_multilink_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc);
const char *ZEXconfig_interfaces_multilink_name_get(const void *o);
int ZEXconfig_interfaces_multilink_name_set(void *o, const char *name);
int ZEXconfig_interfaces_multilink_default(void *o, void *root, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_multilink_load_average(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_multilink_security_zone(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_multilink_shutdown(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_multilink_tcp_header_compression(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_multilink_vrf_instance(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_multilink_for_change_vrf_instance(void *root, const ZEXconfig_interfaces_multilink_t *o,
                                                                 ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_multilink(ZEXconfigs *cfgs, uint32_t multilink_idx, ZEXobject_error_description *err);
/* 1 acceptable, 0 refused, -1 internal failure. */
int ZEXconfig_check_interfaces_mlink_ip_address(ZEXconfigs *cfgs, uint32_t multilink_idx, ZEXobject_error_description *err);
/* The timeslots of the E1 links of the bundle in use (all units, or those of
 * *units): each link's port counts its active timeslots when framed, all of
 * them otherwise; -1 when the bundle is not in use or on a failure. */
int ZEXconfig_multilink_e1_links_channels_count(const void *root, const ZEXconfig_iface_desc_t *desc, const ZEXobject_units_set *units);
/* The bundle's bandwidth in kbit/s: 64 per timeslot of
 * ZEXconfig_multilink_e1_links_channels_count, or -1 as that. */
int ZEXconfig_multilink_max_bandwidth_calculate(const void *root, const ZEXconfig_iface_desc_t *desc, const ZEXobject_units_set *units);

/* ---- Interface backup -------------------------------------------------------- */
typedef struct ZEX_PACKED ZEXconfig_interfaces_global_backup {
    ZEXobject_header_t hdr;
    uint8_t preemption;
    uint32_t mac_per_second;
    uint32_t mac_duplicate;
} ZEXconfig_interfaces_global_backup_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_global_backup_t) == 18, "global backup size");

typedef struct ZEX_PACKED ZEXconfig_interfaces_backup {
    ZEXobject_header_t hdr;
    ZEXconfig_iface_desc_t iface;   /* the slave; none while not configured */
    ZEXconfig_bf_vlans_t vlans;
} ZEXconfig_interfaces_backup_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_backup_t) == 532, "backup size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_backup_t, vlans) == 18, "backup vlans at 18");

ZEXobject_ref_t *ZEXconfig_interfaces_global_backup_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_interfaces_backup_reflection_init(void);
void ZEXconfig_init_interfaces_global_backup(void *o, void *parent);
void ZEXconfig_init_interfaces_backup(void *o, void *parent);
int ZEXconfig_interfaces_global_backup_default(void *o, void *root, ZEXobject_error_description *err);
int ZEXconfig_interfaces_backup_default(void *o, void *root, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_backup_iface(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);

/* Key field that places an E1 link element in cluster units. */
#define ZEXCONFIG_INTERFACES_E1_LINK_IDX_OFFSET 9  /* u32 E1 link index 0-51 */


#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
