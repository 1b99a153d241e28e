/*
 * Time and names: the top-level nodes "ntp" (remote peers, sources per VRF,
 * trusted keys), "clock" and "hostnames".
 *
 * One area of the system and management services; consumers include
 * zexconfig/services_system.h, which includes every area.
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_SERVICES_SYSTEM_TIME_H
#define ZEXCONFIG_SERVICES_SYSTEM_TIME_H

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

/* "ntp": ZEXconfig_type__ntp (488), 6,843 bytes at root offset 55,868,939. */
/* A remote server, pool or peer, keyed by "<type> <address>[ <VRF>]". */
#define ZEXCONFIG_NTP_REMOTE_PEERS_MAX 32
#define ZEXCONFIG_NTP_PEER_SERVER 1u
#define ZEXCONFIG_NTP_PEER_POOL 2u
#define ZEXCONFIG_NTP_PEER_PEER 3u
#define ZEXCONFIG_NTP_KEY_UNSET 0xFFFFFFFFu
typedef struct ZEX_PACKED ZEXconfig_ntp_remote_peer {
    ZEXobject_header_t hdr;
    network_ip_address_t address;        /* key */
    uint8_t peer_type;                   /* key: 1 server, 2 pool, 3 peer; 0 free */
    uint8_t burst;                       /* "burst" */
    uint8_t iburst;                      /* "iburst" */
    uint8_t is_preferred;                /* "is-preferred" */
    uint32_t ntp_version;                /* "ntp-version", 4 */
    uint32_t key;                        /* "key", ZEXCONFIG_NTP_KEY_UNSET */
    uint32_t min_poll;                   /* "min-poll", 6 */
    uint32_t max_poll;                   /* "max-poll", 10 */
    char vrf[ZEXCONFIG_VRF_NAME_SIZE];   /* key: empty for the global VRF */
} ZEXconfig_ntp_remote_peer_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ntp_remote_peer_t) == 97, "ntp remote peer size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ntp_remote_peer_t, peer_type) == 45, "ntp peer type");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ntp_remote_peer_t, key) == 53, "ntp peer key");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ntp_remote_peer_t, vrf) == 65, "ntp peer vrf");
typedef struct ZEX_PACKED ZEXconfig_ntp_remote_peers {
    ZEXobject_header_t hdr;
    ZEXconfig_ntp_remote_peer_t element[ZEXCONFIG_NTP_REMOTE_PEERS_MAX];
} ZEXconfig_ntp_remote_peers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ntp_remote_peers_t) == 3113, "ntp remote peers size");

/* A source address per VRF (the key; "1" is the global VRF); a sorted
 * pointer list. The client source lists of "remote-connect" hold the same
 * element. */
#define ZEXCONFIG_NTP_SOURCES_MAX 32
typedef struct ZEX_PACKED ZEXconfig_vrf_source {
    ZEXobject_header_t hdr;
    char vrf[ZEXCONFIG_VRF_NAME_SIZE];   /* key */
    network_ip_address_t address;        /* "address" */
} ZEXconfig_vrf_source_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_vrf_source_t) == 77, "VRF source size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_vrf_source_t, address) == 41, "VRF source address");
typedef ZEXconfig_vrf_source_t ZEXconfig_ntp_source_t;
typedef struct ZEX_PACKED ZEXconfig_ntp_sources {
    ZEXobject_header_t hdr;
    ZEXconfig_ntp_source_t *element[ZEXCONFIG_NTP_SOURCES_MAX];
} ZEXconfig_ntp_sources_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ntp_sources_t) == 137, "ntp sources size");

/* Trusted key numbers (ZEXCONFIG_NTP_KEY_UNSET while free). */
#define ZEXCONFIG_NTP_TRUSTED_KEYS_MAX 255
typedef struct ZEX_PACKED ZEXconfig_ntp_trusted_key {
    ZEXobject_header_t hdr;
    uint32_t number;   /* the key, "%d" */
} ZEXconfig_ntp_trusted_key_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ntp_trusted_key_t) == 13, "ntp trusted key size");
typedef struct ZEX_PACKED ZEXconfig_ntp_trusted_keys {
    ZEXobject_header_t hdr;
    ZEXconfig_ntp_trusted_key_t element[ZEXCONFIG_NTP_TRUSTED_KEYS_MAX];
} ZEXconfig_ntp_trusted_keys_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ntp_trusted_keys_t) == 3324, "ntp trusted keys size");

