// The system node (its initial values, banner, resets, path-MTU settings and
// area check), the DHCP boot-host rule and the DHCP client rules that apply
// it, and the static ARP/ND entries held by the system node.
#include <cjson/cJSON.h>

#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "zex_board.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"
#include "zexconfig/sla_wan.h"

namespace {

using zex::test::BlockTest;
using Json = std::unique_ptr<cJSON, void (*)(cJSON *)>;

// A name that does not parse marks the test as failed but does not stop it, so pass only names the
// parser accepts. Code that must react to a failed parse calls the parser itself, as the static
// entry table further down does.
ZEXconfig_iface_desc_t desc(const char *name) {
    ZEXconfig_iface_desc_t d;
    EXPECT_EQ(ZEXconfig_iface_parse_desc(name, &d), 0) << name;
    return d;
}

// The tests work on the candidate configuration and share one error record, err, which text()
// reads back. A test that calls a check directly and then compares text() has to clear err first,
// or it may see the reason left by an earlier call. set() and disable() do that clearing
// themselves.
class SystemTest : public BlockTest {
protected:
    // Switching the DHCP client off: the check is asked with no value, as a removal asks it.
    int disable(ZEXconfig_ip_iface_t *e) {
        ZEXobject_error_description_clear(&err);
        const int rc = ZEXconfig_check_ip_iface_dhcp_client_enable(candidate(), &e->dhcp_client, nullptr, 0, &err);
        // The check only decides. The flag is written here, and only after a yes, so a test can
        // read enable afterwards and see 1 for a refusal and 0 for a success.
        if (rc == 0) e->dhcp_client.enable = 0;
        return rc;
    }
    // Table tests call this again for each row, so a reason left in err by one row cannot show up
    // in the next.
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err);
    }
    ZEXconfig_system_t *sys() { return &candidate()->system; }
    ZEXconfig_ip_iface_t *iface(const char *name) {
        const ZEXconfig_iface_desc_t d = desc(name);
        // Creating an interface that is already there also gives an index and leaves its settings
        // alone. Tests rely on this: they call client() for a name and then iface() with the same
        // name to get the same node back.
        EXPECT_GE(ZEXconfig_ip_ifaces_create_iface_by_desc(&candidate()->ip_interfaces.ifaces, &d), 0) << name;
        return ZEXconfig_ip_iface_get_by_desc(candidate(), &d);
    }
    // Unlike iface(), this creates nothing. A port missing from the candidate is recorded as a
    // failure and comes back as null, and callers here dereference the result at once, so name
    // only ports that the fixture's configuration holds.
    ZEXconfig_interfaces_port_t *port(const char *name) {
        const ZEXconfig_iface_desc_t d = desc(name);
        const int i = ZEXconfig_search_interfaces_port_by_desc(&candidate()->interfaces, &d);
        EXPECT_GE(i, 0) << name;
        return i < 0 ? nullptr : candidate()->interfaces.ports.ports[i];
    }
    // A DHCP client as a loaded configuration holds it.
    void client(const char *name, bool enable, bool ignore_tftp) {
        // The fields are written directly, past the checks that set() would run, so a test can
        // build states those checks would refuse, such as the only boot host being one that
        // ignores the TFTP server.
        ZEXconfig_ip_iface_t *e = iface(name);
        // A fatal assertion in a helper returns from the helper only; the calling test goes on.
        ASSERT_NE(e, nullptr);
        e->dhcp_client.enable = enable;
        e->dhcp_client.ignore_tftp_server = ignore_tftp;
    }
    // This takes the path of a textual setting, so the attribute's own check runs before the value
    // is stored. Tests use it for the rule and write the field directly when they only need the
    // state.
    int set(void *node, const char *key, const char *value) {
        ZEXobject_error_description_clear(&err);
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, value, &err, nullptr);
    }
    std::string text() const { return err.text; }
    ZEXobject_error_description err{};
};

// The banner is composed while a system node is initialised, from the global board type. The
// helper therefore changes that global, initialises a throwaway node and puts the old board back.
// Without the restore, later tests would get banners for the wrong board.
std::string banner_for(const char *board) {
    // The text is copied into a string because the next call changes the setting that the returned
    // pointer describes.
    const std::string saved = factory_settings_get_board_type_str();
    EXPECT_EQ(factory_settings_board_type_set(board), 0);
    auto s = std::make_unique<ZEXconfig_system_t>();
    ZEXconfig_init_system(s.get(), nullptr);
    factory_settings_board_type_set(saved.c_str());
    return s->banner_exec;
}

