// Walks over a network group's members per unit and version, the counts, the
// first-member queries and the overlap queries.
#include <string>
#include <vector>

#include "fixture.hpp"
#include "zexconfig_mac_wildcard.h"

namespace {

using zex::test::captured;
using Units = ZEXobject_units_set;

constexpr Units kU0 = 1, kU1 = 2, kU2 = 4;

network_ip_address_range_t range_of(const char *text) {
    network_ip_address_range_t r;
    network_ip_address_range_init(&r);
    EXPECT_EQ(network_ip_address_range_parse(text, &r), 0) << text;
    return r;
}

class WalksTest : public zex::test::ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        g_ = group("lan");
        ASSERT_NE(g_, nullptr);
    }
    // The texts and units the range walk meets.
    std::vector<std::string> walked(Units units, uint32_t versions, int settle_after = 0) {
        struct Ctx {
            std::vector<std::string> seen;
            int settle_after;
        } c{{}, settle_after};
        const int rc = ZEXconfig_og_network_iprange_foreach(
            &units, g_, versions, &c, [](void *x, const network_ip_address_range_t *r, ZEXobject_LIST_it *it) -> int32_t {
                auto *c = static_cast<Ctx *>(x);
                c->seen.push_back(std::to_string(ZEXobject_LIST_it_get_unit(it)) + " " +
                                  network_ip_address_range_stringize_static(r));
                if (c->settle_after && static_cast<int>(c->seen.size()) == c->settle_after) ZEXobject_LIST_it_next_unit(it);
                return 0;
            });
        EXPECT_EQ(rc, 0);
        return c.seen;
    }
    ZEXconfig_object_group_network_t *g_ = nullptr;
};

TEST_F(WalksTest, RangeWalkVisitsTheAskedUnitsInOrder) {
    range(g_, "u2 10.0.2.1-10.0.2.9");
    range(g_, "u2 10.0.3.1-10.0.3.9");
    range(g_, "u2 2001:db8::1-2001:db8::2");
    range(g_, "u1 10.0.1.1-10.0.1.9");
    EXPECT_TRUE(walked(kU0, 3).empty());
    EXPECT_EQ(walked(kU2, 3), (std::vector<std::string>{"2 10.0.2.1-10.0.2.9", "2 10.0.3.1-10.0.3.9", "2 2001:db8::1-2001:db8::2"}));
    EXPECT_EQ(walked(kU1 | kU2, 1), (std::vector<std::string>{"1 10.0.1.1-10.0.1.9", "2 10.0.2.1-10.0.2.9", "2 10.0.3.1-10.0.3.9"}));
    // Moving to the next unit settles the current one.
    EXPECT_EQ(walked(kU2 | kU1, 1, 2), (std::vector<std::string>{"1 10.0.1.1-10.0.1.9", "2 10.0.2.1-10.0.2.9"}));
}

TEST_F(WalksTest, WalkRefusesBadArguments) {
    const Units none = 0, u = kU0;
    const auto h = [](void *, const network_ip_prefix_t *, ZEXobject_LIST_it *) -> int32_t { return 0; };
    struct Case {
        const Units *units;
        const void *group;
        uint32_t versions;
        const char *line;
    } cases[] = {
        {nullptr, g_, 3, "PTR_IS_NULL: units"},
        {&u, nullptr, 3, "PTR_IS_NULL: object_group"},
        {&u, g_, 0, "IS_EQ check failed: versions (0 == 0) !!!"},
        {&none, g_, 3, "IS_EQ check failed: ZEXobject_units_set_IS_NOT_EMPTY(units) (0 == 0) !!!"},
    };
    for (const Case &c : cases) {
        ZEXlog_capture_clear();
        EXPECT_EQ(ZEXconfig_og_network_prefix_foreach(c.units, c.group, c.versions, nullptr, h), -1);
        EXPECT_NE(captured().find(c.line), std::string::npos) << c.line << "\n" << captured();
    }
    EXPECT_EQ(ZEXconfig_og_network_prefix_foreach(&u, g_, 3, nullptr, nullptr), -1);
    // A handler's result ends the walk; -1 is logged once more.
    prefix(g_, "10.0.0.0/8");
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_og_network_prefix_foreach(&u, g_, 3, nullptr,
                                                  [](void *, const network_ip_prefix_t *, ZEXobject_LIST_it *) -> int32_t { return -1; }),
              -1);
    EXPECT_NE(captured().find("IS_EQ check failed: rc (-1 == -1) !!!"), std::string::npos);
    EXPECT_EQ(ZEXconfig_og_network_prefix_foreach(&u, g_, 3, nullptr,
                                                  [](void *, const network_ip_prefix_t *, ZEXobject_LIST_it *) -> int32_t { return 7; }),
              7);
}

