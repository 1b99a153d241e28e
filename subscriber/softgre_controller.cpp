// The SoftGRE controller ("softgre-controller"): the switch, the data-tunnel
// mode, keepalive, the tunnel and sub-tunnel thresholds, the NAS address and
// the RADIUS and DAS profiles, with the rules of an enabled controller.
#include <cstring>

#include "enum_table.hpp"
#include "error_record.hpp"
#include "zex_syslog.h"
#include "zexobject_decl.hpp"
#include "core/check_common.hpp"
#include "zexconfig/access.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/switching.h"
#include "subscriber/profile_lists.hpp"

using namespace zex::sub;

namespace {

using C = ZEXconfig_softgre_controller_t;

constexpr uint32_t kTunnelsHigh = 1462, kTunnelsOk = 1425, kSubTunnelsHigh = 3900, kSubTunnelsOk = 3800;
constexpr uint32_t kRespTime = 5, kRetryTime = 60, kFailureCount = 5;

constexpr zex::enums::Entry kModes[] = {
    {ZEXCONFIG_SOFTGRE_MODE_LOCAL, "local"}, {ZEXCONFIG_SOFTGRE_MODE_RADIUS, "radius"}, {ZEXCONFIG_SOFTGRE_MODE_WLC, "wlc"}};
constexpr ZEXconfig_enum_table_t kModesT = zex::enums::table(kModes);
constexpr zex::enums::Enum kMode{&kModesT, "ZEXconfig_softgre_controller_data_tunnel_mode_parse", nullptr,
                                 "%%%s-%s-%s: <%s> unknown type %d", nullptr, 0, zex::enums::Unknown::keep_and_fail};
constexpr zex::enums::Entry kKeepaliveModes[] = {{0, "proactive"}, {1, "reactive"}};
constexpr ZEXconfig_enum_table_t kKeepaliveModesT = zex::enums::table(kKeepaliveModes);
constexpr zex::enums::Enum kKeepaliveMode{&kKeepaliveModesT, "ZEXconfig_softgre_controller_keepalive_mode_parse", nullptr,
                                          "%%%s-%s-%s: <%s> unknown type %d", nullptr, 0,
                                          zex::enums::Unknown::keep_and_fail};

constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(C, enable), "enable").with_check(ZEXconfig_check_softgre_controller_enable),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(C, keepalive), "keepalive"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(C, failover), "failover").with_check(ZEXconfig_check_softgre_controller_failover),
    zex::enumeration(ZEX_FIELD(C, data_tunnel_mode), "data-tunnel-mode",
                     ZEXconfig_softgre_controller_data_tunnel_mode_stringize,
                     ZEXconfig_softgre_controller_data_tunnel_mode_parse)
        .with_check(ZEXconfig_check_softgre_controller_data_tunnel_mode),
    zex::enumeration(ZEX_FIELD(C, keepalive_mode), "keepalive-mode", ZEXconfig_softgre_controller_keepalive_mode_stringize,
                     ZEXconfig_softgre_controller_keepalive_mode_parse),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(C, nas_ip_address), "nas-ip-address"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(C, tunnels_number_high), "tunnels-number-high"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(C, tunnels_number_ok), "tunnels-number-ok"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(C, sub_tunnels_number_high), "sub-tunnels-number-high"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(C, sub_tunnels_number_ok), "sub-tunnels-number-ok"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(C, resp_time), "resp-time"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(C, retry_time), "retry-time"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(C, failure_count), "failure-count"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(C, radius_profile), "radius-profile")
        .with_check(ZEXconfig_check_softgre_controller_radius_profile),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(C, das_profile), "das-profile").with_check(ZEXconfig_check_softgre_controller_das_profile),
};
static_assert(std::size(kAttrs) == 15, "the controller has 15 attributes");
// The tunnel addresses of the wireless controller that this node was before:
// the upgrade gives them to the SoftGRE tunnels it makes and leaves them here.
constexpr const char *kPassed[] = {"manage-tunnel-address", "data-tunnel-address"};
constexpr zex::NodeDecl controller_decl() {
    zex::NodeDecl d = zex::leaf("softgre_controller_ref_init", kAttrs);
    d.passed_keys = kPassed;
    return d;
}
constexpr zex::NodeDecl kDecl = controller_decl();

