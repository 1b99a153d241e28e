// URL groups: named sets of URLs and regular expressions, which the BRAS
// filters, HTTP proxy profiles and QoS class maps name.
#include "internal.hpp"
#include "users.hpp"

using namespace zex::og;

namespace {

using L = ZEXconfig_object_group_urls_t;
using G = ZEXconfig_object_group_url_t;
using EL = ZEXconfig_object_group_url_entries_t;
using E = ZEXconfig_object_group_url_entry_t;

constexpr zex::NodeDecl kListDecl = zex::list(
    "object_group_urls_ref_init", ZEXobject_kind_list, ZEXCONFIG_OBJECT_GROUP_URLS_CNT,
    zex::ElementDecl{sizeof(G), ZEXconfig_object_group_url_reflection_init, ZEXconfig_object_group_url_name_get,
                     ZEXconfig_object_group_url_name_set, nullptr},
    zex::Callbacks{.search = ZEX_OG_SEARCH_CB(ZEXconfig_object_group_urls_search),
                   .create = ZEXconfig_object_group_urls_create,
                   .alloc = ZEXconfig_object_group_urls_alloc});
constexpr zex::AttrDecl kGroupAttrs[] = {zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(G, description), "description")};
constexpr zex::ChildDecl kGroupChildren[] = {
    zex::child(ZEX_FIELD(G, urls), "urls", ZEXconfig_object_group_url_urls_reflection_init),
    zex::child(ZEX_FIELD(G, regexps), "regexps", ZEXconfig_object_group_url_regexps_reflection_init)};
