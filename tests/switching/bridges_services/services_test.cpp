// The bridge reset guard: each reference to the bridge refuses the reset in
// the guard's order, through stand-ins of the queries of owners not built yet
// and a real static route loaded from configuration text.

#include "switching/bridges/fixture.hpp"
#include "zexconfig_text.h"
#include "zexconfig/nat.h"
#include "fixture/routes_via.hpp"

namespace {

// Which stand-in finds the bridge; the others find nothing.
enum User { kNone, kIpv6Wan, kWanRule, kBras, kRadius, kSnmp };
User g_user = kNone;
int g_v6_wan_calls = 0;

int hit(User u) { return g_user == u ? 0 : -1; }

}  // namespace

extern "C" {
int ZEXconfig_check_interfaces_ipv6_wan_enable(void *, void *, const void *value, uint32_t, ZEXobject_error_description *err) {
    ++g_v6_wan_calls;
    if (g_user != kIpv6Wan || *static_cast<const uint8_t *>(value) != 0) return 0;
    ZEXconfig_snprintf(err, ZEXOBJECT_ERROR_TEXT_SIZE, err->text, "ipv6 wan outbound");
    return -1;
}
int ZEXconfig_interface_is_in_wan_rule(const ZEXconfig_iface_desc_t *, const void *) { return g_user == kWanRule || g_user == kIpv6Wan; }
int ZEXconfig_access_radius_servers_search_by_desc(const void *, const ZEXconfig_iface_desc_t *) { return hit(kRadius); }
int ZEXconfig_snmp_sinks_search_by_desc(const void *, const ZEXconfig_iface_desc_t *) { return hit(kSnmp); }
}

namespace {

class BridgeResetServices : public zex::test::BridgeTest {
protected:
    void TearDown() override { g_user = kNone; }
};

// A static route through the bridge refuses first, before any stand-in is asked.
TEST_F(BridgeResetServices, StaticRouteThroughTheBridgeRefuses) {
    ZEXconfig_bridge_t &b = add_bridge(5);
    ASSERT_EQ(load(candidate(), R"({"routing":{"static_routes":{
        "u0 10.9.0.0/16 0 1":{"nexthop":{"type":"interface","nexthop":"bridge 5"}}}}})"), 0) << zex::test::captured();
    g_user = kSnmp;
    EXPECT_EQ(ZEXconfig_bridge_default(&b, candidate(), &err), -1);
    EXPECT_STREQ(err.text, "bridge 5 used in static route(s)");
    EXPECT_TRUE(b.hdr.obj_flags & ZEXobject_flag_active);
}

TEST_F(BridgeResetServices, EachReferenceRefusesInTheGuardsOrder) {
    ZEXconfig_bridge_t &b = add_bridge(5);
    const struct {
        User user;
        bool v6_wan;
        const char *message;
    } cases[] = {
        {kIpv6Wan, true, "ipv6 wan outbound"},  // judged before the IPv4 WAN rule test
        {kWanRule, false, "bridge 5 is used in wan load-balance rule(s)"},
        {kBras, false, "bridge 5 used in BRAS"},
        {kRadius, false, "bridge 5 used in RADIUS server(s)"},
        {kSnmp, false, "bridge 5 used in snmp-server host(s)"},
    };
    for (const auto &c : cases) {
        g_user = c.user;
        zex::test::set_bras_nas(c.user == kBras ? "bridge 5" : "");  // a real instance with the bridge as NAS interface
        reinterpret_cast<ZEXconfig_interfaces_wan_t *>(b.ipv6_wan)->enable = c.v6_wan;
        g_v6_wan_calls = 0;
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXconfig_bridge_default(&b, candidate(), &err), -1) << c.message;
        EXPECT_EQ(std::string(err.text), c.message);
        EXPECT_EQ(g_v6_wan_calls, c.v6_wan ? 1 : 0) << c.message;
        EXPECT_TRUE(b.hdr.obj_flags & ZEXobject_flag_active);
        EXPECT_NE(ip_of(5), nullptr) << c.message;
    }
    g_user = kNone;
    zex::test::set_bras_nas("");
    reinterpret_cast<ZEXconfig_interfaces_wan_t *>(b.ipv6_wan)->enable = 0;
    EXPECT_EQ(ZEXconfig_bridge_default(&b, candidate(), &err), 0) << err.text;
    EXPECT_EQ(ip_of(5), nullptr);
}

// A source NAT ruleset bound to the bridge refuses the reset through the NAT
// area's own interface-use query, after the stand-ins found nothing.
TEST_F(BridgeResetServices, NatRulesetBoundToTheBridgeRefuses) {
    ZEXconfig_bridge_t &b = add_bridge(5);
    ASSERT_EQ(load(candidate(), R"({"nat":{"source":{"rulesets":{
        "out":{"to":{"ruleset_type":"interface","interface":"bridge 5"}}}}}})"), 0) << zex::test::captured();
    EXPECT_EQ(ZEXconfig_bridge_default(&b, candidate(), &err), -1);
    EXPECT_STREQ(err.text, "bridge 5 used in source nat ruleset 'out'");
    EXPECT_TRUE(b.hdr.obj_flags & ZEXobject_flag_active);
    ASSERT_EQ(ZEXconfig_nat_source_default(&candidate()->nat.source, candidate(), &err), 0);
    EXPECT_EQ(ZEXconfig_bridge_default(&b, candidate(), &err), 0) << err.text;
}

}  // namespace
