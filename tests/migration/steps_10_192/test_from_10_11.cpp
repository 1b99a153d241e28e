// Upgrades from formats 10 and 11.
#include <string>

#include "migration/steps_1_9/step_failure.hpp"
#include "fixture/text.hpp"

using namespace zex_test;

// The PPTP and OpenVPN server modes have no name in the current mode table:
// their privileges are left out with a warning.
TEST(UpgradeFrom10, MovesCellularEnablesIpv6UnquotesAndRenames) {
    ZEXlog_capture_clear();
    // Member order counts in the comparison, and a rewritten value moves to the end of its object,
    // as "description" does behind "rd". Leading quotes are skipped and the text ends at the next
    // one: a"b gives a, ""x gives x. Access lists are sorted by the number behind the space, not
    // by their prefix or as text, so 5 comes before 20. Only the bridge and the gigabitethernet
    // interface gain "ipv6-enable"; the four tunnel kinds stay as they are.
    expect_upgrade(update_from_10, R"({
        "interfaces": {"cellular": {"modems": {"m1": {}}, "profiles": {"p": {}}}, "ports": {}},
        "ip-interfaces": {"ifaces": {"gre 1": {}, "vti 2": {}, "ip4ip4 3": {}, "l2tpv3 4": {},
                                     "bridge 1": {}, "gigabitethernet 1/0/1.5": {"mtu": 1400}}},
        "vrfs": {"v1": {"description": "\"office\"", "rd": 1}, "v2": {"description": "plain"},
                 "v3": {"description": "a\"b"}, "v4": {"description": "\"\"x"}, "v5": {}},
        "routing": {"route_map_rules": {"r 1": {"description": "\"rm\"", "action": "permit"}}},
        "access-list-entries": {"acl2 30": {"a": 1}, "acl1 20": {}, "acl3 5": {}, "acl1 1": {}},
        "access": {"commands": {"config-pptp show": {"l": 1}, "config-pptp-server show": {"l": 2},
                                "config-openvpn enable tunnel": {"l": 3}, "config show": {"l": 4}}}
    })",
                   R"({
        "interfaces": {"ports": {}, "modems": {"m1": {}}},
        "ip-interfaces": {"ifaces": {"gre 1": {}, "vti 2": {}, "ip4ip4 3": {}, "l2tpv3 4": {},
                                     "bridge 1": {"ipv6-enable": true},
                                     "gigabitethernet 1/0/1.5": {"mtu": 1400, "ipv6-enable": true}}},
        "vrfs": {"v1": {"rd": 1, "description": "office"}, "v2": {"description": "plain"},
                 "v3": {"description": "a"}, "v4": {"description": "x"}, "v5": {}},
        "routing": {"route_map_rules": {"r 1": {"action": "permit", "description": "rm"}}},
        "access-list-entries": {"acl1 1": {}, "acl3 5": {}, "acl1 20": {}, "acl2 30": {"a": 1}},
        "access": {"commands": {"config show": {"l": 4}}},
        "cellular": {"profiles": {"p": {}}}
    })",
                   11);
    // The stored key was "config-openvpn enable tunnel". The log shows the mode with "-server"
    // added, so the renaming comes before the look-up that drops the privilege.
    EXPECT_TRUE(log_has(R"(<check_command_privilege_from_10> access.commands["config-openvpn-server enable tunnel"]: {"l":3} left out)"));
}

// Each node the step works on may be absent, and none is created for an empty tree.
TEST(UpgradeFrom10, EmptyTreeIsUnchanged) { expect_upgrade(update_from_10, "{}", "{}", 11); }

TEST(UpgradeFrom10, TooManyAccessListEntriesFail) {
    std::string in = R"({"access-list-entries": {)";
    // The keys run from "a 0" to "a 1532", which makes 1533 entries. The check refuses a count
    // that is equal to the limit, so 1532 is the largest number that passes.
    for (int i = 0; i < 1533; ++i) in += zex::test::cat(i ? "," : "", "\"a ", i, "\": {}");
    in += "}}";
    ZEXlog_capture_clear();
    expect_failure(update_from_10, in, {"<update_from_10> check_acl_rules_from_10 error"});
    EXPECT_TRUE(log_has("IS_ME check failed: count (1533 >= 1533) !!!"));
}

// The cellular check is the first to meet the missing tree, and its failure ends the step: the
// record holds this one line and none of the later checks.
TEST(UpgradeFrom10, MissingTreeFailsWithTheCellularMessage) {
    ZEXobject_error_description err{};
    // The end pointer has to be set to the start of the text by hand, since the braces only zero
    // it.
    err.end = err.text;
    EXPECT_EQ(update_from_10(nullptr, 1, &err), -1);
    EXPECT_STREQ(err.text, "<update_from_10> check_cellular_from_10 error\n");
}

