// SNMP views: named sets of OIDs that communities and users apply. Two
// inline lists of one shape (32 views, 8 OIDs a view), their keys, the
// reset that keeps a view while it is named, and the existence query.
#include <cctype>
#include <cstdint>
#include <cstring>

#include "error_record.hpp"
#include "zex_syslog.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/core.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"
#include "internal.hpp"

namespace {

using VS = ZEXconfig_snmp_views_t;
using V = ZEXconfig_snmp_view_t;
using OS = ZEXconfig_snmp_view_oids_t;
using O = ZEXconfig_snmp_view_oid_t;

// What the two lists differ in: element, key field, parse, the log line's
// parse name and the maximum-number message.
struct ViewKind {
    using List = VS;
    using Element = V;
    static constexpr const char *kParse = "ZEXconfig_snmp_view_parse";
    static constexpr const char *kFull = "Maximum number of SNMP views: %d, delete some first";
    static constexpr size_t kKeySize = ZEXCONFIG_SNMP_VIEW_NAME_SIZE;
    static char *key(Element *e) { return e->name; }
    static const char *key(const Element *e) { return e->name; }
    static int parse(const char *s, void *e) { return ZEXconfig_snmp_view_parse(s, e); }
    static void init(void *e, void *parent) { ZEXconfig_init_snmp_view(e, parent); }
};
struct OidKind {
    using List = OS;
    using Element = O;
    static constexpr const char *kParse = "ZEXconfig_snmp_view_oid_parse";
    static constexpr const char *kFull = "Maximum number of OIDs in view: %d, delete some first";
    static constexpr size_t kKeySize = ZEXCONFIG_SNMP_OID_SIZE;
    static char *key(Element *e) { return e->oid; }
    static const char *key(const Element *e) { return e->oid; }
    static int parse(const char *s, void *e) { return ZEXconfig_snmp_view_oid_parse(s, e); }
    static void init(void *e, void *parent) { ZEXconfig_init_snmp_view_oid(e, parent); }
};

template <typename K>
constexpr int kSlots = static_cast<int>(sizeof(K::List::element) / sizeof(typename K::Element));

template <typename K>
int first_free(typename K::List *l) {
    for (int i = 0; i < kSlots<K>; ++i)
        if (!ZEXobject_in_use(&l->element[i])) return i;
    return -1;
}

// Parses the key into a scratch element under the given parent; false (logged) when it does not parse.
template <typename K>
bool parse_scratch(const char *fn, const char *name, void *parent, typename K::Element &scratch) {
    K::init(&scratch, parent);
    if (K::parse(name, &scratch) == 0) return true;
    ZEX_LOG_ERR("<%s> %s failed", fn, K::kParse);
    return false;
}

template <typename K>
int search(const char *fn, void *list, const char *name) {
    if (!zex::given(fn, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    auto *l = static_cast<typename K::List *>(list);
    typename K::Element scratch;
    if (!parse_scratch<K>(fn, name, l, scratch)) return -1;
    for (int i = 0; i < kSlots<K>; ++i)
        if (ZEXobject_in_use(&l->element[i]) && strcmp(K::key(&l->element[i]), K::key(&scratch)) == 0) return i;
    return -1;
}

template <typename K>
int name_set(const char *fn, void *element, const char *name) {
    if (!zex::given(fn, __LINE__, {{element, "o"}, {name, "name"}})) return -1;
    auto *e = static_cast<typename K::Element *>(element);
    typename K::Element scratch;
    if (!parse_scratch<K>(fn, name, e->hdr.parent, scratch)) return -1;
    memcpy(K::key(e), K::key(&scratch), K::kKeySize);
    return 0;
}

template <typename K>
const char *name_get(const void *element) {
    if (!element) return nullptr;
    const char *k = K::key(static_cast<const typename K::Element *>(element));
    return k[0] ? k : nullptr;
}

template <typename K>
int names_get(const char *fn, void *list, char **buffer, uint32_t *size, uint32_t *length) {
    if (!zex::given(fn, __LINE__, {{list, "list"}})) return -1;
    auto *l = static_cast<typename K::List *>(list);
    for (int i = 0; i < kSlots<K>; ++i) {
        if (!ZEXobject_in_use(&l->element[i])) continue;
        if (ZEXconfig_buffer_add(buffer, size, length, K::key(&l->element[i])) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_buffer_add failed", fn);
            return -1;
        }
    }
    return 0;
}

// The full list's message, written from the start of the record.
template <typename K>
int full(ZEXobject_error_description *err) {
    if (err) zex::err::write(err, K::kFull, kSlots<K>);
    return -1;
}

constexpr zex::ChildDecl kViewChildren[] = {
    zex::child(ZEX_FIELD(V, oids), "oids", ZEXconfig_snmp_view_oids_reflection_init),
};
constexpr zex::NodeDecl kViewDecl = zex::map("snmp_view_ref_init", {}, kViewChildren);

constexpr zex::AttrDecl kOidAttrs[] = {zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(O, included), "included")};
constexpr zex::NodeDecl kOidDecl = zex::leaf("snmp_view_oid_ref_init", kOidAttrs);

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(snmp_view, kViewDecl)
ZEX_REFLECTION_INIT(snmp_view_oid, kOidDecl)

ZEXobject_ref_t *ZEXconfig_snmp_views_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::NodeDecl decl = zex::list(
        "snmp_views_ref_init", ZEXobject_kind_list, ZEXCONFIG_SNMP_VIEWS_MAX,
        zex::ElementDecl{sizeof(V), ZEXconfig_snmp_view_reflection_init, ZEXconfig_snmp_view_name_get,
                         ZEXconfig_snmp_view_name_set, nullptr},
        zex::Callbacks{.names_get = ZEXconfig_snmp_views_names_get,
                       .search = ZEXconfig_snmp_views_search,
                       .create = ZEXconfig_snmp_views_create,
                       .alloc = ZEXconfig_snmp_views_alloc});
    return zex::build(slot, decl);
}

ZEXobject_ref_t *ZEXconfig_snmp_view_oids_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::NodeDecl decl = zex::list(
        "snmp_view_oids_ref_init", ZEXobject_kind_list, ZEXCONFIG_SNMP_VIEW_OIDS_MAX,
        zex::ElementDecl{sizeof(O), ZEXconfig_snmp_view_oid_reflection_init, ZEXconfig_snmp_view_oid_name_get,
                         ZEXconfig_snmp_view_oid_name_set, nullptr},
        zex::Callbacks{.names_get = ZEXconfig_snmp_view_oids_names_get,
                       .search = ZEXconfig_snmp_view_oids_search,
                       .create = ZEXconfig_snmp_view_oids_create,
                       .alloc = ZEXconfig_snmp_view_oids_alloc});
    return zex::build(slot, decl);
}

