// Helpers shared by the BGP sources: the records' parent paths, the walks of
// the pointer-slot lists, the texts that name a checked object, and the
// list mechanics (create, clear, reset) the BGP lists have in common.
#ifndef ZEX_ROUTING_BGP_INTERNAL_HPP
#define ZEX_ROUTING_BGP_INTERNAL_HPP

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "error_record.hpp"
#include "lh.h"
#include "core/check_common.hpp"
#include "core/list_kinds.hpp"
#include "zex_syslog.h"
#include "zexconfig/core.h"
#include "zexconfig/root.h"
#include "zexconfig/routing_bgp.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "core/root_cast.hpp"

namespace zex::bgp {

using Bgp = ZEXconfig_routing_bgp_t;
using Bgps = ZEXconfig_routing_bgps_t;
using Neighbor = ZEXconfig_routing_bgp_neighbor_t;
using Neighbors = ZEXconfig_routing_bgp_neighbors_t;
using NeighborAf = ZEXconfig_routing_bgp_neighbor_af_t;
using NeighborAfs = ZEXconfig_routing_bgp_neighbor_afs_t;
using Group = ZEXconfig_routing_bgp_group_t;
using Groups = ZEXconfig_routing_bgp_groups_t;
using GroupAf = ZEXconfig_routing_bgp_group_af_t;
using GroupAfs = ZEXconfig_routing_bgp_group_afs_t;
using ListenRange = ZEXconfig_routing_bgp_listen_range_t;
using ListenRanges = ZEXconfig_routing_bgp_listen_ranges_t;
using AsRange = ZEXconfig_routing_bgp_listen_range_as_range_t;
using AsRanges = ZEXconfig_routing_bgp_listen_range_as_ranges_t;
using Af = ZEXconfig_routing_bgp_af_t;
using Afs = ZEXconfig_routing_bgp_afs_t;
using Network = ZEXconfig_routing_bgp_af_network_t;
using Networks = ZEXconfig_routing_bgp_af_networks_t;
using Aggregate = ZEXconfig_routing_bgp_aggregate_address_t;
using Aggregates = ZEXconfig_routing_bgp_aggregate_addresses_t;
using ConfedPeer = ZEXconfig_routing_bgp_confederation_peer_t;
using ConfedPeers = ZEXconfig_routing_bgp_confederation_peers_t;
using Units = ZEXobject_units_set;

using zex::og::given;
using zex::core::log_dbg;
using zex::core::log_err;
// The guard every attribute check opens with.
inline constexpr auto &value_guard = zex::core::value_args;

constexpr uint32_t kUnset = 0xFFFFFFFFu;

inline Bgps *bgps_of(void *root) { return reinterpret_cast<Bgps *>(as_root(root)->routing.bgps); }
inline const Bgps *bgps_of(const void *root) {
    return reinterpret_cast<const Bgps *>(static_cast<const ZEXconfig_root_t *>(root)->routing.bgps);
}

inline uint32_t type_of(const void *node) { return static_cast<const ZEXobject_header_t *>(node)->type; }
inline void *parent_of(const void *node) { return static_cast<const ZEXobject_header_t *>(node)->parent; }

// The element in slot i when it is in use, else null.
template <typename L>
auto live(const L *l, int i) -> std::remove_cv_t<std::remove_reference_t<decltype(l->element[0])>> {
    auto *e = l->element[i];
    return ZEXobject_in_use(e) ? e : nullptr;
}

// Visits the elements in slot order up to the first empty slot or element
// out of use; fn(element) answers false to stop. False when fn stopped.
template <typename L, typename F>
bool until_gap(const L *l, F fn) {
    for (int i = 0; i < zex::og::capacity<L>(); ++i) {
        auto *e = live(l, i);
        if (!e) return true;
        if (!fn(e)) return false;
    }
    return true;
}
// The same over every slot, passing over the empty ones.
template <typename L, typename F>
bool every(const L *l, F fn) {
    for (int i = 0; i < zex::og::capacity<L>(); ++i) {
        auto *e = live(l, i);
        if (e && !fn(e)) return false;
    }
    return true;
}

// The search callbacks of the BGP pointer lists. Their slots keep the order
// in which elements were created (a reset may leave a gap), so an element is
// found by comparing every element in use with the key read as a value, not
// by a search that takes the list as sorted: that one misses elements of an
// unsorted list, and a second load of a file would then create them twice.
template <typename L, typename Key, bool (*Parse)(const char *, Key &), bool (*Matches)(const void *, const Key &)>
int search_by_key(void *list, const char *name, void *, ZEXobject_error_description *) {
    Key key{};
    if (!list || !name || !Parse(name, key)) return -1;
    const auto *l = static_cast<const L *>(list);
    for (int i = 0; i < zex::og::capacity<L>(); ++i) {
        const void *e = live(l, i);
        if (e && Matches(e, key)) return i;
    }
    return -1;
}
inline bool parse_address_key(const char *name, network_ip_address_t &a) {
    network_ip_address_init(&a);
    return network_ip_parse_address(name, &a) == 0;
}
inline bool parse_prefix_route_key(const char *name, network_ip_prefix_route_t &p) {
    network_ip_prefix_route_init(&p);
    return network_ip_parse_prefix_route(name, &p) == 0;
}
inline bool parse_af_key(const char *name, uint32_t &type) { return (type = ZEXconfig_routing_bgp_af_type_parse(name)) != 0; }
inline bool parse_range_key(const char *name, uint32_range_t &r) {
    r = uint32_range_t{};
    return uint32_range_parse(name, &r) == 0;
}
// Elements whose key value is the first field after the header.
template <typename Key>
bool first_field_is(const void *e, const Key &key) {
    return memcmp(static_cast<const uint8_t *>(e) + sizeof(ZEXobject_header_t), &key, sizeof key) == 0;
}
inline bool address_is(const void *e, const network_ip_address_t &a) {
    network_ip_address_t mine;
    memcpy(&mine, static_cast<const uint8_t *>(e) + sizeof(ZEXobject_header_t), sizeof mine);
    return network_ip_address_eq(&mine, &a) != 0;
}
inline bool prefix_route_is(const void *e, const network_ip_prefix_route_t &p) {
    network_ip_prefix_route_t mine;
    memcpy(&mine, static_cast<const uint8_t *>(e) + sizeof(ZEXobject_header_t), sizeof mine);
    return network_ip_prefix_route_eq(&mine, &p) != 0;
}

// The logs of a parent path that does not lead where it should.
inline void log_path(int arg, uint32_t expected, uint32_t found) {
    ZEXlog_raw(LOG_ERR, "Invalid path to expected type! Argument %d has type [%d] but found [%d]\n", arg,
               static_cast<int>(expected), static_cast<int>(found));
}
// The node two levels up, the parent of type `list` whose parent has type
// `owner`; null after the logs (programming error on `what`) otherwise.
inline void *owner_of(const void *node, uint32_t list, uint32_t owner, const char *what, const char *fn, int line) {
    const void *l = node ? parent_of(node) : nullptr;
    if (!l || type_of(l) != list) {
        log_path(0, list, l ? type_of(l) : 0);
        zex::null_line(fn, line, what);
        return nullptr;
    }
    void *o = parent_of(l);
    if (!o || type_of(o) != owner) {
        log_path(1, owner, o ? type_of(o) : 0);
        zex::null_line(fn, line, what);
        return nullptr;
    }
    return o;
}
// The instance of a neighbour (or of a prepared copy, whose parent is the
// neighbour list), of a listen range and of a peer group.
inline const Bgp *instance_of(const Neighbor *n, const char *fn, int line) {
    return static_cast<const Bgp *>(owner_of(n, ZEXconfig_type__routing_bgp_neighbors, ZEXconfig_type__routing_bgp, "bgp", fn, line));
}
inline const Bgp *instance_of(const ListenRange *r, const char *fn, int line) {
    return static_cast<const Bgp *>(owner_of(r, ZEXconfig_type__routing_bgp_listen_ranges, ZEXconfig_type__routing_bgp, "bgp", fn, line));
}
inline const Bgp *instance_of(const Group *g, const char *fn, int line) {
    return static_cast<const Bgp *>(owner_of(g, ZEXconfig_type__routing_bgp_groups, ZEXconfig_type__routing_bgp, "bgp", fn, line));
}

// After a failed preparation, the reason a user can act on: the peer group
// that the neighbour (or listen range) names itself does not exist. The
// record then holds that "group-name" check's text, at the start of the
// record; otherwise it is left as it was (a missing group further up a chain
// is refused before, by the peer groups' own rule).
void explain_missing_group(void *root, const Neighbor &n, ZEXobject_error_description *err);
void explain_missing_group(void *root, const ListenRange &r, ZEXobject_error_description *err);

template <size_t N>
std::string field(const char (&f)[N]) {
    return std::string(f, strnlen(f, N));
}
inline std::string vrf_of(const Bgp *b) { return field(b->id.vrf_instance); }
// Copies a name into a 32-byte field, cut to 31 characters.
template <size_t N>
void copy_name(char (&to)[N], const char *from) {
    zex::og::copy_cut(to, from ? from : "");
}

inline std::string address_text(const network_ip_address_t &a) { return network_ip_stringize_address_static(&a); }

// How the neighbour rules name the object they check: "neighbor" and the
// address, or "listen range" and its prefix.
struct Object {
    std::string type;
    std::string name;
};
inline Object object_of(const Neighbor *n, const ListenRange *r, bool plain_prefix = false) {
    if (r)
        return {"listen range", plain_prefix ? network_ip_stringize_prefix_static(&r->prefix)
                                             : network_ip_stringize_prefix_route_static(&r->prefix)};
    return {"neighbor", address_text(n->address)};
}

// A rule's refusal of the object: "check '<type> <name>': <rule>" written
// at the start of the error record.
inline int refuse(ZEXobject_error_description *err, const Object &o, const char *rule) {
    zex::err::write(err, "check '%s %s': %s", o.type.c_str(), o.name.c_str(), rule);
    return -1;
}

// Adds the address of every neighbour of that IP version, in slot order up
// to the first gap, to a names answer; -1 when one cannot be added.
inline int add_neighbor_addresses(const Neighbors *list, network_ip_version_t version, char **buffer, uint32_t *size,
                                  uint32_t *length) {
    int rc = 0;
    until_gap(list, [&](const Neighbor *n) {
        if (!network_ip_version_eq(network_ip_address_get_version(&n->address), version)) return true;
        char text[NETWORK_IP_ADDRESS_STR_SIZE];
        if (network_ip_stringize_address(&n->address, text, sizeof text) != 0 ||
            ZEXconfig_buffer_add(buffer, size, length, text) != 0)
            return (rc = -1), false;
        return true;
    });
    return rc;
}

// The IP version of an address family for the route-map rules (IPv4 for
// every type but ipv6-unicast) and for the prefix-list rule (no version for
// l2vpn-vpls): 0 when the type has none.
inline uint32_t route_map_version(uint32_t af_type) {
    switch (af_type) {
        case ZEXconfig_routing_bgp_af_type_ipv4_unicast:
        case ZEXconfig_routing_bgp_af_type_vpnv4_unicast:
        case ZEXconfig_routing_bgp_af_type_l2vpn_vpls: return 1;
        case ZEXconfig_routing_bgp_af_type_ipv6_unicast: return 2;
        default: return 0;
    }
}
inline uint32_t prefix_list_version(uint32_t af_type) {
    return af_type == ZEXconfig_routing_bgp_af_type_l2vpn_vpls ? 0 : route_map_version(af_type);
}

// The units of an instance that a rule must hold on: its active units, or
// its own when those name no cluster unit.
inline Units rule_units(const void *instance) {
    const Units *active = ZEXconfig_get_active_units_set_by_object(instance);
    if (active && (*active & ~ZEXOBJECT_UNITS_SET_COMMON)) return *active;
    const Units *own = ZEXconfig_get_object_units_set_static(instance);
    return own ? *own : 0;
}
inline Units own_units(const void *instance) {
    const Units *own = ZEXconfig_get_object_units_set_static(instance);
    return own ? *own : 0;
}
inline Units unit_bit(uint32_t unit) { return unit <= ZEXOBJECT_MAX_UNITS ? static_cast<Units>(1u << unit) : 0; }

// Visits the instances of the list on the units (null: all); fn(instance)
// answers false to stop.
template <typename F>
void instances_on(const Bgps *bgps, const Units *units, F fn) {
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, bgps, units ? units : ZEXobject_get_all_units_set()); !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it)) {
        const auto *b = static_cast<const Bgp *>(ZEXobject_LIST_it_get_element(&it));
        if (b && !fn(b)) {
            ZEXobject_LIST_it_break(&it);
            return;
        }
    }
}

