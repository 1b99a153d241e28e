// What the redundancy sources share: the root's typed view, the walk over
// the VRRP groups of a units set, and the services one node asks another.
#ifndef ZEX_REDUNDANCY_INTERNAL_HPP
#define ZEX_REDUNDANCY_INTERNAL_HPP

#include <cstring>

#include "error_record.hpp"
#include "core/list_kinds.hpp"
#include "zex_syslog.h"
#include "zexconfig/core.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/root.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "core/root_cast.hpp"

namespace zex::redundancy {


inline const ZEXconfig_vrrps_t &vrrps_of(const ZEXconfig_root_t *root) {
    return *reinterpret_cast<const ZEXconfig_vrrps_t *>(&root->ip_interfaces.vrrps);
}

// The part of the configuration a VRRP group belongs to: the unit of its
// interface, 0 for the common part.
inline uint32_t vrrp_unit(const ZEXconfig_vrrp_t &g) { return g.desc.unit <= 4 ? g.desc.unit : 0; }

inline bool unit_in(ZEXobject_units_set units, uint32_t unit) { return unit < 8 && (units & (1u << unit)); }

// Every VRRP group in use whose part lies in the units set, in slot order,
// while f answers true.
template <typename F>
void for_each_vrrp(const ZEXconfig_root_t *root, ZEXobject_units_set units, F &&f) {
    const ZEXconfig_vrrps_t &l = vrrps_of(root);
    for (int i = 0; i < ZEXCONFIG_VRRPS_CNT; ++i) {
        const ZEXconfig_vrrp_t *g = l.element[i];
        if (ZEXobject_in_use(g) && unit_in(units, vrrp_unit(*g)) && !f(*g)) return;
    }
}

// The conditions of one enabled track, checked for its switching on
// (redundancy/conditions.cpp): 0, or -1 with the reason written.
int check_track_conditions(void *root, const ZEXconfig_tracking_track_t *track, ZEXobject_error_description *err);

// Attribute-check prologue: 1 when the value is to be checked, 0 when there
// is nothing to check (a cleared value), -1 on a bad call (logged).
inline int check_prologue(void *node, const void *v, uint32_t size, ZEXobject_error_description *err, const char *what,
                          const char *fn, int line) {
    if (!v) return size == 0 ? 0 : zex::null_line(fn, line, "ptr", -1);
    if (size == 0) return ZEXlog_is_eq_u(fn, line, "size", 0, 0), -1;
    if (!zex::og::given(fn, line, {{node, what}, {err, "err"}})) return -1;
    return 1;
}

template <typename V>
V value_of(const void *v) {
    V x;
    memcpy(&x, v, sizeof x);
    return x;
}

}  // namespace zex::redundancy

#endif
