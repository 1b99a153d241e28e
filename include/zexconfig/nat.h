/*
 * NAT and flow export: the top-level nodes "nat", "netflow", "sflow".
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_NAT_H
#define ZEXCONFIG_NAT_H

#include "zexconfig/types.h"
#include "network.h"
#include "zexconfig_iface.h"
#include "zexconfig/objects.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

#define ZEXCONFIG_NAT_LIST_CNT 512
#define ZEXCONFIG_NAT_NAME_SIZE 32
#define ZEXCONFIG_NAT_DESCRIPTION_SIZE 256
#define ZEXCONFIG_NAT_ZONE_SIZE 13

/* Ruleset binding types ("ruleset_type") and action types ("nat_type"). */
enum {
    ZEXCONFIG_NAT_RULESET_NONE = 0,
    ZEXCONFIG_NAT_RULESET_INTERFACE = 1,
    ZEXCONFIG_NAT_RULESET_TUNNEL = 2,
    ZEXCONFIG_NAT_RULESET_ZONE = 3,
    ZEXCONFIG_NAT_RULESET_DEFAULT = 4
};
enum { ZEXCONFIG_NAT_DNAT_OFF = 0, ZEXCONFIG_NAT_DNAT_POOL = 1, ZEXCONFIG_NAT_DNAT_NETMAP = 2, ZEXCONFIG_NAT_DNAT_DEFAULT = 3 };
enum {
    ZEXCONFIG_NAT_SNAT_OFF = 0,
    ZEXCONFIG_NAT_SNAT_POOL = 1,
    ZEXCONFIG_NAT_SNAT_NETMAP = 2,
    ZEXCONFIG_NAT_SNAT_INTERFACE = 3,
    ZEXCONFIG_NAT_SNAT_DEFAULT = 4
};

/* Destination pool (type 172): one address and optionally one port. */
typedef struct ZEX_PACKED ZEXconfig_nat_destination_pool {
    ZEXobject_header_t hdr;
    char name[ZEXCONFIG_NAT_NAME_SIZE];
    char description[ZEXCONFIG_NAT_DESCRIPTION_SIZE];
    network_ip_address_t address;   /* "address" */
    network_ip_port_t port;         /* "port" */
} ZEXconfig_nat_destination_pool_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_nat_destination_pool_t) == 337, "destination pool size");
/* Source pool (type 163): an address range, optionally a port range. */
typedef struct ZEX_PACKED ZEXconfig_nat_source_pool {
    ZEXobject_header_t hdr;
    char name[ZEXCONFIG_NAT_NAME_SIZE];
    char description[ZEXCONFIG_NAT_DESCRIPTION_SIZE];
    network_ip_address_range_t address_range;   /* "address_range" */
    uint8_t use_port_range;                     /* "use_port_range" */
    network_ip_port_range_t port_range;         /* "port_range" */
    uint8_t persistent;                         /* "persistent" */
} ZEXconfig_nat_source_pool_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_nat_source_pool_t) == 379, "source pool size");

/* Binding of a ruleset (destination "from", type 177; source "to", type 168). */
typedef struct ZEX_PACKED ZEXconfig_nat_binding {
    ZEXobject_header_t hdr;
    uint32_t ruleset_type;                 /* "ruleset_type" */
    ZEXconfig_iface_desc_t interface;      /* "interface" */
    ZEXconfig_iface_desc_t tunnel;         /* "tunnel" */
    char zone[ZEXCONFIG_NAT_ZONE_SIZE];    /* "zone" */
} ZEXconfig_nat_binding_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_nat_binding_t) == 44, "binding size");
typedef ZEXconfig_nat_binding_t ZEXconfig_nat_destination_from_t;
typedef ZEXconfig_nat_binding_t ZEXconfig_nat_source_to_t;

