// DAS servers and profiles: capacity, the port and VRF clash checks, the
// clients group, the server check of the access area, members that must
// name a server, load, save and the VRF guard.
#include "subscriber/fixture.hpp"

namespace {

// Helpers that find a DAS server by name in the candidate and set one of its attributes. The
// server is looked up again on each call, so the tests can go on using a name after the root has
// been reset and loaded anew.
class DasTest : public zex::test::SubscriberTest {
protected:
    ZEXconfig_access_das_server_t *server(const char *name) {
        const int i = ZEXconfig_access_das_servers_search(das_servers(), name, candidate());
        return i < 0 ? nullptr : &das_servers()->element[i];
    }
    // Sets one attribute from its text as a command does, checks included.
    int set(const char *server_name, const char *key, const char *text) {
        ZEXobject_error_description_clear(&err_);
        return ZEXobject_ATTR_set_from_text(candidate(), server(server_name), key, text, &err_, nullptr);
    }
};

TEST_F(DasTest, CapacitiesOfTheLists) {
    // The servers fill indexes 0 to 7, and the ninth create is refused. They stay for the rest of
    // the test, because the profile members further down must name servers that exist.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(create(das_servers(), ("s" + std::to_string(i)).c_str(), ZEXconfig_access_das_servers_create,
                         ZEXconfig_access_das_server_name_set),
                  i);
    EXPECT_EQ(create(das_servers(), "s8", ZEXconfig_access_das_servers_create, ZEXconfig_access_das_server_name_set), -1);
    EXPECT_STREQ(err_.text, "Maximum number of DAS servers: 8, delete some first");
    for (const char *p : {"a", "b", "c", "d"})
        EXPECT_GE(create(das_profiles(), p, ZEXconfig_access_das_profiles_create, ZEXconfig_access_das_profile_name_set), 0);
    EXPECT_EQ(create(das_profiles(), "e", ZEXconfig_access_das_profiles_create, ZEXconfig_access_das_profile_name_set), -1);
    EXPECT_STREQ(err_.text, "Maximum number of DAS servers profiles: 4, delete some first");

    auto *m = &das_profiles()->element[0].servers;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(create(m, ("s" + std::to_string(i)).c_str(), ZEXconfig_access_das_profile_servers_create,
                         ZEXconfig_access_das_profile_server_name_set),
                  i);
    // "s0" is a member already, but the full list is reported first, not the repeated name.
    EXPECT_EQ(create(m, "s0", ZEXconfig_access_das_profile_servers_create, ZEXconfig_access_das_profile_server_name_set), -1);
    EXPECT_STREQ(err_.text, "Maximum number of DAS servers in profile: 8, delete some first");
    // The second profile has no members, so capacity plays no part in this refusal. Names are
    // matched by case: "S0" is not the server "s0".
    EXPECT_EQ(create(&das_profiles()->element[1].servers, "S0", ZEXconfig_access_das_profile_servers_create,
                     ZEXconfig_access_das_profile_server_name_set),
              -1);
    EXPECT_STREQ(err_.text, "DAS server 'S0' does not exist");
}

