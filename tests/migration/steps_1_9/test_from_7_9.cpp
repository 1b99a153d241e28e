// Upgrades from formats 7, 8 and 9.
#include "step_failure.hpp"
#include "fixture/text.hpp"

using namespace zex_test;

namespace {

// An NTP peer named by its host name has no place in the current peer key:
// it is left out with a warning.
TEST(UpdateFrom7, StaticRoutesRouteMapsVrrpAndNtp) {
    ZEXlog_capture_clear();
    expect_upgrade(update_from_7, R"({
      "routing":{"static_routes":{"10.0.0.0/8 192.0.2.1 5":{},"10.0.0.0/8 blackhole 5 vrf red":{},
                   "10.1.0.0/16 gigabitethernet 1/0/1 2":{},"10.2.0.0/16 wan r1 3":{},
                   "10.3.0.0/16 unreachable 1":{},"10.4.0.0/16 prohibit 1 vrf blue":{}},
                 "a":1,
                 "route_map_rules":{"bound 10":{"set-nexthop":"192.0.2.9","pbr":{"set-nexthop":"192.0.2.8"}},
                                    "free 10":{"set-nexthop":"192.0.2.7","pbr":{"set-nexthop":"192.0.2.6"}},
                                    "pbr 1":{"pbr":{"set-nexthop":"blackhole"}},
                                    "own 1":{"set-nexthop":"prohibit","x":1},
                                    "none 1":{"x":2}}},
      "ip-interfaces":{"ifaces":{"vlan 1":{"route-map":"bound","vrrp-vrid":5,"mtu":1500,"vrrp-priority":200,
                                           "vrrp-virtual-ips":{"10.0.0.1":{}}},
                                 "vlan 2":{}}},
      "ntp":{"ntp_remote_peers":{"server 192.0.2.1":{},"server ntp.example.com":{"prefer":true}}}})",
                   R"({
      "routing":{"a":1,
                 "route_map_rules":{"bound 10":{"pbr":{},"set-nexthop":{"type":"unicast","nexthop":"192.0.2.8"}},
                                    "free 10":{"pbr":{},"set-nexthop":{"type":"unicast","nexthop":"192.0.2.7"}},
                                    "pbr 1":{"pbr":{},"set-nexthop":{"type":"blackhole"}},
                                    "own 1":{"x":1,"set-nexthop":{"type":"prohibit"}},
                                    "none 1":{"x":2}},
                 "static_routes":{"10.0.0.0/8 5 1":{"nexthop":{"type":"unicast","nexthop":"192.0.2.1"}},
                   "10.0.0.0/8 5 red":{"nexthop":{"type":"blackhole"}},
                   "10.1.0.0/16 2 1":{"nexthop":{"type":"interface","nexthop":"gigabitethernet 1/0/1"}},
                   "10.2.0.0/16 3 1":{"nexthop":{"type":"wan","nexthop":"r1"}},
                   "10.3.0.0/16 1 1":{"nexthop":{"type":"unreachable"}},
                   "10.4.0.0/16 1 blue":{"nexthop":{"type":"prohibit"}}}},
      "ip-interfaces":{"ifaces":{"vlan 1":{"route-map":"bound","mtu":1500,
                                           "vrrp":{"virtual-ips":{"10.0.0.1":{}},"vrid":5,"priority":200}},
                                 "vlan 2":{}}},
      "ntp":{"ntp_remote_peers":{"server 192.0.2.1 1":{}}}})",
                   8);
    EXPECT_TRUE(log_has(R"(<update_from_7> ntp.ntp_remote_peers["server ntp.example.com"]: {"prefer":true} left out)"));
}

TEST(UpdateFrom7, Failures) {
    const std::vector<std::string> routing{"<update_from_7> check_routing_from_7 error"};
    for (const char *in : {
             R"({"routing":{"static_routes":{"10.0.0.0/8":{}}}})",
             R"({"routing":{"static_routes":{"10.0.0.0/8 192.0.2.1 x":{}}}})",
             R"({"routing":{"static_routes":{"10.0.0.0/8 192.0.2.1 5 vrf":{}}}})",
             R"({"routing":{"static_routes":{"10.0.0.0/8 a b c 5":{}}}})",
             R"({"routing":{"route_map_rules":{"onlyname":{"set-nexthop":"1.2.3.4"}}}})",
             R"({"routing":{"route_map_rules":{"m 1":{"set-nexthop":7}}}})",
         }) {
        SCOPED_TRACE(in);
        expect_failure(update_from_7, in, routing);
    }
}

