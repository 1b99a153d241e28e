// The upgrade from format 372: the WireGuard rules and the other ten edits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "migration/migration.h"
#include "migration/step_check.hpp"
#include "zex_syslog.h"

namespace {

using zex_test::expect_upgrade;
using zex_test::parse;

// Runs update_from_372 on small JSON trees and checks the edited tree, the returned format, the
// error text and the log. The step edits the tree in place and returns 400, or -1 when a sub-step
// fails. Most tests use expect(); those that look at the error record or at single members parse
// the tree and call the step themselves. The WireGuard edits build on each other: a peer that
// loses "enable" can cost its tunnel "enable" too, and routes come only from what is still
// enabled, so a change to one edit shows in the expected output of the others.
class Step372 : public ::testing::Test {
protected:
    void SetUp() override {
        ZEXlog_syslog_output(0);
        SYSLOG_flags_reset(1, 0);
        ZEXlog_capture_clear();
        err.text[0] = 0;
        err.end = err.text;
    }
    // The step on a tree that has a syslog node, so that its file sub-step
    // has nothing to say.
    static void expect(const std::string &in, const std::string &out, int result = 400) {
        // substr(1) drops the opening brace so that the syslog node can lead: {"b":2} becomes
        // {"syslog":{},"b":2}. Both texts therefore have to start with a brace and hold at least
        // one member, as "{}" would end in a stray comma. A tree with its own syslog node goes to
        // expect_upgrade directly, or it would get two.
        expect_upgrade(update_from_372, R"({"syslog":{},)" + in.substr(1), R"({"syslog":{},)" + out.substr(1),
                       result);
    }
    // Gives one member, not a whole object, so callers add the braces and commas. The tunnel
    // stands only in the value and not in the key: two tunnels with the same prefix claim the same
    // route.
    static std::string route(const std::string &prefix, const std::string &tunnel) {
        return R"("u0 )" + prefix + R"( 0 1":{"nexthop":{"type":"interface","nexthop":")" + tunnel + R"("}})";
    }
    ZEXobject_error_description err{};
};

TEST_F(Step372, TreeWithoutTouchedNodesIsUnchanged) {
    // The first tree has no syslog node and the second gets one from expect(); neither may gain a
    // routing node or any other member.
    expect_upgrade(update_from_372, R"({"a":1})", R"({"a":1})", 400);
    expect(R"({"b":2})", R"({"b":2})");
}

// ---- WireGuard ----------------------------------------------------------

TEST_F(Step372, OnlyTheFirstPeerWithoutAddressesGetsTheDefault) {
    // Only peer 1 of tunnel 1 gets the default prefix. The other enabled peers without addresses
    // lose "enable" instead, and as that leaves tunnel 2 and server "s" with no enabled peer, they
    // lose it as well. The one route comes from the default prefix that was just filled in.
    expect(R"({"tunnels":{"wireguards":{"1":{"enable":true,"peers":{"1":{"enable":true}}},
                                        "2":{"enable":true,"peers":{"1":{"enable":true},"2":{}}}}},
               "security":{"remote-access":{"wireguard-servers":{"s":{"enable":true,"peers":{"1":{"enable":true}}}}}}})",
           R"({"tunnels":{"wireguards":{"1":{"enable":true,"peers":{"1":{"enable":true,
                                             "access-addresses":{"data_type":"prefix","data":"0.0.0.0/0"}}}},
                                        "2":{"peers":{"1":{},"2":{}}}}},
               "security":{"remote-access":{"wireguard-servers":{"s":{"peers":{"1":{}}}}}},
               "routing":{"static_routes":{)" + route("0.0.0.0/0", "1") + "}}}");
}

// A disabled peer has no "enable" member at all, since the step deletes it rather than writing
// false. The member has to stay first, because ConflictTableByAccessAddressType cuts it off by its
// length.
std::string peer(const char *type, const char *data, bool enabled = true) {
    return std::string("{") + (enabled ? R"("enable":true,)" : "") + R"("access-addresses":{"data_type":")" + type +
           R"(","data":")" + data + R"("}})";
}

