// The allocator that gives a copy the buffers of its new pointer-list
// elements: malloc, unless a test puts one in its place that fails on
// purpose to see a copy run out of memory half-way.
#ifndef ZEX_PLATFORM_REFLECTION_ELEMENT_ALLOC_HPP
#define ZEX_PLATFORM_REFLECTION_ELEMENT_ALLOC_HPP

#include <cstddef>

namespace zex::refl {

using ElementAlloc = void *(*)(size_t);
ElementAlloc &element_alloc();

}  // namespace zex::refl

#endif