// A proposal's lifetime and IKE authentication method go to the policies
// that use it; a proposal no policy uses keeps no place for them.
TEST(UpdateFrom8, FlatListsFlagsLifetimesAndSyslogFiles) {
    ZEXlog_capture_clear();
    expect_upgrade(update_from_8, R"({
      "security":{"zone-pairs":{"trusted untrusted":{"rules":{"rule 10":{"action":"permit"},"rule 20":{}},"x":1}},
        "ike":{"proposals":{"p1":{"lifetime":3600,"a":1},"p2":{"lifetime":600,"authentication-method":"public-key"},
                            "p3":{"lifetime":60,"authentication-method":"pre-shared-key"}},
               "policies":{"one":{"proposals":{"p1":{}}},"two":{"proposals":{"p1":{}}},
                           "three":{"proposals":{"none":{}}},"four":{"proposals":{"p9":{},"p2":{}}},"five":{}}},
        "ipsec":{"proposals":{"q1":{"lifetime_seconds":28800}},
                 "policies":{"a":{"proposals":{"q1":{}}},"b":{}}}},
      "routing":{"bgps":{"bgp 65000":{"neighbors":{"neighbor 192.0.2.1":{"remote-as":1}},"id":"1.1.1.1"}},
                 "ipv6_bgps":{"bgp 65001":{"neighbors":{"neighbor 2001:db8::1":{}}}}},
      "ip-interfaces":{"ifaces":{"vlan 1":{"ignore_static_route":true,"dhcp6-client":{"ignore_static_route":false}}}},
      "syslog":{"files":{"messages":{"size":1}}}})",
                   R"({
      "security":{"zone-pairs":{"trusted untrusted":{"x":1}},
        "ike":{"proposals":{"p1":{"a":1},"p2":{},"p3":{}},
               "policies":{"one":{"proposals":{"p1":{}},"ikelifetime":3600},"two":{"proposals":{"p1":{}},"ikelifetime":3600},
                           "three":{"proposals":{"none":{}}},
                           "four":{"proposals":{"p9":{},"p2":{}},"ikelifetime":600,"authentication-method":"public-key"},
                           "five":{}}},
        "ipsec":{"proposals":{"q1":{}},
                 "policies":{"a":{"proposals":{"q1":{}},"lifetime_seconds":28800},"b":{}}},
        "zone-pair-rules":{"trusted untrusted 10":{"action":"permit"},"trusted untrusted 20":{}}},
      "routing":{"bgps":{"bgp 65000":{"id":"1.1.1.1"}},
                 "ipv6_bgps":{"bgp 65001":{}},
                 "bgp-neighbors":{"192.0.2.1 65000":{"remote-as":1,"enable":true}},
                 "ipv6-bgp-neighbors":{"2001:db8::1 65001":{"enable":true}}},
      "ip-interfaces":{"ifaces":{"vlan 1":{"ignore_classful_static_route":true,"dhcp6-client":{"ignore_classful_static_route":false}}}},
      "syslog":{"files":{"tmpsys:syslog/messages":{"size":1}}}})",
                   9);
    EXPECT_TRUE(log_has(R"(<update_from_8> security.ike.proposals["p3"].lifetime: 60 left out)"));
    EXPECT_TRUE(log_has(R"(security.ike.proposals["p3"].authentication-method: "pre-shared-key" left out)"));
}

TEST(UpdateFrom8, Failures) {
    expect_failure(update_from_8, R"({"security":{"zone-pairs":{"a b":{"rules":{"rule10":{}}}}}})",
                   {"<update_from_8> check_zone_pairs_from_8 error"});
    expect_failure(update_from_8, R"({"routing":{"bgps":{"bgp":{"neighbors":{}}}}})",
                   {"<update_from_8> check_bgp_neighbors_from_8 error"});
    expect_failure(update_from_8, R"({"routing":{"ipv6_bgps":{"bgp 1":{"neighbors":{"neighbor":{}}}}}})",
                   {"<update_from_8> check_bgp_neighbors_from_8 error"});
    const std::string long_name(40, 'f');
    expect_failure(update_from_8, R"({"syslog":{"files":{")" + long_name + R"(":{}}}})",
                   {"<update_from_8> check_path_syslog_file_from_8 error"});
    // 37 characters fit the 52 bytes with the storage prefix.
    expect_upgrade(update_from_8, R"({"syslog":{"files":{")" + std::string(37, 'f') + R"(":{}}}})",
                   R"({"syslog":{"files":{"tmpsys:syslog/)" + std::string(37, 'f') + R"(":{}}}})", 9);
    expect_failure(update_from_8, "", {"<update_from_8> check_dhcp_static_routes_from_8 error"});
}

