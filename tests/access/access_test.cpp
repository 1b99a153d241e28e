// Access control and AAA: password hashes, users and public keys, enable
// passwords, method lists and lines, the servers, the lock-out test of the
// access area, aliases, privileges, accounting, source VRFs and the
// authentication guard, loaded from configuration text where they can be.
#include <sys/stat.h>
#include <unistd.h>

#include <cjson/cJSON.h>

#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "fixture/text.hpp"
#include "zexconfig/access.h"
#include "zexconfig/root.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig/vrfs.h"
#include "zexconfig_aaa.h"
#include "zexconfig_password.h"
#include "network.h"

namespace {

using zex::test::captured;
using Hash = ZEXconfig_password_hash_t;

// Each test works on the candidate configuration of the base fixture. A test puts JSON into it
// with load(), or writes records straight through acc(), then runs check() or a single rule and
// compares the message left in err_. The refusal texts are compared word for word, so changing a
// message in the access code means changing it here too.
class AccessTest : public zex::test::PrefixedBlockTest {
protected:
    // The password strength policy belongs to the process and not to the candidate, so a new
    // candidate does not undo it. Without this reset a policy set by one test, such as the minimum
    // length of 8, would still be in force for the tests that run after it in the same process.
    void TearDown() override {
        ZEXconfig_security_passwords_t fresh{};
        ZEXconfig_init_security_passwords(&fresh, nullptr);
        ZEXconfig_set_global_security_password_strength(&fresh);
        PrefixedBlockTest::TearDown();
    }
    ZEXconfig_access_t &acc() { return candidate()->access; }
    // Returns -2 when the text is not JSON, before the candidate is touched, and otherwise the
    // result of the object parser. Loads add up: the parser writes into the candidate as it
    // stands, so a test can load a line first and its servers later. A test that needs a clean
    // start calls reset_root first.
    int load(const std::string &text) {
        // cJSON trees must be freed with cJSON_Delete, so the pointer carries that deleter and the
        // tree goes on both returns.
        std::unique_ptr<cJSON, void (*)(cJSON *)> j(cJSON_Parse(text.c_str()), &cJSON_Delete);
        if (!j) return -2;
        return ZEXobject_json_parse(candidate(), j.get(), candidate());
    }
    // The record is cleared first, so that after a pass text() is empty and after a refusal it
    // holds the message of this run and not of an earlier one.
    int check() {
        ZEXobject_error_description_clear(&err_);
        return ZEXconfig_check_access(cfgs(), &acc(), &err_);
    }
    std::string text() const { return err_.text; }
    // A crypt text of the password under a fresh salt.
    static std::string sha512(const char *clear) {
        // EXPECT is used because a gtest ASSERT returns without a value and does not compile in a
        // function that returns a string.
        Hash h{};
        EXPECT_EQ(ZEXconfig_hash_set_password(&h, clear), 0);
        return h.crypt;
    }
    // Taking the field by array reference lets the compiler supply its real size, so snprintf cuts
    // a longer text and still terminates it. A plain pointer does not match this template, which
    // keeps the size of a pointer from being used by mistake.
    template <size_t N>
    static void put_dn(char (&field)[N], const char *text) {
        snprintf(field, N, "%s", text);
    }
    void key_file(const std::string &name) {
        // This is the directory that the refusals call 'crypto:public-key/', below the file root
        // of the test. create_directories accepts a directory that already exists, so the helper
        // can be called more than once.
        const std::string dir = file("mnt/config/etc/crypto/public-key");
        std::filesystem::create_directories(dir);
        zex::test::write_file(dir + "/" + name, "ssh-ed25519 AAAA test");
    }
};

// ---- password hashes -------------------------------------------------------------

// The published SHA-512 crypt answers of the scheme, and what is refused.
TEST_F(AccessTest, HashesMatchTheSchemesPublishedAnswers) {
    // The three texts cover the forms of the setting: a short salt with the default rounds, an
    // explicit rounds field with another count, and an explicit field that names the default of
    // 5000. The last two salts have the full 16 characters that the scheme uses.
    const struct {
        const char *crypt, *clear;
    } vectors[] = {
        {"$6$saltstring$svn8UoSVapNtMuq1ukKS4tPQd8iKwSMHWjl/O817G3uBnIFNjnQJuesI68u4OTLiBFdcbYEdFCoEOfaS35inz1",
         "Hello world!"},
        {"$6$rounds=10000$saltstringsaltst$OW1/O6BYHV6BcXZu8QVeXbDWra3Oeqh0sbHbbMCVNSnCM/UrjmM0Dp8vOuZeHBy/YTBmSK6H9qs/"
         "y3RnOaw5v.",
         "Hello world!"},
        {"$6$rounds=5000$toolongsaltstrin$lQ8jolhgVRVhY4b5pZKaysCLi0QBxGoNeKQzQ3glMhwllF7oGDZxUhx1yxdYcz/e1JSbq3y6JMxxl8audkUEm0",
         "This is just a test"},
    };
    for (const auto &v : vectors) {
        Hash h{};
        ASSERT_EQ(ZEXconfig_hash_set_crypt(&h, v.crypt), 0);
        EXPECT_EQ(ZEXconfig_hash_check_password(&h, v.clear), 1) << v.crypt;
        EXPECT_EQ(ZEXconfig_hash_check_password(&h, "Hello world"), 0) << "a wrong password";
        // A hash that lacks its last character is still accepted by set_crypt. The damage shows
        // when a password is checked, and then as a plain mismatch (0), not as an error code.
        std::string cut(v.crypt);
        cut.pop_back();
        ASSERT_EQ(ZEXconfig_hash_set_crypt(&h, cut.c_str()), 0);
        EXPECT_EQ(ZEXconfig_hash_check_password(&h, v.clear), 0) << "a cut hash";
    }
    // The $1$ prefix marks MD5 crypt. Such a text can be stored as well, but checking a password
    // against it gives 0.
    Hash md5{};
    ASSERT_EQ(ZEXconfig_hash_set_crypt(&md5, "$1$saltsalt$qjXMvbEw8oaL.CzflDugX/"), 0);
    EXPECT_EQ(ZEXconfig_hash_check_password(&md5, "password"), 0) << "another scheme";
}

// Comparing two hashes depends on whether a clear text is still held. With one, it can be hashed
// under the other's salt and the same password is recognised; once both are wiped only the crypt
// texts are left, and equal passwords with different salts count as different.
TEST_F(AccessTest, NewPasswordsGetAFreshSaltAndCompareByTheirClearText) {
    Hash a{}, b{};
    ASSERT_EQ(ZEXconfig_hash_set_password(&a, "Secret-1"), 0);
    ASSERT_EQ(ZEXconfig_hash_set_password(&b, "Secret-1"), 0);
    // 106 characters are 3 for "$6$", 16 for the salt, 1 for the "$" after it and 86 for the
    // encoded SHA-512 digest. A rounds field would make the text longer.
    EXPECT_EQ(strlen(a.crypt), 106u);
    EXPECT_EQ(std::string(a.crypt, 3), "$6$");
    EXPECT_STRNE(a.crypt, b.crypt) << "each password has its own salt";
    // The compare follows the strcmp habit, 0 for equal, while check_password answers 1 for a
    // match. The two are easy to mix up.
    EXPECT_EQ(ZEXconfig_hash_cmp(&a, &b), 0) << "b's clear text hashes to a";
    ZEXconfig_hash_wipe_clear(&a);
    ZEXconfig_hash_wipe_clear(&b);
    EXPECT_EQ(ZEXconfig_hash_cmp(&a, &b), 1) << "two stored hashes of different salts";
    // Wiping the clear text does not harm the stored hash: checking a password needs the crypt
    // text alone.
    EXPECT_EQ(ZEXconfig_hash_check_password(&a, "Secret-1"), 1);
    // An empty password and one of 129 characters are refused by the setter itself; no strength
    // policy has been set in this test.
    EXPECT_EQ(ZEXconfig_hash_set_password(&a, ""), -1);
    EXPECT_EQ(ZEXconfig_hash_set_password(&a, std::string(129, 'x').c_str()), -1);
}

// The hash check of a user wipes the clear text on every path.
TEST_F(AccessTest, UserHashCheckAppliesThePolicyAndWipesTheClearText) {
    ZEXconfig_security_passwords_t policy{};
    ZEXconfig_init_security_passwords(&policy, nullptr);
    policy.min_length = 8;
    ZEXconfig_set_global_security_password_strength(&policy);
    ZEXconfig_access_user_t &admin = acc().users.element[0];
    // The text is copied, because the record's own field is what a faulty set would overwrite.
    // Comparing the field with itself would prove nothing.
    const std::string before = admin.hash.crypt;
    // "short" has 5 characters against a minimum of 8. The refusal must leave the old hash in
    // place, so a user whose new password fails the policy keeps the one that worked.
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), &admin, "hash", "short", &err_, nullptr), -1);
    EXPECT_EQ(text(), "check password strength: password must be at least 8 characters long");
    EXPECT_EQ(admin.hash.crypt, before);
    ZEXobject_error_description_clear(&err_);
    ASSERT_EQ(ZEXobject_ATTR_set_from_text(candidate(), &admin, "hash", "long-enough", &err_, nullptr), 0) << text();
    EXPECT_EQ(ZEXconfig_hash_check_password(&admin.hash, "long-enough"), 1);
    // Every byte is looked at, not just the first: a terminator written at the start would make
    // the field read as empty while the rest of the password stayed in memory.
    for (char c : admin.hash.clear) ASSERT_EQ(c, 0) << "the clear text never reaches the record";
    // The captured log is searched as well, since a debug line that prints the attribute's value
    // would give the password away.
    EXPECT_EQ(captured().find("long-enough"), std::string::npos);
}

