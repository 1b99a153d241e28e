// The name index of sorted lists answers every search as the binary search
// over the names as printed does, whatever wrote the list in between.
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

// A sorted list of the model filled and emptied by hand, the way the creates
// and removals of an area do it.
struct Sorted {
    void *list;
    uint32_t el_type;

    const ZEXobject_ref_t *ref() const { return ZEXobject_ref_get(list); }
    bool pointers() const { return ref()->kind == ZEXobject_kind_plist || ref()->kind == ZEXobject_kind_plist_nosearch; }
    void *slot(uint32_t i) const { return zex::refl::slot_get(list, ref(), i); }
    uint32_t cnt() const { return ref()->obj_cnt; }

    // A sorted insert, then the new element initialised and named.
    int put(const std::string &name, const std::function<int(const std::function<int()> &)> &measured = nullptr) const {
        const zex::refl::SortedPlace want = zex::refl::sorted_place_plain(list, ref(), name.c_str());
        auto insert = [&] { return ZEXobject_SORTED_LIST_insert_fast(list, name.c_str()); };
        const int i = measured ? measured(insert) : insert();
        EXPECT_EQ(i, want.n < static_cast<int32_t>(cnt()) ? want.pos : -1) << name;
        if (i < 0) return i;
        const ZEXobject_type_record_t *t = ZEXobject_type_record_get(el_type);
        void *e = slot(static_cast<uint32_t>(i));
        if (!e) {
            e = calloc(1, t->size);
            zex::refl::slot_set_ptr(list, ref(), static_cast<uint32_t>(i), e);
        }
        memset(e, 0, t->size);
        t->init(e, list);
        EXPECT_EQ(ref()->obj[i].name_set(e, name.c_str()), 0) << name;
        return i;
    }
    // The element in slot i goes, and the list is sorted again.
    void remove(uint32_t i) const {
        if (pointers()) {
            ref()->clear(list, i);
        } else {
            ZEXobject_clear(slot(i));
            static_cast<ZEXobject_header_t *>(slot(i))->obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
        }
        ZEXobject_list_sort(list);
    }
    int used() const { return zex::refl::sorted_used(list, ref()); }
    std::string name(uint32_t i) const { return ref()->obj[i].name_get(slot(i)); }
};

// The two kinds of sorted list in the model's root: elements in line and
// pointers to them.
constexpr std::pair<size_t, uint32_t> kListKinds[] = {{offsetof(Root, slist), T_SEL}, {offsetof(Root, ilist), T_PEL}};

int plain(const void *list, const std::string &name) {
    const zex::refl::SortedPlace p = zex::refl::sorted_place_plain(list, ZEXobject_ref_get(list), name.c_str());
    return p.found ? p.pos : -1;
}

// The probes around every name in use: the name, before it, a name it
// begins, and after it; and the ends.
std::vector<std::string> probes(const Sorted &s) {
    std::vector<std::string> v{"", "!", "~~"};
    for (int i = 0; i < s.used(); ++i) {
        const std::string n = s.name(static_cast<uint32_t>(i));
        v.insert(v.end(), {n, n + " ", n + "0", n.substr(0, n.size() - 1)});
    }
    return v;
}

// Searches every probe: the index and the plain search agree.
void expect_same(const Sorted &s, const std::vector<std::string> &extra = {}) {
    std::vector<std::string> v = probes(s);
    v.insert(v.end(), extra.begin(), extra.end());
    for (const std::string &p : v)
        EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(s.list, p.c_str()), plain(s.list, p)) << "'" << p << "'";
}

// A list of a root, and the same list of a second root that holds "a", "k"
// and "q".
struct Env {
    RootPtr root, other_root;
    Sorted s, other;
};

class SortedNames : public ::testing::Test {
protected:
    void SetUp() override {
        reset_model();
        // The model's lists are short: index them all the same.
        zex::refl::sorted_index_floor() = 0;
    }
    void TearDown() override { zex::refl::sorted_index_floor() = floor_; }
    const int32_t floor_ = zex::refl::sorted_index_floor();
};

