// IP access lists: the list and rule tables with their keys and capacities,
// the reset guards, the rule checks, the port-range budget and a
// load/validate/copy/save round trip.
#include <cJSON.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <cstring>
#include <cstdio>
#include <utility>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture/text.hpp"
#include "interfaces/logical/fixture.hpp"
#include "switching/acls/acl_builder.hpp"
#include "zexconfig/sla_wan.h"

namespace {

using zex::test::captured;
using zex::test::make_acl;
using zex::test::make_acl_rule;

// Both rule tables' names as printf wrote them, "<list> <rule>": the rule
// number read as signed, the text cut to the 39 characters of the buffer.
TEST(AclRuleNames, AreWrittenAsPrintfWroteThem) {
    // With 31 characters here, a space and "-2147483648" the full text is 43 characters, so the
    // longest list name also exercises the cut to 39. Shorter names fit whole.
    const std::string longest(ZEXCONFIG_ACL_NAME_SIZE - 1, 'n');
    for (const char *list : {"", "a", "web-in", longest.c_str()})
        for (const uint32_t rule : {0u, 1u, 1533u, 2147483647u, 0x80000000u, 0xFFFFFFFFu}) {
            // snprintf stops at 39 characters plus the terminator, which makes the expected text
            // follow the same limit as the name getters. The cast turns 0xFFFFFFFF into -1 and
            // 0x80000000 into -2147483648.
            char want[40];
            snprintf(want, sizeof want, "%s %d", list, static_cast<int>(rule));
            ZEXconfig_acl_rule_t r{};
            ZEXconfig_acl_mac_rule_t m{};
            strcpy(r.acl_name, list);
            strcpy(m.acl_name, list);
            r.rule = m.rule = rule;
            EXPECT_STREQ(ZEXconfig_acl_rule_name_get(&r), want);
            EXPECT_STREQ(ZEXconfig_acl_mac_rule_name_get(&m), want);
        }
}

// Fixture for the tests below. The helpers work on the candidate configuration and share one error
// buffer, so a test that compares a whole message has to clear or prefill that buffer before the
// call it looks at.
class AclTest : public zex::test::SubsTest {
protected:
    ZEXconfig_acls_t &acls() { return candidate()->acls; }
    ZEXconfig_acl_rules_t &rules() { return candidate()->acl_rules; }
    // Takes an untyped pointer so that lists and rules can both be passed. It reads the object
    // header through that pointer, which requires the header to be the first member of the entry.
    static bool used(const void *e) { return static_cast<const ZEXobject_header_t *>(e)->obj_flags & ZEXobject_flag_active; }
    // Returns the rule numbers of one list as text. The callee allocates the buffer and this
    // helper frees it after copying len bytes; a null buffer becomes an empty string. The return
    // code is handed out only when the caller asks for it.
    std::string names(const char *filter, int *rc = nullptr) {
        char *buf = nullptr;
        uint32_t size = 0, len = 0;
        const int r = ZEXconfig_acl_rules_names_get(candidate(), &rules(), filter, &buf, &size, &len);
        if (rc) *rc = r;
        std::string s = buf ? std::string(buf, len) : "";
        free(buf);
        return s;
    }
    // Sets one attribute from text, as a configuration command would; a null text resets the
    // attribute. The error is cleared first, so the message seen afterwards belongs to this call
    // alone.
    int set(void *node, const char *key, const char *text) {
        err = {};
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, text, &err, nullptr);
    }
    // Parses port texts into a rule's match; a null text leaves that side as it was. The function
    // returns void because the ASSERT macros need it, and a failed assert leaves this helper but
    // not the calling test.
    static void ports(ZEXconfig_acl_rule_t *r, const char *src, const char *dst) {
        if (src) {
            ASSERT_EQ(network_ip_port_range_parse(src, &r->match.source_ports), 0) << src;
        }
        if (dst) {
            ASSERT_EQ(network_ip_port_range_parse(dst, &r->match.destination_ports), 0) << dst;
        }
    }
    // Runs the check over the whole rule table. It does not clear the error first, so tests can
    // leave old text there and see that the check replaces it.
    int area() { return ZEXconfig_check_acl_rules(cfgs(), &rules(), &err); }
    // Some calls append at err.end and others start the text again, so a prefilled prefix must
    // come with err.end set to its terminator.
    ZEXobject_error_description err{};
};

// Pins the values that mean "not given" in a reset rule. Other checks and the export depend on
// them, so a changed default would show up as a criterion nobody configured.
TEST_F(AclTest, FreshTablesAndInitialRule) {
    for (const auto &l : acls().element) ASSERT_FALSE(used(&l));
    const ZEXconfig_acl_rule_t &r = rules().element[7];
    EXPECT_FALSE(used(&r));
    EXPECT_EQ(r.rule, 0xFFFFFFFFu);
    // Permit is 0 and deny is 1, so 2 is the first value that is no action; the completeness check
    // reports it as a missing 'action'.
    EXPECT_EQ(r.action, 2u);
    EXPECT_EQ(r.match.hdr.type, ZEXconfig_type__acl_rule_match);
    EXPECT_EQ(r.match.hdr.parent, &r);
    // Protocol 0 counts as given: a rule left at this default is not told to set 'match protocol',
    // while 0xFFFFFFFF is.
    EXPECT_EQ(r.match.protocol, 0u);
    // Unset criteria hold a value just past the valid range: DSCP runs from 0 to 63, precedence
    // and CoS from 0 to 7, and usable VLAN ids end at 4094. Zero could not serve, as it is a real
    // value for DSCP, precedence and CoS.
    EXPECT_EQ(r.match.dscp, 64u);
    EXPECT_EQ(r.match.ipp, 8u);
    EXPECT_EQ(r.match.cos, 8u);
    EXPECT_EQ(r.match.vid, 4095u);
    EXPECT_TRUE(network_ip_port_range_is_any(&r.match.source_ports));
    EXPECT_TRUE(ZEXconfig_mac_address_wildcard_is_any(&r.match.destination_mac));
    // The placeholder addresses are set but do not count as a given address.
    EXPECT_EQ(r.match.source_ip.is_set, 1u);
    EXPECT_FALSE(ZEXconfig_ip_address_wildcard_is_valid(&r.match.source_ip));
    // A list without a name yields null and not an empty string, so callers must test the pointer
    // before they use it.
    EXPECT_EQ(ZEXconfig_acl_name_get(&acls().element[0]), nullptr);
}

