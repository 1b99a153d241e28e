#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "zex_syslog.h"
#include "fixture/text.hpp"

namespace {

std::string guard_prefix(const char *func, int line) {
    return zex::test::cat("<", ZEXlog_process_name(), "(", ZEXlog_pid(), "):", func, ":", line, "> ");
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZEXlog_syslog_output(0);
        SYSLOG_flags_reset(1, 0);
        ZEXlog_capture_clear();
    }
};

TEST_F(LogTest, SwitchesDefaultToErrorsOnlyAndCanBeSet) {
    EXPECT_EQ(SYSLOG_flag_get(38, 0), 1);
    EXPECT_EQ(SYSLOG_flag_get(38, 1), 0);
    SYSLOG_flag_set(38, 1, 1);
    EXPECT_EQ(SYSLOG_flag_get(38, 1), 1);
    SYSLOG_flag_set(38, 0, 0);
    EXPECT_EQ(SYSLOG_flag_get(38, 0), 0);
    // Out-of-range switches are never on and cannot be set.
    SYSLOG_flag_set(64, 0, 1);
    EXPECT_EQ(SYSLOG_flag_get(64, 0), 0);
    EXPECT_EQ(SYSLOG_flag_get(-1, 0), 0);
    EXPECT_EQ(SYSLOG_flag_get(38, 8), 0);
}

TEST_F(LogTest, MessagesAreCapturedWithTheirPriority) {
    ZEX_LOG_ERR("<%s> cJSON_Parse failed: '%s'", "ZEXconfig_parse", "x");
    ZEX_LOG_DBG("<%s>", "hidden");  // debug is off
    ASSERT_EQ(ZEXlog_capture_count(), 1u);
    EXPECT_STREQ(ZEXlog_capture_line(0), "%ZEX_CONFIG-E-ERR: <ZEXconfig_parse> cJSON_Parse failed: 'x'");
    EXPECT_EQ(ZEXlog_capture_priority(0), LOG_ERR);
    EXPECT_EQ(ZEXlog_capture_line(1), nullptr);
}

TEST_F(LogTest, GuardLinesCarryProcessPidFunctionAndLine) {
    ZEXlog_ptr_is_null("ZEXconfigs_init", 1044, "cfgs");
    ZEXlog_is_eq("f", 1380, "0", 0, 0);
    ZEXlog_is_eq_u("f", 7, "size", 0, 0);
    ZEXlog_is_ne("f", 8, "root->type", 5, 1);
    ZEXlog_out_of_range("f", 9, "idx", 0, 200, 111);
    ZEXlog_is_not("f", 10, "(0 != ((sub)->obj_flags & ZEXobject_flag_active))");
    ASSERT_EQ(ZEXlog_capture_count(), 6u);
    EXPECT_EQ(ZEXlog_capture_line(0), guard_prefix("ZEXconfigs_init", 1044) + "PTR_IS_NULL: cfgs");
    EXPECT_EQ(ZEXlog_capture_line(1), guard_prefix("f", 1380) + "IS_EQ check failed: 0 (0 == 0) !!!");
    EXPECT_EQ(ZEXlog_capture_line(2), guard_prefix("f", 7) + "IS_EQ check failed: size (0 == 0) !!!");
    EXPECT_EQ(ZEXlog_capture_line(3), guard_prefix("f", 8) + "IS_NE check failed: root->type (5 != 1) !!!");
    EXPECT_EQ(ZEXlog_capture_line(4),
              guard_prefix("f", 9) + "OUT_OF_RANGE check failed: idx is really out of range (0 200 111) !!!");
    EXPECT_EQ(ZEXlog_capture_line(5),
              guard_prefix("f", 10) + "IS_NOT: (0 != ((sub)->obj_flags & ZEXobject_flag_active))");
}

// The guard of pointer arguments answers whether every pointer is set and,
// when one is not, logs one line: the name of the first null one in the list.
TEST_F(LogTest, GivenLogsTheFirstNullPointersNameOnly) {
    int a = 0, b = 0;
    const struct {
        const void *p1, *p2, *p3;
        bool set;
        const char *logged;  // nullptr: nothing is logged
    } cases[] = {
        {&a, &b, &a, true, nullptr},
        {nullptr, &b, &a, false, "PTR_IS_NULL: o"},
        {&a, nullptr, nullptr, false, "PTR_IS_NULL: root"},
        {&a, &b, nullptr, false, "PTR_IS_NULL: err"},
        {nullptr, nullptr, nullptr, false, "PTR_IS_NULL: o"},
    };
    for (const auto &c : cases) {
        ZEXlog_capture_clear();
        EXPECT_EQ(zex::given("ZEXconfig_check", 1199, {{c.p1, "o"}, {c.p2, "root"}, {c.p3, "err"}}), c.set);
        if (!c.logged) {
            EXPECT_EQ(ZEXlog_capture_count(), 0u);
            continue;
        }
        ASSERT_EQ(ZEXlog_capture_count(), 1u) << c.logged;
        EXPECT_EQ(ZEXlog_capture_line(0), guard_prefix("ZEXconfig_check", 1199) + c.logged);
    }
}

