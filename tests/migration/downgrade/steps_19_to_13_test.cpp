// The downgrade steps from format 20 down to 13, each on a whole tree.
#include "migration/downgrade/downgrade_fixture.hpp"

using namespace zex_test;

namespace {

using Steps = Downgrade;

// The input keeps its version_format of 25 through each of these steps: a step reports the format
// it reached only by its return value and leaves the version item as it found it. The step to 22
// does convert some keys, but this tree holds none of them.
TEST_F(Steps, PassThroughStepsChangeNothing) {
    const struct {
        DowngradeStep step;
        // Kept apart from the step because the number in a step's name need not be its result:
        // downgrade_to_190 returns 24.
        int result;
    } cases[] = {{downgrade_to_15, 15}, {downgrade_to_20, 20}, {downgrade_to_21, 21},
                 {downgrade_to_22, 22}, {downgrade_to_23, 23}, {downgrade_to_190, 24}};
    for (const auto &c : cases) {
        expect_downgrade(c.step, "{}", "{}", c.result);
        expect_downgrade(c.step, R"({"a":{"b":1},"version":{"version_format":25}})",
                         R"({"a":{"b":1},"version":{"version_format":25}})", c.result);
    }
}

// One application may become several or none: tls gives ssl and ssl-no-cert, skype also gives
// lync, zoom gives nothing. Each result moves out of its group into the shared apps list under
// "group app", so g1's dns becomes "g1 dns". A tracking condition moves under its track as "cond
// vrrp N", with cond-op "unequal" when vrrp-mode-not is true and "equal" when it is absent. The
// condition in vrf red is dropped without a refusal, and track 2, which has no other, disappears
// with it. An ips-mode of inline turns into ips-enable, while gi2 without a mode gets no flag.
TEST_F(Steps, To19FailoverApplicationsTrackingAndIps) {
    // Together these names make a key of 40 + 1 + 30 = 71 characters, which has to come out whole:
    // a cut key would no longer name its group and application.
    const std::string long_group(40, 'g'), long_app(30, 'a');
    expect_downgrade(downgrade_to_19,
                     R"({"dhcp-server":{"failovers":{"1":{"peer":"10.0.0.2"}},"x":1},
                        "object-group":{"applications":{
                            "g1":{"apps":{"tls":{},"zoom":{},"dns":{}}},
                            "g2":{"description":"no apps"},
                            "g3":{"apps":{"skype":{},"citrix":{},"hangout-duo":{},"whatsapp-call":{}}},
                            ")" + long_group + R"(":{"apps":{")" + long_app + R"(":{}}}}},
                        "tracking":{"conditions":{
                            "track 1 vrrp 1 vrf 1":{"vrrp-state":"master"},
                            "track 1 vrrp 2 vrf 1":{"vrrp-state":"backup","vrrp-mode-not":true},
                            "track 2 vrrp 3 vrf red":{"vrrp-state":"master"},
                            "track 3 vrrp 4 vrf 1":{"vrrp-state":"init"}},
                          "tracks":{"track 1":{"enable":true},"track 2":{},"track 3":{}}},
                        "ip-interfaces":{"ifaces":{"gi1":{"ips-mode":"inline","mtu":1500},"gi2":{}}}})",
                     R"({"dhcp-server":{"x":1,"failover":{"peer":"10.0.0.2"}},
                        "object-group":{"applications":{"g1":{},"g2":{"description":"no apps"},"g3":{},")" +
                         long_group + R"(":{}},
                          "apps":{"g1 dns":{},"g1 ssl":{},"g1 ssl-no-cert":{},
                                  "g3 skype":{},"g3 citrix":{},"g3 lync":{},"g3 citrix-online":{},
                                  "g3 google-hangout":{},"g3 whatsappvoice":{},")" +
                         long_group + " " + long_app + R"(":{}}},
                        "ip-interfaces":{"ifaces":{"gi1":{"mtu":1500,"ips-enable":true},"gi2":{}}},
                        "routing":{"trackings":{
                          "track 1":{"conds":{"cond vrrp 1":{"cond-op":"equal","vrrp-state":"master"},
                                              "cond vrrp 2":{"cond-op":"unequal","vrrp-state":"backup"}},
                                     "enable":true},
                          "track 3":{"conds":{"cond vrrp 4":{"cond-op":"equal","vrrp-state":"init"}}}}}})",
                     19);
}

