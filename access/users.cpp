// Local users: the 16-slot table with the built-in administrator in slot 0,
// their password hashes (SHA-512 crypt), the strength and history tests of a
// new password, and each user's public-key files.
#include <dirent.h>
#include <fcntl.h>
#include <regex.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "core/list_kinds.hpp"
#include "internal.hpp"
#include "enum_table.hpp"
#include "lh.h"
#include "zex_admin_hash.h"
#include "zex_system.h"
#include "zexconfig/security_firewall.h"

using namespace zex::access;

namespace {

using U = ZEXconfig_access_user_t;
using UL = ZEXconfig_access_users_t;
using K = ZEXconfig_access_user_pubkey_t;
using KL = ZEXconfig_access_user_pubkeys_t;
using H = ZEXconfig_password_hash_t;

constexpr const char kKeyDir[] = "/mnt/config/etc/crypto/public-key/";
constexpr const char kKeyDirShown[] = "crypto:public-key/";
constexpr const char kSha512Pattern[] = "\\$6\\$[^$:\n]{1,16}\\$[./0-9A-Za-z]{86}";

constexpr zex::enums::Entry kSshMethods[] = {{0, "password"}, {1, "pubkey"}, {2, "both"}};
constexpr ZEXconfig_enum_table_t kSshMethodsT = zex::enums::table(kSshMethods);
constexpr zex::enums::Enum kSshMethod{&kSshMethodsT, "ZEXconfig_access_user_ssh_authentication_method_parse",
                                      "%%%s-%s-%s: <%s> unknown ssh authentication method '%s'",
                                      "%%%s-%s-%s: <%s> Unknown ssh authentication method (%d)", "unknown", 0xFFFFFFFFu};
constexpr zex::enums::Entry kUserModes[] = {{0, "cli"}, {1, "techsupport"}, {2, "sftp"}};
constexpr ZEXconfig_enum_table_t kUserModesT = zex::enums::table(kUserModes);
constexpr zex::enums::Enum kUserMode{&kUserModesT, "ZEXconfig_access_user_user_mode_parse",
                                     "%%%s-%s-%s: <%s> unknown user mode '%s'", "%%%s-%s-%s: <%s> Unknown user mode (%d)",
                                     "unknown", 0};

constexpr zex::AttrDecl kUserAttrs[] = {
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(U, alias), "alias"),
    zex::attr(ZEXOBJ_T_PASSWORD_HASH, ZEX_FIELD(U, hash), "hash").with_check(ZEXconfig_check_access_user_hash),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(U, perm_level), "perm_level").with_check(ZEXconfig_check_access_user_perm_level),
    zex::enumeration(ZEX_FIELD(U, ssh_authentication_method), "ssh-authentication-method",
                     ZEXconfig_access_user_ssh_authentication_method_stringize,
                     ZEXconfig_access_user_ssh_authentication_method_parse)
        .dflt(0xFFFFFFFFu)
        .with_check(ZEXconfig_check_access_user_ssh_authentication_method),
    zex::enumeration(ZEX_FIELD(U, user_mode), "user-mode", ZEXconfig_access_user_user_mode_stringize,
                     ZEXconfig_access_user_user_mode_parse),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(U, local_authentication_pubkey), "local-authentication-pubkey"),
};
constexpr zex::ChildDecl kUserChildren[] = {
    zex::child(ZEX_FIELD(U, pubkeys), "pubkeys", ZEXconfig_access_user_pubkeys_reflection_init),
};
constexpr zex::NodeDecl kUserDecl = zex::map("access_user_ref_init", kUserAttrs, kUserChildren);
constexpr zex::NodeDecl kUsersDecl = zex::list(
    "access_users_ref_init", ZEXobject_kind_list, ZEXCONFIG_ACCESS_USERS_CNT,
    zex::ElementDecl{sizeof(U), ZEXconfig_access_user_reflection_init, ZEXconfig_access_user_name_get,
                     ZEXconfig_access_user_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_access_users_names_get,
                   .search = ZEXconfig_access_users_search,
                   .create = ZEXconfig_access_users_create,
                   .alloc = ZEXconfig_access_users_alloc});

