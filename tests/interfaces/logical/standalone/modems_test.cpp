// Cellular modems: the list callbacks, the attribute checks, the VRF rules,
// the whole-modem and list checks, delete, and a round trip of a modem with
// its cellular profile.
#include "fixture.hpp"
#include "zexconfig/sla_wan.h"

namespace {

using zex::test::captured;
using zex::test::desc_of;

// Drives the cellular modem list through its callbacks and the attribute checks, and follows the
// links from a modem to its IP interface element, cellular profile, VRF and security zone. Modem N
// sits in slot N - 1 and stores N itself, with 0 for a slot without a name. Many tests write
// fields such as enable, profile or vrf directly to reach a state, then call set() or a check and
// compare the return code with the exact text in err. The round trip carries the modem, its
// profile and its IP interface through load, copy and save.
class ModemTest : public zex::test::LogicalTest {
protected:
    ZEXobject_ref_t *ref() { return ZEXconfig_interfaces_modems_reflection_init(); }
    ZEXconfig_interfaces_modem_t &add_modem(const char *name) {
        ZEXobject_error_description_clear(&err);
        const int i = ref()->create(&modems(), name, candidate(), &err);
        EXPECT_GE(i, 0) << name << ": " << err.text;
        ZEXconfig_interfaces_modem_t &m = modems().element[i < 0 ? 0 : i];
        EXPECT_EQ(ZEXconfig_interfaces_modem_name_set(&m, name), 0);
        return m;
    }
    // The cast is a view of the WAN settings held for this modem, so a write through the reference
    // changes the modem itself and passes no check.
    ZEXconfig_interfaces_wan_t &wan(ZEXconfig_interfaces_modem_t &m) { return *reinterpret_cast<ZEXconfig_interfaces_wan_t *>(m.wan); }
    // Slot and number are independent here: profile 7 can sit in slot 3. An empty apn is allowed,
    // so that tests can build an incomplete profile.
    void add_profile(int slot, uint32_t number, const char *apn) {
        ZEXconfig_cellular_profile_t &p = profiles().element[slot];
        p.hdr.obj_flags |= ZEXobject_flag_active;
        p.profile = number;
        snprintf(p.apn, sizeof p.apn, "%s", apn);
    }
};

TEST_F(ModemTest, FreshSlotsHoldTheirInitialValues) {
    EXPECT_TRUE(modems().hdr.obj_flags & ZEXobject_flag_active);
    for (const auto &m : modems().element) {
        EXPECT_FALSE(m.hdr.obj_flags & ZEXobject_flag_active);
        EXPECT_EQ(m.number, 0u);
        // All ones means that no profile is chosen. Zero would not do as a sign for it, because
        // the field holds a profile number.
        EXPECT_EQ(m.profile, 0xFFFFFFFFu);
        EXPECT_EQ(m.mru, 1500u);
        EXPECT_EQ(m.mtu, 1500u);
        EXPECT_EQ(m.netflow_direction, 3u);
        EXPECT_EQ(m.load_average, 5u);
        // The WAN and QoS parts begin with an object header of their own, and its parent must lead
        // back to the modem that holds them.
        EXPECT_EQ(reinterpret_cast<const ZEXobject_header_t *>(m.wan)->parent, &m);
        EXPECT_EQ(reinterpret_cast<const ZEXobject_header_t *>(m.qos)->parent, &m);
    }
}

TEST_F(ModemTest, CreateSearchAndNames) {
    // Modem 10 is the highest number, which alloc below places in slot 9, so 11 has no slot.
    EXPECT_EQ(ref()->create(&modems(), "modem 11", candidate(), &err), -1);
    EXPECT_EQ(ref()->create(&modems(), "not an interface", candidate(), &err), -1);
    EXPECT_EQ(text(), "wrong interface format: 'not an interface'");
    EXPECT_EQ(ref()->create(&modems(), "loopback 1", candidate(), &err), -1);
    ZEXconfig_interfaces_modem_t &m = add_modem("modem 3");
    EXPECT_EQ(&m, &modems().element[2]);
    // Unlike a loopback's idx, which holds the slot, this field holds the number from the name: 3
    // in slot 2.
    EXPECT_EQ(m.number, 3u);
    EXPECT_STREQ(ZEXconfig_interfaces_modem_name_get(&m), "modem 3");
    const ZEXconfig_iface_desc_t d = desc_of("modem 3");
    EXPECT_GE(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), 0);
    EXPECT_EQ(ref()->search(&modems(), "modem 3", candidate(), &err), 2);
    EXPECT_EQ(ref()->search(&modems(), "modem 4", candidate(), &err), -1);
    // The slot is taken, so alloc refuses it. The reason is looked for in the log, where the name
    // of the modem is given.
    EXPECT_EQ(ref()->alloc(&modems(), "modem 3", candidate(), &err), -1);
    EXPECT_NE(captured().find("0 != cfg->is_active for modem 3"), std::string::npos) << captured();
    EXPECT_EQ(ref()->alloc(&modems(), "modem 10", candidate(), &err), 9);
    EXPECT_EQ(ZEXconfig_interfaces_modems_search_modem_by_desc(&modems(), &d), 2);
    EXPECT_EQ(ZEXconfig_interfaces_modem_is_enable(&modems(), &d), 0);
    m.enable = 1;
    EXPECT_EQ(ZEXconfig_interfaces_modem_is_enable(&modems(), &d), 1);
    // The result has three values: 0 for disabled, 1 for enabled and 255 when there is no list. A
    // caller that tests only for non-zero would take the failure for an enabled modem.
    EXPECT_EQ(ZEXconfig_interfaces_modem_is_enable(nullptr, &d), 255);
    // Created after modem 3 but listed before it, because the names follow the order of the slots
    // and not the order of creation.
    add_modem("modem 1");
    uint32_t size = 0, len = 0;
    char *buf = nullptr;
    ASSERT_EQ(ref()->names_get(candidate(), &modems(), nullptr, &buf, &size, &len), 0);
    ASSERT_NE(buf, nullptr);
    EXPECT_EQ(std::string(buf, len), "1 3 ");  // no NUL after the names
    free(buf);
}

