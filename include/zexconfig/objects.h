/*
 * Object groups and schedules: the top-level nodes "object-group", "schedulers".
 */
#ifndef ZEXCONFIG_OBJECTS_H
#define ZEXCONFIG_OBJECTS_H

#include "zexconfig/types.h"
#include "network.h"
#include "zexobject.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* Service groups of "object-group": 500 inline groups of 1,394 bytes,
 * each with 64 inline port ranges (first and last port). */
#define ZEXCONFIG_OBJECT_GROUP_SERVICES_CNT 500
#define ZEXCONFIG_OBJECT_GROUP_SERVICE_PORTRANGES_CNT 64
typedef struct ZEX_PACKED ZEXconfig_object_group_service_portrange {
    ZEXobject_header_t hdr;
    uint32_t first;
    uint32_t last;
} ZEXconfig_object_group_service_portrange_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_service_portranges {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_service_portrange_t element[ZEXCONFIG_OBJECT_GROUP_SERVICE_PORTRANGES_CNT];
} ZEXconfig_object_group_service_portranges_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_service {
    ZEXobject_header_t hdr;
    char name[32];
    char description[256];
    ZEXconfig_object_group_service_portranges_t portranges;
} ZEXconfig_object_group_service_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_service_t) == 1394, "service group size");
typedef struct ZEX_PACKED ZEXconfig_object_group_services {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_service_t element[ZEXCONFIG_OBJECT_GROUP_SERVICES_CNT];
} ZEXconfig_object_group_services_t;
/* Members of a network group: two unit-ranged pointer lists of 5120 slots,
 * 1024 per unit index (0 the part common to all units, 1 to 4 the cluster
 * units); a member's unit is part of its name. */
#define ZEXCONFIG_OG_NETWORK_MEMBERS_CNT 5120
#define ZEXCONFIG_OG_NETWORK_MEMBERS_PER_UNIT 1024
typedef struct ZEX_PACKED ZEXconfig_object_group_network_prefix {
    ZEXobject_header_t hdr;
    uint32_t unit;               /* 0 to 4; 0xFFFFFFFF until named */
    network_ip_prefix_t value;
} ZEXconfig_object_group_network_prefix_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_network_prefix_t) == 53, "prefix member size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_object_group_network_prefix_t, value) == 13, "prefix value at 13");
typedef struct ZEX_PACKED ZEXconfig_object_group_network_iprange {
    ZEXobject_header_t hdr;
    uint32_t unit;
    network_ip_address_range_t value;
} ZEXconfig_object_group_network_iprange_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_network_iprange_t) == 85, "range member size");
typedef struct ZEX_PACKED ZEXconfig_object_group_network_prefixes {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_network_prefix_t *element[ZEXCONFIG_OG_NETWORK_MEMBERS_CNT];
} ZEXconfig_object_group_network_prefixes_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_network_ipranges {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_network_iprange_t *element[ZEXCONFIG_OG_NETWORK_MEMBERS_CNT];
} ZEXconfig_object_group_network_ipranges_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_network_prefixes_t) == 20489, "prefix list size");
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_network_ipranges_t) == 20489, "range list size");

/* Filter of both member lists: the IP-version mask and the unit (-1 every unit). */
typedef struct ZEX_PACKED ZEXconfig_object_group_network_members_filter {
    uint8_t set;
    uint32_t mask;
    int32_t unit;
} ZEXconfig_object_group_network_members_filter_t;

#define ZEXCONFIG_OBJECT_GROUP_NAME_SIZE 32
typedef struct ZEX_PACKED ZEXconfig_object_group_network {
    ZEXobject_header_t hdr;
    char name[ZEXCONFIG_OBJECT_GROUP_NAME_SIZE];
    char description[256];
    ZEXconfig_object_group_network_prefixes_t prefixes;
    ZEXconfig_object_group_network_ipranges_t ipranges;
} ZEXconfig_object_group_network_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_network_t) == 41275, "network group size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_object_group_network_t, prefixes) == 297, "prefixes at 297");

