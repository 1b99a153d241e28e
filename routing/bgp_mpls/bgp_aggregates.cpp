// Aggregate addresses and confederation peers of a BGP instance: the
// aggregates with their creation rules across units and their route-map
// checks, and the confederation peers as disjoint AS ranges that may not
// include the instance's own AS.
#include <cstring>
#include <string>

#include "bgp_internal.hpp"
#include "zexconfig/routing_core.h"
#include "boundary.hpp"

using namespace zex::bgp;

namespace {

using A = Aggregate;
// The same limit is used twice: as the slot count in the list declaration, and in create as the
// ceiling for the aggregates of the common part and one unit taken together.
constexpr int kCnt = ZEXCONFIG_ROUTING_BGP_AGGREGATES_CNT;

int aggregate_order(void *o, int order) {
    // The prefix is the one field converted here. A null object or big-endian order leaves the
    // data as it is, and both still return 0, so a caller can't tell a skipped conversion from a
    // done one.
    if (o && order != ZEXOBJECT_BYTE_ORDER_BIG) zex::og::swap32(&static_cast<A *>(o)->prefix);
    return 0;
}

// Suppress-map and summary-only both carry a check because they exclude each other: whichever is
// set second has to be the one refused. The other two maps are checked just for the existence of
// the route map they name.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(A, advertise_map), "advertise-map")
        .with_check(ZEXconfig_check_routing_bgp_aggregate_address_advertise_map),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(A, as_set), "as-set"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(A, attribute_map), "attribute-map")
        .with_check(ZEXconfig_check_routing_bgp_aggregate_address_attribute_map),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(A, enable), "enable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(A, summary_only), "summary-only")
        .with_check(ZEXconfig_check_routing_bgp_aggregate_address_summary_only),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(A, suppress_map), "suppress-map")
        .with_check(ZEXconfig_check_routing_bgp_aggregate_address_suppress_map),
};
// The leaf helper takes a name and the attributes, so the byte order callback is put on the result
// afterwards. Being constexpr, the function still lets kAggregateDecl be a compile-time constant.
constexpr zex::NodeDecl aggregate_decl() {
    zex::NodeDecl d = zex::leaf("routing_bgp_aggregate_address_ref_init", kAttrs);
    d.cb.byte_order = aggregate_order;
    return d;
}
constexpr zex::NodeDecl kAggregateDecl = aggregate_decl();
// Adapts the exported alloc function to the callback signature. The error description is dropped
// because alloc reports failure through its return value alone.
int alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return ZEXconfig_routing_bgp_aggregate_addresses_alloc(l, n, r);
}
// The search callback is built from a key parser and a prefix comparison, so a lookup works on the
// parsed prefix, the same form in which the element stores its name.
constexpr zex::NodeDecl kListDecl = zex::list(
    "routing_bgp_aggregate_addresses_ref_init", ZEXobject_kind_plist, kCnt,
    zex::ElementDecl{sizeof(A), ZEXconfig_routing_bgp_aggregate_address_reflection_init,
                     ZEXconfig_routing_bgp_aggregate_address_name_get, ZEXconfig_routing_bgp_aggregate_address_name_set,
                     ZEXconfig_routing_bgp_aggregate_address_default_get},
    zex::Callbacks{.search = search_by_key<Aggregates, network_ip_prefix_route_t, parse_prefix_route_key, prefix_route_is>,
                   .create = ZEXconfig_routing_bgp_aggregate_addresses_create,
                   .alloc = alloc_cb,
                   .clear = ZEXconfig_routing_bgp_aggregate_addresses_clear});

// Copies the text out of the library's static buffer at once, so a later conversion of another
// prefix can't change a string already placed in a message.
std::string prefix_of(const A *a) { return network_ip_stringize_prefix_route_static(&a->prefix); }

// A route map named by one of the three map attributes exists.
int map_exists(void *root, const A *a, const char *key, const void *value, uint32_t size, ZEXobject_error_description *err) {
    // The value is a fixed-size field that may be full and so have no terminating zero. Bounding
    // the length by size makes a 32-byte field without a zero read as 32 characters and no
    // further.
    const std::string map(static_cast<const char *>(value), strnlen(static_cast<const char *>(value), size));
    // The name is looked up in the configuration tree passed as root, so the answer depends on
    // which tree the caller gives. Index 0 is a valid hit, hence the comparison with >= 0.
    if (ZEXconfig_routing_route_maps_search(&as_root(root)->routing.route_maps, map.c_str(), root) >= 0) return 0;
    zex::err::write(err, "check 'aggregate-address %s': specified %s '%s' does not exist", prefix_of(a).c_str(), key, map.c_str());
    return -1;
}

