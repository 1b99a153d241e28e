// Copy and clear of a pointer list wider than the blocks of slots that the
// walks skip at once: every element is found wherever it lies against a
// block's edge, and nothing else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "model.hpp"

namespace {

constexpr uint32_t kSlots = 70;  // not a multiple of a block
enum : uint32_t { W_ROOT = 1, W_LIST, W_EL, W_CNT };

#pragma pack(push, 1)
struct WEl {
    ZEXobject_header_t h;
    uint32_t value;
};
struct WList {
    ZEXobject_header_t h;
    WEl *el[kSlots];
};
struct WRoot {
    ZEXobject_header_t h;
    uint32_t before;
    WList list;
};
#pragma pack(pop)

int g_clears = 0;

const char *wel_name_get(const void *e) {
    static char buf[16];
    snprintf(buf, sizeof buf, "%u", static_cast<const WEl *>(e)->value);
    return buf;
}
int wel_name_set(void *e, const char *n) {
    static_cast<WEl *>(e)->value = static_cast<uint32_t>(strtoul(n, nullptr, 10));
    return 0;
}
int wlist_clear(void *l, uint32_t idx) {
    ++g_clears;
    auto *list = static_cast<WList *>(l);
    free(list->el[idx]);
    list->el[idx] = nullptr;
    return 0;
}

constexpr zex::AttrDecl kWelAttrs[] = {zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(WEl, value), "value")};
constexpr zex::NodeDecl kWelDecl = zex::leaf("wel_ref_init", kWelAttrs);
constexpr auto wel_ref = model::ref_of<kWelDecl>;
constexpr zex::NodeDecl kWlistDecl = zex::list("wlist_ref_init", ZEXobject_kind_plist, kSlots,
                                               {sizeof(WEl), wel_ref, wel_name_get, wel_name_set, nullptr},
                                               zex::Callbacks{.clear = wlist_clear});
constexpr auto wlist_ref = model::ref_of<kWlistDecl>;
constexpr zex::AttrDecl kWrootAttrs[] = {zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(WRoot, before), "before")};
constexpr zex::ChildDecl kWrootChildren[] = {zex::child(ZEX_FIELD(WRoot, list), "list", wlist_ref)};
constexpr zex::NodeDecl kWrootDecl = zex::map("wroot_ref_init", kWrootAttrs, kWrootChildren);
constexpr auto wroot_ref = model::ref_of<kWrootDecl>;

void init_wel(void *r, void *parent) { zex::init_header(r, parent, W_EL, wel_ref, "init_wel", __LINE__); }
void init_wlist(void *r, void *parent) { zex::init_header(r, parent, W_LIST, wlist_ref, "init_wlist", __LINE__); }
void init_wroot(void *r, void *parent) {
    memset(r, 0, sizeof(WRoot));
    if (zex::init_header(r, parent, W_ROOT, wroot_ref, "init_wroot", __LINE__))
        init_wlist(&static_cast<WRoot *>(r)->list, r);
}

class WideList : public ::testing::Test {
protected:
    void SetUp() override {
        static const ZEXobject_type_record_t reg[W_CNT] = {
            {0, 0, nullptr, nullptr, nullptr, nullptr, nullptr},
            {W_ROOT, sizeof(WRoot), wroot_ref, nullptr, init_wroot, "t__wroot", "wroot"},
            {W_LIST, sizeof(WList), wlist_ref, nullptr, init_wlist, "t__wlist", "wlist"},
            {W_EL, sizeof(WEl), wel_ref, nullptr, init_wel, "t__wel", "wel"},
        };
        ZEXobject_callbacks_t cb{};
        cb.registry = reg;
        cb.registry_cnt = W_CNT;
        ZEXobject_callbacks_init(&cb);
        init_wroot(&src, nullptr);
        init_wroot(&dst, nullptr);
        g_clears = 0;
    }
    void TearDown() override {
        ZEXobject_clear(&src);
        ZEXobject_clear(&dst);
        model::register_model();  // the other tests' registry
    }
    static void fill(WRoot &r, const std::set<uint32_t> &at) {
        for (uint32_t i : at) {
            auto *e = static_cast<WEl *>(calloc(1, sizeof(WEl)));
            ASSERT_TRUE(e);
            init_wel(e, &r.list);
            e->value = 1000 + i;
            r.list.el[i] = e;
        }
    }
    WRoot src, dst;
};

