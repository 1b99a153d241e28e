// The range views over the pointer slots of a packed record: every slot, or
// the slots that hold a record, each read in place. Each yields what the
// plain loop over the slot indices reads, in its order.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/slot_scan.hpp"
#include "zexconfig/object.h"

namespace {

// Pointer slots behind a header, unaligned as in the records.
template <size_t N>
struct ZEX_PACKED Slots {
    ZEXobject_header_t hdr;
    int *element[N];
};

static_assert(offsetof(Slots<3>, element) % alignof(int *) != 0, "the slots lie unaligned");

struct Read {
    std::vector<size_t> at;
    std::vector<const int *> held;
};

template <typename Range>
Read walk(const Range &r) {
    Read out;
    for (auto it = r.begin(); it != r.end(); ++it) {
        out.at.push_back(it.index());
        out.held.push_back(*it);
    }
    return out;
}

// The plain loops: every slot, or those that hold a record.
template <size_t N>
Read plain(const Slots<N> &s, bool set_only) {
    Read out;
    for (size_t i = 0; i < N; ++i)
        if (!set_only || s.element[i]) {
            out.at.push_back(i);
            out.held.push_back(s.element[i]);
        }
    return out;
}

// Records in the slots a mask names (bit i: slot i, repeated every 64).
template <size_t N>
void fill(Slots<N> &s, uint64_t mask, int *records) {
    memset(&s, 0, sizeof s);
    for (size_t i = 0; i < N; ++i) s.element[i] = (mask >> (i % 64)) & 1 ? &records[i] : nullptr;
}

// Both views against the plain loops, for records at the ends of the
// groups of eight the scan tests at once, single ones, runs and none.
template <size_t N>
void expect_views_as_the_loops() {
    static int records[N];
    const uint64_t masks[] = {0,
                              1,
                              uint64_t{1} << (N - 1) % 64,
                              0x80,
                              0x100,
                              0x8181,
                              0xFF00,
                              0x5555555555555555u,
                              0xF0F0F0F0F0F0F0F0u,
                              ~uint64_t{0}};
    Slots<N> s;
    for (const uint64_t mask : masks) {
        fill(s, mask, records);
        const Read every = walk(zex::core::slots(s)), set = walk(zex::core::set_slots(s));
        const Read plain_every = plain(s, false), plain_set = plain(s, true);
        EXPECT_EQ(every.at, plain_every.at) << N << " slots, mask " << std::hex << mask;
        EXPECT_EQ(every.held, plain_every.held) << N << " slots, mask " << std::hex << mask;
        EXPECT_EQ(set.at, plain_set.at) << N << " slots, mask " << std::hex << mask;
        EXPECT_EQ(set.held, plain_set.held) << N << " slots, mask " << std::hex << mask;
        // The forms over any slot array read the same.
        const auto slot = [&s](size_t i) { return s.element[i]; };
        EXPECT_EQ(walk(zex::core::slots(N, slot)).held, plain_every.held) << N;
        EXPECT_EQ(walk(zex::core::set_slots(N, slot)).held, plain_set.held) << N;
    }
}

TEST(SlotViews, ReadAsThePlainLoops) {
    expect_views_as_the_loops<1>();
    expect_views_as_the_loops<7>();
    expect_views_as_the_loops<8>();
    expect_views_as_the_loops<9>();
    expect_views_as_the_loops<13>();
    expect_views_as_the_loops<16>();
    expect_views_as_the_loops<40>();
    expect_views_as_the_loops<130>();
}

TEST(SlotViews, NoSlotsReadNothing) {
    const auto never = [](size_t) -> int * {
        ADD_FAILURE() << "no slot to read";
        return nullptr;
    };
    EXPECT_TRUE(walk(zex::core::slots(0, never)).at.empty());
    EXPECT_TRUE(walk(zex::core::set_slots(0, never)).at.empty());
}

// The views read the record's slots, not a copy made before the walk: a
// record put in a later slot during the walk is met, and one taken out of a
// later slot is not.
TEST(SlotViews, ReadTheSlotsInPlace) {
    static int records[40];
    Slots<40> s;
    fill(s, 0, records);
    s.element[3] = &records[3];
    s.element[30] = &records[30];
    std::vector<size_t> met;
    const auto set = zex::core::set_slots(s);
    for (auto it = set.begin(); it != set.end(); ++it) {
        met.push_back(it.index());
        if (it.index() == 3) {
            s.element[17] = &records[17];
            s.element[30] = nullptr;
        }
    }
    EXPECT_EQ(met, (std::vector<size_t>{3, 17}));

    fill(s, 0, records);
    s.element[0] = &records[0];
    std::vector<const int *> held;
    for (const int *p : zex::core::slots(s)) {
        held.push_back(p);
        if (held.size() == 1) s.element[39] = &records[39];
    }
    ASSERT_EQ(held.size(), 40u);
    EXPECT_EQ(held.back(), &records[39]);
}

}  // namespace
