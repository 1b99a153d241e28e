// The flat set of key hashes that the route tables keep during a load: it
// holds what was added across growth and long probe runs, and nothing else
// (a hash of 0 stands with 1, which only sends the caller to its search).
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "routing/core/route_keys.hpp"

namespace {

TEST(RouteKeyHashes, HoldsWhatWasAddedAndNothingElse) {
    // Hashes that share their low bits probe one run of slots; the others
    // spread. Some are added twice.
    std::vector<uint64_t> added;
    for (uint64_t i = 1; i <= 300; ++i) added.push_back(i << 40);
    for (uint64_t i = 0; i < 700; ++i) added.push_back(zex::routing::key_hash(&i, sizeof i));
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
    for (uint64_t i = 700; i < 1400; ++i) strangers += keys.may_hold(zex::routing::key_hash(&i, sizeof i));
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

}  // namespace
