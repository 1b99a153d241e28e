// Cellular modems: 10 USB modems, each an IP interface that dials with a
// cellular profile.
#include "error_record.hpp"
#include "slots.hpp"

#include <iterator>

#include "lh.h"
#include "zexconfig_values.h"
#include "zexconfig/load_average.h"
#include "zexconfig/mtu.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/vrfs.h"
#include "zexconfig/nat.h"
#include "zexconfig/qos.h"
#include "boundary.hpp"

using namespace zex::logical;


namespace {

using M = ZEXconfig_interfaces_modem_t;
using ML = ZEXconfig_interfaces_modems_t;
constexpr uint32_t kCnt = ZEXCONFIG_INTERFACES_MODEMS_CNT;
constexpr uint32_t kNoProfile = 0xFFFFFFFFu;
constexpr uint32_t kModeStick = 0, kModeHilink = 1;

constexpr zex::enums::Entry kModes[] = {{kModeStick, "stick"}, {kModeHilink, "hilink"}};
constexpr ZEXconfig_enum_table_t kModesT = zex::enums::table(kModes);
constexpr zex::enums::Entry kPreferred[] = {{0, "none"}, {1, "2g"}, {2, "3g"}, {3, "4g"}};
constexpr ZEXconfig_enum_table_t kPreferredT = zex::enums::table(kPreferred);
constexpr zex::enums::Enum kMode{&kModesT, "ZEXconfig_interfaces_modem_mode_parse", "%%%s-%s-%s: <%s> unknown mode: '%s'",
                     "%%%s-%s-%s: <%s> unknown mode: '%d'", nullptr, kModeStick};
constexpr zex::enums::Enum kPreferredMode{&kPreferredT, "ZEXconfig_interfaces_modem_preferred_mode_parse",
                              "%%%s-%s-%s: <%s> unknown preferred mode: '%s'", "%%%s-%s-%s: <%s> unknown preferred mode: '%d'",
                              nullptr, 0, zex::enums::Unknown::store_and_pass};  // an unknown text is stored as 0 and accepted

const ZEXconfig_interfaces_wan_t &wan_of(const M *m) { return *ZEXconfig_interfaces_wan_of(m->wan); }
int number(const M *m) { return static_cast<int>(m->number); }
std::string label(const M *m) { return "modem " + std::to_string(number(m)); }
int to_idx(const ZEXconfig_iface_desc_t *d) { return ZEXconfig_iface_desc_to_modem(d); }

// The modem's descriptor from its number, logged under `fn` on failure.
bool desc_of(const M *m, ZEXconfig_iface_desc_t &d, const char *fn) {
    d = ZEXconfig_iface_desc_none;
    if (m->number >= 1 && ZEXconfig_iface_modem_to_desc(m->number - 1, &d) == 0) return true;
    log_err("<%s> ZEXconfig_iface_modem_to_desc failed", fn);
    return false;
}

// An enabled modem in use, other than `m`, already on the device port.
int device_in_use(const M *m, const char *device, const ML *list, ZEXobject_error_description *err) {
    for (const M &o : list->element)
        if (&o != m && ZEXobject_in_use(&o) && o.enable && !strncmp(o.device, device, sizeof o.device))
            return zex::err::write(err, "check 'device': device '%s' is already in use by 'modem %d'", device, number(&o)), -1;
    return 0;
}

// The outbound interfaces of the WAN rules: for every rule slot, the
// outbounds in use on the local units and in the common part, whose block
// holds the interfaces of no unit (modems among them).
template <class F>
bool any_wan_outbound(void *root, F &&hit) {
    const ZEXobject_units_set local = static_cast<ZEXobject_units_set>(*ZEXobject_get_local_units_set() | 1u);
    const ZEXconfig_wan_rules_t &rules = as_root(root)->wan.rules;
    for (uint32_t i = 0; i < ZEXCONFIG_WAN_RULES_CNT; ++i) {
        const ZEXconfig_wan_outbounds_t &outbounds = rules.element[i].outbounds;
        for (uint32_t s = 0; s < ZEXCONFIG_WAN_OUTBOUNDS_CNT; ++s) {
            const ZEXconfig_wan_outbound_t *ob = outbounds.element[s];
            if (!ZEXobject_in_use(ob) || !(local & (1u << (s / ZEXCONFIG_WAN_OUTBOUNDS_PER_UNIT)))) continue;
            if (hit(ob->iface, i)) return true;
        }
    }
    return false;
}

// What validation asks of the stored VRF name (the check also refuses any
// change while the modem is active or has addresses): that the VRF exists.
int modem_vrf_exists(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err);

constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(M, enable), "enable").with_check(ZEXconfig_check_interfaces_modem_enable),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(M, profile), "profile").dflt(static_cast<uint64_t>(-1)).with_check(ZEXconfig_check_interfaces_modem_profile),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(M, pin), "pin"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(M, allowed_2g), "allowed-2g"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(M, allowed_3g), "allowed-3g"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(M, allowed_4g), "allowed-4g"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(M, default_route), "default-route"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(M, mru), "mru"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(M, mtu), "mtu"),
    zex::enumeration(ZEX_FIELD(M, mode), "mode", ZEXconfig_interfaces_modem_mode_stringize, ZEXconfig_interfaces_modem_mode_parse)
        .with_check(ZEXconfig_check_interfaces_modem_mode),
    zex::enumeration(ZEX_FIELD(M, preferred_mode), "preferred-mode", ZEXconfig_interfaces_modem_preferred_mode_stringize,
                     ZEXconfig_interfaces_modem_preferred_mode_parse),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(M, device), "device").with_check(ZEXconfig_check_interfaces_modem_device),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(M, description), "description"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(M, vrf), "vrf-instance").with_check(ZEXconfig_check_interfaces_modem_vrf_instance).reference(modem_vrf_exists),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(M, security_zone), "security-zone").with_check(ZEXconfig_check_interfaces_modem_security_zone).reference(),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(M, firewall_disable), "firewall_disable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(M, netflow_enable), "netflow_enable"),
    zex::enumeration(ZEX_FIELD(M, netflow_direction), "netflow_direction", ZEXconfig_netflow_direction_stringize,
                     ZEXconfig_netflow_direction_parse),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(M, sflow_enable), "sflow_enable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(M, compression_disable), "compression-disable"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(M, load_average), "load-average").with_check(ZEXconfig_check_interfaces_modem_load_average),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(M, history_statistic), "history-statistic"),
};
// The hosted nodes of other areas; an empty node stands in until they link.
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(M, wan), "wan", ZEXconfig_interfaces_wan_reflection_init),
    zex::child(ZEX_FIELD(M, qos), "qos", ZEXconfig_interfaces_qos_reflection_init),
};
constexpr zex::NodeDecl kDecl = zex::map("interfaces_modem_ref_init", kAttrs, kChildren);
constexpr zex::NodeDecl kListDecl = zex::list(
    "interfaces_modems_ref_init", ZEXobject_kind_list, kCnt,
    zex::ElementDecl{sizeof(M), ZEXconfig_interfaces_modem_reflection_init, ZEXconfig_interfaces_modem_name_get,
                     ZEXconfig_interfaces_modem_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_interfaces_modems_names_get,
                   .search = ZEXconfig_interfaces_modems_search,
                   .create = ZEXconfig_interfaces_modems_create,
                   .alloc = ZEXconfig_interfaces_modems_alloc});

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(interfaces_modems, kListDecl)
ZEX_REFLECTION_INIT(interfaces_modem, kDecl)

