// MAC access lists: the sorted list and rule tables, the rule filter, the
// reset guards of lists and whole tables, and the rule checks.
#include <cJSON.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "interfaces/logical/fixture.hpp"
#include "switching/acls/acl_builder.hpp"

namespace {

using zex::test::captured;
using zex::test::make_acl_mac;
using zex::test::make_acl_mac_rule;

// Each test edits the candidate root that the base fixture hands out, mostly through the
// acl_builder helpers, then compares the resulting tables with plain strings. Lists and rules live
// in two separate tables tied together only by the list name in a rule's key, so a rule can exist
// without its list, and several tests use that.
class AclMacTest : public zex::test::SubsTest {
protected:
    ZEXconfig_acls_mac_t &lists() { return candidate()->acls_mac; }
    ZEXconfig_acl_mac_rules_t &rules() { return candidate()->acl_mac_rules; }
    // A slot can be null or hold an allocated element that is out of use, so both the pointer and
    // the active flag have to be looked at.
    static bool used(const void *e) { return e && (static_cast<const ZEXobject_header_t *>(e)->obj_flags & ZEXobject_flag_active); }
    // The filter picks the rules to print: "m1" gives the numbers of that list, each followed by a
    // space. The callee allocates the buffer and the caller frees it; the pointer may stay null
    // when nothing matches, hence the fallback to an empty string.
    std::string rule_names(const char *filter) {
        char *buf = nullptr;
        uint32_t size = 0, len = 0;
        EXPECT_EQ(ZEXconfig_acl_mac_rules_names_get(candidate(), &rules(), filter, &buf, &size, &len), 0);
        std::string s = buf ? std::string(buf, len) : "";
        free(buf);
        return s;
    }
    // The table in slot order, "name number" per rule in use.
    std::string order() {
        std::string s;
        for (uint32_t i = 0; i < ZEXCONFIG_ACL_MAC_RULES_CNT; ++i) {
            ZEXconfig_acl_mac_rule_t *r = rules().element[i];
            // Used slots are expected to be packed at the front. A gap left by a faulty removal
            // would cut the string short here, and the comparison in the test would fail.
            if (!used(r)) break;
            s += std::string(ZEXconfig_acl_mac_rule_name_get(r)) + ",";
        }
        return s;
    }
    // EXPECT rather than ASSERT, because ASSERT macros only compile in functions returning void.
    // On a parse failure the caller gets whatever the parser left in the zeroed struct.
    static ZEXconfig_match_ll_protocol_data_t proto(const char *text) {
        ZEXconfig_match_ll_protocol_data_t p{};
        EXPECT_EQ(ZEXconfig_match_ll_protocol_data_parse(text, &p), 0) << text;
        return p;
    }
    // Shared by all steps of one test, so a message from an earlier failure can linger. Tests
    // clear it before a step whose exact text matters.
    ZEXobject_error_description err{};
};

TEST_F(AclMacTest, RulesStaySortedByListThenNumber) {
    make_acl_mac(candidate(), "m1");
    make_acl_mac(candidate(), "a0");
    // Added out of order on purpose. Numbers must compare as numbers: a text comparison would give
    // 10, 20, 5 instead of 5, 10, 20.
    for (int n : {20, 5, 10}) make_acl_mac_rule(candidate(), "m1", n);
    make_acl_mac_rule(candidate(), "a0", 1);
    EXPECT_EQ(order(), "a0 1,m1 5,m1 10,m1 20,");
    EXPECT_EQ(rule_names("m1"), "5 10 20 ");
    EXPECT_EQ(rule_names("zz"), "");
    EXPECT_STREQ(ZEXconfig_acl_mac_name_get(lists().element[0]), "a0");
    // Two names can be held at once.
    const char *first = ZEXconfig_acl_mac_name_get(lists().element[0]);
    // The first pointer is read again after this second call. If the getter returned one shared
    // static buffer, it would now read "m1".
    const char *second = ZEXconfig_acl_mac_name_get(lists().element[1]);
    EXPECT_STREQ(first, "a0");
    EXPECT_STREQ(second, "m1");
    char *buf = nullptr;
    uint32_t size = 0, len = 0;
    ASSERT_EQ(ZEXconfig_acls_mac_names_get(candidate(), &lists(), "", &buf, &size, &len), 0);
    EXPECT_EQ(std::string(buf, len), "a0 m1 ");
    free(buf);
    EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(&lists(), "m1", candidate()), 1);
    // Slot 0 is "a0 1" and slot 1 is "m1 5", so "m1 10" is found at 2.
    EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(&rules(), "m1 10", candidate()), 2);
}

