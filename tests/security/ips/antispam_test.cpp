// Antispam profiles and rules.
#include <string>

#include "fixture.hpp"

namespace {

// Checks antispam profiles and rules through loading, validation, name listing and resets.
// Validation looks at the profile first and then at its enabled rules, and the tests compare the
// first refusal it gives. The rules live in one sorted list shared by all profiles, with keys made
// of a profile name and a number, so slots move when rules are added or removed. For that reason
// the tests look rules up by name or check the order itself.
class IpsAntispamTest : public zex::test::IpsTest {
protected:
    ZEXconfig_security_antispam_rules_t &rules() { return sec().antispam_rules; }
    // This is a fragment without outer braces, to be put into a larger document. It defines the
    // network group "lan" and the email group "spam"; "ham" and "none" are missing so that the
    // rows can refer to unknown groups.
    const char *kGroups = R"("object-group":{"networks":{"lan":{"prefixes":{"10.0.0.0/8":{}}}},
                                             "emails":{"spam":{"entries":{"a@example.com":{"email":"a@example.com"}}}}})";
};

TEST_F(IpsAntispamTest, ProfilesNeedAMarkTypeAndEnabledRulesTheirSendersAndAction) {
    // The rows follow the order of the checks: some sender must be set, then the email group must
    // exist, then the network group, and last the action. With both "ham" and "none" unknown, the
    // email group is the one reported. A rule that is not enabled passes with an unknown group,
    // and so does "gone 1", whose profile does not exist.
    struct Case {
        const char *security, *refusal;
    } cases[] = {
        {R"("antispam-profiles":{"p":{}}})", "check antispam profile 'p': set 'mark-type' first"},
        {R"("antispam-profiles":{"p":{"mark-type":"header"}},"antispam-rules":{"p 1":{"sender-ip":"none"}}})", nullptr},
        {R"("antispam-profiles":{"p":{"mark-type":"header"}},"antispam-rules":{"p 1":{"enable":true}}})",
         "check antispam-profile 'p' rule 1: set 'sender email' or 'sender ip' first"},
        {R"("antispam-profiles":{"p":{"mark-type":"header"}},"antispam-rules":{"p 2":{"enable":true,"sender-email":"ham","sender-ip":"none"}}})",
         "check antispam profile 'p' rule 2: object group email 'ham' does not exist"},
        {R"("antispam-profiles":{"p":{"mark-type":"header"}},"antispam-rules":{"p 2":{"enable":true,"sender-email":"spam","sender-ip":"none"}}})",
         "check antispam profile 'p' rule 2: object group network 'none' does not exist"},
        {R"("antispam-profiles":{"p":{"mark-type":"header"}},"antispam-rules":{"p 3":{"enable":true,"sender-ip":"lan"}}})",
         "check antispam profile 'p' rule 3: set 'action' first"},
        {R"("antispam-profiles":{"p":{"mark-type":"subject"}},"antispam-rules":{"p 3":{"enable":true,"sender-ip":"lan","action":"reject"},
                                                                              "gone 1":{"enable":true}}})",
         nullptr},
    };
    for (const Case &c : cases) {
        // Setting up again gives each row a fresh configuration; otherwise profiles and rules from
        // earlier rows would still be there.
        SetUp();
        // Each row's text ends with one extra brace that closes "security", and the brace added
        // here closes the document.
        must_load(std::string("{") + kGroups + R"(,"security":{)" + c.security + "}");
        const int rc = validate();
        if (!c.refusal) {
            EXPECT_EQ(rc, 0) << c.security << " " << text();
        } else {
            EXPECT_EQ(rc, -1) << c.security;
            EXPECT_STREQ(text(), c.refusal);
        }
    }
}

