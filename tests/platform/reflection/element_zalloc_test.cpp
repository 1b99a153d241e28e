// The zeroed records of list elements: all zero whatever the heap held
// before, at every size around a page and around the size from which the
// inner pages are given back, and those pages left out of memory; and the
// clear that writes no page reading zero already.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "element_zalloc.hpp"
#include "fixture/resident.hpp"
#include "zero_scan.hpp"
#include "zexobject.h"

namespace {

using zex::refl::kSparseFrom;

const uintptr_t kPage = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator holds freed memory back: no chunk is reused.
constexpr bool kHeapReuses = false;
#else
constexpr bool kHeapReuses = true;
#endif

// Freed chunks full of 0xA5: the next allocations of those sizes take them
// again, as a load's creates take what its transient buffers gave back. A
// small allocation after them keeps them from the top of the heap, which
// would be handed back to the system.
struct DirtyHeap {
    std::vector<std::pair<uintptr_t, size_t>> freed;
    void *guard = nullptr;
    explicit DirtyHeap(const std::vector<size_t> &sizes) {
        std::vector<void *> chunks;
        for (size_t s : sizes) {
            void *p = malloc(s);
            memset(p, 0xA5, s);
            chunks.push_back(p);
            freed.emplace_back(reinterpret_cast<uintptr_t>(p), s);
        }
        guard = malloc(64);
        for (void *p : chunks) free(p);
    }
    ~DirtyHeap() { free(guard); }
    bool reuses(const void *p) const {
        const auto at = reinterpret_cast<uintptr_t>(p);
        for (const auto &[from, size] : freed)
            if (at >= from && at < from + size) return true;
        return false;
    }
};

// How many of the n pages from `from` on are resident.
size_t resident(uintptr_t from, size_t n) {
    std::vector<unsigned char> v(n);
    if (mincore(reinterpret_cast<void *>(from), n * kPage, v.data()) != 0) ADD_FAILURE() << "mincore failed";
    size_t r = 0;
    for (unsigned char b : v) r += b & 1;
    return r;
}
uintptr_t page_up(const void *p) { return (reinterpret_cast<uintptr_t>(p) + kPage - 1) & ~(kPage - 1); }
uintptr_t page_down(uintptr_t a) { return a & ~(kPage - 1); }

TEST(ElementZalloc, AllZeroOnADirtyHeapAtEverySize) {
    const size_t page = kPage;
    const std::vector<size_t> sizes = {
        1, 9, 100, page - 1, page, page + 1, 2 * page - 1, 2 * page, 3 * page + 7, 11476,
        kSparseFrom - 1, kSparseFrom, kSparseFrom + 1, kSparseFrom + page - 1, kSparseFrom + page,
        41275, 64 * 1024 + 3, 120 * 1024, 300 * 1024,  // the last one served by mmap
    };
    for (size_t size : sizes) {
        // Chunks of the size and a little more and less, so that records
        // land at several offsets within a page.
        std::vector<size_t> dirty;
        for (size_t k = 0; k < 6; ++k) dirty.push_back(size + k * 24);
        DirtyHeap heap(dirty);
        int reused = 0;
        std::vector<void *> recs;
        for (int k = 0; k < 6; ++k) {
            auto *r = static_cast<uint8_t *>(ZEXobject_element_zalloc(size));
            ASSERT_NE(r, nullptr) << size;
            EXPECT_TRUE(zex::refl::all_zero(r, size)) << "size " << size << " record " << k;
            reused += heap.reuses(r);
            recs.push_back(r);
        }
        // Where the chunks were not taken again the test shows nothing
        // (calloc passes over the per-thread cache of the smallest chunks).
        if (kHeapReuses && size > 1024 && size < 128 * 1024) {
            EXPECT_GT(reused, 0) << size;
        }
        for (void *r : recs) {
            memset(r, 0x5A, size);
            free(r);
        }
    }
}

using zex::test::resident_pages;

// A large record's whole inner pages are not made resident, where the
// chunk it takes was resident and dirty; its first and last pages are. A
// page the element writes comes back alone.
TEST(ElementZalloc, InnerPagesOfALargeRecordStayOutOfMemory) {
    free(ZEXobject_element_zalloc(kSparseFrom));  // the one-time probe runs before the heap is made dirty
    for (size_t size : {kSparseFrom, size_t{41275}, size_t{100 * 1024}}) {
        DirtyHeap heap({size});
        const uintptr_t chunk = heap.freed[0].first;
        const uintptr_t first = page_up(reinterpret_cast<void *>(chunk));
        const long inner = static_cast<long>((page_down(chunk + size) - first) / kPage);
        ASSERT_GT(inner, 1);
        // Dirty and resident before it is taken again.
        if (kHeapReuses) {
            EXPECT_EQ(resident(first, static_cast<size_t>(inner)), static_cast<size_t>(inner)) << size;
        }
        const long before = resident_pages();
        auto *r = static_cast<uint8_t *>(ZEXobject_element_zalloc(size));
        ASSERT_NE(r, nullptr);
        const long taken = resident_pages();
        if (kHeapReuses) {
            EXPECT_TRUE(heap.reuses(r)) << size;
            // Its inner pages left memory (one page either way for the
            // chunk's own edges).
            EXPECT_LE(taken, before - inner + 1) << size;
        }
        // Read, they stay out (the page of zeros they are mapped to);
        // written, each comes back alone.
        EXPECT_TRUE(zex::refl::all_zero(r, size)) << size;
        EXPECT_EQ(resident_pages(), taken) << size;
        r[size / 2] = 1;
        EXPECT_EQ(resident_pages(), taken + 1) << size;
        r[size / 2] = 0;
        EXPECT_TRUE(zex::refl::all_zero(r, size)) << size;
        free(r);
    }
    // Below the threshold the record is cleared as calloc clears it.
    DirtyHeap heap({kSparseFrom - 1});
    const long before = resident_pages();
    auto *r = static_cast<uint8_t *>(ZEXobject_element_zalloc(kSparseFrom - 1));
    if (kHeapReuses) {
        ASSERT_TRUE(heap.reuses(r));
        EXPECT_GE(resident_pages(), before);
    }
    free(r);
}

// Pages the process has locked cannot be given back: they are cleared
// instead, and the record is all zero still.
TEST(ElementZalloc, LockedPagesAreCleared) {
    free(ZEXobject_element_zalloc(kSparseFrom));  // the probe runs on memory not locked
    const size_t size = 41275;
    DirtyHeap heap({size});
    const auto [chunk, n] = heap.freed[0];
    if (mlock(reinterpret_cast<void *>(chunk), n) != 0) GTEST_SKIP() << "mlock refused: " << strerror(errno);
    auto *r = static_cast<uint8_t *>(ZEXobject_element_zalloc(size));
    ASSERT_NE(r, nullptr);
    const bool on_locked = reinterpret_cast<uintptr_t>(r) == chunk;
    EXPECT_TRUE(zex::refl::all_zero(r, size));
    munlock(reinterpret_cast<void *>(chunk), n);
    free(r);
    if (kHeapReuses) {
        EXPECT_TRUE(on_locked) << "the record did not take the locked chunk";
    }
}

}  // namespace