// ---- Confederation peers ------------------------------------------------------------------

int confed_compare_cb(const void *a, const void *b);
int confed_alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return ZEXconfig_routing_bgp_confederation_peers_alloc(l, n, r);
}
constexpr zex::NodeDecl kPeerDecl = zex::og::leaf_with_order("routing_bgp_confederation_peer_ref_init", zex::bgp::range_order);
// This declaration needs the address of confed_compare_cb, and that function needs the address of
// this declaration. The forward declaration above breaks the circle.
constexpr zex::NodeDecl kPeersDecl = zex::list(
    "routing_bgp_confederation_peers_ref_init", ZEXobject_kind_plist, ZEXCONFIG_ROUTING_BGP_CONFED_PEERS_CNT,
    zex::ElementDecl{sizeof(ConfedPeer), ZEXconfig_routing_bgp_confederation_peer_reflection_init,
                     ZEXconfig_routing_bgp_confederation_peer_name_get, ZEXconfig_routing_bgp_confederation_peer_name_set,
                     ZEXconfig_routing_bgp_confederation_peer_default_get},
    zex::Callbacks{.compare = confed_compare_cb,
                   .search = search_by_key<ConfedPeers, uint32_range_t, parse_range_key, first_field_is<uint32_range_t>>,
                   .create = ZEXconfig_routing_bgp_confederation_peers_create,
                   .alloc = confed_alloc_cb,
                   .clear = ZEXconfig_routing_bgp_confederation_peers_clear});
// The generic comparison takes the list declaration as its third argument, which the two-argument
// callback can't receive, so it is bound here.
int confed_compare_cb(const void *a, const void *b) { return ZEXconfig_routing_bgp_confederation_peers_compare(a, b, &kPeersDecl); }

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(routing_bgp_aggregate_addresses, kListDecl)
ZEX_REFLECTION_INIT(routing_bgp_aggregate_address, kAggregateDecl)
ZEX_REFLECTION_INIT(routing_bgp_confederation_peers, kPeersDecl)
ZEX_REFLECTION_INIT(routing_bgp_confederation_peer, kPeerDecl)

void ZEXconfig_init_routing_bgp_aggregate_addresses(void *o, void *parent) {
    init_list<Aggregates>(o, parent, ZEXconfig_type__routing_bgp_aggregate_addresses,
                          ZEXconfig_routing_bgp_aggregate_addresses_reflection_init, __func__, __LINE__);
}

// Looks for a free slot without parsing the name; a malformed prefix is refused later, in create.
// A negative result means that the list has no free slot or that an argument was null.
int ZEXconfig_routing_bgp_aggregate_addresses_alloc(void *list, const char *name, void *root) {
    if (!given(__func__, __LINE__, {{list, "aggregates"}, {name, "name"}})) return -1;
    (void)root;
    return zex::og::first_free(static_cast<const Aggregates *>(list));
}