/* Rule actions ("then"): destination (type 178) and source (type 169). */
typedef struct ZEX_PACKED ZEXconfig_nat_destination_then {
    ZEXobject_header_t hdr;
    uint32_t nat_type;                     /* "nat_type" */
    char pool[ZEXCONFIG_NAT_NAME_SIZE];    /* "pool" */
    network_ip_prefix_t netmap;            /* "netmap" */
} ZEXconfig_nat_destination_then_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_nat_destination_then_t) == 85, "destination action size");
/* The source action's "interface" value: word 1 when a port range is given. */
typedef struct ZEX_PACKED ZEXconfig_nat_interface_action {
    uint32_t has_ports;
    network_ip_port_range_t ports;
} ZEXconfig_nat_interface_action_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_nat_interface_action_t) == 12, "interface action size");
typedef struct ZEX_PACKED ZEXconfig_nat_source_then {
    ZEXobject_header_t hdr;
    uint32_t nat_type;                     /* "nat_type" */
    char pool[ZEXCONFIG_NAT_NAME_SIZE];    /* "pool" */
    network_ip_prefix_t netmap;            /* "netmap" */
    uint8_t static_nat;                    /* "static_nat" */
    ZEXconfig_nat_interface_action_t interface;   /* "interface" */
} ZEXconfig_nat_source_then_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_nat_source_then_t) == 98, "source action size");

/* Match criteria of a rule (type 158). */
typedef struct ZEX_PACKED ZEXconfig_match_nat {
    ZEXobject_header_t hdr;
    ZEXconfig_match_protocol_t protocol;                   /* "protocol" */
    ZEXconfig_match_address_t source_address;              /* "source_address" */
    ZEXconfig_match_address_t destination_address;         /* "destination_address" */
    ZEXconfig_match_port_t source_port;                    /* "source_port" */
    ZEXconfig_match_port_t destination_port;               /* "destination_port" */
    ZEXconfig_match_address_port_t source_address_port;    /* "source_address_port" */
    ZEXconfig_match_address_port_t destination_address_port; /* "destination_address_port" */
    ZEXconfig_match_icmp_t icmp;                           /* "icmp" */
} ZEXconfig_match_nat_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_match_nat_t) == 571, "match node size");

/* Rules (destination type 176, source type 167), keyed "rule %d". */
typedef struct ZEX_PACKED ZEXconfig_nat_destination_rule {
    ZEXobject_header_t hdr;
    int32_t number;
    char description[ZEXCONFIG_NAT_DESCRIPTION_SIZE];   /* "description" */
    uint8_t enable;                                     /* "enable" */
    ZEXconfig_nat_destination_then_t then;              /* "then" */
    ZEXconfig_match_nat_t match;                        /* "match" */
} ZEXconfig_nat_destination_rule_t;
typedef struct ZEX_PACKED ZEXconfig_nat_source_rule {
    ZEXobject_header_t hdr;
    int32_t number;
    char description[ZEXCONFIG_NAT_DESCRIPTION_SIZE];
    uint8_t enable;                                     /* "enable" */
    uint8_t chkoif;                                     /* "chkoif" */
    ZEXconfig_nat_source_then_t then;                   /* "then" */
    ZEXconfig_match_nat_t match;                        /* "match" */
} ZEXconfig_nat_source_rule_t;
/* The rule lists (destination type 175, source type 166): 512 pointer slots,
 * the rules in use packed from slot 0 in ascending number. */
typedef struct ZEX_PACKED ZEXconfig_nat_destination_rules {
    ZEXobject_header_t hdr;
    ZEXconfig_nat_destination_rule_t *element[ZEXCONFIG_NAT_LIST_CNT];
} ZEXconfig_nat_destination_rules_t;
typedef struct ZEX_PACKED ZEXconfig_nat_source_rules {
    ZEXobject_header_t hdr;
    ZEXconfig_nat_source_rule_t *element[ZEXCONFIG_NAT_LIST_CNT];
} ZEXconfig_nat_source_rules_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_nat_source_rules_t) == 2057, "rule list size");

