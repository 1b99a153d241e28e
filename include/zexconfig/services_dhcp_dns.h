/*
 * DHCP and DNS: the top-level nodes "dhcp-server", "dhcp6-server", "dns", "dhcp-relay", "dhcp6-relay".
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_SERVICES_DHCP_DNS_H
#define ZEXCONFIG_SERVICES_DHCP_DNS_H

#include "zexconfig/types.h"
#include "network.h"
#include "zexconfig_iface.h"
#include "zexconfig_dhcp_option.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* ---- DHCP server pool entries */
typedef struct ZEX_PACKED ZEXconfig_dhcp_server_address {
    ZEXobject_header_t hdr;
    network_ip_address_t address;
} ZEXconfig_dhcp_server_address_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_dhcp_server_address_t) == 45, "dhcp_server_address size");

typedef struct ZEX_PACKED ZEXconfig_dhcp_server_address_range {
    ZEXobject_header_t hdr;
    network_ip_address_range_t range;
} ZEXconfig_dhcp_server_address_range_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_dhcp_server_address_range_t) == 81, "dhcp_server_address_range size");

typedef struct ZEX_PACKED ZEXconfig_dhcp_server_host_address {
    ZEXobject_header_t hdr;
    network_ip_address_t address;
    network_mac_address_t mac_address;
    char client_identifier[64];
    char description[256];
} ZEXconfig_dhcp_server_host_address_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_dhcp_server_host_address_t) == 372, "dhcp_server_host_address size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_dhcp_server_host_address_t, mac_address) == 45, "host mac offset");

typedef struct ZEX_PACKED ZEXconfig_dhcp_server_option {
    ZEXobject_header_t hdr;
    uint8_t code;
    ZEXconfig_dhcp_server_option_data_t option_data;
} ZEXconfig_dhcp_server_option_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_dhcp_server_option_t) == 556, "dhcp_server_option size");
typedef ZEXconfig_dhcp_server_option_t ZEXconfig_dhcp_server_vendor_subopt_t;

#define ZEXCONFIG_DHCP_RANGES_CNT 32
#define ZEXCONFIG_DHCP_HOSTS_CNT 1024
#define ZEXCONFIG_DHCP_ROUTERS_CNT 8
#define ZEXCONFIG_DHCP_DNS_SERVERS_CNT 8
#define ZEXCONFIG_DHCP_NETBIOS_CNT 4
#define ZEXCONFIG_DHCP_OPTIONS_CNT 10
#define ZEXCONFIG_DHCP_SUBOPTS_CNT 15
#define ZEXCONFIG_DHCP_POOLS_CNT 100
#define ZEXCONFIG_DHCP_VENDOR_IDS_CNT 8
#define ZEXCONFIG_DHCP_FAILOVERS_CNT 33
/* Most usable addresses that the ranges of one range list hold together. */
#define ZEXCONFIG_DHCP_RANGE_ADDRS_MAX 10000