// Each row fills a list, searches it so that the index knows every name,
// then changes the list (through the list functions or behind them) and
// searches again. The names kept from before must not decide any answer.
TEST_F(SortedNames, AnswersAsThePlainSearchAfterEveryChange) {
    struct Row {
        const char *what;
        std::vector<std::string> names;  // put in this order
        std::function<void(Env &)> change;
        std::vector<std::string> extra;  // more probes, and the names that must be found afterwards
    };
    const Row rows[] = {
        {"insert in front", {"m", "p", "x"}, [](Env &e) { const Sorted &s = e.s; ASSERT_GE(s.put("c"), 0); }, {"c"}},
        {"insert in the middle", {"c", "m", "x"}, [](Env &e) { const Sorted &s = e.s; ASSERT_GE(s.put("n"), 0); }, {"n"}},
        {"insert at the end", {"c", "m", "x"}, [](Env &e) { const Sorted &s = e.s; ASSERT_GE(s.put("y"), 0); }, {"y"}},
        {"insert of an equal name", {"c", "m", "x"}, [](Env &e) { const Sorted &s = e.s; ASSERT_GE(s.put("m"), 0); }, {"m"}},
        {"removal", {"c", "m", "x", "y"}, [](Env &e) { const Sorted &s = e.s; s.remove(1); }, {"c", "x"}},
        {"last taken out of use behind",
         {"c", "m", "x"},
         [](Env &e) {
             const uint32_t last = static_cast<uint32_t>(e.s.used() - 1);
             static_cast<ZEXobject_header_t *>(e.s.slot(last))->obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
         },
         {"m"}},
        {"renamed in place, still in order",
         {"c", "m", "x"},
         [](Env &e) { const Sorted &s = e.s; EXPECT_EQ(s.ref()->obj[1].name_set(s.slot(1), "n"), 0); },
         {"n"}},
        {"element swapped for another behind, still in order",
         {"c", "g", "m", "t", "x"},
         [](Env &e) {
             // A pointer list gets a new record at the slot; an inline one
             // the new name in place.
             const Sorted &s = e.s;
             const uint32_t at = static_cast<uint32_t>(s.used() / 2);
             void *old = s.slot(at);
             void *fresh = old;
             if (s.pointers()) {
                 const uint32_t size = ZEXobject_type_record_get(s.el_type)->size;
                 fresh = malloc(size);
                 memcpy(fresh, old, size);
             }
             const std::string name = s.name(at) + "0";  // still before the next one
             EXPECT_EQ(s.ref()->obj[at].name_set(fresh, name.c_str()), 0);
             if (fresh != old) {
                 zex::refl::slot_set_ptr(s.list, s.ref(), at, fresh);
                 free(old);
             }
         },
         {"g", "g0", "m", "m0", "t"}},
        {"element in the middle reset behind",
         {"c", "g", "m", "t", "x"},
         [](Env &e) {
             const Sorted &s = e.s;
             memset(s.slot(static_cast<uint32_t>(s.used() / 2)), 0, ZEXobject_type_record_get(s.el_type)->size);
         },
         {"g", "m", "t"}},
        {"two names made equal behind",
         {"c", "m", "x", "y"},
         [](Env &e) {
             const uint32_t last = static_cast<uint32_t>(e.s.used() - 1);
             EXPECT_EQ(e.s.ref()->obj[last].name_set(e.s.slot(last), e.s.name(last - 1).c_str()), 0);
         },
         {"m"}},
        {"every name turned in place and back, as a byte-order swap does",
         {"c", "m", "x"},
         [](Env &e) {
             // Letters mirrored ('a' <-> 'z'): the list runs backwards until turned back.
             auto turn = [&e] {
                 for (int i = 0; i < e.s.used(); ++i) {
                     std::string n = e.s.name(static_cast<uint32_t>(i));
                     for (char &ch : n) ch = static_cast<char>('a' + 'z' - ch);
                     EXPECT_EQ(e.s.ref()->obj[i].name_set(e.s.slot(static_cast<uint32_t>(i)), n.c_str()), 0);
                 }
             };
             turn();
             expect_same(e.s, {"c", "m", "x", "n", "d"});
             turn();
         },
         {"c", "m"}},
        {"list cleared behind", {"c", "m", "x"}, [](Env &e) { const Sorted &s = e.s; ZEXobject_clear(s.list); }, {}},
        {"list cleared, filled again in another order",
         {"c", "m", "x"},
         [](Env &e) { Sorted &s = e.s;
             ZEXobject_clear(s.list);
             for (const char *n : {"d", "b", "z"}) EXPECT_GE(s.put(n), 0);
         },
         {"b", "d", "z"}},
        {"re-sort", {"c", "m", "x"}, [](Env &e) { const Sorted &s = e.s; EXPECT_EQ(ZEXobject_list_sort(s.list), 0); }, {"c", "m", "x"}},
        {"root copied over by the framework copy",
         {"c", "m", "x"},
         [](Env &e) { ASSERT_EQ(ZEXobject_config_copy(e.root.r, e.other_root.r, e.other_root.r, 0), 0); },
         {"a", "k", "q"}},
        {"list bytes copied over",
         {"c", "m", "x"},
         [](Env &e) {
             // The records (or element pointers) of the other list move in;
             // the elements this list held are freed behind it.
             std::vector<void *> held;
             for (uint32_t i = 0; e.s.pointers() && i < e.s.cnt(); ++i) held.push_back(e.s.slot(i));
             memcpy(e.s.list, e.other.list, e.s.pointers() ? sizeof(SList) : sizeof(IList));
             static_cast<ZEXobject_header_t *>(e.s.list)->parent = e.root.r;
             if (e.s.pointers()) {
                 // The moved elements are ours now, their parent word too.
                 for (uint32_t i = 0; i < e.s.cnt(); ++i)
                     if (void *el = e.s.slot(i)) static_cast<ZEXobject_header_t *>(el)->parent = e.s.list;
                 memset(e.other.list, 0, sizeof(SList));
             }
             for (void *p : held) free(p);
         },
         {"a", "k", "q"}},
    };
    for (const Row &row : rows) {
        for (const auto &[member, el_type] : kListKinds) {
            Env e{{}, {}, {nullptr, el_type}, {nullptr, el_type}};
            e.s.list = reinterpret_cast<uint8_t *>(e.root.r) + member;
            e.other.list = reinterpret_cast<uint8_t *>(e.other_root.r) + member;
            const Sorted &s = e.s;
            std::vector<std::string> names = row.names;
            if (names.size() > s.cnt() - 1) names.resize(s.cnt() - 1);  // room for the change's insert
            SCOPED_TRACE(testing::Message() << row.what << (s.pointers() ? ", pointer list" : ", inline list"));
            for (const std::string &n : names) ASSERT_GE(s.put(n), 0) << n;
            for (const char *n : {"a", "k", "q"}) ASSERT_GE(e.other.put(n), 0) << n;
            expect_same(e.other);
            // Searched over and over without a change, the index comes to
            // answer found names from its table of the names it keeps: the
            // change must not be answered from there, nor the searches after
            // it, which build that table again.
            for (int pass = 0; pass < 3; ++pass) expect_same(s, row.extra);
            row.change(e);
            for (int pass = 0; pass < 3; ++pass) expect_same(s, row.extra);
            for (const std::string &n : row.extra) {
                if (s.used() == 0) break;
                bool held = false;
                for (int i = 0; i < s.used(); ++i) held |= s.name(static_cast<uint32_t>(i)) == n;
                if (held) {
                    EXPECT_GE(ZEXobject_SORTED_LIST_search_element_idx(s.list, n.c_str()), 0) << n;
                }
            }
        }
    }
}

