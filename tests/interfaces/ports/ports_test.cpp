// Ports, port-channels and their sub-nodes: initial records, enumerations,
// the lists, interface lookup, the interfaces area check and a save and load
// round trip.
#include <cjson/cJSON.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture/block.hpp"
#include "lh.h"
#include "zex_board.h"
#include "zexconfig_bf.h"
#include "zexconfig_iface.h"
#include "zexconfig_text.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"
#include "zexconfig/routing_igp.h"
#include "error_record.hpp"
#include "zexconfig/switching.h"

namespace {

using zex::test::captured;
using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

using zex::test::desc_of;

// The first place where two saved texts differ, for a readable failure.
std::string first_difference(const std::string &a, const std::string &b) {
    // i stops at the first differing character or at the end of the shorter text, so it is never
    // greater than either length. Both substr calls below therefore start within their text and
    // cannot throw.
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // Equal texts give the empty string, which is what the round-trip tests compare with.
    if (i == a.size() && i == b.size()) return "";
    // Shows up to 80 characters of context before the difference: for i = 200 the extract covers
    // positions 120 to 279, for i = 30 it begins at 0.
    const size_t from = i > 80 ? i - 80 : 0;
    return "at " + std::to_string(i) + ": ..." + a.substr(from, 160) + "\n vs ..." + b.substr(from, 160);
}

// Fixture for the port and port-channel tests. Its helpers work on the candidate configuration and
// come in two sorts: set, create_trunk and new_trunk go through the configuration functions and
// their checks, while add_sub, put_gateway and add_zone write records directly to build a
// situation without running the rules for it.
class PortsTest : public zex::test::BlockTest {
protected:
    ZEXconfig_interfaces_t &ifs() { return candidate()->interfaces; }
    // The index is the slot, counted from 0: port(0) is gigabitethernet 1/0/1 and port(13) is
    // gigabitethernet 1/0/14. A slot without hardware holds null.
    ZEXconfig_interfaces_port_t *port(int i) { return ifs().ports.ports[i]; }

    // Serialises a root to one line of JSON, the form in which the round trip compares
    // configurations.
    std::string save(ZEXconfig_root_t *root) {
        JsonPtr j(cJSON_CreateObject(), &cJSON_Delete);
        EXPECT_EQ(ZEXobject_json_fill_full(root, cfgs(), nullptr, j.get(), 0), 0) << captured();
        // The print returns a heap string or null. Null becomes an empty text, and the string is
        // freed after it has been copied.
        char *t = cJSON_PrintUnformatted(j.get());
        std::string s = t ? t : "";
        free(t);
        return s;
    }
    // Writes an attribute from text through its check, so a refused value is not stored. A null
    // text resets the attribute to its default, which several checks treat differently from a
    // written value.
    int set(void *node, const char *key, const char *text, ZEXobject_error_description *err) {
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, text, err, nullptr);
    }
    int create_trunk(const char *name, ZEXobject_error_description *err) {
        return ZEXconfig_interfaces_trunks_create(&ifs().trunks, name, candidate(), err);
    }
    // A port-channel created as a load does, or null (the failure reported).
    ZEXconfig_interfaces_trunk_t *new_trunk(const char *name) {
        ZEXobject_error_description err{};
        if (create_trunk(name, &err) < 0) {
            ADD_FAILURE() << name << ": " << err.text;
            return nullptr;
        }
        // Takes the slot from the name's descriptor and not from the create's answer, so callers
        // get the record that a lookup by descriptor would give.
        const ZEXconfig_iface_desc_t d = desc_of(name);
        return ifs().trunks.trunks[ZEXconfig_iface_desc_to_trunk(&d)];
    }
    // A sub-interface in use in a list slot, as its own area's create and
    // name-set leave it: the list's change counted as theirs count it.
    ZEXconfig_interfaces_sub_t &add_sub(int slot, const char *name) {
        // No IP interface is made and no creation rule runs, so a test may place a sub-interface
        // that a real create would refuse.
        ZEXconfig_interfaces_sub_t &e = ifs().subs.element[slot];
        e.hdr.obj_flags |= ZEXobject_flag_active;
        e.iface = desc_of(name);
        // The VLAN is held twice, in the descriptor and in its own field. Both must agree, because
        // rules may read either one.
        e.vlan = e.iface.vlan1;
        // Without this count an open index scope would not learn that the list changed, and a
        // lookup could go on answering from the older index.
        zex::core::list_changed(&ifs().subs);
        return e;
    }
    // An IKE gateway record in a slot of the root's gateway list: a heap copy
    // of g, which the list frees as its own when the reset of the next test
    // empties the slot.
    void put_gateway(int slot, ZEXconfig_ike_gateway_t &g, const char *name, const char *assigned, bool in_use = true) {
        memset(&g, 0, sizeof g);
        g.hdr.type = ZEXconfig_type__ike_gateway;
        if (in_use) g.hdr.obj_flags = ZEXobject_flag_active;
        snprintf(g.name, sizeof g.name, "%s", name);
        // Both descriptors start as none, since a zeroed descriptor is not the same as no
        // interface. A gateway without an assigned name must not match a port.
        g.bind_interface = g.assign_interface = ZEXconfig_iface_desc_none;
        if (assigned) g.assign_interface = desc_of(assigned);
        auto &gateways = candidate()->security.ike.gateways;
        auto *copy = static_cast<ZEXconfig_ike_gateway_t *>(malloc(sizeof g));
        memcpy(copy, &g, sizeof g);
        // The earlier occupant is freed first, so a test can fill the same slot twice without
        // losing a record. The caller's g is just the template that is copied.
        free(gateways.gateways[slot]);
        gateways.gateways[slot] = copy;
    }
    // A live security zone in a free slot; the reset of the next test clears it.
    void add_zone(int slot, const char *name, const char *vrf) {
        // An empty vrf puts the zone in the global VRF. The flag is what makes the zone exist; its
        // texts alone do not.
        ZEXconfig_security_zone_t &z = candidate()->security.zones.element[slot];
        z.hdr.obj_flags |= ZEXobject_flag_active;
        snprintf(z.name, sizeof z.name, "%s", name);
        snprintf(z.vrf_instance, sizeof z.vrf_instance, "%s", vrf);
    }
};

TEST_F(PortsTest, FreshPortAndChildrenHoldTheirInitialValues) {
    ZEXconfig_interfaces_port_t *p = port(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->hdr.type, static_cast<uint32_t>(ZEXconfig_type__interfaces_port));
    EXPECT_TRUE(p->hdr.obj_flags & ZEXobject_flag_active);
    // The index equals the slot. Names and searches are derived from it, so the two must not drift
    // apart.
    EXPECT_EQ(p->idx, 0u);
    EXPECT_STREQ(ZEXconfig_interfaces_port_name_get(p), "gigabitethernet 1/0/1");
    EXPECT_EQ(p->speed, 1u);
    EXPECT_EQ(p->duplex, 3u);
    EXPECT_EQ(p->mtu, 1500u);
    EXPECT_EQ(p->port_mode, 1u);
    // 61 stands for membership in no port-channel. It is the value the tests write back to take a
    // port out of its group.
    EXPECT_EQ(p->channel_group, 61u);
    EXPECT_EQ(p->lacp_prio, 32768u);
    EXPECT_EQ(p->lacp_timeout, 2u);
    EXPECT_EQ(p->load_average, 5u);
    // 4095 marks an unset internal usage VLAN, just as all ones mark an unset bridge group and
    // track in the two lines below.
    EXPECT_EQ(p->internal_usage_vlan, 4095u);
    EXPECT_EQ(p->bridge_group, 0xFFFFFFFFu);
    EXPECT_EQ(p->track_id, 0xFFFFFFFFu);
    EXPECT_EQ(p->alarm_rx.threshold_alarm, 90);
    EXPECT_EQ(p->alarm_tx.threshold_ok, 85);
    // Sub-nodes carry their owner, written by the list.
    const ZEXconfig_iface_desc_t own = desc_of("gigabitethernet 1/0/1");
    // Checks of a sub-node receive the sub-node alone, so it must carry its owner: the switchport
    // as a descriptor, spanning tree and monitor as an index.
    EXPECT_EQ(ZEXconfig_iface_desc_cmp(&p->switchport.iface, &own), 0);
    EXPECT_EQ(p->stp.owner_idx, 0u);
    EXPECT_EQ(p->monitor.targets.port_idx, 0u);
    EXPECT_EQ(p->switchport.pvid, 1u);
    EXPECT_EQ(p->switchport.mode, 1u);
    EXPECT_EQ(p->switchport.e1_slot, 0xFFFFFFFFu);
    // Timeslot 0 is left out of the initial set and timeslots 1 to 31 are in it.
    EXPECT_FALSE(ZEXconfig_bf_base_get_bit(&p->switchport.e1_timeslots, 0));
    for (uint32_t ts = 1; ts < 32; ++ts) EXPECT_TRUE(ZEXconfig_bf_base_get_bit(&p->switchport.e1_timeslots, ts)) << ts;
    EXPECT_EQ(p->stp.priority, 128u);
    // Instance ids count from 1 while slots count from 0, so slot i holds id i + 1.
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_MSTIS_CNT; ++i) EXPECT_EQ(p->stp.mst.instances.element[i].id, i + 1);
    EXPECT_EQ(p->port_security.mode, 0u);
    EXPECT_FALSE(p->monitor.targets.element[0].hdr.obj_flags & ZEXobject_flag_active);
    // The default record: index -1 and not in use.
    auto *d = static_cast<ZEXconfig_interfaces_port_t *>(ZEXconfig_interfaces_port_default_get());
    // The default record serves as the pattern for comparison and belongs to no slot; hence the
    // index of all ones and the cleared flag.
    EXPECT_EQ(d->idx, 0xFFFFFFFFu);
    EXPECT_FALSE(d->hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(ifs().trunk_load_balance, 1u);
    EXPECT_EQ(ifs().lacp_system_priority, 32768u);
    EXPECT_EQ(ifs().global_monitor.mode, 1u);
}

TEST_F(PortsTest, EnumerationParsesAreExact) {
    // One row holds the parser, its input, the return code and the value left in the output
    // argument, since the parsers differ in what they leave there after a refusal.
    struct Case {
        int (*parse)(const char *, uint32_t *);
        const char *text;
        int rc;
        uint32_t value;
    };
    // A refused text leaves 0 in most rows, but all ones for the link type and the unknown-address
    // action. The switchport protocol parser refuses none of its inputs here: an unknown or empty
    // text gives 0 with a return code of 0.
    const Case cases[] = {
        {ZEXconfig_interfaces_load_balance_parse, "src-dst-ip-port", 0, 2},
        {ZEXconfig_interfaces_load_balance_parse, "SRC-DST-MAC", -1, 0},
        {ZEXconfig_interfaces_load_balance_parse, "src-dst-mac ", -1, 0},
        {ZEXconfig_interfaces_port_speed_parse, "auto", 0, 1},
        {ZEXconfig_interfaces_port_speed_parse, "100G", 0, 9},
        {ZEXconfig_interfaces_port_speed_parse, "10g", -1, 0},
        {ZEXconfig_interfaces_port_duplex_parse, "half", 0, 2},
        {ZEXconfig_interfaces_port_port_mode_parse, "hybrid", 0, 4},
        {ZEXconfig_interfaces_trunk_negotiation_parse, "100", 0, 2},
        {ZEXconfig_interfaces_switchport_general_auto_all_parse, "taggeds", 0, 2},
        {ZEXconfig_interfaces_switchport_protocol_parse, "802.1ad", 0, 1},
        {ZEXconfig_interfaces_switchport_protocol_parse, "802.1ad ", 0, 0},
        {ZEXconfig_interfaces_switchport_protocol_parse, "", 0, 0},
        {ZEXconfig_interfaces_stp_link_type_parse, "bogus", -1, 0xFFFFFFFFu},
        {ZEXconfig_interfaces_port_security_unknwn_sa_act_parse, "discard-disable", 0, 2},
        {ZEXconfig_interfaces_port_security_unknwn_sa_act_parse, "drop", -1, 0xFFFFFFFFu},
    };
    for (const Case &c : cases) {
        // 77 is no expected result, so the comparison also proves that the parser wrote its
        // output, even when it refused the text.
        uint32_t v = 77;
        EXPECT_EQ(c.parse(c.text, &v), c.rc) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    // Text and parser are not mirror images here: the parser row above takes "taggeds", while the
    // text given back for 2 is "tagged".
    EXPECT_STREQ(ZEXconfig_interfaces_switchport_general_auto_all_stringize(2), "tagged");
    EXPECT_STREQ(ZEXconfig_interfaces_trunk_flowcontrol_stringize(0), "unknown");
    // A priority in use is written as its own number; 241 is no priority and gives the fallback
    // word.
    EXPECT_STREQ(ZEXconfig_interfaces_stp_priority_stringize(240), "240");
    EXPECT_STREQ(ZEXconfig_interfaces_stp_priority_stringize(241), "unknown");
    ZEXlog_capture_clear();
    uint32_t v = 5;
    EXPECT_EQ(ZEXconfig_interfaces_port_speed_parse("fast", &v), -1);
    // The whole log is compared, so a second line for the same refusal would fail too.
    EXPECT_EQ(captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_interfaces_port_speed_parse> unknown speed: 'fast'\n");
}

TEST_F(PortsTest, ListRangesAndGuards) {
    // The four numbers after the list are the unit asked for, the return code and the slot range
    // expected in the two output arguments.
    struct Case {
        int (*fn)(void *, uint32_t, uint32_t *, uint32_t *);
        void *list;
        uint32_t unit;
        int rc;
        uint32_t first, last;
    };
    // A unit has 28 port slots and 12 port-channel slots. Ports of unit 2 are therefore 28 to 55,
    // and port-channels of unit 4 are 48 to 59. Unit 0 has no port range, yet it is the common
    // part of the port-channels, slots 0 to 11.
    const Case cases[] = {
        {ZEXconfig_interfaces_ports_elements_range_get, &ifs().ports, 0, 0, 7, 7},
        {ZEXconfig_interfaces_ports_elements_range_get, &ifs().ports, 2, 1, 28, 55},
        {ZEXconfig_interfaces_ports_elements_range_get, &ifs().ports, 0xFFFFFFFFu, -1, 7, 7},
        {ZEXconfig_interfaces_trunks_elements_range_get, &ifs().trunks, 0, 1, 0, 11},
        {ZEXconfig_interfaces_trunks_elements_range_get, &ifs().trunks, 4, 1, 48, 59},
    };
    for (const Case &c : cases) {
        // Both outputs start at 7, so rows that expect 7 and 7 prove that the function left them
        // alone.
        uint32_t f = 7, l = 7;
        EXPECT_EQ(c.fn(c.list, c.unit, &f, &l), c.rc) << c.unit;
        EXPECT_EQ(f, c.first);
        EXPECT_EQ(l, c.last);
    }
    // Slots beyond the hardware stay empty; clearing one is refused.
    EXPECT_EQ(ifs().ports.ports[28], nullptr);
    EXPECT_EQ(ZEXconfig_interfaces_ports_clear(&ifs().ports, 28), -1);
    // The ports of a unit lie in layout order: 24 gigabit ports take slots 0 to 23, so the second
    // ten-gigabit port is slot 25.
    EXPECT_EQ(ZEXconfig_interfaces_ports_alloc(&ifs().ports, "tengigabitethernet 1/0/2", candidate(), nullptr), 25);
    EXPECT_EQ(ZEXconfig_interfaces_ports_search_port_by_desc(&ifs().ports, &ZEXconfig_iface_desc_none), -1);
}

// The names query lists the number part of each name of one port kind.
TEST_F(PortsTest, NamesQueryListsOneKind) {
    // The filter is a text of words, and the result is the number part of the names, each followed
    // by a space.
    struct Case {
        const char *filter;
        const char *text;
    };
    const Case cases[] = {
        {"te", "1/0/1 1/0/2 1/0/3 1/0/4 "},
        {"te sub qinq", "1/0/1 1/0/2 1/0/2.5 1/0/2.40 1/0/3 1/0/4 "},  // sorted, after their port
        {"local fortygig", "1/0/1 1/0/2 1/0/3 1/0/4 1/0/5 1/0/6 1/0/7 1/0/8 1/0/9 1/0/10 1/0/11 1/0/12 1/0/13 1/0/14 "
                           "1/0/15 1/0/16 1/0/17 1/0/18 1/0/19 1/0/20 1/0/21 1/0/22 1/0/23 1/0/24 "},  // "gi" is tested first
        {"nothing known", ""},
        {"hp", ""},
        {"gi sub", "1/0/1 1/0/2 1/0/2.6 1/0/3 1/0/4 1/0/5 1/0/6 1/0/7 1/0/8 1/0/9 1/0/10 1/0/11 1/0/12 1/0/13 1/0/14 "
                   "1/0/15 1/0/16 1/0/17 1/0/18 1/0/19 1/0/20 1/0/21 1/0/22 1/0/23 1/0/24 "},
    };
    // VLAN 40 lies in the later slot 100 and VLAN 5 in slot 7, and a third sub-interface belongs
    // to another kind. The expected text shows that they are sorted under their port and that the
    // kind filters them.
    add_sub(100, "tengigabitethernet 1/0/2.40");
    add_sub(7, "tengigabitethernet 1/0/2.5");
    add_sub(8, "gigabitethernet 1/0/2.6");
    // The list's descriptor hands the framework the exported names query.
    EXPECT_EQ(ZEXconfig_interfaces_ports_reflection_init()->names_get, &ZEXconfig_interfaces_ports_names_get);
    for (const Case &c : cases) {
        char *buf = nullptr;
        uint32_t size = 0, cur = 0;
        // The query reports success even when nothing matches. In that case the buffer may still
        // be null, which the comparison below allows for.
        EXPECT_EQ(ZEXconfig_interfaces_ports_names_get(candidate(), &ifs().ports, c.filter, &buf, &size, &cur), 0) << c.filter;
        EXPECT_EQ(std::string(buf ? buf : "", cur), c.text) << c.filter;
        free(buf);
    }
    uint32_t size = 0, cur = 0;
    // A missing buffer argument is refused with -1; an unmatched filter is not.
    EXPECT_EQ(ZEXconfig_interfaces_ports_names_get(candidate(), &ifs().ports, "gi", nullptr, &size, &cur), -1);
}

// A host port has no IP interface of its own: search finds it all the same,
// and the names query lists it under its own prefix.
TEST_F(PortsTest, HostPortNeedsNoIpInterface) {
    // Replaces the layout of a unit: 24 gigabit ports, 3 ten-gigabit ports and, in the last slot
    // 27, a host port.
    ZEXconfig_iface_port_layout_entry_t l[ZEXCONFIG_IFACE_PORTS_PER_UNIT];
    for (int i = 0; i < 24; ++i) l[i] = {ZEXconfig_iface_kind_gi, 0, static_cast<uint16_t>(i + 1)};
    for (int i = 0; i < 3; ++i) l[24 + i] = {ZEXconfig_iface_kind_te, 0, static_cast<uint16_t>(i + 1)};
    l[27] = {ZEXconfig_iface_kind_hp, 0, 1};
    ASSERT_EQ(ZEXconfig_iface_port_layout_set(l), 0);
    // The layout is shared by the whole process. The destructor puts the standard one back even
    // when an assertion leaves the test early, so that later tests see the usual port names.
    struct Restore {
        ~Restore() { ZEXconfig_iface_port_layout_set(nullptr); }
    } restore;
    const ZEXconfig_iface_desc_t hp = desc_of("hostport 1/0/1");
    // States the premise first: there is no IP interface for the host port, so the search that
    // follows succeeds without one.
    ASSERT_LT(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &hp), 0);
    EXPECT_EQ(ZEXconfig_interfaces_ports_search(&ifs().ports, "hostport 1/0/1", candidate(), nullptr), 27);
    char *buf = nullptr;
    uint32_t size = 0, cur = 0;
    EXPECT_EQ(ZEXconfig_interfaces_ports_reflection_init()->names_get(candidate(), &ifs().ports, "hp", &buf, &size, &cur), 0);
    EXPECT_EQ(std::string(buf ? buf : "", cur), "1/0/1 ");
    free(buf);
    // An Ethernet port without its IP interface is not found.
    const ZEXconfig_iface_desc_t gi = desc_of("gigabitethernet 1/0/3");
    const int ip = ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &gi);
    ASSERT_GE(ip, 0);
    // The same search is made before and after the IP interface is cleared. Finding slot 2 first
    // shows that the later -1 comes from the missing IP interface.
    EXPECT_EQ(ZEXconfig_interfaces_ports_search(&ifs().ports, "gigabitethernet 1/0/3", candidate(), nullptr), 2);
    ASSERT_EQ(ZEXconfig_ip_ifaces_clear(&candidate()->ip_interfaces.ifaces, static_cast<uint32_t>(ip)), 0);
    EXPECT_EQ(ZEXconfig_interfaces_ports_search(&ifs().ports, "gigabitethernet 1/0/3", candidate(), nullptr), -1);
}

