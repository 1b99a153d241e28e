// The sub-interface and Q-in-Q rules that ask other areas whether an
// interface is used: the shared fixtures make each use a test names real
// (routes, relays, trap sinks, WAN rules, VRRP groups loaded beside it), so
// that every refusal and its place in its rule's order can be seen.
#include <map>
#include <string>

#include "fixture/snmp_sinks.hpp"
#include "interfaces/logical/fixture.hpp"
#include "fixture/dhcp_relays.hpp"
#include "fixture/routes_via.hpp"
#include "fixture/tracks.hpp"
#include "zexconfig_text.h"
#include "fixture/wan_outbounds.hpp"
#include "zexconfig/qos.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/vrfs.h"

namespace {

using zex::test::captured;
using zex::test::desc_of;

// Holds at most one interface per service, and changing it alters nothing in the candidate by
// itself. After each edit a test has to run `routes_and_rules`, or `set_route_via`, `sync_snmp`
// and `set_dhcp_relays` as needed, before the check under test can see the new uses.
std::map<std::string, std::string> g_uses;  // service -> interface name it reports as used
// A real trap sink sends from the interface that g_uses names for "snmp".
void sync_snmp() {
    // `find` rather than `[]`, because indexing would insert an empty "snmp" entry and make the
    // service look used. With no entry the helper gets a null name.
    const auto it = g_uses.find("snmp");
    zex::test::snmp_sink_sourced(&zex::test::block()->candidate, it == g_uses.end() ? nullptr : it->second.c_str());
}


}  // namespace