namespace {

// Fresh pages from the system, none of them resident until touched.
struct FreshPages {
    uint8_t *p = nullptr;
    size_t n = 0;
    explicit FreshPages(size_t pages) : n(pages * kPage) {
        void *m = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED) ADD_FAILURE() << "mmap failed";
        else p = static_cast<uint8_t *>(m);
    }
    ~FreshPages() {
        if (p) munmap(p, n);
    }
};

// The clear sets every byte of its range to zero, wherever the bytes that
// were not zero lay (the first and last byte of the range, one byte in a
// page, whole pages), and no byte beside it; in short ranges, ranges of
// several pages and ranges long enough for the pages to be mapped first.
TEST(ZeroFill, ClearsEveryByteOfItsRangeAndNoneBeside) {
    const size_t page = kPage;
    FreshPages mem(48);
    ASSERT_NE(mem.p, nullptr);
    for (const size_t size : {size_t{0}, size_t{1}, page - 1, page, page + 1, 3 * page + 7, 20 * page + 5})
        for (const size_t from : {size_t{0}, size_t{1}, size_t{100}, page - 1}) {
            uint8_t *const at = mem.p + page + from;  // a guard page before
            // Untouched zeros, a page of garbage, the range's ends and single
            // bytes set, and garbage on both sides of it.
            memset(mem.p, 0, mem.n);
            if (size > 2 * page) memset(at + page, 0xA5, page);
            for (const size_t k : {size_t{0}, size / 2, size - 1})
                if (k < size) at[k] = 0x5A;
            at[-1] = 0x11;
            at[size] = 0x22;
            ZEXobject_zero_fill(at, size);
            EXPECT_TRUE(zex::refl::all_zero(at, size)) << "size " << size << " from " << from;
            EXPECT_EQ(at[-1], 0x11) << "size " << size << " from " << from;
            EXPECT_EQ(at[size], 0x22) << "size " << size << " from " << from;
        }
}

