// Loopbacks: 32 software interfaces, each with its element in the IP
// interface list while it is in use.
#include "error_record.hpp"
#include "slots.hpp"

#include "lh.h"
#include "zexconfig/load_average.h"
#include "zexconfig/routing_igp.h"
#include "zexconfig/vrfs.h"
#include "core/vrf_kept.hpp"
#include "boundary.hpp"

using namespace zex::logical;

namespace {

using L = ZEXconfig_interfaces_loopback_t;
using LL = ZEXconfig_interfaces_loopbacks_t;
constexpr uint32_t kCnt = ZEXCONFIG_INTERFACES_LOOPBACKS_CNT;

// The loopback's descriptor from its index byte, logged under `fn` on failure.
bool desc_of(const L *l, ZEXconfig_iface_desc_t &d, const char *fn) {
    d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_loopback_to_desc(l->idx, &d) == 0) return true;
    log_err("<%s> ZEXconfig_iface_loopback_to_desc failed", fn);
    return false;
}
// Descriptor and text form 0 together.
bool name_of_loopback(const L *l, ZEXconfig_iface_desc_t &d, char (&name)[ZEXCONFIG_IFACE_NAME_SIZE], const char *fn) {
    if (!desc_of(l, d, fn)) return false;
    if (ZEXconfig_iface_stringize_desc(&d, 0, name, sizeof name) == 0 && name[0]) return true;
    log_err("<%s> ZEXconfig_iface_stringize_desc failed", fn);
    return false;
}

int to_idx(const ZEXconfig_iface_desc_t *d) { return ZEXconfig_iface_desc_to_loopback(d); }

constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(L, description), "description"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(L, vrf), "vrf-instance").with_check(ZEXconfig_check_interfaces_loopback_vrf_instance).reference(),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(L, shutdown), "shutdown").with_check(ZEXconfig_check_interfaces_loopback_shutdown),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(L, track_id), "track-id").dflt(static_cast<uint64_t>(-1)),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(L, load_average), "load-average").with_check(ZEXconfig_check_interfaces_loopback_load_average),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(L, history_statistic), "history-statistic"),
};
constexpr zex::NodeDecl kDecl = zex::leaf("interfaces_loopback_ref_init", kAttrs);
constexpr zex::NodeDecl kListDecl = zex::list(
    "interfaces_loopbacks_ref_init", ZEXobject_kind_list, kCnt,
    zex::ElementDecl{sizeof(L), ZEXconfig_interfaces_loopback_reflection_init, ZEXconfig_interfaces_loopback_name_get,
                     ZEXconfig_interfaces_loopback_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_interfaces_loopbacks_names_get,
                   .search = ZEXconfig_interfaces_loopbacks_search,
                   .create = ZEXconfig_interfaces_loopbacks_create,
                   .alloc = ZEXconfig_interfaces_loopbacks_alloc});

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(interfaces_loopbacks, kListDecl)
ZEX_REFLECTION_INIT(interfaces_loopback, kDecl)

void ZEXconfig_init_interfaces_loopback(void *o, void *parent) {
    if (!init_element(o, parent, ZEXconfig_type__interfaces_loopback, ZEXconfig_interfaces_loopback_reflection_init, __func__, __LINE__))
        return;
    auto *l = static_cast<L *>(o);
    l->idx = ZEXCONFIG_INTERFACES_LOOPBACK_NO_IDX;
    l->description[0] = l->vrf[0] = 0;
    l->shutdown = 0;
    l->track_id = 0xFFFFFFFFu;
    l->load_average = ZEXCONFIG_LOAD_AVERAGE_INITIAL;
    l->history_statistic = 0;
}

void ZEXconfig_init_interfaces_loopbacks(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__interfaces_loopbacks, ZEXconfig_interfaces_loopbacks_reflection_init, __func__,
                          __LINE__))
        return;
    for (auto &e : static_cast<LL *>(o)->element) ZEXconfig_init_interfaces_loopback(&e, o);
}

int ZEXconfig_interfaces_loopbacks_names_get(void *, void *list, const char *, char **buff_str, uint32_t *buff_size,
                                             uint32_t *buff_curr_size) {
    return names_of<LL>(__func__, list, buff_str, buff_size, buff_curr_size, [](const L &e, long long &n) {
        n = e.idx + 1;
        return e.idx != ZEXCONFIG_INTERFACES_LOOPBACK_NO_IDX;
    });
}

