/*
 * SNMP: the top-level node "snmp-server", with its communities, users, trap
 * sinks and views.
 *
 * One area of the system and management services; consumers include
 * zexconfig/services_system.h, which includes every area.
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_SERVICES_SYSTEM_SNMP_H
#define ZEXCONFIG_SERVICES_SYSTEM_SNMP_H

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

/* "snmp-server": ZEXconfig_type__snmp_server (381), 132,794 bytes at root offset 60,705,731. */
/* The agent's four inline lists: 32 communities of 779 bytes, 16 users of
 * 1,909 bytes, 10 trap sinks of 706 bytes and 32 views of 2,178 bytes, each
 * behind its list header. */
#define ZEXCONFIG_SNMP_COMMUNITIES_MAX 32
#define ZEXCONFIG_SNMP_USERS_MAX 16
#define ZEXCONFIG_SNMP_SINKS_MAX 10
#define ZEXCONFIG_SNMP_VIEWS_MAX 32

/* A community: its eight-field key is its whole content. The name is stored
 * as the key wrote it (the encrypted text form when encrypted). */
#define ZEXCONFIG_SNMP_COMMUNITY_NAME_SIZE 654
#define ZEXCONFIG_SNMP_COMMUNITY_TOKEN_MAX 515   /* longest name token */
#define ZEXCONFIG_SNMP_NAME_SIZE 32               /* VRF, view and group names */
typedef enum {
    ZEXCONFIG_SNMP_ENCRYPTION_PLAIN = 1,
    ZEXCONFIG_SNMP_ENCRYPTION_ENCRYPT = 2
} ZEXconfig_snmp_encryption_state_t;
typedef enum {
    ZEXCONFIG_SNMP_ADDRESS_IPV4 = 1,
    ZEXCONFIG_SNMP_ADDRESS_IPV6 = 2,
    ZEXCONFIG_SNMP_ADDRESS_CLIENT_LIST = 3,
    ZEXCONFIG_SNMP_ADDRESS_ANY = 4
} ZEXconfig_snmp_address_type_t;
typedef struct ZEX_PACKED ZEXconfig_snmp_community {
    ZEXobject_header_t hdr;
    char name[ZEXCONFIG_SNMP_COMMUNITY_NAME_SIZE];
    uint32_t encryption_state;   /* 1 plain, 2 encrypted, 0 unset */
    char vrf[ZEXCONFIG_SNMP_NAME_SIZE];          /* empty: the global VRF */
    uint32_t access;             /* 1 "ro", 2 "rw" */
    uint32_t version;            /* 1 "v1", 2 "v2c", 3 "v3", 4 "any" */
    char view[ZEXCONFIG_SNMP_NAME_SIZE];         /* empty: no view */
    uint32_t address_type;       /* ZEXconfig_snmp_address_type_t, 0 unset */
    union {
        network_ip_address_t ip;                       /* IPv4, IPv6, any (empty) */
        char group[ZEXCONFIG_SNMP_NAME_SIZE];          /* client list: a network object group */
    } address;
} ZEXconfig_snmp_community_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_snmp_community_t) == 779, "snmp_community record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_community_t, encryption_state) == 663, "snmp_community encryption_state");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_community_t, vrf) == 667, "snmp_community vrf");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_community_t, access) == 699, "snmp_community access");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_community_t, version) == 703, "snmp_community version");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_community_t, view) == 707, "snmp_community view");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_community_t, address_type) == 739, "snmp_community address_type");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_community_t, address) == 743, "snmp_community address");
typedef struct ZEX_PACKED ZEXconfig_snmp_communities {
    ZEXobject_header_t hdr;
    ZEXconfig_snmp_community_t element[ZEXCONFIG_SNMP_COMMUNITIES_MAX];
} ZEXconfig_snmp_communities_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_snmp_communities_t) == 24937, "snmp_communities record size");

/* An SNMPv3 user, keyed by its name, with up to 8 addresses and 8 client
 * lists (network object groups). The keys are password values. */
