// RIP and RIPng: the nodes' initial values and attribute checks, the
// validation the routing area runs, the reset behind its redistribution
// guards, the prefix-list guard, and the networks, neighbours and summary
// addresses with their names and limits.
#include <string>

#include "fixture.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/routing_bgp.h"
#include "zexconfig/routing_igp.h"
#include "zexconfig/vrfs.h"

namespace {

using zex::test::captured;

// The version argument that picks the node and its rules: kV4 goes with RIP, its IPv4 prefix lists
// and OSPF, kV6 with RIPng, its IPv6 prefix lists and OSPFv3.
constexpr uint32_t kV4 = 1, kV6 = 2;
// A bare JSON member without outer braces, so a test can wrap it alone as "{" + kChains + "}" or
// join it to other members with commas. Chain K has a key with a key-string. Chain EMPTY has a key
// 1 too, but no key-string in it, which the checks treat as having no keys.
constexpr const char *kChains = R"("key-chains":{"K":{"md5-keys":{"key 1":{"key-string":{"type":"ascii-text",
    "password":"$zexenc1$bg65xAgDKKwtXC1EZVrK6HAiMbMsENu2FxrxSFqFIPZr6YjPZV8YdBJv8lCxhSA"}}}},"EMPTY":{"md5-keys":{"key 1":{}}}})";

// The helpers that report through err clear it first, so text() afterwards holds just the message
// of that one call. Tests that call the library directly have to clear it themselves where an
// older message could be mistaken for the new one.
class RipTest : public zex::test::RoutingFixture {
protected:
    // Without a root the node comes from the candidate configuration. The pointer leads into that
    // tree, so a write through it changes what later checks, resets and saves see.
    ZEXconfig_routing_rip_t *rip(uint32_t v = kV4, ZEXconfig_root_t *root = nullptr) {
        return ZEXconfig_routing_rip_of(root ? root : candidate(), v);
    }
    // Goes through the attribute's own text parser and check, unlike a direct write to the field.
    // A refused value gives -1 and leaves the reason in err.
    int set(void *node, const char *key, const char *value) {
        ZEXobject_error_description_clear(&err);
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, value, &err, nullptr);
    }
    // Runs the validation of the whole routing area, not of RIP alone, so a test that expects one
    // particular message must leave no earlier failure in the tree.
    int check() {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_check_routing(cfgs(), routing(), &err);
    }
    // The two families have separate reset functions, and each takes the node of its own family;
    // the wrong pairing fails, as ResetRefusesWhileRedistributed shows.
    int reset(uint32_t v) {
        ZEXobject_error_description_clear(&err);
        return v == kV4 ? ZEXconfig_routing_rip_default(rip(v), candidate(), &err, 0)
                        : ZEXconfig_routing_ipv6_rip_default(rip(v), candidate(), &err, 0);
    }
    // Loads add to what is already in the candidate, and the tests build their state step by step
    // on that. ASSERT_EQ here ends this helper alone: a failed load marks the test as failed, but
    // the calling test runs on.
    void load_json(const std::string &json) { ASSERT_EQ(load(candidate(), json), 0) << captured(); }
    void load_routing(const std::string &json) { load_json("{\"routing\":" + json + "}"); }
    // Takes any of the names_get functions, which share this signature. The getter allocates the
    // buffer and the caller frees it. The text is cut by the used count rather than by a
    // terminator, and a buffer left null gives an empty string as long as used stays 0.
    std::string names(int (*get)(void *, void *, const char *, char **, uint32_t *, uint32_t *), void *list) {
        char *buf = nullptr;
        uint32_t size = 0, used = 0;
        EXPECT_EQ(get(candidate(), list, nullptr, &buf, &size, &used), 0);
        std::string s(buf ? buf : "", used);
        free(buf);
        return s;
    }
    // Gives nullptr when the interface has no IP entry, so an interface has to be loaded under
    // ip-interfaces as well as under interfaces before its RIP fields can be reached.
    ZEXconfig_ip_iface_t *iface(const char *name) {
        ZEXconfig_iface_desc_t d;
        EXPECT_EQ(ZEXconfig_iface_parse_desc(name, &d), 0) << name;
        const int i = ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d);
        return i < 0 ? nullptr : candidate()->ip_interfaces.ifaces.element[i];
    }
};