TEST_F(Step372, IntersectingPeersOfOneVrfAreDisabled) {
    // The /25 lies in the /24: the later peer goes. The tunnel of VRF red
    // keeps the same prefix, and both claim one route key: it is added once.
    expect(R"({"tunnels":{"wireguards":{
                 "1":{"enable":true,"peers":{"1":)" + peer("prefix", "10.0.0.0/24") + R"(,"2":)" +
               peer("prefix", "10.0.0.0/25") + R"(}},
                 "2":{"enable":true,"vrf-instance":"red","peers":{"1":)" + peer("prefix", "10.0.0.0/24") + R"(}}}}})",
           R"({"tunnels":{"wireguards":{
                 "1":{"enable":true,"peers":{"1":)" + peer("prefix", "10.0.0.0/24") + R"(,"2":)" +
               peer("prefix", "10.0.0.0/25", false) + R"(}},
                 "2":{"enable":true,"vrf-instance":"red","peers":{"1":)" + peer("prefix", "10.0.0.0/24") + R"(}}}},
               "routing":{"static_routes":{)" + route("10.0.0.0/24", "1") + "}}}");
}

TEST_F(Step372, ConflictTableByAccessAddressType) {
    // The range of "h" lies inside the /16 of "g", while "far" touches neither. "far" also has no
    // "ipranges" member, which must not count as an error.
    const std::string groups = R"("object-group":{"networks":{
        "g":{"prefixes":{"u0 10.1.0.0/16":{}},"ipranges":{}},
        "h":{"prefixes":{},"ipranges":{"u1 10.1.200.0-10.1.200.9":{}}},
        "far":{"prefixes":{"u0 172.16.0.0/12":{}}}}})";
    // p is the earlier peer and q the later one. On a conflict q gives way, whichever of the two
    // types stands first. Ranges include both ends: two ranges that share the address ending in .9
    // conflict, but one that starts at .10 after an end at .9 does not. A group that does not
    // exist conflicts with nothing, whereas an unlisted type in q counts as a conflict.
    struct Case {
        std::string p, q;
        bool q_disabled;
    } cases[] = {
        {peer("object-group", "g"), peer("prefix", "10.1.5.0/24"), true},
        {peer("prefix", "10.1.5.0/24"), peer("object-group", "g"), true},
        {peer("object-group", "g"), peer("object-group", "h"), true},
        {peer("object-group", "g"), peer("object-group", "far"), false},
        {peer("object-group", "missing"), peer("object-group", "g"), false},
        {peer("address-range", "10.1.200.5-10.1.200.6"), peer("object-group", "h"), true},
        {peer("address-range", "10.2.0.1-10.2.0.9"), peer("address-range", "10.2.0.9-10.2.0.20"), true},
        {peer("address-range", "10.2.0.1-10.2.0.9"), peer("address-range", "10.2.0.10-10.2.0.20"), false},
        // A prefix and a range that only partly overlap still conflict.
        {peer("prefix", "10.3.0.0/24"), peer("address-range", "10.3.0.200-10.3.1.5"), true},
        {peer("address-range", "10.3.0.200-10.3.1.5"), peer("prefix", "10.3.1.0/24"), true},
        {peer("prefix", "10.4.0.0/24"), peer("bogus", "x"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.p + " / " + c.q);
        const std::string head = R"({"tunnels":{"wireguards":{"1":{"enable":true,"peers":{"1":)";
        // Cuts the "enable" member out of q: the brace is character 0 and "enable":true, with its
        // comma takes the next 14, so the rest starts at 15.
        const std::string q_out = c.q_disabled ? c.q.substr(0, 1) + c.q.substr(15) : c.q;
        auto j = parse(R"({"syslog":{},)" + groups + "," + head.substr(1) + c.p + R"(,"2":)" + c.q + "}}}}}");
        ASSERT_NE(j, nullptr);
        // With 0 and nullptr the step runs without an error record.
        ASSERT_EQ(update_from_372(j.get(), 0, nullptr), 400);
        const cJSON *peers = cJSON_GetObjectItem(
            cJSON_GetObjectItem(cJSON_GetObjectItem(cJSON_GetObjectItem(j.get(), "tunnels"), "wireguards"), "1"),
            "peers");
        // The earlier peer keeps "enable" in every case, also where only the later one has an
        // unlisted type.
        EXPECT_TRUE(cJSON_HasObjectItem(cJSON_GetObjectItem(peers, "1"), "enable"));
        EXPECT_EQ(cJSON_HasObjectItem(cJSON_GetObjectItem(peers, "2"), "enable"), !c.q_disabled);
        // Compares the whole peer, so that losing "enable" is shown to be its only change.
        EXPECT_EQ(zex_test::compact(cJSON_GetObjectItem(peers, "2")), zex_test::compact(q_out));
    }
}

