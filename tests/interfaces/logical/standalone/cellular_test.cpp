// Cellular profiles: the list callbacks, the enumerations, the names and the
// deletes that modems refuse.
#include "fixture.hpp"

namespace {

using zex::test::captured;

// The tests drive the profile list through its table of callbacks, as a caller that knows only the
// list would. A profile's slot in the list and the number in its name are separate things:
// creating takes a slot, and setting the name stores the number. Deletes depend on the modems,
// which refer to a profile by number.
class CellularTest : public zex::test::LogicalTest {
protected:
    ZEXobject_ref_t *ref() { return ZEXconfig_cellular_profiles_reflection_init(); }
    ZEXconfig_cellular_profile_t &add_profile(const char *name) {
        ZEXobject_error_description_clear(&err);
        // Creating only takes a slot, and the number stays 0 until the name is set below. If
        // creation fails, slot 0 stands in so that the returned reference is valid while the
        // failed expectation is reported.
        const int i = ref()->create(&profiles(), name, candidate(), &err);
        EXPECT_GE(i, 0) << err.text;
        ZEXconfig_cellular_profile_t &p = profiles().element[i < 0 ? 0 : i];
        EXPECT_EQ(ZEXconfig_cellular_profile_name_set(&p, name), 0);
        return p;
    }
    // A modem slot that names a profile, in use or not.
    void modem_with(int slot, uint32_t profile) {
        // Slots count from 0 and modem numbers from 1, so slot 4 becomes modem 5. The modem's
        // active flag is left alone.
        modems().element[slot].number = slot + 1;
        modems().element[slot].profile = profile;
    }
};

TEST_F(CellularTest, CreateTakesFreeSlotsUpToNine) {
    EXPECT_TRUE(candidate()->cellular.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_TRUE(profiles().hdr.obj_flags & ZEXobject_flag_active);
    for (int i = 0; i < 9; ++i) {
        // Asks for the next free slot without taking it: the creation that follows gets a slot
        // too, and the next round expects `i` one higher.
        EXPECT_EQ(ref()->alloc(&profiles(), nullptr, candidate(), &err), i);
        add_profile(("profile " + std::to_string(i + 1)).c_str());
    }
    EXPECT_EQ(ref()->alloc(&profiles(), "profile 10", candidate(), &err), -1);
    EXPECT_EQ(ref()->create(&profiles(), "profile 10", candidate(), &err), -1);
    EXPECT_EQ(text(), "Maximum number of cellular profiles: 9, delete some first");
}

TEST_F(CellularTest, SearchFindsTheNumberInAnySlotAndNamesListThem) {
    profiles().element[0].hdr.obj_flags |= ZEXobject_flag_active;  // in use, named later
    ZEXconfig_cellular_profile_t &p4 = add_profile("profile 4");
    ZEXconfig_cellular_profile_t &p2 = add_profile("profile 2");
    // Slots are given in order of creation, not by number: slot 0 is already in use, so "profile
    // 4" gets slot 1 and "profile 2" slot 2.
    EXPECT_EQ(&p4, &profiles().element[1]);
    EXPECT_EQ(ref()->search(&profiles(), "profile 4", candidate(), &err), 1);
    // A trailing newline after the number does not spoil the match.
    EXPECT_EQ(ref()->search(&profiles(), "profile 2\n", candidate(), &err), 2);
    EXPECT_EQ(ref()->search(&profiles(), "profile 5", candidate(), &err), -1);
    EXPECT_EQ(ref()->search(&profiles(), "profile", candidate(), &err), 0);  // the unnamed one holds 0
    EXPECT_EQ(ZEXconfig_cellular_profile_name_set(&profiles().element[0], "profile 7"), 0);
    // The profile in slot 0 now holds 7, so nothing holds 0 any more and the bare word finds
    // nothing.
    EXPECT_EQ(ref()->search(&profiles(), "profile", candidate(), &err), -1);
    EXPECT_STREQ(ZEXconfig_cellular_profile_name_get(&p2), "profile 2");
    uint32_t size = 0, len = 0;
    char *buf = nullptr;
    ASSERT_EQ(ref()->names_get(candidate(), &profiles(), nullptr, &buf, &size, &len), 0);
    // The buffer holds `len` bytes of names and no terminating NUL.
    ASSERT_NE(buf, nullptr);
    // Numbers appear in slot order, each followed by a space, and the string is built from the
    // length because the buffer has no end mark. The caller frees it.
    EXPECT_EQ(std::string(buf, len), "7 4 2 ");
    free(buf);
    // A number the two-digit name cannot print back is refused.
    EXPECT_EQ(ZEXconfig_cellular_profile_name_set(&p2, "profile 100"), -1);
    EXPECT_EQ(ZEXconfig_cellular_profile_name_set(&p2, "profile 99"), 0);
    EXPECT_STREQ(ZEXconfig_cellular_profile_name_get(&p2), "profile 99");
}

TEST_F(CellularTest, EnumerationsKeepUnknownTextsAsMinusOne) {
    const struct {
        // Each row pairs a parser with its matching stringizer, so a text is stored and printed
        // back in one pass. A null `out` marks a value that has no text.
        int (*parse)(const char *, uint32_t *);
        const char *(*text)(uint32_t);
        const char *in;
        uint32_t stored;
        const char *out;
    } cases[] = {
        {ZEXconfig_cellular_profile_allowed_auth_parse, ZEXconfig_cellular_profile_allowed_auth_stringize, "mschapv2", 4, "mschapv2"},
        {ZEXconfig_cellular_profile_allowed_auth_parse, ZEXconfig_cellular_profile_allowed_auth_stringize, "none", 0, "none"},
        {ZEXconfig_cellular_profile_allowed_auth_parse, ZEXconfig_cellular_profile_allowed_auth_stringize, "radius", 0xFFFFFFFFu, nullptr},
        {ZEXconfig_cellular_profile_ip_type_parse, ZEXconfig_cellular_profile_ip_type_stringize, "ipv6", 2, "ipv6"},
        {ZEXconfig_cellular_profile_ip_type_parse, ZEXconfig_cellular_profile_ip_type_stringize, "ipx", 0xFFFFFFFFu, nullptr},
    };
    for (const auto &c : cases) {
        // Starts from 77, which no row expects, so a parser that returned 0 without storing
        // anything would be noticed.
        uint32_t v = 77;
        // Even an unknown text returns 0. The failure shows only in the stored 0xFFFFFFFF, so a
        // caller cannot rely on the return code to detect it.
        EXPECT_EQ(c.parse(c.in, &v), 0) << c.in;
        EXPECT_EQ(v, c.stored) << c.in;
        if (c.out) {
            EXPECT_STREQ(c.text(v), c.out);
        } else {
            EXPECT_EQ(c.text(v), nullptr) << c.in;
        }
    }
    EXPECT_NE(captured().find("<ZEXconfig_cellular_profile_ip_type_parse> unknown ip type: 'ipx'"), std::string::npos) << captured();
    // 0 is not a valid IP type, although for the authentication 0 is "none".
    EXPECT_EQ(ZEXconfig_cellular_profile_ip_type_stringize(0), nullptr);
    EXPECT_NE(captured().find("unknown ip type: '0'"), std::string::npos);
    uint32_t v;
    // A null text or a null destination is the one case here that the parsers refuse with -1.
    EXPECT_EQ(ZEXconfig_cellular_profile_ip_type_parse(nullptr, &v), -1);
    EXPECT_EQ(ZEXconfig_cellular_profile_allowed_auth_parse("pap", nullptr), -1);
}

TEST_F(CellularTest, DeleteRefusedWhileAModemNamesTheProfile) {
    ZEXconfig_cellular_profile_t &p1 = add_profile("profile 1");
    ZEXconfig_cellular_profile_t &p2 = add_profile("profile 2");
    ZEXconfig_cellular_profile_t &p3 = add_profile("profile 3");
    snprintf(p1.apn, sizeof p1.apn, "internet");
    modem_with(4, 2);  // not in use: still counts
    // Modem slot 4 holds number 2, so the refusal names modem 5.
    EXPECT_EQ(ZEXconfig_cellular_profile_default(&p2, candidate(), &err), -1);
    EXPECT_EQ(text(), "Cannot delete profile 2, is used on modem 5");

    // The whole list: the first goes, the walk stops at the second.
    ZEXobject_error_description_clear(&err);
    // The walk is not undone when it stops: profile 1 is already reset and free, while 2 and 3 are
    // untouched.
    EXPECT_EQ(ZEXconfig_cellular_profiles_default(&profiles(), candidate(), &err), -1);
    EXPECT_EQ(text(), "Cannot delete profile 2, is used on modem 5");
    EXPECT_FALSE(p1.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(p1.profile, 0u);
    EXPECT_EQ(p1.apn[0], 0);
    EXPECT_TRUE(p2.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_TRUE(p3.hdr.obj_flags & ZEXobject_flag_active);
    // With 0xFFFFFFFF the modem names none of the profiles, and the same call now runs to the end.
    modem_with(4, 0xFFFFFFFFu);
    EXPECT_EQ(ZEXconfig_cellular_profiles_default(&profiles(), candidate(), &err), 0);
    EXPECT_FALSE(p3.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(ZEXconfig_cellular_profile_default(&profiles(), candidate(), &err), -1);  // not a profile
}

}  // namespace