// The port that carries an E1 link is the one whose E1 slot is the link's slot,
// on the link's unit.
TEST_F(PortsTest, PortOfAnE1LinkByItsSlot) {
    // The descriptor begins as that of a port on unit 1 and is then given the kind and the slot of
    // the link, so that unit is the only part kept from the name that matters.
    ZEXconfig_iface_desc_t e1 = desc_of("gigabitethernet 1/0/1");
    e1.kind = 43;
    e1.slot = 2;
    // No port has an E1 slot yet: the initial value is all ones and matches no link.
    EXPECT_EQ(ZEXconfig_interfaces_ports_search_port_by_e1_slot(&ifs().ports, &e1), nullptr);
    port(5)->switchport.e1_slot = 2;
    EXPECT_EQ(ZEXconfig_interfaces_ports_search_port_by_e1_slot(&ifs().ports, &e1), port(5));
    e1.slot = 3;
    EXPECT_EQ(ZEXconfig_interfaces_ports_search_port_by_e1_slot(&ifs().ports, &e1), nullptr);
    // The slot goes back to the matching value, so that the unit alone is wrong in the next
    // lookup.
    e1.slot = 2;
    e1.unit = 2;  // no port of unit 2 exists
    EXPECT_EQ(ZEXconfig_interfaces_ports_search_port_by_e1_slot(&ifs().ports, &e1), nullptr);
    EXPECT_EQ(ZEXconfig_interfaces_ports_search_port_by_e1_slot(&ifs().ports, nullptr), nullptr);
}

TEST_F(PortsTest, PortChannelCreateReuseAndNumberRule) {
    ZEXobject_error_description err{};
    // The answer is the slot of the port-channel, and the record in it is allocated by the create.
    const int idx = create_trunk("port-channel 1", &err);
    ASSERT_GE(idx, 0) << err.text;
    ZEXconfig_interfaces_trunk_t *t = ifs().trunks.trunks[idx];
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(t->speed, 4u);
    EXPECT_EQ(t->negotiation, 3u);
    EXPECT_EQ(t->flowcontrol, 3u);
    EXPECT_EQ(ZEXconfig_interfaces_trunks_search(&ifs().trunks, "port-channel 1", candidate(), nullptr), idx);
    const ZEXconfig_iface_desc_t po = desc_of("port-channel 1");
    EXPECT_EQ(ZEXconfig_interfaces_trunks_search_trunk_by_desc(&ifs().trunks, &po), idx);
    // A reset record stays allocated; create marks it in use again unchanged.
    t->hdr.obj_flags &= ~ZEXobject_flag_active;
    // A search looks at records in use only, so the allocated but inactive record is not found by
    // its name.
    EXPECT_EQ(ZEXconfig_interfaces_trunks_search(&ifs().trunks, "port-channel 1", candidate(), nullptr), -1);
    t->mtu = 1400;
    EXPECT_EQ(create_trunk("port-channel 1", &err), idx);
    // The same pointer and the MTU of 1400 show that the create neither allocated a new record nor
    // set the values back.
    EXPECT_EQ(ifs().trunks.trunks[idx], t);
    EXPECT_EQ(t->mtu, 1400u);
    EXPECT_EQ(ZEXconfig_interfaces_trunks_create(&ifs().trunks, "port channel", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "wrong interface format: 'port channel'");
}

TEST_F(PortsTest, PortChannelAttributeChecks) {
    ZEXobject_error_description err{};
    const int t = create_trunk("port-channel 5", &err);
    ASSERT_GE(t, 0) << err.text;
    ZEXconfig_interfaces_trunk_t *tr = ifs().trunks.trunks[t];
    // The zone must exist before the table runs, because the last row assigns it and the rule
    // looks it up.
    add_zone(3, "dmz", "");
    // The mode is written straight into the record before each row, so a row can test the rule of
    // one mode without passing the checks of a mode change.
    struct Case {
        const char *key, *text;
        uint32_t mode;
        int rc;
        const char *msg;
    };
    // The rows share one port-channel, and accepted values remain stored for the rows below. The
    // values are chosen at the limits: 301 is just above the load-average range, and 1 and 4095
    // are the two reserved VLAN ids.
    const Case cases[] = {
        {"mtu", "9001", 1, -1, "check 'mtu': Cannot set MTU larger than 1500, please enable system jumbo-frames first"},
        {"mtu", "500", 1, -1, "check 'mtu': value is invalid. The correct value is in the range 552-10000 \n"},
        {"mtu", "1400", 1, 0, ""},
        {"firewall_disable", "true", 2, -1, "Can not disable firewall on interface port-channel 5, set mode "},
        {"firewall_disable", "true", 1, 0, ""},
        {"load-average", "301", 1, -1, "check 'load-average': value is invalid. The correct value in range 5-300"},
        {"internal_usage_vlan", "1", 1, -1, "check 'internal-usage-vlan': default vlan id is reserved"},
        {"internal_usage_vlan", "4095", 1, -1, "check 'internal-usage-vlan': vid is not valid"},
        {"internal_usage_vlan", "100", 1, 0, ""},
        {"security-zone", "dmz", 1, 0, ""},
    };
    for (const Case &c : cases) {
        err = {};
        tr->port_mode = c.mode;
        EXPECT_EQ(set(tr, c.key, c.text, &err), c.rc) << c.key << " " << c.text;
        // A position of 0 means that the reason starts with the expected text. With an empty
        // expectation this holds for whatever text there is, so the accepted rows are judged by
        // their return code.
        EXPECT_EQ(std::string(err.text).rfind(c.msg, 0), 0u) << c.key << ": " << err.text;
    }
    // A switched port-channel in a VRF must sit in a bridge group.
    tr->port_mode = 2;
    snprintf(tr->vrf, sizeof tr->vrf, "blue");
    err = {};
    // The VRF was written into the record directly, so the rule is asked on its own, without the
    // VRF existing.
    EXPECT_EQ(ZEXconfig_check_interfaces_trunk_vrf_bridge_group(candidate(), tr, &err), -1);
    EXPECT_STREQ(err.text, "check 'port-channel 5': trunks with mode 'switchport' without bridge-group are forbidden in VRF");
}

TEST_F(PortsTest, LookupByDescriptorAndQueries) {
    const ZEXconfig_iface_desc_t gi = desc_of("gigabitethernet 1/0/2");
    EXPECT_EQ(ZEXconfig_get_iface_by_desc(candidate(), &gi), port(1));
    // Stored without the MTU check, which would have refused 9000 while jumbo frames are off.
    port(1)->mtu = 9000;
    port(1)->shutdown = 1;
    EXPECT_EQ(ZEXconfig_interface_mtu_get(candidate(), &gi), 9000);
    EXPECT_EQ(ZEXconfig_interfaces_get_shutdown_flag(candidate(), &gi), 1);
    // An unset bridge group is all ones in the record and comes back as -1 from the signed answer.
    EXPECT_EQ(ZEXconfig_interfaces_get_bridge_group(candidate(), &gi), -1);
    EXPECT_EQ(ZEXconfig_interfaces_is_exist(&ifs(), &gi), 1);
    EXPECT_EQ(ZEXconfig_search_interfaces_port_by_switchport(&ifs(), &port(1)->switchport), 1);
    EXPECT_STREQ(ZEXconfig_interfaces_get_security_zone(candidate(), &gi), "");
    // A port in mode 1, routed, is not layer 2. Mode 4, hybrid, counts as layer 2 although it can
    // also route.
    EXPECT_EQ(ZEXconfig_interfaces_iface_is_L2(port(1)), 0);
    port(1)->port_mode = 4;
    EXPECT_EQ(ZEXconfig_interfaces_iface_is_L2(port(1)), 1);

    ZEXobject_error_description err{};
    const int t = create_trunk("port-channel 3", &err);
    ASSERT_GE(t, 0) << err.text;
    const ZEXconfig_iface_desc_t po = desc_of("port-channel 3");
    EXPECT_EQ(ZEXconfig_get_iface_by_desc(candidate(), &po), ifs().trunks.trunks[t]);
    EXPECT_EQ(ZEXconfig_interface_mtu_get(candidate(), &po), 1500);
    // The search goes from the embedded switchport back to its owner and answers the owner's slot.
    EXPECT_EQ(ZEXconfig_search_interfaces_trunk_by_switchport(&ifs(), &ifs().trunks.trunks[t]->switchport), t);

    // Kinds without a container are refused; MTU of kinds that carry none is -1.
    ZEXconfig_iface_desc_t se = desc_of("serial 1");
    // Emptied here so that the comparison below sees just the line logged for the serial
    // descriptor.
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_get_iface_by_desc(candidate(), &se), nullptr);
    EXPECT_EQ(captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_get_iface_by_desc> desc type [42] is not supported\n");
    // These kinds give -1 and not 0, so a caller can tell a missing MTU from a number.
    for (const char *name : {"loopback 1", "wireguard 1", "multilink 1", "vlan 5"}) {
        const ZEXconfig_iface_desc_t d = desc_of(name);
        EXPECT_EQ(ZEXconfig_interface_mtu_get(candidate(), &d), -1) << name;
    }
    const ZEXconfig_iface_desc_t oob = desc_of("oob 1/0/1");
    EXPECT_EQ(ZEXconfig_interfaces_get_bridge_group(candidate(), &oob), -1);
}

// Inside an index scope the slot of a sub-interface comes from an index
// kept beside the list; it answers what the walk answers, also after the
// list changed under it: a sub-interface moved to another slot, one removed,
// one added after the index was read, and the same VLAN on another unit.
TEST_F(PortsTest, SubInterfaceSlotIndexAnswersAsTheWalk) {
    using Table = std::vector<std::pair<const char *, int>>;
    // Looks up each name of a table and names the moment in the failure text, because the same
    // tables are used several times.
    const auto expect = [&](const Table &table, const char *when) {
        for (const auto &[name, slot] : table) {
            const ZEXconfig_iface_desc_t d = desc_of(name);
            EXPECT_EQ(ZEXconfig_interfaces_get_sub_idx(&d, &ifs().subs), slot) << when << ": " << name;
        }
    };
    // Clears the flag without counting a change of the list. In change() and further down an
    // add_sub follows each removal, and that call counts the change for both.
    const auto remove = [&](int slot) { ifs().subs.element[slot].hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active); };
    // The slots are out of name order and far apart, so a lookup that answered a position in some
    // sorted order would be noticed.
    add_sub(5, "gigabitethernet 1/0/1.10");
    add_sub(90, "gigabitethernet 2/0/1.10");
    add_sub(12, "port-channel 3.50");
    add_sub(40, "gigabitethernet 1/0/2.10");
    // The last three names do not exist yet: another VLAN on a known port, a known port number on
    // another unit, and another VLAN on a known port-channel.
    const Table before = {
        {"gigabitethernet 1/0/1.10", 5}, {"port-channel 3.50", 12}, {"gigabitethernet 2/0/1.10", 90},
        {"gigabitethernet 1/0/2.10", 40}, {"gigabitethernet 1/0/1.11", -1}, {"gigabitethernet 3/0/1.10", -1},
        {"port-channel 3.51", -1},
    };
    // Against the first table, 1/0/1.10 has moved from slot 5 to slot 3, 1/0/2.10 is gone, and two
    // names that were missing now have the slots 60 and 70.
    const Table after = {
        {"gigabitethernet 1/0/1.10", 3}, {"port-channel 3.50", 12}, {"gigabitethernet 2/0/1.10", 90},
        {"gigabitethernet 1/0/2.10", -1}, {"gigabitethernet 1/0/1.11", 60}, {"gigabitethernet 3/0/1.10", 70},
        {"port-channel 3.51", -1},
    };
    const auto change = [&] {
        remove(5);
        add_sub(3, "gigabitethernet 1/0/1.10");
        remove(40);
        add_sub(60, "gigabitethernet 1/0/1.11");
        add_sub(70, "gigabitethernet 3/0/1.10");
    };
    expect(before, "walk");
    {
        const zex::core::IndexScope scope;
        // The first lookups in the scope build the index, which has to give the same slots as the
        // plain walk just before.
        expect(before, "index");
        change();
        expect(after, "index after the change");
        // Asked a second time on purpose: the first round meets an index that is out of date, this
        // one an index that has been brought up to date.
        expect(after, "index learnt");
    }
    expect(after, "walk after the change");
    // A scope opened after the change reads the list as it stands.
    remove(3);
    add_sub(200, "gigabitethernet 1/0/1.10");
    const zex::core::IndexScope scope;
    const ZEXconfig_iface_desc_t d = desc_of("gigabitethernet 1/0/1.10");
    EXPECT_EQ(ZEXconfig_interfaces_get_sub_idx(&d, &ifs().subs), 200);
}

TEST_F(PortsTest, SubInterfaceIndexNeedsSlotZero) {
    // The name can only give slot 0, so the field is changed by hand to reach the range check.
    ZEXconfig_iface_desc_t d = desc_of("gigabitethernet 1/0/1.5");
    d.slot = 1;
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_interfaces_get_sub_idx(&d, &ifs().subs), -1);
    EXPECT_NE(captured().find("OUT_OF_RANGE check failed: desc->slot"), std::string::npos);
}

TEST_F(PortsTest, AttributeChecksOfPortSecurityAndMtu) {
    ZEXobject_error_description err{};
    ZEXconfig_interfaces_port_t *p = port(0);
    // The port is still routed, its initial mode, and port security needs another one. The reason
    // names the port, which the rule finds through its sub-node.
    EXPECT_EQ(set(&p->port_security, "mode", "lock", &err), -1);
    EXPECT_EQ(std::string(err.text).rfind("Can not configure port security mode on interface gigabitethernet 1/0/1, set mode ", 0), 0u)
        << err.text;
    // A reset is accepted in a mode where a value is refused. Otherwise a port could not be
    // returned to its defaults.
    EXPECT_EQ(set(&p->port_security, "mode", nullptr, &err), 0);
    p->port_mode = 2;
    err = {};
    EXPECT_EQ(set(&p->port_security, "mode", "lock", &err), 0) << err.text;
    EXPECT_EQ(p->port_security.mode, 2u);

    struct MtuCase {
        const char *text;
        uint8_t jumbo;
        int rc;
        const char *msg;
    };
    // The rows sit on both sides of each limit: 551 and 552, 10000 and 10001, and 1500 and 1501
    // with jumbo frames off. 10001 is refused even with jumbo frames on, because the range does
    // not depend on them.
    const MtuCase mtus[] = {
        {"552", 0, 0, ""},
        {"1500", 0, 0, ""},
        {"551", 0, -1, "check 'mtu': value is invalid. The correct value is in the range 552-10000\n"},
        {"10001", 1, -1, "check 'mtu': value is invalid. The correct value is in the range 552-10000\n"},
        {"1501", 0, -1, "check 'mtu': Cannot set MTU larger than 1500, please enable system jumbo-frames first"},
        {"1501", 1, 0, ""},
        {"10000", 1, 0, ""},
    };
    for (const MtuCase &c : mtus) {
        err = {};
        // The jumbo setting belongs to the system node and is read at the moment of the write, so
        // it must be set before the attribute.
        candidate()->system.jumbo = c.jumbo;
        EXPECT_EQ(set(p, "mtu", c.text, &err), c.rc) << c.text << " jumbo " << int(c.jumbo);
        EXPECT_STREQ(err.text, c.msg) << c.text;
    }
}

TEST_F(PortsTest, PortAttributeChecksByTable) {
    ZEXconfig_interfaces_port_t *p = port(0);
    // Gives the neighbour port index 7, so that the same index on the tested port collides and 8
    // does not.
    port(1)->rmon_ether_stats_index = 7;
    struct Case {
        const char *key, *text;
        uint32_t mode;
        int rc;
        const char *msg;  // start of the reason
    };
    // A bridge group of 4294967295 is all ones, the value of no bridge, and is therefore accepted
    // although no such bridge exists. The last row resets an attribute in a mode that refuses a
    // value for it.
    const Case cases[] = {
        {"load-average", "300", 1, 0, ""},
        {"load-average", "4", 1, -1, "check 'load-average': value is invalid. The correct value in range 5-300"},
        {"lacp-prio", "100", 1, -1, "Can not set lacp port priority on interface gigabitethernet 1/0/1, set mode "},
        {"lacp-prio", "100", 2, 0, ""},
        {"lacp-timeout", "short", 4, 0, ""},
        {"lacp-timeout", "short", 1, -1, "Can not set lacp timeout on interface gigabitethernet 1/0/1"},
        {"firewall_disable", "true", 2, -1, "Can not disable firewall on interface gigabitethernet 1/0/1"},
        {"firewall_disable", "true", 4, 0, ""},
        {"rmon-ether-stats-index", "7", 1, -1, "check 'RMON-index': '7' used on interface 'gigabitethernet 1/0/2'"},
        {"rmon-ether-stats-index", "8", 1, 0, ""},
        {"bridge-group", "501", 2, -1, "check 'gigabitethernet 1/0/1': bridge 501 does not exist"},
        {"bridge-group", "0", 2, -1, "check 'gigabitethernet 1/0/1': bridge 0 does not exist"},
        {"bridge-group", "4294967295", 2, 0, ""},
        {"lacp-prio", nullptr, 1, 0, ""},
    };
    for (const Case &c : cases) {
        ZEXobject_error_description err{};
        // Modes 1, 2 and 4 are routed, switched and hybrid. Setting the field directly avoids the
        // mode check, which would list the attributes already stored by earlier rows.
        p->port_mode = c.mode;
        EXPECT_EQ(set(p, c.key, c.text, &err), c.rc) << c.key << " " << (c.text ? c.text : "(reset)");
        EXPECT_EQ(std::string(err.text).rfind(c.msg, 0), 0u) << c.key << ": " << err.text;
    }
}