// Checks the request in a fixed order: syntax, subnet form, owning instance, duplicates on other
// units, then the count. The list is changed in the last step alone, so a refused request leaves
// it as it was.
int ZEXconfig_routing_bgp_aggregate_addresses_create(void *list, const char *name, void *root,
                                                     ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // Inside a lambda __func__ would give the name of its call operator, so the log calls in
        // this body spell out the exported function's name.
        if (!given("ZEXconfig_routing_bgp_aggregate_addresses_create", __LINE__, {{list, "aggregates"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
        network_ip_prefix_route_t prefix;
        network_ip_prefix_route_init(&prefix);
        if (network_ip_parse_prefix_route(name, &prefix) != 0) return zex::err::write(err, "wrong network format: '%s'", name), -1;
        if (!network_ip_prefix_route_is_subnet(&prefix)) return zex::err::write(err, "prefix '%s' is not subnet address", name), -1;
        // The owners are reached through the parent pointers, list to instance to list of
        // instances. The type tag of each is compared before other fields are used, because a
        // parent pointer has no static type to vouch for it.
        const auto *b = static_cast<const Bgp *>(parent_of(list));
        if (!b || b->hdr.type != ZEXconfig_type__routing_bgp) return zex::null_line("ZEXconfig_routing_bgp_aggregate_addresses_create", __LINE__, "bgp", -1);
        const auto *bgps = static_cast<const Bgps *>(b->hdr.parent);
        if (!bgps || bgps->hdr.type != ZEXconfig_type__routing_bgps) return zex::null_line("ZEXconfig_routing_bgp_aggregate_addresses_create", __LINE__, "bgps", -1);
        const std::string vrf = vrf_of(b);
        // The instance's own unit is taken out of the set, leaving the other units to be searched
        // for the same prefix. With units 0b0110 and an own bit of 0b0010, the mask left is
        // 0b0100.
        const Units others = static_cast<Units>(own_units(b) & ~unit_bit(b->id.unit));
        Units found = 0;
        instances_on(bgps, &others, [&](const Bgp *o) {
            // Two instances are compared when they share the AS number and the VRF. The same
            // prefix under another AS or in another VRF is no conflict. Returning true moves the
            // walk on to the next instance.
            if (o == b || o->id.as != b->id.as || !lh_netns_eq(vrf_of(o).c_str(), vrf.c_str())) return true;
            every(&o->aggregate_addresses, [&](const A *a) {
                // The walk goes on after a match, so found gathers the bit of each unit that holds
                // the prefix and the message can name them together.
                if (network_ip_prefix_route_eq(&a->prefix, &prefix)) found |= unit_bit(o->id.unit);
                return true;
            });
            return true;
        });
        if (found) {
            zex::err::append(err, "check 'BGP %u': aggregate address with prefix %s already exist", b->id.as,
                             network_ip_stringize_prefix_route_static(&prefix));
            if (!vrf.empty()) zex::err::append(err, " in VRF '%s'", vrf.c_str());
            // For an instance on the common part the units where the duplicate was found are
            // reported; for an instance bound to a unit, its own units are.
            zex::err::add_units(err, b->id.unit == 0 ? found : own_units(b));
            return -1;
        }
        auto *l = static_cast<Aggregates *>(list);
        // At most 50 on the common part, and 50 on each unit counting the common part's.
        int counts[ZEXOBJECT_MAX_UNITS + 1] = {};
        every(bgps, [&](const Bgp *o) {
            // The test against ZEXOBJECT_MAX_UNITS keeps the index inside counts. This instance
            // isn't skipped here, unlike in the duplicate search, because its own aggregates count
            // towards the limit too.
            if (o->id.as != b->id.as || !lh_netns_eq(vrf_of(o).c_str(), vrf.c_str()) || o->id.unit > ZEXOBJECT_MAX_UNITS) return true;
            // The comma expression raises the count and then yields true, so the walk goes on to
            // the next aggregate.
            every(&o->aggregate_addresses, [&](const A *) { return ++counts[o->id.unit], true; });
            return true;
        });
        // A full list in this instance is refused even when the totals would allow one more, since
        // there would be no slot to put the element in.
        bool full = zex::og::first_free(l) < 0 || counts[0] >= kCnt;
        // The common part applies to each unit, so its count is added to the unit's. With a limit
        // of 50, 30 common aggregates and 20 on unit 2 give 50, and a further one is refused,
        // whichever of the units it was meant for.
        for (uint32_t u = 1; u <= ZEXOBJECT_MAX_UNITS; ++u) full = full || counts[0] + counts[u] >= kCnt;
        if (full) return zex::err::write(err, "Maximum number of aggregate addresses: %d, delete some first", kCnt), -1;
        // The parsed prefix served the checks above and isn't passed on. The new element comes
        // from its init function with an empty prefix, and the name setter is what stores the real
        // one.
        return zex::og::take_pointer(l, err, ZEXconfig_init_routing_bgp_aggregate_address, false,
                                     "Maximum number of aggregate addresses: %d, delete some first", "aggregates->element[idx]",
                                     "ZEXconfig_routing_bgp_aggregate_addresses_create", __LINE__);
    });
}

int ZEXconfig_routing_bgp_aggregate_addresses_clear(void *list, uint32_t idx) {
    return zex::og::free_slot(static_cast<Aggregates *>(list), idx, "aggregates->element[idx]", __func__, __LINE__);
}

// Lists the prefixes of one address version. The request holds that version as text, and a text
// that names no valid version is an error rather than an empty list.
int ZEXconfig_routing_bgp_aggregate_addresses_names_get(void *root, void *list, const char *request, char **buffer,
                                                        uint32_t *size, uint32_t *length) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_routing_bgp_aggregate_addresses_names_get", __LINE__, {{list, "aggregates"}, {request, "request"}, {buffer, "buffer"}})) return -1;
        (void)root;
        const network_ip_version_t version = network_ip_parse_version(request);
        if (!network_ip_version_is_valid(version)) {
            ZEX_LOG_ERR("<%s> network_ip_parse_version error for '%s'", "ZEXconfig_routing_bgp_aggregate_addresses_names_get", request);
            return -1;
        }
        int rc = 0;
        until_gap(static_cast<const Aggregates *>(list), [&](const A *a) {
            const network_ip_address_t *addr = network_ip_prefix_route_get_address(&a->prefix);
            // An aggregate of the other version, or one without an address, is passed over; true
            // continues the walk.
            if (!addr || !network_ip_version_eq(network_ip_address_get_version(addr), version)) return true;
            // A failed buffer addition sets rc to -1 and makes the callback false, which ends the
            // walk. Names added before the failure stay in the buffer.
            return (rc = ZEXconfig_buffer_add(buffer, size, length, prefix_of(a).c_str()) ? -1 : 0) == 0;
        });
        return rc;
    });
}

