// Static routes: one sorted pointer list of 11,000 routes, each keyed by
// "u<unit> <prefix> <metric> <vrf>" so that a destination is configured once
// per unit, metric and VRF.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "hash_index.hpp"
#include "core/index_scope.hpp"
#include "core/key_scan.hpp"
#include "core/list_kinds.hpp"
#include "core/slot_scan.hpp"
#include "route_keys.hpp"
#include "static_route_key.hpp"
#include "error_record.hpp"
#include "internal.hpp"
#include "lh.h"
#include "zexobject_decl.hpp"
#include "marks.hpp"
#include "boundary.hpp"

using namespace zex::routing;

namespace {

using R = ZEXconfig_routing_static_route_t;
using L = ZEXconfig_routing_static_routes_t;
constexpr uint32_t kCnt = ZEXCONFIG_ROUTING_STATIC_ROUTES_CNT;
constexpr uint32_t kMetricMax = 255;
constexpr uint32_t kPrefixWord = 49, kVrfWord = 35;  // the widths of the key pattern
static_assert(sizeof(R::key) - 1 <= zex::routing::KeptRouteKey::kLongest, "every key a route holds is kept by its parse");
static_assert(sizeof zex::routing::RouteKeyWords::prefix == kPrefixWord + 1 && sizeof zex::routing::RouteKeyWords::vrf == kVrfWord + 1,
              "the words of a key fit the widths of its pattern");
constexpr int kNoTrack = -1;
constexpr const char *kGlobalVrf = "1";
constexpr const char *kNotFormat = "static_route not format 'UNIT_ID IP/MASK_LEN METRIC VRF TRACK'";

// The filter of the list: one destination, metric and VRF across all units.
struct ZEX_PACKED Filter {
    uint8_t set;
    char vrf[32];
    uint8_t reserved[3];
    uint32_t metric;
    network_ip_prefix_route_t prefix;
};
static_assert(sizeof(Filter) == 80, "static route filter is 80 bytes");

constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(R, track_id), "track-id").dflt(static_cast<uint64_t>(kNoTrack)),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(R, name), "name"),
    zex::attr(ZEXOBJ_T_NEXTHOP, ZEX_FIELD(R, nexthop), "nexthop").with_check(ZEXconfig_check_routing_static_route_nexthop)
        .reference(zex::routing::static_route_nexthop_exists),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, resolve), "resolve").with_check(ZEXconfig_check_routing_static_route_resolve),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, bfd_enable), "bfd-enable").with_check(ZEXconfig_check_routing_static_route_bfd_enable),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, enable), "enable").with_check(ZEXconfig_check_routing_static_route_enable),
};
constexpr zex::NodeDecl kDecl = zex::leaf("routing_static_route_ref_init", kAttrs);
constexpr zex::NodeDecl kListDecl = zex::list(
    "routing_static_routes_ref_init", ZEXobject_kind_plist_nosearch, kCnt,
    zex::ElementDecl{sizeof(R), ZEXconfig_routing_static_route_reflection_init, ZEXconfig_routing_static_route_name_get,
                     ZEXconfig_routing_static_route_name_set, ZEXconfig_routing_static_route_default_get},
    zex::Callbacks{.names_get = ZEXconfig_routing_static_routes_names_get,
                   .compare = ZEXconfig_routing_static_routes_compare,
                   .element_unit_get = ZEXconfig_routing_static_routes_element_unit_get,
                   .create = ZEXconfig_routing_static_routes_create,
                   .alloc = ZEXconfig_routing_static_routes_alloc,
                   .clear = ZEXconfig_routing_static_routes_clear,
                   .filter_init = ZEXconfig_routing_static_routes_filter_init,
                   .filter_is_filtered_object = ZEXconfig_routing_static_routes_filter_is_filtered_object},
    ZEXobject_unit_mode_element);

std::string vrf_word(const char (&vrf)[32]) { return vrf[0] ? std::string(text_field(vrf, sizeof vrf)) : kGlobalVrf; }

