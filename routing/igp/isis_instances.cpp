// IS-IS instances: the list under "routing"/"isises" keyed by process number
// and VRF, the instance node with its settings and redistribution children,
// its network entity titles and its two levels; the reset that refuses while
// another protocol or an interface uses the process, the level checks that
// hold the interfaces' metrics against the metric style, and the queries
// that the prefix-list and VRF guards ask.
#include <iterator>
#include <cstdio>

#include "enum_table.hpp"
#include "igp_internal.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/routing_bgp.h"
#include "boundary.hpp"

using namespace zex::igp;

namespace {

using Isis = ZEXconfig_routing_isis_t;
using Isises = ZEXconfig_routing_isises_t;
using Net = ZEXconfig_routing_isis_net_t;
using Nets = ZEXconfig_routing_isis_nets_t;
using Lvl = ZEXconfig_routing_isis_lvl_t;
using Lvls = ZEXconfig_routing_isis_lvls_t;
using Iface = ZEXconfig_ip_iface_t;

constexpr uint32_t kLevel1 = ZEXconfig_routing_isis_level_1, kLevel2 = ZEXconfig_routing_isis_level_2,
                   kLevel12 = ZEXconfig_routing_isis_level_1_2;
constexpr uint32_t kAuthNone = 1;
constexpr uint16_t kRefreshMin = 30, kRefreshMax = 900, kLifetime = 1200, kSpfTimeout = 5000;
constexpr uint32_t kNarrowMax = 63, kWideMax = 16777215;

constexpr zex::enums::Entry kStyles[] = {{ZEXconfig_routing_isis_metric_narrow, "narrow"},
                                         {ZEXconfig_routing_isis_metric_wide, "wide"},
                                         {ZEXconfig_routing_isis_metric_transition, "transition"}};
constexpr ZEXconfig_enum_table_t kStylesT = zex::enums::table(kStyles);
constexpr zex::enums::Enum kStyle{&kStylesT, "ZEXconfig_routing_isis_lvl_metric_style_parse",
                                  "%%%s-%s-%s: <%s> unknown IS type: '%s'", "%%%s-%s-%s: <%s> unknown IS type: '%d'"};

// The key of an element name "isis <n>[ vrf <name>]".
struct Key {
    uint32_t process = 0;
    char vrf[32] = {};
};
bool parse_key(const char *name, Key &key) {
    return name && ZEXconfig_routing_common_isis_parse_name(name, &key.process, key.vrf, sizeof key.vrf) == 0;
}

// The search's test: the number, and the VRF name byte for byte.
bool is(const Isis &i, uint32_t process, const char *vrf) {
    return i.process == process && strncmp(i.vrf, vrf, sizeof i.vrf) == 0;
}

// The instance of a level (through its list), or null.
const Isis *instance_of_list(const void *list) {
    const auto *h = static_cast<const ZEXobject_header_t *>(list);
    if (!h || h->type != ZEXconfig_type__routing_isis_lvls) return nullptr;
    const auto *i = static_cast<const Isis *>(h->parent);
    return i && i->hdr.type == ZEXconfig_type__routing_isis ? i : nullptr;
}

// Copies an instance's key into its two levels.
void copy_key(Isis &i) {
    for (Lvl &l : i.lvls.element) {
        l.process = i.process;
        memcpy(l.vrf, i.vrf, sizeof l.vrf);
    }
}

// ---- The reset's users -------------------------------------------------------------

// 1 with the refusal written when something uses the process, 0 when not,
// -1 when an interface name cannot be made.
int used_elsewhere(const ZEXconfig_root_t *root, const Isis &me, ZEXobject_error_description *err, const char *fn) {
    const uint32_t n = me.process;
    const auto *bgps = reinterpret_cast<const ZEXconfig_routing_bgps_t *>(root->routing.bgps);
    for (const ZEXconfig_routing_bgp_t *bgp : bgps->element) {
        if (!ZEXobject_in_use(bgp) || !same_vrf(bgp->id.vrf_instance, field(me.vrf).c_str())) continue;
        for (const ZEXconfig_routing_bgp_af_t *af : bgp->afs.element) {
            if (!ZEXobject_in_use(af)) break;
            if (names_number(af->redist_isises, n))
                return zex::err::write(err, "Process 'ISIS %d' is used for redistribution in process 'BGP %u'", n, bgp->id.as), 1;
        }
    }
    for (const OspfVersion *v : {&kOspf2, &kOspf3})
        for (const Ospf &o : ZEXconfig_routing_ospfs_of_const(root, v->ip_version)->element)
            if (ZEXobject_in_use(&o) && names_number(o.redist_isises, n))
                return zex::err::write(err, "Process 'ISIS %d' is used for redistribution in process '%s %d'", n, v->word,
                                       o.process),
                       1;
    for (const auto &[ipv, word] : {std::pair{kV4, "RIP"}, std::pair{kV6, "RIPng"}})
        if (names_number(ZEXconfig_routing_rip_of_const(root, ipv)->redist_isises, n))
            return zex::err::write(err, "Process 'ISIS %d' is used for redistribution in process '%s'", n, word), 1;
    for (const Isis &other : ZEXconfig_routing_isises_of_const(root)->element)
        if (ZEXobject_in_use(&other) && other.process != n && names_number(other.redist_isises, n))
            return zex::err::write(err, "Process 'ISIS %d' is used for redistribution in process 'ISIS %d'", n, other.process), 1;
    for (const Iface *ip : root->ip_interfaces.ifaces.element) {
        if (!ZEXobject_in_use(ip) || ZEXconfig_ip_iface_isis_of_const(ip)->instance != n) continue;
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        if (ZEXconfig_iface_stringize_desc(&ip->desc, 0, name, sizeof name) != 0)
            return log_err(fn, "ZEXconfig_iface_stringize_desc failed");
        return zex::err::write(err, "ISIS '%d' is used in interface %s", n, name), 1;
    }
    return 0;
}

// ---- Levels -------------------------------------------------------------------------

uint32_t style_max(uint32_t style) {
    switch (style) {
        case ZEXconfig_routing_isis_metric_narrow:
        case ZEXconfig_routing_isis_metric_transition: return kNarrowMax;
        case ZEXconfig_routing_isis_metric_wide: return kWideMax;
        default: return 0;
    }
}

// The metrics of the interfaces of the level's instance under a style.
int metric_style_rule(void *root, const Lvl &lvl, uint32_t style, ZEXobject_error_description *err, const char *fn) {
    const uint32_t max = style_max(style);
    if (!max) {
        ZEX_LOG_DBG("<%s> invalid metric-style %d", fn, static_cast<int>(style));
        return -1;
    }
    const Isises *list = ZEXconfig_routing_isises_of_const(root);
    const int idx = ZEXconfig_routing_isises_search_isis(list, lvl.process, field(lvl.vrf).c_str());
    if (idx < 0) return log_dbg(fn, "ZEXconfig_routing_isises_search_isis failed");
    const Isis &isis = list->element[idx];
    for (const Iface *ip : isis_ifaces(root, isis.process)) {
        const ZEXconfig_ip_iface_isis_t *n = ZEXconfig_ip_iface_isis_of_const(ip);
        const uint32_t circuit = n->circ_type ? n->circ_type : isis.is_type;
        if ((lvl.level == kLevel2 && circuit == kLevel1) || (lvl.level == kLevel1 && circuit == kLevel2)) continue;
        const uint32_t metric = n->lvls.element[lvl.level == kLevel2 ? 1 : 0].metric;
        if (metric >= 1 && metric <= max) continue;
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        if (ZEXconfig_iface_stringize_desc(&ip->desc, 0, name, sizeof name) != 0)
            return log_dbg(fn, "ZEXconfig_iface_stringize_desc failed");
        return zex::err::write(err, "check ISIS '%d': metric %d out of range on %s\navailable range for %s metric-style is %d-%d",
                               isis.process, metric, name, ZEXconfig_routing_isis_lvl_metric_style_stringize(style), 1, max),
               -1;
    }
    return 0;
}

const char *dflt_word(bool is_default) { return is_default ? "default " : ""; }

int refresh_min_rule(const Lvl &l, uint16_t min, ZEXobject_error_description *err) {
    if (min <= l.lsp_refresh_interval_max) return 0;
    return zex::err::write(err,
                           "check ISIS '%d': 'lsp-refresh-interval min' can't change, because %s'lsp-refresh-interval max' = %d. "
                           "Please set 'lsp-refresh-interval max' first",
                           l.process, dflt_word(l.lsp_refresh_interval_max == kRefreshMax), l.lsp_refresh_interval_max),
           -1;
}
int refresh_max_rule(const Lvl &l, uint16_t max, ZEXobject_error_description *err) {
    if (max >= l.lsp_refresh_interval_min) return 0;
    return zex::err::write(err,
                           "check ISIS '%d': 'lsp-refresh-interval max' can't change, because %s'lsp-refresh-interval min' = %d. "
                           "Please set 'lsp-refresh-interval min' first",
                           l.process, dflt_word(l.lsp_refresh_interval_min == kRefreshMin), l.lsp_refresh_interval_min),
           -1;
}

// The argument rules of a 16-bit timer check: 1 goes on with the value.
int u16_value(const char *fn, void *root, void *lvl, const void *value, uint32_t size, ZEXobject_error_description *err,
              uint16_t &v) {
    const int go = value_guard(fn, __LINE__, root, lvl, value, size, err);
    if (go <= 0) return go;
    if (size != sizeof v) return ZEXlog_is_ne(fn, __LINE__, "size", size, sizeof v), -1;
    memcpy(&v, value, sizeof v);
    return 1;
}

int style_parse(const char *t, uint32_t *v) { return ZEXconfig_routing_isis_lvl_metric_style_parse(t, v); }
int is_type_parse(const char *t, uint32_t *v) { return ZEXconfig_routing_isis_is_type_parse(t, v); }
int area_auth_parse(const char *t, uint32_t *v) { return ZEXconfig_routing_isis_area_auth_algorithm_parse(t, v); }
int domain_auth_parse(const char *t, uint32_t *v) { return ZEXconfig_routing_isis_domain_auth_algorithm_parse(t, v); }

// ---- Declarations ---------------------------------------------------------------------

constexpr zex::AttrDecl kLvlAttrs[] = {
    zex::enumeration(ZEX_FIELD(Lvl, metric_style), "metric-style", ZEXconfig_routing_isis_lvl_metric_style_stringize, style_parse)
        .with_check(ZEXconfig_check_routing_isis_lvl_metric_style),
    zex::attr(ZEXOBJ_T_U16, ZEX_FIELD(Lvl, lsp_refresh_interval_min), "lsp-refresh-interval-min")
        .with_check(ZEXconfig_check_routing_isis_lvl_lsp_refresh_interval_min),
    zex::attr(ZEXOBJ_T_U16, ZEX_FIELD(Lvl, lsp_refresh_interval_max), "lsp-refresh-interval-max")
        .with_check(ZEXconfig_check_routing_isis_lvl_lsp_refresh_interval_max),
    zex::attr(ZEXOBJ_T_U16, ZEX_FIELD(Lvl, max_lsp_lifetime), "max-lsp-lifetime"),
    zex::attr(ZEXOBJ_T_U16, ZEX_FIELD(Lvl, spf_timeout), "spf-timeout"),
};
constexpr zex::NodeDecl kLvlDecl = zex::leaf("routing_isis_lvl_ref_init", kLvlAttrs);
int lvls_search_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return ZEXconfig_routing_isis_lvls_search(l, n, r); }
int lvls_alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return ZEXconfig_routing_isis_lvls_alloc(l, n, r); }
constexpr zex::NodeDecl kLvlsDecl = zex::list(
    "routing_isis_lvls_ref_init", ZEXobject_kind_list, ZEXCONFIG_ROUTING_ISIS_LVLS_CNT,
    zex::ElementDecl{sizeof(Lvl), ZEXconfig_routing_isis_lvl_reflection_init, ZEXconfig_routing_isis_lvl_name_get,
                     ZEXconfig_routing_isis_lvl_name_set, nullptr},
    zex::Callbacks{.search = lvls_search_cb, .create = ZEXconfig_routing_isis_lvls_create, .alloc = lvls_alloc_cb});