/* Network groups: a sorted list of 500 pointer slots. */
#define ZEXCONFIG_OBJECT_GROUP_NETWORKS_CNT 500
typedef struct ZEX_PACKED ZEXconfig_object_group_networks {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_network_t *element[ZEXCONFIG_OBJECT_GROUP_NETWORKS_CNT];
} ZEXconfig_object_group_networks_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_networks_t) == 2009, "network group list size");

/* Filter of the network-group list: "all", or the one group name to show
 * (the caller's text, not copied). */
typedef struct ZEX_PACKED ZEXconfig_object_group_networks_filter {
    uint8_t set;
    uint8_t all;
    const char *name;
} ZEXconfig_object_group_networks_filter_t;

/* MAC groups of "macs" (499 inline groups of 1,842 bytes each, at
 * ZEXCONFIG_OBJECT_GROUP_MACS_OFFSET): the group record and its 64 inline
 * MAC addresses with their wildcard masks. */
#define ZEXCONFIG_OBJECT_GROUP_MAC_ADDRESSES_CNT 64
typedef struct ZEX_PACKED ZEXconfig_object_group_mac_address {
    ZEXobject_header_t hdr;
    network_mac_address_wildcard_t value;
} ZEXconfig_object_group_mac_address_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_mac_addresses {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_mac_address_t element[ZEXCONFIG_OBJECT_GROUP_MAC_ADDRESSES_CNT];
} ZEXconfig_object_group_mac_addresses_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_mac {
    ZEXobject_header_t hdr;
    char name[32];
    char description[256];
    ZEXconfig_object_group_mac_addresses_t addresses;
} ZEXconfig_object_group_mac_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_mac_t) == 1842, "MAC group size");

/* "object-group": ZEXconfig_type__object_group (398), 4,331,290 bytes at root offset 27,987,714. */
typedef struct ZEX_PACKED ZEXconfig_object_group {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_networks_t networks;
    ZEXconfig_object_group_services_t services;
    uint8_t rest[3632263];   /* "macs" and the lists after it: not declared yet */
} ZEXconfig_object_group_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_t) == 4331290, "object_group record size");
#define ZEXCONFIG_OBJECT_GROUP_MACS_OFFSET 699027  /* "macs", read by other areas */
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_object_group_t, rest) == ZEXCONFIG_OBJECT_GROUP_MACS_OFFSET, "macs at 699027");
ZEXobject_ref_t *ZEXconfig_object_group_reflection_init(void);
void ZEXconfig_init_object_group(void *o, void *parent);

/* ---- Network groups */
ZEXobject_ref_t *ZEXconfig_object_group_networks_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_object_group_network_reflection_init(void);
void ZEXconfig_init_object_group_networks(void *list, void *parent);
void ZEXconfig_init_object_group_network(void *group, void *parent);
int ZEXconfig_object_group_networks_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_object_group_networks_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_object_group_networks_clear(void *list, uint32_t idx);
int ZEXconfig_object_group_networks_filter_init(void *filter, const char *text);
int ZEXconfig_object_group_networks_filter_is_filtered_object(void *filter, const void *group);
void *ZEXconfig_object_group_networks_search_network_by_name(void *list, const char *name, void *root);
const char *ZEXconfig_object_group_network_name_get(const void *group);
int ZEXconfig_object_group_network_name_set(void *group, const char *name);
void *ZEXconfig_object_group_network_default_get(void);
/* 0 when no part of the root's configuration names the group, else -1 with
 * one line naming the first user found written at the start of the error
 * text (the record's end pointer stays). Null arguments: -1, nothing written. */