int ZEXconfig_check_routing_bgp_aggregate_addresses(ZEXconfigs *cfgs, const ZEXconfig_routing_bgp_aggregate_addresses_t *list,
                                                    ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "cfgs"}, {list, "aggregates"}, {err, "err"}})) return -1;
    int rc = 0;
    until_gap(list, [&](const A *a) {
        // A disabled aggregate isn't checked, so it may name a route map that doesn't exist yet;
        // the name is tested here once it is enabled. The first enabled aggregate that fails ends
        // the walk, so err describes one problem.
        if (!a->enable || ZEXconfig_check_routing_bgp_aggregate_address(cfgs, a, err) == 0) return true;
        return (rc = log_dbg(__func__, "ZEXconfig_check_routing_bgp_aggregate_address failed")), false;
    });
    return rc;
}

// Runs the attribute checks again on a stored aggregate, because a route map that existed when the
// attribute was set may have been removed since.
int ZEXconfig_check_routing_bgp_aggregate_address(ZEXconfigs *cfgs, const ZEXconfig_routing_bgp_aggregate_address_t *aggregate,
                                                  ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "cfgs"}, {aggregate, "aggregate"}, {err, "err"}})) return -1;
    // Route maps are looked up in the candidate tree, so a map added in the same change as the
    // aggregate is found.
    void *root = &cfgs->candidate;
    // The attribute checks share a signature with a non-const node pointer. Their bodies read the
    // aggregate and don't write to it.
    auto *a = const_cast<A *>(aggregate);
    // An empty name means that the attribute isn't set and is skipped. The 32 is passed as the
    // field size and bounds how far map_exists reads.
    if (a->attribute_map[0] && ZEXconfig_check_routing_bgp_aggregate_address_attribute_map(root, a, a->attribute_map, 32, err) != 0)
        return -1;
    // This also catches an aggregate that has both a suppress map and summary-only, since the
    // suppress-map check tests that flag first. Summary-only therefore needs no call of its own
    // here.
    if (a->suppress_map[0] && ZEXconfig_check_routing_bgp_aggregate_address_suppress_map(root, a, a->suppress_map, 32, err) != 0)
        return -1;
    if (a->advertise_map[0] && ZEXconfig_check_routing_bgp_aggregate_address_advertise_map(root, a, a->advertise_map, 32, err) != 0)
        return -1;
    return 0;
}

void ZEXconfig_init_routing_bgp_aggregate_address(void *o, void *parent) {
    if (!init_element(o, parent, ZEXconfig_type__routing_bgp_aggregate_address,
                      ZEXconfig_routing_bgp_aggregate_address_reflection_init, __func__, __LINE__))
        return;
    auto *a = static_cast<A *>(o);
    // The wipe starts behind the header, because init_element has just filled that in. The prefix
    // is initialised after the wipe, which would otherwise undo it.
    memset(reinterpret_cast<uint8_t *>(a) + sizeof a->hdr, 0, sizeof *a - sizeof a->hdr);
    network_ip_prefix_route_init(&a->prefix);
}

