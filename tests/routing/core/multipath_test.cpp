// Static multipath routes and their next hops: keys and admission, order,
// capacity, the next-hop rules per kind and unit, the attribute and area
// checks, completion answers, the queries other areas call, and a round trip.
#include <cstdlib>
#include <functional>
#include <optional>

#include "core/index_scope.hpp"
#include "fixture.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/vrfs.h"

namespace {

using zex::test::captured;
using M = ZEXconfig_routing_static_multipath_route_t;
using N = ZEXconfig_routing_static_multipath_route_nexthop_t;

// Tests build their state in two ways: load() merges JSON into the candidate, while add() and
// add_nh() run the create and name-set pair directly. Whichever is used, the refusal text lands in
// the shared err, which text() reads back. The helpers clear err before they create, so a text
// read afterwards belongs to that one call.
class MultipathTest : public zex::test::RoutingFixture {
protected:
    // Gives a reference into the live routing node, so what a test writes through it is what the
    // next check sees.
    ZEXconfig_routing_static_multipath_routes_t &table() { return routing()->static_multipath_routes; }
    // Creates a route as a load does: create, then name set. -1 when refused.
    int add(const char *name) {
        // Without the clear, a success after an earlier refusal would still show the old text, and
        // comparisons of text() would depend on the order of the calls.
        ZEXobject_error_description_clear(&err);
        const int i = ZEXconfig_routing_static_multipath_routes_create(&table(), name, candidate(), &err);
        if (i >= 0) {
            // Create judges the name and finds a slot, then the name set is run on that slot with
            // the same name. It must answer 0 for a name that create has admitted. A failure is
            // recorded but does not stop the test.
            EXPECT_EQ(ZEXconfig_routing_static_multipath_route_name_set(table().routes[i], name), 0) << name;
        }
        // Callers look at the sign of this index and nothing more. The table is kept in an order,
        // so a test that needs the route itself asks route() for it by key.
        return i;
    }
    M *route(const char *key) {
        for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_STATIC_MULTIPATH_ROUTES_CNT; ++i)
            if (M *r = table().routes[i]; r && (r->hdr.obj_flags & ZEXobject_flag_active) && !strcmp(r->key, key)) return r;
        // ADD_FAILURE does not leave the function, so a missing key gives the caller a null
        // pointer together with the recorded failure.
        ADD_FAILURE() << key;
        return nullptr;
    }
    // Next-hop counterpart of add(): the rules for kind, unit and duplicates answer inside the
    // create call, so a refusal is seen here as -1 with its message in err.
    int add_nh(M *r, const char *name) {
        ZEXobject_error_description_clear(&err);
        const int i = ZEXconfig_routing_static_multipath_route_nexthops_create(&r->nexthops, name, candidate(), &err);
        if (i >= 0) {
            EXPECT_EQ(ZEXconfig_routing_static_multipath_route_nexthop_name_set(r->nexthops.element[i], name), 0) << name;
        }
        return i;
    }
    // Keys come back in slot order and are not sorted here, so comparing the vector with a literal
    // list checks the order of the table itself.
    std::vector<std::string> keys() {
        std::vector<std::string> out;
        for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_STATIC_MULTIPATH_ROUTES_CNT; ++i)
            if (const M *r = table().routes[i]; r && (r->hdr.obj_flags & ZEXobject_flag_active)) out.push_back(r->key);
        return out;
    }
    using NamesGet = int (*)(void *, void *, const char *, char **, uint32_t *, uint32_t *);
    // The names getters share one signature, so a single helper serves the route table and the
    // next-hop lists. A getter allocates the buffer and reports the used length; the text is
    // copied by that length and the buffer freed here. Where buf stays null the result is an empty
    // string, so a test that must tell a refusal from an empty answer passes expect_rc.
    std::string names(NamesGet get, void *list, const char *request, int expect_rc = 0) {
        char *buf = nullptr;
        uint32_t size = 0, len = 0;
        EXPECT_EQ(get(candidate(), list, request, &buf, &size, &len), expect_rc) << request;
        std::string s = buf ? std::string(buf, len) : "";
        free(buf);
        return s;
    }
    // Runs the check of the whole routing area over what is stored. Tests use it after writing
    // fields directly, which goes around the checks made when an attribute is set.
    int check() {
        ZEXobject_error_description_clear(&err);
        return ZEXconfig_check_routing(cfgs(), routing(), &err);
    }
};

