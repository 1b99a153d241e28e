// Enable passwords of the levels 2 to 15, and the AAA method lists (login,
// enable, command authorization) that the terminal lines name.
#include <cstdio>

#include "core/key_scan.hpp"
#include "core/list_kinds.hpp"
#include "internal.hpp"
#include "zexconfig/vpn_remote_access.h"

using namespace zex::access;

namespace {

using EP = ZEXconfig_access_enable_password_t;
using EPL = ZEXconfig_access_enable_passwords_t;
using AL = ZEXconfig_access_aaa_list_t;
using ALS = ZEXconfig_access_aaa_lists_t;
using AU = ZEXconfig_access_aaa_author_list_t;
using AUS = ZEXconfig_access_aaa_author_lists_t;

// Type codes of the method-list values.
constexpr uint8_t kEnableMethods = 38, kLoginMethods = 39, kAuthorMethods = 42;

constexpr zex::AttrDecl kEnableAttrs[] = {
    zex::attr(ZEXOBJ_T_PASSWORD_HASH, ZEX_FIELD(EP, hash), "hash").with_check(ZEXconfig_check_access_enable_password_hash),
};
constexpr zex::NodeDecl kEnableDecl = zex::leaf("access_enable_password_ref_init", kEnableAttrs);
constexpr zex::NodeDecl kEnablesDecl = zex::list(
    "access_enable_passwords_ref_init", ZEXobject_kind_list, ZEXCONFIG_ACCESS_ENABLE_PASSWORDS_CNT,
    zex::ElementDecl{sizeof(EP), ZEXconfig_access_enable_password_reflection_init, ZEXconfig_access_enable_password_name_get,
                     ZEXconfig_access_enable_password_name_set, nullptr},
    zex::Callbacks{.search = ZEXconfig_access_enable_passwords_search,
                   .create = ZEXconfig_access_enable_passwords_create,
                   .alloc = ZEXconfig_access_enable_passwords_alloc});

// "enable %d" to a slot; -1 (logged) for another text or level.
int enable_slot(const char *name, const char *fn, int line, ZEXobject_error_description *err) {
    int level = 0;
    if (zex::core::KeyScan(name).lit("enable ").num(level).count() != 1) {
        ZEX_LOG_ERR("<%s> enable password not format 'enable XX'", fn);
        if (err) zex::err::write(err, "Invalid name of enable password");
        return -1;
    }
    if (level < 2 || level > 15) return ZEXlog_out_of_range(fn, line, "perm_level", 2, level, 15), -1;
    return level - 2;
}

// ---- method lists: one shape for the three kinds --------------------------------
struct Kind {
    uint32_t list_type, element_type;
    const char *full, *dup, *used_line;
    int (*is_valid)(const void *);
    void (*init_methods)(void *);
};
constexpr Kind kLogin{ZEXconfig_type__access_aaa_login_lists, ZEXconfig_type__access_aaa_login_list,
                      "Maximum number of AAA login lists: %d, delete some first",
                      "check aaa authentication login '%s': each method can appear only once in a list",
                      "aaa authentication login '%s' is used in line %s", ZEXconfig_aaa_auth_login_methods_is_valid,
                      ZEXconfig_aaa_auth_login_methods_init};
constexpr Kind kEnable{ZEXconfig_type__access_aaa_enable_lists, ZEXconfig_type__access_aaa_enable_list,
                       "Maximum number of AAA enable lists: %d, delete some first",
                       "check aaa authentication enable '%s': each method can appear only once in a list",
                       "aaa authentication enable '%s' is used in line %s", ZEXconfig_aaa_auth_enable_methods_is_valid,
                       ZEXconfig_aaa_auth_enable_methods_init};
constexpr Kind kAuthor{ZEXconfig_type__access_aaa_author_lists, ZEXconfig_type__access_aaa_author_list,
                       "Maximum number of AAA authorization lists: %d, delete some first",
                       "check aaa authorization command '%s': each method can appear only once in a list",
                       "aaa authorization commands '%s' is used in line %s", ZEXconfig_aaa_authorization_methods_is_valid,
                       ZEXconfig_aaa_authorization_methods_init};

template <typename E>
void init_list_element(E *e, void *parent, const Kind &k, bool first) {
    memset(e->name, 0, sizeof e->name);
    k.init_methods(e->methods);
    if (first) {
        put(e->name, "default");
        e->methods[0] = ZEXconfig_aaa_method_local;
        ZEXobject_set_in_use(e, true);
    } else {
        ZEXobject_set_in_use(e, false);
    }
    (void)parent;
}

int inline_search(const ALS *l, const char *name) {
    for (int i = 0; i < ZEXCONFIG_ACCESS_AAA_LISTS_CNT; ++i)
        if (ZEXobject_in_use(&l->element[i]) && strncmp(l->element[i].name, name, ZEXCONFIG_ACCESS_NAME_SIZE) == 0) return i;
    return -1;
}
int inline_alloc(const ALS *l, const char *name) {
    if (strcmp(name, "default") == 0) return 0;
    for (int i = 0; i < ZEXCONFIG_ACCESS_AAA_LISTS_CNT; ++i)
        if (!ZEXobject_in_use(&l->element[i])) return i;
    return -1;
}
int inline_create(ALS *l, const Kind &k, ZEXobject_error_description *err) {
    for (int i = 0; i < ZEXCONFIG_ACCESS_AAA_LISTS_CNT; ++i)
        if (!ZEXobject_in_use(&l->element[i])) {
            ZEXobject_set_in_use(&l->element[i], true);
            return i;
        }
    return refuse_n(err, k.full, ZEXCONFIG_ACCESS_AAA_LISTS_CNT);
}
int methods_check(void *root, void *o, const void *value, uint32_t size, uint32_t width, const Kind &k, const char *name,
                  ZEXobject_error_description *err, const char *fn) {
    zex::err::rewind(err);
    const int g = sized_guard(fn, __LINE__, root, o, value, size, width, err);
    if (g <= 0) return g;
    if (k.is_valid(value) == 1) return 0;
    zex::err::write(err, k.dup, name);
    return -1;
}

// What a line names of each kind.
const char *line_field(const ZEXconfig_access_line_t &l, const Kind &k) {
    return &k == &kLogin ? l.login_list : &k == &kEnable ? l.enable_list : l.author_list;
}
// The reset guard: a non-default list that a line or an enabled OpenVPN
// server names stays.
int in_use_guard(void *root, const char *name, const Kind &k, ZEXobject_error_description *err) {
    if (strcmp(name, "default") == 0) return 0;
    const ZEXconfig_access_lines_t &lines = as_root(root)->access.lines;
    const struct {
        const ZEXconfig_access_line_t *line;
        const char *name;
    } rows[] = {{&lines.console.line, "console"}, {&lines.telnet, "telnet"}, {&lines.ssh, "ssh"}};
    for (const auto &r : rows)
        if (strncmp(line_field(*r.line, k), name, ZEXCONFIG_ACCESS_NAME_SIZE) == 0) {
            zex::err::write(err, k.used_line, name, r.name);
            return -1;
        }
    if (&k != &kLogin) return 0;
    // A disabled server does not log anyone in, so it does not hold the list.
    const ZEXconfig_remote_access_t *ra = ZEXconfig_remote_access_of(as_root(root)->security.remote_access);
    for (const ZEXconfig_openvpn_server_t &s : ra->openvpn_servers.element)
        if (ZEXobject_in_use(&s) && s.enable && s.login_list[0] && strncmp(s.login_list, name, sizeof s.login_list) == 0) {
            zex::err::write(err, "aaa authentication login '%s' is used in OpenVPN server '%s'", name, s.name);
            return -1;
        }
    return 0;
}

template <typename E>
int reset_list(void *o, void *root, ZEXobject_error_description *err, const Kind &k, void (*init)(void *, void *),
               int (*search)(void *, const char *, void *, ZEXobject_error_description *), void *list, const char *fn) {
    if (!zex::given(fn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    if (type_of(o) != k.element_type) return -1;
    char name[ZEXCONFIG_ACCESS_NAME_SIZE + 1] = {};
    memcpy(name, static_cast<E *>(o)->name, ZEXCONFIG_ACCESS_NAME_SIZE);
    if (in_use_guard(root, name, k, err) != 0) return -1;
    if (search(list, name, root, err) < 0) return -1;
    void *parent = parent_of(o);
    ZEXobject_clear(o, root, err);
    init(o, parent);
    return 0;
}

// The login and the enable method lists: inline lists of one record, told
// apart by their Kind, value type, build names, the C entry points that their
// tables and inits hand to the framework, and their place in the root.
struct LoginLists {
    static constexpr const Kind &k = kLogin;
    static constexpr uint8_t methods_type = kLoginMethods;
    static constexpr const char *one_build = "access_aaa_login_list_ref_init";
    static constexpr const char *list_build = "access_aaa_login_lists_ref_init";
    static constexpr auto ref = ZEXconfig_access_aaa_login_list_reflection_init;
    static constexpr auto list_ref = ZEXconfig_access_aaa_login_lists_reflection_init;
    static constexpr auto init_one = ZEXconfig_init_access_aaa_login_list;
    static constexpr auto name_get = ZEXconfig_access_aaa_login_list_name_get;
    static constexpr auto name_set = ZEXconfig_access_aaa_login_list_name_set;
    static constexpr auto search = ZEXconfig_access_aaa_login_lists_search;
    static constexpr auto create = ZEXconfig_access_aaa_login_lists_create;
    static constexpr auto alloc = ZEXconfig_access_aaa_login_lists_alloc;
    static constexpr auto check_methods = ZEXconfig_check_access_aaa_login_list_methods;
    static void *lists(void *root) { return root ? &as_root(root)->access.aaa_login_lists : nullptr; }
};
struct EnableLists {
    static constexpr const Kind &k = kEnable;
    static constexpr uint8_t methods_type = kEnableMethods;
    static constexpr const char *one_build = "access_aaa_enable_list_ref_init";
    static constexpr const char *list_build = "access_aaa_enable_lists_ref_init";
    static constexpr auto ref = ZEXconfig_access_aaa_enable_list_reflection_init;
    static constexpr auto list_ref = ZEXconfig_access_aaa_enable_lists_reflection_init;
    static constexpr auto init_one = ZEXconfig_init_access_aaa_enable_list;
    static constexpr auto name_get = ZEXconfig_access_aaa_enable_list_name_get;
    static constexpr auto name_set = ZEXconfig_access_aaa_enable_list_name_set;
    static constexpr auto search = ZEXconfig_access_aaa_enable_lists_search;
    static constexpr auto create = ZEXconfig_access_aaa_enable_lists_create;
    static constexpr auto alloc = ZEXconfig_access_aaa_enable_lists_alloc;
    static constexpr auto check_methods = ZEXconfig_check_access_aaa_enable_list_methods;
    static void *lists(void *root) { return root ? &as_root(root)->access.aaa_enable_lists : nullptr; }
};

template <class V>
struct AaaLists {
    static constexpr const Kind &K = V::k;
    static constexpr zex::AttrDecl attrs[] = {
        zex::attr(V::methods_type, ZEX_FIELD(AL, methods), "methods").with_check(V::check_methods),
    };
    static constexpr zex::NodeDecl one_decl = zex::leaf(V::one_build, attrs);
    static constexpr zex::NodeDecl list_decl = zex::list(
        V::list_build, ZEXobject_kind_list, ZEXCONFIG_ACCESS_AAA_LISTS_CNT,
        zex::ElementDecl{sizeof(AL), V::ref, V::name_get, V::name_set, nullptr},
        zex::Callbacks{.search = V::search, .create = V::create, .alloc = V::alloc});

    static void init_one(void *o, void *parent, const char *fn, int line) {
        if (!zex::init_header(o, parent, K.element_type, V::ref, fn, line)) return;
        const auto *l = static_cast<const ALS *>(parent);
        init_list_element(static_cast<AL *>(o), parent, K, l && static_cast<AL *>(o) == &l->element[0]);
    }
    static void init_all(void *o, void *parent, const char *fn, int line) {
        if (!zex::init_header(o, parent, K.list_type, V::list_ref, fn, line)) return;
        for (AL &e : static_cast<ALS *>(o)->element) V::init_one(&e, o);
    }
    static int search(void *list, const char *name, void *root, const char *fn, int line) {
        if (!zex::given(fn, line, {{list, "list"}, {name, "name"}, {root, "root"}})) return -1;
        return inline_search(static_cast<const ALS *>(list), name);
    }
    static int alloc(void *list, const char *name, void *root, const char *fn, int line) {
        if (!zex::given(fn, line, {{list, "list"}, {name, "name"}, {root, "root"}})) return -1;
        return inline_alloc(static_cast<const ALS *>(list), name);
    }
    static int create(void *list, const char *name, void *root, ZEXobject_error_description *err, const char *fn, int line) {
        if (!zex::given(fn, line, {{list, "list"}, {name, "name"}, {root, "name"}, {err, "name"}})) return -1;
        return inline_create(static_cast<ALS *>(list), K, err);
    }
    static const char *name_get(const void *o, const char *fn, int line) {
        if (!zex::given(fn, line, {{o, "o"}})) return nullptr;
        return name_or_null(static_cast<const AL *>(o)->name);
    }
    static int name_set(void *o, const char *name, const char *fn, int line) {
        if (!zex::given(fn, line, {{o, "o"}, {name, "name"}})) return -1;
        if (name[0]) put(static_cast<AL *>(o)->name, name);
        return 0;
    }
    static int check_methods(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err,
                             const char *fn) {
        char name[ZEXCONFIG_ACCESS_NAME_SIZE + 1] = {};
        if (o) memcpy(name, static_cast<const AL *>(o)->name, ZEXCONFIG_ACCESS_NAME_SIZE);
        return methods_check(root, o, value, size, 16, K, name, err, fn);
    }
    static int reset(void *o, void *root, ZEXobject_error_description *err, const char *fn) {
        return reset_list<AL>(o, root, err, K, V::init_one, V::search, V::lists(root), fn);
    }
};

constexpr zex::AttrDecl kAuthorAttrs[] = {
    zex::attr(kAuthorMethods, ZEX_FIELD(AU, methods), "methods").with_check(ZEXconfig_check_access_aaa_author_list_methods),
};
constexpr zex::NodeDecl kAuthorDecl = zex::leaf("access_aaa_author_list_ref_init", kAuthorAttrs);
constexpr zex::NodeDecl kAuthorsDecl = zex::list(
    "access_aaa_author_lists_ref_init", ZEXobject_kind_plist, ZEXCONFIG_ACCESS_AAA_LISTS_CNT,
    zex::ElementDecl{sizeof(AU), ZEXconfig_access_aaa_author_list_reflection_init, ZEXconfig_access_aaa_author_list_name_get,
                     ZEXconfig_access_aaa_author_list_name_set, ZEXconfig_access_aaa_author_list_default_get},
    zex::Callbacks{.search = ZEXconfig_access_aaa_author_lists_search,
                   .create = ZEXconfig_access_aaa_author_lists_create,
                   .alloc = ZEXconfig_access_aaa_author_lists_alloc,
                   .clear = ZEXconfig_access_aaa_author_lists_clear,
                   .filter_init = ZEXconfig_access_aaa_author_lists_filter_init,
                   .filter_is_filtered_object = ZEXconfig_access_aaa_author_lists_filter_is_filtered_object});

struct AuthorFilter {
    uint32_t on;
    char name[ZEXCONFIG_ACCESS_NAME_SIZE];
};

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(access_enable_passwords, kEnablesDecl)
ZEX_REFLECTION_INIT(access_enable_password, kEnableDecl)
ZEX_REFLECTION_INIT(access_aaa_author_lists, kAuthorsDecl)
ZEX_REFLECTION_INIT(access_aaa_author_list, kAuthorDecl)

// ---- enable passwords ----------------------------------------------------------------

void ZEXconfig_init_access_enable_password(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_enable_password, ZEXconfig_access_enable_password_reflection_init,
                          __func__, __LINE__))
        return;
    auto *e = static_cast<EP *>(o);
    const auto *list = static_cast<const EPL *>(parent);
    // Without a parent (the framework's record of initial values) there is
    // no slot to take the level from.
    const ptrdiff_t i = list ? e - list->element : -2;
    if (list && (i < 0 || i >= ZEXCONFIG_ACCESS_ENABLE_PASSWORDS_CNT)) {
        ZEXlog_out_of_range(__func__, __LINE__, "cfg->perm_level", 1, i + 2, 15);
        ZEXlog_fatal_assert(__LINE__, "cfg->perm_level");
    }
    e->perm_level = static_cast<uint32_t>(i + 2);
    ZEXconfig_init_hash(&e->hash);
}
void ZEXconfig_init_access_enable_passwords(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_enable_passwords, ZEXconfig_access_enable_passwords_reflection_init,
                          __func__, __LINE__))
        return;
    for (EP &e : static_cast<EPL *>(o)->element) ZEXconfig_init_access_enable_password(&e, o);
}
int ZEXconfig_access_enable_passwords_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    return enable_slot(name, __func__, __LINE__, nullptr);
}
int ZEXconfig_access_enable_passwords_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    return enable_slot(name, __func__, __LINE__, nullptr);
}
int ZEXconfig_access_enable_passwords_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "root"}})) return -1;
    return enable_slot(name, __func__, __LINE__, err);
}
const char *ZEXconfig_access_enable_password_name_get(const void *o) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    static char buf[10];
    snprintf(buf, sizeof buf, "enable %u", static_cast<const EP *>(o)->perm_level % 100);
    return buf;
}
int ZEXconfig_access_enable_password_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    if (!name[0]) return 0;
    int level = 0;
    if (zex::core::KeyScan(name).lit("enable ").num(level).count() != 1) {
        ZEX_LOG_ERR("<%s> enable password not format 'enable XX'", __func__);
        return 0;
    }
    static_cast<EP *>(o)->perm_level = static_cast<uint32_t>(level);
    return 0;
}
int ZEXconfig_access_enable_password_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    if (type_of(o) != ZEXconfig_type__access_enable_password) return -1;
    if (ZEXconfig_access_enable_passwords_search(&as_root(root)->access.enable_passwords,
                                                 ZEXconfig_access_enable_password_name_get(o), root, err) < 0)
        return -1;
    return reset_node(o, root, err, ZEXconfig_type__access_enable_password, ZEXconfig_init_access_enable_password, __func__,
                      __LINE__);
}
int ZEXconfig_check_access_enable_password_hash(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err) {
    const int g = value_guard(__func__, __LINE__, root, o, value, size, err);
    if (g <= 0) return g;
    auto *fresh = static_cast<ZEXconfig_password_hash_t *>(const_cast<void *>(value));
    int rc = 0;
    if (memchr(fresh->clear, 0, sizeof fresh->clear) && fresh->clear[0] &&
        ZEXconfig_access_password_is_valid(fresh->clear, err) != 0)
        rc = -1;
    ZEXconfig_hash_wipe_clear(fresh);
    return rc;
}

