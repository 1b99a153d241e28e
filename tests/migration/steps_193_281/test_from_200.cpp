// Upgrade from formats 200, 210 and 211.
#include "failure_check.hpp"

using namespace zex_test;

namespace {

// Runs the upgrade steps from formats 200, 210 and 211, which all lead to format 230, and compares
// complete configurations before and after. Several edits depend on data elsewhere in the tree:
// tunnels on interface addresses, IPsec VPNs on the tunnels that name them, IKE gateways on their
// policy. For that reason the inputs hold both sides of each relation, along with entries that
// must stay untouched. Steps 210 and 211 are checked on a short input, and failures are checked
// for step 200.
TEST(UpdateFrom200, TunnelLocalAddresses) {
    expect_upgrade(update_from_200, R"({
      "ip-interfaces": {"ifaces": {
        "gre 1": {"static-addrs": {"10.0.0.1/24": {}}},
        "gre 2": {"static-addrs": {"2001:db8::1/64": {}}},
        "loopback 1": {"static-addrs": {"10.0.0.3/32": {}}, "ospf": {"area": 0}},
        "gigabitethernet 1/0/1": {"static-addrs": {"10.0.0.5/24": {}}},
        "gigabitethernet 1/0/2": {"static-addrs": {"10.0.0.6/24": {}}},
        "gigabitethernet 1/0/3": {"vrrp": {"enable": true, "primary-virtual-ip": {"address": "10.0.0.7"}},
                                  "static-addrs": {}}
      }},
      "interfaces": {"ports": {"gigabitethernet 1/0/1": {"vrf-instance": "red"},
                               "gigabitethernet 1/0/2": {}}},
      "tunnels": {
        "gres": {"gre 1": {"local_address": "10.0.0.1", "enable": true},
                 "gre 2": {"local_address": "2001:db8::1", "enable": true},
                 "gre 3": {"local_address": "10.0.0.3", "enable": true}},
        "vtis": {"vti 1": {"local_address": "10.0.0.5", "enable": true, "vrf-instance": "red"},
                 "vti 2": {"local_address": "10.0.0.5", "enable": true},
                 "vti 3": {"local_address": "10.0.0.6", "enable": true},
                 "vti 4": {"local_address": "10.0.0.7", "enable": true},
                 "vti 5": {"local_address": "10.0.0.9"},
                 "vti 6": {"local_address": "10.0.0.3", "enable": true}}
      }
    })", R"({
      "ip-interfaces": {"ifaces": {
        "gre 1": {"static-addrs": {"10.0.0.1/24": {}}},
        "gre 2": {"static-addrs": {"2001:db8::1/64": {}}},
        "loopback 1": {"static-addrs": {"10.0.0.3/32": {}}, "ospf": {"area": 0, "cost": 10}},
        "gigabitethernet 1/0/1": {"static-addrs": {"10.0.0.5/24": {}}},
        "gigabitethernet 1/0/2": {"static-addrs": {"10.0.0.6/24": {}}},
        "gigabitethernet 1/0/3": {"vrrp": {"enable": true, "primary-virtual-ip": {"address": "10.0.0.7"}},
                                  "static-addrs": {}}
      }},
      "interfaces": {"ports": {"gigabitethernet 1/0/1": {"vrf-instance": "red"},
                               "gigabitethernet 1/0/2": {}}},
      "tunnels": {
        "gres": {"gre 1": {},
                 "gre 2": {"local_address": "2001:db8::1", "enable": true},
                 "gre 3": {"local_address": "10.0.0.3", "enable": true}},
        "vtis": {"vti 1": {"local_address": "10.0.0.5", "enable": true, "vrf-instance": "red"},
                 "vti 2": {},
                 "vti 3": {"local_address": "10.0.0.6", "enable": true},
                 "vti 4": {"local_address": "10.0.0.7", "enable": true},
                 "vti 5": {"local_address": "10.0.0.9"},
                 "vti 6": {"local_address": "10.0.0.3", "enable": true}}
      }
    })", 230);
}