TEST_F(MultipathTest, CreateRefusals) {
    // The static route's name starts with a unit, u3, which a multipath key does not have. The
    // clash in the table below therefore rests on subnet, metric and VRF alone.
    ASSERT_EQ(load(candidate(), R"({"vrfs":{"red":{}},"routing":{"static_routes":{"u3 10.7.0.0/16 4 1":{}}}})"), 0) << captured();
    const struct {
        const char *name;
        const char *message;  // empty: admitted
    } cases[] = {
        {"10.0.0.0/8 0 1", ""},
        {"10.0.0.0/8 1 red", ""},
        {"10.0.0.0/8 0", "wrong format '10.0.0.0/8 0'"},
        {"10.0.0.0/8 256 1", "wrong format '10.0.0.0/8 256 1'"},
        {"10.0.0.0/8 -1 1", "wrong format '10.0.0.0/8 -1 1'"},
        {"10.0.0.0/8 0 vrf-name-of-thirty-two-characters", "wrong format '10.0.0.0/8 0 vrf-name-of-thirty-two-characters'"},
        {"10.7.0.0/16 4 1", "check static multipath route: such static route already in use"},
        {"10.1.0.0/16 0 blue", "check static multipath route: VRF 'blue' does not exist"},
        {"10.0.0.1/8 0 1", "check static multipath route: subnet is not a network address"},
    };
    // An empty message marks a name to be admitted; for those the error text is printed on failure
    // but not compared.
    for (const auto &c : cases) {
        const int idx = add(c.name);
        if (!*c.message) {
            EXPECT_GE(idx, 0) << c.name << ": " << text();
        } else {
            EXPECT_EQ(idx, -1) << c.name;
            EXPECT_EQ(text(), c.message) << c.name;
        }
    }
    // The other direction: a static route may not take a multipath route's key.
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_routing_static_routes_create(&routing()->static_routes, "u2 10.0.0.0/8 0 1", candidate(), &err), -1);
    EXPECT_EQ(text(), "multipath route with subnet (10.0.0.0/8) already in use");
}

TEST_F(MultipathTest, OrderNamesAndCapacity) {
    ASSERT_EQ(load(candidate(), R"({"vrfs":{"a":{}}})"), 0) << captured();
    for (const char *k : {"10.0.0.0/8 5 a", "10.0.0.0/8 5 1", "10.0.0.0/8 2 a", "2001:db8::/32 0 1", "10.0.0.0/8 0 1"})
        ASSERT_GE(add(k), 0) << k << ": " << text();
    // VRF first (the global table's empty name leads), then metric, then key.
    EXPECT_EQ(keys(), (std::vector<std::string>{"10.0.0.0/8 0 1", "2001:db8::/32 0 1", "10.0.0.0/8 5 1", "10.0.0.0/8 2 a",
                                                "10.0.0.0/8 5 a"}));
    auto get = ZEXconfig_routing_static_multipath_routes_names_get;
    EXPECT_EQ(names(get, &table(), "ipv6"), "2001:db8::/32 ");
    // The same subnet is listed once per route, four times here, as its routes differ in metric or
    // VRF. The getter does not merge them.
    EXPECT_EQ(names(get, &table(), "ipv4"), "10.0.0.0/8 10.0.0.0/8 10.0.0.0/8 10.0.0.0/8 ");
    // Metrics follow the table order and not their size: 0 and 5 from the global table, then 2 and
    // 5 from VRF a.
    EXPECT_EQ(names(get, &table(), "10.0.0.0/8 metric"), "0 5 2 5 ");
    // A subnet followed by an unknown word is a valid request with an empty answer, whereas the
    // subnet alone, on the next line, is refused with -1.
    EXPECT_EQ(names(get, &table(), "10.0.0.0/8 other"), "");
    EXPECT_EQ(names(get, &table(), "10.0.0.0/8", -1), "");

    // Resetting a route frees its slot, sorted away with the flag.
    ASSERT_EQ(ZEXconfig_routing_static_multipath_route_default(route("10.0.0.0/8 5 1"), candidate(), &err,
                                                               ZEXCONFIG_ROUTING_STATIC_ROUTE_RESORT), 0);
    // Asserted before the full comparison so that a wrong count shows up by itself. The key that
    // was reset must be gone while the other four keep their relative order.
    EXPECT_EQ(keys().size(), 4u);
    EXPECT_EQ(keys(), (std::vector<std::string>{"10.0.0.0/8 0 1", "2001:db8::/32 0 1", "10.0.0.0/8 2 a", "10.0.0.0/8 5 a"}));

    for (int i = static_cast<int>(keys().size()); i < ZEXCONFIG_ROUTING_STATIC_MULTIPATH_ROUTES_CNT; ++i) {
        const std::string k = "172.16." + std::to_string(i / 8) + "." + std::to_string((i % 8) * 32) + "/27 0 1";
        ASSERT_GE(add(k.c_str()), 0) << k << ": " << text();
    }
    // The key is new and well formed, so the full table is what refuses it.
    EXPECT_EQ(add("192.168.0.0/16 0 1"), -1);
    EXPECT_EQ(text(), "Maximum number of static multipath route: 2000");
}

