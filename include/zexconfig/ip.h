/*
 * IP interfaces and addressing: the top-level node "ip-interfaces", its list
 * of IP interface elements (one per interface that carries IP), their static
 * addresses, client and neighbour-discovery settings, and the address
 * queries the rest of the library asks.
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
 * The static address queries take a units set (the walk of the list over
 * those units, ZEXobject_LIST_it) and an address-version mask (1 IPv4, 2
 * IPv6, 3 both). A yes/no query answers 1 when its statement holds on every
 * unit asked, 0 when it fails on some, the failing units written to
 * *unsuccess (when given) with a debug line, and -1 on a failure (logged).
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_IP_H
#define ZEXCONFIG_IP_H

#include "zexconfig/types.h"
#include "network.h"
#include "zexconfig_iface.h"
#include "zexobject.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* ---- Records ---------------------------------------------------------------- */

#define ZEXCONFIG_IP_IFACES_CNT 4000
#define ZEXCONFIG_IP_IFACE_PREFIXES_CNT 40
#define ZEXCONFIG_IP_IFACE_PREFIXES_PER_UNIT 8
#define ZEXCONFIG_IPV6_ND_PREFIXES_CNT 8

/* One static address: "static-addrs" element (54 bytes). */
typedef struct ZEX_PACKED ZEXconfig_ip_iface_prefix {
    ZEXobject_header_t hdr;
    int32_t unit;                 /* cluster unit of the name, 0 common part */
    network_ip_prefix_t prefix;
    uint8_t secondary;
} ZEXconfig_ip_iface_prefix_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ip_iface_prefix_t) == 54, "ip_iface_prefix record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ip_iface_prefix_t, secondary) == 53, "secondary at 53");

/* "static-addrs": 40 slots, 8 per unit block (169 bytes). */
typedef struct ZEX_PACKED ZEXconfig_ip_iface_prefixes {
    ZEXobject_header_t hdr;
    ZEXconfig_ip_iface_prefix_t *element[ZEXCONFIG_IP_IFACE_PREFIXES_CNT];
} ZEXconfig_ip_iface_prefixes_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ip_iface_prefixes_t) == 169, "ip_iface_prefixes record size");

/* "dhcp-client" (106 bytes). */
typedef struct ZEX_PACKED ZEXconfig_ip_iface_dhcp_client {
    ZEXobject_header_t hdr;
    uint8_t enable;
    network_ip_address_t server_addr;
    int32_t timeout;
    int32_t retry;
    int32_t reboot;
    int32_t select_timeout;
    uint32_t lease_time;
    char vendor_class_id[32];
    uint8_t ignore_tftp_server;
    uint8_t ignore_netbios_nameserver;
    uint8_t ignore_vendor_specific;
    uint8_t ignore_classful_static_route;
    uint8_t ignore_classless_static_route;
    uint8_t ignore_domain_name;
    uint8_t ignore_dns_nameserver;
    uint8_t ignore_router;
} ZEXconfig_ip_iface_dhcp_client_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ip_iface_dhcp_client_t) == 106, "dhcp_client record size");

/* "dhcp6-client" (101 bytes). */
typedef struct ZEX_PACKED ZEXconfig_ip_iface_dhcp6_client {
    ZEXobject_header_t hdr;
    uint8_t enable;
    network_ip_address_t server_addr;
    int32_t timeout;
    int32_t retry;
    int32_t reboot;
    int32_t select_timeout;
    uint32_t lease_time;
    char vendor_class_id[32];
    uint8_t ignore_vendor_specific;
    uint8_t ignore_domain_name;
    uint8_t ignore_dns_nameserver;
} ZEXconfig_ip_iface_dhcp6_client_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ip_iface_dhcp6_client_t) == 101, "dhcp6_client record size");

/* "icmp" (13), "arp" (14), "tcp" / "tcpv6" (13 each). */
typedef struct ZEX_PACKED ZEXconfig_ip_iface_icmp {
    ZEXobject_header_t hdr;
    uint8_t unreachable;
    uint8_t redirect;
    uint8_t unreachable_v6;
    uint8_t redirect_v6;
} ZEXconfig_ip_iface_icmp_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ip_iface_icmp_t) == 13, "icmp record size");
typedef struct ZEX_PACKED ZEXconfig_ip_iface_arp {
    ZEXobject_header_t hdr;
    int32_t reachable_time;
    uint8_t inspection;
} ZEXconfig_ip_iface_arp_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ip_iface_arp_t) == 14, "arp record size");
typedef struct ZEX_PACKED ZEXconfig_ip_iface_tcp {
    ZEXobject_header_t hdr;
    int32_t adjust_mss;
} ZEXconfig_ip_iface_tcp_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ip_iface_tcp_t) == 13, "tcp record size");

/* One advertised prefix of "ipv6-nd" (59 bytes) and their list (481 bytes). */
typedef struct ZEX_PACKED ZEXconfig_ip_iface_ipv6_nd_prefix {
    ZEXobject_header_t hdr;
    int32_t preferred_time;
    int32_t valid_time;
    uint8_t no_onlink;
    uint8_t no_autonomous;
    network_ip_prefix_t prefix;
} ZEXconfig_ip_iface_ipv6_nd_prefix_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ip_iface_ipv6_nd_prefix_t) == 59, "ipv6_nd_prefix record size");
typedef struct ZEX_PACKED ZEXconfig_ip_iface_ipv6_nd_prefixes {
    ZEXobject_header_t hdr;
    ZEXconfig_ip_iface_ipv6_nd_prefix_t element[ZEXCONFIG_IPV6_ND_PREFIXES_CNT];
} ZEXconfig_ip_iface_ipv6_nd_prefixes_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ip_iface_ipv6_nd_prefixes_t) == 481, "ipv6_nd_prefixes record size");

/* "ipv6-nd" (520 bytes). */
typedef struct ZEX_PACKED ZEXconfig_ip_iface_ipv6_nd {
    ZEXobject_header_t hdr;
    ZEXconfig_ip_iface_ipv6_nd_prefixes_t prefixes;
    int32_t ra_min_interval;
    int32_t ra_max_interval;
    int32_t ra_hop_limit;
    int32_t ra_lifetime;
    uint8_t managed_config_flag;
    uint8_t other_config_flag;
    uint32_t router_preference;
    int32_t reachable_time;
    int32_t ns_interval;
} ZEXconfig_ip_iface_ipv6_nd_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ip_iface_ipv6_nd_t) == 520, "ipv6_nd record size");

