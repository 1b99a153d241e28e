// The security node: values after init, its attributes, the mode texts and
// the order of the security area's steps.
#include "fixture.hpp"

namespace {

using zex::test::SecurityTest;

// A freshly initialised security node is stateful (mode 1), logs every 300 units and has its two
// screens marked as versions 1 and 2. The final check shows that these defaults pass validation
// unaided.
TEST_F(SecurityTest, InitSetsTheModeIntervalAndScreenVersions) {
    const ZEXconfig_security_t &s = sec();
    EXPECT_EQ(s.mode, 1u);
    EXPECT_EQ(s.logging_interval, 300u);
    EXPECT_EQ(s.arp_inspection_log, 0);
    EXPECT_EQ(s.firewall_global_disable, 0);
    uint32_t v4 = 0, v6 = 0;
    memcpy(&v4, &s.firewall_screen.ip_version, 4);
    memcpy(&v6, &s.ipv6_firewall_screen.ip_version, 4);
    EXPECT_EQ(v4, 1u);
    EXPECT_EQ(v6, 2u);
    EXPECT_EQ(ZEXobject_type_get(&s.zones), 533);
    EXPECT_EQ(ZEXobject_type_get(&s.zone_pairs), 535);
    EXPECT_EQ(ZEXobject_type_get(&s.zone_pair_rules), 537);
    EXPECT_EQ(ZEXobject_type_get(&s.passwords), 531);
    EXPECT_EQ(ZEXobject_type_get(&s.firewall_screen), 543);
    EXPECT_EQ(ZEXobject_type_get(&s.ipv6_firewall_screen), 543);
    // The parent is the security node inside the candidate, so sec() and the candidate refer to
    // the same record.
    EXPECT_EQ(s.zones.hdr.parent, &candidate()->security);
    EXPECT_EQ(ZEXconfig_check_security(cfgs(), &sec(), &err), 0) << text();
}

TEST_F(SecurityTest, LoggingIntervalBounds) {
    const struct {
        uint32_t v;
        // Both limits are inclusive and tested from each side: 29 fails and 30 passes, 2147483647
        // passes and 2147483648 fails.
        int rc;
    } cases[] = {{29, -1}, {30, 0}, {300, 0}, {2147483647u, 0}, {2147483648u, -1}, {4294967295u, -1}, {0, -1}};
    for (const auto &c : cases) {
        clear_err();
        EXPECT_EQ(ZEXconfig_check_security_logging_interval(candidate(), &sec(), &c.v, 4, &err), c.rc) << c.v;
        EXPECT_EQ(text(), c.rc ? "check 'firewall': 'logging-interval' should be in the range of 30-2147483647" : "") << c.v;
    }
    // The capture is emptied so that the line found below can only come from this call.
    ZEXlog_capture_clear();
    const uint32_t low = 29;
    ZEXconfig_check_security_logging_interval(candidate(), &sec(), &low, 4, &err);
    EXPECT_NE(zex::test::captured().find("IS_LT check failed: *logging_interval (29 < 30) !!!"), std::string::npos)
        << zex::test::captured();
    // Pointer and length must agree. No value with length 0 passes as nothing to check, while a
    // null pointer with length 4, or a value with length 0, is refused.
    EXPECT_EQ(ZEXconfig_check_security_logging_interval(candidate(), &sec(), nullptr, 0, &err), 0);
    EXPECT_EQ(ZEXconfig_check_security_logging_interval(candidate(), &sec(), nullptr, 4, &err), -1);
    EXPECT_EQ(ZEXconfig_check_security_logging_interval(candidate(), &sec(), &low, 0, &err), -1);
}

TEST_F(SecurityTest, ModeTextsAndStatefulQuery) {
    // A start value that is no mode makes it visible that parse writes its result.
    uint32_t v = 9;
    EXPECT_EQ(ZEXconfig_security_mode_parse("stateless", &v), 0);
    EXPECT_EQ(v, 2u);
    EXPECT_STREQ(ZEXconfig_security_mode_stringize(2), "stateless");
    EXPECT_STREQ(ZEXconfig_security_mode_stringize(1), "stateful");
    EXPECT_EQ(ZEXconfig_security_mode_parse("Stateful", &v), -1);
    // A failed parse doesn't leave the earlier 2 in place; it sets the unset mode, 0. The text is
    // case-sensitive.
    EXPECT_EQ(v, 0u);
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_security_mode_stringize(0), nullptr);
    EXPECT_EQ(ZEXlog_capture_count(), 0u) << "the unset mode has no text and no log line";
    EXPECT_EQ(ZEXconfig_security_mode_stringize(5), nullptr);
    EXPECT_NE(zex::test::captured().find("unknown mode: '5'"), std::string::npos);
    // Only mode 1 counts as stateful; the unset mode 0 does not.
    for (uint32_t mode : {0u, 1u, 2u}) {
        sec().mode = mode;
        EXPECT_EQ(ZEXconfig_security_mode_is_stateful(&sec()), mode == 1 ? 1 : 0) << mode;
    }
}