// The limit of ten counts per unit and not per route: the eleventh next hop of u1 is refused, then
// the same address is admitted under u2.
TEST_F(MultipathTest, NextHopNamesAndUnitLimit) {
    ASSERT_GE(add("10.0.0.0/8 0 1"), 0) << text();
    M *r = route("10.0.0.0/8 0 1");
    for (int i = 1; i <= 10; ++i) {
        const std::string n = "u1 unicast 198.51.100." + std::to_string(i);
        ASSERT_GE(add_nh(r, n.c_str()), 0) << n << ": " << text();
    }
    EXPECT_EQ(add_nh(r, "u1 unicast 198.51.100.11"), -1);
    EXPECT_EQ(text(), "Maximum number of multipath static route nexthop: 10");
    EXPECT_GE(add_nh(r, "u2 unicast 198.51.100.11"), 0) << text();

    // Parsing is tried without a list, so these answers concern the form of the name alone. A
    // missing address, unit 9 and an unknown kind fail, and so do the blackhole and wan forms.
    const struct {
        const char *name;
        int rc;
    } parses[] = {
        {"u2 unicast 192.0.2.1", 0}, {"u0 interface gigabitethernet 1/0/1", 0}, {"u2 blackhole", -1},
        {"u2 wan 3", -1},            {"u2 unicast", -1},                        {"u9 unicast 192.0.2.1", -1},
        {"u2 bogus 192.0.2.1", -1},
    };
    for (const auto &p : parses) {
        // A new node is initialised for each name, with no parent, so nothing from an earlier
        // parse can leak into the next comparison.
        N nh;
        ZEXconfig_init_routing_static_multipath_route_nexthop(&nh, nullptr);
        EXPECT_EQ(ZEXconfig_routing_static_multipath_route_nexthop_parse(p.name, &nh), p.rc) << p.name;
        if (p.rc == 0) {
            // Parse and name get must be inverses: the text built from the parsed fields has to
            // equal the input, including the unit and the interface's own spelling.
            EXPECT_STREQ(ZEXconfig_routing_static_multipath_route_nexthop_name_get(&nh), p.name);
        }
    }
    // Search compares the next hop on the local unit, not the unit in the name.
    EXPECT_GE(ZEXconfig_routing_static_multipath_route_nexthops_search(&r->nexthops, "u0 unicast 198.51.100.3", candidate(), nullptr), 0);
    EXPECT_EQ(ZEXconfig_routing_static_multipath_route_nexthops_search(&r->nexthops, "u0 unicast 198.51.100.11", candidate(), nullptr), -1);
    auto get = ZEXconfig_routing_static_multipath_route_nexthops_names_get;
    // Looks for the last of the ten addresses, as the full text of the answer is not the point
    // here.
    EXPECT_NE(names(get, &r->nexthops, "ipv4").find("198.51.100.10"), std::string::npos);
    // A known filter that matches nothing answers 0 with an empty text; the unknown word on the
    // next line answers -1.
    EXPECT_EQ(names(get, &r->nexthops, "ipv6"), "");
    EXPECT_EQ(names(get, &r->nexthops, "nonsense", -1), "");
}

