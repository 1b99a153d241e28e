// A list ordered by a compare callback that a load fills out of its order
// (see lists.cpp): the load's hooks.
#ifndef ZEX_PLATFORM_REFLECTION_LISTS_HPP
#define ZEX_PLATFORM_REFLECTION_LISTS_HPP

#include <cstdint>

#include "internal.hpp"

namespace zex::refl {

// Lists with fewer elements than this are inserted into as a load fills
// them out of their order: their slots are few to move.
int32_t &held_floor();
// The parser finished the element of slot idx of a list with a compare
// callback: its key, as filled, is checked against the name it was placed by.
void held_element_filled(const void *list, int32_t idx);
// The parser gives back the element of slot idx it has just created.
void held_element_dropping(const void *list, int32_t idx);
// The outermost load ends: every list it held out of its order is sorted.
void held_lists_sort_all() noexcept;

}  // namespace zex::refl

#endif
