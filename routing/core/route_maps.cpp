// Route maps: the list of 50 named maps, lookup, the area check, the removal
// guard and the next-hop applicability check, and the walk of a map's policy
// rules that the local policies and the interfaces' policy routing share.
// A map owns the active rules of the flat rule table whose first name word
// is its name.
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "hash_index.hpp"
#include "core/key_scan.hpp"
#include "error_record.hpp"
#include "internal.hpp"
#include "route_map_internal.hpp"
#include "zexobject_decl.hpp"
#include "core/index_scope.hpp"
#include "core/node_read.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/switching.h"
#include "boundary.hpp"

using namespace zex::routing;

namespace {

using M = ZEXconfig_routing_route_map_t;
using MS = ZEXconfig_routing_route_maps_t;
using RULE = ZEXconfig_routing_route_map_rule_t;

bool args_ok(const char *fn, const void *list, const char *name, const void *root) {
    if (!zex::given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return false;
    return true;
}

// The slots of each map's active rules in slot order, by the map's name,
// kept while a validation runs (nothing then writes a rule): each BGP
// neighbour's route maps ask for the rules of their map, and the table's
// records are large enough that a pass over all of them for each question
// outweighs the rest of the neighbour's checks.
struct KeptMapRules {
    const void *root = nullptr;
    zex::HashIndex<std::string, std::vector<uint32_t>> slots;
};
thread_local KeptMapRules t_map_rules;

void drop_map_rules() { t_map_rules = KeptMapRules{}; }

// The slots of the map's rules while a validation runs, null outside one.
const std::vector<uint32_t> *kept_rules_of(const void *root, const char *map) {
    if (!zex::core::read_only_scope_open()) return nullptr;
    if (t_map_rules.root != root) {
        zex::core::index_scope_on_close(drop_map_rules);
        t_map_rules = KeptMapRules{root, {}};
        const auto &rules = as_root(root)->routing.route_map_rules.element;
        for (uint32_t i = 0; i < std::size(rules); ++i) {
            size_t n = 0;
            const char *w = ZEXobject_in_use(&rules[i]) ? map_word(rules[i].name, &n) : nullptr;
            if (n > 0) t_map_rules.slots[std::string(w, n)].push_back(i);
        }
    }
    static const std::vector<uint32_t> kNone;
    const auto it = t_map_rules.slots.find(map);
    return it == t_map_rules.slots.end() ? &kNone : &it->second;
}

// Calls fn(rule) for each active rule of the map in slot order until it
// answers nonzero, which is answered; 0 at the end.
template <typename Fn>
int for_each_rule_of(const void *root, const char *map, Fn fn) {
    const auto &rules = as_root(root)->routing.route_map_rules.element;
    if (const std::vector<uint32_t> *slots = kept_rules_of(root, map)) {
        for (uint32_t i : *slots)
            if (const int rc = fn(rules[i])) return rc;
        return 0;
    }
    for (const RULE &r : rules) {
        if (!ZEXobject_in_use(&r) || !rule_of_map(r.name, map)) continue;
        if (const int rc = fn(r)) return rc;
    }
    return 0;
}

int maps_search_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return ZEXconfig_routing_route_maps_search(l, n, r);
}
int maps_alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return ZEXconfig_routing_route_maps_alloc(l, n, r);
}

constexpr zex::NodeDecl kMapDecl = zex::leaf("route_map_ref_init", {});