constexpr zex::AttrDecl kKeyAttrs[] = {
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(K, pubkey_filename), "pubkey-filename")
        .with_check(ZEXconfig_check_access_user_pubkey_pubkey_filename),
};
constexpr zex::NodeDecl kKeyDecl = zex::leaf("access_user_pubkey_ref_init", kKeyAttrs);
constexpr zex::NodeDecl kKeysDecl = zex::list(
    "access_user_pubkeys_ref_init", ZEXobject_kind_plist, ZEXCONFIG_ACCESS_PUBKEYS_CNT,
    zex::ElementDecl{sizeof(K), ZEXconfig_access_user_pubkey_reflection_init, ZEXconfig_access_user_pubkey_name_get,
                     ZEXconfig_access_user_pubkey_name_set, ZEXconfig_access_user_pubkey_default_get},
    zex::Callbacks{.names_get = ZEXconfig_access_user_pubkeys_names_get,
                   .search = ZEXconfig_access_user_pubkeys_search,
                   .create = ZEXconfig_access_user_pubkeys_create,
                   .alloc = ZEXconfig_access_user_pubkeys_alloc,
                   .clear = ZEXconfig_access_user_pubkeys_clear});

// The built-in administrator; its hash is the build's factory setting.
U make_builtin() {
    U u{};
    put(u.name, "admin");
    u.hash.format = 1;
    put(u.hash.crypt, ZEX_ADMIN_FACTORY_HASH);
    u.perm_level = 15;
    return u;
}

int slot_of(const U *u) {
    const auto *list = static_cast<const UL *>(parent_of(u));
    if (!list) return -1;
    const ptrdiff_t i = u - list->element;
    return i >= 0 && i < ZEXCONFIG_ACCESS_USERS_CNT ? static_cast<int>(i) : -1;
}

bool has_clear(const H &h) { return memchr(h.clear, 0, sizeof h.clear) && h.clear[0]; }

// A key's file name stays inside the key directory: no separator, no dot name.
bool plain_file_name(const char *name) {
    return name[0] && !strchr(name, '/') && strcmp(name, ".") != 0 && strcmp(name, "..") != 0;
}

// Whether the key directory holds a regular file of that name, opened in the
// directory without following a link.
bool key_file_exists(const char *name) {
    if (!plain_file_name(name)) return false;
    char dir[PATH_MAX];
    if (!lh_path(kKeyDir, dir, sizeof dir)) return false;
    const int dfd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return false;
    const int fd = openat(dfd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    const bool ok = fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (fd >= 0) close(fd);
    close(dfd);
    return ok;
}

// The user of a key list (its parent) and of a key (its list's parent).
const U *user_of_keys(const void *list) { return static_cast<const U *>(parent_of(list)); }

}  // namespace

