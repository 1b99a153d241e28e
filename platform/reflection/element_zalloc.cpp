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

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "element_zalloc.hpp"
#include "zero_scan.hpp"
#include "zexobject.h"

namespace zex::refl {
namespace {

// The whole pages of [p, p + size): from first up to end, none where end
// is not past first.
struct WholePages {
    uintptr_t first, end;
    explicit WholePages(const void *p, size_t size) {
        const uintptr_t page = page_size(), at = reinterpret_cast<uintptr_t>(p);
        first = (at + page - 1) & ~(page - 1);
        end = (at + size) & ~(page - 1);
    }
    bool any() const { return end > first; }
};

// Maps the pages of w not in memory to the system's page of zeros, which
// takes no memory, in one call: read one by one, each would fault once. A
// system without the call (or memory it refuses) leaves them to fault.
void map_to_zero_page([[maybe_unused]] const WholePages &w) {
#ifdef MADV_POPULATE_READ
    madvise(reinterpret_cast<void *>(w.first), w.end - w.first, MADV_POPULATE_READ);
#endif
}

// Clears the bytes of [r, r + size) before its first whole page and after
// its last, and gives the whole pages between back: false where there is no
// whole page or the system refuses (locked pages), the pages left as they
// were.
bool give_back(uint8_t *r, size_t size) {
    const WholePages w(r, size);
    if (!w.any()) return false;
    const uintptr_t at = reinterpret_cast<uintptr_t>(r);
    memset(r, 0, w.first - at);
    memset(r + (w.end - at), 0, at + size - w.end);
    if (madvise(reinterpret_cast<void *>(w.first), w.end - w.first, MADV_DONTNEED) != 0) return false;
    // A copy's walk over the record's empty slots reads every page.
    map_to_zero_page(w);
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

uintptr_t page_size() {
    static const uintptr_t page = [] {
        const long p = sysconf(_SC_PAGESIZE);
        return p > 0 ? static_cast<uintptr_t>(p) : uintptr_t{4096};
    }();
    return page;
}

bool page_stays_zero(const uint8_t *to, const uint8_t *from) {
    const size_t page = page_size();
    return zero_run(from, page) == page && zero_run(to, page) == page;
}

namespace {

// From this size glibc's malloc may give a record a mapping of its own,
// fresh from the system, wherever it lies.
constexpr size_t kOwnMappingFrom = 128 * 1024;

uintptr_t heap_top() { return reinterpret_cast<uintptr_t>(sbrk(0)); }

}  // namespace

PagesToWrite::PagesToWrite() : top_(heap_top()) {}

void PagesToWrite::add_pages(uintptr_t first, uintptr_t end, bool own_mapping, bool across_a_page) {
    if (own_mapping) {
        if (end > first) mapped_.push_back({first, end});
        return;
    }
    // Pages below the old top were handed out before: in memory already.
    const uintptr_t page = page_size(), top = top_ & ~(page - 1);
    if (first < top) first = top;
    if (end <= first) return;
    // The heap most often hands out the records one after another; the page
    // between the inner pages of two neighbours holds their chunks' edges,
    // which the heap wrote already, so one call takes them both.
    if (!grown_.empty() && first >= grown_.back().first && first <= grown_.back().end + (across_a_page ? page : 0)) {
        if (end > grown_.back().end) grown_.back().end = end;
        return;
    }
    grown_.push_back({first, end});
}

void PagesToWrite::add(uint8_t *to, const uint8_t *from, size_t size) {
    const uintptr_t page = page_size(), at = reinterpret_cast<uintptr_t>(to);
    const bool own = size >= kOwnMappingFrom;
    // Most records of a copy between roots of one shape are taken again
    // from below the top: nothing to do for them.
    if (!own && at + size <= (top_ & ~(page - 1))) return;
    // The pages a record shares with its neighbours are those the heap
    // wrote its chunk's edges on: only its whole pages are still out of
    // memory, and a record shorter than that has none.
    const WholePages w(to, size);
    if (!w.any()) return;
    if (size < kSparseFrom) return add_pages(w.first, w.end, own, true);
    // Of a large record's whole pages, those whose source reads zero are
    // not written by the copy: they stay out of memory.
    for (uintptr_t pg = w.first; pg < w.end; pg += page)
        if (zero_run(from + (pg - at), page) != page) add_pages(pg, pg + page, own, pg == w.first);
}

void PagesToWrite::populate() {
    // Pages above the top the heap has now are not the heap's.
    const uintptr_t top = heap_top();
    std::sort(grown_.begin(), grown_.end(), [](const Run &a, const Run &b) { return a.first < b.first; });
    std::vector<Run> runs;
    for (Run r : grown_) {
        if (r.end > top) r.end = top;
        if (r.end <= r.first) continue;
        if (!runs.empty() && r.first <= runs.back().end) {
            if (r.end > runs.back().end) runs.back().end = r.end;
        } else {
            runs.push_back(r);
        }
    }
    runs.insert(runs.end(), mapped_.begin(), mapped_.end());
#ifdef MADV_POPULATE_WRITE
    for (const Run &r : runs) madvise(reinterpret_cast<void *>(r.first), r.end - r.first, MADV_POPULATE_WRITE);
#endif
    grown_.clear();
    mapped_.clear();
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
    const WholePages w(b, size);
    if (!w.any()) {
        clear(b, size);
        return;
    }
    const uintptr_t page = page_size(), at = reinterpret_cast<uintptr_t>(b);
    clear(b, w.first - at);
    clear(b + (w.end - at), at + size - w.end);
    // The scan below reads every page: those of a large clear never touched
    // are mapped first.
    if (w.end - w.first >= kPopulateFrom * page) map_to_zero_page(w);
    // The pages to clear go in runs, one memset each: a long one writes
    // past the cache, as a clear of the whole range would.
    uintptr_t run = w.first;
    for (uintptr_t pg = w.first; pg < w.end; pg += page) {
        if (zero_run(reinterpret_cast<const uint8_t *>(pg), page) != page) continue;
        memset(reinterpret_cast<void *>(run), 0, pg - run);
        run = pg + page;
    }
    memset(reinterpret_cast<void *>(run), 0, w.end - run);
}
