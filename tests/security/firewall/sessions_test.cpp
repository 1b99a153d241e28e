// Firewall sessions: values after init, the two limits against each other,
// the tracking switches against the NAT gateways (both ways), the SIP ports'
// service group and the area's recheck of it.
#include "fixture.hpp"
#include "zexconfig/nat.h"

namespace {

using zex::test::SecurityTest;
using S = ZEXconfig_security_firewall_sessions_t;
using Check = int (*)(void *, void *, const void *, uint32_t, ZEXobject_error_description *);

// Exercises the session limits, the timeouts and the tracking switches, together with the checks
// that tie them to NAT gateways and service groups. The tests call a check function directly with
// a raw value and size, then compare its return code with the text left in the shared error
// record. Others load JSON into the candidate configuration and read the typed fields or the saved
// form. The candidate carries over within a test, so a load or a flag changed by hand shapes the
// steps after it. The two helpers clear the error first, while direct calls have to do that
// themselves.
class Sessions : public SecurityTest {
protected:
    S &s() const { return sec().firewall_sessions; }
    // The value is widened to eight bytes so that a call claiming size 8 still points at enough
    // storage. With size 4 the callee sees v itself on a little-endian target, where the low bytes
    // come first.
    int check(Check fn, uint32_t v, uint32_t size = 4) {
        clear_err();
        const uint64_t wide = v;
        return fn(candidate(), &s(), &wide, size, &err);
    }
    // The size handed over counts the terminating zero, so "sixteen" goes in as 8 bytes and the
    // empty name as 1.
    int sip_port(const char *name) {
        clear_err();
        return ZEXconfig_check_security_firewall_sessions_tracking_sip_port(candidate(), &s().tracking, name,
                                                                           static_cast<uint32_t>(strlen(name) + 1), &err);
    }
};

TEST_F(Sessions, ValuesAfterInit) {
    const S &n = s();
    EXPECT_EQ(ZEXobject_type_get(&n), 539);
    EXPECT_EQ(ZEXobject_type_get(&n.tracking), 540);
    EXPECT_EQ(n.tracking.hdr.parent, &n);
    // The expected values and the fields below are matched by position, and the loop runs to the
    // length of this array. A new limit or timeout has to be added at the same place in both.
    const uint32_t want[] = {256, 512000, 60, 30, 30, 120, 60, 30, 120, 30, 180};
    const uint32_t got[] = {n.max_expect,          n.max_tracking,        n.timeout_generic,    n.timeout_icmp,
                            n.timeout_icmpv6,      n.timeout_tcp_estabilished, n.timeout_tcp_connect, n.timeout_tcp_disconnect,
                            n.timeout_tcp_latecome, n.timeout_udp_wait,    n.timeout_udp_assured};
    for (size_t i = 0; i < std::size(want); ++i) EXPECT_EQ(got[i], want[i]) << i;
    // One sum covers all five switches, so a failure tells that some switch is on but not which
    // one.
    EXPECT_EQ(n.tracking.ftp + n.tracking.h323 + n.tracking.pptp + n.tracking.netbios_ns + n.tracking.sip, 0);
    EXPECT_EQ(n.tracking.sip_port[0], 0);
    EXPECT_EQ(n.tracking.sip_timeout, 180u);
    // The values after init are not written by a save.
    EXPECT_EQ(saved("firewall-sessions"), R"({"tracking":{}})");
}

TEST_F(Sessions, LimitsAgainstEachOther) {
    // Both limits accept equality. With max-tracking at 512000, a max-expect of 512000 passes and
    // 512001 is refused; with max-expect at 256, a max-tracking of 256 passes and 255 is refused.
    const struct {
        Check fn;
        uint32_t v;
        const char *msg;
    } cases[] = {
        {ZEXconfig_check_security_firewall_sessions_max_expect, 512000, ""},
        {ZEXconfig_check_security_firewall_sessions_max_expect, 512001,
         "Value must be less then 'ip firewall sessions max-tracking': 512000"},
        {ZEXconfig_check_security_firewall_sessions_max_expect, 0, ""},
        {ZEXconfig_check_security_firewall_sessions_max_tracking, 256, ""},
        {ZEXconfig_check_security_firewall_sessions_max_tracking, 255,
         "Value must be more then 'ip firewall sessions max-expect': 256"},
    };
    // An empty message marks an accepted value, and then the error text must stay empty as well.
    for (const auto &c : cases) {
        EXPECT_EQ(check(c.fn, c.v), c.msg[0] ? -1 : 0) << c.v;
        EXPECT_EQ(text(), c.msg) << c.v;
    }
    // 1000 lies within the bounds for either limit, so the refusals here can come from the size
    // alone: 8 bytes is too many and 2 too few.
    EXPECT_EQ(check(ZEXconfig_check_security_firewall_sessions_max_tracking, 1000, 8), -1);
    EXPECT_EQ(text(), "check 'ip firewall sessions max-tracking': value has wrong size");
    EXPECT_EQ(check(ZEXconfig_check_security_firewall_sessions_max_expect, 1000, 2), -1);
    EXPECT_EQ(text(), "check 'ip firewall sessions max-expect': value has wrong size");
    ASSERT_EQ(load(R"({"security":{"firewall-sessions":{"max-tracking":1000,"max-expect":900,"timeout-generic":0}}})"), 0)
        << zex::test::captured();
    EXPECT_EQ(s().max_tracking, 1000u);
    EXPECT_EQ(s().max_expect, 900u);
    EXPECT_EQ(s().timeout_generic, 0u) << "the timeouts have no bound";
    // The other limit is read from the root's node as it is stored now.
    EXPECT_EQ(check(ZEXconfig_check_security_firewall_sessions_max_expect, 1001), -1);
    // 1001 would pass against the initial 512000, so this text shows that the loaded 1000 is the
    // limit in force.
    EXPECT_EQ(text(), "Value must be less then 'ip firewall sessions max-tracking': 1000");
}

// The NAT gateways and the tracking switches each guard the other: tracking
// goes on before the gateway and off after it.
TEST_F(Sessions, TrackingAndNatGatewaysGuardEachOther) {
    // The gateways are switched by writing the fields through this reference, which skips the NAT
    // side's own checks; going through them would require the tracking switch first.
    auto &nat = candidate()->nat.alg;
    const struct {
        Check track;
        uint8_t ZEXconfig_nat_alg_t::*gateway;
        const char *msg;
    } cases[] = {
        {ZEXconfig_check_security_firewall_sessions_tracking_ftp, &ZEXconfig_nat_alg_t::ftp,
         "check firewall sessions tracking: please disable FTP ALG first"},
        {ZEXconfig_check_security_firewall_sessions_tracking_h323, &ZEXconfig_nat_alg_t::h323,
         "check firewall sessions tracking: please disable H.323 ALG first"},
        {ZEXconfig_check_security_firewall_sessions_tracking_pptp, &ZEXconfig_nat_alg_t::pptp,
         "check firewall sessions tracking: please disable PPTP ALG first"},
        {ZEXconfig_check_security_firewall_sessions_tracking_sip, &ZEXconfig_nat_alg_t::sip,
         "check firewall sessions tracking: please disable SIP ALG first"},
    };
    const uint8_t off = 0;
    // Each row turns one gateway on, tries the tracking switch, turns the gateway off and tries
    // again. Putting it back to 0 keeps the rows independent of each other.
    for (const auto &c : cases) {
        nat.*c.gateway = 1;
        clear_err();
        EXPECT_EQ(c.track(candidate(), &s().tracking, &off, 1, &err), 0) << "a value is never refused";
        // Removal of the setting is expressed as a null value with size 0, and this is the form
        // the gateway blocks. Writing an explicit 0, as in the call before, is let through.
        EXPECT_EQ(c.track(candidate(), &s().tracking, nullptr, 0, &err), -1);
        EXPECT_EQ(text(), c.msg);
        nat.*c.gateway = 0;
        clear_err();
        EXPECT_EQ(c.track(candidate(), &s().tracking, nullptr, 0, &err), 0) << c.msg;
    }
    // The NAT side reads the tracking switch of the typed record.
    const uint8_t on = 1;
    // The order of the rows matters because they share one candidate. SIP is refused before its
    // tracking is loaded and accepted after, while FTP is still refused at the end since no row
    // turns its tracking on.
    const struct {
        Check gateway;
        const char *json, *msg;
    } gateways[] = {
        {ZEXconfig_check_nat_alg_sip, "", "check nat alg: required SIP tracking is not enabled"},
        {ZEXconfig_check_nat_alg_sip, R"({"security":{"firewall-sessions":{"tracking":{"sip":true}}}})", ""},
        {ZEXconfig_check_nat_alg_h323, R"({"security":{"firewall-sessions":{"tracking":{"h323":true}}}})", ""},
        {ZEXconfig_check_nat_alg_ftp, "", "check nat alg: required FTP tracking is not enabled"},
    };
    for (const auto &g : gateways) {
        if (g.json[0]) {
            ASSERT_EQ(load(g.json), 0) << zex::test::captured();
        }
        clear_err();
        EXPECT_EQ(g.gateway(candidate(), &nat, &on, 1, &err), g.msg[0] ? -1 : 0) << g.json;
        EXPECT_EQ(text(), g.msg) << g.json;
    }
    EXPECT_EQ(text(), "check nat alg: required FTP tracking is not enabled");
}

TEST_F(Sessions, SipPortsGroup) {
    // The ranges include both ends: 5060-5069 gives 10 ports and 6000-6005 gives 6, which makes
    // exactly 16. Ending the second range at 6006 gives 7 and a total of 17, one above the limit.
    ASSERT_EQ(load(R"({"object-group":{
        "services":{"sixteen":{"portranges":{"5060-5069":{},"6000-6005":{}}},
                    "seventeen":{"portranges":{"5060-5069":{},"6000-6006":{}}}},
        "networks":{"lan":{"prefixes":{"10.0.0.0/8":{}}}}}})"),
              0)
        << zex::test::captured();
    // The name "lan" exists as a network group, yet it is refused because the lookup is among
    // service groups. An empty name passed as a value is looked up like any other and refused.
    const struct {
        const char *name, *msg;
    } cases[] = {
        {"sixteen", ""},
        {"seventeen", "object group 'seventeen' contains more than 16 ports in ranges"},
        {"lan", "object group 'lan' does not exist"},
        {"", "object group '' does not exist"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(sip_port(c.name), c.msg[0] ? -1 : 0) << c.name;
        EXPECT_EQ(text(), c.msg) << c.name;
    }
    // A range in an inactive entry does not count.
    auto &services = candidate()->object_group.services;
    const int idx = ZEXconfig_object_group_services_search(&services, "seventeen", candidate());
    ASSERT_GE(idx, 0);
    // Switching off the range that starts at 6000 leaves the 10 ports of 5060-5069, so the same
    // group now fits.
    for (auto &e : services.element[idx].portranges.element) {
        if ((e.hdr.obj_flags & ZEXobject_flag_active) && e.value.first == 6000) e.hdr.obj_flags &= ~ZEXobject_flag_active;
    }
    EXPECT_EQ(sip_port("seventeen"), 0) << text();
    clear_err();
    // A null value with size 0 removes the setting, so there is no group to look up.
    EXPECT_EQ(ZEXconfig_check_security_firewall_sessions_tracking_sip_port(candidate(), &s().tracking, nullptr, 0, &err), 0);
}