// Fills both tables to the last slot. Create hands out the lowest free slot and does not look for
// duplicates, which is why the same name or key can be used for the whole fill.
TEST_F(AclTest, FullTablesAreRefusedAndAFreedSlotIsReused) {
    for (int i = 0; i < ZEXCONFIG_ACLS_CNT; ++i) ASSERT_EQ(ZEXconfig_acls_create(&acls(), "x", candidate(), &err), i);
    EXPECT_EQ(ZEXconfig_acls_create(&acls(), "x", candidate(), &err), -1);
    // The number is written out in the text, so changing the capacity constant means changing this
    // message and the one for rules too.
    EXPECT_STREQ(err.text, "Maximum number of access lists: 1533, delete some first");
    // Alloc takes no error argument, so a full table is reported by -1 alone.
    EXPECT_EQ(ZEXconfig_acls_alloc(&acls(), "x", candidate()), -1);
    // The lists have no names yet: the ports' empty access-list fields do not bind them.
    ASSERT_EQ(ZEXconfig_acl_default(&acls().element[700], candidate(), &err), 0) << err.text;
    EXPECT_EQ(ZEXconfig_acls_create(&acls(), "y", candidate(), &err), 700);

    for (int i = 0; i < ZEXCONFIG_ACL_RULES_CNT; ++i) ASSERT_EQ(ZEXconfig_acl_rules_create(&rules(), "web 1", candidate(), &err), i);
    // The error is emptied so that the comparison below sees just the text of the refused create.
    err = {};
    EXPECT_EQ(ZEXconfig_acl_rules_create(&rules(), "web 2", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "Maximum number of access list rules: 1533, delete some first");
    ASSERT_EQ(ZEXconfig_acl_rule_default(&rules().element[3], candidate(), &err, 0), 0);
    EXPECT_EQ(ZEXconfig_acl_rules_create(&rules(), "web 2", candidate(), &err), 3);
}

// List names are compared whole and with case, and a slot's name counts only while the slot is
// active.
TEST_F(AclTest, ListSearchIsExactAndSkipsFreeSlots) {
    make_acl(candidate(), "Office");
    ZEXconfig_acl_t *lab = make_acl(candidate(), "lab");
    // A free slot whose name field still holds a name.
    strcpy(acls().element[5].name, "ghost");
    EXPECT_EQ(ZEXconfig_acls_search(&acls(), "Office", candidate()), 0);
    EXPECT_EQ(ZEXconfig_acls_search(&acls(), "office", candidate()), -1);
    EXPECT_EQ(ZEXconfig_acls_search(&acls(), "lab", candidate()), 1);
    EXPECT_EQ(ZEXconfig_acls_search(&acls(), "la", candidate()), -1);
    EXPECT_EQ(ZEXconfig_acls_search(&acls(), "ghost", candidate()), -1);
    // A missing root is answered with -1 and a log line instead of a crash, even though the list
    // "lab" exists.
    EXPECT_EQ(ZEXconfig_acls_search(&acls(), "lab", nullptr), -1);
    EXPECT_NE(captured().find("PTR_IS_NULL: root"), std::string::npos) << captured();
    EXPECT_STREQ(ZEXconfig_acl_name_get(lab), "lab");
    // A name that does not fit its field is refused, not cut.
    const std::string longest(31, 'n'), too_long(32, 'n');
    EXPECT_EQ(ZEXconfig_acl_name_set(lab, too_long.c_str()), -1);
    // A refused name leaves the old one in place, so the list can still be found by it.
    EXPECT_STREQ(lab->name, "lab");
    EXPECT_EQ(ZEXconfig_acl_name_set(lab, longest.c_str()), 0);
    EXPECT_EQ(lab->name, longest);
}

// A rule key is "<list> <number>". Naming a rule and creating one must accept and refuse the same
// keys, so each case runs through both.
TEST_F(AclTest, RuleKeys) {
    struct Case {
        const char *key;
        int rc;
        const char *list;
        uint32_t number;
    };
    // The limit applies to the list part and not to the whole key: 31 letters plus " 5" makes 33
    // characters and passes, while 32 letters plus " 5" is refused.
    const std::string at_limit = std::string(31, 'a') + " 5", over = std::string(32, 'a') + " 5";
    const Case cases[] = {
        {"web 10", 0, "web", 10},
        {"web", -1, "", 0},
        {"", -1, "", 0},
        {"web ten", -1, "", 0},
        {at_limit.c_str(), 0, nullptr, 5},
        {over.c_str(), -1, "", 0},
    };
    for (const Case &c : cases) {
        // This rule lives outside the table and has no parent, so naming it is tested apart from
        // the slot that create takes.
        ZEXconfig_acl_rule_t r{};
        ZEXconfig_init_acl_rule(&r, nullptr);
        EXPECT_EQ(ZEXconfig_acl_rule_name_set(&r, c.key), c.rc) << c.key;
        EXPECT_EQ(ZEXconfig_acl_rules_create(&rules(), c.key, candidate(), &err) >= 0, c.rc == 0) << c.key;
        if (c.rc) {
            // A refused key must leave the rule number at its reset value, so a half-parsed key
            // such as "web" or "web ten" does not leave a number behind.
            EXPECT_EQ(r.rule, 0xFFFFFFFFu) << c.key;
            continue;
        }
        EXPECT_EQ(r.rule, c.number);
        // The case at the length limit has a null list name in the table; its expected value, 31
        // letters, is built here.
        EXPECT_STREQ(r.acl_name, c.list ? c.list : std::string(31, 'a').c_str());
        // Writing the name back must give the key that was parsed, since the saved configuration
        // uses this text as the key of the entry.
        EXPECT_STREQ(ZEXconfig_acl_rule_name_get(&r), c.key);
    }
    EXPECT_NE(captured().find("IS_NE check failed"), std::string::npos) << captured();
}

// Rules are made in the order 30, 5, 10, 20 and take slots 0 to 3. Nothing sorts them by number.
TEST_F(AclTest, RulesTakeTheFirstFreeSlotAndAreListedInSlotOrder) {
    make_acl_rule(candidate(), "web", 30);
    make_acl_rule(candidate(), "mail", 5);
    make_acl_rule(candidate(), "web", 10);
    make_acl_rule(candidate(), "web", 20);
    EXPECT_EQ(rules().element[2].rule, 10u);
    // The numbers come in slot order, here from slots 0, 2 and 3, and each is followed by a space,
    // the last one included.
    EXPECT_EQ(names("web"), "30 10 20 ");
    EXPECT_EQ(names("mail"), "5 ");
    // A list without rules gives an empty text; an empty filter, further down, gives the same text
    // but fails with -1.
    EXPECT_EQ(names("none"), "");
    int rc = 0;
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 1, 1);
    EXPECT_EQ(names("", &rc), "");
    EXPECT_EQ(rc, -1);
    EXPECT_NE(captured().find("sscanf failed"), std::string::npos) << captured();
    EXPECT_EQ(ZEXconfig_acl_rules_search(&rules(), "web 20", candidate(), &err), 3);
    // List and number must match in the same rule: "mail" exists and so does a rule 20, but not
    // together.
    EXPECT_EQ(ZEXconfig_acl_rules_search(&rules(), "mail 20", candidate(), &err), -1);
    EXPECT_EQ(ZEXconfig_acl_rules_search(&rules(), "web", candidate(), &err), -1);
}

