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

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* "dhcp-server": ZEXconfig_type__dhcp_server (314), 609 bytes at root offset 36,940,135. */
typedef struct ZEX_PACKED ZEXconfig_dhcp_server {
    ZEXobject_header_t hdr;
    uint8_t data[600];   /* fields not declared yet */
} ZEXconfig_dhcp_server_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_dhcp_server_t) == 609, "dhcp_server record size");
ZEXobject_ref_t *ZEXconfig_dhcp_server_reflection_init(void);
void ZEXconfig_init_dhcp_server(void *o, void *parent);

/* "dhcp6-server": ZEXconfig_type__dhcp6_server (334), 464 bytes at root offset 36,940,744. */
typedef struct ZEX_PACKED ZEXconfig_dhcp6_server {
    ZEXobject_header_t hdr;
    uint8_t data[455];   /* fields not declared yet */
} ZEXconfig_dhcp6_server_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_dhcp6_server_t) == 464, "dhcp6_server record size");
ZEXobject_ref_t *ZEXconfig_dhcp6_server_reflection_init(void);
void ZEXconfig_init_dhcp6_server(void *o, void *parent);

/* "dns": ZEXconfig_type__dns (348), 1,067 bytes at root offset 36,941,208. */
typedef struct ZEX_PACKED ZEXconfig_dns {
    ZEXobject_header_t hdr;
    uint8_t data[1058];   /* fields not declared yet */
} ZEXconfig_dns_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_dns_t) == 1067, "dns record size");
ZEXobject_ref_t *ZEXconfig_dns_reflection_init(void);
void ZEXconfig_init_dns(void *o, void *parent);

/* "dhcp-relay": ZEXconfig_type__dhcp_relay (396), 119 bytes at root offset 60,838,525. */
typedef struct ZEX_PACKED ZEXconfig_dhcp_relay {
    ZEXobject_header_t hdr;
    uint8_t data[110];   /* fields not declared yet */
} ZEXconfig_dhcp_relay_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_dhcp_relay_t) == 119, "dhcp_relay record size");
ZEXobject_ref_t *ZEXconfig_dhcp_relay_reflection_init(void);
void ZEXconfig_init_dhcp_relay(void *o, void *parent);

/* "dhcp6-relay": ZEXconfig_type__dhcp6_relay (397), 10 bytes at root offset 60,838,644. */
typedef struct ZEX_PACKED ZEXconfig_dhcp6_relay {
    ZEXobject_header_t hdr;
    uint8_t data[1];   /* fields not declared yet */
} ZEXconfig_dhcp6_relay_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_dhcp6_relay_t) == 10, "dhcp6_relay record size");
ZEXobject_ref_t *ZEXconfig_dhcp6_relay_reflection_init(void);
void ZEXconfig_init_dhcp6_relay(void *o, void *parent);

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

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