// A name searched again right after its search (a create's search, then its
// insert) starts from the place found then: whatever changed the list in
// between, the answer is the plain search's.
TEST_F(SortedNames, SameNameSearchedAgainAfterAChange) {
    struct Row {
        const char *what;
        std::function<void(Sorted &)> change;
    };
    auto rename = [](Sorted &s, uint32_t i, const char *to) { EXPECT_EQ(s.ref()->obj[i].name_set(s.slot(i), to), 0); };
    const Row rows[] = {
        {"nothing", [](Sorted &) {}},
        {"renamed in place, still in order", [&](Sorted &s) { rename(s, 2, "n"); }},
        {"renamed in place out of order", [&](Sorted &s) { rename(s, 0, "z"); }},
        {"the slot after the place renamed to the name", [&](Sorted &s) { rename(s, 3, "n"); }},
        {"the slot before the place renamed past it", [&](Sorted &s) { rename(s, 2, "o"); }},
        {"element in the middle reset behind",
         [](Sorted &s) { memset(s.slot(2), 0, ZEXobject_type_record_get(s.el_type)->size); }},
        {"last taken out of use behind",
         [](Sorted &s) { static_cast<ZEXobject_header_t *>(s.slot(3))->obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active); }},
        {"removal", [](Sorted &s) { s.remove(1); }},
        {"insert", [](Sorted &s) { ASSERT_GE(s.put("d"), 0); }},
        {"re-sort", [](Sorted &s) { EXPECT_EQ(ZEXobject_list_sort(s.list), 0); }},
    };
    for (const Row &row : rows) {
        for (const char *name : {"m", "n", "x", "y", "a"}) {
            RootPtr r;
            Sorted s{&r.r->slist, T_SEL};
            SCOPED_TRACE(testing::Message() << row.what << ", '" << name << "'");
            for (const char *n : {"c", "g", "m", "x"}) ASSERT_GE(s.put(n), 0) << n;
            EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(s.list, name), plain(s.list, name));
            row.change(s);
            EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(s.list, name), plain(s.list, name));
            // An insert answers as the plain search where the elements in
            // use still lie packed: a hole made behind the list is not seen
            // by the count it keeps.
            const zex::refl::SortedPlace want = zex::refl::sorted_place_plain(s.list, s.ref(), name);
            if (want.n < static_cast<int32_t>(s.cnt()) && strcmp(row.what, "element in the middle reset behind") != 0) {
                EXPECT_EQ(ZEXobject_SORTED_LIST_insert_fast(s.list, name), want.pos);
            }
        }
    }
}

// A pointer list whose names carry the unit ("u<unit> <name>"): the same
// name on two units is two elements, ordered by the whole text.
TEST_F(SortedNames, UnitKeyedNames) {
    RootPtr r;
    Sorted s{&r.r->blist, T_UEL};
    for (const char *n : {"u2 a", "u1 b", "u0 a", "u1 a"}) ASSERT_GE(s.put(n), 0) << n;
    std::vector<std::string> order;
    for (int i = 0; i < s.used(); ++i) order.push_back(s.name(static_cast<uint32_t>(i)));
    EXPECT_EQ(order, (std::vector<std::string>{"u0 a", "u1 a", "u1 b", "u2 a"}));
    const std::vector<std::string> extra{"u1 ", "u3 a", "u1 aa", "a"};
    expect_same(s, extra);
    EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(s.list, "u1 b"), 2);
    // The unit of an element changes behind the index: "u1 b" becomes "u2 b",
    // still in order.
    static_cast<UEl *>(s.slot(2))->unit = 2;
    EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(s.list, "u1 b"), -1);
    EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(s.list, "u2 b"), -1);  // after "u2 a" by name: out of order
    expect_same(s, {"u1 b", "u2 b"});
    s.remove(0);
    expect_same(s, extra);
}

// A long run of creates, removals and renames that keep the order, on both
// kinds of list, with a search of every probe after each step.
TEST_F(SortedNames, LongRunAgreesStepByStep) {
    for (const auto &[member, el_type] : kListKinds) {
        RootPtr r;
        Sorted s{reinterpret_cast<uint8_t *>(r.r) + member, el_type};
        SCOPED_TRACE(s.pointers() ? "pointer list" : "inline list");
        std::mt19937 rng(15);
        const char *pool[] = {"a", "b", "ba", "c", "d", "e1", "e2", "f", "g", "gg", "h"};
        int renames = 0;
        for (int step = 0; step < 1500; ++step) {
            const int n = s.used();
            switch (rng() % 4) {
            case 0:
                if (n < static_cast<int>(s.cnt())) s.put(pool[rng() % (sizeof pool / sizeof *pool)]);
                break;
            case 1:
                if (n > 0) s.remove(rng() % static_cast<uint32_t>(n));
                break;
            default: {
                // A longer name that still sorts between its neighbours.
                if (n == 0) break;
                const uint32_t i = rng() % static_cast<uint32_t>(n);
                std::string to = s.name(i);
                to = to.size() < 12 ? to + static_cast<char>('0' + rng() % 10) : to.substr(0, 1);
                const bool fits = (i == 0 || s.name(i - 1) < to) && (i + 1 == static_cast<uint32_t>(n) || to < s.name(i + 1));
                if (fits && s.ref()->obj[i].name_set(s.slot(i), to.c_str()) == 0) ++renames;
            }
            }
            expect_same(s);
            if (HasFailure()) return;
        }
        EXPECT_GT(renames, 300);
    }
}

int printed_by(const std::function<void()> &search) {
    g_printed = 0;
    search();
    return g_printed;
}

// Names "n1000" .. "n1199" put in a shuffled order; answers them in order.
std::vector<std::string> put_numbered(const Sorted &s) {
    std::vector<std::string> names;
    for (int i = 0; i < 200; ++i) names.push_back(zex::test::cat("n", std::to_string(1000 + i)));
    std::vector<std::string> shuffled = names;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(15));
    for (const std::string &n : shuffled) EXPECT_GE(s.put(n), 0) << n;
    return names;
}