// A missing conditions list is logged but does not stop the step, which still returns 19 and
// leaves the tracks in their old place. The reverse case, conditions without tracks, is refused in
// the next test.
TEST_F(Steps, To19TrackingWithoutConditionsStays) {
    expect_downgrade(downgrade_to_19, R"({"tracking":{"tracks":{}}})", R"({"tracking":{"tracks":{}}})", 19);
    EXPECT_TRUE(logged("PTR_IS_NULL: conditions_json"));
}

// The rows get one check further each time: the tracks list is absent, the condition's key does
// not scan ("track x" yields none of its three values), the track it names is not in the list, and
// the condition holds no vrrp-state.
TEST_F(Steps, To19Refusals) {
    const struct {
        const char *in, *line;
    } cases[] = {
        {R"({"tracking":{"conditions":{}}})", "PTR_IS_NULL: tracks_json"},
        {R"({"tracking":{"conditions":{"track x":{}},"tracks":{}}})", "IS_NE check failed: rc (0 != 3)"},
        {R"({"tracking":{"conditions":{"track 1 vrrp 1 vrf 1":{"vrrp-state":"m"}},"tracks":{}}})", "PTR_IS_NULL: track_json"},
        {R"({"tracking":{"conditions":{"track 1 vrrp 1 vrf 1":{}},"tracks":{"track 1":{}}}})", "PTR_IS_NULL: vrrp_state_json"},
    };
    for (const auto &c : cases) expect_refused(downgrade_to_19, c.in, c.line);
    // The rows above have filled the captured log, so it is emptied first; otherwise one of their
    // lines could satisfy the check for the null root.
    ZEXlog_capture_clear();
    EXPECT_EQ(downgrade_to_19(nullptr), -1);
    EXPECT_TRUE(logged("downgrade_tracking_to_19:"));
}

TEST_F(Steps, To18FirstRemoteOnly) {
    expect_downgrade(downgrade_to_18,
                     R"({"tunnels":{"openvpns":{
                          "t1":{"remotes":{"10.0.0.1:1194":{},"10.0.0.2:1195":{}},"holdtime":5,"keepalive":3,"x":1},
                          "t2":{"remotes":{"vpn.example.net:1195":{}}},
                          "t3":{"remotes":{"2001:db8::1:443":{}}},
                          "t4":{"remotes":{},"holdtime":5}}}})",
                     R"({"tunnels":{"openvpns":{
                          "t1":{"x":1,"remote-address":"10.0.0.1"},
                          "t2":{"remote-address":"vpn.example.net","remote-port":1195},
                          "t3":{"remote-address":"2001:db8::1","remote-port":443},
                          "t4":{"holdtime":5}}}})",
                     18);
    // Without an openvpns list there is nothing to convert, and that counts as success.
    expect_downgrade(downgrade_to_18, R"({"tunnels":{}})", R"({"tunnels":{}})", 18);
}

