// The fit at the end of the upgrade chain: an upgraded tree meets the current
// node declarations before the load. A value in an old place or key form is
// converted, a lost match criterion refuses the file with its path, and any
// other value without a place is left out with one warning line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture/block.hpp"
#include "migration/fit.hpp"
#include "migration/road/rows.hpp"
#include "migration/step_check.hpp"
#include "roundtrip/stored_form.hpp"
#include "zex_syslog.h"

namespace {

using zex_test::Json;
using zex_test::road::stored_file;

// The warnings of the fit that the log holds since its last clear.
std::vector<std::string> fit_warnings() {
    std::vector<std::string> lines;
    for (size_t i = 0; i < ZEXlog_capture_count(); ++i) {
        const std::string line = ZEXlog_capture_line(i);
        if (ZEXlog_capture_priority(i) == LOG_WARNING && line.find("<update_version> ") != std::string::npos &&
            line.find(" left out: ") != std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

// The item at a path of keys separated by '|' (keys hold blanks and '/').
const cJSON *at_path(const cJSON *node, const std::string &path) {
    size_t from = 0;
    while (node && from <= path.size()) {
        const size_t bar = path.find('|', from);
        const std::string key = path.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
        node = cJSON_GetObjectItemCaseSensitive(node, key.c_str());
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    return node;
}

// The walk on its own: what each tree becomes, and the one warning it logs.
TEST(Fit, ConvertsWhatHasARowAndLeavesOutTheRestOnce) {
    struct Case {
        const char *what, *in, *out;
        const char *warning;  // a part of the one warning line, or null: none
    } cases[] = {
        {"a routed port's MTU goes to its port",
         R"({"interfaces":{"ports":{"gigabitethernet 1/0/2":{}}},"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/2":{"mtu":1400}}}})",
         R"({"interfaces":{"ports":{"gigabitethernet 1/0/2":{"mtu":1400}}},"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/2":{}}}})",
         nullptr},
        {"a port-channel's MTU goes to the port-channel",
         R"({"interfaces":{"trunks":{"port-channel 1":{}}},"ip-interfaces":{"ifaces":{"port-channel 1":{"mtu":1400}}}})",
         R"({"interfaces":{"trunks":{"port-channel 1":{"mtu":1400}}},"ip-interfaces":{"ifaces":{"port-channel 1":{}}}})",
         nullptr},
        {"the port's own MTU stands",
         R"({"interfaces":{"ports":{"gigabitethernet 1/0/2":{"mtu":1450}}},"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/2":{"mtu":1400}}}})",
         R"({"interfaces":{"ports":{"gigabitethernet 1/0/2":{"mtu":1450}}},"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/2":{}}}})",
         R"(ip-interfaces.ifaces["gigabitethernet 1/0/2"].mtu: 1400 left out)"},
        {"a routed port that only the IP interfaces name gets its element, which takes the MTU",
         R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/3":{"mtu":1400}}}})",
         R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/3":{}}},"interfaces":{"ports":{"gigabitethernet 1/0/3":{"mtu":1400}}}})",
         nullptr},
        {"the same where the file holds other interfaces",
         R"({"interfaces":{"loopbacks":{"loopback 1":{}}},"ip-interfaces":{"ifaces":{"tengigabitethernet 1/0/1":{"mtu":9000}}}})",
         R"({"interfaces":{"loopbacks":{"loopback 1":{}},"ports":{"tengigabitethernet 1/0/1":{"mtu":9000}}},"ip-interfaces":{"ifaces":{"tengigabitethernet 1/0/1":{}}}})",
         nullptr},
        {"a port of a unit the board does not have gets no element",
         R"({"ip-interfaces":{"ifaces":{"gigabitethernet 2/0/1":{"mtu":1400}}}})",
         R"({"ip-interfaces":{"ifaces":{"gigabitethernet 2/0/1":{}}}})",
         R"(ip-interfaces.ifaces["gigabitethernet 2/0/1"].mtu: 1400 left out)"},
        {"a port-channel is no port: its MTU needs its own element",
         R"({"ip-interfaces":{"ifaces":{"port-channel 1":{"mtu":1400}}}})", R"({"ip-interfaces":{"ifaces":{"port-channel 1":{}}}})",
         R"(ip-interfaces.ifaces["port-channel 1"].mtu: 1400 left out)"},
        {"an MTU whose interface the file does not hold has no place",
         R"({"ip-interfaces":{"ifaces":{"loopback 1":{"mtu":1400}}}})", R"({"ip-interfaces":{"ifaces":{"loopback 1":{}}}})",
         R"(ip-interfaces.ifaces["loopback 1"].mtu: 1400 left out)"},
        {"a bare BGP network prefix takes the list's key form",
         R"({"routing":{"bgps":{"u0 bgp 1":{"afs":{"ipv4-unicast":{"networks":{"10.0.0.0/8":{"route-map":"m"}}}}}}}})",
         R"({"routing":{"bgps":{"u0 bgp 1":{"afs":{"ipv4-unicast":{"networks":{"network 10.0.0.0/8":{"route-map":"m"}}}}}}}})",
         nullptr},
        {"a keyed network beside its bare prefix stands",
         R"({"routing":{"bgps":{"u0 bgp 1":{"afs":{"ipv4-unicast":{"networks":{"network 10.0.0.0/8":{},"10.0.0.0/8":{"route-map":"m"}}}}}}}})",
         R"({"routing":{"bgps":{"u0 bgp 1":{"afs":{"ipv4-unicast":{"networks":{"network 10.0.0.0/8":{}}}}}}}})",
         R"(networks["10.0.0.0/8"]: {"route-map":"m"} left out: the list holds it under its current key)"},
        {"a SoftGRE sub-interface numbered 0 has no key",
         R"({"tunnels":{"subs":{"softgre 2.0":{"bridge-group":3},"softgre 2.3":{"bridge-group":4}}}})",
         R"({"tunnels":{"subs":{"softgre 2.3":{"bridge-group":4}}}})", R"(tunnels.subs["softgre 2.0"]: {"bridge-group":3} left out)"},
        {"the unknown-sessions flag becomes the action", R"({"service":{"sessions-allow-unknown":false,"sessions-counters":true}})",
         R"({"service":{"sessions-unknown-action":"reject","sessions-counters":true}})", nullptr},
        {"the set flag lets them through", R"({"service":{"sessions-allow-unknown":true}})",
         R"({"service":{"sessions-unknown-action":"permit"}})", nullptr},
        {"a flag beside the action it took", R"({"service":{"sessions-unknown-action":"permit","sessions-allow-unknown":false}})",
         R"({"service":{"sessions-unknown-action":"permit"}})", R"(service.sessions-allow-unknown: false left out)"},
        {"a flag of no current client goes, declared ones stay",
         R"({"ip-interfaces":{"ifaces":{"vlan 1":{"dhcp6-client":{"enable":true,"ignore_classful_static_route":true}}}}})",
         R"({"ip-interfaces":{"ifaces":{"vlan 1":{"dhcp6-client":{"enable":true}}}}})",
         R"(ip-interfaces.ifaces["vlan 1"].dhcp6-client.ignore_classful_static_route: true left out)"},
        {"a format-12 access-list address a later file keeps becomes the rule's text",
         R"({"access-list-entries":{"a 1":{"match":{"source-ip":{"address":"10.0.0.0","wildcard":"0.0.0.255"},"destination-ip":{"address":"0.0.0.0","wildcard":"0.0.0.0"}}}}})",
         R"({"access-list-entries":{"a 1":{"match":{"source-ip":"10.0.0.0 0.0.0.255","destination-ip":"0.0.0.0 255.255.255.255"}}}})",
         nullptr},
        {"a format-12 ICMP match becomes the criterion's text; one without a type goes",
         R"({"security":{"zone-pair-rules":{"a b 1":{"match":{"icmp":{"type":8,"code":0}}},"a b 2":{"match":{"icmp":{}}}}}})",
         R"({"security":{"zone-pair-rules":{"a b 1":{"match":{"icmp":"type 8 code 0"}},"a b 2":{"match":{}}}}})", nullptr},
        {"a privilege of an old mode name takes the current one; one of a mode that is gone goes",
         R"({"access":{"commands":{"config-if shutdown":{"permission":15},"config-nosuch x":{"permission":3}}}})",
         R"({"access":{"commands":{"interface shutdown":{"permission":15}}}})",
         R"(access.commands["config-nosuch x"]: {"permission":3} left out: the list has no key of that form)"},
        {"an NTP peer named by its host name goes, one named by its address stays",
         R"({"ntp":{"ntp_remote_peers":{"server ntp.example.com 1":{},"server 192.0.2.1 1":{}}}})",
         R"({"ntp":{"ntp_remote_peers":{"server 192.0.2.1 1":{}}}})", R"(ntp.ntp_remote_peers["server ntp.example.com 1"]: {} left out)"},
        {"a loopback keyed by its bare number, which names no loopback",
         R"({"interfaces":{"loopbacks":{"1":{"description":"d"},"loopback 2":{}}}})",
         R"({"interfaces":{"loopbacks":{"loopback 2":{}}}})",
         R"(interfaces.loopbacks["1"]: {"description":"d"} left out: the list cannot take the key as an element's name)"},
        {"an IP interface of a key that names no interface",
         R"({"ip-interfaces":{"ifaces":{"fake-as":{"description":"x"},"loopback 1":{}}}})",
         R"({"ip-interfaces":{"ifaces":{"loopback 1":{}}}})", R"(ip-interfaces.ifaces["fake-as"]: {"description":"x"} left out)"},
        {"an OSPF instance of a key its list cannot take", R"({"routing":{"ospfs":{"pbx":{},"ospf 1":{}}}})",
         R"({"routing":{"ospfs":{"ospf 1":{}}}})", R"(routing.ospfs["pbx"]: {} left out)"},
        // A name longer than the list's names hold, which the list would
        // cut and then not know; and a key of which a list that reads a
        // number from it keeps the number, which the load then finds.
        {"a zone name longer than a zone's", R"({"security":{"zones":{"mac-per-second":{},"trusted":{}}}})",
         R"({"security":{"zones":{"trusted":{}}}})",
         R"(security.zones["mac-per-second"]: {} left out: the list cannot take the key as an element's name)"},
        {"an OSPF instance key with more after its number stays the load's", R"({"routing":{"ospfs":{"ospf 10x":{}}}})",
         R"({"routing":{"ospfs":{"ospf 10x":{}}}})", nullptr},
        // Keys whose names the list took although its create refused them
        // without a reason: the names refuse them now.
        {"a zone pair of one zone", R"({"security":{"zone-pairs":{"inside":{},"inside outside":{}}}})",
         R"({"security":{"zone-pairs":{"inside outside":{}}}})",
         R"(security.zone-pairs["inside"]: {} left out: the list cannot take the key as an element's name)"},
        {"a NAT rule numbered 0", R"({"nat":{"source":{"rulesets":{"r":{"rules":{"rule 0":{"description":"d"},"rule 1":{}}}}}}})",
         R"({"nat":{"source":{"rulesets":{"r":{"rules":{"rule 1":{}}}}}}})",
         R"(nat.source.rulesets["r"].rules["rule 0"]: {"description":"d"} left out)"},
        {"a WAN rule without its number", R"({"wan":{"rules":{"rule":{},"rule 2":{}}}})", R"({"wan":{"rules":{"rule 2":{}}}})",
         R"(wan.rules["rule"]: {} left out)"},
        {"a WireGuard peer beyond the tunnel's slots",
         R"({"tunnels":{"wireguards":{"wireguard 1":{"peers":{"0":{"description":"p"},"128":{}}}}}})",
         R"({"tunnels":{"wireguards":{"wireguard 1":{"peers":{"128":{}}}}}})",
         R"(tunnels.wireguards["wireguard 1"].peers["0"]: {"description":"p"} left out)"},
        {"a key another form of which the list names the element by stays as the file holds it",
         R"({"ip-interfaces":{"ifaces":{"loopback 1":{"static-addrs":{"10.0.0.1/24":{}}}}}})",
         R"({"ip-interfaces":{"ifaces":{"loopback 1":{"static-addrs":{"10.0.0.1/24":{}}}}}})", nullptr},
        {"what a node passes over, and the version, are the load's",
         R"({"version":{"version_format":404},"voip":{"a":1},"bridges":{"bridge 1":{"wireless-tunnel-vlan":3}}})",
         R"({"version":{"version_format":404},"voip":{"a":1},"bridges":{"bridge 1":{"wireless-tunnel-vlan":3}}})", nullptr},
        {"a member of the root that no node declares", R"({"telephony":{"x":1},"vrfs":{}})", R"({"vrfs":{}})",
         R"(<update_version> telephony: {"x":1} left out: the current format has no place for it)"},
    };
    // The lists' element types answer the key question once the library's
    // types are registered, as they are for every load.
    zex::test::block();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Json tree(cJSON_Parse(c.in));
        ASSERT_NE(tree, nullptr);
        ZEXlog_capture_clear();
        ZEXobject_error_description err;
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(zex::mig::fit_to_current(tree.get(), zex::mig::Report{1, &err}), 0) << err.text;
        EXPECT_EQ(zex_test::compact(tree.get()), zex_test::compact(Json(cJSON_Parse(c.out)).get()));
        const std::vector<std::string> warned = fit_warnings();
        if (!c.warning) {
            EXPECT_TRUE(warned.empty()) << warned.front();
            continue;
        }
        ASSERT_EQ(warned.size(), 1u) << zex::test::captured();
        EXPECT_NE(warned[0].find(c.warning), std::string::npos) << warned[0];
    }
}

// A match criterion that the current rule cannot hold, and a firewall or
// access-list rule whose key its list cannot take, refuse the file with its
// path and reason: the rule without the criterion would take every packet,
// the list without a rule that denies would let through what it stopped.
TEST(Fit, ALostMatchCriterionRefusesTheFile) {
    const struct {
        const char *in, *path;
    } cases[] = {
        {R"({"security":{"zone-pair-rules":{"trusted untrusted 10":{"match":{"source_address":"any","geo":"ru"}}}}})",
         R"(security.zone-pair-rules["trusted untrusted 10"].match.geo)"},
        {R"({"access-list-entries":{"a 1":{"match":{"dscp-x":4}}}})", R"(access-list-entries["a 1"].match.dscp-x)"},
        {R"({"nat":{"source":{"rulesets":{"r":{"rules":{"rule 1":{"match":{"vlan":5}}}}}}}})",
         R"(nat.source.rulesets["r"].rules["rule 1"].match.vlan)"},
        // A whole rule whose key its list cannot take, a rule numbered 0
        // (which the list's create never made) among them.
        {R"({"security":{"zone-pair-rules":{"r1":{"action":"deny"}}}})", R"(security.zone-pair-rules["r1"])"},
        {R"({"security":{"zone-pair-rules":{"trusted untrusted 0":{"action":"deny"}}}})",
         R"(security.zone-pair-rules["trusted untrusted 0"])"},
        {R"({"security":{"zone-pair-rules":{"any any vrf red 10001":{"action":"deny"}}}})",
         R"(security.zone-pair-rules["any any vrf red 10001"])"},
        {R"({"access-list-entries":{"e1":{"action":"deny"}}})", R"(access-list-entries["e1"])"},
        {R"({"security":{"ips-rules":{"r":{"rule-text-advanced":"alert"},"web 1000001 1":{}}}})", R"(security.ips-rules["r"])"},
        // An old ICMP match of a code without a type has no current text.
        {R"({"nat":{"destination":{"rulesets":{"r":{"rules":{"rule 1":{"match":{"icmp":{"code":3}}}}}}}}})",
         R"(nat.destination.rulesets["r"].rules["rule 1"].match.icmp)"},
    };
    zex::test::block();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        Json tree(cJSON_Parse(c.in));
        ASSERT_NE(tree, nullptr);
        ZEXlog_capture_clear();
        ZEXobject_error_description err;
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(zex::mig::fit_to_current(tree.get(), zex::mig::Report{1, &err}), -1);
        const std::string text = err.text;
        EXPECT_EQ(text.rfind(std::string("<update_version> ") + c.path + ": a ", 0), 0u) << text;
        EXPECT_NE(text.find("rule that the current "), std::string::npos) << text;
        EXPECT_TRUE(fit_warnings().empty());
        // The refused value is named, and nothing of the tree was taken.
        EXPECT_EQ(zex_test::compact(tree.get()), zex_test::compact(Json(cJSON_Parse(c.in)).get()));
    }
}

// Small files of older formats, as routers of each release held them, go the
// whole road: the upgrade and its fit, the load, validation, the save, and
// the save loads back to the same bytes. The router's value is kept in its
// current place, or named by the one warning where the current format has
// none for it.
TEST(Fit, OldFilesGoTheRoadAndKeepTheirValues) {
    struct Row {
        int format;
        const char *what, *tree;
        const char *kept_at;  // '|'-separated path in the saved file, or null
        const char *kept;     // the value there, compact
        const char *warning;  // a part of the one warning line, or null: none
    } rows[] = {
        {2, "a destination NAT rule translating to an interface's port range",
         R"({"nat":{"destination":{"rulesets":{"rs1":{"rules":{"rule 1":{"description":"web","then":{"interface":{"port_range":{"start_port":8080,"end_port":8080}}}}}}}}}})",
         "nat|destination|rulesets|rs1|rules|rule 1|description", R"("web")",
         R"(nat.destination.rulesets["rs1"].rules["rule 1"].then.interface: {"port_range":{"start_port":8080,"end_port":8080}} left out)"},
        {8, "a DHCPv6 client flag the step renames as the IPv4 client's",
         R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"dhcp6-client":{"ignore_static_route":true}}}}})", nullptr,
         nullptr, R"(ip-interfaces.ifaces["gigabitethernet 1/0/1"].dhcp6-client.ignore_classful_static_route: true left out)"},
        {12, "a routed port's MTU kept with its IP settings",
         R"({"interfaces":{"ports":{"gigabitethernet 1/0/2":{}}},"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/2":{"mtu":1400,"static-addrs":{"10.0.0.1/24":{}}}}}})",
         "interfaces|ports|gigabitethernet 1/0/2|mtu", "1400", nullptr},
        {12, "a routed port's MTU where the file holds no element of the port",
         R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/3":{"mtu":1400,"static-addrs":{"10.0.0.1/24":{}}}}}})",
         "interfaces|ports|gigabitethernet 1/0/3|mtu", "1400", nullptr},
        {12, "a routed sub-interface's MTU",
         R"({"interfaces":{"ports":{"gigabitethernet 1/0/2":{}},"subs":{"gigabitethernet 1/0/2.5":{}}},"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/2":{"static-addrs":{"10.0.0.1/24":{}}},"gigabitethernet 1/0/2.5":{"mtu":1400,"static-addrs":{"10.0.1.1/24":{}}}}}})",
         "interfaces|subs|gigabitethernet 1/0/2.5|mtu", "1400", nullptr},
        {12, "a bridge's MTU",
         R"({"bridges":{"bridge 1":{}},"ip-interfaces":{"ifaces":{"bridge 1":{"mtu":1400,"static-addrs":{"10.0.1.1/24":{}}}}}})",
         "bridges|bridge 1|mtu", "1400", nullptr},
        {6, "a data bridge of VLAN 0 and no sub-interface",
         R"({"wireless-controller":{"manage-tunnel-address":"10.0.0.1","data-tunnel-address":"10.0.0.2"},"bridges":{"bridge 3":{"wireless-tunnel-type":"data","wireless-tunnel-vlan":0}},"interfaces":{"ports":{"gigabitethernet 1/0/1":{}}},"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"10.0.0.1/24":{},"10.0.0.2/24":{}}}}}})",
         "tunnels|softgres|softgre 2|local-address", R"("10.0.0.2")", R"(tunnels.subs["softgre 2.0"]: {"enable":true,"bridge-group":3} left out)"},
        {193, "BGP networks keyed by the bare prefix, as the step from format 17 moved them",
         R"({"routing":{"bgps":{"bgp 65000":{}},"bgp-afs":{"af ipv4-unicast bgp 65000":{"networks":{"10.0.0.0/8":{}}}}}})",
         "routing|bgps|u0 bgp 65000|afs|ipv4-unicast|networks", R"({"network 10.0.0.0/8":{}})", nullptr},
        {18, "the same at the first format after that step",
         R"({"routing":{"bgps":{"bgp 65000":{}},"bgp-afs":{"af ipv4-unicast bgp 65000":{"networks":{"10.0.0.0/8":{}}}}}})",
         "routing|bgps|u0 bgp 65000|afs|ipv4-unicast|networks", R"({"network 10.0.0.0/8":{}})", nullptr},
        {13, "an access-list address as the step from format 12 wrote it",
         R"({"access-lists":{"a":{}},"access-list-entries":{"a 1":{"match":{"source-ip":{"address":"10.0.0.0","wildcard":"0.0.0.255"}}}}})",
         "access-list-entries|a 1|match|source-ip", R"("10.0.0.0 0.0.0.255")", nullptr},
        {200, "a zone-pair rule's ICMP match as the step from format 12 wrote it",
         R"({"security":{"zones":{"trusted":{},"untrusted":{}},"zone-pairs":{"trusted untrusted":{}},"zone-pair-rules":{"trusted untrusted 1":{"action":"permit","match":{"protocol":"icmp","icmp":{"type":8,"code":0}}}}}})",
         "security|zone-pair-rules|trusted untrusted 1|match|icmp", R"("type 8 code 0")", nullptr},
        {200, "a command privilege under the mode name the step from format 11 wrote",
         R"({"access":{"commands":{"config-if shutdown":{"permission":15}}}})", "access|commands|interface shutdown|permission", "15",
         nullptr},
        {20, "DHCP client settings under the names the step from format 19 gave them",
         R"({"interfaces":{"ports":{"gigabitethernet 1/0/1":{}}},"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"dhcp-client":{"enable":true,"lease-time":86400,"ignore-router":true}}}}})",
         "ip-interfaces|ifaces|gigabitethernet 1/0/1|dhcp-client|ignore_router", "true", nullptr},
        {232, "unknown sessions refused by the old flag", R"({"service":{"sessions-allow-unknown":false,"sessions-counters":true}})",
         "service", R"({"sessions-counters":true})", nullptr},
    };
    const zex::test::TempPrefix prefix;
    ZEXconfigs *cfgs = zex::test::block();
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string("format ") + std::to_string(r.format) + ", " + r.what);
        const std::string text = stored_file(r.format, r.tree);
        // The first load alone, to read what its upgrade logged.
        zex::test::reset_root(&cfgs->candidate);
        ZEXlog_capture_clear();
        ZEXobject_error_description err;
        ZEXobject_error_description_clear(&err);
        const std::string first = prefix.dir() + "/first.json";
        zex::test::write_file(first, text);
        ASSERT_EQ(ZEXconfig_load(cfgs, first.c_str(), ZEXCONFIG_CANDIDATE, 1, &err), 0) << err.text << zex::test::captured();
        const std::vector<std::string> warned = fit_warnings();
        if (r.warning) {
            ASSERT_EQ(warned.size(), 1u) << zex::test::captured();
            EXPECT_NE(warned[0].find(r.warning), std::string::npos) << warned[0];
        } else {
            EXPECT_TRUE(warned.empty()) << warned.front();
        }
        EXPECT_EQ(zex::test::stored_form_fault(prefix.dir(), text), "");
        if (!r.kept_at) continue;
        Json saved(cJSON_Parse(zex::test::read_file(prefix.dir() + "/saved.json").c_str()));
        const cJSON *v = at_path(saved.get(), r.kept_at);
        ASSERT_NE(v, nullptr) << r.kept_at;
        EXPECT_EQ(zex_test::compact(v), r.kept);
    }
}

