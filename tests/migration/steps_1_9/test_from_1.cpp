// Upgrade from format 1: NAT, DHCP, interfaces, users, routes, object groups,
// NTP and the renumbering of tunnels, bridges and interface settings.
#include "step_failure.hpp"

using namespace zex_test;

namespace {

// Rule sets and rules turn from arrays into objects with made-up keys: the first set becomes
// "ruleset1", and a rule with order 10 becomes "rule 10". A rule without an order gets the empty
// key "". Protocol numbers are written in hexadecimal, so 17 gives "0x11", while 0 gives "any". A
// boolean disable is inverted into enable, but the number 1 in the second rule is no boolean and
// leaves no enable member. The source proxy ARP pool moves to the interface's settings; the
// destination entries, even for the same interface, leave nothing behind.
TEST(UpdateFrom1, NatRuleSetsAndProxyArp) {
    // The version member stays at 1 in the expected tree although the step's result is 2, so the
    // step reports the new format but does not write it into the tree. The source rule set has no
    // rules on input and still gets an empty "rules" object.
    expect_upgrade(update_from_1, R"({"version":{"version_format":1},
      "nat":{"destination":{"rulesets":[{"from":{"type":"zone","zone":"untrusted"},
         "rules":[{"order":10,"description":"web","disable":false,
                   "then":{"destination_nat":{"type":"pool","pool":"web"}},
                   "match":{"protocol":{"protocol_id":17},"destination_address":{"address_set":"pub"},
                            "destination_port":{"port_set":"http"},"source_address":{"address_set":"any4"},
                            "source_port":{"port_set":"hi"}}},
                  {"order":20,"disable":1,"then":{"destination_nat":{"type":"pool","pool":"p2"}},
                   "match":{"protocol":{"protocol_id":0}}},
                  {"disable":true,"then":{"x":1,"source_nat":{"type":"interface"}}}]}],
         "proxy-arp":{"gigabitethernet 1/0/1":{"address-set":"pub"},"gigabitethernet 1/0/2":{}}},
       "source":{"rulesets":[{"to":{"type":"interface"}}],
         "proxy-arp":{"gigabitethernet 1/0/1":{"address-set":"snat"}}}}})",
                   R"({"version":{"version_format":1},
      "nat":{"destination":{"rulesets":{"ruleset1":{"from":{"ruleset_type":"zone","zone":"untrusted"},
         "rules":{"rule 10":{"description":"web","enable":true,"then":{"nat_type":"pool","pool":"web"},
                   "match":{"protocol":"0x11","destination_address":{"object_group_network":"pub"},
                            "destination_port":{"object_group_service":"http"},
                            "source_address":{"object_group_network":"any4"},
                            "source_port":{"object_group_service":"hi"}}},
                  "rule 20":{"then":{"nat_type":"pool","pool":"p2"},"match":{"protocol":"any"}},
                  "":{"enable":false,"then":{"x":1,"nat_type":"interface"}}}}}},
       "source":{"rulesets":{"ruleset1":{"to":{"ruleset_type":"interface"},"rules":{}}}}},
      "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"nat-proxy-arp-pool":"snat"}}}})",
                   2);
}

// The kind of NAT is read from a source_nat or destination_nat member inside "then". A pool placed
// directly in "then" does not replace it, and a rule with no "then" at all fails in the same way.
TEST(UpdateFrom1, NatRuleWithoutNatActionFails) {
    expect_failure(update_from_1, R"({"nat":{"source":{"rulesets":[{"rules":[{"order":1,"then":{"pool":"p"}}]}]}}})",
                   {"<update_from_1> check_nat failed"});
    expect_failure(update_from_1, R"({"nat":{"source":{"rulesets":[{"rules":[{"order":1}]}]}}})",
                   {"<update_from_1> check_nat failed"});
}