// Users of a route map among the IP interfaces: the first interface whose
// "route-map" names it, with its message written over the text.
bool used_by_ip_ifaces(void *root, const char *map, ZEXobject_error_description *err) {
    ZEXobject_LIST_it it;
    ZEXobject_LIST_it_begin(&it, &as_root(root)->ip_interfaces.ifaces, nullptr);
    for (; !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
        const auto *e = static_cast<const ZEXconfig_ip_iface_t *>(ZEXobject_LIST_it_get_element(&it));
        if (!e || strncmp(e->route_map, map, sizeof e->route_map) != 0) continue;
        char name[ZEXCONFIG_IFACE_NAME_SIZE] = "";
        if (ZEXconfig_iface_stringize_desc(&e->desc, 1, name, sizeof name) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed!", "ZEXconfig_routing_route_map_check_if_used_ip_ifaces");
            name[0] = 0;
        }
        ZEXobject_LIST_it_break(&it);
        zex::err::replace(err, "cannot delete '%s', route map is used on interface '%s'", map, name);
        return true;
    }
    return false;
}

// Users of a route map among the routing protocols, in the order of the
// refusals: BGP, IS-IS, RIP, RIPng, OSPF, OSPFv3.
bool used_by_protocols(void *root, const char *map, ZEXobject_error_description *err) {
    const ZEXconfig_routing_t &r = as_root(root)->routing;
    return ZEXconfig_routing_route_map_check_if_used_bgp_afs(r.bgps, map, err) ||
           ZEXconfig_routing_route_map_check_if_used_isises(r.isises, map, err) ||
           ZEXconfig_routing_route_map_check_if_used_rip(r.rip, map, err, 1) ||
           ZEXconfig_routing_route_map_check_if_used_rip(r.ipv6_rip, map, err, 2) ||
           ZEXconfig_routing_route_map_check_if_used_ospfs(r.ospfs, map, err, 1) ||
           ZEXconfig_routing_route_map_check_if_used_ospfs(r.ipv6_ospfs, map, err, 2);
}

bool names(const char (&field)[32], const char *map) { return strncmp(field, map, sizeof field) == 0; }

// The number of the first entry in use of a redistribution list that names
// the map, or -1.
template <typename L, typename F>
int64_t redist_entry_naming(const void *list, const char *map, F number) {
    for (const auto &e : static_cast<const L *>(list)->element)
        if (ZEXobject_in_use(&e) && names(e.announce.route_map, map)) return number(e);
    return -1;
}

// The units of the active set A on which no connected subnet found the next
// hop (F the units where one did); 0 when it passes everywhere.
ZEXobject_units_set unreached_units(ZEXobject_units_set a, ZEXobject_units_set f) {
    if (a == 0 || (f & ZEXOBJECT_UNITS_SET_COMMON)) return 0;
    if (a & ZEXOBJECT_UNITS_SET_CLUSTER) return static_cast<ZEXobject_units_set>(a & ZEXOBJECT_UNITS_SET_CLUSTER & ~f);
    return (f & ZEXOBJECT_UNITS_SET_CLUSTER) == ZEXOBJECT_UNITS_SET_CLUSTER ? 0 : ZEXOBJECT_UNITS_SET_COMMON;
}

struct ConnectedWalk {
    const network_ip_address_t *hop;
    ZEXobject_units_set found;
};

// Adds the unit of each connected subnet that holds the next hop; the
// common part holding it settles the question and ends the walk.
int32_t connected_handler(void *ctx, const ZEXconfig_ip_iface_t *, const network_ip_prefix_t *prefix, ZEXobject_LIST_it *it) {
    auto *w = static_cast<ConnectedWalk *>(ctx);
    if (!network_ip_prefix_included_address(w->hop, prefix)) return 0;
    const int32_t unit = ZEXobject_LIST_it_get_unit(it);
    w->found |= static_cast<ZEXobject_units_set>(1u << (unit & 7));
    return unit == 0 ? 1 : 0;
}

