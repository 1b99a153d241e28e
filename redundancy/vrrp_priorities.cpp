// The priorities of a VRRP group per unit: slot i holds the element of unit
// i (0 the common part, 1-4 the cluster units), each named "u<unit>".
#include <cstdlib>
#include <sstream>

#include "core/key_scan.hpp"
#include "core/list_kinds.hpp"
#include "lh.h"
#include "vrrp_internal.hpp"
#include "zexobject_decl.hpp"
#include "boundary.hpp"

using namespace zex::vrrp;

namespace {

using P = ZEXconfig_vrrp_priority_t;
using L = ZEXconfig_vrrp_priorities_t;
constexpr uint32_t kCnt = ZEXCONFIG_VRRP_PRIORITIES_CNT;
constexpr uint32_t kDefaultPriority = 100;

// The 2-byte filter: set once initialised, then the mask of the units shown.
struct ZEX_PACKED Filter {
    uint8_t set;
    uint8_t mask;
};
static_assert(sizeof(Filter) == 2, "priority filter is 2 bytes");

constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(P, priority), "priority").with_check(ZEXconfig_check_vrrp_priority_priority),
};
constexpr zex::NodeDecl kDecl = zex::leaf("vrrp_priority_ref_init", kAttrs);
constexpr zex::NodeDecl kListDecl = zex::list(
    "vrrp_priorities_ref_init", ZEXobject_kind_plist, kCnt,
    zex::ElementDecl{sizeof(P), ZEXconfig_vrrp_priority_reflection_init, ZEXconfig_vrrp_priority_name_get,
                     ZEXconfig_vrrp_priority_name_set, ZEXconfig_vrrp_priority_default_get},
    zex::Callbacks{.search = ZEXconfig_vrrp_priorities_search,
                   .create = ZEXconfig_vrrp_priorities_create,
                   .alloc = ZEXconfig_vrrp_priorities_alloc,
                   .clear = ZEXconfig_vrrp_priorities_clear,
                   .filter_init = ZEXconfig_vrrp_priorities_filter_init,
                   .filter_is_filtered_object = ZEXconfig_vrrp_priorities_filter_is_filtered_object});

// The unit a name "u<unit>" gives, or -1 after the programming-error line.
int unit_of(const char *name, const char *fn) {
    int unit = 0;
    const int parsed = zex::core::KeyScan(name).lit("u").num(unit).result();
    if (parsed != 1) return ZEXlog_is_ne(fn, __LINE__, "parsed", parsed, 1), -1;
    if (unit != 0 && (unit < 1 || unit > 4)) return ZEXlog_out_of_range(fn, __LINE__, "unit", 1, unit, 4), -1;
    return unit;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(vrrp_priority, kDecl)
ZEX_REFLECTION_INIT(vrrp_priorities, kListDecl)

void ZEXconfig_init_vrrp_priority(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__vrrp_priority, ZEXconfig_vrrp_priority_reflection_init, __func__,
                          __LINE__, false))
        return;
    P *e = static_cast<P *>(o);
    e->priority = kDefaultPriority;
}

void ZEXconfig_init_vrrp_priorities(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__vrrp_priorities, ZEXconfig_vrrp_priorities_reflection_init, __func__,
                          __LINE__))
        return;
    L *l = static_cast<L *>(o);
    memset(l->element, 0, sizeof l->element);
    P *e = static_cast<P *>(ZEXobject_element_zalloc(sizeof(P)));
    if (!zex::given(
            __func__, __LINE__, {{e, "cfg->element[idx]"}})) {
        ZEX_LOG_ERR("<%s> Can't malloc memory", __func__);
        return;
    }
    ZEXconfig_init_vrrp_priority(e, l);
    e->unit = 0;
    ZEXobject_set_in_use(&e->hdr, 1);
    l->element[0] = e;
}

int ZEXconfig_vrrp_priority_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    P *e = static_cast<P *>(o);
    if (e->hdr.type != ZEXconfig_type__vrrp_priority) return -1;
    void *parent = e->hdr.parent;
    ZEXobject_clear(e, root, err, flags);
    ZEXconfig_init_vrrp_priority(e, parent);
    return 0;
}

void *ZEXconfig_vrrp_priority_default_get(void) {
    static P *rec = zex::og::default_record<P>(ZEXconfig_init_vrrp_priority,
                                               [](P *p) { ZEXobject_set_in_use(&p->hdr, 1); });
    return rec;
}

int ZEXconfig_vrrp_priorities_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    const int unit = unit_of(name, __func__);
    if (unit < 0) return -1;
    const P *e = static_cast<const L *>(list)->element[unit];
    return !ZEXobject_in_use(e) || e->unit == 0 ? unit : -1;
}

int ZEXconfig_vrrp_priorities_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    const int unit = unit_of(name, __func__);
    if (unit < 0) return -1;
    return ZEXobject_in_use(static_cast<const L *>(list)->element[unit]) ? unit : -1;
}