constexpr zex::NodeDecl kNetDecl = zex::leaf("routing_isis_net_ref_init", {});
int nets_search_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return ZEXconfig_routing_isis_nets_search(l, n, r); }
int nets_alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return ZEXconfig_routing_isis_nets_alloc(l, n, r); }
constexpr zex::NodeDecl kNetsDecl = zex::list(
    "routing_isis_nets_ref_init", ZEXobject_kind_list, ZEXCONFIG_ROUTING_ISIS_NETS_CNT,
    zex::ElementDecl{sizeof(Net), ZEXconfig_routing_isis_net_reflection_init, ZEXconfig_routing_isis_net_name_get,
                     ZEXconfig_routing_isis_net_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_routing_isis_nets_names_get,
                   .search = nets_search_cb,
                   .create = ZEXconfig_routing_isis_nets_create,
                   .alloc = nets_alloc_cb});

constexpr zex::AttrDecl kIsisAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Isis, enable), "enable").with_check(ZEXconfig_check_routing_isis_enable).element_switch(),
    zex::enumeration(ZEX_FIELD(Isis, is_type), "is-type", ZEXconfig_routing_isis_is_type_stringize, is_type_parse),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Isis, hostname_dynamic), "hostname-dynamic"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Isis, ip_reach), "ip-reach"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Isis, ipv6_reach), "ipv6-reach"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Isis, preference), "preference").dflt(static_cast<uint64_t>(-1)),
    zex::enumeration(ZEX_FIELD(Isis, area_auth_algorithm), "area-auth-algorithm",
                     ZEXconfig_routing_isis_area_auth_algorithm_stringize, area_auth_parse)
        .dflt(0),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(Isis, area_auth_key), "area-auth-key").with_check(ZEXconfig_check_routing_isis_area_auth_key),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Isis, area_key_chain), "area-key-chain").with_check(ZEXconfig_check_routing_isis_area_key_chain),
    zex::enumeration(ZEX_FIELD(Isis, domain_auth_algorithm), "domain-auth-algorithm",
                     ZEXconfig_routing_isis_domain_auth_algorithm_stringize, domain_auth_parse),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(Isis, domain_auth_key), "domain-auth-key")
        .with_check(ZEXconfig_check_routing_isis_domain_auth_key),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Isis, domain_key_chain), "domain-key-chain")
        .with_check(ZEXconfig_check_routing_isis_domain_key_chain),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Isis, in_route_map), "in_route_map").with_check(ZEXconfig_check_routing_isis_in_route_map),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Isis, out_route_map), "out_route_map").with_check(ZEXconfig_check_routing_isis_out_route_map),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Isis, in_pl), "in_pl").with_check(ZEXconfig_check_routing_isis_in_pl),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Isis, out_pl), "out_pl").with_check(ZEXconfig_check_routing_isis_out_pl),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Isis, ipv6_in_pl), "ipv6_in_pl").with_check(ZEXconfig_check_routing_isis_ipv6_in_pl),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Isis, ipv6_out_pl), "ipv6_out_pl").with_check(ZEXconfig_check_routing_isis_ipv6_out_pl),
};
constexpr zex::ChildDecl kIsisChildren[] = {
    zex::child(ZEX_FIELD(Isis, nets), "nets", ZEXconfig_routing_isis_nets_reflection_init),
    zex::child(ZEX_FIELD(Isis, lvls), "lvls", ZEXconfig_routing_isis_lvls_reflection_init),
    zex::child(ZEX_FIELD(Isis, redist_connected), "redist_connected", ZEXconfig_routing_redist_connected_reflection_init),
    zex::child(ZEX_FIELD(Isis, redist_static), "redist_static", ZEXconfig_routing_redist_static_reflection_init),
    zex::child(ZEX_FIELD(Isis, redist_rip), "redist_rip", ZEXconfig_routing_redist_rip_reflection_init),
    zex::child(ZEX_FIELD(Isis, ipv6_redist_rip), "ipv6_redist_rip", ZEXconfig_routing_redist_rip_reflection_init),
    zex::child(ZEX_FIELD(Isis, redist_bgps), "redist_bgps", ZEXconfig_routing_redist_bgps_reflection_init),
    zex::child(ZEX_FIELD(Isis, redist_ospfs), "redist_ospfs", ZEXconfig_routing_redist_ospfs_reflection_init),
    zex::child(ZEX_FIELD(Isis, ipv6_redist_bgps), "ipv6_redist_bgps", ZEXconfig_routing_redist_bgps_reflection_init),
    zex::child(ZEX_FIELD(Isis, ipv6_redist_ospfs), "ipv6_redist_ospfs", ZEXconfig_routing_redist_ospfs_reflection_init),
    zex::child(ZEX_FIELD(Isis, redist_isises), "redist_isises", ZEXconfig_routing_redist_isises_reflection_init),
};
constexpr zex::NodeDecl kIsisDecl = zex::map("routing_isis_ref_init", kIsisAttrs, kIsisChildren);
int isises_search_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return ZEXconfig_routing_isises_search(l, n, r); }
int isises_alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) { return ZEXconfig_routing_isises_alloc(l, n, r); }
constexpr zex::NodeDecl kIsisesDecl = zex::list(
    "routing_isises_ref_init", ZEXobject_kind_list, ZEXCONFIG_ROUTING_ISISES_CNT,
    zex::ElementDecl{sizeof(Isis), ZEXconfig_routing_isis_reflection_init, ZEXconfig_routing_isis_name_get,
                     ZEXconfig_routing_isis_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_routing_isises_names_get,
                   .search = isises_search_cb,
                   .create = ZEXconfig_routing_isises_create,
                   .alloc = isises_alloc_cb,
                   .private_ = ZEXconfig_routing_isises_private});

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(routing_isises, kIsisesDecl)
ZEX_REFLECTION_INIT(routing_isis, kIsisDecl)
ZEX_REFLECTION_INIT(routing_isis_nets, kNetsDecl)
ZEX_REFLECTION_INIT(routing_isis_net, kNetDecl)
ZEX_REFLECTION_INIT(routing_isis_lvls, kLvlsDecl)
ZEX_REFLECTION_INIT(routing_isis_lvl, kLvlDecl)

