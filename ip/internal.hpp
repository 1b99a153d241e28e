// Shared helpers of the IP interface sources: error-record appends, interface
// names, the root of a node.
#ifndef ZEX_IP_INTERNAL_HPP
#define ZEX_IP_INTERNAL_HPP

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "core/node_read.hpp"
#include "zex_syslog.h"
#include "zexconfig_text.h"
#include "zexconfig/core.h"
#include "zexconfig/ip.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/routing_core.h"
#include "zexconfig/routing_igp.h"
#include "zexconfig/root.h"
#include "error_record.hpp"
#include "same_bytes.hpp"
#include "ip/iface_kinds.hpp"
#include "marks.hpp"
#include "core/root_cast.hpp"

namespace zex::ip {

using Units = ZEXobject_units_set;
constexpr uint32_t kVerV4 = 1, kVerV6 = 2, kVerBoth = 3;
constexpr uint32_t kModeRouter = 1, kModeHybrid = 4;

inline void add_units(ZEXobject_error_description *err, Units u) { ZEXobject_error_description_add_units(err, &u); }

// The name of an interface into buf; false (buf empty) after the line that
// logs a descriptor it cannot print.
inline bool iface_text(const ZEXconfig_iface_desc_t &d, int form, const char *fn, char (&buf)[ZEXCONFIG_IFACE_NAME_SIZE]) {
    memset(buf, 0, sizeof buf);
    if (ZEXconfig_iface_stringize_desc(&d, form, buf, sizeof buf) == 0) return true;
    memset(buf, 0, sizeof buf);
    ZEXlog_raw(LOG_ERR, "<%s:%s> %s t%du%ds%dn%dv%d", fn, "ZEXconfig_IFACE_STRINGIZE_DESC", "unsupported desc:",
               d.kind, d.unit, d.slot, d.number, d.vlan1);
    return false;
}
// The interface's text name (form 0, or 1 for messages that use the short
// words); "unknown" with the descriptor line when it cannot be printed.
inline std::string iface_name(const ZEXconfig_iface_desc_t &d, int form = 0, const char *fn = "ZEXconfig_ip") {
    char buf[ZEXCONFIG_IFACE_NAME_SIZE];
    return iface_text(d, form, fn, buf) ? buf : "unknown";
}

// The root at the top of a node's parent chain, or null (quietly) when the top is
// not a root.
inline void *root_above(const void *node) {
    const void *n = node;
    while (n && static_cast<const ZEXobject_header_t *>(n)->parent) n = static_cast<const ZEXobject_header_t *>(n)->parent;
    return n && static_cast<const ZEXobject_header_t *>(n)->type == ZEXconfig_type__root ? const_cast<void *>(n)
                                                                                         : nullptr;
}
// The line of a node whose top of the parent chain is not the root.
inline void root_type_error(const void *node, const char *fn, int line) {
    const auto *h = static_cast<const ZEXobject_header_t *>(node);
    while (h && h->parent) h = static_cast<const ZEXobject_header_t *>(h->parent);
    ZEXlog_raw(LOG_ERR, "<%s:%d> Type %d is not %s_type__root\n", fn, line, h ? static_cast<int>(h->type) : -1, "ZEXconfig");
}

using zex::same_words;

// VRF name of an interface; the global VRF reads as the empty text.
inline int vrf_name(void *root, const ZEXconfig_iface_desc_t &d, char (&out)[32]) {
    memset(out, 0, sizeof out);
    return ZEXconfig_get_vrf_instance_name_by_desc(root, &d, out, sizeof out);
}

// Port-mode mask of a port or port-channel.
inline int port_mode(void *root, const ZEXconfig_iface_desc_t &d, uint32_t *mask) {
    return ZEXconfig_interfaces_port_mode_get_by_desc(root, &d, mask);
}
inline void add_port_mode_hint(ZEXobject_error_description *err) {
    ZEXconfig_error_description_add_port_mode(err, kModeRouter | kModeHybrid);
}
inline bool routed(uint32_t mask) { return mask & (kModeRouter | kModeHybrid); }

// The routed-mode rule of a setting on a port or port-channel: a switched
// interface is refused with the message (which takes the interface name) and
// the port-mode hint; other interface kinds pass. 0, or -1.
inline int require_routed(void *root, const ZEXconfig_iface_desc_t &d, ZEXobject_error_description *err,
                          const char *fn, const char *message) {
    if (!ZEXconfig_iface_desc_is_port(&d) && !ZEXconfig_iface_desc_is_trunk(&d)) return 0;
    uint32_t mode = 0;
    if (port_mode(root, d, &mode) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_interfaces_port_mode_get_by_desc failed", fn);
        return -1;
    }
    if (routed(mode)) return 0;
    zex::err::append(err, message, iface_name(d).c_str());
    add_port_mode_hint(err);
    return -1;
}

using kinds::unit_bound;
inline Units cluster_units(Units u) { return u & ZEXOBJECT_UNITS_SET_CLUSTER; }

inline ZEXconfig_ip_iface_t *iface_of_prefixes(const void *list) {
    const void *p = list ? static_cast<const ZEXobject_header_t *>(list)->parent : nullptr;
    if (!p || static_cast<const ZEXobject_header_t *>(p)->type != ZEXconfig_type__ip_iface) return nullptr;
    return static_cast<ZEXconfig_ip_iface_t *>(const_cast<void *>(p));
}
// The slots of a static address list's block for a unit, 8 per unit from
// slot 0, the list's interface being `owner` (null when its parent is none):
// an interface bound to one unit keeps its addresses in slots 0 to 7 and has
// no block for another unit. False when the unit has no block.
inline bool prefix_block(const ZEXconfig_ip_iface_t *owner, bool bound, uint32_t unit, uint32_t *first, uint32_t *last) {
    if (unit > ZEXOBJECT_MAX_UNITS) return false;
    if (owner && bound) {
        if (unit != owner->desc.unit) return false;
        *first = 0;
        *last = ZEXCONFIG_IP_IFACE_PREFIXES_PER_UNIT - 1;
        return true;
    }
    *first = unit * ZEXCONFIG_IP_IFACE_PREFIXES_PER_UNIT;
    *last = *first + ZEXCONFIG_IP_IFACE_PREFIXES_PER_UNIT - 1;
    return true;
}

// The blocks of a static address list for the units of the set, unit by
// unit, as the list's range callback gives them, the list's interface
// being `owner` (iface_of_prefixes of the list) and `bound` whether that
// one is bound to a unit (both read once rather than once per unit):
// fn(unit, first, last) answers true to stop. Whether it stopped.
template <typename F>
bool each_unit_block_of(Units units, const ZEXconfig_ip_iface_t *owner, bool bound, F &&fn) {
    for (uint32_t u = 0; u <= ZEXOBJECT_MAX_UNITS; ++u) {
        uint32_t first = 0, last = 0;
        if (!(units & (1u << u)) || !prefix_block(owner, bound, u, &first, &last)) continue;
        if (last >= ZEXCONFIG_IP_IFACE_PREFIXES_CNT) last = ZEXCONFIG_IP_IFACE_PREFIXES_CNT - 1;
        if (first <= last && fn(u, first, last)) return true;
    }
    return false;
}
// The same, the list's interface read from the list.
template <typename F>
bool each_unit_block(Units units, const ZEXconfig_ip_iface_prefixes_t &list, F &&fn) {
    const ZEXconfig_ip_iface_t *owner = iface_of_prefixes(&list);
    return each_unit_block_of(units, owner, owner && unit_bound(owner->desc), fn);
}

// The addresses in use of the list's blocks for the units, in the order of
// the list's walk over those units (unit by unit, then slot):
// fn(element, unit) answers 0 to go on, 1 to go on with the next unit, 2 to
// stop.
template <typename F>
void each_block_element(Units units, const ZEXconfig_ip_iface_prefixes_t &list, F &&fn) {
    each_unit_block(units, list, [&](uint32_t u, uint32_t first, uint32_t last) {
        for (uint32_t i = first; i <= last; ++i) {
            ZEXconfig_ip_iface_prefix_t *p = list.element[i];
            if (!ZEXobject_in_use(p)) continue;
            const int next = fn(p, static_cast<int32_t>(u));
            if (next == 2) return true;
            if (next == 1) break;
        }
        return false;
    });
}

// The same walk over any list: the blocks read directly where the list is
// a static address list, the list's own walk otherwise.
template <typename F>
void each_address(Units units, const ZEXconfig_ip_iface_prefixes_t *list, F &&fn) {
    if (list->hdr.type == ZEXconfig_type__ip_iface_prefixes) return each_block_element(units, *list, fn);
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, list, &units); !ZEXobject_LIST_it_is_end(&it);) {
        auto *p = static_cast<ZEXconfig_ip_iface_prefix_t *>(ZEXobject_LIST_it_get_element(&it));
        const int next = fn(p, ZEXobject_LIST_it_get_unit(&it));
        if (next == 2) return;
        if (next == 1) ZEXobject_LIST_it_next_unit(&it);
        else ZEXobject_LIST_it_next(&it);
    }
}

