// Multilink PPP bundles: four routed PPP interfaces, each made of the E1
// links whose "multilink-group" names it, with its element in the IP
// interface list while in use.
#include "error_record.hpp"
#include "serial_links.hpp"
#include "slots.hpp"
#include "subs_internal.hpp"

#include "lh.h"
#include "zexconfig_values.h"
#include "zexconfig/load_average.h"
#include "zexconfig/core.h"
#include "zexconfig/iface_predicates.h"
#include "zexconfig/qos.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vrfs.h"
#include "boundary.hpp"

using namespace zex::logical;

namespace {

using M = ZEXconfig_interfaces_multilink_t;
using ML = ZEXconfig_interfaces_multilinks_t;
using E1 = ZEXconfig_interfaces_e1_link_t;
constexpr uint32_t kCnt = ZEXCONFIG_INTERFACES_MULTILINKS_CNT;
constexpr uint32_t kNone = 0xFFFFFFFFu;
constexpr uint32_t kMrru = 1500, kCompressionConnections = 16, kNetflowBoth = 3;
constexpr uint32_t kFramed = 1, kKbitPerChannel = 64;
constexpr const char *kToDescFailed = "<%s> ZEXconfig_iface_multilink_to_desc failed";
constexpr const char *kToDescFailedIdx = "<%s> Multilink to desc failed, multilink_idx = %d";
constexpr const char *kToDescFailedFor = "<%s> ZEXconfig_iface_multilink_to_desc failed for idx = %d";

int to_idx(const ZEXconfig_iface_desc_t *d) { return ZEXconfig_iface_desc_to_multilink(d); }
bool slot_ok(int idx) { return idx >= 0 && static_cast<uint32_t>(idx) < kCnt; }
using zex::logical::serial::field;

// The bundle's descriptor from a slot index; `fmt` logs the failure under `fn`.
bool desc_at(uint32_t idx, ZEXconfig_iface_desc_t &d, const char *fn, const char *fmt) {
    d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_multilink_to_desc(idx, &d) == 0) return true;
    log_err(fmt, fn, static_cast<int>(idx));
    return false;
}
bool desc_of(const M *m, ZEXconfig_iface_desc_t &d, const char *fn, const char *fmt = kToDescFailed) { return desc_at(m->idx, d, fn, fmt); }
int bundle_number(const ZEXconfig_iface_desc_t &d) { return static_cast<int>(d.number); }

// The E1 links in use that name bundle `group`, whatever their "mlppp".
template <class F>
bool for_members(ZEXconfig_root_t *r, uint32_t group, F &&visit) {
    for (E1 &e : r->interfaces.e1_link_list.element)
        if (ZEXobject_in_use(&e) && e.multilink_group == group && !visit(e)) return false;
    return true;
}

// What a multilink bundle has of its own among the serial links.
struct MultilinkKind {
    using R = M;
    static constexpr uint32_t kService = ZEXCONFIG_PPP_USER_SERVICE_MULTILINK;
    static constexpr const char *kChapFn = "ZEXconfig_check_auth_chap_multilink";
    static constexpr const char *kDescFailedFor = ::kToDescFailedFor;
    static constexpr const char *kDescFailed = kToDescFailed;
    static constexpr const char *kDescFailedIdx = kToDescFailedIdx;
    static constexpr const char *kZoneInOtherVrf =
        "check %s 'security-zone': specified security zone '%s' is in the VRF '%s', multilink is in VRF '%s'";
    static bool desc_of(const M *m, ZEXconfig_iface_desc_t &d, const char *fn, const char *fmt) { return ::desc_of(m, d, fn, fmt); }
    // The text name follows the descriptor; the refusals name what it gives.
    static bool named(const M *m, ZEXconfig_iface_desc_t &d, char (&name)[ZEXCONFIG_IFACE_NAME_SIZE], const char *fn, const char *fmt) {
        if (!desc_of(m, d, fn, fmt)) return false;
        name_of(d, name);
        return true;
    }
    static const char *name_get(const M *m) { return ZEXconfig_interfaces_multilink_name_get(m); }
    static void compression_refused(ZEXobject_error_description *err, const M &, const ZEXconfig_iface_desc_t &d, const char *,
                                    const char *policy) {
        zex::err::write(err, "multilink %d already configured for TCP header-compression via policy-map %s\nplease first remove existing configuration\n",
                        bundle_number(d), policy);
    }
};
using Link = zex::logical::serial::Link<MultilinkKind>;

