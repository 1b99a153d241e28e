/*
 * Routing core and policy: the top-level node "routing".
 */
#ifndef ZEXCONFIG_ROUTING_CORE_H
#define ZEXCONFIG_ROUTING_CORE_H

#include "zexconfig/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* "routing": ZEXconfig_type__routing (179), 18,373,107 bytes at root offset 37,495,832. */
typedef struct ZEX_PACKED ZEXconfig_routing {
    ZEXobject_header_t hdr;
    uint8_t data[18373098];   /* fields not declared yet */
} ZEXconfig_routing_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_routing_t) == 18373107, "routing record size");
/* Key fields that place a list element in cluster units. */
#define ZEXCONFIG_ROUTING_BGP_UNIT_OFFSET 9                       /* u32 */
#define ZEXCONFIG_ROUTING_REDIST_BGP_UNIT_OFFSET 13               /* u32 */
#define ZEXCONFIG_ROUTING_STATIC_ROUTE_UNIT_OFFSET 100            /* u32 */
#define ZEXCONFIG_ROUTING_STATIC_MULTIPATH_NEXTHOP_UNIT_OFFSET 9  /* u32 */
ZEXobject_ref_t *ZEXconfig_routing_reflection_init(void);
void ZEXconfig_init_routing(void *o, void *parent);

/* Area check of the validation of the candidate (routing). */
int ZEXconfig_check_routing(ZEXconfigs *cfgs, ZEXconfig_routing_t *routing, ZEXobject_error_description *err);

#ifdef __cplusplus
}
#endif

#endif
