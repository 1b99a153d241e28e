// The slots in use of the member lists of network groups while a load runs
// (see zex::core::used_slots): every member create asks whether the new
// member meets another of its group, whether its unit has room left and
// which slot of the unit's block is free, each a pass over thousands of
// slots for a group of a few dozen members.
#ifndef ZEX_OBJECTS_MEMBER_INDEX_HPP
#define ZEX_OBJECTS_MEMBER_INDEX_HPP

#include <cstdint>
#include <vector>

#include "core/index_scope.hpp"
#include "objects/internal.hpp"

namespace zex::og {

// The slots in use of `l`, ascending, while a scope is open; null outside.
template <typename L>
const std::vector<uint32_t> *member_slots(const L &l) {
    constexpr uint32_t cnt = sizeof l.element / sizeof l.element[0];
    return zex::core::used_slots(&l, cnt, [&](uint32_t i) { return in_use(l.element[i]); });
}

}  // namespace zex::og

#endif
