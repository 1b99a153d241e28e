// OSPF instances: the list under "routing"/"ospfs" keyed by process number
// and VRF, the instance node with its settings and redistribution children,
// the common name, search and create functions that OSPFv3 shares with the
// IP version as argument, the queries over the instances, and the reset that
// refuses while another protocol or an interface names the process.
#include <cinttypes>
#include <cstdio>

#include "core/key_scan.hpp"
#include "igp_internal.hpp"
#include "core/slot_scan.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/routing_bgp.h"
#include "zexconfig/vrfs.h"
#include "boundary.hpp"

using namespace zex::igp;

namespace {

constexpr int kCnt = ZEXCONFIG_ROUTING_OSPFS_CNT;
constexpr uint32_t kMaxPathsInitial = 16, kReferenceBandwidthInitial = 100000;

// The process number and VRF of an element name "ospf <n>[ vrf <name>]".
struct Key {
    uint32_t process = 0;
    char vrf[32] = {};
};

// 0 with the key; -1 for a name without a number (nothing logged) or a
// number outside 1..65535 (logged as a programming error).
int parse_key(const char *name, Key &key, const char *fn, int line) {
    int number = 0;
    const int fields = zex::core::KeyScan(name).lit("ospf ").num(number).lit(" vrf ").word(key.vrf).result();
    if (fields < 1) return -1;
    if (number < static_cast<int>(kProcessMin) || number > static_cast<int>(kProcessMax))
        return ZEXlog_out_of_range(fn, line, "id", kProcessMin, number, kProcessMax), -1;
    key.process = static_cast<uint32_t>(number);
    if (fields < 2) key.vrf[0] = 0;
    return 0;
}

bool is(const Ospf &o, uint32_t process, const char *vrf) { return o.process == process && same_vrf(o.vrf, vrf); }

// ---- The reset's reference checks -------------------------------------------------

// 1 with the refusal written when something outside the instance uses its
// process number, 0 when nothing does, -1 when a text cannot be made.
int used_elsewhere(const OspfVersion &v, const ZEXconfig_root_t *root, const Ospf &o, ZEXobject_error_description *err,
                   const char *fn) {
    const Ospfs *ospfs = ZEXconfig_routing_ospfs_of_const(root, v.ip_version);
    for (const Ospf &other : ospfs->element)
        if (ZEXobject_in_use(&other) && other.process != o.process && names_number(other.redist_ospfs, o.process))
            return zex::err::write(err, "Process 'OSPF %d' is used for redistribution in process 'OSPF %d'", o.process,
                                   other.process),
                   1;
    const uint32_t af_type =
        v.ip_version == kV6 ? ZEXconfig_routing_bgp_af_type_ipv6_unicast : ZEXconfig_routing_bgp_af_type_ipv4_unicast;
    const auto *bgps = reinterpret_cast<const ZEXconfig_routing_bgps_t *>(root->routing.bgps);
    for (const ZEXconfig_routing_bgp_t *bgp : bgps->element) {
        if (!ZEXobject_in_use(bgp) || !same_vrf(bgp->id.vrf_instance, o.vrf)) continue;
        for (const ZEXconfig_routing_bgp_af_t *af : bgp->afs.element) {
            if (!ZEXobject_in_use(af)) break;
            if (af->af_type == af_type && names_number(af->redist_ospfs, o.process))
                return zex::err::write(err, "Process 'OSPF %d' is used for redistribution in process 'BGP %d'", o.process,
                                       bgp->id.as),
                       1;
        }
    }
    if (names_number(ZEXconfig_routing_rip_of_const(root, v.ip_version)->redist_ospfs, o.process))
        return zex::err::write(err, "Process 'OSPF %d' is used for redistribution in process RIP", o.process), 1;
    for (const ZEXconfig_routing_isis_t &isis : ZEXconfig_routing_isises_of_const(root)->element)
        if (ZEXobject_in_use(&isis) && same_vrf(isis.vrf, o.vrf) &&
            names_number(v.ip_version == kV6 ? isis.ipv6_redist_ospfs : isis.redist_ospfs, o.process))
            return zex::err::write(err, "Process 'OSPF %d' is used for redistribution in process 'ISIS %d'", o.process, isis.process),
                   1;
    const auto &ifaces = root->ip_interfaces.ifaces;
    for (const ZEXconfig_ip_iface_t *ip : ifaces.element) {
        if (!ZEXobject_in_use(ip)) continue;
        char vrf[ZEXCONFIG_VRF_NAME_SIZE];
        if (ZEXconfig_get_vrf_instance_name_by_desc(root, &ip->desc, vrf, sizeof vrf) != 0)
            return log_err(fn, "ZEXconfig_get_vrf_instance_name_by_desc failed");
        uint32_t process;
        ZEXconfig_dot_decimal_t area;
        iface_ospf_key(ip, v.ip_version, process, area);
        if (!process || process != o.process || !same_vrf(vrf, o.vrf)) continue;
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        if (ZEXconfig_iface_stringize_desc(&ip->desc, 0, name, sizeof name) != 0)
            return log_err(fn, "ZEXconfig_iface_stringize_desc failed");
        return zex::err::write(err, "Process '%s %d' is used in interface %s", v.word, o.process, name), 1;
    }
    return 0;
}

// What one version's instance functions call of the version's other nodes.
struct InstanceFamily {
    const OspfVersion *ver;
    ZEXobject_reflection_init_fn ospfs_ref, ospf_ref;
    void (*ospf_init)(void *, void *);
    void (*summaries_init)(void *, void *);
    void (*networks_init)(void *, void *);
    int (*vlink_default)(void *, void *, ZEXobject_error_description *, uint32_t);
    int (*area_default)(void *, void *, ZEXobject_error_description *, uint32_t);
};
extern const InstanceFamily kInstances2, kInstances3;

void instance_init(const InstanceFamily &f, void *o, void *parent, const char *fn) {
    if (!init_element(o, parent, f.ver->instance, f.ospf_ref, fn, __LINE__)) return;
    auto *r = static_cast<Ospf *>(o);
    r->enable = r->opaque_lsa_disable = r->compatible_rfc1583 = 0;
    r->preference = -1;
    r->maximum_paths = kMaxPathsInitial;
    r->in_pl[0] = r->out_pl[0] = 0;
    memset(r->vrf, 0, sizeof r->vrf);
    r->graceful_restart = 0;
    r->graceful_restart_time = 0;
    r->inherit_bgp_metric = 0;
    ZEXconfig_init_bandwidth(&r->reference_bandwidth, kReferenceBandwidthInitial, 0);
    ZEXconfig_init_ip_source(&r->router_id);
    ZEXconfig_init_routing_redist_connected(&r->redist_connected, r);
    ZEXconfig_init_routing_redist_static(&r->redist_static, r);
    ZEXconfig_init_routing_redist_rip(&r->redist_rip, r);
    ZEXconfig_init_routing_redist_bgps(&r->redist_bgps, r);
    ZEXconfig_init_routing_redist_ospfs(&r->redist_ospfs, r);
    ZEXconfig_init_routing_redist_isises(&r->redist_isises, r);
    f.summaries_init(&r->summaries, r);
    f.networks_init(&r->networks, r);
    r->process = 0;
}

int instance_reset(const InstanceFamily &f, void *ospf, void *root, ZEXobject_error_description *err, const char *fn) {
    if (!given(fn, __LINE__, {{ospf, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *o = static_cast<Ospf *>(ospf);
    const uint32_t ipv = f.ver->ip_version;
    if (o->hdr.type != f.ver->instance) return -1;
    if (used_elsewhere(*f.ver, as_root(root), *o, err, fn) != 0) return -1;
    // The instance's virtual links and areas go first, each area behind its
    // own guards; what was reset before a refusal stays reset.
    for (ZEXconfig_routing_ospf_vlink_t &v : ZEXconfig_routing_ospf_vlinks_of(root, ipv)->element)
        if (ZEXobject_in_use(&v) && v.process == o->process && same_vrf(v.vrf, o->vrf) && f.vlink_default(&v, root, err, 2) != 0)
            return -1;
    for (ZEXconfig_routing_ospf_area_t &a : ZEXconfig_routing_ospf_areas_of(root, ipv)->element)
        if (ZEXobject_in_use(&a) && a.process == o->process && same_vrf(a.vrf, o->vrf) && f.area_default(&a, root, err, 2) != 0)
            return -1;
    void *parent = o->hdr.parent;
    ZEXobject_clear(o, root, err);
    f.ospf_init(o, parent);
    return 0;
}

int vrf_users(uint32_t ip_version, const void *root, const char *vrf, struct ZEXconfig_vrf_user *user, const char *fn) {
    return zex::boundary(fn, -1, [&]() -> int {
        if (!given(fn, __LINE__, {{root, "root"}, {vrf, "vrf"}, {user, "user"}})) return -1;
        return vrf_user(ZEXconfig_routing_ospfs_of_const(root, ip_version), vrf, user, [](const Ospf &o, ZEXconfig_vrf_user_t &u) {
            u.number = static_cast<int32_t>(o.process);
            return true;
        });
    });
}

int search_by_id(const void *list, uint32_t number, const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}})) return -1;
    if (number < kProcessMin || number > kProcessMax)
        return ZEXlog_out_of_range(fn, __LINE__, "id", kProcessMin, number, kProcessMax), -1;
    return zex::og::find(static_cast<const Ospfs *>(list), [&](const Ospf &o) { return o.process == number; });
}

}  // namespace