void *ZEXconfig_routing_bgp_aggregate_address_default_get(void) {
    // The record is built on the first call and the same pointer is returned from then on, so
    // callers share one object and must not change it.
    static A *record = zex::og::default_record<A>(ZEXconfig_init_routing_bgp_aggregate_address);
    return record;
}

int ZEXconfig_routing_bgp_aggregate_address_default(void *aggregate, void *root, ZEXobject_error_description *err,
                                                    uint32_t flags) {
    return reset_element(aggregate, root, err, flags, ZEXconfig_type__routing_bgp_aggregate_address,
                         ZEXconfig_init_routing_bgp_aggregate_address, __func__);
}

// Two static buffers are used in turn, so two names can appear in one expression, such as both
// sides of a comparison. A third call overwrites the first result; a caller that needs a name
// longer has to copy it.
const char *ZEXconfig_routing_bgp_aggregate_address_name_get(const void *aggregate) {
    static char names[2][NETWORK_IP_PREFIX_STR_SIZE];
    static int turn = 0;
    if (!aggregate) return nullptr;
    char *buf = names[turn];
    turn ^= 1;
    if (network_ip_stringize_prefix_route(&static_cast<const A *>(aggregate)->prefix, buf, sizeof names[0]) != 0) {
        log_err(__func__, "network_ip_stringize_prefix_route failed");
        return nullptr;
    }
    return buf;
}

int ZEXconfig_routing_bgp_aggregate_address_name_set(void *aggregate, const char *name) {
    if (!given(__func__, __LINE__, {{aggregate, "aggregate"}, {name, "name"}})) return -1;
    auto *a = static_cast<A *>(aggregate);
    // The prefix is reset before parsing straight into the element, so after a failed parse the
    // old prefix is gone. The subnet rule isn't repeated here; create holds it.
    network_ip_prefix_route_init(&a->prefix);
    if (network_ip_parse_prefix_route(name, &a->prefix) != 0) return log_err(__func__, "network_ip_parse_prefix_route failed");
    return 0;
}

int ZEXconfig_check_routing_bgp_aggregate_address_attribute_map(void *root, void *aggregate, const void *value,
                                                                uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // A result of 1 means that there is a value to check. Anything else is already the final
        // answer and is returned unchanged.
        if (const int go = value_guard("ZEXconfig_check_routing_bgp_aggregate_address_attribute_map", __LINE__, root, aggregate, value, size, err); go != 1) return go;
        return map_exists(root, static_cast<A *>(aggregate), "attribute-map", value, size, err);
    });
}

int ZEXconfig_check_routing_bgp_aggregate_address_advertise_map(void *root, void *aggregate, const void *value,
                                                                uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int go = value_guard("ZEXconfig_check_routing_bgp_aggregate_address_advertise_map", __LINE__, root, aggregate, value, size, err); go != 1) return go;
        return map_exists(root, static_cast<A *>(aggregate), "advertise-map", value, size, err);
    });
}

int ZEXconfig_check_routing_bgp_aggregate_address_suppress_map(void *root, void *aggregate, const void *value,
                                                               uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int go = value_guard("ZEXconfig_check_routing_bgp_aggregate_address_suppress_map", __LINE__, root, aggregate, value, size, err); go != 1) return go;
        const auto *a = static_cast<A *>(aggregate);
        // The flag is tested before the map lookup, so with summary-only set the user is told
        // about the conflict even if the route map is missing too.
        if (a->summary_only)
            return zex::err::write(err, "check 'aggregate-address %s': unset 'summary-only' first", prefix_of(a).c_str()), -1;
        return map_exists(root, a, "suppress-map", value, size, err);
    });
}

int ZEXconfig_check_routing_bgp_aggregate_address_summary_only(void *root, void *aggregate, const void *value,
                                                               uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int go = value_guard("ZEXconfig_check_routing_bgp_aggregate_address_summary_only", __LINE__, root, aggregate, value, size, err); go != 1) return go;
        const auto *a = static_cast<A *>(aggregate);
        // The mirror of the test in the suppress-map check: a non-empty suppress map blocks the
        // change until it is unset.
        if (a->suppress_map[0])
            return zex::err::write(err, "check 'aggregate-address %s': unset 'suppress-map' first", prefix_of(a).c_str()), -1;
        return 0;
    });
}

// ---- Confederation peers ---------------------------------------------------------------------