// A VPN named under "nhrp-vpns" is forced to transport mode: v1 changes from tunnel, v2 gains the
// member and v3 already has it. v4 is named by no tunnel and stays empty, and the name v9 has no
// VPN, so none is created for it.
TEST(UpdateFrom200, NhrpSlaAndRouteMaps) {
    // "logging-enable" set to true replaces the old "logging" content with five flags that are all
    // on, so "old" is lost. In the route maps an empty "set-as-path" is removed, a default path
    // becomes a bare text, and plain community texts are wrapped in an object with type "plain".
    // Rule r2 is already in the new form and must come out unchanged, which guards against
    // wrapping a value twice.
    expect_upgrade(update_from_200, R"({
      "security": {"ipsec": {"vpns": {"v1": {"conn_type": "tunnel"}, "v2": {}, "v3": {"conn_type": "transport", "x": 1},
                                      "v4": {}}}},
      "tunnels": {"gres": {"gre 1": {"nhrp": {"nhrp-vpns": {"v1": {}, "v2": {}, "v3": {}, "v9": {}}}}}},
      "sla": {"logging": {"old": 1}, "logging-enable": true, "x": 1},
      "routing": {"route_map_rules": {
        "r1": {"set-as-path": {"as_path": ""}, "set-default-as-path": {"as_path": "100 200"},
               "match-as-path": {"as_path": "^1_"}, "match-community": "1:1", "match-extcommunity": "rt 1:1"},
        "r2": {"set-as-path": {"prepend": 1}, "match-community": {"type": "plain", "community": "2:2"}}
      }}
    })", R"({
      "security": {"ipsec": {"vpns": {"v1": {"conn_type": "transport"}, "v2": {"conn_type": "transport"},
                                      "v3": {"conn_type": "transport", "x": 1}, "v4": {}}}},
      "tunnels": {"gres": {"gre 1": {"nhrp": {"nhrp-vpns": {"v1": {}, "v2": {}, "v3": {}, "v9": {}}}}}},
      "sla": {"x": 1, "logging": {"delay": true, "error": true, "jitter": true, "losses": true, "status": true}},
      "routing": {"route_map_rules": {
        "r1": {"set-default-as-path": "100 200", "match-as-path": {"as-path": "^1_"},
               "match-community": {"type": "plain", "community": "1:1"},
               "match-extcommunity": {"type": "plain", "extcommunity": "rt 1:1"}},
        "r2": {"set-as-path": {"prepend": 1}, "match-community": {"type": "plain", "community": "2:2"}}
      }}
    })", 230);
    // When logging is disabled both members go, and the emptied "sla" object itself stays.
    expect_upgrade(update_from_200, R"({"sla": {"logging": {}, "logging-enable": false}})", R"({"sla": {}})", 230);
}

// The certificate identities of a public-key policy move to every gateway that refers to it, so g1
// and g3 both receive those of p1, and the policy keeps only the renamed "crypto-ca". The remote
// identity "peer" is stored as type "keyid" with its value. Policy p2 uses a shared key: its
// identity is dropped and g2 gains nothing.
TEST(UpdateFrom200, IkeIdentitiesAndRuleMatches) {
    // In the matches the group name "any" becomes a data type of its own without "data", while
    // another name such as "lan" becomes type "object-group" with the name as data. This holds for
    // addresses, ports and address-port pairs, in security and NAT rules alike. A match member
    // without a group reference, {"other": 1}, is left alone. Every user ends with the SSH method
    // "password", including "oper", who had "public-key".
    expect_upgrade(update_from_200, R"({
      "security": {
        "ike": {
          "policies": {"p1": {"authentication-method": "public-key", "certificate-local-id-any": true,
                              "certificate-remote-id": "peer", "certificate-ca": "ca"},
                       "p2": {"authentication-method": "shared-key", "certificate-local-id": "me"}},
          "gateways": {"g1": {"ike-policy": "p1"}, "g2": {"ike-policy": "p2"}, "g3": {"ike-policy": "p1"}}
        },
        "zone-pair-rules": {"1": {"match": {
          "source_address": {"object_group_network": "any"},
          "destination_address": {"object_group_network": "lan"},
          "source_port": {"object_group_service": "web"},
          "destination_address_port": {"other": 1}}}}
      },
      "nat": {"source": {"rulesets": {"s": {"rules": {"1": {"match": {"source_address_port": {"object_group_address_port": "ap"}}}}}}},
              "destination": {"rulesets": {"d": {"rules": {"1": {"match": {"destination_port": {"object_group_service": "any"}}},
                                                           "2": {}}}}}},
      "access": {"users": {"admin": {"privilege": 15}, "oper": {"ssh-authentication-method": "public-key"}}}
    })", R"({
      "security": {
        "ike": {
          "policies": {"p1": {"authentication-method": "public-key", "crypto-ca": "ca"},
                       "p2": {"authentication-method": "shared-key"}},
          "gateways": {"g1": {"ike-policy": "p1", "local-id-any": true, "remote-id-type": "keyid", "remote-id-value": "peer"},
                       "g2": {"ike-policy": "p2"},
                       "g3": {"ike-policy": "p1", "local-id-any": true, "remote-id-type": "keyid", "remote-id-value": "peer"}}
        },
        "zone-pair-rules": {"1": {"match": {
          "source_address": {"data_type": "any"},
          "destination_address": {"data_type": "object-group", "data": "lan"},
          "source_port": {"data_type": "object-group", "data": "web"},
          "destination_address_port": {"other": 1}}}}
      },
      "nat": {"source": {"rulesets": {"s": {"rules": {"1": {"match": {"source_address_port": {"data_type": "object-group", "data": "ap"}}}}}}},
              "destination": {"rulesets": {"d": {"rules": {"1": {"match": {"destination_port": {"data_type": "any"}}},
                                                           "2": {}}}}}},
      "access": {"users": {"admin": {"privilege": 15, "ssh-authentication-method": "password"},
                           "oper": {"ssh-authentication-method": "password"}}}
    })", 230);
}

