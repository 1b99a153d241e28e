// What the reader works out once per element type during a load answers as
// the plain per-element work: the attribute records found for the members'
// keys, and the bytes that an entry leaves at their initial value.
#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "element_plans.hpp"
#include "json_arena.hpp"
#include "internal.hpp"
#include "model.hpp"
#include "zexobject_decl.hpp"

using namespace model;
using zex::refl::ElementPlans;
using zex::refl::Meta;
using zex::refl::u8;

namespace {

// An attribute table as a descriptor holds it: sorted by key, with records
// of one key side by side, overlapping fields, a field of no size and a
// record without a key.
struct Table {
    std::vector<ZEXobject_attr_t> attrs;
    ZEXobject_ref_t ref{};
    Table(std::initializer_list<std::tuple<const char *, uint32_t, uint32_t>> recs) {
        for (const auto &[key, offset, size] : recs) {
            ZEXobject_attr_t a{};
            a.type = ZEXOBJ_T_U32;
            a.key = const_cast<char *>(key);
            a.offset = offset;
            a.size = size;
            attrs.push_back(a);
        }
        ref.kind = ZEXobject_kind_leaf;
        ref.attr = attrs.data();
        ref.attr_cnt = static_cast<uint32_t>(attrs.size());
    }
};

Table table() {
    return Table{{"alpha", 8, 4}, {"beta", 10, 4},  {"beta", 14, 2}, {"delta", 30, 0}, {"gamma", 20, 8},
                 {"kappa", 24, 2}, {nullptr, 40, 4}, {"mu", 2, 1},   {"nu", 3, 1}};
}

// The bytes of a record of the table: the initial one, or what a create left.
std::vector<u8> pattern(u8 first) {
    std::vector<u8> v(48);
    for (size_t b = 0; b < v.size(); ++b) v[b] = static_cast<u8>(first + b);
    return v;
}

// Copying the runs for every set of absent records gives the bytes that
// copying each absent keyed field from the initial record gives.
TEST(ElementPlans, AbsentRunsCopyWhatEachAbsentFieldCopies) {
    Table t = table();
    const uint32_t n = t.ref.attr_cnt;
    const std::vector<u8> init = pattern(0x40), start = pattern(0xc0);
    int differ = 0;
    for (uint32_t mask = 0; mask < (1u << n); ++mask) {
        std::vector<u8> absent(n);
        for (uint32_t i = 0; i < n; ++i) absent[i] = (mask >> i) & 1;
        std::vector<u8> plain = start, runs = start;
        for (uint32_t i = 0; i < n; ++i)
            if (t.attrs[i].key && absent[i]) memcpy(&plain[t.attrs[i].offset], &init[t.attrs[i].offset], t.attrs[i].size);
        uint32_t end = 0;
        for (const Meta::Run &r : zex::refl::keyed_field_runs(&t.ref, absent.data())) {
            EXPECT_TRUE(end == 0 || r.offset > end) << "mask " << mask;  // ascending and apart
            EXPECT_GT(r.size, 0u);
            memcpy(&runs[r.offset], &init[r.offset], r.size);
            end = r.offset + r.size;
        }
        EXPECT_EQ(runs, plain) << "mask " << mask;
        differ += plain != start;
    }
    EXPECT_GT(differ, 100);
    // Without flags: every keyed field.
    std::vector<u8> all(n, 1);
    const auto every = zex::refl::keyed_field_runs(&t.ref, nullptr);
    const auto flagged = zex::refl::keyed_field_runs(&t.ref, all.data());
    ASSERT_EQ(every.size(), flagged.size());
    for (size_t i = 0; i < every.size(); ++i) {
        EXPECT_EQ(every[i].offset, flagged[i].offset);
        EXPECT_EQ(every[i].size, flagged[i].size);
    }
}

// One entry after the other lists sets of attribute records (a record of a
// key held by two records, repeats, changes, none, sets in turn): the runs
// kept for a set copy what copying each keyed field of an unlisted key copies.
TEST(ElementPlans, RunsOfEachEntryCopyWhatEachUnlistedFieldCopies) {
    Table t = table();
    const uint32_t n = t.ref.attr_cnt;
    const std::vector<u8> init = pattern(0x40), start = pattern(0xc0);
    const std::vector<std::vector<uint32_t>> entries = {
        {}, {}, {0}, {0}, {1}, {2}, {2, 0}, {0, 2}, {4, 5}, {4, 5}, {}, {7, 8, 4}, {8}, {3}, {0, 1, 4, 5, 7, 8}, {5},
        // Alternating sets, then more sets in turn than a type keeps.
        {}, {0}, {}, {0}, {0}, {1}, {4}, {7}, {8}, {0}, {1}, {4}, {7}, {8}, {}, {8},
    };
    ElementPlans plans;
    for (size_t e = 0; e < entries.size(); ++e) {
        std::vector<u8> plain = start, runs = start;
        for (uint32_t i = 0; i < n; ++i) {
            bool listed = false;
            for (uint32_t at : entries[e]) listed = listed || (t.attrs[i].key && !strcmp(t.attrs[i].key, t.attrs[at].key));
            if (t.attrs[i].key && !listed) memcpy(&plain[t.attrs[i].offset], &init[t.attrs[i].offset], t.attrs[i].size);
        }
        zex::refl::Listed listed;
        for (uint32_t at : entries[e]) listed.add(at);
        for (const Meta::Run &r : plans.runs(plans.of(&t.ref), listed)) memcpy(&runs[r.offset], &init[r.offset], r.size);
        EXPECT_EQ(runs, plain) << "entry " << e;
    }
}

// The record kept for a member position answers only for the same key: a
// sequence of entries whose keys change place, repeat, are unknown or name
// a key held by two records gets attr_find's answer at every member.
TEST(ElementPlans, AttributeAtAPositionIsTheSearchsAnswer) {
    Table t = table();
    ElementPlans plans;
    const std::vector<std::vector<const char *>> entries = {
        {"alpha", "gamma"}, {"alpha", "gamma"}, {"gamma", "alpha"}, {"beta", "zeta", "mu"}, {"beta", "zeta", "mu"},
        {"zeta", "beta"},   {"", "nu"},         {"alph", "alphaa"}, {"kappa"},             {"alpha", "gamma", "kappa", "nu"},
    };
    for (size_t e = 0; e < entries.size(); ++e) {
        ElementPlans::Plan &p = plans.of(&t.ref);
        for (uint32_t pos = 0; pos < entries[e].size(); ++pos) {
            const char *key = entries[e][pos];
            const ElementPlans::Member &m = plans.member_at(p, pos, key, 0, 0);
            const ZEXobject_attr_t *listed = m.listed == ElementPlans::kNone ? nullptr : &t.ref.attr[m.listed];
            EXPECT_EQ(listed, zex::refl::attr_find(&t.ref, key)) << "entry " << e << " key " << key;
        }
    }
    // A second type keeps plans of its own.
    Table u{{"gamma", 0, 4}, {"alpha", 4, 4}};  // not sorted: attr_find misses "alpha"
    ElementPlans::Plan &q = plans.of(&u.ref);
    EXPECT_EQ(q.ref, &u.ref);
    for (const char *key : {"alpha", "gamma"}) {
        const ElementPlans::Member &m = plans.member_at(q, 0, key, 0, 0);
        const ZEXobject_attr_t *listed = m.listed == ElementPlans::kNone ? nullptr : &u.ref.attr[m.listed];
        EXPECT_EQ(listed, zex::refl::attr_find(&u.ref, key)) << key;
    }
    EXPECT_EQ(&plans.of(&t.ref), &plans.of(&t.ref));
}

// A map's table as a descriptor holds it, with children: attribute keys
// held by two records, a key that names an attribute and a child, a record
// without a key on either side.
struct MapTable {
    std::vector<ZEXobject_attr_t> attrs;
    std::vector<ZEXobject_obj_t> objs;
    ZEXobject_ref_t ref{};
    MapTable(std::initializer_list<const char *> akeys, std::initializer_list<const char *> ckeys) {
        uint32_t off = 8;
        for (const char *k : akeys) {
            ZEXobject_attr_t a{};
            a.type = ZEXOBJ_T_U32;
            a.key = const_cast<char *>(k);
            a.offset = off;
            a.size = 4;
            off += 4;
            attrs.push_back(a);
        }
        for (const char *k : ckeys) {
            ZEXobject_obj_t o{};
            o.key = const_cast<char *>(k);
            o.offset = off;
            off += 8;
            objs.push_back(o);
        }
        ref.kind = ZEXobject_kind_map;
        ref.attr = attrs.data();
        ref.attr_cnt = static_cast<uint32_t>(attrs.size());
        ref.obj = objs.data();
        ref.obj_cnt = static_cast<uint32_t>(objs.size());
    }
};
MapTable map_table() {
    return MapTable{{nullptr, "alpha", "beta", "beta", "gamma", "kid", "mu"}, {nullptr, "kid", "nest", "zone"}};
}

bool same(zex::refl::MemberRec a, zex::refl::MemberRec b) { return a.kind == b.kind && (a.kind == 0 || a.idx == b.idx); }

// The record kept for a member position answers as member_record asked
// again: entries whose keys change place, repeat, are unknown, empty (which
// names the record without a key), held by two records or by an attribute
// and a child, each in the state that the
// element's fill is in at that member; then keys asked in any state at any
// position, one after the other.
TEST(ElementPlans, MemberAtAPositionIsThePlainLookup) {
    MapTable t = map_table();
    t.attrs[4].type = ZEXOBJ_T_TEXT;  // "gamma"
    t.attrs[6].type = 57;             // "mu": a code without a handler
    const ZEXobject_ref_t *ref = &t.ref;
    ElementPlans plans;
    const std::vector<std::vector<const char *>> entries = {
        {"alpha", "beta", "kid"}, {"alpha", "beta", "kid"}, {"beta", "beta", "beta"}, {"kid", "kid", "mu"},
        {"kid", "nest", "kid"},   {"zone", "alpha", "kid"}, {"", "nest"},             {"alph", "zone", "zonee"},
        {"mu", "gamma", "beta"},  {"alpha", "beta", "kid"}, {"nest", "zone", "kid", "alpha"}, {"nope", "alpha"},
    };
    int attrs = 0, children = 0, unknown = 0, handlers = 0;
    for (size_t e = 0; e < entries.size(); ++e) {
        ElementPlans::Plan &p = plans.of(ref);
        uint32_t na = 0, nc = 0;
        for (uint32_t pos = 0; pos < entries[e].size(); ++pos) {
            const char *key = entries[e][pos];
            const zex::refl::MemberRec plain = zex::refl::member_record(ref, key, na, nc);
            const ElementPlans::Member &m = plans.member_at(p, pos, key, na, nc);
            EXPECT_TRUE(same(m.rec, plain)) << "entry " << e << " key " << key;
            const ZEXobject_attr_t *a = zex::refl::attr_find(ref, key);
            EXPECT_EQ(m.listed, a ? static_cast<uint32_t>(a - ref->attr) : ElementPlans::kNone) << "entry " << e << " key " << key;
            zex::refl::Why why;
            const zex::refl::TypeHandler *h =
                plain.kind == zex::refl::MemberRec::kAttr ? zex::refl::handler_for(ref->attr[plain.idx], why) : nullptr;
            EXPECT_EQ(m.handler, h) << "entry " << e << " key " << key;
            handlers += h != nullptr;
            if (plain.kind == zex::refl::MemberRec::kAttr) na = plain.idx + 1, ++attrs;
            else if (plain.kind == zex::refl::MemberRec::kChild) nc = plain.idx + 1, ++children;
            else ++unknown;
        }
    }
    EXPECT_GT(attrs, 10);
    EXPECT_GT(children, 8);
    EXPECT_GT(unknown, 2);
    EXPECT_GT(handlers, 5);
    EXPECT_LT(handlers, attrs);  // "mu" has none
    // The hint wins over the searches: the second record of "beta" after
    // the first, the attribute "kid" where it is next, else the child.
    EXPECT_TRUE(same(zex::refl::member_record(ref, "beta", 3, 0), {zex::refl::MemberRec::kAttr, 3}));
    EXPECT_TRUE(same(zex::refl::member_record(ref, "kid", 5, 0), {zex::refl::MemberRec::kAttr, 5}));
    EXPECT_TRUE(same(zex::refl::member_record(ref, "kid", 0, 0), {zex::refl::MemberRec::kChild, 1}));
    const char *keys[] = {"", "alpha", "beta", "gamma", "kid", "mu", "nest", "zone", "zeta", "Alpha"};
    uint32_t x = 12345;
    auto next = [&x](uint32_t n) {
        x = x * 1103515245u + 12345u;
        return (x >> 16) % n;
    };
    ElementPlans::Plan &p = plans.of(ref);
    for (int i = 0; i < 3000; ++i) {
        const uint32_t pos = next(4), na = next(ref->attr_cnt + 2), nc = next(ref->obj_cnt + 2);
        const char *key = keys[next(std::size(keys))];
        const ElementPlans::Member &m = plans.member_at(p, pos, key, na, nc);
        ASSERT_TRUE(same(m.rec, zex::refl::member_record(ref, key, na, nc)))
            << "key " << key << " at " << pos << " in " << na << "," << nc;
    }
}

// A key met again at its position is known by its address, a key of the
// same text elsewhere by its text: keys that are copies of one another and
// keys that are the same text, in any state at any position, answer as
// member_record.
TEST(ElementPlans, KeysKnownByTheirAddressAnswerAsThePlainLookup) {
    MapTable t = map_table();
    const ZEXobject_ref_t *ref = &t.ref;
    const char *texts[] = {"", "alpha", "beta", "gamma", "kid", "mu", "nest", "zone", "zeta", "alph"};
    // Two copies of each text, in buffers of their own.
    std::vector<std::unique_ptr<std::string>> keys;
    for (int copy = 0; copy < 2; ++copy)
        for (const char *k : texts) keys.push_back(std::make_unique<std::string>(k));
    ElementPlans plans;
    uint32_t x = 777;
    auto next = [&x](uint32_t n) {
        x = x * 1103515245u + 12345u;
        return (x >> 16) % n;
    };
    int by_address = 0;
    for (int i = 0; i < 4000; ++i) {
        ElementPlans::Plan &p = plans.of(ref);
        const uint32_t pos = next(3), na = next(4) ? 0 : next(ref->attr_cnt + 2), nc = next(4) ? 0 : next(ref->obj_cnt + 2);
        const char *key = keys[next(static_cast<uint32_t>(keys.size()))]->c_str();
        by_address += pos < p.members.size() && p.members[pos].key == key;
        const ElementPlans::Member &m = plans.member_at(p, pos, key, na, nc);
        ASSERT_TRUE(same(m.rec, zex::refl::member_record(ref, key, na, nc)))
            << "key " << key << " at " << pos << " in " << na << "," << nc;
        const ZEXobject_attr_t *a = zex::refl::attr_find(ref, key);
        ASSERT_EQ(m.listed, a ? static_cast<uint32_t>(a - ref->attr) : ElementPlans::kNone) << key;
    }
    EXPECT_GT(by_address, 100);
}

// A set of records as bits answers as the set itself: membership, and
// equality with another set, for records below 64, above it and far above.
TEST(ElementPlans, ListedRecordsAnswerAsTheirSet) {
    const std::vector<std::vector<uint32_t>> sets = {
        {}, {0}, {63}, {64}, {0, 63, 64}, {127}, {128}, {64, 200}, {200}, {200, 64}, {5, 5}, {5}, {1, 130, 64, 63},
    };
    std::vector<zex::refl::Listed> bits(sets.size());
    for (size_t i = 0; i < sets.size(); ++i)
        for (uint32_t at : sets[i]) bits[i].add(at);
    for (size_t i = 0; i < sets.size(); ++i) {
        for (uint32_t at = 0; at < 260; ++at)
            EXPECT_EQ(bits[i].has(at), std::find(sets[i].begin(), sets[i].end(), at) != sets[i].end()) << i << " " << at;
        for (size_t j = 0; j < sets.size(); ++j) {
            std::vector<uint32_t> a = sets[i], b = sets[j];
            std::sort(a.begin(), a.end());
            a.erase(std::unique(a.begin(), a.end()), a.end());
            std::sort(b.begin(), b.end());
            b.erase(std::unique(b.begin(), b.end()), b.end());
            EXPECT_EQ(bits[i] == bits[j], a == b) << i << " " << j;
        }
    }
    zex::refl::Listed again = bits[7];
    again.clear();
    EXPECT_TRUE(again == bits[0]);
    again.add(200);
    EXPECT_TRUE(again == bits[8]);
}

// Plans of many types, met in turns longer than the few kept first: each
// type's plan stays its own.
TEST(ElementPlans, ManyTypesKeepTheirOwnPlans) {
    std::vector<std::unique_ptr<Table>> tables;
    for (int i = 0; i < 9; ++i) tables.push_back(std::make_unique<Table>(table()));
    ElementPlans plans;
    std::vector<ElementPlans::Plan *> first;
    for (auto &t : tables) first.push_back(&plans.of(&t->ref));
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < tables.size(); ++i) {
            ElementPlans::Plan &p = plans.of(&tables[i]->ref);
            EXPECT_EQ(&p, first[i]);
            EXPECT_EQ(p.ref, &tables[i]->ref);
        }
}

