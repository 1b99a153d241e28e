// Attribute checks, VRF-change blockers, MTU rules and element checks of
// sub-interfaces and Q-in-Q sub-interfaces that need no other area.
#include <cstdlib>
#include <cstring>
#include <string>

#include "fixture.hpp"
#include "zexconfig/switching.h"
#include "zexconfig/vpn_ipsec.h"
#include "zexconfig/vrfs.h"

namespace {

using zex::test::captured;
using zex::test::desc_of;

// Fixture for calling the attribute rules directly. The tests write records straight into the
// candidate, past the loader, then hand a rule the root, the node, a pointer to the value, its
// size in bytes and an error record. A rule answers 0 when it accepts and nonzero when it refuses.
class SubChecksTest : public zex::test::SubsTest {
protected:
    // Record for tests that run a table of cases without a local one; check() empties it before
    // each call, so no text carries over from one case to the next.
    ZEXobject_error_description err_{};
    // Puts a VRF into a slot by hand. Both the active flag and the name are needed for the rules
    // to find it, and snprintf cuts an overlong name to fit its field.
    void add_vrf(int slot, const char *name) {
        ZEXconfig_vrf_t &v = candidate()->vrfs.element[slot];
        v.hdr.obj_flags |= ZEXobject_flag_active;
        snprintf(v.name, sizeof v.name, "%s", name);
    }
    // Same for a security zone. An empty vrf puts the zone in no VRF, which matches an interface
    // whose own VRF name is empty.
    void add_zone(int slot, const char *name, const char *vrf) {
        ZEXconfig_security_zone_t &z = candidate()->security.zones.element[slot];
        z.hdr.obj_flags |= ZEXobject_flag_active;
        snprintf(z.name, sizeof z.name, "%s", name);
        snprintf(z.vrf_instance, sizeof z.vrf_instance, "%s", vrf);
    }
    // Runs a rule on a 32-bit value, passing the address of the local copy and size 4. The record
    // is cleared first, so tests of other widths, of removal or of text appended to an earlier
    // message have to call the rule themselves.
    int check(ZEXobject_check_fn fn, void *node, uint32_t v, ZEXobject_error_description &err) {
        err = {};
        return fn(candidate(), node, &v, 4, &err);
    }
};

TEST_F(SubChecksTest, LoadAverageRangeAndWidth) {
    ZEXconfig_interfaces_sub_t *s = sub("gigabitethernet 1/0/1.10");
    ASSERT_NE(s, nullptr);
    ZEXobject_error_description err{};
    // 30 lies inside 5-300, so a refusal below that uses it can come from the size alone.
    const uint32_t v = 30;
    // Both rules are given the same sub-interface node, and their answers and texts must agree.
    for (auto fn : {ZEXconfig_check_interfaces_sub_load_average, ZEXconfig_check_interfaces_qinq_load_average}) {
        EXPECT_EQ(check(fn, s, 5, err), 0);
        EXPECT_EQ(check(fn, s, 300, err), 0);
        EXPECT_EQ(check(fn, s, 301, err), -1);
        EXPECT_STREQ(err.text, "check 'load-average': value is invalid. The correct value in range 5-300");
        EXPECT_EQ(check(fn, s, 4, err), -1);
        err = {};
        EXPECT_EQ(fn(candidate(), s, &v, 2, &err), -1);
        EXPECT_STREQ(err.text, "check 'load-average': value has wrong size");
        EXPECT_EQ(fn(candidate(), s, nullptr, 0, &err), 0);   // removal
        EXPECT_EQ(fn(candidate(), s, nullptr, 4, &err), -1);  // programming error
        // Pointer and size have to agree: null with 0 is a removal, but a null pointer with a
        // size, or a value with size 0, is refused.
        EXPECT_EQ(fn(candidate(), s, &v, 0, &err), -1);
    }
    // Through the command-line path the value is stored only when accepted.
    EXPECT_EQ(set(s, "load-average", "301", err), -1);
    // 5 is what the field held before, so the refused 301 was not written.
    EXPECT_EQ(s->load_average, 5u);
    EXPECT_EQ(set(s, "load-average", "60", err), 0) << err.text;
    EXPECT_EQ(s->load_average, 60u);
}

TEST_F(SubChecksTest, ShutdownRefusedForTheLocalInterfaceOfAnIkeGateway) {
    ZEXconfig_interfaces_sub_t *s = sub("gigabitethernet 1/0/1.10");
    ASSERT_NE(s, nullptr);
    auto *gws = &candidate()->security.ike.gateways;  // a packed array: written by slot
    auto *g0 = static_cast<ZEXconfig_ike_gateway_t *>(calloc(1, sizeof(ZEXconfig_ike_gateway_t)));
    auto *g2 = static_cast<ZEXconfig_ike_gateway_t *>(calloc(1, sizeof(ZEXconfig_ike_gateway_t)));
    g0->hdr.obj_flags = g2->hdr.obj_flags = ZEXobject_flag_active;
    snprintf(g0->name, sizeof g0->name, "gw0");
    snprintf(g2->name, sizeof g2->name, "gw2");
    // At first gw0 names another interface and gw2 names this one. The scan ends at the empty slot
    // 1, so the first shutdown check below is accepted although gw2 would block it.
    g0->assign_interface = desc_of("gigabitethernet 1/0/1.20");
    g2->assign_interface = s->iface;
    gws->gateways[0] = g0;
    gws->gateways[2] = g2;  // after the gap: not seen
    ZEXobject_error_description err{};
    const uint8_t on = 1;
    EXPECT_EQ(ZEXconfig_check_interfaces_sub_shutdown(candidate(), s, &on, 1, &err), 0);
    // Now slot 0, ahead of the gap, holds the interface, and the same call has to refuse.
    g0->assign_interface = s->iface;
    // The refusal does not depend on the value: 0 is turned down like 1 while a gateway uses the
    // interface.
    for (uint8_t v : {0, 1}) {
        err = {};
        EXPECT_EQ(ZEXconfig_check_interfaces_sub_shutdown(candidate(), s, &v, 1, &err), -1);
        EXPECT_STREQ(err.text, "check shutdown: Interface 'gigabitethernet 1/0/1.10' used on IKE gateway 'gw0' as local interface");
    }
    // The slots are emptied before the records are freed, so the candidate is not left pointing at
    // released memory.
    gws->gateways[0] = gws->gateways[2] = nullptr;
    free(g0);
    free(g2);
}

TEST_F(SubChecksTest, SecurityZoneRules) {
    ZEXconfig_interfaces_sub_t *s = sub("gigabitethernet 1/0/1.10");
    ASSERT_NE(s, nullptr);
    add_zone(1, "lan", "");
    add_zone(2, "red", "red");
    // Each row gives the interface's own VRF and bridge group, then the zone asked for. 0xFFFFFFFF
    // stands for no bridge. The last row repeats the accepted first one except for bridge group 3,
    // so membership alone causes its refusal.
    struct Case {
        const char *zone, *vrf;
        uint32_t bridge;
        int rc;
        const char *text;
    } cases[] = {
        {"lan", "", 0xFFFFFFFFu, 0, ""},
        {"", "", 0xFFFFFFFFu, -1, "check gigabitethernet 1/0/1.10 'security-zone': security zone is not specified"},
        {"wan", "", 0xFFFFFFFFu, -1, "check gigabitethernet 1/0/1.10 'security-zone': specified security zone 'wan' does not exist"},
        {"red", "", 0xFFFFFFFFu, -1,
         "check gigabitethernet 1/0/1.10 'security-zone': specified security zone 'red' is included in the VRF 'red'"},
        {"lan", "blue", 0xFFFFFFFFu, -1,
         "check gigabitethernet 1/0/1.10 'security-zone': specified security zone 'lan' does not exist in the VRF 'blue'"},
        {"lan", "", 3, -1, "check gigabitethernet 1/0/1.10 'security-zone': adding bridge member in security zone is not allowed"},
    };
    for (const Case &c : cases) {
        // VRF and bridge group are rewritten for each row, so no row inherits the state of the one
        // before.
        snprintf(s->vrf, sizeof s->vrf, "%s", c.vrf);
        s->bridge_group = c.bridge;
        char zone[13] = {};
        snprintf(zone, sizeof zone, "%s", c.zone);
        ZEXobject_error_description err{};
        // The size passed is that of the whole zero-filled buffer, not the length of the name.
        EXPECT_EQ(ZEXconfig_check_interfaces_sub_security_zone(candidate(), s, zone, sizeof zone, &err), c.rc) << c.zone;
        EXPECT_STREQ(err.text, c.text) << c.zone << " " << c.vrf;
    }
}

TEST_F(SubChecksTest, VrfChangeListsWhatHoldsTheInterface) {
    ZEXconfig_interfaces_sub_t *s = sub("gigabitethernet 1/0/1.10");
    ASSERT_NE(s, nullptr);
    // The new VRF has to exist, or the check would stop at "not exist" before it looks for what
    // holds the interface.
    add_vrf(1, "blue");
    ZEXobject_error_description err{};
    char vrf[32] = "blue";
    // Nothing holds it: accepted, and the header alone is not left behind.
    EXPECT_EQ(ZEXconfig_check_interfaces_sub_vrf_instance(candidate(), s, vrf, sizeof vrf, &err), 0);
    const std::string header = "check interface gigabitethernet 1/0/1.10: can not change VRF instance on interface because:\n";
    EXPECT_STREQ(err.text, "");
    // The end pointer marks where the next message is appended, so it has to return to the start
    // together with the text.
    EXPECT_EQ(err.end, err.text);
    // The current VRF is accepted without the blocker.
    err = {};
    // The interface has an empty VRF name, so the empty string is its current VRF.
    char same[32] = "";
    EXPECT_EQ(ZEXconfig_check_interfaces_sub_vrf_instance(candidate(), s, same, sizeof same, &err), 0);
    EXPECT_STREQ(err.text, "");
    char missing[32] = "green";
    EXPECT_EQ(ZEXconfig_check_interfaces_sub_vrf_instance(candidate(), s, missing, sizeof missing, &err), -1);
    EXPECT_STREQ(err.text, "check interface gigabitethernet 1/0/1.10: VRF 'green' not exist");
    // An address, a DHCP client and a zone, in the blocker's order.
    s->mtu = 1500;
    ZEXconfig_ip_iface_t *ip = ip_of("gigabitethernet 1/0/1.10");
    ASSERT_NE(ip, nullptr);
    ASSERT_EQ(load(candidate(), R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1.10":{"static-addrs":{"10.1.0.1/24":{}}}}}})"), 0)
        << captured();
    // ip was looked up before the load and is written after it: the load adds the address to the
    // same record, and the DHCP line expected below depends on that.
    ip->dhcp_client.enable = 1;
    // No zone record is added here; the blocker reports the name stored in the interface.
    snprintf(s->security_zone, sizeof s->security_zone, "lan");
    err = {};
    EXPECT_EQ(ZEXconfig_check_interfaces_sub_vrf_instance(candidate(), s, vrf, sizeof vrf, &err), -1);
    // The whole text is compared, so the order of the blockers counts as well as their wording:
    // the header, then one tab-indented line for each.
    EXPECT_EQ(std::string(err.text), header + "\tconfigured IP address(s)\n\tconfigured DHCP client\n\tused in the security zone 'lan'\n");
    // A removal runs the blocker alone.
    err = {};
    EXPECT_EQ(ZEXconfig_check_interfaces_sub_vrf_instance(candidate(), s, nullptr, 0, &err), -1);
    // rfind with position 0 matches at the very start or not at all, so this asks whether the text
    // begins with the header.
    EXPECT_EQ(std::string(err.text).rfind(header, 0), 0u);
}

TEST_F(SubChecksTest, TrackAndBridgeWithoutTheirAreas) {
    ZEXconfig_interfaces_sub_t *s = sub("gigabitethernet 1/0/1.10");
    ASSERT_NE(s, nullptr);
    ZEXobject_error_description err{};
    // 0xFFFFFFFF means no track and is accepted without one existing; 5 is looked up and refused.
    // The bridge group below follows the same pattern.
    EXPECT_EQ(check(ZEXconfig_check_interfaces_sub_track_id, s, 0xFFFFFFFFu, err), 0);
    EXPECT_EQ(check(ZEXconfig_check_interfaces_sub_track_id, s, 5, err), -1);
    EXPECT_STREQ(err.text, "check 'gigabitethernet 1/0/1.10': 'track 5' does not exist");
    EXPECT_EQ(check(ZEXconfig_check_interfaces_sub_bridge_group, s, 0xFFFFFFFFu, err), 0);
    EXPECT_EQ(check(ZEXconfig_check_interfaces_sub_bridge_group, s, 3, err), -1);
    EXPECT_STREQ(err.text, "check 'gigabitethernet 1/0/1.10': bridge 3 does not exist");
    const uint16_t narrow = 3;
    // The log is emptied so that the line searched for can come from this call alone.
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_check_interfaces_sub_bridge_group(candidate(), s, &narrow, 2, &err), -1);
    EXPECT_NE(captured().find("IS_NE check failed"), std::string::npos) << captured();
}

