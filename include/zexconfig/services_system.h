/*
 * System and management services: the top-level nodes "syslog", "ntp", "clock", "hostnames", "remote-connect", "snmp-server", "service", "system", "archive", "mac-table", "alarms", "lldp", "zabbixes", "zabbix-proxies", "content-provider", "errdisable", "tftp-servers".
 */
#ifndef ZEXCONFIG_SERVICES_SYSTEM_H
#define ZEXCONFIG_SERVICES_SYSTEM_H

#include "zexconfig/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* "syslog": ZEXconfig_type__syslog (4), 430,690 bytes at root offset 37,065,142. */
typedef struct ZEX_PACKED ZEXconfig_syslog {
    ZEXobject_header_t hdr;
    uint8_t data[430681];   /* fields not declared yet */
} ZEXconfig_syslog_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_syslog_t) == 430690, "syslog record size");
ZEXobject_ref_t *ZEXconfig_syslog_reflection_init(void);
void ZEXconfig_init_syslog(void *o, void *parent);

/* "ntp": ZEXconfig_type__ntp (488), 6,843 bytes at root offset 55,868,939. */
typedef struct ZEX_PACKED ZEXconfig_ntp {
    ZEXobject_header_t hdr;
    uint8_t data[6834];   /* fields not declared yet */
} ZEXconfig_ntp_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_ntp_t) == 6843, "ntp record size");
ZEXobject_ref_t *ZEXconfig_ntp_reflection_init(void);
void ZEXconfig_init_ntp(void *o, void *parent);

/* "clock": ZEXconfig_type__clock (495), 16 bytes at root offset 55,875,782. */
typedef struct ZEX_PACKED ZEXconfig_clock {
    ZEXobject_header_t hdr;
    uint8_t data[7];   /* fields not declared yet */
} ZEXconfig_clock_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_clock_t) == 16, "clock record size");
ZEXobject_ref_t *ZEXconfig_clock_reflection_init(void);
void ZEXconfig_init_clock(void *o, void *parent);

/* "hostnames": ZEXconfig_type__hostnames (3), 29 bytes at root offset 55,875,798. */
typedef struct ZEX_PACKED ZEXconfig_hostnames {
    ZEXobject_header_t hdr;
    uint8_t data[20];   /* fields not declared yet */
} ZEXconfig_hostnames_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_hostnames_t) == 29, "hostnames record size");
ZEXobject_ref_t *ZEXconfig_hostnames_reflection_init(void);
void ZEXconfig_init_hostnames(void *o, void *parent);

/* "remote-connect": ZEXconfig_type__remote_connect (16), 3,066 bytes at root offset 57,780,041. */
typedef struct ZEX_PACKED ZEXconfig_remote_connect {
    ZEXobject_header_t hdr;
    uint8_t data[3057];   /* fields not declared yet */
} ZEXconfig_remote_connect_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_remote_connect_t) == 3066, "remote_connect record size");
ZEXobject_ref_t *ZEXconfig_remote_connect_reflection_init(void);
void ZEXconfig_init_remote_connect(void *o, void *parent);

/* "snmp-server": ZEXconfig_type__snmp_server (381), 132,794 bytes at root offset 60,705,731. */
typedef struct ZEX_PACKED ZEXconfig_snmp_server {
    ZEXobject_header_t hdr;
    uint8_t data[132785];   /* fields not declared yet */
} ZEXconfig_snmp_server_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_snmp_server_t) == 132794, "snmp_server record size");
ZEXobject_ref_t *ZEXconfig_snmp_server_reflection_init(void);
void ZEXconfig_init_snmp_server(void *o, void *parent);

/* "service": ZEXconfig_type__service (578), 15 bytes at root offset 60,838,654. */
typedef struct ZEX_PACKED ZEXconfig_service {
    ZEXobject_header_t hdr;
    uint8_t data[6];   /* fields not declared yet */
} ZEXconfig_service_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_service_t) == 15, "service record size");
ZEXobject_ref_t *ZEXconfig_service_reflection_init(void);
void ZEXconfig_init_service(void *o, void *parent);

/* "system": ZEXconfig_type__system (580), 28,279 bytes at root offset 69,306,825. */
typedef struct ZEX_PACKED ZEXconfig_system {
    ZEXobject_header_t hdr;
    uint8_t data[28270];   /* fields not declared yet */
} ZEXconfig_system_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_system_t) == 28279, "system record size");
ZEXobject_ref_t *ZEXconfig_system_reflection_init(void);
void ZEXconfig_init_system(void *o, void *parent);

