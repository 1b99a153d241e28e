// The static route list: keys, uniqueness per unit, order, capacity, the
// filter and completion answers, resets and the query by interface; a round
// trip with next hops of several kinds.
#include <cstdlib>
#include <optional>

#include "core/index_scope.hpp"
#include "routing/core/static_route_key.hpp"
#include "fixture.hpp"
#include "fixture/text.hpp"

namespace {

using zex::test::captured;
using R = ZEXconfig_routing_static_route_t;

class StaticRoutesTest : public zex::test::RoutingFixture {
protected:
    ZEXconfig_routing_static_routes_t &routes() { return routing()->static_routes; }
    // Creates a route as a load does: create, then name set. -1 when refused.
    int add(const char *name) {
        ZEXobject_error_description_clear(&err);
        const int i = ZEXconfig_routing_static_routes_create(&routes(), name, candidate(), &err);
        if (i >= 0) {
            EXPECT_EQ(ZEXconfig_routing_static_route_name_set(routes().routes[i], name), 0) << name;
        }
        return i;
    }
    // Fills every slot directly: 11,000 creates would only repeat the same walk.
    void fill() {
    for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_STATIC_ROUTES_CNT; ++i) {
        R *r = static_cast<R *>(calloc(1, sizeof(R)));
        ASSERT_NE(r, nullptr);
        ZEXconfig_init_routing_static_route(r, &routes());
        char name[64];
        snprintf(name, sizeof name, "u0 10.%u.%u.0/24 0 1", i / 256, i % 256);
        ASSERT_EQ(ZEXconfig_routing_static_route_name_set(r, name), 0);
        r->hdr.obj_flags |= ZEXobject_flag_active;
        routes().routes[i] = r;
    }
    }
    void clear_all() {
        for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_STATIC_ROUTES_CNT; ++i)
            if (routes().routes[i]) ZEXconfig_routing_static_routes_clear(&routes(), i);
    }
    std::vector<std::string> keys() {
        std::vector<std::string> out;
        for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_STATIC_ROUTES_CNT; ++i) {
            const R *r = routes().routes[i];
            if (r && (r->hdr.obj_flags & ZEXobject_flag_active)) out.push_back(r->key);
        }
        return out;
    }
    std::string names(const char *request, int expect_rc = 0) {
        char *buf = nullptr;
        uint32_t size = 0, len = 0;
        EXPECT_EQ(ZEXconfig_routing_static_routes_names_get(candidate(), &routes(), request, &buf, &size, &len), expect_rc) << request;
        std::string s = buf ? std::string(buf, len) : "";
        free(buf);
        return s;
    }
};

TEST_F(StaticRoutesTest, KeyParse) {
    const struct {
        const char *name;
        int rc;
        uint32_t unit, metric;
        const char *vrf;
    } cases[] = {
        {"u0 10.0.0.0/8 10 1", 0, 0, 10, ""},
        {"u2 10.0.0.0/8 10 red", 0, 2, 10, "red"},
        {"u1 2001:db8::/32 255 blue", 0, 1, 255, "blue"},
        {"u5 10.0.0.0/8 10 1", -1, 0, 0, ""},
        {"u0 10.0.0.0/8 256 1", -1, 0, 0, ""},
        {"u0 10.0.0.0/8 -1 1", -1, 0, 0, ""},
        {"u0 10.0.0.0/8 10", -1, 0, 0, ""},
        {"0 10.0.0.0/8 10 1", -1, 0, 0, ""},
        {"u0 10.0.0.300/8 10 1", -1, 0, 0, ""},
        {"u0 10.0.0.0/8 10 vrf-name-of-thirty-two-characters", -1, 0, 0, ""},
        {"u0 10.0.0.0/8 10 vrf-name-of-thirty-six-characters-long", -1, 0, 0, ""},
    };
    for (const auto &c : cases) {
        R r;
        ZEXconfig_init_routing_static_route(&r, nullptr);
        EXPECT_EQ(ZEXconfig_static_route_parse(c.name, &r), c.rc) << c.name;
        if (c.rc) continue;
        EXPECT_EQ(r.unit, c.unit) << c.name;
        EXPECT_EQ(r.metric, c.metric) << c.name;
        EXPECT_STREQ(r.vrf, c.vrf) << c.name;
    }
    // A name that does not parse leaves the route as it was.
    R r;
    ZEXconfig_init_routing_static_route(&r, nullptr);
    ASSERT_EQ(ZEXconfig_routing_static_route_name_set(&r, "u2 10.0.0.0/8 10 red"), 0);
    EXPECT_EQ(ZEXconfig_routing_static_route_name_set(&r, "u2 10.0.0.0/8"), -1);
    EXPECT_STREQ(r.key, "u2 10.0.0.0/8 10 red");
    EXPECT_STREQ(r.vrf, "red");
    EXPECT_EQ(r.unit, 2u);
}

