/*
 * Configuration core: the VRF list ("vrfs"), the VRF node with its
 * route-target lists, the queries other subsystems ask about VRFs, the VRF
 * checks and the reset of a VRF with its guard against users.
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_VRFS_H
#define ZEXCONFIG_VRFS_H

#include "zexconfig/types.h"
#include "network.h"
#include "zexconfig_iface.h"
#include "zexconfig_ip_source.h"
#include "zexconfig_values.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* The 32 VRFs lie inside the vrfs record itself, so this count fixes its size: a 9-byte header
   plus 32 times 814 bytes is 26,057. One more slot adds 814 bytes and trips the size assertion at
   the record. */
#define ZEXCONFIG_VRFS_CNT 32
/* Includes the terminating zero, so a name has at most 31 characters. The same constant sizes the
   copies in route targets, in target lists and in the guard's user record; a change moves the
   fields behind each of them. */
#define ZEXCONFIG_VRF_NAME_SIZE 32
/* Counts pointers, not embedded records, and applies twice per VRF, once for the import list and
   once for the export list. */
#define ZEXCONFIG_VRF_ROUTING_TARGETS_CNT 32

/* One route target: ZEXconfig_type__vrf_routing_target (590), 54 bytes. */
typedef struct ZEX_PACKED ZEXconfig_vrf_routing_target {
    /* The header comes first in each of these records, so that code holding an untyped object
       pointer can read its type and parent before it knows the full type. */
    ZEXobject_header_t hdr;
    /* The field takes 12 bytes, from offset 9 up to vrf_name at 21, so two bytes follow the ten
       that carry the community. */
    ZEXconfig_route_distinguisher_t value;   /* the extended community in its first ten bytes */
    /* A copy by value. The VRF and the target list hold the name too, and changing one copy leaves
       the others as they were. */
    char vrf_name[ZEXCONFIG_VRF_NAME_SIZE];
    uint8_t import;
} ZEXconfig_vrf_routing_target_t;
/* The record is packed, so the sum must come out exactly: 9 + 12 + 32 + 1 = 54. A change to the
   header or to the route distinguisher type stops the build here. */
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_vrf_routing_target_t) == 54, "route target is 54 bytes");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vrf_routing_target_t, vrf_name) == 21, "route target vrf name at 21");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vrf_routing_target_t, import) == 53, "route target import at 53");

/* Route-target list: ZEXconfig_type__vrf_routing_targets (589), 170 bytes. */
typedef struct ZEX_PACKED ZEXconfig_vrf_routing_targets {
    ZEXobject_header_t hdr;
    char vrf_name[ZEXCONFIG_VRF_NAME_SIZE];
    /* This single byte puts the slots behind it at offset 42, which is not a multiple of four.
       Read and write them through the struct; a plain pointer to a slot would promise an alignment
       that the packed record does not give. */
    uint8_t import;
    /* The targets live outside this record. Copying the record, or the VRF around it, copies the
       addresses only, and both copies then refer to the same targets. */
    ZEXconfig_vrf_routing_target_t *element[ZEXCONFIG_VRF_ROUTING_TARGETS_CNT];
} ZEXconfig_vrf_routing_targets_t;
/* 9 + 32 + 1 + 32 times 4 gives 170, so the layout holds for four-byte pointers only. With
   eight-byte pointers the list would take 298 bytes and the build stops. */
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_vrf_routing_targets_t) == 170, "route-target list is 170 bytes");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vrf_routing_targets_t, element) == 42, "route-target slots at 42");

/* One VRF: ZEXconfig_type__vrf (588), 814 bytes. */
typedef struct ZEX_PACKED ZEXconfig_vrf {
    ZEXobject_header_t hdr;
    char name[ZEXCONFIG_VRF_NAME_SIZE];
    /* Both lists are embedded whole, 170 bytes each: import from 41 up to 211, export from there
       up to 381. */
    ZEXconfig_vrf_routing_targets_t import_targets;
    ZEXconfig_vrf_routing_targets_t export_targets;
    char description[256];
    /* First of six 32-bit values that start at the odd offset 637 and end at 661. Access them as
       members of the struct, not through a uint32_t pointer, which the compiler may take to be
       aligned. */
    uint32_t bgp_rib_max_size;
    uint32_t ospf_rib_max_size;
    uint32_t isis_rib_max_size;
    uint32_t ipv6_bgp_rib_max_size;
    uint32_t ipv6_ospf_rib_max_size;
    uint32_t ipv6_isis_rib_max_size;
    uint8_t ssh_server_enable;
    char ssh_server_access_addresses[32];
    uint8_t dhcp_server_enable;
    uint8_t dhcp6_server_enable;
    uint8_t dns_lookup_enable;
    ZEXconfig_ip_source_t dns_source_address;
    uint8_t telnet_server_enable;
    char telnet_server_access_addresses[32];
    /* Same 12-byte type as the value of a route target, here from 770 up to 782. */
    ZEXconfig_route_distinguisher_t rd;
    char local_policy_route_map[32];
} ZEXconfig_vrf_t;
/* The offset assertions are checkpoints, not a full list. An inserted field shifts the next
   checkpoint and is caught, but swapping two neighbours of equal size between checkpoints, such as
   ospf_rib_max_size and isis_rib_max_size, still compiles although it changes the layout. */
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_vrf_t) == 814, "VRF is 814 bytes");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vrf_t, import_targets) == 41, "import-targets at 41");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vrf_t, export_targets) == 211, "export-targets at 211");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vrf_t, description) == 381, "description at 381");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vrf_t, bgp_rib_max_size) == 637, "bgp-rib-max-size at 637");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vrf_t, ipv6_isis_rib_max_size) == 657, "ipv6-isis-rib-max-size at 657");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vrf_t, ssh_server_enable) == 661, "ssh-server-enable at 661");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vrf_t, ssh_server_access_addresses) == 662, "ssh access at 662");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vrf_t, dhcp_server_enable) == 694, "dhcp-server-enable at 694");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vrf_t, dns_source_address) == 697, "dns-source-address at 697");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vrf_t, telnet_server_enable) == 737, "telnet-server-enable at 737");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vrf_t, telnet_server_access_addresses) == 738, "telnet access at 738");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vrf_t, rd) == 770, "rd at 770");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vrf_t, local_policy_route_map) == 782, "local policy at 782");

