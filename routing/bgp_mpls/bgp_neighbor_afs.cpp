// Address families of BGP neighbours: the list keyed by the family type,
// the node with its policy attributes, the rules the full neighbour check
// runs on a prepared family (prefix lists, route maps, next hop, preference,
// the families of one AS only) and the family query.
#include <cstdio>
#include <cstring>
#include <string>

#include "bgp_internal.hpp"
#include "core/key_scan.hpp"
#include "zexconfig/routing_core.h"
#include "boundary.hpp"

using namespace zex::bgp;

namespace {

using N = Neighbor;
using LR = ZEXconfig_routing_bgp_listen_range_t;
using A = NeighborAf;

int af_order(void *o, int order) {
    if (o && order != ZEXOBJECT_BYTE_ORDER_BIG) zex::og::swap32(&static_cast<A *>(o)->af_type);
    return 0;
}
int nhs_parse_cb(const char *t, uint32_t *v) { return ZEXconfig_routing_bgp_neighbor_af_next_hop_self_parse(t, v); }
int rpa_parse_cb(const char *t, uint32_t *v) { return ZEXconfig_routing_bgp_neighbor_af_remove_private_as_parse(t, v); }

constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(A, advertise_map), "advertise-map")
        .with_check(ZEXconfig_check_routing_bgp_neighbor_af_advertise_map),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(A, default_originate), "default-originate"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(A, enable), "enable"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(A, exist_map), "exist-map").with_check(ZEXconfig_check_routing_bgp_neighbor_af_exist_map),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(A, flow_spec_enable), "flow-spec-enable"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(A, in_pl), "in-pl").with_check(ZEXconfig_check_routing_bgp_neighbor_af_in_pl).reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(A, in_route_map), "in-route-map")
        .with_check(ZEXconfig_check_routing_bgp_neighbor_af_in_route_map).reference(),
    zex::enumeration(ZEX_FIELD(A, next_hop_self), "next-hop-self", ZEXconfig_routing_bgp_neighbor_af_next_hop_self_stringize,
                     nhs_parse_cb)
        .dflt(0)
        .with_check(ZEXconfig_check_routing_bgp_neighbor_af_next_hop_self),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(A, next_hop_unchanged), "next-hop-unchanged")
        .with_check(ZEXconfig_check_routing_bgp_neighbor_af_next_hop_unchanged),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(A, not_exist_map), "not-exist-map"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(A, out_pl), "out-pl").with_check(ZEXconfig_check_routing_bgp_neighbor_af_out_pl).reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(A, out_route_map), "out-route-map")
        .with_check(ZEXconfig_check_routing_bgp_neighbor_af_out_route_map).reference(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(A, preference), "preference")
        .dflt(kUnset)
        .with_check(ZEXconfig_check_routing_bgp_neighbor_af_preference),
    zex::enumeration(ZEX_FIELD(A, remove_private_as), "remove-private-as",
                     ZEXconfig_routing_bgp_neighbor_af_remove_private_as_stringize, rpa_parse_cb)
        .dflt(0),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(A, send_community_extended), "send-community-extended"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(A, send_label), "send-label"),
};
constexpr zex::NodeDecl af_decl() {
    zex::NodeDecl d = zex::leaf("routing_bgp_neighbor_af_ref_init", kAttrs);
    d.cb.byte_order = af_order;
    return d;
}
constexpr zex::NodeDecl kAfDecl = af_decl();

int alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return ZEXconfig_routing_bgp_neighbor_afs_alloc(l, n, r);
}
constexpr zex::NodeDecl kListDecl = zex::list(
    "routing_bgp_neighbor_afs_ref_init", ZEXobject_kind_plist, ZEXCONFIG_ROUTING_BGP_AFS_CNT,
    zex::ElementDecl{sizeof(A), ZEXconfig_routing_bgp_neighbor_af_reflection_init, ZEXconfig_routing_bgp_neighbor_af_name_get,
                     ZEXconfig_routing_bgp_neighbor_af_name_set, ZEXconfig_routing_bgp_neighbor_af_default_get},
    zex::Callbacks{.search = search_by_key<NeighborAfs, uint32_t, parse_af_key, first_field_is<uint32_t>>,
                   .create = ZEXconfig_routing_bgp_neighbor_afs_create,
                   .alloc = alloc_cb,
                   .clear = ZEXconfig_routing_bgp_neighbor_afs_clear});