// Joining a real bridge: its existence, bypass mode and VRF come from the
// bridge's record, and an enabled bridge holds at most 1024 members per unit.
TEST_F(SubChecksTest, BridgeGroupAgainstRealBridges) {
    // Each bridge stands for one outcome: 3 is enabled and can be joined, 4 is in bypass mode, 5
    // gets another VRF below, and 2 is left out so that it does not exist.
    ASSERT_EQ(load(candidate(), R"({"bridges":{"bridge 3":{"enable":true},"bridge 4":{"bypass-mode":true},"bridge 5":{}}})"), 0)
        << captured();
    add_vrf(1, "blue");
    // Bridge n sits in slot n - 1: element[4] is bridge 5, and element[2], used at the end, is
    // bridge 3.
    ZEXconfig_bridge_t &b5 = candidate()->bridges.element[4];
    snprintf(b5.vrf, sizeof b5.vrf, "blue");
    ZEXconfig_interfaces_sub_t *s = nullptr;
    ZEXconfig_interfaces_qinq_t *q = nullptr;
    ASSERT_TRUE(sub_and_child(s, q));
    const std::string sn = "check 'gigabitethernet 1/0/1.10': ", qn = "check 'gigabitethernet 1/0/1.10.20': ";
    // The codes differ by reason: -1 when the bridge itself rules the member out, 1 when a Q-in-Q
    // child uses the interface. A caller that tests for a negative result alone would miss the
    // second.
    const struct {
        ZEXobject_check_fn fn;
        void *node;
        uint32_t group;
        int rc;
        std::string text;
    } cases[] = {
        {ZEXconfig_check_interfaces_qinq_bridge_group, q, 2, -1, qn + "bridge 2 does not exist"},
        {ZEXconfig_check_interfaces_qinq_bridge_group, q, 4, -1, qn + "it is not allowed to add this interface to a bridge in bypass mode"},
        {ZEXconfig_check_interfaces_qinq_bridge_group, q, 5, -1,
         qn + "can not add this interface to a bridge, interface and bridge includeed in different VRF"},
        {ZEXconfig_check_interfaces_qinq_bridge_group, q, 3, 0, ""},
        // The sub-interface is kept out of bridges by its Q-in-Q child.
        {ZEXconfig_check_interfaces_sub_bridge_group, s, 3, 1,
         sn + "can not add this interface to a bridge, interface used by 'gigabitethernet 1/0/1.10.20'"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(check(c.fn, c.node, c.group, err_), c.rc) << c.group;
        EXPECT_EQ(std::string(err_.text), c.text) << c.group;
    }

    // 1023 other members of bridge 3 on unit 1: one more is refused, a member already in the bridge is not.
    for (int i = 0, made = 0; made < 1023; ++i) {
        // Records are taken from the end of the table backwards and filled in by hand. made counts
        // the members and i the slots, because a skipped slot must not count; the names run from
        // 1/0/3.100 to 1/0/3.1122.
        ZEXconfig_interfaces_sub_t &m = subs().element[ZEXCONFIG_INTERFACES_SUBS_CNT - 1 - i];
        // The sub-interface under test has to keep its own name and stay outside the bridge.
        if (&m == s) continue;
        m.hdr.obj_flags |= ZEXobject_flag_active;
        m.iface = desc_of(("gigabitethernet 1/0/3." + std::to_string(100 + made)).c_str());
        m.bridge_group = 3;
        ++made;
    }
    // The record starts with text in it, and end set behind that text, to show whether a rule
    // appends or starts over.
    ZEXobject_error_description err{};
    snprintf(err.text, sizeof err.text, "earlier");
    err.end = err.text + strlen(err.text);
    // With 1023 members the Q-in-Q interface would be the 1024th, which still fits. The group is
    // taken from cases[3], which is bridge 3; reordering the table would change what this call and
    // the later ones ask.
    EXPECT_EQ(ZEXconfig_check_interfaces_qinq_bridge_group(candidate(), q, &cases[3].group, 4, &err), 0) << err.text;  // a Q-in-Q is no sub
    ZEXconfig_interfaces_qinq_t *q2 = qinq("gigabitethernet 1/0/1.10.21");
    ASSERT_NE(q2, nullptr);
    q->bridge_group = 3;  // 1024 now
    const std::string full =
        "can not add this interface to the bridge, the maximum number of interfaces in the bridge is 1024 and it has been reached";
    // 1023 sub-interfaces and q make 1024, so q2 would be number 1025.
    EXPECT_EQ(ZEXconfig_check_interfaces_qinq_bridge_group(candidate(), q2, &cases[3].group, 4, &err), -1);
    EXPECT_EQ(std::string(err.text), "earlier" + std::string("check 'gigabitethernet 1/0/1.10.21': ") + full);  // appended
    // Bit 1 of the mask stands for unit 1, the unit of the refused interface.
    EXPECT_NE(err.units & 0x02, 0);
    err = {};
    // q is itself one of the 1024, so checking its stored group again adds nobody and passes;
    // otherwise a full bridge could not be validated.
    EXPECT_EQ(ZEXconfig_check_interfaces_qinq_bridge_group(candidate(), q, &cases[3].group, 4, &err), 0) << err.text;
    // The sub-interface's refusal starts the record afresh.
    ZEXconfig_interfaces_sub_t *s2 = sub("gigabitethernet 1/0/2.10");
    ASSERT_NE(s2, nullptr);
    snprintf(err.text, sizeof err.text, "earlier");
    err.end = err.text + strlen(err.text);
    // 1/0/2.10 has no Q-in-Q child, so the member count is what refuses it; 1/0/1.10 would be
    // turned down for its child instead.
    EXPECT_EQ(ZEXconfig_check_interfaces_sub_bridge_group(candidate(), s2, &cases[3].group, 4, &err), -1);
    EXPECT_EQ(std::string(err.text), "check 'gigabitethernet 1/0/2.10': " + full);
    // A bridge that is not enabled counts no members.
    candidate()->bridges.element[2].enable = 0;
    err = {};
    EXPECT_EQ(ZEXconfig_check_interfaces_sub_bridge_group(candidate(), s2, &cases[3].group, 4, &err), 0) << err.text;
}

// The 32-bit rules never read past a narrower value: another width is a
// caller's mistake, logged and refused without a reason for the user.
TEST_F(SubChecksTest, ThirtyTwoBitRulesRefuseOtherWidths) {
    ZEXconfig_interfaces_sub_t *s = nullptr;
    ZEXconfig_interfaces_qinq_t *q = nullptr;
    ASSERT_TRUE(sub_and_child(s, q));
    const struct {
        const char *what;
        ZEXobject_check_fn fn;
        void *node;
    } cases[] = {
        {"sub mtu", ZEXconfig_check_interfaces_sub_mtu, s},
        {"qinq mtu", ZEXconfig_check_interfaces_qinq_mtu, q},
        {"sub track-id", ZEXconfig_check_interfaces_sub_track_id, s},
        {"qinq track-id", ZEXconfig_check_interfaces_qinq_track_id, q},
    };
    // 1400 would be a valid MTU, so the width is the reason for the refusals of the MTU rules.
    const uint16_t narrow = 1400;
    for (const auto &c : cases) {
        // One width is too small and one too large. Size 8 claims more bytes than narrow has, so a
        // rule must judge the size before it reads the value.
        for (uint32_t size : {2u, 8u}) {
            ZEXobject_error_description err{};
            // Cleared in each round, or a line logged for one case would satisfy the search of the
            // next.
            ZEXlog_capture_clear();
            EXPECT_EQ(c.fn(candidate(), c.node, &narrow, size, &err), -1) << c.what << " " << size;
            EXPECT_STREQ(err.text, "") << c.what;
            EXPECT_NE(captured().find("OUT_OF_RANGE check failed"), std::string::npos) << c.what << ": " << captured();
        }
    }
}

// A VRF name that fills its 32-byte field has no terminator: the rules read
// the field, never past it.
TEST_F(SubChecksTest, FullWidthVrfNamesCompareByTheirField) {
    ZEXconfig_interfaces_sub_t *s = sub("gigabitethernet 1/0/1.10");
    ASSERT_NE(s, nullptr);
    const std::string wide(32, 'v');
    // memcpy fills the field to its last byte. add_zone and add_vrf would not do here, since
    // snprintf gives up the last byte to a terminator.
    memcpy(s->vrf, wide.data(), sizeof s->vrf);
    ZEXconfig_security_zone_t &z = candidate()->security.zones.element[3];
    z.hdr.obj_flags |= ZEXobject_flag_active;
    snprintf(z.name, sizeof z.name, "lan");
    memcpy(z.vrf_instance, wide.data(), sizeof z.vrf_instance);
    ZEXobject_error_description err{};
    // Zone and interface hold the same 32 characters without a terminator, so a comparison bounded
    // by the field finds them equal and accepts the zone.
    EXPECT_EQ(ZEXconfig_check_interfaces_sub_security_zone(candidate(), s, "lan", 4, &err), 0) << err.text;
    // Setting the same VRF again is judged as a new one while no such VRF
    // is listed (validation runs the check on the stored value); its name
    // is read within the field.
    char same[33] = {};
    memcpy(same, wide.data(), 32);
    err = {};
    // The size is 32, so the terminator in the 33rd byte is not part of the value, and the message
    // must end the name after 32 characters.
    EXPECT_EQ(ZEXconfig_check_interfaces_sub_vrf_instance(candidate(), s, same, 32, &err), -1);
    EXPECT_EQ(std::string(err.text), "check interface gigabitethernet 1/0/1.10: VRF '" + wide + "' not exist");
}

TEST_F(SubChecksTest, SubInterfaceMtu) {
    ZEXconfig_interfaces_sub_t *s = sub("gigabitethernet 1/0/1.10");
    ASSERT_NE(s, nullptr);
    // The parent port is raised to 9000 so that its limit stays out of the way of the range checks
    // that come first.
    port(0)->mtu = 9000;
    ZEXconfig_ip_iface_t *ip = ip_of("gigabitethernet 1/0/1.10");
    ASSERT_NE(ip, nullptr);
    const auto mtu = ZEXconfig_check_interfaces_sub_mtu;
    ZEXobject_error_description err{};
    EXPECT_EQ(check(mtu, s, 1279, err), 0);
    EXPECT_EQ(check(mtu, s, 551, err), -1);
    EXPECT_STREQ(err.text, "check 'mtu': value is invalid. The correct value is in the range 552-10000\n");
    // IPv6 lifts the lower bound from 552 to 1280, so the 1279 accepted above is now refused, and
    // the message gains a line saying why.
    ip->ipv6_enable = 1;
    EXPECT_EQ(check(mtu, s, 1279, err), -1);
    EXPECT_STREQ(err.text,
                 "check 'mtu': value is invalid. The correct value is in the range 1280-10000\nIPv6 enabled on interface. Minimal MTU raised to 1280");
    EXPECT_EQ(check(mtu, s, 10001, err), -1);
    // IPv6 is switched off again so that the range in the parent's message starts at 552.
    ip->ipv6_enable = 0;
    EXPECT_EQ(check(mtu, s, 9000, err), 0);
    EXPECT_EQ(check(mtu, s, 9001, err), -1);
    EXPECT_STREQ(err.text, "Cannot set MTU on subinterface larger than MTU on parent interface. The correct value in range 552-9000");
    // A Q-in-Q child bounds the sub-interface from below unless it keeps the default.
    ZEXconfig_interfaces_qinq_t *q = qinq("gigabitethernet 1/0/1.10.20");
    ASSERT_NE(q, nullptr);
    // With the child at 2000, 1999 is refused and 2000 accepted: the sub-interface may equal its
    // child but not go below it.
    q->mtu = 2000;
    EXPECT_EQ(check(mtu, s, 1999, err), -1);
    EXPECT_STREQ(err.text, "Cannot set MTU less than MTU value 2000 on gigabitethernet 1/0/1.10.20, please set default value");
    EXPECT_EQ(check(mtu, s, 2000, err), 0);
    // 1500 is the default and does not bind the parent, so even 1000 passes.
    q->mtu = 1500;
    EXPECT_EQ(check(mtu, s, 1000, err), 0);
}

TEST_F(SubChecksTest, QinqMtuIsBoundByTheSmallerParent) {
    ZEXconfig_interfaces_sub_t *s = sub("gigabitethernet 1/0/1.10");
    ASSERT_NE(s, nullptr);
    ZEXconfig_interfaces_qinq_t *q = qinq("gigabitethernet 1/0/1.10.20");
    ASSERT_NE(q, nullptr);
    // The sub-interface stays at its default of 1500, which makes it the smaller parent: 1600 is
    // refused although the port would carry it.
    port(0)->mtu = 9000;
    const auto mtu = ZEXconfig_check_interfaces_qinq_mtu;
    ZEXobject_error_description err{};
    EXPECT_EQ(check(mtu, q, 1600, err), -1);
    EXPECT_STREQ(err.text, "Cannot set MTU on Q-in-Q interface larger than MTU on parent interface. The correct value in range 552-1500");
    EXPECT_EQ(check(mtu, q, 1500, err), 0);
    EXPECT_EQ(check(mtu, q, 500, err), -1);
    // This text has a space before the line break and the sub-interface's has none; ElementChecks
    // relies on that to tell which of the two rules answered.
    EXPECT_STREQ(err.text, "check 'mtu': value is invalid. The correct value is in the range 552-10000 \n");
    // The port's MTU is the limit when smaller; the message still names the sub-interface's.
    s->mtu = 9000;
    port(0)->mtu = 1400;
    // The limit is the smaller of 9000 and 1400, so 1401 is the first value refused.
    EXPECT_EQ(check(mtu, q, 1401, err), -1);
    EXPECT_STREQ(err.text, "Cannot set MTU on Q-in-Q interface larger than MTU on parent interface. The correct value in range 552-9000");
}

TEST_F(SubChecksTest, ParentMtuRecheckFindsTheChildren) {
    ZEXconfig_interfaces_sub_t *s = sub("gigabitethernet 1/0/1.10");
    ASSERT_NE(s, nullptr);
    ZEXconfig_interfaces_qinq_t *q = qinq("gigabitethernet 1/0/1.10.20");
    ASSERT_NE(q, nullptr);
    const ZEXconfig_iface_desc_t p = desc_of("gigabitethernet 1/0/1"), other = desc_of("gigabitethernet 1/0/2");
    ZEXconfig_iface_desc_t child = ZEXconfig_iface_desc_none;
    // Asks whether a port may take the given MTU. The answer is 0 when no child stands in the way,
    // otherwise the MTU of the child that does, with its descriptor written to the last argument.
    EXPECT_EQ(ZEXconfig_check_interfaces_subs_mtu(candidate(), &p, 1000, &child), 0);  // both at the default
    q->mtu = 1400;
    // The Q-in-Q interface at 1400 is above 1000 and is reported; the sub-interface, still at the
    // default 1500, is passed over.
    EXPECT_EQ(ZEXconfig_check_interfaces_subs_mtu(candidate(), &p, 1000, &child), 1400);
    EXPECT_STREQ(ZEXconfig_iface_stringize_desc_static(&child, 0), "gigabitethernet 1/0/1.10.20");
    s->mtu = 1450;
    // Both children now exceed 1000, and the sub-interface is the one named.
    EXPECT_EQ(ZEXconfig_check_interfaces_subs_mtu(candidate(), &p, 1000, &child), 1450);
    EXPECT_STREQ(ZEXconfig_iface_stringize_desc_static(&child, 0), "gigabitethernet 1/0/1.10");
    // A child equal to the port's MTU is no obstacle: 1450 is not above 1450, and 1400 is below
    // it.
    EXPECT_EQ(ZEXconfig_check_interfaces_subs_mtu(candidate(), &p, 1450, &child), 0);
    EXPECT_EQ(ZEXconfig_check_interfaces_subs_mtu(candidate(), &other, 1000, &child), 0);
    // The port's own MTU check asks the same question.
    err_ = {};
    // 1300 is below both children (1450 and 1400), so setting it through the attribute's text path
    // is refused with the name of a child.
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), port(0), "mtu", "1300", &err_, nullptr), -1);
    EXPECT_NE(std::string(err_.text).find("gigabitethernet 1/0/1.10"), std::string::npos) << err_.text;
}