// Duplicate detection depends on the unit: a u0 next hop is compared with those of the numbered
// units in both directions, while u2 and u3 may hold the same address. The order of the adds
// matters, since each collision needs the next hop admitted before it.
TEST_F(MultipathTest, UnicastRules) {
    ASSERT_EQ(load(candidate(), R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"static-addrs":{"192.0.2.9/24":{}}}}}})"), 0)
        << captured();
    ASSERT_GE(add("10.0.0.0/8 0 1"), 0) << text();
    ASSERT_GE(add("2001:db8::/32 0 1"), 0) << text();
    M *r = route("10.0.0.0/8 0 1");
    ASSERT_GE(add_nh(r, "u0 unicast 192.0.2.1"), 0) << text();
    EXPECT_EQ(add_nh(r, "u2 unicast 192.0.2.1"), -1);
    EXPECT_EQ(text(), "check multipath static route: unicast nexthop (192.0.2.1) already in use");
    // Besides the text, the error carries a unit mask, here with bit 0 set although the refused
    // name says u2.
    EXPECT_EQ(err.units, 0x01u);
    ASSERT_GE(add_nh(r, "u2 unicast 192.0.2.2"), 0) << text();
    EXPECT_GE(add_nh(r, "u3 unicast 192.0.2.2"), 0) << text();  // two units are not compared with each other
    EXPECT_EQ(add_nh(r, "u0 unicast 192.0.2.2"), -1);
    EXPECT_EQ(text(), "check multipath static route: unicast nexthop (192.0.2.2) already in use");
    // The IPv6 route has no next hops so far, so no duplicate can be the reason; the address
    // family of the route's subnet decides.
    EXPECT_EQ(add_nh(route("2001:db8::/32 0 1"), "u0 unicast 192.0.2.5"), -1);
    EXPECT_EQ(text(), "check multipath static route: unicast nexthop and route subnet must has the same address version");
    // The route would point at the router itself, so an address configured on one of its own
    // interfaces cannot be the gateway.
    EXPECT_EQ(add_nh(r, "u0 unicast 192.0.2.9"), -1);
    EXPECT_EQ(text(), "check multipath static route: nexthop (192.0.2.9) is an address of a local interface");
}

// Each refused case breaks one rule, and the load prepares an interface for it: 1/0/2 sits in a
// bridge group, 1/0/1 is in no VRF and has no IPv6, 1/0/3 has IPv6 enabled, and 2/0/1 belongs to
// another unit. Loopback 3 is left out on purpose of the missing-interface case.
TEST_F(MultipathTest, InterfaceRules) {
    ASSERT_EQ(load(candidate(), R"({"vrfs":{"red":{}},"interfaces":{"ports":{"gigabitethernet 1/0/2":{"bridge-group":1}}},
        "ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{},"gigabitethernet 1/0/2":{},"gigabitethernet 1/0/3":{"ipv6-enable":true},
                                   "gigabitethernet 2/0/1":{}}}})"),
              0)
        << captured();
    for (const char *k : {"10.0.0.0/8 0 1", "10.0.0.0/8 0 red", "2001:db8::/32 0 1"}) ASSERT_GE(add(k), 0) << k << ": " << text();
    // Looked up once all three routes exist; no route is added later, so the table does not change
    // while the pointers are in use.
    M *v4 = route("10.0.0.0/8 0 1"), *red = route("10.0.0.0/8 0 red"), *v6 = route("2001:db8::/32 0 1");
    const struct {
        M *route;
        const char *name;
        const char *message;
    } cases[] = {
        {v4, "u0 interface loopback 3", "check multipath static route: ip interface 'loopback 3' does not exist"},
        {v4, "u0 interface gigabitethernet 1/0/2",
         "check multipath static route: it's not allowed to use interface 'gigabitethernet 1/0/2' in routes: this interface is included "
         "in the bridge"},
        {red, "u0 interface gigabitethernet 1/0/1",
         "check multipath static route: it's not allowed to use interface 'gigabitethernet 1/0/1' in routes: static route and interface "
         "in different VRF instances"},
        {v6, "u0 interface gigabitethernet 1/0/1", "check multipath static route: IPv6 disabled on interface 'gigabitethernet 1/0/1'"},
        {v4, "u0 interface gigabitethernet 2/0/1",
         "check multipath static route: you cannot use non-local interfaces gigabitethernet 2/0/1 as nexthop when cluster is disabled"},
        {v6, "u0 interface gigabitethernet 1/0/3", ""},
        {v4, "u0 interface gigabitethernet 1/0/1", ""},
    };
    // Interface 1/0/1 is refused for the VRF route and for the IPv6 route and then admitted to the
    // IPv4 route of the global table. A refusal must therefore leave nothing behind that would
    // block a later add.
    for (const auto &c : cases) {
        const int idx = add_nh(c.route, c.name);
        if (!*c.message) {
            EXPECT_GE(idx, 0) << c.name << ": " << text();
        } else {
            EXPECT_EQ(idx, -1) << c.name;
            EXPECT_EQ(text(), c.message) << c.name;
        }
    }
    // Written straight into the candidate, as the cluster's own checks are not the subject. With
    // it on, interface 2/0/1 is admitted as a next hop of unit 2, where it was refused before.
    candidate()->cluster.enable = 1;
    EXPECT_GE(add_nh(v4, "u2 interface gigabitethernet 2/0/1"), 0) << text();
    auto get = ZEXconfig_routing_static_multipath_route_nexthops_names_get;
    // The filter by interface type drops the type word from the answer, so "1/0/1" comes back and
    // not "gigabitethernet 1/0/1".
    EXPECT_EQ(names(get, &v4->nexthops, "gi_and_sub_and_qinq"), "1/0/1 2/0/1 ");
    EXPECT_EQ(names(get, &v4->nexthops, "bridge"), "");
}