TEST_F(RipTest, InitialValuesAndTheirSave) {
    for (uint32_t v : {kV4, kV6}) {
        const ZEXconfig_routing_rip_t *r = rip(v);
        // The type number tells the two nodes apart although they share one struct; the reset
        // functions rely on that difference.
        EXPECT_EQ(r->hdr.type, v == kV4 ? 210u : 217u);
        EXPECT_TRUE(r->hdr.obj_flags & ZEXobject_flag_active);
        EXPECT_EQ(r->enable, 0);
        EXPECT_EQ(r->tm_update, 30u);
        EXPECT_EQ(r->tm_invalid, 180u);
        EXPECT_EQ(r->tm_flush, 240u);
        EXPECT_EQ(r->auth_algorithm, 1u);
        // The containers inside the node must point back to the node that holds them.
        EXPECT_EQ(r->networks.hdr.parent, r);
        EXPECT_EQ(r->redist_isises.hdr.parent, r);
    }
    // The initial values are not written.
    const std::string saved = save(candidate());
    // The match starts right at the opening brace of rip, so it also proves that no scalar was
    // written ahead of networks. The empty networks container itself is written.
    EXPECT_NE(saved.find(R"("rip":{"networks":{},)"), std::string::npos) << saved;
    // One step away from the initial 30 is enough for the timer to appear in the saved text.
    rip()->tm_update = 31;
    EXPECT_NE(save(candidate()).find(R"("tm_update":31)"), std::string::npos);
}

TEST_F(RipTest, AuthenticationTexts) {
    // Starts at a value that is no algorithm, so each later comparison proves that the parser
    // wrote to it. On the unknown text the parser returns -1 and still stores 0.
    uint32_t v = 9;
    EXPECT_EQ(ZEXconfig_routing_rip_auth_algorithm_parse("cleartext", &v), 0);
    EXPECT_EQ(v, 3u);
    EXPECT_EQ(ZEXconfig_routing_ipv6_rip_auth_algorithm_parse("md5", &v), 0);
    EXPECT_EQ(v, 2u);
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_routing_rip_auth_algorithm_parse("sha", &v), -1);
    EXPECT_EQ(v, 0u);
    EXPECT_NE(captured().find("unknown algorithm: 'sha'"), std::string::npos) << captured();
    EXPECT_STREQ(ZEXconfig_routing_rip_auth_algorithm_stringize(1), "none");
    ZEXlog_capture_clear();
    // 0 means no algorithm and yields nullptr silently, while an unknown number such as 7 yields
    // nullptr and a log entry.
    EXPECT_EQ(ZEXconfig_routing_rip_auth_algorithm_stringize(0), nullptr);
    EXPECT_EQ(captured(), "");
    EXPECT_EQ(ZEXconfig_routing_rip_auth_algorithm_stringize(7), nullptr);
    EXPECT_NE(captured().find("unknown algorithm: '7'"), std::string::npos) << captured();
}

