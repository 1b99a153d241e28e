/*
 * System and management services: the top-level nodes "syslog", "ntp", "clock", "hostnames", "remote-connect", "snmp-server", "service", "system", "archive", "mac-table", "alarms", "lldp", "zabbixes", "zabbix-proxies", "content-provider", "errdisable", "tftp-servers".
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_SERVICES_SYSTEM_H
#define ZEXCONFIG_SERVICES_SYSTEM_H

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

/* ---- Logging ("syslog") ------------------------------------------------------------
 * The logging root with its log files, remote hosts and fixed targets. Every
 * target's "severity" is one bit of the severity words (0 "none" .. 128
 * "debug"), 0xFFFFFFFF when unset. */

/* A process match filter: up to 128 processes, allocated when created. */
#define ZEXCONFIG_SYSLOG_MATCH_PROCESSES_MAX 128
#define ZEXCONFIG_SYSLOG_PROCESS_NAME_SIZE 32
typedef struct ZEX_PACKED ZEXconfig_syslog_match_process {
    ZEXobject_header_t hdr;
    char name[ZEXCONFIG_SYSLOG_PROCESS_NAME_SIZE];  /* the key */
    uint8_t invert;                                 /* "invert" */
    uint32_t process_type;                          /* "process-type": the process table's number */
} ZEXconfig_syslog_match_process_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_syslog_match_process_t) == 46, "syslog_match_process record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_syslog_match_process_t, invert) == 41, "syslog_match_process invert");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_syslog_match_process_t, process_type) == 42, "syslog_match_process process-type");
typedef struct ZEX_PACKED ZEXconfig_syslog_match_processes {
    ZEXobject_header_t hdr;
    ZEXconfig_syslog_match_process_t *element[ZEXCONFIG_SYSLOG_MATCH_PROCESSES_MAX];
} ZEXconfig_syslog_match_processes_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_syslog_match_processes_t) == 521, "syslog_match_processes record size");
typedef struct ZEX_PACKED ZEXconfig_syslog_match {
    ZEXobject_header_t hdr;
    ZEXconfig_syslog_match_processes_t processes;  /* "processes" */
} ZEXconfig_syslog_match_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_syslog_match_t) == 530, "syslog_match record size");

typedef struct ZEX_PACKED ZEXconfig_syslog_console {
    ZEXobject_header_t hdr;
    uint32_t reserved;        /* 0xFFFFFFFF; not in the file */
    uint32_t severity;        /* "severity" */
    ZEXconfig_syslog_match_t match;
    uint8_t virtual_serial;   /* "virtual-serial" */
} ZEXconfig_syslog_console_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_syslog_console_t) == 548, "syslog_console record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_syslog_console_t, severity) == 13, "syslog_console severity");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_syslog_console_t, virtual_serial) == 547, "syslog_console virtual-serial");
/* The monitor and SNMP targets. */
typedef struct ZEX_PACKED ZEXconfig_syslog_target {
    ZEXobject_header_t hdr;
    uint32_t severity;
    ZEXconfig_syslog_match_t match;
} ZEXconfig_syslog_target_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_syslog_target_t) == 543, "syslog monitor/snmp record size");
typedef ZEXconfig_syslog_target_t ZEXconfig_syslog_monitor_t;
typedef ZEXconfig_syslog_target_t ZEXconfig_syslog_snmp_t;
typedef struct ZEX_PACKED ZEXconfig_syslog_ips {
    ZEXobject_header_t hdr;
    uint32_t severity;
} ZEXconfig_syslog_ips_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_syslog_ips_t) == 13, "syslog_ips record size");

/* A log file: its key is a path value (platform's, 5,424 bytes). */
#define ZEXCONFIG_SYSLOG_FILES_MAX 64
#define ZEXCONFIG_PATH_VALUE_SIZE 5424
typedef struct ZEX_PACKED ZEXconfig_syslog_file {
    ZEXobject_header_t hdr;
    uint8_t path[ZEXCONFIG_PATH_VALUE_SIZE];  /* the key, a ZEXconfig_path_t */
    uint32_t reserved;                        /* 0; not in the file */
    uint32_t severity;                        /* "severity" */
    ZEXconfig_syslog_match_t match;
} ZEXconfig_syslog_file_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_syslog_file_t) == 5971, "syslog_file record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_syslog_file_t, severity) == 5437, "syslog_file severity");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_syslog_file_t, match) == 5441, "syslog_file match");
typedef struct ZEX_PACKED ZEXconfig_syslog_files {
    ZEXobject_header_t hdr;
    ZEXconfig_syslog_file_t element[ZEXCONFIG_SYSLOG_FILES_MAX];
} ZEXconfig_syslog_files_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_syslog_files_t) == 382153, "syslog_files record size");

/* A remote syslog host. */
#define ZEXCONFIG_SYSLOG_HOSTS_MAX 64
#define ZEXCONFIG_SYSLOG_HOST_NAME_SIZE 64
typedef struct ZEX_PACKED ZEXconfig_syslog_host {
    ZEXobject_header_t hdr;
    char name[ZEXCONFIG_SYSLOG_HOST_NAME_SIZE];  /* the key */
    char vrf[ZEXCONFIG_VRF_NAME_SIZE];           /* "vrf-instance" */
    network_ip_address_t host_ip;                /* "host-ip" */
    uint32_t port;                               /* "port", 514 */
    ZEXconfig_ip_source_t ip_source;             /* "ip-source" */
    uint32_t reserved;                           /* 0xFFFFFFFF; not in the file */
    uint32_t severity;                           /* "severity" */
    uint32_t transport;                          /* "transport", 1 */
    uint8_t sys_obj_id;                          /* "sys-obj-id", true */
    uint32_t identifier_type;                    /* "identifier-type", 0 */
    ZEXconfig_syslog_match_t match;
} ZEXconfig_syslog_host_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_syslog_host_t) == 732, "syslog_host record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_syslog_host_t, vrf) == 73, "syslog_host vrf-instance");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_syslog_host_t, host_ip) == 105, "syslog_host host-ip");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_syslog_host_t, ip_source) == 145, "syslog_host ip-source");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_syslog_host_t, severity) == 189, "syslog_host severity");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_syslog_host_t, identifier_type) == 198, "syslog_host identifier-type");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_syslog_host_t, match) == 202, "syslog_host match");
typedef struct ZEX_PACKED ZEXconfig_syslog_hosts {
    ZEXobject_header_t hdr;
    ZEXconfig_syslog_host_t element[ZEXCONFIG_SYSLOG_HOSTS_MAX];
} ZEXconfig_syslog_hosts_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_syslog_hosts_t) == 46857, "syslog_hosts record size");

