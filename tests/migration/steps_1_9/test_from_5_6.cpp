// Upgrades from formats 5 and 6.
#include "step_failure.hpp"
#include "fixture/text.hpp"

using namespace zex_test;

namespace {

TEST(UpdateFrom5, BgpPrivilegesOspfAreasNextHopsAndRemoteAccess) {
    expect_upgrade(update_from_5, R"({
      "access":{"commands":{"config-bgp neighbor":{"l":1},"config-bgp redistribute static":{"l":2},"config hostname":{}}},
      "routing":{"ospfs":{"ospf 1":{"areas":{"area 0.0.0.0":{"vlinks":{"virtual-link abc 7":{"k":1},"virtual-link 192.0.2.255 8":{}},"x":1},
                                              "area 0.0.0.1":{}},"id":"1.1.1.1"},
                          "ospf 2":{"areas":{"area 0.0.0.2":{}}}},
                 "ipv6_ospfs":{"ospf 3":{}},
                 "route_map_rules":{"m 1":{"set-nexthop":"192.0.2.1","a":1}}},
      "security":{"remote-access":{
         "pptp-servers":{"remote":{"users":{"alice":{"password":"x"}},"outside-address":"192.0.2.1",
                                   "local-address":"lan-addrs","remote-address":"pool","z":1}},
         "l2tp-servers":{"l2":{"users":{"bob":{}},"local-address":"10.0.0.1"}}}}})",
                   R"({
      "access":{"commands":{"bgp neighbor":{"l":1},"bgp redistribute":{"l":2},"config hostname":{}}},
      "routing":{"ospfs":{"ospf 1":{"id":"1.1.1.1"},"ospf 2":{}},
                 "ipv6_ospfs":{"ospf 3":{}},
                 "route_map_rules":{"m 1":{"a":1,"set-bgp-nexthop":"192.0.2.1"}},
                 "ospf_areas":{"area 1 0.0.0.0":{"x":1},"area 1 0.0.0.1":{},"area 2 0.0.0.2":{}},
                 "ospf_vlinks":{"virtual-link 1 0.0.0.0 abc 7":{"k":1},"virtual-link 1 0.0.0.0 192.0.2.255 8":{}}},
      "security":{"remote-access":{
         "pptp-servers":{"remote":{"outside-address":{"iface-addr-type":"address","address":"192.0.2.1"},
                                   "local-address":{"addr-type":"object-group","object-group":"lan-addrs"},
                                   "remote-address":{"addr-range-type":"object-group","object-group":"pool"},"z":1}},
         "l2tp-servers":{"l2":{"local-address":{"addr-type":"address","address":"10.0.0.1"}}}}},
      "ppp-users":{"pptp remote alice":{"password":"x"},"l2tp l2 bob":{}}})",
                   6);
}

TEST(UpdateFrom5, PppUsersOnlyWhenThereAreAny) {
    expect_upgrade(update_from_5, R"({"security":{"remote-access":{"pptp-servers":{"s":{}}}}})",
                   R"({"security":{"remote-access":{"pptp-servers":{"s":{}}}}})", 6);
    expect_upgrade(update_from_5, R"({"ppp-users":{"u":{}},"security":{"remote-access":{}},"x":1})",
                   R"({"security":{"remote-access":{}},"x":1,"ppp-users":{"u":{}}})", 6);
    expect_upgrade(update_from_5, R"({"ppp-users":{"u":{}}})", R"({"ppp-users":{"u":{}}})", 6);
}

TEST(UpdateFrom5, Failures) {
    expect_failure(update_from_5, R"({"access":{"commands":{"config-bgp ":{}}}})", {"<update_from_5> check_access_from_5 error"});
    expect_failure(update_from_5, R"({"routing":{"ospfs":{"ospf":{}}}})", {"<update_from_5> check_routing_from_5 error"});
    expect_failure(update_from_5, R"({"routing":{"ipv6_ospfs":{"ospf 1":{"areas":{"zone 1":{}}}}}})",
                   {"<update_from_5> check_routing_from_5 error"});
    expect_failure(update_from_5, R"({"routing":{"ospfs":{"ospf 1":{"areas":{"area 1":{"vlinks":{"virtual-link x":{}}}}}}}})",
                   {"<update_from_5> check_routing_from_5 error"});
    ZEXlog_capture_clear();
    EXPECT_EQ(update_from_5(nullptr, 0, nullptr), -1);
    EXPECT_TRUE(log_has("PTR_IS_NULL: root_json"));
    EXPECT_EQ(tagged_log_lines(), std::vector<std::string>{"%ZEX_CONFIG-E-ERR: <update_from_5> check_remote_access_from_5 error"});
}

