// Shared pieces of the VRRP sources: the group walks, the texts that begin
// most messages, and the rules that many attribute checks share.
#ifndef ZEX_REDUNDANCY_VRRP_INTERNAL_HPP
#define ZEX_REDUNDANCY_VRRP_INTERNAL_HPP

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "hash_index.hpp"
#include "error_record.hpp"
#include "marks.hpp"
#include "zex_syslog.h"
#include "zexconfig/core.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/root.h"
#include "zexconfig/vrfs.h"
#include "zexobject.h"
#include "core/root_cast.hpp"

namespace zex::vrrp {

using Group = ZEXconfig_vrrp_t;
using List = ZEXconfig_vrrps_t;
using Units = ZEXobject_units_set;
using Iface = ZEXconfig_ip_iface_t;

constexpr uint32_t kV4 = 1, kV6 = 2;
constexpr int32_t kNone = -1;
constexpr size_t kIfaceText = 48;

inline List *list_of(void *root) { return reinterpret_cast<List *>(&as_root(root)->ip_interfaces.vrrps); }
inline const List *list_of(const void *root) {
    return reinterpret_cast<const List *>(&as_root(root)->ip_interfaces.vrrps);
}

// The group a child node (virtual-ips, priorities) belongs to.
inline Group *group_of_child(const void *node) {
    const void *p = node ? static_cast<const ZEXobject_header_t *>(node)->parent : nullptr;
    if (!p || static_cast<const ZEXobject_header_t *>(p)->type != ZEXconfig_type__vrrp) return nullptr;
    return static_cast<Group *>(const_cast<void *>(p));
}

// The groups in use that a walk over a units set meets, with their units, in
// its order, kept while a validation runs (nothing then adds, moves or drops
// a group): its checks walk the list once for each group. Null outside one.
using KeptGroups = std::vector<std::pair<Group *, int32_t>>;
const KeptGroups *kept_walk(const void *list, Units units);

// Walks the groups in use over a units set, in the framework's order (unit by
// unit, slot order inside a unit); fn(group, unit) answers true to go on.
template <typename Fn>
void for_each_group(const void *list, Units units, Fn fn) {
    if (const KeptGroups *kept = kept_walk(list, units)) {
        for (const auto &[g, unit] : *kept)
            if (!fn(*g, unit)) return;
        return;
    }
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, list, &units); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it))
        if (!fn(*static_cast<Group *>(ZEXobject_LIST_it_get_element(&it)), ZEXobject_LIST_it_get_unit(&it))) return;
}

// The groups of the kept walk over a units set (as kept_walk) with one VRRP
// id, or on one interface (by the descriptor's bytes; a shared hash may add
// others, which the walks below pass over), in the walk's order. Null outside
// a validation.
const KeptGroups *kept_walk_with_vrid(const void *list, Units units, int32_t vrid);
const KeptGroups *kept_walk_on(const void *list, Units units, const ZEXconfig_iface_desc_t &d);
// The groups of one VRRP id in the kept walk over a units set, as the id
// check meets them: in the walk's order, each group's VRF learnt by the first
// check that reads it (as the walk reads it: a failure is logged there), so
// that later checks pass over the groups of other VRFs without a read.
struct IdWalk {
    const KeptGroups *groups = nullptr;
    size_t front = 0;                // the groups from here on: VRF not learnt
    std::vector<size_t> holes;       // groups before front whose VRF is not learnt, ascending
    zex::HashIndex<std::string, std::vector<size_t>> by_vrf;  // learnt groups by VRF key, ascending
};
// The id walk of the groups with id `vrid` in the kept walk over `units`;
// null outside a validation.
IdWalk *kept_id_walk(const void *list, Units units, int32_t vrid);
// The key of a VRF name: the names that lh_netns_eq finds equal give one key.
std::string vrf_key(const char *vrf);

// Equal descriptors, as their compare finds them: it orders by every field of
// the packed record, so equal bytes are equal descriptors.
static_assert(sizeof(ZEXconfig_iface_desc_t) == 9, "a packed descriptor of six fields");
inline bool same_desc(const ZEXconfig_iface_desc_t &a, const ZEXconfig_iface_desc_t &b) { return memcmp(&a, &b, sizeof a) == 0; }

// Whether the walks below take the framework's walk of the whole list (a
// test turns the address shortcuts off to compare with it).
bool plain_group_walks();

// Meets groups picked in slot order unit by unit of the set (ascending), in
// slot order inside a unit, as the framework's walk meets them (a group's
// unit is its interface's, which the list's element_unit_get answers).
template <typename Fn>
void meet_by_unit(const std::vector<Group *> &picked, Units units, Fn fn) {
    Units present = 0;
    for (const Group *g : picked)
        if (g->desc.unit <= ZEXOBJECT_MAX_UNITS) present = static_cast<Units>(present | (1u << g->desc.unit));
    for (int32_t u = 0; u <= ZEXOBJECT_MAX_UNITS; ++u) {
        if (!(units & present & (1u << u))) continue;
        for (Group *g : picked)
            if (g->desc.unit == u && !fn(*g, u)) return;
    }
}

