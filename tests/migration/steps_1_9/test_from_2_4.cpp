// Upgrades from formats 2, 3 and 4.
#include "step_failure.hpp"

using namespace zex_test;

namespace {

// A bound of 0 at either end removes the whole interface member, not just the port range. Its
// neighbours stay: "rule 1" keeps its pool, and the source rule keeps a "then" that is now empty.
// An interface without a port range is left alone.
TEST(UpdateFrom2, DropsInterfacesWithZeroPortBound) {
    expect_upgrade(update_from_2, R"({"nat":{"destination":{"rulesets":[{"rules":{
        "rule 1":{"then":{"pool":"a","interface":{"port_range":{"start_port":0,"end_port":80}}}},
        "rule 2":{"then":{"interface":{"port_range":{"start_port":80,"end_port":90}}}},
        "rule 3":{"then":{"interface":{"name":"x"}}}}}]},
      "source":{"rulesets":[{"rules":{"rule 1":{"then":{"interface":{"port_range":{"start_port":5,"end_port":0}}}}}}]}}})",
                   R"({"nat":{"destination":{"rulesets":[{"rules":{
        "rule 1":{"then":{"pool":"a"}},
        "rule 2":{"then":{"interface":{"port_range":{"start_port":80,"end_port":90}}}},
        "rule 3":{"then":{"interface":{"name":"x"}}}}}]},
      "source":{"rulesets":[{"rules":{"rule 1":{"then":{}}}}]}}})",
                   3);
    // A tree without NAT passes unchanged, and the step still reports format 3.
    expect_upgrade(update_from_2, R"({"routing":{}})", R"({"routing":{}})", 3);
}

// A missing bound is not taken as 0: the step fails instead of dropping the interface.
TEST(UpdateFrom2, MissingBoundFails) {
    expect_failure(update_from_2,
                   R"({"nat":{"destination":{"rulesets":[{"rules":{"rule 1":{"then":{"interface":{"port_range":{"start_port":1}}}}}}]}}})",
                   {"<update_from_2> check_nat_from_2 error"});
}

// Redistribution flags become objects. The presence of the flag decides, not its value: false
// under "rip" also gives {"redist":true}. The metric is renamed and keeps its value, and an L2TP
// server without an authentication method gets none.
TEST(UpdateFrom3, RoutingFlagsMetricsAndL2tp) {
    expect_upgrade(update_from_3, R"({"routing":{
        "rip":{"redist_static":false,"a":1},
        "bgps":{"bgp 1":{"redist_connected":true,"redist_rip":true,"b":2}},
        "ospfs":{"ospf 1":{"redist_static":true}},
        "route_map_rules":{"m 1":{"set-metric":100,"c":3},"m 2":{}}},
      "security":{"remote-access":{"l2tp-servers":{"l":{"ipsec-authentication-method":"psk","x":1},"k":{}}}}})",
                   R"({"routing":{
        "rip":{"a":1,"redist_static":{"redist":true}},
        "bgps":{"bgp 1":{"b":2,"redist_connected":{"redist":true},"redist_rip":{"redist":true}}},
        "ospfs":{"ospf 1":{"redist_static":{"redist":true}}},
        "route_map_rules":{"m 1":{"c":3,"set-bgp-metric":100},"m 2":{}}},
      "security":{"remote-access":{"l2tp-servers":{"l":{"x":1,"ipsec-authentication-method":"pre-shared-key"},"k":{}}}}})",
                   4);
}

