// A list ordered by a compare callback that a load fills out of its order
// appends the elements and is sorted once (at the end of the load, or when
// something walks it first). Each case loads the same file twice, once with
// lists of any size held that way and once with every element inserted in
// its place, and the two trees, answers and refusals are the same.
#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "error_record.hpp"
#include "fixture/text.hpp"
#include "lists.hpp"
#include "model.hpp"
#include "sorted_names.hpp"
#include "zexobject_decl.hpp"

using namespace model;

namespace {

constexpr uint32_t T_FROOT = T_CNT, T_ITEMS = T_CNT + 1, T_ITEM = T_CNT + 2, T_REFS = T_CNT + 3, T_REF = T_CNT + 4,
                   T_SREFS = T_CNT + 5;
constexpr uint32_t kCap = 1200, kRefs = 8;
#pragma pack(push, 1)
struct Item {
    ZEXobject_header_t h;
    uint32_t key;  // the number of the name, which the file may change
    char name[24];
    uint32_t value;
};
struct Items {
    ZEXobject_header_t h;
    Item *el[kCap];
};
// An element that names an item: its create finds the item by name and
// takes its value.
struct Ref {
    ZEXobject_header_t h;
    char name[24];
    uint32_t seen;
};
struct Refs {
    ZEXobject_header_t h;
    Ref *el[kRefs];
};
struct FRoot {
    ZEXobject_header_t h;
    Items items;
    Refs refs;
    Refs srefs;  // the same refs in a list that the framework keeps sorted
};
#pragma pack(pop)

// The slots that the items' creates were given, in their order.
std::vector<int> g_slots;

// By the number of the name ("k12" after "k9"), then by its text.
int item_compare(const void *a, const void *b) {
    const Item *x = static_cast<const Item *>(a), *y = static_cast<const Item *>(b);
    if (x->key != y->key) return x->key < y->key ? -1 : 1;
    return strncmp(x->name, y->name, sizeof x->name);
}
// "k<number>" and any text after it, cut to the field; anything else is
// refused.
int item_name_set(void *e, const char *n) {
    if (n[0] != 'k' || n[1] < '0' || n[1] > '9') return -1;
    auto *it = static_cast<Item *>(e);
    it->key = static_cast<uint32_t>(strtoul(n + 1, nullptr, 10));
    snprintf(it->name, sizeof it->name, "%s", n);
    return 0;
}
const char *item_name_get(const void *e) { return static_cast<const Item *>(e)->name; }

ZEXobject_ref_t *item_ref();
void init_item(void *o, void *parent) { zex::init_header(o, parent, T_ITEM, item_ref, "init_item", __LINE__); }

// A name whose number is followed by "b" ("k5b") may not share the number
// with another item: the walk of the list names the first one that holds it.
int items_create(void *list, const char *name, void *, ZEXobject_error_description *err) {
    auto *l = static_cast<Items *>(list);
    char *rest = nullptr;
    const unsigned long key = name[0] == 'k' ? strtoul(name + 1, &rest, 10) : 0;
    if (rest && *rest == 'b') {
        ZEXobject_LIST_it it;
        for (ZEXobject_LIST_it_begin(&it, list, nullptr, nullptr); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
            const Item *o = static_cast<const Item *>(ZEXobject_LIST_it_get_element(&it));
            if (o->key != key) continue;
            err->end += snprintf(err->end, 96, "number %lu is held by '%s'", key, o->name);
            return -1;
        }
    }
    const int i = ZEXobject_SORTED_LIST_insert_fast(list, name);
    if (i < 0) {
        err->end += snprintf(err->end, 64, "no room for '%s'", name);
        return -1;
    }
    g_slots.push_back(i);
    if (!l->el[i]) l->el[i] = static_cast<Item *>(calloc(1, sizeof(Item)));
    init_item(l->el[i], list);
    return i;
}
// The clear callback of a list of pointer slots `el`: the element goes.
template <typename L>
int free_slot(void *list, uint32_t idx) {
    auto *l = static_cast<L *>(list);
    free(l->el[idx]);
    l->el[idx] = nullptr;
    return 0;
}

constexpr zex::AttrDecl kItemAttrs[] = {zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Item, value), "value"),
                                        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Item, key), "key")};
