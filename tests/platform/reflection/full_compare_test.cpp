// The full need-to-apply compare reads only what attributes and lists hold.
// Whatever it passes over, it answers what a plain walk answers: attribute
// by attribute through the type handlers, list by list through the in-use
// bits, the units and the names, at every level of the model.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "internal.hpp"
#include "model.hpp"
#include "zexobject_decl.hpp"

using namespace model;

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

int load(Root *r, const char *text) {
    JsonPtr j(cJSON_Parse(text), &cJSON_Delete);
    return j ? ZEXobject_json_parse(r, j.get(), r) : -2;
}

bool is_list(const ZEXobject_ref_t *r) { return r->kind >= ZEXobject_kind_list; }
bool is_plist(const ZEXobject_ref_t *r) {
    return r->kind == ZEXobject_kind_plist || r->kind == ZEXobject_kind_plist_nosearch;
}

// The plain walk: every attribute of every node, and every list's elements
// in use in the units asked for, matched by name.
bool plain_differ(const uint8_t *a, const uint8_t *b, const ZEXobject_ref_t *ref, ZEXobject_units_set units) {
    if (!is_list(ref)) {
        for (uint32_t i = 0; i < ref->attr_cnt; ++i)
            if (!zex::refl::attr_equal(ref->attr[i], a, b)) return true;
        for (uint32_t i = 0; i < ref->obj_cnt; ++i)
            if (ref->obj[i].ref && plain_differ(a + ref->obj[i].offset, b + ref->obj[i].offset, ref->obj[i].ref, units))
                return true;
        return false;
    }
    auto members = [&](const uint8_t *l) {
        std::map<std::string, const uint8_t *> by_name;
        for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
            const uint8_t *e = l + ref->obj[i].offset;
            if (is_plist(ref)) memcpy(&e, e, sizeof e);
            if (!e || !(e[offsetof(ZEXobject_header_t, obj_flags)] & ZEXobject_flag_active)) continue;
            if (units != ZEXOBJECT_UNITS_SET_ALL && !(zex::refl::element_units(l, ref, i, e) & units)) continue;
            const char *name = ref->obj[i].name_get(e);
            by_name.emplace(name ? name : "", e);
        }
        return by_name;
    };
    const auto in_a = members(a), in_b = members(b);
    if (in_a.size() != in_b.size()) return true;
    for (const auto &[name, ea] : in_a) {
        auto it = in_b.find(name);
        if (it == in_b.end() || plain_differ(ea, it->second, ref->obj[0].ref, units)) return true;
    }
    return false;
}

struct Answers {
    int local, all;
    bool operator==(const Answers &o) const { return local == o.local && all == o.all; }
};
std::ostream &operator<<(std::ostream &os, const Answers &x) { return os << "{local " << x.local << ", all " << x.all << "}"; }

Answers compared(const Root *a, const Root *b) {
    return {ZEXobject_need_to_apply(a, b, a, b), ZEXobject_need_to_apply_check_all_units(a, b, a, b)};
}
Answers walked(const Root *a, const Root *b) {
    // Roots of two types differ whatever they hold.
    if (a->h.type != b->h.type) return {1, 1};
    const auto *pa = reinterpret_cast<const uint8_t *>(a), *pb = reinterpret_cast<const uint8_t *>(b);
    return {plain_differ(pa, pb, root_ref(), *ZEXobject_get_local_units_set()) ? 1 : 0,
            plain_differ(pa, pb, root_ref(), ZEXOBJECT_UNITS_SET_ALL) ? 1 : 0};
}

// Every list of the model holds elements: inline ones beside unused slots,
// nested inline lists, pointer elements with inline lists of their own,
// elements in several units, in both unit modes.
const char *kMany =
    R"({"attrs":{"as":4200000000,"big":-5,"bits":"1,5,31","flag":true,"lease":86400,"mode":"auto",)"
    R"("name":"vrf1","num":4294967295,"small":0,"text":"a description","tiny":255},)"
    R"("values":{"address":"10.1.2.3","interface":"gigabitethernet 1/0/1","ip-source":{"type":1,"value":"192.0.2.1"},)"
    R"("mac":"00:11:22:33:44:55","ports":"1000-2000","prefix":{"address":"10.0.0.1","prefix_len":24},"protocol":"TCP",)"
    R"("range":"10.0.0.1-10.0.0.9","rd":"65000:1","router-id":"1.2.3.4"},)"
    R"("inline":{"b":{"value":2},"a":{}},)"
    R"("isorted":{"k":{"value":3,"subs":{"s":{"value":4},"t":{}}},"j":{}},)"
    R"("pointers":{"p1":{"subs":{"s1":{"value":9},"s2":{}},"value":1},"p2":{}},)"
    R"("sorted":{"m":{"value":1},"c":{},"x":{}},)"
    R"("byunit":{"u0 c":{},"u2 x":{"value":1},"u1 y":{"value":3}},)"
    R"("units":{"u0 common":{"value":1},"u1 first":{"value":6},"u2 second":{}}})";