#define ZEXCONFIG_SNMP_USER_NAME_SIZE 65
#define ZEXCONFIG_SNMP_USER_ADDRESSES_MAX 8
#define ZEXCONFIG_SNMP_USER_CLIENT_LISTS_MAX 8
typedef struct ZEX_PACKED ZEXconfig_snmp_user_address {
    ZEXobject_header_t hdr;
    network_ip_address_t address;   /* the key */
} ZEXconfig_snmp_user_address_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_snmp_user_address_t) == 45, "snmp_user_address record size");
typedef struct ZEX_PACKED ZEXconfig_snmp_user_addresses {
    ZEXobject_header_t hdr;
    ZEXconfig_snmp_user_address_t element[ZEXCONFIG_SNMP_USER_ADDRESSES_MAX];
} ZEXconfig_snmp_user_addresses_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_snmp_user_addresses_t) == 369, "snmp_user_addresses record size");
typedef struct ZEX_PACKED ZEXconfig_snmp_user_client_list {
    ZEXobject_header_t hdr;
    char name[ZEXCONFIG_SNMP_NAME_SIZE];   /* the key */
} ZEXconfig_snmp_user_client_list_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_snmp_user_client_list_t) == 41, "snmp_user_client_list record size");
typedef struct ZEX_PACKED ZEXconfig_snmp_user_client_lists {
    ZEXobject_header_t hdr;
    ZEXconfig_snmp_user_client_list_t element[ZEXCONFIG_SNMP_USER_CLIENT_LISTS_MAX];
} ZEXconfig_snmp_user_client_lists_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_snmp_user_client_lists_t) == 337, "snmp_user_client_lists record size");
typedef struct ZEX_PACKED ZEXconfig_snmp_user {
    ZEXobject_header_t hdr;
    char name[ZEXCONFIG_SNMP_USER_NAME_SIZE];   /* the key */
    char vrf[ZEXCONFIG_SNMP_NAME_SIZE];          /* "vrf-instance" */
    uint32_t authentication_access;             /* 1 "auth", 2 "priv" */
    uint32_t authentication_algorithm;          /* 1 "sha1", 2 "md5" */
    ZEXconfig_password_t authentication_password;
    uint32_t privacy_algorithm;                 /* 1 "aes128", 2 "des", 3 "aes256" */
    ZEXconfig_password_t privacy_password;
    uint32_t access;                            /* 1 "ro", 2 "rw" */
    uint8_t enable;
    char view[ZEXCONFIG_SNMP_NAME_SIZE];
    ZEXconfig_snmp_user_addresses_t addresses;        /* "addresses" */
    ZEXconfig_snmp_user_client_lists_t client_lists;  /* "client-lists" */
} ZEXconfig_snmp_user_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_snmp_user_t) == 1909, "snmp_user record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_user_t, vrf) == 74, "snmp_user vrf");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_user_t, authentication_access) == 106, "snmp_user authentication_access");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_user_t, authentication_password) == 114, "snmp_user authentication_password");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_user_t, privacy_algorithm) == 638, "snmp_user privacy_algorithm");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_user_t, privacy_password) == 642, "snmp_user privacy_password");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_user_t, access) == 1166, "snmp_user access");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_user_t, enable) == 1170, "snmp_user enable");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_user_t, view) == 1171, "snmp_user view");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_user_t, addresses) == 1203, "snmp_user addresses");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_user_t, client_lists) == 1572, "snmp_user client_lists");
typedef struct ZEX_PACKED ZEXconfig_snmp_users {
    ZEXobject_header_t hdr;
    ZEXconfig_snmp_user_t element[ZEXCONFIG_SNMP_USERS_MAX];
} ZEXconfig_snmp_users_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_snmp_users_t) == 30553, "snmp_users record size");