// The neighbour that owns an address family.
N *owner_neighbor(void *af, const char *fn) {
    void *list = parent_of(af);
    if (!list || type_of(list) != ZEXconfig_type__routing_bgp_neighbor_afs) {
        log_path(0, ZEXconfig_type__routing_bgp_neighbor_afs, list ? type_of(list) : 0);
        return nullptr;
    }
    void *n = parent_of(list);
    if (!n || type_of(n) != ZEXconfig_type__routing_bgp_neighbor) {
        log_path(1, ZEXconfig_type__routing_bgp_neighbor, n ? type_of(n) : 0);
        zex::null_line(fn, __LINE__, "neighbor");
        return nullptr;
    }
    return static_cast<N *>(n);
}

// A rule of the route map sets an as-path replace.
bool sets_as_path_replace(const ZEXconfig_routing_route_map_rule_t &rule) {
    return ZEXconfig_match_bgp_as_path_is_valid(&rule.set_as_path_replace) != 0;
}

int check_as_path_replace(void *root, const char *map, const Object &o, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "route_map_rule_check_as_path_replace";
    constexpr size_t kWidth = 37;
    for (const auto &rule : as_root(root)->routing.route_map_rules.element) {
        if (!ZEXobject_in_use(&rule)) continue;
        char first[kWidth + 1] = "";
        const std::string key = field(rule.name);
        if (zex::core::KeyScan(key.c_str()).word(first).count() != 1) return log_err(kFn, "sscanf failed");
        if (strcmp(first, map) != 0 || !sets_as_path_replace(rule)) continue;
        zex::err::write(err, "check '%s %s': specified route-map '%s' has 'as-path replace' what can be used only with eBGP",
                        o.type.c_str(), o.name.c_str(), map);
        return -1;
    }
    return 0;
}

// The stored neighbour and family, or their prepared copies when the
// neighbour names a group.
struct Effective {
    N n;
    A af;
    const N *neighbor = nullptr;
    const A *family = nullptr;
};
bool effective(Effective &e, const N *n, const A *af, const char *fn) {
    if (!n->group_name[0]) {
        e.neighbor = n;
        e.family = af;
        return true;
    }
    if (ZEXconfig_routing_bgp_prepare_neighbor(&e.n, n) != 0) return log_err(fn, "ZEXconfig_routing_bgp_prepare_neighbor failed"), false;
    if (ZEXconfig_routing_bgp_prepare_neighbor_af(&e.af, af->af_type, &e.n) != 0)
        return log_err(fn, "ZEXconfig_routing_bgp_prepare_neighbor_af failed"), false;
    e.neighbor = &e.n;
    e.family = &e.af;
    return true;
}