// Several areas share one tree because data crosses between them: is_rip_passive moves from the
// port to ip-interfaces, subinterfaces move to "subs", and VTIs move to "tunnels". A moved VTI
// must be raised once, so "vti 0" ends as "vti 1" and not "vti 2". The interface names inside
// static route keys are raised too ("gre 0" to "gre 1"); otherwise a route would point to another
// tunnel.
TEST(UpdateFrom1, DhcpSyslogInterfacesUsersRoutesSetsNtp) {
    // Edge values in this input: a lease time of 40000000 is cut to 31536000 (365 days of 86400
    // seconds), while a default lease of 90061 stays although it exceeds its pool's maximum of
    // 86400. The router entry without an address is skipped without failing the step. A missing
    // route metric is written as 0. A VTI gets "enable":true unless shutdown is true, so "vti 1"
    // without the member is enabled. An empty tagged set leaves no "taggeds" member.
    expect_upgrade(update_from_1, R"({
      "dhcp-server":{"pools":[{"prefix":"10.0.0.0/24",
         "range":{"start_address":"10.0.0.10","end_address":"10.0.0.20"},
         "routers":[{"address":"10.0.0.1"},{"x":1}],"domain-name-servers":[{"address":"8.8.8.8"}],
         "max_lease_time":40000000,"default_lease_time":3600,"domain_name":"example.com"},
        {"prefix":"10.9.0.0/24","max_lease_time":86400,"default_lease_time":90061}]},
      "syslog":{"file":{"messages":{}}},
      "interfaces":{"ports":{"gigabitethernet 1/0/1":{"is_rip_passive":true,
           "switchport":{"tagged":{"vlan 10":{},"vlan 20":{},"vlan 30":{}},"untagged":{"vlan 5":{}}},
           "vlan-subinterfaces":{"gigabitethernet 1/0/1.10":{"bridge_group":0,"x":1}}},
         "gigabitethernet 1/0/2":{"switchport":{"tagged":{}}}},
        "vtis":{"vti 0":{"shutdown":true},"vti 1":{},"vti 2":{"shutdown":false}}},
      "access":{"users":[{"name":"admin","password":"$6$abc"},{"name":"guest"}]},
      "routing":{"static":{"default-route":{"nexthop":"192.0.2.254"},
         "routes":[{"subnet":{"address":"10.0.0.0","prefix_len":8},"ip_iface":"gre 0","metric":5},
                   {"subnet":{"address":"10.1.0.0","prefix_len":16},"ip_iface":"gigabitethernet 1/0/2"},
                   {"subnet":{"address":"10.2.0.0","prefix_len":16},"ip_iface":"vti 1","metric":1},
                   {"subnet":{"address":"10.3.0.0","prefix_len":16},"ip_iface":"ip4ip4 2","metric":1},
                   {"subnet":{"address":"10.4.0.0","prefix_len":16},"ip_iface":"bridge 3","metric":1}]},
         "rip":{}},
      "sets":{"port-sets":[{"name":"web","ranges":[{"start_port":80,"end_port":80},
                                                 {"start_port":10000,"end_port":20000}]}],
              "address-sets":[{"name":"lan","prefixes":[{"address":"10.0.0.0","prefix_len":8},
                                                       {"address":"192.168.0.0","prefix_len":16}],
                               "ranges":[{"start_address":"10.0.0.1","end_address":"10.0.0.9"}]}]},
      "ntp":{"servers":{"192.0.2.1":{}}}})",
                   R"({
      "dhcp-server":{"pools":{"pool1":{"network":{"address":"10.0.0.0","prefix_len":24},
         "address-ranges":{"10.0.0.10-10.0.0.20":{}},
         "domain-name":"example.com","routers":{"10.0.0.1":{}},"domain-name-servers":{"8.8.8.8":{}},
         "max-lease-time":31536000,"default-lease-time":3600},
        "pool2":{"network":{"address":"10.9.0.0","prefix_len":24},"max-lease-time":86400,"default-lease-time":90061}}},
      "syslog":{"files":{"messages":{}}},
      "interfaces":{"ports":{"gigabitethernet 1/0/1":{"switchport":{"taggeds":"vlan 10,20,30","untaggeds":"vlan 5"}},
         "gigabitethernet 1/0/2":{"switchport":{}}},
        "subs":{"gigabitethernet 1/0/1.10":{"x":1,"bridge_group":1}}},
      "access":{"users":{"admin":{"hash":"$6$abc"},"guest":{}}},
      "routing":{"rip":{},"static_routes":{"0.0.0.0/0 192.0.2.254 0":{},"10.0.0.0/8 gre 1 5":{},
         "10.1.0.0/16 gigabitethernet 1/0/2 0":{},"10.2.0.0/16 vti 2 1":{},"10.3.0.0/16 ip4ip4 3 1":{},
         "10.4.0.0/16 bridge 4 1":{}}},
      "object-group":{"services":{"web":{"portranges":{"80-80":{},"10000-20000":{}}}},
         "networks":{"lan":{"ipranges":{"10.0.0.1-10.0.0.9":{}},"prefixes":{"10.0.0.0/8":{},"192.168.0.0/16":{}}}}},
      "ntp":{"ntp_remote_peers":{"server 192.0.2.1":{}}},
      "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"is_rip_passive":true}}},
      "tunnels":{"vtis":{"vti 1":{},"vti 2":{"enable":true},"vti 3":{"enable":true}}}})",
                   2);
}