TEST_F(SortedNames, SearchPrintsTheNamesAroundThePlaceOnly) {
    register_long();
    zex::refl::sorted_index_floor() = floor_;
    Long list{};
    init_long(&list, nullptr);
    Sorted s{&list, T_LONG_EL};
    const std::vector<std::string> names = put_numbered(s);
    ASSERT_FALSE(HasFailure());
    for (const std::string &n : names) ZEXobject_SORTED_LIST_search_element_idx(&list, n.c_str());
    // Found, not found between two names, after the last.
    for (size_t i = 0; i < names.size(); ++i) {
        int at = -2;
        EXPECT_LE(printed_by([&] { at = ZEXobject_SORTED_LIST_search_element_idx(&list, names[i].c_str()); }), 2) << names[i];
        EXPECT_EQ(at, static_cast<int>(i));
        EXPECT_LE(printed_by([&] { at = ZEXobject_SORTED_LIST_search_element_idx(&list, (names[i] + "x").c_str()); }), 2);
        EXPECT_EQ(at, -1);
    }
    EXPECT_GE(printed_by([&] { plain(&list, names[100]); }), 7);
    // An insert in front moves every element one slot up: the names move with them.
    ASSERT_EQ(s.put("a"), 0);
    int at = -2;
    EXPECT_LE(printed_by([&] { at = ZEXobject_SORTED_LIST_search_element_idx(&list, names[150].c_str()); }), 2);
    EXPECT_EQ(at, 151);
    // Renamed behind the index: the name that moved in is found, the old one not.
    ASSERT_EQ(long_name_set(list.el[152], "n1150y"), 0);
    EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(&list, "n1150y"), 152);
    EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(&list, names[151].c_str()), -1);
    free_all(list);
}

// Runs of inserts as a load makes them: each after the one before it,
// before it, two runs in turn, at either end. Every insert takes the plain
// search's slot, and a run that goes on after its last insert prints two
// names at most: the kept names of the slots that moved up still decide.
// A neighbour renamed behind the index sends the insert back to the names
// as printed.
TEST_F(SortedNames, RunsOfInsertsTakeThePlainSearchsSlot) {
    register_long();
    zex::refl::sorted_index_floor() = floor_;
    struct Row {
        const char *what;
        std::vector<std::string> run;
        int max_printed;  // per insert after the first of the run; 0: not counted
    };
    const Row rows[] = {
        {"each after the one before", {"n1050a", "n1050b", "n1050c", "n1050d", "n1050e"}, 2},
        {"each before the one before", {"n1060e", "n1060d", "n1060c", "n1060b", "n1060a"}, 0},
        {"two runs in turn", {"n1070a", "n1080a", "n1070b", "n1080b", "n1070c", "n1080c"}, 0},
        {"after the last element", {"n9a", "n9b", "n9c"}, 2},
        {"before the first element", {"a1", "a2", "a3"}, 2},
        {"the same name again", {"n1090a", "n1090a"}, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Long list{};
        init_long(&list, nullptr);
        Sorted s{&list, T_LONG_EL};
        for (int i = 0; i < 100; ++i) ASSERT_GE(s.put(zex::test::cat("n", std::to_string(1000 + 2 * i))), 0);
        for (size_t k = 0; k < row.run.size(); ++k) {
            int printed = 0;
            if (k > 0 && row.run[k] == row.run[k - 1]) {
                EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(&list, row.run[k].c_str()), plain(&list, row.run[k]));
                continue;
            }
            s.put(row.run[k], [&](const std::function<int()> &insert) {
                int i = -1;
                printed = printed_by([&] { i = insert(); });
                return i;
            });
            if (k > 0 && row.max_printed) {
                EXPECT_LE(printed, row.max_printed) << row.run[k];
            }
        }
        expect_same(s);
        free_all(list);
    }
    // The element after the last insert renamed behind the index, still in
    // order: the kept name would place the next name before it.
    Long list{};
    init_long(&list, nullptr);
    Sorted s{&list, T_LONG_EL};
    for (const char *n : {"b", "d", "f"}) ASSERT_GE(s.put(n), 0);
    ASSERT_EQ(ZEXobject_SORTED_LIST_search_element_idx(&list, "d"), 1);
    ASSERT_EQ(s.put("c"), 1);
    ASSERT_EQ(long_name_set(list.el[2], "ca"), 0);
    EXPECT_EQ(s.put("cb"), 3);
    expect_same(s, {"ca", "cb", "d"});
    free_all(list);
}

