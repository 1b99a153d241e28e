// The access root: its own attributes, its twenty children, the access area
// check with the lock-out test that keeps a way to privilege level 15, and
// the overlap test of two access-address values.
#include "internal.hpp"
#include "network.h"
#include "zexconfig/objects.h"
#include "zexconfig/subscriber.h"

using namespace zex::access;

namespace {

using AR = ZEXconfig_access_t;

constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(AR, auth_mode_break), "auth-mode-break"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(AR, authorize_mode_break), "authorize-mode-break"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(AR, authorize_control_cmds), "authorize-control-cmds"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(AR, remote_perm_lvl), "remote-perm-lvl").with_check(ZEXconfig_check_access_remote_perm_lvl),
};
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(AR, users), "users", ZEXconfig_access_users_reflection_init),
    zex::child(ZEX_FIELD(AR, enable_passwords), "enable-passwords", ZEXconfig_access_enable_passwords_reflection_init),
    zex::child(ZEX_FIELD(AR, radius_server_global), "radius-server-global", ZEXconfig_access_radius_server_global_reflection_init),
    zex::child(ZEX_FIELD(AR, radius_servers), "radius-servers", ZEXconfig_access_radius_servers_reflection_init),
    zex::child(ZEX_FIELD(AR, radius_profiles), "radius-profiles", ZEXconfig_access_radius_profiles_reflection_init),
    zex::child(ZEX_FIELD(AR, das_profiles), "das-profiles", ZEXconfig_access_das_profiles_reflection_init),
    zex::child(ZEX_FIELD(AR, das_servers), "das-servers", ZEXconfig_access_das_servers_reflection_init),
    zex::child(ZEX_FIELD(AR, tacacs_server_global), "tacacs-server-global", ZEXconfig_access_tacacs_server_global_reflection_init),
    zex::child(ZEX_FIELD(AR, tacacs_servers), "tacacs-servers", ZEXconfig_access_tacacs_servers_reflection_init),
    zex::child(ZEX_FIELD(AR, ldap_server_global), "ldap-server-global", ZEXconfig_access_ldap_server_global_reflection_init),
    zex::child(ZEX_FIELD(AR, ldap_servers), "ldap-servers", ZEXconfig_access_ldap_servers_reflection_init),
    zex::child(ZEX_FIELD(AR, aaa_login_lists), "aaa-login-lists", ZEXconfig_access_aaa_login_lists_reflection_init),
    zex::child(ZEX_FIELD(AR, aaa_enable_lists), "aaa-enable-lists", ZEXconfig_access_aaa_enable_lists_reflection_init),
    zex::child(ZEX_FIELD(AR, aaa_author_lists), "aaa-author-lists", ZEXconfig_access_aaa_author_lists_reflection_init),
    zex::child(ZEX_FIELD(AR, lines), "lines", ZEXconfig_access_lines_reflection_init),
    zex::child(ZEX_FIELD(AR, aaa_accounting), "aaa-accounting", ZEXconfig_access_aaa_accounting_reflection_init),
    zex::child(ZEX_FIELD(AR, aaa_attempts), "aaa-attempts", ZEXconfig_access_aaa_attempts_reflection_init),
    zex::child(ZEX_FIELD(AR, commands), "commands", ZEXconfig_access_commands_reflection_init),
    zex::child(ZEX_FIELD(AR, aliases), "aliases", ZEXconfig_access_aliases_reflection_init),
    zex::child(ZEX_FIELD(AR, source_vrf), "source-vrf", ZEXconfig_access_source_vrf_reflection_init),
};
// A DAS profile's members name DAS servers, which the record holds after it.
constexpr zex::FillBefore kFillBefore[] = {{"das-servers", "das-profiles"}};
constexpr zex::NodeDecl access_decl() {
    zex::NodeDecl d = zex::map("access_ref_init", kAttrs, kChildren);
    d.fill_before = kFillBefore;
    return d;
}
constexpr zex::NodeDecl kDecl = access_decl();

