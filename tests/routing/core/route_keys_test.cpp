// The flat set of key hashes that the route tables keep during a load: it
// holds what was added across growth and long probe runs, and nothing else
// (a hash of 0 stands with 1, which only sends the caller to its search).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "routing/core/route_keys.hpp"

namespace {

TEST(RouteKeyHashes, HoldsWhatWasAddedAndNothingElse) {
    // Hashes that share their low bits probe one run of slots; the others
    // spread. Some are added twice.
    std::vector<uint64_t> added;
    for (uint64_t i = 1; i <= 300; ++i) added.push_back(i << 40);
    for (uint64_t i = 0; i < 700; ++i) added.push_back(zex::hash_bytes(&i, sizeof i));
    added.push_back(0);
    added.push_back(added[5]);
    zex::routing::KeyHashes keys;
    EXPECT_FALSE(keys.may_hold(7));
    std::set<uint64_t> held;
    for (size_t n = 0; n < added.size(); ++n) {
        keys.add(added[n]);
        held.insert(added[n]);
        // Growth keeps everything added so far.
        if (n % 97 == 0) {
            for (const uint64_t h : held) ASSERT_TRUE(keys.may_hold(h)) << h << " after " << n;
        }
    }
    for (const uint64_t h : held) EXPECT_TRUE(keys.may_hold(h)) << h;
    int strangers = 0;
    for (uint64_t i = 301; i <= 600; ++i) strangers += keys.may_hold(i << 40);
    for (uint64_t i = 700; i < 1400; ++i) strangers += keys.may_hold(zex::hash_bytes(&i, sizeof i));
    EXPECT_EQ(strangers, 0);
    EXPECT_TRUE(keys.may_hold(1));  // stands with 0
    zex::routing::KeyHashes reserved;
    reserved.reserve(1000);
    for (const uint64_t h : added) reserved.add(h);
    for (const uint64_t h : held) EXPECT_TRUE(reserved.may_hold(h)) << h;
}

// A table's set lives in the scope that made it: made once there (and again
// after a drop), never answered outside a scope, and made anew by the next
// scope rather than taken over from the last.
int g_fills = 0;
void fill_one(const void *, zex::routing::KeyHashes &keys) {
    ++g_fills;
    keys.add(42);
}

TEST(RouteKeySets, LiveOnlyInTheScopeThatMadeThem) {
    static const char kind = 0;
    const int table = 0;
    g_fills = 0;
    EXPECT_EQ(zex::routing::route_keys(&table, &kind, fill_one), nullptr);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        {
            zex::core::IndexScope scope;
            zex::routing::KeyHashes *keys = zex::routing::route_keys(&table, &kind, fill_one);
            ASSERT_NE(keys, nullptr);
            EXPECT_TRUE(keys->may_hold(42));
            EXPECT_EQ(zex::routing::route_keys(&table, &kind, fill_one), keys);
            EXPECT_EQ(zex::routing::route_keys_built(&table, &kind), keys);
            EXPECT_EQ(g_fills, 2 * round - 1);
            zex::routing::route_keys_drop(&table);
            EXPECT_EQ(zex::routing::route_keys_built(&table, &kind), nullptr);
            EXPECT_NE(zex::routing::route_keys(&table, &kind, fill_one), nullptr);
            EXPECT_EQ(g_fills, 2 * round);
        }
        EXPECT_EQ(zex::routing::route_keys_built(&table, &kind), nullptr);
        EXPECT_EQ(zex::routing::route_keys(&table, &kind, fill_one), nullptr);
        EXPECT_EQ(g_fills, 2 * round);
    }
}

// The create's one walk answers as the two asks it stands for, and makes
// the table's own set as they do: outside a scope, and in one where the
// table's own set or the multipath table's key texts are made before or
// not, with the multipath table empty or holding a route.
TEST(RouteKeySets, TheCreatesOneWalkAnswersAsTheSingleAsks) {
    static const char kind = 0;
    auto table = std::make_unique<ZEXconfig_routing_static_routes_t>();
    auto multipath = std::make_unique<ZEXconfig_routing_static_multipath_routes_t>();
    ZEXconfig_routing_static_multipath_route_t held{};
    held.hdr.obj_flags = ZEXobject_flag_active;
    strcpy(held.key, "10.0.0.0/8 1 1");
    struct Answer {
        zex::routing::KeyHashes *keys;
        bool any;
        int fills;
        bool own_built;
    };
    auto state = [&](zex::routing::KeyHashes *keys, bool any) {
        return Answer{keys, any, g_fills, zex::routing::route_keys_built(table.get(), &kind) != nullptr};
    };
    int answered_any = 0;
    for (bool holds : {false, true})
        for (bool own_first : {false, true})
            for (bool texts_first : {false, true}) {
                SCOPED_TRACE(testing::Message() << holds << own_first << texts_first);
                multipath->routes[0] = holds ? &held : nullptr;
                Answer single, walked;
                for (bool walk : {false, true}) {
                    const zex::core::IndexScope scope;
                    g_fills = 0;
                    if (own_first) zex::routing::route_keys(table.get(), &kind, fill_one);
                    if (texts_first) zex::routing::multipath_routes_may_hold_any(multipath.get());
                    if (walk) {
                        const auto sets = zex::routing::static_create_sets(table.get(), &kind, fill_one, multipath.get());
                        walked = state(sets.keys, sets.multipath_may_hold_any);
                        EXPECT_EQ(sets.keys, zex::routing::route_keys_built(table.get(), &kind));
                    } else {
                        zex::routing::KeyHashes *keys = zex::routing::route_keys(table.get(), &kind, fill_one);
                        single = state(keys, zex::routing::multipath_routes_may_hold_any(multipath.get()));
                    }
                }
                EXPECT_NE(walked.keys, nullptr);
                EXPECT_EQ(walked.any, single.any);
                EXPECT_EQ(walked.any, holds);
                EXPECT_EQ(walked.fills, single.fills);
                EXPECT_EQ(walked.own_built, single.own_built);
                answered_any += walked.any;
            }
    EXPECT_EQ(answered_any, 4);
    // Outside a scope nothing is made, and the multipath table may hold any route.
    const auto none = zex::routing::static_create_sets(table.get(), &kind, fill_one, multipath.get());
    EXPECT_EQ(none.keys, nullptr);
    EXPECT_TRUE(none.multipath_may_hold_any);
}

}  // namespace