// The validity test has three answers: 0 for a password that meets the policy, 1 for one that is
// too weak, with the reason in the error record, and -1 for a null password.
TEST_F(AccessTest, StrengthTestFollowsTheProcessPolicy) {
    ZEXconfig_security_passwords_t policy{};
    ZEXconfig_init_security_passwords(&policy, nullptr);
    // A minimum length of 0 takes the length rule out of the way, so the refusals below come from
    // the symbol rules.
    policy.min_length = 0;
    policy.symbol_types = 3;
    ZEXconfig_set_global_security_password_strength(&policy);
    // "abcDEF12" holds lower case, upper case and digits, which makes the 3 types asked for.
    // "abcdefgh" has the same length but one type.
    EXPECT_EQ(ZEXconfig_access_password_is_valid("abcDEF12", &err_), 0);
    EXPECT_EQ(ZEXconfig_access_password_is_valid("abcdefgh", &err_), 1);
    EXPECT_EQ(text(), "check password strength: password must contain at least 3 types of symbols");
    policy.symbol_types = 1;
    policy.special_case = 2;
    ZEXconfig_set_global_security_password_strength(&policy);
    // "a!b" has one special character where the policy now asks for two. The type rule is lowered
    // to 1 above so that it cannot refuse the password first.
    EXPECT_EQ(ZEXconfig_access_password_is_valid("a!b", &err_), 1);
    EXPECT_EQ(text(), "check password strength: password must contain at least 2 special characters");
    EXPECT_EQ(ZEXconfig_access_password_is_valid(nullptr, &err_), -1);
}

// ---- users --------------------------------------------------------------------------

TEST_F(AccessTest, FreshConfigurationHoldsTheBuiltInAdminAndPasses) {
    // The built-in admin takes slot 0 of a fresh user list. Other tests build on this when they
    // expect the first user they add in slot 1.
    const ZEXconfig_access_user_t &admin = acc().users.element[0];
    EXPECT_STREQ(admin.name, "admin");
    EXPECT_EQ(admin.perm_level, 15u);
    EXPECT_STREQ(admin.hash.crypt, built_in_user.hash.crypt);
    // There is one built-in user: index 1 already gives null.
    EXPECT_EQ(ZEXconfig_access_user_get_builtin(0), &built_in_user);
    EXPECT_EQ(ZEXconfig_access_user_get_builtin(1), nullptr);
    EXPECT_EQ(check(), 0) << text();
    // The default password is reported in the log but does not fail the check, so a fresh device
    // can be committed as it stands.
    EXPECT_NE(captured().find("WARNING!!! the device can be accessed using the admin user with the default password"),
              std::string::npos);
    // alloc answers with the slot of a name that exists (admin, 0) and otherwise with the first
    // free one (bob, 1).
    EXPECT_EQ(ZEXconfig_access_users_alloc(&acc().users, "admin", candidate(), nullptr), 0);
    EXPECT_EQ(ZEXconfig_access_users_alloc(&acc().users, "bob", candidate(), nullptr), 1);
}

TEST_F(AccessTest, UserListRefusesReservedNamesAndAFullTable) {
    EXPECT_EQ(ZEXconfig_access_users_create(&acc().users, "root", candidate(), &err_), -1);
    EXPECT_EQ(text(), "can not create 'root' user. This name is reserved");
    // Slot 0 is taken by admin, so the 15 names u1 to u15 fill the table of 16 and each must get
    // slot 1 or higher. The next name, u16, finds no room.
    for (int i = 1; i < 16; ++i)
        ASSERT_GE(ZEXconfig_access_users_create(&acc().users, ("u" + std::to_string(i)).c_str(), candidate(), &err_), 1);
    EXPECT_EQ(ZEXconfig_access_users_create(&acc().users, "u16", candidate(), &err_), -1);
    EXPECT_EQ(text(), "Maximum number of users: 16, delete some first");
}

// All of these configurations load without error and are refused by the area check afterwards. The
// parser takes the values as they come, so a rule placed only in the check does not guard a load.
TEST_F(AccessTest, UsersCheckRefusesBadHashesAndSecondTechsupport) {
    // A real hash is needed in the techsupport cases: the password rules would otherwise refuse
    // the user before the mode rules are reached. The second case removes its last character to
    // get a text that looks right but has the wrong length.
    const std::string good = sha512("Pass-1234");
    const struct {
        std::string users, message;
    } cases[] = {
        {R"("bob":{"hash":"$5$salt$abcdef"})", "check user bob: password is not valid sha-512 hash"},
        {R"("bob":{"hash":")" + good.substr(0, good.size() - 1) + R"("})", "check user bob: password is not valid sha-512 hash"},
        {R"("bob":{"perm_level":3})", "Please specify password for user 'bob'"},
        {R"("t1":{"hash":")" + good + R"(","user-mode":"techsupport"},"t2":{"hash":")" + good +
             R"(","user-mode":"techsupport"})",
         "check user mode: only one user can have mode techsupport"},
        {R"("t1":{"hash":")" + good + R"(","user-mode":"techsupport","ssh-authentication-method":"both"})",
         "check users: user 't1' mode techsupport must have ssh authentication method password"},
    };
    for (const auto &c : cases) {
        // Loads add up, so without the reset the bad user of one case would still be there in the
        // next and its message could come first.
        zex::test::reset_root(candidate());
        ASSERT_EQ(load(R"({"access":{"users":{)" + c.users + "}}}"), 0) << c.users << captured();
        EXPECT_EQ(check(), -1) << c.users;
        EXPECT_EQ(text(), c.message);
    }
}

