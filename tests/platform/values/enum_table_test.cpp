/*
 * Tests the table lookup that turns texts into enumeration values and back, on a small table with
 * repeated entries. An Enum joins the table with the names and formats for log lines and with a
 * rule for unknown texts; parse and stringize take it as their first argument. Failed lookups may
 * write a log line, so the tests read the captured log next to the result. The capture and the
 * module's log flag are shared by the process, and the fixture resets them for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enum_table.hpp"
#include "zexconfig_nexthop.h"

namespace {

using zex::enums::Entry;
using zex::enums::Enum;
using zex::enums::Unknown;

// A table with a text repeated under a second value and a value repeated
// under a second text: the first entry wins in each direction.
constexpr Entry kEntries[] = {{1, "on"}, {2, "off"}, {2, "offs"}, {3, "on"}, {7, "auto"}};
// The table is built from kEntries, which has to stay alive with it; here both are constants of
// the file.
constexpr ZEXconfig_enum_table_t kTable = zex::enums::table(kEntries);

// The three fields before the colon are filled with module, severity and message name, giving
// "%ZEX_CONFIG-E-ERR: <x_parse> unknown mode: 'ON'". The doubled percent sign prints the leading
// one.
constexpr const char *kParseFmt = "%%%s-%s-%s: <%s> unknown mode: '%s'";
constexpr const char *kTextFmt = "%%%s-%s-%s: <%s> Unknown mode (%d)";

// Copies the lines into strings, so a caller can compare them whatever happens to the capture
// afterwards.
std::vector<std::string> captured() {
    std::vector<std::string> lines;
    for (size_t i = 0; i < ZEXlog_capture_count(); ++i) lines.emplace_back(ZEXlog_capture_line(i));
    return lines;
}

// Starts a test with errors switched on, nothing sent to syslog and an empty capture, so the line
// counts in the tests are exact.
class EnumTable : public ::testing::Test {
protected:
    void SetUp() override {
        ZEXlog_syslog_output(0);
        SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 0, 1);
        ZEXlog_capture_clear();
    }
    void TearDown() override { SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 0, 1); }  // errors are logged by default
};

TEST_F(EnumTable, TextsParseToTheFirstValueAndValuesGiveTheFirstText) {
    constexpr Enum e{&kTable, "x_parse", kParseFmt, kTextFmt, "unknown"};
    const struct {
        const char *text;
        uint32_t value;
    } texts[] = {{"on", 1}, {"off", 2}, {"offs", 2}, {"auto", 7}};
    for (const auto &c : texts) {
        // 99 is no value of the table, so a parse that returned 0 without storing anything would
        // be noticed.
        uint32_t v = 99;
        EXPECT_EQ(zex::enums::parse(e, c.text, &v), 0) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    const struct {
        uint32_t value;
        const char *text;
    } values[] = {{1, "on"}, {2, "off"}, {3, "on"}, {7, "auto"}};
    for (const auto &c : values) EXPECT_STREQ(zex::enums::stringize(e, "x_stringize", c.value), c.text) << c.value;
    // Successful lookups log nothing in either direction.
    EXPECT_TRUE(captured().empty());
}

TEST_F(EnumTable, UnknownTextIsLoggedAndTreatedAsTheEnumerationSays) {
    // The rule decides two things separately: whether the substitute value is stored and whether
    // the call fails. store_and_pass reports success for a text it does not know, so its caller
    // can tell only by the stored value.
    const struct {
        Unknown rule;
        int result;
        uint32_t stored;  // the value starts at 99
    } cases[] = {{Unknown::store_and_fail, -1, 0xFFFFFFFFu}, {Unknown::store_and_pass, 0, 0xFFFFFFFFu}, {Unknown::keep_and_fail, -1, 99}};
    for (const auto &c : cases) {
        ZEXlog_capture_clear();
        const Enum e{&kTable, "x_parse", kParseFmt, nullptr, nullptr, 0xFFFFFFFFu, c.rule};
        uint32_t v = 99;
        // Texts are matched exactly: case and blanks count.
        for (const char *text : {"ON", "on ", "", "of"}) {
            v = 99;
            EXPECT_EQ(zex::enums::parse(e, text, &v), c.result) << text;
            EXPECT_EQ(v, c.stored) << text;
        }
        const std::vector<std::string> lines = captured();
        // Four unknown texts were parsed since the capture was cleared, one line for each,
        // whichever rule applies.
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0], "%ZEX_CONFIG-E-ERR: <x_parse> unknown mode: 'ON'");
    }
}

TEST_F(EnumTable, NullArgumentsFailAndAreLoggedOnlyWhenTheParseIsNamed) {
    uint32_t v = 5;
    // The rule lets unknown texts pass, yet null arguments still fail and v keeps its 5: they are
    // refused before the rule applies.
    const Enum named{&kTable, "x_parse", kParseFmt, nullptr, nullptr, 0, Unknown::store_and_pass};
    EXPECT_EQ(zex::enums::parse(named, nullptr, &v), -1);
    EXPECT_EQ(zex::enums::parse(named, "on", nullptr), -1);
    EXPECT_EQ(v, 5u);
    const std::vector<std::string> lines = captured();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("x_parse"), std::string::npos);
    EXPECT_NE(lines[0].find("str"), std::string::npos);
    EXPECT_NE(lines[1].find("data"), std::string::npos);

    ZEXlog_capture_clear();
    // Only the table is given. Without a parse name and formats nothing is logged, and the
    // remaining fields keep their defaults.
    const Enum quiet{&kTable};
    EXPECT_EQ(zex::enums::parse(quiet, nullptr, &v), -1);
    EXPECT_EQ(zex::enums::parse(quiet, "nope", &v), -1);
    EXPECT_EQ(v, 0u);  // the default rule stores 0
    EXPECT_TRUE(captured().empty());
}

TEST_F(EnumTable, ValueWithoutTextGivesTheUnknownTextAndItsLine) {
    const struct {
        // The last field, when true, silences value 0 only: with it 0 gives null and no line,
        // while 8 still gives null and a line. Without a format, as in the last case, no value is
        // logged.
        Enum e;
        uint32_t value;
        const char *text;  // null: none
        const char *line;  // null: no line
    } cases[] = {
        {{&kTable, nullptr, nullptr, kTextFmt, "unknown"}, 4, "unknown", "%ZEX_CONFIG-E-ERR: <x_stringize> Unknown mode (4)"},
        {{&kTable, nullptr, nullptr, kTextFmt}, 0, nullptr, "%ZEX_CONFIG-E-ERR: <x_stringize> Unknown mode (0)"},
        {{&kTable, nullptr, nullptr, kTextFmt, nullptr, 0, Unknown::store_and_fail, true}, 0, nullptr, nullptr},
        {{&kTable, nullptr, nullptr, kTextFmt, nullptr, 0, Unknown::store_and_fail, true}, 8, nullptr,
         "%ZEX_CONFIG-E-ERR: <x_stringize> Unknown mode (8)"},
        {{&kTable}, 0xFFFFFFFFu, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        ZEXlog_capture_clear();
        const char *text = zex::enums::stringize(c.e, "x_stringize", c.value);
        // EXPECT_STREQ would treat two null pointers as equal too, but the split states plainly
        // which cases expect no text at all.
        if (c.text) EXPECT_STREQ(text, c.text);
        else EXPECT_EQ(text, nullptr);
        const std::vector<std::string> lines = captured();
        if (c.line) {
            ASSERT_EQ(lines.size(), 1u) << c.value;
            EXPECT_EQ(lines[0], c.line);
        } else {
            EXPECT_TRUE(lines.empty()) << c.value;
        }
    }
}

TEST_F(EnumTable, LogLinesFollowTheModuleFlag) {
    // Only the log lines depend on the flag; the results below are the same as with it set.
    // TearDown sets it again for the tests that follow.
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 0, 0);
    const Enum e{&kTable, "x_parse", kParseFmt, kTextFmt};
    uint32_t v = 0;
    EXPECT_EQ(zex::enums::parse(e, "nope", &v), -1);
    EXPECT_EQ(zex::enums::stringize(e, "x_stringize", 9), nullptr);
    EXPECT_TRUE(captured().empty());
}

// The next-hop kinds print 0 as "invalid" but never read it back.
TEST_F(EnumTable, NexthopKindsPrintInvalidButDoNotParseIt) {
    uint32_t kind = 42;
    EXPECT_EQ(ZEXconfig_route_nexthop_type_parse("invalid", &kind), -1);
    // A refused kind leaves the output alone, here at 42.
    EXPECT_EQ(kind, 42u);
    EXPECT_STREQ(ZEXconfig_route_nexthop_type_stringize(0), "invalid");
    EXPECT_STREQ(ZEXconfig_route_nexthop_type_stringize(7), "unknown");
    // 1 to 6 are the kinds that survive a round trip; 7 already prints as "unknown".
    for (uint32_t k = 1; k <= 6; ++k) {
        const char *text = ZEXconfig_route_nexthop_type_stringize(k);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(ZEXconfig_route_nexthop_type_parse(text, &kind), 0) << text;
        EXPECT_EQ(kind, k);
    }
}

}  // namespace
