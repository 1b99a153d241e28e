#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "core/index_scope.hpp"

namespace {

// Keys built from interface descriptors differ in one field at a time, often
// in the high word alone (the sub-interface number, the inner VLAN): the
// hash must tell them apart there too, or an index's lookups walk one long
// chain of a single bucket.
TEST(IndexScopeKeyHash, SpreadsKeysThatDifferInOneField) {
    const struct {
        const char *what;
        unsigned shift;
    } fields[] = {{"low byte", 0}, {"bits 16..", 16}, {"bits 32..", 32}, {"bits 40..", 40}, {"bits 48..", 48}};
    for (const auto &f : fields) {
        std::set<size_t> hashes;
        std::set<size_t> buckets;
        for (uint64_t v = 0; v < 4096; ++v) {
            const uint64_t key = 0x0102030405060708ULL ^ (v << f.shift);
            const size_t h = static_cast<size_t>(zex::Hashing<uint64_t>::hash(key));
            hashes.insert(h);
            buckets.insert(h % 4099);  // a prime bucket count, as the standard tables keep
        }
        EXPECT_EQ(hashes.size(), 4096u) << f.what;
        EXPECT_GT(buckets.size(), 2000u) << f.what;
    }
}

// The open-addressed tables take the hash's low bits. Packed descriptors of
// Q-in-Q interfaces vary in three fields at once (port, outer and inner
// VLAN): their home slots must spread as random ones would (about 770 of a
// 2,048-slot table for 960 keys), not gather on a few hundred.
TEST(IndexScopeKeyHash, SpreadsPackedDescriptorsOverPowerOfTwoTables) {
    std::set<size_t> homes;
    size_t keys = 0;
    for (uint64_t port = 1; port <= 8; ++port)
        for (uint64_t outer = 100; outer < 112; ++outer)
            for (uint64_t inner = 10; inner < 20; ++inner, ++keys)
                homes.insert(zex::Hashing<uint64_t>::hash(5 | 1ull << 8 | outer << 16 | inner << 32 | port << 48) & 2047);
    EXPECT_GT(homes.size(), keys * 7 / 10);
}

// The slot index answers as a map of key to slot does: a learnt slot
// replaces the key's slot, an added one only fills a key without one. The
// keys include 0, keys that share their low bits (the table's place) and
// enough keys to grow the table several times.
TEST(SlotIndex, AnswersAsAMap) {
    struct Row {
        const char *what;
        std::vector<uint64_t> keys;
    };
    std::vector<uint64_t> many, same_low;
    for (uint64_t k = 0; k < 5000; ++k) many.push_back(k * 0x9E3779B97F4A7C15ULL);
    for (uint64_t k = 0; k < 300; ++k) same_low.push_back(k << 40);
    const Row rows[] = {
        {"key 0 and its neighbours", {0, 1, 2, 0xFFFFFFFFFFFFFFFFULL}},
        {"keys that differ in their high word", same_low},
        {"thousands of keys", many},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        zex::core::SlotIndex index;
        std::map<uint64_t, uint32_t> want;
        std::mt19937 rng(15);
        auto absent = [&](uint64_t k) { return k ^ 0x5555555555555555ULL; };
        for (size_t step = 0; step < row.keys.size() * 3; ++step) {
            const uint64_t k = row.keys[rng() % row.keys.size()];
            const uint32_t slot = rng() % 4096;
            if (rng() % 2) {
                index.learn(k, slot);
                want[k] = slot;
            } else {
                index.add(k, slot);
                want.emplace(k, slot);
            }
            if (step % 7 == 0) {
                for (const uint64_t q : {k, row.keys[rng() % row.keys.size()]}) {
                    const auto it = want.find(q);
                    EXPECT_EQ(index.slot_of(q), it == want.end() ? zex::core::SlotIndex::kNone : it->second) << q;
                }
                if (!want.count(absent(k))) {
                    EXPECT_EQ(index.slot_of(absent(k)), zex::core::SlotIndex::kNone);
                }
            }
        }
        for (const auto &[k, slot] : want) EXPECT_EQ(index.slot_of(k), slot) << k;
        for (const uint64_t k : row.keys)
            if (!want.count(k)) {
                EXPECT_EQ(index.slot_of(k), zex::core::SlotIndex::kNone) << k;
            }
    }
    EXPECT_EQ(zex::core::SlotIndex().slot_of(0), zex::core::SlotIndex::kNone);
}

// The change counts answer as a map of list to count, whichever list was
// counted or asked before: lists alternate, one is asked and never counted,
// one is counted in a nested scope; counts end with the outermost scope.
TEST(ListChanges, CountAsAMapPerList) {
    int a = 0, b = 0, c = 0;
    EXPECT_EQ(zex::core::list_changed(&a), 0u);  // no scope: nothing counted
    EXPECT_EQ(zex::core::list_changes(&a), 0u);
    std::mt19937 rng(3);
    {
        const zex::core::IndexScope scope;
        std::map<const void *, uint64_t> want;
        const void *lists[] = {&a, &b, &c};
        for (int step = 0; step < 300; ++step) {
            const void *l = lists[rng() % 3];
            if (rng() % 2 && l != &c) {
                EXPECT_EQ(zex::core::list_changed(l), ++want[l]) << step;
            } else {
                EXPECT_EQ(zex::core::list_changes(l), want[l]) << step;
            }
            if (step == 150) {
                const zex::core::IndexScope inner;
                EXPECT_EQ(zex::core::list_changed(&b), ++want[&b]);
            }
            if (HasFailure()) return;
        }
        EXPECT_EQ(zex::core::list_changes(&c), 0u);
    }
    for (const void *l : {static_cast<const void *>(&a), static_cast<const void *>(&b)}) {
        EXPECT_EQ(zex::core::list_changes(l), 0u);
    }
    const zex::core::IndexScope again;
    EXPECT_EQ(zex::core::list_changes(&a), 0u);
    EXPECT_EQ(zex::core::list_changed(&a), 1u);
}

// A slot taken joins the kept slots where a sorted insert of a set puts it,
// once: before the first, between two, equal to one (no change), after the
// last and equal to the last, on empty and longer lists; the list's own
// kept slots in a scope take it alike.
TEST(UsedSlots, TakenAsASortedSet) {
    const std::vector<std::vector<uint32_t>> lists = {{}, {3}, {1, 5, 9}, {0, 1, 2, 3}, {2, 4, 6, 8, 10, 1023, 1024}};
    const uint32_t slots[] = {0, 1, 2, 3, 4, 5, 7, 9, 10, 11, 1023, 1024, 5119};
    for (const auto &list : lists)
        for (const uint32_t slot : slots) {
            std::set<uint32_t> want(list.begin(), list.end());
            want.insert(slot);
            std::vector<uint32_t> taken = list;
            zex::core::slot_taken(taken, slot);
            EXPECT_EQ(taken, std::vector<uint32_t>(want.begin(), want.end())) << "slot " << slot;
            const zex::core::IndexScope scope;
            const int owner = 0;
            bool fresh = false;
            std::vector<uint32_t> *kept = zex::core::used_slots_kept(&owner, &fresh);
            ASSERT_NE(kept, nullptr);
            *kept = list;
            zex::core::used_slot_taken(&owner, slot);
            EXPECT_EQ(*kept, taken) << "slot " << slot;
        }
}

}  // namespace

