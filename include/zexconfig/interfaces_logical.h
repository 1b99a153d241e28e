/*
 * Logical interfaces: the top-level node "cellular".
 */
#ifndef ZEXCONFIG_INTERFACES_LOGICAL_H
#define ZEXCONFIG_INTERFACES_LOGICAL_H

#include "zexconfig/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* "cellular": ZEXconfig_type__cellular (648), 4,959 bytes at root offset 85,234,715. */
typedef struct ZEX_PACKED ZEXconfig_cellular {
    ZEXobject_header_t hdr;
    uint8_t data[4950];   /* fields not declared yet */
} ZEXconfig_cellular_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_cellular_t) == 4959, "cellular record size");
/* Key field that places an E1 link element in cluster units. */
#define ZEXCONFIG_INTERFACES_E1_LINK_IDX_OFFSET 9  /* u32 E1 link index 0-51 */
ZEXobject_ref_t *ZEXconfig_cellular_reflection_init(void);
void ZEXconfig_init_cellular(void *o, void *parent);


#ifdef __cplusplus
}
#endif

#endif