// ---- the node --------------------------------------------------------------------------

TEST_F(SystemTest, InitialValuesOfTheNodeAndItsSubNodes) {
    const ZEXconfig_system_t *s = sys();
    EXPECT_EQ(s->hdr.type, static_cast<uint32_t>(ZEXconfig_type__system));
    // One sum covers six flags, so a failure shows the total and not which flag is set.
    EXPECT_EQ(s->jumbo + s->dhcp_boot_autoconfig + s->dhcp_boot_autoupdate + s->fan_speed_auto + s->bypass +
                  s->config_exclusively, 0);
    EXPECT_EQ(s->adminuser_enable, 1);
    EXPECT_EQ(s->confirm_timeout, 600u);
    EXPECT_STREQ(s->prompt, "%h%");
    EXPECT_STREQ(s->banner_login, "");
    EXPECT_EQ(s->inet_options.pmtud_mode, 0u);
    EXPECT_EQ(s->inet_options.pmtu_min, 552);
    EXPECT_EQ(s->inet_options.pmtu_expires, 10);
    EXPECT_EQ(s->arp.reachable_time, 160000u);
    EXPECT_EQ(s->ipv6_nd.reachable_time, 30000u);
    EXPECT_EQ(s->lbd.overload_threshold, 60000u);
    EXPECT_EQ(s->arp.static_arps.hdr.type, static_cast<uint32_t>(ZEXconfig_type__static_arps));
    // The list points back at the node that contains it, inside the same structure. A plain byte
    // copy of the system node would leave this pointer aimed at the source, which is why the reset
    // and copy tests check it again.
    EXPECT_EQ(s->arp.static_arps.hdr.parent, &s->arp);
    // An entry far into the table is examined to show that initialisation goes beyond the first
    // elements.
    EXPECT_EQ(s->ipv6_nd.static_nds.element[127].hdr.type, static_cast<uint32_t>(ZEXconfig_type__static_nd));
    const ZEXobject_ref_t *ref = ZEXconfig_system_reflection_init();
    // These counts pin the reflection tables. Adding or removing an attribute or a sub-object of
    // these nodes changes them, and the numbers here must follow.
    EXPECT_EQ(ZEXobject_reflection_attr_cnt_get(ref), 11u);
    EXPECT_EQ(ZEXobject_reflection_obj_cnt_get(ref), 6u);
    EXPECT_EQ(ZEXobject_reflection_attr_cnt_get(ZEXconfig_system_arp_reflection_init()), 1u);
    EXPECT_EQ(ZEXobject_reflection_obj_cnt_get(ZEXconfig_system_ipv6_nd_reflection_init()), 1u);
}

TEST_F(SystemTest, DefaultBannerBoxFitsTheBoardText) {
    // The box is at least 44 wide and grows once one space on each side no longer fits. "Welcome
    // to " takes 11 characters and the border stars 2, so an 8 character board leaves 44 - 2 - 11
    // - 8 = 23 spaces, split 11 and 12, with the odd one on the right. At 29 characters just 2 are
    // left; at 30 the width becomes 45.
    const struct {
        std::string board;
        size_t width, left, right;
    } rows[] = {
        {"", 44, 15, 16},
        {"ZEX-R100", 44, 11, 12},
        {std::string(29, 'b'), 44, 1, 1},
        {std::string(30, 'b'), 45, 1, 1},
        {std::string(31, 'b'), 46, 1, 1},
    };
    for (const auto &r : rows) {
        const std::string stars(r.width, '*');
        // The separator is a backslash followed by the letter n, two characters in the stored
        // text, not a line break.
        const std::string want = stars + "\\n*" + std::string(r.left, ' ') + "Welcome to " + r.board +
                                 std::string(r.right, ' ') + "*\\n" + stars;
        EXPECT_EQ(banner_for(r.board.c_str()), want) << r.board.size();
        // Three lines of equal width plus two separators of two characters each: for width 44 that
        // is 132 + 4 = 136. This also proves that the middle line is as wide as the rows of stars.
        EXPECT_EQ(want.size(), 3 * r.width + 4);
    }
    // A board text too long for the field leaves the banner empty, with the line of the failed append.
    ZEXlog_capture_clear();
    // The board setter accepts all 700 characters, as banner_for() expects 0 from it, so the
    // failure comes from composing the banner. The result is an empty string and not a cut-off
    // box.
    EXPECT_EQ(banner_for(std::string(700, 'b').c_str()), "");
    EXPECT_NE(zex::test::captured().find("PTR_IS_NULL: end"), std::string::npos) << zex::test::captured();
}

