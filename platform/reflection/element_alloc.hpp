// What a copy takes from its surroundings. The allocator that gives a copy
// the buffers of its new pointer-list elements: malloc, unless a test puts
// one in its place that fails on purpose to see a copy run out of memory
// half-way.
#ifndef ZEX_PLATFORM_REFLECTION_ELEMENT_ALLOC_HPP
#define ZEX_PLATFORM_REFLECTION_ELEMENT_ALLOC_HPP

#include <cstddef>
#include <cstdint>

namespace zex::refl {

using ElementAlloc = void *(*)(size_t);
ElementAlloc &element_alloc();

// The pieces a copy writes a large record out in, the size from which a
// record is written out that way, and the smallest run of slots (in bytes)
// empty on both sides that such a record's copy passes over; tests make
// them small to cut records at every offset.
struct CopyPieces {
    uint32_t piece = 64 * 1024;
    uint32_t streamed = 4096;
    uint32_t gap = 256;
};
CopyPieces &copy_pieces();

}  // namespace zex::refl

#endif
