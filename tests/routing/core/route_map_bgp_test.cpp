// The BGP values of route-map rules: load and save of every BGP attribute,
// the six match checks (as attribute checks and through the route-map area),
// their part in the match-presence query, and the next hop named by the
// set-nexthop refusal.
#include <cstring>
#include <string>
#include <vector>

#include "fixture.hpp"
#include "error_record.hpp"
#include "fixture/text.hpp"
#include "core/index_scope.hpp"

namespace {

using zex::test::captured;
using RULE = ZEXconfig_routing_route_map_rule_t;
using Check = int (*)(void *, void *, const void *, uint32_t, ZEXobject_error_description *);

class RouteMapBgpTest : public zex::test::RoutingFixture {
protected:
    RULE *rule(const char *name) {
        auto &t = routing()->route_map_rules;
        const int i = ZEXconfig_routing_route_map_rules_search(&t, name, candidate());
        return i < 0 ? nullptr : &t.element[i];
    }
    int set(void *node, const char *key, const char *value) {
        ZEXobject_error_description_clear(&err);
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, value, &err, nullptr);
    }
    int check() {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_check_routing(cfgs(), routing(), &err);
    }
};

// Every BGP attribute of a rule loads, validates, copies and saves unchanged.
TEST_F(RouteMapBgpTest, EveryBgpAttributeRoundTrips) {
    const std::string saved = round_trip(R"({"route_maps":{"RM":{}},"route_map_rules":{"RM 10":{
        "set-as-path":"65000 65000","set-as-path-default":"65001","set-as-path-replace":{"type":"plain","as-path":"100"},
        "set-community":"65000:1 no-export","add-community":"65000:2","remove-community":"65000:3",
        "set-community-default":"local-AS","add-community-default":"1:1","remove-community-default":"2:2",
        "set-extcommunity":"rt 65000:1","add-extcommunity":"soo 10.0.0.1:5","remove-extcommunity":"rt 4200000000:1",
        "set-extcommunity-default":"rt 1:1","add-extcommunity-default":"rt 2:2 rt 3:3","remove-extcommunity-default":"soo 4:4",
        "match-bgp-metric":{"type":"plain","value":100},"match-bgp-weight":{"type":"regex","value":"^2"},
        "match-local-preference":{"type":"plain","value":-7},"match-as-path":{"type":"regex","as-path":"^65000_"},
        "match-community":{"type":"plain","community":"65000:1"},
        "match-extcommunity":{"type":"regex","extcommunity":"^rt 65000:"}}}})");
    for (const char *member :
         {R"("set-as-path":"65000 65000")", R"("set-as-path-replace":{"type":"plain","as-path":"100"})",
          R"("remove-community-default":"2:2")", R"("add-extcommunity-default":"rt 2:2 rt 3:3")",
          R"("match-bgp-weight":{"type":"regex","value":"^2"})", R"("match-local-preference":{"type":"plain","value":-7})",
          R"("match-as-path":{"type":"regex","as-path":"^65000_"})", R"("match-extcommunity":{"type":"regex","extcommunity":"^rt 65000:"})"})
        EXPECT_NE(saved.find(member), std::string::npos) << member << " in " << saved;
    RULE *r = rule("RM 10");
    ASSERT_NE(r, nullptr);
    ZEXconfig_bgp_as_path_t path;
    memcpy(&path, &r->set_as_path, sizeof path);
    EXPECT_EQ(path.count, 2u);
    // A fresh rule leaves them all out.
    zex::test::reset_root(candidate());
    const std::string empty = round_trip(R"({"route_maps":{"RM":{}},"route_map_rules":{"RM 10":{}}})");
    EXPECT_NE(empty.find(R"("RM 10":{"pbr":{"verifiable-nexthops":{}}})"), std::string::npos) << empty;
}

TEST_F(RouteMapBgpTest, BadValuesFailTheLoad) {
    for (const char *attrs : {R"("set-as-path":"0")", R"("set-community":"1:1 x")", R"("set-extcommunity":"rt")",
                              R"("match-as-path":{"type":"plain","as-path":"^1"})", R"("match-bgp-metric":200)",
                              R"("match-community":"1:1")"}) {
        zex::test::reset_root(candidate());
        EXPECT_NE(load(candidate(), std::string(R"({"routing":{"route_map_rules":{"RM 10":{)") + attrs + "}}}}"), 0) << attrs;
    }
}

