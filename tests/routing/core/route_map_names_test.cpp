// A rule belongs to the map its name's first word names: the word cut as
// sscanf's "%31s" cuts it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "routing/core/route_map_internal.hpp"

namespace {

// Serves as the reference answer. `%31s` skips leading white space and stores at most 31
// characters plus the terminator, which fills `first` exactly. `%*s` is not counted, so a lone
// "RM" still returns 1, while an empty or blank rule returns EOF.
bool by_sscanf(const char *rule, const char *map) {
    char first[32] = {};
    return rule && map && sscanf(rule, "%31s %*s", first) == 1 && strcmp(first, map) == 0;
}

TEST(RouteMapRuleNames, FirstWordAsSscanfCutsIt) {
    const std::string long_word(40, 'm');
    const std::string cut(31, 'm'), long_rule = long_word + " 10";
    const char *const rules[] = {"RM 10", "RM  10", " RM 10", "\tRM\t10", "RM", "RM1 10", "R 10", "", "   ", "RM\n10",
                                 long_word.c_str(), long_rule.c_str(), "rm 10"};
    const char *const maps[] = {"RM", "RM1", "R", "", "rm", cut.c_str(), long_word.c_str(), "RM 10"};
    int held = 0;
    for (const char *rule : rules)
        for (const char *map : maps) {
            const bool want = by_sscanf(rule, map);
            EXPECT_EQ(zex::routing::rule_of_map(rule, map), want) << '"' << rule << "\" of \"" << map << '"';
            held += want;
        }
    // Agreement alone would also hold if both sides said no to every pair, so some pairs must
    // match, such as "RM" with "\tRM\t10".
    EXPECT_GE(held, 6);
    EXPECT_FALSE(zex::routing::rule_of_map(nullptr, "RM"));
    EXPECT_FALSE(zex::routing::rule_of_map("RM 10", nullptr));
}

}  // namespace