constexpr zex::NodeDecl kItemDecl = zex::leaf("item_ref_init", kItemAttrs);
ZEXobject_ref_t *item_ref() {
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, kItemDecl);
}
constexpr zex::NodeDecl kItemsDecl =
    zex::list("items_ref_init", ZEXobject_kind_plist_nosearch, kCap, {sizeof(Item), item_ref, item_name_get, item_name_set, nullptr},
              zex::Callbacks{.compare = item_compare, .create = items_create, .clear = free_slot<Items>});
ZEXobject_ref_t *items_ref() {
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, kItemsDecl);
}

int ref_name_set(void *e, const char *n) {
    snprintf(static_cast<Ref *>(e)->name, sizeof Ref::name, "%s", n);
    return 0;
}
const char *ref_name_get(const void *e) { return static_cast<const Ref *>(e)->name; }
ZEXobject_ref_t *ref_ref();
void init_ref(void *o, void *parent) { zex::init_header(o, parent, T_REF, ref_ref, "init_ref", __LINE__); }
int refs_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    auto *l = static_cast<Refs *>(list);
    Items *items = &static_cast<FRoot *>(root)->items;
    const int at = ZEXobject_SORTED_LIST_search_element_idx(items, name);
    if (at < 0) {
        err->end += snprintf(err->end, 64, "no item '%s'", name);
        return -1;
    }
    const int i = ZEXobject_SORTED_LIST_search_first_free_element_idx(list);
    if (i < 0) return -1;
    if (!l->el[i]) l->el[i] = static_cast<Ref *>(calloc(1, sizeof(Ref)));
    init_ref(l->el[i], list);
    l->el[i]->seen = items->el[at]->value;
    return i;
}
constexpr zex::NodeDecl kRefDecl = zex::leaf("ref_ref_init", {});
ZEXobject_ref_t *ref_ref() {
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, kRefDecl);
}
constexpr zex::NodeDecl kRefsDecl =
    zex::list("refs_ref_init", ZEXobject_kind_plist, kRefs, {sizeof(Ref), ref_ref, ref_name_get, ref_name_set, nullptr},
              zex::Callbacks{.create = refs_create, .clear = free_slot<Refs>});
ZEXobject_ref_t *refs_ref() {
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, kRefsDecl);
}
constexpr zex::NodeDecl kSRefsDecl =
    zex::list("srefs_ref_init", ZEXobject_kind_plist_nosearch, kRefs, {sizeof(Ref), ref_ref, ref_name_get, ref_name_set, nullptr},
              zex::Callbacks{.create = refs_create, .clear = free_slot<Refs>});
ZEXobject_ref_t *srefs_ref() {
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, kSRefsDecl);
}

constexpr zex::ChildDecl kFRootChildren[] = {zex::child(ZEX_FIELD(FRoot, items), "items", items_ref),
                                             zex::child(ZEX_FIELD(FRoot, refs), "refs", refs_ref),
                                             zex::child(ZEX_FIELD(FRoot, srefs), "srefs", srefs_ref)};
constexpr zex::NodeDecl kFRootDecl = zex::map("froot_ref_init", {}, kFRootChildren, 1);
ZEXobject_ref_t *froot_ref() {
    static ZEXobject_ref_slot_t slot;
    return zex::build(slot, kFRootDecl);
}
void init_froot(void *r, void *parent) {
    memset(r, 0, sizeof(FRoot));
    if (!zex::init_header(r, parent, T_FROOT, froot_ref, "init_froot", __LINE__)) return;
    auto *root = static_cast<FRoot *>(r);
    zex::init_header(&root->items, r, T_ITEMS, items_ref, "init_items", __LINE__);
    zex::init_header(&root->refs, r, T_REFS, refs_ref, "init_refs", __LINE__);
    zex::init_header(&root->srefs, r, T_SREFS, srefs_ref, "init_srefs", __LINE__);
}
template <uint32_t Type, ZEXobject_ref_t *(*Ref)()>
void init_list(void *r, void *parent) {
    zex::init_header(r, parent, Type, Ref, "init_list", __LINE__);
}