// The search right after an insert first tries the slot after the new
// element, and one after a search the slot after the element found (or the
// place of the name not found), by the names kept for that slot and the one
// before it: every row inserts into "c", "m" (the index knowing both), may
// search and change the list behind the index, and searches once; the place
// found equals the plain search's, whether the name falls right after the
// new or found element, on the slot after it, on the element itself, beyond
// or before them, or a name kept for those slots no longer holds.
TEST_F(SortedNames, SearchRightAfterAnInsert) {
    struct Row {
        const char *what;
        std::vector<std::string> inserted;
        std::function<void(Sorted &)> behind;  // after the inserts, before the search
        const char *searched;
    };
    auto rename = [](Sorted &s, uint32_t i, const char *to) { EXPECT_EQ(s.ref()->obj[i].name_set(s.slot(i), to), 0); };
    const Row rows[] = {
        {"right after the new element", {"d"}, nullptr, "e"},
        {"the name of the slot after it", {"d"}, nullptr, "m"},
        {"the new element's name", {"d"}, nullptr, "d"},
        {"a name the new element begins", {"d"}, nullptr, "da"},
        {"beyond the slot after it", {"d"}, nullptr, "n"},
        {"before the new element", {"d"}, nullptr, "a"},
        {"after a new last element", {"x"}, nullptr, "y"},
        {"after a new first element", {"a"}, nullptr, "b"},
        {"after the second of two inserts", {"d", "e"}, nullptr, "f"},
        {"between two inserts", {"d", "f"}, nullptr, "e"},
        {"the new element renamed behind, still in order", {"d"}, [&](Sorted &s) { rename(s, 1, "dd"); }, "de"},
        {"the new element renamed to the name searched", {"d"}, [&](Sorted &s) { rename(s, 1, "e"); }, "e"},
        {"the slot after it renamed to the name searched", {"d"}, [&](Sorted &s) { rename(s, 2, "e"); }, "e"},
        {"the slot after it renamed before the name searched", {"d"}, [&](Sorted &s) { rename(s, 2, "da"); }, "db"},
        {"the slot after it renamed beyond the name searched", {"d"}, [&](Sorted &s) { rename(s, 2, "z"); }, "y"},
        {"the last taken out of use behind",
         {"d"},
         [](Sorted &s) {
             const uint32_t last = static_cast<uint32_t>(s.used() - 1);
             static_cast<ZEXobject_header_t *>(s.slot(last))->obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
         },
         "n"},
        {"list cleared behind", {"d"}, [](Sorted &s) { ZEXobject_clear(s.list); }, "d"},
        {"another name searched first", {"d"}, [](Sorted &s) { EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(s.list, "x"), -1); }, "e"},
        {"the name after one found", {"d"}, [](Sorted &s) { EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(s.list, "c"), 0); }, "d"},
        {"a name between one found and the next", {"d"}, [](Sorted &s) { EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(s.list, "c"), 0); }, "cc"},
        {"beyond the slot after one found", {"d"}, [](Sorted &s) { EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(s.list, "c"), 0); }, "e"},
        {"the name found again", {"d"}, [](Sorted &s) { EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(s.list, "d"), 1); }, "d"},
        {"after the last one found", {"d"}, [](Sorted &s) { EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(s.list, "m"), 2); }, "x"},
        {"at the place of a name not found", {"d"}, [](Sorted &s) { EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(s.list, "e"), -1); }, "f"},
        {"the slot after one found renamed behind",
         {"d"},
         [&](Sorted &s) {
             EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(s.list, "c"), 0);
             rename(s, 1, "ce");
         },
         "cf"},
    };
    for (const Row &row : rows) {
        for (const auto &[member, el_type] : kListKinds) {
            RootPtr r;
            Sorted s{reinterpret_cast<uint8_t *>(r.r) + member, el_type};
            SCOPED_TRACE(testing::Message() << row.what << (s.pointers() ? ", pointer list" : ", inline list"));
            if (row.inserted.size() + 2 > s.cnt()) continue;
            for (const char *n : {"c", "m"}) ASSERT_GE(s.put(n), 0) << n;
            expect_same(s);
            for (const std::string &n : row.inserted) ASSERT_GE(s.put(n), 0) << n;
            if (row.behind) row.behind(s);
            const zex::refl::SortedPlace got = zex::refl::sorted_place(s.list, s.ref(), row.searched);
            const zex::refl::SortedPlace want = zex::refl::sorted_place_plain(s.list, s.ref(), row.searched);
            EXPECT_EQ(got.n, want.n);
            EXPECT_EQ(got.pos, want.pos);
            EXPECT_EQ(got.found, want.found);
            expect_same(s, {row.searched});
        }
    }
}