TEST(UpdateFrom200, CertificateKeysAndSflowHosts) {
    expect_upgrade(update_from_200, R"({
      "tunnels": {"openvpns": {"o": {"certificate-ca": "a", "certificate-client-key": "b", "certificate-client-crt": "c",
                                     "certificate-dh": "d", "certificate-ta": "e", "certificate-crl": "f"}}},
      "mailservers": {"m": {"tls-server-key": "k", "tls-server-crt": "c"}},
      "security": {"remote-access": {"openvpn-servers": {"s": {"certificate-server-key": "k", "certificate-server-crt": "c"}}}},
      "radius": {"certificate-ca": "a", "certificate-server-key": "k"},
      "web": {"certificate-server-crt": "c", "crypto-cert": "old"},
      "sflow": {"hosts": {"192.168.1.10": {"port": 6343}, "10.0.0.1 1": {}}}
    })", R"({
      "tunnels": {"openvpns": {"o": {"crypto-ca": "a", "crypto-private-key": "b", "crypto-cert": "c",
                                     "crypto-dh": "d", "crypto-ta": "e", "crypto-crl": "f"}}},
      "mailservers": {"m": {"tls-private-key": "k", "tls-cert": "c"}},
      "security": {"remote-access": {"openvpn-servers": {"s": {"crypto-private-key": "k", "crypto-cert": "c"}}}},
      "radius": {"crypto-ca": "a", "crypto-private-key": "k"},
      "web": {"crypto-cert": "c"},
      "sflow": {"hosts": {"192.168.1.10 1": {"port": 6343}, "10.0.0.1 1 1": {}}}
    })", 230);
}

TEST(UpdateFrom200, FormatsTenAndElevenTakeTheSameEdits) {
    const char *in = R"({"access": {"users": {"u": {}}}, "sflow": {"hosts": {"h": {}}}})";
    const char *out = R"({"access": {"users": {"u": {"ssh-authentication-method": "password"}}},
                          "sflow": {"hosts": {"h 1": {}}}})";
    ZEXlog_syslog_output(0);
    // With the debug flag on, each step logs a line with its own format, which proves that the
    // intended step ran although both give the same result.
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 1, 1);
    const std::pair<UpgradeStep, const char *> steps[] = {
        {update_from_210, "%ZEX_CONFIG-D-DBG: <update_from_210> updating from 210"},
        {update_from_211, "%ZEX_CONFIG-D-DBG: <update_from_211> updating from 211"}};
    for (const auto &[step, line] : steps) {
        // Cleared for each step, since the check below wants exactly one line.
        ZEXlog_capture_clear();
        expect_upgrade(step, in, out, 230);
        expect_lines(captured(), {line});
    }
    // The flag outlives the test; left on, it would add debug lines to later tests that compare
    // the whole capture.
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 1, 0);
}

TEST(UpdateFrom200, Failures) {
    const std::string rm = "<update_from_200> update_route_map_rules_from_200 error";
    // The OSPF sub-step is the first to use the root, so it is the one that reports the null.
    expect_step_failure(update_from_200, "", "<update_from_200> update_ip_ifaces_ospf_from_200 error",
                        {null_line("update_ip_ifaces_ospf_from_200", "root")});
    // A number in "as_path" has no text, which is an error; an empty text, as in
    // NhrpSlaAndRouteMaps, is valid and removes the attribute.
    expect_step_failure(update_from_200, R"({"routing": {"route_map_rules": {"r": {"set-as-path": {"as_path": 5}}}}})",
                        rm, {null_line("update_bgp_set_as_path_attr_to_230", "val")});
    // Unlike an absent "match-as-path", an object without its "as_path" member fails the step.
    expect_step_failure(update_from_200, R"({"routing": {"route_map_rules": {"r": {"match-as-path": {}}}}})", rm,
                        {null_line("update_bgp_match_attr_to_230", "as_path")});
    // A group name that is no text fails without a line from the sub-step, so the empty list of
    // own lines is part of the check.
    expect_step_failure(update_from_200,
                        R"({"security": {"zone-pair-rules": {"1": {"match": {"source_port": {"object_group_service": 1}}}}}})",
                        "<update_from_200> update_security_zone_pair_rules_from_200 error");
    // The array fails in the same silent way, here in a destination rule set.
    expect_step_failure(update_from_200,
                        R"({"nat": {"destination": {"rulesets": {"d": {"rules": {"1": {"match": {"source_address": {"object_group_network": []}}}}}}}}})",
                        "<update_from_200> update_nat_ruleset_from_200 error");
}

}  // namespace
