// PPTP and L2TP servers with their address sub-nodes: load, save, the enable
// rules the security area runs, and the names query.
#include <cstring>
#include <memory>
#include <string>

#include "cJSON.h"

#include "fixture/block.hpp"
#include "zexconfig/root.h"
#include "zexconfig/vpn_remote_access.h"
#include "fixture/guard_lines.hpp"

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// An interface with 192.0.2.1/24 and 198.51.100.1/24, two zones, groups of
// one, two, three and 300 hosts, and a RADIUS server for PPTP only.
constexpr const char *kBase = R"({
  "ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1": {"static-addrs": {
      "192.0.2.1/24": {"secondary": false}, "198.51.100.1/24": {"secondary": true}}}}},
  "object-group": {"networks": {
      "one": {"ipranges": {"203.0.113.5-203.0.113.5": {}}},
      "dns": {"ipranges": {"203.0.113.8-203.0.113.9": {}}},
      "three": {"ipranges": {"203.0.113.20-203.0.113.22": {}}},
      "big": {"ipranges": {"10.9.0.1-10.9.1.44": {}}}}},
  "security": {"zones": {"outside": {}, "inside": {}}}
})";

// Fixture for the tests below. Every test starts from a candidate with kBase loaded, adds servers
// through the JSON loader, then asks the checks for a verdict. Tests that run several cases must
// reset the root themselves and load kBase again.
class PppServersTest : public zex::test::BlockTest {
protected:
    // The base fixture is set up first, since load() works on candidate(). A fatal failure here
    // makes GoogleTest skip the test body, so no test runs against a half-built base.
    void SetUp() override {
        zex::test::BlockTest::SetUp();
        ASSERT_EQ(load(kBase), 0) << zex::test::captured();
    }
    // Gives a reference into the candidate itself, not a copy: a field written through it is seen
    // by the next validate(). Tests use this to reach states by hand after a load.
    ZEXconfig_remote_access_t &ra() { return *ZEXconfig_remote_access_of(candidate()->security.remote_access); }
    // Loads add to what the candidate already holds, which is why kBase, the servers and later the
    // RADIUS servers or users can come from separate calls. Text that does not parse records a
    // failure and gives -1, so the callers' ASSERT_EQ with 0 stops the test.
    int load(const std::string &json) {
        JsonPtr j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << json;
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
    // Both arguments are whole JSON objects, braces included. The three closing braces end
    // remote-access, security and the root. With l2tp left out, an empty L2TP list is loaded.
    int servers(const std::string &pptp, const std::string &l2tp = "{}") {
        return load(R"({"security":{"remote-access":{"pptp-servers":)" + pptp + R"(,"l2tp-servers":)" + l2tp + "}}}");
    }
    // The security area's verdict on the candidate: "" or its reason.
    std::string validate() {
        // The description starts zeroed, and its text is handed back only when the check refuses.
        // Loading does not run these rules: the tests load broken servers with result 0 and see
        // the refusal here.
        ZEXobject_error_description err{};
        if (ZEXconfig_check_remote_access(cfgs(), candidate()->security.remote_access, &err) == 0) return "";
        return err.text;
    }
};

// A server that passes every rule, with its client range given here.
std::string pptp(const std::string &name, const std::string &range, const std::string &extra = "",
                 const std::string &outside = "192.0.2.1") {
    // Builds one member, "name": {...}, without outer braces, so callers add those and can join
    // two servers with a comma. The extra text lands after remote-address, inside the server's
    // object, and must therefore begin with a comma, as in ', "MTU": 1400'. The same text serves
    // as an L2TP entry, but an enabled L2TP server also needs an ipsec-authentication-method in
    // extra to pass.
    return "\"" + name + R"(": {"enable": true, "authentication-mode": "local", "security-zone": "outside",)"
           R"( "outside-address": {"iface-addr-type": "address", "address": ")" + outside + R"("},)"
           R"( "local-address": {"addr-type": "address", "address": "10.5.0.1"},)"
           R"( "remote-address": {"addr-range-type": "address-range", "address-range": ")" +
           range + "\"}" + extra + "}";
}

