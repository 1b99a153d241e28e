// The console, telnet and ssh lines, the method lists they name, and the
// servers their remote methods need.
#include "internal.hpp"
#include "zexconfig_password.h"

using namespace zex::access;

namespace {

using Line = ZEXconfig_access_line_t;
using Console = ZEXconfig_access_lines_console_t;
using Lines = ZEXconfig_access_lines_t;

#define ZEX_LINE_ATTRS(line)                                                                                            \
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Line, login_list), "login-list").with_check(ZEXconfig_check_access_lines_##line##_login_list), \
        zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Line, enable_list), "enable-list")                                            \
            .with_check(ZEXconfig_check_access_lines_##line##_enable_list),                                             \
        zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Line, author_list), "author-list")                                            \
            .with_check(ZEXconfig_check_access_lines_##line##_author_list),                                             \
        zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(Line, exec_timeout), "exec-timeout")
constexpr zex::AttrDecl kConsoleAttrs[] = {ZEX_LINE_ATTRS(console),
                                           zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Console, aaa_disable), "aaa-disable")};
constexpr zex::AttrDecl kTelnetAttrs[] = {ZEX_LINE_ATTRS(telnet)};
constexpr zex::AttrDecl kSshAttrs[] = {ZEX_LINE_ATTRS(ssh)};
#undef ZEX_LINE_ATTRS
constexpr zex::NodeDecl kConsoleDecl = zex::leaf("access_lines_console_ref_init", kConsoleAttrs);
constexpr zex::NodeDecl kTelnetDecl = zex::leaf("access_lines_telnet_ref_init", kTelnetAttrs);
constexpr zex::NodeDecl kSshDecl = zex::leaf("access_lines_ssh_ref_init", kSshAttrs);
constexpr zex::ChildDecl kLinesChildren[] = {
    zex::child(ZEX_FIELD(Lines, console), "console", ZEXconfig_access_lines_console_reflection_init),
    zex::child(ZEX_FIELD(Lines, telnet), "telnet", ZEXconfig_access_lines_telnet_reflection_init),
    zex::child(ZEX_FIELD(Lines, ssh), "ssh", ZEXconfig_access_lines_ssh_reflection_init),
};
constexpr zex::NodeDecl kLinesDecl = zex::map("access_lines_ref_init", {}, kLinesChildren);

void init_line(Line *l) {
    put(l->login_list, "default");
    put(l->enable_list, "default");
    put(l->author_list, "default");
    l->exec_timeout = 30;
}

using Search = int (*)(void *, const char *, void *, ZEXobject_error_description *);
int name_check(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err, Search search,
               void *list, const char *msg, const char *fn) {
    const int g = value_guard(fn, __LINE__, root, o, value, size, err);
    if (g <= 0) return g;
    char name[ZEXCONFIG_ACCESS_NAME_SIZE + 1] = {};
    memcpy(name, value, size < ZEXCONFIG_ACCESS_NAME_SIZE ? size : ZEXCONFIG_ACCESS_NAME_SIZE);
    if (search(list, name, root, err) >= 0) return 0;
    zex::err::write(err, msg, name);
    return -1;
}

bool radius_for_login(const ZEXconfig_root_t &r) {
    for (const auto &s : r.access.radius_servers.element)
        if (ZEXobject_in_use(&s) && (s.usage == 1 || s.usage == 2)) return true;
    return false;
}
bool any_tacacs(const ZEXconfig_root_t &r) {
    for (const auto &s : r.access.tacacs_servers.element)
        if (ZEXobject_in_use(&s)) return true;
    return false;
}

// The remote methods of a login or enable list need their servers.
int remote_methods(const ZEXconfig_root_t &r, const uint32_t (&methods)[4], const char *line, const char *what,
                   ZEXobject_error_description *err) {
    for (uint32_t m : methods) {
        if (m == ZEXconfig_aaa_method_none) return 0;
        if (m == ZEXconfig_aaa_method_radius && !radius_for_login(r))
            return zex::err::write(err, "check line %s: configure at least one RADIUS server for authentication %s", line, what), -1;
        if (m == ZEXconfig_aaa_method_tacacs && !any_tacacs(r))
            return zex::err::write(err, "check line %s: configure at least one TACACS server for authentication %s", line, what), -1;
        if (m == ZEXconfig_aaa_method_ldap) {
            bool found = false;
            for (const auto &s : r.access.ldap_servers.element) found = found || ZEXobject_in_use(&s);
            if (!found)
                return zex::err::write(err, "check line %s: configure at least one LDAP server for authentication %s", line, what), -1;
            const auto &g = r.access.ldap_server_global;
            if (ZEXconfig_password_is_valid(&g.root_password) != 1 || !g.root_dn[0])
                return zex::err::write(err, "check line %s: configure LDAP 'root-dn' credentials for authentication %s", line, what),
                       -1;
            if (!g.base_dn[0])
                return zex::err::write(err, "check line %s: configure LDAP 'base-dn' for authentication %s", line, what), -1;
        }
    }
    return 0;
}

