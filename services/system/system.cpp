// The system node: device-wide switches, the banners and prompt, six small
// sub-nodes (IP options, the ARP and ND holders of the static neighbour
// lists, a feature switch, MPLS load balancing, loop-back detection), the
// resets, the area check and the DHCP boot-host rule.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "error_record.hpp"
#include "zex_board.h"
#include "zex_syslog.h"
#include "zexconfig_text.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/core.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/mtu.h"
#include "zexconfig/root.h"
#include "internal.hpp"
#include "enum_table.hpp"
#include "boundary.hpp"


namespace {

using S = ZEXconfig_system_t;
using IO = ZEXconfig_system_inet_options_t;
using AR = ZEXconfig_system_arp_t;
using ND = ZEXconfig_system_ipv6_nd_t;
using US = ZEXconfig_system_util_specification_t;
using MP = ZEXconfig_system_mpls_t;
using LB = ZEXconfig_system_lbd_t;


constexpr zex::enums::Entry kPmtudTexts[] = {{0, "default"}, {2, "icmp-discard"}, {3, "secure"}};
constexpr ZEXconfig_enum_table_t kPmtudTable = zex::enums::table(kPmtudTexts);
constexpr uint32_t kPmtudUnknown = 4;
constexpr zex::enums::Enum kPmtudModes{&kPmtudTable, "ZEXconfig_system_inet_options_pmtud_mode_parse",
                                       "%%%s-%s-%s: <%s> unknown Path MTU Discovery mode: '%s'",
                                       "%%%s-%s-%s: <%s> unknown Path MTU Discovery mode (%d)", nullptr, kPmtudUnknown};

constexpr zex::AttrDecl kSystemAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, jumbo), "jumbo").with_check(ZEXconfig_check_system_jumbo),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, adminuser_enable), "adminuser_enable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, dhcp_boot_autoconfig), "dhcp-boot-autoconfig"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, dhcp_boot_autoupdate), "dhcp-boot-autoupdate"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, fan_speed_auto), "fan-speed-auto"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, config_exclusively), "config-exclusively"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, bypass), "bypass"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(S, confirm_timeout), "confirm-timeout"),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(S, prompt), "prompt").with_check(ZEXconfig_check_system_prompt),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(S, banner_login), "banner-login"),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(S, banner_exec), "banner-exec"),
};
constexpr zex::ChildDecl kSystemChildren[] = {
    zex::child(ZEX_FIELD(S, inet_options), "inet-options", ZEXconfig_system_inet_options_reflection_init),
    zex::child(ZEX_FIELD(S, arp), "arp", ZEXconfig_system_arp_reflection_init),
    zex::child(ZEX_FIELD(S, ipv6_nd), "ipv6-nd", ZEXconfig_system_ipv6_nd_reflection_init),
    zex::child(ZEX_FIELD(S, util_specification), "util-specification", ZEXconfig_system_util_specification_reflection_init),
    zex::child(ZEX_FIELD(S, mpls), "mpls", ZEXconfig_system_mpls_reflection_init),
    zex::child(ZEX_FIELD(S, lbd), "lbd", ZEXconfig_system_lbd_reflection_init),
};
constexpr zex::NodeDecl kSystemDecl = zex::map("system_ref_init", kSystemAttrs, kSystemChildren);

constexpr zex::AttrDecl kInetAttrs[] = {
    zex::enumeration(ZEX_FIELD(IO, pmtud_mode), "pmtud-mode", ZEXconfig_system_inet_options_pmtud_mode_stringize,
                     ZEXconfig_system_inet_options_pmtud_mode_parse),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(IO, pmtud_disable), "pmtud-disable"),
    zex::attr(ZEXOBJ_T_U16, ZEX_FIELD(IO, pmtu_min), "pmtu-min").with_check(ZEXconfig_check_system_inet_options_pmtu_min),
    zex::attr(ZEXOBJ_T_U16, ZEX_FIELD(IO, pmtu_expires), "pmtu-expires"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(IO, source_route), "source-route"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(IO, source_route_v6), "source-route-v6"),
};
constexpr zex::NodeDecl kInetDecl = zex::leaf("system_inet_options_ref_init", kInetAttrs);

constexpr zex::AttrDecl kArpAttrs[] = {zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(AR, reachable_time), "reachable-time")};
constexpr zex::ChildDecl kArpChildren[] = {
    zex::child(ZEX_FIELD(AR, static_arps), "static-arps", ZEXconfig_static_arps_reflection_init)};
constexpr zex::NodeDecl kArpDecl = zex::map("system_arp_ref_init", kArpAttrs, kArpChildren);

constexpr zex::AttrDecl kNdAttrs[] = {zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(ND, reachable_time), "reachable-time")};
constexpr zex::ChildDecl kNdChildren[] = {
    zex::child(ZEX_FIELD(ND, static_nds), "static-nds", ZEXconfig_static_nds_reflection_init)};