// ---- login and enable lists ---------------------------------------------------------

// Each entry point of the login lists beside its twin of the enable lists.
ZEX_REFLECTION_INIT(access_aaa_login_list, AaaLists<LoginLists>::one_decl)
ZEX_REFLECTION_INIT(access_aaa_enable_list, AaaLists<EnableLists>::one_decl)
ZEX_REFLECTION_INIT(access_aaa_login_lists, AaaLists<LoginLists>::list_decl)
ZEX_REFLECTION_INIT(access_aaa_enable_lists, AaaLists<EnableLists>::list_decl)
void ZEXconfig_init_access_aaa_login_list(void *o, void *parent) {
    AaaLists<LoginLists>::init_one(o, parent, __func__, __LINE__);
}
void ZEXconfig_init_access_aaa_enable_list(void *o, void *parent) {
    AaaLists<EnableLists>::init_one(o, parent, __func__, __LINE__);
}
void ZEXconfig_init_access_aaa_login_lists(void *o, void *parent) {
    AaaLists<LoginLists>::init_all(o, parent, __func__, __LINE__);
}
void ZEXconfig_init_access_aaa_enable_lists(void *o, void *parent) {
    AaaLists<EnableLists>::init_all(o, parent, __func__, __LINE__);
}
int ZEXconfig_access_aaa_login_lists_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return AaaLists<LoginLists>::search(list, name, root, __func__, __LINE__);
}
int ZEXconfig_access_aaa_enable_lists_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return AaaLists<EnableLists>::search(list, name, root, __func__, __LINE__);
}
int ZEXconfig_access_aaa_login_lists_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return AaaLists<LoginLists>::alloc(list, name, root, __func__, __LINE__);
}
int ZEXconfig_access_aaa_enable_lists_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return AaaLists<EnableLists>::alloc(list, name, root, __func__, __LINE__);
}
int ZEXconfig_access_aaa_login_lists_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return AaaLists<LoginLists>::create(list, name, root, err, __func__, __LINE__);
}
int ZEXconfig_access_aaa_enable_lists_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return AaaLists<EnableLists>::create(list, name, root, err, __func__, __LINE__);
}
const char *ZEXconfig_access_aaa_login_list_name_get(const void *o) {
    return AaaLists<LoginLists>::name_get(o, __func__, __LINE__);
}
const char *ZEXconfig_access_aaa_enable_list_name_get(const void *o) {
    return AaaLists<EnableLists>::name_get(o, __func__, __LINE__);
}
int ZEXconfig_access_aaa_login_list_name_set(void *o, const char *name) {
    return AaaLists<LoginLists>::name_set(o, name, __func__, __LINE__);
}
int ZEXconfig_access_aaa_enable_list_name_set(void *o, const char *name) {
    return AaaLists<EnableLists>::name_set(o, name, __func__, __LINE__);
}
int ZEXconfig_check_access_aaa_login_list_methods(void *root, void *o, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    return AaaLists<LoginLists>::check_methods(root, o, value, size, err, __func__);
}
int ZEXconfig_check_access_aaa_enable_list_methods(void *root, void *o, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err) {
    return AaaLists<EnableLists>::check_methods(root, o, value, size, err, __func__);
}
int ZEXconfig_access_aaa_login_list_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return AaaLists<LoginLists>::reset(o, root, err, __func__);
}
int ZEXconfig_access_aaa_enable_list_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return AaaLists<EnableLists>::reset(o, root, err, __func__);
}

