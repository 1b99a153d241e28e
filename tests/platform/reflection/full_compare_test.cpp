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

}  // namespace