// Peer 3 would overlap the readable /24 of group "g", but the unreadable entry ahead of it ends
// the comparison for that group. No conflict is reported and all three peers stay enabled. The
// step still returns 400: a value that does not read is logged and does not stop the upgrade.
TEST_F(Step372, ValuesThatDoNotReadConflictWithNothing) {
    const std::string tunnels = R"("tunnels":{"wireguards":{"1":{"enable":true,"peers":{"1":)" + peer("prefix", "bad") +
                                R"(,"2":)" + peer("object-group", "g") + R"(,"3":)" + peer("address-range", "10.0.0.5-10.0.0.6") +
                                "}}}}";
    auto j = parse(R"({"syslog":{},"object-group":{"networks":{"g":{"prefixes":{"u0 nonsense":{},"u0 10.0.0.0/24":{}}}}},)" +
                   tunnels + "}");
    ASSERT_EQ(update_from_372(j.get(), 0, nullptr), 400);
    const cJSON *peers = cJSON_GetObjectItem(
        cJSON_GetObjectItem(cJSON_GetObjectItem(cJSON_GetObjectItem(j.get(), "tunnels"), "wireguards"), "1"), "peers");
    for (const char *k : {"1", "2", "3"}) EXPECT_TRUE(cJSON_HasObjectItem(cJSON_GetObjectItem(peers, k), "enable")) << k;
    // The two lines come from different places: one for a value written in the peer itself, one
    // for an entry of a group. Both have to turn up, and they are compared as whole lines,
    // function name included.
    bool direct = false, group = false;
    for (size_t i = 0; i < ZEXlog_capture_count(); ++i) {
        const std::string line = ZEXlog_capture_line(i);
        direct |= line == "%ZEX_CONFIG-E-ERR: <update_access_addresses_intersection> network_ip_address_range_parse failed";
        group |= line == "%ZEX_CONFIG-E-ERR: <wireguard_obj_gr_addr_range_overlap> network_ip_parse_prefix_route failed";
    }
    EXPECT_TRUE(direct);
    EXPECT_TRUE(group);
}

// Key "1" is used by a tunnel and by a server, and their peers are checked against each other as
// if they were in one list, the tunnel's first. The server's /25 lies in the tunnel's /24 and is
// disabled. Its second peer overlaps nothing, so the server itself stays enabled. Only the
// tunnel's prefix becomes a route; the server's /16 does not.
TEST_F(Step372, TunnelAndServerOfOneKeyAreComparedWithEachOther) {
    expect(R"({"tunnels":{"wireguards":{"1":{"enable":true,"peers":{"1":)" + peer("prefix", "10.0.0.0/24") + R"(}}}},
               "security":{"remote-access":{"wireguard-servers":{"1":{"enable":true,"peers":{
                   "1":)" + peer("prefix", "10.0.0.0/25") + R"(,"2":)" + peer("prefix", "10.5.0.0/16") + "}}}}}}",
           R"({"tunnels":{"wireguards":{"1":{"enable":true,"peers":{"1":)" + peer("prefix", "10.0.0.0/24") + R"(}}}},
               "security":{"remote-access":{"wireguard-servers":{"1":{"enable":true,"peers":{
                   "1":)" + peer("prefix", "10.0.0.0/25", false) + R"(,"2":)" + peer("prefix", "10.5.0.0/16") + R"(}}}}},
               "routing":{"static_routes":{)" + route("10.0.0.0/24", "1") + "}}}");
}