// Inside an index scope the rule search reads an index of the table by key,
// made at its first search and taught by name_set: the same slots as the
// walk for rules made before and after it, a rule put out of use, and a key
// that two slots hold (the first one).
TEST_F(AclTest, RuleSearchInAScopeAnswersAsTheWalk) {
    // The five rules take slots 0 to 4 in this order, and the slot numbers expected below rest on
    // that.
    for (const auto &[list, n] : std::vector<std::pair<const char *, int>>{{"web", 30}, {"mail", 5}, {"web", 10}, {"web", 20}, {"web", 40}})
        ASSERT_NE(make_acl_rule(candidate(), list, n), nullptr);
    // Slot 4 was "web 40". After this write slots 3 and 4 both read "web 20", and "web 40" exists
    // nowhere.
    rules().element[4].rule = 20;  // a second "web 20", written behind the table's back
    rules().element[0].hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    const char *const keys[] = {"web 30", "mail 5", "web 10", "web 20", "web 40", "web 50", "mail 20", "x 1", "web"};
    // Looks up the same keys in the same order each time, so two result vectors can be compared
    // directly.
    const auto answers = [&] {
        std::vector<int> out;
        for (const char *k : keys) out.push_back(ZEXconfig_acl_rules_search(&rules(), k, candidate(), &err));
        return out;
    };
    // Taken before the scope exists, so these answers come from the plain walk and serve as the
    // reference for the indexed search.
    const std::vector<int> walked = answers();
    // "web 30" is -1 because slot 0 was put out of use, "web 20" gives the first holder, slot 3,
    // and "web 40" is gone through the renumbering. The last four keys never matched a rule.
    EXPECT_EQ(walked, (std::vector<int>{-1, 1, 2, 3, -1, -1, -1, -1, -1}));
    // Lives until the end of the test, so the searches from here on run with the index. Declaring
    // it earlier would let the reference answers use it too.
    const zex::core::IndexScope scope;
    EXPECT_EQ(answers(), walked);
    // Made after the index: the first free slot, found by its key.
    ZEXconfig_acl_rule_t *again = make_acl_rule(candidate(), "web", 30);
    ZEXconfig_acl_rule_t *fresh = make_acl_rule(candidate(), "web", 50);
    ASSERT_TRUE(again && fresh);
    EXPECT_EQ(again, &rules().element[0]);
    EXPECT_EQ(ZEXconfig_acl_rules_search(&rules(), "web 30", candidate(), &err), 0);
    EXPECT_EQ(ZEXconfig_acl_rules_search(&rules(), "web 50", candidate(), &err), static_cast<int>(fresh - rules().element));
    // Out of use by hand: the kept slot no longer holds, and the walk finds none.
    rules().element[2].hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    EXPECT_EQ(ZEXconfig_acl_rules_search(&rules(), "web 10", candidate(), &err), -1);
    // The first "web 20" out of use: the walk finds the second.
    rules().element[3].hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    // With slot 3 inactive the answer has to move on to slot 4, whose number was also written by
    // hand. Trusting the kept slot, or giving up once it fails, would be wrong here.
    EXPECT_EQ(ZEXconfig_acl_rules_search(&rules(), "web 20", candidate(), &err), 4);
}