// Forgets the count of neighbours kept while a scope is open: a neighbour
// or an instance goes out of use.
void forget_neighbor_count();

// The reset of a BGP element: its own type only (else -1), cleared and
// initialised again under its parent (out of use), the parent list sorted
// when the flags ask for it (bit 1) or always.
inline int reset_element(void *node, void *root, ZEXobject_error_description *err, uint32_t flags, uint32_t type,
                         void (*init)(void *, void *), const char *fn, bool always_sort = false) {
    forget_neighbor_count();
    if (zex::core::reset_node(node, root, err, type, init, fn) != 0) return -1;
    if ((always_sort || (flags & 2u)) && parent_of(node)) ZEXobject_list_sort(parent_of(node));
    return 0;
}

// The init of a pointer-slot list: header, active, every slot empty.
template <typename L>
void init_list(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn, int line) {
    if (!zex::init_header(o, parent, type, ref, fn, line)) return;
    memset(static_cast<L *>(o)->element, 0, sizeof static_cast<L *>(o)->element);
}
// The init of an element: header, out of use.
inline bool init_element(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn, int line) {
    if (!zex::init_header(o, parent, type, ref, fn, line, false)) return false;
    return true;
}

// The init of an integer-range element (AS range, confederation peer): out
// of use, the range 0 to 0.
template <typename E>
void init_range_element(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn, int line) {
    if (init_element(o, parent, type, ref, fn, line)) static_cast<E *>(o)->range = uint32_range_t{};
}


