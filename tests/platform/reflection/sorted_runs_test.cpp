// A search of a sorted list first tries the slot after the element it placed
// last (inserted or found; after a name not found, its place), as a load
// inserts and finds names in runs. Whatever placed the last element and
// whatever changed the list behind the index since, every search answers as
// the plain search over the names as printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "fixture/text.hpp"
#include "long_list.hpp"
#include "model.hpp"
#include "sorted_names.hpp"
#include "zexobject_decl.hpp"

using namespace model;

namespace {

struct List {
    Long l{};
    List() { init_long(&l, nullptr); }
    ~List() { free_all(l); }
    List(const List &) = delete;
    List &operator=(const List &) = delete;
    const ZEXobject_ref_t *ref() const { return ZEXobject_ref_get(&l); }
    int used() const { return zex::refl::sorted_used(&l, ref()); }

    // A sorted insert of `name` whose element is then named `as` (the
    // inserted name unless given), as a create does; the insert takes the
    // plain search's slot.
    int put(const std::string &name, const std::string &as = {}) {
        const zex::refl::SortedPlace want = zex::refl::sorted_place_plain(&l, ref(), name.c_str());
        const int i = ZEXobject_SORTED_LIST_insert_fast(&l, name.c_str());
        EXPECT_EQ(i, want.pos) << name;
        if (i < 0) return i;
        if (!l.el[i]) l.el[i] = static_cast<LongEl *>(calloc(1, sizeof(LongEl)));
        memset(l.el[i], 0, sizeof(LongEl));
        init_long_el(l.el[i], &l);
        EXPECT_EQ(long_name_set(l.el[i], (as.empty() ? name : as).c_str()), 0);
        return i;
    }
    int search(const std::string &n) const { return ZEXobject_SORTED_LIST_search_element_idx(&l, n.c_str()); }
    // The index's place of the name equals the plain search's.
    void same(const std::string &n) const {
        const zex::refl::SortedPlace got = zex::refl::sorted_place(&l, ref(), n.c_str());
        const zex::refl::SortedPlace want = zex::refl::sorted_place_plain(&l, ref(), n.c_str());
        EXPECT_EQ(got.n, want.n) << "'" << n << "'";
        EXPECT_EQ(got.pos, want.pos) << "'" << n << "'";
        EXPECT_EQ(got.found, want.found) << "'" << n << "'";
    }
    void rename(int i, const std::string &to) { EXPECT_EQ(long_name_set(l.el[i], to.c_str()), 0); }
    int at(const std::string &n) const {
        for (int i = 0; i < used(); ++i)
            if (n == l.el[i]->name) return i;
        return -1;
    }
};

// "n1000", "n1002", .. : count names, each two after the one before.
std::vector<std::string> evens(int count) {
    std::vector<std::string> v;
    for (int i = 0; i < count; ++i) v.push_back(zex::test::cat("n", std::to_string(1000 + 2 * i)));
    return v;
}

class SortedRuns : public ::testing::Test {
protected:
    void SetUp() override {
        reset_model();
        register_long();
        zex::refl::sorted_index_floor() = 0;
    }
    void TearDown() override {
        g_in_print = nullptr;
        zex::refl::sorted_index_floor() = floor_;
    }
    const int32_t floor_ = zex::refl::sorted_index_floor();
};

// Each row fills a list with the even names (in a shuffled order), searches
// every one of them so that the index knows them all (unless the index is
// made later), places a name and may change the list behind the index, then
// searches the names given one after the other: each answers as the plain
// search, the first by the slot after the place (or by the binary search
// where the try does not hold), the next ones after it.
TEST_F(SortedRuns, TheSlotAfterTheLastPlaceAnswersAsThePlainSearch) {
    const std::string long_tail(56, 'p');
    struct Row {
        const char *what;
        std::function<void(List &)> before;
        std::vector<std::string> searched;
        int count = 50;           // names put
        bool index_late = false;  // the names are put without an index, which the first search makes
    };
    const Row rows[] = {
        {"insert, then the name after it", [](List &l) { l.put("n1011"); }, {"n1012", "n10121", "n1014", "n1016"}},
        {"insert, then a name between it and the next", [](List &l) { l.put("n1011"); }, {"n10111"}},
        {"insert, then a name beyond the next", [](List &l) { l.put("n1011"); }, {"n1013"}},
        {"insert, then a name before it", [](List &l) { l.put("n1011"); }, {"n1009"}},
        {"insert, then its own name", [](List &l) { l.put("n1011"); }, {"n1011", "n1011"}},
        {"insert, then a name it begins", [](List &l) { l.put("n1011"); }, {"n10110", "n101"}},
        {"a run of inserts, each after the one before",
         [](List &l) {
             for (const char *n : {"n1011", "n10111", "n10112", "n10113"}) l.put(n);
         },
         {"n10114", "n1012"}},
        {"found, then the next names in the list's order", [](List &l) { l.search("n1020"); }, {"n1022", "n1024", "n1026", "n1025"}},
        {"not found, then names at its place", [](List &l) { l.search("n1021"); }, {"n10211", "n1021", "n1020"}},
        {"insert at the end, then after it", [](List &l) { l.put("n1200"); }, {"n1201", "n1200", "n1199"}},
        {"insert in front, then after it", [](List &l) { l.put("a1"); }, {"a2", "a1", "a0", "n1000"}},
        {"the slot after renamed behind, still in order",
         [](List &l) {
             l.put("n1011");
             l.rename(l.at("n1012"), "n10115");
         },
         {"n1012", "n10115", "n10111"}},
        {"the slot after renamed behind, out of order",
         [](List &l) {
             l.put("n1011");
             l.rename(l.at("n1012"), "zz");
         },
         {"n1012", "n1013", "zz"}},
        {"the new element named otherwise than inserted, still in order", [](List &l) { l.put("n1011", "n1011x"); },
         {"n1011a", "n1011x", "n1012"}},
        {"the new element named out of order", [](List &l) { l.put("n1011", "zz"); }, {"n1011a", "n1012", "zz"}},
        {"the new element named with a name too long to keep", [&](List &l) { l.put("n1011", "n1011" + long_tail); },
         {"n1011a", "n1011" + long_tail, "n1012"}},
        {"a name too long to keep inserted", [&](List &l) { l.put("n1011" + long_tail); }, {"n1012", "n1011", "n1013"}},
        {"the element placed last renamed behind", [](List &l) {
             l.search("n1020");
             l.rename(l.at("n1020"), "n1023");
         },
         {"n1022", "n1023", "n1024"}},
        {"a far element renamed out of order and learnt as a load finished it",
         [](List &l) {
             l.search("n1010");
             // Slot 25 is the binary search's first probe: on the list as
             // printed it sends every search past it.
             l.rename(25, "a");
             const zex::refl::SortedLoad load;
             zex::refl::sorted_element_filled(&l.l, l.ref(), 25);
         },
         {"n1011", "n1012", "n1013"}},
        {"a far element renamed in order and learnt as a load finished it",
         [](List &l) {
             l.search("n1010");
             l.rename(25, "n10501");
             const zex::refl::SortedLoad load;
             zex::refl::sorted_element_filled(&l.l, l.ref(), 25);
         },
         {"n1011", "n1012", "n10501"}},
        {"the last taken out of use behind",
         [](List &l) {
             l.search("n1094");
             l.l.el[l.used() - 1]->h.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
         },
         {"n1096", "n1098", "n1097"}},
        {"the element placed last reset behind",
         [](List &l) {
             l.search("n1020");
             memset(l.l.el[l.at("n1020")], 0, sizeof(LongEl));
         },
         {"n1022", "n1020"}},
        {"the list cleared behind and filled in another order",
         [](List &l) {
             l.search("n1020");
             ZEXobject_clear(&l.l);
             for (const char *n : {"n1030", "n1010", "n1020"}) l.put(n);
         },
         {"n1022", "n1031", "n1030"}},
        {"a re-sort", [](List &l) {
             l.search("n1020");
             EXPECT_EQ(ZEXobject_list_sort(&l.l), 0);
         },
         {"n1022", "n1021"}},
        {"the index made on a list of a few elements", [](List &l) { l.search("n1020"); }, {"n1022", "n1024", "n1023"}, 30, true},
        {"the index made on a list of many elements", [](List &l) { l.search("n1020"); }, {"n1022", "n1024", "n1023"}, 120, true},
        {"a print of the new element runs a search of the list that renames behind",
         [&](List &l) {
             // Too long to keep, the new element's name is printed by every
             // search that meets it.
             l.put("n1011" + long_tail, "n1011");
             g_in_print = [&l] {
                 l.rename(l.at("n1014"), "n10141");
                 l.same("n1030");
             };
         },
         {"n1012", "n1013", "n1014"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        List l;
        std::vector<std::string> names = evens(row.count);
        std::shuffle(names.begin(), names.end(), std::mt19937(16));
        if (row.index_late) zex::refl::sorted_index_floor() = 1 << 20;
        for (const std::string &n : names) l.put(n);
        zex::refl::sorted_index_floor() = 0;
        if (!row.index_late)
            for (int pass = 0; pass < 2; ++pass)
                for (const std::string &n : names) l.same(n);
        row.before(l);
        for (const std::string &n : row.searched) l.same(n);
        g_in_print = nullptr;
        // A search of every name and of the places between them agrees too.
        for (const std::string &n : evens(row.count + 2)) {
            l.same(n);
            l.same(n + "1");
        }
        if (HasFailure()) return;
    }
}

// Numbered names arrive in numeric order while the list orders them as
// text ("gre 10" between "gre 1" and "gre 2"), the way a load creates them;
// then they are found in the list's order, and in numeric order again.
// Every insert takes the plain search's slot and every search answers as it.
TEST_F(SortedRuns, NumberedNamesInNumericOrder) {
    List l;
    std::vector<std::string> numeric;
    for (int i = 1; i <= 230; ++i) numeric.push_back(zex::test::cat("gre ", std::to_string(i)));
    for (const std::string &n : numeric) {
        l.same(n);
        ASSERT_GE(l.put(n), 0) << n;
    }
    std::vector<std::string> text = numeric;
    std::sort(text.begin(), text.end());
    for (int i = 0; i < l.used(); ++i) ASSERT_EQ(l.l.el[i]->name, text[static_cast<size_t>(i)]);
    for (const std::vector<std::string> *order : {&text, &numeric}) {
        for (const std::string &n : *order) {
            l.same(n);
            l.same(n + "0");
        }
    }
}

}  // namespace
