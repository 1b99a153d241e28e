/*
 * NAT and flow export: the top-level nodes "nat", "netflow", "sflow".
 */
#ifndef ZEXCONFIG_NAT_H
#define ZEXCONFIG_NAT_H

#include "zexconfig/types.h"
#include "network.h"
#include "zexconfig_iface.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The pool and ruleset lists of a NAT direction: 512 pointer slots each. The
 * rulesets in use lie packed from slot 0; a ruleset's name is its first field
 * after the header. */
#define ZEXCONFIG_NAT_LIST_CNT 512
typedef struct ZEX_PACKED ZEXconfig_nat_list {
    ZEXobject_header_t hdr;
    void *element[ZEXCONFIG_NAT_LIST_CNT];
} ZEXconfig_nat_list_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_nat_list_t) == 2057, "nat list size");
/* "destination" (type 170) and "source" (type 161) share one shape. */
typedef struct ZEX_PACKED ZEXconfig_nat_direction {
    ZEXobject_header_t hdr;
    ZEXconfig_nat_list_t pools;
    ZEXconfig_nat_list_t rulesets;
} ZEXconfig_nat_direction_t;
/* "alg" (type 160): one switch per gateway. */
typedef struct ZEX_PACKED ZEXconfig_nat_alg {
    ZEXobject_header_t hdr;
    uint8_t ftp;
    uint8_t sip;
    uint8_t gre;
    uint8_t pptp;
    uint8_t h323;
    uint8_t snmp;
} ZEXconfig_nat_alg_t;

/* "nat": ZEXconfig_type__nat (159), 8,270 bytes at root offset 27,979,444. */
typedef struct ZEX_PACKED ZEXconfig_nat {
    ZEXobject_header_t hdr;
    ZEXconfig_nat_direction_t destination;
    ZEXconfig_nat_direction_t source;
    ZEXconfig_nat_alg_t alg;
} ZEXconfig_nat_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_nat_t) == 8270, "nat record size");
/* The ruleset lists of "nat" "destination" and "nat" "source". */
#define ZEXCONFIG_NAT_DESTINATION_RULESETS_OFFSET 2075
#define ZEXCONFIG_NAT_SOURCE_RULESETS_OFFSET 6198
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_nat_t, destination.rulesets) == ZEXCONFIG_NAT_DESTINATION_RULESETS_OFFSET,
                  "destination rulesets at 2075");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_nat_t, source.rulesets) == ZEXCONFIG_NAT_SOURCE_RULESETS_OFFSET, "source rulesets at 6198");
ZEXobject_ref_t *ZEXconfig_nat_reflection_init(void);
void ZEXconfig_init_nat(void *o, void *parent);

/* "netflow": ZEXconfig_type__netflow (626), 1,230 bytes at root offset 71,398,353. */
typedef struct ZEX_PACKED ZEXconfig_netflow {
    ZEXobject_header_t hdr;
    uint8_t data[1221];   /* fields not declared yet */
} ZEXconfig_netflow_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_netflow_t) == 1230, "netflow record size");
ZEXobject_ref_t *ZEXconfig_netflow_reflection_init(void);
void ZEXconfig_init_netflow(void *o, void *parent);

/* "sflow": ZEXconfig_type__sflow (630), 882 bytes at root offset 71,399,583. */
typedef struct ZEX_PACKED ZEXconfig_sflow {
    ZEXobject_header_t hdr;
    uint8_t data[873];   /* fields not declared yet */
} ZEXconfig_sflow_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_sflow_t) == 882, "sflow record size");
#define ZEXCONFIG_SFLOW_GLOBAL_OFFSET 9  /* "global", read by the validation driver */
ZEXobject_ref_t *ZEXconfig_sflow_reflection_init(void);
void ZEXconfig_init_sflow(void *o, void *parent);

/* Area check of the validation of the candidate (nat). */
int ZEXconfig_check_ng_nat(ZEXconfigs *cfgs, ZEXconfig_nat_t *nat, void *nat_errors);
/* Area check of the validation of the candidate (netflow). */
int ZEXconfig_check_netflow(ZEXconfigs *cfgs, ZEXconfig_netflow_t *netflow, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (sflow_global). */
int ZEXconfig_check_sflow_global(ZEXconfigs *cfgs, void *sflow_global, ZEXobject_error_description *err);

/* Users of a VRF among this subsystem's elements, for the VRF deletion guard
 * (ZEXconfig_vrf_users_fn): 1 with the first user of the VRF named vrf filled
 * in, 0 when there is none, -1 when a text form its message needs cannot be
 * made (logged). */
struct ZEXconfig_vrf_user;
int ZEXconfig_vrf_users_netflow_hosts(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_sflow_hosts(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_nat_source_rulesets(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_nat_destination_rulesets(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);

/* Nonzero with a text in the error record when a NAT ruleset uses the
 * interface: the prefix format (with its arguments) is written at the end of
 * the text, then " used in %s nat ruleset '%s'"; 0 otherwise. */
int ZEXconfig_nat_rulesets_check_desc_is_used(const void *nat, const ZEXconfig_iface_desc_t *desc,
                                              ZEXobject_error_description *err, const char *fmt, ...);
/* The index of a ruleset whose match names the interface, or -1. */
int ZEXconfig_search_nat_destination_ruleset_by_interface(const void *rulesets, const ZEXconfig_iface_desc_t *desc);
int ZEXconfig_search_nat_source_ruleset_by_interface(const void *rulesets, const ZEXconfig_iface_desc_t *desc);

#ifdef __cplusplus
}
#endif

#endif