void ZEXconfig_init_snmp_views(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__snmp_views, ZEXconfig_snmp_views_reflection_init, __func__, __LINE__))
        return;
    auto *l = static_cast<VS *>(o);
    for (auto &v : l->element) ZEXconfig_init_snmp_view(&v, l);
}

// An element is not in use until its list's create takes it.
void ZEXconfig_init_snmp_view(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__snmp_view, ZEXconfig_snmp_view_reflection_init, __func__, __LINE__, false))
        return;
    auto *v = static_cast<V *>(o);
    memset(v->name, 0, sizeof v->name);
    ZEXconfig_init_snmp_view_oids(&v->oids, v);
}

void ZEXconfig_init_snmp_view_oids(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__snmp_view_oids, ZEXconfig_snmp_view_oids_reflection_init, __func__,
                          __LINE__))
        return;
    auto *l = static_cast<OS *>(o);
    for (auto &e : l->element) ZEXconfig_init_snmp_view_oid(&e, l);
}

void ZEXconfig_init_snmp_view_oid(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__snmp_view_oid, ZEXconfig_snmp_view_oid_reflection_init, __func__,
                          __LINE__, false))
        return;
    auto *e = static_cast<O *>(o);
    memset(e->oid, 0, sizeof e->oid);
    e->included = 1;
}

int ZEXconfig_snmp_view_parse(const char *str, void *view) {
    if (!zex::given(__func__, __LINE__, {{str, "str"}, {view, "view"}})) return -1;
    const size_t len = strlen(str);
    if (len >= ZEXCONFIG_SNMP_VIEW_NAME_SIZE)
        return ZEXlog_is_mt(__func__, __LINE__, "len", static_cast<long long>(len), ZEXCONFIG_SNMP_VIEW_NAME_SIZE - 1), -1;
    auto *v = static_cast<V *>(view);
    memset(v->name, 0, sizeof v->name);
    memcpy(v->name, str, len);
    return 0;
}

int ZEXconfig_snmp_view_oid_parse(const char *str, void *oid) {
    if (!zex::given(__func__, __LINE__, {{str, "str"}, {oid, "oid"}})) return -1;
    const size_t len = strlen(str);
    if (len >= ZEXCONFIG_SNMP_OID_SIZE)
        return ZEXlog_is_mt(__func__, __LINE__, "len", static_cast<long long>(len), ZEXCONFIG_SNMP_OID_SIZE - 1), -1;
    if (len && (str[0] == '.' || str[len - 1] == '.')) return ZEXlog_is_eq(__func__, __LINE__, "'.'", '.', '.'), -1;
    for (size_t i = 0; i < len; ++i) {
        const unsigned char c = static_cast<unsigned char>(str[i]);
        if (c == '.' || isdigit(c)) continue;
        ZEX_LOG_ERR("'%c' (%x) in '%s'", c, static_cast<unsigned>(c), str);
        return -1;
    }
    auto *e = static_cast<O *>(oid);
    memset(e->oid, 0, sizeof e->oid);
    memcpy(e->oid, str, len);
    return 0;
}