ZEXconfig_routing_isises_t *ZEXconfig_routing_isises_of(void *root) {
    return const_cast<Isises *>(ZEXconfig_routing_isises_of_const(root));
}
const ZEXconfig_routing_isises_t *ZEXconfig_routing_isises_of_const(const void *root) {
    if (!root) return nullptr;
    const ZEXconfig_routing_t &r = as_root(root)->routing;
    static_assert(sizeof(Isises) == sizeof r.isises, "the list fills its place in the routing node");
    return reinterpret_cast<const Isises *>(r.isises);
}

// ---- Instances ----------------------------------------------------------------------

void ZEXconfig_init_routing_isises(void *o, void *parent) {
    init_inline_list<Isises>(o, parent, ZEXconfig_type__routing_isises, ZEXconfig_routing_isises_reflection_init,
                             ZEXconfig_init_routing_isis, __func__, __LINE__);
}

void ZEXconfig_init_routing_isis(void *o, void *parent) {
    if (!init_element(o, parent, ZEXconfig_type__routing_isis, ZEXconfig_routing_isis_reflection_init, __func__, __LINE__)) return;
    auto *i = static_cast<Isis *>(o);
    i->process = 0;
    memset(i->vrf, 0, sizeof i->vrf);
    i->enable = 0;
    i->is_type = kLevel12;
    i->hostname_dynamic = 1;
    i->ip_reach = 1;
    i->ipv6_reach = 0;
    i->preference = -1;
    i->area_auth_algorithm = i->domain_auth_algorithm = kAuthNone;
    ZEXconfig_init_password(&i->area_auth_key);
    ZEXconfig_init_password(&i->domain_auth_key);
    for (char *name : {i->area_key_chain, i->domain_key_chain}) memset(name, 0, sizeof i->area_key_chain);
    for (char *name : {i->in_route_map, i->out_route_map, i->in_pl, i->out_pl, i->ipv6_in_pl, i->ipv6_out_pl})
        memset(name, 0, sizeof i->in_pl);
    ZEXconfig_init_routing_isis_nets(&i->nets, i);
    ZEXconfig_init_routing_isis_lvls(&i->lvls, i);
    ZEXconfig_init_routing_redist_connected(&i->redist_connected, i);
    ZEXconfig_init_routing_redist_static(&i->redist_static, i);
    ZEXconfig_init_routing_redist_rip(&i->redist_rip, i);
    ZEXconfig_init_routing_redist_rip(&i->ipv6_redist_rip, i);
    ZEXconfig_init_routing_redist_bgps(&i->redist_bgps, i);
    ZEXconfig_init_routing_redist_ospfs(&i->redist_ospfs, i);
    ZEXconfig_init_routing_redist_bgps(&i->ipv6_redist_bgps, i);
    ZEXconfig_init_routing_redist_ospfs(&i->ipv6_redist_ospfs, i);
    ZEXconfig_init_routing_redist_isises(&i->redist_isises, i);
}

