// Upgrade steps 340 to 400 and the steps without edits: each on small trees
// with the whole expected result, member order included.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "migration/migration.h"
#include "migration/step_check.hpp"
#include "zex_syslog.h"

namespace {

using zex_test::compact;
using zex_test::expect_upgrade;
using zex_test::parse;

class Step : public ::testing::Test {
protected:
    void SetUp() override {
        ZEXlog_syslog_output(0);
        SYSLOG_flags_reset(1, 0);
        ZEXlog_capture_clear();
        err.text[0] = 0;
        err.end = err.text;
    }
    void TearDown() override { SYSLOG_flags_reset(1, 0); }
    // Whether some captured line contains the text.
    static bool logged(const std::string &text) {
        for (size_t i = 0; i < ZEXlog_capture_count(); ++i)
            if (std::string(ZEXlog_capture_line(i)).find(text) != std::string::npos) return true;
        return false;
    }
    // Runs the step with the report flag set and answers the record's text.
    std::string reported(zex_test::UpgradeStep step, const std::string &in, int result) {
        auto j = parse(in);
        EXPECT_EQ(step(j.get(), 1, &err), result);
        return err.text;
    }
    ZEXobject_error_description err{};
};

TEST_F(Step, TrivialStepsOnlyRenumber) {
    const std::string tree = R"({"version":{"version_format":20},"a":{"b":1}})";
    expect_upgrade(update_from_20, tree, tree, 21);
    expect_upgrade(update_from_24, tree, tree, 190);
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 1, 1);
    expect_upgrade(update_from_233, tree, tree, 240);
    expect_upgrade(update_from_371, tree, tree, 372);
    ASSERT_EQ(ZEXlog_capture_count(), 2u);
    EXPECT_STREQ(ZEXlog_capture_line(0), "%ZEX_CONFIG-D-DBG: <update_from_233> updating from 233");
    EXPECT_STREQ(ZEXlog_capture_line(1), "%ZEX_CONFIG-D-DBG: <update_from_371> updating from 371");
}

// ---- 400 --------------------------------------------------------------------

TEST_F(Step, From400RemovesLoopbackQosOnly) {
    expect_upgrade(update_from_400, R"({"a":1})", R"({"a":1})", 404);
    expect_upgrade(update_from_400, R"({"interfaces":{"ports":{}}})", R"({"interfaces":{"ports":{}}})", 404);
    expect_upgrade(update_from_400,
                   R"({"interfaces":{"ports":{"gi1/0/1":{"qos":{"in":1}}},
                      "loopbacks":{"1":{"ip":"x","qos":{"policy":{"a":[1,2]}},"mtu":5},"2":{"mtu":1}}}})",
                   R"({"interfaces":{"ports":{"gi1/0/1":{"qos":{"in":1}}},
                      "loopbacks":{"1":{"ip":"x","mtu":5},"2":{"mtu":1}}}})",
                   404);
}

TEST_F(Step, From400MissingRootIsReported) {
    EXPECT_EQ(update_from_400(nullptr, 1, &err), -1);
    EXPECT_STREQ(err.text, "<update_from_400> update_from_400 error\n");
    EXPECT_EQ(update_from_400(nullptr, 0, nullptr), -1);
    EXPECT_TRUE(logged("%ZEX_CONFIG-E-ERR: <update_from_400> update_from_400 error"));
}

