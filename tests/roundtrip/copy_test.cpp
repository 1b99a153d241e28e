// Whole-root copies of a full configuration: the copy goes over the root in
// pieces and fixes its words as it goes, so every node of a copy, at any
// offset of the 87 MB root and in any heap element, must point into the copy
// and nowhere into its source.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <cjson/cJSON.h>

#include "element_alloc.hpp"
#include "fixture/block.hpp"

namespace {

using zex::test::captured;

const uint8_t *at(const void *p, uint32_t off) { return static_cast<const uint8_t *>(p) + off; }
void *parent_of(const void *node) {
    void *p;
    memcpy(&p, at(node, offsetof(ZEXobject_header_t, parent)), sizeof p);
    return p;
}
void *slot_of(const void *list, uint32_t off) {
    void *p;
    memcpy(&p, at(list, off), sizeof p);
    return p;
}
bool is_plist(const ZEXobject_ref_t *r) { return r->kind == ZEXobject_kind_plist || r->kind == ZEXobject_kind_plist_nosearch; }

// Walks a source record and its copy side by side through the descriptors
// and counts what does not hold.
struct Walk {
    const uint8_t *src_root, *dst_root;
    size_t root_size;
    Walk(const uint8_t *s, const uint8_t *d, size_t size) : src_root(s), dst_root(d), root_size(size) {}
    size_t nodes = 0, elements = 0, faults = 0;
    std::string first;

    bool in_src(const void *p) const {
        const auto *b = static_cast<const uint8_t *>(p);
        return b >= src_root && b < src_root + root_size;
    }
    void fault(const std::string &what) {
        if (!faults++) first = what;
    }
    // Where the copy's parent word must point: the same place of the copy
    // when the source's points into the source root, else the same word.
    void node(const void *s, const void *d, const ZEXobject_ref_t *ref, const void *d_parent) {
        ++nodes;
        if (parent_of(d) != d_parent)
            fault("parent word of the node at " + std::to_string(static_cast<const uint8_t *>(s) - src_root));
        if (!ref) return;
        if (is_plist(ref)) {
            for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
                const void *se = slot_of(s, ref->obj[i].offset), *de = slot_of(d, ref->obj[i].offset);
                if (!se) {
                    if (de) fault("an empty slot of the copy holds an element");
                    continue;
                }
                ++elements;
                if (!de || de == se || in_src(de)) {
                    fault("a slot of the copy does not hold a copy of its element");
                    continue;
                }
                if (memcmp(at(se, 0), at(de, 0), offsetof(ZEXobject_header_t, parent)) != 0)
                    fault("an element copy has another type or flags");
                node_below(se, de, ref->obj[i].ref, d);
            }
            return;
        }
        for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
            const ZEXobject_obj_t &o = ref->obj[i];
            if (!o.ref) continue;
            const void *sc = at(s, o.offset), *dc = at(d, o.offset);
            void *sp = parent_of(sc);
            const void *expect = in_src(sp) ? dst_root + (static_cast<const uint8_t *>(sp) - src_root) : sp;
            node(sc, dc, o.ref, expect);
        }
    }
    // A heap element: its own header points at the copy's list, every node
    // inside it into the element's copy.
    void node_below(const void *se, const void *de, const ZEXobject_ref_t *ref, const void *d_list) {
        ++nodes;
        if (parent_of(de) != d_list) fault("parent word of an element copy");
        if (!ref) return;
        const ZEXobject_type_record_t *t = ZEXobject_type_record_get(static_cast<const ZEXobject_header_t *>(se)->type);
        if (!t) return fault("an element of no known type");
        Walk inner(static_cast<const uint8_t *>(se), static_cast<const uint8_t *>(de), t->size);
        if (is_plist(ref)) {
            inner.node(se, de, ref, d_list);
        } else {
            for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
                const ZEXobject_obj_t &o = ref->obj[i];
                if (!o.ref) continue;
                void *sp = parent_of(at(se, o.offset));
                inner.node(at(se, o.offset), at(de, o.offset), o.ref,
                           inner.in_src(sp) ? inner.dst_root + (static_cast<const uint8_t *>(sp) - inner.src_root) : sp);
            }
        }
        nodes += inner.nodes;
        elements += inner.elements;
        if (inner.faults && !faults) first = inner.first;
        faults += inner.faults;
    }
};