// A blank, or the end of the text, ends a word read with a width.
bool word_ends(const char *p) { return !*p || *p == ' ' || *p == '\t' || *p == '\n'; }

// The words of a key in any spacing, as "u%d %49s %d %35s" reads them, each
// word whole within its field.
bool read_route_key_words(const char *name, zex::routing::RouteKeyWords &w) {
    zex::core::KeyScan s(name);
    if (!s.lit("u").num(w.unit).word(w.prefix).ok() || !word_ends(s.rest())) return false;
    return s.num(w.metric).word(w.vrf).count() == 4 && word_ends(s.rest());
}

// Walks the routes of a units set in list order; fn(route, slot) answers true to go on.
template <typename Fn>
void for_each_route(const L *list, ZEXobject_units_set units, Fn fn) {
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, list, &units); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it))
        if (!fn(*static_cast<const R *>(ZEXobject_LIST_it_get_element(&it)), ZEXobject_LIST_it_get_idx(&it))) return;
}

using zex::mark_changed;

// Writes a parsed key into a route as the parse does.
void apply_key(const zex::routing::ParsedRouteKey &k, R &r) {
    r.prefix = k.prefix;
    r.metric = k.metric;
    if (k.vrf_named) memcpy(r.vrf, k.vrf, sizeof r.vrf);
    r.unit = k.unit;
}


// The destinations, metrics and VRFs of one list's routes (what
// ZEXconfig_routing_static_route_eq compares), hashed while an index scope
// is open: a new route whose key the set does not hold equals no route. One
// it holds sends the create to the walk, which names the first equal route
// of the units asked, as it always has. The set holds every route whatever
// its unit.
constexpr char kEqualKeys = 0;

// Of a route's fields, or of a parsed key's (the same fields the parse
// writes into the route it names), laid side by side and hashed once.
uint64_t equal_key(const network_ip_prefix_route_t &prefix, uint32_t metric, const char (&vrf)[32]) {
    const uint32_t version = prefix.address.version;
    const size_t width = version == 1 ? 4 : version == 2 ? 16 : sizeof prefix.address.addr.bytes;
    const size_t vrf_len = vrf[0] ? strnlen(vrf, sizeof vrf) : 0;  // most routes are of the global VRF
    const uint32_t words[] = {version, prefix.prefix_len, metric, static_cast<uint32_t>(vrf_len)};
    unsigned char bytes[sizeof words + sizeof prefix.address.addr.bytes + sizeof vrf];
    memcpy(bytes, words, sizeof words);
    // Copies of known sizes, done in line.
    if (width == 4) memcpy(bytes + sizeof words, prefix.address.addr.bytes, 4);
    else memcpy(bytes + sizeof words, prefix.address.addr.bytes, sizeof prefix.address.addr.bytes);
    if (vrf_len) memcpy(bytes + sizeof words + width, vrf, vrf_len);
    return zex::hash_bytes(bytes, sizeof words + width + vrf_len);
}

void fill_equal_keys(const void *list, zex::routing::KeyHashes &keys) {
    const L *l = static_cast<const L *>(list);
    for (const R *r : zex::core::set_slots(kCnt, [l](size_t i) { return l->routes[i]; }))
        if (ZEXobject_in_use(r)) keys.add(equal_key(r->prefix, r->metric, r->vrf));
}

// The checks and writes that follow the reading of a key's words, its
// prefix already read: the metric, the VRF, the unit, in that order.
bool read_key_rest(const char *name, const char *fn, zex::routing::ParsedRouteKey &key, R *route, int unit, int metric,
                   const char *vrf) {
    key.metric = static_cast<uint32_t>(metric);
    if (route) route->metric = key.metric;
    if (key.metric > kMetricMax) return ZEXlog_out_of_range(fn, __LINE__, "route_cfg->metric", 0, key.metric, kMetricMax), false;
    memset(key.vrf, 0, sizeof key.vrf);
    key.vrf_named = !lh_netns_is_default(vrf);
    if (key.vrf_named) {
        // A VRF name fills at most its 32-byte field with the terminator.
        const size_t n = strlen(vrf);
        if (n >= sizeof key.vrf) {
            ZEX_LOG_ERR("<%s> error, route '%s'", fn, name);
            return false;
        }
        memcpy(key.vrf, vrf, n);
        if (route) memcpy(route->vrf, key.vrf, sizeof route->vrf);
    }
    key.unit = static_cast<uint32_t>(unit);
    if (route) route->unit = key.unit;
    if (key.unit > ZEXOBJECT_MAX_UNITS)
        return ZEXlog_out_of_range(fn, __LINE__, "route_cfg->unit", 0, key.unit, ZEXOBJECT_MAX_UNITS), false;
    return true;
}

