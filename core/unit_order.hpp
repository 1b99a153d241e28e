// The slots of an IP interface list in the order a walk of the list over the
// units visits them, kept while a validation runs.
//
// A walk of the list over several units visits unit 0's interfaces in slot
// order, then unit 1's, and so on. To learn the unit of a slot it reads the
// head of the slot's record once per unit, five times per walk, and the
// records of a large router lie kilobytes apart, out of the cache. Nothing
// writes to the root while a read-only scope is open, so the slots of every
// unit are read in one pass at the first walk of the list in the scope, and
// every later walk of the scope visits them from there, in the same order.
// Outside such a scope a walk goes through the list iterator as before.
#ifndef ZEX_CORE_UNIT_ORDER_HPP
#define ZEX_CORE_UNIT_ORDER_HPP

#include <cstdint>
#include <vector>

#include "zexconfig/ip.h"
#include "zexobject.h"

namespace zex::core {

class UnitOrder {
public:
    explicit UnitOrder(const ZEXconfig_ip_ifaces_t &list);
    const ZEXconfig_ip_ifaces_t *list() const { return list_; }
    // Position p of the order (all units' slots one after another, unit 0's
    // first) and the first position of unit u (u up to one past the last
    // unit, which ends the order).
    uint32_t slot(uint32_t p) const { return slots_[p]; }
    uint32_t first(uint32_t u) const { return first_[u]; }

private:
    const ZEXconfig_ip_ifaces_t *list_;
    std::vector<uint32_t> slots_;
    uint32_t first_[ZEXOBJECT_MAX_UNITS + 2] = {};
};

// The kept order of the list while a read-only scope is open (made at its
// first call for that list), null otherwise.
const UnitOrder *unit_order(const ZEXconfig_ip_ifaces_t *list);

// A walk of an IP interface list over a set of units (null: every unit)
// that visits the elements the list iterator visits, in its order, with the
// same slot and unit at each; through the kept order in a read-only scope.
class IfaceWalk {
public:
    IfaceWalk(const ZEXconfig_ip_ifaces_t *list, const ZEXobject_units_set *units);
    bool end() const { return order_ ? u_ > ZEXOBJECT_MAX_UNITS : ZEXobject_LIST_it_is_end(&it_); }
    ZEXconfig_ip_iface_t *element() const;
    int32_t idx() const;
    int32_t unit() const;
    void next();
    // Goes on with the first element of the next unit, as the iterator's.
    void next_unit();
    // The element `n` visits after this one, for fetching it ahead: null
    // when the walk ends before. Without a kept order, the record n slots on.
    const ZEXconfig_ip_iface_t *ahead(uint32_t n) const;
    // Whether the walk goes through a kept order (its heads were read).
    bool kept() const { return order_ != nullptr; }

private:
    // Moves to the first unit of the set from u on with a slot at or after
    // position p of the order.
    void settle(uint32_t u, uint32_t p);
    const ZEXconfig_ip_ifaces_t *list_;
    const UnitOrder *order_;
    ZEXobject_LIST_it it_;
    uint32_t units_ = 0, u_ = 0, p_ = 0;
};

}  // namespace zex::core

#endif
