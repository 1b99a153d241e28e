/*
 * MPLS: the top-level node "mpls" with LDP ("ldp": its neighbours and IPv4
 * address family) and the layer-2 VPN services ("l2vpn": pseudowires,
 * pseudowire classes, EoMPLS instances and VPLS autodiscovery).
 *
 * Attribute checks take (root of the configuration being changed, node, new
 * value or null, value size, error record) and answer 0 to accept or -1 with
 * the reason in the error record. Resets take (node, root, error record,
 * flags). Name buffers are static (two used in turn): one caller thread.
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_MPLS_H
#define ZEXCONFIG_MPLS_H

#include "zexconfig/types.h"
#include "zexconfig_iface.h"
#include "zexconfig_values.h"
#include "zexconfig_bf.h"
#include "zexconfig_ip_source.h"
#include "zexconfig_password.h"
#include "network.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* Neighbour records lie inline, so this count fixes sizes further down: 9 header bytes + 1024 *
   819 = 838665 for the list. One more neighbour adds 819 bytes to the list, the LDP node and the
   mpls record and shifts the LDP fields behind the list, so the size and offset assertions have to
   be recomputed with it. */
#define ZEXCONFIG_MPLS_LDP_NEIGHBORS_CNT 1024
/* Also inline: a slot takes 380 bytes whether it is in use or not, 1024 * 380 = 389120 bytes in
   total before the list's own header. */
#define ZEXCONFIG_MPLS_L2VPN_PWS_CNT 1024
#define ZEXCONFIG_MPLS_L2VPN_PW_CLASSES_CNT 64
#define ZEXCONFIG_MPLS_L2VPN_EOMPLSES_CNT 256
/* This list holds pointers, so a slot costs 4 bytes in the node and not the 359 bytes of a record:
   9 + 256 * 4 = 1033. */
#define ZEXCONFIG_MPLS_L2VPN_AUTODISCOVERIES_CNT 256
/* The limit is for one list. An autodiscovery has an import list and an export list, so it can
   hold 32 of each kind, 64 together. */
#define ZEXCONFIG_MPLS_L2VPN_TARGETS_CNT 32

/* EoMPLS type: the first word of the keys of instances and pseudowires. */
enum {
    /* Zero is a real type, so a zero-filled record reads as point-to-point and not as "no type";
       that state has its own value, 2. */
    ZEXCONFIG_EOMPLS_TYPE_P2P = 0,
    /* The autodiscovery key also has a "type" whose value 1 is in use, but there it stands for
       "bgp". The two numberings are separate and a value must not be carried from one to the
       other. */
    ZEXCONFIG_EOMPLS_TYPE_VPLS = 1,
    ZEXCONFIG_EOMPLS_TYPE_NONE = 2
};

/* ---- LDP ----------------------------------------------------------------- */

/* An LDP neighbour (667), 819 bytes. A timer at -1 takes the LDP node's. */
typedef struct ZEX_PACKED ZEXconfig_mpls_ldp_neighbor {
    /* The header takes 9 bytes: the password's offset 282 less 16 + 256 + 1. It stands first, so
       the address of the record is also the address of its header, and code that is handed a plain
       void pointer can reach the header without knowing the record type. */
    ZEXobject_header_t hdr;
    char name[16];
    char description[256];
    uint8_t targeted_enable;
    /* Stored inline and large: with "bfd_enable" at 818 and three 4-byte timers before it, the
       password covers bytes 282 to 805, 524 bytes. */
    ZEXconfig_password_t password;
    /* The field is unsigned, so the "inherit" mark -1 is stored as 4294967295. Test for it before
       any range check or comparison, or an inherited timer looks like a huge one. */
    uint32_t keepalive;
    /* The hold time and the interval inherit one by one. A neighbour with hold time 30 and
       interval -1 under an LDP node with interval 45 ends up with 30 against 45, a mismatch that
       shows only after both values have been resolved. */
    uint32_t targeted_hello_holdtime;
    uint32_t targeted_hello_interval;
    uint8_t bfd_enable;
} ZEXconfig_mpls_ldp_neighbor_t;
/* 9 + 16 + 256 + 1 + 524 + 3 * 4 + 1 = 819, with no padding. The first timer falls on offset 806,
   which is not a multiple of 4, so the sum holds only while the record stays packed. */
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mpls_ldp_neighbor_t) == 819, "LDP neighbour size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_mpls_ldp_neighbor_t, password) == 282, "LDP neighbour password at 282");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_mpls_ldp_neighbor_t, bfd_enable) == 818, "LDP neighbour bfd at 818");

/* The LDP neighbour list (666): 1024 inline records. */
typedef struct ZEX_PACKED ZEXconfig_mpls_ldp_neighbors {
    /* The list is an object with a header of its own, so element i starts at 9 + 819 * i: element
       0 at 9, element 2 at 1647. */
    ZEXobject_header_t hdr;
    ZEXconfig_mpls_ldp_neighbor_t element[ZEXCONFIG_MPLS_LDP_NEIGHBORS_CNT];
} ZEXconfig_mpls_ldp_neighbors_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mpls_ldp_neighbors_t) == 838665, "LDP neighbour list size");