int ZEXconfig_vrrp_priorities_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    const int unit = unit_of(name, __func__);
    if (unit < 0) return -1;
    L *l = static_cast<L *>(list);
    if (!l->element[unit]) {
        P *e = static_cast<P *>(ZEXobject_element_zalloc(sizeof(P)));
        if (!zex::given(
                __func__, __LINE__, {{e, "vrrp_priority"}})) {
            ZEX_LOG_ERR("<%s> can't allocate memory", __func__);
            return -1;
        }
        ZEXconfig_init_vrrp_priority(e, l);
        l->element[unit] = e;
    }
    ZEXobject_set_in_use(&l->element[unit]->hdr, 1);
    return unit;
}

int ZEXconfig_vrrp_priorities_clear(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    if (idx >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    L *l = static_cast<L *>(list);
    if (!zex::given(__func__, __LINE__, {{l->element[idx], "*vrrp_priority"}})) return -1;
    free(l->element[idx]);
    l->element[idx] = nullptr;
    return 0;
}

const char *ZEXconfig_vrrp_priority_name_get(const void *o) {
    static char name[4];
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    const int n = snprintf(name, sizeof name, "u%d", static_cast<int>(static_cast<const P *>(o)->unit));
    if (n < 0 || static_cast<size_t>(n) >= sizeof name) {
        ZEX_LOG_DBG("<%s> ZEXconfig_snprintf failed", __func__);
        return nullptr;
    }
    return name;
}

int ZEXconfig_vrrp_priority_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    int unit = 0;
    const int parsed = zex::core::KeyScan(name).lit("u").num(unit).result();
    if (parsed != 1) return ZEXlog_is_ne(__func__, __LINE__, "parsed", parsed, 1), -1;
    if (unit < 0 || unit > 4) return ZEXlog_out_of_range(__func__, __LINE__, "unit", 1, unit, 4), -1;
    static_cast<P *>(o)->unit = static_cast<uint32_t>(unit);
    return 0;
}

int ZEXconfig_vrrp_priorities_filter_init(void *filter, const char *text) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_vrrp_priorities_filter_init", __LINE__, {{filter, "filter"}, {text, "str"}})) return -1;
        Filter f{0, 0};
        memcpy(filter, &f, sizeof f);
        std::istringstream words{std::string(text)};
        bool units = false;
        for (std::string w; words >> w;) {
            if (w == "all") {
                f.mask = 0x1F;
                break;
            }
            if (w == "units") {
                units = true;
                continue;
            }
            if (!units) {
                ZEX_LOG_ERR("<%s> invalid filter", "ZEXconfig_vrrp_priorities_filter_init");
                return -1;
            }
            int n = 0;
            if (!zex::core::whole_int(w.c_str(), n)) {
                ZEX_LOG_ERR("<%s> sscanf failed", "ZEXconfig_vrrp_priorities_filter_init");
                return -1;
            }
            // Only units 0 to 7 have a bit in the mask; others show nothing more.
            if (n >= 0 && n < 8) f.mask = static_cast<uint8_t>(f.mask | (1u << n));
        }
        f.set = 1;
        memcpy(filter, &f, sizeof f);
        return 0;
    });
}

int ZEXconfig_vrrp_priorities_filter_is_filtered_object(void *filter, const void *o) {
    if (!zex::given(__func__, __LINE__, {{filter, "filter"}, {o, "o"}})) return 1;
    Filter f;
    memcpy(&f, filter, sizeof f);
    const uint32_t unit = static_cast<const P *>(o)->unit;
    return unit < 8 && (f.mask & (1u << unit)) ? 0 : 1;
}

int ZEXconfig_vrrp_priority_select_for_local_unit(const void *vrrp_priorities) {
    if (!zex::given(__func__, __LINE__, {{vrrp_priorities, "vrrp_priorities"}})) return -1;
    const L *l = static_cast<const L *>(vrrp_priorities);
    const int local = lh_unit_id_get();
    // A local unit outside the slots is never used as an index.
    if (local >= 0 && local < static_cast<int>(kCnt) && ZEXobject_in_use(l->element[local]))
        return static_cast<int>(l->element[local]->priority);
    if (ZEXobject_in_use(l->element[0])) return static_cast<int>(l->element[0]->priority);
    return static_cast<int>(kDefaultPriority);
}

int ZEXconfig_check_vrrp_priority_priority(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    if (check_args(root, o, ptr, size, err, __func__, __LINE__) != 0) return -1;
    if (!ptr) return 0;
    const Group *g = group_of_child(static_cast<const ZEXobject_header_t *>(o)->parent);
    if (!zex::given(__func__, __LINE__, {{g, "vrrp"}})) return -1;
    if (g->inherit_vrid != kNone) {
        zex::err::append(err, "check '%svrrp %d' on %s%s: cannot be configured with 'inherit-vrrp-id %d'", six(*g), g->vrid,
                         ip_iface_word(g->desc), ZEXconfig_iface_stringize_desc_static(&g->desc, 0), g->inherit_vrid);
        return -1;
    }
    return port_mode_rule(root, g->desc, err, __func__);
}

}  // extern "C"
