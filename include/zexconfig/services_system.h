/*
 * System and management services: the top-level nodes "syslog", "ntp", "clock", "hostnames", "remote-connect", "snmp-server", "service", "system", "archive", "mac-table", "alarms", "lldp", "zabbixes", "zabbix-proxies", "content-provider", "errdisable", "tftp-servers".
 *
 * One header per area, all included here (services_system_<area>.h); this
 * one adds what crosses the areas: their validation checks, the VRF users,
 * and the nodes the port records host.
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

#include "zexconfig/services_system_syslog.h"
#include "zexconfig/services_system_time.h"
#include "zexconfig/services_system_remote_connect.h"
#include "zexconfig/services_system_snmp.h"
#include "zexconfig/services_system_zabbix.h"
#include "zexconfig/services_system_system.h"
#include "zexconfig/services_system_management.h"
#include "zexconfig/services_system_lldp.h"
#include "zexconfig/services_system_servers.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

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
