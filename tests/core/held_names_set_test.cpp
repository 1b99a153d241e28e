// The names a list may hold, as a set of hashes: every name added is held,
// through the table's growth, and names never added are not (their hashes
// differ), whatever order they come in.
#include <gtest/gtest.h>

#include <string>

#include "core/held_names.hpp"
#include "fixture/text.hpp"

namespace {

TEST(HeldNamesSetTest, HoldsWhatWasAddedThroughGrowth) {
    for (const int count : {0, 1, 31, 32, 33, 64, 1000, 5000}) {
        SCOPED_TRACE(zex::test::cat("count ", count));
        zex::core::HeldNames held;
        for (int i = 0; i < count; ++i) {
            const std::string n = zex::test::cat("gigabitethernet 1/0/", i % 28 + 1, ".", i);
            held.add(n.c_str());
            held.add(n.c_str());  // twice: still one name
        }
        int missing = 0, extra = 0;
        for (int i = 0; i < count + 100; ++i) {
            const std::string n = zex::test::cat("gigabitethernet 1/0/", i % 28 + 1, ".", i);
            const bool added = i < count;
            missing += added && !held.may_hold(n.c_str());
            extra += !added && held.may_hold(n.c_str());
            extra += held.may_hold(zex::test::cat("port-channel ", i).c_str());
        }
        EXPECT_EQ(missing, 0);
        EXPECT_EQ(extra, 0);
        EXPECT_FALSE(held.may_hold(""));
        held.add("");
        EXPECT_TRUE(held.may_hold(""));
    }
}

}  // namespace
