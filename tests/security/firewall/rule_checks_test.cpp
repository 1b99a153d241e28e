// The rule checks: limits, the reject action by zone pair, the enable check
// with empty groups per unit and the country groups, and the whole-rule
// fragment rule.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fixture.hpp"
#include "zexconfig/objects.h"

namespace {

using zex::test::SecurityTest;
using Rule = ZEXconfig_security_zone_pair_rule_t;

// Creates rules in the candidate and runs single checks on them. The two check helpers clear the
// error record first, so that text() afterwards speaks of that call alone.
class RuleChecks : public SecurityTest {
protected:
    // The fixture gives a slot index, and the list is kept sorted, so a later insert can shift the
    // slots; the rule's pointer is therefore taken at once. A failed create is recorded without
    // ending the test and gives null.
    Rule *make(const char *key) {
        const int i = rule(key);
        EXPECT_GE(i, 0) << key;
        return i < 0 ? nullptr : sec().zone_pair_rules.element[i];
    }
    // For attributes four bytes wide: the value goes to the check by address with its size, and
    // the helper does not store it in the rule.
    int check(int (*fn)(void *, void *, const void *, uint32_t, ZEXobject_error_description *), Rule *r, uint32_t v) {
        clear_err();
        return fn(candidate(), r, &v, 4, &err);
    }
    // Asks whether the rule may be enabled. The proposed value is a single byte, and r->enable
    // itself is not set here, unlike in the whole-rule tests, which set the field and then check
    // the stored rule.
    int enable(Rule *r) {
        clear_err();
        const uint8_t on = 1;
        return ZEXconfig_check_security_zone_pair_rule_enable(candidate(), r, &on, 1, &err);
    }
};

TEST_F(RuleChecks, Limits) {
    Rule *r = make("za zb 1");
    const struct {
        int (*fn)(void *, void *, const void *, uint32_t, ZEXobject_error_description *);
        // total is stored in the rule first and v is the value proposed. A total of 0 sets no
        // bound on the sessions per source host, so 500 passes with it; with a total of 100, 100
        // passes and 101 does not. The fixed limit of 10000 holds even when the total is 0.
        uint32_t total, v;
        const char *msg;
    } cases[] = {
        {ZEXconfig_check_security_zone_pair_rule_rate_limit_total, 0, 10000, ""},
        {ZEXconfig_check_security_zone_pair_rule_rate_limit_total, 0, 10001,
         "check 'action rate-limit': rate is too high: 10001, must be lower than 10000"},
        {ZEXconfig_check_security_zone_pair_rule_rate_limit_total, 0, 2147483648u, ""},
        {ZEXconfig_check_security_zone_pair_rule_session_limit_total, 0, 10001,
         "check 'action session-limit': too many total sessions 10001, only 10000 are allowed"},
        {ZEXconfig_check_security_zone_pair_rule_session_limit_per_source_host, 0, 500, ""},
        {ZEXconfig_check_security_zone_pair_rule_session_limit_per_source_host, 100, 101,
         "check 'action session-limit': per source host count(101) must be less or equal than total(100)"},
        {ZEXconfig_check_security_zone_pair_rule_session_limit_per_source_host, 100, 100, ""},
        {ZEXconfig_check_security_zone_pair_rule_session_limit_per_source_host, 0, 10001,
         "check 'action session-limit': too many sessions per source host 10001, only 10000 are allowed"},
    };
    for (const auto &c : cases) {
        // Stored for each row, so that a total of 100 from one row does not bound the next.
        r->session_limit_total = c.total;
        EXPECT_EQ(check(c.fn, r, c.v), c.msg[0] ? -1 : 0) << c.v;
        EXPECT_EQ(text(), c.msg) << c.v;
    }
}

TEST_F(RuleChecks, RejectByZonePair) {
    const struct {
        const char *key;
        const char *msg;
    } cases[] = {
        {"any self 1", "check zone-pair rule 'action': can't use action 'reject' if specified zone-pair is 'any self'"},
        {"any any 1", "check zone-pair rule 'action': can't use action 'reject' if destination zone is 'any'"},
        {"trusted any 1", "check zone-pair rule 'action': can't use action 'reject' if destination zone is 'any'"},
        {"any trusted 1", ""},
    };
    for (const auto &c : cases) {
        // The rule is created without its zone pair being set up in this test; that the pair
        // exists is a matter for the check of the whole area.
        Rule *r = make(c.key);
        // 2 is the reject action. What counts is the destination: "any trusted" passes although
        // its source is any, while "trusted any" is refused, and "any self" has a reason of its
        // own.
        EXPECT_EQ(check(ZEXconfig_check_security_zone_pair_rule_action, r, 2), c.msg[0] ? -1 : 0) << c.key;
        EXPECT_EQ(text(), c.msg) << c.key;
        // Another action on the same rule passes, which ties the refusal to reject and not to the
        // zone pair.
        EXPECT_EQ(check(ZEXconfig_check_security_zone_pair_rule_action, r, 1), 0) << c.key;
    }
}

TEST_F(RuleChecks, SchedulerMustExist) {
    Rule *r = make("za zb 1");
    clear_err();
    // The length counts the terminator: five letters of "night" and the zero byte make 6.
    EXPECT_EQ(ZEXconfig_check_security_zone_pair_rule_scheduler(candidate(), r, "night", 6, &err), -1);
    EXPECT_EQ(text(), "check 'scheduler' failed: scheduler 'night' does not exist");
    // The input names no rules, yet r is used again below, so the test relies on a load leaving
    // the existing rules where they are.
    ASSERT_EQ(load(R"({"schedulers":{"night":{}}})"), 0) << zex::test::captured();
    clear_err();
    EXPECT_EQ(ZEXconfig_check_security_zone_pair_rule_scheduler(candidate(), r, "night", 6, &err), 0) << text();
}

TEST_F(RuleChecks, EnableNeedsAnActionAndNonEmptyGroups) {
    Rule *r = make("za zb 7");
    EXPECT_EQ(enable(r), -1);
    EXPECT_EQ(text(), "check zone-pair rule 'action': action is not specified");
    // 0 is permit, a real action, so a zero here must not be taken for an action that is not
    // specified.
    r->action = 0;
    EXPECT_EQ(enable(r), 0) << text();
    // An existing but empty service group in the source port, clustering off.
    ASSERT_EQ(load(R"({"object-group":{"services":{"web":{}}}})"), 0) << zex::test::captured();
    // Kind 2 makes the port criterion refer to a service group by name; kind 1, used in the
    // fragment test, holds a port range instead. The fields are written directly, so the enable
    // check is the first to look at the group.
    r->match.source_port.kind = 2;
    snprintf(r->match.source_port.value.name, sizeof r->match.source_port.value.name, "web");
    EXPECT_EQ(enable(r), -1);
    EXPECT_EQ(text(), "attempt to use following empty object-group(s) in rule 7 of zone-pair 'za zb':\n\t service object-group "
                      "'web' in 'match source-port'");
    EXPECT_EQ(err.units, 1u) << "the common part fails";
    // Two empty groups: the heading once, a line for each.
    r->match.destination_port.kind = 2;
    // Both criteria name the same group, so the two lines in the message show that the report goes
    // by criterion and does not merge equal names.
    snprintf(r->match.destination_port.value.name, sizeof r->match.destination_port.value.name, "web");
    EXPECT_EQ(enable(r), -1);
    EXPECT_EQ(text(), "attempt to use following empty object-group(s) in rule 7 of zone-pair 'za zb':\n\t service object-group "
                      "'web' in 'match source-port'\n\t service object-group 'web' in 'match destination-port'");
    // Takes the destination port out again, so that the source port is the one criterion left that
    // names a group.
    r->match.destination_port.kind = 0;
    // A group that the object-group area does not know is refused as the
    // match check refuses it, alone in the record.
    snprintf(r->match.source_port.value.name, sizeof r->match.source_port.value.name, "nosuch");
    EXPECT_EQ(enable(r), -1);
    EXPECT_EQ(text(), "check zone-pair rule 'source-port': service object-group 'nosuch' does not exist");
    // An application match to the zone any.
    Rule *a = make("za any 3");
    a->action = 0;
    // No group "apps" exists either, yet the reason given is the destination zone, so the zone is
    // tested before the group is looked up.
    snprintf(a->match.application.text, sizeof a->match.application.text, "apps");
    EXPECT_EQ(enable(a), -1);
    EXPECT_EQ(text(), "check zone-pair rule 'enable': can not use 'match application' if destination zone is 'any'");
}

// Each criterion naming a group that is not there: the enable check refuses
// with the criterion's own reason, whatever else the rule holds.
TEST_F(RuleChecks, EnableRefusesEachMissingGroup) {
    const struct {
        // The setters capture nothing, so each generic lambda converts to this plain function
        // pointer.
        void (*set)(ZEXconfig_security_zone_pair_rule_match_t &m);
        const char *text;
    } kCases[] = {
        {[](auto &m) { snprintf(m.application.text, sizeof m.application.text, "apps"); },
         "check zone-pair rule 'application': application object-group 'apps' does not exist"},
        {[](auto &m) {
             // Kind 4 selects the object-group form of an address, with the name kept under
             // value.group. The sort field picks the group list and is not set here, unlike in the
             // domain and country cases.
             m.destination_address.kind = 4;
             snprintf(m.destination_address.value.group.name, sizeof m.destination_address.value.group.name, "lan");
         },
         "check zone-pair rule 'destination-address': object-group 'lan' does not exist"},
        {[](auto &m) {
             m.destination_port.kind = 2;
             snprintf(m.destination_port.value.name, sizeof m.destination_port.value.name, "web");
         },
         "check zone-pair rule 'destination-port': service object-group 'web' does not exist"},
        {[](auto &m) {
             m.source_address_port.kind = 2;
             snprintf(m.source_address_port.value.name, sizeof m.source_address_port.value.name, "hosts");
         },
         "check zone-pair rule 'source-address-port': address-port object-group 'hosts' does not exist"},
        {[](auto &m) {
             // The MAC criterion is a raw byte array: byte 0 holds the kind and the group name
             // starts at byte 1, which is why the size passed to snprintf is one less than the
             // array.
             m.destination_mac.value[0] = 2;
             snprintf(reinterpret_cast<char *>(m.destination_mac.value + 1), sizeof m.destination_mac.value - 1, "phones");
         },
         "check zone-pair rule 'destination-mac': mac object-group 'phones' does not exist"},
    };
    for (const auto &c : kCases) {
        Rule *r = make("za zb 4");
        // Without an action the check would stop at the missing action, as an earlier test shows,
        // and never reach the group.
        r->action = 0;
        c.set(r->match);
        clear_err();
        EXPECT_EQ(enable(r), -1) << c.text;
        EXPECT_EQ(text(), c.text);
    }
}

TEST_F(RuleChecks, CountryGroupNeedsGeoip) {
    Rule *r = make("za zb 2");
    r->action = 1;
    r->match.source_address.kind = 4;
    // Sort 3 looks the name up among the country groups, whereas sort 2 in the index test means
    // domain names.
    r->match.source_address.value.group.sort = 3;
    snprintf(r->match.source_address.value.group.name, sizeof r->match.source_address.value.group.name, "nowhere");
    // Geoip is off here as well, but the missing group is reported, so existence comes before the
    // geoip condition.
    EXPECT_EQ(enable(r), -1);
    EXPECT_EQ(text(), "check zone-pair rule 'source-address': object-group 'nowhere' does not exist");
    // The group is given an entry, so that it is neither missing nor empty and the disabled geoip
    // is the one obstacle left.
    ASSERT_EQ(load(R"({"object-group":{"countries":{"nowhere":{"entries":{"DE":{"country":"DE"}}}}}})"), 0)
        << zex::test::captured();
    clear_err();
    EXPECT_EQ(enable(r), -1);
    EXPECT_EQ(text(), "check zone-pair rule 'enable': can't use object-group country with disabled geoip");
}

// Exactly one side any: ports or ICMP need not-fragment.
TEST_F(RuleChecks, WholeRuleFragmentRule) {
    const struct {
        const char *key;
        // 2 is not-fragment, the value that satisfies the rule. With "trusted any", 0 and 1 are
        // both refused and 2 passes; with two named zones or with any on both sides, 1 passes too.
        uint32_t fragment;
        int rc;
    } cases[] = {{"trusted any 1", 1, -1}, {"trusted any 2", 0, -1}, {"trusted any 3", 2, 0}, {"trusted untrusted 1", 1, 0},
                 {"any any 1", 1, 0}};
    for (const auto &c : cases) {
        Rule *r = make(c.key);
        // Set in the rule itself, past the enable check, because the whole-rule check lets a
        // disabled rule through without looking at its match.
        r->enable = 1;
        r->action = 0;
        r->match.destination_port.kind = 1;
        // A range whose ends are equal stands for the single port 80, which is enough to count as
        // a port match.
        r->match.destination_port.value.ports.first = r->match.destination_port.value.ports.last = 80;
        r->match.fragment = c.fragment;
        clear_err();
        EXPECT_EQ(ZEXconfig_check_security_zone_pair_rule(cfgs(), r, &err), c.rc) << c.key << ": " << text();
        if (c.rc) {
            EXPECT_EQ(text(), "for use match source/destination-port or icmp option, need to use match not fragment");
        }
        // Nothing else changes, so the rows that were refused a moment ago now pass on this field
        // alone.
        r->enable = 0;
        EXPECT_EQ(ZEXconfig_check_security_zone_pair_rule(cfgs(), r, &err), 0) << "a disabled rule passes";
    }
}

// The rule list's check finds the groups a rule names through an index of
// each group list by name; each rule checked alone searches the list. Both
// answer alike for every criterion: groups filled, empty and missing, a name
// that fills its field and one a character longer, a name held twice (the
// first in slot order counts) and one held by a group out of use.
TEST_F(RuleChecks, ListIndexAnswersAsEachRuleAlone) {
    // The zones and their pair have to exist, since the list check refuses a rule whose zone pair
    // is missing, and the list could then not agree with the rule checked alone.
    ASSERT_GE(zone("za"), 0);
    ASSERT_GE(zone("zb"), 0);
    ASSERT_GE(pair("za zb"), 0);
    // 31 characters and a terminator fill a group's name field. The name is given to a service
    // group and a domain group, so the two lists must not be mixed up.
    const std::string wide(31, 's');
    ASSERT_EQ(load(R"({"object-group":{
        "services":{"web":{"portranges":{"80":{}}},"empty":{},")" + wide + R"(":{"portranges":{"443":{}}},"dup":{},"dup2":{"portranges":{"22":{}}}},
        "applications":{"social":{"apps":{"facebook":{}}},"none":{}},
        "address-ports":{"dns":{"pairs":{"10.0.0.53:53":{}}},"hosts":{}},
        "macs":{"phones":{"addresses":{"00:11:22:33:44:55 ff:ff:ff:00:00:00":{}}},"pc":{}},
        "domain-names":{"cdn":{"entries":{"cdn.example.net":{"domain":"cdn.example.net"}}},"nodn":{},
                        ")" + wide + R"(":{"entries":{"cdn.example.org":{"domain":"cdn.example.org"}}}}}})"),
              0)
        << zex::test::captured();
    // "dup2" becomes a second "dup", behind the empty one; "empty" goes out of use.
    ZEXconfig_object_group_services_t &services = candidate()->object_group.services;
    for (auto &g : services.element) {
        if (!strcmp(g.name, "dup2")) snprintf(g.name, sizeof g.name, "dup");
        // Clears the active flag and leaves the name in the slot, so a lookup that compared names
        // without testing the flag would still find the group. The cast is needed because ~ widens
        // the flag to int.
        if (!strcmp(g.name, "empty")) g.hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    }
    Rule *r = make("za zb 1");
    ASSERT_NE(r, nullptr);
    r->enable = 1;
    r->action = 0;
    // Taken from the new rule and not zeroed, because the match also carries the zone pair of its
    // rule, which has to survive each reset.
    const ZEXconfig_security_zone_pair_rule_match_t blank = r->match;
    using Set = void (*)(ZEXconfig_security_zone_pair_rule_match_t &, const char *);
    const Set dport = [](auto &m, const char *n) {
        m.destination_port.kind = 2;
        snprintf(m.destination_port.value.name, sizeof m.destination_port.value.name, "%s", n);
    };
    const Set sport = [](auto &m, const char *n) {
        m.source_port.kind = 2;
        snprintf(m.source_port.value.name, sizeof m.source_port.value.name, "%s", n);
    };
    const Set app = [](auto &m, const char *n) { snprintf(m.application.text, sizeof m.application.text, "%s", n); };
    const Set aport = [](auto &m, const char *n) {
        m.destination_address_port.kind = 2;
        snprintf(m.destination_address_port.value.name, sizeof m.destination_address_port.value.name, "%s", n);
    };
    const Set mac = [](auto &m, const char *n) {
        m.source_mac.value[0] = 2;
        snprintf(reinterpret_cast<char *>(m.source_mac.value + 1), sizeof m.source_mac.value - 1, "%s", n);
    };
    const Set domain = [](auto &m, const char *n) {
        m.destination_address.kind = 4;
        // Sort 2 directs the lookup to the domain-name groups; kind 4 alone says just that a group
        // is named.
        m.destination_address.value.group.sort = 2;
        snprintf(m.destination_address.value.group.name, sizeof m.destination_address.value.group.name, "%s", n);
    };
    // One character more than a group name can hold, yet it fits the address criterion. A lookup
    // that cut it to 31 characters would wrongly find the wide group, so it has to count as
    // missing.
    const std::string wider = wide + "s";
    const struct {
        // A list of setters with names, so that one row can combine several criteria. Of "dup" in
        // the source port and "nosuch" in the MAC, the first is empty and the second missing, and
        // the row expects the missing one to decide.
        std::vector<std::pair<Set, std::string>> set;
        int rc;
    } cases[] = {
        {{{dport, "web"}}, 0},
        {{{dport, "empty"}}, -1},  // out of use: missing
        {{{dport, "nosuch"}}, -1},
        {{{dport, wide}}, 0},
        {{{domain, wide}}, 0},
        {{{domain, wider}}, -1},  // the criterion's field is wider than the group's
        {{{dport, "dup"}}, -1},  // the first "dup" is empty
        {{{sport, "web"}, {dport, "dup"}}, -1},
        {{{sport, "dup"}, {mac, "nosuch"}}, -1},  // the missing group decides
        {{{app, "social"}, {aport, "dns"}, {mac, "phones"}, {domain, "cdn"}}, 0},
        {{{app, "none"}, {aport, "hosts"}, {mac, "pc"}, {domain, "nodn"}}, -1},
        {{{app, "nosuch"}}, -1},
        {{{aport, "nosuch"}}, -1},
        {{{domain, "nosuch"}}, -1},
        {{{domain, "nodn"}, {sport, "web"}}, -1},
    };
    for (const auto &c : cases) {
        std::string what;
        // Each row starts from the untouched match, so criteria set by earlier rows do not pile
        // up.
        r->match = blank;
        for (const auto &[set, name] : c.set) {
            set(r->match, name.c_str());
            what += name + " ";
        }
        clear_err();
        // The rule checked alone gives the reference answer. Its text and units are copied before
        // the record is cleared, as the list check writes to the same record.
        const int alone = ZEXconfig_check_security_zone_pair_rule(cfgs(), r, &err);
        const std::string alone_text = text();
        const auto alone_units = err.units;
        // Compared with the expected code first; otherwise two lookups that were wrong in the same
        // way would still agree with each other.
        EXPECT_EQ(alone, c.rc) << what << alone_text;
        clear_err();
        EXPECT_EQ(ZEXconfig_check_security_zone_pair_rules(cfgs(), &sec().zone_pair_rules, &err), alone) << what;
        // A passing row has no reason to compare, so the text and units count for refusals only.
        if (alone != 0) {
            EXPECT_EQ(text(), alone_text) << what;
            EXPECT_EQ(err.units, alone_units) << what;
        }
    }
}