// Rule match criteria of the typed form (formats 230 to 400) become the texts
// of the current match; texts stay as they are. A group name too long for the
// "network" text of step 281 is kept whole: the load checks it.
TEST_F(Step, From400RuleCriteriaTakeTheirTextForm) {
    const std::string long_name(56, 'g');
    expect_upgrade(update_from_400, R"({
      "security": {"zone-pair-rules": {"a b 1": {"match": {
          "source_address": {"data_type": "object-group", "data": "network lan"},
          "destination_address": {"data_type": "object-group", "data": ")" + long_name + R"("},
          "source_port": {"data_type": "object-group", "data": "web"},
          "destination_port": {"data_type": "any"},
          "source_mac": {"data_type": "mac", "data": "00:11:22:33:44:55"},
          "destination_mac": {"data_type": "any"},
          "protocol": "tcp"}}, "a b 2": {}, "a b 3": {"match": {"source_address": "object-group dmz"}}}},
      "nat": {"source": {"rulesets": {"s": {"rules": {"rule 1": {"match": {"destination_address": {"data_type": "object-group", "data": "dmz"}}}}},
                                      "t": {}}},
              "destination": {"rulesets": {"d": {"rules": {"rule 1": {"match": {"source_address_port": {"data_type": "object-group", "data": "ap"}}}}}}}}
    })", R"({
      "security": {"zone-pair-rules": {"a b 1": {"match": {
          "source_address": "object-group lan",
          "destination_address": "object-group )" + long_name + R"(",
          "source_port": "object-group web",
          "destination_port": "any",
          "source_mac": "00:11:22:33:44:55",
          "destination_mac": "any",
          "protocol": "tcp"}}, "a b 2": {}, "a b 3": {"match": {"source_address": "object-group dmz"}}}},
      "nat": {"source": {"rulesets": {"s": {"rules": {"rule 1": {"match": {"destination_address": "object-group dmz"}}}},
                                      "t": {}}},
              "destination": {"rulesets": {"d": {"rules": {"rule 1": {"match": {"source_address_port": "object-group ap"}}}}}}}
    })", 404);
}

// A criterion is never left out (the rule would match more): one whose type
// has no text form refuses the file, naming it.
TEST_F(Step, From400CriterionWithoutATextFormIsRefused) {
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 0, 1);
    for (const auto &[tree, line] : std::initializer_list<std::pair<const char *, const char *>>{
             {R"({"security":{"zone-pair-rules":{"1":{"match":{"source_address":{"data_type":"object-group"}}}}}})",
              R"(<rule_match_to_text> security.zone-pair-rules["1"].match.source_address: match criterion )"
              R"({"data_type":"object-group"} has no current form)"},
             {R"({"nat":{"source":{"rulesets":{"s":{"rules":{"1":{"match":{"source_address":{"data_type":"fqdn","data":"x"}}}}}}}}})",
              R"(<rule_match_to_text> nat.source.rulesets["s"].rules["1"].match.source_address: match criterion )"
              R"({"data_type":"fqdn","data":"x"} has no current form)"}}) {
        SCOPED_TRACE(tree);
        ZEXlog_capture_clear();
        err.text[0] = 0;
        err.end = err.text;
        EXPECT_EQ(reported(update_from_400, tree, -1), "<update_from_400> rules_match_to_text error\n");
        EXPECT_TRUE(logged(line));
    }
}

// The typed access addresses of WireGuard peers become the peer's text; a
// disabled peer's of an unknown type are left out, an enabled peer's refuse
// the file.
TEST_F(Step, From400WireguardAccessAddressesTakeTheirTextForm) {
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 0, 1);
    expect_upgrade(update_from_400, R"({
      "tunnels": {"wireguards": {"wireguard 1": {"peers": {
          "1": {"enable": true, "access-addresses": {"data_type": "prefix", "data": "10.0.0.0/24"}},
          "2": {"access-addresses": {"data_type": "address-range", "data": "10.1.0.1-10.1.0.9"}},
          "3": {"access-addresses": "10.2.0.0/24"},
          "4": {"access-addresses": {"data_type": "bogus", "data": "x"}, "public-key": "p4.pub"}}}}},
      "security": {"remote-access": {"wireguard-servers": {"s": {"peers": {
          "1": {"enable": true, "access-addresses": {"data_type": "object-group", "data": "lan"}}}}}}}
    })", R"({
      "tunnels": {"wireguards": {"wireguard 1": {"peers": {
          "1": {"enable": true, "access-addresses": "10.0.0.0/24"},
          "2": {"access-addresses": "10.1.0.1-10.1.0.9"},
          "3": {"access-addresses": "10.2.0.0/24"},
          "4": {"public-key": "p4.pub"}}}}},
      "security": {"remote-access": {"wireguard-servers": {"s": {"peers": {
          "1": {"enable": true, "access-addresses": "object-group lan"}}}}}}
    })", 404);
    EXPECT_TRUE(logged(R"(%ZEX_CONFIG-W-WARN: <update_from_400> tunnels.wireguards["wireguard 1"].peers["4"].access-addresses: )"
                       R"({"data_type":"bogus","data":"x"} left out: access addresses of a type the peer does not know)"));
    EXPECT_EQ(reported(update_from_400,
                       R"({"tunnels":{"wireguards":{"1":{"peers":{"1":{"enable":true,"access-addresses":{"data_type":"bogus"}}}}}}})",
                       -1),
              "<update_from_400> update_wireguard_access_addresses_to_text error\n");
    EXPECT_TRUE(logged(R"(<access_addresses_to_text> tunnels.wireguards["1"].peers["1"].access-addresses: no access addresses of this type)"));
}

