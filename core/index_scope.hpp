// Indexes that checks keep while a load or a validation runs.
//
// While an IndexScope lives (nested ones share the outermost), a check may
// build an index of the root it looks at once and consult it on every later
// call; the index learns what the load adds through the list callbacks and
// is dropped when the outermost scope closes. Outside a scope the checks walk
// their lists as they stand.
#ifndef ZEX_CORE_INDEX_SCOPE_HPP
#define ZEX_CORE_INDEX_SCOPE_HPP

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "hash_index.hpp"

namespace zex::core {

class IndexScope {
public:
    IndexScope();
    ~IndexScope();
    IndexScope(const IndexScope &) = delete;
    IndexScope &operator=(const IndexScope &) = delete;
};

// A scope over which nothing writes to the root it looks at, as a
// validation: an index of what no callback learns (the VRF of each
// interface, whether it is shut down) may then be built once and kept.
class ReadOnlyScope {
public:
    ReadOnlyScope();
    ~ReadOnlyScope();
    ReadOnlyScope(const ReadOnlyScope &) = delete;
    ReadOnlyScope &operator=(const ReadOnlyScope &) = delete;

private:
    IndexScope scope_;
};

// The scope of a load's parse: every write to the root goes through the
// list callbacks (create, name-set, init, reset, clear), so an index that
// those callbacks keep true may be read as it stands, without a check
// against the list at each use. Elsewhere (a check, a caller's own scope)
// the records may change behind the callbacks' back.
class LoadScope {
public:
    LoadScope();
    ~LoadScope();
    LoadScope(const LoadScope &) = delete;
    LoadScope &operator=(const LoadScope &) = delete;

private:
    IndexScope scope_;
};

// Whether a scope is open on this thread, and whether the outermost one is
// read-only, or a load's.
bool index_scope_open();
bool read_only_scope_open();
bool load_scope_open();

// Registers the function that drops one kind of index; it runs when the
// outermost scope closes. Registering one function twice keeps one entry.
void index_scope_on_close(void (*drop)());


// Slots of one list by a key of its elements, learnt while a scope is open.
// A slot it gives may be stale: the caller checks it against the list and
// falls back to its own search, whose answer it then teaches.
//
// The entries lie in one flat hash index, so that an index of thousands of
// keys is filled without an allocation per key and dropped with one free
// when the scope closes. `Key` is the 64-bit key of the checks, or a record
// pointer.
template <class Key = uint64_t>
class BasicSlotIndex {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    uint32_t slot_of(Key key) const {
        const auto it = table_.find(key);
        return it == table_.end() ? kNone : it->second;
    }
    void learn(Key key, uint32_t slot) { slot_ref(key) = slot; }
    // The slot kept for the key, kNone for a key new here (then made), to be
    // read and set in one probe; valid until the next key is made.
    uint32_t &slot_ref(Key key) { return table_.try_emplace(key, kNone).first->second; }
    // Room for `count` keys without a growth.
    void reserve(size_t count) { table_.reserve(count + 1); }
    // Keeps an earlier slot of the key: a pass in slot order keeps the first.
    void add(Key key, uint32_t slot) {
        uint32_t &kept = slot_ref(key);
        if (kept == kNone) kept = slot;
    }

private:
    zex::HashIndex<Key, uint32_t, zex::kFlat> table_;
};
using SlotIndex = BasicSlotIndex<>;

// The slot index of `list` for one kind of index (the address of a tag of
// the caller's own), new (and *fresh set) on its first use in the scope;
// null while no scope is open.
SlotIndex *slot_index(const void *list, const void *kind, bool *fresh = nullptr);

// The first of `count` slots whose element has the key (is(slot)), as a walk
// of the slots finds it, asked of an index that holds the first slot of every
// key in use (made by one pass, then taught by learn_first_slot wherever an
// element takes a key): a key it does not hold is no element's, a slot it
// gives is checked, and where that slot no longer holds the key the walk
// answers and teaches it. A null index: the walk alone.
template <class Is>
int first_slot_by_key(SlotIndex *index, uint64_t key, uint32_t count, Is is) {
    if (index) {
        const uint32_t slot = index->slot_of(key);
        if (slot == SlotIndex::kNone) return -1;
        if (slot < count && is(slot)) return static_cast<int>(slot);
    }
    for (uint32_t i = 0; i < count; ++i)
        if (is(i)) {
            if (index) index->learn(key, i);
            return static_cast<int>(i);
        }
    return -1;
}
// Slot i holds (or, once in use, will hold) an element of the key: the index
// keeps it where it comes before the slot kept, or that slot no longer holds
// the key (holds(kept) false).
template <class Holds>
void learn_first_slot(SlotIndex &index, uint64_t key, uint32_t i, uint32_t count, Holds holds) {
    uint32_t &kept = index.slot_ref(key);
    if (kept >= count || !holds(kept) || i < kept) kept = i;
}

// The first of `count` slots that is free (is_free(slot)), as a walk from
// slot 0 finds it, asked of an index that keeps under `key` a slot below
// which every slot is in use: the walk starts there and the index keeps
// what it finds (`count` when no slot is free). The slot kept is made by the
// first ask of the scope and lowered by free_slot_learnt wherever a slot is
// freed; a slot taken needs no lesson, since the walk passes it. A null
// index: the walk alone.
template <class IsFree>
int first_free_slot(SlotIndex *index, uint64_t key, uint32_t count, IsFree is_free) {
    uint32_t *kept = index ? &index->slot_ref(key) : nullptr;
    uint32_t i = kept && *kept <= count ? *kept : 0;
    while (i < count && !is_free(i)) ++i;
    if (kept) *kept = i;
    return i < count ? static_cast<int>(i) : -1;
}
// Slot i was freed: a walk for a free slot may stop there.
inline void free_slot_learnt(SlotIndex *index, uint64_t key, uint32_t i) {
    if (!index) return;
    const uint32_t kept = index->slot_of(key);
    if (kept != SlotIndex::kNone && i < kept) index->learn(key, i);
}

// The slots in use of one list, ascending, kept while a scope is open so
// that a create that asks which members its list holds (to count them, meet
// them or find a free slot) reads those instead of every slot. Learnt by one
// pass, then kept by the list's creates and frees (used_slot_taken, _freed).
// Each use first checks that every slot it lists is still in use and makes
// the pass again when one is not (a slot emptied without its callback, a
// record used again at the same address), so that the answers stay those of
// the pass as long as every slot comes into use through a create.
std::vector<uint32_t> *used_slots_kept(const void *list, bool *fresh);
void used_slot_taken(const void *list, uint32_t slot);
void used_slot_freed(const void *list, uint32_t slot);

// How many times the callbacks of one list (its create, name-set, init)
// changed its records while the scope is open, for an index of fields that
// only those change: an index made at one count stands while it stays.
// list_changed answers the count it made (0 outside a scope).
uint64_t list_changed(const void *list);
uint64_t list_changes(const void *list);

// The check and, where it fails, the pass of used_slots on a list's kept
// slots as used_slots_kept gave them (and told whether they were new): a
// caller that holds them from an earlier use in the same scope (they stay
// the list's until it closes) skips the look-up.
template <typename InUse>
std::vector<uint32_t> *used_slots_checked(std::vector<uint32_t> *kept, bool fresh, uint32_t cnt, InUse in_use) {
    bool whole = !fresh;
    for (const uint32_t i : *kept)
        if (i >= cnt || !in_use(i)) {
            whole = false;
            break;
        }
    if (!whole) {
        kept->clear();
        for (uint32_t i = 0; i < cnt; ++i)
            if (in_use(i)) kept->push_back(i);
    }
    return kept;
}

// The slots of 0..cnt-1 where in_use(i) holds, from the kept slots while a
// scope is open; null outside one.
template <typename InUse>
const std::vector<uint32_t> *used_slots(const void *list, uint32_t cnt, InUse in_use) {
    bool fresh = false;
    std::vector<uint32_t> *kept = used_slots_kept(list, &fresh);
    return kept ? used_slots_checked(kept, fresh, cnt, in_use) : nullptr;
}

// Lists `slot` among kept slots (ascending, each once), as used_slot_taken
// does for the list's: a create most often takes a slot after the last.
inline void slot_taken(std::vector<uint32_t> &kept, uint32_t slot) {
    if (kept.empty() || kept.back() < slot) {
        kept.push_back(slot);
        return;
    }
    const auto at = std::lower_bound(kept.begin(), kept.end(), slot);
    if (*at != slot) kept.insert(at, slot);
}

// The first slot of [first, end) that the kept slots do not list (end when
// every one is listed). The slots listed from first on without a hole are
// those whose value is first plus their distance from first's place: a
// search finds where that stops, where a walk of a block filled in slot
// order passed over every slot it holds at each create.
inline uint32_t first_unlisted(const std::vector<uint32_t> &slots, uint32_t first, uint32_t end) {
    const size_t from = static_cast<size_t>(std::lower_bound(slots.begin(), slots.end(), first) - slots.begin());
    // Ascending and each once, a slot less its distance from `from` never
    // falls: the run is the part where it is still first.
    size_t lo = from, hi = slots.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (slots[mid] == first + static_cast<uint32_t>(mid - from)) lo = mid + 1;
        else hi = mid;
    }
    const uint32_t want = first + static_cast<uint32_t>(lo - from);
    return want < end ? want : end;
}

}  // namespace zex::core

#endif
