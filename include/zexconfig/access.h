/*
 * Access control and AAA: the top-level nodes "access", "auth-guard".
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_ACCESS_H
#define ZEXCONFIG_ACCESS_H

#include "zexconfig/types.h"
#include "network.h"
#include "zexconfig_iface.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* "access": ZEXconfig_type__access (445), 101,736 bytes at root offset
 * 36,963,406. The children whose nodes are not declared yet are opaque bytes
 * of their exact sizes. */
typedef struct ZEX_PACKED ZEXconfig_access {
    ZEXobject_header_t hdr;
    uint8_t auth_mode_break;
    uint8_t authorize_mode_break;
    uint8_t authorize_control_cmds;
    uint32_t remote_perm_lvl;
    uint8_t users[37113];                /* type 446 */
    uint8_t enable_passwords[30767];     /* type 452 */
    uint8_t radius_server_global[21];    /* type 454 */
    uint8_t radius_servers[7409];        /* type 455: 8 inline servers of 925 bytes */
    uint8_t radius_profiles[3697];       /* type 478 */
    uint8_t das_profiles[2545];          /* type 484 */
    uint8_t das_servers[5073];           /* type 483 */
    uint8_t tacacs_server_global[17];    /* type 457 */
    uint8_t tacacs_servers[7281];        /* type 458 */
    uint8_t ldap_server_global[1575];    /* type 460 */
    uint8_t ldap_servers[3057];          /* type 461 */
    uint8_t aaa_login_lists[465];        /* type 463 */
    uint8_t aaa_enable_lists[465];       /* type 465 */
    uint8_t aaa_author_lists[41];        /* type 467 */
    uint8_t lines[337];                  /* type 469 */
    uint8_t aaa_accounting[21];          /* type 473 */
    uint8_t aaa_attempts[17];            /* type 474 */
    uint8_t commands[809];               /* type 450 */
    uint8_t aliases[809];                /* type 476 */
    uint8_t source_vrf[201];             /* type 475 */
} ZEXconfig_access_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_t) == 101736, "access record size");
#define ZEXCONFIG_ACCESS_RADIUS_SERVERS_OFFSET 67917  /* "radius-servers", read by other areas */
#define ZEX_ACCESS_AT(field, offset) ZEX_STATIC_ASSERT(offsetof(ZEXconfig_access_t, field) == (offset), #field " offset")
ZEX_ACCESS_AT(remote_perm_lvl, 12);
ZEX_ACCESS_AT(users, 16);
ZEX_ACCESS_AT(enable_passwords, 37129);
ZEX_ACCESS_AT(radius_server_global, 67896);
ZEX_ACCESS_AT(radius_servers, ZEXCONFIG_ACCESS_RADIUS_SERVERS_OFFSET);
ZEX_ACCESS_AT(radius_profiles, 75326);
ZEX_ACCESS_AT(das_profiles, 79023);
ZEX_ACCESS_AT(das_servers, 81568);
ZEX_ACCESS_AT(tacacs_server_global, 86641);
ZEX_ACCESS_AT(tacacs_servers, 86658);
ZEX_ACCESS_AT(ldap_server_global, 93939);
ZEX_ACCESS_AT(ldap_servers, 95514);
ZEX_ACCESS_AT(aaa_login_lists, 98571);
ZEX_ACCESS_AT(aaa_enable_lists, 99036);
ZEX_ACCESS_AT(aaa_author_lists, 99501);
ZEX_ACCESS_AT(lines, 99542);
ZEX_ACCESS_AT(aaa_accounting, 99879);
ZEX_ACCESS_AT(aaa_attempts, 99900);
ZEX_ACCESS_AT(commands, 99917);
ZEX_ACCESS_AT(aliases, 100726);
ZEX_ACCESS_AT(source_vrf, 101535);
#undef ZEX_ACCESS_AT
ZEXobject_ref_t *ZEXconfig_access_reflection_init(void);
void ZEXconfig_init_access(void *o, void *parent);

/* "auth-guard": ZEXconfig_type__auth_guard (699), 34 bytes at root offset 86,769,825. */
typedef struct ZEX_PACKED ZEXconfig_auth_guard {
    ZEXobject_header_t hdr;
    uint8_t data[25];   /* fields not declared yet */
} ZEXconfig_auth_guard_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_auth_guard_t) == 34, "auth_guard record size");
ZEXobject_ref_t *ZEXconfig_auth_guard_reflection_init(void);
void ZEXconfig_init_auth_guard(void *o, void *parent);

/* Area check of the validation of the candidate (access). */
int ZEXconfig_check_access(ZEXconfigs *cfgs, ZEXconfig_access_t *access, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (auth_guard). */
int ZEXconfig_check_auth_guard(ZEXconfigs *cfgs, ZEXconfig_auth_guard_t *auth_guard, ZEXobject_error_description *err);

/* Users of a VRF among this subsystem's elements, for the VRF deletion guard
 * (ZEXconfig_vrf_users_fn): 1 with the first user of the VRF named vrf filled
 * in, 0 when there is none, -1 when a text form its message needs cannot be
 * made (logged). */
struct ZEXconfig_vrf_user;
int ZEXconfig_vrf_users_radius_servers(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_tacacs_servers(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_ldap_servers(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);

/* 1 when a RADIUS server's source interface is that interface, else 0. */
int ZEXconfig_access_radius_servers_search_by_desc(const void *radius_servers, const ZEXconfig_iface_desc_t *desc);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
