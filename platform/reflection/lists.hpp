// A list ordered by a compare callback that a load fills out of its order
// (see lists.cpp), and the order of a list the framework searches: the
// load's hooks.
#ifndef ZEX_PLATFORM_REFLECTION_LISTS_HPP
#define ZEX_PLATFORM_REFLECTION_LISTS_HPP

#include <cstdint>

#include "internal.hpp"
#include "sorted_names.hpp"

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

// The place of the name in a list that the framework searches (no search
// callback), by the list's own descriptor: by its compare callback, or by
// name (ZEXobject_SORTED_LIST_search_element_idx finds the element there).
// Position -1 for a list that has no descriptor.
SortedPlace framework_place(const void *list, const char *name);
// Whether the framework keeps the list in order: a sorted list (its
// descriptor's kind says so) without a search callback of its own.
bool kept_in_order(const ZEXobject_ref_t *ref);
// Such a list keeps its elements in use packed from slot 0 in its order, and
// a load keeps it so: an element that the list's create or alloc appended in
// slot idx behind the elements in use (the first free slot, which several
// lists' creates take) is moved to where an insert would have opened its
// slot. Answers the element's slot.
int settle_created(void *list, const ZEXobject_ref_t *ref, int idx);
// A list of another kind without a search or compare callback (the NAT
// pools) keeps the slots its create gives, the first free one, in no order
// of names: the slot of its element in use of that name, by a pass over the
// list, or -1 (also for every other list). Such lists are small.
int unordered_find(const void *list, const ZEXobject_ref_t *ref, const char *name);

}  // namespace zex::refl

#endif