void register_fill() {
    static std::vector<ZEXobject_type_record_t> reg;
    register_beside_model(reg, {
        {T_FROOT, sizeof(FRoot), froot_ref, nullptr, init_froot, "t__froot", "froot"},
        {T_ITEMS, sizeof(Items), items_ref, nullptr, init_list<T_ITEMS, items_ref>, "t__items", "items"},
        {T_ITEM, sizeof(Item), item_ref, nullptr, init_item, "t__item", "item"},
        {T_REFS, sizeof(Refs), refs_ref, nullptr, init_list<T_REFS, refs_ref>, "t__refs", "refs"},
        {T_REF, sizeof(Ref), ref_ref, nullptr, init_ref, "t__ref", "ref"},
        {T_SREFS, sizeof(Refs), srefs_ref, nullptr, init_list<T_SREFS, srefs_ref>, "t__srefs", "srefs"},
    });
}

// What a load left: its answer and refusal, the slots its creates were
// given, and every slot of both lists (empty, idle or in use, with what
// the element holds), the count in use and the elements of a search.
struct Outcome {
    int rc = 0;
    std::string refusal;
    std::vector<int> slots;
    std::vector<std::string> tree;
    int used = 0;
    std::vector<int> found;
    bool ordered = true;  // the elements in use lie in the compare callback's order
};

std::string item_text(const Item *e) {
    if (!e) return "-";
    return zex::test::cat(ZEXobject_in_use(e) ? "+" : "idle ", e->name, " #", std::to_string(e->key), " =",
                          std::to_string(e->value), e->h.parent ? "" : " orphan");
}

Outcome load(const std::string &text, const std::vector<std::string> &searched, bool held) {
    const int32_t keep = zex::refl::held_floor();
    zex::refl::held_floor() = held ? 0 : INT32_MAX;
    auto *root = static_cast<FRoot *>(calloc(1, sizeof(FRoot)));
    init_froot(root, nullptr);
    g_slots.clear();
    cJSON *json = cJSON_Parse(text.c_str());
    EXPECT_NE(json, nullptr) << text;
    Outcome o;
    o.rc = ZEXobject_json_parse(root, json, root);
    o.refusal = o.rc ? ZEXobject_json_parse_error() : "";
    cJSON_Delete(json);
    o.slots = g_slots;
    for (uint32_t i = 0; i < kCap; ++i) {
        o.tree.push_back(item_text(root->items.el[i]));
        if (root->items.el[i]) {
            EXPECT_EQ(root->items.el[i]->h.parent, &root->items) << i;
        }
    }
    for (uint32_t i = 0; i < kRefs; ++i)
        o.tree.push_back(root->refs.el[i] ? zex::test::cat(root->refs.el[i]->name, " saw ", std::to_string(root->refs.el[i]->seen)) : "-");
    o.used = zex::refl::sorted_used(&root->items, ZEXobject_ref_get(&root->items));
    for (int i = 1; i < o.used; ++i) o.ordered = o.ordered && item_compare(root->items.el[i - 1], root->items.el[i]) < 0;
    for (const std::string &n : searched) o.found.push_back(ZEXobject_SORTED_LIST_search_element_idx(&root->items, n.c_str()));
    ZEXobject_clear(root);
    free(root);
    zex::refl::held_floor() = keep;
    return o;
}

// The file of a list of items in the order given, each with a value (and
// the members given after it), then the refs.
std::string file_of(const std::vector<std::string> &names, const std::string &extra = {},
                    const std::vector<std::string> &refs = {}) {
    std::string items;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) items += ",";
        items += zex::test::cat("\"", names[i], "\":{\"value\":", std::to_string(100 + i), "}");
    }
    if (!extra.empty()) items += (names.empty() ? "" : ",") + extra;
    std::string r;
    for (size_t i = 0; i < refs.size(); ++i) r += zex::test::cat(i ? "," : "", "\"", refs[i], "\":{}");
    return zex::test::cat("{\"items\":{", items, "},\"refs\":{", r, "}}");
}

