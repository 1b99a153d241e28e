// Failure checks of steps that also log lines of their own before the step
// message (compared without their source line numbers): with the report flag the record holds exactly the step lines; the
// log holds the step's own lines in both runs, followed by the step lines
// when the flag is unset.
#ifndef ZEX_TESTS_MIGRATION_STEPS_10_192_FAILURE_WITH_LOG_HPP
#define ZEX_TESTS_MIGRATION_STEPS_10_192_FAILURE_WITH_LOG_HPP

#include <regex>

#include "migration/steps_1_9/step_failure.hpp"

namespace zex_test {

// The tagged log lines with the source line numbers of "<func:line>" taken
// out, so that tests name the function only.
inline std::vector<std::string> tagged_lines_without_numbers() {
    std::vector<std::string> out;
    static const std::regex number(R"(<([A-Za-z0-9_]+):[0-9]+>)");
    for (const std::string &l : tagged_log_lines()) out.push_back(std::regex_replace(l, number, "<$1>"));
    return out;
}

inline void expect_failure_logging(UpgradeStep step, const std::string &in, const std::string &step_line,
                                   const std::vector<std::string> &own_lines) {
    ZEXlog_syslog_output(0);
    {
        Json j = parse(in);
        ASSERT_NE(j, nullptr);
        ZEXobject_error_description err{};
        err.end = err.text;
        ZEXlog_capture_clear();
        EXPECT_EQ(step(j.get(), 1, &err), -1);
        EXPECT_EQ(std::string(err.text), step_line + "\n");
        EXPECT_EQ(tagged_lines_without_numbers(), own_lines);
    }
    Json j = parse(in);
    ASSERT_NE(j, nullptr);
    ZEXlog_capture_clear();
    EXPECT_EQ(step(j.get(), 0, nullptr), -1);
    std::vector<std::string> want = own_lines;
    want.push_back("%ZEX_CONFIG-E-ERR: " + step_line);
    EXPECT_EQ(tagged_lines_without_numbers(), want);
}

}  // namespace zex_test

#endif
