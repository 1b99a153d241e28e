// What the static address rules read inline rather than through the exported
// queries: the kind tests of a descriptor and the "none" compare, the
// port-channel test asked of ports only, the units of an interface read from
// its descriptor, and the kept facts of a sub-interface across addresses of
// kinds never kept. Each answers as the query it stands for.
#include <cstring>
#include <string>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture/block.hpp"
#include "fixture/ip_interfaces.hpp"
#include "fixture/text.hpp"
#include "ip/iface_facts.hpp"
#include "ip/iface_kinds.hpp"
#include "ip/internal.hpp"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"

namespace {

using zex::test::captured;
using R = ZEXconfig_ip_iface_t;
using Units = ZEXobject_units_set;
namespace kinds = zex::ip::kinds;

ZEXconfig_iface_desc_t of_kind(uint32_t kind, uint8_t unit = 1, uint16_t number = 1) {
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    d.kind = static_cast<uint8_t>(kind);
    d.unit = unit;
    d.number = number;
    return d;
}

// Every kind byte, each inline test against the exported one; each test
// holds for some kind and fails for another, so that the table decides.
TEST(IfaceKinds, AnswerAsTheExportedTests) {
    struct Row {
        const char *name;
        bool (*mine)(uint8_t);
        int (*exported)(const ZEXconfig_iface_desc_t *);
    };
    const Row rows[] = {
        {"port", kinds::is_port, ZEXconfig_iface_desc_is_port},
        {"trunk", kinds::is_trunk, ZEXconfig_iface_desc_is_trunk},
        {"sub", kinds::is_sub, ZEXconfig_iface_desc_is_sub},
        {"qinq", kinds::is_qinq, ZEXconfig_iface_desc_is_qinq},
        {"vti", kinds::is_vti, ZEXconfig_iface_desc_is_vti},
        {"loopback", kinds::is_loopback, ZEXconfig_iface_desc_is_loopback},
        {"gre", kinds::is_gre, ZEXconfig_iface_desc_is_gre},
        {"ip4ip4", kinds::is_ip4ip4, ZEXconfig_iface_desc_is_ip4ip4},
        {"bridge", kinds::is_bridge, ZEXconfig_iface_desc_is_bridge},
        {"e1_link", kinds::is_e1_link, ZEXconfig_iface_desc_is_e1_link},
        {"multilink", kinds::is_multilink, ZEXconfig_iface_desc_is_multilink},
        {"modem", kinds::is_modem, ZEXconfig_iface_desc_is_modem},
        {"unit_slot", kinds::is_unit_slot, ZEXconfig_iface_desc_is_unit_slot},
        {"has_secondary_addresses", kinds::has_secondary_addresses, ZEXconfig_iface_desc_has_secondary_addresses},
    };
    for (const Row &r : rows) {
        int held = 0;
        for (uint32_t k = 0; k < 256; ++k) {
            const ZEXconfig_iface_desc_t d = of_kind(k);
            const bool want = r.exported(&d) != 0;
            EXPECT_EQ(r.mine(static_cast<uint8_t>(k)), want) << r.name << " of kind " << k;
            held += want;
        }
        EXPECT_GT(held, 0) << r.name;
        EXPECT_LT(held, 256) << r.name;
    }
}

// Bound to a unit: a kind that carries one, with the unit given, as the two
// exported tests together, for every kind byte and unit byte that matters
// (the pseudowires, whose unit byte is part of their id, among them).
TEST(IfaceKinds, UnitBoundAsTheExportedTests) {
    int bound = 0;
    for (uint32_t k = 0; k < 256; ++k)
        for (uint8_t unit : {0, 1, 2, 4, 5, 0x80, 0xFF}) {
            const ZEXconfig_iface_desc_t d = of_kind(k, unit);
            const bool want = ZEXconfig_iface_desc_is_unit_slot(&d) && !ZEXconfig_iface_desc_unit_is_unspec(&d);
            EXPECT_EQ(kinds::unit_bound(d), want) << "kind " << k << " unit " << int(unit);
            bound += want;
        }
    EXPECT_GT(bound, 0);
}

// The none descriptor, each of its bytes changed in turn, and descriptors of
// real interfaces: equal to none exactly where the compare says so.
TEST(IfaceKinds, NoneAsTheCompare) {
    std::vector<ZEXconfig_iface_desc_t> table = {ZEXconfig_iface_desc_none, zex::test::desc_of("gigabitethernet 1/0/1"),
                                                 zex::test::desc_of("gre 1"), zex::test::desc_of("gigabitethernet 1/0/1.10")};
    for (size_t i = 0; i < sizeof(ZEXconfig_iface_desc_t); ++i)
        for (uint8_t delta : {1, 0x80}) {
            ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
            reinterpret_cast<uint8_t *>(&d)[i] ^= delta;
            table.push_back(d);
        }
    int none = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        const bool want = ZEXconfig_iface_desc_cmp(&table[i], &ZEXconfig_iface_desc_none) == 0;
        EXPECT_EQ(kinds::is_none(table[i]), want) << i;
        none += want;
    }
    EXPECT_EQ(none, 1);
}

