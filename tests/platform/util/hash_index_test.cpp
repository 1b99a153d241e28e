#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <new>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "hash_index.hpp"

namespace {

// A key whose hash the test chooses: every key of one `home` shares a probe
// run, which is where linear probing and its erase go wrong.
struct Chosen {
    uint32_t home;
    uint32_t id;
    bool operator==(const Chosen &o) const { return home == o.home && id == o.id; }
    bool operator<(const Chosen &o) const { return home != o.home ? home < o.home : id < o.id; }
    uint64_t hash() const { return home; }
};

// Random inserts, lookups and erases, each answered as a std::map answers
// it, and the whole content compared after every step.
template <class Index, class Make>
void follows_a_map(Make make_key, uint32_t keys, int steps) {
    Index index;
    std::map<typename Index::key_type, int> oracle;
    std::mt19937 rng(7);
    for (int step = 0; step < steps; ++step) {
        const auto k = make_key(rng() % keys);
        const uint32_t op = rng() % 4;
        if (op < 2) {
            const auto [it, made] = index.try_emplace(k, step);
            const auto [o, omade] = oracle.try_emplace(k, step);
            ASSERT_EQ(made, omade);
            ASSERT_EQ(it->second, o->second);
        } else if (op == 2) {
            ASSERT_EQ(index.erase(k), oracle.erase(k));
        } else {
            const auto it = index.find(k);
            const auto o = oracle.find(k);
            ASSERT_EQ(it == index.end(), o == oracle.end());
            if (o != oracle.end()) {
                ASSERT_EQ(it->second, o->second);
            }
        }
        ASSERT_EQ(index.size(), oracle.size());
        if (step % 64 == 0 || step == steps - 1) {
            std::map<typename Index::key_type, int> seen;
            for (const auto &[key, value] : index) ASSERT_TRUE(seen.emplace(key, value).second);
            ASSERT_EQ(seen, oracle);
            for (const auto &[key, value] : oracle) ASSERT_TRUE(index.contains(key));
        }
    }
}

TEST(HashIndex, AnswersAsAnOrderedMapThroughInsertsErasesAndGrowths) {
    auto word = [](uint32_t i) { return uint64_t{i} * 0x10001u; };
    auto text = [](uint32_t i) { return "ge" + std::to_string(i % 7) + "/" + std::to_string(i); };
    // Eight homes among 16 slots: long runs that wrap past the table's end.
    auto crowded = [](uint32_t i) { return Chosen{(i % 8) * 2 + 9, i}; };
    follows_a_map<zex::HashIndex<uint64_t, int>>(word, 3000, 20000);
    follows_a_map<zex::HashIndex<uint64_t, int, zex::kFlat>>(word, 3000, 20000);
    follows_a_map<zex::HashIndex<std::string, int>>(text, 500, 8000);
    follows_a_map<zex::HashIndex<std::string, int, zex::kFlat>>(text, 500, 8000);
    follows_a_map<zex::HashIndex<Chosen, int>>(crowded, 40, 4000);
    follows_a_map<zex::HashIndex<Chosen, int, zex::kFlat>>(crowded, 40, 4000);
}

TEST(HashIndex, StableEntriesStayInPlaceWhileOthersComeAndGo) {
    zex::HashIndex<int, std::vector<int>> index;
    std::vector<std::pair<int, const std::vector<int> *>> held;
    for (int i = 0; i < 50; ++i) {
        auto &v = index[i * 2];
        v.assign(3, i);
        held.emplace_back(i * 2, &v);
    }
    // Growths, and odd keys made and erased again around the held ones.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 5000; ++i) index[i * 2 + 1].push_back(i);
        for (int i = 0; i < 5000; ++i) ASSERT_EQ(index.erase(i * 2 + 1), 1u);
    }
    ASSERT_EQ(index.size(), 50u);
    for (const auto &[key, at] : held) {
        const auto it = index.find(key);
        ASSERT_NE(it, index.end());
        EXPECT_EQ(&it->second, at);
        EXPECT_EQ(*at, std::vector<int>(3, key / 2));
    }
}

