/*
 * Quality of service: the top-level node "qos" with its bandwidths, CoS and
 * DSCP maps, policy maps, class maps and the flat list of classes, and the
 * per-interface QoS node that every traffic-carrying interface holds.
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h). Several name-get functions answer static buffers.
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

#define ZEXCONFIG_QOS_NAME_SIZE 284
/* A 32-bit value with every bit set: a rate, bandwidth, burst or marking not given. */
#define ZEXCONFIG_QOS_UNSET 0xFFFFFFFFu

/* ---- Bandwidths, CoS maps and DSCP maps: slots numbered by what they describe. */
#define ZEXCONFIG_QOS_BANDWIDTHS_CNT 8
#define ZEXCONFIG_QOS_COS_MAPS_CNT 8
#define ZEXCONFIG_QOS_DSCP_MAPS_CNT 64
typedef struct ZEX_PACKED ZEXconfig_qos_bandwidth {   /* type 623, "bandwidth %d" (slot + 1) */
    ZEXobject_header_t hdr;
    uint32_t slot;
    uint32_t weight;
} ZEXconfig_qos_bandwidth_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_qos_bandwidth_t) == 17, "qos bandwidth size");
typedef struct ZEX_PACKED ZEXconfig_qos_bandwidths {
    ZEXobject_header_t hdr;
    ZEXconfig_qos_bandwidth_t element[ZEXCONFIG_QOS_BANDWIDTHS_CNT];
} ZEXconfig_qos_bandwidths_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_qos_bandwidths_t) == 145, "qos bandwidths size");
/* A CoS map (type 594, "cos-map %d") or a DSCP map (type 592, "dscp-map %d"). */
typedef struct ZEX_PACKED ZEXconfig_qos_map {
    ZEXobject_header_t hdr;
    uint32_t slot;
    uint32_t mutation;
    uint32_t queue;
} ZEXconfig_qos_map_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_qos_map_t) == 21, "qos map size");
typedef struct ZEX_PACKED ZEXconfig_qos_cos_maps {
    ZEXobject_header_t hdr;
    ZEXconfig_qos_map_t element[ZEXCONFIG_QOS_COS_MAPS_CNT];
} ZEXconfig_qos_cos_maps_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_qos_cos_maps_t) == 177, "qos cos maps size");
typedef struct ZEX_PACKED ZEXconfig_qos_dscp_maps {
    ZEXobject_header_t hdr;
    ZEXconfig_qos_map_t element[ZEXCONFIG_QOS_DSCP_MAPS_CNT];
} ZEXconfig_qos_dscp_maps_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_qos_dscp_maps_t) == 1353, "qos dscp maps size");

/* ---- Shaping, marking, priority and policing nodes. */
/* A shaper: the policy map's "shape-average" (598) and a class's "peak" (605)
 * and "average" (606). */
typedef struct ZEX_PACKED ZEXconfig_qos_rate {
    ZEXobject_header_t hdr;
    uint32_t bandwidth;           /* kbps, -1 unset */
    uint32_t bandwidth_percent;   /* -1 unset */
    uint32_t burst;               /* 128000 */
} ZEXconfig_qos_rate_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_qos_rate_t) == 21, "qos rate size");
/* A policer: the policy map's "police" (599) and a class's "police" (609). */
typedef struct ZEX_PACKED ZEXconfig_qos_police_action {
    uint32_t action;              /* police action: permit 0, deny 1, set-dscp 2, set-cos 3 */
    uint32_t dscp;                /* 64 unset */
    uint32_t cos;                 /* 8 unset */
} ZEXconfig_qos_police_action_t;
typedef struct ZEX_PACKED ZEXconfig_qos_police {
    ZEXobject_header_t hdr;
    uint32_t bandwidth;
    uint32_t burst;
    uint32_t burst_max;
    ZEXconfig_qos_police_action_t conform;
    ZEXconfig_qos_police_action_t exceed;
    ZEXconfig_qos_police_action_t violate;
} ZEXconfig_qos_police_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_qos_police_t) == 57, "qos police size");
/* Markings: a class's "set" (608), a class map's "set" and a policy map's
 * "default-class-set" (612). */