// The descriptors and the C entry points of one version: v is "ospf" or
// "ipv6_ospf", F its family table; OSPF alone has opaque-lsa-disable, and
// the versions keep the graceful-restart time under keys of their own.
#define ZEX_OSPF_INSTANCES(v, F, GR_ATTR, GR_TIME_KEY, ...)                                                           \
    namespace {                                                                                                      \
    constexpr zex::AttrDecl k_##v##_attrs[] = {                                                                      \
        zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Ospf, enable), "enable").with_check(ZEXconfig_check_routing_##v##_enable).element_switch(), \
        __VA_OPT__(__VA_ARGS__, )                                                                                    \
        zex::attr(ZEXOBJ_T_IP_SOURCE, ZEX_FIELD(Ospf, router_id), "router-id"),                                      \
        zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Ospf, compatible_rfc1583), "compatible_rfc1583"),                         \
        zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Ospf, in_route_map), "in_route_map")                                      \
            .with_check(ZEXconfig_check_routing_##v##_in_route_map).reference(),                                     \
        zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Ospf, out_route_map), "out_route_map")                                    \
            .with_check(ZEXconfig_check_routing_##v##_out_route_map),                                                \
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Ospf, preference), "preference")                                           \
            .dflt(static_cast<uint64_t>(-1))                                                                         \
            .with_check(ZEXconfig_check_routing_##v##_preference),                                                   \
        zex::attr(ZEXOBJ_T_U8, ZEX_FIELD(Ospf, maximum_paths), "maximum-paths")                                      \
            .with_check(ZEXconfig_check_routing_##v##_maximum_paths),                                                \
        zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Ospf, inherit_bgp_metric), "inherit-bgp-metric"),                         \
        zex::attr(ZEXOBJ_T_BANDWIDTH, ZEX_FIELD(Ospf, reference_bandwidth), "reference-bandwidth")                   \
            .with_check(ZEXconfig_check_routing_##v##_reference_bandwidth),                                          \
        zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Ospf, in_pl), "in_pl")                                                    \
            .with_check(ZEXconfig_check_routing_##v##_in_pl)                                                         \
            .reference(),                                                                                            \
        zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Ospf, out_pl), "out_pl")                                                  \
            .with_check(ZEXconfig_check_routing_##v##_out_pl)                                                        \
            .reference(),                                                                                            \
        GR_ATTR,                                                                                                     \
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Ospf, graceful_restart_time), GR_TIME_KEY).dflt(0),                        \
    };                                                                                                               \
    constexpr zex::ChildDecl k_##v##_children[] = {                                                                  \
        zex::child(ZEX_FIELD(Ospf, redist_connected), "redist_connected",                                            \
                   ZEXconfig_routing_redist_connected_reflection_init),                                              \
        zex::child(ZEX_FIELD(Ospf, redist_static), "redist_static", ZEXconfig_routing_redist_static_reflection_init), \
        zex::child(ZEX_FIELD(Ospf, redist_rip), "redist_rip", ZEXconfig_routing_redist_rip_reflection_init),         \
        zex::child(ZEX_FIELD(Ospf, redist_bgps), "redist_bgps", ZEXconfig_routing_redist_bgps_reflection_init),      \
        zex::child(ZEX_FIELD(Ospf, redist_ospfs), "redist_ospfs", ZEXconfig_routing_redist_ospfs_reflection_init),   \
        zex::child(ZEX_FIELD(Ospf, redist_isises), "redist_isises", ZEXconfig_routing_redist_isises_reflection_init), \
        zex::child(ZEX_FIELD(Ospf, summaries), "summaries", ZEXconfig_routing_##v##_summaries_reflection_init),      \
        zex::child(ZEX_FIELD(Ospf, networks), "networks", ZEXconfig_routing_##v##_networks_reflection_init),         \
    };                                                                                                               \
    constexpr zex::NodeDecl k_##v##_decl = zex::map("routing_" #v "_ref_init", k_##v##_attrs, k_##v##_children);     \
    int v##s_search_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {                             \
        return ZEXconfig_routing_##v##s_search(l, n, r);                                                             \
    }                                                                                                                \
    int v##s_alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {                              \
        return ZEXconfig_routing_##v##s_alloc(l, n, r);                                                              \
    }                                                                                                                \
    constexpr zex::NodeDecl k_##v##s_decl = zex::list(                                                               \
        "routing_" #v "s_ref_init", ZEXobject_kind_list, kCnt,                                                       \
        zex::ElementDecl{sizeof(Ospf), ZEXconfig_routing_##v##_reflection_init, ZEXconfig_routing_##v##_name_get,    \
                         ZEXconfig_routing_##v##_name_set, nullptr},                                                 \
        zex::Callbacks{.names_get = ZEXconfig_routing_##v##s_names_get,                                              \
                       .search = v##s_search_cb,                                                                     \
                       .create = ZEXconfig_routing_##v##s_create,                                                    \
                       .alloc = v##s_alloc_cb});                                                                     \
    }                                                                                                                \
    extern "C" {                                                                                                     \
    ZEX_REFLECTION_INIT(routing_##v##s, k_##v##s_decl)                                                               \
    ZEX_REFLECTION_INIT(routing_##v, k_##v##_decl)                                                                   \
    void ZEXconfig_init_routing_##v##s(void *o, void *parent) {                                                      \
        init_inline_list<Ospfs>(o, parent, ZEXconfig_type__routing_##v##s, ZEXconfig_routing_##v##s_reflection_init, \
                                ZEXconfig_init_routing_##v, __func__, __LINE__);                                     \
    }                                                                                                                \
    void ZEXconfig_init_routing_##v(void *o, void *parent) { instance_init(F, o, parent, __func__); }                 \
    int ZEXconfig_routing_##v##s_search(void *list, const char *name, void *root) {                                  \
        return ZEXconfig_routing_common_ospfs_search_ospf(list, name, root, F.ver->ip_version);                      \
    }                                                                                                                \
    int ZEXconfig_routing_##v##s_create(void *list, const char *name, void *root, ZEXobject_error_description *err) { \
        return ZEXconfig_routing_common_ospfs_create_ospf(list, name, root, err, F.ver->ip_version);                 \
    }                                                                                                                \
    int ZEXconfig_routing_##v##s_alloc(void *list, const char *name, void *root) {                                   \
        return ZEXconfig_routing_common_ospfs_alloc_ospf(list, name, root, F.ver->ip_version);                       \
    }                                                                                                                \
    const char *ZEXconfig_routing_##v##_name_get(const void *ospf) {                                                 \
        return ZEXconfig_routing_common_ospf_name_get(ospf, F.ver->ip_version);                                      \
    }                                                                                                                \
    int ZEXconfig_routing_##v##_name_set(void *ospf, const char *name) {                                             \
        return ZEXconfig_routing_common_ospf_name_set(ospf, name, F.ver->ip_version);                                \
    }                                                                                                                \
    int ZEXconfig_routing_##v##s_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size, \
                                           uint32_t *length) {                                                       \
        (void)root;                                                                                                  \
        return process_names<Ospfs>(list, filter, buffer, size, length, __func__);                                              \
    }                                                                                                                \
    int ZEXconfig_vrf_users_##v##s(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user) {             \
        return vrf_users(F.ver->ip_version, root, vrf, user, __func__);                                              \
    }                                                                                                                \
    int ZEXconfig_routing_##v##s_search_ospf_by_id(const void *list, uint32_t number) {                              \
        return search_by_id(list, number, __func__);                                                                 \
    }                                                                                                                \
    int ZEXconfig_routing_##v##_default(void *ospf, void *root, ZEXobject_error_description *err) {                  \
        return instance_reset(F, ospf, root, err, __func__);                                                         \
    }                                                                                                                \
    }
