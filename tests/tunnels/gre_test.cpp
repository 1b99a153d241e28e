// GRE tunnels: the list and its naming, creation and reset, the common
// tunnel rules told on GRE's checks, the endpoint rules and the whole-tunnel
// check. Configurations are loaded from text as a file's content is; the
// checks run through the attribute setter, as a command line sets a value.
#include <cjson/cJSON.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/index_scope.hpp"
#include "fixture/block.hpp"
#include "fixture/text.hpp"
#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"

namespace {

using G = ZEXconfig_tunnels_gre_t;

// Drives the GRE tunnel code through a candidate root: a test loads JSON or writes records in
// place, calls a setter, check, create or reset, and compares the return code and the exact text
// in err_. That one error object is shared by all steps of a test. The set and check helpers clear
// it before they call, so text() then tells of the last call alone; a test that calls the library
// directly must clear it itself when it compares the text. Values accepted by one step stay in the
// candidate for the next, so the order of steps within a test matters.
class GreTest : public zex::test::BlockTest {
protected:
    // err_ has no initializer, so its bytes are zeroed here before the first use. The clear must
    // come after the memset, which would otherwise wipe whatever the clear sets up, such as the
    // end pointer into the text.
    void SetUp() override {
        BlockTest::SetUp();
        memset(&err_, 0, sizeof err_);
        ZEXobject_error_description_clear(&err_);
    }
    ZEXconfig_tunnels_gres_t &gres() { return candidate()->tunnels.gres; }
    // Tunnel numbers start at 1 and slots at 0, so gre 500 is element 499. The number is not
    // checked: 0 or anything above the list's size reads outside the array.
    G &gre(int n) { return gres().element[n - 1]; }
    // Adds to what the candidate already holds, so a second load in a test builds on the first.
    // The assertions leave only this helper: after a failed load the test is marked failed but its
    // remaining steps still run.
    void load(const std::string &json) {
        std::unique_ptr<cJSON, void (*)(cJSON *)> j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        ASSERT_NE(j, nullptr) << json;
        ASSERT_EQ(ZEXobject_json_parse(candidate(), j.get(), candidate()), 0) << json << "\n" << zex::test::captured();
    }
    // Sets one attribute from its text through its checks.
    int set(void *node, const char *key, const char *text) {
        // Without the clear, a message of an earlier call could pass for this one's. A null text
        // resets the attribute instead of setting it, which takes a different path through the
        // checks: local_csum refuses "false" but accepts the reset.
        ZEXobject_error_description_clear(&err_);
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, text, &err_, nullptr);
    }
    int set(int n, const char *key, const char *text) { return set(&gre(n), key, text); }
    std::string text() const { return err_.text; }
    // A live security zone in a VRF (empty: the global one).
    void zone(int slot, const char *name, const char *vrf) {
        // Fills the record directly, with no loader or setter involved, so neither the name nor
        // the VRF is checked here. The active flag is what puts the slot in use; names too long
        // for their fields are cut by snprintf.
        ZEXconfig_security_zone_t &z = candidate()->security.zones.element[slot];
        z.hdr.obj_flags |= ZEXobject_flag_active;
        snprintf(z.name, sizeof z.name, "%s", name);
        snprintf(z.vrf_instance, sizeof z.vrf_instance, "%s", vrf);
    }
    // Takes the tunnel number and passes the zero-based index, so check(1) asks about slot 0.
    // Unlike the setter, the function called gets the whole configuration set and not a root.
    int check(int n) {
        ZEXobject_error_description_clear(&err_);
        return ZEXconfig_check_tunnels_gre(cfgs(), static_cast<uint32_t>(n - 1), &err_);
    }
    ZEXobject_error_description err_;
};