#define ZEXCONFIG_DHCP_PTR_LIST(name, elem, cnt, size)                                  \
    typedef struct ZEX_PACKED ZEXconfig_##name {                                        \
        ZEXobject_header_t hdr;                                                         \
        elem *element[cnt];                                                             \
    } ZEXconfig_##name##_t;                                                             \
    ZEX_STATIC_ASSERT(sizeof(ZEXconfig_##name##_t) == (size), #name " record size");

ZEXCONFIG_DHCP_PTR_LIST(dhcp_server_pool_address_ranges, ZEXconfig_dhcp_server_address_range_t, 32, 137)
ZEXCONFIG_DHCP_PTR_LIST(dhcp_server_pool_excluded_address_ranges, ZEXconfig_dhcp_server_address_range_t, 32, 137)
ZEXCONFIG_DHCP_PTR_LIST(dhcp_server_pool_addresses, ZEXconfig_dhcp_server_host_address_t, 1024, 4105)
ZEXCONFIG_DHCP_PTR_LIST(dhcp_server_pool_routers, ZEXconfig_dhcp_server_address_t, 8, 41)
ZEXCONFIG_DHCP_PTR_LIST(dhcp_server_pool_dns_servers, ZEXconfig_dhcp_server_address_t, 8, 41)
ZEXCONFIG_DHCP_PTR_LIST(dhcp_server_pool_netbios_name_servers, ZEXconfig_dhcp_server_address_t, 4, 25)
ZEXCONFIG_DHCP_PTR_LIST(dhcp_server_pool_options, ZEXconfig_dhcp_server_option_t, 10, 49)
ZEXCONFIG_DHCP_PTR_LIST(dhcp_server_vendor_subopts, ZEXconfig_dhcp_server_vendor_subopt_t, 15, 69)

/* A DHCP pool (type 318): one network of one VRF. */
typedef struct ZEX_PACKED ZEXconfig_dhcp_server_pool {
    ZEXobject_header_t hdr;
    char name[32];
    uint32_t max_lease_time;
    uint32_t default_lease_time;
    char domain_name[32];
    char vrf_instance[32];          /* empty for the global VRF */
    network_ip_prefix_t network;
    network_ip_address_t tftp_address;
    network_ip_address_t next_server;
    ZEXconfig_dhcp_server_pool_address_ranges_t address_ranges;
    ZEXconfig_dhcp_server_pool_excluded_address_ranges_t excluded_address_ranges;
    ZEXconfig_dhcp_server_pool_addresses_t addresses;
    ZEXconfig_dhcp_server_pool_routers_t routers;
    ZEXconfig_dhcp_server_pool_dns_servers_t dns_servers;
    ZEXconfig_dhcp_server_pool_netbios_name_servers_t netbios_name_servers;
    ZEXconfig_dhcp_server_pool_options_t options;
    ZEXconfig_dhcp_server_vendor_subopts_t vendor_subopts;
} ZEXconfig_dhcp_server_pool_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_dhcp_server_pool_t) == 4829, "dhcp_server_pool size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_dhcp_server_pool_t, vrf_instance) == 81, "pool vrf offset");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_dhcp_server_pool_t, network) == 113, "pool network offset");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_dhcp_server_pool_t, address_ranges) == 225, "pool ranges offset");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_dhcp_server_pool_t, addresses) == 499, "pool hosts offset");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_dhcp_server_pool_t, routers) == 4604, "pool routers offset");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_dhcp_server_pool_t, options) == 4711, "pool options offset");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_dhcp_server_pool_t, vendor_subopts) == 4760, "pool subopts offset");
ZEXCONFIG_DHCP_PTR_LIST(dhcp_server_pools, ZEXconfig_dhcp_server_pool_t, 100, 409)

/* A vendor class (type 316): a raw vendor-specific text or sub-options. */
typedef struct ZEX_PACKED ZEXconfig_dhcp_server_vendor_id {
    ZEXobject_header_t hdr;
    char name[32];
    char vendor_spec_opts[512];
    ZEXconfig_dhcp_server_vendor_subopts_t vendor_subopts;
} ZEXconfig_dhcp_server_vendor_id_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_dhcp_server_vendor_id_t) == 622, "dhcp_server_vendor_id size");
ZEXCONFIG_DHCP_PTR_LIST(dhcp_server_vendor_ids, ZEXconfig_dhcp_server_vendor_id_t, 8, 41)

/* The DHCP failover of one VRF (type 332). */
typedef struct ZEX_PACKED ZEXconfig_dhcp_server_failover {
    ZEXobject_header_t hdr;
    char name[32];                  /* the VRF; empty for the global VRF, shown as "1" */
    uint8_t enable;
    uint32_t mode;                  /* 0 active-standby, 1 active-active */
    int32_t role;                   /* -1 unset, 0 primary, 1 secondary */
    uint32_t maximum_client_lead_time;
    uint32_t auto_partner_down;
    uint8_t load_balance;
} ZEXconfig_dhcp_server_failover_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_dhcp_server_failover_t) == 59, "dhcp_server_failover size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_dhcp_server_failover_t, role) == 46, "failover role offset");
ZEXCONFIG_DHCP_PTR_LIST(dhcp_server_failovers, ZEXconfig_dhcp_server_failover_t, 33, 141)

