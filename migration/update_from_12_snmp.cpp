// Upgrade from format 12: the SNMP notification filters, one text of '0' and
// '1' per alarm group, become the alarm enable field "alarms" "enabled".
#include <algorithm>
#include <array>
#include <vector>

#include "migration/update_from_10_192.hpp"
#include "migration/update_from_12.hpp"
#include "zex_system.h"

using namespace zex::mig;

namespace {

// Turns the text of each notification filter group into bits of a 15-byte field and stores that
// field as hex text. check_snmp_filters_from_12 holds the field on its stack and passes it to
// read_filters, which builds the group table for the board family and applies it group by group,
// with the links group handled apart. A '0' in a text means "not blocked" and so enables a code.
// The first failure ends the work with -1 before any alarm text is written.
struct Position {
    int pos;
    uint32_t code;
};

// How one filter group maps onto alarm codes.
struct Group {
    const char *key;
    std::vector<uint32_t> absent;    // enabled when the group is missing
    std::vector<Position> positions; // enabled by a '0' at the position
    std::vector<uint32_t> open;      // enabled when present and not blocked
    std::vector<uint32_t> always;    // enabled whatever the group's state
};

constexpr int families_17_20[] = {17, 20};
constexpr int families_26_29[] = {26, 27, 28, 29};
constexpr int bras_families[] = {17, 20, 23, 26, 27, 28, 29, 30};

bool in(int f, std::span<const int> set) { return std::find(set.begin(), set.end(), f) != set.end(); }

// Positions 7 to 11 give codes 13 to 17 on every board; the rest depend on
// the board family.
Group environment_group(int f) {
    Group g{"environment", {6}, {{7, 13}, {8, 14}, {9, 15}, {10, 16}, {11, 17}}, {}, {}};
    auto add = [&](std::initializer_list<Position> ps) { g.positions.insert(g.positions.end(), ps); };
    const bool big = f == 23 || in(f, families_26_29) || f == 30;
    if (big) add({{1, 7}, {2, 8}, {3, 8}});
    if (big || in(f, families_17_20)) add({{4, 10}, {5, 11}, {6, 12}});
    // On family 30 one position drives two codes: a '0' at 12 enables both 21 and 24. Other
    // families get a single code for each of these positions.
    if (f == 30) add({{12, 21}, {12, 24}, {13, 22}, {13, 25}, {14, 23}, {14, 26}});
    else add({{12, 18}, {13, 19}, {14, 20}});
    if ((f >= 1 && f <= 4) || big) add({{16, 31}, {17, 32}});
    // Codes 27 to 30 are split by family. On 23, positions 19 and 20 decide 27 and 28, while 29
    // and 30 are open; on 26 to 30 the two pairs swap roles. Families 17 and 20 have only the
    // positions.
    if (in(f, families_17_20) || f == 23) add({{19, 27}, {20, 28}});
    else if (big) add({{19, 29}, {20, 30}});
    if (f == 23) g.open = {29, 30};
    else if (big) g.open = {27, 28};
    if (in(f, families_17_20)) g.always = {40};
    else if (f == 23) g.always = {38, 40};
    return g;
}

std::vector<Group> groups(int f) {
    std::vector<Position> screens;
    // Code 62 has no position: positions 8 to 25 give codes 63 to 80.
    for (int p = 1; p <= 25; ++p) screens.push_back({p, static_cast<uint32_t>(p <= 7 ? 54 + p : 55 + p)});
    std::vector<Group> g;
    g.push_back({"config", {3}, {{1, 4}, {2, 5}}, {}, {}});
    g.push_back(environment_group(f));
    g.push_back({"files-operations", {44}, {{1, 45}, {2, 46}, {3, 47}}, {}, {}});
    g.push_back({"interfaces", {48}, {{1, 49}, {2, 50}, {3, 51}}, {}, {}});
    // Outside the listed families the group has no position, so a "bras" group that is present
    // enables nothing; a missing one still enables 52.
    g.push_back({"bras", {52}, in(f, bras_families) ? std::vector<Position>{{1, 53}} : std::vector<Position>{}, {}, {}});
    g.push_back({"screens", {54}, screens, {}, {84, 86, 88, 93, 97, 98}});
    return g;
}

bool enable(lh_bf_t *bf, uint32_t code) {
    const alarm_id_t id{code};
    return alarm_enable(bf, &id, 0) == 0;
}

bool enable_all(lh_bf_t *bf, const std::vector<uint32_t> &codes) {
    for (uint32_t c : codes)
        if (!enable(bf, c)) return false;
    return true;
}

// 0, or -1 for a group without its text or a code that cannot be enabled.
int read_group(lh_bf_t *bf, cJSON *filters, const Group &g) {
    cJSON *group = cJSON_GetObjectItem(filters, g.key);
    // A missing group differs from an unblocked one: its positions and open codes stay off.
    // Without "config", code 3 is enabled but not 4 or 5.
    if (!group) return enable_all(bf, g.absent) && enable_all(bf, g.always) ? 0 : -1;
    const char *blocked = text_of(group, "oid-blocked");
    if (!blocked) return -1;
    const std::string_view t = blocked;
    // Position 0 speaks for the whole group: a '1' there overrides every later position and leaves
    // only the always codes.
    if (!t.empty() && t[0] == '1') return enable_all(bf, g.always) ? 0 : -1;
    // Positions past the end of the text count as blocked. For "config", the text "001" enables 4
    // but not 5, and "0" enables neither.
    for (const Position &p : g.positions)
        if (static_cast<size_t>(p.pos) < t.size() && t[p.pos] == '0' && !enable(bf, p.code)) return -1;
    return enable_all(bf, g.open) && enable_all(bf, g.always) ? 0 : -1;
}

// Codes 99 and 100 go together: a missing group or a text starting with "00" enables both, while
// "01" or "0" enables neither. Code 101 is enabled in every case that succeeds.
int read_links(lh_bf_t *bf, cJSON *filters) {
    cJSON *links = cJSON_GetObjectItem(filters, "links");
    if (links) {
        const char *blocked = text_of(links, "oid-blocked");
        if (!blocked) return -1;
        const std::string_view t = blocked;
        if (t.size() >= 2 && t[0] == '0' && t[1] == '0' && !enable_all(bf, {99, 100})) return -1;
    } else if (!enable_all(bf, {99, 100})) {
        return -1;
    }
    return enable(bf, 101) ? 0 : -1;
}

int read_filters(lh_bf_t *bf, cJSON *filters) {
    int family = 0;
    if (!from12::board_family(family)) return -1;
    for (const Group &g : groups(family))
        if (read_group(bf, filters, g) != 0) return -1;
    return read_links(bf, filters);
}

}  // namespace

int check_snmp_filters_from_12(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
        return -1;
    }
    cJSON *snmp = cJSON_GetObjectItem(root, "snmp-server");
    if (!snmp) return 0;
    uint8_t bits[15] = {};
    lh_bf_t bf{bits, sizeof bits};
    lh_bf_bit_set(&bf, 41);
    if (cJSON *filters = cJSON_GetObjectItem(snmp, "filters")) {
        if (read_filters(&bf, filters) != 0) return -1;
        // Dropped only after every group was read, so a filter that cannot be read stays in the
        // tree.
        drop(snmp, "filters");
    } else if (!enable(&bf, 1)) {
        return -1;
    }
    std::string hex(lh_bf_hex_str_size_get(&bf), '\0');
    if (hex.empty() || lh_bf_stringize_hex(&bf, hex.data(), hex.size()) != 0) return -1;
    cJSON *alarms = cJSON_GetObjectItem(root, "alarms");
    if (!alarms && !(alarms = cJSON_AddObjectToObject(root, "alarms"))) return -1;
    return add_text(alarms, "enabled", hex.c_str()) ? 0 : -1;
}