/* A sub-node whose fields another area declares: header and its bytes. */
#define ZEXCONFIG_IP_OPAQUE_NODE(name, size)            \
    typedef struct ZEX_PACKED ZEXconfig_##name##_rec { \
        ZEXobject_header_t hdr;                        \
        uint8_t data[(size) - 9];                      \
    } ZEXconfig_##name##_rec_t;                        \
    ZEX_STATIC_ASSERT(sizeof(ZEXconfig_##name##_rec_t) == (size), #name " record size");
ZEXCONFIG_IP_OPAQUE_NODE(ip_iface_ospf, 3572)
ZEXCONFIG_IP_OPAQUE_NODE(ip_iface_ipv6_ospf, 3026)
ZEXCONFIG_IP_OPAQUE_NODE(routing_rip_neighbors, 729)
ZEXCONFIG_IP_OPAQUE_NODE(routing_rip_summaries, 401)
ZEXCONFIG_IP_OPAQUE_NODE(routing_ipv6_rip_summaries, 401)
ZEXCONFIG_IP_OPAQUE_NODE(bfd, 26)
ZEXCONFIG_IP_OPAQUE_NODE(ip_iface_isis, 1185)
ZEXCONFIG_IP_OPAQUE_NODE(vrrps, 5109)

/* "helper-addrs": six DHCP relay helper addresses (45 bytes each, 279 in all). */
#define ZEXCONFIG_IP_HELPER_ADDRS_CNT 6
typedef struct ZEX_PACKED ZEXconfig_ip_iface_helper_address {
    ZEXobject_header_t hdr;
    network_ip_address_t address;
} ZEXconfig_ip_iface_helper_address_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ip_iface_helper_address_t) == 45, "helper_address record size");
typedef struct ZEX_PACKED ZEXconfig_ip_iface_helper_addresses {
    ZEXobject_header_t hdr;
    ZEXconfig_ip_iface_helper_address_t element[ZEXCONFIG_IP_HELPER_ADDRS_CNT];
} ZEXconfig_ip_iface_helper_addresses_rec_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ip_iface_helper_addresses_rec_t) == 279, "helper_addresses record size");

/* "dhcp6-relay": four outbound interfaces with their destinations (54 bytes each, 225 in all). */
#define ZEXCONFIG_IP_DHCP6_RELAY_CNT 4
typedef struct ZEX_PACKED ZEXconfig_ip_iface_dhcp6_relay_iface {
    ZEXobject_header_t hdr;
    ZEXconfig_iface_desc_t desc;
    network_ip_address_t address;
} ZEXconfig_ip_iface_dhcp6_relay_iface_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ip_iface_dhcp6_relay_iface_t) == 54, "dhcp6_relay_iface record size");
typedef struct ZEX_PACKED ZEXconfig_ip_iface_dhcp6_relay_ifaces {
    ZEXobject_header_t hdr;
    ZEXconfig_ip_iface_dhcp6_relay_iface_t element[ZEXCONFIG_IP_DHCP6_RELAY_CNT];
} ZEXconfig_ip_iface_dhcp6_relay_ifaces_rec_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ip_iface_dhcp6_relay_ifaces_rec_t) == 225, "dhcp6_relay_ifaces record size");

/* "sla-responder" (24 bytes). */
typedef struct ZEX_PACKED ZEXconfig_ip_iface_sla_responder {
    ZEXobject_header_t hdr;
    uint8_t cisco_enable;
    uint8_t voral_enable;
    uint32_t cisco_port;
    uint32_t voral_port;
    uint8_t voral_ipv6_enable;
    uint32_t voral_ipv6_port;
} ZEXconfig_ip_iface_sla_responder_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ip_iface_sla_responder_t) == 24, "sla_responder record size");

/* One IP interface: element of "ifaces" (11,476 bytes). */
typedef struct ZEX_PACKED ZEXconfig_ip_iface {
    ZEXobject_header_t hdr;
    ZEXconfig_iface_desc_t desc;
    ZEXconfig_ip_iface_prefixes_t static_addrs;
    ZEXconfig_ip_iface_helper_addresses_rec_t helper_addrs;
    char circuit_id[64];
    char remote_id[64];
    uint32_t relay_action;
    uint8_t relay_option_insert;
    int32_t helper_addr_vrrp_group;
    network_ip_address_t helper_addr_gateway_ip;
    ZEXconfig_ip_iface_dhcp_client_t dhcp_client;
    ZEXconfig_ip_iface_dhcp6_client_t dhcp6_client;
    ZEXconfig_ip_iface_dhcp6_relay_ifaces_rec_t dhcp6_relay;
    ZEXconfig_ip_iface_ospf_rec_t ospf;
    ZEXconfig_ip_iface_ipv6_ospf_rec_t ipv6_ospf;
    uint8_t is_rip_passive;
    uint32_t rip_mode;
    int32_t rip_metric;
    ZEXconfig_routing_rip_neighbors_rec_t rip_neighbors;
    ZEXconfig_routing_rip_summaries_rec_t rip_summaries;
    uint8_t rip_split_horizon;
    uint8_t rip_poison_reverse;
    uint8_t rip_bfd_enable;
    uint8_t ipv6_is_rip_passive;
    int32_t ipv6_rip_metric;
    ZEXconfig_routing_ipv6_rip_summaries_rec_t ipv6_rip_summaries;
    uint8_t ipv6_rip_split_horizon;
    uint8_t ipv6_rip_poison_reverse;
    uint8_t ipv6_rip_bfd_enable;
    char nat_proxy_arp_pool[32];
    ZEXconfig_ip_iface_icmp_t icmp;
    ZEXconfig_ip_iface_arp_t arp;
    ZEXconfig_ip_iface_ipv6_nd_t ipv6_nd;
    ZEXconfig_bfd_rec_t bfd;
    ZEXconfig_ip_iface_sla_responder_t sla_responder;
    char route_map[32];
    ZEXconfig_ip_iface_tcp_t tcp;
    ZEXconfig_ip_iface_tcp_t tcpv6;
    char bras_object_group_name[32];
    char bras_apps_filter[32];
    char http_proxy_profile[32];
    char https_proxy_profile[32];
    char location[221];
    uint8_t ipv6_enable;
    uint8_t mdns_reflector;
    ZEXconfig_iface_desc_t ipv4_unnumbered;
    ZEXconfig_iface_desc_t ipv6_unnumbered;
    uint32_t ips_mode;
    ZEXconfig_ip_iface_isis_rec_t isis;
    uint8_t mpls_enable;
    uint8_t ldp_enable;
    int32_t ldp_hello_holdtime;
    int32_t ldp_hello_interval;
    uint8_t ldp_bfd_enable;
} ZEXconfig_ip_iface_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ip_iface_t) == 11476, "ip_iface record size");

/* "ifaces": 4000 element pointers (16,009 bytes). */
typedef struct ZEX_PACKED ZEXconfig_ip_ifaces {
    ZEXobject_header_t hdr;
    ZEXconfig_ip_iface_t *element[ZEXCONFIG_IP_IFACES_CNT];
} ZEXconfig_ip_ifaces_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ip_ifaces_t) == 16009, "ip_ifaces record size");

