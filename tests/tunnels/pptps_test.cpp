// PPTP client tunnels: naming, the remote-address rule, the enable rules with
// the PPP user, the value checks, the VRF change and the reset.
#include <cstring>
#include <string>

#include "fixture/block.hpp"
#include "fixture/routes_via.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vrfs.h"

namespace {

using zex::test::captured;
using zex::test::desc_of;

class PptpsTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        err_ = {};
        ZEXobject_error_description_clear(&err_);
    }
    ZEXconfig_tunnels_pptps_t &list() { return candidate()->tunnels.pptps; }
    ZEXconfig_tunnels_pptp_t &pt(int n) { return list().element[n - 1]; }
    int add(int n) {
        const std::string name = "pptp " + std::to_string(n);
        const int i = ZEXconfig_tunnels_pptps_create(&list(), name.c_str(), candidate(), &err_);
        if (i >= 0) ZEXconfig_tunnels_pptp_name_set(&list().element[i], name.c_str());
        return i;
    }
    static network_ip_address_t addr(const char *text) {
        network_ip_address_t a;
        EXPECT_EQ(network_ip_parse_address(text, &a), 0) << text;
        return a;
    }
    void set_remote(int n, const char *text) {
        const network_ip_address_t a = addr(text);
        memcpy(pt(n).remote_address, &a, sizeof a);
    }
    int check_remote(int n, const char *text) {
        ZEXobject_error_description_clear(&err_);
        const network_ip_address_t a = addr(text);
        return ZEXconfig_check_tunnels_pptp_remote_address(candidate(), &pt(n), &a, sizeof a, &err_);
    }
    int enable(int n) {
        ZEXobject_error_description_clear(&err_);
        const uint8_t on = 1;
        return ZEXconfig_check_tunnels_pptp_enable(candidate(), &pt(n), &on, 1, &err_);
    }
    void add_vrf(int slot, const char *name) {
        ZEXconfig_vrf_t &v = candidate()->vrfs.element[slot];
        v.hdr.obj_flags |= ZEXobject_flag_active;
        snprintf(v.name, sizeof v.name, "%s", name);
    }
    std::string text() const { return err_.text; }
    ZEXobject_error_description err_;
};

TEST_F(PptpsTest, RemoteAddressIsUniquePerVrf) {
    ASSERT_EQ(add(1), 0);
    ASSERT_EQ(add(2), 1);
    EXPECT_STREQ(ZEXconfig_tunnels_pptp_name_get(&pt(2)), "pptp 2");
    set_remote(1, "203.0.113.7");
    EXPECT_EQ(check_remote(2, "203.0.113.7"), -1);
    EXPECT_EQ(text(), "check 'tunnel pptp 2': remote address already in use by tunnel pptp 1");
    EXPECT_EQ(check_remote(2, "203.0.113.8"), 0);
    add_vrf(0, "red");
    snprintf(pt(2).vrf_instance, sizeof pt(2).vrf_instance, "red");
    EXPECT_EQ(check_remote(2, "203.0.113.7"), 0) << text();
    snprintf(pt(2).vrf_instance, sizeof pt(2).vrf_instance, "%s", "");
    ASSERT_EQ(ZEXconfig_tunnels_pptp_default(&pt(1), candidate(), &err_, 0), 0) << text();
    EXPECT_EQ(check_remote(2, "203.0.113.7"), 0) << text();

    // Unsetting the address of an enabled tunnel is refused.
    pt(2).enable = 1;
    EXPECT_EQ(ZEXconfig_check_tunnels_pptp_remote_address(candidate(), &pt(2), nullptr, 0, &err_), -1);
    EXPECT_EQ(text(), "check 'pptp 2': trying to unset remote address when tunnel enabled");
    pt(2).enable = 0;
    EXPECT_EQ(ZEXconfig_check_tunnels_pptp_remote_address(candidate(), &pt(2), nullptr, 0, &err_), 0);
}