// A reason written from the start leaves the end pointer where it was, also
// where the new text runs past it, so that the next appended reason goes
// where the earlier text ended.
TEST_F(PortsTest, ReasonsWrittenFromTheStartLeaveTheEndPointer) {
    // The record is not initialised by its declaration, so it has to be cleared before the first
    // append: the append writes at the end pointer.
    ZEXobject_error_description err;
    ZEXobject_error_description_clear(&err);
    zex::err::append(&err, "x: ");
    // The pointer now stands behind the three characters of the prefix. The later reason is much
    // longer and is written over the prefix.
    char *const end = err.end;
    EXPECT_EQ(set(port(0), "load-average", "4", &err), -1);
    EXPECT_STREQ(err.text, "check 'load-average': value is invalid. The correct value in range 5-300");
    EXPECT_EQ(err.end, end);
}

TEST_F(PortsTest, FlowExportTrackAndSpanningTreeChecks) {
    ZEXconfig_interfaces_port_t *p = port(13);
    ZEXobject_error_description err{};
    // The track is checked by the port check, not when the attribute is written.
    const uint32_t none = 0xFFFFFFFFu, zero = 0;
    // All ones mean no track and pass. 0 is taken as a real number, and no track 0 exists. The 4
    // is the size of the value passed.
    EXPECT_EQ(ZEXconfig_check_interfaces_port_track_id(candidate(), p, &none, 4, &err), 0);
    EXPECT_EQ(ZEXconfig_check_interfaces_port_track_id(candidate(), p, &zero, 4, &err), -1);
    EXPECT_STREQ(err.text, "check 'gigabitethernet 1/0/14': 'track 0' does not exist");
    err = {};
    p->port_mode = 2;
    const uint8_t on = 1;
    // The rules for flow export are called directly with a one-byte value. A switched port is
    // refused, a hybrid port passes, and a null value of size 0 is a reset and passes as well.
    EXPECT_EQ(ZEXconfig_check_interfaces_port_netflow_enable(candidate(), p, &on, 1, &err), -1);
    EXPECT_EQ(std::string(err.text).rfind("Can not enable NetFlow on interface gigabitethernet 1/0/14, set mode ", 0), 0u) << err.text;
    p->port_mode = 4;
    err = {};
    EXPECT_EQ(ZEXconfig_check_interfaces_port_sflow_enable(candidate(), p, &on, 1, &err), 0) << err.text;
    EXPECT_EQ(ZEXconfig_check_interfaces_port_netflow_enable(candidate(), p, nullptr, 0, &err), 0);
    // Spanning tree back on a port that has a backup interface, with the
    // global spanning tree running, is refused; with it off it passes.
    auto *backup = reinterpret_cast<ZEXconfig_iface_desc_t *>(p->backup + sizeof(ZEXobject_header_t));
    *backup = desc_of("gigabitethernet 1/0/15");
    // The first byte behind the header of the spanning-tree node is the global switch. The backup
    // descriptor above is found in the same way, directly behind its node's header.
    uint8_t *global = reinterpret_cast<uint8_t *>(&candidate()->spanning_tree) + sizeof(ZEXobject_header_t);
    *global = 1;
    err = {};
    // A null value resets "disable", which means that spanning tree would run on the port again.
    // The rule judges the state after the write, not the present one.
    EXPECT_EQ(ZEXconfig_check_interfaces_stp_disable(candidate(), &p->stp, nullptr, 0, &err), -1);
    EXPECT_STREQ(err.text, "check stp 'disable': master interface 'gi 1/0/14' has enabled backup");
    err = {};
    // The backup interface holds no setting of its own. The rule finds the pairing in port 1/0/14,
    // which names it, and calls it the slave.
    EXPECT_EQ(ZEXconfig_check_interfaces_stp_disable(candidate(), &port(14)->stp, nullptr, 0, &err), -1);
    EXPECT_STREQ(err.text, "check stp 'disable': slave interface 'gi 1/0/15' has enabled backup");
    // The backup port runs spanning tree while the global one is on.
    err = {};
    // The port check takes the slot, 13, and not the record.
    EXPECT_EQ(ZEXconfig_check_interfaces_port(cfgs(), 13, &err), -1);
    EXPECT_STREQ(err.text, "check 'backup': slave interface gi 1/0/15 has enabled STP");
    *global = 0;
    // With the global switch off the same reset passes, and so does the whole port check, although
    // the pairing is still in place.
    EXPECT_EQ(ZEXconfig_check_interfaces_stp_disable(candidate(), &p->stp, nullptr, 0, &err), 0);
    err = {};
    EXPECT_EQ(ZEXconfig_check_interfaces_port(cfgs(), 13, &err), 0) << err.text;
    *backup = ZEXconfig_iface_desc_none;
}

TEST_F(PortsTest, ResetOfAPortTheHardwareHasKeepsItAtInitialValues) {
    ZEXconfig_interfaces_port_t *p = port(4);
    p->mtu = 2000;
    p->port_mode = 2;
    p->switchport.pvid = 30;
    ZEXobject_error_description err{};
    // The three changed values lie in the port and in a sub-node, so the reset has to reach the
    // embedded nodes too.
    EXPECT_EQ(ZEXconfig_interfaces_port_default(p, candidate(), &err, 0), 0) << err.text;
    // The record stays at the same address: pointers to the port of an existing slot outlive a
    // reset. For a port whose hardware is gone this does not hold.
    ASSERT_EQ(port(4), p);
    EXPECT_EQ(p->mtu, 1500u);
    EXPECT_EQ(p->port_mode, 1u);
    EXPECT_EQ(p->switchport.pvid, 1u);
    EXPECT_EQ(p->idx, 4u);
    // The port stays in use with its index, unlike a port-channel, whose reset takes the record
    // out of use and clears the index.
    EXPECT_TRUE(p->hdr.obj_flags & ZEXobject_flag_active);
    const ZEXconfig_iface_desc_t d = desc_of("gigabitethernet 1/0/5");
    EXPECT_GE(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), 0);
    // Sub-node resets give back their initial records; a wrong type is refused.
    p->monitor.remote = 1;
    EXPECT_EQ(ZEXconfig_interfaces_monitor_default(&p->monitor, candidate(), &err, 0), 0);
    EXPECT_EQ(p->monitor.remote, 0);
    // The reset looks at the type in the header, so a spanning-tree node handed to the monitor
    // reset is refused and not overwritten.
    EXPECT_EQ(ZEXconfig_interfaces_monitor_default(&p->stp, candidate(), &err, 0), -1);
    ifs().global_monitor.mode = 2;
    EXPECT_EQ(ZEXconfig_interfaces_global_monitor_default(&ifs().global_monitor, candidate(), &err, 0), 0);
    EXPECT_EQ(ifs().global_monitor.mode, 1u);
    // Not a port record: refused without a text.
    err = {};
    EXPECT_EQ(ZEXconfig_interfaces_port_default(&p->switchport, candidate(), &err, 0), -1);
    EXPECT_STREQ(err.text, "");
}

TEST_F(PortsTest, ResetOfAPortWhoseHardwareIsGoneRemovesIt) {
    // The hardware map outlives the test, so it is put back in the destructor, also when an
    // assertion ends the test early.
    struct Restore {
        ~Restore() { ZEXinterfaces_map_reset(); }
    } restore;
    const ZEXinterfaces_port_t gone{0, 0, 0};
    // The map must say that slot 4 is gone before the reset is called, since the reset decides by
    // the map whether to keep the record or remove it.
    ASSERT_EQ(ZEXinterfaces_map_port_set(4, &gone), 0);
    const ZEXconfig_iface_desc_t d = desc_of("gigabitethernet 1/0/5");
    ASSERT_GE(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), 0);
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_interfaces_port_default(port(4), candidate(), &err, 0), 0) << err.text;
    // The slot is null after the reset, so a pointer taken to the port before must not be used
    // again. The IP interface of the port goes too.
    EXPECT_EQ(port(4), nullptr);
    EXPECT_LT(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), 0);
    EXPECT_NE(port(5), nullptr);  // only that slot goes
    EXPECT_TRUE(ifs().ports.hdr.obj_flags & 4);  // the configuration counts as changed
}

// Only in monitor-only mode does an analyzer port count as one, and then it
// must stay free of routed use.
TEST_F(PortsTest, MonitorOnlyAnalyzerRules) {
    ZEXconfig_interfaces_port_t *p = port(9);
    p->port_mode = 2;
    auto &t = p->monitor.targets.element[0];
    // An active target with a source interface is what makes this port an analyzer; the target
    // alone is not enough in network mode.
    t.hdr.obj_flags |= ZEXobject_flag_active;
    t.iface = desc_of("gigabitethernet 1/0/11");
    // analyzer is what the predicate should answer, rc what the check should return. The first can
    // be 1 while the second still passes.
    struct Case {
        uint32_t mode, port_mode;
        bool drop_ip;
        int analyzer, rc;
        const char *msg;
    };
    // Global mode 1 is network mode and 2 monitor-only. The fourth and fifth rows have the same
    // missing IP interface and differ in this mode alone.
    const Case cases[] = {
        {1, 2, false, 0, 0, ""},
        {2, 2, false, 1, 0, ""},
        {2, 1, false, 1, -1, "Can not enable port monitor on interface gigabitethernet 1/0/10, set mode "},
        {1, 2, true, 0, 0, ""},   // network mode does not look at the IP interface
        {2, 2, true, 1, -1, ""},  // an analyzer unknown to the IP interface list: refused without a text
    };
    const ZEXconfig_iface_desc_t d = desc_of("gigabitethernet 1/0/10");
    for (const Case &c : cases) {
        ifs().global_monitor.mode = c.mode;
        p->port_mode = c.port_mode;
        if (c.drop_ip) {
            const int ip = ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d);
            // The fourth row has already removed the IP interface, and it stays away, so the fifth
            // finds nothing to clear.
            if (ip >= 0) {
                ASSERT_EQ(ZEXconfig_ip_ifaces_clear(&candidate()->ip_interfaces.ifaces, static_cast<uint32_t>(ip)), 0);
            }
        }
        ZEXobject_error_description err{};
        EXPECT_EQ(port_is_mirror_analyzer(candidate(), p), c.analyzer) << c.mode;
        EXPECT_EQ(ZEXconfig_check_interfaces_monitor(cfgs(), &p->monitor, &err), c.rc) << c.mode << " " << c.port_mode;
        EXPECT_EQ(std::string(err.text).rfind(c.msg, 0), 0u) << err.text;
        // A prefix comparison accepts whatever follows an empty expectation, so rows without a
        // reason get an exact comparison here.
        if (!c.msg[0]) {
            EXPECT_STREQ(err.text, "");
        }
    }
}

TEST_F(PortsTest, InternalUsageVlanZoneAndChannelModeChecks) {
    ZEXconfig_interfaces_port_t *p = port(10);
    // Another port already reserves VLAN 3000, which the third row runs into. 3001 shows that the
    // neighbouring number is free.
    port(11)->internal_usage_vlan = 3000;
    add_zone(0, "trusted", "");
    struct Case {
        const char *key, *text;
        int rc;
        const char *msg;
    };
    const Case cases[] = {
        {"internal_usage_vlan", "1", -1, "check 'internal-usage-vlan': default vlan id is reserved"},
        {"internal_usage_vlan", "4095", -1, "check 'internal-usage-vlan': vid is not valid"},
        {"internal_usage_vlan", "3000", -1,
         "check 'internal-usage-vlan': port interface with such internal-usage-vlan already exists: 'gigabitethernet 1/0/12'"},
        {"internal_usage_vlan", "3001", 0, ""},
        {"security-zone", "trusted", 0, ""},
    };
    for (const Case &c : cases) {
        ZEXobject_error_description err{};
        EXPECT_EQ(set(p, c.key, c.text, &err), c.rc) << c.key << " " << c.text;
        EXPECT_STREQ(err.text, c.msg) << c.key;
    }
    ZEXobject_error_description err{};
    // The zone is the one accepted just before, so the bridge group is the sole new obstacle.
    p->bridge_group = 2;
    EXPECT_EQ(set(p, "security-zone", "trusted", &err), -1);
    EXPECT_STREQ(err.text, "check gi 1/0/11 'security-zone': adding bridge member in security zone is not allowed");
    // Ports of one group keep one channel mode. Ports outside any group
    // have no port-channel to name: the refusal is only logged.
    err = {};
    ZEXlog_capture_clear();
    EXPECT_EQ(set(p, "channel_mode", "auto", &err), -1);
    EXPECT_STREQ(err.text, "");
    EXPECT_EQ(captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_check_interfaces_port_channel_mode> "
                          "ZEXconfig_iface_channel_group_to_desc_by_idx failed\n");
    ASSERT_NE(new_trunk("port-channel 3"), nullptr);
    // Both ports join group 3, which now exists, so the refusal can name the port-channel.
    p->channel_group = port(11)->channel_group = 3;
    // The second word is the kind of members already present. It is the opposite of the mode asked
    // for: "auto" meets LAG members and "on" meets LACP members.
    for (const auto &[mode, kind] : {std::pair{"auto", "LAG"}, std::pair{"on", "LACP"}}) {
        // Gives the other port the mode that conflicts: 2 when "on" is asked for, 1 when "auto"
        // is.
        port(11)->channel_mode = std::string(mode) == "on" ? 2 : 1;
        err = {};
        EXPECT_EQ(set(p, "channel_mode", mode, &err), -1) << mode;
        EXPECT_EQ(std::string(err.text), std::string("check 'channel-mode': port 'gi 1/0/11' cannot be added to 'po 3' that has ") +
                                             kind + " member ports");
    }
    // Both ports leave the group, because membership would satisfy the VRF rule that is tested
    // next.
    p->channel_group = port(11)->channel_group = 61;
    // A switched port in a VRF needs a bridge, a channel group or mirroring.
    p->bridge_group = 0xFFFFFFFFu;
    p->port_mode = 2;
    snprintf(p->vrf, sizeof p->vrf, "red");
    err = {};
    // The whole port check is run here, since this rule joins several fields and belongs to no
    // single attribute write.
    EXPECT_EQ(ZEXconfig_check_interfaces_port(cfgs(), 10, &err), -1);
    EXPECT_STREQ(err.text, "check 'gigabitethernet 1/0/11': ports with mode 'switchport' without bridge-group or channel-group or port "
                           "monitor are forbidden in VRF");
}

TEST_F(PortsTest, VrfChangeListsEverythingBoundToTheVrf) {
    ZEXconfig_interfaces_port_t *p = port(15);
    ZEXobject_error_description err{};
    EXPECT_EQ(set(p, "vrf-instance", "nope", &err), -1);
    EXPECT_STREQ(err.text, "check interface gigabitethernet 1/0/16: VRF 'nope' not exist");
    p->port_mode = 2;
    // Two obstacles at once: the reason must collect both lines and not stop at the first.
    p->switchport.pvid = 9;
    snprintf(p->security_zone, sizeof p->security_zone, "dmz");
    err = {};
    // A null value is a return to the global VRF. It is checked like a move to another VRF,
    // because what is bound to the port depends on the present one.
    EXPECT_EQ(ZEXconfig_check_interfaces_port_vrf_instance(candidate(), p, nullptr, 0, &err), -1);
    EXPECT_STREQ(err.text,
                 "check interface gigabitethernet 1/0/16: can not change VRF instance on interface because:\n"
                 "\tconfigured switchport general pvid\n\tused in the security zone 'dmz'\n");
    // 1 is the initial PVID and counts as not configured; the zone name is emptied by its first
    // byte.
    p->switchport.pvid = 1;
    p->security_zone[0] = 0;
    err = {};
    EXPECT_EQ(ZEXconfig_check_interfaces_port_vrf_instance(candidate(), p, nullptr, 0, &err), 0) << err.text;
    // What the record held before: a port's texts replace it, a port-channel's follow it.
    ZEXobject_error_description trunk_err{};
    ASSERT_GE(create_trunk("port-channel 11", &trunk_err), 0) << trunk_err.text;
    const ZEXconfig_iface_desc_t td = desc_of("port-channel 11");
    ZEXconfig_interfaces_trunk_t *t = ifs().trunks.trunks[ZEXconfig_iface_desc_to_trunk(&td)];
    snprintf(t->security_zone, sizeof t->security_zone, "dmz");
    struct Case {
        void *node;
        const void *value;
        const char *text;
    };
    const Case cases[] = {
        {p, "nope", "check interface gigabitethernet 1/0/16: VRF 'nope' not exist"},
        {t, "nope", "earlier; check interface port-channel 11: VRF 'nope' not exist"},
        {t, nullptr, "earlier; check interface port-channel 11: can not change VRF instance on interface because:\n"
                     "\tused in the security zone 'dmz'\n"},
    };
    for (const Case &c : cases) {
        err = {};
        ZEXconfig_snprintf(&err, sizeof err.text, err.text, "earlier; ");
        // The end pointer is set by hand behind the prefix. A port-channel's reason is added at
        // this place, while a port's reason starts again at the beginning of the text.
        err.end = err.text + strlen(err.text);
        // Five bytes are the four letters of the name and its terminator; a reset has no value and
        // size 0.
        const uint32_t size = c.value ? 5 : 0;
        const int rc = c.node == p ? ZEXconfig_check_interfaces_port_vrf_instance(candidate(), c.node, c.value, size, &err)
                                   : ZEXconfig_check_interfaces_trunk_vrf_instance(candidate(), c.node, c.value, size, &err);
        EXPECT_EQ(rc, -1);
        EXPECT_STREQ(err.text, c.text);
    }
}

TEST_F(PortsTest, PortModeChangesListWhatStandsInTheWay) {
    ZEXconfig_interfaces_port_t *p = port(5);
    ZEXobject_error_description err{};
    // A clean routed port may switch and come back.
    EXPECT_EQ(set(p, "port-mode", "switchport", &err), 0) << err.text;
    // Each direction is tried on a port without settings, so the refusals further down come from
    // the settings and not from the change as such.
    EXPECT_EQ(set(p, "port-mode", "routerport", &err), 0) << err.text;
    EXPECT_EQ(set(p, "port-mode", "hybrid", &err), 0) << err.text;
    p->port_mode = 1;
    // Both fields are written directly, and the refusal must name them in its own fixed order,
    // with a tab before each line.
    p->firewall_disable = 1;
    p->netflow_enable = 1;
    auto *wan = reinterpret_cast<ZEXconfig_interfaces_wan_t *>(p->wan);
    wan->dhcp = 1;  // a WAN setting other than "enable" stands in nobody's way
    err = {};
    EXPECT_EQ(set(p, "port-mode", "switchport", &err), -1);
    EXPECT_STREQ(err.text,
                 "check interface gigabitethernet 1/0/6: can not set 'switchport' mode on interface because:\n"
                 "\tconfigured 'ip firewall disable'\n\tconfigured NetFlow\n");
    // With the WAN switch on, its line appears between the firewall and the NetFlow line: the
    // place in the list is fixed and does not depend on which setting came first.
    wan->enable = 1;
    err = {};
    EXPECT_EQ(set(p, "port-mode", "switchport", &err), -1);
    EXPECT_STREQ(err.text,
                 "check interface gigabitethernet 1/0/6: can not set 'switchport' mode on interface because:\n"
                 "\tconfigured 'ip firewall disable'\n\tconfigured WAN load balance\n\tconfigured NetFlow\n");
    // After the refusals the port is still routed, so a refused write has not changed the record.
    EXPECT_EQ(p->port_mode, 1u);
    p->firewall_disable = p->netflow_enable = 0;
    wan->dhcp = wan->enable = 0;
    p->port_mode = 2;
    p->bridge_group = 3;
    p->switchport.pvid = 20;
    // Filled by the parser without the existence check, so VLAN 5 need not be in the VLAN table.
    // The PVID of 20 is stored the same way.
    ASSERT_EQ(ZEXconfig_bf_vlans_parse_refattr(&p->switchport.taggeds, "vlan 5"), 0);
    err = {};
    EXPECT_EQ(set(p, "port-mode", "routerport", &err), -1);
    EXPECT_STREQ(err.text,
                 "check interface gigabitethernet 1/0/6: can not set 'routerport' mode on interface because:\n"
                 "\tconfigured bridge-group\n\tconfigured allowed VLAN(s) tagged\n\tconfigured PVID\n");
    // A routed port-channel feature on a switchport is named by the L3 test.
    err = {};
    const ZEXconfig_iface_desc_t d = desc_of("gigabitethernet 1/0/6");
    // The check goes from the descriptor to the port's mode, still switched here, and refuses it
    // for routed use.
    EXPECT_EQ(ZEXconfig_ip_iface_check_L3_port_mode(candidate(), &d, &err), -1);
    EXPECT_EQ(std::string(err.text).rfind("wrong port mode on interface gigabitethernet 1/0/6, set mode ", 0), 0u) << err.text;
}

