// Sub-interfaces and Q-in-Q sub-interfaces: creation rules, names, filters,
// byte order, delete guards, queries and a load/save round trip.
#include <cstring>
#include <string>

#include "fixture.hpp"
#include "fixture/ip_interfaces.hpp"
#include "fixture/text.hpp"
#include "zexconfig_bf.h"
#include "zex_board.h"
#include "zexconfig/services_system.h"

namespace {

using zex::test::captured;
using zex::test::desc_of;

// Runs the create, delete, filter, byte-order and query functions of the sub-interface and Q-in-Q
// lists against the candidate configuration, and adds nothing to its base but a suite name.
// Parents come first: a Q-in-Q needs its sub-interface, and a port-channel sub-interface needs its
// port-channel. A refusal is judged by the return code together with the text in the error record.
// Elements made in a test stay in the candidate, so later steps of the same test build on earlier
// ones.
class SubTest : public zex::test::SubsTest {};

TEST_F(SubTest, CreateReservesTheElementAndItsIpInterface) {
    ZEXobject_error_description err{};
    const int i = create_sub("gigabitethernet 1/0/1.10", err);
    // The create answers the slot it took, so i indexes the element array below. A negative answer
    // has its reason in err, and the assertion stops the test before a negative index is used.
    ASSERT_GE(i, 0) << err.text;
    const ZEXconfig_interfaces_sub_t &s = subs().element[i];
    EXPECT_TRUE(s.hdr.obj_flags & ZEXobject_flag_active);
    // The VLAN comes from the number behind the dot in the name: 1/0/1.10 gives 10. The values
    // below are initial ones that the name does not supply.
    EXPECT_EQ(s.vlan, 10u);
    EXPECT_EQ(s.mtu, 1500u);
    EXPECT_EQ(s.load_average, 5u);
    EXPECT_EQ(s.netflow_direction, 3u);
    EXPECT_EQ(s.track_id, 0xFFFFFFFFu);
    // The create makes a second object as well, the IP interface of the same name. Later tests
    // rely on the two coming and going together.
    EXPECT_NE(ip_of("gigabitethernet 1/0/1.10"), nullptr);
    EXPECT_STREQ(ZEXconfig_interfaces_sub_name_get(&s), "gigabitethernet 1/0/1.10");
    EXPECT_EQ(ZEXconfig_interfaces_subs_search(&subs(), "gigabitethernet 1/0/1.10", candidate(), &err), i);
    EXPECT_EQ(ZEXconfig_interfaces_subs_search(&subs(), "gigabitethernet 1/0/1.11", candidate(), &err), -1);
    // Creating the same name again answers the element it has.
    EXPECT_EQ(create_sub("gigabitethernet 1/0/1.10", err), i);
    EXPECT_EQ(ZEXconfig_interfaces_subs_element_unit_get(&subs(), i), 1);
    // A free slot has no unit.
    ZEXlog_capture_clear();
    // Slot 2047 is far from the one element made here, so it is still free. The unit is refused
    // with -1 and a logged condition, which is why the captured log is emptied just before.
    EXPECT_EQ(ZEXconfig_interfaces_subs_element_unit_get(&subs(), 2047), -1);
    EXPECT_NE(captured().find("IS_NOT: (0 != ((sub)->obj_flags & ZEXobject_flag_active))"), std::string::npos) << captured();
}

// Each parent gets one obstacle, then the table asks for a sub-interface that runs into it. port()
// counts from 0, so port(3) is gigabitethernet 1/0/4.
TEST_F(SubTest, CreateRefusals) {
    ASSERT_NE(trunk("port-channel 2"), nullptr);
    // gi 1/0/2 switched, gi 1/0/3 member of port-channel 2, gi 1/0/4 with switchport VLANs.
    port(1)->port_mode = ZEXconfig_port_mode_switchport;
    // Membership is a number stored in the port: 2 makes gigabitethernet 1/0/3 a member of the
    // port-channel created above, which the refusal then names.
    port(2)->channel_group = 2;
    ZEXconfig_interfaces_switchport_t &sw = port(3)->switchport;
    sw.pvid = 10;
    // The VLAN sets hold VLAN n at bit n - 1, so VLAN 10 is bit 9. VLAN 10 is both PVID and tagged
    // here; the case for .10 therefore shows which of the two tests comes first.
    ZEXconfig_bf_base_set_bit(&sw.taggeds, 10 - 1);
    ZEXconfig_bf_base_set_bit(&sw.taggeds, 20 - 1);
    ZEXconfig_bf_base_set_bit(&sw.untaggeds, 30 - 1);
    // The reservation sits on gigabitethernet 1/0/6, while the case asks for VLAN 40 on
    // gigabitethernet 1/0/1: an internal usage VLAN of one port blocks the number on another port
    // too.
    port(5)->internal_usage_vlan = 40;
    struct Case {
        const char *name, *text;
    } cases[] = {
        {"gigabit 1/0/1.10", "wrong format: 'gigabit 1/0/1.10'"},
        {"gigabitethernet 2/0/1.10",
         "check 'subinterface': can't create gigabitethernet 2/0/1.10 (interface 'gi 2/0/1' not created)"},
        {"port-channel 3.10", "check 'subinterface': can't create port-channel 3.10 (interface 'po 3' not created)"},
        {"gigabitethernet 1/0/2.10",
         "Can not create sub interface on interface gigabitethernet 1/0/2, set mode routerport or hybrid first"},
        {"gigabitethernet 1/0/3.10", "interface 'gigabitethernet 1/0/3' is used in port-channel 2"},
        // The PVID is tested before the tagged set.
        {"gigabitethernet 1/0/4.10",
         "check 'subinterface': can't create gigabitethernet 1/0/4.10 (this PVID '10' using in the interface gi 1/0/4)"},
        {"gigabitethernet 1/0/4.20",
         "check 'subinterface': can't create gigabitethernet 1/0/4.20 (interface gi 1/0/4 already added as tagged)"},
        {"gigabitethernet 1/0/4.30",
         "check 'subinterface': can't create gigabitethernet 1/0/4.30 (interface gi 1/0/4 already added as untagged)"},
        {"gigabitethernet 1/0/1.40", "VID 40 reserved by 'internal-usage-vlan' in ports"},
    };
    for (const Case &c : cases) {
        ZEXobject_error_description err{};
        // The record is fresh in each turn, so the text compared next can only come from this
        // create.
        EXPECT_EQ(create_sub(c.name, err), -1) << c.name;
        EXPECT_STREQ(err.text, c.text) << c.name;
    }
    // The refused create must leave no IP interface of that name behind.
    EXPECT_EQ(ip_of("gigabitethernet 1/0/4.20"), nullptr);
    ZEXobject_error_description err{};
    // Port 1/0/4 itself is not barred: VLAN 50 is neither its PVID nor in one of its sets, so the
    // same parent accepts it.
    EXPECT_GE(create_sub("gigabitethernet 1/0/4.50", err), 0) << err.text;
}

// A port parent's mode, read from the slot the create found for it, gives
// what the query by descriptor answers: routed and hybrid ports take a
// sub-interface, others are refused with the modes to set, and a port out
// of use fails the query, which the create logs.
TEST_F(SubTest, PortParentModeIsTheQueryByDescriptor) {
    const ZEXconfig_iface_desc_t parent = zex::test::desc_of("gigabitethernet 1/0/7");
    // The three counters are tested at the end, so that the loop cannot pass with one of the
    // branches below never entered.
    int taken = 0, refused = 0, failed = 0;
    // The modes 0 to 7 are the combinations of three bits, because the rule tests the mode with a
    // mask. With routerport as 1 and hybrid as 4, modes 0 and 2 miss the mask and the other six
    // meet it, for example 3, which contains 1.
    for (const uint32_t mode : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u})
        for (const bool on : {true, false}) {
            SCOPED_TRACE(zex::test::cat("mode ", mode, on ? "" : ", out of use"));
            // Starts each turn from a reset candidate. Otherwise the sub-interface made by an
            // earlier accepted turn would still exist, and a create of an existing name answers
            // its slot.
            zex::test::reset_root(candidate());
            ZEXconfig_interfaces_port_t *p = port(6);
            p->port_mode = mode;
            if (!on) p->hdr.obj_flags = static_cast<uint8_t>(p->hdr.obj_flags & ~ZEXobject_flag_active);
            uint32_t asked = 0;
            // The query by descriptor is the yardstick: what the create does below is compared
            // with this answer rather than with a second table of modes.
            const int query = ZEXconfig_interfaces_port_mode_get_by_desc(candidate(), &parent, &asked);
            EXPECT_EQ(query, on ? 0 : -1);
            if (on) {
                EXPECT_EQ(asked, mode);
            }
            // Emptied after the query, so that lines logged by the query itself are not taken for
            // lines of the create.
            ZEXlog_capture_clear();
            ZEXobject_error_description err{};
            const int rc = create_sub("gigabitethernet 1/0/7.100", err);
            const bool logged = captured().find("<ZEXconfig_interfaces_subs_create> ZEXconfig_interfaces_port_mode_get_by_desc failed") !=
                                std::string::npos;
            // The branch order matters: a failed query delivers no mode, so asked may be looked at
            // only once the query has succeeded.
            if (query != 0) {
                EXPECT_EQ(rc, -1);
                EXPECT_TRUE(logged) << captured();
                ++failed;
            } else if (!(asked & (ZEXconfig_port_mode_routerport | ZEXconfig_port_mode_hybrid))) {
                EXPECT_EQ(rc, -1);
                EXPECT_FALSE(logged);
                EXPECT_STREQ(err.text, "Can not create sub interface on interface gigabitethernet 1/0/7, set mode routerport or hybrid first");
                ++refused;
            } else {
                EXPECT_GE(rc, 0) << err.text;
                EXPECT_FALSE(logged);
                ++taken;
            }
            // Puts the port back in use at the end of the turn. After the last turn no further
            // reset follows in this loop.
            p->hdr.obj_flags |= ZEXobject_flag_active;
        }
    EXPECT_GT(taken, 0);
    EXPECT_GT(refused, 0);
    EXPECT_GT(failed, 0);
}

