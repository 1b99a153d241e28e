// Upgrade from format 232: cluster unit prefixes, IP sources, secondary
// addresses, the failover node and the remaining edits.
#include "failure_check.hpp"
#include "migration/update_from_232.h"

using namespace zex_test;

namespace {

// Exercises update_from_232, which brings a configuration to format 233 for clusters. Names of
// addresses, routes and hosts get a unit prefix such as "u0 ", source addresses and interfaces
// become "ip-source" objects, and failover settings scattered over several services are gathered
// under "failovers". The order of the sub-steps matters: the secondary flags are worked out on
// keys that already have their prefix. One test calls the failover bookkeeping functions directly;
// the others compare whole configurations or failure messages.
TEST(UpdateFrom232, UnitPrefixesAndIpSources) {
    expect_upgrade(update_from_232, R"({
      "ip-interfaces": {"ifaces": {
        "loopback 1": {"static-addrs": {"10.0.0.1/24": {"secondary": true}, "10.0.0.2/24": {}}},
        "loopback 2": {"x": 1}
      }},
      "hostname": {"name": "router"},
      "object-group": {"networks": {"n": {"ipranges": {"10.0.0.1-10.0.0.5": {}}, "prefixes": {"10.1.0.0/16": {"a": 1}}}}},
      "security": {"firewall-failover": {"source-address": "192.0.2.9", "port": 1},
                   "ips": {"log-source-ip": "192.0.2.8"}},
      "dhcp-server": {"failovers": {"red": {"x": 1}}},
      "syslog": {"hosts": {"h": {"source-ip": "192.0.2.1", "port": 514}}},
      "snmp-server": {"sinks": {"s": {"source-address": "192.0.2.2", "source-interface": "loopback 1"},
                                "t": {"source-interface": "loopback 2"}}},
      "sla": {"tests": {"t": {"src-address": "192.0.2.3"}}},
      "routing": {"static_routes": {"0.0.0.0/0 192.0.2.254": {"d": 1}}},
      "service": {"sessions-allow-unknown": true, "y": 1}
    })", R"({
      "ip-interfaces": {"ifaces": {
        "loopback 1": {"static-addrs": {"u0 10.0.0.1/24": {}, "u0 10.0.0.2/24": {"secondary": true}}},
        "loopback 2": {"x": 1}
      }},
      "object-group": {"networks": {"n": {"ipranges": {"u0 10.0.0.1-10.0.0.5": {}}, "prefixes": {"u0 10.1.0.0/16": {}}}}},
      "security": {"firewall-failover": {"port": 1},
                   "ips": {"log-ip-source": {"type": 1, "value": "192.0.2.8"}}},
      "dhcp-server": {"failovers": {"red": {"x": 1}}},
      "syslog": {"hosts": {"h": {"port": 514, "ip-source": {"type": 1, "value": "192.0.2.1"}}}},
      "snmp-server": {"sinks": {"s": {"ip-source": {"type": 3, "value": "loopback 1"}},
                                "t": {"ip-source": {"type": 3, "value": "loopback 2"}}}},
      "sla": {"tests": {"t": {"ip-source": {"type": 1, "value": "192.0.2.3"}}}},
      "routing": {"static_routes": {"u0 0.0.0.0/0 192.0.2.254": {"d": 1}}},
      "service": {"y": 1, "sessions-unknown-action": "permit"},
      "hostnames": {"u0 router": {"name": "router"}},
      "failovers": {"1": {"ip-source": {"type": 1, "value": "192.0.2.9"}}, "red": {}}
    })", 233);
}

// A file in cluster form already keeps its names from the first unit key on;
// a host name that only begins like a unit prefix is no such key.
TEST(UpdateFrom232, FilesAlreadyInClusterForm) {
    expect_upgrade(update_from_232, R"({
      "ip-interfaces": {"ifaces": {
        "loopback 1": {"static-addrs": {"10.0.0.1/24": {}}},
        "loopback 2": {"static-addrs": {"u1 10.0.1.1/24": {}, "u0 10.0.1.2/24": {}}},
        "gre 3": {"static-addrs": {"10.0.2.1/24": {}}}
      }},
      "hostname": {"name": "u2-router"},
      "routing": {"static_routes": {"a": {}, "u1 b": {}, "c": {}}},
      "service": {"sessions-allow-unknown": false}
    })", R"({
      "ip-interfaces": {"ifaces": {
        "loopback 1": {"static-addrs": {"u0 10.0.0.1/24": {}}},
        "loopback 2": {"static-addrs": {"u1 10.0.1.1/24": {}, "u0 10.0.1.2/24": {"secondary": true}}},
        "gre 3": {"static-addrs": {"10.0.2.1/24": {}}}
      }},
      "routing": {"static_routes": {"u0 a": {}, "u1 b": {}, "c": {}}},
      "service": {"sessions-allow-unknown": false},
      "hostnames": {"u0 u2-router": {"name": "u2-router"}},
      "failovers": {}
    })", 233);
}

