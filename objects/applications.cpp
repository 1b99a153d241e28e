// Application groups: named sets of up to 128 application ids, which
// zone-pair rules, QoS class maps and the subscriber-control filter of IP
// interfaces name.
#include "internal.hpp"
#include "users.hpp"

using namespace zex::og;

namespace {

using L = ZEXconfig_object_group_applications_t;
using G = ZEXconfig_object_group_application_t;
using AL = ZEXconfig_object_group_apps_t;
using A = ZEXconfig_object_group_app_t;
using F = ZEXconfig_object_group_apps_filter_t;

// An application element carries one number and no text, so the id is all that depends on byte
// order.
void swap_app(A &a) { swap32(&a.id); }

constexpr zex::NodeDecl kListDecl = zex::list(
    "object_group_applications_ref_init", ZEXobject_kind_list, ZEXCONFIG_OBJECT_GROUP_APPLICATIONS_CNT,
    zex::ElementDecl{sizeof(G), ZEXconfig_object_group_application_reflection_init, ZEXconfig_object_group_application_name_get,
                     ZEXconfig_object_group_application_name_set, nullptr},
    zex::Callbacks{.search = ZEX_OG_SEARCH_CB(ZEXconfig_object_group_applications_search),
                   .create = ZEXconfig_object_group_applications_create,
                   .alloc = ZEXconfig_object_group_applications_alloc});
constexpr zex::AttrDecl kGroupAttrs[] = {zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(G, description), "description")};
constexpr zex::ChildDecl kGroupChildren[] = {zex::child(ZEX_FIELD(G, apps), "apps", ZEXconfig_object_group_apps_reflection_init)};
constexpr zex::NodeDecl kGroupDecl = zex::map("object_group_application_ref_init", kGroupAttrs, kGroupChildren, 2);
// This list is a plist: its slots hold pointers to elements allocated one by one, unlike the
// groups, which are embedded. That is why it also has a clear callback to give up a slot and a
// getter for a default record.
constexpr zex::NodeDecl kAppsDecl = zex::list(
    "object_group_apps_ref_init", ZEXobject_kind_plist, ZEXCONFIG_OBJECT_GROUP_APPS_CNT,
    zex::ElementDecl{sizeof(A), ZEXconfig_object_group_app_reflection_init, ZEXconfig_object_group_app_name_get,
                     ZEXconfig_object_group_app_name_set, ZEXconfig_object_group_app_default_get},
    zex::Callbacks{.search = ZEX_OG_SEARCH_CB(ZEXconfig_object_group_apps_search),
                   .create = ZEXconfig_object_group_apps_create,
                   .alloc = ZEXconfig_object_group_apps_alloc,
                   .clear = ZEXconfig_object_group_apps_clear,
                   .filter_init = ZEXconfig_object_group_apps_filter_init,
                   .filter_is_filtered_object = ZEXconfig_object_group_apps_filter_is_filtered_object});
// The id is not declared as an attribute; it travels as the element's name, converted by app_parse
// and app_stringize.
constexpr zex::NodeDecl kAppDecl = leaf_with_order("object_group_app_ref_init", byte_order<A, swap_app>);

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(object_group_applications, kListDecl)
ZEX_REFLECTION_INIT(object_group_application, kGroupDecl)
ZEX_REFLECTION_INIT(object_group_apps, kAppsDecl)
ZEX_REFLECTION_INIT(object_group_app, kAppDecl)

