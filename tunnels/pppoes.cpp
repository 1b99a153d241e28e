// PPPoE client tunnels: up to 10 tunnels that run PPP over PPPoE on another
// interface of the router and authenticate as the "pppoe-client" PPP user
// whose context is the tunnel's number. Their messages name the tunnel by its
// interface name.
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
#include "zexconfig/qos.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/root.h"
#include "zexconfig/routing_core.h"
#include "zexconfig/services_system.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/switching.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vrfs.h"
#include "zexobject_decl.hpp"
#include "core/root_cast.hpp"
#include "boundary.hpp"

namespace {

using P = ZEXconfig_tunnels_pppoe_t;
using Ps = ZEXconfig_tunnels_pppoes_t;
namespace tn = zex::tunnels;
using tn::log_dbg;
using tn::log_err;

constexpr uint32_t kCnt = ZEXCONFIG_TUNNELS_PPPOES_CNT;
constexpr uint32_t kNetflowBoth = 3, kKeepalive = 10, kFailures = 10;
constexpr uint32_t kGreModeEthernet = 1;

const tn::Kind kPppoe{"pppoe", kCnt, sizeof(P), ZEXconfig_iface_desc_to_pppoe, ZEXconfig_iface_pppoe_to_desc};

int number(const P *t) { return static_cast<int>(t->index) + 1; }
std::string vrf_of(const P *t) { return tn::field_text(t->vrf_instance, sizeof t->vrf_instance); }

// The tunnel's interface name (a copy: name-get's buffer is shared).
bool name_of(const P *t, std::string &name) {
    const char *n = ZEXconfig_tunnels_pppoe_name_get(t);
    if (!n) return false;
    name = n;
    return true;
}

int prologue(const char *fn, void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return tn::check_prologue(fn, root, o, value, size, err);
}

ZEXconfig_ppp_user_t *ppp_user_of(void *root, const P *t) {
    return tn::ppp_user_of(root, ZEXCONFIG_PPP_USER_SERVICE_PPPOE_CLIENT, number(t));
}


constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(P, description), "description"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(P, vrf_instance), "vrf-instance")
        .with_check(ZEXconfig_check_tunnels_pppoe_vrf_instance).reference(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(P, load_average), "load-average")
        .with_check(ZEXconfig_check_tunnels_pppoe_load_average),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(P, history_statistic), "history-statistic"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(P, security_zone), "security-zone")
        .with_check(ZEXconfig_check_tunnels_pppoe_security_zone).reference(),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(P, firewall_disable), "firewall_disable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(P, netflow_enable), "netflow_enable"),
    zex::enumeration(ZEX_FIELD(P, netflow_direction), "netflow_direction", ZEXconfig_netflow_direction_stringize,
                     ZEXconfig_netflow_direction_parse),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(P, sflow_enable), "sflow_enable"),
    zex::attr(ZEXOBJ_T_IFACE, ZEX_FIELD(P, iface), "interface").with_check(ZEXconfig_check_tunnels_pppoe_interface),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(P, mppe_enable), "mppe-enable"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(P, mtu), "mtu").with_check(ZEXconfig_check_tunnels_pppoe_mtu),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(P, ppp_timeout_keepalive), "ppp-timeout-keepalive"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(P, ppp_failure_count), "ppp-failure-count"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(P, ignore_default_route), "ignore-default-route"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(P, ignore_nameserver), "ignore-nameserver"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(P, enable), "enable").with_check(ZEXconfig_check_tunnels_pppoe_enable).element_switch(),
};
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(P, qos), "qos", ZEXconfig_interfaces_qos_reflection_init),
    zex::child(ZEX_FIELD(P, authentication), "authentication", ZEXconfig_ppp_authentication_reflection_init),
    zex::child(ZEX_FIELD(P, wan), "wan", ZEXconfig_interfaces_wan_reflection_init),
};
constexpr zex::NodeDecl pppoe_decl() {
    zex::NodeDecl d = zex::map("tunnels_pppoe_ref_init", kAttrs, kChildren);
    d.cb.byte_order = ZEXconfig_tunnels_pppoe_bswap;
    return d;
}
constexpr zex::NodeDecl kPppoeDecl = pppoe_decl();
constexpr zex::NodeDecl kPppoesDecl = zex::list(
    "tunnels_pppoes_ref_init", ZEXobject_kind_list, kCnt,
    zex::ElementDecl{sizeof(P), ZEXconfig_tunnels_pppoe_reflection_init, ZEXconfig_tunnels_pppoe_name_get,
                     ZEXconfig_tunnels_pppoe_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_tunnels_pppoes_names_get,
                   .search = ZEXconfig_tunnels_pppoes_search,
                   .create = ZEXconfig_tunnels_pppoes_create,
                   .alloc = ZEXconfig_tunnels_pppoes_alloc});

