// The zeroed records of list elements (ZEXobject_element_zalloc): from which
// size a record's inner pages are given back rather than cleared, so that
// tests can allocate around it; and the test of a page that a write of
// zeros can leave alone.
#ifndef ZEX_PLATFORM_REFLECTION_ELEMENT_ZALLOC_HPP
#define ZEX_PLATFORM_REFLECTION_ELEMENT_ZALLOC_HPP

#include <cstddef>
#include <cstdint>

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

}  // namespace zex::refl

#endif
