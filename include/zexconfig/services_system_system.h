/*
 * The device: the top-level nodes "service" and "system" (inet options,
 * static ARP and ND, utilisation, MPLS, LBD, prompt and banners, jumbo
 * frames).
 *
 * One area of the system and management services; consumers include
 * zexconfig/services_system.h, which includes every area.
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_SERVICES_SYSTEM_SYSTEM_H
#define ZEXCONFIG_SERVICES_SYSTEM_SYSTEM_H

#include <stddef.h>

#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/vrfs.h"
#include "zexconfig/types.h"
#include "network.h"
#include "zexconfig_iface.h"
#include "zexconfig_bf.h"
#include "zexconfig_ip_source.h"
#include "zexconfig_password.h"
#include "zexconfig_path.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* "service": ZEXconfig_type__service (578), 15 bytes at root offset 60,838,654. */
typedef struct ZEX_PACKED ZEXconfig_service {
    ZEXobject_header_t hdr;
    uint8_t sessions_counters;          /* "sessions-counters" */
    uint8_t sessions_classification;    /* "sessions-classification" */
    uint32_t sessions_unknown_action;   /* "sessions-unknown-action": 1 reject, 2 deny, 3 permit */
} ZEXconfig_service_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_service_t) == 15, "service record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_service_t, sessions_unknown_action) == 11, "service sessions-unknown-action");
ZEXobject_ref_t *ZEXconfig_service_reflection_init(void);
void ZEXconfig_init_service(void *o, void *parent);
int ZEXconfig_service_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
/* parse: 0, or -1 with 0 stored for a text that is none of the three. */
int ZEXconfig_service_sessions_unknown_action_parse(const char *str, uint32_t *data);
const char *ZEXconfig_service_sessions_unknown_action_stringize(uint32_t value);

/* "system": ZEXconfig_type__system (580), 28,279 bytes at root offset 69,306,825. */
typedef enum ZEXconfig_system_inet_options_pmtud_mode {
    ZEXconfig_system_inet_options_pmtud_mode__default = 0,
    ZEXconfig_system_inet_options_pmtud_mode__icmp_discard = 2,
    ZEXconfig_system_inet_options_pmtud_mode__secure = 3,
} ZEXconfig_system_inet_options_pmtud_mode;

/* "inet-options": ZEXconfig_type__system_inet_options (581), 20 bytes. */
typedef struct ZEX_PACKED ZEXconfig_system_inet_options {
    ZEXobject_header_t hdr;
    uint32_t pmtud_mode;
    uint8_t pmtud_disable;
    uint16_t pmtu_min;
    uint16_t pmtu_expires;
    uint8_t source_route;
    uint8_t source_route_v6;
} ZEXconfig_system_inet_options_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_system_inet_options_t) == 20, "system inet-options record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_inet_options_t, pmtu_min) == 14, "pmtu-min at 14");

/* "arp": ZEXconfig_type__system_arp (582) and "ipv6-nd": ZEXconfig_type__system_ipv6_nd (583), 11,926 bytes each. */
typedef struct ZEX_PACKED ZEXconfig_system_arp {
    ZEXobject_header_t hdr;
    uint32_t reachable_time;
    ZEXconfig_static_neighbors_t static_arps;
} ZEXconfig_system_arp_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_system_arp_t) == 11926, "system arp record size");
typedef struct ZEX_PACKED ZEXconfig_system_ipv6_nd {
    ZEXobject_header_t hdr;
    uint32_t reachable_time;
    ZEXconfig_static_neighbors_t static_nds;
} ZEXconfig_system_ipv6_nd_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_system_ipv6_nd_t) == 11926, "system ipv6-nd record size");

/* "util-specification" (584, 10 bytes), "mpls" (585, 12 bytes), "lbd" (586, 13 bytes). */
typedef struct ZEX_PACKED ZEXconfig_system_util_specification {
    ZEXobject_header_t hdr;
    uint8_t softgre_disable;
} ZEXconfig_system_util_specification_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_system_util_specification_t) == 10, "system util-specification record size");
typedef struct ZEX_PACKED ZEXconfig_system_mpls {
    ZEXobject_header_t hdr;
    uint8_t lb_ipoe_pw_without_cw;
    uint8_t lb_ipoe_pw_with_cw;
    uint8_t lb_ip;
} ZEXconfig_system_mpls_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_system_mpls_t) == 12, "system mpls record size");
typedef struct ZEX_PACKED ZEXconfig_system_lbd {
    ZEXobject_header_t hdr;
    uint32_t overload_threshold;
} ZEXconfig_system_lbd_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_system_lbd_t) == 13, "system lbd record size");

