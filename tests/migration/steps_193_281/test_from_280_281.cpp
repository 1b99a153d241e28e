// Upgrades from formats 280 and 281.
#include "failure_check.hpp"

using namespace zex_test;

namespace {

// The word "default" moves from the middle of the key to its end, so "set-default-as-path" becomes
// "set-as-path-default". Values are carried over whatever their type, here a string and an object,
// and a rule without such keys is left alone.
TEST(UpdateFrom280, DefaultActionsChangeKey) {
    expect_upgrade(update_from_280, R"({"routing": {"route_map_rules": {
        "r1": {"set-default-as-path": "100 200", "a": 1, "set-default-bgp-metric": {"v": 5}},
        "r2": {"a": 1}}}})",
                   R"({"routing": {"route_map_rules": {
        "r1": {"a": 1, "set-bgp-metric-default": {"v": 5}, "set-as-path-default": "100 200"},
        "r2": {"a": 1}}}})",
                   281);
    // The debug line appears only while the module's flag is set, so the flag is raised and the
    // capture emptied before the upgrade runs. This way the captured text holds only what this one
    // call logs.
    ZEXlog_syslog_output(0);
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 1, 1);
    ZEXlog_capture_clear();
    // A tree without "routing" is valid input: it passes through unchanged, and the announcement
    // is the only line logged.
    expect_upgrade(update_from_280, "{}", "{}", 281);
    expect_lines(captured(), {"%ZEX_CONFIG-D-DBG: <update_from_280> updating from 280"});
    // The flag is global state; left on, it would add the debug line to the output that later
    // tests compare.
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 1, 0);
}

TEST(UpdateFrom280, Failures) {
    // Here the null root is reported by update_route_map itself, not by the outer function as in
    // the upgrade from 240.
    expect_step_failure(update_from_280, "", "", {null_line("update_route_map", "root")});
}

// The alarm list is kept word for word under its new key, including "FOO" and the empty item,
// while the journaled list is a filtered copy holding just the recognised names. A server that has
// an enable key, globally or in a VRF, gets DSCP 32 unless it already has a value: SSH is switched
// on in VRF "red", so an "ssh-server" object is created for it, and telnet keeps its 10. The
// single SSH source address becomes entry "1" of a list.
TEST(UpdateFrom281, AlarmsDscpAndSshSources) {
    expect_upgrade(update_from_281, R"({
      "alarms": {"enabled": "ALARM_FAN_FAILED,FOO,,ALARM_SNMP_LINKUP,ALARM_FAN", "x": 1},
      "vrfs": {"1": {}, "red": {"ssh-server-enable": true}},
      "security": {"remote-access": {"wireguard-servers": {"w": {"dns-servers": {}, "a": 1}}},
                   "firewall-screen-log": {"screen-log-detailed": true, "ddos": true}},
      "snmp-server system-shutdown": true,
      "remote-connect": {"ssh-client": {"source-addr": "192.0.2.1", "p": 1},
                         "telnet-server": {"enable": true, "dscp": 10}}
    })", R"({
      "alarms": {"enabled-snmp-traps": "ALARM_FAN_FAILED,FOO,,ALARM_SNMP_LINKUP,ALARM_FAN", "x": 1,
                 "enabled-journaled-alarms": "ALARM_FAN_FAILED,ALARM_SNMP_LINKUP,ALARM_FAN"},
      "vrfs": {"1": {}, "red": {"ssh-server-enable": true}},
      "security": {"remote-access": {"wireguard-servers": {"w": {"a": 1}}},
                   "firewall-screen-log": {"ddos": true}},
      "remote-connect": {"ssh-client": {"p": 1, "sources": {"1": {"address": "192.0.2.1"}}},
                         "telnet-server": {"enable": true, "dscp": 10},
                         "ssh-server": {"dscp": 32}}
    })", 340);
    // With no recognised alarm name, the journaled key is left out instead of being written empty.
    // The telnet flag is false here and still brings in DSCP 32, so what counts is that the key is
    // present, not its value.
    expect_upgrade(update_from_281, R"({"alarms": {"enabled": "FOO,BAR"}, "vrfs": {"1": {"telnet-server-enable": false}}})",
                   R"({"alarms": {"enabled-snmp-traps": "FOO,BAR"}, "vrfs": {"1": {"telnet-server-enable": false}},
                       "remote-connect": {"telnet-server": {"dscp": 32}}})",
                   340);
    // The same rule for global servers: "enable": false is enough for SSH to get the value, while
    // the empty telnet object stays empty.
    expect_upgrade(update_from_281, R"({"remote-connect": {"ssh-server": {"enable": false}, "telnet-server": {}}})",
                   R"({"remote-connect": {"ssh-server": {"enable": false, "dscp": 32}, "telnet-server": {}}})", 340);
}