extern "C" {

ZEXconfig_access_user_t built_in_user = make_builtin();

ZEX_REFLECTION_INIT(access_users, kUsersDecl)
ZEX_REFLECTION_INIT(access_user, kUserDecl)
ZEX_REFLECTION_INIT(access_user_pubkeys, kKeysDecl)
ZEX_REFLECTION_INIT(access_user_pubkey, kKeyDecl)

int ZEXconfig_access_user_ssh_authentication_method_parse(const char *text, uint32_t *value) {
    return zex::enums::parse(kSshMethod, text, value);
}
const char *ZEXconfig_access_user_ssh_authentication_method_stringize(uint32_t value) {
    return zex::enums::stringize(kSshMethod, __func__, value);
}
int ZEXconfig_access_user_user_mode_parse(const char *text, uint32_t *value) { return zex::enums::parse(kUserMode, text, value); }
const char *ZEXconfig_access_user_user_mode_stringize(uint32_t value) { return zex::enums::stringize(kUserMode, __func__, value); }

// ---- users -------------------------------------------------------------------------

void ZEXconfig_init_access_user(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_user, ZEXconfig_access_user_reflection_init, __func__, __LINE__))
        return;
    auto *u = static_cast<U *>(o);
    // Without a parent (the framework's record of initial values) it takes
    // the values of a free slot.
    const int idx = parent ? slot_of(u) : 1;
    if (idx < 0) {
        ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, ZEXCONFIG_ACCESS_USERS_CNT - 1);
        ZEXlog_fatal_assert(__LINE__, "idx");
    }
    memset(u->name, 0, sizeof u->name);
    memset(u->alias, 0, sizeof u->alias);
    u->user_mode = ZEXconfig_access_user_mode_cli;
    if (idx == 0) {
        memcpy(u->name, built_in_user.name, sizeof u->name);
        memcpy(&u->hash, &built_in_user.hash, sizeof u->hash);
        u->perm_level = built_in_user.perm_level;
        u->ssh_authentication_method = built_in_user.ssh_authentication_method;
        u->local_authentication_pubkey = built_in_user.local_authentication_pubkey;
    } else {
        ZEXconfig_init_hash(&u->hash);
        u->perm_level = 1;
        u->ssh_authentication_method = ZEXconfig_access_ssh_auth_password;
        u->local_authentication_pubkey = 0;
        ZEXobject_set_in_use(u, false);
    }
    ZEXconfig_init_access_user_pubkeys(&u->pubkeys, u);
}

void ZEXconfig_init_access_users(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_users, ZEXconfig_access_users_reflection_init, __func__, __LINE__))
        return;
    for (U &u : static_cast<UL *>(o)->element) ZEXconfig_init_access_user(&u, o);
}

const char *ZEXconfig_access_user_name_get(const void *o) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    return name_or_null(static_cast<const U *>(o)->name);
}
int ZEXconfig_access_user_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    if (name[0]) put(static_cast<U *>(o)->name, name);
    return 0;
}

int ZEXconfig_access_users_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    const UL *l = static_cast<const UL *>(list);
    if (strncmp(l->element[0].name, name, sizeof l->element[0].name) == 0) return 0;
    for (int i = 1; i < ZEXCONFIG_ACCESS_USERS_CNT; ++i)
        if (!ZEXobject_in_use(&l->element[i])) return i;
    return -1;
}

int ZEXconfig_access_users_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    const UL *l = static_cast<const UL *>(list);
    for (int i = 0; i < ZEXCONFIG_ACCESS_USERS_CNT; ++i) {
        const U &u = l->element[i];
        if (!ZEXobject_in_use(&u)) continue;
        if (strncmp(u.name, name, sizeof u.name) == 0) return i;
        if (strnlen(u.alias, sizeof u.alias) >= 2 && strncmp(u.alias, name, sizeof u.alias) == 0) return i;
    }
    return -1;
}

int ZEXconfig_access_users_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    if (ZEXconfig_access_user_is_system_user(name) == 1 || ZEXconfig_access_user_is_system_group(name) == 1) {
        zex::err::write(err, "can not create '%s' user. This name is reserved", name);
        return -1;
    }
    UL *l = static_cast<UL *>(list);
    for (int i = 0; i < ZEXCONFIG_ACCESS_USERS_CNT; ++i)
        if (!ZEXobject_in_use(&l->element[i])) {
            ZEXobject_set_in_use(&l->element[i], true);
            return i;
        }
    return refuse_n(err, "Maximum number of users: %d, delete some first", ZEXCONFIG_ACCESS_USERS_CNT);
}

int ZEXconfig_access_users_names_get(void *, void *list, const char *filter, char **buffer, uint32_t *size, uint32_t *length) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {buffer, "buff_str"}, {size, "buff_str"}, {length, "buff_str"}}))
        return -1;
    const UL *l = static_cast<const UL *>(list);
    const bool tech = filter && strcmp(filter, "tech") == 0;
    for (const U &u : l->element) {
        if (!ZEXobject_in_use(&u)) continue;
        char name[ZEXCONFIG_ACCESS_NAME_SIZE + 1] = {};
        memcpy(name, u.name, sizeof u.name);
        if (tech) {
            if (u.user_mode != ZEXconfig_access_user_mode_techsupport) continue;
            // The one name, without the separator the buffer helper adds.
            if (ZEXconfig_buffer_add(buffer, size, length, name) != 0) return -1;
            --*length;
            (*buffer)[*length] = 0;
            return 0;
        }
        if (ZEXconfig_buffer_add(buffer, size, length, name) != 0) return -1;
    }
    return 0;
}