// The two servers use different forms of the sub-nodes: p1 gives an outside address and a local
// address, l1 an interface and an object group. The round trip so covers both variants of each
// choice.
TEST_F(PppServersTest, ServersLoadValidateAndSaveBack) {
    ASSERT_EQ(servers("{" + pptp("p1", "10.5.0.10-10.5.0.20", R"(, "dns-servers": "dns", "MTU": 1400, "mppe-enable": true)") + "}",
                      R"({"l1": {"enable": true, "authentication-mode": "local", "security-zone": "inside",)"
                      R"( "outside-address": {"iface-addr-type": "interface", "interface": "gigabitethernet 1/0/1"},)"
                      R"( "local-address": {"addr-type": "object-group", "object-group": "one"},)"
                      R"( "remote-address": {"addr-range-type": "address-range", "address-range": "10.6.0.10-10.6.0.20"},)"
                      R"( "ipsec-authentication-method": "certificate", "authentication": {"mschap-v2": true}}})"),
              0)
        << zex::test::captured();
    EXPECT_EQ(validate(), "");
    // This reference points into the candidate, so it must not be relied on once the root is reset
    // further down. The field checks are done before that.
    const ZEXconfig_pptp_server_t &p = ra().pptp_servers.element[0];
    EXPECT_STREQ(p.name, "p1");
    EXPECT_EQ(p.mtu, 1400u);
    EXPECT_EQ(p.dscp, 32u);  // the initial value
    EXPECT_EQ(p.authentication_required, 1);
    EXPECT_EQ(ra().l2tp_servers.element[0].authentication.mschap_v2, 1);

    JsonPtr saved(cJSON_CreateObject(), &cJSON_Delete);
    // Saves the remote-access node alone, so the text holds its members without the security and
    // remote-access levels around them.
    ASSERT_EQ(ZEXobject_json_fill_full(candidate()->security.remote_access, cfgs(), nullptr, saved.get(), 0), 0);
    char *text = cJSON_PrintUnformatted(saved.get());
    // The printed text is copied into a string at once, because cJSON allocates the buffer and it
    // is released on the next line, while the comparison at the end still needs the text.
    const std::string first = text;
    free(text);
    // An MTU of 1400 differs from the default of 1500 and is written. The dscp of 32 equals its
    // default and is left out, so the reload has to restore it from the initial value.
    EXPECT_NE(first.find(R"("MTU":1400)"), std::string::npos) << first;
    EXPECT_EQ(first.find("\"dscp\""), std::string::npos) << first;  // equal to its default
    // The reset makes the second load start from nothing, so a setting lost in the saved text
    // cannot survive from the first load. kBase is not loaded again: the load accepts the names
    // dns, one and outside without looking them up.
    zex::test::reset_root(candidate());
    // The saved text lacks its outer levels, so security and remote-access are wrapped around it
    // again.
    ASSERT_EQ(load(R"({"security":{"remote-access":)" + first + "}}"), 0) << zex::test::captured();
    JsonPtr again(cJSON_CreateObject(), &cJSON_Delete);
    ASSERT_EQ(ZEXobject_json_fill_full(candidate()->security.remote_access, cfgs(), nullptr, again.get(), 0), 0);
    text = cJSON_PrintUnformatted(again.get());
    // Comparing the whole text also catches a changed member order, and a default that is written
    // in one pass but not in the other.
    EXPECT_EQ(first, text);
    free(text);
}