// The subnet kept beside the access addresses made from it goes; a peer
// without access addresses takes them from it; one whose access addresses
// differ keeps those, and the subnet is left out with a warning.
TEST_F(Step, From400WireguardSubnetsGo) {
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 0, 1);
    expect_upgrade(update_from_400, R"({"tunnels": {"wireguards": {"wireguard 1": {"peers": {
          "1": {"subnet": "lan", "access-addresses": {"data_type": "object-group", "data": "lan"}},
          "2": {"subnet": "10.8.0.0/24"},
          "3": {"subnet": "lan"},
          "4": {"subnet": "10.9.0.0/24", "access-addresses": "10.7.0.0/24"}}}}}})",
                   R"({"tunnels": {"wireguards": {"wireguard 1": {"peers": {
          "1": {"access-addresses": "object-group lan"},
          "2": {"access-addresses": "10.8.0.0/24"},
          "3": {"access-addresses": "object-group lan"},
          "4": {"access-addresses": "10.7.0.0/24"}}}}}})",
                   404);
    size_t warnings = 0;
    for (size_t i = 0; i < ZEXlog_capture_count(); ++i) warnings += ZEXlog_capture_priority(i) == LOG_WARNING;
    EXPECT_EQ(warnings, 1u);
    EXPECT_TRUE(logged(R"(%ZEX_CONFIG-W-WARN: <update_from_400> tunnels.wireguards["wireguard 1"].peers["4"].subnet: )"
                       R"("10.9.0.0/24" left out: the peer's access addresses say what it reaches)"));
}

// A screen's log flag becomes a switch per detector of that screen; the
// auxiliary lines, which the router no longer has, are left out with a
// warning.
TEST_F(Step, From400ScreenLogSwitchesAndAuxiliaryLines) {
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 0, 1);
    expect_upgrade(update_from_400, R"({
      "security": {"firewall-screen-log": {"ddos": true, "packets": {"icmp-frag-log": true}, "recon": false}},
      "access": {"lines": {"console": {"exec-timeout": 5}, "auxes": {"aux 1/0/0": {"speed": 9600}}}}
    })", R"({
      "security": {"firewall-screen-log": {"ddos": {"dest-limit-log": true, "source-limit-log": true, "icmp-threshold-log": true,
                                                    "udp-threshold-log": true, "syn-flood-log": true, "land-log": true,
                                                    "winnuke-log": true, "zero-port-log": true},
                                           "packets": {"icmp-frag-log": true}, "recon": {}}},
      "access": {"lines": {"console": {"exec-timeout": 5}}}
    })", 404);
    EXPECT_TRUE(logged(R"(%ZEX_CONFIG-W-WARN: <update_from_400> access.lines.auxes["aux 1/0/0"]: {"speed":9600} )"
                       "left out: the router has no auxiliary line"));
}

