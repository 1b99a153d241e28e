// PPP user accounts: keys, list callbacks, checks and the reset that the
// E1 links' delete guard reaches.
#include <cstring>
#include <memory>
#include <string>

#include "cJSON.h"

#include "fixture/block.hpp"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"

namespace {

// Each test works on the candidate's own account list, reached through list(), and on one error
// object, err_, that all calls in a test share. Text left in err_ by one call is still there for
// the next unless it is cleared.
class PppUsersTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        // err_ has no initializer, so its bytes are undefined until they are zeroed here; the
        // clear then puts it in the library's own empty state.
        memset(&err_, 0, sizeof err_);
        ZEXobject_error_description_clear(&err_);
    }
    ZEXconfig_ppp_users_t &list() { return candidate()->ppp_users; }
    // Creates an account the way the framework does: create, then name set.
    int add(const char *key) {
        // Create picks a slot and returns its index, or -1 when the key is refused. The name is
        // set only for a valid index, since -1 would address memory before the array.
        const int i = ZEXconfig_ppp_users_create(&list(), key, candidate(), &err_);
        if (i >= 0) ZEXconfig_ppp_user_name_set(&list().element[i], key);
        return i;
    }
    ZEXobject_error_description err_;
};

// A key is a service word, a context and a user name. These four services take a plain word or
// number as context, so none counts as an interface service.
TEST_F(PppUsersTest, KeysParseIntoTheirFieldsAndPrintBack) {
    struct Case {
        const char *key;
        uint32_t service;
        const char *user;
    } cases[] = {
        {"pptp-client 3 user1", ZEXCONFIG_PPP_USER_SERVICE_PPTP_CLIENT, "user1"},
        {"pptp srv1 alice", ZEXCONFIG_PPP_USER_SERVICE_PPTP, "alice"},
        {"l2tp-client 10 bob", ZEXCONFIG_PPP_USER_SERVICE_L2TP_CLIENT, "bob"},
        {"profile office user3", ZEXCONFIG_PPP_USER_SERVICE_PROFILE, "user3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        ZEXconfig_ppp_user_t u;
        ZEXconfig_init_ppp_user(&u, nullptr);
        ASSERT_EQ(ZEXconfig_ppp_user_name_parse(&u, c.key), 0);
        EXPECT_EQ(u.service, c.service);
        EXPECT_STREQ(u.user, c.user);
        EXPECT_EQ(ZEXconfig_ppp_user_is_iface_service(&u), 0);
        EXPECT_STREQ(ZEXconfig_ppp_user_name_get(&u), c.key);
    }
    ZEXconfig_ppp_user_t p;
    ZEXconfig_init_ppp_user(&p, nullptr);
    ASSERT_EQ(ZEXconfig_ppp_user_name_parse(&p, "profile office user3"), 0);
    // The context of a profile account keeps the service word in front, so the stored text is
    // "profile office" and the word "profile" with its space uses up part of the field's room.
    EXPECT_STREQ(reinterpret_cast<const char *>(p.context), "profile office");
}

TEST_F(PppUsersTest, InterfaceKeyHoldsTheDescriptorAndItsUnit) {
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("e1 1/0");
    const int i = add("e1 1/0 user2");
    ASSERT_GE(i, 0);
    const ZEXconfig_ppp_user_t &u = list().element[i];
    // For an interface service the context field holds the raw descriptor bytes rather than text,
    // so it is compared with memcmp and must not be read as a string.
    EXPECT_EQ(memcmp(u.context, &d, sizeof d), 0);
    EXPECT_EQ(ZEXconfig_ppp_user_is_iface_service(&u), 1);
    EXPECT_EQ(ZEXconfig_ppp_users_element_unit_get(&list(), i), d.unit);
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    ASSERT_EQ(ZEXconfig_iface_stringize_desc(&d, 0, name, sizeof name), 0);
    // The printed key is rebuilt from the descriptor, so the expected text comes from stringizing
    // the same descriptor instead of from the typed "e1 1/0".
    EXPECT_EQ(std::string(ZEXconfig_ppp_user_name_get(&u)), std::string(name) + " user2");
    EXPECT_EQ(ZEXconfig_ppp_users_search(&list(), "e1 1/0 user2", candidate(), &err_), i);
}

// The service field shows how far parsing got. It is untouched when words are missing or too long,
// NONE for an unknown service word, and already set when only the context is refused. The user
// stays empty in all five cases.
TEST_F(PppUsersTest, RefusedKeys) {
    const std::string long_word(32, 'x');
    struct Case {
        std::string key;
        uint32_t service;  // what the service field holds after the refusal
    } cases[] = {
        {"voip 1 user5", ZEXCONFIG_PPP_USER_SERVICE_NONE},
        {"pptp srv1", 0xAAAAAAAAu},
        {"pptp " + long_word + " u", 0xAAAAAAAAu},           // a word longer than its field
        {"profile " + std::string(24, 'p') + " u", ZEXCONFIG_PPP_USER_SERVICE_PROFILE},  // context over 31
        {"e1 nowhere user", ZEXCONFIG_PPP_USER_SERVICE_E1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        ZEXconfig_ppp_user_t u;
        ZEXconfig_init_ppp_user(&u, nullptr);
        // A marker that differs from the expected service values tells "not written" apart from
        // "written as NONE".
        u.service = 0xAAAAAAAAu;
        EXPECT_EQ(ZEXconfig_ppp_user_name_parse(&u, c.key.c_str()), -1);
        EXPECT_EQ(u.service, c.service);
        EXPECT_EQ(u.user[0], '\0');
        EXPECT_EQ(ZEXconfig_ppp_users_create(&list(), c.key.c_str(), candidate(), &err_), -1);
        // A key that does not parse makes create fail without an error text, unlike the profile
        // and list-full refusals, which explain themselves.
        EXPECT_STREQ(err_.text, "");
    }
}

TEST_F(PppUsersTest, LongKeyIsCutWhenPrinted) {
    const std::string w(31, 'a');
    // Both words have 31 letters, the longest accepted, which makes a key of 13 + 31 + 1 + 31 = 76
    // characters. It parses whole, but printing stops after 63, which leaves 18 letters of the
    // user name.
    const std::string key = "pppoe-client " + w + " " + w;
    ZEXconfig_ppp_user_t u;
    ZEXconfig_init_ppp_user(&u, nullptr);
    ASSERT_EQ(ZEXconfig_ppp_user_name_parse(&u, key.c_str()), 0);
    EXPECT_EQ(std::string(ZEXconfig_ppp_user_name_get(&u)), key.substr(0, 63));
}

// The same user name may exist in several contexts, so a match needs service, context and user
// together: "l2tp srv1 user1" finds nothing although pptp has that context and user.
TEST_F(PppUsersTest, SearchTellsContextsApart) {
    const int a = add("pptp srv1 user1");
    const int b = add("pptp srv2 user1");
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(ZEXconfig_ppp_users_search(&list(), "pptp srv2 user1", candidate(), &err_), b);
    EXPECT_EQ(ZEXconfig_ppp_users_search(&list(), "pptp srv1 user1", candidate(), &err_), a);
    EXPECT_EQ(ZEXconfig_ppp_users_search(&list(), "l2tp srv1 user1", candidate(), &err_), -1);
    EXPECT_EQ(ZEXconfig_ppp_users_find_user_by_service(&list(), 0, "srv2"), &list().element[b]);
    // The second argument takes part in the match: with 1 the pptp account of srv2 is not found,
    // though the context name is the same.
    EXPECT_EQ(ZEXconfig_ppp_users_find_user_by_service(&list(), 1, "srv2"), nullptr);
}

TEST_F(PppUsersTest, ProfileHasOneAccountAndTheListHas2000) {
    ASSERT_GE(add("pptp s a"), 0);
    const int p = add("profile office user3");
    ASSERT_GE(p, 0);
    // With slot 0 free, a create that stopped at the first free slot would miss the existing
    // office account in a later one. The one-account rule needs the search to go past free slots.
    ZEXconfig_ppp_user_default(&list().element[0], candidate(), &err_, 0);  // free a slot before it
    ZEXobject_error_description_write(&err_, ZEXobject_error_written, "x");
    // The end pointer marks where text is added next. Moving it behind the "x" shows that the
    // profile refusal appends to what is already there, giving "x allowed only one user".
    err_.end = err_.text + 1;
    EXPECT_EQ(ZEXconfig_ppp_users_create(&list(), "profile office user4", candidate(), &err_), -1);
    EXPECT_STREQ(err_.text, "x allowed only one user");

    // The active flag alone makes a slot count as taken, so the list is filled without creating
    // accounts. The message that follows replaces the earlier text instead of adding to it.
    for (auto &u : list().element) u.hdr.obj_flags |= ZEXobject_flag_active;
    EXPECT_EQ(ZEXconfig_ppp_users_create(&list(), "pptp s b", candidate(), &err_), -1);
    EXPECT_STREQ(err_.text, "Maximum number of PPP users: 2000, delete some first");
}

TEST_F(PppUsersTest, ValidationOfAnAccount) {
    const int i = add("pptp srv1 carol");
    ASSERT_GE(i, 0);
    ZEXconfig_ppp_user_t &u = list().element[i];
    // The name is blanked directly because a key without a user word is refused by the parser and
    // could not produce this state.
    u.user[0] = '\0';
    EXPECT_EQ(ZEXconfig_check_ppp_users(cfgs(), &list(), &err_), 0) << "a disabled account passes";
    u.enable = 1;
    EXPECT_EQ(ZEXconfig_check_ppp_users(cfgs(), &list(), &err_), -1);
    EXPECT_STREQ(err_.text, "username is not specified for one of users in ppp server");
    strcpy(u.user, "carol");
    strcpy(u.remote_networks, "nosuch");
    // Clearing first makes sure the text compared below comes from the second check and not from
    // the missing-name one.
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_ppp_users(cfgs(), &list(), &err_), -1);
    EXPECT_STREQ(err_.text, "check user 'carol': object group 'nosuch' does not exist");
    // An empty network field means that no object group is looked up, so the enabled account now
    // passes.
    u.remote_networks[0] = '\0';
    EXPECT_EQ(ZEXconfig_check_ppp_users(cfgs(), &list(), &err_), 0);
}

TEST_F(PppUsersTest, ResetRestoresTheInitialAccount) {
    const int i = add("e1 2/3 dave");
    ASSERT_GE(i, 0);
    ZEXconfig_ppp_user_t &u = list().element[i];
    u.enable = 1;
    // The parent pointer has to survive a reset. It is saved beforehand and given to the fresh
    // account, so the byte comparison covers the header as well.
    void *parent = u.hdr.parent;
    ZEXconfig_ppp_user_t fresh;
    ZEXconfig_init_ppp_user(&fresh, parent);
    EXPECT_EQ(ZEXconfig_ppp_user_default(&u, candidate(), &err_, 2), 0);
    EXPECT_EQ(memcmp(&u, &fresh, sizeof u), 0);
    // The call accepts a list pointer just as it does an account pointer, so the wrong type is
    // caught at run time and answered with -1.
    ZEXconfig_ppp_users_t *other = &list();
    EXPECT_EQ(ZEXconfig_ppp_user_default(other, candidate(), &err_, 0), -1) << "another type is refused";
}

// An account loads from JSON with its password in the stored form and saves
// back without the clear text.
TEST_F(PppUsersTest, PasswordIsStoredEncrypted) {
    const int i = add("pptp srv1 erin");
    ASSERT_GE(i, 0);
    ZEXconfig_ppp_user_t &u = list().element[i];
    ASSERT_EQ(ZEXconfig_password_parse("Secr3tPass", 0, &u.password), 0);
    // The string is built with an explicit length, so zero bytes inside the structure do not end
    // the search for the clear text early.
    const std::string raw(reinterpret_cast<const char *>(&u.password), sizeof u.password);
    EXPECT_EQ(raw.find("Secr3tPass"), std::string::npos);
    EXPECT_EQ(zex::test::captured().find("Secr3tPass"), std::string::npos);
}

}  // namespace

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