TEST_F(ModemTest, EnableNeedsACompatibleModeAndAFreeDevicePort) {
    ZEXconfig_interfaces_modem_t &m = add_modem("modem 2");
    EXPECT_EQ(set(&m, "enable", "true"), -1);
    EXPECT_EQ(text(), "check modem 2: 'enable' device port is not specified");
    EXPECT_EQ(set(&m, "device", "usb1"), 0) << text();  // disabled: not compared
    // The flag is written directly to bring about a clash with stick mode. The device port is set
    // by now, so the enable check gets as far as comparing the modes.
    wan(m).dhcp = 1;
    EXPECT_EQ(set(&m, "enable", "true"), -1);
    EXPECT_EQ(text(), "check modem 2: 'mode stick' and 'wan load-balance nexthop dhcp' are incompatible");
    // Hilink mode goes together with DHCP on the WAN side, so the change is accepted, but it
    // leaves a warning in the log.
    ASSERT_EQ(set(&m, "mode", "hilink"), 0) << text();
    EXPECT_NE(captured().find("%SYS-W-EVENT: WARNING!!! hilink mode sets default ip address"), std::string::npos) << captured();
    EXPECT_EQ(set(&m, "enable", "true"), 0) << text();
    ASSERT_EQ(load(candidate(), R"({"ip-interfaces":{"ifaces":{"modem 2":{"static-addrs":{"10.7.0.1/32":{"secondary":false}}}}}})"), 0)
        << captured();
    // The modem is enabled already, yet setting the same value runs the check again. It now finds
    // the address that was loaded after the first enable.
    EXPECT_EQ(set(&m, "enable", "true"), -1);
    EXPECT_EQ(text(), "check modem 2: 'mode hilink' and 'ip address' are incompatible");
    // Switching off is accepted although the clash between mode and address is still there.
    EXPECT_EQ(set(&m, "enable", "false"), 0);

    // Two enabled modems on one device port, in any slots.
    m.mode = 0;
    wan(m).dhcp = 0;
    // Written directly, so modem 2 counts as enabled on usb1 without another pass through the
    // checks.
    m.enable = 1;
    ZEXconfig_interfaces_modem_t &first = add_modem("modem 1");
    // A disabled modem may name a port that is in use. The conflict comes up only when it is to be
    // enabled.
    EXPECT_EQ(set(&first, "device", "usb1"), 0);
    EXPECT_EQ(set(&first, "enable", "true"), -1);
    EXPECT_EQ(text(), "check 'device': device 'usb1' is already in use by 'modem 2'");
    ZEXconfig_interfaces_modem_t &fourth = add_modem("modem 4"), &fifth = add_modem("modem 5");
    ASSERT_EQ(set(&fourth, "device", "usb4"), 0);
    ASSERT_EQ(set(&fourth, "enable", "true"), 0) << text();
    EXPECT_EQ(set(&fifth, "device", "usb4"), 0);  // disabled
    // The other order of the same conflict: modem 5 is enabled first by a direct write, so now
    // setting the device is what gets refused. The check therefore has to sit on both attributes.
    fifth.enable = 1;
    EXPECT_EQ(set(&fifth, "device", "usb4"), -1);
    EXPECT_EQ(text(), "check 'device': device 'usb4' is already in use by 'modem 4'");
    EXPECT_EQ(set(&fifth, "device", "usb5"), 0) << text();
}