class FullCompare : public ::testing::Test {
protected:
    void SetUp() override {
        reset_model();
        ASSERT_EQ(load(a.r, kMany), 0);
        ASSERT_EQ(ZEXobject_config_copy(b.r, a.r, a.r, 0), 0);
    }
    // One byte changed at a time, everywhere: the compare answers as the walk.
    void sweep_every_byte();
    RootPtr a, b;
};

// The elements below a root, with their sizes.
std::vector<std::pair<uint8_t *, size_t>> elements(Root *r) {
    std::vector<std::pair<uint8_t *, size_t>> v;
    // Packed slots: read by value.
    for (size_t k = 0; k < sizeof r->plist.el / sizeof(void *); ++k)
        if (PEl *e = r->plist.el[k]) v.push_back({reinterpret_cast<uint8_t *>(e), sizeof *e});
    for (size_t k = 0; k < sizeof r->slist.el / sizeof(void *); ++k)
        if (El *e = r->slist.el[k]) v.push_back({reinterpret_cast<uint8_t *>(e), sizeof *e});
    for (size_t k = 0; k < sizeof r->blist.el / sizeof(void *); ++k)
        if (UEl *e = r->blist.el[k]) v.push_back({reinterpret_cast<uint8_t *>(e), sizeof *e});
    return v;
}

// Whether offset k of a root lies in a pointer slot, which no byte change
// may make point elsewhere.
bool in_slot_word(size_t k) {
    const auto in = [k](size_t at, size_t n) { return k >= at && k < at + n; };
    return in(offsetof(Root, plist) + offsetof(PList, el), sizeof(PList::el)) ||
           in(offsetof(Root, slist) + offsetof(SList, el), sizeof(SList::el)) ||
           in(offsetof(Root, blist) + offsetof(BList, el), sizeof(BList::el));
}

TEST_F(FullCompare, EqualRootsAreEqual) {
    EXPECT_EQ(compared(a.r, b.r), (Answers{0, 0}));
    EXPECT_EQ(compared(b.r, a.r), (Answers{0, 0}));
    // Loaded apart: other element addresses, other parent words.
    RootPtr c;
    ASSERT_EQ(load(c.r, kMany), 0);
    EXPECT_EQ(compared(a.r, c.r), (Answers{0, 0}));
    EXPECT_EQ(compared(a.r, a.r), (Answers{0, 0}));
}

// One byte changed at every offset of the root and of every element, in two
// ways (the lowest bit is the in-use bit of a header's flags): the compare
// answers what the plain walk answers, for the local unit and for all.
TEST_F(FullCompare, EveryByteChangeIsJudgedAsThePlainWalkJudgesIt) {
    sweep_every_byte();
}

// The same sweep where the elements of a pointer element's own list take
// their unit from that pointer element (its value: 0 all units, 1 the
// local unit, 2 another), so that a change above a record moves the
// records below it to another unit.
// The sweep changes parent words too: only the lists known to be below a
// pointer element are followed up.
std::map<const void *, const PEl *> g_subs_owner;
int units_from_ancestor(const void *node, ZEXobject_units_set *units) {
    *units = ZEXOBJECT_UNITS_SET_ALL;
    const auto *h = static_cast<const ZEXobject_header_t *>(node);
    const auto it = g_subs_owner.find(h->parent);
    if (h->type != T_EL || it == g_subs_owner.end()) return 0;
    const uint32_t u = it->second->value % 3;
    if (u) *units = static_cast<ZEXobject_units_set>(1u | (1u << u));
    return 0;
}
TEST_F(FullCompare, UnitsReadFromAncestorsAreJudgedAsThePlainWalkJudgesThem) {
    struct Callback {
        decltype(ZEXobject_clbks.object_units) kept = ZEXobject_clbks.object_units;
        Callback() { ZEXobject_clbks.object_units = units_from_ancestor; }
        ~Callback() {
            ZEXobject_clbks.object_units = kept;
            g_subs_owner.clear();
        }
    } callback;
    for (Root *r : {a.r, b.r})
        for (PEl *e : r->plist.el)
            if (e) g_subs_owner[&e->subs] = e;
    // Below an element of another unit a change counts for all units only.
    PEl *pa = a->plist.el[0], *pb = b->plist.el[0];
    ASSERT_TRUE(pa && pb);
    const uint32_t value = pa->value;
    ASSERT_EQ(value % 3, 1u) << "the first pointer element lies in the local unit";
    pa->value = pb->value = 2;
    pb->subs.el[0].value ^= 1;
    EXPECT_EQ(compared(a.r, b.r), (Answers{0, 1}));
    EXPECT_EQ(walked(a.r, b.r), (Answers{0, 1}));
    pb->subs.el[0].value ^= 1;
    pa->value = pb->value = value;
    sweep_every_byte();
}