// A name printed by a search's probe runs a search of the same list from
// its callback: after a rename behind the list that one forgets what the
// index kept and learns the list again, or learns more names of it. The
// search that printed goes on over what the index holds then, and both
// answer as the plain search.
TEST_F(SortedNames, ASearchInsideTheNameCallback) {
    register_long();
    zex::refl::sorted_index_floor() = floor_;
    struct Row {
        const char *what;
        std::string outer;                       // searched; its probes meet the new element
        std::function<void(Long &)> behind;      // done inside the callback, before its search
        std::vector<std::string> inner;          // searched inside the callback
    };
    const Row rows[] = {
        {"the inner search finds a name", "n1100b", nullptr, {"n1150"}},
        {"the inner search learns more names", "n1100b", nullptr, {"n1010x", "n1190x", "n1150a", "n1001"}},
        {"a rename behind makes the inner search forget",
         "n1150",
         [](Long &l) { ASSERT_EQ(long_name_set(l.el[151], "n1149y"), 0); },
         {"n1149y", "n1150"}},
        {"a rename behind, the outer search after it", "n1150", [](Long &l) { ASSERT_EQ(long_name_set(l.el[151], "n1149y"), 0); }, {}},
        {"the element printed renamed behind", "n1100a", [](Long &l) { ASSERT_EQ(long_name_set(l.el[101], "n1100aa"), 0); },
         {"n1100aa", "n1100a"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Long list{};
        init_long(&list, nullptr);
        Sorted s{&list, T_LONG_EL};
        const std::vector<std::string> names = put_numbered(s);
        ASSERT_FALSE(HasFailure());
        for (const std::string &n : names) ASSERT_EQ(ZEXobject_SORTED_LIST_search_element_idx(&list, n.c_str()), plain(&list, n));
        // Two new elements whose names the index does not know yet: the
        // outer search prints the first.
        ASSERT_EQ(s.put("n1100a"), 101);
        ASSERT_EQ(s.put("n1150a"), 152);
        std::vector<std::pair<int, int>> inner;  // (answer, plain)
        bool ran = false;
        g_in_print = [&] {
            ran = true;
            if (row.behind) row.behind(list);
            for (const std::string &n : row.inner)
                inner.emplace_back(ZEXobject_SORTED_LIST_search_element_idx(&list, n.c_str()), plain(&list, n));
        };
        const zex::refl::SortedPlace got = zex::refl::sorted_place(&list, ZEXobject_ref_get(&list), row.outer.c_str());
        g_in_print = nullptr;
        ASSERT_TRUE(ran);
        const zex::refl::SortedPlace want = zex::refl::sorted_place_plain(&list, ZEXobject_ref_get(&list), row.outer.c_str());
        EXPECT_EQ(got.pos, want.pos);
        EXPECT_EQ(got.found, want.found);
        EXPECT_EQ(got.n, want.n);
        for (size_t i = 0; i < inner.size(); ++i) EXPECT_EQ(inner[i].first, inner[i].second) << row.inner[i];
        expect_same(s, {row.outer});
        free_all(list);
    }
}

// Names too long to keep beside the list are printed at every probe, among
// names that are kept.
TEST_F(SortedNames, LongNamesAmongShortOnes) {
    register_long();
    Long list{};
    init_long(&list, nullptr);
    Sorted s{&list, T_LONG_EL};
    const std::string pad(50, 'p');
    std::mt19937 rng(15);
    for (int i = 0; i < 120; ++i) {
        const std::string n = zex::test::cat(rng() % 2 ? pad : std::string(), "n", std::to_string(rng() % 1000));
        if (ZEXobject_SORTED_LIST_search_element_idx(&list, n.c_str()) < 0) {
            ASSERT_GE(s.put(n), 0) << n;
        }
        if (i % 10 == 0) expect_same(s, {pad, pad + "n5", "n5"});
        if (HasFailure()) break;
    }
    expect_same(s);
    free_all(list);
}

// The probes compare kept names a word at a time: every place found equals
// the plain search's, across names that tie in whole words, differ in a
// byte above 0x7f, end at a word's or the kept text's edge, begin one
// another, or run past the kept text on either side.
TEST_F(SortedNames, KeptNamesPlaceAsPrinted) {
    register_long();
    auto run = [](size_t len, char c) { return std::string(len, c); };
    struct Row {
        const char *what;
        std::vector<std::string> names;
    };
    const Row rows[] = {
        {"ties in whole words", {"abcd", "abce", "abcdabcd", "abcdabce", "abc", "abcdabc", "abcdabcda", "b"}},
        {"bytes above 0x7f order after the others",
         {"abcd\x7f", "abcd\x80", "abcd\xff", "abcd~", "abc\xff", "\xe9t\xe9", "\x80", "zz"}},
        {"lengths around the word and the kept text",
         {run(1, 'a'), run(3, 'a'), run(4, 'a'), run(5, 'a'), run(7, 'a'), run(8, 'a'), run(9, 'a'), run(44, 'a'),
          run(47, 'a'), run(48, 'a'), run(49, 'a'), run(50, 'a'), run(63, 'a'), run(47, 'a') + "b", run(48, 'a') + "b",
          run(46, 'a') + "b", run(4, 'a') + "b"}},
        {"numbered names that print out of numeric order",
         {"gigabitethernet 1/0/1", "gigabitethernet 1/0/10", "gigabitethernet 1/0/2", "gigabitethernet 1/0/1.102",
          "gigabitethernet 1/0/1.102.7", "gigabitethernet 1/0/10.102.7", "gigabitethernet 1/0/1.1", "bridge 1",
          "bridge 10", "tengigabitethernet 1/0/1"}},
        {"a shared prefix past the kept text",
         {run(52, 'p') + "a", run(52, 'p') + "b", run(48, 'p'), run(47, 'p') + "q", run(48, 'p') + "a", run(60, 'p')}},
        {"names that fill the kept text, searched with longer ones",
         {run(48, 'k'), run(47, 'k') + "l", run(44, 'k'), "k", run(48, 'j'), run(45, 'k') + "\xff"}},
    };
    constexpr size_t kept_text = 48;  // the longest name the index keeps
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Long list{};
        init_long(&list, nullptr);
        Sorted s{&list, T_LONG_EL};
        std::vector<std::string> order = row.names;
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        for (const std::string &n : order) ASSERT_GE(s.put(n), 0) << n;
        // Around every name: the name, every prefix, and names one byte
        // before and after it.
        std::vector<std::string> probes{"", "\x01", "\xff\xff"};
        for (const std::string &n : row.names) {
            for (size_t k = 0; k <= n.size(); ++k) probes.push_back(n.substr(0, k));
            probes.insert(probes.end(), {n + "\x01", n + "\xff", n + "a"});
            std::string below = n, above = n;
            below.back() = static_cast<char>(below.back() - 1);
            above.back() = static_cast<char>(above.back() + 1);
            if (below.back()) probes.push_back(below);
            if (above.back()) probes.push_back(above);
        }
        const bool all_kept = std::all_of(row.names.begin(), row.names.end(),
                                          [&](const std::string &n) { return n.size() <= kept_text; });
        // Twice over: the first search prints what it probes, the second
        // compares the names kept then, and where every name is kept it
        // prints the two around the place alone: a kept name that compares
        // wrongly would show as a place the names printed do not confirm.
        for (int pass = 0; pass < 2; ++pass) {
            for (const std::string &p : probes) {
                const zex::refl::SortedPlace want = zex::refl::sorted_place_plain(&list, ZEXobject_ref_get(&list), p.c_str());
                zex::refl::SortedPlace got;
                const int printed =
                    printed_by([&] { got = zex::refl::sorted_place(&list, ZEXobject_ref_get(&list), p.c_str()); });
                if (pass == 1 && all_kept) {
                    EXPECT_LE(printed, 2) << "'" << p << "'";
                }
                EXPECT_EQ(got.n, want.n) << "'" << p << "'";
                EXPECT_EQ(got.pos, want.pos) << "'" << p << "' pass " << pass;
                EXPECT_EQ(got.found, want.found) << "'" << p << "' pass " << pass;
            }
        }
        free_all(list);
    }
}

// Many lists at once, more than the indexes kept and than the table that
// finds a list's index holds, at neighbouring addresses: searches and
// inserts in turns over them answer as the plain search of each list, and a
// list used between the others keeps its index (its searches print the two
// names around the place, not one per probe).
TEST_F(SortedNames, ManyListsInTurns) {
    register_long();
    constexpr int kLists = 80;
    std::vector<Long> lists(kLists);
    for (Long &l : lists) init_long(&l, nullptr);
    std::mt19937 rng(5);
    for (int step = 0; step < 6000; ++step) {
        // Half of the steps go to the first three lists.
        const size_t li = rng() % 2 ? rng() % 3 : rng() % kLists;
        Long &l = lists[li];
        const Sorted s{&l, T_LONG_EL};
        const std::string n = zex::test::cat("n", std::to_string(rng() % 400));
        const int found = ZEXobject_SORTED_LIST_search_element_idx(&l, n.c_str());
        ASSERT_EQ(found, plain(&l, n)) << n << " in list " << li << " at " << step;
        if (found < 0 && s.used() < static_cast<int>(kLong)) {
            ASSERT_GE(s.put(n), 0) << n;
        }
    }
    for (Long &l : lists) {
        const Sorted ls{&l, T_LONG_EL};
        expect_same(ls);
    }
    Long &hot = lists[0];
    const Sorted hs{&hot, T_LONG_EL};
    ASSERT_GT(hs.used(), 64);
    expect_same(hs);  // its index knows every name again
    for (int i = 1; i < kLists; ++i) {
        const std::string other = zex::test::cat("n", std::to_string(i));
        EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(&lists[static_cast<size_t>(i)], other.c_str()),
                  plain(&lists[static_cast<size_t>(i)], other));
        const std::string n = hs.name(static_cast<uint32_t>(i % 50));
        const int printed = printed_by([&] { EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(&hot, n.c_str()), i % 50); });
        EXPECT_LE(printed, 2) << "after list " << i;
    }
    for (Long &l : lists) free_all(l);
}