TEST(HashIndex, StringKeysAreFoundByTheirViewAndSetsHoldEachKeyOnce) {
    zex::HashIndex<std::string, int> map;
    map.emplace("wan", 1);
    map["lan"] = 2;
    const std::string buffer = "wanlan";
    EXPECT_EQ(map.find(std::string_view(buffer).substr(0, 3))->second, 1);
    EXPECT_EQ(map.at(std::string_view(buffer).substr(3)), 2);
    EXPECT_EQ(map.find("wa"), map.end());
    EXPECT_THROW(map.at("dmz"), std::out_of_range);
    EXPECT_FALSE(map.try_emplace("wan", 9).second);
    EXPECT_EQ(map["wan"], 1);

    zex::HashIndex<std::string> files;
    EXPECT_TRUE(files.insert(std::string("/a")).second);
    EXPECT_FALSE(files.insert("/a").second);
    EXPECT_TRUE(files.insert("/b").second);
    EXPECT_EQ(files.count("/a"), 1u);
    EXPECT_EQ(files.count("/c"), 0u);
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()), (std::set<std::string>{"/a", "/b"}));
    files.clear();
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(files.begin(), files.end());
    EXPECT_TRUE(files.insert("/a").second);
}

// A value that refuses to be made while `refuse` is set, as an allocation
// inside it would when memory runs out.
struct Refusing {
    static inline bool refuse = false;
    int n;
    explicit Refusing(int v) : n(v) {
        if (refuse) throw std::bad_alloc();
    }
};

template <class Index>
void keeps_its_entries_when_memory_runs_out() {
    Index index;
    for (int i = 0; i < 100; ++i) index.try_emplace(i, i);
    Refusing::refuse = true;
    EXPECT_THROW(index.try_emplace(1000, 1), std::bad_alloc);
    Refusing::refuse = false;
    // A table that cannot be allocated: more slots than a 32-bit (or any)
    // address space holds.
    EXPECT_THROW(index.reserve(~size_t{0} / 4), std::bad_alloc);
    EXPECT_EQ(index.size(), 100u);
    EXPECT_FALSE(index.contains(1000));
    for (int i = 0; i < 100; ++i) ASSERT_EQ(index.find(i)->second.n, i);
    // Still in use afterwards.
    for (int i = 100; i < 300; ++i) index.try_emplace(i, i);
    EXPECT_EQ(index.size(), 300u);
    EXPECT_EQ(index.find(1000), index.end());
    EXPECT_EQ(index.find(299)->second.n, 299);
}

TEST(HashIndex, AFailedEntryOrGrowthLeavesTheIndexAsItWas) {
    keeps_its_entries_when_memory_runs_out<zex::HashIndex<int, Refusing>>();
    keeps_its_entries_when_memory_runs_out<zex::HashIndex<int, Refusing, zex::kFlat>>();
}

TEST(HashIndex, ReserveMakesRoomWithoutAGrowthAndMoveTakesTheEntries) {
    zex::HashIndex<uint32_t, uint32_t, zex::kFlat> index;
    index.reserve(1000);
    index[1] = 10;
    const uint32_t *first = &index.find(1)->second;
    // A flat index keeps its entries where they are while it does not grow.
    for (uint32_t i = 2; i <= 1000; ++i) index[i] = i * 10;
    EXPECT_EQ(&index.find(1)->second, first);
    zex::HashIndex<uint32_t, uint32_t, zex::kFlat> moved(std::move(index));
    EXPECT_TRUE(index.empty());
    EXPECT_EQ(index.find(1), index.end());
    EXPECT_EQ(moved.size(), 1000u);
    EXPECT_EQ(moved.find(1000)->second, 10000u);
}

TEST(HashIndex, TheHashSpreadsNeighbouringKeysAndContinuesOverParts) {
    // Keys that differ in a few bits of one word (consecutive numbers,
    // addresses a subnet apart, high words only) spread over a table's low
    // bits: no home slot of 4096 takes more than a handful.
    const std::vector<uint64_t> strides = {1, 256, uint64_t{1} << 32};
    for (const uint64_t stride : strides) {
        std::vector<int> homes(4096);
        for (uint64_t i = 0; i < 2048; ++i) {
            const uint64_t key = i * stride;
            ++homes[zex::hash_bytes(&key, sizeof key) & 4095];
        }
        EXPECT_LE(*std::max_element(homes.begin(), homes.end()), 8) << "stride " << stride;
    }
    // A hash continued over parts depends on the parts' bounds and order.
    const uint64_t ab = zex::hash_bytes("b", 1, zex::hash_bytes("a", 1));
    EXPECT_EQ(ab, zex::hash_bytes("b", 1, zex::hash_bytes("a")));
    EXPECT_NE(ab, zex::hash_bytes("a", 1, zex::hash_bytes("b", 1)));
    EXPECT_NE(ab, zex::hash_bytes("ab", 2));
    EXPECT_NE(zex::hash_bytes("", 0), zex::hash_bytes("\0", 1));
}

}  // namespace