// The same over the addresses of the versions: fn(prefix, unit).
template <typename F>
void each_in_blocks(Units units, const ZEXconfig_ip_iface_t *iface, uint32_t versions, F &&fn) {
    each_block_element(units, iface->static_addrs, [&](const ZEXconfig_ip_iface_prefix_t *p, int32_t u) {
        return network_ip_version_is_present(versions, p->prefix.address.version) ? fn(p->prefix, u) : 0;
    });
}

inline ZEXconfig_ip_iface_t *iface_of_child(const void *node) {
    const void *p = node ? static_cast<const ZEXobject_header_t *>(node)->parent : nullptr;
    if (!p || static_cast<const ZEXobject_header_t *>(p)->type != ZEXconfig_type__ip_iface) return nullptr;
    return static_cast<ZEXconfig_ip_iface_t *>(const_cast<void *>(p));
}

// Whether a port or port-channel already needs (reserves) an internal-usage
// VLAN: false after logging a bad index, otherwise *out holds the answer of
// the ports area (1, 0, or -1 on its failure). Other kinds answer 0.
bool iface_needs_iuv(void *root, const ZEXconfig_iface_desc_t &d, int *out, const char *fn);

// Whether the enabled bridge of a bridge interface has an Ethernet port on
// some unit of `units`: 1 with those units in *with, 0 when not (or the
// bridge is disabled), -1 after logging a bridge that cannot be found.
int bridge_has_ports(void *root, const ZEXconfig_iface_desc_t &d, const Units &units, Units *with, const char *fn);

