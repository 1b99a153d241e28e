// Rules of multilink bundles that ask services of other areas, through real
// elements of their owners: the delete guard's users in their order, the
// reset of the bundle's PPP accounts, and the TCP header compression rule
// against the classes of the bundle's output policy.
#include <map>
#include <set>
#include <string>

#include "interfaces/logical/standalone/fixture.hpp"
#include "zexconfig/qos.h"
#include "zexconfig/tunnels.h"

namespace zex::test {
std::map<std::string, std::string> &service_uses();
// Real elements for every use that service_uses() names: routes, trap sinks,
// VRRP groups, RADIUS and subscriber-control sources, WAN rules.
void sync_service_uses();
}

namespace {

using zex::test::desc_of;
using zex::test::service_uses;

class MultilinkServicesTest : public zex::test::LogicalTest {
protected:
    void SetUp() override {
        LogicalTest::SetUp();
        // The map is shared by the tests of the binary, so each test starts by emptying it and
        // syncing the candidate to match.
        service_uses().clear();
        zex::test::sync_service_uses();
    }
    ZEXconfig_interfaces_multilink_t &add_bundle(const char *name) {
        auto &list = ifs().multilink_list;
        ZEXobject_error_description_clear(&err);
        const int i = ZEXconfig_interfaces_multilinks_create(&list, name, candidate(), &err);
        EXPECT_GE(i, 0) << err.text;
        // The reference points into the list's own array, so tests change the stored record. After
        // a failed create, already recorded above, it is slot 0.
        ZEXconfig_interfaces_multilink_t &m = list.element[i < 0 ? 0 : i];
        EXPECT_EQ(ZEXconfig_interfaces_multilink_name_set(&m, name), 0);
        return m;
    }
    bool account_in_use(uint32_t slot) { return candidate()->ppp_users.element[slot].hdr.obj_flags & ZEXobject_flag_active; }
    // Writes the account straight into a slot, without a load. The owner is the pair of service
    // and context, where the context holds the raw bytes of the bundle's descriptor.
    void account(uint32_t slot, const char *bundle, uint32_t service = ZEXCONFIG_PPP_USER_SERVICE_MULTILINK) {
        ZEXconfig_ppp_user_t &u = candidate()->ppp_users.element[slot];
        u.hdr.obj_flags |= ZEXobject_flag_active;
        u.service = service;
        const ZEXconfig_iface_desc_t d = desc_of(bundle);
        memcpy(u.context, &d, sizeof d);
        u.enable = 1;
    }
};

TEST_F(MultilinkServicesTest, DeleteRefusedByTheFirstUserThenResetsTheAccounts) {
    ZEXconfig_interfaces_multilink_t &m = add_bundle("multilink 2");
    account(3, "multilink 2");
    account(4, "multilink 3");
    // It has the same descriptor in its context as slot 3, so only the service tells the two
    // apart.
    account(5, "multilink 2", ZEXCONFIG_PPP_USER_SERVICE_E1);  // another service's
    const ZEXconfig_iface_desc_t d = desc_of("multilink 2");
    // Neighbouring rows share a user: SNMP wins over the static route in the second row and loses
    // to RADIUS in the third. Chained this way, five rows fix the whole order.
    const struct {
        std::set<std::string> users;
        const char *msg;
    } cases[] = {
        {{"static-route"}, "interface 'multilink 2' used in static route(s)"},
        {{"snmp", "static-route"}, "multilink 2 used in snmp-server host(s)"},
        {{"radius", "snmp"}, "multilink 2 used in RADIUS server(s)"},
        {{"bras", "radius"}, "multilink 2 used in BRAS"},
        {{"wan-rule", "bras"}, "multilink 2 is used in wan load-balance rule(s)"},
    };
    for (const auto &c : cases) {
        // Clearing the map alone would leave the last row's elements in the candidate, hence a
        // sync both before and after the new users are entered.
        service_uses().clear();
        zex::test::sync_service_uses();
        for (const auto &u : c.users) service_uses()[u] = "multilink 2";
        zex::test::sync_service_uses();
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXconfig_interfaces_multilink_default(&m, candidate(), &err), -1);
        EXPECT_EQ(text(), c.msg);
        EXPECT_TRUE(m.hdr.obj_flags & ZEXobject_flag_active);
        EXPECT_GE(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), 0);
        // The accounts may be reset only once the guard has let the delete through.
        EXPECT_TRUE(account_in_use(3));
    }
    service_uses().clear();
    // The last row's WAN rule and BRAS use must be gone from the candidate, or the delete below
    // would be refused again.
    zex::test::sync_service_uses();
    ZEXobject_error_description_clear(&err);
    ASSERT_EQ(ZEXconfig_interfaces_multilink_default(&m, candidate(), &err), 0) << text();
    EXPECT_FALSE(m.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_FALSE(account_in_use(3));
    // Slot 4 differs from the reset account in the bundle, slot 5 in the service; either
    // difference is enough to keep an account.
    EXPECT_TRUE(account_in_use(4));
    EXPECT_TRUE(account_in_use(5));
}

TEST_F(MultilinkServicesTest, TcpHeaderCompressionOnceThroughThePolicy) {
    ZEXconfig_interfaces_multilink_t &m = add_bundle("multilink 3");
    snprintf(ZEXconfig_interfaces_qos_of(m.qos)->policy_output, ZEXCONFIG_QOS_NAME_SIZE, "wan-out");
    ZEXconfig_qos_policy_map_t &pm = candidate()->qos.policy_maps.element[6];
    pm.hdr.obj_flags |= ZEXobject_flag_active;
    snprintf(pm.name, sizeof pm.name, "wan-out");
    ZEXconfig_qos_class_t &c = candidate()->qos.classes.element[2];
    c.hdr.obj_flags |= ZEXobject_flag_active;
    // The class is tied to the policy map by name, as the bundle is through policy_output; the
    // slots 6 and 2 play no part in the match.
    snprintf(c.policy_map, sizeof c.policy_map, "wan-out");
    EXPECT_EQ(set(&m, "tcp-header-compression", "true"), 0) << text();
    // Changed directly in the record, so the next set has to read the classes afresh: the same
    // value that was accepted above is now refused.
    c.tcp_header_compression = 1;
    EXPECT_EQ(set(&m, "tcp-header-compression", "true"), -1);
    EXPECT_EQ(text(), "multilink 3 already configured for TCP header-compression via policy-map wan-out\n"
                      "please first remove existing configuration\n");
}

}  // namespace
