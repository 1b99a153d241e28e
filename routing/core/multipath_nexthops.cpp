// The next hops of a static multipath route: up to 50 per route, 10 per
// cluster unit, each a gateway address or an outgoing interface with its
// weight, BFD flag and track, named "u<unit> <kind> <target>".
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/list_kinds.hpp"
#include "error_record.hpp"
#include "internal.hpp"
#include "lh.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/iface_predicates.h"
#include "zexconfig/vrfs.h"
#include "zexobject_decl.hpp"
#include "boundary.hpp"

using namespace zex::routing;

namespace {

using N = ZEXconfig_routing_static_multipath_route_nexthop_t;
using L = ZEXconfig_routing_static_multipath_route_nexthops_t;
using Route = ZEXconfig_routing_static_multipath_route_t;
constexpr uint32_t kCnt = ZEXCONFIG_MULTIPATH_NEXTHOPS_CNT;
constexpr uint32_t kPerUnit = 10;
constexpr uint32_t kNoTrack = 0xFFFFFFFFu;
constexpr uint32_t kWeightMin = 1, kWeightMax = 256;
constexpr int kByteOrderOwn = 4321;
constexpr size_t kNameSize = 59;
constexpr const char *kLabel = "check multipath static route";

int nexthop_bswap(void *record, int order) {
    if (!zex::given(__func__, __LINE__, {{record, "nexthop"}})) return -1;
    if (order != kByteOrderOwn) ZEXconfig_route_nexthop_t_bswap(&static_cast<N *>(record)->nexthop);
    return 0;
}

constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(N, weight), "weight").with_check(ZEXconfig_check_routing_static_multipath_route_nexthop_weight),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(N, track_id), "track-id").dflt(kNoTrack),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(N, bfd_enable), "bfd-enable")
        .with_check(ZEXconfig_check_routing_static_multipath_route_nexthop_bfd_enable),
};
constexpr zex::NodeDecl nexthop_decl() {
    zex::NodeDecl d = zex::leaf("routing_static_multipath_route_nexthop_ref_init", kAttrs);
    d.cb.byte_order = nexthop_bswap;
    return d;
}
constexpr zex::NodeDecl kDecl = nexthop_decl();
constexpr zex::NodeDecl kListDecl = zex::list(
    "routing_static_multipath_route_nexthops_ref_init", ZEXobject_kind_plist, kCnt,
    zex::ElementDecl{sizeof(N), ZEXconfig_routing_static_multipath_route_nexthop_reflection_init,
                     ZEXconfig_routing_static_multipath_route_nexthop_name_get,
                     ZEXconfig_routing_static_multipath_route_nexthop_name_set,
                     ZEXconfig_routing_static_multipath_route_nexthop_default_get},
    zex::Callbacks{.names_get = ZEXconfig_routing_static_multipath_route_nexthops_names_get,
                   .element_unit_get = ZEXconfig_routing_static_multipath_route_nexthops_element_unit_get,
                   .search = ZEXconfig_routing_static_multipath_route_nexthops_search,
                   .create = ZEXconfig_routing_static_multipath_route_nexthops_create,
                   .alloc = ZEXconfig_routing_static_multipath_route_nexthops_alloc,
                   .clear = ZEXconfig_routing_static_multipath_route_nexthops_clear},
    ZEXobject_unit_mode_element);

// The route that owns a next-hop list, or none (logged) when the list hangs elsewhere.
Route *route_of(const L *list, const char *fn) {
    auto *r = static_cast<Route *>(list->hdr.parent);
    if (!r || r->hdr.type != ZEXconfig_type__routing_static_multipath_route) return zex::null_line(fn, __LINE__, "route", nullptr);
    return r;
}

// Next hops in use of a list on a units set, in slot order; fn answers true to go on.
template <typename Fn>
void for_each_nexthop(const L *list, ZEXobject_units_set units, Fn fn) {
    for (uint32_t i = 0; i < kCnt; ++i) {
        const N *nh = list->element[i];
        if (ZEXobject_in_use(nh) && nh->unit <= ZEXOBJECT_MAX_UNITS && (units & (1u << nh->unit)) && !fn(*nh, i)) return;
    }
}

