// A record made from its template equals the one its init makes at the same
// place under the same parent, byte for byte, with the same marks on the
// ancestors, while a scope is open; the template follows the parent's type
// and, from one scope to the next, what the init reads elsewhere; an init
// that differs each time, or no scope, gets no template.
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/index_scope.hpp"
#include "core/record_template.hpp"
#include "fixture/block.hpp"
#include "marks.hpp"
#include "zex_board.h"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"

namespace {

// A small record with nodes at odd offsets: the record's own header, a child
// node whose parent is the record, a grandchild whose parent is the child,
// a word pointing at the child's middle, and values drawn from the parent's
// type, a setting and (for the unfit kind) a count of inits.
struct __attribute__((packed)) Rec {
    ZEXobject_header_t hdr;
    uint8_t odd;
    ZEXobject_header_t child;
    uint32_t from_parent;
    ZEXobject_header_t grandchild;
    void *inner;
    char setting[16];
    uint32_t count;
};

std::string g_setting = "first";
uint32_t g_inits = 0;
bool g_count_inits = false;

// A node's header as an init sets it.
void head(ZEXobject_header_t *h, uint32_t type, void *parent) {
    h->type = type;
    h->parent = parent;
    zex::mark_changed(h);
}

void init_rec(void *o, void *parent) {
    auto *r = static_cast<Rec *>(o);
    head(&r->hdr, 7, parent);
    r->odd = 0x5A;
    head(&r->child, 8, r);
    r->from_parent = parent ? static_cast<const ZEXobject_header_t *>(parent)->type * 3 : 0;
    head(&r->grandchild, 9, &r->child);
    r->inner = reinterpret_cast<uint8_t *>(&r->child) + 3;
    snprintf(r->setting, sizeof r->setting, "%s", g_setting.c_str());
    r->count = g_count_inits ? ++g_inits : 0;
}

// A chain of two ancestors for the record.
struct Ancestors {
    ZEXobject_header_t top{}, list{};
    explicit Ancestors(uint32_t list_type) {
        top.type = 1;
        list.type = list_type;
        list.parent = &top;
    }
};

// What the template makes at `at` (first filled with garbage) under the
// ancestors (first unmarked), and what the init makes there of zeroed
// bytes, each with the ancestors' flags after.
struct Made {
    std::vector<uint8_t> bytes;
    uint8_t list_flags, top_flags;
    bool made;
};
template <class Make>
Made run(void *at, size_t size, Ancestors &a, Make make, uint8_t fill = 0xA5) {
    a.list.obj_flags = a.top.obj_flags = 0;
    memset(at, fill, size);
    Made m{};
    m.made = make(at, &a.list);
    m.bytes.assign(static_cast<uint8_t *>(at), static_cast<uint8_t *>(at) + size);
    m.list_flags = a.list.obj_flags;
    m.top_flags = a.top.obj_flags;
    return m;
}
Made by_init(void *at, size_t size, Ancestors &a, zex::core::RecordTemplate::Init init) {
    return run(at, size, a, [&](void *p, void *parent) {
        memset(p, 0, size);
        init(p, parent);
        return true;
    });
}

TEST(RecordTemplateTest, MakesWhatTheInitMakes) {
    void *place = malloc(sizeof(Rec));
    ASSERT_NE(place, nullptr);
    zex::core::RecordTemplate t(sizeof(Rec), init_rec);
    const struct {
        const char *what;
        bool new_scope;
        uint32_t list_type;
        const char *setting;
    } steps[] = {
        {"first", true, 20, "first"},
        {"again", false, 20, "first"},
        {"another parent type", false, 21, "first"},
        {"another setting, another scope", true, 21, "second"},
        {"back", true, 20, "first"},
    };
    std::optional<zex::core::IndexScope> scope;
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        g_setting = s.setting;
        if (s.new_scope) {
            scope.reset();
            scope.emplace();
        }
        Ancestors a(s.list_type);
        // Over garbage the whole template is written; over zeros (a fresh
        // calloc) only its non-zero runs and moved words.
        for (const bool zeroed : {false, true}) {
            SCOPED_TRACE(zeroed ? "zeroed" : "garbage");
            const Made made = run(
                place, sizeof(Rec), a, [&](void *p, void *parent) { return t.make(p, parent, zeroed); },
                zeroed ? 0 : 0xA5);
            ASSERT_TRUE(made.made);
            const Made init = by_init(place, sizeof(Rec), a, init_rec);
            EXPECT_EQ(made.bytes, init.bytes);
            EXPECT_EQ(made.list_flags, init.list_flags);
            EXPECT_EQ(made.top_flags, init.top_flags);
        }
        const Made copy = run(place, sizeof(Rec), a, [&](void *p, void *parent) { return t.make(p, parent); });
        // The bytes do depend on the place, the parent and what the init reads.
        const auto *r = reinterpret_cast<const Rec *>(copy.bytes.data());
        EXPECT_EQ(r->hdr.parent, &a.list);
        EXPECT_EQ(r->child.parent, place);
        EXPECT_EQ(r->inner, static_cast<uint8_t *>(place) + offsetof(Rec, child) + 3);
        EXPECT_EQ(r->from_parent, s.list_type * 3);
        EXPECT_STREQ(r->setting, s.setting);
        EXPECT_NE(copy.top_flags & ZEXobject_flag_child_changed, 0);
    }
    scope.reset();
    // Outside a scope the caller runs the init.
    Ancestors a(20);
    EXPECT_FALSE(t.make(place, &a.list));
    free(place);
    g_setting = "first";
}