std::string value_text(const void *value, uint32_t size) {
    return std::string(static_cast<const char *>(value), strnlen(static_cast<const char *>(value), size));
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(routing_bgp_neighbor_afs, kListDecl)
ZEX_REFLECTION_INIT(routing_bgp_neighbor_af, kAfDecl)

void ZEXconfig_init_routing_bgp_neighbor_afs(void *o, void *parent) {
    init_list<NeighborAfs>(o, parent, ZEXconfig_type__routing_bgp_neighbor_afs,
                           ZEXconfig_routing_bgp_neighbor_afs_reflection_init, __func__, __LINE__);
}

int ZEXconfig_routing_bgp_neighbor_afs_alloc(void *list, const char *name, void *root) {
    if (!given(__func__, __LINE__, {{list, "neighbor_afs"}, {name, "name"}, {root, "root"}})) return -1;
    return zex::og::first_free(static_cast<const NeighborAfs *>(list));
}

int ZEXconfig_routing_bgp_neighbor_afs_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "neighbor_afs"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    const auto *n = static_cast<const N *>(parent_of(list));
    if (!n || n->hdr.type != ZEXconfig_type__routing_bgp_neighbor) return zex::null_line(__func__, __LINE__, "c_neighbor", -1);
    const Bgp *b = instance_of(n, __func__, __LINE__);
    if (!b) return -1;
    const uint32_t type = ZEXconfig_routing_bgp_af_type_parse(name);
    if (!type) return log_err(__func__, "ZEXconfig_routing_bgp_af_type_parse failed");
    if (ZEXconfig_routing_bgp_neighbor_af_check_applicability(bgps_of(root), b, n, nullptr, type, err) != 0) return -1;
    return zex::og::take_pointer(static_cast<NeighborAfs *>(list), err, ZEXconfig_init_routing_bgp_neighbor_af, false,
                                 "Maximum number of BGP address family neigbors: %d", "neighbor_afs->element[idx]", __func__,
                                 __LINE__);
}

int ZEXconfig_routing_bgp_neighbor_afs_clear(void *list, uint32_t idx) {
    return zex::og::free_slot(static_cast<NeighborAfs *>(list), idx, "bgp_neighbor_afs->element[idx]", __func__, __LINE__);
}

int ZEXconfig_routing_bgp_neighbor_afs_search(const void *list, uint32_t af_type) {
    if (!given(__func__, __LINE__, {{list, "neighbor_afs"}})) return -1;
    const auto *l = static_cast<const NeighborAfs *>(list);
    for (int i = 0; i < zex::og::capacity<NeighborAfs>(); ++i)
        if (const A *a = live(l, i); a && a->af_type == af_type) return i;
    return -1;
}

void ZEXconfig_init_routing_bgp_neighbor_af(void *o, void *parent) {
    if (!init_element(o, parent, ZEXconfig_type__routing_bgp_neighbor_af, ZEXconfig_routing_bgp_neighbor_af_reflection_init,
                      __func__, __LINE__))
        return;
    auto *a = static_cast<A *>(o);
    memset(reinterpret_cast<uint8_t *>(a) + sizeof a->hdr, 0, sizeof *a - sizeof a->hdr);
    a->preference = kUnset;
}

void *ZEXconfig_routing_bgp_neighbor_af_default_get(void) {
    static A *record = zex::og::default_record<A>(ZEXconfig_init_routing_bgp_neighbor_af);
    return record;
}

int ZEXconfig_routing_bgp_neighbor_af_default(void *af, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return reset_element(af, root, err, flags, ZEXconfig_type__routing_bgp_neighbor_af, ZEXconfig_init_routing_bgp_neighbor_af,
                         __func__);
}

const char *ZEXconfig_routing_bgp_neighbor_af_name_get(const void *af) {
    return af ? ZEXconfig_routing_bgp_af_type_stringize(static_cast<const A *>(af)->af_type) : nullptr;
}

int ZEXconfig_routing_bgp_neighbor_af_name_set(void *af, const char *name) {
    if (!given(__func__, __LINE__, {{af, "af"}, {name, "name"}})) return -1;
    const uint32_t type = ZEXconfig_routing_bgp_af_type_parse(name);
    if (!type) return log_err(__func__, "ZEXconfig_routing_bgp_af_type_parse failed");
    static_cast<A *>(af)->af_type = type;
    return 0;
}

int ZEXconfig_routing_bgp_neighbor_af_next_hop_self_parse(const char *text, uint32_t *value) {
    return ZEXconfig_routing_bgp_next_hop_self_parse(text, value);
}
const char *ZEXconfig_routing_bgp_neighbor_af_next_hop_self_stringize(uint32_t value) {
    return ZEXconfig_routing_bgp_next_hop_self_stringize(value);
}
int ZEXconfig_routing_bgp_neighbor_af_remove_private_as_parse(const char *text, uint32_t *value) {
    return ZEXconfig_routing_bgp_remove_private_as_parse(text, value);
}
const char *ZEXconfig_routing_bgp_neighbor_af_remove_private_as_stringize(uint32_t value) {
    return ZEXconfig_routing_bgp_remove_private_as_stringize(value);
}

