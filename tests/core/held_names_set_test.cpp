// The set of names a list may hold answers "may hold" for every name added,
// through every growth of its table, and "no" for the names never added.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/held_names.hpp"

namespace {

TEST(HeldNamesSet, HoldsWhatWasAddedAndNothingElse) {
    // Interface-like names that differ in one digit, and short ones.
    std::vector<std::string> pool;
    for (int i = 0; i < 3000; ++i) pool.push_back("gigabitethernet 1/0/" + std::to_string(i % 48) + "." + std::to_string(100 + i / 48));
    for (int i = 0; i < 200; ++i) pool.push_back(std::string(1, static_cast<char>('a' + i % 26)) + std::to_string(i / 26));
    pool.push_back("");
    std::mt19937 rng(15);
    for (const size_t count : {0u, 1u, 31u, 32u, 33u, 64u, 1000u, 3201u}) {
        zex::core::HeldNames set;
        std::set<std::string> added;
        for (size_t k = 0; k < count; ++k) {
            const std::string &n = pool[rng() % pool.size()];
            set.add(n.c_str());
            set.add(n.c_str());  // twice: held once
            added.insert(n);
        }
        for (const std::string &n : pool) {
            EXPECT_EQ(set.may_hold(n.c_str()), added.count(n) != 0) << "'" << n << "' after " << count;
        }
        EXPECT_FALSE(set.may_hold("never added"));
        if (HasFailure()) break;
    }
}

// Creates ask about a name and then add it, often through one buffer that
// the next name is printed into: every answer is that of a set of the texts
// added, whatever text the buffer held at the call before. The names include
// ones that differ in their last byte only, the empty name and names too
// long for the kept copy of the text asked last.
TEST(HeldNamesSet, AskThenAddThroughOneBuffer) {
    std::vector<std::string> pool{"", "a", "b", "gigabitethernet 1/0/1.100", "gigabitethernet 1/0/1.101",
                                  "gigabitethernet 1/0/1.10", std::string(63, 'x'), std::string(63, 'x') + "y",
                                  std::string(64, 'x'), std::string(64, 'y'), std::string(90, 'z')};
    for (int i = 0; i < 40; ++i) pool.push_back("loopback " + std::to_string(i));
    std::mt19937 rng(7);
    zex::core::HeldNames set;
    std::set<std::string> added;
    char buf[128];
    for (int step = 0; step < 4000; ++step) {
        const std::string &n = pool[rng() % pool.size()];
        memcpy(buf, n.c_str(), n.size() + 1);
        switch (rng() % 3) {
            case 0:  // asked, then added from the same buffer
                EXPECT_EQ(set.may_hold(buf), added.count(n) != 0) << "'" << n << "' at " << step;
                set.add(buf);
                added.insert(n);
                break;
            case 1:  // asked only
                EXPECT_EQ(set.may_hold(buf), added.count(n) != 0) << "'" << n << "' at " << step;
                break;
            default:  // added with no question before
                set.add(buf);
                added.insert(n);
                break;
        }
        if (HasFailure()) return;
    }
    for (const std::string &n : pool) {
        EXPECT_EQ(set.may_hold(n.c_str()), added.count(n) != 0) << "'" << n << "'";
    }
}

}  // namespace
