// PPPoE client tunnels: the list and naming, the rules of the underlying
// interface, the enable rules with the PPP user, the other attribute checks,
// the reset and the services that other areas reach.
#include <cstring>
#include <string>

#include "fixture/block.hpp"
#include "fixture/routes_via.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"
#include "zexconfig/switching.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vrfs.h"

namespace {

using zex::test::captured;
using zex::test::desc_of;

class PppoesTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        err_ = {};
        ZEXobject_error_description_clear(&err_);
    }
    ZEXconfig_tunnels_pppoes_t &list() { return candidate()->tunnels.pppoes; }
    ZEXconfig_tunnels_pppoe_t &po(int n) { return list().element[n - 1]; }
    int add(int n) {
        const std::string name = "pppoe " + std::to_string(n);
        const int i = ZEXconfig_tunnels_pppoes_create(&list(), name.c_str(), candidate(), &err_);
        if (i >= 0) ZEXconfig_tunnels_pppoe_name_set(&list().element[i], name.c_str());
        return i;
    }
    // An IP interface for an underlying interface.
    void ip_iface(const char *name) {
        const ZEXconfig_iface_desc_t d = desc_of(name);
        ASSERT_GE(ZEXconfig_ip_ifaces_create_iface_by_desc(&candidate()->ip_interfaces.ifaces, &d), 0) << name;
    }
    int set_iface(int n, const char *name) {
        ZEXobject_error_description_clear(&err_);
        const ZEXconfig_iface_desc_t d = desc_of(name);
        return ZEXconfig_check_tunnels_pppoe_interface(candidate(), &po(n), &d, sizeof d, &err_);
    }
    ZEXconfig_ppp_user_t *user(const char *key) {
        auto &users = candidate()->ppp_users;
        const int i = ZEXconfig_ppp_users_create(&users, key, candidate(), &err_);
        if (i < 0) return nullptr;
        ZEXconfig_ppp_user_name_set(&users.element[i], key);
        return &users.element[i];
    }
    int enable(int n) {
        ZEXobject_error_description_clear(&err_);
        const uint8_t on = 1;
        return ZEXconfig_check_tunnels_pppoe_enable(candidate(), &po(n), &on, 1, &err_);
    }
    void add_vrf(int slot, const char *name) {
        ZEXconfig_vrf_t &v = candidate()->vrfs.element[slot];
        v.hdr.obj_flags |= ZEXobject_flag_active;
        snprintf(v.name, sizeof v.name, "%s", name);
    }
    std::string text() const { return err_.text; }
    ZEXobject_error_description err_;
};

TEST_F(PppoesTest, RecordInitAndNaming) {
    const ZEXconfig_tunnels_pppoe_t &d = default_root()->tunnels.pppoes.element[9];
    EXPECT_EQ(d.hdr.type, static_cast<uint32_t>(ZEXconfig_type__tunnels_pppoe));
    EXPECT_EQ(d.index, 0xFFFFFFFFu);
    EXPECT_EQ(d.ppp_timeout_keepalive, 10u);
    EXPECT_EQ(d.ppp_failure_count, 10u);
    EXPECT_EQ(d.mtu, 1500u);
    EXPECT_EQ(d.netflow_direction, 3u);
    EXPECT_EQ(ZEXconfig_iface_desc_cmp(&d.iface, &ZEXconfig_iface_desc_none), 0);
    EXPECT_EQ(d.authentication.hdr.type, static_cast<uint32_t>(ZEXconfig_type__ppp_authentication));

    EXPECT_EQ(add(10), 9);
    EXPECT_EQ(add(2), 1);
    EXPECT_STREQ(ZEXconfig_tunnels_pppoe_name_get(&po(10)), "pppoe 10");
    char *buf = static_cast<char *>(calloc(1, 8));
    uint32_t size = 8, curr = 0;
    ASSERT_EQ(ZEXconfig_tunnels_pppoes_names_get(candidate(), &list(), nullptr, &buf, &size, &curr), 0);
    EXPECT_EQ(std::string(buf, curr), "2 10 ");
    free(buf);
    const ZEXconfig_iface_desc_t d2 = desc_of("pppoe 2");
    EXPECT_EQ(ZEXconfig_tunnels_pppoes_search_pppoe_by_desc(&list(), &d2), 1);
    EXPECT_EQ(ZEXconfig_tunnels_pppoes_search(&list(), "pppoe 2", candidate(), nullptr), 1);
    EXPECT_EQ(ZEXconfig_tunnels_pppoes_search(&list(), "pppoe 3", candidate(), nullptr), -1);
    EXPECT_EQ(ZEXconfig_tunnels_pppoes_alloc(&list(), "pppoe 2", candidate(), nullptr), -1);
    EXPECT_EQ(ZEXconfig_tunnels_pppoes_create(&list(), "pppoe x", candidate(), &err_), -1);
    EXPECT_EQ(text(), "wrong tunnel format: 'pppoe x'");
}

