/*
 * Tunnels and PPP: the top-level nodes "tunnels", "ppp-users".
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_TUNNELS_H
#define ZEXCONFIG_TUNNELS_H

#include "zexconfig/types.h"
#include "network.h"
#include "zexconfig_iface.h"
#include "zexconfig_password.h"
#include "zexconfig/dependent_ifaces.h"
#include "zexconfig/interfaces_ports.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* "tunnels": ZEXconfig_type__tunnels (91), 23,232,315 bytes at root offset 4,747,129.
 * Twelve lists back to back, one per tunnel kind. Every element is in use while
 * bit 0 of its obj_flags is set and has a boolean "enable" attribute. The two
 * pointer lists (VTI, WireGuard) hold one 32-bit element pointer per slot. */
/* NHRP settings of a GRE tunnel: the node "nhrp" (type 51, 13,140 bytes) that
 * every GRE tunnel embeds, with five lists of 32. The GRE tunnel builds the
 * node's descriptor into its own (ZEXconfig_nhrp_reflection_init), initialises
 * it with ZEXconfig_init_nhrp (node, tunnel) and, while validating an enabled
 * tunnel whose NHRP node is active, runs ZEXconfig_check_nhrp. */
#define ZEXCONFIG_NHRP_LIST_CNT 32
typedef struct ZEX_PACKED ZEXconfig_nhrp_map {   /* type 50, key "<protocol> <nbma>" */
    ZEXobject_header_t hdr;
    network_ip_address_t proto;
    network_ip_address_t nbma;
} ZEXconfig_nhrp_map_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_nhrp_map_t) == 81, "nhrp map size");
typedef struct ZEX_PACKED ZEXconfig_nhrp_nhs {   /* type 44, key "<address>" */
    ZEXobject_header_t hdr;
    network_ip_address_t address;
} ZEXconfig_nhrp_nhs_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_nhrp_nhs_t) == 45, "nhrp nhs size");
typedef ZEXconfig_nhrp_nhs_t ZEXconfig_multicast_map_t;   /* type 42, key "<address>" */
typedef struct ZEX_PACKED ZEXconfig_nhrp_group_map {   /* type 48, key the group name */
    ZEXobject_header_t hdr;
    char group[41];
    char policy[284];   /* QoS policy-map name */
} ZEXconfig_nhrp_group_map_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_nhrp_group_map_t) == 334, "nhrp group map size");
#define ZEXCONFIG_NHRP_VPN_MODE_STATIC 1
#define ZEXCONFIG_NHRP_VPN_MODE_DYNAMIC 2
typedef struct ZEX_PACKED ZEXconfig_nhrp_vpn {   /* type 46, key the IPsec VPN name */
    ZEXobject_header_t hdr;
    char name[32];
    uint32_t mode;   /* 1 static, 2 dynamic, 0 neither */
} ZEXconfig_nhrp_vpn_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_nhrp_vpn_t) == 45, "nhrp vpn size");
/* The three pointer lists: 32 element pointers (-m32), 0 while empty. */
typedef struct ZEX_PACKED ZEXconfig_nhrp_ptr_list {
    ZEXobject_header_t hdr;
    uint32_t element[ZEXCONFIG_NHRP_LIST_CNT];
} ZEXconfig_nhrp_maps_t;
typedef ZEXconfig_nhrp_maps_t ZEXconfig_nhrp_nhses_t;
typedef ZEXconfig_nhrp_maps_t ZEXconfig_multicast_maps_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_nhrp_maps_t) == 137, "nhrp pointer list size");
typedef struct ZEX_PACKED ZEXconfig_nhrp_group_maps {
    ZEXobject_header_t hdr;
    ZEXconfig_nhrp_group_map_t element[ZEXCONFIG_NHRP_LIST_CNT];
} ZEXconfig_nhrp_group_maps_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_nhrp_group_maps_t) == 10697, "nhrp group maps size");
typedef struct ZEX_PACKED ZEXconfig_nhrp_vpns {
    ZEXobject_header_t hdr;
    ZEXconfig_nhrp_vpn_t element[ZEXCONFIG_NHRP_LIST_CNT];
} ZEXconfig_nhrp_vpns_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_nhrp_vpns_t) == 1449, "nhrp vpns size");
typedef struct ZEX_PACKED ZEXconfig_nhrp {
    ZEXobject_header_t hdr;
    uint8_t shortcut;
    uint32_t holding_time;
    uint8_t redirect;
    uint8_t multicast_dynamic;
    uint8_t multicast_nhs;
    uint8_t enable;
    ZEXconfig_password_t secret;   /* stored only in the encrypted password form */
    char group[41];
    ZEXconfig_nhrp_maps_t maps;
    ZEXconfig_nhrp_group_maps_t group_maps;
    ZEXconfig_nhrp_nhses_t nhses;
    ZEXconfig_multicast_maps_t multicast_maps;
    ZEXconfig_nhrp_vpns_t vpns;
} ZEXconfig_nhrp_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_nhrp_t) == 13140, "nhrp node size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_nhrp_t, secret) == 18, "nhrp secret at 18");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_nhrp_t, maps) == 583, "nhrp maps at 583");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_nhrp_t, group_maps) == 720, "nhrp group maps at 720");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_nhrp_t, nhses) == 11417, "nhrp nhses at 11417");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_nhrp_t, multicast_maps) == 11554, "nhrp multicast maps at 11554");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_nhrp_t, vpns) == 11691, "nhrp vpns at 11691");

ZEXobject_ref_t *ZEXconfig_nhrp_reflection_init(void);
/* The node active, holding time 7200, every flag off, the five lists empty. */
void ZEXconfig_init_nhrp(void *o, void *parent);
/* The lists and their elements: reflection init, init (list or element,
 * parent), the list callbacks, element name get and set, element reset. A
 * full list is refused with its own message, written from the start of err. */
#define ZEXCONFIG_NHRP_LIST_DECL(list, elem)                                                                    \
    ZEXobject_ref_t *ZEXconfig_##list##_reflection_init(void);                                                  \
    void ZEXconfig_init_##list(void *o, void *parent);                                                          \
    int ZEXconfig_##list##_alloc(void *l, const char *key, void *root, ZEXobject_error_description *err);       \
    int ZEXconfig_##list##_create(void *l, const char *key, void *root, ZEXobject_error_description *err);      \
    int ZEXconfig_##list##_search(void *l, const char *key, void *root, ZEXobject_error_description *err);      \
    int ZEXconfig_##list##_names_get(void *root, void *l, const char *selector, char **buff, uint32_t *size,    \
                                     uint32_t *used);                                                           \
    ZEXobject_ref_t *ZEXconfig_##elem##_reflection_init(void);                                                  \
    void ZEXconfig_init_##elem(void *o, void *parent);                                                          \
    const char *ZEXconfig_##elem##_name_get(const void *o);                                                     \
    int ZEXconfig_##elem##_name_set(void *o, const char *key);                                                  \
    int ZEXconfig_##elem##_default(void *o, void *root, ZEXobject_error_description *err);
ZEXCONFIG_NHRP_LIST_DECL(nhrp_maps, nhrp_map)
ZEXCONFIG_NHRP_LIST_DECL(nhrp_nhses, nhrp_nhs)
ZEXCONFIG_NHRP_LIST_DECL(multicast_maps, multicast_map)
ZEXCONFIG_NHRP_LIST_DECL(nhrp_group_maps, nhrp_group_map)
ZEXCONFIG_NHRP_LIST_DECL(nhrp_vpns, nhrp_vpn)
#undef ZEXCONFIG_NHRP_LIST_DECL
/* The pointer lists free an element in clear and start new ones from a
 * static element of their type. */
int ZEXconfig_nhrp_maps_clear(void *l, uint32_t idx);
int ZEXconfig_nhrp_nhses_clear(void *l, uint32_t idx);
int ZEXconfig_multicast_maps_clear(void *l, uint32_t idx);
void *ZEXconfig_nhrp_map_default_get(void);
void *ZEXconfig_nhrp_nhs_default_get(void);
void *ZEXconfig_multicast_map_default_get(void);
/* "static" 1, "dynamic" 2. */
int ZEXconfig_nhrp_vpn_mode_parse(const char *text, uint32_t *out);
const char *ZEXconfig_nhrp_vpn_mode_stringize(uint32_t value);
/* Validates the NHRP node of a GRE tunnel of the candidate configuration of
 * the block: the group maps, maps, next-hop servers, multicast maps and VPN
 * bindings, in that order. `gre` is the GRE tunnel element (the u32 index
 * after its header gives "gre %d"); the node and the tunnel's QoS node are
 * reached through the tunnel's children "nhrp" and "qos". 0, or -1 with the
 * reason written from the start of err. The GRE tunnel check calls it for an
 * enabled tunnel whose NHRP node is active. */
int ZEXconfig_check_nhrp(ZEXconfigs *cfgs, void *gre, ZEXobject_error_description *err);
/* The rule of one list entry of the tunnel's NHRP node (index 0 to 31). */
int ZEXconfig_check_nhrp_map(ZEXconfigs *cfgs, void *gre, uint32_t index, ZEXobject_error_description *err);
int ZEXconfig_check_nhrp_nhs(ZEXconfigs *cfgs, void *gre, uint32_t index, ZEXobject_error_description *err);
int ZEXconfig_check_multicast_map(ZEXconfigs *cfgs, void *gre, uint32_t index, ZEXobject_error_description *err);
int ZEXconfig_check_nhrp_group_map(ZEXconfigs *cfgs, void *gre, uint32_t index, ZEXobject_error_description *err);
int ZEXconfig_check_nhrp_vpn(ZEXconfigs *cfgs, void *gre, uint32_t index, ZEXobject_error_description *err);

#define ZEXCONFIG_TUNNELS_L2TPV3S_CNT 500
/* L2TPv3 tunnel (type 93): slot i is tunnel number i + 1, named by the
 * interface name of its descriptor (kind 32). */