/* "archive": ZEXconfig_type__archive (625), 5,447 bytes at root offset 71,392,906. */
typedef struct ZEX_PACKED ZEXconfig_archive {
    ZEXobject_header_t hdr;
    uint8_t data[5438];   /* fields not declared yet */
} ZEXconfig_archive_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_archive_t) == 5447, "archive record size");
ZEXobject_ref_t *ZEXconfig_archive_reflection_init(void);
void ZEXconfig_init_archive(void *o, void *parent);

/* "mac-table": ZEXconfig_type__mac_table (634), 17 bytes at root offset 71,400,465. */
typedef struct ZEX_PACKED ZEXconfig_mac_table {
    ZEXobject_header_t hdr;
    uint8_t data[8];   /* fields not declared yet */
} ZEXconfig_mac_table_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_mac_table_t) == 17, "mac_table record size");
ZEXobject_ref_t *ZEXconfig_mac_table_reflection_init(void);
void ZEXconfig_init_mac_table(void *o, void *parent);

/* "alarms": ZEXconfig_type__alarms (639), 85 bytes at root offset 85,230,075. */
typedef struct ZEX_PACKED ZEXconfig_alarms {
    ZEXobject_header_t hdr;
    uint8_t data[76];   /* fields not declared yet */
} ZEXconfig_alarms_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_alarms_t) == 85, "alarms record size");
ZEXobject_ref_t *ZEXconfig_alarms_reflection_init(void);
void ZEXconfig_init_alarms(void *o, void *parent);

/* "lldp": ZEXconfig_type__lldp (641), 4,555 bytes at root offset 85,230,160. */
typedef struct ZEX_PACKED ZEXconfig_lldp {
    ZEXobject_header_t hdr;
    uint8_t data[4546];   /* fields not declared yet */
} ZEXconfig_lldp_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_lldp_t) == 4555, "lldp record size");
ZEXobject_ref_t *ZEXconfig_lldp_reflection_init(void);
void ZEXconfig_init_lldp(void *o, void *parent);

/* "zabbixes": ZEXconfig_type__zabbix_agents (655), 7,305 bytes at root offset 85,239,674. */
typedef struct ZEX_PACKED ZEXconfig_zabbix_agents {
    ZEXobject_header_t hdr;
    uint8_t data[7296];   /* fields not declared yet */
} ZEXconfig_zabbix_agents_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_zabbix_agents_t) == 7305, "zabbix_agents record size");
ZEXobject_ref_t *ZEXconfig_zabbix_agents_reflection_init(void);
void ZEXconfig_init_zabbix_agents(void *o, void *parent);

/* "zabbix-proxies": ZEXconfig_type__zabbix_proxies (657), 179,817 bytes at root offset 85,246,979. */
typedef struct ZEX_PACKED ZEXconfig_zabbix_proxies {
    ZEXobject_header_t hdr;
    uint8_t data[179808];   /* fields not declared yet */
} ZEXconfig_zabbix_proxies_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_zabbix_proxies_t) == 179817, "zabbix_proxies record size");
ZEXobject_ref_t *ZEXconfig_zabbix_proxies_reflection_init(void);
void ZEXconfig_init_zabbix_proxies(void *o, void *parent);

/* "content-provider": ZEXconfig_type__content_provider (684), 1,131 bytes at root offset 86,753,150. */
typedef struct ZEX_PACKED ZEXconfig_content_provider {
    ZEXobject_header_t hdr;
    uint8_t data[1122];   /* fields not declared yet */
} ZEXconfig_content_provider_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_content_provider_t) == 1131, "content_provider record size");
ZEXobject_ref_t *ZEXconfig_content_provider_reflection_init(void);
void ZEXconfig_init_content_provider(void *o, void *parent);

/* "errdisable": ZEXconfig_type__errdisable (712), 36 bytes at root offset 86,771,112. */
typedef struct ZEX_PACKED ZEXconfig_errdisable {
    ZEXobject_header_t hdr;
    uint8_t data[27];   /* fields not declared yet */
} ZEXconfig_errdisable_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_errdisable_t) == 36, "errdisable record size");
ZEXobject_ref_t *ZEXconfig_errdisable_reflection_init(void);
void ZEXconfig_init_errdisable(void *o, void *parent);

/* "tftp-servers": ZEXconfig_type__tftp_servers (694), 59 bytes at root offset 86,783,475. */
typedef struct ZEX_PACKED ZEXconfig_tftp_servers {
    ZEXobject_header_t hdr;
    uint8_t data[50];   /* fields not declared yet */
} ZEXconfig_tftp_servers_t;
ZEX_STATIC_ASSERT(sizeof(ZEXconfig_tftp_servers_t) == 59, "tftp_servers record size");
ZEXobject_ref_t *ZEXconfig_tftp_servers_reflection_init(void);
void ZEXconfig_init_tftp_servers(void *o, void *parent);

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

#ifdef __cplusplus
}
#endif

#endif