TEST_F(StaticRoutesTest, OneDestinationPerUnitMetricAndVrf) {
    ASSERT_GE(add("u0 10.0.0.0/8 10 1"), 0) << text();
    EXPECT_EQ(add("u1 10.0.0.0/8 10 1"), -1);
    EXPECT_EQ(text(), "route with subnet (10.0.0.0/8) already in use");
    EXPECT_EQ(err.units, 0x01u);
    EXPECT_GE(add("u1 10.0.0.0/8 20 1"), 0) << text();
    EXPECT_GE(add("u1 10.0.0.0/8 10 red"), 0) << text();
    EXPECT_GE(add("u2 10.0.0.0/8 10 red"), 0) << text();
    // A common route is compared with the routes of every unit.
    EXPECT_EQ(add("u0 10.0.0.0/8 10 red"), -1);
    EXPECT_EQ(text(), "route with subnet (10.0.0.0/8) already in use");
    EXPECT_EQ(err.units, 0x02u);
    EXPECT_EQ(add("u0 10.0.0.0/8 10"), -1);
    EXPECT_EQ(text(), "wrong format 'u0 10.0.0.0/8 10'");
    EXPECT_EQ(keys().size(), 4u);
}

TEST_F(StaticRoutesTest, SortedByVrfThenMetricThenKey) {
    for (const char *n : {"u1 10.0.0.0/8 5 red", "u0 192.168.0.0/16 5 1", "u0 10.0.0.0/8 5 1", "u0 10.0.0.0/8 1 1",
                          "u1 1.0.0.0/8 5 1", "u0 10.0.0.0/8 5 blue"})
        ASSERT_GE(add(n), 0) << n << ": " << text();
    EXPECT_EQ(keys(), (std::vector<std::string>{"u0 10.0.0.0/8 1 1", "u0 10.0.0.0/8 5 1", "u0 192.168.0.0/16 5 1",
                                                "u1 1.0.0.0/8 5 1", "u0 10.0.0.0/8 5 blue", "u1 10.0.0.0/8 5 red"}));
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(routes().routes[i]->hdr.parent, &routes());
}

TEST_F(StaticRoutesTest, FullListIsRefused) {
    ASSERT_NO_FATAL_FAILURE(fill());
    EXPECT_EQ(add("u0 172.16.0.0/12 0 1"), -1);
    EXPECT_EQ(text(), "Maximum number of static route: 11000");
    EXPECT_EQ(ZEXconfig_routing_static_routes_alloc(&routes(), "u0 172.16.0.0/12 0 1", candidate(), &err), -1);
}

