// Shared helpers of the migration tests: run a step on a tree written as JSON
// text and compare the whole result, member order included.
#ifndef ZEX_TESTS_MIGRATION_STEP_CHECK_HPP
#define ZEX_TESTS_MIGRATION_STEP_CHECK_HPP

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "migration/steps.h"

namespace zex_test {

struct JsonDeleter {
    void operator()(cJSON *j) const { cJSON_Delete(j); }
};
using Json = std::unique_ptr<cJSON, JsonDeleter>;

inline Json parse(const std::string &text) {
    Json j(cJSON_Parse(text.c_str()));
    EXPECT_NE(j, nullptr) << "test input is not JSON: " << text;
    return j;
}

// The compact text of a tree: equal texts mean equal trees in equal order.
inline std::string compact(const cJSON *j) {
    char *p = cJSON_PrintUnformatted(j);
    std::string s = p ? p : "<null>";
    free(p);
    return s;
}

inline std::string compact(const std::string &text) {
    Json j = parse(text);
    return j ? compact(j.get()) : "<bad json>";
}

using UpgradeStep = int (*)(cJSON *, int, ZEXobject_error_description *);
using DowngradeStep = int (*)(cJSON *);

// The trees that steps gave in the tests of this run, each with the format
// it is of: every one is taken on down the whole road of a stored file
// (road/every_step_test.cpp). A fixture is named by its test and its number
// among that test's fixtures.
struct StepOutput {
    std::string fixture;
    int format;
    std::string text;
};
inline std::vector<StepOutput> &step_outputs() {
    static std::vector<StepOutput> outputs;
    return outputs;
}
inline void record_output(int format, const cJSON *tree) {
    const ::testing::TestInfo *t = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string test = t ? std::string(t->test_suite_name()) + "." + t->name() : "?";
    int n = 1;
    for (const StepOutput &o : step_outputs()) n += o.fixture.compare(0, test.size() + 1, test + "#") == 0;
    step_outputs().push_back({test + "#" + std::to_string(n), format, compact(tree)});
}

// Runs an upgrade step without a report and checks its result and the tree.
inline void expect_upgrade(UpgradeStep step, const std::string &in, const std::string &out, int result) {
    ASSERT_NE(step, nullptr) << "step not linked";
    Json j = parse(in);
    ASSERT_NE(j, nullptr);
    const int got = step(j.get(), 0, nullptr);
    EXPECT_EQ(got, result);
    EXPECT_EQ(compact(j.get()), compact(out));
    if (got == result && result > 0) record_output(result, j.get());
}

inline void expect_downgrade(DowngradeStep step, const std::string &in, const std::string &out, int result) {
    ASSERT_NE(step, nullptr) << "step not linked";
    Json j = parse(in);
    ASSERT_NE(j, nullptr);
    const int got = step(j.get());
    EXPECT_EQ(got, result);
    EXPECT_EQ(compact(j.get()), compact(out));
    if (got == result && result > 0) record_output(result, j.get());
}

}  // namespace zex_test

#endif