TEST_F(SubTest, PortChannelParentRules) {
    ZEXconfig_interfaces_trunk_t *t = trunk("port-channel 2");
    ASSERT_NE(t, nullptr);
    ZEXobject_error_description err{};
    // A VLAN of the VLAN table blocks a port-channel sub-interface only.
    uint8_t *vlan7 = reinterpret_cast<uint8_t *>(&candidate()->vlans) + sizeof(ZEXobject_header_t) + 6 * 270;
    // The VLAN table is addressed as bytes: the list header, then entries of 270 bytes with VLAN n
    // at index n - 1. VLAN 7 thus starts 6 * 270 = 1620 bytes behind the list header. An entry
    // begins with its own header, so the cast reaches its flags.
    reinterpret_cast<ZEXobject_header_t *>(vlan7)->obj_flags |= ZEXobject_flag_active;
    EXPECT_EQ(create_sub("port-channel 2.7", err), -1);
    EXPECT_STREQ(err.text, "check 'subinterface': can't create port-channel 2.7 (unconfigure VLAN 7 first)");
    EXPECT_GE(create_sub("gigabitethernet 1/0/1.7", err), 0) << err.text;
    // One port anywhere without ingress filtering blocks every port-channel sub-interface.
    port(20)->switchport.ingress_filtering = 0;
    // Port 20 is not a member of port-channel 2, and its setting still blocks the create. The same
    // setting does not stop the sub-interface on a port parent that follows.
    EXPECT_EQ(create_sub("port-channel 2.8", err), -1);
    EXPECT_STREQ(err.text, "check 'subinterface': can't create port-channel 2.8 if ingress filtering disable on some ports");
    EXPECT_GE(create_sub("gigabitethernet 1/0/1.8", err), 0) << err.text;
    // Filtering goes back on, so that it cannot be the reason of the next refusal. That one has to
    // come from the VID reserved on the port-channel.
    port(20)->switchport.ingress_filtering = 1;
    t->internal_usage_vlan = 9;
    EXPECT_EQ(create_sub("port-channel 2.9", err), -1);
    EXPECT_STREQ(err.text, "VID 9 reserved by 'internal-usage-vlan' in port-channel");
    EXPECT_EQ(err.units, 0x1Fu);  // port-channel 2 carries no unit: every unit
    ZEXconfig_interfaces_sub_t *s = sub("port-channel 2.11");
    ASSERT_NE(s, nullptr);
    // The kind in the descriptor tells a port-channel parent from a port parent.
    EXPECT_EQ(s->iface.kind, ZEXconfig_iface_kind_trunk_sub);
}