TEST_F(StaticRoutesTest, FilterSelectsOneDestinationOnEveryUnit) {
    for (const char *n : {"u0 10.0.0.0/8 0 1", "u1 10.0.0.0/8 10 red", "u2 10.0.0.0/8 10 red", "u1 10.0.0.0/8 20 red",
                          "u0 10.1.0.0/16 10 red"})
        ASSERT_GE(add(n), 0) << n;
    const struct {
        const char *text;
        int rc;
        std::vector<std::string> kept;
    } cases[] = {
        {"subnet 10.0.0.0/8 metric 10 vrf_instance red", 0, {"u1 10.0.0.0/8 10 red", "u2 10.0.0.0/8 10 red"}},
        {"vrf_instance red metric 10 subnet 10.0.0.0/8", 0, {"u1 10.0.0.0/8 10 red", "u2 10.0.0.0/8 10 red"}},
        {"subnet 10.0.0.0/8", 0, {"u0 10.0.0.0/8 0 1"}},
        {"subnet 10.0.0.0/8 vrf_instance 1", 0, {"u0 10.0.0.0/8 0 1"}},
        {"vrf red", -1, {}},
        {"subnet 10.0.0.300/8", -1, {}},
        {"metric 256", -1, {}},
        {"metric -1", -1, {}},
        {"metric", -1, {}},
    };
    for (const auto &c : cases) {
        uint8_t filter[80];
        ASSERT_EQ(ZEXconfig_routing_static_routes_filter_init(filter, c.text), c.rc) << c.text;
        if (c.rc) continue;
        std::vector<std::string> kept;
        ZEXobject_LIST_it it;
        for (ZEXobject_LIST_it_begin(&it, &routes(), ZEXobject_get_all_units_set(), filter); !ZEXobject_LIST_it_is_end(&it);
             ZEXobject_LIST_it_next(&it))
            kept.push_back(static_cast<const R *>(ZEXobject_LIST_it_get_element(&it))->key);
        EXPECT_EQ(kept, c.kept) << c.text;
    }
    // A filter that was never set passes nothing.
    uint8_t unset[80] = {};
    EXPECT_EQ(ZEXconfig_routing_static_routes_filter_is_filtered_object(unset, routes().routes[0]), 1);
}

TEST_F(StaticRoutesTest, CompletionAnswers) {
    for (const char *n : {"u0 10.0.0.0/8 5 1", "u1 10.0.0.0/8 7 red", "u0 2001:db8::/32 0 1"}) ASSERT_GE(add(n), 0) << n;
    EXPECT_EQ(names("ipv6"), "2001:db8::/32 ");
    EXPECT_EQ(names("ipv4"), "10.0.0.0/8 10.0.0.0/8 ");
    EXPECT_EQ(names("10.0.0.0/8 metric"), "5 7 ");
    EXPECT_EQ(names("10.0.0.0/8 other"), "");
    ZEXlog_capture_clear();
    SYSLOG_flags_reset(1, 1);
    EXPECT_EQ(names("10.0.0.0/8", -1), "");
    EXPECT_EQ(names("10.0.0.300/8 metric", -1), "");
    EXPECT_EQ(captured(),
              "%ZEX_CONFIG-D-DBG: <ZEXconfig_routing_static_routes_names_get> sscanf failed\n"
              "%ZEX_CONFIG-D-DBG: <ZEXconfig_routing_static_routes_names_get> network_ip_parse_prefix_route failed\n");
}

TEST_F(StaticRoutesTest, ResetFreesTheSlotAndResortsOnRequest) {
    for (const char *n : {"u0 10.0.0.0/8 1 1", "u0 10.0.0.0/8 2 1", "u0 10.0.0.0/8 3 1"}) ASSERT_GE(add(n), 0) << n;
    R *first = routes().routes[0];
    first->track_id = 4;
    ASSERT_EQ(ZEXconfig_routing_static_route_default(first, candidate(), &err, 0), 0);
    EXPECT_FALSE(first->hdr.obj_flags & ZEXobject_flag_active);
    EXPECT_EQ(first->track_id, 0xFFFFFFFFu);
    EXPECT_EQ(first->enable, 1);
    EXPECT_EQ(routes().routes[0], first);  // left in place without the flag
    ASSERT_EQ(ZEXconfig_routing_static_route_default(routes().routes[1], candidate(), &err, ZEXCONFIG_ROUTING_STATIC_ROUTE_RESORT), 0);
    EXPECT_EQ(keys(), std::vector<std::string>{"u0 10.0.0.0/8 3 1"});
    EXPECT_EQ(routes().routes[0]->key, std::string("u0 10.0.0.0/8 3 1"));
    // Not a route: refused, nothing changes.
    EXPECT_EQ(ZEXconfig_routing_static_route_default(&routes(), candidate(), &err, 0), -1);
}