// Keys made of file data are written whole: a cut key would name another
// element (a port range 10000-20000 would become 10000-200).
TEST(UpdateFrom1, KeysAreNeverCut) {
    // The addresses are long on purpose: the prefix key with "/128" has 42 characters, and the
    // port range uses five digits on both sides. The sets have no names, so they also show the
    // words for made-up keys, "service1" and "network1". A negative lease time of -5 is raised to
    // 0, the lower end of the range whose upper end the test above reaches.
    expect_upgrade(update_from_1, R"({
      "dhcp-server":{"pools":[{"max_lease_time":-5}]},
      "sets":{"port-sets":[{"ranges":[{"start_port":40000,"end_port":65535}]}],
              "address-sets":[{"prefixes":[{"address":"2001:db8:1234:5678:9abc:def0:1234:5678","prefix_len":128}],
                               "ranges":[{"start_address":"2001:db8::1:0:0:1","end_address":"2001:db8::1:0:ffff:ffff"}]}]},
      "ntp":{"servers":{"2001:db8:1234:5678:9abc:def0:1234:5678":{}}}})",
                   R"({
      "dhcp-server":{"pools":{"pool1":{"max-lease-time":0}}},
      "object-group":{"services":{"service1":{"portranges":{"40000-65535":{}}}},
              "networks":{"network1":{"ipranges":{"2001:db8::1:0:0:1-2001:db8::1:0:ffff:ffff":{}},
                           "prefixes":{"2001:db8:1234:5678:9abc:def0:1234:5678/128":{}}}}},
      "ntp":{"ntp_remote_peers":{"server 2001:db8:1234:5678:9abc:def0:1234:5678":{}}}})",
                   2);
}

// The flag is added to an entry that already exists, so "port 1" keeps its mtu; replacing the
// entry would lose it. "port 2" has no entry and gets a new one. A false flag is carried over like
// a true one, and the empty "gres" object survives the renumbering.
TEST(UpdateFrom1, RipPassiveJoinsExistingInterfaceSettings) {
    expect_upgrade(update_from_1, R"({"interfaces":{"ports":{"port 1":{"is_rip_passive":false},"port 2":{"is_rip_passive":true}}},
      "ip-interfaces":{"ifaces":{"port 1":{"mtu":1500}}},"tunnels":{"gres":{}}})",
                   R"({"interfaces":{"ports":{"port 1":{},"port 2":{}}},
      "ip-interfaces":{"ifaces":{"port 1":{"mtu":1500,"is_rip_passive":false},"port 2":{"is_rip_passive":true}}},
      "tunnels":{"gres":{}}})",
                   2);
}