// Two levels are compared: setting an attribute judges the new value before it is stored, while
// the area check judges what is stored. The second half writes fields directly to reach states
// that the first level would refuse.
TEST_F(MultipathTest, AttributeAndAreaChecks) {
    ASSERT_GE(add("10.0.0.0/8 0 1"), 0) << text();
    M *r = route("10.0.0.0/8 0 1");
    ASSERT_GE(add_nh(r, "u0 unicast 192.0.2.1"), 0) << text();
    // The interface has to exist before it can be a next hop, and this load adds it beside the
    // route made above.
    ASSERT_EQ(load(candidate(), R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{}}}})"), 0) << captured();
    ASSERT_GE(add_nh(r, "u0 interface gigabitethernet 1/0/1"), 0) << text();
    N *uni = r->nexthops.element[0], *dev = r->nexthops.element[1];
    // The slot order of the two kinds is not assumed; the swap makes uni the unicast one in either
    // case.
    if (uni->nexthop.kind != ZEXCONFIG_ROUTE_NEXTHOP_KIND_UNICAST) std::swap(uni, dev);
    const struct {
        N *nh;
        const char *attr, *value;
        int rc;
        const char *message;
    } cases[] = {
        {uni, "weight", "0", -1, "check gateway: weight must be in range 1-256"},
        {uni, "weight", "257", -1, "check gateway: weight must be in range 1-256"},
        {uni, "weight", "256", 0, ""},
        {uni, "bfd-enable", "true", 0, ""},
        {dev, "bfd-enable", "true", -1,
         "check static multipath route nexthop: only unicast nexthop support bidirectional forwarding detection"},
        {dev, "bfd-enable", "false", 0, ""},
    };
    // Text is compared on success too, so an accepted value must leave the error empty. Switching
    // BFD off is accepted on an interface next hop, though switching it on is refused.
    for (const auto &c : cases) {
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), c.nh, c.attr, c.value, &err, nullptr), c.rc) << c.attr << " " << c.value;
        EXPECT_EQ(text(), c.message) << c.attr << " " << c.value;
    }
    // 256 is the upper end of the range and must be stored as it is, which shows that the field is
    // wider than a byte.
    EXPECT_EQ(uni->weight, 256u);
    EXPECT_EQ(check(), 0) << text();

    // A stored weight out of range is caught by the area check.
    uni->weight = 0;
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check gateway: weight must be in range 1-256");
    // Back to a valid weight, otherwise the weight message would hide the track messages that
    // follow.
    uni->weight = 1;
    // Route and next-hop tracks exclude each other; an unknown track is refused.
    uni->track_id = 3;
    // With a track on the next hop alone, the question is whether that track exists.
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check static multipath route nexthop: 'track 3' does not exist");
    // Neither track 3 nor track 4 exists, yet the answer now names the conflict: the area check
    // looks for a track on both levels before it looks up either one.
    r->track_id = 4;
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check multipath static route: one of the gateway has track");
    ZEXobject_error_description_clear(&err);
    // The attribute's own check reports the same conflict in its own words. It needs the route
    // above the next hop to see that track.
    EXPECT_EQ(ZEXconfig_check_routing_static_multipath_route_nexthop_track_id(candidate(), uni, &uni->track_id, 4, &err), -1);
    EXPECT_EQ(text(), "check static multipath route nexthop: the route already has a track");
    // All bits set means no track. With the next hop cleared, the conflict is gone and the route's
    // own track 4 is looked up and found missing.
    uni->track_id = 0xFFFFFFFFu;
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(text(), "check multipath static route: 'track 4' does not exist");
    // A next hop outside a route's list is refused without a message.
    N loose;
    // The null parent is the point of this case: there is no route to ask for its track.
    ZEXconfig_init_routing_static_multipath_route_nexthop(&loose, nullptr);
    ZEXobject_error_description_clear(&err);
    EXPECT_EQ(ZEXconfig_check_routing_static_multipath_route_nexthop_track_id(candidate(), &loose, &uni->track_id, 4, &err), -1);
    EXPECT_EQ(text(), "");
}