int ZEXconfig_object_group_network_check_allow_remove(void *root, const void *group, ZEXobject_error_description *err);
/* Removes one group (type 400) after the reference check: cleared and
 * initialised again in its slot, not in use; flags bit value 2 sorts the
 * list again. 0, or -1 (another type, or a user: the group unchanged). */
int ZEXconfig_object_group_network_default(void *group, void *root, ZEXobject_error_description *err, uint32_t flags);
/* Resets the list (type 399): every group in use from the highest slot down,
 * then the list itself. -1 at the first group refused: groups reset so far
 * stay reset, the others and the list stay as they were. */
int ZEXconfig_object_group_networks_default(void *list, void *root, ZEXobject_error_description *err);

/* ---- Members of a network group (the range list has the same set) */
#define ZEXCONFIG_OG_MEMBER_FUNCTIONS(list, one)                                                                   \
    ZEXobject_ref_t *ZEXconfig_object_group_network_##list##_reflection_init(void);                                \
    ZEXobject_ref_t *ZEXconfig_object_group_network_##one##_reflection_init(void);                                 \
    void ZEXconfig_init_object_group_network_##list(void *list, void *parent);                                     \
    void ZEXconfig_init_object_group_network_##one(void *element, void *parent);                                   \
    int ZEXconfig_object_group_network_##list##_alloc(void *list, const char *name, void *root,                    \
                                                      ZEXobject_error_description *err);                            \
    int ZEXconfig_object_group_network_##list##_search(void *list, const char *name, void *root,                   \
                                                       ZEXobject_error_description *err);                           \
    int ZEXconfig_object_group_network_##list##_create(void *list, const char *name, void *root,                   \
                                                       ZEXobject_error_description *err);                           \
    int ZEXconfig_object_group_network_##list##_clear(void *list, uint32_t idx);                                   \
    int ZEXconfig_object_group_network_##list##_names_get(void *context, void *list, const char *filter,           \
                                                          char **text, uint32_t *size, uint32_t *used);             \
    int ZEXconfig_object_group_network_##list##_filter_init(void *filter, const char *text);                       \
    int ZEXconfig_object_group_network_##list##_filter_is_filtered_object(void *filter, const void *element);      \
    int ZEXconfig_object_group_network_##list##_elements_range_get(void *list, uint32_t unit, uint32_t *first,     \
                                                                   uint32_t *last);                                 \
    const char *ZEXconfig_object_group_network_##one##_name_get(const void *element);                              \
    int ZEXconfig_object_group_network_##one##_name_set(void *element, const char *name);                          \
    void *ZEXconfig_object_group_network_##one##_default_get(void);                                                \
    int ZEXconfig_object_group_network_##one##_default(void *element, void *root, ZEXobject_error_description *err);
ZEXCONFIG_OG_MEMBER_FUNCTIONS(prefixes, prefix)
ZEXCONFIG_OG_MEMBER_FUNCTIONS(ipranges, iprange)
#undef ZEXCONFIG_OG_MEMBER_FUNCTIONS

/* ---- Walks and queries over the members of a network group. A walk visits
 * the units of the set in increasing order and each unit's block in slot
 * order, members of the versions of the mask only. A member handler gets
 * the list iterator: ZEXobject_LIST_it_next_unit settles the current unit,
 * ZEXobject_LIST_it_break ends the walk; a nonzero result ends the walk and
 * becomes its result. The host handler gets the units-set iterator and sets
 * its stop mark (1 the unit is settled, 2 everything is). */
typedef int32_t (*ZEXconfig_og_network_iprange_handler_t)(void *ctx, const network_ip_address_range_t *range,
                                                          ZEXobject_LIST_it *it);
typedef int32_t (*ZEXconfig_og_network_prefix_handler_t)(void *ctx, const network_ip_prefix_t *prefix, ZEXobject_LIST_it *it);
typedef int32_t (*ZEXconfig_og_network_host_handler_t)(void *ctx, const network_ip_address_t *host,
                                                       ZEXobject_units_set_iterator *it);