/* "ip-interfaces": ZEXconfig_type__ip_interfaces (291), 21,131 bytes at root offset 36,942,275. */
typedef struct ZEX_PACKED ZEXconfig_ip_interfaces {
    ZEXobject_header_t hdr;
    uint32_t start_mode;
    ZEXconfig_ip_ifaces_t ifaces;
    ZEXconfig_vrrps_rec_t vrrps;
} ZEXconfig_ip_interfaces_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ip_interfaces_t) == 21131, "ip_interfaces record size");
/* Children read by the validation driver. */
#define ZEXCONFIG_IP_INTERFACES_IFACES_OFFSET 13
#define ZEXCONFIG_IP_INTERFACES_VRRPS_OFFSET 16022
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ip_interfaces_t, ifaces) == ZEXCONFIG_IP_INTERFACES_IFACES_OFFSET, "ifaces at 13");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ip_interfaces_t, vrrps) == ZEXCONFIG_IP_INTERFACES_VRRPS_OFFSET, "vrrps at 16022");
/* Key fields that place a list element in cluster units. */
#define ZEXCONFIG_IP_IFACE_DESC_OFFSET 9           /* interface descriptor */
#define ZEXCONFIG_IP_IFACE_PREFIX_UNIT_OFFSET 9    /* u32 unit, 0 = the IP interface's */
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ip_iface_t, desc) == ZEXCONFIG_IP_IFACE_DESC_OFFSET, "desc at 9");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ip_iface_prefix_t, unit) == ZEXCONFIG_IP_IFACE_PREFIX_UNIT_OFFSET, "unit at 9");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ip_iface_t, dhcp_client) == 639, "dhcp-client at 639");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ip_iface_t, ospf) == 1071, "ospf at 1071");

/* Start mode of "ip-interfaces". */
enum { ZEXCONFIG_IP_START_MODE_VERBOSE = 1, ZEXCONFIG_IP_START_MODE_SILENT = 2 };

/* ---- Node functions ----------------------------------------------------------- */

ZEXobject_ref_t *ZEXconfig_ip_interfaces_reflection_init(void);
void ZEXconfig_init_ip_interfaces(void *o, void *parent);
int ZEXconfig_ip_interfaces_start_mode_parse(const char *str, uint32_t *data);
const char *ZEXconfig_ip_interfaces_start_mode_stringize(uint32_t value);

ZEXobject_ref_t *ZEXconfig_ip_ifaces_reflection_init(void);
void ZEXconfig_init_ip_ifaces(void *o, void *parent);
int ZEXconfig_ip_ifaces_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ip_ifaces_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ip_ifaces_clear(void *list, uint32_t idx);
int ZEXconfig_ip_ifaces_element_unit_get(void *list, uint32_t idx);

ZEXobject_ref_t *ZEXconfig_ip_iface_reflection_init(void);
void ZEXconfig_init_ip_iface(void *o, void *parent);
const char *ZEXconfig_ip_iface_name_get(const void *o);
int ZEXconfig_ip_iface_name_set(void *o, const char *name);
/* The initial IP interface record (init without a parent), built once and
 * kept for the process; the caller only reads it. */
void *ZEXconfig_ip_iface_default_get(void);
/* The port record of an IP interface of a port (the root's ports list), or
 * null for another kind or a missing argument. */
struct ZEXconfig_interfaces_port *ZEXconfig_ip_iface_port_get(const ZEXconfig_ip_iface_t *iface, const void *root);
#pragma GCC visibility push(hidden) /* shared inside the library only */
int ZEXconfig_ip_iface_byte_order(void *o, int order);
#pragma GCC visibility pop
int ZEXconfig_ip_iface_relay_action_parse(const char *str, uint32_t *data);
const char *ZEXconfig_ip_iface_relay_action_stringize(uint32_t value);
int ZEXconfig_ip_iface_rip_mode_parse(const char *str, uint32_t *data);
const char *ZEXconfig_ip_iface_rip_mode_stringize(uint32_t value);
int ZEXconfig_ip_iface_ips_mode_parse(const char *str, uint32_t *data);
const char *ZEXconfig_ip_iface_ips_mode_stringize(uint32_t value);

/* Creating, finding and removing an interface's element: the interface kinds
 * call these from their create and delete paths. */
int ZEXconfig_ip_ifaces_create_iface_by_desc(ZEXconfig_ip_ifaces_t *ifaces, const ZEXconfig_iface_desc_t *desc);
#pragma GCC visibility push(hidden) /* shared inside the library only */
/* The create by descriptor for callers that have already printed the
 * interface's name: a sub-interface or Q-in-Q create prints its own name for
 * its messages, and the list is sorted by that same text. name is the text
 * that ZEXconfig_iface_stringize_desc(desc, 0) gives (printed without
 * failure), so it is not printed again. */
int ZEXconfig_ip_ifaces_create_iface_named(ZEXconfig_ip_ifaces_t *ifaces, const ZEXconfig_iface_desc_t *desc,
                                           const char *name);
/* The create by descriptor for an element named name, which parses to desc:
 * by that name itself where it is desc's print, else printed afresh. */
int ZEXconfig_ip_ifaces_create_iface_for_name(ZEXconfig_ip_ifaces_t *ifaces, const ZEXconfig_iface_desc_t *desc,
                                              const char *name);
#pragma GCC visibility pop
/* The slot of the IP interface element in use with that descriptor, or -1;
 * inside a read-only scope answered from the kept index. */
int ZEXconfig_ip_iface_search_by_desc(const ZEXconfig_ip_interfaces_t *ip_interfaces, const ZEXconfig_iface_desc_t *desc);
/* As ZEXconfig_ip_iface_search_by_desc, for the descriptor of an interface
 * record; -1 when it has none. */
int ZEXconfig_ip_iface_search_by_iface(const ZEXconfig_ip_interfaces_t *ip_interfaces, const void *iface);
/* Removes the interface's IP element, its VRRP groups first; -1 with the
 * reason in err when none exists, a user blocks it or it is the cluster
 * interface; else 0. */
int ZEXconfig_ip_iface_remove_by_desc(void *root, const ZEXconfig_iface_desc_t *desc, ZEXobject_error_description *err);
#pragma GCC visibility push(hidden) /* shared inside the library only */
/* The element of an interface in a root, or null. */
ZEXconfig_ip_iface_t *ZEXconfig_ip_iface_get_by_desc(const void *root, const ZEXconfig_iface_desc_t *desc);
/* The VRF of an IP interface element into vrf (32 bytes) as
 * ZEXconfig_get_vrf_instance_name_by_desc gives it (the global one as ""),
 * with its answer; while a read-only scope is open, through the answers kept
 * for the validation (one read per interface, asked again while it fails). */
int ZEXconfig_ip_iface_vrf_name(void *root, const ZEXconfig_ip_iface_t *iface, char *vrf);
/* The index of the static addresses of every IP interface of a root, kept
 * while an index scope is open (a load or a validation), so that an overlap
 * test looks at the interfaces whose subnets meet an address instead of
 * walking them all. The index holds every address whatever its VRF and
 * units: it narrows the interfaces a check examines with its own rules.
 *
 * While an index scope is open: visit(ctx, iface) for each interface holding
 * an address whose subnet meets the subnet of p, each once, in no particular
 * order, and 0. Outside a scope -1, nothing visited: the caller walks every
 * interface. */
int ZEXconfig_ip_ifaces_meeting(void *root, const network_ip_prefix_t *p,
                                void (*visit)(void *ctx, const ZEXconfig_ip_iface_t *iface), void *ctx);
/* Addresses or interfaces were freed or reset: the index is built again
 * before its next use. */
void ZEXconfig_ip_addr_index_stale(void);
#pragma GCC visibility pop

/* ---- List filters, names and budgets -------------------------------------------- */