// Through a load: a list of elements whose entries name different sets of
// attributes, in different orders, one after the other. The create writes
// every field; each attribute an entry leaves out must hold the initial
// value, each one it names the file's value.
constexpr uint32_t T_WIDE = T_CNT, T_WIDE_EL = T_CNT + 1, T_TWIN = T_CNT + 2;
constexpr uint32_t kCap = 16;
#pragma pack(push, 1)
struct WideEl {
    ZEXobject_header_t h;
    char name[12];
    uint32_t a;
    uint16_t b;
    uint8_t c;
    char d[8];
    uint32_t e;
};
struct Wide {
    ZEXobject_header_t h;
    WideEl *el[kCap];
};
#pragma pack(pop)

const char *wide_get(const void *e) { return static_cast<const WideEl *>(e)->name; }
int wide_set(void *e, const char *n) {
    snprintf(static_cast<WideEl *>(e)->name, sizeof static_cast<WideEl *>(e)->name, "%s", n);
    return 0;
}
ZEXobject_ref_t *wide_el_ref() {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::AttrDecl attrs[] = {
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(WideEl, a), "a"), zex::attr(ZEXOBJ_T_U16, ZEX_FIELD(WideEl, b), "b"),
        zex::attr(ZEXOBJ_T_U8, ZEX_FIELD(WideEl, c), "c"),   zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(WideEl, d), "d"),
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(WideEl, e), "e"),
    };
    static constexpr zex::NodeDecl decl = zex::leaf("wide_el_ref_init", attrs);
    return zex::build(slot, decl);
}
void init_wide_el(void *o, void *parent) {
    zex::init_header(o, parent, T_WIDE_EL, wide_el_ref, "init_wide_el", __LINE__);
    auto *el = static_cast<WideEl *>(o);
    el->a = 5;
    el->b = 6;
    el->c = 7;
    memcpy(el->d, "init", 5);
    el->e = 9;
}
int wide_create(void *l, const char *name, void *, ZEXobject_error_description *) {
    auto &list = *static_cast<Wide *>(l);
    const int i = ZEXobject_SORTED_LIST_insert_fast(l, name);
    if (i < 0) return -1;
    if (!list.el[i]) list.el[i] = static_cast<WideEl *>(calloc(1, sizeof(WideEl)));
    init_wide_el(list.el[i], l);
    // What a create sets for an element made by hand, which a load overrides.
    WideEl *el = list.el[i];
    el->a = 0xeeeeeeee;
    el->b = 0xeeee;
    el->c = 0xee;
    memcpy(el->d, "create", 7);
    el->e = 0xeeeeeeee;
    return i;
}
int wide_clear(void *l, uint32_t idx) {
    auto &list = *static_cast<Wide *>(l);
    free(list.el[idx]);
    list.el[idx] = nullptr;
    return 0;
}
// A pointer list of such records whose elements the descriptor el describes.
constexpr zex::NodeDecl wide_list(const char *build_name, ZEXobject_reflection_init_fn el) {
    return zex::list(build_name, ZEXobject_kind_plist_nosearch, kCap, {sizeof(WideEl), el, wide_get, wide_set, nullptr},
                     zex::Callbacks{.create = wide_create, .clear = wide_clear});
}
ZEXobject_ref_t *wide_ref() {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::NodeDecl decl = wide_list("wide_ref_init", wide_el_ref);
    return zex::build(slot, decl);
}
void init_wide(void *o, void *parent) { zex::init_header(o, parent, T_WIDE, wide_ref, "init_wide", __LINE__); }

