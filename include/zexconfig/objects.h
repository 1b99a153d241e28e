/*
 * Object groups and schedules: the top-level nodes "object-group", "schedulers".
 */
#ifndef ZEXCONFIG_OBJECTS_H
#define ZEXCONFIG_OBJECTS_H

#include "zexconfig/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* "object-group": ZEXconfig_type__object_group (398), 4,331,290 bytes at root offset 27,987,714. */
typedef struct ZEX_PACKED ZEXconfig_object_group {
    ZEXobject_header_t hdr;
    uint8_t data[4331281];   /* fields not declared yet */
} ZEXconfig_object_group_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_object_group_t) == 4331290, "object_group record size");
#define ZEXCONFIG_OBJECT_GROUP_MACS_OFFSET 699027  /* "macs", after "networks" (2,009) and "services" (697,009) */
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