#define ZEXCONFIG_TUNNEL_NO_IDX 0xFFFFFFFFu
#define ZEXCONFIG_L2TPV3_PROTOCOL_IP 1
#define ZEXCONFIG_L2TPV3_PROTOCOL_UDP 2
typedef struct ZEX_PACKED ZEXconfig_tunnels_l2tpv3 {
    ZEXobject_header_t hdr;
    uint32_t idx;                 /* 0xFFFFFFFF until the name is set */
    uint8_t enable;
    char description[256];
    uint32_t bridge_group;        /* bridge number, 0xFFFFFFFF none */
    uint32_t local_session_id;
    uint32_t remote_session_id;
    uint32_t load_average;
    uint8_t history_statistic;
    network_ip_address_t local_address;
    network_ip_address_t remote_address;
    uint32_t protocol;            /* 0 none, 1 ip, 2 udp */
    uint32_t local_port;
    uint32_t remote_port;
    char local_cookie[19];
    char remote_cookie[19];
    uint32_t mtu;
    uint8_t qos[829];             /* per-interface QoS node (type 75) */
    uint8_t stp[366];             /* per-interface spanning-tree node */
} ZEXconfig_tunnels_l2tpv3_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_l2tpv3_t) == 1608, "tunnels_l2tpv3 record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_l2tpv3_t, bridge_group) == 270, "l2tpv3 bridge-group at 270");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_l2tpv3_t, local_address) == 287, "l2tpv3 local-address at 287");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_l2tpv3_t, protocol) == 359, "l2tpv3 protocol at 359");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_l2tpv3_t, mtu) == 409, "l2tpv3 mtu at 409");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_l2tpv3_t, qos) == 413, "l2tpv3 qos at 413");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_l2tpv3_t, stp) == 1242, "l2tpv3 spanning-tree at 1242");
ZEXobject_ref_t *ZEXconfig_tunnels_l2tpv3_reflection_init(void);
void ZEXconfig_init_tunnels_l2tpv3(void *o, void *parent);
const char *ZEXconfig_tunnels_l2tpv3_name_get(const void *o);
int ZEXconfig_tunnels_l2tpv3_name_set(void *o, const char *name);
/* "ip" 1, "udp" 2; another text writes 0, is logged and answers -1. */
int ZEXconfig_tunnels_l2tpv3_protocol_parse(const char *text, uint32_t *out);
const char *ZEXconfig_tunnels_l2tpv3_protocol_stringize(uint32_t value);
int ZEXconfig_check_tunnels_l2tpv3_local_address(void *root, void *o, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_l2tpv3_remote_address(void *root, void *o, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_l2tpv3_load_average(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_l2tpv3_mtu(void *root, void *o, const void *value, uint32_t size,
                                       ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_l2tpv3_local_session_id(void *root, void *o, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_l2tpv3_remote_session_id(void *root, void *o, const void *value, uint32_t size,
                                                     ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_l2tpv3_bridge_group(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_l2tpv3_protocol(void *root, void *o, const void *value, uint32_t size,
                                            ZEXobject_error_description *err);
/* Setting "enable" to either value validates the whole tunnel on its stored values. */
int ZEXconfig_check_tunnels_l2tpv3_enable(void *root, void *o, const void *value, uint32_t size,
                                          ZEXobject_error_description *err);
/* Reset of one tunnel (type 93): cleared and initialised again, which frees the slot. */
int ZEXconfig_tunnels_l2tpv3_default(void *o, void *root, ZEXobject_error_description *err);
typedef struct ZEX_PACKED ZEXconfig_tunnels_l2tpv3s {
    ZEXobject_header_t hdr;
    ZEXconfig_tunnels_l2tpv3_t element[ZEXCONFIG_TUNNELS_L2TPV3S_CNT];
} ZEXconfig_tunnels_l2tpv3s_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_l2tpv3s_t) == 804009, "tunnels_l2tpv3s record size");
ZEXobject_ref_t *ZEXconfig_tunnels_l2tpv3s_reflection_init(void);
void ZEXconfig_init_tunnels_l2tpv3s(void *o, void *parent);
int ZEXconfig_tunnels_l2tpv3s_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_l2tpv3s_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_l2tpv3s_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* The numbers (index + 1) of the tunnels in use, space-separated. */
int ZEXconfig_tunnels_l2tpv3s_names_get(void *root, void *list, const char *filter, char **buff, uint32_t *buff_size,
                                        uint32_t *used);
/* The kind's whole-tunnel check, run by the area check on the candidate. */
int ZEXconfig_check_tunnels_l2tpv3(ZEXconfigs *cfgs, uint32_t index, ZEXobject_error_description *err);
/* The slot index of the element in use for the descriptor, or -1. */
int ZEXconfig_tunnels_l2tpv3s_search_l2tpv3_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc);

#define ZEXCONFIG_TUNNELS_L2TPS_CNT 10
/* PPP authentication methods (type 90), the child "authentication" of the
 * PPTP, PPPoE and L2TP client tunnels and of the PPTP and L2TP servers. */
typedef struct ZEX_PACKED ZEXconfig_ppp_authentication {
    ZEXobject_header_t hdr;
    uint8_t chap;
    uint8_t mschap;
    uint8_t mschap_v2;
    uint8_t eap;
    uint8_t pap;
} ZEXconfig_ppp_authentication_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ppp_authentication_t) == 14, "ppp authentication size");
ZEXobject_ref_t *ZEXconfig_ppp_authentication_reflection_init(void);
/* "chap" on, the other four methods off. */
void ZEXconfig_init_ppp_authentication(void *o, void *parent);
int ZEXconfig_ppp_authentication_default(void *o, void *root, ZEXobject_error_description *err);

/* L2TP client tunnel (type 95): slot i is tunnel number i + 1, named by the
 * interface name of its descriptor (kind 31). A routed interface: it has its
 * element in the IP interface list from create to reset. Its PPP account is
 * the "l2tp-client" account whose context is the tunnel's number. */
#define ZEXCONFIG_L2TP_IPSEC_AUTH_NONE 0
#define ZEXCONFIG_L2TP_IPSEC_AUTH_PSK 1
typedef struct ZEX_PACKED ZEXconfig_tunnels_l2tp {
    ZEXobject_header_t hdr;
    uint32_t idx;                 /* 0xFFFFFFFF until the name is set */
    char description[256];
    char security_zone[13];
    char vrf[32];
    uint32_t load_average;
    uint8_t history_statistic;
    network_ip_address_t remote_address;
    uint8_t firewall_disable;
    uint8_t enable;
    uint32_t mtu;
    uint8_t ignore_default_route;
    uint8_t ignore_nameserver;
    uint32_t port;
    uint32_t ipsec_authentication_method;   /* 0 none, 1 pre-shared key, 2 certificate */
    ZEXconfig_password_t ipsec_authentication_psk;   /* stored only in the encrypted password form */
    uint8_t ipsec_ike_rekey;
    uint8_t qos[829];             /* per-interface QoS node (type 75) */
    ZEXconfig_ppp_authentication_t authentication;
    uint8_t wan[349];             /* per-interface WAN node (type 39) */
    uint32_t ppp_timeout_keepalive;
    uint32_t ppp_failure_count;
    uint8_t ipsec_proposals[337]; /* 8 IPsec proposal names */
    uint8_t ike_proposals[341];   /* a word, then 8 IKE proposal names */
} ZEXconfig_tunnels_l2tp_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_l2tp_t) == 2774, "tunnels_l2tp record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_l2tp_t, vrf) == 282, "l2tp vrf-instance at 282");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_l2tp_t, remote_address) == 319, "l2tp remote-address at 319");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_l2tp_t, enable) == 356, "l2tp enable at 356");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_l2tp_t, ipsec_authentication_psk) == 371, "l2tp psk at 371");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_l2tp_t, qos) == 896, "l2tp qos at 896");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_l2tp_t, authentication) == 1725, "l2tp authentication at 1725");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_l2tp_t, wan) == 1739, "l2tp wan at 1739");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_l2tp_t, ipsec_proposals) == 2096, "l2tp ipsec-proposals at 2096");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_l2tp_t, ike_proposals) == 2433, "l2tp ike-proposals at 2433");
ZEXobject_ref_t *ZEXconfig_tunnels_l2tp_reflection_init(void);
void ZEXconfig_init_tunnels_l2tp(void *o, void *parent);
const char *ZEXconfig_tunnels_l2tp_name_get(const void *o);
int ZEXconfig_tunnels_l2tp_name_set(void *o, const char *name);
int ZEXconfig_check_tunnels_l2tp_remote_address(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_l2tp_security_zone(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_l2tp_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_l2tp_ipsec_authentication_method(void *root, void *o, const void *value, uint32_t size,
                                                             ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_l2tp_ipsec_authentication_psk(void *root, void *o, const void *value, uint32_t size,
                                                          ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_l2tp_load_average(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_l2tp_port(void *root, void *o, const void *value, uint32_t size,
                                      ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_l2tp_mtu(void *root, void *o, const void *value, uint32_t size,
                                     ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_l2tp_enable(void *root, void *o, const void *value, uint32_t size,
                                        ZEXobject_error_description *err);
/* Refuses while the tunnel's users remain (static routes, WAN rules, BRAS,
 * RADIUS servers, SNMP hosts); then removes its IP interface element, resets
 * its "l2tp-client" account and frees the slot. 0 or -1. */
int ZEXconfig_tunnels_l2tp_default(void *o, void *root, ZEXobject_error_description *err);
typedef struct ZEX_PACKED ZEXconfig_tunnels_l2tps {
    ZEXobject_header_t hdr;
    ZEXconfig_tunnels_l2tp_t element[ZEXCONFIG_TUNNELS_L2TPS_CNT];
} ZEXconfig_tunnels_l2tps_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_l2tps_t) == 27749, "tunnels_l2tps record size");
ZEXobject_ref_t *ZEXconfig_tunnels_l2tps_reflection_init(void);
void ZEXconfig_init_tunnels_l2tps(void *o, void *parent);
int ZEXconfig_tunnels_l2tps_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* Claims the slot the name gives and creates the tunnel's IP interface element. */
int ZEXconfig_tunnels_l2tps_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_l2tps_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_l2tps_names_get(void *root, void *list, const char *filter, char **buff, uint32_t *buff_size,
                                      uint32_t *used);
/* The kind's whole-tunnel check, run by the area check on the candidate. */
int ZEXconfig_check_tunnels_l2tp(ZEXconfigs *cfgs, uint32_t index, ZEXobject_error_description *err);
/* The slot index of the element in use for the descriptor, or -1. */
int ZEXconfig_tunnels_l2tps_search_l2tp_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc);

#define ZEXCONFIG_TUNNELS_GRES_CNT 500
#define ZEXCONFIG_TUNNELS_GRE_MODE_IP 0
#define ZEXCONFIG_TUNNELS_GRE_MODE_ETHERNET 1
#define ZEXCONFIG_TUNNELS_NHRP_SIZE 13140
/* GRE tunnel (type 97): tunnel n in slot n - 1, in use while bit 0 of its
 * obj_flags is set; idx is n - 1 once named, 0xFFFFFFFF before. */
typedef struct ZEX_PACKED ZEXconfig_tunnels_gre {
    ZEXobject_header_t hdr;
    uint32_t idx;
    uint8_t enable;
    uint8_t snmp_init_trap;
    char description[256];
    uint32_t mode;                          /* 0 ip, 1 ethernet */
    uint8_t multipoint;
    ZEXconfig_iface_desc_t local_interface;
    network_ip_address_t local_address;
    network_ip_address_t remote_address;
    char management_ip[32];                 /* IPsec VPN names */
    char data_ip[32];
    char local_address_xauth[32];
    network_ip_address_t keepalive_dst_address;
    uint8_t local_csum;
    uint8_t remote_csum;
    uint32_t load_average;
    uint8_t history_statistic;
    uint32_t key;                           /* 0: no key */
    uint32_t ttl;                           /* 0xFFFFFFFF: not set */
    uint32_t dscp;                          /* 0xFFFFFFFF: not set */
    uint32_t mtu;
    char security_zone[13];
    char vrf_instance[32];
    char tunnel_source[32];                 /* VRF of the outer addresses */
    uint8_t firewall_disable;
    uint8_t netflow_enable;
    uint32_t netflow_direction;
    uint8_t sflow_enable;
    uint32_t bridge_group;                  /* 0xFFFFFFFF: no bridge */
    uint32_t keepalive_timeout;
    uint32_t keepalive_ipsec_timeout;
    uint32_t keepalive_retries;
    uint32_t keepalive_link_timeout;
    uint8_t keepalive_enable;
    uint8_t pmtu_disc_disable;
    uint8_t ignore_df;
    uint8_t wan[349];                       /* ZEXconfig_interfaces_wan_t */
    uint8_t ipv6_wan[349];                  /* ZEXconfig_interfaces_ipv6_wan_t */
    uint8_t qos[829];                       /* the interface QoS node */
    ZEXconfig_interfaces_descs_t depend_ifaces;
    ZEXconfig_nhrp_t nhrp;                  /* the NHRP node (type 51) */
    ZEXconfig_interfaces_stp_t stp;
} ZEXconfig_tunnels_gre_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_gre_t) == 15805, "tunnels_gre record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_gre_t, mode) == 271, "gre mode at 271");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_gre_t, local_interface) == 276, "gre local-interface at 276");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_gre_t, keepalive_dst_address) == 453, "gre keepalive-dst at 453");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_gre_t, key) == 496, "gre key at 496");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_gre_t, security_zone) == 512, "gre security-zone at 512");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_gre_t, vrf_instance) == 525, "gre vrf-instance at 525");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_gre_t, bridge_group) == 596, "gre bridge-group at 596");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_gre_t, wan) == 619, "gre wan at 619");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_gre_t, qos) == 1317, "gre qos at 1317");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_gre_t, depend_ifaces) == 2146, "gre depend-ifaces at 2146");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_gre_t, nhrp) == 2299, "gre nhrp at 2299");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_gre_t, stp) == 15439, "gre spanning-tree at 15439");
typedef struct ZEX_PACKED ZEXconfig_tunnels_gres {
    ZEXobject_header_t hdr;
    ZEXconfig_tunnels_gre_t element[ZEXCONFIG_TUNNELS_GRES_CNT];
} ZEXconfig_tunnels_gres_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_gres_t) == 7902509, "tunnels_gres record size");
ZEXobject_ref_t *ZEXconfig_tunnels_gres_reflection_init(void);
void ZEXconfig_init_tunnels_gres(void *o, void *parent);
/* The kind's whole-tunnel check, run by the area check on the candidate. */
int ZEXconfig_check_tunnels_gre(ZEXconfigs *cfgs, uint32_t index, ZEXobject_error_description *err);
/* The slot index of the element in use for the descriptor, or -1. */
int ZEXconfig_tunnels_gres_search_gre_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc);
#pragma GCC visibility push(hidden) /* shared inside the library only */
/* The record that the lookup of any interface by descriptor finds for d, a
 * GRE tunnel in use with its IP interface (unless in mode ethernet), read
 * from its slot without printing and parsing its name; null wherever that
 * lookup would not find it or d is not the tunnel's own descriptor, so that
 * the caller takes its own path (and its log lines) there. Inside a
 * read-only scope a tunnel found once is given again without a search. */
void *ZEXconfig_tunnels_gre_by_desc(void *root, const ZEXconfig_iface_desc_t *d);
/* Asks for the lines of a tunnel's record that the rules of a static address
 * read after its VRF (its header and enable flag, its mode, its local
 * address, its bridge group), so that they come in together rather than one
 * after another: a load gives each tunnel's IP interface its address long
 * after the tunnel was filled, when its record has gone cold. A prefetch
 * changes nothing that is read or answered. */
void ZEXconfig_tunnels_gre_ask_address_fields(const void *gre);
/* 1 when the interface is a tunnel that carries Ethernet frames rather than
 * IP packets (a GRE tunnel in use in mode "ethernet", an OpenVPN tunnel in use
 * of type "ethernet"), else 0. Such a tunnel has no IPv4 routing of its own,
 * so it cannot source a service or name a router id. */
int ZEXconfig_tunnels_iface_carries_ethernet(const void *root, const ZEXconfig_iface_desc_t *d);
#pragma GCC visibility pop
ZEXobject_ref_t *ZEXconfig_tunnels_gre_reflection_init(void);
void ZEXconfig_init_tunnels_gre(void *o, void *parent);
/* List callbacks: the slot of the named tunnel, or -1. alloc answers a free
 * slot; create also creates the tunnel's IP interface. */
int ZEXconfig_tunnels_gres_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_gres_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_gres_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* The numbers of the named tunnels; with the selector "gre_and_sub" each is
 * followed by the names of its sub-interfaces. 0, or -1. */
int ZEXconfig_tunnels_gres_names_get(void *root, void *list, const char *selector, char **buff_str, uint32_t *buff_size,
                                     uint32_t *buff_curr_size);
/* The interface name in a static buffer that the next call overwrites, or NULL. */
const char *ZEXconfig_tunnels_gre_name_get(const void *o);
int ZEXconfig_tunnels_gre_name_set(void *o, const char *name);
/* Reset: refused (0 / -1, the reason written at the end of err) while the
 * tunnel is in use; otherwise its IP interface goes and the record is
 * initialised again, not in use. */
int ZEXconfig_tunnels_gre_default(void *o, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_gre_mode_parse(const char *text, uint32_t *value);
const char *ZEXconfig_tunnels_gre_mode_stringize(uint32_t value);
int ZEXconfig_tunnels_gre_bswap(void *o, int order);
/* Attribute checks: 0 to accept, -1 with the reason in err. */
#define ZEXCONFIG_TUNNELS_GRE_CHECK(name) \
    int ZEXconfig_check_tunnels_gre_##name(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
ZEXCONFIG_TUNNELS_GRE_CHECK(enable)
ZEXCONFIG_TUNNELS_GRE_CHECK(mode)
ZEXCONFIG_TUNNELS_GRE_CHECK(multipoint)
ZEXCONFIG_TUNNELS_GRE_CHECK(local_address)
ZEXCONFIG_TUNNELS_GRE_CHECK(local_address_xauth)
ZEXCONFIG_TUNNELS_GRE_CHECK(local_interface)
ZEXCONFIG_TUNNELS_GRE_CHECK(remote_address)
ZEXCONFIG_TUNNELS_GRE_CHECK(remote_management_ip)
ZEXCONFIG_TUNNELS_GRE_CHECK(remote_data_ip)
ZEXCONFIG_TUNNELS_GRE_CHECK(tunnel_source)
ZEXCONFIG_TUNNELS_GRE_CHECK(keepalive_dst_address)
ZEXCONFIG_TUNNELS_GRE_CHECK(keepalive_timeout)
ZEXCONFIG_TUNNELS_GRE_CHECK(keepalive_retries)
ZEXCONFIG_TUNNELS_GRE_CHECK(pmtu_disc_disable)
ZEXCONFIG_TUNNELS_GRE_CHECK(ignore_df)
ZEXCONFIG_TUNNELS_GRE_CHECK(local_csum)
ZEXCONFIG_TUNNELS_GRE_CHECK(remote_csum)
ZEXCONFIG_TUNNELS_GRE_CHECK(bridge_group)
ZEXCONFIG_TUNNELS_GRE_CHECK(load_average)
ZEXCONFIG_TUNNELS_GRE_CHECK(mtu)
ZEXCONFIG_TUNNELS_GRE_CHECK(dscp)
ZEXCONFIG_TUNNELS_GRE_CHECK(ttl)
ZEXCONFIG_TUNNELS_GRE_CHECK(security_zone)
ZEXCONFIG_TUNNELS_GRE_CHECK(vrf_instance)
#undef ZEXCONFIG_TUNNELS_GRE_CHECK

#define ZEXCONFIG_TUNNELS_IP4IP4S_CNT 500
/* IP-in-IP tunnel (type 99): tunnel n in slot n - 1, in use while bit 0 of
 * its obj_flags is set; idx is n - 1 once named, 0xFFFFFFFF before. */
typedef struct ZEX_PACKED ZEXconfig_tunnels_ip4ip4 {
    ZEXobject_header_t hdr;
    uint32_t idx;
    uint8_t enable;
    char description[256];
    char vrf_instance[32];
    network_ip_address_t local_address;
    network_ip_address_t remote_address;
    uint32_t ttl;                 /* 0xFFFFFFFF: not set */
    uint32_t dscp;                /* 0xFFFFFFFF: not set */
    uint32_t mtu;
    char security_zone[13];
    uint8_t firewall_disable;
    uint8_t netflow_enable;
    uint32_t netflow_direction;
    uint8_t sflow_enable;
    uint32_t load_average;
    uint8_t history_statistic;
    uint8_t wan[349];             /* ZEXconfig_interfaces_wan_t */
    uint8_t qos[829];             /* the interface QoS node */
} ZEXconfig_tunnels_ip4ip4_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_ip4ip4_t) == 1589, "tunnels_ip4ip4 record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_ip4ip4_t, local_address) == 302, "ip4ip4 local-address at 302");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_ip4ip4_t, security_zone) == 386, "ip4ip4 security-zone at 386");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_ip4ip4_t, wan) == 411, "ip4ip4 wan at 411");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_ip4ip4_t, qos) == 760, "ip4ip4 qos at 760");
typedef struct ZEX_PACKED ZEXconfig_tunnels_ip4ip4s {
    ZEXobject_header_t hdr;
    ZEXconfig_tunnels_ip4ip4_t element[ZEXCONFIG_TUNNELS_IP4IP4S_CNT];
} ZEXconfig_tunnels_ip4ip4s_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_ip4ip4s_t) == 794509, "tunnels_ip4ip4s record size");
ZEXobject_ref_t *ZEXconfig_tunnels_ip4ip4s_reflection_init(void);
void ZEXconfig_init_tunnels_ip4ip4s(void *o, void *parent);
/* The kind's whole-tunnel check, run by the area check on the candidate. */
int ZEXconfig_check_tunnels_ip4ip4(ZEXconfigs *cfgs, uint32_t index, ZEXobject_error_description *err);
/* The slot index of the element in use for the descriptor, or -1. */
int ZEXconfig_tunnels_ip4ip4s_search_ip4ip4_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc);
ZEXobject_ref_t *ZEXconfig_tunnels_ip4ip4_reflection_init(void);
void ZEXconfig_init_tunnels_ip4ip4(void *o, void *parent);
int ZEXconfig_tunnels_ip4ip4s_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_ip4ip4s_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_ip4ip4s_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_ip4ip4s_names_get(void *root, void *list, const char *selector, char **buff_str, uint32_t *buff_size,
                                        uint32_t *buff_curr_size);
