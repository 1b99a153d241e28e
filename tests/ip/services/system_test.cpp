// Static ARP/ND entries on bridges and tunnels: bridges, GRE and logical
// tunnels loaded from text, each looked up in its own list.
#include <string>

#include "fixture/block.hpp"
#include "fixture/load_text.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"

namespace {

class StaticNeighborServicesTest : public zex::test::BlockTest {
protected:
    // The interface check of an ARP (or ND) entry of the global VRF on the interface.
    int check(const char *name, bool nd = false) {
        ZEXconfig_iface_desc_t d;
        EXPECT_EQ(ZEXconfig_iface_parse_desc(name, &d), 0) << name;
        ZEXobject_error_description_clear(&err);
        auto &list = nd ? candidate()->system.ipv6_nd.static_nds : candidate()->system.arp.static_arps;
        return (nd ? ZEXconfig_check_static_nd_iface : ZEXconfig_check_static_arp_iface)(candidate(), &list.element[0], &d,
                                                                                         sizeof d, &err);
    }
    std::string text() const { return err.text; }
    void load(const char *json) { zex::test::load_text(candidate(), json); }
    ZEXobject_error_description err{};
};

TEST_F(StaticNeighborServicesTest, BridgesAndLogicalTunnelsAreLookedUpInTheirLists) {
    const std::string no_lt = "check 'iface': logiacal tunnel 'lt 1' not configured";
    const struct {
        const char *name;
        const char *loaded;  // configuration text loaded first, or none
        bool nd;
        std::string reason;
    } rows[] = {
        {"bridge 3", nullptr, false, "check 'iface': ip interface 'br 3' does not exist"},
        {"bridge 3", R"({"bridges":{"bridge 3":{}}})", false, ""},
        {"lt 1", nullptr, true, no_lt},
        // Another tunnel, or an interface of another kind, is not the one asked for.
        {"lt 1", R"({"tunnels":{"lts":{"lt 2":{}}}})", false, no_lt},
        {"lt 1", R"({"bridges":{"bridge 1":{}}})", true, no_lt},
        {"lt 1", R"({"tunnels":{"lts":{"lt 1":{}}}})", false, ""},
        {"lt 1", R"({"tunnels":{"lts":{"lt 1":{}}}})", true, ""},
    };
    for (const auto &r : rows) {
        zex::test::reset_root(candidate());
        if (r.loaded) load(r.loaded);
        EXPECT_EQ(check(r.name, r.nd), r.reason.empty() ? 0 : -1) << r.name << " " << (r.loaded ? r.loaded : "");
        EXPECT_EQ(text(), r.reason) << r.name << " " << (r.loaded ? r.loaded : "");
    }
}

// The GRE list answers through its own search by descriptor, and the
// tunnel's mode is read from its record.
TEST_F(StaticNeighborServicesTest, GreTunnelsAreTestedForArpEntriesOnly) {
    EXPECT_EQ(check("gre 2"), -1);
    EXPECT_EQ(text(), "check 'iface': GRE tunnel 'gre 2' not configured");
    // ND entries do not ask the GRE list at all.
    EXPECT_EQ(check("gre 2", true), 0) << text();
    load(R"({"tunnels":{"gres":{"gre 2":{"mode":"ip"}}}})");
    EXPECT_EQ(check("gre 2"), -1);
    EXPECT_EQ(text(), "check 'iface': GRE tunnel 'gre 2' ethernet mode supported only");
    load(R"({"tunnels":{"gres":{"gre 2":{"mode":"ethernet"}}}})");
    EXPECT_EQ(check("gre 2"), 0) << text();
}

}  // namespace