// The three numeric matches keep every digit through a save and a load
// again, up to the limits of their signed 64-bit field; beyond it the load
// refuses with the reason.
TEST_F(RouteMapBgpTest, NumericMatchesKeepEveryDigit) {
    const std::string rules = R"({"route_maps":{"RM":{}},"route_map_rules":{"RM 10":{)"
                              R"("match-bgp-metric":{"type":"plain","value":8000000000000001},)"
                              R"("match-bgp-weight":{"type":"plain","value":9007199254740991},)"
                              R"("match-local-preference":{"type":"plain","value":-9007199254740991}}}})";
    const std::string saved = round_trip(rules);
    for (const char *member : {R"("match-bgp-metric":{"type":"plain","value":8000000000000001})",
                               R"("match-bgp-weight":{"type":"plain","value":9007199254740991})",
                               R"("match-local-preference":{"type":"plain","value":-9007199254740991})"})
        EXPECT_NE(saved.find(member), std::string::npos) << member << " in " << saved;
    for (const char *key : {"match-bgp-metric", "match-bgp-weight", "match-local-preference"}) {
        zex::test::reset_root(candidate());
        EXPECT_NE(load(candidate(), std::string(R"({"routing":{"route_map_rules":{"RM 10":{")") + key +
                                        R"(":{"type":"plain","value":1e19}}}}})"),
                  0);
        EXPECT_NE(captured().find("a numeric match value is out of range (a signed 64-bit integer)"), std::string::npos)
            << captured();
    }
}

// The six checks: the refusal texts for a damaged match type and for a
// regular expression that does not compile; plain values are not compiled.
TEST_F(RouteMapBgpTest, MatchChecksRefuseWithTheirTexts) {
    const struct {
        const char *key;
        const char *regex;  // a value that does not compile
        const char *plain;
        const char *label;
    } members[] = {
        {"match-as-path", "regex (", "plain 100", "as-path"},
        {"match-community", "regex 1:[", "plain 1:1", "community"},
        {"match-extcommunity", "regex rt (", "plain rt 1:1", "extcommunity"},
        {"match-bgp-metric", "regex ((", "plain 5", "bgp metric"},
        {"match-bgp-weight", "regex a{2,1}", "plain 5", "bgp weight"},
        {"match-local-preference", "regex [", "plain 5", "local preference"},
    };
    ZEXobject_error_description_clear(&err);
    RULE *created = nullptr;
    {
        auto &t = routing()->route_map_rules;
        const int i = ZEXconfig_routing_route_map_rules_create(&t, "RM 10", candidate(), &err);
        ASSERT_GE(i, 0);
        ASSERT_EQ(ZEXconfig_routing_route_map_rule_name_set(&t.element[i], "RM 10"), 0);
        created = &t.element[i];
    }
    for (const auto &m : members) {
        SCOPED_TRACE(m.key);
        const std::string expression = strchr(m.regex, ' ') + 1;
        EXPECT_EQ(set(created, m.key, m.regex), -1);
        EXPECT_EQ(text(), zex::test::cat("check 'match ", m.label, " regex': invalid regex \"", expression, "\""));
        EXPECT_EQ(set(created, m.key, m.plain), 0) << text();
        EXPECT_EQ(set(created, m.key, "regex ^1"), 0) << text();
        EXPECT_EQ(set(created, m.key, nullptr), 0) << text();  // taking the match away
        // The empty text is the unset value, which is no match type.
        EXPECT_EQ(set(created, m.key, ""), -1);
        EXPECT_EQ(text(), zex::test::cat("check 'match ", m.label, "': invalid match type"));
    }

    // A stored value of an unknown match type, through the check itself.
    const struct {
        Check check;
        size_t size;
        const char *message;
    } damaged[] = {
        {ZEXconfig_check_routing_route_map_rule_match_as_path, 516, "check 'match as-path': invalid match type"},
        {ZEXconfig_check_routing_route_map_rule_match_community, 516, "check 'match community': invalid match type"},
        {ZEXconfig_check_routing_route_map_rule_match_extcommunity, 904, "check 'match extcommunity': invalid match type"},
        {ZEXconfig_check_routing_route_map_rule_match_bgp_metric, 516, "check 'match bgp metric': invalid match type"},
        {ZEXconfig_check_routing_route_map_rule_match_bgp_weight, 516, "check 'match bgp weight': invalid match type"},
        {ZEXconfig_check_routing_route_map_rule_match_local_preference, 516,
         "check 'match local preference': invalid match type"},
    };
    for (const auto &d : damaged) {
        unsigned char value[904] = {};
        value[0] = 3;  // no kind has type 3
        value[4] = 'a';
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(d.check(candidate(), created, value, static_cast<uint32_t>(d.size), &err), -1) << d.message;
        EXPECT_EQ(text(), d.message);
        // The unset value is no match type either; no value at all is a removal.
        memset(value, 0, sizeof value);
        EXPECT_EQ(d.check(candidate(), created, value, static_cast<uint32_t>(d.size), &err), -1) << d.message;
        EXPECT_EQ(d.check(candidate(), created, nullptr, 0, &err), 0) << d.message;
        EXPECT_EQ(d.check(candidate(), created, value, 0, &err), -1) << d.message;
        EXPECT_EQ(d.check(nullptr, created, value, static_cast<uint32_t>(d.size), &err), -1) << d.message;
    }
}

