// Downgrade to format 12: the alarm enable field becomes the SNMP
// notification filters, one text of '0' and '1' characters per alarm group.
#include <algorithm>
#include <vector>

#include "migration/downgrade.hpp"
#include "zex_board.h"
#include "zex_system.h"

using namespace zex::mig;
using namespace zex::mig::down;

namespace {

constexpr size_t filter_length = 99;
constexpr size_t field_bytes = 16;

struct Position {
    uint32_t code;
    int pos;
};

struct Group {
    const char *key;
    uint32_t gate;
    std::vector<Position> positions;
};

bool in(int f, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), f) != set.end(); }

Group environment_group(int f) {
    Group g{"environment", 6, {}};
    auto add = [&](std::initializer_list<Position> ps) {
        for (const Position &p : ps) g.positions.push_back(p);
    };
    if (in(f, {23, 26, 27, 28, 30})) add({{7, 1}, {8, 2}, {8, 3}});
    if (in(f, {17, 20, 23, 26, 27, 28, 30})) add({{10, 4}, {11, 5}, {12, 6}});
    add({{13, 7}, {14, 8}, {15, 9}, {16, 10}, {17, 11}});
    if (f == 30) {
        add({{21, 12}, {22, 13}, {23, 14}, {24, 12}, {25, 13}, {26, 14}, {31, 16}, {32, 17}, {29, 19}, {30, 20}});
        return g;
    }
    add({{18, 12}, {19, 13}, {20, 14}});
    if (in(f, {1, 2, 3, 4})) add({{31, 16}, {32, 17}});
    else if (in(f, {17, 20})) add({{27, 19}, {28, 20}});
    else if (f == 23) add({{31, 16}, {32, 17}, {27, 19}, {28, 20}});
    else if (in(f, {26, 27, 28})) add({{31, 16}, {32, 17}, {29, 19}, {30, 20}});
    return g;
}

// Positions follow what the upgrade from format 12 reads back: code 5 of the
// config group is also written at position 2, and code 80 at position 25 of
// the screens group, so that a disabled alarm is not read as enabled.
std::vector<Group> groups(int f) {
    std::vector<Position> screens;
    for (uint32_t c = 55; c <= 61; ++c) screens.push_back({c, static_cast<int>(c - 54)});
    for (uint32_t c = 63; c <= 80; ++c) screens.push_back({c, static_cast<int>(c - 55)});
    return {
        {"config", 3, {{4, 1}, {5, 2}, {5, 3}}},
        environment_group(f),
        {"files-operations", 44, {{45, 1}, {46, 2}, {47, 3}}},
        {"interfaces", 48, {{49, 1}, {50, 2}, {51, 3}}},
        {"bras", 52, {{53, 1}}},
        {"screens", 54, screens},
    };
}

// Disabled, or unknown to the alarm registry.
bool blocked(const lh_bf_t *bf, uint32_t code) {
    uint8_t enabled = 0;
    return alarm_enabled_get(bf, code, &enabled) == -1 || !enabled;
}

bool add_filter(cJSON *filters, const char *group, const std::string &text) {
    cJSON *g = cJSON_AddObjectToObject(filters, group);
    return g && add_text(g, "oid-blocked", text.c_str());
}

// A group whose gate alarm is enabled has no filter. Otherwise each position
// of a disabled alarm blocks its notification; a group whose alarms are all
// enabled keeps every position open.
bool build_filters(cJSON *filters, const lh_bf_t *bf, int family) {
    for (const Group &g : groups(family)) {
        if (!blocked(bf, g.gate)) continue;
        std::string text(filter_length, '0');
        for (const Position &p : g.positions)
            if (blocked(bf, p.code)) text[static_cast<size_t>(p.pos)] = '1';
        if (!add_filter(filters, g.key, text)) return false;
    }
    if (blocked(bf, 100) && blocked(bf, 99)) {
        std::string text(filter_length, '0');
        text[0] = text[1] = '1';
        if (!add_filter(filters, "links", text)) return false;
    }
    return true;
}

}  // namespace

int downgrade_snmp_filters_to_12(cJSON *root) {
    Owned alarms = detach(root, "alarms");
    if (!alarms) return 0;
    Owned enabled = detach(alarms.get(), "enabled");
    alarms.reset();
    if (!enabled) return 0;
    const char *hex = text(enabled.get());
    if (!zex::given(__func__, __LINE__, {{hex, "enabled_str"}})) return -1;
    const size_t len = strlen(hex);
    const size_t size = lh_bf_size_for_hex_str_get(len);
    if (size >= field_bytes) return log_is_mt(__func__, __LINE__, "bf_size", size, field_bytes - 1), -1;
    uint8_t bits[field_bytes] = {};
    lh_bf_t bf{bits, field_bytes};
    if (lh_bf_hex_str_parse(&bf, hex, len) != 0) return -1;
    enabled.reset();

    Owned filters(cJSON_CreateObject());
    if (!filters || factory_settings_init() != 0) return -1;
    if (!build_filters(filters.get(), &bf, factory_settings_get_board_type_family())) return -1;
    // A file that already has SNMP settings keeps them beside the filters.
    cJSON *snmp = object_member(root, "snmp-server");
    if (!zex::given(__func__, __LINE__, {{snmp, "snmp_json"}})) return -1;
    return set_json_member(snmp, "filters", filters.release());
}
