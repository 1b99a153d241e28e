// Static route admission: the attribute checks, the admission rules with
// their pair checks and units, and the area check's track and WAN rules.
#include "fixture.hpp"
#include "fixture/tracks.hpp"

namespace {

using zex::test::captured;
using R = ZEXconfig_routing_static_route_t;

// The helpers split a test into load, lookup and check. Routes enter the candidate as JSON, are
// found again by their key text, and are then either put to the admission check or changed through
// one attribute. Tests also write record fields directly to reach states the JSON cannot give.
class StaticRouteChecksTest : public zex::test::RoutingFixture {
protected:
    ZEXconfig_routing_static_routes_t &routes() { return routing()->static_routes; }
    // Loads routes ({"<key>": {...}} members) and the IP interfaces given.
    void given(const std::string &routes_json, const std::string &ifaces_json = "") {
        // The fragment brings its own leading comma because it follows the routing member. With no
        // interfaces given it stays empty, and the document holds routing alone.
        const std::string ifaces = ifaces_json.empty() ? "" : R"(,"ip-interfaces":{"ifaces":{)" + ifaces_json + "}}";
        // A failed ASSERT leaves only this helper, not the calling test, so the test runs on and a
        // route that was not loaded is reported again by the lookup.
        ASSERT_EQ(load(candidate(), R"({"routing":{"static_routes":{)" + routes_json + "}}" + ifaces + "}"), 0) << captured();
    }
    R *route(const char *key) {
        // Every slot is visited and null ones are skipped, so a gap in the array does not end the
        // search. The match is on the key text, not on the parsed fields: a route whose metric or
        // unit a test has overwritten is still found under its old key.
        for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_STATIC_ROUTES_CNT; ++i)
            if (R *r = routes().routes[i]; r && !strcmp(r->key, key)) return r;
        // ADD_FAILURE records the failure but does not return, so the caller gets null. admit()
        // and set() handle that; a test that dereferences the result directly must name a key it
        // has loaded.
        ADD_FAILURE() << key;
        return nullptr;
    }
    int admit(const char *key) {
        // Text left by an earlier call would still be there when this one succeeds, and a
        // comparison of text() with an empty string would then fail.
        ZEXobject_error_description_clear(&err);
        R *r = route(key);
        // A missing route gives -2, which matches neither the 0 nor the -1 that the tests expect,
        // so a mistyped key cannot pass as a refusal.
        return r ? ZEXconfig_routing_is_allow_add_static_route(candidate(), r, &err) : -2;
    }
    int set(const char *key, const char *attr, const char *value) {
        ZEXobject_error_description_clear(&err);
        R *r = route(key);
        // The value goes in by attribute name and as text, so the checks tied to the attribute
        // run. A direct write to the field would bypass them.
        return r ? ZEXobject_ATTR_set_from_text(candidate(), r, attr, value, &err, nullptr) : -2;
    }
};

// The route is loaded without a next hop, so the first set is the one that is accepted. After the
// refused second set the kind must still be unicast: a refusal leaves the record as it was.
TEST_F(StaticRouteChecksTest, NextHopIsSetOnce) {
    given(R"("u0 10.0.0.0/8 0 1":{})");
    EXPECT_EQ(set("u0 10.0.0.0/8 0 1", "nexthop", "unicast 198.51.100.1"), 0) << text();
    EXPECT_EQ(set("u0 10.0.0.0/8 0 1", "nexthop", "blackhole"), -1);
    EXPECT_EQ(text(), "check static route: in routing table already exists subnet 10.0.0.0/8 as static route");
    EXPECT_EQ(route("u0 10.0.0.0/8 0 1")->nexthop.kind, static_cast<uint32_t>(ZEXCONFIG_ROUTE_NEXTHOP_KIND_UNICAST));
}

