// Rules of E1 links that ask services of other areas, through real elements
// of their owners: the delete guard's users and the reset of the link's PPP
// accounts, the VRF-change guard's uses and the TCP header compression rule
// against the classes of the link's output policy.
#include <map>
#include <set>
#include <string>

#include "interfaces/logical/standalone/fixture.hpp"
#include "zexconfig/qos.h"
#include "zexconfig/tunnels.h"

namespace zex::test {
// Returns the map itself, not a copy, so a test edits it in place; the configuration sees an edit
// only after the next sync_service_uses().
std::map<std::string, std::string> &service_uses();
// Real elements for every use that service_uses() names: routes, trap sinks,
// VRRP groups, RADIUS and subscriber-control sources, WAN rules.
void sync_service_uses();
}

namespace {

using zex::test::desc_of;
using zex::test::service_uses;

ZEXconfig_root_t *cand() { return &zex::test::block()->candidate; }

class E1ServicesTest : public zex::test::LogicalTest {
protected:
    void SetUp() override {
        LogicalTest::SetUp();
        // The map is a global of the binary and outlives a test; syncing it empty takes an earlier
        // test's elements out of the candidate.
        service_uses().clear();
        zex::test::sync_service_uses();
    }
    ZEXconfig_interfaces_e1_link_t &add_link(const char *name) {
        auto &links = ifs().e1_link_list;
        ZEXobject_error_description_clear(&err);
        const int i = ZEXconfig_interfaces_e1_links_create(&links, name, candidate(), &err);
        EXPECT_GE(i, 0) << err.text;
        // A failed create gives a negative index. ASSERT_GE needs a void function, so EXPECT_GE
        // records the failure and slot 0 keeps the index in range.
        ZEXconfig_interfaces_e1_link_t &e = links.element[i < 0 ? 0 : i];
        EXPECT_EQ(ZEXconfig_interfaces_e1_link_name_set(&e, name), 0);
        return e;
    }
    // PPP accounts loaded by their keys ("e1 1/6 alice": the link and the user).
    void load_accounts(const std::string &members) {
        // The members are raw JSON, so several accounts need commas between them. A failed ASSERT
        // leaves this helper only; the calling test goes on.
        ASSERT_EQ(load(candidate(), R"({"ppp-users":{)" + members + "}}"), 0) << members << "\n" << zex::test::captured();
    }
    // An account that is not found and one whose record is out of use both count as not in use.
    bool account_in_use(const char *key) {
        const int i = ZEXconfig_ppp_users_search(&candidate()->ppp_users, key, candidate(), nullptr);
        return i >= 0 && (candidate()->ppp_users.element[i].hdr.obj_flags & ZEXobject_flag_active);
    }
};

TEST_F(E1ServicesTest, DeleteRefusedByTheFirstUserLeavesEverything) {
    ZEXconfig_interfaces_e1_link_t &e = add_link("e1 1/6");
    load_accounts(R"("e1 1/6 alice":{"enable":true})");
    ASSERT_TRUE(account_in_use("e1 1/6 alice"));
    const ZEXconfig_iface_desc_t d = desc_of("e1 1/6");
    // Each later row pairs a new user with the one the row before it reported, which fixes the
    // guard's order: WAN rule, BRAS, RADIUS, SNMP, static route. With {"snmp", "static-route"} the
    // text must name the SNMP host alone.
    const struct {
        std::set<std::string> users;
        const char *msg;
    } cases[] = {
        {{"static-route"}, "interface 'e1 1/6' used in static route(s)"},
        {{"snmp", "static-route"}, "e1 1/6 used in snmp-server host(s)"},
        {{"radius", "snmp"}, "e1 1/6 used in RADIUS server(s)"},
        {{"bras", "radius"}, "e1 1/6 used in BRAS"},
        {{"wan-rule", "bras"}, "e1 1/6 is used in wan load-balance rule(s)"},
    };
    for (const auto &c : cases) {
        // The first sync, on an empty map, removes the previous row's elements; the second builds
        // only the users of this row.
        service_uses().clear();
        zex::test::sync_service_uses();
        for (const auto &u : c.users) service_uses()[u] = "e1 1/6";
        zex::test::sync_service_uses();
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXconfig_interfaces_e1_link_default(&e, candidate(), &err), -1);
        EXPECT_EQ(text(), c.msg);
        // A refusal must change nothing: the link, its IP interface and its account are all still
        // in use.
        EXPECT_TRUE(e.hdr.obj_flags & ZEXobject_flag_active);
        EXPECT_GE(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), 0);
        EXPECT_TRUE(account_in_use("e1 1/6 alice"));
    }
    // Unused: the link's accounts are reset.
    service_uses().clear();
    zex::test::sync_service_uses();
    // bob is on the deleted link, carol on another link and dave on a multilink, so the reset has
    // to match the service as well as the interface.
    load_accounts(R"("e1 1/7 carol":{"enable":true},"e1 1/6 bob":{"enable":true},"multilink 3 dave":{"enable":true})");
    ASSERT_EQ(ZEXconfig_interfaces_e1_link_default(&e, candidate(), &err), 0) << text();
    EXPECT_FALSE(account_in_use("e1 1/6 alice"));
    EXPECT_FALSE(account_in_use("e1 1/6 bob"));
    // Another link's accounts and another service's are kept.
    EXPECT_TRUE(account_in_use("e1 1/7 carol"));
    EXPECT_TRUE(account_in_use("multilink 3 dave"));
    EXPECT_FALSE(e.hdr.obj_flags & ZEXobject_flag_active);
}

