/*
 * Subscriber access: the top-level nodes "softgre-controller", "bras-global", "http-proxy".
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_SUBSCRIBER_H
#define ZEXCONFIG_SUBSCRIBER_H

#include "zexconfig/types.h"
#include "network.h"
#include "zexconfig_iface.h"
#include "zexconfig_password.h"
#include "zexconfig_bras.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* ---- RADIUS server profiles (the access node's "radius-profiles") ---- */

/* One member of a profile: the key "IP [VRF]" of a RADIUS server. */
typedef struct ZEX_PACKED ZEXconfig_access_radius_profile_server {
    ZEXobject_header_t hdr;
    network_ip_address_t address;   /* unset while not named */
    char vrf[32];                   /* empty: the global VRF */
} ZEXconfig_access_radius_profile_server_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_radius_profile_server_t) == 77, "radius profile server size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_access_radius_profile_server_t, vrf) == 45, "radius profile server vrf offset");

#define ZEXCONFIG_RADIUS_PROFILE_SERVERS_CNT 8
typedef struct ZEX_PACKED ZEXconfig_access_radius_profile_servers {
    ZEXobject_header_t hdr;
    ZEXconfig_access_radius_profile_server_t element[ZEXCONFIG_RADIUS_PROFILE_SERVERS_CNT];
} ZEXconfig_access_radius_profile_servers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_radius_profile_servers_t) == 625, "radius profile servers size");

typedef struct ZEX_PACKED ZEXconfig_access_radius_profile {
    ZEXobject_header_t hdr;
    char name[32];
    char description[256];
    ZEXconfig_access_radius_profile_servers_t servers;
} ZEXconfig_access_radius_profile_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_radius_profile_t) == 922, "radius profile size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_access_radius_profile_t, servers) == 297, "radius profile servers offset");

#define ZEXCONFIG_RADIUS_PROFILES_CNT 4
typedef struct ZEX_PACKED ZEXconfig_access_radius_profiles {
    ZEXobject_header_t hdr;
    ZEXconfig_access_radius_profile_t element[ZEXCONFIG_RADIUS_PROFILES_CNT];
} ZEXconfig_access_radius_profiles_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_radius_profiles_t) == 3697, "radius profiles size");

ZEXobject_ref_t *ZEXconfig_access_radius_profiles_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_access_radius_profile_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_access_radius_profile_servers_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_access_radius_profile_server_reflection_init(void);
void ZEXconfig_init_access_radius_profiles(void *o, void *parent);
void ZEXconfig_init_access_radius_profile(void *o, void *parent);
void ZEXconfig_init_access_radius_profile_servers(void *o, void *parent);
void ZEXconfig_init_access_radius_profile_server(void *o, void *parent);
/* The slot of the profile in use named name (exact comparison), or -1. */
int ZEXconfig_access_radius_profiles_search(void *list, const char *name, void *root);
int ZEXconfig_access_radius_profiles_alloc(void *list, const char *name, void *root);
/* The first free slot, now in use; -1 with "Maximum number of RADIUS servers
 * profiles: 4, delete some first" when all four are taken. */
int ZEXconfig_access_radius_profiles_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
const char *ZEXconfig_access_radius_profile_name_get(const void *o);
int ZEXconfig_access_radius_profile_name_set(void *o, const char *name);
/* The slot of the member with that "IP [VRF]" key, or -1 (a malformed key is
 * logged). */
int ZEXconfig_access_radius_profile_servers_search(void *list, const char *key, void *root);
int ZEXconfig_access_radius_profile_servers_alloc(void *list, const char *key, void *root);
/* Adds a member naming a RADIUS server of the same root configuration; -1
 * with "RADIUS server does not exist" or the full-list message. */
int ZEXconfig_access_radius_profile_servers_create(void *list, const char *key, void *root, ZEXobject_error_description *err);
/* The member's key text in a static buffer shared by all calls, or null. */
const char *ZEXconfig_access_radius_profile_server_name_get(const void *o);
int ZEXconfig_access_radius_profile_server_name_set(void *o, const char *key);
/* Resets (the negative form of a command): 0, or -1 for a missing argument
 * or a record of another type. An element reset frees its slot. */