/* The LDP IPv4 address family (668), 78 bytes. */
typedef struct ZEX_PACKED ZEXconfig_mpls_ldp_af_ipv4 {
    ZEXobject_header_t hdr;
    uint8_t targeted_accept;
    /* A general address record of 36 bytes (78 - 9 - 1 - 32), not a bare 4-byte IPv4 address, so
       its size must be taken from the type. */
    network_ip_address_t transport_address;
    /* The prefix list is referenced by name, at most 31 characters and the terminator. Nothing
       here ties it to the list itself, which is why removing a prefix list has to ask the LDP node
       whether it still names it. */
    char prefix_list[32];
} ZEXconfig_mpls_ldp_af_ipv4_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mpls_ldp_af_ipv4_t) == 78, "LDP IPv4 address family size");

/* The LDP node (665), 838,846 bytes. */
typedef struct ZEX_PACKED ZEXconfig_mpls_ldp {
    ZEXobject_header_t hdr;
    uint8_t expnull_announce;
    /* Takes 40 bytes: the address family starts at 50, after the 9-byte header and the one-byte
       flag. */
    ZEXconfig_ip_source_t router_id;
    ZEXconfig_mpls_ldp_af_ipv4_t af_ipv4;
    /* Embedded by value between the small fields: it starts at 50 + 78 = 128 and pushes the timers
       to 128 + 838665 = 838793. Copying an LDP node by value therefore moves more than 800 KB;
       pass it by pointer and keep it off small stacks. */
    ZEXconfig_mpls_ldp_neighbors_t neighbors;
    /* The timers from here on sit at odd offsets, this one at 838793. Read them through the packed
       record or copy them to a local first, since an ordinary uint32_t pointer promises an
       alignment they do not have. */
    uint32_t keepalive;
    uint32_t hello_holdtime;
    uint32_t hello_interval;
    /* The targeted timers of the node double as the fallback for neighbours whose own field is -1,
       so a change here also alters the sessions of those neighbours. */
    uint32_t targeted_hello_holdtime;
    uint32_t targeted_hello_interval;
    /* A name and not a pointer: the object group can change after this was set, so the reference
       has to be looked up again at validation. */
    char advertisements_object_group[32];
    uint8_t enable;
} ZEXconfig_mpls_ldp_t;
/* The tail after the neighbour list is 838793 + 5 * 4 + 32 + 1 = 838846. */
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mpls_ldp_t) == 838846, "LDP node size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_mpls_ldp_t, af_ipv4) == 50, "LDP address family at 50");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_mpls_ldp_t, keepalive) == 838793, "LDP keepalive at 838793");

/* ---- L2VPN --------------------------------------------------------------- */

/* A pseudowire (671), 380 bytes; type, instance name and pseudowire interface
 * (bytes 1-4 the id, big-endian; 5-8 the neighbour id) form its key. */
typedef struct ZEX_PACKED ZEXconfig_mpls_l2vpn_pw {
    ZEXobject_header_t hdr;
    /* Part of the key: two pseudowires with the same instance name and interface but different
       types are different objects. */
    uint32_t type;
    /* Together with the type this is the link to the parent EoMPLS instance. It is a copy of the
       name, so pseudowires do not follow their parent by themselves when it goes away. */
    char eompls_name[32];
    /* Id 100 is stored as the bytes 00 00 00 64 (hex). Loading those four bytes as a native
       uint32_t on a little-endian machine gives 1677721600, so convert before comparing or
       printing. The whole descriptor takes 9 bytes. */
    ZEXconfig_iface_desc_t pw_iface;
    char description[256];
    /* Refers to a pseudowire class by name; the size matches the class's own 32-byte name, so a
       full-length class name fits. */
    char pw_class[32];
    uint8_t enable;
    /* Separate from the neighbour id in the key: changing this address leaves the pseudowire's
       name and its place in lookups by key as they were. */
    network_ip_address_t neighbor_address;
    uint8_t history_statistic;
} ZEXconfig_mpls_l2vpn_pw_t;
/* 45 + 9 + 256 + 32 + 1 + 36 + 1 = 380: the offset of the interface, the 9-byte descriptor, the
   texts, the flag, the 36-byte address and the last flag. */
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mpls_l2vpn_pw_t) == 380, "pseudowire size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_mpls_l2vpn_pw_t, pw_iface) == 45, "pseudowire interface at 45");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_mpls_l2vpn_pw_t, neighbor_address) == 343, "pseudowire neighbour at 343");

/* One list for the pseudowires of all instances, point-to-point and VPLS alike; the 1024 slots are
   shared and an instance's own pseudowires are found by comparing type and name. */
typedef struct ZEX_PACKED ZEXconfig_mpls_l2vpn_pws {
    ZEXobject_header_t hdr;
    ZEXconfig_mpls_l2vpn_pw_t element[ZEXCONFIG_MPLS_L2VPN_PWS_CNT];
} ZEXconfig_mpls_l2vpn_pws_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mpls_l2vpn_pws_t) == 389129, "pseudowire list size");

/* A pseudowire class (672), 302 bytes. */
typedef struct ZEX_PACKED ZEXconfig_mpls_l2vpn_pw_class {
    ZEXobject_header_t hdr;
    char name[32];
    char description[256];
    uint8_t stlv_disable;
    uint32_t mtu;
} ZEXconfig_mpls_l2vpn_pw_class_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mpls_l2vpn_pw_class_t) == 302, "pseudowire class size");

