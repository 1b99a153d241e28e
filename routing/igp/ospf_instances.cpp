// OSPF instances: the list under "routing"/"ospfs" keyed by process number
// and VRF, the instance node with its settings and redistribution children,
// the common name, search and create functions that OSPFv3 shares with the
// IP version as argument, the queries over the instances, and the reset that
// refuses while another protocol or an interface names the process.
#include <array>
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

// One version's traits: its table, the attributes that only it has, the key
// it keeps the graceful-restart time under, and the entry points that its
// declarations and bodies name.
struct Instances2 {
    static constexpr const OspfVersion &ver = kOspf2;
    static constexpr uint32_t ospfs_type = ZEXconfig_type__routing_ospfs;
    static constexpr const char *ospfs_build = "routing_ospfs_ref_init", *ospf_build = "routing_ospf_ref_init";
    // after "enable"
    static constexpr std::array<zex::AttrDecl, 1> own = {
        zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Ospf, opaque_lsa_disable), "opaque-lsa-disable")
            .with_check(ZEXconfig_check_routing_ospf_opaque_lsa_disable)};
    static constexpr zex::AttrDecl graceful_restart = zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Ospf, graceful_restart), "graceful-restart")
                                                           .with_check(ZEXconfig_check_routing_ospf_graceful_restart);
    static constexpr const char *graceful_restart_time_key = "graceful-restart-time";
    static constexpr auto ospfs_ref = ZEXconfig_routing_ospfs_reflection_init;
    static constexpr auto ospf_ref = ZEXconfig_routing_ospf_reflection_init;
    static constexpr auto ospf_init = ZEXconfig_init_routing_ospf;
    static constexpr auto summaries_init = ZEXconfig_init_routing_ospf_summaries;
    static constexpr auto networks_init = ZEXconfig_init_routing_ospf_networks;
    static constexpr auto vlink_default = ZEXconfig_routing_ospf_vlink_default;
    static constexpr auto area_default = ZEXconfig_routing_ospf_area_default;
    static constexpr auto summaries_ref = ZEXconfig_routing_ospf_summaries_reflection_init;
    static constexpr auto networks_ref = ZEXconfig_routing_ospf_networks_reflection_init;
    static constexpr auto check_enable = ZEXconfig_check_routing_ospf_enable;
    static constexpr auto check_in_route_map = ZEXconfig_check_routing_ospf_in_route_map;
    static constexpr auto check_out_route_map = ZEXconfig_check_routing_ospf_out_route_map;
    static constexpr auto check_preference = ZEXconfig_check_routing_ospf_preference;
    static constexpr auto check_maximum_paths = ZEXconfig_check_routing_ospf_maximum_paths;
    static constexpr auto check_reference_bandwidth = ZEXconfig_check_routing_ospf_reference_bandwidth;
    static constexpr auto check_in_pl = ZEXconfig_check_routing_ospf_in_pl;
    static constexpr auto check_out_pl = ZEXconfig_check_routing_ospf_out_pl;
    static constexpr auto name_get = ZEXconfig_routing_ospf_name_get;
    static constexpr auto name_set = ZEXconfig_routing_ospf_name_set;
    static constexpr auto ospfs_names = ZEXconfig_routing_ospfs_names_get;
    static constexpr auto ospfs_search = ZEXconfig_routing_ospfs_search;
    static constexpr auto ospfs_create = ZEXconfig_routing_ospfs_create;
    static constexpr auto ospfs_alloc = ZEXconfig_routing_ospfs_alloc;
};
// The router's files carry the OSPFv3 restart time under "raceful-restart-time".
struct Instances3 {
    static constexpr const OspfVersion &ver = kOspf3;
    static constexpr uint32_t ospfs_type = ZEXconfig_type__routing_ipv6_ospfs;
    static constexpr const char *ospfs_build = "routing_ipv6_ospfs_ref_init", *ospf_build = "routing_ipv6_ospf_ref_init";
    static constexpr std::array<zex::AttrDecl, 0> own{};
    static constexpr zex::AttrDecl graceful_restart = zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Ospf, graceful_restart), "graceful-restart");
    static constexpr const char *graceful_restart_time_key = "raceful-restart-time";
    static constexpr auto ospfs_ref = ZEXconfig_routing_ipv6_ospfs_reflection_init;
    static constexpr auto ospf_ref = ZEXconfig_routing_ipv6_ospf_reflection_init;
    static constexpr auto ospf_init = ZEXconfig_init_routing_ipv6_ospf;
    static constexpr auto summaries_init = ZEXconfig_init_routing_ipv6_ospf_summaries;
    static constexpr auto networks_init = ZEXconfig_init_routing_ipv6_ospf_networks;
    static constexpr auto vlink_default = ZEXconfig_routing_ipv6_ospf_vlink_default;
    static constexpr auto area_default = ZEXconfig_routing_ipv6_ospf_area_default;
    static constexpr auto summaries_ref = ZEXconfig_routing_ipv6_ospf_summaries_reflection_init;
    static constexpr auto networks_ref = ZEXconfig_routing_ipv6_ospf_networks_reflection_init;
    static constexpr auto check_enable = ZEXconfig_check_routing_ipv6_ospf_enable;
    static constexpr auto check_in_route_map = ZEXconfig_check_routing_ipv6_ospf_in_route_map;
    static constexpr auto check_out_route_map = ZEXconfig_check_routing_ipv6_ospf_out_route_map;
    static constexpr auto check_preference = ZEXconfig_check_routing_ipv6_ospf_preference;
    static constexpr auto check_maximum_paths = ZEXconfig_check_routing_ipv6_ospf_maximum_paths;
    static constexpr auto check_reference_bandwidth = ZEXconfig_check_routing_ipv6_ospf_reference_bandwidth;
    static constexpr auto check_in_pl = ZEXconfig_check_routing_ipv6_ospf_in_pl;
    static constexpr auto check_out_pl = ZEXconfig_check_routing_ipv6_ospf_out_pl;
    static constexpr auto name_get = ZEXconfig_routing_ipv6_ospf_name_get;
    static constexpr auto name_set = ZEXconfig_routing_ipv6_ospf_name_set;
    static constexpr auto ospfs_names = ZEXconfig_routing_ipv6_ospfs_names_get;
    static constexpr auto ospfs_search = ZEXconfig_routing_ipv6_ospfs_search;
    static constexpr auto ospfs_create = ZEXconfig_routing_ipv6_ospfs_create;
    static constexpr auto ospfs_alloc = ZEXconfig_routing_ipv6_ospfs_alloc;
};

