// The values every IS-IS node shares: level and algorithm texts, level and
// instance names, network entity titles with their system ids and areas,
// and the key-chain check.
#include <string>

#include "fixture.hpp"
#include "zexconfig/routing_igp.h"

namespace {

using zex::test::captured;

// Checks the IS-IS value helpers by direct calls: texts to numbers and back, names split into
// number and VRF, titles cut into system id and area, and the key-chain lookup. This helper only
// demands that a text parses as an address; whether it suits IS-IS is left to the functions under
// test. Some helpers report bad input by their answer alone and others also through the log, so
// the capture is cleared before calls whose log text matters. Only the key-chain test loads a
// candidate.
network_nsap_address_t nsap(const char *text) {
    network_nsap_address_t a;
    network_nsap_address_init(&a);
    EXPECT_EQ(network_nsap_parse_address(text, &a), 0) << text;
    return a;
}

class IsisCommonTest : public zex::test::RoutingFixture {};

TEST_F(IsisCommonTest, LevelAndAlgorithmTexts) {
    // Starts at a number that no case expects, so the test sees that the parser wrote its result.
    uint32_t v = 9;
    EXPECT_EQ(ZEXconfig_routing_common_isis_level_parse("l1l2", &v), 0);
    EXPECT_EQ(v, 3u);
    EXPECT_STREQ(ZEXconfig_routing_common_isis_level_stringize(3), "l1l2");
    EXPECT_STREQ(ZEXconfig_routing_common_isis_level_stringize_long(3), "Level 1-2");
    EXPECT_STREQ(ZEXconfig_routing_common_isis_level_stringize_long(2), "Level 2-only");
    ZEXlog_capture_clear();
    // An unknown level still gets a printable text, with a log entry. The algorithm function below
    // instead answers null for 0 and logs nothing.
    EXPECT_STREQ(ZEXconfig_routing_common_isis_level_stringize_long(7), "Unknown");
    EXPECT_NE(captured().find("unknown IS Level: 7"), std::string::npos) << captured();
    EXPECT_EQ(ZEXconfig_routing_common_isis_auth_algorithm_parse("none", &v), 0);
    EXPECT_EQ(v, 1u);
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_routing_common_isis_auth_algorithm_stringize(0), nullptr);
    EXPECT_EQ(captured(), "");
    EXPECT_STREQ(ZEXconfig_routing_common_isis_auth_algorithm_stringize(2), "md5");
}

TEST_F(IsisCommonTest, LevelElementNames) {
    char buf[8];
    EXPECT_STREQ(ZEXconfig_routing_common_isis_lvl_obj_name_stringize(2, buf, sizeof buf), "l2");
    ZEXlog_capture_clear();
    // Level 3 is a valid setting, "l1l2", but not a valid element name, because a list element
    // stands for one level.
    EXPECT_EQ(ZEXconfig_routing_common_isis_lvl_obj_name_stringize(3, buf, sizeof buf), nullptr);
    EXPECT_NE(captured().find("unknown IS level: '3'"), std::string::npos) << captured();
    EXPECT_EQ(ZEXconfig_routing_common_isis_lvl_obj_name_parse("l1"), 1);
    EXPECT_EQ(ZEXconfig_routing_common_isis_lvl_obj_name_parse("l1l2"), -1);
    // This answers the list index, counted from 0, where the name parser above answers the level
    // itself: "l1" gives 0 here and 1 there.
    EXPECT_EQ(ZEXconfig_routing_common_parse_lvl_idx(nullptr, "l1", nullptr, nullptr), 0);
    EXPECT_EQ(ZEXconfig_routing_common_parse_lvl_idx(nullptr, "l2", nullptr, nullptr), 1);
    EXPECT_EQ(ZEXconfig_routing_common_parse_lvl_idx(nullptr, "l3", nullptr, nullptr), -1);
}

