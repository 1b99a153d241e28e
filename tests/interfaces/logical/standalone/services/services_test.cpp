// Rules of loopbacks, cellular modems and profiles that ask services of other
// areas: each use that a test names is a real element of its owner (a static
// or multipath static route, a VRRP group, a trap sink, a RADIUS server, a
// subscriber-control instance, a WAN rule) on the interface named.
#include <map>
#include <set>
#include <string>

#include "fixture/snmp_sinks.hpp"
#include "interfaces/logical/standalone/fixture.hpp"
#include "fixture/routes_via.hpp"
#include "fixture/vrrp_groups.hpp"
#include "fixture/wan_outbounds.hpp"
#include "fixture/tracks.hpp"
#include "zexconfig_text.h"
#include "zexobject_decl.hpp"

namespace {

using zex::test::captured;
using zex::test::desc_of;

// service -> text form 0 of the interface that a real element of the service uses.
std::map<std::string, std::string> g_uses;

}  // namespace

// The uses, shared with the other files of this binary. The uses that are not
// routes: a trap sink sends from the interface that the map names for "snmp",
// VRRP groups run on the ones it names for "vrrp" (IPv4) and "vrrp6" (IPv6).
namespace zex::test {
std::map<std::string, std::string> &service_uses() { return g_uses; }
void sync_non_route_uses() {
    const auto it = g_uses.find("snmp");
    snmp_sink_sourced(&block()->candidate, it == g_uses.end() ? nullptr : it->second.c_str());
    set_vrrp_on(g_uses);
}
void sync_service_uses() {
    set_route_via(g_uses);
    sync_non_route_uses();
    set_wan_outbounds(g_uses);
}
}  // namespace zex::test

namespace {

using zex::test::sync_non_route_uses;

class ServicesTest : public zex::test::LogicalTest {
protected:
    void SetUp() override {
        LogicalTest::SetUp();
        g_uses.clear();
        zex::test::set_route_via(g_uses);
        sync_non_route_uses();
    }
};

TEST_F(ServicesTest, LoopbackTrackMustExist) {
    ZEXconfig_interfaces_loopback_t &l = add_loopback("loopback 5");
    zex::test::add_tracks(candidate(), {3});
    l.track_id = 3;
    EXPECT_EQ(ZEXconfig_check_interfaces_loopback(cfgs(), 4, &err), 0) << text();
    l.track_id = 4;
    EXPECT_EQ(ZEXconfig_check_interfaces_loopback(cfgs(), 4, &err), -1);
    EXPECT_EQ(text(), "check 'loopback 5': 'track 4' does not exist");
}

TEST_F(ServicesTest, LoopbackDeleteRefusedByTheFirstUser) {
    ZEXconfig_interfaces_loopback_t &l = add_loopback("loopback 3");
    const struct {
        std::set<std::string> users;
        const char *msg;
    } cases[] = {
        {{"snmp"}, "loopback 3 used in snmp-server host(s)"},
        {{"radius", "snmp"}, "loopback 3 used in RADIUS server(s)"},
        {{"bras", "radius"}, "loopback 3 used in BRAS"},
    };
    for (const auto &c : cases) {
        g_uses.clear();
        zex::test::set_route_via(g_uses);
        sync_non_route_uses();
        for (const auto &u : c.users) g_uses[u] = "loopback 3";
        zex::test::set_route_via(g_uses);
        sync_non_route_uses();
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXconfig_interfaces_loopback_default(&l, candidate(), &err), -1);
        EXPECT_EQ(text(), c.msg);
        EXPECT_TRUE(l.hdr.obj_flags & ZEXobject_flag_active);
    }
    g_uses.clear();
    zex::test::set_route_via(g_uses);
    sync_non_route_uses();
    EXPECT_EQ(ZEXconfig_interfaces_loopback_default(&l, candidate(), &err), 0) << text();
}

TEST_F(ServicesTest, LoopbackVrfBlockerListsEveryUseInOrder) {
    ZEXconfig_interfaces_loopback_t &l = add_loopback("loopback 1");
    add_vrf(1, "blue");
    ASSERT_EQ(load(candidate(), R"({"ip-interfaces":{"ifaces":{"loopback 1":{"static-addrs":{"10.5.0.1/32":{"secondary":false}},)"
                                R"("ospf":{"enable":true,"instance":12}}}}})"),
              0)
        << captured();
    for (const char *s : {"vrrp", "multipath", "snmp"}) g_uses[s] = "loopback 1";
    zex::test::set_route_via(g_uses);
    sync_non_route_uses();
    EXPECT_EQ(set(&l, "vrf-instance", "blue"), -1);
    EXPECT_EQ(text(),
              "check interface loopback 1: can not change VRF instance on interface because:\n"
              "\tconfigured IP address(s)\n\tused in process OSPF 12\n\tused in VRRP\n"
              "\tused in the multipath static route(s)\n\tused in snmp-server host(s)\n");
    // A use on another loopback does not count.
    add_loopback("loopback 2");
    for (auto &u : g_uses) u.second = "loopback 2";
    zex::test::set_route_via(g_uses);
    sync_non_route_uses();
    ASSERT_EQ(load(candidate(), R"({"ip-interfaces":{"ifaces":{"loopback 1":{"ospf":{"enable":false}}}}})"), 0) << captured();
    EXPECT_EQ(set(&l, "vrf-instance", "blue"), -1);
    EXPECT_EQ(text(), "check interface loopback 1: can not change VRF instance on interface because:\n\tconfigured IP address(s)\n");
    // An IPv6 group on the loopback counts as an IPv4 one does.
    g_uses = {{"vrrp6", "loopback 1"}};
    zex::test::set_route_via(g_uses);
    sync_non_route_uses();
    EXPECT_EQ(set(&l, "vrf-instance", "blue"), -1);
    EXPECT_EQ(text(),
              "check interface loopback 1: can not change VRF instance on interface because:\n\tconfigured IP address(s)\n\tused in VRRP\n");
}

