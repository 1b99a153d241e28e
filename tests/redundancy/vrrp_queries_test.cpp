// The VRRP queries other areas and processes ask, and the per-unit priorities.
#include <cstdlib>
#include <string>

#include "ip/protocol_fixture.hpp"
#include "vrrp_fixture.hpp"

namespace {

constexpr auto address = zex::test::ip_address;
constexpr auto prefix = zex::test::ip_prefix;

class VrrpQueriesTest : public zex::test::VrrpTest {
protected:
    void SetUp() override {
        VrrpTest::SetUp();
        // The groups differ on purpose in what the queries depend on: 1 has a group number and
        // extra addresses, 2 is disabled, 7 is in VRF "blue" and 9 sits on a bridge. Changing one
        // of them changes the expected answers of several tests.
        ASSERT_EQ(load_groups(R"("ipv4 1 gigabitethernet 1/0/1":{"enable":true,"group":3,
              "primary-virtual-ip":{"address":"10.1.0.100","prefix_len":24},"virtual-ips":{"10.1.0.101/24":{},"10.1.0.102/24":{}}},
            "ipv4 2 gigabitethernet 1/0/3":{"primary-virtual-ip":{"address":"10.3.0.100","prefix_len":24}},
            "ipv4 7 gigabitethernet 1/0/2":{"enable":true,"primary-virtual-ip":{"address":"10.2.0.100","prefix_len":24}},
            "ipv4 9 bridge 2":{"enable":true,"primary-virtual-ip":{"address":"10.20.0.100","prefix_len":24}})"),
                  0)
            << zex::test::captured();
    }
};

TEST_F(VrrpQueriesTest, WhetherVrrpRunsOnAnInterface) {
    const struct {
        const char *iface;
        uint32_t mask;
        int answer;
    } cases[] = {
        {"gigabitethernet 1/0/1", 1, 1}, {"gigabitethernet 1/0/1", 3, 1}, {"gigabitethernet 1/0/1", 2, 0},
        {"gigabitethernet 1/0/3", 3, 0},  // its only group is disabled
        {"gigabitethernet 1/0/1", 0, -1},
    };
    // The mask selects IP versions. Interface 1/0/1 has one IPv4 group, so masks 1 and 3 answer
    // yes and mask 2 answers no. Mask 0 asks about nothing and is an error, not a no.
    for (const auto &c : cases)
        EXPECT_EQ(ZEXconfig_vrrp_enabled(candidate(), ip_iface(c.iface), c.mask), c.answer) << c.iface << " " << c.mask;
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("gigabitethernet 1/0/3");
    // This search does not look at the switch: it returns group 2, which the question above did
    // not count because it is disabled.
    EXPECT_EQ(ZEXconfig_vrrp_get_first_by_desc(candidate(), &d), group("ipv4 2 gigabitethernet 1/0/3"));
    const ZEXconfig_iface_desc_t none = zex::test::desc_of("gigabitethernet 1/0/5.10");
    EXPECT_EQ(ZEXconfig_vrrp_get_first_by_desc(candidate(), &none), nullptr);
}

