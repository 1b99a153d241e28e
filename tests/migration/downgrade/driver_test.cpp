// The downgrade driver: results, the walk over the step table, the restamp
// and the caller's text.
#include <cstdlib>
#include <cstring>

#include "migration/downgrade/downgrade_fixture.hpp"
#include "migration/migration.h"

using namespace zex_test;

namespace {

using Driver = Downgrade;

// Owns the heap text whose address run() hands to the driver. The driver may leave another pointer
// in p, so the destructor frees whatever p holds after the call, which must be memory that free()
// accepts.
struct Text {
    char *p;
    explicit Text(const std::string &s) : p(strdup(s.c_str())) {}
    ~Text() { free(p); }
};

// The version node comes first, so that a test can see it move to the end. The members are pasted
// in as they are and must not be empty, or the comma before them would break the JSON.
std::string file_of(int format, const std::string &members = R"("x":1)") {
    return R"({"version":{"version_format":)" + std::to_string(format) + "}," + members + "}";
}

// The result of the driver; a refused or unchanged text must equal the input.
int run(const std::string &in, int target, std::string *out = nullptr) {
    Text t(in);
    const int rc = ZEXconfig_downgrade_config(&t.p, target);
    // With a result of -1, 1 or 3 the text must stay byte for byte as it was, so tests that look
    // only at the result check this too.
    if (rc != 0) {
        EXPECT_EQ(std::string(t.p), in) << "text changed with result " << rc;
    }
    if (out) *out = t.p;
    return rc;
}

// Result 1 means that the text already has the target format, 3 that the target is newer, as in 20
// to 22. The range check wins over 3: 20 to kNow + 1 gives -1. Targets below 12 are refused, as in
// 14 to 11.
TEST_F(Driver, ResultsWithoutConversion) {
    constexpr int kNow = ZEXCONFIG_FORMAT_CURRENT;
    const struct {
        int stored, target, result;
    } cases[] = {
        {kNow, kNow, 1}, {20, 20, 1}, {20, 22, 3}, {12, 13, 3},      {kNow, 24, -1}, {kNow, 403, -1}, {kNow + 1, 20, -1},
        {26, 25, -1},    {11, 5, -1}, {20, 0, -1}, {20, kNow + 1, -1}, {13, 5, -1},    {14, 11, -1},
    };
    for (const auto &c : cases) EXPECT_EQ(run(file_of(c.stored), c.target), c.result) << c.stored << " -> " << c.target;
}

TEST_F(Driver, RefusesTextsWithoutAFormat) {
    const struct {
        const char *in, *line;
    } cases[] = {
        {"{not json", "PTR_IS_NULL: root_json"},
        {R"({"x":1})", "IS_EQ check failed: -1 (-1 == -1) !!!"},
        {R"({"version":{"software":"1.2.3"}})", "IS_EQ check failed: -1 (-1 == -1) !!!"},
    };
    for (const auto &c : cases) {
        // Cleared for each case because the last two expect the same line, and one left from the
        // case before would satisfy the check.
        ZEXlog_capture_clear();
        EXPECT_EQ(run(c.in, 12), -1);
        EXPECT_TRUE(logged(std::string("ZEXconfig_downgrade_config:")) && logged(c.line)) << c.in;
    }
    EXPECT_EQ(ZEXconfig_downgrade_config(nullptr, 12), -1);
    char *none = nullptr;
    EXPECT_EQ(ZEXconfig_downgrade_config(&none, 12), -1);
    EXPECT_TRUE(logged("PTR_IS_NULL: *text"));
}

TEST_F(Driver, ConvertsAndPutsTheVersionLast) {
    std::string out;
    // Two steps run here: the one to 13 folds the modem user "profile 1 al" into profile 1 as
    // user-name and password, and the one to 12 drops http-proxy.
    ASSERT_EQ(run(file_of(14, R"("cellular":{"profiles":{"profile 1":{}}},"ppp-users":{"profile 1 al":{"password":"p"}},"http-proxy":{})"), 12, &out), 0);
    EXPECT_EQ(compact(out), compact(R"({"cellular":{"profiles":{"profile 1":{"password":"p","user-name":"al"}}},
                                       "version":{"version_format":12}})"));
    // The text is the formatted print of the tree.
    Json j = parse(out);
    char *printed = cJSON_Print(j.get());
    EXPECT_EQ(out, std::string(printed));
    free(printed);
}

TEST_F(Driver, StampsTheSoftwareFromFormat13On) {
    std::string out;
    ASSERT_EQ(run(file_of(20), 13, &out), 0);
    Json j = parse(out);
    const cJSON *v = cJSON_GetObjectItem(j.get(), "version");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(cJSON_GetObjectItem(v, "version_format")->valueint, 13);
    for (const char *k : {"software", "date", "time"}) EXPECT_TRUE(cJSON_IsString(cJSON_GetObjectItem(v, k))) << k;
    EXPECT_EQ(std::string(j->child->string), "x");
}

TEST_F(Driver, WalksFromFormat25) {
    for (int target : {24, 23, 19, 13}) {
        std::string out;
        ASSERT_EQ(run(file_of(25), target, &out), 0) << target;
        Json j = parse(out);
        EXPECT_EQ(cJSON_GetObjectItem(cJSON_GetObjectItem(j.get(), "version"), "version_format")->valueint, target);
        EXPECT_EQ(compact(cJSON_GetObjectItem(j.get(), "x")), "1");
    }
}

// Going from 19 to 12 passes the step to 13, which looks for profile 4 and fails. Steps above it
// have run by then, so the check in run() shows that their work never reaches the caller's text.
TEST_F(Driver, AFailingStepLeavesTheText) {
    // The modem user's profile does not exist: the step to 13 fails.
    EXPECT_EQ(run(file_of(19, R"("cellular":{"profiles":{}},"ppp-users":{"profile 4 x":{"password":"p"}})"), 12), -1);
    // The same tree goes down to 13 when the walk stops before that step.
    EXPECT_EQ(run(file_of(19, R"("cellular":{"profiles":{}},"ppp-users":{"profile 4 x":{"password":"p"}})"), 14), 0);
}

TEST_F(Driver, GrowsAndShrinksTheCallersBuffer) {
    // An empty alarm field disables every gate alarm, so seven filters of 99 characters each
    // replace a short hex text.
    const std::string small = file_of(13, R"("alarms":{"enabled":")" + alarm_hex({}) + "\"}");
    std::string out;
    ASSERT_EQ(run(small, 12, &out), 0);
    EXPECT_GT(out.size(), small.size());  // the filters of every group were written
    const std::string big = file_of(13, R"("http-proxy":{"pad":")" + std::string(2000, 'p') + "\"}");
    ASSERT_EQ(run(big, 12, &out), 0);
    EXPECT_EQ(compact(out), compact(R"({"version":{"version_format":12}})"));
}

}  // namespace
