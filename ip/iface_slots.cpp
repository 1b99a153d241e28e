#include "ip/iface_slots.hpp"

#include <cstring>
#include <memory>

#include "core/index_scope.hpp"
#include "prefetch.hpp"
#include "thread_pinned.hpp"

namespace zex::ip {

namespace {

using R = ZEXconfig_ip_iface_t;

bool same(const ZEXconfig_iface_desc_t &a, const ZEXconfig_iface_desc_t &b) { return !memcmp(&a, &b, sizeof a); }

// The tables kept in the open scope, one per list searched (a validation
// searches the candidate's list; a check may search another root's).
thread_local std::vector<std::unique_ptr<IfaceSlots>> g_kept;

void drop() { g_kept.clear(); }

}  // namespace

size_t IfaceSlots::home(const ZEXconfig_iface_desc_t &d) const {
    // The descriptor's nine bytes folded into one word for the scope's key
    // hash; descriptors that fold alike only share a probe sequence.
    uint64_t k = 0;
    memcpy(&k, &d, sizeof k);
    static_assert(sizeof d == sizeof k + 1, "the descriptor is nine bytes");
    k += static_cast<uint64_t>(reinterpret_cast<const uint8_t *>(&d)[sizeof k]) * 0x9E3779B97F4A7C15ull;
    return zex::core::KeyHash{}(k) & (table_.size() - 1);
}

IfaceSlots::IfaceSlots(const ZEXconfig_ip_ifaces_t &l) : list_(&l) {
    constexpr uint32_t kCnt = ZEXCONFIG_IP_IFACES_CNT, kAhead = 16;
    uint32_t used = 0;
    for (uint32_t i = 0; i < kCnt; ++i) used += l.element[i] ? 1 : 0;
    // At most three quarters full: the probes stay short, and the table of a
    // large router's list fits the cache beside what the checks read.
    size_t size = 64;
    while (3 * size < 4 * static_cast<size_t>(used)) size *= 2;
    table_.assign(size, Entry{});
    for (uint32_t i = 0; i < kCnt; ++i) {
        if (i + kAhead < kCnt)
            if (const R *n = l.element[i + kAhead]) zex::prefetch(n);
        const R *x = l.element[i];
        if (!ZEXobject_in_use(x)) continue;
        size_t at = home(x->desc);
        while (table_[at].used && !same(table_[at].desc, x->desc)) at = (at + 1) & (table_.size() - 1);
        Entry &e = table_[at];
        if (e.used) continue;  // an earlier slot holds the descriptor
        e.desc = x->desc;
        e.used = 1;
        e.slot = static_cast<uint16_t>(i);
    }
}

int32_t IfaceSlots::slot_of(const ZEXconfig_iface_desc_t &d) const {
    for (size_t at = home(d);; at = (at + 1) & (table_.size() - 1)) {
        const Entry &e = table_[at];
        if (!e.used) return -1;
        if (same(e.desc, d)) return e.slot;
    }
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