typedef struct ZEX_PACKED ZEXconfig_ip_ifaces_filter {
    uint8_t parsed;
    uint8_t all;
    uint8_t ospf;
    uint8_t ospfv3;
    uint8_t units;
} ZEXconfig_ip_ifaces_filter_t;
int ZEXconfig_ip_ifaces_filter_init(void *filter, const char *text);
int ZEXconfig_ip_ifaces_filter_is_filtered_object(void *filter, const void *element);
int ZEXconfig_ip_ifaces_names_get(void *root, void *list, const char *filter, char **buff_str,
                                  uint32_t *buff_size, uint32_t *buff_curr_size);
/* 1 when the interface's IP element enables MPLS or LDP, format's text and
 * " used in mpls", "ldp" or "mpls and ldp" appended to err; 0 when it
 * enables neither or has no element; -1 on a failure. */
int ZEXconfig_ip_iface_check_mpls_or_ldp_active(const ZEXconfig_ip_interfaces_t *ip_interfaces,
                                                const ZEXconfig_iface_desc_t *desc,
                                                ZEXobject_error_description *err, const char *format, ...)
    __attribute__((format(printf, 4, 5)));
/* How many IP interfaces of the units enable the mDNS reflector; -1 for a
 * missing argument. */
int ZEXconfig_mdns_reflector_enabled(const ZEXconfig_ip_ifaces_t *ifaces, const ZEXobject_units_set *units);
/* 1 when at least min internal-usage VLANs stay free on every unit after the
 * routed ports and port-channels that need one take theirs, else 0 with the
 * short units in *unit_mask (bit 0: the common unit); -1 on a failure. */
int ZEXconfig_ip_interfaces_free_iuv_ME(const ZEXobject_units_set *units, void *root, int32_t min, uint8_t *unit_mask);
#pragma GCC visibility push(hidden) /* shared inside the library only */
/* What the listening-port check asks of the IP interfaces.
 * The SLA responders in use of the interfaces of the root's active units, in
 * the order a walk of the list over those units meets them: fn(ctx,
 * responder, vrf) gets the interface's VRF name as the address checks of
 * this validation read it (valid only during the call).  A nonzero answer of
 * fn ends the walk with that answer; -1 when an interface's descriptor or
 * VRF cannot be read; else 0. */
typedef int (*ZEXconfig_ip_sla_responder_fn)(void *ctx, const ZEXconfig_ip_iface_sla_responder_t *responder,
                                             const char *vrf);
int ZEXconfig_ip_ifaces_sla_responders_foreach(void *root, ZEXconfig_ip_sla_responder_fn fn, void *ctx);
/* 1 when an interface of the candidate's active units relays DHCP in the
 * VRF (ZEXconfig_ip_iface_dhcp_relay_enable_in_vrf), else 0. */
int ZEXconfig_ip_ifaces_relay_dhcp_in_vrf(ZEXconfigs *cfgs, const char *vrf);
/* The DHCPv6 relay creation rules that read other nodes (the inbound
 * interface has IPv6 on; no other interface of its units relays DHCPv6), run
 * again on every relay in use of the root for the validation: 0 when they
 * hold; -1 with the relay's path and the create's reason in err. */
int ZEXconfig_ip_iface_dhcp6_relays_check_creation_rules(void *root, ZEXobject_error_description *err);
#pragma GCC visibility pop

/* ---- Static addresses --------------------------------------------------------------- */

typedef struct ZEX_PACKED ZEXconfig_ip_iface_prefixes_filter {
    uint8_t set;
    uint8_t all;
    uint8_t units;
    uint32_t version;
    uint8_t primary;
} ZEXconfig_ip_iface_prefixes_filter_t;

ZEXobject_ref_t *ZEXconfig_ip_iface_prefixes_reflection_init(void);
void ZEXconfig_init_ip_iface_prefixes(void *o, void *parent);
int ZEXconfig_ip_iface_prefixes_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ip_iface_prefixes_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ip_iface_prefixes_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ip_iface_prefixes_clear(void *list, uint32_t idx);
int ZEXconfig_ip_iface_prefixes_names_get(void *root, void *list, const char *filter, char **buff_str,
                                          uint32_t *buff_size, uint32_t *buff_curr_size);
int ZEXconfig_ip_iface_prefixes_elements_range_get(void *list, uint32_t unit, uint32_t *first, uint32_t *last);
int ZEXconfig_ip_iface_prefixes_filter_init(void *filter, const char *text);
int ZEXconfig_ip_iface_prefixes_filter_is_filtered_object(void *filter, const void *element);
int ZEXconfig_ip_iface_prefixes_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
/* Resets each address in use of that version
 * (ZEXconfig_ip_iface_prefix_default); 0, or -1 at the first failure. */
int ZEXconfig_ip_iface_prefixes_default_by_version(void *root, ZEXconfig_ip_iface_prefixes_t *list, uint32_t version,
                                                   ZEXobject_error_description *err);
