// Upgrade from format 240.
#include "failure_check.hpp"

using namespace zex_test;

namespace {

// Thresholds move from flat keys to one object per measure: "losses-high": 30 becomes "losses":
// {"high-value": 30}, and the two delay keys share one "delay" object. Unrelated keys such as
// "other" survive, and test "u", which has no thresholds, stays empty. Neighbour eligibility is
// inverted in storage: an explicit true is dropped, while a neighbour without the key gains
// "eligible": false. An absent key therefore means the opposite after the upgrade, and this
// applies to both the IPv4 and the IPv6 OSPF lists.
TEST(UpdateFrom240, SlaThresholdsConntrackAndEligibility) {
    expect_upgrade(update_from_240, R"({
      "sla": {"tests": {"t": {"threshold": {"losses-high": 30, "delay-high": 5, "delay-low": 1, "other": 1}}, "u": {}}},
      "security": {"firewall-failover": {"port": 1}, "x": 1},
      "ip-interfaces": {"ifaces": {"vlan 1": {"ospf": {"neighbors": {"10.0.0.1": {"eligible": true}, "10.0.0.2": {}}},
                                              "ipv6-ospf": {"neighbors": {"fe80::1": {}}}}}}
    })", R"({
      "sla": {"tests": {"t": {"threshold": {"other": 1, "losses": {"high-value": 30},
                                            "delay": {"high-value": 5, "low-value": 1}}}, "u": {}}},
      "security": {"x": 1, "firewall-failovers": {"1": {"port": 1}}},
      "ip-interfaces": {"ifaces": {"vlan 1": {"ospf": {"neighbors": {"10.0.0.1": {}, "10.0.0.2": {"eligible": false}}},
                                              "ipv6-ospf": {"neighbors": {"fe80::1": {"eligible": false}}}}}}
    })", 280);
}

// Ranges are compared in document order, and an earlier range normally wins. With 100-200 first,
// 150-300 is trimmed to 201-300; with 150-300 first, 100-200 is trimmed to 100-149. A later range
// lying wholly inside an earlier one disappears. The exception is an earlier range strictly inside
// a later one: 150-200 is removed in favour of 100-300. If both start at the same number, the
// earlier one stays and the later keeps its tail, so 100-150 and 100-200 give 151-200.
TEST(UpdateFrom240, AsRangesBecomeDisjoint) {
    // Both strings hold just the "as-ranges" object; the loop supplies the tree around it.
    struct Case {
        const char *in, *out;
    } cases[] = {
        {R"({"100-200": {}, "150-300": {}})", R"({"100-200": {}, "201-300": {}})"},
        {R"({"100-300": {}, "150-200": {}})", R"({"100-300": {}})"},
        {R"({"150-200": {}, "100-300": {}})", R"({"100-300": {}})"},
        {R"({"150-300": {}, "100-200": {}})", R"({"150-300": {}, "100-149": {}})"},
        {R"({"100-200": {}, "300-400": {}})", R"({"100-200": {}, "300-400": {}})"},
        {R"({"100-200": {}, "100-150": {}})", R"({"100-200": {}})"},
        {R"({"100-150": {}, "100-200": {}})", R"({"100-150": {}, "151-200": {}})"},
    };
    for (const Case &c : cases) {
        // Every case runs through the same assertion, so the input is attached to tell which one
        // failed.
        SCOPED_TRACE(c.in);
        // The expected wrapper differs from the input wrapper because the same upgrade also
        // renames BGP "65000" to "u0 65000". The six closing braces match the six objects opened
        // before the ranges.
        expect_upgrade(update_from_240,
                       std::string(R"({"routing": {"bgps": {"65000": {"listen-ranges": {"10.0.0.0/8": {"as-ranges": )") +
                           c.in + "}}}}}}",
                       std::string(R"({"routing": {"bgps": {"u0 65000": {"listen-ranges": {"10.0.0.0/8": {"as-ranges": )") +
                           c.out + "}}}}}}",
                       280);
    }
}

