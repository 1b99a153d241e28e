// Bridges: the list and node, naming, create/alloc/search, the name lists,
// the queries by descriptor and number, bridge groups and the member counts.
#include "fixture.hpp"

namespace {

using zex::test::captured;
using zex::test::desc_of;

// Exercises the bridge list of a candidate root through two routes: the descriptor's callbacks
// reached by ref(), and the direct query functions. Bridge N lives in slot N-1, so "bridge 3" is
// expected as 2 throughout. A created bridge is paired with an IP interface of the same name, and
// several lookups depend on that pair. Later tests count bridge members per unit and take bridges
// through load, copy and save. Log capture and err keep text between calls, so they are cleared
// wherever an old message could match.
class BridgesList : public zex::test::BridgeTest {};

TEST_F(BridgesList, FreshListHoldsFreeUnnamedSlotsWithInitialValues) {
    EXPECT_EQ(bridges().hdr.type, static_cast<uint32_t>(ZEXconfig_type__bridges));
    EXPECT_TRUE(bridges().hdr.obj_flags & ZEXobject_flag_active);
    for (const auto &b : bridges().element) {
        ASSERT_FALSE(b.hdr.obj_flags & ZEXobject_flag_active);
        // All bits set marks a slot without a name. ASSERT stops at the first bad slot, so one
        // fault does not print a failure for every slot.
        ASSERT_EQ(b.idx, 0xFFFFFFFFu);
        ASSERT_EQ(b.hdr.parent, &bridges());
    }
    const ZEXconfig_bridge_t &b = bridges().element[7];
    // 4095 stands for "no VLAN"; the bridge checks treat it that way too.
    EXPECT_EQ(b.vlan, 4095u);
    EXPECT_EQ(b.mtu, 1500u);
    EXPECT_EQ(b.load_average, 5u);
    EXPECT_EQ(b.netflow_direction, 3u);
    EXPECT_EQ(b.unknown_unicast_forward, 1);
    EXPECT_EQ(b.wifi_tunnels_number_high, 950);
    EXPECT_EQ(b.wifi_tunnels_number_ok, 925);
    EXPECT_EQ(b.reserved, 4095u);
    EXPECT_EQ(b.arp_broadcast_filter_rate, 100u);
    EXPECT_EQ(b.spanning_tree_enable, 1);
    EXPECT_EQ(b.spanning_tree_mode, 1u);
    EXPECT_EQ(b.stp.hdr.type, static_cast<uint32_t>(ZEXconfig_type__bridge_stp));
    // The spanning-tree node is active from the start, although the bridge slot that hosts it is
    // still free.
    EXPECT_TRUE(b.stp.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(b.stp.hdr.parent, &b);
    // The initial timers fit together: 2 * (15 - 1) = 28 covers the maximum age of 20.
    EXPECT_EQ(b.stp.forward_time, 15u);
    EXPECT_EQ(b.stp.hello_time, 2u);
    EXPECT_EQ(b.stp.max_age, 20u);
    EXPECT_EQ(b.stp.priority, 32768u);
    EXPECT_EQ(b.promiscuous_ifaces.hdr.parent, &b);
    network_mac_address_t mac;
    network_mac_address_init(&mac);
    EXPECT_EQ(memcmp(&mac, &b.mac_address, sizeof mac), 0);
    // The descriptor: 26 attributes and 5 children.
    ZEXobject_ref_t *r = ZEXconfig_bridge_reflection_init();
    // Adding or dropping an attribute or child of the descriptor changes these counts, so they
    // have to be edited together with it.
    EXPECT_EQ(ZEXobject_reflection_attr_cnt_get(r), 26u);
    EXPECT_EQ(ZEXobject_reflection_obj_cnt_get(r), 5u);
    EXPECT_EQ(ZEXobject_reflection_attr_cnt_get(ZEXconfig_bridge_stp_reflection_init()), 4u);
}

TEST_F(BridgesList, CreateMakesTheIpInterfaceOnceAndSearchNeedsIt) {
    const ZEXconfig_iface_desc_t d = desc_of("bridge 3");
    // On a free slot alloc answers the slot number. Once the bridge is in use, the same call
    // further down answers -1 and logs the reason.
    EXPECT_EQ(ref()->alloc(&bridges(), "bridge 3", candidate(), &err), 2);
    ZEXconfig_bridge_t &b = add_bridge(3);
    EXPECT_EQ(b.idx, 2u);
    EXPECT_STREQ(ZEXconfig_bridge_name_get(&b), "bridge 3");
    // The index is kept so that the repeated create can be shown to reuse this IP interface and
    // not to add a second one.
    const int ip = ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d);
    EXPECT_GE(ip, 0);
    // Differs from the initial 1500, so a repeated create that initialised the slot again would be
    // noticed.
    b.mtu = 1600;
    EXPECT_EQ(ZEXconfig_bridges_create(&bridges(), "bridge 3", candidate(), &err), 2);  // again: nothing else changes
    EXPECT_EQ(b.mtu, 1600u);
    EXPECT_EQ(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), ip);
    EXPECT_EQ(ref()->search(&bridges(), "bridge 3", candidate(), &err), 2);
    EXPECT_EQ(ref()->alloc(&bridges(), "bridge 3", candidate(), &err), -1);
    EXPECT_NE(captured().find("0 != cfg->is_active for bridge 3"), std::string::npos) << captured();