typedef struct ZEX_PACKED ZEXconfig_qos_set {
    ZEXobject_header_t hdr;
    uint32_t queue;
    uint32_t dscp;
    uint32_t cos;
    uint32_t ipp;
} ZEXconfig_qos_set_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_qos_set_t) == 25, "qos set size");
typedef struct ZEX_PACKED ZEXconfig_qos_class_priority {   /* type 607 */
    ZEXobject_header_t hdr;
    uint32_t class_idx;           /* the class's slot */
    uint32_t level;
    uint32_t mode;                /* level 0, class 1 */
} ZEXconfig_qos_class_priority_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_qos_class_priority_t) == 21, "qos class priority size");

/* ---- RED and GRED. */
typedef struct ZEX_PACKED ZEXconfig_qos_red_values {
    int32_t burst;
    int32_t avpkt;
    int32_t min;
    int32_t max;
    int32_t limit;
    int32_t probability;
} ZEXconfig_qos_red_values_t;
typedef struct ZEX_PACKED ZEXconfig_qos_class_red {   /* type 602 */
    ZEXobject_header_t hdr;
    ZEXconfig_qos_red_values_t red;
} ZEXconfig_qos_class_red_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_qos_class_red_t) == 33, "qos class red size");
#define ZEXCONFIG_QOS_GREDS_CNT 16
typedef struct ZEX_PACKED ZEXconfig_qos_class_gred {   /* type 604, "gred %d" */
    ZEXobject_header_t hdr;
    uint32_t class_slot;
    uint32_t queue;
    uint32_t precedence;          /* 8 unset */
    uint32_t dscp;                /* 64 unset */
    uint32_t mode;                /* precedence 0, dscp 1, 2 unset */
    ZEXconfig_qos_red_values_t red;
} ZEXconfig_qos_class_gred_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_qos_class_gred_t) == 53, "qos class gred size");
typedef struct ZEX_PACKED ZEXconfig_qos_class_greds {   /* type 603 */
    ZEXobject_header_t hdr;
    uint32_t class_slot;
    ZEXconfig_qos_class_gred_t element[ZEXCONFIG_QOS_GREDS_CNT];
} ZEXconfig_qos_class_greds_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_qos_class_greds_t) == 861, "qos class greds size");

/* ---- Classes: one flat list of all policy maps' classes, "%s %s" (policy map, class). */
#define ZEXCONFIG_QOS_CLASSES_CNT 3072
#define ZEXCONFIG_QOS_OFFSET_UNSET (-129)
typedef struct ZEX_PACKED ZEXconfig_qos_class {   /* type 600 */
    ZEXobject_header_t hdr;
    uint32_t work_bandwidth;      /* -1; the output check's working bandwidth in its copy */
    uint32_t slot;
    char name[ZEXCONFIG_QOS_NAME_SIZE];        /* class name, the class map's */
    char policy_map[ZEXCONFIG_QOS_NAME_SIZE];
    uint32_t gred_default_queue;  /* 17 unset */
    uint32_t queue_limit;
    uint32_t fair_queue;
    uint32_t mode;                /* fifo 0, gred 1, red 2, sfq 3 */
    int32_t offset;               /* -129 unset */
    char service_policy[ZEXCONFIG_QOS_NAME_SIZE];
    uint8_t tcp_header_compression;
    ZEXconfig_qos_class_priority_t priority;
    ZEXconfig_qos_rate_t average;
    ZEXconfig_qos_rate_t peak;
    ZEXconfig_qos_class_red_t red;
    ZEXconfig_qos_class_greds_t greds;
    ZEXconfig_qos_set_t set;
    ZEXconfig_qos_police_t police;
} ZEXconfig_qos_class_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_qos_class_t) == 1929, "qos class size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_qos_class_t, policy_map) == 301, "class policy map at 301");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_qos_class_t, service_policy) == 605, "class service-policy at 605");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_qos_class_t, tcp_header_compression) == 889, "class tcp-header-compression at 889");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_qos_class_t, priority) == 890, "class priority at 890");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_qos_class_t, greds) == 986, "class greds at 986");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_qos_class_t, police) == 1872, "class police at 1872");
typedef struct ZEX_PACKED ZEXconfig_qos_classes {   /* type 601 */
    ZEXobject_header_t hdr;
    ZEXconfig_qos_class_t element[ZEXCONFIG_QOS_CLASSES_CNT];
} ZEXconfig_qos_classes_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_qos_classes_t) == 5925897, "qos classes size");

