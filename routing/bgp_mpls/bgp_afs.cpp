// Address families of a BGP instance: the list keyed by family type, the
// node with its resolve depth, originated networks and the redistribution
// of other routing sources, and their checks (the depth limit, a network's
// route map, every redistributed process existing and enabled in the VRF).
#include <cstdio>
#include <cstring>
#include <string>

#include "bgp_internal.hpp"
#include "core/key_scan.hpp"
#include "core/node_read.hpp"
#include "zexconfig/routing_igp.h"
#include "zexconfig/routing_core.h"
#include "boundary.hpp"

using namespace zex::bgp;

namespace {

constexpr uint32_t kMaxResolveDepth = 10;
constexpr int kNetworksCnt = ZEXCONFIG_ROUTING_BGP_NETWORKS_CNT;

int af_order(void *o, int order) {
    if (o && order != ZEXOBJECT_BYTE_ORDER_BIG) zex::og::swap32(&static_cast<Af *>(o)->af_type);
    return 0;
}

constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_U8, ZEX_FIELD(Af, resolve_depth), "resolve-depth")
        .dflt(0)
        .with_check(ZEXconfig_check_routing_bgp_af_resolve_depth),
};
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(Af, networks), "networks", ZEXconfig_routing_bgp_af_networks_reflection_init),
    zex::child(ZEX_FIELD(Af, redist_bgps), "redist_bgps", ZEXconfig_routing_redist_bgps_reflection_init),
    zex::child(ZEX_FIELD(Af, redist_connected), "redist_connected", ZEXconfig_routing_redist_connected_reflection_init),
    zex::child(ZEX_FIELD(Af, redist_isises), "redist_isises", ZEXconfig_routing_redist_isises_reflection_init),
    zex::child(ZEX_FIELD(Af, redist_ospfs), "redist_ospfs", ZEXconfig_routing_redist_ospfs_reflection_init),
    zex::child(ZEX_FIELD(Af, redist_rip), "redist_rip", ZEXconfig_routing_redist_rip_reflection_init),
    zex::child(ZEX_FIELD(Af, redist_static), "redist_static", ZEXconfig_routing_redist_static_reflection_init),
};
constexpr zex::NodeDecl af_decl() {
    zex::NodeDecl d = zex::map("routing_bgp_af_ref_init", kAttrs, kChildren);
    d.cb.byte_order = af_order;
    return d;
}
constexpr zex::NodeDecl kAfDecl = af_decl();
int afs_alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return ZEXconfig_routing_bgp_afs_alloc(l, n, r); }
constexpr zex::NodeDecl kAfsDecl = zex::list(
    "routing_bgp_afs_ref_init", ZEXobject_kind_plist, ZEXCONFIG_ROUTING_BGP_AFS_CNT,
    zex::ElementDecl{sizeof(Af), ZEXconfig_routing_bgp_af_reflection_init, ZEXconfig_routing_bgp_af_name_get,
                     ZEXconfig_routing_bgp_af_name_set, ZEXconfig_routing_bgp_af_default_get},
    zex::Callbacks{.search = search_by_key<Afs, uint32_t, parse_af_key, first_field_is<uint32_t>>,
                   .create = ZEXconfig_routing_bgp_afs_create, .alloc = afs_alloc_cb, .clear = ZEXconfig_routing_bgp_afs_clear});

constexpr zex::AttrDecl kNetworkAttrs[] = {
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Network, route_map), "route-map")
        .with_check(ZEXconfig_check_routing_bgp_af_network_route_map).reference(),
};
constexpr zex::NodeDecl kNetworkDecl = zex::leaf("routing_bgp_af_network_ref_init", kNetworkAttrs);
int networks_search_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return ZEXconfig_routing_bgp_af_networks_search(l, n, r);
}
int networks_alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return ZEXconfig_routing_bgp_af_networks_alloc(l, n, r);
}
constexpr zex::NodeDecl kNetworksDecl = zex::list(
    "routing_bgp_af_networks_ref_init", ZEXobject_kind_list, kNetworksCnt,
    zex::ElementDecl{sizeof(Network), ZEXconfig_routing_bgp_af_network_reflection_init, ZEXconfig_routing_bgp_af_network_name_get,
                     ZEXconfig_routing_bgp_af_network_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_routing_bgp_af_networks_names_get,
                   .search = networks_search_cb,
                   .create = ZEXconfig_routing_bgp_af_networks_create,
                   .alloc = networks_alloc_cb});