// A search after a place found tries the slot after it, and where the name
// orders after that slot's kept name too, the slot after that one: a run
// of names that passes over an element ("gre 20" after "gre 19", with
// "gre 2" between them). Every row fills a list, lets the index learn it,
// searches `first`, may change the list behind the index, and searches
// once: the place equals the plain search's, whether the name falls on the
// slot one further, on its name, at the end, further on, or a kept name of
// those slots no longer holds.
TEST_F(SortedNames, SearchOneSlotFurther) {
    register_long();
    const std::string too_long(60, 'm');  // longer than the index keeps
    auto rename = [](Sorted &s, uint32_t i, const std::string &to) {
        EXPECT_EQ(s.ref()->obj[i].name_set(s.slot(i), to.c_str()), 0);
    };
    struct Row {
        const char *what;
        std::vector<std::string> names;  // put in this order
        const char *first;
        std::function<void(Sorted &)> behind;  // after the first search
        const char *searched;
        bool learnt = true;  // the index made before the names were put
    };
    const Row rows[] = {
        {"between the slot after and the one further", {"c", "e", "g", "m"}, "e", nullptr, "h"},
        {"the name of the slot one further", {"c", "e", "g", "m"}, "e", nullptr, "m"},
        {"the end one further", {"c", "e", "g"}, "e", nullptr, "h"},
        {"after a name not found", {"c", "e", "g", "m"}, "d", nullptr, "f"},
        {"two slots further", {"c", "e", "g", "m"}, "c", nullptr, "h"},
        {"past the end", {"c", "e", "g", "m"}, "g", nullptr, "z"},
        {"the slot after the place itself", {"c", "e", "g", "m"}, "e", nullptr, "f"},
        {"the slot one further renamed behind, before the name", {"c", "e", "g", "m"}, "e",
         [&](Sorted &s) { rename(s, 3, "gz"); }, "h"},
        {"the slot one further renamed behind to the name", {"c", "e", "g", "m"}, "e",
         [&](Sorted &s) { rename(s, 3, "h"); }, "h"},
        {"the slot passed over renamed behind past the name", {"c", "e", "g", "m"}, "e",
         [&](Sorted &s) { rename(s, 2, "i"); }, "h"},
        {"the slot passed over renamed behind to the name", {"c", "e", "g", "m"}, "e",
         [&](Sorted &s) { rename(s, 2, "h"); }, "h"},
        {"the slot passed over renamed behind out of order", {"c", "e", "g", "m"}, "e",
         [&](Sorted &s) { rename(s, 2, "a"); }, "h"},
        {"a name too long to keep one slot further", {"c", "e", "g", too_long}, "e", nullptr, "h"},
        {"a name too long to keep passed over", {"c", "e", too_long, "n"}, "e", nullptr, "ma"},
        {"the last taken out of use behind", {"c", "e", "g", "m"}, "e",
         [](Sorted &s) {
             const uint32_t last = static_cast<uint32_t>(s.used() - 1);
             static_cast<ZEXobject_header_t *>(s.slot(last))->obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
         },
         "h"},
        {"the slot one further reset behind", {"c", "e", "g", "m", "p"}, "e",
         [](Sorted &s) { memset(s.slot(3), 0, ZEXobject_type_record_get(s.el_type)->size); }, "h"},
        {"an insert one further", {"c", "e", "g", "m"}, "e", [](Sorted &s) { ASSERT_GE(s.put("h"), 0); }, "ha"},
        {"names the index did not learn yet", {"c", "e", "g", "m", "p"}, "e", nullptr, "h", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Long list{};
        init_long(&list, nullptr);
        Sorted s{&list, T_LONG_EL};
        // An index made only once the names are in the list knows the
        // names its searches printed alone.
        zex::refl::sorted_index_floor() = row.learnt ? 0 : static_cast<int32_t>(kLong);
        for (const std::string &n : row.names) ASSERT_GE(s.put(n), 0) << n;
        zex::refl::sorted_index_floor() = 0;
        if (row.learnt) expect_same(s);
        EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(&list, row.first), plain(&list, row.first));
        if (row.behind) row.behind(s);
        const zex::refl::SortedPlace got = zex::refl::sorted_place(&list, s.ref(), row.searched);
        const zex::refl::SortedPlace want = zex::refl::sorted_place_plain(&list, s.ref(), row.searched);
        EXPECT_EQ(got.n, want.n);
        EXPECT_EQ(got.pos, want.pos);
        EXPECT_EQ(got.found, want.found);
        expect_same(s, {row.searched, row.first});
        free_all(list);
    }
}

