// The equality of runs and records that a full compare reads, in every way
// this processor runs (the wide ones and the word walk): one changed bit
// anywhere in a run, at any alignment and length, makes it differ, and bytes
// just outside it never do; in a record, each header's parent word and marks
// are passed over and everything else, the in-use bit included, is compared.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "wide_same.hpp"
#include "zexobject.h"

namespace {

using zex::refl::WideSameWay;

class WideSame : public testing::TestWithParam<const WideSameWay *> {};

INSTANTIATE_TEST_SUITE_P(Ways, WideSame, testing::ValuesIn(zex::refl::wide_same_ways()),
                         [](const testing::TestParamInfo<const WideSameWay *> &i) { return std::string(i.param->name); });

TEST(WideSameWays, TheWordWalkRunsEverywhereAndTheWidestAnswers) {
    const std::vector<const WideSameWay *> ways = zex::refl::wide_same_ways();
    ASSERT_FALSE(ways.empty());
    EXPECT_STREQ(ways.back()->name, "words");
    const uint8_t a[40] = {1}, b[40] = {2};
    EXPECT_TRUE(zex::refl::wide_same(a + 1, b + 1, 39));
    EXPECT_FALSE(zex::refl::wide_same(a, b, 40));
}

TEST_P(WideSame, OneChangedBitAnywhereDiffers) {
    auto same = GetParam()->bytes;
    constexpr size_t kMax = 300;
    std::vector<uint8_t> abuf(kMax + 32, 0x5A), bbuf(kMax + 32, 0x5A);
    for (size_t shift = 0; shift < 16; shift += 3)
        for (size_t n = 0; n <= kMax; n += n < 150 ? 1 : 29) {
            uint8_t *a = abuf.data() + shift, *b = bbuf.data() + 16 - shift;
            SCOPED_TRACE(testing::Message() << "shift " << shift << ", length " << n);
            EXPECT_TRUE(same(a, b, n));
            for (size_t k = 0; k < n; ++k)
                for (const uint8_t bit : {uint8_t{0x01}, uint8_t{0x80}}) {
                    b[k] ^= bit;
                    EXPECT_FALSE(same(a, b, n)) << "at " << k;
                    EXPECT_FALSE(same(b, a, n)) << "at " << k;
                    b[k] ^= bit;
                }
            // Bytes just outside the run do not count.
            a[n] ^= 0xFF;
            b[-1] ^= 0xFF;
            EXPECT_TRUE(same(a, b, n));
            a[n] ^= 0xFF;
            b[-1] ^= 0xFF;
        }
}

// Records with headers at the start, side by side, a stretch apart, at the
// end, and stretches of a record that begin and end between its headers,
// the offsets its own or a larger record's: each byte changed in turn is
// judged by what it is, bytes outside the stretch not at all.
TEST_P(WideSame, RecordsArePassedOverOnlyAtParentWordsAndMarks) {
    auto same_but_headers = GetParam()->records;
    constexpr uint32_t kHeader = sizeof(ZEXobject_header_t);
    constexpr uint32_t kFlags = offsetof(ZEXobject_header_t, obj_flags);
    constexpr uint32_t kParent = offsetof(ZEXobject_header_t, parent);
    struct Layout {
        uint32_t size;
        std::vector<uint32_t> headers;
        uint32_t from, to;
    };
    const Layout layouts[] = {
        {kHeader, {0}, 0, kHeader},
        {40, {0}, 0, 40},
        {200, {0, kHeader, 2 * kHeader}, 0, 200},
        {300, {0, 17, 130, 300 - kHeader}, 0, 300},
        {70, {}, 0, 70},
        {300, {17, 130}, 10, 250},
        {300, {100, 100 + 46, 100 + 92}, 100, 100 + 138},
    };
    for (const Layout &l : layouts) {
        std::vector<uint8_t> a(l.size), b(l.size);
        for (uint32_t i = 0; i < l.size; ++i) a[i] = b[i] = static_cast<uint8_t>(i * 7 + 1);
        // The offsets as a record that holds this one at 1000 keeps them.
        std::vector<uint32_t> held(l.headers);
        for (uint32_t &h : held) h += 1000;
        auto same = [&] {
            const bool own = same_but_headers(a.data(), b.data(), l.headers.data(), l.headers.size(), 0, l.from, l.to);
            EXPECT_EQ(same_but_headers(a.data(), b.data(), held.data(), held.size(), 1000, l.from, l.to), own);
            return own;
        };
        ASSERT_TRUE(same());
        for (uint32_t k = 0; k < l.size; ++k) {
            SCOPED_TRACE(testing::Message() << "size " << l.size << " from " << l.from << ", byte " << k);
            bool passed = k < l.from || k >= l.to, flags = false;
            for (uint32_t h : l.headers) {
                passed |= k >= h + kParent && k < h + kHeader;
                flags |= k == h + kFlags;
            }
            b[k] ^= 0xFF;
            EXPECT_EQ(same(), passed) << "all bits";
            b[k] ^= 0xFF;
            if (flags) {
                b[k] ^= static_cast<uint8_t>(~ZEXobject_flag_active);
                EXPECT_TRUE(same()) << "marks";
                b[k] ^= static_cast<uint8_t>(~ZEXobject_flag_active);
                b[k] ^= ZEXobject_flag_active;
                EXPECT_FALSE(same()) << "in-use bit";
                b[k] ^= ZEXobject_flag_active;
            }
        }
    }
}

}  // namespace