int ZEXconfig_access_radius_profiles_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_access_radius_profile_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_access_radius_profile_servers_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_access_radius_profile_server_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);

/* ---- dynamic-authorization servers and profiles ("das-servers", "das-profiles") ---- */

typedef struct ZEX_PACKED ZEXconfig_access_das_server {
    ZEXobject_header_t hdr;
    char name[32];
    uint32_t port;                 /* 0 while not configured */
    char vrf[32];                  /* "vrf-instance", empty: the global VRF */
    char clients[32];              /* a network object group */
    ZEXconfig_password_t key;      /* held in the encrypted password form */
} ZEXconfig_access_das_server_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_das_server_t) == 633, "das server size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_access_das_server_t, port) == 41, "das server port offset");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_access_das_server_t, vrf) == 45, "das server vrf offset");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_access_das_server_t, clients) == 77, "das server clients offset");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_access_das_server_t, key) == 109, "das server key offset");

#define ZEXCONFIG_DAS_SERVERS_CNT 8
typedef struct ZEX_PACKED ZEXconfig_access_das_servers {
    ZEXobject_header_t hdr;
    ZEXconfig_access_das_server_t element[ZEXCONFIG_DAS_SERVERS_CNT];
} ZEXconfig_access_das_servers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_das_servers_t) == 5073, "das servers size");

typedef struct ZEX_PACKED ZEXconfig_access_das_profile_server {
    ZEXobject_header_t hdr;
    char name[32];
} ZEXconfig_access_das_profile_server_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_das_profile_server_t) == 41, "das profile server size");

#define ZEXCONFIG_DAS_PROFILE_SERVERS_CNT 8
typedef struct ZEX_PACKED ZEXconfig_access_das_profile_servers {
    ZEXobject_header_t hdr;
    ZEXconfig_access_das_profile_server_t element[ZEXCONFIG_DAS_PROFILE_SERVERS_CNT];
} ZEXconfig_access_das_profile_servers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_das_profile_servers_t) == 337, "das profile servers size");

typedef struct ZEX_PACKED ZEXconfig_access_das_profile {
    ZEXobject_header_t hdr;
    char name[32];
    char description[256];
    ZEXconfig_access_das_profile_servers_t servers;
} ZEXconfig_access_das_profile_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_das_profile_t) == 634, "das profile size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_access_das_profile_t, servers) == 297, "das profile servers offset");

#define ZEXCONFIG_DAS_PROFILES_CNT 4
typedef struct ZEX_PACKED ZEXconfig_access_das_profiles {
    ZEXobject_header_t hdr;
    ZEXconfig_access_das_profile_t element[ZEXCONFIG_DAS_PROFILES_CNT];
} ZEXconfig_access_das_profiles_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_access_das_profiles_t) == 2545, "das profiles size");

ZEXobject_ref_t *ZEXconfig_access_das_servers_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_access_das_server_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_access_das_profiles_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_access_das_profile_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_access_das_profile_servers_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_access_das_profile_server_reflection_init(void);
void ZEXconfig_init_access_das_servers(void *o, void *parent);
void ZEXconfig_init_access_das_server(void *o, void *parent);
void ZEXconfig_init_access_das_profiles(void *o, void *parent);
void ZEXconfig_init_access_das_profile(void *o, void *parent);
void ZEXconfig_init_access_das_profile_servers(void *o, void *parent);
void ZEXconfig_init_access_das_profile_server(void *o, void *parent);
/* Slot of the DAS server (profile, member) in use with exactly that name, or -1. */
int ZEXconfig_access_das_servers_search(void *list, const char *name, void *root);
int ZEXconfig_access_das_servers_alloc(void *list, const char *name, void *root);
int ZEXconfig_access_das_servers_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_access_das_profiles_search(void *list, const char *name, void *root);
int ZEXconfig_access_das_profiles_alloc(void *list, const char *name, void *root);
int ZEXconfig_access_das_profiles_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_access_das_profile_servers_search(void *list, const char *name, void *root);
int ZEXconfig_access_das_profile_servers_alloc(void *list, const char *name, void *root);
/* Adds a member naming a DAS server of the root; -1 with "DAS server '%s'
 * does not exist" or the full-list message. */