// Where the underlying interface may be on a cluster unit.
int check_cluster_placement(void *root, const std::string &name, const ZEXconfig_iface_desc_t &d, const char *iface,
                            ZEXobject_error_description *err, const char *fn) {
    zex::err::Written w(true);
    if (!as_root(root)->cluster.enable) {
        if (ZEXconfig_iface_desc_unit_is_local(&d)) return 0;
        w = zex::err::append(err, "check tunnels %s: you cannot use non-local interfaces %s as interface when cluster is disabled",
                             name.c_str(), iface);
    } else {
        if (!ZEXconfig_iface_desc_is_unit_slot(&d) || ZEXconfig_iface_desc_unit_is_unspec(&d)) return 0;
        w = zex::err::append(err, "check tunnels %s: you cannot use the %s interface %s as interface when cluster is enabled",
                             name.c_str(), ZEXconfig_iface_desc_is_trunk_any(&d) ? "U/N" : "U/S/P", iface);
    }
    if (!w || !err->end) zex::null_line(fn, __LINE__, "(err)->end");
    return -1;
}

int for_change_vrf_instance(void *root, void *o, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_tunnels_pppoe_for_change_vrf_instance";
    auto *t = static_cast<P *>(o);
    zex::err::rewind(err);
    ZEXconfig_iface_desc_t d;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!tn::name_of(kPppoe, t->index, d, name, kFn)) return -1;
    tn::VrfReport report(err, kFn);
    if (!report.header("check tunnel %s: can not change VRF instance on interface because:\n", name)) return -1;
    if (tn::snmp_host_on(root, d)) report.line("\tused in snmp-server host(s)\n");
    if (t->security_zone[0])
        report.line("\tused in the security zone '%s'\n", tn::field_text(t->security_zone, sizeof t->security_zone).c_str());
    return report.result();
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(tunnels_pppoe, kPppoeDecl)
ZEX_REFLECTION_INIT(tunnels_pppoes, kPppoesDecl)

void ZEXconfig_init_tunnels_pppoe(void *o, void *parent) {
    if (!tn::init_head(o, parent, ZEXconfig_type__tunnels_pppoe, ZEXconfig_tunnels_pppoe_reflection_init,
                       "ZEXconfig_init_tunnels_pppoe", __LINE__))
        return;
    auto *t = static_cast<P *>(o);
    t->load_average = ZEXCONFIG_LOAD_AVERAGE_INITIAL;
    t->iface = ZEXconfig_iface_desc_none;
    t->mtu = ZEXCONFIG_MTU_STANDARD;
    t->netflow_direction = kNetflowBoth;
    t->ppp_timeout_keepalive = kKeepalive;
    t->ppp_failure_count = kFailures;
    ZEXconfig_init_interfaces_qos(t->qos, t);
    ZEXconfig_init_ppp_authentication(&t->authentication, t);
    ZEXconfig_init_interfaces_wan(t->wan, t);
}