/* "dhcp-server": ZEXconfig_type__dhcp_server (314), 609 bytes at root offset 36,940,135. */
typedef struct ZEX_PACKED ZEXconfig_dhcp_server {
    ZEXobject_header_t hdr;
    uint8_t enable;
    uint32_t dscp;
    uint32_t start_mode;            /* 0 verbose, 1 silent */
    ZEXconfig_dhcp_server_pools_t pools;
    ZEXconfig_dhcp_server_vendor_ids_t vendor_ids;
    ZEXconfig_dhcp_server_failovers_t failovers;
} ZEXconfig_dhcp_server_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_dhcp_server_t) == 609, "dhcp_server record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_dhcp_server_t, pools) == 18, "dhcp_server pools offset");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_dhcp_server_t, vendor_ids) == 427, "dhcp_server vendor ids offset");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_dhcp_server_t, failovers) == 468, "dhcp_server failovers offset");

/* ---- DHCPv6 server */
typedef struct ZEX_PACKED ZEXconfig_dhcp6_server_host_address {
    ZEXobject_header_t hdr;
    network_ip_address_t address;
    network_mac_address_t mac_address;
} ZEXconfig_dhcp6_server_host_address_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_dhcp6_server_host_address_t) == 52, "dhcp6_server_host_address size");
typedef ZEXconfig_dhcp_server_address_range_t ZEXconfig_dhcp6_server_address_range_t;
typedef ZEXconfig_dhcp_server_address_t ZEXconfig_dhcp6_server_address_t;
typedef ZEXconfig_dhcp_server_option_t ZEXconfig_dhcp6_server_option_t;

ZEXCONFIG_DHCP_PTR_LIST(dhcp6_server_pool_address_ranges, ZEXconfig_dhcp6_server_address_range_t, 32, 137)
ZEXCONFIG_DHCP_PTR_LIST(dhcp6_server_pool_excluded_address_ranges, ZEXconfig_dhcp6_server_address_range_t, 32, 137)
ZEXCONFIG_DHCP_PTR_LIST(dhcp6_server_pool_addresses, ZEXconfig_dhcp6_server_host_address_t, 32, 137)
ZEXCONFIG_DHCP_PTR_LIST(dhcp6_server_pool_dns_servers, ZEXconfig_dhcp6_server_address_t, 8, 41)
ZEXCONFIG_DHCP_PTR_LIST(dhcp6_server_pool_options, ZEXconfig_dhcp6_server_option_t, 10, 49)

typedef struct ZEX_PACKED ZEXconfig_dhcp6_server_pool {
    ZEXobject_header_t hdr;
    char name[32];
    uint32_t max_lease_time;
    uint32_t default_lease_time;
    char domain_name[32];
    char vrf_instance[32];
    network_ip_prefix_t network;
    network_ip_address_t next_server;
    ZEXconfig_dhcp6_server_pool_address_ranges_t address_ranges;
    ZEXconfig_dhcp6_server_pool_excluded_address_ranges_t excluded_address_ranges;
    ZEXconfig_dhcp6_server_pool_addresses_t addresses;
    ZEXconfig_dhcp6_server_pool_dns_servers_t dns_servers;
    ZEXconfig_dhcp6_server_pool_options_t options;
} ZEXconfig_dhcp6_server_pool_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_dhcp6_server_pool_t) == 690, "dhcp6_server_pool size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_dhcp6_server_pool_t, address_ranges) == 189, "dhcp6 pool ranges offset");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_dhcp6_server_pool_t, options) == 641, "dhcp6 pool options offset");
ZEXCONFIG_DHCP_PTR_LIST(dhcp6_server_pools, ZEXconfig_dhcp6_server_pool_t, 100, 409)