// Whether the interface is an interface next hop of a static multipath
// route of that IP version: of a route with next hops on the local units,
// or, with `units`, a next hop on one of those units.
bool multipath_next_hop(void *root, const ZEXconfig_iface_desc_t &d, uint32_t version, const Units *units);

// The slots holding a record, in use or not, of the blocks of the units: no
// fewer than the addresses that ZEXconfig_static_addrs_count_in_range counts
// for any unit of the set, so that while it is at most the range's top, the
// range holds. `filled` (when given) takes the units whose blocks hold one
// at least: no walk over the addresses of the others' blocks meets one.
uint32_t block_records(const ZEXconfig_ip_iface_t &x, Units units, Units *filled = nullptr);

// The units of the addresses of one list, each as
// ZEXconfig_get_object_units_set_static answers for it, while nothing
// writes: an address named without a unit (its unit word 0) places itself
// by its parent, so the first answer for such an address of the list
// stands for the others. An address with a unit or of another parent, and
// an answer that failed (the empty set, logged), are asked as they stand.
class ListUnits {
public:
    explicit ListUnits(const void *list) : list_(list) {}
    Units of(const ZEXconfig_ip_iface_prefix_t *p) {
        static_assert(offsetof(ZEXconfig_ip_iface_prefix_t, unit) == ZEXCONFIG_IP_IFACE_PREFIX_UNIT_OFFSET,
                      "the unit word that places an address");
        const bool by_parent = p->unit == 0 && p->hdr.parent == list_;
        if (by_parent && known_) return units_;
        const Units u = *ZEXconfig_get_object_units_set_static(p);
        if (by_parent && u != ZEXOBJECT_UNITS_SET_EMPTY) known_ = true, units_ = u;
        return u;
    }

private:
    const void *list_;
    bool known_ = false;
    Units units_ = 0;
};

