// The areas that ask whether NAT binds an interface reach the NAT queries
// themselves: a real ruleset loaded from a file refuses their change.
#include <string>

#include "fixture.hpp"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/ip.h"
#include "zexconfig/tunnels.h"

namespace {

using zex::test::captured;

class NatCallersTest : public zex::test::NatTest {};

// Sub-interfaces: moving one to another VRF names the ruleset bound to it.
TEST_F(NatCallersTest, SubInterfaceVrfChangeNamesTheRuleset) {
    ASSERT_EQ(load(R"({"interfaces":{"subs":{"gigabitethernet 1/0/3.10":{}}},
        "nat":{"destination":{"rulesets":{"d":{"from":{"ruleset_type":"interface","interface":"gigabitethernet 1/0/3.10"}}}}}})"),
              0) << captured();
    auto &subs = candidate()->interfaces.subs;
    ZEXconfig_interfaces_sub_t *sub = nullptr;
    for (auto &s : subs.element)
        if (s.hdr.obj_flags & ZEXobject_flag_active) sub = &s;
    ASSERT_NE(sub, nullptr);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), sub, "vrf-instance", "blue", &err, nullptr), -1);
    EXPECT_NE(std::string(err.text).find("\tused in the destination nat ruleset 'd'\n"), std::string::npos) << err.text;
    ASSERT_EQ(ZEXconfig_nat_destination_ruleset_default(dset(0), candidate(), &err, 2), 0);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), sub, "vrf-instance", "blue", &err, nullptr), 0) << err.text;
}

// The delete guards of the logical interfaces: a modem bound by a source ruleset stays.
TEST_F(NatCallersTest, ModemBoundByARulesetIsNotDeleted) {
    ASSERT_EQ(load(R"({"interfaces":{"modems":{"modem 3":{}}},
        "nat":{"source":{"rulesets":{"s":{"to":{"ruleset_type":"interface","interface":"modem 3"}}}}}})"), 0) << captured();
    ZEXconfig_interfaces_modem_t *m = nullptr;
    for (auto &x : candidate()->interfaces.modem_list.element)
        if (x.hdr.obj_flags & ZEXobject_flag_active) m = &x;
    ASSERT_NE(m, nullptr);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_interfaces_modem_default(m, candidate(), &err), -1);
    EXPECT_STREQ(err.text, "modem 3 used in source nat ruleset 's'");
    EXPECT_TRUE(m->hdr.obj_flags & ZEXobject_flag_active);
}

// The IP interfaces: IPS monitor mode is refused on an interface NAT binds.
TEST_F(NatCallersTest, IpsMonitorModeNamesTheRuleset) {
    ASSERT_EQ(load(R"({"interfaces":{"loopbacks":{"loopback 4":{}}},
        "nat":{"source":{"rulesets":{"s":{"to":{"ruleset_type":"interface","interface":"loopback 4"}}}}}})"), 0) << captured();
    auto &ip = candidate()->ip_interfaces;
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("loopback 4");
    const int i = ZEXconfig_ip_iface_search_by_desc(&ip, &d);
    ASSERT_GE(i, 0);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), ip.ifaces.element[i], "ips-mode", "monitor", &err, nullptr), -1);
    EXPECT_STREQ(err.text, "check IP interface lo 4: 'service-ips monitor' can't be configured. Interface used in source nat ruleset s");
}

}  // namespace

namespace {

// The object groups' removal guards name the rule by its number.
TEST_F(NatCallersTest, GroupNamedByARuleStaysAndTheRuleIsNamed) {
    ASSERT_EQ(load(R"({"object-group":{"networks":{"lan":{"prefixes":{"10.0.0.0/8":{}}}}},
        "nat":{"source":{"rulesets":{"s":{"rules":{"rule 1":{},"rule 20":{"match":{"source_address":"object-group lan"}}}}}}}})"), 0)
        << captured();
    void *lan = ZEXconfig_object_group_networks_search_network_by_name(&candidate()->object_group.networks, "lan", candidate());
    ASSERT_NE(lan, nullptr);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_object_group_network_default(lan, candidate(), &err, 0), -1);
    EXPECT_STREQ(err.text, "object-group 'lan' used in source NAT ruleset 's' in rule 20");
}

}  // namespace

namespace {

// The tunnels: a GRE tunnel bound by a destination ruleset of type tunnel stays.
TEST_F(NatCallersTest, GreTunnelBoundByARulesetIsNotDeleted) {
    ASSERT_EQ(load(R"({"tunnels":{"gres":{"gre 3":{}}},
        "nat":{"destination":{"rulesets":{"t":{"from":{"ruleset_type":"tunnel","tunnel":"gre 3"}}}}}})"), 0) << captured();
    auto &gres = candidate()->tunnels.gres;
    const int i = ZEXconfig_tunnels_gres_search(&gres, "gre 3", candidate(), &err);
    ASSERT_GE(i, 0);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_tunnels_gre_default(&gres.element[i], candidate(), &err), -1);
    EXPECT_NE(std::string(err.text).find("used in destination nat ruleset 't'"), std::string::npos) << err.text;
    ASSERT_EQ(ZEXconfig_nat_destination_default(&nat().destination, candidate(), &err), 0);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_tunnels_gre_default(&gres.element[i], candidate(), &err), 0) << err.text;
}

}  // namespace