TEST_F(StaticRoutesTest, SlotCallbacksRefuseBadSlots) {
    ASSERT_EQ(add("u3 10.0.0.0/8 1 1"), 0) << text();
    EXPECT_EQ(ZEXconfig_routing_static_routes_element_unit_get(&routes(), 0), 3);
    ZEXlog_capture_clear();
    EXPECT_EQ(ZEXconfig_routing_static_routes_element_unit_get(&routes(), 1), -1);
    EXPECT_EQ(ZEXconfig_routing_static_routes_element_unit_get(&routes(), ZEXCONFIG_ROUTING_STATIC_ROUTES_CNT), -1);
    EXPECT_EQ(ZEXconfig_routing_static_routes_clear(&routes(), 1), -1);
    const std::string log = captured();
    EXPECT_NE(log.find("IS_NOT: (((void *)0) != (route))"), std::string::npos) << log;
    EXPECT_NE(log.find("OUT_OF_RANGE check failed"), std::string::npos) << log;
    EXPECT_NE(log.find("PTR_IS_NULL: routes->element[idx]"), std::string::npos) << log;
    EXPECT_EQ(ZEXconfig_routing_static_routes_clear(&routes(), 0), 0);
    EXPECT_EQ(routes().routes[0], nullptr);
}

TEST_F(StaticRoutesTest, SearchByInterfaceOnItsUnits) {
    ASSERT_EQ(load(candidate(), R"({"routing":{"static_routes":{
        "u0 10.0.0.0/8 0 1":{"nexthop":{"type":"unicast","nexthop":"192.0.2.1"}},
        "u0 10.1.0.0/16 0 1":{"nexthop":{"type":"interface","nexthop":"gigabitethernet 1/0/2"}},
        "u2 10.2.0.0/16 0 1":{"nexthop":{"type":"interface","nexthop":"gigabitethernet 1/0/3"}}}}})"),
              0)
        << captured();
    ZEXconfig_iface_desc_t d;
    ASSERT_EQ(ZEXconfig_iface_parse_desc("gigabitethernet 1/0/2", &d), 0);
    EXPECT_EQ(ZEXconfig_routing_static_route_search_by_iface_desc(&routes(), &d), 1);
    ASSERT_EQ(ZEXconfig_iface_parse_desc("gigabitethernet 1/0/3", &d), 0);
    EXPECT_EQ(ZEXconfig_routing_static_route_search_by_iface_desc(&routes(), &d), -1);  // unit 2 is not the port's
    ASSERT_EQ(ZEXconfig_iface_parse_desc("gigabitethernet 1/0/4", &d), 0);
    EXPECT_EQ(ZEXconfig_routing_static_route_search_by_iface_desc(&routes(), &d), -1);
}