TEST_F(GreTest, EverySlotStartsUnnamedWithItsInitialValues) {
    const auto &l = default_root()->tunnels.gres;
    EXPECT_EQ(l.hdr.type, static_cast<uint32_t>(ZEXconfig_type__tunnels_gres));
    // The first slot, one in the middle and the last of the 500, so that initial values given to
    // only part of the list would show.
    for (uint32_t i : {0u, 250u, 499u}) {
        const G &g = l.element[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(g.hdr.type, static_cast<uint32_t>(ZEXconfig_type__tunnels_gre));
        EXPECT_EQ(g.hdr.parent, &l);
        EXPECT_FALSE(g.hdr.obj_flags & ZEXobject_flag_active);
        // All ones marks an index that was never set. A refused name must leave this value in
        // place, and a reset must bring it back, as later tests expect.
        EXPECT_EQ(g.idx, 0xFFFFFFFFu);
        EXPECT_EQ(g.mode, 0u);
        EXPECT_EQ(g.mtu, 1500u);
        EXPECT_EQ(g.load_average, 5u);
        EXPECT_EQ(g.keepalive_timeout, 10u);
        EXPECT_EQ(g.keepalive_ipsec_timeout, 180u);
        EXPECT_EQ(g.keepalive_retries, 6u);
        EXPECT_EQ(g.keepalive_link_timeout, 10u);
        EXPECT_EQ(g.netflow_direction, 3u);
        EXPECT_EQ(g.bridge_group, 0xFFFFFFFFu);
        EXPECT_EQ(g.ttl, 0xFFFFFFFFu);
        EXPECT_EQ(g.dscp, 0xFFFFFFFFu);
        EXPECT_EQ(g.local_interface.kind, 0xFF);
        // Objects nested in a tunnel must point at the tunnel of their own slot. Initial values
        // copied from one slot to the next without setting these pointers again would fail here
        // for at least two of the three slots.
        EXPECT_EQ(g.depend_ifaces.hdr.parent, &g);
        EXPECT_EQ(g.stp.hdr.parent, &g);
    }
}

// The IP interfaces that GRE and IP-in-IP tunnel creates make, in a load's
// scope and outside one, are the list that the create by descriptor makes
// of the same descriptors: the same names in the same slots, each its
// descriptor's print and found by it.
TEST_F(GreTest, TunnelIpInterfacesAreTheListTheCreateByDescriptorMakes) {
    // The order mixes both kinds and jumps up and down in number, so new interfaces have to be
    // inserted between earlier ones and not just appended.
    const struct {
        bool gre;
        const char *name;
    } creates[] = {{true, "gre 12"}, {true, "gre 3"}, {false, "ip4ip4 2"}, {true, "gre 120"},
                   {false, "ip4ip4 10"}, {true, "gre 1"}, {true, "gre 500"}, {false, "ip4ip4 1"}};
    auto names = [](const ZEXconfig_root_t *r) {
        std::vector<std::string> out;
        for (const ZEXconfig_ip_iface_t *e : r->ip_interfaces.ifaces.element)
            if (e) out.push_back(ZEXconfig_ip_iface_name_get(e) ? ZEXconfig_ip_iface_name_get(e) : "<none>");
        return out;
    };
    for (const bool scoped : {false, true}) {
        SCOPED_TRACE(scoped ? "in a scope" : "outside a scope");
        // Both roots are emptied for each pass; otherwise the second pass would find the
        // interfaces the first one made and would no longer test their creation.
        zex::test::reset_root(candidate());
        zex::test::reset_root(running());
        {
            // The optional lets the same loop run with and without a scope. It lives in its own
            // block, so an open scope ends before the two lists are compared.
            std::optional<zex::core::IndexScope> scope;
            if (scoped) scope.emplace();
            for (const auto &c : creates) {
                SCOPED_TRACE(c.name);
                auto &tunnels = candidate()->tunnels;
                const int idx = c.gre ? ZEXconfig_tunnels_gres_create(&tunnels.gres, c.name, candidate(), &err_)
                                      : ZEXconfig_tunnels_ip4ip4s_create(&tunnels.ip4ip4s, c.name, candidate(), &err_);
                ASSERT_GE(idx, 0) << text();
                const ZEXconfig_iface_desc_t d = zex::test::desc_of(c.name);
                // The running root serves as the reference: it gets the same descriptors in the
                // same order, but only through the create by descriptor, with no tunnels made
                // there.
                ASSERT_GE(ZEXconfig_ip_ifaces_create_iface_by_desc(&running()->ip_interfaces.ifaces, &d), 0);
                EXPECT_GE(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), 0);
            }
        }
        EXPECT_EQ(names(candidate()), names(running()));
        // Two empty lists would also be equal. With 8 creates this asks for at least 9 names, the
        // tunnels' interfaces and something the list holds besides them.
        EXPECT_GT(names(candidate()).size(), std::size(creates));
    }
    zex::test::reset_root(running());
}