int ZEXconfig_routing_isises_search(void *list, const char *name, void *root) {
    (void)root;
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    Key key;
    if (!parse_key(name, key)) return -1;
    return zex::og::find(static_cast<const Isises *>(list), [&](const Isis &i) { return is(i, key.process, key.vrf); });
}

int ZEXconfig_routing_isises_search_isis(const void *list, uint32_t number, const char *vrf) {
    if (!given(__func__, __LINE__, {{list, "o"}, {vrf, "vrf"}})) return -1;
    return zex::og::find(static_cast<const Isises *>(list), [&](const Isis &i) { return i.process == number && same_vrf(i.vrf, vrf); });
}

int ZEXconfig_routing_isises_alloc(void *list, const char *name, void *root) {
    (void)name, (void)root;
    if (!given(__func__, __LINE__, {{list, "o"}})) return -1;
    return zex::og::first_free(static_cast<const Isises *>(list));
}

int ZEXconfig_routing_isises_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    Key key;
    if (!parse_key(name, key)) return -1;
    return zex::og::take_inline<Isises>(list, name, root, err, "Maximum number of ISIS instances: %d, delete some first",
                                        __func__, __LINE__);
}

int ZEXconfig_routing_isises_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                       uint32_t *length) {
    (void)root;
    return process_names<Isises>(list, filter, buffer, size, length, __func__);
}