// Walks through the dependency in both directions: an algorithm cannot be chosen before its secret
// exists, and a secret cannot be removed while the chosen algorithm needs it. The order of the
// steps matters, since each one builds on the state left by the one before.
TEST_F(RipTest, AuthenticationRules) {
    load_routing(std::string("{") + kChains + "}");
    for (uint32_t v : {kV4, kV6}) {
        ZEXconfig_routing_rip_t *r = rip(v);
        // The password is still empty here, so cleartext is refused and the algorithm stays as it
        // was. The same holds for md5 and the key chain two lines down.
        EXPECT_EQ(set(r, "auth_algorithm", "cleartext"), -1);
        EXPECT_EQ(text(), "check 'authentication key': not configured");
        EXPECT_EQ(set(r, "auth_algorithm", "md5"), -1);
        EXPECT_EQ(text(), "check 'authentication key-chain': not configured");
        EXPECT_EQ(set(r, "key_chain", "NONE"), -1);
        EXPECT_EQ(text(), "check 'key chain': specified key chain 'NONE' does not exist");
        EXPECT_EQ(set(r, "key_chain", "EMPTY"), -1);
        EXPECT_EQ(text(), "check 'key chain': not configured keys for key chain EMPTY");
        ASSERT_EQ(set(r, "key_chain", "K"), 0) << text();
        ASSERT_EQ(set(r, "auth_algorithm", "md5"), 0) << text();
        // A null value with size 0 asks whether the attribute may be cleared. The check changes
        // nothing, so the chain K is still set for the steps that follow.
        EXPECT_EQ(ZEXconfig_check_routing_rip_key_chain(candidate(), r, nullptr, 0, &err), -1);
        EXPECT_EQ(text(), "check 'key chain': unset 'authentication algorithm md5' first");
        // A password may be set while md5 is in force, which is what makes the direct switch from
        // md5 to cleartext possible.
        ASSERT_EQ(set(r, "password", "secret"), 0) << text();
        ASSERT_EQ(set(r, "auth_algorithm", "cleartext"), 0) << text();
        ZEXobject_error_description_clear(&err);
        // The IPv6 variant is called for both nodes, as the RIP variants are elsewhere in this
        // loop, so these checks have to work on either type.
        EXPECT_EQ(ZEXconfig_check_routing_ipv6_rip_password(candidate(), r, nullptr, 0, &err), -1);
        EXPECT_EQ(text(), "check 'key': unset 'authentication algorithm cleartext' first");
        // With another algorithm both may go.
        ASSERT_EQ(set(r, "auth_algorithm", "none"), 0) << text();
        EXPECT_EQ(ZEXconfig_check_routing_rip_password(candidate(), r, nullptr, 0, &err), 0);
        EXPECT_EQ(ZEXconfig_check_routing_rip_key_chain(candidate(), r, nullptr, 0, &err), 0);
    }
    // A value given with size 0 is a caller's error.
    ZEXlog_capture_clear();
    // This error goes to the log and not to err, hence the look at captured() instead of text().
    EXPECT_EQ(ZEXconfig_check_routing_rip_auth_algorithm(candidate(), rip(), "x", 0, &err), -1);
    EXPECT_NE(captured().find("IS_EQ check failed: size"), std::string::npos) << captured();
}

// Prefix lists are looked up by family, so V4 is unknown to RIPng and V6 to RIP. Route maps have
// no family: the same MAP is accepted by both.
TEST_F(RipTest, FiltersNameTheirVersionsLists) {
    load_routing(R"({"pls":{"V4":{}},"ipv6-pls":{"V6":{}},"route_maps":{"MAP":{}}})");
    // A null text means the value must be accepted; otherwise it is the exact message expected
    // with -1.
    struct Case {
        uint32_t v;
        const char *key, *value, *text;
    } const cases[] = {
        {kV4, "in_pl", "V4", nullptr},
        {kV4, "out_pl", "V6", "check 'prefix-list': specified prefix-list 'V6' does not exist"},
        {kV6, "in_pl", "V6", nullptr},
        {kV6, "in_pl", "V4", "check 'prefix-list': specified prefix-list 'V4' does not exist"},
        {kV4, "in_route_map", "NONE", "check 'RIP': specified route-map 'NONE' does not exist"},
        {kV6, "out_route_map", "NONE", "check 'RIPng': specified route-map 'NONE' does not exist"},
        {kV4, "in_route_map", "MAP", nullptr},
        {kV6, "out_route_map", "MAP", nullptr},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(set(rip(c.v), c.key, c.value), c.text ? -1 : 0) << c.v << " " << c.key << ": " << text();
        if (c.text) {
            EXPECT_EQ(text(), c.text);
        }
    }
}