// Reads the key fields of a key text into `key` (its VRF field all zero
// unless the key names a VRF other than the global one), or answers false
// after the parse's log line. Where a route is given, the fields read are
// written into it as they are read, so that a key refused after some field
// leaves those before it written, as ZEXconfig_static_route_parse always has.
// Not specialised for its one caller's `key`: the kept place as a constant
// would be reached again through the thread's storage at every field.
// (clang has no noipa; not inlining is the nearest it offers.)
#if defined(__clang__)
[[gnu::noinline]]
#else
[[gnu::noipa]]
#endif
bool read_key(const char *name, const char *fn, zex::routing::ParsedRouteKey &key, R *route) {
    // The form the library writes, with an IPv4 destination, in one pass.
    zex::routing::PlainIpv4RouteKey plain;
    if (zex::routing::read_plain_ipv4_route_key(name, plain)) {
        key.prefix = plain.prefix;
        if (route) route->prefix = plain.prefix;
        return read_key_rest(name, fn, key, route, plain.unit, plain.metric, plain.vrf);
    }
    zex::routing::RouteKeyWords w;
    // Words longer than their fields are refused, never cut.
    if (!zex::routing::read_plain_route_key(name, w) && !read_route_key_words(name, w)) {
        ZEX_LOG_ERR("<%s> error, route '%s'", fn, name);
        return false;
    }
    network_ip_prefix_route_t &prefix = route ? route->prefix : key.prefix;
    if (!zex::routing::read_plain_ipv4_prefix(w.prefix, prefix) && network_ip_parse_prefix_route(w.prefix, &prefix) != 0)
        return log_err(fn, "network_ip_parse_prefix_route invalid"), false;
    if (route) key.prefix = route->prefix;
    return read_key_rest(name, fn, key, route, w.unit, w.metric, w.vrf);
}

// The key fields of a key text: those kept from the last parse of the same
// text, else those its parse gives, read into the kept place and kept (a
// name too long to keep is read there all the same, and the next parse
// reads over it), or null after the parse's log line. Where a route is
// given, a fresh parse writes the fields it reads into it as it goes.
thread_local zex::routing::KeptRouteKey t_kept_key;

const zex::routing::ParsedRouteKey *parse_key(const char *name, const char *fn, R *route) {
    zex::routing::KeptRouteKey &kept = t_kept_key;
    if (const zex::routing::ParsedRouteKey *k = kept.find(name)) return k;
    zex::routing::ParsedRouteKey *key = kept.place();
    if (!read_key(name, fn, *key, route)) return nullptr;
    kept.keep_parsed(name);
    return key;
}

// The routes through each next-hop interface, kept while a read-only scope
// is open: every bridge member, tunnel and port that a validation checks asks
// whether a route goes through it, and the walk reads all 11,000 routes once
// per unit for each question. A route's next-hop interface is compared as a
// whole descriptor, so the key is the descriptor's bytes; the index keeps,
// per unit, the lowest slot of the routes of that unit through it, which is
// where the walk (unit by unit, then slot by slot) stops first.
struct Via {
    ZEXconfig_iface_desc_t iface;
    int32_t first[ZEXOBJECT_MAX_UNITS + 1];
    bool clash;  // another descriptor of the same hash: such a question walks
};
struct ViaIndex {
    zex::HashIndex<uint64_t, Via> by_iface;
};
thread_local zex::HashIndex<const L *, ViaIndex> t_vias;
void drop_vias() { t_vias.clear(); }