int ZEXconfig_check_ip_iface_prefixes(ZEXconfigs *cfgs, ZEXconfig_ip_iface_prefixes_t *list, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_ip_iface_prefix_reflection_init(void);
void ZEXconfig_init_ip_iface_prefix(void *o, void *parent);
int ZEXconfig_ip_iface_prefix_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
const char *ZEXconfig_ip_iface_prefix_name_get(const void *o);
int ZEXconfig_ip_iface_prefix_name_set(void *o, const char *name);
/* The initial address record, built once and kept for the process; the caller
 * only reads it. */
void *ZEXconfig_ip_iface_prefix_default_get(void);
int ZEXconfig_check_ip_iface_prefix_secondary(void *root, void *o, const void *ptr, uint32_t size,
                                              ZEXobject_error_description *err);
const char *get_check_ip_str(const network_ip_prefix_t *prefix);

/* ---- Static address queries -------------------------------------------------------- */

/* Handler of the walks: 0 goes on, any other value ends the walk with it. */
typedef int32_t (*ZEXconfig_static_addr_handler_t)(void *ctx, const ZEXconfig_ip_iface_t *ip_iface,
                                                   const network_ip_prefix_t *prefix, ZEXobject_LIST_it *it);
typedef ZEXobject_units_set zex_units_t;

/* Calls handler on each address of the versions on the units, in walk order;
 * a handler may move the walk on (next unit) or break it. The handler's
 * nonzero answer ends the walk with it; 0 after the last, -1 on a bad
 * argument. */
int ZEXconfig_static_addrs_foreach(const zex_units_t *units, const ZEXconfig_ip_iface_t *ip_iface, uint32_t versions,
                                   void *ctx, ZEXconfig_static_addr_handler_t handler);
/* ZEXconfig_static_addrs_foreach over every IP interface of the root in the
 * VRF ("__any": all; null or default: the global one), without those shut
 * down when skip_off; the first nonzero answer ends it. */
int ZEXconfig_static_addrs_foreach_in_vrf(const zex_units_t *units, const void *root, uint32_t versions,
                                          const char *vrf, uint8_t skip_off, void *ctx,
                                          ZEXconfig_static_addr_handler_t handler);
/* Calls handler on each address of ip_iface on units that ip_iface2 (the same
 * interface in another root) does not hold on units2. */
int ZEXconfig_static_addrs_foreach_rcomp(const zex_units_t *units, const zex_units_t *units2,
                                         const ZEXconfig_ip_iface_t *ip_iface, const ZEXconfig_ip_iface_t *ip_iface2,
                                         uint32_t versions, void *ctx, ZEXconfig_static_addr_handler_t handler);
/* Calls handler on each address of the prefix's version whose subnet
 * intersects the prefix; a handler's -1 is answered without a log line. */
int ZEXconfig_static_addrs_foreach_intersected(const zex_units_t *units, const ZEXconfig_ip_iface_t *ip_iface,
                                               const network_ip_prefix_t *prefix, void *ctx,
                                               ZEXconfig_static_addr_handler_t handler);
/* ZEXconfig_static_addrs_foreach_intersected over the IP interfaces of the
 * VRF, as ZEXconfig_static_addrs_foreach_in_vrf walks them. */
int ZEXconfig_static_addrs_foreach_intersected_in_vrf(const zex_units_t *units, const void *root,
                                                      const network_ip_prefix_t *prefix, const char *vrf,
                                                      uint8_t skip_off, void *ctx,
                                                      ZEXconfig_static_addr_handler_t handler);
/* Calls handler on each address of the prefix's version that lies inside the
 * prefix. */
int ZEXconfig_static_addrs_foreach_included(const zex_units_t *units, const ZEXconfig_ip_iface_t *ip_iface,
                                            const network_ip_prefix_t *prefix, void *ctx,
                                            ZEXconfig_static_addr_handler_t handler);

/* The first address of the versions into *found_prefix, a primary IPv4 one
 * preferred where the kind has secondaries, its unit to *unit; 1 found, 0
 * none, -1 failure. */
int ZEXconfig_static_addrs_get_first_prefix(const zex_units_t *units, const ZEXconfig_ip_iface_t *ip_iface,
                                            uint32_t versions, network_ip_prefix_t *found_prefix, int32_t *unit);
/* The first IPv4 address not marked secondary into *found_prefix; 1 found, 0
 * none, -1 failure. */
int ZEXconfig_static_addrs_get_primary_prefix(const ZEXconfig_ip_iface_t *ip_iface, const zex_units_t *units,
                                              network_ip_prefix_t *found_prefix);
/* The first address whose subnet intersects the prefix into *found_prefix,
 * its unit to *unit; 1 found, 0 none, -1 failure. */
int ZEXconfig_static_addrs_get_first_intersected_prefix(const zex_units_t *units, const ZEXconfig_ip_iface_t *ip_iface,
                                                        const network_ip_prefix_t *prefix,
                                                        network_ip_prefix_t *found_prefix, int32_t *unit);
/* The address of ZEXconfig_static_addrs_get_first_prefix into *found_address;
 * 1 found, 0 none, -1 failure. */
int ZEXconfig_static_addrs_get_first_addr(const zex_units_t *units, const ZEXconfig_ip_iface_t *ip_iface,
                                          uint32_t versions, network_ip_address_t *found_address, int32_t *unit);
/* The IP interface of the VRF (as the in-VRF walk) holding the address as a
 * static one into *found_iface (into the root), its unit to *unit; 1 found, 0
 * none, -1 failure. */
int ZEXconfig_static_addrs_get_iface_by_addr(const zex_units_t *units, const void *root,
                                             const network_ip_address_t *address, const char *vrf, uint8_t skip_off,
                                             ZEXconfig_ip_iface_t **found_iface, int32_t *unit);
/* As ZEXconfig_static_addrs_get_iface_by_addr, an interface whose enabled
 * VRRP group has the address as its primary virtual one also holding it (unit
 * 0). */
int ZEXconfig_get_iface_by_addr(const zex_units_t *units, const void *root, const network_ip_address_t *address,
                                const char *vrf, uint8_t skip_off, ZEXconfig_ip_iface_t **found_iface, int32_t *unit);

/* The yes/no query: the interface holds the prefix on every unit asked. */
int ZEXconfig_static_addrs_prefix_exist(const zex_units_t *units, const ZEXconfig_ip_iface_t *ip_iface,
                                        const network_ip_prefix_t *prefix, zex_units_t *unsuccess);
/* The yes/no query: the interface holds the prefix on no unit asked. */
int ZEXconfig_static_addrs_prefix_noexist(const zex_units_t *units, const ZEXconfig_ip_iface_t *ip_iface,
                                          const network_ip_prefix_t *prefix, zex_units_t *unsuccess);
/* The yes/no query: the interface holds the address on every unit asked. */
int ZEXconfig_static_addrs_addr_exist(const zex_units_t *units, const ZEXconfig_ip_iface_t *ip_iface,
                                      const network_ip_address_t *address, zex_units_t *unsuccess);
/* The yes/no query: the interface holds the address on no unit asked. */
int ZEXconfig_static_addrs_addr_noexist(const zex_units_t *units, const ZEXconfig_ip_iface_t *ip_iface,
                                        const network_ip_address_t *address, zex_units_t *unsuccess);
/* The yes/no query: some interface of the VRF holds the address on every unit
 * asked. */
int ZEXconfig_static_addrs_addr_exist_in_vrf(const zex_units_t *units, const void *root,
                                             const network_ip_address_t *address, const char *vrf, uint8_t skip_off,
                                             zex_units_t *unsuccess);
/* The yes/no query: no interface of the VRF holds the address on a unit
 * asked. */
int ZEXconfig_static_addrs_addr_noexist_in_vrf(const zex_units_t *units, const void *root,
                                               const network_ip_address_t *address, const char *vrf,
                                               uint8_t skip_off, zex_units_t *unsuccess);
/* The yes/no query: the interface holds an address of the versions on every
 * unit asked. */
int ZEXconfig_static_addrs_any_addr_exist(const zex_units_t *units, const ZEXconfig_ip_iface_t *ip_iface,
                                          uint32_t versions, zex_units_t *unsuccess);
/* The yes/no query: the interface holds no address of the versions on a unit
 * asked. */
int ZEXconfig_static_addrs_no_addr_exist(const zex_units_t *units, const ZEXconfig_ip_iface_t *ip_iface,
                                         uint32_t versions, zex_units_t *unsuccess);
/* The yes/no query: some interface of the VRF holds an address of the
 * versions on every unit asked. */
int ZEXconfig_static_addrs_any_addr_exist_in_vrf(const zex_units_t *units, const void *root, const char *vrf,
                                                 uint8_t skip_off, uint32_t versions, zex_units_t *unsuccess);
/* The yes/no query: on every unit asked, the interface's addresses of the
 * versions (the common unit's counted with each unit's) number min to max. */
int ZEXconfig_static_addrs_count_in_range(const zex_units_t *units, const ZEXconfig_ip_iface_t *ip_iface,
                                          uint32_t versions, int32_t min, int32_t max, zex_units_t *unsuccess);
/* The yes/no query: the address is the interface's, as a virtual address of
 * one of its VRRP groups or a static one, on every unit asked; units outside
 * the interface's own fail. */
int ZEXconfig_static_addrs_addr_assigned(const zex_units_t *units, const void *vrrps,
                                         const ZEXconfig_ip_iface_t *ip_iface, const network_ip_address_t *address,
                                         zex_units_t *unsuccess);
/* The yes/no query: the address is assigned in the VRF (a VRRP virtual
 * address, else a static one) on every unit asked. */
int ZEXconfig_static_addrs_addr_assigned_in_vrf(const zex_units_t *units, const void *root,
                                                const network_ip_address_t *address, const char *vrf,
                                                uint8_t skip_off, zex_units_t *unsuccess);
/* The yes/no query: the address is assigned in the VRF on no unit asked. */
int ZEXconfig_static_addrs_addr_noassigned_in_vrf(const zex_units_t *units, const void *root,
                                                  const network_ip_address_t *address, const char *vrf,
                                                  uint8_t skip_off, zex_units_t *unsuccess);
/* The yes/no query: the interface has an address of the versions (its DHCP
 * client counts) on every unit asked. */
int ZEXconfig_static_addrs_any_addr_assigned(const zex_units_t *units, const ZEXconfig_ip_iface_t *ip_iface,
                                             uint32_t versions, zex_units_t *unsuccess);
/* The yes/no query: the interface has no address of the versions (an enabled
 * DHCP client is one) on a unit asked. */
int ZEXconfig_static_addrs_no_addr_assigned(const zex_units_t *units, const ZEXconfig_ip_iface_t *ip_iface,
                                            uint32_t versions, zex_units_t *unsuccess);
/* How many addresses of the versions the interface holds on the units; -1 on
 * a failure. */
int ZEXconfig_static_addrs_count(const zex_units_t *units, const ZEXconfig_ip_iface_t *ip_iface, uint32_t versions);
/* 1 when the interface's addresses of the versions on units differ from those
 * of ip_iface2 on units2 (primary_only: the primary IPv4 address alone), 0
 * when they match, -1 on a failure. */
int ZEXconfig_static_addrs_is_changed(const zex_units_t *units, const zex_units_t *units2,
                                      const ZEXconfig_ip_iface_t *ip_iface, const ZEXconfig_ip_iface_t *ip_iface2,
                                      uint32_t versions, uint8_t primary_only);

/* ---- Validation ------------------------------------------------------------------------ */

/* Area check of the validation of the candidate (ip_interfaces). */
int ZEXconfig_check_ip_interfaces(ZEXconfigs *cfgs, ZEXconfig_ip_interfaces_t *ip_interfaces, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (ipv6_nd). */
int ZEXconfig_check_ipv6_nd(ZEXconfigs *cfgs, void *ifaces, ZEXobject_error_description *err);
int ZEXconfig_check_ip_ifaces(ZEXconfigs *cfgs, ZEXconfig_ip_ifaces_t *ifaces, ZEXobject_error_description *err);
int ZEXconfig_check_ip_iface(ZEXconfigs *cfgs, ZEXconfig_ip_iface_t *ip_iface, ZEXobject_error_description *err);
#define ZEXCONFIG_IP_ATTR_CHECK(name) \
    int name(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
ZEXCONFIG_IP_ATTR_CHECK(ZEXconfig_ip_iface_check_attr_on_port_mode)
ZEXCONFIG_IP_ATTR_CHECK(ZEXconfig_check_ip_iface_location)
ZEXCONFIG_IP_ATTR_CHECK(ZEXconfig_check_ip_iface_ipv6_enable)
ZEXCONFIG_IP_ATTR_CHECK(ZEXconfig_check_ip_iface_ips_mode)
ZEXCONFIG_IP_ATTR_CHECK(ZEXconfig_check_ip_iface_ldp_enable)
ZEXCONFIG_IP_ATTR_CHECK(ZEXconfig_check_ip_iface_sla_responder_cisco_enable)
ZEXCONFIG_IP_ATTR_CHECK(ZEXconfig_check_ip_iface_sla_responder_voral_enable)
ZEXCONFIG_IP_ATTR_CHECK(ZEXconfig_check_ip_iface_sla_responder_voral_ipv6_enable)
ZEXCONFIG_IP_ATTR_CHECK(ZEXconfig_check_ip_iface_sla_responder_cisco_port)
ZEXCONFIG_IP_ATTR_CHECK(ZEXconfig_check_ip_iface_sla_responder_voral_port)
ZEXCONFIG_IP_ATTR_CHECK(ZEXconfig_check_ip_iface_rip_split_horizon)
ZEXCONFIG_IP_ATTR_CHECK(ZEXconfig_check_ip_iface_ipv6_rip_split_horizon)
ZEXCONFIG_IP_ATTR_CHECK(ZEXconfig_check_ip_iface_bras_apps_filter)
ZEXCONFIG_IP_ATTR_CHECK(ZEXconfig_check_ip_iface_bras_object_group_name)
ZEXCONFIG_IP_ATTR_CHECK(ZEXconfig_check_ip_iface_nat_proxy_arp_pool)
ZEXCONFIG_IP_ATTR_CHECK(ZEXconfig_check_ip_iface_helper_addr_gateway_ip)
ZEXCONFIG_IP_ATTR_CHECK(ZEXconfig_check_ip_iface_helper_addr_vrrp_group)
ZEXCONFIG_IP_ATTR_CHECK(ZEXconfig_check_ip_iface_route_map)
ZEXCONFIG_IP_ATTR_CHECK(ZEXconfig_check_ip_iface_http_proxy_profile)
ZEXCONFIG_IP_ATTR_CHECK(ZEXconfig_check_ip_iface_https_proxy_profile)
ZEXCONFIG_IP_ATTR_CHECK(ZEXconfig_check_ip_iface_ldp_hello_holdtime)
ZEXCONFIG_IP_ATTR_CHECK(ZEXconfig_check_ip_iface_ldp_hello_interval)
#undef ZEXCONFIG_IP_ATTR_CHECK
/* The proxy profile check of "http-proxy-profile" (scheme 0) and "https-proxy-profile" (scheme 1). */
int ZEXconfig_check_ip_iface_proxy_profile(void *root, void *o, const void *ptr, uint32_t size,
                                           ZEXobject_error_description *err, uint32_t scheme);
/* The VRRP groups of one interface, in the per-interface check. */
int ZEXconfig_ip_iface_check_vrrps(ZEXconfigs *cfgs, ZEXconfig_ip_iface_t *ip_iface, ZEXobject_error_description *err);
/* 1 when the candidate's interface of a DHCP kind relays DHCP, is not shut
 * down and sits in the VRF (null: in any VRF but the global one), else 0; -1
 * for a missing argument. */
int ZEXconfig_ip_iface_dhcp_relay_enable_in_vrf(ZEXconfigs *cfgs, const ZEXconfig_ip_iface_t *ip_iface, const char *vrf);
/* The check of an IP interface's IPv4 (version 1) or IPv6 (2) unnumbered
 * source in the candidate: 0 when none is set or it is allowed; -1 with the
 * reason in err. */
int ZEXconfig_post_check_ip_iface_ip_unnumbered(ZEXconfigs *cfgs, ZEXconfig_ip_iface_t *ip_iface,
                                                ZEXobject_error_description *err, uint32_t version);
int ZEXconfig_check_ip_iface_mdns_reflector(void *root, void *o, const void *ptr, uint32_t size,
                                            ZEXobject_error_description *err);

/* ---- Client, ND and TCP sub-nodes ------------------------------------------------------- */

#define ZEXCONFIG_IP_NODE_FNS(name) ZEXCONFIG_NODE_FNS(name)
ZEXCONFIG_IP_NODE_FNS(ip_iface_dhcp_client)
ZEXCONFIG_IP_NODE_FNS(ip_iface_dhcp6_client)
ZEXCONFIG_IP_NODE_FNS(ip_iface_icmp)
ZEXCONFIG_IP_NODE_FNS(ip_iface_arp)
ZEXCONFIG_IP_NODE_FNS(ip_iface_ipv6_nd)
ZEXCONFIG_IP_NODE_FNS(ip_iface_ipv6_nd_prefixes)
ZEXCONFIG_IP_NODE_FNS(ip_iface_ipv6_nd_prefix)
ZEXCONFIG_IP_NODE_FNS(ip_iface_tcp)
ZEXCONFIG_IP_NODE_FNS(ip_iface_tcpv6)
ZEXCONFIG_IP_NODE_FNS(ip_iface_helper_addresses)
ZEXCONFIG_IP_NODE_FNS(ip_iface_helper_address)
ZEXCONFIG_IP_NODE_FNS(ip_iface_dhcp6_relay_ifaces)
ZEXCONFIG_IP_NODE_FNS(ip_iface_dhcp6_relay_iface)
ZEXCONFIG_IP_NODE_FNS(ip_iface_sla_responder)
#undef ZEXCONFIG_IP_NODE_FNS
int ZEXconfig_ip_iface_sla_responder_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_ip_iface_sla_responder(ZEXconfigs *cfgs, ZEXconfig_ip_iface_sla_responder_t *node,
                                           ZEXobject_error_description *err);
/* The yes/no query: on every unit asked, the enabled Cisco SLA responders on
 * interfaces that are up (the common unit's counted with each unit's) number
 * min to max. */
int ZEXconfig_get_count_cisco_ip_sla_responders_in_range(void *root, const ZEXobject_units_set *units, int32_t min,
                                                         int32_t max, ZEXobject_units_set *out);
/* 1 when the interface (one with an up state, or a loopback) is up in the
 * root, else 0. */
int ZEXconfig_is_ip_sla_responder_interface_enabled_by_desc(void *root, const ZEXconfig_iface_desc_t *desc);
int ZEXconfig_ip_iface_helper_addresses_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ip_iface_helper_addresses_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ip_iface_helper_addresses_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* 0 for a helper address that a relay may use; 1 with the reason in err for a
 * reserved, broadcast, multicast or class E address; 1 (logged) for a missing
 * argument. */
int ZEXconfig_ip_iface_helper_address_check(const network_ip_address_t *address, ZEXobject_error_description *err);
int ZEXconfig_ip_iface_helper_address_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_ip_iface_helper_addresses(ZEXconfigs *cfgs, ZEXconfig_ip_iface_helper_addresses_rec_t *list,
                                              ZEXobject_error_description *err);
int helper_addr_is_changed(const ZEXconfig_ip_iface_t *iface, const ZEXconfig_ip_iface_t *check_iface, const void *root);
int helpers_are_changed(ZEXconfigs *cfgs);
#pragma GCC visibility push(hidden) /* shared inside the library only */
/* Whether an interface relays DHCP (a helper address in use) or DHCPv6 (an outbound interface in use). */
int ZEXconfig_ip_iface_relays_dhcp(const ZEXconfig_ip_iface_t *iface);
/* 1 when the interface relays DHCPv6 to an interface (an element in use with
 * a valid descriptor), else 0. */
int ZEXconfig_ip_iface_relays_dhcp6(const ZEXconfig_ip_iface_t *iface);
#pragma GCC visibility pop
int ZEXconfig_ip_iface_dhcp6_relay_ifaces_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ip_iface_dhcp6_relay_ifaces_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ip_iface_dhcp6_relay_ifaces_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ip_iface_dhcp6_relay_iface_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_ip_iface_dhcp6_relay_iface_address(void *root, void *o, const void *ptr, uint32_t size,
                                                       ZEXobject_error_description *err);
int ZEXconfig_check_ip_iface_dhcp6_relay_ifaces(ZEXconfigs *cfgs, ZEXconfig_ip_iface_dhcp6_relay_ifaces_rec_t *list,
                                                ZEXobject_error_description *err);
int ZEXconfig_ip_iface_ipv6_nd_router_preference_parse(const char *str, uint32_t *data);
const char *ZEXconfig_ip_iface_ipv6_nd_router_preference_stringize(uint32_t value);
int ZEXconfig_check_ip_iface_tcp_adjust_mss(void *root, void *o, const void *ptr, uint32_t size,
                                            ZEXobject_error_description *err);
int ZEXconfig_check_ip_iface_tcpv6_adjust_mss(void *root, void *o, const void *ptr, uint32_t size,
                                              ZEXobject_error_description *err);
int ZEXconfig_check_ip_iface_ipv6_nd_prefix_preferred_time(void *root, void *o, const void *ptr, uint32_t size,
                                                           ZEXobject_error_description *err);
int ZEXconfig_check_ip_iface_dhcp_client_enable(void *root, void *o, const void *ptr, uint32_t size,
                                                ZEXobject_error_description *err);
int ZEXconfig_check_ip_iface_dhcp6_client_enable(void *root, void *o, const void *ptr, uint32_t size,
                                                 ZEXobject_error_description *err);
int ZEXconfig_check_ip_iface_dhcp_client_ignore_tftp_server(void *root, void *o, const void *ptr, uint32_t size,
                                                            ZEXobject_error_description *err);
int ZEXconfig_check_ip_iface_dhcp_client_server_addr(void *root, void *o, const void *ptr, uint32_t size,
                                                     ZEXobject_error_description *err);
int ZEXconfig_check_ip_iface_dhcp6_client_server_addr(void *root, void *o, const void *ptr, uint32_t size,
                                                      ZEXobject_error_description *err);
int ZEXconfig_ip_iface_dhcp_client_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_ip_iface_dhcp6_client_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_ip_iface_ipv6_nd_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_ip_iface_ipv6_nd_prefix_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
/* The advertised-prefix list of "ipv6-nd" and the port-mode test of the client settings. */
int ZEXconfig_ip_iface_ipv6_nd_prefixes_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ip_iface_ipv6_nd_prefixes_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ip_iface_ipv6_nd_prefixes_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
const char *ZEXconfig_ip_iface_ipv6_nd_prefix_name_get(const void *o);
int ZEXconfig_ip_iface_ipv6_nd_prefix_name_set(void *o, const char *name);
/* The check of the DHCP client's settings: refuses, as the L3 port-mode rule
 * does, on an interface that is not routed. */
int ZEXconfig_ip_iface_dhcp_client_check_attr_on_port_mode(void *root, void *o, const void *ptr, uint32_t size,
                                                           ZEXobject_error_description *err);

/* ---- Static ARP and ND entries (lists of the system node) ------------------------------- */

#define ZEXCONFIG_STATIC_NEIGHBORS_CNT 128
typedef struct ZEX_PACKED static_neighbor_id {
    char vrf[32];                 /* empty for the global VRF */
    network_ip_address_t address;
} static_neighbor_id;
ZEX_STATIC_ASSERT(sizeof(static_neighbor_id) == 68, "static neighbour key size");
typedef struct ZEX_PACKED ZEXconfig_static_neighbor {
    ZEXobject_header_t hdr;
    static_neighbor_id id;
    network_mac_address_t mac_address;
    ZEXconfig_iface_desc_t iface;
} ZEXconfig_static_neighbor_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_static_neighbor_t) == 93, "static neighbour record size");
typedef struct ZEX_PACKED ZEXconfig_static_neighbors {
    ZEXobject_header_t hdr;
    ZEXconfig_static_neighbor_t element[ZEXCONFIG_STATIC_NEIGHBORS_CNT];
} ZEXconfig_static_neighbors_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_static_neighbors_t) == 11913, "static neighbours list size");