int check_interface_nexthop(ZEXconfig_root_t *root, const L *list, const N &nh, ZEXobject_error_description *err) {
    const Route *route = route_of(list, "routing_static_multipath_route_check_interface_nexthop");
    if (!route) return -1;
    const ZEXconfig_iface_desc_t &d = nh.nexthop.iface;
    const std::string name = iface_name(d, __func__);
    if (iface_nexthop_rules(root, d, route->vrf, kLabel, name, true, err) != 0) return -1;
    if (mirror_rule(root, d, kLabel, name, err) != 0) return -1;
    const int ip_idx = ZEXconfig_ip_iface_search_by_desc(&root->ip_interfaces, &d);
    const ZEXconfig_ip_iface_t *ip = ip_idx < 0 ? nullptr : root->ip_interfaces.ifaces.element[ip_idx];
    const bool v6 = network_ip_prefix_route_is_ip6(&route->prefix);
    if (v6 && !(ip && ip->ipv6_enable)) return zex::err::append(err, "%s: IPv6 disabled on interface '%s'", kLabel, name.c_str()), -1;
    if (!ip) ZEX_LOG_DBG("<%s> ip interface not found", "check_interface_nexthop_unnumbered");
    if (!ip || ZEXconfig_iface_ip_unnumbered_is_enable(ip, v6 ? NETWORK_IP_VERSION_6 : NETWORK_IP_VERSION_4) != 0)
        return zex::err::append(err, "%s: interface '%s' is IP%s unnumbered", kLabel, name.c_str(), v6 ? "v6" : ""), -1;
    if (!root->cluster.enable && !ZEXconfig_iface_desc_unit_is_local(&d))
        return zex::err::append(err, "%s: you cannot use non-local interfaces %s as nexthop when cluster is disabled", kLabel,
                                name.c_str()), -1;
    return 0;
}

int check_unicast_nexthop(ZEXconfig_root_t *root, const L *list, const N &nh, ZEXobject_error_description *err) {
    // The same gateway may not stand both in the common part and on a unit.
    const ZEXobject_units_set other =
        nh.unit ? ZEXOBJECT_UNITS_SET_COMMON : static_cast<ZEXobject_units_set>(ZEXOBJECT_UNITS_SET_ALL & ~ZEXOBJECT_UNITS_SET_COMMON);
    const std::string gw = network_ip_stringize_address_static(&nh.nexthop.gateway);
    int rc = 0;
    for_each_nexthop(list, other, [&](const N &o, uint32_t) {
        if (o.nexthop.kind != ZEXCONFIG_ROUTE_NEXTHOP_KIND_UNICAST || !network_ip_address_eq(&o.nexthop.gateway, &nh.nexthop.gateway))
            return true;
        zex::err::append(err, "%s: unicast nexthop (%s) already in use", kLabel, gw.c_str());
        const ZEXobject_units_set u = static_cast<ZEXobject_units_set>(1u << o.unit);
        ZEXobject_error_description_add_units(err, &u);
        return rc = -1, false;
    });
    if (rc) return -1;
    const Route *route = route_of(list, "routing_static_multipath_route_check_unicast_nexthop");
    if (!route) return -1;
    if (network_ip_address_get_version(&nh.nexthop.gateway) != network_ip_prefix_route_get_version(&route->prefix))
        return zex::err::append(err, "%s: unicast nexthop and route subnet must has the same address version", kLabel), -1;
    const std::string vrf(text_field(route->vrf, sizeof route->vrf));
    ZEXobject_units_set found = 0;
    const int none = ZEXconfig_static_addrs_addr_noexist_in_vrf(ZEXconfig_get_object_units_set_static(route), root, &nh.nexthop.gateway,
                                                               vrf.c_str(), 0, &found);
    if (none == -1) return ZEXlog_is_eq(__func__, __LINE__, "result", -1, -1), -1;
    if (none == 0) {
        zex::err::append(err, "%s: nexthop (%s) is an address of a local interface", kLabel, gw.c_str());
        ZEXobject_error_description_add_units(err, &found);
        return -1;
    }
    return 0;
}

// The part of an interface text after its first blank.
int add_iface_text(const N &nh, char **buffer, uint32_t *size, uint32_t *length) {
    char text[ZEXCONFIG_IFACE_NAME_SIZE] = {};
    if (ZEXconfig_iface_stringize_desc(&nh.nexthop.iface, 0, text, sizeof text) != 0)
        return log_err("write_nexthop_ifaces_to_buff_str_by_type", "ZEXconfig_route_nexthop_interface_stringize failed");
    const char *blank = strchr(text, ' ');
    if (!zex::given("write_nexthop_ifaces_to_buff_str_by_type", __LINE__, {{blank, "iface_str"}})) return -1;
    return ZEXconfig_buffer_add(buffer, size, length, blank + 1) ? -1 : 0;
}