// The second word of a network key ("network <prefix>"), or false.
bool network_word(const char *name, char (&word)[NETWORK_IP_PREFIX_STR_SIZE], bool with_keyword) {
    word[0] = 0;
    if (!name) return false;
    zex::core::KeyScan s(name);
    if (with_keyword) s.lit("network ");
    else s.skip_word();
    return s.word(word).count() == 1;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(routing_bgp_afs, kAfsDecl)
ZEX_REFLECTION_INIT(routing_bgp_af, kAfDecl)
ZEX_REFLECTION_INIT(routing_bgp_af_networks, kNetworksDecl)
ZEX_REFLECTION_INIT(routing_bgp_af_network, kNetworkDecl)

void ZEXconfig_init_routing_bgp_afs(void *o, void *parent) {
    init_list<Afs>(o, parent, ZEXconfig_type__routing_bgp_afs, ZEXconfig_routing_bgp_afs_reflection_init, __func__, __LINE__);
}

int ZEXconfig_routing_bgp_afs_alloc(void *list, const char *name, void *root) {
    if (!given(__func__, __LINE__, {{list, "afs"}, {name, "name"}})) return -1;
    (void)root;
    return zex::og::first_free(static_cast<const Afs *>(list));
}

int ZEXconfig_routing_bgp_afs_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "afs"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    if (!ZEXconfig_routing_bgp_af_type_parse(name)) return log_err(__func__, "ZEXconfig_routing_bgp_af_type_parse failed");
    return zex::og::take_pointer(static_cast<Afs *>(list), err, ZEXconfig_init_routing_bgp_af, false,
                                 "Maximum number of BGP address families: %d, delete some first", "afs->element[idx]",
                                 __func__, __LINE__);
}

int ZEXconfig_routing_bgp_afs_clear(void *list, uint32_t idx) {
    return zex::og::free_slot(static_cast<Afs *>(list), idx, "afs->element[idx]", __func__, __LINE__);
}

int ZEXconfig_routing_bgp_afs_search(const void *list, uint32_t af_type) {
    if (!given(__func__, __LINE__, {{list, "afs"}})) return -1;
    const auto *l = static_cast<const Afs *>(list);
    for (int i = 0; i < zex::og::capacity<Afs>(); ++i)
        if (const Af *a = live(l, i); a && a->af_type == af_type) return i;
    return -1;
}

int ZEXconfig_check_routing_bgp_afs(const ZEXconfig_routing_bgp_t *instance, ZEXconfigs *cfgs, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{instance, "bgp"}, {cfgs, "cfgs"}, {err, "err"}})) return -1;
    int rc = 0;
    until_gap(&instance->afs, [&](const Af *af) { return (rc = ZEXconfig_check_routing_bgp_af(instance, af, cfgs, err)) == 0; });
    return rc;
}

void ZEXconfig_init_routing_bgp_af(void *o, void *parent) {
    if (!init_element(o, parent, ZEXconfig_type__routing_bgp_af, ZEXconfig_routing_bgp_af_reflection_init, __func__, __LINE__))
        return;
    auto *a = static_cast<Af *>(o);
    a->af_type = 0;
    a->resolve_depth = 0;
    ZEXconfig_init_routing_bgp_af_networks(&a->networks, a);
    ZEXconfig_init_routing_redist_connected(&a->redist_connected, a);
    ZEXconfig_init_routing_redist_static(&a->redist_static, a);
    ZEXconfig_init_routing_redist_rip(&a->redist_rip, a);
    ZEXconfig_init_routing_redist_bgps(&a->redist_bgps, a);
    ZEXconfig_init_routing_redist_ospfs(&a->redist_ospfs, a);
    ZEXconfig_init_routing_redist_isises(&a->redist_isises, a);
}

