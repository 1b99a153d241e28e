// IPS user rules: the composite key, the list operations, the rule check,
// the protocol and content-filter checks, and the byte order.
#include <cstring>
#include <string>
#include <vector>

#include "fixture/text.hpp"
#include "fixture.hpp"

namespace {

using zex::test::captured;

// Exercises IPS user rules, which are addressed by a name of three words: category, sid and a flag
// that separates ordinary from advanced rules. Most tests load rules from JSON, fetch one with
// rule(), change it with set() or run validate(), and compare the sentence in text(). Failures
// without a sentence are looked for in the captured log instead, which is cleared first where
// older lines could mislead. Other tests call the list and slot functions directly, where the
// result is a slot index or -1.
class IpsRulesTest : public zex::test::IpsTest {
protected:
    ZEXconfig_security_ips_rules_t &rules() { return sec().ips_rules; }
    // Clears the last sentence first, so that text() afterwards belongs to this call. Returns the
    // slot of the new rule, or -1 when it is refused.
    int create(const char *name) {
        clear();
        return ZEXconfig_security_ips_rules_create(&rules(), name, candidate(), &err);
    }
};

TEST_F(IpsRulesTest, CompositeNameReadsBackAndKeepsOrdinaryAndAdvancedApart) {
    must_load(R"({"security":{"ips-rules":{"web 100 0":{},"web 200 1":{}}}})");
    ZEXconfig_security_ips_rule_t *r = rule("web 100 0");
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(ZEXconfig_security_ips_rule_name_get(r), "web 100 0");
    // Both child nodes carry the slot index of their rule, which leads from a child back to its
    // rule in the list. Code that moves a rule to another slot would have to update both.
    EXPECT_EQ(r->network.rule_idx, r->keywords.rule_idx);
    EXPECT_EQ(&rules().element[r->keywords.rule_idx], r);
    // An ordinary rule is not found as an advanced one; another flag finds it.
    EXPECT_EQ(rule("web 100 1"), nullptr);
    // The flag 5 is neither 0 nor 1, and the lookup then goes by category and sid alone.
    EXPECT_EQ(rule("web 100 5"), r);
    EXPECT_EQ(create("web 100 1"), -1);
    EXPECT_STREQ(text(), "Can't create advanced rule as there's an ordinary one with sid '100' in security ips-category 'web'");
    EXPECT_EQ(create("web 200 0"), -1);
    EXPECT_STREQ(text(), "Can't create rule as there's an advanced one with sid '200' in security ips-category 'web'");
    // A sid is unique within its category only: web already has an ordinary 100, and mail may
    // still take an advanced 100.
    EXPECT_GE(create("mail 100 1"), 0);
    // A name without its three words is a programming error, without a sentence.
    ZEXlog_capture_clear();
    EXPECT_EQ(create("web 100"), -1);
    EXPECT_STREQ(text(), "");
    EXPECT_EQ(ZEXconfig_security_ips_rules_search(&rules(), "web 100", candidate()), -1);
    EXPECT_EQ(ZEXconfig_security_ips_rules_private(&rules(), "web 100", 0, candidate()), -1);
    // "web 100" yields two of the three fields, hence 2 != 3 in the log.
    EXPECT_NE(captured().find("IS_NE check failed: rc (2 != 3)"), std::string::npos) << captured();
    EXPECT_NE(captured().find("IS_NE check failed: rc (-1 != 1)"), std::string::npos) << captured();
}

TEST_F(IpsRulesTest, ALoadFindsItsRulesByCategoryAndSid) {
    // A load looks its rules up through an index: a second member of the
    // same key fills the first rule, the other kind of the same sid is
    // refused, wherever they stand among hundreds of rules.
    std::string rules_text;
    // These rules fill slots 0 to 399 in order, which is why 'bulk 399 0' is expected at element
    // 399 below. Each entry ends with a comma, as the web rules follow it.
    for (int i = 0; i < 400; ++i) rules_text += "\"bulk " + std::to_string(i) + " 0\":{},";
    // The flag 5 makes the second member match the ordinary rule 'web 100 0' instead of adding a
    // rule, so its description lands there.
    must_load(R"({"security":{"ips-rules":{)" + rules_text + R"("web 100 0":{},"web 100 5":{"description":"again"}}}})");
    EXPECT_STREQ(rule("web 100 0")->description, "again");
    EXPECT_EQ(rule("bulk 399 0"), &rules().element[399]);
    // The sid 7 belongs to an ordinary rule from the load before, so an advanced one is refused
    // even when it arrives in a later load. The reason is read from the captured log here.
    EXPECT_NE(load(R"({"security":{"ips-rules":{"bulk 7 1":{}}}})"), 0);
    EXPECT_NE(captured().find("Can't create advanced rule as there's an ordinary one with sid '7' in security ips-category 'bulk'"),
              std::string::npos)
        << captured();
}

// The fields of a name are kept from one call to the next: named in any
// order, each name gives a rule the fields it gives when it comes first.
TEST_F(IpsRulesTest, EachNameGivesItsOwnFieldsWhateverCameBefore) {
    // The list mixes complete names with ones that lack words, carry extra spaces, have a sid that
    // is no number, or are empty. The long category has 32 characters, one more than the 31 that
    // fit.
    static const char *const kNames[] = {"web 100 0", "web 100 1", "web 100", "web", "mail 7 1", " web  100   0 ",
                                         "a-category-of-thirty-two-chars-x 5 0", "web x 1", ""};
    // The rule starts zeroed, so a field that a failed call leaves alone shows as 0 or as an empty
    // category and not as leftover memory. strnlen bounds the read in case the category has no
    // terminator.
    const auto fields = [](const char *name) {
        ZEXconfig_security_ips_rule_t r{};
        const int rc = ZEXconfig_security_ips_rule_name_set(&r, name);
        return zex::test::cat(std::to_string(rc), " '", std::string(r.category, strnlen(r.category, sizeof r.category)), "' ",
                              std::to_string(r.sid), " ", std::to_string(r.advanced));
    };
    std::vector<std::string> alone;
    for (const char *n : kNames) {
        // An unrelated name goes first, so the reference result for a name can't come from fields
        // kept from that same name.
        fields("unrelated 1 0");
        alone.push_back(fields(n));
    }
    // Two results are pinned to exact values; without them the comparisons below would prove that
    // results agree, but not that they are right.
    EXPECT_EQ(alone[0], "0 'web' 100 0");
    EXPECT_EQ(alone[1], "0 'web' 100 1");
    // Nine names make 81 ordered pairs. In each pair the second name is parsed after the first and
    // then once more after itself, which covers both replacing the kept fields and reusing them.
    for (size_t i = 0; i < std::size(kNames); ++i)
        for (size_t j = 0; j < std::size(kNames); ++j) {
            fields(kNames[j]);
            EXPECT_EQ(fields(kNames[i]), alone[i]) << kNames[i] << " after " << kNames[j];
            EXPECT_EQ(fields(kNames[i]), alone[i]) << kNames[i] << " twice";
        }
}

TEST_F(IpsRulesTest, LongestNameReadsBackWhole) {
    // Each field is at its widest: 31 characters, the ten digits of the largest unsigned 32-bit
    // sid and the eleven characters of the smallest signed 32-bit flag. With two spaces that makes
    // 54 characters, so a shorter name buffer would cut the result.
    const std::string name = std::string(31, 'c') + " 4294967295 -2147483648";
    must_load(R"({"security":{"ips-rules":{")" + name + R"(":{}}}})");
    const ZEXconfig_security_ips_rule_t &r = rules().element[0];
    EXPECT_EQ(ZEXconfig_security_ips_rule_name_get(&r), name);
    // A category longer than its field is refused, not cut.
    EXPECT_NE(load(R"({"security":{"ips-rules":{")" + std::string(32, 'c') + R"( 1 0":{}}}})"), 0);
}

TEST_F(IpsRulesTest, NamesOfACategoryAndTheFullList) {
    must_load(R"({"security":{"ips-rules":{"web 5 0":{},"mail 6 0":{},"web 7 1":{}}}})");
    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    // The call starts with a null buffer and a size of 0, hands back memory that the caller frees,
    // and reports its length in used. The text lists the sids of one category, ordinary and
    // advanced alike, with a space after each; mail's 6 is left out.
    ASSERT_EQ(ZEXconfig_security_ips_rules_names_get(nullptr, &rules(), "web", &buf, &size, &used), 0);
    EXPECT_EQ(std::string(buf, used), "5 7 ");
    free(buf);
    EXPECT_EQ(ZEXconfig_security_ips_rules_names_get(nullptr, &rules(), "", &buf, &size, &used), -1);
    // Three rules are loaded already, so the first free slot is 3. The loop fills the list to its
    // limit of 512, and the next create must fail for lack of room, not because of its name.
    for (int i = 3; i < ZEXCONFIG_SECURITY_IPS_RULES_CNT; ++i)
        ASSERT_EQ(create(("bulk " + std::to_string(i) + " 0").c_str()), i) << text();
    EXPECT_EQ(create("web 9999 0"), -1);
    EXPECT_STREQ(text(), "Maximum number of IPS rules: 512, delete some first");
}

TEST_F(IpsRulesTest, AnOrdinaryRuleWithNothingSetListsEveryMissingParameter) {
    must_load(R"({"security":{"ips-categories":{"web":{}},"ips-rules":{"web 1 0":{}}}})");
    EXPECT_EQ(validate(), -1);
    // The whole text is compared, so the order of the parameters matters as well as their
    // presence. The last line, with sid and category, is added after the list.
    EXPECT_STREQ(text(),
                 "please, set required parameters:\n\t 'action'\n\t 'protocol'\n\t 'direction'\n\t 'source-address'"
                 "\n\t 'destination-address'\n\t 'source-port'\n\t 'destination-port'\n\t 'log-message'"
                 "\nIPS rule (SID = 1, Category = web) is configured incorrectly");
}

TEST_F(IpsRulesTest, AdvancedRulesNeedTheirTextOnly) {
    must_load(R"({"security":{"ips-categories":{"web":{}},"ips-rules":{"web 1 1":{}}}})");
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "The advanced rule should contain the text.\nIPS rule (SID = 1, Category = web) is configured incorrectly");
    // None of the parameters an ordinary rule must have is set here; the text alone turns the
    // failing validation into a passing one.
    ASSERT_EQ(set(rule("web 1 1"), "rule-text-advanced", "alert tcp any any -> any any (sid:1;)"), 0);
    EXPECT_EQ(validate(), 0) << text();
}

