// The global RIB sizes against the pools shared with the VRFs (both ways:
// the global check counts the VRFs, the VRF check counts the global size),
// the RIP limits, the route-source preferences and the resets.
#include <string>

#include "fixture.hpp"
#include "error_record.hpp"
#include "zexconfig/vrfs.h"

namespace {

// The helpers work on the candidate itself, so sizes written directly into a VRF or into the RIB
// are seen by the next check.
class RibTest : public zex::test::RoutingFixture {
protected:
    ZEXconfig_routing_rib_t &rib() { return routing()->rib; }
    // Returns the VRF inside the candidate's own array, or null when the creation is refused, so
    // callers have to test the pointer before writing sizes through it.
    ZEXconfig_vrf_t *add_vrf(const char *name) {
        ZEXconfig_vrfs_t *v = &candidate()->vrfs;
        const int idx = ZEXconfig_vrfs_create(v, name, candidate(), &err);
        if (idx < 0) return nullptr;
        ZEXconfig_vrf_name_set(&v->element[idx], name);
        ZEXconfig_vrfs_private(v, name, static_cast<uint32_t>(idx), candidate());
        return &v->element[idx];
    }
    // The number travels as decimal text through the general attribute setter. The record is
    // cleared first, so an accepted value leaves text() empty.
    int set(void *node, const char *key, uint32_t value) {
        ZEXobject_error_description_clear(&err);
        return ZEXobject_ATTR_set_from_text(candidate(), node, key, std::to_string(value).c_str(), &err, nullptr);
    }
};

TEST_F(RibTest, FreshValues) {
    const ZEXconfig_routing_rib_t &r = rib();
    // The sizes are unsigned, so one sum covers all eight: it is 0 when each of them is 0.
    EXPECT_EQ(r.rip_max_size + r.bgp_max_size + r.ospf_max_size + r.isis_max_size + r.ipv6_rip_max_size + r.ipv6_bgp_max_size +
                  r.ipv6_ospf_max_size + r.ipv6_isis_max_size,
              0u);
    const ZEXconfig_routing_proto_preferences_t &p = routing()->proto_preferences;
    // The order must match the expected values below, as the two arrays are compared by position;
    // index 6, for example, is NHRP with 20.
    const uint32_t got[] = {p.static_preference, p.dhcp_preference, p.wireguard_preference, p.pptp_preference, p.pppoe_preference,
                            p.l2tp_preference,   p.nhrp_preference, p.rip_preference,       p.ospf_preference, p.isis_preference,
                            p.bgp_preference};
    const uint32_t want[] = {1, 40, 40, 50, 50, 50, 20, 100, 150, 160, 170};
    for (size_t i = 0; i < 11; ++i) EXPECT_EQ(got[i], want[i]) << i;
    EXPECT_TRUE(r.hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_TRUE(p.hdr.obj_flags & ZEXobject_flag_active);
}

TEST_F(RibTest, PoolsSharedWithTheVrfs) {
    ZEXconfig_vrf_t *blue = add_vrf("blue");
    ZEXconfig_vrf_t *red = add_vrf("red");
    ASSERT_TRUE(blue && red);
    // The VRFs take 3000000 + 1000000 of the BGP pool. With 1000000 reported as free below, the
    // pool holds 5000000.
    blue->bgp_rib_max_size = 3000000;
    red->bgp_rib_max_size = 1000000;
    red->ipv6_isis_rib_max_size = 400000;
    // The common start of two messages: one goes on with the free count, the other ends with a
    // full stop.
    const std::string bgp = "check: can not change the size of the RIB for BGP routes in global table. Not enough resources";
    struct Case {
        const char *key;
        uint32_t value;
        std::string message;  // empty: accepted
    } const cases[] = {
        {"bgp-max-size", 1000000, ""},
        {"bgp-max-size", 1500000, bgp + " (free 1000000)."},
        {"ipv6-bgp-max-size", 5000000, ""},
        {"ospf-max-size", 500000, ""},
        {"ospf-max-size", 500001,
         "check: can not change the size of the RIB for OSPF routes in global table. Not enough resources (free 500000)."},
        {"isis-max-size", 500000, ""},  // the VRFs' IPv6 IS-IS sizes draw on another pool
        {"ipv6-isis-max-size", 100001,
         "check: can not change the size of the RIB for IPV6 ISIS routes in global table. Not enough resources (free 100000)."},
        {"ipv6-ospf-max-size", 500001,
         "check: can not change the size of the RIB for OSPFv3 routes in global table. Not enough resources (free 500000)."},
        {"rip-max-size", 10000, ""},
        {"rip-max-size", 10001, "check: can not change the size of the RIB for RIP routes in global table. Not enough resources."},
        {"ipv6-rip-max-size", 10001,
         "check: can not change the size of the RIB for RIPng routes in global table. Not enough resources."},
    };
    // The rows run in order on the same RIB. After 1000000 is accepted for BGP, the next row still
    // reports 1000000 free, so the check leaves out the global size that is about to be replaced.
    for (const Case &c : cases) {
        EXPECT_EQ(set(&rib(), c.key, c.value), c.message.empty() ? 0 : -1) << c.key << " " << c.value;
        EXPECT_EQ(text(), c.message) << c.key << " " << c.value;
    }
    // The whole pool taken by the VRFs: any size is refused, without a free count.
    red->bgp_rib_max_size = 2000000;
    EXPECT_EQ(set(&rib(), "bgp-max-size", 1), -1);
    EXPECT_EQ(text(), bgp + ".");

    // The VRF check counts the global size that the routing node holds.
    red->bgp_rib_max_size = 0;
    // Written directly, without a check. Blue's 3000000 and this 1500000 leave 500000, less than
    // the 600000 wanted for red.
    rib().bgp_max_size = 1500000;
    const uint32_t wanted = 600000;
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_vrf_bgp_rib_max_size(candidate(), red, &wanted, 4, &err), -1);
    EXPECT_EQ(text(), "check 'VRF red': can not change the size of the RIB for BGP routes. Not enough resources (free 500000).");
    // Now exactly 600000 remain, and a request for all of it is accepted.
    rib().bgp_max_size = 1400000;
    EXPECT_EQ(ZEXconfig_check_vrf_bgp_rib_max_size(candidate(), red, &wanted, 4, &err), 0);
}

TEST_F(RibTest, PreferencesAndResets) {
    ZEXconfig_routing_proto_preferences_t &p = routing()->proto_preferences;
    for (const char *key : {"static_preference", "rip_preference", "bgp_preference", "ospf_preference", "dhcp_preference",
                            "pptp_preference", "pppoe_preference", "l2tp_preference", "nhrp-preference", "isis_preference",
                            "wireguard_preference"}) {
        std::string protocol(key);
        // One key is written with a hyphen, the others with an underscore, so the name is cut at
        // whichever comes first: "nhrp-preference" gives "nhrp".
        protocol = protocol.substr(0, protocol.find_first_of("_-"));
        const std::string message = "check 'ip protocols " + protocol + "': 'preference' should be in the range of 1-255";
        for (uint32_t bad : {0u, 256u}) {
            EXPECT_EQ(set(&p, key, bad), -1) << key << bad;
            EXPECT_EQ(text(), message);
        }
        // Both ends of the range are accepted. Each preference is left at 255, so the reset
        // further down has something to restore.
        for (uint32_t good : {1u, 255u}) EXPECT_EQ(set(&p, key, good), 0) << key << good << text();
    }
    // The WireGuard message is appended after what the record holds.
    ZEXobject_error_description_clear(&err);
    zex::err::append(&err, "x: ");
    const uint32_t zero = 0;
    // The check is called directly because set() would clear the record, and with it the text that
    // must stay in front.
    EXPECT_EQ(ZEXconfig_check_routing_proto_preferences_wireguard_preference(candidate(), &p, &zero, 4, &err), -1);
    EXPECT_EQ(text(), "x: check 'ip protocols wireguard': 'preference' should be in the range of 1-255");

    rib().isis_max_size = 5;
    EXPECT_EQ(ZEXconfig_routing_rib_default(&rib(), candidate(), &err, 0), 0);
    EXPECT_EQ(rib().isis_max_size, 0u);
    EXPECT_EQ(ZEXconfig_routing_proto_preferences_default(&p, candidate(), &err, 0), 0);
    EXPECT_EQ(p.static_preference, 1u);
    EXPECT_EQ(p.bgp_preference, 170u);
    // Each reset is given the other's node and must refuse it by its type.
    EXPECT_EQ(ZEXconfig_routing_rib_default(&p, candidate(), &err, 0), -1);
    EXPECT_EQ(ZEXconfig_routing_proto_preferences_default(&rib(), candidate(), &err, 0), -1);

    const std::string saved = round_trip(R"({"rib":{"bgp-max-size":1000,"ipv6-rip-max-size":7},"proto_preferences":{"nhrp-preference":30}})");
    // The closing brace is part of the expected text, so the six sizes left at 0 must not be
    // written.
    EXPECT_NE(saved.find(R"("rib":{"bgp-max-size":1000,"ipv6-rip-max-size":7})"), std::string::npos) << saved;
    // 30 differs from the initial 20, so the value has to appear in the saved text.
    EXPECT_NE(saved.find(R"("nhrp-preference":30)"), std::string::npos) << saved;
}

}  // namespace
