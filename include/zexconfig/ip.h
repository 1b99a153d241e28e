/*
 * IP interfaces and addressing: the top-level node "ip-interfaces".
 */
#ifndef ZEXCONFIG_IP_H
#define ZEXCONFIG_IP_H

#include "zexconfig/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* "ip-interfaces": ZEXconfig_type__ip_interfaces (291), 21,131 bytes at root offset 36,942,275. */
typedef struct ZEX_PACKED ZEXconfig_ip_interfaces {
    ZEXobject_header_t hdr;
    uint8_t data[21131 - 9];   /* fields not declared yet */
} ZEXconfig_ip_interfaces_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ip_interfaces_t) == 21131, "ip_interfaces record size");
/* Children read by the validation driver. */
#define ZEXCONFIG_IP_INTERFACES_IFACES_OFFSET 13
#define ZEXCONFIG_IP_INTERFACES_VRRPS_OFFSET 16022
/* Key fields that place a list element in cluster units. */
#define ZEXCONFIG_IP_IFACE_DESC_OFFSET 9           /* interface descriptor */
#define ZEXCONFIG_IP_IFACE_PREFIX_UNIT_OFFSET 9    /* u32 unit, 0 = the IP interface's */
ZEXobject_ref_t *ZEXconfig_ip_interfaces_reflection_init(void);
void ZEXconfig_init_ip_interfaces(void *o, void *parent);

/* Area check of the validation of the candidate (ip_interfaces). */
int ZEXconfig_check_ip_interfaces(ZEXconfigs *cfgs, ZEXconfig_ip_interfaces_t *ip_interfaces, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (ipv6_nd). */
int ZEXconfig_check_ipv6_nd(ZEXconfigs *cfgs, void *ifaces, ZEXobject_error_description *err);

#ifdef __cplusplus
}
#endif

#endif
