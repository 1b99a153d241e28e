// A list ordered by a compare callback: the insert that follows a search
// for the same name confirms the place that search found by the elements
// around it; whatever changed the list in between, every answer is the one
// of the binary search over the elements as they stand.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "fixture/text.hpp"
#include "model.hpp"
#include "sorted_names.hpp"
#include "zexobject_decl.hpp"

using namespace model;

namespace {

constexpr uint32_t T_KLIST = T_CNT + 2, T_KEL = T_CNT + 3, T_BARE = T_CNT + 4;
constexpr uint32_t kCap = 40;
#pragma pack(push, 1)
struct KEl {
    ZEXobject_header_t h;
    uint32_t key;
    char name[24];
};
struct KList {
    ZEXobject_header_t h;
    KEl el[kCap];
};
#pragma pack(pop)

int g_compares = 0, g_names_set = 0;
// Run once by the next compare: a compare callback that searches a list.
std::function<void()> g_in_compare;

// Ordered by the number the name carries ("k12" after "k9"), then by the
// text: the order of the names as texts is another one.
int kel_compare(const void *a, const void *b) {
    ++g_compares;
    if (g_in_compare) std::exchange(g_in_compare, nullptr)();
    const KEl *x = static_cast<const KEl *>(a), *y = static_cast<const KEl *>(b);
    if (x->key != y->key) return x->key < y->key ? -1 : 1;
    return strncmp(x->name, y->name, sizeof x->name);
}
// The number a name carries ("k12"), where it has one, and its text.
void write_name(KEl &el, const char *n) {
    if (n[0] == 'k' && n[1] >= '0' && n[1] <= '9') el.key = static_cast<uint32_t>(strtoul(n + 1, nullptr, 10));
    snprintf(el.name, sizeof el.name, "%s", n);
}
// "k<number>" and what follows; anything else is refused.
int kel_name_set(void *e, const char *n) {
    ++g_names_set;
    if (n[0] != 'k' || n[1] < '0' || n[1] > '9') return -1;
    write_name(*static_cast<KEl *>(e), n);
    return 0;
}
// Any text: one without a number leaves the element's number as it was (0
// in the initial record).
int bare_name_set(void *e, const char *n) {
    ++g_names_set;
    write_name(*static_cast<KEl *>(e), n);
    return 0;
}
const char *kel_name_get(const void *e) { return static_cast<const KEl *>(e)->name; }

ZEXobject_ref_t *kel_ref() {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::NodeDecl decl = zex::leaf("kel_ref_init", {});
    return zex::build(slot, decl);
}
void init_kel(void *o, void *parent) { zex::init_header(o, parent, T_KEL, kel_ref, "init_kel", __LINE__); }
// A list of these elements ordered by kel_compare and named by Set.
constexpr char kKlistInit[] = "klist_ref_init", kBareInit[] = "bare_ref_init";
template <int (*Set)(void *, const char *), const char *Init>
ZEXobject_ref_t *keyed_list_ref() {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::Callbacks cb = [] {
        zex::Callbacks c;
        c.compare = kel_compare;
        return c;
    }();
    static constexpr zex::NodeDecl decl =
        zex::list(Init, ZEXobject_kind_list_nosearch, kCap, {sizeof(KEl), kel_ref, kel_name_get, Set, nullptr}, cb);
    return zex::build(slot, decl);
}
ZEXobject_ref_t *klist_ref() { return keyed_list_ref<kel_name_set, kKlistInit>(); }
ZEXobject_ref_t *bare_ref() { return keyed_list_ref<bare_name_set, kBareInit>(); }
void init_klist(void *o, void *parent) { zex::init_header(o, parent, T_KLIST, klist_ref, "init_klist", __LINE__); }
void init_bare(void *o, void *parent) { zex::init_header(o, parent, T_BARE, bare_ref, "init_bare", __LINE__); }

void register_klist() {
    static std::vector<ZEXobject_type_record_t> reg;
    register_beside_model(reg, {
        {},
        {},
        {T_KLIST, sizeof(KList), klist_ref, nullptr, init_klist, "t__klist", "klist"},
        {T_KEL, sizeof(KEl), kel_ref, nullptr, init_kel, "t__kel", "kel"},
        {T_BARE, sizeof(KList), bare_ref, nullptr, init_bare, "t__bare", "bare"},
    });
}

struct Keyed {
    KList l{};
    bool probed = false;  // the last put's insert made a probe of its own
    Keyed() { init_klist(&l, nullptr); }