TEST_F(SubTest, CapacityCountsSubsAndQinqsOfTheUnitsOnly) {
    // 2047 elements in use on unit 2 do not count for a unit-1 sub-interface.
    for (uint32_t i = 0; i < 2047; ++i) {
        // Marks slots 0 to 2046 as used by hand. They share one name, which is enough here because
        // the capacity count looks at the unit in the descriptor.
        subs().element[i].hdr.obj_flags |= ZEXobject_flag_active;
        subs().element[i].iface = desc_of("gigabitethernet 2/0/1.100");
    }
    ZEXobject_error_description err{};
    // Slot 2047 is the only one left, so the create must answer exactly that index. A count over
    // all units would have come close to the limit, but unit 1 has none in use yet.
    EXPECT_EQ(create_sub("gigabitethernet 1/0/1.10", err), 2047) << err.text;
    // On unit 1 (the units set {0, 1}) the 2048 elements in use are too many.
    for (uint32_t i = 0; i < 2047; ++i) subs().element[i].iface = desc_of("gigabitethernet 1/0/1.100");
    // The 2047 filled slots now belong to unit 1, and the element created above in slot 2047 makes
    // 2048. The next create is over the limit.
    EXPECT_EQ(create_sub("gigabitethernet 1/0/1.11", err), -1);
    EXPECT_STREQ(err.text, "check 'subinterface': can't create subinterface, there are more than 2048 Q-in-Q and sub interfaces");
    // The units set is a bit mask: 0x03 has bits 0 and 1 set, the set {0, 1}.
    EXPECT_EQ(err.units, 0x03u);
    // A Q-in-Q counts with the sub-interfaces: 2047 and one Q-in-Q are 2048 on the unit.
    subs().element[0].hdr.obj_flags &= ~ZEXobject_flag_active;
    // Slot 2047 holds gigabitethernet 1/0/1.10, the parent that the Q-in-Q interfaces below need.
    // It must be in use, or their refusal would be about a missing parent.
    ZEXconfig_interfaces_sub_t &parent = subs().element[2047];
    ASSERT_TRUE(parent.hdr.obj_flags & ZEXobject_flag_active);
    // With slot 0 given up, 2047 sub-interfaces remain on the unit and one Q-in-Q fills the limit
    // exactly. The second Q-in-Q is then refused.
    EXPECT_NE(qinq("gigabitethernet 1/0/1.10.1"), nullptr);
    EXPECT_EQ(create_qinq("gigabitethernet 1/0/1.10.2", err), -1);
    EXPECT_STREQ(err.text, "check 'Q-in-Q': can't create gigabitethernet 1/0/1.10.2, there are more than 2048 sub and Q-in-Q interfaces");
    EXPECT_EQ(err.units, 0x03u);
    // Slot 0 is free, so a place in the list is not what is lacking. The refusal comes from the
    // count that both kinds share.
    EXPECT_EQ(create_sub("gigabitethernet 1/0/1.12", err), -1);
    for (uint32_t i = 0; i < 2047; ++i) subs().element[i].hdr.obj_flags &= ~ZEXobject_flag_active;
}