TEST_F(RipTest, ValidationOfAnEnabledProcess) {
    // Disabled, RIP passes whatever it names.
    load_routing(R"({"rip":{"in_pl":"GONE","redist_ospfs":{"ospf 4":{}}}})");
    EXPECT_EQ(check(), 0) << text();
    // Written straight into the field, so the errors that follow come from the routing validation
    // and not from an attribute check.
    rip()->enable = 1;
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check RIP: specified prefix-list 'GONE' does not exist");
    // An empty name means no filter. With the prefix list out of the way the validation gets as
    // far as the redistribution, which it reports second.
    rip()->in_pl[0] = 0;
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check RIP: redistribution of a non-existent process 'OSPF 4'");
    // An OSPF instance of that number that is disabled does not count either.
    load_routing(R"({"ospfs":{"ospf 4":{}}})");
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check RIP: redistribution of a non-existent process 'OSPF 4'");
    // Clearing the active flag takes the OSPF entry out of the list, so the BGP entry loaded next
    // is the one reported. The cast is needed because ~ widens the flag to int.
    rip()->redist_ospfs.element[0].hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    load_routing(R"({"rip":{"redist_bgps":{"bgp 65000":{}}}})");
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check RIP: redistribution of a non-existent process 'BGP 65000'");

    // RIPng: its prefix lists are IPv6 ones, its OSPF is OSPFv3.
    zex::test::reset_root(candidate());
    load_routing(R"({"pls":{"P":{}},"ipv6_rip":{"enable":true,"out_pl":"P"}})");
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check RIPng: specified prefix-list 'P' does not exist");
    // The IPv6 list P now satisfies the out_pl loaded before, and enable is still true from that
    // load, so the missing OSPFv3 process is what remains to be reported.
    load_routing(R"({"ipv6-pls":{"P":{}},"ipv6_rip":{"redist_ospfs":{"ospf 2":{}}}})");
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check RIPng: redistribution of a non-existent process 'OSPFv3 2'");
}

TEST_F(RipTest, ResetRefusesWhileRedistributed) {
    ASSERT_EQ(load(candidate(), R"({"vrfs":{"red":{}}})"), 0);
    // The timer of 5 is a marker: it must survive the refused reset and return to 30 after the one
    // that succeeds.
    load_routing(R"({"ospfs":{"ospf 3 vrf red":{"redist_rip":{"redist":true}}},"rip":{"enable":true,"tm_update":5}})");
    // The OSPF instance's VRF does not matter.
    EXPECT_EQ(reset(kV4), -1);
    EXPECT_EQ(text(), "Process 'RIP' is used for redistribution in process 'OSPF 3'");
    EXPECT_EQ(rip()->tm_update, 5u);
    // RIPng is not held by an OSPFv2 instance.
    EXPECT_EQ(reset(kV6), 0) << text();
    // Releases the OSPF hold, so that the next refusal can come from BGP alone.
    ZEXconfig_routing_ospfs_of(candidate(), kV4)->element[0].redist_rip.redist = 0;
    load_routing(R"({"bgps":{"bgp 65001":{"afs":{"ipv4-unicast":{"redist_rip":{"redist":true}}}}}})");
    EXPECT_EQ(reset(kV4), -1);
    EXPECT_EQ(text(), "Process 'RIP' is used for redistribution in process 'BGP 65001'");
    // A load does not remove what it leaves out, so the flag has to be turned off explicitly. BGP
    // 65001 remains, but no longer holds RIP.
    load_routing(R"({"bgps":{"bgp 65001":{"afs":{"ipv4-unicast":{"redist_rip":{"redist":false}}}}}})");
    // The address family decides which process is held: redist_rip under ipv6-unicast blocks the
    // reset of RIPng, while RIP can be reset in the same state.
    load_routing(R"({"bgps":{"bgp 65002":{"afs":{"ipv6-unicast":{"redist_rip":{"redist":true}}}}}})");
    EXPECT_EQ(reset(kV6), -1);
    EXPECT_EQ(text(), "Process 'RIPng' is used for redistribution in process 'BGP 65002'");
    EXPECT_EQ(reset(kV4), 0) << text();
    EXPECT_EQ(rip()->tm_update, 30u);
    EXPECT_EQ(rip()->enable, 0);
    // The node must be of its type.
    EXPECT_EQ(ZEXconfig_routing_rip_default(rip(kV6), candidate(), &err, 0), -1);
}