void ZEXconfig_init_routing_bgp_confederation_peers(void *o, void *parent) {
    init_list<ConfedPeers>(o, parent, ZEXconfig_type__routing_bgp_confederation_peers,
                           ZEXconfig_routing_bgp_confederation_peers_reflection_init, __func__, __LINE__);
}

int ZEXconfig_routing_bgp_confederation_peers_alloc(void *list, const char *name, void *root) {
    if (!given(__func__, __LINE__, {{list, "peers"}, {name, "name"}})) return -1;
    (void)root;
    uint32_range_t r;
    // Unlike the aggregate list, a name that isn't a valid range is refused before a slot is
    // looked for. The parsed range itself is then dropped.
    if (!parse_range(name, r)) return -1;
    return zex::og::first_free(static_cast<const ConfedPeers *>(list));
}

int ZEXconfig_routing_bgp_confederation_peers_create(void *list, const char *name, void *root,
                                                     ZEXobject_error_description *err) {
    // The shared range code does the work; this call supplies the element's init function and the
    // texts. The third text continues the second and names the existing peer that the new range
    // intersects.
    return range_create<ConfedPeers>(list, name, root, err, ZEXconfig_init_routing_bgp_confederation_peer,
                                     "Can't parse BGP confederation peer",
                                     "check BGP confederation peers: can not create confederation peer '%s'",
                                     ", have intersect with confederation peer %s",
                                     "Maximum number of confederation peers: %d, delete some first", "peers->element[idx]",
                                     __func__, __LINE__);
}

int ZEXconfig_routing_bgp_confederation_peers_compare(const void *a, const void *b, const void *ref) {
    return range_compare(a, b, ref, __func__);
}

int ZEXconfig_routing_bgp_confederation_peers_clear(void *list, uint32_t idx) {
    return zex::og::free_slot(static_cast<ConfedPeers *>(list), idx, "peers->element[idx]", __func__, __LINE__);
}

int ZEXconfig_check_routing_bgp_confederation_peers(ZEXconfigs *cfgs, const ZEXconfig_routing_bgp_confederation_peers_t *list,
                                                    ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "cfgs"}, {list, "peers"}, {err, "err"}})) return -1;
    // The instance's AS number is needed for the comparison, so the list must hang under a BGP
    // instance; the type is tested before the cast below.
    const void *owner = parent_of(list);
    if (!owner || type_of(owner) != ZEXconfig_type__routing_bgp) {
        log_path(0, ZEXconfig_type__routing_bgp, owner ? type_of(owner) : 0);
        return zex::null_line(__func__, __LINE__, "bgp", -1);
    }
    const uint32_t as = static_cast<const Bgp *>(owner)->id.as;
    int rc = 0;
    every(list, [&](const ConfedPeer *p) {
        // A peer is a range, so being inside it is enough to fail: with local AS 65010, a peer of
        // 65000-65020 is refused although 65010 isn't written in it. A range that ends at 65009
        // passes.
        if (!uint32_range_value_in_range(&p->range, as)) return true;
        if (!zex::err::append(err, "check 'confederation peer %s': Confederation peer list cannot include local AS",
                              uint32_range_stringize_static(&p->range)))
            zex::null_line(__func__, __LINE__, "(err)->end");
        // The first range that holds the local AS decides the result and ends the walk.
        return (rc = -1), false;
    });
    return rc;
}

void ZEXconfig_init_routing_bgp_confederation_peer(void *o, void *parent) {
    init_range_element<ConfedPeer>(o, parent, ZEXconfig_type__routing_bgp_confederation_peer, ZEXconfig_routing_bgp_confederation_peer_reflection_init, __func__,
                           __LINE__);
}

void *ZEXconfig_routing_bgp_confederation_peer_default_get(void) {
    static ConfedPeer *record = zex::og::default_record<ConfedPeer>(ZEXconfig_init_routing_bgp_confederation_peer);
    return record;
}

int ZEXconfig_routing_bgp_confederation_peer_default(void *peer, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return reset_element(peer, root, err, flags, ZEXconfig_type__routing_bgp_confederation_peer,
                         ZEXconfig_init_routing_bgp_confederation_peer, __func__, true);
}

const char *ZEXconfig_routing_bgp_confederation_peer_name_get(const void *peer) { return range_name_get(peer); }
int ZEXconfig_routing_bgp_confederation_peer_name_set(void *peer, const char *name) { return range_name_set(peer, name); }

}  // extern "C"