/* "syslog": ZEXconfig_type__syslog (4), 430,690 bytes at root offset 37,065,142. */
typedef struct ZEX_PACKED ZEXconfig_syslog {
    ZEXobject_header_t hdr;
    uint32_t number_of_logs;    /* 1 */
    uint32_t file_size;         /* 500 */
    uint32_t cli_logging;
    uint8_t default_facility;   /* 7 */
    uint8_t failure_login;
    uint8_t userinfo;
    uint8_t syslog;
    uint8_t timestamp_msec;
    uint8_t program_name;
    uint8_t sequence_numbers;
    uint8_t reload_debugging;
    uint8_t task;
    uint8_t firewall;
    uint8_t aaa;
    uint8_t acl;
    ZEXconfig_syslog_files_t files;
    ZEXconfig_syslog_hosts_t hosts;
    ZEXconfig_syslog_console_t console;
    ZEXconfig_syslog_monitor_t monitor;
    ZEXconfig_syslog_snmp_t snmp;
    ZEXconfig_syslog_ips_t ips;
} ZEXconfig_syslog_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_syslog_t) == 430690, "syslog record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_syslog_t, default_facility) == 21, "syslog default-facility");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_syslog_t, files) == 33, "syslog files");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_syslog_t, hosts) == 382186, "syslog hosts");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_syslog_t, console) == 429043, "syslog console");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_syslog_t, ips) == 430677, "syslog ips");
ZEXobject_ref_t *ZEXconfig_syslog_reflection_init(void);
void ZEXconfig_init_syslog(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_syslog_console_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_syslog_monitor_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_syslog_snmp_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_syslog_ips_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_syslog_files_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_syslog_file_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_syslog_hosts_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_syslog_host_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_syslog_match_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_syslog_match_processes_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_syslog_match_process_reflection_init(void);
void ZEXconfig_init_syslog_console(void *o, void *parent);
void ZEXconfig_init_syslog_monitor(void *o, void *parent);
void ZEXconfig_init_syslog_snmp(void *o, void *parent);
void ZEXconfig_init_syslog_ips(void *o, void *parent);
void ZEXconfig_init_syslog_files(void *o, void *parent);
void ZEXconfig_init_syslog_file(void *o, void *parent);
void ZEXconfig_init_syslog_hosts(void *o, void *parent);
void ZEXconfig_init_syslog_host(void *o, void *parent);
void ZEXconfig_init_syslog_match(void *o, void *parent);
void ZEXconfig_init_syslog_match_processes(void *o, void *parent);
void ZEXconfig_init_syslog_match_process(void *o, void *parent);

/* The severity of a word ("emerg" .. "debug", "none"), 0xFFFFFFFF for any
 * other text. The targets' parses store it and answer -1 for 0xFFFFFFFF. */
uint32_t ZEXconfig_syslog_parse_severity(const char *text);
#define ZEX_SYSLOG_SEVERITY_CALLBACKS(target)                                   \
    int ZEXconfig_syslog_##target##_severity_parse(const char *str, uint32_t *data); \
    const char *ZEXconfig_syslog_##target##_severity_stringize(uint32_t value);
ZEX_SYSLOG_SEVERITY_CALLBACKS(console)
ZEX_SYSLOG_SEVERITY_CALLBACKS(monitor)
ZEX_SYSLOG_SEVERITY_CALLBACKS(snmp)
ZEX_SYSLOG_SEVERITY_CALLBACKS(ips)
ZEX_SYSLOG_SEVERITY_CALLBACKS(file)
ZEX_SYSLOG_SEVERITY_CALLBACKS(host)
#undef ZEX_SYSLOG_SEVERITY_CALLBACKS

/* Target checks: a target in use needs a severity ("check 'syslog console':
 * severity must be set", replacing). The area check does not call them. */
int ZEXconfig_check_syslog_console(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
int ZEXconfig_check_syslog_monitor(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
int ZEXconfig_check_syslog_snmp(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
/* Accepts every value; a change logs the reboot warning. */
int ZEXconfig_check_syslog_console_virtual_serial(void *root, void *o, const void *ptr, uint32_t size,
                                                  ZEXobject_error_description *err);
/* Resets: a node of the function's type is cleared and initialised again;
 * a list reset resets its elements in use. -1 for another type. */
int ZEXconfig_syslog_console_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_syslog_monitor_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_syslog_snmp_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_syslog_file_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_syslog_files_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_syslog_host_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_syslog_hosts_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_syslog_match_process_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_syslog_match_processes_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);

/* Match filters (see zexconfig/object.h for the callbacks). A process is
 * found by its process type, so two names of one type find one element. */
void *ZEXconfig_syslog_match_process_default_get(void);
const char *ZEXconfig_syslog_match_process_name_get(const void *element);
int ZEXconfig_syslog_match_process_name_set(void *element, const char *name);
int ZEXconfig_syslog_match_processes_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_syslog_match_processes_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_syslog_match_processes_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_syslog_match_processes_clear(void *list, uint32_t idx);
int ZEXconfig_syslog_match_processes_filter_init(void *filter, const char *text);
int ZEXconfig_syslog_match_processes_filter_is_filtered_object(void *filter, const void *element);
int ZEXconfig_syslog_match_process_proc_type_parse(const char *str, uint32_t *data);
const char *ZEXconfig_syslog_match_process_proc_type_stringize(uint32_t value);

/* Log files. Create refuses a name that leaves its directory, is no file
 * path or is reserved; the names query with the filter "all" also lists the
 * log files found in the router's log directories (below the path prefix). */
const char *ZEXconfig_syslog_file_name_get(const void *element);
int ZEXconfig_syslog_file_name_set(void *element, const char *name);
int ZEXconfig_syslog_files_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_syslog_files_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_syslog_files_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_syslog_files_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *buffer_size,
                                     uint32_t *length);
int ZEXconfig_syslog_file_byte_order(void *element, int order);
int ZEXconfig_check_syslog_files(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_check_syslog_file(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);

/* Remote hosts. */
const char *ZEXconfig_syslog_host_name_get(const void *element);
int ZEXconfig_syslog_host_name_set(void *element, const char *name);
int ZEXconfig_syslog_hosts_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_syslog_hosts_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_syslog_hosts_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_syslog_host_identifier_type_parse(const char *str, uint32_t *data);
const char *ZEXconfig_syslog_host_identifier_type_stringize(uint32_t value);
int ZEXconfig_check_syslog_hosts(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_check_syslog_host(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
int ZEXconfig_check_syslog_host_host_ip(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_syslog_host_vrf_instance(void *root, void *o, const void *ptr, uint32_t size,
                                             ZEXobject_error_description *err);
int ZEXconfig_check_syslog_host_ip_source(void *root, void *o, const void *ptr, uint32_t size,
                                          ZEXobject_error_description *err);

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

/* "remote-connect": ZEXconfig_type__remote_connect (16), 3,066 bytes at root offset 57,780,041. */
#define ZEXCONFIG_ACCESS_GROUP_SIZE 32
typedef struct ZEX_PACKED ZEXconfig_remote_connect_telnet_server {
    ZEXobject_header_t hdr;
    uint8_t enable;                                      /* "enable" */
    uint32_t port;                                       /* "port", 23 */
    uint32_t dscp;                                       /* "dscp", 48 */
    char access_addresses[ZEXCONFIG_ACCESS_GROUP_SIZE];  /* "access-addresses" */
} ZEXconfig_remote_connect_telnet_server_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_connect_telnet_server_t) == 50, "telnet server size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_remote_connect_telnet_server_t, port) == 10, "telnet server port");

/* The SSH server's algorithm sets: one flag per algorithm, 1 when offered. */
typedef struct ZEX_PACKED ZEXconfig_remote_connect_ssh_auth_algorithms {
    ZEXobject_header_t hdr;
    uint8_t md5, md5_96, ripemd160, sha1, sha1_96, sha2_256, sha2_512;
} ZEXconfig_remote_connect_ssh_auth_algorithms_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_connect_ssh_auth_algorithms_t) == 16, "ssh auth algorithms size");
typedef struct ZEX_PACKED ZEXconfig_remote_connect_ssh_enc_algorithms {
    ZEXobject_header_t hdr;
    uint8_t des3, aes128, aes192, aes256, aes128ctr, aes192ctr, aes256ctr, arcfour, arcfour128, arcfour256, blowfish,
        cast128;
} ZEXconfig_remote_connect_ssh_enc_algorithms_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_connect_ssh_enc_algorithms_t) == 21, "ssh enc algorithms size");
typedef struct ZEX_PACKED ZEXconfig_remote_connect_ssh_kex_algorithms {
    ZEXobject_header_t hdr;
    uint8_t dh_group1_sha1, dh_group14_sha1, dh_group_exchange_sha1, dh_group_exchange_sha256, ecdh_sha2_nistp256,
        ecdh_sha2_nistp384, ecdh_sha2_nistp521;
} ZEXconfig_remote_connect_ssh_kex_algorithms_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_connect_ssh_kex_algorithms_t) == 16, "ssh kex algorithms size");
typedef struct ZEX_PACKED ZEXconfig_remote_connect_ssh_host_key_algorithms {
    ZEXobject_header_t hdr;
    uint8_t dsa, ecdsa256, ecdsa384, ecdsa521, ed25519, rsa;
} ZEXconfig_remote_connect_ssh_host_key_algorithms_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_connect_ssh_host_key_algorithms_t) == 15, "ssh host key algorithms size");