TEST_F(StaticRouteChecksTest, ResolveAndBfdOnlyOnUnicast) {
    // Rows on one route build on each other: BFD is turned on while resolve is already true, so
    // the two may stand together. On the blackhole route only "true" is refused; "false" asks for
    // nothing the route lacks and passes.
    given(R"("u0 10.0.0.0/8 0 1":{"nexthop":{"type":"unicast","nexthop":"198.51.100.1"}},
             "u0 10.1.0.0/16 0 1":{"nexthop":{"type":"blackhole"}})");
    const struct {
        const char *key, *attr, *value;
        int rc;
        const char *message;
    } cases[] = {
        {"u0 10.0.0.0/8 0 1", "resolve", "true", 0, ""},
        {"u0 10.0.0.0/8 0 1", "bfd-enable", "true", 0, ""},
        {"u0 10.1.0.0/16 0 1", "resolve", "true", -1,
         "check static route: only unicast routes support resolution of indirectly connected next hops"},
        {"u0 10.1.0.0/16 0 1", "bfd-enable", "true", -1,
         "check static route: only unicast or wan load-balance routes support bidirectional forwarding detection"},
        {"u0 10.1.0.0/16 0 1", "resolve", "false", 0, ""},
        {"u0 10.1.0.0/16 0 1", "bfd-enable", "false", 0, ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(set(c.key, c.attr, c.value), c.rc) << c.key << " " << c.attr;
        EXPECT_EQ(text(), c.message) << c.key << " " << c.attr;
    }
}

TEST_F(StaticRouteChecksTest, AdmissionRules) {
    given(R"("u0 10.0.0.0/8 0 red":{"nexthop":{"type":"blackhole"}},
             "u0 10.1.0.0/16 0 1":{"nexthop":{"type":"interface","nexthop":"loopback 5"}},
             "u0 10.2.0.0/16 0 1":{"nexthop":{"type":"unicast","nexthop":"192.0.2.1"}},
             "u0 10.3.0.0/16 0 1":{"nexthop":{"type":"interface","nexthop":"gigabitethernet 1/0/1"}},
             "u0 10.4.0.0/16 0 1":{"nexthop":{"type":"unicast","nexthop":"198.51.100.1"}})",
          R"("gigabitethernet 1/0/1":{"static-addrs":{"192.0.2.1/24":{"secondary":false}}})");
    const struct {
        const char *key;
        int rc;
        const char *message;
    } cases[] = {
        {"u0 10.0.0.0/8 0 red", -1, "check static route: VRF 'red' does not exist"},
        {"u0 10.1.0.0/16 0 1", -1, "check static route: ip interface 'loopback 5' does not exist"},
        {"u0 10.2.0.0/16 0 1", -1, "check static route: nexthop (192.0.2.1) is an address of a local interface"},
        {"u0 10.3.0.0/16 0 1", 0, ""},
        {"u0 10.4.0.0/16 0 1", 0, ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(admit(c.key), c.rc) << c.key;
        EXPECT_EQ(text(), c.message) << c.key;
    }
    // Values the key parse cannot give, set in the record.
    R *r = route("u0 10.4.0.0/16 0 1");
    // One above the highest metric, 255. Each bad value is put right before the next is tried, so
    // that every refusal has a single cause.
    r->metric = 256;
    EXPECT_EQ(admit("u0 10.4.0.0/16 0 1"), -1);
    EXPECT_EQ(text(), "check static route: metric is out of range");
    r->metric = 0;
    network_ip_parse_prefix("10.4.0.1/16", &r->prefix);
    EXPECT_EQ(admit("u0 10.4.0.0/16 0 1"), -1);
    EXPECT_EQ(text(), "check static route: subnet is not a network address");
    network_ip_parse_prefix("10.4.0.0/16", &r->prefix);
    // The kind stays unicast, so the route now has neither a gateway nor an interface.
    network_ip_address_init(&r->nexthop.gateway);
    EXPECT_EQ(admit("u0 10.4.0.0/16 0 1"), -1);
    EXPECT_EQ(text(), "check static route: select an interface");
}

TEST_F(StaticRouteChecksTest, InterfaceOfABridgeOrOfAnotherVrf) {
    // VRF red has to exist here, or the routes in it would be refused for the missing VRF before
    // their interface is compared. The routes loaded next are added to this configuration and do
    // not replace it.
    ASSERT_EQ(load(candidate(), R"({"vrfs":{"red":{}},"interfaces":{"ports":{"gigabitethernet 1/0/2":{"bridge-group":1}}}})"), 0)
        << captured();
    given(R"("u0 10.0.0.0/8 0 1":{"nexthop":{"type":"interface","nexthop":"gigabitethernet 1/0/2"}},
             "u0 10.1.0.0/16 0 red":{"nexthop":{"type":"interface","nexthop":"gigabitethernet 1/0/3"}},
             "u0 10.2.0.0/16 0 red":{"nexthop":{"type":"blackhole"}})");
    EXPECT_EQ(admit("u0 10.0.0.0/8 0 1"), -1);
    EXPECT_EQ(text(), "check static route: it's not allowed to use interface 'gigabitethernet 1/0/2' in routes: this interface is "
                      "included in the bridge");
    EXPECT_EQ(admit("u0 10.1.0.0/16 0 red"), -1);
    EXPECT_EQ(text(), "check static route: it's not allowed to use interface 'gigabitethernet 1/0/3' in routes: static route and "
                      "interface in different VRF instances");
    // A blackhole names no interface, so there is no second VRF to compare and the route passes.
    EXPECT_EQ(admit("u0 10.2.0.0/16 0 red"), 0) << text();
}

TEST_F(StaticRouteChecksTest, PairCollisions) {
    given(R"("u0 10.0.0.0/8 0 1":{"nexthop":{"type":"unicast","nexthop":"198.51.100.1"}},
             "u0 10.0.0.0/8 5 1":{"nexthop":{"type":"unicast","nexthop":"198.51.100.1"}},
             "u0 10.9.0.0/16 0 1":{"nexthop":{"type":"blackhole"}},
             "u0 10.5.0.0/16 1 1":{"nexthop":{"type":"interface","nexthop":"gigabitethernet 1/0/1"}},
             "u0 10.5.0.0/16 2 1":{"nexthop":{"type":"interface","nexthop":"gigabitethernet 1/0/1"}},
             "u0 10.6.0.0/16 1 1":{"nexthop":{"type":"wan","nexthop":"3"}},
             "u0 10.6.0.0/16 2 1":{"nexthop":{"type":"wan","nexthop":"3"}})",
          R"("gigabitethernet 1/0/1":{})");
    // Another metric: a different route for the gateway rule.
    EXPECT_EQ(admit("u0 10.0.0.0/8 5 1"), 0) << text();
    // Metrics 1 and 2 do not keep these routes apart: for an interface or a WAN rule, the same
    // target and subnet are enough to collide.
    EXPECT_EQ(admit("u0 10.5.0.0/16 2 1"), -1);
    EXPECT_EQ(text(), "check static route: pair interface(gigabitethernet 1/0/1) and subnet(10.5.0.0/16) already exist");
    EXPECT_EQ(admit("u0 10.6.0.0/16 2 1"), -1);
    EXPECT_EQ(text(), "check static route: pair wan load-balance rule(3) and subnet(10.6.0.0/16) already exist");

    // The same gateway or the same drop kind for one destination, VRF and
    // metric: records laid beside each other as two units would hold them.
    R *a = route("u0 10.0.0.0/8 0 1"), *b = route("u0 10.0.0.0/8 5 1");
    b->metric = 0;
    b->unit = 2;
    EXPECT_EQ(ZEXconfig_check_routing_pair_nexthop_subnet(a, b), -1);
    EXPECT_EQ(admit("u0 10.0.0.0/8 0 1"), -1);  // a common route meets the routes of every unit
    EXPECT_EQ(text(), "check static route: pair nexthop(198.51.100.1) and subnet(10.0.0.0/8) already exist");
    a->unit = 1;
    EXPECT_EQ(admit("u0 10.0.0.0/8 0 1"), 0) << text();  // unit 1 does not meet unit 2
    R *drop = route("u0 10.9.0.0/16 0 1");
    // The copy is not in the route list, so it is passed to the pair check by hand. A blackhole
    // has no gateway to compare; kind, destination, VRF and metric decide, and metric 1 against 0
    // is enough to part them.
    R twin = *drop;
    EXPECT_EQ(ZEXconfig_check_routing_pair_nexthop_subnet(drop, &twin), -1);
    twin.metric = 1;
    EXPECT_EQ(ZEXconfig_check_routing_pair_nexthop_subnet(drop, &twin), 0);
    // A null route gives -1, the same answer as a collision.
    EXPECT_EQ(ZEXconfig_check_routing_pair_dev_subnet(drop, nullptr), -1);
}