void ZEXconfig_init_interfaces_modem(void *o, void *parent) {
    if (!init_element(o, parent, ZEXconfig_type__interfaces_modem, ZEXconfig_interfaces_modem_reflection_init, __func__, __LINE__)) return;
    auto *m = static_cast<M *>(o);
    m->number = 0;
    m->enable = 0;
    m->profile = kNoProfile;
    m->pin = 0;
    m->allowed_2g = m->allowed_3g = m->allowed_4g = m->default_route = 0;
    m->mru = m->mtu = ZEXCONFIG_MTU_STANDARD;
    m->mode = kModeStick;
    m->preferred_mode = 0;
    m->device[0] = m->description[0] = m->vrf[0] = m->security_zone[0] = 0;
    m->firewall_disable = m->netflow_enable = m->sflow_enable = m->compression_disable = m->history_statistic = 0;
    m->netflow_direction = 3;
    m->load_average = ZEXCONFIG_LOAD_AVERAGE_INITIAL;
    ZEXconfig_init_interfaces_wan(m->wan, m);
    ZEXconfig_init_interfaces_qos(m->qos, m);
}

void ZEXconfig_init_interfaces_modems(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__interfaces_modems, ZEXconfig_interfaces_modems_reflection_init, __func__, __LINE__))
        return;
    for (auto &e : static_cast<ML *>(o)->element) ZEXconfig_init_interfaces_modem(&e, o);
}

