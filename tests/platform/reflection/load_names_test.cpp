// While a load fills a sorted list, the list's name index trusts the names
// the parser left each element with: every search of the load answers as the
// plain search over the names as printed, whatever the file's attributes or
// the creates wrote, and the trust ends with the load.
#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fixture/text.hpp"
#include "model.hpp"
#include "sorted_names.hpp"
#include "zexobject_decl.hpp"

using namespace model;

namespace {

constexpr uint32_t T_NAMED = T_CNT, T_NAMED_EL = T_CNT + 1;
constexpr uint32_t kCap = 128;
#pragma pack(push, 1)
struct NamedEl {
    ZEXobject_header_t h;
    char name[24];  // the element's name; the file may write it as "rename"
    uint32_t value;
};
struct Named {
    ZEXobject_header_t h;
    NamedEl *el[kCap];
};
#pragma pack(pop)

int g_printed = 0;
const char *named_get(const void *e) {
    static char buf[32];
    ++g_printed;
    snprintf(buf, sizeof buf, "%.24s", static_cast<const NamedEl *>(e)->name);
    return buf;
}
int named_set(void *e, const char *n) {
    snprintf(static_cast<NamedEl *>(e)->name, sizeof static_cast<NamedEl *>(e)->name, "%s", n);
    return 0;
}
ZEXobject_ref_t *named_el_ref() {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::AttrDecl attrs[] = {
        zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(NamedEl, name), "rename"),
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(NamedEl, value), "value"),
    };
    static constexpr zex::NodeDecl decl = zex::leaf("named_el_ref_init", attrs);
    return zex::build(slot, decl);
}
void init_named_el(void *o, void *parent) { zex::init_header(o, parent, T_NAMED_EL, named_el_ref, "init_named_el", __LINE__); }

// What a create does before its insert (the list and the name it creates).
std::function<void(Named &, const char *)> g_before_insert;

int named_create(void *l, const char *name, void *, ZEXobject_error_description *) {
    auto &list = *static_cast<Named *>(l);
    if (g_before_insert) g_before_insert(list, name);
    const int i = ZEXobject_SORTED_LIST_insert_fast(l, name);
    if (i < 0) return -1;
    if (!list.el[i]) list.el[i] = static_cast<NamedEl *>(calloc(1, sizeof(NamedEl)));
    memset(list.el[i], 0, sizeof(NamedEl));
    init_named_el(list.el[i], l);
    return i;
}
// The element's set-up looks itself up in its list, as a set-up that
// checks its neighbours does: the index then knows its name before the
// file's attributes are written.
int named_private(void *l, const char *name, uint32_t idx, void *) {
    return ZEXobject_SORTED_LIST_search_element_idx(l, name) == static_cast<int>(idx) ? 0 : -1;
}
int named_clear(void *l, uint32_t idx) {
    auto &list = *static_cast<Named *>(l);
    free(list.el[idx]);
    list.el[idx] = nullptr;
    return 0;
}
ZEXobject_ref_t *named_ref() {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::NodeDecl decl =
        zex::list("named_ref_init", ZEXobject_kind_plist_nosearch, kCap,
                  {sizeof(NamedEl), named_el_ref, named_get, named_set, nullptr},
                  zex::Callbacks{.create = named_create, .private_ = named_private, .clear = named_clear});
    return zex::build(slot, decl);
}
void init_named(void *o, void *parent) { zex::init_header(o, parent, T_NAMED, named_ref, "init_named", __LINE__); }

void register_named() {
    static std::vector<ZEXobject_type_record_t> reg;
    register_beside_model(reg, {
        {T_NAMED, sizeof(Named), named_ref, nullptr, init_named, "t__named", "named"},
        {T_NAMED_EL, sizeof(NamedEl), named_el_ref, nullptr, init_named_el, "t__named_el", "named_el"},
    });
}