TEST_F(SystemTest, ResetRestoresBannerPromptAndEverySubNode) {
    ZEXconfig_system_t *s = sys();
    // The banner depends on the board, so the expected text is taken from the node before it is
    // changed instead of being written out.
    const std::string banner = s->banner_exec;
    snprintf(s->prompt, sizeof s->prompt, "%s", "router>");
    snprintf(s->banner_exec, sizeof s->banner_exec, "%s", "hello");
    s->jumbo = 1;
    s->inet_options.pmtu_min = 1400;
    s->lbd.overload_threshold = 5;
    ASSERT_GE(ZEXconfig_static_arps_create(&s->arp.static_arps, "1 10.0.0.1", candidate(), &err), 0) << text();

    ZEXconfig_ip_iface_t *not_system = iface("loopback 1");
    // The reset functions look at the type of the node they are handed. An IP interface given to
    // the system reset, or the system node given to the ARP reset, is refused.
    EXPECT_EQ(ZEXconfig_system_default(not_system, candidate(), &err, 0), -1);
    EXPECT_EQ(ZEXconfig_system_arp_default(s, candidate(), &err, 0), -1);
    // The value set above is still there, so the refused calls did not reset the node on their way
    // out.
    EXPECT_EQ(s->jumbo, 1);

    ASSERT_EQ(ZEXconfig_system_default(s, candidate(), &err, 0), 0);
    // A reset has to leave the node linked into its tree; parent pointers are checked here for the
    // node, and below for the ARP list and the MPLS sub-node.
    EXPECT_EQ(s->hdr.parent, candidate());
    EXPECT_EQ(s->jumbo, 0);
    EXPECT_STREQ(s->prompt, "%h%");
    EXPECT_EQ(banner, s->banner_exec);
    EXPECT_EQ(s->inet_options.pmtu_min, 552);
    EXPECT_EQ(s->lbd.overload_threshold, 60000u);
    // The list is emptied by the reset of the whole node; no separate call for the ARP part is
    // needed.
    EXPECT_EQ(ZEXconfig_static_arps_search(&s->arp.static_arps, "1 10.0.0.1", candidate(), &err), -1);
    EXPECT_EQ(s->arp.static_arps.hdr.parent, &s->arp);

    // A sub-node can also be reset alone, and it keeps the system node as its parent.
    s->mpls.lb_ip = 1;
    EXPECT_EQ(ZEXconfig_system_mpls_default(&s->mpls, candidate(), &err, 0), 0);
    EXPECT_EQ(s->mpls.lb_ip, 0);
    EXPECT_EQ(s->mpls.hdr.parent, s);
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_system_default(s, nullptr, &err, 0), -1);
    EXPECT_NE(zex::test::captured().find("PTR_IS_NULL: root"), std::string::npos);
}