// The routing, DHCP, TCP and SLA settings of a port's IP interface each
// stand in the way of a VRF change, a switch to another mode and a
// channel-group, in the order the lists give them.
TEST_F(PortsTest, IpInterfaceSettingsStandInTheWayOfVrfModeAndChannel) {
    ZEXconfig_interfaces_port_t *p = port(15);
    p->port_mode = 1;
    const char *kIp = R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/16":{}}}})";
    JsonPtr j(cJSON_Parse(kIp), &cJSON_Delete);
    // Loading an entry without attributes makes sure that the port's IP interface exists before
    // the settings are written into it.
    ASSERT_EQ(ZEXobject_json_parse(candidate(), j.get(), candidate()), 0) << captured();
    const ZEXconfig_iface_desc_t d = desc_of("gigabitethernet 1/0/16");
    auto &ips = candidate()->ip_interfaces;
    const int ii = ZEXconfig_ip_iface_search_by_desc(&ips, &d);
    ASSERT_GE(ii, 0);
    // The pointer is kept for the whole test; the settings below are switched on and off through
    // it.
    ZEXconfig_ip_iface_t *ip = ips.ifaces.element[ii];
    ZEXconfig_ip_iface_ospf_of(ip)->enable = 1;
    // Two different instance numbers, 7 and 9, so that the reason shows which process each line
    // belongs to.
    ZEXconfig_ip_iface_ospf_of(ip)->instance = 7;
    ZEXconfig_ip_iface_ipv6_ospf_of(ip)->enable = 1;
    ZEXconfig_ip_iface_ipv6_ospf_of(ip)->instance = 9;
    ip->dhcp_client.enable = 1;
    ip->dhcp6_client.enable = 1;
    ip->tcpv6.adjust_mss = 1400;
    ip->sla_responder.cisco_enable = 1;
    ZEXobject_error_description err{};
    // A VRF change is blocked by the routing processes and the address clients. The adjusted MSS
    // and the SLA responder are set as well but do not appear in this list.
    EXPECT_EQ(ZEXconfig_check_interfaces_port_vrf_instance(candidate(), p, nullptr, 0, &err), -1);
    EXPECT_STREQ(err.text,
                 "check interface gigabitethernet 1/0/16: can not change VRF instance on interface because:\n"
                 "\tused in process OSPF 7\n\tused in process OSPFv3 9\n"
                 "\tconfigured IPv6 DHCP client\n\tconfigured DHCP client\n");
    err = {};
    // The mode change has a list of its own in another order: the address clients come first, then
    // OSPF, then the MSS and the responder.
    EXPECT_EQ(set(p, "port-mode", "switchport", &err), -1);
    EXPECT_STREQ(err.text,
                 "check interface gigabitethernet 1/0/16: can not set 'switchport' mode on interface because:\n"
                 "\tconfigured IPv6 DHCP client\n\tconfigured DHCP client\n\tused in process OSPF 7\n"
                 "\tconfigured adjust-mss\n\tconfigured cisco IP SLA responder\n");
    // Switched off, none of them counts.
    ZEXconfig_ip_iface_ospf_of(ip)->enable = 0;
    ZEXconfig_ip_iface_ipv6_ospf_of(ip)->enable = 0;
    ip->dhcp6_client.enable = 0;
    // -1 means that no MSS is set; here 0 would not be the way to switch it off.
    ip->tcpv6.adjust_mss = -1;
    ip->sla_responder.cisco_enable = 0;
    err = {};
    // The DHCP client is deliberately left on, so exactly one line must remain.
    EXPECT_EQ(set(p, "port-mode", "switchport", &err), -1);
    EXPECT_STREQ(err.text,
                 "check interface gigabitethernet 1/0/16: can not set 'switchport' mode on interface because:\n"
                 "\tconfigured DHCP client\n");
    // A switched port whose IP interface still leases an address.
    ASSERT_NE(new_trunk("port-channel 4"), nullptr);
    // Written directly, since the mode check has just refused this very change while the DHCP
    // client is on.
    p->port_mode = 2;
    err = {};
    EXPECT_EQ(set(p, "channel_group", "4", &err), -1);
    EXPECT_STREQ(err.text, "check 'channel-group': interface using l3 attribute\n\texist dhcp ip address(s)\n");
    ip->dhcp_client.enable = 0;
    // The port becomes routed again without a client, and the VRF check that listed four lines at
    // the start now passes.
    p->port_mode = 1;
    err = {};
    EXPECT_EQ(ZEXconfig_check_interfaces_port_vrf_instance(candidate(), p, nullptr, 0, &err), 0) << err.text;
}

TEST_F(PortsTest, ChannelGroupMembershipRules) {
    ZEXobject_error_description err{};
    ASSERT_GE(create_trunk("port-channel 2", &err), 0) << err.text;
    ZEXconfig_interfaces_port_t *p = port(6);
    // Each row gives the group number as text, together with the port's mode and bridge group that
    // are stored before the write.
    struct Case {
        const char *text;
        uint32_t mode, bridge;
        int rc;
        const char *msg;
    };
    // The rows go from the outer rule inwards: the port-channel must exist, the mode must allow
    // membership, a bridge member is refused, and the last row meets them all.
    const Case cases[] = {
        {"5", 2, 0xFFFFFFFFu, -1, "check 'channel-group': interface port-channel with number 5 is not created"},
        {"2", 1, 0xFFFFFFFFu, -1, "Can not set channel-group on interface gigabitethernet 1/0/7, set mode "},
        {"2", 2, 4, -1, "check 'channel-group': it is not allowed to add bridge group member to the channel group"},
        {"2", 2, 0xFFFFFFFFu, 0, ""},  // a layer-3 scan that finds nothing leaves no text behind
    };
    for (const Case &c : cases) {
        err = {};
        p->port_mode = c.mode;
        p->bridge_group = c.bridge;
        EXPECT_EQ(set(p, "channel_group", c.text, &err), c.rc) << c.text;
        if (c.rc == 0) {
            EXPECT_STREQ(err.text, "");
            // The end pointer has to be at the start again too. Text left invisibly behind it
            // would turn up in front of a reason appended later.
            EXPECT_EQ(err.end, err.text);
        } else {
            EXPECT_EQ(std::string(err.text).rfind(c.msg, 0), 0u) << err.text;
        }
    }
    EXPECT_EQ(p->channel_group, 2u);
    // Gigabit members allow 10M to 1000M on their port-channel.
    const ZEXconfig_iface_desc_t pd = desc_of("port-channel 2");
    ZEXconfig_interfaces_trunk_t *tr = ifs().trunks.trunks[ZEXconfig_iface_desc_to_trunk(&pd)];
    err = {};
    // The port-channel's speed is checked against its members, so this works only because port
    // 1/0/7 joined in the last row.
    EXPECT_EQ(set(tr, "speed", "100M", &err), 0) << err.text;
    EXPECT_EQ(set(tr, "speed", "10G", &err), -1);
    // The expectation is the start of the reason; what follows it is not compared here.
    EXPECT_EQ(std::string(err.text).rfind("check 'speed': not permissible speed of '10G' for members of 'po 2'", 0), 0u) << err.text;
}

// The area check stops at the first failing rule and reports that rule's
// reason alone: a member port whose channel-group check passed leaves nothing
// for the port-channel's own refusals to be appended to.
TEST_F(PortsTest, PortChannelRefusalsInTheAreaCheckStandAlone) {
    ZEXconfig_interfaces_trunk_t *tr = new_trunk("port-channel 2");
    ASSERT_NE(tr, nullptr);
    const ZEXconfig_iface_desc_t pd = desc_of("port-channel 2");
    ZEXconfig_interfaces_port_t *p = port(6);
    // Mode and membership are stored directly, so that the area check itself is the first to judge
    // them.
    p->port_mode = 2;
    p->channel_group = 2;
    // The text form is copied into a string at once, because the function returns a static buffer.
    const std::string name = ZEXconfig_iface_stringize_desc_static(&pd, 0);
    // Each row describes the state of the port-channel in full, so no row depends on what the one
    // before it set.
    struct Case {
        const char *what;
        uint32_t mode, mtu;
        const char *vrf;
        std::string text;
    };
    const Case cases[] = {
        {"switched in a VRF without a bridge group", 2, 1500, "blue",
         "check '" + name + "': trunks with mode 'switchport' without bridge-group are forbidden in VRF"},
        {"MTU above 1500 without jumbo frames", 1, 1600, "",
         "check 'mtu': Cannot set MTU larger than 1500, please enable system jumbo-frames first"},
    };
    ZEXobject_error_description err{};
    for (const Case &c : cases) {
        tr->port_mode = c.mode;
        tr->mtu = c.mtu;
        snprintf(tr->vrf, sizeof tr->vrf, "%s", c.vrf);
        // The member gets the same VRF as the port-channel. Differing VRFs would be a second
        // obstacle beside the one under test.
        snprintf(p->vrf, sizeof p->vrf, "%s", c.vrf);
        err = {};
        EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &ifs(), &err), -1) << c.what;
        // Compared as a whole and not by its start, because text left by the member's check is
        // exactly what must not appear.
        EXPECT_EQ(std::string(err.text), c.text) << c.what;
    }
    // With mode, MTU and VRF back in order the same pair passes, which ties the two refusals to
    // the values of the table.
    tr->port_mode = 2;
    tr->mtu = 1500;
    tr->vrf[0] = p->vrf[0] = 0;
    err = {};
    EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &ifs(), &err), 0) << err.text;
}

// A port that takes its MAC address automatically needs an IP address; the
// area check names that rule, and a second such port, by their own reasons.
TEST_F(PortsTest, AutomaticMacAddressRulesInTheAreaCheck) {
    ZEXconfig_interfaces_port_t *p = port(0);
    // The flag is stored directly and the area check finds it, so the rule does not depend on the
    // order in which flag and address are written.
    p->mac_address_auto = 1;
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &ifs(), &err), -1);
    EXPECT_STREQ(err.text,
                 "check gigabitethernet 1/0/1: can't get mac address automatically because the interface does't have an IP address");
    // With an address on the port it passes, until a second port asks too.
    JsonPtr j(cJSON_Parse(R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"192.0.2.1/24":{}}}}}})"),
              &cJSON_Delete);
    ASSERT_NE(j, nullptr);
    ASSERT_EQ(ZEXobject_json_parse(candidate(), j.get(), candidate()), 0) << captured();
    err = {};
    // One static address is enough. Nothing on the port itself has changed since the refusal.
    EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &ifs(), &err), 0) << err.text;
    // The second port has no address either, yet the reason names the first port and the limit of
    // one.
    port(1)->mac_address_auto = 1;
    err = {};
    EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &ifs(), &err), -1);
    EXPECT_EQ(std::string(err.text).rfind("check gigabitethernet 1/0/1: only one interface can get mac address automatically", 0), 0u)
        << err.text;
}

// The VRF that governs a port: its bridge's, else its port-channel's, else
// its own. A bridge that is not created (yet) is in the global VRF: asking
// never fails on it, so that addresses elsewhere still load and validate.
TEST_F(PortsTest, VrfOfAPortFollowsItsBridgeOrPortChannel) {
    ZEXconfig_interfaces_trunk_t *t = new_trunk("port-channel 2");
    ASSERT_NE(t, nullptr);
    // Three sources get three different names in this test, red for the port-channel, own for the
    // port and later blue for the bridge, so the answer tells which source won.
    snprintf(t->vrf, 32, "red");
    ZEXconfig_interfaces_port_t *p = port(4);
    snprintf(p->vrf, sizeof p->vrf, "own");
    const char *vrf = ZEXconfig_interfaces_port_get_vrf_instance(candidate(), p);
    ASSERT_NE(vrf, nullptr);
    EXPECT_STREQ(vrf, "own");
    // The port keeps its own VRF name, but as a member it answers with that of the port-channel.
    p->channel_group = 2;
    vrf = ZEXconfig_interfaces_port_get_vrf_instance(candidate(), p);
    ASSERT_NE(vrf, nullptr);
    EXPECT_STREQ(vrf, "red");
    // The channel group is still 2, so the bridge takes precedence even before it exists, and then
    // gives the empty name of the global VRF.
    p->bridge_group = 3;  // no bridge 3 yet
    vrf = ZEXconfig_interfaces_port_get_vrf_instance(candidate(), p);
    ASSERT_NE(vrf, nullptr);
    EXPECT_STREQ(vrf, "");
    // An address on another interface loads while the bridge is still missing.
    for (const char *text : {R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/2":{"static-addrs":{"192.0.2.1/24":{}}}}}})",
                             R"({"bridges":{"bridge 3":{}}})"}) {
        JsonPtr j(cJSON_Parse(text), &cJSON_Delete);
        ASSERT_NE(j, nullptr);
        ASSERT_EQ(ZEXobject_json_parse(candidate(), j.get(), candidate()), 0) << text << captured();
    }
    // Bridge 3 is element 2 of the table, as bridge numbers count from 1.
    snprintf(candidate()->bridges.element[2].vrf, 32, "blue");
    vrf = ZEXconfig_interfaces_port_get_vrf_instance(candidate(), p);
    ASSERT_NE(vrf, nullptr);
    EXPECT_STREQ(vrf, "blue");
    // 501 lies outside the bridge table. This is answered with null and a log line, unlike bridge
    // 3 before it was created, so a caller has to handle null as well as an empty name.
    p->bridge_group = 501;
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_interfaces_port_get_vrf_instance(candidate(), p), nullptr);
    EXPECT_NE(captured().find("OUT_OF_RANGE check failed"), std::string::npos) << captured();
}

// A port joins a bridge that exists, shares its VRF and is not in bypass
// mode only as a switched port without zone, channel group or address; the
// bridge is read from its own record.
TEST_F(PortsTest, BridgeGroupOfAPortAgainstRealBridges) {
    // The parsed JSON is held by a temporary that lives until the end of the full expression,
    // which covers the load that reads it.
    ASSERT_EQ(ZEXobject_json_parse(candidate(), JsonPtr(cJSON_Parse(R"({"bridges":{"bridge 3":{"enable":true},"bridge 4":{"bypass-mode":true},"bridge 5":{}}})"),
                                                        &cJSON_Delete).get(), candidate()),
              0)
        << captured();
    // Element 4 is bridge 5. Its VRF differs from the empty one of the port, which is what the
    // second row needs.
    snprintf(candidate()->bridges.element[4].vrf, 32, "blue");
    ZEXconfig_interfaces_port_t *p = port(6);
    const std::string n = "check 'gigabitethernet 1/0/7': ";
    struct Case {
        const char *group;
        uint32_t mode;
        const char *zone;
        int rc;
        std::string text;
    };
    // Bridge 4 accepts a routed port because of its bypass mode, whereas bridge 3 refuses the same
    // port. The VRF is compared before this exception could matter for bridge 5.
    const Case cases[] = {
        {"2", 2, "", -1, n + "bridge 2 does not exist"},
        {"5", 2, "", -1, n + "can not add this interface to a bridge, interface and bridge includeed in different VRF"},
        {"4", 1, "", 0, ""},  // bypass mode: nothing more is asked
        {"3", 1, "", -1, "Can not enable bridge-group on interface gigabitethernet 1/0/7, set mode switchport or hybrid first"},
        {"3", 2, "lan", -1, n + "it is not allowed to add security zone member to the bridge"},
        {"3", 2, "", 0, ""},
    };
    for (const Case &c : cases) {
        p->port_mode = c.mode;
        // An empty zone clears the field, so the zone of one row does not reach the next.
        snprintf(p->security_zone, sizeof p->security_zone, "%s", c.zone);
        ZEXobject_error_description err{};
        EXPECT_EQ(set(p, "bridge-group", c.group, &err), c.rc) << c.group << " " << c.mode;
        EXPECT_EQ(std::string(err.text), c.text) << c.group << " " << c.mode;
    }
}

// VRF names that fill their 32-byte fields are compared within the fields.
TEST_F(PortsTest, FullWidthVrfNamesCompareByTheirField) {
    ZEXconfig_interfaces_trunk_t *t = new_trunk("port-channel 2");
    ASSERT_NE(t, nullptr);
    ZEXconfig_interfaces_port_t *p = port(6);
    // 32 characters fill the field completely and leave no room for a terminator. A comparison or
    // a print that looked for one would run into the next field.
    const std::string wide(32, 'w');
    ZEXobject_error_description err{};
    // memcpy is needed here: a print into the field would keep 31 characters and a terminator, and
    // the case would be lost.
    memcpy(p->vrf, wide.data(), 32);
    memcpy(t->vrf, wide.data(), 32);
    // The value passed in has a 33rd byte for its terminator, but the size given below is 32, the
    // width of the field.
    char same[33] = {};
    memcpy(same, wide.data(), 32);
    // The current VRF again is judged as a new one while no such VRF is
    // listed (validation runs the check on the stored value); its name is
    // read within the field.
    err = {};
    EXPECT_EQ(ZEXconfig_check_interfaces_port_vrf_instance(candidate(), p, same, 32, &err), -1);
    EXPECT_EQ(std::string(err.text), "check interface gigabitethernet 1/0/7: VRF '" + wide + "' not exist");
    err = {};
    EXPECT_EQ(ZEXconfig_check_interfaces_trunk_vrf_instance(candidate(), t, same, 32, &err), -1);
    EXPECT_EQ(std::string(err.text), "check interface port-channel 2: VRF '" + wide + "' not exist");
    // A member in the port-channel's VRF carries no VRF line.
    p->port_mode = 2;
    err = {};
    // The member is accepted, so two names without a terminator compare as equal over their 32
    // bytes.
    EXPECT_EQ(set(p, "channel_group", "2", &err), 0) << err.text;
}

