/*
 * Subscriber access: the top-level nodes "softgre-controller", "bras-global", "http-proxy".
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_SUBSCRIBER_H
#define ZEXCONFIG_SUBSCRIBER_H

#include "zexconfig/types.h"
#include "network.h"
#include "zexconfig_iface.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* "softgre-controller": ZEXconfig_type__softgre_controller (353), 148 bytes at root offset 58,824,665. */
typedef struct ZEX_PACKED ZEXconfig_softgre_controller {
    ZEXobject_header_t hdr;
    uint8_t data[139];   /* fields not declared yet */
} ZEXconfig_softgre_controller_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_softgre_controller_t) == 148, "softgre_controller record size");
ZEXobject_ref_t *ZEXconfig_softgre_controller_reflection_init(void);
void ZEXconfig_init_softgre_controller(void *o, void *parent);
/* The index of a SoftGRE tunnel in use of tunnel type 1 ("data") or 2
 * ("management") with "default-profile" set (an enabled one when there is
 * one), or -1. */
int ZEXconfig_search_softgre_tunnel_default_profile(const void *root, uint32_t tunnel_type, int flags);

/* "bras-global": ZEXconfig_type__bras_global (635), 57,764 bytes at root offset 58,824,813. */
typedef struct ZEX_PACKED ZEXconfig_bras_global {
    ZEXobject_header_t hdr;
    uint8_t data[57755];   /* fields not declared yet */
} ZEXconfig_bras_global_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_bras_global_t) == 57764, "bras_global record size");
ZEXobject_ref_t *ZEXconfig_bras_global_reflection_init(void);
void ZEXconfig_init_bras_global(void *o, void *parent);

/* "http-proxy": ZEXconfig_type__http_proxy (659), 59,976 bytes at root offset 85,426,796. */
typedef struct ZEX_PACKED ZEXconfig_http_proxy {
    ZEXobject_header_t hdr;
    uint8_t data[59967];   /* fields not declared yet */
} ZEXconfig_http_proxy_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_http_proxy_t) == 59976, "http_proxy record size");
ZEXobject_ref_t *ZEXconfig_http_proxy_reflection_init(void);
void ZEXconfig_init_http_proxy(void *o, void *parent);

/* Area check of the validation of the candidate (softgre_controller). */
int ZEXconfig_check_softgre_controller(ZEXconfigs *cfgs, ZEXconfig_softgre_controller_t *softgre_controller, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (bras_global). */
int ZEXconfig_check_bras_global(ZEXconfigs *cfgs, ZEXconfig_bras_global_t *bras_global, ZEXobject_error_description *err);

/* Users of a VRF among this subsystem's elements, for the VRF deletion guard
 * (ZEXconfig_vrf_users_fn): 1 with the first user of the VRF named vrf filled
 * in, 0 when there is none, -1 when a text form its message needs cannot be
 * made (logged). */
struct ZEXconfig_vrf_user;
int ZEXconfig_vrf_users_das_servers(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_radius_profile_servers(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);

/* The children of the access root that belong here: the RADIUS and DAS
 * profiles and the DAS servers (their descriptors, inits, and the DAS
 * server check that the access area runs last). */
ZEXobject_ref_t *ZEXconfig_access_radius_profiles_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_access_das_profiles_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_access_das_servers_reflection_init(void);
void ZEXconfig_init_access_radius_profiles(void *o, void *parent);
void ZEXconfig_init_access_das_profiles(void *o, void *parent);
void ZEXconfig_init_access_das_servers(void *o, void *parent);
int ZEXconfig_check_access_das_servers(ZEXconfigs *cfgs, void *das_servers, ZEXobject_error_description *err);
int ZEXconfig_vrf_users_brases(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);

/* 1 when a BRAS instance uses the interface, else 0; the first enabled BRAS
 * instance of a VRF (lh_netns_eq), or null. */
int ZEXconfig_bras_global_brases_search_by_desc(const void *bras_global, const ZEXconfig_iface_desc_t *desc);
const void *ZEXconfig_bras_global_bras_get_by_vrf(const void *bras_list, const char *vrf);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