TEST(RecordTemplateTest, AnInitThatDiffersEachTimeHasNoTemplate) {
    g_count_inits = true;
    Rec r{};
    ZEXobject_header_t parent{};
    zex::core::RecordTemplate t(sizeof(Rec), init_rec);
    const zex::core::IndexScope scope;
    EXPECT_FALSE(t.make(&r, &parent));
    EXPECT_FALSE(t.make(&r, &parent));
    g_count_inits = false;
}

// A header and a tail of a few bytes that holds a word pointing into the
// record at one offset and a value at another, each at every offset the
// tail has (at its very end too, with tails that end inside an eight-byte
// block): the scans that find the template's moved words and non-zero
// runs step over alike and zero stretches a block at a time, and every
// place must come out as the init makes it.
size_t g_word_at = 0, g_value_at = 0;
void init_tail(void *o, void *parent) {
    auto *h = static_cast<ZEXobject_header_t *>(o);
    head(h, 7, parent);
    uint8_t *tail = static_cast<uint8_t *>(o) + sizeof *h;
    const auto inner = reinterpret_cast<uintptr_t>(o) + 1;
    memcpy(tail + g_word_at, &inner, sizeof inner);
    if (g_value_at + sizeof inner <= g_word_at || g_value_at >= g_word_at + sizeof inner) tail[g_value_at] = 0x3C;
}

TEST(RecordTemplateTest, WordsAndValuesAtEveryOffsetOfTheTail) {
    const zex::core::IndexScope scope;
    for (const size_t tail : {sizeof(uintptr_t), size_t{5}, size_t{8}, size_t{11}, size_t{17}, size_t{24}}) {
        const size_t size = sizeof(ZEXobject_header_t) + tail;
        std::vector<uint8_t> place(size);
        for (g_word_at = 0; g_word_at + sizeof(uintptr_t) <= tail; ++g_word_at) {
            for (g_value_at = 0; g_value_at < tail; ++g_value_at) {
                zex::core::RecordTemplate t(size, init_tail);
                Ancestors a(20);
                for (const bool zeroed : {false, true}) {
                    const Made made = run(
                        place.data(), size, a, [&](void *p, void *parent) { return t.make(p, parent, zeroed); },
                        zeroed ? 0 : 0xA5);
                    const Made init = by_init(place.data(), size, a, init_tail);
                    EXPECT_TRUE(made.made) << "tail " << tail << " word " << g_word_at << " value " << g_value_at;
                    EXPECT_EQ(made.bytes, init.bytes) << "tail " << tail << " word " << g_word_at << " value " << g_value_at;
                }
                if (HasFailure()) return;
            }
        }
    }
}

