/*
 * Tunnels and PPP: the top-level nodes "tunnels", "ppp-users".
 */
#ifndef ZEXCONFIG_TUNNELS_H
#define ZEXCONFIG_TUNNELS_H

#include "zexconfig/types.h"
#include "network.h"
#include "zexconfig_iface.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* "tunnels": ZEXconfig_type__tunnels (91), 23,232,315 bytes at root offset 4,747,129. */
typedef struct ZEX_PACKED ZEXconfig_tunnels {
    ZEXobject_header_t hdr;
    uint8_t data[23232306];   /* fields not declared yet */
} ZEXconfig_tunnels_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_t) == 23232315, "tunnels record size");
ZEXobject_ref_t *ZEXconfig_tunnels_reflection_init(void);
void ZEXconfig_init_tunnels(void *o, void *parent);

/* "ppp-users": ZEXconfig_type__ppp_users (88), 1,348,009 bytes at root offset 70,044,897. */
/* PPP user account (type 89, 674 bytes), in use when bit 0 of its obj_flags
 * is set. Declared so far: the key fields and "enable". */
#define ZEXCONFIG_PPP_USERS_CNT 2000
#define ZEXCONFIG_PPP_USER_SERVICE_E1 5
#define ZEXCONFIG_PPP_USER_SERVICE_MULTILINK 6
typedef struct ZEX_PACKED ZEXconfig_ppp_user {
    ZEXobject_header_t hdr;
    char user[32];
    uint32_t service;        /* 0xFFFFFFFF while unset */
    uint8_t context[32];     /* interface services: an interface descriptor in the first 9 bytes */
    uint8_t enable;
    uint8_t data[596];       /* "password", "remote-network", "remote-networks": not declared yet */
} ZEXconfig_ppp_user_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ppp_user_t) == 674, "ppp_user record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ppp_user_t, context) == 45, "ppp_user context at 45");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ppp_user_t, enable) == 77, "ppp_user enable at 77");

typedef struct ZEX_PACKED ZEXconfig_ppp_users {
    ZEXobject_header_t hdr;
    ZEXconfig_ppp_user_t element[ZEXCONFIG_PPP_USERS_CNT];
} ZEXconfig_ppp_users_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ppp_users_t) == 1348009, "ppp_users record size");
ZEXobject_ref_t *ZEXconfig_ppp_users_reflection_init(void);
void ZEXconfig_init_ppp_users(void *o, void *parent);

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

/* Tunnels that other areas ask about: existence and "enable" of the tunnel
 * of a descriptor (0 when it does not exist), the index of a GRE or logical
 * tunnel of a descriptor (-1 when none), the name of a PPPoE tunnel. */
int ZEXconfig_tunnels_is_exist(const void *tunnels, const ZEXconfig_iface_desc_t *desc);
int ZEXconfig_tunnels_is_enable(const void *tunnels, const ZEXconfig_iface_desc_t *desc);
int ZEXconfig_tunnels_gres_search_gre_by_desc(const void *gres, const ZEXconfig_iface_desc_t *desc);
int ZEXconfig_tunnels_lts_search_lt_by_desc(const void *lts, const ZEXconfig_iface_desc_t *desc);
const char *ZEXconfig_tunnels_pppoe_name_get(const void *pppoe);
/* Resets a PPP user account (0, or -1 with its message). */
int ZEXconfig_ppp_user_default(void *account, void *root, ZEXobject_error_description *err, uint32_t mode);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