namespace {

// The first free slot of a block, as a walk of the slots from the block's
// first one finds it: in blocks filled from their start, with holes, full,
// run past their end and beyond the last kept slot.
TEST(UsedSlots, FirstUnlistedAsAWalkFindsIt) {
    const std::vector<std::vector<uint32_t>> lists = {
        {}, {0}, {1}, {0, 1, 2, 3}, {0, 1, 3, 4}, {2, 3, 4, 5, 6}, {0, 1, 2, 1024, 1025}, {1023, 1024, 1025, 1026},
    };
    const auto walked = [](const std::vector<uint32_t> &kept, uint32_t first, uint32_t end) {
        const std::set<uint32_t> in(kept.begin(), kept.end());
        uint32_t i = first;
        while (i < end && in.count(i)) ++i;
        return i;
    };
    std::vector<uint32_t> full(1024);
    for (uint32_t i = 0; i < 1024; ++i) full[i] = i;
    std::vector<std::vector<uint32_t>> all = lists;
    all.push_back(full);
    full.erase(full.begin() + 700);
    all.push_back(full);
    for (const auto &kept : all)
        for (const auto &[first, end] : {std::pair{0u, 1024u}, std::pair{0u, 3u}, std::pair{2u, 5u}, std::pair{1024u, 2048u}, std::pair{5u, 5u}})
            EXPECT_EQ(zex::core::first_unlisted(kept, first, end), walked(kept, first, end))
                << "first " << first << " end " << end << " of " << kept.size() << " kept";
}

}  // namespace