TEST_F(IpsRulesTest, ProtocolMustSuitTheKeywordsAndTheContentFilters) {
    // Each rule holds a single setting that can clash with a protocol, so a refusal has one
    // possible cause. Rules 2 and 3 differ in the port alone: 80 blocks icmp, and 2147483647,
    // which means 'any', doesn't.
    must_load(R"({"security":{"ips-rules":{"web 1 0":{"keywords":{"ip-protocol-id":6}},
                                           "web 2 0":{"network":{"source-port":80}},
                                           "web 3 0":{"network":{"source-port":2147483647}},
                                           "web 4 0":{"tls-content-filter":"any"}}}})");
    ZEXconfig_security_ips_rule_t *r = rule("web 1 0");
    EXPECT_EQ(set(r, "protocol", "udp"), -1);
    EXPECT_STREQ(text(), "check 'protocol udp': keywords of 'ip' protocol are configured");
    EXPECT_EQ(set(r, "protocol", "tcp"), -1);
    EXPECT_STREQ(text(), "check 'protocol tcp': keywords of 'ip' protocol are configured");
    EXPECT_EQ(set(r, "protocol", "ip"), 0) << text();
    EXPECT_EQ(set(rule("web 2 0"), "protocol", "icmp"), -1);
    EXPECT_STREQ(text(), "check 'protocol icmp': source-port isn't 'any'");
    EXPECT_EQ(set(rule("web 3 0"), "protocol", "icmp"), 0) << text();
    EXPECT_EQ(set(rule("web 4 0"), "protocol", "http"), -1);
    EXPECT_STREQ(text(), "check 'protocol http': 'tls content-filter' is configured");
    EXPECT_EQ(set(rule("web 4 0"), "protocol", "tls"), 0) << text();
    // An unknown word is stored as not set and refused with a log line only.
    ZEXlog_capture_clear();
    // Words are matched by case: 'tcp' is known and 'TCP' isn't. The log is cleared beforehand so
    // that both lines come from this call.
    EXPECT_EQ(set(rule("web 3 0"), "protocol", "TCP"), -1);
    EXPECT_STREQ(text(), "");
    EXPECT_NE(captured().find("unknown IPS rule protocol: 'TCP'"), std::string::npos) << captured();
    EXPECT_NE(captured().find("invalid IPS rule protocol"), std::string::npos) << captured();
}