TEST_F(SecurityTest, LoadsAndSavesTheNodeSwitches) {
    ASSERT_EQ(load(R"({"security":{"mode":"stateless","logging-interval":60,"arp-inspection-log":true,
                       "firewall-global-disable":true}})"),
              0)
        << zex::test::captured();
    EXPECT_EQ(sec().mode, 2u);
    EXPECT_EQ(sec().logging_interval, 60u);
    EXPECT_EQ(sec().arp_inspection_log, 1);
    // The mode is held as a number but saved as its text.
    EXPECT_EQ(saved("mode"), "\"stateless\"");
    EXPECT_EQ(saved("logging-interval"), "60");
    EXPECT_EQ(saved("firewall-global-disable"), "true");
}

// The area runs its steps in order: a pair failure is reported before the
// interval's, and a mode of 0 comes last.
TEST_F(SecurityTest, AreaOrderOfSteps) {
    ASSERT_GE(zone("za", "red"), 0);
    ASSERT_GE(zone("zb", ""), 0);
    // The pair is activated by hand in a slot of the fixed array, so it gets no check until the
    // area runs.
    ZEXconfig_security_zone_pair_t &p = sec().zone_pairs.element[3];
    p.hdr.obj_flags |= ZEXobject_flag_active;
    ZEXconfig_security_zone_pair_id_parse("za zb", &p.id);
    // The interval is made invalid along with the pair, so the message tells which step comes
    // first.
    sec().logging_interval = 5;
    EXPECT_EQ(ZEXconfig_check_security(cfgs(), &sec(), &err), -1);
    EXPECT_EQ(text(), "check security zone-pair 'za zb' : security zones 'za' and 'zb' are included in different VRF instances");
    // Initialising the pair again makes it inactive, which leaves the interval as the first
    // failure.
    ZEXconfig_init_security_zone_pair(&p, &sec().zone_pairs);
    clear_err();
    EXPECT_EQ(ZEXconfig_check_security(cfgs(), &sec(), &err), -1);
    EXPECT_EQ(text(), "check 'firewall': 'logging-interval' should be in the range of 30-2147483647");
    sec().logging_interval = 300;
    sec().mode = 0;
    clear_err();
    EXPECT_EQ(ZEXconfig_check_security(cfgs(), &sec(), &err), -1);
    EXPECT_EQ(text(), "check 'firewall': firewall mode is not set");
    // The validation driver reaches the area: the default configuration
    // passes, and the same one with the mode unset does not, with the reason.
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err), -1);
    EXPECT_EQ(text(), "check 'firewall': firewall mode is not set");
    // With the mode restored every area passes, and the driver goes on to the VRF lookup.
    sec().mode = 1;
    // Zone 'za' names a VRF that the configuration lacks: refused once
    // every area has passed, until the VRF is there.
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err), -1);
    EXPECT_EQ(text(), "check security zone 'za': VRF 'red' not exist");
    // Adding the VRF that 'za' names is the only change needed for the driver to return 0.
    ASSERT_EQ(ZEXconfig_parse(R"({"vrfs":{"red":{}}})", cfgs(), ZEXCONFIG_CANDIDATE), 0);
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err), 0) << text();
}

}  // namespace
