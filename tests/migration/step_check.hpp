// Shared helpers of the migration tests: run a step on a tree written as JSON
// text and compare the whole result, member order included.
#ifndef ZEX_TESTS_MIGRATION_STEP_CHECK_HPP
#define ZEX_TESTS_MIGRATION_STEP_CHECK_HPP

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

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

// Runs an upgrade step without a report and checks its result and the tree.
inline void expect_upgrade(UpgradeStep step, const std::string &in, const std::string &out, int result) {
    ASSERT_NE(step, nullptr) << "step not linked";
    Json j = parse(in);
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(step(j.get(), 0, nullptr), result);
    EXPECT_EQ(compact(j.get()), compact(out));
}

inline void expect_downgrade(DowngradeStep step, const std::string &in, const std::string &out, int result) {
    ASSERT_NE(step, nullptr) << "step not linked";
    Json j = parse(in);
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(step(j.get()), result);
    EXPECT_EQ(compact(j.get()), compact(out));
}

}  // namespace zex_test

#endif
