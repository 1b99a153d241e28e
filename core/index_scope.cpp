#include "core/index_scope.hpp"

#include "lh.h"
#include "thread_pinned.hpp"

#include <algorithm>
#include <map>
#include "hash_index.hpp"
#include <utility>
#include <vector>

namespace zex::core {

namespace {

struct State {
    std::vector<void (*)()> drops;
    std::map<std::pair<const void *, const void *>, SlotIndex> slots;
    zex::HashIndex<const void *, std::vector<uint32_t>> used;
    zex::HashIndex<const void *, uint64_t> changes;
    // The count of the list counted or asked last: a create counts its
    // list and asks it again right after, for thousands of elements in a
    // row. The map's entries stay where they are until it is cleared.
    const void *last_list = nullptr;
    uint64_t *last_count = nullptr;
    uint64_t *count_of(const void *list) {
        if (list != last_list || !last_count) {
            last_count = &changes[list];
            last_list = list;
        }
        return last_count;
    }
};
thread_local State g_state;
// Whether a scope is open is asked at nearly every create and search: plain
// words with a constant start, whose reads skip the guard that builds the
// containers above at a thread's first use.
thread_local int g_depth = 0;
thread_local bool g_read_only = false;
thread_local bool g_load = false;

}  // namespace

IndexScope::IndexScope() { ++g_depth; }

// Nothing writes the files a read-only scope reads either: the platform
// keeps the texts of those its callers read through lh_file_text_kept.
ReadOnlyScope::ReadOnlyScope() {
    if (g_depth != 1) return;
    g_read_only = true;
    lh_file_texts_keep(1);
}
ReadOnlyScope::~ReadOnlyScope() {
    if (g_depth != 1) return;
    g_read_only = false;
    lh_file_texts_keep(0);
}

bool read_only_scope_open() {
    return g_depth > 0 && g_read_only;
}

LoadScope::LoadScope() {
    if (g_depth == 1) g_load = true;
}
LoadScope::~LoadScope() {
    if (g_depth == 1) g_load = false;
}

bool load_scope_open() { return g_depth > 0 && g_load; }

IndexScope::~IndexScope() {
    if (--g_depth != 0) return;
    State &s = zex::pinned(g_state);
    for (auto drop : s.drops) drop();
    s.slots.clear();
    s.used.clear();
    s.changes.clear();
    s.last_list = nullptr;
    s.last_count = nullptr;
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
    if (it != s.used.end()) slot_taken(it->second, slot);
}

void used_slot_freed(const void *list, uint32_t slot) {
    State &s = zex::pinned(g_state);
    const auto it = s.used.find(list);
    if (it == s.used.end()) return;
    auto &v = it->second;
    const auto at = std::lower_bound(v.begin(), v.end(), slot);
    if (at != v.end() && *at == slot) v.erase(at);
}

uint64_t list_changed(const void *list) {
    return g_depth > 0 ? ++*zex::pinned(g_state).count_of(list) : 0;
}

uint64_t list_changes(const void *list) {
    State &s = zex::pinned(g_state);
    if (list == s.last_list && s.last_count) return *s.last_count;
    const auto it = s.changes.find(list);
    if (it == s.changes.end()) return 0;
    s.last_list = list;
    s.last_count = &it->second;
    return it->second;
}

}  // namespace zex::core