TEST_F(ModemTest, EnumerationsAndLoadAverage) {
    ZEXconfig_interfaces_modem_t &m = add_modem("modem 1");
    EXPECT_EQ(set(&m, "preferred-mode", "4g"), 0);
    EXPECT_EQ(m.preferred_mode, 3u);
    // An unknown name is not an error for this attribute: the set succeeds, stores 0 in place of
    // the earlier 3 and logs the name. The return code alone does not show it.
    EXPECT_EQ(set(&m, "preferred-mode", "5g"), 0);
    EXPECT_EQ(m.preferred_mode, 0u);
    EXPECT_NE(captured().find("unknown preferred mode: '5g'"), std::string::npos);
    uint32_t v;
    // The mode parser is stricter and returns -1 for a name it does not know.
    EXPECT_EQ(ZEXconfig_interfaces_modem_mode_parse("router", &v), -1);
    // A number without a name gives a null pointer and a log line, so a caller must test the
    // result before using it as text.
    EXPECT_EQ(ZEXconfig_interfaces_modem_mode_stringize(7), nullptr);
    EXPECT_NE(captured().find("unknown mode: '7'"), std::string::npos);
    for (const char *bad : {"4", "301"}) EXPECT_EQ(set(&m, "load-average", bad), -1) << bad;
    EXPECT_EQ(set(&m, "load-average", "300"), 0);
}

TEST_F(ModemTest, ProfileMustExistWithAnApn) {
    ZEXconfig_interfaces_modem_t &m = add_modem("modem 6");
    EXPECT_EQ(set(&m, "profile", "7"), -1);
    EXPECT_EQ(text(), "check modem 6: 'profile 7' not exist");
    // The profile is found by its number 7 and not by its slot 3. It exists now, so the refusal
    // moves on from the missing profile to its empty APN.
    add_profile(3, 7, "");
    EXPECT_EQ(set(&m, "profile", "7"), -1);
    EXPECT_EQ(text(), "check modem 6: 'profile 7' APN is not specified");
    snprintf(profiles().element[3].apn, 256, "internet");
    EXPECT_EQ(set(&m, "profile", "7"), 0) << text();

    // The list check looks the number up again; a missing one is logged and
    // refused with the profile check's reason, never with an empty text.
    profiles().element[3].hdr.obj_flags = 0;
    ZEXobject_error_description_clear(&err);
    // The modem still names profile 7, whose slot was just marked unused. Err was cleared before
    // the call, so the text compared next can come only from this check.
    EXPECT_EQ(ZEXconfig_check_interfaces_modems(cfgs(), &modems(), &err), -1);
    EXPECT_EQ(text(), "check modem 6: 'profile 7' not exist");
    EXPECT_NE(captured().find("profile 7 nof found"), std::string::npos) << captured();
}

