/*
 * Management records: the top-level nodes "archive", "mac-table" and
 * "alarms".
 *
 * One area of the system and management services; consumers include
 * zexconfig/services_system.h, which includes every area.
 *
 * Threads: call from one thread at a time, as the whole library (see
 * zexconfig/core.h).
 */
#ifndef ZEXCONFIG_SERVICES_SYSTEM_MANAGEMENT_H
#define ZEXCONFIG_SERVICES_SYSTEM_MANAGEMENT_H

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

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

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

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
