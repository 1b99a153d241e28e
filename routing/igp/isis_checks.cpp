// The rules an IS-IS instance must satisfy: the attribute checks of its
// authentication, route maps and prefix lists, and the validation the
// routing area runs on every instance in use, which ties the instance to
// its NETs and levels, the processes it redistributes and the interfaces
// that name it.
#include <cstdio>

#include "igp_internal.hpp"
#include "zexconfig/ip.h"
#include "boundary.hpp"

using namespace zex::igp;

namespace {

using Isis = ZEXconfig_routing_isis_t;
using Isises = ZEXconfig_routing_isises_t;
using Rule = ZEXconfig_routing_route_map_rule_t;

constexpr uint32_t kAuthMd5 = 2, kAuthCleartext = 3;

const Isis &of(const void *isis) { return *static_cast<const Isis *>(isis); }

bool key_set(const ZEXconfig_password_t &key) { return ZEXconfig_password_is_valid(&key) != 0; }
bool algorithm_set(uint32_t a) { return a == kAuthMd5 || a == kAuthCleartext; }

std::string name_value(const void *value, uint32_t size) {
    return std::string(static_cast<const char *>(value), strnlen(static_cast<const char *>(value), size));
}

// A key refused while a key chain is named, and a key chain refused while a
// key is set (else the key chain must be usable); `what` is "area" or
// "domain".
int key_rule(void *root, void *isis, const void *value, uint32_t size, ZEXobject_error_description *err, const char *chain,
             const char *what, const char *fn) {
    const int go = value_guard(fn, __LINE__, root, isis, value, size, err);
    if (go <= 0) return go;
    if (!chain[0]) return 0;
    return zex::err::write(err, "check ISIS '%d': unset %s authentication key-chain first", of(isis).process, what), -1;
}
int chain_rule(void *root, void *isis, const void *value, uint32_t size, ZEXobject_error_description *err,
               const ZEXconfig_password_t &key, const char *what, const char *fn) {
    const int go = value_guard(fn, __LINE__, root, isis, value, size, err);
    if (go <= 0) return go;
    if (key_set(key))
        return zex::err::write(err, "check ISIS '%d': unset %s authentication key-string first", of(isis).process, what), -1;
    return ZEXconfig_routing_common_check_isis_key_chain(root, name_value(value, size).c_str(), err);
}

// The route source is no match IS-IS can make: the rules of the map that
// match by it are reported, and the map is kept.
int route_source_warning(const ZEXconfig_root_t *root, const char *map, const char *fn) {
    const size_t len = strlen(map);
    for (const Rule &r : root->routing.route_map_rules.element) {
        if (!ZEXobject_in_use(&r)) continue;
        const size_t n = strnlen(r.name, sizeof r.name);
        const size_t part = strcspn(std::string(r.name, n).c_str(), " ");
        if (part >= sizeof r.name) return log_err(fn, "rule name is too long");
        if (part != len || strncmp(r.name, map, len) != 0) continue;
        if (r.match_route_source[0] || r.match_ipv6_route_source[0])
            SYSLOG_message(LOG_WARNING, "%%%s-%s-%s: WARNING!!! Match by route source IP address is not supported for protocol ISIS.",
                           "SYS", "W", "EVENT");
    }
    return 0;
}

int route_map_rule(void *root, void *isis, const void *value, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    const int go = value_guard(fn, __LINE__, root, isis, value, size, err);
    if (go <= 0) return go;
    const Isis &i = of(isis);
    const std::string name = name_value(value, size);
    ZEXconfig_routing_route_maps_t &maps = as_root(root)->routing.route_maps;
    const int idx = ZEXconfig_routing_route_maps_search(&maps, name.c_str(), root);
    if (idx < 0) return zex::err::write(err, "check ISIS '%d': specified route-map '%s' does not exist", i.process, name.c_str()), -1;
    zex::err::append(err, "check ISIS '%d': ", i.process);
    const std::string vrf = field(i.vrf);
    for (const auto &[on, ipv] : {std::pair{i.ip_reach != 0, kV4}, std::pair{i.ipv6_reach != 0, kV6}})
        if (on && ZEXconfig_check_routing_route_map_applicability(root, &maps.element[idx], ipv, vrf.c_str(), err) == -1) return -1;
    ZEXobject_error_description_clear(err);
    return route_source_warning(as_root(root), name.c_str(), fn);
}

int prefix_list_rule(void *root, void *isis, const void *value, uint32_t size, ZEXobject_error_description *err, uint32_t ipv,
                     const char *fn) {
    const int go = value_guard(fn, __LINE__, root, isis, value, size, err);
    if (go <= 0) return go;
    const std::string name = name_value(value, size);
    const ZEXconfig_routing_t &r = as_root(root)->routing;
    const int idx = ipv == kV6 ? ZEXconfig_routing_ipv6_pls_search(&r.ipv6_pls, name.c_str(), root)
                               : ZEXconfig_routing_pls_search(&r.pls, name.c_str(), root);
    if (idx >= 0) return 0;
    return zex::err::write(err, "check ISIS '%d': specified %sprefix-list '%s' does not exist", of(isis).process,
                           ipv == kV6 ? "IPv6 " : "", name.c_str()),
           -1;
}

// The authentication rules of one kind ("Area" or "Domain").
int authentication_rule(void *root, const Isis &i, uint32_t algorithm, const ZEXconfig_password_t &key,
                        const char (&chain)[ZEXCONFIG_ROUTING_ISIS_KEY_CHAIN_SIZE], const char *what,
                        ZEXobject_error_description *err) {
    const std::string name = field(chain);
    if (algorithm_set(algorithm)) {
        if (!name.empty()) return ZEXconfig_routing_common_check_isis_key_chain(root, name.c_str(), err) != 0 ? -1 : 0;
        if (key_set(key)) return 0;
        return zex::err::write(err, "check ISIS '%d': configure %s authentication key first", i.process, what), -1;
    }
    if (!name.empty() && ZEXconfig_routing_common_check_isis_key_chain(root, name.c_str(), err) != 0) return -1;
    if (!name.empty() || key_set(key))
        return zex::err::write(err, "check ISIS '%d': configure %s authentication algorithm first", i.process, what), -1;
    return 0;
}

// Redistribution of processes that must exist, be enabled and share the
// instance's VRF.
int redistribution_rule(ZEXconfigs *cfgs, const Isis &i, ZEXobject_error_description *err) {
    const ZEXconfig_root_t *root = &cfgs->candidate;
    const std::string vrf = field(i.vrf);
    for (const auto &e : i.redist_ospfs.element)
        if (ZEXobject_in_use(&e) && !ZEXconfig_routing_ospf_process_is_enabled(root, kV4, e.number, vrf.c_str()))
            return zex::err::write(err, "check ISIS '%d': redistribution of a non-existent process 'OSPF %d'", i.process, e.number), -1;
    zex::err::append(err, "check ISIS '%d': ", i.process);
    for (const ZEXconfig_routing_redist_bgps_t *l : {&i.redist_bgps, &i.ipv6_redist_bgps})
        if (ZEXconfig_routing_redist_bgps_exist_check(l, root->routing.bgps, vrf.c_str(), err) != 0) return -1;
    ZEXobject_error_description_clear(err);
    for (const auto &e : i.ipv6_redist_ospfs.element)
        if (ZEXobject_in_use(&e) && !ZEXconfig_routing_ospf_process_is_enabled(root, kV6, e.number, vrf.c_str()))
            return zex::err::write(err, "check ISIS '%d': redistribution of a non-existent process 'OSPF %d'", i.process, e.number), -1;
    for (const auto &e : i.redist_isises.element)
        if (ZEXobject_in_use(&e) && !ZEXconfig_routing_isis_process_is_enabled(root, e.number, vrf.c_str()))
            return zex::err::write(err, "check ISIS '%d': redistribution of a non-existent process 'ISIS %d'", i.process, e.number), -1;
    struct Rip {
        const ZEXconfig_routing_redist_protocol_t *node;
        uint32_t ip_version;
        const char *word;
    };
    for (const Rip &r : {Rip{&i.redist_rip, kV4, "RIP"}, Rip{&i.ipv6_redist_rip, kV6, "RIPng"}})
        if (r.node->redist && !ZEXconfig_routing_rip_is_enabled(root, r.ip_version))
            return zex::err::write(err, "check ISIS '%d': redistribution of a non-existent process '%s'", i.process, r.word), -1;
    return 0;
}

// The interfaces that name the process from another VRF need an instance
// of that number there.
int interfaces_rule(ZEXconfigs *cfgs, const Isis &i, ZEXobject_error_description *err, const char *fn) {
    ZEXconfig_root_t *root = &cfgs->candidate;
    const Isises *list = ZEXconfig_routing_isises_of_const(root);
    for (const ZEXconfig_ip_iface_t *ip : isis_ifaces(root, i.process)) {
        char vrf[ZEXCONFIG_VRF_NAME_SIZE];
        if (ZEXconfig_get_vrf_instance_name_by_desc(root, &ip->desc, vrf, sizeof vrf) != 0)
            return log_dbg(fn, "ZEXconfig_get_vrf_instance_name_by_desc failed");
        if (same_vrf(vrf, i.vrf) || ZEXconfig_routing_isises_search_isis(list, i.process, vrf) >= 0) continue;
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        if (ZEXconfig_iface_stringize_desc(&ip->desc, 0, name, sizeof name) != 0) snprintf(name, sizeof name, "unknown");
        return zex::err::write(err, "check ISIS '%d': '%s' included in other VRF", i.process, name), -1;
    }
    return 0;
}

}  // namespace