TEST_F(GreTest, TunnelNumberNamesTheSlotAndCreatesTheIpInterface) {
    ZEXconfig_iface_desc_t d = zex::test::desc_of("gre 500");
    EXPECT_LT(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), 0);
    EXPECT_EQ(ZEXconfig_tunnels_gres_alloc(&gres(), "gre 500", candidate(), &err_), 499);
    ASSERT_EQ(ZEXconfig_tunnels_gres_create(&gres(), "gre 500", candidate(), &err_), 499);
    EXPECT_TRUE(gre(500).hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_GE(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d), 0);
    // Setting the name is accepted here because number 500 belongs to this very slot. The getter
    // then has to print the same text back.
    EXPECT_EQ(ZEXconfig_tunnels_gre_name_set(&gre(500), "gre 500"), 0);
    EXPECT_STREQ(ZEXconfig_tunnels_gre_name_get(&gre(500)), "gre 500");
    // The slot is taken now; creating it again answers the same slot.
    EXPECT_EQ(ZEXconfig_tunnels_gres_alloc(&gres(), "gre 500", candidate(), &err_), -1);
    // For a slot in use the two calls differ: alloc answers -1, while create succeeds again with
    // 499. A caller can therefore repeat a create, but cannot take its success as proof that the
    // tunnel is new.
    EXPECT_EQ(ZEXconfig_tunnels_gres_create(&gres(), "gre 500", candidate(), &err_), 499);
    EXPECT_EQ(ZEXconfig_tunnels_gres_search(&gres(), "gre 500", candidate(), &err_), 499);
    EXPECT_EQ(ZEXconfig_tunnels_gres_search_gre_by_desc(&gres(), &d), 499);

    // Names of other kinds or outside the list change nothing.
    for (const char *bad : {"gre 501", "ip4ip4 3", "loopback 1", "nonsense"}) {
        // The four names fail for different reasons: one number past the end of the list, two
        // other kinds of interface, and a text that names no interface at all. Slot 0 is the
        // witness that must stay as it was.
        SCOPED_TRACE(bad);
        ZEXobject_error_description_clear(&err_);
        EXPECT_EQ(ZEXconfig_tunnels_gres_create(&gres(), bad, candidate(), &err_), -1);
        EXPECT_EQ(ZEXconfig_tunnels_gres_search(&gres(), bad, candidate(), &err_), -1);
        EXPECT_EQ(ZEXconfig_tunnels_gre_name_set(&gre(1), bad), -1);
        EXPECT_EQ(gre(1).idx, 0xFFFFFFFFu);
    }
    ZEXobject_error_description_clear(&err_);
    // Asked once more after a clear, because in the loop the search also received err_; this way
    // the compared text comes from the create alone.
    EXPECT_EQ(ZEXconfig_tunnels_gres_create(&gres(), "nonsense", candidate(), &err_), -1);
    EXPECT_EQ(text(), "wrong interface format: 'nonsense'");
    EXPECT_FALSE(gre(1).hdr.obj_flags & ZEXobject_flag_active);
}

TEST_F(GreTest, FullIpInterfaceListLeavesTheSlotFree) {
    // Fill the IP interface list with VLAN interfaces.
    auto &ifaces = candidate()->ip_interfaces.ifaces;
    int made = 0;
    for (uint32_t vid = 1; vid <= 4094 && made < ZEXCONFIG_IP_IFACES_CNT; ++vid) {
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        ASSERT_EQ(ZEXconfig_iface_vlan_to_desc(vid, &d), 0);
        // Stops at the first refusal and does not count on a fixed number, since the list may hold
        // entries before the loop starts. The VLAN numbers end at 4094, the highest usable one.
        if (ZEXconfig_ip_ifaces_create_iface_by_desc(&ifaces, &d) < 0) break;
        ++made;
    }
    ASSERT_EQ(ZEXconfig_tunnels_gres_create(&gres(), "gre 9", candidate(), &err_), -1);
    EXPECT_EQ(text(), "check 'tunnel': can't create gre 9 (no free ip interfaces)");
    // A create that can't get its IP interface must not leave the tunnel in use, or the candidate
    // would hold a gre 9 in mode ip without the interface it needs.
    EXPECT_FALSE(gre(9).hdr.obj_flags & ZEXobject_flag_active);
}