TEST_F(WalksTest, CountsPerUnitAndVersion) {
    prefix(g_, "u0 10.0.0.0/30");      // 2 usable hosts
    prefix(g_, "u1 10.1.0.0/29");      // 6
    prefix(g_, "u1 2001:db8::/126");
    range(g_, "u1 10.9.0.1-10.9.0.10");  // 10
    const Units all = kU0 | kU1 | kU2, u1 = kU1;
    EXPECT_EQ(ZEXconfig_og_network_prefixes_count(&all, g_, 3), 3);
    EXPECT_EQ(ZEXconfig_og_network_prefixes_count(&all, g_, 1), 2);
    EXPECT_EQ(ZEXconfig_og_network_prefixes_count(&u1, g_, 2), 1);
    EXPECT_EQ(ZEXconfig_og_network_ipranges_count(&all, g_, 3), 1);
    EXPECT_EQ(ZEXconfig_og_network_hosts_count(&all, g_, 1), 18);
    EXPECT_EQ(ZEXconfig_og_network_hosts_count(&u1, g_, 1), 16);
    EXPECT_EQ(ZEXconfig_og_network_hosts_count(&all, g_, 0), -1);
}

TEST_F(WalksTest, FirstMembers) {
    const Units u01 = kU0 | kU1, u2 = kU2;
    network_ip_address_range_t r;
    network_ip_prefix_t p;
    network_ip_address_t a;
    int32_t unit = 9;
    EXPECT_EQ(ZEXconfig_og_network_get_first_iprange(&u01, g_, 3, &r, &unit), 0);
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_og_network_ipranges_get_first_ip_addr(&u01, g_, 3, &a, &unit), -1);
    EXPECT_NE(captured().find("IS_NE check failed: result (0 != 1) !!!"), std::string::npos) << captured();
    prefix(g_, "u0 192.168.0.0/24");
    range(g_, "u1 10.0.0.5-10.0.0.9");
    range(g_, "u1 10.0.0.1-10.0.0.2");
    // Ranges of every asked unit come before any prefix.
    EXPECT_EQ(ZEXconfig_og_network_get_first_host(&u01, g_, 3, &a, &unit), 1);
    EXPECT_STREQ(network_ip_stringize_address_static(&a), "10.0.0.5");
    EXPECT_EQ(unit, 1);
    EXPECT_EQ(ZEXconfig_og_network_get_first_host(&u01, g_, 2, &a, &unit), 0);
    const Units u0 = kU0;
    EXPECT_EQ(ZEXconfig_og_network_get_first_host(&u0, g_, 3, &a, &unit), 1);
    EXPECT_STREQ(network_ip_stringize_address_static(&a), "192.168.0.0");
    EXPECT_EQ(unit, 0);
    EXPECT_EQ(ZEXconfig_og_network_get_first_prefix(&u01, g_, 3, &p, nullptr), 1);
    EXPECT_STREQ(network_ip_stringize_prefix_static(&p), "192.168.0.0/24");
    EXPECT_EQ(ZEXconfig_og_network_ipranges_get_first_ip_addr(&u01, g_, 1, &a, &unit), 1);
    EXPECT_STREQ(network_ip_stringize_address_static(&a), "10.0.0.5");
    EXPECT_EQ(ZEXconfig_og_network_get_first_iprange(&u2, g_, 3, &r, nullptr), 0);
    EXPECT_EQ(ZEXconfig_og_network_get_first_prefix(&u01, g_, 3, nullptr, nullptr), -1);
    EXPECT_NE(captured().find("PTR_IS_NULL: prefix"), std::string::npos);
}