    // Without its IP interface the list search misses it, the query does not.
    ASSERT_EQ(ZEXconfig_ip_iface_remove_by_desc(candidate(), &d, &err), 0) << text();
    EXPECT_EQ(ref()->search(&bridges(), "bridge 3", candidate(), &err), -1);
    EXPECT_EQ(ZEXconfig_bridges_search_bridge_by_desc(&bridges(), &d), 2);
}

TEST_F(BridgesList, BadNamesAreRefused) {
    // The names fail at different steps. "bridge 501" is past the last number, 500, and "nonsense"
    // has no interface format, so both stop in the parser. The port name parses and is refused one
    // step later, when it is turned into a bridge number.
    struct Case {
        const char *name;
        const char *alloc_log;
    } cases[] = {
        {"bridge 501", "ZEXconfig_iface_parse_desc failed for bridge 501"},
        {"gigabitethernet 1/0/1", "ZEXconfig_iface_desc_to_bridge failed for gigabitethernet 1/0/1"},
        {"nonsense", "ZEXconfig_iface_parse_desc failed for nonsense"},
    };
    for (const auto &c : cases) {
        ZEXlog_capture_clear();
        EXPECT_EQ(ref()->alloc(&bridges(), c.name, candidate(), &err), -1) << c.name;
        EXPECT_NE(captured().find(c.alloc_log), std::string::npos) << c.name << ": " << captured();
        EXPECT_EQ(ref()->search(&bridges(), c.name, candidate(), &err), -1) << c.name;
        // Leaves only the message from create in err, so the text compared after the loop belongs
        // to the last name alone.
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ref()->create(&bridges(), c.name, candidate(), &err), -1) << c.name;
    }
    EXPECT_EQ(text(), "wrong interface format: 'nonsense'");
    ZEXconfig_bridge_t &b = bridges().element[0];
    // A refused name leaves idx as it was. The name query below therefore still sees an unnamed
    // slot, and its log prints 0xFFFFFFFF as the signed value -1.
    EXPECT_EQ(ZEXconfig_bridge_name_set(&b, "nonsense"), -1);
    EXPECT_EQ(b.idx, 0xFFFFFFFFu);
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_bridge_name_get(&b), nullptr);
    EXPECT_NE(captured().find("ZEXconfig_iface_bridge_to_desc failed for idx = -1"), std::string::npos) << captured();
}