// Without a free IP interface element neither kind is created, and nothing
// of the new interface is left behind.
TEST_F(SubTest, CreateWithoutAFreeIpInterface) {
    ASSERT_NE(sub("gigabitethernet 1/0/1.10"), nullptr);
    // The parent has to exist before the IP interface list is filled, because its own create needs
    // an element of that list too.
    zex::test::fill_ip_interfaces(candidate());
    ZEXobject_error_description err{};
    EXPECT_EQ(create_sub("gigabitethernet 1/0/1.11", err), -1);
    EXPECT_STREQ(err.text, "check 'subinterface': can't create gigabitethernet 1/0/1.11 (no free ip interfaces)");
    // Looks for a half-made element: whatever is still in use must be VLAN 10, the parent, and not
    // the refused 11.
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_SUBS_CNT; ++i) {
        const ZEXconfig_interfaces_sub_t &e = subs().element[i];
        if (e.hdr.obj_flags & ZEXobject_flag_active) {
            EXPECT_EQ(e.iface.vlan1, 10u);
        }
    }
    EXPECT_EQ(create_qinq("gigabitethernet 1/0/1.10.20", err), -1);
    EXPECT_STREQ(err.text, "check 'Q-in-Q': can't create gigabitethernet 1/0/1.10.20 (no free ip interfaces)");
    // Q-in-Q slots are pointers, so a null slot proves that no record was left allocated by the
    // refused create.
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_QINQ_CNT; ++i) EXPECT_EQ(qinqs().element[i], nullptr) << i;
}

// Every Q-in-Q slot taken (by another unit, so that the per-unit capacity
// still allows one more): the list itself is full.
TEST_F(SubTest, QinqListFull) {
    ASSERT_NE(sub("gigabitethernet 1/0/1.10"), nullptr);
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_QINQ_CNT; ++i) {
        // The slots point to heap records, so each one is allocated, initialised with the list as
        // parent, named and only then marked in use. The names run from 2/0/1.10.1 to
        // 2/0/1.10.2048; name_set does not ask for the parent sub-interface.
        auto *q = static_cast<ZEXconfig_interfaces_qinq_t *>(calloc(1, sizeof(ZEXconfig_interfaces_qinq_t)));
        ASSERT_NE(q, nullptr);
        ZEXconfig_init_interfaces_qinq(q, &qinqs());
        ASSERT_EQ(ZEXconfig_interfaces_qinq_name_set(q, ("gigabitethernet 2/0/1.10." + std::to_string(i + 1)).c_str()), 0);
        q->hdr.obj_flags |= ZEXobject_flag_active;
        qinqs().element[i] = q;
    }
    // The list is kept in name order, and filling by number does not give that order: as text, 10
    // comes before 2. The sort restores the order before the create searches the list.
    ASSERT_EQ(ZEXobject_list_sort(&qinqs()), 0);
    ZEXobject_error_description err{};
    EXPECT_EQ(create_qinq("gigabitethernet 1/0/1.10.20", err), -1);
    EXPECT_STREQ(err.text, "Maximum number of Q-in-Q interfaces: 2048, delete some first");
    EXPECT_EQ(ip_of("gigabitethernet 1/0/1.10.20"), nullptr);
}

// Static ARP and ND entries on an interface keep it, and its IP interface
// element, until they go.
TEST_F(SubTest, DeleteGuardsWaitForStaticNeighbours) {
    ZEXconfig_interfaces_sub_t *s = nullptr;
    ZEXconfig_interfaces_qinq_t *q = nullptr;
    ASSERT_TRUE(sub_and_child(s, q));
    // The JSON texts are format strings with one %s for the interface name; what is the part of
    // the refusal that tells the ARP user from the ND user.
    const struct {
        const char *json, *what;
    } users[] = {
        {R"({"system":{"arp":{"static-arps":{"1 10.0.0.5":{"mac-address":"00:11:22:33:44:55","iface":"%s"}}}}})", "ARP entry(ies)"},
        {R"({"system":{"ipv6-nd":{"static-nds":{"1 2001:db8::5":{"mac-address":"00:11:22:33:44:77","iface":"%s"}}}}})",
         "ND entry(ies)"},
    };
    // The Q-in-Q goes first because a sub-interface cannot be deleted while a Q-in-Q stands on it.
    // In the second turn only the static entries can hold the sub-interface.
    for (const char *name : {"gigabitethernet 1/0/1.10.20", "gigabitethernet 1/0/1.10"}) {
        for (const auto &u : users) {
            char json[256];
            snprintf(json, sizeof json, u.json, name);
            ASSERT_EQ(load(candidate(), json), 0) << captured();
            ZEXobject_error_description err{};
            // A second dot behind the first marks a Q-in-Q name: 1/0/1.10.20 has two dots,
            // 1/0/1.10 has one.
            const bool is_qinq = strchr(strchr(name, '.') + 1, '.') != nullptr;
            EXPECT_EQ(is_qinq ? ZEXconfig_interfaces_qinq_default(q, candidate(), &err, 2)
                              : ZEXconfig_interfaces_sub_default(s, candidate(), &err, 0),
                      -1);
            EXPECT_EQ(std::string(err.text), "interface '" + std::string(name) + "' used in " + u.what);
            EXPECT_NE(ip_of(name), nullptr);
            // The entry goes; the next user, or none, decides.
            auto &sys = candidate()->system;
            // The text of the refusal selects the list to empty. Since the entry is taken out
            // here, the next turn meets its own kind of user alone.
            ZEXconfig_static_neighbors_t *list = strstr(u.what, "ARP") ? &sys.arp.static_arps : &sys.ipv6_nd.static_nds;
            for (auto &n : list->element) n.hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
        }
        // With neither user left, the same call succeeds, and the IP interface that the refusals
        // preserved goes with the element.
        ZEXobject_error_description err{};
        EXPECT_EQ(strchr(strchr(name, '.') + 1, '.') ? ZEXconfig_interfaces_qinq_default(q, candidate(), &err, 2)
                                                     : ZEXconfig_interfaces_sub_default(s, candidate(), &err, 0),
                  0)
            << err.text;
        EXPECT_EQ(ip_of(name), nullptr);
    }
}

