// Vendors, vendor categories, user servers and user categories.
#include <string>

#include "fixture.hpp"

namespace {

// Exercises the lists and checks around IPS policies: how many entries each list takes, which
// vendor category attributes may stand together, when a user server may be enabled, and what a
// category reset removes. Most tests load text into the candidate, look the object up by name and
// then call set(), which runs the attribute's check before storing. Rules that span several
// objects, such as a category without rules, show up only in validate(). Searches return either a
// pointer or an index, with null or -1 for a name that is not found.
class IpsCategoriesTest : public zex::test::IpsTest {
protected:
    // The members are raw JSON text placed between the braces of the category, so an empty string
    // gives a category with nothing set. The category is then reached in two steps, vendor first,
    // and the result is null if either step finds nothing.
    ZEXconfig_security_ips_vendor_category_t *vcat(const std::string &members) {
        must_load(R"({"security":{"ips-policies":{"p":{"vendors":{"kl":{"categories":{"malware":{)" + members + "}}}}}}}}");
        auto *v = static_cast<ZEXconfig_security_ips_vendor_t *>(
            ZEXconfig_security_ips_vendors_search_vendor_by_name(&policy("p")->vendors, "kl", candidate()));
        return v ? static_cast<ZEXconfig_security_ips_vendor_category_t *>(
                       ZEXconfig_security_ips_vendor_categories_search_category_by_name(&v->categories, "malware", candidate()))
                 : nullptr;
    }
};

// The create functions share one signature, which lets a table drive them. The vendor and vendor
// category lists are taken from slot 0 of their parents, although no policy or vendor has been
// created there.
TEST_F(IpsCategoriesTest, FullListsAnswerInTheirOwnWords) {
    struct Case {
        void *list;
        int (*create)(void *, const char *, void *, ZEXobject_error_description *);
        int cnt;
        const char *sentence;
    } cases[] = {
        {&sec().ips_policies.element[0].vendors, ZEXconfig_security_ips_vendors_create, 5,
         "Maximum number of IPS vendors: 5, delete some first"},
        {&sec().ips_policies.element[0].vendors.element[0].categories, ZEXconfig_security_ips_vendor_categories_create, 30,
         "Maximum number of IPS vendor categories: 30, delete some first"},
        {&ips().user_servers, ZEXconfig_security_ips_user_servers_create, 32,
         "Maximum number of IPS user-servers: 32, delete some first"},
        {&sec().ips_categories, ZEXconfig_security_ips_categories_create, 20,
         "Maximum number of IPS categories: 20, delete some first"},
        {&sec().ips_policies, ZEXconfig_security_ips_policies_create, 10,
         "Maximum number of IPS policies: 10, delete some first"},
    };
    for (const Case &c : cases) {
        // Each create returns the index of the slot it filled, so a list of 5 gives 0 to 4 and the
        // sixth call gives -1. The same name is used throughout: create does not refuse a
        // duplicate.
        for (int i = 0; i < c.cnt; ++i) ASSERT_EQ(c.create(c.list, "x", candidate(), &err), i);
        // Empties the description so that the text compared below can only come from the refused
        // call.
        clear();
        EXPECT_EQ(c.create(c.list, "x", candidate(), &err), -1);
        EXPECT_STREQ(text(), c.sentence);
    }
}

// Percentage, count and recommended exclude each other: with count 10 stored, percentage 1 is
// refused, and with recommended stored even count 0 is. Percentage runs from 1 to 100, so 0 and
// 101 fall outside. Enabling asks for an action first and then for a selection; recommended is
// accepted as one, although the sentence names only percentage and count. Disabling asks for
// neither.
TEST_F(IpsCategoriesTest, VendorCategorySelectionsExcludeEachOther) {
    struct Case {
        const char *stored, *key, *value, *refusal;
    } cases[] = {
        {"", "percentage", "0", "security ips vendor category 'malware' check 'percentage': 'percentage' is out of bounds"},
        {"", "percentage", "101", "security ips vendor category 'malware' check 'percentage': 'percentage' is out of bounds"},
        {"", "percentage", "100", nullptr},
        {R"("count":10)", "percentage", "1",
         "security ips vendor category 'malware' check 'percentage': can't set 'percentage', 'count' already set"},
        {R"("count":10)", "recommended", "true",
         "security ips vendor category 'malware' check 'recommended': can't set 'recommended', 'count' already set"},
        {R"("recommended":true)", "count", "0",
         "security ips vendor category 'malware' check 'count': can't set 'count', 'recommended' already set"},
        {R"("percentage":5)", "count", "1",
         "security ips vendor category 'malware' check 'count': can't set 'count', 'percentage' already set"},
        {"", "enable", "true", "security ips vendor category 'malware' check 'enable': rules action is not set"},
        {R"("action":"drop")", "enable", "true",
         "security ips vendor category 'malware' check 'enable': rules 'percentage' or 'count' is not set"},
        {R"("action":"drop","recommended":true)", "enable", "true", nullptr},
        {"", "enable", "false", nullptr},
    };
    for (const Case &c : cases) {
        // Called by hand to start each case from a fresh candidate. Loads add up, so without it
        // the count 10 of one case would still be stored when a later case expects recommended to
        // be the selection in the way.
        SetUp();
        ZEXconfig_security_ips_vendor_category_t *v = vcat(c.stored);
        ASSERT_NE(v, nullptr);
        const int rc = set(v, c.key, c.value);
        if (!c.refusal) {
            EXPECT_EQ(rc, 0) << c.key << " " << text();
        } else {
            EXPECT_EQ(rc, -1) << c.key;
            EXPECT_STREQ(text(), c.refusal);
        }
    }
    // Action words are matched by case: "drop" loads above, "Drop" makes the whole load fail.
    // load() is used because must_load() is for text that has to be accepted.
    EXPECT_NE(load(R"({"security":{"ips-policies":{"p":{"vendors":{"kl":{"categories":{"m":{"action":"Drop"}}}}}}}})"), 0);
}

TEST_F(IpsCategoriesTest, UserServersNeedAUrlOnceEnabled) {
    must_load(R"({"security":{"ips":{"user-servers":{"s1":{}}}}})");
    auto *s = static_cast<ZEXconfig_security_ips_user_server_t *>(
        ZEXconfig_security_ips_user_servers_search_user_server_by_name(&ips().user_servers, "s1", candidate()));
    ASSERT_NE(s, nullptr);
    // The server was loaded without members, so this is the initial interval.
    EXPECT_EQ(s->upgrade_interval, 24u);
    // Without a URL the attribute is refused whatever the value, even false. The node check two
    // lines below accepts the same server, since it is not enabled.
    EXPECT_EQ(set(s, "enable", "false"), -1);
    EXPECT_STREQ(text(), "check 'user-server 's1': can't enable IPS user-server without URL");
    EXPECT_EQ(ZEXconfig_check_security_ips_user_server(cfgs(), s, &err), 0);
    ASSERT_EQ(set(s, "url", "https://rules.example.net/set"), 0);
    EXPECT_EQ(set(s, "enable", "true"), 0) << text();
}

// Category web has three rules and mail has none, so validation names mail. The rule "other 1 1"
// belongs to a category that is not in the list; it raises no complaint and must survive the reset
// of web.
TEST_F(IpsCategoriesTest, ACategoryNeedsARuleAndResetTakesItsRules) {
    must_load(R"({"security":{"ips-categories":{"web":{},"mail":{}},
                              "ips-rules":{"web 1 1":{"rule-text-advanced":"x"},"web 2 1":{"rule-text-advanced":"y"},
                                           "web 3 1":{"rule-text-advanced":"z"},"other 1 1":{}}}})");
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(text(), "Unable to configured IPS category. The category 'mail' must have at least one rule");
    auto &cats = sec().ips_categories;
    const int mail = ZEXconfig_security_ips_categories_search(&cats, "mail", candidate());
    // Stops the test before a -1 could be used as an array index.
    ASSERT_GE(mail, 0);
    EXPECT_EQ(ZEXconfig_security_ips_category_default(&cats.element[mail], candidate(), &err, 0), 0);
    EXPECT_EQ(validate(), 0) << text();
    const int web = ZEXconfig_security_ips_categories_search(&cats, "web", candidate());
    // Resetting a category removes the rules whose names begin with it. The first and the last web
    // rule are looked up afterwards, which shows that the removal does not end at the first match.
    EXPECT_EQ(ZEXconfig_security_ips_category_default(&cats.element[web], candidate(), &err, 0), 0);
    EXPECT_EQ(ZEXconfig_security_ips_categories_search(&cats, "web", candidate()), -1);
    EXPECT_EQ(rule("web 1 1"), nullptr);
    EXPECT_EQ(rule("web 3 1"), nullptr);
    EXPECT_NE(rule("other 1 1"), nullptr);
    // The list holds 20 categories, so valid indexes run from 0 to 19 and 20 is the first one
    // outside.
    EXPECT_EQ(ZEXconfig_check_security_ips_category(cfgs(), 20, &err), -1);
}

TEST_F(IpsCategoriesTest, NamesAreExactAndAnEmptyNameKeepsTheOldOne) {
    must_load(R"({"security":{"ips-policies":{"Pol":{}}}})");
    EXPECT_EQ(policy("pol"), nullptr);
    ZEXconfig_security_ips_policy_t *p = policy("Pol");
    ASSERT_NE(p, nullptr);
    // Setting an empty name reports success but leaves the stored name alone, so a caller cannot
    // tell from the return value that nothing changed.
    EXPECT_EQ(ZEXconfig_security_ips_policy_name_set(p, ""), 0);
    EXPECT_STREQ(ZEXconfig_security_ips_policy_name_get(p), "Pol");
    // A free slot that still holds a name is not found.
    p->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    EXPECT_EQ(policy("Pol"), nullptr);
    // A vendor name of 65 characters is refused while loading.
    EXPECT_NE(load(R"({"security":{"ips-policies":{"p":{"vendors":{")" + std::string(65, 'v') + R"(":{}}}}}})"), 0);
}

}  // namespace
