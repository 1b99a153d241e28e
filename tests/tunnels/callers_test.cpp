// The other areas that read GRE, IP-in-IP, OpenVPN and sub-interface records reach
// the kinds' real records and services: one test per caller group, with the
// data loaded from configuration text.
#include <cjson/cJSON.h>

#include <cstring>
#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "zexconfig/address_validators.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig_ip_source.h"
#include "zexconfig/root.h"
#include "zexconfig/routing_core.h"
#include "zexconfig/services_system.h"
#include "zexconfig/switching.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vrfs.h"

namespace {

class TunnelCallersTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        memset(&err_, 0, sizeof err_);
        ZEXobject_error_description_clear(&err_);
    }
    void load(const std::string &json) {
        std::unique_ptr<cJSON, void (*)(cJSON *)> j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        ASSERT_NE(j, nullptr) << json;
        ASSERT_EQ(ZEXobject_json_parse(candidate(), j.get(), candidate()), 0) << json << "\n" << zex::test::captured();
    }
    ZEXobject_error_description err_;
};

// Core: an interface's VRF and the VRF deletion guard.
TEST_F(TunnelCallersTest, CoreReadsTheTunnelsVrf) {
    load(R"({"vrfs":{"red":{}},"tunnels":{"gres":{"gre 3":{"vrf-instance":"red"}},"ip4ip4s":{"ip4ip4 9":{"vrf-instance":"red"}}}})");
    for (const char *n : {"gre 3", "ip4ip4 9"}) {
        SCOPED_TRACE(n);
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(n);
        char vrf[ZEXCONFIG_VRF_NAME_SIZE] = "x";
        ASSERT_EQ(ZEXconfig_get_vrf_instance_name_by_desc(candidate(), &d, vrf, sizeof vrf), 0);
        EXPECT_STREQ(vrf, "red");
    }
    ZEXconfig_vrf_user_t user{};
    EXPECT_EQ(ZEXconfig_vrf_users_ip4ip4s(candidate(), "red", &user), 1);
    EXPECT_STREQ(user.text[0], "ip4ip4 9");
    EXPECT_EQ(ZEXconfig_vrf_users_gres(candidate(), "blue", &user), 0);
}

// Core: the VRF deletion guard and an interface's VRF reach the VTI list,
// a pointer list kept sorted.
TEST_F(TunnelCallersTest, CoreReadsTheVtisVrf) {
    load(R"({"vrfs":{"red":{}},"tunnels":{"vtis":{"vti 8":{"vrf-instance":"red"},"vti 3":{}}}})");
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("vti 8");
    char vrf[ZEXCONFIG_VRF_NAME_SIZE] = "x";
    ASSERT_EQ(ZEXconfig_get_vrf_instance_name_by_desc(candidate(), &d, vrf, sizeof vrf), 0);
    EXPECT_STREQ(vrf, "red");
    auto &vrfs = candidate()->vrfs;
    const int i = ZEXconfig_vrfs_search(&vrfs, "red", candidate(), nullptr);
    ASSERT_GE(i, 0);
    ZEXconfig_vrf_t *v = &vrfs.element[i];
    EXPECT_EQ(ZEXconfig_vrf_allow_to_delete(v, candidate(), &err_, 0), -1);
    EXPECT_STREQ(err_.text, "VRF 'red' is used in tunnel vti 8");
}

// System: jumbo frames cannot go off while a tunnel's MTU needs them.
TEST_F(TunnelCallersTest, JumboFramesStayWhileATunnelNeedsThem) {
    load(R"({"system":{"jumbo":true},"tunnels":{"ip4ip4s":{"ip4ip4 4":{"mtu":9000}}}})");
    const uint8_t off = 0;
    EXPECT_EQ(ZEXconfig_check_system_jumbo(candidate(), &candidate()->system, &off, 1, &err_), -1);
    EXPECT_NE(std::string(err_.text).find("tunnel ip4ip4 4"), std::string::npos) << err_.text;
    load(R"({"tunnels":{"ip4ip4s":{"ip4ip4 4":{"mtu":1500}},"gres":{"gre 2":{"mtu":9000}}}})");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_system_jumbo(candidate(), &candidate()->system, &off, 1, &err_), -1);
    EXPECT_NE(std::string(err_.text).find("tunnel gre 2"), std::string::npos) << err_.text;
    load(R"({"tunnels":{"gres":{"gre 2":{"mtu":1500}},"vtis":{"vti 5":{"mtu":9000}}}})");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_system_jumbo(candidate(), &candidate()->system, &off, 1, &err_), -1);
    EXPECT_NE(std::string(err_.text).find("tunnel vti 5"), std::string::npos) << err_.text;
}