int ZEXconfig_access_das_profile_servers_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
const char *ZEXconfig_access_das_server_name_get(const void *o);
int ZEXconfig_access_das_server_name_set(void *o, const char *name);
const char *ZEXconfig_access_das_profile_name_get(const void *o);
int ZEXconfig_access_das_profile_name_set(void *o, const char *name);
const char *ZEXconfig_access_das_profile_server_name_get(const void *o);
int ZEXconfig_access_das_profile_server_name_set(void *o, const char *name);
/* Attribute checks of a DAS server (root, server, new value, size, error). */
int ZEXconfig_check_access_das_server_port(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_access_das_server_vrf_instance(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_access_das_server_clients(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
/* The DAS server list check that ends the access area: each server in use
 * has a key, and its VRF exists. 0, or -1 with the first server's reason. */
int ZEXconfig_check_access_das_servers(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_check_access_das_server(ZEXconfigs *cfgs, void *server, ZEXobject_error_description *err);
int ZEXconfig_access_das_servers_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_access_das_server_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_access_das_profiles_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_access_das_profile_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_access_das_profile_servers_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_access_das_profile_server_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);

/* ---- the SoftGRE controller ("softgre-controller") ---- */

/* How data tunnels are set up ("data-tunnel-mode"); the tunnels and bridges
 * areas read the value. */
#define ZEXCONFIG_SOFTGRE_MODE_LOCAL 0u
#define ZEXCONFIG_SOFTGRE_MODE_RADIUS 1u
#define ZEXCONFIG_SOFTGRE_MODE_WLC 2u

/* ZEXconfig_type__softgre_controller (353), 148 bytes at root offset 58,824,665. */
typedef struct ZEX_PACKED ZEXconfig_softgre_controller {
    ZEXobject_header_t hdr;
    uint8_t enable;
    uint8_t keepalive;                  /* 1 */
    uint8_t failover;
    uint32_t data_tunnel_mode;          /* ZEXCONFIG_SOFTGRE_MODE_* */
    uint32_t keepalive_mode;            /* 0 proactive, 1 reactive */
    network_ip_address_t nas_ip_address;
    uint32_t tunnels_number_high;       /* 1462 */
    uint32_t tunnels_number_ok;         /* 1425 */
    uint32_t sub_tunnels_number_high;   /* 3900 */
    uint32_t sub_tunnels_number_ok;     /* 3800 */
    uint32_t resp_time;                 /* 5 */
    uint32_t retry_time;                /* 60 */
    uint32_t failure_count;             /* 5 */
    char radius_profile[32];
    char das_profile[32];
} ZEXconfig_softgre_controller_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_softgre_controller_t) == 148, "softgre_controller record size");
#define ZEX_SGC_AT(field, offset) \
    ZEX_STATIC_ASSERT(offsetof(ZEXconfig_softgre_controller_t, field) == (offset), #field " offset")
ZEX_SGC_AT(enable, 9);
ZEX_SGC_AT(failover, 11);
ZEX_SGC_AT(data_tunnel_mode, 12);
ZEX_SGC_AT(keepalive_mode, 16);
ZEX_SGC_AT(nas_ip_address, 20);
ZEX_SGC_AT(tunnels_number_high, 56);
ZEX_SGC_AT(sub_tunnels_number_ok, 68);
ZEX_SGC_AT(failure_count, 80);
ZEX_SGC_AT(radius_profile, 84);
ZEX_SGC_AT(das_profile, 116);
#undef ZEX_SGC_AT

ZEXobject_ref_t *ZEXconfig_softgre_controller_reflection_init(void);
void ZEXconfig_init_softgre_controller(void *o, void *parent);
/* The reset: the node at its initial values (no reference is tested); -1 for
 * a missing argument or a record of another type. */
int ZEXconfig_softgre_controller_default(void *o, void *root, ZEXobject_error_description *err);
int ZEXconfig_softgre_controller_data_tunnel_mode_parse(const char *str, uint32_t *value);
const char *ZEXconfig_softgre_controller_data_tunnel_mode_stringize(uint32_t value);
int ZEXconfig_softgre_controller_keepalive_mode_parse(const char *str, uint32_t *value);
const char *ZEXconfig_softgre_controller_keepalive_mode_stringize(uint32_t value);
/* Attribute checks (root, controller, new value, size, error record): 0, or
 * -1 with the reason written at the start of the text. "enable" validates
 * the controller as an enabled one whatever the value; "failover" runs the
 * global VRF's full failover check; "data-tunnel-mode" refuses a switch to or
 * from "wlc" while the root's controller is enabled. */
int ZEXconfig_check_softgre_controller_enable(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_softgre_controller_data_tunnel_mode(void *root, void *o, const void *ptr, uint32_t size,
                                                        ZEXobject_error_description *err);
int ZEXconfig_check_softgre_controller_radius_profile(void *root, void *o, const void *ptr, uint32_t size,
                                                      ZEXobject_error_description *err);
int ZEXconfig_check_softgre_controller_das_profile(void *root, void *o, const void *ptr, uint32_t size,
                                                   ZEXobject_error_description *err);
int ZEXconfig_check_softgre_controller_failover(void *root, void *o, const void *ptr, uint32_t size,
                                                ZEXobject_error_description *err);
/* The slot of the SoftGRE tunnel in use of tunnel type 1 ("data") or 2
 * ("management") with "default-profile" set: the first enabled one in slot
 * order, else the last one found; -1 when there is none (type 0 has none).
 * The error record is not written. */
int ZEXconfig_search_softgre_tunnel_default_profile(const void *root, uint32_t tunnel_type, ZEXobject_error_description *err);

/* ---- subscriber control ("bras-global") ---- */

/* The transparent HTTP and HTTPS proxy of an instance ("proxy"). */
typedef struct ZEX_PACKED ZEXconfig_bras_global_bras_proxy {
    ZEXobject_header_t hdr;
    uint32_t http_redirect_port;       /* 3128 */
    char http_listen_ports[32];        /* a service object group, empty: none */
    uint32_t https_redirect_port;      /* 3144 */
    char https_listen_ports[32];
    network_ip_address_t source_address;
} ZEXconfig_bras_global_bras_proxy_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_bras_global_bras_proxy_t) == 117, "bras proxy size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_bras_global_bras_proxy_t, https_redirect_port) == 45, "bras proxy https port offset");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_bras_global_bras_proxy_t, source_address) == 81, "bras proxy source offset");

/* Filter and default actions; filter types. */
#define ZEXCONFIG_BRAS_ACTION_PERMIT 1u
#define ZEXCONFIG_BRAS_ACTION_DENY 2u
#define ZEXCONFIG_BRAS_ACTION_REDIRECT 3u
#define ZEXCONFIG_BRAS_FILTER_LOCAL 1u
#define ZEXCONFIG_BRAS_FILTER_REMOTE 2u

/* One subscriber-control instance, keyed by its VRF (empty: the global VRF,
 * written "1"). */
typedef struct ZEX_PACKED ZEXconfig_bras_global_bras {
    ZEXobject_header_t hdr;
    char name[32];
    char description[256];
    uint8_t enable;
    network_ip_address_t nas_ip_address;
    ZEXconfig_iface_desc_t nas_interface;
    char sessions_radius_profile[32];
    char services_radius_profile[32];
    char das_profile[32];
    uint8_t quota_expired_reauth;
    char transparent_acl[32];
    char acl[32];
    uint32_t filter_type;
    char filter_name[32];
    uint32_t filter_action;
    char filter_redirect_url[256];
    uint32_t default_action;
    char default_redirect_url[256];
    uint32_t session_timeout;
    uint8_t unknown_mac_filtering;
    uint8_t mac_authentication;
    uint8_t ip_authentication;
    ZEXconfig_password_t password;
    uint8_t transparent_traffic_processing;
    uint8_t l2_roaming_rt_acct;
    uint8_t l2_roaming_enable;
    uint8_t disable_unauth_acct;
    uint8_t dhcp_opt82_enable;
    uint8_t failover;
    uint32_t dhcp_opt82_life_time;
    uint32_t dhcp_opt82_unaccept_time;
    uint32_t dhcp_opt82_cnt_max;
    uint32_t sessions_number_high;
    uint32_t sessions_number_ok;
    ZEXconfig_bras_global_bras_proxy_t proxy;
} ZEXconfig_bras_global_bras_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_bras_global_bras_t) == 1734, "bras instance size");
#define ZEX_BRAS_AT(field, offset) ZEX_STATIC_ASSERT(offsetof(ZEXconfig_bras_global_bras_t, field) == (offset), #field " offset")
ZEX_BRAS_AT(enable, 297);
ZEX_BRAS_AT(nas_interface, 334);
ZEX_BRAS_AT(das_profile, 407);
ZEX_BRAS_AT(filter_type, 504);
ZEX_BRAS_AT(default_action, 800);
ZEX_BRAS_AT(password, 1067);
ZEX_BRAS_AT(failover, 1596);
ZEX_BRAS_AT(sessions_number_ok, 1613);
ZEX_BRAS_AT(proxy, 1617);
#undef ZEX_BRAS_AT

