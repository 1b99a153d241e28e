// Each IP interface's check of its VRRP groups reads, inside a validation,
// the groups of its descriptor from an index of the list; its answers are
// those of the walk over every group of every unit, disabled groups, slot
// order and cluster units deciding.
#include <string>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture/cluster.hpp"
#include "ip/protocol_fixture.hpp"

namespace {

using zex::test::ip_desc;

class VrrpSlotsTest : public zex::test::ProtocolTest {
protected:
    void TearDown() override {
        zex::test::cluster_units(candidate(), {});
        ProtocolTest::TearDown();
    }
    static constexpr const char *kIfaces[] = {"loopback 8", "loopback 9", "gigabitethernet 1/0/1", "gigabitethernet 2/0/1",
                                              "loopback 10"};
    std::vector<std::string> answers() {
        std::vector<std::string> out;
        for (const char *n : kIfaces) {
            ZEXobject_error_description_clear(&err);
            const int rc = ZEXconfig_ip_iface_check_vrrps(cfgs(), find(ip_desc(n)), &err);
            out.push_back(zex::test::cat(n, ": ", rc, " '", err.text, "'"));
        }
        return out;
    }
};

TEST_F(VrrpSlotsTest, GroupsOfAnInterfaceAnswerAsTheWalk) {
    for (const bool clustered : {false, true}) {
        SCOPED_TRACE(clustered ? "clustered" : "standalone");
        clear_vrrps();
        zex::test::cluster_units(candidate(), clustered ? std::initializer_list<int>{1, 2} : std::initializer_list<int>{});
        for (const char *n : kIfaces) ASSERT_NE(iface(n), nullptr) << n;
        if (!clustered) {
            // An address on loopback 9 and gi 1/0/1, none on loopback 8.
            ZEXconfig_ip_iface_t *l9 = find(ip_desc("loopback 9"));
            const int a = add_address(l9, "10.9.0.1/24");
            ASSERT_GE(a, 0) << err.text;
            l9->static_addrs.element[a]->secondary = 0;
            ZEXconfig_ip_iface_t *g1 = find(ip_desc("gigabitethernet 1/0/1"));
            const int b = add_address(g1, "10.1.0.1/24");
            ASSERT_GE(b, 0) << err.text;
            g1->static_addrs.element[b]->secondary = 0;
        }
        // Disabled groups first, then failing ones in slot order, groups of
        // another unit's interface between them.
        vrrp({"loopback 9", 7, false});
        vrrp({"gigabitethernet 2/0/1", 2});
        vrrp({"loopback 9", 5});
        vrrp({"loopback 8", 4, false});
        vrrp({"loopback 9", 3});
        vrrp({"loopback 8", 3});
        vrrp({"gigabitethernet 1/0/1", 6, true, -1, 0, "10.1.0.5/24"});
        vrrp({"gigabitethernet 2/0/1", 9, false});
        const std::vector<std::string> walked = answers();
        if (!clustered) {
            EXPECT_EQ(walked[0], "loopback 8: -1 'check ip interface loopback 8: VRID3 is already configured on interface loopback 9'");
            EXPECT_EQ(walked[1], "loopback 9: -1 'check 'vrrp 5' on interface loopback 9: configure 'ip address' first'");
            EXPECT_EQ(walked[4], "loopback 10: 0 ''");
        }
        std::vector<std::string> indexed;
        {
            const zex::core::ReadOnlyScope scope;
            indexed = answers();
            EXPECT_EQ(answers(), indexed);
        }
        EXPECT_EQ(indexed, walked) << ::testing::PrintToString(walked);
    }
}

TEST_F(VrrpSlotsTest, AScopeReadsTheListOnceAndTheNextOneAfresh) {
    ZEXconfig_ip_iface_t *e = iface("loopback 8");
    ASSERT_NE(e, nullptr);
    const auto rc = [&] {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_ip_iface_check_vrrps(cfgs(), e, &err);
    };
    {
        const zex::core::ReadOnlyScope scope;
        EXPECT_EQ(rc(), 0) << err.text;
        // Nothing writes during a validation: a group added anyway is not
        // seen, which shows that the answer comes from the index.
        vrrp({"loopback 8", 3});
        EXPECT_EQ(rc(), 0) << err.text;
    }
    EXPECT_EQ(rc(), -1);
    const zex::core::ReadOnlyScope scope;
    EXPECT_EQ(rc(), -1);
    EXPECT_STREQ(err.text, "check ip interface loopback 8: cannot enable VRRP protocol, this interface does not have IP address");
}

}  // namespace