// Switching: an enabled GRE tunnel in a bridge counts as its member.
TEST_F(TunnelCallersTest, EnabledGreTunnelIsABridgeMember) {
    load(R"({"bridges":{"bridge 3":{"enable":true}},"tunnels":{"gres":{"gre 1":{"mode":"ethernet","bridge-group":3}}}})");
    auto &bridges = candidate()->bridges;
    const int b = ZEXconfig_bridges_search_bridge_by_idx(&bridges, 2);
    ASSERT_GE(b, 0);
    const ZEXobject_units_set units = 1;
    ZEXobject_units_set failed = 0;
    EXPECT_EQ(ZEXconfig_bridge_member_count_in_range(&bridges.element[b], &units, 0, 0, &failed), 1);  // disabled: no member
    candidate()->tunnels.gres.element[0].enable = 1;
    EXPECT_EQ(ZEXconfig_bridge_member_count_in_range(&bridges.element[b], &units, 0, 0, &failed), 0);
}

// Core: an OpenVPN tunnel's VRF, the VRF deletion guard, and the source
// interface of a service, which may not be a tunnel carrying Ethernet frames.
TEST_F(TunnelCallersTest, CoreReadsTheOpenvpnTunnels) {
    load(R"({"vrfs":{"blue":{}},"tunnels":{"openvpns":{"openvpn 2":{"vrf-instance":"blue"},)"
         R"("openvpn 3":{"enable":true,"tunnel":"ethernet"}}}})");
    const ZEXconfig_iface_desc_t two = zex::test::desc_of("openvpn 2");
    char vrf[ZEXCONFIG_VRF_NAME_SIZE] = "x";
    ASSERT_EQ(ZEXconfig_get_vrf_instance_name_by_desc(candidate(), &two, vrf, sizeof vrf), 0);
    EXPECT_STREQ(vrf, "blue");
    ZEXconfig_vrf_user_t user{};
    EXPECT_EQ(ZEXconfig_vrf_users_openvpns(candidate(), "blue", &user), 1);
    EXPECT_STREQ(user.text[0], "openvpn 2");
    const int v = ZEXconfig_vrfs_search(&candidate()->vrfs, "blue", candidate(), nullptr);
    ASSERT_GE(v, 0);
    EXPECT_EQ(ZEXconfig_vrf_default(&candidate()->vrfs.element[v], candidate(), &err_, 0), -1);
    EXPECT_NE(std::string(err_.text).find("VRF 'blue' is used in tunnel openvpn 2"), std::string::npos) << err_.text;

    ZEXconfig_ip_source_t src;
    ZEXconfig_init_ip_source(&src);
    src.type = ZEXconfig_ip_source_interface;
    src.value.iface = zex::test::desc_of("openvpn 3");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_ip_source_check(candidate(), &src, "", 1, 0, &err_), -1);
    EXPECT_NE(std::string(err_.text).find("source-interface 'openvpn 3' in ethernet mode"), std::string::npos) << err_.text;
}

// Switching: a bridge that an OpenVPN tunnel joins cannot be deleted.
TEST_F(TunnelCallersTest, BridgeKeepsItsOpenvpnMember) {
    load(R"({"bridges":{"bridge 3":{"enable":true}},"tunnels":{"openvpns":{"openvpn 1":{"tunnel":"ethernet","bridge-group":3}}}})");
    auto &bridges = candidate()->bridges;
    const int b = ZEXconfig_bridges_search_bridge_by_idx(&bridges, 2);
    ASSERT_GE(b, 0);
    EXPECT_EQ(ZEXconfig_bridge_default(&bridges.element[b], candidate(), &err_), -1);
    EXPECT_EQ(std::string(err_.text), "check 'bridge 3': you can't delete it because it still has 1 member:\n\topenvpn 1\n");
}

// Security: a zone that an OpenVPN tunnel names is in use.
TEST_F(TunnelCallersTest, SecurityZoneUsersReachTheOpenvpnTunnels) {
    load(R"({"tunnels":{"openvpns":{"openvpn 4":{"security-zone":"branch"}}}})");
    EXPECT_EQ(ZEXconfig_security_zone_ifaces_check_allow_change(candidate(), "branch", &err_), -1);
    EXPECT_EQ(std::string(err_.text), "\tis being used in tunnel 'openvpn 4'\n");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_security_zone_ifaces_check_allow_change(candidate(), "other", &err_), 0) << err_.text;
}

// Routing: a router id may name a tunnel only while it carries IP packets.
TEST_F(TunnelCallersTest, RouterIdRefusesAnOpenvpnTunnelCarryingEthernet) {
    load(R"({"tunnels":{"openvpns":{"openvpn 5":{"enable":true,"tunnel":"ethernet"}}}})");
    ZEXconfig_ip_source_t id;
    ZEXconfig_init_ip_source(&id);
    id.type = ZEXconfig_ip_source_interface;
    id.value.iface = zex::test::desc_of("openvpn 5");
    ZEXconfig_tunnels_openvpn_t &t = candidate()->tunnels.openvpns.element[4];
    EXPECT_EQ(ZEXconfig_routing_check_router_id(candidate(), &t, &id, "", &err_), -1);
    EXPECT_EQ(std::string(err_.text), "router-id tunnel 'openvpn 5' in ethernet mode");
    t.tunnel = ZEXCONFIG_TUNNELS_OPENVPN_TUNNEL_IP;
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_routing_check_router_id(candidate(), &t, &id, "", &err_), 0) << err_.text;
}

}  // namespace