// The networks of OSPF instances are keyed "network <prefix>"; the subject
// name of a trustpoint is read into its attributes, and an attribute it has
// no place for is left out with a warning.
TEST_F(Step, From400OspfNetworkKeysAndTrustpointSubjects) {
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 0, 1);
    expect_upgrade(update_from_400,
                   R"({"routing":{"ospfs":{"ospf 1":{"networks":{"10.0.0.0/8":{},"network 20.0.0.0/8":{},"20.0.0.0/8":{}}}},
                                  "ipv6_ospfs":{"ospf 1":{"networks":{"2001:db8::/32":{}}}}}})",
                   R"({"routing":{"ospfs":{"ospf 1":{"networks":{"network 10.0.0.0/8":{},"network 20.0.0.0/8":{}}}},
                                  "ipv6_ospfs":{"ospf 1":{"networks":{"network 2001:db8::/32":{}}}}}})",
                   404);
    const char *tail = R"(,"usage":"root-ca"}}}})";
    for (const auto &[subject, fields] : std::initializer_list<std::pair<const char *, const char *>>{
             {"ca.example", R"({"cn":"ca.example"})"},
             {"CN=ca.example, O=Example Ltd,c=DE", R"({"cn":"ca.example","o":"Example Ltd","c":"DE"})"},
             {"/CN=ca.example/OU=PKI/L=Berlin/ST=Berlin", R"({"cn":"ca.example","ou":"PKI","l":"Berlin","st":"Berlin"})"},
             {"CN=ca.example,emailAddress=pki@example.com,CN=again", R"({"cn":"ca.example"})"}}) {
        SCOPED_TRACE(subject);
        ZEXlog_capture_clear();
        expect_upgrade(update_from_400,
                       std::string(R"({"crypto-pki":{"trustpoints":{"pki_server":{"subject-name":")") + subject + "\"" + tail,
                       std::string(R"({"crypto-pki":{"trustpoints":{"pki_server":{"subject-name":)") + fields + tail, 404);
    }
    EXPECT_TRUE(logged(R"(%ZEX_CONFIG-W-WARN: <update_from_400> crypto-pki.trustpoints["pki_server"].subject-name: )"
                       R"("emailAddress=pki@example.com" left out: the subject name holds one each of cn, ou, o, l, st and c)"));
    EXPECT_TRUE(logged(R"("CN=again" left out)"));
    // A subject that is an object already stays.
    expect_upgrade(update_from_400, R"({"crypto-pki":{"trustpoints":{"t":{"subject-name":{"cn":"x"}}}}})",
                   R"({"crypto-pki":{"trustpoints":{"t":{"subject-name":{"cn":"x"}}}}})", 404);
}

// ---- 370 --------------------------------------------------------------------

TEST_F(Step, From370TypesRouteMapMatches) {
    expect_upgrade(update_from_370,
                   R"({"routing":{"route_map_rules":{
                        "m 10":{"a":1,"match-bgp-weight":200,"b":2,"match-local-preference":5.7},
                        "m 20":{"match-bgp-metric":-7.9},
                        "m 30":{"match-bgp-metric":"x"},
                        "m 40":{"c":3}}}})",
                   R"({"routing":{"route_map_rules":{
                        "m 10":{"a":1,"match-bgp-weight":{"type":"plain","value":200},"b":2,
                                "match-local-preference":{"type":"plain","value":5}},
                        "m 20":{"match-bgp-metric":{"type":"plain","value":-7}},
                        "m 30":{"match-bgp-metric":"x"},
                        "m 40":{"c":3}}}})",
                   371);
}