/* Reads a static neighbour's key "<vrf> <address>" ("1": the global VRF) into
 * *id; 0, or -1 logged. */
int ZEXconfig_static_neighbor_id_parse(const char *text, static_neighbor_id *id, uint32_t version);
/* Writes the key of *id into buffer (size bytes), the global VRF as "1"; 0,
 * or -1. */
int ZEXconfig_static_neighbor_id_stringize(const static_neighbor_id *id, char *buffer, size_t size, uint32_t version);
/* 0 when the key's VRF exists and its address is of the version and usable;
 * -1 with the reason appended to err. */
int ZEXconfig_static_neighbor_id_is_valid(void *root, const static_neighbor_id *id, ZEXobject_error_description *err,
                                          uint32_t version);
/* 1 when the two keys name one VRF and address, else 0. */
int ZEXconfig_static_neighbor_id_eq(static_neighbor_id a, static_neighbor_id b, uint32_t version);
void ZEXconfig_init_static_neighbor_id(static_neighbor_id *id, uint32_t version);
int ZEXconfig_check_static_neighbor(ZEXconfigs *cfgs, ZEXconfig_static_neighbor_t *o, ZEXobject_error_description *err,
                                    uint32_t version);
/* The list callbacks, names and attribute checks shared by both families; version 1 is ARP (IPv4), 2 ND (IPv6),
 * any other version fails at once (-1 or null). Search answers the index of the entry in use with that key,
 * create a free slot that it marks in use (after the key's validity; the reason follows the family's prefix in
 * the error record), alloc the first free slot; each answers -1 for a name that is no key. */