// The route-map area reaches the stored matches after the rule's other
// checks: a file's broken expression is refused at validation.
TEST_F(RouteMapBgpTest, TheAreaCheckTestsStoredMatches) {
    const std::string head = R"({"routing":{"route_maps":{"RM":{}},"route_map_rules":{)";
    const struct {
        const char *rules;
        const char *message;  // empty: passes
    } cases[] = {
        {R"("RM 10":{"match-as-path":{"type":"regex","as-path":"(100"}})",
         "check 'match as-path regex': invalid regex \"(100\""},
        {R"("RM 10":{"match-as-path":{"as-path":"_100$"}})", ""},
        {R"("RM 10":{"match-community":{"type":"plain","community":"1:1"},"match-bgp-weight":{"type":"regex","value":"[1"}})",
         "check 'match bgp weight regex': invalid regex \"[1\""},
        {R"("RM 10":{"match-local-preference":{"type":"regex","value":"(("}})",
         "check 'match local preference regex': invalid regex \"((\""},
        // The rule's own checks come first.
        {R"("RM 10":{"set-preference":300,"match-extcommunity":{"type":"regex","extcommunity":"("}})",
         "check 'action set preference': 'preference' should be in the range of 1-255"},
        {R"("RM 10":{"match-extcommunity":{"type":"regex","extcommunity":"("}})", "check 'match extcommunity regex': invalid regex \"(\""},
        {R"("RM 10":{"match-bgp-metric":{"type":"plain","value":10},"match-as-path":{"type":"plain","as-path":"1 2"}})", ""},
        // A rule of a map that does not exist is never reached.
        {R"("GONE 10":{"match-as-path":{"type":"regex","as-path":"("}})", ""},
    };
    for (const auto &c : cases) {
        zex::test::reset_root(candidate());
        ASSERT_EQ(load(candidate(), head + c.rules + "}}}"), 0) << c.rules << captured();
        EXPECT_EQ(check(), *c.message ? -1 : 0) << c.rules << ": " << text();
        if (*c.message) {
            EXPECT_EQ(text(), c.message) << c.rules;
        }
    }
    // A match that passes leaves nothing in the record: the next rule's
    // appended message stands alone.
    zex::test::reset_root(candidate());
    ASSERT_EQ(load(candidate(), R"({"object-group":{"networks":{"v6":{"prefixes":{"2001:db8::/32":{}}}}},)"
                                R"("routing":{"route_maps":{"RM":{}},"route_map_rules":{)"
                                R"("RM 10":{"match-as-path":{"type":"regex","as-path":"^1_"}},"RM 20":{"match-address":"v6"}}}})"),
              0)
        << captured();
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check 'match ip address': specified object group 'v6' must describe at least one IP prefix");
    ZEXobject_error_description_clear(&err);
    zex::err::write(&err, "kept");
    RULE *r10 = rule("RM 10");
    ASSERT_NE(r10, nullptr);
    EXPECT_EQ(ZEXconfig_check_routing_route_map_rule_match_as_path(candidate(), r10, &r10->match_as_path,
                                                                     sizeof r10->match_as_path, &err),
              0);
    EXPECT_EQ(text(), "kept");
    EXPECT_EQ(err.end, err.text);

    // A damaged stored type is reported too.
    zex::test::reset_root(candidate());
    ASSERT_EQ(load(candidate(), head + R"("RM 10":{}}}})"), 0) << captured();
    RULE *r = rule("RM 10");
    ASSERT_NE(r, nullptr);
    const uint32_t damaged = 4;
    memcpy(&r->match_community, &damaged, sizeof damaged);
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check 'match community': invalid match type");
}

// The area check of the maps answers alike from the rules of each map kept
// for a validation and from the walk of the whole rule table: the first
// refused rule of the first map in slot order, rules of other maps (a name
// that begins with the map's, a second word) never reached.
TEST_F(RouteMapBgpTest, TheAreaCheckAnswersAlikeWithTheKeptRules) {
    const char *bad = R"({"match-as-path":{"type":"regex","as-path":"("}})";
    const std::string maps = R"({"routing":{"route_maps":{"A":{},"B":{},"AB":{}},"route_map_rules":{)";
    const std::vector<std::string> cases = {
        R"("A 10":{},"B 10":{},"AB 10":{})",
        R"("A 10":{},"B 20":)" + std::string(bad) + R"(,"B 10":{"set-preference":300})",
        R"("ABC 10":)" + std::string(bad) + R"(,"A 10":{},"AB 5":{"set-preference":0})",
        R"("B 10":)" + std::string(bad) + R"(,"A 30":{"match-local-preference":{"type":"regex","value":"(("}})",
        R"("A  7":{},"A 7 x":)" + std::string(bad),
    };
    int refused = 0;
    for (const std::string &c : cases) {
        SCOPED_TRACE(c);
        zex::test::reset_root(candidate());
        ASSERT_EQ(load(candidate(), maps + c + "}}}"), 0) << captured();
        const int walked = check();
        refused += walked != 0;
        const std::string walked_text = text();
        int kept = 0;
        std::string kept_text;
        {
            const zex::core::ReadOnlyScope scope;
            kept = check();
            kept_text = text();
        }
        EXPECT_EQ(kept, walked);
        EXPECT_EQ(kept_text, walked_text);
    }
    EXPECT_EQ(refused, 3);
}

TEST_F(RouteMapBgpTest, BgpMatchesCountAsMatchConditions) {
    const struct {
        const char *attrs;
        int present;
    } cases[] = {
        {R"({"match-as-path":{"type":"regex","as-path":"^1"}})", 1},
        {R"({"match-community":{"type":"plain","community":"1:1"}})", 1},
        {R"({"match-extcommunity":{"type":"plain","extcommunity":"rt 1:1"}})", 1},
        {R"({"match-bgp-metric":{"type":"plain","value":0}})", 1},
        {R"({"match-bgp-weight":{"type":"regex","value":"1"}})", 1},
        {R"({"match-local-preference":{"type":"plain","value":100}})", 1},
        // Sets are no match conditions.
        {R"({"set-community":"1:1","set-as-path":"1","set-as-path-replace":{"type":"plain","as-path":"1"}})", 0},
    };
    for (const auto &c : cases) {
        zex::test::reset_root(candidate());
        ASSERT_EQ(load(candidate(), std::string(R"({"routing":{"route_map_rules":{"RM 10":)") + c.attrs + "}}}"), 0)
            << c.attrs << captured();
        int mismatch = 0;
        EXPECT_EQ(ZEXconfig_routing_route_map_rule_match_exists(rule("RM 10"), &mismatch, 1), c.present) << c.attrs;
        EXPECT_EQ(mismatch, 0) << c.attrs;
    }
    // A match value of an unknown type matches nothing.
    RULE *r = rule("RM 10");
    ASSERT_NE(r, nullptr);
    const uint32_t damaged = 3;
    memcpy(&r->match_as_path, &damaged, sizeof damaged);
    int mismatch = 0;
    EXPECT_EQ(ZEXconfig_routing_route_map_rule_match_exists(r, &mismatch, 1), 0);
}

// The set-nexthop refusal names the rule's next hop.
TEST_F(RouteMapBgpTest, SetNexthopRefusalNamesTheNextHop) {
    ASSERT_EQ(load(candidate(), R"({"routing":{"route_maps":{"RM":{}},"route_map_rules":{
        "RM 10":{"pbr":{"verifiable-nexthops":{"192.0.2.7":{"metric":10}}}}}}})"),
              0)
        << captured();
    RULE *r = rule("RM 10");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(set(r, "set-nexthop", "unicast 192.0.2.99"), -1);
    EXPECT_EQ(text(), "check 'set ip nexthop': can't set next-hop 'unicast 192.0.2.99' if installed next-hop verify-availability");
    EXPECT_EQ(set(r, "set-nexthop", "blackhole"), -1);
    EXPECT_EQ(text(), "check 'set ip nexthop': can't set next-hop 'blackhole' if installed next-hop verify-availability");
    EXPECT_EQ(set(r, "set-nexthop", ""), 0) << text();
}

}  // namespace
