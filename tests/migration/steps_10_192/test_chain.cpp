// A file of format 1 through the whole upgrade chain to the current format.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "lh.h"
#include "migration/chain.hpp"
#include "migration/migration.h"
#include "migration/step_check.hpp"
#include "zex_syslog.h"
#include "fixture/text.hpp"

using namespace zex_test;

TEST(UpgradeChain, FormatOneReachesTheCurrentFormat) {
    // The library's own chain, not a list of its steps kept here: the file
    // below enters it at its first step.
    const std::vector<int> froms = upgrade_froms();
    ASSERT_FALSE(froms.empty());
    EXPECT_EQ(froms.front(), 1);

    char tmpl[] = "/tmp/zex_chain_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    ASSERT_EQ(lh_path_prefix_set(tmpl), 0);
    ZEXlog_syslog_output(0);
    char *text = strdup(R"({"version": {"version_format": 1}, "hostname": {"name": "r1"}})");
    ZEXobject_error_description err{};
    err.end = err.text;
    EXPECT_EQ(ZEXconfig_check_version(&text, 1, &err), ZEX_VERSION_UPDATED) << err.text;
    EXPECT_STREQ(err.text, "");
    Json out = parse(text);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(get_version_format(out.get()), ZEXCONFIG_FORMAT_CURRENT);
    const cJSON *hostname =
        cJSON_GetObjectItem(cJSON_GetObjectItem(cJSON_GetObjectItem(out.get(), "hostnames"), "u0 r1"), "name");
    ASSERT_TRUE(cJSON_IsString(hostname));
    EXPECT_STREQ(hostname->valuestring, "r1");
    EXPECT_TRUE(std::filesystem::exists(std::string(tmpl) + "/tmp/updated_configs/version_19.json"));
    free(text);
    lh_path_prefix_set(nullptr);
    std::filesystem::remove_all(tmpl);
}