#define ZEXCONFIG_NTP_KEY_CHAIN_SIZE 17
#define ZEXCONFIG_NTP_GROUP_SIZE 32
typedef struct ZEX_PACKED ZEXconfig_ntp {
    ZEXobject_header_t hdr;
    uint8_t enable;                                   /* "enable" */
    uint8_t ntp_logging;                              /* "ntp-logging" */
    uint8_t auth;                                     /* "auth" */
    uint8_t master;                                   /* "master" */
    uint8_t stratum;                                  /* "stratum", 8 */
    char key_chain[ZEXCONFIG_NTP_KEY_CHAIN_SIZE];     /* "key-chain" */
    uint8_t is_bcast_client;                          /* "is_bcast_client" */
    uint32_t dscp;                                    /* "dscp", 46 */
    char serve_only[ZEXCONFIG_NTP_GROUP_SIZE];        /* "serve-only" */
    char query_only[ZEXCONFIG_NTP_GROUP_SIZE];        /* "query-only" */
    char access_addresses[ZEXCONFIG_NTP_GROUP_SIZE];  /* "access-addresses" */
    ZEXconfig_ntp_remote_peers_t remote_peers;        /* "ntp_remote_peers" */
    ZEXconfig_ntp_sources_t sources;                  /* "ntp_sources" */
    ZEXconfig_ntp_sources_t ipv6_sources;             /* "ntp_ipv6_sources" */
    ZEXconfig_ntp_trusted_keys_t trusted_keys;        /* "ntp-trusted-keys" */
} ZEXconfig_ntp_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ntp_t) == 6843, "ntp record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ntp_t, key_chain) == 14, "ntp key-chain");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ntp_t, is_bcast_client) == 31, "ntp is_bcast_client");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ntp_t, remote_peers) == 132, "ntp remote peers");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_ntp_t, trusted_keys) == 3519, "ntp trusted keys");
ZEXobject_ref_t *ZEXconfig_ntp_reflection_init(void);
void ZEXconfig_init_ntp(void *o, void *parent);
int ZEXconfig_check_ntp_auth(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_ntp_key_chain(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_ntp_serve_only(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_ntp_query_only(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_ntp_access_addresses(void *root, void *o, const void *ptr, uint32_t size,
                                         ZEXobject_error_description *err);
/* Whether NTP has a time source: master mode, broadcast-client mode or a
 * remote peer in use. */
int ZEXconfig_ntp_has_time_source(const ZEXconfig_ntp_t *ntp);

ZEXobject_ref_t *ZEXconfig_ntp_remote_peers_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_ntp_remote_peer_reflection_init(void);
void ZEXconfig_init_ntp_remote_peers(void *o, void *parent);
void ZEXconfig_init_ntp_remote_peer(void *o, void *parent);
const char *ZEXconfig_ntp_remote_peer_name_get(const void *element);
int ZEXconfig_ntp_remote_peer_name_set(void *element, const char *name);
int ZEXconfig_ntp_remote_peers_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ntp_remote_peers_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* The slot of the first slot with that address and VRF when its type is
 * peer_type, else -1. */
int ZEXconfig_ntp_remote_peers_search_remote_peer_by_address(const void *list, const network_ip_address_t *address,
                                                             const char *vrf, uint32_t peer_type);
/* Refuses a duplicate, a reference clock as server, a VRF that does not
 * exist and a full list. */
int ZEXconfig_ntp_remote_peers_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ntp_remote_peers_names_get(void *root, void *list, const char *request, char **buffer, uint32_t *size,
                                         uint32_t *length);
int ZEXconfig_ntp_remote_peer_is_reference_clock(uint32_t peer_type, const network_ip_address_t *address);
int ZEXconfig_ntp_remote_peer_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_check_ntp_remote_peers(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_check_ntp_remote_peer(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
int ZEXconfig_check_ntp_remote_peers_key(ZEXconfigs *cfgs, void *ntp, ZEXobject_error_description *err);
int ZEXconfig_check_ntp_remote_peer_key(void *root, void *o, const void *ptr, uint32_t size,
                                        ZEXobject_error_description *err);

ZEXobject_ref_t *ZEXconfig_ntp_sources_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_ntp_source_reflection_init(void);
void ZEXconfig_init_ntp_sources(void *o, void *parent);
void ZEXconfig_init_ntp_source(void *o, void *parent);
const char *ZEXconfig_ntp_source_name_get(const void *element);
int ZEXconfig_ntp_source_name_set(void *element, const char *name);
void *ZEXconfig_ntp_source_default_get(void);
int ZEXconfig_ntp_sources_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ntp_sources_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ntp_sources_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ntp_sources_clear(void *list, uint32_t idx);
int ZEXconfig_ntp_sources_filter_init(void *filter, const char *text);
int ZEXconfig_ntp_sources_filter_is_filtered_object(void *filter, const void *element);
int ZEXconfig_ntp_source_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_ntp_sources_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_check_ntp_sources(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_check_ntp_source(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
int ZEXconfig_check_ntp_source_address(void *root, void *o, const void *ptr, uint32_t size,
                                       ZEXobject_error_description *err);

ZEXobject_ref_t *ZEXconfig_ntp_trusted_keys_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_ntp_trusted_key_reflection_init(void);
void ZEXconfig_init_ntp_trusted_keys(void *o, void *parent);
void ZEXconfig_init_ntp_trusted_key(void *o, void *parent);
const char *ZEXconfig_ntp_trusted_key_name_get(const void *element);
int ZEXconfig_ntp_trusted_key_name_set(void *element, const char *name);
int ZEXconfig_ntp_trusted_keys_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ntp_trusted_keys_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ntp_trusted_keys_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_ntp_trusted_key_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_check_ntp_trusted_key_in_chain(ZEXconfigs *cfgs, void *ntp, ZEXobject_error_description *err);
int ZEXconfig_check_ntp_trusted_key_key_number(void *root, const void *ptr, uint32_t size,
                                               ZEXobject_error_description *err);

/* "clock": ZEXconfig_type__clock (495), 16 bytes at root offset 55,875,782. */
typedef struct ZEX_PACKED ZEXconfig_clock {
    ZEXobject_header_t hdr;
    char tz_name[7];   /* "tz_name", "GMT" */
} ZEXconfig_clock_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_clock_t) == 16, "clock record size");
ZEXobject_ref_t *ZEXconfig_clock_reflection_init(void);
void ZEXconfig_init_clock(void *o, void *parent);
int ZEXconfig_clock_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
/* 1 when "/etc" (below the path prefix) holds an entry "localtime" that is
 * not a directory, 0 when not, -1 when "/etc" cannot be read. */
int ZEXconfig_clock_localtime_exsits(void);

/* "hostnames": ZEXconfig_type__hostnames (3), 29 bytes at root offset 55,875,798. */
/* A host name: slot n of the list holds unit n's (0 the common part). */
#define ZEXCONFIG_HOSTNAMES_MAX 5
#define ZEXCONFIG_HOSTNAME_SIZE 64
typedef struct ZEX_PACKED ZEXconfig_hostname {
    ZEXobject_header_t hdr;
    uint32_t unit;                        /* key part: 0 common, 1-4 a cluster unit */
    char name[ZEXCONFIG_HOSTNAME_SIZE];   /* "name" */
} ZEXconfig_hostname_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_hostname_t) == 77, "hostname record size");
typedef struct ZEX_PACKED ZEXconfig_hostnames {
    ZEXobject_header_t hdr;
    ZEXconfig_hostname_t *element[ZEXCONFIG_HOSTNAMES_MAX];
} ZEXconfig_hostnames_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_hostnames_t) == 29, "hostnames record size");
ZEXobject_ref_t *ZEXconfig_hostnames_reflection_init(void);
void ZEXconfig_init_hostnames(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_hostname_reflection_init(void);
void ZEXconfig_init_hostname(void *o, void *parent);
/* The board type in lower case, built once. */
const char *ZEXconfig_hostname_get_default_name_static(void);
/* The host name of the local unit, else the common one, else ""; two
 * buffers in turn. */
const char *ZEXconfig_hostname_get_hostname_name_static(const void *hostnames);
const char *ZEXconfig_hostname_name_get(const void *element);
int ZEXconfig_hostname_name_set(void *element, const char *name);
void *ZEXconfig_hostname_default_get(void);
int ZEXconfig_hostnames_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_hostnames_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_hostnames_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_hostnames_clear(void *list, uint32_t idx);
int ZEXconfig_hostnames_filter_init(void *filter, const char *text);
int ZEXconfig_hostnames_filter_is_filtered_object(void *filter, const void *element);
/* The common host name goes back to the default name; a unit's is removed. */
int ZEXconfig_hostname_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