struct List {
    Named l{};
    List() { init_named(&l, nullptr); }
    ~List() {
        for (size_t i = 0; i < kCap; ++i) free(l.el[i]);  // packed slots: read by value
    }
    List(const List &) = delete;
    List &operator=(const List &) = delete;
    int used() const { return zex::refl::sorted_used(&l, ZEXobject_ref_get(&l)); }
    std::vector<std::string> names() const {
        std::vector<std::string> v;
        for (int i = 0; i < used(); ++i) v.emplace_back(l.el[i]->name);
        return v;
    }
    int search(const std::string &n) const { return ZEXobject_SORTED_LIST_search_element_idx(&l, n.c_str()); }
    int plain(const std::string &n) const {
        const zex::refl::SortedPlace p = zex::refl::sorted_place_plain(&l, ZEXobject_ref_get(&l), n.c_str());
        return p.found ? p.pos : -1;
    }
    int parse(const std::string &text) {
        std::unique_ptr<cJSON, decltype(&cJSON_Delete)> j(cJSON_Parse(text.c_str()), &cJSON_Delete);
        EXPECT_TRUE(j) << text;
        return j ? ZEXobject_json_parse(&l, j.get(), &l) : -2;
    }
};

// Elements "n100" .. as a JSON object, each with the members given.
std::string elements(int from, int count, const std::function<std::string(int)> &members = nullptr) {
    std::string s = "{";
    for (int i = 0; i < count; ++i) {
        if (i) s.append(",");
        s.append("\"n").append(std::to_string(from + i)).append("\":{");
        if (members) s.append(members(from + i));
        s.append("}");
    }
    return s.append("}");
}

class LoadNames : public ::testing::Test {
protected:
    void SetUp() override {
        reset_model();
        register_named();
        zex::refl::sorted_index_floor() = 0;
        g_before_insert = nullptr;
    }
    void TearDown() override {
        g_before_insert = nullptr;
        zex::refl::sorted_index_floor() = floor_;
    }
    const int32_t floor_ = zex::refl::sorted_index_floor();
};

