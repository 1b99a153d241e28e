// The zeroed records of list elements (ZEXobject_element_zalloc): from which
// size a record's inner pages are given back rather than cleared, so that
// tests can allocate around it.
#ifndef ZEX_PLATFORM_REFLECTION_ELEMENT_ZALLOC_HPP
#define ZEX_PLATFORM_REFLECTION_ELEMENT_ZALLOC_HPP

#include <cstddef>

namespace zex::refl {

// Below this size a record is calloc'ed: each page given back is a system
// call's share and, when the element writes it later, a fault; a record
// that small has a header or a value on most of its pages (an IP
// interface's 11 KB, twenty nodes), so nothing would stay out of memory.
inline constexpr size_t kSparseFrom = 16 * 1024;

}  // namespace zex::refl

#endif