int ZEXconfig_routing_isises_private(void *list, const char *name, uint32_t idx, void *root) {
    (void)root;
    if (!given(__func__, __LINE__, {{list, "o"}})) return -1;
    Key key;
    if (idx >= ZEXCONFIG_ROUTING_ISISES_CNT || !parse_key(name, key)) return -1;
    Isis &i = static_cast<Isises *>(list)->element[idx];
    i.process = key.process;
    memcpy(i.vrf, key.vrf, sizeof i.vrf);
    copy_key(i);
    return 0;
}

const char *ZEXconfig_routing_isis_name_get(const void *isis) {
    return zex::boundary<const char *>(__func__, nullptr, [&]() -> const char * {
        static char name[48];
        if (!given("ZEXconfig_routing_isis_name_get", __LINE__, {{isis, "o"}})) return nullptr;
        const auto *i = static_cast<const Isis *>(isis);
        return ZEXconfig_routing_common_isis_stringize_name(i->process, field(i->vrf).c_str(), name, sizeof name) == 0 ? name : nullptr;
    });
}

int ZEXconfig_routing_isis_name_set(void *isis, const char *name) {
    if (!given(__func__, __LINE__, {{isis, "o"}, {name, "name"}})) return -1;
    Key key;
    if (!parse_key(name, key)) return -1;
    auto *i = static_cast<Isis *>(isis);
    i->process = key.process;
    memcpy(i->vrf, key.vrf, sizeof i->vrf);
    return 0;
}

int ZEXconfig_routing_isis_default(void *isis, void *root, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_routing_isis_default", __LINE__, {{isis, "o"}, {root, "root"}, {err, "err"}})) return -1;
        auto *i = static_cast<Isis *>(isis);
        if (i->hdr.type != ZEXconfig_type__routing_isis) return -1;
        if (used_elsewhere(as_root(root), *i, err, "ZEXconfig_routing_isis_default") != 0) return -1;
        return zex::core::reset_node(i, root, err, ZEXconfig_type__routing_isis, ZEXconfig_init_routing_isis, "ZEXconfig_routing_isis_default");
    });
}

int ZEXconfig_routing_isis_process_is_enabled(const void *root, uint32_t number, const char *vrf) {
    const Isises *l = ZEXconfig_routing_isises_of_const(root);
    return l && zex::og::find(l, [&](const Isis &i) { return i.enable && i.process == number && same_vrf(i.vrf, vrf); }) >= 0 ? 1
                                                                                                                             : 0;
}

int ZEXconfig_routing_isis_is_type_parse(const char *text, uint32_t *value) {
    return ZEXconfig_routing_common_isis_level_parse(text, value);
}
const char *ZEXconfig_routing_isis_is_type_stringize(uint32_t value) { return ZEXconfig_routing_common_isis_level_stringize(value); }
int ZEXconfig_routing_isis_area_auth_algorithm_parse(const char *text, uint32_t *value) {
    return ZEXconfig_routing_common_isis_auth_algorithm_parse(text, value);
}
const char *ZEXconfig_routing_isis_area_auth_algorithm_stringize(uint32_t value) {
    return ZEXconfig_routing_common_isis_auth_algorithm_stringize(value);
}
int ZEXconfig_routing_isis_domain_auth_algorithm_parse(const char *text, uint32_t *value) {
    return ZEXconfig_routing_common_isis_auth_algorithm_parse(text, value);
}
const char *ZEXconfig_routing_isis_domain_auth_algorithm_stringize(uint32_t value) {
    return ZEXconfig_routing_common_isis_auth_algorithm_stringize(value);
}