// Makes ZEXconfig_init_routing_ospfs, ZEXconfig_routing_ospf_default, ZEXconfig_routing_ospf_name_get,
// ZEXconfig_routing_ospf_name_set, ZEXconfig_routing_ospfs_alloc, ZEXconfig_routing_ospfs_create,
// ZEXconfig_routing_ospfs_names_get, ZEXconfig_routing_ospfs_search, ZEXconfig_vrf_users_ospfs.
ZEX_OSPF_INSTANCES(ospf, kInstances2,
                   zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Ospf, graceful_restart), "graceful-restart")
                       .with_check(ZEXconfig_check_routing_ospf_graceful_restart),
                   "graceful-restart-time",
                   zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Ospf, opaque_lsa_disable), "opaque-lsa-disable")
                       .with_check(ZEXconfig_check_routing_ospf_opaque_lsa_disable))
// The router's files carry the OSPFv3 restart time under "raceful-restart-time".
// Makes ZEXconfig_init_routing_ipv6_ospfs, ZEXconfig_routing_ipv6_ospf_default, ZEXconfig_routing_ipv6_ospf_name_get,
// ZEXconfig_routing_ipv6_ospf_name_set, ZEXconfig_routing_ipv6_ospfs_alloc, ZEXconfig_routing_ipv6_ospfs_create,
// ZEXconfig_routing_ipv6_ospfs_names_get, ZEXconfig_routing_ipv6_ospfs_search,
// ZEXconfig_routing_ipv6_ospfs_search_ospf_by_id, ZEXconfig_vrf_users_ipv6_ospfs.
ZEX_OSPF_INSTANCES(ipv6_ospf, kInstances3, zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Ospf, graceful_restart), "graceful-restart"),
                   "raceful-restart-time")
