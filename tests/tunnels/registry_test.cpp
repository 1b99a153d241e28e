// The tunnels node: its lists, the area check's kind order and walks, the
// SoftGRE default-profile rules, the lookups by descriptor and the SNMP
// initialisation-trap check.  The kind not built yet (SoftGRE) is replaced
// by stand-ins of its typed services, which record what the registry asks.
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

std::vector<std::string> g_calls;
std::string g_refuse;        // the call ("gre 1") that refuses
int g_found = -1;            // what every search stand-in answers
int g_default_data = -1, g_default_mgmt = -1;

int record(const char *kind, uint32_t i, ZEXobject_error_description *err) {
    const std::string call = std::string(kind) + " " + std::to_string(i);
    g_calls.push_back(call);
    if (call != g_refuse) return 0;
    ZEXobject_error_description_write(err, ZEXobject_error_written, "refused %s", call.c_str());
    return -1;
}

}  // namespace

extern "C" {
#define STAND_IN(k)                                                                              \
    int ZEXconfig_check_tunnels_##k(ZEXconfigs *, uint32_t i, ZEXobject_error_description *err) { \
        return record(#k, i, err);                                                               \
    }                                                                                            \
    int ZEXconfig_tunnels_##k##s_search_##k##_by_desc(const void *, const ZEXconfig_iface_desc_t *) { \
        g_calls.push_back("search " #k);                                                          \
        return g_found;                                                                          \
    }
STAND_IN(softgre)
#undef STAND_IN
int ZEXconfig_search_softgre_tunnel_default_profile(const void *, uint32_t type, int) {
    return type == 1 ? g_default_data : g_default_mgmt;
}
}

namespace {

class TunnelsTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        g_calls.clear();
        g_refuse.clear();
        g_found = -1;
        g_default_data = g_default_mgmt = -1;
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
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(TunnelsTest, KindsAreCheckedInFixedOrderPastEveryGap) {
    activate(&t().subs.element[2]);
    activate(&t().subs.element[0]);          // slot 1 stays free
    activate(&t().softgres.element[7]);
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
    EXPECT_EQ(g_calls, std::vector<std::string>{"softgre 7"});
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
    EXPECT_TRUE(g_calls.empty());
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
    // It comes after the SoftGRE tunnels, the last kind.
    EXPECT_EQ(g_calls, std::vector<std::string>{"softgre 0"});
}

TEST_F(TunnelsTest, SoftgreDefaultProfilesOutsideWlcMode) {
    // Neither SoftGRE element describes "enable" while the kind is not built,
    // so both read as disabled and a pair always agrees.
    struct Case {
        int data, mgmt;
        const char *text;
    } cases[] = {
        {-1, -1, nullptr},
        {-1, 4, "check tunnels softgres: default profile sets for mode \"management\", but required for both modes"},
        {2, -1, "check tunnels softgres: default profile sets for mode \"data\", but required for both modes"},
        {2, 4, nullptr},
    };
    activate(&t().softgres.element[0]);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.data) + "/" + std::to_string(c.mgmt));
        ZEXobject_error_description_clear(&err_);
        g_calls.clear();
        g_default_data = c.data;
        g_default_mgmt = c.mgmt;
        EXPECT_EQ(check(), c.text ? -1 : 0);
        EXPECT_STREQ(err_.text, c.text ? c.text : "");
        // The rules come before the SoftGRE tunnels' own checks.
        EXPECT_EQ(g_calls.size(), c.text ? 0u : 1u);
    }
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
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(TunnelsTest, NonTunnelKindsAreUnsupported) {
    g_found = 0;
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
    EXPECT_TRUE(g_calls.empty());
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
    EXPECT_TRUE(g_calls.empty());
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
    // The refusal ends the area before the kinds after GRE.
    EXPECT_TRUE(g_calls.empty());
}

}  // namespace