int ZEXconfig_routing_pl_check_if_used_isises(const void *isises, const char *name, ZEXobject_error_description *err,
                                              uint32_t ip_version) {
    if (!given(__func__, __LINE__, {{isises, "o"}, {name, "name"}, {err, "err"}})) return -1;
    if (ip_version != kV4 && ip_version != kV6) return -1;
    for (const Isis &i : static_cast<const Isises *>(isises)->element) {
        if (!ZEXobject_in_use(&i)) continue;
        const bool v6 = ip_version == kV6;
        if (zex::og::same(v6 ? i.ipv6_in_pl : i.in_pl, name))
            return zex::err::write(err, "cannot delete '%s', it is used by ISIS '%d' as incoming prefix list", name, i.process), 1;
        if (zex::og::same(v6 ? i.ipv6_out_pl : i.out_pl, name))
            return zex::err::write(err, "cannot delete '%s', it is used by ISIS '%d' as outgoing prefix list", name, i.process), 1;
    }
    return 0;
}

int ZEXconfig_routing_route_map_check_if_used_isises(const void *isises, const char *name, ZEXobject_error_description *err) {
    return zex::boundary(__func__, 1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_routing_route_map_check_if_used_isises", __LINE__, {{isises, "o"}, {name, "name"}, {err, "err"}})) return 0;
        for (const Isis &i : static_cast<const Isises *>(isises)->element) {
            if (!ZEXobject_in_use(&i)) continue;
            const ZEXconfig_routing_rm_use_t uses[] = {
                {ZEXconfig_routing_rm_use_attr, &i.in_route_map, "as incoming route map"},
                {ZEXconfig_routing_rm_use_attr, &i.out_route_map, "as outgoing route map"},
                {ZEXconfig_routing_rm_use_redist, &i.redist_static, "in redistribution of static routes"},
                {ZEXconfig_routing_rm_use_redist, &i.redist_connected, "in redistribution of directly connected networks"},
                {ZEXconfig_routing_rm_use_redist, &i.redist_rip, "redistribution of RIP routes"},
                {ZEXconfig_routing_rm_use_redist_bgps, &i.redist_bgps, "in redistribution of BGP"},
                {ZEXconfig_routing_rm_use_redist_bgps, &i.ipv6_redist_bgps, "in redistribution of IPv6 BGP"},
                {ZEXconfig_routing_rm_use_redist_ospfs, &i.redist_ospfs, "in redistribution of OSPF"},
                {ZEXconfig_routing_rm_use_redist_ospfs, &i.ipv6_redist_ospfs, "in redistribution of OSPFv3"},
                {ZEXconfig_routing_rm_use_redist_isises, &i.redist_isises, "in redistribution of ISIS"},
            };
            const std::string user = "ISIS '" + std::to_string(i.process) + "'";
            if (ZEXconfig_routing_route_map_check_uses(name, user.c_str(), uses, std::size(uses), err)) return 1;
        }
        return 0;
    });
}

int ZEXconfig_vrf_users_isises(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_vrf_users_isises", __LINE__, {{root, "root"}, {vrf, "vrf"}, {user, "user"}})) return -1;
        return vrf_user(ZEXconfig_routing_isises_of_const(root), vrf, user, [](const Isis &i, ZEXconfig_vrf_user_t &u) {
            u.number = static_cast<int32_t>(i.process);
            return true;
        });
    });
}

int ZEXconfig_check_routing_isises(ZEXconfigs *cfgs, void *node, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "cfgs"}, {node, "o"}, {err, "err"}})) return -1;
    for (Isis &i : static_cast<Isises *>(node)->element)
        if (ZEXobject_in_use(&i) && ZEXconfig_check_routing_isis(cfgs, &i, err) != 0) return -1;
    return 0;
}

// ---- Network entity titles ---------------------------------------------------------

void ZEXconfig_init_routing_isis_nets(void *o, void *parent) {
    init_inline_list<Nets>(o, parent, ZEXconfig_type__routing_isis_nets, ZEXconfig_routing_isis_nets_reflection_init,
                           ZEXconfig_init_routing_isis_net, __func__, __LINE__);
}
void ZEXconfig_init_routing_isis_net(void *o, void *parent) {
    if (!init_element(o, parent, ZEXconfig_type__routing_isis_net, ZEXconfig_routing_isis_net_reflection_init, __func__, __LINE__))
        return;
    network_nsap_address_init(&static_cast<Net *>(o)->nsap);
}

int ZEXconfig_routing_isis_nets_search(void *list, const char *name, void *root) {
    (void)root;
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    network_nsap_address_t a;
    if (network_nsap_parse_address(name, &a) != 0 || !ZEXconfig_routing_common_isis_nsap_addr_is_valid(&a)) return -1;
    return zex::og::find(static_cast<const Nets *>(list), [&](const Net &n) { return network_nsap_address_cmp(&n.nsap, &a) == 0; });
}

int ZEXconfig_routing_isis_nets_alloc(void *list, const char *name, void *root) {
    (void)name, (void)root;
    if (!given(__func__, __LINE__, {{list, "o"}})) return -1;
    return zex::og::first_free(static_cast<const Nets *>(list));
}

