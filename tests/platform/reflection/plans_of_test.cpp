// The plans of a load answer the types met last without a look at the
// others: whatever the order the types come in (one type in a run, two in
// turn, three in turn, a return after many), each answer is the plan made
// for that type the first time it was met.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "element_plans.hpp"

using zex::refl::ElementPlans;

namespace {

TEST(PlansOf, EveryOrderOfTypesGetsEachTypesOwnPlan) {
    std::vector<ZEXobject_ref_t> refs(8);
    const std::vector<std::string> orders = {
        "aaaa", "abab", "ababba", "aabbaabb", "abcabc", "abacabad", "abcdefgha", "ahahbhbh", "abcdefghgfedcba", "hhhahhh",
    };
    for (const std::string &order : orders) {
        SCOPED_TRACE(order);
        ElementPlans plans;
        std::vector<ElementPlans::Plan *> first(refs.size(), nullptr);
        for (const char c : order) {
            const size_t t = static_cast<size_t>(c - 'a');
            ElementPlans::Plan &p = plans.of(&refs[t]);
            EXPECT_EQ(p.ref, &refs[t]);
            if (!first[t]) first[t] = &p;
            EXPECT_EQ(&p, first[t]);
        }
    }
}

}  // namespace
