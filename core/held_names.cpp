#include "core/held_names.hpp"

#include <unordered_map>

#include "thread_pinned.hpp"

namespace zex::core {

namespace {

struct Kept {
    uint64_t seen = 0;  // the change count of the list the set stands at
    HeldNames set;
};
thread_local std::unordered_map<const void *, Kept> g_sets;

void drop() { g_sets.clear(); }

}  // namespace

HeldNames *held_names(const void *list, bool *fill) {
    if (!index_scope_open()) return nullptr;
    const auto [it, made] = zex::pinned(g_sets).try_emplace(list);
    Kept &k = it->second;
    const uint64_t now = list_changes(list);
    *fill = made || k.seen != now;
    if (*fill) {
        index_scope_on_close(drop);
        k = Kept{now, {}};
    }
    return &k.set;
}

void held_name_added(const void *list, const char *name) {
    list_changed(list);
    auto &sets = zex::pinned(g_sets);
    if (sets.empty() || !name) return;
    const auto it = sets.find(list);
    if (it == sets.end() || it->second.seen + 1 != list_changes(list)) return;
    it->second.set.add(name);
    ++it->second.seen;
}

}  // namespace zex::core