TEST_F(BridgesList, CreateWithoutAFreeIpInterfaceNamesTheBridge) {
    auto &ifaces = candidate()->ip_interfaces.ifaces;
    ZEXconfig_iface_desc_t d;
    // Each converter turns a running number into a descriptor until it returns non-zero. Going
    // through several kinds means the fill does not depend on one kind having enough numbers.
    int (*const kinds[])(uint32_t, ZEXconfig_iface_desc_t *) = {ZEXconfig_iface_gre_to_desc, ZEXconfig_iface_vti_to_desc,
                                                                ZEXconfig_iface_ip4ip4_to_desc, ZEXconfig_iface_l2tpv3_to_desc,
                                                                ZEXconfig_iface_softgre_to_desc};
    // Set by the first refused create, after which neither loop adds anything more.
    bool full = false;
    for (auto to_desc : kinds)
        for (uint32_t i = 0; !full && to_desc(i, &d) == 0; ++i) full = ZEXconfig_ip_ifaces_create_iface_by_desc(&ifaces, &d) < 0;
    // Starts at 1, which is bridge 2, so that bridge 1 stays without an IP interface for the
    // create under test.
    for (uint32_t i = 1; !full && ZEXconfig_iface_bridge_to_desc(i, &d) == 0; ++i)
        full = ZEXconfig_ip_ifaces_create_iface_by_desc(&ifaces, &d) < 0;
    // If the pool still had room, the refusal expected below would prove nothing.
    ASSERT_TRUE(full);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_bridges_create(&bridges(), "bridge 1", candidate(), &err), -1);
    EXPECT_EQ(text(), "check 'bridge': can't create bridge 1 (no free ip interfaces)");
    // The refusal must not leave a half-made bridge: the slot stays free.
    EXPECT_FALSE(bridges().element[0].hdr.obj_flags & ZEXobject_flag_active);
}

TEST_F(BridgesList, NameListsByFilter) {
    add_bridge(2, true);
    add_bridge(5);
    add_bridge(40, true);
    snprintf(ip_of(2)->location, sizeof ip_of(2)->location, "hall");
    snprintf(ip_of(40)->location, sizeof ip_of(40)->location, "roof");
    // An unknown filter lists the same bridges as no filter. In the location list, bridge 5 has an
    // empty location and adds only its separator: "hall ", then " ", then "roof " gives the two
    // spaces in the middle.
    const struct {
        const char *filter;
        int result;
        const char *names;
    } cases[] = {{nullptr, 0, "2 5 40 "}, {"anything", 0, "2 5 40 "}, {"enabled", 0, "2 40 "}, {"locations", 0, "hall  roof "}};
    for (const auto &c : cases) {
        // The callback supplies the buffer and the caller frees it. The comparison takes len
        // characters, so a wrong length fails even if the text is right.
        uint32_t size = 0, len = 0;
        char *buf = nullptr;
        EXPECT_EQ(ref()->names_get(candidate(), &bridges(), c.filter, &buf, &size, &len), c.result);
        EXPECT_EQ(std::string(buf ? buf : "", len), c.names) << (c.filter ? c.filter : "null");
        free(buf);
    }
    // A bridge in use without its IP interface fails the location list.
    const ZEXconfig_iface_desc_t d = desc_of("bridge 5");
    ASSERT_EQ(ZEXconfig_ip_iface_remove_by_desc(candidate(), &d, &err), 0) << text();
    uint32_t size = 0, len = 0;
    char *buf = nullptr;
    EXPECT_EQ(ref()->names_get(candidate(), &bridges(), "locations", &buf, &size, &len), -1);
    // Needed after a failure too, as names may have been written before bridge 5 was reached.
    // Freeing null does nothing.
    free(buf);
}