TEST_F(StaticRoutesTest, RoutesRoundTrip) {
    const std::string saved = round_trip(R"({"static_routes":{
        "u0 10.0.0.0/8 10 1":{"nexthop":{"type":"unicast","nexthop":"192.0.2.1"},"name":"core","bfd-enable":true},
        "u1 2001:db8::/32 0 1":{"nexthop":{"type":"blackhole"},"enable":false},
        "u0 172.16.0.0/12 0 1":{"nexthop":{"type":"interface","nexthop":"gigabitethernet 1/0/1"},"resolve":true},
        "u0 192.168.0.0/16 0 1":{"nexthop":{"type":"unreachable"}}}})");
    EXPECT_EQ(keys(), (std::vector<std::string>{"u0 172.16.0.0/12 0 1", "u0 192.168.0.0/16 0 1", "u1 2001:db8::/32 0 1",
                                                "u0 10.0.0.0/8 10 1"}));
    EXPECT_NE(saved.find(R"("u0 10.0.0.0/8 10 1":{)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("nexthop":{"type":"unicast","nexthop":"192.0.2.1"})"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("name":"core")"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("nexthop":{"type":"blackhole"})"), std::string::npos) << saved;
    // Copies are deep: the running root holds routes of its own.
    EXPECT_NE(routing(running())->static_routes.routes[0], routes().routes[0]);
    EXPECT_EQ(routing(running())->static_routes.routes[0]->hdr.parent, &routing(running())->static_routes);
    // A next hop that does not read back is refused by the load.
    EXPECT_EQ(load(temporary(), R"({"routing":{"static_routes":{"u0 10.0.0.0/8 0 1":{"nexthop":{"type":"unicast"}}}}})"), -1);
    zex::test::reset_root(temporary());
}

// While a load runs the create learns from an index whether any route is
// the new one's equal; its answers (refusal, text, the units of the first
// equal route in the walk's order) stay those of the plain walk.
TEST_F(StaticRoutesTest, TheIndexOfALoadAnswersAsTheWalk) {
    struct Answer {
        int accepted;
        std::string text;
        uint32_t units;
        bool operator==(const Answer &) const = default;
    };
    const std::vector<std::vector<const char *>> sequences = {
        // Units decide: a unit route meets the common one and the others' not.
        {"u2 10.0.0.0/8 10 red", "u1 10.0.0.0/8 10 red", "u0 10.0.0.0/8 10 red", "u2 10.0.0.0/8 10 red", "u3 10.0.0.0/8 10 red"},
        {"u0 10.0.0.0/8 0 1", "u1 10.0.0.0/8 0 1", "u4 10.0.0.0/8 0 1"},
        // VRFs and metrics decide; host bits make another destination.
        {"u1 192.0.2.0/24 0 1", "u1 192.0.2.0/24 0 blue", "u1 192.0.2.0/24 5 1", "u1 192.0.2.1/24 0 1", "u1 192.0.2.0/24 0 1"},
        {"u0 2001:db8::/32 0 1", "u1 2001:db8::/32 0 1", "u1 2001:db8::/48 0 1", "u0 2001:db8::/48 0 blue"},
    };
    auto run = [&](const std::vector<const char *> &names) {
        std::vector<Answer> out;
        for (const char *n : names) {
            const int i = add(n);
            out.push_back({i >= 0, text(), err.units});
        }
        for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_STATIC_ROUTES_CNT; ++i)
            if (routes().routes[i]) ZEXconfig_routing_static_routes_clear(&routes(), i);
        return out;
    };
    int refused = 0;
    for (const auto &names : sequences) {
        SCOPED_TRACE(names.front());
        const std::vector<Answer> plain = run(names);
        std::vector<Answer> indexed;
        {
            const zex::core::IndexScope scope;
            indexed = run(names);
        }
        EXPECT_EQ(indexed, plain);
        for (const Answer &a : plain) refused += !a.accepted;
    }
    EXPECT_EQ(refused, 6);
    // The first sequence's common route names unit 1, the first in the walk.
    const zex::core::IndexScope scope;
    ASSERT_GE(add("u2 10.0.0.0/8 10 red"), 0);
    ASSERT_GE(add("u1 10.0.0.0/8 10 red"), 0);
    EXPECT_EQ(add("u0 10.0.0.0/8 10 red"), -1);
    EXPECT_EQ(text(), "route with subnet (10.0.0.0/8) already in use");
    EXPECT_EQ(err.units, 0x02u);
}

}  // namespace