int ZEXconfig_static_neighbors_search_static_neighbor(void *list, const char *name, void *root, uint32_t version);
/* The create of a static ARP (version 1) or ND (2) entry: its key checked,
 * the first free slot taken; -1 with the reason in err. */
int ZEXconfig_static_neighbors_create_static_neighbor(void *list, const char *name, void *root,
                                                      ZEXobject_error_description *err, uint32_t version);
/* The first free slot for a key that parses, or -1. */
int ZEXconfig_static_neighbors_alloc_static_neighbor(void *list, const char *name, void *root, uint32_t version);
/* The key text of an element in one static buffer shared by both families, or null. */
const char *ZEXconfig_static_neighbor_name_get(const void *o, uint32_t version);
/* Parses the name into the element's key: 0; an empty name changes nothing; -1 leaves the element unchanged. */
int ZEXconfig_static_neighbor_name_set(void *o, const char *name, uint32_t version);
int ZEXconfig_check_static_neighbor_mac_address(void *root, void *o, const void *ptr, uint32_t size,
                                                ZEXobject_error_description *err, uint32_t version);
int ZEXconfig_check_static_neighbor_iface(void *root, void *o, const void *ptr, uint32_t size,
                                          ZEXobject_error_description *err, uint32_t version);
/* The ARP (IPv4) and ND (IPv6) families: each function beside its twin. */
ZEXobject_ref_t *ZEXconfig_static_arp_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_static_nd_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_static_arps_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_static_nds_reflection_init(void);
void ZEXconfig_init_static_arp(void *o, void *parent);
void ZEXconfig_init_static_nd(void *o, void *parent);
void ZEXconfig_init_static_arps(void *o, void *parent);
void ZEXconfig_init_static_nds(void *o, void *parent);
int ZEXconfig_static_arp_id_parse(const char *text, static_neighbor_id *id);
int ZEXconfig_static_nd_id_parse(const char *text, static_neighbor_id *id);
int ZEXconfig_static_arp_id_stringize(const static_neighbor_id *id, char *buffer, size_t size);
int ZEXconfig_static_nd_id_stringize(const static_neighbor_id *id, char *buffer, size_t size);
int ZEXconfig_static_arp_id_eq(static_neighbor_id a, static_neighbor_id b);
int ZEXconfig_static_nd_id_eq(static_neighbor_id a, static_neighbor_id b);
int ZEXconfig_static_arp_id_is_valid(void *root, const static_neighbor_id *id, ZEXobject_error_description *err);
int ZEXconfig_static_nd_id_is_valid(void *root, const static_neighbor_id *id, ZEXobject_error_description *err);
void ZEXconfig_init_static_arp_id(static_neighbor_id *id);
void ZEXconfig_init_static_nd_id(static_neighbor_id *id);
const char *ZEXconfig_static_arp_name_get(const void *o);
const char *ZEXconfig_static_nd_name_get(const void *o);
int ZEXconfig_static_arp_name_set(void *o, const char *name);
int ZEXconfig_static_nd_name_set(void *o, const char *name);
int ZEXconfig_static_arps_names_get(void *root, void *list, const char *filter, char **buff,
                                    uint32_t *size, uint32_t *len);