#undef ZEX_OSPF_INSTANCES

namespace {

const InstanceFamily kInstances2{&kOspf2,
                                 ZEXconfig_routing_ospfs_reflection_init,
                                 ZEXconfig_routing_ospf_reflection_init,
                                 ZEXconfig_init_routing_ospf,
                                 ZEXconfig_init_routing_ospf_summaries,
                                 ZEXconfig_init_routing_ospf_networks,
                                 ZEXconfig_routing_ospf_vlink_default,
                                 ZEXconfig_routing_ospf_area_default};
const InstanceFamily kInstances3{&kOspf3,
                                 ZEXconfig_routing_ipv6_ospfs_reflection_init,
                                 ZEXconfig_routing_ipv6_ospf_reflection_init,
                                 ZEXconfig_init_routing_ipv6_ospf,
                                 ZEXconfig_init_routing_ipv6_ospf_summaries,
                                 ZEXconfig_init_routing_ipv6_ospf_networks,
                                 ZEXconfig_routing_ipv6_ospf_vlink_default,
                                 ZEXconfig_routing_ipv6_ospf_area_default};

}  // namespace

const OspfVersion *zex::igp::ospf_version(uint32_t ip_version, const char *fn) {
    if (!network_ip_version_is_valid(ip_version) || (ip_version != kV4 && ip_version != kV6)) {
        ZEX_LOG_DBG("<%s> Incorrect version: %u", fn, ip_version);
        return nullptr;
    }
    return ip_version == kV4 ? &kOspf2 : &kOspf3;
}