struct Group {
    const char *request;
    uint8_t kinds[3];
    uint8_t count;
};
constexpr Group kGroups[] = {
    {"gi_and_sub_and_qinq", {0, 11, 21}, 3},  {"te_and_sub_and_qinq", {1, 12, 22}, 3}, {"twe_and_sub_and_qinq", {2, 13, 23}, 3},
    {"fo_and_sub_and_qinq", {3, 14, 24}, 3},  {"fi_and_sub_and_qinq", {4, 15, 25}, 3}, {"hu_and_sub_and_qinq", {5, 16, 26}, 3},
    {"oob_and_sub_and_qinq", {6, 17, 27}, 3}, {"po_and_sub_and_qinq", {9, 18, 28}, 3}, {"serial", {45}, 1},
    {"bridge", {41}, 1},                      {"e1-link", {43}, 1},                    {"multilink", {44}, 1},
    {"modem", {48}, 1},                       {"gre", {33, 20}, 2},                    {"ip4ip4", {35}, 1},
    {"vti", {29}, 1},                         {"lt", {36}, 1},                         {"pppoe", {38}, 1},
    {"openvpn", {39}, 1},
};

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(routing_static_multipath_route_nexthop, kDecl)
ZEX_REFLECTION_INIT(routing_static_multipath_route_nexthops, kListDecl)

void ZEXconfig_init_routing_static_multipath_route_nexthops(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__routing_static_multipath_route_nexthops,
                          ZEXconfig_routing_static_multipath_route_nexthops_reflection_init, __func__, __LINE__))
        return;
    memset(static_cast<L *>(o)->element, 0, sizeof static_cast<L *>(o)->element);
}

void ZEXconfig_init_routing_static_multipath_route_nexthop(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__routing_static_multipath_route_nexthop,
                          ZEXconfig_routing_static_multipath_route_nexthop_reflection_init, __func__, __LINE__, false))
        return;
    N *n = static_cast<N *>(o);
    n->unit = 0;
    ZEXconfig_init_route_nexthop(&n->nexthop);
    n->track_id = kNoTrack;
    n->weight = 1;
    n->bfd_enable = 0;
}

void *ZEXconfig_routing_static_multipath_route_nexthop_default_get(void) {
    static N *rec = zex::og::default_record<N>(ZEXconfig_init_routing_static_multipath_route_nexthop);
    return rec;
}

int ZEXconfig_routing_static_multipath_route_nexthop_parse(const char *name, ZEXconfig_routing_static_multipath_route_nexthop_t *nh) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_routing_static_multipath_route_nexthop_parse", __LINE__, {{name, "name"}, {nh, "nexthop"}})) return -1;
        ZEXconfig_route_nexthop_t value;
        ZEXconfig_init_route_nexthop(&value);
        int32_t unit = 0;
        const char *rest = nullptr;
        if (ZEXobject_obj_name_with_unit_parse(name, &unit, &rest) != 0 || !rest) return -1;
        while (*rest == ' ') ++rest;
        const char *blank = strchr(rest, ' ');
        if (!*rest) return zex::null_line("ZEXconfig_routing_static_multipath_route_nexthop_parse", __LINE__, "type", -1);
        if (!blank || !blank[1]) return zex::null_line("ZEXconfig_routing_static_multipath_route_nexthop_parse", __LINE__, "nexthop_id", -1);
        uint32_t kind = 0;
        if (ZEXconfig_route_nexthop_type_parse(std::string(rest, blank).c_str(), &kind) != 0) return -1;
        if (kind != ZEXCONFIG_ROUTE_NEXTHOP_KIND_UNICAST && kind != ZEXCONFIG_ROUTE_NEXTHOP_KIND_IFACE) return -1;
        if (ZEXconfig_route_nexthop_parse(rest, &value) != 0) return -1;
        nh->unit = static_cast<uint32_t>(unit);
        nh->nexthop = value;
        return 0;
    });
}