TEST_F(PptpsTest, EnabledTunnelNeedsAddressAndUser) {
    ASSERT_GE(add(3), 0);
    pt(3).enable = 1;
    EXPECT_EQ(enable(3), -1);
    EXPECT_EQ(text(), "check pptp 3 'remote address': Before you enable tunnel you must set remote address");
    set_remote(3, "198.51.100.9");
    EXPECT_EQ(enable(3), -1);
    EXPECT_EQ(text(), "check pptp 3 'username': Before you enable tunnel you must set up and enable user");
    auto &users = candidate()->ppp_users;
    const int u = ZEXconfig_ppp_users_create(&users, "pptp-client 3 carol", candidate(), &err_);
    ASSERT_GE(u, 0);
    ZEXconfig_ppp_user_name_set(&users.element[u], "pptp-client 3 carol");
    users.element[u].enable = 1;
    EXPECT_EQ(enable(3), 0) << text();
    EXPECT_EQ(ZEXconfig_check_tunnels_pptp(cfgs(), 2, &err_), 0) << text();
    // The reset removes the IP interface and resets the PPP user.
    ASSERT_EQ(ZEXconfig_tunnels_pptp_default(&pt(3), candidate(), &err_, 0), 0) << text();
    EXPECT_FALSE(users.element[u].hdr.obj_flags & ZEXobject_flag_active);
    const ZEXconfig_iface_desc_t d = desc_of("pptp 3");
    EXPECT_LT(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), 0);
}

TEST_F(PptpsTest, ValueChecksAndVrfMove) {
    ASSERT_GE(add(1), 0);
    ASSERT_GE(add(2), 0);
    auto u32 = [&](ZEXobject_check_fn fn, uint32_t v) {
        ZEXobject_error_description_clear(&err_);
        return fn(candidate(), &pt(1), &v, sizeof v, &err_);
    };
    EXPECT_EQ(u32(ZEXconfig_check_tunnels_pptp_mtu, 551), -1);
    EXPECT_EQ(text(), "check pptp 1 'mtu': value 551 is invalid. The correct value in range 552-10000");
    EXPECT_EQ(u32(ZEXconfig_check_tunnels_pptp_mtu, 1280), 0);
    EXPECT_EQ(u32(ZEXconfig_check_tunnels_pptp_mtu, 1501), -1);
    EXPECT_EQ(text(), "check pptp 1 'mtu': Cannot set MTU larger than 1500, please enable system jumbo-frames first");
    EXPECT_EQ(u32(ZEXconfig_check_tunnels_pptp_load_average, 4), -1);
    EXPECT_EQ(text(), "check 'load-average': value is invalid. The correct value in range 5-300");
    EXPECT_NE(captured().find("OUT_OF_RANGE check failed: *load_average"), std::string::npos);

    // Moving an enabled tunnel where another one dials the same server.
    add_vrf(0, "red");
    set_remote(1, "203.0.113.7");
    set_remote(2, "203.0.113.7");
    snprintf(pt(2).vrf_instance, sizeof pt(2).vrf_instance, "red");
    pt(1).enable = 1;
    char red[32] = "red";
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_tunnels_pptp_vrf_instance(candidate(), &pt(1), red, sizeof red, &err_), -1);
    EXPECT_EQ(text(), "check 'tunnel pptp 1': remote address already in use by tunnel pptp 2");
    pt(1).enable = 0;
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_tunnels_pptp_vrf_instance(candidate(), &pt(1), red, sizeof red, &err_), 0) << text();
    EXPECT_EQ(text(), "check tunnel pptp 1: can not change VRF instance on interface because:\n");
    char none[32] = "none";
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_tunnels_pptp_vrf_instance(candidate(), &pt(1), none, sizeof none, &err_), -1);
    EXPECT_EQ(text(), "check tunnel pptp 1: VRF 'none' not exist");

    zex::test::set_route_via("pptp 1");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_tunnels_pptp_default(&pt(1), candidate(), &err_, 0), -1);
    EXPECT_EQ(text(), "tunnel pptp 1 used in static route(s)");
    zex::test::set_route_via("");
}

TEST_F(PptpsTest, OtherAreasReachThePptpTunnels) {
    ASSERT_GE(add(4), 0);
    pt(4).enable = 1;
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err_), -1);
    EXPECT_NE(text().find("check pptp 4 'remote address'"), std::string::npos) << text();
    const ZEXconfig_iface_desc_t d = desc_of("pptp 4");
    EXPECT_EQ(ZEXconfig_tunnels_get_tunnel_by_desc(&candidate()->tunnels, &d), &pt(4));
    add_vrf(0, "blue");
    snprintf(pt(4).vrf_instance, sizeof pt(4).vrf_instance, "blue");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_vrf_default(&candidate()->vrfs.element[0], candidate(), &err_, 0), -1);
    EXPECT_NE(text().find("VRF 'blue' is used in tunnel pptp 4"), std::string::npos) << text();
}

}  // namespace
