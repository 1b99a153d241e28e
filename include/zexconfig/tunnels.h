/*
 * Tunnels and PPP: the top-level nodes "tunnels", "ppp-users".
 */
#ifndef ZEXCONFIG_TUNNELS_H
#define ZEXCONFIG_TUNNELS_H

#include "zexconfig/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* "tunnels": ZEXconfig_type__tunnels (91), 23,232,315 bytes at root offset 4,747,129. */
typedef struct ZEX_PACKED ZEXconfig_tunnels {
    ZEXobject_header_t hdr;
    uint8_t data[23232306];   /* fields not declared yet */
} ZEXconfig_tunnels_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tunnels_t) == 23232315, "tunnels record size");
ZEXobject_ref_t *ZEXconfig_tunnels_reflection_init(void);
void ZEXconfig_init_tunnels(void *o, void *parent);

/* "ppp-users": ZEXconfig_type__ppp_users (88), 1,348,009 bytes at root offset 70,044,897. */
typedef struct ZEX_PACKED ZEXconfig_ppp_users {
    ZEXobject_header_t hdr;
    uint8_t data[1348000];   /* fields not declared yet */
} ZEXconfig_ppp_users_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ppp_users_t) == 1348009, "ppp_users record size");
ZEXobject_ref_t *ZEXconfig_ppp_users_reflection_init(void);
void ZEXconfig_init_ppp_users(void *o, void *parent);

/* Area check of the validation of the candidate (tunnels). */
int ZEXconfig_check_tunnels(ZEXconfigs *cfgs, ZEXconfig_tunnels_t *tunnels, ZEXobject_error_description *err);

#ifdef __cplusplus
}
#endif

#endif