namespace {

// A created route is the record the init gives under the list, active, also
// when its slot's record was in use before; the list and its ancestors
// carry the change marks.
TEST_F(StaticRoutesTest, CreateInitialisesTheRecordAsTheInitDoes) {
    R expected;
    ZEXconfig_init_routing_static_route(&expected, &routes());
    expected.hdr.obj_flags |= ZEXobject_flag_active;
    for (const char *name : {"u0 10.0.0.0/8 10 1", "u2 10.0.0.0/8 10 red"}) {
        SCOPED_TRACE(name);
        ZEXconfig_root_t *root = candidate();
        root->hdr.obj_flags = 0;
        routing()->hdr.obj_flags = 0;
        routes().hdr.obj_flags = 0;
        ZEXobject_error_description_clear(&err);
        const int i = ZEXconfig_routing_static_routes_create(&routes(), name, root, &err);
        ASSERT_GE(i, 0) << text();
        EXPECT_EQ(memcmp(routes().routes[i], &expected, sizeof(R)), 0);
        EXPECT_TRUE(routes().hdr.obj_flags & ZEXobject_flag_child_changed);
        EXPECT_TRUE(root->hdr.obj_flags & ZEXobject_flag_child_changed);
        // The slot's record stays for the next create, dirty.
        ASSERT_EQ(ZEXconfig_routing_static_route_name_set(routes().routes[i], name), 0);
        routes().routes[i]->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
        routes().routes[i]->metric = 99;
    }
    for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_STATIC_ROUTES_CNT; ++i) {
        if (routes().routes[i]) {
            EXPECT_EQ(ZEXconfig_routing_static_routes_clear(&routes(), i), 0);
        }
    }
}

}  // namespace

namespace {

// Routes created in a load's scope take the slots, the order and the records
// that creates outside one give them, on sequences out of table order
// (numbered destinations ascending and descending among them) where VRF,
// metric, unit and prefix text decide.
TEST_F(StaticRoutesTest, ALoadPlacesItsRoutesAsTheSortedInsert) {
    struct Step {
        int slot;
        std::string text;
        bool reused;  // the slot's record is the one that lay idle past the routes in use
        bool operator==(const Step &) const = default;
    };
    struct Run {
        std::vector<Step> steps;
        std::vector<std::string> keys;
        bool operator==(const Run &) const = default;
    };
    std::vector<std::vector<const char *>> sequences = {
        {"u0 20.0.2.0/24 0 1", "u0 20.0.10.0/24 0 1", "u0 20.0.1.0/24 0 1", "u0 20.0.100.0/24 0 1", "u0 20.0.0.0/24 0 1"},
        {"u0 10.0.0.0/8 5 1", "u0 10.0.0.0/8 1 1", "u0 10.0.0.0/8 255 1", "u0 9.0.0.0/8 5 1", "u0 10.0.0.0/8 0 1"},
        {"u1 10.0.0.0/8 5 red", "u0 10.0.0.0/8 5 blue", "u0 10.0.0.0/8 5 1", "u0 10.0.0.0/8 5 blue2", "u0 10.0.0.0/8 1 red"},
        {"u2 10.0.0.0/8 0 1", "u1 10.0.0.1/8 0 1", "u0 10.0.0.0/8 0 1", "u3 10.0.0.2/8 0 1", "u0 10.0.0.3/8 0 1"},
        {"u0 2001:db8::/32 0 1", "u0 192.0.2.0/24 0 1", "u0 2001:db8::/48 0 1", "u0 10.0.0.0/8 0 1", "u0 2001:db8::/32 0 1"},
    };
    // Numbered destinations ascending, then descending: most go right after,
    // or right before, the route placed before them.
    std::vector<std::string> numbered;
    for (int r = 0; r < 300; ++r) numbered.push_back(zex::test::cat("u0 20.", r / 256, ".", r % 256, ".0/24 0 1"));
    for (int r = 300; r-- > 0;) numbered.push_back(zex::test::cat("u", r % 3, " 30.", r / 100, ".", r % 100, ".0/24 ", r % 2, " 1"));
    sequences.emplace_back();
    for (const std::string &n : numbered) sequences.back().push_back(n.c_str());
    auto run = [&](const std::vector<const char *> &names) {
        Run out;
        // A route that sorts after every other, and past it a record left
        // inactive, as a reset leaves one: the first insert before the
        // route opens that record's slot.
        EXPECT_EQ(add("u0 0.0.0.0/0 0 zzz"), 0) << text();
        EXPECT_EQ(add("u0 0.0.0.0/0 0 zzzz"), 1) << text();
        R *idle = routes().routes[1];
        idle->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
        for (const char *n : names) {
            const int i = add(n);
            out.steps.push_back({i, text(), i >= 0 && routes().routes[i] == idle});
        }
        out.keys = keys();
        clear_all();
        return out;
    };
    int refused = 0, moved = 0, reused = 0;
    for (const auto &names : sequences) {
        SCOPED_TRACE(names.front());
        const Run plain = run(names);
        Run loaded;
        {
            const zex::core::IndexScope scope;
            loaded = run(names);
        }
        EXPECT_EQ(loaded, plain);
        EXPECT_EQ(plain.keys.back(), "u0 0.0.0.0/0 0 zzz");
        for (size_t s = 0; s < plain.steps.size(); ++s) {
            refused += plain.steps[s].slot < 0;
            moved += plain.steps[s].slot >= 0 && plain.steps[s].slot < static_cast<int>(s);
            reused += plain.steps[s].reused;
        }
    }
    // The unit 2 route refuses its unit 0 twin; a unit 0 key given twice
    // (a search before the create finds it in a load) makes two routes.
    EXPECT_EQ(refused, 1);
    EXPECT_GE(moved, 300);
    EXPECT_EQ(reused, 6);
}

// A full list is refused in a load's scope too, and left as it was.
TEST_F(StaticRoutesTest, ALoadRefusesAFullList) {
    ASSERT_NO_FATAL_FAILURE(fill());
    const std::vector<std::string> before = keys();
    const zex::core::IndexScope scope;
    EXPECT_EQ(add("u0 0.0.0.0/0 0 1"), -1);
    EXPECT_EQ(text(), "Maximum number of static route: 11000");
    EXPECT_EQ(keys(), before);
    clear_all();
}

}  // namespace