// Each case breaks a rule, and the test expects the exact reason. The short p1 entries show the
// order of the rules: with just enable set, the authentication mode is reported. Adding the mode
// brings the zone up, adding the zone the outside address, and adding that the local address.
// Moving a rule therefore changes which reason these cases get.
TEST_F(PppServersTest, EnabledServersRefuseBrokenRulesWithTheirReason) {
    const struct {
        const char *what;
        // In the RADIUS case, replace() swaps the five letters of local for radius. The offset is
        // searched in a server with an empty range, which is valid because the mode stands before
        // the range in the text. The first match is the authentication mode, not the later
        // local-address key.
        std::string pptp, l2tp, reason;
    } cases[] = {
        {"overlapping client ranges",
         "{" + pptp("p1", "10.5.0.10-10.5.0.20") + "," + pptp("p2", "10.5.0.15-10.5.0.30", "", "198.51.100.1") + "}", "{}",
         "check 'p1' pptp server: specified address range is overlap with 'remote address' in 'p2' pptp server"},
        {"a PPTP and an L2TP server are compared too", "{" + pptp("p1", "10.5.0.10-10.5.0.20") + "}",
         R"({"l1": {"remote-address": {"addr-range-type": "address-range", "address-range": "10.5.0.20-10.5.0.25"}}})",
         "check 'p1' pptp server: specified address range is overlap with 'remote address' in 'l1' l2tp server"},
        {"a range beyond 254 hosts", "{" + pptp("p1", "10.5.1.1-10.5.1.255") + "}", "{}",
         "check 'p1' pptp server: address-range should contain less than 254 hosts"},
        {"a range inside an interface's subnet", "{" + pptp("p1", "192.0.2.10-192.0.2.20") + "}", "{}",
         "check 'p1' pptp server: address range belongs to gigabitethernet 1/0/1 subnet"},
        {"the local address inside the range", "{" + pptp("p1", "10.5.0.1-10.5.0.20") + "}", "{}",
         "check 'p1' pptp server: specified address is overlap with 'remote address'"},
        {"no zone", R"({"p1": {"enable": true, "authentication-mode": "local"}})", "{}",
         "security-zone is not specified ('p1' pptp server)"},
        {"no authentication mode", R"({"p1": {"enable": true}})", "{}", "authentication mode is not specified for 'p1' pptp servers"},
        {"a zone that is not there", R"({"p1": {"enable": true, "authentication-mode": "local", "security-zone": "dmz"}})", "{}",
         "specified security-zone 'dmz' does not exist ('p1' pptp server)"},
        {"no outside address", R"({"p1": {"enable": true, "authentication-mode": "local", "security-zone": "inside"}})", "{}",
         "check 'p1' pptp server: outside address must be set"},
        {"an outside address on no interface",
         R"({"p1": {"enable": true, "authentication-mode": "local", "security-zone": "inside",)"
         R"( "outside-address": {"iface-addr-type": "address", "address": "192.0.3.1"}}})",
         "{}", "check 'p1' pptp server: specified address is not present on any of the interfaces"},
        {"no local address",
         R"({"p1": {"enable": true, "authentication-mode": "local", "security-zone": "inside",)"
         R"( "outside-address": {"iface-addr-type": "address", "address": "192.0.2.1"}}})",
         "{}", "check 'p1' pptp server: local address must be set"},
        {"a local group of two hosts",
         R"({"p1": {"enable": true, "authentication-mode": "local", "security-zone": "outside",)"
         R"( "outside-address": {"iface-addr-type": "address", "address": "192.0.2.1"},)"
         R"( "local-address": {"addr-type": "object-group", "object-group": "dns"}}})",
         "{}", "check 'p1' pptp server: specified object group 'dns' must describe only one ip address"},
        {"an outside group that is not there",
         R"({"p1": {"enable": true, "authentication-mode": "local", "security-zone": "outside",)"
         R"( "outside-address": {"iface-addr-type": "object-group", "object-group": "gone"}}})",
         "{}", "check 'p1' pptp server: specified object group 'gone' does not exist"},
        // The server's own client group is looked up by the local address's
        // check, which runs first.
        {"a client group that is not there",
         R"({"p1": {"enable": true, "authentication-mode": "local", "security-zone": "outside",)"
         R"( "outside-address": {"iface-addr-type": "address", "address": "192.0.2.1"},)"
         R"( "local-address": {"addr-type": "address", "address": "10.5.0.1"},)"
         R"( "remote-address": {"addr-range-type": "object-group", "object-group": "gone"}}})",
         "{}", "check 'p1' pptp server: specified object group 'gone' does not exist"},
        {"another enabled server's outside group that is not there",
         "{" + pptp("p1", "10.5.0.10-10.5.0.20") +
             R"(, "p2": {"enable": true, "outside-address": {"iface-addr-type": "object-group", "object-group": "gone"}}})",
         "{}", "check 'p1' pptp server: object group 'gone' of 'outside address' in 'p2' pptp server does not exist"},
        {"an outside group whose host is on no interface",
         R"({"p1": {"enable": true, "authentication-mode": "local", "security-zone": "outside",)"
         R"( "outside-address": {"iface-addr-type": "object-group", "object-group": "one"}}})",
         "{}", "check 'p1' pptp server: specified object group 'one' contain address that is not present on any of the interfaces"},
        {"a DNS group of three hosts", "{" + pptp("p1", "10.5.0.10-10.5.0.20", R"(, "dns-servers": "three")") + "}", "{}",
         "specified object group 'three' must describe one or two ip addresses ('p1' pptp server)"},
        {"a client group beyond 254 hosts",
         R"({"p1": {"enable": true, "authentication-mode": "local", "security-zone": "outside",)"
         R"( "outside-address": {"iface-addr-type": "address", "address": "192.0.2.1"},)"
         R"( "local-address": {"addr-type": "address", "address": "10.5.0.1"},)"
         R"( "remote-address": {"addr-range-type": "object-group", "object-group": "big"}}})",
         "{}", "check 'p1' pptp server: object group 'big' should contain at least 1 host address, but no more than 254"},
        {"RADIUS mode with a client range",
         "{" + pptp("p1", "10.5.0.10-10.5.0.20").replace(pptp("p1", "").find("local"), 5, "radius") + "}", "{}",
         "check PPTP p1: can't set 'remote-address' and 'authentication mode radius' at the same time"},
        {"RADIUS mode without a RADIUS server",
         R"({"p1": {"enable": true, "authentication-mode": "radius", "security-zone": "outside",)"
         R"( "outside-address": {"iface-addr-type": "address", "address": "192.0.2.1"},)"
         R"( "local-address": {"addr-type": "address", "address": "10.5.0.1"}}})",
         "{}", "check PPTP p1: configure at least one RADIUS server for PPTP user authentication"},
        {"an L2TP server without an IPsec method",
         "{}", "{" + pptp("l1", "10.6.0.10-10.6.0.20") + "}",
         "ipsec authentication method is not specified for 'l1' l2tp servers"},
        {"an L2TP server whose pre-shared key is not set",
         "{}", "{" + pptp("l1", "10.6.0.10-10.6.0.20", R"(, "ipsec-authentication-method": "pre-shared-key")") + "}",
         "ipsec authentication psk is not specified for 'l1' l2tp servers"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reset, the servers of the previous case would stay in the lists and could be
        // the ones reported.
        zex::test::reset_root(candidate());
        // The reset also drops the interfaces, groups and zones, so the base has to come back
        // before the servers. Otherwise many cases would stop at a zone that does not exist.
        ASSERT_EQ(load(kBase), 0);
        // The load must succeed even for broken servers. A failure here means that the case's JSON
        // is wrong, not that a rule fired.
        ASSERT_EQ(servers(c.pptp, c.l2tp), 0) << zex::test::captured();
        EXPECT_EQ(validate(), c.reason);
    }
}

TEST_F(PppServersTest, RulesThatDependOnTheOtherServers) {
    // A disabled server's range is still compared; one in RADIUS mode is not.
    const std::string disabled = R"("p2": {"remote-address": {"addr-range-type": "address-range", "address-range": "10.5.0.15-10.5.0.30"}})";
    ASSERT_EQ(servers("{" + pptp("p1", "10.5.0.10-10.5.0.20") + "," + disabled + "}"), 0);
    EXPECT_EQ(validate(), "check 'p1' pptp server: specified address range is overlap with 'remote address' in 'p2' pptp server");
    // The mode is changed in the model, without a new load. p2 is element 1 because it was loaded
    // second. Its range is still stored but no longer takes part in the comparison, so p1 passes.
    ra().pptp_servers.element[1].authentication_mode = ZEXCONFIG_PPP_SERVER_AUTH_MODE_RADIUS;
    EXPECT_EQ(validate(), "");
    // Two enabled PPTP servers on one outside address: the first refuses.
    zex::test::reset_root(candidate());
    ASSERT_EQ(load(kBase), 0);
    ASSERT_EQ(servers("{" + pptp("p1", "10.5.0.10-10.5.0.20") + "," + pptp("p2", "10.5.1.10-10.5.1.20") + "}"), 0);
    EXPECT_EQ(validate(), "check 'p1' pptp server: specified address is overlap with 'outside address' in 'p2' pptp server");
    // A PPTP and an L2TP server may share it; a range of 254 hosts passes.
    zex::test::reset_root(candidate());
    ASSERT_EQ(load(kBase), 0);
    ASSERT_EQ(servers("{" + pptp("p1", "10.5.1.1-10.5.1.254") + "}",
                      "{" + pptp("l1", "10.6.0.10-10.6.0.20", R"(, "ipsec-authentication-method": "certificate")") + "}"),
              0);
    EXPECT_EQ(validate(), "");
}

// The proposal names of a server are checked in both modes, after the
// other rules, and the message names the server.
TEST_F(PppServersTest, L2tpServersCheckTheirProposalNames) {
    // The certificate method keeps the server clear of the pre-shared key rule, and the rest of
    // the helper's values pass. The proposal name set below is then what the validation stops at.
    ASSERT_EQ(servers("{}", "{" + pptp("l1", "10.6.0.10-10.6.0.20", R"(, "ipsec-authentication-method": "certificate")") + "}"), 0);
    // The entry is written straight into the server's proposal list. The name so reaches the
    // validation without passing through a load.
    ZEXconfig_proposal_desc_t &d = ra().l2tp_servers.element[0].ipsec_proposals.element[0];
    strcpy(d.name, "gone");  // a proposal deleted behind the server's back
    d.hdr.obj_flags |= 1;
    EXPECT_EQ(validate(), "check L2TP l1: invalid IPsec proposal 'gone' is set");
}

TEST_F(PppServersTest, RadiusServersServeTheirKind) {
    // The server has no remote-address, because RADIUS mode together with a client range is
    // refused before the RADIUS servers matter.
    const std::string p = R"({"p1": {"enable": true, "authentication-mode": "radius", "security-zone": "outside",)"
                          R"( "outside-address": {"iface-addr-type": "address", "address": "192.0.2.1"},)"
                          R"( "local-address": {"addr-type": "address", "address": "10.5.0.1"}}})";
    std::string l = p;
    // The first p1 in the text is the server's key, so the replacement renames the server and
    // touches nothing else.
    l.replace(l.find("p1"), 2, "l1");
    // The text ends with three braces, closing local-address, the server and the list. Inserting
    // two characters before the end puts the new member after local-address and still inside the
    // server.
    l.insert(l.size() - 2, R"(, "ipsec-authentication-method": "certificate")");
    // The two flags say which kinds a RADIUS server with that usage can authenticate. An
    // accounting server counts for neither.
    const struct {
        const char *usage;
        bool pptp, l2tp;
    } cases[] = {{"all", true, true}, {"pptp", true, false}, {"l2tp", false, true}, {"accounting", false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.usage);
        zex::test::reset_root(candidate());
        ASSERT_EQ(load(kBase), 0);
        ASSERT_EQ(load(std::string(R"({"access":{"radius-servers":{"192.0.2.50":{"usage":")") + c.usage + "\"}}}}"), 0)
            << zex::test::captured();
        // Both servers are present in every case, so one load shows whether the usage is matched
        // for each kind separately.
        ASSERT_EQ(servers(p, l), 0);
        const std::string v = validate();
        // PPTP servers are checked before L2TP servers, and the first refusal ends the validation.
        // With usage accounting both kinds lack a server, but the PPTP reason is the one expected.
        // The L2TP reason can show up only when PPTP passes.
        if (c.pptp && c.l2tp) EXPECT_EQ(v, "");
        else if (!c.pptp) EXPECT_EQ(v, "check PPTP p1: configure at least one RADIUS server for PPTP user authentication");
        else EXPECT_EQ(v, "check L2TP l1: configure at least one RADIUS server for L2TP user authentication");
    }
}

TEST_F(PppServersTest, ListsHoldSixteenServersAndResetFreesASlot) {
    ZEXobject_error_description err{};
    // Create returns the index of the slot it took, so the results run from 0 to 15. The same name
    // is used each time: create does not refuse duplicates.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(ZEXconfig_pptp_servers_create(&ra().pptp_servers, "x", candidate(), &err), i);
    // The seventeenth create finds no free slot and returns -1 with a reason for the user.
    EXPECT_EQ(ZEXconfig_pptp_servers_create(&ra().pptp_servers, "x", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "Maximum number of PPTP servers: 16, delete some first");
    // The limits are separate. The PPTP list is full at this point, and the L2TP list still takes
    // its own 16 servers.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(ZEXconfig_l2tp_servers_create(&ra().l2tp_servers, "x", candidate(), &err), i);
    EXPECT_EQ(ZEXconfig_l2tp_servers_create(&ra().l2tp_servers, "x", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "Maximum number of L2TP servers: 16, delete some first");

    zex::test::reset_root(candidate());
    // The MTU of 1300 differs from the default, so the check for 1500 below proves that the reset
    // really rewrote the slot.
    ASSERT_EQ(servers(R"({"p1": {"MTU": 1300}})"), 0);
    ZEXconfig_pptp_server_t &s = ra().pptp_servers.element[0];
    EXPECT_EQ(ZEXconfig_pptp_servers_search(&ra().pptp_servers, "p1", candidate(), &err), 0);
    // The kind of the object is checked at run time. An L2TP server handed to the PPTP function is
    // refused with -1.
    EXPECT_EQ(ZEXconfig_pptp_server_default(&ra().l2tp_servers.element[0], candidate(), &err), -1);  // not a PPTP server
    // Setting a server to its defaults is what frees its slot: the search found p1 at index 0
    // before and finds nothing afterwards. The memory stays in the list's array, so the reference
    // s can still be read.
    EXPECT_EQ(ZEXconfig_pptp_server_default(&s, candidate(), &err), 0);
    EXPECT_EQ(ZEXconfig_pptp_servers_search(&ra().pptp_servers, "p1", candidate(), &err), -1);
    EXPECT_EQ(s.mtu, 1500u);
    // The link to the owning list has to survive the reset, unlike the settings, as the slot
    // remains part of that list.
    EXPECT_EQ(s.hdr.parent, &ra().pptp_servers);
}

// Each entry point of both kinds logs its own name on a null pointer, though
// the kinds share their bodies.
TEST_F(PppServersTest, GuardLinesNameTheEntryPoint) {
    ZEXobject_error_description e{};
    // Each entry holds the name expected in the log, the call, and the name of the argument that
    // is reported. The calls are wrapped in lambdas, so building the table runs none of them. They
    // capture e by reference, so e has to outlive the table. Where several pointers are null, a
    // single argument name is expected, for example root for the server rules.
    const zex::test::GuardCase cases[] = {
        {"ZEXconfig_pptp_servers_alloc", [&] { ZEXconfig_pptp_servers_alloc(nullptr, "a", candidate(), nullptr); }, "cfg"},
        {"ZEXconfig_l2tp_servers_alloc", [&] { ZEXconfig_l2tp_servers_alloc(nullptr, "a", candidate(), nullptr); }, "cfg"},
        {"ZEXconfig_pptp_servers_search", [&] { ZEXconfig_pptp_servers_search(nullptr, "a", candidate(), nullptr); }, "cfg"},
        {"ZEXconfig_l2tp_servers_search", [&] { ZEXconfig_l2tp_servers_search(nullptr, "a", candidate(), nullptr); }, "cfg"},
        {"ZEXconfig_pptp_servers_create", [&] { ZEXconfig_pptp_servers_create(nullptr, "a", candidate(), &e); }, "cfg"},
        {"ZEXconfig_l2tp_servers_create", [&] { ZEXconfig_l2tp_servers_create(nullptr, "a", candidate(), &e); }, "cfg"},
        {"ZEXconfig_pptp_server_name_set", [&] { ZEXconfig_pptp_server_name_set(nullptr, "a"); }, "o"},
        {"ZEXconfig_l2tp_server_name_set", [&] { ZEXconfig_l2tp_server_name_set(nullptr, "a"); }, "o"},
        {"ZEXconfig_pptp_server_default", [&] { ZEXconfig_pptp_server_default(nullptr, candidate(), &e); }, "o"},
        {"ZEXconfig_l2tp_server_default", [&] { ZEXconfig_l2tp_server_default(nullptr, candidate(), &e); }, "o"},
        {"ZEXconfig_check_pptp", [&] { ZEXconfig_check_pptp(nullptr, nullptr, &e); }, "root"},
        {"ZEXconfig_check_l2tp", [&] { ZEXconfig_check_l2tp(nullptr, nullptr, &e); }, "root"},
        {"ZEXconfig_check_pptp_servers", [&] { ZEXconfig_check_pptp_servers(nullptr, nullptr, &e); }, "data"},
        {"ZEXconfig_check_l2tp_servers", [&] { ZEXconfig_check_l2tp_servers(nullptr, nullptr, &e); }, "data"},
        {"ZEXconfig_check_pptp_server_enable", [&] { ZEXconfig_check_pptp_server_enable(nullptr, nullptr, nullptr, 0, &e); }, "root"},
        {"ZEXconfig_check_l2tp_server_enable", [&] { ZEXconfig_check_l2tp_server_enable(nullptr, nullptr, nullptr, 0, &e); }, "root"},
        {"ZEXconfig_check_pptp_server_authentication_mode", [&] { ZEXconfig_check_pptp_server_authentication_mode(nullptr, nullptr, nullptr, 0, &e); }, "root"},
        {"ZEXconfig_check_l2tp_server_authentication_mode", [&] { ZEXconfig_check_l2tp_server_authentication_mode(nullptr, nullptr, nullptr, 0, &e); }, "root"},
        {"ZEXconfig_check_pptp_server_security_zone", [&] { ZEXconfig_check_pptp_server_security_zone(nullptr, nullptr, nullptr, 0, &e); }, "root"},
        {"ZEXconfig_check_l2tp_server_security_zone", [&] { ZEXconfig_check_l2tp_server_security_zone(nullptr, nullptr, nullptr, 0, &e); }, "root"},
        {"ZEXconfig_check_pptp_server_dns_servers", [&] { ZEXconfig_check_pptp_server_dns_servers(nullptr, nullptr, nullptr, 0, &e); }, "root"},
        {"ZEXconfig_check_l2tp_server_dns_servers", [&] { ZEXconfig_check_l2tp_server_dns_servers(nullptr, nullptr, nullptr, 0, &e); }, "root"},
        {"ZEXconfig_check_pptp_server_wins_servers", [&] { ZEXconfig_check_pptp_server_wins_servers(nullptr, nullptr, nullptr, 0, &e); }, "root"},
        {"ZEXconfig_check_l2tp_server_wins_servers", [&] { ZEXconfig_check_l2tp_server_wins_servers(nullptr, nullptr, nullptr, 0, &e); }, "root"},
    };
    zex::test::expect_guard_lines(cases);
}

TEST_F(PppServersTest, EnableRulesDoNotReadTheValue) {
    // p1 has no enable member, so it stays disabled, as does the nameless server created next.
    ASSERT_EQ(servers(R"({"p1": {}})"), 0);
    ZEXobject_error_description err{};
    // A server without a name: no file holds one (the load refuses the
    // empty key), the list's create makes one.
    ASSERT_EQ(ZEXconfig_l2tp_servers_create(&ra().l2tp_servers, "", candidate(), &err), 0);
    EXPECT_EQ(validate(), "");  // disabled servers are not checked
    // The value passed is 0, meaning off, yet the check still judges the server as one to be
    // enabled. Skipping disabled servers is therefore up to the caller, as the validation above
    // does.
    const uint8_t off = 0;
    EXPECT_EQ(ZEXconfig_check_l2tp_server_enable(candidate(), &ra().l2tp_servers.element[0], &off, 1, &err), -1);
    // The slot was created with an empty name and nothing else was set, and the missing name is
    // what gets reported.
    EXPECT_STREQ(err.text, "name is not specified for one of l2tp servers");
    // The pre-shared key matters only for its method.
    ZEXconfig_l2tp_server_t &l = ra().l2tp_servers.element[0];
    // With either of these methods an unset key passes. The table of broken rules holds the
    // opposite case, where the pre-shared-key method with no key is refused.
    for (uint32_t method : {0u, 2u}) {
        l.ipsec_authentication_method = method;
        EXPECT_EQ(ZEXconfig_check_l2tp_server_ipsec_authentication_psk(candidate(), &l, &l.ipsec_authentication_psk,
                                                                        sizeof l.ipsec_authentication_psk, &err),
                  0);
    }
}

TEST_F(PppServersTest, NamesQueryListsTheAskedKindsAndAUsersServers) {
    // The servers carry no settings, since the query needs just their names and kinds. They are
    // also disabled, which does not keep them out of the list.
    ASSERT_EQ(servers(R"({"p1": {}, "p2": {}})", R"({"l1": {}, "l2": {}})"), 0);
    // A user's key is made of kind, server and user name. Alice so belongs to p2 and l1, and bob's
    // entry on p1 must not bring p1 into her results.
    ASSERT_EQ(load(R"({"ppp-users":{"pptp p2 alice":{}, "l2tp l1 alice":{}, "pptp p1 bob":{}}})"), 0) << zex::test::captured();
    // OpenVPN users are the servers' own client entries.
    ASSERT_EQ(load(R"({"security":{"remote-access":{"openvpn-servers":{"o1": {"tunnel": "ip", "addresses": {"alice": {}}},)"
                   R"( "o2": {}}}}})"),
              0)
        << zex::test::captured();
    // The kind is read after the twelve leading characters of the filter. Without a filter the
    // PPTP servers are listed, and with a filter that names no kind the servers of all three kinds
    // are. A word that is not of the form user=name, such as nouser, narrows nothing. Every name
    // is followed by a space, the last one included.
    const struct {
        const char *filter;
        const char *names;
    } cases[] = {
        {nullptr, "p1 p2 "},
        {"............pptp", "p1 p2 "},
        {"............l2tp", "l1 l2 "},
        {"............wireguard", ""},
        {"............openvpn", "o1 o2 "},
        {"............ user=alice", "l1 o1 p2 "},
        {"............l2tp user=alice", "l1 "},
        {"............openvpn user=alice", "o1 "},
        {"............ nouser", "l1 l2 o1 o2 p1 p2 "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter ? c.filter : "(none)");
        // The query allocates the buffer and hands it over, so the test frees it after each case.
        // A query without matches may leave the pointer null, which the comparison allows for.
        char *buff = nullptr;
        uint32_t size = 0, len = 0;
        // The PPTP list is passed in even when the filter asks for another kind: the filter
        // decides which servers are listed, not the node.
        ASSERT_EQ(ZEXconfig_pptp_servers_names_get(candidate(), &ra().pptp_servers, c.filter, &buff, &size, &len), 0);
        // The string is built from the reported length, so a wrong length fails the case even if
        // the text in the buffer is right.
        EXPECT_EQ(std::string(buff ? buff : "", len), c.names);
        free(buff);
    }
}

}  // namespace

namespace {

// The value checks of the address sub-nodes: no value passes, a value of
// size 0 and a value of the wrong kind are programming errors.
TEST_F(PppServersTest, AddressValueChecksKeepTheirArgumentRules) {
    // The range is given as an object group, so the address-range variant of the node is not the
    // active one. The last of the three value checks below depends on this.
    ASSERT_EQ(servers(R"({"p1": {"remote-address": {"addr-range-type": "object-group", "object-group": "dns"}}})"), 0);
    ZEXconfig_remote_access_address_range_t &r = ra().pptp_servers.element[0].remote_address;
    ZEXobject_error_description err{};
    zex::test::captured();
    EXPECT_EQ(ZEXconfig_check_remote_access_address_range_address_range(candidate(), &r, nullptr, 0, &err), 0);
    // A value is given but its size is 0, which is refused. A null value with size 0, as in the
    // call before, means that there is nothing to check and passes.
    EXPECT_EQ(ZEXconfig_check_remote_access_address_range_address_range(candidate(), &r, &r.address_range, 0, &err), -1);
    EXPECT_EQ(ZEXconfig_check_remote_access_address_range_address_range(candidate(), &r, &r.address_range,
                                                                         sizeof r.address_range, &err),
              -1);
    const std::string log = zex::test::captured();
    EXPECT_NE(log.find("IS_EQ check failed: size (0 == 0)"), std::string::npos) << log;
    EXPECT_NE(log.find("IS_NE check failed: remote_addr->addr_range_type (1 != 2)"), std::string::npos) << log;
    // Misuse by the caller goes to the log and leaves the user's error text empty. Only a fault in
    // the configuration itself fills that text.
    EXPECT_STREQ(err.text, "");
    // The group check names what is wrong with the group.
    EXPECT_EQ(ZEXconfig_check_remote_access_address_range_object_group(candidate(), &r, "nope", 5, &err), -1);
    // The call was given the range node and no server, yet the message names p1, so the check
    // finds the owning server from the node.
    EXPECT_STREQ(err.text, "check 'p1' pptp server: specified object group 'nope' does not exist");
}

}  // namespace

namespace {

// The outside interface: on this unit while clustering is off, known to the
// IP interfaces, and a loopback needs an IPv4 address.
TEST_F(PppServersTest, OutsideInterfaceRules) {
    // The loopback is known to the IP interfaces but has no address there. It passes the existence
    // rule and stops at the one about IPv4 addresses.
    ASSERT_EQ(load(R"({"interfaces": {"loopbacks": {"loopback 1": {}}}, "ip-interfaces": {"ifaces": {"loopback 1": {}}}})"), 0)
        << zex::test::captured();
    ASSERT_EQ(servers(R"({"p1": {"outside-address": {"iface-addr-type": "interface", "interface": "gigabitethernet 1/0/1"}}})"), 0);
    ZEXconfig_remote_access_interface_address_t &o = ra().pptp_servers.element[0].outside_address;
    // An empty reason marks the case that must pass. gigabitethernet 2/0/1 is also missing from
    // the IP interfaces, but the reason about non-local interfaces is expected, so that rule has
    // to run before the existence rule that stops bridge 7.
    const struct {
        const char *iface;
        const char *reason;
    } cases[] = {
        {"gigabitethernet 1/0/1", ""},
        {"gigabitethernet 2/0/1",
         "check 'p1' pptp server: you cannot use non-local interfaces gigabitethernet 2/0/1 as outside-address interface when "
         "cluster is disabled"},
        {"bridge 7", "check 'p1' pptp server: interface 'bridge 7' does not exist"},
        {"loopback 1", "check 'p1' pptp server: interface 'loopback 1' has no IPv4 addresses"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.iface);
        // The description is new for each case, so a reason left by an earlier refusal cannot show
        // up in a later one.
        ZEXobject_error_description err{};
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(c.iface);
        // The interface on trial is the descriptor d. The node o still holds the interface from
        // the load and tells the check which server is concerned.
        EXPECT_EQ(ZEXconfig_check_remote_access_interface_address_interface(candidate(), &o, &d, sizeof d, &err),
                  c.reason[0] ? -1 : 0);
        EXPECT_STREQ(err.text, c.reason);
    }
}

}  // namespace

namespace {

// A disabled server is not judged: neither its DNS group of three hosts nor
// a group that is gone refuses the configuration.
TEST_F(PppServersTest, DisabledServersPassTheWholeValidation) {
    // On an enabled server, a DNS group of three hosts is refused, as the table of broken rules
    // shows. Here enable is absent, and the load itself takes a group name that does not exist.
    ASSERT_EQ(servers(R"({"p1": {"dns-servers": "three", "wins-servers": "gone"}})"), 0) << zex::test::captured();
    ZEXobject_error_description err{};
    // This runs the checks of the whole configuration rather than those of the remote-access area
    // alone, so it also covers other areas that might look at the server's groups.
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err), 0) << err.text;
}

}  // namespace