int ZEXconfig_og_network_iprange_foreach(const ZEXobject_units_set *units, const void *group, uint32_t versions, void *ctx,
                                         ZEXconfig_og_network_iprange_handler_t handler);
int ZEXconfig_og_network_prefix_foreach(const ZEXobject_units_set *units, const void *group, uint32_t versions, void *ctx,
                                        ZEXconfig_og_network_prefix_handler_t handler);
int ZEXconfig_og_network_foreach_host(const ZEXobject_units_set *units, const void *group, uint32_t versions, void *ctx,
                                      ZEXconfig_og_network_host_handler_t handler);
int ZEXconfig_og_network_ipranges_count(const ZEXobject_units_set *units, const void *group, uint32_t versions);
int ZEXconfig_og_network_prefixes_count(const ZEXobject_units_set *units, const void *group, uint32_t versions);
int ZEXconfig_og_network_hosts_count(const ZEXobject_units_set *units, const void *group, uint32_t versions);
int ZEXconfig_og_network_get_first_iprange(const ZEXobject_units_set *units, const void *group, uint32_t versions,
                                           network_ip_address_range_t *range, int32_t *unit);
int ZEXconfig_og_network_ipranges_get_first_ip_addr(const ZEXobject_units_set *units, const void *group, uint32_t versions,
                                                    network_ip_address_t *addr, int32_t *unit);
int ZEXconfig_og_network_get_first_prefix(const ZEXobject_units_set *units, const void *group, uint32_t versions,
                                          network_ip_prefix_t *prefix, int32_t *unit);
int ZEXconfig_og_network_get_first_host(const ZEXobject_units_set *units, const void *group, uint32_t versions,
                                        network_ip_address_t *addr, int32_t *unit);
/* A MAC group's first address in use decides: 1 a valid address with its
 * mask, -1 an invalid one (logged) or a null group, 0 none in use. */
int ZEXconfig_og_network_any_mac_exist(const void *group);
/* 1 a range member overlaps, 2 only a prefix member does, 0 none; found
 * points at the member's value inside the group. */
int ZEXconfig_og_network_get_first_overlap(const ZEXobject_units_set *units, const void *group,
                                           const network_ip_address_range_t *range, const void **found, int32_t *unit);
int ZEXconfig_og_network_iprefix_route_overlap(const ZEXobject_units_set *units, const void *group,
                                               const network_ip_prefix_route_t *prefix, const void **found, int32_t *unit);

/* ---- Tests per cluster unit: 1 the statement holds on every unit asked,
 * 0 it fails on some (the units in out, which may be null), -1 bad arguments
 * or a failed walk. A member of the common part (unit 0) counts for every
 * unit. The two overlap tests answer 1 when an overlap exists. */
int ZEXconfig_og_network_any_iprange_exist(const ZEXobject_units_set *units, const void *group, uint32_t versions,
                                           ZEXobject_units_set *out);
int ZEXconfig_og_network_any_prefix_exist(const ZEXobject_units_set *units, const void *group, uint32_t versions,
                                          ZEXobject_units_set *out);
int ZEXconfig_og_network_any_host_exist(const ZEXobject_units_set *units, const void *group, uint32_t versions,
                                        ZEXobject_units_set *out);
int ZEXconfig_og_network_prefix_exist(const ZEXobject_units_set *units, const void *group, const network_ip_prefix_t *prefix,
                                      ZEXobject_units_set *out);
int ZEXconfig_og_network_host_exist(const ZEXobject_units_set *units, const void *group, const network_ip_address_t *host,
                                    ZEXobject_units_set *out);
int ZEXconfig_og_network_no_iprange_exist(const ZEXobject_units_set *units, const void *group, uint32_t versions,
                                          ZEXobject_units_set *out);
int ZEXconfig_og_network_host_noexist(const ZEXobject_units_set *units, const void *group, const network_ip_address_t *host,
                                      ZEXobject_units_set *out);