TEST_F(IpsRulesTest, ContentFilterNeedsItsProtocolDomainLookupAndCategories) {
    // The group, its vendor and its category are complete from the start, so the three refusals
    // that follow come from the rules and from the missing domain lookup: rule 1 has the wrong
    // protocol, rule 2 has a payload keyword, and rule 3 has neither.
    must_load(std::string(R"({"object-group":{"content-filters":{"kids":{}},"cf-vendors":{"kids kl":{}},
                                              "cf-categories":{"kids kl adult":{}}},
                             "security":{"ips-rules":{"web 1 0":{"protocol":"tcp"},"web 2 0":{"keywords":{"content":"x"}},
                                                      "web 3 0":{}}}})"));
    EXPECT_EQ(set(rule("web 1 0"), "content-filter", "kids"), -1);
    EXPECT_STREQ(text(), "check 'http content-filter': 'tcp' protocol is configured");
    EXPECT_EQ(set(rule("web 2 0"), "content-filter", "kids"), -1);
    EXPECT_STREQ(text(), "check 'http content-filter': payloads keywords are configured");
    EXPECT_EQ(set(rule("web 3 0"), "content-filter", "kids"), -1);
    EXPECT_STREQ(text(), "check 'http content-filter': please, enable domain lookup first");
    // This load adds domain lookup to the same candidate, which lets rule 3 get past the refusal
    // it met just before.
    must_load(std::string("{") + zex::test::kDnsOn + "}");
    EXPECT_EQ(set(rule("web 3 0"), "content-filter", "nope"), -1);
    EXPECT_STREQ(text(), "check 'http content-filter': specified object group 'nope' does not exist");
    EXPECT_EQ(set(rule("web 3 0"), "content-filter", "kids"), 0) << text();
    EXPECT_EQ(set(rule("web 3 0"), "tls-content-filter", "any"), 0) << text();
}

