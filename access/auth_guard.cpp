// The authentication guard: up to four guarded services, each with its
// attempt limit and ban duration.
#include <cstdio>

#include "core/list_kinds.hpp"
#include "internal.hpp"

using namespace zex::access;

namespace {

using G = ZEXconfig_auth_guard_t;
using SL = ZEXconfig_auth_guard_services_t;
using S = ZEXconfig_auth_guard_service_t;

constexpr zex::AttrDecl kServiceAttrs[] = {
    zex::attr(ZEXOBJ_T_U16, ZEX_FIELD(S, ban_duration), "ban-duration"),
    zex::attr(ZEXOBJ_T_U16, ZEX_FIELD(S, max_attempts), "max-attempts"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, enable), "enable"),
};
constexpr zex::NodeDecl kServiceDecl = zex::leaf("auth_guard_service_ref_init", kServiceAttrs);
constexpr zex::NodeDecl kServicesDecl = zex::list(
    "auth_guard_services_ref_init", ZEXobject_kind_plist_nosearch, ZEXCONFIG_AUTH_GUARD_SERVICES_CNT,
    zex::ElementDecl{sizeof(S), ZEXconfig_auth_guard_service_reflection_init, ZEXconfig_auth_guard_service_name_get,
                     ZEXconfig_auth_guard_service_name_set, ZEXconfig_auth_guard_service_default_get},
    zex::Callbacks{.names_get = ZEXconfig_auth_guard_services_names_get,
                   .create = ZEXconfig_auth_guard_services_create,
                   .alloc = ZEXconfig_auth_guard_services_alloc,
                   .clear = ZEXconfig_auth_guard_services_clear});
constexpr zex::ChildDecl kGuardChildren[] = {
    zex::child(ZEX_FIELD(G, services), "services", ZEXconfig_auth_guard_services_reflection_init),
};
constexpr zex::NodeDecl kGuardDecl = zex::map("auth_guard_ref_init", {}, kGuardChildren);

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(auth_guard, kGuardDecl)
ZEX_REFLECTION_INIT(auth_guard_services, kServicesDecl)
ZEX_REFLECTION_INIT(auth_guard_service, kServiceDecl)