// Guards the comparison of rule numbers at the ends of the int range. Comparing by subtraction
// would overflow: 2147483647 minus -2147483648 does not fit an int, and the order would flip. An
// unsigned comparison would put -1 after 1.
TEST_F(AclMacTest, RuleOrderHoldsForExtremeNumbers) {
    for (const char *key : {"m 1", "m -2147483648", "m 2147483647", "m -1"}) {
        // The index is valid only until the next insert: "m 1" goes in first, yet ends in slot 2
        // once the two negative numbers are in front of it.
        const int at = ZEXconfig_acl_mac_rules_create(&rules(), key, candidate(), &err);
        ASSERT_GE(at, 0) << key;
        ASSERT_EQ(ZEXconfig_acl_mac_rule_name_set(rules().element[at], key), 0);
    }
    EXPECT_EQ(order(), "m -2147483648,m -1,m 1,m 2147483647,");
    EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(&rules(), "m -2147483648", candidate()), 0);
    EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(&rules(), "m 2147483647", candidate()), 3);
}

TEST_F(AclMacTest, RuleFilter) {
    struct Case {
        const char *text;
        int rc;
        // Zero means the filter names a list without a rule number, so rules of any number in that
        // list match.
        uint32_t number;
    };
    // A name of 32 characters must be refused. The string has to outlive the table below, which
    // keeps only its c_str pointer.
    const std::string long_name(32, 'm');
    const Case cases[] = {
        {"m1 7", 0, 7}, {"m1", 0, 0}, {"m1 ", 0, 0}, {"m1 0", -1, 0}, {"m1 4095", -1, 0},
        {"m1 4094", 0, 4094}, {"m1 7x", -1, 0}, {long_name.c_str(), -1, 0},
    };
    for (const Case &c : cases) {
        ZEXconfig_acl_mac_rules_filter_t f;
        // Filled with junk so that a field the init forgets shows up: for "m1" the rule must be
        // written as 0, and the name must get its terminator.
        memset(&f, 0xAB, sizeof f);
        ASSERT_EQ(ZEXconfig_acl_mac_rules_filter_init(&f, c.text), c.rc) << c.text;
        if (c.rc == 0) {
            EXPECT_STREQ(f.acl_name, "m1");
            EXPECT_EQ(f.rule, c.number) << c.text;
        }
    }
    ZEXconfig_acl_mac_rule_t *r7 = make_acl_mac_rule(candidate(), "m1", 7);
    ZEXconfig_acl_mac_rule_t *r8 = make_acl_mac_rule(candidate(), "m1", 8);
    ZEXconfig_acl_mac_rule_t *other = make_acl_mac_rule(candidate(), "m2", 7);
    ZEXconfig_acl_mac_rules_filter_t f{};
    ASSERT_EQ(ZEXconfig_acl_mac_rules_filter_init(&f, "m1 7"), 0);
    // The result is 1 for an object the filter drops and 0 for one it keeps.
    EXPECT_EQ(ZEXconfig_acl_mac_rules_filter_is_filtered_object(&f, r7), 0);
    EXPECT_EQ(ZEXconfig_acl_mac_rules_filter_is_filtered_object(&f, r8), 1);
    EXPECT_EQ(ZEXconfig_acl_mac_rules_filter_is_filtered_object(&f, other), 1);
    // The same filter is used again, now without a number. If the 7 from before survived, rule 8
    // would still be dropped.
    ASSERT_EQ(ZEXconfig_acl_mac_rules_filter_init(&f, "m1"), 0);
    EXPECT_EQ(ZEXconfig_acl_mac_rules_filter_is_filtered_object(&f, r8), 0);
    EXPECT_EQ(ZEXconfig_acl_mac_rules_filter_is_filtered_object(&f, other), 1);
}

