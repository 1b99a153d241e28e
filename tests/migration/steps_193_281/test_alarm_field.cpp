// The alarm enable field: reading the stored text and inserting positions.
#include <initializer_list>
#include <string>

#include "failure_check.hpp"
#include "migration/alarm_field.h"
#include "zex_system.h"
#include "zexconfig_bf.h"

using namespace zex_test;

namespace {

// Checks update_alarm_flags, which opens a gap of new positions in the bit field stored as text
// under "enabled", moves the higher bits up and gives each new position the state of its group
// alarm. The fixture installs a small alarm registry before each test and resets it afterwards, so
// the positions in the cases mean something only against the table in SetUp. Field texts are built
// from bit numbers by the helpers, and the failure tests also compare the captured log lines.
class AlarmField : public ::testing::Test {
protected:
    void SetUp() override {
        // Groups 2, 40, 41, 42 and 44; 33, 34 and 50 belong to group 2, 43 to 42.
        static const alarm_info_t entries[] = {
            {2, "A2", 2, 1},    {33, "A33", 2, 1},  {34, "A34", 2, 1},  {40, "A40", 40, 1}, {41, "A41", 41, 1},
            {42, "A42", 42, 1}, {43, "A43", 42, 1}, {44, "A44", 44, 1}, {50, "A50", 2, 0},
        };
        // Code 45 has no entry; FailuresKeepTheStoredText needs that gap to make the group lookup
        // fail.
        ASSERT_EQ(alarm_registry_set(entries, std::size(entries)), 0);
        ZEXlog_syslog_output(0);
        // Lines logged while the registry was filled would otherwise count in InsertsPositions,
        // which expects an empty capture.
        ZEXlog_capture_clear();
    }
    void TearDown() override { alarm_registry_reset(); }

    // The stored text of a field with exactly these bits set.
    static std::string field(std::initializer_list<int> bits) {
        ZEXconfig_bf_alarms_t bf{};
        bf.cnt = ZEX_ALARM_FIELD_BITS;
        ZEXconfig_bf_base_clear_all(&bf);
        for (int b : bits) ZEXconfig_bf_base_set_bit(&bf, static_cast<uint32_t>(b));
        char buf[64] = "";
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void; after a
        // failure the helper still returns a terminated buffer.
        EXPECT_EQ(ZEXconfig_bf_base_stringize(&bf, buf, sizeof buf), 0);
        return buf;
    }

    // The neighbours "before" and "after" make a change to any member other than "enabled" show up
    // in the comparison.
    static Json alarms(const std::string &enabled) {
        return parse(R"({"before": 1, "enabled": ")" + enabled + R"(", "after": 2})");
    }