// What validation asks of the stored VRF name (the check also refuses any
// change while addresses are configured): that the VRF exists.
int multilink_vrf_exists(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);

constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(M, description), "description"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(M, vrf), "vrf-instance").with_check(ZEXconfig_check_interfaces_multilink_vrf_instance).reference(multilink_vrf_exists),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(M, shutdown), "shutdown").with_check(ZEXconfig_check_interfaces_multilink_shutdown),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(M, load_average), "load-average").with_check(ZEXconfig_check_interfaces_multilink_load_average),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(M, history_statistic), "history-statistic"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(M, mrru), "mrru"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(M, min_frag_size), "min-frag-size"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(M, security_zone), "security-zone").with_check(ZEXconfig_check_interfaces_multilink_security_zone).reference(),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(M, tcp_header_compression), "tcp-header-compression")
        .with_check(ZEXconfig_check_interfaces_multilink_tcp_header_compression),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(M, compression_connections), "compression-connections"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(M, firewall_disable), "firewall_disable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(M, netflow_enable), "netflow_enable"),
    zex::enumeration(ZEX_FIELD(M, netflow_direction), "netflow_direction", ZEXconfig_netflow_direction_stringize,
                     ZEXconfig_netflow_direction_parse),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(M, sflow_enable), "sflow_enable"),
};
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(M, ppp), "ppp", ZEXconfig_interfaces_ppp_reflection_init),
    zex::child(ZEX_FIELD(M, wan), "wan", ZEXconfig_interfaces_wan_reflection_init),
    zex::child(ZEX_FIELD(M, qos), "qos", ZEXconfig_interfaces_qos_reflection_init),
};
constexpr zex::NodeDecl kDecl = zex::map("interfaces_multilink_ref_init", kAttrs, kChildren);
constexpr zex::NodeDecl kListDecl = zex::list(
    "interfaces_multilinks_ref_init", ZEXobject_kind_list, kCnt,
    zex::ElementDecl{sizeof(M), ZEXconfig_interfaces_multilink_reflection_init, ZEXconfig_interfaces_multilink_name_get,
                     ZEXconfig_interfaces_multilink_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_interfaces_multilinks_names_get,
                   .search = ZEXconfig_interfaces_multilinks_search,
                   .create = ZEXconfig_interfaces_multilinks_create,
                   .alloc = ZEXconfig_interfaces_multilinks_alloc,
                   .private_ = ZEXconfig_interfaces_multilinks_private});

// The WAN rules of a bundle whose WAN node is enabled.
int check_wan(ZEXconfigs *cfgs, M &m, const ZEXconfig_iface_desc_t &d, ZEXobject_error_description *err) {
    return ZEXconfig_check_interface_wan_nodes(cfgs, &d, m.wan, nullptr, ZEXCONFIG_WAN_NODE_FIRST, err) == 0 ? 0 : -1;
}

// Every member link must be in the bundle's VRF.
int check_member_vrfs(ZEXconfig_root_t *r, const M &m, const ZEXconfig_iface_desc_t &d, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_interfaces_multilink";
    const std::string vrf = field(m.vrf, sizeof m.vrf);
    int rc = 0;
    for_members(r, static_cast<uint32_t>(bundle_number(d)), [&](const E1 &e) {
        if (lh_netns_eq(field(e.vrf, sizeof e.vrf).c_str(), vrf.c_str())) return true;
        const char *name = ZEXconfig_interfaces_e1_link_name_get(&e);
        if (!name) log_err("<%s> failed to stringize E1 link name", kFn);
        else zex::err::append(err, "check multilink %d 'vrf instance': %s has different VRF", bundle_number(d), name);
        rc = -1;
        return false;
    });
    return rc;
}