// The three keys have no colon, a port that is not a number, and an empty address before the
// colon. The message quotes the whole key, so the user can find the tunnel's entry in the file.
TEST_F(Steps, To18RefusesARemoteWithoutPort) {
    for (const char *key : {"10.0.0.1", "10.0.0.1:x", ":1194"}) {
        expect_refused(downgrade_to_18, std::string(R"({"tunnels":{"openvpns":{"t":{"remotes":{")") + key + R"(":{}}}}}})",
                       std::string("%ZEX_CONFIG-E-ERR: <downgrade_tunnels_openvpns_to_18> wrong '") + key + "' name format");
    }
    // An address of 46 characters is refused, not shortened, even though its port is well formed;
    // a shortened one would point the tunnel at another host.
    const std::string too_long(46, 'a');
    expect_refused(downgrade_to_18, R"({"tunnels":{"openvpns":{"t":{"remotes":{")" + too_long + R"(:1194":{}}}}}})",
                   "wrong '" + too_long + ":1194' name format");
}

TEST_F(Steps, To17BridgesAndBgp) {
    expect_downgrade(downgrade_to_17,
                     R"({"bridges":{"bridge 1":{"protected-mode":"radius","a":1},"bridge 2":{"protected-mode":"none"},
                                    "bridge 3":{"protected-mode":"local"},"bridge 4":{}},
                        "routing":{"bgps":{"bgp 1":{"router-id":"1.1.1.1","as":1,"auth-algorithm":"md5"}},
                          "bgp-neighbors":{"10.0.0.1 1":{"bfd-enable":true,"update-source":"lo"},"10.0.0.2 1 vrf red":{}},
                          "bgp-groups":{"g":{"out-route-map":"m","bfd-enable":true,"in-pl":"p"}},
                          "bgp-afs":{"ipv4 bgp 1":{"networks":{"10.0.0.0/8":{}},"redist_static":{},"other":1}},
                          "bgp-af-neighbors":{
                            "neighbor 10.0.0.1 af ipv4 bgp 1":{"in-pl":"p4","next-hop-self":true,"unknown":1},
                            "neighbor 10.0.0.2 af ipv6 bgp 1 vrf red":{"out-route-map":"rm","preference":5}}}})",
                     R"({"bridges":{"bridge 1":{"a":1,"forward-disable":true},"bridge 2":{},
                                    "bridge 3":{"forward-disable":true},"bridge 4":{}},
                        "routing":{"bgps":{"bgp 1":{"router_id":"1.1.1.1","as":1,"auth_algorithm":"md5",
                                                    "networks":{"10.0.0.0/8":{}},"redist_static":{}}},
                          "bgp-neighbors":{"10.0.0.1 1":{"bfd_enable":true,"update_source":"lo","in_pl":"p4","next-hop-self":true},
                                           "10.0.0.2 1 vrf red":{"preference":5,"out_route_map":"rm"}},
                          "bgp-groups":{"g":{"out_route_map":"m","bfd_enable":true,"in_pl":"p"}}}})",
                     17);
}

// An address family keys its networks with the word "network"; the
// instance of format 17 keys them by the bare prefix.
// Format 19 names an element's bridge group "bridge_group".
TEST_F(Steps, To19BridgeGroupsTakeTheirUnderscoredKey) {
    // An element that already holds bridge_group keeps both keys with their own values, 4 and 5,
    // so the rename neither overwrites a value nor adds the key twice. The bridge-group under
    // bridges stays because only the interface and tunnel lists are renamed.
    Json j = parse(R"({"interfaces":{"ports":{"p":{"bridge-group":1,"x":1}},"trunks":{"t":{"bridge-group":2}},"qinqs":{"q":{"bridge-group":3}},
                                     "subs":{"s":{"bridge-group":4,"bridge_group":5}}},
                       "tunnels":{"gres":{"g":{"bridge-group":6}},"l2tpv3s":{"l":{"bridge-group":7}},"openvpns":{"o":{"bridge-group":8}},
                                  "subs":{"s":{"bridge-group":9}}},
                       "bridges":{"bridge 1":{"bridge-group":1}}})");
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(downgrade_to_19(j.get()), 19);
    EXPECT_EQ(compact(j.get()),
              compact(R"({"interfaces":{"ports":{"p":{"bridge_group":1,"x":1}},"trunks":{"t":{"bridge_group":2}},"qinqs":{"q":{"bridge_group":3}},
                                     "subs":{"s":{"bridge-group":4,"bridge_group":5}}},
                       "tunnels":{"gres":{"g":{"bridge_group":6}},"l2tpv3s":{"l":{"bridge_group":7}},"openvpns":{"o":{"bridge_group":8}},
                                  "subs":{"s":{"bridge_group":9}}},
                       "bridges":{"bridge 1":{"bridge-group":1}}})"));
}