class PppUsersJsonTest : public PppUsersTest {
protected:
    // Text that is not valid JSON is reported by EXPECT, because ASSERT cannot be used in a
    // function that returns a value. The null check then returns -1 without calling the parser.
    int load(const std::string &json) {
        JsonPtr j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << json;
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
    // The whole candidate is written to a JSON tree and one member is printed. The tree stays
    // owned by j, while the printed text is a separate allocation freed here. A missing member
    // prints as null and becomes an empty string.
    std::string save(const char *key) {
        JsonPtr j(cJSON_CreateObject(), &cJSON_Delete);
        EXPECT_EQ(ZEXobject_json_fill_full(candidate(), cfgs(), nullptr, j.get(), 0), 0) << zex::test::captured();
        char *t = cJSON_PrintUnformatted(cJSON_GetObjectItem(j.get(), key));
        std::string s = t ? t : "";
        free(t);
        return s;
    }
};

TEST_F(PppUsersJsonTest, AccountsLoadCopyAndSaveWithTheSameContent) {
    // The file holds the password in its stored (encrypted) form.
    ZEXconfig_password_t pw;
    ZEXconfig_init_password(&pw);
    ASSERT_EQ(ZEXconfig_password_parse("Str0ngSecret", 0, &pw), 0);
    JsonPtr holder(cJSON_CreateObject(), &cJSON_Delete);
    ASSERT_EQ(ZEXconfig_password_serialize(holder.get(), "password", &pw), 0);
    char *pj = cJSON_PrintUnformatted(cJSON_GetObjectItem(holder.get(), "password"));
    const std::string stored = pj;
    free(pj);
    ASSERT_EQ(stored.find("Str0ngSecret"), std::string::npos);
    // The stored password is already a complete JSON value, so it is spliced in without added
    // quotes.
    ASSERT_EQ(load(R"({"ppp-users":{"pptp srv1 alice":{"enable":true,"password":)" + stored +
                   R"(},"e1 1/0 bob":{"enable":false}}})"),
              0)
        << zex::test::captured();
    EXPECT_EQ(ZEXconfig_password_cmp(&list().element[0].password, &pw), 0);
    const int a = ZEXconfig_ppp_users_search(&list(), "pptp srv1 alice", candidate(), &err_);
    ASSERT_GE(a, 0);
    EXPECT_EQ(list().element[a].enable, 1);
    EXPECT_GE(ZEXconfig_ppp_users_search(&list(), "e1 1/0 bob", candidate(), &err_), 0);
    const std::string saved = save("ppp-users");
    EXPECT_NE(saved.find("\"pptp srv1 alice\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"e1 1/0 bob\""), std::string::npos) << saved;
    EXPECT_EQ(saved.find("Str0ngSecret"), std::string::npos) << "the password is saved in its stored form";
    EXPECT_EQ(zex::test::captured().find("Str0ngSecret"), std::string::npos);
    EXPECT_EQ(ZEXconfig_check_ppp_users(cfgs(), &list(), &err_), 0) << err_.text;

    // A copy into the running root and back keeps every account.
    ASSERT_EQ(ZEXconfig_copy_candidate_to_running(cfgs()), 0);
    // The candidate is emptied so that the accounts can only come back from the running root; the
    // failed search confirms that it is empty before the copy.
    zex::test::reset_root(candidate());
    EXPECT_EQ(ZEXconfig_ppp_users_search(&list(), "pptp srv1 alice", candidate(), &err_), -1);
    ASSERT_EQ(ZEXconfig_copy_running_to_candidate(cfgs()), 0);
    EXPECT_EQ(save("ppp-users"), saved);

    // What was saved loads again into the same content.
    zex::test::reset_root(candidate());
    // save() returns only the member's value, so it is wrapped under its key again to form a
    // document that load() accepts.
    ASSERT_EQ(load("{\"ppp-users\":" + saved + "}"), 0) << zex::test::captured();
    EXPECT_EQ(save("ppp-users"), saved);
}

}  // namespace