// Inside an index scope a rule's slot is the first free one from a kept
// slot, lowered by every rule's init: the same slots as the walk from slot
// 0 through a full table, rules reset one by one and by their list's reset,
// a rule dropped by re-init, and the table's init.
TEST_F(AclTest, RuleAllocInAScopeAnswersAsTheWalk) {
    // Plays one fixed series of creates and resets and returns the slot given by each create, -1
    // included. It runs once without and once with a scope, and the two series must be equal.
    const auto run = [&](bool scoped) {
        // The pointer is declared at this level so that the optional scope stays open for the
        // whole series and closes when the run returns.
        std::unique_ptr<zex::core::IndexScope> scope;
        if (scoped) scope = std::make_unique<zex::core::IndexScope>();
        // Empties the table so both runs start at slot 0; the second run would otherwise begin
        // with what the first left behind.
        ZEXconfig_init_acl_rules(&rules(), candidate());
        std::vector<int> got;
        const auto make = [&](const char *list, int n) {
            const std::string key = std::string(list) + " " + std::to_string(n);
            const int i = ZEXconfig_acl_rules_create(&rules(), key.c_str(), candidate(), &err);
            got.push_back(i);
            if (i >= 0) {
                // The rule needs its key because the reset of list "web" later finds its rules by
                // the list name they carry.
                EXPECT_EQ(ZEXconfig_acl_rule_name_set(&rules().element[i], key.c_str()), 0);
            }
        };
        // Even numbers go to "mail" and odd ones to "web", so "web" holds slots 1, 3 and 5 and its
        // reset later leaves gaps.
        for (int n = 0; n < 6; ++n) make(n % 2 ? "web" : "mail", n);
        // Slot 4 is freed before slot 1, so the kept slot has to drop twice, and the next creates
        // must return 1, then 4, then 6.
        EXPECT_EQ(ZEXconfig_acl_rule_default(&rules().element[4], candidate(), &err, 2), 0);
        EXPECT_EQ(ZEXconfig_acl_rule_default(&rules().element[1], candidate(), &err, 2), 0);
        make("web", 10);  // slot 1, below the kept slot
        make("web", 11);  // slot 4
        make("web", 12);  // after the six
        ZEXconfig_acl_t *web = make_acl(candidate(), "web");
        // By now "web" holds slots 1, 3, 4, 5 and 6. Freeing them leaves 0 and 2 in use, so the
        // four "mail" rules that follow take 1, 3, 4 and 5.
        EXPECT_EQ(ZEXconfig_acl_default(web, candidate(), &err), 0) << err.text;  // frees every "web" rule
        for (int n = 20; n < 24; ++n) make("mail", n);
        // Re-init frees a slot without going through the reset call. Slot 2 lies below the kept
        // slot, so the next create finds it only if init lowers that slot as well.
        ZEXconfig_init_acl_rule(&rules().element[2], &rules());  // dropped as a load drops an element
        make("mail", 30);
        // Slots 0 to 5 are in use, so 1527 of the 1533 creates succeed, filling slots 6 to 1532,
        // and the last six return -1.
        for (int n = 0; n < ZEXCONFIG_ACL_RULES_CNT; ++n) make("fill", n);  // the last ones find the table full
        // Opens a single gap in the full table: "last 1" must take slot 1530 and "last 2" must be
        // refused again.
        ZEXconfig_init_acl_rule(&rules().element[ZEXCONFIG_ACL_RULES_CNT - 3], &rules());
        make("last", 1);
        make("last", 2);
        // After a full table the kept slot is at the end; the table's init must bring it back to 0
        // or the next create would find no room.
        ZEXconfig_init_acl_rules(&rules(), candidate());
        make("again", 1);
        return got;
    };
    const std::vector<int> walked = run(false);
    // The first nine results cover the plain fill and the reuse of slots 1 and 4. The last three,
    // checked next, are slot 1530, a refusal and slot 0.
    EXPECT_EQ(std::vector<int>(walked.begin(), walked.begin() + 9), (std::vector<int>{0, 1, 2, 3, 4, 5, 1, 4, 6}));
    EXPECT_EQ(walked.back(), 0);
    EXPECT_EQ(walked[walked.size() - 2], -1);
    EXPECT_EQ(walked[walked.size() - 3], ZEXCONFIG_ACL_RULES_CNT - 3);
    // The scoped run must match the whole series, refusals included, and not just its ends.
    EXPECT_EQ(run(true), walked);
}

TEST_F(AclTest, ActionsAndByteOrder) {
    // Starts at a value that is no action, so a parse that reports success without storing
    // anything is noticed.
    uint32_t v = 9;
    EXPECT_EQ(ZEXconfig_acl_rule_action_parse("deny", &v), 0);
    EXPECT_EQ(v, 1u);
    EXPECT_STREQ(ZEXconfig_acl_rule_action_stringize(0), "permit");
    EXPECT_EQ(ZEXconfig_acl_rule_action_parse("allow", &v), -1);
    // A failed parse keeps the caller's value, here the 1 left by "deny".
    EXPECT_EQ(v, 1u);
    EXPECT_EQ(ZEXconfig_acl_rule_action_stringize(2), nullptr);
    // The whole log is compared, so this also proves that the valid parse and the valid conversion
    // wrote nothing.
    EXPECT_EQ(captured(),
              "%ZEX_CONFIG-E-ERR: <ZEXconfig_acl_rule_action_parse> unknown ip acl rule action 'allow'\n"
              "%ZEX_CONFIG-E-ERR: <ZEXconfig_acl_rule_action_stringize> unknown ip acl rule action '2'\n");
    ZEXconfig_acl_rule_t *r = make_acl_rule(candidate(), "web", 0x01020304);
    // Order 4321 leaves the number alone, while 1234 reverses its four bytes: 0x01020304 becomes
    // 0x04030201.
    ASSERT_EQ(ZEXconfig_acl_rule_byte_order(r, 4321), 0);
    EXPECT_EQ(r->rule, 0x01020304u);
    ASSERT_EQ(ZEXconfig_acl_rule_byte_order(r, 1234), 0);
    EXPECT_EQ(r->rule, 0x04030201u);
}