typedef struct ZEX_PACKED ZEXconfig_dhcp6_server_vendor_id {
    ZEXobject_header_t hdr;
    char name[32];
    char vendor_spec_opts[512];
} ZEXconfig_dhcp6_server_vendor_id_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_dhcp6_server_vendor_id_t) == 553, "dhcp6_server_vendor_id size");
ZEXCONFIG_DHCP_PTR_LIST(dhcp6_server_vendor_ids, ZEXconfig_dhcp6_server_vendor_id_t, 8, 41)

/* "dhcp6-server": ZEXconfig_type__dhcp6_server (334), 464 bytes at root offset 36,940,744. */
typedef struct ZEX_PACKED ZEXconfig_dhcp6_server {
    ZEXobject_header_t hdr;
    uint8_t enable;
    uint32_t start_mode;
    ZEXconfig_dhcp6_server_pools_t pools;
    ZEXconfig_dhcp6_server_vendor_ids_t vendor_ids;
} ZEXconfig_dhcp6_server_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_dhcp6_server_t) == 464, "dhcp6_server record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_dhcp6_server_t, vendor_ids) == 423, "dhcp6_server vendor ids offset");

/* ---- DNS resolver */
typedef struct ZEX_PACKED ZEXconfig_dns_server {
    ZEXobject_header_t hdr;
    network_ip_address_t address;
    char vrf[32];                   /* empty for the global VRF */
} ZEXconfig_dns_server_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_dns_server_t) == 77, "dns_server size");
#define ZEXCONFIG_DNS_SERVERS_CNT 8
typedef struct ZEX_PACKED ZEXconfig_dns_servers {
    ZEXobject_header_t hdr;
    ZEXconfig_dns_server_t element[ZEXCONFIG_DNS_SERVERS_CNT];
} ZEXconfig_dns_servers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_dns_servers_t) == 625, "dns_servers size");

typedef struct ZEX_PACKED ZEXconfig_dns_ip_host {
    ZEXobject_header_t hdr;
    char host_name[255];
    network_ip_address_t address;
} ZEXconfig_dns_ip_host_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_dns_ip_host_t) == 300, "dns_ip_host size");
#define ZEXCONFIG_DNS_IP_HOSTS_CNT 32
ZEXCONFIG_DHCP_PTR_LIST(dns_ip_hosts, ZEXconfig_dns_ip_host_t, 32, 137)

/* "dns": ZEXconfig_type__dns (348), 1,067 bytes at root offset 36,941,208. */
typedef struct ZEX_PACKED ZEXconfig_dns {
    ZEXobject_header_t hdr;
    uint8_t enable;
    uint8_t source_address[40];     /* an IP source (zexconfig_ip_source.h) */
    ZEXconfig_dns_servers_t servers;
    ZEXconfig_dns_ip_hosts_t ip_hosts;
    char domain_name[255];
} ZEXconfig_dns_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_dns_t) == 1067, "dns record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_dns_t, servers) == 50, "dns servers offset");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_dns_t, ip_hosts) == 675, "dns hosts offset");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_dns_t, domain_name) == 812, "dns domain offset");

/* ---- relays */
/* "dhcp-relay": ZEXconfig_type__dhcp_relay (396), 119 bytes at root offset 60,838,525. */
typedef struct ZEX_PACKED ZEXconfig_dhcp_relay {
    ZEXobject_header_t hdr;
    uint32_t option_format;         /* 0 bin, 1 sp, 2 sv, 3 pv, 4 spv */
    uint32_t format_type;           /* 0 tr101, 1 custom */
    char access_node_id[32];
    char remote_id[64];
    uint32_t delimeter;
    uint8_t information_option_enable;
    uint8_t enable;
} ZEXconfig_dhcp_relay_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_dhcp_relay_t) == 119, "dhcp_relay record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_dhcp_relay_t, enable) == 118, "dhcp_relay enable offset");

/* "dhcp6-relay": ZEXconfig_type__dhcp6_relay (397), 10 bytes at root offset 60,838,644. */
typedef struct ZEX_PACKED ZEXconfig_dhcp6_relay {
    ZEXobject_header_t hdr;
    uint8_t enable;
} ZEXconfig_dhcp6_relay_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_dhcp6_relay_t) == 10, "dhcp6_relay record size");