TEST_F(PortsTest, PortChannelNeedsAMemberOnItsUnit) {
    ZEXobject_error_description err{};
    const int t = create_trunk("port-channel 6", &err);
    ASSERT_GE(t, 0) << err.text;
    // The port-channel exists and has no member, which is refused by the area check and not when
    // it is created.
    EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &ifs(), &err), -1);
    EXPECT_STREQ(err.text, "check 'port-channel 6': port-channel interface without ports is not allowed");
    port(3)->port_mode = 2;
    port(3)->channel_group = 6;
    EXPECT_EQ(ZEXconfig_interfaces_trunk_members_count(&ifs().ports, 6, ZEXobject_get_all_units_set()), 1);
    // The answer 1 means changed: the candidate has a member in group 6 that the running
    // configuration does not have.
    EXPECT_EQ(ZEXconfig_interfaces_trunk_ports_changed(cfgs(), 6), 1);
    err = {};
    EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &ifs(), &err), 0) << err.text;
}

TEST_F(PortsTest, PortChannelResetIsRefusedWhileAPortIsAMember) {
    ZEXobject_error_description err{};
    const int t = create_trunk("port-channel 4", &err);
    ASSERT_GE(t, 0) << err.text;
    ZEXconfig_interfaces_trunk_t *tr = ifs().trunks.trunks[t];
    // The membership lies in the port alone. The reset has to search the ports for the number 4 to
    // find it.
    port(8)->channel_group = 4;
    EXPECT_EQ(ZEXconfig_interfaces_trunk_default(tr, candidate(), &err, 0), -1);
    EXPECT_STREQ(err.text, "check 'port-channel': you can't delete 'port-channel 4', because there are still 'gi 1/0/9' added to it");
    port(8)->channel_group = 61;
    err = {};
    tr->mtu = 1400;
    EXPECT_EQ(ZEXconfig_interfaces_trunk_default(tr, candidate(), &err, 0), 0) << err.text;
    // The reset keeps the memory and the slot but takes the record out of use, clears its index
    // and removes its IP interface. A pointer to it stays valid, while a search by name no longer
    // finds it.
    EXPECT_EQ(ifs().trunks.trunks[t], tr);
    EXPECT_FALSE(tr->hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(tr->idx, 0xFFFFFFFFu);
    EXPECT_EQ(tr->mtu, 1500u);
    const ZEXconfig_iface_desc_t d = desc_of("port-channel 4");
    EXPECT_LT(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), 0);
    // An inactive record in its slot passes the area check.
    EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &ifs(), &err), 0) << err.text;
}

TEST_F(PortsTest, SwitchportChecksByTable) {
    ZEXconfig_interfaces_port_t *p = port(9);
    ZEXconfig_interfaces_switchport_t *sw = &p->switchport;
    // A row needs two modes: port_mode decides between routed, switched and hybrid, swp_mode is
    // the mode inside the switchport node, where 2 is the E1 mode.
    struct Case {
        const char *key, *text;
        uint32_t port_mode, swp_mode;
        int rc;
        const char *msg;
    };
    // The rows build on each other: the uplink accepted to gigabitethernet 1/0/11 is the reason
    // why the protected-port row after it is refused. Moving rows would change the expected texts.
    const Case cases[] = {
        {"frame-types", "tagged-only", 1, 1, -1, "Can't configure acceptable frame type on interface gigabitethernet 1/0/10, set mode "},
        {"frame-types", "tagged-only", 2, 1, 0, ""},
        {"default-vlan", "true", 4, 1, 0, ""},
        {"e1-crc", "32", 2, 1, -1, "can't configure E1 crc on interface 'gi 1/0/10', enable 'switchport mode e1' first"},
        {"e1-crc", "32", 2, 2, 0, ""},
        {"mode", "e1", 2, 1, -1, "can't set switchport mode e1 because interface 'gi 1/0/10' not fiber or combo port"},
        {"uplink", "gigabitethernet 1/0/10", 2, 1, -1, "check 'uplink': PVE and uplink are the same port"},
        {"uplink", "gigabitethernet 1/0/11", 2, 1, 0, ""},
        {"protected-port", "true", 2, 1, -1,
         "check 'protected-port': can't enable protected-port community isolation,\nuplink isolation to 'gi 1/0/11' is already being used"},
        {"pvid", "4000", 2, 1, -1, "check gigabitethernet 1/0/10 'PVID': vlan with id 4000 does not exist"},
        {"pvid", nullptr, 1, 1, 0, ""},
        {"ingress-filtering", "false", 1, 1, -1, "Can't disable ingress filtering on interface gigabitethernet 1/0/10, set mode "},
        {"ingress-filtering", "false", 4, 1, 0, ""},  // no port-channel sub-interface exists
        {"general-auto-all", "tagged", 1, 1, -1, "Can't add VLAN(s) on interface gigabitethernet 1/0/10, set mode "},
        {"general-auto-all", "tagged", 2, 1, 0, ""},
    };
    for (const Case &c : cases) {
        ZEXobject_error_description err{};
        p->port_mode = c.port_mode;
        // Both modes are set again for each row, since a row such as "mode" writes one of them
        // itself.
        sw->mode = c.swp_mode;
        EXPECT_EQ(set(sw, c.key, c.text, &err), c.rc) << c.key << " " << (c.text ? c.text : "(reset)");
        EXPECT_EQ(std::string(err.text).rfind(c.msg, 0), 0u) << c.key << ": " << err.text;
    }
    // Automatic membership in all VLANs is refused once the port is in a VRF,
    // and the refusal leaves the value as it was.
    {
        ZEXobject_error_description err{};
        sw->general_auto_all = 1;
        // The automatic setting is at 1 and the port in a VRF, so the refused write must leave
        // exactly this 1 behind.
        snprintf(p->vrf, sizeof p->vrf, "red");
        EXPECT_EQ(set(sw, "general-auto-all", "untagged", &err), -1);
        EXPECT_STREQ(err.text, "check 'gigabitethernet 1/0/10': can't set auto-all VLANs when VRF is enabled");
        EXPECT_EQ(sw->general_auto_all, 1u);
        p->vrf[0] = 0;
        // The same rule on a port-channel reads the port-channel's VRF.
        err = {};
        const int idx = create_trunk("port-channel 3", &err);
        ASSERT_GE(idx, 0) << err.text;
        ZEXconfig_interfaces_trunk_t *t = ifs().trunks.trunks[idx];
        // The port-channel must be switched, or the refusal would be about its mode and not about
        // its VRF.
        t->port_mode = 2;
        snprintf(t->vrf, sizeof t->vrf, "blue");
        EXPECT_EQ(set(&t->switchport, "general-auto-all", "tagged", &err), -1);
        EXPECT_STREQ(err.text, "check 'port-channel 3': can't set auto-all VLANs when VRF is enabled");
        t->vrf[0] = 0;
        err = {};
        // Emptying the VRF name is the sole change, and the same write passes.
        EXPECT_EQ(set(&t->switchport, "general-auto-all", "tagged", &err), 0) << err.text;
    }
    // VLAN sets: the VLANs must exist and not be in the other set.
    {
        ZEXobject_error_description err{};
        p->port_mode = 2;
        sw->mode = 1;
        EXPECT_EQ(set(sw, "taggeds", "vlan 7", &err), -1);
        EXPECT_STREQ(err.text, "check gigabitethernet 1/0/10 'tagged': vlan with id 7 does not exist");
        // The table is addressed in bytes: 9 for the list header and 6 entries of 270 bytes before
        // VLAN 7, that is 9 + 1620 = 1629. The entry is marked in use without going through a VLAN
        // create.
        auto *vlan7 = reinterpret_cast<ZEXobject_header_t *>(reinterpret_cast<uint8_t *>(&candidate()->vlans) + 9 + 6 * 270);
        vlan7->obj_flags |= ZEXobject_flag_active;
        err = {};
        EXPECT_EQ(set(sw, "taggeds", "vlan 7", &err), 0) << err.text;
        err = {};
        // VLAN 7 was put in the tagged set just before. The check of one set therefore has to read
        // the other.
        EXPECT_EQ(set(sw, "untaggeds", "vlan 7", &err), -1);
        EXPECT_STREQ(err.text, "check 'untagged': VLAN 7 can't be included in the interface gi 1/0/10 (VLAN '7' added tagged)");
        // VLAN 7 goes again, although the tagged set of the port still names it.
        vlan7->obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    }
    {
        // A fresh MAC-group binding names VLAN 4095, which never exists.
        ZEXobject_error_description err{};
        const uint32_t vlan = 4095;
        // The rule gets the binding and has to find the port through the nodes above it, as the
        // port's name in the reason shows.
        EXPECT_EQ(ZEXconfig_check_interfaces_switchport_mac_group_vlan(candidate(), &sw->mac_groups.element[0], &vlan, 4, &err), -1);
        EXPECT_STREQ(err.text, "check gigabitethernet 1/0/10 'macs-group vlan': vlan with id 4095 does not exist");
    }
    // 0 and 4095 are the values just outside the usable VLAN ids and must not be read as table
    // entries.
    EXPECT_EQ(ZEXconfig_vlan_is_exist(0, candidate()), 0u);
    EXPECT_EQ(ZEXconfig_vlan_is_exist(4095, candidate()), 0u);
    // The community counts only together with the protected-port flag. Until both are set the
    // answer is 0.
    EXPECT_EQ(ZEXconfig_switchport_get_community_idx(sw), 0);
    sw->community = 5;
    sw->protected_port = 1;
    EXPECT_EQ(ZEXconfig_switchport_get_community_idx(sw), 5);
}

TEST_F(PortsTest, InterfacesAreaCheck) {
    ZEXobject_error_description err{};
    ZEXlog_capture_clear();
    // The state every other area check test starts from: if the initial configuration did not
    // pass, their refusals would prove nothing.
    EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &ifs(), &err), 0) << err.text;
    EXPECT_EQ(captured(), "");  // a clean candidate passes without a line
    // A routed analyzer port fails the port check before any port-channel.
    ZEXconfig_interfaces_monitor_target_t &tg = port(0)->monitor.targets.element[0];
    // Port 1/0/1 is still in its initial routed mode, and an active target on it is enough for the
    // refusal.
    tg.hdr.obj_flags |= ZEXobject_flag_active;
    tg.iface = desc_of("gigabitethernet 1/0/3");
    err = {};
    EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &ifs(), &err), -1);
    EXPECT_EQ(std::string(err.text).rfind("Can not enable port monitor on interface gigabitethernet 1/0/1", 0), 0u) << err.text;
    port(0)->port_mode = 2;
    err = {};
    EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &ifs(), &err), 0) << err.text;
    // Monitor-only mode needs an analyzer on every active unit; it has one.
    ifs().global_monitor.mode = 2;
    // The analyzer is the switched port prepared above, so it satisfies monitor-only mode for its
    // unit.
    EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &ifs(), &err), 0) << err.text;
    // The target is taken away while the global mode stays, which leaves the unit without an
    // analyzer.
    tg.hdr.obj_flags &= ~ZEXobject_flag_active;
    err = {};
    EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &ifs(), &err), -1);
    EXPECT_EQ(std::string(err.text).rfind("port monitor check 'mode' failed: monitor is not set for any interface", 0), 0u)
        << err.text;
}

TEST_F(PortsTest, SaveLoadAndCopyKeepNonDefaultValues) {
    ZEXobject_error_description err{};
    ZEXconfig_interfaces_port_t *p = port(2);
    // Stored directly, as are the PVID and the VLAN set below, because the VLANs they name are not
    // in the VLAN table.
    p->port_mode = 2;
    ASSERT_EQ(set(p, "description", "uplink", &err), 0) << err.text;
    ASSERT_EQ(set(p, "speed", "100M", &err), 0) << err.text;
    p->switchport.pvid = 10;  // a stored file may name a VLAN of a later node
    ASSERT_EQ(ZEXconfig_bf_vlans_parse_refattr(&p->switchport.taggeds, "vlan 10-20"), 0);
    ASSERT_EQ(set(&p->stp, "priority", "64", &err), 0) << err.text;
    // Element 2 is instance 3, which is the key looked for in the saved text.
    ASSERT_EQ(set(&p->stp.mst.instances.element[2], "cost", "200", &err), 0) << err.text;
    ASSERT_EQ(set(&p->port_security, "unknown-sa-action", "discard", &err), 0) << err.text;
    ASSERT_EQ(set(&p->lldp, "transmit", "true", &err), 0) << err.text;
    // A target is an element of a list, so it is saved under the name of its source interface and
    // not under an attribute name.
    ZEXconfig_interfaces_monitor_target_t &tg = p->monitor.targets.element[0];
    tg.hdr.obj_flags |= ZEXobject_flag_active;
    tg.iface = desc_of("gigabitethernet 1/0/4");
    tg.direction = 1;
    ifs().trunk_load_balance = 4;
    const int t = create_trunk("port-channel 2", &err);
    ASSERT_GE(t, 0) << err.text;
    // 2 is saved as the text "100". The sample thus covers a numeric value that travels as a word.
    ifs().trunks.trunks[t]->negotiation = 2;
    ifs().trunks.trunks[t]->switchport.frame_types = 2;
    ifs().trunks.trunks[t]->port_mode = 2;
    port(12)->port_mode = 2;  // the port-channel's member
    port(12)->channel_group = 2;

    const std::string first = save(candidate());
    // These keys are looked up before the round trip. If a value were not saved at all, both texts
    // would lack it and still be equal.
    for (const char *key : {"\"trunk-load-balance\":\"src-dst-ip\"", "\"port-channel 2\"", "\"negotiation\":\"100\"",
                            "\"description\":\"uplink\"", "\"instance 3\"", "\"gigabitethernet 1/0/4\"",
                            "\"unknown-sa-action\":\"discard\"", "\"frame-types\":\"tagged-only\""})
        EXPECT_NE(first.find(key), std::string::npos) << key;

    // Load into a fresh root and save again: the same text.
    zex::test::reset_root(temporary());
    JsonPtr j(cJSON_Parse(first.c_str()), &cJSON_Delete);
    ASSERT_NE(j, nullptr);
    ASSERT_EQ(ZEXobject_json_parse(temporary(), j.get(), temporary()), 0) << captured();
    // Compared through first_difference, so a mismatch prints the place and not two complete
    // configurations.
    EXPECT_EQ(first_difference(save(temporary()), first), "");
    // The copy is the second way into another root, and it has to carry the same values as saving
    // and loading.
    EXPECT_EQ(ZEXobject_config_copy(running(), candidate(), candidate(), 0), 0);
    EXPECT_EQ(first_difference(save(running()), first), "");
    err = {};
    EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &ifs(), &err), 0) << err.text;
}

}  // namespace

TEST_F(PortsTest, SecurityZoneMustExistInTheInterfaceVrf) {
    ZEXobject_error_description err{};
    const int ti = create_trunk("port-channel 7", &err);
    ASSERT_GE(ti, 0) << err.text;
    ZEXconfig_interfaces_trunk_t *t = ifs().trunks.trunks[ti];
    ZEXconfig_interfaces_port_t *p = port(4);
    add_zone(5, "lan", "");
    add_zone(9, "blue-dmz", "blue");
    add_zone(12, "gone", "");
    // The zone keeps its name but is out of use, so a lookup by name alone would find it.
    candidate()->security.zones.element[12].hdr.obj_flags &= ~ZEXobject_flag_active;
    // One row serves a port and a port-channel with the same zone, VRF and bridge group; the
    // channel group applies to the port alone.
    struct Case {
        const char *zone, *vrf;
        uint32_t channel_group, bridge;
        int rc;
        const char *port_msg, *trunk_msg;  // names: text form 1 for a port, form 0 for a port-channel
    };
    const uint32_t none = 0xFFFFFFFFu;
    // The rows change one condition at a time: the zone is unknown, out of use, differs in upper
    // and lower case, lies in another VRF, or the interface is a bridge member. The rows with two
    // obstacles show which is reported first.
    const Case cases[] = {
        {"lan", "", 61, none, 0, "", ""},
        {"blue-dmz", "blue", 61, none, 0, "", ""},
        {"wan", "", 61, none, -1, "check gi 1/0/5 'security-zone': specified security zone 'wan' does not exist",
         "check port-channel 7 'security-zone': specified security zone 'wan' does not exist"},
        {"gone", "", 61, none, -1, "check gi 1/0/5 'security-zone': specified security zone 'gone' does not exist",
         "check port-channel 7 'security-zone': specified security zone 'gone' does not exist"},
        {"LAN", "", 61, none, -1, "check gi 1/0/5 'security-zone': specified security zone 'LAN' does not exist",
         "check port-channel 7 'security-zone': specified security zone 'LAN' does not exist"},
        // From the global VRF the zone's VRF is named; from a VRF, the interface's.
        {"blue-dmz", "", 61, none, -1, "check gi 1/0/5 'security-zone': specified security zone 'blue-dmz' is included in the VRF 'blue'",
         "check port-channel 7 'security-zone': specified security zone 'blue-dmz' is included in the VRF 'blue'"},
        {"lan", "red", 61, none, -1, "check gi 1/0/5 'security-zone': specified security zone 'lan' does not exist in the VRF 'red'",
         "check port-channel 7 'security-zone': specified security zone 'lan' does not exist in the VRF 'red'"},
        {"blue-dmz", "red", 61, none, -1,
         "check gi 1/0/5 'security-zone': specified security zone 'blue-dmz' does not exist in the VRF 'red'",
         "check port-channel 7 'security-zone': specified security zone 'blue-dmz' does not exist in the VRF 'red'"},
        // The zone is looked at before the bridge group.
        {"wan", "", 61, 3, -1, "check gi 1/0/5 'security-zone': specified security zone 'wan' does not exist",
         "check port-channel 7 'security-zone': specified security zone 'wan' does not exist"},
        {"lan", "", 61, 3, -1, "check gi 1/0/5 'security-zone': adding bridge member in security zone is not allowed",
         "check port-channel 7 'security-zone': adding bridge member in security zone is not allowed"},
        // A port-channel member is refused before its zone is looked at.
        {"wan", "", 7, none, -1, "check 'security-zone': it is not allowed to add security zone member to the bridge", nullptr},
    };
    for (const Case &c : cases) {
        snprintf(p->vrf, sizeof p->vrf, "%s", c.vrf);
        snprintf(t->vrf, sizeof t->vrf, "%s", c.vrf);
        p->channel_group = c.channel_group;
        p->bridge_group = t->bridge_group = c.bridge;
        err = {};
        EXPECT_EQ(set(p, "security-zone", c.zone, &err), c.rc) << c.zone << " " << c.vrf;
        EXPECT_STREQ(err.text, c.port_msg);
        // The last row is about membership in a port-channel, which a port-channel itself cannot
        // have, so its second half is skipped.
        if (!c.trunk_msg) continue;
        err = {};
        EXPECT_EQ(set(t, "security-zone", c.zone, &err), c.rc) << c.zone << " " << c.vrf;
        EXPECT_STREQ(err.text, c.trunk_msg);
    }
    // The port check runs the rule on the stored zone.
    p->channel_group = 61;
    p->bridge_group = none;
    p->vrf[0] = 0;
    // A zone stored without the write check, as the area check may meet it. The rule has to run
    // again on the stored name.
    snprintf(p->security_zone, sizeof p->security_zone, "wan");
    err = {};
    // Here the reason is searched for the decisive words, wherever they stand in the text.
    EXPECT_EQ(ZEXconfig_check_interfaces(cfgs(), &ifs(), &err), -1);
    EXPECT_NE(std::string(err.text).find("specified security zone 'wan' does not exist"), std::string::npos) << err.text;
}