const char *ZEXconfig_tunnels_ip4ip4_name_get(const void *o);
int ZEXconfig_tunnels_ip4ip4_name_set(void *o, const char *name);
/* Reset: refused while the tunnel is in use (the reason written); otherwise
 * its IP interface goes and the record is initialised again. 0 or -1. */
int ZEXconfig_tunnels_ip4ip4_default(void *o, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_ip4ip4_bswap(void *o, int order);
#define ZEXCONFIG_TUNNELS_IP4IP4_CHECK(name) \
    int ZEXconfig_check_tunnels_ip4ip4_##name(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
ZEXCONFIG_TUNNELS_IP4IP4_CHECK(enable)
ZEXCONFIG_TUNNELS_IP4IP4_CHECK(load_average)
ZEXCONFIG_TUNNELS_IP4IP4_CHECK(mtu)
ZEXCONFIG_TUNNELS_IP4IP4_CHECK(dscp)
ZEXCONFIG_TUNNELS_IP4IP4_CHECK(ttl)
ZEXCONFIG_TUNNELS_IP4IP4_CHECK(security_zone)
ZEXCONFIG_TUNNELS_IP4IP4_CHECK(local_address)
ZEXCONFIG_TUNNELS_IP4IP4_CHECK(remote_address)
ZEXCONFIG_TUNNELS_IP4IP4_CHECK(vrf_instance)
#undef ZEXCONFIG_TUNNELS_IP4IP4_CHECK

#define ZEXCONFIG_TUNNELS_VTIS_CNT 500
typedef struct ZEX_PACKED ZEXconfig_tunnels_vti {
    ZEXobject_header_t hdr;
    uint32_t idx;                 /* tunnel number - 1, the sort key */
    char description[256];
    char security_zone[13];
    char vrf_instance[32];
    uint8_t enable;
    network_ip_address_t local_address;
    ZEXconfig_iface_desc_t local_interface;
    network_ip_address_t remote_address;
    uint32_t ttl;                 /* 0xFFFFFFFF: not set */
    uint32_t dscp;                /* 0xFFFFFFFF: not set */
    uint8_t firewall_disable;
    uint8_t netflow_enable;
    uint32_t netflow_direction;
    uint8_t sflow_enable;
    uint32_t mtu;
    uint32_t load_average;
    uint8_t history_statistic;
    uint8_t qos[829];             /* the interface QoS node */
    uint8_t wan[349];             /* ZEXconfig_interfaces_wan_t */
} ZEXconfig_tunnels_vti_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_vti_t) == 1598, "tunnels_vti record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_vti_t, local_address) == 315, "vti local-address at 315");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_vti_t, remote_address) == 360, "vti remote-address at 360");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_vti_t, mtu) == 411, "vti mtu at 411");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_vti_t, qos) == 420, "vti qos at 420");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_vti_t, wan) == 1249, "vti wan at 1249");
typedef struct ZEX_PACKED ZEXconfig_tunnels_vtis {
    ZEXobject_header_t hdr;
    uint32_t element[ZEXCONFIG_TUNNELS_VTIS_CNT];   /* element pointers (-m32), 0 while empty */
} ZEXconfig_tunnels_vtis_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_vtis_t) == 2009, "tunnels_vtis record size");
ZEXobject_ref_t *ZEXconfig_tunnels_vtis_reflection_init(void);
void ZEXconfig_init_tunnels_vtis(void *o, void *parent);
/* The kind's whole-tunnel check, run by the area check on the candidate. */
int ZEXconfig_check_tunnels_vti(ZEXconfigs *cfgs, uint32_t index, ZEXobject_error_description *err);
/* The slot index of the element in use for the descriptor, or -1. */
int ZEXconfig_tunnels_vtis_search_vti_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc);
ZEXobject_ref_t *ZEXconfig_tunnels_vti_reflection_init(void);
void ZEXconfig_init_tunnels_vti(void *o, void *parent);
void *ZEXconfig_tunnels_vti_default_get(void);
const char *ZEXconfig_tunnels_vti_name_get(const void *o);
int ZEXconfig_tunnels_vti_name_set(void *o, const char *name);
int ZEXconfig_tunnels_vti_bswap(void *o, int order);
int ZEXconfig_tunnels_vti_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_tunnels_vtis_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_vtis_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_vtis_clear(void *list, uint32_t idx);
int ZEXconfig_tunnels_vtis_compare(const void *a, const void *b);
int ZEXconfig_tunnels_vtis_names_get(void *root, void *list, const char *selector, char **buff, uint32_t *size,
                                     uint32_t *curr);