int check_next_hop_address(void *root, const network_ip_address_t *hop, const char *vrf, ZEXobject_error_description *err,
                           const char *map, int rule) {
    constexpr const char *fn = "check_next_hop_address";
    char text[50] = "";
    if (network_ip_stringize_address(hop, text, sizeof text) != 0) return -1;
    const ZEXobject_units_set units = *ZEXconfig_get_active_units_set(root);
    ZEXobject_units_set local = 0;
    const int none = ZEXconfig_static_addrs_addr_noexist_in_vrf(&units, root, hop, vrf, 0, &local);
    if (none == -1) return ZEXlog_is_eq(fn, __LINE__, "result", -1, 0), -1;
    if (none == 0) {
        zex::err::append(err, "specified route-map '%s' have invalid 'next hop' in rule %d.\nNext hop '%s' is an address of a local interface",
                         map, rule, text);
        ZEXobject_error_description_add_units(err, &local);
        zex::err::append(err, ".");
        return -1;
    }
    ZEXobject_units_set active = *ZEXconfig_get_active_units_set(root);
    ConnectedWalk w{hop, 0};
    const int rc = ZEXconfig_static_addrs_foreach_in_vrf(&active, root, network_ip_address_get_version(hop), vrf, 0, &w,
                                                         connected_handler);
    if (rc == -1) return ZEXlog_is_eq(fn, __LINE__, "rc", rc, 0), -1;
    ZEXobject_units_set failing = unreached_units(active, w.found);
    if (failing == 0) return 0;
    zex::err::append(err,
                     "specified route-map '%s' have invalid 'next hop' in rule %d.\nNo routes for this next hop '%s' currently present in directly connected subnets",
                     map, rule, text);
    ZEXobject_error_description_add_units(err, &failing);
    zex::err::append(err, ".");
    return -1;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(routing_route_map, kMapDecl)

ZEXobject_ref_t *ZEXconfig_routing_route_maps_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::NodeDecl decl = zex::list(
        "route_maps_ref_init", ZEXobject_kind_list, ZEXCONFIG_ROUTING_ROUTE_MAPS_CNT,
        zex::ElementDecl{sizeof(M), ZEXconfig_routing_route_map_reflection_init, ZEXconfig_routing_route_map_name_get,
                         ZEXconfig_routing_route_map_name_set, nullptr},
        zex::Callbacks{.search = maps_search_cb, .create = ZEXconfig_routing_route_maps_create, .alloc = maps_alloc_cb});
    return zex::build(slot, decl);
}

void ZEXconfig_init_routing_route_map(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__routing_route_map, ZEXconfig_routing_route_map_reflection_init, __func__,
                          __LINE__, false))
        return;
    auto *m = static_cast<M *>(o);
    memset(m->name, 0, sizeof m->name);
}

void ZEXconfig_init_routing_route_maps(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__routing_route_maps, ZEXconfig_routing_route_maps_reflection_init,
                          __func__, __LINE__))
        return;
    for (M &m : static_cast<MS *>(o)->element) ZEXconfig_init_routing_route_map(&m, o);
}

const char *ZEXconfig_routing_route_map_name_get(const void *map) {
    if (!zex::given(__func__, __LINE__, {{map, "o"}})) return nullptr;
    const auto *m = static_cast<const M *>(map);
    return m->name[0] ? m->name : nullptr;
}

int ZEXconfig_routing_route_map_name_set(void *map, const char *name) {
    if (!zex::given(__func__, __LINE__, {{map, "o"}, {name, "name"}})) return -1;
    if (!name[0]) return 0;
    auto *m = static_cast<M *>(map);
    snprintf(m->name, sizeof m->name, "%s", name);
    return 0;
}

int ZEXconfig_routing_route_maps_search(const void *list, const char *name, void *root) {
    if (!args_ok(__func__, list, name, root)) return -1;
    const auto *t = static_cast<const MS *>(list);
    for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_ROUTE_MAPS_CNT; ++i)
        if (ZEXobject_in_use(&t->element[i]) && strcmp(t->element[i].name, name) == 0) return static_cast<int>(i);
    return -1;
}

