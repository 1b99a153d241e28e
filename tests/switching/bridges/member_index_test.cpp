// The bridge member counts a validation answers from its kept counts give
// the answers of the plain walks.
#include <string>

#include "core/index_scope.hpp"
#include "fixture.hpp"
#include "fixture/text.hpp"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/tunnels.h"

namespace {

// Bridges 1 and 2 with members of every kind that joins a bridge by its own
// bridge group: sub-interfaces of the common part and of units 1 and 2,
// Q-in-Q interfaces of units 1 and 2, GRE and L2TPv3 tunnels (counted while
// enabled). The fixture holds no OpenVPN server: the servers' counts are
// tested beside the servers (tests/vpn/remote_access).
class BridgeMemberIndex : public zex::test::BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        add_bridge(1, true);
        add_bridge(2, true);
        add_bridge(3, true);
        ASSERT_EQ(load(candidate(), R"({"interfaces":{"ports":{"gigabitethernet 2/0/2":{"port-mode":"routerport"}},
              "subs":{"gigabitethernet 1/0/2.10":{},"gigabitethernet 2/0/2.10":{}},
              "qinqs":{"gigabitethernet 1/0/2.10.1":{"bridge-group":1},"gigabitethernet 2/0/2.10.1":{"bridge-group":2},
                       "gigabitethernet 2/0/2.10.2":{"bridge-group":2}}},
            "tunnels":{
              "gres":{"gre 1":{"enable":true,"mode":"ethernet","bridge-group":1},"gre 2":{"mode":"ethernet","bridge-group":1},
                      "gre 3":{"enable":true,"mode":"ethernet","bridge-group":2}},
              "l2tpv3s":{"l2tpv3 1":{"enable":true,"bridge-group":1},"l2tpv3 2":{"bridge-group":2}}}})"),
                  0)
            << zex::test::captured();
        uint32_t slot = 100;
        // Common part: two in bridge 1; unit 1: three in bridge 1, one in
        // bridge 2; unit 2: one in bridge 1.
        for (const auto &[unit, group, n] : {std::tuple{0, 1, 2}, {1, 1, 3}, {1, 2, 1}, {2, 1, 1}})
            for (int i = 0; i < n; ++i) sub(slot++, static_cast<uint8_t>(unit), static_cast<uint32_t>(group));
    }
    void sub(uint32_t slot, uint8_t unit, uint32_t group) {
        ZEXconfig_interfaces_sub_t &s = candidate()->interfaces.subs.element[slot];
        s.hdr.obj_flags |= ZEXobject_flag_active;
        s.iface = zex::test::desc_of(zex::test::cat("gigabitethernet 1/0/1.", std::to_string(slot + 1)).c_str());
        s.iface.unit = unit;
        s.bridge_group = group;
    }
    // Every count of bridges 1 to 3 over every units set and a range of
    // bounds about the members they hold, as "rc/failed units" per line.
    std::string counts() {
        static const uint32_t kBounds[][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7},
                                              {0, 8}, {1, 4}, {3, 3}, {5, 9}, {7, 7}, {9, 9}, {0, 1024}};
        std::string out;
        for (uint32_t n = 1; n <= 3; ++n)
            for (ZEXobject_units_set units = 1; units <= 0x1F; ++units)
                for (const auto &b : kBounds) {
                    ZEXobject_units_set failed = 0xEE;
                    const int rc = ZEXconfig_bridge_member_count_in_range(&bridges().element[n - 1], &units, b[0], b[1], &failed);
                    out += zex::test::cat("bridge ", std::to_string(n), " u", std::to_string(units), " ", std::to_string(b[0]), "..",
                                          std::to_string(b[1]), ": ", std::to_string(rc), "/", std::to_string(failed), "\n");
                }
        return out;
    }
};

TEST_F(BridgeMemberIndex, KeptCountsAnswerAsTheWalk) {
    const std::string walked = counts();
    // Bridge 1 holds, counted: 2 subs and the enabled tunnels (gre 1,
    // l2tpv3 1) of the common part, 3 subs and a Q-in-Q on unit 1, a sub on
    // unit 2. A walk over cluster units alone passes the common part's subs
    // by (the list walks unit by unit) but reaches the tunnels, whose list
    // reports them on the common part. Bridge 2: gre 3 (common), a sub on
    // unit 1, two Q-in-Q on unit 2; l2tpv3 2 is disabled.
    for (const char *line : {"bridge 1 u1 0..4: 1/0", "bridge 1 u1 0..3: 0/1", "bridge 1 u2 0..6: 1/0", "bridge 1 u2 0..5: 0/2",
                             "bridge 1 u3 0..8: 1/0", "bridge 1 u3 0..7: 0/2", "bridge 1 u4 0..3: 1/0", "bridge 1 u4 0..2: 0/4",
                             "bridge 1 u7 0..3: 0/6", "bridge 1 u6 5..9: 0/4", "bridge 2 u1 0..1: 1/0", "bridge 2 u1 0..0: 0/1",
                             "bridge 2 u2 0..1: 0/2", "bridge 2 u4 0..2: 0/4", "bridge 2 u7 0..2: 0/4", "bridge 3 u31 0..0: 1/0",
                             "bridge 3 u6 1..4: 0/6"})
        EXPECT_NE(walked.find(line), std::string::npos) << line;
    const zex::core::ReadOnlyScope scope;
    EXPECT_EQ(counts(), walked);
}

}  // namespace