extern "C" {

ZEXconfig_routing_ospfs_t *ZEXconfig_routing_ospfs_of(void *root, uint32_t ip_version) {
    return const_cast<ZEXconfig_routing_ospfs_t *>(ZEXconfig_routing_ospfs_of_const(root, ip_version));
}
const ZEXconfig_routing_ospfs_t *ZEXconfig_routing_ospfs_of_const(const void *root, uint32_t ip_version) {
    if (!root) return nullptr;
    const ZEXconfig_routing_t &r = as_root(root)->routing;
    return by_version<Ospfs>(ip_version, r.ospfs, r.ipv6_ospfs);
}

// ---- The common layer ------------------------------------------------------------

const char *ZEXconfig_routing_common_ospf_name_get(const void *ospf, uint32_t ip_version) {
    return zex::boundary<const char *>(__func__, nullptr, [&]() -> const char * {
        static char name[53];
        if (!given("ZEXconfig_routing_common_ospf_name_get", __LINE__, {{ospf, "o"}})) return nullptr;
        if (!ospf_version(ip_version, "ZEXconfig_routing_common_ospf_name_get")) return nullptr;
        const auto *o = static_cast<const Ospf *>(ospf);
        const std::string vrf = field(o->vrf);
        const int n = vrf.empty() ? snprintf(name, sizeof name, "ospf %d", static_cast<int>(o->process))
                                  : snprintf(name, sizeof name, "ospf %d vrf %s", static_cast<int>(o->process), vrf.c_str());
        return n > 0 && static_cast<size_t>(n) < sizeof name ? name : nullptr;
    });
}

int ZEXconfig_routing_common_ospf_name_set(void *ospf, const char *name, uint32_t ip_version) {
    if (!given(__func__, __LINE__, {{ospf, "o"}, {name, "name"}})) return -1;
    if (!ospf_version(ip_version, __func__)) return -1;
    Key key;
    if (parse_key(name, key, __func__, __LINE__) != 0) return -1;
    auto *o = static_cast<Ospf *>(ospf);
    o->process = key.process;
    zex::og::copy_cut(o->vrf, key.vrf);
    return 0;
}

int ZEXconfig_routing_common_ospfs_search_ospf(void *list, const char *name, void *root, uint32_t ip_version) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    (void)root;
    if (!ospf_version(ip_version, __func__)) return -1;
    Key key;
    if (parse_key(name, key, __func__, __LINE__) != 0) return -1;
    return zex::og::find(static_cast<const Ospfs *>(list), [&](const Ospf &o) { return is(o, key.process, key.vrf); });
}