// ---- Shared rules -----------------------------------------------------------------------

int ZEXconfig_routing_bgp_check_in_out_pl(void *root, const char *name, uint32_t ip_version, const char *type_text,
                                          const char *name_text, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {name, "name"}, {type_text, "type"}, {name_text, "obj_name"}, {err, "err"}}))
        return -1;
    ZEXconfig_routing_t &r = as_root(root)->routing;
    const int found = network_ip_version_is_ip4(ip_version) ? ZEXconfig_routing_pls_search(&r.pls, name, root)
                                                            : ZEXconfig_routing_ipv6_pls_search(&r.ipv6_pls, name, root);
    if (found >= 0) return 0;
    zex::err::write(err, "check '%s %s': specified prefix-list '%s' does not exist", type_text, name_text, name);
    return -1;
}

int ZEXconfig_routing_bgp_check_in_out_route_map(void *root, const char *name, const char *vrf, uint32_t ip_version,
                                                 const char *type_text, const char *name_text,
                                                 ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {name, "name"}, {type_text, "type"}, {name_text, "obj_name"}, {err, "err"}}))
        return -1;
    ZEXconfig_routing_t &r = as_root(root)->routing;
    const int idx = ZEXconfig_routing_route_maps_search(&r.route_maps, name, root);
    if (idx < 0) {
        zex::err::write(err, "check '%s %s': specified route-map '%s' does not exist", type_text, name_text, name);
        return -1;
    }
    if (!zex::err::append(err, "check '%s %s': ", type_text, name_text)) zex::null_line(__func__, __LINE__, "(err)->end");
    if (ZEXconfig_check_routing_route_map_applicability(root, &r.route_maps.element[idx], ip_version, vrf ? vrf : "", err) != 0)
        return -1;
    ZEXobject_error_description_clear(err);
    return 0;
}

int ZEXconfig_routing_bgp_check_preference(uint32_t value, const char *type_text, const char *name_text,
                                           ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{type_text, "type"}, {name_text, "obj_name"}, {err, "err"}})) return -1;
    if (value >= 1 && value <= 255) return 0;
    zex::err::write(err, "check '%s %s': 'preference' should be in the range of %d-%d", type_text, name_text, 1, 255);
    return -1;
}

int ZEXconfig_routing_bgp_neighbor_af_check_in_out_pl(void *root, const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                                      const ZEXconfig_routing_bgp_listen_range_t *listen_range,
                                                      const ZEXconfig_routing_bgp_neighbor_af_t *af, const char *name,
                                                      ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_routing_bgp_neighbor_af_check_in_out_pl", __LINE__, {{root, "root"}, {neighbor, "neighbor"}, {af, "af"}, {name, "name"}, {err, "err"}})) return -1;
        const uint32_t version = prefix_list_version(af->af_type);
        if (!version) return log_err("ZEXconfig_routing_bgp_neighbor_af_check_in_out_pl", "unsupported address family");
        const Object o = object_of(neighbor, listen_range);
        return ZEXconfig_routing_bgp_check_in_out_pl(root, name, version, o.type.c_str(), o.name.c_str(), err);
    });
}

