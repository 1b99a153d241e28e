// The internal-usage-VLAN budget of the IP interfaces, with a stand-in of
// the VLAN table's free count.
#include "ip/protocol_fixture.hpp"
#include "zexconfig/interfaces_ports.h"

namespace {

int g_free_vlans = 4094;

}  // namespace

// Stand-in of the switching area's count of free VLAN table entries.
extern "C" int ZEXconfig_vlans_free_count(void *) { return g_free_vlans; }

namespace {

class IpBudgetTest : public zex::test::ProtocolTest {
protected:
    void TearDown() override {
        g_free_vlans = 4094;
        ProtocolTest::TearDown();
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
    int room = 4094;
    while (room > 0 && budget(room, nullptr) != 1) --room;
    const int unit1 = 4094 - room;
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
        {4 + unit1, 0, 1, 0x00},      // exactly used up
        {4 + unit1, 1, 0, 0x02},      // one more: short on unit 1 only
        {4 + unit1 - 1, 0, 0, 0x02},  // more reserved than free on unit 1
        {3, 0, 0, 0x01},              // the common part alone exceeds what is free
        {4 + unit1 + 10, 10, 1, 0x00},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "free " << r.free << ", min " << r.min);
        g_free_vlans = r.free;
        uint8_t mask = 0xFF;
        EXPECT_EQ(budget(r.min, &mask), r.answer);
        EXPECT_EQ(mask, r.mask);
        EXPECT_EQ(budget(r.min, nullptr), r.answer);
    }
    EXPECT_EQ(budget(-1, nullptr), -1);
}

}  // namespace