int ZEXconfig_interfaces_loopbacks_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_loopbacks_alloc";
    if (!zex::given(kFn, __LINE__, {{list, "list"}})) return -1;
    const int idx = slot_of(name, to_idx, false, kFn, "<%s> ZEXconfig_iface_parse_desc failed for %s",
                            "<%s> ZEXconfig_iface_desc_to_loopback_idx failed for %s");
    if (idx < 0) return -1;
    if (static_cast<uint32_t>(idx) >= kCnt) return log_err("<%s> OUT_OF_RANGE for %s\n", kFn, name);
    return ZEXobject_in_use(&static_cast<LL *>(list)->element[idx]) ? -1 : idx;
}

int ZEXconfig_interfaces_loopbacks_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_loopbacks_create";
    if (!zex::given(kFn, __LINE__, {{list, "list"}, {root, "root"}, {err, "err"}})) return -1;
    const int idx = name ? slot_of(name, to_idx, true, kFn, nullptr, nullptr) : -1;
    if (idx < 0 || static_cast<uint32_t>(idx) >= kCnt) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_loopback_to_desc(idx, &d) != 0) return -1;
    if (ZEXconfig_ip_ifaces_create_iface_by_desc(&as_root(root)->ip_interfaces.ifaces, &d) < 0)
        return zex::err::write(err, "check 'interface': can't create %s (no free ip interfaces)", ZEXconfig_iface_stringize_desc_static(&d, 0)), -1;
    ZEXobject_set_in_use(&static_cast<LL *>(list)->element[idx].hdr, 1);
    return idx;
}

int ZEXconfig_interfaces_loopbacks_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_loopbacks_search";
    log_dbg("<%s> root = %p", kFn, root);
    if (!zex::given(kFn, __LINE__, {{list, "list"}, {root, "root"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (!name || ZEXconfig_iface_parse_desc_try(name, &d) != 0) return -1;
    const int idx = ZEXconfig_iface_desc_to_loopback(&d);
    if (idx < 0 || static_cast<uint32_t>(idx) >= kCnt) return log_dbg("<%s> ZEXconfig_iface_desc_to_loopback failed", kFn);
    if (ZEXconfig_ip_iface_search_by_desc(&as_root(root)->ip_interfaces, &d) < 0)
        return log_dbg("<%s> ZEXconfig_ip_iface_search_by_desc failed", kFn);
    if (!ZEXobject_in_use(&static_cast<LL *>(list)->element[idx])) return log_dbg("<%s> NOT active", kFn);
    return idx;
}

int ZEXconfig_interfaces_loopbacks_search_loopback_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {desc, "desc"}})) return -1;
    const int idx = ZEXconfig_iface_desc_to_loopback(desc);
    if (idx < 0 || static_cast<uint32_t>(idx) >= kCnt) return -1;
    return ZEXobject_in_use(&static_cast<const LL *>(list)->element[idx]) ? idx : -1;
}

const char *ZEXconfig_interfaces_loopback_name_get(const void *o) {
    static char buf[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const auto *l = static_cast<const L *>(o);
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_loopback_to_desc(l->idx, &d) != 0)
        return log_err("<%s> ZEXconfig_iface_loopback_to_desc failed for idx = %d", __func__, l->idx), nullptr;
    if (ZEXconfig_iface_stringize_desc(&d, 0, buf, sizeof buf) != 0)
        return log_err("<%s> ZEXconfig_iface_stringize_desc failed for idx = %d", __func__, l->idx), nullptr;
    return buf;
}

int ZEXconfig_interfaces_loopback_name_set(void *o, const char *name) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_loopback_name_set";
    if (!zex::given(kFn, __LINE__, {{o, "o"}})) return -1;
    const int idx = slot_of(name, to_idx, false, kFn, "<%s> ZEXconfig_iface_parse_desc failed for %s\n",
                            "<%s> ZEXconfig_iface_desc_to_loopback_idx failed for %s\n");
    if (idx < 0) return -1;
    if (static_cast<uint32_t>(idx) >= kCnt) return ZEXlog_out_of_range(kFn, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    static_cast<L *>(o)->idx = static_cast<uint8_t>(idx);
    return 0;
}

// ---- attribute checks ----------------------------------------------------------------

int ZEXconfig_check_interfaces_loopback_shutdown(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    ZEXconfig_iface_desc_t d;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!name_of_loopback(static_cast<const L *>(o), d, name, __func__)) return -1;
    return check_shutdown_ike(root, d, name, false, err);
}

int ZEXconfig_check_interfaces_loopback_load_average(void *root, void *o, const void *value, uint32_t size,
                                                     ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    return check_load_average(value, size, err);
}

int ZEXconfig_check_interfaces_loopback_track_id(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    uint32_t id = 0;
    memcpy(&id, value, size < sizeof id ? size : sizeof id);
    if (id == 0xFFFFFFFFu) return 0;
    ZEXconfig_iface_desc_t d;
    if (!desc_of(static_cast<const L *>(o), d, __func__)) return -1;
    const char *name = ZEXconfig_iface_stringize_desc_static(&d, 0);
    if (!name || !name[0]) return log_err("<%s> ZEXconfig_iface_stringize_desc_static failed", __func__);
    if (track_exists(root, id)) return 0;
    return zex::err::write(err, "check '%s': 'track %d' does not exist", name, static_cast<int>(id)), -1;
}

