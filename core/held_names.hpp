// The names that the elements of a list may hold, kept while an index scope
// is open, so that a create that first asks whether its sorted list already
// holds the new name (a search by name) knows the answer "no" without it.
#ifndef ZEX_CORE_HELD_NAMES_HPP
#define ZEX_CORE_HELD_NAMES_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/index_scope.hpp"
#include "hash_index.hpp"
#include "zexobject.h"

namespace zex::core {

// Hashes of every name an element of one list held in use since the set
// was filled: more than the list holds (nothing is taken out), never less,
// so a name it lacks is certainly not in use in the list. The names are the
// elements' own (their name-get), which the sorted list compares.
//
// The hashes lie in one flat hash index, so that a set of thousands of
// names costs a few allocations to fill and one to drop when the scope
// closes.
class HeldNames {
public:
    // A name as the set keeps it: a create that asks about its new name and
    // then adds it makes the key once, for both.
    struct Key {
        uint64_t hash = 0;
    };
    static Key key_of(const char *name) { return Key{zex::hash_bytes(name, strlen(name))}; }

    bool may_hold(Key k) const { return hashes_.contains(zex::Hashed{k.hash}); }
    bool may_hold(const char *name) const { return may_hold(Key{hash_of(name)}); }
    void add(Key k) { add_hash(k.hash); }
    void add(const char *name) { add_hash(hash_of(name)); }

private:
    // A create asks whether the list may hold its new name and then adds
    // that name: the hash of the text asked last is kept with a copy of it,
    // so the same text is hashed once (a buffer written again with another
    // name is told by its text, not its address).
    static constexpr size_t kLastText = 64;
    uint64_t hash_of(const char *name) const {
        const size_t n = strlen(name);
        if (n < kLastText && n == last_len_ && memcmp(last_, name, n) == 0) return last_hash_;
        const uint64_t h = zex::hash_bytes(name, n);
        if (n < kLastText) {
            memcpy(last_, name, n);
            last_len_ = n;
            last_hash_ = h;
        }
        return h;
    }

    void add_hash(uint64_t h) { hashes_.insert(zex::Hashed{h}); }

    zex::HashIndex<zex::Hashed, void, zex::kFlat> hashes_;
    mutable char last_[kLastText] = {};
    mutable size_t last_len_ = kLastText;  // none kept yet
    mutable uint64_t last_hash_ = 0;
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
// The same for the name of `key`.
void held_name_added(const void *list, HeldNames::Key key);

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
            if (const auto *e = list->element[i]; ZEXobject_in_use(e))
                if (const char *n = name_get(e)) held->add(n);
    return held;
}

}  // namespace zex::core

#endif