/* ---- Class maps and their match lists. */
#define ZEXCONFIG_QOS_MATCHES_CNT 8
typedef struct ZEX_PACKED ZEXconfig_qos_class_map_name_entry {   /* acl 613, app 615, url 617 */
    ZEXobject_header_t hdr;
    char name[32];
} ZEXconfig_qos_class_map_name_entry_t;
typedef struct ZEX_PACKED ZEXconfig_qos_class_map_names {   /* acls 614, apps 616, urls 618 */
    ZEXobject_header_t hdr;
    uint32_t owner;               /* slot of the class map */
    ZEXconfig_qos_class_map_name_entry_t element[ZEXCONFIG_QOS_MATCHES_CNT];
} ZEXconfig_qos_class_map_names_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_qos_class_map_names_t) == 341, "class-map name list size");
typedef struct ZEX_PACKED ZEXconfig_qos_class_map_number_entry {   /* dscp 619, mpls exp 621 */
    ZEXobject_header_t hdr;
    uint32_t value;               /* -1 unset */
} ZEXconfig_qos_class_map_number_entry_t;
typedef struct ZEX_PACKED ZEXconfig_qos_class_map_numbers {   /* dscps 620, mpls exps 622 */
    ZEXobject_header_t hdr;
    ZEXconfig_qos_class_map_number_entry_t element[ZEXCONFIG_QOS_MATCHES_CNT];
} ZEXconfig_qos_class_map_numbers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_qos_class_map_numbers_t) == 113, "class-map number list size");
#define ZEXCONFIG_QOS_CLASS_MAPS_CNT 1024
typedef struct ZEX_PACKED ZEXconfig_qos_class_map {   /* type 610 */
    ZEXobject_header_t hdr;
    char name[ZEXCONFIG_QOS_NAME_SIZE];
    uint32_t match_queue;
    char description[256];
    ZEXconfig_qos_set_t set;
    ZEXconfig_qos_class_map_names_t acls;
    ZEXconfig_qos_class_map_names_t apps;
    ZEXconfig_qos_class_map_names_t urls;
    ZEXconfig_qos_class_map_numbers_t dscps;
    ZEXconfig_qos_class_map_numbers_t mpls_exps;
    uint8_t match_protocol_nhrp;
} ZEXconfig_qos_class_map_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_qos_class_map_t) == 1828, "qos class map size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_qos_class_map_t, acls) == 578, "class-map acls at 578");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_qos_class_map_t, match_protocol_nhrp) == 1827, "class-map nhrp at 1827");
typedef struct ZEX_PACKED ZEXconfig_qos_class_maps {   /* type 611 */
    ZEXobject_header_t hdr;
    ZEXconfig_qos_class_map_t element[ZEXCONFIG_QOS_CLASS_MAPS_CNT];
} ZEXconfig_qos_class_maps_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_qos_class_maps_t) == 1871881, "qos class maps size");

/* ---- Policy maps. */
#define ZEXCONFIG_QOS_POLICY_MAPS_CNT 1024
typedef struct ZEX_PACKED ZEXconfig_qos_policy_map {   /* type 596 */
    ZEXobject_header_t hdr;
    char name[ZEXCONFIG_QOS_NAME_SIZE];
    uint8_t auto_distribution;
    char description[256];
    ZEXconfig_qos_rate_t shape_average;
    ZEXconfig_qos_set_t default_class_set;
    ZEXconfig_qos_police_t police;
} ZEXconfig_qos_policy_map_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_qos_policy_map_t) == 653, "qos policy map size");
typedef struct ZEX_PACKED ZEXconfig_qos_policy_maps {   /* type 597 */
    ZEXobject_header_t hdr;
    ZEXconfig_qos_policy_map_t element[ZEXCONFIG_QOS_POLICY_MAPS_CNT];
} ZEXconfig_qos_policy_maps_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_qos_policy_maps_t) == 668681, "qos policy maps size");