/* Inline like the pseudowires: 9 + 64 * 302 = 19337. */
typedef struct ZEX_PACKED ZEXconfig_mpls_l2vpn_pw_classes {
    ZEXobject_header_t hdr;
    ZEXconfig_mpls_l2vpn_pw_class_t element[ZEXCONFIG_MPLS_L2VPN_PW_CLASSES_CNT];
} ZEXconfig_mpls_l2vpn_pw_classes_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mpls_l2vpn_pw_classes_t) == 19337, "pseudowire class list size");

/* An EoMPLS instance (675), 67 bytes. */
typedef struct ZEX_PACKED ZEXconfig_mpls_l2vpn_eompls {
    ZEXobject_header_t hdr;
    /* Decides how the rest is read: a point-to-point instance counts as having an enabled bridge
       without looking at "bridge_group", the others go by that bridge's own "enable". */
    uint32_t type;
    char name[32];
    /* Bridge 1 is stored as 0, so 0 is a valid bridge and a zero-filled record points at bridge 1.
       The unset mark reads as 4294967295 in this unsigned field and must be ruled out before it is
       used as an index. */
    uint32_t bridge_group;          /* bridge N is index N-1; -1 unset */
    ZEXconfig_iface_desc_t interface;
    uint32_t transport_mode;
    /* Four bytes: "enable" at 66 less 49 + 9 + 4. The LLDP and STP forwarding queries below depend
       on what the instances forward. */
    ZEXconfig_bf_l2proto_t l2proto_forward;
    uint8_t enable;
} ZEXconfig_mpls_l2vpn_eompls_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mpls_l2vpn_eompls_t) == 67, "EoMPLS instance size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_mpls_l2vpn_eompls_t, interface) == 49, "EoMPLS interface at 49");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_mpls_l2vpn_eompls_t, enable) == 66, "EoMPLS enable at 66");

typedef struct ZEX_PACKED ZEXconfig_mpls_l2vpn_eomplses {
    ZEXobject_header_t hdr;
    ZEXconfig_mpls_l2vpn_eompls_t element[ZEXCONFIG_MPLS_L2VPN_EOMPLSES_CNT];
} ZEXconfig_mpls_l2vpn_eomplses_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mpls_l2vpn_eomplses_t) == 17161, "EoMPLS list size");

/* The key of a VPLS autodiscovery: type 1 "bgp" and the VPLS name. */
typedef struct ZEX_PACKED ZEXconfig_mpls_l2vpn_autodiscovery_id {
    /* Not the EoMPLS type, although the field has the same name and the VPLS type is also 1. */
    uint32_t type;
    char name[32];
} ZEXconfig_mpls_l2vpn_autodiscovery_id_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mpls_l2vpn_autodiscovery_id_t) == 36, "autodiscovery key size");

/* A route target (682), 30 bytes: its key is the community alone. */
typedef struct ZEX_PACKED ZEXconfig_mpls_l2vpn_autodiscovery_target {
    ZEXobject_header_t hdr;
    /* A zero-filled target reads as an export target, so the kind has to be set explicitly for
       import. */
    uint8_t kind;                   /* 1 import, 0 export */
    /* The target repeats the kind and owner index that its list record carries, so both can be
       read from a target alone, without going back to the list. */
    uint32_t owner_idx;
    uint32_t idx;
    /* Takes 12 bytes (30 - 9 - 1 - 4 - 4). */
    ZEXconfig_route_distinguisher_t value;
} ZEXconfig_mpls_l2vpn_autodiscovery_target_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mpls_l2vpn_autodiscovery_target_t) == 30, "route target size");

/* A route-target list (681), 142 bytes. */
typedef struct ZEX_PACKED ZEXconfig_mpls_l2vpn_autodiscovery_targets {
    ZEXobject_header_t hdr;
    uint8_t kind;
    uint32_t owner_idx;
    /* The total 9 + 1 + 4 + 32 * 4 = 142 counts 4 bytes per pointer, so the assertion compiles
       only for a target with 32-bit pointers; with 8-byte pointers the record would take 270
       bytes. */
    ZEXconfig_mpls_l2vpn_autodiscovery_target_t *element[ZEXCONFIG_MPLS_L2VPN_TARGETS_CNT];
} ZEXconfig_mpls_l2vpn_autodiscovery_targets_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mpls_l2vpn_autodiscovery_targets_t) == 142, "route-target list size");

/* A VPLS autodiscovery (680), 359 bytes. "ve-id" and "vpn-id" 0 are unset. */
typedef struct ZEX_PACKED ZEXconfig_mpls_l2vpn_autodiscovery {
    ZEXobject_header_t hdr;
    uint32_t idx;
    ZEXconfig_mpls_l2vpn_autodiscovery_id_t id;
    /* The two lists are embedded, 142 bytes each, at 49 and 191, and only the targets themselves
       lie elsewhere. That puts "ve_id" at 191 + 142 = 333. */
    ZEXconfig_mpls_l2vpn_autodiscovery_targets_t import_targets;
    ZEXconfig_mpls_l2vpn_autodiscovery_targets_t export_targets;
    /* 16 bits, so values end at 65535, and 0 is taken as the unset mark. The range that follows
       has 8 bits and ends at 255; a wider value would be cut on assignment without a message. */
    uint16_t ve_id;
    uint8_t ve_range;
    uint32_t mtu;
    uint8_t mtu_mismatch;
    uint8_t encapsulation_mismatch;
    ZEXconfig_route_distinguisher_t rd;
    /* As 0 means unset, several autodiscoveries can hold 0 at once without sharing a VPN. */
    uint32_t vpn_id;
    uint8_t history_statistic;
} ZEXconfig_mpls_l2vpn_autodiscovery_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mpls_l2vpn_autodiscovery_t) == 359, "autodiscovery size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_mpls_l2vpn_autodiscovery_t, ve_id) == 333, "autodiscovery ve-id at 333");