TEST_F(SubTest, UnitFilter) {
    ZEXconfig_interfaces_subs_filter_t f{};
    // The sub-interface filter takes the form "unit N" with a unit in range. Note that "all" is
    // refused here, although the Q-in-Q filter below accepts it.
    for (const char *bad : {"unit 5", "unit -1", "units 1", "all"}) EXPECT_EQ(ZEXconfig_interfaces_subs_filter_init(&f, bad), -1) << bad;
    ASSERT_EQ(ZEXconfig_interfaces_subs_filter_init(&f, "unit 1"), 0);
    EXPECT_EQ(f.set, 1);
    // The accepted unit becomes a bit in a mask: unit 1 is bit 1, hence 0x02.
    EXPECT_EQ(f.units, 0x02);
    ZEXconfig_interfaces_sub_t *s = sub("gigabitethernet 1/0/1.10");
    ASSERT_NE(s, nullptr);
    // The answer 0 means that the object passes the filter and 1 that it is left out. The element
    // is on unit 1, so it passes "unit 1" but not "unit 0", and a null filter leaves it out.
    EXPECT_EQ(ZEXconfig_interfaces_subs_filter_is_filtered_object(&f, s), 0);
    ASSERT_EQ(ZEXconfig_interfaces_subs_filter_init(&f, "unit 0"), 0);
    EXPECT_EQ(ZEXconfig_interfaces_subs_filter_is_filtered_object(&f, s), 1);
    EXPECT_EQ(ZEXconfig_interfaces_subs_filter_is_filtered_object(nullptr, s), 1);
    // The Q-in-Q list also takes "all".
    ASSERT_EQ(ZEXconfig_interfaces_qinqs_filter_init(&f, "all"), 0);
    EXPECT_EQ(ZEXconfig_interfaces_qinqs_filter_is_filtered_object(&f, s), 0);
    EXPECT_EQ(ZEXconfig_interfaces_qinqs_filter_init(&f, "unit 7"), -1);
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_interfaces_qinqs_filter_init(&f, "every"), -1);
    EXPECT_NE(captured().find("invalid filter str"), std::string::npos);
}

TEST_F(SubTest, ByteOrderSwapsTheKeyFields) {
    // VLAN 258 is 0x0102, whose two bytes differ, so a swap shows as 0x0201. A value with equal
    // bytes would hide it.
    ZEXconfig_interfaces_sub_t *s = sub("gigabitethernet 1/0/3.258");
    ASSERT_NE(s, nullptr);
    // Asking for big order leaves the record as it is; the other value given next swaps the 16-bit
    // fields of the key, so 3 becomes 0x0300.
    EXPECT_EQ(interfaces_sub_bswap(s, ZEXOBJECT_BYTE_ORDER_BIG), 0);
    EXPECT_EQ(s->iface.vlan1, 258);
    EXPECT_EQ(interfaces_sub_bswap(s, 1234), 0);
    EXPECT_EQ(s->iface.vlan1, 0x0201);
    EXPECT_EQ(s->iface.number, 0x0300);
    EXPECT_EQ(s->iface.vlan2, 4095);
    // The vlan field beside the descriptor is not part of the key and keeps its value through the
    // swap.
    EXPECT_EQ(s->vlan, 258u);
}