template <class V>
void instance_init(void *o, void *parent, const char *fn) {
    if (!init_element(o, parent, V::ver.instance, V::ospf_ref, fn, __LINE__)) return;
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
    V::summaries_init(&r->summaries, r);
    V::networks_init(&r->networks, r);
    r->process = 0;
}

template <class V>
int instance_reset(void *ospf, void *root, ZEXobject_error_description *err, const char *fn) {
    if (!given(fn, __LINE__, {{ospf, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *o = static_cast<Ospf *>(ospf);
    const uint32_t ipv = V::ver.ip_version;
    if (o->hdr.type != V::ver.instance) return -1;
    if (used_elsewhere(V::ver, as_root(root), *o, err, fn) != 0) return -1;
    // The instance's virtual links and areas go first, each area behind its
    // own guards; what was reset before a refusal stays reset.
    for (ZEXconfig_routing_ospf_vlink_t &v : ZEXconfig_routing_ospf_vlinks_of(root, ipv)->element)
        if (ZEXobject_in_use(&v) && v.process == o->process && same_vrf(v.vrf, o->vrf) && V::vlink_default(&v, root, err, 2) != 0)
            return -1;
    for (ZEXconfig_routing_ospf_area_t &a : ZEXconfig_routing_ospf_areas_of(root, ipv)->element)
        if (ZEXobject_in_use(&a) && a.process == o->process && same_vrf(a.vrf, o->vrf) && V::area_default(&a, root, err, 2) != 0)
            return -1;
    void *parent = o->hdr.parent;
    ZEXobject_clear(o, root, err);
    V::ospf_init(o, parent);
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

// ---- The declarations of one version ---------------------------------------------

template <class V>
constexpr auto instance_attrs = joined(
    std::array{zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Ospf, enable), "enable").with_check(V::check_enable).element_switch()}, V::own,
    std::array{
        zex::attr(ZEXOBJ_T_IP_SOURCE, ZEX_FIELD(Ospf, router_id), "router-id"),
        zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Ospf, compatible_rfc1583), "compatible_rfc1583"),
        zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Ospf, in_route_map), "in_route_map").with_check(V::check_in_route_map).reference(),
        zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Ospf, out_route_map), "out_route_map").with_check(V::check_out_route_map),
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Ospf, preference), "preference")
            .dflt(static_cast<uint64_t>(-1))
            .with_check(V::check_preference),
        zex::attr(ZEXOBJ_T_U8, ZEX_FIELD(Ospf, maximum_paths), "maximum-paths").with_check(V::check_maximum_paths),
        zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Ospf, inherit_bgp_metric), "inherit-bgp-metric"),
        zex::attr(ZEXOBJ_T_BANDWIDTH, ZEX_FIELD(Ospf, reference_bandwidth), "reference-bandwidth")
            .with_check(V::check_reference_bandwidth),
        zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Ospf, in_pl), "in_pl").with_check(V::check_in_pl).reference(),
        zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Ospf, out_pl), "out_pl").with_check(V::check_out_pl).reference(),
        V::graceful_restart,
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Ospf, graceful_restart_time), V::graceful_restart_time_key).dflt(0),
    });