// A VPN loses "enable" when its gateway's peer and a remote subnet of that gateway disagree about
// "any": an any-peer with a specific network, or a fixed peer address with an "any" subnet. The
// key is removed, not set to false, so expected trees must omit it.
TEST(UpdateFrom240, IpsecVpnEnables) {
    // Builds a tree with one gateway "g", one subnet key and one enabled VPN that refers to "g",
    // so each case varies just the two parts that the check looks at.
    const auto tree = [](const char *gateway, const char *subnet) {
        return std::string(R"({"security": {"ike": {"gateways": {"g": )") + gateway +
               R"(}, "subnets": {")" + subnet + R"(": {}}}, "ipsec": {"vpns": {"v": {"enable": true, "ike": {"gateway": "g"}}}}}})";
    };
    // The same tree as above but without "enable"; the two templates must stay identical
    // otherwise, or a case would fail for an unrelated difference.
    const auto disabled = [](const char *gateway, const char *subnet) {
        return std::string(R"({"security": {"ike": {"gateways": {"g": )") + gateway +
               R"(}, "subnets": {")" + subnet + R"(": {}}}, "ipsec": {"vpns": {"v": {"ike": {"gateway": "g"}}}}}})";
    };
    // The subnet's data is all in its key: gateway name, "r" for remote or "l" for local, then the
    // address. The trailing spaces belong to the key and must be kept.
    const char *remote_any = "g r any  ";
    const char *remote_net = "g r 10.0.0.0/8  ";
    expect_upgrade(update_from_240, tree(R"({"remote-client": true, "remote-address-any": true})", remote_net),
                   disabled(R"({"remote-client": true, "remote-address-any": true})", remote_net), 280);
    expect_upgrade(update_from_240, tree(R"({"remote-client": false, "remote-address": "1.1.1.1"})", remote_any),
                   disabled(R"({"remote-client": false, "remote-address": "1.1.1.1"})", remote_any), 280);
    expect_upgrade(update_from_240, tree(R"({"remote-address-any": true})", remote_any),
                   tree(R"({"remote-address-any": true})", remote_any), 280);
    expect_upgrade(update_from_240, tree(R"({"remote-address-any": true})", remote_net),
                   disabled(R"({"remote-address-any": true})", remote_net), 280);
    // A gateway with neither "remote-address" nor "remote-address-any" gives nothing to compare
    // with, so even an "any" subnet leaves the VPN enabled.
    expect_upgrade(update_from_240, tree(R"({"mode": "x"})", remote_any), tree(R"({"mode": "x"})", remote_any), 280);
    // Local subnets and subnets of other gateways do not count.
    expect_upgrade(update_from_240, tree(R"({"remote-address-any": true})", "g l 10.0.0.0/8  "),
                   tree(R"({"remote-address-any": true})", "g l 10.0.0.0/8  "), 280);
    expect_upgrade(update_from_240, tree(R"({"remote-address": "1.1.1.1"})", "h r any  "),
                   tree(R"({"remote-address": "1.1.1.1"})", "h r any  "), 280);
}

// BGP names gain the prefix "u0 ", and the redistribution lists that refer to them must change in
// the same step or they would point at names that no longer exist. The contents move along with
// the key, as "metric": 1 shows. The two protocols with an "ipv6_redist_bgps" list differ: under
// "isises" its key "2" becomes "u0 2", while under "ipv6_rip" the key "5" is expected unchanged.
TEST(UpdateFrom240, UnitPrefixOfBgpNames) {
    expect_upgrade(update_from_240, R"({"routing": {
        "bgps": {"65000": {"afs": {"ipv4-unicast": {"redist_bgps": {"65001": {}}}}}},
        "ospfs": {"1": {"redist_bgps": {"65000": {"metric": 1}}}},
        "ipv6_ospfs": {"1": {"redist_bgps": {"65000": {}}}},
        "isises": {"a": {"redist_bgps": {"1": {}}, "ipv6_redist_bgps": {"2": {}}}},
        "rip": {"redist_bgps": {"3": {}}},
        "ipv6_rip": {"redist_bgps": {"4": {}}, "ipv6_redist_bgps": {"5": {}}}}})",
                   R"({"routing": {
        "bgps": {"u0 65000": {"afs": {"ipv4-unicast": {"redist_bgps": {"u0 65001": {}}}}}},
        "ospfs": {"1": {"redist_bgps": {"u0 65000": {"metric": 1}}}},
        "ipv6_ospfs": {"1": {"redist_bgps": {"u0 65000": {}}}},
        "isises": {"a": {"redist_bgps": {"u0 1": {}}, "ipv6_redist_bgps": {"u0 2": {}}}},
        "rip": {"redist_bgps": {"u0 3": {}}},
        "ipv6_rip": {"redist_bgps": {"u0 4": {}}, "ipv6_redist_bgps": {"5": {}}}}})",
                   280);
}