TEST_F(IsisCommonTest, InstanceAndRedistributionNames) {
    // One below the range 1 to 65535, one above it, a negative number, no number, and another
    // protocol.
    for (const char *bad : {"isis 0", "isis 65536", "isis -3", "isis", "ospf 7"}) {
        uint32_t n = 0;
        char vrf[32] = "kept";
        EXPECT_EQ(ZEXconfig_routing_common_isis_parse_name(bad, &n, vrf, sizeof vrf), -1) << bad;
        EXPECT_EQ(ZEXconfig_routing_common_isis_redist_parse_name(bad, &n), -1) << bad;
    }
    uint32_t n = 0;
    char vrf[32] = "kept";
    ASSERT_EQ(ZEXconfig_routing_common_isis_parse_name("isis 65535", &n, vrf, sizeof vrf), 0);
    EXPECT_EQ(n, 65535u);
    // A name without a VRF leaves the buffer as it was, so a caller has to preset it.
    EXPECT_STREQ(vrf, "kept");
    ASSERT_EQ(ZEXconfig_routing_common_isis_parse_name("isis 7 vrf red", &n, vrf, sizeof vrf), 0);
    EXPECT_EQ(n, 7u);
    EXPECT_STREQ(vrf, "red");
    char buf[48];
    ASSERT_EQ(ZEXconfig_routing_common_isis_stringize_name(7, "", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "isis 7");
    ASSERT_EQ(ZEXconfig_routing_common_isis_stringize_name(7, "red", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "isis 7 vrf red");
    EXPECT_EQ(ZEXconfig_routing_common_isis_stringize_name(0, "", buf, sizeof buf), -1);
    // "isis 7 vrf red" takes 14 characters and a terminator; 8 bytes are refused, not filled with
    // a cut name.
    EXPECT_EQ(ZEXconfig_routing_common_isis_stringize_name(7, "red", buf, 8), -1);
}

TEST_F(IsisCommonTest, NetworkEntityTitles) {
    // A null system_id or area means that the function must answer null too.
    struct Case {
        const char *text;
        int valid;
        const char *system_id, *area;
    } const cases[] = {
        {"49.0001.1921.6800.1001.00", 1, "1921.6800.1001", "49.0001"},
        {"49.1921.6800.1001.00", 1, "1921.6800.1001", "49"},  // the shortest: one area byte
        {"49.0001.1921.6800.1001.01", 0, nullptr, nullptr},   // selector not 0
        {"1921.6800.1001.00", 0, nullptr, nullptr},           // length 7
        {"39.0001.0002.1921.6800.1001.00", 1, "1921.6800.1001", "39.0001.0002"},
    };
    for (const Case &c : cases) {
        const network_nsap_address_t a = nsap(c.text);
        // A title is the area, six bytes of system id and a selector byte of 0. In
        // 49.0001.1921.6800.1001.00 that is 3 + 6 + 1 = 10 bytes.
        EXPECT_EQ(ZEXconfig_routing_common_isis_nsap_addr_is_valid(&a), c.valid) << c.text;
        const char *id = ZEXconfig_routing_common_isis_system_id_stringize_static(&a);
        // Comparing as std::string compares the characters and not the pointers, and "-" stands
        // for null on both sides.
        EXPECT_EQ(id ? std::string(id) : "-", c.system_id ? c.system_id : "-") << c.text;
        const char *area = ZEXconfig_routing_common_isis_area_id_stringize_static(&a);
        EXPECT_EQ(area ? std::string(area) : "-", c.area ? c.area : "-") << c.text;
    }
    // An area too long for its text is refused, not cut.
    const network_nsap_address_t longest = nsap("49.0102.0304.0506.0708.0900.1921.6800.1001.00");
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_routing_common_isis_area_id_stringize_static(&longest), nullptr);
    EXPECT_NE(captured().find("ZEXconfig_snprintf failed"), std::string::npos) << captured();

    const network_nsap_address_t a = nsap("49.0001.1921.6800.1001.00"), b = nsap("49.0002.1921.6800.1001.00"),
                                 c = nsap("49.0001.1921.6800.1002.00"), bad = nsap("49.0001.1921.6800.1001.01");
    EXPECT_EQ(ZEXconfig_routing_common_isis_system_id_cmp(&a, &b), 0) << "same system id in another area";
    EXPECT_LT(ZEXconfig_routing_common_isis_system_id_cmp(&a, &c), 0);
    // The bad title has the same system id as a, so its selector alone decides: an invalid title
    // sorts before a valid one, and two invalid ones are equal.
    EXPECT_EQ(ZEXconfig_routing_common_isis_system_id_cmp(&a, &bad), 1);
    EXPECT_EQ(ZEXconfig_routing_common_isis_system_id_cmp(&bad, &a), -1);
    EXPECT_EQ(ZEXconfig_routing_common_isis_system_id_cmp(&bad, &bad), 0);
}

TEST_F(IsisCommonTest, KeyChainCheck) {
    ASSERT_EQ(load(candidate(), R"({"routing":{"key-chains":{"EMPTY":{"md5-keys":{"key 1":{}}}}}})"), 0) << captured();
    EXPECT_EQ(ZEXconfig_routing_common_check_isis_key_chain(candidate(), "NONE", &err), -1);
    EXPECT_EQ(text(), "check 'key chain': specified key chain 'NONE' does not exist");
    // err is not cleared in between; the second refusal must replace the first text and not add to
    // it.
    EXPECT_EQ(ZEXconfig_routing_common_check_isis_key_chain(candidate(), "EMPTY", &err), -1);
    EXPECT_EQ(text(), "check 'key chain': not configured keys for key chain EMPTY");
}

}  // namespace