void ZEXconfig_init_tunnels_pppoes(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__tunnels_pppoes, ZEXconfig_tunnels_pppoes_reflection_init,
                          "ZEXconfig_init_tunnels_pppoes", __LINE__))
        return;
    auto *l = static_cast<Ps *>(o);
    for (P &t : l->element) ZEXconfig_init_tunnels_pppoe(&t, l);
}

const char *ZEXconfig_tunnels_pppoe_name_get(const void *element) {
    static char buf[ZEXCONFIG_IFACE_NAME_SIZE];
    return tn::name_get(kPppoe, element, buf, __func__);
}

int ZEXconfig_tunnels_pppoe_name_set(void *element, const char *name) {
    return tn::set_index_of_name(kPppoe, element, name, __func__);
}

int ZEXconfig_tunnels_pppoes_names_get(void *, void *list, const char *, char **buff, uint32_t *size, uint32_t *curr) {
    return tn::names_get(kPppoe, list, true, buff, size, curr, __func__);
}

int ZEXconfig_tunnels_pppoes_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    return tn::alloc_named(kPppoe, list, name, __func__);
}

int ZEXconfig_tunnels_pppoes_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return tn::create(kPppoe, list, name, root, err, "wrong tunnel format: '%s'", zex::err::append, __func__);
}

int ZEXconfig_tunnels_pppoes_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return tn::search_with_ip(kPppoe, list, name, root, __func__);
}

int ZEXconfig_tunnels_pppoes_search_pppoe_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{list, "pppoes"}, {desc, "desc"}})) return -1;
    return tn::search_by_desc(kPppoe, list, desc);
}

int ZEXconfig_tunnels_pppoe_bswap(void *element, int order) {
    if (element && order != ZEXOBJECT_BYTE_ORDER_BIG) {
        auto *t = static_cast<P *>(element);
        t->index = __builtin_bswap32(t->index);
    }
    return 0;
}

int ZEXconfig_tunnels_pppoe_default(void *element, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_tunnels_pppoe_default", __LINE__, {{element, "o"}, {root, "root"}, {err, "err"}})) return -1;
        auto *t = static_cast<P *>(element);
        if (t->hdr.type != ZEXconfig_type__tunnels_pppoe) return -1;
        ZEXconfig_iface_desc_t d;
        if (!tn::desc_of(kPppoe, t->index, d, "ZEXconfig_tunnels_pppoe_default")) return -1;
        std::string name;
        if (!name_of(t, name)) return zex::null_line("ZEXconfig_tunnels_pppoe_default", __LINE__, "pppoe_name", -1);
        auto *r = as_root(root);
        if (ZEXconfig_routing_static_route_search_by_iface_desc(zex::iface::static_routes_of(root), &d) >= 0)
            return zex::err::write_at_end(err, "tunnel %s is used in static route(s)", name.c_str()), -1;
        if (ZEXconfig_interface_is_in_wan_rule(&d, root) != 0)
            return zex::err::write_at_end(err, "tunnel %s is used in wan load-balance rule(s)", name.c_str()), -1;
        if (const char *user = zex::iface::service_user_of(root, d))
            return zex::err::write_at_end(err, "tunnel %s %s", name.c_str(), user), -1;
        if (ZEXconfig_nat_rulesets_check_desc_is_used(&r->nat, &d, err, "tunnel %s",
                                    name.c_str()) != 0)
            return -1;
        if (ZEXconfig_ip_iface_remove_by_desc(root, &d, err) != 0)
            return log_dbg("<%s> ZEXconfig_ip_iface_remove_by_desc failed", "ZEXconfig_tunnels_pppoe_default");
        if (ZEXconfig_ppp_user_t *user = ppp_user_of(root, t); user && ZEXconfig_ppp_user_default(user, root, err, 2) != 0)
            return log_dbg("<%s> ZEXconfig_ppp_user_default failed", "ZEXconfig_tunnels_pppoe_default");
        zex::iface::reinit(t, ZEXconfig_init_tunnels_pppoe);
        return 0;
    });
}

// ---- attribute checks -------------------------------------------------------------

