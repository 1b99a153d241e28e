// The kept VRF of each IP interface answers as the lookup, for interfaces
// whose VRF no list pass reads (loopbacks), asked in and out of slot order
// and more than once, each interface its own answer.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/index_scope.hpp"
#include "fixture/block.hpp"
#include "fixture/kept_vrfs.hpp"
#include "fixture/text.hpp"
#include "ip/iface_vrfs.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"

namespace {

using zex::test::captured;
using R = ZEXconfig_ip_iface_t;

class IfaceVrfsTest : public zex::test::BlockTest {};

TEST_F(IfaceVrfsTest, EachInterfaceKeepsItsOwnVrf) {
    // Loopbacks 1-9 in "red", "blue" and the global table by turns.
    std::string loopbacks, ifaces;
    const char *vrf[] = {"\"vrf-instance\":\"red\"", "\"vrf-instance\":\"blue\"", ""};
    for (int n = 1; n <= 9; ++n) {
        loopbacks += zex::test::cat(n > 1 ? "," : "", "\"loopback ", n, "\":{", vrf[n % 3], "}");
        ifaces += zex::test::cat(n > 1 ? "," : "", "\"loopback ", n, "\":{}");
    }
    const std::string text = zex::test::cat(R"({"vrfs":{"red":{},"blue":{}},"interfaces":{"loopbacks":{)", loopbacks,
                                            R"(}},"ip-interfaces":{"ifaces":{)", ifaces, "}}}");
    ASSERT_EQ(ZEXconfig_parse(text.c_str(), cfgs(), ZEXCONFIG_CANDIDATE), 0) << captured();
    const ZEXconfig_ip_ifaces_t &l = candidate()->ip_interfaces.ifaces;
    const zex::core::ReadOnlyScope scope;
    zex::ip::IfaceVrfs *kept = zex::ip::iface_vrfs(candidate());
    ASSERT_NE(kept, nullptr);
    int loops = 0;
    std::set<std::string> seen;
    // Forward, backward, forward: every answer after the first is kept.
    for (int pass = 0; pass < 3; ++pass)
        for (uint32_t k = 0; k < ZEXCONFIG_IP_IFACES_CNT; ++k) {
            const uint32_t i = pass == 1 ? ZEXCONFIG_IP_IFACES_CNT - 1 - k : k;
            const R *x = l.element[i];
            if (!x) continue;
            const std::string want = zex::test::expect_kept_vrf(candidate(), kept, x, i);
            if (ZEXconfig_iface_desc_is_loopback(&x->desc)) {
                ++loops;
                seen.insert(want);
            }
        }
    EXPECT_EQ(loops, 27);
    EXPECT_EQ(seen, (std::set<std::string>{"", "red", "blue"}));
}

}  // namespace