TEST_F(RipTest, Ripng_ResetNamesOspfv3AndClearsEveryPassiveFlag) {
    // Loopback 1 has both passive flags and loopback 2 the IPv4 one, so the test can tell a reset
    // of one family from a reset of both, and a reset of one interface from a reset of all.
    load_json(R"({"interfaces":{"loopbacks":{"loopback 1":{},"loopback 2":{}}},
        "ip-interfaces":{"ifaces":{"loopback 1":{"is_rip_passive":true,"ipv6_is_rip_passive":true},
                                   "loopback 2":{"is_rip_passive":true}}},
        "routing":{"ipv6_rip":{"in_route_map":"M"}}})");
    ZEXconfig_routing_ospfs_t *v3 = ZEXconfig_routing_ospfs_of(candidate(), kV6);
    // The OSPFv3 instance is put together by hand in slot 0. Without the active flag the slot
    // would count as empty.
    v3->element[0].hdr.obj_flags |= ZEXobject_flag_active;
    v3->element[0].process = 6;
    v3->element[0].redist_rip.redist = 1;
    EXPECT_EQ(reset(kV6), -1);
    EXPECT_EQ(text(), "Process 'RIPng' is used for redistribution in process 'OSPFv3 6'");
    v3->element[0].redist_rip.redist = 0;
    EXPECT_EQ(reset(kV6), 0) << text();
    EXPECT_EQ(rip(kV6)->in_route_map[0], 0) << "the reset clears the route maps too";
    // The reset reaches outside the RIP node into the interfaces, but touches the flag of its own
    // family there: the IPv4 flag stays 1 until RIP itself is reset.
    EXPECT_EQ(iface("loopback 1")->ipv6_is_rip_passive, 0);
    EXPECT_EQ(iface("loopback 1")->is_rip_passive, 1);
    EXPECT_EQ(reset(kV4), 0) << text();
    EXPECT_EQ(iface("loopback 1")->is_rip_passive, 0);
    EXPECT_EQ(iface("loopback 2")->is_rip_passive, 0);
}

TEST_F(RipTest, PrefixListGuard) {
    // A exists in both families, used by RIP as incoming and by RIPng as outgoing list. The
    // version passed to the guard therefore decides which use it must name.
    load_routing(R"({"pls":{"A":{},"B":{}},"ipv6-pls":{"A":{}},"rip":{"in_pl":"A","out_pl":"B"},"ipv6_rip":{"out_pl":"A"}})");
    // The guard gives 1 for a list in use, 0 for a free one and -1 for a version it does not know,
    // so a plain test for non-zero would mix up the last case with the first.
    EXPECT_EQ(ZEXconfig_routing_pl_check_if_used(candidate(), "B", &err, kV4), 1);
    EXPECT_EQ(text(), "cannot delete 'B', it is used by RIP as outgoing prefix list");
    EXPECT_EQ(ZEXconfig_routing_pl_check_if_used(candidate(), "A", &err, kV4), 1);
    EXPECT_EQ(text(), "cannot delete 'A', it is used by RIP as incoming prefix list");
    EXPECT_EQ(ZEXconfig_routing_pl_check_if_used(candidate(), "A", &err, kV6), 1);
    EXPECT_EQ(text(), "cannot delete 'A', it is used by IPv6 RIP as outgoing prefix list");
    EXPECT_EQ(ZEXconfig_routing_pl_check_if_used_rip(rip(), "C", &err, kV4), 0);
    // 3 is both version values together and is refused: the guard wants exactly one.
    EXPECT_EQ(ZEXconfig_routing_pl_check_if_used_rip(rip(), "A", &err, 3), -1);
}

TEST_F(RipTest, Networks) {
    // The pointer stays in use across the loads below, which fill the same container in place.
    auto *l = &rip()->networks;
    ZEXobject_error_description_clear(&err);
    // The address has host bits set; for a /24 the subnet would be 10.1.1.0.
    EXPECT_EQ(ZEXconfig_routing_rip_networks_create(l, "network 10.1.1.1/24", candidate(), &err), -1);
    EXPECT_EQ(text(), "Address is not a subnet");
    EXPECT_EQ(ZEXconfig_routing_rip_networks_create(l, "network 10.1.1/24", candidate(), &err), -1);
    EXPECT_EQ(text(), "wrong network format: '10.1.1/24'");
    // A prefix of the other family is stored but never found.
    ASSERT_EQ(ZEXconfig_routing_rip_networks_create(l, "network 2001:db8::/32", candidate(), &err), 0);
    ZEXconfig_routing_rip_network_name_set(&l->element[0], "network 2001:db8::/32");
    EXPECT_EQ(ZEXconfig_routing_rip_networks_search(l, "network 2001:db8::/32", candidate()), -1);
    // Frees slot 0 again. Otherwise the stray entry would take one of the 128 places and shift the
    // indexes expected below.
    ZEXconfig_routing_rip_network_default(&l->element[0], candidate(), &err, 0);

    std::string json = R"({"rip":{"networks":{)";
    for (int i = 0; i < 128; ++i) json += (i ? "," : "") + std::string("\"network 10.") + std::to_string(i) + ".0.0/16\":{}";
    load_routing(json + "}}}");
    EXPECT_EQ(ZEXconfig_routing_rip_networks_search(l, "network 10.5.0.0/16", candidate()), 5);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_routing_rip_networks_create(l, "network 11.0.0.0/8", candidate(), &err), -1);
    EXPECT_EQ(text(), "Maximum number of networks: 128, delete some first");
    EXPECT_EQ(ZEXconfig_routing_rip_networks_alloc(l, "network 11.0.0.0/8", candidate()), -1);
    EXPECT_EQ(names(ZEXconfig_routing_rip_networks_names_get, l).substr(0, 24), "10.0.0.0/16 10.1.0.0/16 ");
    EXPECT_STREQ(ZEXconfig_routing_rip_network_name_get(&l->element[2]), "network 10.2.0.0/16");

    auto *l6 = &rip(kV6)->networks;
    load_routing(R"({"ipv6_rip":{"networks":{"network 2001:db8::/32":{}}}})");
    EXPECT_EQ(ZEXconfig_routing_ipv6_rip_networks_search(l6, "network 2001:db8::/32", candidate()), 0);
    EXPECT_EQ(names(ZEXconfig_routing_ipv6_rip_networks_names_get, l6), "2001:db8::/32 ");
}