// The reverse of the last row of ConflictTableByAccessAddressType: here the unlisted type stands
// first, and it is that peer which goes, not the later one. The valid peer stays enabled and gets
// its route.
TEST_F(Step372, UnlistedTypeOfTheEarlierPeerDisablesIt) {
    expect(R"({"tunnels":{"wireguards":{"1":{"enable":true,"peers":{"1":)" + peer("bogus", "x") + R"(,"2":)" +
               peer("prefix", "10.9.0.0/16") + "}}}}}",
           R"({"tunnels":{"wireguards":{"1":{"enable":true,"peers":{"1":)" + peer("bogus", "x", false) + R"(,"2":)" +
               peer("prefix", "10.9.0.0/16") + R"(}}}},"routing":{"static_routes":{)" + route("10.9.0.0/16", "1") +
               "}}}");
}

// A tunnel needs at least one enabled peer to stay enabled. Tunnel 1 has a peer that is not
// enabled and tunnel 2 has none, so both lose "enable"; tunnel 3 never had it. The list of static
// routes is created even though no route goes into it.
TEST_F(Step372, ElementsWithoutEnabledPeersAreDisabled) {
    // Also without a server list, and an enabled tunnel without "peers" is
    // no reason to refuse the file.
    expect(R"({"tunnels":{"wireguards":{"1":{"enable":true,"peers":{"1":)" + peer("prefix", "10.0.0.0/8", false) +
               R"(}},"2":{"enable":true},"3":{"peers":{}}}}})",
           R"({"tunnels":{"wireguards":{"1":{"peers":{"1":)" + peer("prefix", "10.0.0.0/8", false) +
               R"(}},"2":{},"3":{"peers":{}}}},"routing":{"static_routes":{}}})");
    // With servers alone no routing node appears. An "enable" that is already false stays as it is
    // instead of being removed.
    expect(R"({"security":{"remote-access":{"wireguard-servers":{"s":{"enable":true},"t":{"enable":false}}}}})",
           R"({"security":{"remote-access":{"wireguard-servers":{"s":{},"t":{"enable":false}}}}})");
}

// A range becomes one host route per address: .1 and .3 are added, while .2 is left out because a
// route to it exists, although that one has another distance and VRF in its key. For a group the
// ranges come before the prefixes. Peer 3 and tunnel "wg2" are not enabled and give no routes.
TEST_F(Step372, RoutesForRangesGroupsAndExistingRoutes) {
    // Keys that start with u2 or u3 are passed over, both in the route list and in the group. The
    // existing "u2" route therefore does not stop the "u0" route to the same /16, and the group's
    // "u2" prefix and "u3" range give no route.
    expect(R"({"routing":{"static_routes":{"u1 192.168.1.2/32 5 red":{},"u2 10.1.0.0/16 0 1":{}}},
               "object-group":{"networks":{"g":{"prefixes":{"u0 10.1.0.0/16":{},"u2 10.2.0.0/16":{}},
                                                 "ipranges":{"u1 10.3.0.1-10.3.0.2":{},"u3 10.4.0.1-10.4.0.1":{}}}}},
               "tunnels":{"wireguards":{"wg1":{"enable":true,"peers":{
                   "1":)" + peer("address-range", "192.168.1.1-192.168.1.3") + R"(,
                   "2":)" + peer("object-group", "g") + R"(,"3":)" + peer("prefix", "10.8.0.0/16", false) + R"(}},
                   "wg2":{"peers":{"1":)" + peer("prefix", "10.7.0.0/16") + R"(}}}}})",
           R"({"routing":{"static_routes":{"u1 192.168.1.2/32 5 red":{},"u2 10.1.0.0/16 0 1":{},)" +
               route("192.168.1.1/32", "wg1") + "," + route("192.168.1.3/32", "wg1") + "," +
               route("10.3.0.1/32", "wg1") + "," + route("10.3.0.2/32", "wg1") + "," + route("10.1.0.0/16", "wg1") +
               R"(}},
               "object-group":{"networks":{"g":{"prefixes":{"u0 10.1.0.0/16":{},"u2 10.2.0.0/16":{}},
                                                 "ipranges":{"u1 10.3.0.1-10.3.0.2":{},"u3 10.4.0.1-10.4.0.1":{}}}}},
               "tunnels":{"wireguards":{"wg1":{"enable":true,"peers":{
                   "1":)" + peer("address-range", "192.168.1.1-192.168.1.3") + R"(,
                   "2":)" + peer("object-group", "g") + R"(,"3":)" + peer("prefix", "10.8.0.0/16", false) + R"(}},
                   "wg2":{"peers":{"1":)" + peer("prefix", "10.7.0.0/16") + R"(}}}}})");
}