/* A trap sink ("snmp-server host"), keyed by its address and VRF. */
#define ZEXCONFIG_SNMP_SINK_COMMUNITY_SIZE 516
typedef struct ZEX_PACKED ZEXconfig_snmp_sink {
    ZEXobject_header_t hdr;
    network_ip_address_t address;                        /* key */
    uint32_t port;                                       /* "port", 162 */
    char community[ZEXCONFIG_SNMP_SINK_COMMUNITY_SIZE];  /* "community" */
    ZEXconfig_ip_source_t ip_source;                     /* "ip-source" */
    uint32_t version;                                    /* "version", 2 "v2c" */
    char vrf[ZEXCONFIG_SNMP_NAME_SIZE];                  /* key, empty: the global VRF */
    char username[ZEXCONFIG_SNMP_USER_NAME_SIZE];        /* "username" */
} ZEXconfig_snmp_sink_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_snmp_sink_t) == 706, "snmp_sink record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_sink_t, port) == 45, "snmp_sink port");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_sink_t, community) == 49, "snmp_sink community");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_sink_t, ip_source) == 565, "snmp_sink ip_source");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_sink_t, version) == 605, "snmp_sink version");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_sink_t, vrf) == 609, "snmp_sink vrf");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_sink_t, username) == 641, "snmp_sink username");
typedef struct ZEX_PACKED ZEXconfig_snmp_sinks {
    ZEXobject_header_t hdr;
    ZEXconfig_snmp_sink_t element[ZEXCONFIG_SNMP_SINKS_MAX];
} ZEXconfig_snmp_sinks_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_snmp_sinks_t) == 7069, "snmp_sinks record size");

/* A view: a named set of OIDs, each included in or excluded from it. */
#define ZEXCONFIG_SNMP_VIEW_OIDS_MAX 8
#define ZEXCONFIG_SNMP_VIEW_NAME_SIZE 32
#define ZEXCONFIG_SNMP_OID_SIZE 256
typedef struct ZEX_PACKED ZEXconfig_snmp_view_oid {
    ZEXobject_header_t hdr;
    char oid[ZEXCONFIG_SNMP_OID_SIZE];   /* the key: digits and dots */
    uint8_t included;                    /* "included", true after init */
} ZEXconfig_snmp_view_oid_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_snmp_view_oid_t) == 266, "snmp_view_oid record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_view_oid_t, included) == 265, "snmp_view_oid included");
typedef struct ZEX_PACKED ZEXconfig_snmp_view_oids {
    ZEXobject_header_t hdr;
    ZEXconfig_snmp_view_oid_t element[ZEXCONFIG_SNMP_VIEW_OIDS_MAX];
} ZEXconfig_snmp_view_oids_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_snmp_view_oids_t) == 2137, "snmp_view_oids record size");
typedef struct ZEX_PACKED ZEXconfig_snmp_view {
    ZEXobject_header_t hdr;
    char name[ZEXCONFIG_SNMP_VIEW_NAME_SIZE];   /* the key */
    ZEXconfig_snmp_view_oids_t oids;            /* "oids" */
} ZEXconfig_snmp_view_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_snmp_view_t) == 2178, "snmp_view record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_view_t, oids) == 41, "snmp_view oids");
typedef struct ZEX_PACKED ZEXconfig_snmp_views {
    ZEXobject_header_t hdr;
    ZEXconfig_snmp_view_t element[ZEXCONFIG_SNMP_VIEWS_MAX];
} ZEXconfig_snmp_views_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_snmp_views_t) == 69705, "snmp_views record size");

