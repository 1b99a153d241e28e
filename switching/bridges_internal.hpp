// Shared pieces of the bridge sources: record access, the bridge's
// descriptor and IP interface, and the walk over the lists whose elements
// join a bridge through their own "bridge-group".
#ifndef ZEX_SWITCHING_BRIDGES_INTERNAL_HPP
#define ZEX_SWITCHING_BRIDGES_INTERNAL_HPP

#include <initializer_list>

#include "core/node_read.hpp"
#include "enum_table.hpp"
#include "zexconfig_text.h"
#include "core/iface_rules.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/switching.h"
#include "core/root_cast.hpp"

namespace zex::bridges {

using namespace zex::iface;
using B = ZEXconfig_bridge_t;
using BL = ZEXconfig_bridges_t;
constexpr uint32_t kCnt = ZEXCONFIG_BRIDGES_CNT;

inline const B *as_bridge(const void *o) { return static_cast<const B *>(o); }
inline uint32_t number_of(const B *b) { return b->idx + 1; }

// The bridge's descriptor from its stored index; logs `fmt` (with fn) on failure.
inline bool desc_of(const B *b, ZEXconfig_iface_desc_t &d, const char *fn, const char *fmt = "<%s> ZEXconfig_iface_bridge_to_desc failed") {
    d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_bridge_to_desc(b->idx, &d) == 0) return true;
    log_err(fmt, fn, b->idx + 1);
    return false;
}

// The IP interface of the bridge for the rules that need it: null after the
// error log "ZEXconfig_iface_bridge_to_desc failed for bridge %d" or
// "ip interface not found for bridge %d".
ZEXconfig_ip_iface_t *bridge_ip_iface(void *root, const B *b, const char *fn);

// One list of interfaces that may join a bridge, walked over a units set:
// fn(element, unit) answers false to stop. A list without a descriptor has
// no elements.
template <class F>
void walk(const void *list, const ZEXobject_units_set &units, F &&fn) {
    if (!list || !zex::core::described_ref(list)) return;
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, list, &units); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it))
        if (!fn(ZEXobject_LIST_it_get_element(&it), ZEXobject_LIST_it_get_unit(&it))) return;
}

}  // namespace zex::bridges

#endif