// A record of two pages that are mostly zeros: a header, a long stretch of
// zeros, a value, another long stretch, a child node at the end.
struct __attribute__((packed)) Sparse {
    ZEXobject_header_t hdr;
    uint8_t gap1[3000];
    uint16_t value;
    uint8_t gap2[3001];
    ZEXobject_header_t child;
};

void init_sparse(void *o, void *parent) {
    auto *r = static_cast<Sparse *>(o);
    head(&r->hdr, 7, parent);
    r->value = 0x0102;
    head(&r->child, 8, r);
}

// Over zeros the make writes no byte far from the template's non-zero ones
// (the pages between stay untouched), and what it writes is the init.
TEST(RecordTemplateTest, OverZerosOnlyTheNonZeroRunsAreWritten) {
    const zex::core::IndexScope scope;
    zex::core::RecordTemplate t(sizeof(Sparse), init_sparse);
    Ancestors a(20);
    std::vector<uint8_t> place(sizeof(Sparse), 0);
    // Markers deep inside the stretches of zeros, which a whole copy
    // would wipe.
    const size_t markers[] = {offsetof(Sparse, gap1) + 100, offsetof(Sparse, gap1) + 2800,
                              offsetof(Sparse, gap2) + 1500};
    for (size_t m : markers) place[m] = 0x5C;
    ASSERT_TRUE(t.make(place.data(), &a.list, true));
    for (size_t m : markers) {
        EXPECT_EQ(place[m], 0x5C) << m;
        place[m] = 0;
    }
    // The init made at the same place (the child's parent points there).
    const std::vector<uint8_t> made(place);
    std::fill(place.begin(), place.end(), 0);
    init_sparse(place.data(), &a.list);
    EXPECT_EQ(made, place);
    // Over garbage the whole record is written.
    std::fill(place.begin(), place.end(), 0x5C);
    ASSERT_TRUE(t.make(place.data(), &a.list));
    EXPECT_EQ(made, place);
}

// A header and two values, each after a stretch of zeros, and a stretch of
// zeros at the end, of every length about the ones the make treats apart (a
// gap short enough to be copied with its neighbours, and one long enough to
// be cleared on its own, over bytes that held anything): over garbage of any
// kind every byte of every stretch comes out zero and every value as the
// init sets it.
std::vector<size_t> g_values_at;
void init_spaced(void *o, void *parent) {
    head(static_cast<ZEXobject_header_t *>(o), 7, parent);
    for (const size_t at : g_values_at) static_cast<uint8_t *>(o)[at] = 0x3C;
}

TEST(RecordTemplateTest, StretchesOfZerosOfEveryLengthOverGarbage) {
    const zex::core::IndexScope scope;
    const size_t gaps[] = {1, 31, 32, 33, 700, 1023, 1024, 1025, 3000};
    for (const size_t first : gaps) {
        for (const size_t second : gaps) {
            for (const size_t tail : {size_t{0}, size_t{1}, size_t{1023}, size_t{1024}, size_t{1100}}) {
                const size_t v1 = sizeof(ZEXobject_header_t) + first, v2 = v1 + 1 + second, size = v2 + 1 + tail;
                g_values_at = {v1, v2};
                zex::core::RecordTemplate t(size, init_spaced);
                Ancestors a(20);
                std::vector<uint8_t> place(size);
                for (const uint8_t fill : {uint8_t{0xA5}, uint8_t{0xFF}, uint8_t{0x01}}) {
                    const Made made = run(
                        place.data(), size, a, [&](void *p, void *parent) { return t.make(p, parent, false); }, fill);
                    const Made init = by_init(place.data(), size, a, init_spaced);
                    ASSERT_TRUE(made.made);
                    EXPECT_EQ(made.bytes, init.bytes)
                        << "gaps " << first << ", " << second << ", tail " << tail << ", over " << int{fill};
                }
                if (HasFailure()) return;
            }
        }
    }
    g_values_at.clear();
}

