// The alarm registry: codes, names, groups and which alarms the device
// supports.
#include "zex_system.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct Alarm {
    std::string name;
    uint32_t group;
    bool supported;
};

// The default registry. A group is an alarm of its own, named ALARMS_*; the
// bit of a group enables its members as a whole.
struct DefaultAlarm {
    uint32_t code;
    const char *name;
    uint32_t group;
};

constexpr DefaultAlarm kDefaults[] = {
    {1, "ALARMS_SYSTEM", 1},
    {2, "ALARMS_MEM", 2},
    {3, "ALARMS_CONFIG", 3},
    {4, "ALARM_CONFIG_CHANGED", 3},
    {5, "ALARM_CONFIG_SAVE_FAILED", 3},
    {6, "ALARMS_ENV", 6},
    {7, "ALARM_PWRIN_FAILED", 6},
    {8, "ALARM_PWRIN_INSERT", 6},
    {9, "ALARM_HDD_FAILED", 6},
    {10, "ALARM_FAN_FAILED", 6},
    {11, "ALARM_FAN_SPEED_HIGH", 6},
    {12, "ALARM_MEM_FLASH_CRIT_LOW", 6},
    {13, "ALARM_MEM_FLASH_LOW", 6},
    {14, "ALARM_CPU_LOAD_HIGH", 6},
    {15, "ALARM_TEMP_CPU_CRITICAL", 6},
    {16, "ALARM_TEMP_CPU_OVERHEAT", 6},
    {17, "ALARM_TEMP_CPU_SUPERCOOLING", 6},
    {18, "ALARM_TEMP_CPU_DP_CRITICAL", 6},
    {19, "ALARM_TEMP_CPU_DP_OVERHEAT", 6},
    {20, "ALARM_TEMP_CPU_DP_SUPERCOOLING", 6},
    {21, "ALARM_TEMP_CPU_MGMT_CRITICAL", 6},
    {22, "ALARM_TEMP_CPU_MGMT_OVERHEAT", 6},
    {23, "ALARM_TEMP_CPU_MGMT_SUPERCOOLING", 6},
    {24, "ALARM_TEMP_BOARD_CRITICAL", 6},
    {25, "ALARM_TEMP_BOARD_OVERHEAT", 6},
    {26, "ALARM_TEMP_BOARD_SUPERCOOLING", 6},
    {27, "ALARM_TEMP_SFP_OVERHEAT", 6},
    {28, "ALARM_TEMP_SFP_SUPERCOOLING", 6},
    {29, "ALARM_TEMP_SWITCH_OVERHEAT", 6},
    {30, "ALARM_TEMP_SWITCH_SUPERCOOLING", 6},
    {31, "ALARM_TEMP_PHY_OVERHEAT", 6},
    {32, "ALARM_TEMP_PHY_SUPERCOOLING", 6},
    {33, "ALARM_MEM_RAM_CRIT_LOW", 2},
    {34, "ALARM_MEM_RAM_LOW", 2},
    {35, "ALARM_TEMP_COPROCESSOR_CRITICAL", 6},
    {36, "ALARM_TEMP_COPROCESSOR_OVERHEAT", 6},
    {37, "ALARM_TEMP_COPROCESSOR_SUPERCOOLING", 6},
    {38, "ALARM_TEMP_CPU2_CRITICAL", 6},
    {39, "ALARM_TEMP_CPU2_OVERHEAT", 6},
    {40, "ALARM_TEMP_CPU2_SUPERCOOLING", 6},
    {41, "ALARMS_PORTS", 41},
    {42, "ALARMS_WIFI", 42},
    {43, "ALARM_BRIDGE_WIFI_TUNNELS_NUMBER_HIGH", 42},
    {44, "ALARMS_FILES", 44},
    {45, "ALARM_FILE_UPLOAD_FAILED", 44},
    {46, "ALARM_FILE_DOWNLOAD_FAILED", 44},
    {47, "ALARM_FILE_DELETED", 44},
    {48, "ALARMS_IFACES", 48},
    {49, "ALARM_IFACE_RX_UTIL_HIGH", 48},
    {50, "ALARM_IFACE_TX_UTIL_HIGH", 48},
    {51, "ALARM_IFACES_NUMBER_HIGH", 48},
    {52, "ALARMS_BRAS", 52},
    {53, "ALARM_BRAS_SESSIONS_NUMBER_HIGH", 52},
    {54, "ALARMS_SCREEN", 54},
    {55, "ALARM_SCREEN_LAND", 54},
    {56, "ALARM_SCREEN_PING_OF_DEATH", 54},
    {57, "ALARM_SCREEN_TEARDROP", 54},
    {58, "ALARM_SCREEN_WINNUKE", 54},
    {59, "ALARM_SCREEN_SYN_FLOOD", 54},
    {60, "ALARM_SCREEN_UDP_FLOOD", 54},
    {61, "ALARM_SCREEN_ICMP_FLOOD", 54},
    {62, "ALARM_SCREEN_DDOS_ZERO_PORT", 54},
    {63, "ALARM_SCREEN_IP_SWEEP", 54},
    {64, "ALARM_SCREEN_PORT_SCAN", 54},
    {65, "ALARM_SCREEN_SPOOFING", 54},
    {66, "ALARM_SCREEN_SOURCE_ROUTE", 54},
    {67, "ALARM_SCREEN_RECORD_ROUTE", 54},
    {68, "ALARM_SCREEN_SECURITY_OPTION", 54},
    {69, "ALARM_SCREEN_STREAM_OPTION", 54},
    {70, "ALARM_SCREEN_TIMESTAMP_OPTION", 54},
    {71, "ALARM_SCREEN_LOOSE_SOURCE_ROUTE", 54},
    {72, "ALARM_SCREEN_STRICT_SOURCE_ROUTE", 54},
    {73, "ALARM_SCREEN_UNKNOWN_PROTOCOL", 54},
    {74, "ALARM_SCREEN_BAD_OPTION", 54},
    {75, "ALARM_SCREEN_FRAGMENT", 54},
    {76, "ALARM_SCREEN_LARGE_ICMP", 54},
    {77, "ALARM_SCREEN_SYN_FIN", 54},
    {78, "ALARM_SCREEN_FIN_NO_ACK", 54},
    {79, "ALARM_SCREEN_TCP_NO_FLAG", 54},
    {80, "ALARM_SCREEN_SYN_FRAG", 54},
    {81, "ALARM_SYSTEM_REBOOT", 1},
    {82, "ALARM_SYSTEM_SHUTDOWN", 1},
    {83, "ALARMS_VRRP", 83},
    {84, "ALARM_VRRP_STATE_CHANGED", 83},
    {85, "ALARMS_BGP", 85},
    {86, "ALARM_BGP_STATE_CHANGED", 85},
    {87, "ALARMS_OSPF", 87},
    {88, "ALARM_OSPF_STATE_CHANGED", 87},
    {89, "ALARMS_IPSEC", 89},
    {90, "ALARM_IPSEC_TUNNEL_UP", 89},
    {91, "ALARM_IPSEC_TUNNEL_DOWN", 89},
    {92, "ALARMS_TRACKING", 92},
    {93, "ALARM_TRACK_STATE_CHANGED", 92},
    {94, "ALARMS_SLA", 94},
    {95, "ALARM_SLA_TEST_FAILED", 94},
    {96, "ALARMS_AUTH", 96},
    {97, "ALARM_AUTH_FAILED", 96},
    {98, "ALARMS_SNMP", 98},
    {99, "ALARM_SNMP_LINKDOWN", 98},
    {100, "ALARM_SNMP_LINKUP", 98},
    {101, "ALARM_SNMP_AUTH_FAILED", 98},
    {102, "ALARM_PORT_CNTR_ERRORS", 41},
    {103, "ALARMS_CLUSTER", 103},
    {104, "ALARM_CLUSTER_UNIT_JOINED", 103},
    {105, "ALARM_CLUSTER_UNIT_LEFT", 103},
    {106, "ALARMS_LICENSE", 106},
    {107, "ALARM_LICENSE_EXPIRED", 106},
    {108, "ALARMS_DHCP", 108},
    {109, "ALARM_DHCP_POOL_EXHAUSTED", 108},
    {110, "ALARMS_NAT", 110},
    {111, "ALARM_NAT_POOL_EXHAUSTED", 110},
    {112, "ALARM_SESSIONS_NUMBER_HIGH", 1},
};