int ZEXconfig_og_network_check_range_overlap(const ZEXobject_units_set *units, const void *group,
                                             const network_ip_address_range_t *range, ZEXobject_units_set *out);
int ZEXconfig_og_network_check_overlap(const ZEXobject_units_set *units, const void *group1, const void *group2,
                                       uint32_t versions, ZEXobject_units_set *out);
int ZEXconfig_og_network_prefixes_count_in_range(const ZEXobject_units_set *units, const void *group, uint32_t versions,
                                                 int32_t min, int32_t max, ZEXobject_units_set *out);
int ZEXconfig_og_network_ipranges_count_in_range(const ZEXobject_units_set *units, const void *group, uint32_t versions,
                                                 int32_t min, int32_t max, ZEXobject_units_set *out);
int ZEXconfig_og_network_host_count_in_range(const ZEXobject_units_set *units, const void *group, uint32_t versions,
                                             int32_t min, int32_t max, ZEXobject_units_set *out);
/* 1 every prefix walked has a length in [min, max]; 0 with the first that
 * has not (copied to prefix, its unit stored); -1. */
int ZEXconfig_og_network_prefix_len_in_range(const ZEXobject_units_set *units, const void *group, uint32_t versions,
                                             int32_t min, int32_t max, network_ip_prefix_t *prefix, int32_t *unit);

/* ---- Rule match criteria: tagged values that begin with the "not" byte. */
typedef struct ZEX_PACKED ZEXconfig_match_address {
    uint8_t negate;
    uint8_t kind;   /* 1 prefix, 2 range, 4 object group, 3 and 5 no value */
    union ZEX_PACKED {
        network_ip_prefix_t prefix;
        network_ip_address_range_t range;
        struct ZEX_PACKED {
            uint8_t sort;   /* 2 domain-name group, 3 country group, otherwise network group */
            char name[71];
        } group;
    } value;
} ZEXconfig_match_address_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_match_address_t) == 74, "address criterion size");
typedef struct ZEX_PACKED ZEXconfig_match_address_port {
    uint8_t negate;
    uint8_t kind;   /* 1 address and port, 2 address-port group, 3 no value */
    union ZEX_PACKED {
        network_ip_address_port_t pair;
        char name[40];
    } value;
} ZEXconfig_match_address_port_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_match_address_port_t) == 42, "address-port criterion size");
typedef struct ZEX_PACKED ZEXconfig_match_port {
    uint8_t negate;
    uint8_t kind;   /* 2 service group, 3 no value, otherwise a literal port value */
    union ZEX_PACKED {
        network_ip_port_range_t ports;
        char name[32];
    } value;
} ZEXconfig_match_port_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_match_port_t) == 34, "port criterion size");
typedef struct ZEX_PACKED ZEXconfig_match_mac {
    uint8_t negate;
    uint8_t value[33];
} ZEXconfig_match_mac_t;
typedef struct ZEX_PACKED ZEXconfig_match_text128 {
    uint8_t negate;
    char text[128];
} ZEXconfig_match_protocol_t;
typedef struct ZEX_PACKED ZEXconfig_match_icmp {
    uint8_t negate;
    char type[128];
    int32_t code;   /* -1 none */
} ZEXconfig_match_icmp_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_match_icmp_t) == 133, "ICMP criterion size");
typedef struct ZEX_PACKED ZEXconfig_match_application {
    uint8_t negate;
    char text[32];
} ZEXconfig_match_application_t;
/* The units on which a criterion uses IPv4 and IPv6. */
typedef struct ZEX_PACKED ZEXconfig_match_versions {
    ZEXobject_units_set v4;
    ZEXobject_units_set v6;
} ZEXconfig_match_versions_t;
typedef int (*ZEXconfig_match_versions_cmp_fn)(const ZEXconfig_match_versions_t *src, const ZEXconfig_match_versions_t *dst,
                                                ZEXobject_units_set *failed_units, const void *cmp_data);