TEST_F(PortsTest, ShutdownRefusedWhileAnIkeGatewayAssignsTheInterface) {
    ZEXobject_error_description err{};
    const int ti = create_trunk("port-channel 2", &err);
    ASSERT_GE(ti, 0) << err.text;
    ZEXconfig_interfaces_trunk_t *t = ifs().trunks.trunks[ti];
    // Templates for put_gateway, which clears them and puts a heap copy into the list. The list
    // does not refer to this array.
    static ZEXconfig_ike_gateway_t g[4];
    put_gateway(0, g[0], "branch", "gigabitethernet 1/0/3");
    // The second slot assigns a port-channel, so the rule is covered for both kinds of interface.
    put_gateway(1, g[1], "hq", "port-channel 2");
    put_gateway(2, g[2], "idle", "gigabitethernet 1/0/4", false);  // not in use: the walk ends here
    put_gateway(3, g[3], "late", "gigabitethernet 1/0/5");
    struct Case {
        void *node;
        const char *value;
        int rc;
        const char *msg;
    };
    // "false" is refused like "true": the rule does not look at the value but at whether one is
    // written. Port 1/0/5 passes although slot 3 assigns it, because the walk has ended at slot 2.
    const Case cases[] = {
        {port(2), "true", -1, "check shutdown: Interface 'gigabitethernet 1/0/3' used on IKE gateway 'branch' as local interface"},
        {port(2), "false", -1, "check shutdown: Interface 'gigabitethernet 1/0/3' used on IKE gateway 'branch' as local interface"},
        {port(2), nullptr, 0, ""},  // a reset is not a write of a value
        {t, "true", -1, "check shutdown: Interface 'port-channel 2' used on IKE gateway 'hq' as local interface"},
        {t, "false", -1, "check shutdown: Interface 'port-channel 2' used on IKE gateway 'hq' as local interface"},
        {port(3), "true", 0, ""},
        {port(4), "true", 0, ""},
        {port(0), "true", 0, ""},
    };
    for (const Case &c : cases) {
        err = {};
        EXPECT_EQ(set(c.node, "shutdown", c.value, &err), c.rc) << c.msg;
        EXPECT_STREQ(err.text, c.msg);
    }
    // An empty slot ends the walk as well.
    put_gateway(2, g[2], "idle", nullptr);
    // Slot 2 has just been put in use and slot 3 still assigns gigabitethernet 1/0/5. The null in
    // slot 1 ends the walk before both, so that port passes below.
    free(candidate()->security.ike.gateways.gateways[1]);
    candidate()->security.ike.gateways.gateways[1] = nullptr;
    err = {};
    EXPECT_EQ(set(t, "shutdown", "true", &err), 0) << err.text;
    err = {};
    EXPECT_EQ(set(port(4), "shutdown", "true", &err), 0) << err.text;
}

TEST_F(PortsTest, RulesThatReadTheSubInterfaceList) {
    ZEXobject_error_description err{};
    const int ti = create_trunk("port-channel 3", &err);
    ASSERT_GE(ti, 0) << err.text;
    ZEXconfig_interfaces_trunk_t *t = ifs().trunks.trunks[ti];
    // The list slots 7 and 20 have no relation to the ports. The rules must go by the descriptor
    // of each element.
    add_sub(7, "gigabitethernet 1/0/1.200");
    add_sub(20, "gigabitethernet 1/0/2.300");
    ifs().subs.element[20].hdr.obj_flags &= ~ZEXobject_flag_active;  // not in use: never seen
    ZEXconfig_interfaces_port_t *p = port(0);
    // The VLAN attributes need a switched interface, so the mode cannot be the reason of a refusal
    // here.
    p->port_mode = port(1)->port_mode = t->port_mode = 2;
    struct Case {
        void *node;
        const char *key, *text;
        int rc;
        const char *msg;
    };
    // An internal usage VLAN collides with a sub-interface on a different port, as the first row
    // shows. PVID and VLAN sets collide only with a sub-interface of their own port: 200 is
    // accepted on port 1/0/2. The range 199-201 is refused for its middle VLAN.
    const Case cases[] = {
        {port(5), "internal_usage_vlan", "200", -1, "check 'internal-usage-vlan': subinterface with such vid already exists"},
        {t, "internal_usage_vlan", "200", -1, "check 'internal-usage-vlan': subinterface with such vid already exists"},
        {port(5), "internal_usage_vlan", "300", 0, ""},
        {&p->switchport, "pvid", "200", -1, "check 'PVID': can't set PVID 200 (using subinterface gi 1/0/1.200)"},
        {&port(1)->switchport, "pvid", "200", 0, ""},  // the sub-interface of another port
        {&p->switchport, "taggeds", "199-201", -1,
         "check 'tagged': VLAN 200 can't be included in the interface gi 1/0/1 (exist subinterface 'gi 1/0/1.200')"},
        {&p->switchport, "untaggeds", "200", -1,
         "check 'untagged': VLAN 200 can't be included in the interface gi 1/0/1 (exist subinterface 'gi 1/0/1.200')"},
        {&port(1)->switchport, "taggeds", "200", 0, ""},
        {&port(1)->switchport, "ingress-filtering", "false", 0, ""},
    };
    // The VLANs must exist, or the sets would be refused for a missing VLAN before the
    // sub-interfaces are considered. VLAN 199 is found at byte 9 + 198 * 270 = 53469.
    for (int v : {199, 200, 201})  // VLAN v is entry v - 1 of the VLAN table (270-byte entries)
        reinterpret_cast<ZEXobject_header_t *>(reinterpret_cast<uint8_t *>(&candidate()->vlans) + 9 + (v - 1) * 270)->obj_flags |=
            ZEXobject_flag_active;
    for (const Case &c : cases) {
        err = {};
        EXPECT_EQ(set(c.node, c.key, c.text, &err), c.rc) << c.key << " " << c.text;
        EXPECT_STREQ(err.text, c.msg) << c.key << " " << c.text;
    }
    // One port-channel sub-interface anywhere keeps ingress filtering on
    // every switched interface, and keeps its port-channel from being reset.
    add_sub(30, "port-channel 3.50");
    err = {};
    // The same write on the same port passed in the table above; the sub-interface added since
    // then makes the difference.
    EXPECT_EQ(set(&port(1)->switchport, "ingress-filtering", "false", &err), -1);
    EXPECT_STREQ(err.text, "check interface gigabitethernet 1/0/2: can't disable ingress-filtering, if port-channel with sub exist");
    err = {};
    // No port is a member of port-channel 3, so the sub-interface alone prevents the reset.
    EXPECT_EQ(ZEXconfig_interfaces_trunk_default(t, candidate(), &err, 0), -1);
    EXPECT_STREQ(err.text, "check 'port-channel': cannot delete 'port-channel 3' - some subinterfaces still exist");
    // The lookup by descriptor finds the element in use.
    const ZEXconfig_iface_desc_t sd = desc_of("port-channel 3.50");
    EXPECT_EQ(ZEXconfig_interfaces_get_sub_idx(&sd, &ifs().subs), 30);
    const ZEXconfig_iface_desc_t gone = desc_of("gigabitethernet 1/0/2.300");
    // The element in slot 20 still carries this descriptor but is out of use, so it must not be
    // found.
    EXPECT_EQ(ZEXconfig_interfaces_get_sub_idx(&gone, &ifs().subs), -1);
}

TEST_F(PortsTest, MonitorOnlyAnalyzerWithASubInterfaceIsRefused) {
    ZEXconfig_interfaces_port_t *p = port(9);
    p->port_mode = 2;
    auto &t = p->monitor.targets.element[0];
    t.hdr.obj_flags |= ZEXobject_flag_active;
    t.iface = desc_of("gigabitethernet 1/0/11");
    // Monitor-only mode is needed, since in network mode the port would not count as an analyzer.
    ifs().global_monitor.mode = 2;
    add_sub(3, "gigabitethernet 1/0/9.20");  // another port's: no matter
    ZEXobject_error_description err{};
    EXPECT_EQ(ZEXconfig_check_interfaces_monitor(cfgs(), &p->monitor, &err), 0) << err.text;
    // The name differs from the earlier one in the port number alone: 1/0/10 is the analyzer,
    // 1/0/9 was not.
    add_sub(4, "gigabitethernet 1/0/10.20");
    err = {};
    EXPECT_EQ(ZEXconfig_check_interfaces_monitor(cfgs(), &p->monitor, &err), -1);
    EXPECT_STREQ(err.text, "check gigabitethernet 1/0/10 port monitor: the port has subinterfaces");
}

// A port's attribute checks write their reason from the start of the error
// record; a port-channel's follow what the record already holds.
TEST_F(PortsTest, WhereAttributeRefusalsGoInTheErrorRecord) {
    ZEXobject_error_description err{};
    ASSERT_GE(create_trunk("port-channel 12", &err), 0) << err.text;
    const ZEXconfig_iface_desc_t td = desc_of("port-channel 12");
    ZEXconfig_interfaces_trunk_t *t = ifs().trunks.trunks[ZEXconfig_iface_desc_to_trunk(&td)];
    ZEXconfig_interfaces_port_t *p = port(20);
    static ZEXconfig_ike_gateway_t g[2];
    // Both gateways are in use and lie in consecutive slots, so the walk reaches the second one.
    put_gateway(0, g[0], "a", "gigabitethernet 1/0/21");
    put_gateway(1, g[1], "b", "port-channel 12");
    // The texts for a port and a port-channel are kept apart because they differ in more than
    // their place, for example in the name form and in the space before the line end of the MTU
    // range.
    struct Case {
        const char *key, *value, *port_text, *trunk_text;
    };
    const Case cases[] = {
        {"shutdown", "true", "check shutdown: Interface 'gigabitethernet 1/0/21' used on IKE gateway 'a' as local interface",
         "check shutdown: Interface 'port-channel 12' used on IKE gateway 'b' as local interface"},
        {"security-zone", "nowhere", "check gi 1/0/21 'security-zone': specified security zone 'nowhere' does not exist",
         "check port-channel 12 'security-zone': specified security zone 'nowhere' does not exist"},
        {"internal_usage_vlan", "4095", "check 'internal-usage-vlan': vid is not valid", "check 'internal-usage-vlan': vid is not valid"},
        {"load-average", "301", "check 'load-average': value is invalid. The correct value in range 5-300",
         "check 'load-average': value is invalid. The correct value in range 5-300"},
        {"mtu", "500", "check 'mtu': value is invalid. The correct value is in the range 552-10000\n",
         "check 'mtu': value is invalid. The correct value is in the range 552-10000 \n"},
        {"mtu", "1501", "check 'mtu': Cannot set MTU larger than 1500, please enable system jumbo-frames first",
         "check 'mtu': Cannot set MTU larger than 1500, please enable system jumbo-frames first"},
    };
    for (const Case &c : cases) {
        for (void *node : {static_cast<void *>(p), static_cast<void *>(t)}) {
            // Both nodes start from the same prefilled record, so that the outcome shows the rule
            // of the node and not what the previous write left.
            err = {};
            ZEXconfig_snprintf(&err, sizeof err.text, err.text, "earlier; ");
            // The end pointer has to match the prefix, because the port-channel's reason is
            // appended at that pointer.
            err.end = err.text + strlen(err.text);
            EXPECT_EQ(set(node, c.key, c.value, &err), -1) << c.key;
            EXPECT_EQ(std::string(err.text), node == p ? std::string(c.port_text) : std::string("earlier; ") + c.trunk_text);
        }
    }
}

TEST_F(PortsTest, MtuFloorRisesWithIpv6) {
    ZEXobject_error_description err{};
    ASSERT_GE(create_trunk("port-channel 13", &err), 0) << err.text;
    const ZEXconfig_iface_desc_t td = desc_of("port-channel 13"), pd = desc_of("gigabitethernet 1/0/3");
    ZEXconfig_interfaces_trunk_t *t = ifs().trunks.trunks[ZEXconfig_iface_desc_to_trunk(&td)];
    for (const ZEXconfig_iface_desc_t *d : {&td, &pd}) {
        const int i = ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, d);
        ASSERT_GE(i, 0);
        // IPv6 is a setting of the IP interface, a different node from the one that holds the MTU.
        // The rule has to look it up by the interface's descriptor.
        candidate()->ip_interfaces.ifaces.element[i]->ipv6_enable = 1;
    }
    struct Case {
        bool trunk;
        const char *mtu;
        int rc;
        const char *msg;
    };
    // 1280 is the new lower limit and 1279 just misses it. 1200 would have been accepted without
    // IPv6, where the range starts at 552.
    const Case cases[] = {
        {false, "1280", 0, ""},
        {false, "1279", -1, "check 'mtu': value is invalid. The correct value is in the range 1280-10000\nIPv6 enabled on interface. Minimal MTU raised to 1280"},
        {true, "1280", 0, ""},
        {true, "1200", -1, "check 'mtu': value is invalid. The correct value is in the range 1280-10000 \nIPv6 enabled on interface. Minimal MTU raised to 1280"},
    };
    for (const Case &c : cases) {
        err = {};
        EXPECT_EQ(set(c.trunk ? static_cast<void *>(t) : static_cast<void *>(port(2)), "mtu", c.mtu, &err), c.rc) << c.mtu;
        EXPECT_STREQ(err.text, c.msg);
    }
    // A port-channel record not in use takes any MTU.
    t->hdr.obj_flags &= ~ZEXobject_flag_active;
    // 100 lies below both lower limits, so its acceptance shows that the rule is skipped for a
    // record that is out of use.
    err = {};
    EXPECT_EQ(set(t, "mtu", "100", &err), 0) << err.text;
}

namespace {

// One attribute record as the node's descriptor should carry it; `def` is
// the 32-bit default, kNoDefault for an attribute without one.
constexpr int64_t kNoDefault = INT64_MIN;
// def is wider than the 32-bit default it describes, so that "no default" has a value that cannot
// collide with a real one such as all ones. check says whether the attribute has a check function,
// not which.
struct AttrRow {
    const char *key;
    uint8_t type;
    uint32_t offset, size;
    int64_t def;
    bool check;
};
// A child is compared by its key and its place in the parent's record.
struct ChildRow {
    const char *key;
    uint32_t offset;
};
// ref is the function that delivers the descriptor under test; the two vectors are its expected
// attributes and children, in no required order.
struct NodeRow {
    const char *name;
    ZEXobject_ref_t *(*ref)(void);
    uint8_t kind;
    uint32_t obj_first;
    std::vector<AttrRow> attrs;
    std::vector<ChildRow> children;
};

// Searches by key, so the rows of the table need not follow the descriptor's order. Null means
// that the descriptor has no such attribute.
const ZEXobject_attr_t *attr_of(const ZEXobject_ref_t *ref, const char *key) {
    for (uint32_t i = 0; i < ref->attr_cnt; ++i)
        if (!strcmp(ref->attr[i].key, key)) return &ref->attr[i];
    return nullptr;
}
// Elements of lists may have no key, hence the test for null before the comparison.
const ZEXobject_obj_t *child_of(const ZEXobject_ref_t *ref, const char *key) {
    for (uint32_t i = 0; i < ref->obj_cnt; ++i)
        if (ref->obj[i].key && !strcmp(ref->obj[i].key, key)) return &ref->obj[i];
    return nullptr;
}

}  // namespace