std::vector<std::string> numbered(std::vector<int> order) {
    std::vector<std::string> v;
    for (int n : order) v.push_back(zex::test::cat("k", std::to_string(n)));
    return v;
}
std::vector<int> upto(int n) {
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 1);
    return v;
}
std::vector<int> reversed(int n) {
    std::vector<int> v = upto(n);
    std::reverse(v.begin(), v.end());
    return v;
}
std::vector<int> shuffled(int n, unsigned seed) {
    std::vector<int> v = upto(n);
    std::shuffle(v.begin(), v.end(), std::mt19937(seed));
    return v;
}

class OutOfOrderFill : public ::testing::Test {
protected:
    void SetUp() override {
        reset_model();
        register_fill();
    }
};

TEST_F(OutOfOrderFill, HeldFillsEndAsTheInsertsLeaveThem) {
    struct Row {
        const char *what;
        std::string text;
        std::vector<std::string> searched;  // after the load
        bool refused;
        bool held;  // the creates were given other slots than the inserts'
    };
    const std::vector<std::string> probes = {"k1", "k7", "k13", "k40", "k64", "k65", "k700", "k1200", "k5b", "x"};
    std::vector<std::string> full = numbered(reversed(kCap));
    full.push_back("k5000");
    // Long enough for the order kept beside a held list to split its blocks.
    const std::vector<std::string> many = numbered(shuffled(1100, 19));
    // A run in order after one element out of it: the element that makes
    // the first block split is the last of its upper half.
    std::vector<int> run = {2, 1};
    for (int i = 3; i <= 512; ++i) run.push_back(i);
    std::vector<std::string> across = numbered(shuffled(40, 3));
    const Row rows[] = {
        {"in the list's order", file_of(numbered(upto(40))), probes, false, false},
        {"in reverse", file_of(numbered(reversed(40))), probes, false, true},
        {"shuffled", file_of(numbered(shuffled(50, 7))), probes, false, true},
        {"shuffled, to the capacity", file_of(numbered(shuffled(kCap, 11))), probes, false, true},
        {"many in reverse", file_of(numbered(reversed(1100))), probes, false, true},
        {"many shuffled, then one given back", file_of(many, "\"k601_a_name_longer_than_the_field\":{},\"k1101\":{}"), probes, true, true},
        {"the element that splits a block given back", file_of(numbered(run), "\"k513_a_name_longer_than_the_field\":{}"), probes,
         true, true},
        {"many shuffled, a value refused", file_of(many, "\"k1150\":{\"value\":\"no\"}"), probes, true, true},
        {"many shuffled, then renamed", file_of(many, "\"k1150\":{\"key\":3},\"k1160\":{}"), {"k1150", "k1160", "k3"}, false, true},
        {"runs in order, each before the last", file_of(numbered({30, 31, 32, 10, 11, 12, 20, 21, 1, 2})), probes, false, true},
        {"a name the text orders otherwise", file_of({"k9", "k10", "k9a", "k1", "k10a", "k100"}), {"k9a", "k10a", "k9"}, false, true},
        {"one more than the capacity: the last is refused", file_of(full), probes, true, true},
        {"a number held twice: the walk names the first in order",
         file_of(numbered({9, 3, 5, 7}), "\"k5b\":{}"), probes, true, true},
        {"a number held twice, the later one with text before it",
         file_of({"k9", "k5c", "k3", "k5a"}, "\"k5b\":{}"), probes, true, true},
        {"a name no element takes", file_of(numbered({9, 3, 5, 7}), "\"x1\":{}"), probes, true, true},
        {"a name too long, given back", file_of(numbered({9, 3, 5, 7}), "\"k4_a_name_longer_than_the_field\":{}"), probes, true, true},
        {"a name too long in front, given back, after the list was held",
         file_of(numbered({9, 3, 5, 7}), "\"k1_a_name_longer_than_the_field\":{}"), probes, true, true},
        {"a value refused inside the last element", file_of(numbered({9, 3, 5}), "\"k4\":{\"value\":\"no\"}"), probes, true, true},
        {"a value refused in front", file_of(numbered({9, 3, 5}), "\"k1\":{\"value\":\"no\"}"), probes, true, true},
        {"an element renamed by the file, then more",
         file_of(numbered({20, 10, 30}), "\"k15\":{\"key\":35},\"k5\":{},\"k33\":{},\"k36\":{}"), {"k15", "k33", "k5"}, false, true},
        {"an element renamed far, then one the binary search places",
         file_of(numbered({10, 20, 30, 40, 50, 60, 70, 5}), "\"k15\":{\"key\":65},\"k62\":{},\"k66\":{}"), {"k15", "k62", "k66"},
         false, true},
        {"an element renamed onto another's number",
         file_of(numbered({20, 10, 30}), "\"k15\":{\"key\":10},\"k12\":{}"), {"k15", "k10", "k12"}, false, true},
        {"found again by name later in the file", file_of(numbered({9, 3, 5}), "\"k3\":{\"value\":7},\"k4\":{}"), probes, false, true},
        {"searched by the refs while held", file_of(across, {}, {"k7", "k1", "k40", "k22"}), probes, false, true},
        {"the refs name an item not there", file_of(across, {}, {"k7", "k41"}), probes, true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const Outcome inserted = load(row.text, row.searched, false);
        const Outcome held = load(row.text, row.searched, true);
        EXPECT_EQ(inserted.rc != 0, row.refused) << inserted.refusal;
        EXPECT_EQ(held.rc, inserted.rc);
        EXPECT_EQ(held.refusal, inserted.refusal);
        EXPECT_EQ(held.tree, inserted.tree);
        EXPECT_EQ(held.used, inserted.used);
        EXPECT_EQ(held.found, inserted.found);
        EXPECT_EQ(held.slots != inserted.slots, row.held) << testing::PrintToString(held.slots);
        // Both leave the list in order, but where the file renamed an
        // element out of its place.
        EXPECT_EQ(held.ordered, inserted.ordered);
        EXPECT_TRUE(inserted.ordered || strstr(row.what, "renamed"));
    }
}

// The refusals name the element and give the reason as the inserts do.
TEST_F(OutOfOrderFill, RefusalsNameTheSameElement) {
    struct Row {
        const char *what;
        std::string text;
        const char *reason;
    };
    std::vector<std::string> full = numbered(reversed(kCap));
    full.push_back("k5000");
    const Row rows[] = {
        {"full", file_of(full), "no room for 'k5000'"},
        {"number held twice", file_of({"k9", "k5c", "k3", "k5a"}, "\"k5b\":{}"), "number 5 is held by 'k5a'"},
        {"no element takes the name", file_of(numbered({9, 3}), "\"x1\":{}"), "bad element name"},
        {"a name longer than the field", file_of(numbered({9, 3}), "\"k4_a_name_longer_than_the_field\":{}"), "element name too long"},
        {"an item the refs name is not there", file_of(numbered({9, 3, 5}), {}, {"k5", "k4"}), "no item 'k4'"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const Outcome held = load(row.text, {}, true);
        EXPECT_NE(held.rc, 0);
        EXPECT_NE(held.refusal.find(row.reason), std::string::npos) << held.refusal;
        EXPECT_EQ(held.refusal, load(row.text, {}, false).refusal);
    }
}

// Outside a load the list is inserted into as before: every insert opens
// its place at once.
TEST_F(OutOfOrderFill, InsertsOutsideALoadTakeTheirPlace) {
    const int32_t keep = zex::refl::held_floor();
    zex::refl::held_floor() = 0;
    auto *root = static_cast<FRoot *>(calloc(1, sizeof(FRoot)));
    init_froot(root, nullptr);
    ZEXobject_error_description err;
    for (const char *n : {"k9", "k5", "k7", "k1"}) {
        zex::err::clear(&err);
        const int i = items_create(&root->items, n, root, &err);
        ASSERT_GE(i, 0) << n;
        ASSERT_EQ(item_name_set(root->items.el[i], n), 0);
    }
    std::vector<std::string> names;
    for (uint32_t i = 0; i < 4; ++i) names.push_back(root->items.el[i]->name);
    EXPECT_EQ(names, (std::vector<std::string>{"k1", "k5", "k7", "k9"}));
    EXPECT_EQ(g_slots.back(), 0);
    ZEXobject_clear(root);
    free(root);
    zex::refl::held_floor() = keep;
}

}  // namespace

namespace {

// Lists the framework searches whose create takes the first free slot: one
// that the framework keeps sorted (the srefs) is kept in name order by a
// load, whichever order its elements come in and over however many loads;
// one of another kind (the refs) keeps the slots its creates gave. In both
// every element is found by its name, and an element loaded again is filled
// again, not made twice.
TEST_F(OutOfOrderFill, FirstFreeCreatesAreFoundWhateverTheirOrder) {
    const struct {
        const char *what;
        std::vector<std::vector<std::string>> loads;  // the refs of each load, in its order
    } rows[] = {
        {"in order", {{"k1", "k2", "k3"}}},
        {"in reverse in one load", {{"k3", "k2", "k1"}}},
        {"before the one of a first load", {{"k2"}, {"k1"}}},
        {"around the ones of a first load, and those again", {{"k4", "k2"}, {"k3", "k1", "k5", "k2"}, {"k4"}}},
        {"to the capacity, in reverse", {{"k8", "k7"}, {"k6", "k5", "k4"}, {"k3", "k2", "k1"}}},
    };
    const auto items = numbered(upto(static_cast<int>(kRefs)));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        auto *root = static_cast<FRoot *>(calloc(1, sizeof(FRoot)));
        init_froot(root, nullptr);
        std::vector<std::string> first_seen;  // the refs in the order the loads first gave them
        for (const std::vector<std::string> &refs : row.loads) {
            for (const std::string &n : refs)
                if (std::find(first_seen.begin(), first_seen.end(), n) == first_seen.end()) first_seen.push_back(n);
            std::string sorted_refs;
            for (const std::string &n : refs) sorted_refs += (sorted_refs.empty() ? "\"" : ",\"") + n + "\":{}";
            std::string text = file_of(items, {}, refs);
            text.insert(text.size() - 1, ",\"srefs\":{" + sorted_refs + "}");
            cJSON *json = cJSON_Parse(text.c_str());
            ASSERT_NE(json, nullptr) << text;
            EXPECT_EQ(ZEXobject_json_parse(root, json, root), 0) << ZEXobject_json_parse_error();
            cJSON_Delete(json);
        }
        std::vector<std::string> by_name = first_seen;
        std::sort(by_name.begin(), by_name.end());
        for (Refs *list : {&root->refs, &root->srefs}) {
            const bool sorted = list == &root->srefs;
            SCOPED_TRACE(sorted ? "srefs" : "refs");
            std::vector<std::string> slots;  // the names of the refs in use, by slot
            for (uint32_t i = 0; i < kRefs && ZEXobject_in_use(list->el[i]); ++i) slots.push_back(list->el[i]->name);
            EXPECT_EQ(slots, sorted ? by_name : first_seen);
            for (const std::string &n : first_seen) {
                const int at = ZEXobject_LIST_find_element_idx(list, n.c_str(), root);
                ASSERT_GE(at, 0) << n;
                EXPECT_EQ(list->el[at]->name, n);
                // Made from the item of its name, wherever the load moved it;
                // read out of the packed record before they are compared.
                const uint32_t seen = list->el[at]->seen;
                const void *parent = list->el[at]->h.parent;
                EXPECT_EQ(seen, 100u + static_cast<uint32_t>(std::stoi(n.substr(1))) - 1);
                EXPECT_EQ(parent, list);
            }
        }
        ZEXobject_clear(root);
        free(root);
    }
}

}  // namespace