void ZEXconfig_init_object_group_applications(void *o, void *parent) {
    if (zex::init_header(o, parent, ZEXconfig_type__object_group_applications,
                         ZEXconfig_object_group_applications_reflection_init, __func__, __LINE__))
        for (G &g : static_cast<L *>(o)->element) ZEXconfig_init_object_group_application(&g, o);
}
void ZEXconfig_init_object_group_application(void *o, void *parent) {
    // The group header and name come first; the nested list is then set up with the group as its
    // parent.
    G *g = init_named<G>(o, parent, ZEXconfig_type__object_group_application, ZEXconfig_object_group_application_reflection_init, __func__, __LINE__);
    if (!g) return;
    ZEXconfig_init_object_group_apps(&g->apps, g);
}
void ZEXconfig_init_object_group_apps(void *o, void *parent) {
    // The array holds pointers, so zeroing it makes all slots empty, and elements come later from
    // apps_create. Nothing is freed here: run on a list that still owns elements, this would lose
    // them, so they must be released first.
    if (zex::init_header(o, parent, ZEXconfig_type__object_group_apps, ZEXconfig_object_group_apps_reflection_init, __func__,
                         __LINE__))
        memset(static_cast<AL *>(o)->element, 0, sizeof(AL::element));
}
void ZEXconfig_init_object_group_app(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__object_group_app, ZEXconfig_object_group_app_reflection_init, __func__,
                          __LINE__, false))
        return;
    auto *a = static_cast<A *>(o);
    // NONE marks an element that has no application yet. It is also what app_parse returns for an
    // unknown name, which is why the code below tests for it before trusting an id.
    a->id = ZEXCONFIG_OBJECT_GROUP_APP_NONE;
}
void *ZEXconfig_object_group_app_default_get(void) {
    // Built on the first call and kept for the life of the process. All callers share the one
    // record, so it must not be changed or freed.
    static A *rec = default_record<A>(ZEXconfig_init_object_group_app);
    return rec;
}

int ZEXconfig_object_group_applications_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return given(__func__, __LINE__, {{list, "o"}}) ? first_free(static_cast<L *>(list)) : -1;
}
int ZEXconfig_object_group_applications_search(const void *list, const char *name, void *root) {
    return search_name<L>(list, name, root, __func__, __LINE__);
}
int ZEXconfig_object_group_applications_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return take_inline<L>(list, name, root, err, "Maximum number of application object groups: %d, delete some first",
                          __func__, __LINE__);
}
int ZEXconfig_object_group_applications_is_empty_by_idx(const void *list, int idx) {
    // The answer is 1 for empty and 0 for filled. A null list and a bad index also count as empty,
    // so 0 guarantees a group with at least one application.
    if (!given(__func__, __LINE__, {{list, "applications"}})) return 1;
    // Valid indexes run from 0 to the capacity minus one. For example, -1 and the capacity itself
    // are both logged and answered with 1.
    if (idx < 0 || idx >= ZEXCONFIG_OBJECT_GROUP_APPLICATIONS_CNT)
        return ZEXlog_out_of_range(__func__, __LINE__, "applications_idx", 0, idx, ZEXCONFIG_OBJECT_GROUP_APPLICATIONS_CNT - 1), 1;
    // The predicate accepts whatever it is shown, so the result depends on find alone: it passes
    // over slots that hold no element and is negative when none is left.
    return find(&static_cast<const L *>(list)->element[idx].apps, [](const A &) { return true; }) < 0 ? 1 : 0;
}
const char *ZEXconfig_object_group_application_name_get(const void *o) {
    return given(__func__, __LINE__, {{o, "o"}}) ? text_or_null(static_cast<const G *>(o)->name) : nullptr;
}
int ZEXconfig_object_group_application_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    // An empty name is ignored and the stored one kept; the result is 0 either way.
    if (*name) copy_cut(static_cast<G *>(o)->name, name);
    return 0;
}