ZEXCONFIG_NODE_FNS(dhcp_server)
ZEXCONFIG_NODE_FNS(dhcp6_server)
ZEXCONFIG_NODE_FNS(dns)
ZEXCONFIG_NODE_FNS(dhcp_relay)
ZEXCONFIG_NODE_FNS(dhcp6_relay)

/* The functions of a pointer list of this subsystem and of its element type,
 * as the reflection framework calls them (object.h states their contracts):
 * alloc and search answer a slot or -1, create a slot in use or -1 with the
 * reason in err, clear frees a slot's element, and default (where a list
 * has one) resets every element in use. */
#define ZEXCONFIG_DHCP_LIST_CBS(name)                                                          \
    ZEXCONFIG_NODE_FNS(name)                                                                   \
    int ZEXconfig_##name##_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err); \
    int ZEXconfig_##name##_search(void *list, const char *name, void *root, ZEXobject_error_description *err); \
    int ZEXconfig_##name##_create(void *list, const char *name, void *root, ZEXobject_error_description *err); \
    int ZEXconfig_##name##_clear(void *list, uint32_t idx);
#define ZEXCONFIG_DHCP_LIST_FNS(name) \
    ZEXCONFIG_DHCP_LIST_CBS(name)     \
    int ZEXconfig_##name##_default(void *list, void *root, ZEXobject_error_description *err);
#define ZEXCONFIG_DHCP_ELEM_FNS(name)                                                          \
    ZEXCONFIG_NODE_FNS(name)                                                                   \
    void *ZEXconfig_##name##_default_get(void);                                                \
    const char *ZEXconfig_##name##_name_get(const void *o);                                    \
    int ZEXconfig_##name##_name_set(void *o, const char *name);                                \
    int ZEXconfig_##name##_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
/* An attribute check: 0 accepts the value, -1 refuses with the reason in err. */
#define ZEXCONFIG_DHCP_CHECK(fn) \
    int fn(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);

/* DHCP server pools and their lists. */
ZEXCONFIG_DHCP_LIST_FNS(dhcp_server_pools)
ZEXCONFIG_DHCP_ELEM_FNS(dhcp_server_pool)
ZEXCONFIG_DHCP_LIST_FNS(dhcp_server_pool_address_ranges)
ZEXCONFIG_DHCP_LIST_FNS(dhcp_server_pool_excluded_address_ranges)
ZEXCONFIG_DHCP_LIST_FNS(dhcp_server_pool_addresses)
ZEXCONFIG_DHCP_LIST_FNS(dhcp_server_pool_routers)
ZEXCONFIG_DHCP_LIST_FNS(dhcp_server_pool_dns_servers)
ZEXCONFIG_DHCP_LIST_FNS(dhcp_server_pool_netbios_name_servers)
ZEXCONFIG_DHCP_LIST_FNS(dhcp_server_pool_options)
ZEXCONFIG_DHCP_LIST_FNS(dhcp_server_vendor_subopts)
ZEXCONFIG_DHCP_LIST_FNS(dhcp_server_vendor_ids)
ZEXCONFIG_DHCP_LIST_FNS(dhcp_server_failovers)
ZEXCONFIG_DHCP_ELEM_FNS(dhcp_server_address)
ZEXCONFIG_DHCP_ELEM_FNS(dhcp_server_address_range)
ZEXCONFIG_DHCP_ELEM_FNS(dhcp_server_host_address)
ZEXCONFIG_DHCP_ELEM_FNS(dhcp_server_option)
ZEXCONFIG_DHCP_ELEM_FNS(dhcp_server_vendor_subopt)
ZEXCONFIG_DHCP_ELEM_FNS(dhcp_server_vendor_id)
ZEXCONFIG_DHCP_ELEM_FNS(dhcp_server_failover)