TEST_F(PppoesTest, UnderlyingInterfaceRules) {
    ASSERT_GE(add(1), 0);
    ASSERT_GE(add(2), 0);
    EXPECT_EQ(set_iface(2, "loopback 5"), -1);
    EXPECT_EQ(text(), "check tunnels pppoe 2: interface loopback 5 does not exist");
    ip_iface("loopback 5");
    EXPECT_EQ(set_iface(2, "loopback 5"), 0) << text();

    // Another tunnel on it blocks it, enabled or not, until it is reset.
    po(1).iface = desc_of("loopback 5");
    EXPECT_EQ(set_iface(2, "loopback 5"), -1);
    EXPECT_EQ(text(), "check tunnels pppoe 2: interface loopback 5 already used in tunnel pppoe 1");
    ASSERT_EQ(ZEXconfig_tunnels_pppoe_default(&po(1), candidate(), &err_, 0), 0) << text();
    EXPECT_EQ(set_iface(2, "loopback 5"), 0) << text();

    add_vrf(0, "red");
    snprintf(po(2).vrf_instance, sizeof po(2).vrf_instance, "red");
    EXPECT_EQ(set_iface(2, "loopback 5"), -1);
    EXPECT_EQ(text(), "check tunnel pppoe 2: interface loopback 5 in another VRF");

    // With clustering off only the local unit's interfaces serve.
    EXPECT_EQ(set_iface(2, "gigabitethernet 2/0/3"), -1);
    EXPECT_EQ(text(),
              "check tunnels pppoe 2: you cannot use non-local interfaces gigabitethernet 2/0/3 as interface when "
              "cluster is disabled");
}