void ZEXconfig_init_auth_guard(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__auth_guard, ZEXconfig_auth_guard_reflection_init, __func__, __LINE__)) return;
    ZEXconfig_init_auth_guard_services(&static_cast<G *>(o)->services, o);
}
void ZEXconfig_init_auth_guard_services(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__auth_guard_services, ZEXconfig_auth_guard_services_reflection_init,
                          __func__, __LINE__))
        return;
    memset(static_cast<SL *>(o)->element, 0, sizeof static_cast<SL *>(o)->element);
}
void ZEXconfig_init_auth_guard_service(void *o, void *parent) {
    const bool was_in_use = ZEXobject_in_use(o);
    if (!zex::init_header(o, parent, ZEXconfig_type__auth_guard_service, ZEXconfig_auth_guard_service_reflection_init,
                          __func__, __LINE__))
        return;
    S *s = static_cast<S *>(o);
    ZEXobject_set_in_use(s, was_in_use);
    s->ban_duration = s->max_attempts = 0;
    s->enable = 0;
}
void *ZEXconfig_auth_guard_service_default_get(void) {
    static S *rec = zex::og::default_record<S>(ZEXconfig_init_auth_guard_service);
    return rec;
}
const char *ZEXconfig_auth_guard_service_name_get(const void *o) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    return name_or_null(static_cast<const S *>(o)->name);
}
int ZEXconfig_auth_guard_service_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    put(static_cast<S *>(o)->name, name);
    return 0;
}
int ZEXconfig_auth_guard_services_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    return first_free<S>(list, ZEXCONFIG_AUTH_GUARD_SERVICES_CNT);
}
int ZEXconfig_auth_guard_services_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{err, "err"}, {list, "o"}, {name, "name"}, {root, "name"}})) return -1;
    const int i = ZEXobject_SORTED_LIST_search_first_free_element_idx(list, name, root, err);
    if (i < 0 || i >= ZEXCONFIG_AUTH_GUARD_SERVICES_CNT) {
        zex::err::append(err, "This shouldn't have happened, it seems you are breaking auth-guard");
        return -1;
    }
    SL *l = static_cast<SL *>(list);
    return take_slot<S>(l, i, ZEXconfig_init_auth_guard_service, "services->element[idx]", __func__, __LINE__);
}
int ZEXconfig_auth_guard_services_names_get(void *, void *list, const char *, char **buffer, uint32_t *size, uint32_t *length) {
    if (!zex::given(__func__, __LINE__,
                    {{list, "o"}, {buffer, "buff_str"}, {size, "buff_size"}, {length, "buff_curr_size"}}))
        return -1;
    for (size_t i = 0; i < ZEXCONFIG_AUTH_GUARD_SERVICES_CNT; ++i) {
        const S *s = slot<S>(list, i);
        if (!ZEXobject_in_use(s)) break;
        if (!s->enable) continue;
        char name[16];
        snprintf(name, sizeof name, "%.15s", s->name);
        (void)ZEXconfig_buffer_add(buffer, size, length, name);
    }
    return 0;
}
int ZEXconfig_auth_guard_services_clear(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    if (idx >= ZEXCONFIG_AUTH_GUARD_SERVICES_CNT)
        return log_relation(__func__, __LINE__, "IS_ME", "idx", ">=", idx, ZEXCONFIG_AUTH_GUARD_SERVICES_CNT), -1;
    return clear_slot<S>(list, ZEXCONFIG_AUTH_GUARD_SERVICES_CNT, idx, false, "services->element[idx]", __func__, __LINE__);
}
int ZEXconfig_auth_guard_service_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    if (type_of(o) != ZEXconfig_type__auth_guard_service) return -1;
    void *parent = parent_of(o);
    ZEXobject_clear(o, root, err);
    ZEXobject_set_in_use(o, false);
    ZEXconfig_init_auth_guard_service(o, parent);
    if (flags & 2) ZEXobject_list_sort(parent);
    return 0;
}
int ZEXconfig_auth_guard_services_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (!zex::given(__func__, __LINE__, {{err, "err"}, {o, "o"}, {root, "root"}})) return -1;
    if (type_of(o) != ZEXconfig_type__auth_guard_services) return -1;
    SL *l = static_cast<SL *>(o);
    for (size_t i = 0; i < ZEXCONFIG_AUTH_GUARD_SERVICES_CNT; ++i) {
        S *s = slot<S>(l, i);
        if (!ZEXobject_in_use(s)) break;
        if (ZEXconfig_auth_guard_service_default(s, root, err, flags) != 0) return -1;
    }
    void *parent = parent_of(o);
    ZEXobject_clear(o, root, err);
    ZEXconfig_init_auth_guard_services(o, parent);
    return 0;
}
int ZEXconfig_auth_guard_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    if (type_of(o) != ZEXconfig_type__auth_guard) return -1;
    if (ZEXconfig_auth_guard_services_default(&static_cast<G *>(o)->services, root, err, flags) != 0) return -1;
    void *parent = parent_of(o);
    ZEXobject_clear(o, root, err);
    ZEXconfig_init_auth_guard(o, parent);
    return 0;
}
int ZEXconfig_check_auth_guard_service(ZEXconfigs *cfgs, void *service, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {service, "cfg"}, {err, "err"}})) return -1;
    const S *s = static_cast<const S *>(service);
    if (!s->ban_duration)
        return zex::err::write_at_end(err, "check 'auth-guard service %.15s': ban-duration is not set", s->name), -1;
    if (!s->max_attempts)
        return zex::err::write_at_end(err, "check 'auth-guard service %.15s': max-attempts is not set", s->name), -1;
    return 0;
}
int ZEXconfig_check_auth_guard_services(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}})) return -1;
    for (size_t i = 0; i < ZEXCONFIG_AUTH_GUARD_SERVICES_CNT; ++i) {
        S *s = slot<S>(list, i);
        if (!ZEXobject_in_use(s)) return 0;
        if (s->enable && ZEXconfig_check_auth_guard_service(cfgs, s, err) != 0) return -1;
    }
    return 0;
}
int ZEXconfig_check_auth_guard(ZEXconfigs *cfgs, ZEXconfig_auth_guard_t *guard, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {guard, "cfg"}, {err, "err"}})) return -1;
    return ZEXconfig_check_auth_guard_services(cfgs, &guard->services, err) != 0 ? -1 : 0;
}

}  // extern "C"
