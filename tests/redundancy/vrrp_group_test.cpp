// The settings of one VRRP group and their checks.
#include <string>

#include "fixture/tracks.hpp"
#include "vrrp_fixture.hpp"
#include "zexconfig/interfaces_ports.h"

namespace {

// Every test starts from the same five groups on top of the base configuration: a plain one, one
// that inherits from group 7, an IPv6 one, one on a bridge and one on a second routed port. Most
// tests change a setting with set(), which clears err first, so text() holds only the message of
// the last call and is empty after a success.
class VrrpGroupTest : public zex::test::VrrpTest {
protected:
    void SetUp() override {
        VrrpTest::SetUp();
        // The base must be loaded before this, since the groups name interfaces that it creates.
        ASSERT_EQ(load_groups(R"("ipv4 4 gigabitethernet 1/0/1":{},"ipv4 5 gigabitethernet 1/0/1":{"inherit-vrid":7},
            "ipv6 6 gigabitethernet 1/0/1":{},"ipv4 3 bridge 2":{},"ipv4 8 gigabitethernet 1/0/3":{})"),
                  0)
            << zex::test::captured();
        g4 = group("ipv4 4 gigabitethernet 1/0/1");
        ASSERT_NE(g4, nullptr);
    }
    // Borrowed from the candidate's group list, which holds the element; looked up anew for each
    // test.
    ZEXconfig_vrrp_t *g4 = nullptr;
};

TEST_F(VrrpGroupTest, AnInheritingGroupRefusesItsOwnSettingsButNotTheirRemoval) {
    ZEXconfig_vrrp_t *g = group("ipv4 5 gigabitethernet 1/0/1");
    // The 5 comes from the group's name and the 7 from its "inherit-vrid".
    const std::string refusal = "check 'vrrp 5' on interface gigabitethernet 1/0/1: cannot be configured with 'inherit-vrrp-id 7'";
    const struct {
        const char *key, *value;
    } cases[] = {{"nopreempt", "true"}, {"adversity", "3"},   {"garp-delay", "2"},    {"garp-repeat", "2"},
                 {"garp-refresh", "9"}, {"force-up", "true"}, {"version", "2"},       {"group", "4"},
                 {"preempt-delay", "1"}, {"track-priority", "10"}, {"garp-refresh-repeat", "3"}};
    // Each setting is tried twice: with a value, which is refused, and with a null text, which
    // removes it and must pass even though the group inherits.
    for (const auto &c : cases) {
        EXPECT_EQ(set(g, c.key, c.value), -1) << c.key;
        EXPECT_EQ(text(), refusal) << c.key;
        EXPECT_EQ(set(g, c.key, nullptr), 0) << c.key << ": " << text();
    }
    EXPECT_EQ(g->adversity, 1u) << "a refused value is not stored";
    // The per-unit priority names the interface as an IP interface.
    EXPECT_EQ(set(g->priorities.element[0], "priority", "120"), -1);
    EXPECT_EQ(text(), "check 'vrrp 5' on ip interface gigabitethernet 1/0/1: cannot be configured with 'inherit-vrrp-id 7'");
}

// Both sides of each limit are tried: 0 and 33 fail for the group while 1 and 32 pass, and 255
// fails for the track priority while 254 passes. A passing case must also leave the message empty.
TEST_F(VrrpGroupTest, RangesOfGroupAndTrackPriority) {
    const struct {
        const char *key, *value;
        int result;
        const char *reason;
    } cases[] = {
        {"group", "0", -1, "check 'vrrp 4' on interface gigabitethernet 1/0/1: group identifier should be in the range of 1-32"},
        {"group", "33", -1, "check 'vrrp 4' on interface gigabitethernet 1/0/1: group identifier should be in the range of 1-32"},
        {"group", "1", 0, ""},
        {"group", "32", 0, ""},
        {"track-priority", "255", -1, "check 'vrrp 4' on interface gigabitethernet 1/0/1: 'track priority 255' is out of range"},
        {"track-priority", "0", -1, "check 'vrrp 4' on interface gigabitethernet 1/0/1: 'track priority 0' is out of range"},
        {"track-priority", "254", 0, ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(set(g4, c.key, c.value), c.result) << c.key << " " << c.value;
        EXPECT_EQ(text(), c.reason) << c.key << " " << c.value;
    }
    // The log gives the refused value between its bounds, here 255 between 1 and 254.
    EXPECT_NE(zex::test::captured().find("OUT_OF_RANGE check failed: priority is really out of range (1 255 254)"), std::string::npos)
        << zex::test::captured();
}

TEST_F(VrrpGroupTest, TrackChangeKeepsEveryUnitsPriorityInRange) {
    // Both numbers are written straight into the structures, so only the change of direction is
    // checked. With 200 and 60 an increment would reach 260, above 254, while a decrement gives
    // 140 and passes.
    g4->track_priority = 60;
    g4->priorities.element[0]->priority = 200;
    EXPECT_EQ(set(g4, "track-vrrp-change", "increment"), -1);
    EXPECT_EQ(text(), "check 'vrrp 4' on interface gigabitethernet 1/0/1: track priority will be more than 254");
    EXPECT_EQ(err.units, 0x01u) << "the unit of the element";
    EXPECT_EQ(set(g4, "track-vrrp-change", "decrement"), 0) << text();
    // Now 50 - 60 falls below 1, so the decrement accepted a moment ago is refused; "none" applies
    // no offset and passes with the same numbers.
    g4->priorities.element[0]->priority = 50;
    EXPECT_EQ(set(g4, "track-vrrp-change", "decrement"), -1);
    EXPECT_EQ(text(), "check 'vrrp 4' on interface gigabitethernet 1/0/1: track priority will be less than 1");
    EXPECT_EQ(set(g4, "track-vrrp-change", "none"), 0) << text();
    // The element of unit 1 is checked as well, and its unit attached.
    ZEXobject_error_description_clear(&err);
    // Creation returns slot 1 because the group already has element 0. As with groups, the name is
    // set in a second step.
    ASSERT_EQ(ZEXconfig_vrrp_priorities_create(&g4->priorities, "u1", candidate(), &err), 1);
    ASSERT_EQ(ZEXconfig_vrrp_priority_name_set(g4->priorities.element[1], "u1"), 0);
    g4->priorities.element[0]->priority = 100;
    // Unit 0 would reach 160 and fits, unit 1 would reach 310 and does not, so only bit 1 is set
    // in err.units.
    g4->priorities.element[1]->priority = 250;
    EXPECT_EQ(set(g4, "track-vrrp-change", "increment"), -1);
    EXPECT_EQ(err.units, 0x02u);
    // A raw number outside the known states is handed directly to the check, because set() takes
    // only text. The 4 is the size of the value in bytes.
    const uint32_t bad = 7;
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_vrrp_track_vrrp_change(candidate(), g4, &bad, 4, &err), -1);
    EXPECT_EQ(std::string(err.text), "check 'vrrp 4' on interface gigabitethernet 1/0/1: invalid vrrp state");
}

// The two settings depend on each other in a fixed order: key before algorithm when setting,
// algorithm before key when removing.
TEST_F(VrrpGroupTest, AuthenticationNeedsAKeyAndTheKeyStaysWhileAnAlgorithmIsSet) {
    EXPECT_EQ(set(g4, "authentication-algorithm", "md5"), -1);
    EXPECT_EQ(text(), "check 'vrrp 4' on interface gigabitethernet 1/0/1: configure 'authentication key' first");
    ASSERT_EQ(set(g4, "authentication-key", "secret"), 0) << text();
    ASSERT_EQ(set(g4, "authentication-algorithm", "cleartext"), 0) << text();
    EXPECT_EQ(set(g4, "authentication-key", nullptr), -1);
    EXPECT_EQ(text(), "check 'vrrp 4' on interface gigabitethernet 1/0/1: unset 'authentication algorithm' first");
    ASSERT_EQ(set(g4, "authentication-algorithm", nullptr), 0) << text();
    EXPECT_EQ(set(g4, "authentication-key", nullptr), 0) << text();
    // The key is never written in the clear, in the saved file or the log.
    ASSERT_EQ(set(g4, "authentication-key", "secret"), 0) << text();
    // The key was set again just before this; with no key stored, both searches would pass without
    // proving anything.
    EXPECT_EQ(save(vrrps()).find("secret"), std::string::npos);
    EXPECT_EQ(zex::test::captured().find("secret"), std::string::npos);
}

TEST_F(VrrpGroupTest, MessagesNameBridgesWithoutTheWordAndIpv6GroupsWithTheirs) {
    // The value 40 only provokes a refusal; what matters is how the message names the group and
    // its interface.
    EXPECT_EQ(set(group("ipv4 3 bridge 2"), "group", "40"), -1);
    EXPECT_EQ(text(), "check 'vrrp 3' on bridge 2: group identifier should be in the range of 1-32");
    EXPECT_EQ(set(group("ipv6 6 gigabitethernet 1/0/1"), "group", "40"), -1);
    EXPECT_EQ(text(), "check 'ipv6 vrrp 6' on interface gigabitethernet 1/0/1: group identifier should be in the range of 1-32");
}

TEST_F(VrrpGroupTest, ASwitchedPortRefusesRoutedSettings) {
    // A group on a switched port cannot even be created.
    EXPECT_EQ(create("ipv4 9 gigabitethernet 1/0/4"), -1);
    EXPECT_NE(text().find("set mode routerport or hybrid first"), std::string::npos) << text();
    // Nor set up when its port is switched afterwards.
    ZEXconfig_vrrp_t *g = group("ipv4 8 gigabitethernet 1/0/3");
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("gigabitethernet 1/0/3");
    // The mode is written directly into the port, bypassing the checks of set(), so that group 8
    // remains while its port becomes switched.
    candidate()->interfaces.ports.ports[ZEXconfig_search_interfaces_port_by_desc(&candidate()->interfaces, &d)]->port_mode =
        ZEXconfig_port_mode_switchport;
    EXPECT_EQ(set(g, "adversity", "2"), -1);
    EXPECT_NE(text().find("set mode routerport or hybrid first"), std::string::npos) << text();
    EXPECT_EQ(set(g, "track-priority", "10"), 0) << "no port-mode rule: " << text();
}

TEST_F(VrrpGroupTest, SourceAddressMustBeAnAddressOfTheInterface) {
    EXPECT_EQ(set(g4, "source-ip", "10.1.0.50"), -1);
    EXPECT_EQ(text(), "check 'vrrp 4' on interface gigabitethernet 1/0/1: 'source-ip' incorrect, IP address does not exist");
    EXPECT_EQ(set(g4, "source-ip", "10.1.0.1"), 0) << text();
    EXPECT_EQ(set(g4, "source-ip", nullptr), 0) << text();
}

TEST_F(VrrpGroupTest, TrackIdMustNameATrack) {
    const uint32_t track = 3, none = 0xFFFFFFFFu;
    EXPECT_EQ(ZEXconfig_check_vrrp_track_id(candidate(), g4, &track, 4, &err), -1);
    EXPECT_EQ(text(), "check 'vrrp 4' on interface gigabitethernet 1/0/1: 'track 3' does not exist");
    // This value passes although no track exists yet, so it is not treated as a missing track.
    EXPECT_EQ(ZEXconfig_check_vrrp_track_id(candidate(), g4, &none, 4, &err), 0);
    // Once the track exists the same id passes: the check asks the real tracks.
    ASSERT_NE(zex::test::add_tracks(static_cast<ZEXconfig_root_t *>(candidate()), {3}), nullptr);
    EXPECT_EQ(ZEXconfig_check_vrrp_track_id(candidate(), g4, &track, 4, &err), 0) << text();
    // Value and size must agree: a null value is accepted only together with size 0.
    EXPECT_EQ(ZEXconfig_check_vrrp_track_id(candidate(), g4, nullptr, 0, &err), 0);
    // Programming errors: a value without size, a size without value.
    EXPECT_EQ(ZEXconfig_check_vrrp_track_id(candidate(), g4, &track, 0, &err), -1);
    EXPECT_EQ(ZEXconfig_check_vrrp_track_id(candidate(), g4, nullptr, 4, &err), -1);
    EXPECT_NE(zex::test::captured().find("PTR_IS_NULL"), std::string::npos);
}

TEST_F(VrrpGroupTest, EnumerationTexts) {
    // Starting from 9 shows that each call writes its result, including the 0 left by a failed
    // parse.
    uint32_t v = 9;
    EXPECT_EQ(ZEXconfig_vrrp_auth_algorithm_parse("md5", &v), 0);
    EXPECT_EQ(v, 1u);
    EXPECT_EQ(ZEXconfig_vrrp_auth_algorithm_parse("cleartext", &v), 0);
    EXPECT_EQ(v, 2u);
    // The mapping is one-way here: 0 is printed as "none", but "none" is not accepted as input.
    EXPECT_EQ(ZEXconfig_vrrp_auth_algorithm_parse("none", &v), -1);
    EXPECT_EQ(v, 0u);
    EXPECT_STREQ(ZEXconfig_vrrp_auth_algorithm_stringize(0), "none");
    EXPECT_EQ(ZEXconfig_vrrp_auth_algorithm_stringize(3), nullptr);
    EXPECT_EQ(ZEXconfig_vrrp_vrrp_ip_version_parse("ipv6", &v), 0);
    EXPECT_EQ(v, 2u);
    EXPECT_EQ(ZEXconfig_vrrp_vrrp_ip_version_parse("ip", &v), -1);
    EXPECT_STREQ(ZEXconfig_vrrp_vrrp_ip_version_stringize(1), "ipv4");
    // Unlike the algorithm, version 0 has no text, so callers must expect null.
    EXPECT_EQ(ZEXconfig_vrrp_vrrp_ip_version_stringize(0), nullptr);
    EXPECT_NE(zex::test::captured().find("unknown search scope: 'ip'"), std::string::npos) << zex::test::captured();
}

}  // namespace