// A list of the same records whose element descriptor gives one key to two
// fields ("b" names a and e): a member of that key fills the record after
// the last one filled, so an entry listing the key twice fills both.
ZEXobject_ref_t *twin_el_ref() {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::AttrDecl attrs[] = {
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(WideEl, a), "b"), zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(WideEl, e), "b"),
        zex::attr(ZEXOBJ_T_U8, ZEX_FIELD(WideEl, c), "c"),  zex::attr(ZEXOBJ_T_U16, ZEX_FIELD(WideEl, b), "a"),
    };
    static constexpr zex::NodeDecl decl = zex::leaf("twin_el_ref_init", attrs);
    return zex::build(slot, decl);
}
ZEXobject_ref_t *twin_ref() {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::NodeDecl decl = wide_list("twin_ref_init", twin_el_ref);
    return zex::build(slot, decl);
}
void init_twin(void *o, void *parent) { zex::init_header(o, parent, T_TWIN, twin_ref, "init_twin", __LINE__); }

void register_wide() {
    static std::vector<ZEXobject_type_record_t> reg;
    register_beside_model(reg, {
        {T_WIDE, sizeof(Wide), wide_ref, nullptr, init_wide, "t__wide", "wide"},
        {T_WIDE_EL, sizeof(WideEl), wide_el_ref, nullptr, init_wide_el, "t__wide_el", "wide_el"},
        {T_TWIN, sizeof(Wide), twin_ref, nullptr, init_twin, "t__twin", "twin"},
    });
}