int ZEXconfig_object_group_application_check_allow_remove(void *root, const void *o, ZEXobject_error_description *err) {
    // Returns 0 when the group is free, 1 when something names it, and -1 for a null argument or a
    // zone pair that cannot be rendered. Interfaces are searched first, then class maps, then
    // zone-pair rules, and the first hit decides the message.
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const auto &name = static_cast<const G *>(o)->name;
    int rc = 0;
    users::ip_ifaces(root, [&](const ZEXconfig_ip_iface_t &i) {
        // An interface without a filter is passed over before the comparison; otherwise a group
        // with an empty name would seem to be used by it.
        if (!i.bras_apps_filter[0] || !same(name, i.bras_apps_filter)) return true;
        char ifname[48];
        users::iface_name(i.desc, ifname, __func__);
        zex::err::write(err, "object-group '%s' used in 'subscriber-control application-filter' at interface %s", name, ifname);
        rc = 1;
        return false;
    });
    // A hit on an interface ends the check here, so the later searches cannot overwrite its
    // message.
    if (rc) return rc;
    // QoS class maps.
    for (const ZEXconfig_qos_class_map_t &cm : as_root(root)->qos.class_maps.element) {
        if (!ZEXobject_in_use(&cm)) continue;
        // Class maps refer to the group by name, not by pointer. Both the map and the entry must
        // be in use, so text left in a free entry does not block a removal.
        for (const auto &app : cm.apps.element)
            if (ZEXobject_in_use(&app) && same(name, app.name))
                return zex::err::write(err, "object-group '%s' used in 'class-map %s'", name, cm.name), 1;
    }
    users::zone_pair_rules(root, [&](const users::ZonePairRule &r) {
        const ZEXconfig_match_application_t *m = r.match.application;
        // A rule that does not match on an application has a null pointer here and cannot refer to
        // the group.
        if (!m || !same(name, m->text)) return true;
        char pair[65];
        // The zone names are copied into a zeroed id so that the pair is written by the same
        // function that renders zone-pair ids.
        ZEXconfig_security_zone_pair_id_t id{};
        copy_cut(id.from, r.from);
        copy_cut(id.to, r.to);
        if (ZEXconfig_security_zone_pair_id_stringize(&id, pair, sizeof pair) != 0) {
            ZEX_LOG_DBG("<%s> ZEXconfig_security_zone_pair_id_stringize failed", __func__);
            // The rule does name the group, so a pair that cannot be rendered still has to yield a
            // non-zero result; 0 would report the group as free.
            rc = -1;
            return false;
        }
        zex::err::write(err, "object-group '%s' used in 'zone-pair %s'", name, pair);
        rc = 1;
        return false;
    });
    return rc;
}

int ZEXconfig_object_group_application_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // The group's own check guards the removal; the init function then puts the slot back into its
    // initial state with an empty list of applications.
    return remove_one(o, root, err, ZEXconfig_type__object_group_application,
                      ZEXconfig_object_group_application_check_allow_remove, ZEXconfig_init_object_group_application,
                      __func__, __LINE__);
}
int ZEXconfig_object_group_applications_default(void *list, void *root, ZEXobject_error_description *err) {
    // Resets the groups through the single-group function above, so the check for references holds
    // here too.
    return remove_all<L>(list, root, err, ZEXconfig_type__object_group_applications,
                         ZEXconfig_object_group_application_default, 1, false, __func__, __LINE__);
}