// A list that an interface still names must not be reset. The bindings are removed one after the
// other, and each refusal names the next place that holds the list.
TEST_F(AclTest, ResetGuardStopsAtTheFirstBoundPortOrPortChannel) {
    ZEXconfig_acl_t *web = make_acl(candidate(), "web");
    make_acl_rule(candidate(), "web", 10);
    make_acl_rule(candidate(), "other", 10);
    make_acl_rule(candidate(), "web", 20);
    // The port and the port-channel are bound at the same time, but the first message names just
    // the port, which shows that the guard stops at its first find.
    strcpy(port(0)->switchport.out_acl, "web");
    ZEXconfig_interfaces_trunk_t *t = trunk("port-channel 3");
    ASSERT_NE(t, nullptr);
    strcpy(t->switchport.in_acl, "web");
    strcpy(err.text, "head: ");
    // The guard appends at err.end, so it has to point at the end of "head: " for that prefix to
    // survive in the message.
    err.end = err.text + strlen(err.text);
    EXPECT_EQ(ZEXconfig_acl_default(web, candidate(), &err), -1);
    EXPECT_STREQ(err.text, "head: ip access-list 'web' is bound to port 'gigabitethernet 1/0/1'");
    EXPECT_TRUE(used(web));
    // A refused reset changes nothing: the list is still active and both its rules are still
    // there.
    EXPECT_EQ(names("web"), "10 20 ");

    port(0)->switchport.out_acl[0] = 0;
    err = {};
    EXPECT_EQ(ZEXconfig_acl_default(web, candidate(), &err), -1);
    EXPECT_STREQ(err.text, "ip access-list 'web' is bound to port-channel 'port-channel 3'");

    // A port's bypass node names it as its filter.
    t->switchport.in_acl[0] = 0;
    auto *bypass = reinterpret_cast<ZEXconfig_interfaces_bypass_t *>(port(1)->bypass);
    strcpy(bypass->filter, "web");
    err = {};
    EXPECT_EQ(ZEXconfig_acl_default(web, candidate(), &err), -1);
    EXPECT_STREQ(err.text, "ip access-list 'web' is bound to port 'gigabitethernet 1/0/2'");

    // Named only by a route map (found missing by that check at validation).
    bypass->filter[0] = 0;
    err = {};
    ASSERT_EQ(ZEXconfig_acl_default(web, candidate(), &err), 0) << err.text;
    EXPECT_FALSE(used(web));
    EXPECT_EQ(web->name[0], 0);
    // Resetting a list also frees the rules that carry its name, slots 0 and 2; the rule of
    // "other" in slot 1 stays.
    EXPECT_FALSE(used(&rules().element[0]));
    EXPECT_FALSE(used(&rules().element[2]));
    EXPECT_TRUE(used(&rules().element[1]));
    // A later list of the same name starts without rules.
    make_acl(candidate(), "web");
    EXPECT_EQ(names("web"), "");
    // Guards of another type refuse without a message.
    err = {};
    // Here a rule is given to the list reset, and on the next line a list to the rule reset. Both
    // must be refused and leave the node untouched.
    EXPECT_EQ(ZEXconfig_acl_default(&rules().element[1], candidate(), &err), -1);
    EXPECT_EQ(ZEXconfig_acl_rule_default(web, candidate(), &err, 0), -1);
    EXPECT_STREQ(err.text, "");
    EXPECT_TRUE(used(&rules().element[1]));
}

// One message lists the missing parameters together, in a fixed order, so the user can repair the
// rule in one go. A port match without a protocol that has ports is reported as a port line.
TEST_F(AclTest, CompletenessNamesEveryMissingParameter) {
    make_acl(candidate(), "web");
    struct Case {
        const char *what;
        uint32_t action, protocol;
        bool addresses;
        const char *src_ports, *dst_ports;
        const char *lines;  // null: accepted
    };
    const Case cases[] = {
        {"complete TCP with ports", 0, 6, true, "1000-2000", "80", nullptr},
        {"ICMP with a destination port", 0, 1, true, nullptr, "80", "\n\t 'match destination-port'"},
        {"no action, no protocol", 2, 0xFFFFFFFF, true, nullptr, nullptr, "\n\t 'action'\n\t 'match protocol'"},
        {"no addresses", 1, 0, false, nullptr, nullptr, "\n\t 'match source-address'\n\t 'match destination-address'"},
        {"no protocol, both ports", 0, 0xFFFFFFFF, true, "5", "6",
         "\n\t 'match protocol'\n\t 'match destination-port'\n\t 'match source-port'"},
    };
    for (const Case &c : cases) {
        ZEXconfig_acl_rule_t *r = make_acl_rule(candidate(), "web", 7, true, c.addresses);
        r->action = c.action;
        r->match.protocol = c.protocol;
        ports(r, c.src_ports, c.dst_ports);
        // Old text is left in the buffer on purpose: this check starts its message afresh, unlike
        // the reset guard, and an accepted rule leaves the text empty.
        strcpy(err.text, "stale");
        err.end = err.text + 5;
        const int rc = ZEXconfig_check_acl_rule_enable(candidate(), r, &r->enable, 1, &err);
        if (!c.lines) {
            EXPECT_EQ(rc, 0) << c.what;
            EXPECT_STREQ(err.text, "") << c.what;
        } else {
            EXPECT_EQ(rc, -1) << c.what;
            EXPECT_EQ(std::string(err.text), std::string("please, set these parameters for rule 7 in ip access-list 'web':") + c.lines)
                << c.what;
        }
        // Frees the slot so that the next case begins with reset fields and "web" has no second
        // rule 7.
        ZEXconfig_acl_rule_default(r, candidate(), &err, 0);
    }
    // Removal passes; a rule of a list that does not exist fails, naming the list.
    ZEXconfig_acl_rule_t *orphan = make_acl_rule(candidate(), "gone", 1);
    // A null value with flag 0 means that the attribute is being removed, which passes even though
    // the list "gone" does not exist.
    EXPECT_EQ(ZEXconfig_check_acl_rule_enable(candidate(), orphan, nullptr, 0, &err), 0);
    err = {};
    EXPECT_EQ(ZEXconfig_check_acl_rule_enable(candidate(), orphan, &orphan->enable, 1, &err), -1);
    EXPECT_STREQ(err.text, "check rule 1 in ip access-list 'gone': ip access-list 'gone' is not found");
    EXPECT_NE(captured().find("OUT_OF_RANGE check failed: acl_idx"), std::string::npos) << captured();
    // Value and flag must agree: setting without a value, or removing with one, is refused.
    EXPECT_EQ(ZEXconfig_check_acl_rule_enable(candidate(), orphan, nullptr, 1, &err), -1);
    EXPECT_EQ(ZEXconfig_check_acl_rule_enable(candidate(), orphan, &orphan->enable, 0, &err), -1);
}