TEST_F(DasTest, PortAndVrfClashes) {
    // The load accepts "c" and "d" although both have port 0 in VRF red; the clash shows only when
    // an attribute is set. Setting "d" to the VRF it already has is enough to run the check.
    load(R"({"vrfs":{"blue":{},"red":{}},"access":{"das-servers":{
        "a":{"port":3799},"b":{"port":3799,"vrf-instance":"blue"},"c":{"vrf-instance":"red"},"d":{"vrf-instance":"red"}}}})");
    // Step by step, as commands would. Two servers of one VRF that both
    // leave the port at 0 clash on the VRF check.
    EXPECT_EQ(set("d", "vrf-instance", "red"), -1);
    EXPECT_STREQ(err_.text, "check DAS-server d: port 0 and vrf red is used by DAS-server c");
    EXPECT_EQ(set("b", "port", "3799"), 0) << err_.text;         // the same port in another VRF
    EXPECT_EQ(set("b", "vrf-instance", "blue"), 0) << err_.text;  // never a clash with itself
    // "1" stands for the global VRF, where "a" already has port 3799. The reason names no VRF in
    // that case.
    EXPECT_EQ(set("b", "vrf-instance", "1"), -1);
    EXPECT_STREQ(err_.text, "check DAS-server b: port 3799 is used by DAS-server a");
    // Allowed because "d" still has port 0, so the two servers in red now differ.
    EXPECT_EQ(set("c", "port", "3799"), 0) << err_.text;
    // A refused change is not kept. "c" stays in red, which is why "d" clashes with it there when
    // it asks for port 3799 below.
    EXPECT_EQ(set("c", "vrf-instance", "blue"), -1);
    EXPECT_STREQ(err_.text, "check DAS-server c: port 3799 and vrf blue is used by DAS-server b");
    EXPECT_EQ(set("a", "vrf-instance", "blue"), -1);
    EXPECT_STREQ(err_.text, "check DAS-server a: port 3799 and vrf blue is used by DAS-server b");
    EXPECT_EQ(set("d", "port", "3799"), -1);
    EXPECT_STREQ(err_.text, "check DAS-server d: port 3799 and vrf red is used by DAS-server c");
    // Passes because "b" is still in blue after its refused move to "1"; had that move been kept,
    // both would have port 3799 in the global VRF.
    EXPECT_EQ(set("a", "port", "3799"), 0) << err_.text;
}

TEST_F(DasTest, ClientsNameANetworkGroup) {
    load(R"({"object-group":{"networks":{"lan":{"prefixes":{"10.0.0.0/8":{}}}},"services":{"web":{}}},
             "access":{"das-servers":{"coa":{}}}})");
    EXPECT_EQ(set("coa", "clients", "lan"), 0) << err_.text;
    // Groups are looked up by kind: "web" exists, but as a service group, so it is no network
    // group. The next case differs from "lan" in case only and is refused too.
    EXPECT_EQ(set("coa", "clients", "web"), -1);
    EXPECT_STREQ(err_.text, "check DAS-server coa: object-group network web does not exist");
    EXPECT_EQ(set("coa", "clients", "LAN"), -1);
    EXPECT_STREQ(err_.text, "check DAS-server coa: object-group network LAN does not exist");
}

TEST_F(DasTest, ServerCheckWantsAKeyThenAKnownVrf) {
    // Loading accepts both the missing key and the unknown VRF "green". They are refused only by
    // the server check, which reports the key first and the VRF once a key is there.
    load(R"({"vrfs":{"blue":{}},"access":{"das-servers":{"coa":{"vrf-instance":"green"}}}})");
    EXPECT_EQ(ZEXconfig_check_access_das_servers(cfgs(), das_servers(), &err_), -1);
    EXPECT_STREQ(err_.text, "Please specify password for DAS server coa");
    ASSERT_EQ(ZEXobject_ATTR_set_from_text(candidate(), server("coa"), "key", "s3cret", &err_, nullptr), 0);
    EXPECT_EQ(ZEXconfig_check_access_das_servers(cfgs(), das_servers(), &err_), -1);
    EXPECT_STREQ(err_.text, "check 'das server': VRF 'green' does not exist");
    // "blue" and its closing null take 5 bytes and so cover all of "green". The direct write
    // leaves the attribute check out, as only the server check is wanted here.
    memcpy(server("coa")->vrf, "blue", 5);
    EXPECT_EQ(ZEXconfig_check_access_das_servers(cfgs(), das_servers(), &err_), 0);
    // An empty name means the global VRF, which needs no entry under "vrfs".
    memset(server("coa")->vrf, 0, 32);
    EXPECT_EQ(ZEXconfig_check_access_das_servers(cfgs(), das_servers(), &err_), 0);
}