int ZEXconfig_routing_bgp_neighbor_af_check_in_out_route_map(void *root, const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                                             const ZEXconfig_routing_bgp_listen_range_t *listen_range,
                                                             const ZEXconfig_routing_bgp_neighbor_af_t *af,
                                                             const char *name, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_routing_bgp_neighbor_af_check_in_out_route_map", __LINE__, {{root, "root"}, {neighbor, "neighbor"}, {af, "af"}, {name, "name"}, {err, "err"}})) return -1;
        const uint32_t version = route_map_version(af->af_type);
        if (!version) return log_err("ZEXconfig_routing_bgp_neighbor_af_check_in_out_route_map", "unsupported address family");
        const Bgp *b = instance_of(neighbor, "ZEXconfig_routing_bgp_neighbor_af_check_in_out_route_map", __LINE__);
        if (!b) return -1;
        const Object o = object_of(neighbor, listen_range);
        if (ZEXconfig_routing_bgp_neighbor_is_ebgp(neighbor) == 0) {
            if (ZEXconfig_routing_route_maps_search(&as_root(root)->routing.route_maps, name, root) < 0) {
                return refuse(err, o, ("specified route-map '" + std::string(name) + "' does not exist").c_str());
            }
            if (check_as_path_replace(root, name, o, err) != 0) return -1;
        }
        return ZEXconfig_routing_bgp_check_in_out_route_map(root, name, vrf_of(b).c_str(), version, o.type.c_str(),
                                                            o.name.c_str(), err);
    });
}

int ZEXconfig_routing_bgp_neighbor_af_check_next_hop_self(const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                                          const ZEXconfig_routing_bgp_listen_range_t *listen_range,
                                                          const ZEXconfig_routing_bgp_neighbor_af_t *af,
                                                          ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_routing_bgp_neighbor_af_check_next_hop_self", __LINE__, {{neighbor, "neighbor"}, {af, "af"}, {err, "err"}})) return -1;
        if (!af->next_hop_unchanged) return 0;
        return refuse(err, object_of(neighbor, listen_range), "'next-hop-self' cannot be used with 'next-hop-unchanged'");
    });
}

int ZEXconfig_routing_bgp_neighbor_af_check_next_hop_unchanged(const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                                               const ZEXconfig_routing_bgp_listen_range_t *listen_range,
                                                               const ZEXconfig_routing_bgp_neighbor_af_t *af,
                                                               ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_routing_bgp_neighbor_af_check_next_hop_unchanged", __LINE__, {{neighbor, "neighbor"}, {af, "af"}, {err, "err"}})) return -1;
        const Object o = object_of(neighbor, listen_range);
        if (af->next_hop_self) return refuse(err, o, "'next-hop-unchanged' cannot be used with 'next-hop-self'");
        if (ZEXconfig_routing_bgp_neighbor_is_ibgp(neighbor) != 0 || neighbor->ebgp_multihop != 0) return 0;
        return refuse(err, o, "'next-hop-unchanged' can be used only with eBGP multihop or iBGP");
    });
}

int ZEXconfg_routing_bgp_neighbor_af_check_support(const ZEXconfig_routing_bgp_t *instance,
                                                   const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                                   const ZEXconfig_routing_bgp_listen_range_t *listen_range,
                                                   const ZEXconfig_routing_bgp_neighbor_af_t *af,
                                                   ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfg_routing_bgp_neighbor_af_check_support", __LINE__, {{instance, "bgp"}, {neighbor, "neighbor"}, {af, "af"}, {err, "err"}})) return -1;
        if (af->af_type != ZEXconfig_routing_bgp_af_type_l2vpn_vpls || neighbor->as == instance->id.as) return 0;
        return refuse(err, object_of(neighbor, listen_range), "'address-family l2vpn vpls' is not supported for eBGP");
    });
}