// The programming-error line of a value below its bound.
inline void log_is_lt(const char *fn, int line, const char *expr, unsigned long long a, unsigned long long b) {
    ZEXlog_raw(LOG_ERR, "<%s(%llu):%s:%d> IS_LT check failed: %s (%llu < %llu) !!!", ZEXlog_process_name(), ZEXlog_pid(),
               fn, line, expr, a, b);
}

// The listen range's AS-range text and the integer-range parse of a key.
inline bool parse_range(const char *name, uint32_range_t &r) {
    r = uint32_range_t{};
    return name && uint32_range_parse(name, &r) == 0;
}

// The integer-range elements (AS ranges of a listen range, confederation
// peers of an instance): ordered by first, then last value; a key with a
// comma leaves the range 0 to 0, which has no name.
inline int range_compare(const void *a, const void *b, const void *ref, const char *fn) {
    if (!given(fn, __LINE__, {{ref, "ref"}, {a, "a"}, {b, "b"}})) return 0;
    uint32_range_t x, y;
    memcpy(&x, static_cast<const uint8_t *>(a) + sizeof(ZEXobject_header_t), sizeof x);
    memcpy(&y, static_cast<const uint8_t *>(b) + sizeof(ZEXobject_header_t), sizeof y);
    if (x.start != y.start) return x.start < y.start ? -1 : 1;
    if (x.end != y.end) return x.end < y.end ? -1 : 1;
    return 0;
}
inline const char *range_name_get(const void *o) {
    static char names[2][22];
    static int turn = 0;
    if (!o) return nullptr;
    uint32_range_t r;
    memcpy(&r, static_cast<const uint8_t *>(o) + sizeof(ZEXobject_header_t), sizeof r);
    if (r.start == 0 && r.end == 0) return nullptr;
    char *buf = names[turn];
    turn ^= 1;
    return uint32_range_stringize(&r, buf, sizeof names[0]) == 0 ? buf : nullptr;
}
inline int range_name_set(void *o, const char *name) {
    if (!given("range_name_set", __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    if (!name[0]) return 0;
    uint32_range_t r{};
    if (!strchr(name, ',') && uint32_range_parse(name, &r) != 0) r = uint32_range_t{};
    memcpy(static_cast<uint8_t *>(o) + sizeof(ZEXobject_header_t), &r, sizeof r);
    return 0;
}
inline int range_order(void *o, int order) {
    if (o && order != ZEXOBJECT_BYTE_ORDER_BIG) {
        uint32_range_t r;
        memcpy(&r, static_cast<uint8_t *>(o) + sizeof(ZEXobject_header_t), sizeof r);
        uint32_range_bswap(&r);
        memcpy(static_cast<uint8_t *>(o) + sizeof(ZEXobject_header_t), &r, sizeof r);
    }
    return 0;
}

// Create in a list of disjoint integer ranges: the key parses, intersects
// no range of the list, and a slot is free.
template <typename L>
int range_create(void *list, const char *name, void *root, ZEXobject_error_description *err, void (*init)(void *, void *),
                 const char *parse_msg, const char *overlap_fmt, const char *with_fmt, const char *full_fmt,
                 const char *what, const char *fn, int line) {
    if (!given(fn, line, {{list, "list"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    uint32_range_t r;
    if (!parse_range(name, r)) return zex::err::write(err, "%s", parse_msg), -1;
    auto *l = static_cast<L *>(list);
    int rc = 0;
    every(l, [&](const auto *e) {
        if (!uint32_range_overlap(&e->range, &r)) return true;
        if (!zex::err::append(err, overlap_fmt, uint32_range_stringize_static(&r)) ||
            !zex::err::append(err, with_fmt, uint32_range_stringize_static(&e->range)))
            zex::null_line(fn, line, "(err)->end");
        return (rc = -1), false;
    });
    if (rc) return -1;
    return zex::og::take_pointer(l, err, init, false, full_fmt, what, fn, line);
}


}  // namespace zex::bgp

#endif
