// SNMP communities, users and trap sinks: keys, the allow-add rules and the
// length policy, the users' enable rules and sink guard, the sinks' checks
// and the queries other subsystems ask, and the area check over all three.
#include <cjson/cJSON.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "zex_syslog.h"
#include "zexconfig_password.h"
#include "zexobject.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"
#include "zexconfig/objects.h"
#include "zexconfig/vrfs.h"

namespace {

using zex::test::BlockTest;
using zex::test::captured;

using Json = std::unique_ptr<cJSON, void (*)(cJSON *)>;

// A stored password text under the default key.
constexpr const char *kStored = "$zexenc1$bg65xAgDKKwtXC1EZVrK6HAiMbMsENu2FxrxSFqFIPZr6YjPZV8YdBJv8lCxhSA";

// Runs each test against the candidate configuration that the base fixture supplies. The accessors
// return places inside that configuration, so a load or a create shows at once through a reference
// taken earlier, and the loads of one test add up. The helpers and the direct calls share err.
class SnmpAccessTest : public BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err);
    }
    ZEXconfig_snmp_server_t &snmp() { return candidate()->snmp_server; }
    ZEXconfig_snmp_communities_t *communities() { return &snmp().communities; }
    ZEXconfig_snmp_users_t *users() { return &snmp().users; }
    ZEXconfig_snmp_sinks_t *sinks() { return &snmp().sinks; }
    // Applies the text on top of what the candidate already holds; nothing is reset first. Text
    // that is not JSON fails the expectation and answers -1, so an ASSERT_EQ on the result stops
    // the test.
    int load(const std::string &text) {
        Json j(cJSON_Parse(text.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << text;
        // Cleared just before the text is applied, so an assertion that prints captured() on
        // failure shows the log lines of this load and none from earlier calls.
        ZEXlog_capture_clear();
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
    std::string saved_snmp() {
        Json saved(cJSON_CreateObject(), &cJSON_Delete);
        EXPECT_EQ(ZEXobject_json_fill_full(candidate(), cfgs(), nullptr, saved.get(), 0), 0);
        // Takes just the agent's member out of the full save. If the member is missing, the lookup
        // and the print both give null and the result is an empty string, in which the callers'
        // find fails.
        char *t = cJSON_PrintUnformatted(cJSON_GetObjectItemCaseSensitive(saved.get(), "snmp-server"));
        const std::string s = t ? t : "";
        // The text comes from cJSON's allocator, so it goes back through cJSON_free, after s has
        // taken its copy.
        cJSON_free(t);
        return s;
    }
    // Shared by the list queries, whose buffer the caller has to free. rc is the return value to
    // expect; if a query refuses its filter and leaves buf null, the result is an empty string.
    template <typename F>
    std::string names(F fn, void *list, const char *filter, int rc = 0) {
        char *buf = nullptr;
        uint32_t size = 0, len = 0;
        EXPECT_EQ(fn(candidate(), list, filter, &buf, &size, &len), rc);
        std::string out;
        for (uint32_t i = 0; buf && i < len; ++i) out += buf[i] ? buf[i] : ' ';
        free(buf);
        return out;
    }
    // Create then name-set, as a command adding the element does.
    int add_community(const std::string &key) {
        ZEXobject_error_description_clear(&err);
        // The create judges the key and answers the slot index, or -1 with the reason in err where
        // there is one. It takes the slot by itself: the user and sink tests fill their lists
        // without a name-set.
        const int i = ZEXconfig_snmp_communities_create(communities(), key.c_str(), candidate(), &err);
        if (i >= 0) {
            EXPECT_EQ(ZEXconfig_snmp_community_name_set(&communities()->element[i], key.c_str()), 0);
        }
        return i;
    }
    int area() {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_check_snmp_server(cfgs(), &snmp(), &err);
    }
    // The stored text of a clear password under the current key.
    static std::string stored(const char *clear) {
        // Lets a test build an encrypted key whose clear text it knows: stored("pub") has to match
        // the plain community pub. It is made at run time because it depends on the key in use.
        ZEXconfig_password_t v;
        ZEXconfig_init_password(&v);
        EXPECT_EQ(ZEXconfig_password_parse(clear, 0, &v), 0);
        return v.text;
    }
    ZEXobject_error_description err{};
};

// ---- communities

TEST_F(SnmpAccessTest, CommunityKeyRoundTrip) {
    // A key reads name, plain or encrypt, access, VRF, version, view and address type, then an
    // address or group name for the types that take one. The messages in the next test confirm
    // which place is the VRF and which the view.
    const struct {
        const char *key;
        const char *text;   // name-get, or null when the key is refused
    } cases[] = {
        {"public plain ro 1 v2c 1 any", "public plain ro 1 v2c 1 any"},
        {"public plain", nullptr},   // no address type
        {"public", nullptr},
        {"public plain ro 1 v2 1 any", nullptr},
        {"public plain RO 1 v2c 1 any", nullptr},
        {"public plain ro 1 v2c 1 IPv4 2001:db8::1", "public plain ro 1 v2c 1 IPv4 2001:db8::1"},   // family not compared
        {"public plain ro 1 v2c 1 IPv4 192.0.2.300", nullptr},
        {"x encrypt rw red v1 ops client-list lan", "x encrypt rw red v1 ops client-list lan"},
        {"x plain ro 1 any 1 any 192.0.2.1", "x plain ro 1 any 1 any"},   // the address of "any" is ignored
        {"x secret ro 1 any 1 any", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        ZEXconfig_snmp_community_t r;
        // Set up anew for each row, so fields of an accepted key cannot carry over into the
        // name-get of the next.
        ZEXconfig_init_snmp_community(&r, communities());
        EXPECT_EQ(ZEXconfig_snmp_community_parse(c.key, &r), c.text ? 0 : -1);
        if (c.text) {
            EXPECT_STREQ(ZEXconfig_snmp_community_name_get(&r), c.text);
        }
    }
    ZEXconfig_snmp_community_t r;
    ZEXconfig_init_snmp_community(&r, communities());
    ZEXlog_capture_clear();
    // Access, VRF, version and view are missing as well, yet the log names the address type as the
    // part that failed. A community name serves as a password in SNMP v1 and v2c, so the log must
    // not repeat it.
    EXPECT_EQ(ZEXconfig_snmp_community_parse("secretname plain", &r), -1);
    EXPECT_EQ(captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_snmp_community_parse> ZEXconfig_snmp_address_type_parse failed\n");
    EXPECT_EQ(captured().find("secretname"), std::string::npos);
    // A token longer than the key format allows is refused.
    EXPECT_EQ(ZEXconfig_snmp_community_parse((std::string(516, 'n') + " plain ro 1 v2c 1 any").c_str(), &r), -1);
    // 515 characters is the longest name the key parser takes. The length policy is not applied
    // here but in the create, which refuses 257 characters under the initial policy.
    EXPECT_EQ(ZEXconfig_snmp_community_parse((std::string(515, 'n') + " plain ro 1 v2c 1 any").c_str(), &r), 0);
    // An unset record has no key text.
    ZEXconfig_init_snmp_community(&r, communities());
    EXPECT_EQ(ZEXconfig_snmp_community_name_get(&r), nullptr);
}

TEST_F(SnmpAccessTest, CommunityAllowAddRules) {
    // The rows below are judged against this community: access rw, version any and no view.
    ASSERT_EQ(add_community("pub plain rw 1 any 1 any"), 0) << err.text;
    // The rows run in order on one list. Refused ones take no slot and the two accepted ones take
    // slots 1 and 2, so moving a row can change the expected index. Communities of one name must
    // agree on access, version and view but may differ in address. When the new name is encrypted,
    // the messages leave it out.
    const struct {
        std::string key;
        int rc;
        const char *text;
    } cases[] = {
        {"pub plain ro 1 any 1 any", -1, "check snmp community: community with name 'pub' already exists with access 'rw'"},
        {"pub plain rw 1 v2c 1 any", -1, "check snmp community: community with name 'pub' already exists with version 'any'"},
        {"pub plain rw 1 any ops any", -1, "check 'snmp community': view 'ops' does not exist"},
        {"pub plain rw red any 1 any", -1, "check 'snmp community': VRF 'red' does not exist"},
        {"pub plain rw 1 any 1 client-list lan", -1, "check 'snmp community': object-group network 'lan' does not exist"},
        {"pub plain rw 1 any 1 IPv4 192.0.2.1", 1, ""},   // same name, another address
        {"pub " + stored("pub") + " x", -1, ""},           // not a key: a log line only
        {stored("pub") + " encrypt rw 1 any 1 any", -1, "check snmp community: community already exists"},
        {stored("pub") + " encrypt ro 1 any 1 IPv6 2001:db8::1", -1,
         "check snmp community: community already exists with access 'rw'"},
        {stored("pub") + " encrypt rw 1 any 1 IPv6 2001:db8::1", 2, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(add_community(c.key), c.rc);
        // The text is compared for refused rows only; the empty text of an accepted row is not
        // read.
        if (c.rc < 0) {
            EXPECT_STREQ(err.text, c.text);
        }
    }
    // The view message names the view of the existing community.
    ASSERT_EQ(load(R"({"snmp-server":{"views":{"ops":{}}}})"), 0) << captured();
    EXPECT_EQ(add_community("pub plain rw 1 any ops any"), -1);
    EXPECT_STREQ(err.text, "check snmp community: community with name 'pub' already exists with view ''");
    // Encrypted names compare by their clear text; a name that does not decrypt equals none.
    ZEXconfig_snmp_community_t a, b;
    // Both records stand outside the list, with a null parent, so the comparisons are tried
    // without adding anything to the candidate.
    ZEXconfig_init_snmp_community(&a, nullptr);
    ZEXconfig_init_snmp_community(&b, nullptr);
    ASSERT_EQ(ZEXconfig_snmp_community_parse("pub plain ro 1 any 1 any", &a), 0);
    ASSERT_EQ(ZEXconfig_snmp_community_parse((stored("pub") + " encrypt ro 1 any 1 any").c_str(), &b), 0);
    EXPECT_EQ(ZEXconfig_snmp_community_name_are_equal(&a, &b), 1);
    // The records differ just in how the name is held, plain against encrypted. The name
    // comparison sees pub twice, while the full comparison keeps the two forms apart.
    EXPECT_EQ(ZEXconfig_snmp_communities_are_equal(&a, &b), 0);
    // The parser accepts a text that cannot be decrypted, so a broken name shows up when it is
    // compared. The log is cleared next, to look at the comparison alone.
    ASSERT_EQ(ZEXconfig_snmp_community_parse("$zexenc1$broken encrypt ro 1 any 1 any", &b), 0);
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_snmp_community_name_are_equal(&a, &b), 0);
    EXPECT_EQ(captured().find("broken"), std::string::npos) << captured();
}

TEST_F(SnmpAccessTest, CommunityLengthPolicyFullListAndNames) {
    // The security node's policy at its initial values: 1 to 256.
    EXPECT_EQ(add_community(std::string(257, 'n') + " plain ro 1 v2c 1 any"), -1);
    EXPECT_STREQ(err.text, "check community name: name must be at most 256 characters long");
    // The checker answers a refusal with 1, not with the -1 of the create, so a caller that tests
    // for a negative result would miss it.
    EXPECT_EQ(ZEXconfig_snmp_check_community_name(candidate(), "", &err), 1);
    EXPECT_STREQ(err.text, "check community name: name must be at least 1 characters long");
    // A policy node without its active flag is not applied: the length refused above now takes
    // slot 0. The cast is there because ~ yields an int while the flags are one byte.
    candidate()->security.snmp_community.hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    EXPECT_EQ(add_community(std::string(257, 'n') + " plain ro 1 v2c 1 any"), 0);
    candidate()->security.snmp_community.hdr.obj_flags |= ZEXobject_flag_active;

    // Slot 0 holds the long name, so 1 to 31 fill the list of 32. Odd numbers are plain and even
    // ones encrypted, which the filter checks below rely on.
    for (int i = 1; i < ZEXCONFIG_SNMP_COMMUNITIES_MAX; ++i)
        ASSERT_EQ(add_community("c" + std::to_string(i) + (i % 2 ? " plain" : " encrypt") + " ro 1 v2c 1 any"), i)
            << err.text;
    EXPECT_EQ(add_community("c32 plain ro 1 v2c 1 any"), -1);
    EXPECT_STREQ(err.text, "Maximum number of communities: 32, delete some first");
    const std::string plain = names(ZEXconfig_snmp_communities_names_get, communities(), "plain");
    // The trailing space matters: without it, plain names such as c21 would match.
    EXPECT_EQ(plain.find("c2 "), std::string::npos);
    EXPECT_NE(plain.find("c1 c3 "), std::string::npos) << plain;
    EXPECT_EQ(names(ZEXconfig_snmp_communities_names_get, communities(), "encrypt").substr(0, 6), "c2 c4 ");
    // An empty filter lists both forms. The long name covers positions 0 to 256, so its separator
    // sits at 257 and c1 and c2 follow.
    EXPECT_EQ(names(ZEXconfig_snmp_communities_names_get, communities(), "").substr(257, 6), " c1 c2");
}

TEST_F(SnmpAccessTest, CommunityLoadSaveSearchAndArea) {
    // The text has to define red, lan and ops along with the communities, because a name that does
    // not exist fails the add rules and the area check alike.
    ASSERT_EQ(load(R"({"vrfs":{"red":{}},"object-group":{"networks":{"lan":{}}},"snmp-server":{"views":{"ops":{}},
        "communities":{"pub plain ro red v2c ops client-list lan":{},"pub plain ro 1 v2c ops IPv4 192.0.2.1":{}}}})"),
              0)
        << captured();
    // Both communities are called pub, so the search goes by the whole key; a different last octet
    // is enough for a miss.
    EXPECT_EQ(ZEXconfig_snmp_communities_search(communities(), "pub plain ro red v2c ops client-list lan", candidate(), &err), 0);
    EXPECT_EQ(ZEXconfig_snmp_communities_search(communities(), "pub plain ro 1 v2c ops IPv4 192.0.2.1", candidate(), &err), 1);
    EXPECT_EQ(ZEXconfig_snmp_communities_search(communities(), "pub plain ro 1 v2c ops IPv4 192.0.2.2", candidate(), &err), -1);
    // Everything set on these communities sits in the key, so each is saved with an empty object,
    // in slot order.
    EXPECT_NE(saved_snmp().find(R"("communities":{"pub plain ro red v2c ops client-list lan":{},"pub plain ro 1 v2c ops IPv4 192.0.2.1":{}})"),
              std::string::npos)
        << saved_snmp();
    EXPECT_EQ(area(), 0) << err.text;
    // Names the element uses are guarded where they live.
    EXPECT_EQ(ZEXconfig_snmp_view_default(&snmp().views.element[0], candidate(), &err, 0), -1);
    EXPECT_STREQ(err.text, "view 'ops' used in snmp-server community 'pub'");
    ZEXconfig_vrf_user_t u{};
    EXPECT_EQ(ZEXconfig_vrf_users_snmp_communities(candidate(), "red", &u), 1);
    EXPECT_STREQ(u.text[0], "pub");
    // u still holds pub from the call before, yet the answer is 0: the result speaks for this
    // call, not for what u has gathered.
    EXPECT_EQ(ZEXconfig_vrf_users_snmp_communities(candidate(), "blue", &u), 0);
    // A loaded community whose group is gone fails the area with the create's text.
    communities()->element[0].address.group[0] = 'x';
    EXPECT_EQ(area(), -1);
    EXPECT_STREQ(err.text, "check 'snmp community': object-group network 'xan' does not exist");
    // A length policy set after the communities were loaded (a later load
    // over them) is held against them as the load of a saved file would.
    communities()->element[0].address.group[0] = 'l';
    // Shows that the repair worked, so the next failure can come only from the policy.
    ASSERT_EQ(area(), 0) << err.text;
    // The name pub has 3 characters, so a minimum of 4 fails and a minimum of 3 passes: the bound
    // is inclusive. The load succeeds although the loaded names are too short for it; the area
    // check is what finds them.
    ASSERT_EQ(load(R"({"security":{"snmp-community":{"min-length":4}}})"), 0) << captured();
    EXPECT_EQ(area(), -1);
    EXPECT_STREQ(err.text, "check community name: name must be at least 4 characters long");
    ASSERT_EQ(load(R"({"security":{"snmp-community":{"min-length":3}}})"), 0) << captured();
    EXPECT_EQ(area(), 0) << err.text;
    EXPECT_EQ(ZEXconfig_snmp_community_default(&communities()->element[0], candidate(), &err, 0), 0);
    EXPECT_FALSE(communities()->element[0].hdr.obj_flags & ZEXobject_flag_active);
    // The reset compiles with a pointer to another node type, so handing it a user has to be
    // refused at run time.
    EXPECT_EQ(ZEXconfig_snmp_community_default(&users()->element[0], candidate(), &err, 0), -1);
}

// ---- users

TEST_F(SnmpAccessTest, UserEnableRules) {
    ASSERT_EQ(load(R"({"vrfs":{"red":{}},"snmp-server":{"users":{"u1":{}}}})"), 0) << captured();
    auto &u = users()->element[0];
    const std::string key = std::string(R"({"type":"ascii-text","password":")") + kStored + R"("})";
    // Each step is loaded on top of the earlier ones and cures the complaint its predecessor got,
    // so the rows follow the order of the checks: authentication algorithm, its key, privacy
    // algorithm, its key. The fifth completes the user, the sixth breaks just the VRF and the
    // seventh mends it.
    const struct {
        std::string json;
        const char *text;
    } steps[] = {
        {R"({"authentication_access":"priv"})", "check snmp user u1: Before enable user choose authentication algorithm"},
        {R"({"authentication_algorithm":"sha1"})", "check snmp user u1: Before enable user you must set authentication key"},
        {R"({"authentication_password":)" + key + "}",
         "check snmp user u1: If you choose priv authentication access, you must choose privacy algo"},
        {R"({"privacy_algorithm":"aes256"})",
         "check snmp user u1: If you choose priv authentication access, you must set privacy key"},
        {R"({"privacy_password":)" + key + "}", ""},
        {R"({"vrf-instance":"blue"})", "check snmp user u1: VRF 'blue' does not exist"},
        {R"({"vrf-instance":"red"})", ""},
    };
    const uint8_t on = 1;
    for (const auto &s : steps) {
        SCOPED_TRACE(s.json);
        ASSERT_EQ(load(R"({"snmp-server":{"users":{"u1":)" + s.json + "}}}"), 0) << captured();
        ZEXobject_error_description_clear(&err);
        // The check gets the value about to be set. u.enable is still 0 here; the question is
        // whether the user, as it stands, could be enabled.
        EXPECT_EQ(ZEXconfig_check_snmp_user_enable(candidate(), &u, &on, 1, &err), s.text[0] ? -1 : 0);
        EXPECT_STREQ(err.text, s.text);
    }
    EXPECT_EQ(captured().find(kStored), std::string::npos);
    // The area checks only enabled users: a disabled one with a missing VRF passes, enabled it fails.
    ASSERT_EQ(load(R"({"snmp-server":{"users":{"u1":{"vrf-instance":"blue"}}}})"), 0);
    EXPECT_EQ(area(), 0) << err.text;
    // Set directly in the record, so the enable check does not run now and the area check is the
    // one to meet the missing VRF.
    u.enable = 1;
    EXPECT_EQ(area(), -1);
    EXPECT_STREQ(err.text, "check snmp user u1: VRF 'blue' does not exist");
    // Without authentication access only the VRF is judged.
    ZEXconfig_snmp_user_t bare;
    ZEXconfig_init_snmp_user(&bare, users());
    EXPECT_EQ(ZEXconfig_check_snmp_user_enable(candidate(), &bare, &on, 1, &err), 0);
    // No value with size 0 passes, as there is nothing to judge; a value with size 0 is refused as
    // a bad argument.
    EXPECT_EQ(ZEXconfig_check_snmp_user_enable(candidate(), &bare, nullptr, 0, &err), 0);
    EXPECT_EQ(ZEXconfig_check_snmp_user_enable(candidate(), &bare, &on, 0, &err), -1);
    // The size counts the terminating zero, so the four letters are passed as 5. The message has a
    // gap where the user's name belongs because bare was not given one.
    EXPECT_EQ(ZEXconfig_check_snmp_user_view(candidate(), &bare, "none", 5, &err), -1);
    EXPECT_STREQ(err.text, "check snmp user : view 'none' does not exist");
}

TEST_F(SnmpAccessTest, UserListsAndResetGuard) {
    // Sets up the links the guards follow: u1 applies view ops, takes clients from lan and is the
    // user of the v3 sink.
    ASSERT_EQ(load(R"({"object-group":{"networks":{"lan":{}}},"snmp-server":{"views":{"ops":{}},"users":{"u1":{"enable":true,"view":"ops",
        "addresses":{"192.0.2.1":{},"2001:db8::1":{}},"client-lists":{"lan":{}}}},
        "sinks":{"192.0.2.9":{"version":"v3","username":"u1"}}}})"),
              0)
        << captured();
    auto &u = users()->element[0];
    EXPECT_EQ(names(ZEXconfig_snmp_user_addresses_names_get, &u.addresses, ""), "192.0.2.1 2001:db8::1 ");
    EXPECT_EQ(names(ZEXconfig_snmp_user_addresses_names_get, &u.addresses, "ipv4"), "192.0.2.1 ");
    EXPECT_EQ(names(ZEXconfig_snmp_user_addresses_names_get, &u.addresses, "ipv6"), "2001:db8::1 ");
    ZEXlog_capture_clear();
    // The filter is compared by case: IPv4, the spelling a community key uses, is refused here.
    // The -1 is checked inside names, so the returned text is dropped.
    names(ZEXconfig_snmp_user_addresses_names_get, &u.addresses, "IPv4", -1);
    EXPECT_EQ(captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_snmp_user_addresses_names_get> invalid input: IPv4\n");
    // The filter x is neither refused nor applied: the client-list query lists lan all the same.
    EXPECT_EQ(names(ZEXconfig_snmp_user_client_lists_names_get, &u.client_lists, "x"), "lan ");
    // Another spelling of the second address finds slot 1, so the search compares addresses, not
    // their text.
    EXPECT_EQ(ZEXconfig_snmp_user_addresses_search(&u.addresses, "2001:db8:0::1", candidate(), &err), 1);
    EXPECT_EQ(ZEXconfig_snmp_user_client_lists_create(&u.client_lists, "wan", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "check 'snmp user': object-group network 'wan' does not exist");
    // Two addresses were loaded, so slots 2 to 7 fill the list of 8.
    for (int i = 2; i < ZEXCONFIG_SNMP_USER_ADDRESSES_MAX; ++i)
        ASSERT_EQ(ZEXconfig_snmp_user_addresses_create(&u.addresses, ("10.0.0." + std::to_string(i)).c_str(), candidate(), &err), i);
    EXPECT_EQ(ZEXconfig_snmp_user_addresses_create(&u.addresses, "10.0.0.99", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "Maximum number of SNMP user IP addresses: 8, delete some first");
    // The same group is accepted repeatedly: the create asks whether the group exists and whether
    // there is room, not whether the list already has it.
    for (int i = 1; i < ZEXCONFIG_SNMP_USER_CLIENT_LISTS_MAX; ++i)
        ASSERT_EQ(ZEXconfig_snmp_user_client_lists_create(&u.client_lists, "lan", candidate(), &err), i);
    EXPECT_EQ(ZEXconfig_snmp_user_client_lists_create(&u.client_lists, "lan", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "Maximum number of SNMP user client-lists: 8, delete some first");
    for (int i = 1; i < ZEXCONFIG_SNMP_USERS_MAX; ++i) ASSERT_EQ(ZEXconfig_snmp_users_create(users(), "x", candidate(), &err), i);
    EXPECT_EQ(ZEXconfig_snmp_users_create(users(), "x", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "Maximum number of SNMP users: 16, delete some first");
    EXPECT_EQ(ZEXconfig_snmp_user_name_set(&users()->element[1], std::string(65, 'u').c_str()), -1);

    // The view names the user once no community applies it; the sink keeps the user.
    EXPECT_EQ(ZEXconfig_snmp_view_default(&snmp().views.element[0], candidate(), &err, 0), -1);
    EXPECT_STREQ(err.text, "view 'ops' used in snmp-server user 'u1'");
    EXPECT_EQ(ZEXconfig_snmp_user_default(&u, candidate(), &err, 0), -1);
    EXPECT_STREQ(err.text, "snmp user 'u1' used in snmp-server host '192.0.2.9'");
    // The order matters: the reset of u1 is refused while this sink names it and goes through once
    // the sink is reset.
    EXPECT_EQ(ZEXconfig_snmp_sink_default(&sinks()->element[0], candidate(), &err, 0), 0);
    EXPECT_EQ(ZEXconfig_snmp_user_default(&u, candidate(), &err, 0), 0);
    EXPECT_FALSE(u.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_FALSE(u.addresses.element[0].hdr.obj_flags & ZEXobject_flag_active);
    // The reset also empties the nested address list, but it keeps the parent link, so the slot
    // still belongs to the list.
    EXPECT_EQ(u.hdr.parent, users());
    EXPECT_EQ(ZEXconfig_snmp_user_default(&u.addresses, candidate(), &err, 0), -1);
}

// ---- sinks

TEST_F(SnmpAccessTest, SinkKeysCreateAndNames) {
    ASSERT_EQ(load(R"({"vrfs":{"A":{}}})"), 0);
    const struct {
        const char *key;
        int rc;
        const char *text;
    } cases[] = {
        {"192.0.2.1", 0, ""},
        {"192.0.2.1 vrf A", 1, ""},
        {"192.0.2.1 vrf B", -1, "check 'snmp sink': VRF 'B' does not exist"},
        {"255.255.255.255", -1, "check 'snmp sink': global broadcast address can not be used"},
        {"224.0.0.1", -1, "check 'snmp sink': multicast address can not be used"},
        {"240.0.0.1", -1, "check 'snmp sink': IPv4 class E address can not be used"},
        {"127.0.0.1", -1, "check 'snmp sink': loopback address can not be used"},
        {"192.0.2.x", -1, ""},
        {"", -1, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        // Cleared for each row because the text is compared for accepted keys too. An address that
        // does not parse is refused without a text, unlike one of a forbidden class.
        ZEXobject_error_description_clear(&err);
        const int i = ZEXconfig_snmp_sinks_create(sinks(), c.key, candidate(), &err);
        EXPECT_EQ(i, c.rc);
        EXPECT_STREQ(err.text, c.text);
        if (i >= 0) {
            ASSERT_EQ(ZEXconfig_snmp_sink_name_set(&sinks()->element[i], c.key), 0);
            EXPECT_STREQ(ZEXconfig_snmp_sink_name_get(&sinks()->element[i]), c.key);
        }
    }
    const auto &s = sinks()->element[0];
    // 162 is the standard port for SNMP traps, and 2 stands for v2c in the version enumeration.
    EXPECT_EQ(s.port, 162u);
    EXPECT_EQ(s.version, 2u);
    EXPECT_STREQ(s.community, "");
    EXPECT_EQ(ZEXconfig_ip_source_is_default(&s.ip_source), 1);
    // The VRF is part of the key, so one address can be two sinks, and the search must not take
    // one for the other.
    EXPECT_EQ(ZEXconfig_snmp_sinks_search(sinks(), "192.0.2.1 vrf A", candidate(), &err), 1);
    EXPECT_EQ(ZEXconfig_snmp_sinks_search(sinks(), "192.0.2.1", candidate(), &err), 0);
    ZEXconfig_vrf_user_t u{};
    EXPECT_EQ(ZEXconfig_vrf_users_snmp_sinks(candidate(), "A", &u), 1);
    // The VRF query reports the address alone, without the "vrf A" part of the key.
    EXPECT_STREQ(u.text[0], "192.0.2.1");

    for (const char *k : {"192.0.2.9", "2001:db8::1"}) {
        const int i = ZEXconfig_snmp_sinks_create(sinks(), k, candidate(), &err);
        ASSERT_GE(i, 0);
        ZEXconfig_snmp_sink_name_set(&sinks()->element[i], k);
    }
    EXPECT_EQ(names(ZEXconfig_snmp_sinks_names_get, sinks(), "ipv4"), "192.0.2.1 192.0.2.1 192.0.2.9 ");
    EXPECT_EQ(names(ZEXconfig_snmp_sinks_names_get, sinks(), "ipv6"), "2001:db8::1 ");
    // Unlike the community and user address queries, this one lists nothing for an empty filter,
    // and still returns 0.
    EXPECT_EQ(names(ZEXconfig_snmp_sinks_names_get, sinks(), ""), "");
    // Slots 0 and 1 come from the table, whose refused keys took none, and 2 and 3 from the loop
    // above; 4 to 9 fill the list of 10.
    for (int i = 4; i < ZEXCONFIG_SNMP_SINKS_MAX; ++i)
        ASSERT_EQ(ZEXconfig_snmp_sinks_create(sinks(), "198.51.100.1", candidate(), &err), i);
    EXPECT_EQ(ZEXconfig_snmp_sinks_create(sinks(), "198.51.100.1", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "Maximum number of SNMP sinks: 10, delete some first");
}

TEST_F(SnmpAccessTest, SinkChecksAndQueries) {
    EXPECT_EQ(ZEXconfig_check_snmp_server_sink_at_least_one_exists(candidate()), 0);
    // The v3 sink loads without a username; that gap is left for the area check below to report.
    ASSERT_EQ(load(R"({"snmp-server":{"users":{"off":{},"on":{"enable":true}},
        "sinks":{"192.0.2.1":{"version":"v3"},"192.0.2.2":{"ip-source":{"type":3,"value":"gigabitethernet 1/0/2"}}}}})"),
              0)
        << captured();
    EXPECT_EQ(ZEXconfig_check_snmp_server_sink_at_least_one_exists(candidate()), 1);
    auto &s = sinks()->element[0];
    // Both ends of the range with their neighbours: 1 and 65535 pass, 0 and 65536 do not.
    const struct {
        uint32_t port;
        int rc;
    } ports[] = {{0, -1}, {1, 0}, {65535, 0}, {65536, -1}};
    for (const auto &p : ports) {
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXconfig_check_snmp_sink_port(candidate(), &s, &p.port, 4, &err), p.rc) << p.port;
        EXPECT_STREQ(err.text, p.rc ? "check snmp-server host 192.0.2.1: 'port' should be in the range of 1-65535" : "");
    }
    // A sink's user has to exist and be enabled. The sizes count the terminating zero, so "nobody"
    // is passed as 7.
    EXPECT_EQ(ZEXconfig_check_snmp_sink_username(candidate(), &s, "nobody", 7, &err), -1);
    EXPECT_STREQ(err.text, "check username: snmp user 'nobody' not exist");
    EXPECT_EQ(ZEXconfig_check_snmp_sink_username(candidate(), &s, "off", 4, &err), -1);
    EXPECT_STREQ(err.text, "check username: snmp user 'off' not enabled");
    EXPECT_EQ(ZEXconfig_check_snmp_sink_username(candidate(), &s, "on", 3, &err), 0);
    EXPECT_EQ(ZEXconfig_check_snmp_sink_community(candidate(), &s, "", 1, &err), 1);

    // A v3 sink needs its user; v2c does not.
    EXPECT_EQ(area(), -1);
    EXPECT_STREQ(err.text, "check 'snmp-server host': user not configured");
    // Three bytes copy the terminating zero as well. This writes past the username check, but on
    // is an enabled user, so the area accepts it.
    memcpy(s.username, "on", 3);
    EXPECT_EQ(area(), 0) << err.text;
    // A source address on no interface of the sink's VRF.
    ASSERT_EQ(ZEXconfig_ip_source_parse(ZEXconfig_ip_source_address, "203.0.113.7", &s.ip_source), 0);
    EXPECT_EQ(area(), -1);
    // Searching backwards from position 0 asks whether the text begins with this prefix; the rest
    // of the message is left open.
    EXPECT_EQ(std::string(err.text).rfind("check snmp-server host 'source-address': ", 0), 0u) << err.text;
    // Back to the initial source, or the area would keep failing and the save below would show an
    // ip-source for the first sink.
    ZEXconfig_init_ip_source(&s.ip_source);
    // The interface guards' query.
    const ZEXconfig_iface_desc_t gi2 = zex::test::desc_of("gigabitethernet 1/0/2");
    const ZEXconfig_iface_desc_t gi3 = zex::test::desc_of("gigabitethernet 1/0/3");
    // The answer is the slot of the sink that takes its source from the interface, here the second
    // one. An interface without such a sink and a null list both give -1.
    EXPECT_EQ(ZEXconfig_snmp_sinks_search_by_desc(sinks(), &gi2), 1);
    EXPECT_EQ(ZEXconfig_snmp_sinks_search_by_desc(sinks(), &gi3), -1);
    EXPECT_EQ(ZEXconfig_snmp_sinks_search_by_desc(nullptr, &gi3), -1);
    // Saved as loaded.
    EXPECT_NE(saved_snmp().find(R"("sinks":{"192.0.2.1":{"username":"on","version":"v3"},"192.0.2.2":{"ip-source":{"type":3,"value":"gigabitethernet 1/0/2"}}})"), std::string::npos)
        << saved_snmp();
}

// The guards of other areas meet the elements loaded from a file: the VRF
// reset names a community, user or sink of the VRF, the network group's
// reset a community or user that takes its clients from the group.
TEST_F(SnmpAccessTest, OtherAreasGuardsMeetTheElements) {
    // Each VRF is used by another kind of element, red by a community, blue by a user and green by
    // a sink, so each message can be traced to one guard. The groups are split likewise: lan for
    // the community, wan for the user.
    ASSERT_EQ(load(R"({"vrfs":{"red":{},"blue":{},"green":{}},"object-group":{"networks":{"lan":{},"wan":{}}},
        "snmp-server":{"communities":{"pub plain ro red v2c 1 client-list lan":{}},
        "users":{"u1":{"vrf-instance":"blue","client-lists":{"wan":{}}}},"sinks":{"192.0.2.1 vrf green":{}}},
        "zabbixes":{"green":{}}})"),
              0)
        << captured();
    const struct {
        const char *vrf;
        const char *text;
    } vrfs[] = {
        {"red", "VRF 'red' is used in SNMP community 'pub'"},
        {"blue", "VRF 'blue' is used in SNMP user 'u1'"},
        {"green", "VRF 'green' is used in SNMP sink '192.0.2.1'"},
    };
    for (const auto &v : vrfs) {
        SCOPED_TRACE(v.vrf);
        const int i = ZEXconfig_vrfs_search(&candidate()->vrfs, v.vrf, candidate(), &err);
        ASSERT_GE(i, 0);
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXconfig_vrf_default(&candidate()->vrfs.element[i], candidate(), &err, 0), -1);
        // Looked for inside the message rather than compared whole, so the text may name other
        // uses of the VRF as well.
        EXPECT_NE(std::string(err.text).find(v.text), std::string::npos) << err.text;
    }
    auto &groups = candidate()->object_group.networks;
    for (const auto &[name, text] : {std::pair{"lan", "object-group 'lan' used in snmp-server community 'pub'"},
                                     std::pair{"wan", "object-group 'wan' used in snmp-server user 'u1'"}}) {
        // The lookup yields an untyped pointer, which the reset takes as it is; the null check
        // stops the test before a missing group gets there.
        void *g = ZEXconfig_object_group_networks_search_network_by_name(&groups, name, candidate());
        ASSERT_NE(g, nullptr);
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXconfig_object_group_network_default(g, candidate(), &err, 0), -1);
        EXPECT_STREQ(err.text, text);
    }
}

}  // namespace