extern "C" {

int ZEXconfig_check_routing_isis_enable(void *root, void *isis, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int go = value_guard(__func__, __LINE__, root, isis, value, size, err);
    if (go <= 0) return go;
    if (size != 1) return ZEXlog_is_ne(__func__, __LINE__, "size", size, 1), -1;
    if (!*static_cast<const uint8_t *>(value)) return 0;
    const Isis &i = of(isis);
    if (!ZEXconfig_routing_isis_net_is_exist(&i.nets)) return zex::err::write(err, "check ISIS '%d': configure net first", i.process), -1;
    if (!i.ip_reach && !i.ipv6_reach)
        return zex::err::write(err, "check ISIS '%d': configure address-family first", i.process), -1;
    return 0;
}

int ZEXconfig_check_routing_isis_area_auth_key(void *root, void *isis, const void *value, uint32_t size,
                                               ZEXobject_error_description *err) {
    return key_rule(root, isis, value, size, err, isis ? of(isis).area_key_chain : "", "area", __func__);
}
int ZEXconfig_check_routing_isis_domain_auth_key(void *root, void *isis, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err) {
    return key_rule(root, isis, value, size, err, isis ? of(isis).domain_key_chain : "", "domain", __func__);
}
int ZEXconfig_check_routing_isis_area_key_chain(void *root, void *isis, const void *value, uint32_t size,
                                                ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_check_routing_isis_area_key_chain", __LINE__, {{isis, "o"}})) return -1;
        return chain_rule(root, isis, value, size, err, of(isis).area_auth_key, "area", "ZEXconfig_check_routing_isis_area_key_chain");
    });
}
int ZEXconfig_check_routing_isis_domain_key_chain(void *root, void *isis, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_check_routing_isis_domain_key_chain", __LINE__, {{isis, "o"}})) return -1;
        return chain_rule(root, isis, value, size, err, of(isis).domain_auth_key, "domain", "ZEXconfig_check_routing_isis_domain_key_chain");
    });
}
int ZEXconfig_check_routing_isis_in_route_map(void *root, void *isis, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return route_map_rule(root, isis, value, size, err, "ZEXconfig_check_routing_isis_in_route_map");
    });
}
int ZEXconfig_check_routing_isis_out_route_map(void *root, void *isis, const void *value, uint32_t size,
                                               ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return route_map_rule(root, isis, value, size, err, "ZEXconfig_check_routing_isis_out_route_map");
    });
}
int ZEXconfig_check_routing_isis_in_pl(void *root, void *isis, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return prefix_list_rule(root, isis, value, size, err, kV4, "ZEXconfig_check_routing_isis_in_pl");
    });
}
int ZEXconfig_check_routing_isis_out_pl(void *root, void *isis, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return prefix_list_rule(root, isis, value, size, err, kV4, "ZEXconfig_check_routing_isis_out_pl");
    });
}
int ZEXconfig_check_routing_isis_ipv6_in_pl(void *root, void *isis, const void *value, uint32_t size,
                                            ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return prefix_list_rule(root, isis, value, size, err, kV6, "ZEXconfig_check_routing_isis_ipv6_in_pl");
    });
}
int ZEXconfig_check_routing_isis_ipv6_out_pl(void *root, void *isis, const void *value, uint32_t size,
                                             ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return prefix_list_rule(root, isis, value, size, err, kV6, "ZEXconfig_check_routing_isis_ipv6_out_pl");
    });
}

