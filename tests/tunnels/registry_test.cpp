// The tunnels node: its lists, the area check's kind order and walks, the
// SoftGRE default-profile rules, the lookups by descriptor and the SNMP
// initialisation-trap check.
#include <cjson/cJSON.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fixture/block.hpp"
#include "zexconfig/iface_predicates.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"
#include "zexconfig/subscriber.h"
#include "zexconfig/tunnels.h"

namespace {

class TunnelsTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        memset(&err_, 0, sizeof err_);
        ZEXobject_error_description_clear(&err_);
    }
    ZEXconfig_tunnels_t &t() { return candidate()->tunnels; }
    static void activate(void *el) { static_cast<ZEXobject_header_t *>(el)->obj_flags |= ZEXobject_flag_active; }
    int check() { return ZEXconfig_check_tunnels(cfgs(), &t(), &err_); }
    void load(const char *json) {
        std::unique_ptr<cJSON, void (*)(cJSON *)> j(cJSON_Parse(json), &cJSON_Delete);
        ASSERT_NE(j, nullptr) << json;
        ASSERT_EQ(ZEXobject_json_parse(candidate(), j.get(), candidate()), 0) << json << "\n" << zex::test::captured();
    }

    ZEXobject_error_description err_;
    // Elements that the WireGuard list points at.
    ZEXconfig_tunnels_wireguard_t wg_[2]{};
};

