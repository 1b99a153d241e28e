/*
 * Quality of service: the top-level node "qos".
 */
#ifndef ZEXCONFIG_QOS_H
#define ZEXCONFIG_QOS_H

#include "zexconfig/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* "qos": ZEXconfig_type__qos (591), 8,468,156 bytes at root offset 60,838,669. */
typedef struct ZEX_PACKED ZEXconfig_qos {
    ZEXobject_header_t hdr;
    uint8_t data[8468147];   /* fields not declared yet */
} ZEXconfig_qos_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_qos_t) == 8468156, "qos record size");
ZEXobject_ref_t *ZEXconfig_qos_reflection_init(void);
void ZEXconfig_init_qos(void *o, void *parent);

/* Area check of the validation of the candidate (qos). */
int ZEXconfig_check_qos(ZEXconfigs *cfgs, ZEXconfig_qos_t *qos, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (qos_and_sort). */
int ZEXconfig_check_qos_and_sort(ZEXconfigs *cfgs, ZEXobject_error_description *err);

#ifdef __cplusplus
}
#endif

#endif
