// Indexes that checks keep while a load or a validation runs.
//
// While an IndexScope lives (nested ones share the outermost), a check may
// build an index of the root it looks at once and consult it on every later
// call; the index learns what the load adds through the list callbacks and
// is dropped when the outermost scope closes. Outside a scope the checks walk
// their lists as they stand.
#ifndef ZEX_CORE_INDEX_SCOPE_HPP
#define ZEX_CORE_INDEX_SCOPE_HPP

#include <cstdint>
#include <unordered_map>

namespace zex::core {

class IndexScope {
public:
    IndexScope();
    ~IndexScope();
    IndexScope(const IndexScope &) = delete;
    IndexScope &operator=(const IndexScope &) = delete;
};

// Whether a scope is open on this thread.
bool index_scope_open();

// Registers the function that drops one kind of index; it runs when the
// outermost scope closes. Registering one function twice keeps one entry.
void index_scope_on_close(void (*drop)());

// Slots of one list by a key of its elements, learnt while a scope is open.
// A slot it gives may be stale: the caller checks it against the list and
// falls back to its own search, whose answer it then teaches.
class SlotIndex {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    uint32_t slot_of(uint64_t key) const {
        const auto it = slots_.find(key);
        return it == slots_.end() ? kNone : it->second;
    }
    void learn(uint64_t key, uint32_t slot) { slots_[key] = slot; }
    // Keeps an earlier slot of the key: a pass in slot order keeps the first.
    void add(uint64_t key, uint32_t slot) { slots_.emplace(key, slot); }

private:
    std::unordered_map<uint64_t, uint32_t> slots_;
};

// The slot index of `list` for one kind of index (the address of a tag of
// the caller's own), new (and *fresh set) on its first use in the scope;
// null while no scope is open.
SlotIndex *slot_index(const void *list, const void *kind, bool *fresh = nullptr);

}  // namespace zex::core

#endif
