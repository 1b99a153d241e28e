// Down, then up: a small stored file of formats 13 to 25 converted down to
// every older format from 12 loads again after the upgrade, as a router of
// the older release would hand it back. It validates where the original
// validated, saves, and the save loads back to the same bytes; what the older
// format holds comes back in the form the file had.
//
// The files are the table below (each holds what one downgrade step touches,
// or what one upgrade step from 12 on writes), every row of the upgrade road
// (road/rows.hpp) stored at a format that can be converted down, and every
// road row of formats 12 to 24 taken one step up by its own step (what that
// step writes, in a file of the next format).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fixture/block.hpp"
#include "migration/migration.h"
#include "migration/road/rows.hpp"
#include "migration/walker.hpp"
#include "roundtrip/stored_form.hpp"

namespace {

using zex_test::road::stored_file;

struct File {
    int format;        // the format the file is stored in
    const char *what;  // what it holds, in words
    const char *tree;  // the file's members, without a version object
    // A part of the validation's refusal of what the small file lacks; null:
    // the file validates, and so does every conversion of it.
    const char *refusal = nullptr;
    // A text that the save of every conversion holds (minified): what the
    // older formats keep comes back as it was.
    const char *kept = nullptr;
    // The oldest format that holds it.
    int kept_down_to = 12;
};

const File kFiles[] = {
    // What the conversion to format 12 rewrites.
    {13, "HTTP proxy and BRAS NAS interface",
     R"({"http-proxy":{"profiles":{"p1":{"default-action":"permit"}}},"bras-global":{"brases":{"1":{"nas-interface":"bridge 1"}}},"bridges":{"bridge 1":{}}})"},
    {13, "BGP neighbour removing private AS",
     R"({"routing":{"bgps":{"bgp 65000":{}},"bgp-neighbors":{"10.0.0.2 65000":{"as":65001,"remove-private-as":"all"}}}})", nullptr,
     R"("remove-private-as":"all")"},
    {13, "zone-pair rules of TCP, ICMP and any protocol",
     R"({"security":{"zones":{"trusted":{},"untrusted":{}},"zone-pairs":{"trusted untrusted":{}},"zone-pair-rules":{"trusted untrusted 1":{"action":"permit"},"trusted untrusted 3":{"action":"permit","match":{"protocol":"icmp","icmp":"type 8"}},"trusted untrusted 4":{"action":"permit","match":{"protocol":"icmp","icmp":"type 3 code 1"}},"trusted untrusted 2":{"action":"permit","match":{"protocol":"tcp"}}}}})"},
    {13, "QoS class map access lists",
     R"({"access-lists":{"acl1":{}},"access-list-entries":{"acl1 1":{"enable":true,"action":"permit","match":{"source-ip":"10.0.0.0 0.0.0.255","destination-ip":"0.0.0.0 255.255.255.255"}}},"qos":{"class-maps":{"c1":{"acls":{"acl1":{}}}}}})", nullptr,
     R"("acls":{"acl1":{}})"},
    {13, "NAT source rule",
     R"({"security":{"zones":{"untrusted":{}}},"nat":{"source":{"rulesets":{"r1":{"to":{"zone":"untrusted"},"rules":{"rule 1":{"match":{"protocol":"icmp","icmp":"type 3 code 1"},"then":{"nat_type":"interface"}}}}}}}})"},
    {13, "alarm field", R"({"alarms":{"enabled":"0000000000000000000000000000"}})"},
    {13, "QoS bursts",
     R"({"qos":{"class-maps":{"c1":{}},"policy-maps":{"pm1":{"shape-average":{"burst":16000}}},"classes":{"pm1 class-default":{"average":{"bandwidth":500000,"burst":16000},"peak":{"bandwidth":800000,"burst":7000}},"pm1 c1":{"average":{"bandwidth":1000,"burst":2000}}}}})"},
    {13, "switched and routed ports",
     R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"switchport"},"gigabitethernet 1/0/2":{}}},"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/2":{"static-addrs":{"10.0.0.1/24":{}}}}}})"},
    {13, "routed port in a VRF without an address",
     R"({"vrfs":{"a":{}},"interfaces":{"ports":{"gigabitethernet 1/0/2":{"vrf-instance":"a"}}},"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/2":{}}}})", nullptr,
     R"("gigabitethernet 1/0/2":{"vrf-instance":"a_")"},
    {13, "SLA of each mode", R"({"sla":{"mode":"wisla-remote"}})"},
    {13, "password history", R"({"security":{"passwords":{"history":3}}})", nullptr, R"("history":3)"},
    // What the conversions to formats 13 to 19 rewrite.
    {14, "cellular modem users",
     R"({"cellular":{"profiles":{"profile 1":{"apn":"internet"}}},"ppp-users":{"profile 1 bob":{"enable":true,"password":{"type":"ascii-text","password":"$zexenc1$bg65xAgDKKwtXC1EZVrK6HAiMbMsENu2FxrxSFqFIPZr6YjPZV8YdBJv8lCxhSA"}}}})"},
    {15, "HTTP proxy redirect ports",
     R"({"http-proxy":{"http-redirect-port":8080,"https-redirect-port":8443}})"},
    {15, "prefix lists and route-map prefixes of the default route",
     R"({"routing":{"pls":{"pl1":{"ples":{"0.0.0.0/0":{"is_permit":true}}}},"ipv6-pls":{"pl6":{"ipv6-ples":{"::/0":{}}}},"route_map_rules":{"rm1 10":{"match-prefix":{"address":"0.0.0.0","prefix_len":0}},"rm1 20":{"match-ipv6-prefix":{"address":"::","prefix_len":0}}}}})"},
    {15, "OpenVPN tunnel and its interface",
     R"({"tunnels":{"openvpns":{"openvpn 1":{"remote-address":"10.0.0.1"}}},"ip-interfaces":{"ifaces":{"openvpn 1":{}}}})"},
    {16, "empty file", R"({})"},
    {17, "SNMP communities",
     R"({"snmp-server":{"communities":{"public ro 1 v2c 1 any":{},"private rw 1 v2c 1 IPv4 192.0.2.1":{}}}})", nullptr,
     R"("private plain rw 1 v2c 1 IPv4 192.0.2.1":{})"},
    {17, "route-map prefix",
     R"({"routing":{"route_map_rules":{"rm1 10":{"match-prefix":{"address":"10.1.0.0","prefix_len":16}}}}})", nullptr,
     R"("match-prefix":{"address":"10.1.0.0","prefix_len":16})", 15},
    {17, "bridge MTU above its members'",
     R"({"bridges":{"bridge 3":{"enable":true,"mtu":1500}},"interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"switchport","bridge_group":3,"mtu":1400}}}})"},
    {18, "bridge protected mode", R"({"bridges":{"bridge 1":{"protected-mode":"local"},"bridge 2":{"protected-mode":"radius"}}})"},
    {18, "BGP instance, address family and neighbours",
     R"({"routing":{"pls":{"pl1":{}},"bgps":{"bgp 65000":{"router-id":"1.1.1.1"}},"bgp-afs":{"af ipv4-unicast bgp 65000":{"networks":{"network 10.0.0.0/8":{}},"redist_static":{"redist":true}}},"bgp-neighbors":{"10.0.0.2 65000":{"as":65001,"bfd-enable":true}},"bgp-af-neighbors":{"neighbor 10.0.0.2 af ipv4-unicast bgp 65000":{"enable":true,"in-pl":"pl1","next-hop-self":true}}}})"},
    {19, "OpenVPN remotes", R"({"tunnels":{"openvpns":{"openvpn 1":{"remotes":{"10.0.0.1:1195":{}},"holdtime":60,"keepalive":10}}}})"},
    {20, "DHCP failover", R"({"dhcp-server":{"failovers":{"1":{"mode":"active-standby"}}}})", "local-address must be set"},
    {20, "applications of a group",
     R"({"object-group":{"applications":{"g1":{"apps":{"tls":{},"skype":{},"dns":{}}}}}})"},
    {20, "tracking of a VRRP group",
     R"({"tracking":{"conditions":{"track 1 vrrp 1 vrf 1":{"vrrp-state":"master"}},"tracks":{"track 1":{"enable":true}}}})",
     "does not exist"},
    {20, "bridge member port in a VRF",
     R"({"vrfs":{"a":{}},"bridges":{"bridge 1":{"vrf-instance":"a"}},"interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"switchport","bridge-group":1,"vrf-instance":"a"}}}})"},
    {20, "bridge MTU above its members'",
     R"({"bridges":{"bridge 3":{"enable":true,"mtu":1500}},"interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"switchport","bridge-group":3,"mtu":1400}}}})"},
    {19, "alarm field with the codes of format 19",
     R"({"alarms":{"enabled":"040000000600000000000000000000"}})"},
    {20, "interface IPS mode", R"({"bridges":{"bridge 1":{}},"ip-interfaces":{"ifaces":{"bridge 1":{"ips-mode":"inline"}}}})"},
    // What the upgrades from formats 19 to 24 write, kept by the pass-through
    // conversions.
    {23, "IP sources of routers and AAA servers",
     R"({"routing":{"bgps":{"bgp 65000":{"router-id":{"type":2,"value":"3.3.3.3"}}},"ospfs":{"ospf 1":{"router-id":{"type":2,"value":"3.3.3.3"}}}}})", nullptr,
     R"("router-id":{"type":2,"value":"3.3.3.3"})"},
    {23, "BGP update sources",
     R"({"routing":{"bgps":{"bgp 65000":{}},"bgp-neighbors":{"10.0.0.2 65000":{"as":65001,"update-source":{"type":1,"value":"10.0.0.1"}}}}})"},
    {23, "RADIUS IP source", R"({"access":{"radius-servers":{"10.0.0.5":{"ip-source":{"type":1,"value":"10.0.0.1"}}}}})",
     "Please specify password for RADIUS server"},
    {23, "port in a VRF with a QoS output policy",
     R"({"vrfs":{"a":{}},"qos":{"policy-maps":{"pm1":{}}},"interfaces":{"ports":{"gigabitethernet 1/0/2":{"vrf-instance":"a","qos":{"policy-output":"pm1"}}}},"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/2":{}}}})"},
    {22, "port in a VRF with a QoS output policy",
     R"({"vrfs":{"a":{}},"qos":{"policy-maps":{"pm1":{}}},"interfaces":{"ports":{"gigabitethernet 1/0/2":{"vrf-instance":"a","qos":{"policy-output":"pm1"}}}},"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/2":{}}}})"},
    {23, "alarm names", R"({"alarms":{"enabled":"ALARM_2"}})"},
    {22, "alarm field", R"({"alarms":{"enabled":"040000000002000000000000000000"}})"},
    {20, "alarm field", R"({"alarms":{"enabled":"040000000002000000000000000000"}})"},
    {23, "router ids of OSPF for IPv6 and LDP",
     R"({"routing":{"ipv6_ospfs":{"ospf 1":{"router-id":{"type":2,"value":"3.3.3.3"}}}},"mpls":{"ldp":{"router-id":{"type":2,"value":"3.3.3.3"}}}})"},
    {23, "BGP group update source", R"({"routing":{"bgps":{"bgp 65000":{}},"bgp-groups":{"g1 65000":{"update-source":{"type":1,"value":"10.0.0.1"}}}}})"},
    {23, "TACACS and LDAP IP sources",
     R"({"access":{"tacacs-servers":{"10.0.0.6":{"ip-source":{"type":1,"value":"10.0.0.1"}}},"ldap-servers":{"10.0.0.7":{"ip-source":{"type":1,"value":"10.0.0.1"}}}}})",
     "is not present on any of the interfaces"},
    {23, "NTP peer", R"({"ntp":{"ntp_remote_peers":{"server 10.0.0.1":{"is-preferred":true,"ntp-version":4,"min-poll":6,"max-poll":10}}}})"},
    {23, "member port of a port-channel in a VRF",
     R"({"vrfs":{"red":{}},"interfaces":{"ports":{"gigabitethernet 1/0/3":{"port-mode":"switchport","channel_group":1,"vrf-instance":"red"}},"trunks":{"port-channel 1":{"vrf-instance":"red"}}}})"},
    {20, "application group renamed applications", R"({"object-group":{"applications":{"g1":{"apps":{"hangout-duo":{},"whatsapp-call":{},"citrix":{}}}}}})"},
    {18, "BGP instance keys and an IPv6 neighbour",
     R"({"routing":{"bgps":{"bgp 65000":{"rr-cluster-id":"1.1.1.1"}},"bgp-groups":{"g1 65000":{"is-rr-client":true,"in-pl":"pl1"}},"pls":{"pl1":{}},"bgp-neighbors":{"2001:db8::2 65000":{"as":65001,"group-name":"g1"}},"bgp-af-neighbors":{"neighbor 2001:db8::2 af ipv6-unicast bgp 65000":{"enable":true}}}})"},
    {24, "SoftGRE controller", R"({"softgre-controller":{}})"},
    {25, "empty file", R"({})"},
};