const ViaIndex &vias_of(const L *list) {
    const auto [it, fresh] = t_vias.try_emplace(list);
    if (!fresh) return it->second;
    zex::core::index_scope_on_close(drop_vias);
    ViaIndex &x = it->second;
    const ZEXobject_units_set all = ZEXOBJECT_UNITS_SET_ALL;
    ZEXobject_LIST_it li;
    for (ZEXobject_LIST_it_begin(&li, list, &all); !ZEXobject_LIST_it_is_end(&li); ZEXobject_LIST_it_next(&li)) {
        const R &r = *static_cast<const R *>(ZEXobject_LIST_it_get_element(&li));
        const int32_t unit = ZEXobject_LIST_it_get_unit(&li);
        if (unit < 0 || unit > ZEXOBJECT_MAX_UNITS) continue;
        const auto [v, made] = x.by_iface.try_emplace(zex::hash_bytes(&r.nexthop.iface, sizeof r.nexthop.iface));
        if (made) {
            v->second.iface = r.nexthop.iface;
            std::fill(std::begin(v->second.first), std::end(v->second.first), -1);
            v->second.clash = false;
        } else if (ZEXconfig_iface_desc_cmp(&v->second.iface, &r.nexthop.iface) != 0) {
            v->second.clash = true;
        }
        if (v->second.first[unit] < 0) v->second.first[unit] = ZEXobject_LIST_it_get_idx(&li);
    }
    return x;
}

// While a read-only scope is open, writes to *found what the walk over
// `units` answers for routes through `iface` and answers true; false when
// the walk is to answer.
bool via_kept(const L *list, const ZEXconfig_iface_desc_t &iface, ZEXobject_units_set units, int *found) {
    if (!zex::core::read_only_scope_open()) return false;
    const ViaIndex &x = vias_of(list);
    const auto it = x.by_iface.find(zex::hash_bytes(&iface, sizeof iface));
    *found = -1;
    if (it == x.by_iface.end()) return true;
    if (it->second.clash) return false;
    if (ZEXconfig_iface_desc_cmp(&it->second.iface, &iface) != 0) return true;
    for (uint32_t u = 0; u <= ZEXOBJECT_MAX_UNITS; ++u)
        if ((units & (1u << u)) && it->second.first[u] >= 0) return *found = it->second.first[u], true;
    return true;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(routing_static_route, kDecl)
ZEX_REFLECTION_INIT(routing_static_routes, kListDecl)

void ZEXconfig_init_routing_static_routes(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__routing_static_routes, ZEXconfig_routing_static_routes_reflection_init,
                          __func__, __LINE__))
        return;
    ZEXobject_zero_fill(static_cast<L *>(o)->routes, sizeof static_cast<L *>(o)->routes);
}

void ZEXconfig_init_routing_static_route(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__routing_static_route, ZEXconfig_routing_static_route_reflection_init,
                          __func__, __LINE__, false))
        return;
    R *r = static_cast<R *>(o);
    memset(r->key, 0, sizeof r->key);
    r->unit = 0;
    network_ip_prefix_route_init(&r->prefix);
    memset(r->vrf, 0, sizeof r->vrf);
    r->metric = 0;
    r->track_id = static_cast<uint32_t>(kNoTrack);
    memset(r->name, 0, sizeof r->name);
    ZEXconfig_init_route_nexthop(&r->nexthop);
    r->resolve = r->bfd_enable = 0;
    r->enable = 1;
}

void *ZEXconfig_routing_static_route_default_get(void) {
    static R *rec = zex::og::default_record<R>(ZEXconfig_init_routing_static_route);
    return rec;
}

int ZEXconfig_static_route_parse(const char *name, ZEXconfig_routing_static_route_t *route) {
    if (!zex::given(__func__, __LINE__, {{name, "name"}, {route, "route_cfg"}})) return -1;
    const zex::routing::ParsedRouteKey *key = parse_key(name, __func__, route);
    if (!key) return -1;
    apply_key(*key, *route);
    return 0;
}