void *ZEXconfig_routing_bgp_af_default_get(void) {
    static Af *record = zex::og::default_record<Af>(ZEXconfig_init_routing_bgp_af);
    return record;
}

int ZEXconfig_routing_bgp_af_default(void *af, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return reset_element(af, root, err, flags, ZEXconfig_type__routing_bgp_af, ZEXconfig_init_routing_bgp_af, __func__);
}

const char *ZEXconfig_routing_bgp_af_name_get(const void *af) {
    return af ? ZEXconfig_routing_bgp_af_type_stringize(static_cast<const Af *>(af)->af_type) : nullptr;
}

int ZEXconfig_routing_bgp_af_name_set(void *af, const char *name) {
    if (!given(__func__, __LINE__, {{af, "af"}, {name, "name"}})) return -1;
    const uint32_t type = ZEXconfig_routing_bgp_af_type_parse(name);
    if (!type) return log_err(__func__, "ZEXconfig_routing_bgp_af_type_parse failed");
    static_cast<Af *>(af)->af_type = type;
    return 0;
}

int ZEXconfig_check_routing_bgp_af(const ZEXconfig_routing_bgp_t *instance, const ZEXconfig_routing_bgp_af_t *af,
                                   ZEXconfigs *cfgs, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{instance, "bgp"}, {af, "af"}, {cfgs, "cfgs"}, {err, "err"}})) return -1;
    if (af->af_type != ZEXconfig_routing_bgp_af_type_ipv4_unicast && af->af_type != ZEXconfig_routing_bgp_af_type_ipv6_unicast)
        return 0;
    return ZEXconfig_check_routing_bgp_af_redistribution(instance, af, cfgs, err);
}

int ZEXconfig_check_routing_bgp_af_redistribution(const ZEXconfig_routing_bgp_t *instance,
                                                  const ZEXconfig_routing_bgp_af_t *af, ZEXconfigs *cfgs,
                                                  ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_check_routing_bgp_af_redistribution", __LINE__, {{instance, "bgp"}, {af, "af"}, {cfgs, "cfgs"}, {err, "err"}})) return -1;
        const ZEXconfig_routing_t &r = cfgs->candidate.routing;
        const bool v6 = af->af_type == ZEXconfig_routing_bgp_af_type_ipv6_unicast;
        const std::string vrf = vrf_of(instance);
        for (const auto &e : af->redist_ospfs.element) {
            if (!ZEXobject_in_use(&e) || ZEXconfig_routing_ospf_process_is_enabled(&cfgs->candidate, v6 ? 2 : 1, e.number, vrf.c_str())) continue;
            zex::err::replace(err, "check 'BGP %u': redistribution of a non-existent process 'OSPF%s %d'", instance->id.as,
                              v6 ? "v3" : "", static_cast<int>(e.number));
            return -1;
        }
        if (!zex::err::append(err, "check 'BGP %u': ", instance->id.as)) zex::null_line("ZEXconfig_check_routing_bgp_af_redistribution", __LINE__, "(err)->end");
        if (ZEXconfig_routing_redist_bgps_exist_check(&af->redist_bgps, r.bgps, vrf.c_str(), err) != 0) return -1;
        ZEXobject_error_description_clear(err);
        for (const auto &e : af->redist_isises.element) {
            if (!ZEXobject_in_use(&e) || ZEXconfig_routing_isis_process_is_enabled(&cfgs->candidate, e.number, vrf.c_str())) continue;
            zex::err::replace(err, "check 'BGP %u': redistribution of a non-existent process 'ISIS %d'", instance->id.as,
                              static_cast<int>(e.number));
            return -1;
        }
        if (af->redist_rip.redist && !ZEXconfig_routing_rip_is_enabled(&cfgs->candidate, v6 ? 2 : 1)) {
            zex::err::replace(err, "check 'BGP %u': redistribution of a non-existent process 'RIP%s'", instance->id.as, v6 ? "ng" : "");
            return -1;
        }
        return 0;
    });
}