TEST(ElementPlans, LoadedElementsTakeTheInitialValueOfWhatTheirEntryLeavesOut) {
    reset_model();
    register_wide();
    Wide w{};
    init_wide(&w, nullptr);
    struct Want {
        const char *name;
        uint32_t a;
        uint16_t b;
        uint8_t c;
        const char *d;
        uint32_t e;
    };
    const char *file = R"({"e01":{},"e02":{"a":1},"e03":{"b":2,"d":"x"},"e04":{},"e05":{"a":1},)"
                       R"("e06":{"d":"y","a":3},"e07":{"a":4,"d":"z"},"e08":{"e":8,"c":1,"b":3,"a":2,"d":"w"},)"
                       R"("e09":{"c":2},"e10":{}})";
    const Want want[] = {
        {"e01", 5, 6, 7, "init", 9}, {"e02", 1, 6, 7, "init", 9}, {"e03", 5, 2, 7, "x", 9},  {"e04", 5, 6, 7, "init", 9},
        {"e05", 1, 6, 7, "init", 9}, {"e06", 3, 6, 7, "y", 9},    {"e07", 4, 6, 7, "z", 9},  {"e08", 2, 3, 1, "w", 8},
        {"e09", 5, 6, 2, "init", 9}, {"e10", 5, 6, 7, "init", 9},
    };
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> j(cJSON_Parse(file), &cJSON_Delete);
    ASSERT_TRUE(j);
    ASSERT_EQ(ZEXobject_json_parse(&w, j.get(), &w), 0);
    for (size_t i = 0; i < std::size(want); ++i) {
        const WideEl *el = w.el[i];
        ASSERT_NE(el, nullptr) << i;
        EXPECT_STREQ(el->name, want[i].name);
        EXPECT_EQ(+el->a, want[i].a) << want[i].name;
        EXPECT_EQ(+el->b, want[i].b) << want[i].name;
        EXPECT_EQ(+el->c, +want[i].c) << want[i].name;
        EXPECT_STREQ(el->d, want[i].d) << want[i].name;
        EXPECT_EQ(+el->e, want[i].e) << want[i].name;
    }
    for (uint32_t i = 0; i < kCap; ++i) wide_clear(&w, i);
}