TEST_F(SubTest, Queries) {
    ASSERT_NE(sub("gigabitethernet 1/0/1.10"), nullptr);
    const ZEXconfig_iface_desc_t p1 = desc_of("gigabitethernet 1/0/1"), p2 = desc_of("gigabitethernet 1/0/2");
    EXPECT_EQ(ZEXconfig_interface_have_sub_interface(&subs(), &p1), 1);
    EXPECT_EQ(ZEXconfig_interface_have_sub_interface(&subs(), &p2), 0);
    // This query takes the parent port and the VLAN apart, whereas the search further down takes
    // the whole sub-interface descriptor.
    EXPECT_EQ(ZEXconfig_interfaces_sub_is_on_iface(&subs(), &p1, 10), 1);
    EXPECT_EQ(ZEXconfig_interfaces_sub_is_on_iface(&subs(), &p1, 11), 0);
    const ZEXconfig_iface_desc_t s = desc_of("gigabitethernet 1/0/1.10");
    EXPECT_GE(ZEXconfig_interfaces_subs_search_sub_by_desc(&subs(), &s), 0);
    const ZEXconfig_iface_desc_t other = desc_of("gigabitethernet 1/0/1.12");
    EXPECT_EQ(ZEXconfig_interfaces_subs_search_sub_by_desc(&subs(), &other), -1);
    ZEXconfig_iface_desc_t child = ZEXconfig_iface_desc_none;
    EXPECT_EQ(ZEXconfig_sub_interface_have_qinq_child(&s, &qinqs(), &child), 0);
    ASSERT_NE(qinq("gigabitethernet 1/0/1.10.20"), nullptr);
    EXPECT_EQ(ZEXconfig_sub_interface_have_qinq_child(&s, &qinqs(), &child), 1);
    EXPECT_STREQ(ZEXconfig_iface_stringize_desc_static(&child, 0), "gigabitethernet 1/0/1.10.20");
    // A missing list answers -1, which keeps it distinct from 0, no child.
    EXPECT_EQ(ZEXconfig_sub_interface_have_qinq_child(&s, nullptr, &child), -1);
}

