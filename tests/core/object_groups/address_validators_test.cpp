// The address validators over network object groups, with the groups loaded
// from configuration text.
#include <cjson/cJSON.h>

#include <memory>
#include <string>
#include <vector>

#include "fixture/block.hpp"
#include "zexconfig/address_validators.h"
#include "zexconfig/root.h"

namespace {

// Checks how a source that names an object group is handled: walking its ranges to hand addresses
// to a callback, and deciding whether the group is accepted as a destination. A test turns its
// ranges into JSON and parses that into the candidate, then calls the code under test on the same
// candidate. The ranges must be loaded first, because the group is found there by name. Messages
// arrive in one shared error record.
struct Range {
    int32_t unit;
    const char *start, *end;
};

class OgValidatorsTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err_);
    }
    // Loads the network object group "remote" with these ranges.
    void ranges(const std::vector<Range> &rs) {
        std::string members;
        for (const Range &r : rs)
            members += std::string(members.empty() ? "" : ",") + "\"u" + std::to_string(r.unit) + " " + r.start + "-" + r.end + "\":{}";
        const std::string text = R"({"object-group":{"networks":{"remote":{"ipranges":{)" + members + "}}}}}";
        std::unique_ptr<cJSON, void (*)(cJSON *)> j(cJSON_Parse(text.c_str()), &cJSON_Delete);
        // A failed ASSERT_ leaves this helper only; the calling test runs on.
        ASSERT_NE(j, nullptr) << text;
        ASSERT_EQ(ZEXobject_json_parse(candidate(), j.get(), candidate()), 0) << text << "\n" << zex::test::captured();
    }
    ZEXconfig_ip_source_t source(uint32_t kind, const char *text) {
        ZEXconfig_ip_source_t s{};
        ZEXconfig_init_ip_source(&s);
        // EXPECT_, because ASSERT_ cannot be used in a function that returns a value.
        EXPECT_EQ(ZEXconfig_ip_source_parse(kind, text, &s), 0) << text;
        return s;
    }
    void *group() {
        return ZEXconfig_object_group_networks_search_network_by_name(&candidate()->object_group.networks, "remote", candidate());
    }
    ZEXobject_error_description err_{};
};

TEST_F(OgValidatorsTest, WalkerHandsOnTheStartOfEachUnitsFirstRange) {
    ranges({{0, "10.0.0.7", "10.0.0.7"}, {0, "10.0.0.8", "10.0.0.9"}});
    std::vector<std::string> seen;
    // The lambda captures nothing, so the vector reaches it through the context pointer.
    auto record = [](void *c, const network_ip_address_t *a, uint32_t unit) -> int32_t {
        static_cast<std::vector<std::string> *>(c)->push_back(std::string(network_ip_stringize_address_static(a)) + "@" +
                                                               std::to_string(unit));
        return 0;
    };
    const ZEXconfig_ip_source_t g = source(ZEXconfig_ip_source_object_group, "remote");
    EXPECT_EQ(ZEXconfig_ip_source_call_addr_handler(ZEXconfig_get_active_units_set(candidate()), candidate(), &g, 1, &seen,
                                                    record, &err_), 0) << err_.text;
    // The second range is also of unit 0 and adds no call, nor does its end address appear.
    EXPECT_EQ(seen, std::vector<std::string>{"10.0.0.7@0"});
    // No range of the version selected.
    seen.clear();
    EXPECT_EQ(ZEXconfig_ip_source_call_addr_handler(ZEXconfig_get_active_units_set(candidate()), candidate(), &g, 2, &seen,
                                                    record, &err_), -1);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(std::string(err_.text).rfind("Specified object group 'remote' don't have ", 0), 0u) << err_.text;
}

TEST_F(OgValidatorsTest, RemoteGroupAddressCounts) {
    struct {
        // Both ends count: .1 to .3 is three addresses and passes, .1 to .4 is four and fails. Two
        // ranges of two pass singly but fail on their total of four.
        std::vector<Range> ranges;
        const char *message;  // null: accepted
    } cases[] = {
        {{{0, "198.51.100.1", "198.51.100.3"}}, nullptr},
        {{{0, "198.51.100.1", "198.51.100.4"}}, "more than 3 address in iprange"},
        {{{0, "198.51.100.1", "198.51.100.2"}, {0, "198.51.100.5", "198.51.100.6"}}, "cannot have more than 3 remote-addresses"},
        {{}, "must contain ip-range"},
    };
    const ZEXconfig_ip_source_t a = source(ZEXconfig_ip_source_address, "10.0.0.1");
    for (auto &c : cases) {
        // A fresh root makes each count cover its own case's ranges alone.
        zex::test::reset_root(candidate());
        ZEXobject_error_description_clear(&err_);
        ranges(c.ranges);
        // Keeps the empty case a test of a group without ranges, not of a missing group.
        ASSERT_NE(group(), nullptr);
        EXPECT_EQ(ZEXconfig_destination_object_group_check(candidate(), group(), &a, "", &err_), c.message ? -1 : 0) << err_.text;
        EXPECT_STREQ(err_.text, c.message ? c.message : "");
    }
}

}  // namespace
