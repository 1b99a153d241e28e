/*
 * Access control and AAA: the top-level nodes "access", "auth-guard".
 */
#ifndef ZEXCONFIG_ACCESS_H
#define ZEXCONFIG_ACCESS_H

#include "zexconfig/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* "access": ZEXconfig_type__access (445), 101,736 bytes at root offset 36,963,406. */
typedef struct ZEX_PACKED ZEXconfig_access {
    ZEXobject_header_t hdr;
    uint8_t data[101727];   /* fields not declared yet */
} ZEXconfig_access_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_t) == 101736, "access record size");
#define ZEXCONFIG_ACCESS_RADIUS_SERVERS_OFFSET 67917  /* "radius-servers", read by other areas */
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

#ifdef __cplusplus
}
#endif

#endif