// The check of a key name looks at the file system when it runs. The same configuration is refused
// while bob.pub is missing and passes once the file is there, with no new load between.
TEST_F(AccessTest, PublicKeysMustBeRegularFilesInTheKeyDirectory) {
    const std::string good = sha512("Pass-1234");
    ASSERT_EQ(load(R"({"access":{"users":{"bob":{"hash":")" + good + R"(","pubkeys":{"bob.pub":{}}}}}})"), 0) << captured();
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "The pubkey 'bob.pub' is not found at 'crypto:public-key/'");
    key_file("bob.pub");
    EXPECT_EQ(check(), 0) << text();
    // A link out of the directory is not followed.
    const std::string dir = file("mnt/config/etc/crypto/public-key");
    // The target of the link is an existing regular file. A check that followed links would accept
    // the key, so the refusal shows that the entry itself is examined.
    zex::test::write_file(file("outside.pub"), "x");
    ASSERT_EQ(symlink(file("outside.pub").c_str(), (dir + "/link.pub").c_str()), 0);
    // The reset removes bob.pub from the configuration, which leaves link.pub as the one key that
    // the check can refuse.
    zex::test::reset_root(candidate());
    ASSERT_EQ(load(R"({"access":{"users":{"bob":{"hash":")" + good + R"(","pubkeys":{"link.pub":{}}}}}})"), 0);
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "The pubkey 'link.pub' is not found at 'crypto:public-key/'");
    // A name that leaves the directory is refused as not found.
    ZEXconfig_access_user_pubkey_t k{};
    ZEXconfig_init_access_user_pubkey(&k, nullptr);
    ZEXconfig_access_user_pubkey_name_set(&k, "../outside.pub");
    EXPECT_EQ(ZEXconfig_check_access_user_pubkey(cfgs(), &k, &err_), -1);
    // names-get lists the regular files only.
    char *buf = nullptr;
    uint32_t size = 0, len = 0;
    // The names come from the directory and not from the user's records: the user now lists
    // link.pub, yet the answer is bob.pub. The buffer starts out null, is allocated by the call
    // and must be freed here. Each name is followed by a space, the last one included.
    ASSERT_EQ(ZEXconfig_access_user_pubkeys_names_get(candidate(), &acc().users.element[1].pubkeys, nullptr, &buf, &size, &len), 0);
    EXPECT_EQ(std::string(buf, len), "bob.pub ");
    free(buf);
}

// The user name is written straight into an unused slot, so the SSH rule can be tried on the name
// "remote" without going through the user list's create.
TEST_F(AccessTest, KeysForRootAndRemoteAreRefused) {
    ZEXconfig_access_user_t &u = acc().users.element[1];
    ZEXconfig_access_user_name_set(&u, "remote");
    EXPECT_EQ(ZEXconfig_check_access_user_ssh_authentication_method(candidate(), &u, nullptr, 0, &err_), -1);
    EXPECT_EQ(text(), "can't create ssh authentication for default user 'remote'");
    // create does not look for a key of the same name. Using "k" each time therefore takes the
    // slots 0 to 9 in order, and the eleventh call meets the limit of 10.
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(ZEXconfig_access_user_pubkeys_create(&u.pubkeys, "k", candidate(), &err_), i);
    EXPECT_EQ(ZEXconfig_access_user_pubkeys_create(&u.pubkeys, "k", candidate(), &err_), -1);
    EXPECT_EQ(text(), "Maximum number of public keys: 10, delete some first");
    ZEXobject_clear(&u.pubkeys);
}

// ---- enable passwords -------------------------------------------------------------

TEST_F(AccessTest, EnablePasswordNamesMapToTheirLevels) {
    // The slot of an enable password follows from its level: slot = level - 2. "enable 2" is slot
    // 0 and "enable 15" is slot 13, and the levels 1 and 16 on either side have no slot. Words
    // after the level are ignored by the search.
    void *l = &acc().enable_passwords;
    EXPECT_EQ(ZEXconfig_access_enable_passwords_search(l, "enable 2", candidate(), nullptr), 0);
    EXPECT_EQ(ZEXconfig_access_enable_passwords_search(l, "enable 15", candidate(), nullptr), 13);
    EXPECT_EQ(ZEXconfig_access_enable_passwords_search(l, "enable 15 extra", candidate(), nullptr), 13);
    EXPECT_EQ(ZEXconfig_access_enable_passwords_search(l, "enable 1", candidate(), nullptr), -1);
    EXPECT_EQ(ZEXconfig_access_enable_passwords_search(l, "enable 16", candidate(), nullptr), -1);
    EXPECT_EQ(ZEXconfig_access_enable_passwords_create(l, "level 3", candidate(), &err_), -1);
    EXPECT_EQ(text(), "Invalid name of enable password");
    // The name is built back from the slot by the same rule, 13 + 2 = 15, so an entry must not be
    // moved to another slot.
    EXPECT_STREQ(ZEXconfig_access_enable_password_name_get(&acc().enable_passwords.element[13]), "enable 15");
}

// ---- the lock-out test -----------------------------------------------------------

TEST_F(AccessTest, LockOutNeedsOneLineThatReachesLevel15) {
    // With the built-in admin switched off nobody in a fresh configuration reaches level 15, which
    // is what the check must refuse.
    candidate()->system.adminuser_enable = 0;
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check users: must be access with privilege level 15");
    // A level of 15 for remote users is enough on its own. It is set back to 1 afterwards, so that
    // the cases which follow cannot pass because of it.
    acc().remote_perm_lvl = 15;
    EXPECT_EQ(check(), 0) << text();
    acc().remote_perm_lvl = 1;
    // A level-5 user and the level-15 enable password open every line.
    ASSERT_EQ(load(R"({"access":{"users":{"ops":{"hash":")" + sha512("Pass-1") + R"(","perm_level":5}}}})"), 0);
    // The level-5 user can log in but has no way up to level 15 yet. Adding the "enable 15"
    // password is what lets the next check pass; neither of the two would be enough alone.
    EXPECT_EQ(check(), -1);
    ASSERT_EQ(load(R"({"access":{"enable-passwords":{"enable 15":{"hash":")" + sha512("Pass-2") + R"("}}}})"), 0);
    EXPECT_EQ(check(), 0) << text();
    // A login list naming a server-side method keeps its line open.
    zex::test::reset_root(candidate());
    // The switch is set again because the reset has put a fresh root in place, with the built-in
    // admin back in it.
    candidate()->system.adminuser_enable = 0;
    ASSERT_EQ(load(R"({"access":{"radius-servers":{"10.0.0.1":{"key":null}},"aaa-login-lists":{"remote":{"methods":["radius"]}},
                       "lines":{"ssh":{"login-list":"remote"}}}})"), 0) << captured();
    // The rule for one line is called directly with the names of its login list and its enable
    // list. A login list that does not exist gives -1, so a wrong name cannot count as a way in.
    EXPECT_EQ(ZEXconnfig_check_login_enable_line(cfgs(), "remote", "default"), 0);
    EXPECT_EQ(ZEXconnfig_check_login_enable_line(cfgs(), "missing", "default"), -1);
}

