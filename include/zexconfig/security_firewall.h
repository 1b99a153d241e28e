/*
 * Firewall: the top-level nodes "security", "geoip".
 */
#ifndef ZEXCONFIG_SECURITY_FIREWALL_H
#define ZEXCONFIG_SECURITY_FIREWALL_H

#include "zexconfig/types.h"
#include "network.h"
#include "zexconfig_iface.h"
#include "zexconfig/vpn_ipsec.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Security zone (type 532, 310 bytes) and the zones list (type 533): 128
 * inline zones; a zone is live when bit 0 of its obj_flags is set, and live
 * zones may stand in any slot. */
#define ZEXCONFIG_SECURITY_ZONES_CNT 128
#define ZEXCONFIG_SECURITY_ZONE_NAME_SIZE 13
typedef struct ZEX_PACKED ZEXconfig_security_zone {
    ZEXobject_header_t hdr;
    char name[ZEXCONFIG_SECURITY_ZONE_NAME_SIZE];
    char description[256];
    char vrf_instance[32];       /* "vrf-instance": empty when none is set */
} ZEXconfig_security_zone_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_zone_t) == 310, "security zone size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_zone_t, vrf_instance) == 278, "zone vrf-instance at 278");
typedef struct ZEX_PACKED ZEXconfig_security_zones {
    ZEXobject_header_t hdr;
    ZEXconfig_security_zone_t element[ZEXCONFIG_SECURITY_ZONES_CNT];
} ZEXconfig_security_zones_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_zones_t) == 39689, "security zones size");

/* "security": ZEXconfig_type__security (120), 4,621,131 bytes at root offset
 * 32,319,004. The child areas whose nodes are not declared yet are opaque
 * bytes of their exact sizes. */
typedef struct ZEX_PACKED ZEXconfig_security {
    ZEXobject_header_t hdr;
    ZEXconfig_security_zones_t zones;
    uint8_t zone_pairs[165385];          /* type 535 */
    uint8_t zone_pair_rules[40009];      /* type 537 */
    uint8_t ipsec[481536];               /* type 496 */
    ZEXconfig_ike_t ike;                 /* type 507 */
    uint8_t antispam_profiles[9942];     /* type 574 */
    uint8_t antispam_rules[370009];      /* type 576 */
    uint8_t remote_access[209741];       /* type 121 */
    uint8_t firewall_failovers[141];     /* type 529 */
    uint8_t passwords[46];               /* type 531 */
    uint8_t firewall_sessions[103];      /* type 539 */
    uint8_t firewall_screen[182];        /* type 543, IPv4 */
    uint8_t ipv6_firewall_screen[182];   /* type 543, IPv6 */
    uint8_t firewall_screen_log[62];     /* type 554 */
    uint8_t firewall_nat[21];            /* type 541 */
    uint32_t mode;                       /* 1 stateful, 2 stateless, 0 not set */
    uint8_t ips[19317];                  /* type 558 */
    uint8_t ips_policies[536659];        /* type 559 */
    uint8_t ips_categories[5949];        /* type 566 */
    uint8_t ips_rules[1537545];          /* type 567 */
    uint8_t snmp_community[17];          /* type 573 */
    uint32_t logging_interval;
    uint8_t arp_inspection_log;
    uint8_t firewall_global_disable;
} ZEXconfig_security_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_t) == 4621131, "security record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_t, zones) == 9, "zones at 9");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_t, ike) == 726628, "ike at 726628");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_t, remote_access) == 2311156, "remote-access at 2311156");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_t, mode) == 2521634, "mode at 2521634");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_security_t, logging_interval) == 4621125, "logging-interval at 4621125");
#define ZEXCONFIG_SECURITY_REMOTE_ACCESS_OFFSET 2311156  /* "remote-access" */
/* Index (0-127) of the first live zone of that name (compared byte for
 * byte), or -1. The root must be given but is not read; err is not written. */
int ZEXconfig_security_zones_search(void *o, const char *name, void *root, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_security_reflection_init(void);
void ZEXconfig_init_security(void *o, void *parent);

/* A zone pair's id: from-zone, to-zone and VRF name. */
typedef struct ZEX_PACKED ZEXconfig_security_zone_pair_id {
    char from[ZEXCONFIG_SECURITY_ZONE_NAME_SIZE];
    char to[ZEXCONFIG_SECURITY_ZONE_NAME_SIZE];
    char vrf[32];
} ZEXconfig_security_zone_pair_id_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_security_zone_pair_id_t) == 58, "zone-pair id size");
/* "<from> <to> vrf <vrf>", or "<from> <to>" with an empty VRF name, at most
 * size bytes: 0, or -1 (logged) when it did not fit or an argument is null. */
int ZEXconfig_security_zone_pair_id_stringize(const ZEXconfig_security_zone_pair_id_t *id, char *text, size_t size);
/* Texts of the rule match enumerations: 0 "none", then the two forms; null
 * (logged) for a value outside the table. */
const char *ZEXconfig_security_zone_pair_rule_match_destination_nat_stringize(uint32_t value);
const char *ZEXconfig_security_zone_pair_rule_match_ip_opts_stringize(uint32_t value);
const char *ZEXconfig_security_zone_pair_rule_match_fragment_stringize(uint32_t value);

/* "geoip": ZEXconfig_type__geoip (720), 148 bytes at root offset 86,783,534. */
typedef struct ZEX_PACKED ZEXconfig_geoip {
    ZEXobject_header_t hdr;
    uint8_t data[139];   /* fields not declared yet */
} ZEXconfig_geoip_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_geoip_t) == 148, "geoip record size");
ZEXobject_ref_t *ZEXconfig_geoip_reflection_init(void);
void ZEXconfig_init_geoip(void *o, void *parent);

/* Area check of the validation of the candidate (security). */
int ZEXconfig_check_security(ZEXconfigs *cfgs, ZEXconfig_security_t *security, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (geoip). */
int ZEXconfig_check_geoip(ZEXconfigs *cfgs, ZEXconfig_geoip_t *geoip, ZEXobject_error_description *err);

/* Users of a VRF among this subsystem's elements, for the VRF deletion guard
 * (ZEXconfig_vrf_users_fn): 1 with the first user of the VRF named vrf filled
 * in, 0 when there is none, -1 when a text form its message needs cannot be
 * made (logged). */
struct ZEXconfig_vrf_user;
int ZEXconfig_vrf_users_security_zones(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_security_zone_pairs(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);

#ifdef __cplusplus
}
#endif

#endif