/* Rulesets (destination type 174, source type 165). */
typedef struct ZEX_PACKED ZEXconfig_nat_destination_ruleset {
    ZEXobject_header_t hdr;
    char name[ZEXCONFIG_NAT_NAME_SIZE];
    char description[ZEXCONFIG_NAT_DESCRIPTION_SIZE];   /* "description" */
    char vrf_instance[ZEXCONFIG_NAT_NAME_SIZE];         /* "vrf-instance"; empty: the global VRF */
    ZEXconfig_nat_destination_from_t from;              /* "from" */
    ZEXconfig_nat_destination_rules_t rules;            /* "rules" */
} ZEXconfig_nat_destination_ruleset_t;
typedef struct ZEX_PACKED ZEXconfig_nat_source_ruleset {
    ZEXobject_header_t hdr;
    char name[ZEXCONFIG_NAT_NAME_SIZE];
    char description[ZEXCONFIG_NAT_DESCRIPTION_SIZE];
    char vrf_instance[ZEXCONFIG_NAT_NAME_SIZE];         /* "vrf-instance" */
    ZEXconfig_nat_source_to_t to;                       /* "to" */
    ZEXconfig_nat_source_rules_t rules;                 /* "rules" */
} ZEXconfig_nat_source_ruleset_t;
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_nat_destination_ruleset_t, from) == 329, "binding at 329");

/* The pool and ruleset lists of a direction: 512 pointer slots each. The
 * elements in use lie packed from slot 0; a name is its element's first field
 * after the header. */
typedef struct ZEX_PACKED ZEXconfig_nat_destination_pools {
    ZEXobject_header_t hdr;
    ZEXconfig_nat_destination_pool_t *element[ZEXCONFIG_NAT_LIST_CNT];
} ZEXconfig_nat_destination_pools_t;
typedef struct ZEX_PACKED ZEXconfig_nat_source_pools {
    ZEXobject_header_t hdr;
    ZEXconfig_nat_source_pool_t *element[ZEXCONFIG_NAT_LIST_CNT];
} ZEXconfig_nat_source_pools_t;
typedef struct ZEX_PACKED ZEXconfig_nat_destination_rulesets {
    ZEXobject_header_t hdr;
    ZEXconfig_nat_destination_ruleset_t *element[ZEXCONFIG_NAT_LIST_CNT];
} ZEXconfig_nat_destination_rulesets_t;
typedef struct ZEX_PACKED ZEXconfig_nat_source_rulesets {
    ZEXobject_header_t hdr;
    ZEXconfig_nat_source_ruleset_t *element[ZEXCONFIG_NAT_LIST_CNT];
} ZEXconfig_nat_source_rulesets_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_nat_destination_rulesets_t) == 2057, "nat list size");
/* "destination" (type 170) and "source" (type 161). */
typedef struct ZEX_PACKED ZEXconfig_nat_destination {
    ZEXobject_header_t hdr;
    ZEXconfig_nat_destination_pools_t pools;        /* "pools" */
    ZEXconfig_nat_destination_rulesets_t rulesets;  /* "rulesets" */
} ZEXconfig_nat_destination_t;
typedef struct ZEX_PACKED ZEXconfig_nat_source {
    ZEXobject_header_t hdr;
    ZEXconfig_nat_source_pools_t pools;
    ZEXconfig_nat_source_rulesets_t rulesets;
} ZEXconfig_nat_source_t;
/* "alg" (type 160): one switch per gateway. */
typedef struct ZEX_PACKED ZEXconfig_nat_alg {
    ZEXobject_header_t hdr;
    uint8_t ftp;
    uint8_t sip;
    uint8_t gre;
    uint8_t pptp;
    uint8_t h323;
    uint8_t snmp;
} ZEXconfig_nat_alg_t;

/* "nat": ZEXconfig_type__nat (159), 8,270 bytes at root offset 27,979,444. */
typedef struct ZEX_PACKED ZEXconfig_nat {
    ZEXobject_header_t hdr;
    ZEXconfig_nat_destination_t destination;
    ZEXconfig_nat_source_t source;
    ZEXconfig_nat_alg_t alg;
} ZEXconfig_nat_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_nat_t) == 8270, "nat record size");
/* The ruleset lists of "nat" "destination" and "nat" "source". */
#define ZEXCONFIG_NAT_DESTINATION_RULESETS_OFFSET 2075
#define ZEXCONFIG_NAT_SOURCE_RULESETS_OFFSET 6198
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_nat_t, destination.rulesets) == ZEXCONFIG_NAT_DESTINATION_RULESETS_OFFSET,
                  "destination rulesets at 2075");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_nat_t, source.rulesets) == ZEXCONFIG_NAT_SOURCE_RULESETS_OFFSET, "source rulesets at 6198");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_nat_t, alg) == 8255, "alg at 8255");