// Whether a method list names a method other than 1 (remote) and method 1.
struct Methods {
    bool remote = false, local = false, empty = true;
};
Methods methods_of(const uint32_t (&m)[4]) {
    Methods r;
    for (uint32_t c : m) {
        if (c == 0) break;
        r.empty = false;
        if (c == ZEXconfig_aaa_method_local) r.local = true;
        else r.remote = true;
    }
    return r;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(access, kDecl)

void ZEXconfig_init_access(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access, ZEXconfig_access_reflection_init, __func__, __LINE__)) return;
    AR *a = static_cast<AR *>(o);
    a->auth_mode_break = a->authorize_mode_break = a->authorize_control_cmds = 0;
    a->remote_perm_lvl = 1;
    ZEXconfig_init_access_users(&a->users, a);
    ZEXconfig_init_access_enable_passwords(&a->enable_passwords, a);
    ZEXconfig_init_access_aaa_login_lists(&a->aaa_login_lists, a);
    ZEXconfig_init_access_aaa_enable_lists(&a->aaa_enable_lists, a);
    ZEXconfig_init_access_aaa_author_lists(&a->aaa_author_lists, a);
    ZEXconfig_init_access_lines(&a->lines, a);
    ZEXconfig_init_access_radius_server_global(&a->radius_server_global, a);
    ZEXconfig_init_access_radius_servers(&a->radius_servers, a);
    ZEXconfig_init_access_tacacs_server_global(&a->tacacs_server_global, a);
    ZEXconfig_init_access_tacacs_servers(&a->tacacs_servers, a);
    ZEXconfig_init_access_ldap_server_global(&a->ldap_server_global, a);
    ZEXconfig_init_access_ldap_servers(&a->ldap_servers, a);
    ZEXconfig_init_access_aaa_accounting(&a->aaa_accounting, a);
    ZEXconfig_init_access_aaa_attempts(&a->aaa_attempts, a);
    ZEXconfig_init_access_commands(&a->commands, a);
    ZEXconfig_init_access_source_vrf(&a->source_vrf, a);
    ZEXconfig_init_access_aliases(&a->aliases, a);
    ZEXconfig_init_access_das_servers(a->das_servers, a);
    ZEXconfig_init_access_radius_profiles(a->radius_profiles, a);
    ZEXconfig_init_access_das_profiles(a->das_profiles, a);
}

int ZEXconfig_check_access_remote_perm_lvl(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int g = value_guard(__func__, __LINE__, root, o, value, size, err);
    if (g <= 0) return g;
    const uint32_t v = u32_of(value);
    if (v >= 1 && v <= 15) return 0;
    zex::err::write(err, "incorrect privilege level for remote user");
    return -1;
}

int ZEXconnfig_check_login_enable_line(ZEXconfigs *cfgs, const char *login_list, const char *enable_list) {
    if (!zex::given("ZEXconnfig_check_login_enable_line", __LINE__,
                    {{cfgs, "data"}, {login_list, "list"}, {enable_list, "list"}}))
        return -1;
    ZEXconfig_root_t &r = cfgs->candidate;
    ZEXobject_error_description scratch{};
    const int li = ZEXconfig_access_aaa_login_lists_search(&r.access.aaa_login_lists, login_list, &r, &scratch);
    if (li < 0) return -1;
    const Methods login = methods_of(r.access.aaa_login_lists.element[li].methods);
    const int remote = login.remote ? 0 : -1;
    if (!login.local) return remote;
    bool level15 = false, lower = false;
    for (const ZEXconfig_access_user_t &u : r.access.users.element) {
        if (u.user_mode == ZEXconfig_access_user_mode_techsupport) continue;
        const bool admin = strncmp(u.name, "admin", sizeof u.name) == 0;
        const bool counts = admin ? r.system.adminuser_enable == 1 : u.hash.crypt[0] != 0;
        if (!counts || u.user_mode == ZEXconfig_access_user_mode_sftp) continue;
        (u.perm_level == 15 ? level15 : lower) = true;
    }
    if (level15) return 0;
    if (!lower) return remote;
    const int ei = ZEXconfig_access_aaa_enable_lists_search(&r.access.aaa_enable_lists, enable_list, &r, &scratch);
    if (ei < 0) return remote;
    const Methods enable = methods_of(r.access.aaa_enable_lists.element[ei].methods);
    if (enable.remote) return 0;
    if (enable.local && r.access.enable_passwords.element[13].hash.crypt[0]) return 0;
    return remote;
}

