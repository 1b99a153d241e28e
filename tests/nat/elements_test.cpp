// NAT elements one by one: pool and rule lists, the pool guard and the
// direction reset, the checks of actions, match criteria and gateways.
#include <string>
#include <cstring>
#include <cstdio>
#include <climits>

#include "fixture.hpp"
#include "fixture/text.hpp"

namespace {

using zex::test::captured;

// Rule names as printf wrote them, "rule <number>", the number signed.
TEST(NatRuleNames, AreWrittenAsPrintfWroteThem) {
    for (const int32_t n : {0, 1, 10000, -1, INT32_MAX, INT32_MIN}) {
        char want[32];
        snprintf(want, sizeof want, "rule %d", static_cast<int>(n));
        ZEXconfig_nat_source_rule_t s{};
        ZEXconfig_nat_destination_rule_t d{};
        memcpy(&s.number, &n, sizeof n);
        memcpy(&d.number, &n, sizeof n);
        EXPECT_STREQ(ZEXconfig_nat_source_rule_name_get(&s), want);
        EXPECT_STREQ(ZEXconfig_nat_destination_rule_name_get(&d), want);
    }
}

class NatElementsTest : public zex::test::NatTest {
protected:
    ZEXobject_error_description e{};
    int check_set(void *node, const char *key, const char *text) {
        ZEXobject_error_description_clear(&err);
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, text, &err, nullptr);
    }
};

TEST_F(NatElementsTest, PoolListHolds512) {
    auto &pools = nat().destination.pools;
    for (int i = 0; i < ZEXCONFIG_NAT_LIST_CNT; ++i) ASSERT_EQ(ZEXconfig_nat_destination_pools_create(&pools, "p", candidate(), &e), i);
    EXPECT_EQ(ZEXconfig_nat_destination_pools_create(&pools, "p", candidate(), &e), -1);
    EXPECT_STREQ(e.text, "Maximum number of destination NAT pools: 512, delete some first");
    EXPECT_EQ(ZEXconfig_nat_destination_pools_alloc(&pools, "p", candidate(), &e), -1);
    // A cleared slot is empty again; clearing it twice is a bad call.
    EXPECT_EQ(ZEXconfig_nat_destination_pools_clear(&pools, 7), 0);
    EXPECT_EQ(pools.element[7], nullptr);
    EXPECT_EQ(ZEXconfig_nat_destination_pools_clear(&pools, 7), -1);
    EXPECT_EQ(ZEXconfig_nat_destination_pools_alloc(&pools, "p", candidate(), &e), 7);
}

TEST_F(NatElementsTest, PoolNamedByARuleOfItsDirectionStays) {
    ASSERT_EQ(load(R"({"nat":{
        "destination":{"pools":{"web":{"address":"10.0.0.80"},"spare":{}},
          "rulesets":{"in":{"rules":{"rule 1":{"then":{"nat_type":"pool","pool":"web"}}}}}},
        "source":{"pools":{"web":{}}}}})"), 0) << captured();
    auto *web = nat().destination.pools.element[0];
    // The rule is disabled and the guard refuses all the same.
    EXPECT_EQ(ZEXconfig_nat_destination_pool_default(web, candidate(), &e, 2), -1);
    EXPECT_STREQ(e.text, "check NAT destination pool 'web': this pool is used in rule(s)");
    EXPECT_TRUE(web->hdr.obj_flags & ZEXobject_flag_active);
    // The source pool of that name is not named by a source rule.
    EXPECT_EQ(ZEXconfig_nat_source_pool_default(nat().source.pools.element[0], candidate(), &e, 2), 0) << e.text;
    EXPECT_EQ(ZEXconfig_nat_destination_pools_default(&nat().destination.pools, candidate(), &e, 0), -1);
    // The whole direction goes: its rulesets first.
    EXPECT_EQ(ZEXconfig_nat_destination_default(&nat().destination, candidate(), &e), 0) << e.text;
    EXPECT_EQ(nat().destination.pools.element[0], nullptr);
    EXPECT_EQ(nat().destination.rulesets.element[0], nullptr);
    EXPECT_EQ(ZEXconfig_nat_source_default(&nat().destination, candidate(), &e), -1);  // not a source node
}