const char *ZEXconfig_routing_static_route_name_get(const void *route) {
    return route ? static_cast<const R *>(route)->key : nullptr;
}

int ZEXconfig_routing_static_route_name_set(void *route, const char *name) {
    if (!zex::given(__func__, __LINE__, {{route, "route"}, {name, "name"}})) return -1;
    R *r = static_cast<R *>(route);
    // A route that had a name changes its destination: the index goes. A
    // new route's name is the one its create already indexed.
    if (r->key[0]) zex::routing::route_keys_drop(r->hdr.parent);
    const size_t n = strlen(name);
    if (n >= sizeof r->key) return log_err(__func__, kNotFormat);
    // The key fields come from the parse kept for this name (a load names
    // the new route with the key its create parsed), else from a fresh
    // parse; a key of the global VRF empties the VRF field.
    const zex::routing::ParsedRouteKey *k = parse_key(name, "ZEXconfig_static_route_parse", nullptr);
    if (!k) return log_err(__func__, kNotFormat);
    r->prefix = k->prefix;
    r->metric = k->metric;
    r->unit = k->unit;
    memcpy(r->vrf, k->vrf, sizeof r->vrf);
    memmove(r->key, name, n);  // the name may be the key itself
    memset(r->key + n, 0, sizeof r->key - n);
    return 0;
}

int ZEXconfig_routing_static_route_eq(const ZEXconfig_routing_static_route_t *a, const ZEXconfig_routing_static_route_t *b) {
    return a && b && network_ip_prefix_route_eq(&a->prefix, &b->prefix) && a->metric == b->metric &&
           strncmp(a->vrf, b->vrf, sizeof a->vrf) == 0;
}

int ZEXconfig_routing_static_routes_compare(const void *a, const void *b) { return route_order<R>(a, b, __func__); }

int ZEXconfig_routing_static_routes_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_routing_static_routes_create", __LINE__, {{list, "routes"}, {name, "name"}, {err, "err"}})) return -1;
        L *l = static_cast<L *>(list);
        // The key fields, as ZEXconfig_static_route_parse gives them (kept from
        // the parse of the reader's search for this name, where there was one):
        // the VRF name is empty for the global VRF. Read in place, not copied:
        // only the search of the multipath list below may keep a parse of its
        // own, and it takes what it needs of this one first.
        const zex::routing::ParsedRouteKey *k = parse_key(name, "ZEXconfig_static_route_parse", nullptr);
        if (!k) return zex::err::append(err, "wrong format '%s'", name), -1;
        const zex::routing::ParsedRouteKey &parsed = *k;
        const ZEXobject_units_set units = parsed.unit ? static_cast<ZEXobject_units_set>(ZEXOBJECT_UNITS_SET_COMMON | (1u << parsed.unit))
                                                      : static_cast<ZEXobject_units_set>(ZEXOBJECT_UNITS_SET_ALL & ~ZEXOBJECT_UNITS_SET_COMMON);
        int rc = 0;
        auto *routing = static_cast<ZEXconfig_routing_t *>(l->hdr.parent);
        const zex::routing::StaticCreateSets sets =
            zex::routing::static_create_sets(l, &kEqualKeys, fill_equal_keys, routing ? &routing->static_multipath_routes : nullptr);
        zex::routing::KeyHashes *equal = sets.keys;
        const uint64_t key = equal ? equal_key(parsed.prefix, parsed.metric, parsed.vrf) : 0;
        if (!equal || equal->may_hold(key)) {
            // The walk compares routes: the probe holds the key fields.
            R probe;
            memset(probe.vrf, 0, sizeof probe.vrf);
            apply_key(parsed, probe);
            for_each_route(l, units, [&](const R &other, int) {
                if (!ZEXconfig_routing_static_route_eq(&probe, &other)) return true;
                zex::err::append(err, "route with subnet (%s) already in use", prefix_text(other.prefix).c_str());
                const ZEXobject_units_set u = static_cast<ZEXobject_units_set>(1u << other.unit);
                ZEXobject_error_description_add_units(err, &u);
                return rc = -1, false;
            });
        }
        if (rc) return -1;
        if (routing && sets.multipath_may_hold_any) {
            const std::string prefix = prefix_text(parsed.prefix);
            std::string multipath = prefix;
            multipath += ' ';
            multipath += std::to_string(parsed.metric);
            multipath += ' ';
            multipath += vrf_word(parsed.vrf);
            // `parsed` is not read past this search.
            if (zex::routing::multipath_routes_may_hold_text(&routing->static_multipath_routes, multipath.c_str()) &&
                ZEXobject_SORTED_LIST_search_element_idx(&routing->static_multipath_routes, multipath.c_str(), root) >= 0)
                return zex::err::append(err, "multipath route with subnet (%s) already in use", prefix.c_str()), -1;
        }
        const int idx = ZEXobject_SORTED_LIST_insert_fast(l, name, root, err);
        if (idx < 0) return zex::err::append(err, "Maximum number of static route: %d", kCnt), -1;
        R *r = l->routes[idx];
        // Every byte is written from the initial record below: no zeroing first.
        if (!r && !(r = static_cast<R *>(malloc(sizeof(R))))) return log_err("ZEXconfig_routing_static_routes_create", "can't malloc memory");
        l->routes[idx] = r;
        // Initialised under the list: the initial record, its parent set and
        // the change marks carried up.
        memcpy(r, ZEXconfig_routing_static_route_default_get(), sizeof *r);
        r->hdr.parent = l;
        mark_changed(r);
        ZEXobject_set_in_use(&r->hdr, 1);
        // The name the load gives the new route next is this one.
        if (equal) equal->add(key);
        zex::routing::route_key_text_added(l, name);
        return idx;
    });
}

