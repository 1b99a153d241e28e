// Failure checks of the upgrade steps from format 193 on: the step's message
// goes to the error record (report flag set) or to the log (flag unset), and
// the lines that sub-steps log on their own appear in both cases.
#ifndef ZEX_TESTS_MIGRATION_STEPS_193_281_FAILURE_CHECK_HPP
#define ZEX_TESTS_MIGRATION_STEPS_193_281_FAILURE_CHECK_HPP

#include <regex>
#include <string>
#include <vector>

#include "migration/step_check.hpp"
#include "zex_syslog.h"

namespace zex_test {

// Every line of the capture since the last clear.
inline std::vector<std::string> captured() {
    std::vector<std::string> out;
    for (size_t i = 0; i < ZEXlog_capture_count(); ++i) out.push_back(ZEXlog_capture_line(i));
    return out;
}

// A pattern is a whole log line in which "#" stands for a source line number
// and "@" for a process name and id "name(pid)".
inline bool line_matches(const std::string &line, const std::string &pattern) {
    std::string re;
    for (char c : pattern) {
        if (c == '#') re += "[0-9]+";
        else if (c == '@') re += "[^()]*\\([0-9]+\\)";
        else if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) re += std::string("\\") + c;
        else re += c;
    }
    return std::regex_match(line, std::regex(re));
}

inline void expect_lines(const std::vector<std::string> &lines, const std::vector<std::string> &patterns) {
    EXPECT_EQ(lines.size(), patterns.size());
    for (size_t i = 0; i < lines.size() && i < patterns.size(); ++i)
        EXPECT_TRUE(line_matches(lines[i], patterns[i])) << "line: " << lines[i] << "\npattern: " << patterns[i];
}

// Runs the step on the input (an empty text: no tree) with and without the
// report flag. With it, the record holds exactly "message\n" and the log only
// the sub-step's own lines; without it, the log holds those lines and then
// the message with the library's prefix. An empty message: the step writes
// nothing to the record in either case.
inline void expect_step_failure(UpgradeStep step, const std::string &in, const std::string &message,
                                const std::vector<std::string> &own_lines = {}) {
    ASSERT_NE(step, nullptr) << "step not linked";
    ZEXlog_syslog_output(0);
    for (int report : {1, 0}) {
        SCOPED_TRACE(report ? "with the report flag" : "without the report flag");
        Json j = in.empty() ? nullptr : parse(in);
        ZEXobject_error_description err{};
        err.end = err.text;
        ZEXlog_capture_clear();
        EXPECT_EQ(step(j.get(), report, report ? &err : nullptr), -1);
        std::vector<std::string> expected = own_lines;
        if (report) {
            const std::string record = message.empty() ? "" : message + "\n";
            EXPECT_EQ(std::string(err.text), record);
            EXPECT_EQ(err.end, err.text + record.size());
        } else if (!message.empty()) {
            expected.push_back("%ZEX_CONFIG-E-ERR: " + message);
        }
        expect_lines(captured(), expected);
    }
}

// The programming-error line of a missing value.
inline std::string null_line(const std::string &func, const std::string &expr) {
    return "<@:" + func + ":#> PTR_IS_NULL: " + expr;
}

}  // namespace zex_test

#endif