template <class V>
constexpr zex::ChildDecl instance_children[] = {
    zex::child(ZEX_FIELD(Ospf, redist_connected), "redist_connected", ZEXconfig_routing_redist_connected_reflection_init),
    zex::child(ZEX_FIELD(Ospf, redist_static), "redist_static", ZEXconfig_routing_redist_static_reflection_init),
    zex::child(ZEX_FIELD(Ospf, redist_rip), "redist_rip", ZEXconfig_routing_redist_rip_reflection_init),
    zex::child(ZEX_FIELD(Ospf, redist_bgps), "redist_bgps", ZEXconfig_routing_redist_bgps_reflection_init),
    zex::child(ZEX_FIELD(Ospf, redist_ospfs), "redist_ospfs", ZEXconfig_routing_redist_ospfs_reflection_init),
    zex::child(ZEX_FIELD(Ospf, redist_isises), "redist_isises", ZEXconfig_routing_redist_isises_reflection_init),
    zex::child(ZEX_FIELD(Ospf, summaries), "summaries", V::summaries_ref),
    zex::child(ZEX_FIELD(Ospf, networks), "networks", V::networks_ref),
};
template <class V>
constexpr zex::NodeDecl instance_decl = zex::map(V::ospf_build, instance_attrs<V>, instance_children<V>);
template <class V>
constexpr zex::NodeDecl instances_decl = keyed_list<V::ospfs_search, V::ospfs_alloc>(
    V::ospfs_build, kCnt, zex::ElementDecl{sizeof(Ospf), V::ospf_ref, V::name_get, V::name_set, nullptr}, V::ospfs_names,
    V::ospfs_create);

template <class V>
void instances_init(void *o, void *parent, const char *fn) {
    init_inline_list<Ospfs>(o, parent, V::ospfs_type, V::ospfs_ref, V::ospf_init, fn, __LINE__);
}

int instances_names(void *list, const char *filter, char **buffer, uint32_t *size, uint32_t *length, const char *fn) {
    return process_names<Ospfs>(list, filter, buffer, size, length, fn);
}

}  // namespace