// The list check stops at the first failing rule, through the security area.
TEST_F(RuleChecks, AreaStopsAtTheFirstFailingRule) {
    ASSERT_GE(zone("za"), 0);
    ASSERT_GE(zone("zb"), 0);
    ASSERT_GE(pair("za zb"), 0);
    Rule *a = make("za zb 1");
    Rule *b = make("za zb 2");
    // Both rules are enabled, but just the first gets an action, so the refusal below comes from
    // the second and shows that the check goes on past a rule that passes.
    a->enable = b->enable = 1;
    a->action = 0;
    EXPECT_EQ(ZEXconfig_check_security(cfgs(), &sec(), &err), -1);
    EXPECT_EQ(text(), "check zone-pair rule 'action': action is not specified");
    b->action = 1;
    // The record is not cleared by hand after the refusal above, and the text must still be empty
    // once the check passes.
    EXPECT_EQ(ZEXconfig_check_security(cfgs(), &sec(), &err), 0) << text();
    EXPECT_EQ(text(), "");
    // A rule of a zone pair that is not there is refused, enabled or not.
    make("zb za 3");
    // This rule is neither enabled nor given an action, and the missing pair is still the reason
    // reported, so the pair is looked up before a disabled rule is let through.
    EXPECT_EQ(ZEXconfig_check_security(cfgs(), &sec(), &err), -1);
    EXPECT_EQ(text(), "check zone-pair rule 3: zone-pair 'zb za' does not exist");
}

}  // namespace