// A disabled rule may be incomplete, but its port ranges still count towards the limit of four per
// protocol.
TEST_F(AclTest, AreaCheckSkipsDisabledRulesButCountsTheirRanges) {
    make_acl(candidate(), "web");
    ZEXconfig_acl_rule_t *off = make_acl_rule(candidate(), "web", 1, false, false);
    EXPECT_EQ(area(), 0) << err.text;
    off->enable = 1;
    EXPECT_EQ(area(), -1);
    // The protocol is not among the missing parameters, because the default 0 counts as given.
    EXPECT_STREQ(err.text,
                 "please, set these parameters for rule 1 in ip access-list 'web':\n\t 'action'\n\t 'match source-address'"
                 "\n\t 'match destination-address'");
    // Frees slot 0, so the four rules made next take slots 0 to 3 and the comparator check below
    // can address the first of them there.
    ZEXconfig_acl_rule_default(off, candidate(), &err, 0);
    // Four distinct TCP ranges fill the budget; a disabled rule's fifth breaks it.
    const char *ranges[] = {"1000-1999", "2000-2999", "3000-3999", "4000-4999"};
    for (int i = 0; i < 4; ++i) {
        const std::string list = zex::test::cat("l", i);
        make_acl(candidate(), list.c_str());
        ZEXconfig_acl_rule_t *r = make_acl_rule(candidate(), list.c_str(), 10);
        r->match.protocol = 6;
        ports(r, nullptr, ranges[i]);
    }
    EXPECT_EQ(area(), 0) << err.text;
    // Its list "l9" was never made, which goes unnoticed while the rule is disabled. The failure
    // below therefore comes from its range alone.
    ZEXconfig_acl_rule_t *fifth = make_acl_rule(candidate(), "l9", 10, false, false);
    fifth->match.protocol = 6;
    ports(fifth, nullptr, "5000-5999");
    strcpy(err.text, "stale");
    EXPECT_EQ(area(), -1);
    EXPECT_STREQ(err.text, "error - Maximum number of TCP ranges for ACL is 4");
    // The same range used again, by UDP, or as a single port costs nothing more for TCP.
    ports(fifth, nullptr, "1000-1999");
    EXPECT_EQ(area(), 0) << err.text;
    // The last argument selects the side, 1 for destination and 0 for source. The rule in slot 0
    // already uses 1000-1999 as a destination, so this later rule pays nothing for it.
    EXPECT_EQ(calc_number_of_comparators(&rules(), fifth, 1), 0);
    // The first rule that uses a range pays two comparators for it, which makes four ranges cost
    // eight.
    EXPECT_EQ(calc_number_of_comparators(&rules(), &rules().element[0], 1), 2);
    // The single source port 7 costs no range, and once the protocol is 17 the range 5000-5999 is
    // charged to UDP, leaving TCP at four.
    ports(fifth, "7", "5000-5999");
    fifth->match.protocol = 17;
    EXPECT_EQ(area(), 0) << err.text;
    // As a source the same range is paid again.
    fifth->match.protocol = 6;
    // Slot 0 has this range as a destination only. Sources and destinations are counted apart, so
    // the source use is a fifth TCP range.
    ports(fifth, "1000-1999", "1000-1999");
    EXPECT_EQ(calc_number_of_comparators(&rules(), fifth, 0), 2);
    EXPECT_EQ(area(), -1);
    EXPECT_STREQ(err.text, "error - Maximum number of TCP ranges for ACL is 4");
}

// Five source ranges, 100-150 to 500-550, exceed the UDP limit by one. The rules are disabled and
// no list "dns" exists, so nothing else can cause the failure.
TEST_F(AclTest, UdpBudgetIsCountedApart) {
    for (int i = 0; i < 5; ++i) {
        ZEXconfig_acl_rule_t *r = make_acl_rule(candidate(), "dns", i, false);
        r->match.protocol = 17;
        const std::string range = std::to_string(100 * (i + 1)) + "-" + std::to_string(100 * (i + 1) + 50);
        ports(r, range.c_str(), nullptr);
    }
    EXPECT_EQ(area(), -1);
    EXPECT_STREQ(err.text, "error - Maximum number of UDP ranges for ACL is 4");
}