int ZEXconfig_dhcp_server_start_mode_parse(const char *text, uint32_t *out);
const char *ZEXconfig_dhcp_server_start_mode_stringize(uint32_t value);
int ZEXconfig_dhcp_server_failover_mode_parse(const char *text, uint32_t *out);
const char *ZEXconfig_dhcp_server_failover_mode_stringize(uint32_t value);
int ZEXconfig_dhcp_server_failover_role_parse(const char *text, uint32_t *out);
const char *ZEXconfig_dhcp_server_failover_role_stringize(uint32_t value);
int ZEXconfig_dhcp_server_failovers_filter_init(void *filter, const char *text);
int ZEXconfig_dhcp_server_failovers_filter_is_filtered_object(void *filter, const void *failover);
/* Appends the codes of the sub-options in use to the heap buffer *buf (as
 * ZEXobject_names_get_fn does; the selector is not read). 0, or -1. */
int ZEXconfig_dhcp_server_vendor_subopts_names_get(void *root, void *list, const char *selector, char **buf,
                                                   uint32_t *size, uint32_t *used);
int ZEXconfig_dhcp_server_vendor_subopts_filter_init(void *filter, const char *text);
int ZEXconfig_dhcp_server_vendor_subopts_filter_is_filtered_object(void *filter, const void *subopt);

ZEXCONFIG_DHCP_CHECK(ZEXconfig_check_dhcp_server_enable)
ZEXCONFIG_DHCP_CHECK(ZEXconfig_check_dhcp_server_pool_prefix)
ZEXCONFIG_DHCP_CHECK(ZEXconfig_check_dhcp_server_pool_vrf_instance)
ZEXCONFIG_DHCP_CHECK(ZEXconfig_check_dhcp_server_host_address_mac_address)
ZEXCONFIG_DHCP_CHECK(ZEXconfig_check_dhcp_server_host_address_client_identifier)
ZEXCONFIG_DHCP_CHECK(ZEXconfig_check_dhcp_server_vendor_id_vendor_spec_opts)
ZEXCONFIG_DHCP_CHECK(ZEXconfig_check_dhcp_server_vendor_subopt_option_data)
ZEXCONFIG_DHCP_CHECK(ZEXconfig_check_dhcp_server_failover_enable)
ZEXCONFIG_DHCP_CHECK(ZEXconfig_check_dhcp_server_failover_mode)

/* Create-time checks of pool entries against the pool: 0 or -1 with the reason. */
int ZEXconfig_dhcp_server_address_range_check(const network_ip_address_range_t *range, const void *pool,
                                              ZEXobject_error_description *err);
int ZEXconfig_dhcp_server_excluded_address_range_check(const network_ip_address_range_t *range, const void *pool,
                                                       ZEXobject_error_description *err);
int ZEXconfig_dhcp_server_host_address_ip_address_check(const network_ip_address_t *address, const void *pool,
                                                        ZEXobject_error_description *err);
int ZEXconfig_dhcp_server_address_router_check(const network_ip_address_t *address, const void *pool,
                                               ZEXobject_error_description *err);
int ZEXconfig_dhcp_server_address_check_ip_address(const network_ip_address_t *address, const void *pool,
                                                   ZEXobject_error_description *err);
/* 0 when no other binding in use of the pool shares the binding's MAC
 * address (both valid) or client identifier (both set), else -1. */
int ZEXconfig_dhcp_server_check_host_address_is_unique(const void *pool, const void *binding);
/* 0 when the bindings of the pool are unique that way, -1 otherwise. */
int ZEXconfig_dhcp_server_check_pool(const void *pool);
/* 1 when the pool has an address range in use, else 0. */
int ZEXconfig_dhcp_server_pool_has_valid_range(const void *pool);
/* 1 when the pool's network, a binding or a whole address range lies in the
 * prefix, 0 when none does, -1 for a null argument. */
int ZEXconfig_dhcp_server_pool_is_intersected(const void *pool, const network_ip_prefix_t *prefix);
/* 0 when every enabled pool VRF has a pool and an address (VRF check). */
int ZEXconfig_check_dhcp_server_vrf(ZEXconfigs *cfgs, const char *vrf, ZEXobject_error_description *err);
int ZEXconfig_check_dhcp_server_failovers(ZEXconfigs *cfgs, void *failovers, ZEXobject_error_description *err);
int ZEXconfig_check_dhcp_server_failover(ZEXconfigs *cfgs, void *failover, ZEXobject_error_description *err);