int ZEXconfig_check_tunnels_pppoe_interface(void *root, void *o, const void *value, uint32_t size,
                                            ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = prologue("ZEXconfig_check_tunnels_pppoe_interface", root, o, value, size, err)) return p > 0 ? 0 : -1;
        if (size != sizeof(ZEXconfig_iface_desc_t)) return ZEXlog_is_ne("ZEXconfig_check_tunnels_pppoe_interface", __LINE__, "size", size, 9), -1;
        const auto *t = static_cast<const P *>(o);
        std::string name;
        if (!name_of(t, name)) return zex::null_line("ZEXconfig_check_tunnels_pppoe_interface", __LINE__, "pppoe_name", -1);
        ZEXconfig_iface_desc_t d;
        memcpy(&d, value, sizeof d);
        const char *shown = ZEXconfig_iface_stringize_desc_static(&d, 0);
        const std::string iface = shown ? shown : "";
        if (check_cluster_placement(root, name, d, iface.c_str(), err, "ZEXconfig_check_tunnels_pppoe_interface") != 0) return -1;
        char vrf[32] = {};
        if (ZEXconfig_get_vrf_instance_name_by_desc(root, &d, vrf, sizeof vrf) != 0)
            return log_err("<%s> ZEXconfig_get_vrf_instance_name_by_desc error", "ZEXconfig_check_tunnels_pppoe_interface");
        if (ZEXconfig_ip_iface_search_by_desc(&as_root(root)->ip_interfaces, &d) < 0)
            return zex::err::write(err, "check tunnels %s: interface %s does not exist", name.c_str(), iface.c_str()), -1;
        const auto &list = as_root(root)->tunnels.pppoes;
        for (const P &other : list.element) {
            if (!ZEXobject_in_use(&other) || other.index == t->index) continue;
            if (ZEXconfig_iface_desc_cmp(&other.iface, &d) != 0) continue;
            char other_name[ZEXCONFIG_IFACE_NAME_SIZE];
            ZEXconfig_iface_desc_t od;
            if (!tn::name_of(kPppoe, other.index, od, other_name, "ZEXconfig_check_tunnels_pppoe_interface")) return -1;
            return zex::err::write(err, "check tunnels %s: interface %s already used in tunnel %s", name.c_str(), iface.c_str(),
                                   other_name),
                   -1;
        }
        if (!lh_netns_eq(vrf, vrf_of(t).c_str()))
            return zex::err::write(err, "check tunnel %s: interface %s in another VRF", name.c_str(), iface.c_str()), -1;
        if (ZEXconfig_iface_desc_is_gre(&d)) {
            const int gre_number = static_cast<int>(d.number);
            const void *gres = &as_root(root)->tunnels.gres;
            const int g = ZEXconfig_tunnels_gres_search_gre_by_desc(gres, &d);
            if (g < 0) return zex::err::write(err, "check tunnel %s: tunnel gre %d does not exist", name.c_str(), gre_number), -1;
            const ZEXconfig_tunnels_gre_t &gre = as_root(root)->tunnels.gres.element[g];
            if (gre.mode != kGreModeEthernet)
                return zex::err::write(err, "check tunnel %s: tunnel gre %d has not got mode ethernet", name.c_str(), gre_number),
                       -1;
            if (!gre.enable) return zex::err::write(err, "check tunnel %s: tunnel gre %d is not enable", name.c_str(), gre_number), -1;
        }
        return 0;
    });
}