#define ZEXCONFIG_SNMP_TEXT_SIZE 256
typedef struct ZEX_PACKED ZEXconfig_snmp_server {
    ZEXobject_header_t hdr;
    uint8_t enable;                       /* "enable"; read by the tunnels' trap check */
    uint32_t link_trap_mode;              /* "link-trap-mode": 1 ietf, 2 cisco, 0 unset */
    uint32_t dscp;                        /* "dscp", 0..63 */
    char sys_contact[ZEXCONFIG_SNMP_TEXT_SIZE];
    char sys_location[ZEXCONFIG_SNMP_TEXT_SIZE];
    ZEXconfig_snmp_communities_t communities;
    ZEXconfig_snmp_users_t users;
    ZEXconfig_snmp_sinks_t sinks;
    ZEXconfig_snmp_views_t views;
} ZEXconfig_snmp_server_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_snmp_server_t) == 132794, "snmp_server record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_server_t, enable) == 9, "snmp_server enable");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_server_t, link_trap_mode) == 10, "snmp_server link_trap_mode");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_server_t, dscp) == 14, "snmp_server dscp");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_server_t, sys_contact) == 18, "snmp_server sys_contact");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_server_t, sys_location) == 274, "snmp_server sys_location");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_server_t, communities) == 530, "snmp_server communities");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_server_t, users) == 25467, "snmp_server users");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_server_t, views) == 63089, "snmp_server views");
#define ZEXCONFIG_SNMP_SERVER_SINKS_OFFSET 56020  /* "sinks" (SNMP server hosts), read by other areas */
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_snmp_server_t, sinks) == ZEXCONFIG_SNMP_SERVER_SINKS_OFFSET, "snmp_server sinks");
ZEXobject_ref_t *ZEXconfig_snmp_server_reflection_init(void);
void ZEXconfig_init_snmp_server(void *o, void *parent);
int ZEXconfig_snmp_server_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
ZEXobject_ref_t *ZEXconfig_snmp_communities_reflection_init(void);
void ZEXconfig_init_snmp_communities(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_snmp_users_reflection_init(void);
void ZEXconfig_init_snmp_users(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_snmp_sinks_reflection_init(void);
void ZEXconfig_init_snmp_sinks(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_snmp_views_reflection_init(void);
void ZEXconfig_init_snmp_views(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_snmp_view_reflection_init(void);
void ZEXconfig_init_snmp_view(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_snmp_view_oids_reflection_init(void);
void ZEXconfig_init_snmp_view_oids(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_snmp_view_oid_reflection_init(void);
void ZEXconfig_init_snmp_view_oid(void *o, void *parent);

/* The view and OID lists' callbacks (see zexconfig/object.h).  A view name
 * holds at most 31 characters; an OID at most 255 digits and dots, neither
 * first nor last a dot.  A key that does not parse is refused with a log
 * line only; a full list with its maximum-number message. */
int ZEXconfig_snmp_views_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_snmp_views_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_snmp_views_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_snmp_views_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *buffer_size,
                                   uint32_t *length);
const char *ZEXconfig_snmp_view_name_get(const void *element);
int ZEXconfig_snmp_view_name_set(void *element, const char *name);
int ZEXconfig_snmp_view_parse(const char *str, void *view);
int ZEXconfig_snmp_view_oids_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_snmp_view_oids_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_snmp_view_oids_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_snmp_view_oids_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *buffer_size,
                                       uint32_t *length);
const char *ZEXconfig_snmp_view_oid_name_get(const void *element);
int ZEXconfig_snmp_view_oid_name_set(void *element, const char *name);
int ZEXconfig_snmp_view_oid_parse(const char *str, void *oid);
/* Resets: a view is refused while a community or user names it. */
int ZEXconfig_snmp_view_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_snmp_view_oid_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
/* 1 when the root's agent holds a view of exactly that name, else 0. */
int ZEXconfig_snmp_view_is_exist(const void *root, const char *name);
/* 0 when the three arguments are given. */
int ZEXconfig_check_snmp_view(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
int ZEXconfig_check_snmp_view_oid(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
/* 1 when the two records are equal byte for byte, else 0. */
int ZEXconfig_snmp_views_are_equal(const void *a, const void *b);
int ZEXconfig_snmp_view_oids_are_equal(const void *a, const void *b);

/* Attribute checks of the agent: "dscp" 0..63, contact and location texts
 * of at most 256 bytes. */
int ZEXconfig_check_snmp_server_dscp(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_snmp_server_sys_contact(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_snmp_server_sys_location(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);

/* The agent's enumerations: link trap mode (1 "ietf", 2 "cisco"), access
 * (1 "ro", 2 "rw") and SNMP version (1 "v1", 2 "v2c", 3 "v3", 4 "any"), with
 * the user's and sink's forwarding pairs.  A parse answers 0, or -1 after
 * storing 0. */
int ZEXconfig_snmp_server_link_trap_mode_parse(const char *str, uint32_t *data);
const char *ZEXconfig_snmp_server_link_trap_mode_stringize(uint32_t value);
int ZEXconfig_snmp_access_parse(const char *str, uint32_t *data);
const char *ZEXconfig_snmp_access_stringize(uint32_t value);
int ZEXconfig_snmp_version_parse(const char *str, uint32_t *data);
const char *ZEXconfig_snmp_version_stringize(uint32_t value);
int ZEXconfig_snmp_user_access_parse(const char *str, uint32_t *data);
const char *ZEXconfig_snmp_user_access_stringize(uint32_t value);
int ZEXconfig_snmp_sink_version_parse(const char *str, uint32_t *data);
const char *ZEXconfig_snmp_sink_version_stringize(uint32_t value);

/* ---- SNMP communities, users and trap sinks ---- */
/* Communities: the key "NAME plain|encrypt [ro|rw [VRF|1 [VERSION [VIEW|1
 * ADDRESS-TYPE [ADDRESS]]]]]" is the element's whole content. */
ZEXobject_ref_t *ZEXconfig_snmp_community_reflection_init(void);
void ZEXconfig_init_snmp_community(void *o, void *parent);
int ZEXconfig_snmp_community_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_snmp_community_parse(const char *str, void *community);
int ZEXconfig_snmp_address_parse(const char *str, void *community);
const char *ZEXconfig_snmp_community_name_get(const void *element);
int ZEXconfig_snmp_community_name_set(void *element, const char *name);
int ZEXconfig_snmp_communities_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_snmp_communities_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_snmp_communities_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* The stored names, only of the encryption state the filter names ("plain",
 * "encrypt"; any other filter lists all). */
int ZEXconfig_snmp_communities_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *buffer_size,
                                         uint32_t *length);
/* 0 when the community may join the list: its VRF, object group and view
 * exist, and communities of the same name agree with it; else -1 with the
 * reason. */
int ZEXconfig_snmp_communities_is_allow_add_community(void *root, const void *community, ZEXobject_error_description *err);
/* The security node's community length policy on a name: 0 accepted, 1
 * refused (the reason written), -1 on a bad call. */
int ZEXconfig_snmp_check_community_name(void *root, const char *name, ZEXobject_error_description *err);
/* An encrypted community name in clear text into a 130-byte buffer; 0 or -1. */
int ZEXconfig_snmp_decrypt_community_name(const char *name, char *plain);
int ZEXconfig_snmp_community_address_are_equal(const void *a, const void *b);
int ZEXconfig_snmp_communities_are_equal(const void *a, const void *b);
int ZEXconfig_snmp_community_name_are_equal(const void *a, const void *b);
int ZEXconfig_check_snmp_communities(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_check_snmp_community(ZEXconfigs *cfgs, void *community, ZEXobject_error_description *err);
int ZEXconfig_snmp_encryption_state_parse(const char *str, uint32_t *data);
const char *ZEXconfig_snmp_encryption_state_stringize(uint32_t value);
int ZEXconfig_snmp_address_type_parse(const char *str, uint32_t *data);
const char *ZEXconfig_snmp_address_type_stringize(uint32_t value);

/* Users, keyed by name, with their address and client lists. */
ZEXobject_ref_t *ZEXconfig_snmp_user_reflection_init(void);
void ZEXconfig_init_snmp_user(void *o, void *parent);
/* Refused (-1, the sink named) while a trap sink names the user. */
int ZEXconfig_snmp_user_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
const char *ZEXconfig_snmp_user_name_get(const void *element);
int ZEXconfig_snmp_user_name_set(void *element, const char *name);
int ZEXconfig_snmp_users_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_snmp_users_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_snmp_users_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_check_snmp_users(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_check_snmp_user_vrf_instance(void *root, void *o, const void *ptr, uint32_t size,
                                           ZEXobject_error_description *err);
int ZEXconfig_check_snmp_user_view(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_snmp_user_enable(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_snmp_user_authentication_access_parse(const char *str, uint32_t *data);
const char *ZEXconfig_snmp_user_authentication_access_stringize(uint32_t value);
int ZEXconfig_snmp_user_authentication_algorithm_parse(const char *str, uint32_t *data);
const char *ZEXconfig_snmp_user_authentication_algorithm_stringize(uint32_t value);
int ZEXconfig_snmp_user_privacy_algorithm_parse(const char *str, uint32_t *data);
const char *ZEXconfig_snmp_user_privacy_algorithm_stringize(uint32_t value);
ZEXobject_ref_t *ZEXconfig_snmp_user_addresses_reflection_init(void);
void ZEXconfig_init_snmp_user_addresses(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_snmp_user_address_reflection_init(void);
void ZEXconfig_init_snmp_user_address(void *o, void *parent);
int ZEXconfig_snmp_user_address_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
const char *ZEXconfig_snmp_user_address_name_get(const void *element);
int ZEXconfig_snmp_user_address_name_set(void *element, const char *name);
int ZEXconfig_snmp_user_addresses_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_snmp_user_addresses_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_snmp_user_addresses_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* Filter "" lists every address, "ipv4" or "ipv6" one family; another is refused (-1). */
int ZEXconfig_snmp_user_addresses_names_get(void *root, void *list, const char *filter, char **buffer,
                                            uint32_t *buffer_size, uint32_t *length);
ZEXobject_ref_t *ZEXconfig_snmp_user_client_lists_reflection_init(void);
void ZEXconfig_init_snmp_user_client_lists(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_snmp_user_client_list_reflection_init(void);
void ZEXconfig_init_snmp_user_client_list(void *o, void *parent);
int ZEXconfig_snmp_user_client_list_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
const char *ZEXconfig_snmp_user_client_list_name_get(const void *element);
int ZEXconfig_snmp_user_client_list_name_set(void *element, const char *name);
int ZEXconfig_snmp_user_client_lists_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_snmp_user_client_lists_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* Refused while the network object group does not exist. */
int ZEXconfig_snmp_user_client_lists_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_snmp_user_client_lists_names_get(void *root, void *list, const char *filter, char **buffer,
                                               uint32_t *buffer_size, uint32_t *length);

/* Trap sinks, keyed "IP [vrf VRF]". */
ZEXobject_ref_t *ZEXconfig_snmp_sink_reflection_init(void);
void ZEXconfig_init_snmp_sink(void *o, void *parent);
int ZEXconfig_snmp_sink_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
const char *ZEXconfig_snmp_sink_name_get(const void *element);
int ZEXconfig_snmp_sink_name_set(void *element, const char *name);
int ZEXconfig_snmp_sinks_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_snmp_sinks_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_snmp_sinks_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* The addresses of one family ("ipv4", "ipv6"; another filter lists none), ascending. */
int ZEXconfig_snmp_sinks_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *buffer_size,
                                   uint32_t *length);
int ZEXconfig_check_snmp_sink_port(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_snmp_sink_community(void *root, void *o, const void *ptr, uint32_t size,
                                        ZEXobject_error_description *err);
int ZEXconfig_check_snmp_sink_username(void *root, void *o, const void *ptr, uint32_t size,
                                       ZEXobject_error_description *err);
int ZEXconfig_check_snmp_sink_ip_source(void *root, void *o, const void *ptr, uint32_t size,
                                        ZEXobject_error_description *err);
int ZEXconfig_check_snmp_sinks(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_check_snmp_sink(ZEXconfigs *cfgs, void *sink, ZEXobject_error_description *err);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