// Validation looks again at the SIP group, which may have changed since.
TEST_F(Sessions, AreaRechecksTheSipGroup) {
    clear_err();
    EXPECT_EQ(ZEXconfig_check_security_firewall_sessions(cfgs(), &s(), &err), 0) << "empty sip-port: nothing to look up";
    ASSERT_EQ(load(R"({"object-group":{"services":{"sip":{"portranges":{"5060":{}}}}},)"
                   R"("security":{"firewall-sessions":{"tracking":{"sip-port":"sip"}}}})"),
              0)
        << zex::test::captured();
    EXPECT_EQ(ZEXconfig_check_security(cfgs(), &sec(), &err), 0) << text();
    auto &services = candidate()->object_group.services;
    const int idx = ZEXconfig_object_group_services_search(&services, "sip", candidate());
    ASSERT_GE(idx, 0);
    // Clearing the flag by hand makes the group vanish while the setting still holds the name
    // "sip". The setting's own check does not run again at this point, which leaves the area check
    // to notice.
    services.element[idx].hdr.obj_flags &= ~ZEXobject_flag_active;
    clear_err();
    EXPECT_EQ(ZEXconfig_check_security(cfgs(), &sec(), &err), -1);
    EXPECT_EQ(text(), "object group 'sip' does not exist");
}