TEST_F(Step, From370CopiesSshSettingsForScpArchives) {
    struct Case {
        const char *in, *out;
    } cases[] = {
        {R"({"archive":{"path":"scp://h/p"},
            "remote-connect":{"ssh-client":{"password":"p","port":22,"username":"u"}},
            "access":{"source-vrf":{"ssh":"mgmt"}}})",
         R"({"archive":{"path":"scp://h/p"},
            "remote-connect":{"ssh-client":{"password":"p","port":22,"username":"u"},
                              "scp-client":{"password":"p","username":"u"}},
            "access":{"source-vrf":{"ssh":"mgmt","scp":"mgmt"}}})"},
        {R"({"archive":{"path":"scp://h"},"remote-connect":{"ssh-client":{"username":"u"}},
            "access":{"source-vrf":{"telnet":"x"}}})",
         R"({"archive":{"path":"scp://h"},"remote-connect":{"ssh-client":{"username":"u"},
            "scp-client":{"username":"u"}},"access":{"source-vrf":{"telnet":"x"}}})"},
        {R"({"archive":{"path":"scp://h"},"remote-connect":{"ssh-client":{"port":22}}})",
         R"({"archive":{"path":"scp://h"},"remote-connect":{"ssh-client":{"port":22}}})"},
        {R"({"archive":{"path":"tftp://h"},"remote-connect":{"ssh-client":{"username":"u"}}})",
         R"({"archive":{"path":"tftp://h"},"remote-connect":{"ssh-client":{"username":"u"}}})"},
        {R"({"archive":{},"access":{"source-vrf":{"ssh":"m"}}})",
         R"({"archive":{},"access":{"source-vrf":{"ssh":"m"}}})"},
        // Stored SCP settings get the copies merged in: no second member.
        {R"({"archive":{"path":"scp:x"},
            "remote-connect":{"ssh-client":{"password":"p","username":"u"},"scp-client":{"port":2,"username":"old"}},
            "access":{"source-vrf":{"scp":"old","ssh":"m"}}})",
         R"({"archive":{"path":"scp:x"},
            "remote-connect":{"ssh-client":{"password":"p","username":"u"},
                              "scp-client":{"port":2,"username":"u","password":"p"}},
            "access":{"source-vrf":{"scp":"m","ssh":"m"}}})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        expect_upgrade(update_from_370, c.in, c.out, 371);
    }
}

TEST_F(Step, From370MissingRootIsReported) {
    EXPECT_EQ(update_from_370(nullptr, 1, &err), -1);
    EXPECT_STREQ(err.text, "<update_from_370> update_route_map_rules_from_370 error\n");
    EXPECT_TRUE(logged("PTR_IS_NULL: root"));
}

// ---- 340 --------------------------------------------------------------------

TEST_F(Step, From340RenamesDynamicFirewallInEveryMatch) {
    expect_upgrade(update_from_340, R"({"a":1})", R"({"a":1})", 342);
    expect_upgrade(update_from_340,
                   R"({"syslog":{"files":{"f1":{"match":{"processes":{
                          "dynamic-firewall":{"process-type":"dynamic-firewall","level":"info"},"sshd":{}}}}},
                      "hosts":{"h":{"x":{"match":{"processes":{}},"y":{"match":{"processes":{"dynamic-firewall":{}}}}}}},
                      "console":"on"}})",
                   R"({"syslog":{"files":{"f1":{"match":{"processes":{
                          "sshd":{},"firewalld":{"level":"info","process-type":"firewalld"}}}}},
                      "hosts":{"h":{"x":{"match":{"processes":{}},"y":{"match":{"processes":{"dynamic-firewall":{}}}}}}},
                      "console":"on"}})",
                   342);
    // A stored "firewalld" is the same process: it is replaced, not doubled.
    expect_upgrade(update_from_340,
                   R"({"syslog":{"f":{"match":{"processes":{"firewalld":{"a":1},"dynamic-firewall":{}}}}}})",
                   R"({"syslog":{"f":{"match":{"processes":{"firewalld":{"process-type":"firewalld"}}}}}})", 342);
}

TEST_F(Step, From340MatchWithoutProcessesFails) {
    expect_upgrade(update_from_340, R"({"syslog":{"f":{"match":{"level":1}}}})",
                   R"({"syslog":{"f":{"match":{"level":1}}}})", -1);
    EXPECT_TRUE(logged("%ZEX_CONFIG-E-ERR: element 'match' can't exists alone w/o element 'proccess'"));
}

// ---- 342 --------------------------------------------------------------------