TEST_F(BridgesList, QueriesByDescriptorAndNumber) {
    add_bridge(4, true);
    add_bridge(9);
    const ZEXconfig_iface_desc_t b4 = desc_of("bridge 4"), b9 = desc_of("bridge 9"), b10 = desc_of("bridge 10"),
                                 gi = desc_of("gigabitethernet 1/0/1");
    EXPECT_EQ(ZEXconfig_bridges_search_bridge_by_desc(&bridges(), &b4), 3);
    EXPECT_EQ(ZEXconfig_bridges_search_bridge_by_desc(&bridges(), &b10), -1);
    EXPECT_EQ(ZEXconfig_bridges_search_bridge_by_desc(&bridges(), &gi), -1);
    EXPECT_EQ(ZEXconfig_bridges_is_exist(&bridges(), &b9), 1);
    EXPECT_EQ(ZEXconfig_bridges_is_exist(&bridges(), &b10), 0);
    EXPECT_EQ(ZEXconfig_bridges_is_enable(&bridges(), &b4), 1);
    // Bridge 9 exists but was added without being enabled, so this query answers 0 where the
    // existence query answers 1.
    EXPECT_EQ(ZEXconfig_bridges_is_enable(&bridges(), &b9), 0);
    EXPECT_EQ(ZEXconfig_bridges_search_bridge_by_idx(&bridges(), 8), 8);
    // Index 9 is within range but its slot is unused, so the result is a plain -1. Index 500 is
    // beyond the last slot, 499, and is logged as well, with the lower limit, the value and the
    // upper limit.
    EXPECT_EQ(ZEXconfig_bridges_search_bridge_by_idx(&bridges(), 9), -1);
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_bridges_search_bridge_by_idx(&bridges(), 500), -1);
    EXPECT_NE(captured().find("OUT_OF_RANGE check failed: idx is really out of range (0 500 499)"), std::string::npos) << captured();
}

// Every kind of record that joins a bridge answers the bridge group it was
// loaded with.
TEST_F(BridgesList, BridgeGroupsOfEveryMemberKindAsLoaded) {
    // The group numbers all differ, so an answer taken from the wrong record would show.
    // Sub-interface 1/0/4.10 has no group and is there as the parent of 1/0/4.10.1. The bridges
    // themselves are not in the text, and it still loads.
    ASSERT_EQ(load(candidate(), R"({"interfaces":{"ports":{"gigabitethernet 1/0/5":{"bridge-group":11}},
          "trunks":{"port-channel 2":{"bridge-group":12}},
          "subs":{"gigabitethernet 1/0/3.10":{"bridge-group":13},"gigabitethernet 1/0/4.10":{}},
          "qinqs":{"gigabitethernet 1/0/4.10.1":{"bridge-group":14}}},
        "tunnels":{"gres":{"gre 1":{"mode":"ethernet","bridge-group":15}},"l2tpv3s":{"l2tpv3 1":{"bridge-group":16}},
          "openvpns":{"openvpn 1":{"bridge-group":17}},"subs":{"gre 1.2":{"bridge-group":18}}},
        "mpls":{"l2vpn":{"eomplses":{"p2p A":{"bridge-group":19}}}}})"),
              0)
        << captured();
    const struct {
        const char *name;
        uint32_t group;
    } cases[] = {{"gigabitethernet 1/0/5", 11}, {"port-channel 2", 12}, {"gigabitethernet 1/0/3.10", 13},
                 {"gigabitethernet 1/0/4.10.1", 14}, {"gre 1", 15}, {"l2tpv3 1", 16}, {"openvpn 1", 17}, {"gre 1.2", 18}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(c.name);
        // The node comes back untyped. The group query takes any such node and finds the attribute
        // through the type kept in its header.
        const void *node = ZEXconfig_get_iface_by_desc(candidate(), &d);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(ZEXconfig_bridge_get_bridge_group(node), c.group);
        EXPECT_EQ(ZEXconfig_interfaces_iface_is_bridge_entry(node), 1);
    }
    // This record is found by its active flag and not through an interface descriptor. The text
    // loads just one, so the last active record is the right one.
    const ZEXconfig_mpls_l2vpn_eompls_t *eompls = nullptr;
    for (const auto &e : candidate()->mpls.l2vpn.eomplses.element)
        if (e.hdr.obj_flags & ZEXobject_flag_active) eompls = &e;
    ASSERT_NE(eompls, nullptr);
    EXPECT_EQ(ZEXconfig_bridge_get_bridge_group(eompls), 19u);
}

