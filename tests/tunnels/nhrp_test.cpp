// The NHRP node of a GRE tunnel: keys of its five lists, full lists, names
// queries, load and save, resets and the checks that tie the lists together.
// The node stands on its own here, as the GRE tunnel embeds it.
#include <cstring>
#include <memory>
#include <string>

#include "cJSON.h"

#include "fixture/block.hpp"
#include "tunnels/nhrp_internal.hpp"
#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// The node is a free-standing object owned by the fixture, while the candidate configuration
// serves as the root that list calls take. Tests therefore reach policy maps and VPNs through the
// candidate, but edit the lists directly through n().
class NhrpTest : public zex::test::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        ZEXobject_error_description_clear(&err_);
        // make_unique value-initialises the plain struct, so every byte is zero before the init
        // call puts in the node's own defaults such as the holding time.
        node_ = std::make_unique<ZEXconfig_nhrp_t>();
        ZEXconfig_init_nhrp(node_.get(), nullptr);
    }
    void TearDown() override {
        // The clear needs the candidate root, so it runs before the base class tears down. The
        // unique_ptr afterwards releases just the node itself, not what its list slots refer to.
        ZEXobject_clear(node_.get(), candidate());
        BlockTest::TearDown();
    }
    ZEXconfig_nhrp_t &n() { return *node_; }
    // Loading adds to what the node already holds, and several tests rely on that by loading one
    // list after another. Text that is not JSON fails the test and gives -1.
    int load(const std::string &json) {
        JsonPtr j(cJSON_Parse(json.c_str()), &cJSON_Delete);
        EXPECT_NE(j, nullptr) << json;
        return j ? ZEXobject_json_parse(node_.get(), j.get(), candidate()) : -1;
    }
    std::string save() {
        JsonPtr j(cJSON_CreateObject(), &cJSON_Delete);
        EXPECT_EQ(ZEXobject_json_fill_full(node_.get(), nullptr, nullptr, j.get(), 0), 0) << zex::test::captured();
        char *t = cJSON_PrintUnformatted(j.get());
        // The printed text is copied before it is freed, and a failed print becomes an empty
        // string instead of a null pointer.
        std::string s = t ? t : "";
        free(t);
        return s;
    }
    // The error record is emptied first, so the text a test compares comes from this call alone.
    // The tunnel number is fixed at 7, which is why the expected messages say "gre 7".
    int check(const char *policy_output = "") {
        ZEXobject_error_description_clear(&err_);
        const zex::nhrp::Tunnel t{7, node_.get(), policy_output};
        return zex::nhrp::check_node(cfgs(), t, &err_);
    }
    // The query allocates the buffer and the caller frees it. The string is built from the used
    // length, and a query that appends nothing may leave the buffer null, which reads as an empty
    // string here.
    std::string names(int (*get)(void *, void *, const char *, char **, uint32_t *, uint32_t *), void *list,
                      const char *selector, int *rc = nullptr) {
        char *buf = nullptr;
        uint32_t size = 0, used = 0;
        const int r = get(candidate(), list, selector, &buf, &size, &used);
        if (rc) *rc = r;
        std::string s(buf ? buf : "", used);
        free(buf);
        return s;
    }
    std::unique_ptr<ZEXconfig_nhrp_t> node_;
    ZEXobject_error_description err_;
};