// A method naming a server kind with no server refuses the line.
TEST_F(AccessTest, LineMethodsNeedTheirServers) {
    ASSERT_EQ(load(R"({"access":{"aaa-login-lists":{"remote":{"methods":["tacacs","radius"]}},
                       "lines":{"telnet":{"login-list":"remote"}}}})"), 0) << captured();
    // The methods are tested in the order of the list and the first one without a server is
    // reported. With "tacacs","radius" the TACACS text comes first, and the RADIUS text appears
    // once a TACACS server has been loaded.
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check line telnet: configure at least one TACACS server for authentication login");
    ASSERT_EQ(load(R"({"access":{"tacacs-servers":{"10.0.0.2":{}}}})"), 0) << captured();
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check line telnet: configure at least one RADIUS server for authentication login");
    ASSERT_EQ(load(R"({"access":{"radius-servers":{"10.0.0.1":{"usage":"pptp"}}}})"), 0) << captured();
    EXPECT_EQ(check(), -1) << "a PPTP server does not serve logins";
    // The usage is changed in the record itself. The server now counts for logins, and the check
    // moves on to the next rule, which asks for its password.
    acc().radius_servers.element[0].usage = 2;
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "Please specify password for RADIUS server 10.0.0.1");
}

// Naming an LDAP server is not enough for the method: the root DN with its password comes first
// and the base DN after that. Each step here supplies what the last message asked for and expects
// the next one.
TEST_F(AccessTest, LdapMethodNeedsItsCredentials) {
    ASSERT_EQ(load(R"({"access":{"ldap-servers":{"10.0.0.3":{}},"aaa-enable-lists":{"dir":{"methods":["ldap"]}},
                       "lines":{"console":{"enable-list":"dir"}}}})"), 0) << captured();
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check line console: configure LDAP 'root-dn' credentials for authentication enable");
    // The DN is written straight into the field, past the attribute check, because the line rule
    // under test looks at what is stored.
    put_dn(acc().ldap_server_global.root_dn, "cn=admin,dc=example,dc=com");
    ASSERT_EQ(ZEXconfig_password_parse("bind-secret", 0, &acc().ldap_server_global.root_password), 0);
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check line console: configure LDAP 'base-dn' for authentication enable");
}

// ---- servers -------------------------------------------------------------------

TEST_F(AccessTest, ServerCreateRefusesAddressClassesAndMissingVrfs) {
    // The create functions share one signature with void pointers, so a single table can drive the
    // three kinds of server. Each row pairs a list with the create that belongs to it; the
    // compiler cannot catch a mismatch.
    const struct {
        void *list;
        int (*create)(void *, const char *, void *, ZEXobject_error_description *);
        const char *name, *message;
    } cases[] = {
        // RADIUS tests the reserved class first; the local network control block is multicast only.
        {&acc().radius_servers, ZEXconfig_access_radius_servers_create, "0.1.0.5", "check 'radius server': reserved address can not be used"},
        {&acc().radius_servers, ZEXconfig_access_radius_servers_create, "224.0.0.5", "check 'radius server': multicast address can not be used"},
        {&acc().tacacs_servers, ZEXconfig_access_tacacs_servers_create, "224.0.0.5", "check 'tacacs server': multicast address can not be used"},
        {&acc().radius_servers, ZEXconfig_access_radius_servers_create, "10.0.0.1 blue", "check 'radius server': VRF 'blue' does not exist"},
        {&acc().tacacs_servers, ZEXconfig_access_tacacs_servers_create, "127.0.0.1", "check 'tacacs server': loopback address can not be used"},
        {&acc().ldap_servers, ZEXconfig_access_ldap_servers_create, "255.255.255.255", "check 'ldap server': global broadcast address can not be used"},
    };
    for (const auto &c : cases) {
        ZEXobject_error_description_clear(&err_);
        EXPECT_EQ(c.create(c.list, c.name, candidate(), &err_), -1) << c.name;
        EXPECT_EQ(text(), c.message);
    }
    // RADIUS accepts the loopback address that TACACS refuses in the table above. The answer 0
    // also shows that the refused creates took no slot.
    EXPECT_EQ(ZEXconfig_access_radius_servers_create(&acc().radius_servers, "127.0.0.1", candidate(), &err_), 0);
    // create does not refuse an address that is already in the list, so the same one can fill
    // slots 1 to 7. With the loopback server in slot 0 that makes the 8 allowed.
    for (int i = 1; i < 8; ++i)
        ASSERT_EQ(ZEXconfig_access_radius_servers_create(&acc().radius_servers, "10.0.0.9", candidate(), &err_), i);
    EXPECT_EQ(ZEXconfig_access_radius_servers_create(&acc().radius_servers, "10.0.0.9", candidate(), &err_), -1);
    EXPECT_EQ(text(), "Maximum number of RADIUS servers: 8, delete some first");
}

// A key without any word: alloc and search log the kind's look-up line,
// create and name set its own.
TEST_F(AccessTest, NamelessServerKeysAreLoggedByKindAndStep) {
    // The expected lines are debug messages of the configuration module, so its debug output is
    // switched on first.
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 1, 1);
    using Fn = int (*)(void *, const char *, void *, ZEXobject_error_description *);
    // The look-up text and the text of create and name set are kept apart because they differ for
    // TACACS, where one is written in capitals and the other is not. For the other two kinds they
    // are the same.
    const struct {
        void *list;
        Fn alloc, search, create;
        int (*name_set)(void *, const char *);
        void *server;
        const char *kind, *lookup, *own;
    } kinds[] = {
        {&acc().radius_servers, ZEXconfig_access_radius_servers_alloc, ZEXconfig_access_radius_servers_search,
         ZEXconfig_access_radius_servers_create, ZEXconfig_access_radius_server_name_set, &acc().radius_servers.element[0],
         "radius", "radius server not format 'IP [VRF]'", "radius server not format 'IP [VRF]'"},
        {&acc().tacacs_servers, ZEXconfig_access_tacacs_servers_alloc, ZEXconfig_access_tacacs_servers_search,
         ZEXconfig_access_tacacs_servers_create, ZEXconfig_access_tacacs_server_name_set, &acc().tacacs_servers.element[0],
         "tacacs", "TACACS server not format 'IP [VRF]'", "tacacs server not format 'IP [VRF]'"},
        {&acc().ldap_servers, ZEXconfig_access_ldap_servers_alloc, ZEXconfig_access_ldap_servers_search,
         ZEXconfig_access_ldap_servers_create, ZEXconfig_access_ldap_server_name_set, &acc().ldap_servers.element[0],
         "ldap", "LDAP server not format 'address [VRF]'", "LDAP server not format 'address [VRF]'"},
    };
    for (const auto &k : kinds) {
        // The log is cleared for each kind and later compared as a whole. This proves that each of
        // the four calls writes exactly one line and that the lines come in call order.
        ZEXlog_capture_clear();
        EXPECT_EQ(k.alloc(k.list, " ", candidate(), &err_), -1) << k.kind;
        EXPECT_EQ(k.search(k.list, " ", candidate(), &err_), -1) << k.kind;
        EXPECT_EQ(k.create(k.list, " ", candidate(), &err_), -1) << k.kind;
        k.name_set(k.server, " ");
        // The prefix stops after "_server" because the function names part there: "s_alloc>"
        // completes ZEXconfig_access_radius_servers_alloc, and "_name_set>" completes
        // ZEXconfig_access_radius_server_name_set.
        const std::string p = zex::test::cat("%ZEX_CONFIG-D-DBG: <ZEXconfig_access_", k.kind, "_server");
        EXPECT_EQ(captured(), zex::test::cat(p, "s_alloc> ", k.lookup, "\n", p, "s_search> ", k.lookup, "\n", p,
                                             "s_create> ", k.own, "\n", p, "_name_set> ", k.own, "\n"));
    }
}