int ZEXconfig_routing_route_maps_alloc(void *list, const char *name, void *root) {
    if (!args_ok(__func__, list, name, root)) return -1;
    const auto *t = static_cast<const MS *>(list);
    for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_ROUTE_MAPS_CNT; ++i)
        if (!ZEXobject_in_use(&t->element[i])) return static_cast<int>(i);
    return -1;
}

int ZEXconfig_routing_route_maps_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{err, "err"}})) return -1;
    const int i = ZEXconfig_routing_route_maps_alloc(list, name, root);
    if (i < 0) {
        if (list && name && root) zex::err::write(err, "Maximum number of route-maps: %d, delete some first", ZEXCONFIG_ROUTING_ROUTE_MAPS_CNT);
        return -1;
    }
    M &m = static_cast<MS *>(list)->element[i];
    ZEXobject_set_in_use(&m.hdr, 1);
    mark_changed(&m);
    return i;
}

int ZEXconfig_routing_route_map_get_id_by_name(ZEXconfigs *cfgs, const char *name) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}})) return -1;
    ZEXconfig_root_t *c = candidate_of(cfgs);
    return ZEXconfig_routing_route_maps_search(&c->routing.route_maps, name, c);
}

int ZEXconfig_check_routing_route_map(ZEXconfigs *cfgs, const M *map, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_check_routing_route_map", __LINE__, {{cfgs, "data"}, {map, "route_map"}, {err, "err"}})) return -1;
        // Each map reads its own rules from the table kept while a validation
        // runs, where each walked the whole rule table (maps times rules).
        return for_each_rule_of(candidate_of(cfgs), map->name,
                                [&](const RULE &r) { return ZEXconfig_check_routing_route_map_rule(cfgs, &r, err) != 0 ? -1 : 0; });
    });
}

int ZEXconfig_check_routing_route_maps(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {node, "route_maps"}, {err, "err"}})) return -1;
    for (const M &m : static_cast<const MS *>(node)->element)
        if (ZEXobject_in_use(&m) && ZEXconfig_check_routing_route_map(cfgs, &m, err) != 0) return -1;
    return 0;
}