TEST_F(Steps, To17NetworksLoseTheirWord) {
    Json j = parse(R"({"routing":{"bgps":{"bgp 1":{"as":1}},
                          "bgp-afs":{"af ipv4-unicast bgp 1":{"networks":{"network 10.0.0.0/8":{"x":1},"192.0.2.0/24":{},"networks 1":{}}}}}})");
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(downgrade_to_17(j.get()), 17);
    EXPECT_EQ(compact(j.get()),
              compact(R"({"routing":{"bgps":{"bgp 1":{"as":1,"networks":{"10.0.0.0/8":{"x":1},"192.0.2.0/24":{},"networks 1":{}}}}}})"));
}

TEST_F(Steps, To17Refusals) {
    const struct {
        const char *in, *line;
    } cases[] = {
        {R"({"routing":{"bgps":{},"bgp-afs":{"ipv4":{}}}})", "PTR_IS_NULL: bgp_str"},
        {R"({"routing":{"bgps":{},"bgp-afs":{"ipv4 bgp 2":{}}}})", "PTR_IS_NULL: bgp"},
        {R"({"routing":{"bgp-neighbors":{},"bgp-af-neighbors":{"neighbor 1.1.1.1":{}}}})", "IS_LT check failed: count (1 < 3)"},
        {R"({"routing":{"bgp-neighbors":{},"bgp-af-neighbors":{"neighbor 1.1.1.1 af ipv4 bgp 1":{}}}})",
         "PTR_IS_NULL: bgp_neighbor"},
    };
    for (const auto &c : cases) expect_refused(downgrade_to_17, c.in, c.line);
}

TEST_F(Steps, To16CommunitiesRouteMapsAndBridgeMtu) {
    const std::string long_name(300, 'c');
    // These 45 characters grow to 49 when "/128" is appended. The prefix length is added to the
    // address text and also kept as its own member.
    const std::string v6_max = "ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255";
    expect_downgrade(downgrade_to_16,
                     R"({"snmp-server":{"communities":{"pub ro v1 any 1 any":{"x":1},
                                                      "priv rw v2 any 1 IPv6 2001:db8::/32":{},
                                                      "c3 ro v any 1 IPv4 10.0.0.0/8":{},
                                                      "c4 ro v any 1 client-list 7":{},
                                                      ")" + long_name + R"( ro v any 1 any":{}},"location":"lab"},
                        "routing":{"route_map_rules":{"r1":{"match-prefix":{"address":"10.1.0.0","prefix_len":16},
                                                            "match-ipv6-prefix":{"address":")" + v6_max + R"(","prefix_len":128}},
                                                      "r2":{}}},
                        "interfaces":{"ports":{"p1":{"bridge_group":3,"mtu":1400},"p2":{"bridge_group":3,"mtu":1450},
                                               "p3":{"bridge_group":4,"mtu":9000},"p4":{"bridge_group":600,"mtu":100}},
                                      "port-channels":{"pc1":{"bridge_group":5,"mtu":1300},"pc2":{"bridge_group":7,"mtu":1280}}},
                        "bridges":{"bridge 3":{"enable":true,"mtu":1500},"bridge 4":{"enable":true,"mtu":1500},
                                   "bridge 5":{"mtu":1500},"bridge 6":{"enable":true,"mtu":1500},
                                   "bridge 7":{"enable":true},"bridge 600":{"enable":true,"mtu":1500}}})",
                     R"({"snmp-server":{"communities":{"pub ro v1 0.0.0.0 ::/0 1 any 1":{},
                                                      "priv rw v2 0.0.0.0 2001:db8::/32 1 any 1":{},
                                                      "c3 ro v 10.0.0.0/8 ::/0 1 any 1":{},
                                                      "c4 ro v 0.0.0.0 ::/0 7 any 1":{},
                                                      ")" + long_name + R"( ro v 0.0.0.0 ::/0 1 any 1":{}},"location":"lab"},
                        "routing":{"route_map_rules":{"r1":{"match-prefix":{"prefix_len":16,"address":"10.1.0.0/16"},
                                                            "match-ipv6-prefix":{"prefix_len":128,"address":")" + v6_max + R"(/128"}},
                                                      "r2":{}}},
                        "interfaces":{"ports":{"p1":{"bridge_group":3,"mtu":1400},"p2":{"bridge_group":3,"mtu":1450},
                                               "p3":{"bridge_group":4,"mtu":9000},"p4":{"bridge_group":600,"mtu":100}},
                                      "port-channels":{"pc1":{"bridge_group":5,"mtu":1300},"pc2":{"bridge_group":7,"mtu":1280}}},
                        "bridges":{"bridge 3":{"enable":true,"mtu":1400},"bridge 4":{"enable":true,"mtu":1500},
                                   "bridge 5":{"mtu":1500},"bridge 6":{"enable":true,"mtu":1500},
                                   "bridge 7":{"enable":true,"mtu":1280},"bridge 600":{"enable":true,"mtu":1500}}})",
                     16);
}

