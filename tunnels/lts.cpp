// Logical tunnels: up to 128 tunnels of the router paired two by two, each
// naming its peer by number; the two of a pair must name each other and lie
// in different VRFs. The list, the element's naming and reset, the attribute
// checks and the whole-tunnel check run by the registry's area check.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/node_read.hpp"
#include "error_record.hpp"
#include "lh.h"
#include "tunnels/client_common.hpp"
#include "tunnels/conventions.hpp"
#include "tunnels/vrf_users.hpp"
#include "zex_syslog.h"
#include "zexconfig/load_average.h"
#include "zexconfig/core.h"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"
#include "zexconfig/routing_core.h"
#include "zexconfig/services_system.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/tunnels.h"
#include "zexobject_decl.hpp"
#include "core/root_cast.hpp"
#include "core/mtu_range.hpp"
#include "boundary.hpp"

namespace {

using Lt = ZEXconfig_tunnels_lt_t;
using Lts = ZEXconfig_tunnels_lts_t;
namespace tn = zex::tunnels;
using tn::log_dbg;
using tn::log_err;

constexpr uint32_t kCnt = ZEXCONFIG_TUNNELS_LTS_CNT;
constexpr uint32_t kNetflowBoth = 3;

const tn::Kind kLt{"lt", kCnt, sizeof(Lt), ZEXconfig_iface_desc_to_lt, ZEXconfig_iface_lt_to_desc};

int number(const Lt *t) { return static_cast<int>(t->index) + 1; }
std::string vrf_of(const Lt *t) { return tn::field_text(t->vrf_instance, sizeof t->vrf_instance); }
std::string zone_of(const Lt *t) { return tn::field_text(t->security_zone, sizeof t->security_zone); }

// The usual guards of an attribute check: 1 when a reset (no value, size 0)
// passes at once, -1 for a malformed call, 0 to go on.
int prologue(const char *fn, void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return tn::check_prologue(fn, root, o, value, size, err);
}

uint32_t u32_at(const void *value) {
    uint32_t v;
    memcpy(&v, value, sizeof v);
    return v;
}

int for_change_vrf_instance(void *root, void *o, ZEXobject_error_description *err);


constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Lt, enable), "enable").with_check(ZEXconfig_check_tunnels_lt_enable).element_switch(),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Lt, description), "description"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Lt, vrf_instance), "vrf-instance")
        .with_check(ZEXconfig_check_tunnels_lt_vrf_instance).reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Lt, security_zone), "security-zone")
        .with_check(ZEXconfig_check_tunnels_lt_security_zone).reference(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Lt, load_average), "load-average")
        .with_check(ZEXconfig_check_tunnels_lt_load_average),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Lt, history_statistic), "history-statistic"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Lt, peer_lt), "peer-lt").dflt(0).with_check(ZEXconfig_check_tunnels_lt_peer_lt),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Lt, firewall_disable), "firewall_disable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Lt, netflow_enable), "netflow_enable"),
    zex::enumeration(ZEX_FIELD(Lt, netflow_direction), "netflow_direction", ZEXconfig_netflow_direction_stringize,
                     ZEXconfig_netflow_direction_parse),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Lt, sflow_enable), "sflow_enable"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Lt, mtu), "mtu").with_check(ZEXconfig_check_tunnels_lt_mtu),
};
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(Lt, wan), "wan", ZEXconfig_interfaces_wan_reflection_init),
    zex::child(ZEX_FIELD(Lt, ipv6_wan), "ipv6_wan", ZEXconfig_interfaces_ipv6_wan_reflection_init),
};
constexpr zex::NodeDecl lt_decl() {
    zex::NodeDecl d = zex::map("tunnels_lt_ref_init", kAttrs, kChildren);
    d.cb.byte_order = ZEXconfig_tunnels_lt_bswap;
    return d;
}
constexpr zex::NodeDecl kLtDecl = lt_decl();
constexpr zex::NodeDecl kLtsDecl = zex::list(
    "tunnels_lts_ref_init", ZEXobject_kind_list, kCnt,
    zex::ElementDecl{sizeof(Lt), ZEXconfig_tunnels_lt_reflection_init, ZEXconfig_tunnels_lt_name_get,
                     ZEXconfig_tunnels_lt_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_tunnels_lts_names_get,
                   .search = ZEXconfig_tunnels_lts_search,
                   .create = ZEXconfig_tunnels_lts_create,
                   .alloc = ZEXconfig_tunnels_lts_alloc});

// The tunnel's IP interface element, or null.
const ZEXconfig_ip_iface_t *ip_of(void *root, const ZEXconfig_iface_desc_t &d) { return tn::ip_iface_of(root, d); }