TEST_F(SystemTest, PathMtuModeAndMinimum) {
    ZEXconfig_system_inet_options_t *io = &sys()->inet_options;
    // The codes are not consecutive: 0, 2 and 3 have names and 1 has none. Unknown text, the empty
    // string included, returns -1 and still writes 4 to the output, so a caller must look at the
    // return code before using the value.
    const struct {
        const char *text;
        uint32_t value;
        int rc;
    } modes[] = {{"default", 0, 0}, {"icmp-discard", 2, 0}, {"secure", 3, 0}, {"discard", 4, -1}, {"", 4, -1}};
    for (const auto &m : modes) {
        // 99 is no result of the parser, so finding 4 after a failure proves that the output was
        // written.
        uint32_t v = 99;
        ZEXlog_capture_clear();
        EXPECT_EQ(ZEXconfig_system_inet_options_pmtud_mode_parse(m.text, &v), m.rc) << m.text;
        EXPECT_EQ(v, m.value) << m.text;
        if (m.rc) {
            EXPECT_EQ(zex::test::captured(), std::string("%ZEX_CONFIG-E-ERR: <ZEXconfig_system_inet_options_pmtud_mode_parse> "
                                                         "unknown Path MTU Discovery mode: '") + m.text + "'\n");
        } else {
            EXPECT_STREQ(ZEXconfig_system_inet_options_pmtud_mode_stringize(v), m.text);
        }
    }
    // A code without a name gives null, which a caller has to handle before printing it.
    EXPECT_EQ(ZEXconfig_system_inet_options_pmtud_mode_stringize(1), nullptr);

    // The limit of 1500 is inclusive: without jumbo frames 1500 passes and 1501 is refused, and
    // with them 1501 and 9000 both pass.
    const struct {
        const char *value;
        bool jumbo;
        int rc;
    } mins[] = {{"1500", false, 0}, {"1501", false, -1}, {"1501", true, 0}, {"9000", true, 0}, {"576", false, 0}};
    for (const auto &m : mins) {
        // The flag is set before the value because the check reads it from the candidate at that
        // moment.
        sys()->jumbo = m.jumbo;
        EXPECT_EQ(set(io, "pmtu-min", m.value), m.rc) << m.value << " " << m.jumbo;
        if (m.rc) {
            EXPECT_EQ(text(), "check 'min_mtu': can not set MIN_MTU larger than 1500, please enable \"system jumbo-frames\" first");
        } else {
            EXPECT_EQ(std::to_string(io->pmtu_min), m.value);
        }
    }
}

// ---- the DHCP boot-host rule -----------------------------------------------------------

TEST_F(SystemTest, BootHostRuleNeedsAnUpClientThatTakesTheTftpServer) {
    const std::string none = "please first configure 'ip address dhcp' on at least one interface";
    const std::string ignoring = "please first unconfigure 'ip dhcp client ignore tftp-server-address' on at least one "
                                 "interface with active DHCP client";
    // A client counts when it is enabled, its port is not shut down and it is not the target. If
    // none is left, the reason asks for a client, with a suffix when a target was given. If some
    // are left but all ignore the TFTP server, the reason is the other one, without the suffix: in
    // the last row the target is skipped and the client on 1/0/2 ignores.
    const struct {
        const char *what;
        bool enable1, ignore1, down1, enable2, ignore2;
        bool target1;
        std::string reason;
    } rows[] = {
        {"one client", true, false, false, false, false, false, ""},
        {"no client", false, false, false, false, false, false, none},
        {"its interface shut down", true, false, true, false, false, false, none},
        {"both ignore", true, true, false, true, true, false, ignoring},
        {"an ignoring one, then a good one", true, true, false, true, false, false, ""},
        {"only the target", true, false, false, false, false, true, none + " other than target interface"},
        {"target and an ignoring one", true, false, false, true, true, true, ignoring},
    };
    for (const auto &r : rows) {
        SetUp();
        client("gigabitethernet 1/0/1", r.enable1, r.ignore1);
        client("gigabitethernet 1/0/2", r.enable2, r.ignore2);
        // Shutdown belongs to the port and not to the IP interface, so the rule has to combine two
        // areas of the configuration.
        port("gigabitethernet 1/0/1")->shutdown = r.down1;
        // The target is the interface about to lose its client; null asks about the configuration
        // as it stands.
        const ZEXconfig_ip_iface_t *target = r.target1 ? iface("gigabitethernet 1/0/1") : nullptr;
        EXPECT_EQ(ZEXconfig_system_common_check_boot_host_attr(candidate(), &err, target), r.reason.empty() ? 0 : -1) << r.what;
        EXPECT_EQ(text(), r.reason) << r.what;
    }
}