TEST_F(PppoesTest, EnablingNeedsInterfaceBridgeAndPppUser) {
    ASSERT_GE(add(3), 0);
    EXPECT_EQ(enable(3), -1);
    EXPECT_EQ(text(), "check tunnel pppoe 3 'interface': Before enable tunnel you must set interface");
    ip_iface("bridge 4");
    po(3).iface = desc_of("bridge 4");
    EXPECT_EQ(enable(3), -1);
    EXPECT_EQ(text(), "check tunnel pppoe 3 'interface': Before you enable tunnel you must enable bridge 4");
    candidate()->bridges.element[3].enable = 1;
    EXPECT_EQ(enable(3), -1);
    EXPECT_EQ(text(), "check tunnel pppoe 3 'username': Before you enable tunnel you must set up and enable user");
    ZEXconfig_ppp_user_t *u = user("pppoe-client 3 alice");
    ASSERT_NE(u, nullptr) << text();
    EXPECT_EQ(enable(3), -1);
    u->enable = 1;
    EXPECT_EQ(enable(3), 0) << text();
    // Disabling is always accepted.
    EXPECT_EQ(ZEXconfig_check_tunnels_pppoe_enable(candidate(), &po(3), nullptr, 0, &err_), 0);

    // The reset takes the tunnel's PPP user with it.
    ASSERT_EQ(ZEXconfig_tunnels_pppoe_default(&po(3), candidate(), &err_, 0), 0) << text();
    EXPECT_FALSE(u->hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_FALSE(po(3).hdr.obj_flags & ZEXobject_flag_active);
}

TEST_F(PppoesTest, ValueChecks) {
    ASSERT_GE(add(1), 0);
    auto u32 = [&](ZEXobject_check_fn fn, uint32_t v) {
        ZEXobject_error_description_clear(&err_);
        return fn(candidate(), &po(1), &v, sizeof v, &err_);
    };
    struct Case {
        ZEXobject_check_fn fn;
        uint32_t v;
        int rc;
        const char *text;
    } cases[] = {
        {ZEXconfig_check_tunnels_pppoe_mtu, 551, -1,
         "check tunnel pppoe 1 'mtu': value 551 is invalid. The correct value in range 552-10000"},
        {ZEXconfig_check_tunnels_pppoe_mtu, 1500, 0, ""},
        {ZEXconfig_check_tunnels_pppoe_mtu, 1501, -1,
         "check tunnel pppoe 1 'mtu': Cannot set MTU larger than 1500, please enable system jumbo-frames first"},
        {ZEXconfig_check_tunnels_pppoe_load_average, 301, -1,
         "check tunnel pppoe 1 'load-average': value is invalid. The correct value in range 5-300"},
        {ZEXconfig_check_tunnels_pppoe_load_average, 5, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(u32(c.fn, c.v), c.rc);
        EXPECT_EQ(text(), c.text);
    }
    EXPECT_NE(captured().find("OUT_OF_RANGE check failed: *load_average"), std::string::npos);

    const uint8_t on = 1, off = 0;
    po(1).sflow_enable = 1;
    EXPECT_EQ(ZEXconfig_check_tunnels_pppoe_netflow_enable(candidate(), &po(1), &on, 1, &err_), -1);
    EXPECT_EQ(text(), "check tunnel pppoe 1: Cannot enable both of sflow and netflow");
    EXPECT_EQ(ZEXconfig_check_tunnels_pppoe_netflow_enable(candidate(), &po(1), &off, 1, &err_), 0);

    // An empty zone is looked up like any name; a reset is accepted.
    char zone[13] = {};
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_tunnels_pppoe_security_zone(candidate(), &po(1), zone, sizeof zone, &err_), -1);
    EXPECT_EQ(text(), "check tunnel pppoe 1 'security-zone': specified security zone '' does not exist");
    EXPECT_EQ(ZEXconfig_check_tunnels_pppoe_security_zone(candidate(), &po(1), nullptr, 0, &err_), 0);
}

TEST_F(PppoesTest, VrfChangeAndReset) {
    ASSERT_GE(add(4), 0);
    add_vrf(0, "blue");
    snprintf(po(4).security_zone, sizeof po(4).security_zone, "wan");
    char value[32] = "blue";
    EXPECT_EQ(ZEXconfig_check_tunnels_pppoe_vrf_instance(candidate(), &po(4), value, sizeof value, &err_), -1);
    EXPECT_EQ(text(), "check tunnel pppoe 4: can not change VRF instance on interface because:\n"
                      "\tused in the security zone 'wan'\n");
    char missing[32] = "green";
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_tunnels_pppoe_vrf_instance(candidate(), &po(4), missing, sizeof missing, &err_), -1);
    EXPECT_EQ(text(), "check tunnel pppoe 4: VRF 'green' does not exist");

    zex::test::set_route_via("pppoe 4");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_tunnels_pppoe_default(&po(4), candidate(), &err_, 0), -1);
    EXPECT_EQ(text(), "tunnel pppoe 4 is used in static route(s)");
    EXPECT_TRUE(po(4).hdr.obj_flags & ZEXobject_flag_active);
    zex::test::set_route_via("");
}

// The validation driver, the system node's jumbo-frames rule (which names
// PPPoE tunnels by their name) and the VRF deletion guard.
TEST_F(PppoesTest, OtherAreasReachThePppoeTunnels) {
    ASSERT_GE(add(2), 0);
    po(2).enable = 1;
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err_), -1);
    EXPECT_NE(text().find("check tunnel pppoe 2 'interface': Before enable tunnel you must set interface"),
              std::string::npos)
        << text();

    po(2).mtu = 1600;
    const uint8_t off = 0;
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_system_jumbo(candidate(), &candidate()->system, &off, 1, &err_), -1);
    EXPECT_NE(text().find("tunnel pppoe 2"), std::string::npos) << text();

    add_vrf(0, "blue");
    snprintf(po(2).vrf_instance, sizeof po(2).vrf_instance, "blue");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_vrf_default(&candidate()->vrfs.element[0], candidate(), &err_, 0), -1);
    EXPECT_NE(text().find("VRF 'blue' is used in tunnel pppoe 2"), std::string::npos) << text();
}

}  // namespace
