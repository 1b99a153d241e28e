// The streamed copy that large records are written out with: every length
// at every alignment of both ends arrives whole, and no byte beside it is
// written; pages of zeros over pages of zeros are left unwritten.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "fixture/resident.hpp"
#include "stream_copy.hpp"

namespace {

TEST(StreamCopy, EveryLengthAndAlignmentArrivesWholeAndNothingBeside) {
    constexpr size_t kMax = 3 * 128 + 70, kPad = 16;
    std::vector<uint8_t> src(kMax + 2 * kPad), dst(kMax + 2 * kPad);
    for (size_t k = 0; k < src.size(); ++k) src[k] = static_cast<uint8_t>(k * 7 + 1);
    for (size_t from = 0; from < 16; from += 3)
        for (size_t to = 0; to < 16; to += 5)
            for (size_t n = 0; n <= kMax; n += n < 200 ? 1 : 11) {
                std::vector<uint8_t> want(dst.size(), 0xEE);
                std::copy(src.begin() + static_cast<std::ptrdiff_t>(kPad + from),
                          src.begin() + static_cast<std::ptrdiff_t>(kPad + from + n),
                          want.begin() + static_cast<std::ptrdiff_t>(kPad + to));
                // Bytes asked for ahead (none, fewer than written, more) do
                // not change what is written.
                for (const size_t ahead : {size_t{0}, n / 3, src.size() - kPad}) {
                    std::fill(dst.begin(), dst.end(), 0xEE);
                    zex::refl::stream_out(dst.data() + kPad + to, src.data() + kPad + from, n, src.data() + kPad, ahead);
                    zex::refl::stream_done();
                    EXPECT_EQ(dst, want) << "from " << from << " to " << to << " length " << n << " ahead " << ahead;
                }
            }
}

}  // namespace

namespace {

// A page of zeros is not written over a page of zeros, so that it stays out
// of memory in a destination fresh from the system; a page of zeros over
// one that holds anything is written, and so is every other page, partial
// pages at both ends included.
TEST(StreamCopy, ZeroPagesOverZeroPagesStayUnwritten) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE)), pages = 24;
    void *m = mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(m, MAP_FAILED);
    auto *dst = static_cast<uint8_t *>(m);
    for (const size_t to : {size_t{0}, size_t{40}}) {
        std::vector<uint8_t> src((pages - 2) * page, 0);
        for (size_t k = 0; k < src.size(); ++k)
            if (k / page % 3 != 1) src[k] = static_cast<uint8_t>(k * 13 + 5);  // every third page zero
        // The destination held something where the source has a page of
        // zeros: that page must be cleared.
        dst[to + 4 * page + 9] = 0x77;
        const long before = zex::test::resident_pages();
        ASSERT_GE(before, 0);
        zex::refl::stream_out(dst + to, src.data(), src.size());
        zex::refl::stream_done();
        const long grown = zex::test::resident_pages() - before;
        EXPECT_EQ(memcmp(dst + to, src.data(), src.size()), 0) << "to " << to;
        // Of the 22 pages, the 7 of zeros stay out, but for the one that
        // held a byte (resident before). Unaligned, no page of the
        // destination has only zeros to take: all 23 it touches are written.
        EXPECT_EQ(grown, to == 0 ? 22 - 7 : 23 - 1) << "to " << to;
        madvise(m, pages * page, MADV_DONTNEED);
    }
    munmap(m, pages * page);
}

}  // namespace

namespace {

// Zeros go over every length at every alignment, and nothing beside them;
// a whole page of the destination that reads zero already is not written
// (it stays out of memory), every other page is, partial pages at both
// ends included.
TEST(StreamZero, EveryLengthAndAlignmentAndOnlyThePagesThatHoldAnything) {
    constexpr size_t kMax = 3 * 128 + 70, kPad = 16;
    std::vector<uint8_t> dst(kMax + 2 * kPad);
    for (size_t to = 0; to < 16; to += 3)
        for (size_t n = 0; n <= kMax; n += n < 200 ? 1 : 11) {
            std::fill(dst.begin(), dst.end(), 0xEE);
            std::vector<uint8_t> want(dst.size(), 0xEE);
            std::fill(want.begin() + static_cast<std::ptrdiff_t>(kPad + to),
                      want.begin() + static_cast<std::ptrdiff_t>(kPad + to + n), 0);
            zex::refl::stream_zero(dst.data() + kPad + to, n);
            zex::refl::stream_done();
            EXPECT_EQ(dst, want) << "to " << to << " length " << n;
        }

    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE)), pages = 24;
    void *m = mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(m, MAP_FAILED);
    auto *d = static_cast<uint8_t *>(m);
    const std::vector<uint8_t> zeros(22 * page, 0);
    for (const size_t at : {size_t{0}, size_t{40}}) {
        // Every third page of the 22 holds a byte; the others were never
        // touched.
        for (size_t p = 1; p < 22; p += 3) d[at + p * page + 9] = 0x77;
        const long before = zex::test::resident_pages();
        ASSERT_GE(before, 0);
        zex::refl::stream_zero(d + at, 22 * page);
        zex::refl::stream_done();
        const long grown = zex::test::resident_pages() - before;
        EXPECT_EQ(memcmp(d + at, zeros.data(), zeros.size()), 0) << "at " << at;
        // The 7 pages that held a byte are written (resident already), the
        // whole pages never touched stay out; unaligned, the two partial
        // pages at the ends are written as well.
        EXPECT_EQ(grown, at == 0 ? 0 : 2) << "at " << at;
        madvise(m, pages * page, MADV_DONTNEED);
    }
    munmap(m, pages * page);
}

}  // namespace