TEST_F(IpsRulesTest, RuleCheckAsksTheContentFilterVendors) {
    // Sets all eight parameters that an ordinary rule must have, so validation doesn't stop at the
    // missing ones and reaches the content filter.
    const std::string rule_text =
        R"("action":"drop","protocol":"http","direction":"one-way","keywords":{"log-message":"m"},
           "network":{"object-group-network-source-address":"any","object-group-network-destination-address":"any",
                      "source-port":2147483647,"destination-port":2147483647})";
    // The vendor is loaded without a category. Validation asks for domain lookup first, then for
    // categories, so the loads below clear one obstacle at a time until the rule passes.
    must_load(R"({"object-group":{"content-filters":{"kids":{}},"cf-vendors":{"kids kl":{}}},
                  "security":{"ips-categories":{"web":{}},"ips-rules":{"web 1 0":{)" + rule_text + R"(,"content-filter":"kids"}}}})");
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check 'content-filter': please, enable domain lookup first\nIPS rule (SID = 1, Category = web) is configured incorrectly");
    must_load(std::string("{") + zex::test::kDnsOn + "}");
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "check 'ip http content-filter': specified object group 'kids' has no categories\nIPS rule (SID = 1, Category = web) is configured incorrectly");
    must_load(R"({"object-group":{"cf-categories":{"kids kl adult":{}}}})");
    EXPECT_EQ(validate(), 0) << text();
}