TEST_F(SystemTest, AreaCheckRunsStaticEntriesThenAutoupdateThenAutoconfig) {
    ZEXconfig_system_t *s = sys();
    // Both options are on and no client exists, so both would fail. The reason names auto-update,
    // which shows that it is checked first and that the first failure ends the check.
    s->dhcp_boot_autoconfig = s->dhcp_boot_autoupdate = 1;
    EXPECT_EQ(ZEXconfig_check_system(cfgs(), s, &err), -1);
    EXPECT_EQ(text(), "check 'boot host auto-update': please first configure 'ip address dhcp' on at least one interface");
    s->dhcp_boot_autoupdate = 0;
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_system(cfgs(), s, &err), -1);
    EXPECT_EQ(text(), "check 'boot host auto-config': please first configure 'ip address dhcp' on at least one interface");
    client("gigabitethernet 1/0/3", true, false);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_system(cfgs(), s, &err), 0) << text();

    // The flag checks take only the value true.
    const uint8_t two = 2, on = 1;
    ZEXlog_capture_clear();
    // The value must be exactly 1, not just non-zero.
    EXPECT_EQ(ZEXconfig_check_system_dhcp_boot_autoconfig(candidate(), s, &two, 1, &err), -1);
    EXPECT_EQ(zex::test::captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_check_system_dhcp_boot_autoconfig> attribute value is invalid\n");
    // Here the value is right but the stated size is 4, and that alone is enough for a refusal.
    EXPECT_EQ(ZEXconfig_check_system_dhcp_boot_autoupdate(candidate(), s, &on, 4, &err), -1);
    // No value and size 0 mean that the option is being removed, which is allowed.
    EXPECT_EQ(ZEXconfig_check_system_dhcp_boot_autoupdate(candidate(), s, nullptr, 0, &err), 0);

    // A broken ARP entry stops the check before the ND entries and the flags.
    const ZEXconfig_iface_desc_t gone = desc("gigabitethernet 1/0/1");
    // The port itself exists, so the refusals below are about the VRF and not about a missing
    // interface.
    ASSERT_EQ(ZEXconfig_search_interfaces_port_by_desc(&candidate()->interfaces, &gone) >= 0, true);
    // The entries are filled in by hand so that they can name an interface which is not in their
    // VRF. The active flag makes the check visit them.
    auto &arp = s->arp.static_arps.element[0];
    arp.hdr.obj_flags |= ZEXobject_flag_active;
    ASSERT_EQ(ZEXconfig_static_arp_id_parse("blue 10.0.0.1", &arp.id), 0);
    arp.iface = gone;
    auto &nd = s->ipv6_nd.static_nds.element[0];
    nd.hdr.obj_flags |= ZEXobject_flag_active;
    ASSERT_EQ(ZEXconfig_static_nd_id_parse("red 2001:db8::1", &nd.id), 0);
    nd.iface = gone;
    s->dhcp_boot_autoupdate = 1;
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_system(cfgs(), s, &err), -1);
    EXPECT_EQ(text(), "check ARP entry 'blue 10.0.0.1':\n\tcheck 'iface': interface gi 1/0/1 does not exist in VRF 'blue'");
    // With the ARP entry inactive the same call gets as far as the ND entry, which proves the
    // order of the two.
    arp.hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_system(cfgs(), s, &err), -1);
    EXPECT_EQ(text(), "check ND entry 'red 2001:db8::1':\n\tcheck 'iface': interface gi 1/0/1 does not exist in VRF 'red'");
}

// ---- DHCP client rules under a boot option ---------------------------------------------------

TEST_F(SystemTest, DisablingTheLastBootHostClientIsRefused) {
    // Refusal needs a boot option that is on, a client that serves it and no other client to take
    // over. Each of the three accepted rows breaks one of these conditions.
    const struct {
        bool autoconfig, autoupdate;
        bool other_client, ignore;
        std::string reason;
    } rows[] = {
        {true, false, false, false,
         "check IP interface 'gigabitethernet 1/0/1': please first configure 'ip address dhcp' on at least one interface "
         "other than target interface or unconfigure 'boot host auto-config'"},
        {false, true, false, false,
         "check IP interface 'gigabitethernet 1/0/1': please first configure 'ip address dhcp' on at least one interface "
         "other than target interface or unconfigure 'boot host auto-update'"},
        {true, false, true, false, ""},
        {false, false, false, false, ""},
        // A client that ignores the TFTP server serves no boot host: it may go.
        {true, true, false, true, ""},
    };
    for (const auto &r : rows) {
        SetUp();
        sys()->dhcp_boot_autoconfig = r.autoconfig;
        sys()->dhcp_boot_autoupdate = r.autoupdate;
        client("gigabitethernet 1/0/1", true, r.ignore);
        if (r.other_client) client("gigabitethernet 1/0/2", true, false);
        ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/1");
        EXPECT_EQ(disable(e), r.reason.empty() ? 0 : -1) << r.reason;
        EXPECT_EQ(text(), r.reason);
        EXPECT_EQ(e->dhcp_client.enable, r.reason.empty() ? 0 : 1);
    }
}