int ZEXconfig_tunnels_vtis_default(void *list, void *root, ZEXobject_error_description *err);
#define ZEXCONFIG_TUNNELS_VTI_CHECK(name) \
    int ZEXconfig_check_tunnels_vti_##name(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
ZEXCONFIG_TUNNELS_VTI_CHECK(enable)
ZEXCONFIG_TUNNELS_VTI_CHECK(load_average)
ZEXCONFIG_TUNNELS_VTI_CHECK(mtu)
ZEXCONFIG_TUNNELS_VTI_CHECK(dscp)
ZEXCONFIG_TUNNELS_VTI_CHECK(ttl)
ZEXCONFIG_TUNNELS_VTI_CHECK(security_zone)
ZEXCONFIG_TUNNELS_VTI_CHECK(local_address)
ZEXCONFIG_TUNNELS_VTI_CHECK(remote_address)
ZEXCONFIG_TUNNELS_VTI_CHECK(local_interface)
ZEXCONFIG_TUNNELS_VTI_CHECK(vrf_instance)
#undef ZEXCONFIG_TUNNELS_VTI_CHECK

#define ZEXCONFIG_TUNNELS_LTS_CNT 128
/* Logical tunnel (type 103): tunnel n in slot n - 1, paired by "peer-lt" with
 * another logical tunnel of a different VRF that names it back. */
typedef struct ZEX_PACKED ZEXconfig_tunnels_lt {
    ZEXobject_header_t hdr;
    uint32_t index;               /* tunnel number - 1; 0xFFFFFFFF until named */
    char security_zone[13];
    char description[256];
    char vrf_instance[32];
    uint32_t load_average;
    uint8_t history_statistic;
    uint32_t peer_lt;             /* peer's tunnel number 1..128; 0 = not set */
    uint8_t firewall_disable;
    uint8_t netflow_enable;
    uint32_t netflow_direction;
    uint8_t sflow_enable;
    uint8_t enable;
    uint32_t mtu;
    uint8_t wan[349];             /* IPv4 WAN node (type 39) */
    uint8_t ipv6_wan[349];        /* IPv6 WAN node (type 40) */
} ZEXconfig_tunnels_lt_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_lt_t) == 1033, "tunnels_lt record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_lt_t, security_zone) == 13, "lt security-zone at 13");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_lt_t, vrf_instance) == 282, "lt vrf-instance at 282");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_lt_t, peer_lt) == 319, "lt peer-lt at 319");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_lt_t, enable) == 330, "lt enable at 330");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_lt_t, wan) == 335, "lt wan at 335");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_lt_t, ipv6_wan) == 684, "lt ipv6_wan at 684");
typedef struct ZEX_PACKED ZEXconfig_tunnels_lts {
    ZEXobject_header_t hdr;
    ZEXconfig_tunnels_lt_t element[ZEXCONFIG_TUNNELS_LTS_CNT];
} ZEXconfig_tunnels_lts_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_lts_t) == 132233, "tunnels_lts record size");
ZEXobject_ref_t *ZEXconfig_tunnels_lts_reflection_init(void);
void ZEXconfig_init_tunnels_lts(void *o, void *parent);
/* The kind's whole-tunnel check, run by the area check on the candidate. */
int ZEXconfig_check_tunnels_lt(ZEXconfigs *cfgs, uint32_t index, ZEXobject_error_description *err);
/* The slot index of the element in use for the descriptor, or -1. */
int ZEXconfig_tunnels_lts_search_lt_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc);
/* 1 when the descriptor names a logical tunnel in use with "enable" set, 0
 * when disabled or not found, 255 on a null argument. */
int ZEXconfig_tunnels_lts_is_enable(const void *list, const ZEXconfig_iface_desc_t *desc);
int ZEXconfig_tunnels_lts_names_get(void *root, void *list, const char *selector, char **buff, uint32_t *size,
                                    uint32_t *curr);
