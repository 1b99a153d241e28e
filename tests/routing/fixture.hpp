// The routing tests' fixture: the candidate's routing node, an error record
// and JSON load and save of one root key.
#ifndef ZEX_TESTS_ROUTING_FIXTURE_HPP
#define ZEX_TESTS_ROUTING_FIXTURE_HPP

#include <cjson/cJSON.h>

#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "zexconfig_text.h"
#include "zexobject.h"
#include "zexconfig/root.h"
#include "zexconfig/routing_core.h"

namespace zex::test {

class RoutingFixture : public BlockTest {
protected:
    using JsonPtr = std::unique_ptr<cJSON, void (*)(cJSON *)>;
    ZEXobject_error_description err{};

    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err);
    }
    ZEXconfig_routing_t *routing(ZEXconfig_root_t *root = nullptr) { return &(root ? root : candidate())->routing; }
    std::string text() const { return err.text; }

    int load(ZEXconfig_root_t *root, const std::string &json) {
        JsonPtr j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << json;
        return j ? ZEXobject_json_parse(root, j.get(), root) : -1;
    }
    // The saved text of the root's routing node.
    std::string save(ZEXconfig_root_t *root) {
        JsonPtr j(cJSON_CreateObject(), &cJSON_Delete);
        EXPECT_EQ(ZEXobject_json_fill_full(root, cfgs(), nullptr, j.get(), 0), 0) << captured();
        char *t = cJSON_PrintUnformatted(cJSON_GetObjectItem(j.get(), "routing"));
        std::string s = t ? t : "";
        free(t);
        return s;
    }
    // Load, validate, copy to running, save, load into the temporary root and
    // save again: the saved texts must agree. Answers the saved text.
    std::string round_trip(const std::string &routing_json) {
        EXPECT_EQ(load(candidate(), "{\"routing\":" + routing_json + "}"), 0) << captured();
        EXPECT_EQ(ZEXconfig_check_routing(cfgs(), routing(), &err), 0) << text();
        const std::string saved = save(candidate());
        EXPECT_EQ(ZEXobject_config_copy(running(), candidate(), candidate(), 0), 0);
        EXPECT_EQ(save(running()), saved);
        reset_root(temporary());
        EXPECT_EQ(load(temporary(), "{\"routing\":" + saved + "}"), 0) << captured();
        EXPECT_EQ(save(temporary()), saved);
        reset_root(temporary());
        return saved;
    }
};

}  // namespace zex::test

#endif
