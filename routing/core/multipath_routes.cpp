// Static multipath routes: one destination prefix, metric and VRF that
// forwards over several weighted next hops. The table is a sorted pointer
// list beside the static routes; a key held by one table is refused by the
// other.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/key_scan.hpp"
#include "error_record.hpp"
#include "route_keys.hpp"
#include "internal.hpp"
#include "lh.h"
#include "zexconfig/vrfs.h"
#include "zexobject_decl.hpp"
#include "marks.hpp"
#include "core/list_kinds.hpp"
#include "core/slot_scan.hpp"
#include "boundary.hpp"

using namespace zex::routing;

namespace {

using R = ZEXconfig_routing_static_multipath_route_t;
using L = ZEXconfig_routing_static_multipath_routes_t;
constexpr uint32_t kCnt = ZEXCONFIG_ROUTING_STATIC_MULTIPATH_ROUTES_CNT;
constexpr uint32_t kMetricMax = 255;
// These are the longest prefix and VRF words that parse accepts, in characters. The buffers it
// reads into are one byte larger, which leaves room for the terminator.
constexpr uint32_t kPrefixWord = 49, kVrfWord = 31;
// A route or next hop holding this value has no track. The checks test for it first, because
// otherwise it would be looked up as a real track id.
constexpr uint32_t kNoTrack = 0xFFFFFFFFu;
// For this order value route_bswap returns success and leaves the record as it is; with other
// values it swaps.
constexpr int kByteOrderOwn = 4321;

// Declared ahead of its body because route_decl takes its address further up than the definition.
int route_bswap(void *record, int order);

// Prefix, metric and VRF are not attributes here. They are parts of the route's key, and
// ZEXconfig_routing_static_multipath_route_name_set fills them in by parsing that key.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(R, track_id), "track-id").dflt(kNoTrack),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(R, name), "name"),
};
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(R, nexthops), "nexthops", ZEXconfig_routing_static_multipath_route_nexthops_reflection_init),
};

// The map helper is not given a byte order callback, so it is added afterwards. The function is
// constexpr so that kDecl can still be a compile-time constant.
constexpr zex::NodeDecl route_decl() {
    zex::NodeDecl d = zex::map("routing_static_multipath_route_ref_init", kAttrs, kChildren);
    d.cb.byte_order = route_bswap;
    return d;
}
constexpr zex::NodeDecl kDecl = route_decl();

// The list holds pointers, so create has to allocate a record for an empty slot and clear has to
// free it. No search callback is registered here, whereas compare supplies the sort order.
constexpr zex::NodeDecl kListDecl = zex::list(
    "routing_static_multipath_routes_ref_init", ZEXobject_kind_plist_nosearch, kCnt,
    zex::ElementDecl{sizeof(R), ZEXconfig_routing_static_multipath_route_reflection_init,
                     ZEXconfig_routing_static_multipath_route_name_get, ZEXconfig_routing_static_multipath_route_name_set,
                     ZEXconfig_routing_static_multipath_route_default_get},
    zex::Callbacks{.names_get = ZEXconfig_routing_static_multipath_routes_names_get,
                   .compare = ZEXconfig_routing_static_multipath_routes_compare,
                   .create = ZEXconfig_routing_static_multipath_routes_create,
                   .alloc = ZEXconfig_routing_static_multipath_routes_alloc,
                   .clear = ZEXconfig_routing_static_multipath_routes_clear});

// Swaps in place the two binary fields that kAttrs does not declare, prefix and metric. The key
// and VRF are text and need no swap. A metric of 10, 0x0000000A, becomes 0x0A000000, so a second
// call with the same order undoes the first.
int route_bswap(void *record, int order) {
    if (!zex::given(__func__, __LINE__, {{record, "route"}})) return -1;
    if (order == kByteOrderOwn) return 0;
    R *r = static_cast<R *>(record);
    network_ip_prefix_t_bswap(&r->prefix);
    r->metric = __builtin_bswap32(r->metric);
    return 0;
}

// A blank, or the end of the text, ends a word read with a width.
bool word_ends(const char *p) { return !*p || *p == ' ' || *p == '\t' || *p == '\n'; }

// Visits the routes in slot order and stops as soon as fn returns false. Clearing a route leaves a
// gap in the array, so the walk covers all kCnt slots instead of ending at the first empty one.
// The in-use test must stay ahead of the call, since fn receives a dereferenced slot.
template <typename Fn>
void for_each_route(const L *list, Fn fn) {
    for (uint32_t i = 0; i < kCnt; ++i)
        if (ZEXobject_in_use(list->routes[i]) && !fn(*list->routes[i], i)) return;
}