/* ---- Flow export ---------------------------------------------------------- */
#define ZEXCONFIG_FLOW_HOSTS_CNT 10
/* NetFlow collector (type 629), keyed "<address> <vrf>" ("1": the global VRF). */
typedef struct ZEX_PACKED ZEXconfig_netflow_host {
    ZEXobject_header_t hdr;
    network_ip_address_t address;
    uint32_t port;                          /* "port" */
    network_ip_address_t source_address;    /* "source-address" */
    char vrf[ZEXCONFIG_NAT_NAME_SIZE];
} ZEXconfig_netflow_host_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_netflow_host_t) == 117, "netflow collector size");
typedef struct ZEX_PACKED ZEXconfig_netflow_hosts {
    ZEXobject_header_t hdr;
    ZEXconfig_netflow_host_t element[ZEXCONFIG_FLOW_HOSTS_CNT];
} ZEXconfig_netflow_hosts_t;
/* NetFlow global settings (type 627). */
typedef struct ZEX_PACKED ZEXconfig_netflow_global {
    ZEXobject_header_t hdr;
    uint8_t enable;
    uint32_t version;
    uint32_t maxflows;
    uint32_t refresh_rate;
    uint32_t inactive_timeout;
    uint32_t domain_id;
    uint32_t active_timeout;
    uint8_t http_host_export;
    uint8_t http_url_export;
    uint8_t proxy_event_export;
    uint32_t self_ifindex;
    uint8_t ttl_export;
} ZEXconfig_netflow_global_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_netflow_global_t) == 42, "netflow global size");

/* "netflow": ZEXconfig_type__netflow (626), 1,230 bytes at root offset 71,398,353. */
typedef struct ZEX_PACKED ZEXconfig_netflow {
    ZEXobject_header_t hdr;
    ZEXconfig_netflow_global_t global;   /* "global" */
    ZEXconfig_netflow_hosts_t hosts;     /* "hosts" */
} ZEXconfig_netflow_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_netflow_t) == 1230, "netflow record size");
ZEXobject_ref_t *ZEXconfig_netflow_reflection_init(void);
void ZEXconfig_init_netflow(void *o, void *parent);

/* sFlow collector (type 633) and settings (type 631). */
typedef struct ZEX_PACKED ZEXconfig_sflow_host {
    ZEXobject_header_t hdr;
    network_ip_address_t address;
    uint32_t port;                          /* "port" */
    char vrf[ZEXCONFIG_NAT_NAME_SIZE];
} ZEXconfig_sflow_host_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_sflow_host_t) == 81, "sflow collector size");
typedef struct ZEX_PACKED ZEXconfig_sflow_hosts {
    ZEXobject_header_t hdr;
    ZEXconfig_sflow_host_t element[ZEXCONFIG_FLOW_HOSTS_CNT];
} ZEXconfig_sflow_hosts_t;
typedef struct ZEX_PACKED ZEXconfig_sflow_global {
    ZEXobject_header_t hdr;
    uint8_t enable;
    uint32_t refresh_rate;
    uint32_t sample_rate;
    network_ip_address_t agent_ip;
} ZEXconfig_sflow_global_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_sflow_global_t) == 54, "sflow global size");

/* "sflow": ZEXconfig_type__sflow (630), 882 bytes at root offset 71,399,583. */
typedef struct ZEX_PACKED ZEXconfig_sflow {
    ZEXobject_header_t hdr;
    ZEXconfig_sflow_global_t global;   /* "global" */
    ZEXconfig_sflow_hosts_t hosts;     /* "hosts" */
} ZEXconfig_sflow_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_sflow_t) == 882, "sflow record size");
#define ZEXCONFIG_SFLOW_GLOBAL_OFFSET 9  /* "global", read by the validation driver */
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_sflow_t, global) == ZEXCONFIG_SFLOW_GLOBAL_OFFSET, "sflow global at 9");
ZEXobject_ref_t *ZEXconfig_sflow_reflection_init(void);
void ZEXconfig_init_sflow(void *o, void *parent);