int ZEXconfig_check_routing_isis(ZEXconfigs *cfgs, void *isis, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_check_routing_isis", __LINE__, {{cfgs, "cfgs"}, {isis, "o"}, {err, "err"}})) return -1;
        ZEXconfig_root_t *root = &cfgs->candidate;
        auto &i = *static_cast<Isis *>(isis);
        if (!i.enable) return 0;
        if (ZEXconfig_check_routing_isis_enable(root, &i, &i.enable, sizeof i.enable, err) != 0) return -1;
        if (ZEXconfig_check_routing_isis_nets(cfgs, &i.nets, err) != 0 || ZEXconfig_check_routing_isis_lvls(cfgs, &i.lvls, err) != 0)
            return -1;
        if (redistribution_rule(cfgs, i, err) != 0) return -1;
        if (authentication_rule(root, i, i.area_auth_algorithm, i.area_auth_key, i.area_key_chain, "Area", err) != 0 ||
            authentication_rule(root, i, i.domain_auth_algorithm, i.domain_auth_key, i.domain_key_chain, "Domain", err) != 0)
            return -1;
        if (interfaces_rule(cfgs, i, err, "ZEXconfig_check_routing_isis") != 0) return -1;
        using Check = int (*)(void *, void *, const void *, uint32_t, ZEXobject_error_description *);
        const std::pair<char *, Check> names[] = {
            {i.in_route_map, ZEXconfig_check_routing_isis_in_route_map}, {i.out_route_map, ZEXconfig_check_routing_isis_out_route_map},
            {i.in_pl, ZEXconfig_check_routing_isis_in_pl},               {i.out_pl, ZEXconfig_check_routing_isis_out_pl},
            {i.ipv6_in_pl, ZEXconfig_check_routing_isis_ipv6_in_pl},     {i.ipv6_out_pl, ZEXconfig_check_routing_isis_ipv6_out_pl}};
        for (const auto &[name, check] : names)
            if (name[0] && check(root, &i, name, static_cast<uint32_t>(strnlen(name, sizeof i.in_pl)), err) != 0) return -1;
        return 0;
    });
}

}  // extern "C"