    int used() const { return zex::refl::sorted_used(&l, ZEXobject_ref_get(&l)); }
    // The binary search over the elements as they stand, with a probe made here.
    zex::refl::SortedPlace plain(const std::string &name) const {
        KEl probe{};
        const bool named = kel_name_set(&probe, name.c_str()) == 0;
        return zex::refl::sorted_place_by(used(), [&](int32_t i) {
            const KEl &e = l.el[i];
            return named ? kel_compare(&e, &probe) : strcmp(e.name, name.c_str());
        });
    }
    int search(const std::string &name) const {
        const zex::refl::SortedPlace want = plain(name);
        const int got = ZEXobject_SORTED_LIST_search_element_idx(&l, name.c_str());
        EXPECT_EQ(got, want.found ? want.pos : -1) << name;
        return got;
    }
    // A sorted insert, then the new element initialised and named.
    int put(const std::string &name) {
        const zex::refl::SortedPlace want = plain(name);
        const int before = g_names_set;
        const int i = ZEXobject_SORTED_LIST_insert_fast(&l, name.c_str());
        probed = g_names_set != before;
        EXPECT_EQ(i, want.n < static_cast<int32_t>(kCap) ? want.pos : -1) << name;
        if (i < 0) return i;
        memset(&l.el[i], 0, sizeof l.el[i]);
        init_kel(&l.el[i], &l);
        if (kel_name_set(&l.el[i], name.c_str()) != 0) snprintf(l.el[i].name, sizeof l.el[i].name, "%s", name.c_str());
        return i;
    }
    // The element in slot i goes, and the list is sorted again.
    void remove(uint32_t i) {
        l.el[i].h.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
        ZEXobject_list_sort(&l);
    }
    void expect_same(const std::vector<std::string> &extra) const {
        std::vector<std::string> v = extra;
        for (int i = 0; i < used(); ++i) v.insert(v.end(), {l.el[i].name, zex::test::cat(l.el[i].name, "x")});
        for (const std::string &p : v) search(p);
    }
};

class ComparePlace : public ::testing::Test {
protected:
    void SetUp() override {
        reset_model();
        register_klist();
    }
};

// Each row searches a name, changes the lists, then inserts the name.
TEST_F(ComparePlace, InsertAfterASearchAnswersAsTheBinarySearch) {
    struct Row {
        const char *what;
        std::vector<std::string> names;  // put in this order
        std::string name;                // searched, then inserted
        std::function<void(Keyed &, Keyed &)> between;
        bool confirmed;  // the insert confirms the search's place: two compares, no probe made
    };
    auto rename = [](KEl &e, const char *to) { ASSERT_EQ(kel_name_set(&e, to), 0); };
    const Row rows[] = {
        {"nothing between, in the middle", {"k1", "k5", "k9"}, "k7", [](Keyed &, Keyed &) {}, true},
        {"nothing between, in front", {"k3", "k5", "k9"}, "k1", [](Keyed &, Keyed &) {}, true},
        {"nothing between, after the last", {"k1", "k5", "k9"}, "k10", [](Keyed &, Keyed &) {}, true},
        {"nothing between, an equal element", {"k1", "k5", "k9"}, "k5", [](Keyed &, Keyed &) {}, true},
        {"nothing between, into an empty list", {}, "k5", [](Keyed &, Keyed &) {}, true},
        {"element before the place renamed past it",
         {"k1", "k5", "k9", "k12"},
         "k7",
         [&](Keyed &k, Keyed &) { rename(k.l.el[1], "k8"); },
         false},
        {"element at the place renamed before it",
         {"k1", "k5", "k9", "k12"},
         "k7",
         [&](Keyed &k, Keyed &) { rename(k.l.el[2], "k6"); },
         false},
        {"element renamed, the place still holds", {"k1", "k5", "k9"}, "k7", [&](Keyed &k, Keyed &) { rename(k.l.el[0], "k2"); }, true},
        {"element removed before the place", {"k1", "k5", "k9"}, "k7", [](Keyed &k, Keyed &) { k.remove(0); }, false},
        {"element inserted behind the search", {"k1", "k5", "k9"}, "k7", [](Keyed &k, Keyed &) { k.put("k6"); }, false},
        {"another name searched between", {"k1", "k5", "k9"}, "k7", [](Keyed &k, Keyed &) { k.search("k2"); }, false},
        {"the same name searched in another list",
         {"k1", "k5", "k9"},
         "k7",
         [](Keyed &, Keyed &o) {
             o.put("k6");
             o.put("k8");
             o.search("k7");
         },
         false},
        {"last element taken out of use behind",
         {"k1", "k5", "k9"},
         "k10",
         [](Keyed &k, Keyed &) { k.l.el[2].h.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active); },
         false},
        {"element in the middle reset behind",
         {"k1", "k5", "k9", "k12"},
         "k7",
         [](Keyed &k, Keyed &) { memset(&k.l.el[1], 0, sizeof k.l.el[1]); },
         false},
        {"a name no probe can bear", {"k1", "k5", "k9"}, "x5", [](Keyed &, Keyed &) {}, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Keyed k, other;
        for (const std::string &n : row.names) ASSERT_GE(k.put(n), 0) << n;
        k.search(row.name);
        row.between(k, other);
        g_compares = g_names_set = 0;
        const zex::refl::SortedPlace want = k.plain(row.name);
        const int plain_compares = g_compares;
        g_compares = g_names_set = 0;
        const int i = ZEXobject_SORTED_LIST_insert_fast(&k.l, row.name.c_str());
        EXPECT_EQ(i, want.pos);
        if (row.confirmed) {
            EXPECT_LE(g_compares, 2);
            EXPECT_EQ(g_names_set, 0);
        } else {
            EXPECT_GE(g_compares, std::min(plain_compares, 2));
        }
        if (i < 0) continue;
        memset(&k.l.el[i], 0, sizeof k.l.el[i]);
        init_kel(&k.l.el[i], &k.l);
        if (kel_name_set(&k.l.el[i], row.name.c_str()) != 0) snprintf(k.l.el[i].name, sizeof k.l.el[i].name, "%s", row.name.c_str());
        k.expect_same({row.name, "k0", "k99", "x"});
    }
}

// A compare callback that searches another list while an insert confirms
// the place its own search found: what is kept after the insert is the
// insert's name and probe, so the next search of the list, for the name the
// callback searched, answers as the binary search.
TEST_F(ComparePlace, ASearchInsideTheCompareLeavesTheInsertsNameKept) {
    Keyed k, other;
    for (const char *n : {"k1", "k3", "k5", "k9"}) ASSERT_GE(k.put(n), 0) << n;
    for (const char *n : {"k2", "k4"}) ASSERT_GE(other.put(n), 0) << n;
    k.search("k7");
    const zex::refl::SortedPlace want = k.plain("k7");
    bool searched = false;
    g_in_compare = [&] {
        searched = true;
        other.search("k3");
    };
    const int i = ZEXobject_SORTED_LIST_insert_fast(&k.l, "k7");
    g_in_compare = nullptr;
    ASSERT_TRUE(searched);
    ASSERT_EQ(i, want.pos);
    memset(&k.l.el[i], 0, sizeof k.l.el[i]);
    init_kel(&k.l.el[i], &k.l);
    ASSERT_EQ(kel_name_set(&k.l.el[i], "k7"), 0);
    k.expect_same({"k3", "k7", "k4", "k0"});
}

// A search after an insert tries the slot after the element inserted
// first: a name that falls there is answered by its two neighbours; any
// other, or a list changed behind in between, by the binary search.
TEST_F(ComparePlace, SearchAfterAnInsertTriesTheSlotAfterIt) {
    struct Row {
        const char *what;
        std::string inserted, searched;
        std::function<void(Keyed &)> between;
        bool by_neighbours;
    };
    const Row rows[] = {
        {"next name, absent", "k5", "k6", [](Keyed &) {}, true},
        {"next name, held", "k5", "k7", [](Keyed &) {}, true},
        {"next name after the last", "k40", "k41", [](Keyed &) {}, true},
        {"a name before the one inserted", "k5", "k2", [](Keyed &) {}, false},
        {"a name far after it", "k5", "k30", [](Keyed &) {}, false},
        {"the name inserted itself", "k5", "k5", [](Keyed &) {}, false},
        {"the slot after it renamed behind", "k5", "k6", [](Keyed &k) { ASSERT_EQ(kel_name_set(&k.l.el[3], "k5a"), 0); }, false},
        {"an element removed behind", "k5", "k6", [](Keyed &k) { k.remove(0); }, false},
        {"another list inserted into", "k5", "k6", [](Keyed &) {
             Keyed other;
             other.put("k1");
         }, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Keyed k;
        for (const char *n : {"k1", "k3", "k7", "k9", "k20"}) ASSERT_GE(k.put(n), 0);
        ASSERT_GE(k.put(row.inserted), 0);
        row.between(k);
        g_compares = 0;
        const int got = ZEXobject_SORTED_LIST_search_element_idx(&k.l, row.searched.c_str());
        const int compares = g_compares;
        const zex::refl::SortedPlace want = k.plain(row.searched);
        EXPECT_EQ(got, want.found ? want.pos : -1);
        if (row.by_neighbours) {
            EXPECT_LE(compares, 2);
        } else {
            EXPECT_GT(compares, 2);
        }
    }
}

// The probe a search makes is the element type's initial record named,
// whatever name the search before it probed: a name the name callback reads
// no number from keeps the initial record's (0), not the last probe's. Each
// row searches its names in turn, then inserts the last one.
TEST_F(ComparePlace, EachProbeStartsFromTheInitialRecord) {
    struct Row {
        const char *what;
        std::vector<std::string> searched;
    };
    const Row rows[] = {
        {"a name with a number, then one without", {"k7", "kx"}},
        {"two names without, after one with", {"k12", "ka", "kz"}},
        {"without, with, without", {"kb", "k30", "ka"}},
        {"the same name without a number twice", {"k5", "kq", "kq"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        KList l{};
        init_bare(&l, nullptr);
        const ZEXobject_ref_t *ref = ZEXobject_ref_get(&l);
        int used = 0;
        for (const char *n : {"k1", "k5", "k9", "k20", "kc"}) {
            const int at = ZEXobject_SORTED_LIST_insert_fast(&l, n);
            ASSERT_GE(at, 0) << n;
            init_kel(&l.el[at], &l);
            ASSERT_EQ(bare_name_set(&l.el[at], n), 0);
            ++used;
        }
        // The binary search over the elements with a probe made from a fresh
        // initial record.
        auto plain = [&](const std::string &name) {
            KEl probe{};
            init_kel(&probe, nullptr);
            bare_name_set(&probe, name.c_str());
            return zex::refl::sorted_place_by(zex::refl::sorted_used(&l, ref),
                                              [&](int32_t i) { return kel_compare(&l.el[i], &probe); });
        };
        for (const std::string &n : row.searched) {
            const zex::refl::SortedPlace want = plain(n);
            EXPECT_EQ(ZEXobject_SORTED_LIST_search_element_idx(&l, n.c_str()), want.found ? want.pos : -1) << n;
        }
        const std::string &last = row.searched.back();
        const zex::refl::SortedPlace want = plain(last);
        EXPECT_EQ(ZEXobject_SORTED_LIST_insert_fast(&l, last.c_str()), want.pos) << last;
        EXPECT_EQ(zex::refl::sorted_used(&l, ref), used + 1);
    }
}

// Random creates (a search then an insert, at random or each after the one
// before), removals and renames that keep the order, with every answer
// checked against the binary search.
TEST_F(ComparePlace, LongRunAgreesStepByStep) {
    Keyed k;
    std::mt19937 rng(15);
    int confirmed = 0, renames = 0;
    uint32_t run = 0;
    for (int step = 0; step < 3000 && !HasFailure(); ++step) {
        const int n = k.used();
        std::string name = zex::test::cat("k", std::to_string(rng() % 60));
        switch (rng() % 5) {
        case 0:
            name = zex::test::cat("k", std::to_string(run++ % 70));
            [[fallthrough]];
        case 1:
            if (n < static_cast<int>(kCap) && k.search(name) < 0) {
                k.put(name);
                confirmed += !k.probed;
            }
            break;
        case 2:
            if (n > 0) k.remove(rng() % static_cast<uint32_t>(n));
            break;
        default: {
            // Renamed behind the list: the same number, another text, still
            // between its neighbours.
            if (n == 0) break;
            const uint32_t i = rng() % static_cast<uint32_t>(n);
            KEl to = k.l.el[i];
            const std::string text = zex::test::cat("k", std::to_string(to.key), std::string(1, static_cast<char>('a' + rng() % 26)));
            ASSERT_EQ(kel_name_set(&to, text.c_str()), 0);
            const bool fits = (i == 0 || kel_compare(&k.l.el[i - 1], &to) < 0) &&
                              (i + 1 == static_cast<uint32_t>(n) || kel_compare(&to, &k.l.el[i + 1]) < 0);
            if (fits) {
                k.l.el[i] = to;
                ++renames;
            }
        }
        }
        k.expect_same({name});
    }
    EXPECT_GT(confirmed, 300);
    EXPECT_GT(renames, 100);
}

// A list put out of order behind the framework (the numbers of its
// elements changed at random): a search answers no slot that does not bear
// the name, and an insert opens a slot among those in use.
TEST_F(ComparePlace, OutOfOrderListAnswersNoWrongSlot) {
    Keyed k;
    std::mt19937 rng(15);
    for (int step = 0; step < 2000 && !HasFailure(); ++step) {
        const int n = k.used();
        const std::string name = zex::test::cat("k", std::to_string(rng() % 50));
        if (n > 0 && rng() % 3 == 0) {
            ASSERT_EQ(kel_name_set(&k.l.el[rng() % static_cast<uint32_t>(n)], name.c_str()), 0);
            continue;
        }
        const int at = ZEXobject_SORTED_LIST_search_element_idx(&k.l, name.c_str());
        if (at >= 0) {
            EXPECT_EQ(std::string(k.l.el[at].name), name);
            continue;
        }
        if (n == static_cast<int>(kCap)) {
            k.remove(static_cast<uint32_t>(rng() % kCap));
            continue;
        }
        const int i = ZEXobject_SORTED_LIST_insert_fast(&k.l, name.c_str());
        ASSERT_GE(i, 0);
        ASSERT_LE(i, n);
        memset(&k.l.el[i], 0, sizeof k.l.el[i]);
        init_kel(&k.l.el[i], &k.l);
        ASSERT_EQ(kel_name_set(&k.l.el[i], name.c_str()), 0);
        EXPECT_EQ(k.used(), n + 1);
    }
}

}  // namespace