// An upgraded file whose firewall rule the current list cannot hold is
// refused by the fit with the rule's path and why, not by the load's create:
// a rule numbered 0 in a file of format 400, a zone pair of one zone beside
// it left out with its warning.
TEST(Fit, AnUpgradedRuleNumberedZeroRefusesTheFileWithItsReason) {
    const zex::test::TempPrefix prefix;
    const std::string text = stored_file(400,
        R"({"security":{"zones":{"trusted":{},"untrusted":{}},"zone-pairs":{"trusted":{},"trusted untrusted":{}},)"
        R"("zone-pair-rules":{"trusted untrusted 0":{"action":"deny"},"trusted untrusted 1":{"action":"permit"}}}})");
    ZEXlog_capture_clear();
    const std::string fault = zex::test::stored_form_fault(prefix.dir(), text);
    EXPECT_NE(fault.find(R"(<update_version> security.zone-pair-rules["trusted untrusted 0"]: a rule that the current list )"
                         R"(cannot hold: {"action":"deny"})"),
              std::string::npos)
        << fault;
    EXPECT_EQ(fault.find("element cannot be created"), std::string::npos) << fault;
    const std::vector<std::string> warned = fit_warnings();
    ASSERT_EQ(warned.size(), 1u) << zex::test::captured();
    EXPECT_NE(warned[0].find(R"(security.zone-pairs["trusted"]: {} left out)"), std::string::npos) << warned[0];
}

// A current file is not fitted: the strict load refuses what its nodes do
// not declare, and no warning leaves it out.
TEST(Fit, ACurrentFileIsLoadedAsItStands) {
    const zex::test::TempPrefix prefix;
    const std::string text = stored_file(ZEXCONFIG_FORMAT_CURRENT,
        R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/2":{"mtu":1400}}}})");
    ZEXlog_capture_clear();
    const std::string fault = zex::test::stored_form_fault(prefix.dir(), text);
    EXPECT_NE(fault.find(R"(ip-interfaces.ifaces["gigabitethernet 1/0/2"]: unknown key "mtu")"), std::string::npos) << fault;
    EXPECT_TRUE(fit_warnings().empty());
}

}  // namespace