// The first element of a pointer list below node n (descriptor order) whose
// type has attributes.
void *first_element(void *n, const ZEXobject_ref_t *ref, const ZEXobject_ref_t **eref) {
    if (!ref) return nullptr;
    for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
        const ZEXobject_obj_t &o = ref->obj[i];
        if (is_plist(ref)) {
            void *e = slot_of(n, o.offset);
            if (e && o.ref && o.ref->attr_cnt) return *eref = o.ref, e;
            continue;
        }
        if (void *e = first_element(static_cast<uint8_t *>(n) + o.offset, o.ref, eref)) return e;
        if (ref->kind >= ZEXobject_kind_list) break;  // inline elements share one descriptor: the first one serves
    }
    return nullptr;
}

class RootCopyTest : public zex::test::PrefixedBlockTest {
protected:
    // Copies the candidate to the temporary root and walks both.
    Walk copied() {
        EXPECT_EQ(ZEXconfig_root_copy(&cfgs()->temporary, candidate()), 0);
        Walk w(reinterpret_cast<const uint8_t *>(candidate()), reinterpret_cast<const uint8_t *>(&cfgs()->temporary),
               sizeof(ZEXconfig_root_t));
        w.node(candidate(), &cfgs()->temporary, ZEXobject_ref_get(candidate()), parent_of(&cfgs()->temporary));
        return w;
    }
};

TEST_F(RootCopyTest, EveryWordOfACopyPointsIntoTheCopy) {
    ZEXobject_error_description err{};
    ASSERT_EQ(ZEXconfig_load(cfgs(), ZEX_ROUNDTRIP_FIXTURE, ZEXCONFIG_CANDIDATE, 1, &err), 0) << err.text << captured();
    // Twice: the second copy goes over a root that holds elements of its own,
    // which it must free and replace.
    for (int round = 0; round < 2; ++round) {
        const Walk w = copied();
        EXPECT_EQ(w.faults, 0u) << "round " << round << ": " << w.first;
        EXPECT_GT(w.elements, 50u);  // the fixture's pointer-list elements were all visited
        EXPECT_GT(w.nodes, 100000u);
        EXPECT_EQ(ZEXobject_need_to_apply_check_all_units(candidate(), &cfgs()->temporary, nullptr, nullptr), 0);
    }
    // The copy shares nothing with its source: emptying the source leaves it whole.
    const Walk before = copied();
    zex::test::reset_root(candidate());
    EXPECT_EQ(ZEXconfig_root_copy(candidate(), &cfgs()->temporary), 0);
    const Walk after = copied();
    EXPECT_EQ(after.faults, 0u) << after.first;
    EXPECT_EQ(after.elements, before.elements);
    EXPECT_EQ(after.nodes, before.nodes);
}

// The full comparison answers the same as the copy's walk says: a change in
// any one place of a copy, on either side, is seen.
TEST_F(RootCopyTest, AFullCompareSeesOneChangedValueAnywhere) {
    ZEXobject_error_description err{};
    ASSERT_EQ(ZEXconfig_load(cfgs(), ZEX_ROUNDTRIP_FIXTURE, ZEXCONFIG_CANDIDATE, 1, &err), 0) << err.text << captured();
    ZEXconfig_root_t *t = &cfgs()->temporary;
    struct Case {
        const char *what;
        bool (*change)(ZEXconfig_root_t *);
    };
    // Each case finds its place by the descriptors, in a heap element or deep
    // in the root, and changes one stored byte there.
    const Case cases[] = {
        {"an element of the first pointer list that holds one",
         [](ZEXconfig_root_t *r) {
             const ZEXobject_ref_t *er = nullptr;
             void *e = first_element(r, ZEXobject_ref_get(r), &er);
             if (!e) return false;
             static_cast<uint8_t *>(e)[er->attr[0].offset] ^= 1;
             return true;
         }},
        {"last attribute of the root's last child",
         [](ZEXconfig_root_t *r) {
             const ZEXobject_ref_t *ref = ZEXobject_ref_get(r);
             for (uint32_t i = ref->obj_cnt; i-- > 0;) {
                 const ZEXobject_ref_t *c = ref->obj[i].ref;
                 if (!c || !c->attr_cnt || c->kind >= ZEXobject_kind_list) continue;
                 const ZEXobject_attr_t &a = c->attr[c->attr_cnt - 1];
                 reinterpret_cast<uint8_t *>(r)[ref->obj[i].offset + a.offset] ^= 1;
                 return true;
             }
             return false;
         }},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(ZEXconfig_root_copy(t, candidate()), 0);
        ASSERT_EQ(ZEXobject_need_to_apply_check_all_units(candidate(), t, nullptr, nullptr), 0) << c.what;
        ASSERT_TRUE(c.change(t)) << c.what;
        EXPECT_EQ(ZEXobject_need_to_apply_check_all_units(candidate(), t, nullptr, nullptr), 1) << c.what;
        EXPECT_EQ(ZEXobject_need_to_apply_check_all_units(t, candidate(), nullptr, nullptr), 1) << c.what;
    }
}

