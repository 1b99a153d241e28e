// What other areas read of the OpenVPN servers: the bridge member count, the
// zone removal guard, the listening ports, the login-list reset guard and the
// users query of the PPP accounts.
#include <memory>
#include <string>

#include "cJSON.h"

#include "core/index_scope.hpp"
#include "fixture/block.hpp"
#include "zexconfig/access.h"
#include "zexconfig/listening_ports.h"
#include "zexconfig/root.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig/switching.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vpn_remote_access.h"

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

class OpenvpnCallersTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        zex::test::BlockTest::SetUp();
        ZEXobject_error_description_clear(&err_);
    }
    int load(const std::string &json) {
        JsonPtr j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << json;
        return j ? ZEXobject_json_parse(candidate(), j.get(), candidate()) : -1;
    }
    // Loads OpenVPN servers (the members of "openvpn-servers") beside the rest of a root.
    int load_servers(const std::string &servers, const std::string &rest = "") {
        return load(R"({"security":{"zones":{"outside":{}},"remote-access":{"openvpn-servers":{)" + servers + "}}}" +
                    (rest.empty() ? "" : "," + rest) + "}");
    }
    ZEXconfig_openvpn_servers_t &servers() {
        return ZEXconfig_remote_access_of(candidate()->security.remote_access)->openvpn_servers;
    }
    ZEXobject_error_description err_;
};