TEST_F(BridgesList, BridgeGroupsOfAnyInterfaceNode) {
    join(0, 7);
    EXPECT_EQ(ZEXconfig_bridge_get_bridge_group(port(0)), 7u);
    EXPECT_EQ(ZEXconfig_interfaces_iface_is_bridge_entry(port(0)), 1);
    EXPECT_EQ(ZEXconfig_interfaces_iface_is_bridge_entry(port(1)), 0);
    // A loopback has no bridge group.
    SYSLOG_flag_set(SYSLOG_MODULE_ZEX_CONFIG, 1, 1);
    ZEXlog_capture_clear();
    // A type without the attribute gives the same 0xFFFFFFFF that marks a port in no group, so the
    // two differ only in the log.
    EXPECT_EQ(ZEXconfig_bridge_get_bridge_group(&candidate()->interfaces.loopback_list.element[0]), 0xFFFFFFFFu);
    EXPECT_EQ(ZEXconfig_interfaces_iface_is_bridge_entry(&candidate()->interfaces.loopback_list.element[0]), 0);
    EXPECT_NE(captured().find("can't find 'bridge-group' attr in type (53)"), std::string::npos) << captured();

    ZEXobject_error_description_clear(&err);
    // Answers 0 when the node is in the given group. Otherwise it answers -1 and appends the
    // quoted name with a comma, so that a caller can collect several names. A null err is
    // accepted, which is why only the first refused port appears in the text below.
    EXPECT_EQ(ZEXconfig_check_iface_bridge_group(port(0), 7, "gi 1/0/1", &err), 0);
    EXPECT_EQ(ZEXconfig_check_iface_bridge_group(port(0), 8, "gi 1/0/1", &err), -1);
    EXPECT_EQ(ZEXconfig_check_iface_bridge_group(port(1), 8, "gi 1/0/2", nullptr), -1);
    EXPECT_EQ(text(), "'gi 1/0/1', ");
}

// Sub-interface `slot` on the parent port, a member of `group`, on the
// descriptor's unit.
class MemberCount : public zex::test::BridgeTest {
protected:
    void sub(uint32_t slot, uint8_t unit, uint32_t group) {
        ZEXconfig_interfaces_sub_t &s = candidate()->interfaces.subs.element[slot];
        s.hdr.obj_flags |= ZEXobject_flag_active;
        s.iface = desc_of(("gigabitethernet 1/0/1." + std::to_string(slot + 1)).c_str());
        // Must follow desc_of, which fills the whole descriptor. The unit is then set apart from
        // the name so that members can be placed on unit 0, the common part, or on any other unit.
        s.iface.unit = unit;
        s.bridge_group = group;
    }
    int count(const ZEXconfig_bridge_t &b, ZEXobject_units_set units, uint32_t min, uint32_t max, ZEXobject_units_set &out) {
        // Preset to all ones, so a 0 afterwards shows that the function cleared the set itself.
        out = 0xFF;
        return ZEXconfig_bridge_member_count_in_range(&b, &units, min, max, &out);
    }
};

