// Zone pairs: the id's parse and text form, the create rules, the pair
// check, the VRF of a pair and removal with its rules.
#include <string>

#include "fixture.hpp"

namespace {

using zex::test::SecurityTest;
using Id = ZEXconfig_security_zone_pair_id_t;

// Checks zone pairs from the text of their id through creation, lookup, linking with rules and
// removal. A pair is named by two zones and an optional VRF, and that text serves as the key for
// create, search and load. Creation looks at the zones and VRFs in the candidate, so the tests set
// those up first. Removing a pair also takes out the rules with the same id. Where a state could
// not be created by the normal way, a slot is filled by hand and given to the validation check.
TEST_F(SecurityTest, PairIdParseAndTextForm) {
    // Parsing takes at most 12 characters for a zone name and then goes on from where it stopped.
    // The 14-letter word therefore splits into "abcdefghijkl" and "mn", and "wan" is left over and
    // ignored, just as "extra" is. A single word is not enough and fails.
    const struct {
        const char *text;
        int rc;
        const char *from, *to, *vrf, *back;
    } cases[] = {
        {"lan wan", 0, "lan", "wan", "", "lan wan"},
        {"lan wan vrf red", 0, "lan", "wan", "red", "lan wan vrf red"},
        {"lan wan extra", 0, "lan", "wan", "", "lan wan"},
        {"abcdefghijklmn wan", 0, "abcdefghijkl", "mn", "", "abcdefghijkl mn"},
        {"lan", -1, "", "", "", nullptr},
        {"", -1, "", "", "", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        Id id;
        // The id is initialised before the parse because the failing rows compare its three names
        // with empty strings.
        ZEXconfig_security_zone_pair_id_init(&id);
        ASSERT_EQ(ZEXconfig_security_zone_pair_id_parse(c.text, &id), c.rc);
        EXPECT_STREQ(id.from, c.from);
        EXPECT_STREQ(id.to, c.to);
        EXPECT_STREQ(id.vrf, c.vrf);
        // A null text form marks the rows whose parse fails, so there is no id to print.
        if (!c.back) continue;
        char text[ZEXCONFIG_SECURITY_ZONE_PAIR_TEXT_SIZE];
        ASSERT_EQ(ZEXconfig_security_zone_pair_id_stringize(&id, text, sizeof text), 0);
        EXPECT_STREQ(text, c.back);
    }
    // One id is parsed into twice, so the second parse has to replace both zone names for the
    // later predicates to hold.
    Id id{};
    ZEXconfig_security_zone_pair_id_parse("any self", &id);
    EXPECT_EQ(ZEXconfig_security_zone_pair_id_is_any_to_self(&id), 1);
    EXPECT_EQ(ZEXconfig_security_zone_pair_id_is_any_to_any(&id), 0);
    ZEXconfig_security_zone_pair_id_parse("lan any", &id);
    EXPECT_EQ(ZEXconfig_security_zone_pair_id_is_x_to_any(&id), 1);
    EXPECT_EQ(ZEXconfig_security_zone_pair_id_is_x_to_self(&id), 0);
}

TEST_F(SecurityTest, PairCreateRules) {
    vrf("red");
    zone("lan");
    zone("wan");
    zone("guest", "red");
    // The rows run on one candidate, and accepted pairs stay in it. A pair may name a VRF that its
    // zones do not carry, as "lan wan vrf red" shows, but two zones with different VRFs are
    // refused, as with "lan" and "guest". The name "1" passes although the test creates no such
    // VRF, while "blue" does not.
    const struct {
        const char *key;
        const char *msg;  // null: accepted
    } cases[] = {
        {"any any", nullptr},
        {"any self", nullptr},
        {"lan any", nullptr},
        {"lan self", nullptr},
        {"lan wan", nullptr},
        {"lan wan vrf red", nullptr},
        {"lan wan vrf 1", nullptr},
        {"self lan", "security zone 'self' is reserved, you can not use it as from zone name"},
        {"any lan", "security zone 'any' is reserved, you can use zone pairs only 'any any' or 'any self' or 'some zone to any'"},
        {"dmz any", "security zone 'dmz' does not exist"},
        {"lan dmz", "security zone 'dmz' does not exist"},
        {"lan guest", "security zones 'lan' and 'guest' are included in different VRF instances"},
        {"lan wan vrf blue", "VRF 'blue' does not exist"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        clear_err();
        const int i = pair(c.key);
        if (!c.msg) {
            EXPECT_GE(i, 0) << text();
            continue;
        }
        EXPECT_EQ(i, -1);
        EXPECT_EQ(text(), c.msg);
    }
    // The same zones with and without a VRF are two pairs.
    EXPECT_NE(ZEXconfig_security_zone_pairs_search(&sec().zone_pairs, "lan wan", candidate(), nullptr),
              ZEXconfig_security_zone_pairs_search(&sec().zone_pairs, "lan wan vrf red", candidate(), nullptr));
    // The word "vrf" with no name after it is dropped, so this key finds the pair without a VRF.
    EXPECT_EQ(ZEXconfig_security_zone_pairs_search(&sec().zone_pairs, "lan wan vrf", candidate(), nullptr),
              ZEXconfig_security_zone_pairs_search(&sec().zone_pairs, "lan wan", candidate(), nullptr));
    // Direction is part of the identity: "wan lan" is not found although "lan wan" exists.
    EXPECT_EQ(ZEXconfig_security_zone_pairs_search(&sec().zone_pairs, "wan lan", candidate(), nullptr), -1);
}

TEST_F(SecurityTest, PairListIsFull) {
    // Creation does not look for an existing pair with the same id. The same key is given 512
    // times and gets the next slot each time, which fills the list without needing 512 zones.
    for (int i = 0; i < ZEXCONFIG_SECURITY_ZONE_PAIRS_CNT; ++i) ASSERT_EQ(pair("any any"), i) << text();
    EXPECT_EQ(pair("any self"), -1);
    EXPECT_EQ(text(), "Maximum number of security zone-pairs: 512, delete some first");
}

TEST_F(SecurityTest, PairVrfInstanceName) {
    vrf("red");
    vrf("blue");
    zone("za", "red");
    zone("zb", "");
    zone("zc", "blue");
    zone("zd", "red");
    // The VRF written in the id wins. Without one, the zone on the left decides if it has a VRF,
    // and otherwise the zone on the right does: "zb zc" gives "blue" because "zb" has none.
    const struct {
        const char *id;
        const char *want;
    } cases[] = {{"any any vrf blue", "blue"}, {"za self", "red"}, {"za any", "red"},
                 {"za zb", "red"},             {"zb zc", "blue"},  {"za zd", "red"}};
    for (const auto &c : cases) {
        Id id{};
        ZEXconfig_security_zone_pair_id_parse(c.id, &id);
        // The buffer starts with other text, so a call that returned 0 without writing would be
        // caught.
        char out[32] = "junk";
        ASSERT_EQ(ZEXconfig_security_zone_pair_id_get_vrf_instance_name(candidate(), &id, out, sizeof out), 0) << c.id;
        EXPECT_STREQ(out, c.want) << c.id;
    }
    Id id{};
    // No zone "x" exists, so there is nothing to take a VRF from and the call fails.
    ZEXconfig_security_zone_pair_id_parse("x any", &id);
    char out[32];
    EXPECT_EQ(ZEXconfig_security_zone_pair_id_get_vrf_instance_name(candidate(), &id, out, sizeof out), -1);
}

TEST_F(SecurityTest, PairRemovalDropsItsRulesOfTheSameVrf) {
    vrf("red");
    zone("lan");
    zone("wan");
    ASSERT_GE(pair("lan wan"), 0);
    ASSERT_GE(pair("lan wan vrf red"), 0);
    // The rule of the other VRF is placed between those that will go, so the test also shows that
    // rules on both sides of it are removed.
    for (const char *k : {"lan wan 1", "lan wan 2", "lan wan vrf red 1", "lan wan 3"}) ASSERT_GE(rule(k), 0) << k;
    const int p = ZEXconfig_security_zone_pairs_search(&sec().zone_pairs, "lan wan", candidate(), nullptr);
    ASSERT_EQ(ZEXconfig_security_zone_pair_default(&sec().zone_pairs.element[p], candidate(), &err, 0), 0);
    EXPECT_FALSE(sec().zone_pairs.element[p].hdr.obj_flags & ZEXobject_flag_active);
    const auto &l = sec().zone_pair_rules;
    // Rules are held through pointers, so a slot may be null and must be tested before its flag.
    // The one survivor has moved to slot 0, which shows that the list is packed after the removal.
    ASSERT_TRUE(l.element[0] && (l.element[0]->hdr.obj_flags & ZEXobject_flag_active));
    EXPECT_STREQ(ZEXconfig_security_zone_pair_rule_name_get(l.element[0]), "lan wan vrf red 1");
    EXPECT_TRUE(!l.element[1] || !(l.element[1]->hdr.obj_flags & ZEXobject_flag_active));
    // The pair check refuses zones of different VRFs with the pair's text.
    zone("guest", "red");
    // Creation would refuse this pair, so an unused slot is filled directly: "guest" is in "red"
    // and "lan" has no VRF. That leaves the validation check to find the mismatch.
    ZEXconfig_security_zone_pair_t &g = sec().zone_pairs.element[7];
    g.hdr.obj_flags |= ZEXobject_flag_active;
    ZEXconfig_security_zone_pair_id_parse("guest lan vrf red", &g.id);
    clear_err();
    EXPECT_EQ(ZEXconfig_check_security_zone_pairs(cfgs(), &sec().zone_pairs, &err), -1);
    EXPECT_EQ(text(), "check security zone-pair 'guest lan vrf red' : security zones 'guest' and 'lan' are included in "
                      "different VRF instances");
    // The list holds 512 pairs with indexes 0 to 511, so 512 is the first one out of range.
    EXPECT_EQ(ZEXconfig_check_security_zone_pair(cfgs(), 512, &err), -1);
}

// A rule belongs to the pair whose id has the same text form: the zones
// and the VRF as written.
TEST_F(SecurityTest, PairIsLinkedWithTheRulesOfItsId) {
    vrf("red");
    zone("lan");
    zone("wan");
    zone("dmz");
    for (const char *k : {"lan wan", "lan wan vrf red", "lan dmz"}) ASSERT_GE(pair(k), 0) << k;
    for (const char *k : {"lan wan 1", "lan wan vrf red 1", "lan dmz 4"}) ASSERT_GE(rule(k), 0) << k;
    // Use this just for pairs created above. A search that finds nothing returns -1, and the
    // result goes straight into the index.
    auto pair_of = [&](const char *k) {
        return &sec().zone_pairs.element[ZEXconfig_security_zone_pairs_search(&sec().zone_pairs, k, candidate(), nullptr)];
    };
    // The walk ends at the first null slot, so it relies on the rules being stored from the front
    // without gaps. An unknown name gives null, which the loop below asserts against.
    auto rule_of = [&](const char *k) -> const ZEXconfig_security_zone_pair_rule_t * {
        const auto &l = sec().zone_pair_rules;
        for (uint32_t i = 0; i < ZEXCONFIG_SECURITY_ZONE_PAIR_RULES_CNT && l.element[i]; ++i)
            if (std::string(ZEXconfig_security_zone_pair_rule_name_get(l.element[i])) == k) return l.element[i];
        return nullptr;
    };
    // Each pair is tried with its own rule and, for the two "lan wan" pairs, with rules that
    // differ in the VRF or the second zone. The rule number plays no part in the match.
    const struct {
        const char *pair, *rule;
        int linked;
    } cases[] = {
        {"lan wan", "lan wan 1", 1},
        {"lan wan", "lan wan vrf red 1", 0},
        {"lan wan", "lan dmz 4", 0},
        {"lan wan vrf red", "lan wan vrf red 1", 1},
        {"lan wan vrf red", "lan wan 1", 0},
        {"lan dmz", "lan dmz 4", 1},
    };
    for (const auto &c : cases) {
        const ZEXconfig_security_zone_pair_rule_t *r = rule_of(c.rule);
        ASSERT_NE(r, nullptr) << c.rule;
        EXPECT_EQ(ZEXconfig_security_zone_pair_is_linked_with_rule(pair_of(c.pair), r), c.linked) << c.pair << " / " << c.rule;
    }
    // The texts decide, not the VRF comparison of the pair search: a VRF
    // spelt otherwise is another pair here.
    ZEXconfig_security_zone_pair_t p{};
    // Neither record is in the configuration, so the comparison has nothing but the two ids to go
    // by.
    ZEXconfig_security_zone_pair_rule_t r{};
    ZEXconfig_security_zone_pair_id_parse("lan wan vrf red", &p.id);
    ZEXconfig_security_zone_pair_id_parse("lan wan vrf RED", &r.zone_pair);
    EXPECT_EQ(ZEXconfig_security_zone_pair_is_linked_with_rule(&p, &r), 0);
    // With the id copied over, both print the same text and the link is found.
    r.zone_pair = p.id;
    EXPECT_EQ(ZEXconfig_security_zone_pair_is_linked_with_rule(&p, &r), 1);
    // Missing arguments: 0, with the programming-error line.
    ZEXlog_capture_clear();
    // The captured log is emptied before each of the two calls, so the line found must come from
    // the call just made.
    EXPECT_EQ(ZEXconfig_security_zone_pair_is_linked_with_rule(nullptr, &r), 0);
    EXPECT_NE(zex::test::captured().find("PTR_IS_NULL: zone_pair"), std::string::npos) << zex::test::captured();
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_security_zone_pair_is_linked_with_rule(&p, nullptr), 0);
    EXPECT_NE(zex::test::captured().find("PTR_IS_NULL: rule"), std::string::npos) << zex::test::captured();
}

TEST_F(SecurityTest, PairsLoadAndSave) {
    ASSERT_EQ(load(R"({"security":{"zones":{"lan":{},"wan":{}},"zone-pairs":{"lan wan":{"description":"out"},"any self":{}}}})"), 0)
        << zex::test::captured();
    // Pairs are saved in the order they were loaded, not sorted by name: "any self" stays second.
    EXPECT_EQ(saved("zone-pairs"), R"({"lan wan":{"description":"out"},"any self":{}})");
}

}  // namespace