    static void expect_alarms(const cJSON *a, const std::string &enabled) {
        EXPECT_EQ(compact(a), compact(R"({"before": 1, "enabled": ")" + enabled + R"(", "after": 2})"));
    }
};

TEST_F(AlarmField, InsertsPositions) {
    // A new alarm starts as its group alarm is; the last bit drops off.
    Json a = alarms(field({40, 41, 42, 43, 44, 112}));
    // Old bits 43 and 44 move to 44 and 45, bit 112 leaves the field, and 43 is set because its
    // group alarm 42 is set.
    EXPECT_EQ(update_alarm_flags(a.get(), 1, 43), 0);
    expect_alarms(a.get(), field({40, 41, 42, 43, 44, 45}));

    a = alarms(field({2, 40, 41}));
    // The second argument counts the positions that follow. With two of them, 40 and 41 move by
    // two to 42 and 43, while bit 2 stays below the gap.
    EXPECT_EQ(update_alarm_flags(a.get(), 2, 33, 34), 0);
    expect_alarms(a.get(), field({2, 33, 34, 42, 43}));

    // Unsupported, in an enabled group: clear, and the bits above still move.
    a = alarms(field({2, 41, 50}));
    EXPECT_EQ(update_alarm_flags(a.get(), 1, 50), 0);
    expect_alarms(a.get(), field({2, 41, 51}));

    // A disabled group leaves its new alarm disabled.
    a = alarms(field({33, 41}));
    // Bit 2 is clear, so 34 stays clear although its neighbour 33 is set; 41 moves to 42.
    EXPECT_EQ(update_alarm_flags(a.get(), 1, 34), 0);
    expect_alarms(a.get(), field({33, 42}));
    EXPECT_EQ(ZEXlog_capture_count(), 0u);
}

TEST_F(AlarmField, NoAlarmsObject) {
    // A missing object is success, not an error: a configuration without alarms has nothing to
    // shift.
    EXPECT_EQ(update_alarm_flags(nullptr, 1, 43), 0);
    Json root = parse("{}");
    EXPECT_EQ(update_alarm_flags(cJSON_GetObjectItem(root.get(), "alarms"), 1, 43), 0);
}

TEST_F(AlarmField, FailuresKeepTheStoredText) {
    const std::string before = field({40, 41});
    // 113 and -1 lie just outside the field and fail at the bit read; 45 lies inside it but has no
    // registry entry.
    struct Case {
        int position;
        std::vector<std::string> lines;
    } cases[] = {
        {113,
         {"%ZEX_CONFIG-E-ERR: <shift_alarm_flags:#> ZEXconfig_bf_base_get_bit failed",
          "%ZEX_CONFIG-E-ERR: <update_alarm_flags:#> shift_alarm_flags failed"}},
        {-1,
         {"%ZEX_CONFIG-E-ERR: <shift_alarm_flags:#> ZEXconfig_bf_base_get_bit failed",
          "%ZEX_CONFIG-E-ERR: <update_alarm_flags:#> shift_alarm_flags failed"}},
        {45,
         {"%ZEX_CONFIG-E-ERR: <shift_alarm_flags:#> alarm_group_get_by_alarm_code failed",
          "%ZEX_CONFIG-E-ERR: <update_alarm_flags:#> shift_alarm_flags failed"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.position);
        Json a = alarms(before);
        ZEXlog_capture_clear();
        EXPECT_EQ(update_alarm_flags(a.get(), 1, c.position), -1);
        // The stored text may change only once the whole shift has succeeded.
        expect_alarms(a.get(), before);
        expect_lines(captured(), c.lines);
    }
}

TEST_F(AlarmField, BadStoredValues) {
    // The cases fail one stage later each time: container type, missing member, member type,
    // unreadable text. The numbers in brackets are cJSON type values, 32 for an array and 8 for a
    // number.
    struct Case {
        const char *alarms;
        std::vector<std::string> lines;
    } cases[] = {
        {"[]", {"%ZEX_CONFIG-E-ERR: <update_alarm_flags:#> Bad json type for 'alarms' object (32)"}},
        {R"({"x": 1})", {null_line("parse_alarms_hex_str_from_json_to_bf", "enabled_json")}},
        {R"({"enabled": 5})",
         {"%ZEX_CONFIG-E-ERR: <parse_alarms_hex_str_from_json_to_bf:#> Bad json type for string value enabled (8)"}},
        {R"({"enabled": "not hex"})",
         {"%ZEX_CONFIG-E-ERR: <parse_alarms_hex_str_from_json_to_bf:#> ZEXconfig_bf_alarms_parse_from_hex_str failed"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.alarms);
        Json a = parse(c.alarms);
        const std::string text = compact(a.get());
        ZEXlog_capture_clear();
        EXPECT_EQ(update_alarm_flags(a.get(), 1, 43), -1);
        EXPECT_EQ(compact(a.get()), text);
        expect_lines(captured(), c.lines);
    }
    ZEXconfig_bf_alarms_t bf{};
    bf.cnt = ZEX_ALARM_FIELD_BITS;
    ZEXlog_capture_clear();
    EXPECT_EQ(parse_alarms_hex_str_from_json_to_bf(&bf, nullptr), -1);
    // With both arguments null only the bit field is reported, so it is checked before the JSON
    // object.
    EXPECT_EQ(parse_alarms_hex_str_from_json_to_bf(nullptr, nullptr), -1);
    expect_lines(captured(), {null_line("parse_alarms_hex_str_from_json_to_bf", "alarms_json"),
                              null_line("parse_alarms_hex_str_from_json_to_bf", "bf_alarms")});
}

}  // namespace
