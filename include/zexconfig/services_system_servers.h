/*
 * Content and file services: the top-level nodes "content-provider",
 * "errdisable" and "tftp-servers".
 *
 * One area of the system and management services; consumers include
 * zexconfig/services_system.h, which includes every area.
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_SERVICES_SYSTEM_SERVERS_H
#define ZEXCONFIG_SERVICES_SYSTEM_SERVERS_H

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

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