// Bit u of a set stands for unit u. Members on unit 0 count towards each other unit: unit 2 has
// 1000 + 30 = 1030, while unit 1 has 1000 because its own sub-interface belongs to bridge 2. The
// result is 1 within the range, 0 outside it with the failing units in out, and -1 for a bad call.
TEST_F(MemberCount, CountsPerUnitWithTheCommonPart) {
    ZEXconfig_bridge_t &b = add_bridge(1);
    uint32_t slot = 0;
    for (; slot < 1000; ++slot) sub(slot, 0, 1);
    for (uint32_t i = 0; i < 30; ++i) sub(slot++, 2, 1);
    sub(slot++, 1, 2);  // another bridge
    ZEXobject_units_set out;
    EXPECT_EQ(count(b, 0x07, 0, 1024, out), 0);
    EXPECT_EQ(out, 0x04);  // unit 2: 1030
    EXPECT_EQ(count(b, 0x03, 0, 1024, out), 1);
    EXPECT_EQ(out, 0);
    // The maximum is inclusive: 1000 members pass at 1000 and fail at 999. Unit 0 is reported here
    // because no other unit was asked for.
    EXPECT_EQ(count(b, 0x01, 0, 1000, out), 1);
    EXPECT_EQ(count(b, 0x01, 0, 999, out), 0);
    EXPECT_EQ(out, 0x01);
    // The common part above the maximum: every unit asked fails, written without the common part.
    EXPECT_EQ(count(b, 0x07, 0, 900, out), 0);
    EXPECT_EQ(out, 0x06);
    // Below the minimum on a unit.
    EXPECT_EQ(count(b, 0x03, 1001, 2000, out), 0);
    EXPECT_EQ(out, 0x02);
    ZEXlog_capture_clear();
    // A minimum above the maximum is an error of the caller, so the answer is -1 and not "out of
    // range".
    EXPECT_EQ(count(b, 0x03, 5, 4, out), -1);
    EXPECT_NE(captured().find("IS_LT check failed"), std::string::npos) << captured();
}

TEST_F(MemberCount, PhysicalPortsPerUnit) {
    ZEXconfig_bridge_t &b = add_bridge(3, true);
    const ZEXobject_units_set active = *ZEXconfig_get_active_units_set(candidate());
    ZEXobject_units_set out = 0;
    const struct {
        uint32_t members;
        int result;
    } cases[] = {{1, 0}, {2, 1}, {28, 1}};
    for (const auto &c : cases) {
        // Rewrites all 28 ports on each pass, so members from the case before do not add to the
        // count.
        for (uint32_t i = 0; i < 28; ++i) port(i)->bridge_group = i < c.members ? 3 : 0xFFFFFFFFu;
        EXPECT_EQ(ZEXconfig_physical_ports_on_bridge_count_in_range(&b, &active, 2, 28, &out), c.result) << c.members;
    }
    // The last case left 28 members in place, so a maximum of 0 must fail. 0x02 is unit 1.
    EXPECT_EQ(ZEXconfig_physical_ports_on_bridge_count_in_range(&b, &active, 0, 0, &out), 0);
    EXPECT_EQ(out, 0x02);
    const ZEXobject_units_set none = 0;
    // With no units to judge nothing can fail, so an empty set gives 1. A null set is a bad call
    // and gives -1.
    EXPECT_EQ(ZEXconfig_physical_ports_on_bridge_count_in_range(&b, &none, 2, 28, &out), 1);
    EXPECT_EQ(ZEXconfig_physical_ports_on_bridge_count_in_range(&b, nullptr, 2, 28, &out), -1);
}

}  // namespace

