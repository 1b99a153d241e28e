// Zone-pair rules: keys, the sorted list, names listing, reset, the full
// list, and load and save of rules with their match enumerations.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fixture.hpp"

namespace {

using zex::test::SecurityTest;
using Id = ZEXconfig_security_zone_pair_id_t;

bool live(const ZEXconfig_security_zone_pair_rule_t *r) { return r && (r->hdr.obj_flags & ZEXobject_flag_active); }

TEST_F(SecurityTest, RuleKeys) {
    const struct {
        const char *key;
        int rc;
        const char *vrf;
        int32_t order;
    } cases[] = {{"trusted untrusted 10", 0, "", 10},
                 {"trusted untrusted vrf red 10", 0, "red", 10},
                 {"trusted untrusted", -1, "", 0},
                 {"trusted untrusted vrf red", -1, "", 0},
                 {"a b 0", 0, "", 0},
                 {"a b 10001", 0, "", 10001}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        Id id{};
        int32_t order = 0;
        ASSERT_EQ(ZEXconfig_security_zone_pair_rule_name_parse(c.key, &id, &order), c.rc);
        if (c.rc) continue;
        EXPECT_STREQ(id.vrf, c.vrf);
        EXPECT_EQ(order, c.order);
        ZEXconfig_security_zone_pair_rule_t r;
        ZEXconfig_init_security_zone_pair_rule(&r, nullptr);
        // The parse takes any order; a rule's name takes only the orders its
        // list's create makes, 1 to 10000, and a refused one leaves the rule.
        const bool made = c.order >= 1 && c.order <= 10000;
        ASSERT_EQ(ZEXconfig_security_zone_pair_rule_name_set(&r, c.key), made ? 0 : -1);
        EXPECT_STREQ(ZEXconfig_security_zone_pair_rule_name_get(&r), made ? c.key : "  -1");
    }
    // Two buffers in turn: the first text survives the second call only.
    ZEXconfig_security_zone_pair_rule_t a, b;
    ZEXconfig_init_security_zone_pair_rule(&a, nullptr);
    ZEXconfig_init_security_zone_pair_rule(&b, nullptr);
    ZEXconfig_security_zone_pair_rule_name_set(&a, "x y 1");
    ZEXconfig_security_zone_pair_rule_name_set(&b, "x y 2");
    const char *ta = ZEXconfig_security_zone_pair_rule_name_get(&a);
    const char *tb = ZEXconfig_security_zone_pair_rule_name_get(&b);
    EXPECT_NE(ta, tb);
    EXPECT_STREQ(ta, "x y 1");
    ZEXconfig_security_zone_pair_rule_name_get(&b);
    EXPECT_STREQ(ta, "x y 2");
    const auto *d = static_cast<const ZEXconfig_security_zone_pair_rule_t *>(ZEXconfig_security_zone_pair_rule_default_get());
    uint32_t order = 0;
    memcpy(&order, reinterpret_cast<const uint8_t *>(d) + offsetof(ZEXconfig_security_zone_pair_rule_t, order), 4);
    EXPECT_EQ(order, 0xFFFFFFFFu);
    EXPECT_EQ(d->action, 7u);
    EXPECT_FALSE(live(d));
}

// The two scans that read every key before keys in the library's own form
// were read by hand: the parse answers as they did, on those keys and on
// every text that leaves that form.
TEST_F(SecurityTest, RuleKeysParseAsTheScans) {
    auto scanned = [](const char *text, Id &id, int32_t &order) {
        char from[13] = {}, to[13] = {}, vrf[32] = {};
        int n = 0;
        if (sscanf(text, "%12s %12s vrf %31s %d", from, to, vrf, &n) != 4) {
            vrf[0] = 0;
            if (sscanf(text, "%12s %12s %d", from, to, &n) != 3) return -1;
        }
        memcpy(id.from, from, sizeof id.from);
        memcpy(id.to, to, sizeof id.to);
        memcpy(id.vrf, vrf, sizeof id.vrf);
        order = n;
        return 0;
    };
    const std::string twelve(12, 'z'), thirty_one(31, 'v');
    const std::string texts[] = {
        "lan wan 1", "lan wan 0", "lan wan 000042", "lan wan 999999999", "lan wan 1000000000", "lan wan 2147483647",
        "lan wan -2147483648", "lan wan -5", "lan wan +5", "lan wan 5x", "lan wan 5 ", " lan wan 5", "lan  wan 5",
        "lan\twan 5", "lan wan\n5", "lan wan vrf red 7", "lan wan vrf red 007", "lan wan vrf red", "lan wan vrf 7",
        "lan wan vrf red 7 8", "lan wan vrfx red 7", "lan wan VRF red 7", "lan vrf vrf red 7", "vrf wan 3",
        twelve + " " + twelve + " 3", twelve + "z wan 3", "lan " + twelve + "z 3",
        "lan wan vrf " + thirty_one + " 3", "lan wan vrf " + thirty_one + "v 3", "l\xC3\xA9 wan 3", "lan wan", "lan", "",
        "a b c d e f", "lan wan 12 13"};
    // Each text read twice in a row (the second time the key read last
    // answers), and the whole list once more in turn.
    for (int pass = 0; pass < 2; ++pass)
        for (const std::string &t : texts)
            for (int again = 0; again < 2 - pass; ++again) {
                SCOPED_TRACE(t + (again ? " (again)" : ""));
                Id want{}, got{};
                memset(&want, 0x5A, sizeof want);
                memset(&got, 0x5A, sizeof got);
                int32_t want_order = -9, got_order = -9;
                const int rc = scanned(t.c_str(), want, want_order);
                ASSERT_EQ(ZEXconfig_security_zone_pair_rule_name_parse(t.c_str(), &got, &got_order), rc);
                EXPECT_EQ(memcmp(&got, &want, sizeof want), 0);
                EXPECT_EQ(got_order, want_order);
            }
    // A text that is the start of the one read last is a key of its own.
    Id id{};
    int32_t order = 0;
    ASSERT_EQ(ZEXconfig_security_zone_pair_rule_name_parse("lan wan 50", &id, &order), 0);
    ASSERT_EQ(ZEXconfig_security_zone_pair_rule_name_parse("lan wan 5", &id, &order), 0);
    EXPECT_EQ(order, 5);
    ASSERT_EQ(ZEXconfig_security_zone_pair_rule_name_parse("lan wan vrf red 5", &id, &order), 0);
    ASSERT_EQ(ZEXconfig_security_zone_pair_rule_name_parse("lan wan 5", &id, &order), 0);
    EXPECT_STREQ(id.vrf, "");
}

// A rule's key as printf wrote it: every field cut at its size (a field
// full to its last byte has no terminator), the order signed, and a buffer
// too small holding the first part of the text with -1.
TEST_F(SecurityTest, RuleKeysAreWrittenAsPrintfWroteThem) {
    auto printed = [](const Id &id, int32_t order, char *text, size_t size) {
        const int f = static_cast<int>(strnlen(id.from, sizeof id.from)), t = static_cast<int>(strnlen(id.to, sizeof id.to)),
                  v = static_cast<int>(strnlen(id.vrf, sizeof id.vrf));
        const int n = v ? snprintf(text, size, "%.*s %.*s vrf %.*s %d", f, id.from, t, id.to, v, id.vrf, order)
                        : snprintf(text, size, "%.*s %.*s %d", f, id.from, t, id.to, order);
        return n >= 0 && static_cast<size_t>(n) < size ? 0 : -1;
    };
    const std::string full_from(sizeof(Id::from), 'f'), full_to(sizeof(Id::to), 't'), full_vrf(sizeof(Id::vrf), 'v');
    const struct {
        std::string from, to, vrf;
        int32_t order;
    } cases[] = {{"lan", "wan", "", 1},           {"lan", "wan", "red", 10000},   {"a", "b", "", 0},
                 {"a", "b", "", -7},              {"a", "b", "c", INT32_MIN},     {"any", "any", "", INT32_MAX},
                 {full_from, full_to, "", 42},    {full_from, full_to, full_vrf, 42}, {"", "", "", 3},
                 {"", "wan", "red", 3}};
    for (const auto &c : cases) {
        Id id;
        memset(&id, 0, sizeof id);
        memcpy(id.from, c.from.data(), c.from.size());
        memcpy(id.to, c.to.data(), c.to.size());
        memcpy(id.vrf, c.vrf.data(), c.vrf.size());
        for (size_t size : {size_t{ZEXCONFIG_SECURITY_ZONE_PAIR_RULE_NAME_SIZE}, size_t{1}, size_t{5}, size_t{9}, size_t{12}, size_t{20}}) {
            SCOPED_TRACE(c.from + "|" + c.to + "|" + c.vrf + "|" + std::to_string(c.order) + " in " + std::to_string(size));
            char want[ZEXCONFIG_SECURITY_ZONE_PAIR_RULE_NAME_SIZE], got[ZEXCONFIG_SECURITY_ZONE_PAIR_RULE_NAME_SIZE];
            memset(want, 0x5A, sizeof want);
            memset(got, 0x5A, sizeof got);
            EXPECT_EQ(ZEXconfig_security_zone_pair_rule_name_stringize(&id, c.order, got, size), printed(id, c.order, want, size));
            EXPECT_EQ(memcmp(got, want, sizeof want), 0) << got;
        }
        // No room at all: nothing written.
        char none = 0x5A;
        EXPECT_EQ(ZEXconfig_security_zone_pair_rule_name_stringize(&id, c.order, &none, 0), -1);
        EXPECT_EQ(none, 0x5A);
    }
}

// An order outside 32 bits, which the scans left undefined, is refused in
// both forms, so that no key loads under an order it does not spell.
TEST_F(SecurityTest, RuleKeysWithAnOrderOutOfRangeAreRefused) {
    for (const char *t : {"lan wan 2147483648", "lan wan -2147483649", "lan wan 99999999999999999999",
                          "lan wan vrf red 2147483648", "lan wan vrf red 4294967297"}) {
        SCOPED_TRACE(t);
        Id id{};
        int32_t order = -9;
        EXPECT_EQ(ZEXconfig_security_zone_pair_rule_name_parse(t, &id, &order), -1);
        EXPECT_EQ(order, -9);
    }
}

TEST_F(SecurityTest, RulesAreKeptSortedAndListedPerPair) {
    for (const char *k : {"lan wan 20", "lan wan 3", "any any 5", "lan wan vrf red 1", "lan wan 100"}) ASSERT_GE(rule(k), 0) << k;
    const auto &l = sec().zone_pair_rules;
    const char *want[] = {"any any 5", "lan wan 3", "lan wan 20", "lan wan 100", "lan wan vrf red 1"};
    for (size_t i = 0; i < std::size(want); ++i) {
        ASSERT_TRUE(live(l.element[i])) << i;
        EXPECT_STREQ(ZEXconfig_security_zone_pair_rule_name_get(l.element[i]), want[i]);
    }
    EXPECT_FALSE(live(l.element[std::size(want)]));
    EXPECT_STREQ(l.element[1]->match.zone_pair.from, "lan") << "the match knows its rule's pair";
    const struct {
        const char *selector;
        const char *want;
    } cases[] = {{"lan wan", "3 20 100 "}, {"lan wan vrf red", "1 "}, {"any any", "5 "}, {"wan lan", ""}};
    for (const auto &c : cases) {
        char *buf = nullptr;
        uint32_t size = 0, used = 0;
        ASSERT_EQ(ZEXconfig_security_zone_pair_rules_names_get(nullptr, &sec().zone_pair_rules, c.selector, &buf, &size, &used), 0);
        EXPECT_EQ(std::string(buf ? buf : "", used), c.want) << c.selector;
        free(buf);
    }
    // A reset with the sort flag takes the rule out of the run of live rules.
    ASSERT_EQ(ZEXconfig_security_zone_pair_rule_default(l.element[1], candidate(), &err, 2), 0);
    EXPECT_STREQ(ZEXconfig_security_zone_pair_rule_name_get(l.element[1]), "lan wan 20");
    EXPECT_FALSE(live(l.element[4]));
    ASSERT_EQ(ZEXconfig_security_zone_pair_rules_default(&sec().zone_pair_rules, candidate(), &err, 0), 0);
    EXPECT_EQ(l.element[0], nullptr);
}

TEST_F(SecurityTest, RuleOrderBoundsAndFullList) {
    clear_err();
    for (const char *k : {"a b 0", "a b 10001", "a b -1"}) {
        EXPECT_EQ(rule(k), -1) << k;
        EXPECT_EQ(text(), "") << k;
    }
    EXPECT_GE(rule("a b 1"), 0);
    EXPECT_GE(rule("a b 10000"), 0);
    ASSERT_EQ(ZEXconfig_security_zone_pair_rules_default(&sec().zone_pair_rules, candidate(), &err, 0), 0);
    for (int i = 1; i <= ZEXCONFIG_SECURITY_ZONE_PAIR_RULES_CNT; ++i)
        ASSERT_GE(rule(zex::test::cat("a b ", i).c_str()), 0) << i;
    EXPECT_EQ(rule("c d 1"), -1);
    EXPECT_EQ(text(), "Maximum number of security zone-pair rules: 10000, delete some first");
}

TEST_F(SecurityTest, RuleActionAndMatchTexts) {
    uint32_t v = 0;
    EXPECT_EQ(ZEXconfig_security_zone_pair_rule_action_parse("session-limit", &v), 0);
    EXPECT_EQ(v, 6u);
    EXPECT_EQ(ZEXconfig_security_zone_pair_rule_action_parse("allow", &v), 0);
    EXPECT_EQ(v, 7u);
    EXPECT_STREQ(ZEXconfig_security_zone_pair_rule_action_stringize(0), "permit");
    EXPECT_EQ(ZEXconfig_security_zone_pair_rule_match_fragment_parse("none", &v), 0);
    EXPECT_EQ(v, 0xFFFFFFFFu);
    EXPECT_EQ(ZEXconfig_security_zone_pair_rule_match_fragment_parse("not-fragment", &v), 0);
    EXPECT_EQ(v, 2u);
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_security_zone_pair_rule_match_ip_opts_stringize(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(ZEXlog_capture_count(), 0u);
    EXPECT_STREQ(ZEXconfig_security_zone_pair_rule_match_destination_nat_stringize(0), "none");
}

TEST_F(SecurityTest, RulesLoadAndSaveInListOrder) {
    ASSERT_EQ(load(R"({"security":{"zones":{"lan":{},"wan":{}},"zone-pairs":{"lan wan":{}},
        "zone-pair-rules":{"lan wan 20":{"action":"deny","enable":true,"match":{"fragment":"not-fragment"}},
                           "lan wan 3":{"action":"permit","description":"web","session-limit-total":10}}}})"),
              0)
        << zex::test::captured();
    const auto &l = sec().zone_pair_rules;
    ASSERT_TRUE(live(l.element[1]));
    EXPECT_EQ(l.element[1]->match.fragment, 2u);
    EXPECT_EQ(l.element[1]->match.destination_nat, 0u) << "init stores none";
    EXPECT_EQ(saved("zone-pair-rules"),
              R"({"lan wan 3":{"action":"permit","description":"web","session-limit-total":10,"match":{}},)"
              R"("lan wan 20":{"action":"deny","enable":true,"match":{"fragment":"not-fragment"}}})");
}