TEST(UpdateFrom9, VrrpTelephonyAndAccessLists) {
    expect_upgrade(update_from_9, R"({
      "ip-interfaces":{"ifaces":{
         "gre 1":{"vrrp":{"vrid":1},"mtu":1},
         "ip4ip4 2":{"vrrp":{"vrid":2},"ipv6-vrrp":{"virtual-ips":{"2001:db8::1/64":{}}}},
         "mygre 1":{"vrrp":{"vrid":3}},
         "vlan 1":{"vrrp":{"virtual-ips":{"10.0.0.10/24":{},"10.0.0.11":{},"10.0.0.12/28":{}}},
                   "ipv6-vrrp":{"virtual-ips":{"2001:db8::2":{},"2001:db8::3":{}}}},
         "vlan 2":{"vrrp":{"virtual-ips":{}}}}},
      "voip":{"ports-fxo":{"fxo 1":{}}},
      "access-list-entries":{"acl1 5000":{"a":1},"acl2 20":{},"acl1 10":{"b":2},"acl2 10":{}}})",
                   R"({
      "ip-interfaces":{"ifaces":{
         "gre 1":{"mtu":1},
         "ip4ip4 2":{"ipv6-vrrp":{"virtual-ips":{},"primary-virtual-ip":{"address":"2001:db8::1","prefix_len":64}}},
         "mygre 1":{"vrrp":{"vrid":3}},
         "vlan 1":{"vrrp":{"virtual-ips":{"10.0.0.11/32":{},"10.0.0.12/28":{}},
                           "primary-virtual-ip":{"address":"10.0.0.10","prefix_len":24}},
                   "ipv6-vrrp":{"virtual-ips":{"2001:db8::3/128":{}},
                                "primary-virtual-ip":{"address":"2001:db8::2","prefix_len":32}}},
         "vlan 2":{"vrrp":{"virtual-ips":{}}}}},
      "voip":{},
      "access-list-entries":{"acl1 2":{"a":1},"acl2 20":{},"acl1 1":{"b":2},"acl2 10":{}},
      "interfaces":{"fxos":{"fxo 1":{}}}})",
                   10);
    expect_upgrade(update_from_9, R"({"interfaces":{"ports":{}},"voip":{"ports":{"fxs 1":{}},"ports-fxo":{}}})",
                   R"({"interfaces":{"ports":{},"fxses":{"fxs 1":{}},"fxos":{}},"voip":{}})", 10);
}

TEST(UpdateFrom9, AccessListsOfAnySizeAndLongSharedNames) {
    // Names that agree in their first 31 characters are still different lists.
    const std::string a(32, 'a'), b = std::string(31, 'a') + "b";
    expect_upgrade(update_from_9, R"({"access-list-entries":{")" + a + R"( 9000":{},")" + b + R"( 10":{},")" + b + R"( 20":{}}})",
                   R"({"access-list-entries":{")" + a + R"( 1":{},")" + b + R"( 10":{},")" + b + R"( 20":{}}})", 10);
    std::string in, out;
    for (int i = 0; i < 2000; ++i) {
        in += zex::test::cat(i ? "," : "", "\"big ", 4095 + i, "\":{}");
        out += zex::test::cat(i ? "," : "", "\"big ", i + 1, "\":{}");
    }
    expect_upgrade(update_from_9, R"({"access-list-entries":{)" + in + "}}", R"({"access-list-entries":{)" + out + "}}", 10);
}

TEST(UpdateFrom9, Failures) {
    expect_failure(update_from_9, R"({"ip-interfaces":{"ifaces":{"v":{"vrrp":{"virtual-ips":{"/24":{}}}}}}})",
                   {"<update_from_9> check_vrrp_ip_from_9 error"});
    expect_failure(update_from_9, R"({"access-list-entries":{"noblank":{}}})", {"<update_from_9> check_acl_from_9 error"});
    expect_failure(update_from_9, "", {"<update_from_9> check_vrrp_ifaces_from_9 error"});

    // The write error of a renumbered key always goes to the log.
    const std::string in = R"({"access-list-entries":{")" + std::string(38, 'n') + R"( 5000":{}}})";
    Json j = parse(in);
    ZEXobject_error_description err{};
    err.end = err.text;
    ZEXlog_capture_clear();
    EXPECT_EQ(update_from_9(j.get(), 1, &err), -1);
    EXPECT_STREQ(err.text, "<update_from_9> check_acl_from_9 error\n");
    EXPECT_EQ(tagged_log_lines(), std::vector<std::string>{"%ZEX_CONFIG-E-ERR: <rearrange_acl_rules_from_9> write error"});
}

}  // namespace