constexpr zex::NodeDecl kNdDecl = zex::map("system_ipv6_nd_ref_init", kNdAttrs, kNdChildren);

constexpr zex::AttrDecl kUtilAttrs[] = {zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(US, softgre_disable), "softgre-disable")};
constexpr zex::NodeDecl kUtilDecl = zex::leaf("system_util_specification_ref_init", kUtilAttrs);

constexpr zex::AttrDecl kMplsAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(MP, lb_ipoe_pw_without_cw), "lb-ipoe-pw-without-cw"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(MP, lb_ipoe_pw_with_cw), "lb-ipoe-pw-with-cw"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(MP, lb_ip), "lb-ip"),
};
constexpr zex::NodeDecl kMplsDecl = zex::leaf("system_mpls_ref_init", kMplsAttrs);

constexpr zex::AttrDecl kLbdAttrs[] = {zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(LB, overload_threshold), "overload-threshold")};
constexpr zex::NodeDecl kLbdDecl = zex::leaf("system_lbd_ref_init", kLbdAttrs);

// The default exec banner: a box of asterisks around "Welcome to <board>",
// its lines joined by the two characters backslash and "n". Empty when the
// board text would not fit the field.
void build_banner(char (&out)[ZEXCONFIG_SYSTEM_BANNER_SIZE]) {
    const char *board = factory_settings_get_board_type_str();
    const std::string b = board ? board : "";
    const size_t width = std::max<size_t>(44, b.size() + 15);
    const size_t spare = width - (b.size() + 15), half = spare / 2;
    const std::string stars(width, '*');
    const std::string text = stars + "\\n*" + std::string(half + 1, ' ') + "Welcome to " + b +
                             std::string(half + 1 + spare % 2, ' ') + "*\\n" + stars;
    memset(out, 0, sizeof out);
    if (text.size() >= sizeof out) {
        zex::null_line("ZEXconfig_init_system", __LINE__, "end");
        return;
    }
    memcpy(out, text.data(), text.size());
}

// Appends at the error record's end; logs when the text does not fit.
void append(ZEXobject_error_description *err, const char *text, const char *fn) {
    if (!zex::err::append(err, "%s", text)) zex::null_line(fn, __LINE__, "(err)->end");
}