namespace {

// The create reads the key of the name it is given, whatever key was parsed
// just before it: another route's (one that differs in unit, metric or VRF
// alone), or its own through the search a load makes first. In a load's
// scope and outside one, each answer is the one the table gives.
TEST_F(StaticRoutesTest, TheCreateAnswersForItsOwnKeyWhateverWasParsedBefore) {
    struct Case {
        const char *before;  // parsed just before the create
        const char *name;
        bool accepted;
    };
    const Case cases[] = {
        {"u1 10.0.0.0/8 5 blue", "u1 10.0.0.0/8 5 red", false},
        {"u1 10.0.0.0/8 5 red", "u2 10.0.0.0/8 5 red", true},
        {"u1 10.0.0.0/8 5 red", "u0 10.0.0.0/8 5 red", false},  // the common part meets unit 1's
        {"u0 192.0.2.0/24 0 red", "u1 192.0.2.0/24 0 1", false},  // unit 1 meets the common part's
        {"u0 192.0.2.0/24 0 1", "u1 192.0.2.0/24 0 red", true},
        {"u0 192.0.2.0/24 0 1", "u1 192.0.2.0/24 3 1", true},
        {"u0 2001:db8::/32 0 1", "u0 2001:db8::/32 0 1", true},
        {"u0 2001:db8::/48 0 1", "u3 2001:db8::/32 0 1", false},
    };
    struct Answer {
        int accepted;
        std::string text;
        uint32_t units;
        std::string unit_prefix_metric_vrf;  // of the new route
        bool operator==(const Answer &) const = default;
    };
    auto run = [&](bool search_first) {
        std::vector<Answer> out;
        EXPECT_GE(add("u1 10.0.0.0/8 5 red"), 0);
        EXPECT_GE(add("u0 192.0.2.0/24 0 1"), 0);
        for (const Case &c : cases) {
            R scratch;
            EXPECT_EQ(ZEXconfig_static_route_parse(c.before, &scratch), 0) << c.before;
            if (search_first) ZEXobject_SORTED_LIST_search_element_idx(&routes(), c.name, candidate());
            const int i = add(c.name);
            std::string fields;
            if (i >= 0) {
                const R *r = routes().routes[i];
                char prefix[64] = "";
                network_ip_stringize_prefix_route(&r->prefix, prefix, sizeof prefix);
                fields = zex::test::cat(r->unit, " ", prefix, " ", r->metric, " ", std::string(r->vrf, strnlen(r->vrf, sizeof r->vrf)));
            }
            out.push_back({i >= 0, text(), err.units, fields});
            EXPECT_EQ(i >= 0, c.accepted) << c.name << " after " << c.before << ": " << text();
        }
        clear_all();
        return out;
    };
    const std::vector<Answer> plain = run(false);
    for (const bool search_first : {false, true}) {
        SCOPED_TRACE(search_first ? "searched first" : "parsed another key first");
        const zex::core::IndexScope scope;
        EXPECT_EQ(run(search_first), plain);
    }
    EXPECT_EQ(plain[0].text, "route with subnet (10.0.0.0/8) already in use");
    EXPECT_EQ(plain[1].unit_prefix_metric_vrf, "2 10.0.0.0/8 5 red");
    EXPECT_EQ(plain[3].units, 0x01u);
    EXPECT_EQ(plain[4].unit_prefix_metric_vrf, "1 192.0.2.0/24 0 red");
    EXPECT_EQ(plain[5].unit_prefix_metric_vrf, "1 192.0.2.0/24 3 ");
    EXPECT_EQ(plain[7].units, 0x01u);  // unit 0's route
}

}  // namespace