TEST_F(VrrpQueriesTest, VirtualAddressSearches) {
    const ZEXconfig_ip_iface_t *e = ip_iface("gigabitethernet 1/0/1");
    const struct {
        const char *address;
        int answer;
        int primary;
    } cases[] = {{"10.1.0.100", 0, 1}, {"10.1.0.101", 0, 0}, {"10.1.0.102", 1, 0}, {"10.1.0.103", -1, -1}};
    for (const auto &c : cases) {
        int primary = -1;
        const network_ip_address_t a = address(c.address);
        EXPECT_EQ(ZEXconfig_vrrp_search_vip(e, vrrps(), &a, &primary), c.answer) << c.address;
        EXPECT_EQ(primary, c.primary) << c.address;
    }
    // Overlap on one interface, with the group that holds it.
    network_ip_prefix_t found;
    const ZEXconfig_vrrp_t *g = nullptr;
    network_ip_prefix_t p = prefix("10.1.0.0/16");
    EXPECT_EQ(ZEXconfig_vrrp_get_first_intersected_prefix(e, vrrps(), &p, &found, &g), 1);
    EXPECT_STREQ(network_ip_stringize_prefix_static(&found), "10.1.0.100/24");
    EXPECT_EQ(g, group("ipv4 1 gigabitethernet 1/0/1"));
    p = prefix("2001:db8::/32");
    EXPECT_EQ(ZEXconfig_vrrp_get_first_intersected_prefix(e, vrrps(), &p, &found, &g), 0);
    // The pointer still held the group from the call before, so a search without a match has to
    // set it to null.
    EXPECT_EQ(g, nullptr);
    // The same in a VRF, or in any.
    int32_t unit = 0;
    // Unit sets are bit masks: bit 0 stands for the common part and bit 1 for unit 1, so 0x03 asks
    // for both.
    const ZEXobject_units_set all = 0x03;
    p = prefix("10.2.0.0/16");
    // Unlike the search on one interface, this one returns 0 with or without a match. The caller
    // has to look at the group pointer, which is null on a miss, while the unit becomes -1.
    EXPECT_EQ(ZEXconfig_vrrp_get_first_intersected_prefix_in_vrf(&all, candidate(), &p, nullptr, 0, &found, &g, &unit), 0);
    EXPECT_EQ(g, nullptr) << "gi 1/0/2 is in VRF blue";
    EXPECT_EQ(unit, -1);
    // A null VRF name means the global VRF, whereas "__any" lifts the limit, and so the group in
    // "blue" is found.
    EXPECT_EQ(ZEXconfig_vrrp_get_first_intersected_prefix_in_vrf(&all, candidate(), &p, "__any", 0, &found, &g, &unit), 0);
    EXPECT_EQ(g, group("ipv4 7 gigabitethernet 1/0/2"));
    EXPECT_EQ(unit, 1);
    EXPECT_EQ(ZEXconfig_vrrp_get_first_intersected_prefix_in_vrf(&all, candidate(), &p, "blue", 0, &found, &g, &unit), 0);
    EXPECT_EQ(g, group("ipv4 7 gigabitethernet 1/0/2"));
    // Inclusion of a group's addresses in a prefix.
    int primary = -1;
    p = prefix("10.1.0.101/32");
    EXPECT_EQ(ZEXconfig_vrrp_get_first_included_prefix(group("ipv4 1 gigabitethernet 1/0/1"), &p, &found, &primary), 1);
    EXPECT_EQ(primary, 0);
    EXPECT_STREQ(network_ip_stringize_prefix_static(&found), "10.1.0.101/24");
}