// Members of one key held by two records: each element's entry fills the
// records as the plain lookup picks them member after member, whether the
// element is created by the load or found by a later one.
TEST(ElementPlans, MembersOfAKeyOfTwoRecordsFillThemInTurn) {
    reset_model();
    register_wide();
    const ZEXobject_ref_t *el = twin_el_ref();
    ASSERT_EQ(el->attr_cnt, 4u);
    // Which of the two records of "b" the sort put first decides the fields.
    const ZEXobject_attr_t *b0 = &el->attr[1], *b1 = &el->attr[2];
    ASSERT_STREQ(b0->key, "b");
    ASSERT_STREQ(b1->key, "b");
    ASSERT_EQ(zex::refl::attr_find(el, "b"), b1);  // the search's first probe
    // The field is read by its bytes: the record is packed, so a reference
    // to it may be unaligned.
    auto field = [](const WideEl *e, const ZEXobject_attr_t *a) {
        uint32_t v;
        memcpy(&v, reinterpret_cast<const uint8_t *>(e) + (a->offset == offsetof(WideEl, a) ? offsetof(WideEl, a) : offsetof(WideEl, e)),
               sizeof v);
        return v;
    };
    Wide w{};
    init_twin(&w, nullptr);
    struct Case {
        const char *entry;
        std::vector<std::pair<const ZEXobject_attr_t *, uint32_t>> want;  // record of "b", value
    };
    const Case cases[] = {
        {R"({"b":1})", {{b1, 1}}},
        {R"({"b":1,"b":2})", {{b1, 2}}},
        {R"({"a":3,"b":4})", {{b0, 4}}},
        {R"({"a":3,"b":4,"b":5})", {{b0, 4}, {b1, 5}}},
        {R"({"c":1,"b":6,"a":2,"b":7})", {{b1, 6}, {b0, 7}}},
    };
    for (int round = 0; round < 2; ++round) {  // created, then found
        std::string file = "{";
        for (size_t i = 0; i < std::size(cases); ++i)
            file += (i ? ",\"t" : "\"t") + std::to_string(i) + "\":" + cases[i].entry;
        file += "}";
        std::unique_ptr<cJSON, decltype(&cJSON_Delete)> j(cJSON_Parse(file.c_str()), &cJSON_Delete);
        ASSERT_TRUE(j);
        ASSERT_EQ(ZEXobject_json_parse(&w, j.get(), &w), 0) << file;
        for (size_t i = 0; i < std::size(cases); ++i) {
            WideEl *e = w.el[i];
            ASSERT_NE(e, nullptr) << i;
            SCOPED_TRACE(cases[i].entry);
            // The plain lookup member after member, spelled out.
            uint32_t na = 0, nc = 0;
            std::vector<std::pair<const ZEXobject_attr_t *, uint32_t>> plain;
            std::unique_ptr<cJSON, decltype(&cJSON_Delete)> one(cJSON_Parse(cases[i].entry), &cJSON_Delete);
            for (const cJSON *m = one->child; m; m = m->next) {
                const zex::refl::MemberRec r = zex::refl::member_record(el, m->string, na, nc);
                ASSERT_EQ(r.kind, zex::refl::MemberRec::kAttr);
                na = r.idx + 1;
                if (!strcmp(m->string, "b")) plain.push_back({&el->attr[r.idx], static_cast<uint32_t>(m->valueint)});
            }
            std::map<const ZEXobject_attr_t *, uint32_t> last;
            for (const auto &[a, v] : plain) last[a] = v;
            for (const auto &[a, v] : last) EXPECT_EQ(field(e, a), v) << a->offset;
            for (const auto &[a, v] : cases[i].want) EXPECT_EQ(field(e, a), v) << a->offset;
            EXPECT_EQ(last.size(), cases[i].want.size());
            // A record of "b" that no member fills keeps what the create wrote.
            for (const ZEXobject_attr_t *a : {b0, b1})
                if (!last.count(a)) {
                    EXPECT_EQ(field(e, a), 0xeeeeeeeeu) << a->offset;
                }
        }
        EXPECT_EQ(+w.el[4]->c, 1u);
        EXPECT_EQ(+w.el[4]->b, 2u);
    }
    for (uint32_t i = 0; i < kCap; ++i) wide_clear(&w, i);
}