int ZEXconfig_check_routing_bgp_af_resolve_depth(void *root, void *af, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int go = value_guard("ZEXconfig_check_routing_bgp_af_resolve_depth", __LINE__, root, af, value, size, err); go != 1) return go;
        const uint8_t depth = *static_cast<const uint8_t *>(value);
        if (depth <= kMaxResolveDepth) return 0;
        const auto *b = static_cast<const Bgp *>(
            owner_of(af, ZEXconfig_type__routing_bgp_afs, ZEXconfig_type__routing_bgp, "bgp", "ZEXconfig_check_routing_bgp_af_resolve_depth", __LINE__));
        if (!b) return -1;
        const std::string vrf = vrf_of(b);
        const uint32_t type = static_cast<const Af *>(af)->af_type;
        if (!zex::err::append(err, "check 'BGP %u%s%s': address-family %s unicast: ", b->id.as, vrf.empty() ? "" : " vrf ",
                              vrf.c_str(), type == ZEXconfig_routing_bgp_af_type_ipv4_unicast ? "ipv4" : "ipv6"))
            zex::null_line("ZEXconfig_check_routing_bgp_af_resolve_depth", __LINE__, "(err)->end");
        zex::err::append(err, "resolve depth %u is too deep, only %u are allowed", depth, kMaxResolveDepth);
        return -1;
    });
}

// ---- Networks ------------------------------------------------------------------------------

void ZEXconfig_init_routing_bgp_af_networks(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__routing_bgp_af_networks, ZEXconfig_routing_bgp_af_networks_reflection_init,
                          __func__, __LINE__))
        return;
    auto *l = static_cast<Networks *>(o);
    for (auto &n : l->element) ZEXconfig_init_routing_bgp_af_network(&n, l);
}

int ZEXconfig_routing_bgp_af_networks_search(void *list, const char *name, void *root) {
    if (!given(__func__, __LINE__, {{list, "networks"}, {name, "name"}})) return -1;
    (void)root;
    char word[NETWORK_IP_PREFIX_STR_SIZE];
    if (!network_word(name, word, true)) return -1;
    network_ip_prefix_t p;
    network_ip_prefix_init(&p);
    if (network_ip_parse_prefix(word, &p) != 0) {
        ZEX_LOG_DBG("<%s> cannot parse subnet '%s'", __func__, word);
        return -1;
    }
    return zex::og::find(static_cast<const Networks *>(list),
                         [&](const Network &n) { return network_ip_prefix_cmp(&n.prefix, &p) == 0; });
}

int ZEXconfig_routing_bgp_af_networks_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "networks"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    char word[NETWORK_IP_PREFIX_STR_SIZE];
    if (!network_word(name, word, true)) return -1;
    network_ip_prefix_t p;
    network_ip_prefix_init(&p);
    if (network_ip_parse_prefix(word, &p) != 0) return zex::err::write(err, "wrong network format: '%s'", word), -1;
    if (!network_ip_prefix_is_subnet(&p)) return zex::err::write(err, "Address is not a subnet"), -1;
    return zex::og::take_inline<Networks>(list, name, root, err, "Maximum number of networks: %d, delete some first", __func__,
                                          __LINE__);
}

int ZEXconfig_routing_bgp_af_networks_alloc(void *list, const char *name, void *root) {
    if (!given(__func__, __LINE__, {{list, "networks"}, {name, "name"}})) return -1;
    (void)root;
    char word[NETWORK_IP_PREFIX_STR_SIZE];
    if (!network_word(name, word, false)) return zex::null_line(__func__, __LINE__, "name", -1);
    network_ip_prefix_t p;
    network_ip_prefix_init(&p);
    if (network_ip_parse_prefix(word, &p) != 0) {
        ZEX_LOG_ERR("<%s> wrong network format: '%s'", __func__, word);
        return -1;
    }
    return zex::og::first_free(static_cast<const Networks *>(list));
}

int ZEXconfig_routing_bgp_af_networks_names_get(void *root, void *list, const char *, char **buffer, uint32_t *size,
                                                uint32_t *length) {
    if (!given(__func__, __LINE__, {{list, "networks"}, {buffer, "buffer"}, {size, "size"}, {length, "length"}})) return -1;
    (void)root;
    for (const auto &n : static_cast<const Networks *>(list)->element) {
        if (!ZEXobject_in_use(&n)) continue;
        char text[NETWORK_IP_PREFIX_STR_SIZE];
        if (network_ip_stringize_prefix(&n.prefix, text, sizeof text) != 0) return -1;
        if (ZEXconfig_buffer_add(buffer, size, length, text) != 0) return -1;
    }
    return 0;
}