typedef struct ZEX_PACKED ZEXconfig_remote_connect_ssh_server {
    ZEXobject_header_t hdr;
    uint8_t enable;                                      /* "enable" */
    uint32_t port;                                       /* "port", 22 */
    uint32_t dscp;                                       /* "dscp", 48 */
    uint32_t authentication_timeout;                     /* 120 */
    uint32_t authentication_retries;                     /* 6 */
    uint32_t key_exchange_timeout;                       /* 1 */
    uint32_t key_exchange_volume;                        /* 1000 */
    char access_addresses[ZEXCONFIG_ACCESS_GROUP_SIZE];  /* "access-addresses" */
    ZEXconfig_remote_connect_ssh_auth_algorithms_t auth_algorithms;
    ZEXconfig_remote_connect_ssh_enc_algorithms_t enc_algorithms;
    ZEXconfig_remote_connect_ssh_host_key_algorithms_t host_key_algorithms;
    ZEXconfig_remote_connect_ssh_kex_algorithms_t kex_algorithms;
} ZEXconfig_remote_connect_ssh_server_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_connect_ssh_server_t) == 134, "ssh server size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_remote_connect_ssh_server_t, port) == 10, "ssh server port");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_remote_connect_ssh_server_t, auth_algorithms) == 66, "ssh server algorithms");

/* A client's source address per VRF (ZEXconfig_vrf_source_t, type 17). */
#define ZEXCONFIG_CLIENT_SOURCES_MAX 33
typedef ZEXconfig_vrf_source_t ZEXconfig_remote_connect_client_source_t;
typedef struct ZEX_PACKED ZEXconfig_remote_connect_client_sources {
    ZEXobject_header_t hdr;
    ZEXconfig_remote_connect_client_source_t *element[ZEXCONFIG_CLIENT_SOURCES_MAX];
} ZEXconfig_remote_connect_client_sources_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_connect_client_sources_t) == 141, "client sources size");

/* The SSH, SFTP and SCP clients. */
typedef struct ZEX_PACKED ZEXconfig_remote_connect_login_client {
    ZEXobject_header_t hdr;
    char username[32];                                  /* "username" */
    ZEXconfig_password_t password;                      /* "password", stored encrypted */
    ZEXconfig_remote_connect_client_sources_t sources;  /* "sources" */
} ZEXconfig_remote_connect_login_client_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_connect_login_client_t) == 706, "login client size");
typedef struct ZEX_PACKED ZEXconfig_remote_connect_ftp_client {
    ZEXobject_header_t hdr;
    network_ip_address_t source_addr;   /* "source-addr" */
    char username[32];                  /* "username" */
    ZEXconfig_password_t password;      /* "password", stored encrypted */
} ZEXconfig_remote_connect_ftp_client_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_connect_ftp_client_t) == 601, "ftp client size");
typedef struct ZEX_PACKED ZEXconfig_remote_connect_tftp_client {
    ZEXobject_header_t hdr;
    uint32_t timeout;                                   /* "timeout", 10 */
    ZEXconfig_remote_connect_client_sources_t sources;  /* "sources" */
} ZEXconfig_remote_connect_tftp_client_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_connect_tftp_client_t) == 154, "tftp client size");