TEST_F(AclMacTest, CompletenessAsksForActionAndProtocol) {
    make_acl_mac(candidate(), "m1");
    ZEXconfig_acl_mac_rule_t *r = make_acl_mac_rule(candidate(), "m1", 3);
    // A check that passes must also wipe an old message, not just return 0.
    strcpy(err.text, "stale");
    EXPECT_EQ(ZEXconfig_check_acl_mac_rule_enable(candidate(), r, &r->enable, 1, &err), 0);
    EXPECT_STREQ(err.text, "");
    // Kind 0 stands for no protocol set. A new rule does not start that way, which is why the
    // first check passed.
    r->match.protocol.kind = 0;
    EXPECT_EQ(ZEXconfig_check_acl_mac_rule_enable(candidate(), r, &r->enable, 1, &err), -1);
    EXPECT_STREQ(err.text, "please, set these parameters for rule 3 in mac access-list 'm1':\n\t 'match protocol' or 'match ethertype'");
    // Action 2 counts as not set, so the message now lists both missing parts, the action before
    // the protocol.
    r->action = 2;
    EXPECT_EQ(ZEXconfig_check_acl_mac_rule_enable(candidate(), r, &r->enable, 1, &err), -1);
    EXPECT_STREQ(err.text,
                 "please, set these parameters for rule 3 in mac access-list 'm1':\n\t 'action'\n\t 'match protocol' or 'match ethertype'");
    // An ethertype satisfies the protocol part by itself, leaving only the action to ask for.
    r->match.protocol = proto("ethertype 0x88cc");
    EXPECT_EQ(ZEXconfig_check_acl_mac_rule_enable(candidate(), r, &r->enable, 1, &err), -1);
    EXPECT_STREQ(err.text, "please, set these parameters for rule 3 in mac access-list 'm1':\n\t 'action'");
    // The area check runs it on enabled rules only; a rule of a missing list fails, naming the list.
    EXPECT_EQ(ZEXconfig_check_acl_mac_rules(cfgs(), &rules(), &err), -1);
    // The rule is still incomplete; only being disabled lets the table pass.
    r->enable = 0;
    EXPECT_EQ(ZEXconfig_check_acl_mac_rules(cfgs(), &rules(), &err), 0);
    // Complete and enabled, so the missing list "zz" is the only thing left to fail on.
    ZEXconfig_acl_mac_rule_t *orphan = make_acl_mac_rule(candidate(), "zz", 1);
    err = {};
    EXPECT_EQ(ZEXconfig_check_acl_mac_rules(cfgs(), &rules(), &err), -1);
    EXPECT_STREQ(err.text, "check rule 1 in mac access-list 'zz': mac access-list 'zz' is not found");
    EXPECT_NE(captured().find("IS_EQ check failed: acl_idx"), std::string::npos) << captured();
    // The completeness check accepts the orphan: a missing list is reported by the table check,
    // not by this one.
    EXPECT_EQ(ZEXconfig_check_acl_mac_rule_enable(candidate(), orphan, nullptr, 0, &err), 0);
}

TEST_F(AclMacTest, ReferenceCheckMessageHasNoFullStop) {
    ZEXconfig_acl_mac_t *l = make_acl_mac(candidate(), "m1");
    make_acl_mac_rule(candidate(), "m1", 1, false);
    // An enabled rule of another list must not count for "m1", whose own rule is disabled.
    make_acl_mac_rule(candidate(), "m0", 1);
    EXPECT_EQ(ZEXconfig_check_specified_acl_mac(candidate(), l, &rules(), &err), -1);
    EXPECT_STREQ(err.text, "check mac access-list 'm1': no enabled rules");
    // Now "m1" has an enabled rule, so the check gets past that condition and fails on the missing
    // action, passing on the rule's own message.
    make_acl_mac_rule(candidate(), "m1", 2, true, false);
    err = {};
    EXPECT_EQ(ZEXconfig_check_specified_acl_mac(candidate(), l, &rules(), &err), -1);
    EXPECT_STREQ(err.text, "please, set these parameters for rule 2 in mac access-list 'm1':\n\t 'action'");
    EXPECT_EQ(ZEXconfig_check_acl_mac(cfgs(), l, &err), -1);
    EXPECT_EQ(ZEXconfig_check_acls_mac(cfgs(), &lists(), &err), -1);
}

