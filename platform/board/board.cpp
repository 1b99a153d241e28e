/*
 * Answers port, factory-setting and temperature-sensor queries from three function-local statics,
 * one per group. Each is built with its defaults on first use, so even a call made during another
 * file's static initialization finds it filled. Setters overwrite that shared state and the resets
 * build the defaults anew; the next getter call sees the change at once.
 */
#include "zex_board.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "zexconfig_iface.h"
#include "boundary.hpp"

namespace {

using PortMap = std::array<ZEXinterfaces_port_t, ZEXINTERFACES_PORT_SLOTS>;

PortMap default_ports() {
    PortMap m{};
    // Slot 22 becomes {1, 0, 1}, a combo port, and slot 25 {1, 1, 0}, a fiber port. Slots past the
    // first unit keep the zeroes of `m{}` and so do not exist.
    for (int i = 0; i < ZEXCONFIG_IFACE_PORTS_PER_UNIT; ++i)
        m[i] = {1, static_cast<uint8_t>(i >= 24), static_cast<uint8_t>(i >= 20 && i < 24)};
    return m;
}

PortMap &ports() {
    static PortMap m = default_ports();
    return m;
}

// Null for a slot marked as not existing too, so its fiber and combo flags are never reported. The
// range test must stay ahead of the array access.
const ZEXinterfaces_port_t *port_of(const void *desc) {
    if (!desc) return nullptr;
    int idx = ZEXconfig_iface_desc_to_port(static_cast<const ZEXconfig_iface_desc_t *>(desc));
    if (idx < 0 || idx >= ZEXINTERFACES_PORT_SLOTS || !ports()[idx].exists) return nullptr;
    return &ports()[idx];
}

struct Factory {
    std::string type = "ZEX-R1";
    int family = 0;
    bool fail = false;
};

Factory &factory() {
    static Factory f;
    return f;
}

// CPU, board and SFP sensors with consistent pairs (overheat low < high <
// critical low < critical high; supercooling high < low).
std::vector<env_control_sensor_temp_t> default_sensors() {
    // Fields not assigned below stay zero, among them both critical thresholds of the board and
    // SFP entries.
    env_control_sensor_temp_t cpu{}, board{}, sfp{};
    cpu.kind = 0;
    cpu.overheat_high = 90, cpu.overheat_low = 85, cpu.supercool_high = 0, cpu.supercool_low = 5;
    cpu.critical_high = 105, cpu.critical_low = 100;
    board.kind = 1;
    board.overheat_high = 75, board.overheat_low = 70, board.supercool_high = 0,
    board.supercool_low = 5;
    sfp.kind = 3;
    sfp.overheat_high = 80, sfp.overheat_low = 75, sfp.supercool_high = 0, sfp.supercool_low = 5;
    return {cpu, board, sfp};
}

// An empty optional means the sensors are unavailable; a vector without entries is a valid, empty
// map.
std::optional<std::vector<env_control_sensor_temp_t>> &sensors() {
    static std::optional<std::vector<env_control_sensor_temp_t>> s = default_sensors();
    return s;
}

}  // namespace

extern "C" {

int ZEXinterfaces_map_get_by_idx(int idx) {
    return idx >= 0 && idx < ZEXINTERFACES_PORT_SLOTS && ports()[idx].exists ? 1 : 0;
}

int ZEXinterfaces_port_is_fiber(const void *desc) {
    const ZEXinterfaces_port_t *p = port_of(desc);
    return p && p->fiber;
}

int ZEXinterfaces_port_is_combo(const void *desc) {
    const ZEXinterfaces_port_t *p = port_of(desc);
    return p && p->combo;
}

int ZEXinterfaces_map_port_set(int idx, const ZEXinterfaces_port_t *port) {
    if (idx < 0 || idx >= ZEXINTERFACES_PORT_SLOTS || !port) return -1;
    ports()[idx] = *port;
    return 0;
}

int ZEXinterfaces_map_set(const ZEXinterfaces_port_t *list, size_t count) {
    if (count > ZEXINTERFACES_PORT_SLOTS || (!list && count)) return -1;
    // Starting from a zeroed map drops the old ports: with count 30, slots 30 and up no longer
    // exist.
    PortMap m{};
    for (size_t i = 0; i < count; ++i) m[i] = list[i];
    ports() = m;
    return 0;
}

void ZEXinterfaces_map_reset(void) { ports() = default_ports(); }

// The failure flag affects this answer alone; type and family stay readable.
int factory_settings_init(void) { return factory().fail ? -1 : 0; }
// Points into the stored string, so a later type set or reset can invalidate it.
const char *factory_settings_get_board_type_str(void) { return factory().type.c_str(); }
int factory_settings_get_board_type_family(void) { return factory().family; }

int factory_settings_board_type_set(const char *type) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!type) return -1;
        factory().type = type;
        return 0;
    });
}

void factory_settings_board_family_set(int family) { factory().family = family; }
void factory_settings_init_fail_set(int fail) { factory().fail = fail != 0; }
void factory_settings_reset(void) { factory() = Factory{}; }

int env_control_sensors_temp_map(env_control_sensors_temp_map_t *map) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!map || !sensors()) return -1;
        // Hands out the stored table itself, not a copy: writes through the pointer change what
        // later callers read.
        map->entries = sensors()->data();
        map->count = static_cast<uint32_t>(sensors()->size());
        return 0;
    });
}

// The new vector is complete before it replaces the old one, so `entries` may point into the
// current table.
void env_control_sensors_temp_map_set(const env_control_sensor_temp_t *entries, size_t count) {
    zex::boundary_void(__func__, [&] {
        if (!entries)
            sensors().reset();
        else
            sensors() = std::vector<env_control_sensor_temp_t>(entries, entries + count);
    });
}

void env_control_sensors_temp_map_reset(void) {
    zex::boundary_void(__func__, [&] {
     sensors() = default_sensors();
    });
}

}  // extern "C"