// Every element pointer below node n, in walk order (pointer lists and the
// lists inside their elements).
void elements_below(const void *n, const ZEXobject_ref_t *ref, std::vector<const void *> &out) {
    if (!ref) return;
    for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
        const ZEXobject_obj_t &o = ref->obj[i];
        if (is_plist(ref)) {
            const void *e = slot_of(n, o.offset);
            if (!e) continue;
            out.push_back(e);
            elements_below(e, o.ref, out);
            continue;
        }
        elements_below(at(n, o.offset), o.ref, out);
    }
}
std::vector<const void *> elements_of(const ZEXconfig_root_t *r) {
    std::vector<const void *> out;
    elements_below(r, ZEXobject_ref_get(r), out);
    return out;
}

// Takes every second element of every pointer list below node n out
// through its list's clear callback; answers how many went.
size_t thin_out(void *n, const ZEXobject_ref_t *ref) {
    if (!ref) return 0;
    size_t gone = 0;
    bool odd = false;
    for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
        const ZEXobject_obj_t &o = ref->obj[i];
        if (!is_plist(ref)) {
            gone += thin_out(static_cast<uint8_t *>(n) + o.offset, o.ref);
            continue;
        }
        void *e = slot_of(n, o.offset);
        if (!e) continue;
        if ((odd = !odd)) {
            gone += thin_out(e, o.ref);
            continue;
        }
        if (ref->clear) ref->clear(n, i);
        else ZEXobject_clear(e), free(e);
        memset(static_cast<uint8_t *>(n) + o.offset, 0, sizeof e);
        ++gone;
    }
    return gone;
}

// The configuration of a root as its fill writes it.
std::string text_of(const ZEXconfig_root_t *r) {
    cJSON *obj = cJSON_CreateObject();
    EXPECT_EQ(ZEXobject_json_fill_full(r, zex::test::block(), nullptr, obj, 0), 0);
    char *t = cJSON_PrintUnformatted(obj);
    std::string out = t ? t : "";
    free(t);
    cJSON_Delete(obj);
    return out;
}

// A copy of src over a destination that held a copy of before.
struct CopyCase {
    const char *what;
    ZEXconfig_root_t *before, *src;
};