// The access area runs the server check as its last step: validation
// refuses a server without a key with the check's reason.
TEST_F(DasTest, ValidationRefusesAServerWithoutAKey) {
    load(R"({"access":{"das-servers":{"coa":{"port":3799}}}})");
    EXPECT_EQ(ZEXconfig_check_access(cfgs(), &candidate()->access, &err_), -1);
    EXPECT_STREQ(err_.text, "Please specify password for DAS server coa");
    // Clearing the text makes sure that the reason read next was set by validate() and not left
    // over from the direct call.
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(validate(), -1);
    EXPECT_STREQ(err_.text, "Please specify password for DAS server coa");
    ASSERT_EQ(ZEXobject_ATTR_set_from_text(candidate(), server("coa"), "key", "s3cret", &err_, nullptr), 0);
    EXPECT_EQ(validate(), 0) << err_.text;
}

// The key is held in the stored (encrypted) form and saved as such; the
// clear text appears in no saved text nor log line.
TEST_F(DasTest, LoadSaveKeepsTheKeyEncrypted) {
    load(R"({"vrfs":{"blue":{}},"object-group":{"networks":{"lan":{}}},
             "access":{"das-servers":{"coa":{"port":3799,"vrf-instance":"blue","clients":"lan"}},
                       "das-profiles":{"bras":{"description":"coa","servers":{"coa":{}}}}}})");
    ASSERT_EQ(ZEXobject_ATTR_set_from_text(candidate(), server("coa"), "key", "s3cret-key", &err_, nullptr), 0);
    EXPECT_NE(ZEXconfig_password_is_valid(&server("coa")->key), 0);
    // Only the access area is saved. The VRF and the network group that the server refers to lie
    // outside it, so the reload has to supply them again.
    const std::string text = saved(&candidate()->access);
    EXPECT_EQ(text.find("s3cret-key"), std::string::npos) << text;
    EXPECT_EQ(zex::test::captured().find("s3cret-key"), std::string::npos);
    zex::test::reset_root(candidate());
    load(std::string(R"({"vrfs":{"blue":{}},"object-group":{"networks":{"lan":{}}},"access":)") + text + "}");
    EXPECT_EQ(saved(&candidate()->access), text);
    char clear[64];
    // The result is the length without the closing null, 10 for "s3cret-key". Reading the clear
    // text back after the reset shows that the saved form holds the whole key.
    EXPECT_EQ(ZEXconfig_password_stringize_to_ascii(&server("coa")->key, clear, sizeof clear), 10);
    EXPECT_STREQ(clear, "s3cret-key");
    EXPECT_EQ(validate(), 0) << err_.text;
}

TEST_F(DasTest, ResetsAndVrfUse) {
    load(R"({"vrfs":{"blue":{}},"access":{"das-servers":{"coa":{"vrf-instance":"blue"}},"das-profiles":{"p":{"servers":{"coa":{}}}}}})");
    ZEXconfig_vrf_user_t user{};
    // The count is 1 for the single server in "blue", and the user's text gives its name. Once the
    // server list has been reset the count is 0, so nothing there holds the VRF any longer.
    EXPECT_EQ(ZEXconfig_vrf_users_das_servers(candidate(), "blue", &user), 1);
    EXPECT_STREQ(user.text[0], "coa");
    // The profiles go first, so no member still names "coa" when the servers are reset.
    EXPECT_EQ(ZEXconfig_access_das_profiles_default(das_profiles(), candidate(), &err_, 0), 0);
    EXPECT_EQ(ZEXconfig_access_das_profiles_search(das_profiles(), "p", candidate()), -1);
    EXPECT_EQ(ZEXconfig_access_das_server_default(das_profiles(), candidate(), &err_, 0), -1);  // not a server
    EXPECT_EQ(ZEXconfig_access_das_servers_default(das_servers(), candidate(), &err_, 0), 0);
    EXPECT_EQ(server("coa"), nullptr);
    EXPECT_EQ(ZEXconfig_vrf_users_das_servers(candidate(), "blue", &user), 0);
}

}  // namespace