// for_each_group over the groups that one test keeps, the others passed over
// as if fn had answered true for them: from the part of the kept walk that
// `kept` gives; else one pass over the slots picks the groups, which are then
// met unit by unit of the set (ascending), in slot order inside a unit, as
// the framework's walk meets them (a group's unit is its interface's, which
// the list's element_unit_get answers). A load checks each new group against
// those of its id: the pass reads each slot once, where the framework's walk
// asks the unit of every group for every unit of the set.
template <typename Keep, typename Fn>
void for_each_group_kept(const KeptGroups *kept, const void *list, Units units, Keep keep, Fn fn) {
    if (kept) {
        for (const auto &[g, unit] : *kept)
            if (keep(*g) && !fn(*g, unit)) return;
        return;
    }
    if (!list || plain_group_walks()) {
        for_each_group(list, units, [&](Group &g, int32_t unit) { return !keep(g) || fn(g, unit); });
        return;
    }
    std::vector<Group *> picked;
    for (Group *g : static_cast<const List *>(list)->element)
        if (ZEXobject_in_use(g) && keep(*g)) picked.push_back(g);
    meet_by_unit(picked, units, fn);
}

// The groups of the list in use with VRRP id `vrid`, in slot order, while a
// load's scope is open (null outside one, or where the index cannot vouch
// for them: then the pass answers). A create checks the new group's id
// against those of the id: the index of the list's groups by id (made by
// one pass, taught by every name_set) gives them without a pass over the
// list's slots, and each group's slot is found by the list's order and
// checked to hold it.
bool loaded_with_vrid(const void *list, int32_t vrid, std::vector<Group *> &out);
// A group took its name (its id) while a scope is open.
void vrid_learnt(const Group *g);

// The groups with VRRP id `vrid`, and the groups on the interface `d`, as
// for_each_group meets them.
template <typename Fn>
void for_each_group_with_vrid(const void *list, Units units, int32_t vrid, Fn fn) {
    const KeptGroups *kept = kept_walk_with_vrid(list, units, vrid);
    if (!kept && !plain_group_walks()) {
        std::vector<Group *> picked;
        if (loaded_with_vrid(list, vrid, picked)) return meet_by_unit(picked, units, fn);
    }
    for_each_group_kept(kept, list, units, [vrid](const Group &g) { return g.vrid == vrid; }, fn);
}
template <typename Fn>
void for_each_group_on(const void *list, Units units, const ZEXconfig_iface_desc_t &d, Fn fn) {
    for_each_group_kept(kept_walk_on(list, units, d), list, units, [&d](const Group &g) { return same_desc(g.desc, d); }, fn);
}

// Walks the root's IP interface elements over a units set; fn(element, it)
// answers true to go on.
template <typename Fn>
void for_each_iface(const void *root, Units units, Fn fn) {
    ZEXobject_LIST_it it;
    const void *l = &as_root(root)->ip_interfaces.ifaces;
    for (ZEXobject_LIST_it_begin(&it, l, &units); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it))
        if (!fn(static_cast<const Iface *>(ZEXobject_LIST_it_get_element(&it)), &it)) return;
}

inline const char *six(const Group &g) { return g.ip_version == kV4 ? "" : "ipv6 "; }
inline const char *six(uint32_t version) { return version == kV4 ? "" : "ipv6 "; }
inline bool is_bridge(const ZEXconfig_iface_desc_t &d) { return d.kind == ZEXconfig_iface_kind_bridge; }
inline const char *iface_word(const ZEXconfig_iface_desc_t &d) { return is_bridge(d) ? "" : "interface "; }
inline const char *ip_iface_word(const ZEXconfig_iface_desc_t &d) { return is_bridge(d) ? "" : "ip interface "; }

// The interface's text in a 48-byte buffer; false after the log line (none
// with a null fn).
bool iface_text(const ZEXconfig_iface_desc_t &d, char (&out)[kIfaceText], const char *fn);

// VRF name of an interface (32 bytes, empty for the global VRF); false after
// the log line that names the failure with `tail` ("error" or "failed"; none
// with a null fn).
bool vrf_of(const void *root, const ZEXconfig_iface_desc_t &d, char (&out)[32], const char *fn, const char *tail);

// "check '<ipv6 >vrrp <id>' on <interface >NAME: " followed by the message, at
// the placement; the interface is `d` (the group's own unless said).
zex::err::Written say(ZEXobject_error_description *err, zex::err::Put put, const Group &g, const ZEXconfig_iface_desc_t &d,
                      const char *fmt, ...) __attribute__((format(printf, 5, 6)));

// The argument conventions of every attribute check: null root, group or
// error record, a null value with a size, a value with size 0. -1 after the
// programming-error line, 0 when they hold.
int check_args(const void *root, const void *o, const void *ptr, uint32_t size, const ZEXobject_error_description *err,
               const char *fn, int line);

// While the group inherits another group's state, a setting is refused with
// the inherit message appended. -1, or 0.
int inherit_rule(const Group &g, ZEXobject_error_description *err);

// A track the group names (-1: none) must be there; -1 after the refusal, or 0.
int track_missing(const void *root, const Group &g, int32_t id, ZEXobject_error_description *err);

// A port or port-channel must be routed or hybrid; -1 (debug line) or 0.
int port_mode_rule(void *root, const ZEXconfig_iface_desc_t &d, ZEXobject_error_description *err, const char *fn);

// The IP interface element of an interface, or null.
Iface *ip_iface_of(void *root, const ZEXconfig_iface_desc_t &d);

// Whether the selector names the VRF: null or the default name for the
// global VRF, "__any" for every VRF.
bool any_vrf(const char *selector);
const char *vrf_selector(const char *selector);

// The coverage answer of the "in VRF" queries: 1 or 0 with the failed units.
int coverage(Units asked, Units found, Units *failed);

using zex::mark_changed;

}  // namespace zex::vrrp

#endif