// Each group leaves its interface for a shared list, keyed by family, group number and interface,
// as in "ipv4 5 bridge 1". The family is part of the key because "bridge 4" uses number 7 for
// both. A missing version is filled in as 2 for IPv4 and 3 for IPv6, and priority 120 moves under
// unit "u0". Without a "vrid" no key can be built, so the group on "bridge 3" is discarded.
TEST(UpdateFrom281, VrrpGroupsMoveToOneList) {
    expect_upgrade(update_from_281, R"({"ip-interfaces": {
      "ifaces": {
        "bridge 1": {"vrrp": {"vrid": 5, "priority": 120, "enable": true}, "x": 1},
        "bridge 2": {"ipv6-vrrp": {"vrid": 6, "version": 3}},
        "bridge 3": {"vrrp": {"enable": true}},
        "bridge 4": {"vrrp": {"vrid": 7, "version": 3}, "ipv6-vrrp": {"vrid": 7}},
        "bridge 5": {}
      }}})",
                   R"({"ip-interfaces": {
      "ifaces": {"bridge 1": {"x": 1}, "bridge 2": {}, "bridge 3": {}, "bridge 4": {}, "bridge 5": {}},
      "vrrps": {
        "ipv4 5 bridge 1": {"enable": true, "version": 2, "priorities": {"u0": {"priority": 120}}},
        "ipv6 6 bridge 2": {"version": 3},
        "ipv4 7 bridge 4": {"version": 3},
        "ipv6 7 bridge 4": {"version": 3}
      }}})",
                   340);
}

// Address matches that refer to an object group gain the prefix "network ", so "lan" becomes
// "network lan". The data type decides: "any" has no name to change. Port groups such as "web"
// keep theirs, and rules or rulesets without a match are skipped.
TEST(UpdateFrom281, RuleGroupReferences) {
    // With the eight characters of "network " in front, this name reaches 64 characters, or 65
    // bytes with the terminator, and the step refuses it.
    const std::string long_name(56, 'g');
    expect_upgrade(update_from_281, R"({
      "security": {"zone-pair-rules": {"1": {"match": {
          "source_address": {"data_type": "object-group", "data": "lan"},
          "destination_address": {"data_type": "any"},
          "source_port": {"data_type": "object-group", "data": "web"}}}, "2": {}}},
      "nat": {"source": {"rulesets": {"s": {"rules": {"1": {"match": {"destination_address": {"data_type": "object-group", "data": "dmz"}}}}},
                                      "t": {}}}}
    })", R"({
      "security": {"zone-pair-rules": {"1": {"match": {
          "source_address": {"data_type": "object-group", "data": "network lan"},
          "destination_address": {"data_type": "any"},
          "source_port": {"data_type": "object-group", "data": "web"}}}, "2": {}}},
      "nat": {"source": {"rulesets": {"s": {"rules": {"1": {"match": {"destination_address": {"data_type": "object-group", "data": "network dmz"}}}}},
                                      "t": {}}}}
    })", 340);
    // The long name fails in the shared update_rules_match, and the caller adds a second line. The
    // NAT case that follows fails at the same place, so only that second line tells which rule
    // list was being processed.
    expect_step_failure(update_from_281,
                        R"({"security": {"zone-pair-rules": {"1": {"match": {"source_address": {"data_type": "object-group", "data": ")" +
                            long_name + R"("}}}}}})",
                        "",
                        {null_line("update_rules_match", "end"),
                         "%ZEX_CONFIG-E-ERR: <update_security_zone_pair_rules_match> update_rules_match failed"});
    expect_step_failure(update_from_281,
                        R"({"nat": {"source": {"rulesets": {"s": {"rules": {"1": {"match": {"source_address": {"data_type": "object-group", "data": ")" +
                            long_name + R"("}}}}}}}}})",
                        "",
                        {null_line("update_rules_match", "end"),
                         "%ZEX_CONFIG-E-ERR: <update_nat_rules_match> update_rules_match nat source failed"});
}

