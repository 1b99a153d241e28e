// The header and pointer-slot offsets a descriptor's facts give the walks.
// A node type inside another reads them from the arrays of the record whose
// facts were worked out with its own, at the first place the type has there:
// they must be the type's own wherever it lies, whichever descriptor is
// forgotten afterwards, and when children of a record overlap.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "internal.hpp"

using zex::refl::Meta;
using zex::refl::meta;
using zex::refl::meta_forget;

namespace {

struct Node {
    ZEXobject_attr_t attr{};
    std::vector<ZEXobject_obj_t> objs;
    ZEXobject_ref_t ref{};
};

// A leaf of `size` bytes: its one attribute ends the record.
void leaf(Node &n, uint32_t size) {
    n.attr.type = ZEXOBJ_T_U32;
    n.attr.offset = size - 4;
    n.attr.size = 4;
    n.ref.kind = ZEXobject_kind_leaf;
    n.ref.attr = &n.attr;
    n.ref.attr_cnt = 1;
}
// A map of the given children, each at its offset.
void map(Node &n, std::vector<std::pair<uint32_t, Node *>> children) {
    for (const auto &[offset, c] : children) {
        ZEXobject_obj_t o{};
        o.kind = ZEXOBJECT_CHILD_KIND_NAMED;
        o.offset = offset;
        o.ref = &c->ref;
        n.objs.push_back(o);
    }
    n.ref.kind = ZEXobject_kind_map;
    n.ref.obj = n.objs.data();
    n.ref.obj_cnt = static_cast<uint32_t>(n.objs.size());
}

std::vector<uint32_t> headers(const Meta &m) {
    std::vector<uint32_t> out;
    for (uint32_t h : m.headers) out.push_back(h);
    return out;
}
using Run = std::tuple<uint32_t, uint32_t, uint32_t, uint32_t, const ZEXobject_ref_t *>;
std::vector<Run> slots(const Meta &m) {
    std::vector<Run> out;
    for (const Meta::Slots &s : m.slots) out.emplace_back(s.offset, s.count, s.list_offset, s.index, s.list_ref);
    return out;
}

// outer: inner at 9 and at 55, leaf at 101; inner: leaf at 9, plist at 25,
// whose three slots (at 9, 13, 17 in it) hold elements of type el.
struct Types {
    Node leaf16, el, plist, inner, outer;
    Types() {
        leaf(leaf16, 16);
        leaf(el, 16);
        for (uint32_t i = 0; i < 3; ++i) {
            ZEXobject_obj_t o{};
            o.kind = ZEXobject_kind_plist;
            o.offset = 9 + 4 * i;
            o.ref = &el.ref;
            plist.objs.push_back(o);
        }
        plist.ref.kind = ZEXobject_kind_plist;
        plist.ref.obj = plist.objs.data();
        plist.ref.obj_cnt = 3;
        map(inner, {{9, &leaf16}, {25, &plist}});
        map(outer, {{9, &inner}, {55, &inner}, {101, &leaf16}});
        forget();  // facts kept for records that lay here before
    }
    void forget() {
        for (Node *n : {&leaf16, &el, &plist, &inner, &outer}) meta_forget(&n->ref);
    }
    ~Types() { forget(); }
    void expect_inner_types() const {
        EXPECT_EQ(headers(meta(&inner.ref)), (std::vector<uint32_t>{0, 9, 25}));
        EXPECT_EQ(slots(meta(&inner.ref)), (std::vector<Run>{{34, 3, 25, 0, &plist.ref}}));
        EXPECT_EQ(headers(meta(&plist.ref)), (std::vector<uint32_t>{0}));
        EXPECT_EQ(slots(meta(&plist.ref)), (std::vector<Run>{{9, 3, 0, 0, &plist.ref}}));
        EXPECT_EQ(headers(meta(&leaf16.ref)), (std::vector<uint32_t>{0}));
        EXPECT_TRUE(slots(meta(&leaf16.ref)).empty());
    }
    void expect_outer() const {
        EXPECT_EQ(headers(meta(&outer.ref)), (std::vector<uint32_t>{0, 9, 18, 34, 55, 64, 80, 101}));
        EXPECT_EQ(slots(meta(&outer.ref)), (std::vector<Run>{{43, 3, 34, 0, &plist.ref}, {89, 3, 80, 0, &plist.ref}}));
    }
};

TEST(MetaLayout, NestedTypesKeepTheirOffsetsWhenTheOuterTypeIsForgotten) {
    Types t;
    t.expect_outer();  // asked first: the inner types' facts are worked out inside
    t.expect_inner_types();
    // The outer type's arrays held the inner types' offsets: after it is
    // forgotten, memory of that size taken again and overwritten, they are
    // still read right (a sanitizer build sees any read of freed arrays).
    meta_forget(&t.outer.ref);
    std::vector<std::vector<uint32_t>> junk;
    for (int i = 0; i < 64; ++i) junk.emplace_back(8 + i % 4, 0xA5A5A5A5u);
    t.expect_inner_types();
    // Asked again, the outer type takes the inner types' offsets as they are.
    t.expect_outer();
    // An inner type forgotten and asked alone gets arrays of its own, the same.
    meta_forget(&t.inner.ref);
    t.expect_inner_types();
    t.expect_outer();
}

// Children that overlap mingle their offsets in the record's arrays, which
// are sorted: there no child's offsets lie side by side, so each keeps
// arrays of its own.
TEST(MetaLayout, OverlappingChildrenKeepTheirOwnOffsets) {
    Node leaf16, a, b, outer;
    leaf(leaf16, 16);
    map(a, {{20, &leaf16}});  // headers 0 and 20
    leaf(b, 16);
    map(outer, {{9, &a}, {19, &b}});  // b's header between a's two
    for (Node *n : {&leaf16, &a, &b, &outer}) meta_forget(&n->ref);
    EXPECT_EQ(headers(meta(&outer.ref)), (std::vector<uint32_t>{0, 9, 19, 29}));
    EXPECT_EQ(headers(meta(&a.ref)), (std::vector<uint32_t>{0, 20}));
    EXPECT_EQ(headers(meta(&b.ref)), (std::vector<uint32_t>{0}));
    EXPECT_EQ(headers(meta(&leaf16.ref)), (std::vector<uint32_t>{0}));
    for (Node *n : {&leaf16, &a, &b, &outer}) meta_forget(&n->ref);
}

}  // namespace