TEST_F(ServicesTest, ModemDeleteRefusedByTheFirstUser) {
    ZEXobject_error_description_clear(&err);
    const int i = ZEXconfig_interfaces_modems_create(&modems(), "modem 4", candidate(), &err);
    ASSERT_EQ(i, 3) << text();
    ZEXconfig_interfaces_modem_t &m = modems().element[i];
    ASSERT_EQ(ZEXconfig_interfaces_modem_name_set(&m, "modem 4"), 0);
    const struct {
        std::set<std::string> users;
        const char *msg;
    } cases[] = {
        {{"snmp"}, "modem 4 used in snmp-server host(s)"},
        {{"radius", "snmp"}, "modem 4 used in RADIUS server(s)"},
        {{"bras", "radius"}, "modem 4 used in BRAS"},
        // A rule's outbound on the modem's IP settings is found before its routes.
        {{"wan-rule", "bras"}, "modem 4 used in wan load-balance rule 1 for outbound"},
        {{"static-route", "wan-rule"}, "modem 4 used in wan load-balance rule 1 for outbound"},
        {{"static-route", "bras"}, "modem 4 used in static route(s)"},
    };
    for (const auto &c : cases) {
        g_uses.clear();
        zex::test::set_route_via(g_uses);
        sync_non_route_uses();
        for (const auto &u : c.users) g_uses[u] = "modem 4";
        zex::test::set_route_via(g_uses);
        sync_non_route_uses();
        zex::test::set_wan_outbound(candidate()->wan, c.users.count("wan-rule") ? "modem 4" : nullptr);
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXconfig_interfaces_modem_default(&m, candidate(), &err), -1);
        EXPECT_EQ(text(), c.msg);
        EXPECT_TRUE(m.hdr.obj_flags & ZEXobject_flag_active);
    }
    // The whole list stops at the first modem still used.
    zex::test::set_wan_outbound(candidate()->wan, nullptr);
    g_uses = {{"snmp", "modem 4"}};
    zex::test::set_route_via(g_uses);
    sync_non_route_uses();
    ZEXobject_error_description_clear(&err);
    ASSERT_EQ(ZEXconfig_interfaces_modems_create(&modems(), "modem 2", candidate(), &err), 1);
    ASSERT_EQ(ZEXconfig_interfaces_modem_name_set(&modems().element[1], "modem 2"), 0);
    EXPECT_EQ(ZEXconfig_interfaces_modems_default(&modems(), candidate(), &err), -1);
    EXPECT_FALSE(modems().element[1].hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_TRUE(m.hdr.obj_flags & ZEXobject_flag_active);
}

TEST_F(ServicesTest, ModemVrfBlockerNamesTheSnmpHostAndRoutes) {
    ZEXobject_error_description_clear(&err);
    ASSERT_EQ(ZEXconfig_interfaces_modems_create(&modems(), "modem 1", candidate(), &err), 0);
    ZEXconfig_interfaces_modem_t &m = modems().element[0];
    ASSERT_EQ(ZEXconfig_interfaces_modem_name_set(&m, "modem 1"), 0);
    add_vrf(1, "blue");
    g_uses = {{"snmp", "modem 1"}, {"multipath", "modem 1"}};
    zex::test::set_route_via(g_uses);
    sync_non_route_uses();
    EXPECT_EQ(set(&m, "vrf-instance", "blue"), -1);
    EXPECT_EQ(text(),
              "check interface modem 1: can not change VRF instance on interface because:\n"
              "\tused in snmp-server host(s)\n\tused in the multipath static route(s)\n");
    g_uses.clear();
    zex::test::set_route_via(g_uses);
    sync_non_route_uses();
    EXPECT_EQ(set(&m, "vrf-instance", "blue"), 0) << text();
}

TEST_F(ServicesTest, PppDefaultPasswordFollowsThePolicy) {
    ZEXconfig_interfaces_e1_link_t &e = ifs().e1_link_list.element[0];
    ZEXconfig_init_interfaces_ppp(&e.ppp, &e);
    const struct {
        const char *clear;
        int rc;
        const char *msg;
    } cases[] = {{"Str0ng-enough", 0, ""},
                 {"weak", -1, "password is too short: at least 8 characters (host password)"},
                 {"broken", -1, ""}};
    // The configuration's own policy decides.
    candidate()->security.passwords.min_length = 8;
    for (const auto &c : cases) {
        ZEXconfig_password_t pw;
        ZEXconfig_init_password(&pw);
        ASSERT_EQ(ZEXconfig_password_parse(c.clear, 0, &pw), 0);
        if (!strcmp(c.clear, "broken")) pw.text[12] ^= 1;  // a stored text that no longer decrypts
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXconfig_check_interfaces_ppp_default_password(candidate(), &e.ppp, &pw, sizeof pw, &err), c.rc) << c.clear;
        EXPECT_EQ(text(), c.msg);
    }
    memset(&e, 0, sizeof e);
}

}  // namespace