/* "qos": ZEXconfig_type__qos (591), 8,468,156 bytes at root offset 60,838,669. */
typedef struct ZEX_PACKED ZEXconfig_qos {
    ZEXobject_header_t hdr;
    uint32_t default_queue;
    uint32_t num_queue;
    uint8_t dscp_mutation;
    uint32_t trust;               /* cos 1, dscp 2, cos-dscp 3 */
    ZEXconfig_qos_bandwidths_t bandwidths;
    ZEXconfig_qos_dscp_maps_t dscp_maps;
    ZEXconfig_qos_cos_maps_t cos_maps;
    ZEXconfig_qos_policy_maps_t policy_maps;
    ZEXconfig_qos_class_maps_t class_maps;
    ZEXconfig_qos_classes_t classes;
} ZEXconfig_qos_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_qos_t) == 8468156, "qos record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_qos_t, policy_maps) == 1697, "policy-maps at 1697");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_qos_t, class_maps) == 670378, "class-maps at 670378");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_qos_t, classes) == 2542259, "classes at 2542259");

/* ---- The per-interface QoS node (type 75), 829 bytes in every owner's record. */
#define ZEXCONFIG_INTERFACES_QOS_QUEUES_CNT 8
#define ZEXCONFIG_QOS_DIRECTION_NONE 3
typedef struct ZEX_PACKED ZEXconfig_interfaces_qos_queue {   /* type 77, "queue %d" (slot + 1) */
    ZEXobject_header_t hdr;
    uint32_t slot;
    uint32_t bandwidth;           /* kbps, -1 unset */
    uint32_t burst;               /* Kbytes, 128 */
    uint32_t limit;               /* 250 */
} ZEXconfig_interfaces_qos_queue_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_qos_queue_t) == 25, "interface qos queue size");
typedef struct ZEX_PACKED ZEXconfig_interfaces_qos_queues {   /* type 76 */
    ZEXobject_header_t hdr;
    ZEXconfig_interfaces_qos_queue_t element[ZEXCONFIG_INTERFACES_QOS_QUEUES_CNT];
} ZEXconfig_interfaces_qos_queues_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_qos_queues_t) == 209, "interface qos queues size");
/* The shaper "shape" (79) and the rate limit "rate_limit" (78). */
typedef struct ZEX_PACKED ZEXconfig_interfaces_qos_rate {
    ZEXobject_header_t hdr;
    uint32_t bandwidth;           /* kbps, -1 unset */
    uint32_t burst;               /* Kbytes, 128 */
} ZEXconfig_interfaces_qos_rate_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_qos_rate_t) == 17, "interface qos rate size");
typedef struct ZEX_PACKED ZEXconfig_interfaces_qos {
    ZEXobject_header_t hdr;
    uint8_t enable;
    uint32_t mode;                /* policy 0, basic 1, disable 2 */
    char policy_output[ZEXCONFIG_QOS_NAME_SIZE];
    char policy_input[ZEXCONFIG_QOS_NAME_SIZE];
    uint32_t dynamic_policy_direction;   /* upstream 0, downstream 1, all 2, none 3 */
    ZEXconfig_interfaces_qos_queues_t queues;
    ZEXconfig_interfaces_qos_rate_t shape;
    ZEXconfig_interfaces_qos_rate_t rate_limit;
} ZEXconfig_interfaces_qos_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_qos_t) == 829, "interface qos size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_qos_t, policy_output) == 14, "policy-output at 14");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_interfaces_qos_t, queues) == 586, "queues at 586");

/* The QoS node that an owner's record holds in its 829 bytes. */
static inline ZEXconfig_interfaces_qos_t *ZEXconfig_interfaces_qos_of(const void *bytes) {
    return (ZEXconfig_interfaces_qos_t *)bytes;
}

/* ---- Node families. Every node has its descriptor and its init; a reset
 * (_default) answers -1 without a message for a node of another type, else
 * clears the node and initialises it again under its parent. */
#define ZEXCONFIG_QOS_NODE(name)                                \
    ZEXobject_ref_t *ZEXconfig_##name##_reflection_init(void);  \
    void ZEXconfig_init_##name(void *o, void *parent);
#define ZEXCONFIG_QOS_RESET(name) \
    int ZEXconfig_##name##_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
/* A list's search (slot of the element in use, or -1), create (slot taken, or
 * -1 with the reason in err), alloc (a free slot) and name functions. */