int ZEXconfig_check_access(ZEXconfigs *cfgs, ZEXconfig_access_t *access, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {access, "cfg"}, {err, "err"}})) return -1;
    if (ZEXconfig_check_access_users(cfgs, &access->users, err) != 0) return -1;
    if (ZEXconfig_check_access_lines(cfgs, &access->lines, err) != 0) return -1;
    if (ZEXconfig_check_access_radius_servers(cfgs, &access->radius_servers, err) != 0) return -1;
    if (ZEXconfig_check_access_tacacs_servers(cfgs, &access->tacacs_servers, err) != 0) return -1;
    if (ZEXconfig_check_access_ldap_server_global(cfgs, &access->ldap_server_global, err) != 0) return -1;
    if (ZEXconfig_check_access_ldap_servers(cfgs, &access->ldap_servers, err) != 0) return -1;
    if (ZEXconfig_check_access_aaa_accounting(cfgs, &access->aaa_accounting, err) != 0) return -1;
    if (ZEXconfig_check_access_source_vrf(cfgs, &access->source_vrf, err) != 0) return -1;
    if (ZEXconfig_check_access_aliases(cfgs, &access->aliases, err) != 0) return -1;
    if (access->remote_perm_lvl != 15) {
        const ZEXconfig_access_line_t *lines[] = {&access->lines.console.line, &access->lines.telnet, &access->lines.ssh};
        bool reachable = false;
        for (const ZEXconfig_access_line_t *l : lines) {
            char login[33] = {}, enable[33] = {};
            memcpy(login, l->login_list, 32);
            memcpy(enable, l->enable_list, 32);
            if (ZEXconnfig_check_login_enable_line(cfgs, login, enable) == 0) {
                reachable = true;
                break;
            }
        }
        if (!reachable) return zex::err::write(err, "check users: must be access with privilege level 15"), -1;
    }
    return ZEXconfig_check_access_das_servers(cfgs, access->das_servers, err) != 0 ? -1 : 0;
}

int ZEXconfig_access_addresses_are_OVERLAP(const void *a, const void *b, const void *root) {
    if (!zex::given(__func__, __LINE__, {{a, "a"}, {b, "b"}})) return 0;
    const auto *x = static_cast<const ZEXconfig_access_address_t *>(a);
    const auto *y = static_cast<const ZEXconfig_access_address_t *>(b);
    if (x->kind == ZEXconfig_access_address_none || y->kind == ZEXconfig_access_address_none) {
        ZEX_LOG_ERR("<%s> type is invalid", __func__);
        return 0;
    }
    constexpr uint32_t kGroup = ZEXconfig_access_address_group, kPrefix = ZEXconfig_access_address_prefix;
    if (x->kind != kGroup && y->kind != kGroup) {
        if (x->kind == kPrefix && y->kind == kPrefix)
            return network_ip_prefix_routes_are_intersecting(&x->value.prefix, &y->value.prefix) ? 1 : 0;
        if (x->kind != kPrefix && y->kind != kPrefix)
            return network_ip_address_range_belongs_range(&x->value.range, &y->value.range) ? 1 : 0;
        const auto *p = x->kind == kPrefix ? x : y, *r = x->kind == kPrefix ? y : x;
        return network_ip_prefix_route_belongs_address_range(&p->value.prefix, &r->value.range) ? 1 : 0;
    }
    if (!zex::given(__func__, __LINE__, {{root, "root"}})) return 0;
    auto *r = const_cast<ZEXconfig_root_t *>(as_root(root));
    // A group name that names no group answers "no overlap", as every other
    // failure here does.
    const auto group = [&](const ZEXconfig_access_address_t *v) -> const void * {
        char name[73] = {};
        memcpy(name, v->value.group, 72);
        if (!name[0]) {
            ZEX_LOG_ERR("<%s> object_group is empty", __func__);
            return nullptr;
        }
        return ZEXconfig_object_group_networks_search_network_by_name(&r->object_group.networks, name, r);
    };
    const ZEXobject_units_set *units = ZEXconfig_get_active_units_set(r);
    if (x->kind == kGroup && y->kind == kGroup) {
        const void *ga = group(x), *gb = group(y);
        return ga && gb && ZEXconfig_og_network_check_overlap(units, ga, gb, 1, nullptr) == 1 ? 1 : 0;
    }
    const auto *g = x->kind == kGroup ? x : y, *o = x->kind == kGroup ? y : x;
    const void *grp = group(g);
    if (!grp) return 0;
    const void *found = nullptr;
    if (o->kind == kPrefix) return ZEXconfig_og_network_iprefix_route_overlap(units, grp, &o->value.prefix, &found, nullptr) == 1 ? 1 : 0;
    return ZEXconfig_og_network_get_first_overlap(units, grp, &o->value.range, &found, nullptr) > 0 ? 1 : 0;
}

}  // extern "C"