// The key "pub ro v1 any 1" has five of the six fields it needs. A prefix must have both of its
// halves, because the new address text is built from the two together. The last row is refused for
// a bridge name of another form and names no log text, so it pins the refusal only.
TEST_F(Steps, To16Refusals) {
    const struct {
        const char *in, *line;
    } cases[] = {
        {R"({"snmp-server":{"communities":{"pub ro v1 any 1":{}}}})", "IS_LT check failed: rc (5 < 6)"},
        {R"({"routing":{"route_map_rules":{"r":{"match-prefix":{"prefix_len":8}}}}})", "PTR_IS_NULL: address"},
        {R"({"routing":{"route_map_rules":{"r":{"match-ipv6-prefix":{"address":"::"}}}}})", "PTR_IS_NULL: prefix_len"},
        {R"({"interfaces":{},"bridges":{"br 1":{"enable":true}}})", ""},
    };
    for (const auto &c : cases) expect_refused(downgrade_to_16, c.in, c.line);
}

TEST_F(Steps, To14ProxyPrefixListsRouteMapsAndOpenvpn) {
    expect_downgrade(downgrade_to_14,
                     R"({"http-proxy":{"https-redirect-port":8443,"x":1},
                        "routing":{"pls":{"pl1":{"ples":{"0.0.0.0/0":{"is_permit":true},"10":{"a":1},"10.0.0.0/8":{}}},
                                          "pl2":{"ples":{"20":{}}},"pl3":{}},
                                   "ipv6-pls":{"pl6":{"ipv6-ples":{"::/0":{}}}},
                                   "route_map_rules":{"r1":{"match-prefix":{"address":"0.0.0.0","prefix_len":0}},
                                                      "r2":{"match-prefix":{"address":"0.0.0.0","prefix_len":8}},
                                                      "r3":{"match-prefix":{"address":"0.0.0.0","prefix_len":0},"match-address":"acl"},
                                                      "r6":{"match-ipv6-prefix":{"address":"::","prefix_len":0}}}},
                        "tunnels":{"openvpns":{"o1":{}},"gres":{}},
                        "ip-interfaces":{"ifaces":{"openvpn 1":{},"gi1":{},"openvpn 2":{}}}})",
                     R"({"http-proxy":{"x":1},
                        "routing":{"pls":{"pl1":{"ples":{"10":{"a":1}},"def-route-filter":"permit"},
                                          "pl2":{"ples":{"20":{}}},"pl3":{}},
                                   "ipv6-pls":{"pl6":{"ipv6-ples":{},"def-route-filter":"deny"}},
                                   "route_map_rules":{"r1":{"match-default-route":true},"r2":{},
                                                      "r3":{"match-prefix":{"address":"0.0.0.0","prefix_len":0},"match-address":"acl"},
                                                      "r6":{"match-ipv6-default-route":true}}},
                        "tunnels":{"gres":{}},
                        "ip-interfaces":{"ifaces":{"gi1":{}}},
                        "bras-global":{"brases":{"1":{"proxy":{"https-redirect-port":8443}}}}})",
                     14);
    // The clean-up of "openvpn N" interfaces depends on the tunnels being there: with no tunnels
    // section the interface stays. A proxy without the redirect port does not create bras-global
    // either.
    expect_downgrade(downgrade_to_14, R"({"http-proxy":{"x":1},"ip-interfaces":{"ifaces":{"openvpn 1":{}}}})",
                     R"({"http-proxy":{"x":1},"ip-interfaces":{"ifaces":{"openvpn 1":{}}}})", 14);
    // A length that is absent is not read as 0, so this rule is refused and does not become a
    // default-route match.
    expect_refused(downgrade_to_14, R"({"routing":{"route_map_rules":{"r":{"match-prefix":{"address":"0.0.0.0"}}}}})",
                   "downgrade_route_map_rule_to_14:");
}