#define ZEXCONFIG_QOS_LIST(list)                                                                     \
    ZEXCONFIG_QOS_NODE(list)                                                                         \
    int ZEXconfig_##list##_search(void *list, const char *name, void *root, ZEXobject_error_description *err); \
    int ZEXconfig_##list##_create(void *list, const char *name, void *root, ZEXobject_error_description *err); \
    int ZEXconfig_##list##_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
#define ZEXCONFIG_QOS_ELEMENT(one)                              \
    ZEXCONFIG_QOS_NODE(one)                                     \
    ZEXCONFIG_QOS_RESET(one)                                    \
    const char *ZEXconfig_##one##_name_get(const void *o);      \
    int ZEXconfig_##one##_name_set(void *o, const char *name);
#define ZEXCONFIG_QOS_ENUM(name)                                  \
    int ZEXconfig_##name##_parse(const char *text, uint32_t *v); \
    const char *ZEXconfig_##name##_stringize(uint32_t v);
#define ZEXCONFIG_QOS_ATTR_CHECK(fn) \
    int fn(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);

/* The QoS root. */
ZEXCONFIG_QOS_NODE(qos)
ZEXCONFIG_QOS_ENUM(qos_trust)
/* Area check: every class, then every class map. */
int ZEXconfig_check_qos(ZEXconfigs *cfgs, ZEXconfig_qos_t *qos, ZEXobject_error_description *err);
/* Area check that rebuilds the candidate's class-map list with the class maps
 * of the input policies of ports and port-channels first (at most 55 of
 * them); on a refusal the list is as it was. */
int ZEXconfig_check_qos_and_sort(ZEXconfigs *cfgs, ZEXobject_error_description *err);

/* Bandwidths, CoS maps, DSCP maps. */
ZEXCONFIG_QOS_LIST(qos_bandwidths)
ZEXCONFIG_QOS_ELEMENT(qos_bandwidth)
ZEXCONFIG_QOS_LIST(qos_cos_maps)
ZEXCONFIG_QOS_ELEMENT(qos_cos_map)
ZEXCONFIG_QOS_LIST(qos_dscp_maps)
ZEXCONFIG_QOS_ELEMENT(qos_dscp_map)

/* Policy maps. Create also creates the policy map's "class-default" class;
 * the reset is refused while an interface, an enabled tunnel or an enabled
 * bridge names the policy map, and removes all its classes otherwise. */
ZEXCONFIG_QOS_LIST(qos_policy_maps)
ZEXCONFIG_QOS_RESET(qos_policy_maps)
ZEXCONFIG_QOS_ELEMENT(qos_policy_map)
ZEXCONFIG_QOS_NODE(qos_policy_map_shape_average)
ZEXCONFIG_QOS_RESET(qos_policy_map_shape_average)
ZEXCONFIG_QOS_NODE(qos_policy_map_police)
ZEXCONFIG_QOS_RESET(qos_policy_map_police)
ZEXCONFIG_QOS_ENUM(qos_policy_map_police_conform_action)
ZEXCONFIG_QOS_ENUM(qos_policy_map_police_exceed_action)
ZEXCONFIG_QOS_ENUM(qos_policy_map_police_violate_action)

/* Classes. */
ZEXCONFIG_QOS_LIST(qos_classes)
ZEXCONFIG_QOS_RESET(qos_classes)
ZEXCONFIG_QOS_ELEMENT(qos_class)
ZEXCONFIG_QOS_ENUM(qos_class_mode)
int ZEXconfig_check_qos_classes(ZEXconfigs *cfgs, ZEXconfig_qos_classes_t *classes, ZEXobject_error_description *err);
int ZEXconfig_check_qos_class(ZEXconfigs *cfgs, ZEXconfig_qos_class_t *c, ZEXobject_error_description *err);
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_qos_class_mode)
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_qos_class_service_policy)
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_qos_class_gred_default_queue)
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_qos_class_tcp_header_compression)