// A load refused at an unknown key leaves the element as far as it got:
// what the entry named before the key is stored, what it names after the
// key is not reset to the initial value, what it leaves out is.
TEST(ElementPlans, RefusedEntryListsTheKeysAfterTheUnknownOne) {
    reset_model();
    register_wide();
    Wide w{};
    init_wide(&w, nullptr);
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> j(cJSON_Parse(R"({"e01":{"b":1,"bogus":2,"e":3,"d":"x"}})"),
                                                      &cJSON_Delete);
    ASSERT_TRUE(j);
    ZEXlog_capture_clear();
    ASSERT_EQ(ZEXobject_json_parse(&w, j.get(), &w), -1);
    ASSERT_EQ(ZEXlog_capture_count(), 1u);
    EXPECT_STREQ(ZEXlog_capture_line(0), "%ZEX_CONFIG-E-ERR: <ZEXobject_json_parse> [\"e01\"]: unknown key \"bogus\": 2");
    const WideEl *el = w.el[0];
    ASSERT_NE(el, nullptr);
    EXPECT_EQ(+el->a, 5u);
    EXPECT_EQ(+el->b, 1u);
    EXPECT_EQ(+el->c, 7u);
    EXPECT_STREQ(el->d, "create");
    EXPECT_EQ(+el->e, 0xeeeeeeeeu);
    for (uint32_t i = 0; i < kCap; ++i) wide_clear(&w, i);
}

