// Static ARP/ND entries on bridges and tunnels: bridges loaded from text, and
// stand-ins of the tunnel lookups, which ask each lookup in its own list.
#include <cjson/cJSON.h>

#include <memory>
#include <set>
#include <string>

#include "fixture/block.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"

namespace {

// The interfaces the stand-ins know, by name, and the lists they were asked in.
std::set<std::string> g_configured;
std::set<std::string> g_lists;

const void *root_at(uint32_t offset) {
    return reinterpret_cast<const uint8_t *>(&zex::test::block()->candidate) + offset;
}
int answer(const char *list, const void *asked, const void *expected, const ZEXconfig_iface_desc_t *d) {
    if (asked == expected) g_lists.insert(list);
    return g_configured.count(ZEXconfig_iface_stringize_desc_static(d, 0)) ? 0 : -1;
}

}  // namespace

// Stand-in of the logical tunnels' search, whose kind is not built yet.
extern "C" {
int ZEXconfig_tunnels_lts_search_lt_by_desc(const void *lts, const ZEXconfig_iface_desc_t *d) {
    return answer("lts", lts, root_at(14277923), d);
}
}

namespace {

class StaticNeighborServicesTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        g_configured.clear();
        g_lists.clear();
    }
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
    // Loads configuration text into the candidate, as a file's content is.
    void load(const char *json) {
        std::unique_ptr<cJSON, void (*)(cJSON *)> j(cJSON_Parse(json), &cJSON_Delete);
        ASSERT_NE(j, nullptr) << json;
        ASSERT_EQ(ZEXobject_json_parse(candidate(), j.get(), candidate()), 0) << zex::test::captured();
    }
    ZEXobject_error_description err{};
};

TEST_F(StaticNeighborServicesTest, BridgesAndLogicalTunnelsAreLookedUpInTheirLists) {
    const struct {
        const char *name;
        bool configured, nd;
        std::string reason;
    } rows[] = {
        {"bridge 3", false, false, "check 'iface': ip interface 'br 3' does not exist"},
        {"bridge 3", true, false, ""},
        {"lt 1", false, true, "check 'iface': logiacal tunnel 'lt 1' not configured"},
        {"lt 1", true, false, ""},
        {"lt 1", true, true, ""},
    };
    for (const auto &r : rows) {
        g_configured.clear();
        zex::test::reset_root(candidate());
        if (r.configured && std::string(r.name) == "bridge 3") load(R"({"bridges":{"bridge 3":{}}})");
        else if (r.configured) g_configured.insert(r.name);
        EXPECT_EQ(check(r.name, r.nd), r.reason.empty() ? 0 : -1) << r.name << " " << r.configured;
        EXPECT_EQ(text(), r.reason) << r.name;
    }
    EXPECT_EQ(g_lists, (std::set<std::string>{"lts"}));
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