int ZEXconfig_routing_isis_nets_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    network_nsap_address_t a;
    if (network_nsap_parse_address(name, &a) != 0) return zex::err::write(err, "Invalid NSAP address %s", name), -1;
    if (!ZEXconfig_routing_common_isis_nsap_addr_is_valid(&a)) return zex::err::write(err, "NSAP address not in ISIS format"), -1;
    if (ZEXconfig_routing_common_isis_check_system_id(&a, list) != 0)
        return zex::err::write(err, "SystemID in NSAP addresses must match"), -1;
    return zex::og::take_inline<Nets>(list, name, root, err, "Maximum number of NETs: %d, delete some first", __func__, __LINE__);
}

int ZEXconfig_routing_isis_nets_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                          uint32_t *length) {
    (void)root, (void)filter;
    if (!given(__func__, __LINE__, {{list, "o"}, {buffer, "buff_str"}, {size, "buff_size"}, {length, "buff_curr_size"}}))
        return -1;
    for (const Net &n : static_cast<const Nets *>(list)->element) {
        if (!ZEXobject_in_use(&n)) continue;
        const char *text = ZEXconfig_routing_isis_net_name_get(&n);
        if (!text || ZEXconfig_buffer_add(buffer, size, length, text) != 0) return -1;
    }
    return 0;
}

const char *ZEXconfig_routing_isis_net_name_get(const void *net) {
    static char name[51];
    if (!given(__func__, __LINE__, {{net, "o"}})) return nullptr;
    return network_nsap_stringize_address(&static_cast<const Net *>(net)->nsap, name, sizeof name) == 0 ? name : nullptr;
}

int ZEXconfig_routing_isis_net_name_set(void *net, const char *name) {
    if (!given(__func__, __LINE__, {{net, "o"}, {name, "name"}})) return -1;
    return network_nsap_parse_address(name, &static_cast<Net *>(net)->nsap) == 0 ? 0 : -1;
}

int ZEXconfig_routing_isis_net_default(void *net, void *root, ZEXobject_error_description *err) {
    return zex::core::reset_node(net, root, err, ZEXconfig_type__routing_isis_net, ZEXconfig_init_routing_isis_net, __func__);
}

int ZEXconfig_routing_isis_net_is_exist(const void *nets) {
    if (!given(__func__, __LINE__, {{nets, "o"}})) return 0;
    return zex::og::find(static_cast<const Nets *>(nets), [](const Net &) { return true; }) >= 0 ? 1 : 0;
}

int ZEXconfig_routing_common_isis_check_system_id(const network_nsap_address_t *address, const void *nets) {
    if (!given(__func__, __LINE__, {{address, "addr"}, {nets, "nets"}})) return -1;
    const auto *l = static_cast<const Nets *>(nets);
    const int first = zex::og::find(l, [](const Net &) { return true; });
    if (first < 0) return 0;
    return ZEXconfig_routing_common_isis_system_id_cmp(address, &l->element[first].nsap) == 0 ? 0 : -1;
}

int ZEXconfig_check_routing_isis_nets(ZEXconfigs *cfgs, void *nets, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "cfgs"}, {nets, "o"}, {err, "err"}})) return -1;
    for (Net &n : static_cast<Nets *>(nets)->element)
        if (ZEXobject_in_use(&n) && ZEXconfig_check_routing_isis_net(cfgs, &n, err) != 0) return -1;
    return 0;
}
int ZEXconfig_check_routing_isis_net(ZEXconfigs *cfgs, void *net, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "cfgs"}, {net, "o"}, {err, "err"}})) return -1;
    return ZEXconfig_routing_common_isis_nsap_addr_is_valid(&static_cast<const Net *>(net)->nsap) ? 0 : -1;
}

// ---- Levels -------------------------------------------------------------------------

void ZEXconfig_init_routing_isis_lvls(void *o, void *parent) {
    init_inline_list<Lvls>(o, parent, ZEXconfig_type__routing_isis_lvls, ZEXconfig_routing_isis_lvls_reflection_init,
                           ZEXconfig_init_routing_isis_lvl, __func__, __LINE__);
}

// A level takes its number from its slot and the key of its instance, so
// that a level reset leaves it able to find its instance.
void ZEXconfig_init_routing_isis_lvl(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__routing_isis_lvl, ZEXconfig_routing_isis_lvl_reflection_init, __func__,
                          __LINE__))
        return;
    auto *l = static_cast<Lvl *>(o);
    const auto *list = static_cast<const Lvls *>(parent);
    l->level = list && list->hdr.type == ZEXconfig_type__routing_isis_lvls && l == &list->element[1] ? kLevel2 : kLevel1;
    const Isis *i = instance_of_list(parent);
    l->process = i ? i->process : 0;
    if (i) memcpy(l->vrf, i->vrf, sizeof l->vrf);
    else memset(l->vrf, 0, sizeof l->vrf);
    l->metric_style = ZEXconfig_routing_isis_metric_narrow;
    l->lsp_refresh_interval_min = kRefreshMin;
    l->lsp_refresh_interval_max = kRefreshMax;
    l->max_lsp_lifetime = kLifetime;
    l->spf_timeout = kSpfTimeout;
}