/* A class's shaping, priority, marking and policing. */
ZEXCONFIG_QOS_NODE(qos_class_peak)
ZEXCONFIG_QOS_RESET(qos_class_peak)
ZEXCONFIG_QOS_NODE(qos_class_average)
ZEXCONFIG_QOS_RESET(qos_class_average)
ZEXCONFIG_QOS_NODE(qos_class_priority)
ZEXCONFIG_QOS_RESET(qos_class_priority)
ZEXCONFIG_QOS_NODE(qos_class_set)
ZEXCONFIG_QOS_RESET(qos_class_set)
ZEXCONFIG_QOS_NODE(qos_class_police)
ZEXCONFIG_QOS_RESET(qos_class_police)
ZEXCONFIG_QOS_ENUM(qos_class_priority_mode)
ZEXCONFIG_QOS_ENUM(qos_class_police_conform_action)
ZEXCONFIG_QOS_ENUM(qos_class_police_exceed_action)
ZEXCONFIG_QOS_ENUM(qos_class_police_violate_action)
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_qos_class_set_dscp)
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_qos_class_set_ipp)
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_qos_class_priority_mode)

/* RED and GRED. */
ZEXCONFIG_QOS_NODE(qos_class_red)
ZEXCONFIG_QOS_RESET(qos_class_red)
ZEXCONFIG_QOS_LIST(qos_class_greds)
ZEXCONFIG_QOS_RESET(qos_class_greds)
ZEXCONFIG_QOS_ELEMENT(qos_class_gred)
ZEXCONFIG_QOS_ENUM(qos_class_gred_mode)
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_qos_class_red_burst)
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_qos_class_red_max)
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_qos_class_red_probability)
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_qos_class_gred_burst)
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_qos_class_gred_max)
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_qos_class_gred_probability)
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_qos_class_gred_dscp)
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_qos_class_gred_ipp)

/* Class maps. The private callback writes the slot into the owner index of
 * the class map's "acls", "apps" and "urls". */
ZEXCONFIG_QOS_LIST(qos_class_maps)
ZEXCONFIG_QOS_RESET(qos_class_maps)
int ZEXconfig_qos_class_maps_private(void *list, const char *name, uint32_t idx, void *root);
ZEXCONFIG_QOS_ELEMENT(qos_class_map)
ZEXCONFIG_QOS_NODE(qos_class_map_set)
ZEXCONFIG_QOS_RESET(qos_class_map_set)
int ZEXconfig_check_qos_class_maps(ZEXconfigs *cfgs, ZEXconfig_qos_class_maps_t *maps, ZEXobject_error_description *err);
int ZEXconfig_check_qos_class_map(ZEXconfigs *cfgs, ZEXconfig_qos_class_map_t *cm, ZEXobject_error_description *err);
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_qos_class_map_set_dscp)
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_qos_class_map_set_ipp)

/* Class-map match lists. */
#define ZEXCONFIG_QOS_MATCH_LIST(list, one)   \
    ZEXCONFIG_QOS_LIST(list)                  \
    ZEXCONFIG_QOS_RESET(list)                 \
    ZEXCONFIG_QOS_ELEMENT(one)
ZEXCONFIG_QOS_MATCH_LIST(qos_class_map_acls, qos_class_map_acl)
ZEXCONFIG_QOS_MATCH_LIST(qos_class_map_apps, qos_class_map_app)
ZEXCONFIG_QOS_MATCH_LIST(qos_class_map_urls, qos_class_map_url)
ZEXCONFIG_QOS_MATCH_LIST(qos_class_map_dscps, qos_class_map_dscp)
ZEXCONFIG_QOS_MATCH_LIST(qos_class_map_mpls_exps, qos_class_map_mpls_exp)
int ZEXconfig_qos_class_map_dscps_names_get(void *root, void *list, const char *filter, char **text, uint32_t *size,
                                            uint32_t *used);
int ZEXconfig_qos_class_map_mpls_exps_names_get(void *root, void *list, const char *filter, char **text,
                                                uint32_t *size, uint32_t *used);
int ZEXconfig_check_qos_class_map_acl(ZEXconfigs *cfgs, ZEXconfig_qos_class_map_name_entry_t *acl,
                                      ZEXobject_error_description *err);
int ZEXconfig_check_qos_class_map_acls(ZEXconfigs *cfgs, ZEXconfig_qos_class_map_names_t *acls,
                                       ZEXobject_error_description *err);