TEST_F(SubTest, DeleteGuardAndRecreate) {
    ZEXconfig_interfaces_sub_t *s = sub("gigabitethernet 1/0/1.10");
    ASSERT_NE(s, nullptr);
    // A value other than the initial 1500, so that the reset can be seen at the end of the delete.
    s->mtu = 1400;
    ASSERT_NE(qinq("gigabitethernet 1/0/1.10.20"), nullptr);
    ZEXobject_error_description err{};
    // A Q-in-Q child is reported with 1, whereas the static neighbour and invalid record refusals
    // give -1. A caller that tests for negative values alone would miss this one.
    EXPECT_EQ(ZEXconfig_interfaces_sub_default(s, candidate(), &err, 0), 1);
    EXPECT_STREQ(err.text, "can not delete 'gigabitethernet 1/0/1.10', interface used by 'gigabitethernet 1/0/1.10.20'");
    EXPECT_NE(ip_of("gigabitethernet 1/0/1.10"), nullptr);
    ZEXconfig_interfaces_qinq_t *q = qinqs().element[ZEXconfig_qinq_search_by_desc(&qinqs(), &qinqs().element[0]->iface)];
    err = {};
    ASSERT_EQ(ZEXconfig_interfaces_qinq_default(q, candidate(), &err, 2), 0) << err.text;
    EXPECT_EQ(ip_of("gigabitethernet 1/0/1.10.20"), nullptr);
    err = {};
    ASSERT_EQ(ZEXconfig_interfaces_sub_default(s, candidate(), &err, 0), 0) << err.text;
    EXPECT_FALSE(s->hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(s->mtu, 1500u);
    EXPECT_EQ(s->vlan, 4095u);
    EXPECT_EQ(s->iface.kind, ZEXCONFIG_IFACE_KIND_NONE);
    // The delete returns the element to its initial values but keeps its link to the list, so the
    // slot can be taken again by the create that follows.
    EXPECT_EQ(s->hdr.parent, &subs());
    EXPECT_EQ(ip_of("gigabitethernet 1/0/1.10"), nullptr);
    EXPECT_NE(sub("gigabitethernet 1/0/1.10"), nullptr);
    // A record that is not a named sub-interface is refused.
    EXPECT_EQ(ZEXconfig_interfaces_sub_default(&subs().element[2000], candidate(), &err, 0), -1);
    EXPECT_STREQ(err.text, "internal error");
}

// ---- Q-in-Q ------------------------------------------------------------------

TEST_F(SubTest, QinqCreateRefusals) {
    ASSERT_NE(sub("gigabitethernet 1/0/1.10"), nullptr);
    ZEXconfig_interfaces_sub_t *bridged = sub("gigabitethernet 1/0/2.10");
    ASSERT_NE(bridged, nullptr);
    // The obstacles are set after the sub-interfaces exist. A PVID of 10, for one, would have
    // stopped the create of the parent 1/0/5.10 itself.
    bridged->bridge_group = 3;
    ASSERT_NE(sub("gigabitethernet 1/0/4.10"), nullptr);
    port(3)->switchport.general_auto_all = 2;
    ASSERT_NE(sub("gigabitethernet 1/0/5.10"), nullptr);
    port(4)->switchport.pvid = 10;
    ZEXconfig_interfaces_trunk_t *t = trunk("port-channel 2");
    ASSERT_NE(t, nullptr);
    ASSERT_NE(sub("port-channel 2.30"), nullptr);
    // The two automatic settings are told apart by value: 2 on the port leads to the "tagged"
    // refusal, 3 on the port-channel to the "untagged" one.
    t->switchport.general_auto_all = 3;
    struct Case {
        const char *name, *text;
    } cases[] = {
        {"gigabitethernet 1/0/1.11.20", "check 'Q-in-Q': can't create gigabitethernet 1/0/1.11.20 (you must create a subinterface 'gi 1/0/1.11')"},
        {"gigabitethernet 1/0/2.10.20",
         "check 'Q-in-Q': can't create gigabitethernet 1/0/2.10.20 (subinterface 'gi 1/0/2.10' exist in bridge group)"},
        {"gigabitethernet 1/0/4.10.20",
         "check 'Q-in-Q': can't create gigabitethernet 1/0/4.10.20 (interface gi 1/0/4 already added as tagged)"},
        {"gigabitethernet 1/0/5.10.20",
         "check 'Q-in-Q': can't create gigabitethernet 1/0/5.10.20 (this pvid '10' using in the interface gi 1/0/5)"},
        {"port-channel 2.30.5", "check 'Q-in-Q': can't create port-channel 2.30.5 (interface po 2 already added as untagged)"},
        {"gigabit 1/0/1.10.20", "internal error"},
    };
    for (const Case &c : cases) {
        ZEXobject_error_description err{};
        EXPECT_EQ(create_qinq(c.name, err), -1) << c.name;
        EXPECT_STREQ(err.text, c.text) << c.name;
    }
}

TEST_F(SubTest, QinqInternalUsageVlansOfTheirOwnParentKindOnly) {
    ZEXconfig_interfaces_trunk_t *t = trunk("port-channel 2");
    ASSERT_NE(t, nullptr);
    ASSERT_NE(sub("gigabitethernet 1/0/1.10"), nullptr);
    ASSERT_NE(sub("port-channel 2.10"), nullptr);
    // VLAN 10 is reserved on the port-channel only. A Q-in-Q on a port parent with the same VLAN
    // is still accepted, and the mirror case follows.
    t->internal_usage_vlan = 10;
    EXPECT_NE(qinq("gigabitethernet 1/0/1.10.1"), nullptr);
    // 4095 is the value of an unset internal usage VLAN. It clears the port-channel's reservation
    // before the port's own is tried.
    t->internal_usage_vlan = 4095;
    port(7)->internal_usage_vlan = 10;
    EXPECT_NE(qinq("port-channel 2.10.1"), nullptr);
    ZEXobject_error_description err{};
    EXPECT_EQ(create_qinq("gigabitethernet 1/0/1.10.2", err), -1);
    EXPECT_STREQ(err.text, "vid 10 reserved by 'internal-usage-vlan' in ports");
    t->internal_usage_vlan = 10;
    EXPECT_EQ(create_qinq("port-channel 2.10.2", err), -1);
    EXPECT_STREQ(err.text, "vid 10 reserved by 'internal-usage-vlan' in trunks");
}

TEST_F(SubTest, QinqListStaysSortedAndNamed) {
    ASSERT_NE(sub("gigabitethernet 1/0/1.10"), nullptr);
    for (const char *n : {"gigabitethernet 1/0/1.10.30", "gigabitethernet 1/0/1.10.100", "gigabitethernet 1/0/1.10.20"})
        ASSERT_NE(qinq(n), nullptr) << n;
    // Slots follow the names.
    std::string order;
    // The order is that of the text and not of the numbers: 100 comes before 20 because the
    // character 1 sorts before 2.
    for (int i = 0; i < 3; ++i) order += std::string(ZEXconfig_interfaces_qinq_name_get(qinqs().element[i])) + ";";
    EXPECT_EQ(order, "gigabitethernet 1/0/1.10.100;gigabitethernet 1/0/1.10.20;gigabitethernet 1/0/1.10.30;");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ZEXconfig_qinq_search_by_desc(&qinqs(), &qinqs().element[i]->iface), i);
    // Two name-get results stay valid together.
    const char *a = ZEXconfig_interfaces_qinq_name_get(qinqs().element[0]);
    const char *b = ZEXconfig_interfaces_qinq_name_get(qinqs().element[1]);
    EXPECT_NE(a, b);
    EXPECT_STREQ(a, "gigabitethernet 1/0/1.10.100");
    EXPECT_STREQ(b, "gigabitethernet 1/0/1.10.20");
    char *buf = nullptr;
    uint32_t size = 0, len = 0;
    ASSERT_EQ(ZEXconfig_interfaces_qinqs_names_get(candidate(), &qinqs(), "", &buf, &size, &len), 0);
    EXPECT_EQ(std::string(buf, len), "gigabitethernet 1/0/1.10.100 gigabitethernet 1/0/1.10.20 gigabitethernet 1/0/1.10.30 ");
    // The query allocates the buffer and hands it to the caller, who frees it. The used length is
    // in len, and each name is followed by a space.
    free(buf);
    // Deleting the first with re-sort keeps the others found; clear frees the slot.
    ZEXobject_error_description err{};
    // The last argument, 2, asks for the re-sort: the emptied record moves behind the two that
    // remain, which is why slot 2 is the one that is out of use and can be cleared.
    ASSERT_EQ(ZEXconfig_interfaces_qinq_default(qinqs().element[0], candidate(), &err, 2), 0) << err.text;
    EXPECT_STREQ(ZEXconfig_interfaces_qinq_name_get(qinqs().element[0]), "gigabitethernet 1/0/1.10.20");
    EXPECT_FALSE(qinqs().element[2]->hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(ZEXconfig_interfaces_qinqs_clear(&qinqs(), 2), 0);
    EXPECT_EQ(qinqs().element[2], nullptr);
    // The slot is already null, so a second clear is refused instead of freeing again.
    EXPECT_EQ(ZEXconfig_interfaces_qinqs_clear(&qinqs(), 2), -1);
    EXPECT_EQ(ZEXconfig_interfaces_qinqs_element_unit_get(&qinqs(), 1), 1);
    EXPECT_EQ(ZEXconfig_interfaces_qinqs_element_unit_get(&qinqs(), 2), -1);
}

TEST_F(SubTest, QinqByteOrderAndKinds) {
    ASSERT_NE(sub("gigabitethernet 1/0/1.10"), nullptr);
    // 513 is 0x0201 and swaps to 0x0102; the outer VLAN 10 becomes 0x0A00 and the port number 1
    // becomes 0x0100.
    ZEXconfig_interfaces_qinq_t *q = qinq("gigabitethernet 1/0/1.10.513");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(interfaces_qinq_bswap(q, 1234), 0);
    EXPECT_EQ(q->iface.vlan2, 0x0102);
    EXPECT_EQ(q->iface.vlan1, 0x0A00);
    EXPECT_EQ(q->iface.number, 0x0100);
    // Pairs of a parent kind and a Q-in-Q kind as plain numbers. Two parent kinds can share one
    // Q-in-Q kind: 0 and 11 both go with 21, 9 and 18 both with 28.
    struct {
        uint32_t kind, qinq;
        int match;
    } kinds[] = {{0, 21, 1}, {11, 21, 1}, {9, 28, 1}, {18, 28, 1}, {1, 21, 0}, {7, 27, 0}, {10, 30, 0}};
    for (auto k : kinds) EXPECT_EQ(qinq_desc_kind_matches(k.kind, k.qinq), k.match) << k.kind << " " << k.qinq;
}

// ---- Round trip ------------------------------------------------------------------

TEST_F(SubTest, LoadValidateCopySaveWithAddresses) {
    // The port-channel is made beforehand because the loaded text names port-channel 2.20 but does
    // not itself create the parent.
    ASSERT_NE(trunk("port-channel 2"), nullptr);
    const std::string text = R"({"interfaces":{"subs":{
        "gigabitethernet 1/0/1.10":{"description":"to branch","mtu":1400,"netflow_enable":true},
        "port-channel 2.20":{"load-average":30}},
      "qinqs":{"gigabitethernet 1/0/1.10.7":{"mtu":1300},"gigabitethernet 1/0/1.10.30":{"shutdown":true,"mtu":1400}}},
      "ip-interfaces":{"ifaces":{
        "gigabitethernet 1/0/1.10":{"static-addrs":{"10.1.0.1/24":{"secondary":false}}},
        "gigabitethernet 1/0/1.10.7":{"static-addrs":{"10.2.0.1/24":{"secondary":false}}}}}})";
    ASSERT_EQ(load(candidate(), text), 0) << captured();
    ZEXconfig_ip_iface_t *ip = ip_of("gigabitethernet 1/0/1.10.7");
    ASSERT_NE(ip, nullptr);
    EXPECT_NE(ip->static_addrs.element[0], nullptr);
    const std::string first = save(candidate());
    for (const char *key : {"\"port-channel 2.20\"", "\"load-average\":30", "\"gigabitethernet 1/0/1.10.30\"", "\"10.2.0.1/24\"",
                            "\"description\":\"to branch\""})
        EXPECT_NE(first.find(key), std::string::npos) << key << "\n" << first;
    port(12)->channel_group = 2;  // a port-channel needs a member to validate
    port(12)->port_mode = ZEXconfig_port_mode_hybrid;
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &ifs(), &err), 0) << err.text;
    const std::string saved = save(candidate());
    // The saved file lists the interfaces node's children by key ("qinqs",
    // "subs", "trunks"): it reads back as it stands, parents first.
    ASSERT_LT(saved.find("\"qinqs\""), saved.find("\"trunks\""));
    // Load into an emptied root, so that a key missing from the saved text cannot be covered by
    // something left there earlier.
    zex::test::reset_root(temporary());
    ASSERT_EQ(load(temporary(), saved), 0) << captured();
    EXPECT_EQ(save(temporary()), saved);
    EXPECT_EQ(ZEXobject_config_copy(running(), candidate(), candidate(), 0), 0);
    EXPECT_EQ(save(running()), saved);
    auto *rq = reinterpret_cast<ZEXconfig_interfaces_qinqs_t *>(running()->interfaces.qinqs);
    ASSERT_NE(rq->element[0], nullptr);
    // Q-in-Q records are heap records behind pointers. The copy must own its own record, and that
    // record must point to the running list as its parent, not to the candidate's.
    EXPECT_NE(rq->element[0], qinqs().element[0]);
    EXPECT_EQ(rq->element[0]->hdr.parent, rq);
    // The other two roots are emptied again, so that what this test copied and loaded does not
    // stay in them.
    zex::test::reset_root(running());
    zex::test::reset_root(temporary());
}

}  // namespace