// The rules an enabled tunnel must meet (the enable check's form with a value).
int check_enabled(void *root, Lt *t, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_tunnels_lt_enable";
    if (ZEXconfig_check_tunnels_lt_peer_lt(root, t, &t->peer_lt, sizeof t->peer_lt, err) != 0) return -1;
    if (t->security_zone[0] &&
        ZEXconfig_check_tunnels_lt_security_zone(root, t, t->security_zone, sizeof t->security_zone, err) != 0)
        return -1;
    ZEXconfig_iface_desc_t d;
    if (!tn::desc_of(kLt, t->index, d, kFn)) return -1;
    auto &ips = as_root(root)->ip_interfaces;
    const int i = ZEXconfig_ip_iface_search_by_desc(&ips, &d);
    if (i < 0 || i >= ZEXCONFIG_IP_IFACES_CNT) {
        ZEXlog_is_eq(kFn, __LINE__, "iface_idx", i, -1);
        ZEXlog_is_eq(kFn, __LINE__, "addr_assigned", -1, -1);
        return -1;
    }
    const ZEXconfig_ip_iface_t *ip = ips.ifaces.element[i];
    const ZEXobject_units_set *active_units = ZEXconfig_get_active_units_set(root);
    ZEXobject_units_set missing = active_units ? *active_units : 0;
    if (ZEXobject_in_use(ip)) {
        const int r = ZEXconfig_static_addrs_any_addr_assigned(active_units, ip, 3, &missing);
        if (r == 1) return 0;
        if (r == -1) return ZEXlog_is_eq(kFn, __LINE__, "addr_assigned", r, -1), -1;
    }
    zex::err::append(err, "check lt %d 'ip address': tunnel has no IP address(es)", number(t));
    zex::err::add_units(err, missing);
    return -1;
}

// "netflow_enable" and "sflow_enable" exclude each other.
int check_flow(const char *fn, void *root, void *o, const void *value, uint32_t size, bool netflow,
               ZEXobject_error_description *err) {
    if (const int p = prologue(fn, root, o, value, size, err)) return p > 0 ? 0 : -1;
    const auto *t = static_cast<const Lt *>(o);
    const uint8_t other = netflow ? t->sflow_enable : t->netflow_enable;
    if (*static_cast<const uint8_t *>(value) == 1 && other)
        return zex::err::append(err, "Cannot enable both sflow and netflow on tunnel"), -1;
    return 0;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(tunnels_lt, kLtDecl)
ZEX_REFLECTION_INIT(tunnels_lts, kLtsDecl)

void ZEXconfig_init_tunnels_lt(void *o, void *parent) {
    if (!tn::init_head(o, parent, ZEXconfig_type__tunnels_lt, ZEXconfig_tunnels_lt_reflection_init,
                       "ZEXconfig_init_tunnels_lt", __LINE__))
        return;
    auto *t = static_cast<Lt *>(o);
    t->load_average = ZEXCONFIG_LOAD_AVERAGE_INITIAL;
    t->netflow_direction = kNetflowBoth;
    t->mtu = ZEXCONFIG_MTU_STANDARD;
    ZEXconfig_init_interfaces_wan(t->wan, t);
    ZEXconfig_init_interfaces_ipv6_wan(t->ipv6_wan, t);
}

void ZEXconfig_init_tunnels_lts(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__tunnels_lts, ZEXconfig_tunnels_lts_reflection_init,
                          "ZEXconfig_init_tunnels_lts", __LINE__))
        return;
    auto *l = static_cast<Lts *>(o);
    for (Lt &t : l->element) ZEXconfig_init_tunnels_lt(&t, l);
}

const char *ZEXconfig_tunnels_lt_name_get(const void *element) {
    static char buf[ZEXCONFIG_IFACE_NAME_SIZE];
    return tn::name_get(kLt, element, buf, __func__);
}

int ZEXconfig_tunnels_lt_name_set(void *element, const char *name) {
    return tn::set_index_of_name(kLt, element, name, __func__);
}

int ZEXconfig_tunnels_lts_names_get(void *, void *list, const char *, char **buff, uint32_t *size, uint32_t *curr) {
    return tn::names_get(kLt, list, true, buff, size, curr, __func__);
}

int ZEXconfig_tunnels_lts_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    return tn::alloc_named(kLt, list, name, __func__);
}

int ZEXconfig_tunnels_lts_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return tn::create(kLt, list, name, root, err, "wrong tunnel format: '%s'", zex::err::append, __func__);
}

int ZEXconfig_tunnels_lts_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return tn::search_with_ip(kLt, list, name, root, __func__);
}