TEST_F(SystemTest, DhcpClientOfAWanNextHopStaysEnabled) {
    client("gigabitethernet 1/0/1", true, false);
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/1");
    // The port does not hold its WAN settings under this type, hence the cast. The pointer leads
    // into the candidate itself, so writing through it changes what the next check reads.
    auto *wan = reinterpret_cast<ZEXconfig_interfaces_wan_t *>(port("gigabitethernet 1/0/1")->wan);
    wan->dhcp = 1;
    // No boot option is set in this test, so the next hop is what causes the refusal.
    EXPECT_EQ(disable(e), -1);
    EXPECT_EQ(text(), "check 'ip address dhcp': DHCP client can't be disabled when 'wan load-balance nexthop dhcp' enabled");
    EXPECT_EQ(e->dhcp_client.enable, 1);
    // A value other than true is malformed, not a disable.
    ZEXlog_capture_clear();
    EXPECT_EQ(set(&e->dhcp_client, "enable", "false"), -1);
    EXPECT_EQ(zex::test::captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_check_ip_iface_dhcp_client_enable> attribute value is invalid\n");
    wan->dhcp = 0;
    EXPECT_EQ(disable(e), 0) << text();

    // Kinds without WAN settings: a loopback is refused with a log line only.
    client("loopback 4", true, false);
    ZEXlog_capture_clear();
    EXPECT_EQ(disable(iface("loopback 4")), -1);
    EXPECT_EQ(zex::test::captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_check_ip_iface_dhcp_client_enable> invalid desc type\n");
}

TEST_F(SystemTest, IgnoringTheTftpServerNeedsAnotherBootHost) {
    sys()->dhcp_boot_autoconfig = 1;
    client("gigabitethernet 1/0/1", true, false);
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/1");
    EXPECT_EQ(set(&e->dhcp_client, "ignore_tftp_server", "true"), -1);
    EXPECT_EQ(text(), "check IP interface 'gigabitethernet 1/0/1': please first configure 'ip address dhcp' on at least one "
                      "interface other than target interface or unconfigure 'boot host auto-config'");
    EXPECT_EQ(e->dhcp_client.ignore_tftp_server, 0);
    // Another boot host: accepted, and the guard's prefix does not stay in the error record.
    client("gigabitethernet 1/0/2", true, false);
    // The client on 1/0/2 can now serve the boot option, so 1/0/1 may start to ignore the server.
    EXPECT_EQ(set(&e->dhcp_client, "ignore_tftp_server", "true"), 0) << text();
    EXPECT_EQ(text(), "");
    EXPECT_EQ(e->dhcp_client.ignore_tftp_server, 1);
    // Without a boot option, or on a disabled client, nothing is asked.
    ZEXconfig_ip_iface_t *off = iface("gigabitethernet 1/0/3");
    // Auto-config is still on here, so this covers the disabled client: it was no boot host before
    // and gives nothing up.
    EXPECT_EQ(set(&off->dhcp_client, "ignore_tftp_server", "true"), 0) << text();
    // As with enable, the text "false" is refused as a value.
    EXPECT_EQ(set(&e->dhcp_client, "ignore_tftp_server", "false"), -1);
}

// Enabling a DHCP client removes the static addresses of its interface. The rules must therefore
// be checked before anything is removed, or a refused command would still cost the user the
// addresses.
TEST_F(SystemTest, RefusedEnableOfAnIgnoringClientKeepsTheStaticAddresses) {
    sys()->dhcp_boot_autoupdate = 1;
    ZEXconfig_ip_iface_t *e = iface("gigabitethernet 1/0/1");
    const int idx = ZEXconfig_ip_iface_prefixes_create(&e->static_addrs, "10.0.0.1/24", candidate(), &err);
    ASSERT_GE(idx, 0) << text();
    // The new prefix gets its name in a separate step, through the index that the creation
    // returned; the searches below look for that name.
    ASSERT_EQ(ZEXconfig_ip_iface_prefix_name_set(e->static_addrs.element[idx], "10.0.0.1/24"), 0);
    e->dhcp_client.ignore_tftp_server = 1;
    // The client would be enabled but ignores the server, so it cannot act as boot host for
    // auto-update, and there is no other one yet.
    EXPECT_EQ(set(&e->dhcp_client, "enable", "true"), -1);
    EXPECT_EQ(text(), "check IP interface 'gigabitethernet 1/0/1': please first configure 'ip address dhcp' on at least one "
                      "interface other than target interface");
    EXPECT_GE(ZEXconfig_ip_iface_prefixes_search(&e->static_addrs, "10.0.0.1/24", candidate(), &err), 0);
    EXPECT_EQ(e->dhcp_client.enable, 0);
    client("gigabitethernet 1/0/2", true, false);
    EXPECT_EQ(set(&e->dhcp_client, "enable", "true"), 0) << text();
    // The accepted enable has removed the address that survived the refused one.
    EXPECT_EQ(ZEXconfig_ip_iface_prefixes_search(&e->static_addrs, "10.0.0.1/24", candidate(), &err), -1);
}

// ---- static ARP/ND entries: where their interface lives ----------------------------------

TEST_F(SystemTest, StaticEntryInterfaceMustBeConfigured) {
    // Bridges and tunnels are looked up in their own areas; without them no such interface is configured.
    const struct {
        bool nd;
        const char *iface;
        std::string reason;
    } rows[] = {
        {false, "gigabitethernet 1/0/1", ""},
        {false, "tengigabitethernet 1/0/5", "check 'iface': ip interface 'te 1/0/5' does not exist"},
        {false, "port-channel 5", "check 'iface': ip interface 'po 5' does not exist"},
        {false, "bridge 3", "check 'iface': ip interface 'br 3' does not exist"},
        {false, "gre 2", "check 'iface': GRE tunnel 'gre 2' not configured"},
        {true, "lt 1", "check 'iface': logiacal tunnel 'lt 1' not configured"},
    };
    for (const auto &r : rows) {
        ZEXconfig_iface_desc_t d;
        // The parser is called directly so that a bad name skips its row instead of passing an
        // unfilled descriptor on.
        if (ZEXconfig_iface_parse_desc(r.iface, &d) != 0) {
            ADD_FAILURE() << r.iface;
            continue;
        }
        // Both checks have one signature and both lists one type, so a single loop body serves ARP
        // and ND.
        auto check = r.nd ? ZEXconfig_check_static_nd_iface : ZEXconfig_check_static_arp_iface;
        auto &list = r.nd ? sys()->ipv6_nd.static_nds : sys()->arp.static_arps;
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(check(candidate(), &list.element[0], &d, sizeof d, &err), r.reason.empty() ? 0 : -1) << r.iface;
        EXPECT_EQ(text(), r.reason);
    }
    // A value that is not a whole descriptor is not read.
    const uint8_t shorter[4] = {};
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_static_arp_iface(candidate(), &sys()->arp.static_arps.element[0], shorter, sizeof shorter, &err), -1);
    EXPECT_EQ(text(), "value has wrong size");
}

// ---- a whole configuration -------------------------------------------------------------------

std::string part(const ZEXconfigs *cfgs, const ZEXconfig_root_t *root, const char *key) {
    Json obj(cJSON_CreateObject(), cJSON_Delete);
    EXPECT_EQ(ZEXobject_json_fill_full(root, cfgs, nullptr, obj.get(), 0), 0);
    char *s = cJSON_PrintUnformatted(cJSON_GetObjectItem(obj.get(), key));
    std::string out = s ? s : "";
    // The printed text is an allocation of its own, apart from the tree that Json releases, so it
    // is copied and then freed here.
    free(s);
    return out;
}

TEST_F(SystemTest, StaticNeighboursAndDhcpClientsLoadValidateCopyAndSave) {
    // The parts depend on each other. A minimum of 1600 is above 1500 and needs jumbo; auto-config
    // needs the client on 1/0/1, since the one on 1/0/2 ignores the TFTP server. The second ARP
    // entry has no interface, which is valid.
    const char *text_in = R"({
        "ip-interfaces":{"ifaces":{
            "gigabitethernet 1/0/1":{"dhcp-client":{"enable":true,"timeout":30,"ignore_router":true}},
            "gigabitethernet 1/0/2":{"ipv6-enable":true,"dhcp-client":{"enable":true,"ignore_tftp_server":true}}}},
        "system":{"jumbo":true,"dhcp-boot-autoconfig":true,"prompt":"%h#","banner-login":"hi",
            "inet-options":{"pmtud-mode":"secure","pmtu-min":1600},
            "arp":{"reachable-time":120000,"static-arps":{
                "1 10.0.0.5":{"mac-address":"00:11:22:33:44:55","iface":"gigabitethernet 1/0/1"},
                "1 10.0.0.6":{"mac-address":"00:11:22:33:44:66"}}},
            "ipv6-nd":{"static-nds":{"1 2001:db8::5":{"mac-address":"00:11:22:33:44:77","iface":"gigabitethernet 1/0/2"}}},
            "lbd":{"overload-threshold":100}}})";
    Json json(cJSON_Parse(text_in), cJSON_Delete);
    ASSERT_NE(json, nullptr);
    ASSERT_EQ(ZEXobject_json_parse(candidate(), json.get(), candidate()), 0) << zex::test::captured();
    EXPECT_EQ(sys()->inet_options.pmtud_mode, 3u);
    EXPECT_GE(ZEXconfig_static_nds_search(&sys()->ipv6_nd.static_nds, "1 2001:db8::5", candidate(), &err), 0);
    EXPECT_EQ(ZEXconfig_check_ip_interfaces(cfgs(), &candidate()->ip_interfaces, &err), 0) << text();
    EXPECT_EQ(ZEXconfig_check_ipv6_nd(cfgs(), &candidate()->ip_interfaces.ifaces, &err), 0) << text();
    EXPECT_EQ(ZEXconfig_check_system(cfgs(), sys(), &err), 0) << text();
    ZEXobject_error_description nat{};
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, &nat, &err), 0) << text() << zex::test::captured();

    const std::string sys_saved = part(cfgs(), candidate(), "system"), ip_saved = part(cfgs(), candidate(), "ip-interfaces");
    // The saved entry lists iface before mac-address although the input had them the other way
    // round, so saving does not keep the order of the input.
    for (const char *piece : {"\"1 10.0.0.5\":{\"iface\":\"gigabitethernet 1/0/1\",\"mac-address\":\"00:11:22:33:44:55\"}",
                              "\"pmtud-mode\":\"secure\"", "\"reachable-time\":120000", "\"banner-login\":\"hi\""})
        EXPECT_NE(sys_saved.find(piece), std::string::npos) << piece << "\n" << sys_saved;

    ZEXconfig_root_t *t = temporary();
    zex::test::reset_root(t);
    ASSERT_EQ(ZEXobject_config_copy(t, candidate(), candidate(), 0), 0);
    EXPECT_EQ(part(cfgs(), t, "system"), sys_saved);
    // The copied list must point at its new owner and not back into the candidate.
    EXPECT_EQ(t->system.arp.static_arps.hdr.parent, &t->system.arp);
    // The copy is wiped so that what is compared next can come only from the saved text.
    zex::test::reset_root(t);
    // The two saved parts are put under their keys again to form a root object. Loading it and
    // saving once more must give the same strings, so nothing is lost or changed on the way.
    Json again(cJSON_Parse(("{\"ip-interfaces\":" + ip_saved + ",\"system\":" + sys_saved + "}").c_str()), cJSON_Delete);
    ASSERT_EQ(ZEXobject_json_parse(t, again.get(), t), 0) << zex::test::captured();
    EXPECT_EQ(part(cfgs(), t, "system"), sys_saved);
    EXPECT_EQ(part(cfgs(), t, "ip-interfaces"), ip_saved);

    // The only boot host goes away: the area check refuses with the flag's prefix.
    iface("gigabitethernet 1/0/1")->dhcp_client.enable = 0;
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, &nat, &err), -1);
    EXPECT_EQ(text(), "check 'boot host auto-config': please first unconfigure 'ip dhcp client ignore tftp-server-address' "
                      "on at least one interface with active DHCP client");
}

}  // namespace
