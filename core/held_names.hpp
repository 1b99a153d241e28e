// The names that the elements of a list may hold, kept while an index scope
// is open, so that a create that first asks whether its sorted list already
// holds the new name (a search by name) knows the answer "no" without it.
#ifndef ZEX_CORE_HELD_NAMES_HPP
#define ZEX_CORE_HELD_NAMES_HPP

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/index_scope.hpp"
#include "zexobject.h"

namespace zex::core {

// Hashes of every name an element of one list held in use since the set
// was filled: more than the list holds (nothing is taken out), never less,
// so a name it lacks is certainly not in use in the list. The names are the
// elements' own (their name-get), which the sorted list compares.
class HeldNames {
public:
    bool may_hold(const char *name) const { return has(key_hash(name)); }
    void add(const char *name) { put(key_hash(name)); }

private:
    // The hashes in one open-addressed table (a load adds thousands, one
    // allocation each in a node set); 0 marks a free place, and a hash of 0
    // is kept beside the table.
    bool has(uint64_t h) const;
    void put(uint64_t h);
    std::vector<uint64_t> table_;
    size_t used_ = 0;
    bool zero_ = false;
};

// The set of `list` while a scope is open, null outside one. `*fill` is set
// when the set is new or missed a change of the list (list_changed counted
// elsewhere than by held_name_added): the caller then adds the name of every
// element the list holds in use.
HeldNames *held_names(const void *list, bool *fill);

// A callback of `list` put an element named `name` in use, or named one
// so: counts the change of the list and adds the name to its set, if the
// set saw every change before.
void held_name_added(const void *list, const char *name);

// held_names of a list of element pointers (`list->element`), filled when
// needed with the name-get of each element in use. The list is taken whole:
// its records are packed, and binding a reference to the element array of
// one would bind a copy of the whole array, made on every call.
template <class L>
HeldNames *held_names_of(const L *list, const char *(*name_get)(const void *)) {
    bool fill = false;
    HeldNames *held = held_names(list, &fill);
    constexpr size_t kSlots = sizeof list->element / sizeof list->element[0];
    if (held && fill)
        for (size_t i = 0; i < kSlots; ++i)
            if (const auto *e = list->element[i]; e && (e->hdr.obj_flags & ZEXobject_flag_active))
                if (const char *n = name_get(e)) held->add(n);
    return held;
}

}  // namespace zex::core

#endif