/* DHCPv6 server. */
ZEXCONFIG_DHCP_LIST_CBS(dhcp6_server_pools)
ZEXCONFIG_DHCP_ELEM_FNS(dhcp6_server_pool)
ZEXCONFIG_DHCP_LIST_CBS(dhcp6_server_vendor_ids)
ZEXCONFIG_DHCP_ELEM_FNS(dhcp6_server_vendor_id)
ZEXCONFIG_DHCP_LIST_FNS(dhcp6_server_pool_address_ranges)
ZEXCONFIG_DHCP_LIST_FNS(dhcp6_server_pool_excluded_address_ranges)
ZEXCONFIG_DHCP_LIST_FNS(dhcp6_server_pool_addresses)
ZEXCONFIG_DHCP_LIST_CBS(dhcp6_server_pool_dns_servers)
ZEXCONFIG_DHCP_LIST_FNS(dhcp6_server_pool_options)
ZEXCONFIG_DHCP_ELEM_FNS(dhcp6_server_address_range)
ZEXCONFIG_DHCP_ELEM_FNS(dhcp6_server_host_address)
ZEXCONFIG_DHCP_ELEM_FNS(dhcp6_server_address)
ZEXCONFIG_DHCP_ELEM_FNS(dhcp6_server_option)
/* The byte-order callbacks of the address-keyed entries: the key is swapped
 * unless the order asked is the records' own; 0. */
int dhcp6_server_address_range_bswap(void *o, int order);
int dhcp6_server_host_address_bswap(void *o, int order);
int dhcp6_server_address_bswap(void *o, int order);
int ZEXconfig_dhcp6_server_start_mode_parse(const char *text, uint32_t *out);
const char *ZEXconfig_dhcp6_server_start_mode_stringize(uint32_t value);
ZEXCONFIG_DHCP_CHECK(ZEXconfig_check_dhcp6_server_enable)
ZEXCONFIG_DHCP_CHECK(ZEXconfig_check_dhcp6_server_pool_prefix)
ZEXCONFIG_DHCP_CHECK(ZEXconfig_check_dhcp6_server_pool_vrf_instance)
ZEXCONFIG_DHCP_CHECK(ZEXconfig_check_dhcp6_server_vendor_id_vendor_spec_opts)
ZEXCONFIG_DHCP_CHECK(ZEXconfig_check_dhcp6_server_host_address_mac_address)
int ZEXconfig_dhcp6_server_address_range_check(const network_ip_address_range_t *range, const void *pool,
                                               ZEXobject_error_description *err);
int ZEXconfig_dhcp6_server_excluded_address_range_check(const network_ip_address_range_t *range, const void *pool,
                                                        ZEXobject_error_description *err);
int ZEXconfig_dhcp6_server_host_address_ip_address_check(const network_ip_address_t *address, const void *pool,
                                                         ZEXobject_error_description *err);
int ZEXconfig_dhcp6_server_address_dns_check(const network_ip_address_t *address, const void *pool,
                                             ZEXobject_error_description *err);
int ZEXconfig_dhcp6_server_address_router_check(const network_ip_address_t *address, const void *pool,
                                                ZEXobject_error_description *err);
int ZEXconfig_dhcp6_server_check_host_address_is_unique(const void *pool, const void *host);
int ZEXconfig_dhcp6_server_check_pool(const void *pool);
int ZEXconfig_dhcp6_server_pool_has_valid_range(const void *pool);

