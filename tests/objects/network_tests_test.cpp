// Tests of a network group per cluster unit: presence and absence forms,
// hosts, overlaps, the count bounds and the prefix lengths.
#include <string>

#include "fixture.hpp"

namespace {

using zex::test::captured;
using Units = ZEXobject_units_set;
using G = ZEXconfig_object_group_network_t;

// Asks questions of a network group for a set of cluster units and checks both the answer and the
// units that fail. A set holds one bit for each unit, so units 1 and 2 give 0b110 = 6. Unit 0 is
// the common part: its members count for the other units when bit 0 is asked for, and in these
// cases it is reported as failed only when asked for alone. Most tests return 1 when the condition
// holds, 0 with the failed units when it does not, and -1 for bad arguments; the overlap tests
// return 1 when they find an overlap.
constexpr Units u(std::initializer_list<int> units) {
    Units s = 0;
    for (int x : units) s = static_cast<Units>(s | (1u << x));
    return s;
}

// The googletest ASSERT macros need a void function, so a parse error is recorded with EXPECT and
// the address is returned all the same.
network_ip_address_t addr(const char *t) {
    network_ip_address_t a;
    network_ip_address_init(&a);
    EXPECT_EQ(network_ip_parse_address(t, &a), 0) << t;
    return a;
}
network_ip_address_range_t range_of(const char *t) {
    network_ip_address_range_t r;
    network_ip_address_range_init(&r);
    EXPECT_EQ(network_ip_address_range_parse(t, &r), 0) << t;
    return r;
}

// Gives each test a fresh group "lan"; groups for comparison are made inside the tests.
class UnitTestsTest : public zex::test::ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        g_ = group("lan");
        ASSERT_NE(g_, nullptr);
    }
    G *g_ = nullptr;
};

using Test3 = int (*)(const Units *, const void *, uint32_t, Units *);