using zex::mark_changed;

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(routing_static_multipath_route, kDecl)
ZEX_REFLECTION_INIT(routing_static_multipath_routes, kListDecl)

void ZEXconfig_init_routing_static_multipath_routes(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__routing_static_multipath_routes,
                          ZEXconfig_routing_static_multipath_routes_reflection_init, __func__, __LINE__))
        return;
    // This empties the slots without freeing what they point to, so records still held by the list
    // must be released before it is initialised again.
    ZEXobject_zero_fill(static_cast<L *>(o)->routes, sizeof static_cast<L *>(o)->routes);
}

// Runs on heap records and also on stack probes, whose bytes start out undefined, so each field is
// set explicitly. The empty key it leaves is what tells name_set that the route is new. A probe
// passes a null parent because it belongs to no list.
void ZEXconfig_init_routing_static_multipath_route(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__routing_static_multipath_route,
                          ZEXconfig_routing_static_multipath_route_reflection_init, __func__, __LINE__, false))
        return;
    R *r = static_cast<R *>(o);
    memset(r->key, 0, sizeof r->key);
    network_ip_prefix_route_init(&r->prefix);
    memset(r->vrf, 0, sizeof r->vrf);
    r->metric = 0;
    r->track_id = kNoTrack;
    memset(r->name, 0, sizeof r->name);
    // The next hop list takes this record as its parent, so it has to be initialised at the
    // record's final place and not copied in from another one.
    ZEXconfig_init_routing_static_multipath_route_nexthops(&r->nexthops, r);
}

void *ZEXconfig_routing_static_multipath_route_default_get(void) {
    // The static local is set on the first call, and later calls return the same pointer. Callers
    // share this record and must not change or free it.
    static R *rec = zex::og::default_record<R>(ZEXconfig_init_routing_static_multipath_route);
    return rec;
}

// Splits a key of the form "PREFIX METRIC VRF" into the route's fields. The key text itself is not
// stored. The route must be initialised beforehand, because a default VRF leaves the vrf field
// untouched. A failure after the prefix step can leave the route partly filled, which is why the
// callers here parse into a temporary record.
int ZEXconfig_static_multipath_route_parse(const char *name, ZEXconfig_routing_static_multipath_route_t *route) {
    if (!zex::given(__func__, __LINE__, {{name, "name"}, {route, "route_cfg"}})) return -1;
    char prefix[kPrefixWord + 1] = {}, vrf[kVrfWord + 1] = {};
    int metric = 0;
    // Words longer than their fields are refused, never cut.
    zex::core::KeyScan s(name);
    // This test has to come before the next read moves the scan position. With a prefix of 50
    // characters the scan takes 49 and the rest begins with the last one, which is not a blank, so
    // the key is refused.
    const bool prefix_whole = s.word(prefix).ok() && word_ends(s.rest());
    if (!prefix_whole || s.num(metric).word(vrf).count() != 3 || !word_ends(s.rest())) {
        ZEX_LOG_ERR("<%s> error, route '%s'", __func__, name);
        return -1;
    }
    if (network_ip_parse_prefix_route(prefix, &route->prefix) != 0) return log_err(__func__, "network_ip_parse_prefix_route failed");
    // The cast lets one upper bound catch negative input too: -1 turns into 4294967295, which is
    // above 255. Metrics 0 and 255 are both accepted.
    route->metric = static_cast<uint32_t>(metric);
    if (route->metric > kMetricMax)
        return ZEXlog_out_of_range(__func__, __LINE__, "route_cfg->metric", 0, route->metric, kMetricMax), -1;
    // The default VRF is stored as an empty field, and the add check later takes an empty field to
    // mean that no VRF lookup is needed. For another name the memset provides the zeros after the
    // text, because memcpy copies no terminator.
    if (!lh_netns_is_default(vrf)) {
        memset(route->vrf, 0, sizeof route->vrf);
        memcpy(route->vrf, vrf, strlen(vrf));
    }
    return 0;
}

// The list name of a route is its key, not the separate name attribute. The pointer leads into the
// record, so it is good only while the record exists and its key stays unchanged.
const char *ZEXconfig_routing_static_multipath_route_name_get(const void *route) {
    return route ? static_cast<const R *>(route)->key : nullptr;
}

