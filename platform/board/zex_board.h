/*
 * Board description: which hardware ports exist and what they are (the
 * interfaces map), the factory settings (board type and family) and the
 * temperature sensors.
 *
 * The defaults describe a standalone unit 1 whose 28 port slots all exist
 * (gigabitethernet 1/0/1-24, tengigabitethernet 1/0/1-4 in the value library's
 * default port layout); the last four gigabit ports are combo ports and the
 * ten-gigabit ports are fiber ports. A process or a test replaces any of it.
 *
 * Threads: the getters may be called from several threads at once while no
 * thread calls a _set function; the settings are process-wide and unguarded:
 * set them before other threads read them.
 */
#ifndef ZEX_PLATFORM_BOARD_H
#define ZEX_PLATFORM_BOARD_H

#include <stddef.h>
#include <stdint.h>

#include "zexconfig/object.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* ---- Interfaces map ----------------------------------------------------------
 * A port slot is the ports-list index 0-111: unit slot / 28 + 1, entry
 * slot % 28 of the unit's port layout. */

#define ZEXINTERFACES_PORT_SLOTS 112

typedef struct ZEXinterfaces_port {
    uint8_t exists;
    uint8_t fiber; /* the port takes a fiber module */
    uint8_t combo; /* copper or fiber */
} ZEXinterfaces_port_t;

/* 1 when the hardware port of that slot exists; 0 for any other slot. */
int ZEXinterfaces_map_get_by_idx(int idx);
/* Nonzero for an existing fiber port / combo port named by the interface
 * descriptor (a ZEXconfig_iface_desc_t); 0 for any other descriptor. A port
 * may carry E1 when either answers nonzero. */
int ZEXinterfaces_port_is_fiber(const void *desc);
int ZEXinterfaces_port_is_combo(const void *desc);

/* Sets one slot; -1 for a slot outside 0-111. */
int ZEXinterfaces_map_port_set(int idx, const ZEXinterfaces_port_t *port);
/* Replaces the whole map with `count` slots from 0 (the rest do not exist);
 * -1 for more than 112. NULL with count 0 empties it. */
int ZEXinterfaces_map_set(const ZEXinterfaces_port_t *ports, size_t count);
void ZEXinterfaces_map_reset(void);

/* ---- Factory settings -------------------------------------------------------- */

/* 0 when the factory settings are readable (settable failure for tests). */
int factory_settings_init(void);
/* The board type text, e.g. "ZEX-R1" (never NULL). */
const char *factory_settings_get_board_type_str(void);
/* The board family number (0 unless set). */
int factory_settings_get_board_type_family(void);

/* Settings: a NULL type text is refused with -1 (any length is kept; callers
 * cut it to their fields). */
int factory_settings_board_type_set(const char *type);
void factory_settings_board_family_set(int family);
void factory_settings_init_fail_set(int fail);
void factory_settings_reset(void);

/* ---- Temperature sensors ------------------------------------------------------
 * Sensor kinds: 0 CPU, 1 board, 2 switch chip, 3 SFP, 4 CPU, 5 second CPU,
 * 6 PHY. For supercooling the "high" threshold is the lower temperature. */

typedef struct ZEX_PACKED env_control_sensor_temp {
    uint32_t kind;
    uint8_t index;     /* sensor number within its kind */
    uint8_t reserved[4];
    uint8_t overheat_high;
    uint8_t overheat_low;
    uint8_t supercool_high;
    uint8_t supercool_low;
    uint8_t critical_high;
    uint8_t critical_low;
    uint8_t reserved2;
} env_control_sensor_temp_t;
ZEX_STATIC_ASSERT(sizeof(env_control_sensor_temp_t) == 16, "sensor entry is 16 bytes");
ZEX_STATIC_ASSERT(offsetof(env_control_sensor_temp_t, overheat_high) == 9, "overheat at 9");
ZEX_STATIC_ASSERT(offsetof(env_control_sensor_temp_t, critical_low) == 14, "critical low at 14");

typedef struct ZEX_PACKED env_control_sensors_temp_map {
    env_control_sensor_temp_t *entries;
    uint32_t count;
} env_control_sensors_temp_map_t;
ZEX_STATIC_ASSERT(sizeof(env_control_sensors_temp_map_t) == 8, "sensor map is 8 bytes");

/* Points the map at the board's sensor entries (valid until the next set or
 * reset); 0 on success, -1 when unavailable or for NULL. */
int env_control_sensors_temp_map(env_control_sensors_temp_map_t *map);
/* Replaces the entries (copied); NULL makes the call fail, a pointer with
 * count 0 gives an empty map. */
void env_control_sensors_temp_map_set(const env_control_sensor_temp_t *entries, size_t count);
void env_control_sensors_temp_map_reset(void);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