// The channels of the E1 port that carries a member link; 0 without a port.
uint32_t port_channels(ZEXconfig_root_t *r, const ZEXconfig_iface_desc_t &link) {
    const ZEXconfig_interfaces_port_t *p = ZEXconfig_interfaces_ports_search_port_by_e1_slot(&r->interfaces.ports, &link);
    if (!p) return 0;
    const auto &sw = p->switchport;
    return sw.e1_framing == kFramed ? ZEXconfig_bf_base_active_bits_count(&sw.e1_timeslots) : ZEXconfig_bf_base_cnt(&sw.e1_timeslots);
}

// Whether a link on cluster unit `unit` belongs to the asked units: the
// common part alone asks for every unit.
bool unit_asked(const ZEXobject_units_set *units, uint32_t unit) {
    if (!units) return true;
    if (*units == 1u) return true;
    return unit <= ZEXOBJECT_MAX_UNITS && (*units & (1u << unit));
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(interfaces_multilinks, kListDecl)
ZEX_REFLECTION_INIT(interfaces_multilink, kDecl)

void ZEXconfig_init_interfaces_multilink(void *o, void *parent) {
    if (!init_element(o, parent, ZEXconfig_type__interfaces_multilink, ZEXconfig_interfaces_multilink_reflection_init, __func__, __LINE__))
        return;
    auto *m = static_cast<M *>(o);
    m->idx = kNone;
    memset(m->description, 0, sizeof m->description);
    memset(m->vrf, 0, sizeof m->vrf);
    memset(m->security_zone, 0, sizeof m->security_zone);
    m->shutdown = m->history_statistic = m->tcp_header_compression = 0;
    m->firewall_disable = m->netflow_enable = m->sflow_enable = 0;
    m->load_average = ZEXCONFIG_LOAD_AVERAGE_INITIAL;
    m->mrru = kMrru;
    m->min_frag_size = 0;
    m->compression_connections = kCompressionConnections;
    m->netflow_direction = kNetflowBoth;
    ZEXconfig_init_interfaces_ppp(&m->ppp, m);
    ZEXconfig_init_interfaces_wan(m->wan, m);
    ZEXconfig_init_interfaces_qos(m->qos, m);
}

void ZEXconfig_init_interfaces_multilinks(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__interfaces_multilinks, ZEXconfig_interfaces_multilinks_reflection_init, __func__,
                          __LINE__))
        return;
    for (auto &m : static_cast<ML *>(o)->element) ZEXconfig_init_interfaces_multilink(&m, o);
}

// ---- names and slots -----------------------------------------------------------------

const char *ZEXconfig_interfaces_multilink_name_get(const void *o) {
    static char buf[ZEXCONFIG_IFACE_NAME_SIZE];
    static constexpr const char *kFn = "ZEXconfig_interfaces_multilink_name_get";
    if (!zex::given(kFn, __LINE__, {{o, "o"}})) return nullptr;
    const auto *m = static_cast<const M *>(o);
    ZEXconfig_iface_desc_t d;
    if (!desc_of(m, d, kFn, kToDescFailedFor)) return nullptr;
    if (ZEXconfig_iface_stringize_desc(&d, 0, buf, sizeof buf) == 0 && buf[0]) return buf;
    log_err("<%s> ZEXconfig_iface_stringize_desc failed for idx = %d", kFn, static_cast<int>(m->idx));
    return nullptr;
}

int ZEXconfig_interfaces_multilink_name_set(void *o, const char *name) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_multilink_name_set";
    if (!zex::given(kFn, __LINE__, {{o, "o"}})) return -1;
    const int idx = slot_of(name, to_idx, false, kFn, "<%s> ZEXconfig_iface_parse_desc failed for %s\n",
                            "<%s> ZEXconfig_iface_desc_to_multilink_idx failed for %s\n");
    if (idx < 0) return -1;  // already logged
    if (!slot_ok(idx)) return ZEXlog_out_of_range(kFn, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    static_cast<M *>(o)->idx = static_cast<uint32_t>(idx);
    return 0;
}

int ZEXconfig_interfaces_multilinks_names_get(void *, void *list, const char *, char **buff_str, uint32_t *buff_size,
                                              uint32_t *buff_curr_size) {
    return names_of<ML>("ZEXconfig_interfaces_multilinks_names_get", list, buff_str, buff_size, buff_curr_size,
                        [](const M &m, long long &n) {
                            if (!ZEXobject_in_use(&m) || m.idx == kNone) return false;
                            n = static_cast<long long>(m.idx) + 1;
                            return true;
                        });
}

