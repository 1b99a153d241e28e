// IP-in-IP tunnels: what differs from the GRE model kind (texts, the zone
// rule, the address pair, the enable and whole-tunnel checks, the reset).
#include <cjson/cJSON.h>

#include <cstring>
#include <memory>
#include <string>

#include "fixture/block.hpp"
#include "fixture/text.hpp"
#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"

namespace {

using I = ZEXconfig_tunnels_ip4ip4_t;

class Ip4ip4Test : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        memset(&err_, 0, sizeof err_);
        ZEXobject_error_description_clear(&err_);
    }
    I &tunnel(int n) { return candidate()->tunnels.ip4ip4s.element[n - 1]; }
    void load(const std::string &json) {
        std::unique_ptr<cJSON, void (*)(cJSON *)> j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        ASSERT_NE(j, nullptr) << json;
        ASSERT_EQ(ZEXobject_json_parse(candidate(), j.get(), candidate()), 0) << json << "\n" << zex::test::captured();
    }
    int set(int n, const char *key, const char *text) {
        ZEXobject_error_description_clear(&err_);
        return ZEXobject_ATTR_set_from_text(candidate(), &tunnel(n), key, text, &err_, nullptr);
    }
    std::string text() const { return err_.text; }
    ZEXobject_error_description err_;
};

TEST_F(Ip4ip4Test, RangesWithTheKindsTexts) {
    load(R"({"tunnels":{"ip4ip4s":{"ip4ip4 2":{}}}})");
    EXPECT_EQ(tunnel(2).mtu, 1500u);
    EXPECT_EQ(tunnel(2).netflow_direction, 3u);
    const struct {
        const char *key, *value, *refusal;
    } cases[] = {
        {"mtu", "1501", "check ip4ip4 2 'mtu': Cannot set MTU larger than 1500, please enable system jumbo-frames first"},
        {"mtu", "1500", nullptr},
        {"dscp", "64", "check ip4ip4 2 'dscp': value is invalid. The correct value in range 0-63"},
        {"ttl", "0", "check ip4ip4 2 'ttl': value is invalid. The correct value in range 1-255"},
        {"ttl", "256", "check ip4ip4 2 'ttl': value is invalid. The correct value in range 1-255"},
        {"load-average", "1", "check 'load-average': value is invalid. The correct value in range 5-300"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(zex::test::cat(c.key, "=", c.value));
        EXPECT_EQ(set(2, c.key, c.value), c.refusal ? -1 : 0);
        EXPECT_EQ(text(), c.refusal ? c.refusal : "");
    }
}

TEST_F(Ip4ip4Test, OnlyZonesOfTheGlobalVrf) {
    load(R"({"vrfs":{"red":{}},"tunnels":{"ip4ip4s":{"ip4ip4 1":{"vrf-instance":"red"},"ip4ip4 2":{}}}})");
    auto &zones = candidate()->security.zones;
    zones.element[0].hdr.obj_flags |= ZEXobject_flag_active;
    strcpy(zones.element[0].name, "redlan");
    strcpy(zones.element[0].vrf_instance, "red");
    zones.element[1].hdr.obj_flags |= ZEXobject_flag_active;
    strcpy(zones.element[1].name, "lan");
    EXPECT_EQ(set(1, "security-zone", "redlan"), -1);
    EXPECT_EQ(text(), "check ip4ip4 1 'security-zone': specified security zone 'redlan' is included in the VRF 'red'");
    EXPECT_EQ(set(1, "security-zone", "lan"), 0);
    EXPECT_EQ(set(2, "security-zone", "lan"), 0);
}

TEST_F(Ip4ip4Test, AddressPairIsUniqueAndNotTheTunnelsOwn) {
    load(R"({"tunnels":{"ip4ip4s":{"ip4ip4 1":{"local-address":"192.0.2.1","remote-address":"198.51.100.1"},)"
         R"("ip4ip4 2":{"remote-address":"198.51.100.1"},"ip4ip4 3":{}}},)"
         R"("ip-interfaces":{"ifaces":{"ip4ip4 3":{"static-addrs":{"10.3.0.1/30":{"secondary":false}}}}}})");
    EXPECT_EQ(set(2, "local-address", "192.0.2.1"), -1);
    EXPECT_EQ(text(), "check ip4ip4 2 'local address': tunnel ip4ip4 1 with such address combination already exists");
    EXPECT_EQ(set(2, "local-address", "192.0.2.2"), 0) << text();
    // Without a remote address there is no pair to test.
    EXPECT_EQ(set(3, "local-address", "192.0.2.1"), 0) << text();
    EXPECT_EQ(set(3, "local-address", "10.3.0.1"), -1);
    EXPECT_EQ(text(), "check ip4ip4 3 'local address': cannot set ip address of the same tunnel");
    strcpy(err_.text, "kept ");
    err_.end = err_.text + 5;
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), &tunnel(3), "local-address", "2001:db8::1", &err_, nullptr), -1);
    EXPECT_EQ(text(), "kept check ip4ip4 3 'local address': address is invalid");  // placed at the end pointer
    EXPECT_EQ(set(3, "remote-address", "239.1.1.9"), -1);
    EXPECT_EQ(text(), "check ip4ip4 3 'remote address': multicast ipv4 address unsupported");
}