TEST_F(TunnelsTest, NodeHoldsTwelveListsUnderTheirKeysAndIsInUse) {
    const ZEXconfig_tunnels_t &n = default_root()->tunnels;
    EXPECT_EQ(n.hdr.type, static_cast<uint32_t>(ZEXconfig_type__tunnels));
    EXPECT_TRUE(n.hdr.obj_flags & ZEXobject_flag_active);
    struct Case {
        const char *key;
        const void *list;
        uint32_t type;
    } cases[] = {
        {"l2tpv3s", &n.l2tpv3s, ZEXconfig_type__tunnels_l2tpv3s}, {"l2tps", &n.l2tps, ZEXconfig_type__tunnels_l2tps},
        {"gres", &n.gres, ZEXconfig_type__tunnels_gres},          {"ip4ip4s", &n.ip4ip4s, ZEXconfig_type__tunnels_ip4ip4s},
        {"vtis", &n.vtis, ZEXconfig_type__tunnels_vtis},          {"lts", &n.lts, ZEXconfig_type__tunnels_lts},
        {"pptps", &n.pptps, ZEXconfig_type__tunnels_pptps},       {"pppoes", &n.pppoes, ZEXconfig_type__tunnels_pppoes},
        {"openvpns", &n.openvpns, ZEXconfig_type__tunnels_openvpns},
        {"wireguards", &n.wireguards, ZEXconfig_type__tunnels_wireguards},
        {"softgres", &n.softgres, ZEXconfig_type__tunnels_softgres}, {"subs", &n.subs, ZEXconfig_type__tunnels_subs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(static_cast<const ZEXobject_header_t *>(c.list)->type, c.type);
        EXPECT_EQ(static_cast<const ZEXobject_header_t *>(c.list)->parent, &n);
        const ZEXobject_obj_t *child = ZEXobject_MAP_search_element_ref(&n, c.key);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(ZEXobject_OBJ_get(&n, child), c.list);
    }
}

TEST_F(TunnelsTest, EmptyNodePassesWithoutMessage) {
    EXPECT_EQ(check(), 0);
    EXPECT_STREQ(err_.text, "");
}

TEST_F(TunnelsTest, KindsAreCheckedInFixedOrderPastEveryGap) {
    activate(&t().subs.element[2]);
    activate(&t().subs.element[0]);          // slot 1 stays free
    activate(&t().softgres.element[7]);  // SoftGRE's own check: tunnels not enabled pass
    wg_[0].hdr.obj_flags = ZEXobject_flag_active;
    t().wireguards.element[3] = reinterpret_cast<uintptr_t>(&wg_[0]);  // slot 0 empty
    t().wireguards.element[5] = reinterpret_cast<uintptr_t>(&wg_[1]);  // not in use
    activate(&t().openvpns.element[9]);  // OpenVPN's own check: tunnels not enabled pass
    activate(&t().pppoes.element[1]);
    activate(&t().pptps.element[0]);
    activate(&t().lts.element[127]);
    activate(&t().ip4ip4s.element[4]);
    activate(&t().gres.element[499]);  // GRE's own check: tunnels not enabled pass
    activate(&t().gres.element[1]);
    // Disabled L2TPv3 and L2TP tunnels in use pass their own checks.
    activate(&t().l2tps.element[0]);
    activate(&t().l2tpv3s.element[3]);
    EXPECT_EQ(check(), 0) << err_.text;
    // An enabled SoftGRE tunnel in use behind the gaps is checked: it has no mode.
    ASSERT_EQ(ZEXconfig_tunnels_softgre_name_set(&t().softgres.element[7], "softgre 8"), 0);
    t().softgres.element[7].enable = 1;
    EXPECT_EQ(check(), -1);
    EXPECT_STREQ(err_.text, "check softgre 8 'mode': mode not set");
    // The WireGuard list frees what its slots hold when the candidate is
    // reset: these elements are the fixture's own.
    t().wireguards.element[3] = t().wireguards.element[5] = 0;
}

TEST_F(TunnelsTest, FirstRefusalEndsTheCheckWithItsReason) {
    // An enabled L2TPv3 tunnel without a local address is refused by the
    // kind's own check, and no later kind is looked at.
    ASSERT_EQ(ZEXconfig_tunnels_l2tpv3_name_set(&t().l2tpv3s.element[0], "l2tpv3 1"), 0);
    activate(&t().l2tpv3s.element[0]);
    t().l2tpv3s.element[0].enable = 1;
    activate(&t().l2tps.element[0]);
    activate(&t().gres.element[0]);
    EXPECT_EQ(check(), -1);
    EXPECT_STREQ(err_.text, "check l2tpv3 1 'local address': address is invalid");
}

TEST_F(TunnelsTest, SubInterfaceBehindAFreeSlotIsStillRefused) {
    // The sub-interfaces' own check: an enabled one needs its bridge group.
    activate(&t().subs.element[0]);
    activate(&t().subs.element[2]);
    ZEXconfig_tunnels_sub_t &s = t().subs.element[2];
    ASSERT_EQ(ZEXconfig_tunnels_sub_name_set(&s, "gre 1.5"), 0);
    s.enable = 1;
    activate(&t().softgres.element[0]);
    EXPECT_EQ(check(), -1);
    EXPECT_STREQ(err_.text, "check gre 1.5 'bridge-group': bridge group is not set");
    // It comes after the SoftGRE tunnels, the last kind: an enabled tunnel
    // without a mode is refused first.
    ASSERT_EQ(ZEXconfig_tunnels_softgre_name_set(&t().softgres.element[0], "softgre 1"), 0);
    t().softgres.element[0].enable = 1;
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(check(), -1);
    EXPECT_STREQ(err_.text, "check softgre 1 'mode': mode not set");
}

// The default-profile rules run on SoftGRE tunnels loaded from text; the
// tunnels are not enabled, so their own checks pass.
TEST_F(TunnelsTest, SoftgreDefaultProfiles) {
    struct Case {
        const char *mode, *tunnels, *text;
    } cases[] = {
        {"local", "", nullptr},
        {"local", R"("softgre 4":{"default-profile":true,"tunnel-type":"management"})",
         "check tunnels softgres: default profile sets for mode \"management\", but required for both modes"},
        {"radius", R"("softgre 2":{"default-profile":true,"tunnel-type":"data"})",
         "check tunnels softgres: default profile sets for mode \"data\", but required for both modes"},
        {"local", R"("softgre 2":{"default-profile":true,"tunnel-type":"data"},"softgre 4":{"default-profile":true,"tunnel-type":"management"})",
         nullptr},
        {"wlc", "", "check tunnels softgres: default profile tunnel for mode \"data\" is missing"},
        {"wlc", R"("softgre 2":{"default-profile":true,"tunnel-type":"data"})",
         "check tunnels softgres: data tunnel with default profile is missing"},
        {"wlc", R"("softgre 4":{"default-profile":true,"tunnel-type":"management"})",
         "check tunnels softgres: default profile tunnel for mode \"data\" is missing"},
        // a tunnel in use without the flag is no default profile
        {"local", R"("softgre 3":{"tunnel-type":"data"})", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.tunnels);
        zex::test::reset_root(candidate());
        load(("{\"softgre-controller\":{\"data-tunnel-mode\":\"" + std::string(c.mode) +
              "\"},\"tunnels\":{\"softgres\":{" + c.tunnels + "}}}").c_str());
        ZEXobject_error_description_clear(&err_);
        // (a passing SoftGRE check leaves its preset "internal error" behind
        // the end pointer, which the driver clears after the area)
        EXPECT_EQ(check(), c.text ? -1 : 0) << err_.text;
        if (c.text) {
            EXPECT_STREQ(err_.text, c.text);
        }
    }
    // Both default profiles must agree on "enable": one enabled, one not.
    zex::test::reset_root(candidate());
    load(R"({"tunnels":{"softgres":{"softgre 2":{"default-profile":true,"tunnel-type":"data"},)"
         R"("softgre 4":{"default-profile":true,"tunnel-type":"management"}}}})");
    t().softgres.element[1].enable = 1;
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(check(), -1);
    EXPECT_STREQ(err_.text, "check tunnels softgres: required enable or disable both SoftGRE tunnels with default profiles");
    // The lookups by descriptor reach the SoftGRE list.
    const ZEXconfig_iface_desc_t two = zex::test::desc_of("softgre 2"), three = zex::test::desc_of("softgre 3");
    EXPECT_EQ(ZEXconfig_tunnels_get_tunnel_by_desc(&t(), &two), &t().softgres.element[1]);
    EXPECT_EQ(ZEXconfig_tunnels_is_enable(&t(), &two), 1);
    EXPECT_EQ(ZEXconfig_tunnels_is_exist(&t(), &three), 0);
}

TEST_F(TunnelsTest, MissingArgumentsRefuse) {
    EXPECT_EQ(ZEXconfig_check_tunnels(nullptr, &t(), &err_), -1);
    EXPECT_EQ(ZEXconfig_check_tunnels(cfgs(), nullptr, &err_), -1);
    EXPECT_EQ(ZEXconfig_check_tunnels(cfgs(), &t(), nullptr), -1);
    EXPECT_NE(zex::test::captured().find("PTR_IS_NULL"), std::string::npos);
}

TEST_F(TunnelsTest, LookupsReachTheKindsSearchAndItsSlot) {
    const ZEXconfig_iface_desc_t l2tpv3 = zex::test::desc_of("l2tpv3 6");
    ASSERT_EQ(l2tpv3.kind, 32);
    EXPECT_EQ(ZEXconfig_tunnels_is_exist(&t(), &l2tpv3), 0);
    EXPECT_EQ(ZEXconfig_tunnels_get_tunnel_by_desc(&t(), &l2tpv3), nullptr);
    activate(&t().l2tpv3s.element[5]);
    EXPECT_EQ(ZEXconfig_tunnels_is_exist(&t(), &l2tpv3), 1);
    EXPECT_EQ(ZEXconfig_tunnels_is_enable(&t(), &l2tpv3), 0);
    t().l2tpv3s.element[5].enable = 1;
    EXPECT_EQ(ZEXconfig_tunnels_is_enable(&t(), &l2tpv3), 1);
    EXPECT_EQ(ZEXconfig_tunnels_get_tunnel_by_desc(&t(), &l2tpv3), &t().l2tpv3s.element[5]);

    // A pointer list answers the slot that holds the element's pointer: the
    // VTI list is sorted, so tunnel 6 stands behind tunnel 2.
    load(R"({"tunnels":{"vtis":{"vti 6":{"enable":false},"vti 2":{}}}})");
    const ZEXconfig_iface_desc_t vti = zex::test::desc_of("vti 6");
    EXPECT_EQ(ZEXconfig_tunnels_get_tunnel_by_desc(&t(), &vti), &t().vtis.element[1]);
    EXPECT_EQ(ZEXconfig_tunnels_is_exist(&t(), &vti), 1);
    EXPECT_EQ(ZEXconfig_tunnels_is_enable(&t(), &vti), 0);
    const ZEXconfig_iface_desc_t none = zex::test::desc_of("vti 7");
    EXPECT_EQ(ZEXconfig_tunnels_is_exist(&t(), &none), 0);
}

TEST_F(TunnelsTest, AreaCheckRunsTheVtiCheckOnEveryTunnel) {
    load(R"({"tunnels":{"vtis":{"vti 1":{},"vti 4":{"remote-address":"198.51.100.4"}}}})");
    EXPECT_EQ(check(), 0) << err_.text;
    reinterpret_cast<ZEXconfig_tunnels_vti_t *>(static_cast<uintptr_t>(t().vtis.element[1]))->enable = 1;
    EXPECT_EQ(check(), -1);
    EXPECT_STREQ(err_.text, "check vti 4: cannot be enabled without an associated route-based IPsec VPN");
}

// The OpenVPN kind's own check and search, on a tunnel loaded from text: an
// enabled tunnel without a remote is refused before the SoftGRE tunnels.
TEST_F(TunnelsTest, AreaCheckAndLookupsReachTheOpenvpnKind) {
    load(R"({"tunnels":{"openvpns":{"openvpn 10":{"enable":true},"openvpn 2":{}}}})");
    activate(&t().softgres.element[0]);
    const ZEXconfig_iface_desc_t ten = zex::test::desc_of("openvpn 10");
    EXPECT_EQ(ZEXconfig_tunnels_get_tunnel_by_desc(&t(), &ten), &t().openvpns.element[9]);
    EXPECT_EQ(ZEXconfig_tunnels_is_enable(&t(), &ten), 1);
    const ZEXconfig_iface_desc_t two = zex::test::desc_of("openvpn 2");
    EXPECT_EQ(ZEXconfig_tunnels_is_exist(&t(), &two), 1);
    EXPECT_EQ(ZEXconfig_tunnels_is_enable(&t(), &two), 0);
    const ZEXconfig_iface_desc_t three = zex::test::desc_of("openvpn 3");
    EXPECT_EQ(ZEXconfig_tunnels_is_exist(&t(), &three), 0);
    EXPECT_EQ(check(), -1);
    EXPECT_STREQ(err_.text, "check OpenVPN '10': Before you enable tunnel you must set at least one remote address");
}

TEST_F(TunnelsTest, NonTunnelKindsAreUnsupported) {
    for (uint8_t kind : {18, 21, 28, 30, 41}) {
        SCOPED_TRACE(kind);
        ZEXlog_capture_clear();
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        d.kind = kind;
        EXPECT_EQ(ZEXconfig_tunnels_is_enable(&t(), &d), 0);
        EXPECT_EQ(ZEXconfig_tunnels_is_exist(&t(), &d), 0);
        EXPECT_EQ(ZEXconfig_tunnels_get_tunnel_by_desc(&t(), &d), nullptr);
        EXPECT_NE(zex::test::captured().find("unsupported 'type' " + std::to_string(kind)), std::string::npos);
    }
}

TEST_F(TunnelsTest, SnmpInitTrapNeedsTheServer) {
    const ZEXconfig_iface_desc_t gre = zex::test::desc_of("gre 3");
    EXPECT_EQ(ZEXconfig_check_tunnels_snmp_init_trap(candidate(), 0, &gre, &err_), 0);
    EXPECT_STREQ(err_.text, "");
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    ASSERT_EQ(ZEXconfig_iface_stringize_desc(&gre, 0, name, sizeof name), 0);
    EXPECT_EQ(ZEXconfig_check_tunnels_snmp_init_trap(candidate(), 1, &gre, &err_), -1);
    EXPECT_EQ(std::string(err_.text),
              std::string("check ") + name + ": snmp server must be enabled for initialization trap");
    // An enabled server still needs a sink, and the agent's sinks hold none yet.
    ASSERT_EQ(ZEXconfig_parse(R"({"snmp-server":{"enable":true}})", cfgs(), ZEXCONFIG_CANDIDATE), 0);
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_check_tunnels_snmp_init_trap(candidate(), 1, &gre, &err_), -1);
    EXPECT_EQ(std::string(err_.text), std::string("check ") + name +
                                          ": at least one snmp server sink must be configured for initialization trap");
    EXPECT_EQ(ZEXconfig_check_tunnels_snmp_init_trap(candidate(), 1, nullptr, &err_), -1);
}