TEST_F(NatElementsTest, PoolValuesAreChecked) {
    ASSERT_EQ(load(R"({"nat":{"destination":{"pools":{"p":{}}},"source":{"pools":{"s":{}}}}})"), 0);
    auto *d = nat().destination.pools.element[0];
    auto *s = nat().source.pools.element[0];
    EXPECT_EQ(check_set(d, "port", "0"), -1);
    EXPECT_STREQ(err.text, "check NAT destination pool p 'port': port is invalid");
    EXPECT_EQ(check_set(d, "port", "443"), 0) << err.text;
    EXPECT_EQ(check_set(d, "address", "10.0.0.5"), 0) << err.text;
    EXPECT_EQ(check_set(d, "address", nullptr), 0);
    EXPECT_EQ(check_set(s, "address_range", "10.0.0.9-10.0.0.5"), -1) << err.text;
    EXPECT_EQ(check_set(s, "address_range", "10.0.0.5-10.0.0.9"), 0) << err.text;
    EXPECT_EQ(check_set(s, "port_range", "100-200"), 0) << err.text;
    network_ip_port_range_t bad;
    network_ip_port_range_init(&bad);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_nat_source_pool_port_range(candidate(), s, &bad, sizeof bad, &err), -1);
    EXPECT_STREQ(err.text, "check NAT source pool s 'port-range': port range is invalid");
    EXPECT_EQ(ZEXconfig_check_nat_source_pool_port_range(candidate(), s, &bad, 4, &err), -1);  // a size that is not the field's
}

TEST_F(NatElementsTest, RulesAreKeptInTheOrderOfTheirNumbers) {
    ASSERT_EQ(load(R"({"nat":{"source":{"rulesets":{"a":{}}}}})"), 0);
    auto &rules = sset(0)->rules;
    for (const char *key : {"rule 0", "rule 10001", "rules 5"}) {
        snprintf(e.text, sizeof e.text, "kept");
        EXPECT_EQ(ZEXconfig_nat_source_rules_create(&rules, key, candidate(), &e), -1) << key;
        EXPECT_STREQ(e.text, "kept") << key;
    }
    ASSERT_EQ(load(R"({"nat":{"source":{"rulesets":{"a":{"rules":{"rule 30":{},"rule 10":{},"rule 10000":{},"rule 20":{}}}}}}})"),
              0) << captured();
    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    ASSERT_EQ(ZEXconfig_nat_source_rules_names_get(candidate(), &rules, "", &buf, &size, &used), 0);
    EXPECT_EQ(std::string(buf, used), "10 20 30 10000 ");
    free(buf);
    // A reset rule leaves the order of the others and its slot is reused.
    ASSERT_EQ(ZEXconfig_nat_source_rule_default(rules.element[1], candidate(), &e, 2), 0);
    buf = nullptr;
    size = used = 0;
    ASSERT_EQ(ZEXconfig_nat_source_rules_names_get(candidate(), &rules, "", &buf, &size, &used), 0);
    EXPECT_EQ(std::string(buf, used), "10 30 10000 ");
    free(buf);
    EXPECT_STREQ(ZEXconfig_nat_source_rule_name_get(rules.element[2]), "rule 10000");
    const std::string saved = save(&nat().source);
    EXPECT_LT(saved.find("\"rule 10\""), saved.find("\"rule 30\"")) << saved;
}

TEST_F(NatElementsTest, ActionsNameAPoolOfTheirDirectionAndASubnet) {
    ASSERT_EQ(load(R"({"nat":{"destination":{"pools":{"dp":{}},"rulesets":{"a":{"rules":{"rule 1":{}}}}},
                             "source":{"pools":{"sp":{}},"rulesets":{"b":{"rules":{"rule 1":{}}}}}}})"), 0);
    auto *dt = &dset(0)->rules.element[0]->then;
    auto *st = &sset(0)->rules.element[0]->then;
    EXPECT_EQ(ZEXconfig_nat_destination_then_is_default(dt), 1);
    EXPECT_EQ(ZEXconfig_nat_source_then_is_default(st), 1);
    char buf[64] = "same";
    EXPECT_STREQ(ZEXconfig_nat_destination_then_stringize(buf, dt, sizeof buf), "same");
    EXPECT_EQ(check_set(dt, "pool", "sp"), -1);
    EXPECT_STREQ(err.text, "check action in destination NAT rule 'pool': 'sp' does not exist");
    EXPECT_EQ(check_set(dt, "pool", "dp"), 0);
    EXPECT_EQ(check_set(st, "pool", "dp"), -1);
    EXPECT_STREQ(err.text, "check action in source NAT rule 'pool': 'dp' does not exist");
    EXPECT_EQ(check_set(st, "netmap", "10.0.0.1/24"), -1);
    EXPECT_STREQ(err.text, "check action in source NAT rule 'netmap': is not a subnet");
    EXPECT_EQ(check_set(st, "netmap", "10.0.0.0/24"), 0) << err.text;
    EXPECT_EQ(check_set(st, "nat_type", "netmap"), 0);
    EXPECT_EQ(check_set(st, "static_nat", "true"), 0);
    EXPECT_STREQ(ZEXconfig_nat_source_then_stringize(buf, st, sizeof buf), "use subnet 10.0.0.0/24 as static");
    EXPECT_EQ(ZEXconfig_nat_source_then_is_default(st), 0);
    EXPECT_EQ(check_set(st, "nat_type", "bogus"), -1);
    EXPECT_EQ(check_set(st, "nat_type", "interface"), 0);
    EXPECT_STREQ(ZEXconfig_nat_source_then_stringize(buf, st, sizeof buf), "use interface");
}