// Every attribute of the port, port-channel and their sub-nodes at its
// offset and width with its type code, default and check, and every child
// at its offset.
TEST_F(PortsTest, DescriptorsCarryEveryFieldOfTheRecords) {
    // M1 is all ones as a positive 64-bit number, the default of several unset fields. It differs
    // from N, so it is tested as a real default.
    constexpr int64_t N = kNoDefault, M1 = 0xFFFFFFFF;
    // The numbers after a key are type code, byte offset and width. Offsets follow from the widths
    // in the packed record: the port's description at 13 is 256 bytes long, so load-average starts
    // at 269 and, with 4 bytes, history-statistic at 273. Inserting or widening a field shifts the
    // offsets behind it.
    const NodeRow nodes[] = {
        {"port", ZEXconfig_interfaces_port_reflection_init, 0, 0,
         {{"description", 4, 13, 256, N, false}, {"load-average", 1, 269, 4, N, true}, {"history-statistic", 5, 273, 1, N, false},
          {"shutdown", 5, 274, 1, N, true}, {"track-id", 1, 275, 4, M1, false}, {"mac-address", 18, 279, 7, N, true},
          {"mac-address-auto", 5, 286, 1, N, false}, {"bridge-group", 1, 287, 4, M1, true}, {"security-zone", 3, 291, 13, N, true},
          {"vrf-instance", 3, 304, 32, N, true}, {"port-mode", 6, 336, 4, 0, true}, {"rmon-ether-stats-index", 14, 340, 2, 0, true},
          {"rmon-ether-stats-owner", 4, 342, 128, N, true}, {"speed", 6, 494, 4, 0, true}, {"duplex", 6, 498, 4, 0, false},
          {"channel_group", 1, 502, 4, 61, true}, {"channel_mode", 6, 506, 4, 0, true}, {"lacp-prio", 1, 510, 4, N, true},
          {"lacp-timeout", 6, 514, 4, 0, true}, {"firewall_disable", 5, 518, 1, N, true}, {"netflow_enable", 5, 519, 1, N, false},
          {"netflow_direction", 6, 520, 4, N, false}, {"sflow_enable", 5, 524, 1, N, false},
          {"snmp-trap-link-status-disable", 5, 525, 1, N, false}, {"internal_usage_vlan", 1, 6675, 4, 4095, true},
          {"mtu", 1, 6679, 4, N, true}},
         {{"alarm-rx-util-high", 470}, {"alarm-tx-util-high", 482}, {"backup", 526}, {"switchport", 1058}, {"spanning-tree", 3740},
          {"wan", 4106}, {"ipv6_wan", 4455}, {"monitor", 4804}, {"qos", 5355}, {"port-security", 6184}, {"lldp", 6205},
          {"bypass", 6585}}},
        {"port-channel", ZEXconfig_interfaces_trunk_reflection_init, 0, 0,
         {{"description", 4, 13, 256, N, false}, {"shutdown", 5, 269, 1, N, true}, {"track-id", 1, 270, 4, M1, false},
          {"bridge-group", 1, 274, 4, M1, true}, {"mac-address", 18, 278, 7, N, true}, {"security-zone", 3, 285, 13, N, true},
          {"vrf-instance", 3, 298, 32, N, true}, {"port-mode", 6, 330, 4, 0, true}, {"speed", 6, 358, 4, 0, true},
          {"flowcontrol", 6, 362, 4, 0, false}, {"negotiation", 6, 366, 4, 0, false}, {"firewall_disable", 5, 370, 1, N, true},
          {"netflow_enable", 5, 371, 1, N, false}, {"netflow_direction", 6, 372, 4, N, false}, {"sflow_enable", 5, 376, 1, N, false},
          {"load-average", 1, 377, 4, N, true}, {"history-statistic", 5, 381, 1, N, false},
          {"internal_usage_vlan", 1, 5489, 4, 4095, true}, {"mtu", 1, 5493, 4, N, true}},
         {{"alarm-rx-util-high", 334}, {"alarm-tx-util-high", 346}, {"backup", 382}, {"switchport", 914}, {"spanning-tree", 3596},
          {"wan", 3962}, {"ipv6_wan", 4311}, {"qos", 4660}}},
        {"switchport", ZEXconfig_interfaces_switchport_reflection_init, 0, 0,
         {{"pvid", 1, 18, 4, N, true}, {"mode", 6, 22, 4, 0, true}, {"ingress-filtering", 5, 26, 1, N, true},
          {"in-acl", 3, 27, 32, N, true}, {"out-acl", 3, 59, 32, N, true}, {"in-acl-mac", 3, 91, 32, N, true},
          {"out-acl-mac", 3, 123, 32, N, true}, {"forbidden-default-vlan", 5, 155, 1, N, true}, {"default-vlan", 5, 156, 1, N, true},
          {"protected-port", 5, 157, 1, N, true}, {"community", 1, 158, 4, 0, false}, {"uplink", 8, 162, 9, N, true},
          {"frame-types", 6, 171, 4, 0, true}, {"taggeds", 11, 175, 514, N, true}, {"untaggeds", 11, 689, 514, N, true},
          {"general-auto-all", 6, 1203, 4, 0, true}, {"e1-slot", 1, 1207, 4, M1, true}, {"protocol", 6, 1211, 4, N, true},
          {"e1-timeslots", 11, 1215, 6, N, true}, {"e1-master", 5, 1221, 1, N, true}, {"e1-linecode", 6, 1222, 4, 0, true},
          {"e1-framing", 5, 1226, 1, N, true}, {"e1-framing-crc4", 5, 1227, 1, N, true}, {"e1-crc", 1, 1228, 4, N, true},
          {"e1-invert", 5, 1232, 1, N, true}},
         {{"mac-groups", 1233}}},
        {"mac-group", ZEXconfig_interfaces_switchport_mac_group_reflection_init, 1, 0, {{"vlan", 1, 41, 4, N, true}}, {}},
        {"spanning-tree", ZEXconfig_interfaces_stp_reflection_init, 0, 9,
         {{"bpduguard", 5, 13, 1, N, false}, {"disable", 5, 14, 1, N, true}, {"guard-root", 5, 15, 1, N, false},
          {"portfast", 5, 16, 1, N, false}, {"cost", 1, 17, 4, M1, false}, {"link-type", 6, 21, 4, M1, false},
          {"priority", 6, 25, 4, M1, false}, {"bpdu-mode", 6, 29, 4, M1, false}},
         {{"mst", 33}}},
        {"mst", ZEXconfig_interfaces_mst_reflection_init, 0, 1, {}, {{"instances", 9}}},
        {"mst instance", ZEXconfig_interfaces_msti_reflection_init, 1, 0,
         {{"port-priority", 6, 13, 4, M1, false}, {"cost", 1, 17, 4, M1, false}}, {}},
        {"port-security", ZEXconfig_interfaces_port_security_reflection_init, 1, 0,
         {{"learnt-mac-limit", 13, 9, 4, 0, false}, {"mode", 6, 13, 4, M1, true}, {"unknown-sa-action", 6, 17, 4, M1, false}}, {}},
        {"lldp", ZEXconfig_interfaces_port_lldp_reflection_init, 0, 3,
         {{"transmit", 5, 9, 1, N, false}, {"receive", 5, 10, 1, N, false}}, {{"policies", 11}}},
    };
    for (const NodeRow &n : nodes) {
        const ZEXobject_ref_t *ref = n.ref();
        ASSERT_NE(ref, nullptr) << n.name;
        EXPECT_EQ(ref->kind, n.kind) << n.name;
        EXPECT_EQ(ref->unit_mode, 0) << n.name;
        EXPECT_EQ(ref->obj_first, n.obj_first) << n.name;
        // The counts are compared first. Since the loops look up just the keys of the table, an
        // additional attribute or child would otherwise go unnoticed.
        EXPECT_EQ(ref->attr_cnt, n.attrs.size()) << n.name;
        EXPECT_EQ(ref->obj_cnt, n.children.size()) << n.name;
        for (const AttrRow &r : n.attrs) {
            const ZEXobject_attr_t *a = attr_of(ref, r.key);
            ASSERT_NE(a, nullptr) << n.name << " " << r.key;
            EXPECT_EQ(a->type, r.type) << n.name << " " << r.key;
            EXPECT_EQ(a->offset, r.offset) << n.name << " " << r.key;
            EXPECT_EQ(a->size, r.size) << n.name << " " << r.key;
            EXPECT_EQ(a->has_default, r.def != N) << n.name << " " << r.key;
            if (r.def != N) {
                uint32_t v;
                // The default is stored as bytes, so it is copied into a number for the
                // comparison. Rows without a default skip this, because there is nothing to read.
                memcpy(&v, a->def, 4);
                EXPECT_EQ(v, static_cast<uint32_t>(r.def)) << n.name << " " << r.key;
            }
            EXPECT_EQ(a->check != nullptr, r.check) << n.name << " " << r.key;
        }
        for (const ChildRow &c : n.children) {
            const ZEXobject_obj_t *o = child_of(ref, c.key);
            ASSERT_NE(o, nullptr) << n.name << " " << c.key;
            EXPECT_EQ(o->kind, 1) << n.name << " " << c.key;
            EXPECT_EQ(o->offset, c.offset) << n.name << " " << c.key;
        }
    }
    // The two inline lists: MAC groups of 45 bytes, MST instances of 21.
    for (auto [ref, cnt, stride] : {std::tuple{ZEXconfig_interfaces_switchport_mac_groups_reflection_init(), 32u, 45u},
                                    std::tuple{ZEXconfig_interfaces_mstis_reflection_init(), 15u, 21u}}) {
        EXPECT_EQ(ref->kind, 2);
        ASSERT_EQ(ref->obj_cnt, cnt);
        // Element i of an inline list starts behind the 9-byte header at 9 + stride * i: the third
        // MAC group lies at 9 + 2 * 45 = 99.
        for (uint32_t i = 0; i < cnt; ++i) EXPECT_EQ(ref->obj[i].offset, 9 + stride * i);
        EXPECT_NE(ref->search, nullptr);
        EXPECT_NE(ref->alloc, nullptr);
        // Elements of an inline list are part of the record and cannot be freed singly, so there
        // is no clear function.
        EXPECT_EQ(ref->clear, nullptr);
        EXPECT_EQ(ref->names_get, nullptr);
    }
    // MAC-group bindings are created by name. MST instances exist from the start with fixed ids,
    // so their list has nothing to create.
    EXPECT_NE(ZEXconfig_interfaces_switchport_mac_groups_reflection_init()->create, nullptr);
    EXPECT_EQ(ZEXconfig_interfaces_mstis_reflection_init()->create, nullptr);
}

// A host port starts at 10G full duplex; the port name comes back in one
// buffer that the next call overwrites; a port-channel name that does not
// parse leaves the stored index alone.
TEST_F(PortsTest, PortAndPortChannelNodeEdges) {
    // Slot 27 becomes a host port in this layout. The layout must be set before the record is
    // initialised, because the initial speed and duplex depend on the kind of port.
    ZEXconfig_iface_port_layout_entry_t l[ZEXCONFIG_IFACE_PORTS_PER_UNIT];
    for (int i = 0; i < 24; ++i) l[i] = {ZEXconfig_iface_kind_gi, 0, static_cast<uint16_t>(i + 1)};
    for (int i = 0; i < 3; ++i) l[24 + i] = {ZEXconfig_iface_kind_te, 0, static_cast<uint16_t>(i + 1)};
    l[27] = {ZEXconfig_iface_kind_hp, 0, 1};
    ASSERT_EQ(ZEXconfig_iface_port_layout_set(l), 0);
    // The pointer of the real port is kept, since the slot is about to receive a record made by
    // this test.
    ZEXconfig_interfaces_port_t *saved = ifs().ports.ports[27];
    struct Restore {
        ZEXconfig_interfaces_ports_t &ports;
        ZEXconfig_interfaces_port_t *saved;
        // Runs on every way out of the test: frees the test's record, returns the original one to
        // the slot and then restores the standard layout.
        ~Restore() {
            free(ports.ports[27]);
            ports.ports[27] = saved;
            ZEXconfig_iface_port_layout_set(nullptr);
        }
    } restore{ifs().ports, saved};
    ifs().ports.ports[27] = static_cast<ZEXconfig_interfaces_port_t *>(calloc(1, sizeof(ZEXconfig_interfaces_port_t)));
    // The record is already in its slot when it is initialised. The initialisation finds the index
    // by looking for the record in the list, so the order of these two lines matters.
    ZEXconfig_init_interfaces_port(ifs().ports.ports[27], &ifs().ports);
    const ZEXconfig_interfaces_port_t *hp = ifs().ports.ports[27];
    EXPECT_EQ(hp->idx, 27u);
    EXPECT_TRUE(hp->hdr.obj_flags & ZEXobject_flag_active);
    // 5 and 1 are the host port's own initial speed and duplex; the two lines for port(0) show
    // that the other ports keep 1 and 3.
    EXPECT_EQ(hp->speed, 5u);
    EXPECT_EQ(hp->duplex, 1u);
    EXPECT_EQ(port(0)->speed, 1u);
    EXPECT_EQ(port(0)->duplex, 3u);

    // A record that no slot of the list holds has no index to take.
    {
        // The record is allocated with calloc, so its owner has to release it with free and not
        // with delete.
        std::unique_ptr<ZEXconfig_interfaces_port_t, decltype(&free)> stray(
            static_cast<ZEXconfig_interfaces_port_t *>(calloc(1, sizeof(ZEXconfig_interfaces_port_t))), &free);
        ZEXlog_capture_clear();
        ZEXconfig_init_interfaces_port(stray.get(), &ifs().ports);
        // The logged triple is lower limit, value and upper limit: the search gave -1, and valid
        // slots are 0 to 111, four units of 28.
        EXPECT_NE(captured().find("OUT_OF_RANGE check failed: cfg->port_idx is really out of range (0 -1 111) !!!"), std::string::npos)
            << captured();
        EXPECT_EQ(stray->mtu, 0u);  // initialisation stopped there
    }
    const char *first = ZEXconfig_interfaces_port_name_get(port(0));
    const char *second = ZEXconfig_interfaces_port_name_get(hp);
    // Both calls return the same buffer, so first now reads as the host port although it was asked
    // for port(0). Keep a name only as a copy.
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "hostport 1/0/1");

    ZEXobject_error_description err{};
    const int t = create_trunk("port-channel 7", &err);
    ASSERT_GE(t, 0) << err.text;
    ZEXconfig_interfaces_trunk_t *tr = ifs().trunks.trunks[t];
    const char *a = ZEXconfig_interfaces_trunk_name_get(tr);
    EXPECT_STREQ(a, "port-channel 7");
    EXPECT_EQ(a, ZEXconfig_interfaces_trunk_name_get(tr));
    ZEXlog_capture_clear();
    // 61 is the number that stands for no group and is no valid port-channel name. The failed
    // parse must not store it in the index.
    EXPECT_EQ(ZEXconfig_interfaces_trunk_name_set(tr, "port-channel 61"), -1);
    EXPECT_EQ(tr->idx, static_cast<uint32_t>(t));
    EXPECT_NE(captured().find("ZEXconfig_iface_parse_desc failed for port-channel 61"), std::string::npos) << captured();
    EXPECT_EQ(ZEXconfig_interfaces_trunk_name_set(tr, "port-channel 9"), 0);
    // Setting the name changes the index field only: port-channel 9 is index 8, while the record
    // still lies in the slot of port-channel 7.
    EXPECT_EQ(tr->idx, 8u);
    EXPECT_STREQ(ZEXconfig_interfaces_trunk_negotiation_stringize(2), "100");
    uint32_t v = 9;
    EXPECT_EQ(ZEXconfig_interfaces_trunk_speed_parse("1000m", &v), -1);
    // The failed parse has overwritten the 9 with 0, so the output cannot be used to keep an
    // earlier value.
    EXPECT_EQ(v, 0u);
    EXPECT_EQ(ZEXconfig_interfaces_trunk_speed_parse("auto", &v), 0);
    EXPECT_EQ(v, 1u);
    // The list index is the element's key: swapped for the other byte order.
    for (auto [ref, rec] : {std::pair{ZEXconfig_interfaces_port_reflection_init(), static_cast<void *>(port(0))},
                            std::pair{ZEXconfig_interfaces_trunk_reflection_init(), static_cast<void *>(tr)}}) {
        ASSERT_NE(ref->byte_order, nullptr);
        // The key lies at byte 9 of the packed record: read by value.
        const auto idx = [rec] {
            uint32_t v;
            // Byte 9 is not aligned for a 32-bit number, so the value is copied and not read
            // through a cast pointer.
            memcpy(&v, static_cast<uint8_t *>(rec) + 9, sizeof v);
            return v;
        };
        const uint32_t before = idx();
        EXPECT_EQ(ref->byte_order(rec, ZEXOBJECT_BYTE_ORDER_BIG), 0);
        EXPECT_EQ(idx(), before);
        // For big order nothing is swapped, for another value the four bytes are reversed: index 8
        // of the port-channel becomes 0x08000000. The second swap below brings the original back,
        // which the records need for the rest of the test.
        EXPECT_EQ(ref->byte_order(rec, 1234), 0);
        EXPECT_EQ(idx(), __builtin_bswap32(before));
        ref->byte_order(rec, 1234);
        EXPECT_EQ(idx(), before);
    }
    // Port security and LLDP of a new port.
    const ZEXconfig_interfaces_port_t *p0 = port(0);
    EXPECT_EQ(p0->port_security.learnt_mac_limit, 0u);
    EXPECT_STREQ(ZEXconfig_interfaces_port_security_mode_stringize(p0->port_security.mode), "regular");
    EXPECT_STREQ(ZEXconfig_interfaces_port_security_unknwn_sa_act_stringize(p0->port_security.unknown_sa_action), "forward");
    EXPECT_STREQ(ZEXconfig_interfaces_port_security_unknwn_sa_act_stringize(2), "discard-disable");
    EXPECT_EQ(p0->lldp.transmit, 0);
    EXPECT_EQ(p0->lldp.receive, 0);
    const auto *policies = reinterpret_cast<const ZEXobject_header_t *>(p0->lldp.policies);
    EXPECT_EQ(policies->type, 646u);
    // The policies node must point to its own port's LLDP node, not to that of a pattern it was
    // copied from.
    EXPECT_EQ(policies->parent, &p0->lldp);
    // The default port-channel record belongs to no slot, so its index is all ones and its flag is
    // cleared, as for the default port.
    auto *def = static_cast<ZEXconfig_interfaces_trunk_t *>(ZEXconfig_interfaces_trunk_default_get());
    EXPECT_EQ(def->idx, 0xFFFFFFFFu);
    EXPECT_FALSE(def->hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(def->alarm_rx.threshold_alarm, 90);
    EXPECT_EQ(def->alarm_tx.threshold_ok, 85);
    EXPECT_EQ(def->netflow_direction, 3u);
}

// MAC-group bindings: 32 at most, an unused slot is never found by its
// leftover name, names are cut to 31 characters, and the callbacks refuse
// missing arguments.
TEST_F(PortsTest, MacGroupBindingsList) {
    ZEXconfig_interfaces_switchport_mac_groups_t &l = port(4)->switchport.mac_groups;
    ZEXobject_error_description err{};
    // A binding names a MAC group that exists.
    ZEXconfig_object_group_macs_t *macs = &candidate()->object_group.macs;
    // Makes 33 groups, one more than the binding list holds. The last binding can then fail only
    // because the list is full, and not because its group is missing.
    for (int i = 0; i <= ZEXCONFIG_SWITCHPORT_MAC_GROUPS_CNT; ++i) {
        const int g = ZEXconfig_object_group_macs_create(macs, ("group" + std::to_string(i)).c_str(), candidate(), &err);
        ASSERT_GE(g, 0) << err.text;
        ZEXconfig_object_group_mac_name_set(&macs->element[g], ("group" + std::to_string(i)).c_str());
    }
    for (int i = 0; i < ZEXCONFIG_SWITCHPORT_MAC_GROUPS_CNT; ++i) {
        const std::string name = "group" + std::to_string(i);
        // The create answers the slot and marks it in use; the name is written in a separate step,
        // as for the groups above. Without it the search by name could not find the binding.
        ASSERT_EQ(ZEXconfig_interfaces_switchport_mac_groups_create(&l, name.c_str(), candidate(), &err), i) << err.text;
        ZEXconfig_interfaces_switchport_mac_group_name_set(&l.element[i], name.c_str());
        EXPECT_EQ(l.element[i].vlan, 4095u);
    }
    EXPECT_EQ(ZEXconfig_interfaces_switchport_mac_groups_alloc(&l, "more", candidate(), nullptr), -1);
    EXPECT_EQ(ZEXconfig_interfaces_switchport_mac_groups_create(&l, "group32", candidate(), &err), -1);
    EXPECT_STREQ(err.text, "Maximum number of switchport MAC groups: 32, delete some first");
    EXPECT_EQ(ZEXconfig_interfaces_switchport_mac_groups_search(&l, "group7", candidate(), nullptr), 7);
    // Only the flag is cleared, and the name stays in the slot. The search must skip it, and the
    // allocation must offer it as free.
    l.element[7].hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    EXPECT_EQ(ZEXconfig_interfaces_switchport_mac_groups_search(&l, "group7", candidate(), nullptr), -1);
    EXPECT_EQ(ZEXconfig_interfaces_switchport_mac_groups_alloc(&l, "more", candidate(), nullptr), 7);

    const std::string forty(40, 'm');
    ZEXconfig_interfaces_switchport_mac_group_name_set(&l.element[7], forty.c_str());
    // The field keeps 31 of the 40 characters, which leaves room for the terminator.
    EXPECT_EQ(std::string(l.element[7].name), forty.substr(0, 31));
    l.element[8].name[0] = 0;
    // A binding without a name answers null and not an empty text.
    EXPECT_EQ(ZEXconfig_interfaces_switchport_mac_group_name_get(&l.element[8]), nullptr);

    struct NullCase {
        int rc;
        const char *arg;
    };
    ZEXlog_capture_clear();
    // The calls run while the array is being initialised, in the order of the rows, and each logs
    // the argument it misses. The log must therefore be emptied before the array and read after
    // it.
    const NullCase nulls[] = {
        {ZEXconfig_interfaces_switchport_mac_groups_search(nullptr, "g", candidate(), nullptr), "o"},
        {ZEXconfig_interfaces_switchport_mac_groups_search(&l, nullptr, candidate(), nullptr), "name"},
        {ZEXconfig_interfaces_switchport_mac_groups_alloc(&l, "g", nullptr, nullptr), "root"},
        {ZEXconfig_interfaces_switchport_mac_groups_create(&l, "g", candidate(), nullptr), "err"},
        {ZEXconfig_interfaces_switchport_mac_group_name_set(&l.element[0], nullptr), "name"},
    };
    const std::string log = captured();
    size_t at = 0;
    for (const NullCase &c : nulls) {
        EXPECT_EQ(c.rc, -1) << c.arg;
        // The search continues from the place of the previous hit, so the log lines must appear in
        // the order of the calls.
        at = log.find(std::string("PTR_IS_NULL: ") + c.arg + "\n", at);
        EXPECT_NE(at, std::string::npos) << c.arg << "\n" << log;
    }
}