int ZEXconfig_static_nds_names_get(void *root, void *list, const char *filter, char **buff,
                                   uint32_t *size, uint32_t *len);
int ZEXconfig_static_arp_search_by_id(const ZEXconfig_static_neighbors_t *list, const static_neighbor_id *id);
int ZEXconfig_static_nd_search_by_id(const ZEXconfig_static_neighbors_t *list, const static_neighbor_id *id);
int ZEXconfig_static_arp_search_by_desc(const ZEXconfig_static_neighbors_t *list, const ZEXconfig_iface_desc_t *desc);
int ZEXconfig_static_nd_search_by_desc(const ZEXconfig_static_neighbors_t *list, const ZEXconfig_iface_desc_t *desc);
int ZEXconfig_static_arps_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_static_nds_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_static_arps_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_static_nds_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_static_arps_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_static_nds_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_check_static_arp_mac_address(void *root, void *o, const void *ptr, uint32_t size,
                                           ZEXobject_error_description *err);
int ZEXconfig_check_static_nd_mac_address(void *root, void *o, const void *ptr, uint32_t size,
                                          ZEXobject_error_description *err);
int ZEXconfig_check_static_arp_iface(void *root, void *o, const void *ptr, uint32_t size,
                                     ZEXobject_error_description *err);
int ZEXconfig_check_static_nd_iface(void *root, void *o, const void *ptr, uint32_t size,
                                    ZEXobject_error_description *err);
int ZEXconfig_check_static_arp(ZEXconfigs *cfgs, ZEXconfig_static_neighbor_t *o, ZEXobject_error_description *err);
int ZEXconfig_check_static_nd(ZEXconfigs *cfgs, ZEXconfig_static_neighbor_t *o, ZEXobject_error_description *err);
int ZEXconfig_check_static_arps(ZEXconfigs *cfgs, ZEXconfig_static_neighbors_t *list, ZEXobject_error_description *err);
int ZEXconfig_check_static_nds(ZEXconfigs *cfgs, ZEXconfig_static_neighbors_t *list, ZEXobject_error_description *err);
int ZEXconfig_static_arp_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_static_nd_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_static_arps_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_static_nds_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