int ZEXconfig_access_user_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    if (type_of(o) != ZEXconfig_type__access_user) return -1;
    char name[ZEXCONFIG_ACCESS_NAME_SIZE + 1] = {};
    memcpy(name, static_cast<U *>(o)->name, ZEXCONFIG_ACCESS_NAME_SIZE);
    if (ZEXconfig_access_users_search(&as_root(root)->access.users, name, root, err) < 0) return -1;
    return reset_node(o, root, err, ZEXconfig_type__access_user, ZEXconfig_init_access_user, __func__, __LINE__);
}

int ZEXconfig_access_users_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    if (type_of(o) != ZEXconfig_type__access_users) return -1;
    for (U &u : static_cast<UL *>(o)->element)
        if (ZEXobject_in_use(&u) && ZEXconfig_access_user_default(&u, root, err, 2) != 0) return -1;
    return 0;
}

int ZEXconfig_validate_forbidden_user_auth(const char *name) {
    return name && (strcmp(name, "remote") == 0 || strcmp(name, "root") == 0) ? 1 : 0;
}

int ZEXconfig_access_password_is_valid(const char *password, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{password, "password"}, {err, "err"}})) return -1;
    const ZEXconfig_security_passwords_t &p = *ZEXconfig_get_global_security_password_strength();
    uint32_t lower = 0, upper = 0, digits = 0, special = 0;
    const uint32_t len = static_cast<uint32_t>(strlen(password));
    for (uint32_t i = 0; i < len; ++i) {
        const char c = password[i];
        if (c >= 'a' && c <= 'z') ++lower;
        else if (c >= 'A' && c <= 'Z') ++upper;
        else if (c >= '0' && c <= '9') ++digits;
        else ++special;
    }
    const uint32_t classes = (lower > 0) + (upper > 0) + (digits > 0) + (special > 0);
    const struct {
        bool fails;
        const char *fmt;
        uint32_t n;
    } tests[] = {
        {len < p.min_length, "check password strength: password must be at least %d characters long", p.min_length},
        {len > p.max_length, "check password strength: password must be at most %d characters long", p.max_length},
        {upper < p.upper_case, "check password strength: password must contain at least %d upper-case letters", p.upper_case},
        {lower < p.lower_case, "check password strength: password must contain at least %d lower-case letters", p.lower_case},
        {digits < p.numeric_count, "check password strength: password must contain at least %d digits", p.numeric_count},
        {special < p.special_case, "check password strength: password must contain at least %d special characters",
         p.special_case},
        {classes < p.symbol_types, "check password strength: password must contain at least %d types of symbols",
         p.symbol_types},
    };
    for (const auto &t : tests)
        if (t.fails) return refuse_n(err, t.fmt, static_cast<int>(t.n)), 1;
    return 0;
}

int ZEXconfig_check_access_user_hash(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int g = value_guard(__func__, __LINE__, root, o, value, size, err);
    if (g <= 0) return g;
    // The clear text is wiped whatever the outcome: the record that is
    // stored after the check never holds it.
    H *fresh = static_cast<H *>(const_cast<void *>(value));
    const U *u = static_cast<const U *>(o);
    int rc = 0;
    if (has_clear(*fresh)) {
        char name[ZEXCONFIG_ACCESS_NAME_SIZE + 1] = {};
        memcpy(name, u->name, ZEXCONFIG_ACCESS_NAME_SIZE);
        if (ZEXconfig_access_password_is_valid(fresh->clear, err) != 0) rc = -1;
        else if (ZEXconfig_hash_cmp(&u->hash, fresh) != 0 && passwd_check_old_pass(name, fresh->clear, 0) != 0) {
            zex::err::append(err, "check user %s: password already used", name);
            rc = -1;
        }
    }
    ZEXconfig_hash_wipe_clear(fresh);
    return rc;
}

