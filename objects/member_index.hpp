// The slots in use of the member lists of network groups while a load runs.
//
// Every member create asks whether the new member meets another of its
// group, whether its unit has room left, and which slot of the unit's block
// is free: each a pass over thousands of slots for a group of a few dozen
// members. While an index scope is open, the slots in use of a list are
// learnt by one pass and then kept by the creates and frees. Each use first
// checks that every slot it lists is still in use, and makes the pass again
// when one is not (a list freed without its callbacks, a group record used
// again), so the answers stay those of the pass.
#ifndef ZEX_OBJECTS_MEMBER_INDEX_HPP
#define ZEX_OBJECTS_MEMBER_INDEX_HPP

#include <algorithm>
#include <cstdint>
#include <vector>

#include "objects/internal.hpp"

namespace zex::og {

// The kept slots of a list (ascending), or null while no scope is open;
// *fresh is set when the list has none kept yet.
std::vector<uint32_t> *member_slots_kept(const void *list, bool *fresh);

// A create took a slot, or a free emptied one.
void member_slot_taken(const void *list, uint32_t slot);
void member_slot_freed(const void *list, uint32_t slot);

// The slots in use of `l`, ascending, while a scope is open; null outside.
template <typename L>
const std::vector<uint32_t> *member_slots(const L &l) {
    constexpr uint32_t cnt = sizeof l.element / sizeof l.element[0];
    bool fresh = false;
    std::vector<uint32_t> *kept = member_slots_kept(&l, &fresh);
    if (!kept) return nullptr;
    bool whole = !fresh;
    for (const uint32_t i : *kept)
        if (i >= cnt || !in_use(l.element[i])) {
            whole = false;
            break;
        }
    if (!whole) {
        kept->clear();
        for (uint32_t i = 0; i < cnt; ++i)
            if (in_use(l.element[i])) kept->push_back(i);
    }
    return kept;
}

// The first slot of [first, end) that the kept slots do not list.
inline uint32_t first_free(const std::vector<uint32_t> &slots, uint32_t first, uint32_t end) {
    uint32_t want = first;
    for (auto it = std::lower_bound(slots.begin(), slots.end(), first); it != slots.end() && *it == want && want < end; ++it) ++want;
    return want;
}

}  // namespace zex::og

#endif
