// A file of format 1 through the whole upgrade chain to the current format.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "lh.h"
#include "migration/migration.h"
#include "migration/step_check.hpp"
#include "zex_syslog.h"
#include "fixture/text.hpp"

using namespace zex_test;

namespace {

struct Entry {
    UpgradeStep step;
    int from;
};

// Every entry of the chain; a step that is not linked in reads as null.
const std::vector<Entry> &chain() {
    static const std::vector<Entry> c = {
        {update_from_1, 1},     {update_from_2, 2},     {update_from_3, 3},     {update_from_4, 4},
        {update_from_5, 5},     {update_from_6, 6},     {update_from_7, 7},     {update_from_8, 8},
        {update_from_9, 9},     {update_from_10, 10},   {update_from_11, 11},   {update_from_12, 12},
        {update_from_13, 13},   {update_from_14, 14},   {update_from_15, 15},   {update_from_16, 16},
        {update_from_17, 17},   {update_from_18, 18},   {update_from_19, 19},   {update_from_20, 20},
        {update_from_21, 21},   {update_from_22, 22},   {update_from_23, 23},   {update_from_24, 24},
        {update_from_190, 190}, {update_from_191, 191}, {update_from_192, 192}, {update_from_193, 193},
        {update_from_200, 200}, {update_from_210, 210}, {update_from_211, 211}, {update_from_230, 230},
        {update_from_231, 231}, {update_from_232, 232}, {update_from_233, 233}, {update_from_240, 240},
        {update_from_280, 280}, {update_from_281, 281}, {update_from_340, 340}, {update_from_342, 342},
        {update_from_345, 345}, {update_from_370, 370}, {update_from_371, 371}, {update_from_372, 372},
        {update_from_400, 400},
    };
    return c;
}

}  // namespace

TEST(UpgradeChain, FormatOneReachesTheCurrentFormat) {
    std::string missing;
    for (const Entry &e : chain())
        if (!e.step) missing += zex::test::cat(" ", e.from);
    if (!missing.empty()) GTEST_SKIP() << "upgrade steps not linked:" << missing;

    char tmpl[] = "/tmp/zex_chain_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    ASSERT_EQ(lh_path_prefix_set(tmpl), 0);
    ZEXlog_syslog_output(0);
    char *text = strdup(R"({"version": {"version_format": 1}, "hostname": "r1"})");
    ZEXobject_error_description err{};
    err.end = err.text;
    EXPECT_EQ(ZEXconfig_check_version(&text, 1, &err), ZEX_VERSION_UPDATED) << err.text;
    EXPECT_STREQ(err.text, "");
    Json out = parse(text);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(get_version_format(out.get()), ZEXCONFIG_FORMAT_CURRENT);
    const cJSON *hostname = cJSON_GetObjectItem(out.get(), "hostname");
    ASSERT_TRUE(cJSON_IsString(hostname));
    EXPECT_STREQ(hostname->valuestring, "r1");
    EXPECT_TRUE(std::filesystem::exists(std::string(tmpl) + "/tmp/updated_configs/version_19.json"));
    free(text);
    lh_path_prefix_set(nullptr);
    std::filesystem::remove_all(tmpl);
}