int ZEXconfig_tunnels_lts_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_lts_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_lts_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_tunnels_lt_reflection_init(void);
void ZEXconfig_init_tunnels_lt(void *o, void *parent);
/* The interface name in a static buffer that the next call overwrites; NULL on failure. */
const char *ZEXconfig_tunnels_lt_name_get(const void *element);
int ZEXconfig_tunnels_lt_name_set(void *element, const char *name);
/* Reset of one tunnel: refused (-1, reason in err) while a static route, ARP or
 * ND entry, WAN rule, BRAS, RADIUS server, SNMP host, MPLS/LDP or NAT ruleset
 * uses it; otherwise its IP interface is removed and the slot freed. */
int ZEXconfig_tunnels_lt_default(void *element, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_tunnels_lt_bswap(void *element, int order);
int ZEXconfig_check_tunnels_lt_peer_lt(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_lt_load_average(void *root, void *o, const void *value, uint32_t size,
                                            ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_lt_mtu(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_lt_security_zone(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_lt_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                            ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_lt_enable(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_lt_netflow_enable(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_lt_sflow_enable(void *root, void *o, const void *value, uint32_t size,
                                            ZEXobject_error_description *err);

#define ZEXCONFIG_TUNNELS_PPTPS_CNT 10
/* PPTP client tunnel (type 105) dialling a remote server; its PPP user is the
 * "pptp-client" account whose context is the tunnel number. */
typedef struct ZEX_PACKED ZEXconfig_tunnels_pptp {
    ZEXobject_header_t hdr;
    uint32_t index;               /* tunnel number - 1; 0xFFFFFFFF until named */
    char description[256];
    char security_zone[13];
    char vrf_instance[32];
    uint32_t load_average;
    uint8_t history_statistic;
    uint8_t remote_address[36];   /* network_ip_address_t */
    uint8_t firewall_disable;
    uint8_t mppe_enable;
    uint8_t enable;
    uint32_t mtu;
    uint8_t ignore_default_route;
    uint8_t ignore_nameserver;
    uint8_t qos[829];             /* QoS node (type 75) */
    ZEXconfig_ppp_authentication_t authentication;
    uint8_t wan[349];             /* IPv4 WAN node (type 39) */
    uint32_t ppp_timeout_keepalive;
    uint32_t ppp_failure_count;
} ZEXconfig_tunnels_pptp_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_pptp_t) == 1564, "tunnels_pptp record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_pptp_t, security_zone) == 269, "pptp security-zone at 269");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_pptp_t, remote_address) == 319, "pptp remote-address at 319");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_pptp_t, enable) == 357, "pptp enable at 357");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_pptp_t, qos) == 364, "pptp qos at 364");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_pptp_t, wan) == 1207, "pptp wan at 1207");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_pptp_t, ppp_failure_count) == 1560, "pptp failure count at 1560");
typedef struct ZEX_PACKED ZEXconfig_tunnels_pptps {
    ZEXobject_header_t hdr;
    ZEXconfig_tunnels_pptp_t element[ZEXCONFIG_TUNNELS_PPTPS_CNT];
} ZEXconfig_tunnels_pptps_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_pptps_t) == 15649, "tunnels_pptps record size");
ZEXobject_ref_t *ZEXconfig_tunnels_pptps_reflection_init(void);
void ZEXconfig_init_tunnels_pptps(void *o, void *parent);
/* The kind's whole-tunnel check, run by the area check on the candidate. */
int ZEXconfig_check_tunnels_pptp(ZEXconfigs *cfgs, uint32_t index, ZEXobject_error_description *err);
/* The slot index of the element in use for the descriptor, or -1. */
int ZEXconfig_tunnels_pptps_search_pptp_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc);
int ZEXconfig_tunnels_pptps_names_get(void *root, void *list, const char *selector, char **buff, uint32_t *size,
                                      uint32_t *curr);
int ZEXconfig_tunnels_pptps_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_pptps_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_pptps_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_tunnels_pptp_reflection_init(void);
void ZEXconfig_init_tunnels_pptp(void *o, void *parent);
const char *ZEXconfig_tunnels_pptp_name_get(const void *element);
int ZEXconfig_tunnels_pptp_name_set(void *element, const char *name);
/* Reset of one tunnel: refused while a static route, WAN rule, BRAS, RADIUS
 * server, SNMP host, MPLS/LDP or NAT ruleset uses it; then its IP interface
 * is removed, its PPP user reset and the slot freed. */
int ZEXconfig_tunnels_pptp_default(void *element, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_tunnels_pptp_bswap(void *element, int order);
int ZEXconfig_check_tunnels_pptp_remote_address(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_pptp_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_pptp_security_zone(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_pptp_load_average(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_pptp_mtu(void *root, void *o, const void *value, uint32_t size,
                                     ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_pptp_enable(void *root, void *o, const void *value, uint32_t size,
                                        ZEXobject_error_description *err);

#define ZEXCONFIG_TUNNELS_PPPOES_CNT 10
/* PPPoE client tunnel (type 107) over another interface of the router; its
 * PPP user is the "pppoe-client" account whose context is the tunnel number. */
typedef struct ZEX_PACKED ZEXconfig_tunnels_pppoe {
    ZEXobject_header_t hdr;
    uint32_t index;               /* tunnel number - 1; 0xFFFFFFFF until named */
    char security_zone[13];
    char description[256];
    char vrf_instance[32];
    uint32_t load_average;
    uint8_t history_statistic;
    ZEXconfig_iface_desc_t iface; /* "interface": what PPPoE runs on */
    uint8_t mppe_enable;
    uint8_t enable;
    uint32_t mtu;
    uint8_t firewall_disable;
    uint8_t netflow_enable;
    uint32_t netflow_direction;
    uint8_t sflow_enable;
    uint8_t ignore_default_route;
    uint8_t ignore_nameserver;
    uint8_t qos[829];             /* QoS node (type 75) */
    ZEXconfig_ppp_authentication_t authentication;
    uint8_t wan[349];             /* IPv4 WAN node (type 39) */
    uint32_t ppp_timeout_keepalive;
    uint32_t ppp_failure_count;
} ZEXconfig_tunnels_pppoe_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_pppoe_t) == 1543, "tunnels_pppoe record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_pppoe_t, iface) == 319, "pppoe interface at 319");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_pppoe_t, enable) == 329, "pppoe enable at 329");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_pppoe_t, qos) == 343, "pppoe qos at 343");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_pppoe_t, authentication) == 1172, "pppoe authentication at 1172");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_pppoe_t, wan) == 1186, "pppoe wan at 1186");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_pppoe_t, ppp_failure_count) == 1539, "pppoe failure count at 1539");
typedef struct ZEX_PACKED ZEXconfig_tunnels_pppoes {
    ZEXobject_header_t hdr;
    ZEXconfig_tunnels_pppoe_t element[ZEXCONFIG_TUNNELS_PPPOES_CNT];
} ZEXconfig_tunnels_pppoes_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_pppoes_t) == 15439, "tunnels_pppoes record size");
ZEXobject_ref_t *ZEXconfig_tunnels_pppoes_reflection_init(void);
void ZEXconfig_init_tunnels_pppoes(void *o, void *parent);
/* The kind's whole-tunnel check, run by the area check on the candidate. */
int ZEXconfig_check_tunnels_pppoe(ZEXconfigs *cfgs, uint32_t index, ZEXobject_error_description *err);
/* The slot index of the element in use for the descriptor, or -1. */
int ZEXconfig_tunnels_pppoes_search_pppoe_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc);
int ZEXconfig_tunnels_pppoes_names_get(void *root, void *list, const char *selector, char **buff, uint32_t *size,
                                       uint32_t *curr);
int ZEXconfig_tunnels_pppoes_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_pppoes_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_pppoes_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_tunnels_pppoe_reflection_init(void);
void ZEXconfig_init_tunnels_pppoe(void *o, void *parent);
int ZEXconfig_tunnels_pppoe_name_set(void *element, const char *name);
/* Reset of one tunnel: refused while a static route, WAN rule, BRAS, RADIUS
 * server, SNMP host or NAT ruleset uses it; then its IP interface is removed,
 * its PPP user reset and the slot freed. */
int ZEXconfig_tunnels_pppoe_default(void *element, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_tunnels_pppoe_bswap(void *element, int order);
int ZEXconfig_check_tunnels_pppoe_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_pppoe_load_average(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_pppoe_security_zone(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_pppoe_interface(void *root, void *o, const void *value, uint32_t size,
                                            ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_pppoe_mtu(void *root, void *o, const void *value, uint32_t size,
                                      ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_pppoe_enable(void *root, void *o, const void *value, uint32_t size,
                                         ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_pppoe_netflow_enable(void *root, void *o, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_pppoe_sflow_enable(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err);

#define ZEXCONFIG_TUNNELS_OPENVPNS_CNT 10
#define ZEXCONFIG_TUNNELS_OPENVPN_REMOTES_CNT 8
/* The "tunnel" values: what an OpenVPN client tunnel carries. */
#define ZEXCONFIG_TUNNELS_OPENVPN_TUNNEL_IP 1u
#define ZEXCONFIG_TUNNELS_OPENVPN_TUNNEL_ETHERNET 2u

/* One remote server of an OpenVPN client tunnel (type 111): its key is the
 * address and port; the tunnel index names the tunnel that owns the list. */
typedef struct ZEX_PACKED ZEXconfig_tunnels_openvpn_remote {
    ZEXobject_header_t hdr;
    uint32_t tunnel_idx;                   /* 0..9, 0xFFFFFFFF until the tunnel ties it */
    network_ip_address_port_t address_port;
} ZEXconfig_tunnels_openvpn_remote_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_openvpn_remote_t) == 53, "tunnels_openvpn_remote record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_openvpn_remote_t, address_port) == 13, "remote address-port at 13");
typedef struct ZEX_PACKED ZEXconfig_tunnels_openvpn_remotes {
    ZEXobject_header_t hdr;
    ZEXconfig_tunnels_openvpn_remote_t element[ZEXCONFIG_TUNNELS_OPENVPN_REMOTES_CNT];
} ZEXconfig_tunnels_openvpn_remotes_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_openvpn_remotes_t) == 433, "tunnels_openvpn_remotes record size");

/* OpenVPN client tunnel (type 109), slot index of the list "openvpns". The
 * passwords hold the platform's encrypted password value; the crypto fields
 * name files of the crypto store. */
typedef struct ZEX_PACKED ZEXconfig_tunnels_openvpn {
    ZEXobject_header_t hdr;
    uint32_t index;                        /* tunnel number - 1, written by name-set */
    uint8_t enable;
    char description[256];
    char vrf_instance[32];
    uint32_t load_average;
    uint8_t history_statistic;
    uint32_t mtu;
    uint8_t firewall_disable;
    uint8_t route_nopull;
    uint8_t tls_enable;
    uint32_t route_metric;
    uint8_t compression;
    uint32_t protocol;                     /* 0 not configured, 1 tcp, 2 udp */
    uint32_t tunnel;                       /* 0 not configured, 1 ip, 2 ethernet */
    uint32_t encryption_algorithm;
    uint32_t authentication_algorithm;
    uint32_t bridge_group;                 /* bridge number, 0xFFFFFFFF none */
    uint32_t keepalive;
    uint32_t holdtime;
    char crypto_ca[32];
    char crypto_private_key[32];
    char crypto_cert[32];
    char crypto_ta[32];
    char crypto_crl[32];
    char crypto_pfx[32];
    ZEXconfig_password_t crypto_pfx_password;
    char security_zone[13];
    char username[32];
    ZEXconfig_password_t password;
    uint8_t ignore_nameserver;
    uint8_t qos[829];                      /* per-interface QoS node (type 75) */
    uint8_t wan[349];                      /* per-interface WAN node (type 39) */
    ZEXconfig_tunnels_openvpn_remotes_t remotes;
    ZEXconfig_interfaces_stp_t stp;
} ZEXconfig_tunnels_openvpn_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_openvpn_t) == 3610, "tunnels_openvpn record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_openvpn_t, vrf_instance) == 270, "openvpn vrf-instance at 270");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_openvpn_t, tunnel) == 323, "openvpn tunnel at 323");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_openvpn_t, bridge_group) == 335, "openvpn bridge-group at 335");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_openvpn_t, crypto_ca) == 347, "openvpn crypto-ca at 347");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_openvpn_t, crypto_pfx_password) == 539, "openvpn pfx password at 539");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_openvpn_t, security_zone) == 1063, "openvpn security-zone at 1063");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_openvpn_t, password) == 1108, "openvpn password at 1108");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_openvpn_t, qos) == 1633, "openvpn qos at 1633");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_openvpn_t, wan) == 2462, "openvpn wan at 2462");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_openvpn_t, remotes) == 2811, "openvpn remotes at 2811");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_openvpn_t, stp) == 3244, "openvpn spanning-tree at 3244");
typedef struct ZEX_PACKED ZEXconfig_tunnels_openvpns {
    ZEXobject_header_t hdr;
    ZEXconfig_tunnels_openvpn_t element[ZEXCONFIG_TUNNELS_OPENVPNS_CNT];
} ZEXconfig_tunnels_openvpns_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_openvpns_t) == 36109, "tunnels_openvpns record size");
ZEXobject_ref_t *ZEXconfig_tunnels_openvpns_reflection_init(void);
void ZEXconfig_init_tunnels_openvpns(void *o, void *parent);
/* The kind's whole-tunnel check, run by the area check on the candidate. */
int ZEXconfig_check_tunnels_openvpn(ZEXconfigs *cfgs, uint32_t index, ZEXobject_error_description *err);
/* The slot index of the element in use for the descriptor, or -1. */
int ZEXconfig_tunnels_openvpns_search_openvpn_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc);
int ZEXconfig_tunnels_openvpns_names_get(void *root, void *list, const char *selector, char **buff, uint32_t *size,
                                         uint32_t *curr);
int ZEXconfig_tunnels_openvpns_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_openvpns_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_openvpns_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* Ties the remote records of the tunnel in slot idx to it (their tunnel
 * index); 0, or -1 for an index outside the list. */
int ZEXconfig_tunnels_openvpns_private(void *list, const char *name, uint32_t idx, void *root);
ZEXobject_ref_t *ZEXconfig_tunnels_openvpn_reflection_init(void);
void ZEXconfig_init_tunnels_openvpn(void *o, void *parent);
const char *ZEXconfig_tunnels_openvpn_name_get(const void *element);
int ZEXconfig_tunnels_openvpn_name_set(void *element, const char *name);
/* Reset of one tunnel: refused while a static route, MPLS or LDP, a NAT
 * ruleset or a WAN rule uses it; then its IP interface is removed and the
 * slot, with its remotes, returns to its initial values. */
int ZEXconfig_tunnels_openvpn_default(void *element, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_tunnels_openvpn_bswap(void *element, int order);
int ZEXconfig_tunnels_openvpn_protocol_parse(const char *text, uint32_t *value);
const char *ZEXconfig_tunnels_openvpn_protocol_stringize(uint32_t value);
int ZEXconfig_tunnels_openvpn_tunnel_parse(const char *text, uint32_t *value);
const char *ZEXconfig_tunnels_openvpn_tunnel_stringize(uint32_t value);
int ZEXconfig_tunnels_openvpn_encryption_algorithm_parse(const char *text, uint32_t *value);
const char *ZEXconfig_tunnels_openvpn_encryption_algorithm_stringize(uint32_t value);
int ZEXconfig_tunnels_openvpn_authentication_algorithm_parse(const char *text, uint32_t *value);
const char *ZEXconfig_tunnels_openvpn_authentication_algorithm_stringize(uint32_t value);
#define ZEXCONFIG_OPENVPN_CHECK(attr)                                                                  \
    int ZEXconfig_check_tunnels_openvpn_##attr(void *root, void *o, const void *value, uint32_t size, \
                                               ZEXobject_error_description *err);
ZEXCONFIG_OPENVPN_CHECK(enable)
ZEXCONFIG_OPENVPN_CHECK(tunnel)
ZEXCONFIG_OPENVPN_CHECK(bridge_group)
ZEXCONFIG_OPENVPN_CHECK(load_average)
ZEXCONFIG_OPENVPN_CHECK(mtu)
ZEXCONFIG_OPENVPN_CHECK(security_zone)
ZEXCONFIG_OPENVPN_CHECK(vrf_instance)
ZEXCONFIG_OPENVPN_CHECK(password)
ZEXCONFIG_OPENVPN_CHECK(crypto_ca)
ZEXCONFIG_OPENVPN_CHECK(crypto_private_key)
ZEXCONFIG_OPENVPN_CHECK(crypto_cert)
ZEXCONFIG_OPENVPN_CHECK(crypto_ta)
ZEXCONFIG_OPENVPN_CHECK(crypto_crl)
ZEXCONFIG_OPENVPN_CHECK(crypto_pfx)
#undef ZEXCONFIG_OPENVPN_CHECK

/* The remote list of a tunnel (type 110): at most 8 remotes, none shared with
 * another enabled tunnel of the same VRF; an enabled tunnel keeps one. */
ZEXobject_ref_t *ZEXconfig_tunnels_openvpn_remotes_reflection_init(void);
void ZEXconfig_init_tunnels_openvpn_remotes(void *o, void *parent);
int ZEXconfig_tunnels_openvpn_remotes_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_openvpn_remotes_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_openvpn_remotes_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* Without a selector the address of every remote; with an address, the ports
 * of the remotes at that address. */
int ZEXconfig_tunnels_openvpn_remotes_names_get(void *root, void *list, const char *selector, char **buff,
                                                uint32_t *size, uint32_t *curr);
int ZEXconfig_tunnels_openvpn_remotes_default(void *list, void *root, ZEXobject_error_description *err, uint32_t flags);
ZEXobject_ref_t *ZEXconfig_tunnels_openvpn_remote_reflection_init(void);
void ZEXconfig_init_tunnels_openvpn_remote(void *o, void *parent);
int ZEXconfig_tunnels_openvpn_remote_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
const char *ZEXconfig_tunnels_openvpn_remote_name_get(const void *o);
int ZEXconfig_tunnels_openvpn_remote_name_set(void *o, const char *name);
int ZEXconfig_tunnels_openvpn_remote_bswap(void *o, int order);

#define ZEXCONFIG_TUNNELS_WIREGUARDS_CNT 16
/* WireGuard tunnel (type 113), allocated on create into the slot of its index.
 * "private-key" names a key file of the WireGuard private-key folder; the key
 * itself is never held in the record. */
typedef struct ZEX_PACKED ZEXconfig_tunnels_wireguard {
    ZEXobject_header_t hdr;
    uint32_t index;               /* tunnel number - 1 */
    uint8_t enable;
    char description[256];
    char vrf_instance[32];
    uint32_t mtu;
    uint8_t firewall_disable;
    uint8_t history_statistic;
    uint32_t load_average;
    char security_zone[13];
    char private_key[32];         /* key file name */
    uint32_t port;
    uint8_t address[40];          /* network_ip_prefix_t */
    uint8_t peers[521];           /* peer list (type 114): header and 128 peer pointers */
} ZEXconfig_tunnels_wireguard_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_wireguard_t) == 922, "tunnels_wireguard record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_wireguard_t, vrf_instance) == 270, "wireguard vrf-instance at 270");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_wireguard_t, security_zone) == 312, "wireguard security-zone at 312");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_wireguard_t, private_key) == 325, "wireguard private-key at 325");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_wireguard_t, port) == 357, "wireguard port at 357");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_wireguard_t, address) == 361, "wireguard address at 361");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_wireguard_t, peers) == 401, "wireguard peers at 401");
/* The folder of the WireGuard private-key files (opened under the path prefix). */
#define ZEXCONFIG_WIREGUARD_PRIVATE_KEY_DIR "/mnt/config/etc/crypto/private-key/"
typedef struct ZEX_PACKED ZEXconfig_tunnels_wireguards {
    ZEXobject_header_t hdr;
    uint32_t element[ZEXCONFIG_TUNNELS_WIREGUARDS_CNT];   /* element pointers (-m32), 0 while empty */
} ZEXconfig_tunnels_wireguards_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_wireguards_t) == 73, "tunnels_wireguards record size");
ZEXobject_ref_t *ZEXconfig_tunnels_wireguards_reflection_init(void);
void ZEXconfig_init_tunnels_wireguards(void *o, void *parent);
/* The kind's whole-tunnel check, run by the area check on the candidate. */
int ZEXconfig_check_tunnels_wireguard(ZEXconfigs *cfgs, void *element, ZEXobject_error_description *err);
/* The slot index of the element in use for the descriptor, or -1. */
int ZEXconfig_tunnels_wireguards_search_wireguard_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc);
int ZEXconfig_tunnels_wireguards_names_get(void *root, void *list, const char *selector, char **buff, uint32_t *size,
                                           uint32_t *curr);