int ZEXconfig_routing_static_multipath_route_name_set(void *route, const char *name) {
    if (!zex::given(__func__, __LINE__, {{route, "route"}, {name, "name"}})) return -1;
    R *r = static_cast<R *>(route);
    // A route that had a name takes another key: the table's key sets go.
    // A new route's name is the one its create already taught them.
    if (r->key[0]) zex::routing::route_keys_drop(r->hdr.parent);
    // The name is parsed into a temporary record, so a malformed or overlong one leaves the
    // route's prefix, metric, VRF and key as they were. The route's next hops, track and name
    // attribute are not touched on success either.
    R tmp;
    ZEXconfig_init_routing_static_multipath_route(&tmp, nullptr);
    if (strlen(name) >= sizeof r->key || ZEXconfig_static_multipath_route_parse(name, &tmp) != 0)
        return log_err(__func__, "static_multipath_route not format 'IP/MASK_LEN METRIC VRF TRACK'");
    r->prefix = tmp.prefix;
    r->metric = tmp.metric;
    memcpy(r->vrf, tmp.vrf, sizeof r->vrf);
    // Clearing the whole field removes the tail of a longer old key and supplies the terminator
    // that memcpy leaves out. The length test above guarantees at least one zero byte at the end.
    memset(r->key, 0, sizeof r->key);
    memcpy(r->key, name, strlen(name));
    return 0;
}

int ZEXconfig_routing_static_multipath_routes_compare(const void *a, const void *b) { return route_order<R>(a, b, __func__); }

// Returns 1 if the route may be added and 0 if not, including for null arguments, unlike the
// neighbours that use 0 for success and -1 for failure. The name must be the key that the route
// was parsed from: the clash test uses the text, the later tests use the fields.
int ZEXconfig_routing_is_allow_add_static_multipath_route(void *root, const ZEXconfig_routing_static_multipath_route_t *route,
                                                          const char *name, ZEXobject_error_description *err) {
    return zex::boundary(__func__, 0, err, {}, [&]() -> int {
        // The function name is written out because __func__ inside a lambda names the lambda's
        // call operator.
        if (!zex::given("ZEXconfig_routing_is_allow_add_static_multipath_route", __LINE__, {{root, "root"}, {route, "route"}, {name, "name"}, {err, "err"}})) return 0;
        ZEXconfig_root_t *rr = as_root(root);
        // A static route key carries its unit: "u<unit> <prefix> <metric> <vrf>".
        for (int unit = 0; unit <= static_cast<int>(ZEXOBJECT_MAX_UNITS); ++unit) {
            std::string key(1, 'u');  // appended: GCC 12 misreads a prepended literal at -O2
            key += std::to_string(unit);
            key += ' ';
            key += name;
            // The first call is a filter: if it says the text cannot be present, the search is
            // skipped. A clash is reported only when the search itself finds an index. For unit 1
            // and the name "PREFIX 20 red", the key tried is "u1 PREFIX 20 red".
            if (zex::routing::static_routes_may_hold_text(&rr->routing.static_routes, key.c_str()) &&
                ZEXobject_LIST_search_element_idx_by_unit(&rr->routing.static_routes, key.c_str(), unit) >= 0)
                return zex::err::append(err, "check static multipath route: such static route already in use"), 0;
        }
        const std::string vrf(text_field(route->vrf, sizeof route->vrf));
        if (!vrf.empty() && ZEXconfig_vrfs_search(&rr->vrfs, vrf.c_str(), root, nullptr) < 0)
            return zex::err::append(err, "check static multipath route: VRF '%s' does not exist", vrf.c_str()), 0;
        // Parsing already enforces this limit, but a caller may pass a route whose metric was set
        // in another way.
        if (route->metric > kMetricMax) {
            ZEXlog_out_of_range("ZEXconfig_routing_is_allow_add_static_multipath_route", __LINE__, "route->metric", 0, route->metric, kMetricMax);
            return zex::err::append(err, "check static multipath route: metric is out of range"), 0;
        }
        if (!network_ip_prefix_route_is_valid(&route->prefix))
            return zex::err::append(err, "check static multipath route: subnet is not valid"), 0;
        // A prefix with host bits set is refused here, for example a /24 whose last byte is 5
        // instead of 0.
        if (!network_ip_prefix_route_is_subnet(&route->prefix))
            return zex::err::append(err, "check static multipath route: subnet is not a network address"), 0;
        return 1;
    });
}