// One past the last IPv4 address wraps to zero in 32 bits, so a loop that waits for the address to
// exceed the end of the range would not stop. Exactly two routes have to come out.
TEST_F(Step372, RangeAtTheEndOfTheAddressSpaceStops) {
    expect(R"({"tunnels":{"wireguards":{"1":{"enable":true,"peers":{"1":)" +
               peer("address-range", "255.255.255.254-255.255.255.255") + "}}}}}",
           R"({"tunnels":{"wireguards":{"1":{"enable":true,"peers":{"1":)" +
               peer("address-range", "255.255.255.254-255.255.255.255") + R"(}}}},"routing":{"static_routes":{)" +
               route("255.255.255.254/32", "1") + "," + route("255.255.255.255/32", "1") + "}}}");
}

// A host route is /128 for IPv6, where an IPv4 address gets /32. The rest of the key and the next
// hop have the same form for both.
TEST_F(Step372, IpV6RangesGetHostRoutesOfTheirOwnLength) {
    expect(R"({"tunnels":{"wireguards":{"1":{"enable":true,"peers":{"1":)" + peer("address-range", "2001:db8::1-2001:db8::2") +
               "}}}}}",
           R"({"tunnels":{"wireguards":{"1":{"enable":true,"peers":{"1":)" + peer("address-range", "2001:db8::1-2001:db8::2") +
               R"(}}}},"routing":{"static_routes":{)" + route("2001:db8::1/128", "1") + "," +
               route("2001:db8::2/128", "1") + "}}}");
}

// The range spans 256 * 256 = 65536 addresses and would need as many host routes. The step has to
// fail rather than store only some of them.
TEST_F(Step372, RangeBeyondTheRouteListFails) {
    // The failure is told in a debug line of this module, so its flag has to be on before the step
    // runs.
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 1, 1);
    auto j = parse(R"({"tunnels":{"wireguards":{"1":{"enable":true,"peers":{"1":)" +
                   peer("address-range", "10.0.0.0-10.0.255.255") + "}}}}}");
    EXPECT_EQ(update_from_372(j.get(), 1, &err), -1);
    // This sub-step reports in the debug log only; the walker names the step.
    EXPECT_STREQ(err.text, "");
    bool seen = false;
    for (size_t i = 0; i < ZEXlog_capture_count(); ++i)
        seen |= std::string(ZEXlog_capture_line(i)) ==
                "%ZEX_CONFIG-D-DBG: <update_from_372> update_wireguard_access_addresses_to_ip_routes failed";
    EXPECT_TRUE(seen);
}

// ---- OSPF, loopbacks, VTIs --------------------------------------------------