#define ZEXCONFIG_SYSTEM_PROMPT_SIZE 256
#define ZEXCONFIG_SYSTEM_BANNER_SIZE 2048
typedef struct ZEX_PACKED ZEXconfig_system {
    ZEXobject_header_t hdr;
    uint8_t jumbo;
    uint8_t adminuser_enable;
    uint8_t dhcp_boot_autoconfig;
    uint8_t dhcp_boot_autoupdate;
    uint8_t fan_speed_auto;
    uint8_t config_exclusively;
    uint8_t bypass;
    uint32_t confirm_timeout;
    ZEXconfig_system_inet_options_t inet_options;
    ZEXconfig_system_arp_t arp;
    ZEXconfig_system_ipv6_nd_t ipv6_nd;
    ZEXconfig_system_util_specification_t util_specification;
    ZEXconfig_system_mpls_t mpls;
    ZEXconfig_system_lbd_t lbd;
    char prompt[ZEXCONFIG_SYSTEM_PROMPT_SIZE];
    char banner_login[ZEXCONFIG_SYSTEM_BANNER_SIZE];
    char banner_exec[ZEXCONFIG_SYSTEM_BANNER_SIZE];
} ZEXconfig_system_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_system_t) == 28279, "system record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_t, jumbo) == 9, "jumbo at 9");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_t, dhcp_boot_autoconfig) == 11, "dhcp-boot-autoconfig at 11");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_t, dhcp_boot_autoupdate) == 12, "dhcp-boot-autoupdate at 12");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_t, confirm_timeout) == 16, "confirm-timeout at 16");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_t, inet_options) == 20, "inet-options at 20");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_t, arp) == 40, "arp at 40");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_t, ipv6_nd) == 11966, "ipv6-nd at 11,966");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_t, util_specification) == 23892, "util-specification at 23,892");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_t, mpls) == 23902, "mpls at 23,902");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_t, lbd) == 23914, "lbd at 23,914");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_t, prompt) == 23927, "prompt at 23,927");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_t, banner_login) == 24183, "banner-login at 24,183");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_t, banner_exec) == 26231, "banner-exec at 26,231");
ZEXobject_ref_t *ZEXconfig_system_reflection_init(void);
void ZEXconfig_init_system(void *o, void *parent);
int ZEXconfig_system_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
#define ZEXCONFIG_SYSTEM_SUBNODE(sub) ZEXCONFIG_NODE_FNS(system_##sub)
ZEXCONFIG_SYSTEM_SUBNODE(inet_options)
ZEXCONFIG_SYSTEM_SUBNODE(arp)
ZEXCONFIG_SYSTEM_SUBNODE(ipv6_nd)
ZEXCONFIG_SYSTEM_SUBNODE(util_specification)
ZEXCONFIG_SYSTEM_SUBNODE(mpls)
ZEXCONFIG_SYSTEM_SUBNODE(lbd)
#undef ZEXCONFIG_SYSTEM_SUBNODE
int ZEXconfig_system_inet_options_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_system_arp_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_system_ipv6_nd_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_system_util_specification_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_system_mpls_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_system_arp(ZEXconfigs *cfgs, ZEXconfig_system_arp_t *arp, ZEXobject_error_description *err);
int ZEXconfig_check_system_ipv6_nd(ZEXconfigs *cfgs, ZEXconfig_system_ipv6_nd_t *nd, ZEXobject_error_description *err);
int ZEXconfig_system_inet_options_pmtud_mode_parse(const char *str, uint32_t *data);
const char *ZEXconfig_system_inet_options_pmtud_mode_stringize(uint32_t value);
int ZEXconfig_check_system_inet_options_pmtu_min(void *root, void *o, const void *ptr, uint32_t size,
                                                 ZEXobject_error_description *err);
/* Attribute checks of "jumbo" (switching off is refused while a port, port-channel, bridge, tunnel or pw-class has
 * an MTU above 1500, or "pmtu-min" is above 1500) and of "prompt" (its format). 0, or -1 with the reason. */
int ZEXconfig_check_system_jumbo(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_system_prompt(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
/* 1 when the SNMP server has at least one sink configured, else 0. */
int ZEXconfig_check_snmp_server_sink_at_least_one_exists(const void *root);
#pragma GCC visibility push(hidden) /* shared inside the library only */
/* Jumbo frames of a root's system node: 1 when on, 0 when off or without a root. */
int ZEXconfig_system_jumbo_frames_enabled(const void *root);
/* The static ARP and ND lists of a root's system node (null without a root). */
const ZEXconfig_static_neighbors_t *ZEXconfig_static_arps_of_root(const void *root);
const ZEXconfig_static_neighbors_t *ZEXconfig_static_nds_of_root(const void *root);
#pragma GCC visibility pop
/* DHCP boot host rule: 0 while some IP interface other than target (null for none) that is not off runs a DHCP
 * client that takes the TFTP server address, else -1 with the reason appended to the error record. */
int ZEXconfig_system_common_check_boot_host_attr(void *root, ZEXobject_error_description *err, const void *target);
int ZEXconfig_check_system_dhcp_boot_autoupdate(void *root, void *o, const void *ptr, uint32_t size,
                                                ZEXobject_error_description *err);
int ZEXconfig_check_system_dhcp_boot_autoconfig(void *root, void *o, const void *ptr, uint32_t size,
                                                ZEXobject_error_description *err);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