// The callers of the lookups in the core now reach the registry and, for
// GRE, the kind's own search.
TEST_F(TunnelsTest, InterfaceExistenceReachesTheRegistry) {
    const ZEXconfig_iface_desc_t gre = zex::test::desc_of("gre 3");
    EXPECT_EQ(ZEXconfig_iface_desc_is_exist(candidate(), &gre), 0);
    ASSERT_EQ(ZEXconfig_tunnels_gres_create(&t().gres, "gre 3", candidate(), &err_), 2) << err_.text;
    EXPECT_EQ(ZEXconfig_iface_desc_is_exist(candidate(), &gre), 1);
    EXPECT_EQ(ZEXconfig_tunnels_get_tunnel_by_desc(&t(), &gre), &t().gres.element[2]);
}

TEST_F(TunnelsTest, ValidationDriverRunsTheTunnelsArea) {
    activate(&t().l2tps.element[0]);
    activate(&t().lts.element[0]);
    ASSERT_EQ(ZEXconfig_tunnels_gres_create(&t().gres, "gre 4", candidate(), &err_), 3) << err_.text;
    ZEXconfig_tunnels_gre_name_set(&t().gres.element[3], "gre 4");
    t().gres.element[3].enable = 1;
    t().gres.element[3].mode = ZEXCONFIG_TUNNELS_GRE_MODE_ETHERNET;
    EXPECT_EQ(ZEXconfig_check_configs(cfgs(), nullptr, zex::test::nat_context(), &err_), -1);
    EXPECT_NE(std::string(err_.text).find("check gre 4: specify a local address"), std::string::npos) << err_.text;
}

}  // namespace