using Registry = std::map<uint32_t, Alarm>;

Registry default_registry() {
    Registry r;
    for (const DefaultAlarm &a : kDefaults) r[a.code] = {a.name, a.group, true};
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
    const Alarm *a = find(code);
    return a && a->supported;
}

int alarm_enable(lh_bf_t *bf, const alarm_id_t *alarm, int clear) {
    if (!alarm || !find(alarm->code)) return -1;
    return clear ? lh_bf_bit_clear(bf, alarm->code) : lh_bf_bit_set(bf, alarm->code);
}

int alarm_enabled_get(const lh_bf_t *bf, uint32_t code, uint8_t *enabled) {
    if (!enabled || !find(code)) return -1;
    int bit = lh_bf_bit_get(bf, code);
    if (bit < 0) return -1;
    *enabled = static_cast<uint8_t>(bit);
    return 0;
}

int alarm_group_get_by_alarm_code(const uint32_t *code, uint32_t *group) {
    const Alarm *a = code && group ? find(*code) : nullptr;
    if (!a) return -1;
    *group = a->group;
    return 0;
}

const char *alarm_name_get(uint32_t code) {
    const Alarm *a = find(code);
    return a ? a->name.c_str() : nullptr;
}

int alarm_code_get_by_name(const char *name, uint32_t *code) {
    if (!name || !code) return -1;
    for (const auto &[c, a] : registry())
        if (a.name == name) {
            *code = c;
            return 0;
        }
    return -1;
}

int alarm_registry_set(const alarm_info_t *entries, size_t count) {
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
}

void alarm_registry_reset(void) { registry() = default_registry(); }

int alarm_supported_set(uint32_t code, int supported) {
    auto it = registry().find(code);
    if (it == registry().end()) return -1;
    it->second.supported = supported != 0;
    return 0;
}

}  // extern "C"
