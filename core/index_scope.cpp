#include "core/index_scope.hpp"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zex::core {

namespace {

struct State {
    int depth = 0;
    bool read_only = false;
    std::vector<void (*)()> drops;
    std::map<std::pair<const void *, const void *>, SlotIndex> slots;
    std::unordered_map<const void *, std::vector<uint32_t>> used;
    std::unordered_map<const void *, uint64_t> changes;
};
thread_local State g_state;

}  // namespace

IndexScope::IndexScope() { ++g_state.depth; }

ReadOnlyScope::ReadOnlyScope() {
    if (g_state.depth == 1) g_state.read_only = true;
}
ReadOnlyScope::~ReadOnlyScope() {
    if (g_state.depth == 1) g_state.read_only = false;
}

bool read_only_scope_open() { return g_state.depth > 0 && g_state.read_only; }

IndexScope::~IndexScope() {
    if (--g_state.depth != 0) return;
    for (auto drop : g_state.drops) drop();
    g_state.slots.clear();
    g_state.used.clear();
    g_state.changes.clear();
}

bool index_scope_open() { return g_state.depth > 0; }

void index_scope_on_close(void (*drop)()) {
    if (std::find(g_state.drops.begin(), g_state.drops.end(), drop) == g_state.drops.end()) g_state.drops.push_back(drop);
}

SlotIndex *slot_index(const void *list, const void *kind, bool *fresh) {
    if (!index_scope_open()) return nullptr;
    const auto [it, made] = g_state.slots.try_emplace({list, kind});
    if (fresh) *fresh = made;
    return &it->second;
}

std::vector<uint32_t> *used_slots_kept(const void *list, bool *fresh) {
    if (!index_scope_open()) return nullptr;
    const auto [it, made] = g_state.used.try_emplace(list);
    *fresh = made;
    return &it->second;
}

void used_slot_taken(const void *list, uint32_t slot) {
    const auto it = g_state.used.find(list);
    if (it == g_state.used.end()) return;
    auto &v = it->second;
    const auto at = std::lower_bound(v.begin(), v.end(), slot);
    if (at == v.end() || *at != slot) v.insert(at, slot);
}

void used_slot_freed(const void *list, uint32_t slot) {
    const auto it = g_state.used.find(list);
    if (it == g_state.used.end()) return;
    auto &v = it->second;
    const auto at = std::lower_bound(v.begin(), v.end(), slot);
    if (at != v.end() && *at == slot) v.erase(at);
}

void list_changed(const void *list) {
    if (g_state.depth > 0) ++g_state.changes[list];
}

uint64_t list_changes(const void *list) {
    const auto it = g_state.changes.find(list);
    return it == g_state.changes.end() ? 0 : it->second;
}

}  // namespace zex::core
