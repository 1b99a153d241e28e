// The set of names a list may hold answers "may hold" for every name added,
// through every growth of its table, and "no" for the names never added.
#include <gtest/gtest.h>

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

}  // namespace