namespace {

// A key written with wide blanks parses as its plain form, but is too long
// to be kept: the create reads it into a record of its own. Its VRF is the
// one of its text whatever key, of another VRF, was parsed just before it.
TEST_F(StaticRoutesTest, AKeyTooLongToKeepIsReadAsItsPlainForm) {
    const std::string gap(64, ' ');
    struct Case {
        const char *before;  // parsed just before the create
        std::string name;
        std::string text;  // of the refusal, empty when accepted
    };
    const Case cases[] = {
        {"u0 192.0.2.0/24 0 red", "u1" + gap + "192.0.2.0/24" + gap + "0 1", "route with subnet (192.0.2.0/24) already in use"},
        {"u0 192.0.2.0/24 0 1", "u2" + gap + "192.0.2.0/24" + gap + "0 red", ""},
        {"u1 10.0.0.0/8 5 red", "u2" + gap + "10.0.0.0/8" + gap + "5 blue", ""},
        {"u1 10.0.0.0/8 5 blue", "u1" + gap + "10.0.0.0/8" + gap + "5 red", "route with subnet (10.0.0.0/8) already in use"},
    };
    for (const bool scoped : {false, true}) {
        SCOPED_TRACE(scoped ? "in a load's scope" : "outside one");
        std::optional<zex::core::IndexScope> scope;
        if (scoped) scope.emplace();
        ASSERT_GE(add("u0 192.0.2.0/24 0 1"), 0) << text();
        ASSERT_GE(add("u1 10.0.0.0/8 5 red"), 0) << text();
        for (const Case &c : cases) {
            SCOPED_TRACE(c.before);
            ASSERT_GT(c.name.size(), zex::routing::KeptRouteKey::kLongest);
            R scratch;
            ASSERT_EQ(ZEXconfig_static_route_parse(c.before, &scratch), 0);
            ZEXobject_error_description_clear(&err);
            const int i = ZEXconfig_routing_static_routes_create(&routes(), c.name.c_str(), candidate(), &err);
            EXPECT_EQ(i < 0, !c.text.empty());
            EXPECT_EQ(text(), c.text);
        }
        clear_all();
    }
}

}  // namespace