#define ZEXCONFIG_BRASES_CNT 33
typedef struct ZEX_PACKED ZEXconfig_bras_global_brases {
    ZEXobject_header_t hdr;
    ZEXconfig_bras_global_bras_t element[ZEXCONFIG_BRASES_CNT];
} ZEXconfig_bras_global_brases_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_bras_global_brases_t) == 57231, "brases size");

/* "bras-global": ZEXconfig_type__bras_global (635), 57,764 bytes at root offset 58,824,813. */
typedef struct ZEX_PACKED ZEXconfig_bras_global {
    ZEXobject_header_t hdr;
    ZEXconfig_bras_global_brases_t brases;
    uint32_t unused_filters_remove_delay;   /* 10800 */
    char filters_server_url[256];
    char apps_server_url[256];
    uint32_t sessions_number_high;          /* 9000 */
    uint32_t sessions_number_ok;            /* 8500 */
} ZEXconfig_bras_global_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_bras_global_t) == 57764, "bras_global record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_bras_global_t, unused_filters_remove_delay) == 57240, "bras_global delay offset");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_bras_global_t, sessions_number_high) == 57756, "bras_global high offset");

ZEXobject_ref_t *ZEXconfig_bras_global_reflection_init(void);
void ZEXconfig_init_bras_global(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_bras_global_brases_reflection_init(void);
void ZEXconfig_init_bras_global_brases(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_bras_global_bras_reflection_init(void);
void ZEXconfig_init_bras_global_bras(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_bras_global_bras_proxy_reflection_init(void);
void ZEXconfig_init_bras_global_bras_proxy(void *o, void *parent);
/* Resets: the node's keeps its thresholds; an instance's deletes it. */
int ZEXconfig_bras_global_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_bras_global_brases_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_bras_global_bras_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
/* The instance of a VRF ("1" and the empty name: the global one), or -1. */
int ZEXconfig_bras_global_brases_search(void *list, const char *key, void *root);
int ZEXconfig_bras_global_brases_alloc(void *list, const char *key, void *root);
/* -1 with "VRF %s does not exist" or the full-list message. */
int ZEXconfig_bras_global_brases_create(void *list, const char *key, void *root, ZEXobject_error_description *err);
const char *ZEXconfig_bras_global_bras_name_get(const void *o);
int ZEXconfig_bras_global_bras_name_set(void *o, const char *key);
/* The display name "subscriber-control[ vrf NAME]" written into a 57-byte
 * buffer; its end, or null (logged). */
char *ZEXconfig_snprintf_bras_name(const char *name, char *buf);
int ZEXconfig_bras_global_bras_filter_type_parse(const char *str, uint32_t *value);
const char *ZEXconfig_bras_global_bras_filter_type_stringize(uint32_t value);
int ZEXconfig_bras_global_bras_filter_action_parse(const char *str, uint32_t *value);
int ZEXconfig_bras_global_bras_default_action_parse(const char *str, uint32_t *value);
/* Attribute checks of an instance and of its proxy (root, node, new value,
 * size, error record): 0, or -1 with the reason. */
int ZEXconfig_check_bras_global_bras_enable(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_bras_global_bras_nas_ip_address(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_bras_global_bras_nas_interface(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_bras_global_bras_sessions_radius_profile(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_bras_global_bras_services_radius_profile(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_bras_global_bras_das_profile(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_bras_global_bras_transparent_acl(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_bras_global_bras_acl(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_bras_global_bras_filter_name(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_bras_global_bras_proxy_http_listen_ports(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_bras_global_bras_proxy_https_listen_ports(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_bras_global_bras_proxy_source_address(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_bras_global_bras_proxy_listen_ports(void *root, void *o, const void *ptr, uint32_t size, const char *kind,
                                                        ZEXobject_error_description *err);
/* The proxy's node check: its listen-ports groups exist and are not empty. */
int ZEXconfig_check_bras_global_bras_proxy(void *root, void *o, ZEXobject_error_description *err);
/* A profile named by an instance is usable: it exists and holds usable
 * servers (RADIUS: authentication and accounting; DAS: one, and no other
 * VRF's instance names it). */
int ZEXconfig_check_bras_radius_profile(const void *bras, void *root, const char *profile, ZEXobject_error_description *err);
int ZEXconfig_check_bras_das_profile(const void *bras, void *root, const char *profile, ZEXobject_error_description *err);
/* The enable chain, and the check of a whole enabled instance. */
int ZEXconfig_check_bras(void *root, const void *bras, ZEXobject_error_description *err);
int ZEXconfig_check_bras_global_bras(void *root, const void *bras, ZEXobject_error_description *err);
/* Every instance in use and enabled, in slot order. */
int ZEXconfig_check_bras_global_brases(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);

/* ---- the HTTP proxy ("http-proxy") ---- */

/* Actions of a profile and of its URL lists; URL list types. */
#define ZEXCONFIG_HTTP_PROXY_ACTION_PERMIT 1u
#define ZEXCONFIG_HTTP_PROXY_ACTION_DENY 2u
#define ZEXCONFIG_HTTP_PROXY_ACTION_REDIRECT 3u
#define ZEXCONFIG_HTTP_PROXY_URLS_LOCAL 1u
#define ZEXCONFIG_HTTP_PROXY_URLS_REMOTE 2u

/* One URL list of a profile, keyed "local NAME" (a URL object group) or
 * "remote NAME" (a list of the filter server). */
typedef struct ZEX_PACKED ZEXconfig_http_proxy_profile_url {
    ZEXobject_header_t hdr;
    uint32_t profile;              /* slot of the owning profile */
    char name[32];
    uint32_t action;               /* 0: not set */
    char redirect_url[256];
    uint32_t type;                 /* ZEXCONFIG_HTTP_PROXY_URLS_* */
} ZEXconfig_http_proxy_profile_url_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_http_proxy_profile_url_t) == 309, "http proxy url size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_http_proxy_profile_url_t, name) == 13, "http proxy url name offset");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_http_proxy_profile_url_t, action) == 45, "http proxy url action offset");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_http_proxy_profile_url_t, type) == 305, "http proxy url type offset");

#define ZEXCONFIG_HTTP_PROXY_URLS_CNT 4
/* The URL lists of a profile; the ones in use stand together from slot 0. */
typedef struct ZEX_PACKED ZEXconfig_http_proxy_profile_urls {
    ZEXobject_header_t hdr;
    ZEXconfig_http_proxy_profile_url_t element[ZEXCONFIG_HTTP_PROXY_URLS_CNT];
} ZEXconfig_http_proxy_profile_urls_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_http_proxy_profile_urls_t) == 1245, "http proxy urls size");

typedef struct ZEX_PACKED ZEXconfig_http_proxy_profile {
    ZEXobject_header_t hdr;
    char name[32];
    uint32_t default_action;       /* 0: not set */
    char default_redirect_url[256];
    char description[256];
    uint8_t filter_cookie;
    uint8_t filter_js;
    uint8_t filter_activex;
    uint8_t log_enable;
    ZEXconfig_http_proxy_profile_urls_t urls;
} ZEXconfig_http_proxy_profile_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_http_proxy_profile_t) == 1806, "http proxy profile size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_http_proxy_profile_t, default_action) == 41, "http proxy profile action offset");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_http_proxy_profile_t, filter_cookie) == 557, "http proxy profile filters offset");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_http_proxy_profile_t, urls) == 561, "http proxy profile urls offset");

#define ZEXCONFIG_HTTP_PROXY_PROFILES_CNT 33
/* The profiles; the ones in use stand together from slot 0. */
typedef struct ZEX_PACKED ZEXconfig_http_proxy_profiles {
    ZEXobject_header_t hdr;
    ZEXconfig_http_proxy_profile_t element[ZEXCONFIG_HTTP_PROXY_PROFILES_CNT];
} ZEXconfig_http_proxy_profiles_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_http_proxy_profiles_t) == 59607, "http proxy profiles size");

/* ZEXconfig_type__http_proxy (659), 59,976 bytes at root offset 85,426,796. */
typedef struct ZEX_PACKED ZEXconfig_http_proxy {
    ZEXobject_header_t hdr;
    char filters_server_url[256];
    uint32_t http_redirect_port;   /* 3128 */
    char http_listen_ports[32];    /* a service object group, empty: none */
    uint32_t https_redirect_port;  /* 3144 */
    char https_listen_ports[32];
    char das_profile[32];
    ZEXconfig_http_proxy_profiles_t profiles;
} ZEXconfig_http_proxy_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_http_proxy_t) == 59976, "http_proxy record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_http_proxy_t, http_redirect_port) == 265, "http proxy port offset");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_http_proxy_t, https_listen_ports) == 305, "http proxy https ports offset");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_http_proxy_t, das_profile) == 337, "http proxy das profile offset");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_http_proxy_t, profiles) == 369, "http proxy profiles offset");

ZEXobject_ref_t *ZEXconfig_http_proxy_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_http_proxy_profiles_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_http_proxy_profile_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_http_proxy_profile_urls_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_http_proxy_profile_url_reflection_init(void);
void ZEXconfig_init_http_proxy(void *o, void *parent);
void ZEXconfig_init_http_proxy_profiles(void *o, void *parent);
void ZEXconfig_init_http_proxy_profile(void *o, void *parent);
void ZEXconfig_init_http_proxy_profile_urls(void *o, void *parent);
void ZEXconfig_init_http_proxy_profile_url(void *o, void *parent);
/* Resets, without reference checks: 0, or -1 for a missing argument or a
 * record of another type. A list reset resets its elements in use from the
 * last; an element reset frees its slot, and with flags 2 the list is sorted
 * again so that the slots in use stay together. */
int ZEXconfig_http_proxy_default(void *o, void *root, ZEXobject_error_description *err);
int ZEXconfig_http_proxy_profiles_default(void *o, void *root, ZEXobject_error_description *err);
int ZEXconfig_http_proxy_profile_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_http_proxy_profile_urls_default(void *o, void *root, ZEXobject_error_description *err);
int ZEXconfig_http_proxy_profile_url_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_http_proxy_profile_default_action_parse(const char *str, uint32_t *value);
const char *ZEXconfig_http_proxy_profile_default_action_stringize(uint32_t value);
int ZEXconfig_http_proxy_profile_url_action_parse(const char *str, uint32_t *value);
const char *ZEXconfig_http_proxy_profile_url_action_stringize(uint32_t value);
/* The whole node (called by processes, not by the validation driver): the
 * filter server's URL may be empty only while no profile uses a remote URL
 * list. 0, or -1 with the reason. */
int ZEXconfig_check_http_proxy(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
/* Attribute checks (root, node, new value, size, error record): 0, or -1
 * with the reason written at the start of the text. */
int ZEXconfig_check_http_proxy_filters_server_url(void *root, void *o, const void *ptr, uint32_t size,
                                                  ZEXobject_error_description *err);
int ZEXconfig_check_http_proxy_http_listen_ports(void *root, void *o, const void *ptr, uint32_t size,
                                                 ZEXobject_error_description *err);
int ZEXconfig_check_http_proxy_https_listen_ports(void *root, void *o, const void *ptr, uint32_t size,
                                                  ZEXobject_error_description *err);
int ZEXconfig_check_http_proxy_das_profile(void *root, void *o, const void *ptr, uint32_t size,
                                           ZEXobject_error_description *err);
/* Profile list: the first free slot, now in use (create: -1 with "Maximum
 * number of HTTP profiles: 33, delete some first" when none is free). */
int ZEXconfig_http_proxy_profiles_alloc(void *list, const char *key, void *root, ZEXobject_error_description *err);
int ZEXconfig_http_proxy_profiles_create(void *list, const char *key, void *root, ZEXobject_error_description *err);
int ZEXconfig_http_proxy_profiles_names_get(void *root, void *list, const char *selector, char **buff_str,
                                            uint32_t *buff_size, uint32_t *buff_curr_size);
/* Writes the profile's slot into its URL lists. */
int ZEXconfig_http_proxy_profiles_private(void *list, const char *key, uint32_t slot, void *root);
/* URL lists: create refuses a local list whose URL object group does not
 * exist, a remote one while the filter server's URL is empty, and a fifth. */
int ZEXconfig_http_proxy_profile_urls_alloc(void *list, const char *key, void *root, ZEXobject_error_description *err);
int ZEXconfig_http_proxy_profile_urls_create(void *list, const char *key, void *root, ZEXobject_error_description *err);
/* The bare list names (without their type words) of the lists in use. */
int ZEXconfig_http_proxy_profile_urls_names_get(void *root, void *list, const char *selector, char **buff_str,
                                                uint32_t *buff_size, uint32_t *buff_curr_size);
/* Keys: a text in one of two static buffers used in turn, or null. A name
 * longer than its 31 characters, or a key of another form, is refused (-1,
 * logged), never written past its field. */
const char *ZEXconfig_http_proxy_profile_name_get(const void *o);
int ZEXconfig_http_proxy_profile_name_set(void *o, const char *key);
const char *ZEXconfig_http_proxy_profile_url_name_get(const void *o);
int ZEXconfig_http_proxy_profile_url_name_set(void *o, const char *key);

/* Area check of the validation of the candidate (softgre_controller). */
int ZEXconfig_check_softgre_controller(ZEXconfigs *cfgs, ZEXconfig_softgre_controller_t *softgre_controller, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (bras_global). */
int ZEXconfig_check_bras_global(ZEXconfigs *cfgs, ZEXconfig_bras_global_t *bras_global, ZEXobject_error_description *err);

/* Users of a VRF among this subsystem's elements, for the VRF deletion guard
 * (ZEXconfig_vrf_users_fn): 1 with the first user of the VRF named vrf filled
 * in, 0 when there is none, -1 when a text form its message needs cannot be
 * made (logged). */
struct ZEXconfig_vrf_user;
int ZEXconfig_vrf_users_das_servers(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_radius_profile_servers(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_brases(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);

/* 1 when a BRAS instance uses the interface, else 0; the first enabled BRAS
 * instance of a VRF (lh_netns_eq), or null. */
int ZEXconfig_bras_global_brases_search_by_desc(const void *bras_global, const ZEXconfig_iface_desc_t *desc);
const void *ZEXconfig_bras_global_bras_get_by_vrf(const void *bras_list, const char *vrf);
/* The HTTP proxy URL creation rule that reads the proxy (a remote URL list
 * needs the filters' server URL), run again on every URL in use of the root
 * for the validation: 0 when it holds; -1 with the URL's path and the
 * create's reason in err. */
int ZEXconfig_http_proxy_profile_urls_check_creation_rules(void *root, ZEXobject_error_description *err);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
