/*
 * Object groups and schedules: the top-level nodes "object-group", "schedulers".
 */
#ifndef ZEXCONFIG_OBJECTS_H
#define ZEXCONFIG_OBJECTS_H

#include "zexconfig/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Service groups of "object-group": 500 inline groups of 1,394 bytes,
 * each with 64 inline port ranges (first and last port). */
#define ZEXCONFIG_OBJECT_GROUP_SERVICES_CNT 500
#define ZEXCONFIG_OBJECT_GROUP_SERVICE_PORTRANGES_CNT 64
typedef struct ZEX_PACKED ZEXconfig_object_group_service_portrange {
    ZEXobject_header_t hdr;
    uint32_t first;
    uint32_t last;
} ZEXconfig_object_group_service_portrange_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_service_portranges {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_service_portrange_t element[ZEXCONFIG_OBJECT_GROUP_SERVICE_PORTRANGES_CNT];
} ZEXconfig_object_group_service_portranges_t;
typedef struct ZEX_PACKED ZEXconfig_object_group_service {
    ZEXobject_header_t hdr;
    char name[32];
    char description[256];
    ZEXconfig_object_group_service_portranges_t portranges;
} ZEXconfig_object_group_service_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_service_t) == 1394, "service group size");
typedef struct ZEX_PACKED ZEXconfig_object_group_services {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_service_t element[ZEXCONFIG_OBJECT_GROUP_SERVICES_CNT];
} ZEXconfig_object_group_services_t;
/* Network groups: a sorted list of 500 pointer slots. */
#define ZEXCONFIG_OBJECT_GROUP_NETWORKS_CNT 500
typedef struct ZEX_PACKED ZEXconfig_object_group_networks {
    ZEXobject_header_t hdr;
    void *element[ZEXCONFIG_OBJECT_GROUP_NETWORKS_CNT];
} ZEXconfig_object_group_networks_t;

/* "object-group": ZEXconfig_type__object_group (398), 4,331,290 bytes at root offset 27,987,714. */
typedef struct ZEX_PACKED ZEXconfig_object_group {
    ZEXobject_header_t hdr;
    ZEXconfig_object_group_networks_t networks;
    ZEXconfig_object_group_services_t services;
    uint8_t rest[3632263];   /* "macs" and the lists after it: not declared yet */
} ZEXconfig_object_group_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_t) == 4331290, "object_group record size");
#define ZEXCONFIG_OBJECT_GROUP_MACS_OFFSET 699027  /* "macs", read by other areas */
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_object_group_t, rest) == ZEXCONFIG_OBJECT_GROUP_MACS_OFFSET, "macs at 699027");
ZEXobject_ref_t *ZEXconfig_object_group_reflection_init(void);
void ZEXconfig_init_object_group(void *o, void *parent);

/* "schedulers": ZEXconfig_type__schedulers (723), 49 bytes at root offset 58,824,616. */
typedef struct ZEX_PACKED ZEXconfig_schedulers {
    ZEXobject_header_t hdr;
    uint8_t data[40];   /* fields not declared yet */
} ZEXconfig_schedulers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_schedulers_t) == 49, "schedulers record size");
ZEXobject_ref_t *ZEXconfig_schedulers_reflection_init(void);
void ZEXconfig_init_schedulers(void *o, void *parent);

/* Area check of the validation of the candidate (schedulers). */
int ZEXconfig_check_schedulers(ZEXconfigs *cfgs, ZEXconfig_schedulers_t *schedulers, ZEXobject_error_description *err);

#ifdef __cplusplus
}
#endif

#endif