int check_line(ZEXconfigs *cfgs, const Line *l, const char *name, ZEXobject_error_description *err) {
    char login[33] = {}, enable[33] = {}, author[33] = {};
    memcpy(login, l->login_list, 32);
    memcpy(enable, l->enable_list, 32);
    memcpy(author, l->author_list, 32);
    if (ZEXconfig_check_access_line_login_list(cfgs, login, name, err) != 0) return -1;
    if (ZEXconfig_check_access_line_enable_list(cfgs, enable, name, err) != 0) return -1;
    return ZEXconfig_check_access_line_author_list(cfgs, author, name, err);
}

// The three terminal lines: the console's record holds a line and more, the
// others are lines.
struct ConsoleLine {
    using Rec = Console;
    static constexpr uint32_t type = ZEXconfig_type__access_lines_console;
    static constexpr const char *name = "console";
    static constexpr auto init = ZEXconfig_init_access_lines_console;
    static const Line *line(Rec *r) { return &r->line; }
};
struct TelnetLine {
    using Rec = Line;
    static constexpr uint32_t type = ZEXconfig_type__access_lines_telnet;
    static constexpr const char *name = "telnet";
    static constexpr auto init = ZEXconfig_init_access_lines_telnet;
    static const Line *line(Rec *r) { return r; }
};
struct SshLine {
    using Rec = Line;
    static constexpr uint32_t type = ZEXconfig_type__access_lines_ssh;
    static constexpr const char *name = "ssh";
    static constexpr auto init = ZEXconfig_init_access_lines_ssh;
    static const Line *line(Rec *r) { return r; }
};

template <class V>
struct LineFns {
    static int reset(void *o, void *root, ZEXobject_error_description *err, const char *fn, int line) {
        return reset_node(o, root, err, V::type, V::init, fn, line);
    }
    static int check(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err, const char *fn, int line) {
        if (!zex::given(fn, line, {{cfgs, "data"}, {o, "cfg"}, {err, "cfg"}})) return -1;
        return check_line(cfgs, V::line(static_cast<typename V::Rec *>(o)), V::name, err);
    }
};

// The method lists a line names must exist, whichever line names them.
int login_list_named(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    return name_check(root, o, v, size, err, ZEXconfig_access_aaa_login_lists_search,
                      root ? &as_root(root)->access.aaa_login_lists : nullptr,
                      "check 'login authentication': login authentication list '%s' does not exist", fn);
}
int enable_list_named(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    return name_check(root, o, v, size, err, ZEXconfig_access_aaa_enable_lists_search,
                      root ? &as_root(root)->access.aaa_enable_lists : nullptr,
                      "check 'enable authentication': enable authentication list '%s' does not exist", fn);
}
int author_list_named(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    return name_check(root, o, v, size, err, ZEXconfig_access_aaa_author_lists_search,
                      root ? &as_root(root)->access.aaa_author_lists : nullptr,
                      "check 'command authorization': command authorization list '%s' does not exist", fn);
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(access_lines, kLinesDecl)
ZEX_REFLECTION_INIT(access_lines_console, kConsoleDecl)
ZEX_REFLECTION_INIT(access_lines_telnet, kTelnetDecl)
ZEX_REFLECTION_INIT(access_lines_ssh, kSshDecl)

void ZEXconfig_init_access_lines_console(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_lines_console, ZEXconfig_access_lines_console_reflection_init,
                          __func__, __LINE__))
        return;
    init_line(&static_cast<Console *>(o)->line);
    static_cast<Console *>(o)->aaa_disable = 0;
}
void ZEXconfig_init_access_lines_telnet(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_lines_telnet, ZEXconfig_access_lines_telnet_reflection_init,
                          __func__, __LINE__))
        return;
    init_line(static_cast<Line *>(o));
}
void ZEXconfig_init_access_lines_ssh(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_lines_ssh, ZEXconfig_access_lines_ssh_reflection_init, __func__,
                          __LINE__))
        return;
    init_line(static_cast<Line *>(o));
}
void ZEXconfig_init_access_lines(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_lines, ZEXconfig_access_lines_reflection_init, __func__, __LINE__))
        return;
    Lines *l = static_cast<Lines *>(o);
    ZEXconfig_init_access_lines_console(&l->console, l);
    ZEXconfig_init_access_lines_telnet(&l->telnet, l);
    ZEXconfig_init_access_lines_ssh(&l->ssh, l);
}

