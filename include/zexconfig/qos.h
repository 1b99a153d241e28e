/*
 * Quality of service: the top-level node "qos".
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_QOS_H
#define ZEXCONFIG_QOS_H

#include "zexconfig/types.h"
#include "network.h"
#include "zexconfig_iface.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* "qos": ZEXconfig_type__qos (591), 8,468,156 bytes at root offset 60,838,669. */
typedef struct ZEX_PACKED ZEXconfig_qos {
    ZEXobject_header_t hdr;
    uint8_t data[8468147];   /* fields not declared yet */
} ZEXconfig_qos_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_qos_t) == 8468156, "qos record size");
/* Fields of the QoS records that other areas read, as byte offsets until
 * the records are declared: the "policy-maps" list (1024 slots) and the
 * "classes" list (3072 inline classes of 1,865 bytes) inside the QoS node,
 * and per class its policy-map name and "tcp-header-compression". */
#define ZEXCONFIG_QOS_POLICY_MAPS_OFFSET 1697
#define ZEXCONFIG_QOS_CLASSES_OFFSET 2738867
#define ZEXCONFIG_QOS_CLASSES_CNT 3072
#define ZEXCONFIG_QOS_CLASS_SIZE 1865
#define ZEXCONFIG_QOS_NAME_SIZE 284
#define ZEXCONFIG_QOS_CLASS_POLICY_MAP_OFFSET 301
#define ZEXCONFIG_QOS_CLASS_TCP_HEADER_COMPRESSION_OFFSET 889
ZEX_STATIC_ASSERT(ZEXCONFIG_QOS_CLASSES_OFFSET + 9 + ZEXCONFIG_QOS_CLASSES_CNT * ZEXCONFIG_QOS_CLASS_SIZE == 8468156,
                  "the classes close the qos record");
/* The per-interface QoS node (type 75, 829 bytes): "policy-output" after
 * "enable" and "mode". */
#define ZEXCONFIG_INTERFACES_QOS_POLICY_OUTPUT_OFFSET 14
ZEXobject_ref_t *ZEXconfig_qos_reflection_init(void);
void ZEXconfig_init_qos(void *o, void *parent);

/* Area check of the validation of the candidate (qos). */
int ZEXconfig_check_qos(ZEXconfigs *cfgs, ZEXconfig_qos_t *qos, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (qos_and_sort). */
int ZEXconfig_check_qos_and_sort(ZEXconfigs *cfgs, ZEXobject_error_description *err);

/* The per-interface QoS node and its checks, hosted by the interface records. */
ZEXobject_ref_t *ZEXconfig_interfaces_qos_reflection_init(void);
void ZEXconfig_init_interfaces_qos(void *o, void *parent);
int ZEXconfig_check_interfaces_qos(ZEXconfigs *cfgs, void *qos, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_qos_policy_input(void *root, void *qos, const void *name, uint32_t size,
                                                ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_qos_rate_limit(void *root, void *qos, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_qos_shape(void *root, void *qos, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_qos_queues(void *root, void *qos, ZEXobject_error_description *err);
/* The QoS node of an interface, or null. */
void *ZEXconfig_interfaces_qos_get_by_desc(void *root, const ZEXconfig_iface_desc_t *desc);
/* The index of the policy map of that name, or -1. */
int ZEXconfig_qos_policy_map_search(const void *policy_maps, const char *name);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