int ZEXconfig_tunnels_lts_search_lt_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{list, "lts"}, {desc, "desc"}})) return -1;
    return tn::search_by_desc(kLt, list, desc);
}

int ZEXconfig_tunnels_lts_is_enable(const void *list, const ZEXconfig_iface_desc_t *desc) {
    log_dbg("<%s> checking if tunnel lts is enable", __func__);
    if (!zex::given(__func__, __LINE__, {{list, "lts"}, {desc, "desc"}})) return 255;
    const int idx = tn::search_by_desc(kLt, list, desc);
    if (idx < 0) return 0;
    return static_cast<const Lts *>(list)->element[idx].enable == 1 ? 1 : 0;
}

int ZEXconfig_tunnels_lt_bswap(void *element, int order) {
    if (element && order != ZEXOBJECT_BYTE_ORDER_BIG) {
        auto *t = static_cast<Lt *>(element);
        t->index = __builtin_bswap32(t->index);
    }
    return 0;
}

int ZEXconfig_tunnels_lt_default(void *element, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{element, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *t = static_cast<Lt *>(element);
    if (t->hdr.type != ZEXconfig_type__tunnels_lt) return -1;
    ZEXconfig_iface_desc_t d;
    if (!tn::desc_of(kLt, t->index, d, __func__)) return zex::err::append(err, "internal error"), -1;
    const int n = number(t);
    auto *r = as_root(root);
    if (ZEXconfig_routing_static_route_search_by_iface_desc(zex::iface::static_routes_of(root), &d) >= 0)
        return zex::err::append(err, "tunnel lt %d used in static route(s)", n), -1;
    if (tn::arp_entry_on(root, d)) return zex::err::write_at_end(err, "tunnel lt %d used in ARP entry(ies)", n), -1;
    if (tn::nd_entry_on(root, d)) return zex::err::write_at_end(err, "tunnel lt %d used in ND entry(ies)", n), -1;
    if (ZEXconfig_interfaces_wan_of(t->ipv6_wan)->enable == 1) {
        const uint8_t off = 0;
        if (ZEXconfig_check_interfaces_ipv6_wan_enable(root, t->ipv6_wan, &off, 1,
                                           err) == -1)
            return -1;
    }
    if (ZEXconfig_interface_is_in_wan_rule(&d, root) != 0)
        return zex::err::write_at_end(err, "tunnel lt %d is used in wan load-balance rule(s)", n), -1;
    if (const char *user = zex::iface::service_user_of(root, d))
        return zex::err::write_at_end(err, "tunnel lt %d %s", n, user), -1;
    if (ZEXconfig_ip_iface_check_mpls_or_ldp_active(&r->ip_interfaces, &d, err, "tunnel lt %d", n) != 0) return -1;
    if (ZEXconfig_nat_rulesets_check_desc_is_used(&r->nat, &d, err, "tunnel lt %d", n) != 0)
        return -1;
    return tn::remove_and_reinit(t, root, d, err, ZEXconfig_init_tunnels_lt, __func__);
}

// ---- attribute checks -------------------------------------------------------------

int ZEXconfig_check_tunnels_lt_peer_lt(void *root, void *o, const void *value, uint32_t size,
                                       ZEXobject_error_description *err) {
    if (const int p = prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    if (size != sizeof(uint32_t)) return ZEXlog_is_ne(__func__, __LINE__, "size", size, sizeof(uint32_t)), -1;
    const auto *t = static_cast<const Lt *>(o);
    const uint32_t v = u32_at(value);
    if (v == 0) {
        const char *name = ZEXconfig_tunnels_lt_name_get(t);
        return zex::err::append(err, "check tunnel %s: peer lt is not set", name ? name : ""), -1;
    }
    if (v > kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "peer_lt_idx", 0, v - 1, kCnt - 1), -1;
    if (v - 1 == t->index) {
        const char *name = ZEXconfig_tunnels_lt_name_get(t);
        return zex::err::append(err, "check tunnel %s: peer lt the same", name ? name : ""), -1;
    }
    return 0;
}

int ZEXconfig_check_tunnels_lt_load_average(void *root, void *o, const void *value, uint32_t size,
                                            ZEXobject_error_description *err) {
    if (const int p = prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    return tn::check_load_average(value, size, "check 'load-average': value has wrong size",
                                  "check 'load-average': value is invalid. The correct value in range %d-%d",
                                  zex::err::write_at_end, err);
}

int ZEXconfig_check_tunnels_lt_mtu(void *root, void *o, const void *value, uint32_t size,
                                   ZEXobject_error_description *err) {
    if (const int p = prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    const auto *t = static_cast<const Lt *>(o);
    if (size != sizeof(uint32_t)) return zex::err::write_at_end(err, "check lt %d 'mtu': value have wrong size", number(t)), -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_lt_to_desc(t->index, &d) != 0)
        return log_err("<%s> ZEXconfig_iface_lt_to_desc failed, lt %d", __func__, static_cast<int>(t->index));
    const ZEXconfig_ip_iface_t *ip = ip_of(root, d);
    if (!ip) return log_err("<%s> ip interface not found for logical tunnel", __func__);
    const bool ipv6 = ip->ipv6_enable != 0;
    const uint32_t v = u32_at(value);
    // The raised minimum goes right behind the range text; the end pointer stays where it was.
    if (!zex::core::mtu_in_range(v, ipv6, err, zex::err::write, zex::err::write_after_text,
                                 "check 'mtu': value is invalid. The correct value is in the range %d-%d \n"))
        return -1;
    if (!ZEXconfig_mtu_needs_jumbo_frames(root, v)) return 0;
    zex::err::write(err, "check lt %d 'mtu': Cannot set MTU larger than %d, please enable system jumbo-frames first", number(t),
                    ZEXCONFIG_MTU_STANDARD);
    return -1;
}

int ZEXconfig_check_tunnels_lt_security_zone(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = prologue("ZEXconfig_check_tunnels_lt_security_zone", root, o, value, size, err)) return p > 0 ? 0 : -1;
        const auto *t = static_cast<const Lt *>(o);
        ZEXconfig_iface_desc_t d;
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        if (!tn::name_of(kLt, t->index, d, name, "ZEXconfig_check_tunnels_lt_security_zone")) return -1;
        return tn::check_security_zone(root, value, size, name, vrf_of(t).c_str(), false, err);
    });
}