/* DNS resolver. */
ZEXCONFIG_NODE_FNS(dns_servers)
ZEXCONFIG_NODE_FNS(dns_server)
ZEXCONFIG_NODE_FNS(dns_ip_hosts)
ZEXCONFIG_NODE_FNS(dns_ip_host)
int ZEXconfig_dns_servers_search(void *list, const char *key, void *root, ZEXobject_error_description *err);
int ZEXconfig_dns_servers_alloc(void *list, const char *key, void *root, ZEXobject_error_description *err);
int ZEXconfig_dns_servers_create(void *list, const char *key, void *root, ZEXobject_error_description *err);
int ZEXconfig_dns_servers_default(void *list, void *root, ZEXobject_error_description *err);
const char *ZEXconfig_dns_server_name_get(const void *o);
int ZEXconfig_dns_server_name_set(void *o, const char *key);
int ZEXconfig_dns_server_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_dns_ip_hosts_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_dns_ip_hosts_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_dns_ip_hosts_clear(void *list, uint32_t idx);
int ZEXconfig_dns_ip_hosts_default(void *list, void *root, ZEXobject_error_description *err);
const char *ZEXconfig_dns_ip_host_name_get(const void *o);
int ZEXconfig_dns_ip_host_name_set(void *o, const char *name);
void *ZEXconfig_dns_ip_host_default_get(void);
int ZEXconfig_dns_ip_host_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
ZEXCONFIG_DHCP_CHECK(ZEXconfig_check_dns_enable)
ZEXCONFIG_DHCP_CHECK(ZEXconfig_check_dns_source_address)

/* Relays. */
int ZEXconfig_dhcp_relay_option_format_parse(const char *text, uint32_t *out);
const char *ZEXconfig_dhcp_relay_option_format_stringize(uint32_t value);
int ZEXconfig_dhcp_relay_format_type_parse(const char *text, uint32_t *out);
const char *ZEXconfig_dhcp_relay_format_type_stringize(uint32_t value);
int ZEXconfig_dhcp_relay_delimeter_parse(const char *text, uint32_t *out);
const char *ZEXconfig_dhcp_relay_delimeter_stringize(uint32_t value);
ZEXCONFIG_DHCP_CHECK(ZEXconfig_check_dhcp6_relay_enable)

/* Area check of the validation of the candidate (dhcp_server). */
int ZEXconfig_check_dhcp_server(ZEXconfigs *cfgs, ZEXconfig_dhcp_server_t *dhcp_server, ZEXobject_error_description *err);
/* The DHCP server settings that switching clustering on must keep: 0 accepts,
 * nonzero refuses with its reason in err. */
int ZEXconfig_check_dhcp_server_for_cluster(void *root, ZEXconfig_dhcp_server_t *dhcp_server, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (dhcp6_server). */
int ZEXconfig_check_dhcp6_server(ZEXconfigs *cfgs, ZEXconfig_dhcp6_server_t *dhcp6_server, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (dhcp6_relay). */
int ZEXconfig_check_dhcp6_relay(ZEXconfigs *cfgs, ZEXconfig_dhcp6_relay_t *dhcp6_relay, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (dns). */
int ZEXconfig_check_dns(ZEXconfigs *cfgs, ZEXconfig_dns_t *dns, ZEXobject_error_description *err);

/* Users of a VRF among this subsystem's elements, for the VRF deletion guard
 * (ZEXconfig_vrf_users_fn): 1 with the first user of the VRF named vrf filled
 * in, 0 when there is none, -1 when a text form its message needs cannot be
 * made (logged). */
struct ZEXconfig_vrf_user;
int ZEXconfig_vrf_users_dns_servers(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_dhcp_server_pools(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_dhcp6_server_pools(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);

/* 1 when the DHCP (DHCPv6) relay is enabled on the IP interface, else 0. */
int is_enable_dhcp_relay(const void *ip_iface);
int is_enable_dhcp6_relay(const void *ip_iface);

#pragma GCC visibility push(hidden) /* shared inside the library only */
/* The DHCP vendor suboption creation rule that reads the list's owner (a
 * pool without option 43, a vendor id without vendor-specific options), run
 * again on every owner holding suboptions in the root, for the validation:
 * 0 when it holds; -1 with the suboption's path and the create's reason in
 * err. */
int ZEXconfig_dhcp_server_vendor_subopts_check_creation_rules(void *root, ZEXobject_error_description *err);
#pragma GCC visibility pop

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