int ZEXconfig_tunnels_wireguards_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_wireguards_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_wireguards_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_wireguards_private(void *list, const char *name, uint32_t idx, void *root);
/* Frees the element of the slot and empties it; -1 for an empty slot. */
int ZEXconfig_tunnels_wireguards_clear(void *list, uint32_t idx);
int ZEXconfig_tunnels_wireguards_filter_init(void *filter, const char *text);
int ZEXconfig_tunnels_wireguards_filter_is_filtered_object(void *filter, const void *element);
/* Resets every tunnel in slot order (stopping at the first refusal), then the list. */
int ZEXconfig_tunnels_wireguards_default(void *list, void *root, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_tunnels_wireguard_reflection_init(void);
void ZEXconfig_init_tunnels_wireguard(void *o, void *parent);
/* One static element with the init values, not in use. */
void *ZEXconfig_tunnels_wireguard_default_get(void);
const char *ZEXconfig_tunnels_wireguard_name_get(const void *element);
int ZEXconfig_tunnels_wireguard_name_set(void *element, const char *name);
/* Reset of one tunnel: its IP interface is removed (which may refuse, with
 * the reason in err) and the element initialised again, kept in its slot. */
int ZEXconfig_tunnels_wireguard_default(void *element, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_tunnels_wireguard_bswap(void *element, int order);
int ZEXconfig_check_tunnels_wireguard_enable(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_wireguard_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_wireguard_security_zone(void *root, void *o, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_wireguard_address(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_wireguard_private_key(void *root, void *o, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_wireguard_port(void *root, void *o, const void *value, uint32_t size,
                                           ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_wireguard_mtu(void *root, void *o, const void *value, uint32_t size,
                                          ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_wireguard_load_average(void *root, void *o, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err);

#define ZEXCONFIG_TUNNELS_SOFTGRES_CNT 1500
/* SoftGRE tunnel types ("tunnel-type"); 0: not set. */
#define ZEXCONFIG_SOFTGRE_TYPE_DATA 1u
#define ZEXCONFIG_SOFTGRE_TYPE_MANAGEMENT 2u
/* A SoftGRE tunnel towards wireless access points, "softgre N" in slot N - 1:
 * a point-to-point tunnel (a remote address) or the default profile of its
 * tunnel type (no remote address, maybe a remote network object group). */
typedef struct ZEX_PACKED ZEXconfig_tunnels_softgre {
    ZEXobject_header_t hdr;
    uint32_t idx;                           /* the slot, 0xFFFFFFFF while unnamed */
    uint8_t enable;
    uint8_t default_profile;
    char description[256];
    network_ip_address_t local_address;
    network_ip_address_t remote_address;
    char remote_net[32];                    /* a network object group */
    uint32_t tunnel_type;                   /* ZEXCONFIG_SOFTGRE_TYPE_* */
    uint32_t load_average;                  /* 5 */
    uint8_t history_statistic;
    uint32_t mtu;                           /* 1500 */
} ZEXconfig_tunnels_softgre_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_softgre_t) == 388, "tunnels_softgre record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_softgre_t, enable) == 13, "softgre enable at 13");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_softgre_t, local_address) == 271, "softgre local-address at 271");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_softgre_t, remote_address) == 307, "softgre remote-address at 307");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_softgre_t, remote_net) == 343, "softgre remote-net at 343");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_softgre_t, tunnel_type) == 375, "softgre tunnel-type at 375");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_softgre_t, mtu) == 384, "softgre mtu at 384");
typedef struct ZEX_PACKED ZEXconfig_tunnels_softgres {
    ZEXobject_header_t hdr;
    ZEXconfig_tunnels_softgre_t element[ZEXCONFIG_TUNNELS_SOFTGRES_CNT];
} ZEXconfig_tunnels_softgres_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_softgres_t) == 582009, "tunnels_softgres record size");
ZEXobject_ref_t *ZEXconfig_tunnels_softgres_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_tunnels_softgre_reflection_init(void);
void ZEXconfig_init_tunnels_softgres(void *o, void *parent);
void ZEXconfig_init_tunnels_softgre(void *o, void *parent);
/* The kind's whole-tunnel check, run by the area check on the candidate: an
 * enabled tunnel in use passes its enable check. 0 or -1. */
int ZEXconfig_check_tunnels_softgre(ZEXconfigs *cfgs, uint32_t index, ZEXobject_error_description *err);
/* The slot index of the element in use for the descriptor, or -1. */
int ZEXconfig_tunnels_softgres_search_softgre_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc);
/* List callbacks. A tunnel's slot is its number minus one: create marks it
 * in use (again, for a tunnel that exists) or refuses a name that is no
 * SoftGRE tunnel with "wrong tunnel format: '%s'"; alloc answers it while
 * free. With the selector "softgre_and_sub" the names list each tunnel's
 * sub-interfaces after it. */
int ZEXconfig_tunnels_softgres_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_softgres_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_softgres_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_softgres_names_get(void *root, void *list, const char *selector, char **buff_str, uint32_t *buff_size,
                                         uint32_t *buff_curr_size);
const char *ZEXconfig_tunnels_softgre_name_get(const void *o);
int ZEXconfig_tunnels_softgre_name_set(void *o, const char *name);
int ZEXconfig_tunnels_softgre_bswap(void *o, int order);
/* The reset: refused with "check 'softgre': cannot delete 'softgre %d' -
 * some subinterfaces still exist" while a sub-interface of the tunnel is in
 * the list; else the slot is freed. 0 or -1. */
int ZEXconfig_tunnels_softgre_default(void *o, void *root, ZEXobject_error_description *err);
/* Attribute checks (root, tunnel, new value, size, error record): 0, or -1
 * with the reason. "enable" and "default-profile" judge the stored tunnel
 * whatever the value. */
int ZEXconfig_check_tunnels_softgre_enable(void *root, void *o, const void *value, uint32_t size,
                                           ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_softgre_default_profile(void *root, void *o, const void *value, uint32_t size,
                                                    ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_softgre_local_address(void *root, void *o, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_softgre_remote_address(void *root, void *o, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_softgre_remote_net(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_softgre_tunnel_type(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_softgre_load_average(void *root, void *o, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_softgre_mtu(void *root, void *o, const void *value, uint32_t size,
                                        ZEXobject_error_description *err);

#define ZEXCONFIG_TUNNELS_SUBS_CNT 8500
#define ZEXCONFIG_TUNNELS_SUBS_GRE_MAX 500
#define ZEXCONFIG_TUNNELS_SUBS_SOFTGRE_MAX 4000
/* Sub-interface of a GRE or SoftGRE tunnel (type 119), named by its own
 * descriptor ("gre 3.10"); the ones in use stand together from slot 0 in
 * name order. */
typedef struct ZEX_PACKED ZEXconfig_tunnels_sub {
    ZEXobject_header_t hdr;
    ZEXconfig_iface_desc_t iface;
    uint32_t vlan;                 /* the descriptor's first VLAN id; 4095 unnamed */
    uint8_t enable;
    char description[256];
    char vrf[32];                  /* "vrf-instance" */
    uint8_t snmp_init_trap;
    uint32_t bridge_group;         /* 0xFFFFFFFF: none */
    uint32_t load_average;
    uint8_t history_statistic;
    uint32_t mtu;
    uint8_t qos[829];              /* the interface QoS node */
    ZEXconfig_interfaces_stp_t stp;
} ZEXconfig_tunnels_sub_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_sub_t) == 1520, "tunnels_sub record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_sub_t, vlan) == 18, "sub vlan at 18");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_sub_t, vrf) == 279, "sub vrf-instance at 279");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_sub_t, mtu) == 321, "sub mtu at 321");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_sub_t, qos) == 325, "sub qos at 325");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_sub_t, stp) == 1154, "sub spanning-tree at 1154");
typedef struct ZEX_PACKED ZEXconfig_tunnels_subs {
    ZEXobject_header_t hdr;
    ZEXconfig_tunnels_sub_t element[ZEXCONFIG_TUNNELS_SUBS_CNT];
} ZEXconfig_tunnels_subs_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_subs_t) == 12920009, "tunnels_subs record size");
ZEXobject_ref_t *ZEXconfig_tunnels_subs_reflection_init(void);
void ZEXconfig_init_tunnels_subs(void *o, void *parent);
/* The kind's whole-tunnel check, run by the area check on the candidate. */
int ZEXconfig_check_tunnels_sub(ZEXconfigs *cfgs, uint32_t index, ZEXobject_error_description *err);
/* The slot index of the element in use for the descriptor, or -1. */
int ZEXconfig_tunnels_subs_search_sub_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc);
ZEXobject_ref_t *ZEXconfig_tunnels_sub_reflection_init(void);
void ZEXconfig_init_tunnels_sub(void *o, void *parent);
/* A free slot for a new sub-interface (the first one: alloc; create places
 * it in name order and enforces the per-kind maxima), or -1. */
int ZEXconfig_tunnels_subs_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_subs_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tunnels_subs_names_get(void *root, void *list, const char *selector, char **buff_str, uint32_t *buff_size,
                                     uint32_t *buff_curr_size);
/* The number of sub-interfaces in use whose descriptor satisfies the predicate. */
int ZEXconfig_tunnels_subs_count(const void *root, int (*predicate)(const ZEXconfig_iface_desc_t *desc));
/* Writes, from the start of the error text, that the sub-interface cannot be
 * created because its parent does not exist; writes nothing (an error line
 * instead) when either interface cannot be named. */
void describe_parent_error(const ZEXconfig_iface_desc_t *sub, const ZEXconfig_iface_desc_t *parent,
                           ZEXobject_error_description *err);
/* The interface name in one of two static buffers used in turn ("" when it
 * cannot be formed). */
const char *ZEXconfig_tunnels_sub_name_get(const void *o);
int ZEXconfig_tunnels_sub_name_set(void *o, const char *name);
/* Reset of one sub-interface; with the flag 2 the list is sorted again. 0 or -1. */
int ZEXconfig_tunnels_sub_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_tunnels_sub_enable(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_sub_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_sub_bridge_group(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_sub_mtu(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_tunnels_sub_load_average(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err);

typedef struct ZEX_PACKED ZEXconfig_tunnels {
    ZEXobject_header_t hdr;
    ZEXconfig_tunnels_l2tpv3s_t l2tpv3s;
    ZEXconfig_tunnels_l2tps_t l2tps;
    ZEXconfig_tunnels_gres_t gres;
    ZEXconfig_tunnels_ip4ip4s_t ip4ip4s;
    ZEXconfig_tunnels_vtis_t vtis;
    ZEXconfig_tunnels_lts_t lts;
    ZEXconfig_tunnels_pptps_t pptps;
    ZEXconfig_tunnels_pppoes_t pppoes;
    ZEXconfig_tunnels_openvpns_t openvpns;
    ZEXconfig_tunnels_wireguards_t wireguards;
    ZEXconfig_tunnels_softgres_t softgres;
    ZEXconfig_tunnels_subs_t subs;
} ZEXconfig_tunnels_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_t) == 23232315, "tunnels record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_t, l2tpv3s) == 9, "l2tpv3s at 9");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_t, l2tps) == 804018, "l2tps at 804018");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_t, gres) == 831767, "gres at 831767");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_t, ip4ip4s) == 8734276, "ip4ip4s at 8734276");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_t, vtis) == 9528785, "vtis at 9528785");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_t, lts) == 9530794, "lts at 9530794");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_t, pptps) == 9663027, "pptps at 9663027");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_t, pppoes) == 9678676, "pppoes at 9678676");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_t, openvpns) == 9694115, "openvpns at 9694115");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_t, wireguards) == 9730224, "wireguards at 9730224");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_t, softgres) == 9730297, "softgres at 9730297");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tunnels_t, subs) == 10312306, "subs at 10312306");
ZEXobject_ref_t *ZEXconfig_tunnels_reflection_init(void);
void ZEXconfig_init_tunnels(void *o, void *parent);

/* Lookups by interface descriptor (kinds 19, 20, 29, 31 to 40). An unsupported
 * kind is logged and answers 0 / NULL. */
/* 1 when the descriptor's list holds an element in use for it, else 0. */
int ZEXconfig_tunnels_is_exist(const void *tunnels, const ZEXconfig_iface_desc_t *desc);
/* The element's "enable" flag (1 or 0); 0 when there is none. */
int ZEXconfig_tunnels_is_enable(const void *tunnels, const ZEXconfig_iface_desc_t *desc);
/* The element's child slot in its list: the element itself for an inline list,
 * the 4-byte pointer slot for the VTI and WireGuard lists; NULL when none. */
void *ZEXconfig_tunnels_get_tunnel_by_desc(const void *tunnels, const ZEXconfig_iface_desc_t *desc);
/* A tunnel's SNMP initialisation trap needs the SNMP server enabled and at
 * least one sink: 0, or -1 with the reason appended to err. */
int ZEXconfig_check_tunnels_snmp_init_trap(const void *root, uint8_t init_trap, const ZEXconfig_iface_desc_t *desc,
                                           ZEXobject_error_description *err);

/* "ppp-users": ZEXconfig_type__ppp_users (88), 1,348,009 bytes at root offset 70,044,897. */
/* PPP user account (type 89, 674 bytes), in use when bit 0 of its obj_flags
 * is set. Addressed by the key "<service> <context> <user>". */
#define ZEXCONFIG_PPP_USERS_CNT 2000
#define ZEXCONFIG_PPP_USER_SERVICE_PPTP 0
#define ZEXCONFIG_PPP_USER_SERVICE_PPTP_CLIENT 1
#define ZEXCONFIG_PPP_USER_SERVICE_PPPOE_CLIENT 2
#define ZEXCONFIG_PPP_USER_SERVICE_L2TP_CLIENT 3
#define ZEXCONFIG_PPP_USER_SERVICE_L2TP 4
#define ZEXCONFIG_PPP_USER_SERVICE_E1 5
#define ZEXCONFIG_PPP_USER_SERVICE_MULTILINK 6
#define ZEXCONFIG_PPP_USER_SERVICE_SERIAL 7
#define ZEXCONFIG_PPP_USER_SERVICE_PROFILE 8
#define ZEXCONFIG_PPP_USER_SERVICE_NONE 0xFFFFFFFFu
typedef struct ZEX_PACKED ZEXconfig_ppp_user {
    ZEXobject_header_t hdr;
    char user[32];
    uint32_t service;        /* 0xFFFFFFFF while unset */
    uint8_t context[32];     /* text services: a name; interface services: a descriptor in the first 9 bytes */
    uint8_t enable;
    ZEXconfig_password_t password;  /* stored only in the encrypted password form */
    uint8_t remote_network[40];     /* IP prefix */
    char remote_networks[32];       /* network object group name */
} ZEXconfig_ppp_user_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ppp_user_t) == 674, "ppp_user record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ppp_user_t, context) == 45, "ppp_user context at 45");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ppp_user_t, enable) == 77, "ppp_user enable at 77");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ppp_user_t, password) == 78, "ppp_user password at 78");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ppp_user_t, remote_networks) == 642, "ppp_user remote-networks at 642");
ZEXobject_ref_t *ZEXconfig_ppp_user_reflection_init(void);
void ZEXconfig_init_ppp_user(void *o, void *parent);
/* The key text in a static buffer that the next call overwrites; NULL for an unknown service. */
const char *ZEXconfig_ppp_user_name_get(const void *element);
/* Fills user, service and context from a key; 0 or -1 (the service field is written even on refusal). */
int ZEXconfig_ppp_user_name_parse(void *element, const char *key);
int ZEXconfig_ppp_user_name_set(void *element, const char *key);
int ZEXconfig_ppp_user_service_parse(const char *text, uint32_t *out);
const char *ZEXconfig_ppp_user_service_stringize(uint32_t service);
/* 1 interface service, 0 text service, -1 unknown service or no element. */
int ZEXconfig_ppp_user_is_iface_service(const void *element);
/* Reset of one account (type 89): cleared and initialised again; 0, or -1 for another type. */
int ZEXconfig_ppp_user_default(void *element, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_ppp_user_enable(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_ppp_user_password(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_ppp_user_remote_networks(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err);
int ZEXconfig_check_ppp_user(ZEXconfigs *cfgs, ZEXconfig_ppp_user_t *user, ZEXobject_error_description *err);

typedef struct ZEX_PACKED ZEXconfig_ppp_users {
    ZEXobject_header_t hdr;
    ZEXconfig_ppp_user_t element[ZEXCONFIG_PPP_USERS_CNT];
} ZEXconfig_ppp_users_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ppp_users_t) == 1348009, "ppp_users record size");
ZEXobject_ref_t *ZEXconfig_ppp_users_reflection_init(void);
void ZEXconfig_init_ppp_users(void *o, void *parent);
int ZEXconfig_ppp_users_alloc(void *list, const char *key, void *root, ZEXobject_error_description *err);
int ZEXconfig_ppp_users_create(void *list, const char *key, void *root, ZEXobject_error_description *err);
int ZEXconfig_ppp_users_search(void *list, const char *key, void *root, ZEXobject_error_description *err);
int ZEXconfig_ppp_users_element_unit_get(void *list, uint32_t idx);
/* The users query: the user names of the accounts a filter selects (" [W]":
 * the remote-access services and OpenVPN entries of W; "<service> [W]";
 * "e1 <iface>", "multilink <n>", "serial <iface>", "profile <name>"). 0, or
 * -1 (logged) for a filter that selects nothing known. */
int ZEXconfig_ppp_users_names_get(void *root, void *list, const char *filter, char **buff, uint32_t *buff_size,
                                  uint32_t *used);
/* The parts of the users query. Each appends names to the caller's buffer
 * (ZEXconfig_buffer_add) and answers 0, or -1 for a null argument, a filter
 * it cannot read (logged) or a failed append; names appended stay.
 * remote_access: the user names of the accounts in use of one text service
 * (0 to 4) whose context is `context`, of all of them when it is NULL or
 * empty, in slot order.
 * openvpn_users: the client entries ("addresses") in use of every OpenVPN
 * server in use named `server` (of every server when NULL or empty), servers
 * and entries in slot order; root is the configuration root.
 * e1, multilink, serial: the user names of the accounts of that service bound
 * to the interface the filter names ("e1 <iface>", "multilink <n>", "serial
 * <iface>"), walked over the interface's units. */
int ZEXconfig_ppp_users_remote_access_names_get(const void *list, uint32_t service, const char *context, char **buff,
                                                uint32_t *buff_size, uint32_t *used);
int ZEXconfig_openvpn_users_names_get(const void *root, const char *server, char **buff, uint32_t *buff_size,
                                      uint32_t *used);
int ZEXconfig_ppp_users_e1_names_get(const void *list, const char *filter, char **buff, uint32_t *buff_size,
                                     uint32_t *used);
int ZEXconfig_ppp_users_multilink_names_get(const void *list, const char *filter, char **buff, uint32_t *buff_size,
                                            uint32_t *used);
int ZEXconfig_ppp_users_serial_names_get(const void *list, const char *filter, char **buff, uint32_t *buff_size,
                                         uint32_t *used);
/* The first account in use of that service whose context text is `context`, or NULL. */
ZEXconfig_ppp_user_t *ZEXconfig_ppp_users_find_user_by_service(void *list, uint32_t service, const char *context);
/* Every account in slot order, stopping at the first refusal; 0 or -1. */
int ZEXconfig_check_ppp_users(ZEXconfigs *cfgs, ZEXconfig_ppp_users_t *list, ZEXobject_error_description *err);

/* Area check of the validation of the candidate (tunnels). */
int ZEXconfig_check_tunnels(ZEXconfigs *cfgs, ZEXconfig_tunnels_t *tunnels, ZEXobject_error_description *err);

/* Users of a VRF among this subsystem's elements, for the VRF deletion guard
 * (ZEXconfig_vrf_users_fn): 1 with the first user of the VRF named vrf filled
 * in, 0 when there is none, -1 when a text form its message needs cannot be
 * made (logged). */
struct ZEXconfig_vrf_user;
int ZEXconfig_vrf_users_gres(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_ip4ip4s(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_pptps(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_l2tps(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_lts(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_pppoes(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_openvpns(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_wireguards(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_vtis(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);

/* The name of a PPPoE client tunnel. */
const char *ZEXconfig_tunnels_pppoe_name_get(const void *pppoe);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