int ZEXconfig_routing_common_ospfs_create_ospf(void *list, const char *name, void *root, ZEXobject_error_description *err,
                                               uint32_t ip_version) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    if (!ospf_version(ip_version, __func__)) return -1;
    Key key;
    if (parse_key(name, key, __func__, __LINE__) != 0) return -1;
    if (key.vrf[0] && ZEXconfig_vrfs_search(&as_root(root)->vrfs, key.vrf, root, err) < 0)
        return zex::err::write(err, "VRF '%s' does not exist", key.vrf), -1;
    return zex::og::take_inline<Ospfs>(list, name, root, err, "Maximum number of OSPF instances: %d, delete some first",
                                       __func__, __LINE__);
}

int ZEXconfig_routing_common_ospfs_alloc_ospf(void *list, const char *name, void *root, uint32_t ip_version) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    (void)root;
    if (!ospf_version(ip_version, __func__)) return -1;
    return zex::og::first_free(static_cast<const Ospfs *>(list));
}

int ZEXconfig_routing_ospf_process_is_enabled(const void *root, uint32_t ip_version, uint32_t number, const char *vrf) {
    const Ospfs *l = ZEXconfig_routing_ospfs_of_const(root, ip_version);
    return l && zex::og::find(l, [&](const Ospf &o) { return o.enable && is(o, number, vrf); }) >= 0 ? 1 : 0;
}

int ZEXconfig_routing_ospfs_vrfs_get(void *root, void *list, const char *text, char **buffer, uint32_t *size,
                                     uint32_t *length) {
    if (!given(__func__, __LINE__, {{root, "root"}, {list, "o"}, {buffer, "buff_str"}, {size, "buff_size"}, {length, "buff_curr_size"}}))
        return -1;
    uint32_t number = 0;
    if (!text || zex::core::KeyScan(text).skip_word().num(number).count() != 1) number = 0;
    const auto *l = static_cast<const Ospfs *>(list);
    for (const ZEXconfig_vrf_t &vrf : as_root(root)->vrfs.element) {
        if (!ZEXobject_in_use(&vrf) || lh_netns_is_default(vrf.name)) continue;
        const bool used = zex::og::find(l, [&](const Ospf &o) {
                              return o.vrf[0] && same_vrf(o.vrf, vrf.name) && (!number || o.process == number);
                          }) >= 0;
        if (used && ZEXconfig_buffer_add(buffer, size, length, vrf.name) != 0) return -1;
    }
    return 0;
}

int ZEXconfig_ospf_networks_get_count(const void *root, uint32_t ip_version) {
    if (!given(__func__, __LINE__, {{root, "root"}})) return -1;
    if (!ospf_version(ip_version, __func__)) return -1;
    int count = 0;
    for (const Ospf &o : ZEXconfig_routing_ospfs_of_const(root, ip_version)->element) {
        if (!ZEXobject_in_use(&o)) continue;
        for (size_t i = zex::core::next_slot_set(o.networks, 0); i < static_cast<size_t>(ZEXCONFIG_ROUTING_OSPF_NETWORKS_CNT);
             i = zex::core::next_slot_set(o.networks, i + 1))
            if (ZEXobject_in_use(o.networks.element[i])) ++count;
    }
    return count;
}

}  // extern "C"