// A sub-tunnel takes its MTU from its parent: "gre 1" has 1400, so 1.1 without a value gets 1400,
// 1.2 is cut from 1450 to 1400 and 1.3 keeps its smaller 1300. "gre 10.1" has no parent here and
// keeps 1600; it must not be taken for a child of "gre 1". "gre 2" has no MTU, so 2.1 gets none
// either.
TEST(UpgradeFrom11, MovesFirewallFixesMtuVlanRelayBridgesRadiusAndSla) {
    // The corrected key "forbidden-default-vlan" is true whatever the old value was, as port "p"
    // with false shows. Relay action 1 becomes "replace" and 3 becomes "drop". A missing
    // "dead-interval" is filled with 120 while a stored 5 stays. Bridge 4, with neither a location
    // nor a member sub-tunnel, is the one that keeps its MTU.
    expect_upgrade(update_from_11, R"({
        "system": {"inet-options": {"firewall-sessions": {"a": 1}, "other": 2}},
        "access": {"commands": {"config-voice-port set x": {}}, "radius-servers": {"r1": {}, "r2": {"dead-interval": 5}}},
        "tunnels": {"gres": {"gre 1": {"mtu": 1400}, "gre 2": {}},
                    "subs": {"gre 1.1": {}, "gre 1.2": {"mtu": 1450}, "gre 1.3": {"mtu": 1300},
                             "gre 10.1": {"mtu": 1600}, "gre 2.1": {}, "gre 2.2": {"mtu": 1600, "bridge-group": 2}}},
        "interfaces": {"ports": {"p": {"switchport": {"forbidden-defaul-vlan": false, "pvid": 3}}},
                       "trunks": {"t": {"switchport": {"forbidden-defaul-vlan": true}}}},
        "ip-interfaces": {"ifaces": {"i1": {"relay-action": 1, "x": 1}, "i2": {"relay-action": 3},
                                     "bridge 3": {"location": "l"}}},
        "bridges": {"bridge 2": {"mtu": 1500}, "bridge 3": {"mtu": 1500}, "bridge 4": {"mtu": 1500}},
        "wisla": {"logging": {}, "x": 1}
    })",
                   R"({
        "system": {"inet-options": {"other": 2}},
        "access": {"commands": {},
                   "radius-servers": {"r1": {"dead-interval": 120}, "r2": {"dead-interval": 5}}},
        "tunnels": {"gres": {"gre 1": {"mtu": 1400}, "gre 2": {}},
                    "subs": {"gre 1.1": {"mtu": 1400}, "gre 1.2": {"mtu": 1400}, "gre 1.3": {"mtu": 1300},
                             "gre 10.1": {"mtu": 1600}, "gre 2.1": {}, "gre 2.2": {"bridge-group": 2, "mtu": 1500}}},
        "interfaces": {"ports": {"p": {"switchport": {"pvid": 3, "forbidden-default-vlan": true}}},
                       "trunks": {"t": {"switchport": {"forbidden-default-vlan": true}}}},
        "ip-interfaces": {"ifaces": {"i1": {"x": 1, "relay-action": "replace"}, "i2": {"relay-action": "drop"},
                                     "bridge 3": {"location": "l"}}},
        "bridges": {"bridge 2": {}, "bridge 3": {}, "bridge 4": {"mtu": 1500}},
        "security": {"firewall-sessions": {"a": 1}},
        "sla": {"logging": {}, "x": 1, "logging-enable": true}
    })",
                   12);
}

// "wisla" has no "logging" here, so the renamed "sla" gets no "logging-enable", unlike in the test
// above.
TEST(UpgradeFrom11, BridgeLocationNeedsTunnelSubs) {
    // Without "tunnels" "subs" no bridge loses its MTU; an empty security
    // node is still added for the inet options.
    expect_upgrade(update_from_11,
                   R"({"system": {"inet-options": {}}, "bridges": {"bridge 3": {"mtu": 1}},
                       "ip-interfaces": {"ifaces": {"bridge 3": {"location": "l"}}}, "wisla": {"a": 1}})",
                   R"({"system": {"inet-options": {}}, "bridges": {"bridge 3": {"mtu": 1}},
                       "ip-interfaces": {"ifaces": {"bridge 3": {"location": "l"}}}, "security": {}, "sla": {"a": 1}})",
                   12);
}

// 2 lies between the two numbers converted above but has no name of its own. The step fails on it
// instead of dropping the item or choosing a default.
TEST(UpgradeFrom11, UnknownRelayActionFails) {
    expect_failure(update_from_11, R"({"ip-interfaces": {"ifaces": {"i": {"relay-action": 2}}}})",
                   {"<update_from_11> check_relay_action_from_11 error"});
}
