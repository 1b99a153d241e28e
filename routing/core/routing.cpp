// The routing node: its global attributes, the initialisation of every
// routing sub-node in a fixed order, the reset of the whole subtree and the
// routing area check.
#include <cstdio>
#include <string>

#include "enum_table.hpp"
#include "error_record.hpp"
#include "internal.hpp"
#include "zexobject_decl.hpp"
#include "zexconfig/routing_bgp_mpls.h"
#include "zexconfig/routing_igp.h"
#include "zexconfig/routing_core.h"
#include "zexconfig/switching.h"
#include "boundary.hpp"

using namespace zex::routing;

namespace {

using R = ZEXconfig_routing_t;
using AreaCheck = int (*)(ZEXconfigs *, void *, ZEXobject_error_description *);
using Init = void (*)(void *, void *);

// Both bounds are inclusive and serve the IPv4 and the IPv6 attribute alike. The initial value of
// 1 set in ZEXconfig_init_routing has to stay inside them.
constexpr uint32_t kMaxPathsMin = 1, kMaxPathsMax = 16;

// Only the two maximum-paths attributes and the local policy's route map carry a check of their
// own. The route map is also marked as a reference, since its text names an element of another
// list.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, bgp_log_neighbor_changes), "bgp_log_neighbor_changes"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, bgp_ipv6_log_neighbor_changes), "bgp_ipv6_log_neighbor_changes"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(R, bgp_maximum_paths), "bgp_maximum_paths")
        .with_check(ZEXconfig_check_routing_bgp_maximum_paths),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(R, bgp_ipv6_maximum_paths), "bgp_ipv6_maximum_paths")
        .with_check(ZEXconfig_check_routing_bgp_ipv6_maximum_paths),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, ospf_log_adjacency_changes), "ospf_log_adjacency_changes"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, ospf_ipv6_log_adjacency_changes), "ospf_ipv6_log_adjacency_changes"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, bfd_log_adjacency_changes), "bfd_log_adjacency_changes"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(R, bfd_ipv6_log_adjacency_changes), "bfd_ipv6_log_adjacency_changes"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(R, local_policy_route_map), "local-policy-route-map")
        .with_check(ZEXconfig_check_routing_local_policy_route_map).reference(),
};