typedef struct ZEX_PACKED ZEXconfig_mpls_l2vpn_autodiscoveries {
    ZEXobject_header_t hdr;
    /* A byte copy of this list, or of a node that contains it, copies the pointers: both copies
       then refer to the same autodiscovery records, and a change made through one shows in the
       other. The inline lists of this header do not behave that way. */
    ZEXconfig_mpls_l2vpn_autodiscovery_t *element[ZEXCONFIG_MPLS_L2VPN_AUTODISCOVERIES_CNT];
} ZEXconfig_mpls_l2vpn_autodiscoveries_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mpls_l2vpn_autodiscoveries_t) == 1033, "autodiscovery list size");

/* The L2VPN node (669), 426,669 bytes. */
typedef struct ZEX_PACKED ZEXconfig_mpls_l2vpn {
    ZEXobject_header_t hdr;
    ZEXconfig_mpls_l2vpn_pws_t pws;
    ZEXconfig_mpls_l2vpn_pw_classes_t pw_classes;
    ZEXconfig_mpls_l2vpn_eomplses_t eomplses;
    /* The one list of the node that keeps its elements outside it; the three before it are inline,
       so the node cannot be copied or compared as plain bytes as a whole. */
    ZEXconfig_mpls_l2vpn_autodiscoveries_t autodiscoveries;
} ZEXconfig_mpls_l2vpn_t;
/* 9 + 389129 + 19337 + 17161 + 1033 = 426669. A change to the size or count of an inline record
   shows up here and again in the mpls record. */
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mpls_l2vpn_t) == 426669, "L2VPN node size");

/* "mpls": ZEXconfig_type__mpls (664), 1,265,524 bytes at root offset 85,486,772. */
typedef struct ZEX_PACKED ZEXconfig_mpls {
    ZEXobject_header_t hdr;
    ZEXconfig_mpls_ldp_t ldp;
    ZEXconfig_mpls_l2vpn_t l2vpn;
} ZEXconfig_mpls_t;
/* 9 + 838846 + 426669 = 1265524. The record also has a fixed place in the root, so a change of its
   size would move what is laid out behind it. */
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mpls_t) == 1265524, "mpls record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_mpls_t, l2vpn) == 838855, "L2VPN at 838855");

/* ---- MPLS node and LDP ------------------------------------------------------ */
ZEXobject_ref_t *ZEXconfig_mpls_reflection_init(void);
void ZEXconfig_init_mpls(void *o, void *parent);
/* Resets take the node first and the root second, while attribute checks take the root first. Both
   are void pointers, so the compiler accepts them swapped. */
int ZEXconfig_mpls_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
/* Area check of the validation of the candidate: LDP, then L2VPN. */
int ZEXconfig_check_mpls(ZEXconfigs *cfgs, ZEXconfig_mpls_t *mpls, ZEXobject_error_description *err);

ZEXobject_ref_t *ZEXconfig_mpls_ldp_reflection_init(void);
void ZEXconfig_init_mpls_ldp(void *o, void *parent);
int ZEXconfig_mpls_ldp_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
/* Only while "enable" is on: neighbours, address family, object group and the router id. */
int ZEXconfig_check_mpls_ldp(ZEXconfigs *cfgs, ZEXconfig_mpls_ldp_t *ldp, ZEXobject_error_description *err);
/* Validates the object group that the LDP node names. The attribute check of the same name looks
   at a proposed value, while this one gets the node with the value already stored. */
int ZEXconfig_check_mpls_ldp_advertisements(ZEXconfigs *cfgs, ZEXconfig_mpls_ldp_t *ldp, ZEXobject_error_description *err);
/* 1 when the candidate LDP node is the default one and no candidate
 * interface has "ldp-enable", 0 otherwise, -1 on error. */
int ZEXconfig_mpls_ldp_is_default(ZEXconfigs *cfgs, ZEXconfig_mpls_ldp_t *ldp, ZEXobject_error_description *err);
/* Sets each flag to 1 when some candidate IP interface has "mpls-enable"
 * (respectively "ldp-enable"); leaves it untouched otherwise. 0, or -1. */
int ZEXconfig_check_mpls_ldp_candidate_interfaces(ZEXconfigs *cfgs, uint8_t *is_mpls_ifaces_active,
                                                  uint8_t *is_ldp_ifaces_active);
/* Warns (never refuses) when the hold time is less than the interval: 0, or
 * -1 on a null argument. */
int ZEXconfig_mpls_ldp_is_hello_holdtime_less(const int32_t *holdtime, const int32_t *interval, const char *prefix,
                                              ZEXobject_error_description *err);
/* The prefix-list removal guard's LDP step on the LDP node: 1 with the use
 * message written when the IPv4 address family names the IPv4 list, 0
 * otherwise, -1 on a null argument. */