int ZEXconfig_interfaces_modem_mode_parse(const char *str, uint32_t *data) { return zex::enums::parse(kMode, str, data); }
const char *ZEXconfig_interfaces_modem_mode_stringize(uint32_t value) { return zex::enums::stringize(kMode, __func__, value); }
int ZEXconfig_interfaces_modem_preferred_mode_parse(const char *str, uint32_t *data) {
    return zex::enums::parse(kPreferredMode, str, data);
}
const char *ZEXconfig_interfaces_modem_preferred_mode_stringize(uint32_t value) { return zex::enums::stringize(kPreferredMode, __func__, value); }

int ZEXconfig_interfaces_modems_names_get(void *, void *list, const char *, char **buff_str, uint32_t *buff_size,
                                          uint32_t *buff_curr_size) {
    return names_of<ML>(__func__, list, buff_str, buff_size, buff_curr_size, [](const M &e, long long &n) {
        n = static_cast<int32_t>(e.number);
        return e.number != 0;
    });
}

int ZEXconfig_interfaces_modems_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_modems_alloc";
    if (!zex::given(kFn, __LINE__, {{list, "list"}})) return -1;
    const int idx = slot_of(name, to_idx, false, kFn, "<%s> ZEXconfig_iface_parse_desc failed for %s",
                            "<%s> ZEXconfig_iface_desc_to_modem failed for %s");
    if (idx < 0) return -1;
    if (static_cast<uint32_t>(idx) >= kCnt) return ZEXlog_out_of_range(kFn, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    if (ZEXobject_in_use(&static_cast<ML *>(list)->element[idx])) return log_err("<%s> 0 != cfg->is_active for %s\n", kFn, name);
    return idx;
}

int ZEXconfig_interfaces_modems_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_modems_create";
    if (!zex::given(kFn, __LINE__, {{list, "list"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_parse_desc_try(name, &d) != 0) return zex::err::write(err, "wrong interface format: '%s'", name), -1;
    if (!ZEXconfig_iface_desc_is_modem(&d)) return -1;
    const int idx = ZEXconfig_iface_desc_to_modem(&d);
    if (idx < 0 || static_cast<uint32_t>(idx) >= kCnt) return ZEXlog_out_of_range(kFn, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    if (ZEXconfig_ip_ifaces_create_iface_by_desc(&as_root(root)->ip_interfaces.ifaces, &d) < 0)
        return zex::err::write(err, "check 'modem': can't create %s (no free ip interfaces)", ZEXconfig_iface_stringize_desc_static(&d, 0)), -1;
    ZEXobject_set_in_use(&static_cast<ML *>(list)->element[idx].hdr, 1);
    return idx;
}

int ZEXconfig_interfaces_modems_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_modems_search";
    if (!zex::given(kFn, __LINE__, {{list, "list"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (!name || ZEXconfig_iface_parse_desc_try(name, &d) != 0) return -1;
    const int idx = ZEXconfig_iface_desc_to_modem(&d);
    if (idx < 0 || static_cast<uint32_t>(idx) >= kCnt) return log_dbg("<%s> ZEXconfig_iface_desc_to_modem failed", kFn);
    if (!ZEXobject_in_use(&static_cast<ML *>(list)->element[idx])) return log_dbg("<%s> NOT active", kFn);
    return idx;
}

int ZEXconfig_interfaces_modems_search_modem_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {desc, "desc"}})) return -1;
    const int idx = ZEXconfig_iface_desc_to_modem(desc);
    if (idx < 0 || static_cast<uint32_t>(idx) >= kCnt) return -1;
    return ZEXobject_in_use(&static_cast<const ML *>(list)->element[idx]) ? idx : -1;
}

int ZEXconfig_interfaces_modem_is_enable(const void *list, const ZEXconfig_iface_desc_t *desc) {
    log_dbg("<%s> checking if modem is enable", __func__);
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {desc, "desc"}})) return 255;
    const int idx = ZEXconfig_interfaces_modems_search_modem_by_desc(list, desc);
    return idx >= 0 && static_cast<const ML *>(list)->element[idx].enable == 1 ? 1 : 0;
}

