/*
 * LLDP: the top-level node "lldp", with LLDP-MED and the network policies.
 *
 * One area of the system and management services; consumers include
 * zexconfig/services_system.h, which includes every area.
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_SERVICES_SYSTEM_LLDP_H
#define ZEXCONFIG_SERVICES_SYSTEM_LLDP_H

#include <stddef.h>

#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/vrfs.h"
#include "zexconfig/types.h"
#include "network.h"
#include "zexconfig_iface.h"
#include "zexconfig_bf.h"
#include "zexconfig_ip_source.h"
#include "zexconfig_password.h"
#include "zexconfig_path.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* "lldp": ZEXconfig_type__lldp (641), 4,555 bytes at root offset 85,230,160. */
/* The device-wide LLDP settings, LLDP-MED fast start ("med") and up to 64
 * named LLDP-MED network policies ("network-policies"), which the ports name
 * in their own LLDP policy lists (up to 8 a port). */
#define ZEXCONFIG_LLDP_POLICY_NAME_SIZE 36        /* 35 characters and the terminator */
#define ZEXCONFIG_LLDP_NETWORK_POLICIES_MAX 64
#define ZEXCONFIG_LLDP_PORT_POLICIES_MAX 8
#define ZEXCONFIG_LLDP_TEXT_SIZE 255
#define ZEXCONFIG_LLDP_UNSET 0xFFFFFFFFu          /* application, priority or DSCP not set */
#define ZEXCONFIG_LLDP_NO_VLAN 4095u
typedef struct ZEX_PACKED ZEXconfig_lldp_med {
    ZEXobject_header_t hdr;
    uint8_t fast_start_enabled;        /* "fast-start-enabled": needed by a port that names a policy */
    uint32_t fast_start_tx_interval;   /* "fast-start-tx-interval", 1 */
} ZEXconfig_lldp_med_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_lldp_med_t) == 14, "lldp_med record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_lldp_med_t, fast_start_tx_interval) == 10, "lldp_med fast_start_tx_interval");
/* The application types of ANSI/TIA-1057, from 0 ("voice") to 7 ("video-signaling"). */
typedef enum {
    ZEXCONFIG_NETWORK_POLICY_VOICE = 0,
    ZEXCONFIG_NETWORK_POLICY_VOICE_SIGNALING = 1,
    ZEXCONFIG_NETWORK_POLICY_GUEST_VOICE = 2,
    ZEXCONFIG_NETWORK_POLICY_GUEST_VOICE_SIGNALING = 3,
    ZEXCONFIG_NETWORK_POLICY_SOFTPHONE_VOICE = 4,
    ZEXCONFIG_NETWORK_POLICY_VIDEO_CONFERENCING = 5,
    ZEXCONFIG_NETWORK_POLICY_STREAMING_VIDEO = 6,
    ZEXCONFIG_NETWORK_POLICY_VIDEO_SIGNALING = 7
} ZEXconfig_network_policy_application_t;
typedef struct ZEX_PACKED ZEXconfig_network_policy {
    ZEXobject_header_t hdr;
    char name[ZEXCONFIG_LLDP_POLICY_NAME_SIZE];   /* the key */
    uint32_t application;   /* "application", ZEXconfig_network_policy_application_t or unset */
    uint8_t tagged;         /* "tagged" */
    uint32_t vlan;          /* "vlan", 4095: none */
    uint32_t priority;      /* "priority": the 802.1Q priority code point, or unset */
    uint32_t dscp;          /* "dscp", or unset */
} ZEXconfig_network_policy_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_network_policy_t) == 62, "network_policy record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_network_policy_t, application) == 45, "network_policy application");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_network_policy_t, tagged) == 49, "network_policy tagged");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_network_policy_t, vlan) == 50, "network_policy vlan");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_network_policy_t, priority) == 54, "network_policy priority");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_network_policy_t, dscp) == 58, "network_policy dscp");
typedef struct ZEX_PACKED ZEXconfig_network_policies {
    ZEXobject_header_t hdr;
    ZEXconfig_network_policy_t element[ZEXCONFIG_LLDP_NETWORK_POLICIES_MAX];
} ZEXconfig_network_policies_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_network_policies_t) == 3977, "network_policies record size");
typedef struct ZEX_PACKED ZEXconfig_lldp {
    ZEXobject_header_t hdr;
    uint8_t enable;                                      /* "enable" */
    uint32_t timer;                                      /* "timer", 30 */
    uint32_t hold_multiplier;                            /* "hold-multiplier", 4 */
    network_ip_address_t management_address;             /* "management-address": an IPv4 address of an interface */
    char system_name[ZEXCONFIG_LLDP_TEXT_SIZE];          /* "system-name" */
    char system_description[ZEXCONFIG_LLDP_TEXT_SIZE];   /* "system-description" */
    ZEXconfig_lldp_med_t med;                            /* "med" */
    ZEXconfig_network_policies_t network_policies;       /* "network-policies" */
} ZEXconfig_lldp_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_lldp_t) == 4555, "lldp record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_lldp_t, timer) == 10, "lldp timer");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_lldp_t, hold_multiplier) == 14, "lldp hold_multiplier");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_lldp_t, management_address) == 18, "lldp management_address");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_lldp_t, system_name) == 54, "lldp system_name");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_lldp_t, system_description) == 309, "lldp system_description");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_lldp_t, med) == 564, "lldp med");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_lldp_t, network_policies) == 578, "lldp network_policies");
ZEXobject_ref_t *ZEXconfig_lldp_reflection_init(void);
void ZEXconfig_init_lldp(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_lldp_med_reflection_init(void);
void ZEXconfig_init_lldp_med(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_network_policy_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_network_policies_reflection_init(void);
/* A policy is not in use after its init; the list's create takes a slot. */
void ZEXconfig_init_network_policy(void *o, void *parent);
void ZEXconfig_init_network_policies(void *o, void *parent);
/* The policy list's callbacks: search by exact name, first free slot (alloc
 * changes nothing), create ("Maximum number of network policies: %d, delete
 * some first" when all 64 are in use), and the names of the policies in use. */
int ZEXconfig_network_policies_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_network_policies_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_network_policies_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_network_policies_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                         uint32_t *length);
/* The policy's name, or null for none; name_set refuses nothing, and cuts a
 * name to the 35 characters its field holds (the load then refuses it). */
const char *ZEXconfig_network_policy_name_get(const void *element);
int ZEXconfig_network_policy_name_set(void *element, const char *name);
/* Deletes a policy that no port names: -1 with "network-policy '%s': are used
 * on interface %s" appended for the first port that names it. The list's reset
 * deletes its policies in slot order and stops at the first refusal. */
int ZEXconfig_network_policy_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_network_policies_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_network_policy_application_parse(const char *str, uint32_t *data);
const char *ZEXconfig_network_policy_application_stringize(uint32_t v);
int ZEXconfig_network_policy_priority_parse(const char *str, uint32_t *data);
const char *ZEXconfig_network_policy_priority_stringize(uint32_t v);
/* "management-address": an IPv4 address that some interface of the root
 * carries, in any VRF. */
int ZEXconfig_check_lldp_management_address(void *root, void *o, const void *ptr, uint32_t size,
                                            ZEXobject_error_description *err);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
