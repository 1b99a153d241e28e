// The members of every bridge in one list's walk, counted per walk unit and
// kept while a read-only scope (a validation) is open.
//
// Every tunnel, sub-interface and Q-in-Q that joins a bridge has its check
// count the bridge's members, and the plain count walks each list that
// interfaces join a bridge from. Nothing changes during a validation, so one
// walk of a list over a units set counts the members of every bridge at once
// and the later counts over the same units read it.
#ifndef ZEX_SWITCHING_BRIDGE_MEMBER_INDEX_HPP
#define ZEX_SWITCHING_BRIDGE_MEMBER_INDEX_HPP

#include <array>
#include <cstdint>

#include "hash_index.hpp"
#include "zexobject.h"

namespace zex::bridges {

// Members by bridge number, per unit the walk reports.
using UnitCounts = std::array<uint32_t, ZEXOBJECT_MAX_UNITS + 1>;
using MemberCounts = zex::HashIndex<uint32_t, UnitCounts>;

// The kept counts of `list` walked over `units` (`enabled_only`: the count
// takes enabled elements only), new and *fresh on the first ask of the
// scope; null while no read-only scope is open.
MemberCounts *kept_member_counts(const void *list, ZEXobject_units_set units, bool enabled_only, bool *fresh);

}  // namespace zex::bridges

#endif