TEST_F(Sessions, ResetRestoresBothNodes) {
    ASSERT_EQ(load(R"({"security":{"firewall-sessions":{"max-expect":100,"timeout-icmp":5,)"
                   R"("tracking":{"ftp":true,"sip-timeout":9}}}})"),
              0)
        << zex::test::captured();
    // Just the values that differ from the initial ones are written, so the untouched limits and
    // timeouts do not appear.
    EXPECT_EQ(saved("firewall-sessions"), R"({"max-expect":100,"timeout-icmp":5,"tracking":{"ftp":true,"sip-timeout":9}})");
    clear_err();
    // The sessions node is passed to the reset of its tracking child. The call must fail before it
    // changes anything, which the FTP switch still being on confirms.
    EXPECT_EQ(ZEXconfig_security_firewall_sessions_tracking_default(&s(), candidate(), &err, 0), -1) << "another type";
    EXPECT_EQ(s().tracking.ftp, 1);
    // Resetting the parent also resets the tracking child, and the parent link has to survive
    // because the node stays in its place in the tree.
    EXPECT_EQ(ZEXconfig_security_firewall_sessions_default(&s(), candidate(), &err, 0), 0);
    EXPECT_EQ(s().max_expect, 256u);
    EXPECT_EQ(s().timeout_icmp, 30u);
    EXPECT_EQ(s().tracking.ftp, 0);
    EXPECT_EQ(s().tracking.sip_timeout, 180u);
    EXPECT_EQ(s().hdr.parent, &sec());
    EXPECT_EQ(ZEXconfig_security_firewall_sessions_default(nullptr, candidate(), &err, 0), -1);
}

}  // namespace