TEST_F(AclMacTest, ReservedProtocolsAndDestinationMacExcludeEachOther) {
    ZEXconfig_acl_mac_rule_t *r = make_acl_mac_rule(candidate(), "m1", 1);
    ZEXconfig_acl_mac_rule_match_t *m = &r->match;
    struct Step {
        const char *key, *text;
        int rc;
        const char *msg;
    };
    // The steps run on one rule, so each depends on what the earlier ones left. The limit concerns
    // named protocols such as lacp and lldp: arp goes with a destination address, and so does
    // ethertype 0x88cc, although that is the LLDP ethertype. A null text resets the attribute, and
    // "any" gives up the destination address so that stp can be set.
    const Step steps[] = {
        {"protocol", "lacp", 0, ""},
        {"destination-mac", "01:80:c2:00:00:02", -1, "check 'match destination-mac': can't set when 'match protocol lacp' is set"},
        {"protocol", "arp", 0, ""},
        {"destination-mac", "01:80:c2:00:00:02", 0, ""},
        {"protocol", "lldp", -1, "check 'match protocol lldp': can't set when destination-mac is set"},
        {"protocol", "ethertype 0x88cc", 0, ""},
        {"protocol", nullptr, 0, ""},
        {"destination-mac", "any", 0, ""},
        {"protocol", "stp", 0, ""},
    };
    for (const Step &s : steps) {
        // Cleared for each step; otherwise the text of a refusal would fail the empty message
        // expected from the next step.
        err = {};
        EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), m, s.key, s.text, &err, nullptr), s.rc) << s.key << " " << (s.text ? s.text : "-");
        EXPECT_STREQ(err.text, s.msg) << s.key;
    }
    EXPECT_EQ(m->protocol.kind, ZEXCONFIG_LL_PROTOCOL_NAMED);
    EXPECT_EQ(m->protocol.value[0], 1);
}

TEST_F(AclMacTest, ResetOfAListTakesAllItsRules) {
    // Adding "a0" moves this list from slot 0 to slot 1. The pointer stays good because the table
    // holds pointers to elements, not the elements themselves.
    ZEXconfig_acl_mac_t *m1 = make_acl_mac(candidate(), "m1");
    make_acl_mac(candidate(), "a0");
    for (int n : {5, 10, 20}) make_acl_mac_rule(candidate(), "m1", n);
    make_acl_mac_rule(candidate(), "a0", 1);
    make_acl_mac_rule(candidate(), "z9", 1);
    // The name is written straight into the port, without the attribute setter. Port indexes start
    // at 0, so port 2 is reported as 1/0/3.
    strcpy(port(2)->switchport.in_acl_mac, "m1");
    EXPECT_EQ(ZEXconfig_acl_mac_default(m1, candidate(), &err, 0), -1);
    EXPECT_STREQ(err.text, "mac access-list 'm1' is bound to port 'gigabitethernet 1/0/3'");
    port(2)->switchport.in_acl_mac[0] = 0;
    // The same guard has to cover port-channels and the outgoing direction.
    ZEXconfig_interfaces_trunk_t *t = trunk("port-channel 2");
    ASSERT_NE(t, nullptr);
    strcpy(t->switchport.out_acl_mac, "m1");
    err = {};
    EXPECT_EQ(ZEXconfig_acl_mac_default(m1, candidate(), &err, 0), -1);
    EXPECT_STREQ(err.text, "mac access-list 'm1' is bound to port-channel 'port-channel 2'");
    // Neither refused reset may have removed a rule.
    EXPECT_EQ(order(), "a0 1,m1 5,m1 10,m1 20,z9 1,");
    t->switchport.out_acl_mac[0] = 0;
    // Every rule of the list goes, the later ones too, and the table closes up.
    ASSERT_EQ(ZEXconfig_acl_mac_default(m1, candidate(), &err, 2), 0) << err.text;
    // Removal shifts the table down: with "m1 5" gone from slot 1, "m1 10" takes its place. A loop
    // that then stepped on to slot 2 would skip it and leave it behind.
    EXPECT_EQ(order(), "a0 1,z9 1,");
    EXPECT_EQ(rule_names("m1"), "");
    EXPECT_TRUE(used(lists().element[0]));
    EXPECT_FALSE(used(lists().element[1]));
    EXPECT_STREQ(ZEXconfig_acl_mac_name_get(lists().element[0]), "a0");
    // Passing the rule table where a list is expected is refused.
    EXPECT_EQ(ZEXconfig_acl_mac_default(&rules(), candidate(), &err, 0), -1);
}

