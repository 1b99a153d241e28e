/*
 * Zabbix: the top-level nodes "zabbixes" (agents) and "zabbix-proxies", one
 * of each per VRF.
 *
 * One area of the system and management services; consumers include
 * zexconfig/services_system.h, which includes every area.
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_SERVICES_SYSTEM_ZABBIX_H
#define ZEXCONFIG_SERVICES_SYSTEM_ZABBIX_H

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
#include "zexconfig/services_system_snmp.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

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

/* The agents' and proxies' lists, their callbacks and checks. */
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

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