TEST_F(RipTest, SummaryAddresses) {
    load_json(R"({"interfaces":{"loopbacks":{"loopback 1":{}}},"ip-interfaces":{"ifaces":{"loopback 1":{}}}})");
    auto *ip = iface("loopback 1");
    ASSERT_NE(ip, nullptr);
    // The list functions are handed a void pointer here, so the compiler cannot notice a list of
    // the wrong kind.
    void *l = &ip->rip_summaries;
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_routing_rip_summaries_create(l, "summary-address 10.1.1.1/24", candidate(), &err), -1);
    EXPECT_EQ(text(), "check rip summary-address: subnet is not a network address");
    EXPECT_EQ(ZEXconfig_routing_rip_summaries_create(l, "summary-address 10.1/24", candidate(), &err), -1);
    // Unlike the message for networks, this one repeats the whole name with its keyword.
    EXPECT_EQ(text(), "wrong prefix format: 'summary-address 10.1/24'");
    std::string json = R"({"ip-interfaces":{"ifaces":{"loopback 1":{"rip-summaries":{)";
    for (int i = 0; i < 8; ++i) json += (i ? "," : "") + std::string("\"summary-address 10.") + std::to_string(i) + ".0.0/16\":{}";
    // The one IPv6 summary loaded here counts toward the limit that is reached further down.
    load_json(json + R"(},"ipv6-rip-summaries":{"summary-address 2001:db8::/32":{}}}}}})");
    // Summary names are listed without the prefix length, so two entries take 2 * 9 = 18
    // characters.
    EXPECT_EQ(names(ZEXconfig_routing_rip_summaries_names_get, l).substr(0, 18), "10.0.0.0 10.1.0.0 ");
    EXPECT_EQ(ZEXconfig_routing_rip_summaries_search(l, "summary-address 10.7.0.0/16", candidate()), 7);
    EXPECT_STREQ(ZEXconfig_routing_rip_summary_name_get(&ZEXconfig_ip_iface_rip_summaries_of_const(ip, kV4)->element[1]),
                 "summary-address 10.1.0.0/16");
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_routing_rip_summaries_create(l, "summary-address 11.0.0.0/8", candidate(), &err), -1);
    EXPECT_EQ(text(), "Maximum number of RIP summaries: 8, delete some first");
    ZEXobject_error_description_clear(&err);
    // Seven creates, 2001:db8:1::/48 to 2001:db8:7::/48, join the loaded summary and make eight;
    // the ninth must fail. An early failure in the loop gives -1 as well, so the message checked
    // afterwards is what proves that the limit was the cause.
    const int full6 = [&] {
        for (int i = 1; i < 8; ++i) {
            const std::string n = "summary-address 2001:db8:" + std::to_string(i) + "::/48";
            if (ZEXconfig_routing_ipv6_rip_summaries_create(&ip->ipv6_rip_summaries, n.c_str(), candidate(), &err) < 0) return -1;
        }
        return ZEXconfig_routing_ipv6_rip_summaries_create(&ip->ipv6_rip_summaries, "summary-address 2001:db9::/32",
                                                           candidate(), &err);
    }();
    EXPECT_EQ(full6, -1);
    EXPECT_EQ(text(), "Maximum number of RIPng summaries: 8, delete some first");
}