TEST_F(IpsAntispamTest, FullListsAndNamesOfAProfilesRules) {
    for (int i = 0; i < ZEXCONFIG_SECURITY_ANTISPAM_PROFILES_CNT; ++i)
        ASSERT_EQ(ZEXconfig_security_antispam_profiles_create(&sec().antispam_profiles, ("p" + std::to_string(i)).c_str(),
                                                              candidate(), &err),
                  i);
    EXPECT_EQ(ZEXconfig_security_antispam_profiles_create(&sec().antispam_profiles, "x", candidate(), &err), -1);
    EXPECT_STREQ(text(), "Maximum number of antispam profiles: 33, delete some first");
    must_load(R"({"security":{"antispam-rules":{"p 12345":{},"p 7":{},"q 1":{}}}})");
    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    // The listing gives the rule numbers of one profile, without its name and without the rule of
    // "q". They come in text order, so "12345" stands before "7".
    ASSERT_EQ(ZEXconfig_security_antispam_rules_names_get(nullptr, &rules(), "p", &buf, &size, &used), 0);
    EXPECT_EQ(std::string(buf, used), "12345 7 ");
    free(buf);
    EXPECT_EQ(ZEXconfig_security_antispam_rules_create(&rules(), "p", candidate(), &err), -1);
    // Three rules were loaded above, so counting starts at 3 to reach exactly 1000. The returned
    // slot is not compared with i, because the list is kept in order and a new rule need not land
    // at the end.
    for (int i = 3; i < ZEXCONFIG_SECURITY_ANTISPAM_RULES_CNT; ++i)
        ASSERT_GE(ZEXconfig_security_antispam_rules_create(&rules(), ("z " + std::to_string(i)).c_str(), candidate(), &err), 0);
    clear();
    EXPECT_EQ(ZEXconfig_security_antispam_rules_create(&rules(), "z 1", candidate(), &err), -1);
    EXPECT_STREQ(text(), "Maximum number of antispam rules: 1000, delete some first");
}

TEST_F(IpsAntispamTest, RulesStayInNameOrderSoThatALoadFindsThem) {
    must_load(R"({"security":{"antispam-rules":{"b 1":{},"a 2":{"desc":"first"},"c 3":{}}}})");
    // The document starts with "b 1", so finding "a 2" in slot 0 shows that the load sorted the
    // rules.
    EXPECT_STREQ(ZEXconfig_security_antispam_rule_name_get(&rules().element[0]), "a 2");
    EXPECT_STREQ(ZEXconfig_security_antispam_rule_name_get(&rules().element[2]), "c 3");
    // A second load finds each rule again instead of adding another.
    must_load(R"({"security":{"antispam-rules":{"c 3":{"desc":"again"},"a 2":{}}}})");
    int in_use = 0;
    for (const auto &r : rules().element) in_use += (r.hdr.obj_flags & ZEXobject_flag_active) ? 1 : 0;
    EXPECT_EQ(in_use, 3);
    EXPECT_STREQ(antispam_rule("c 3")->description, "again");
    // A reset with flag 2 packs and sorts the list again.
    EXPECT_EQ(ZEXconfig_security_antispam_rule_default(&rules().element[0], candidate(), &err, 2), 0);
    // The rule after the removed one has moved up into slot 0, so a slot index or pointer taken
    // before such a reset may now mean another rule.
    EXPECT_STREQ(ZEXconfig_security_antispam_rule_name_get(&rules().element[0]), "b 1");
    EXPECT_EQ(antispam_rule("a 2"), nullptr);
    // The value starts at 9 because "drop" is stored as 0; starting from 0 would hide a parse that
    // writes nothing.
    uint32_t v = 9;
    EXPECT_EQ(ZEXconfig_security_antispam_rule_action_parse("drop", &v), 0);
    EXPECT_EQ(v, 0u);
    // For the mark type, 0 has no name and gives null, so callers have to test the result before
    // printing it.
    EXPECT_EQ(ZEXconfig_security_antispam_profile_mark_type_stringize(0), nullptr);
}

}  // namespace