namespace {

class BridgesRoundTrip : public zex::test::BridgeTest {};

TEST_F(BridgesRoundTrip, LoadCopySaveKeepsNonDefaultValues) {
    // Most values differ from the initial ones, for example mtu 1400 against 1500, so a field that
    // is lost on the way shows up. The ip-interfaces section belongs to the text because the
    // search by name needs it.
    const std::string in =
        R"({"bridges":{"bridge 2":{"enable":true,"description":"lan","vlan":20,"mtu":1400,"protected-mode":"local",)"
        R"("mac-address":"00:11:22:33:44:55","wifi-tunnels-number-high":990,"unknown-unicast-forward":false,)"
        R"("arp-broadcast-filter-rate":50,"spanning-tree":{"hello-time":3,"max-age":25}},)"
        R"("bridge 12":{"load-average":60,"bypass-mode":true,"promiscuous-ifaces":{"gigabitethernet 1/0/3":{}}}},)"
        R"("ip-interfaces":{"ifaces":{"bridge 2":{},"bridge 12":{"location":"hall"}}}})";
    ASSERT_EQ(load(candidate(), in), 0) << captured();
    const ZEXconfig_bridge_t &b = bridges().element[1];
    EXPECT_TRUE(b.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(b.idx, 1u);
    EXPECT_EQ(b.vlan, 20u);
    EXPECT_EQ(b.protected_mode, 1u);
    EXPECT_EQ(b.stp.hello_time, 3u);
    EXPECT_EQ(bridges().element[11].load_average, 60u);
    EXPECT_EQ(ZEXconfig_bridges_search(&bridges(), "bridge 12", candidate(), &err), 11);
    EXPECT_EQ(ZEXconfig_check_bridges(cfgs(), &bridges(), &err), 0) << text();
    const std::string saved = save(candidate(), "bridges"), ips = save(candidate(), "ip-interfaces");
    EXPECT_NE(saved.find(R"("protected-mode":"local")"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("gigabitethernet 1/0/3")"), std::string::npos) << saved;
    // Bridge 12 keeps the initial mtu of 1500, and values equal to the initial ones are not
    // written.
    EXPECT_EQ(saved.find(R"("mtu":1500)"), std::string::npos) << saved;
    // The closing quote keeps "bridge 12" from matching; only an unused bridge 1 would.
    EXPECT_EQ(saved.find("bridge 1\""), std::string::npos) << saved;

    ASSERT_EQ(ZEXobject_config_copy(running(), candidate(), candidate(), 0), 0);
    EXPECT_EQ(save(running(), "bridges"), saved);
    zex::test::reset_root(temporary());
    ASSERT_EQ(load(temporary(), "{\"bridges\":" + saved + ",\"ip-interfaces\":" + ips + "}"), 0) << captured();
    EXPECT_EQ(save(temporary(), "bridges"), saved);
    // The attribute bytes around the hosted nodes (whose headers hold parent words).
    const auto *t = reinterpret_cast<const uint8_t *>(&temporary()->bridges.element[1]), *c = reinterpret_cast<const uint8_t *>(&b);
    // The two ranges are bounded by the fields wan, mtu and promiscuous_ifaces. Moving a field
    // across one of these changes what is compared. The nested nodes left out here are covered by
    // the comparison of saved text above.
    EXPECT_EQ(memcmp(t + 9, c + 9, offsetof(ZEXconfig_bridge_t, wan) - 9), 0);
    EXPECT_EQ(memcmp(t + offsetof(ZEXconfig_bridge_t, mtu), c + offsetof(ZEXconfig_bridge_t, mtu),
                     offsetof(ZEXconfig_bridge_t, promiscuous_ifaces) - offsetof(ZEXconfig_bridge_t, mtu)), 0);

    // A protected mode that has no text is refused.
    EXPECT_NE(load(candidate(), R"({"bridges":{"bridge 3":{"protected-mode":"all"}}})"), 0);
    EXPECT_STREQ(ZEXconfig_bridge_protected_mode_stringize(2), "radius");
    ZEXlog_capture_clear();
    // An unknown number still gives a printable text, never null, and logs one line. The capture
    // is compared as a whole, so it has to be cleared just before this call.
    EXPECT_STREQ(ZEXconfig_bridge_protected_mode_stringize(7), "unknown");
    EXPECT_EQ(captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_bridge_protected_mode_stringize> Unknown protected mode (7)\n");
}

}  // namespace