int ZEXconfig_check_tunnels_pppoe_enable(void *root, void *o, const void *value, uint32_t size,
                                         ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = prologue("ZEXconfig_check_tunnels_pppoe_enable", root, o, value, size, err)) return p > 0 ? 0 : -1;
        auto *t = static_cast<P *>(o);
        ZEXconfig_iface_desc_t d;
        if (!tn::desc_of(kPppoe, t->index, d, "ZEXconfig_check_tunnels_pppoe_enable")) return -1;
        std::string name;
        if (!name_of(t, name)) return zex::null_line("ZEXconfig_check_tunnels_pppoe_enable", __LINE__, "pppoe_name", -1);
        if (!ZEXconfig_iface_desc_is_valid(&t->iface))
            return zex::err::write(err, "check tunnel %s 'interface': Before enable tunnel you must set interface", name.c_str()),
                   -1;
        if (ZEXconfig_check_tunnels_pppoe_interface(root, t, &t->iface, sizeof t->iface, err) != 0) return -1;
        if (ZEXconfig_iface_desc_is_bridge(&t->iface) == 1) {
            const int b = ZEXconfig_iface_desc_to_bridge(&t->iface);
            if (b < 0 || b >= ZEXCONFIG_BRIDGES_CNT) return ZEXlog_is_eq("ZEXconfig_check_tunnels_pppoe_enable", __LINE__, "bridge_idx", b, -1), -1;
            if (as_root(root)->bridges.element[b].enable != 1)
                return zex::err::write(err, "check tunnel %s 'interface': Before you enable tunnel you must enable bridge %d",
                                       name.c_str(), b + 1),
                       -1;
        }
        const ZEXconfig_ppp_user_t *user = ppp_user_of(root, t);
        if (!user || !user->enable)
            return zex::err::write(err, "check tunnel %s 'username': Before you enable tunnel you must set up and enable user",
                                   name.c_str()),
                   -1;
        return 0;
    });
}

int ZEXconfig_check_tunnels_pppoe_security_zone(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = prologue("ZEXconfig_check_tunnels_pppoe_security_zone", root, o, value, size, err)) return p > 0 ? 0 : -1;
        const auto *t = static_cast<const P *>(o);
        std::string name;
        if (!name_of(t, name)) return zex::null_line("ZEXconfig_check_tunnels_pppoe_security_zone", __LINE__, "pppoe_name", -1);
        // An empty name is looked up like any other: there is no "not specified" rule here.
        const std::string zone = zex::iface::text_of(value, size, sizeof t->security_zone);
        const std::string who = std::string("tunnel ").append(name);
        // The zone rule's reason goes at the end pointer, which stays where it is.
        ZEXobject_error_description reason{};
        ZEXobject_error_description_clear(&reason);
        if (zex::iface::check_zone_in_vrf(root, who.c_str(), zone, vrf_of(t).c_str(), true, &reason) == 0) return 0;
        return zex::err::write_at_end(err, "%s", reason.text), -1;
    });
}

int ZEXconfig_check_tunnels_pppoe_load_average(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = prologue("ZEXconfig_check_tunnels_pppoe_load_average", root, o, value, size, err)) return p > 0 ? 0 : -1;
        std::string name;
        if (!name_of(static_cast<const P *>(o), name)) return zex::null_line("ZEXconfig_check_tunnels_pppoe_load_average", __LINE__, "pppoe_name", -1);
        if (size != sizeof(uint32_t))
            return zex::err::write(err, "check tunnel %s 'load-average': value has wrong size", name.c_str()), -1;
        uint32_t v;
        memcpy(&v, value, sizeof v);
        if (v < ZEXCONFIG_LOAD_AVERAGE_MIN || v > ZEXCONFIG_LOAD_AVERAGE_MAX) {
            ZEXlog_out_of_range("ZEXconfig_check_tunnels_pppoe_load_average", __LINE__, "*load_average", ZEXCONFIG_LOAD_AVERAGE_MIN, v, ZEXCONFIG_LOAD_AVERAGE_MAX);
            return zex::err::write(err, "check tunnel %s 'load-average': value is invalid. The correct value in range %d-%d",
                                   name.c_str(), ZEXCONFIG_LOAD_AVERAGE_MIN, ZEXCONFIG_LOAD_AVERAGE_MAX),
                   -1;
        }
        return 0;
    });
}