// What a load of a file into a list of one of the two types leaves: the
// answer, the log lines and every element's bytes but its parent word.
struct Loaded {
    int rc;
    std::vector<std::string> log;
    std::vector<std::vector<u8>> elements;
    bool operator==(const Loaded &o) const { return rc == o.rc && log == o.log && elements == o.elements; }
};
Loaded load(void (*init)(void *, void *), const cJSON *tree) {
    Wide w{};
    init(&w, nullptr);
    Loaded out{};
    ZEXlog_capture_clear();
    out.rc = ZEXobject_json_parse(&w, tree, &w);
    for (size_t i = 0; i < ZEXlog_capture_count(); ++i) out.log.push_back(ZEXlog_capture_line(i));
    for (uint32_t i = 0; i < kCap; ++i) {
        if (!w.el[i]) continue;
        const u8 *b = reinterpret_cast<const u8 *>(w.el[i]);
        out.elements.emplace_back(b + sizeof(ZEXobject_header_t), b + sizeof(WideEl));
        out.elements.back().push_back(w.el[i]->h.obj_flags);
    }
    for (uint32_t i = 0; i < kCap; ++i) wide_clear(&w, i);
    return out;
}

// The arena's tree gives the elements of a list one text per key, where the
// keys of an element are those of the one before: the reader then takes the
// records it found for the element before. Such a load leaves what the load
// of cJSON's own tree of the file (every key a text of its own) leaves:
// elements with the keys of the one before, fewer, more, in another order,
// one key changed, an unknown key, a key twice, a value of the wrong type.
TEST(ElementPlans, ElementsWithTheKeysOfTheOneBeforeLoadAsWithKeysOfTheirOwn) {
    reset_model();
    register_wide();
    const char *files[] = {
        R"({"e01":{"a":1,"b":2},"e02":{"a":3,"b":4},"e03":{"a":5,"b":6},"e04":{"a":7},"e05":{"a":8,"b":9,"c":1},)"
        R"("e06":{"a":8,"b":9,"c":2},"e07":{"b":1,"a":2},"e08":{"b":3,"a":4},"e09":{"b":3,"d":"q"},"e10":{},"e11":{"e":5}})",
        R"({"e01":{"a":1,"d":"x"},"e02":{"a":2,"d":"y"},"e03":{"a":3,"d":7},"e04":{"a":4,"d":"z"}})",
        R"({"e01":{"a":1,"b":2},"e02":{"a":3,"b":4},"e03":{"a":5,"bogus":6},"e04":{"a":7,"bogus":8}})",
        R"({"e01":{"c":1,"c":2},"e02":{"c":3,"c":4},"e03":{"c":5},"e04":{"c":300}})",
    };
    const char *twin_files[] = {
        R"({"t1":{"b":1},"t2":{"b":2},"t3":{"b":3,"b":4},"t4":{"b":5,"b":6},"t5":{"a":1,"b":7},"t6":{"a":2,"b":8}})",
        R"({"t1":{"c":1,"b":6,"a":2,"b":7},"t2":{"c":2,"b":8,"a":3,"b":9},"t3":{"c":3,"b":1,"a":4}})",
    };
    int compared = 0, refused = 0;
    for (const bool twin : {false, true})
        for (const char *file : twin ? std::vector<const char *>(std::begin(twin_files), std::end(twin_files))
                                     : std::vector<const char *>(std::begin(files), std::end(files))) {
            SCOPED_TRACE(file);
            const zex::json::ArenaTree arena = zex::json::ArenaTree::parse(file, strlen(file));
            ASSERT_TRUE(arena);
            // The arena shares the keys, cJSON does not.
            const cJSON *e2 = arena.root()->child->next;
            ASSERT_EQ(e2->child->string, arena.root()->child->child->string);
            std::unique_ptr<cJSON, decltype(&cJSON_Delete)> plain(cJSON_Parse(file), &cJSON_Delete);
            ASSERT_TRUE(plain);
            auto init = twin ? init_twin : init_wide;
            const Loaded want = load(init, plain.get()), got = load(init, arena.root());
            EXPECT_EQ(got.rc, want.rc);
            EXPECT_EQ(got.log, want.log);
            EXPECT_EQ(got.elements, want.elements);
            EXPECT_FALSE(want.elements.empty());
            refused += want.rc != 0;
            ++compared;
        }
    EXPECT_EQ(compared, 6);
    EXPECT_EQ(refused, 3);
}

}  // namespace