/* ---- Node functions of NAT and flow export ------------------------------ */
#define ZEXCONFIG_NAT_NODE(name)                                  \
    ZEXobject_ref_t *ZEXconfig_##name##_reflection_init(void);    \
    void ZEXconfig_init_##name(void *o, void *parent);
/* A pointer-slot list of pools or rulesets: create (the name is stored by the
 * element's name-set afterwards), alloc, clear of one slot and the reset of
 * every element; the elements' name functions, initial record and reset. */
#define ZEXCONFIG_NAT_PLIST(list, one)                                                                        \
    ZEXCONFIG_NAT_NODE(list)                                                                                  \
    ZEXCONFIG_NAT_NODE(one)                                                                                   \
    int ZEXconfig_##list##_create(void *list, const char *name, void *root, ZEXobject_error_description *err); \
    int ZEXconfig_##list##_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);  \
    int ZEXconfig_##list##_clear(void *list, uint32_t idx);                                                   \
    int ZEXconfig_##list##_default(void *list, void *root, ZEXobject_error_description *err, uint32_t flags); \
    const char *ZEXconfig_##one##_name_get(const void *o);                                                    \
    int ZEXconfig_##one##_name_set(void *o, const char *name);                                                \
    void *ZEXconfig_##one##_default_get(void);                                                                \
    int ZEXconfig_##one##_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);

ZEXCONFIG_NAT_NODE(nat)
ZEXCONFIG_NAT_NODE(nat_destination)
ZEXCONFIG_NAT_NODE(nat_source)
/* Reset of one direction: its rulesets, then its pools; 0 or -1. */
int ZEXconfig_nat_destination_default(void *o, void *root, ZEXobject_error_description *err);
int ZEXconfig_nat_source_default(void *o, void *root, ZEXobject_error_description *err);
/* The direction checks of the NAT area (reasons attached in the context). */
int ZEXconfig_check_ng_nat_source(ZEXconfigs *cfgs, ZEXconfig_nat_source_t *source, void *errors);
int ZEXconfig_check_ng_nat_destination(ZEXconfigs *cfgs, ZEXconfig_nat_destination_t *destination, void *errors);
/* The slot of the first ruleset bound to the descriptor by type interface
 * (its "interface") or tunnel (its "tunnel"), or -1. */
int ZEXconfig_nat_destination_rulesets_search_nat_destination_ruleset_by_iface_desc(const void *rulesets,
                                                                                   const ZEXconfig_iface_desc_t *desc);
int ZEXconfig_nat_source_rulesets_search_nat_source_ruleset_by_iface_desc(const void *rulesets,
                                                                         const ZEXconfig_iface_desc_t *desc);

