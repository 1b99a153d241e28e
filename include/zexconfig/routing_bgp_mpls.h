/*
 * BGP and MPLS: the top-level node "mpls".
 */
#ifndef ZEXCONFIG_ROUTING_BGP_MPLS_H
#define ZEXCONFIG_ROUTING_BGP_MPLS_H

#include "zexconfig/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* "mpls": ZEXconfig_type__mpls (664), 1,265,524 bytes at root offset 85,486,772. */
typedef struct ZEX_PACKED ZEXconfig_mpls {
    ZEXobject_header_t hdr;
    uint8_t data[1265515];   /* fields not declared yet */
} ZEXconfig_mpls_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mpls_t) == 1265524, "mpls record size");
ZEXobject_ref_t *ZEXconfig_mpls_reflection_init(void);
void ZEXconfig_init_mpls(void *o, void *parent);

/* Area check of the validation of the candidate (mpls). */
int ZEXconfig_check_mpls(ZEXconfigs *cfgs, ZEXconfig_mpls_t *mpls, ZEXobject_error_description *err);

#ifdef __cplusplus
}
#endif

#endif
