/*
 * Keeps, per thread and by list address, an ascending vector of used slot numbers while an index
 * scope is open: member_slots_kept finds or makes it, the taken and freed calls update only one
 * already there, and closing the scope drops them all.
 */
#include "objects/member_index.hpp"

#include <algorithm>
#include <unordered_map>

#include "core/index_scope.hpp"

namespace zex::og {

namespace {

thread_local std::unordered_map<const void *, std::vector<uint32_t>> g_slots;

void drop() { g_slots.clear(); }

}  // namespace

std::vector<uint32_t> *member_slots_kept(const void *list, bool *fresh) {
    if (!zex::core::index_scope_open()) return nullptr;
    // Must precede the insertion, since an empty map is what shows that drop is not yet
    // registered.
    if (g_slots.empty()) zex::core::index_scope_on_close(drop);
    const auto [it, made] = g_slots.try_emplace(list);
    *fresh = made;
    return &it->second;
}

void member_slot_taken(const void *list, uint32_t slot) {
    const auto it = g_slots.find(list);
    if (it == g_slots.end()) return;
    auto &v = it->second;
    const auto at = std::lower_bound(v.begin(), v.end(), slot);
    if (at == v.end() || *at != slot) v.insert(at, slot);
}

void member_slot_freed(const void *list, uint32_t slot) {
    const auto it = g_slots.find(list);
    if (it == g_slots.end()) return;
    auto &v = it->second;
    const auto at = std::lower_bound(v.begin(), v.end(), slot);
    if (at != v.end() && *at == slot) v.erase(at);
}

}  // namespace zex::og
