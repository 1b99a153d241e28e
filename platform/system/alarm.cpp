// The alarm registry: codes, names, groups and which alarms the device
// supports.
#include "zex_system.h"

#include <map>
#include <set>
#include <string>
#include <vector>
#include "boundary.hpp"

namespace {

struct Alarm {
    std::string name;
    uint32_t group;
    bool supported;
};

// The default registry. A group is an alarm of its own, named ALARMS_*; the
// bit of a group enables its members as a whole. The names are those that the
// base value library writes for the codes in alarm sets; a code without a name
// of its own is called ALARM_<code> there and here.
struct DefaultAlarm {
    uint32_t code;
    const char *name;
    uint32_t group;
};

constexpr DefaultAlarm kNamed[] = {
    {3, "ALARMS_CONFIG", 3},
    {6, "ALARMS_ENV", 6},
    {7, "ALARM_PWRIN_FAILED", 6},
    {8, "ALARM_PWRIN_INSERT", 6},
    {9, "ALARM_HDD_FAILED", 6},
    {10, "ALARM_FAN_FAILED", 6},
    {11, "ALARM_FAN_SPEED_HIGH", 6},
    {13, "ALARM_MEM_FLASH_CRIT_LOW", 6},
    {14, "ALARM_MEM_FLASH_LOW", 6},
    {15, "ALARM_MEM_RAM_CRIT_LOW", 6},
    {16, "ALARM_MEM_RAM_LOW", 6},
    {17, "ALARM_CPU_LOAD_HIGH", 6},
    {18, "ALARM_TEMP_CPU_CRITICAL", 6},
    {19, "ALARM_TEMP_CPU_OVERHEAT", 6},
    {20, "ALARM_TEMP_CPU_SUPERCOOLING", 6},
    {21, "ALARM_TEMP_CPU_DP_CRITICAL", 6},
    {22, "ALARM_TEMP_CPU_DP_OVERHEAT", 6},
    {23, "ALARM_TEMP_CPU_DP_SUPERCOOLING", 6},
    {24, "ALARM_TEMP_CPU_MGMT_CRITICAL", 6},
    {25, "ALARM_TEMP_CPU_MGMT_OVERHEAT", 6},
    {26, "ALARM_TEMP_CPU_MGMT_SUPERCOOLING", 6},
    {27, "ALARM_TEMP_BOARD_CRITICAL", 6},
    {28, "ALARM_TEMP_BOARD_OVERHEAT", 6},
    {29, "ALARM_TEMP_BOARD_SUPERCOOLING", 6},
    {30, "ALARM_TEMP_SFP_OVERHEAT", 6},
    {31, "ALARM_TEMP_SFP_SUPERCOOLING", 6},
    {32, "ALARM_TEMP_SWITCH_OVERHEAT", 6},
    {33, "ALARM_TEMP_SWITCH_SUPERCOOLING", 6},
    {34, "ALARM_TEMP_PHY_OVERHEAT", 6},
    {35, "ALARM_TEMP_PHY_SUPERCOOLING", 6},
    {36, "ALARM_TEMP_COPROCESSOR_CRITICAL", 6},
    {37, "ALARM_TEMP_COPROCESSOR_OVERHEAT", 6},
    {38, "ALARM_TEMP_COPROCESSOR_SUPERCOOLING", 6},
    {39, "ALARMS_PORTS", 39},
    {40, "ALARM_PORT_CNTR_ERRORS", 39},
    {41, "ALARMS_SNMP", 41},
    {42, "ALARMS_WIFI", 42},
    {43, "ALARM_BRIDGE_WIFI_TUNNELS_NUMBER_HIGH", 42},
    {44, "ALARMS_FILES", 44},
    {48, "ALARMS_IFACES", 48},
    {49, "ALARM_IFACE_RX_UTIL_HIGH", 48},
    {50, "ALARM_IFACE_TX_UTIL_HIGH", 48},
    {51, "ALARM_IFACES_NUMBER_HIGH", 48},
    {52, "ALARMS_BRAS", 52},
    {53, "ALARM_BRAS_SESSIONS_NUMBER_HIGH", 52},
    {54, "ALARMS_SCREEN", 54},
    {62, "ALARM_SCREEN_DDOS_ZERO_PORT", 54},
    {99, "ALARM_SNMP_LINKDOWN", 41},
    {100, "ALARM_SNMP_LINKUP", 41},
};

// Group of the codes without an entry above: the configuration, file and
// screen alarms join their groups, every other code is a group of its own.
constexpr uint32_t unnamed_group(uint32_t code) {
    if (code == 4 || code == 5) return 3;
    if (code == 12) return 6;
    if (code >= 45 && code <= 47) return 44;
    if (code >= 55 && code <= 80) return 54;
    return code;
}

constexpr uint32_t kCodes = 113;  // codes 1 to 112

using Registry = std::map<uint32_t, Alarm>;

Registry default_registry() {
    Registry r;
    for (uint32_t code = 1; code < kCodes; ++code)
        r[code] = {"ALARM_" + std::to_string(code), unnamed_group(code), true};
    for (const DefaultAlarm &a : kNamed) r[a.code] = {a.name, a.group, true};
    return r;
}

Registry &registry() {
    static Registry r = default_registry();
    return r;
}

const Alarm *find(uint32_t code) {
    auto it = registry().find(code);
    return it == registry().end() ? nullptr : &it->second;
}

}  // namespace