int ZEXconfig_check_access_user_perm_level(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int g = value_guard(__func__, __LINE__, root, o, value, size, err);
    if (g <= 0) return g;
    const uint32_t v = u32_of(value);
    if (v >= 1 && v <= 15) return 0;
    zex::err::write(err, "check user %.32s: incorrect privilege level", static_cast<const U *>(o)->name);
    return -1;
}

int ZEXconfig_check_access_user_ssh_authentication_method(void *root, void *o, const void *, uint32_t,
                                                          ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    char name[ZEXCONFIG_ACCESS_NAME_SIZE + 1] = {};
    memcpy(name, static_cast<const U *>(o)->name, ZEXCONFIG_ACCESS_NAME_SIZE);
    if (!ZEXconfig_validate_forbidden_user_auth(name)) return 0;
    zex::err::append(err, "can't create ssh authentication for default user '%s'", name);
    return -1;
}

int ZEXconfig_check_access_user(ZEXconfigs *cfgs, void *user, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {user, "cfg"}, {err, "err"}})) return -1;
    const U *u = static_cast<const U *>(user);
    if (!ZEXobject_in_use(u)) return 0;
    char name[ZEXCONFIG_ACCESS_NAME_SIZE + 1] = {};
    memcpy(name, u->name, ZEXCONFIG_ACCESS_NAME_SIZE);
    if (strcmp(name, "admin") == 0 && cfgs->candidate.system.adminuser_enable &&
        strncmp(u->hash.crypt, built_in_user.hash.crypt, sizeof u->hash.crypt) == 0 && SYSLOG_flag_get(SYSLOG_MODULE_SYS, 0))
        SYSLOG_message(LOG_WARNING, "%%%s-%s-%s: WARNING!!! the device can be accessed using the admin user with the default password",
                       "SYS", "W", "EVENT");
    if (!u->hash.crypt[0]) {
        zex::err::write(err, "Please specify password for user '%s'", name);
        return -1;
    }
    if (ZEXconfig_check_access_user_pubkeys(cfgs, const_cast<ZEXconfig_access_user_pubkeys_t *>(&u->pubkeys), err) != 0)
        return -1;
    const int r = ZEXconfig_access_users_search(&cfgs->running.access.users, name, &cfgs->running, err);
    if (r < 0 || strncmp(cfgs->running.access.users.element[r].name, name, ZEXCONFIG_ACCESS_NAME_SIZE) != 0) return 0;
    if (ZEXconfig_hash_cmp(&u->hash, &cfgs->running.access.users.element[r].hash) == 0) return 0;
    if (passwd_check_old_pass(name, u->hash.crypt, 1) != 0) {
        zex::err::append(err, "check user %s: password already used", name);
        return -1;
    }
    return 0;
}

int ZEXconfig_check_access_users(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {list, "cfg"}, {err, "err"}})) return -1;
    regex_t re;
    if (regcomp(&re, kSha512Pattern, REG_EXTENDED | REG_NOSUB) != 0) {
        ZEX_LOG_ERR("<%s> cannot create regex", __func__);
        return -1;
    }
    int rc = 0;
    bool tech = false;
    for (const U &u : static_cast<const UL *>(list)->element) {
        if (!ZEXobject_in_use(&u)) continue;
        char name[ZEXCONFIG_ACCESS_NAME_SIZE + 1] = {};
        memcpy(name, u.name, ZEXCONFIG_ACCESS_NAME_SIZE);
        if (u.hash.crypt[0] && (!memchr(u.hash.crypt, 0, sizeof u.hash.crypt) || regexec(&re, u.hash.crypt, 0, nullptr, 0) != 0)) {
            zex::err::append(err, "check user %s: password is not valid sha-512 hash", name);
            rc = -1;
            break;
        }
        if (u.user_mode == ZEXconfig_access_user_mode_techsupport) {
            if (tech) {
                zex::err::write(err, "check user mode: only one user can have mode techsupport");
                rc = -1;
                break;
            }
            tech = true;
            if (u.ssh_authentication_method != ZEXconfig_access_ssh_auth_password) {
                zex::err::write(err, "check users: user '%s' mode techsupport must have ssh authentication method password", name);
                rc = -1;
                break;
            }
        }
        if (ZEXconfig_check_access_user(cfgs, const_cast<U *>(&u), err) != 0) {
            rc = -1;
            break;
        }
    }
    regfree(&re);
    return rc;
}