// Builds one server entry for the conflict cases. Passing enable as false leaves the key out
// instead of writing false, which is exactly how the upgrade disables a server, so the same helper
// serves both input and expected output.
std::string wg_server(const char *address, int len, const char *vrf = nullptr, bool enable = true) {
    std::string s = R"({"local-address": {"address": ")" + std::string(address) + R"(", "prefix_len": )" +
                    std::to_string(len) + "}";
    // A null vrf omits the key, which is different from passing "1" in the text but equal in
    // meaning to the upgrade.
    if (vrf) s += R"(, "vrf-instance": ")" + std::string(vrf) + "\"";
    if (enable) s += R"(, "enable": true)";
    return s + "}";
}

TEST(UpdateFrom281, WireguardAddressConflicts) {
    struct Case {
        // Servers and tunnels are given separately because they store the address under different
        // keys, "local-address" and "address".
        std::string servers, tunnels, servers_out, tunnels_out;
    } cases[] = {
        // Same VRF, overlapping: both lose "enable".
        {R"({"a": )" + wg_server("10.0.0.1", 24) + R"(, "b": )" + wg_server("10.0.0.2", 16) + "}", "{}",
         R"({"a": )" + wg_server("10.0.0.1", 24, nullptr, false) + R"(, "b": )" +
             wg_server("10.0.0.2", 16, nullptr, false) + "}",
         "{}"},
        // Different VRFs keep theirs; no VRF and "1" are the same VRF.
        {R"({"a": )" + wg_server("10.0.0.1", 24, "red") + R"(, "b": )" + wg_server("10.0.0.2", 16) + R"(, "c": )" +
             wg_server("10.0.0.3", 24, "1") + "}",
         "{}",
         R"({"a": )" + wg_server("10.0.0.1", 24, "red") + R"(, "b": )" + wg_server("10.0.0.2", 16, nullptr, false) +
             R"(, "c": )" + wg_server("10.0.0.3", 24, "1", false) + "}",
         "{}"},
        // A tunnel against a server; a member without an address.
        {R"({"a": )" + wg_server("10.1.0.1", 24) + R"(, "n": {"enable": true}, "d": {"enable": false}})",
         R"({"t": {"address": {"address": "10.1.0.200", "prefix_len": 32}, "enable": true}})",
         R"({"a": )" + wg_server("10.1.0.1", 24, nullptr, false) + R"(, "n": {}, "d": {"enable": false}})",
         R"({"t": {"address": {"address": "10.1.0.200", "prefix_len": 32}}})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.servers);
        // Both lists go into one tree, since a conflict can lie between a server and a tunnel.
        expect_upgrade(update_from_281,
                       R"({"security": {"remote-access": {"wireguard-servers": )" + c.servers +
                           R"(}}, "tunnels": {"wireguards": )" + c.tunnels + "}}",
                       R"({"security": {"remote-access": {"wireguard-servers": )" + c.servers_out +
                           R"(}}, "tunnels": {"wireguards": )" + c.tunnels_out + "}}",
                       340);
    }
    // A missing address is tolerated, but an incomplete one fails the upgrade. A single tunnel is
    // enough to trigger this, so the address is read even when there is nothing to compare it
    // with.
    expect_step_failure(update_from_281,
                        R"({"tunnels": {"wireguards": {"t": {"address": {"address": "10.0.0.1"}, "enable": true}}}})", "",
                        {"%ZEX_CONFIG-E-ERR: <wireguard_get_address_and_vrf> wireguard t address has no prefix_len"});
    expect_step_failure(update_from_281,
                        R"({"tunnels": {"wireguards": {"t": {"address": {"prefix_len": 8}, "enable": true}}}})", "",
                        {"%ZEX_CONFIG-E-ERR: <wireguard_get_address_and_vrf> wireguard t cJSON_GetStringValue failed"});
    // Tunnel "u" has both fields, so it gets past the two checks above; the upgrade still fails
    // because "bad" is not an IP address.
    expect_step_failure(update_from_281,
                        R"({"tunnels": {"wireguards": {"t": {"address": {"address": "10.0.0.1", "prefix_len": 8}, "enable": true},
                                                       "u": {"address": {"address": "bad", "prefix_len": 8}, "enable": true}}}})",
                        "");
}

}  // namespace