namespace {

// Each test creates its records through the base fixture, writes the wanted users into `g_uses`,
// applies the map to the candidate and then runs a delete or check on the record. The result code
// and the exact error text show which rule answered first. The records live in the candidate and
// are kept by pointer across steps, so a refused call has to leave them as they were for the next
// step to mean anything.
class SubServicesTest : public zex::test::SubsTest {
protected:
    void SetUp() override {
        SubsTest::SetUp();
        // The map is a global and outlives a test, so it is emptied before it is applied. In the
        // other order the last test's users would be set up again here.
        g_uses.clear();
        zex::test::set_route_via(g_uses);
        sync_snmp();
    }
    int sub_default(ZEXconfig_interfaces_sub_t *s, ZEXobject_error_description &err) {
        // Cleared on every call so that the text compared afterwards can only come from this call.
        err = {};
        return ZEXconfig_interfaces_sub_default(s, candidate(), &err, 0);
    }
    int qinq_default(ZEXconfig_interfaces_qinq_t *q, ZEXobject_error_description &err) {
        err = {};
        return ZEXconfig_interfaces_qinq_default(q, candidate(), &err, 2);
    }
    // Views the raw node bytes inside a record as WAN settings. The parameter is a reference to an
    // array of exactly 349 bytes, so an array of another size does not compile, and writes through
    // the result land in the record itself.
    static ZEXconfig_interfaces_wan_t &wan(uint8_t (&node)[349]) { return *reinterpret_cast<ZEXconfig_interfaces_wan_t *>(node); }
    // The static routes of g_uses, and real WAN rules for its "wan-rule"
    // (IPv4) and "ipv6-wan-off" (IPv6) users.
    void routes_and_rules() {
        zex::test::set_route_via(g_uses);
        sync_snmp();
        // Tests `count` before indexing so that asking for an absent service does not add it to
        // the map. The pointer refers to the string held in the map and is good only until that
        // entry changes.
        const auto user = [](const char *what) { return g_uses.count(what) ? g_uses[what].c_str() : nullptr; };
        // Both WAN settings are applied on every call, with null for a service that has no user,
        // so going from one case to the next also withdraws the previous case's rule.
        zex::test::set_wan_outbound(candidate()->wan, user("wan-rule"));
        zex::test::set_wan_outbound(candidate()->ipv6_wan, user("ipv6-wan-off"));
    }
    // The refusal of the IPv6 WAN settings of an IPv6 rule's outbound.
    static std::string v6_outbound(const char *iface) {
        // The name in the expected text goes through the program's own descriptor stringizer, so
        // the comparison covers the rule's wording and the interface chosen, not how a descriptor
        // is printed.
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(iface);
        return std::string("check ipv6_wan enable: you should disable outbound for interface ") +
               ZEXconfig_iface_stringize_desc_static(&d, 1) + " in ipv6_wan load-balance rules";
    }
};

// Runs in three stages: the Q-in-Q is refused for each service, the sub-interface is then refused
// because of that child, and once the child is deleted the sub-interface is refused for each
// service in turn.
TEST_F(SubServicesTest, DeleteGuardsNameTheFirstUser) {
    ZEXconfig_interfaces_sub_t *s = sub("gigabitethernet 1/0/1.10");
    ASSERT_NE(s, nullptr);
    ZEXconfig_interfaces_qinq_t *q = qinq("gigabitethernet 1/0/1.10.20");
    ASSERT_NE(q, nullptr);
    const char *sn = "gigabitethernet 1/0/1.10", *qn = "gigabitethernet 1/0/1.10.20";
    // The two texts are kept apart because they are not the same sentence with another name: the
    // Q-in-Q's WAN rule text has no quotes round the interface, while the sub-interface's has
    // them.
    struct Case {
        const char *service, *sub_text, *qinq_text;
    } cases[] = {
        {"static-route", "interface 'gigabitethernet 1/0/1.10' used in static route(s)",
         "interface 'gigabitethernet 1/0/1.10.20' used in static route(s)"},
        {"wan-rule", "interface 'gigabitethernet 1/0/1.10' is used in wan load-balance rule(s)",
         "interface gigabitethernet 1/0/1.10.20 is used in wan load-balance rule(s)"},
        {"bras", "interface 'gigabitethernet 1/0/1.10' used in BRAS", "interface 'gigabitethernet 1/0/1.10.20' used in BRAS"},
        {"radius", "interface 'gigabitethernet 1/0/1.10' used in RADIUS server(s)",
         "interface 'gigabitethernet 1/0/1.10.20' used in RADIUS server(s)"},
        {"snmp", "interface 'gigabitethernet 1/0/1.10' used in snmp-server host(s)",
         "interface 'gigabitethernet 1/0/1.10.20' used in snmp-server host(s)"},
    };
    ZEXobject_error_description err{};
    for (const Case &c : cases) {
        // Assigning a whole new map drops the previous service, so exactly one use is in force and
        // the refusal can be put down to it.
        g_uses = {{c.service, qn}};
        routes_and_rules();
        EXPECT_EQ(qinq_default(q, err), -1) << c.service;
        EXPECT_STREQ(err.text, c.qinq_text);
        // A refused delete must not have begun its work: the IP interface element is still there,
        // which would fail if the element were removed before the guards had all answered.
        EXPECT_NE(ip_of(qn), nullptr);
    }
    // The sub-interface's child is found before its WAN rule and later users.
    g_uses = {{"wan-rule", sn}};
    routes_and_rules();
    // The result tells the two causes apart: 1 for an existing child, -1 for a use by a service. A
    // WAN rule names the sub-interface here too, so getting 1 shows that the child is looked for
    // first.
    EXPECT_EQ(sub_default(s, err), 1);
    g_uses.clear();
    routes_and_rules();
    // An ASSERT, since with the child still present every delete in the loop below would return 1
    // instead of -1.
    ASSERT_EQ(qinq_default(q, err), 0) << err.text;
    for (const Case &c : cases) {
        g_uses = {{c.service, sn}};
        routes_and_rules();
        EXPECT_EQ(sub_default(s, err), -1) << c.service;
        EXPECT_STREQ(err.text, c.sub_text);
        // The same record is used for the next service, so it has to stay active and keep its IP
        // element after each refusal.
        EXPECT_TRUE(s->hdr.obj_flags & ZEXobject_flag_active);
        EXPECT_NE(ip_of(sn), nullptr);
    }
}

// Both users are set at once for each kind of record, so the text that comes back reveals which
// check runs first. Removing one of them then brings the other check into view.
TEST_F(SubServicesTest, Ipv6WanOutboundHoldsBeforeOrAfterTheWanRule) {
    ZEXconfig_interfaces_sub_t *s = sub("gigabitethernet 1/0/1.10");
    ASSERT_NE(s, nullptr);
    ZEXconfig_interfaces_qinq_t *q = qinq("gigabitethernet 1/0/1.10.20");
    ASSERT_NE(q, nullptr);
    wan(q->ipv6_wan).enable = 1;
    wan(s->ipv6_wan).enable = 1;
    ZEXobject_error_description err{};
    // A Q-in-Q asks the IPv6 WAN check first, a sub-interface the WAN rules first.
    g_uses = {{"ipv6-wan-off", "gigabitethernet 1/0/1.10.20"}, {"wan-rule", "gigabitethernet 1/0/1.10.20"}};
    // With both uses applied the Q-in-Q answers with the IPv6 outbound text. The same pair on the
    // sub-interface further down gives the WAN rule text.
    routes_and_rules();
    EXPECT_EQ(qinq_default(q, err), -1);
    EXPECT_EQ(err.text, v6_outbound("gigabitethernet 1/0/1.10.20"));
    g_uses = {};
    routes_and_rules();
    // The child must be gone before the sub-interface is tried, or the delete would stop at the
    // child with result 1.
    ASSERT_EQ(qinq_default(q, err), 0) << err.text;
    g_uses = {{"ipv6-wan-off", "gigabitethernet 1/0/1.10"}, {"wan-rule", "gigabitethernet 1/0/1.10"}};
    routes_and_rules();
    EXPECT_EQ(sub_default(s, err), -1);
    EXPECT_STREQ(err.text, "interface 'gigabitethernet 1/0/1.10' is used in wan load-balance rule(s)");
    // Only the WAN rule is withdrawn. The IPv6 outbound is still set, so the delete is refused
    // again, now by the later check.
    g_uses.erase("wan-rule");
    routes_and_rules();
    EXPECT_EQ(sub_default(s, err), -1);
    EXPECT_EQ(err.text, v6_outbound("gigabitethernet 1/0/1.10"));
}

TEST_F(SubServicesTest, VrfBlockerLinesInOrder) {
    ZEXconfig_interfaces_sub_t *s = sub("gigabitethernet 1/0/1.10");
    ASSERT_NE(s, nullptr);
    ZEXconfig_vrf_t &v = candidate()->vrfs.element[1];
    // The target VRF is put in use and named by hand, so that the change is judged by what uses
    // the interface and not by a VRF that cannot be found.
    v.hdr.obj_flags |= ZEXobject_flag_active;
    snprintf(v.name, sizeof v.name, "blue");
    ASSERT_EQ(load(candidate(), R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1.10":{"static-addrs":{"10.1.0.1/24":{}}}},)"
                                R"("vrrps":{"ipv4 1 gigabitethernet 1/0/1.10":{"enable":true,)"
                                R"("primary-virtual-ip":{"address":"10.1.0.100","prefix_len":24}}}}})"),
              0)
        << captured();
    const std::string n = "gigabitethernet 1/0/1.10";
    g_uses = {{"dhcp-relay", n}, {"dhcp6-relay", n}, {"static-route", n}, {"snmp", n}};
    zex::test::set_route_via(g_uses);
        sync_snmp();
    // Relays have a helper of their own, which `routes_and_rules` does not call, so this test
    // applies the pieces one by one.
    zex::test::set_dhcp_relays(g_uses);
    char vrf[32] = "blue";
    ZEXobject_error_description err{};
    // Unlike the delete guards, this check does not stop at the first user. It gathers all six
    // under one header, one tabbed line each, and the order of the lines is part of the
    // comparison.
    EXPECT_EQ(ZEXconfig_check_interfaces_sub_vrf_instance(candidate(), s, vrf, sizeof vrf, &err), -1);
    EXPECT_EQ(std::string(err.text), "check interface gigabitethernet 1/0/1.10: can not change VRF instance on interface because:\n"
                                     "\tconfigured IP address(s)\n\tused in VRRP\n\tconfigured DHCP relay\n\tconfigured IPv6 DHCP relay\n"
                                     "\tused in the static route(s)\n\tused in snmp-server host(s)\n");
    // The Q-in-Q blocker reads its own element.
    ZEXconfig_interfaces_qinq_t *q = qinq("gigabitethernet 1/0/1.10.20");
    ASSERT_NE(q, nullptr);
    err = {};
    // The parent sub-interface still has its six blockers at this point, yet the Q-in-Q passes, so
    // a parent's uses do not count against its child.
    EXPECT_EQ(ZEXconfig_check_interfaces_qinq_vrf_instance(candidate(), q, vrf, sizeof vrf, &err), 0);
    // Moves the single trap sink from the sub-interface to the Q-in-Q. The routes and relays still
    // name the sub-interface, so just one line is expected.
    g_uses["snmp"] = "gigabitethernet 1/0/1.10.20";
    zex::test::set_route_via(g_uses);
        sync_snmp();
    EXPECT_EQ(ZEXconfig_check_interfaces_qinq_vrf_instance(candidate(), q, vrf, sizeof vrf, &err), -1);
    EXPECT_EQ(std::string(err.text), "check interface gigabitethernet 1/0/1.10.20: can not change VRF instance on interface because:\n"
                                     "\tused in snmp-server host(s)\n");
}

// Each step plants one obstacle, reads its text and removes it again before the next, because the
// check reports a single reason. An obstacle left behind could answer in place of the one being
// tested.
TEST_F(SubServicesTest, BridgeGroupSteps) {
    ZEXconfig_interfaces_sub_t *s = sub("gigabitethernet 1/0/1.10");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(load(candidate(), R"({"bridges":{"bridge 3":{}}})"), 0) << captured();
    const uint32_t g = 3;
    ZEXobject_error_description err{};
    // The function is a generic parameter so that the sub-interface and the Q-in-Q checks share
    // one call. The bridge number goes by address with its size of 4 bytes, and the error is
    // cleared each time.
    auto check = [&](auto fn, void *node) {
        err = {};
        return fn(candidate(), node, &g, 4, &err);
    };
    EXPECT_EQ(check(ZEXconfig_check_interfaces_sub_bridge_group, s), 0) << err.text;
    snprintf(s->security_zone, sizeof s->security_zone, "lan");
    EXPECT_EQ(check(ZEXconfig_check_interfaces_sub_bridge_group, s), -1);
    EXPECT_STREQ(err.text, "check 'gigabitethernet 1/0/1.10': it is not allowed to add security zone member to the bridge");
    s->security_zone[0] = 0;
    g_uses = {{"static-route", "gigabitethernet 1/0/1.10"}};
    zex::test::set_route_via(g_uses);
        sync_snmp();
    EXPECT_EQ(check(ZEXconfig_check_interfaces_sub_bridge_group, s), -1);
    EXPECT_STREQ(err.text,
                 "check 'gigabitethernet 1/0/1.10': it is not allowed to add this interface to a bridge: this interface is the next-hop "
                 "interface of a route");
    g_uses.clear();
    zex::test::set_route_via(g_uses);
        sync_snmp();
    // The sub-interface is now in "blue", while bridge 3 was loaded without a VRF, so the two
    // differ.
    snprintf(s->vrf, sizeof s->vrf, "blue");
    EXPECT_EQ(check(ZEXconfig_check_interfaces_sub_bridge_group, s), -1);
    EXPECT_STREQ(err.text, "check 'gigabitethernet 1/0/1.10': can not add this interface to a bridge, interface and bridge includeed in different VRF");
    s->vrf[0] = 0;
    // A Q-in-Q child keeps the sub-interface out of bridges: result 1.
    ZEXconfig_interfaces_qinq_t *q = qinq("gigabitethernet 1/0/1.10.20");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(check(ZEXconfig_check_interfaces_sub_bridge_group, s), 1);
    EXPECT_STREQ(err.text, "check 'gigabitethernet 1/0/1.10': can not add this interface to a bridge, interface used by 'gigabitethernet 1/0/1.10.20'");
    // The child that blocks its parent may itself join a bridge, as long as it has no address.
    EXPECT_EQ(check(ZEXconfig_check_interfaces_qinq_bridge_group, q), 0) << err.text;
    // An address makes the interface L3: the record restarts with the reason and the units.
    ASSERT_EQ(load(candidate(), R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1.10.20":{"static-addrs":{"10.2.0.1/24":{}}}}}})"), 0)
        << captured();
    EXPECT_EQ(check(ZEXconfig_check_interfaces_qinq_bridge_group, q), -1);
    EXPECT_STREQ(err.text, "check 'gigabitethernet 1/0/1.10.20': adding L3 interface in bridge is not allowed");
    EXPECT_NE(err.units, 0u);
    // The element check does not fail on the child result.
    s->bridge_group = 3;
    err = {};
    // The element check takes an index, found here as the record's distance from the start of the
    // array. Setting bridge 3 on a sub-interface with a child gave 1 when asked directly, and the
    // whole element still passes.
    EXPECT_EQ(ZEXconfig_check_interfaces_sub(cfgs(), static_cast<uint32_t>(s - subs().element), &err), 0) << err.text;
}

// Every record is given more than one fault, or has one fault removed, so that the text returned
// shows how far the element check had got.
TEST_F(SubServicesTest, ElementCheckOrderOfNodeChecks) {
    ZEXconfig_interfaces_sub_t *s = sub("gigabitethernet 1/0/1.10");
    ASSERT_NE(s, nullptr);
    ZEXconfig_interfaces_qinq_t *q = qinq("gigabitethernet 1/0/1.10.20");
    ASSERT_NE(q, nullptr);
    // Track 7 is created before the records refer to it, so that the texts below come from the WAN
    // and QoS nodes and not from an unknown track.
    zex::test::add_tracks(candidate(), {7});
    s->track_id = q->track_id = 7;
    // The WAN checks themselves: a sub-interface asks for its outbound
    // before its node, a Q-in-Q checks its node first.
    for (auto *w : {&wan(s->wan), &wan(q->wan)}) {
        // Next hop by DHCP together with a fixed address is a conflict within the node, and no
        // outbound is configured either. Both records carry both faults, so the differing texts
        // show the differing order of the checks.
        w->enable = w->dhcp = 1;
        ASSERT_EQ(network_ip_parse_address("192.0.2.9", &w->nexthop), 0);
    }
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_check_interfaces_sub(cfgs(), static_cast<uint32_t>(s - subs().element), &err), -1);
    EXPECT_STREQ(err.text, "check  wan outbound: you should configure outbound for interface gigabitethernet 1/0/1.10 in wan "
                           "load-balance rules");
    err = {};
    EXPECT_EQ(ZEXconfig_check_interfaces_qinq(cfgs(), 0, &err), -1);
    EXPECT_STREQ(err.text, "check wan load balance: you can't simultaneously use the 'nexthop dhcp', 'nexthop tunnel' and "
                           "'nexthop ip'");
    // A refusing QoS node fails the element check with its reason.
    wan(s->wan).enable = 0;
    // WAN was switched off just above, which lets the check reach the QoS node. The policy map
    // "gone" is never created.
    ZEXconfig_interfaces_qos_t *qos = ZEXconfig_interfaces_qos_of(s->qos);
    qos->enable = 1;
    snprintf(qos->policy_input, ZEXCONFIG_QOS_NAME_SIZE, "%s", "gone");
    err = {};
    EXPECT_EQ(ZEXconfig_check_interfaces_sub(cfgs(), static_cast<uint32_t>(s - subs().element), &err), -1);
    EXPECT_STREQ(err.text, "check 'service-policy': policy map 'gone' does not exist");
}

}  // namespace