TEST(UpdateFrom240, VtiEndpointsAndUnnumbered) {
    // An unnumbered reference survives only if both interfaces are in the same VRF. Port 1/0/1 is
    // in "red" but "loopback 1" has no VRF, so the reference goes; subinterface 1/0/3.10 and
    // "loopback 2" are both in "red", so theirs stays. Port 1/0/2 has no entry under "ports" and
    // counts as having no VRF, which matches "loopback 1". Underscore keys such as "security_zone"
    // change to hyphens along the way.
    expect_upgrade(update_from_240, R"({
      "ip-interfaces": {"ifaces": {
        "gre 1": {"static-addrs": {"u0 10.0.0.1/24": {}}},
        "gigabitethernet 1/0/1": {"ipv4-unnumbered": "loopback 1"},
        "gigabitethernet 1/0/2": {"ipv6-unnumbered": "loopback 1"},
        "gigabitethernet 1/0/3.10": {"ipv4-unnumbered": "loopback 2"}
      }},
      "interfaces": {"ports": {"gigabitethernet 1/0/1": {"vrf-instance": "red", "load_average": 5}},
                     "subs": {"gigabitethernet 1/0/3.10": {"vrf-instance": "red"}},
                     "loopbacks": {"loopback 1": {}, "loopback 2": {"vrf-instance": "red", "security_zone": "z"}}},
      "bridges": {"bridge 1": {"security_zone": "lan"}},
      "tunnels": {"vtis": {
        "vti 1": {"local-interface": "gre 1", "remote_address": "192.0.2.1", "enable": true},
        "vti 2": {"local_address": "10.0.0.1", "local-interface": "x", "remote_address": "192.0.2.1", "enable": true},
        "vti 3": {"local_address": "10.0.0.1", "remote_address": "192.0.2.1", "vrf-instance": "red", "enable": true},
        "vti 4": {"local_address": "10.0.0.1", "remote_address": "192.0.2.2", "enable": true},
        "vti 5": {"local_address": "10.0.0.1", "remote_address": "192.0.2.2"}
      }}
    })", R"({
      "ip-interfaces": {"ifaces": {
        "gre 1": {"static-addrs": {"u0 10.0.0.1/24": {}}},
        "gigabitethernet 1/0/1": {},
        "gigabitethernet 1/0/2": {"ipv6-unnumbered": "loopback 1"},
        "gigabitethernet 1/0/3.10": {"ipv4-unnumbered": "loopback 2"}
      }},
      "interfaces": {"ports": {"gigabitethernet 1/0/1": {"vrf-instance": "red", "load-average": 5}},
                     "subs": {"gigabitethernet 1/0/3.10": {"vrf-instance": "red"}},
                     "loopbacks": {"loopback 1": {}, "loopback 2": {"vrf-instance": "red", "security-zone": "z"}}},
      "bridges": {"bridge 1": {"security-zone": "lan"}},
      "tunnels": {"vtis": {
        "vti 1": {"local-interface": "gre 1", "remote-address": "192.0.2.1", "enable": true},
        "vti 2": {"local-address": "10.0.0.1"},
        "vti 3": {"local-address": "10.0.0.1", "remote-address": "192.0.2.1", "vrf-instance": "red", "enable": true},
        "vti 4": {"local-address": "10.0.0.1", "remote-address": "192.0.2.2", "enable": true},
        "vti 5": {"local-address": "10.0.0.1"}
      }}
    })", 280);
}