namespace {

// The whole validation looks the interfaces' subnets up in its index: a
// range or a local address that meets one is refused as the walk refuses it,
// and one that meets none passes.
TEST_F(PppServersTest, WholeValidationFindsTheInterfacesSubnets) {
    const struct {
        std::string server, reason;
    } cases[] = {
        {pptp("p1", "192.0.2.10-192.0.2.20"), "check 'p1' pptp server: address range belongs to gigabitethernet 1/0/1 subnet"},
        {pptp("p1", "10.5.0.10-10.5.0.20").replace(pptp("p1", "").find("10.5.0.1"), 8, "198.51.100.9"),
         "check 'p1' pptp server: address belonging to subnet 198.51.100.0/24 is already present on interface "
         "gigabitethernet 1/0/1"},
        {pptp("p1", "10.5.0.10-10.5.0.20"), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.server);
        zex::test::reset_root(candidate());
        ASSERT_EQ(load(kBase), 0);
        ASSERT_EQ(servers("{" + c.server + "}"), 0) << zex::test::captured();
        ZEXobject_error_description err{};
        // An empty reason stands for a pass. Result and text are compared separately, so a refusal
        // without a reason fails the test too.
        EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err), c.reason.empty() ? 0 : -1);
        EXPECT_EQ(std::string(err.text), c.reason);
    }
}

}  // namespace
