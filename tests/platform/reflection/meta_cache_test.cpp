// The facts of a descriptor read through the in-line cache are the ones
// worked out for that descriptor: for thousands of descriptors, more than the
// cache has slots, asked in turns, after some are forgotten.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "internal.hpp"

using zex::refl::Meta;

namespace {

struct Leaf {
    ZEXobject_attr_t attr{};
    ZEXobject_ref_t ref{};
    explicit Leaf(uint32_t size) {
        attr.type = ZEXOBJ_T_U32;
        attr.offset = size - 4;
        attr.size = 4;
        ref.kind = ZEXobject_kind_leaf;
        ref.attr = &attr;
        ref.attr_cnt = 1;
    }
};

TEST(MetaCache, AnswersAreEachDescriptorsOwn) {
    constexpr uint32_t kCount = 3 * zex::refl::kMetaCache + 7;
    std::vector<std::unique_ptr<Leaf>> leaves;
    for (uint32_t i = 0; i < kCount; ++i) leaves.push_back(std::make_unique<Leaf>(16 + 4 * (i % 500)));
    std::vector<const Meta *> first(kCount);
    for (uint32_t i = 0; i < kCount; ++i) {
        first[i] = &zex::refl::meta(&leaves[i]->ref);
        EXPECT_EQ(first[i]->size, 16 + 4 * (i % 500)) << i;
    }
    // Some descriptors share a slot: the cache answers for the one it holds only.
    std::vector<int> per_slot(zex::refl::kMetaCache);
    for (const auto &l : leaves) ++per_slot[zex::refl::meta_slot(&l->ref)];
    EXPECT_GT(*std::max_element(per_slot.begin(), per_slot.end()), 1);
    uint32_t x = 7;
    for (int round = 0; round < 4 * static_cast<int>(kCount); ++round) {
        x = x * 1103515245u + 12345u;
        const uint32_t i = (x >> 8) % kCount;
        ASSERT_EQ(&zex::refl::meta(&leaves[i]->ref), first[i]) << i;
        // A descriptor and the one after it in turn, as a list and its element.
        const uint32_t j = (i + 1) % kCount;
        ASSERT_EQ(&zex::refl::meta(&leaves[j]->ref), first[j]) << j;
        ASSERT_EQ(&zex::refl::meta(&leaves[i]->ref), first[i]) << i;
    }
    // A forgotten descriptor's facts are worked out again; the others stay.
    zex::refl::meta_forget(&leaves[5]->ref);
    leaves[5]->attr.offset = 96;
    EXPECT_EQ(zex::refl::meta(&leaves[5]->ref).size, 100u);
    for (uint32_t i = 0; i < kCount; ++i) {
        if (i != 5) {
            ASSERT_EQ(&zex::refl::meta(&leaves[i]->ref), first[i]) << i;
        }
    }
    for (auto &l : leaves) zex::refl::meta_forget(&l->ref);
}

}  // namespace