TEST_F(NhrpTest, NewNodeValues) {
    EXPECT_TRUE(n().hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(n().holding_time, 7200u);
    // One sum covers five switches: a single one set to 1 would make it non-zero.
    EXPECT_EQ(n().shortcut + n().redirect + n().multicast_dynamic + n().multicast_nhs + n().enable, 0);
    EXPECT_FALSE(ZEXconfig_password_is_valid(&n().secret));
    EXPECT_EQ(check(), 0);
}

TEST_F(NhrpTest, KeysLoadAndSaveBack) {
    const std::string json =
        R"({"holding-time":600,"nhrp-maps":{"10.0.0.1 192.0.2.1":{},"2001:db8::1 2001:db8:ffff::1":{}},)"
        R"("nhrp-group-maps":{"spokes":{"policy":"gold"}},"nhrp-nhses":{"10.0.0.1":{}},)"
        R"("multicast-maps":{"10.0.0.1":{}},"nhrp-vpns":{"vpn1":{"mode":"dynamic"}}})";
    ASSERT_EQ(load(json), 0) << zex::test::captured();
    const std::string saved = save();
    // Parts are looked up one at a time, so the test does not depend on the order in which the
    // lists and fields are written.
    for (const char *part : {"\"10.0.0.1 192.0.2.1\"", "\"2001:db8::1 2001:db8:ffff::1\"", "\"policy\":\"gold\"",
                             "\"nhrp-nhses\":{\"10.0.0.1\":{}}", "\"mode\":\"dynamic\"", "\"holding-time\":600"})
        EXPECT_NE(saved.find(part), std::string::npos) << part << " in " << saved;
    // Loading what was saved gives the same text again.
    ZEXobject_clear(node_.get(), candidate());
    // Without this init the cleared node would lack its defaults. A holding time of 600 after the
    // second load can only come from the saved text, as the init sets 7200.
    ZEXconfig_init_nhrp(node_.get(), nullptr);
    ASSERT_EQ(load(saved), 0);
    EXPECT_EQ(save(), saved);
}

TEST_F(NhrpTest, KeysThatDoNotParse) {
    EXPECT_EQ(ZEXconfig_nhrp_nhses_create(&n().nhses, "not-an-address", candidate(), &err_), -1);
    EXPECT_EQ(ZEXconfig_multicast_maps_create(&n().multicast_maps, "10.0.0", candidate(), &err_), -1);
    EXPECT_NE(zex::test::captured().find("Can't parse ip subnet '10.0.0'"), std::string::npos);
    ZEXconfig_nhrp_map_t m;
    ZEXconfig_init_nhrp_map(&m, nullptr);
    EXPECT_EQ(ZEXconfig_nhrp_map_name_set(&m, "10.0.0.1"), -1);  // no NBMA part
    // The first address alone is well formed, yet it is not kept when the key as a whole is
    // refused, so a failed name-set leaves no half-filled map.
    EXPECT_FALSE(network_ip_address_is_valid(&m.proto));
    ASSERT_EQ(ZEXconfig_nhrp_map_name_set(&m, "10.0.0.1 192.0.2.1"), 0);
    EXPECT_STREQ(ZEXconfig_nhrp_map_name_get(&m), "10.0.0.1 192.0.2.1");
    // A VPN name that does not fit its field is refused, not cut or overrun.
    ZEXconfig_nhrp_vpn_t v;
    ZEXconfig_init_nhrp_vpn(&v, nullptr);
    // With its terminator a name of 32 characters needs 33 bytes, and one of 31 needs 32. The pair
    // of calls pins the limit at exactly 31, and the getter in between shows that a refused name
    // leaves nothing behind.
    EXPECT_EQ(ZEXconfig_nhrp_vpn_name_set(&v, std::string(32, 'v').c_str()), -1);
    EXPECT_EQ(ZEXconfig_nhrp_vpn_name_get(&v), nullptr);
    EXPECT_EQ(ZEXconfig_nhrp_vpn_name_set(&v, std::string(31, 'v').c_str()), 0);
    EXPECT_EQ(std::string(ZEXconfig_nhrp_vpn_name_get(&v)), std::string(31, 'v'));
}

TEST_F(NhrpTest, FullListsAreRefusedWithTheirMessages) {
    struct Case {
        void *list;
        int (*create)(void *, const char *, void *, ZEXobject_error_description *);
        const char *key, *message;
    } cases[] = {
        {&n().maps, ZEXconfig_nhrp_maps_create, "10.0.0.1 192.0.2.1", "Maximum number of NHRP maps: 32, delete some first"},
        {&n().nhses, ZEXconfig_nhrp_nhses_create, "10.0.0.1",
         "Maximum number of NHRP next hop server addresses: 32, delete some first"},
        {&n().multicast_maps, ZEXconfig_multicast_maps_create, "10.0.0.1",
         "Maximum number of multicast maps: 32, delete some first"},
        {&n().group_maps, ZEXconfig_nhrp_group_maps_create, "g",
         "reached the limit of the number of group maps, delete some first"},
        {&n().vpns, ZEXconfig_nhrp_vpns_create, "v", "Maximum number of VPNs: 32, delete some first"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // The same key is created 32 times and gets slots 0 to 31 in turn: create looks for a free
        // slot and does not refuse a duplicate. Duplicates are left to the list's search and the
        // node's check.
        for (int i = 0; i < 32; ++i) ASSERT_EQ(c.create(c.list, c.key, candidate(), &err_), i);
        ZEXobject_error_description_clear(&err_);
        EXPECT_EQ(c.create(c.list, c.key, candidate(), &err_), -1);
        EXPECT_STREQ(err_.text, c.message);
    }
}

TEST_F(NhrpTest, ClearFreesAPointerSlotAndCreateReusesIt) {
    ASSERT_EQ(ZEXconfig_nhrp_nhses_create(&n().nhses, "10.0.0.1", candidate(), &err_), 0);
    ASSERT_EQ(ZEXconfig_nhrp_nhses_create(&n().nhses, "10.0.0.2", candidate(), &err_), 1);
    EXPECT_EQ(ZEXconfig_nhrp_nhses_clear(&n().nhses, 0), 0);
    // A slot of this list holds a number that refers to the element, and zero marks it free. That
    // is why clearing the same slot a second time returns -1.
    EXPECT_EQ(n().nhses.element[0], 0u);
    EXPECT_EQ(ZEXconfig_nhrp_nhses_clear(&n().nhses, 0), -1);
    // Alloc only reports the free slot. It does not parse the key, so "x" is accepted, and it does
    // not take the slot, so the create that follows gets 0 again while slot 1 stays in use.
    EXPECT_EQ(ZEXconfig_nhrp_nhses_alloc(&n().nhses, "x", candidate(), &err_), 0);
    EXPECT_EQ(ZEXconfig_nhrp_nhses_create(&n().nhses, "10.0.0.3", candidate(), &err_), 0);
}

TEST_F(NhrpTest, NamesQueries) {
    ASSERT_EQ(load(R"({"nhrp-maps":{"10.0.0.1 192.0.2.1":{},"10.0.0.1 192.0.2.2":{},"10.0.0.2 192.0.2.3":{}},)"
                   R"("nhrp-group-maps":{"a":{"policy":"p1"},"b":{"policy":"p2"}}})"),
              0);
    // Each name is followed by a space, the last one too, and an address shared by two maps
    // appears twice. The "nbma" selector needs a tunnel address after it, and without one the
    // query fails instead of listing everything.
    EXPECT_EQ(names(ZEXconfig_nhrp_maps_names_get, &n().maps, "proto"), "10.0.0.1 10.0.0.1 10.0.0.2 ");
    EXPECT_EQ(names(ZEXconfig_nhrp_maps_names_get, &n().maps, "nbma 10.0.0.1"), "192.0.2.1 192.0.2.2 ");
    EXPECT_EQ(names(ZEXconfig_nhrp_maps_names_get, &n().maps, "other"), "");
    int rc = 0;
    names(ZEXconfig_nhrp_maps_names_get, &n().maps, "nbma", &rc);
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(names(ZEXconfig_nhrp_group_maps_names_get, &n().group_maps, "all"), "a b ");
    EXPECT_EQ(names(ZEXconfig_nhrp_group_maps_names_get, &n().group_maps, ""), "");
}

TEST_F(NhrpTest, ChecksTieTheListsTogether) {
    ASSERT_EQ(load(R"({"nhrp-maps":{"10.0.0.1 192.0.2.1":{},"10.0.0.1 192.0.2.2":{}}})"), 0);
    EXPECT_EQ(check(), -1);
    EXPECT_STREQ(err_.text, "check gre 7 'ip nhrp map': tunnel address '10.0.0.1' have more than one nbma address");
    ASSERT_EQ(ZEXconfig_nhrp_maps_clear(&n().maps, 1), 0);
    EXPECT_EQ(check(), 0) << err_.text;

    ASSERT_EQ(load(R"({"nhrp-nhses":{"10.0.0.9":{}}})"), 0);
    EXPECT_EQ(check(), -1);
    EXPECT_STREQ(err_.text, "check gre 7 'ip nhrp nhs': nhs '10.0.0.9' does not have a corresponding nbma address");
    ASSERT_EQ(load(R"({"nhrp-maps":{"10.0.0.9 192.0.2.9":{}},"multicast-maps":{"10.0.0.8":{}}})"), 0);
    EXPECT_EQ(check(), -1);
    EXPECT_STREQ(err_.text,
                 "check gre 7 'ip nhrp multicast': address '10.0.0.8' does not have a corresponding nbma address");
    ASSERT_EQ(load(R"({"nhrp-maps":{"10.0.0.8 192.0.2.8":{}}})"), 0);
    EXPECT_EQ(check(), 0) << err_.text;
}

TEST_F(NhrpTest, GroupMapsNeedAPolicyOfTheirOwn) {
    // A group map names a policy map of the QoS tree, which the candidate
    // does not hold yet.
    ASSERT_EQ(load(R"({"nhrp-group-maps":{"spokes":{"policy":"gold"}}})"), 0);
    EXPECT_EQ(check(), -1);
    EXPECT_STREQ(err_.text, "check gre 7 'ip nhrp group map spokes': policy-map 'gold' doesn't exist");
    ASSERT_EQ(ZEXconfig_parse(R"({"qos":{"policy-maps":{"gold":{}}}})", cfgs(), ZEXCONFIG_CANDIDATE), 0) << zex::test::captured();
    EXPECT_EQ(check(), 0) << err_.text;
    // The same policy map now exists but is also passed in as the tunnel's output policy, and one
    // policy map may not serve both uses.
    EXPECT_EQ(check("gold"), -1);
    EXPECT_STREQ(err_.text, "check gre 7 'ip nhrp group map spokes': policy-map 'gold' already used in service-policy output");
}

TEST_F(NhrpTest, VpnBindingsNeedTheirIpsecVpn) {
    // The candidate holds no IPsec VPN.
    ASSERT_EQ(load(R"({"nhrp-vpns":{"vpn1":{"mode":"static"}}})"), 0);
    EXPECT_EQ(check(), -1);
    EXPECT_STREQ(err_.text, "check gre 7 'ip nhrp ipsec': vpn 'vpn1' does not exist");
    // Resetting a binding frees it.
    EXPECT_EQ(ZEXconfig_nhrp_vpn_default(&n().vpns.element[0], candidate(), &err_), 0);
    EXPECT_EQ(check(), 0);
    // The reset is handed the address of a different list, which is no slot of the VPN list, and
    // it refuses.
    EXPECT_EQ(ZEXconfig_nhrp_vpn_default(&n().maps, candidate(), &err_), -1);
}

TEST_F(NhrpTest, VpnModeTexts) {
    // Starting at 9 shows that a failed parse writes too: the unknown text "auto" leaves 0 behind,
    // not the old value.
    uint32_t v = 9;
    EXPECT_EQ(ZEXconfig_nhrp_vpn_mode_parse("dynamic", &v), 0);
    EXPECT_EQ(v, 2u);
    EXPECT_EQ(ZEXconfig_nhrp_vpn_mode_parse("auto", &v), -1);
    EXPECT_EQ(v, 0u);
    EXPECT_STREQ(ZEXconfig_nhrp_vpn_mode_stringize(1), "static");
    EXPECT_STREQ(ZEXconfig_nhrp_vpn_mode_stringize(7), "unknown");
}

}  // namespace

namespace {

// A GRE tunnel carries the node under "nhrp": it loads there and the
// tunnel's own check reaches the NHRP rules.
TEST_F(NhrpTest, GreTunnelLoadsAndChecksItsNode) {
    const std::string json = R"({"tunnels":{"gres":{"gre 2":{"nhrp":{"nhrp-nhses":{"10.0.0.9":{}}}}}}})";
    JsonPtr j(cJSON_Parse(json.c_str()), &cJSON_Delete);
    ASSERT_EQ(ZEXobject_json_parse(candidate(), j.get(), candidate()), 0) << zex::test::captured();
    // Tunnel numbers start at 1 and slots at 0, so "gre 2" is element 1. The loaded text gives no
    // holding time, hence the default of 7200 below.
    auto &gre = candidate()->tunnels.gres.element[1];
    const auto *node = &gre.nhrp;
    ASSERT_EQ(node->hdr.type, ZEXconfig_type__nhrp);
    EXPECT_EQ(node->holding_time, 7200u);
    // This entry point takes the whole tunnel and not the node, so the message carries the
    // tunnel's own number, 2, where the fixture's check() has a fixed 7.
    EXPECT_EQ(ZEXconfig_check_nhrp(cfgs(), &gre, &err_), -1);
    EXPECT_STREQ(err_.text, "check gre 2 'ip nhrp nhs': nhs '10.0.0.9' does not have a corresponding nbma address");
}

}  // namespace
