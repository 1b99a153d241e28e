// Failure checks of the upgrade steps: the same messages in the error record
// (report flag set) and in the log (flag unset).
#ifndef ZEX_TESTS_MIGRATION_STEPS_1_9_STEP_FAILURE_HPP
#define ZEX_TESTS_MIGRATION_STEPS_1_9_STEP_FAILURE_HPP

#include <string>
#include <vector>

#include "migration/step_check.hpp"
#include "zex_syslog.h"

namespace zex_test {

// The lines of the log capture written with the library's message prefix.
inline std::vector<std::string> tagged_log_lines() {
    std::vector<std::string> out;
    for (size_t i = 0; i < ZEXlog_capture_count(); ++i) {
        const std::string line = ZEXlog_capture_line(i);
        if (line.rfind("%ZEX_CONFIG-", 0) == 0) out.push_back(line);
    }
    return out;
}

inline bool log_has(const std::string &part) {
    for (size_t i = 0; i < ZEXlog_capture_count(); ++i)
        if (std::string(ZEXlog_capture_line(i)).find(part) != std::string::npos) return true;
    return false;
}

// Runs the step twice on the input (an empty text stands for a missing tree): with the report flag the record must hold
// exactly the lines ("<func> words", each followed by a newline) and nothing
// may be logged with the prefix; without it the log must hold exactly the
// same lines with the prefix.
inline void expect_failure(UpgradeStep step, const std::string &in, const std::vector<std::string> &lines) {
    ASSERT_NE(step, nullptr) << "step not linked";
    ZEXlog_syslog_output(0);
    std::string record, log_err;
    std::vector<std::string> logged;
    for (const std::string &l : lines) {
        record += l + "\n";
        logged.push_back("%ZEX_CONFIG-E-ERR: " + l);
    }
    {
        Json j = in.empty() ? nullptr : parse(in);
        ASSERT_EQ(j == nullptr, in.empty());
        ZEXobject_error_description err{};
        err.end = err.text;
        ZEXlog_capture_clear();
        EXPECT_EQ(step(j.get(), 1, &err), -1);
        EXPECT_EQ(std::string(err.text), record);
        EXPECT_EQ(err.end, err.text + record.size());
        EXPECT_TRUE(tagged_log_lines().empty());
    }
    {
        Json j = in.empty() ? nullptr : parse(in);
        ASSERT_EQ(j == nullptr, in.empty());
        ZEXlog_capture_clear();
        EXPECT_EQ(step(j.get(), 0, nullptr), -1);
        EXPECT_EQ(tagged_log_lines(), logged);
    }
}

}  // namespace zex_test

#endif