// The units of an IP interface as ZEXconfig_get_object_units_set_static
// answers for it (and for its addresses named without a unit, which place
// themselves by it): those its descriptor names. A descriptor that names
// none is asked there, to log as that query does.
inline Units units_of_iface(const ZEXconfig_ip_iface_t *iface) {
    Units u;
    if (ZEXconfig_iface_desc_to_units_set(&iface->desc, &u) == 0) return u;
    return *ZEXconfig_get_object_units_set_static(iface);
}

class IfaceFacts;
// check_static_addr of the static-address validation. `facts`, when given,
// answers for iface what the rules ask of its interface.
int check_static_addr(ZEXconfig_ip_iface_t *iface, const Units *units, const network_ip_prefix_t *prefix, int32_t unit,
                      const char *vrf, uint8_t creation, ZEXobject_error_description *err, IfaceFacts *facts = nullptr);

// Mark a node and its ancestors changed.
using zex::mark_changed;

// The VRRP group list of "ip-interfaces", walked without its descriptor:
// the groups in use whose interface lies in the units, unit by unit in slot
// order, as the framework walks a list whose elements carry their unit.
// fn(group) answers true to go on.
inline const ZEXconfig_vrrps_t *vrrps_of(const ZEXconfig_ip_interfaces_t &ipi) {
    return reinterpret_cast<const ZEXconfig_vrrps_t *>(&ipi.vrrps);
}
template <class Fn>
void for_each_vrrp(const ZEXconfig_vrrps_t *l, Units units, Fn fn) {
    for (int u = 0; l && u <= ZEXOBJECT_MAX_UNITS; ++u) {
        if (!(units & (1u << u))) continue;
        for (int i = 0; i < ZEXCONFIG_VRRPS_CNT; ++i) {
            const ZEXconfig_vrrp_t *g = l->element[i];
            if (ZEXobject_in_use(g) && g->desc.unit == u && !fn(*g)) return;
        }
    }
}

// The element at a slot of a list of another area, read through its
// descriptor; null while that area has not described it.
inline void *list_element(const void *list, int idx) {
    const ZEXobject_ref_t *ref = idx >= 0 ? zex::core::described_ref(list) : nullptr;
    const ZEXobject_obj_t *o = ref ? ZEXobject_reflection_obj_get(ref, static_cast<uint32_t>(idx)) : nullptr;
    return o ? const_cast<void *>(static_cast<const void *>(ZEXobject_OBJ_get(list, o))) : nullptr;
}

// The units coverage rule: whether the found units satisfy a statement asked
// over `asked`; *missing receives the units where it fails.
inline bool covered(Units asked, Units found, Units *missing) {
    *missing = 0;
    if (!asked || (found & 1)) return true;
    if (asked & ZEXOBJECT_UNITS_SET_CLUSTER) *missing = static_cast<Units>(asked & ZEXOBJECT_UNITS_SET_CLUSTER & ~found);
    else if ((found & ZEXOBJECT_UNITS_SET_CLUSTER) != ZEXOBJECT_UNITS_SET_CLUSTER) *missing = 1;
    return !*missing;
}

}  // namespace zex::ip

#endif