void ZEXconfig_init_routing_bgp_af_network(void *o, void *parent) {
    if (!init_element(o, parent, ZEXconfig_type__routing_bgp_af_network, ZEXconfig_routing_bgp_af_network_reflection_init,
                      __func__, __LINE__))
        return;
    auto *n = static_cast<Network *>(o);
    network_ip_prefix_init(&n->prefix);
    memset(n->route_map, 0, sizeof n->route_map);
}

int ZEXconfig_routing_bgp_af_network_default(void *network, void *root, ZEXobject_error_description *err) {
    return zex::core::reset_node(network, root, err, ZEXconfig_type__routing_bgp_af_network, ZEXconfig_init_routing_bgp_af_network,
                                    __func__);
}

const char *ZEXconfig_routing_bgp_af_network_name_get(const void *network) {
    static char names[2][66];
    static int turn = 0;
    if (!network) return nullptr;
    char text[NETWORK_IP_PREFIX_STR_SIZE];
    if (network_ip_stringize_prefix(&static_cast<const Network *>(network)->prefix, text, sizeof text) != 0) return nullptr;
    char *buf = names[turn];
    turn ^= 1;
    snprintf(buf, sizeof names[0], "network %s", text);
    return buf;
}

int ZEXconfig_routing_bgp_af_network_name_set(void *network, const char *name) {
    if (!given(__func__, __LINE__, {{network, "network"}, {name, "name"}})) return -1;
    char word[NETWORK_IP_PREFIX_STR_SIZE];
    if (!network_word(name, word, false)) return zex::null_line(__func__, __LINE__, "name", -1);
    network_ip_prefix_t p;
    network_ip_prefix_init(&p);
    int rc = 0;
    if (network_ip_parse_prefix(word, &p) != 0) rc = log_err(__func__, "network_ip_parse_prefix failed");
    static_cast<Network *>(network)->prefix = p;
    return rc;
}

int ZEXconfig_check_routing_bgp_af_network_route_map(void *root, void *network, const void *value, uint32_t size,
                                                     ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int go = value_guard("ZEXconfig_check_routing_bgp_af_network_route_map", __LINE__, root, network, value, size, err); go != 1) return go;
        const void *networks = parent_of(network);
        if (!networks || type_of(networks) != ZEXconfig_type__routing_bgp_af_networks) {
            log_path(0, ZEXconfig_type__routing_bgp_af_networks, networks ? type_of(networks) : 0);
            return zex::null_line("ZEXconfig_check_routing_bgp_af_network_route_map", __LINE__, "networks", -1);
        }
        const void *af = parent_of(networks);
        if (!af || type_of(af) != ZEXconfig_type__routing_bgp_af) {
            log_path(1, ZEXconfig_type__routing_bgp_af, af ? type_of(af) : 0);
            return zex::null_line("ZEXconfig_check_routing_bgp_af_network_route_map", __LINE__, "af", -1);
        }
        const auto *b = static_cast<const Bgp *>(
            owner_of(af, ZEXconfig_type__routing_bgp_afs, ZEXconfig_type__routing_bgp, "bgp", "ZEXconfig_check_routing_bgp_af_network_route_map", __LINE__));
        if (!b) return -1;
        const uint32_t version = route_map_version(static_cast<const Af *>(af)->af_type);
        if (!version) return log_err("ZEXconfig_check_routing_bgp_af_network_route_map", "unsupported address family");
        const std::string name(static_cast<const char *>(value), strnlen(static_cast<const char *>(value), size));
        return ZEXconfig_routing_bgp_check_in_out_route_map(root, name.c_str(), vrf_of(b).c_str(), version, "network",
                                                            network_ip_stringize_prefix_static(&static_cast<const Network *>(network)->prefix),
                                                            err);
    });
}

}  // extern "C"