// Values that start at every place within a line, far enough apart to be
// runs of their own, and a word pointing into the record after each: a
// record made at any alignment of its place (the records are packed, and a
// list's slots lie at any offset) is what the init makes there, over
// garbage and over zeros.
void init_lined(void *o, void *parent) {
    auto *r = static_cast<uint8_t *>(o);
    head(static_cast<ZEXobject_header_t *>(o), 7, parent);
    for (const size_t at : g_values_at) {
        r[at] = 0x3C;
        const auto inner = reinterpret_cast<uintptr_t>(r + at);
        memcpy(r + at + 3, &inner, sizeof inner);
    }
}

TEST(RecordTemplateTest, RunsAtEveryPlaceOfALineAndRecordsAtAnyAlignment) {
    const zex::core::IndexScope scope;
    constexpr size_t kApart = 1500;
    const size_t starts[] = {0, 1, 7, 31, 63};
    const size_t size = sizeof(ZEXobject_header_t) + std::size(starts) * kApart;
    g_values_at.clear();
    for (size_t i = 0; i < std::size(starts); ++i) g_values_at.push_back(sizeof(ZEXobject_header_t) + i * kApart + 64 + starts[i]);
    zex::core::RecordTemplate t(size, init_lined);
    Ancestors a(20);
    std::vector<uint8_t> block(size + 64);
    for (size_t shift = 0; shift < 16; ++shift) {
        uint8_t *place = block.data() + shift;
        for (const bool zeroed : {false, true}) {
            const Made made = run(
                place, size, a, [&](void *p, void *parent) { return t.make(p, parent, zeroed); }, zeroed ? 0 : 0xA5);
            const Made init = by_init(place, size, a, init_lined);
            ASSERT_TRUE(made.made) << "shift " << shift;
            EXPECT_EQ(made.bytes, init.bytes) << "shift " << shift << (zeroed ? " over zeros" : " over garbage");
        }
    }
    g_values_at.clear();
}

class IfaceTemplateTest : public zex::test::BlockTest {
protected:
    // Whether the created record is what its init makes in its place, with
    // its descriptor and in use (the record is left as the init made it).
    static bool equals_init(ZEXconfig_ip_iface_t *e, ZEXconfig_ip_ifaces_t *l, const ZEXconfig_iface_desc_t &d) {
        std::vector<uint8_t> made(reinterpret_cast<uint8_t *>(e), reinterpret_cast<uint8_t *>(e) + sizeof *e);
        memset(e, 0, sizeof *e);
        ZEXconfig_init_ip_iface(e, l);
        e->desc = d;
        e->hdr.obj_flags |= ZEXobject_flag_active;
        return memcmp(made.data(), e, sizeof *e) == 0;
    }
};