int ZEXconfig_check_tunnels_pppoe_mtu(void *root, void *o, const void *value, uint32_t size,
                                      ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = prologue("ZEXconfig_check_tunnels_pppoe_mtu", root, o, value, size, err)) return p > 0 ? 0 : -1;
        std::string name;
        if (!name_of(static_cast<const P *>(o), name)) return zex::null_line("ZEXconfig_check_tunnels_pppoe_mtu", __LINE__, "pppoe_name", -1);
        const std::string who = std::string("tunnel ").append(name);
        static const tn::RangeTexts kTexts{"check %s 'mtu': value has wrong size",
                                           "check %s 'mtu': value %d is invalid. The correct value in range %d-%d", true};
        return tn::check_mtu(root, value, size, who.c_str(), kTexts,
                             "check %s 'mtu': Cannot set MTU larger than %d, please enable system jumbo-frames first",
                             zex::err::write, err);
    });
}

}  // extern "C"

namespace {

int check_flow(const char *fn, void *root, void *o, const void *value, uint32_t size, bool netflow,
               ZEXobject_error_description *err) {
    if (const int p = prologue(fn, root, o, value, size, err)) return p > 0 ? 0 : -1;
    const auto *t = static_cast<const P *>(o);
    std::string name;
    if (!name_of(t, name)) return zex::null_line(fn, __LINE__, "pppoe_name", -1);
    const uint8_t other = netflow ? t->sflow_enable : t->netflow_enable;
    if (*static_cast<const uint8_t *>(value) == 1 && other == 1)
        return zex::err::write(err, "check tunnel %s: Cannot enable both of sflow and netflow", name.c_str()), -1;
    return 0;
}

}  // namespace

extern "C" {

int ZEXconfig_check_tunnels_pppoe_netflow_enable(void *root, void *o, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return check_flow("ZEXconfig_check_tunnels_pppoe_netflow_enable", root, o, value, size, true, err);
    });
}

int ZEXconfig_check_tunnels_pppoe_sflow_enable(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        return check_flow("ZEXconfig_check_tunnels_pppoe_sflow_enable", root, o, value, size, false, err);
    });
}

int ZEXconfig_check_tunnels_pppoe_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const auto *t = static_cast<const P *>(o);
        std::string name;
        if (o && value && size && !name_of(t, name)) return zex::null_line("ZEXconfig_check_tunnels_pppoe_vrf_instance", __LINE__, "pppoe_name", -1);
        return tn::check_vrf_instance(root, o, value, size, t ? t->vrf_instance : "", sizeof t->vrf_instance,
                                      name.c_str(), "check tunnel %s: VRF '%s' does not exist", true,
                                      for_change_vrf_instance, err, "ZEXconfig_check_tunnels_pppoe_vrf_instance");
    });
}

int ZEXconfig_check_tunnels_pppoe(ZEXconfigs *cfgs, uint32_t index, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfgs"}, {err, "err"}})) return -1;
    if (index >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "pppoe_idx", 0, index, kCnt - 1), -1;
    void *root = &cfgs->candidate;
    P *t = &cfgs->candidate.tunnels.pppoes.element[index];
    if (!ZEXobject_in_use(t) || !t->enable) return 0;
    if (ZEXconfig_check_tunnels_pppoe_enable(root, t, &t->enable, 1, err) != 0)
        return log_dbg("<%s> ZEXconfig_check_tunnels_pppoe_enable failed", __func__);
    if (tn::check_wan_node(cfgs, root, t, t->wan, false, err) != 0) return -1;
    if (ZEXconfig_check_interfaces_qos(cfgs, static_cast<void *>(t->qos), err) != 0)
        return -1;
    return 0;
}

int ZEXconfig_vrf_users_pppoes(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!root || !vrf || !user) return 0;
        for (const P &t : static_cast<const ZEXconfig_root_t *>(root)->tunnels.pppoes.element) {
            const int r = tn::vrf_user_of(&t, t.vrf_instance, sizeof t.vrf_instance, t.index, ZEXconfig_iface_pppoe_to_desc,
                                          vrf, user);
            if (r != 0) return r;
        }
        return 0;
    });
}

}  // extern "C"