void FullCompare::sweep_every_byte() {
    int differ = 0, same = 0;
    auto sweep = [&](uint8_t *p, size_t n, const char *where, bool root) {
        for (size_t k = 0; k < n; ++k) {
            if (root && in_slot_word(k)) continue;
            for (const uint8_t mask : {uint8_t{0x01}, uint8_t{0xA0}}) {
                p[k] ^= mask;
                const Answers plain = walked(a.r, b.r);
                EXPECT_EQ(compared(a.r, b.r), plain) << where << " byte " << k << " ^ " << +mask;
                EXPECT_EQ(compared(b.r, a.r), walked(b.r, a.r)) << where << " byte " << k << " ^ " << +mask;
                (plain.all ? differ : same) += 1;
                p[k] ^= mask;
            }
        }
    };
    sweep(reinterpret_cast<uint8_t *>(b.r), sizeof(Root), "root", true);
    for (const auto &[e, n] : elements(b.r)) sweep(e, n, "element", false);
    // Both kinds of change were met in numbers: the sweep covers fields,
    // names and in-use bits as well as bytes nothing reads.
    EXPECT_GT(differ, 500);
    EXPECT_GT(same, 500);
    EXPECT_EQ(compared(a.r, b.r), (Answers{0, 0}));
}

// A change made to a copy of the root, and the answers it must give.
struct Change {
    const char *what;
    void (*apply)(Root *);
    Answers want;
};

// The element of the inline sorted list that holds a list of its own.
PEl &nested(Root *r) {
    for (PEl &e : r->ilist.el)
        if (!strcmp(e.name, "k")) return e;
    abort();
}

// Named changes at every level, each with the answer it must give.
TEST_F(FullCompare, ChangesAtEveryLevel) {
    const Change changes[] = {
        {"root attribute", [](Root *r) { r->attrs.num ^= 1u << 24; }, {1, 1}},
        {"attribute without a handler", [](Root *r) { r->attrs.odd ^= 1; }, {1, 1}},
        {"field no attribute describes", [](Root *r) { r->attrs.hidden ^= 1; }, {0, 0}},
        {"text after its end", [](Root *r) { r->attrs.text[15] ^= 1; }, {0, 0}},
        {"address", [](Root *r) { r->values.ip.version ^= 1; }, {1, 1}},
        {"parent word", [](Root *r) { r->attrs.h.parent = nullptr; }, {0, 0}},
        {"change mark", [](Root *r) { r->inl.el[0].h.obj_flags ^= ZEXobject_flag_changed; }, {0, 0}},
        {"inline element value", [](Root *r) { r->inl.el[1].value ^= 1; }, {1, 1}},
        {"inline element name", [](Root *r) { r->inl.el[0].name[0] ^= 1; }, {1, 1}},
        {"inline element taken out of use", [](Root *r) { r->inl.el[1].h.obj_flags &= ~ZEXobject_flag_active; }, {1, 1}},
        {"unused inline element", [](Root *r) { r->inl.el[3].value ^= 1; }, {0, 0}},
        {"unused inline element put in use", [](Root *r) { r->inl.el[3].h.obj_flags |= ZEXobject_flag_active; }, {1, 1}},
        {"nested inline element value", [](Root *r) { nested(r).subs.el[0].value ^= 1; }, {1, 1}},
        {"nested inline element name", [](Root *r) { nested(r).subs.el[1].name[0] ^= 1; }, {1, 1}},
        {"pointer element value", [](Root *r) { r->plist.el[0]->value ^= 1; }, {1, 1}},
        {"pointer element name", [](Root *r) { r->plist.el[1]->name[1] ^= 1; }, {1, 1}},
        {"element of a pointer element's list", [](Root *r) { r->plist.el[0]->subs.el[1].value ^= 1; }, {1, 1}},
        {"name in a pointer element's list", [](Root *r) { r->plist.el[0]->subs.el[0].name[1] ^= 1; }, {1, 1}},
        {"sorted element name", [](Root *r) { r->slist.el[2]->name[0] ^= 1; }, {1, 1}},
        {"element of another unit", [](Root *r) { r->ulist.el[4].value ^= 1; }, {0, 1}},
        {"element of the local unit", [](Root *r) { r->ulist.el[2].value ^= 1; }, {1, 1}},
        {"common element", [](Root *r) { r->ulist.el[0].value ^= 1; }, {1, 1}},
        {"element moved to another unit",
         [](Root *r) {
             for (size_t k = 0; k < sizeof r->blist.el / sizeof(void *); ++k)
                 if (UEl *e = r->blist.el[k]; e && e->unit == 2) e->unit = 3;
         },
         {0, 1}},
    };
    for (const Change &c : changes) {
        SCOPED_TRACE(c.what);
        RootPtr m;
        ASSERT_EQ(ZEXobject_config_copy(m.r, a.r, a.r, 0), 0);
        c.apply(m.r);
        EXPECT_EQ(compared(m.r, a.r), c.want);
        EXPECT_EQ(compared(a.r, m.r), c.want);
        EXPECT_EQ(walked(m.r, a.r), c.want);
    }
}