// Each input breaks one thing a new key is built from: a range without its end, a prefix without
// its length, a tagged name without a VLAN number, or a route with neither interface nor next hop.
// A half-built key would be wrong data, so the step gives up. The interface "mygre" fails as well,
// while "gigabitethernet 1/0/2" passes unchanged in the test above.
TEST(UpdateFrom1, AreaFailures) {
    struct Case {
        const char *in, *area;
    } cases[] = {
        {R"({"dhcp-server":{"pools":[{"range":{"start_address":"10.0.0.1"}}]}})", "check_dhcp_server"},
        {R"({"interfaces":{"ports":{"p":{"switchport":{"tagged":{"vlan 1":{},"trunk":{}}}}}}})", "check_interfaces"},
        {R"({"routing":{"static":{"routes":[{"subnet":{"address":"10.0.0.0"},"ip_iface":"port 1"}]}}})", "check_routing"},
        {R"({"routing":{"static":{"routes":[{"subnet":{"address":"10.0.0.0","prefix_len":8},"ip_iface":"mygre"}]}}})",
         "check_routing"},
        {R"({"routing":{"static":{"routes":[{"subnet":{"address":"10.0.0.0","prefix_len":8}}]}}})", "check_routing"},
        {R"({"sets":{"port-sets":[{"ranges":[{"start_port":1}]}]}})", "check_sets"},
        {R"({"sets":{"address-sets":[{"ranges":[{"start_address":"10.0.0.1"}]}]}})", "check_sets"},
        {R"({"sets":{"address-sets":[{"prefixes":[{"address":"10.0.0.1"}]}]}})", "check_sets"},
    };
    // A fatal assertion inside expect_failure returns from that helper only, so the remaining
    // cases still run after one has failed.
    for (const Case &c : cases) {
        // All cases fail at the same source line, so the trace is what tells which input was at
        // work.
        SCOPED_TRACE(c.in);
        expect_failure(update_from_1, c.in, {std::string("<update_from_1> ") + c.area + " failed"});
    }
}

// Tunnel and bridge numbers now start at 1, so each of them goes up by one, both where the element
// is defined and in its interface settings. Neighbours are the delicate case: "bridge 0" takes the
// name "bridge 1" while an old "bridge 1" becomes "bridge 2", and neither may overwrite the other.
// A bridge_group of 2 becomes 3 to keep pointing to the same bridge. VLAN and gigabitethernet
// names keep their numbers.
TEST(UpdateFrom1, RenumbersTunnelsBridgesAndInterfaceSettings) {
    expect_upgrade(update_from_1, R"({"tunnels":{"gres":{"gre 0":{},"gre 9":{}},"ip4ip4s":{"ip4ip4 0":{}},
        "vtis":{"vti 7":{}},"l2tpv3":{"l2tpv3 0":{"bridge_group":2,"a":1}}},
      "bridges":{"bridge 0":{},"bridge 1":{}},
      "ip-interfaces":{"ifaces":{"vti 3":{},"bridge 0":{},"l2tpv3 1":{},"ip4ip4 2":{},"gre 4":{},"vlan 10":{},
        "gigabitethernet 1/0/1":{}}}})",
                   R"({"tunnels":{"gres":{"gre 1":{},"gre 10":{}},"ip4ip4s":{"ip4ip4 1":{}},
        "vtis":{"vti 8":{}},"l2tpv3s":{"l2tpv3 1":{"a":1,"bridge_group":3}}},
      "bridges":{"bridge 1":{},"bridge 2":{}},
      "ip-interfaces":{"ifaces":{"vti 4":{},"bridge 1":{},"l2tpv3 2":{},"ip4ip4 3":{},"gre 5":{},"vlan 10":{},
        "gigabitethernet 1/0/1":{}}}})",
                   2);
}

// Two kinds of failure are told apart by their messages. If the raised name cannot be written, the
// inner function adds its own line before the step's line.
TEST(UpdateFrom1, RenumberingFailures) {
    // Raising 99999 would give "gre 100000", one digit longer than the input.
    expect_failure(update_from_1, R"({"tunnels":{"gres":{"gre 99999":{}}}})",
                   {"<update_numbers> write gre error", "<update_from_1> update_numbers failed"});
    // The limit differs by kind: here 999, which would become 1000, is already too much.
    expect_failure(update_from_1, R"({"tunnels":{"l2tpv3":{"l2tpv3 999":{}}}})",
                   {"<update_numbers> write l2tpv3 error", "<update_from_1> update_numbers failed"});
    expect_failure(update_from_1, R"({"ip-interfaces":{"ifaces":{"ip4ip4 9999":{}}}})",
                   {"<update_numbers> write ip4ip4 error", "<update_from_1> update_numbers failed"});
    // The key holds no number to raise, so no name is written and the step's own line stands
    // alone.
    expect_failure(update_from_1, R"({"tunnels":{"gres":{"tunnel":{}}}})", {"<update_from_1> update_numbers failed"});
    expect_failure(update_from_1, R"({"bridges":{"bridge":{}}})", {"<update_from_1> update_numbers failed"});
    // A number that a 32-bit reader cannot hold does not read as a number.
    expect_failure(update_from_1, R"({"bridges":{"bridge 99999999999":{}}})",
                   {"<update_from_1> update_numbers failed"});
}