TEST_F(NatElementsTest, MatchCriteriaKeepEachOtherConsistent) {
    ASSERT_EQ(load(R"({"object-group":{"services":{"web":{"portranges":{"80":{}}}},
                                       "networks":{"lan":{"prefixes":{"10.0.0.0/8":{}}}}},
                     "nat":{"source":{"rulesets":{"a":{"rules":{"rule 1":{}}}}}}})"), 0) << captured();
    auto *m = &sset(0)->rules.element[0]->match;
    const struct {
        const char *key, *text;
        int rc;
        const char *message;
    } steps[] = {
        {"source_port", "80", -1, "check ACL match NAT 'port': Attempt to service object group  for non TCP/UDP protocol"},
        {"icmp", "echo-request", -1, "check ACL match NAT 'icmp': Attempt to set ICMP preferences for non ICMP protocol"},
        {"protocol", "tcp", 0, ""},
        {"source_port", "object-group nope", -1, "check ACL match NAT 'port': service object group  'nope' does not exist"},
        {"source_port", "object-group web", 0, ""},
        {"protocol", "icmp", -1, "check ACL match NAT 'protocol': Attempt to set non TCP/UDP protocol with some match by port"},
        {"protocol", nullptr, -1, "check ACL match NAT 'protocol': Attempt to unset TCP/UDP protocol with some match by port"},
        {"source_address_port", "10.0.0.1:80", -1,
         "check NAT rule 'source-address-port': can't be used with 'match source-address' or 'match source-port'"},
        {"source_address", "object-group missing", -1, "check ACL match NAT 'address': network object group 'missing' does not exist"},
        {"source_address", "object-group any", 0, ""},
        {"source_address", "10.0.0.0/24", 0, ""},
        {"destination_address", "2001:db8::/64", -1,
         "check NAT rule 'destination-address': can't have different ip protocols with 'source-address'"},
        {"destination_address", "192.0.2.0/24", 0, ""},
    };
    for (const auto &s : steps) {
        EXPECT_EQ(check_set(m, s.key, s.text), s.rc) << s.key << " " << (s.text ? s.text : "(none)");
        if (s.rc) {
            EXPECT_STREQ(err.text, s.message) << s.key;
        }
    }
    const std::string saved = save(m);
    EXPECT_NE(saved.find(R"("source_port":"object-group web")"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("protocol":"tcp")"), std::string::npos) << saved;
}

TEST_F(NatElementsTest, GatewaysNeedTheFirewallsTracking) {
    auto *alg = &nat().alg;
    // Tracking is off while the firewall's sessions node is not described.
    const struct {
        const char *key, *text, *message;
    } refused[] = {
        {"pptp", "true", "check nat alg: required PPTP tracking is not enabled"},
        {"sip", "false", "check nat alg: required SIP tracking is not enabled"},
        {"ftp", "true", "check nat alg: required FTP tracking is not enabled"},
        {"h323", "true", "check nat alg: required H.323 tracking is not enabled"},
    };
    for (const auto &r : refused) {
        EXPECT_EQ(check_set(alg, r.key, r.text), -1) << r.key;
        EXPECT_STREQ(err.text, r.message) << r.key;
    }
    EXPECT_EQ(check_set(alg, "snmp", "true"), 0);
    EXPECT_EQ(check_set(alg, "gre", "true"), 0);
    alg->pptp = 1;
    EXPECT_EQ(check_set(alg, "gre", nullptr), -1);
    EXPECT_STREQ(err.text, "check nat alg: please disable PPTP ALG first");
    EXPECT_EQ(check_set(alg, "gre", "false"), 0);
    EXPECT_EQ(ZEXconfig_nat_alg_default(alg, candidate(), &e), 0);
    EXPECT_EQ(alg->pptp + alg->gre + alg->snmp, 0);
}

}  // namespace
