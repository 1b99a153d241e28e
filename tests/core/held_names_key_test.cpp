// A name asked about and added by its key (made once) is held as the same
// name asked about and added by its text: the set answers alike for every
// name, whichever way each was added or asked, and a list's set follows the
// adds by key through the changes of the list as it follows the adds by text.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/held_names.hpp"
#include "core/index_scope.hpp"

namespace {

using zex::core::HeldNames;

// Names at the edges that decide: the empty name, one letter, names that
// differ in their last byte only, the longest interface name (47 bytes),
// names around the length of the kept copy of the text asked last (63, 64)
// and a longer one.
std::vector<std::string> pool() {
    std::vector<std::string> p{"", "a", "b", "gre 1", "gre 10", "gre 100", "gre 1.100", "gre 1.101",
                               std::string(47, 'g'), std::string(46, 'g') + "h", std::string(63, 'x'),
                               std::string(63, 'x') + "y", std::string(64, 'x'), std::string(90, 'z')};
    for (int i = 0; i < 60; ++i) p.push_back("bridge " + std::to_string(i + 1));
    return p;
}

TEST(HeldNamesKey, KeyAndTextAnswerAlike) {
    const std::vector<std::string> names = pool();
    std::mt19937 rng(17);
    HeldNames by_text, by_key, mixed;
    std::set<std::string> added;
    for (int step = 0; step < 3000; ++step) {
        const std::string &n = names[rng() % names.size()];
        const HeldNames::Key key = HeldNames::key_of(n.c_str());
        // The plain path asks and adds by the text, the other by the key; the
        // third takes either, so that a name added one way is asked the other.
        const bool held = added.count(n) != 0;
        ASSERT_EQ(by_text.may_hold(n.c_str()), held) << "'" << n << "' at " << step;
        ASSERT_EQ(by_key.may_hold(key), held) << "'" << n << "' at " << step;
        ASSERT_EQ(rng() % 2 ? mixed.may_hold(key) : mixed.may_hold(n.c_str()), held) << "'" << n << "' at " << step;
        if (rng() % 3 == 0) continue;  // asked only
        by_text.add(n.c_str());
        by_key.add(key);
        if (rng() % 2) mixed.add(key);
        else mixed.add(n.c_str());
        added.insert(n);
    }
    for (const std::string &n : names) {
        const bool held = added.count(n) != 0;
        EXPECT_EQ(by_key.may_hold(n.c_str()), held) << "'" << n << "'";
        EXPECT_EQ(by_text.may_hold(HeldNames::key_of(n.c_str())), held) << "'" << n << "'";
    }
}

// Two lists, one told of its new names by text and one by key, through the
// same changes: a create's add, a change counted elsewhere (the set is then
// filled again), an add without a name.
TEST(HeldNamesKey, ListSetFollowsAddsByKeyAsByText) {
    const std::vector<std::string> names = pool();
    const zex::core::IndexScope scope;
    const int text_list = 0, key_list = 0;
    const void *lists[2] = {&text_list, &key_list};
    std::set<std::string> in_use;
    // Fills a list's set from the names in use when it asks to be filled.
    auto set_of = [&](int which, bool *filled) {
        bool fill = false;
        HeldNames *set = zex::core::held_names(lists[which], &fill);
        if (set && fill)
            for (const std::string &n : in_use) set->add(n.c_str());
        *filled = fill;
        return set;
    };
    std::mt19937 rng(5);
    for (int step = 0; step < 600; ++step) {
        bool filled[2];
        HeldNames *sets[2] = {set_of(0, &filled[0]), set_of(1, &filled[1])};
        ASSERT_TRUE(sets[0] && sets[1]);
        ASSERT_EQ(filled[0], filled[1]) << "at " << step;
        const std::string &n = names[rng() % names.size()];
        ASSERT_EQ(sets[1]->may_hold(HeldNames::key_of(n.c_str())), sets[0]->may_hold(n.c_str())) << "'" << n << "'";
        ASSERT_EQ(sets[0]->may_hold(n.c_str()), in_use.count(n) != 0) << "'" << n << "' at " << step;
        switch (rng() % 4) {
        case 0:  // changed elsewhere: each set is filled again next time
            for (const void *l : lists) zex::core::list_changed(l);
            break;
        case 1:  // a name put in use without a name to add
            for (const void *l : lists) zex::core::held_name_added(l, static_cast<const char *>(nullptr));
            break;
        default:
            zex::core::held_name_added(lists[0], n.c_str());
            zex::core::held_name_added(lists[1], HeldNames::key_of(n.c_str()));
            // Both sets stood at the list's count: each holds the name now.
            ASSERT_TRUE(sets[0]->may_hold(n.c_str())) << "'" << n << "' at " << step;
            ASSERT_TRUE(sets[1]->may_hold(n.c_str())) << "'" << n << "' at " << step;
            break;
        }
        in_use.insert(n);  // the list holds it now (the cases before leave it to the fill)
    }
}

}  // namespace