struct Case {
    int format;
    std::string what, tree;
    const char *refusal, *kept;
    int kept_down_to;
    bool road_row;  // its own road is the road rows' test
};

// The road row taken one step up the chain by its format's own step: a file
// of the next format that holds what that step wrote. Empty where the step
// refuses it or the next format cannot be converted down.
std::string one_step_up(const zex_test::road::Row &r, int *format) {
    size_t n = 0;
    const zex::mig::UpdateStep *chain = zex::mig::upgrade_chain(&n);
    for (size_t i = 0; i < n; ++i) {
        if (chain[i].from != r.format || !chain[i].step) continue;
        zex_test::Json j(cJSON_Parse(r.tree));
        if (!j) return "";
        *format = chain[i].step(j.get(), 0, nullptr);
        return *format >= 13 && *format <= 25 ? zex_test::compact(j.get()) : "";
    }
    return "";
}

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const File &f : kFiles) out.push_back({f.format, f.what, f.tree, f.refusal, f.kept, f.kept_down_to, false});
    for (const zex_test::road::Row &r : zex_test::road::all_rows()) {
        if (r.format >= 13 && r.format <= 25) out.push_back({r.format, std::string("road: ") + r.what, r.tree, r.refusal, nullptr, 12, true});
        int up = 0;
        if (r.format < 12 || r.format > 24) continue;
        if (const std::string tree = one_step_up(r, &up); !tree.empty())
            out.push_back({up, std::string("road, one step up: ") + r.what, tree, r.refusal, nullptr, 12, true});
    }
    // A file that two sources give goes the road once.
    std::set<std::pair<int, std::string>> seen;
    std::erase_if(out, [&](const Case &c) { return !seen.insert({c.format, zex_test::compact(c.tree)}).second; });
    return out;
}