// The sub-nodes in record order, with the order of their initialisation.
struct Sub {
    zex::ChildDecl child;
    Init init;
    // The values must run from 0 to kSubCnt - 1 without a gap or a repeat. The init loop looks for
    // each number in that range, so a row numbered 21 in this table of 21 would never be
    // initialised.
    uint8_t init_order;
};
// One name yields both functions of a sub-node: routing_rib gives
// ZEXconfig_routing_rib_reflection_init and ZEXconfig_init_routing_rib. The member is separate
// because the two can differ, as for bfd_neighbors and routing_bfd_neighbors.
#define ZEX_SUB(member, key, name, order) \
    Sub { zex::child(ZEX_FIELD(R, member), key, ZEXconfig_##name##_reflection_init), ZEXconfig_init_##name, order }
// A row's position sets the place of the child in the descriptor, its last number the turn of its
// initialisation. The two are independent: bgps is the third row but is initialised first, and
// bfd_neighbors is the seventh row with number 19. A new sub-node needs a row here to get either.
const Sub kSubs[] = {
    ZEX_SUB(static_routes, "static_routes", routing_static_routes, 6),
    ZEX_SUB(static_multipath_routes, "static-multipath-routes", routing_static_multipath_routes, 7),
    ZEX_SUB(bgps, "bgps", routing_bgps, 0),
    ZEX_SUB(rip, "rip", routing_rip, 1),
    ZEX_SUB(ipv6_rip, "ipv6_rip", routing_ipv6_rip, 2),
    ZEX_SUB(bfd, "bfd", bfd, 3),
    ZEX_SUB(bfd_neighbors, "bfd_neighbors", routing_bfd_neighbors, 19),
    ZEX_SUB(pls, "pls", routing_pls, 4),
    ZEX_SUB(ipv6_pls, "ipv6-pls", routing_ipv6_pls, 5),
    ZEX_SUB(ospfs, "ospfs", routing_ospfs, 8),
    ZEX_SUB(ospf_areas, "ospf_areas", routing_ospf_areas, 9),
    ZEX_SUB(ospf_vlinks, "ospf_vlinks", routing_ospf_vlinks, 10),
    ZEX_SUB(ipv6_ospfs, "ipv6_ospfs", routing_ipv6_ospfs, 11),
    ZEX_SUB(ipv6_ospf_areas, "ipv6_ospf_areas", routing_ipv6_ospf_areas, 12),
    ZEX_SUB(ipv6_ospf_vlinks, "ipv6_ospf_vlinks", routing_ipv6_ospf_vlinks, 13),
    ZEX_SUB(key_chains, "key-chains", routing_key_chains, 14),
    ZEX_SUB(rib, "rib", routing_rib, 15),
    ZEX_SUB(proto_preferences, "proto_preferences", routing_proto_preferences, 16),
    ZEX_SUB(route_maps, "route_maps", routing_route_maps, 17),
    ZEX_SUB(route_map_rules, "route_map_rules", routing_route_map_rules, 18),
    ZEX_SUB(isises, "isises", routing_isises, 20),
};
#undef ZEX_SUB
constexpr size_t kSubCnt = sizeof kSubs / sizeof kSubs[0];

// The descriptor takes the child records of the table above.
const zex::ChildDecl *children() {
    // Static storage keeps the array alive after the return, as build_ref wraps the pointer in a
    // span. Each call writes the same values again.
    static zex::ChildDecl c[kSubCnt];
    for (size_t i = 0; i < kSubCnt; ++i) c[i] = kSubs[i].child;
    return c;
}

ZEXobject_ref_t *build_ref() {
    static ZEXobject_ref_slot_t slot;
    // A slot already built is answered at once, which also avoids filling the child array again.
    if (slot.built) return &slot.ref;
    const zex::NodeDecl decl = zex::map("routing_ref_init", kAttrs, std::span<const zex::ChildDecl>(children(), kSubCnt));
    return zex::build(slot, decl);
}

// The area checks in their order, each with the sub-node it is given: the
// static routes' check of this area, and the checks of the routing features
// that accept until their subsystem is built.
struct Step {
    AreaCheck check;
    // The offset is added to the routing node as raw bytes, so the compiler cannot tell whether it
    // fits the check beside it. Each row must pair a check with the member whose type that check
    // casts to.
    size_t offset;
};
// The typed check takes a const pointer to its own list, which does not match AreaCheck. This
// wrapper does the cast, because calling a function through a pointer of another type is
// undefined.
int static_routes_step(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err) {
    return ZEXconfig_check_routing_static_routes(cfgs, static_cast<const ZEXconfig_routing_static_routes_t *>(node), err);
}
int multipath_step(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err) {
    return ZEXconfig_check_routing_static_multipath_routes(cfgs, static_cast<const ZEXconfig_routing_static_multipath_routes_t *>(node), err);
}
// The order decides which error is reported when several sub-nodes are wrong, because the walk
// ends at the first refusal. Route maps come before the protocols here.
const Step kSteps[] = {
    {ZEXconfig_check_routing_pls, offsetof(R, pls)},
    {ZEXconfig_check_routing_ipv6_pls, offsetof(R, ipv6_pls)},
    {ZEXconfig_check_routing_route_maps, offsetof(R, route_maps)},
    {ZEXconfig_check_routing_bgps, offsetof(R, bgps)},
    {ZEXconfig_check_routing_ospfs, offsetof(R, ospfs)},
    {ZEXconfig_check_routing_ipv6_ospfs, offsetof(R, ipv6_ospfs)},
    {ZEXconfig_check_routing_rip, offsetof(R, rip)},
    {ZEXconfig_check_routing_ipv6_rip, offsetof(R, ipv6_rip)},
    {static_routes_step, offsetof(R, static_routes)},
    {multipath_step, offsetof(R, static_multipath_routes)},
    {ZEXconfig_check_routing_bfd_neighbors, offsetof(R, bfd_neighbors)},
    {ZEXconfig_check_routing_isises, offsetof(R, isises)},
};

// Shared by the IPv4 and IPv6 checks, which pass their own name and line for the guard and the
// family for the message.
int maximum_paths(const char *fn, int line, const char *family, void *root, void *node, const void *value,
                  uint32_t size, ZEXobject_error_description *err) {
    const int go = value_guard(fn, line, root, node, value, size, err);
    // Zero from the guard accepts the value without a range test and a negative result refuses it.
    // Only a positive one goes on to read the value.
    if (go <= 0) return go;
    const uint32_t v = u32_of(value);
    // For example, 1 and 16 pass, while 0 and 17 are refused with the text below.
    if (v >= kMaxPathsMin && v <= kMaxPathsMax) return 0;
    return zex::err::write(err, "check %s: 'maximum-paths' should be in the range of %d-%d", family, kMaxPathsMin, kMaxPathsMax), -1;
}

}  // namespace

extern "C" {

ZEXobject_ref_t *ZEXconfig_routing_reflection_init(void) { return build_ref(); }

void ZEXconfig_init_routing(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__routing, ZEXconfig_routing_reflection_init, __func__, __LINE__))
        return;
    auto *r = static_cast<R *>(o);
    r->bgp_log_neighbor_changes = r->bgp_ipv6_log_neighbor_changes = 0;
    // The path limits start at 1, not 0, because 0 would fail their own range check.
    r->bgp_maximum_paths = r->bgp_ipv6_maximum_paths = 1;
    r->ospf_log_adjacency_changes = r->ospf_ipv6_log_adjacency_changes = 0;
    r->bfd_log_adjacency_changes = r->bfd_ipv6_log_adjacency_changes = 0;
    memset(r->local_policy_route_map, 0, sizeof r->local_policy_route_map);
    // Each pass finds the row that carries the current number, so the calls follow init_order and
    // not the row order: bgps, rip, ipv6_rip, bfd and so on up to isises. Every sub-node gets this
    // routing node as its parent.
    for (uint8_t order = 0; order < kSubCnt; ++order)
        for (const Sub &s : kSubs)
            if (s.init_order == order) s.init(reinterpret_cast<uint8_t *>(r) + s.child.field.offset, r);
}