int ZEXconfig_routing_bgp_neighbor_af_check_applicability(const ZEXconfig_routing_bgps_t *bgps,
                                                          const ZEXconfig_routing_bgp_t *instance,
                                                          const ZEXconfig_routing_bgp_neighbor_t *neighbor,
                                                          const ZEXconfig_routing_bgp_listen_range_t *listen_range,
                                                          uint32_t af_type, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_routing_bgp_neighbor_af_check_applicability", __LINE__, {{bgps, "bgps"}, {instance, "bgp"}, {neighbor, "neighbor"}, {err, "err"}})) return -1;
        if (af_type != ZEXconfig_routing_bgp_af_type_vpnv4_unicast && af_type != ZEXconfig_routing_bgp_af_type_l2vpn_vpls) return 0;
        const Units units = own_units(instance);
        int rc = 0;
        instances_on(bgps, &units, [&](const Bgp *o) {
            if (!o->enable || o->id.as == instance->id.as) return true;
            return until_gap(&o->neighbors, [&](const N *other) {
                if (!other->enable) return true;
                for (uint32_t t = ZEXconfig_routing_bgp_af_type_ipv4_unicast; t <= ZEXconfig_routing_bgp_af_type_l2vpn_vpls; ++t) {
                    A af;
                    if (ZEXconfig_routing_bgp_prepare_neighbor_af(&af, t, other) != 0) {
                        log_err("ZEXconfig_routing_bgp_neighbor_af_check_applicability", "ZEXconfig_routing_bgp_prepare_neighbor_af failed");
                        return (rc = -1), false;
                    }
                    if (!af.enable || af.af_type != af_type) continue;
                    const Object me = object_of(neighbor, listen_range);
                    zex::err::write(err,
                                    af_type == ZEXconfig_routing_bgp_af_type_vpnv4_unicast
                                        ? "check '%s %s': 'address-family vpnv4 unicast' is already exist at BGP %u neighbor %s"
                                        : "check %s '%s': 'address-family l2vpn vpls' is already exist at BGP %u neighbor %s",
                                    me.type.c_str(), me.name.c_str(), o->id.as, address_text(other->address).c_str());
                    return (rc = -1), false;
                }
                return true;
            });
        });
        return rc;
    });
}

int ZEXconfig_routing_bgp_neighbor_af_is_configured(const ZEXconfig_routing_bgp_t *instance, uint32_t af_type) {
    if (!given(__func__, __LINE__, {{instance, "bgp"}})) return -1;
    int answer = 0;
    until_gap(&instance->neighbors, [&](const N *n) {
        if (!n->enable) return true;
        N storage;
        const N *p = n;
        if (n->group_name[0]) {
            if (ZEXconfig_routing_bgp_prepare_neighbor(&storage, n) != 0)
                return log_err(__func__, "ZEXconfig_routing_bgp_prepare_neighbor failed"), (answer = -1), false;
            p = &storage;
        }
        A af;
        if (ZEXconfig_routing_bgp_prepare_neighbor_af(&af, af_type, p) != 0)
            return log_err(__func__, "ZEXconfig_routing_bgp_prepare_neighbor_af failed"), (answer = -1), false;
        return !(answer = af.enable ? 1 : 0);
    });
    if (answer) return answer;
    until_gap(&instance->listen_ranges, [&](const LR *r) {
        if (!r->enable) return true;
        N storage;
        if (ZEXconfig_routing_bgp_prepare_neighbor_listen_range(&storage, r) != 0)
            return log_err(__func__, "ZEXconfig_routing_bgp_prepare_neighbor_listen_range failed"), (answer = -1), false;
        A af;
        if (ZEXconfig_routing_bgp_prepare_neighbor_af(&af, af_type, &storage) != 0)
            return log_err(__func__, "ZEXconfig_routing_bgp_prepare_neighbor_af failed"), (answer = -1), false;
        return !(answer = af.enable ? 1 : 0);
    });
    return answer;
}

// ---- Attribute checks ---------------------------------------------------------------------

int ZEXconfig_check_routing_bgp_neighbor_af_in_out_pl(void *root, void *node, const void *value, uint32_t size,
                                                      ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int go = value_guard("ZEXconfig_check_routing_bgp_neighbor_af_in_out_pl", __LINE__, root, node, value, size, err); go != 1) return go;
        const N *n = owner_neighbor(node, "ZEXconfig_check_routing_bgp_neighbor_af_in_out_pl");
        if (!n) return -1;
        return ZEXconfig_routing_bgp_neighbor_af_check_in_out_pl(root, n, nullptr, static_cast<A *>(node),
                                                                 value_text(value, size).c_str(), err);
    });
}
int ZEXconfig_check_routing_bgp_neighbor_af_in_pl(void *root, void *node, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    return ZEXconfig_check_routing_bgp_neighbor_af_in_out_pl(root, node, value, size, err);
}
int ZEXconfig_check_routing_bgp_neighbor_af_out_pl(void *root, void *node, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err) {
    return ZEXconfig_check_routing_bgp_neighbor_af_in_out_pl(root, node, value, size, err);
}