const ZEXconfig_access_user_t *ZEXconfig_access_user_get_builtin(int index) { return index == 0 ? &built_in_user : nullptr; }

int ZEXconfig_access_mode_techsupport_is_enable(const void *root) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}})) return 0;
    for (const U &u : as_root(root)->access.users.element)
        if (u.user_mode == ZEXconfig_access_user_mode_techsupport) return 1;
    return 0;
}

// ---- public keys ------------------------------------------------------------------

void ZEXconfig_init_access_user_pubkey(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_user_pubkey, ZEXconfig_access_user_pubkey_reflection_init,
                          __func__, __LINE__))
        return;
    auto *k = static_cast<K *>(o);
    ZEXobject_set_in_use(k, false);
    memset(k->pubkey_filename, 0, sizeof k->pubkey_filename);
}
void ZEXconfig_init_access_user_pubkeys(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_user_pubkeys, ZEXconfig_access_user_pubkeys_reflection_init,
                          __func__, __LINE__))
        return;
    memset(static_cast<KL *>(o)->element, 0, sizeof static_cast<KL *>(o)->element);
}
void *ZEXconfig_access_user_pubkey_default_get(void) {
    static K *rec = zex::og::default_record<K>(ZEXconfig_init_access_user_pubkey);
    return rec;
}
const char *ZEXconfig_access_user_pubkey_name_get(const void *o) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    return name_or_null(static_cast<const K *>(o)->pubkey_filename);
}
int ZEXconfig_access_user_pubkey_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    if (name[0]) put(static_cast<K *>(o)->pubkey_filename, name);
    return 0;
}

int ZEXconfig_access_user_pubkeys_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    return first_free<K>(list, ZEXCONFIG_ACCESS_PUBKEYS_CNT);
}
int ZEXconfig_access_user_pubkeys_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    const KL *l = static_cast<const KL *>(list);
    for (int i = 0; i < ZEXCONFIG_ACCESS_PUBKEYS_CNT; ++i)
        if (ZEXobject_in_use(l->element[i]) && strncmp(l->element[i]->pubkey_filename, name, ZEXCONFIG_ACCESS_NAME_SIZE) == 0) return i;
    return -1;
}
int ZEXconfig_access_user_pubkeys_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    KL *l = static_cast<KL *>(list);
    const int i = first_free<K>(l, ZEXCONFIG_ACCESS_PUBKEYS_CNT);
    if (i < 0) return refuse_n(err, "Maximum number of public keys: %d, delete some first", ZEXCONFIG_ACCESS_PUBKEYS_CNT);
    return take_slot<K>(l, i, ZEXconfig_init_access_user_pubkey, "pubkeys->element[obj_idx]", __func__, __LINE__);
}
int ZEXconfig_access_user_pubkeys_clear(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    return clear_slot<K>(list, ZEXCONFIG_ACCESS_PUBKEYS_CNT, idx, true, "pubkey", __func__, __LINE__);
}