TEST_F(AclMacTest, ResetOfTheWholeTables) {
    for (const char *n : {"a", "b", "c"}) {
        make_acl_mac(candidate(), n);
        make_acl_mac_rule(candidate(), n, 1);
    }
    // Binding the middle list shows that the reset walks from the last list to the first and stops
    // at the first refusal. It is not all or nothing: a failed call leaves the table partly
    // emptied.
    strcpy(port(0)->switchport.out_acl_mac, "b");
    EXPECT_EQ(ZEXconfig_acls_mac_default(&lists(), candidate(), &err), -1);
    EXPECT_STREQ(err.text, "mac access-list 'b' is bound to port 'gigabitethernet 1/0/1'");
    // "c", reset first, stays removed; "a" and "b" keep their rules.
    EXPECT_EQ(rule_names("a"), "1 ");
    EXPECT_EQ(rule_names("b"), "1 ");
    EXPECT_EQ(rule_names("c"), "");
    port(0)->switchport.out_acl_mac[0] = 0;
    ASSERT_EQ(ZEXconfig_acls_mac_default(&lists(), candidate(), &err), 0);
    for (uint32_t i = 0; i < ZEXCONFIG_ACLS_MAC_CNT; ++i) ASSERT_EQ(lists().element[i], nullptr) << i;
    // The rules' elements stay allocated, out of use.
    for (uint32_t i = 0; i < ZEXCONFIG_ACL_MAC_RULES_CNT; ++i) ASSERT_FALSE(used(rules().element[i])) << i;

    // These rules go into a table whose slots still hold elements that are out of use. Unlike the
    // reset through the lists, the table's own reset leaves slot 0 null.
    make_acl_mac_rule(candidate(), "x", 2);
    make_acl_mac_rule(candidate(), "x", 1);
    ASSERT_EQ(ZEXconfig_acl_mac_rules_default(&rules(), candidate(), &err), 0);
    EXPECT_EQ(rules().element[0], nullptr);
    EXPECT_EQ(ZEXconfig_acl_mac_rules_default(&lists(), candidate(), &err), -1);
}

