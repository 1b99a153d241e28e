/*
 * Keeps member counts per list, units set and enabled filter in a per-thread map, which lives from
 * the first ask inside a read-only scope until the scope's close callback drops it.
 */
#include "bridge_member_index.hpp"

#include <map>
#include <memory>
#include <tuple>

#include "core/index_scope.hpp"

namespace zex::bridges {

namespace {

using Key = std::tuple<const void *, ZEXobject_units_set, bool>;
thread_local std::unique_ptr<std::map<Key, MemberCounts>> g_kept;

void drop() { g_kept.reset(); }

}  // namespace

MemberCounts *kept_member_counts(const void *list, ZEXobject_units_set units, bool enabled_only, bool *fresh) {
    if (!zex::core::read_only_scope_open()) return nullptr;
    if (!g_kept) {
        zex::core::index_scope_on_close(drop);
        g_kept = std::make_unique<std::map<Key, MemberCounts>>();
    }
    // An existing entry stays untouched; the caller has to fill a fresh one.
    const auto [it, made] = g_kept->try_emplace(Key{list, units, enabled_only});
    *fresh = made;
    return &it->second;
}

}  // namespace zex::bridges