constexpr zex::NodeDecl kGroupDecl = zex::map("object_group_url_ref_init", kGroupAttrs, kGroupChildren, 2);
#define URL_ENTRIES_DECL(lst, one)                                                                                       \
    zex::list("object_group_url_" #lst "_ref_init", ZEXobject_kind_plist, ZEXCONFIG_OBJECT_GROUP_URL_ENTRIES_CNT,         \
              zex::ElementDecl{sizeof(E), ZEXconfig_object_group_url_##one##_reflection_init,                              \
                               ZEXconfig_object_group_url_##one##_name_get, ZEXconfig_object_group_url_##one##_name_set,   \
                               ZEXconfig_object_group_url_##one##_default_get},                                            \
              zex::Callbacks{.search = ZEX_OG_SEARCH_CB(ZEXconfig_object_group_url_##lst##_search),                       \
                             .create = ZEXconfig_object_group_url_##lst##_create,                                         \
                             .alloc = ZEXconfig_object_group_url_##lst##_alloc,                                           \
                             .clear = ZEXconfig_object_group_url_##lst##_clear})
constexpr zex::NodeDecl kUrlsDecl = URL_ENTRIES_DECL(urls, url);
constexpr zex::NodeDecl kRegexpsDecl = URL_ENTRIES_DECL(regexps, regexp);
#undef URL_ENTRIES_DECL
constexpr zex::NodeDecl kUrlDecl = zex::leaf("object_group_url_url_ref_init", {});
constexpr zex::NodeDecl kRegexpDecl = zex::leaf("object_group_url_regexp_ref_init", {});

// The URL list and the regular-expression list differ only in type ids,
// messages and the names their logs use.
struct Kind {
    uint32_t list_type, entry_type;
    ZEXobject_reflection_init_fn list_ref, entry_ref;
    const char *full, *alloc_what, *slot_what;
};
constexpr Kind kUrl{ZEXconfig_type__object_group_url_urls, ZEXconfig_type__object_group_url_url,
                    ZEXconfig_object_group_url_urls_reflection_init, ZEXconfig_object_group_url_url_reflection_init,
                    "Maximum number of URLs: %d, delete some first", "urls->element[obj_idx]", "url"};
constexpr Kind kRegexp{ZEXconfig_type__object_group_url_regexps, ZEXconfig_type__object_group_url_regexp,
                       ZEXconfig_object_group_url_regexps_reflection_init, ZEXconfig_object_group_url_regexp_reflection_init,
                       "Maximum number of regular expressions: %d, delete some first", "regexps->element[obj_idx]", "regexp"};

void init_entries(const Kind &k, void *o, void *parent, const char *fn) {
    if (zex::init_header(o, parent, k.list_type, k.list_ref, fn, __LINE__)) memset(static_cast<EL *>(o)->element, 0, sizeof(EL::element));
}
void init_entry(const Kind &k, void *o, void *parent, const char *fn) {
    if (!zex::init_header(o, parent, k.entry_type, k.entry_ref, fn, __LINE__, false)) return;
    auto *e = static_cast<E *>(o);
    e->text[0] = 0;
}
int entries_search(const void *list, const char *name, void *root, const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    return find(static_cast<const EL *>(list), [&](const E &e) { return same(e.text, name); });
}
int entries_create(const Kind &k, void *list, const char *name, void *root, ZEXobject_error_description *err,
                   void (*init)(void *, void *), const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    return take_pointer(static_cast<EL *>(list), err, init, false, k.full, k.alloc_what, fn, __LINE__);
}
// Clear of an entry slot frees the entry; its change marks are not set.
int entries_clear(const Kind &k, void *list, uint32_t idx, const char *fn) {
    auto *l = static_cast<EL *>(list);
    if (!l || idx >= ZEXCONFIG_OBJECT_GROUP_URL_ENTRIES_CNT || !l->element[idx]) return zex::null_line(fn, __LINE__, k.slot_what, -1);
    free(l->element[idx]);
    l->element[idx] = nullptr;
    return 0;
}
int entry_name_set(void *o, const char *name, const char *fn) {
    if (!given(fn, __LINE__, {{o, "o"}, {name, "url_name"}})) return -1;
    if (*name) copy_cut(static_cast<E *>(o)->text, name);
    return 0;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(object_group_urls, kListDecl)
ZEX_REFLECTION_INIT(object_group_url, kGroupDecl)
ZEX_REFLECTION_INIT(object_group_url_urls, kUrlsDecl)
ZEX_REFLECTION_INIT(object_group_url_regexps, kRegexpsDecl)
ZEX_REFLECTION_INIT(object_group_url_url, kUrlDecl)
ZEX_REFLECTION_INIT(object_group_url_regexp, kRegexpDecl)

void ZEXconfig_init_object_group_urls(void *o, void *parent) {
    if (zex::init_header(o, parent, ZEXconfig_type__object_group_urls, ZEXconfig_object_group_urls_reflection_init, __func__,
                         __LINE__))
        for (G &g : static_cast<L *>(o)->element) ZEXconfig_init_object_group_url(&g, o);
}
void ZEXconfig_init_object_group_url(void *o, void *parent) {
    G *g = init_named<G>(o, parent, ZEXconfig_type__object_group_url, ZEXconfig_object_group_url_reflection_init, __func__, __LINE__);
    if (!g) return;
    ZEXconfig_init_object_group_url_urls(&g->urls, g);
    ZEXconfig_init_object_group_url_regexps(&g->regexps, g);
}
void ZEXconfig_init_object_group_url_urls(void *o, void *parent) { init_entries(kUrl, o, parent, __func__); }
void ZEXconfig_init_object_group_url_regexps(void *o, void *parent) { init_entries(kRegexp, o, parent, __func__); }
void ZEXconfig_init_object_group_url_url(void *o, void *parent) { init_entry(kUrl, o, parent, __func__); }
void ZEXconfig_init_object_group_url_regexp(void *o, void *parent) { init_entry(kRegexp, o, parent, __func__); }
void *ZEXconfig_object_group_url_url_default_get(void) {
    static E *rec = zex::og::default_record<E>(ZEXconfig_init_object_group_url_url);
    return rec;
}
void *ZEXconfig_object_group_url_regexp_default_get(void) {
    static E *rec = zex::og::default_record<E>(ZEXconfig_init_object_group_url_regexp);
    return rec;
}

int ZEXconfig_object_group_urls_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return given(__func__, __LINE__, {{list, "o"}}) ? first_free(static_cast<L *>(list)) : -1;
}
int ZEXconfig_object_group_urls_search(const void *list, const char *name, void *root) {
    return search_name<L>(list, name, root, __func__, __LINE__);
}
void *ZEXconfig_object_group_urls_search_url_by_name(const void *list, const char *name, void *root) {
    return element_of<L>(list, ZEXconfig_object_group_urls_search(list, name, root));
}
int ZEXconfig_object_group_urls_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return take_inline<L>(list, name, root, err, "Maximum number of URL object groups: %d, delete some first", __func__,
                          __LINE__);
}
const char *ZEXconfig_object_group_url_name_get(const void *o) {
    return given(__func__, __LINE__, {{o, "o"}}) ? text_or_null(static_cast<const G *>(o)->name) : nullptr;
}
int ZEXconfig_object_group_url_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    copy_cut(static_cast<G *>(o)->name, name);
    return 0;
}

// BRAS filters, proxy profiles and class maps, standing until subscriber
// access and QoS are built.
int ZEXconfig_object_group_url_check_allow_remove(void *root, const void *o, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const auto &name = static_cast<const G *>(o)->name;
    ZEXconfig_root_t *r = as_root(root);
    // The HTTP proxy's profiles and their URL lists, which stand together from
    // slot 0; a list of either type names the group.
    for (const ZEXconfig_http_proxy_profile_t &p : r->http_proxy.profiles.element) {
        if (!ZEXobject_in_use(&p)) break;
        for (const ZEXconfig_http_proxy_profile_url_t &u : p.urls.element) {
            if (!ZEXobject_in_use(&u)) break;
            if (same(u.name, name))
                return zex::err::write(err, "check object-group url %s: It's used in ip http profile %.32s", name, p.name), -1;
        }
    }
    for (const ZEXconfig_qos_class_map_t &cm : r->qos.class_maps.element) {
        if (!ZEXobject_in_use(&cm)) continue;
        for (const auto &url : cm.urls.element)
            if (ZEXobject_in_use(&url) && same(name, url.name))
                return zex::err::write(err, "object-group '%s' used in class-map %s", name, cm.name), 1;
    }
    return 0;
}

int ZEXconfig_object_group_url_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return remove_one(o, root, err, ZEXconfig_type__object_group_url, ZEXconfig_object_group_url_check_allow_remove,
                      ZEXconfig_init_object_group_url, __func__, __LINE__);
}
int ZEXconfig_object_group_urls_default(void *list, void *root, ZEXobject_error_description *err) {
    return remove_all<L>(list, root, err, ZEXconfig_type__object_group_urls, ZEXconfig_object_group_url_default, 2, false,
                         __func__, __LINE__);
}

int ZEXconfig_object_group_url_urls_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return given(__func__, __LINE__, {{list, "o"}}) ? first_free(static_cast<EL *>(list)) : -1;
}
int ZEXconfig_object_group_url_regexps_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return given(__func__, __LINE__, {{list, "o"}}) ? first_free(static_cast<EL *>(list)) : -1;
}
int ZEXconfig_object_group_url_urls_search(const void *list, const char *name, void *root) {
    return entries_search(list, name, root, __func__);
}
int ZEXconfig_object_group_url_regexps_search(const void *list, const char *name, void *root) {
    return entries_search(list, name, root, __func__);
}
int ZEXconfig_object_group_url_urls_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return entries_create(kUrl, list, name, root, err, ZEXconfig_init_object_group_url_url, __func__);
}
int ZEXconfig_object_group_url_regexps_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return entries_create(kRegexp, list, name, root, err, ZEXconfig_init_object_group_url_regexp, __func__);
}
int ZEXconfig_object_group_url_urls_clear(void *list, uint32_t idx) { return entries_clear(kUrl, list, idx, __func__); }
int ZEXconfig_object_group_url_regexps_clear(void *list, uint32_t idx) { return entries_clear(kRegexp, list, idx, __func__); }
const char *ZEXconfig_object_group_url_url_name_get(const void *o) {
    return given(__func__, __LINE__, {{o, "o"}}) ? text_or_null(static_cast<const E *>(o)->text) : nullptr;
}
const char *ZEXconfig_object_group_url_regexp_name_get(const void *o) {
    return given(__func__, __LINE__, {{o, "o"}}) ? text_or_null(static_cast<const E *>(o)->text) : nullptr;
}
int ZEXconfig_object_group_url_url_name_set(void *o, const char *name) { return entry_name_set(o, name, __func__); }
int ZEXconfig_object_group_url_regexp_name_set(void *o, const char *name) { return entry_name_set(o, name, __func__); }
int ZEXconfig_object_group_url_url_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return remove_one(o, root, err, ZEXconfig_type__object_group_url_url, nullptr, ZEXconfig_init_object_group_url_url,
                      __func__, __LINE__);
}
int ZEXconfig_object_group_url_regexp_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return remove_one(o, root, err, ZEXconfig_type__object_group_url_regexp, nullptr, ZEXconfig_init_object_group_url_regexp,
                      __func__, __LINE__);
}
int ZEXconfig_object_group_url_urls_default(void *list, void *root, ZEXobject_error_description *err) {
    return remove_all<EL>(list, root, err, ZEXconfig_type__object_group_url_urls, ZEXconfig_object_group_url_url_default, 2,
                          false, __func__, __LINE__);
}
int ZEXconfig_object_group_url_regexps_default(void *list, void *root, ZEXobject_error_description *err) {
    return remove_all<EL>(list, root, err, ZEXconfig_type__object_group_url_regexps, ZEXconfig_object_group_url_regexp_default,
                          2, false, __func__, __LINE__);
}

}  // extern "C"