// A file loaded over the configuration that it was saved from finds every
// next hop again, those of the common part too, instead of adding copies.
TEST_F(MultipathTest, NextHopsAreFoundAgainByTheNextLoad) {
    // This local hides the fixture's text() within the test, so a failed load prints captured().
    const char *text = R"({"routing":{"static-multipath-routes":{"10.0.0.0/8 0 1":{"nexthops":{
        "u0 unicast 198.51.100.1":{"weight":5},"u1 unicast 198.51.100.2":{}}}}}})";
    ASSERT_EQ(load(candidate(), text), 0) << captured();
    ASSERT_EQ(load(candidate(), text), 0) << captured();
    M *r = route("10.0.0.0/8 0 1");
    // route() returns null for a missing key, so the test must stop here before the pointer is
    // used.
    ASSERT_NE(r, nullptr);
    int used = 0;
    // Counts active slots instead of searching, because a search would succeed just as well with a
    // duplicate beside the original. Copies made by the second load would bring the count above
    // two.
    for (uint32_t i = 0; i < ZEXCONFIG_MULTIPATH_NEXTHOPS_CNT; ++i) {
        const N *nh = r->nexthops.element[i];
        used += nh && (nh->hdr.obj_flags & ZEXobject_flag_active);
    }
    EXPECT_EQ(used, 2);
    EXPECT_GE(ZEXconfig_routing_static_multipath_route_nexthops_search(&r->nexthops, "u0 unicast 198.51.100.1", candidate(), nullptr), 0);
}

// After the round trip the test goes on with the candidate it left behind, and each later load
// adds to it. The steps build on each other: the next hop on 1/0/1 is what makes the interface,
// unnumbered and bridge checks refuse.
TEST_F(MultipathTest, RoundTripAndQueries) {
    const std::string saved = round_trip(R"({"static-multipath-routes":{"10.0.0.0/8 0 1":{"name":"wide","nexthops":{
        "u0 unicast 198.51.100.1":{"weight":5,"bfd-enable":true},"u0 unicast 198.51.100.2":{},
        "u0 interface gigabitethernet 1/0/1":{"weight":2}}}}})");
    // Saving writes the attributes in its own order, bfd-enable before weight, although the input
    // has them the other way round.
    EXPECT_NE(saved.find("\"u0 unicast 198.51.100.1\":{\"bfd-enable\":true,\"weight\":5}"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"name\":\"wide\""), std::string::npos) << saved;
    M *r = route("10.0.0.0/8 0 1");
    ZEXconfig_iface_desc_t gi1, gi2;
    ASSERT_EQ(ZEXconfig_iface_parse_desc("gigabitethernet 1/0/1", &gi1), 0);
    ASSERT_EQ(ZEXconfig_iface_parse_desc("gigabitethernet 1/0/2", &gi2), 0);
    // The table-wide query finds an interface that serves as next hop in some route. 1/0/2 is a
    // well-formed descriptor used by none, so 0 here means not used and not a failed parse.
    EXPECT_EQ(ZEXconfig_routing_static_multipath_routes_has_nh_desc(&table(), &gi1), 1);
    EXPECT_EQ(ZEXconfig_routing_static_multipath_routes_has_nh_desc(&table(), &gi2), 0);
    EXPECT_EQ(ZEXconfig_routing_static_multipath_route_has_nh(r), 1);

    // The callers reach the real services: the IP interfaces' checks, the
    // ports' bridge join and the VRF deletion guard.
    ASSERT_EQ(load(candidate(), R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/1":{"ipv6-enable":true}}},
        "routing":{"static-multipath-routes":{"2001:db8::/32 0 1":{"nexthops":{"u0 interface gigabitethernet 1/0/1":{}}}}}})"),
              0)
        << captured();
    // The refusal must come from the IPv6 route loaded above: with IPv6 off, its next hop on 1/0/1
    // would break the rule that an IPv6 route needs an IPv6 interface.
    ZEXobject_error_description_clear(&err);
    void *ip = candidate()->ip_interfaces.ifaces.element[ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, &gi1)];
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), ip, "ipv6-enable", "false", &err, nullptr), -1);
    EXPECT_EQ(text(), "check IP interface gigabitethernet 1/0/1: can't disable IPv6. Interface used in IPv6 multipath static route");
    // An interface next hop of a route of the version borrows no addresses;
    // another interface may.
    ASSERT_EQ(load(candidate(), R"({"ip-interfaces":{"ifaces":{"gigabitethernet 1/0/2":{},"loopback 1":{"static-addrs":{"10.1.0.1/32":{}}}}}})"), 0)
        << captured();
    // Loopback 1 is the lender of the address in both cases below; just the borrower changes.
    ZEXconfig_iface_desc_t lo;
    ASSERT_EQ(ZEXconfig_iface_parse_desc("loopback 1", &lo), 0);
    const struct {
        const ZEXconfig_iface_desc_t *d;
        int rc;
        const char *text;
    } borrowers[] = {
        {&gi1, -1, "check interface gigabitethernet 1/0/1: can not configure 'ip unnumbered', the interface use for multipath gateway"},
        {&gi2, 0, ""},
    };
    for (const auto &b : borrowers) {
        auto *e = candidate()->ip_interfaces.ifaces.element[ZEXconfig_ip_iface_search_by_desc(&candidate()->ip_interfaces, b.d)];
        // Stored directly so that the post check sees a finished state. The field is put back to
        // none at the end of each pass, so one borrower does not affect the next or the bridge
        // test below.
        e->ipv4_unnumbered = lo;
        ZEXobject_error_description_clear(&err);
        EXPECT_EQ(ZEXconfig_post_check_ip_iface_ip_unnumbered(cfgs(), e, &err, 1), b.rc);
        EXPECT_EQ(text(), b.text);
        e->ipv4_unnumbered = ZEXconfig_iface_desc_none;
    }
    ZEXobject_error_description_clear(&err);
    // The bridge is created before a port is asked to join it, so the refusal below concerns the
    // next hop and not a missing bridge.
    EXPECT_EQ(load(candidate(), R"({"bridges":{"bridge 1":{}}})"), 0) << captured();
    // Ports are indexed by the port number derived from the descriptor, not searched by name.
    ZEXconfig_interfaces_port_t *port = candidate()->interfaces.ports.ports[ZEXconfig_iface_desc_to_port(&gi1)];
    port->port_mode = 2;  // switchport
    EXPECT_EQ(ZEXobject_ATTR_set_from_text(candidate(), port, "bridge-group", "1", &err, nullptr), -1);
    EXPECT_EQ(text(), "check 'gigabitethernet 1/0/1': it is not allowed to add this interface to a bridge: this interface is the "
                      "next-hop interface of a multipath static route");
}