TEST_F(Step, From342MakesUserModes) {
    expect_upgrade(update_from_342,
                   R"({"system":{"techuser_enable":true},"access":{"users":{
                        "admin":{"sftp_access":true,"perm_level":15},"techsupport":{"sftp_access":true},
                        "remote":{"perm_level":10},"bob":{}}}})",
                   R"({"access":{"users":{
                        "admin":{"perm_level":15,"user-mode":"sftp"},
                        "techsupport":{"user-mode":"techsupport","perm_level":15},"bob":{}},
                      "remote-perm-lvl":10}})",
                   345);
    // Without the switch the technical-support user goes; a remote user
    // without a level leaves no access-wide level.
    expect_upgrade(update_from_342,
                   R"({"system":{"hostname":"r"},"access":{"users":{"techsupport":{},"remote":{"perm_level":0}}}})",
                   R"({"system":{"hostname":"r"},"access":{"users":{}}})", 345);
    expect_upgrade(update_from_342,
                   R"({"system":{"techuser_enable":false},"access":{"users":{"techsupport":{"perm_level":5}}}})",
                   R"({"access":{"users":{"techsupport":{"perm_level":5,"user-mode":"techsupport"}}}})", 345);
    expect_upgrade(update_from_342, R"({"system":{"a":1}})", R"({"system":{"a":1}})", 345);
}

TEST_F(Step, From342NeverDoublesAMember) {
    expect_upgrade(update_from_342,
                   R"({"access":{"remote-perm-lvl":3,"users":{"remote":{"perm_level":10},
                                 "ann":{"user-mode":"admin","sftp_access":true}}}})",
                   R"({"access":{"remote-perm-lvl":10,"users":{"ann":{"user-mode":"sftp"}}}})", 345);
}

TEST_F(Step, From342UserThatIsNoObjectFails) {
    expect_upgrade(update_from_342, R"({"access":{"users":{"a":{},"b":1}}})", R"({"access":{"users":{"a":{},"b":1}}})",
                   -1);
}

// ---- 345 --------------------------------------------------------------------

TEST_F(Step, From345PbxAndZabbix) {
    expect_upgrade(update_from_345,
                   R"({"voip":{"pbx":{"protocol":"both","port":5061,"x":1}},
                      "zabbix-proxies":{"p1":{"remote-commands":true,"a":1},"p2":{}}})",
                   R"({"voip":{"pbx":{"x":1,"protocol":"all","port":5060}},"zabbix-proxies":{"p1":{"a":1},"p2":{}}})",
                   370);
    expect_upgrade(update_from_345, R"({"voip":{"pbx":{"protocol":"udp","port":5062}}})",
                   R"({"voip":{"pbx":{"protocol":"udp","port":5062}}})", 370);
}

TEST_F(Step, From345RetiresSyslogFiles) {
    const std::string n32(32, 'a'), n33(33, 'b');
    expect_upgrade(update_from_345,
                   R"({"syslog":{"files":{"tmpsys:syslog/auth.log":{},"flash:syslog/auth.log":{"l":1},
                        "tmpsys:syslog/)" + n32 + R"(":{},"flash:logs/)" + n33 + R"(":{},"nofile":{},
                        "tmpsys:syslog/zex_excluded_procs":{},"tmpsys:syslog/memory_diff":{},
                        "tmpsys:syslog/techsupport":{},"tmpsys:syslog/messages":{}}}})",
                   R"({"syslog":{"files":{"flash:syslog/auth.log":{"l":1},"tmpsys:syslog/)" + n32 +
                       R"(":{},"nofile":{},"tmpsys:syslog/messages":{}}}})",
                   370);
    EXPECT_TRUE(logged("PTR_IS_NULL: end_slash"));
}

TEST_F(Step, From345GroupsAccessProfileUsers) {
    expect_upgrade(update_from_345,
                   R"({"security":{"ike":{"x":1,"access-profiles":{"p1 alice":{"a":1},"p2":{"b":2},"p1 bob":{"c":3}},"y":2}}})",
                   R"({"security":{"ike":{"x":1,"access-profiles":{
                        "p1":{"users":{"alice":{"a":1},"bob":{"c":3}}},"p2":{"users":{},"p2":{"b":2}}},"y":2}}})",
                   370);
    expect_upgrade(update_from_345, R"({"security":{"ike":{"access-profiles":[1]}}})",
                   R"({"security":{"ike":{"access-profiles":[1]}}})", 370);
}

}  // namespace
