// The bridge reset guard: each reference to the bridge refuses the reset in
// the guard's order, through real WAN rules, RADIUS servers,
// subscriber-control instances, trap sinks, NAT rulesets and a static route
// loaded from configuration text.

#include "switching/bridges/fixture.hpp"
#include "zexconfig_text.h"
#include "zexconfig/nat.h"
#include "fixture/wan_outbounds.hpp"
#include "fixture/routes_via.hpp"
#include "fixture/snmp_sinks.hpp"

namespace {

// Which reference to the bridge a case makes.
enum User { kIpv6Wan, kWanRule, kBras, kRadius, kSnmp };

class BridgeResetServices : public zex::test::BridgeTest {};

// A static route through the bridge refuses first, before the trap sink that also sends from it.
TEST_F(BridgeResetServices, StaticRouteThroughTheBridgeRefuses) {
    ZEXconfig_bridge_t &b = add_bridge(5);
    ASSERT_EQ(load(candidate(), R"({"routing":{"static_routes":{
        "u0 10.9.0.0/16 0 1":{"nexthop":{"type":"interface","nexthop":"bridge 5"}}}}})"), 0) << zex::test::captured();
    zex::test::snmp_sink_sourced(candidate(), "bridge 5");  // a real trap sink sending from the bridge
    EXPECT_EQ(ZEXconfig_bridge_default(&b, candidate(), &err), -1);
    EXPECT_STREQ(err.text, "bridge 5 used in static route(s)");
    EXPECT_TRUE(b.hdr.obj_flags & ZEXobject_flag_active);
}

TEST_F(BridgeResetServices, EachReferenceRefusesInTheGuardsOrder) {
    ZEXconfig_bridge_t &b = add_bridge(5);
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("bridge 5");
    const std::string v6_outbound = std::string("check ipv6_wan enable: you should disable outbound for interface ") +
                                    ZEXconfig_iface_stringize_desc_static(&d, 1) + " in ipv6_wan load-balance rules";
    const struct {
        User user;
        const char *message;
    } cases[] = {
        {kIpv6Wan, v6_outbound.c_str()},  // judged before the IPv4 WAN rule test
        {kWanRule, "bridge 5 is used in wan load-balance rule(s)"},
        {kBras, "bridge 5 used in BRAS"},
        {kRadius, "bridge 5 used in RADIUS server(s)"},
        {kSnmp, "bridge 5 used in snmp-server host(s)"},
    };
    for (const auto &c : cases) {
        zex::test::set_radius_source(c.user == kRadius ? "bridge 5" : "");  // a real RADIUS server
        zex::test::snmp_sink_sourced(candidate(), c.user == kSnmp ? "bridge 5" : nullptr);  // a real trap sink
        zex::test::set_bras_nas(c.user == kBras ? "bridge 5" : "");  // a real instance with the bridge as NAS interface
        reinterpret_cast<ZEXconfig_interfaces_wan_t *>(b.ipv6_wan)->enable = c.user == kIpv6Wan;
        zex::test::set_wan_outbound(candidate()->ipv6_wan, c.user == kIpv6Wan ? "bridge 5" : nullptr);
        zex::test::set_wan_outbound(candidate()->wan, c.user == kIpv6Wan || c.user == kWanRule ? "bridge 5" : nullptr);
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXconfig_bridge_default(&b, candidate(), &err), -1) << c.message;
        EXPECT_EQ(std::string(err.text), c.message);
        EXPECT_TRUE(b.hdr.obj_flags & ZEXobject_flag_active);
        EXPECT_NE(ip_of(5), nullptr) << c.message;
    }
    zex::test::snmp_sink_sourced(candidate(), nullptr);
    zex::test::set_bras_nas("");
    reinterpret_cast<ZEXconfig_interfaces_wan_t *>(b.ipv6_wan)->enable = 0;
    zex::test::set_wan_outbound(candidate()->wan, nullptr);
    zex::test::set_wan_outbound(candidate()->ipv6_wan, nullptr);
    EXPECT_EQ(ZEXconfig_bridge_default(&b, candidate(), &err), 0) << err.text;
    EXPECT_EQ(ip_of(5), nullptr);
}

// A source NAT ruleset bound to the bridge refuses the reset through the NAT
// area's own interface-use query, when nothing else refers to the bridge.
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