int ZEXconfig_access_user_pubkeys_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                            uint32_t *length) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {buffer, "buff_str"}, {size, "buff_str"}, {length, "buff_str"}}))
        return -1;
    if (filter && strcmp(filter, "detach") == 0) {
        if (!zex::given(__func__, __LINE__, {{root, "root"}})) return -1;
        const U *owner = user_of_keys(list);
        if (!owner) return -1;
        for (const U &u : as_root(root)->access.users.element) {
            if (!ZEXobject_in_use(&u) || strncmp(u.name, owner->name, ZEXCONFIG_ACCESS_NAME_SIZE) != 0) continue;
            for (size_t i = 0; i < ZEXCONFIG_ACCESS_PUBKEYS_CNT; ++i) {
                const K *k = slot<K>(&u.pubkeys, i);
                if (!k || !k->pubkey_filename[0]) continue;
                char name[ZEXCONFIG_ACCESS_NAME_SIZE + 1] = {};
                memcpy(name, k->pubkey_filename, ZEXCONFIG_ACCESS_NAME_SIZE);
                if (ZEXconfig_buffer_add(buffer, size, length, name) != 0) return -1;
            }
        }
        return 0;
    }
    char dir[PATH_MAX];
    DIR *d = lh_path(kKeyDir, dir, sizeof dir) ? opendir(dir) : nullptr;
    if (!d) {
        ZEX_LOG_DBG("<%s> Can't open directory '%s'", __func__, kKeyDir);
        return -1;
    }
    while (const dirent *e = readdir(d)) {
        bool regular = e->d_type == DT_REG;
        if (e->d_type == DT_UNKNOWN) {
            char path[PATH_MAX];
            struct stat st;
            if (snprintf(path, sizeof path, "%s%s", dir, e->d_name) >= static_cast<int>(sizeof path) || lstat(path, &st) != 0) {
                ZEX_LOG_DBG("<%s> lstat failed", __func__);
                closedir(d);
                return -1;
            }
            regular = S_ISREG(st.st_mode);
        }
        if (regular && ZEXconfig_buffer_add(buffer, size, length, e->d_name) != 0) {
            closedir(d);
            return -1;
        }
    }
    closedir(d);
    return 0;
}

int ZEXconfig_access_user_pubkey_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_node(o, root, err, ZEXconfig_type__access_user_pubkey, ZEXconfig_init_access_user_pubkey, __func__, __LINE__);
}
int ZEXconfig_access_user_pubkeys_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    if (type_of(o) != ZEXconfig_type__access_user_pubkeys) return -1;
    for (size_t i = 0; i < ZEXCONFIG_ACCESS_PUBKEYS_CNT; ++i)
        if (K *k = slot<K>(o, i); ZEXobject_in_use(k) && ZEXconfig_access_user_pubkey_default(k, root, err, 0) != 0) return -1;
    return 0;
}

int ZEXconfig_check_access_user_pubkey(ZEXconfigs *cfgs, void *key, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {key, "cfg"}, {err, "err"}})) return -1;
    char name[ZEXCONFIG_ACCESS_NAME_SIZE + 1] = {};
    memcpy(name, static_cast<const K *>(key)->pubkey_filename, ZEXCONFIG_ACCESS_NAME_SIZE);
    if (key_file_exists(name)) return 0;
    zex::err::write(err, "The pubkey '%s' is not found at '%s'", name, kKeyDirShown);
    return -1;
}
int ZEXconfig_check_access_user_pubkeys(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {list, "cfg"}, {err, "err"}})) return -1;
    for (size_t i = 0; i < ZEXCONFIG_ACCESS_PUBKEYS_CNT; ++i)
        if (K *k = slot<K>(list, i); ZEXobject_in_use(k) && ZEXconfig_check_access_user_pubkey(cfgs, k, err) != 0) return -1;
    return 0;
}
int ZEXconfig_check_access_user_pubkey_pubkey_filename(void *root, void *o, const void *, uint32_t,
                                                       ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const void *list = parent_of(o);
    const U *u = list ? user_of_keys(list) : nullptr;
    if (!zex::given(__func__, __LINE__, {{u, "user"}})) return -1;
    char name[ZEXCONFIG_ACCESS_NAME_SIZE + 1] = {};
    memcpy(name, u->name, ZEXCONFIG_ACCESS_NAME_SIZE);
    if (!ZEXconfig_validate_forbidden_user_auth(name)) return 0;
    zex::err::append(err, "can't create ssh authentication for default user '%s'", name);
    return -1;
}

}  // extern "C"
