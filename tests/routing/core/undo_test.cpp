// A static route the load creates but cannot name (a key that parses, its
// blanks making it longer than the key field) is undone without leaving a
// gap among the routes in use: the routes after it stay where the sorted
// searches of later loads look for them.
#include <string>
#include <vector>

#include "fixture.hpp"

namespace {

using zex::test::captured;
using R = ZEXconfig_routing_static_route_t;

class StaticRouteUndoTest : public zex::test::RoutingFixture {
protected:
    ZEXconfig_routing_static_routes_t &routes() { return routing()->static_routes; }
    // The keys slot by slot; a slot out of use before one in use reads "<gap>".
    std::vector<std::string> slots() {
        std::vector<std::string> out;
        bool gap = false;
        for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_STATIC_ROUTES_CNT; ++i) {
            const R *r = routes().routes[i];
            if (!r || !(r->hdr.obj_flags & ZEXobject_flag_active)) {
                gap = true;
                continue;
            }
            if (gap) out.push_back("<gap>");
            gap = false;
            out.push_back(r->key);
        }
        return out;
    }
    int load_routes(const std::vector<std::string> &keys) {
        std::string json = R"({"routing":{"static_routes":{)";
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i) json += ",";
            json += "\"";
            json += keys[i];
            json += R"(":{"nexthop":{"type":"blackhole"}})";
        }
        json += "}}}";
        return load(candidate(), json);
    }
};

TEST_F(StaticRouteUndoTest, RoutesStayPackedForLaterLoads) {
    const std::string blanks(90, ' ');
    struct Case {
        std::string refused;  // parses, but does not fit the key field
        const char *later;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"u0 10.2.0.0/16" + blanks + "0 1", "u0 10.2.0.0/16 0 1", {"u0 10.1.0.0/16 0 1", "u0 10.2.0.0/16 0 1", "u0 10.3.0.0/16 0 1"}},
        {"u0 10.0.0.0/16" + blanks + "0 1", "u0 10.0.0.0/16 0 1", {"u0 10.0.0.0/16 0 1", "u0 10.1.0.0/16 0 1", "u0 10.3.0.0/16 0 1"}},
        {"u0 10.9.0.0/16" + blanks + "0 1", "u0 10.9.0.0/16 0 1", {"u0 10.1.0.0/16 0 1", "u0 10.3.0.0/16 0 1", "u0 10.9.0.0/16 0 1"}},
    };
    const std::vector<std::string> before = {"u0 10.1.0.0/16 0 1", "u0 10.3.0.0/16 0 1"};
    for (const Case &c : cases) {
        zex::test::reset_root(candidate());
        ASSERT_EQ(load_routes(before), 0) << captured();
        ASSERT_EQ(slots(), before);
        EXPECT_EQ(load_routes({c.refused}), -1) << c.later;
        EXPECT_EQ(slots(), before) << c.later;
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(&routes(), before[i].c_str(), candidate()), static_cast<int>(i)) << c.later;
        // The routes already there are found, not created again.
        ASSERT_EQ(load_routes({before[0], before[1], c.later}), 0) << captured();
        EXPECT_EQ(slots(), c.after) << c.later;
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(&routes(), c.after[i].c_str(), candidate()), static_cast<int>(i)) << c.later;
    }
    zex::test::reset_root(candidate());
}

}  // namespace