int ZEXconfig_routing_pl_check_if_used_ldp(const void *ldp, const char *name, ZEXobject_error_description *err,
                                           uint32_t ip_version);

/* "ptr" is the proposed value and "o" still holds the old one, so a rule that compares two
   attributes has to take the new one from "ptr" and the other from the node. */
int ZEXconfig_check_mpls_ldp_keepalive(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_mpls_ldp_router_id(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_mpls_ldp_hello_holdtime(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_mpls_ldp_hello_interval(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
/* The hold time and the interval are set one at a time, so while both are being changed one of
   them is compared with a stale partner; a poor pair is therefore warned about and not refused. */
int ZEXconfig_check_mpls_ldp_targeted_hello_holdtime(void *root, void *o, const void *ptr, uint32_t size,
                                                     ZEXobject_error_description *err);
int ZEXconfig_check_mpls_ldp_targeted_hello_interval(void *root, void *o, const void *ptr, uint32_t size,
                                                     ZEXobject_error_description *err);
int ZEXconfig_check_mpls_ldp_advertisements_object_group(void *root, void *o, const void *ptr, uint32_t size,
                                                         ZEXobject_error_description *err);

/* ---- LDP neighbours and the IPv4 address family ------------------------------ */
ZEXobject_ref_t *ZEXconfig_mpls_ldp_neighbors_reflection_init(void);
void ZEXconfig_init_mpls_ldp_neighbors(void *o, void *parent);
/* The allocation, creation and search calls share one signature, so the compiler does not notice
   when one is passed in place of another. */
int ZEXconfig_mpls_ldp_neighbors_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_mpls_ldp_neighbors_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_mpls_ldp_neighbors_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* The root comes first here, unlike in the calls above. The buffer, its size and the used length
   are passed by address, so the call can replace them; read "*buffer" again afterwards and keep no
   old copy of the pointer. */
int ZEXconfig_mpls_ldp_neighbors_names_get(void *root, void *list, const char *request, char **buffer, uint32_t *size,
                                           uint32_t *used);
int ZEXconfig_check_mpls_ldp_neighbors(ZEXconfigs *cfgs, ZEXconfig_mpls_ldp_neighbors_t *list,
                                       ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_mpls_ldp_neighbor_reflection_init(void);
void ZEXconfig_init_mpls_ldp_neighbor(void *o, void *parent);
int ZEXconfig_mpls_ldp_neighbor_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
/* Works on one neighbour but also receives the whole configuration, which gives it access to the
   LDP node's timers for fields left at -1. */
int ZEXconfig_check_mpls_ldp_neighbor(ZEXconfigs *cfgs, ZEXconfig_mpls_ldp_neighbor_t *n, ZEXobject_error_description *err);
const char *ZEXconfig_mpls_ldp_neighbor_name_get(const void *o);
int ZEXconfig_mpls_ldp_neighbor_name_set(void *o, const char *name);
int ZEXconfig_check_mpls_ldp_neighbor_keepalive(void *root, void *o, const void *ptr, uint32_t size,
                                                ZEXobject_error_description *err);
int ZEXconfig_check_mpls_ldp_neighbor_targeted_hello_holdtime(void *root, void *o, const void *ptr, uint32_t size,
                                                              ZEXobject_error_description *err);
int ZEXconfig_check_mpls_ldp_neighbor_targeted_hello_interval(void *root, void *o, const void *ptr, uint32_t size,
                                                              ZEXobject_error_description *err);

ZEXobject_ref_t *ZEXconfig_mpls_ldp_af_ipv4_reflection_init(void);
void ZEXconfig_init_mpls_ldp_af_ipv4(void *o, void *parent);
int ZEXconfig_mpls_ldp_af_ipv4_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_mpls_ldp_af_ipv4(ZEXconfigs *cfgs, ZEXconfig_mpls_ldp_af_ipv4_t *af, ZEXobject_error_description *err);
/* Judges the address stored in the address family during validation; the next declaration judges a
   proposed one before it is stored. */
int ZEXconfig_check_mpls_ldp_af_ipv4_transport_address_correctness(ZEXconfigs *cfgs, ZEXconfig_mpls_ldp_af_ipv4_t *af,
                                                                   ZEXobject_error_description *err);
int ZEXconfig_check_mpls_ldp_af_ipv4_transport_address(void *root, void *o, const void *ptr, uint32_t size,
                                                       ZEXobject_error_description *err);
int ZEXconfig_check_mpls_ldp_af_ipv4_prefix_list(void *root, void *o, const void *ptr, uint32_t size,
                                                 ZEXobject_error_description *err);
/* 0 when the address may serve as LDP transport address, else -1 with the
 * reason appended (an address that is not valid is only logged). */
int check_addr_as_transport_address(const network_ip_address_t *addr, ZEXobject_error_description *err);
/* The router-id walk's handler (ctx: the error record). */
int32_t check_ip_source_handler(void *ctx, const network_ip_address_t *addr, uint32_t unit);

/* ---- L2VPN node and pseudowire classes ---------------------------------------- */
ZEXobject_ref_t *ZEXconfig_mpls_l2vpn_reflection_init(void);
void ZEXconfig_init_mpls_l2vpn(void *o, void *parent);
int ZEXconfig_mpls_l2vpn_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_mpls_l2vpn(ZEXconfigs *cfgs, ZEXconfig_mpls_l2vpn_t *l2vpn, ZEXobject_error_description *err);
/* 1 when the node equals the default configuration's, 0 when not, -1. */
int ZEXconfig_mpls_l2vpn_is_default(ZEXconfigs *cfgs, ZEXconfig_mpls_l2vpn_t *l2vpn, ZEXobject_error_description *err);
/* 1 when an EoMPLS instance of the candidate in use forwards LLDP (STP). */
int ZEXconfig_mpls_l2vpn_is_lldp_forwarding_enabled(ZEXconfigs *cfgs);
int ZEXconfig_mpls_l2vpn_is_stp_forwarding_enabled(ZEXconfigs *cfgs);

ZEXobject_ref_t *ZEXconfig_mpls_l2vpn_pw_classes_reflection_init(void);
void ZEXconfig_init_mpls_l2vpn_pw_classes(void *o, void *parent);
int ZEXconfig_mpls_l2vpn_pw_classes_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_mpls_l2vpn_pw_classes_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_mpls_l2vpn_pw_classes_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* Takes no error record, so a miss cannot be explained by the call; the caller has to write the
   message itself. */
int ZEXconfig_mpls_l2vpn_pw_classes_search_pw_class_by_name(const void *list, const char *name);
int ZEXconfig_mpls_l2vpn_pw_classes_names_get(void *root, void *list, const char *request, char **buffer, uint32_t *size,
                                              uint32_t *used);
ZEXobject_ref_t *ZEXconfig_mpls_l2vpn_pw_class_reflection_init(void);
void ZEXconfig_init_mpls_l2vpn_pw_class(void *o, void *parent);
int ZEXconfig_mpls_l2vpn_pw_class_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
/* The class name (the system's jumbo-frames check names classes with it). */
const char *ZEXconfig_mpls_l2vpn_pw_class_name_get(const void *pw_class);
/* The name is the key that pseudowires store in "pw_class", and changing it here does not touch
   their copies. */
int ZEXconfig_mpls_l2vpn_pw_class_name_set(void *o, const char *name);
int ZEXconfig_check_mpls_l2vpn_pw_class_mtu(void *root, void *o, const void *ptr, uint32_t size,
                                            ZEXobject_error_description *err);

/* ---- Pseudowires ------------------------------------------------------------ */
ZEXobject_ref_t *ZEXconfig_mpls_l2vpn_pws_reflection_init(void);
void ZEXconfig_init_mpls_l2vpn_pws(void *o, void *parent);
int ZEXconfig_mpls_l2vpn_pws_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_mpls_l2vpn_pws_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_mpls_l2vpn_pws_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_mpls_l2vpn_pws_names_get(void *root, void *list, const char *request, char **buffer, uint32_t *size,
                                       uint32_t *used);
/* Looks for the interface descriptor alone, without the type and instance name that complete the
   key. */
int ZEXconfig_mpls_l2vpn_pws_search_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc);
/* One instance can own several pseudowires, as the interface is part of their key, so this gives
   one of them and serves to tell whether there is one at all. */
int ZEXconfig_mpls_l2vpn_pws_search_first_pw_by_parent_name(const void *list, const char *name);
/* The id is not unique by itself, since the neighbour id is also part of the key; hence "first".
   The list is const but the record returned is not, so the compiler does not stop a caller from
   changing the list through it. */
ZEXconfig_mpls_l2vpn_pw_t *ZEXconfig_mpls_l2vpn_pws_search_first_pw_by_id(const void *list, uint32_t id);
#pragma GCC visibility push(hidden) /* shared inside the library only */
/* The pseudowire creation rules that read the autodiscoveries, run again on
 * every pseudowire in use of the root for the validation: 0 when they hold;
 * -1 with the pseudowire's path and the create's reason in err. */
int ZEXconfig_mpls_l2vpn_pws_check_creation_rules(void *root, ZEXobject_error_description *err);
/* Likewise the autodiscovery creation rule that reads the pseudowires. */
int ZEXconfig_mpls_l2vpn_autodiscoveries_check_creation_rules(void *root, ZEXobject_error_description *err);
#pragma GCC visibility pop
int ZEXconfig_check_mpls_l2vpn_pws(ZEXconfigs *cfgs, ZEXconfig_mpls_l2vpn_pws_t *list, ZEXobject_error_description *err);
/* Needed because pseudowires hold their parent's type and name as plain values, which can outlive
   the instance they refer to. */
int ZEXconfig_check_mpls_l2vpn_pws_parent_names(ZEXconfigs *cfgs, ZEXconfig_mpls_l2vpn_pws_t *list,
                                                ZEXobject_error_description *err);
int ZEXconfig_check_mpls_l2vpn_pw(ZEXconfigs *cfgs, ZEXconfig_mpls_l2vpn_pw_t *pw, ZEXobject_error_description *err);
int ZEXconfig_check_mpls_l2vpn_pw_neighbor_address(void *root, void *o, const void *ptr, uint32_t size,
                                                   ZEXobject_error_description *err);
int ZEXconfig_check_mpls_l2vpn_pw_pw_class(void *root, void *o, const void *ptr, uint32_t size,
                                           ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_mpls_l2vpn_pw_reflection_init(void);
void ZEXconfig_init_mpls_l2vpn_pw(void *o, void *parent);
int ZEXconfig_mpls_l2vpn_pw_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
/* The key is spread over three fields, so its text has to be composed. With two static name
   buffers used in turn, two names can stand in one message, but a third call overwrites the first;
   copy a name that must last longer. */
const char *ZEXconfig_mpls_l2vpn_pw_name_get(const void *o);
/* The reverse way: one text has to fill the type, the instance name and the interface together,
   and the int result leaves room to report a text that does not parse. */
int ZEXconfig_mpls_l2vpn_pw_name_set(void *o, const char *name);
int ZEXconfig_mpls_l2vpn_pw_byte_order(void *o, int order);

/* ---- EoMPLS instances ----------------------------------------------------------- */
int ZEXconfig_eompls_type_parse(const char *text, uint32_t *value);
const char *ZEXconfig_eompls_type_stringize(uint32_t value);
int ZEXconfig_mpls_l2vpn_eompls_transport_mode_parse(const char *text, uint32_t *value);
const char *ZEXconfig_mpls_l2vpn_eompls_transport_mode_stringize(uint32_t value);
ZEXobject_ref_t *ZEXconfig_mpls_l2vpn_eomplses_reflection_init(void);
void ZEXconfig_init_mpls_l2vpn_eomplses(void *o, void *parent);
int ZEXconfig_mpls_l2vpn_eomplses_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_mpls_l2vpn_eomplses_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_mpls_l2vpn_eomplses_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_mpls_l2vpn_eomplses_search_eompls_by_name(const void *list, const char *name);
int ZEXconfig_mpls_l2vpn_eomplses_names_get(void *root, void *list, const char *request, char **buffer, uint32_t *size,
                                            uint32_t *used);
int ZEXconfig_check_mpls_l2vpn_eomplses(ZEXconfigs *cfgs, ZEXconfig_mpls_l2vpn_eomplses_t *list,
                                        ZEXobject_error_description *err);
int ZEXconfig_check_mpls_l2vpn_eompls(ZEXconfigs *cfgs, ZEXconfig_mpls_l2vpn_eompls_t *e, ZEXobject_error_description *err);
int ZEXconfig_check_mpls_l2vpn_eompls_interface(void *root, void *o, const void *ptr, uint32_t size,
                                                ZEXobject_error_description *err);
int ZEXconfig_check_mpls_l2vpn_eompls_bridge_group(void *root, void *o, const void *ptr, uint32_t size,
                                                   ZEXobject_error_description *err);
/* Forwarding a protocol here affects other areas, which ask through the LLDP and STP queries above
   whether an instance forwards it. */
int ZEXconfig_check_mpls_l2vpn_eompls_l2proto_forward(void *root, void *o, const void *ptr, uint32_t size,
                                                      ZEXobject_error_description *err);
/* 1 for a p2p instance, else the "enable" of its bridge (0 out of range). */
int ZEXconfig_eompls_bridge_is_enabled(const void *root, const ZEXconfig_mpls_l2vpn_eompls_t *e);
ZEXobject_ref_t *ZEXconfig_mpls_l2vpn_eompls_reflection_init(void);
void ZEXconfig_init_mpls_l2vpn_eompls(void *o, void *parent);
/* Takes the instance's pseudowires and (VPLS) its autodiscovery with it. */
int ZEXconfig_mpls_l2vpn_eompls_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
const char *ZEXconfig_mpls_l2vpn_eompls_name_get(const void *o);
int ZEXconfig_mpls_l2vpn_eompls_name_set(void *o, const char *name);

/* ---- VPLS autodiscovery and route targets ------------------------------------ */
ZEXobject_ref_t *ZEXconfig_mpls_l2vpn_autodiscoveries_reflection_init(void);
void ZEXconfig_init_mpls_l2vpn_autodiscoveries(void *o, void *parent);
int ZEXconfig_mpls_l2vpn_autodiscoveries_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_mpls_l2vpn_autodiscoveries_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* Takes the slot index from the caller and has no error record. The two lists of pointers in this
   header declare such a call, together with clear and filter calls; the inline lists do not. */
int ZEXconfig_mpls_l2vpn_autodiscoveries_private(void *list, const char *name, uint32_t idx, void *root);
int ZEXconfig_mpls_l2vpn_autodiscoveries_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_mpls_l2vpn_autodiscoveries_names_get(void *root, void *list, const char *request, char **buffer,
                                                   uint32_t *size, uint32_t *used);
/* Works by index and not by name, so the caller finds the position first and must not go on using
   a pointer to that element afterwards. */
int ZEXconfig_mpls_l2vpn_autodiscoveries_clear(void *list, uint32_t idx);
/* The filter is prepared from its text first and then passed to the call below for one element
   after another; the order matters because the second call receives no text. */
int ZEXconfig_mpls_l2vpn_autodiscoveries_filter_init(void *filter, const char *text);
int ZEXconfig_mpls_l2vpn_autodiscoveries_filter_is_filtered_object(void *filter, const void *element);
/* This and the next call answer the same question in two forms: an int for callers that work with
   positions, and the record's address for those that read it. */
int ZEXconfig_mpls_l2vpn_autodiscoveries_get_idx_autodiscovery_by_name(const void *list, const char *name);
ZEXconfig_mpls_l2vpn_autodiscovery_t *ZEXconfig_mpls_l2vpn_autodiscoveries_search_autodiscovery_by_name(const void *list,
                                                                                                       const char *name);
ZEXconfig_mpls_l2vpn_autodiscovery_t *ZEXconfig_mpls_l2vpn_autodiscoveries_search_first_autodiscovery_by_id(
    const void *list, uint32_t vpn_id);
ZEXobject_ref_t *ZEXconfig_mpls_l2vpn_autodiscovery_reflection_init(void);
void ZEXconfig_init_mpls_l2vpn_autodiscovery(void *o, void *parent);
/* Declared for the elements of the two pointer lists alone: such an element has no place of its
   own inside the node that could serve as a pattern. */
void *ZEXconfig_mpls_l2vpn_autodiscovery_default_get(void);
int ZEXconfig_mpls_l2vpn_autodiscovery_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_mpls_l2vpn_autodiscovery_type_parse(const char *text, uint32_t *value);
int ZEXconfig_mpls_l2vpn_autodiscovery_parse_id(const char *text, ZEXconfig_mpls_l2vpn_autodiscovery_id_t *id);
/* Writes into the caller's buffer, bounded by "size", and so does not use up one of the two shared
   name buffers. */
int ZEXconfig_mpls_l2vpn_autodiscovery_stringize_id(const ZEXconfig_mpls_l2vpn_autodiscovery_id_t *id, char *buffer,
                                                    size_t size);
/* Compares two keys by type and name. A plain compare of the 36 bytes would also take in whatever
   follows the terminator in the name field. */
int ZEXconfig_mpls_l2vpn_autodiscovery_cmp_id(const ZEXconfig_mpls_l2vpn_autodiscovery_id_t *a,
                                              const ZEXconfig_mpls_l2vpn_autodiscovery_id_t *b);
const char *ZEXconfig_mpls_l2vpn_autodiscovery_name_get(const void *o);
int ZEXconfig_mpls_l2vpn_autodiscovery_name_set(void *o, const char *name);
int ZEXconfig_mpls_l2vpn_autodiscovery_byte_order(void *o, int order);
int ZEXconfig_check_mpls_l2vpn_autodiscovery(ZEXconfigs *cfgs, ZEXconfig_mpls_l2vpn_autodiscovery_t *a,
                                             ZEXobject_error_description *err);
int ZEXconfig_check_mpls_l2vpn_autodiscovery_vpn_id(void *root, void *o, const void *ptr, uint32_t size,
                                                    ZEXobject_error_description *err);
int ZEXconfig_check_mpls_l2vpn_autodiscovery_mtu(void *root, void *o, const void *ptr, uint32_t size,
                                                 ZEXobject_error_description *err);
/* The "ve-id" and its range are set separately, so each check sees one new value and finds the
   other only in the stored node; the order in which they are entered can matter. */
int ZEXconfig_check_mpls_l2vpn_autodiscovery_ve_id(void *root, void *o, const void *ptr, uint32_t size,
                                                   ZEXobject_error_description *err);
int ZEXconfig_check_mpls_l2vpn_autodiscovery_ve_range(void *root, void *o, const void *ptr, uint32_t size,
                                                      ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_mpls_l2vpn_autodiscovery_targets_reflection_init(void);
void ZEXconfig_init_mpls_l2vpn_autodiscovery_targets(void *o, void *parent);
/* Adds to one list of one kind. The 32 slots are counted separately for import and export, so a
   full import list leaves room for export targets. */
int ZEXconfig_mpls_l2vpn_autodiscovery_targets_alloc(void *list, const char *name, void *root,
                                                     ZEXobject_error_description *err);
int ZEXconfig_mpls_l2vpn_autodiscovery_targets_create(void *list, const char *name, void *root,
                                                      ZEXobject_error_description *err);
int ZEXconfig_mpls_l2vpn_autodiscovery_targets_private(void *list, const char *name, uint32_t idx, void *root);
int ZEXconfig_mpls_l2vpn_autodiscovery_targets_search(void *list, const char *name, void *root,
                                                      ZEXobject_error_description *err);
int ZEXconfig_mpls_l2vpn_autodiscovery_targets_names_get(void *root, void *list, const char *request, char **buffer,
                                                         uint32_t *size, uint32_t *used);
int ZEXconfig_mpls_l2vpn_autodiscovery_targets_clear(void *list, uint32_t idx);
int ZEXconfig_mpls_l2vpn_autodiscovery_targets_filter_init(void *filter, const char *text);
int ZEXconfig_mpls_l2vpn_autodiscovery_targets_filter_is_filtered_object(void *filter, const void *element);
ZEXobject_ref_t *ZEXconfig_mpls_l2vpn_autodiscovery_target_reflection_init(void);
void ZEXconfig_init_mpls_l2vpn_autodiscovery_target(void *o, void *parent);
void *ZEXconfig_mpls_l2vpn_autodiscovery_target_default_get(void);
int ZEXconfig_mpls_l2vpn_autodiscovery_target_default(void *o, void *root, ZEXobject_error_description *err,
                                                      uint32_t flags);
/* The name is the community alone, without the kind. The same text can stand in both the import
   and the export list, so a message needs the list's path as well to be clear. */
const char *ZEXconfig_mpls_l2vpn_autodiscovery_target_name_get(const void *o);
int ZEXconfig_mpls_l2vpn_autodiscovery_target_name_set(void *o, const char *name);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