namespace {

using zex::test::SecurityTest;

class GeoipTest : public SecurityTest {
protected:
    ZEXconfig_geoip_t &geo() { return candidate()->geoip; }
    // The create runs the checks on the object group and gives a negative index when it refuses,
    // in which case there is no element to name. On success the name is set from the same key.
    int add(const char *key) {
        const int i = ZEXconfig_geoip_overrides_create(&geo().overrides, key, candidate(), &err);
        if (i >= 0) ZEXconfig_geoip_override_name_set(geo().overrides.element[i], key);
        return i;
    }
};

TEST_F(GeoipTest, EnableNeedsTheDatabase) {
    // Has to be in place before the first check, which relies on finding no database; the file
    // written further down goes under the same prefix.
    zex::test::TempPrefix tmp;
    const uint8_t on = 1, off = 0;
    // Turning geoip off asks for no database, so this passes while the file is still absent.
    EXPECT_EQ(ZEXconfig_check_geoip_enable(candidate(), &geo(), &off, 1, &err), 0);
    EXPECT_EQ(ZEXconfig_check_geoip_enable(candidate(), &geo(), &on, 1, &err), 1);
    EXPECT_EQ(text(), "geoip enagle: geoip database not exists");
    // Stored directly, since the attribute check has just refused it. The attribute check answers
    // 1 for the missing database, the area check -1.
    geo().enable = 1;
    EXPECT_EQ(ZEXconfig_check_geoip(cfgs(), &geo(), &err), -1);
    std::filesystem::create_directories(tmp.path("/mnt/config/etc/geo"));
    // Two bytes of text are enough for the check to pass, so it shows that the file is there and
    // not that its content can be read.
    zex::test::write_file(tmp.path("/mnt/config/etc/geo/geo.mmdb"), "db");
    clear_err();
    EXPECT_EQ(ZEXconfig_check_geoip(cfgs(), &geo(), &err), 0) << text();
}

TEST_F(GeoipTest, OverridesNeedAFilledNetworkGroupOnce) {
    ASSERT_EQ(load(R"({"object-group":{"networks":{"office":{"prefixes":{"u0 10.0.0.0/8":{}}},"empty":{}}}})"), 0)
        << zex::test::captured();
    const struct {
        // The rows run in order: the second is refused because the first has taken "office". A
        // third word in a key is dropped, so "office xy extra" is stored as "office xy", and a key
        // of one word fails without a text.
        const char *key;
        // Null marks the row that is created; an empty text is a refusal that gives no reason.
        const char *msg;
    } cases[] = {
        {"office xy extra", nullptr},
        {"office zz", "object-group 'office' already used in geoip override 'office xy'"},
        {"empty ab", "geoip override: object group 'empty' must contain address range or prefix"},
        {"nosuch ab", "geoip override: object-group 'nosuch' does not exist"},
        {"office", ""},
    };
    for (const auto &c : cases) {
        clear_err();
        const int i = add(c.key);
        if (!c.msg) {
            EXPECT_EQ(i, 0) << text();
            continue;
        }
        EXPECT_EQ(i, -1) << c.key;
        EXPECT_EQ(text(), c.msg) << c.key;
    }
    EXPECT_STREQ(ZEXconfig_geoip_override_name_get(geo().overrides.element[0]), "office xy");
    EXPECT_EQ(ZEXconfig_geoip_overrides_search(&geo().overrides, "office xy", candidate(), nullptr), 0);
    EXPECT_EQ(saved("geoip"), "");  // "geoip" is a root child, not a member of security
    // Emptying the group later is caught at validation.
    auto *g = static_cast<ZEXconfig_object_group_network_t *>(
        ZEXconfig_object_group_networks_search_network_by_name(&candidate()->object_group.networks, "office", candidate()));
    ASSERT_NE(g, nullptr);
    // Slots may be null, so each is tested first. Clearing the active flag empties the group
    // without a call to any check, which leaves the stored override naming a group it could no
    // longer be created with.
    for (uint32_t i = 0; i < ZEXCONFIG_OG_NETWORK_MEMBERS_CNT; ++i)
        if (g->prefixes.element[i]) g->prefixes.element[i]->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    clear_err();
    // Geoip is not turned on in this test, so the overrides are validated whether or not it is in
    // use.
    EXPECT_EQ(ZEXconfig_check_geoip(cfgs(), &geo(), &err), -1);
    EXPECT_EQ(text(), "geoip override: object group 'office' must contain address range or prefix");
    // A reset releases the overrides' blocks.
    EXPECT_EQ(ZEXconfig_geoip_default(&geo(), candidate(), &err, 0), 0);
    EXPECT_EQ(geo().overrides.element[0], nullptr);
}

TEST_F(GeoipTest, CountryGroupsPassOnceGeoipIsOn) {
    const int i = rule("za zb 2");
    ASSERT_GE(i, 0);
    ZEXconfig_security_zone_pair_rule_t *r = sec().zone_pair_rules.element[i];
    r->action = 1;
    r->match.source_address.kind = 4;
    r->match.source_address.value.group.sort = 3;
    snprintf(r->match.source_address.value.group.name, sizeof r->match.source_address.value.group.name, "nowhere");
    ASSERT_EQ(load(R"({"object-group":{"countries":{"nowhere":{"entries":{"DE":{"country":"DE"}}}}}})"), 0)
        << zex::test::captured();
    // Set without a database file: the rule's check depends on this flag, while the file is a
    // matter for the geoip checks. With the flag off, the same rule is refused in
    // CountryGroupNeedsGeoip.
    geo().enable = 1;
    const uint8_t on = 1;
    clear_err();
    EXPECT_EQ(ZEXconfig_check_security_zone_pair_rule_enable(candidate(), r, &on, 1, &err), 0) << text();
}

}  // namespace