int ZEXconfig_routing_static_routes_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "routes"}, {name, "name"}})) return -1;
    R probe;
    ZEXconfig_init_routing_static_route(&probe, nullptr);
    if (ZEXconfig_static_route_parse(name, &probe) != 0) return log_err(__func__, kNotFormat);
    const L *l = static_cast<const L *>(list);
    for (uint32_t i = 0; i < kCnt; ++i)
        if (!ZEXobject_in_use(l->routes[i])) return static_cast<int>(i);
    return -1;
}

int ZEXconfig_routing_static_routes_clear(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "routes"}})) return -1;
    L *l = static_cast<L *>(list);
    if (idx >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    if (!zex::given(__func__, __LINE__, {{l->routes[idx], "routes->element[idx]"}})) return -1;
    mark_changed(l->routes[idx]);
    zex::routing::route_keys_drop(l);
    free(l->routes[idx]);
    l->routes[idx] = nullptr;
    return 0;
}

int ZEXconfig_routing_static_routes_element_unit_get(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "routes"}})) return -1;
    if (idx >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    const R *route = static_cast<const L *>(list)->routes[idx];
    if (!route) return ZEXlog_is_not(__func__, __LINE__, "(((void *)0) != (route))"), -1;
    if (!ZEXobject_in_use(route)) return ZEXlog_is_not(__func__, __LINE__, "(0 != ((route)->obj_flags & ZEXobject_flag_active))"), -1;
    return static_cast<int>(route->unit);
}

int ZEXconfig_routing_static_routes_names_get(void *, void *list, const char *request, char **buffer, uint32_t *size,
                                              uint32_t *length) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_routing_static_routes_names_get", __LINE__,
                        {{list, "routes"}, {request, "request"}, {buffer, "buffer"}, {size, "buffer"}, {length, "buffer"}}))
            return -1;
        return route_names<R>("ZEXconfig_routing_static_routes_names_get", request, buffer, size, length, [list](auto fn) {
            for_each_route(static_cast<const L *>(list), ZEXOBJECT_UNITS_SET_ALL, [&](const R &r, int) { return fn(r); });
        });
    });
}