// The range checks of the server settings: each bound passes, one past it is
// refused with the setting's own text.
TEST_F(AccessTest, ServerSettingRangesRefuseWithTheirTexts) {
    // One server of each kind is loaded because the texts of the per-server settings name the
    // server by its address.
    ASSERT_EQ(load(R"({"access":{"radius-servers":{"10.0.0.1":{}},"tacacs-servers":{"10.0.0.2":{}},
                       "ldap-servers":{"10.0.0.3":{}}}})"), 0) << captured();
    void *radius = &acc().radius_servers.element[0], *tacacs = &acc().tacacs_servers.element[0],
         *ldap = &acc().ldap_servers.element[0];
    using Check = int (*)(void *, void *, const void *, uint32_t, ZEXobject_error_description *);
    // The node is what the setting belongs to: the access area for the global settings and the
    // server's record for the others. low and high are both allowed values.
    const struct {
        Check check;
        void *node;
        uint32_t low, high;
        const char *text;
    } cases[] = {
        {ZEXconfig_check_access_radius_server_global_timeout, &acc(), 1, 30,
         "check global RADIUS server parameters: 'timeout' should be in the range of 1-30"},
        {ZEXconfig_check_access_radius_server_global_retransmit, &acc(), 1, 10,
         "check global RADIUS server parameters: 'retransmit' should be in the range of 1-10"},
        {ZEXconfig_check_access_radius_server_timeout, radius, 1, 30,
         "check RADIUS server 10.0.0.1: 'timeout' should be in the range of 1-30"},
        {ZEXconfig_check_access_tacacs_server_global_timeout, &acc(), 1, 30,
         "check global TACACS server parameters: 'timeout' should be in the range of 1-30"},
        {ZEXconfig_check_access_tacacs_server_timeout, tacacs, 1, 30,
         "check TACACS server 10.0.0.2: 'timeout' should be in the range of 1-30"},
        {ZEXconfig_check_access_tacacs_server_port, tacacs, 1, 65535,
         "check TACACS server 10.0.0.2: 'port' should be in the range of 1-65535"},
        {ZEXconfig_check_access_ldap_server_port, ldap, 1, 65535,
         "check LDAP server 10.0.0.3: 'port' should be in the range of 1-65535"},
        {ZEXconfig_check_access_ldap_server_global_bind_timeout, &acc(), 1, 30,
         "check global LDAP server parameters: 'bind-timeout' should be in the range of 1-30"},
        {ZEXconfig_check_access_ldap_server_global_search_timeout, &acc(), 0, 30,
         "check global LDAP server parameters: 'search-timeout' should be in the range of 0-30"},
    };
    for (const auto &c : cases) {
        for (uint32_t v : {c.low, c.high}) {
            ZEXobject_error_description_clear(&err_);
            EXPECT_EQ(c.check(candidate(), c.node, &v, sizeof v, &err_), 0) << c.text << " " << v;
        }
        // For the range 1-30 these are 0 and 31. For a low bound of 0 the subtraction wraps to
        // 4294967295, which is not a value just below the range, so the loop leaves it out and
        // tries 31 alone.
        const uint32_t past[] = {c.low - 1, c.high + 1};
        for (uint32_t v : past) {
            if (c.low == 0 && v == past[0]) continue;  // no value below 0
            ZEXobject_error_description_clear(&err_);
            EXPECT_EQ(c.check(candidate(), c.node, &v, sizeof v, &err_), -1) << c.text << " " << v;
            EXPECT_EQ(text(), c.text) << v;
        }
    }
}

TEST_F(AccessTest, ServersAreNamedByAddressAndVrf) {
    ASSERT_EQ(load(R"({"vrfs":{"blue":{}},"access":{"radius-servers":{"10.0.0.1":{"key":null},"10.0.0.1 blue":{}},
                       "tacacs-servers":{"2001:db8::2":{},"2001:db8::1":{},"10.1.1.1":{}}}})"), 0) << captured();
    void *r = &acc().radius_servers;
    EXPECT_EQ(ZEXconfig_access_radius_servers_search(r, "10.0.0.1", candidate(), nullptr), 0);
    EXPECT_EQ(ZEXconfig_access_radius_servers_search(r, "10.0.0.1 blue extra", candidate(), nullptr), 1);
    EXPECT_STREQ(ZEXconfig_access_radius_server_name_get(&acc().radius_servers.element[1]), "10.0.0.1 blue");
    char *buf = nullptr;
    uint32_t size = 0, len = 0;
    ASSERT_EQ(ZEXconfig_access_tacacs_servers_names_get(candidate(), &acc().tacacs_servers, "ipv6", &buf, &size, &len), 0);
    EXPECT_EQ(std::string(buf, len), "2001:db8::1 2001:db8::2 ");
    free(buf);
    ZEXconfig_vrf_user_t u{};
    // The count is 1 because the server without a VRF does not use blue, although it has the same
    // address.
    EXPECT_EQ(ZEXconfig_vrf_users_radius_servers(candidate(), "blue", &u), 1);
    EXPECT_STREQ(u.text[0], "10.0.0.1 blue");
}

// The VRF deletion guard reaches the real server lists.
TEST_F(AccessTest, VrfGuardRefusesAVrfThatAServerUses) {
    ASSERT_EQ(load(R"({"vrfs":{"blue":{}},"access":{"tacacs-servers":{"10.0.0.2 blue":{}}}})"), 0) << captured();
    // The slot is looked up by name, so the test does not depend on which slots the VRF list fills
    // by itself.
    const int v = ZEXconfig_vrfs_search(&candidate()->vrfs, "blue", candidate(), nullptr);
    ASSERT_GE(v, 0);
    // Resetting the VRF's record is how it gets deleted, so the guard sits in that call. The
    // message is searched for and not compared whole, which leaves room for other text around it.
    EXPECT_NE(ZEXconfig_vrf_default(&candidate()->vrfs.element[v], candidate(), &err_, 0), 0);
    EXPECT_NE(text().find("VRF 'blue' is used in TACACS server '10.0.0.2 blue'"), std::string::npos) << text();
}