TEST(UpdateFrom6, SoftGreTunnelsAndSubInterfaces) {
    expect_upgrade(update_from_6, R"({"wireless-controller":{"manage-tunnel-address":"10.0.0.1","data-tunnel-address":"10.0.0.2"},
      "bridges":{"bridge 3":{"wireless-tunnel-type":"data","wireless-tunnel-vlan":100},
                 "bridge 4":{"wireless-tunnel-type":"management","wireless-tunnel-vlan":20},
                 "bridge 5":{"mtu":1500},
                 "bridge 6":{"wireless-tunnel-vlan":30}},
      "tunnels":{"gres":{}}})",
                   R"({"wireless-controller":{"manage-tunnel-address":"10.0.0.1","data-tunnel-address":"10.0.0.2"},
      "bridges":{"bridge 3":{"wireless-tunnel-type":"data","wireless-tunnel-vlan":100},
                 "bridge 4":{"wireless-tunnel-type":"management","wireless-tunnel-vlan":20},
                 "bridge 5":{"mtu":1500},
                 "bridge 6":{"wireless-tunnel-vlan":30}},
      "tunnels":{"gres":{},
        "softgres":{"softgre 1":{"default-profile":true,"enable":true,"local-address":"10.0.0.1","tunnel-type":"management"},
                    "softgre 2":{"default-profile":true,"enable":true,"local-address":"10.0.0.2","tunnel-type":"data"}},
        "subs":{"softgre 2.100":{"enable":true,"bridge-group":3},"softgre 1.20":{"enable":true,"bridge-group":4},
                "softgre 2.30":{"enable":true,"bridge-group":6}}}})",
                   7);
}

TEST(UpdateFrom6, DataAddressOnlyAndNewTunnelsNode) {
    expect_upgrade(update_from_6, R"({"wireless-controller":{"data-tunnel-address":"10.0.0.2","manage-tunnel-address":""},
      "bridges":{"bridge 4":{"wireless-tunnel-type":"management","wireless-tunnel-vlan":20},
                 "bridge 0":{"wireless-tunnel-type":"data"}},"x":1})",
                   R"({"wireless-controller":{"data-tunnel-address":"10.0.0.2","manage-tunnel-address":""},
      "bridges":{"bridge 4":{"wireless-tunnel-type":"management","wireless-tunnel-vlan":20},
                 "bridge 0":{"wireless-tunnel-type":"data"}},"x":1,
      "tunnels":{"softgres":{"softgre 2":{"default-profile":true,"enable":true,"local-address":"10.0.0.2","tunnel-type":"data"}}}})",
                   7);
    expect_upgrade(update_from_6, R"({"wireless-controller":{},"bridges":{"b":1}})",
                   R"({"wireless-controller":{},"bridges":{"b":1}})", 7);
}

TEST(UpdateFrom6, EveryWirelessBridgeTakesPart) {
    std::string bridges, subs;
    for (int i = 1; i <= 600; ++i) {
        bridges += zex::test::cat(i > 1 ? "," : "", "\"bridge ", i, "\":{\"wireless-tunnel-type\":\"data\",\"wireless-tunnel-vlan\":", i, "}");
        subs += zex::test::cat(i > 1 ? "," : "", "\"softgre 2.", i, "\":{\"enable\":true,\"bridge-group\":", i, "}");
    }
    expect_upgrade(update_from_6, R"({"wireless-controller":{"data-tunnel-address":"10.0.0.2"},"bridges":{)" + bridges + "}}",
                   R"({"wireless-controller":{"data-tunnel-address":"10.0.0.2"},"bridges":{)" + bridges +
                       R"(},"tunnels":{"softgres":{"softgre 2":{"default-profile":true,"enable":true,"local-address":"10.0.0.2","tunnel-type":"data"}},"subs":{)" +
                       subs + "}}}",
                   7);
}

TEST(UpdateFrom6, Failures) {
    const char *wlc = R"("wireless-controller":{"manage-tunnel-address":"10.0.0.1"})";
    expect_failure(update_from_6, std::string("{") + wlc + R"(,"bridges":{"bridge":{}}})",
                   {"<update_from_6> build_softgre_sub_from_6 error"});
    expect_failure(update_from_6, std::string("{") + wlc + R"(,"bridges":{"bridge 1":5}})",
                   {"<update_from_6> build_softgre_sub_from_6 error"});
    expect_failure(update_from_6, std::string("{") + wlc + R"(,"bridges":{"bridge 1":{"wireless-tunnel-type":"m","wireless-tunnel-vlan":123456}}})",
                   {"<update_from_6> build_softgre_sub_from_6 error"});
}

}  // namespace
