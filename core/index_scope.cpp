#include "core/index_scope.hpp"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace zex::core {

namespace {

struct State {
    int depth = 0;
    std::vector<void (*)()> drops;
    std::map<std::pair<const void *, const void *>, SlotIndex> slots;
};
thread_local State g_state;

}  // namespace

IndexScope::IndexScope() { ++g_state.depth; }

IndexScope::~IndexScope() {
    if (--g_state.depth != 0) return;
    for (auto drop : g_state.drops) drop();
    g_state.slots.clear();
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

}  // namespace zex::core