// Slots next to the edges of the blocks the walks step over (0, 15/16,
// 31/32, 63/64, the last one of a short tail), alone and together.
TEST_F(WideList, CopyAndClearFindEveryElementWhereverItLies) {
    std::set<uint32_t> all;
    for (uint32_t i = 0; i < kSlots; ++i) all.insert(i);
    const std::vector<std::set<uint32_t>> cases = {
        {}, {0}, {15}, {16}, {17}, {15, 16}, {31, 32}, {47, 48, 63, 64}, {69}, {64, 69}, all,
    };
    const std::set<uint32_t> old = {1, 16, 68};  // what the destination held before
    for (const std::set<uint32_t> &at : cases) {
        SCOPED_TRACE(testing::PrintToString(at));
        ZEXobject_clear(&src);
        ZEXobject_clear(&dst);
        fill(src, at);
        fill(dst, old);
        src.before = 7;
        g_clears = 0;
        std::map<uint32_t, WEl *> held;
        for (uint32_t i : old) held[i] = dst.list.el[i];
        ASSERT_EQ(ZEXobject_config_copy(&dst, &src, &src, 0), 0);
        // An element the destination held in a slot the source fills holds
        // the copy; every other one was released once, through the list.
        int released = 0;
        for (uint32_t i : old) {
            if (at.count(i)) EXPECT_EQ(+dst.list.el[i], held[i]) << i;
            else ++released;
        }
        EXPECT_EQ(g_clears, released);
        EXPECT_EQ(+dst.before, 7u);
        for (uint32_t i = 0; i < kSlots; ++i) {
            SCOPED_TRACE(i);
            if (!at.count(i)) {
                EXPECT_EQ(+dst.list.el[i], nullptr);
                continue;
            }
            WEl *const copy = dst.list.el[i], *const orig = src.list.el[i];
            ASSERT_NE(copy, nullptr);
            EXPECT_NE(copy, orig);
            EXPECT_EQ(+copy->value, 1000 + i);
            EXPECT_EQ(+copy->h.parent, &dst.list);
        }
        EXPECT_EQ(ZEXobject_need_to_apply(&dst, &src, &dst, &src), 0);
        g_clears = 0;
        ASSERT_EQ(ZEXobject_clear(&dst), 0);
        EXPECT_EQ(g_clears, static_cast<int>(at.size()));
        for (uint32_t i = 0; i < kSlots; ++i) EXPECT_EQ(+dst.list.el[i], nullptr) << i;
    }
}


// The marks clear reaches every marked element of a wide list wherever it
// lies (before, inside and after the slots it asks for ahead), and leaves
// the in-use bits.
TEST_F(WideList, MarksClearReachesEveryElement) {
    constexpr uint8_t kMarks = ZEXobject_flag_changed | ZEXobject_flag_child_changed;
    std::set<uint32_t> all, every_third;
    for (uint32_t i = 0; i < kSlots; ++i) {
        all.insert(i);
        if (i % 3 == 0) every_third.insert(i);
    }
    const std::vector<std::set<uint32_t>> cases = {{0}, {69}, {0, 7, 8, 9}, {3, 17, 40, 41, 42, 43, 44, 45, 46, 47, 69}, every_third, all};
    for (const std::set<uint32_t> &at : cases) {
        SCOPED_TRACE(testing::PrintToString(at));
        ZEXobject_clear(&src);
        fill(src, at);
        for (uint32_t i : at) src.list.el[i]->h.obj_flags = ZEXobject_flag_active | kMarks;
        src.h.obj_flags |= kMarks;
        src.list.h.obj_flags |= kMarks;
        ASSERT_EQ(ZEXobject_clear_flags(&src), 0);
        EXPECT_EQ(src.h.obj_flags & kMarks, 0);
        EXPECT_EQ(src.list.h.obj_flags & kMarks, 0);
        for (uint32_t i : at) EXPECT_EQ(+src.list.el[i]->h.obj_flags, ZEXobject_flag_active) << i;
    }
}

}  // namespace