int ZEXconfig_check_routing_bgp_neighbor_af_route_map_in_out(void *root, void *node, const void *value, uint32_t size,
                                                             ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int go = value_guard("ZEXconfig_check_routing_bgp_neighbor_af_route_map_in_out", __LINE__, root, node, value, size, err); go != 1) return go;
        const N *n = owner_neighbor(node, "ZEXconfig_check_routing_bgp_neighbor_af_route_map_in_out");
        if (!n) return -1;
        return ZEXconfig_routing_bgp_neighbor_af_check_in_out_route_map(root, n, nullptr, static_cast<A *>(node),
                                                                        value_text(value, size).c_str(), err);
    });
}
#define ZEX_BGP_NEIGHBOR_AF_MAP_CHECK(name)                                                                      \
    int ZEXconfig_check_routing_bgp_neighbor_af_##name(void *root, void *node, const void *value, uint32_t size, \
                                                       ZEXobject_error_description *err) {                       \
        return ZEXconfig_check_routing_bgp_neighbor_af_route_map_in_out(root, node, value, size, err);          \
    }
ZEX_BGP_NEIGHBOR_AF_MAP_CHECK(in_route_map)
ZEX_BGP_NEIGHBOR_AF_MAP_CHECK(out_route_map)
ZEX_BGP_NEIGHBOR_AF_MAP_CHECK(advertise_map)
ZEX_BGP_NEIGHBOR_AF_MAP_CHECK(exist_map)
#undef ZEX_BGP_NEIGHBOR_AF_MAP_CHECK

int ZEXconfig_check_routing_bgp_neighbor_af_preference(void *root, void *node, const void *value, uint32_t size,
                                                       ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int go = value_guard("ZEXconfig_check_routing_bgp_neighbor_af_preference", __LINE__, root, node, value, size, err); go != 1) return go;
        const N *n = owner_neighbor(node, "ZEXconfig_check_routing_bgp_neighbor_af_preference");
        if (!n) return -1;
        return ZEXconfig_routing_bgp_check_preference(zex::core::u32_of(value), "neighbor", address_text(n->address).c_str(), err);
    });
}

using NextHopRule = int (*)(const N *, const LR *, const A *, ZEXobject_error_description *);
}  // extern "C"
namespace {
// The next-hop attribute checks run their rule on the prepared neighbour and family.
int next_hop_check(void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err, NextHopRule rule,
                   const char *fn, int line) {
    if (const int go = value_guard(fn, line, root, node, value, size, err); go != 1) return go;
    const N *n = owner_neighbor(node, fn);
    if (!n) return -1;
    Effective e;
    if (!effective(e, n, static_cast<A *>(node), fn)) return -1;
    return rule(e.neighbor, nullptr, e.family, err);
}
}  // namespace
extern "C" {

int ZEXconfig_check_routing_bgp_neighbor_af_next_hop_self(void *root, void *node, const void *value, uint32_t size,
                                                          ZEXobject_error_description *err) {
    return next_hop_check(root, node, value, size, err, ZEXconfig_routing_bgp_neighbor_af_check_next_hop_self, __func__, __LINE__);
}

int ZEXconfig_check_routing_bgp_neighbor_af_next_hop_unchanged(void *root, void *node, const void *value, uint32_t size,
                                                               ZEXobject_error_description *err) {
    return next_hop_check(root, node, value, size, err, ZEXconfig_routing_bgp_neighbor_af_check_next_hop_unchanged, __func__,
                          __LINE__);
}

}  // extern "C"