int ZEXconfig_check_interface_loopback_for_change_vrf_instance(void *root, const L *l, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_interface_loopback_for_change_vrf_instance";
    if (!zex::given(kFn, __LINE__, {{root, "root"}, {l, "o"}, {err, "err"}})) return -1;
    ZEXconfig_iface_desc_t d;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!name_of_loopback(l, d, name, kFn)) return -1;
    zex::err::Header header(err);
    if (!header.open("check interface %s: can not change VRF instance on interface because:\n", name))
        return zex::null_line(kFn, __LINE__, "(err)->end", -1);
    if (const ZEXconfig_ip_iface_t *ip = ip_iface_of(root, d)) {
        const int addrs = has_addresses(ip, kFn);
        if (addrs < 0) return -1;
        if (addrs) zex::err::append(err, "\tconfigured IP address(s)\n");
        if (const auto *o = ZEXconfig_ip_iface_ospf_of_const(ip); o->enable)
            zex::err::append(err, "\tused in process OSPF %d\n", static_cast<int>(o->instance));
        if (const auto *o = ZEXconfig_ip_iface_ipv6_ospf_of_const(ip); o->enable)
            zex::err::append(err, "\tused in process OSPFv3 %d\n", static_cast<int>(o->instance));
        if (ZEXconfig_vrrp_enabled(root, ip, 3) == 1) zex::err::append(err, "\tused in VRRP\n");
    }
    if (routes_via(root, d) > 0) zex::err::append(err, "\tused in the static route(s)\n");
    if (multipath_via(root, d)) zex::err::append(err, "\tused in the multipath static route(s)\n");
    if (ZEXconfig_snmp_sinks_search_by_desc(snmp_sinks_of(root), &d) >= 0)
        zex::err::append(err, "\tused in snmp-server host(s)\n");
    return header.result();
}

int ZEXconfig_check_interfaces_loopback_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                                     ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int p = check_prologue("ZEXconfig_check_interfaces_loopback_vrf_instance", root, o, value, size, err);
        if (p < 0) return -1;
        const auto *l = static_cast<const L *>(o);
        if (p == 0) {
            const std::string vrf = text_of(value, size, sizeof l->vrf);
            const std::string current = text_of(l->vrf, sizeof l->vrf, sizeof l->vrf);
            if (zex::core::vrf_kept(root, vrf.c_str(), current.c_str())) return 0;
            if (ZEXconfig_vrfs_search(&as_root(root)->vrfs, vrf.c_str(), root, nullptr) < 0) {
                const char *name = ZEXconfig_interfaces_loopback_name_get(l);
                if (!zex::given("ZEXconfig_check_interfaces_loopback_vrf_instance", __LINE__, {{name, "iface"}})) return -1;
                return zex::err::append(err, "check interface %s: VRF '%s' not exist", name, vrf.c_str()), -1;
            }
        }
        return ZEXconfig_check_interface_loopback_for_change_vrf_instance(root, l, err) ? -1 : 0;
    });
}

int ZEXconfig_check_interfaces_loopback(ZEXconfigs *cfgs, uint32_t loopback_idx, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfgs"}, {err, "err"}})) return -1;
    zex::err::write(err, "internal error");
    if (loopback_idx >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "loopback_idx", 0, loopback_idx, kCnt - 1), -1;
    L &l = cfgs->candidate.interfaces.loopback_list.element[loopback_idx];
    ZEXobject_error_description_clear(err);
    return ZEXconfig_check_interfaces_loopback_track_id(&cfgs->candidate, &l, &l.track_id, sizeof l.track_id, err) ? -1 : 0;
}

// ---- delete --------------------------------------------------------------------------

int ZEXconfig_interfaces_loopback_default(void *o, void *root, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_loopback_default";
    log_dbg("<%s>", kFn);
    if (!zex::given(kFn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<L *>(o);
    if (l->hdr.type != ZEXconfig_type__interfaces_loopback) return -1;
    ZEXconfig_iface_desc_t d;
    if (!desc_of(l, d, kFn)) return zex::err::write(err, "internal error"), -1;
    if (const char *user = service_user_of(root, d)) return zex::err::write(err, "loopback %d %s", l->idx + 1, user), -1;
    if (ZEXconfig_ip_iface_remove_by_desc(root, &d, err) != 0) return -1;
    reinit(l, ZEXconfig_init_interfaces_loopback);
    return 0;
}

}  // extern "C"