// A pointer is given whatever holds it: a packed record's member (read by
// value), a function pointer and an owning pointer are set or null as a plain
// one is, and the line names the first null one.
TEST_F(LogTest, GivenTakesPackedMembersFunctionsAndOwningPointers) {
    struct __attribute__((packed)) Rec {
        char c;
        int *p;
    } rec{'x', nullptr};
    int (*handler)() = nullptr;
    std::unique_ptr<int> owned;
    EXPECT_FALSE(zex::given("f", 11, {{rec.p, "rec"}}));
    EXPECT_FALSE(zex::given("f", 12, {{&rec, "o"}, {handler, "handler"}}));
    EXPECT_FALSE(zex::given("f", 13, {{owned, "tmp"}, {rec.p, "rec"}}));
    int v = 0;
    rec.p = &v;
    handler = [] { return 0; };
    owned = std::make_unique<int>(1);
    EXPECT_TRUE(zex::given("f", 14, {{rec.p, "rec"}, {handler, "handler"}, {owned, "tmp"}}));
    ASSERT_EQ(ZEXlog_capture_count(), 3u);
    EXPECT_EQ(ZEXlog_capture_line(0), guard_prefix("f", 11) + "PTR_IS_NULL: rec");
    EXPECT_EQ(ZEXlog_capture_line(1), guard_prefix("f", 12) + "PTR_IS_NULL: handler");
    EXPECT_EQ(ZEXlog_capture_line(2), guard_prefix("f", 13) + "PTR_IS_NULL: tmp");
}

// The second form logs the same line for a want that is no pointer (a text
// that did not fit, a size without its buffer) and answers what it is handed,
// false when nothing, so that a guard stays one expression.
TEST_F(LogTest, NullLineLogsTheLineAndAnswersAsHanded) {
    EXPECT_EQ(zex::null_line("ZEXconfig_load", 873, "tmp_f", -1), -1);
    EXPECT_EQ(zex::null_line("operator()", 2, "end", static_cast<const char *>(nullptr)), nullptr);
    EXPECT_FALSE(zex::null_line("f", 3, "(err)->end"));
    for (const size_t size : {size_t{0}, size_t{4}}) EXPECT_EQ(size ? zex::null_line("g", 5, "ptr", -1) : 0, size ? -1 : 0);
    ASSERT_EQ(ZEXlog_capture_count(), 4u);
    EXPECT_EQ(ZEXlog_capture_line(0), guard_prefix("ZEXconfig_load", 873) + "PTR_IS_NULL: tmp_f");
    EXPECT_EQ(ZEXlog_capture_line(1), guard_prefix("operator()", 2) + "PTR_IS_NULL: end");
    EXPECT_EQ(ZEXlog_capture_line(2), guard_prefix("f", 3) + "PTR_IS_NULL: (err)->end");
    EXPECT_EQ(ZEXlog_capture_line(3), guard_prefix("g", 5) + "PTR_IS_NULL: ptr");
}

// The error lines are numbered as logged, whatever the capture or the
// switches keep; the last 16 are readable, older ones and lines of lower
// priority are not among them.
TEST_F(LogTest, TheLastErrorLinesAreKeptByNumber) {
    const unsigned long long from = ZEXlog_error_count();
    SYSLOG_message(LOG_WARNING, "%s", "a warning");
    SYSLOG_message(LOG_DEBUG, "%s", "a debug line");
    EXPECT_EQ(ZEXlog_error_count(), from);
    ZEXlog_is_eq("f", 7, "host_count", 0, 0);
    SYSLOG_message(LOG_CRIT, "%s", "critical");
    ASSERT_EQ(ZEXlog_error_count(), from + 2);
    EXPECT_NE(std::string(ZEXlog_error_line(from + 1)).find(":f:7> IS_EQ check failed: host_count (0 == 0) !!!"),
              std::string::npos);
    EXPECT_STREQ(ZEXlog_error_line(from + 2), "critical");
    EXPECT_EQ(ZEXlog_error_line(from + 3), nullptr);
    EXPECT_EQ(ZEXlog_error_line(0), nullptr);
    for (int i = 0; i < 16; ++i) SYSLOG_message(LOG_ERR, "line %d", i);
    EXPECT_EQ(ZEXlog_error_line(from + 2), nullptr);
    EXPECT_STREQ(ZEXlog_error_line(from + 3), "line 0");
    EXPECT_STREQ(ZEXlog_error_line(ZEXlog_error_count()), "line 15");
    // A line longer than its buffer is kept cut, terminated.
    SYSLOG_message(LOG_ERR, "%s", std::string(3000, 'x').c_str());
    EXPECT_EQ(strlen(ZEXlog_error_line(ZEXlog_error_count())), 511u);
}

TEST_F(LogTest, FatalAssertStopsTheProcessWithSignal11) {
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer takes the signal over, reports it and exits.
    EXPECT_EXIT(ZEXlog_fatal_assert(42, "NULL != (ref).attr"), ::testing::ExitedWithCode(1), "AddressSanitizer: SEGV");
#else
    EXPECT_EXIT(ZEXlog_fatal_assert(42, "NULL != (ref).attr"), ::testing::KilledBySignal(11), "");
#endif
}

}  // namespace
