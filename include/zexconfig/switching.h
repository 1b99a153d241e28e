/*
 * Bridging, VLANs and access lists: the top-level nodes "vlans", "spanning-tree", "bridges", "access-lists", "access-list-entries", "access-lists-mac", "access-list-mac-entries".
 */
#ifndef ZEXCONFIG_SWITCHING_H
#define ZEXCONFIG_SWITCHING_H

#include "zexconfig/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* "vlans": ZEXconfig_type__vlans (33), 1,105,389 bytes at root offset 55,875,827. */
typedef struct ZEX_PACKED ZEXconfig_vlans {
    ZEXobject_header_t hdr;
    uint8_t data[1105380];   /* fields not declared yet */
} ZEXconfig_vlans_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_vlans_t) == 1105389, "vlans record size");
ZEXobject_ref_t *ZEXconfig_vlans_reflection_init(void);
void ZEXconfig_init_vlans(void *o, void *parent);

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