// LDAP servers may be named by DNS host names, which the other servers refuse.
TEST_F(AccessTest, LdapServersMayBeNamedByHostNames) {
    // The port gets a static address because one of the servers uses it as its source, and a
    // source interface without any address is refused by the check.
    ASSERT_EQ(load(R"({"vrfs":{"blue":{}},"interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"}}},
                       "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"192.0.2.1/24":{}}}}},
                       "access":{"ldap-servers":{"Dir.Example.com blue":{"port":389},"10.0.0.3":{},
                                                 "ldap2.example.com":{"ip-source":{"type":3,"value":"gigabitethernet 1/0/1"}}}}})"),
              0)
        << captured();
    EXPECT_EQ(check(), 0) << text();
    void *l = &acc().ldap_servers;
    // Host names are matched without regard to case and to a final dot, so "DIR.example.com."
    // finds the server loaded as "Dir.Example.com". The record itself holds the lower-case form,
    // as the name read back shows.
    EXPECT_EQ(ZEXconfig_access_ldap_servers_search(l, "DIR.example.com. blue", candidate(), nullptr), 0);
    EXPECT_EQ(ZEXconfig_access_ldap_servers_search(l, "dir.example.com", candidate(), nullptr), -1) << "another VRF";
    EXPECT_STREQ(ZEXconfig_access_ldap_server_name_get(&acc().ldap_servers.element[0]), "dir.example.com blue");
    // Each filter gives the servers of its own kind, in order. An unknown request such as "name"
    // gives an empty list and a result of 0, not an error.
    const struct {
        const char *request, *names;
    } lists[] = {{"dns", "dir.example.com ldap2.example.com "}, {"ipv4", "10.0.0.3 "}, {"ipv6", ""}, {"name", ""}};
    for (const auto &c : lists) {
        char *buf = nullptr;
        uint32_t size = 0, len = 0;
        ASSERT_EQ(ZEXconfig_access_ldap_servers_names_get(candidate(), l, c.request, &buf, &size, &len), 0) << c.request;
        // The buffer may still be null when no name was written, and a std::string must not be
        // built from a null pointer, hence the empty text in its place. free accepts null.
        EXPECT_EQ(std::string(buf ? buf : "", len), c.names) << c.request;
        free(buf);
    }
    EXPECT_EQ(acc().ldap_servers.element[2].address.version, NETWORK_IP_VERSION_DNS);
    // The address classes do not apply to a name; its VRF must exist.
    EXPECT_EQ(ZEXconfig_access_ldap_servers_create(l, "dir.example.com red", candidate(), &err_), -1);
    EXPECT_EQ(text(), "check 'ldap server': VRF 'red' does not exist");
    // The same host name without a VRF is a new server. It gets slot 3, right after the three that
    // were loaded, so the refused create before it left nothing behind.
    EXPECT_EQ(ZEXconfig_access_ldap_servers_create(l, "dir.example.com", candidate(), &err_), 3);

    // Names that are no host names are refused, and RADIUS and TACACS+ take no names.
    SYSLOG_flags_reset(1, 1);
    // The log is cleared so that the comparison below sees these four calls and nothing of the
    // checks before them.
    ZEXlog_capture_clear();
    // An underscore and a leading hyphen are not allowed in a host name. The two LDAP functions
    // word the failure differently, "address" in create and "ip address" in alloc, and the
    // comparison holds both to their own wording.
    EXPECT_EQ(ZEXconfig_access_ldap_servers_create(l, "dir_1.example.com", candidate(), &err_), -1);
    EXPECT_EQ(ZEXconfig_access_ldap_servers_alloc(l, "-dir.example.com", candidate(), &err_), -1);
    EXPECT_EQ(ZEXconfig_access_radius_servers_create(&acc().radius_servers, "radius.example.com", candidate(), &err_), -1);
    EXPECT_EQ(ZEXconfig_access_tacacs_servers_search(&acc().tacacs_servers, "tacacs.example.com", candidate(), nullptr), -1);
    EXPECT_EQ(captured(),
              "%ZEX_CONFIG-D-DBG: <ZEXconfig_access_ldap_servers_create> cannot parse address 'dir_1.example.com'\n"
              "%ZEX_CONFIG-D-DBG: <ZEXconfig_access_ldap_servers_alloc> cannot parse ip address '-dir.example.com'\n"
              "%ZEX_CONFIG-D-DBG: <ZEXconfig_access_radius_servers_create> cannot parse ip address 'radius.example.com'\n"
              "%ZEX_CONFIG-D-DBG: <ZEXconfig_access_tacacs_servers_search> cannot parse ip address 'tacacs.example.com'\n");
    // Switches the debug lines of this test off again, so that they do not go on into the output
    // of later tests.
    SYSLOG_flags_reset(1, 0);
}

// The source of a server named by a host name may hold an address of either
// version, since the name may resolve to either; it must hold one.
TEST_F(AccessTest, LdapHostNameSourceNeedsAnAddress) {
    ASSERT_EQ(load(R"({"interfaces":{"loopbacks":{"loopback 3":{}}},
                       "access":{"ldap-servers":{"dir.example.com":{"ip-source":{"type":3,"value":"loopback 3"}}}}})"),
              0)
        << captured();
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check LDAP server dir.example.com source-interface: source-interface 'loopback 3' does not have IP "
                      "address and DHCP client is disabled");
    // An IPv6 address alone is added. The check now passes, so the source does not need one
    // address of each version.
    ASSERT_EQ(load(R"({"ip-interfaces":{"ifaces":{"loopback 3":{"ipv6-enable":true,"static-addrs":{"2001:db8:3::1/128":{}}}}}})"),
              0)
        << captured();
    EXPECT_EQ(check(), 0) << text();
}

// The valid names show an escaped comma inside a value, a numeric attribute type and two
// attributes joined by "+". The refused ones have no "=", an empty type, nothing after the last
// comma, or a backslash before a letter that cannot be escaped.
TEST_F(AccessTest, LdapDistinguishedNames) {
    const struct {
        const char *dn;
        int valid;
    } cases[] = {{"dc=example,dc=com", 1}, {"cn=John\\, Smith,ou=people", 1}, {"2.5.4.3=x", 1}, {"cn=a+sn=b,dc=x", 1},
                 {"example.com", 0},       {"=x", 0},                          {"cn=a,", 0},        {"cn=a\\q", 0}};
    for (const auto &c : cases) EXPECT_EQ(ZEXconfig_access_ldap_dn_is_valid(c.dn), c.valid) << c.dn;
    ZEXconfig_access_ldap_server_global_t &g = acc().ldap_server_global;
    // An empty DN gets its own message, ahead of the one for bad syntax. The rules are given the
    // whole 256-byte field, not the length of the text in it.
    char empty[256] = {};
    EXPECT_EQ(ZEXconfig_check_access_ldap_server_global_base_dn(candidate(), &g, empty, 256, &err_), -1);
    EXPECT_EQ(text(), "check global LDAP server parameters: 'base-dn' value is empty");
    char bad[256] = "example";
    EXPECT_EQ(ZEXconfig_check_access_ldap_server_global_root_dn(candidate(), &g, bad, 256, &err_), -1);
    EXPECT_EQ(text(), "check global LDAP server parameters: 'bind authenticate root-dn' is invalid distinguished name");
    // Encryption cannot be switched on before a certificate is set. The order matters for whoever
    // enters the settings one at a time.
    uint8_t on = 1;
    EXPECT_EQ(ZEXconfig_check_access_ldap_server_global_ssl_enable(candidate(), &g, &on, 1, &err_), -1);
    EXPECT_EQ(text(), "check global LDAP server parameters: set 'ssl certificate' first");
}

// ---- aliases, privileges, accounting, source VRFs --------------------------------

TEST_F(AccessTest, AliasesAreUniqueIgnoringCaseAndNeedCommandAndMode) {
    // Creation and search treat case differently. "SH" cannot be created beside "sh", yet
    // searching for "SH" finds nothing, so a failed search does not mean that the name is free.
    ASSERT_EQ(load(R"({"access":{"aliases":{"sh":{"mode":"exec","command":"show"}}}})"), 0) << captured();
    EXPECT_EQ(ZEXconfig_access_aliases_create(&acc().aliases, "SH", candidate(), &err_), -1);
    EXPECT_EQ(text(), "Alias 'SH' duplicates alias 'sh'");
    EXPECT_EQ(ZEXconfig_access_aliases_search(&acc().aliases, "SH", candidate()), -1);
    EXPECT_EQ(check(), 0) << text();
    // The second load adds "wr" beside the valid "sh". It has a command but no mode, which the
    // loader accepts and the check refuses.
    ASSERT_EQ(load(R"({"access":{"aliases":{"wr":{"command":"write"}}}})"), 0) << captured();
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "Please specify mode for alias 'wr'");
}