// The DHCP boot flag checks: the flag's prefix, then the boot-host rule.
int boot_flag_check(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err,
                    const char *prefix, const char *fn) {
    if (!zex::given(fn, __LINE__, {{o, "o"}, {err, "err"}, {root, "root"}})) return -1;
    if (!ptr) return size == 0 ? 0 : zex::null_line(fn, __LINE__, "ptr", -1);
    if (size == 0) return ZEXlog_is_eq(fn, __LINE__, "size", 0, 0), -1;
    if (size != 1) {
        ZEXlog_is_ne(fn, __LINE__, "size", size, 1);
        ZEX_LOG_ERR("<%s> ivalid attribute size", fn);
        return -1;
    }
    if (*static_cast<const uint8_t *>(ptr) != 1) {
        ZEX_LOG_ERR("<%s> attribute value is invalid", fn);
        return -1;
    }
    append(err, prefix, fn);
    return ZEXconfig_system_common_check_boot_host_attr(root, err, nullptr);
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(system, kSystemDecl)
ZEX_REFLECTION_INIT(system_inet_options, kInetDecl)
ZEX_REFLECTION_INIT(system_arp, kArpDecl)
ZEX_REFLECTION_INIT(system_ipv6_nd, kNdDecl)
ZEX_REFLECTION_INIT(system_util_specification, kUtilDecl)
ZEX_REFLECTION_INIT(system_mpls, kMplsDecl)
ZEX_REFLECTION_INIT(system_lbd, kLbdDecl)

#define ZEX_SYSTEM_INIT_HEADER_IN(name, fn)                                                                      \
    if (!zex::init_header(o, parent, ZEXconfig_type__##name, ZEXconfig_##name##_reflection_init, fn, __LINE__)) \
        return;
#define ZEX_SYSTEM_INIT_HEADER(name) ZEX_SYSTEM_INIT_HEADER_IN(name, __func__)

void ZEXconfig_init_system_inet_options(void *o, void *parent) {
    ZEX_SYSTEM_INIT_HEADER(system_inet_options)
    auto *n = static_cast<IO *>(o);
    n->pmtud_mode = ZEXconfig_system_inet_options_pmtud_mode__default;
    n->pmtud_disable = 0;
    n->pmtu_min = ZEXCONFIG_MTU_MIN;
    n->pmtu_expires = 10;
    n->source_route = n->source_route_v6 = 0;
}
void ZEXconfig_init_system_arp(void *o, void *parent) {
    ZEX_SYSTEM_INIT_HEADER(system_arp)
    static_cast<AR *>(o)->reachable_time = 160000;
    ZEXconfig_init_static_arps(&static_cast<AR *>(o)->static_arps, o);
}
void ZEXconfig_init_system_ipv6_nd(void *o, void *parent) {
    ZEX_SYSTEM_INIT_HEADER(system_ipv6_nd)
    static_cast<ND *>(o)->reachable_time = 30000;
    ZEXconfig_init_static_nds(&static_cast<ND *>(o)->static_nds, o);
}
void ZEXconfig_init_system_util_specification(void *o, void *parent) {
    ZEX_SYSTEM_INIT_HEADER(system_util_specification)
    static_cast<US *>(o)->softgre_disable = 0;
}
void ZEXconfig_init_system_mpls(void *o, void *parent) {
    ZEX_SYSTEM_INIT_HEADER(system_mpls)
    auto *n = static_cast<MP *>(o);
    n->lb_ipoe_pw_without_cw = n->lb_ipoe_pw_with_cw = n->lb_ip = 0;
}
void ZEXconfig_init_system_lbd(void *o, void *parent) {
    ZEX_SYSTEM_INIT_HEADER(system_lbd)
    static_cast<LB *>(o)->overload_threshold = 60000;
}

void ZEXconfig_init_system(void *o, void *parent) {
    zex::boundary_void(__func__, [&] {
        ZEX_SYSTEM_INIT_HEADER_IN(system, "ZEXconfig_init_system")
        auto *s = static_cast<S *>(o);
        s->jumbo = s->bypass = s->config_exclusively = s->dhcp_boot_autoconfig = s->dhcp_boot_autoupdate = s->fan_speed_auto = 0;
        s->adminuser_enable = 1;
        s->confirm_timeout = 600;
        build_banner(s->banner_exec);
        ZEXconfig_snprintf(s->prompt, sizeof s->prompt, s->prompt, "%%h%%");
        ZEXconfig_init_system_inet_options(&s->inet_options, s);
        ZEXconfig_init_system_arp(&s->arp, s);
        ZEXconfig_init_system_ipv6_nd(&s->ipv6_nd, s);
        ZEXconfig_init_system_util_specification(&s->util_specification, s);
        ZEXconfig_init_system_mpls(&s->mpls, s);
        ZEXconfig_init_system_lbd(&s->lbd, s);
    });
}
#undef ZEX_SYSTEM_INIT_HEADER
#undef ZEX_SYSTEM_INIT_HEADER_IN

#define ZEX_SYSTEM_RESET(name)                                                                                    \
    int ZEXconfig_##name##_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {          \
        return zex::system::reset(o, root, err, ZEXconfig_type__##name, ZEXconfig_init_##name, "ZEXconfig_" #name "_default"); \
    }
// Makes ZEXconfig_system_default, ZEXconfig_system_arp_default, ZEXconfig_system_ipv6_nd_default,
// ZEXconfig_system_util_specification_default, ZEXconfig_system_mpls_default.
ZEX_SYSTEM_RESET(system)
ZEX_SYSTEM_RESET(system_arp)
ZEX_SYSTEM_RESET(system_ipv6_nd)
ZEX_SYSTEM_RESET(system_util_specification)
ZEX_SYSTEM_RESET(system_mpls)
#undef ZEX_SYSTEM_RESET

// Only initialised again: the node holds no list to free.
int ZEXconfig_system_inet_options_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    static constexpr const char *kFn = "ZEXconfig_system_inet_options_default";
    if (!zex::given(kFn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    ZEXconfig_init_system_inet_options(o, static_cast<ZEXobject_header_t *>(o)->parent);
    return 0;
}

int ZEXconfig_system_inet_options_pmtud_mode_parse(const char *str, uint32_t *data) {
    return zex::enums::parse(kPmtudModes, str, data);
}

const char *ZEXconfig_system_inet_options_pmtud_mode_stringize(uint32_t value) {
    return zex::enums::stringize(kPmtudModes, __func__, value);
}

int ZEXconfig_system_jumbo_frames_enabled(const void *root) {
    return root && static_cast<const ZEXconfig_root_t *>(root)->system.jumbo ? 1 : 0;
}

int ZEXconfig_mtu_needs_jumbo_frames(const void *root, uint32_t mtu) {
    return mtu > ZEXCONFIG_MTU_STANDARD && !ZEXconfig_system_jumbo_frames_enabled(root) ? 1 : 0;
}

// Where the root keeps its static ARP and ND lists.
const ZEXconfig_static_neighbors_t *ZEXconfig_static_arps_of_root(const void *root) {
    return root ? &static_cast<const ZEXconfig_root_t *>(root)->system.arp.static_arps : nullptr;
}
const ZEXconfig_static_neighbors_t *ZEXconfig_static_nds_of_root(const void *root) {
    return root ? &static_cast<const ZEXconfig_root_t *>(root)->system.ipv6_nd.static_nds : nullptr;
}

int ZEXconfig_check_system_inet_options_pmtu_min(void *root, void *o, const void *ptr, uint32_t size,
                                                 ZEXobject_error_description *err) {
    if (const int go = zex::system::value_args(__func__, __LINE__, root, o, ptr, size, err); go != 1) return go;
    uint16_t v = 0;
    memcpy(&v, ptr, std::min<uint32_t>(size, sizeof v));
    if (!ZEXconfig_mtu_needs_jumbo_frames(root, v)) return 0;
    zex::err::write(err,
                       "check 'min_mtu': can not set MIN_MTU larger than %d, please enable \"system jumbo-frames\" first",
                       ZEXCONFIG_MTU_STANDARD);
    return -1;
}

int ZEXconfig_system_common_check_boot_host_attr(void *root, ZEXobject_error_description *err, const void *target) {
    static constexpr const char *kFn = "ZEXconfig_system_common_check_boot_host_attr";
    if (!zex::given(kFn, __LINE__, {{root, "root"}, {err, "err"}})) return -1;
    const auto *r = static_cast<const ZEXconfig_root_t *>(root);
    const auto *own = static_cast<const ZEXconfig_ip_iface_t *>(target);
    const ZEXobject_units_set *units = ZEXconfig_get_active_units_set(root);
    bool client_seen = false;
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, &r->ip_interfaces.ifaces, units, 0); !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it)) {
        const auto *e = static_cast<const ZEXconfig_ip_iface_t *>(ZEXobject_LIST_it_get_element(&it));
        if (!zex::given(kFn, __LINE__, {{e, "ip_iface"}})) return -1;
        {
            const void *iface = ZEXconfig_get_iface_by_desc(root, &e->desc);
            if (!zex::given(kFn, __LINE__, {{iface, "iface"}})) return -1;
            if (ZEXconfig_iface_is_off(iface)) continue;
        }
        if (own && ZEXconfig_iface_desc_cmp(&e->desc, &own->desc) == 0) continue;
        if (!e->dhcp_client.enable) continue;
        if (!e->dhcp_client.ignore_tftp_server) return 0;
        client_seen = true;
    }
    const zex::err::Written w = client_seen ? zex::err::append(err, "%s",
                                                               "please first unconfigure 'ip dhcp client ignore tftp-server-address' on at "
                                                               "least one interface with active DHCP client")
                                            : zex::err::append(err, "please first configure 'ip address dhcp' on at least one interface%s",
                                                               own ? " other than target interface" : "");
    if (!w) zex::null_line(kFn, __LINE__, "(err)->end");
    return -1;
}

int ZEXconfig_check_system_dhcp_boot_autoconfig(void *root, void *o, const void *ptr, uint32_t size,
                                                ZEXobject_error_description *err) {
    return boot_flag_check(root, o, ptr, size, err, "check 'boot host auto-config': ", __func__);
}
int ZEXconfig_check_system_dhcp_boot_autoupdate(void *root, void *o, const void *ptr, uint32_t size,
                                                ZEXobject_error_description *err) {
    return boot_flag_check(root, o, ptr, size, err, "check 'boot host auto-update': ", __func__);
}

int ZEXconfig_check_system_arp(ZEXconfigs *cfgs, ZEXconfig_system_arp_t *arp, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfg"}, {arp, "o"}, {err, "err"}})) return -1;
    return ZEXconfig_check_static_arps(cfgs, &arp->static_arps, err) != 0 ? -1 : 0;
}
int ZEXconfig_check_system_ipv6_nd(ZEXconfigs *cfgs, ZEXconfig_system_ipv6_nd_t *nd, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfg"}, {nd, "o"}, {err, "err"}})) return -1;
    return ZEXconfig_check_static_nds(cfgs, &nd->static_nds, err) != 0 ? -1 : 0;
}

int ZEXconfig_check_system(ZEXconfigs *cfgs, ZEXconfig_system_t *system, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfg"}, {system, "o"}, {err, "err"}})) return -1;
    if (ZEXconfig_check_system_arp(cfgs, &system->arp, err) != 0) return -1;
    if (ZEXconfig_check_system_ipv6_nd(cfgs, &system->ipv6_nd, err) != 0) return -1;
    void *root = &cfgs->candidate;
    if (system->dhcp_boot_autoupdate &&
        ZEXconfig_check_system_dhcp_boot_autoupdate(root, system, &system->dhcp_boot_autoupdate, 1, err) == -1)
        return -1;
    if (system->dhcp_boot_autoconfig &&
        ZEXconfig_check_system_dhcp_boot_autoconfig(root, system, &system->dhcp_boot_autoconfig, 1, err) == -1)
        return -1;
    return 0;
}

}  // extern "C"
