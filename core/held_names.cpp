#include "core/held_names.hpp"

#include "hash_index.hpp"

#include "thread_pinned.hpp"

namespace zex::core {

namespace {

struct Kept {
    uint64_t seen = 0;  // the change count of the list the set stands at
    HeldNames set;
};
// The sets, and the one asked for last: a create asks for its list's set
// and adds its name to it, for thousands of elements in a row. The map's
// entries stay where they are until the sets are dropped.
struct Sets {
    zex::HashIndex<const void *, Kept> by_list;
    const void *last_list = nullptr;
    Kept *last = nullptr;
    Kept *find(const void *list) {
        if (list == last_list && last) return last;
        const auto it = by_list.find(list);
        if (it == by_list.end()) return nullptr;
        last_list = list;
        return last = &it->second;
    }
};
thread_local Sets g_sets;

void drop() {
    Sets &s = zex::pinned(g_sets);
    s.by_list.clear();
    s.last_list = nullptr;
    s.last = nullptr;
}

}  // namespace

HeldNames *held_names(const void *list, bool *fill) {
    if (!index_scope_open()) return nullptr;
    Sets &sets = zex::pinned(g_sets);
    Kept *k = sets.find(list);
    const bool made = !k;
    if (made) {
        k = &sets.by_list[list];
        sets.last_list = list;
        sets.last = k;
    }
    const uint64_t now = list_changes(list);
    *fill = made || k->seen != now;
    if (*fill) {
        index_scope_on_close(drop);
        *k = Kept{now, {}};
    }
    return &k->set;
}

namespace {

// Counts a change of `list` that puts a name in use: its set, moved on past
// the change, when the set saw every change before; else null (the set, if
// any, is filled again when next asked for).
HeldNames *set_of_change(const void *list) {
    const uint64_t now = list_changed(list);
    Sets &sets = zex::pinned(g_sets);
    if (sets.by_list.empty()) return nullptr;
    Kept *k = sets.find(list);
    if (!k || k->seen + 1 != now) return nullptr;
    ++k->seen;
    return &k->set;
}

}  // namespace

void held_name_added(const void *list, const char *name) {
    if (!name) {
        list_changed(list);  // counted; the set stays behind and is filled again
        return;
    }
    if (HeldNames *set = set_of_change(list)) set->add(name);
}

void held_name_added(const void *list, HeldNames::Key key) {
    if (HeldNames *set = set_of_change(list)) set->add(key);
}

}  // namespace zex::core