class AddrShortcutsTest : public zex::test::BlockTest {
protected:
    R *iface(const char *name) { return zex::test::ip_iface(candidate(), name); }
};

// With every port of the root in a port-channel, the query finds a port in
// one and no descriptor of another kind, whatever its unit and number: the
// address rules ask it of ports only.
TEST_F(AddrShortcutsTest, OnlyPortsAreInAPortChannel) {
    // The slots are read one by one: the list's pointers lie unaligned in
    // its packed record.
    auto &ports = candidate()->interfaces.ports;
    int set = 0;
    for (size_t i = 0; i < ZEXCONFIG_IFACE_PORTS_MAX; ++i)
        if (ZEXconfig_interfaces_port_t *p = ports.ports[i]) p->channel_group = 3, ++set;
    ASSERT_GT(set, 0);
    int in_channel = 0;
    for (uint32_t k = 0; k < 256; ++k)
        for (uint8_t unit : {0, 1, 2, 4})
            for (uint16_t number : {1, 2, 24, 28}) {
                const ZEXconfig_iface_desc_t d = of_kind(k, unit, number);
                const int r = ZEXconfig_interface_is_in_port_channel(candidate(), &d, nullptr);
                if (!kinds::is_port(static_cast<uint8_t>(k))) {
                    EXPECT_EQ(r, 0) << "kind " << k << " unit " << int(unit) << " number " << number;
                }
                in_channel += r > 0;
            }
    EXPECT_GT(in_channel, 0);
}

// The units of interfaces of each kind that places itself differently
// (ports of two units, unit-less kinds, a sub-interface), and of copies
// whose descriptor gives no unit, a unit beyond the cluster's or names no
// interface: as the units query answers, logs included.
TEST_F(AddrShortcutsTest, UnitsOfAnInterfaceAsTheQuery) {
    ASSERT_EQ(ZEXconfig_parse(R"({"interfaces":{"ports":{"gigabitethernet 2/0/1":{"port-mode":"routerport"}},
                                   "subs":{"gigabitethernet 2/0/1.10":{}}}})",
                              cfgs(), ZEXCONFIG_CANDIDATE),
              0)
        << captured();
    std::vector<R> table;
    for (const char *n : {"gigabitethernet 1/0/1", "gigabitethernet 2/0/1", "gigabitethernet 2/0/1.10", "loopback 1", "gre 1"}) {
        const R *x = iface(n);
        ASSERT_NE(x, nullptr) << n;
        table.push_back(*x);
    }
    const R port = table[0];
    for (uint8_t unit : {0, 4, 5, 0xFF}) {
        table.push_back(port);
        table.back().desc.unit = unit;
    }
    table.push_back(port);
    table.back().desc.kind = 47;  // names no interface
    std::vector<Units> seen;
    for (size_t i = 0; i < table.size(); ++i) {
        ZEXlog_capture_clear();
        const Units want = *ZEXconfig_get_object_units_set_static(&table[i]);
        const std::string want_log = captured();
        ZEXlog_capture_clear();
        EXPECT_EQ(zex::ip::units_of_iface(&table[i]), want) << i;
        EXPECT_EQ(captured(), want_log) << i;
        seen.push_back(want);
    }
    // What decides: a unit's own set, all units, and the failed (empty) set.
    EXPECT_EQ(seen[0], static_cast<Units>(ZEXOBJECT_UNITS_SET_COMMON | 1u << 1));
    EXPECT_EQ(seen[2], static_cast<Units>(ZEXOBJECT_UNITS_SET_COMMON | 1u << 2));
    EXPECT_EQ(seen[4], static_cast<Units>(ZEXOBJECT_UNITS_SET_ALL));
    EXPECT_EQ(seen[5], static_cast<Units>(ZEXOBJECT_UNITS_SET_ALL));
    EXPECT_EQ(seen.back(), static_cast<Units>(ZEXOBJECT_UNITS_SET_EMPTY));
}