// "none" is the destination-NAT value a new rule starts with: a file that
// writes it out loads the same rule as one that leaves it out, without a log
// line; a word the enumeration does not know still leaves it not set.
TEST_F(SecurityTest, DestinationNatNoneLoadsAsTheInitialValue) {
    ASSERT_EQ(load(R"({"security":{"zones":{"lan":{},"wan":{}},"zone-pairs":{"lan wan":{}},
        "zone-pair-rules":{"lan wan 1":{"match":{"destination_nat":"none"}},
                           "lan wan 2":{"match":{"destination_nat":"translated"}}}}})"),
              0)
        << zex::test::captured();
    EXPECT_EQ(zex::test::captured().find("unknown destination nat match"), std::string::npos) << zex::test::captured();
    const auto &l = sec().zone_pair_rules;
    ASSERT_TRUE(live(l.element[0]) && live(l.element[1]));
    EXPECT_EQ(l.element[0]->match.destination_nat, 0u);
    EXPECT_EQ(l.element[1]->match.destination_nat, 1u);
    EXPECT_EQ(saved("zone-pair-rules"),
              R"({"lan wan 1":{"match":{}},"lan wan 2":{"match":{"destination_nat":"translated"}}})");

    uint32_t v = 0;
    EXPECT_EQ(ZEXconfig_security_zone_pair_rule_match_destination_nat_parse("bogus", &v), 0);
    EXPECT_EQ(v, 0xFFFFFFFFu);
    EXPECT_NE(zex::test::captured().find("unknown destination nat match: 'bogus'"), std::string::npos);
}

}  // namespace