// A load tells the index of every element the parser fills; lists whose
// descriptor has no index on this thread are told apart without a look at
// the indexes. Whatever indexes were made or dropped before, an element
// filled and renamed in a load is searched as the plain search finds it:
// the index of its list is told, and does not answer by the name it kept.
TEST_F(SortedNames, LoadTellsTheIndexesOfFilledElements) {
    register_long();
    struct Row {
        const char *what;
        std::function<void(Sorted &)> before;  // after the list's index is made
    };
    auto search_long_lists = [](size_t count) {
        std::vector<Long> others(count);
        for (Long &o : others) {
            init_long(&o, nullptr);
            const Sorted os{&o, T_LONG_EL};
            EXPECT_GE(os.put("x"), 0);
            EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(&o, "x"), 0);
        }
        for (Long &o : others) free_all(o);
    };
    const Row rows[] = {
        {"the list's index alone", nullptr},
        {"an index of another descriptor made after it", [&](Sorted &) { search_long_lists(1); }},
        {"the other descriptor's indexes dropped",
         [&](Sorted &) {
             search_long_lists(2);
             Long probe{};
             init_long(&probe, nullptr);
             zex::refl::sorted_descriptor_cleared(ZEXobject_ref_get(&probe));
         }},
        {"more lists indexed than the indexes kept", [&](Sorted &) { search_long_lists(40); }},
        {"the list's own descriptor dropped, its index made again",
         [](Sorted &s) {
             zex::refl::sorted_descriptor_cleared(s.ref());
             EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(s.list, "c"), plain(s.list, "c"));
         }},
    };
    for (const Row &row : rows) {
        for (const auto &[member, el_type] : kListKinds) {
            RootPtr r;
            Sorted s{reinterpret_cast<uint8_t *>(r.r) + member, el_type};
            SCOPED_TRACE(testing::Message() << row.what << (s.pointers() ? ", pointer list" : ", inline list"));
            for (const char *n : {"c", "g", "m"}) ASSERT_GE(s.put(n), 0) << n;
            expect_same(s);
            if (row.before) row.before(s);
            const zex::refl::SortedLoad load;
            // Searched in the load: the names printed are trusted through it.
            expect_same(s, {"c", "g", "m"});
            zex::refl::sorted_element_filling(s.list, s.ref(), 1);
            EXPECT_EQ(s.ref()->obj[1].name_set(s.slot(1), "h"), 0);  // still in order
            zex::refl::sorted_element_filled(s.list, s.ref(), 1);
            expect_same(s, {"g", "h"});
            EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(s.list, "h"), 1);
            EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(s.list, "g"), -1);
        }
    }
}


// A kept name is compared with the name printed now a word at a time, the
// last word read at the name's end: a rename behind the index that keeps
// the length and changes one byte, at any place of a name of any length the
// index keeps, is seen, and every search answers as the plain search.
TEST_F(SortedNames, SameLengthRenamesBehindAreSeen) {
    register_long();
    constexpr size_t kept_text = 48;  // the longest name the index keeps
    for (size_t len = 1; len <= kept_text; ++len) {
        for (size_t at = 0; at < len; ++at) {
            for (const char to : {'c', 'e'}) {  // before and after the name's own 'd': still in order
                SCOPED_TRACE(testing::Message() << "length " << len << ", byte " << at << " made '" << to << "'");
                Long list{};
                init_long(&list, nullptr);
                Sorted s{&list, T_LONG_EL};
                const std::string old(len, 'd');
                for (const std::string &n : {std::string(len, 'b'), old, std::string(len, 'f')}) ASSERT_GE(s.put(n), 0) << n;
                expect_same(s);
                std::string renamed = old;
                renamed[at] = to;
                ASSERT_EQ(long_name_set(list.el[1], renamed.c_str()), 0);
                EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(&list, renamed.c_str()), 1);
                EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(&list, old.c_str()), -1);
                expect_same(s, {old, renamed});
                free_all(list);
                if (HasFailure()) return;
            }
        }
    }
}


// A name printed to confirm a search's place runs a name callback that
// inserts into the same list: the index's entries may move while the name is
// printed (its pool grows), and the search reads the place again from the
// names as printed then. Lists of lengths around the pool's growth: the
// answer equals the plain search's over the list as it stands after.
TEST_F(SortedNames, InsertInsideTheNameCallback) {
    register_long();
    for (const int count : {8, 15, 16, 31, 32, 63, 64, 65, 128}) {
        for (const size_t inserted : {size_t{1}, size_t{3}}) {
            SCOPED_TRACE(testing::Message() << count << " names, " << inserted << " inserted in the callback");
            Long list{};
            init_long(&list, nullptr);
            Sorted s{&list, T_LONG_EL};
            std::vector<std::string> names;
            for (int i = 0; i < count; ++i) names.push_back(zex::test::cat("n", std::to_string(1000 + 2 * i)));
            for (const std::string &n : names) ASSERT_GE(s.put(n), 0) << n;
            expect_same(s);
            const std::vector<std::string> more{"n1001", "n1003", "n1005"};
            bool ran = false;
            g_in_print = [&] {
                ran = true;
                for (size_t k = 0; k < inserted; ++k) EXPECT_GE(s.put(more[k]), 0) << more[k];
            };
            const std::string searched = names[static_cast<size_t>(count) / 2];
            const zex::refl::SortedPlace got = zex::refl::sorted_place(&list, s.ref(), searched.c_str());
            g_in_print = nullptr;
            ASSERT_TRUE(ran);
            const zex::refl::SortedPlace want = zex::refl::sorted_place_plain(&list, s.ref(), searched.c_str());
            EXPECT_EQ(got.n, want.n);
            EXPECT_EQ(got.pos, want.pos);
            EXPECT_EQ(got.found, want.found);
            expect_same(s, more);
            free_all(list);
        }
    }
}

}  // namespace