TEST_F(GreTest, NamesComeInSlotOrderWithSubInterfacesOnRequest) {
    load(R"({"tunnels":{"gres":{"gre 12":{},"gre 1":{},"gre 7":{}}}})");
    // Two sub-interfaces of tunnel 7 and one of tunnel 1.
    const char *subs[] = {"gre 7.5", "gre 1.2", "gre 7.9"};
    for (int i = 0; i < 3; ++i) {
        ZEXconfig_tunnels_sub_t &s = candidate()->tunnels.subs.element[i];
        s.hdr.obj_flags |= ZEXobject_flag_active;
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(subs[i]);
        // The descriptor is written by position, directly behind the object header. If the layout
        // of the sub-interface record changes, this copy lands on other fields without any compile
        // error.
        memcpy(reinterpret_cast<uint8_t *>(&s) + sizeof(ZEXobject_header_t), &d, sizeof d);
    }
    struct Case {
        const char *selector;
        const char *names;
    } cases[] = {{nullptr, "1 7 12"}, {"gre_and_sub", "1 1.2 7 7.5 7.9 12"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.selector ? c.selector : "none");
        // The call allocates the buffer and the test releases it with free, so each pass starts
        // again from a null pointer and zero sizes.
        char *buf = nullptr;
        uint32_t size = 0, len = 0;
        ASSERT_EQ(ZEXconfig_tunnels_gres_names_get(candidate(), &gres(), c.selector, &buf, &size, &len), 0);
        ASSERT_NE(buf, nullptr);
        // The length is bounded by len in case the text has no terminator within it. The trailing
        // spaces are then dropped, since names are separated by spaces and the expected lists end
        // with a name.
        std::string got(buf, strnlen(buf, len));
        while (!got.empty() && got.back() == ' ') got.pop_back();
        EXPECT_EQ(got, c.names);
        free(buf);
    }
}

TEST_F(GreTest, SaveKeepsTheSpellingOfTheKeepaliveLinkTimeout) {
    load(R"({"tunnels":{"gres":{"gre 3":{"keepalive-link-timeo":33,"mode":"ethernet","key":7}}}})");
    EXPECT_EQ(gre(3).keepalive_link_timeout, 33u);
    EXPECT_EQ(gre(3).mode, 1u);
    std::unique_ptr<cJSON, void (*)(cJSON *)> out(cJSON_CreateObject(), &cJSON_Delete);
    // The key is written as "keepalive-link-timeo", shorter than the field's name. Saving must use
    // the same spelling as loading, or a saved configuration could not be read back with its
    // value.
    ASSERT_EQ(ZEXobject_json_fill_full(candidate(), cfgs(), nullptr, out.get(), 0), 0);
    std::unique_ptr<char, void (*)(void *)> printed(cJSON_PrintUnformatted(out.get()), &free);
    const std::string s = printed.get();
    EXPECT_NE(s.find("\"keepalive-link-timeo\":33"), std::string::npos) << s;
    EXPECT_NE(s.find("\"mode\":\"ethernet\""), std::string::npos) << s;
    EXPECT_NE(s.find("\"key\":7"), std::string::npos) << s;
    EXPECT_EQ(s.find("\"ttl\""), std::string::npos) << s;  // at its declared default
}

TEST_F(GreTest, ModeTextsAndByteOrder) {
    // Starts from a value that is no mode, so a parse that writes nothing would show. A failed
    // parse does write: it leaves 2, which prints as "unknown", so callers have to go by the
    // return code and can't rely on their old value surviving.
    uint32_t v = 9;
    EXPECT_EQ(ZEXconfig_tunnels_gre_mode_parse("ethernet", &v), 0);
    EXPECT_EQ(v, 1u);
    EXPECT_EQ(ZEXconfig_tunnels_gre_mode_parse("tap", &v), -1);
    EXPECT_EQ(v, 2u);
    EXPECT_STREQ(ZEXconfig_tunnels_gre_mode_stringize(0), "ip");
    EXPECT_STREQ(ZEXconfig_tunnels_gre_mode_stringize(2), "unknown");
    // Works on a copy, so the swap does not touch the default root. With 4321 every byte stays as
    // it was; with 1234 the index 0x01020304 becomes 0x04030201.
    G g = default_root()->tunnels.gres.element[0];
    g.idx = 0x01020304;
    G before = g;
    EXPECT_EQ(ZEXconfig_tunnels_gre_bswap(&g, 4321), 0);
    EXPECT_EQ(memcmp(&g, &before, sizeof g), 0);
    EXPECT_EQ(ZEXconfig_tunnels_gre_bswap(&g, 1234), 0);
    EXPECT_EQ(g.idx, 0x04030201u);
    // With the index put back, comparing the whole record shows whether the swap changed any other
    // field.
    g.idx = before.idx;
    EXPECT_EQ(memcmp(&g, &before, sizeof g), 0);  // only the index moved
}

