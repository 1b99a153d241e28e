#include "core/index_scope.hpp"

#include "thread_pinned.hpp"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zex::core {

namespace {

struct State {
    std::vector<void (*)()> drops;
    std::map<std::pair<const void *, const void *>, SlotIndex> slots;
    std::unordered_map<const void *, std::vector<uint32_t>> used;
    std::unordered_map<const void *, uint64_t> changes;
};
thread_local State g_state;
// Whether a scope is open is asked at nearly every create and search: plain
// words with a constant start, whose reads skip the guard that builds the
// containers above at a thread's first use.
thread_local int g_depth = 0;
thread_local bool g_read_only = false;

}  // namespace

IndexScope::IndexScope() { ++g_depth; }

ReadOnlyScope::ReadOnlyScope() {
    if (g_depth == 1) g_read_only = true;
}
ReadOnlyScope::~ReadOnlyScope() {
    if (g_depth == 1) g_read_only = false;
}

bool read_only_scope_open() {
    return g_depth > 0 && g_read_only;
}

IndexScope::~IndexScope() {
    if (--g_depth != 0) return;
    State &s = zex::pinned(g_state);
    for (auto drop : s.drops) drop();
    s.slots.clear();
    s.used.clear();
    s.changes.clear();
}

bool index_scope_open() { return g_depth > 0; }

void index_scope_on_close(void (*drop)()) {
    State &s = zex::pinned(g_state);
    if (std::find(s.drops.begin(), s.drops.end(), drop) == s.drops.end()) s.drops.push_back(drop);
}

SlotIndex *slot_index(const void *list, const void *kind, bool *fresh) {
    if (g_depth <= 0) return nullptr;
    State &s = zex::pinned(g_state);
    const auto [it, made] = s.slots.try_emplace({list, kind});
    if (fresh) *fresh = made;
    return &it->second;
}

std::vector<uint32_t> *used_slots_kept(const void *list, bool *fresh) {
    if (g_depth <= 0) return nullptr;
    State &s = zex::pinned(g_state);
    const auto [it, made] = s.used.try_emplace(list);
    *fresh = made;
    return &it->second;
}

void used_slot_taken(const void *list, uint32_t slot) {
    State &s = zex::pinned(g_state);
    const auto it = s.used.find(list);
    if (it == s.used.end()) return;
    auto &v = it->second;
    const auto at = std::lower_bound(v.begin(), v.end(), slot);
    if (at == v.end() || *at != slot) v.insert(at, slot);
}

void used_slot_freed(const void *list, uint32_t slot) {
    State &s = zex::pinned(g_state);
    const auto it = s.used.find(list);
    if (it == s.used.end()) return;
    auto &v = it->second;
    const auto at = std::lower_bound(v.begin(), v.end(), slot);
    if (at != v.end() && *at == slot) v.erase(at);
}

void list_changed(const void *list) {
    if (g_depth > 0) ++zex::pinned(g_state).changes[list];
}

uint64_t list_changes(const void *list) {
    const State &s = zex::pinned(g_state);
    const auto it = s.changes.find(list);
    return it == s.changes.end() ? 0 : it->second;
}

}  // namespace zex::core