TEST_F(SubChecksTest, ElementChecks) {
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_check_interfaces_sub(cfgs(), 2048, &err), -1);
    // The two tables treat free slots differently: a sub-interface record that is not in use
    // passes, while a Q-in-Q slot with no record is refused.
    EXPECT_EQ(ZEXconfig_check_interfaces_sub(cfgs(), 0, &err), 0);  // not in use
    EXPECT_EQ(ZEXconfig_check_interfaces_qinq(cfgs(), 0, &err), -1);  // an empty slot
    ZEXconfig_interfaces_sub_t *s = sub("gigabitethernet 1/0/1.10");
    ASSERT_NE(s, nullptr);
    ZEXconfig_interfaces_qinq_t *q = qinq("gigabitethernet 1/0/1.10.20");
    ASSERT_NE(q, nullptr);
    // The sub-interfaces lie in one array, so the distance from its start is the index the element
    // check wants. The Q-in-Q interface just made has taken slot 0, which was empty above.
    const uint32_t si = static_cast<uint32_t>(s - subs().element);
    EXPECT_EQ(ZEXconfig_check_interfaces_sub(cfgs(), si, &err), 0) << err.text;
    EXPECT_EQ(ZEXconfig_check_interfaces_qinq(cfgs(), 0, &err), 0) << err.text;
    // Stored values are checked: the track first, then the MTU.
    s->mtu = 20000;
    s->track_id = 4;
    err = {};
    // MTU 20000 and track 4 are both wrong here, and the track's message alone is expected because
    // that rule runs first.
    EXPECT_EQ(ZEXconfig_check_interfaces_sub(cfgs(), si, &err), -1);
    EXPECT_STREQ(err.text, "check 'gigabitethernet 1/0/1.10': 'track 4' does not exist");
    // With the track cleared, the check gets as far as the MTU.
    s->track_id = 0xFFFFFFFFu;
    err = {};
    EXPECT_EQ(ZEXconfig_check_interfaces_sub(cfgs(), si, &err), -1);
    EXPECT_STREQ(err.text, "check 'mtu': value is invalid. The correct value is in the range 552-10000\n");
    // Now both elements hold a bad MTU. The check of the whole area stops at the sub-interface, as
    // the text without the space before the line break shows.
    q->mtu = 100;
    err = {};
    EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &ifs(), &err), -1);
    EXPECT_STREQ(err.text, "check 'mtu': value is invalid. The correct value is in the range 552-10000\n");
    // Once the sub-interface is valid again, the same call reaches the Q-in-Q interface and
    // returns its wording.
    s->mtu = 1500;
    err = {};
    EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &ifs(), &err), -1);
    EXPECT_STREQ(err.text, "check 'mtu': value is invalid. The correct value is in the range 552-10000 \n");
}

}  // namespace