TEST_F(GreTest, CommonRangeRules) {
    load(R"({"tunnels":{"gres":{"gre 2":{}}}})");
    // Values sit at the edges of each range, such as dscp 63 accepted and 64 refused. An mtu of
    // 1501 lies within 552-10000 and is still refused, by the separate jumbo-frames rule, so its
    // message differs from that of 551 or 10001.
    struct Case {
        const char *key, *value;
        const char *refusal;  // null: accepted
    } cases[] = {
        {"mtu", "1500", nullptr},
        {"mtu", "1501", "check gre 2 'mtu': Cannot set MTU larger than 1500, please enable system jumbo-frames first"},
        {"mtu", "551", "check gre 2 'mtu': value is invalid. The correct value is in the range 552-10000"},
        {"mtu", "10001", "check gre 2 'mtu': value is invalid. The correct value is in the range 552-10000"},
        {"dscp", "63", nullptr},
        {"dscp", "64", "check gre 2 'dscp': value is invalid. The correct value is in the range 0-63"},
        {"ttl", "0", "check gre 2 'ttl': value is invalid. The correct value is in the range 1-255"},
        {"ttl", "256", "check gre 2 'ttl': value is invalid. The correct value is in the range 1-255"},
        {"load-average", "4", "check 'load average': value is invalid. The correct value is in the range 5-300"},
        {"load-average", "300", nullptr},
        {"keepalive-timeout", "32768", "check 'keepalive timeout': value is invalid. The correct value is in the range 1-32767"},
        {"keepalive-retries", "0", "check 'keepalive retries': value is invalid. The correct value is in the range 1-255"},
        {"local_csum", "false", "check gre 2 'local csum': value is invalid"},
        {"remote_csum", "true", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(zex::test::cat(c.key, "=", c.value));
        EXPECT_EQ(set(2, c.key, c.value), c.refusal ? -1 : 0);
        EXPECT_EQ(text(), c.refusal ? c.refusal : "");
    }
    // With jumbo frames on, the limit of 1500 no longer applies and 9000 is judged by the range
    // alone.
    candidate()->system.jumbo = 1;
    EXPECT_EQ(set(2, "mtu", "9000"), 0) << text();
    EXPECT_EQ(set(2, "local_csum", nullptr), 0);  // switched off by resetting
}

TEST_F(GreTest, PathMtuDiscoveryTtlAndDontFragment) {
    load(R"({"tunnels":{"gres":{"gre 4":{}}}})");
    // Path MTU discovery is on by default, which blocks ignore-df. The same setting is accepted in
    // the last step, once discovery is disabled.
    EXPECT_EQ(set(4, "ignore-df", "true"), -1);
    EXPECT_EQ(text(), "check gre 4 'dont-fragment-bit ignore': cannot be configured, disable 'path-mtu-discovery' on 'gre 4' first");
    ASSERT_EQ(set(4, "ttl", "64"), 0) << text();
    EXPECT_EQ(set(4, "pmtu-disc-disable", "true"), -1);
    EXPECT_EQ(text(), "check gre 4 'path-mtu-discovery': cannot be disabled when 'ttl' is configured");
    // The ttl has to go first: ttl and disabled discovery exclude each other, whichever of the two
    // is set first.
    ASSERT_EQ(set(4, "ttl", nullptr), 0);
    ASSERT_EQ(set(4, "pmtu-disc-disable", "true"), 0) << text();
    EXPECT_EQ(set(4, "ttl", "64"), -1);
    EXPECT_EQ(text(), "check gre 4 'ttl': can be used only when path mtu discovery enabled");
    EXPECT_EQ(set(4, "ignore-df", "true"), 0) << text();
}

TEST_F(GreTest, ModeMultipointAndKeepaliveDestination) {
    load(R"({"tunnels":{"gres":{"gre 1":{"remote-address":"192.0.2.9"},"gre 2":{"multipoint":true}}}})");
    // multipoint's new value is not read: a set remote address refuses even false.
    EXPECT_EQ(set(1, "multipoint", "false"), -1);
    EXPECT_EQ(text(), "check gre 1 'remote address': address is set");
    EXPECT_EQ(set(1, "multipoint", nullptr), 0);
    EXPECT_EQ(set(2, "mode", "ethernet"), -1);
    EXPECT_EQ(text(), "check gre 2: ethernet mode is supported only for point-to-point connection");
    EXPECT_EQ(set(2, "mode", "ip"), 0);
    // gre 1 may change mode because it is not multipoint. It has to stay in mode ethernet for the
    // broadcast refusal further down, while gre 2 stays in mode ip and accepts the same address.
    ASSERT_EQ(set(1, "mode", "ethernet"), 0) << text();
    EXPECT_EQ(set(1, "multipoint", "true"), -1);
    // The broadcast destination matters only in mode ethernet with keepalive on.
    EXPECT_EQ(set(2, "keepalive-enable", "true"), 0);
    EXPECT_EQ(set(2, "keepalive-dst-address", "255.255.255.255"), 0);
    ASSERT_EQ(set(1, "keepalive-enable", "true"), 0);
    EXPECT_EQ(set(1, "keepalive-dst-address", "255.255.255.255"), -1);
    EXPECT_EQ(text(), "check gre 1 'keepalive dst-address': address cannot be global broadcast");
    EXPECT_EQ(set(1, "keepalive-dst-address", "127.0.0.1"), -1);
    EXPECT_EQ(text(), "check gre 1 'keepalive dst-address': address cannot be loopback");
    EXPECT_EQ(set(1, "keepalive-dst-address", "192.0.2.1"), 0) << text();
}

TEST_F(GreTest, SecurityZoneMustLieInTheTunnelsVrf) {
    load(R"({"vrfs":{"red":{}},"tunnels":{"gres":{"gre 1":{},"gre 2":{"vrf-instance":"red"}}}})");
    zone(0, "lan", "");
    zone(1, "redlan", "red");
    // The wording depends on the tunnel's side: a tunnel in red is told the zone does not exist in
    // its VRF, while a tunnel in no VRF is told which VRF holds the zone. Unknown and empty names
    // have messages of their own.
    struct Case {
        int tunnel;
        const char *zone;
        const char *refusal;
    } cases[] = {
        {1, "lan", nullptr},
        {2, "redlan", nullptr},
        {2, "lan", "check gre 2 'security-zone': specified security zone 'lan' does not exist in the VRF 'red'"},
        {1, "redlan", "check gre 1 'security-zone': specified security zone 'redlan' is included in the VRF 'red'"},
        {1, "dmz", "check gre 1 'security-zone': specified security zone 'dmz' does not exist"},
        {1, "", "check gre 1 'security-zone': security zone is not specified"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone);
        EXPECT_EQ(set(c.tunnel, "security-zone", c.zone), c.refusal ? -1 : 0);
        EXPECT_EQ(text(), c.refusal ? c.refusal : "");
    }
}

TEST_F(GreTest, VrfChangeListsEveryUserUnderTheHeader) {
    load(R"({"vrfs":{"red":{}},"tunnels":{"gres":{"gre 3":{},"gre 4":{}}},)"
         R"("ip-interfaces":{"ifaces":{"gre 3":{"static-addrs":{"10.3.0.1/24":{"secondary":false}}}}},)"
         R"("routing":{"static_routes":{"u0 10.30.0.0/16 0 1":{"nexthop":{"type":"interface","nexthop":"gre 3"}}}}})");
    const std::string header = "check tunnel gre 3: cannot change VRF instance on interface because:\n";
    EXPECT_EQ(set(3, "vrf-instance", "red"), -1);
    EXPECT_EQ(text(), header + "\tconfigured IP address(s)\n\tit is used in the static route(s)\n");
    // Resetting the VRF runs the same report.
    EXPECT_EQ(set(3, "vrf-instance", nullptr), -1);
    EXPECT_EQ(text(), header + "\tconfigured IP address(s)\n\tit is used in the static route(s)\n");
    // Without users the change passes and the header alone stays.
    EXPECT_EQ(set(4, "vrf-instance", "red"), 0);
    EXPECT_EQ(text(), "check tunnel gre 4: cannot change VRF instance on interface because:\n");
    EXPECT_EQ(set(4, "vrf-instance", "blue"), -1);
    EXPECT_EQ(text(), "check tunnel gre 4: VRF 'blue' does not exist");
    EXPECT_EQ(set(4, "tunnel-source", "blue"), -1);
    EXPECT_EQ(text(), "check tunnel gre 4: VRF 'blue' does not exist");
    EXPECT_EQ(set(4, "tunnel-source", "red"), 0);
}

TEST_F(GreTest, ResetRefusesWhileUsedAndOtherwiseRemovesTheIpInterface) {
    load(R"({"tunnels":{"gres":{"gre 3":{"description":"x"},"gre 5":{},"gre 7":{}}},)"
         R"("routing":{"static_routes":{"u0 10.30.0.0/16 0 1":{"nexthop":{"type":"interface","nexthop":"gre 3"}}}}})");
    // Sub-interfaces of gre 3 and gre 7: for gre 3 only the first reason is told.
    const char *subs[] = {"gre 3.1", "gre 7.2"};
    for (int i = 0; i < 2; ++i) {
        ZEXconfig_tunnels_sub_t &s = candidate()->tunnels.subs.element[i];
        s.hdr.obj_flags |= ZEXobject_flag_active;
        const ZEXconfig_iface_desc_t sd = zex::test::desc_of(subs[i]);
        memcpy(reinterpret_cast<uint8_t *>(&s) + sizeof(ZEXobject_header_t), &sd, sizeof sd);
    }
    // Messages are written at err_.end, so text and end have to be set together. "prefix " has 7
    // characters, and the refusal must follow them without overwriting them.
    strcpy(err_.text, "prefix ");
    err_.end = err_.text + strlen(err_.text);
    EXPECT_EQ(ZEXconfig_tunnels_gre_default(&gre(3), candidate(), &err_), -1);
    EXPECT_EQ(text(), "prefix tunnel gre 3 is used in static route(s)");
    EXPECT_EQ(err_.end, err_.text + 7);  // written at the end: the pointer stays
    // A refused reset must leave the tunnel's settings alone, so the use checks have to come
    // before anything is cleared.
    EXPECT_STREQ(gre(3).description, "x");
    ZEXobject_error_description_clear(&err_);
    EXPECT_EQ(ZEXconfig_tunnels_gre_default(&gre(7), candidate(), &err_), -1);
    EXPECT_EQ(text(), "check 'gre': cannot delete 'gre 7' - some subinterfaces still exist");
    EXPECT_TRUE(gre(7).hdr.obj_flags & ZEXobject_flag_active);

    const ZEXconfig_iface_desc_t d5 = zex::test::desc_of("gre 5");
    ASSERT_GE(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d5), 0);
    ZEXobject_error_description_clear(&err_);
    ASSERT_EQ(ZEXconfig_tunnels_gre_default(&gre(5), candidate(), &err_), 0) << text();
    EXPECT_LT(ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &d5), 0);
    EXPECT_FALSE(gre(5).hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(gre(5).idx, 0xFFFFFFFFu);
    // The slot returns to its initial values but still belongs to the candidate's list. Initial
    // values taken over with their own parent pointer would link it to another list.
    EXPECT_EQ(gre(5).hdr.parent, &gres());
    EXPECT_EQ(ZEXconfig_tunnels_gre_default(&gres(), candidate(), &err_), -1);  // not a tunnel
}