TEST_F(WalksTest, FirstOverlapNamesTheRangeBeforeThePrefix) {
    const Units all = kU0 | kU1 | kU2;
    prefix(g_, "u1 10.0.0.0/8");
    const int ri = range(g_, "u2 10.1.1.1-10.1.1.5");
    const void *found = nullptr;
    int32_t unit = -1;
    const network_ip_address_range_t probe = range_of("10.1.1.4-10.1.1.20");
    EXPECT_EQ(ZEXconfig_og_network_get_first_overlap(&all, g_, &probe, &found, &unit), 1);
    EXPECT_EQ(found, &g_->ipranges.element[ri]->value);
    EXPECT_EQ(unit, 2);
    const Units u01 = kU0 | kU1;
    EXPECT_EQ(ZEXconfig_og_network_get_first_overlap(&u01, g_, &probe, &found, &unit), 2);
    EXPECT_EQ(found, &g_->prefixes.element[1024]->value);
    EXPECT_EQ(unit, 1);
    const network_ip_address_range_t other = range_of("11.0.0.1-11.0.0.2"), v6 = range_of("::1-::2");
    EXPECT_EQ(ZEXconfig_og_network_get_first_overlap(&all, g_, &other, &found, nullptr), 0);
    EXPECT_EQ(ZEXconfig_og_network_get_first_overlap(&all, g_, &v6, &found, nullptr), 0);
    EXPECT_EQ(ZEXconfig_og_network_get_first_overlap(&all, g_, &probe, nullptr, nullptr), -1);
    EXPECT_NE(captured().find("PTR_IS_NULL: found_element"), std::string::npos);
    // Route overlap: a range holding the route, or a prefix intersecting it.
    network_ip_prefix_route_t route;
    ASSERT_EQ(network_ip_parse_prefix_route("10.1.1.4/31", &route), 0);
    EXPECT_EQ(ZEXconfig_og_network_iprefix_route_overlap(&all, g_, &route, &found, &unit), 1);
    EXPECT_EQ(found, &g_->ipranges.element[ri]->value);
    ASSERT_EQ(network_ip_parse_prefix_route("10.200.0.0/16", &route), 0);
    EXPECT_EQ(ZEXconfig_og_network_iprefix_route_overlap(&all, g_, &route, &found, &unit), 1);
    EXPECT_EQ(unit, 1);
    ASSERT_EQ(network_ip_parse_prefix_route("12.0.0.0/8", &route), 0);
    EXPECT_EQ(ZEXconfig_og_network_iprefix_route_overlap(&all, g_, &route, &found, &unit), 0);
}

struct Hosts {
    std::vector<std::string> seen;
    std::string settle_unit_at, end_at;
};
int32_t host_handler(void *x, const network_ip_address_t *a, ZEXobject_units_set_iterator *it) {
    auto *h = static_cast<Hosts *>(x);
    const std::string text = network_ip_stringize_address_static(a);
    h->seen.push_back(std::to_string(it->unit) + " " + text);
    if (text == h->settle_unit_at) it->stop = 1;
    if (text == h->end_at) it->stop = 2;
    return 0;
}

TEST_F(WalksTest, HostWalkStepsAddressesUnitByUnit) {
    prefix(g_, "u0 10.0.0.0/31");
    range(g_, "u1 10.1.0.1-10.1.0.3");
    prefix(g_, "u1 10.1.1.0/31");
    prefix(g_, "u2 10.2.0.0/31");
    const Units units = kU0 | kU1 | kU2;
    Hosts all;
    ASSERT_EQ(ZEXconfig_og_network_foreach_host(&units, g_, 1, &all, host_handler), 0);
    EXPECT_EQ(all.seen, (std::vector<std::string>{"0 10.0.0.0", "0 10.0.0.1", "1 10.1.0.1", "1 10.1.0.2", "1 10.1.0.3",
                                                  "1 10.1.1.0", "1 10.1.1.1", "2 10.2.0.0", "2 10.2.0.1"}));
    // Settling unit 1 in its ranges skips its prefixes, not unit 2's.
    Hosts settle{{}, "10.1.0.2", ""};
    ASSERT_EQ(ZEXconfig_og_network_foreach_host(&units, g_, 1, &settle, host_handler), 0);
    EXPECT_EQ(settle.seen, (std::vector<std::string>{"0 10.0.0.0", "0 10.0.0.1", "1 10.1.0.1", "1 10.1.0.2", "2 10.2.0.0",
                                                     "2 10.2.0.1"}));
    Hosts end{{}, "", "10.0.0.0"};
    ASSERT_EQ(ZEXconfig_og_network_foreach_host(&units, g_, 1, &end, host_handler), 0);
    EXPECT_EQ(end.seen, (std::vector<std::string>{"0 10.0.0.0"}));
    EXPECT_EQ(ZEXconfig_og_network_foreach_host(&units, g_, 1, &end,
                                                [](void *, const network_ip_address_t *, ZEXobject_units_set_iterator *) -> int32_t {
                                                    return 5;
                                                }),
              5);
}

TEST_F(WalksTest, AnyMacExistLooksAtTheFirstAddressInUse) {
    auto *mac = static_cast<ZEXconfig_object_group_mac_t *>(calloc(1, sizeof(ZEXconfig_object_group_mac_t)));
    ASSERT_NE(mac, nullptr);
    EXPECT_EQ(ZEXconfig_og_network_any_mac_exist(mac), 0);
    mac->addresses.element[5].hdr.obj_flags = ZEXobject_flag_active;
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_og_network_any_mac_exist(mac),
              ZEXconfig_mac_address_wildcard_is_valid(&mac->addresses.element[5].value) ? 1 : -1);
    EXPECT_EQ(ZEXconfig_og_network_any_mac_exist(nullptr), -1);
    free(mac);
}

}  // namespace
