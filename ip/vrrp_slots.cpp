/*
 * Finds the slots of a VRRP list that may hold a given descriptor, through an index built at the
 * first call for that list. Each thread keeps its own indexes, keyed by list address, until the
 * read-only scope closes and drop frees them. A list changed meanwhile would be answered from
 * stale slots.
 */
#include "ip/vrrp_slots.hpp"

#include <map>
#include <memory>

#include "hash_index.hpp"
#include "core/index_scope.hpp"

namespace zex::ip {

namespace {

using BySlot = zex::HashIndex<uint64_t, std::vector<uint32_t>>;

// Every field of a descriptor takes part in its compare, so its bytes key it.
uint64_t desc_key(const ZEXconfig_iface_desc_t &d) { return zex::hash_bytes(&d, sizeof d); }

thread_local std::unique_ptr<std::map<const void *, BySlot>> g_lists;

void drop() { g_lists.reset(); }

}  // namespace

const std::vector<uint32_t> *vrrp_slots_of(const ZEXconfig_vrrps_t *l, const ZEXconfig_iface_desc_t &d) {
    static const std::vector<uint32_t> kNone;
    if (!zex::core::read_only_scope_open()) return nullptr;
    if (!g_lists) {
        zex::core::index_scope_on_close(drop);
        g_lists = std::make_unique<std::map<const void *, BySlot>>();
    }
    const auto [it, made] = g_lists->try_emplace(l);
    BySlot &by = it->second;
    if (made)
        for (uint32_t i = 0; i < ZEXCONFIG_VRRPS_CNT; ++i) {
            const ZEXconfig_vrrp_t *g = l->element[i];
            if (ZEXobject_in_use(g)) by[desc_key(g->desc)].push_back(i);
        }
    const auto at = by.find(desc_key(d));
    // Null would send the caller to the full walk, so no match yields an empty vector.
    return at == by.end() ? &kNone : &at->second;
}

}  // namespace zex::ip