TEST_F(Step372, OspfAreaNetworksMoveToTheirInstance) {
    expect(R"({"routing":{"ospfs":{"ospf 1":{"router-id":"1.1.1.1","networks":{"1.0.0.0/8":{}}},"ospf 1 vrf red":{}},
                          "ospf_areas":{"area 1 0.0.0.0":{"networks":{"10.0.0.0/8":{"a":1},"1.0.0.0/8":{"b":2}},"x":1},
                                        "area 1 0.0.0.1 vrf red":{"networks":{"20.0.0.0/8":{}}},
                                        "area 2 0.0.0.0":{"networks":{"30.0.0.0/8":{}}}},
                          "ipv6_ospfs":{"ospf 1":{}},
                          "ipv6_ospf_areas":{"area 1 0.0.0.0":{"networks":{"2001:db8::/32":{}}}}}})",
           R"({"routing":{"ospfs":{"ospf 1":{"router-id":"1.1.1.1","networks":{"1.0.0.0/8":{},"network 10.0.0.0/8":{"a":1},"network 1.0.0.0/8":{"b":2}}},
                                   "ospf 1 vrf red":{"networks":{"network 20.0.0.0/8":{}}}},
                          "ospf_areas":{"area 1 0.0.0.0":{"x":1},"area 1 0.0.0.1 vrf red":{},
                                        "area 2 0.0.0.0":{"networks":{"30.0.0.0/8":{}}}},
                          "ipv6_ospfs":{"ospf 1":{"networks":{"network 2001:db8::/32":{}}}},
                          "ipv6_ospf_areas":{"area 1 0.0.0.0":{}}}})");
    // The instance's networks name no area: each moved network says which
    // area it leaves.
    std::vector<std::string> warned;
    for (size_t i = 0; i < ZEXlog_capture_count(); ++i)
        if (ZEXlog_capture_priority(i) == LOG_WARNING) warned.push_back(ZEXlog_capture_line(i));
    // Two networks leave area 1, one leaves the area of VRF red and one the IPv6 area. The network
    // of area 2 does not move and gets no warning. The IPv6 areas come after the others, so theirs
    // is the last line.
    ASSERT_EQ(warned.size(), 4u);
    EXPECT_EQ(warned[0], R"(%ZEX_CONFIG-W-WARN: <update_ospfs_networks> routing.ospf_areas["area 1 0.0.0.0"].networks["10.0.0.0/8"]: )"
                         R"("area 1 0.0.0.0" left out: the network moves to its OSPF instance, whose networks name no area)");
    EXPECT_NE(warned[3].find(R"(routing.ipv6_ospf_areas["area 1 0.0.0.0"].networks["2001:db8::/32"])"), std::string::npos)
        << warned[3];
}

TEST_F(Step372, BadOspfAreaKeyFails) {
    // The key does not have the form of an area key, which fails the step even though there is no
    // network to move.
    const std::string in = R"({"routing":{"ospfs":{"ospf 1":{}},"ospf_areas":{"zone 1":{"networks":{}}}}})";
    auto j = parse(in);
    EXPECT_EQ(update_from_372(j.get(), 1, &err), -1);
    EXPECT_STREQ(err.text, "<update_from_372> update_ospfs_networks error\n");
}

// A VTI keeps "enable" only while an enabled VPN binds it. "vti 1" is bound by v1, which is
// enabled. "vti 3" is named by v4, but v4 has no "enable", so the VTI loses its own. "vti 2" is
// already false and stays so. The loopback loses only "arp"; the same member of "port 1" is kept.
TEST_F(Step372, LoopbacksLoseArpAndVtisNeedAVpn) {
    expect(R"({"ip-interfaces":{"ifaces":{"loopback 1":{"arp":{"timeout":1},"mtu":1},"port 1":{"arp":{}}}},
               "tunnels":{"vtis":{"vti 1":{"enable":true},"vti 2":{"enable":false},"vti 3":{"enable":true},"vti 4":{}}},
               "security":{"ipsec":{"vpns":{
                   "v1":{"enable":true,"manual":{"mode":"route-based","bind-interface":"vti 1"}},
                   "v2":{"enable":true,"manual":{"mode":"policy-based","bind-interface":"vti 2"}},
                   "v3":{"enable":false,"ike":{"gateway":"gw1"}},
                   "v4":{"manual":{"mode":"route-based","bind-interface":"vti 3"}}}},
                           "ike":{"gateways":{"gw1":{"mode":"route-based","bind-interface":"vti 2"}}}}})",
           R"({"ip-interfaces":{"ifaces":{"loopback 1":{"mtu":1},"port 1":{"arp":{}}}},
               "tunnels":{"vtis":{"vti 1":{"enable":true},"vti 2":{"enable":false},"vti 3":{},"vti 4":{}}},
               "security":{"ipsec":{"vpns":{
                   "v1":{"enable":true,"manual":{"mode":"route-based","bind-interface":"vti 1"}},
                   "v2":{"enable":true,"manual":{"mode":"policy-based","bind-interface":"vti 2"}},
                   "v3":{"enable":false,"ike":{"gateway":"gw1"}},
                   "v4":{"manual":{"mode":"route-based","bind-interface":"vti 3"}}}},
                           "ike":{"gateways":{"gw1":{"mode":"route-based","bind-interface":"vti 2"}}}}})");
    // A tree without any security node has no VPN to bind the VTI, so it is disabled too.
    expect(R"({"tunnels":{"vtis":{"vti 1":{"enable":true}}}})", R"({"tunnels":{"vtis":{"vti 1":{}}}})");
}

