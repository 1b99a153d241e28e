/*
 * Configuration core: the top-level node "vrfs".
 */
#ifndef ZEXCONFIG_VRFS_H
#define ZEXCONFIG_VRFS_H

#include "zexconfig/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* "vrfs": ZEXconfig_type__vrfs (587), 26,057 bytes at root offset 69,335,104. */
typedef struct ZEX_PACKED ZEXconfig_vrfs {
    ZEXobject_header_t hdr;
    uint8_t data[26048];   /* fields not declared yet */
} ZEXconfig_vrfs_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_vrfs_t) == 26057, "vrfs record size");
ZEXobject_ref_t *ZEXconfig_vrfs_reflection_init(void);
void ZEXconfig_init_vrfs(void *o, void *parent);

/* Area check of the validation of the candidate (vrfs). */
int ZEXconfig_check_vrfs(ZEXconfigs *cfgs, ZEXconfig_vrfs_t *vrfs, ZEXobject_error_description *err);

#ifdef __cplusplus
}
#endif

#endif