int ZEXconfig_routing_isis_lvls_search(void *list, const char *name, void *root) {
    return ZEXconfig_routing_common_parse_lvl_idx(list, name, root, nullptr);
}
int ZEXconfig_routing_isis_lvls_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_parse_lvl_idx(list, name, root, err);
}
int ZEXconfig_routing_isis_lvls_alloc(void *list, const char *name, void *root) {
    return ZEXconfig_routing_common_parse_lvl_idx(list, name, root, nullptr);
}

const char *ZEXconfig_routing_isis_lvl_name_get(const void *lvl) {
    static char name[4];
    if (!given(__func__, __LINE__, {{lvl, "o"}})) return nullptr;
    return ZEXconfig_routing_common_isis_lvl_obj_name_stringize(static_cast<const Lvl *>(lvl)->level, name, sizeof name);
}
int ZEXconfig_routing_isis_lvl_name_set(void *lvl, const char *name) {
    if (!given(__func__, __LINE__, {{lvl, "o"}, {name, "name"}})) return -1;
    const int level = ZEXconfig_routing_common_isis_lvl_obj_name_parse(name);
    if (level < 0) return -1;
    static_cast<Lvl *>(lvl)->level = static_cast<uint8_t>(level);
    return 0;
}

int ZEXconfig_routing_isis_lvl_default(void *lvl, void *root, ZEXobject_error_description *err) {
    return zex::core::reset_node(lvl, root, err, ZEXconfig_type__routing_isis_lvl, ZEXconfig_init_routing_isis_lvl, __func__);
}

int ZEXconfig_routing_isis_lvl_metric_style_parse(const char *text, uint32_t *value) { return zex::enums::parse(kStyle, text, value); }
const char *ZEXconfig_routing_isis_lvl_metric_style_stringize(uint32_t value) {
    return zex::enums::stringize(kStyle, __func__, value);
}

int ZEXconfig_check_routing_isis_lvl_metric_style(void *root, void *lvl, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = value_guard("ZEXconfig_check_routing_isis_lvl_metric_style", __LINE__, root, lvl, value, size, err);
        if (go <= 0) return go;
        if (size != sizeof(uint32_t)) return ZEXlog_is_ne("ZEXconfig_check_routing_isis_lvl_metric_style", __LINE__, "size", size, sizeof(uint32_t)), -1;
        return metric_style_rule(root, *static_cast<const Lvl *>(lvl), zex::core::u32_of(value), err, "ZEXconfig_check_routing_isis_lvl_metric_style");
    });
}

int ZEXconfig_check_routing_isis_lvl_lsp_refresh_interval_min(void *root, void *lvl, const void *value, uint32_t size,
                                                              ZEXobject_error_description *err) {
    uint16_t v = 0;
    const int go = u16_value(__func__, root, lvl, value, size, err, v);
    return go <= 0 ? go : refresh_min_rule(*static_cast<const Lvl *>(lvl), v, err);
}

int ZEXconfig_check_routing_isis_lvl_lsp_refresh_interval_max(void *root, void *lvl, const void *value, uint32_t size,
                                                              ZEXobject_error_description *err) {
    uint16_t v = 0;
    const int go = u16_value(__func__, root, lvl, value, size, err, v);
    return go <= 0 ? go : refresh_max_rule(*static_cast<const Lvl *>(lvl), v, err);
}

int ZEXconfig_check_routing_isis_lvls(ZEXconfigs *cfgs, void *lvls, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "cfgs"}, {lvls, "o"}, {err, "err"}})) return -1;
    for (Lvl &l : static_cast<Lvls *>(lvls)->element)
        if (ZEXconfig_check_routing_isis_lvl(cfgs, &l, err) != 0) return -1;
    return 0;
}

int ZEXconfig_check_routing_isis_lvl(ZEXconfigs *cfgs, void *lvl, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_check_routing_isis_lvl", __LINE__, {{cfgs, "cfgs"}, {lvl, "o"}, {err, "err"}})) return -1;
        ZEXconfig_root_t *root = &cfgs->candidate;
        const auto *l = static_cast<const Lvl *>(lvl);
        if (metric_style_rule(root, *l, l->metric_style, err, "ZEXconfig_check_routing_isis_lvl") != 0)
            return log_dbg("ZEXconfig_check_routing_isis_lvl", "ZEXconfig_check_routing_isis_lvl_metric_style failed");
        if (refresh_min_rule(*l, l->lsp_refresh_interval_min, err) != 0)
            return log_dbg("ZEXconfig_check_routing_isis_lvl", "ZEXconfig_check_routing_isis_lvl_lsp_refresh_interval_min failed");
        if (refresh_max_rule(*l, l->lsp_refresh_interval_max, err) != 0)
            return log_dbg("ZEXconfig_check_routing_isis_lvl", "ZEXconfig_check_routing_isis_lvl_lsp_refresh_interval_max failed");
        if (l->lsp_refresh_interval_max > l->max_lsp_lifetime) {
            zex::err::write(err, "check ISIS '%d': %s'lsp-refresh-interval max' = %d greater than %s'max-lsp-lifetime' = %d", l->process,
                            dflt_word(l->lsp_refresh_interval_max == kRefreshMax), l->lsp_refresh_interval_max,
                            dflt_word(l->max_lsp_lifetime == kLifetime), l->max_lsp_lifetime);
            return log_dbg("ZEXconfig_check_routing_isis_lvl", "lsp-refresh-interval max greater than max-lsp-lifetime");
        }
        return 0;
    });
}

}  // extern "C"