// Parses and checks a probe before the list is touched, then inserts, allocates and initialises.
// It returns the slot index, or -1 on failure. The new route still has an empty key, prefix and
// metric, which name_set fills in afterwards.
int ZEXconfig_routing_static_multipath_routes_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "routes"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    L *l = static_cast<L *>(list);
    R probe;
    ZEXconfig_init_routing_static_multipath_route(&probe, nullptr);
    if (strlen(name) >= sizeof probe.key || ZEXconfig_static_multipath_route_parse(name, &probe) != 0)
        return zex::err::append(err, "wrong format '%s'", name), -1;
    if (!ZEXconfig_routing_is_allow_add_static_multipath_route(root, &probe, name, err)) return -1;
    const int idx = ZEXobject_SORTED_LIST_insert_fast(l, name, root, err);
    if (idx < 0) return zex::err::append(err, "Maximum number of static multipath route: %d", kCnt), -1;
    // A slot may still hold a record, which is then reused; otherwise a zeroed one is allocated.
    R *r = l->routes[idx];
    if (!r) r = static_cast<R *>(ZEXobject_element_zalloc(sizeof(R)));
    if (!zex::given(__func__, __LINE__, {{r, "static_multipath_routes->element[idx]"}})) {
        return log_err(__func__, "can't malloc memory");
    }
    l->routes[idx] = r;
    // The list becomes the parent here. name_set and the default function reach the list through
    // that pointer, to drop its key sets or to sort it again.
    ZEXconfig_init_routing_static_multipath_route(r, l);
    ZEXobject_set_in_use(&r->hdr, 1);
    // The name the load gives the new route next is this one.
    zex::routing::route_key_text_added(l, name);
    return idx;
}

// Finds the first free slot without reserving it, so a second call with no change in between gives
// the same index. The name is only checked for format. A result of -1 means either a malformed
// name or a full table.
int ZEXconfig_routing_static_multipath_routes_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "routes"}, {name, "name"}})) return -1;
    R probe;
    ZEXconfig_init_routing_static_multipath_route(&probe, nullptr);
    if (ZEXconfig_static_multipath_route_parse(name, &probe) != 0)
        return log_err(__func__, "static_multipath_route not format 'IP/MASK_LEN METRIC VRF'");
    const L *l = static_cast<const L *>(list);
    for (uint32_t i = 0; i < kCnt; ++i)
        if (!ZEXobject_in_use(l->routes[i])) return static_cast<int>(i);
    return -1;
}

// Releases the route in one slot and leaves the other slots where they are. An index out of range
// or an empty slot gives -1.
int ZEXconfig_routing_static_multipath_routes_clear(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "routes"}})) return -1;
    L *l = static_cast<L *>(list);
    if (idx >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    R *r = l->routes[idx];
    if (!zex::given(__func__, __LINE__, {{r, "static_multipath_routes->element[idx]"}})) return -1;
    // The route's next hops go with it.
    for (uint32_t i = 0; i < ZEXCONFIG_MULTIPATH_NEXTHOPS_CNT; ++i)
        if (r->nexthops.element[i]) ZEXconfig_routing_static_multipath_route_nexthops_clear(&r->nexthops, i);
    // The record is handed to mark_changed, so this must come before the free. The slot is set to
    // null last, so that later walks do not meet a freed pointer.
    mark_changed(r);
    zex::routing::route_keys_drop(l);
    free(r);
    l->routes[idx] = nullptr;
    return 0;
}

int ZEXconfig_routing_static_multipath_routes_names_get(void *, void *list, const char *request, char **buffer, uint32_t *size,
                                                        uint32_t *length) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_routing_static_multipath_routes_names_get", __LINE__,
                        {{list, "routes"}, {request, "request"}, {buffer, "buffer"}, {size, "buffer"}, {length, "buffer"}}))
            return -1;
        // route_names supplies the visitor and this lambda supplies the walk. The visitor's result
        // is passed through, so a false from it ends the walk early.
        return route_names<R>("ZEXconfig_routing_static_multipath_routes_names_get", request, buffer, size, length, [list](auto fn) {
            for_each_route(static_cast<const L *>(list), [&](const R &r, uint32_t) { return fn(r); });
        });
    });
}

// Resets a route to its initial state but keeps its place under the same parent. The type is
// checked first because the argument is an untyped pointer.
int ZEXconfig_routing_static_multipath_route_default(void *route, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (!zex::given(__func__, __LINE__, {{route, "route"}, {root, "root"}, {err, "err"}})) return -1;
    R *r = static_cast<R *>(route);
    if (r->hdr.type != ZEXconfig_type__routing_static_multipath_route) return -1;
    ZEXobject_clear(r, root, err);
    ZEXconfig_init_routing_static_multipath_route(r, r->hdr.parent);
    // The reset has blanked the fields in the key, so the route may no longer fit its sorted
    // position. Sorting happens only when the caller sets the flag and the route has a parent.
    if ((flags & ZEXCONFIG_ROUTING_STATIC_ROUTE_RESORT) && r->hdr.parent) ZEXobject_list_sort(r->hdr.parent);
    return 0;
}