TEST(UpdateFrom240, WireguardVpnsApplicationsSyslogAndSpoofing) {
    // Application names are replaced, dropped or merged: "skype" becomes "skype-teams", "redis"
    // becomes "resp", "msn" vanishes, and "office365" folds into the existing "microsoft365"
    // without creating a duplicate. Syslog files remain only with an acceptable path, so the one
    // climbing out through ".." and the one with an unknown prefix are removed and the upgrade
    // still succeeds.
    expect_upgrade(update_from_240, R"({
      "security": {
        "remote-access": {"wireguard-servers": {"w": {"peers": {"p": {"subnet": "og1"}, "q": {}}}}},
        "ipsec": {"vpns": {"v1": {"enable": true, "ike": {"gateway": "g"}}, "v2": {"enable": true, "ike": {"gateway": "h"}}}},
        "ike": {"gateways": {"g": {"mode": "route-based", "bind-interface": "vti 1"},
                             "h": {"mode": "route-based", "bind-interface": "vti 2"}}},
        "firewall-screen": {"recon": {"spoofing": true, "x": 1}},
        "ipv6-firewall-screen": {"recon": {"y": 1}}
      },
      "ip-interfaces": {"ifaces": {"vti 1": {"static-addrs": {}}, "vti 2": {"static-addrs": {"u0 10.0.0.1/30": {}}}}},
      "tunnels": {"wireguards": {"wg 1": {"peers": {"p": {"subnet": "og2"}, "r": {"subnet": "10.8.0.0/24"},
                                                    "s": {"subnet": "10.9.0.1-10.9.0.5"}}}}},
      "object-group": {"applications": {"a": {"apps": {"skype": {}, "msn": {}, "http": {}, "dns": {}}},
                                        "b": {"other": 1},
                                        "c": {"apps": {"office365": {}, "microsoft365": {}, "redis": {}}}}},
      "syslog": {"files": {"flash:syslog/messages": {}, "flash:../../etc": {}, "no-such:thing": {}}}
    })", R"({
      "security": {
        "remote-access": {"wireguard-servers": {"w": {"peers": {"p": {"subnet": "og1",
            "access-addresses": {"data_type": "object-group", "data": "og1"}}, "q": {}}}}},
        "ipsec": {"vpns": {"v1": {"ike": {"gateway": "g"}}, "v2": {"enable": true, "ike": {"gateway": "h"}}}},
        "ike": {"gateways": {"g": {"mode": "route-based", "bind-interface": "vti 1"},
                             "h": {"mode": "route-based", "bind-interface": "vti 2"}}},
        "firewall-screen": {"recon": {"x": 1, "spoofing": {"spoofing-enable": true}}},
        "ipv6-firewall-screen": {"recon": {"y": 1}}
      },
      "ip-interfaces": {"ifaces": {"vti 1": {"static-addrs": {}}, "vti 2": {"static-addrs": {"u0 10.0.0.1/30": {}}}}},
      "tunnels": {"wireguards": {"wg 1": {"peers": {"p": {"subnet": "og2", "access-addresses": {"data_type": "object-group", "data": "og2"}},
          "r": {"subnet": "10.8.0.0/24", "access-addresses": {"data_type": "prefix", "data": "10.8.0.0/24"}},
          "s": {"subnet": "10.9.0.1-10.9.0.5", "access-addresses": {"data_type": "address-range", "data": "10.9.0.1-10.9.0.5"}}}}}},
      "object-group": {"applications": {"a": {"apps": {"dns": {}, "http": {}, "skype-teams": {}}},
                                        "b": {"other": 1},
                                        "c": {"apps": {"microsoft365": {}, "resp": {}}}}},
      "syslog": {"files": {"flash:syslog/messages": {}}}
    })", 280);
}

TEST(UpdateFrom240, Failures) {
    const std::string step = "<update_from_240> ";
    expect_step_failure(update_from_240, "", step + "update_sla_thresholds error", {null_line("update_from_240", "root")});
    // One malformed range key is enough to fail the whole upgrade, even though "1-2" beside it is
    // valid.
    expect_step_failure(update_from_240,
                        R"({"routing": {"bgps": {"1": {"listen-ranges": {"l": {"as-ranges": {"1-2": {}, "x": {}}}}}}}})",
                        step + "update_bgp_as_range_from_240 error");
    // These two lines end each of the three unnumbered failures below: the error travels outward
    // from the name lookup through the VRF check to the reference update, and each level logs its
    // own line.
    const std::string vrf_failed = "%ZEX_CONFIG-E-ERR: <check_unnumbered_vrf_match:#> find_name_interface_and_vrf failed";
    const std::string ref_failed =
        "%ZEX_CONFIG-E-ERR: <update_unnumbered_iface_reference:#> check_unnumbered_vrf_match failed";
    // "vlan 5" splits into a type and a number, but the type is refused. The next case, "nothing",
    // cannot be split at all, so its first line differs and the rest of the chain is the same.
    expect_step_failure(update_from_240,
                        R"({"interfaces": {}, "ip-interfaces": {"ifaces": {"loopback 1": {"ipv4-unnumbered": "vlan 5"}}}})",
                        "",
                        {"%ZEX_CONFIG-E-ERR: <process_string:#> incorrect name interface 'vlan' '5'",
                         "%ZEX_CONFIG-E-ERR: <find_name_interface_and_vrf:#> type name iface is missng", vrf_failed,
                         ref_failed});
    expect_step_failure(update_from_240,
                        R"({"interfaces": {}, "ip-interfaces": {"ifaces": {"loopback 1": {"ipv4-unnumbered": "nothing"}}}})",
                        "",
                        {"%ZEX_CONFIG-E-ERR: <process_string:#> incorrect input 'nothing'",
                         "%ZEX_CONFIG-E-ERR: <find_name_interface_and_vrf:#> type name iface is missng", vrf_failed,
                         ref_failed});
    // "loopback 2" is a well-formed name, so no parsing error is expected; the lookup fails
    // because this tree has no "interfaces" object, which the two cases above supply as an empty
    // one.
    expect_step_failure(update_from_240, R"({"ip-interfaces": {"ifaces": {"loopback 1": {"ipv4-unnumbered": "loopback 2"}}}})",
                        "",
                        {"%ZEX_CONFIG-E-ERR: <find_name_interface_and_vrf:#> invalid interface type interfaces", vrf_failed,
                         ref_failed});
}

}  // namespace