int ZEXconfig_routing_static_multipath_route_nexthop_stringize(const ZEXconfig_routing_static_multipath_route_nexthop_t *nh,
                                                                char *buffer, size_t size) {
    if (!zex::given(__func__, __LINE__, {{nh, "nexthop"}, {buffer, "buffer"}})) return -1;
    if (!ZEXconfig_route_nexthop_is_valid(&nh->nexthop)) return log_err(__func__, "invalid nexthop");
    const uint32_t kind = nh->nexthop.kind;
    const char *target = kind == ZEXCONFIG_ROUTE_NEXTHOP_KIND_UNICAST ? network_ip_stringize_address_static(&nh->nexthop.gateway)
                         : kind == ZEXCONFIG_ROUTE_NEXTHOP_KIND_IFACE ? ZEXconfig_iface_stringize_desc_static(&nh->nexthop.iface, 0)
                                                                      : nullptr;
    if (!target) return log_err(__func__, "ZEXconfig_snprintf failed");
    const int n = snprintf(buffer, size, "u%u %s %s", nh->unit, ZEXconfig_route_nexthop_type_stringize(kind), target);
    if (n < 0 || static_cast<size_t>(n) >= size) return log_err(__func__, "ZEXconfig_snprintf failed");
    return 0;
}

const char *ZEXconfig_routing_static_multipath_route_nexthop_name_get(const void *nh) {
    static char names[2][kNameSize];
    static unsigned turn;
    if (!zex::given(__func__, __LINE__, {{nh, "nexthop"}})) return nullptr;
    char *buf = names[turn++ % 2];
    if (ZEXconfig_routing_static_multipath_route_nexthop_stringize(static_cast<const N *>(nh), buf, kNameSize) != 0) return nullptr;
    return buf;
}

int ZEXconfig_routing_static_multipath_route_nexthop_name_set(void *nh, const char *name) {
    if (!zex::given(__func__, __LINE__, {{nh, "nexthop"}, {name, "name"}})) return -1;
    if (ZEXconfig_routing_static_multipath_route_nexthop_parse(name, static_cast<N *>(nh)) != 0) {
        ZEX_LOG_ERR("<%s> cannot parse nexthop '%s'", __func__, name);
        return -1;
    }
    return 0;
}

int ZEXconfig_routing_static_multipath_route_nexthops_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "nexthops"}, {name, "name"}})) return -1;
    N probe;
    ZEXconfig_init_routing_static_multipath_route_nexthop(&probe, nullptr);
    if (ZEXconfig_routing_static_multipath_route_nexthop_parse(name, &probe) != 0) {
        ZEX_LOG_ERR("<%s> cannot parse nexthop '%s'", __func__, name);
        return -1;
    }
    int found = -1;
    // The common part is on the local unit too: a load finds the next hops
    // of unit 0 that it wrote.
    const ZEXobject_units_set local = static_cast<ZEXobject_units_set>(*ZEXobject_get_local_units_set() | ZEXOBJECT_UNITS_SET_COMMON);
    for_each_nexthop(static_cast<const L *>(list), local, [&](const N &nh, uint32_t idx) {
        if (ZEXconfig_route_nexthop_cmp(&nh.nexthop, &probe.nexthop) != 0) return true;
        return found = static_cast<int>(idx), false;
    });
    return found;
}

int ZEXconfig_routing_static_multipath_route_nexthops_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_routing_static_multipath_route_nexthops_create", __LINE__, {{list, "nexthops"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
        L *l = static_cast<L *>(list);
        N probe;
        ZEXconfig_init_routing_static_multipath_route_nexthop(&probe, nullptr);
        if (ZEXconfig_routing_static_multipath_route_nexthop_parse(name, &probe) != 0)
            return log_err("ZEXconfig_routing_static_multipath_route_nexthops_create", "ZEXconfig_routing_route_nexthop_parse failed");
        ZEXconfig_root_t *rr = as_root(root);
        const uint32_t kind = probe.nexthop.kind;
        if (kind == ZEXCONFIG_ROUTE_NEXTHOP_KIND_IFACE) {
            if (check_interface_nexthop(rr, l, probe, err) != 0) return -1;
        } else if (kind == ZEXCONFIG_ROUTE_NEXTHOP_KIND_UNICAST) {
            if (check_unicast_nexthop(rr, l, probe, err) != 0) return -1;
        } else {
            return -1;
        }
        if (!ZEXobject_LIST_capacity_can_add_element(l, kPerUnit, static_cast<int32_t>(probe.unit)))
            return zex::err::append(err, "Maximum number of multipath static route nexthop: %d", kPerUnit), -1;
        const int idx = ZEXobject_SORTED_LIST_insert_fast(l, name, root, err);
        if (idx < 0) return zex::err::append(err, "Maximum number of multipath static route nexthop for all units: %d", kCnt), -1;
        N *n = l->element[idx];
        if (!n) n = static_cast<N *>(ZEXobject_element_zalloc(sizeof(N)));
        if (!zex::given("ZEXconfig_routing_static_multipath_route_nexthops_create", __LINE__, {{n, "nexthops->element[idx]"}})) {
            return log_err("ZEXconfig_routing_static_multipath_route_nexthops_create", "can't malloc memory");
        }
        l->element[idx] = n;
        ZEXconfig_init_routing_static_multipath_route_nexthop(n, l);
        ZEXobject_set_in_use(&n->hdr, 1);
        return idx;
    });
}