// The key of a command privilege is one text, "<mode> <command>". The parser splits it at the
// first word and answers 0 when it succeeds and 1 when it fails: no command after the mode, an
// unknown mode, or a command that does not fit its buffer.
TEST_F(AccessTest, CommandPrivilegeKeysAndLevels) {
    int32_t mode = 0;
    char command[96];
    EXPECT_EQ(ZEXconfig_access_command_name_string_parse("exec show running-config all", &mode, command, sizeof command), 0);
    EXPECT_STREQ(command, "show running-config all");
    EXPECT_EQ(ZEXconfig_access_command_name_string_parse("exec", &mode, command, sizeof command), 1);
    EXPECT_EQ(ZEXconfig_access_command_name_string_parse("nomode show", &mode, command, sizeof command), 1);
    // 96 characters would fill the 96-byte buffer and leave no room for the terminator. The
    // command is refused and not shortened, since a cut text would set the privilege of another
    // command.
    EXPECT_EQ(ZEXconfig_access_command_name_string_parse(("exec " + std::string(96, 'c')).c_str(), &mode, command, sizeof command), 1)
        << "a command longer than its field is refused";
    ASSERT_EQ(load(R"({"access":{"commands":{"exec show":{"permission":5},"config hostname":{}}}})"), 0) << captured();
    EXPECT_GE(ZEXconfig_access_commands_search(&acc().commands, "exec show", candidate()), 0);
    // Each pair is a level and whether it must be refused: 0 and 16 lie just outside the range, 1
    // and 15 are its ends.
    const uint32_t levels[][2] = {{0, 1}, {1, 0}, {15, 0}, {16, 1}};
    for (const auto &l : levels)
        EXPECT_EQ(ZEXconfig_check_access_command_permission(candidate(), acc().commands.element[0], &l[0], 4, &err_), l[1] ? -1 : 0);
    // The loop above leaves the text of its last refusal in the record, so it is cleared before
    // the next message is compared.
    ZEXobject_error_description_clear(&err_);
    // "exec show" was given level 5, but "config hostname" was loaded without a level, and that is
    // the entry the check names.
    EXPECT_EQ(ZEXconfig_check_access_commands(cfgs(), &acc().commands, &err_), -1);
    EXPECT_EQ(text(), "Incorrect privilege level at config hostname");
    // The name is "<mode> <command>" with at most 95 characters of the
    // command, also from a record whose command field is full.
    auto *c = acc().commands.element[0];
    // The lengths cover an empty command, a very short one and both sides of the 95-character
    // limit. The terminator is written only when it lies inside the field, so the longest case can
    // leave the field without one.
    for (const size_t n : {size_t{0}, size_t{1}, size_t{94}, size_t{95}, size_t{96}}) {
        memset(c->command, 'x', sizeof c->command);
        if (n < sizeof c->command) c->command[n] = '\0';
        char want[128];
        // The precision in %.95s does more than shorten the text: it stops snprintf after 95
        // bytes, so it does not read on past a field that has no terminator.
        snprintf(want, sizeof want, "%s %.95s", ZEXconfig_access_command_mode_stringize(c->mode), c->command);
        EXPECT_STREQ(ZEXconfig_access_command_name_get(c), want) << n;
    }
}

// Accounting methods and source VRFs refer to things set up elsewhere: a server of the kind, or a
// VRF of that name. Loading does not test these references, so they are found missing when the
// area is checked.
TEST_F(AccessTest, AccountingAndSourceVrfsNeedWhatTheyName) {
    ASSERT_EQ(load(R"({"access":{"aaa-accounting":{"login-methods":["none","tacacs"]}}})"), 0) << captured();
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check aaa accounting login: configure at least one TACACS server for accounting login");
    // The same method in both entries, passed as raw memory: 8 bytes for two 32-bit values.
    uint32_t twice[2] = {1, 1};
    EXPECT_EQ(ZEXconfig_check_access_aaa_accounting_login_methods(candidate(), &acc().aaa_accounting, twice, 8, &err_), -1);
    EXPECT_EQ(text(), "check aaa accounting login: each method can appear only once in a list");
    zex::test::reset_root(candidate());
    // Neither VRF exists. The check stops at the first one it meets, which is that of SSH, so the
    // text says nothing about SCP.
    ASSERT_EQ(load(R"({"access":{"source-vrf":{"ssh":"red","scp":"green"}}})"), 0) << captured();
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check 'ip ssh source-vrf': VRF 'red' does not exist");
}

// The FTP client's source address must be on an interface of the VRF that
// FTP is given; without a source address any existing VRF will do.
TEST_F(AccessTest, FtpSourceVrfHoldsTheFtpSourceAddress) {
    constexpr const char *kAddresses = R"("vrfs":{"blue":{}},
        "interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"},
                               "gigabitethernet 1/0/2":{"port-mode":"routerport","vrf-instance":"blue"}}},
        "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"198.51.100.1/24":{}}},
                                   "gigabitethernet 1/0/2":{"static-addrs":{"10.1.0.1/24":{}}}}})";
    const struct {
        const char *vrf, *source, *why;  // why: null when accepted
    } cases[] = {
        {"blue", nullptr, nullptr},
        {"blue", "10.1.0.1", nullptr},
        {"blue", "198.51.100.1",
         "check 'ip ftp source-vrf': ip ftp source-ip '198.51.100.1' is not present on any of the interfaces and not used as "
         "VRRP address in VRF 'blue'"},
        {"red", "10.1.0.1", "check 'ip ftp source-vrf': VRF 'red' does not exist"},
    };
    for (const auto &c : cases) {
        zex::test::reset_root(candidate());
        // This local string hides the fixture's text() inside the loop, which is why the message
        // is read through this->text() below.
        std::string text = std::string("{") + kAddresses + R"(,"access":{"source-vrf":{"ftp":")" + c.vrf + R"("}})";
        // The source address is left out completely when the case has none, so the first case
        // tests an unset address and not an empty one.
        if (c.source) text += std::string(R"(,"remote-connect":{"ftp-client":{"source-addr":")") + c.source + R"("}})";
        ASSERT_EQ(load(text + "}"), 0) << text << captured();
        EXPECT_EQ(check(), c.why ? -1 : 0) << c.vrf << " " << (c.source ? c.source : "");
        EXPECT_EQ(this->text(), c.why ? c.why : "") << c.vrf << " " << (c.source ? c.source : "");
        // The units are compared just for the refusal over a missing address. An unknown VRF is
        // refused for the name alone.
        if (c.source && c.why && strcmp(c.vrf, "blue") == 0) {
            EXPECT_EQ(err_.units, 0x2u) << "the unit without the address";
        }
    }
    // The attribute check runs the rule as the area does; it belongs to FTP
    // alone, so another service may name that VRF.
    ASSERT_EQ(network_ip_parse_address("198.51.100.1", &candidate()->remote_connect.ftp_client.source_addr), 0);
    char blue[32] = "blue";
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_access_source_vrf_ftp(candidate(), &acc().source_vrf, blue, 32, &err_), -1);
    EXPECT_NE(text().find("ip ftp source-ip '198.51.100.1' is not present"), std::string::npos) << text();
    EXPECT_EQ(ZEXconfig_check_access_source_vrf_sftp(candidate(), &acc().source_vrf, blue, 32, &err_), 0);
}

// ---- the authentication guard --------------------------------------------------