// The entry points of both versions, each beside its twin.
extern "C" {

ZEX_REFLECTION_INIT(routing_ospfs, instances_decl<Instances2>)
ZEX_REFLECTION_INIT(routing_ipv6_ospfs, instances_decl<Instances3>)
ZEX_REFLECTION_INIT(routing_ospf, instance_decl<Instances2>)
ZEX_REFLECTION_INIT(routing_ipv6_ospf, instance_decl<Instances3>)

void ZEXconfig_init_routing_ospfs(void *o, void *parent) { instances_init<Instances2>(o, parent, __func__); }
void ZEXconfig_init_routing_ipv6_ospfs(void *o, void *parent) { instances_init<Instances3>(o, parent, __func__); }
void ZEXconfig_init_routing_ospf(void *o, void *parent) { instance_init<Instances2>(o, parent, __func__); }
void ZEXconfig_init_routing_ipv6_ospf(void *o, void *parent) { instance_init<Instances3>(o, parent, __func__); }
int ZEXconfig_routing_ospfs_search(void *list, const char *name, void *root) {
    return ZEXconfig_routing_common_ospfs_search_ospf(list, name, root, kV4);
}
int ZEXconfig_routing_ipv6_ospfs_search(void *list, const char *name, void *root) {
    return ZEXconfig_routing_common_ospfs_search_ospf(list, name, root, kV6);
}
int ZEXconfig_routing_ospfs_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_ospfs_create_ospf(list, name, root, err, kV4);
}
int ZEXconfig_routing_ipv6_ospfs_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_ospfs_create_ospf(list, name, root, err, kV6);
}
int ZEXconfig_routing_ospfs_alloc(void *list, const char *name, void *root) {
    return ZEXconfig_routing_common_ospfs_alloc_ospf(list, name, root, kV4);
}
int ZEXconfig_routing_ipv6_ospfs_alloc(void *list, const char *name, void *root) {
    return ZEXconfig_routing_common_ospfs_alloc_ospf(list, name, root, kV6);
}
const char *ZEXconfig_routing_ospf_name_get(const void *ospf) { return ZEXconfig_routing_common_ospf_name_get(ospf, kV4); }
const char *ZEXconfig_routing_ipv6_ospf_name_get(const void *ospf) { return ZEXconfig_routing_common_ospf_name_get(ospf, kV6); }
int ZEXconfig_routing_ospf_name_set(void *ospf, const char *name) { return ZEXconfig_routing_common_ospf_name_set(ospf, name, kV4); }
int ZEXconfig_routing_ipv6_ospf_name_set(void *ospf, const char *name) {
    return ZEXconfig_routing_common_ospf_name_set(ospf, name, kV6);
}
int ZEXconfig_routing_ospfs_names_get(void *, void *list, const char *filter, char **buffer, uint32_t *size, uint32_t *length) {
    return instances_names(list, filter, buffer, size, length, __func__);
}
int ZEXconfig_routing_ipv6_ospfs_names_get(void *, void *list, const char *filter, char **buffer, uint32_t *size,
                                           uint32_t *length) {
    return instances_names(list, filter, buffer, size, length, __func__);
}
int ZEXconfig_vrf_users_ospfs(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user) {
    return vrf_users(kV4, root, vrf, user, __func__);
}
int ZEXconfig_vrf_users_ipv6_ospfs(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user) {
    return vrf_users(kV6, root, vrf, user, __func__);
}
int ZEXconfig_routing_ospfs_search_ospf_by_id(const void *list, uint32_t number) { return search_by_id(list, number, __func__); }
int ZEXconfig_routing_ipv6_ospfs_search_ospf_by_id(const void *list, uint32_t number) {
    return search_by_id(list, number, __func__);
}
int ZEXconfig_routing_ospf_default(void *ospf, void *root, ZEXobject_error_description *err) {
    return instance_reset<Instances2>(ospf, root, err, __func__);
}
int ZEXconfig_routing_ipv6_ospf_default(void *ospf, void *root, ZEXobject_error_description *err) {
    return instance_reset<Instances3>(ospf, root, err, __func__);
}

}  // extern "C"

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