TEST_F(AclMacTest, FullTables) {
    for (int i = 0; i < ZEXCONFIG_ACL_MAC_RULES_CNT; ++i) {
        const std::string key = "r " + std::to_string(i + 1);
        const int at = ZEXconfig_acl_mac_rules_create(&rules(), key.c_str(), candidate(), &err);
        // Ascending numbers must each land at the end. With text order "r 10" would go in right
        // after "r 1" and the index would be wrong.
        ASSERT_EQ(at, i);
        ASSERT_EQ(ZEXconfig_acl_mac_rule_name_set(rules().element[at], key.c_str()), 0);
    }
    EXPECT_EQ(ZEXconfig_acl_mac_rules_create(&rules(), "r 9999", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "Maximum number of MAC access list rules: 1533, delete some first");
    EXPECT_EQ(ZEXconfig_acl_mac_rules_alloc(&rules(), "r 1", candidate(), &err), -1);
    EXPECT_EQ(ZEXconfig_acl_mac_rules_create(&rules(), "r", candidate(), &err), -1);
}

TEST_F(AclMacTest, LoadValidateCopySave) {
    // Lists and entries are given out of order, "phones" before "cams" and 20 before 10, so the
    // load itself has to sort them.
    const std::string in =
        R"({"access-lists-mac":{"phones":{"description":"voice"},"cams":{}},)"
        R"("access-list-mac-entries":{"phones 20":{"enable":true,"action":"deny","match":{"protocol":"ethertype 0x0806"}},)"
        R"("phones 10":{"enable":true,"action":"permit","match":{"protocol":"lldp","source-mac":"00:11:22:00:00:00 ff:ff:ff:00:00:00","cos":5}},)"
        R"("cams 1":{"action":"permit","match":{"vid":30}}}})";
    ASSERT_EQ(load(candidate(), in), 0) << captured();
    EXPECT_EQ(order(), "cams 1,phones 10,phones 20,");
    EXPECT_EQ(ZEXconfig_check_acl_mac_rules(cfgs(), &rules(), &err), 0) << err.text;
    using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;
    // Writes the whole root as JSON and returns the compact text of one top-level key, or an empty
    // string if that key is absent. The printed text is a separate allocation from the tree, so it
    // is freed on its own.
    auto save = [&](ZEXconfig_root_t *root, const char *key) {
        JsonPtr j(cJSON_CreateObject(), &cJSON_Delete);
        EXPECT_EQ(ZEXobject_json_fill_full(root, cfgs(), nullptr, j.get(), 0), 0) << captured();
        char *t = cJSON_PrintUnformatted(cJSON_GetObjectItem(j.get(), key));
        std::string s = t ? t : "";
        free(t);
        return s;
    };
    // Taken before the candidate is changed further down, these texts are the reference for both
    // the copy and the reload.
    const std::string lists_text = save(candidate(), "access-lists-mac"), rules_text = save(candidate(), "access-list-mac-entries");
    EXPECT_EQ(lists_text, R"({"cams":{},"phones":{"description":"voice"}})");
    EXPECT_NE(rules_text.find(R"("protocol":"ethertype 0x0806")"), std::string::npos) << rules_text;
    EXPECT_NE(rules_text.find(R"("protocol":"lldp")"), std::string::npos) << rules_text;
    EXPECT_NE(rules_text.find(R"("source-mac":"00:11:22:00:00:00 ff:ff:ff:00:00:00")"), std::string::npos) << rules_text;
    ASSERT_EQ(ZEXobject_config_copy(running(), candidate(), candidate(), 0), 0);
    // The copy must be deep: each root owns its elements, and a copied element's parent must point
    // to the table of its new root. With shared elements the change to cos below would alter both
    // roots and go unnoticed.
    ASSERT_NE(running()->acl_mac_rules.element[1], rules().element[1]);
    EXPECT_EQ(running()->acl_mac_rules.element[1]->hdr.parent, &running()->acl_mac_rules);
    EXPECT_EQ(save(running(), "access-list-mac-entries"), rules_text);
    EXPECT_EQ(ZEXobject_need_to_apply_check_all_units(&running()->acl_mac_rules, &rules(), running(), candidate()), 0);
    // Slot 2 is "phones 20", which had no cos in the input. This one field, changed only in the
    // candidate, must turn the result from 0 to 1.
    rules().element[2]->match.cos = 3;
    EXPECT_EQ(ZEXobject_need_to_apply_check_all_units(&running()->acl_mac_rules, &rules(), running(), candidate()), 1);
    zex::test::reset_root(temporary());
    // The two saved parts are joined into one document and loaded into an empty root; saving that
    // again must give the same text.
    ASSERT_EQ(load(temporary(), R"({"access-lists-mac":)" + lists_text + R"(,"access-list-mac-entries":)" + rules_text + "}"), 0);
    EXPECT_EQ(save(temporary(), "access-list-mac-entries"), rules_text);
    // An unknown protocol name must fail the load instead of being skipped.
    EXPECT_NE(load(temporary(), R"({"access-list-mac-entries":{"x 1":{"match":{"protocol":"ipx"}}}})"), 0);
}

}  // namespace