// The renamed commands keep their privilege under the mode name of the
// current table; a mode that table lacks has no place left, and its
// privilege is left out with a warning.
TEST(UpdateFrom3, CommandPrivilegesFollowRenamedCommands) {
    // A null target means the command is dropped. Two changes can meet in one key: the mode word
    // is replaced ("config-if" to "interface") and the command after it is rewritten, with a
    // leading "no" kept in place. For example, "config-if no ip address dhcp enable" becomes
    // "interface no ip address dhcp".
    struct Case {
        const char *from, *to;
    } cases[] = {
        {"config service ntp", "config ntp"},
        {"config no service ntp", "config no ntp"},
        {"config service nat source", "config nat source"},
        {"config service sessions counters", "config ip firewall sessions counters"},
        {"config no service sessions counters", "config no ip firewall sessions counters"},
        {"config-if ip address dhcp enable", "interface ip address dhcp"},
        {"config-if no ip address dhcp enable", "interface no ip address dhcp"},
        {"config-if ip address dhcp server", "interface ip dhcp server address"},
        {"config-if ip address dhcp hostname", "interface ip dhcp client hostname"},
        {"config-if no ip address dhcp hostname", "interface no ip dhcp client hostname"},
        {"config-if ipv6 address dhcp enable", "interface ipv6 address dhcp"},
        {"config-if ipv6 address dhcp server", "interface ipv6 dhcp server address"},
        {"config-if ipv6 address dhcp rapid-commit", "interface ipv6 dhcp client rapid-commit"},
        {"config-if shutdown", "interface shutdown"},
        {"config-line login", "line login"},
        {"config-bgp neighbor remote-as", "bgp neighbor"},
        {"config-wan-target ip address dhcp enable", nullptr},
        {"config-wan-target no ip address 1.2.3.4", nullptr},
        {"config-wan-target ipv6 address dhcp enable", nullptr},
        {"config-pptp show", nullptr},
        {"config hostname", "config hostname"},
        // A long command is carried whole.
        {"config service ntp server 192.0.2.1 prefer version 4 key 1 source-interface gigabitethernet 1/0/1",
         "config ntp server 192.0.2.1 prefer version 4 key 1 source-interface gigabitethernet 1/0/1"},
        {"config-a-mode-name-of-many-words-x service ntp server 192.0.2.1", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        // Needed in each pass, because a warning left by a dropped command would break the check
        // that a renamed one logs none.
        ZEXlog_capture_clear();
        // The permission of 3 must travel with the key. When the command is dropped, the
        // "commands" object remains, empty.
        expect_upgrade(update_from_3, std::string(R"({"access":{"commands":{")") + c.from + R"(":{"permission":3}}}})",
                       c.to ? std::string(R"({"access":{"commands":{")") + c.to + R"(":{"permission":3}}}})"
                            : std::string(R"({"access":{"commands":{}}})"),
                       4);
        // Checks both directions: a dropped command must be announced, and a kept one must not be.
        EXPECT_EQ(log_has(R"(<update_from_3> access.commands[")"), c.to == nullptr);
    }
}

TEST(UpdateFrom3, Failures) {
    // A key needs a mode and a command. "config" has no space to split at.
    expect_failure(update_from_3, R"({"access":{"commands":{"config":{}}}})", {"<update_from_3> check_access_from_3 error"});
    // Here the space is present but the command after it is empty, which fails as well.
    expect_failure(update_from_3, R"({"access":{"commands":{"config ":{}}}})", {"<update_from_3> check_access_from_3 error"});
    ZEXlog_capture_clear();
    // A null tree is tested by hand because the lines searched below carry no prefix, and
    // expect_failure would ignore them.
    EXPECT_EQ(update_from_3(nullptr, 0, nullptr), -1);
    EXPECT_TRUE(log_has("check_routing_from_3:"));
    EXPECT_TRUE(log_has("PTR_IS_NULL: root_json"));
    // One prefixed line means the step stops at the first area that fails; the checks after
    // routing add nothing.
    EXPECT_EQ(tagged_log_lines(), std::vector<std::string>{"%ZEX_CONFIG-E-ERR: <update_from_3> check_routing_from_3 error"});
}

// The address moves from value to key, so an interface can hold several. An interface without an
// address gets no empty set, and other settings such as the mtu are kept.
TEST(UpdateFrom4, VirtualAddressBecomesASet) {
    expect_upgrade(update_from_4, R"({"ip-interfaces":{"ifaces":{"vlan 1":{"vrrp-virtual-ip":"10.0.0.1","mtu":1500},"vlan 2":{}}}})",
                   R"({"ip-interfaces":{"ifaces":{"vlan 1":{"mtu":1500,"vrrp-virtual-ips":{"10.0.0.1":{}}},"vlan 2":{}}}})", 5);
    // A value that is no address text cannot name a member of the set.
    expect_failure(update_from_4, R"({"ip-interfaces":{"ifaces":{"vlan 1":{"vrrp-virtual-ip":5}}}})",
                   {"<update_from_4> check_vrrps_from_4 error"});
}

}  // namespace