/* ---- The per-interface QoS node, hosted by the interface records. */
ZEXCONFIG_QOS_NODE(interfaces_qos)
ZEXCONFIG_QOS_ENUM(interfaces_qos_mode)
ZEXCONFIG_QOS_ENUM(interfaces_qos_dynamic_policy_direction)
/* The node check that an owner's interface check runs once per element. */
int ZEXconfig_check_interfaces_qos(ZEXconfigs *cfgs, void *qos, ZEXobject_error_description *err);
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_interfaces_qos_enable)
/* The input and output policy checks: a policy name and its size with the
 * terminator. */
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_interfaces_qos_policy_input)
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_interfaces_qos_policy_output)
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_interfaces_qos_dynamic_policy_direction)
/* The QoS node of an interface, or null. */
void *ZEXconfig_interfaces_qos_get_by_desc(void *root, const ZEXconfig_iface_desc_t *desc);
/* The VRF name of the node's owner (empty for the global VRF); 0 or -1. */
int ZEXconfig_interfaces_qos_get_vrf_instance(void *root, const void *qos, char *out, uint32_t size);
/* The bandwidth bounds of every QoS bandwidth of an interface, in kbps. */
int ZEXconfig_qos_get_interface_min_bandwidth(const ZEXconfig_iface_desc_t *desc);
int ZEXconfig_qos_get_interface_max_bandwidth(void *root, const ZEXconfig_iface_desc_t *desc, uint32_t *out);
int ZEXconfig_qos_get_port_max_bandwidth(void *root, const ZEXconfig_iface_desc_t *desc, uint32_t *out);
int ZEXconfig_qos_get_trunk_max_bandwidth(void *root, const ZEXconfig_iface_desc_t *desc, uint32_t *out);

/* Queues, shaper and rate limit of the node. */
ZEXCONFIG_QOS_LIST(interfaces_qos_queues)
ZEXCONFIG_QOS_ELEMENT(interfaces_qos_queue)
int ZEXconfig_interfaces_qos_queues_names_get(void *root, void *list, const char *filter, char **text, uint32_t *size,
                                              uint32_t *used);
ZEXCONFIG_QOS_NODE(interfaces_qos_shape)
ZEXCONFIG_QOS_RESET(interfaces_qos_shape)
ZEXCONFIG_QOS_NODE(interfaces_qos_rate_limit)
ZEXCONFIG_QOS_RESET(interfaces_qos_rate_limit)
/* Each passes while its bandwidth is unset, else checks its bandwidth
 * against the interface's bounds, then its burst. */
int ZEXconfig_check_interfaces_qos_queues(void *root, void *queues, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_qos_queue(void *root, void *queue, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_qos_shape(void *root, void *shape, ZEXobject_error_description *err);
int ZEXconfig_check_interfaces_qos_rate_limit(void *root, void *rate_limit, ZEXobject_error_description *err);
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_interfaces_qos_queue_bandwidth)
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_interfaces_qos_shape_bandwidth)
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_interfaces_qos_rate_limit_bandwidth)
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_interfaces_qos_queue_burst)
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_interfaces_qos_shape_burst)
ZEXCONFIG_QOS_ATTR_CHECK(ZEXconfig_check_interfaces_qos_rate_limit_burst)

/* The two tests of RED parameters the probability checks run: the EWMA
 * weight test of queue minimum, burst and average packet size, and the
 * probability test of queue minimum, queue maximum and probability. 0, or -1
 * with the reason written from the start of the error text. */
int qos_check_red_eval_ewma(int32_t qmin, int32_t burst, int32_t avpkt, ZEXobject_error_description *err);
int qos_check_red_probability(int32_t qmin, int32_t qmax, int32_t p, ZEXobject_error_description *err);
/* 0 when the bridge of that number (bridge group 1..500) is unset, unused or
 * has no subscriber control on its IP settings; -1 when it has, or when the
 * bridge cannot be named. */
int bras_check_bridge_subscriber(void *root, uint32_t bridge);

#pragma GCC visibility push(hidden) /* shared inside the library only */
/* The class map creation rule between its match lists (an access group
 * excludes application and URL groups), run again on every class map in use
 * of the root for the validation: 0 when it holds; -1 with the path of the
 * group a load of the saved file would refuse and the create's reason in err. */
int ZEXconfig_qos_class_maps_check_creation_rules(void *root, ZEXobject_error_description *err);
#pragma GCC visibility pop
#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
