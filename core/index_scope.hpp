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
#include <unordered_map>
#include <vector>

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

// The hash of the 64-bit keys of the indexes: std::hash answers a key's low
// word where size_t has 32 bits, and keys built from descriptors differ in
// their high words (sub-interface numbers, inner VLANs). The finaliser has
// both multiply rounds: with one, the low bits a power-of-two table uses
// depend on few of the key's bits, and packed descriptors pile up on a
// handful of home slots.
struct KeyHash {
    size_t operator()(uint64_t k) const {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdULL;
        k ^= k >> 33;
        k *= 0xc4ceb9fe1a85ec53ULL;
        k ^= k >> 33;
        return static_cast<size_t>(k);
    }
};

// A 64-bit hash of a byte string, for index keys made of texts and
// records; `h` continues the hash of what came before. Four bytes at a time
// in two 32-bit lanes, each mixed to the end, so that its low word alone
// may pick a slot: the library runs on 32-bit machines, where a 64-bit hash
// byte by byte costs a long multiply per byte. Two keys with one hash only
// make an index answer a slot or "may hold" that its caller then checks.
inline uint64_t key_hash(const void *data, size_t n, uint64_t h = 0) {
    const auto *t = static_cast<const unsigned char *>(data);
    const auto len = static_cast<uint32_t>(n);
    uint32_t a = (0x243f6a88u ^ len) + static_cast<uint32_t>(h >> 32), b = (0x85a308d3u + len) ^ static_cast<uint32_t>(h);
    auto step = [&](uint32_t w) {
        a = std::rotl(a ^ w, 15) * 0x9e3779b1u;
        b = std::rotl(b + w, 11) * 0xc2b2ae35u;
    };
    size_t i = 0;
    for (; i + sizeof(uint32_t) <= n; i += sizeof(uint32_t)) {
        uint32_t w;
        memcpy(&w, t + i, sizeof w);
        step(w);
    }
    uint32_t tail = 0;
    memcpy(&tail, t + i, n - i);
    step(tail);
    auto mix = [](uint32_t x) {
        x ^= x >> 16;
        x *= 0x85ebca6bu;
        x ^= x >> 13;
        x *= 0xc2b2ae35u;
        return x ^ (x >> 16);
    };
    a = mix(a);
    b = mix(b ^ a);
    return (uint64_t{a} << 32) | b;
}
inline uint64_t key_hash(const char *text) { return key_hash(text, strlen(text)); }

// Slots of one list by a key of its elements, learnt while a scope is open.
// A slot it gives may be stale: the caller checks it against the list and
// falls back to its own search, whose answer it then teaches.
//
// The entries lie in one open-addressed table, so that an index of thousands
// of keys is filled without an allocation per key and dropped with one free
// when the scope closes. `Hash` mixes a key into the bits the table takes
// (the low ones).
template <class Hash = KeyHash>
class BasicSlotIndex {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    uint32_t slot_of(uint64_t key) const {
        if (table_.empty()) return kNone;
        for (size_t i = at(key);; i = (i + 1) & (table_.size() - 1)) {
            const Entry &e = table_[i];
            if (!e.used) return kNone;
            if (e.key == key) return e.slot;
        }
    }
    void learn(uint64_t key, uint32_t slot) { entry(key).slot = slot; }
    // The slot kept for the key, kNone for a key new here (then made), to be
    // read and set in one probe.
    uint32_t &slot_ref(uint64_t key) { return entry(key).slot; }
    // Room for `count` keys without a growth.
    void reserve(size_t count) {
        size_t size = 64;
        while (size < 2 * (count + 1)) size *= 2;
        if (size > table_.size()) resize(size);
    }
    // Keeps an earlier slot of the key: a pass in slot order keeps the first.
    void add(uint64_t key, uint32_t slot) {
        Entry &e = entry(key);
        if (e.slot == kNone) e.slot = slot;
    }

private:
    struct Entry {
        uint64_t key;
        uint32_t slot;  // kNone until a slot is given
        uint32_t used;
    };
    size_t at(uint64_t key) const { return Hash{}(key) & (table_.size() - 1); }
    // The entry of the key, made (without a slot) when it has none.
    Entry &entry(uint64_t key) {
        if ((count_ + 1) * 2 > table_.size()) grow();
        size_t i = at(key);
        for (; table_[i].used; i = (i + 1) & (table_.size() - 1))
            if (table_[i].key == key) return table_[i];
        ++count_;
        table_[i] = Entry{key, kNone, 1};
        return table_[i];
    }
    void grow() { resize(table_.empty() ? 64 : table_.size() * 2); }
    void resize(size_t size) {
        std::vector<Entry> old(size, Entry{0, kNone, 0});
        old.swap(table_);
        for (const Entry &e : old)
            if (e.used) {
                size_t i = at(e.key);
                while (table_[i].used) i = (i + 1) & (table_.size() - 1);
                table_[i] = e;
            }
    }

    std::vector<Entry> table_;  // a power of two long, at most half full
    size_t count_ = 0;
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