// ---- authorization lists --------------------------------------------------------------

void ZEXconfig_init_access_aaa_author_list(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_aaa_author_list, ZEXconfig_access_aaa_author_list_reflection_init,
                          __func__, __LINE__))
        return;
    auto *e = static_cast<AU *>(o);
    const auto *l = static_cast<const AUS *>(parent);
    if (!l) {
        init_list_element(e, parent, kAuthor, false);
        return;
    }
    ZEXobject_set_in_use(e, false);
    if (l->element[0] == e) init_list_element(e, parent, kAuthor, true);
}
void ZEXconfig_init_access_aaa_author_lists(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_aaa_author_lists, ZEXconfig_access_aaa_author_lists_reflection_init,
                          __func__, __LINE__))
        return;
    auto *l = static_cast<AUS *>(o);
    memset(l->element, 0, sizeof l->element);
    auto *e = static_cast<AU *>(ZEXobject_element_zalloc(sizeof(AU)));
    if (!zex::given(__func__, __LINE__, {{e, "list->element[0]"}})) {
        ZEX_LOG_ERR("<%s> Can't malloc memory", __func__);
        return;
    }
    l->element[0] = e;
    ZEXconfig_init_access_aaa_author_list(e, l);
}
void *ZEXconfig_access_aaa_author_list_default_get(void) {
    static AU *rec = zex::og::default_record<AU>(ZEXconfig_init_access_aaa_author_list);
    return rec;
}
int ZEXconfig_access_aaa_author_lists_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}, {root, "root"}})) return -1;
    const AUS *l = static_cast<const AUS *>(list);
    for (int i = 0; i < ZEXCONFIG_ACCESS_AAA_LISTS_CNT; ++i)
        if (ZEXobject_in_use(l->element[i]) && strncmp(l->element[i]->name, name, ZEXCONFIG_ACCESS_NAME_SIZE) == 0) return i;
    return -1;
}
int ZEXconfig_access_aaa_author_lists_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}, {root, "root"}})) return -1;
    if (strcmp(name, "default") == 0) return 0;
    return first_free<AU>(list, ZEXCONFIG_ACCESS_AAA_LISTS_CNT);
}
int ZEXconfig_access_aaa_author_lists_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}, {root, "name"}, {err, "name"}})) return -1;
    AUS *l = static_cast<AUS *>(list);
    const int i = first_free<AU>(l, ZEXCONFIG_ACCESS_AAA_LISTS_CNT);
    if (i < 0) return refuse_n(err, kAuthor.full, ZEXCONFIG_ACCESS_AAA_LISTS_CNT);
    if (take_slot<AU>(l, i, ZEXconfig_init_access_aaa_author_list, "list->element[idx]", __func__, __LINE__) < 0)
        return -1;
    return i;
}
int ZEXconfig_access_aaa_author_lists_clear(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return -1;
    return clear_slot<AU>(list, ZEXCONFIG_ACCESS_AAA_LISTS_CNT, idx, true, "list", __func__, __LINE__);
}
int ZEXconfig_access_aaa_author_lists_filter_init(void *filter, const char *text) {
    if (!zex::given(__func__, __LINE__, {{filter, "filter"}, {text, "text"}})) return -1;
    auto *f = static_cast<AuthorFilter *>(filter);
    memset(f, 0, sizeof *f);
    if (strcmp(text, "all") == 0) return 0;
    f->on = 1;
    put(f->name, text);
    return 0;
}
int ZEXconfig_access_aaa_author_lists_filter_is_filtered_object(void *filter, const void *element) {
    if (!zex::given(__func__, __LINE__, {{filter, "filter"}, {element, "element"}})) return 0;
    const auto *f = static_cast<const AuthorFilter *>(filter);
    return strncmp(f->name, static_cast<const AU *>(element)->name, ZEXCONFIG_ACCESS_NAME_SIZE) != 0 ? 1 : 0;
}
const char *ZEXconfig_access_aaa_author_list_name_get(const void *o) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    return name_or_null(static_cast<const AU *>(o)->name);
}
int ZEXconfig_access_aaa_author_list_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    if (name[0]) put(static_cast<AU *>(o)->name, name);
    return 0;
}
int ZEXconfig_check_access_aaa_author_list_methods(void *root, void *o, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err) {
    char name[ZEXCONFIG_ACCESS_NAME_SIZE + 1] = {};
    if (o) memcpy(name, static_cast<const AU *>(o)->name, ZEXCONFIG_ACCESS_NAME_SIZE);
    return methods_check(root, o, value, size, 8, kAuthor, name, err, __func__);
}
int ZEXconfig_access_aaa_author_list_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_list<AU>(o, root, err, kAuthor, ZEXconfig_init_access_aaa_author_list, ZEXconfig_access_aaa_author_lists_search,
                          root ? static_cast<void *>(&as_root(root)->access.aaa_author_lists) : nullptr, __func__);
}

}  // extern "C"