TEST_F(RipTest, Neighbours) {
    load_json(R"({"interfaces":{"loopbacks":{"loopback 1":{},"loopback 2":{}}},
        "ip-interfaces":{"ifaces":{"loopback 1":{},"loopback 2":{"static-addrs":{"10.9.9.9/24":{}}}}}})");
    auto *ip = iface("loopback 1");
    ASSERT_NE(ip, nullptr);
    void *l = &ip->rip_neighbors;
    // Each refused name is paired with its full message. The messages about address classes end in
    // a line feed, which is part of the comparison; the format error has none.
    struct Case {
        const char *name, *text;
    } const refused[] = {
        {"neighbor 10.1", "wrong network format: 'neighbor 10.1'"},
        {"neighbor 127.0.0.1", "loopback address cannot be used as IP address of RIP neighbor\n"},
        {"neighbor 0.1.2.3", "reserved address can not be used as IP address of RIP neighbor\n"},
        // RIP's own group is multicast, not reserved, though reserved is tested first.
        {"neighbor 224.0.0.9", "multicast address can not be used as IP address of RIP neighbor\n"},
        {"neighbor 239.1.1.1", "multicast address can not be used as IP address of RIP neighbor\n"},
        {"neighbor 240.0.0.1", "IPv4 class E address can not be used as IP address of RIP neighbor\n"},
    };
    for (const Case &c : refused) {
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXconfig_routing_rip_neighbors_create(l, c.name, candidate(), &err), -1) << c.name;
        EXPECT_EQ(text(), c.text) << c.name;
    }
    // The router's own address in the interface's VRF is no neighbour (a
    // standalone unit 1 is active too); another VRF's is.
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_routing_rip_neighbors_create(l, "neighbor 10.9.9.9", candidate(), &err), -1);
    EXPECT_EQ(text(), "neighbor's address exist on interface loopback 2");
    // Moves loopback 2 to VRF red; the create that was just refused then passes unchanged.
    load_json(R"({"vrfs":{"red":{}},"interfaces":{"loopbacks":{"loopback 2":{"vrf-instance":"red"}}}})");
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_routing_rip_neighbors_create(l, "neighbor 10.9.9.9", candidate(), &err), 0) << text();
    // Empties slot 0 so that the sixteen neighbours loaded next fill the list exactly, from index
    // 0.
    ZEXconfig_routing_rip_neighbor_default(&static_cast<ZEXconfig_routing_rip_neighbors_t *>(l)->element[0], candidate(), &err, 0);
    std::string json = R"({"ip-interfaces":{"ifaces":{"loopback 1":{"rip-neighbors":{)";
    for (int i = 0; i < 16; ++i) json += (i ? "," : "") + std::string("\"neighbor 10.0.0.") + std::to_string(i + 1) + "\":{}";
    load_json(json + "}}}}}");
    EXPECT_EQ(names(ZEXconfig_routing_rip_neighbors_names_get, l).substr(0, 18), "10.0.0.1 10.0.0.2 ");
    EXPECT_EQ(ZEXconfig_routing_rip_neighbors_search(l, "neighbor 10.0.0.16", candidate()), 15);
    EXPECT_STREQ(ZEXconfig_routing_rip_neighbor_name_get(&ZEXconfig_ip_iface_rip_neighbors_of_const(ip)->element[3]),
                 "neighbor 10.0.0.4");
    ZEXobject_error_description_clear(&err);
    // The address itself is acceptable, so the refusal can come from the full list alone.
    EXPECT_EQ(ZEXconfig_routing_rip_neighbors_create(l, "neighbor 10.0.1.1", candidate(), &err), -1);
    EXPECT_EQ(text(), "Maximum number of RIP neighbors: 16, delete some first");
    EXPECT_EQ(ZEXconfig_routing_rip_neighbors_alloc(l, "neighbor 10.0.1.1", candidate()), -1);
}