typedef struct ZEX_PACKED ZEXconfig_remote_connect {
    ZEXobject_header_t hdr;
    ZEXconfig_remote_connect_telnet_server_t telnet_server;  /* "telnet-server" */
    ZEXconfig_remote_connect_ssh_server_t ssh_server;        /* "ssh-server" */
    ZEXconfig_remote_connect_login_client_t ssh_client;      /* "ssh-client" */
    ZEXconfig_remote_connect_ftp_client_t ftp_client;        /* "ftp-client" */
    ZEXconfig_remote_connect_login_client_t sftp_client;     /* "sftp-client" */
    ZEXconfig_remote_connect_tftp_client_t tftp_client;      /* "tftp-client" */
    ZEXconfig_remote_connect_login_client_t scp_client;      /* "scp-client" */
} ZEXconfig_remote_connect_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_connect_t) == 3066, "remote_connect record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_remote_connect_t, ssh_server) == 59, "remote_connect ssh-server");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_remote_connect_t, ftp_client) == 899, "remote_connect ftp-client");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_remote_connect_t, scp_client) == 2360, "remote_connect scp-client");
ZEXobject_ref_t *ZEXconfig_remote_connect_reflection_init(void);
void ZEXconfig_init_remote_connect(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_remote_connect_telnet_server_reflection_init(void);
void ZEXconfig_init_remote_connect_telnet_server(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_remote_connect_ssh_server_reflection_init(void);
void ZEXconfig_init_remote_connect_ssh_server(void *o, void *parent);
/* The four algorithm sets of the SSH server, each with one algorithm at least. */
int ZEXconfig_check_remote_connect_ssh_server(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
/* A server port refuses the other server's port, whether or not either runs. */
int ZEXconfig_check_remote_connect_telnet_server_port(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_remote_connect_ssh_server_port(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_remote_connect_ssh_server_authentication_timeout(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_remote_connect_ssh_server_authentication_retries(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_remote_connect_ssh_server_key_exchange_timeout(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_remote_connect_ssh_server_key_exchange_volume(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_remote_connect_telnet_server_access_addresses(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_remote_connect_ssh_server_access_addresses(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_remote_connect_ssh_auth_algorithms_reflection_init(void);
void ZEXconfig_init_remote_connect_ssh_auth_algorithms(void *o, void *parent);
int ZEXconfig_check_remote_connect_ssh_auth_algorithms(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_remote_connect_ssh_enc_algorithms_reflection_init(void);
void ZEXconfig_init_remote_connect_ssh_enc_algorithms(void *o, void *parent);
int ZEXconfig_check_remote_connect_ssh_enc_algorithms(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_remote_connect_ssh_kex_algorithms_reflection_init(void);
void ZEXconfig_init_remote_connect_ssh_kex_algorithms(void *o, void *parent);
int ZEXconfig_check_remote_connect_ssh_kex_algorithms(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_remote_connect_ssh_host_key_algorithms_reflection_init(void);
void ZEXconfig_init_remote_connect_ssh_host_key_algorithms(void *o, void *parent);
int ZEXconfig_check_remote_connect_ssh_host_key_algorithms(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_remote_connect_ssh_client_reflection_init(void);
void ZEXconfig_init_remote_connect_ssh_client(void *o, void *parent);
int ZEXconfig_check_remote_connect_ssh_client(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_remote_connect_ftp_client_reflection_init(void);
void ZEXconfig_init_remote_connect_ftp_client(void *o, void *parent);
int ZEXconfig_check_remote_connect_ftp_client(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_remote_connect_sftp_client_reflection_init(void);
void ZEXconfig_init_remote_connect_sftp_client(void *o, void *parent);
int ZEXconfig_check_remote_connect_sftp_client(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_remote_connect_tftp_client_reflection_init(void);
void ZEXconfig_init_remote_connect_tftp_client(void *o, void *parent);
int ZEXconfig_check_remote_connect_tftp_client(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_remote_connect_scp_client_reflection_init(void);
void ZEXconfig_init_remote_connect_scp_client(void *o, void *parent);
int ZEXconfig_check_remote_connect_scp_client(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
int ZEXconfig_remote_connect_ftp_client_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
/* The FTP (or TFTP) source address: a unicast address of the router in the
 * VRF that the access node's source VRF names for the service. */
int ZEXconfig_check_remote_connect_ftp_client_source_addr(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_remote_connect_tftp_client_source_addr(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
ZEXobject_ref_t *ZEXconfig_remote_connect_client_source_reflection_init(void);
void ZEXconfig_init_remote_connect_client_source(void *o, void *parent);
const char *ZEXconfig_remote_connect_client_source_name_get(const void *element);
int ZEXconfig_remote_connect_client_source_name_set(void *element, const char *name);
void *ZEXconfig_remote_connect_client_source_default_get(void);
int ZEXconfig_check_remote_connect_client_source(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err);
int ZEXconfig_check_remote_connect_client_source_address(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_remote_connect_client_source_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
ZEXobject_ref_t *ZEXconfig_remote_connect_ssh_client_sources_reflection_init(void);
void ZEXconfig_init_remote_connect_ssh_client_sources(void *o, void *parent);
int ZEXconfig_remote_connect_ssh_client_sources_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_remote_connect_ssh_client_sources_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_remote_connect_ssh_client_sources_clear(void *list, uint32_t idx);
int ZEXconfig_remote_connect_ssh_client_sources_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_check_remote_connect_ssh_client_sources(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_remote_connect_ssh_client_sources_default(void *list, void *root, ZEXobject_error_description *err, uint32_t mode);
ZEXobject_ref_t *ZEXconfig_remote_connect_sftp_client_sources_reflection_init(void);
void ZEXconfig_init_remote_connect_sftp_client_sources(void *o, void *parent);
int ZEXconfig_remote_connect_sftp_client_sources_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_remote_connect_sftp_client_sources_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_remote_connect_sftp_client_sources_clear(void *list, uint32_t idx);
int ZEXconfig_remote_connect_sftp_client_sources_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_check_remote_connect_sftp_client_sources(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_remote_connect_sftp_client_sources_default(void *list, void *root, ZEXobject_error_description *err, uint32_t mode);
ZEXobject_ref_t *ZEXconfig_remote_connect_tftp_client_sources_reflection_init(void);
void ZEXconfig_init_remote_connect_tftp_client_sources(void *o, void *parent);
int ZEXconfig_remote_connect_tftp_client_sources_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_remote_connect_tftp_client_sources_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_remote_connect_tftp_client_sources_clear(void *list, uint32_t idx);
int ZEXconfig_remote_connect_tftp_client_sources_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_check_remote_connect_tftp_client_sources(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_remote_connect_tftp_client_sources_default(void *list, void *root, ZEXobject_error_description *err, uint32_t mode);
ZEXobject_ref_t *ZEXconfig_remote_connect_scp_client_sources_reflection_init(void);
void ZEXconfig_init_remote_connect_scp_client_sources(void *o, void *parent);
int ZEXconfig_remote_connect_scp_client_sources_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_remote_connect_scp_client_sources_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_remote_connect_scp_client_sources_clear(void *list, uint32_t idx);
int ZEXconfig_remote_connect_scp_client_sources_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_check_remote_connect_scp_client_sources(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err);
int ZEXconfig_remote_connect_scp_client_sources_default(void *list, void *root, ZEXobject_error_description *err, uint32_t mode);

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

/* ---- Zabbix agents and proxies ---- */
ZEXobject_ref_t *ZEXconfig_zabbix_agent_reflection_init(void);
void ZEXconfig_init_zabbix_agent(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_zabbix_proxy_reflection_init(void);
void ZEXconfig_init_zabbix_proxy(void *o, void *parent);
const char *ZEXconfig_zabbix_agent_name_get(const void *element);
int ZEXconfig_zabbix_agent_name_set(void *element, const char *name);
const char *ZEXconfig_zabbix_proxy_name_get(const void *element);
int ZEXconfig_zabbix_proxy_name_set(void *element, const char *name);
int ZEXconfig_zabbix_agents_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_zabbix_agents_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* Refused (-1, the reason written) for a VRF that does not exist or a full list. */
int ZEXconfig_zabbix_agents_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_zabbix_proxies_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_zabbix_proxies_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_zabbix_proxies_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_zabbix_agent_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_zabbix_proxy_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_zabbix_agents_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_zabbix_proxies_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_check_zabbix_agent_enable(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_zabbix_agent_port(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_zabbix_agent_source_address(void *root, void *o, const void *ptr, uint32_t size,
                                                ZEXobject_error_description *err);
int ZEXconfig_check_zabbix_agent_server(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_zabbix_agent_active_server(void *root, void *o, const void *ptr, uint32_t size,
                                               ZEXobject_error_description *err);
int ZEXconfig_check_zabbix_proxy_enable(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_zabbix_proxy_port(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_zabbix_proxy_source_address(void *root, void *o, const void *ptr, uint32_t size,
                                                ZEXobject_error_description *err);
int ZEXconfig_check_zabbix_proxy_server(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
/* A database serves one enabled proxy only. */
int ZEXconfig_check_zabbix_proxy_database(void *root, void *o, const void *ptr, uint32_t size,
                                          ZEXobject_error_description *err);
/* The address classes a server may not have; kind "agent" or "proxy", what "server" or "active-server". */
int ZEXconfig_check_zabbix_server_address(const void *ptr, uint32_t size, ZEXobject_error_description *err,
                                          const char *kind, const char *vrf, const char *what);
int ZEXconfig_check_zabbix_agent(ZEXconfigs *cfgs, void *agent, ZEXobject_error_description *err);
int ZEXconfig_check_zabbix_proxy(ZEXconfigs *cfgs, void *proxy, ZEXobject_error_description *err);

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

/* "service": ZEXconfig_type__service (578), 15 bytes at root offset 60,838,654. */
typedef struct ZEX_PACKED ZEXconfig_service {
    ZEXobject_header_t hdr;
    uint8_t sessions_counters;          /* "sessions-counters" */
    uint8_t sessions_classification;    /* "sessions-classification" */
    uint32_t sessions_unknown_action;   /* "sessions-unknown-action": 1 reject, 2 deny, 3 permit */
} ZEXconfig_service_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_service_t) == 15, "service record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_service_t, sessions_unknown_action) == 11, "service sessions-unknown-action");
ZEXobject_ref_t *ZEXconfig_service_reflection_init(void);
void ZEXconfig_init_service(void *o, void *parent);
int ZEXconfig_service_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
/* parse: 0, or -1 with 0 stored for a text that is none of the three. */
int ZEXconfig_service_sessions_unknown_action_parse(const char *str, uint32_t *data);
const char *ZEXconfig_service_sessions_unknown_action_stringize(uint32_t value);

/* "system": ZEXconfig_type__system (580), 28,279 bytes at root offset 69,306,825. */
typedef enum ZEXconfig_system_inet_options_pmtud_mode {
    ZEXconfig_system_inet_options_pmtud_mode__default = 0,
    ZEXconfig_system_inet_options_pmtud_mode__icmp_discard = 2,
    ZEXconfig_system_inet_options_pmtud_mode__secure = 3,
} ZEXconfig_system_inet_options_pmtud_mode;

/* "inet-options": ZEXconfig_type__system_inet_options (581), 20 bytes. */
typedef struct ZEX_PACKED ZEXconfig_system_inet_options {
    ZEXobject_header_t hdr;
    uint32_t pmtud_mode;
    uint8_t pmtud_disable;
    uint16_t pmtu_min;
    uint16_t pmtu_expires;
    uint8_t source_route;
    uint8_t source_route_v6;
} ZEXconfig_system_inet_options_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_system_inet_options_t) == 20, "system inet-options record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_inet_options_t, pmtu_min) == 14, "pmtu-min at 14");

/* "arp": ZEXconfig_type__system_arp (582) and "ipv6-nd": ZEXconfig_type__system_ipv6_nd (583), 11,926 bytes each. */
typedef struct ZEX_PACKED ZEXconfig_system_arp {
    ZEXobject_header_t hdr;
    uint32_t reachable_time;
    ZEXconfig_static_neighbors_t static_arps;
} ZEXconfig_system_arp_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_system_arp_t) == 11926, "system arp record size");
typedef struct ZEX_PACKED ZEXconfig_system_ipv6_nd {
    ZEXobject_header_t hdr;
    uint32_t reachable_time;
    ZEXconfig_static_neighbors_t static_nds;
} ZEXconfig_system_ipv6_nd_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_system_ipv6_nd_t) == 11926, "system ipv6-nd record size");

/* "util-specification" (584, 10 bytes), "mpls" (585, 12 bytes), "lbd" (586, 13 bytes). */
typedef struct ZEX_PACKED ZEXconfig_system_util_specification {
    ZEXobject_header_t hdr;
    uint8_t softgre_disable;
} ZEXconfig_system_util_specification_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_system_util_specification_t) == 10, "system util-specification record size");
typedef struct ZEX_PACKED ZEXconfig_system_mpls {
    ZEXobject_header_t hdr;
    uint8_t lb_ipoe_pw_without_cw;
    uint8_t lb_ipoe_pw_with_cw;
    uint8_t lb_ip;
} ZEXconfig_system_mpls_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_system_mpls_t) == 12, "system mpls record size");
typedef struct ZEX_PACKED ZEXconfig_system_lbd {
    ZEXobject_header_t hdr;
    uint32_t overload_threshold;
} ZEXconfig_system_lbd_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_system_lbd_t) == 13, "system lbd record size");

#define ZEXCONFIG_SYSTEM_PROMPT_SIZE 256
#define ZEXCONFIG_SYSTEM_BANNER_SIZE 2048
typedef struct ZEX_PACKED ZEXconfig_system {
    ZEXobject_header_t hdr;
    uint8_t jumbo;
    uint8_t adminuser_enable;
    uint8_t dhcp_boot_autoconfig;
    uint8_t dhcp_boot_autoupdate;
    uint8_t fan_speed_auto;
    uint8_t config_exclusively;
    uint8_t bypass;
    uint32_t confirm_timeout;
    ZEXconfig_system_inet_options_t inet_options;
    ZEXconfig_system_arp_t arp;
    ZEXconfig_system_ipv6_nd_t ipv6_nd;
    ZEXconfig_system_util_specification_t util_specification;
    ZEXconfig_system_mpls_t mpls;
    ZEXconfig_system_lbd_t lbd;
    char prompt[ZEXCONFIG_SYSTEM_PROMPT_SIZE];
    char banner_login[ZEXCONFIG_SYSTEM_BANNER_SIZE];
    char banner_exec[ZEXCONFIG_SYSTEM_BANNER_SIZE];
} ZEXconfig_system_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_system_t) == 28279, "system record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_t, jumbo) == 9, "jumbo at 9");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_t, dhcp_boot_autoconfig) == 11, "dhcp-boot-autoconfig at 11");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_t, dhcp_boot_autoupdate) == 12, "dhcp-boot-autoupdate at 12");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_t, confirm_timeout) == 16, "confirm-timeout at 16");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_t, inet_options) == 20, "inet-options at 20");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_t, arp) == 40, "arp at 40");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_t, ipv6_nd) == 11966, "ipv6-nd at 11,966");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_t, util_specification) == 23892, "util-specification at 23,892");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_t, mpls) == 23902, "mpls at 23,902");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_t, lbd) == 23914, "lbd at 23,914");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_t, prompt) == 23927, "prompt at 23,927");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_t, banner_login) == 24183, "banner-login at 24,183");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_system_t, banner_exec) == 26231, "banner-exec at 26,231");
ZEXobject_ref_t *ZEXconfig_system_reflection_init(void);
void ZEXconfig_init_system(void *o, void *parent);
int ZEXconfig_system_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
#define ZEXCONFIG_SYSTEM_SUBNODE(sub) ZEXCONFIG_NODE_FNS(system_##sub)
ZEXCONFIG_SYSTEM_SUBNODE(inet_options)
ZEXCONFIG_SYSTEM_SUBNODE(arp)
ZEXCONFIG_SYSTEM_SUBNODE(ipv6_nd)
ZEXCONFIG_SYSTEM_SUBNODE(util_specification)
ZEXCONFIG_SYSTEM_SUBNODE(mpls)
ZEXCONFIG_SYSTEM_SUBNODE(lbd)
#undef ZEXCONFIG_SYSTEM_SUBNODE
int ZEXconfig_system_inet_options_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_system_arp_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_system_ipv6_nd_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_system_util_specification_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_system_mpls_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags);
int ZEXconfig_check_system_arp(ZEXconfigs *cfgs, ZEXconfig_system_arp_t *arp, ZEXobject_error_description *err);
int ZEXconfig_check_system_ipv6_nd(ZEXconfigs *cfgs, ZEXconfig_system_ipv6_nd_t *nd, ZEXobject_error_description *err);
int ZEXconfig_system_inet_options_pmtud_mode_parse(const char *str, uint32_t *data);
const char *ZEXconfig_system_inet_options_pmtud_mode_stringize(uint32_t value);
int ZEXconfig_check_system_inet_options_pmtu_min(void *root, void *o, const void *ptr, uint32_t size,
                                                 ZEXobject_error_description *err);
/* Attribute checks of "jumbo" (switching off is refused while a port, port-channel, bridge, tunnel or pw-class has
 * an MTU above 1500, or "pmtu-min" is above 1500) and of "prompt" (its format). 0, or -1 with the reason. */
int ZEXconfig_check_system_jumbo(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
int ZEXconfig_check_system_prompt(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
/* 1 when the SNMP server has at least one sink configured, else 0. */
int ZEXconfig_check_snmp_server_sink_at_least_one_exists(const void *root);
#pragma GCC visibility push(hidden) /* shared inside the library only */
/* Jumbo frames of a root's system node: 1 when on, 0 when off or without a root. */
int ZEXconfig_system_jumbo_frames_enabled(const void *root);
/* The static ARP and ND lists of a root's system node (null without a root). */
const ZEXconfig_static_neighbors_t *ZEXconfig_static_arps_of_root(const void *root);
const ZEXconfig_static_neighbors_t *ZEXconfig_static_nds_of_root(const void *root);
#pragma GCC visibility pop
/* DHCP boot host rule: 0 while some IP interface other than target (null for none) that is not off runs a DHCP
 * client that takes the TFTP server address, else -1 with the reason appended to the error record. */
int ZEXconfig_system_common_check_boot_host_attr(void *root, ZEXobject_error_description *err, const void *target);
int ZEXconfig_check_system_dhcp_boot_autoupdate(void *root, void *o, const void *ptr, uint32_t size,
                                                ZEXobject_error_description *err);
int ZEXconfig_check_system_dhcp_boot_autoconfig(void *root, void *o, const void *ptr, uint32_t size,
                                                ZEXobject_error_description *err);

/* "archive": ZEXconfig_type__archive (625), 5,447 bytes at root offset 71,392,906. */
typedef struct ZEX_PACKED ZEXconfig_archive {
    ZEXobject_header_t hdr;
    uint8_t auto_save;                        /* "auto-save" */
    uint8_t by_commit;                        /* "by-commit" */
    uint32_t time_period;                     /* "time-period", 720 */
    uint8_t path[ZEXCONFIG_PATH_VALUE_SIZE];  /* "path", a ZEXconfig_path_t */
    uint32_t type_backup;                     /* "type_backup": 0 local, 1 remote, 2 both, -1 unknown */
    uint32_t count_backup;                    /* "count_backup", 1 */
} ZEXconfig_archive_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_archive_t) == 5447, "archive record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_archive_t, path) == 15, "archive path");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_archive_t, type_backup) == 5439, "archive type_backup");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_archive_t, count_backup) == 5443, "archive count_backup");
ZEXobject_ref_t *ZEXconfig_archive_reflection_init(void);
void ZEXconfig_init_archive(void *o, void *parent);
int ZEXconfig_archive_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
/* parse: 0 always; a text that is none of the three stores -1, which the
 * path check then refuses. */
int ZEXconfig_archive_type_backup_parse(const char *str, uint32_t *data);
const char *ZEXconfig_archive_type_backup_stringize(uint32_t value);
/* Remote archiving (type "remote" or "both") with "auto-save" or "by-commit"
 * needs a valid path; -1 (no message) while the type is unknown. */
int ZEXconfig_check_archive_path(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);

/* "mac-table": ZEXconfig_type__mac_table (634), 17 bytes at root offset 71,400,465. */
typedef struct ZEX_PACKED ZEXconfig_mac_table {
    ZEXobject_header_t hdr;
    uint32_t aging_time;         /* "aging-time", 300, a multiple of 10 */
    uint32_t save_secure_freq;   /* "save-secure-freq", 1200 */
} ZEXconfig_mac_table_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mac_table_t) == 17, "mac_table record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_mac_table_t, save_secure_freq) == 13, "mac_table save-secure-freq");
ZEXobject_ref_t *ZEXconfig_mac_table_reflection_init(void);
void ZEXconfig_init_mac_table(void *o, void *parent);
int ZEXconfig_check_mac_table_aging_time(void *root, void *o, const void *ptr, uint32_t size,
                                         ZEXobject_error_description *err);

/* "alarms": ZEXconfig_type__alarms (639), 85 bytes at root offset 85,230,075. */
/* The alarm sets (113 platform alarm codes each) and the raise and clear
 * thresholds; the temperature ones start from the board's sensor map. For
 * the supercooling pairs "high" holds the lower temperature. */
typedef struct ZEX_PACKED ZEXconfig_alarms {
    ZEXobject_header_t hdr;
    ZEXconfig_bf_alarms_t enabled_snmp_traps;        /* "enabled-snmp-traps" */
    ZEXconfig_bf_alarms_t enabled_journaled_alarms;  /* "enabled-journaled-alarms" */
    uint8_t fan_speed_high, fan_speed_low;
    uint8_t mem_free_low_watermark_flash_high, mem_free_low_watermark_flash_low;
    uint8_t mem_reserve_critical_flash_high, mem_reserve_critical_flash_low;
    uint8_t mem_free_low_watermark_ram_high, mem_free_low_watermark_ram_low;
    uint8_t mem_reserve_critical_ram_high, mem_reserve_critical_ram_low;
    uint8_t cpu_util_high, cpu_util_low;
    uint8_t temp_cpu_critical_high, temp_cpu_critical_low;
    uint8_t temp_cpu_overheat_high, temp_cpu_overheat_low;
    uint8_t temp_cpu_supercool_high, temp_cpu_supercool_low;
    uint8_t temp_cpu2_critical_high, temp_cpu2_critical_low;
    uint8_t temp_cpu2_overheat_high, temp_cpu2_overheat_low;
    uint8_t temp_cpu2_supercool_high, temp_cpu2_supercool_low;
    uint8_t temp_board_overheat_high, temp_board_overheat_low;
    uint8_t temp_board_supercool_high, temp_board_supercool_low;
    uint8_t temp_sfp_overheat_high, temp_sfp_overheat_low;
    uint8_t temp_sfp_supercool_high, temp_sfp_supercool_low;
    uint8_t temp_switch_overheat_high, temp_switch_overheat_low;
    uint8_t temp_switch_supercool_high, temp_switch_supercool_low;
    uint8_t temp_phy_overheat_high, temp_phy_overheat_low;
    uint8_t temp_phy_supercool_high, temp_phy_supercool_low;
} ZEXconfig_alarms_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_alarms_t) == 85, "alarms record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_alarms_t, enabled_journaled_alarms) == 27, "alarms journaled set");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_alarms_t, fan_speed_high) == 45, "alarms fan-speed-high");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_alarms_t, cpu_util_high) == 55, "alarms cpu-util-high");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_alarms_t, temp_cpu_critical_high) == 57, "alarms temp-cpu-critical-high");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_alarms_t, temp_phy_supercool_low) == 84, "alarms temp-phy-supercool-low");
int ZEXconfig_alarms_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
ZEXobject_ref_t *ZEXconfig_alarms_reflection_init(void);
void ZEXconfig_init_alarms(void *o, void *parent);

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

/* "zabbixes": ZEXconfig_type__zabbix_agents (655), 7,305 bytes at root offset 85,239,674. */
/* One Zabbix agent and one proxy per VRF, each keyed by its VRF name. */
#define ZEXCONFIG_ZABBIX_MAX 32
#define ZEXCONFIG_ZABBIX_HOSTNAME_SIZE 65
typedef struct ZEX_PACKED ZEXconfig_zabbix_agent {
    ZEXobject_header_t hdr;
    uint8_t enable;
    char vrf[ZEXCONFIG_SNMP_NAME_SIZE];         /* the key; empty or "1": the global VRF */
    network_ip_address_t server;                /* "server" */
    network_ip_address_t active_server;         /* "active-server" */
    network_ip_address_t source_address;        /* "source-address" */
    uint32_t active_server_port;
    uint32_t timeout;
    char hostname[ZEXCONFIG_ZABBIX_HOSTNAME_SIZE];
    uint8_t remote_commands;
    uint32_t port;
} ZEXconfig_zabbix_agent_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_zabbix_agent_t) == 228, "zabbix_agent record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_zabbix_agent_t, server) == 42, "zabbix_agent server");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_zabbix_agent_t, hostname) == 158, "zabbix_agent hostname");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_zabbix_agent_t, port) == 224, "zabbix_agent port");
typedef struct ZEX_PACKED ZEXconfig_zabbix_agents {
    ZEXobject_header_t hdr;
    ZEXconfig_zabbix_agent_t element[ZEXCONFIG_ZABBIX_MAX];
} ZEXconfig_zabbix_agents_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_zabbix_agents_t) == 7305, "zabbix_agents record size");
ZEXobject_ref_t *ZEXconfig_zabbix_agents_reflection_init(void);
void ZEXconfig_init_zabbix_agents(void *o, void *parent);

/* "zabbix-proxies": ZEXconfig_type__zabbix_proxies (657), 179,817 bytes at root offset 85,246,979. */
typedef struct ZEX_PACKED ZEXconfig_zabbix_proxy {
    ZEXobject_header_t hdr;
    uint8_t enable;
    char vrf[ZEXCONFIG_SNMP_NAME_SIZE];         /* the key */
    network_ip_address_t server;                /* "server" */
    uint32_t server_port;
    network_ip_address_t source_address;        /* "source-address" */
    uint32_t timeout;
    uint32_t config_retrieve;
    char hostname[ZEXCONFIG_ZABBIX_HOSTNAME_SIZE];
    ZEXconfig_path_t database;                  /* "database": a path or URL */
    uint32_t port;
} ZEXconfig_zabbix_proxy_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_zabbix_proxy_t) == 5619, "zabbix_proxy record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_zabbix_proxy_t, source_address) == 82, "zabbix_proxy source-address");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_zabbix_proxy_t, database) == 191, "zabbix_proxy database");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_zabbix_proxy_t, port) == 5615, "zabbix_proxy port");
typedef struct ZEX_PACKED ZEXconfig_zabbix_proxies {
    ZEXobject_header_t hdr;
    ZEXconfig_zabbix_proxy_t element[ZEXCONFIG_ZABBIX_MAX];
} ZEXconfig_zabbix_proxies_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_zabbix_proxies_t) == 179817, "zabbix_proxies record size");
ZEXobject_ref_t *ZEXconfig_zabbix_proxies_reflection_init(void);
void ZEXconfig_init_zabbix_proxies(void *o, void *parent);

/* "content-provider": ZEXconfig_type__content_provider (684), 1,131 bytes at root offset 86,753,150. */
typedef struct ZEX_PACKED ZEXconfig_content_provider {
    ZEXobject_header_t hdr;
    uint8_t reboot_immediately;       /* "reboot-immediately" */
    uint8_t reboot_time[44];          /* "reboot-time", a date and time value */
    uint32_t reboot_day;              /* "reboot-day", 7 (daily) */
    char description[256];            /* "description" */
    network_ip_address_t host_address;  /* "host-address" */
    uint32_t host_port;               /* "host-port", 8098 */
    uint32_t upgrade_interval;        /* "upgrade-interval", 24 */
    char storage_device[256];         /* "storage-device": a "usb://" or "mmc://" path */
    char system_name[256];            /* "system-name" */
    char location[256];               /* "location" */
    uint32_t dscp;                    /* "dscp", 48 */
    uint8_t enable;                   /* "enable" */
} ZEXconfig_content_provider_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_content_provider_t) == 1131, "content_provider record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_content_provider_t, reboot_day) == 54, "content_provider reboot-day");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_content_provider_t, host_address) == 314, "content_provider host-address");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_content_provider_t, storage_device) == 358, "content_provider storage-device");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_content_provider_t, enable) == 1130, "content_provider enable");
ZEXobject_ref_t *ZEXconfig_content_provider_reflection_init(void);
void ZEXconfig_init_content_provider(void *o, void *parent);
int ZEXconfig_content_provider_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
/* "enable" needs a host address and a storage device; the host address is
 * no broadcast, multicast, class E, loopback, link-local or reserved one;
 * the storage device is a USB or MMC path below "/media/" (path prefix)
 * holding a FUSE (exFAT) file system. */
int ZEXconfig_check_content_provider_enable(void *root, void *o, const void *ptr, uint32_t size,
                                            ZEXobject_error_description *err);
int ZEXconfig_check_content_provider_host_address(void *root, void *o, const void *ptr, uint32_t size,
                                                  ZEXobject_error_description *err);
int ZEXconfig_check_content_provider_storage_device(void *root, void *o, const void *ptr, uint32_t size,
                                                    ZEXobject_error_description *err);

/* "errdisable": ZEXconfig_type__errdisable (712), 36 bytes at root offset 86,771,112. */
/* The causes: one slot per cause number the list has room for. */
#define ZEXCONFIG_ERRDISABLE_CAUSES_MAX 1
typedef struct ZEX_PACKED ZEXconfig_errdisable_cause {
    ZEXobject_header_t hdr;
    uint32_t cause;     /* the key: the platform's cause number */
    uint8_t enabled;    /* "enabled" */
} ZEXconfig_errdisable_cause_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_errdisable_cause_t) == 14, "errdisable_cause record size");
typedef struct ZEX_PACKED ZEXconfig_errdisable_causes {
    ZEXobject_header_t hdr;
    ZEXconfig_errdisable_cause_t element[ZEXCONFIG_ERRDISABLE_CAUSES_MAX];
} ZEXconfig_errdisable_causes_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_errdisable_causes_t) == 23, "errdisable_causes record size");
typedef struct ZEX_PACKED ZEXconfig_errdisable {
    ZEXobject_header_t hdr;
    uint32_t interval;                      /* "interval", 300 */
    ZEXconfig_errdisable_causes_t causes;   /* "causes" */
} ZEXconfig_errdisable_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_errdisable_t) == 36, "errdisable record size");
ZEXobject_ref_t *ZEXconfig_errdisable_reflection_init(void);
void ZEXconfig_init_errdisable(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_errdisable_causes_reflection_init(void);
void ZEXconfig_init_errdisable_causes(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_errdisable_cause_reflection_init(void);
void ZEXconfig_init_errdisable_cause(void *o, void *parent);
/* The list is addressed by cause number: search, alloc and create answer
 * the slot of the cause named, -1 for a cause without one. */
const char *ZEXconfig_errdisable_cause_name_get(const void *element);
int ZEXconfig_errdisable_cause_name_set(void *element, const char *name);
int ZEXconfig_errdisable_causes_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_errdisable_causes_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_errdisable_causes_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_errdisable_cause_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);

/* "tftp-servers": ZEXconfig_type__tftp_servers (694), 59 bytes at root offset 86,783,475. */
/* The router's TFTP server: at most one, keyed by its VRF. */
#define ZEXCONFIG_TFTP_SERVERS_MAX 1
typedef struct ZEX_PACKED ZEXconfig_tftp_server {
    ZEXobject_header_t hdr;
    char vrf[ZEXCONFIG_VRF_NAME_SIZE];   /* the key */
    uint8_t enable;                      /* "enable" */
    uint32_t dscp;                       /* "dscp" */
    uint32_t local_port;                 /* "local-port", 69 (UDP) */
} ZEXconfig_tftp_server_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tftp_server_t) == 50, "tftp_server record size");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tftp_server_t, enable) == 41, "tftp_server enable");
ZEX_STATIC_ASSERT(offsetof(ZEXconfig_tftp_server_t, local_port) == 46, "tftp_server local-port");
typedef struct ZEX_PACKED ZEXconfig_tftp_servers {
    ZEXobject_header_t hdr;
    ZEXconfig_tftp_server_t element[ZEXCONFIG_TFTP_SERVERS_MAX];
} ZEXconfig_tftp_servers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tftp_servers_t) == 59, "tftp_servers record size");
ZEXobject_ref_t *ZEXconfig_tftp_servers_reflection_init(void);
void ZEXconfig_init_tftp_servers(void *o, void *parent);
ZEXobject_ref_t *ZEXconfig_tftp_server_reflection_init(void);
void ZEXconfig_init_tftp_server(void *o, void *parent);
const char *ZEXconfig_tftp_server_name_get(const void *element);
int ZEXconfig_tftp_server_name_set(void *element, const char *name);
int ZEXconfig_tftp_servers_alloc(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tftp_servers_search(void *list, const char *name, void *root, ZEXobject_error_description *err);
/* Refuses a VRF that does not exist and a second server. */
int ZEXconfig_tftp_servers_create(void *list, const char *name, void *root, ZEXobject_error_description *err);
int ZEXconfig_tftp_server_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_check_tftp_server_enable(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);

/* Area check of the validation of the candidate (remote_connect). */
int ZEXconfig_check_remote_connect(ZEXconfigs *cfgs, ZEXconfig_remote_connect_t *remote_connect, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (zabbix_agents). */
int ZEXconfig_check_zabbix_agents(ZEXconfigs *cfgs, ZEXconfig_zabbix_agents_t *zabbix_agents, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (zabbix_proxies). */
int ZEXconfig_check_zabbix_proxies(ZEXconfigs *cfgs, ZEXconfig_zabbix_proxies_t *zabbix_proxies, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (snmp_server). */
int ZEXconfig_check_snmp_server(ZEXconfigs *cfgs, ZEXconfig_snmp_server_t *snmp_server, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (ntp). */
int ZEXconfig_check_ntp(ZEXconfigs *cfgs, ZEXconfig_ntp_t *ntp, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (lldp). */
int ZEXconfig_check_lldp(ZEXconfigs *cfgs, ZEXconfig_lldp_t *lldp, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (archive). */
int ZEXconfig_check_archive(ZEXconfigs *cfgs, ZEXconfig_archive_t *archive, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (syslog). */
int ZEXconfig_check_syslog(ZEXconfigs *cfgs, ZEXconfig_syslog_t *syslog, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (alarms). */
int ZEXconfig_check_alarms(ZEXconfigs *cfgs, ZEXconfig_alarms_t *alarms, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (system). */
int ZEXconfig_check_system(ZEXconfigs *cfgs, ZEXconfig_system_t *system, ZEXobject_error_description *err);
/* Area check of the validation of the candidate (content_provider). */
int ZEXconfig_check_content_provider(ZEXconfigs *cfgs, ZEXconfig_content_provider_t *content_provider, ZEXobject_error_description *err);

/* Users of a VRF among this subsystem's elements, for the VRF deletion guard
 * (ZEXconfig_vrf_users_fn): 1 with the first user of the VRF named vrf filled
 * in, 0 when there is none, -1 when a text form its message needs cannot be
 * made (logged). */
struct ZEXconfig_vrf_user;
int ZEXconfig_vrf_users_syslog_hosts(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_ntp_remote_peers(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_snmp_communities(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_snmp_users(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_snmp_sinks(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_zabbix_agents(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_zabbix_proxies(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_tftp_servers(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_ssh_client_sources(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_sftp_client_sources(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_scp_client_sources(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);
int ZEXconfig_vrf_users_tftp_client_sources(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user);

/* Nodes of the system services hosted by the port records, and their checks
 * (0 accepts). */
ZEXobject_ref_t *ZEXconfig_alarm_reflection_init(void);
void ZEXconfig_init_alarm(void *o, void *parent);
/* A utilisation alarm of a port or port-channel: threshold-ok below threshold-alarm. */
int ZEXconfig_check_alarm(ZEXconfigs *cfgs, void *alarm, ZEXobject_error_description *err);
int ZEXconfig_alarm_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_check_alarm_monitoring_enable(void *root, void *o, const void *ptr, uint32_t size,
                                            ZEXobject_error_description *err);
int ZEXconfig_check_alarm_threshold_alarm(void *root, void *o, const void *ptr, uint32_t size,
                                          ZEXobject_error_description *err);
int ZEXconfig_check_alarm_threshold_ok(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err);
/* A percentage up to 100; above, "%u%% > 100%%" appended and -1. */
int ZEXconfig_alarm_threshold_percent_check(uint32_t value, ZEXobject_error_description *err);
/* A port's LLDP policy list ("policies" of the port's "lldp" node): up to 8
 * names of network policies of the root's LLDP node. */
typedef struct ZEX_PACKED ZEXconfig_interfaces_port_lldp_policy {
    ZEXobject_header_t hdr;
    char name[ZEXCONFIG_LLDP_POLICY_NAME_SIZE];   /* the key: a network policy's name */
} ZEXconfig_interfaces_port_lldp_policy_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_port_lldp_policy_t) == 45, "interfaces_port_lldp_policy record size");
typedef struct ZEX_PACKED ZEXconfig_interfaces_port_lldp_policies {
    ZEXobject_header_t hdr;
    ZEXconfig_interfaces_port_lldp_policy_t element[ZEXCONFIG_LLDP_PORT_POLICIES_MAX];
} ZEXconfig_interfaces_port_lldp_policies_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_port_lldp_policies_t) == 369, "interfaces_port_lldp_policies record size");
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_interfaces_port_lldp_policies_t) ==
                      sizeof(((ZEXconfig_interfaces_port_lldp_t *)0)->policies),
                  "the port's LLDP node holds the policy list");
ZEXobject_ref_t *ZEXconfig_interfaces_port_lldp_policy_reflection_init(void);
ZEXobject_ref_t *ZEXconfig_interfaces_port_lldp_policies_reflection_init(void);
void ZEXconfig_init_interfaces_port_lldp_policy(void *o, void *parent);
void ZEXconfig_init_interfaces_port_lldp_policies(void *o, void *parent);
const char *ZEXconfig_interfaces_port_lldp_policy_name_get(const void *element);
int ZEXconfig_interfaces_port_lldp_policy_name_set(void *element, const char *name);
/* Search by exact name; alloc answers the first free slot and changes
 * nothing; create refuses a name that no network policy of the root has
 * ("check lldp: specified network-policy '%s' does not exist") and a full
 * list ("Maximum number of interface LLDP policies: %d, delete some first"). */
int ZEXconfig_interfaces_port_lldp_policies_search(void *list, const char *name, void *root,
                                                   ZEXobject_error_description *err);
int ZEXconfig_interfaces_port_lldp_policies_alloc(void *list, const char *name, void *root,
                                                  ZEXobject_error_description *err);
int ZEXconfig_interfaces_port_lldp_policies_create(void *list, const char *name, void *root,
                                                   ZEXobject_error_description *err);
int ZEXconfig_interfaces_port_lldp_policy_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
int ZEXconfig_interfaces_port_lldp_policies_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode);
/* The policies a port names (list, in the port record port) against the
 * root's LLDP node: each exists and has an application, no two share one,
 * and LLDP-MED fast start is on. 0, or -1 with the reason as the error
 * record's text. */
int ZEXconfig_interfaces_port_lldp_policies_check(void *list, void *root, void *port, ZEXobject_error_description *err);
/* The slot of the first SNMP sink in use whose source is that interface, -1
 * when none (or on a bad call, logged). */
int ZEXconfig_snmp_sinks_search_by_desc(const void *sinks, const ZEXconfig_iface_desc_t *desc);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
