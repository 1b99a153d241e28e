// RADIUS server profiles: capacity, members keyed "IP [VRF]" that must name
// a RADIUS server, key texts, resets, load and save.
#include "subscriber/fixture.hpp"

namespace {

using zex::test::captured;

// The tests create RADIUS profiles and their members in the candidate, then search, reset, save
// and ask for VRF users. A member can be created only for a RADIUS server already present with the
// same address and VRF, so servers are put in place first. After that the member stands on its own
// key, and several tests wipe the server records to show it.
class RadiusProfilesTest : public zex::test::SubscriberTest {
protected:
    // Gives the slot of the new profile, or -1 with the reason in err_.
    int profile(const char *name) {
        return create(radius_profiles(), name, ZEXconfig_access_radius_profiles_create, ZEXconfig_access_radius_profile_name_set);
    }
    // p must be a slot that profile() returned; it is used as an index without a check.
    ZEXconfig_access_radius_profile_servers_t *members(int p) { return &radius_profiles()->element[p].servers; }
    int member(int p, const char *key) {
        return create(members(p), key, ZEXconfig_access_radius_profile_servers_create,
                      ZEXconfig_access_radius_profile_server_name_set);
    }
};

TEST_F(RadiusProfilesTest, FourProfilesOfEightMembers) {
    for (const char *n : {"a", "b", "c", "d"}) EXPECT_GE(profile(n), 0) << n;
    EXPECT_EQ(profile("e"), -1);
    EXPECT_STREQ(err_.text, "Maximum number of RADIUS servers profiles: 4, delete some first");

    for (int i = 0; i < 8; ++i) radius_server(i, ("192.0.2." + std::to_string(10 + i)).c_str());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(member(0, ("192.0.2." + std::to_string(10 + i)).c_str()), i);
    // Replaces a server so that the ninth member names one that exists. Without it the create
    // could fail for a missing server instead of the full list.
    radius_server(0, "192.0.2.99");
    EXPECT_EQ(member(0, "192.0.2.99"), -1);
    EXPECT_STREQ(err_.text, "Maximum number of RADIUS servers in profile: 8, delete some first");
}

TEST_F(RadiusProfilesTest, MembersNameAServerOfTheirVrf) {
    const int p = profile("subs");
    radius_server(0, "192.0.2.10");
    radius_server(1, "192.0.2.20", "mgmt");
    // The rows run in order on one profile: the fourth gets slot 1 because the first took slot 0
    // and the two between were refused.
    struct {
        const char *key;
        int slot;
        const char *saved;  // the key written back
    } cases[] = {
        {"192.0.2.10", 0, "192.0.2.10"},
        {"192.0.2.10 mgmt", -1, nullptr},  // the server is in the global VRF
        {"192.0.2.20", -1, nullptr},       // and this one in mgmt
        {"192.0.2.20 mgmt extra", 1, "192.0.2.20 mgmt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(member(p, c.key), c.slot);
        if (c.slot < 0) {
            EXPECT_STREQ(err_.text, "RADIUS server does not exist");
            continue;
        }
        EXPECT_STREQ(ZEXconfig_access_radius_profile_server_name_get(&members(p)->element[c.slot]), c.saved);
        EXPECT_EQ(ZEXconfig_access_radius_profile_servers_search(members(p), c.saved, candidate()), c.slot);
    }
}

TEST_F(RadiusProfilesTest, MalformedKeysAreLoggedAndRefused) {
    const int p = profile("subs");
    // The whole log is compared below, so it must hold nothing from the setup.
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_access_radius_profile_servers_search(members(p), "", candidate()), -1);
    // The address is parsed before the VRF matters; 300 does not fit an octet, and the log line
    // quotes the full key.
    EXPECT_EQ(ZEXconfig_access_radius_profile_servers_search(members(p), "10.0.0.300 x", candidate()), -1);
    // The create does its own parsing and logs under its own name, not through the search.
    EXPECT_EQ(member(p, "bad-address"), -1);
    EXPECT_STREQ(err_.text, "");  // the record stays untouched
    EXPECT_EQ(captured(),
              "%ZEX_CONFIG-E-ERR: <ZEXconfig_access_radius_profile_servers_search> radius server is not format 'IP [VRF]'\n"
              "%ZEX_CONFIG-E-ERR: <ZEXconfig_access_radius_profile_servers_search> cannot parse ip address '10.0.0.300 x'\n"
              "%ZEX_CONFIG-E-ERR: <ZEXconfig_access_radius_profile_servers_create> cannot parse ip address 'bad-address'\n");
}

// A member outlives the server it names; resetting the profile deletes it
// with its members, and the names of profiles are compared exactly.
TEST_F(RadiusProfilesTest, MembersOutliveServersAndResetsDelete) {
    const int p = profile("Subs");
    EXPECT_EQ(ZEXconfig_access_radius_profiles_search(radius_profiles(), "subs", candidate()), -1);
    // "Subs" does not match "subs", so this is a second profile in slot 1 and not the first one
    // found again.
    EXPECT_EQ(profile("subs"), 1);
    radius_server(0, "192.0.2.10");
    ASSERT_EQ(member(p, "192.0.2.10"), 0);
    // Wiping the records directly goes round every reset rule and leaves the member naming a
    // server that is gone.
    memset(&candidate()->access.radius_servers, 0, sizeof candidate()->access.radius_servers);
    // The search compares keys with the stored members and does not look for the server.
    EXPECT_EQ(ZEXconfig_access_radius_profile_servers_search(members(p), "192.0.2.10", candidate()), 0);

    EXPECT_EQ(ZEXconfig_access_radius_profile_default(&radius_profiles()->element[p], candidate(), &err_, 2), 0);
    EXPECT_EQ(ZEXconfig_access_radius_profiles_search(radius_profiles(), "Subs", candidate()), -1);
    EXPECT_EQ(ZEXconfig_access_radius_profile_servers_search(members(p), "192.0.2.10", candidate()), -1);
    // Resetting the list removes "subs" too, which the reset of the single profile had left.
    EXPECT_EQ(ZEXconfig_access_radius_profiles_default(radius_profiles(), candidate(), &err_, 0), 0);
    EXPECT_EQ(ZEXconfig_access_radius_profiles_search(radius_profiles(), "subs", candidate()), -1);
    // another type's record is no profile
    EXPECT_EQ(ZEXconfig_access_radius_profile_default(radius_profiles(), candidate(), &err_, 0), -1);
}

TEST_F(RadiusProfilesTest, LoadSaveAndVrfUse) {
    // The load creates a member, so its server must already stand in the candidate.
    radius_server(0, "192.0.2.10", "mgmt");
    const std::string text =
        R"({"radius-profiles":{"subs":{"description":"subscribers","servers":{"192.0.2.10 mgmt":{}}}}})";
    load(std::string(R"({"vrfs":{"mgmt":{}},"access":)") + text + "}");
    const std::string out = saved(&candidate()->access);
    // The outer braces of the text are cut off, because the profiles are only one part of the
    // saved access object.
    EXPECT_NE(out.find(text.substr(1, text.size() - 2)), std::string::npos) << out;

    ZEXconfig_vrf_user_t user{};
    // Returns 1 when a member uses the VRF, with the profile in text[0] and the member's address,
    // without its VRF, in text[1].
    EXPECT_EQ(ZEXconfig_vrf_users_radius_profile_servers(candidate(), "mgmt", &user), 1);
    EXPECT_STREQ(user.text[0], "subs");
    EXPECT_STREQ(user.text[1], "192.0.2.10");
    EXPECT_EQ(ZEXconfig_vrf_users_radius_profile_servers(candidate(), "other", &user), 0);
    ZEXconfig_vrf_t *v = nullptr;
    // Unused slots are skipped; only an active record with that name is the VRF.
    for (ZEXconfig_vrf_t &e : candidate()->vrfs.element)
        if ((e.hdr.obj_flags & ZEXobject_flag_active) && !strcmp(e.name, "mgmt")) v = &e;
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(ZEXconfig_vrf_default(v, candidate(), &err_, 0), -1);
    EXPECT_STREQ(err_.text, "VRF 'mgmt' is used in RADIUS server '192.0.2.10 mgmt'");  // the server itself comes first
    // With the server gone, the member is the remaining user of the VRF and still blocks its
    // reset, now with its own message.
    memset(&candidate()->access.radius_servers, 0, sizeof candidate()->access.radius_servers);
    EXPECT_EQ(ZEXconfig_vrf_default(v, candidate(), &err_, 0), -1);
    EXPECT_STREQ(err_.text, "VRF 'mgmt' is used in RADIUS profile 'subs' server '192.0.2.10'");
}

}  // namespace