int ZEXconfig_check_tunnels_lt_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                            ZEXobject_error_description *err) {
    const char *name = o ? ZEXconfig_tunnels_lt_name_get(o) : nullptr;
    const auto *t = static_cast<const Lt *>(o);
    if (value && size && !name) return zex::null_line(__func__, __LINE__, "lt_name", -1);
    return tn::check_vrf_instance(root, o, value, size, t ? t->vrf_instance : "", sizeof t->vrf_instance, name,
                                  "check tunnel %s: VRF '%s' not exist", true, for_change_vrf_instance, err,
                                  __func__, zex::err::append);
}

int ZEXconfig_check_tunnels_lt_enable(void *root, void *o, const void *value, uint32_t size,
                                      ZEXobject_error_description *err) {
    if (const int p = prologue(__func__, root, o, value, size, err); p < 0) return -1;
    auto *t = static_cast<Lt *>(o);
    if (value) return check_enabled(root, t, err);
    ZEXconfig_iface_desc_t d;
    if (!tn::desc_of(kLt, t->index, d, __func__)) return -1;
    return tn::check_disable_ike(root, d, "check enable: Interface '%s' used on IKE gateway '%s' as local interface",
                                 err, __func__);
}

int ZEXconfig_check_tunnels_lt_netflow_enable(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return check_flow("ZEXconfig_check_tunnels_lt_netflow_enable", root, o, value, size, true, err);
    });
}

int ZEXconfig_check_tunnels_lt_sflow_enable(void *root, void *o, const void *value, uint32_t size,
                                            ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return check_flow("ZEXconfig_check_tunnels_lt_sflow_enable", root, o, value, size, false, err);
    });
}

}  // extern "C"

namespace {

// The VRF-change guard: every reason why the tunnel's VRF may not change.
int for_change_vrf_instance(void *root, void *o, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    auto *t = static_cast<Lt *>(o);
    zex::err::rewind(err);
    ZEXconfig_iface_desc_t d;
    if (!tn::desc_of(kLt, t->index, d, __func__)) return -1;
    const char *name = ZEXconfig_tunnels_lt_name_get(t);
    tn::VrfReport report(err, __func__);
    if (!report.header("check tunnel %s: can not change VRF instance on interface because:\n", name ? name : ""))
        return -1;
    if (const ZEXconfig_ip_iface_t *ip = ip_of(root, d)) {
        const int addrs = tn::has_addresses(ip, __func__);
        if (addrs < 0) return -1;
        if (addrs) report.line("\tconfigured IP address(s)\n");
        if (const int p = tn::ospf_process(ip, false); p >= 0) report.line("\tused in process OSPF %d\n", p);
        if (const int p = tn::ospf_process(ip, true); p >= 0) report.line("\tused in process OSPFv3 %d\n", p);
    }
    if (t->security_zone[0]) report.line("\tused in the security zone '%s'\n", zone_of(t).c_str());
    if (const char *rs = tn::nat_ruleset_on(root, d, true)) report.line("\tused in the destination nat ruleset '%s'\n", rs);
    if (const char *rs = tn::nat_ruleset_on(root, d, false)) report.line("\tused in the source nat ruleset %s\n", rs);
    if (tn::static_route_via(root, d)) report.line("\tused in the static route(s)\n");
    if (tn::multipath_route_via(root, d)) report.line("\tit is used in the multipath static route(s)\n");
    if (tn::arp_entry_on(root, d)) report.line("\tused in ARP entry(ies)\n");
    if (tn::nd_entry_on(root, d)) report.line("\tused in ND entry(ies)\n");
    if (tn::snmp_host_on(root, d)) report.line("\tused in snmp-server host(s)\n");
    return report.result();
}

}  // namespace

