// Zeroed element records that leave the pages they do not need untouched,
// and the clear of a large record (a root) that writes no page already zero.
//
// glibc's calloc clears a chunk it takes again from the heap byte by byte,
// so every page of a large record becomes resident even where the record
// stays zero: a network group's two member arrays of 5,120 pointers are 40
// KB of which a group uses a few lines. Here the record is malloc'ed, the
// bytes before its first whole page and after its last are cleared, and the
// whole pages between are given back with madvise(MADV_DONTNEED): private
// anonymous memory, which the heap is, reads back as zeros after it, and a
// page is made resident again only when the element writes it.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "element_zalloc.hpp"
#include "zero_scan.hpp"
#include "zexobject.h"

namespace zex::refl {
namespace {

uintptr_t page_size() {
    static const uintptr_t page = [] {
        const long p = sysconf(_SC_PAGESIZE);
        return p > 0 ? static_cast<uintptr_t>(p) : uintptr_t{4096};
    }();
    return page;
}

// Clears the bytes of [r, r + size) before its first whole page and after
// its last, and gives the whole pages between back: false where there is no
// whole page or the system refuses (locked pages), the pages left as they
// were.
bool give_back(uint8_t *r, size_t size) {
    const uintptr_t page = page_size(), at = reinterpret_cast<uintptr_t>(r);
    const uintptr_t first = (at + page - 1) & ~(page - 1), end = (at + size) & ~(page - 1);
    if (end <= first) return false;
    memset(r, 0, first - at);
    memset(r + (end - at), 0, at + size - end);
    if (madvise(reinterpret_cast<void *>(first), end - first, MADV_DONTNEED) != 0) return false;
#ifdef MADV_POPULATE_READ
    // Every page given back would fault once when first read (a copy's walk
    // over the record's empty slots reads them all) to be mapped to the
    // system's zero page, which takes no memory: they are mapped so in one
    // call. A system without the call leaves them to fault.
    madvise(reinterpret_cast<void *>(first), end - first, MADV_POPULATE_READ);
#endif
    return true;
}

// Whether a page given back reads back as zeros in the memory malloc hands
// out: true of glibc's heap, not of a malloc that serves shared or locked
// memory (a shared page keeps its bytes). Asked once, of a block written
// first.
bool pages_come_back_zero() {
    static const bool zero = [] {
        const size_t n = 3 * page_size();
        auto *block = static_cast<uint8_t *>(malloc(n));
        if (!block) return false;
        memset(block, 0xA5, n);
        const bool ok = give_back(block, n) && all_zero(block, n);
        free(block);
        return ok;
    }();
    return zero;
}

// A clear of fewer pages is scanned without the system call first (the
// slot array of a list inside a root's record: a few pages).
constexpr uintptr_t kPopulateFrom = 16;

}  // namespace

bool page_stays_zero(const uint8_t *to, const uint8_t *from) {
    return zero_run(from, kPage) == kPage && zero_run(to, kPage) == kPage;
}

}  // namespace zex::refl

extern "C" void *ZEXobject_element_zalloc(size_t size) {
    using namespace zex::refl;
    if (size < kSparseFrom || !pages_come_back_zero()) return calloc(1, size);
    auto *r = static_cast<uint8_t *>(malloc(size));
    if (!r) return nullptr;
    // Where the system refuses (the pages locked since the probe), the
    // record is cleared as calloc would.
    if (!give_back(r, size)) memset(r, 0, size);
    return r;
}

extern "C" void ZEXobject_zero_fill(void *p, size_t size) {
    using namespace zex::refl;
    // A stretch that reads zero already is not written.
    const auto clear = [](uint8_t *q, size_t n) {
        if (zero_run(q, n) != n) memset(q, 0, n);
    };
    auto *b = static_cast<uint8_t *>(p);
    const uintptr_t page = page_size(), at = reinterpret_cast<uintptr_t>(b);
    const uintptr_t first = (at + page - 1) & ~(page - 1), end = (at + size) & ~(page - 1);
    if (end <= first) {
        clear(b, size);
        return;
    }
    clear(b, first - at);
    clear(b + (end - at), at + size - end);
#ifdef MADV_POPULATE_READ
    // The scan below reads every page: the pages of a large clear never
    // touched are mapped to the system's page of zeros in one call instead
    // of faulting one by one. A system without the call (or memory it
    // refuses) faults them.
    if (end - first >= kPopulateFrom * page)
        madvise(reinterpret_cast<void *>(first), end - first, MADV_POPULATE_READ);
#endif
    // The pages to clear go in runs, one memset each: a long one writes
    // past the cache, as a clear of the whole range would.
    uintptr_t run = first;
    for (uintptr_t pg = first; pg < end; pg += page) {
        if (zero_run(reinterpret_cast<const uint8_t *>(pg), page) != page) continue;
        memset(reinterpret_cast<void *>(run), 0, pg - run);
        run = pg + page;
    }
    memset(reinterpret_cast<void *>(run), 0, end - run);
}