TEST_F(VrrpQueriesTest, AddressesAndIdsInAVrfOverTheUnitsAsked) {
    const ZEXobject_units_set common = 0x01, unit1 = 0x02;
    // Starts with all bits set, so a call that forgets to write the mask is noticed. A full
    // success has to bring it down to 0.
    ZEXobject_units_set failed = 0xFF;
    const network_ip_address_t bridge_vip = address("10.20.0.100"), port_vip = address("10.1.0.100");
    // A bridge of the common part holds its address on every unit.
    EXPECT_EQ(ZEXconfig_vrrp_vip_is_assigned_into_vrf(&common, candidate(), &bridge_vip, nullptr, 0, &failed), 1);
    EXPECT_EQ(failed, 0u);
    // A port of unit 1 holds it on unit 1 only.
    EXPECT_EQ(ZEXconfig_vrrp_vip_is_assigned_into_vrf(&unit1, candidate(), &port_vip, nullptr, 0, &failed), 1);
    // The mask names the units asked about that lack the address. The port belongs to unit 1, so
    // asking for the common part answers 0 and hands back 0x01.
    EXPECT_EQ(ZEXconfig_vrrp_vip_is_assigned_into_vrf(&common, candidate(), &port_vip, nullptr, 0, &failed), 0);
    EXPECT_EQ(failed, 0x01u);
    EXPECT_EQ(ZEXconfig_vrrp_vip_is_assigned_into_vrf(&unit1, candidate(), &port_vip, "blue", 0, &failed), 0);
    EXPECT_EQ(failed, 0x02u);

    const struct {
        bool by_group;
        uint32_t value;
        const char *vrf;
        ZEXobject_units_set units;
        int answer;
        ZEXobject_units_set failed;
    } cases[] = {
        {false, 9, nullptr, common, 1, 0},      // the bridge's group, common part
        {false, 1, nullptr, unit1, 1, 0},
        {false, 1, nullptr, common, 0, 0x01},
        {false, 2, nullptr, unit1, 0, 0x02},    // disabled
        {false, 7, nullptr, unit1, 0, 0x02},    // VRF blue
        {false, 7, "blue", unit1, 1, 0},
        {false, 7, "__any", unit1, 1, 0},
        {true, 3, nullptr, unit1, 1, 0},
        {true, 4, nullptr, unit1, 0, 0x02},
    };
    for (const auto &c : cases) {
        failed = 0xFF;
        // The two lookups go by different numbers of the same record: the group with VRID 1 has
        // group number 3, so value 3 is found by group and value 1 by VRID.
        const int r = c.by_group ? ZEXconfig_vrrp_group_is_exist_in_vrf(&c.units, candidate(), c.value, c.vrf, &failed)
                                 : ZEXconfig_vrrp_vrid_is_exist_in_vrf(&c.units, candidate(), c.value, c.vrf, &failed);
        EXPECT_EQ(r, c.answer) << (c.by_group ? "group " : "vrid ") << c.value << " " << (c.vrf ? c.vrf : "global");
        EXPECT_EQ(failed, c.failed) << (c.by_group ? "group " : "vrid ") << c.value;
    }
    const ZEXobject_units_set empty = 0;
    // An empty unit set is refused with -1, not answered with a yes because no unit is missing.
    EXPECT_EQ(ZEXconfig_vrrp_vrid_is_exist_in_vrf(&empty, candidate(), 1, nullptr, &failed), -1);
}

TEST_F(VrrpQueriesTest, AddressTextsListPrimaryFirstWithoutLengths) {
    char *buf = nullptr;
    uint32_t size = 0, used = 0;
    const ZEXobject_units_set unit1 = 0x02;
    ASSERT_EQ(ZEXconfig_vrrp_get_vrrp_ip(candidate(), vrrps(), "", &buf, &size, &used, &unit1, 1), 0);
    EXPECT_EQ(std::string(buf, used), "10.1.0.100 10.1.0.101 10.1.0.102 10.3.0.100 10.2.0.100 ");
    free(buf);
}

class VrrpPrioritiesTest : public zex::test::VrrpTest {
protected:
    void SetUp() override {
        VrrpTest::SetUp();
        ASSERT_GE(create("ipv4 1 gigabitethernet 1/0/1"), 0) << text();
        g = group("ipv4 1 gigabitethernet 1/0/1");
    }
    void TearDown() override {
        // The local unit is set outside the group records, and a test that stops in the middle of
        // its loop would leave it on another unit. It goes back to 1 before the base class cleans
        // up.
        ZEXobject_local_unit_set(1);
        VrrpTest::TearDown();
    }
    // Creates the entry, then stores its name in a second step, as a caller of the list has to do.
    // A refused name returns the negative index and skips the naming, since there is no element to
    // name.
    int add(const char *name) {
        ZEXobject_error_description_clear(&err);
        const int idx = ZEXconfig_vrrp_priorities_create(&g->priorities, name, candidate(), &err);
        if (idx >= 0) {
            EXPECT_EQ(ZEXconfig_vrrp_priority_name_set(g->priorities.element[idx], name), 0);
        }
        return idx;
    }
    // Points into the candidate's list, which owns the record. SetUp looks it up again for each
    // test.
    ZEXconfig_vrrp_t *g = nullptr;
};