const char *ZEXconfig_interfaces_modem_name_get(const void *o) {
    static char buf[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const auto *m = static_cast<const M *>(o);
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (m->number < 1 || ZEXconfig_iface_modem_to_desc(m->number - 1, &d) != 0)
        return log_err("<%s> ZEXconfig_iface_modem_to_desc failed for idx = %d", __func__, number(m)), nullptr;
    if (ZEXconfig_iface_stringize_desc(&d, 0, buf, sizeof buf) != 0)
        return log_err("<%s> ZEXconfig_iface_stringize_desc failed for idx = %d", __func__, number(m)), nullptr;
    return buf;
}

int ZEXconfig_interfaces_modem_name_set(void *o, const char *name) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_modem_name_set";
    if (!zex::given(kFn, __LINE__, {{o, "o"}})) return -1;
    const int idx = slot_of(name, to_idx, false, kFn, "<%s> ZEXconfig_iface_parse_desc failed for %s\n",
                            "<%s> ZEXconfig_iface_desc_to_modem failed for %s\n");
    if (idx < 0) return -1;
    if (static_cast<uint32_t>(idx) >= kCnt) return ZEXlog_out_of_range(kFn, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    static_cast<M *>(o)->number = static_cast<uint32_t>(idx) + 1;
    return 0;
}

// ---- attribute checks ----------------------------------------------------------------

int ZEXconfig_check_interfaces_modem_enable(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = check_prologue("ZEXconfig_check_interfaces_modem_enable", root, o, value, size, err)) return p > 0 ? 0 : -1;
        if (!*static_cast<const uint8_t *>(value)) return 0;
        const auto *m = static_cast<const M *>(o);
        if (m->mode == kModeHilink) {
            ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
            if (m->number < 1 || ZEXconfig_iface_modem_to_desc(m->number - 1, &d) != 0)
                return log_dbg("<%s> ZEXconfig_iface_modem_to_desc failed for %d", "ZEXconfig_check_interfaces_modem_enable", number(m));
            const int addrs = has_addresses(ip_iface_of(root, d), "ZEXconfig_check_interfaces_modem_enable");
            if (addrs < 0) return -1;
            if (addrs) return zex::err::append(err, "check modem %d: 'mode hilink' and 'ip address' are incompatible", number(m)), -1;
        } else if (m->mode == kModeStick && wan_of(m).dhcp) {
            return zex::err::write(err, "check modem %d: 'mode stick' and 'wan load-balance nexthop dhcp' are incompatible", number(m)), -1;
        }
        if (!m->device[0]) return zex::err::write(err, "check modem %d: 'enable' device port is not specified", number(m)), -1;
        if (!zex::given("ZEXconfig_check_interfaces_modem_enable", __LINE__, {{m->hdr.parent, "modems"}})) return -1;
        return device_in_use(m, text_of(m->device, sizeof m->device, sizeof m->device).c_str(), static_cast<const ML *>(m->hdr.parent), err);
    });
}

int ZEXconfig_check_interfaces_modem_mode(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    uint32_t v = 0;
    memcpy(&v, value, size < sizeof v ? size : sizeof v);
    if (v == kModeHilink && SYSLOG_flag_get(SYSLOG_MODULE_SYS, 0))
        SYSLOG_message(LOG_WARNING, "%%%s-%s-%s: WARNING!!! hilink mode sets default ip address", "SYS", "W", "EVENT");
    return 0;
}

int ZEXconfig_check_interfaces_modem_load_average(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    return check_load_average(value, size, err);
}

int ZEXconfig_check_interfaces_modem_device(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = check_prologue("ZEXconfig_check_interfaces_modem_device", root, o, value, size, err)) return p > 0 ? 0 : -1;
        const auto *m = static_cast<const M *>(o);
        if (!m->enable) return 0;
        if (!zex::given("ZEXconfig_check_interfaces_modem_device", __LINE__, {{m->hdr.parent, "modems"}})) return -1;
        return device_in_use(m, text_of(value, size, sizeof m->device).c_str(), static_cast<const ML *>(m->hdr.parent), err);
    });
}

int ZEXconfig_check_interfaces_modem_security_zone(void *root, void *o, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = check_prologue("ZEXconfig_check_interfaces_modem_security_zone", root, o, value, size, err)) return p > 0 ? 0 : -1;
        const auto *m = static_cast<const M *>(o);
        const std::string zone = text_of(value, size, sizeof m->security_zone);
        if (zone.empty()) return zex::err::write(err, "check modem %d 'security-zone': security zone is not specified", number(m)), -1;
        return check_zone_in_vrf(root, label(m).c_str(), zone, text_of(m->vrf, sizeof m->vrf, sizeof m->vrf).c_str(), true, err);
    });
}

