// DHCP failovers: one per VRF, checked against the failover channel of their VRF.
#include "fixture.hpp"

namespace {

using zex::test::captured;

// Creates failovers by VRF name and tests the two ways they are checked: enable() asks whether one
// failover could be switched on, and the area check goes through the list. create() gives the
// element itself, or null with the reason in text(). Since enable() never writes the enable field,
// a test must set it by hand before the area check will look at that failover.
class DhcpFailoverTest : public zex::test::DhcpTest {
protected:
    ZEXconfig_dhcp_server_failovers_t &list() { return server().failovers; }
    ZEXconfig_dhcp_server_failover_t *create(const char *vrf) {
        clear();
        const int i = ZEXconfig_dhcp_server_failovers_create(&list(), vrf, candidate(), &err);
        return i < 0 ? nullptr : list().element[i];
    }
    int enable(ZEXconfig_dhcp_server_failover_t *f) {
        const uint8_t on = 1;
        clear();
        return ZEXconfig_check_dhcp_server_failover_enable(candidate(), f, &on, 1, &err);
    }
};

TEST_F(DhcpFailoverTest, TheGlobalFailoverIsShownAsOne) {
    ZEXconfig_dhcp_server_failover_t *f = create("1");
    ASSERT_NE(f, nullptr) << text();
    // The global VRF is stored as an empty name and shown as "1", and a search with the empty name
    // finds it too.
    EXPECT_STREQ(f->name, "");
    EXPECT_STREQ(ZEXconfig_dhcp_server_failover_name_get(f), "1");
    EXPECT_EQ(ZEXconfig_dhcp_server_failovers_search(&list(), "", candidate(), &err), 0);
    EXPECT_EQ(f->mode, 1u);
    // -1 stands for a role that is not set, because 0 and 1 are both real roles; it has no text,
    // as the last check shows.
    EXPECT_EQ(f->role, -1);
    EXPECT_EQ(f->load_balance, 1);
    EXPECT_EQ(create("red"), nullptr);
    EXPECT_EQ(text(), "VRF red does not exist");
    char filter[33];
    // A name of 32 characters is already too long for a filter.
    EXPECT_EQ(ZEXconfig_dhcp_server_failovers_filter_init(filter, std::string(32, 'v').c_str()), -1);
    EXPECT_EQ(ZEXconfig_dhcp_server_failovers_filter_init(filter, "1"), 0);
    EXPECT_EQ(ZEXconfig_dhcp_server_failovers_filter_is_filtered_object(filter, f), 0);
    uint32_t v = 0;
    EXPECT_EQ(ZEXconfig_dhcp_server_failover_role_parse("secondary", &v), 0);
    EXPECT_EQ(v, 1u);
    EXPECT_EQ(ZEXconfig_dhcp_server_failover_role_stringize(static_cast<uint32_t>(-1)), nullptr);
}

TEST_F(DhcpFailoverTest, ActiveActiveNeedsARoleARangeAndAChannel) {
    ASSERT_EQ(load(R"({"vrfs":{"blue":{}},"dhcp-server":{"pools":{"b":{"vrf-instance":"blue",
        "network":{"address":"10.0.0.0","prefix_len":24}}}}})"),
              0)
        << captured();
    ZEXconfig_dhcp_server_failover_t *f = create("blue");
    ASSERT_NE(f, nullptr) << text();
    EXPECT_EQ(enable(f), -1);
    EXPECT_EQ(text(), "check 'dhcp-server failover vrf blue': 'role' parameter must be set for 'active-active' mode");
    // Each step below supplies just what the last refusal asked for, so the messages show the
    // order of the tests: role, address range, then failover channel.
    f->role = 0;
    EXPECT_EQ(enable(f), -1);
    EXPECT_EQ(text(), "check 'dhcp-server failover vrf blue': 'address-range' parameter must be set at least in one pool for 'active-active' mode");
    ASSERT_EQ(load(R"({"dhcp-server":{"pools":{"b":{"address-ranges":{"10.0.0.10-10.0.0.20":{}}}}}})"), 0) << captured();
    EXPECT_EQ(enable(f), -1);
    EXPECT_EQ(text(), "check 'dhcp-server failover vrf blue': check ip failover vrf blue: ip failover vrf blue must be configured");
    // With the cluster on, active-active is refused before the role.
    candidate()->cluster.enable = 1;
    // Role and range are in place by now and only the channel is missing, so the cluster is tested
    // before the channel too.
    EXPECT_EQ(enable(f), -1);
    EXPECT_EQ(text(), "check 'dhcp-server failover vrf blue': mode 'active-active' is not supported with cluster");
    // A disabled failover is never checked by the area.
    clear();
    EXPECT_EQ(ZEXconfig_check_dhcp_server_failovers(cfgs(), &list(), &err), 0);
    // The same failover, unchanged but for this field, now fails the area check.
    f->enable = 1;
    EXPECT_EQ(ZEXconfig_check_dhcp_server_failovers(cfgs(), &list(), &err), -1);
}

TEST_F(DhcpFailoverTest, ListFillsAtThirtyThree) {
    ZEXconfig_dhcp_server_failovers_t &l = list();
    // The slots are filled directly because create() would need an existing VRF for each name.
    for (int i = 0; i < ZEXCONFIG_DHCP_FAILOVERS_CNT; ++i) {
        l.element[i] = static_cast<ZEXconfig_dhcp_server_failover_t *>(calloc(1, sizeof(ZEXconfig_dhcp_server_failover_t)));
        ZEXconfig_init_dhcp_server_failover(l.element[i], &l);
        // The active flag is what marks a slot as taken.
        l.element[i]->hdr.obj_flags |= ZEXobject_flag_active;
    }
    EXPECT_EQ(create("1"), nullptr);
    EXPECT_EQ(text(), "Maximum number of failovers: 33, delete some first");
    ASSERT_EQ(ZEXconfig_dhcp_server_failover_default(l.element[4], candidate(), &err, 0), 0);
    // Resetting an element in the middle frees its slot, and the next allocation takes it.
    EXPECT_EQ(ZEXconfig_dhcp_server_failovers_alloc(&l, "1", candidate(), &err), 4);
}

}  // namespace