int ZEXconfig_routing_route_map_default(void *map, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{map, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *m = static_cast<M *>(map);
    if (m->hdr.type != ZEXconfig_type__routing_route_map) return -1;
    auto &rules = as_root(root)->routing.route_map_rules;
    // The users are the same for every rule: scanned once, before the first
    // active rule changes anything; an empty rule table skips the scan.
    bool scanned = false;
    for (RULE &r : rules.element) {
        if (!ZEXobject_in_use(&r)) continue;
        if (!scanned) {
            if (used_by_ip_ifaces(root, m->name, err) || used_by_protocols(root, m->name, err)) return -1;
            scanned = true;
        }
        if (rule_of_map(r.name, m->name)) ZEXconfig_routing_route_map_rule_default(&r, root, err, 0);
    }
    void *parent = m->hdr.parent;
    ZEXobject_clear(m, root, err);
    ZEXconfig_init_routing_route_map(m, parent);
    return 0;
}

int ZEXconfig_routing_route_map_check_uses(const char *name, const char *user, const ZEXconfig_routing_rm_use_t *uses,
                                           uint32_t count, ZEXobject_error_description *err) {
    if (!name || !user || (count && !uses) || !err)
        return zex::null_line(__func__, __LINE__, !name ? "name" : !user ? "user" : !err ? "err" : "uses", 0);
    for (uint32_t i = 0; i < count; ++i) {
        const ZEXconfig_routing_rm_use_t &u = uses[i];
        if (!u.where) continue;
        int64_t number = -1;
        switch (u.kind) {
        case ZEXconfig_routing_rm_use_attr:
            if (!names(*static_cast<const char(*)[32]>(u.where), name)) continue;
            zex::err::replace(err, "cannot delete '%s', it is used by %s %s", name, user, u.words);
            return 1;
        case ZEXconfig_routing_rm_use_redist:
            if (!names(static_cast<const ZEXconfig_routing_redist_protocol_t *>(u.where)->announce.route_map, name)) continue;
            zex::err::replace(err, "cannot delete '%s', route map is used by %s %s", name, user, u.words);
            return 1;
        case ZEXconfig_routing_rm_use_redist_bgps:
            number = redist_entry_naming<ZEXconfig_routing_redist_bgps_t>(u.where, name, [](const auto &e) { return e.as; });
            break;
        case ZEXconfig_routing_rm_use_redist_ospfs:
            number = redist_entry_naming<ZEXconfig_routing_redist_ospfs_t>(u.where, name, [](const auto &e) { return e.number; });
            break;
        case ZEXconfig_routing_rm_use_redist_isises:
            number = redist_entry_naming<ZEXconfig_routing_redist_isises_t>(u.where, name, [](const auto &e) { return e.number; });
            break;
        }
        if (number < 0) continue;
        // An AS number is unsigned, process numbers are small: one form prints both.
        zex::err::replace(err, "cannot delete '%s', route map is used by %s %s '%u' routes", name, user, u.words,
                          static_cast<uint32_t>(number));
        return 1;
    }
    return 0;
}

int ZEXconfig_check_routing_route_map_applicability(void *root, const M *map, uint32_t ip_version, const char *vrf,
                                                    ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_check_routing_route_map_applicability", __LINE__, {{root, "root"}, {map, "route_map"}, {vrf, "vrf"}, {err, "err"}})) return -1;
        return for_each_rule_of(root, map->name, [&](const RULE &r) {
            const network_ip_address_t *hop = nullptr;
            if (ip_version == 1) {
                if (r.set_nexthop.kind == ZEXCONFIG_ROUTE_NEXTHOP_KIND_UNICAST && network_ip_address_is_valid(&r.set_nexthop.gateway))
                    hop = &r.set_nexthop.gateway;
            } else if (network_ip_address_is_valid(&r.set_ipv6_nexthop)) {
                hop = &r.set_ipv6_nexthop;
            }
            // The rule's name is read only for a next hop to check: each BGP
            // neighbour's route maps ask this of every rule of the map.
            if (!hop) return 0;
            char name[32] = {};
            int number = 0;
            if (zex::core::KeyScan(r.name).word(name).num(number).count() != 2) return 0;
            return check_next_hop_address(root, hop, vrf, err, name, number) != 0 ? -1 : 0;
        });
    });
}

int ZEXconfig_routing_route_map_check_policy_rules(void *root, const char *map, const ZEXconfig_route_map_policy_texts_t *texts,
                                                   ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {map, "map"}, {texts, "texts"}, {err, "err"}})) return -1;
    ZEXconfig_root_t *rr = as_root(root);
    for (const RULE &r : rr->routing.route_map_rules.element) {
        if (!ZEXobject_in_use(&r)) continue;
        const char *acl = policy_access_group(&r);
        if (!acl || !acl[0] || !rule_of_map(r.name, map)) continue;
        const uint32_t kind = r.set_nexthop.kind;
        if (!(kind == ZEXCONFIG_ROUTE_NEXTHOP_KIND_NONE || kind == ZEXCONFIG_ROUTE_NEXTHOP_KIND_BLACKHOLE ||
              kind == ZEXCONFIG_ROUTE_NEXTHOP_KIND_UNREACHABLE || kind == ZEXCONFIG_ROUTE_NEXTHOP_KIND_PROHIBIT)) {
            put(err, texts->nexthop_placement, texts->invalid_nexthop);
            return -1;
        }
        const int idx = ZEXconfig_acls_search(&rr->acls, acl, root);
        if (idx < 0) {
            put(err, texts->acl_placement, texts->missing_acl, acl, map);
            return -1;
        }
        if (ZEXconfig_check_specified_acl(root, &rr->acls.element[idx], &rr->acl_rules, err) != 0) return -1;
    }
    return 0;
}

}  // extern "C"