// The user's key is split into the profile and the name: "profile 1 alice" puts alice and her
// password into "profile 1", and the enable flag is dropped. Profiles 1, 10 and 100 stand side by
// side to show that the whole number is matched, so dave reaches only profile 100. Once its last
// user has moved, ppp-users itself is removed.
TEST_F(Steps, To13ModemUsersGoBackToProfiles) {
    expect_downgrade(downgrade_to_13,
                     R"({"cellular":{"profiles":{"profile 1":{"apn":"a"},"profile 2":{},"profile 10":{},"profile 100":{}}},
                        "ppp-users":{"profile 1 alice":{"enable":true,"password":"p1"},"profile 2 bob":{"enable":true,"password":"p2"},
                                     "profile 100 dave":{"enable":true,"password":"p3"}}})",
                     R"({"cellular":{"profiles":{"profile 1":{"apn":"a","password":"p1","user-name":"alice"},
                                                 "profile 2":{"password":"p2","user-name":"bob"},"profile 10":{},
                                                 "profile 100":{"password":"p3","user-name":"dave"}}}})",
                     13);
    // Other users stay; a modem user without a password still gives its profile the user name.
    expect_downgrade(downgrade_to_13,
                     R"({"cellular":{"profiles":{"profile 1":{}}},
                        "ppp-users":{"pptp 1 carol":{"x":1},"profile 1 erin":{}}})",
                     R"({"cellular":{"profiles":{"profile 1":{"user-name":"erin"}}},"ppp-users":{"pptp 1 carol":{"x":1}}})", 13);
    // With no cellular section the users are not looked at, so even the key "x" passes.
    expect_downgrade(downgrade_to_13, R"({"ppp-users":{"x":{}}})", R"({"ppp-users":{"x":{}}})", 13);
}

// The first two rows have the same input and check the two ends of one log line, leaving the text
// between them open. That input is refused although it is no modem user: the second word has to be
// a number, as in "pptp 1 carol" above. The last row names profile 3, which the file does not
// hold.
TEST_F(Steps, To13Refusals) {
    const struct {
        const char *in, *line;
    } cases[] = {
        {R"({"cellular":{"profiles":{}},"ppp-users":{"pptp remote alice":{}}})",
         "%ZEX_CONFIG-E-ERR: <downgrade_user_usb_modem_to_13:"},
        {R"({"cellular":{"profiles":{}},"ppp-users":{"pptp remote alice":{}}})", "> incorrect ppp-user"},
        {R"({"cellular":{"profiles":{"profile 1":{}}},"ppp-users":{"profile 3 x":{"password":"p"}}})",
         "> incorrect profile idx"},
    };
    for (const auto &c : cases) expect_refused(downgrade_to_13, c.in, c.line);
    EXPECT_EQ(downgrade_to_13(nullptr), -1);
}

}  // namespace