TEST_F(GreTest, LocalAndRemoteAddressCombinationsAreUnique) {
    load(R"({"vrfs":{"red":{},"blue":{}},"tunnels":{"gres":{)"
         R"("gre 1":{"local-address":"192.0.2.1","remote-address":"198.51.100.1"},)"
         R"("gre 2":{"remote-address":"198.51.100.1"},)"
         R"("gre 3":{"vrf-instance":"red","tunnel-source":"blue","local-address":"192.0.2.1","remote-address":"198.51.100.1"},)"
         R"("gre 4":{"vrf-instance":"blue","tunnel-source":"blue","remote-address":"198.51.100.1"},)"
         R"("gre 5":{"vrf-instance":"blue","tunnel-source":"red","remote-address":"198.51.100.1"}}}})");
    EXPECT_EQ(set(2, "local-address", "192.0.2.1"), -1);
    EXPECT_EQ(text(), "check gre 2 'local address': tunnel gre 1 with such address combination already exists");
    // Different VRFs with the same outer VRF name clash too; with different ones they do not.
    EXPECT_EQ(set(4, "local-address", "192.0.2.1"), -1);
    EXPECT_EQ(text(), "check gre 4 'local address': tunnel gre 3 with such address combination already exists");
    // gre 5 shares its VRF and its remote address with gre 4, but its tunnel-source is red and gre
    // 3's is blue. The outer VRF is thus part of the comparison, beside the two addresses.
    EXPECT_EQ(set(5, "local-address", "192.0.2.1"), 0) << text();
    EXPECT_EQ(set(2, "local-address", "198.51.100.1"), -1);
    EXPECT_EQ(text(), "check gre 2 'local address': local and remote addresses can not be the same");
    const struct {
        const char *value, *refusal;
    } bad[] = {
        {"224.0.0.5", "check gre 2 'local address': multicast ipv4 address is unsupported"},
        {"240.0.0.1", "check gre 2 'local address': ipv4 class E is unsupported"},
        {"2001:db8::1", "check gre 2 'local address': address is invalid"},
    };
    for (const auto &b : bad) {
        SCOPED_TRACE(b.value);
        EXPECT_EQ(set(2, "local-address", b.value), -1);
        EXPECT_EQ(text(), b.refusal);
    }
    // Every local address tried on gre 2 was refused, so it still has none. There is nothing for
    // the new remote address to equal, and no pair to compare with gre 1.
    EXPECT_EQ(set(2, "remote-address", "192.0.2.1"), 0) << text();  // no local address on gre 2
}

