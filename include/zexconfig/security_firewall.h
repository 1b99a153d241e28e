/*
 * Firewall: the top-level nodes "security", "geoip".
 */
#ifndef ZEXCONFIG_SECURITY_FIREWALL_H
#define ZEXCONFIG_SECURITY_FIREWALL_H

#include "zexconfig/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* "security": ZEXconfig_type__security (120), 4,621,131 bytes at root offset 32,319,004. */
typedef struct ZEX_PACKED ZEXconfig_security {
    ZEXobject_header_t hdr;
    uint8_t data[4621122];   /* fields not declared yet */
} ZEXconfig_security_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_t) == 4621131, "security record size");
#define ZEXCONFIG_SECURITY_REMOTE_ACCESS_OFFSET 2311156  /* "remote-access" */
ZEXobject_ref_t *ZEXconfig_security_reflection_init(void);
void ZEXconfig_init_security(void *o, void *parent);

/* "geoip": ZEXconfig_type__geoip (720), 148 bytes at root offset 86,783,534. */
typedef struct ZEX_PACKED ZEXconfig_geoip {
    ZEXobject_header_t hdr;
    uint8_t data[139];   /* fields not declared yet */
} ZEXconfig_geoip_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_geoip_t) == 148, "geoip record size");
ZEXobject_ref_t *ZEXconfig_geoip_reflection_init(void);
void ZEXconfig_init_geoip(void *o, void *parent);

/* Area check of the validation of the candidate (security). */
int ZEXconfig_check_security(ZEXconfigs *cfgs, ZEXconfig_security_t *security, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (geoip). */
int ZEXconfig_check_geoip(ZEXconfigs *cfgs, ZEXconfig_geoip_t *geoip, ZEXobject_error_description *err);

#ifdef __cplusplus
}
#endif

#endif