int ZEXconfig_routing_default(void *node, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{node, "o"}})) return -1;
    auto *r = static_cast<R *>(node);
    // The type is tested before anything is cleared, so a node of another kind is left untouched.
    if (r->hdr.type != ZEXconfig_type__routing) return -1;
    ZEXobject_clear(r, root, err);
    // Initialising again after the clear sets the defaults, including the path limits of 1, and
    // runs the init of every sub-node.
    ZEXconfig_init_routing(r, r->hdr.parent);
    return 0;
}

int ZEXconfig_check_routing_bgp_maximum_paths(void *root, void *node, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    return maximum_paths(__func__, __LINE__, "BGP", root, node, value, size, err);
}

int ZEXconfig_check_routing_bgp_ipv6_maximum_paths(void *root, void *node, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err) {
    return maximum_paths(__func__, __LINE__, "BGP IPv6", root, node, value, size, err);
}

int ZEXconfig_check_routing_local_policy_route_map(void *root, void *node, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = value_guard("ZEXconfig_check_routing_local_policy_route_map", __LINE__, root, node, value, size, err);
        if (go <= 0) return go;
        // The copy is bounded by the size of the value and gives the calls below a terminated
        // string.
        const std::string map(text_field(static_cast<const char *>(value), size));
        auto *r = static_cast<R *>(node);
        // The name is looked up among the maps of the node given, while the rules and ACLs below
        // are read from the root. The node therefore has to be the routing node that belongs to
        // that root.
        if (ZEXconfig_routing_route_maps_search(&r->route_maps, map.c_str(), root) < 0)
            return zex::err::append(err, "check 'ip local policy route-map' - route-map %s does not exist", map.c_str()), -1;
        // The second text is filled with the ACL name first and the map name second, so its two
        // placeholders must keep that order.
        static constexpr ZEXconfig_route_map_policy_texts_t kTexts{
            "check 'ip local policy route-map': invalid nexthop action", "specified policy '%s' for route-map '%s' does not exist",
            ZEXobject_error_written, ZEXobject_error_written};
        // Rules without an access group are passed over, so a map that exists but has no such rule
        // is accepted.
        return ZEXconfig_routing_route_map_check_policy_rules(root, map.c_str(), &kTexts, err);
    });
}

int ZEXconfig_check_routing(ZEXconfigs *cfgs, ZEXconfig_routing_t *routing, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfgs"}, {routing, "routing"}, {err, "err"}})) return -1;
    ZEXconfig_root_t *c = candidate_of(cfgs);
    // An empty name means no local policy is set, and the check is skipped. A set name is checked
    // again with the whole area, because the answer depends on maps, rules and ACLs outside this
    // field.
    if (routing->local_policy_route_map[0] &&
        ZEXconfig_check_routing_local_policy_route_map(c, routing, routing->local_policy_route_map,
                                                       sizeof routing->local_policy_route_map, err) != 0)
        return -1;
    for (const Step &s : kSteps)
        if (s.check(cfgs, reinterpret_cast<uint8_t *>(routing) + s.offset, err) != 0) return -1;
    return 0;
}

// The numbers have gaps: 5 gives "ospf" and 10 gives "isis", while 6 is unknown, is logged and
// returns -1 with the buffer left as it was. A failed print into the buffer also returns -1.
int ZEXconfig_routing_stringize_protocol_type(uint8_t type, char *buffer, size_t size) {
    static constexpr zex::enums::Entry kTexts[] = {{1, "connected"}, {2, "static"}, {3, "rip"}, {4, "bgp"},
                                                   {5, "ospf"},      {10, "isis"},  {11, "wireguard"}};
    static constexpr ZEXconfig_enum_table_t kTypes = zex::enums::table(kTexts);
    if (!zex::given(__func__, __LINE__, {{buffer, "buffer"}})) return -1;
    if (const char *text = ZEXconfig_enum_stringize(&kTypes, type)) return ZEXconfig_snprintf(buffer, size, buffer, "%s", text) ? 0 : -1;
    ZEX_LOG_ERR("<%s> unknown protocol type: '%d'", __func__, type);
    return -1;
}

}  // extern "C"