/* Pools. */
ZEXCONFIG_NAT_PLIST(nat_destination_pools, nat_destination_pool)
ZEXCONFIG_NAT_PLIST(nat_source_pools, nat_source_pool)
int ZEXconfig_check_nat_destination_pool_address(void *root, void *pool, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_nat_destination_pool_port(void *root, void *pool, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_nat_source_pool_address_range(void *root, void *pool, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_nat_source_pool_port_range(void *root, void *pool, const void *value, uint32_t size, ZEXobject_error_description *err);

/* Rulesets. The second checks take the error context in place of the record. */
ZEXCONFIG_NAT_PLIST(nat_destination_rulesets, nat_destination_ruleset)
ZEXCONFIG_NAT_PLIST(nat_source_rulesets, nat_source_ruleset)
int ZEXconfig_check_ng_nat_destination_ruleset_vrf_instance(void *root, void *ruleset, const void *value, uint32_t size, void *errors);
int ZEXconfig_check_ng_nat_source_ruleset_vrf_instance(void *root, void *ruleset, const void *value, uint32_t size, void *errors);
int ZEXconfig_check_ng_nat_destination_rulesets(ZEXconfigs *cfgs, ZEXconfig_nat_destination_rulesets_t *list, void *errors);
int ZEXconfig_check_ng_nat_source_rulesets(ZEXconfigs *cfgs, ZEXconfig_nat_source_rulesets_t *list, void *errors);
int ZEXconfig_check_ng_nat_destination_ruleset(ZEXconfigs *cfgs, ZEXconfig_nat_destination_ruleset_t *ruleset, void *errors);
int ZEXconfig_check_ng_nat_source_ruleset(ZEXconfigs *cfgs, ZEXconfig_nat_source_ruleset_t *ruleset, void *errors);
/* The destination default clash: another default ruleset in the same VRF. */
int ZEXconfig_check_ng_nat_destination_ruleset_from(void *root, void *ruleset, const void *vrf, uint32_t size, void *errors);
/* 1 when the source ruleset holds an enabled static-NAT rule, else 0. */
int ZEXconfig_nat_source_ruleset_has_static_rule(const void *ruleset);

/* Bindings ("from", "to"). */
ZEXCONFIG_NAT_NODE(nat_destination_from)
ZEXCONFIG_NAT_NODE(nat_source_to)
int ZEXconfig_nat_destination_from_ruleset_type_parse(const char *text, uint32_t *value);
const char *ZEXconfig_nat_destination_from_ruleset_type_stringize(uint32_t value);
int ZEXconfig_nat_source_to_ruleset_type_parse(const char *text, uint32_t *value);
const char *ZEXconfig_nat_source_to_ruleset_type_stringize(uint32_t value);
int ZEXconfig_check_ng_nat_destination_from_ruleset_type(void *root, void *node, const void *value, uint32_t size, void *errors);
int ZEXconfig_check_ng_nat_destination_from_interface(void *root, void *node, const void *value, uint32_t size, void *errors);
int ZEXconfig_check_ng_nat_destination_from_tunnel(void *root, void *node, const void *value, uint32_t size, void *errors);
int ZEXconfig_check_ng_nat_destination_from_zone(void *root, void *node, const void *value, uint32_t size, void *errors);
int ZEXconfig_check_ng_nat_source_to_ruleset_type(void *root, void *node, const void *value, uint32_t size, void *errors);
int ZEXconfig_check_ng_nat_source_to_interface(void *root, void *node, const void *value, uint32_t size, void *errors);
int ZEXconfig_check_ng_nat_source_to_tunnel(void *root, void *node, const void *value, uint32_t size, void *errors);
int ZEXconfig_check_ng_nat_source_to_zone(void *root, void *node, const void *value, uint32_t size, void *errors);
int ZEXconfig_check_ng_nat_destination_from(ZEXconfigs *cfgs, ZEXconfig_nat_destination_from_t *from, void *errors);
int ZEXconfig_check_ng_nat_source_to(ZEXconfigs *cfgs, ZEXconfig_nat_source_to_t *to, void *errors);
/* 1 when the binding holds its initial value, 0 when not, -1 for null. */
int ZEXconfig_nat_destination_from_is_default(const void *from);
/* The binding's text form ("none", "interface X", ...) in the buffer. */
char *ZEXconfig_nat_destination_from_stringize(char *buffer, const void *from, size_t size);

/* Rules. */
#define ZEXCONFIG_NAT_RULES(dir)                                                                                     \
    ZEXCONFIG_NAT_PLIST(nat_##dir##_rules, nat_##dir##_rule)                                                         \
    int ZEXconfig_nat_##dir##_rules_names_get(void *root, void *list, const char *filter, char **buffer,            \
                                              uint32_t *buffer_size, uint32_t *length);                             \
    int ZEXconfig_nat_##dir##_rules_compare(const void *a, const void *b, const void *ref);                        \
    int ZEXconfig_check_ng_nat_##dir##_rule_enable(void *root, void *rule, const void *value, uint32_t size, void *errors);
ZEXCONFIG_NAT_RULES(destination)
ZEXCONFIG_NAT_RULES(source)
/* 1 complete; 0 incomplete with the missing parameters in the buffer; -1. */
int ZEXconfig_nat_destination_rule_does_have_errors(const void *rule, ZEXobject_error_description *msg, size_t size, void *root);
int ZEXconfig_check_ng_nat_destination_rules(ZEXconfigs *cfgs, ZEXconfig_nat_destination_rules_t *list, void *errors);
int ZEXconfig_check_ng_nat_source_rules(ZEXconfigs *cfgs, ZEXconfig_nat_source_rules_t *list, void *errors);
int ZEXconfig_check_ng_nat_destination_rule(ZEXconfigs *cfgs, ZEXconfig_nat_destination_rule_t *rule, void *errors);
int ZEXconfig_check_ng_nat_source_rule(ZEXconfigs *cfgs, ZEXconfig_nat_source_rule_t *rule, void *errors);

/* Application-level gateways. */
ZEXCONFIG_NAT_NODE(nat_alg)
int ZEXconfig_nat_alg_default(void *o, void *root, ZEXobject_error_description *err);
int ZEXconfig_check_nat_alg_ftp(void *root, void *alg, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_nat_alg_sip(void *root, void *alg, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_nat_alg_gre(void *root, void *alg, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_nat_alg_pptp(void *root, void *alg, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_nat_alg_h323(void *root, void *alg, const void *value, uint32_t size, ZEXobject_error_description *err);

/* Rule actions ("then"). */
ZEXCONFIG_NAT_NODE(nat_destination_then)
ZEXCONFIG_NAT_NODE(nat_source_then)
int ZEXconfig_nat_destination_then_nat_type_parse(const char *text, uint32_t *value);
const char *ZEXconfig_nat_destination_then_nat_type_stringize(uint32_t value);
int ZEXconfig_nat_source_then_nat_type_parse(const char *text, uint32_t *value);
const char *ZEXconfig_nat_source_then_nat_type_stringize(uint32_t value);
int ZEXconfig_check_nat_destination_then_pool(void *root, void *then, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_nat_destination_then_netmap(void *root, void *then, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_nat_source_then_pool(void *root, void *then, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_nat_source_then_netmap(void *root, void *then, const void *value, uint32_t size, ZEXobject_error_description *err);
char *ZEXconfig_nat_destination_then_stringize(char *buffer, const void *then, size_t size);
char *ZEXconfig_nat_source_then_stringize(char *buffer, const void *then, size_t size);
int ZEXconfig_nat_destination_then_is_default(const void *then);
int ZEXconfig_nat_source_then_is_default(const void *then);

/* Match criteria of the rules. */
ZEXCONFIG_NAT_NODE(match_nat)
#define ZEXCONFIG_MATCH_NAT_CHECK(attr) \
    int ZEXconfig_check_match_nat_##attr(void *root, void *match, const void *value, uint32_t size, ZEXobject_error_description *err);
ZEXCONFIG_MATCH_NAT_CHECK(protocol)
ZEXCONFIG_MATCH_NAT_CHECK(source_address)
ZEXCONFIG_MATCH_NAT_CHECK(destination_address)
ZEXCONFIG_MATCH_NAT_CHECK(source_port)
ZEXCONFIG_MATCH_NAT_CHECK(destination_port)
ZEXCONFIG_MATCH_NAT_CHECK(source_address_port)
ZEXCONFIG_MATCH_NAT_CHECK(destination_address_port)
ZEXCONFIG_MATCH_NAT_CHECK(icmp)
ZEXCONFIG_MATCH_NAT_CHECK(address)
ZEXCONFIG_MATCH_NAT_CHECK(port)

/* NetFlow and sFlow. */
ZEXCONFIG_NAT_NODE(netflow_global)
ZEXCONFIG_NAT_NODE(sflow_global)
ZEXCONFIG_NAT_NODE(netflow_hosts)
ZEXCONFIG_NAT_NODE(sflow_hosts)
ZEXCONFIG_NAT_NODE(netflow_host)
ZEXCONFIG_NAT_NODE(sflow_host)
int ZEXconfig_netflow_host_default(void *o, void *root, ZEXobject_error_description *err);
int ZEXconfig_sflow_host_default(void *o, void *root, ZEXobject_error_description *err);
int ZEXconfig_netflow_hosts_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_sflow_hosts_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_netflow_hosts_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_sflow_hosts_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_netflow_hosts_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_sflow_hosts_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_netflow_hosts_names_get(void *root, void *list, const char *filter, char **buffer,
                                      uint32_t *buffer_size, uint32_t *length);
int ZEXconfig_sflow_hosts_names_get(void *root, void *list, const char *filter, char **buffer,
                                    uint32_t *buffer_size, uint32_t *length);
const char *ZEXconfig_netflow_host_name_get(const void *o);
const char *ZEXconfig_sflow_host_name_get(const void *o);
int ZEXconfig_netflow_host_name_set(void *o, const char *name);
int ZEXconfig_sflow_host_name_set(void *o, const char *name);
int ZEXconfig_check_netflow_global_enable(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_sflow_global_enable(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_netflow_global_refresh_rate(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_sflow_global_refresh_rate(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_netflow_host_port(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_sflow_host_port(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_netflow_global_version(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_netflow_global_maxflows(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_netflow_global_inactive_timeout(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_netflow_global_active_timeout(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_netflow_global_domain_id(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_netflow_host_source_address(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_netflow_hosts(ZEXconfigs *cfgs, ZEXconfig_netflow_hosts_t *hosts, ZEXobject_error_description *err);
int ZEXconfig_check_netflow_host(ZEXconfigs *cfgs, ZEXconfig_netflow_host_t *host, ZEXobject_error_description *err);
int ZEXconfig_check_sflow_global_sample_rate(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_sflow_global_agent_ip(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err);
/* Splits a collector name into its address and VRF words (46 and 32 bytes). */
int ZEXconfig_sflow_element_parse(const char *name, char *address, char *vrf);

/* Area check of the validation of the candidate (nat): the source rulesets,
 * then the destination rulesets; 0, or -1 at the first refusal with its
 * reason attached to the object concerned in nat_errors (an error context of
 * ZEXobject_error_ctx_create; a null one is refused, logged only: the
 * validation driver then writes the reason into its record). The error record
 * is not written. */
int ZEXconfig_check_ng_nat(ZEXconfigs *cfgs, ZEXconfig_nat_t *nat, void *nat_errors);
/* Area check of the validation of the candidate (netflow). */
int ZEXconfig_check_netflow(ZEXconfigs *cfgs, ZEXconfig_netflow_t *netflow, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (sflow_global). */
int ZEXconfig_check_sflow_global(ZEXconfigs *cfgs, void *sflow_global, ZEXobject_error_description *err);

/* Users of a VRF among this subsystem's elements, for the VRF deletion guard
 * (ZEXconfig_vrf_users_fn): 1 with the first user of the VRF named vrf filled
 * in, 0 when there is none, -1 when a text form its message needs cannot be
 * made (logged). */
struct ZEXconfig_vrf_user;
int ZEXconfig_vrf_users_netflow_hosts(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_sflow_hosts(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_nat_source_rulesets(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_nat_destination_rulesets(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);

/* Whether a ruleset is bound to the interface (type interface or tunnel),
 * destination rulesets first: 1 with the caller's text (the format with its
 * arguments) at the start of the error record followed by " used in %s nat
 * ruleset '%s'"; 0 with the record untouched when none is; -1 when the text
 * does not fit the record or an argument is null. */
int ZEXconfig_nat_rulesets_check_desc_is_used(const void *nat, const ZEXconfig_iface_desc_t *desc,
                                              ZEXobject_error_description *err, const char *fmt, ...);
/* The slot of the first ruleset whose "interface" field (whatever its
 * binding type) equals the descriptor, or -1. */
int ZEXconfig_search_nat_destination_ruleset_by_interface(const void *rulesets, const ZEXconfig_iface_desc_t *desc);
int ZEXconfig_search_nat_source_ruleset_by_interface(const void *rulesets, const ZEXconfig_iface_desc_t *desc);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