// The RADIUS profile serves the controller when it names a server for
// authentication (usage 1 or 3) whose key is set.
int radius_profile_fit(void *root, const char *profile, ZEXobject_error_description *err) {
    auto *profiles = reinterpret_cast<ZEXconfig_access_radius_profiles_t *>(as_root(root)->access.radius_profiles);
    const int p = ZEXconfig_access_radius_profiles_search(profiles, profile, root);
    if (p < 0) return zex::err::write(err, "check softgre-controller: RADIUS profile %s does not exist", profile), -1;
    for (const ZEXconfig_access_radius_profile_server_t &m : profiles->element[p].servers.element)
        if (ZEXobject_in_use(&m) && (radius_member_usage(as_root(root), m) & ~2u) == 1) return 0;
    return zex::err::write(err, "check softgre-controller: RADIUS profile %s does not have authentification servers", profile),
           -1;
}

int das_profile_fit(void *root, const char *profile, ZEXobject_error_description *err) {
    auto *profiles = reinterpret_cast<ZEXconfig_access_das_profiles_t *>(as_root(root)->access.das_profiles);
    const int p = ZEXconfig_access_das_profiles_search(profiles, profile, root);
    if (p < 0) return zex::err::write(err, "check softgre-controller: DAS profile %s does not exist", profile), -1;
    if (das_profile_has_server(as_root(root), profiles->element[p])) return 0;
    return zex::err::write(err, "check softgre-controller: DAS profile %s does not have servers", profile), -1;
}

bool enabled_bridge(void *root) {
    for (const ZEXconfig_bridge_t &b : as_root(root)->bridges.element)
        if (ZEXobject_in_use(&b) && b.enable) return true;
    return false;
}

int enum_parse(const zex::enums::Enum &e, const char *str, uint32_t *v) { return zex::enums::parse(e, str, v); }

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(softgre_controller, kDecl)

void ZEXconfig_init_softgre_controller(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__softgre_controller, ZEXconfig_softgre_controller_reflection_init, __func__,
                          __LINE__))
        return;
    auto *c = static_cast<C *>(o);
    memset(reinterpret_cast<uint8_t *>(c) + sizeof c->hdr, 0, sizeof *c - sizeof c->hdr);
    c->keepalive = 1;
    network_ip_address_init(&c->nas_ip_address);
    c->tunnels_number_high = kTunnelsHigh;
    c->tunnels_number_ok = kTunnelsOk;
    c->sub_tunnels_number_high = kSubTunnelsHigh;
    c->sub_tunnels_number_ok = kSubTunnelsOk;
    c->resp_time = kRespTime;
    c->retry_time = kRetryTime;
    c->failure_count = kFailureCount;
}

int ZEXconfig_softgre_controller_default(void *o, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    return zex::core::reset_node(o, root, err, ZEXconfig_type__softgre_controller, ZEXconfig_init_softgre_controller, __func__);
}

int ZEXconfig_softgre_controller_data_tunnel_mode_parse(const char *str, uint32_t *value) { return enum_parse(kMode, str, value); }
const char *ZEXconfig_softgre_controller_data_tunnel_mode_stringize(uint32_t value) {
    return zex::enums::stringize(kMode, __func__, value);
}
int ZEXconfig_softgre_controller_keepalive_mode_parse(const char *str, uint32_t *value) {
    return enum_parse(kKeepaliveMode, str, value);
}
const char *ZEXconfig_softgre_controller_keepalive_mode_stringize(uint32_t value) {
    return zex::enums::stringize(kKeepaliveMode, __func__, value);
}

int ZEXconfig_check_softgre_controller_radius_profile(void *root, void *o, const void *ptr, uint32_t size,
                                                      ZEXobject_error_description *err) {
    const int r = zex::core::value_args(__func__, __LINE__, root, o, ptr, size, err);
    if (r <= 0) return r;
    return radius_profile_fit(root, field(static_cast<const char *>(ptr), size).c_str(), err);
}