int ZEXconfig_routing_static_multipath_route_nexthops_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "nexthops"}, {name, "name"}})) return -1;
    const L *l = static_cast<const L *>(list);
    for (uint32_t i = 0; i < kCnt; ++i)
        if (!ZEXobject_in_use(l->element[i])) return static_cast<int>(i);
    return -1;
}

int ZEXconfig_routing_static_multipath_route_nexthops_clear(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "nexthops"}})) return -1;
    L *l = static_cast<L *>(list);
    if (idx >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    if (!zex::given(__func__, __LINE__, {{l->element[idx], "nexthops->element[idx]"}})) return -1;
    free(l->element[idx]);
    l->element[idx] = nullptr;
    return 0;
}

int ZEXconfig_routing_static_multipath_route_nexthops_element_unit_get(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "nexthops"}})) return -1;
    if (idx >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    const N *nh = static_cast<const L *>(list)->element[idx];
    if (!nh) return ZEXlog_is_not(__func__, __LINE__, "(((void *)0) != (nexthop))"), -1;
    if (!ZEXobject_in_use(nh)) return ZEXlog_is_not(__func__, __LINE__, "(0 != ((nexthop)->obj_flags & ZEXobject_flag_active))"), -1;
    return static_cast<int>(nh->unit);
}

int ZEXconfig_routing_static_multipath_route_nexthops_names_get(void *, void *list, const char *request, char **buffer,
                                                                  uint32_t *size, uint32_t *length) {
    if (!zex::given(__func__, __LINE__,
                    {{list, "nexthops"}, {request, "request"}, {buffer, "buffer"}, {size, "buffer"},
                     {length, "buffer"}}))
        return -1;
    const L *l = static_cast<const L *>(list);
    int rc = 0;
    if (!strcmp(request, "ipv4") || !strcmp(request, "ipv6")) {
        const network_ip_version_t version = network_ip_parse_version(request);
        for_each_nexthop(l, ZEXOBJECT_UNITS_SET_ALL, [&](const N &nh, uint32_t) {
            if (nh.nexthop.kind == ZEXCONFIG_ROUTE_NEXTHOP_KIND_UNICAST && network_ip_address_get_version(&nh.nexthop.gateway) == version)
                rc = ZEXconfig_buffer_add(buffer, size, length, network_ip_stringize_address_static(&nh.nexthop.gateway)) ? -1 : 0;
            return rc == 0;
        });
        return rc;
    }
    for (const Group &g : kGroups) {
        if (strcmp(request, g.request) != 0) continue;
        for_each_nexthop(l, ZEXOBJECT_UNITS_SET_ALL, [&](const N &nh, uint32_t) {
            if (nh.nexthop.kind != ZEXCONFIG_ROUTE_NEXTHOP_KIND_IFACE) return true;
            for (uint8_t i = 0; i < g.count; ++i)
                if (nh.nexthop.iface.kind == g.kinds[i]) return (rc = add_iface_text(nh, buffer, size, length)) == 0;
            return true;
        });
        return rc;
    }
    return log_err(__func__, "nexthop type is invalid");
}

int ZEXconfig_routing_static_multipath_route_nexthop_default(void *nh, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (!zex::given(__func__, __LINE__, {{nh, "nexthop"}, {root, "root"}, {err, "err"}})) return -1;
    N *n = static_cast<N *>(nh);
    if (n->hdr.type != ZEXconfig_type__routing_static_multipath_route_nexthop) return -1;
    ZEXobject_clear(n, root, err);
    ZEXconfig_init_routing_static_multipath_route_nexthop(n, n->hdr.parent);
    if ((flags & ZEXCONFIG_ROUTING_STATIC_ROUTE_RESORT) && n->hdr.parent) ZEXobject_list_sort(n->hdr.parent);
    return 0;
}