// A track may be set on the route or on its next hops, but not on both. The id is taken from
// value, not from the route, so a new id can be checked before it is stored.
int ZEXconfig_check_routing_static_multipath_route_track_id(void *root, void *route, const void *value, uint32_t size,
                                                            ZEXobject_error_description *err) {
    // A result of zero or less from the guard is final and is returned as it is; only a positive
    // one lets the check go on.
    const int go = value_guard(__func__, __LINE__, root, route, value, size, err);
    if (go <= 0) return go;
    const R *r = static_cast<const R *>(route);
    const uint32_t id = u32_of(value);
    for (const auto *nh : zex::core::set_slots(r->nexthops))
        if (ZEXobject_in_use(nh) && nh->track_id != kNoTrack)
            return zex::err::append(err, "check multipath static route: one of the gateway has track"), -1;
    if (!track_exists(root, id))
        return zex::err::append(err, "check multipath static route: 'track %d' does not exist", static_cast<int>(id)), -1;
    return 0;
}

int ZEXconfig_check_routing_static_multipath_route(ZEXconfigs *cfgs, const ZEXconfig_routing_static_multipath_route_t *route,
                                                   ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfgs"}, {route, "route"}, {err, "err"}})) return -1;
    // The attribute check takes an untyped, non-const pointer because it shares its signature with
    // other callbacks. The cast serves that signature, and the track check above only reads the
    // route.
    auto *r = const_cast<R *>(route);
    if (r->track_id != kNoTrack &&
        ZEXconfig_check_routing_static_multipath_route_track_id(candidate_of(cfgs), r, &r->track_id, sizeof r->track_id, err) != 0)
        return -1;
    return ZEXconfig_check_routing_static_multipath_route_nexthops(cfgs, &r->nexthops, err);
}

int ZEXconfig_check_routing_static_multipath_routes(ZEXconfigs *cfgs, const ZEXconfig_routing_static_multipath_routes_t *list,
                                                    ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfgs"}, {list, "routes"}, {err, "err"}})) return -1;
    int rc = 0;
    // The lambda saves the result and returns false on the first failure, so the walk stops there
    // and later routes are not checked. An empty list passes.
    for_each_route(list, [&](const R &r, uint32_t) { return (rc = ZEXconfig_check_routing_static_multipath_route(cfgs, &r, err)) == 0; });
    return rc ? -1 : 0;
}

int ZEXconfig_routing_static_multipath_routes_has_nh_desc(const void *routes, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{routes, "routes"}, {desc, "desc"}})) return 0;
    const ZEXobject_units_set *units = ZEXconfig_iface_desc_to_units_set_static(desc);
    // If the description gives no unit set, next hops on any unit can match.
    const ZEXobject_units_set on = units ? *units : ZEXOBJECT_UNITS_SET_ALL;
    bool hit = false;
    // The unit is compared with the maximum before it is used as a shift count, since a shift by
    // the type's width or more is undefined. Unit 1 tests the mask 2. On a match, the assignment
    // inside the return sets hit and yields false, which ends the walk.
    for_each_route(static_cast<const L *>(routes), [&](const R &r, uint32_t) {
        for (const auto *nh : zex::core::set_slots(r.nexthops))
            if (ZEXobject_in_use(nh) && nh->unit <= ZEXOBJECT_MAX_UNITS && (on & (1u << nh->unit)) &&
                ZEXconfig_iface_desc_cmp(&nh->nexthop.iface, desc) == 0)
                return !(hit = true);
        return true;
    });
    return hit ? 1 : 0;
}

int ZEXconfig_routing_static_multipath_route_has_nh(const void *route) {
    if (!zex::given(__func__, __LINE__, {{route, "route"}})) return 0;
    // The common part is on the local unit too.
    const ZEXobject_units_set local = static_cast<ZEXobject_units_set>(*ZEXobject_get_local_units_set() | ZEXOBJECT_UNITS_SET_COMMON);
    // Next hops on other units do not count, so a route that has some can still give 0 here. A
    // null route gives 0 as well.
    return ZEXobject_LIST_is_empty(&static_cast<const R *>(route)->nexthops, &local) ? 0 : 1;
}

}  // extern "C"