extern "C" {

// ---- whole-tunnel check -----------------------------------------------------------

int ZEXconfig_check_tunnels_lt(ZEXconfigs *cfgs, uint32_t index, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_check_tunnels_lt", __LINE__, {{cfgs, "cfgs"}, {err, "err"}})) return -1;
        if (index >= kCnt) return ZEXlog_out_of_range("ZEXconfig_check_tunnels_lt", __LINE__, "lt_idx", 0, index, kCnt - 1), -1;
        void *root = &cfgs->candidate;
        auto &list = cfgs->candidate.tunnels.lts;
        Lt *t = &list.element[index];
        if (!ZEXobject_in_use(t) || t->enable == 0) return 0;
        const char *got = ZEXconfig_tunnels_lt_name_get(t);
        if (!zex::given("ZEXconfig_check_tunnels_lt", __LINE__, {{got, "lt_name"}})) return -1;
        const std::string name = got;
        if (ZEXconfig_check_tunnels_lt_enable(root, t, &t->enable, sizeof t->enable, err) != 0)
            return log_dbg("<%s> ZEXconfig_check_tunnels_lt_enable failed", "ZEXconfig_check_tunnels_lt");
        const uint32_t p = t->peer_lt;
        if (p == 0 || p > kCnt) return ZEXlog_out_of_range("ZEXconfig_check_tunnels_lt", __LINE__, "peer_lt_idx", 0, static_cast<long long>(p) - 1, kCnt - 1), -1;
        Lt *peer = &list.element[p - 1];
        if (!ZEXobject_in_use(peer))
            return zex::err::replace(err, "check tunnel %s: peer lt %d does not exist", name.c_str(), static_cast<int>(p)), -1;
        if (peer->enable == 0)
            return zex::err::replace(err, "check tunnel %s: peer lt %d is not enabled", name.c_str(), static_cast<int>(p)), -1;
        if (lh_netns_eq(vrf_of(peer).c_str(), vrf_of(t).c_str()))
            return zex::err::append(err, "check lt %d: tunnel and its peer can't be in same VRF", static_cast<int>(p)), -1;
        const uint32_t q = peer->peer_lt;
        if (q == 0 || q > kCnt) return ZEXlog_out_of_range("ZEXconfig_check_tunnels_lt", __LINE__, "peer_lt_idx", 0, static_cast<long long>(q) - 1, kCnt - 1), -1;
        if (q - 1 != index)
            return zex::err::replace(err, "check tunnel %s: peer lt %d have lt %d as peer", name.c_str(), static_cast<int>(p),
                                     static_cast<int>(q)),
                   -1;
        if (ZEXconfig_check_tunnels_lt_enable(root, peer, &peer->enable, sizeof peer->enable, err) != 0)
            return log_dbg("<%s> ZEXconfig_check_tunnels_lt_enable failed", "ZEXconfig_check_tunnels_lt");
        if (tn::check_wan_node(cfgs, root, t, t->wan, false, err) != 0 || tn::check_wan_node(cfgs, root, t, t->ipv6_wan, true, err) != 0)
            return -1;
        return 0;
    });
}

}  // extern "C"

extern "C" int ZEXconfig_vrf_users_lts(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!root || !vrf || !user) return 0;
        const auto &list = static_cast<const ZEXconfig_root_t *>(root)->tunnels.lts;
        for (uint32_t i = 0; i < kCnt; ++i) {
            const Lt &t = list.element[i];
            const int r = tn::vrf_user_of(&t, t.vrf_instance, sizeof t.vrf_instance, t.index, ZEXconfig_iface_lt_to_desc,
                                          vrf, user);
            if (r != 0) return r;
        }
        return 0;
    });
}