TEST_F(IpsRulesTest, ByteOrderSwapsTheKeyWordsAndTheKeywordsIndex) {
    // The first rule is there to push the second into slot 1: an index of 0 looks the same after a
    // swap and would prove nothing. The sid 258 is 0x00000102 and becomes 0x02010000.
    must_load(R"({"security":{"ips-rules":{"a 1 0":{},"web 258 1":{}}}})");
    ZEXconfig_security_ips_rule_t *r = rule("web 258 1");
    ASSERT_NE(r, nullptr);
    const ZEXconfig_security_ips_rule_t before = *r;
    // Asking for big-endian order leaves the rule as it is, while the other value, 1234, swaps it.
    EXPECT_EQ(ZEXconfig_security_ips_rule_byte_order(r, ZEXOBJECT_BYTE_ORDER_BIG), 0);
    EXPECT_EQ(memcmp(r, &before, sizeof before), 0);
    EXPECT_EQ(ZEXconfig_security_ips_rule_byte_order(r, 1234), 0);
    EXPECT_EQ(r->sid, __builtin_bswap32(258u));
    EXPECT_EQ(r->advanced, static_cast<int32_t>(__builtin_bswap32(1u)));
    EXPECT_EQ(r->keywords.rule_idx, __builtin_bswap32(1u));
    // The index in the network node stays 1 although the one in the keywords is swapped, so the
    // two differ until the rule is swapped back.
    EXPECT_EQ(r->network.rule_idx, 1u);
    // A second call undoes the first. The comparison covers the whole structure, so a field
    // swapped one way only would show up.
    ZEXconfig_security_ips_rule_byte_order(r, 1234);
    EXPECT_EQ(memcmp(r, &before, sizeof before), 0);
}

TEST_F(IpsRulesTest, ResetFreesTheSlotAndRefusesAnotherType) {
    must_load(R"({"security":{"ips-rules":{"web 1 0":{"description":"d"}}}})");
    ZEXconfig_security_ips_rule_t *r = rule("web 1 0");
    // A node of another type is refused, and the rule is still there for the next call to reset.
    EXPECT_EQ(ZEXconfig_security_ips_rule_default(&sec().ips, candidate(), &err, 0), -1);
    EXPECT_EQ(ZEXconfig_security_ips_rule_default(r, candidate(), &err, 0), 0);
    EXPECT_EQ(rule("web 1 0"), nullptr);
    // The slot stays in the array, so r can still be read. A free slot has the sid 4294967295,
    // which a rule's name may carry too, so the sid alone doesn't show that a slot is free.
    EXPECT_EQ(r->advanced, -1);
    EXPECT_EQ(r->sid, 0xFFFFFFFFu);
    EXPECT_EQ(r->hdr.parent, &rules());
}

TEST_F(IpsRulesTest, EnumerationsKeepUnknownWordsAsNotSet) {
    uint32_t v = 0;
    EXPECT_EQ(ZEXconfig_security_ips_rule_action_parse("alert", &v), 0);
    EXPECT_EQ(v, 2u);
    // Case matters, so 'Drop' is unknown: the call returns 0 and stores 4. The value for an
    // unknown word depends on the enumeration; for a direction it is 2.
    EXPECT_EQ(ZEXconfig_security_ips_rule_action_parse("Drop", &v), 0);
    EXPECT_EQ(v, 4u);
    EXPECT_EQ(ZEXconfig_security_ips_rule_direction_parse("up", &v), 0);
    EXPECT_EQ(v, 2u);
    EXPECT_STREQ(ZEXconfig_security_ips_rule_protocol_stringize(6), "ftp-data");
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_security_ips_rule_protocol_stringize(9), nullptr);
    EXPECT_NE(captured().find("<ZEXconfig_security_ips_rule_protocol_stringize> unknown IPS rule protocol: '9'"), std::string::npos)
        << captured();
    // A null word is an error and returns -1, unlike an unknown word.
    EXPECT_EQ(ZEXconfig_security_ips_rule_action_parse(nullptr, &v), -1);
}

}  // namespace