extern "C" {

int alarm_is_supported(uint32_t code) {
    return zex::boundary(__func__, 0, [&]() -> int {
        const Alarm *a = find(code);
        return a && a->supported;
    });
}

int alarm_enable(lh_bf_t *bf, const alarm_id_t *alarm, int clear) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!alarm || !find(alarm->code)) return -1;
        return clear ? lh_bf_bit_clear(bf, alarm->code) : lh_bf_bit_set(bf, alarm->code);
    });
}

int alarm_enabled_get(const lh_bf_t *bf, uint32_t code, uint8_t *enabled) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!enabled || !find(code)) return -1;
        int bit = lh_bf_bit_get(bf, code);
        if (bit < 0) return -1;
        *enabled = static_cast<uint8_t>(bit);
        return 0;
    });
}

int alarm_group_get_by_alarm_code(const uint32_t *code, uint32_t *group) {
    return zex::boundary(__func__, -1, [&]() -> int {
        const Alarm *a = code && group ? find(*code) : nullptr;
        if (!a) return -1;
        *group = a->group;
        return 0;
    });
}

const char *alarm_name_get(uint32_t code) {
    return zex::boundary<const char *>(__func__, nullptr, [&]() -> const char * {
        const Alarm *a = find(code);
        return a ? a->name.c_str() : nullptr;
    });
}

int alarm_code_get_by_name(const char *name, uint32_t *code) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!name || !code) return -1;
        for (const auto &[c, a] : registry())
            if (a.name == name) {
                *code = c;
                return 0;
            }
        return -1;
    });
}

int alarm_registry_set(const alarm_info_t *entries, size_t count) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!entries && count) return -1;
        Registry r;
        std::set<std::string> names;
        for (size_t i = 0; i < count; ++i) {
            const alarm_info_t &e = entries[i];
            if (!e.name || !names.insert(e.name).second) return -1;
            if (!r.emplace(e.code, Alarm{e.name, e.group, e.supported != 0}).second) return -1;
        }
        for (const auto &entry : r)
            if (!r.count(entry.second.group)) return -1;
        registry() = std::move(r);
        return 0;
    });
}

void alarm_registry_reset(void) {
    zex::boundary_void(__func__, [&] {
     registry() = default_registry();
    });
}

int alarm_supported_set(uint32_t code, int supported) {
    return zex::boundary(__func__, -1, [&]() -> int {
        auto it = registry().find(code);
        if (it == registry().end()) return -1;
        it->second.supported = supported != 0;
        return 0;
    });
}

}  // extern "C"