// Each row loads a file into a list already holding some names and says
// which names the list must hold after it: a name the file renames an
// element to must be found by the next element's search (which then fills
// it, not a new one), a record a create swaps in behind the list must be
// read, not the name kept from the one it replaced.
TEST_F(LoadNames, LoadSearchesAnswerAsThePlainSearch) {
    struct Row {
        const char *what;
        std::string before;  // loaded first (its own load)
        std::string file;
        std::function<void(Named &, const char *)> before_insert;
        std::vector<std::string> want;
    };
    const Row rows[] = {
        {"in order, nothing renamed", "", elements(100, 4), nullptr, {"n100", "n101", "n102", "n103"}},
        {"out of order", "", R"({"n103":{},"n100":{},"n102":{},"n101":{}})", nullptr, {"n100", "n101", "n102", "n103"}},
        {"renamed by the file to the next name listed",
         "",
         R"({"n100":{},"n101":{"rename":"n102"},"n102":{"value":7},"n103":{}})",
         nullptr,
         {"n100", "n102", "n103"}},
        {"renamed by the file to a name listed later, out of order",
         "",
         R"({"n105":{},"n101":{"rename":"n103"},"n104":{},"n103":{"value":7}})",
         nullptr,
         {"n103", "n104", "n105"}},
        {"renamed by the file, an element of an earlier load",
         elements(100, 3),
         R"({"n101":{"rename":"n101a"},"n101a":{"value":7},"n102":{}})",
         nullptr,
         {"n100", "n101a", "n102"}},
        {"a create swaps a renamed record in behind the list",
         "",
         R"({"n100":{},"n102":{},"n103":{},"n101":{},"n102a":{}})",
         [](Named &l, const char *name) {
             // The element "n102" (slot 1 when "n101" comes) is replaced by
             // one named "n102a", still in order: the next element's search
             // must find it.
             if (strcmp(name, "n101") != 0) return;
             auto *fresh = static_cast<NamedEl *>(malloc(sizeof(NamedEl)));
             memcpy(fresh, l.el[1], sizeof(NamedEl));
             named_set(fresh, "n102a");
             free(l.el[1]);
             l.el[1] = fresh;
         },
         {"n100", "n101", "n102a", "n103"}},
        {"a create clears the list and fills it again behind it, the records at the same addresses",
         "",
         R"({"n100":{},"n102":{},"n104":{},"n103":{},"n101a":{"value":7}})",
         [](Named &l, const char *name) {
             if (strcmp(name, "n103") != 0) return;
             // The records are kept aside, the list cleared, and the same
             // records put back under other names, still in order.
             NamedEl *kept[3];
             for (int i = 0; i < 3; ++i) {
                 kept[i] = l.el[i];
                 l.el[i] = nullptr;
             }
             ZEXobject_clear(&l);
             const char *names[] = {"n101a", "n102a", "n104a"};
             for (int i = 0; i < 3; ++i) {
                 named_set(kept[i], names[i]);
                 l.el[i] = kept[i];
             }
         },
         {"n101a", "n102a", "n103", "n104a"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        List list;
        if (!row.before.empty()) {
            ASSERT_EQ(list.parse(row.before), 0);
            // The load starts from an index that knows nothing yet.
            zex::refl::sorted_descriptor_cleared(ZEXobject_ref_get(&list.l));
        }
        g_before_insert = row.before_insert;
        // Every search a create makes is checked against the plain search.
        auto checked = [&row](Named &l, const char *name) {
            if (row.before_insert) row.before_insert(l, name);
            const int got = ZEXobject_SORTED_LIST_search_element_idx(&l, name);
            const zex::refl::SortedPlace p = zex::refl::sorted_place_plain(&l, ZEXobject_ref_get(&l), name);
            EXPECT_EQ(got, p.found ? p.pos : -1) << name;
        };
        g_before_insert = checked;
        ASSERT_EQ(list.parse(row.file), 0);
        g_before_insert = nullptr;
        EXPECT_EQ(list.names(), row.want);
        for (const std::string &n : row.want) EXPECT_EQ(list.search(n), list.plain(n)) << n;
        if (list.names() == row.want && std::string(row.what).find("renamed by the file to the next") == 0) {
            EXPECT_EQ(static_cast<uint32_t>(list.l.el[1]->value), 7u);  // the renamed element took the next element's members
        }
    }
}

// A create that makes an element of another list as it goes (an interface
// record made with its sub-interface, say), and searches that list while the
// record is half written: the name printed then is not the one the record
// ends with, and every later search of the load must see the one it has.
TEST_F(LoadNames, RecordsMadeByAnotherListsCreate) {
    List list, side;
    std::vector<std::string> made;
    g_before_insert = [&](Named &, const char *name) {
        Named &l = side.l;
        const int i = ZEXobject_SORTED_LIST_insert_fast(&l, name);
        ASSERT_GE(i, 0) << name;
        if (!l.el[i]) l.el[i] = static_cast<NamedEl *>(calloc(1, sizeof(NamedEl)));
        memset(l.el[i], 0, sizeof(NamedEl));
        init_named_el(l.el[i], &l);
        // Still nameless: its neighbours' search prints it as "".
        ZEXobject_SORTED_LIST_search_element_idx(&l, "");
        named_set(l.el[i], name);
        made.emplace_back(name);
        for (const std::string &n : made) EXPECT_EQ(side.search(n), side.plain(n)) << n;
    };
    ASSERT_EQ(list.parse(R"({"n100":{},"n102":{},"n101":{},"n104":{},"n103":{},"n105":{}})"), 0);
    g_before_insert = nullptr;
    EXPECT_EQ(side.names(), (std::vector<std::string>{"n100", "n101", "n102", "n103", "n104", "n105"}));
}

// After the load the names it left are confirmed from the records again: a
// rename behind the list is seen by the next search.
TEST_F(LoadNames, TrustEndsWithTheLoad) {
    List list;
    ASSERT_EQ(list.parse(elements(100, 40)), 0);
    ASSERT_EQ(list.used(), 40);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(list.search(zex::test::cat("n", std::to_string(100 + i))), i);
    named_set(list.l.el[20], "n119a");  // still in order
    EXPECT_EQ(list.search("n120"), -1);
    EXPECT_EQ(list.search("n119a"), 20);
    EXPECT_EQ(list.search("n119a"), list.plain("n119a"));
    // A second load into the list: its elements are finished by it again.
    ASSERT_EQ(list.parse(R"({"n119a":{"rename":"n119b"},"n119b":{"value":3},"n150":{}})"), 0);
    EXPECT_EQ(list.used(), 41);
    EXPECT_EQ(list.search("n119b"), 20);
    EXPECT_EQ(static_cast<uint32_t>(list.l.el[20]->value), 3u);
    EXPECT_EQ(list.search("n150"), 40);
}

// A second load finds the elements of the first in another order and
// renames some of them on the way, in order or out of it: each row's list
// ends as the same load leaves it where every search is the plain one (no
// index). Its finds come from the index's table of the names it keeps once
// they stand still long enough, which a rename must not outlive.
TEST_F(LoadNames, SecondLoadAnswersAsWithoutTheIndex) {
    // The elements n139 .. n100 with their number as value, the members
    // given for some of them added, then the tail.
    auto backwards = [](const std::map<int, std::string> &extra, const std::string &tail) {
        std::string file = "{";
        for (int i = 139; i >= 100; --i) {
            file.append(zex::test::cat("\"n", std::to_string(i), "\":{\"value\":", std::to_string(i)));
            if (auto it = extra.find(i); it != extra.end()) file.append(",").append(it->second);
            file.append("},");
        }
        return file.append(tail).append("}");
    };
    struct Row {
        const char *what;
        std::string file;
    };
    const Row rows[] = {
        {"found backwards", backwards({}, "\"n100\":{\"value\":1}")},
        {"renamed in order, found again under both names",
         backwards({{120, "\"rename\":\"n120a\""}}, "\"n120a\":{\"value\":7},\"n120\":{\"value\":8}")},
        {"renamed out of order, then names around it",
         backwards({{130, "\"rename\":\"n199\""}},
                   "\"n135\":{\"value\":1},\"n125\":{\"value\":2},\"n199\":{\"value\":3},\"n130\":{\"value\":4}")},
        {"renamed early out of order, the rest found after it",
         backwards({{136, "\"rename\":\"n0\""}}, "\"n0\":{\"value\":5},\"n137\":{\"value\":6}")},
        {"renamed to the next name",
         backwards({{110, "\"rename\":\"n111\""}}, "\"n111\":{\"value\":9},\"n110\":{\"value\":10}")},
    };
    auto load = [](const std::string &file, int32_t floor) {
        zex::refl::sorted_index_floor() = floor;
        auto list = std::make_unique<List>();
        // No index is left from the row before (a list at the same address).
        zex::refl::sorted_descriptor_cleared(ZEXobject_ref_get(&list->l));
        EXPECT_EQ(list->parse(elements(100, 40)), 0);
        EXPECT_EQ(list->parse(file), 0);
        std::vector<std::pair<std::string, uint32_t>> held;
        for (int i = 0; i < list->used(); ++i) held.emplace_back(list->l.el[i]->name, uint32_t{list->l.el[i]->value});
        return std::make_pair(std::move(list), held);
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const auto plain = load(row.file, 1 << 20);
        const auto indexed = load(row.file, 0);
        EXPECT_EQ(indexed.second, plain.second);
        for (const auto &[name, value] : plain.second) EXPECT_EQ(indexed.first->search(name), indexed.first->plain(name)) << name;
    }
}

// A load in the list's order prints each element's name a bounded number of
// times (the parser's own look at the name it set, and once when the parser
// is done with it), not the two neighbours' names at every search.
TEST_F(LoadNames, LoadPrintsEachNameABoundedNumberOfTimes) {
    List list;
    const int n = 120;
    g_printed = 0;
    ASSERT_EQ(list.parse(elements(100, n, [](int) { return std::string(R"("value":1)"); })), 0);
    ASSERT_EQ(list.used(), n);
    EXPECT_LE(g_printed, 3 * n);
    // Outside a load every search confirms its place by the names around it.
    g_printed = 0;
    for (int i = 0; i < n; ++i) EXPECT_EQ(list.search(zex::test::cat("n", std::to_string(100 + i))), i);
    EXPECT_GE(g_printed, n);
}

}  // namespace
