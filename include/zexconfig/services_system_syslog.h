/*
 * Logging: the top-level node "syslog", with its log files, remote hosts,
 * match filters and fixed targets.
 *
 * One area of the system and management services; consumers include
 * zexconfig/services_system.h, which includes every area.
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_SERVICES_SYSTEM_SYSLOG_H
#define ZEXCONFIG_SERVICES_SYSTEM_SYSLOG_H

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

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