// ---- SNMP, alarms -----------------------------------------------------------

TEST_F(Step372, SnmpCommunitiesBecomePlain) {
    // The word "plain" goes in behind the first word of the key; what follows, the value and the
    // order of the members stay.
    expect(R"({"snmp-server":{"a":1,"communities":{"public ro 1.2.3.4":{"x":1},"priv rw":{}},"b":2}})",
           R"({"snmp-server":{"a":1,"communities":{"public plain ro 1.2.3.4":{"x":1},"priv plain rw":{}},"b":2}})");
    // A key too long for the new form is refused rather than cut.
    const std::string long_key = std::string(500, 'c') + " ro " + std::string(200, 'x');
    // The key has 500 + 4 + 200 = 704 characters and would grow to 710. After the refusal the old
    // key has to be there still.
    auto too_long = parse(R"({"snmp-server":{"communities":{")" + long_key + R"(":{}}}})");
    EXPECT_EQ(update_from_372(too_long.get(), 0, nullptr), -1);
    EXPECT_NE(cJSON_GetObjectItem(cJSON_GetObjectItem(cJSON_GetObjectItem(too_long.get(), "snmp-server"), "communities"),
                                  long_key.c_str()),
              nullptr);
    // "lonely" has no second word and cannot be converted. The good key ahead of it also has to
    // keep its old form, so that a refused tree is not left half renamed.
    const std::string bad = R"({"snmp-server":{"communities":{"ok ro":{},"lonely":{}}}})";
    auto j = parse(bad);
    EXPECT_EQ(update_from_372(j.get(), 1, &err), -1);
    EXPECT_EQ(zex_test::compact(j.get()), zex_test::compact(bad));
    EXPECT_STREQ(err.text, "<update_from_372> update_snmp_communities error\n");
}

// The group counts only as a whole name, anywhere in the list: "ALARMS_SCREENS" is another entry.
// The new alarm is added at the end, is not doubled if it is there already, and an empty list
// stays empty.
TEST_F(Step372, ScreenAlarmGroupGainsZeroPortAlarm) {
    struct Case {
        const char *in, *out;
    } cases[] = {
        {"ALARMS_SCREEN,ALARMS_CPU", "ALARMS_SCREEN,ALARMS_CPU,ALARM_SCREEN_DDOS_ZERO_PORT"},
        {"ALARMS_CPU,ALARMS_SCREEN", "ALARMS_CPU,ALARMS_SCREEN,ALARM_SCREEN_DDOS_ZERO_PORT"},
        {"ALARMS_SCREENS,ALARMS_CPU", "ALARMS_SCREENS,ALARMS_CPU"},
        {"ALARMS_SCREEN,ALARM_SCREEN_DDOS_ZERO_PORT", "ALARMS_SCREEN,ALARM_SCREEN_DDOS_ZERO_PORT"},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        expect(std::string(R"({"alarms":{"enabled-snmp-traps":")") + c.in + R"(","x":1}})",
               std::string(R"({"alarms":{"enabled-snmp-traps":")") + c.out + R"(","x":1}})");
    }
    // The list has to be a string; a number in its place fails the step instead of being passed
    // over.
    auto j = parse(R"({"alarms":{"enabled-snmp-traps":7}})");
    EXPECT_EQ(update_from_372(j.get(), 1, &err), -1);
    EXPECT_STREQ(err.text, "<update_from_372> update_snmp_enable_traps_screen error\n");
}

// ---- PKI, applications, syslog ---------------------------------------------------

TEST_F(Step372, PkiEnrolmentSettings) {
    // A trustpoint with "url" gets its enrolment settings in one nested object, into which "url"
    // and the challenge password move. "tp2" has no url and gains nothing, not even "usage". The
    // subject name of the server moves to a new trustpoint "pki_server", which the server then
    // names. "enable" is copied, so it stands in both.
    expect(R"({"crypto-pki":{"trustpoints":{"tp1":{"url":"http://x","name":"a","challenge-password":"c"},"tp2":{"name":"b"}},
                             "server":{"subject-name":{"cn":"r"},"enable":true}}})",
           R"({"crypto-pki":{"trustpoints":{
                 "tp1":{"name":"a","usage":"ipsec","enrollment":{"enroll-type":"scep","scep":{"url":"http://x","challenge-password":"c"}}},
                 "tp2":{"name":"b"},
                 "pki_server":{"subject-name":{"cn":"r"},"usage":"root-ca",
                               "enrollment":{"enroll-type":"selfsigned","selfsigned":{"lifetime":3650}},"enable":true}},
               "server":{"enable":true,"trustpoint-name":"pki_server"}}})");
    // A stored "pki_server" trustpoint is replaced, not doubled.
    expect(R"({"crypto-pki":{"server":{"subject-name":"s","trustpoint-name":"old"},"trustpoints":{"pki_server":{"x":1},"t":{}}}})",
           R"({"crypto-pki":{"server":{"trustpoint-name":"pki_server"},"trustpoints":{"pki_server":{"subject-name":"s",
               "usage":"root-ca","enrollment":{"enroll-type":"selfsigned","selfsigned":{"lifetime":3650}}},"t":{}}}})");
    // Without a "trustpoints" object the step creates one to hold "pki_server". The server had no
    // "enable", so the trustpoint gets none.
    expect(R"({"crypto-pki":{"server":{"subject-name":"s"}}})",
           R"({"crypto-pki":{"server":{"trustpoint-name":"pki_server"},"trustpoints":{"pki_server":{"subject-name":"s",
               "usage":"root-ca","enrollment":{"enroll-type":"selfsigned","selfsigned":{"lifetime":3650}}}}}})");
}