TEST_F(ModemTest, VrfCannotChangeWhileActiveOrTied) {
    ZEXconfig_interfaces_modem_t &m = add_modem("modem 1");
    add_vrf(1, "blue");
    EXPECT_EQ(set(&m, "vrf-instance", "red"), -1);
    EXPECT_EQ(text(), "check modem 1: VRF instance 'red' not exist");
    EXPECT_EQ(set(&m, "vrf-instance", "blue"), 0) << text();
    // The two direct writes make the modem active. No profile 2 exists in this test, so the VRF
    // rule does not depend on the profile being found.
    m.enable = 1;
    m.profile = 2;
    EXPECT_EQ(set(&m, "vrf-instance", "blue"), -1);  // even the current VRF
    EXPECT_EQ(text(), "check modem 1: can not change the VRF if the USB modem is active ");
    // Disabling the modem lifts the first rule, so the next refusal can come only from what ties
    // it to its VRF.
    m.enable = 0;
    snprintf(m.security_zone, sizeof m.security_zone, "wan");
    ASSERT_EQ(load(candidate(), R"({"ip-interfaces":{"ifaces":{"modem 1":{"static-addrs":{"10.7.0.1/32":{"secondary":false}}}}}})"), 0)
        << captured();
    // Blue is the modem's current VRF and is refused all the same, whereas a loopback accepts its
    // current one. Both ties are reported together, the address first and then the zone.
    EXPECT_EQ(set(&m, "vrf-instance", "blue"), -1);
    EXPECT_EQ(text(),
              "check interface modem 1: can not change VRF instance on interface because:\n"
              "\tconfigured IP address(s)\n\tused in the security zone 'wan'\n");
}

TEST_F(ModemTest, SecurityZoneMustExistInTheModemVrf) {
    ZEXconfig_interfaces_modem_t &m = add_modem("modem 2");
    ZEXconfig_security_zone_t &z = candidate()->security.zones.element[4];
    z.hdr.obj_flags |= ZEXobject_flag_active;
    snprintf(z.name, sizeof z.name, "outside");
    snprintf(z.vrf_instance, sizeof z.vrf_instance, "blue");
    // Zone 'outside' belongs to VRF blue. With the modem in no VRF the text names the zone's VRF,
    // with the modem in red it names the modem's, and only the matching blue passes with an empty
    // text.
    const struct {
        const char *zone, *vrf;
        int rc;
        const char *msg;
    } cases[] = {
        {"", "", -1, "check modem 2 'security-zone': security zone is not specified"},
        {"dmz", "", -1, "check modem 2 'security-zone': specified security zone 'dmz' does not exist"},
        {"outside", "", -1, "check modem 2 'security-zone': specified security zone 'outside' is included in the VRF 'blue'"},
        {"outside", "red", -1, "check modem 2 'security-zone': specified security zone 'outside' does not exist in the VRF 'red'"},
        {"outside", "blue", 0, ""},
    };
    for (const auto &c : cases) {
        // The modem's VRF is written directly, since red does not exist here and the attribute
        // check would refuse it.
        snprintf(m.vrf, sizeof m.vrf, "%s", c.vrf);
        ZEXobject_error_description_clear(&err);
        // The size counts the closing NUL, so the empty zone name arrives with size 1 and is a
        // value that was given, not a missing one.
        EXPECT_EQ(ZEXconfig_check_interfaces_modem_security_zone(candidate(), &m, c.zone, strlen(c.zone) + 1, &err), c.rc) << c.zone;
        EXPECT_EQ(text(), c.msg);
    }
}

TEST_F(ModemTest, DeleteRemovesTheIpInterfaceAndTheWholeListStops) {
    ZEXconfig_interfaces_modem_t &a = add_modem("modem 1");
    ZEXconfig_interfaces_modem_t &b = add_modem("modem 2");
    a.pin = 1234;
    // Resetting the list deletes the modems in it one after the other. Slots do not move, so the
    // references a and b can still be read afterwards.
    EXPECT_EQ(ZEXconfig_interfaces_modems_default(&modems(), candidate(), &err), 0) << text();
    for (auto *m : {&a, &b}) {
        EXPECT_FALSE(m->hdr.obj_flags & ZEXobject_flag_active);
        EXPECT_EQ(m->number, 0u);
    }
    EXPECT_EQ(a.pin, 0u);
    const ZEXconfig_iface_desc_t d = desc_of("modem 1");
    // The delete must take the IP interface element with it, or a later search would find an
    // interface without its modem.
    EXPECT_LT(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), 0);
    // The list is handed over where a single modem record is expected, and the call refuses it.
    EXPECT_EQ(ZEXconfig_interfaces_modem_default(&modems(), candidate(), &err), -1);
}

