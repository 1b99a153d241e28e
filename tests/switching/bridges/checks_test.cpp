// The attribute checks of a bridge, through the framework's attribute set
// and called directly where the rule reads the stored record.
#include "fixture.hpp"

namespace {

using zex::test::captured;
using zex::test::desc_of;

// Runs each attribute check of a bridge against records prepared by hand in the candidate root.
// There are two ways in: set() takes a value as text, runs the check and stores the value if it
// passes, while check() calls the function directly, which allows a null value or a wrong size and
// stores nothing. Because accepted values stay, later steps of a test build on earlier ones.
// Direct writes to the bridge put it in a state without running its checks.
class BridgeChecks : public zex::test::BridgeTest {
protected:
    // VLAN ids start at 1 and slots at 0, so VLAN 10 is slot 9.
    void vlan(uint32_t vid) { candidate()->vlans.vlan[vid - 1].hdr.obj_flags |= ZEXobject_flag_active; }
    // An empty vrf puts the zone in the global VRF.
    void zone(int slot, const char *name, const char *vrf) {
        ZEXconfig_security_zone_t &z = candidate()->security.zones.element[slot];
        z.hdr.obj_flags |= ZEXobject_flag_active;
        snprintf(z.name, sizeof z.name, "%s", name);
        snprintf(z.vrf_instance, sizeof z.vrf_instance, "%s", vrf);
    }
    void add_vrf(int slot, const char *name) {
        ZEXconfig_vrf_t &v = candidate()->vrfs.element[slot];
        v.hdr.obj_flags |= ZEXobject_flag_active;
        snprintf(v.name, sizeof v.name, "%s", name);
    }
    // Clears err before the call, so the text read afterwards comes from this check alone.
    int check(int (*fn)(void *, void *, const void *, uint32_t, ZEXobject_error_description *), void *o, const void *v, uint32_t size) {
        ZEXobject_error_description_clear(&err);
        return fn(candidate(), o, v, size, &err);
    }
};

TEST_F(BridgeChecks, CallingConventions) {
    ZEXconfig_bridge_t &b = add_bridge(1);
    const uint32_t v = 1500;
    ZEXlog_capture_clear();
    // A null value of size 0 means that the attribute is being removed. Null with a size, or a
    // value with size 0, is a contradiction and gives -1.
    EXPECT_EQ(check(ZEXconfig_check_bridge_mtu, &b, nullptr, 0), 0);  // taken away
    EXPECT_EQ(check(ZEXconfig_check_bridge_mtu, &b, nullptr, 4), -1);
    EXPECT_EQ(check(ZEXconfig_check_bridge_mtu, &b, &v, 0), -1);
    // Called without the helper, which always passes a root and an err.
    EXPECT_EQ(ZEXconfig_check_bridge_mtu(nullptr, &b, &v, 4, &err), -1);
    EXPECT_EQ(ZEXconfig_check_bridge_mtu(candidate(), &b, &v, 4, nullptr), -1);
    const std::string log = captured();
    for (const char *e : {"PTR_IS_NULL: ptr", "IS_EQ check failed: size", "PTR_IS_NULL: root", "PTR_IS_NULL: err"})
        EXPECT_NE(log.find(e), std::string::npos) << e << "\n" << log;
}

TEST_F(BridgeChecks, VlanMustExistAndStayOnOneEnabledBridge) {
    ZEXconfig_bridge_t &b1 = add_bridge(1), &b2 = add_bridge(2, true);
    vlan(10);
    vlan(20);
    b2.vlan = 20;
    // 4095 passes although no such VLAN was made, because it means "none". VLAN 30 was never made,
    // and VLAN 20 exists but is held by bridge 2, which is enabled.
    const struct {
        const char *value;
        int result;
        const char *message;
    } cases[] = {
        {"4095", 0, ""},
        {"10", 0, ""},
        {"30", -1, "check bridge 1 'vlan': vlan with id 30 does not exist"},
        {"20", -1, "check bridge 1 'vlan': vlan id 20 also used in another bridge"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(set(&b1, "vlan", c.value), c.result) << c.value;
        EXPECT_EQ(text(), c.message) << c.value;
    }
    b2.enable = 0;  // a disabled bridge is not compared
    EXPECT_EQ(set(&b1, "vlan", "20"), 0) << text();
    EXPECT_EQ(b1.vlan, 20u);
}

TEST_F(BridgeChecks, MemberLimitOnEnabledBridges) {
    ZEXconfig_bridge_t &b = add_bridge(1, true);
    vlan(10);
    // Sub-interfaces .1 to .1024 fill the bridge to exactly its limit.
    for (uint32_t i = 0; i < 1024; ++i) {
        ZEXconfig_interfaces_sub_t &s = candidate()->interfaces.subs.element[i];
        s.hdr.obj_flags |= ZEXobject_flag_active;
        s.iface = desc_of(("gigabitethernet 1/0/2." + std::to_string(i + 1)).c_str());
        s.bridge_group = 1;
    }
    // Without a VLAN the bridge is judged against 1023, with one against 1024.
    EXPECT_EQ(set(&b, "vlan", "10"), -1);
    EXPECT_EQ(text(), "check bridge 1 'vlan': can not add VLAN with vlan id 10 to the bridge, the maximum number of interfaces in the "
                      "bridge is 1024 and it has been reached");
    // Written directly because set() would refuse it. With a VLAN stored the limit is 1024, and
    // 1024 members just fit.
    b.vlan = 10;
    EXPECT_EQ(set(&b, "vlan", "10"), 0) << text();
    // Re-checking enable within the limit never asks the VLAN budget.
    EXPECT_EQ(set(&b, "enable", "true"), 0) << text();
    // The 1025th member sits on another parent port; the limit counts members of the bridge,
    // whichever port they are on.
    candidate()->interfaces.subs.element[1024].hdr.obj_flags |= ZEXobject_flag_active;
    candidate()->interfaces.subs.element[1024].iface = desc_of("gigabitethernet 1/0/3.1");
    candidate()->interfaces.subs.element[1024].bridge_group = 1;
    b.vlan = 4095;  // the stored VLAN is checked first
    EXPECT_EQ(set(&b, "enable", "true"), -1);
    EXPECT_EQ(text(), "check 'bridge 1': can not add this interface to the bridge, the maximum number of interfaces in the bridge is 1024 "
                      "and it has been reached");
}

TEST_F(BridgeChecks, EnablingCountsPortsThatWillNeedAnInternalVlan) {
    ZEXconfig_bridge_t &b = add_bridge(4);
    // Two free VLAN slots, one of them held for the only routed port.
    for (uint32_t v = 2; v <= 4092; ++v) vlan(v);
    // The rest of the test depends on exactly two free slots, so it stops here if the count is
    // different.
    ASSERT_EQ(ZEXconfig_vlans_free_count(&candidate()->vlans), 2);
    // Removes every other routed port, since each would hold a slot as well. Port entries can be
    // null and are skipped.
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_PORTS_CNT; ++i)
        if (port(i)) port(i)->port_mode = ZEXconfig_port_mode_switchport;
    // Switchports newly need one; a routed port holds its own already.
    join(0, 4);
    join(1, 4);
    join(2, 4);
    port(2)->port_mode = ZEXconfig_port_mode_routerport;
    // Two slots are free and one is held for routed port 2, which leaves one. Port 1 is in
    // port-channel 3 and needs none, so port 0 takes the last slot and enabling passes.
    port(1)->channel_group = 3;
    EXPECT_EQ(set(&b, "enable", "true"), 0) << text();
    // The accepted set() stored enable, and the budget is only asked when a bridge is newly
    // enabled, so it is switched off again before the next try.
    b.enable = 0;
    // 61 does not count as a port-channel, so port 1 now needs a slot too: two are needed and one
    // is left.
    port(1)->channel_group = 61;
    EXPECT_EQ(set(&b, "enable", "true"), -1);
    EXPECT_EQ(text(), "check enable: not enough free VLANs to reserve internal-usage-vlan");
    // A port in a port-channel does not count.
    port(1)->channel_group = 3;
    EXPECT_EQ(set(&b, "enable", "true"), 0) << text();
}

TEST_F(BridgeChecks, DisablingRefusedWhileAnIkeGatewayAssignsTheBridge) {
    ZEXconfig_bridge_t &b = add_bridge(6, true);
    // The gateway table holds pointers, so the test makes and owns this record. The zeroed memory
    // leaves the other fields empty.
    auto *g = static_cast<ZEXconfig_ike_gateway_t *>(calloc(1, sizeof(ZEXconfig_ike_gateway_t)));
    g->hdr.obj_flags = ZEXobject_flag_active;
    snprintf(g->name, sizeof g->name, "gw1");
    g->assign_interface = desc_of("bridge 6");
    candidate()->security.ike.gateways.gateways[0] = g;
    // Removing the value means disabling. The direct call stores nothing, so the bridge is still
    // enabled for the second try below.
    EXPECT_EQ(check(ZEXconfig_check_bridge_enable, &b, nullptr, 0), -1);
    EXPECT_EQ(text(), "check enable: Interface 'bridge 6' used on IKE gateway 'gw1' as local interface");
    g->assign_interface = desc_of("bridge 7");
    EXPECT_EQ(check(ZEXconfig_check_bridge_enable, &b, nullptr, 0), 0);
    // Taken out of the table before it is freed, so the root keeps no pointer to released memory.
    candidate()->security.ike.gateways.gateways[0] = nullptr;
    free(g);
}

TEST_F(BridgeChecks, MtuRanges) {
    ZEXconfig_bridge_t &b = add_bridge(1);
    // IPv6 raises the minimum from 552 to 1280. The last two rows have a location set: 9000 is
    // refused, while 1500, the initial value, is accepted even though the row before them stored
    // 1280.
    const struct {
        bool v6;
        const char *location;
        const char *mtu;
        int result;
        const char *message;
    } cases[] = {
        {false, "", "551", -1, "check bridge 1 'mtu': value is invalid. The correct value is in the range 552-10000 \n"},
        {false, "", "10001", -1, "check bridge 1 'mtu': value is invalid. The correct value is in the range 552-10000 \n"},
        {false, "", "552", 0, ""},
        {true, "", "1279", -1,
         "check bridge 1 'mtu': value is invalid. The correct value is in the range 1280-10000 \nIPv6 enabled on interface. Minimal MTU "
         "raised to 1280"},
        {true, "", "1280", 0, ""},
        {false, "hall", "9000", -1, "check bridge 1 'mtu': Cannot change bridge MTU while some bridge 1 set to have it location"},
        {false, "hall", "1500", 0, ""},
    };
    for (const auto &c : cases) {
        ZEXconfig_ip_iface_t *ip = ip_of(1);
        // Both fields are written for every row, so no row inherits IPv6 or a location from the
        // one before.
        ip->ipv6_enable = c.v6;
        snprintf(ip->location, sizeof ip->location, "%s", c.location);
        EXPECT_EQ(set(&b, "mtu", c.mtu), c.result) << c.mtu;
        EXPECT_EQ(text(), c.message) << c.mtu;
    }
    const ZEXconfig_iface_desc_t d = desc_of("bridge 1");
    // The check reads the IPv6 flag and the location from the IP interface. Without that record it
    // cannot decide, so it refuses even an mtu in range and logs why.
    ASSERT_EQ(ZEXconfig_ip_iface_remove_by_desc(candidate(), &d, &err), 0);
    ZEXlog_capture_clear();
    EXPECT_EQ(set(&b, "mtu", "1400"), -1);
    EXPECT_NE(captured().find("ip interface not found for bridge 1"), std::string::npos) << captured();
}

TEST_F(BridgeChecks, MacAddressRulesInOrder) {
    ZEXconfig_bridge_t &b = add_bridge(1);
    // The order of the rules matters for ff:ff:ff:ff:ff:ff. Its first byte also has the group bit
    // set, so a multicast test run first would give it the wrong message.
    const struct {
        const char *mac;
        int result;
        const char *message;
    } cases[] = {
        {"00:11:22:33:44:55", 0, ""},
        {"ff:ff:ff:ff:ff:ff", -1, "check 'mac-address': mac address is broadcast"},
        {"01:00:5e:00:00:01", -1, "check 'mac-address': mac address is multicast"},
        {"00:00:00:00:00:00", -1, "check 'mac-address': mac address is not valid"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(set(&b, "mac-address", c.mac), c.result) << c.mac;
        EXPECT_EQ(text(), c.message) << c.mac;
    }
    // Six bare bytes are not a whole network_mac_address_t. They are all zero, yet the message is
    // about the size, so the size is tested before the content.
    const uint8_t shorter[6] = {};
    EXPECT_EQ(check(ZEXconfig_check_bridge_mac_address, &b, shorter, sizeof shorter), -1);
    EXPECT_EQ(text(), "check 'mac-address': value has wrong size");
}

TEST_F(BridgeChecks, SecurityZoneInTheBridgesVrf) {
    ZEXconfig_bridge_t &b = add_bridge(2);
    add_vrf(1, "red");
    zone(0, "lan", "");
    zone(1, "dmz", "red");
    EXPECT_EQ(set(&b, "security-zone", "lan"), 0) << text();
    EXPECT_EQ(set(&b, "security-zone", "wan"), -1);
    EXPECT_EQ(text(), "check bridge 2 'security-zone': specified security zone 'wan' does not exist");
    EXPECT_EQ(set(&b, "security-zone", "dmz"), -1);
    EXPECT_EQ(text(), "check bridge 2 'security-zone': specified security zone 'dmz' is included in the VRF 'red'");
    // Moves the bridge without running the VRF check. The global zone "lan", accepted above, is
    // now refused, and the message speaks of the bridge's VRF instead of the zone's.
    snprintf(b.vrf, sizeof b.vrf, "red");
    EXPECT_EQ(set(&b, "security-zone", "lan"), -1);
    EXPECT_EQ(text(), "check bridge 2 'security-zone': specified security zone 'lan' does not exist in the VRF 'red'");
    // The size is accepted, so the refusal concerns the empty name.
    const char empty[13] = {};
    EXPECT_EQ(check(ZEXconfig_check_bridge_security_zone, &b, empty, sizeof empty), -1);
    EXPECT_EQ(text(), "check bridge 2 'security-zone': security zone is not specified");
}

TEST_F(BridgeChecks, VrfChangeBlockersInOrder) {
    ZEXconfig_bridge_t &b = add_bridge(3);
    add_vrf(1, "red");
    EXPECT_EQ(set(&b, "vrf-instance", "blue"), -1);
    EXPECT_EQ(text(), "check bridge 3: VRF instance 'blue' not exist");
    EXPECT_EQ(set(&b, "vrf-instance", "red"), 0) << text();
    EXPECT_STREQ(b.vrf, "red");
    zone(0, "dmz", "red");
    snprintf(b.security_zone, sizeof b.security_zone, "dmz");
    b.bypass_mode = 1;
    ZEXobject_error_description_clear(&err);
    // The bridge is in "red", so removing the value is a real change. Both blockers are collected
    // into one message, bypass mode first and the zone second.
    EXPECT_EQ(ZEXconfig_check_bridge_vrf_instance(candidate(), &b, nullptr, 0, &err), -1);  // back to the global VRF
    EXPECT_EQ(text(), "check bridge 3: can not change VRF instance on interface because:\n\tconfigured bypass mode\n"
                      "\tused in the security zone 'dmz'\n");
    // Both blockers are still in place. Setting the VRF that the bridge already has is no change,
    // so they are not looked at.
    EXPECT_EQ(set(&b, "vrf-instance", "red"), 0);  // the present VRF passes at once
}

TEST_F(BridgeChecks, ProtectedPortsVrrpSpanningTreeAndBypass) {
    ZEXconfig_bridge_t &b = add_bridge(5), &other = add_bridge(6);
    EXPECT_EQ(set(&b, "protected-mode", "radius"), -1);
    EXPECT_EQ(text(), "check bridge 5: 'protected-ports radius' can only be enabled if 'location' is set!");
    snprintf(ip_of(5)->location, sizeof ip_of(5)->location, "hall");
    EXPECT_EQ(set(&b, "protected-mode", "radius"), 0) << text();

    b.protected_mode = 0;
    // With a VLAN set, the missing protected mode is the only thing left to refuse. The next step
    // reverses this.
    b.vlan = 10;
    EXPECT_EQ(set(&b, "force-forward-vlan", "true"), -1);
    EXPECT_EQ(text(), "check bridge 5 'protected-ports exclude': please enable protected-ports first");
    b.protected_mode = 1;
    b.vlan = 4095;
    EXPECT_EQ(set(&b, "force-forward-vlan", "true"), -1);
    EXPECT_EQ(text(), "check bridge 5 'protected-ports exclude': please configure vlan first");

    // The VLAN is missing here as well, but the message asks for VRRP filtering, so that condition
    // is tested first.
    EXPECT_EQ(set(&b, "vrrp-force-forward-vlan", "true"), -1);
    EXPECT_EQ(text(), "check 'vrpp exclude vlan': please enable ports-vrrp-filtering on bridge 5 first");
    b.vrrp_forward_disable = 1;
    EXPECT_EQ(set(&b, "vrrp-force-forward-vlan", "true"), -1);
    EXPECT_EQ(text(), "check 'vrrp exclude vlan': please configure vlan on bridge 5 first");
    b.vlan = 10;
    EXPECT_EQ(set(&b, "vrrp-force-forward-vlan", "true"), 0) << text();

    const uint32_t modes[] = {0, 1, 2};
    for (uint32_t m : modes) EXPECT_EQ(check(ZEXconfig_check_bridge_spanning_tree_mode, &b, &m, 4), m < 2 ? 0 : -1) << m;
    // The helper clears err on each call, so only the text for mode 2 is left. The start and the
    // trailing space are compared, not the mode's name in between.
    EXPECT_EQ(text().rfind("check bridge 5: Spanning tree mode ", 0), 0u) << text();
    EXPECT_EQ(text().back(), ' ');

    EXPECT_EQ(set(&b, "bypass-mode", "true"), 0) << text();
    EXPECT_EQ(set(&b, "bypass-mode", "true"), 0) << text();  // the same bridge again
    EXPECT_EQ(set(&other, "bypass-mode", "true"), -1);
    EXPECT_EQ(text(), "check bridge 6: There can only be one bridge in bypass mode");
    // Frees the single bypass place, so the next refusal can only come from the VRF of the other
    // bridge.
    b.bypass_mode = 0;
    snprintf(other.vrf, sizeof other.vrf, "red");
    EXPECT_EQ(set(&other, "bypass-mode", "true"), -1);
    EXPECT_EQ(text(), "check bridge 6: bypass mode supported only in default vrf");
}

}  // namespace

namespace {

class BridgeStp : public zex::test::BridgeTest {};

TEST_F(BridgeStp, TimersFollowTheGlobalRulesAndGuardEnabling) {
    ZEXconfig_bridge_t &b = add_bridge(8);
    // The forward time must satisfy 2 * (forward - 1) >= maximum age. 11 gives 20, which just
    // reaches the initial age of 20; 10 gives 18 and fails.
    EXPECT_EQ(set(&b.stp, "forward-time", "11"), 0) << text();
    EXPECT_EQ(set(&b.stp, "forward-time", "10"), -1);  // max age 20 needs more than 10
    EXPECT_NE(text().find("forward time"), std::string::npos) << text();
    EXPECT_EQ(set(&b, "spanning-tree-enable", "true"), 0) << text();
    // Written directly, as set() would refuse it: 2 * (5 - 1) = 8 is below 20. Enabling looks at
    // the stored timers again and so catches it.
    b.stp.forward_time = 5;
    EXPECT_EQ(set(&b, "spanning-tree-enable", "true"), -1);
    EXPECT_NE(text().find("forward time"), std::string::npos) << text();
    ZEXobject_error_description_clear(&err);
    // Passes while the timers are still wrong, so spanning tree can be switched off in that state.
    EXPECT_EQ(ZEXconfig_check_bridge_spanning_tree_enable(candidate(), &b, nullptr, 0, &err), 0);  // taken away

    // The mode and priority texts are the spanning-tree node's.
    ASSERT_EQ(load(candidate(), R"({"bridges":{"bridge 8":{"spanning-tree-mode":"stp","spanning-tree":{"priority":"8192"}}}})"), 0)
        << captured();
    // The initial mode is 1, so 0 shows that the text "stp" was read.
    EXPECT_EQ(b.spanning_tree_mode, 0u);
    EXPECT_EQ(b.stp.priority, 8192u);
    const std::string saved = save(candidate(), "bridges");
    EXPECT_NE(saved.find(R"("spanning-tree-mode":"stp")"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("priority":"8192")"), std::string::npos) << saved;
    // The text "mst" is understood, since the message names it, but the bridge's own check refuses
    // this mode.
    EXPECT_EQ(set(&b, "spanning-tree-mode", "mst"), -1);
    EXPECT_EQ(text(), "check bridge 8: Spanning tree mode mst is not supported ");
}

}  // namespace