// A new IP interface of a load, made from the template, is the record its
// init makes (with the DHCP clients' board type), and its list and root are
// marked as the init marks them.
TEST_F(IfaceTemplateTest, CreatedInterfaceEqualsItsInit) {
    const zex::core::IndexScope scope;
    ZEXconfig_ip_ifaces_t *l = &candidate()->ip_interfaces.ifaces;
    const ZEXconfig_iface_desc_t d = zex::test::desc_of("gigabitethernet 1/0/1.10");
    for (auto *h : {&candidate()->hdr, &candidate()->ip_interfaces.hdr, &l->hdr})
        h->obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_child_changed);
    const int idx = ZEXconfig_ip_ifaces_create_iface_by_desc(l, &d);
    ASSERT_GE(idx, 0);
    EXPECT_NE(l->hdr.obj_flags & ZEXobject_flag_child_changed, 0);
    EXPECT_NE(candidate()->ip_interfaces.hdr.obj_flags & ZEXobject_flag_child_changed, 0);
    EXPECT_NE(candidate()->hdr.obj_flags & ZEXobject_flag_child_changed, 0);
    ZEXconfig_ip_iface_t *e = l->element[idx];
    EXPECT_TRUE(equals_init(e, l, d));
    EXPECT_STREQ(e->dhcp_client.vendor_class_id, factory_settings_get_board_type_str());
    // The interface's init has a template: no byte depends on more than
    // its place and its parent.
    zex::core::RecordTemplate t(sizeof *e, ZEXconfig_init_ip_iface);
    std::vector<uint8_t> place(sizeof *e);
    EXPECT_TRUE(t.make(place.data(), l));
}

// A new record takes memory the allocator may have used before: the
// create writes every byte of it, by the template inside a scope and by
// the init outside one. A block of the record's size is dirtied and freed
// just before, so that the allocator hands it to the create.
TEST_F(IfaceTemplateTest, NewRecordOverUsedMemoryEqualsItsInit) {
    struct Case {
        const char *name;
        bool scope;
    };
    const Case cases[] = {{"gigabitethernet 1/0/2.20", true}, {"gigabitethernet 1/0/2.21", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<zex::core::IndexScope> scope;
        if (c.scope) scope.emplace();
        ZEXconfig_ip_ifaces_t *l = &candidate()->ip_interfaces.ifaces;
        const ZEXconfig_iface_desc_t d = zex::test::desc_of(c.name);
        void *dirty = malloc(sizeof(ZEXconfig_ip_iface_t));
        ASSERT_NE(dirty, nullptr);
        memset(dirty, 0xA5, sizeof(ZEXconfig_ip_iface_t));
        const auto dirty_at = reinterpret_cast<uintptr_t>(dirty);
        free(dirty);
        const int idx = ZEXconfig_ip_ifaces_create_iface_by_desc(l, &d);
        ASSERT_GE(idx, 0);
        ZEXconfig_ip_iface_t *e = l->element[idx];
        if (reinterpret_cast<uintptr_t>(e) != dirty_at) GTEST_SKIP() << "the allocator gave the create other memory";
        EXPECT_TRUE(equals_init(e, l, d));
    }
}

// The same with a record the list hands back for reuse: what it held in
// bytes that the template keeps zero is wiped, so the whole template is
// written over it. A record not marked as an interface's is not cleared
// first (it holds no lists to give back), so its bytes reach the template.
TEST_F(IfaceTemplateTest, ReusedRecordEqualsItsInit) {
    const zex::core::IndexScope scope;
    ZEXconfig_ip_ifaces_t *l = &candidate()->ip_interfaces.ifaces;
    const ZEXconfig_iface_desc_t od = zex::test::desc_of("vti 498"), nd = zex::test::desc_of("vti 499");
    const int at = ZEXconfig_ip_ifaces_create_iface_by_desc(l, &od);
    ASSERT_GE(at, 0);
    ZEXconfig_ip_iface_t *old = l->element[at];
    ASSERT_TRUE(at + 1 == ZEXCONFIG_IP_IFACES_CNT || !l->element[at + 1]) << "the last element in use";
    old->dhcp_client.vendor_class_id[sizeof old->dhcp_client.vendor_class_id - 2] = 'X';
    old->hdr.type = 0;
    old->hdr.obj_flags &= static_cast<uint8_t>(~ZEXobject_flag_active);
    const int idx = ZEXconfig_ip_ifaces_create_iface_by_desc(l, &nd);
    ASSERT_GE(idx, 0);
    ZEXconfig_ip_iface_t *e = l->element[idx];
    ASSERT_EQ(e, old) << "the record is handed back";
    EXPECT_TRUE(equals_init(e, l, nd));
}

}  // namespace