namespace {

// Deleting an E1 link now resets the accounts bound to it through the real reset.
TEST_F(PppUsersTest, E1LinkDeleteResetsItsAccounts) {
    auto &links = candidate()->interfaces.e1_link_list;
    const int li = ZEXconfig_interfaces_e1_links_create(&links, "e1 1/5", candidate(), &err_);
    ASSERT_GE(li, 0) << err_.text;
    ZEXconfig_interfaces_e1_link_t &e = links.element[li];
    ASSERT_EQ(ZEXconfig_interfaces_e1_link_name_set(&e, "e1 1/5"), 0);
    ASSERT_EQ(ZEXconfig_interfaces_e1_links_private(&links, "e1 1/5", static_cast<uint32_t>(li), candidate()), 0);
    const int mine = add("e1 1/5 frank");
    // This account has the same service but another link, so it shows that the reset matches the
    // interface and not just the service.
    const int other = add("e1 1/6 gina");
    ASSERT_GE(mine, 0);
    ASSERT_GE(other, 0);
    // A new value that differs from the default makes the later check for 0 prove that the account
    // was reset.
    list().element[mine].enable = 1;
    ASSERT_EQ(ZEXconfig_interfaces_e1_link_default(&e, candidate(), &err_), 0) << err_.text;
    EXPECT_FALSE(list().element[mine].hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(list().element[mine].service, ZEXCONFIG_PPP_USER_SERVICE_NONE);
    EXPECT_EQ(list().element[mine].enable, 0);
    EXPECT_TRUE(list().element[other].hdr.obj_flags & ZEXobject_flag_active);
}

}  // namespace

namespace {

class PppUsersQueryTest : public PppUsersTest {
protected:
    // The buffer starts as null with size 0 and is allocated by the call, while the caller frees
    // it. A filter that matches nothing still succeeds, so 0 is the default expectation.
    std::string query(const char *filter, int expect = 0) {
        char *buf = nullptr;
        uint32_t size = 0, used = 0;
        EXPECT_EQ(ZEXconfig_ppp_users_names_get(candidate(), &list(), filter, &buf, &size, &used), expect) << filter;
        std::string s(buf ? buf : "", used);
        free(buf);
        return s;
    }
};

TEST_F(PppUsersQueryTest, FiltersSelectServiceContextAndInterface) {
    // The accounts are added out of service order on purpose for the results below: ann is created
    // before cat, yet " srv1" lists cat first, because names are grouped by service.
    for (const char *key : {"pptp srv1 ann", "pptp srv2 ben", "l2tp srv1 cat", "pptp-client 1 dan", "l2tp-client 1 eve",
                            "e1 1/0 fay", "profile office gus", "pppoe-client 2 hal"})
        ASSERT_GE(add(key), 0) << key;
    struct Case {
        const char *filter, *names;
    } cases[] = {
        {" srv1", "cat ann "},                        // l2tp first, then pptp, ... of context srv1
        {" ", "cat ann ben dan hal eve "},           // every remote-access account
        {"pptp", "ann ben "},
        {"pptp srv2", "ben "},
        {"l2tp-client 1", "eve "},
        {"e1 1/0", "fay "},
        {"profile office", "gus "},
        {"profile home", ""},
        {"openvpn", ""},                              // no OpenVPN server exists
    };
    for (const Case &c : cases) EXPECT_EQ(query(c.filter), c.names) << "filter '" << c.filter << "'";
    // An empty filter is an error, whereas a single space is a valid filter with no service word.
    // Only accounts of the remote-access services answer the space, so fay and gus are absent
    // there.
    EXPECT_EQ(query("", -1), "");
    EXPECT_NE(zex::test::captured().find("sscanf failed"), std::string::npos);
    EXPECT_EQ(query("voip 1", -1), "");
    EXPECT_NE(zex::test::captured().find("unknown ppp user service"), std::string::npos);
}

// The interface forms name the interface whole; a name that does not parse
// answers -1 with the reason logged under the part of the query that read it.
TEST_F(PppUsersQueryTest, InterfaceFiltersThatDoNotParse) {
    for (const char *key : {"multilink 2 ida", "multilink 3 jon", "e1 1/0 fay"}) ASSERT_GE(add(key), 0) << key;
    EXPECT_EQ(query("multilink 2"), "ida ");
    // A valid interface without accounts gives 0 and an empty result, unlike the names below,
    // which give -1.
    EXPECT_EQ(query("multilink 4"), "");
    // The cases fail at different steps: "multilink x" has no number to scan, while "multilink 0"
    // scans but cannot be turned into a descriptor.
    struct Case {
        const char *filter, *line;
    } cases[] = {
        {"e1 nowhere", "<ZEXconfig_ppp_users_e1_names_get> ZEXconfig_iface_parse_desc failed"},
        {"multilink x", "<ZEXconfig_ppp_users_multilink_names_get> sscanf failed"},
        {"multilink 0", "<ZEXconfig_ppp_users_multilink_names_get> ZEXconfig_iface_multilink_to_desc failed"},
        {"serial", "<ZEXconfig_ppp_users_serial_names_get> ZEXconfig_iface_parse_desc_try failed"},
    };
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 0, 1);
    for (const Case &c : cases) {
        // The log is emptied for each case, so a line left by an earlier one cannot satisfy the
        // search.
        ZEXlog_capture_clear();
        EXPECT_EQ(query(c.filter, -1), "") << c.filter;
        EXPECT_NE(zex::test::captured().find(c.line), std::string::npos) << c.filter << ": " << zex::test::captured();
    }
}

}  // namespace