// MST instances: ids 1 to 15 in their slots; ids 0 and 16 are neither found
// nor allocated, and a slot that holds another id is not handed out.
TEST_F(PortsTest, MstInstanceNamesAndSlots) {
    ZEXconfig_interfaces_mstis_t &l = port(2)->stp.mst.instances;
    // The name is made from the id in the record, and the id is one more than the slot.
    EXPECT_STREQ(ZEXconfig_interfaces_msti_name_get(&l.element[14]), "instance 15");
    struct Case {
        const char *name;
        int idx;
        const char *log;
    };
    // Two sorts of refusal: a number outside 1 to 15 is logged with lower limit, value and upper
    // limit, while a text without a proper number is refused silently.
    const Case cases[] = {
        {"instance 1", 0, ""},
        {"instance 15", 14, ""},
        {"instance 0", -1, "OUT_OF_RANGE check failed: idx is really out of range (1 0 15) !!!"},
        {"instance 16", -1, "OUT_OF_RANGE check failed: idx is really out of range (1 16 15) !!!"},
        {"instance", -1, ""},
        {"instance 3x", -1, ""},
    };
    // Search and allocation must agree on each name, so both run through the same table with the
    // log emptied in between.
    for (const Case &c : cases)
        for (auto fn : {ZEXconfig_interfaces_mstis_search, ZEXconfig_interfaces_mstis_alloc}) {
            ZEXlog_capture_clear();
            EXPECT_EQ(fn(&l, c.name, candidate(), nullptr), c.idx) << c.name;
            const std::string log = captured();
            if (*c.log) EXPECT_NE(log.find(c.log), std::string::npos) << c.name << ": " << log;
            else EXPECT_EQ(log, "") << c.name;
        }
    // Puts an id into slot 4 that does not belong there; slot 4 is the place of instance 5. The
    // allocation compares the two and refuses to hand out the slot.
    l.element[4].id = 9;
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_interfaces_mstis_alloc(&l, "instance 5", candidate(), nullptr), -1);
    EXPECT_NE(captured().find("IS_NE check failed: mstid (9 != 5) !!!"), std::string::npos) << captured();
    EXPECT_EQ(ZEXconfig_interfaces_msti_name_set(&l.element[4], "instance 16"), -1);
    // The refused name left the 9 in place. The valid name after it repairs the slot.
    EXPECT_EQ(l.element[4].id, 9u);
    EXPECT_EQ(ZEXconfig_interfaces_msti_name_set(&l.element[4], "instance 5"), 0);
    EXPECT_EQ(l.element[4].id, 5u);
    // Re-initialising the list numbers every slot again.
    l.element[4].id = 9;
    // The initialisation does not keep what it finds in the slots, so the foreign id disappears
    // and the instances are in use at once.
    ZEXconfig_init_interfaces_mstis(&l, &port(2)->stp.mst);
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_MSTIS_CNT; ++i) {
        EXPECT_EQ(l.element[i].id, i + 1);
        EXPECT_EQ(l.element[i].port_priority, 128u);
        EXPECT_EQ(l.element[i].cost, 0xFFFFFFFFu);
        EXPECT_TRUE(l.element[i].hdr.obj_flags & ZEXobject_flag_active);
    }
    const ZEXconfig_interfaces_stp_t &s = port(2)->stp;
    // All ones mean that the value is not set, which for the cost is different from a cost of 0.
    EXPECT_EQ(s.cost, 0xFFFFFFFFu);
    EXPECT_EQ(s.link_type, 0xFFFFFFFFu);
    EXPECT_EQ(s.bpdu_mode, 0xFFFFFFFFu);
    ZEXlog_capture_clear();
    EXPECT_STREQ(ZEXconfig_interfaces_stp_priority_stringize(100), "unknown");
    EXPECT_EQ(captured(), "%ZEX_CONFIG-E-ERR: <ZEXconfig_interfaces_stp_priority_stringize> Unknown interface priority: 100\n");
}

// The port-channel names query: each port-channel followed by its
// sub-interfaces in the order of their list; "local" walks the local unit's
// slots alone, not those of the common part.
TEST_F(PortsTest, PortChannelNamesQuery) {
    ZEXobject_error_description err{};
    // The numbers are spread over units: port-channels 3 and 4 lie in slots 2 and 3 of the common
    // part, 13 in slot 12 of unit 1, 25 in slot 24 of unit 2.
    for (const char *n : {"port-channel 3", "port-channel 4", "port-channel 13", "port-channel 25"}) ASSERT_GE(create_trunk(n, &err), 0) << n << err.text;
    // 3.50 lies in the earlier slot, so it is listed before 3.40. The ports' query sorts its
    // sub-interfaces; this one keeps the slot order.
    add_sub(7, "port-channel 3.50");
    add_sub(100, "port-channel 3.40");
    add_sub(9, "port-channel 4.2");
    add_sub(10, "gigabitethernet 1/0/3.3");
    struct Case {
        const char *filter;
        const char *text;
    };
    // The sub-interface on a gigabit port appears in no result, and a filter for ports gives an
    // empty text with a successful return.
    const Case cases[] = {
        {"po", "3 4 13 25 "},
        {"po_and_sub", "3 3.50 3.40 4 4.2 13 25 "},
        {"local po", "13 "},  // the slots of unit 1, 12 to 23
        {"gi", ""},
    };
    EXPECT_EQ(ZEXconfig_interfaces_trunks_reflection_init()->names_get, &ZEXconfig_interfaces_trunks_names_get);
    for (const Case &c : cases) {
        char *buf = nullptr;
        uint32_t size = 0, cur = 0;
        EXPECT_EQ(ZEXconfig_interfaces_trunks_names_get(candidate(), &ifs().trunks, c.filter, &buf, &size, &cur), 0) << c.filter;
        EXPECT_EQ(std::string(buf ? buf : "", cur), c.text) << c.filter;
        free(buf);
    }
}

// Members of a port-channel: the count takes every record on the units it
// is given; the first member must be present, in use and on the
// port-channel's unit (the local one when it names none).
TEST_F(PortsTest, PortChannelMembersAcrossUnitsAndConfigurations) {
    // A units set has one bit per unit, so unit 1 is 0x02 and unit 2 is 0x04.
    const uint32_t kUnit1 = 1u << 1, kUnit2 = 1u << 2;
    port(3)->channel_group = 6;
    port(5)->channel_group = 6;
    // Port 1/0/6 is a member but out of use. The count still includes it, while the search for the
    // first member will skip such a port.
    port(5)->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    struct CountCase {
        ZEXobject_units_set units;
        int count;
    };
    for (const CountCase &c : {CountCase{static_cast<ZEXobject_units_set>(kUnit1), 2}, CountCase{static_cast<ZEXobject_units_set>(kUnit2), 0},
                               CountCase{ZEXOBJECT_UNITS_SET_ALL, 2}})
        EXPECT_EQ(ZEXconfig_interfaces_trunk_members_count(&ifs().ports, 6, &c.units), c.count) << int(c.units);

    ZEXconfig_iface_desc_t po = desc_of("port-channel 6");
    // The answer is the port's slot, 3, and not its number on the front, 4.
    EXPECT_EQ(ZEXconfig_interfaces_trunk_get_first_port_idx(&po, &ifs().ports), 3);
    po.unit = 2;  // its only members sit on unit 1
    EXPECT_EQ(ZEXconfig_interfaces_trunk_get_first_port_idx(&po, &ifs().ports), -1);
    po.unit = 1;
    port(3)->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    // Both members are now out of use, so there is no first member, although the count below still
    // gives 2.
    EXPECT_EQ(ZEXconfig_interfaces_trunk_get_first_port_idx(&po, &ifs().ports), -1);  // in use members only
    EXPECT_EQ(ZEXconfig_interfaces_trunk_members_count(&ifs().ports, 6, ZEXobject_get_all_units_set()), 2);
    port(3)->hdr.obj_flags |= ZEXobject_flag_active;
    port(5)->hdr.obj_flags |= ZEXobject_flag_active;
    // The local unit id is a setting of the whole process. It has to go back to 1, which the next
    // lookup also uses to find the member again.
    lh_unit_id_set(2);  // a port-channel without a unit looks on the local unit
    po.unit = 0;
    EXPECT_EQ(ZEXconfig_interfaces_trunk_get_first_port_idx(&po, &ifs().ports), -1);
    lh_unit_id_set(1);
    EXPECT_EQ(ZEXconfig_interfaces_trunk_get_first_port_idx(&po, &ifs().ports), 3);

    // Membership compared with the running configuration.
    ZEXconfig_interfaces_port_t *run = running()->interfaces.ports.ports[3];
    ASSERT_NE(run, nullptr);
    ZEXconfig_interfaces_port_t *run5 = running()->interfaces.ports.ports[5];
    // The running configuration is changed directly below, so its two ports are taken out of the
    // group again when the test ends, also after a failed assertion.
    struct RunningRestore {
        ZEXconfig_interfaces_port_t *a, *b;
        ~RunningRestore() { a->channel_group = b->channel_group = ZEXCONFIG_CHANNEL_GROUP_NONE; }
    } restore{run, run5};
    // Both configurations now hold the same two members, which is the starting point for
    // "unchanged".
    run->channel_group = run5->channel_group = 6;
    // A difference that has nothing to do with membership: the comparison must look at the members
    // and not at their other settings.
    port(3)->mtu = 1400;
    EXPECT_EQ(ZEXconfig_interfaces_trunk_ports_changed(cfgs(), 6), 0);
    port(5)->channel_group = ZEXCONFIG_CHANNEL_GROUP_NONE;
    // One member fewer in the candidate is a change, even though the port-channel still has a
    // member.
    EXPECT_EQ(ZEXconfig_interfaces_trunk_ports_changed(cfgs(), 6), 1);
    port(5)->channel_group = 6;
    // The port taken out of use belongs to no group, and the answer is still "changed": lists
    // whose ports in use differ are not compared further.
    port(1)->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);  // the lists no longer line up
    EXPECT_EQ(ZEXconfig_interfaces_trunk_ports_changed(cfgs(), 6), 1);
}

// A switching port's MAC-group VLAN and the VLAN table, the spanning-tree
// "disable" that is being set.
TEST_F(PortsTest, VlanExistenceAndStpDisableBeingSet) {
    // VLAN 1 is the first entry, directly behind the 9-byte list header.
    auto *vlan1 = reinterpret_cast<ZEXobject_header_t *>(reinterpret_cast<uint8_t *>(&candidate()->vlans) + 9);
    vlan1->obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);  // VLAN 1 exists from init; take it away
    EXPECT_EQ(ZEXconfig_vlan_is_exist(1, candidate()), 0u);
    vlan1->obj_flags |= ZEXobject_flag_active;
    EXPECT_EQ(ZEXconfig_vlan_is_exist(1, candidate()), 1u);
    ZEXobject_error_description err{};
    const uint32_t one = 1;
    // The binding check passes while VLAN 1 is in the table. It asks the same question as the
    // lookup above.
    EXPECT_EQ(ZEXconfig_check_interfaces_switchport_mac_group_vlan(candidate(), &port(9)->switchport.mac_groups.element[0], &one, 4, &err), 0);
    vlan1->obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    ZEXlog_capture_clear();
    // 4095 has no entry in the table. The index is refused and logged before the table is read.
    EXPECT_EQ(ZEXconfig_vlan_is_exist(4095, candidate()), 0u);
    EXPECT_NE(captured().find("OUT_OF_RANGE check failed: vlan_idx is really out of range"), std::string::npos) << captured();

    ZEXconfig_interfaces_port_t *p = port(13);
    auto *backup = reinterpret_cast<ZEXconfig_iface_desc_t *>(p->backup + sizeof(ZEXobject_header_t));
    *backup = desc_of("gigabitethernet 1/0/15");
    uint8_t *global = reinterpret_cast<uint8_t *>(&candidate()->spanning_tree) + sizeof(ZEXobject_header_t);
    *global = 1;
    const uint8_t on = 1;
    // The same situation in which a reset of "disable" is refused: global spanning tree on and a
    // backup interface set. Writing 1 keeps spanning tree off on the port, so nothing stands
    // against it.
    EXPECT_EQ(ZEXconfig_check_interfaces_stp_disable(candidate(), &p->stp, &on, 1, &err), 0);
    EXPECT_STREQ(err.text, "");
    *global = 0;
    *backup = ZEXconfig_iface_desc_none;
}

// The spanning-tree node of a sub-interface has no backup of its own to
// test: turning spanning tree back on is refused only while a port names it
// as its backup interface.
TEST_F(PortsTest, StpDisableOnASubInterfaceFollowsItsBackupPairing) {
    // The list slot, 5, is the sub-interface's identity for its spanning-tree node; the owner
    // index below must be the same number.
    ZEXconfig_interfaces_sub_t &sub = add_sub(5, "gigabitethernet 1/0/14.7");
    sub.hdr.type = ZEXconfig_type__interfaces_sub;  // as the sub-interface area's init leaves it
    // The node lies as bytes in the sub-interface record and gets its type only through the cast.
    // It is initialised with the sub-interface as parent, from which the check learns the kind of
    // owner.
    auto *stp = reinterpret_cast<ZEXconfig_interfaces_stp_t *>(sub.stp);
    ZEXconfig_init_interfaces_stp(stp, &sub);
    stp->owner_idx = 5;
    uint8_t *global = reinterpret_cast<uint8_t *>(&candidate()->spanning_tree) + sizeof(ZEXobject_header_t);
    *global = 1;
    ZEXobject_error_description err{};
    // Global spanning tree is on, but no port names the sub-interface as backup yet, so the reset
    // passes.
    EXPECT_EQ(ZEXconfig_check_interfaces_stp_disable(candidate(), stp, nullptr, 0, &err), 0) << err.text;
    auto *backup = reinterpret_cast<ZEXconfig_iface_desc_t *>(port(2)->backup + sizeof(ZEXobject_header_t));
    *backup = sub.iface;
    // Nothing changed in the sub-interface itself. The backup descriptor of port 1/0/3 alone turns
    // the answer, so the check has to look through the ports.
    EXPECT_EQ(ZEXconfig_check_interfaces_stp_disable(candidate(), stp, nullptr, 0, &err), -1);
    EXPECT_STREQ(err.text, "check stp 'disable': slave interface 'gi 1/0/14.7' has enabled backup");
    *backup = ZEXconfig_iface_desc_none;
    *global = 0;
}

// The mirroring targets list: the descriptor's callbacks are the exported
// ones; names are source interfaces, a name that is no interface is neither
// found nor given a slot, and a full list has no free slot.
TEST_F(PortsTest, MonitorTargetsListCallbacks) {
    const ZEXobject_ref_t *ref = ZEXconfig_interfaces_monitor_targets_reflection_init();
    // The addresses are compared, so the framework and a direct caller are known to run the same
    // functions. The other checks of this test call them directly.
    EXPECT_EQ(ref->search, &ZEXconfig_interfaces_monitor_targets_search);
    EXPECT_EQ(ref->alloc, &ZEXconfig_interfaces_monitor_targets_alloc);
    EXPECT_EQ(ref->create, &ZEXconfig_interfaces_monitor_targets_create);
    // The name functions hang on the element of the list and not on the list's own descriptor.
    const ZEXobject_obj_t *slot = ZEXobject_reflection_obj_get(ref, 0);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->name_get, &ZEXconfig_interfaces_monitor_target_name_get);
    EXPECT_EQ(slot->name_set, &ZEXconfig_interfaces_monitor_target_name_set);

    ZEXconfig_interfaces_monitor_targets_t &l = port(0)->monitor.targets;
    ZEXconfig_interfaces_monitor_target_t &t3 = l.element[3];
    // The name is written into slot 3 without marking it in use, which separates having a name
    // from being found.
    ASSERT_EQ(ZEXconfig_interfaces_monitor_target_name_set(&t3, "gigabitethernet 1/0/5"), 0);
    EXPECT_STREQ(ZEXconfig_interfaces_monitor_target_name_get(&t3), "gigabitethernet 1/0/5");
    // A name that does not parse leaves the target as it was.
    EXPECT_EQ(ZEXconfig_interfaces_monitor_target_name_set(&t3, "no such interface"), -1);
    EXPECT_STREQ(ZEXconfig_interfaces_monitor_target_name_get(&t3), "gigabitethernet 1/0/5");
    // Not in use yet: not found, and slot 0 is the first free one.
    EXPECT_EQ(ZEXconfig_interfaces_monitor_targets_search(&l, "gigabitethernet 1/0/5", candidate(), nullptr), -1);
    EXPECT_EQ(ZEXconfig_interfaces_monitor_targets_alloc(&l, "gigabitethernet 1/0/5", candidate(), nullptr), 0);
    // Once in use, the target is found in its own slot 3. The allocation above had answered slot
    // 0: it offers a free slot and does not look for the name.
    t3.hdr.obj_flags |= ZEXobject_flag_active;
    EXPECT_EQ(ZEXconfig_interfaces_monitor_targets_search(&l, "gigabitethernet 1/0/5", candidate(), nullptr), 3);
    EXPECT_EQ(ZEXconfig_interfaces_monitor_targets_search(&l, "gigabitethernet 1/0/6", candidate(), nullptr), -1);
    for (const char *bad : {"", "bogus 1/0/5"}) {
        EXPECT_EQ(ZEXconfig_interfaces_monitor_targets_search(&l, bad, candidate(), nullptr), -1) << bad;
        EXPECT_EQ(ZEXconfig_interfaces_monitor_targets_alloc(&l, bad, candidate(), nullptr), -1) << bad;
    }
    // With every slot in use, a valid name that is not in the list still gets no slot.
    for (auto &e : l.element) e.hdr.obj_flags |= ZEXobject_flag_active;
    EXPECT_EQ(ZEXconfig_interfaces_monitor_targets_alloc(&l, "gigabitethernet 1/0/7", candidate(), nullptr), -1);
    // A descriptor that has no text form is named "unknown".
    ZEXconfig_interfaces_monitor_target_t odd = t3;
    // The descriptor of a local copy is filled with bytes that form no known interface, so the
    // list keeps its own target.
    memset(&odd.iface, 0xEE, sizeof odd.iface);
    EXPECT_STREQ(ZEXconfig_interfaces_monitor_target_name_get(&odd), "unknown");
}

// The port check runs the automatic MAC address rule with the stored flag as
// the attribute's value: a port without an IP address is refused.
TEST_F(PortsTest, PortCheckRunsTheAutomaticMacAddressRule) {
    ZEXconfig_interfaces_port_t *p = port(13);
    p->mac_address_auto = 1;
    // Two records, so that the reasons of the direct call and of the port check can be compared
    // with each other.
    ZEXobject_error_description direct{}, viaPort{};
    const uint8_t on = 1;
    EXPECT_EQ(ZEXconfig_check_interfaces_port_mac_address_auto(candidate(), p, &on, 1, &direct), -1);
    EXPECT_NE(std::string(direct.text).find("can't get mac address automatically"), std::string::npos) << direct.text;
    EXPECT_EQ(ZEXconfig_check_interfaces_port(cfgs(), 13, &viaPort), -1);
    // Equal texts show that the port check passes on the rule's reason without adding or replacing
    // anything.
    EXPECT_STREQ(viaPort.text, direct.text);
    p->mac_address_auto = 0;
    viaPort = {};
    // With the flag off the same port passes, so the automatic address was its one obstacle.
    EXPECT_EQ(ZEXconfig_check_interfaces_port(cfgs(), 13, &viaPort), 0) << viaPort.text;
}