// Keys of several units are mixed here to show which earlier addresses count towards the secondary
// flag, and on which interfaces.
TEST(UpdateFrom232, SecondaryAddressesPerUnit) {
    expect_upgrade(update_from_232, R"({"ip-interfaces": {"ifaces": {
        "loopback 1": {"static-addrs": {"u1 10.0.0.1/24": {}, "u1 10.0.0.2/24": {}, "u0 10.0.0.3/24": {},
                                        "u2 2001:db8::1/64": {}, "u2 10.0.0.4/24": {}}},
        "loopback 2": {"static-addrs": {"u0 10.0.0.3/24": {}, "u0 10.0.0.4/24": {}, "u0 2001:db8::2/64": {}}},
        "gre 1": {"static-addrs": {"u0 10.0.0.5/24": {}, "u0 10.0.0.6/24": {}}},
        "nonsense": {"static-addrs": {"u0 10.0.0.7/24": {}, "u0 10.0.0.8/24": {}}}
      }}})",
                   R"({"ip-interfaces": {"ifaces": {
        "loopback 1": {"static-addrs": {"u1 10.0.0.1/24": {}, "u1 10.0.0.2/24": {"secondary": true},
                                        "u0 10.0.0.3/24": {"secondary": true}, "u2 2001:db8::1/64": {},
                                        "u2 10.0.0.4/24": {}}},
        "loopback 2": {"static-addrs": {"u0 10.0.0.3/24": {}, "u0 10.0.0.4/24": {"secondary": true},
                                        "u0 2001:db8::2/64": {}}},
        "gre 1": {"static-addrs": {"u0 10.0.0.5/24": {}, "u0 10.0.0.6/24": {}}},
        "nonsense": {"static-addrs": {"u0 10.0.0.7/24": {}, "u0 10.0.0.8/24": {}}}
      }}, "failovers": {}})",
                   233);
}

// Several services may describe the failover of one VRF, and the one with the highest priority
// supplies its attributes; nothing is merged in from the others.
TEST(UpdateFrom232, FailoverNodeByPriority) {
    expect_upgrade(update_from_232, R"({
      "security": {"firewall-failover": {"destination-address": "192.0.2.1", "vrrp-group": 1}},
      "dhcp-server": {"failovers": {"1": {"remote-address": "192.0.2.2", "remote-object-group": "og"},
                                    "blue": {"remote-address": "192.0.2.3", "keep": 1}}},
      "crypto-sync": {"local-address": "192.0.2.4", "remote-address": "192.0.2.5", "port": 1},
      "softgre-controller": {"peer-address": "192.0.2.6", "vrrp-group": 7, "name": "x"},
      "bras-global": {"peer-address": "192.0.2.7",
                      "brases": {"1": {"vrrp-group": 3}, "green": {"vrrp-group": 4}, "pink": {}}}
    })", R"({
      "security": {"firewall-failover": {}},
      "dhcp-server": {"failovers": {"1": {}, "blue": {"keep": 1}}},
      "crypto-sync": {"port": 1},
      "softgre-controller": {"name": "x", "failover": true},
      "bras-global": {"brases": {"1": {"failover": true}, "green": {"failover": true}, "pink": {}}},
      "failovers": {"1": {"remote-address": "192.0.2.1", "vrrp-group": 1},
                    "blue": {"remote-address": "192.0.2.3"},
                    "green": {"vrrp-group": 4}}
    })", 233);
    // The crypto synchronisation alone: its local address becomes the source.
    expect_upgrade(update_from_232, R"({"crypto-sync": {"local-address": "192.0.2.1"}, "softgre-controller": {}})",
                   R"({"crypto-sync": {}, "softgre-controller": {},
                       "failovers": {"1": {"ip-source": {"type": 1, "value": "192.0.2.1"}}}})",
                   233);
}