// A copy over a root of any other shape (fewer, more or no elements, or the
// same ones) makes it what a copy into an empty root makes it, takes the
// elements the destination held again where the source fills their slot,
// and leaves the source as it was.
TEST_F(RootCopyTest, ACopyOverAnyShapeEqualsACopyIntoAnEmptyRoot) {
    ZEXobject_error_description err{};
    ASSERT_EQ(ZEXconfig_load(cfgs(), ZEX_ROUNDTRIP_FIXTURE, ZEXCONFIG_CANDIDATE, 1, &err), 0) << err.text << captured();
    ZEXconfig_root_t *full = running(), *fewer = candidate(), *dst = temporary();
    ASSERT_EQ(ZEXconfig_root_copy(full, candidate()), 0);
    ASSERT_GT(thin_out(fewer, ZEXobject_ref_get(fewer)), 20u);
    const CopyCase cases[] = {
        {"empty to full", default_root(), full},   {"full to empty", full, default_root()},
        {"full to the same", full, full},          {"full to fewer", full, fewer},
        {"fewer to full", fewer, full},            {"fewer to the same", fewer, fewer},
    };
    ZEXconfig_root_t *empty = static_cast<ZEXconfig_root_t *>(calloc(1, sizeof(ZEXconfig_root_t)));
    ASSERT_TRUE(empty);
    for (const CopyCase &c : cases) {
        SCOPED_TRACE(c.what);
        zex::test::reset_root(dst);
        ASSERT_EQ(ZEXconfig_root_copy(dst, c.before), 0);
        ZEXconfig_init_root(empty);
        ASSERT_EQ(ZEXconfig_root_copy(empty, c.src), 0);
        const std::string src_text = text_of(c.src);
        const std::vector<const void *> src_elements = elements_of(c.src), held = elements_of(dst);
        ASSERT_EQ(ZEXconfig_root_copy(dst, c.src), 0);
        EXPECT_EQ(text_of(dst), text_of(empty));
        EXPECT_EQ(ZEXobject_need_to_apply_check_all_units(dst, empty, nullptr, nullptr), 0);
        EXPECT_EQ(ZEXobject_need_to_apply_check_all_units(empty, dst, nullptr, nullptr), 0);
        Walk w(reinterpret_cast<const uint8_t *>(c.src), reinterpret_cast<const uint8_t *>(dst), sizeof(ZEXconfig_root_t));
        w.node(c.src, dst, ZEXobject_ref_get(c.src), parent_of(dst));
        EXPECT_EQ(w.faults, 0u) << w.first;
        EXPECT_EQ(w.elements, src_elements.size());
        // Two roots of one shape: every element of the destination was taken again.
        if (c.before == c.src) {
            EXPECT_EQ(elements_of(dst), held);
        }
        EXPECT_EQ(text_of(c.src), src_text);
        EXPECT_EQ(elements_of(c.src), src_elements);
        ZEXobject_clear(empty);
    }
    free(empty);
}

// The bytes of record d that differ from those of its source s (size bytes),
// parent words aside, counted by stretch: pointer slots by whether they hold
// an element, and each element's copy against its source in turn.
void holes_of(const ZEXobject_ref_t *ref, uint32_t off, std::vector<std::pair<uint32_t, uint32_t>> &holes,
              std::vector<std::pair<uint32_t, const ZEXobject_ref_t *>> &slots) {
    holes.push_back({off + offsetof(ZEXobject_header_t, parent), off + sizeof(ZEXobject_header_t)});
    if (!ref) return;
    for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
        const ZEXobject_obj_t &o = ref->obj[i];
        if (is_plist(ref)) {
            holes.push_back({off + o.offset, off + o.offset + static_cast<uint32_t>(sizeof(void *))});
            slots.push_back({off + o.offset, o.ref});
        } else if (o.ref) {
            holes_of(o.ref, off + o.offset, holes, slots);
        }
    }
}
size_t bytes_apart(const uint8_t *s, const uint8_t *d, size_t size, const ZEXobject_ref_t *ref) {
    std::vector<std::pair<uint32_t, uint32_t>> holes;
    std::vector<std::pair<uint32_t, const ZEXobject_ref_t *>> slots;
    holes_of(ref, 0, holes, slots);
    std::sort(holes.begin(), holes.end());
    size_t apart = 0, done = 0;
    for (const auto &[from, to] : holes) {
        if (from > done) apart += memcmp(s + done, d + done, from - done) != 0;
        done = std::max<size_t>(done, to);
    }
    if (size > done) apart += memcmp(s + done, d + done, size - done) != 0;
    for (const auto &[off, eref] : slots) {
        const uint8_t *se = static_cast<const uint8_t *>(slot_of(s, off)), *de = static_cast<const uint8_t *>(slot_of(d, off));
        if (!se != !de) {
            ++apart;
            continue;
        }
        if (!se || !eref) continue;
        const ZEXobject_type_record_t *t = ZEXobject_type_record_get(static_cast<const ZEXobject_header_t *>(static_cast<const void *>(se))->type);
        if (!t) return apart + 1;
        apart += bytes_apart(se, de, t->size, eref);
    }
    return apart;
}