// A list that something refers to needs at least one enabled rule, and an enabled rule must be
// complete. Disabled rules beside it do no harm.
TEST_F(AclTest, ReferenceCheckNeedsAnEnabledCompleteRule) {
    ZEXconfig_acl_t *l = make_acl(candidate(), "web");
    make_acl_rule(candidate(), "web", 1, false);
    make_acl_rule(candidate(), "web", 2, false);
    // The "no enabled rules" message is appended to this prefix, so a caller can say which setting
    // refers to the list.
    strcpy(err.text, "check 'in-acl': ");
    err.end = err.text + strlen(err.text);
    EXPECT_EQ(ZEXconfig_check_specified_acl(candidate(), l, &rules(), &err), -1);
    EXPECT_STREQ(err.text, "check 'in-acl': check ip access-list 'web': no enabled rules.");
    ZEXconfig_acl_rule_t *half = make_acl_rule(candidate(), "web", 3, true, false);
    err = {};
    EXPECT_EQ(ZEXconfig_check_specified_acl(candidate(), l, &rules(), &err), -1);
    // Searching backwards from position 0 can match only there, so this tests that the text starts
    // with the message for rule 3.
    EXPECT_EQ(std::string(err.text).rfind("please, set these parameters for rule 3 in ip access-list 'web':", 0), 0u) << err.text;
    // The missing action and both addresses are filled in by hand; the protocol is already given
    // by its default.
    half->action = 0;
    ASSERT_EQ(ZEXconfig_ip_address_wildcard_from_text("host 10.0.0.1", &half->match.source_ip), 0);
    ASSERT_EQ(ZEXconfig_ip_address_wildcard_from_text("10.1.0.0 0.0.255.255", &half->match.destination_ip), 0);
    err = {};
    EXPECT_EQ(ZEXconfig_check_specified_acl(candidate(), l, &rules(), &err), 0) << err.text;
    // A free list slot passes.
    EXPECT_EQ(ZEXconfig_check_specified_acl(candidate(), &acls().element[9], &rules(), &err), 0);
    // The exported per-list checks: an enabled incomplete rule of the list fails.
    half->action = 2;
    EXPECT_EQ(ZEXconfig_check_acl(cfgs(), 0, &err), -1);
    EXPECT_EQ(ZEXconfig_check_acls(cfgs(), &acls(), &err), -1);
    // Slot 1 holds no list and passes like any free slot, whereas an index equal to the capacity
    // is outside the table and fails.
    EXPECT_EQ(ZEXconfig_check_acl(cfgs(), 1, &err), 0);
    EXPECT_EQ(ZEXconfig_check_acl(cfgs(), ZEXCONFIG_ACLS_CNT, &err), -1);
}