int ZEXconfig_check_routing_static_multipath_route_nexthop_weight(void *root, void *nh, const void *value, uint32_t size,
                                                                   ZEXobject_error_description *err) {
    const int go = value_guard(__func__, __LINE__, root, nh, value, size, err);
    if (go <= 0) return go;
    const uint32_t w = u32_of(value);
    if (w >= kWeightMin && w <= kWeightMax) return 0;
    return zex::err::append(err, "check gateway: weight must be in range %d-%d", kWeightMin, kWeightMax), -1;
}

int ZEXconfig_check_routing_static_multipath_route_nexthop_bfd_enable(void *root, void *nh, const void *value, uint32_t size,
                                                                       ZEXobject_error_description *err) {
    const int go = value_guard(__func__, __LINE__, root, nh, value, size, err);
    if (go <= 0) return go;
    if (!*static_cast<const uint8_t *>(value) || static_cast<const N *>(nh)->nexthop.kind == ZEXCONFIG_ROUTE_NEXTHOP_KIND_UNICAST)
        return 0;
    return zex::err::append(err,
                            "check static multipath route nexthop: only unicast nexthop support bidirectional forwarding detection"),
           -1;
}

int ZEXconfig_check_routing_static_multipath_route_nexthop_track_id(void *root, void *nh, const void *value, uint32_t size,
                                                                     ZEXobject_error_description *err) {
    const int go = value_guard(__func__, __LINE__, root, nh, value, size, err);
    if (go <= 0) return go;
    const N *n = static_cast<const N *>(nh);
    const auto *list = static_cast<const L *>(n->hdr.parent);
    const int32_t list_type = list ? static_cast<int32_t>(list->hdr.type) : 0;
    const auto *route = list ? static_cast<const Route *>(list->hdr.parent) : nullptr;
    const int32_t route_type = route ? static_cast<int32_t>(route->hdr.type) : 0;
    if (list_type != ZEXconfig_type__routing_static_multipath_route_nexthops || route_type != ZEXconfig_type__routing_static_multipath_route) {
        const bool first = list_type != ZEXconfig_type__routing_static_multipath_route_nexthops;
        ZEXlog_raw(LOG_ERR, "Invalid path to expected type! Argument %d has type [%d] but found [%d]\n", first ? 1 : 2,
                   first ? ZEXconfig_type__routing_static_multipath_route_nexthops : ZEXconfig_type__routing_static_multipath_route,
                   first ? list_type : route_type);
        return -1;
    }
    if (route->track_id != kNoTrack)
        return zex::err::append(err, "check static multipath route nexthop: the route already has a track"), -1;
    const uint32_t id = u32_of(value);
    if (!track_exists(root, id))
        return zex::err::append(err, "check static multipath route nexthop: 'track %d' does not exist", static_cast<int>(id)), -1;
    return 0;
}

int ZEXconfig_check_routing_static_multipath_route_nexthop(ZEXconfigs *cfgs, const ZEXconfig_routing_static_multipath_route_nexthop_t *nh,
                                                           ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfgs"}, {nh, "nexthop"}, {err, "err"}})) return -1;
    ZEXconfig_root_t *c = candidate_of(cfgs);
    auto *n = const_cast<N *>(nh);
    if (n->track_id != kNoTrack &&
        ZEXconfig_check_routing_static_multipath_route_nexthop_track_id(c, n, &n->track_id, sizeof n->track_id, err) != 0)
        return -1;
    if (ZEXconfig_check_routing_static_multipath_route_nexthop_bfd_enable(c, n, &n->bfd_enable, sizeof n->bfd_enable, err) != 0)
        return -1;
    return ZEXconfig_check_routing_static_multipath_route_nexthop_weight(c, n, &n->weight, sizeof n->weight, err);
}

int ZEXconfig_check_routing_static_multipath_route_nexthops(ZEXconfigs *cfgs, const ZEXconfig_routing_static_multipath_route_nexthops_t *list,
                                                            ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfgs"}, {list, "nexthops"}, {err, "err"}})) return -1;
    int rc = 0;
    for_each_nexthop(list, ZEXOBJECT_UNITS_SET_ALL,
                     [&](const N &nh, uint32_t) { return (rc = ZEXconfig_check_routing_static_multipath_route_nexthop(cfgs, &nh, err)) == 0; });
    return rc ? -1 : 0;
}

}  // extern "C"