TEST_F(RipTest, OtherProtocolsRedistributeRipWhileItRuns) {
    // Both address families of one BGP process redistribute RIP, and each depends on a different
    // process: ipv4-unicast on RIP, ipv6-unicast on RIPng.
    load_routing(std::string(R"({"bgps":{"bgp 100":{"afs":{"ipv4-unicast":{"redist_rip":{"redist":true}},
        "ipv6-unicast":{"redist_rip":{"redist":true}}}}}})"));
    const int i = ZEXconfig_routing_bgps_search(candidate()->routing.bgps, 100, 0, "");
    ASSERT_GE(i, 0);
    const auto *bgp = reinterpret_cast<ZEXconfig_routing_bgps_t *>(candidate()->routing.bgps)->element[i];
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_routing_bgp_afs(bgp, cfgs(), &err), -1);
    EXPECT_EQ(text(), "check 'BGP 100': redistribution of a non-existent process 'RIP'");
    // Enabling RIP settles the first family and lets the complaint about RIPng come through. The
    // check passes once both run.
    rip(kV4)->enable = 1;
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_routing_bgp_afs(bgp, cfgs(), &err), -1);
    EXPECT_EQ(text(), "check 'BGP 100': redistribution of a non-existent process 'RIPng'");
    rip(kV6)->enable = 1;
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_routing_bgp_afs(bgp, cfgs(), &err), 0) << text();
    // The listening-port check sees RIP's port once it runs, and the key
    // chain guard sees RIP's key chain.
    EXPECT_EQ(ZEXconfig_routing_rip_is_enabled(candidate(), kV4), 1);
    // Naming the chain is enough for it to count as used; the authentication algorithm is still
    // none here.
    load_routing(std::string("{") + kChains + R"(,"rip":{"key_chain":"K"}})");
    // Receives the name of the user of the chain, so that a caller can say what holds it.
    char user[52] = {};
    EXPECT_EQ(ZEXconfig_routing_key_chain_is_used("K", candidate(), user), 1);
    EXPECT_STREQ(user, "RIP");
}

// The reverse of the rule in Neighbours: there the address exists and the neighbour is refused,
// here the neighbour exists and the address is refused. Both ways are needed because either may be
// configured first.
TEST_F(RipTest, InterfaceAddressOfARipNeighbourIsRefused) {
    load_json(R"({"interfaces":{"loopbacks":{"loopback 1":{},"loopback 2":{}}},
        "ip-interfaces":{"ifaces":{"loopback 1":{"rip-neighbors":{"neighbor 10.9.9.9":{}}},"loopback 2":{}}}})");
    ZEXlog_capture_clear();
    // The conflict makes the load itself fail, and the reason is found in the log.
    EXPECT_EQ(load(candidate(), R"({"ip-interfaces":{"ifaces":{"loopback 2":{"static-addrs":{"10.9.9.9/24":{}}}}}})"), -1);
    EXPECT_NE(captured().find("check 'ip address': can not assign '10.9.9.9/24' on interface 'loopback 2', it is neighbor of "
                              "RIP on interface loopback 1"),
              std::string::npos)
        << captured();
    // Another address in the same subnet is accepted: the comparison is with the neighbour's exact
    // address, not with its network.
    EXPECT_EQ(load(candidate(), R"({"ip-interfaces":{"ifaces":{"loopback 2":{"static-addrs":{"10.9.9.8/24":{}}}}}})"), 0)
        << captured();
}

TEST_F(RipTest, RoundTrip) {
    // The prefix list and the key chains travel in the same text as the RIP settings that refer to
    // them, so the names can be resolved.
    const std::string saved = round_trip(std::string(R"({"pls":{"P":{}},)") + kChains + R"(,
        "rip":{"enable":true,"tm_update":10,"in_pl":"P","auth_algorithm":"md5","key_chain":"K",
               "networks":{"network 10.0.0.0/8":{},"network 192.168.0.0/16":{}},"redist_connected":{"redist":true}},
        "ipv6_rip":{"enable":true,"networks":{"network 2001:db8::/32":{}},"redist_static":{"redist":true}}})");
    // The networks must come back complete and in the order in which they were given.
    EXPECT_NE(saved.find(R"("networks":{"network 10.0.0.0/8":{},"network 192.168.0.0/16":{}})"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("key_chain":"K")"), std::string::npos) << saved;
}

}  // namespace