// Exchanges two pointer slots of a packed list.
void swap_slots(void *x, void *y) {
    void *p, *q;
    memcpy(&p, x, sizeof p);
    memcpy(&q, y, sizeof q);
    memcpy(x, &q, sizeof q);
    memcpy(y, &p, sizeof p);
}

// Pointer slots: an element emptied out, moved or swapped with another; the
// list is restored before the roots are freed.
TEST_F(FullCompare, PointerSlotChanges) {
    const Change changes[] = {
        {"element moved to a free slot", [](Root *r) { swap_slots(&r->slist.el[1], &r->slist.el[4]); }, {0, 0}},
        {"two elements swapped", [](Root *r) { swap_slots(&r->plist.el[0], &r->plist.el[1]); }, {0, 0}},
        {"elements of two units swapped", [](Root *r) { swap_slots(&r->blist.el[0], &r->blist.el[2]); }, {0, 0}},
    };
    ASSERT_EQ(+b->slist.el[4], nullptr);
    for (const Change &c : changes) {
        SCOPED_TRACE(c.what);
        c.apply(b.r);
        EXPECT_EQ(compared(b.r, a.r), c.want);
        EXPECT_EQ(compared(a.r, b.r), c.want);
        c.apply(b.r);
    }
    // A slot emptied on one side only.
    El *held = b->slist.el[1];
    ASSERT_TRUE(held);
    b->slist.el[1] = nullptr;
    EXPECT_EQ(compared(b.r, a.r), (Answers{1, 1}));
    EXPECT_EQ(compared(a.r, b.r), (Answers{1, 1}));
    b->slist.el[1] = held;
    // An element of another unit emptied out counts for all units only.
    int emptied = 0;
    for (size_t k = 0; k < sizeof b->blist.el / sizeof(void *); ++k) {
        UEl *other = b->blist.el[k];
        if (!other || other->unit != 2) continue;
        b->blist.el[k] = nullptr;
        EXPECT_EQ(compared(b.r, a.r), (Answers{0, 1}));
        EXPECT_EQ(compared(a.r, b.r), (Answers{0, 1}));
        b->blist.el[k] = other;
        ++emptied;
    }
    EXPECT_EQ(emptied, 1);
    EXPECT_EQ(compared(a.r, b.r), (Answers{0, 0}));
}