// The reader reads a slot's record from the list's first where every slot's
// is alike: what it reads (callbacks, element descriptor, the slot's place
// and element) is the slot's own record's answer, for the model's lists and
// for lists whose slots differ in a callback, a descriptor or their spacing.
TEST(ElementPlans, SlotRecordsReadAsEachSlotsOwn) {
    reset_model();
    RootPtr r;
    auto same = [](const ZEXobject_ref_t *ref, const void *list, const char *what) {
        SCOPED_TRACE(what);
        const Meta &m = zex::refl::meta(ref);
        for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
            const zex::refl::SlotRecord s = zex::refl::slot_record(ref, m, i);
            const ZEXobject_obj_t &o = ref->obj[i];
            EXPECT_EQ(s.offset, +o.offset) << i;
            EXPECT_EQ(+s.rec->kind, +o.kind) << i;
            EXPECT_EQ(+s.rec->key, +o.key) << i;
            EXPECT_EQ(+s.rec->name_get, +o.name_get) << i;
            EXPECT_EQ(+s.rec->name_set, +o.name_set) << i;
            EXPECT_EQ(+s.rec->default_get, +o.default_get) << i;
            EXPECT_EQ(+s.rec->ref, +o.ref) << i;
            if (list) {
                EXPECT_EQ(zex::refl::slot_at(list, ref, s.offset), zex::refl::slot_get(list, ref, i)) << i;
            }
        }
        return m.alike_slots;
    };
    // The model's lists, as the builder makes them, all read as alike.
    const ZEXobject_ref_t *root = ZEXobject_ref_get(r.r);
    ASSERT_TRUE(root);
    int lists = 0;
    for (uint32_t c = 0; c < root->obj_cnt; ++c) {
        const ZEXobject_ref_t *l = root->obj[c].ref;
        if (!l || l->kind == ZEXobject_kind_map || l->kind == ZEXobject_kind_leaf) continue;
        EXPECT_TRUE(same(l, reinterpret_cast<const u8 *>(r.r) + root->obj[c].offset, root->obj[c].key));
        ++lists;
    }
    EXPECT_GE(lists, 4);
    // Hand-made lists of four slots, each unlike in one way at one slot.
    const ZEXobject_ref_t *inl = nullptr;
    for (uint32_t c = 0; c < root->obj_cnt; ++c)
        if (root->obj[c].key && !strcmp(root->obj[c].key, "inline")) inl = root->obj[c].ref;
    ASSERT_TRUE(inl && inl->obj_cnt >= 4);
    auto other_name = [](const void *) -> const char * { return "other"; };
    const struct {
        const char *what;
        void (*change)(ZEXobject_obj_t &, ZEXobject_name_get_fn);
        bool alike;
    } cases[] = {
        {"unchanged", [](ZEXobject_obj_t &, ZEXobject_name_get_fn) {}, true},
        {"another name callback", [](ZEXobject_obj_t &o, ZEXobject_name_get_fn f) { o.name_get = f; }, false},
        {"no name setter", [](ZEXobject_obj_t &o, ZEXobject_name_get_fn) { o.name_set = nullptr; }, false},
        {"no element descriptor", [](ZEXobject_obj_t &o, ZEXobject_name_get_fn) { o.ref = nullptr; }, false},
        {"a slot out of step", [](ZEXobject_obj_t &o, ZEXobject_name_get_fn) { o.offset += 1; }, false},
        {"another kind", [](ZEXobject_obj_t &o, ZEXobject_name_get_fn) { o.kind = ZEXOBJECT_CHILD_KIND_NAMED; }, false},
    };
    for (uint32_t at : {1u, 3u})
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(at));
            std::vector<ZEXobject_obj_t> slots(inl->obj, inl->obj + 4);
            c.change(slots[at], other_name);
            ZEXobject_ref_t ref = *inl;
            ref.obj = slots.data();
            ref.obj_cnt = 4;
            EXPECT_EQ(same(&ref, nullptr, c.what), c.alike);
            zex::refl::meta_forget(&ref);
        }
}
