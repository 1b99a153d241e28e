#include "core/unit_order.hpp"

#include <algorithm>
#include <memory>

#include "core/index_scope.hpp"
#include "thread_pinned.hpp"
#include "prefetch.hpp"

namespace zex::core {

namespace {

using R = ZEXconfig_ip_iface_t;

// The orders kept in the open scope, one per list walked (a validation
// walks the candidate's list; a check may walk another root's).
thread_local std::vector<std::unique_ptr<UnitOrder>> g_kept;

void drop() { g_kept.clear(); }

}  // namespace

UnitOrder::UnitOrder(const ZEXconfig_ip_ifaces_t &list) : list_(&list) {
    constexpr uint32_t kCnt = ZEXCONFIG_IP_IFACES_CNT, kUnits = ZEXOBJECT_MAX_UNITS + 1, kAhead = 16;
    // The unit of each slot in use as the list's unit callback answers it
    // (kUnits: not visited by a walk over any unit), read in one pass with
    // the heads of the records further on asked for ahead.
    std::vector<uint8_t> unit_of(kCnt, kUnits);
    uint32_t count[kUnits + 1] = {};
    for (uint32_t i = 0; i < kCnt; ++i) {
        if (i + kAhead < kCnt)
            if (const R *n = list.element[i + kAhead]) zex::prefetch(n);
        const R *x = list.element[i];
        if (!ZEXobject_in_use(x)) continue;
        const int u = ZEXconfig_ip_ifaces_element_unit_get(const_cast<ZEXconfig_ip_ifaces_t *>(&list), i);
        if (u < 0 || u >= static_cast<int>(kUnits)) continue;
        unit_of[i] = static_cast<uint8_t>(u);
        ++count[u];
    }
    uint32_t at[kUnits] = {};
    for (uint32_t u = 0; u < kUnits; ++u) {
        first_[u + 1] = first_[u] + count[u];
        at[u] = first_[u];
    }
    slots_.resize(first_[kUnits]);
    for (uint32_t i = 0; i < kCnt; ++i)
        if (unit_of[i] < kUnits) slots_[at[unit_of[i]]++] = i;
}

const UnitOrder *unit_order(const ZEXconfig_ip_ifaces_t *list) {
    if (!list || !zex::core::read_only_scope_open()) return nullptr;
    auto &kept = zex::pinned(g_kept);
    for (const auto &o : kept)
        if (o->list() == list) return o.get();
    zex::core::index_scope_on_close(drop);
    kept.push_back(std::make_unique<UnitOrder>(*list));
    return kept.back().get();
}

IfaceWalk::IfaceWalk(const ZEXconfig_ip_ifaces_t *list, const ZEXobject_units_set *units)
    : list_(list), order_(unit_order(list)), it_{} {
    if (!order_) {
        ZEXobject_LIST_it_begin(&it_, list, units);
        return;
    }
    units_ = units ? *units : ZEXOBJECT_UNITS_SET_ALL;
    settle(0, 0);
}

void IfaceWalk::settle(uint32_t u, uint32_t p) {
    for (; u <= ZEXOBJECT_MAX_UNITS; ++u) {
        if (!(units_ & (1u << u))) continue;
        p = std::max(p, order_->first(u));
        if (p < order_->first(u + 1)) {
            u_ = u;
            p_ = p;
            return;
        }
    }
    u_ = ZEXOBJECT_MAX_UNITS + 1;
}

R *IfaceWalk::element() const {
    if (!order_) return static_cast<R *>(ZEXobject_LIST_it_get_element(&it_));
    return end() ? nullptr : list_->element[order_->slot(p_)];
}

int32_t IfaceWalk::idx() const {
    if (!order_) return ZEXobject_LIST_it_get_idx(&it_);
    return end() ? -1 : static_cast<int32_t>(order_->slot(p_));
}

int32_t IfaceWalk::unit() const {
    if (!order_) return ZEXobject_LIST_it_get_unit(&it_);
    return end() ? -1 : static_cast<int32_t>(u_);
}

void IfaceWalk::next() {
    if (!order_) return ZEXobject_LIST_it_next(&it_);
    if (!end()) settle(u_, p_ + 1);
}

void IfaceWalk::next_unit() {
    if (!order_) return ZEXobject_LIST_it_next_unit(&it_);
    if (!end()) settle(u_ + 1, p_ + 1);
}

const R *IfaceWalk::ahead(uint32_t n) const {
    if (!order_) {
        const int32_t i = ZEXobject_LIST_it_get_idx(&it_);
        return i >= 0 && static_cast<uint32_t>(i) + n < ZEXCONFIG_IP_IFACES_CNT ? list_->element[i + n] : nullptr;
    }
    if (end()) return nullptr;
    // Within the unit the next positions follow on; past its end, the
    // walk goes on with the next units of the set.
    uint32_t u = u_, p = p_ + n;
    while (p >= order_->first(u + 1)) {
        const uint32_t left = p - order_->first(u + 1);
        do {
            if (++u > ZEXOBJECT_MAX_UNITS) return nullptr;
        } while (!(units_ & (1u << u)));
        p = order_->first(u) + left;
    }
    return list_->element[order_->slot(p)];
}

}  // namespace zex::core