int ZEXconfig_interfaces_multilinks_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_multilinks_alloc";
    if (!zex::given(kFn, __LINE__, {{list, "list"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (!zex::given(kFn, __LINE__, {{name, "name"}})) return -1;
    if (ZEXconfig_iface_parse_desc(name, &d) != 0) return log_err("<%s> ZEXconfig_iface_parse_desc failed for %s", kFn, name);
    const int idx = to_idx(&d);
    if (idx < 0) return log_err("<%s> ZEXconfig_iface_desc_to_multilink_idx failed for %s", kFn, name);
    if (!slot_ok(idx)) return log_err("<%s> OUT_OF_RANGE for %s", kFn, name);
    return ZEXobject_in_use(&static_cast<ML *>(list)->element[idx]) ? -1 : idx;
}

int ZEXconfig_interfaces_multilinks_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_multilinks_create";
    if (!zex::given(kFn, __LINE__, {{list, "list"}, {root, "root"}, {err, "err"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (!name || ZEXconfig_iface_parse_desc_try(name, &d) != 0) return -1;
    const int idx = to_idx(&d);
    if (!slot_ok(idx)) return ZEXlog_out_of_range(kFn, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    if (ZEXconfig_ip_ifaces_create_iface_by_desc(&as_root(root)->ip_interfaces.ifaces, &d) < 0)
        return zex::err::write(err, "check 'interface': can't create %s (no free ip interfaces)", ZEXconfig_iface_stringize_desc_static(&d, 0)), -1;
    ZEXobject_set_in_use(&static_cast<ML *>(list)->element[idx].hdr, 1);
    return idx;
}

int ZEXconfig_interfaces_multilinks_private(void *list, const char *, uint32_t idx, void *) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_multilinks_private";
    if (!zex::given(kFn, __LINE__, {{list, "list"}})) return -1;
    if (idx >= kCnt) return ZEXlog_out_of_range(kFn, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    static_cast<ML *>(list)->element[idx].ppp.owner_idx = idx;
    return 0;
}

int ZEXconfig_interfaces_multilinks_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_multilinks_search";
    log_dbg("<%s> root = %p", kFn, root);
    if (!zex::given(kFn, __LINE__, {{list, "list"}, {root, "root"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (!name || ZEXconfig_iface_parse_desc_try(name, &d) != 0) return -1;
    const int idx = to_idx(&d);
    if (idx < 0) return log_dbg("<%s> ZEXconfig_iface_desc_to_multilink failed", kFn);
    if (!slot_ok(idx)) return ZEXlog_out_of_range(kFn, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    if (ZEXconfig_ip_iface_search_by_desc(&as_root(root)->ip_interfaces, &d) < 0)
        return log_dbg("<%s> ZEXconfig_ip_iface_search_by_desc failed", kFn);
    if (!ZEXobject_in_use(&static_cast<ML *>(list)->element[idx])) return log_dbg("<%s> NOT active", kFn);
    return idx;
}

int ZEXconfig_interfaces_multilinks_search_multilink_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {desc, "desc"}})) return -1;
    const int idx = to_idx(desc);
    if (!slot_ok(idx)) return -1;
    return ZEXobject_in_use(&static_cast<const ML *>(list)->element[idx]) ? idx : -1;
}

// ---- attribute checks ----------------------------------------------------------------

int ZEXconfig_check_interfaces_multilink_load_average(void *root, void *o, const void *value, uint32_t size,
                                                      ZEXobject_error_description *err) {
    return Link::check_load_average(root, o, value, size, err, __func__);
}

int ZEXconfig_check_interfaces_multilink_shutdown(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return Link::check_shutdown(root, o, value, size, err, __func__);
}

int ZEXconfig_check_interfaces_multilink_security_zone(void *root, void *o, const void *value, uint32_t size,
                                                       ZEXobject_error_description *err) {
    return Link::check_security_zone(root, o, value, size, err, __func__);
}

int ZEXconfig_check_interfaces_multilink_tcp_header_compression(void *root, void *o, const void *value, uint32_t size,
                                                                ZEXobject_error_description *err) {
    return Link::check_tcp_header_compression(root, o, value, size, err, __func__);
}

int ZEXconfig_check_interfaces_multilink_for_change_vrf_instance(void *root, const M *m, ZEXobject_error_description *err) {
    return Link::check_for_change_vrf_instance(root, m, err, __func__);
}

int ZEXconfig_check_interfaces_multilink_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                                      ZEXobject_error_description *err) {
    return Link::check_vrf_instance(root, o, value, size, err, __func__, "ZEXconfig_check_interfaces_multilink_for_change_vrf_instance",
                                    multilink_vrf_exists);
}

}  // extern "C"

namespace {
int multilink_vrf_exists(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int p = check_prologue("ZEXconfig_check_interfaces_multilink_vrf_instance", root, o, value, size, err);
    if (p < 0) return -1;
    const auto *m = static_cast<const M *>(o);
    ZEXconfig_iface_desc_t d;
    if (!desc_of(m, d, "ZEXconfig_check_interfaces_multilink_vrf_instance", kToDescFailedFor)) return -1;
    if (p == 0) {
        const std::string vrf = text_of(value, size, sizeof m->vrf);
        if (!lh_netns_is_default(vrf.c_str()) && ZEXconfig_vrfs_search(&as_root(root)->vrfs, vrf.c_str(), root, nullptr) < 0)
            return zex::err::append(err, " check multilink %d: VRF '%s' does not exist", bundle_number(d), vrf.c_str()), -1;
    }
    return 0;
}
}  // namespace

extern "C" {

// ---- whole-bundle checks -------------------------------------------------------------

int ZEXconfig_check_interfaces_mlink_ip_address(ZEXconfigs *cfgs, uint32_t multilink_idx, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_interfaces_mlink_ip_address";
    if (!zex::given(kFn, __LINE__, {{cfgs, "data"}, {err, "err"}})) return -1;
    ZEXconfig_iface_desc_t d;
    if (!desc_at(multilink_idx, d, kFn, kToDescFailedIdx)) return -1;
    const ZEXconfig_ip_iface_t *ip = ip_iface_of(&cfgs->candidate, d);
    if (!ip) return log_err("<%s> ip interface not found", kFn), 0;
    if (ZEXconfig_iface_ip_unnumbered_is_enable(ip, 1)) return 1;
    const ZEXobject_header_t *top = static_cast<const ZEXobject_header_t *>(static_cast<const void *>(ip));
    while (top->parent) top = static_cast<const ZEXobject_header_t *>(top->parent);
    if (top->type != ZEXconfig_type__root) {
        log_err("Type %d is not %s_type__root\n", static_cast<int>(top->type), "ZEXconfig");
        return zex::null_line(kFn, __LINE__, "root", 0);
    }
    ZEXobject_units_set missing = 0;
    const int addr_exist = ZEXconfig_static_addrs_any_addr_exist(ZEXconfig_get_active_units_set(top), ip, 1, &missing);
    if (addr_exist == 1) return 1;
    if (addr_exist == -1) return ZEXlog_is_eq(kFn, __LINE__, "addr_exist", addr_exist, -1), 0;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    zex::err::append(err, "Please, add ip address on %s", name_of(d, name));
    ZEXobject_error_description_add_units(err, &missing);
    return 0;
}

int ZEXconfig_check_interfaces_multilink(ZEXconfigs *cfgs, uint32_t multilink_idx, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        static constexpr const char *kFn = "ZEXconfig_check_interfaces_multilink";
        if (!zex::given(kFn, __LINE__, {{err, "err"}, {cfgs, "data"}})) return -1;
        if (multilink_idx >= kCnt) return ZEXlog_out_of_range(kFn, __LINE__, "multilink_idx", 0, multilink_idx, kCnt - 1), -1;
        ZEXconfig_root_t *r = &cfgs->candidate;
        M &m = r->interfaces.multilink_list.element[multilink_idx];
        if (!ZEXobject_in_use(&m)) return 0;
        ZEXobject_error_description_clear(err);
        ZEXconfig_iface_desc_t d;
        if (!desc_at(multilink_idx, d, kFn, "<%s> multilink %d to desc failed")) return -1;
        if (check_member_vrfs(r, m, d, err) != 0 || Link::check_auth_chap(r, m, err) != 0 || check_wan(cfgs, m, d, err) != 0) return -1;
        if (m.security_zone[0] &&
            ZEXconfig_check_interfaces_multilink_security_zone(r, &m, m.security_zone, sizeof m.security_zone, err) != 0)
            return log_dbg("<%s> ZEXconfig_check_interfaces_multilink_security_zone failed", kFn);
        if (ZEXconfig_check_interfaces_mlink_ip_address(cfgs, multilink_idx, err) == 0) return -1;
        return ZEXconfig_check_interfaces_qos(cfgs, m.qos, err);
    });
}

// ---- delete --------------------------------------------------------------------------

int ZEXconfig_interfaces_multilink_default(void *o, void *root, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_multilink_default";
    log_dbg("<%s>", kFn);
    if (!zex::given(kFn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *m = static_cast<M *>(o);
    if (m->hdr.type != ZEXconfig_type__interfaces_multilink) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_multilink_to_desc(m->idx, &d) != 0) return -1;
    auto *r = as_root(root);
    const int n = static_cast<int>(m->idx) + 1;
    if (ZEXconfig_interface_is_in_wan_rule(&d, root) == 1)
        return zex::err::write(err, "multilink %d is used in wan load-balance rule(s)", n), -1;
    int rc = 0;
    for_members(r, static_cast<uint32_t>(n), [&](const E1 &e) {
        ZEXconfig_iface_desc_t ld = ZEXconfig_iface_desc_none;
        char link[ZEXCONFIG_IFACE_NAME_SIZE];
        if (ZEXconfig_iface_e1_link_to_desc(e.idx, &ld) != 0) log_err("<%s> failed iface port to desc", kFn);
        else if (ZEXconfig_iface_stringize_desc(&ld, 1, link, sizeof link) != 0) log_err("<%s> iface stringize desc failed", kFn);
        else zex::err::write(err, "check 'multilink': you can't delete 'multilink %d', because there are still '%s' added to it", n, link);
        rc = -1;
        return false;
    });
    if (rc) return -1;
    // BRAS, RADIUS servers and SNMP hosts, in that order.
    if (const char *user = service_user_of(root, d)) return zex::err::write(err, "multilink %d %s", n, user), -1;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (ZEXconfig_iface_stringize_desc(&d, 0, name, sizeof name) != 0) return log_err("<%s> ZEXconfig_iface_stringize_desc failed", kFn);
    return Link::delete_tail(m, root, d, name, err, ZEXconfig_init_interfaces_multilink,
                             [] { return log_dbg("<%s> ZEXconfig_ip_iface_remove_by_desc failed", kFn); });
}

// ---- channels and bandwidth ----------------------------------------------------------

int ZEXconfig_multilink_e1_links_channels_count(const void *root, const ZEXconfig_iface_desc_t *desc, const ZEXobject_units_set *units) {
    static constexpr const char *kFn = "ZEXconfig_multilink_e1_links_channels_count";
    if (!zex::given(kFn, __LINE__, {{root, "root"}, {desc, "desc"}})) return -1;
    const int index = to_idx(desc);
    if (index == -1) return ZEXlog_is_eq(kFn, __LINE__, "index", index, -1), -1;
    auto *r = as_root(const_cast<void *>(root));
    if (!slot_ok(index) || !ZEXobject_in_use(&r->interfaces.multilink_list.element[index])) return -1;
    uint32_t sum = 0;
    const bool ok = for_members(r, desc->number, [&](const E1 &e) {
        ZEXconfig_iface_desc_t ld = ZEXconfig_iface_desc_none;
        if (ZEXconfig_iface_e1_link_to_desc(e.idx, &ld) != 0) return log_err("<%s> E1 link to desc failed", kFn), false;
        if (unit_asked(units, ld.unit)) sum += port_channels(r, ld);
        return true;
    });
    return ok ? static_cast<int>(sum) : -1;
}

int ZEXconfig_multilink_max_bandwidth_calculate(const void *root, const ZEXconfig_iface_desc_t *desc, const ZEXobject_units_set *units) {
    const int channels = ZEXconfig_multilink_e1_links_channels_count(root, desc, units);
    return channels < 0 ? -1 : channels * static_cast<int>(kKbitPerChannel);
}

}  // extern "C"