TEST_F(ModemTest, ModemAndProfileRoundTrip) {
    // The modem names its profile by number. Its IP interface is listed with no attributes,
    // because the element has to exist even without an address.
    const std::string in =
        R"({"cellular":{"profiles":{"profile 3":{"number":"*99#","apn":"internet","ip-type":"ipv4","allowed-auth":"chap"}}},)"
        R"("interfaces":{"modems":{"modem 1":{"enable":true,"profile":3,"device":"usb0","mode":"stick","preferred-mode":"4g",)"
        R"("allowed-4g":true,"mtu":1400}}},)"
        R"("ip-interfaces":{"ifaces":{"modem 1":{}}}})";
    ASSERT_EQ(load(candidate(), in), 0) << captured();
    // The modem keeps the profile's number, 3, while the profile itself went into slot 0.
    EXPECT_EQ(modems().element[0].profile, 3u);
    EXPECT_EQ(profiles().element[0].allowed_auth, 2u);
    EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &ifs(), &err), 0) << text();
    const std::string cell = save(candidate(), "cellular"), ifaces = save(candidate(), "interfaces");
    // Keys are written in a fixed order and not in that of the input, where number came first and
    // allowed-auth last. This is why later saves are compared with this saved text and not with
    // the loaded one.
    EXPECT_NE(cell.find(R"("profile 3":{"allowed-auth":"chap","apn":"internet","ip-type":"ipv4","number":"*99#"})"), std::string::npos)
        << cell;
    EXPECT_NE(ifaces.find(R"("modems":{"modem 1":{)"), std::string::npos) << ifaces;
    EXPECT_NE(ifaces.find(R"("preferred-mode":"4g")"), std::string::npos) << ifaces;
    // An unset profile is held as all ones and must not turn up in the saved text as -1.
    EXPECT_EQ(ifaces.find(R"("profile":-1)"), std::string::npos);

    ASSERT_EQ(ZEXobject_config_copy(running(), candidate(), candidate(), 0), 0);
    EXPECT_EQ(save(running(), "cellular"), cell);
    EXPECT_EQ(save(running(), "interfaces"), ifaces);
    // Emptied first, so that the texts saved from it prove what the load alone brought in.
    zex::test::reset_root(temporary());
    ASSERT_EQ(load(temporary(), "{\"cellular\":" + cell + ",\"interfaces\":" + ifaces + ",\"ip-interfaces\":" +
                                    save(candidate(), "ip-interfaces") + "}"),
              0)
        << captured();
    EXPECT_EQ(save(temporary(), "cellular"), cell);
    EXPECT_EQ(save(temporary(), "interfaces"), ifaces);

    // The profile is named by the modem: its delete is refused.
    EXPECT_EQ(ZEXconfig_cellular_profile_default(&profiles().element[0], candidate(), &err), -1);
    EXPECT_EQ(text(), "Cannot delete profile 3, is used on modem 1");
}

}  // namespace