int ZEXconfig_check_softgre_controller_das_profile(void *root, void *o, const void *ptr, uint32_t size,
                                                   ZEXobject_error_description *err) {
    const int r = zex::core::value_args(__func__, __LINE__, root, o, ptr, size, err);
    if (r <= 0) return r;
    return das_profile_fit(root, field(static_cast<const char *>(ptr), size).c_str(), err);
}

int ZEXconfig_check_softgre_controller_failover(void *root, void *o, const void *ptr, uint32_t size,
                                                ZEXobject_error_description *err) {
    const int r = zex::core::value_args(__func__, __LINE__, root, o, ptr, size, err);
    if (r <= 0) return r;
    return ZEXconfig_check_failover_by_type(root, "1", err, 0);
}

// An enabled controller changes to or from "wlc" only once switched off.
int ZEXconfig_check_softgre_controller_data_tunnel_mode(void *root, void *o, const void *ptr, uint32_t size,
                                                        ZEXobject_error_description *err) {
    const int r = zex::core::value_args(__func__, __LINE__, root, o, ptr, size, err);
    if (r <= 0) return r;
    const C &c = as_root(root)->softgre_controller;
    const uint32_t mode = zex::core::u32_of(ptr);
    if (!c.enable || c.data_tunnel_mode == mode) return 0;
    if (c.data_tunnel_mode != ZEXCONFIG_SOFTGRE_MODE_WLC && mode != ZEXCONFIG_SOFTGRE_MODE_WLC) return 0;
    return zex::err::write(err, "check 'data-tunnel configuration': it is not possible to switch to/from wlc mode - you "
                                "should disable SoftGRE controller first."),
           -1;
}

// Judges the node as an enabled controller, whatever the value.
int ZEXconfig_check_softgre_controller_enable(void *root, void *o, const void *ptr, uint32_t size,
                                              ZEXobject_error_description *err) {
    const int r = zex::core::value_args(__func__, __LINE__, root, o, ptr, size, err);
    if (r <= 0) return r;
    const C &c = *static_cast<const C *>(o);
    auto refuse = [&](const char *what) { return zex::err::write(err, "check softgre-controller: %s", what), -1; };
    if (c.data_tunnel_mode == ZEXCONFIG_SOFTGRE_MODE_RADIUS || c.data_tunnel_mode == ZEXCONFIG_SOFTGRE_MODE_WLC) {
        if (!c.radius_profile[0]) return refuse("set aaa radius-profile first");
        if (!c.das_profile[0]) return refuse("set aaa das-profile first");
        if (radius_profile_fit(root, field(c.radius_profile).c_str(), err) != 0 ||
            das_profile_fit(root, field(c.das_profile).c_str(), err) != 0)
            return -1;
        if (!network_ip_address_is_valid(&c.nas_ip_address)) return refuse("set nas-ip-address first");
    }
    if (!enabled_bridge(root)) return refuse("no one bridge does not exist");
    if (c.tunnels_number_ok >= c.tunnels_number_high) return refuse("tunnels-number low should be less than high");
    if (c.sub_tunnels_number_ok >= c.sub_tunnels_number_high) return refuse("sub-tunnels-number low should be less than high");
    if (c.failover && ZEXconfig_check_softgre_controller_failover(root, o, &c.failover, sizeof c.failover, err) != 0)
        return -1;
    return 0;
}

int ZEXconfig_check_softgre_controller(ZEXconfigs *cfgs, ZEXconfig_softgre_controller_t *c, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "cfg"}, {c, "data"}, {err, "err"}})) return -1;
    if (!ZEXobject_in_use(c) || c->enable != 1) return 0;
    return ZEXconfig_check_softgre_controller_enable(&cfgs->candidate, c, &c->enable, sizeof c->enable, err) != 0 ? -1 : 0;
}

}  // extern "C"
