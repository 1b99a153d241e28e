// The name of a tunnel, sub-interface or bridge just named is answered from the
// name it was given when that name is its descriptor's print: the answers
// are the print's, name after name, whatever was named before (another
// element, a name in the abbreviated word, a name refused, an index changed
// behind the name set's back).
#include <cstring>
#include <string>

#include "fixture/block.hpp"
#include "fixture/text.hpp"
#include "core/iface_name_parse.hpp"
#include "tunnels/conventions.hpp"
#include "zexconfig/switching.h"

namespace {

std::string print_of(const ZEXconfig_iface_desc_t &d) {
    char buf[ZEXCONFIG_IFACE_NAME_SIZE];
    return ZEXconfig_iface_stringize_desc(&d, 0, buf, sizeof buf) == 0 ? buf : "(none)";
}

class KeptPrintTest : public zex::test::BlockTest {
protected:
    ZEXconfig_tunnels_gre_t &gre(int slot) { return candidate()->tunnels.gres.element[slot]; }
    ZEXconfig_tunnels_sub_t &sub(int slot) { return candidate()->tunnels.subs.element[slot]; }
    static std::string gre_print(const ZEXconfig_tunnels_gre_t &g) {
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        return ZEXconfig_iface_gre_to_desc(zex::tunnels::index_of(&g), &d) == 0 ? print_of(d) : "(none)";
    }
    static std::string got(const char *name) { return name ? name : "(null)"; }
};

// A name taken as its descriptor's print is that print, and every name in
// its kind's own word (with numbers as printed) is taken.
TEST_F(KeptPrintTest, NameTakenAsThePrintIsThePrint) {
    const struct {
        const char *name;
        bool taken;
    } cases[] = {
        {"gre 5", true},          {"gre 500", true},          {"gre 5.100", true},         {"gre 1.4094", true},
        {"softgre 3", true},      {"sgre 3", false},          {"softgre 3.100", true},     {"sgre 3.100", false},
        {"vti 7", true},          {"gigabitethernet 1/0/1", true}, {"port-channel 5", true},
        {"bridge 5", true},       {"br 5", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        ASSERT_EQ(ZEXconfig_iface_parse_desc_try(c.name, &d), 0);
        const bool taken = zex::core::is_print(c.name, d);
        EXPECT_EQ(taken, c.taken);
        if (taken) {
            EXPECT_EQ(print_of(d), c.name);
        }
        zex::core::KeptPrint kept;
        kept.keep(c.name, d);
        char buf[ZEXCONFIG_IFACE_NAME_SIZE];
        memset(buf, 'x', sizeof buf);
        const char *found = kept.copy(d, buf);
        EXPECT_EQ(found != nullptr, c.taken);
        if (found) {
            EXPECT_EQ(found, buf);
            EXPECT_EQ(std::string(found), print_of(d));
        }
        ZEXconfig_iface_desc_t other = d;
        other.number = static_cast<uint16_t>(other.number + 1);
        EXPECT_EQ(kept.copy(other, buf), nullptr);
    }
}

// Name set, then name get, on the tunnels: each answer is the print of the
// element's index as it stands.
TEST_F(KeptPrintTest, TunnelNameAfterItsNameSetIsThePrint) {
    struct Step {
        int slot;
        const char *name;  // null: no name set, only the get
        int set_rc;
    };
    const Step steps[] = {
        {4, "gre 5", 0},   {6, "gre 7", 0},   {4, nullptr, 0}, {6, "gre 501", -1}, {6, nullptr, 0},
        {9, "gre 10", 0},  {4, nullptr, 0},   {9, nullptr, 0}, {499, "gre 500", 0}, {4, "gre 5", 0},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(zex::test::cat("slot ", s.slot, " ", s.name ? s.name : "(get)"));
        if (s.name) {
            EXPECT_EQ(ZEXconfig_tunnels_gre_name_set(&gre(s.slot), s.name), s.set_rc);
        }
        EXPECT_EQ(got(ZEXconfig_tunnels_gre_name_get(&gre(s.slot))), gre_print(gre(s.slot)));
    }
    // An index changed without a name set (as a byte-order swap does).
    ASSERT_EQ(ZEXconfig_tunnels_gre_name_set(&gre(4), "gre 5"), 0);
    zex::tunnels::set_index(&gre(4), 11);
    EXPECT_EQ(got(ZEXconfig_tunnels_gre_name_get(&gre(4))), "gre 12");
}

// The same on the sub-interfaces, whose names are in either word.
TEST_F(KeptPrintTest, SubInterfaceNameAfterItsNameSetIsThePrint) {
    struct Step {
        int slot;
        const char *name;
    };
    const Step steps[] = {
        {0, "gre 5.100"},   {0, nullptr},        {1, "sgre 3.100"}, {1, nullptr},        {0, nullptr},
        {2, "gre 5.101"},   {1, "softgre 3.100"}, {0, nullptr},      {2, nullptr},        {3, "gre 500.4094"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(zex::test::cat("slot ", s.slot, " ", s.name ? s.name : "(get)"));
        if (s.name) {
            EXPECT_EQ(ZEXconfig_tunnels_sub_name_set(&sub(s.slot), s.name), 0);
        }
        EXPECT_EQ(got(ZEXconfig_tunnels_sub_name_get(&sub(s.slot))), print_of(sub(s.slot).iface));
    }
    // A descriptor changed without a name set.
    ASSERT_EQ(ZEXconfig_tunnels_sub_name_set(&sub(0), "gre 5.100"), 0);
    sub(0).iface.vlan1 = 200;
    EXPECT_EQ(got(ZEXconfig_tunnels_sub_name_get(&sub(0))), "gre 5.200");
}

// The same on the bridges, and a create in either word makes the IP
// interface that the create by descriptor makes.
TEST_F(KeptPrintTest, BridgeNameAfterItsNameSetIsThePrint) {
    auto &bridges = candidate()->bridges;
    const auto print = [](const ZEXconfig_bridge_t &b) {
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        return ZEXconfig_iface_bridge_to_desc(b.idx, &d) == 0 ? print_of(d) : "(none)";
    };
    const struct {
        int slot;
        const char *name;
    } steps[] = {{4, "bridge 5"}, {4, nullptr}, {6, "br 7"}, {6, nullptr}, {4, nullptr}, {9, "bridge 10"}, {6, nullptr}};
    for (const auto &s : steps) {
        SCOPED_TRACE(zex::test::cat("slot ", s.slot, " ", s.name ? s.name : "(get)"));
        if (s.name) {
            EXPECT_EQ(ZEXconfig_bridge_name_set(&bridges.element[s.slot], s.name), 0);
        }
        EXPECT_EQ(got(ZEXconfig_bridge_name_get(&bridges.element[s.slot])), print(bridges.element[s.slot]));
    }
    ZEXobject_error_description err{};
    for (const char *name : {"bridge 20", "br 21"}) {
        SCOPED_TRACE(name);
        ASSERT_GE(ZEXconfig_bridges_create(&bridges, name, candidate(), &err), 0) << err.text;
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        ASSERT_EQ(ZEXconfig_iface_parse_desc_try(name, &d), 0);
        const int at = ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d);
        ASSERT_GE(at, 0);
        const ZEXconfig_ip_iface_t *ip = candidate()->ip_interfaces.ifaces.element[at];
        EXPECT_EQ(memcmp(&ip->desc, &d, sizeof d), 0);
        EXPECT_EQ(got(ZEXconfig_ip_iface_name_get(ip)), print_of(d));
    }
}

}  // namespace