// Bridge member count: an OpenVPN server joins a bridge by its own bridge
// group and counts while it is switched on, as the kept counts of a
// validation answer too.
TEST_F(OpenvpnCallersTest, AnEnabledServerIsAMemberOfItsBridge) {
    ASSERT_EQ(load_servers(R"("ov1": {"tunnel": "ethernet", "bridge-group": 3}, "ov2": {"tunnel": "ethernet", "bridge-group": 4})",
                           R"("bridges": {"bridge 3": {"enable": true}, "bridge 4": {"enable": true}})"),
              0)
        << zex::test::captured();
    EXPECT_EQ(ZEXconfig_bridge_get_bridge_group(&servers().element[0]), 3u);
    EXPECT_EQ(ZEXconfig_interfaces_iface_is_bridge_entry(&servers().element[1]), 1);
    auto &bridges = candidate()->bridges;
    const int b = ZEXconfig_bridges_search_bridge_by_idx(&bridges, 2);
    ASSERT_GE(b, 0);
    const ZEXobject_units_set units = 1;
    ZEXobject_units_set failed = 0;
    const auto members_fit = [&](uint32_t max) {
        return ZEXconfig_bridge_member_count_in_range(&bridges.element[b], &units, 0, max, &failed);
    };
    EXPECT_EQ(members_fit(0), 1) << "a server switched off is no member";
    servers().element[0].enable = 1;
    servers().element[1].enable = 1;  // in bridge 4: not counted for bridge 3
    EXPECT_EQ(members_fit(0), 0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(members_fit(1), 1);
    const zex::core::ReadOnlyScope scope;
    EXPECT_EQ(members_fit(0), 0);
    EXPECT_EQ(members_fit(1), 1);
}

// Zone removal guard: a zone that an OpenVPN server names stays, whether the
// server is on or not, and the refusal names the server.
TEST_F(OpenvpnCallersTest, ZoneThatAServerNamesCannotBeRemoved) {
    ASSERT_EQ(load_servers(R"("ov1": {"security-zone": "outside"}, "ov2": {})"), 0) << zex::test::captured();
    auto &zones = candidate()->security.zones;
    const int z = ZEXconfig_security_zones_search(&zones, "outside", candidate(), &err_);
    ASSERT_GE(z, 0);
    EXPECT_EQ(ZEXconfig_security_zone_default(&zones.element[z], candidate(), &err_, 0), -1);
    EXPECT_STREQ(err_.text, "check 'security-zone': could not remove zone:\n\tis being used in openvpn server 'ov1'\n");
    servers().element[0].security_zone[0] = '\0';
    EXPECT_EQ(ZEXconfig_security_zone_default(&zones.element[z], candidate(), &err_, 0), 0) << err_.text;
}

// Listening ports: an enabled server listens on its port with its protocol,
// in the global VRF.
TEST_F(OpenvpnCallersTest, AnEnabledServerTakesItsListeningPort) {
    const std::string ssh = R"("remote-connect": {"ssh-server": {"enable": true, "port": 22}})";
    struct Case {
        const char *server, *want;
    } cases[] = {
        {R"("ov1": {"port": 22, "protocol": "tcp"})", ""},  // switched off
        {R"("ov1": {"enable": true, "port": 22, "protocol": "udp"})", ""},
        {R"("ov1": {"enable": true, "port": 22, "protocol": "tcp"})",
         "check: 'OpenVPN 'ov1'' (port 22) and 'SSH server' (port 22) use the same listening ports"},
        {R"("ov1": {"enable": true, "port": 1195, "protocol": "udp"}, "ov2": {"enable": true, "port": 1195, "protocol": "udp"})",
         "check: 'OpenVPN 'ov2'' (port 1195) and 'OpenVPN 'ov1'' (port 1195) use the same listening ports"},
        {R"("ov1": {"enable": true, "port": 1701, "protocol": "udp"})",
         "check: 'L2TP' (port 1701) and 'OpenVPN 'ov1'' (port 1701) use the same listening ports"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.server);
        zex::test::reset_root(candidate());
        const std::string l2tp =
            std::string(c.want).find("L2TP") != std::string::npos ? R"(,"l2tp-servers": {"l1": {"enable": true}})" : "";
        ASSERT_EQ(load(R"({"security":{"remote-access":{"openvpn-servers":{)" + std::string(c.server) + "}" + l2tp + "}}," + ssh +
                       "}"),
                  0)
            << zex::test::captured();
        ZEXobject_error_description_clear(&err_);
        EXPECT_EQ(ZEXconfig_check_ports(cfgs(), &err_), c.want[0] ? -1 : 0);
        EXPECT_STREQ(err_.text, c.want);
    }
}

// Login-list reset guard: an enabled server that names the list holds it; a
// disabled one, or a server naming another list, does not.
TEST_F(OpenvpnCallersTest, LoginListThatAnEnabledServerNamesStays) {
    ASSERT_EQ(load_servers(R"("ov0": {"login-list": "ops"}, "ov1": {"enable": true, "login-list": "vpn"})",
                           R"("access": {"aaa-login-lists": {"vpn": {"methods": ["local"]}, "ops": {"methods": ["local"]}},)"
                           R"("aaa-enable-lists": {"vpn": {"methods": ["enable"]}}})"),
              0)
        << zex::test::captured();
    ZEXconfig_access_t &access = candidate()->access;
    const auto login = [&](const char *name) -> ZEXconfig_access_aaa_list_t * {
        const int i = ZEXconfig_access_aaa_login_lists_search(&access.aaa_login_lists, name, candidate(), nullptr);
        return i < 0 ? nullptr : &access.aaa_login_lists.element[i];
    };
    ASSERT_NE(login("vpn"), nullptr);
    EXPECT_EQ(ZEXconfig_access_aaa_login_list_default(login("vpn"), candidate(), &err_, 0), -1);
    EXPECT_STREQ(err_.text, "aaa authentication login 'vpn' is used in OpenVPN server 'ov1'");
    EXPECT_NE(login("vpn"), nullptr);
    // The enable list of the same name is not the server's.
    const int e = ZEXconfig_access_aaa_enable_lists_search(&access.aaa_enable_lists, "vpn", candidate(), nullptr);
    ASSERT_GE(e, 0);
    EXPECT_EQ(ZEXconfig_access_aaa_enable_list_default(&access.aaa_enable_lists.element[e], candidate(), &err_, 0), 0);
    // A disabled server holds nothing.
    ASSERT_NE(login("ops"), nullptr);
    EXPECT_EQ(ZEXconfig_access_aaa_login_list_default(login("ops"), candidate(), &err_, 0), 0) << err_.text;
    EXPECT_EQ(login("ops"), nullptr);
    servers().element[1].enable = 0;
    EXPECT_EQ(ZEXconfig_access_aaa_login_list_default(login("vpn"), candidate(), &err_, 0), 0) << err_.text;
    EXPECT_EQ(login("vpn"), nullptr);
}

// The users query of the PPP accounts lists the OpenVPN clients of a server,
// or of every server, after the remote-access accounts.
TEST_F(OpenvpnCallersTest, UsersQueryListsTheServersClients) {
    ASSERT_EQ(load_servers(R"("srv1": {"tunnel": "ip", "addresses": {"alice": {}, "bob": {}}},)"
                           R"("srv2": {"tunnel": "ip", "addresses": {"carol": {}}}, "srv3": {})",
                           R"("ppp-users": {"pptp srv1 ann": {}, "l2tp srv1 cat": {}, "pptp srv2 ben": {}})"),
              0)
        << zex::test::captured();
    const auto query = [&](const char *filter, int rc = 0) {
        char *buf = nullptr;
        uint32_t size = 0, used = 0;
        EXPECT_EQ(ZEXconfig_ppp_users_names_get(candidate(), &candidate()->ppp_users, filter, &buf, &size, &used), rc) << filter;
        std::string s(buf ? buf : "", used);
        free(buf);
        return s;
    };
    struct Case {
        const char *filter, *names;
    } cases[] = {
        {"openvpn", "alice bob carol "}, {"openvpn srv2", "carol "},      {"openvpn srv3", ""},
        {"openvpn nosuch", ""},          {" srv1", "cat ann alice bob "}, {" ", "cat ann ben alice bob carol "},
    };
    for (const Case &c : cases) EXPECT_EQ(query(c.filter), c.names) << "filter '" << c.filter << "'";
    // A client entry taken back is no longer listed.
    ZEXconfig_openvpn_host_address_t &bob = servers().element[0].addresses.element[1];
    ASSERT_STREQ(bob.user, "bob");
    ASSERT_EQ(ZEXconfig_openvpn_host_address_default(&bob, candidate(), &err_, 0), 0);
    EXPECT_EQ(query("openvpn srv1"), "alice ");

    // The parts of the query answer alone as well.
    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    ASSERT_EQ(ZEXconfig_openvpn_users_names_get(candidate(), nullptr, &buf, &size, &used), 0);
    EXPECT_EQ(std::string(buf, used), "alice carol ");
    used = 0;
    ASSERT_EQ(ZEXconfig_ppp_users_remote_access_names_get(&candidate()->ppp_users, ZEXCONFIG_PPP_USER_SERVICE_PPTP, "srv2", &buf,
                                                          &size, &used),
              0);
    EXPECT_EQ(std::string(buf, used), "ben ");
    free(buf);
    EXPECT_EQ(ZEXconfig_openvpn_users_names_get(nullptr, "", &buf, &size, &used), -1);
}

}  // namespace