TEST(UpdateFrom232, FailoverBookkeeping) {
    // A zeroed entry has priority 0 and no active attributes, so the first source with a higher
    // priority can claim it.
    failover_vrf_entry e{};
    // An accepted call also records its priority in the entry, which the calls below are measured
    // against.
    EXPECT_EQ(need_to_update_failover_attrs(&e, "remote-address", 3), 1);
    EXPECT_EQ(e.priority, 3u);
    // An equal priority is accepted, so that one source can supply several attributes in turn.
    EXPECT_EQ(need_to_update_failover_attrs(&e, "vrrp-group", 3), 1);
    // A lower priority is refused, and the value already chosen stays.
    EXPECT_EQ(need_to_update_failover_attrs(&e, "vrrp-group", 2), 0);
    // Priority 9 would win, but "port" is not a failover attribute; the name is checked as well as
    // the number.
    EXPECT_EQ(need_to_update_failover_attrs(&e, "port", 9), 0);
    // A null entry is answered with 0, the same as a refusal.
    EXPECT_EQ(need_to_update_failover_attrs(nullptr, "vrrp-group", 9), 0);
    // The refused calls must not have raised the priority, or a later source with 3 would be shut
    // out.
    EXPECT_EQ(e.priority, 3u);
    set_active_attr(&e, "vrrp-group");
    set_active_attr(&e, "unknown");
    // "vrrp-group" owns bit 3 of the mask, and an unknown name sets no bit.
    EXPECT_EQ(e.active_attrs, 1u << 3);
}

// Every group and neighbor family with "next-hop-self" gets "all", whether the old value was true
// or false. Numbers are brought into range: "time-period" 600000 goes down to 525600, "holdtime" 1
// up to 2, "keepalive" 40000 down to 32767, and the OSPF intervals of 1 up to 2, while 3, 5 and
// 32767 pass unchanged. The process "cp-mgr" is taken out of the syslog match, and "aux 0" becomes
// "aux 1/0/0".
TEST(UpdateFrom232, RemainingEdits) {
    expect_upgrade(update_from_232, R"({
      "routing": {"bgps": {"u0 bgp 1": {"groups": {"g": {"afs": {"ipv4-unicast": {"next-hop-self": false, "x": 1}}}},
                                        "neighbors": {"n": {"afs": {"vpnv4-unicast": {"next-hop-self": true}}}}}}},
      "archive": {"time-period": 600000, "a": 1},
      "tunnels": {"openvpns": {"o": {"holdtime": 1, "keepalive": 40000, "z": 1}},
                  "gres": {"gre 1": {"nhrp": {"nhrp-maps": {"10.0.0.1 192.0.2.1": {}, "10.0.0.2 192.0.2.2": {},
                                                            "10.0.0.10 192.0.2.10": {}, "nomap": {}},
                                              "nhrp-nhses": {"10.0.0.10/32": {}, "10.0.0.3/32": {"no-register": true},
                                                             "10.0.0.1/32": {}}}},
                           "gre 2": {"nhrp": {"nhrp-maps": {"10.0.0.5 192.0.2.5": {}}}}}},
      "security": {"remote-access": {"openvpn-servers": {"s": {"holdtime": 5, "keepalive": 32767}}},
                   "screen-log-detailed": true,
                   "firewall-screen": {"ddos": {"log": true, "syn": 1}, "recon": {"log": false, "spoofing": true}},
                   "zone-pair-rules": {"1": {"match": {"source_mac": {"address": "any"},
                                                       "destination_mac": {"address": "00:11:22:33:44:55"}}}}},
      "ip-interfaces": {"ifaces": {"gre 1": {"ospf": {"dead-interval": 1, "wait-interval": 3},
                                             "ipv6-ospf": {"wait-interval": 1}}}},
      "access": {"lines": {"auxes": {"aux 0": {"speed": 9600}}}},
      "syslog": {"files": {"f": {"match": {"processes": {"cp-mgr": {}, "sshd": {}}}}}, "hosts": {"h": {"port": 1}}}
    })", R"({
      "routing": {"bgps": {"u0 bgp 1": {"groups": {"g": {"afs": {"ipv4-unicast": {"next-hop-self": "all", "x": 1}}}},
                                        "neighbors": {"n": {"afs": {"vpnv4-unicast": {"next-hop-self": "all"}}}}}}},
      "archive": {"time-period": 525600, "a": 1},
      "tunnels": {"openvpns": {"o": {"z": 1, "holdtime": 2, "keepalive": 32767}},
                  "gres": {"gre 1": {"nhrp": {"nhrp-maps": {"10.0.0.1 192.0.2.1": {}, "10.0.0.2 192.0.2.2": {},
                                                            "10.0.0.10 192.0.2.10": {}, "nomap": {}},
                                              "nhrp-nhses": {"10.0.0.10": {}, "10.0.0.1": {}, "10.0.0.2": {}}}},
                           "gre 2": {"nhrp": {"nhrp-maps": {"10.0.0.5 192.0.2.5": {}},
                                              "nhrp-nhses": {"10.0.0.5": {}}}}}},
      "security": {"remote-access": {"openvpn-servers": {"s": {"holdtime": 5, "keepalive": 32767}}},
                   "firewall-screen": {"ddos": {"syn": 1}, "recon": {"spoofing": true}},
                   "zone-pair-rules": {"1": {"match": {"source_mac": {"data_type": "any"},
                                                       "destination_mac": {"data_type": "mac", "data": "00:11:22:33:44:55"}}}},
                   "firewall-screen-log": {"ddos": true, "recon": false, "screen-log-detailed": true}},
      "ip-interfaces": {"ifaces": {"gre 1": {"ospf": {"dead-interval": 2, "wait-interval": 3},
                                             "ipv6-ospf": {"wait-interval": 2}}}},
      "access": {"lines": {"auxes": {"aux 1/0/0": {"speed": 9600}}}},
      "syslog": {"files": {"f": {"match": {"processes": {"sshd": {}}}}}, "hosts": {"h": {"port": 1}}},
      "failovers": {}
    })", 233);
    // Without any screen the detailed flag has nowhere to go.
    expect_upgrade(update_from_232, R"({"security": {"screen-log-detailed": true, "a": 1}})",
                   R"({"security": {"a": 1}, "failovers": {}})", 233);
}