// Runs on one match node, and each step builds on the state left by the steps before it, so the
// order of the table matters.
TEST_F(AclTest, MatchChecksRefuseContradictoryCriteria) {
    ZEXconfig_acl_rule_t *r = make_acl_rule(candidate(), "web", 1);
    ZEXconfig_acl_rule_match_t *m = &r->match;
    struct Step {
        const char *key, *text;
        int rc;
        const char *msg;
    };
    // Precedence and DSCP exclude each other until one is reset. Ports need TCP or UDP first, and
    // while a port match exists the protocol may change between those two but may not become
    // another or be reset.
    const Step steps[] = {
        {"ipp", "3", 0, ""},
        {"dscp", "10", -1, "Can't match by DSCP, when already matching by IP precedence:\n\tno match ip-precedence"},
        {"ipp", nullptr, 0, ""},
        {"dscp", "10", 0, ""},
        {"ipp", "3", -1, "Can't match by IP precedence, when already matching by DSCP:\n\tno match dscp"},
        {"source-port-range", "1000-2000", -1, "To set source port match, first set protocol match to 'tcp' or 'udp'"},
        {"destination-port-range", "80", -1, "To set destination port match, first set protocol match to 'tcp' or 'udp'"},
        {"protocol", "tcp", 0, ""},
        {"source-port-range", "1000-2000", 0, ""},
        {"protocol", "udp", 0, ""},
        {"protocol", "1", -1,
         "To set protocol, first delete source and destination port match:\n\tno match source-port\n\tno match destination-port"},
        {"protocol", nullptr, -1, "check ACL match 'protocol': attempt to unset TCP/UDP protocol with some match by port"},
        {"source-port-range", nullptr, 0, ""},
        {"protocol", nullptr, 0, ""},
    };
    for (const Step &s : steps) {
        EXPECT_EQ(set(m, s.key, s.text), s.rc) << s.key << " " << (s.text ? s.text : "(reset)");
        EXPECT_STREQ(err.text, s.msg) << s.key;
    }
    // The final state shows that refused steps stored nothing: DSCP kept the accepted 10 and
    // precedence is back at its unset value 8.
    EXPECT_EQ(m->protocol, 0u);
    EXPECT_EQ(m->dscp, 10u);
    EXPECT_EQ(m->ipp, 8u);
    EXPECT_TRUE(network_ip_port_range_is_any(&m->source_ports));
}

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// The text goes through load, checks, export and a second load. The first export may differ from
// the input in form, but exporting it again must give the same text.
TEST_F(AclTest, LoadValidateCopySave) {
    // The input mixes short forms, such as "any", "host" and a MAC address without a mask, with
    // full ones. "lan 5" is incomplete but not enabled, so the table check still passes.
    const std::string in =
        R"({"access-lists":{"web":{"description":"to the web"},"lan":{}},)"
        R"("access-list-entries":{)"
        R"("web 10":{"enable":true,"action":"permit","match":{"protocol":"tcp","source-ip":"10.0.0.0 0.0.0.255",)"
        R"("destination-ip":"any","destination-port-range":"80-443","dscp":46}},)"
        R"("web 20":{"enable":true,"action":"deny","match":{"source-ip":"any","destination-ip":"host 192.0.2.1",)"
        R"("source-mac":"00:11:22:33:44:55","destination-mac":"00:11:22:00:00:00 ff:ff:ff:00:00:00","vid":12}},)"
        R"("lan 5":{"action":"permit"}}})";
    ASSERT_EQ(load(candidate(), in), 0) << captured();
    const int web = ZEXconfig_acls_search(&acls(), "web", candidate());
    ASSERT_GE(web, 0);
    EXPECT_STREQ(acls().element[web].description, "to the web");
    const ZEXconfig_acl_rule_t &r10 = rules().element[ZEXconfig_acl_rules_search(&rules(), "web 10", candidate(), &err)];
    EXPECT_EQ(r10.match.protocol, 6u);
    EXPECT_EQ(r10.match.destination_ports.first, 80u);
    EXPECT_EQ(r10.match.dscp, 46u);
    EXPECT_EQ(ZEXconfig_check_acl_rules(cfgs(), &rules(), &err), 0) << err.text;
    EXPECT_EQ(ZEXconfig_check_specified_acl(candidate(), &acls().element[web], &rules(), &err), 0) << err.text;

    JsonPtr out(cJSON_CreateObject(), &cJSON_Delete);
    ASSERT_EQ(ZEXobject_json_fill_full(candidate(), cfgs(), nullptr, out.get(), 0), 0) << captured();
    // Prints one section of the exported tree. cJSON allocates the text, which is freed here after
    // the copy; a section that is absent gives an empty string.
    auto text_of = [](cJSON *o, const char *k) {
        char *t = cJSON_PrintUnformatted(cJSON_GetObjectItem(o, k));
        std::string s = t ? t : "";
        free(t);
        return s;
    };
    const std::string lists = text_of(out.get(), "access-lists"), entries = text_of(out.get(), "access-list-entries");
    // Lists are written in slot order, and one without settings is kept as an empty object so that
    // it exists again after a load.
    EXPECT_EQ(lists, R"({"web":{"description":"to the web"},"lan":{}})");
    EXPECT_NE(entries.find(R"("source-ip":"10.0.0.0 0.0.0.255")"), std::string::npos) << entries;
    // "host" is saved as the address with wildcard 0.0.0.0. In an IP wildcard a zero bit must
    // match, so this is exactly one address.
    EXPECT_NE(entries.find(R"("destination-ip":"192.0.2.1 0.0.0.0")"), std::string::npos) << entries;
    EXPECT_NE(entries.find(R"("destination-mac":"00:11:22:00:00:00 ff:ff:ff:00:00:00")"), std::string::npos) << entries;
    // A MAC address given alone is saved with a mask of ones. Here a one bit must match, the
    // opposite of the IP wildcard.
    EXPECT_NE(entries.find(R"("source-mac":"00:11:22:33:44:55 ff:ff:ff:ff:ff:ff")"), std::string::npos) << entries;
    // Precedence still holds its unset value and is left out. Writing it would make the next load
    // meet DSCP and precedence in one rule.
    EXPECT_EQ(entries.find(R"("ipp")"), std::string::npos) << entries;

    ASSERT_EQ(ZEXobject_config_copy(running(), candidate(), candidate(), 0), 0);
    // Directly after the copy both tables hold the same rules, so there is nothing to apply.
    EXPECT_EQ(ZEXobject_need_to_apply_check_all_units(&running()->acl_rules, &candidate()->acl_rules, running(), candidate()), 0);
    // The target is emptied first, so the result comes from the loaded text alone and the rules
    // take the same slots as in the candidate.
    zex::test::reset_root(temporary());
    ASSERT_EQ(load(temporary(), R"({"access-lists":)" + lists + R"(,"access-list-entries":)" + entries + "}"), 0) << captured();
    JsonPtr again(cJSON_CreateObject(), &cJSON_Delete);
    ASSERT_EQ(ZEXobject_json_fill_full(temporary(), cfgs(), nullptr, again.get(), 0), 0);
    EXPECT_EQ(text_of(again.get(), "access-lists"), lists);
    EXPECT_EQ(text_of(again.get(), "access-list-entries"), entries);
    // Compares stored bytes as well as text: slot 1, "web 20", must hold the same data whether it
    // came from "any" and "host" or from the saved forms.
    EXPECT_EQ(memcmp(&temporary()->acl_rules.element[1].match.source_ip, &rules().element[1].match.source_ip, 54), 0);

    // A changed wildcard is a change to apply.
    ASSERT_EQ(ZEXconfig_ip_address_wildcard_from_text("10.0.0.0 0.0.255.255", &rules().element[0].match.source_ip), 0);
    EXPECT_EQ(ZEXobject_need_to_apply_check_all_units(&running()->acl_rules, &candidate()->acl_rules, running(), candidate()), 1);

    // Values that do not convert fail the load.
    for (const char *bad : {R"({"access-list-entries":{"x 1":{"match":{"source-ip":"10.0.0.300 0.0.0.0"}}}})",
                            R"({"access-list-entries":{"x 1":{"match":{"source-mac":"00:11:22"}}}})",
                            R"({"access-list-entries":{"x 1":{"action":"allow"}}})",
                            R"({"access-lists":{"a-name-that-is-longer-than-31-chars":{}}})"})
        EXPECT_NE(load(temporary(), bad), 0) << bad;
}

}  // namespace