int ZEXconfig_access_lines_console_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return LineFns<ConsoleLine>::reset(o, root, err, __func__, __LINE__);
}
int ZEXconfig_access_lines_telnet_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return LineFns<TelnetLine>::reset(o, root, err, __func__, __LINE__);
}
int ZEXconfig_access_lines_ssh_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return LineFns<SshLine>::reset(o, root, err, __func__, __LINE__);
}
int ZEXconfig_check_access_lines_console(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return LineFns<ConsoleLine>::check(cfgs, o, err, __func__, __LINE__);
}
int ZEXconfig_check_access_lines_telnet(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return LineFns<TelnetLine>::check(cfgs, o, err, __func__, __LINE__);
}
int ZEXconfig_check_access_lines_ssh(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return LineFns<SshLine>::check(cfgs, o, err, __func__, __LINE__);
}
int ZEXconfig_check_access_lines_console_login_list(void *root, void *o, const void *v, uint32_t size,
                                                    ZEXobject_error_description *err) {
    return login_list_named(root, o, v, size, err, __func__);
}
int ZEXconfig_check_access_lines_telnet_login_list(void *root, void *o, const void *v, uint32_t size,
                                                   ZEXobject_error_description *err) {
    return login_list_named(root, o, v, size, err, __func__);
}
int ZEXconfig_check_access_lines_ssh_login_list(void *root, void *o, const void *v, uint32_t size,
                                                ZEXobject_error_description *err) {
    return login_list_named(root, o, v, size, err, __func__);
}
int ZEXconfig_check_access_lines_console_enable_list(void *root, void *o, const void *v, uint32_t size,
                                                     ZEXobject_error_description *err) {
    return enable_list_named(root, o, v, size, err, __func__);
}
int ZEXconfig_check_access_lines_telnet_enable_list(void *root, void *o, const void *v, uint32_t size,
                                                    ZEXobject_error_description *err) {
    return enable_list_named(root, o, v, size, err, __func__);
}
int ZEXconfig_check_access_lines_ssh_enable_list(void *root, void *o, const void *v, uint32_t size,
                                                 ZEXobject_error_description *err) {
    return enable_list_named(root, o, v, size, err, __func__);
}
int ZEXconfig_check_access_lines_console_author_list(void *root, void *o, const void *v, uint32_t size,
                                                     ZEXobject_error_description *err) {
    return author_list_named(root, o, v, size, err, __func__);
}
int ZEXconfig_check_access_lines_telnet_author_list(void *root, void *o, const void *v, uint32_t size,
                                                    ZEXobject_error_description *err) {
    return author_list_named(root, o, v, size, err, __func__);
}
int ZEXconfig_check_access_lines_ssh_author_list(void *root, void *o, const void *v, uint32_t size,
                                                 ZEXobject_error_description *err) {
    return author_list_named(root, o, v, size, err, __func__);
}

int ZEXconfig_check_access_lines(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {o, "cfg"}, {err, "cfg"}})) return -1;
    Lines *l = static_cast<Lines *>(o);
    if (ZEXconfig_check_access_lines_console(cfgs, &l->console, err) != 0) return -1;
    if (ZEXconfig_check_access_lines_telnet(cfgs, &l->telnet, err) != 0) return -1;
    return ZEXconfig_check_access_lines_ssh(cfgs, &l->ssh, err);
}

int ZEXconfig_check_access_line_login_list(ZEXconfigs *cfgs, const char *list, const char *line,
                                           ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {list, "data"}, {line, "data"}, {err, "data"}})) return -1;
    ZEXconfig_root_t &r = cfgs->candidate;
    const int i = ZEXconfig_access_aaa_login_lists_search(&r.access.aaa_login_lists, list, &r, err);
    if (i < 0) return zex::err::write(err, "check line %s: aaa authentication login '%s' does not exist", line, list), -1;
    return remote_methods(r, r.access.aaa_login_lists.element[i].methods, line, "login", err);
}
int ZEXconfig_check_access_line_enable_list(ZEXconfigs *cfgs, const char *list, const char *line,
                                            ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {list, "data"}, {line, "data"}, {err, "data"}})) return -1;
    ZEXconfig_root_t &r = cfgs->candidate;
    const int i = ZEXconfig_access_aaa_enable_lists_search(&r.access.aaa_enable_lists, list, &r, err);
    if (i < 0) return zex::err::write(err, "check line %s: aaa authentication enable '%s' does not exist", line, list), -1;
    return remote_methods(r, r.access.aaa_enable_lists.element[i].methods, line, "enable", err);
}
int ZEXconfig_check_access_line_author_list(ZEXconfigs *cfgs, const char *list, const char *line,
                                            ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {list, "data"}, {line, "data"}, {err, "data"}})) return -1;
    ZEXconfig_root_t &r = cfgs->candidate;
    const int i = ZEXconfig_access_aaa_author_lists_search(&r.access.aaa_author_lists, list, &r, err);
    if (i < 0) return zex::err::write(err, "check line %s: aaa authorization commands '%s' does not exist", line, list), -1;
    uint32_t m[2];
    memcpy(m, slot<ZEXconfig_access_aaa_author_list_t>(&r.access.aaa_author_lists, i)->methods, sizeof m);
    if (m[0] == 0) return 0;
    if ((m[0] == 2 || m[1] == 2) && !any_tacacs(r))
        return zex::err::write(err, "check line %s: configure at least one TACACS server for authorization %s", line, "commands"), -1;
    return 0;
}

}  // extern "C"