// The route has no next hops, so its key alone, through the VRF name in it, is enough to hold the
// VRF.
TEST_F(MultipathTest, VrfGuardSeesTheRoute) {
    ASSERT_EQ(load(candidate(), R"({"vrfs":{"red":{}}})"), 0) << captured();
    ASSERT_GE(add("10.0.0.0/8 0 red"), 0) << text();
    void *vrf = &candidate()->vrfs.element[ZEXconfig_vrfs_search(&candidate()->vrfs, "red", candidate(), nullptr)];
    ZEXobject_error_description_clear(&err);
    EXPECT_NE(ZEXconfig_vrf_default(vrf, candidate(), &err, 0), 0);
    EXPECT_EQ(text(), "VRF 'red' is used in multipath static route");
}

// While a load runs, each table asks the other for a key through hashed
// key sets kept for the load; the answers (admission, text) stay those of
// the plain searches as routes of both tables come, go and are renamed.
TEST_F(MultipathTest, CrossTableKeysOfALoadAnswerAsTheSearches) {
    // VRF red must exist for the keys below, as a multipath route in an unknown VRF is refused for
    // that reason first.
    ASSERT_EQ(load(candidate(), R"({"vrfs":{"red":{}}})"), 0) << captured();
    auto &statics = routing()->static_routes;
    // Mirrors add() for the static table, with the same clear, create and name set, so both sides
    // of the comparison are built alike.
    auto add_static = [&](const char *name) {
        ZEXobject_error_description_clear(&err);
        const int i = ZEXconfig_routing_static_routes_create(&statics, name, candidate(), &err);
        if (i >= 0) {
            EXPECT_EQ(ZEXconfig_routing_static_route_name_set(statics.routes[i], name), 0) << name;
        }
        return i;
    };
    // Passes on the return code of the clear. A key that is not found gives -2, which cannot be
    // mistaken for a success or for the usual -1.
    auto drop_static = [&](const char *key) {
        for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_STATIC_ROUTES_CNT; ++i)
            if (statics.routes[i] && !strcmp(statics.routes[i]->key, key)) return ZEXconfig_routing_static_routes_clear(&statics, i);
        return -2;
    };
    auto drop_multipath = [&](const char *key) {
        for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_STATIC_MULTIPATH_ROUTES_CNT; ++i)
            if (table().routes[i] && !strcmp(table().routes[i]->key, key)) return ZEXconfig_routing_static_multipath_routes_clear(&table(), i);
        return -2;
    };
    using Step = std::function<std::string()>;
    // Folds the refusal text into the answer, so comparing two runs compares the messages as well
    // as the admissions.
    auto answer = [&](const char *what, int idx) { return std::string(what) + (idx >= 0 ? " admitted" : " refused: " + text()); };
    const std::vector<Step> steps = {
        [&] { return answer("static u0", add_static("u0 10.0.0.0/8 0 1")); },
        [&] { return answer("static u3", add_static("u3 10.7.0.0/16 4 red")); },
        [&] { return answer("multipath held by u0", add("10.0.0.0/8 0 1")); },
        [&] { return answer("multipath held by u3", add("10.7.0.0/16 4 red")); },
        [&] { return answer("multipath other metric", add("10.7.0.0/16 5 red")); },
        [&] { return answer("static on its key", add_static("u1 10.7.0.0/16 5 red")); },
        [&] { return answer("static other vrf", add_static("u1 10.7.0.0/16 5 1")); },
        [&] { return std::to_string(drop_static("u3 10.7.0.0/16 4 red")); },
        [&] { return answer("multipath after the static went", add("10.7.0.0/16 4 red")); },
        [&] { return std::to_string(drop_multipath("10.7.0.0/16 5 red")); },
        [&] { return answer("static after the multipath went", add_static("u1 10.7.0.0/16 5 red")); },
        [&] {
            // A stored multipath route renamed in place.
            M *r = route("10.7.0.0/16 4 red");
            // Renaming needs no create or clear, so the key set has to follow the name set itself:
            // the old key must become free and the new one taken.
            return std::to_string(r ? ZEXconfig_routing_static_multipath_route_name_set(r, "10.9.0.0/16 4 red") : -2);
        },
        [&] { return answer("static on the old name", add_static("u2 10.7.0.0/16 4 red")); },
        [&] { return answer("static on the new name", add_static("u2 10.9.0.0/16 4 red")); },
        [&] {
            ZEXconfig_routing_static_route_t *r = nullptr;
            for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_STATIC_ROUTES_CNT && !r; ++i)
                if (statics.routes[i] && !strcmp(statics.routes[i]->key, "u0 10.0.0.0/8 0 1")) r = statics.routes[i];
            return std::to_string(r ? ZEXconfig_routing_static_route_name_set(r, "u0 10.3.0.0/16 0 1") : -2);
        },
        [&] { return answer("multipath on the old static name", add("10.0.0.0/8 0 1")); },
        [&] { return answer("multipath on the new static name", add("10.3.0.0/16 0 1")); },
    };
    // Runs the same steps with or without an index scope. The optional lets one function do both,
    // and the scope spans all steps, so what it keeps must survive every change they make.
    auto run = [&](bool scoped) {
        std::vector<std::string> out;
        std::optional<zex::core::IndexScope> scope;
        if (scoped) scope.emplace();
        for (const Step &s : steps) out.push_back(s());
        // The scope ends before the cleanup. Both tables are then emptied, as the second run
        // expects to start from the state the first one found.
        scope.reset();
        for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_STATIC_ROUTES_CNT; ++i)
            if (statics.routes[i]) ZEXconfig_routing_static_routes_clear(&statics, i);
        for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_STATIC_MULTIPATH_ROUTES_CNT; ++i)
            if (table().routes[i]) ZEXconfig_routing_static_multipath_routes_clear(&table(), i);
        return out;
    };
    // Two statements in effect, run from left to right: the plain run finishes and cleans up
    // before the run with the key sets begins.
    const std::vector<std::string> plain = run(false), kept = run(true);
    // Equality alone would also hold if both runs were wrong in the same way, so the literal
    // answers below pin them down. The "0" entries there are the return codes of the clears and
    // renames.
    EXPECT_EQ(kept, plain);
    const std::string held = " refused: check static multipath route: such static route already in use";
    const std::vector<std::string> want = {
        "static u0 admitted", "static u3 admitted", "multipath held by u0" + held, "multipath held by u3" + held,
        "multipath other metric admitted", "static on its key refused: multipath route with subnet (10.7.0.0/16) already in use",
        "static other vrf admitted", "0", "multipath after the static went admitted", "0", "static after the multipath went admitted",
        "0", "static on the old name admitted",
        "static on the new name refused: multipath route with subnet (10.9.0.0/16) already in use", "0",
        "multipath on the old static name admitted", "multipath on the new static name" + held,
    };
    EXPECT_EQ(kept, want);
}

}  // namespace