TEST_F(UnitTestsTest, PresenceAndAbsenceForms) {
    G *common = g_, *on1 = group("on1"), *empty = group("empty");
    range(common, "u0 10.0.0.1-10.0.0.9");
    range(on1, "u1 10.1.0.1-10.1.0.9");
    // The rows pair one question with different sets. For the group with a range in unit 1, "any"
    // over {0, 1, 2} fails for unit 2 alone, although unit 0 has no range either; asked for {0},
    // it does report unit 0. For a common range, "none" over {0, 1, 2} fails for units 1 and 2,
    // since each inherits it.
    struct Case {
        const char *what;
        Test3 test;
        G *group;
        Units asked;
        int rc;
        Units failed;
    } cases[] = {
        {"any common", ZEXconfig_og_network_any_iprange_exist, common, u({0, 1, 2}), 1, 0},
        {"none common", ZEXconfig_og_network_no_iprange_exist, common, u({0, 1, 2}), 0, u({1, 2})},
        {"none common {0}", ZEXconfig_og_network_no_iprange_exist, common, u({0}), 0, u({0})},
        {"any on1", ZEXconfig_og_network_any_iprange_exist, on1, u({0, 1, 2}), 0, u({2})},
        {"any on1 {0}", ZEXconfig_og_network_any_iprange_exist, on1, u({0}), 0, u({0})},
        {"any on1 {1}", ZEXconfig_og_network_any_iprange_exist, on1, u({1}), 1, 0},
        {"none on1", ZEXconfig_og_network_no_iprange_exist, on1, u({0, 1, 2}), 0, u({1})},
        {"none empty", ZEXconfig_og_network_no_iprange_exist, empty, u({0, 1}), 1, 0},
        {"any prefix", ZEXconfig_og_network_any_prefix_exist, common, u({0, 1}), 0, u({1})},
        {"any host", ZEXconfig_og_network_any_host_exist, on1, u({1, 2}), 0, u({2})},
    };
    SYSLOG_flags_reset(1, 1);
    for (const Case &c : cases) {
        // A start value that no row expects, so a success has to write an empty set and not just
        // leave the output alone.
        Units failed = 0x80;
        ZEXlog_capture_clear();
        EXPECT_EQ(c.test(&c.asked, c.group, 3, &failed), c.rc) << c.what;
        EXPECT_EQ(failed, c.failed) << c.what;
        // The log names the failing units exactly when there are some, so a success must stay
        // silent.
        EXPECT_EQ(captured().find("unsuccess_units") != std::string::npos, c.failed != 0) << c.what << "\n" << captured();
    }
    // A unit without a range may have a prefix.
    prefix(on1, "u2 10.2.0.0/16");
    // Unit 1 is served by its range and unit 2 by its prefix: the host test accepts either kind of
    // member.
    const Units a = u({1, 2});
    Units failed = 0x80;
    EXPECT_EQ(ZEXconfig_og_network_any_host_exist(&a, on1, 3, &failed), 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(ZEXconfig_og_network_any_host_exist(nullptr, on1, 3, &failed), -1);
    EXPECT_NE(captured().find("PTR_IS_NULL: units"), std::string::npos);
}

TEST_F(UnitTestsTest, HostsAndPrefixes) {
    range(g_, "u1 10.1.0.1-10.1.0.9");
    prefix(g_, "u2 10.1.0.0/24");
    prefix(g_, "u0 192.168.0.0/24");
    const network_ip_address_t in = addr("10.1.0.5"), out = addr("10.9.9.9"), lan = addr("192.168.0.7");
    // Neither set includes unit 0, so the common prefix plays no part in the answers for them.
    const Units a12 = u({1, 2}), a123 = u({1, 2, 3});
    Units failed = 0;
    EXPECT_EQ(ZEXconfig_og_network_host_exist(&a12, g_, &in, &failed), 1);
    // Units 1 and 2 hold the address through a range and a prefix; unit 3 has no member of its
    // own.
    EXPECT_EQ(ZEXconfig_og_network_host_exist(&a123, g_, &in, &failed), 0);
    EXPECT_EQ(failed, u({3}));
    // A common member serves every unit, when the walk is asked for the common part.
    EXPECT_EQ(ZEXconfig_og_network_host_exist(&a123, g_, &lan, &failed), 0);
    const Units a0123 = u({0, 1, 2, 3});
    EXPECT_EQ(ZEXconfig_og_network_host_exist(&a0123, g_, &lan, &failed), 1);
    EXPECT_EQ(ZEXconfig_og_network_host_noexist(&a12, g_, &out, &failed), 1);
    EXPECT_EQ(ZEXconfig_og_network_host_noexist(&a12, g_, &in, &failed), 0);
    EXPECT_EQ(failed, u({1}));  // the range answered: unit 2's prefix is not looked at
    EXPECT_EQ(ZEXconfig_og_network_host_exist(&a12, g_, nullptr, &failed), -1);
    EXPECT_NE(captured().find("PTR_IS_NULL: host"), std::string::npos);
    network_ip_prefix_t p;
    ASSERT_EQ(network_ip_parse_prefix("10.1.0.0/24", &p), 0);
    // Unit 1 has addresses inside this prefix, but as a range. The prefix test looks for a prefix
    // member, so unit 1 fails and unit 2 passes.
    EXPECT_EQ(ZEXconfig_og_network_prefix_exist(&a12, g_, &p, &failed), 0);
    EXPECT_EQ(failed, u({1}));
    const Units a2 = u({2});
    EXPECT_EQ(ZEXconfig_og_network_prefix_exist(&a2, g_, &p, &failed), 1);
}

TEST_F(UnitTestsTest, Overlaps) {
    G *other = group("other");
    prefix(g_, "u1 10.0.0.0/8");
    range(other, "u2 10.1.1.1-10.1.1.5");
    const Units all = u({0, 1, 2});
    // For overlaps the set lists the units in which the members meet, so it is filled when the
    // result is 1.
    Units failed = 0;
    // Members of two cluster units never meet.
    EXPECT_EQ(ZEXconfig_og_network_check_overlap(&all, g_, other, 3, &failed), 0);
    EXPECT_EQ(failed, 0);
    range(other, "u1 10.2.0.1-10.2.0.2");
    EXPECT_EQ(ZEXconfig_og_network_check_overlap(&all, g_, other, 3, &failed), 1);
    EXPECT_EQ(failed, u({1}));
    // The fourth argument selects IP versions. Mask 2 leaves out the IPv4 pair that mask 3 has
    // just found.
    EXPECT_EQ(ZEXconfig_og_network_check_overlap(&all, g_, other, 2, &failed), 0);
    // A common member overlaps every unit's.
    G *common = group("common");
    range(common, "u0 10.1.1.4-10.1.1.4");
    EXPECT_EQ(ZEXconfig_og_network_check_overlap(&all, common, other, 3, &failed), 1);
    EXPECT_EQ(failed, u({2}));
    range(other, "u0 10.1.1.3-10.1.1.9");
    EXPECT_EQ(ZEXconfig_og_network_check_overlap(&all, common, other, 3, &failed), 1);
    EXPECT_EQ(failed, u({1, 2}));
    const network_ip_address_range_t probe = range_of("10.3.0.1-10.3.0.1"), far = range_of("11.0.0.1-11.0.0.1");
    EXPECT_EQ(ZEXconfig_og_network_check_range_overlap(&all, g_, &probe, &failed), 1);
    EXPECT_EQ(failed, u({1}));
    EXPECT_EQ(ZEXconfig_og_network_check_range_overlap(&all, g_, &far, &failed), 0);
}

TEST_F(UnitTestsTest, CountsInRange) {
    char name[40];
    for (int i = 0; i < 10; ++i) {
        snprintf(name, sizeof name, "u0 10.0.%d.0/24", i);
        prefix(g_, name);
    }
    // Together with the 10 common prefixes this makes 1024 for unit 1, while each part stays
    // within its own block.
    for (int i = 0; i < 1014; ++i) {
        snprintf(name, sizeof name, "u1 11.%d.%d.0/24", i / 256, i % 256);
        prefix(g_, name);
    }
    const Units a01 = u({0, 1}), a1 = u({1}), a0 = u({0});
    Units failed = 0;
    // Unit 1 is judged on 10 + 1014 = 1024, one above the maximum; the next call shows that the
    // maximum itself is allowed.
    EXPECT_EQ(ZEXconfig_og_network_prefixes_count_in_range(&a01, g_, 3, 0, 1023, &failed), 0);
    EXPECT_EQ(failed, u({1}));
    EXPECT_EQ(ZEXconfig_og_network_prefixes_count_in_range(&a01, g_, 3, 0, 1024, &failed), 1);
    EXPECT_EQ(ZEXconfig_og_network_prefixes_count_in_range(&a1, g_, 3, 0, 1014, &failed), 1);  // the common part is not counted
    // Asked for alone, the common part is judged on its own 10 prefixes, one below the minimum.
    EXPECT_EQ(ZEXconfig_og_network_prefixes_count_in_range(&a0, g_, 3, 11, 20, &failed), 0);
    EXPECT_EQ(failed, u({0}));
    // An empty list counts as 0, which is inside the bounds 0 to 0 and below a minimum of 1.
    EXPECT_EQ(ZEXconfig_og_network_ipranges_count_in_range(&a01, g_, 3, 0, 0, &failed), 1);
    EXPECT_EQ(ZEXconfig_og_network_ipranges_count_in_range(&a01, g_, 3, 1, 5, &failed), 0);
    // Hosts: each part within max, their sum above it.
    G *h = group("hosts");
    range(h, "u0 10.0.0.1-10.0.0.6");
    // A /29 holds 8 addresses, less the network and broadcast ones. With the 6 common hosts unit 1
    // has 12, too many for 10 and just right for 12.
    prefix(h, "u1 10.1.0.0/29");  // 6 usable
    EXPECT_EQ(ZEXconfig_og_network_host_count_in_range(&a01, h, 3, 0, 10, &failed), 0);
    EXPECT_EQ(failed, u({1}));
    EXPECT_EQ(ZEXconfig_og_network_host_count_in_range(&a01, h, 3, 0, 12, &failed), 1);
    // Bounds are checked before the group is judged: a negative minimum or one above the maximum
    // gives -1, not the 0 of a failed test.
    struct Bad {
        int32_t min, max;
        const char *line;
    } bad[] = {{-1, 3, "IS_LT check failed: min (-1 < 0) !!!"}, {5, 3, "IS_MT check failed: min (5 > 3) !!!"}};
    for (const Bad &b : bad) {
        ZEXlog_capture_clear();
        EXPECT_EQ(ZEXconfig_og_network_host_count_in_range(&a01, h, 3, b.min, b.max, &failed), -1);
        EXPECT_EQ(ZEXconfig_og_network_prefix_len_in_range(&a01, h, 3, b.min, b.max, nullptr, nullptr), -1);
        EXPECT_NE(captured().find(b.line), std::string::npos) << captured();
    }
    EXPECT_EQ(ZEXconfig_og_network_prefixes_count_in_range(&a01, nullptr, 3, 0, 1, &failed), -1);
    EXPECT_NE(captured().find("PTR_IS_NULL: object_group"), std::string::npos);
}

TEST_F(UnitTestsTest, PrefixLengths) {
    prefix(g_, "u0 10.0.0.0/16");
    prefix(g_, "u1 10.1.0.0/30");
    const Units a01 = u({0, 1});
    network_ip_prefix_t p;
    // The start value 7 must turn into -1 on success, when no unit is to blame.
    int32_t unit = 7;
    EXPECT_EQ(ZEXconfig_og_network_prefix_len_in_range(&a01, g_, 3, 8, 30, &p, &unit), 1);
    EXPECT_EQ(unit, -1);
    // Both bounds are inclusive: the /30 passes with a maximum of 30 and fails with 29. A failure
    // hands back the offending prefix and its unit, while the common /16 lies within both bounds.
    EXPECT_EQ(ZEXconfig_og_network_prefix_len_in_range(&a01, g_, 3, 8, 29, &p, &unit), 0);
    EXPECT_STREQ(network_ip_stringize_prefix_static(&p), "10.1.0.0/30");
    EXPECT_EQ(unit, 1);
}

}  // namespace