TEST_F(Ip4ip4Test, EnableAndWholeTunnelCheck) {
    load(R"({"tunnels":{"ip4ip4s":{"ip4ip4 4":{"remote-address":"198.51.100.4"},)"
         R"("ip4ip4 5":{"local-address":"203.0.113.5","remote-address":"198.51.100.5"}}},)"
         R"("ip-interfaces":{"ifaces":{"ip4ip4 5":{"static-addrs":{"10.5.0.1/30":{"secondary":false}}}}}})");
    EXPECT_EQ(set(4, "enable", "true"), -1);
    EXPECT_EQ(text(), "check ip4ip4 4 'local address': address is invalid");
    EXPECT_EQ(set(5, "enable", "true"), 0) << text();
    tunnel(5).enable = 1;
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_tunnels_ip4ip4(cfgs(), 4, &err_), -1);
    EXPECT_EQ(text(), "check ip4ip4 5 'local address': address is not present in any of the interfaces");
    EXPECT_EQ(ZEXconfig_check_tunnels_ip4ip4(cfgs(), 3, &err_), 0);  // not enabled
}

TEST_F(Ip4ip4Test, ResetRefusedByAStaticRouteThenRemovesTheIpInterface) {
    load(R"({"tunnels":{"ip4ip4s":{"ip4ip4 7":{"mtu":1400}}},)"
         R"("routing":{"static_routes":{"u0 10.70.0.0/16 0 1":{"nexthop":{"type":"interface","nexthop":"ip4ip4 7"}}}}})");
    EXPECT_EQ(ZEXconfig_tunnels_ip4ip4_default(&tunnel(7), candidate(), &err_), -1);
    EXPECT_EQ(text(), "tunnel ip4ip4 7 used in static route(s)");
    EXPECT_EQ(tunnel(7).mtu, 1400u);
    load(R"({"tunnels":{"ip4ip4s":{"ip4ip4 8":{"mtu":1400}}}})");
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("ip4ip4 8");
    ASSERT_EQ(ZEXconfig_tunnels_ip4ip4_default(&tunnel(8), candidate(), &err_), 0) << text();
    EXPECT_LT(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), 0);
    EXPECT_EQ(tunnel(8).mtu, 1500u);
    EXPECT_EQ(tunnel(8).idx, 0xFFFFFFFFu);
}

}  // namespace

// A name of another kind is neither found nor allocated; the lines name
// the conversion that each kind's callback uses, in each kind's form.
TEST(TunnelSearchTest, NameOfAnotherKindIsLoggedWithTheKindsConversion) {
    ZEXconfig_root_t *root = &zex::test::block()->candidate;
    struct Case {
        int (*callback)(void *, const char *, void *, ZEXobject_error_description *);
        void *list;
        const char *name, *line;
    } cases[] = {
        {ZEXconfig_tunnels_gres_search, &root->tunnels.gres, "ip4ip4 1",
         "%ZEX_CONFIG-D-DBG: <ZEXconfig_tunnels_gres_search> ZEXconfig_iface_desc_to_gre failed\n"},
        {ZEXconfig_tunnels_ip4ip4s_search, &root->tunnels.ip4ip4s, "gre 1",
         "%ZEX_CONFIG-D-DBG: <ZEXconfig_tunnels_ip4ip4s_search> ZEXconfig_tunnel_desc_to_ip4ip4 failed\n"},
        {ZEXconfig_tunnels_gres_alloc, &root->tunnels.gres, "ip4ip4 1",
         "%ZEX_CONFIG-E-ERR: <ZEXconfig_tunnels_gres_alloc> ZEXconfig_tunnel_desc_to_gre failed for ip4ip4 1\n"},
        {ZEXconfig_tunnels_ip4ip4s_alloc, &root->tunnels.ip4ip4s, "gre 1",
         "%ZEX_CONFIG-E-ERR: <ZEXconfig_tunnels_ip4ip4s_alloc> ZEXconfig_tunnel_desc_to_ip4ip4 failed for gre 1\n\n"},
    };
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 1, 1);
    for (const Case &c : cases) {
        ZEXlog_capture_clear();
        EXPECT_EQ(c.callback(c.list, c.name, root, nullptr), -1) << c.name;
        EXPECT_EQ(zex::test::captured(), c.line);
    }
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 1, 0);
    // Elements of their own: a refused name leaves them unchanged.
    ZEXconfig_tunnels_gre_t gre{};
    ZEXconfig_tunnels_vti_t vti{};
    struct NameSet {
        int (*name_set)(void *, const char *);
        void *element;
        const char *name, *line;
    } sets[] = {
        {ZEXconfig_tunnels_gre_name_set, &gre, "vti 1",
         "%ZEX_CONFIG-E-ERR: <ZEXconfig_tunnels_gre_name_set> ZEXconfig_iface_desc_to_gre failed for vti 1\n\n"},
        {ZEXconfig_tunnels_vti_name_set, &vti, "gre 1",
         "%ZEX_CONFIG-E-ERR: <ZEXconfig_tunnels_vti_name_set> ZEXconfig_iface_desc_to_vti_idx failed for gre 1\n\n"},
    };
    for (const NameSet &c : sets) {
        ZEXlog_capture_clear();
        EXPECT_EQ(c.name_set(c.element, c.name), -1) << c.name;
        EXPECT_EQ(zex::test::captured(), c.line);
    }
}