namespace {

// Where the modem refusals land: the reasons these rules write replace what
// the error record held; the VRF that does not exist is appended.
TEST_F(ModemTest, RefusalsLandWhereTheirRuleWritesThem) {
    add_vrf(1, "blue");
    // Profile 4 exists but has no APN, which serves the row for that refusal. Number 7 is left
    // without a profile.
    add_profile(2, 4, "");
    ZEXconfig_interfaces_modem_t &first = add_modem("modem 1");
    // Modem 1 is made the enabled holder of usb0 by direct writes, so that modem 2 meets a port
    // already taken.
    first.enable = 1;
    snprintf(first.device, sizeof first.device, "usb0");
    ZEXconfig_interfaces_modem_t &m = add_modem("modem 2");
    const uint8_t on = 1;
    const uint32_t missing = 7, no_apn = 4, small = 4;
    using Check = int (*)(void *, void *, const void *, uint32_t, ZEXobject_error_description *);
    // The value and size go to the check as they stand, while device and profile are put into
    // modem 2 first. The appended flag tells whether the message must follow the earlier text or
    // replace it.
    struct Case {
        const char *what;
        Check check;
        const void *value;
        uint32_t size;
        const char *device;
        uint32_t profile;
        bool appended;
        const char *msg;
    };
    // Sizes are those of the raw values: 1 for the enable byte, 4 for a uint32_t, and the length
    // with its NUL for text, so "blue" has 5 and "dmz" has 4.
    const Case cases[] = {
        {"enable without device", ZEXconfig_check_interfaces_modem_enable, &on, 1, "", 0xFFFFFFFFu, false,
         "check modem 2: 'enable' device port is not specified"},
        {"device taken", ZEXconfig_check_interfaces_modem_enable, &on, 1, "usb0", 0xFFFFFFFFu, false,
         "check 'device': device 'usb0' is already in use by 'modem 1'"},
        {"profile missing", ZEXconfig_check_interfaces_modem_profile, &missing, 4, "", 0xFFFFFFFFu, false,
         "check modem 2: 'profile 7' not exist"},
        {"profile without APN", ZEXconfig_check_interfaces_modem_profile, &no_apn, 4, "", 0xFFFFFFFFu, false,
         "check modem 2: 'profile 4' APN is not specified"},
        {"zone empty", ZEXconfig_check_interfaces_modem_security_zone, "", 1, "", 0xFFFFFFFFu, false,
         "check modem 2 'security-zone': security zone is not specified"},
        {"zone missing", ZEXconfig_check_interfaces_modem_security_zone, "dmz", 4, "", 0xFFFFFFFFu, false,
         "check modem 2 'security-zone': specified security zone 'dmz' does not exist"},
        {"load-average", ZEXconfig_check_interfaces_modem_load_average, &small, 4, "", 0xFFFFFFFFu, false,
         "check 'load-average': value is invalid. The correct value in range 5-300"},
        {"VRF while active", ZEXconfig_check_interfaces_modem_vrf_instance, "blue", 5, "usb1", 4, false,
         "check modem 2: can not change the VRF if the USB modem is active "},
        {"VRF missing", ZEXconfig_check_interfaces_modem_vrf_instance, "red", 4, "", 0xFFFFFFFFu, true,
         "check modem 2: VRF instance 'red' not exist"},
    };
    const std::string before = "earlier reason\n";
    for (const Case &c : cases) {
        snprintf(m.device, sizeof m.device, "%s", c.device);
        m.profile = c.profile;
        // Enable follows from the profile column, so only the row 'VRF while active' runs with
        // modem 2 enabled. In the two enable rows it is still off, and the check must judge the
        // new value it is given.
        m.enable = c.profile != 0xFFFFFFFFu;
        ZEXobject_error_description_clear(&err);
        snprintf(err.text, sizeof err.text, "%s", before.c_str());
        // The end pointer must match the text put in by hand, since appending needs the place
        // where that text stops. The earlier reason has 15 characters, so end points at its
        // closing NUL.
        err.end = err.text + before.size();
        EXPECT_EQ(c.check(candidate(), &m, c.value, c.size, &err), -1) << c.what;
        // Only the missing VRF keeps the earlier reason in front. For the other rows a leftover of
        // it, before or after the message, makes the comparison fail.
        EXPECT_EQ(text(), c.appended ? before + c.msg : std::string(c.msg)) << c.what;
    }
    // A loopback's missing track is written from the start as well.
    ZEXconfig_interfaces_loopback_t &l = add_loopback("loopback 2");
    const uint32_t track = 9;
    // add_loopback() has cleared the record, so the earlier reason has to be put in again before
    // the check is called.
    snprintf(err.text, sizeof err.text, "%s", before.c_str());
    err.end = err.text + before.size();
    EXPECT_EQ(ZEXconfig_check_interfaces_loopback_track_id(candidate(), &l, &track, 4, &err), -1);
    EXPECT_EQ(text(), "check 'loopback 2': 'track 9' does not exist");
}

}  // namespace