int ZEXconfig_routing_static_routes_filter_init(void *filter, const char *text) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_routing_static_routes_filter_init", __LINE__, {{filter, "routes_filter"}, {text, "text"}})) return -1;
        Filter f{};
        network_ip_prefix_route_init(&f.prefix);
        std::vector<std::string> words;
        for (const char *p = text; *p;) {
            while (*p == ' ') ++p;
            const char *e = p;
            while (*e && *e != ' ') ++e;
            if (e > p) words.emplace_back(p, e);
            p = e;
        }
        for (size_t i = 0; i < words.size(); i += 2) {
            const std::string &k = words[i];
            const bool known = k == "subnet" || k == "metric" || k == "vrf_instance";
            if (!known || i + 1 >= words.size()) return log_err("ZEXconfig_routing_static_routes_filter_init", "invalid filter");
            const std::string &v = words[i + 1];
            if (k == "subnet") {
                if (network_ip_parse_prefix_route(v.c_str(), &f.prefix) != 0)
                    return log_err("ZEXconfig_routing_static_routes_filter_init", "network_ip_parse_prefix failed");
            } else if (k == "metric") {
                char *end = nullptr;
                const unsigned long m = strtoul(v.c_str(), &end, 10);
                if (*end) return log_err("ZEXconfig_routing_static_routes_filter_init", "invalid filter");
                f.metric = static_cast<uint32_t>(m);
                if (f.metric > kMetricMax || m > UINT32_MAX)
                    return ZEXlog_out_of_range("ZEXconfig_routing_static_routes_filter_init", __LINE__, "routes_filter->metric", 0, f.metric, kMetricMax), -1;
            } else if (!lh_netns_is_default(v.c_str())) {
                if (v.size() >= sizeof f.vrf) return log_err("ZEXconfig_routing_static_routes_filter_init", "invalid filter");
                memcpy(f.vrf, v.data(), v.size());
            }
        }
        f.set = 1;
        memcpy(filter, &f, sizeof f);
        return 0;
    });
}

int ZEXconfig_routing_static_routes_filter_is_filtered_object(void *filter, const void *route) {
    if (!zex::given(__func__, __LINE__, {{filter, "routes_filter"}, {route, "route"}})) return 1;
    Filter f;
    memcpy(&f, filter, sizeof f);
    const R *r = static_cast<const R *>(route);
    const bool pass = f.set && network_ip_prefix_route_eq(&r->prefix, &f.prefix) && strncmp(r->vrf, f.vrf, sizeof f.vrf) == 0 &&
                      r->metric == f.metric;
    return pass ? 0 : 1;
}

int ZEXconfig_routing_static_route_default(void *route, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (!zex::given(__func__, __LINE__, {{route, "route"}})) return -1;
    R *r = static_cast<R *>(route);
    if (r->hdr.type != ZEXconfig_type__routing_static_route) return -1;
    ZEXobject_clear(r, root, err);
    ZEXconfig_init_routing_static_route(r, r->hdr.parent);
    if ((flags & ZEXCONFIG_ROUTING_STATIC_ROUTE_RESORT) && r->hdr.parent) ZEXobject_list_sort(r->hdr.parent);
    return 0;
}

int ZEXconfig_routing_static_route_search_by_iface_desc(const void *list, const ZEXconfig_iface_desc_t *desc) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_routing_static_route_search_by_iface_desc", __LINE__, {{list, "routes"}, {desc, "desc"}})) return -1;
        const ZEXobject_units_set *units = ZEXconfig_iface_desc_to_units_set_static(desc);
        const ZEXobject_units_set walked = units ? *units : ZEXOBJECT_UNITS_SET_ALL;
        int found = -1;
        if (via_kept(static_cast<const L *>(list), *desc, walked, &found)) return found;
        for_each_route(static_cast<const L *>(list), walked, [&](const R &r, int idx) {
            if (ZEXconfig_iface_desc_cmp(&r.nexthop.iface, desc) != 0) return true;
            return found = idx, false;
        });
        return found;
    });
}

}  // extern "C"
