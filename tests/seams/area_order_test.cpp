// The interfaces area check runs the checks of the other interface kinds
// after the ports, in the order loopbacks, sub-interfaces, multilink
// bundles, E1 links, modems: each shown with a real element loaded from
// configuration text that its own check refuses.
#include <cjson/cJSON.h>

#include <memory>
#include <string>
#include <vector>

#include "fixture/block.hpp"
#include "zexconfig/root.h"

namespace {

class InterfacesAreaTest : public zex::test::BlockTest {
protected:
    int load(const std::string &members) {
        const std::string text = R"({"interfaces":{)" + members + "}}";
        std::unique_ptr<cJSON, void (*)(cJSON *)> j(cJSON_Parse(text.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << text;
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
    std::string check() {
        ZEXobject_error_description err{};
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &candidate()->interfaces, &err), -1);
        return err.text;
    }
};

// The elements in the order their kinds are checked, each in a VRF that does not exist.
const struct Kind {
    const char *members;
    const char *name;
} kKinds[] = {
    {R"("loopbacks":{"loopback 3":{"track-id":7}})", "loopback 3"},
    {R"("subs":{"gigabitethernet 1/0/1.10":{"track-id":7}})", "gigabitethernet 1/0/1.10"},
    {R"("multilinks":{"multilink 2":{}})", "multilink 2"},
    {R"("e1-links":{"e1 1/2":{}})", "e1 1/2"},
    {R"("modems":{"modem 1":{"enable":true,"profile":5}})", "modem 1"},
};

TEST_F(InterfacesAreaTest, EachKindsCheckRunsAndTheEarlierKindSpeaksFirst) {
    ZEXobject_error_description err{};
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &candidate()->interfaces, &err), 0) << err.text;
    std::vector<std::string> alone;
    for (const Kind &k : kKinds) {
        SCOPED_TRACE(k.name);
        zex::test::reset_root(candidate());
        ASSERT_EQ(load(k.members), 0) << zex::test::captured();
        const std::string text = check();
        EXPECT_NE(text.find(k.name), std::string::npos) << text;
        alone.push_back(text);
    }
    // With every kind refusing at once, the kinds speak in their order.
    for (size_t first = 0; first < std::size(kKinds); ++first) {
        SCOPED_TRACE(kKinds[first].name);
        zex::test::reset_root(candidate());
        for (size_t k = first; k < std::size(kKinds); ++k) ASSERT_EQ(load(kKinds[k].members), 0) << zex::test::captured();
        EXPECT_EQ(check(), alone[first]);
    }
}

}  // namespace