TEST_F(E1ServicesTest, VrfChangeListsAddressZoneAndSnmpInOrder) {
    ZEXconfig_interfaces_e1_link_t &e = add_link("e1 1/8");
    add_vrf(2, "blue");
    ASSERT_EQ(load(candidate(), R"({"ip-interfaces":{"ifaces":{"e1 1/8":{"static-addrs":{"10.8.0.1/30":{"secondary":false}}}}}})"), 0)
        << zex::test::captured();
    snprintf(e.security_zone, sizeof e.security_zone, "wan");
    // The static route is on e1 1/9, so the refusal below must not list it.
    service_uses() = {{"snmp", "e1 1/8"}, {"static-route", "e1 1/9"}};
    zex::test::sync_service_uses();
    EXPECT_EQ(set(&e, "vrf-instance", "blue"), -1);
    EXPECT_EQ(text(),
              "check interface e1 1/8: can not change VRF instance on interface because:\n"
              "\tconfigured IP address(s)\n\tused in the security zone 'wan'\n\tused in snmp-server host(s)\n");
}

TEST_F(E1ServicesTest, TcpHeaderCompressionOnceThroughThePolicy) {
    ZEXconfig_interfaces_e1_link_t &e = add_link("e1 1/9");
    char *policy = ZEXconfig_interfaces_qos_of(e.qos)->policy_output;
    snprintf(policy, ZEXCONFIG_QOS_NAME_SIZE, "missing");
    EXPECT_EQ(set(&e, "tcp-header-compression", "true"), -1);
    // With no policy map called "missing", the set is refused, and the reason is looked for in the
    // captured output.
    EXPECT_NE(zex::test::captured().find("idx_c"), std::string::npos);

    snprintf(policy, ZEXCONFIG_QOS_NAME_SIZE, "wan-out");
    ZEXconfig_qos_policy_map_t &pm = cand()->qos.policy_maps.element[6];
    pm.hdr.obj_flags |= ZEXobject_flag_active;
    snprintf(pm.name, sizeof pm.name, "wan-out");
    auto add_class = [](uint32_t slot, const char *pm, bool thc) {
        ZEXconfig_qos_class_t &c = cand()->qos.classes.element[slot];
        c.hdr.obj_flags |= ZEXobject_flag_active;
        snprintf(c.policy_map, sizeof c.policy_map, "%s", pm);
        c.tcp_header_compression = thc;
    };
    // Neither class blocks the set: the first is in the link's policy but does not compress, the
    // second compresses but belongs to another policy.
    add_class(0, "wan-out", false);
    add_class(1, "lan-out", true);
    EXPECT_EQ(set(&e, "tcp-header-compression", "true"), 0) << text();
    // One class now meets both conditions, so the same set that has just succeeded is refused.
    add_class(2, "wan-out", true);
    EXPECT_EQ(set(&e, "tcp-header-compression", "true"), -1);
    EXPECT_EQ(text(), "e1 1/9 already configured for TCP header-compression via policy-map wan-out\n"
                      "please first remove existing configuration\n");
}

}  // namespace