TEST_F(GreTest, MultipointTunnelsNeedDifferentKeys) {
    load(R"({"tunnels":{"gres":{"gre 1":{"multipoint":true,"local-address":"192.0.2.1"},)"
         R"("gre 2":{"multipoint":true},"gre 3":{"multipoint":true,"key":1,"local-address":"192.0.2.7"}}}})");
    EXPECT_EQ(set(2, "local-address", "192.0.2.1"), -1);
    EXPECT_EQ(text(), "check gre 2 'local address': address is already used in gre 1 without key. Set different 'key' or 'local address'");
    EXPECT_EQ(set(2, "key", "1"), 0);
    EXPECT_EQ(set(2, "local-address", "192.0.2.1"), 0) << text();
    EXPECT_EQ(set(2, "local-address", "192.0.2.7"), -1);
    EXPECT_EQ(text(), "check gre 2 'local address': address is already used in gre 3 with 'key 1'. Set different 'key' or 'local address'");
    EXPECT_EQ(set(2, "remote-address", "198.51.100.2"), -1);
    EXPECT_EQ(text(), "check gre 2 'multipoint': cannot set remote address");
}

TEST_F(GreTest, WholeTunnelCheck) {
    load(R"({"tunnels":{"gres":{"gre 1":{"multipoint":true},"gre 2":{"enable":false,"multipoint":true},)"
         R"("gre 3":{"mode":"ethernet","local-address":"192.0.2.1"},"gre 4":{"mode":"ethernet","local-address-xauth":"vpn1"}}},)"
         R"("ip-interfaces":{"ifaces":{"gre 1":{"static-addrs":{"10.1.0.1/24":{"secondary":false}}}}}})");
    // The field is written directly, so the checks that run when the setter enables a tunnel are
    // bypassed and the whole-tunnel check is the one that has to find the fault.
    gre(1).enable = 1;
    EXPECT_EQ(check(1), -1);
    EXPECT_EQ(text(), "check gre 1: specify a local address");
    EXPECT_EQ(check(2), 0);  // disabled: whatever its settings
    gre(3).enable = 1;
    EXPECT_EQ(check(3), -1);
    EXPECT_EQ(text(), "check gre 3 'local address': address is not present in any of the interfaces");
    gre(4).enable = 1;
    EXPECT_EQ(check(4), -1);
    EXPECT_EQ(text(), "check gre 4 'local address xauth vpn1': IPSEC vpn 'vpn1' does not exist");
    // Index 500 is one past the last slot, 499. The refusal is looked for in the captured output,
    // by the name of the argument, and not in err_.
    EXPECT_EQ(ZEXconfig_check_tunnels_gre(cfgs(), 500, &err_), -1);
    EXPECT_NE(zex::test::captured().find("gre_idx"), std::string::npos);
}

TEST_F(GreTest, EnablingNeedsAnAddressInModeIp) {
    load(R"({"tunnels":{"gres":{"gre 6":{}}}})");
    EXPECT_EQ(set(6, "enable", "true"), -1);
    EXPECT_EQ(text(), "check gre 6 'ip address': tunnel has no IP address(es)");
    EXPECT_NE(err_.units, 0u);
    // This load adds an address to the IP interface that came with gre 6 and leaves the tunnel as
    // it was. The setting refused above then passes, so the address alone made the difference.
    load(R"({"ip-interfaces":{"ifaces":{"gre 6":{"static-addrs":{"10.6.0.1/30":{"secondary":false}}}}}})");
    EXPECT_EQ(set(6, "enable", "true"), 0) << text();
    EXPECT_EQ(set(6, "enable", nullptr), 0);  // no IKE gateway assigns it
}

}  // namespace