// Pages that read zero are not written: in fresh memory only the pages that
// held something before are resident after the clear, long range or short.
TEST(ZeroFill, LeavesPagesThatReadZeroOutOfMemory) {
    for (const size_t pages : {size_t{6}, size_t{40}}) {
        FreshPages mem(pages);
        ASSERT_NE(mem.p, nullptr);
        mem.p[3 * kPage + 5] = 1;
        mem.p[(pages - 2) * kPage] = 1;
        const long before = resident_pages();
        ZEXobject_zero_fill(mem.p + 3, mem.n - 6);
        EXPECT_TRUE(zex::refl::all_zero(mem.p, mem.n));
        EXPECT_EQ(resident_pages(), before) << pages << " pages";
    }
}

}  // namespace

namespace {

#ifdef MADV_POPULATE_WRITE
// A record large enough for a mapping of its own, written at an offset into
// fresh pages: after populate, the whole pages a copy of it writes are in
// memory before it writes them, and those whose source reads zero are not,
// nor the pages it shares with its neighbours (the heap writes those when
// it hands the record out).
TEST(PagesToWrite, ALargeRecordsWrittenWholePagesComeInAndItsZeroPagesStayOut) {
    constexpr size_t kPages = 48;
    FreshPages to(kPages);
    ASSERT_NE(to.p, nullptr);
    const size_t size = 40 * kPage + 123, at = 100;
    std::vector<uint8_t> from(size, 0);
    // Bytes on the record's first and last partial pages and in a few of
    // its whole ones.
    const std::vector<size_t> written = {5, 7 * kPage, 20 * kPage + 9, size - 1};
    for (size_t k : written) from[k] = 0x5A;
    zex::refl::PagesToWrite pages;
    pages.add(to.p + at, from.data(), size);
    ASSERT_EQ(resident(reinterpret_cast<uintptr_t>(to.p), kPages), 0u);
    pages.populate();
    std::vector<bool> expect(kPages, false);
    for (size_t k : written) {
        const size_t pg = (at + k) / kPage;
        expect[pg] = pg * kPage >= at && (pg + 1) * kPage <= at + size;
    }
    ASSERT_EQ(std::count(expect.begin(), expect.end(), true), 2);
    for (size_t pg = 0; pg < kPages; ++pg)
        EXPECT_EQ(resident(reinterpret_cast<uintptr_t>(to.p) + pg * kPage, 1), expect[pg] ? 1u : 0u) << "page " << pg;
    // Asked again, nothing is left from before.
    pages.populate();
    EXPECT_EQ(resident(reinterpret_cast<uintptr_t>(to.p), kPages),
              static_cast<size_t>(std::count(expect.begin(), expect.end(), true)));
}

// Records the heap grew its top for are in memory once populated; those it
// took from below its top are its own business (in memory already).
TEST(PagesToWrite, RecordsTheHeapGrewForComeInBeforeTheCopy) {
    const auto top = reinterpret_cast<uintptr_t>(sbrk(0));
    zex::refl::PagesToWrite pages;
    std::vector<void *> records;
    // The inner pages of the records the heap's top grew for.
    std::vector<std::pair<uintptr_t, size_t>> above;
    const size_t size = 6 * kPage;
    const std::vector<uint8_t> from(size, 0x5A);
    for (int i = 0; i < 64 && above.size() < 4; ++i) {
        void *r = malloc(size);
        ASSERT_NE(r, nullptr);
        records.push_back(r);
        pages.add(static_cast<uint8_t *>(r), from.data(), size);
        const auto a = reinterpret_cast<uintptr_t>(r);
        if (a >= top && a + size <= reinterpret_cast<uintptr_t>(sbrk(0)))
            above.emplace_back(page_up(r), (page_down(a + size) - page_up(r)) / kPage);
    }
    // Without a heap that grows by its top (a sanitizer's allocator maps
    // its own) there is nothing to see.
    if (above.empty()) {
        for (void *r : records) free(r);
        GTEST_SKIP() << "no record above the heap's top";
    }
    size_t before = 0, total = 0;
    for (const auto &[first, n] : above) before += resident(first, n), total += n;
    pages.populate();
    size_t after = 0;
    for (const auto &[first, n] : above) after += resident(first, n);
    EXPECT_EQ(after, total) << "resident before: " << before;
    for (void *r : records) free(r);
}
#endif

}  // namespace
