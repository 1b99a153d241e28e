// The bridge node check of the candidate: the rules of enabled bridges, the
// MTU against the members, the protected-ports exclusions, the thresholds
// and bypass mode.
#include "error_record.hpp"
#include "fixture.hpp"

namespace {

using zex::test::desc_of;

class BridgeNodeCheck : public zex::test::BridgeTest {
protected:
    int run(uint32_t n) {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_check_bridge(cfgs(), n - 1, &err);
    }
    void exclude(ZEXconfig_bridge_t &b, int slot, const char *name) {
        ZEXconfig_interfaces_desc_t &e = b.promiscuous_ifaces.element[slot];
        e.hdr.obj_flags |= ZEXobject_flag_active;
        e.desc = desc_of(name);
    }
};

TEST_F(BridgeNodeCheck, FreeAndDisabledSlotsPassUnlessInBypassMode) {
    ZEXconfig_bridge_t &b = add_bridge(1);
    b.mtu = 1600;
    b.wifi_tunnels_number_ok = 950;
    EXPECT_EQ(run(1), 0) << text();
    EXPECT_EQ(run(2), 0) << text();
    b.bypass_mode = 1;
    snprintf(b.vrf, sizeof b.vrf, "red");
    EXPECT_EQ(run(1), -1);
    EXPECT_EQ(text(), "check bridge 1: bypass mode unsupported in VRF");
    b.vrf[0] = 0;
    EXPECT_EQ(run(1), 0) << text();  // the port count only for an enabled bridge
    EXPECT_EQ(ZEXconfig_check_bridge(cfgs(), 500, &err), -1);
    EXPECT_EQ(ZEXconfig_check_bridges(nullptr, &bridges(), &err), -1);
}

TEST_F(BridgeNodeCheck, MtuNeedsMembersAndJumboFrames) {
    ZEXconfig_bridge_t &b = add_bridge(2, true);
    EXPECT_EQ(run(2), 0) << text();
    b.mtu = 1600;
    EXPECT_EQ(run(2), -1);
    EXPECT_EQ(text(), "check bridge 2 'mtu': cannot be non-default while it has no vlan set or no interface is included in the bridge");
    // A member port in another VRF does not qualify.
    join(0, 2);
    port(0)->port_mode = ZEXconfig_port_mode_switchport;
    snprintf(port(0)->vrf, sizeof port(0)->vrf, "red");
    EXPECT_EQ(run(2), -1);
    EXPECT_NE(text().find("cannot be non-default"), std::string::npos) << text();
    port(0)->vrf[0] = 0;
    EXPECT_EQ(run(2), -1);
    EXPECT_EQ(text(), "check bridge 2 'mtu': Cannot set MTU larger than 1500, please enable system jumbo-frames first");
    candidate()->system.jumbo = 1;
    EXPECT_EQ(run(2), 0) << text();
    b.mtu = 1400;
    candidate()->system.jumbo = 0;
    EXPECT_EQ(run(2), 0) << text();
}

TEST_F(BridgeNodeCheck, ProtectedPortExclusionsMustBeMembers) {
    ZEXconfig_bridge_t &b = add_bridge(3, true);
    exclude(b, 0, "gigabitethernet 1/0/1");
    EXPECT_EQ(run(3), -1);
    EXPECT_EQ(text(), "check bridge 3 'protected-ports exclude': please enable protected-ports first");
    b.protected_mode = 1;
    join(0, 4);
    join(1, 5);
    exclude(b, 3, "gigabitethernet 1/0/2");
    EXPECT_EQ(run(3), -1);
    EXPECT_EQ(text(), "check bridge 3 'protected-ports exclude': 'gi 1/0/1', 'gi 1/0/2' are not members of this bridge");
    join(1, 3);
    EXPECT_EQ(run(3), -1);
    EXPECT_EQ(text(), "check bridge 3 'protected-ports exclude': 'gi 1/0/1' is not a member of this bridge");
    // A port that is shut down is passed over.
    port(0)->shutdown = 1;
    EXPECT_EQ(run(3), 0) << text();
    EXPECT_EQ(text(), "");
}

TEST_F(BridgeNodeCheck, ThresholdsRadiusModeAndBypassPorts) {
    ZEXconfig_bridge_t &b = add_bridge(4, true);
    b.wifi_tunnels_number_ok = 950;
    EXPECT_EQ(run(4), -1);
    EXPECT_EQ(text(), "check bridge 4: Threshold interfaces-number low should be less than high");
    b.wifi_tunnels_number_ok = 925;
    snprintf(ip_of(4)->location, sizeof ip_of(4)->location, "hall");
    b.protected_mode = 2;
    EXPECT_EQ(run(4), -1);
    EXPECT_EQ(text(), "check bridge 4: 'protected-ports radius' can only be enabled if 'data-tunnel configuration radius' is set in "
                      "softgre-controller!");
    b.protected_mode = 0;

    b.bypass_mode = 1;
    const struct {
        uint32_t ports;
        int result;
    } cases[] = {{1, -1}, {2, 0}, {28, 0}};
    for (const auto &c : cases) {
        for (uint32_t i = 0; i < 28; ++i) port(i)->bridge_group = i < c.ports ? 4 : 0xFFFFFFFFu;
        EXPECT_EQ(run(4), c.result) << c.ports;
        if (c.result) {
            EXPECT_NE(text().find("check bridge 4: in bypass mode must be two interfaces in bridge"), std::string::npos) << text();
        }
    }
    EXPECT_EQ(ZEXconfig_check_bridges(cfgs(), &bridges(), &err), 0) << text();
}

// The bypass port count is appended (the end pointer moves behind it) with
// the units it fails on; the VRF refusal is written from the start and
// leaves the end pointer where it was.
TEST_F(BridgeNodeCheck, BypassRefusalsKeepTheirPlacement) {
    ZEXconfig_bridge_t &b = add_bridge(4, true);
    b.bypass_mode = 1;
    for (uint32_t i = 0; i < 28; ++i) port(i)->bridge_group = i < 1 ? 4 : 0xFFFFFFFFu;
    EXPECT_EQ(run(4), -1);
    EXPECT_EQ(text(), "check bridge 4: in bypass mode must be two interfaces in bridge");
    EXPECT_EQ(err.end, err.text + text().size());
    EXPECT_NE(err.units, 0u);

    b.enable = 0;  // a disabled bridge comes to the bypass rules directly
    snprintf(b.vrf, sizeof b.vrf, "red");
    ZEXobject_error_description_clear(&err);
    zex::err::append(&err, "an earlier and longer reason");
    char *const end = err.end;
    EXPECT_EQ(ZEXconfig_check_bridge(cfgs(), 3, &err), -1);
    EXPECT_EQ(text(), "check bridge 4: bypass mode unsupported in VRF");
    EXPECT_EQ(err.end, end);
}

}  // namespace
