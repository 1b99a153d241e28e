#include "ip/iface_slots.hpp"

#include <cstring>
#include <memory>

#include "core/index_scope.hpp"
#include "prefetch.hpp"
#include "thread_pinned.hpp"

namespace zex::ip {

namespace {

using R = ZEXconfig_ip_iface_t;

// The tables kept in the open scope, one per list searched (a validation
// searches the candidate's list; a check may search another root's).
thread_local std::vector<std::unique_ptr<IfaceSlots>> g_kept;

void drop() { g_kept.clear(); }

}  // namespace

IfaceSlots::IfaceSlots(const ZEXconfig_ip_ifaces_t &l) : list_(&l) {
    constexpr uint32_t kCnt = ZEXCONFIG_IP_IFACES_CNT, kAhead = 16;
    uint32_t used = 0;
    for (uint32_t i = 0; i < kCnt; ++i) used += l.element[i] ? 1 : 0;
    table_.reserve(used);
    for (uint32_t i = 0; i < kCnt; ++i) {
        if (i + kAhead < kCnt)
            if (const R *n = l.element[i + kAhead]) zex::prefetch(n);
        const R *x = l.element[i];
        if (!ZEXobject_in_use(x)) continue;
        // An earlier slot holding the descriptor keeps it.
        table_.try_emplace(Desc{x->desc}, static_cast<uint16_t>(i));
    }
}

int32_t IfaceSlots::slot_of(const ZEXconfig_iface_desc_t &d) const {
    const auto it = table_.find(Desc{d});
    return it == table_.end() ? -1 : it->second;
}

const IfaceSlots *read_only_iface_slots(const ZEXconfig_ip_ifaces_t *l) {
    if (!l || !zex::core::read_only_scope_open()) return nullptr;
    auto &kept = zex::pinned(g_kept);
    for (size_t i = 0; i < kept.size(); ++i)
        if (kept[i]->list() == l) {
            // The list searched last comes first.
            if (i) std::swap(kept[0], kept[i]);
            return kept[0].get();
        }
    zex::core::index_scope_on_close(drop);
    kept.push_back(std::make_unique<IfaceSlots>(*l));
    std::swap(kept.front(), kept.back());
    return kept.front().get();
}

}  // namespace zex::ip