int ZEXconfig_snmp_views_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    auto *l = static_cast<VS *>(list);
    const int i = first_free<ViewKind>(l);
    if (i < 0) return -1;
    V scratch;
    return parse_scratch<ViewKind>(__func__, name, l, scratch) ? i : -1;
}

int ZEXconfig_snmp_view_oids_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    auto *l = static_cast<OS *>(list);
    const int i = first_free<OidKind>(l);
    if (i < 0) return -1;
    ZEXconfig_init_snmp_view_oid(&l->element[i], l);
    if (ZEXconfig_snmp_view_oid_parse(name, &l->element[i]) == 0) return i;
    ZEX_LOG_ERR("<%s> %s failed", __func__, OidKind::kParse);
    return -1;
}

int ZEXconfig_snmp_views_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    return search<ViewKind>(__func__, list, name);
}
int ZEXconfig_snmp_view_oids_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    return search<OidKind>(__func__, list, name);
}

int ZEXconfig_snmp_views_create(void *list, const char *name, void *, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    auto *l = static_cast<VS *>(list);
    const int i = first_free<ViewKind>(l);
    if (i < 0) return full<ViewKind>(err);
    V scratch;
    if (!parse_scratch<ViewKind>(__func__, name, l, scratch)) return -1;
    ZEXconfig_init_snmp_view(&l->element[i], l);
    ZEXobject_set_in_use(&l->element[i], 1);
    return i;
}

int ZEXconfig_snmp_view_oids_create(void *list, const char *name, void *, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    auto *l = static_cast<OS *>(list);
    const int i = first_free<OidKind>(l);
    if (i < 0) return full<OidKind>(err);
    ZEXconfig_init_snmp_view_oid(&l->element[i], l);
    ZEXobject_set_in_use(&l->element[i], 1);
    return i;
}

int ZEXconfig_snmp_views_names_get(void *, void *list, const char *, char **buffer, uint32_t *size, uint32_t *length) {
    return names_get<ViewKind>(__func__, list, buffer, size, length);
}
int ZEXconfig_snmp_view_oids_names_get(void *, void *list, const char *, char **buffer, uint32_t *size,
                                       uint32_t *length) {
    return names_get<OidKind>(__func__, list, buffer, size, length);
}

const char *ZEXconfig_snmp_view_name_get(const void *element) { return name_get<ViewKind>(element); }
const char *ZEXconfig_snmp_view_oid_name_get(const void *element) { return name_get<OidKind>(element); }
int ZEXconfig_snmp_view_name_set(void *element, const char *name) { return name_set<ViewKind>(__func__, element, name); }
int ZEXconfig_snmp_view_oid_name_set(void *element, const char *name) {
    return name_set<OidKind>(__func__, element, name);
}

// A view is kept while a community, or else a user, applies it.
int ZEXconfig_snmp_view_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    const auto *v = static_cast<const V *>(o);
    if (v->hdr.type != ZEXconfig_type__snmp_view) return -1;
    const ZEXconfig_snmp_server_t &s = static_cast<ZEXconfig_root_t *>(root)->snmp_server;
    for (const ZEXconfig_snmp_community_t &c : s.communities.element)
        if (ZEXobject_in_use(&c) && strcmp(c.view, v->name) == 0)
            return zex::err::write(err, "view '%s' used in snmp-server community '%s'", v->name, c.name), -1;
    for (const ZEXconfig_snmp_user_t &u : s.users.element)
        if (ZEXobject_in_use(&u) && strcmp(u.view, v->name) == 0)
            return zex::err::write(err, "view '%s' used in snmp-server user '%s'", v->name, u.name), -1;
    return zex::system::reset(o, root, err, ZEXconfig_type__snmp_view, ZEXconfig_init_snmp_view, __func__);
}

int ZEXconfig_snmp_view_oid_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::system::reset(o, root, err, ZEXconfig_type__snmp_view_oid, ZEXconfig_init_snmp_view_oid, __func__);
}

int ZEXconfig_snmp_view_is_exist(const void *root, const char *name) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {name, "name"}})) return 0;
    const VS &l = static_cast<const ZEXconfig_root_t *>(root)->snmp_server.views;
    for (const V &v : l.element)
        if (ZEXobject_in_use(&v) && strcmp(v.name, name) == 0) return 1;
    return 0;
}

int ZEXconfig_check_snmp_view(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfg"}, {o, "o"}, {err, "err"}})) return -1;
    return 0;
}
int ZEXconfig_check_snmp_view_oid(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfg"}, {o, "o"}, {err, "err"}})) return -1;
    return 0;
}

int ZEXconfig_snmp_views_are_equal(const void *a, const void *b) {
    return a && b && memcmp(a, b, sizeof(V)) == 0 ? 1 : 0;
}
int ZEXconfig_snmp_view_oids_are_equal(const void *a, const void *b) {
    return a && b && memcmp(a, b, sizeof(O)) == 0 ? 1 : 0;
}

}  // extern "C"