TEST(UpdateFrom232, Failures) {
    const std::string step = "<update_from_232> ";
    // The cluster conversion runs first and reports the null root itself.
    expect_step_failure(update_from_232, "", step + "update_to_cluster_config error",
                        {null_line("update_to_cluster_config", "root")});
    // A numeric host name has no text to test for a unit prefix, so two lines appear: one from the
    // prefix test and one from the caller that got -1 back.
    expect_step_failure(update_from_232, R"({"hostname": {"name": 5}})", step + "update_to_cluster_config error",
                        {null_line("is_unit_object", "obj_str"),
                         "<@:cluster_update_hostname:#> IS_EQ check failed: is_cluster_config (-1 == -1) !!!"});
    // A source address that is no text fails without a line of its own.
    expect_step_failure(update_from_232, R"({"syslog": {"hosts": {"h": {"source-ip": 1}}}})",
                        step + "update_to_cluster_config error");
    // The brackets show lower bound, value and upper bound. The key is quoted without a "u0 "
    // before it, so the cluster conversion took "u7" for a unit prefix and left the range check to
    // the address sub-step.
    expect_step_failure(update_from_232, R"({"ip-interfaces": {"ifaces": {"loopback 1": {"static-addrs": {"u7 10.0.0.1/24": {}}}}}})",
                        step + "update_ip_addresses error",
                        {"<@:update_ip_addresses:#> OUT_OF_RANGE check failed: unit is really out of range (0 7 4) !!!",
                         "%ZEX_CONFIG-E-ERR: invalid element name format 'u7 10.0.0.1/24'"});
    // The unit is read as a signed number, which makes the lower bound matter: "u-2" arrives as -2
    // and fails there.
    expect_step_failure(update_from_232, R"({"ip-interfaces": {"ifaces": {"loopback 1": {"static-addrs": {"u-2 10.0.0.1/24": {}}}}}})",
                        step + "update_ip_addresses error",
                        {"<@:update_ip_addresses:#> OUT_OF_RANGE check failed: unit is really out of range (0 -2 4) !!!",
                         "%ZEX_CONFIG-E-ERR: invalid element name format 'u-2 10.0.0.1/24'"});
    // A unit without an address fails on its format alone, with no range line, because 1 is a
    // valid unit.
    expect_step_failure(update_from_232, R"({"ip-interfaces": {"ifaces": {"loopback 1": {"static-addrs": {"u1": {}}}}}})",
                        step + "update_ip_addresses error", {"%ZEX_CONFIG-E-ERR: invalid element name format 'u1'"});
    // A MAC address must be a text; the number fails with the step's message only.
    expect_step_failure(update_from_232, R"({"security": {"zone-pair-rules": {"1": {"match": {"source_mac": {"address": 1}}}}}})",
                        step + "update_security_zone_object_group_mac error");
    // The key differs from the valid "aux 0" by the missing space.
    expect_step_failure(update_from_232, R"({"access": {"lines": {"auxes": {"aux0": {}}}}})", step + "update_line_aux error",
                        {"<@:update_line_aux:#> IS_ME check failed: rc (9 >= 9) !!!"});
    // A "match" object must hold "processes"; an empty one is an error, not a match without
    // conditions. The quoted spelling is part of the expected log line.
    expect_step_failure(update_from_232, R"({"syslog": {"files": {"f": {"match": {}}}}})",
                        step + "update_match_process_name error",
                        {"%ZEX_CONFIG-E-ERR: element 'match' can't exists alone w/o element 'proccess'"});
}

}  // namespace