// Pointer elements that hold a pointer list of their own, below a map: such
// an element is read as bytes first (headers and slots aside) and its list
// after, and gone through value by value only where its bytes differ.
constexpr uint32_t T_NEST = T_CNT, T_OUTER = T_CNT + 1, T_NEL = T_CNT + 2, T_INNER = T_CNT + 3, T_IEL = T_CNT + 4;
#pragma pack(push, 1)
struct IEl {
    ZEXobject_header_t h;
    char name[12];
    uint32_t value;
};
struct Inner {
    ZEXobject_header_t h;
    IEl *el[4];
};
struct NEl {
    ZEXobject_header_t h;
    char name[12];
    uint32_t value;
    uint32_t hidden;  // no attribute describes it
    Inner inner;
    uint32_t after;
};
struct Outer {
    ZEXobject_header_t h;
    NEl *el[3];
};
struct Nest {
    ZEXobject_header_t h;
    Outer outer;
};
#pragma pack(pop)

// Create in the first free slot, clear frees.
template <typename L, typename E, size_t N, void (*Init)(void *, void *)>
struct PointerOps {
    static int create(void *l, const char *, void *, ZEXobject_error_description *) {
        auto &list = *static_cast<L *>(l);
        for (size_t i = 0; i < N; ++i)
            if (!list.el[i]) {
                list.el[i] = static_cast<E *>(calloc(1, sizeof(E)));
                Init(list.el[i], l);
                return static_cast<int>(i);
            }
        return -1;
    }
    static int clear(void *l, uint32_t idx) {
        auto &list = *static_cast<L *>(l);
        free(list.el[idx]);
        list.el[idx] = nullptr;
        return 0;
    }
};

ZEXobject_ref_t *iel_ref() {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::AttrDecl attrs[] = {zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(IEl, value), "value")};
    static constexpr zex::NodeDecl decl = zex::leaf("iel_ref_init", attrs);
    return zex::build(slot, decl);
}
void init_iel(void *o, void *parent) { zex::init_header(o, parent, T_IEL, iel_ref, "init_iel", __LINE__); }
using InnerOps = PointerOps<Inner, IEl, 4, init_iel>;
ZEXobject_ref_t *inner_ref() {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::NodeDecl decl =
        zex::list("inner_ref_init", ZEXobject_kind_plist_nosearch, 4, {sizeof(IEl), iel_ref, name_of<IEl>, name_to<IEl>, nullptr},
                  zex::Callbacks{.create = InnerOps::create, .clear = InnerOps::clear});
    return zex::build(slot, decl);
}
ZEXobject_ref_t *nel_ref() {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::AttrDecl attrs[] = {zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(NEl, value), "value"),
                                              zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(NEl, after), "after")};
    static constexpr zex::ChildDecl children[] = {zex::child(ZEX_FIELD(NEl, inner), "inner", inner_ref)};
    static constexpr zex::NodeDecl decl = zex::map("nel_ref_init", attrs, children);
    return zex::build(slot, decl);
}
void init_nel(void *o, void *parent) {
    if (zex::init_header(o, parent, T_NEL, nel_ref, "init_nel", __LINE__))
        zex::init_header(&static_cast<NEl *>(o)->inner, o, T_INNER, inner_ref, "init_nel", __LINE__);
}
using OuterOps = PointerOps<Outer, NEl, 3, init_nel>;
ZEXobject_ref_t *outer_ref() {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::NodeDecl decl =
        zex::list("outer_ref_init", ZEXobject_kind_plist_nosearch, 3, {sizeof(NEl), nel_ref, name_of<NEl>, name_to<NEl>, nullptr},
                  zex::Callbacks{.create = OuterOps::create, .clear = OuterOps::clear});
    return zex::build(slot, decl);
}
ZEXobject_ref_t *nest_ref() {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::ChildDecl children[] = {zex::child(ZEX_FIELD(Nest, outer), "outer", outer_ref)};
    static constexpr zex::NodeDecl decl = zex::map("nest_ref_init", {}, children);
    return zex::build(slot, decl);
}
void init_nest(void *o, void *parent) {
    if (zex::init_header(o, parent, T_NEST, nest_ref, "init_nest", __LINE__))
        zex::init_header(&static_cast<Nest *>(o)->outer, o, T_OUTER, outer_ref, "init_nest", __LINE__);
}

using NestPtr = RecordPtr<Nest, init_nest>;