void ZEXconfig_match_command_init(void *command);
int ZEXconfig_match_mac_is_default(const void *value);
int ZEXconfig_match_protocol_is_default(const void *value);
int ZEXconfig_match_address_is_default(const void *value);
int ZEXconfig_match_address_port_is_default(const void *value);
int ZEXconfig_match_port_is_default(const void *value);
int ZEXconfig_match_icmp_is_default(const void *value);
int ZEXconfig_match_application_is_default(const void *value);
int ZEXconfig_match_ip_opts_type_is_default(const void *value);
int ZEXconfig_match_fragment_type_is_default(const void *value);
int ZEXconfig_match_destination_nat_type_is_default(const void *value);
char *ZEXconfig_match_protocol_stringize(char *dst, const void *value, size_t size);
char *ZEXconfig_match_application_stringize(char *dst, const void *value, size_t size);
char *ZEXconfig_match_mac_stringize(char *dst, const void *value, size_t size);
char *ZEXconfig_match_address_stringize(char *dst, const void *value, size_t size);
char *ZEXconfig_match_address_port_stringize(char *dst, const void *value, size_t size);
char *ZEXconfig_match_port_stringize(char *dst, const void *value, size_t size);
char *ZEXconfig_match_icmp_stringize(char *dst, const void *value, size_t size);
char *ZEXconfig_match_ip_opts_type_stringize(char *dst, const void *value, size_t size);
char *ZEXconfig_match_fragment_type_stringize(char *dst, const void *value, size_t size);
char *ZEXconfig_match_destination_nat_type_stringize(char *dst, const void *value, size_t size);
int ZEXconfig_match_port_is_set(const void *value);
int ZEXconfig_match_address_is_set(const void *value);
int ZEXconfig_match_address_port_is_set(const void *value);
int ZEXconfig_match_addresses_are_same_version(void *root, const void *src, const void *dst, ZEXobject_units_set *failed_units,
                                               ZEXconfig_match_versions_cmp_fn cmp, const void *cmp_data);
int ZEXconfig_match_address_ports_are_same_version(void *root, const void *src, const void *dst,
                                                   ZEXobject_units_set *failed_units, ZEXconfig_match_versions_cmp_fn cmp,
                                                   const void *cmp_data);
int ZEXconfig_match_same_version(const ZEXconfig_match_versions_t *src, const ZEXconfig_match_versions_t *dst,
                                 ZEXobject_units_set *failed_units, const void *cmp_data);
int ZEXconfig_match_same_version_all(const ZEXconfig_match_versions_t *src, const ZEXconfig_match_versions_t *dst,
                                     ZEXobject_units_set *failed_units);
int ZEXconfig_match_address_is_valid(char *text, const void *value);

/* Filter texts of the member lists: "<versions>;<unit>" and the version part
 * alone. 1 a word was read, 0 none, -1 invalid. */
int ref_network_filter_fill(uint32_t *mask, int32_t *unit, const char *text);
int ref_network_filter_version_fill(uint32_t *mask, const char *text);

/* "schedulers": ZEXconfig_type__schedulers (723), 49 bytes at root offset 58,824,616. */
typedef struct ZEX_PACKED ZEXconfig_schedulers {
    ZEXobject_header_t hdr;
    uint8_t data[40];   /* fields not declared yet */
} ZEXconfig_schedulers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_schedulers_t) == 49, "schedulers record size");
ZEXobject_ref_t *ZEXconfig_schedulers_reflection_init(void);
void ZEXconfig_init_schedulers(void *o, void *parent);

/* Area check of the validation of the candidate (schedulers). */
int ZEXconfig_check_schedulers(ZEXconfigs *cfgs, ZEXconfig_schedulers_t *schedulers, ZEXobject_error_description *err);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