int ZEXconfig_object_group_apps_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    // Looks for an empty slot with first_empty, where the embedded lists use first_free: here a
    // slot without an element is wanted, not an element that is not in use.
    return given(__func__, __LINE__, {{list, "o"}}) ? first_empty(static_cast<AL *>(list)) : -1;
}
int ZEXconfig_object_group_apps_search(const void *list, const char *name, void *root) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    const uint32_t id = ZEXconfig_object_group_app_parse(name);
    // Without this test an unknown name would match an element that was created but not yet named,
    // since that one is in use and also holds NONE.
    if (id == ZEXCONFIG_OBJECT_GROUP_APP_NONE) {
        ZEX_LOG_DBG("<%s> ZEXconfig_object_group_app_parse failed", __func__);
        return -1;
    }
    return find(static_cast<const AL *>(list), [&](const A &a) { return a.id == id; });
}
// Only an empty slot takes a new application: an element that was reset
// stays allocated in its slot. An application the platform does not know is
// refused here: its element would hold no id, so no name to be saved under.
int ZEXconfig_object_group_apps_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    // Tested before any memory is taken. The id itself is not kept: the new element still holds
    // NONE when this function returns, and name_set fills it.
    if (ZEXconfig_object_group_app_parse(name) == ZEXCONFIG_OBJECT_GROUP_APP_NONE)
        return zex::err::write(err, "unknown application '%s'", name), -1;
    auto *l = static_cast<AL *>(list);
    const int idx = first_empty(l);
    if (idx < 0) return zex::err::write(err, "Maximum number of applications: %d, delete some first", ZEXCONFIG_OBJECT_GROUP_APPS_CNT), -1;
    auto *a = static_cast<A *>(ZEXobject_element_zalloc(sizeof(A)));
    if (!zex::given(
            __func__, __LINE__, {{a, "new_app"}})) {
        ZEX_LOG_ERR("<%s> can't malloc memory", __func__);
        return -1;
    }
    // The element is set up with the list as its parent and then marked as in use. Its pointer
    // goes into the slot last, so the failures above leave the list unchanged; from then on the
    // list owns the memory.
    ZEXconfig_init_object_group_app(a, l);
    ZEXobject_set_in_use(&a->hdr, 1);
    l->element[idx] = a;
    return idx;
}
int ZEXconfig_object_group_apps_clear(void *list, uint32_t idx) {
    // The counterpart of apps_create: this works on the slot itself, whereas app_default below
    // resets the element that sits in it.
    return free_slot(static_cast<AL *>(list), idx, "app", __func__, __LINE__);
}
int ZEXconfig_object_group_apps_filter_init(void *filter, const char *text) {
    if (!given(__func__, __LINE__, {{filter, "filter"}, {text, "str"}})) return -1;
    auto *f = static_cast<F *>(filter);
    *f = F{};
    // The word "all" leaves the filter switched off. Any other text turns it on, even one that is
    // no known application; nothing matches then.
    if (strcmp(text, "all") != 0) {
        f->set = 1;
        // Keeps the pointer and not a copy, so the caller's text must stay valid and unchanged for
        // as long as the filter is used.
        f->text = text;
    }
    return 0;
}
int ZEXconfig_object_group_apps_filter_is_filtered_object(void *filter, const void *o) {
    if (!given(__func__, __LINE__, {{filter, "filter"}, {o, "o"}})) return 0;
    const auto *f = static_cast<const F *>(filter);
    if (!f->set) return 0;
    const char *t = ZEXconfig_object_group_app_stringize(static_cast<const A *>(o)->id);
    // An element is kept when its name equals the filter text exactly: with the filter "http", an
    // element named "http" gives 0 and one named "ftp" gives 1. An id without a name is left out.
    return t && f->text && !strcmp(t, f->text) ? 0 : 1;
}
const char *ZEXconfig_object_group_app_name_get(const void *o) {
    return o ? ZEXconfig_object_group_app_stringize(static_cast<const A *>(o)->id)
             : zex::null_line(__func__, __LINE__, "o", nullptr);
}
int ZEXconfig_object_group_app_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    if (!*name) return 0;
    const uint32_t id = ZEXconfig_object_group_app_parse(name);
    // An unknown name leaves the former id in place and still returns 0; the one trace is a debug
    // line. This is why apps_create refuses such names up front.
    if (id == ZEXCONFIG_OBJECT_GROUP_APP_NONE) {
        ZEX_LOG_DBG("<%s> ZEXconfig_object_group_app_parse failed", __func__);
        return 0;
    }
    static_cast<A *>(o)->id = id;
    return 0;
}
int ZEXconfig_object_group_app_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // Goes without a reference check, as other objects name the group and not its single
    // applications.
    return remove_one(o, root, err, ZEXconfig_type__object_group_app, nullptr, ZEXconfig_init_object_group_app, __func__,
                      __LINE__);
}

}  // extern "C"
