// The zero scan that the slot walks pass over empty runs with: a single set
// bit anywhere in a run, at any alignment and any length, makes it non-zero;
// the length of a zero run is the plain walk's first non-zero byte rounded
// down to a block.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "zero_scan.hpp"

namespace {

using zex::refl::ZeroScanWay;

// Every way this processor runs (the wide ones and the word walk) is held
// to the same answers; the walks below use the widest.
class ZeroScanWays : public testing::TestWithParam<const ZeroScanWay *> {};

INSTANTIATE_TEST_SUITE_P(Ways, ZeroScanWays, testing::ValuesIn(zex::refl::zero_scan_ways()),
                         [](const testing::TestParamInfo<const ZeroScanWay *> &i) { return std::string(i.param->name); });

TEST_P(ZeroScanWays, ASingleSetBitAnywhereIsSeen) {
    const ZeroScanWay &way = *GetParam();
    auto all_zero = [&](const uint8_t *p, size_t n) { return way.run(p, n) == n; };
    std::vector<uint8_t> buf(300 + 16, 0);
    for (size_t shift = 0; shift < 16; ++shift)
        for (size_t n = 0; n <= 300; n += n < 140 ? 1 : 37) {
            uint8_t *p = buf.data() + shift;
            EXPECT_TRUE(all_zero(p, n)) << shift << " " << n;
            for (size_t k = 0; k < n; ++k)
                for (const uint8_t bit : {uint8_t{0x01}, uint8_t{0x80}}) {
                    p[k] = bit;
                    EXPECT_FALSE(all_zero(p, n)) << shift << " " << n << " at " << k;
                    p[k] = 0;
                }
            // Bytes just outside the run do not count.
            if (shift) p[-1] = 0xFF;
            p[n] = 0xFF;
            EXPECT_TRUE(all_zero(p, n)) << shift << " " << n;
            if (shift) p[-1] = 0;
            p[n] = 0;
        }
}

// The first offset non-zero in a or (when given) b, rounded down to a
// block; n when there is none.
size_t plain_run(const uint8_t *a, const uint8_t *b, size_t n) {
    for (size_t k = 0; k < n; ++k)
        if (a[k] || (b && b[k])) return k / zex::refl::kZeroBlock * zex::refl::kZeroBlock;
    return n;
}

// Runs of every length up to a few blocks, at every alignment, with the
// first set byte in either array at every offset and a second one after it
// (which must not move the answer), and none.
TEST_P(ZeroScanWays, ZeroRunEqualsThePlainWalk) {
    const ZeroScanWay &way = *GetParam();
    constexpr size_t kMax = 12 * zex::refl::kZeroBlock + 3;
    std::vector<uint8_t> abuf(kMax + 16, 0), bbuf(kMax + 16, 0);
    for (size_t shift = 0; shift < 16; shift += 5)
        for (size_t n = 0; n <= kMax; n += n < 2 * zex::refl::kZeroBlock + 2 ? 1 : 37) {
            uint8_t *a = abuf.data() + shift, *b = bbuf.data() + 15 - shift;
            auto check = [&](const char *what) {
                SCOPED_TRACE(testing::Message() << what << ", shift " << shift << ", length " << n);
                EXPECT_EQ(way.run(a, n), plain_run(a, nullptr, n));
                EXPECT_EQ(way.run2(a, b, n), plain_run(a, b, n));
                EXPECT_EQ(way.run2(b, a, n), plain_run(b, a, n));
            };
            check("all zero");
            // Bytes just outside the run do not count.
            a[n] = b[n] = 0xFF;
            if (shift) a[-1] = 0xFF;
            check("set bytes around");
            a[n] = b[n] = 0;
            if (shift) a[-1] = 0;
            for (size_t k = 0; k < n; ++k)
                for (uint8_t *p : {a, b}) {
                    p[k] = 0x01;
                    check("one set byte");
                    const size_t later = k + zex::refl::kZeroBlock / 2 + 1;
                    if (later < n) {
                        (p == a ? b : a)[later] = 0x80;
                        check("a second one later");
                        (p == a ? b : a)[later] = 0;
                    }
                    p[k] = 0;
                }
        }
}

}  // namespace

#include "internal.hpp"

namespace {

// The slot walks' next used slot, in one array and in two, equals the plain
// walk slot by slot, over lists long enough to hold whole zero blocks, from
// every start, with the used slots near, far and at the end.
TEST(ZeroScan, NextUsedSlotEqualsThePlainWalk) {
    using zex::refl::next_used;
    constexpr uint32_t kCnt = 300, w = sizeof(uintptr_t);
    std::vector<uint8_t> abuf(kCnt * w + 3, 0), bbuf(kCnt * w + 3, 0);
    uint8_t *a = abuf.data() + 3, *b = bbuf.data() + 1;  // slots at odd offsets, as in packed records
    auto plain = [&](const uint8_t *p, const uint8_t *q, uint32_t i) {
        for (; i < kCnt; ++i)
            for (const uint8_t *r : {p, q})
                if (r && std::any_of(r + i * w, r + (i + 1) * w, [](uint8_t x) { return x != 0; })) return i;
        return kCnt;
    };
    const std::vector<std::vector<uint32_t>> layouts = {{}, {0}, {kCnt - 1}, {5, 6, 7}, {17, 150}, {64, 65, 299}, {200}};
    for (const auto &in_a : layouts)
        for (const auto &in_b : layouts) {
            std::fill(abuf.begin(), abuf.end(), 0);
            std::fill(bbuf.begin(), bbuf.end(), 0);
            for (uint32_t j : in_a) a[j * w + 2] = 0x10;
            for (uint32_t j : in_b) b[j * w] = 0x01;
            for (uint32_t from = 0; from <= kCnt; ++from) {
                SCOPED_TRACE(testing::Message() << "from " << from << ", " << in_a.size() << " and " << in_b.size() << " used");
                EXPECT_EQ(next_used(a, from, kCnt), plain(a, nullptr, from));
                EXPECT_EQ(next_used(a, b, from, kCnt), plain(a, b, from));
            }
        }
}

}  // namespace