// The lists are sorted by their new names, so "playstore" ends last in g1 as "google-play".
// "nest-log-sink" is dropped. "twitter" beside "x-twitter" leaves a single "x-twitter" and no
// duplicate key. A group without "apps" is passed over.
TEST_F(Step372, ApplicationsAreRenamedAndSorted) {
    expect(R"({"object-group":{"applications":{"g1":{"apps":{"playstore":{},"gmail":{},"nest-log-sink":{},"dns":{}}},
                                               "g2":{"x":1},
                                               "g3":{"apps":{"twitter":{},"x-twitter":{},"ms-sms":{}},"y":2}}}})",
           R"({"object-group":{"applications":{"g1":{"apps":{"dns":{},"google-gmail":{},"google-play":{}}},
                                               "g2":{"x":1},
                                               "g3":{"apps":{"microsoft-scms":{},"x-twitter":{}},"y":2}}}})");
}

TEST_F(Step372, SyslogFileNamesLoseDoubledSlashes) {
    expect_upgrade(update_from_372,
                   R"({"syslog":{"a":1,"files":{"flash://a//b///c":{"v":1},"tmpsys:x":{},"tmpsys:":{},"nocolon//a":{},
                                  "usb:/a//b":{"n":1},"usb:/a/b":{"n":2}}}})",
                   R"({"syslog":{"a":1,"files":{"flash://a/b/c":{"v":1},"tmpsys:x":{},"tmpsys:":{},"nocolon/a":{},
                                  "usb:/a/b":{"n":2}}}})",
                   400);
}

// The key is 10 + 300 = 310 characters long and loses just one slash. The whole tail has to
// survive, as a cut key would name another file.
TEST_F(Step372, LongSyslogFileKeysAreKeptWhole) {
    const std::string tail(300, 'f');
    expect_upgrade(update_from_372, R"({"syslog":{"files":{"flash:/a//)" + tail + R"(":{}}}})",
                   R"({"syslog":{"files":{"flash:/a/)" + tail + R"(":{}}}})", 400);
}

// A missing syslog node is logged as a null pointer but is no failure: the step still returns 400
// and leaves the tree as it was.
TEST_F(Step372, MissingSyslogOnlyLogs) {
    expect_upgrade(update_from_372, R"({"x":1})", R"({"x":1})", 400);
    bool seen = false;
    for (size_t i = 0; i < ZEXlog_capture_count(); ++i)
        seen |= std::string(ZEXlog_capture_line(i)).find("PTR_IS_NULL: syslog_json") != std::string::npos;
    EXPECT_TRUE(seen);
}

}  // namespace