// In a load's scope, the kept facts of a sub-interface outlive the
// addresses of interfaces of kinds never kept (a loopback, a port, a GRE
// tunnel) between its own, and still follow its record changed without a
// callback meanwhile.
TEST_F(AddrShortcutsTest, KeptFactsOutliveOtherKinds) {
    ASSERT_EQ(ZEXconfig_parse(R"({"vrfs":{"red":{},"blue":{}},
        "interfaces":{"ports":{"gigabitethernet 1/0/1":{"port-mode":"routerport"}},
          "subs":{"gigabitethernet 1/0/1.10":{"vrf-instance":"red"}},"loopbacks":{"loopback 1":{"vrf-instance":"blue"}}},
        "tunnels":{"gres":{"gre 1":{"enable":true,"local-address":"192.0.2.1"}}}})",
                              cfgs(), ZEXCONFIG_CANDIDATE),
              0)
        << captured();
    struct Told {
        int rc = 0, group = 0;
        std::string vrf, logged;
        bool operator==(const Told &) const = default;
    };
    auto plain = [&](const R *x) {
        ZEXlog_capture_clear();
        Told t;
        char vrf[32] = {};
        t.rc = ZEXconfig_get_vrf_instance_name_by_desc(candidate(), &x->desc, vrf, sizeof vrf);
        t.group = ZEXconfig_interfaces_get_bridge_group(candidate(), &x->desc);
        t.vrf = vrf;
        t.logged = captured();
        return t;
    };
    auto kept = [&](const R *x) {
        ZEXlog_capture_clear();
        zex::ip::IfaceFacts f(candidate(), x);
        Told t;
        char vrf[32];
        t.rc = f.vrf_name(vrf);
        t.group = f.bridge_group();
        t.vrf = vrf;
        t.logged = captured();
        return t;
    };
    const R *sub = iface("gigabitethernet 1/0/1.10");
    const R *others[] = {iface("loopback 1"), iface("gigabitethernet 1/0/1"), iface("gre 1")};
    auto &subs = candidate()->interfaces.subs;
    const int slot = ZEXconfig_interfaces_get_sub_idx(&sub->desc, &subs);
    ASSERT_GE(slot, 0);
    ZEXconfig_interfaces_sub_t &rec = subs.element[slot];
    const zex::core::IndexScope scope;
    EXPECT_EQ(kept(sub), plain(sub));
    for (const R *o : others) {
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(kept(o), plain(o));
        EXPECT_EQ(kept(sub), plain(sub));
    }
    EXPECT_EQ(plain(sub).vrf, "red");
    EXPECT_EQ(plain(others[0]).vrf, "blue");
    for (const R *o : others) (void)kept(o);
    memset(rec.vrf, 0, sizeof rec.vrf);
    memcpy(rec.vrf, "blue", 5);
    rec.bridge_group = 1;
    EXPECT_EQ(kept(sub), plain(sub));
    EXPECT_EQ(plain(sub).vrf, "blue");
    EXPECT_EQ(plain(sub).group, 1);
}

}  // namespace
