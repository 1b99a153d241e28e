/*
 * Bridging, VLANs and access lists: the top-level nodes "vlans", "spanning-tree", "bridges", "access-lists", "access-list-entries", "access-lists-mac", "access-list-mac-entries".
 */
#ifndef ZEXCONFIG_SWITCHING_H
#define ZEXCONFIG_SWITCHING_H

#include "zexconfig/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* "vlans": ZEXconfig_type__vlans (33), 1,105,389 bytes at root offset 55,875,827:
 * one slot per VLAN id, slot i standing for VLAN i + 1. */
#define ZEXCONFIG_VLANS_CNT 4094
#define ZEXCONFIG_VLAN_NAME_SIZE 256
typedef struct ZEX_PACKED ZEXconfig_vlan {
    ZEXobject_header_t hdr;          /* type 34; in use (the VLAN exists) with flag bit 0 */
    uint32_t vid;                    /* slot index + 1, fixed by init */
    uint8_t force_up;                /* "force-up" */
    char name[ZEXCONFIG_VLAN_NAME_SIZE]; /* "name" */
} ZEXconfig_vlan_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_vlan_t) == 270, "vlan record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vlan_t, force_up) == 13, "force-up at 13");
typedef struct ZEX_PACKED ZEXconfig_vlans {
    ZEXobject_header_t hdr;
    ZEXconfig_vlan_t vlan[ZEXCONFIG_VLANS_CNT];
} ZEXconfig_vlans_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_vlans_t) == 1105389, "vlans record size");
ZEXobject_ref_t *ZEXconfig_vlans_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_vlan_reflection_init(void);
void ZEXconfig_init_vlans(void *o, void *parent);
void ZEXconfig_init_vlan(void *o, void *parent);
/* The id after the first blank of "vlan N"; 4095 (logged) when it does not
 * parse, 0xFFFFFFFF for a null name. */
uint32_t ZEXconfig_vlan_vid_get(const char *name);
const char *ZEXconfig_vlan_name_get(const void *vlan);
int ZEXconfig_vlan_name_set(void *vlan, const char *name);
int ZEXconfig_vlans_search(void *vlans, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_vlans_alloc(void *vlans, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_vlans_create(void *vlans, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_vlans_free_count(void *vlans);
int ZEXconfig_vlans_names_get(void *root, void *vlans, const char *filter, char **buff_str, uint32_t *buff_size,
                              uint32_t *buff_curr_size);
int ZEXconfig_vlan_default(void *vlan, void *root, ZEXobject_error_description *err, uint32_t flags);

/* "spanning-tree": ZEXconfig_type__spanning_tree (143), 798,825 bytes at root offset 56,981,216. */
typedef struct ZEX_PACKED ZEXconfig_spanning_tree {
    ZEXobject_header_t hdr;
    uint8_t data[798816];   /* fields not declared yet */
} ZEXconfig_spanning_tree_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_spanning_tree_t) == 798825, "spanning_tree record size");
ZEXobject_ref_t *ZEXconfig_spanning_tree_reflection_init(void);
void ZEXconfig_init_spanning_tree(void *o, void *parent);

/* "bridges": ZEXconfig_type__bridges (150), 1,041,509 bytes at root offset 57,783,107. */
typedef struct ZEX_PACKED ZEXconfig_bridges {
    ZEXobject_header_t hdr;
    uint8_t data[1041500];   /* fields not declared yet */
} ZEXconfig_bridges_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_bridges_t) == 1041509, "bridges record size");
ZEXobject_ref_t *ZEXconfig_bridges_reflection_init(void);
void ZEXconfig_init_bridges(void *o, void *parent);

/* "access-lists": ZEXconfig_type__acls (154), 455,310 bytes at root offset 69,361,161. */
typedef struct ZEX_PACKED ZEXconfig_acls {
    ZEXobject_header_t hdr;
    uint8_t data[455301];   /* fields not declared yet */
} ZEXconfig_acls_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_acls_t) == 455310, "acls record size");
ZEXobject_ref_t *ZEXconfig_acls_reflection_init(void);
void ZEXconfig_init_acls(void *o, void *parent);

/* "access-list-entries": ZEXconfig_type__acl_rules (156), 228,426 bytes at root offset 69,816,471. */
typedef struct ZEX_PACKED ZEXconfig_acl_rules {
    ZEXobject_header_t hdr;
    uint8_t data[228417];   /* fields not declared yet */
} ZEXconfig_acl_rules_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_acl_rules_t) == 228426, "acl_rules record size");
ZEXobject_ref_t *ZEXconfig_acl_rules_reflection_init(void);
void ZEXconfig_init_acl_rules(void *o, void *parent);

/* "access-lists-mac": ZEXconfig_type__acls_mac (716), 6,141 bytes at root offset 86,771,148. */
typedef struct ZEX_PACKED ZEXconfig_acls_mac {
    ZEXobject_header_t hdr;
    uint8_t data[6132];   /* fields not declared yet */
} ZEXconfig_acls_mac_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_acls_mac_t) == 6141, "acls_mac record size");
ZEXobject_ref_t *ZEXconfig_acls_mac_reflection_init(void);
void ZEXconfig_init_acls_mac(void *o, void *parent);

/* "access-list-mac-entries": ZEXconfig_type__acl_mac_rules (718), 6,141 bytes at root offset 86,777,289. */
typedef struct ZEX_PACKED ZEXconfig_acl_mac_rules {
    ZEXobject_header_t hdr;
    uint8_t data[6132];   /* fields not declared yet */
} ZEXconfig_acl_mac_rules_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_acl_mac_rules_t) == 6141, "acl_mac_rules record size");
ZEXobject_ref_t *ZEXconfig_acl_mac_rules_reflection_init(void);
void ZEXconfig_init_acl_mac_rules(void *o, void *parent);

/* Area check of the validation of the candidate (bridges). */
int ZEXconfig_check_bridges(ZEXconfigs *cfgs, ZEXconfig_bridges_t *bridges, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (acl_rules). */
int ZEXconfig_check_acl_rules(ZEXconfigs *cfgs, ZEXconfig_acl_rules_t *acl_rules, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (acl_mac_rules). */
int ZEXconfig_check_acl_mac_rules(ZEXconfigs *cfgs, ZEXconfig_acl_mac_rules_t *acl_mac_rules, ZEXobject_error_description *err);

#ifdef __cplusplus
}
#endif

#endif