const std::vector<Case> &all_cases() {
    static const std::vector<Case> c = cases();
    return c;
}

// The text converted down to the target by the driver, whose result goes to
// rc.
std::string converted(const std::string &text, int target, int *rc) {
    char *buf = strdup(text.c_str());
    *rc = ZEXconfig_downgrade_config(&buf, target);
    std::string out = buf ? buf : "";
    free(buf);
    return out;
}

std::string first_line(const std::string &s) { return s.substr(0, s.find('\n')); }

class DownUp : public ::testing::TestWithParam<size_t> {};

TEST_P(DownUp, EveryOlderFormatLoadsAgain) {
    const Case &c = all_cases()[GetParam()];
    SCOPED_TRACE("format " + std::to_string(c.format) + ", " + c.what + ": " + c.tree);
    const zex::test::TempPrefix prefix;
    const std::string text = stored_file(c.format, c.tree);
    ASSERT_NE(text, c.tree) << "the tree is no JSON object";
    // The original is what the table says it is (a format-25 file has no
    // upgrade of its own).
    if (c.format != 25 && !c.road_row) {
        const std::string fault = zex::test::stored_form_fault(prefix.dir(), text);
        if (c.refusal) {
            EXPECT_EQ(fault.rfind("validate: ", 0), 0u) << "the original: " << fault;
        } else {
            EXPECT_EQ(fault, "") << "the original";
        }
    }
    for (int target = c.format - 1; target >= 12; --target) {
        SCOPED_TRACE("down to " + std::to_string(target));
        int rc = 0;
        const std::string down = converted(text, target, &rc);
        ASSERT_EQ(rc, 0) << zex::test::captured();
        const std::string fault = zex::test::stored_form_fault(prefix.dir(), down);
        if (c.refusal) {
            EXPECT_TRUE(fault.empty() || fault.rfind("validate: ", 0) == 0)
                << "down to " << target << ": " << first_line(fault) << "\nconverted: " << down;
        } else {
            EXPECT_EQ(first_line(fault), "") << "down to " << target << ", converted: " << down;
        }
        if (c.kept && target >= c.kept_down_to && fault.empty()) {
            const std::string saved = zex::test::minified(zex::test::read_file(prefix.dir() + "/saved.json"));
            EXPECT_NE(saved.find(c.kept), std::string::npos) << "down to " << target << ", converted: " << down;
        }
    }
}