TEST_F(AccessTest, AuthGuardNeedsBothLimitsOfAnEnabledService) {
    // "web" has no limits either, but it is not enabled, so the check does not ask for them. For
    // "ssh" the ban duration is asked for first and the number of attempts second, one message per
    // run.
    ASSERT_EQ(load(R"({"auth-guard":{"services":{"ssh":{"enable":true},"web":{"enable":false}}}})"), 0) << captured();
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_auth_guard(cfgs(), &candidate()->auth_guard, &err_), -1);
    EXPECT_EQ(text(), "check 'auth-guard service ssh': ban-duration is not set");
    ASSERT_EQ(load(R"({"auth-guard":{"services":{"ssh":{"ban-duration":60}}}})"), 0) << captured();
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_auth_guard(cfgs(), &candidate()->auth_guard, &err_), -1);
    EXPECT_EQ(text(), "check 'auth-guard service ssh': max-attempts is not set");
    char *buf = nullptr;
    uint32_t size = 0, len = 0;
    ASSERT_EQ(ZEXconfig_auth_guard_services_names_get(candidate(), &candidate()->auth_guard.services, nullptr, &buf, &size, &len), 0);
    // The service "web" was loaded with enable set to false and is not among the names.
    EXPECT_EQ(std::string(buf, len), "ssh ");
    free(buf);
    EXPECT_EQ(ZEXconfig_auth_guard_services_clear(&candidate()->auth_guard.services, 4), -1);
}

}  // namespace


namespace {

// kind says which member of value is in use, so the two must be set together. A prefix that cannot
// be parsed fails the test here and prints its text, which is clearer than a wrong overlap answer
// later.
ZEXconfig_access_address_t prefix_value(const char *text) {
    ZEXconfig_access_address_t v{};
    v.kind = ZEXconfig_access_address_prefix;
    EXPECT_EQ(network_ip_parse_prefix(text, &v.value.prefix), 0) << text;
    return v;
}
// The name is not looked up here, so a value can be made for a group that does not exist or with
// no name at all. The overlap test needs both.
ZEXconfig_access_address_t group_value(const char *name) {
    ZEXconfig_access_address_t v{};
    v.kind = ZEXconfig_access_address_group;
    snprintf(v.value.group, sizeof v.value.group, "%s", name);
    return v;
}

// The overlap of two access-address values, with groups of the configuration.
TEST_F(AccessTest, AccessAddressesOverlap) {
    ASSERT_EQ(load(R"({"object-group":{"networks":{"lan":{"prefixes":{"10.0.0.0/8":{}}},"far":{"prefixes":{"192.0.2.0/24":{}}}}}})"), 0)
        << captured();
    const ZEXconfig_access_address_t a = prefix_value("10.1.0.0/16"), b = prefix_value("10.0.0.0/8"),
                                     c = prefix_value("172.16.0.0/12"), lan = group_value("lan"), far = group_value("far"),
                                     empty = group_value(""), none{};
    EXPECT_EQ(ZEXconfig_access_addresses_are_OVERLAP(&a, &b, candidate()), 1);
    EXPECT_EQ(ZEXconfig_access_addresses_are_OVERLAP(&a, &c, candidate()), 0);
    EXPECT_EQ(ZEXconfig_access_addresses_are_OVERLAP(&lan, &a, candidate()), 1);
    EXPECT_EQ(ZEXconfig_access_addresses_are_OVERLAP(&far, &a, candidate()), 0);
    EXPECT_EQ(ZEXconfig_access_addresses_are_OVERLAP(&lan, &far, candidate()), 0);
    EXPECT_EQ(ZEXconfig_access_addresses_are_OVERLAP(&lan, &lan, candidate()), 1);
    const ZEXconfig_access_address_t missing = group_value("nosuch");
    // A group that does not exist, one without a name and a value that was never set all count as
    // covering no address. The answer is 0 and not an error code, so a caller cannot tell them
    // from a real "no overlap".
    EXPECT_EQ(ZEXconfig_access_addresses_are_OVERLAP(&missing, &a, candidate()), 0);
    EXPECT_EQ(ZEXconfig_access_addresses_are_OVERLAP(&empty, &a, candidate()), 0);
    EXPECT_EQ(ZEXconfig_access_addresses_are_OVERLAP(&none, &a, candidate()), 0);
    EXPECT_STREQ(err_.text, "") << "the test never writes the error record";
}

}  // namespace

namespace {

// A list that a line names cannot be reset; "default" always can.
TEST_F(AccessTest, MethodListsInUseByALineStay) {
    // A login list and an authorization list are both called "ops", but the SSH line names the
    // login list alone. This shows whether the search for users of a list keeps the kinds apart.
    ASSERT_EQ(load(R"({"access":{"aaa-login-lists":{"ops":{"methods":["local"]}},"aaa-author-lists":{"ops":{}},
                       "lines":{"ssh":{"login-list":"ops"}}}})"), 0) << captured();
    const int i = ZEXconfig_access_aaa_login_lists_search(&acc().aaa_login_lists, "ops", candidate(), nullptr);
    // Slot 0 belongs to "default", so a list made by the user must come after it.
    ASSERT_GE(i, 1);
    EXPECT_EQ(ZEXconfig_access_aaa_login_list_default(&acc().aaa_login_lists.element[i], candidate(), &err_, 0), -1);
    EXPECT_EQ(text(), "aaa authentication login 'ops' is used in line ssh");
    // An authorization list of the same name is not named by the line.
    ZEXconfig_access_aaa_author_list_t *author = acc().aaa_author_lists.element[1];
    // Authorization lists are held through pointers, unlike the login lists, so the slot is tested
    // before it is used.
    ASSERT_NE(author, nullptr);
    EXPECT_EQ(ZEXconfig_access_aaa_author_list_default(author, candidate(), &err_, 0), 0);
    // With the active flag gone the slot no longer counts as in use. For a named list, going back
    // to the default therefore means deletion, whereas the list "default" keeps its name and gets
    // its method back.
    EXPECT_FALSE(author->hdr.obj_flags & ZEXobject_flag_active);
    // "default" comes back with its one method, though every line uses it.
    acc().aaa_enable_lists.element[0].methods[0] = ZEXconfig_aaa_method_tacacs;
    // The method was changed to TACACS first, so that the reset has something to undo. Without
    // that the comparison with "local" would hold even if the call did nothing.
    EXPECT_EQ(ZEXconfig_access_aaa_enable_list_default(&acc().aaa_enable_lists.element[0], candidate(), &err_, 0), 0);
    EXPECT_EQ(acc().aaa_enable_lists.element[0].methods[0], uint32_t(ZEXconfig_aaa_method_local));
    EXPECT_STREQ(acc().aaa_enable_lists.element[0].name, "default");
    // Naming a list that does not exist is refused by the line's check.
    char missing[32] = "nosuch";
    // The rule receives the new value as an argument and looks the list up in the candidate, so
    // the line's stored setting is not needed for the refusal.
    EXPECT_EQ(ZEXconfig_check_access_lines_telnet_login_list(candidate(), &acc().lines.telnet, missing, 32, &err_), -1);
    EXPECT_EQ(text(), "check 'login authentication': login authentication list 'nosuch' does not exist");
    // 0 and 16 are the values next to the allowed levels 1 to 15.
    for (uint32_t lvl : {0u, 16u}) {
        EXPECT_EQ(ZEXconfig_check_access_remote_perm_lvl(candidate(), &acc(), &lvl, 4, &err_), -1);
        EXPECT_EQ(text(), "incorrect privilege level for remote user");
    }
    uint32_t twice[4] = {2, 2, 0, 0};
    EXPECT_EQ(ZEXconfig_check_access_aaa_login_list_methods(candidate(), &acc().aaa_login_lists.element[i], twice, 16, &err_), -1);
    EXPECT_EQ(text(), "check aaa authentication login 'ops': each method can appear only once in a list");
    EXPECT_EQ(ZEXconfig_check_access_aaa_login_list_methods(candidate(), &acc().aaa_login_lists.element[i], twice, 8, &err_), -1)
        << "a value of the wrong size";
}

}  // namespace