class NestedCompare : public ::testing::Test {
protected:
    void SetUp() override {
        reset_model();
        static std::vector<ZEXobject_type_record_t> reg;
        register_beside_model(reg, {
                                       {T_NEST, sizeof(Nest), nest_ref, nullptr, init_nest, "t__nest", "nest"},
                                       {T_OUTER, sizeof(Outer), outer_ref, nullptr, nullptr, "t__outer", "outer"},
                                       {T_NEL, sizeof(NEl), nel_ref, nullptr, init_nel, "t__nel", "nel"},
                                       {T_INNER, sizeof(Inner), inner_ref, nullptr, nullptr, "t__inner", "inner"},
                                       {T_IEL, sizeof(IEl), iel_ref, nullptr, init_iel, "t__iel", "iel"},
                                   });
        JsonPtr j(cJSON_Parse(R"({"outer":{"n1":{"value":1,"after":2,"inner":{"i1":{"value":3},"i2":{}}},)"
                              R"("n2":{"inner":{"i3":{"value":4}}},"n3":{"value":5}}})"),
                  &cJSON_Delete);
        ASSERT_TRUE(j);
        ASSERT_EQ(ZEXobject_json_parse(a.r, j.get(), a.r), 0);
        ASSERT_EQ(ZEXobject_config_copy(b.r, a.r, a.r, 0), 0);
        ASSERT_TRUE(a->outer.el[0] && a->outer.el[0]->inner.el[1]);
    }
    static int compared(const Nest *x, const Nest *y) { return ZEXobject_need_to_apply_check_all_units(x, y, x, y); }
    static int walked(const Nest *x, const Nest *y) {
        return plain_differ(reinterpret_cast<const uint8_t *>(x), reinterpret_cast<const uint8_t *>(y), nest_ref(),
                            ZEXOBJECT_UNITS_SET_ALL);
    }
    NestPtr a, b;
};

// Every byte of every element, in two ways, but the slot words: the
// compare answers what the plain walk answers.
TEST_F(NestedCompare, EveryByteChangeIsJudgedAsThePlainWalkJudgesIt) {
    EXPECT_EQ(compared(a.r, b.r), 0);
    int differ = 0, same = 0;
    auto sweep = [&](uint8_t *p, size_t n, size_t slots_at, size_t slots_size) {
        for (size_t k = 0; k < n; ++k) {
            if (k >= slots_at && k < slots_at + slots_size) continue;
            for (const uint8_t mask : {uint8_t{0x01}, uint8_t{0xA0}}) {
                p[k] ^= mask;
                const int plain = walked(a.r, b.r);
                EXPECT_EQ(compared(a.r, b.r), plain) << "byte " << k << " of " << n << " ^ " << +mask;
                EXPECT_EQ(compared(b.r, a.r), walked(b.r, a.r)) << "byte " << k << " of " << n << " ^ " << +mask;
                (plain ? differ : same) += 1;
                p[k] ^= mask;
            }
        }
    };
    // Packed slots: read by value.
    for (size_t k = 0; k < sizeof b->outer.el / sizeof(void *); ++k) {
        NEl *e = b->outer.el[k];
        if (!e) continue;
        sweep(reinterpret_cast<uint8_t *>(e), sizeof *e, offsetof(NEl, inner) + offsetof(Inner, el), sizeof e->inner.el);
        for (size_t j = 0; j < sizeof e->inner.el / sizeof(void *); ++j)
            if (IEl *i = e->inner.el[j]) sweep(reinterpret_cast<uint8_t *>(i), sizeof *i, 0, 0);
    }
    EXPECT_GT(differ, 50);
    EXPECT_GT(same, 50);
    EXPECT_EQ(compared(a.r, b.r), 0);
}

// Changes of the inner lists' slots, each with the answer it must give.
TEST_F(NestedCompare, InnerSlotChanges) {
    Inner &in = b->outer.el[0]->inner;
    swap_slots(&in.el[0], &in.el[1]);
    EXPECT_EQ(compared(a.r, b.r), 0) << "two elements swapped";
    swap_slots(&in.el[0], &in.el[1]);
    swap_slots(&in.el[1], &in.el[3]);
    EXPECT_EQ(compared(a.r, b.r), 0) << "an element moved to a free slot";
    swap_slots(&in.el[1], &in.el[3]);
    IEl *held = in.el[1];
    in.el[1] = nullptr;
    EXPECT_EQ(compared(a.r, b.r), 1) << "an element emptied out";
    EXPECT_EQ(compared(b.r, a.r), 1) << "an element emptied out";
    in.el[1] = held;
    held->h.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    EXPECT_EQ(compared(a.r, b.r), 1) << "an element taken out of use";
    held->h.obj_flags |= ZEXobject_flag_active;
    EXPECT_EQ(compared(a.r, b.r), 0);
}

}  // namespace

