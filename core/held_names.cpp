#include "core/held_names.hpp"

#include <unordered_map>

namespace zex::core {

namespace {

struct Kept {
    uint64_t seen = 0;  // the change count of the list the set stands at
    HeldNames set;
};
thread_local std::unordered_map<const void *, Kept> g_sets;

void drop() { g_sets.clear(); }

}  // namespace

bool HeldNames::has(uint64_t h) const {
    if (h == 0) return zero_;
    if (table_.empty()) return false;
    const size_t mask = table_.size() - 1;
    for (size_t i = KeyHash{}(h) & mask;; i = (i + 1) & mask) {
        if (table_[i] == h) return true;
        if (table_[i] == 0) return false;
    }
}

void HeldNames::put(uint64_t h) {
    if (h == 0) {
        zero_ = true;
        return;
    }
    // At most half full, so that a probe meets a free place soon.
    if ((used_ + 1) * 2 > table_.size()) {
        std::vector<uint64_t> old(table_.empty() ? 64 : table_.size() * 2);
        old.swap(table_);
        used_ = 0;
        for (const uint64_t k : old)
            if (k) put(k);
    }
    const size_t mask = table_.size() - 1;
    for (size_t i = KeyHash{}(h) & mask;; i = (i + 1) & mask) {
        if (table_[i] == h) return;
        if (table_[i] == 0) {
            table_[i] = h;
            ++used_;
            return;
        }
    }
}

HeldNames *held_names(const void *list, bool *fill) {
    if (!index_scope_open()) return nullptr;
    const auto [it, made] = g_sets.try_emplace(list);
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
    if (g_sets.empty() || !name) return;
    const auto it = g_sets.find(list);
    if (it == g_sets.end() || it->second.seen + 1 != list_changes(list)) return;
    it->second.set.add(name);
    ++it->second.seen;
}

}  // namespace zex::core