TEST_F(StaticRouteChecksTest, EnableRefusesIpv6ThroughAnInterfaceWithoutIpv6) {
    // The interface is configured, though with no settings, so the refusal comes from IPv6 being
    // off and not from a missing interface.
    given(R"("u0 2001:db8::/32 0 1":{"nexthop":{"type":"interface","nexthop":"gigabitethernet 1/0/1"}},
             "u0 10.0.0.0/8 0 1":{"nexthop":{"type":"interface","nexthop":"gigabitethernet 1/0/1"}})",
          R"("gigabitethernet 1/0/1":{})");
    EXPECT_EQ(set("u0 2001:db8::/32 0 1", "enable", "true"), -1);
    EXPECT_EQ(text(), "check static route: IPv6 disabled on interface 'gigabitethernet 1/0/1'");
    EXPECT_EQ(set("u0 10.0.0.0/8 0 1", "enable", "false"), 0) << text();
    EXPECT_EQ(route("u0 10.0.0.0/8 0 1")->enable, 0);
}

TEST_F(StaticRouteChecksTest, AreaCheckTracksAndWanRules) {
    given(R"("u0 10.0.0.0/8 0 1":{"nexthop":{"type":"blackhole"}})");
    // The area check takes the whole routing record instead of one route. This first pass shows
    // that the route is accepted before a track is named, so the next refusal is due to the track
    // alone.
    EXPECT_EQ(ZEXconfig_check_routing(cfgs(), routing(), &err), 0) << text();
    route("u0 10.0.0.0/8 0 1")->track_id = 7;
    EXPECT_EQ(ZEXconfig_check_routing(cfgs(), routing(), &err), -1);
    EXPECT_EQ(text(), "check static route: 'track 7' does not exist");
    // A track that the tracking list holds is found there.
    ZEXobject_error_description_clear(&err);
    zex::test::add_tracks(candidate(), {7});
    EXPECT_EQ(ZEXconfig_check_routing(cfgs(), routing(), &err), 0) << text();
    route("u0 10.0.0.0/8 0 1")->track_id = 0xFFFFFFFFu;
    ZEXobject_error_description_clear(&err);
    // The load accepts the WAN route although its rule does not exist; the area check is what
    // refuses it. Number 7 is by now a known track, which shows that WAN rules are looked up apart
    // from tracks.
    given(R"("u0 10.6.0.0/16 0 1":{"nexthop":{"type":"wan","nexthop":"7"}})");
    EXPECT_EQ(ZEXconfig_check_routing(cfgs(), routing(), &err), -1);
    EXPECT_EQ(text(), "check static route: wan load-balance rule '7' does not exist");
}

}  // namespace
