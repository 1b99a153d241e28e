// The internal-usage-VLAN budget of the IP interfaces, against the free
// count of the candidate's own VLAN table.
#include <iterator>

#include "ip/protocol_fixture.hpp"
#include "zexconfig/interfaces_ports.h"

namespace {

class IpBudgetTest : public zex::test::ProtocolTest {
protected:
    // Puts VLANs in use in the table until `free` entries are left (the table
    // only grows). Written into the records, since a VLAN create itself refuses
    // once the budget is short, and the budget must be seen beyond that point.
    void leave_free(int free) {
        auto &table = candidate()->vlans.vlan;
        int now = ZEXconfig_vlans_free_count(&candidate()->vlans);
        ASSERT_LE(free, now);
        for (int i = static_cast<int>(std::size(table)) - 1; i >= 0 && now > free; --i)
            if (!(table[i].hdr.obj_flags & ZEXobject_flag_active)) {
                table[i].hdr.obj_flags |= ZEXobject_flag_active;
                --now;
            }
        ASSERT_EQ(ZEXconfig_vlans_free_count(&candidate()->vlans), free);
    }
    int budget(int32_t min, uint8_t *mask) {
        return ZEXconfig_ip_interfaces_free_iuv_ME(ZEXconfig_get_active_units_set(candidate()), candidate(), min, mask);
    }
    // A routed port-channel with its IP interface element.
    void routed_channel(int n) {
        char name[32];
        snprintf(name, sizeof name, "port-channel %d", n);
        const int ti = ZEXconfig_interfaces_trunks_create(&candidate()->interfaces.trunks, name, candidate(), &err);
        ASSERT_GE(ti, 0) << text();
        candidate()->interfaces.trunks.trunks[ti]->port_mode = ZEXconfig_port_mode_routerport;
        ASSERT_NE(iface(name), nullptr);
    }
};

// Reservations of the common part count on every unit, a unit's own only on
// that unit; the arithmetic is signed, so more reservations than free VLANs
// never look like plenty.
TEST_F(IpBudgetTest, TheBudgetHoldsOnEveryUnitAndNeverWraps) {
    // The reservations of the local unit's routed ports, as they stand.
    const int free_now = ZEXconfig_vlans_free_count(&candidate()->vlans);
    int room = free_now;
    while (room > 0 && budget(room, nullptr) != 1) --room;
    const int unit1 = free_now - room;
    ASSERT_GT(unit1, 0) << "the routed ports of unit 1 reserve VLANs";
    for (int n = 1; n <= 4; ++n) routed_channel(n);
    const ZEXconfig_iface_desc_t po = zex::test::ip_desc("port-channel 1");
    ASSERT_EQ(ZEXconfig_ip_ifaces_element_unit_get(&ipi()->ifaces, ZEXconfig_ip_iface_search_by_desc(ipi(), &po)), 0)
        << "a port-channel belongs to the common part";
    struct Row {
        int free;
        int32_t min;
        int answer;
        uint8_t mask;
    } rows[] = {
        // In order of fewer free entries, as VLANs are added.
        {4 + unit1 + 10, 10, 1, 0x00},
        {4 + unit1, 0, 1, 0x00},      // exactly used up
        {4 + unit1, 1, 0, 0x02},      // one more: short on unit 1 only
        {4 + unit1 - 1, 0, 0, 0x02},  // more reserved than free on unit 1
        {3, 0, 0, 0x01},              // the common part alone exceeds what is free
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "free " << r.free << ", min " << r.min);
        leave_free(r.free);
        uint8_t mask = 0xFF;
        EXPECT_EQ(budget(r.min, &mask), r.answer);
        EXPECT_EQ(mask, r.mask);
        EXPECT_EQ(budget(r.min, nullptr), r.answer);
    }
    EXPECT_EQ(budget(-1, nullptr), -1);
}

}  // namespace