std::string case_name(const ::testing::TestParamInfo<size_t> &info) {
    return "f" + std::to_string(all_cases()[info.param].format) + "_" + std::to_string(info.param);
}

std::vector<size_t> case_indexes() {
    std::vector<size_t> ix(all_cases().size());
    for (size_t i = 0; i < ix.size(); ++i) ix[i] = i;
    return ix;
}

INSTANTIATE_TEST_SUITE_P(Files, DownUp, ::testing::ValuesIn(case_indexes()), case_name);

// The forms a conversion down leaves for an upgrade step to read again.
TEST(DownUpForms, UpgradeStepsReadWhatTheConversionsLeave) {
    using Step = int (*)(cJSON *, int, ZEXobject_error_description *);
    const struct {
        Step step;
        int result;
        const char *in, *out;
    } cases[] = {
        // An IP source stays as it is, under the key the step gives it.
        {update_from_22, 23, R"({"routing":{"bgps":{"b":{"router-id":{"type":2,"value":"3.3.3.3"}}},"ospfs":{"o":{"router_id":{"type":2,"value":"4.4.4.4"}}}}})",
         R"({"routing":{"bgps":{"b":{"router-id":{"type":2,"value":"3.3.3.3"}}},"ospfs":{"o":{"router-id":{"type":2,"value":"4.4.4.4"}}}}})"},
        {update_from_22, 23, R"({"access":{"radius-servers":{"r":{"ip-source":{"type":1,"value":"10.0.0.1"}}}}})",
         R"({"access":{"radius-servers":{"r":{"ip-source":{"type":1,"value":"10.0.0.1"}}}}})"},
        // A stored NHRP secret stays as it is.
        {update_from_19, 20, R"({"tunnels":{"gres":{"gre 1":{"nhrp":{"secret":{"type":"ascii-text","password":"$zexenc1$x"}}}}}})",
         R"({"tunnels":{"gres":{"gre 1":{"nhrp":{"secret":{"type":"ascii-text","password":"$zexenc1$x"}}}}}})"},
        // A port in a VRF that no bridge, channel or monitor holds is routed;
        // with a bridge group it is switched.
        {update_from_12, 13, R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"vrf-instance":"a","switchport":{"pvid":5}},"gigabitethernet 1/0/2":{"vrf-instance":"a","bridge_group":1}},"trunks":{"port-channel 1":{"vrf-instance":"b"}}}})",
         R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{"vrf-instance":"a","switchport":{}},"gigabitethernet 1/0/2":{"vrf-instance":"a","bridge_group":1,"port-mode":"switchport"}},"trunks":{"port-channel 1":{"vrf-instance":"b"}}},"security":{"passwords":{"history":0}}})"},
        // A protocol criterion becomes the protocol's text; "any" is no
        // criterion; an inverted one is left as it is.
        {update_from_12, 13, R"({"security":{"zone-pair-rules":{"r1":{"match":{"protocol":{"invert":false,"protocol":"any"}}},"r2":{"match":{"protocol":{"invert":false,"protocol":"tcp"},"x":1}},"r3":{"match":{"protocol":{"invert":true,"protocol":"udp"}}}}}})",
         R"({"security":{"zone-pair-rules":{"r1":{"match":{}},"r2":{"match":{"protocol":"tcp","x":1}},"r3":{"match":{"protocol":{"invert":true,"protocol":"udp"}}}},"passwords":{"history":0}}})"},
    };
    for (const auto &c : cases) {
        zex_test::Json j(cJSON_Parse(c.in));
        ASSERT_NE(j, nullptr) << c.in;
        EXPECT_EQ(c.step(j.get(), 0, nullptr), c.result) << c.in;
        EXPECT_EQ(zex_test::compact(j.get()), zex_test::compact(c.out)) << c.in;
    }
}

}  // namespace