// The refusal of a modem whose profile number no profile in use carries.
static int refuse_missing_profile(ZEXobject_error_description *err, int modem, int profile) {
    return zex::err::write(err, "check modem %d: 'profile %d' not exist", modem, profile), -1;
}

int ZEXconfig_check_interfaces_modem_profile(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    int32_t v = 0;
    memcpy(&v, value, size < sizeof v ? size : sizeof v);
    char name[16];
    snprintf(name, sizeof name, "profile %d\n", v);
    auto &profiles = as_root(root)->cellular.profiles;
    const int i = ZEXconfig_cellular_profiles_search(&profiles, name, root, nullptr);
    const int n = number(static_cast<const M *>(o));
    if (i < 0) return refuse_missing_profile(err, n, v);
    if (!profiles.element[i].apn[0]) return zex::err::write(err, "check modem %d: 'profile %d' APN is not specified", n, v), -1;
    return 0;
}

int ZEXconfig_check_interface_modem_for_change_vrf_instance(void *root, const M *m, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        static constexpr const char *kFn = "ZEXconfig_check_interface_modem_for_change_vrf_instance";
        if (!zex::given(kFn, __LINE__, {{root, "root"}, {m, "o"}, {err, "err"}})) return -1;
        ZEXconfig_iface_desc_t d;
        if (!desc_of(m, d, kFn)) return -1;
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        if (ZEXconfig_iface_stringize_desc(&d, 0, name, sizeof name) != 0) return log_err("<%s> ZEXconfig_iface_stringize_desc failed", kFn);
        zex::err::Header header(err);
        if (!header.open("check interface %s: can not change VRF instance on interface because:\n", name))
            return zex::null_line(kFn, __LINE__, "(err)->end", -1);
        if (ZEXconfig_snmp_sinks_search_by_desc(snmp_sinks_of(root), &d) >= 0)
            zex::err::append(err, "\tused in snmp-server host(s)\n");
        const int addrs = has_addresses(ip_iface_of(root, d), kFn);
        if (addrs < 0) return -1;
        if (addrs) zex::err::append(err, "\tconfigured IP address(s)\n");
        if (m->security_zone[0])
            zex::err::append(err, "\tused in the security zone '%s'\n", text_of(m->security_zone, sizeof m->security_zone, sizeof m->security_zone).c_str());
        if (routes_via(root, d) > 0) zex::err::append(err, "\tused in the static route(s)\n");
        if (multipath_via(root, d)) zex::err::append(err, "\tused in the multipath static route(s)\n");
        if (const char *rs = nat_ruleset_on(root, d, true)) zex::err::append(err, "\tused in the destination nat ruleset '%s'\n", rs);
        if (const char *rs = nat_ruleset_on(root, d, false)) zex::err::append(err, "\tused in the source nat ruleset %s\n", rs);
        return header.result();
    });
}

int ZEXconfig_check_interfaces_modem_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int p = check_prologue("ZEXconfig_check_interfaces_modem_vrf_instance", root, o, value, size, err);
        if (p < 0) return -1;
        const auto *m = static_cast<const M *>(o);
        if (p == 0) {
            if (modem_vrf_exists(root, o, value, size, err) != 0) return -1;
            if (m->enable && m->profile != kNoProfile)
                return zex::err::write(err, "check modem %d: can not change the VRF if the USB modem is active ", number(m)), -1;
        }
        return ZEXconfig_check_interface_modem_for_change_vrf_instance(root, m, err) ? -1 : 0;
    });
}

}  // extern "C"

namespace {
int modem_vrf_exists(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int p = check_prologue("ZEXconfig_check_interfaces_modem_vrf_instance", root, o, value, size, err);
    if (p != 0) return p < 0 ? -1 : 0;
    const auto *m = static_cast<const M *>(o);
    const std::string vrf = text_of(value, size, sizeof m->vrf);
    if (ZEXconfig_vrfs_search(&as_root(root)->vrfs, vrf.c_str(), root, nullptr) >= 0) return 0;
    return zex::err::append(err, "check modem %d: VRF instance '%s' not exist", number(m), vrf.c_str()), -1;
}
}  // namespace

