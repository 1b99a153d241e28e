// The zeroed records of list elements (ZEXobject_element_zalloc): from which
// size a record's inner pages are given back rather than cleared, so that
// tests can allocate around it; and the test of a page that a write of
// zeros can leave alone.
#ifndef ZEX_PLATFORM_REFLECTION_ELEMENT_ZALLOC_HPP
#define ZEX_PLATFORM_REFLECTION_ELEMENT_ZALLOC_HPP

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zex::refl {

// Below this size a record is calloc'ed. Each page given back costs a share
// of a system call and, when it is written later, a fault; the records
// below it have a header or a value on nearly every page (an IP interface's
// 11 KB of twenty nodes, a BGP address family's 22 KB of inline lists of
// headed records), so nothing would stay out of memory. Above it lie the
// network groups (41 KB), whose two member arrays are mostly empty.
inline constexpr size_t kSparseFrom = 32 * 1024;

// The system's page.
uintptr_t page_size();

// Whether the page of bytes at from, to be written at to, are zeros that to
// holds already (from is read first: the bytes of to are read only where
// from is zero, so that a write that streams past the cache does not read
// its destination in).
bool page_stays_zero(const uint8_t *to, const uint8_t *from);

// The pages of the new records a copy is about to write that are fresh
// from the system, made resident beforehand in a few system calls: the heap
// grown again after a reset gave its top back would otherwise fault once
// for every page the copy writes (thousands of faults for the first apply
// of a large router). Fresh are the pages the heap's top grew by while the
// records were allocated (those it handed out again are in memory already)
// and the records large enough for their own mapping.
class PagesToWrite {
public:
    // Notes where the heap's top lies before the records are allocated.
    PagesToWrite();
    // The record at to, about to receive size bytes from from: its whole
    // pages (the heap wrote the ones it shares with its neighbours when it
    // handed it out), but those of a large record whose source bytes read
    // zero, which the copy does not write (they stay out of memory).
    void add(uint8_t *to, const uint8_t *from, size_t size);
    // Makes the gathered pages resident and forgets them: the runs that
    // touch go in one call. Where the system refuses (or has no such call),
    // the pages fault as the copy writes them.
    void populate();

private:
    struct Run {
        uintptr_t first, end;
    };
    // across_a_page: the run may join the one before over one page between.
    void add_pages(uintptr_t first, uintptr_t end, bool own_mapping, bool across_a_page);
    uintptr_t top_;            // the heap's top before the allocations
    std::vector<Run> grown_;   // the runs above it
    std::vector<Run> mapped_;  // the runs of records of their own mapping
};

}  // namespace zex::refl

#endif