/* "vrfs": ZEXconfig_type__vrfs (587), 26,057 bytes at root offset 69,335,104. */
typedef struct ZEX_PACKED ZEXconfig_vrfs {
    ZEXobject_header_t hdr;
    /* Slot i starts at 9 + i times 814, so slot 1 is at 823. A slot exists whether or not it holds
       a VRF; unlike the route-target slots, it cannot be tested for null. */
    ZEXconfig_vrf_t element[ZEXCONFIG_VRFS_CNT];
} ZEXconfig_vrfs_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_vrfs_t) == 26057, "vrfs record size");

/* ---- List and node ---- */
ZEXobject_ref_t *ZEXconfig_vrfs_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_vrf_reflection_init(void);
/* The init functions return nothing, so a caller learns of a failure only by looking at the
   object. */
void ZEXconfig_init_vrfs(void *o, void *parent);
void ZEXconfig_init_vrf(void *o, void *parent);
/* Same shape as the list callbacks in interfaces/logical/cellular.cpp, where the result is a slot
   index and -1 means none or failure. */
int ZEXconfig_vrfs_alloc(void *o, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_vrfs_search(void *o, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_vrfs_create(void *o, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_vrfs_private(void *o, const char *name, uint32_t idx, void *root);
const char *ZEXconfig_vrf_name_get(const void *o);
int ZEXconfig_vrf_name_set(void *o, const char *name);

/* ---- Route targets ---- */
ZEXobject_ref_t *ZEXconfig_vrf_routing_targets_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_vrf_routing_target_reflection_init(void);
void ZEXconfig_init_vrf_routing_targets(void *o, void *parent);
void ZEXconfig_init_vrf_routing_target(void *o, void *parent);
int ZEXconfig_vrf_routing_targets_alloc(void *o, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_vrf_routing_targets_create(void *o, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_vrf_routing_targets_private(void *o, const char *name, uint32_t idx, void *root);
/* The buffer and its sizes are passed by address, so the call can replace them; use the caller's
   variables afresh afterwards, not an earlier copy of the pointer. */
int ZEXconfig_vrf_routing_targets_names_get(void *root, void *o, const char *filter, char **buff_str,
                                            uint32_t *buff_size, uint32_t *buff_curr_size);
int ZEXconfig_vrf_routing_targets_clear(void *o, uint32_t idx);
const char *ZEXconfig_vrf_routing_target_name_get(const void *o);
int ZEXconfig_vrf_routing_target_name_set(void *o, const char *name);
void *ZEXconfig_vrf_routing_target_default_get(void);
int ZEXconfig_vrf_routing_target_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);

/* ---- Queries ---- */
int ZEXconfig_vrf_instance_is_exist(const void *vrfs, const char *vrf_instance);
int ZEXconfig_vrf_rd_is_configured(const void *vrfs, const char *vrf_instance);
/* Takes the configuration root, while the two queries above take the vrfs node. Both are const
   void pointers, so the compiler does not notice when one is passed for the other. */
int ZEXconfig_get_vrf_instance_name_by_desc(const void *root, const ZEXconfig_iface_desc_t *desc, char *name,
                                            size_t size);
int ZEXconfig_iface_is_included_into_vrf(const void *root, const ZEXconfig_iface_desc_t *desc);
int ZEXconfig_iface_vrf_instance_was_changed_roots(const void *root_a, const void *root_b,
                                                   const ZEXconfig_iface_desc_t *desc);
int ZEXconfig_iface_vrf_instance_was_changed(const void *root_a, const void *root_b,
                                             const ZEXconfig_iface_desc_t *desc);
/* The limits are stored as uint32_t but these size queries return int32_t, so a result has to stay
   at or below 2,147,483,647 to come back unchanged. */
int32_t ZEXconfig_vrfs_total_used_bgp_rib_size(const void *vrfs, network_ip_version_t version);
int32_t ZEXconfig_vrfs_total_used_ospf_rib_size(const void *vrfs, network_ip_version_t version);
int32_t ZEXconfig_vrfs_total_used_isis_rib_size(const void *vrfs, network_ip_version_t version);
int32_t ZEXconfig_vrf_get_bgp_rib_size(const void *vrfs, const char *name, network_ip_version_t version);
int32_t ZEXconfig_vrf_get_ospf_rib_size(const void *vrfs, const char *name, network_ip_version_t version);
int32_t ZEXconfig_vrf_get_isis_rib_size(const void *vrfs, const char *name, network_ip_version_t version);
int ZEXconfig_vrfs_count_changes(const void *c_cfg, const void *r_cfg);

/* ---- Checks ---- */
int ZEXconfig_check_vrf_ssh_server_access_addresses(void *root, void *o, const void *ptr, uint32_t size,
                                                    ZEXobject_error_description *err);
/* The attribute checks share one signature. As in the backup interface check, ptr and size carry
   the proposed value and o is the node it is meant for, which may still hold the old one. */
int ZEXconfig_check_vrf_telnet_server_access_addresses(void *root, void *o, const void *ptr, uint32_t size,
                                                       ZEXobject_error_description *err);
int ZEXconfig_check_vrf_bgp_rib_max_size(void *root, void *o, const void *ptr, uint32_t size,
                                         ZEXobject_error_description *err);
int ZEXconfig_check_vrf_ospf_rib_max_size(void *root, void *o, const void *ptr, uint32_t size,
                                          ZEXobject_error_description *err);
int ZEXconfig_check_vrf_isis_rib_max_size(void *root, void *o, const void *ptr, uint32_t size,
                                          ZEXobject_error_description *err);
int ZEXconfig_check_vrf_ipv6_bgp_rib_max_size(void *root, void *o, const void *ptr, uint32_t size,
                                              ZEXobject_error_description *err);
int ZEXconfig_check_vrf_ipv6_ospf_rib_max_size(void *root, void *o, const void *ptr, uint32_t size,
                                               ZEXobject_error_description *err);
int ZEXconfig_check_vrf_ipv6_isis_rib_max_size(void *root, void *o, const void *ptr, uint32_t size,
                                               ZEXobject_error_description *err);
int ZEXconfig_check_vrf_dhcp_server_enable(void *root, void *o, const void *ptr, uint32_t size,
                                           ZEXobject_error_description *err);
int ZEXconfig_check_vrf_dhcp6_server_enable(void *root, void *o, const void *ptr, uint32_t size,
                                            ZEXobject_error_description *err);
int ZEXconfig_check_vrf_local_policy_route_map(void *root, void *o, const void *ptr, uint32_t size,
                                               ZEXobject_error_description *err);
int ZEXconfig_check_vrf_dns_source_address(void *root, void *o, const void *ptr, uint32_t size,
                                           ZEXobject_error_description *err);
/* No ptr and size here: this form is given no proposed value, only the typed node and the root. */
int ZEXconfig_check_vrf_dhcp_server(void *root, ZEXconfig_vrf_t *vrf, ZEXobject_error_description *err);
int ZEXconfig_check_vrf_dhcp6_server(void *root, ZEXconfig_vrf_t *vrf, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (vrfs). */
int ZEXconfig_check_vrfs(ZEXconfigs *cfgs, ZEXconfig_vrfs_t *vrfs, ZEXobject_error_description *err);
/* Takes the ZEXconfigs object instead of a single root, unlike the attribute checks above. */
int ZEXconfig_check_vrf(ZEXconfigs *cfgs, ZEXconfig_vrf_t *vrf, ZEXobject_error_description *err);

/* ---- Reset and its guard ---- */
int ZEXconfig_vrf_allow_to_delete(ZEXconfig_vrf_t *vrf, void *root, ZEXobject_error_description *err,
                                  uint32_t flags);
/* Has the signature of the other reset functions plus flags, so it cannot stand in where the
   three-argument form of the backup and cellular resets is expected. */
int ZEXconfig_vrf_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_vrfs_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);

/* One user of a VRF as a subsystem's scan reports it to the guard: the VRF
 * name as the user stores it, and the texts or number its message names. */
typedef struct ZEXconfig_vrf_user {
    /* The record holds its texts by value, so a scan's result does not depend on the configuration
       staying in memory. */
    char vrf[ZEXCONFIG_VRF_NAME_SIZE];
    /* Two texts of at most 79 characters each, plus the terminating zero. */
    char text[2][80];
    int32_t number;
} ZEXconfig_vrf_user_t;
/* A subsystem's scan for the users of one kind: 1 with the first user of the
 * VRF named vrf filled in, 0 when there is none, -1 when a text form the
 * message needs cannot be made (logged by the scan). */
typedef int (*ZEXconfig_vrf_users_fn)(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