extern "C" {

// ---- whole-modem and list checks -------------------------------------------------------

int ZEXconfig_check_interfaces_modem(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfgs"}, {o, "o"}, {err, "err"}})) return -1;
    auto *m = static_cast<M *>(o);
    void *root = &cfgs->candidate;
    if (ZEXconfig_check_interfaces_modem_enable(root, m, &m->enable, sizeof m->enable, err) != 0) return -1;
    if (wan_of(m).enable != 1) return 0;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_to_desc(m, &d) != 0) return -1;
    // The list check runs the node check of a modem's WAN settings itself.
    return ZEXconfig_check_interface_wan_nodes(cfgs, &d, m->wan, nullptr, ZEXCONFIG_WAN_NO_NODE, err) == 0 ? 0 : -1;
}

int ZEXconfig_check_interfaces_modems(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfgs"}, {list, "list"}, {err, "err"}})) return -1;
    for (M &m : static_cast<ML *>(list)->element) {
        if (!ZEXobject_in_use(&m)) continue;
        if (ZEXconfig_check_interfaces_modem(cfgs, &m, err) != 0) return -1;
        const int32_t profile = static_cast<int32_t>(m.profile);
        if (profile > 0) {
            char name[16];
            if (!ZEXconfig_snprintf(name, sizeof name, name, "profile %d\n", profile)) return -1;
            // A refusal states its reason: the same one as the modem's profile check.
            if (ZEXconfig_cellular_profiles_search(&cfgs->candidate.cellular.profiles, name, &cfgs->candidate, nullptr) < 0) {
                log_err("<%s> profile %d nof found", __func__, profile);
                return refuse_missing_profile(err, number(&m), profile);
            }
        }
        if (wan_of(&m).enable == 1 && ZEXconfig_check_interfaces_wan(cfgs, m.wan, err) != 0) return -1;
    }
    return 0;
}

// ---- delete ------------------------------------------------------------------------

int ZEXconfig_interfaces_modem_default(void *o, void *root, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_modem_default";
    if (!zex::given(kFn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *m = static_cast<M *>(o);
    if (m->hdr.type != ZEXconfig_type__interfaces_modem) return -1;
    ZEXconfig_iface_desc_t d, own = ZEXconfig_iface_desc_none;
    if (!desc_of(m, d, kFn)) return zex::err::write(err, "internal error"), -1;
    if (ZEXconfig_iface_to_desc(m, &own) != 0) return -1;
    const int n = number(m);
    auto *r = as_root(root);
    if (ZEXobject_in_use(m)) {
        const int mine = ZEXconfig_ip_iface_search_by_desc(&r->ip_interfaces, &own);
        int rule = -1;
        if (mine >= 0 && any_wan_outbound(root, [&](const ZEXconfig_iface_desc_t &ob, uint32_t slot) {
                rule = static_cast<int>(slot);
                return ZEXconfig_ip_iface_search_by_desc(&r->ip_interfaces, &ob) == mine;
            }))
            return zex::err::write(err, "modem %d used in wan load-balance rule %d for outbound", n, rule + 1), -1;
    }
    if (ZEXconfig_routing_static_route_search_by_iface_desc(static_routes_of(root), &d) >= 0)
        return zex::err::write(err, "modem %d used in static route(s)", n), -1;
    if (ZEXconfig_interface_is_in_wan_rule(&d, root) == 1)
        return zex::err::write(err, "modem %d is used in wan load-balance rule(s)", n), -1;
    if (const char *user = service_user_of(root, d)) return zex::err::write(err, "modem %d %s", n, user), -1;
    if (ZEXconfig_ip_iface_check_mpls_or_ldp_active(&r->ip_interfaces, &d, err, "modem %d", n) != 0) return -1;
    if (ZEXconfig_nat_rulesets_check_desc_is_used(&r->nat, &d, err, "modem %d", n) != 0)
        return -1;
    if (ZEXconfig_ip_iface_remove_by_desc(root, &d, err) != 0) return -1;
    reinit(m, ZEXconfig_init_interfaces_modem);
    return 0;
}

int ZEXconfig_interfaces_modems_default(void *o, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    auto *l = static_cast<ML *>(o);
    if (l->hdr.type != ZEXconfig_type__interfaces_modems) return -1;
    for (auto &e : l->element)
        if (ZEXobject_in_use(&e) && ZEXconfig_interfaces_modem_default(&e, root, err) != 0) return -1;
    return 0;
}

}  // extern "C"