// Moves the first element of every pointer list below node n to the list's
// last slot when that one is free, so that a long run of empty slots comes
// before it; answers how many moved.
size_t spread_out(void *n, const ZEXobject_ref_t *ref) {
    if (!ref) return 0;
    size_t moved = 0;
    if (!is_plist(ref)) {
        for (uint32_t i = 0; i < ref->obj_cnt; ++i)
            moved += spread_out(static_cast<uint8_t *>(n) + ref->obj[i].offset, ref->obj[i].ref);
        return moved;
    }
    const uint32_t last = ref->obj_cnt - 1;
    for (uint32_t i = 0; i < ref->obj_cnt; ++i)
        if (void *e = slot_of(n, ref->obj[i].offset)) moved += spread_out(e, ref->obj[i].ref);
    uint32_t first = 0;
    while (first < last && !slot_of(n, ref->obj[first].offset)) ++first;
    if (first + 64 < last && !slot_of(n, ref->obj[last].offset) && ref->obj[last].offset == ref->obj[first].offset + 4 * (last - first)) {
        uint8_t *base = static_cast<uint8_t *>(n);
        memcpy(base + ref->obj[last].offset, base + ref->obj[first].offset, sizeof(void *));
        memset(base + ref->obj[first].offset, 0, sizeof(void *));
        ++moved;
    }
    return moved;
}

// New elements of a copy come in memory that holds no zeros.
struct PoisonedAlloc {
    static void *alloc(size_t n) {
        void *p = malloc(n);
        return p ? memset(p, 0xA5, n) : nullptr;
    }
    zex::refl::ElementAlloc saved = zex::refl::element_alloc();
    PoisonedAlloc() { zex::refl::element_alloc() = alloc; }
    ~PoisonedAlloc() { zex::refl::element_alloc() = saved; }
};

// A copy passes over the slot runs that are empty on both sides. Whatever the
// runs between the elements, and whether the destination held elements in
// them or not, the copy equals its source byte for byte outside the parent
// words, and each element's copy its source.
TEST_F(RootCopyTest, ACopyEqualsItsSourceByteForByteWhereverItsElementsLie) {
    ZEXobject_error_description err{};
    ASSERT_EQ(ZEXconfig_load(cfgs(), ZEX_ROUNDTRIP_FIXTURE, ZEXCONFIG_CANDIDATE, 1, &err), 0) << err.text << captured();
    ZEXconfig_root_t *full = running(), *spread = candidate(), *dst = temporary();
    ASSERT_EQ(ZEXconfig_root_copy(full, candidate()), 0);
    ASSERT_GT(spread_out(spread, ZEXobject_ref_get(spread)), 10u);
    const PoisonedAlloc poisoned;
    const CopyCase cases[] = {
        {"empty to spread", default_root(), spread}, {"full to spread", full, spread},
        {"spread to full", spread, full},            {"spread to the same", spread, spread},
        {"spread to empty", spread, default_root()},
    };
    for (const CopyCase &c : cases) {
        SCOPED_TRACE(c.what);
        zex::test::reset_root(dst);
        ASSERT_EQ(ZEXconfig_root_copy(dst, c.before), 0);
        ASSERT_EQ(ZEXconfig_root_copy(dst, c.src), 0);
        EXPECT_EQ(bytes_apart(reinterpret_cast<const uint8_t *>(c.src), reinterpret_cast<const uint8_t *>(dst),
                              sizeof(ZEXconfig_root_t), ZEXobject_ref_get(c.src)),
                  0u);
        Walk w(reinterpret_cast<const uint8_t *>(c.src), reinterpret_cast<const uint8_t *>(dst), sizeof(ZEXconfig_root_t));
        w.node(c.src, dst, ZEXobject_ref_get(c.src), parent_of(dst));
        EXPECT_EQ(w.faults, 0u) << w.first;
        EXPECT_EQ(ZEXobject_need_to_apply_check_all_units(dst, c.src, nullptr, nullptr), 0);
    }
}

}  // namespace