// The error record is a text buffer with a pointer to its end. Messages are appended at that
// pointer, so a caller can collect the text of several steps in one record.
TEST(UpdateFrom1, RecordKeepsEarlierTextAndStopsAtItsEnd) {
    Json j = parse(R"({"tunnels":{"gres":{"gre 99999":{}}}})");
    ZEXobject_error_description err{};
    const std::string before = "earlier\n";
    memcpy(err.text, before.c_str(), before.size() + 1);
    // The end must point to the terminator; one byte further and the new text would stay hidden
    // behind the old zero.
    err.end = err.text + before.size();
    EXPECT_EQ(update_from_1(j.get(), 1, &err), -1);
    EXPECT_STREQ(err.text, "earlier\n<update_numbers> write gre error\n<update_from_1> update_numbers failed\n");

    // A full record takes no more text and its end stays on the terminator.
    Json k = parse(R"({"tunnels":{"gres":{"gre 99999":{}}}})");
    // This leaves ten bytes, room for nine characters and the terminator. The first message,
    // "<update_numbers> write gre error" with its newline, needs 33 characters and cannot fit.
    memset(err.text, 'x', sizeof err.text - 10);
    err.text[sizeof err.text - 10] = 0;
    err.end = err.text + sizeof err.text - 10;
    // The step must still report failure when its message has no room. It gets a second tree
    // because the first has already been through a step.
    EXPECT_EQ(update_from_1(k.get(), 1, &err), -1);
    // The test leaves open whether part of the message is written; it demands that the end and the
    // terminator agree.
    EXPECT_EQ(err.end, err.text + strlen(err.text));
    // A strict comparison, since the terminator itself must lie inside the array.
    EXPECT_LT(err.end, err.text + sizeof err.text);
}

}  // namespace

namespace {

// What format 1 holds and the current format has no place for is left out
// with a warning naming its path; the rest of the file goes on.
TEST(UpdateFrom1, UnnamedUsersAndNtpHostNamesAreLeftOut) {
    // The capture keeps lines from earlier calls, so it is emptied before the warnings are looked
    // for.
    ZEXlog_capture_clear();
    expect_upgrade(update_from_1, R"({"access":{"users":[{"password":"$6$a","privilege":15},{"name":"ann","password":"$6$abcdefgh$ltjgWl6579NluT/Vi1nwEvcil.G5Nbc4NiXZaNGStk8PSwGfQv72N2CKPPrVACtLtip/cZ/1GM/O6IND4WQhG."}]},
      "ntp":{"servers":{"ntp.example.com":{},"192.0.2.1":{}}}})",
                   R"({"access":{"users":{"ann":{"hash":"$6$abcdefgh$ltjgWl6579NluT/Vi1nwEvcil.G5Nbc4NiXZaNGStk8PSwGfQv72N2CKPPrVACtLtip/cZ/1GM/O6IND4WQhG."}}},
      "ntp":{"ntp_remote_peers":{"server 192.0.2.1":{}}}})",
                   2);
    // An array element is named by its index, counted from 0. The warning shows the privilege but
    // not the password, so the hash stays out of this line.
    EXPECT_TRUE(log_has(R"(<update_from_1> access.users[0]: {"privilege":15} left out)"));
    // An object member is named by its quoted key. The server entry is empty, hence the "{}".
    EXPECT_TRUE(log_has(R"(<update_from_1> ntp.servers["ntp.example.com"]: {} left out)"));
}

// Elements without a name get the list's word and their place, never the
// name of another element.
TEST(UpdateFrom1, UnnamedElementsTakeAFreeKey) {
    // The first gateway would be "gateway1" by its place, but the second one already bears that
    // name, so it takes "gateway2". Names found later in the list therefore count when a key is
    // chosen; otherwise two gateways would share one key.
    expect_upgrade(update_from_1, R"({"security":{"ike":{"gateways":[{"policy":"a"},{"name":"gateway1","policy":"b"}]}}})",
                   R"({"security":{"ike":{"gateways":{"gateway2":{"ike-policy":"a"},"gateway1":{"ike-policy":"b"}}}}})",
                   2);
}

}  // namespace