TEST_F(VrrpPrioritiesTest, EachUnitPicksItsOwnPriority) {
    // A new group already has its common entry in slot 0, which is why the next line can use it
    // without adding it.
    EXPECT_EQ(ZEXconfig_vrrp_priority_select_for_local_unit(&g->priorities), 100);
    ASSERT_EQ(set(g->priorities.element[0], "priority", "150"), 0) << text();
    ASSERT_EQ(add("u2"), 2);
    g->priorities.element[2]->priority = 120;
    for (int unit = 1; unit <= 4; ++unit) {
        ASSERT_EQ(ZEXobject_local_unit_set(unit), 0);
        // Unit 2 has its own entry and gets 120; units 1, 3 and 4 have none and take the common
        // 150.
        EXPECT_EQ(ZEXconfig_vrrp_priority_select_for_local_unit(&g->priorities), unit == 2 ? 120 : 150) << unit;
    }
    // Without the common element every other unit falls back to 100.
    ASSERT_EQ(ZEXconfig_vrrp_priority_default(g->priorities.element[0], candidate(), &err, 0), 0);
    // The loop ended on unit 4. Unit 1 has no entry either, so it shows the fallback once the
    // common one is reset.
    ASSERT_EQ(ZEXobject_local_unit_set(1), 0);
    EXPECT_EQ(ZEXconfig_vrrp_priority_select_for_local_unit(&g->priorities), 100);
    EXPECT_EQ(ZEXconfig_vrrp_priority_select_for_local_unit(nullptr), -1);
}

TEST_F(VrrpPrioritiesTest, NamesAreUnitsZeroToFour) {
    const struct {
        const char *name;
        int slot;
    } cases[] = {{"u0", 0}, {"u3", 3}, {"u4", 4}, {"u5", -1}, {"x1", -1}, {"u-1", -1}};
    // The slot is the unit number itself, so "u3" lands in slot 3 even while slots 1 and 2 are
    // empty. "u0" exists from the start, and asking for it again gives slot 0, not a refusal.
    for (const auto &c : cases) {
        EXPECT_EQ(ZEXconfig_vrrp_priorities_alloc(&g->priorities, c.name, candidate(), &err), c.slot) << c.name;
        EXPECT_EQ(add(c.name), c.slot) << c.name;
        EXPECT_EQ(ZEXconfig_vrrp_priorities_search(&g->priorities, c.name, candidate(), &err), c.slot) << c.name;
        if (c.slot >= 0) {
            EXPECT_STREQ(ZEXconfig_vrrp_priority_name_get(g->priorities.element[c.slot]), c.name);
        }
    }
    // The saved group lists its units' priorities by name.
    g->priorities.element[3]->priority = 90;
    // Units 0 and 4 still have the default priority, so they are saved as empty objects: the entry
    // is kept, its value left out.
    EXPECT_NE(save(vrrps()).find(R"("priorities":{"u0":{},"u3":{"priority":90},"u4":{}})"), std::string::npos) << save(vrrps());
    EXPECT_EQ(ZEXconfig_vrrp_priorities_clear(&g->priorities, 3), 0);
    EXPECT_EQ(ZEXconfig_vrrp_priorities_clear(&g->priorities, 3), -1) << "an empty slot";
}

TEST_F(VrrpPrioritiesTest, TheFilterShowsTheUnitsNamed) {
    ASSERT_EQ(add("u2"), 2);
    const ZEXconfig_vrrp_priority_t *u0 = g->priorities.element[0], *u2 = g->priorities.element[2];
    const struct {
        const char *text;
        int result;
        int hides_u0, hides_u2;
    } cases[] = {{"units 2", 0, 1, 0}, {"all", 0, 0, 0}, {"units 0 2", 0, 0, 0}, {"", 0, 1, 1}, {"2", -1, 0, 0}, {"units x", -1, 0, 0}};
    for (const auto &c : cases) {
        // Both bytes start with all bits set, so anything init fails to overwrite would show in
        // the answers.
        uint8_t filter[2] = {0xFF, 0xFF};
        // An empty text is valid and hides both units, while "all" hides neither. A bare "2" is
        // refused because the word "units" has to come first.
        EXPECT_EQ(ZEXconfig_vrrp_priorities_filter_init(filter, c.text), c.result) << c.text;
        // After a refusal the filter holds nothing to rely on, so the row ends before it is used.
        if (c.result) continue;
        EXPECT_EQ(filter[0], 1) << c.text;
        EXPECT_EQ(ZEXconfig_vrrp_priorities_filter_is_filtered_object(filter, u0), c.hides_u0) << c.text;
        EXPECT_EQ(ZEXconfig_vrrp_priorities_filter_is_filtered_object(filter, u2), c.hides_u2) << c.text;
    }
}

}  // namespace
