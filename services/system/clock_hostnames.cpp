// The clock's time zone and the host names: one for the part common to all
// cluster units (the board type by default) and one per unit.
#include <dirent.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/key_scan.hpp"
#include "core/list_kinds.hpp"
#include "lh.h"
#include "marks.hpp"
#include "zex_board.h"
#include "zex_syslog.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/core.h"
#include "zexconfig/services_system.h"
#include "internal.hpp"
#include "logging_internal.hpp"
#include "boundary.hpp"

namespace {

using CL = ZEXconfig_clock_t;
using HS = ZEXconfig_hostnames_t;
using H = ZEXconfig_hostname_t;

constexpr uint32_t kCommon = 0;
constexpr int kSlots = ZEXCONFIG_HOSTNAMES_MAX;

constexpr zex::AttrDecl kClockAttrs[] = {zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(CL, tz_name), "tz_name")};
constexpr zex::NodeDecl kClockDecl = zex::leaf("clock_ref_init", kClockAttrs);
constexpr zex::AttrDecl kHostnameAttrs[] = {zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(H, name), "name")};
constexpr zex::NodeDecl kHostnameDecl = zex::leaf("hostname_ref_init", kHostnameAttrs);

void set_name(H *h, const char *name) {
    memset(h->name, 0, sizeof h->name);
    snprintf(h->name, sizeof h->name, "%s", name);
}

// The unit and name of a key text; false (logged) when it is none.
bool parse_key(const char *fn, const char *text, int32_t &unit, const char *&name) {
    if (ZEXobject_obj_name_with_unit_parse(text, &unit, &name) == 0 && unit >= 0 && unit < kSlots) return true;
    ZEX_LOG_ERR("<%s> ZEXobject_obj_name_with_unit_parse failed", fn);
    return false;
}

int not_directory(const struct dirent *e) { return e->d_type != DT_DIR; }

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(clock, kClockDecl)
ZEX_REFLECTION_INIT(hostname, kHostnameDecl)

ZEXobject_ref_t *ZEXconfig_hostnames_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::NodeDecl decl = zex::list(
        "hostnames_ref_init", ZEXobject_kind_plist, ZEXCONFIG_HOSTNAMES_MAX,
        zex::ElementDecl{sizeof(H), ZEXconfig_hostname_reflection_init, ZEXconfig_hostname_name_get,
                         ZEXconfig_hostname_name_set, ZEXconfig_hostname_default_get},
        zex::Callbacks{.search = ZEXconfig_hostnames_search,
                       .create = ZEXconfig_hostnames_create,
                       .alloc = ZEXconfig_hostnames_alloc,
                       .clear = ZEXconfig_hostnames_clear,
                       .filter_init = ZEXconfig_hostnames_filter_init,
                       .filter_is_filtered_object = ZEXconfig_hostnames_filter_is_filtered_object});
    return zex::build(slot, decl);
}

// ---- clock ------------------------------------------------------------------------------

void ZEXconfig_init_clock(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__clock, ZEXconfig_clock_reflection_init, __func__, __LINE__)) return;
    auto *c = static_cast<CL *>(o);
    memset(c->tz_name, 0, sizeof c->tz_name);
    memcpy(c->tz_name, "GMT", 3);
}

int ZEXconfig_clock_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::system::reset(o, root, err, ZEXconfig_type__clock, ZEXconfig_init_clock, __func__);
}

int ZEXconfig_clock_localtime_exsits(void) {
    return zex::boundary(__func__, -1, [&]() -> int {
        ZEX_LOG_DBG("<%s>", "ZEXconfig_clock_localtime_exsits");
        struct dirent **entries = nullptr;
        const int n = scandir(lh::path("/etc").c_str(), &entries, not_directory, alphasort);
        if (n < 0) {
            ZEX_LOG_ERR("<%s> Unable to get access to '%s' directory", "ZEXconfig_clock_localtime_exsits", "/etc");
            return -1;
        }
        int found = 0;
        for (int i = 0; i < n; ++i) {
            if (strcmp(entries[i]->d_name, "localtime") == 0) found = 1;
            free(entries[i]);
        }
        free(entries);
        return found;
    });
}

// ---- host names -------------------------------------------------------------------------

const char *ZEXconfig_hostname_get_default_name_static(void) {
    static char name[ZEXCONFIG_HOSTNAME_SIZE];
    if (!name[0]) {
        const char *board = factory_settings_get_board_type_str();
        snprintf(name, sizeof name, "%s", board ? board : "");
        lh_str_tolower(name);
    }
    return name;
}

void ZEXconfig_init_hostnames(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__hostnames, ZEXconfig_hostnames_reflection_init, __func__, __LINE__))
        return;
    auto *l = static_cast<HS *>(o);
    for (int i = 0; i < kSlots; ++i) l->element[i] = nullptr;
    auto *h = static_cast<H *>(ZEXobject_element_zalloc(sizeof(H)));
    if (!zex::given(
            __func__, __LINE__, {{h, "cfg->element[idx]"}})) {
        ZEX_LOG_ERR("<%s> Can't malloc memory", __func__);
        return;
    }
    ZEXconfig_init_hostname(h, l);
    set_name(h, ZEXconfig_hostname_get_default_name_static());
    h->unit = kCommon;
    ZEXobject_set_in_use(h, 1);
    l->element[0] = h;
}

void ZEXconfig_init_hostname(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__hostname, ZEXconfig_hostname_reflection_init, __func__, __LINE__, false))
        return;
    auto *h = static_cast<H *>(o);
    h->unit = 0xFFFFFFFFu;
    memset(h->name, 0, sizeof h->name);
}

void *ZEXconfig_hostname_default_get(void) {
    static H *rec = zex::og::default_record<H>(ZEXconfig_init_hostname, [](H *h) {
        ZEXobject_set_in_use(h, 1);
        set_name(h, ZEXconfig_hostname_get_default_name_static());
    });
    return rec;
}

const char *ZEXconfig_hostname_name_get(const void *element) {
    static char text[68];
    if (!element) return nullptr;
    const auto *h = static_cast<const H *>(element);
    char name[ZEXCONFIG_HOSTNAME_SIZE + 1] = "";
    memcpy(name, h->name, sizeof h->name);
    if (ZEXobject_obj_name_with_unit_stringize(static_cast<int32_t>(h->unit), name, text, sizeof text) != 0) {
        ZEX_LOG_ERR("<%s> ZEXobject_obj_name_with_unit_stringize failed", __func__);
        return nullptr;
    }
    return text;
}

int ZEXconfig_hostname_name_set(void *element, const char *text) {
    if (!zex::given(__func__, __LINE__, {{element, "o"}, {text, "name"}})) return -1;
    int32_t unit;
    const char *name;
    if (!parse_key(__func__, text, unit, name)) return -1;
    auto *h = static_cast<H *>(element);
    h->unit = static_cast<uint32_t>(unit);
    set_name(h, name);
    return 0;
}

int ZEXconfig_hostnames_create(void *list, const char *text, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {text, "name"}})) return -1;
    int32_t u;
    const char *name;
    if (!parse_key(__func__, text, u, name)) return -1;
    auto *l = static_cast<HS *>(list);
    if (!l->element[u]) {
        auto *h = static_cast<H *>(ZEXobject_element_zalloc(sizeof(H)));
        if (!zex::given(
                __func__, __LINE__, {{h, "hostname"}})) {
            ZEX_LOG_ERR("<%s> can't allocate memory", __func__);
            return -1;
        }
        ZEXconfig_init_hostname(h, l);
        l->element[u] = h;
    }
    ZEXobject_set_in_use(l->element[u], 1);
    return u;
}

int ZEXconfig_hostnames_alloc(void *list, const char *text, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {text, "name"}})) return -1;
    int32_t u;
    const char *name;
    if (!parse_key(__func__, text, u, name)) return -1;
    const H *h = static_cast<const HS *>(list)->element[u];
    return !ZEXobject_in_use(h) || h->unit == kCommon ? u : -1;
}

int ZEXconfig_hostnames_search(void *list, const char *text, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {text, "name"}})) return -1;
    int32_t u;
    const char *name;
    if (!parse_key(__func__, text, u, name)) return -1;
    const H *h = static_cast<const HS *>(list)->element[u];
    return ZEXobject_in_use(h) && strncmp(h->name, name, sizeof h->name) == 0 ? u : -1;
}

int ZEXconfig_hostnames_clear(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return -1;
    if (idx >= static_cast<uint32_t>(kSlots)) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kSlots - 1), -1;
    auto *l = static_cast<HS *>(list);
    if (!zex::given(__func__, __LINE__, {{l->element[idx], "*hostname"}})) return -1;
    zex::mark_changed(l->element[idx]);
    free(l->element[idx]);
    l->element[idx] = nullptr;
    return 0;
}

// "units 1 2" keeps the host names of units 1 and 2.
int ZEXconfig_hostnames_filter_init(void *filter, const char *text) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_hostnames_filter_init", __LINE__, {{filter, "filter"}, {text, "str"}})) return -1;
        auto *f = static_cast<uint8_t *>(filter);
        f[0] = f[1] = 0;
        std::string copy = text;
        bool units = false;
        char *save = nullptr;
        for (char *w = strtok_r(copy.data(), " ", &save); w; w = strtok_r(nullptr, " ", &save)) {
            if (!units) {
                if (strcmp(w, "units") != 0) return zex::core::log_err("ZEXconfig_hostnames_filter_init", "invalid filter");
                units = true;
                continue;
            }
            int n = 0;
            if (zex::core::KeyScan(w).num(n).count() != 1 || n < 0 || n >= kSlots) return zex::core::log_err("ZEXconfig_hostnames_filter_init", "sscanf failed");
            f[1] = static_cast<uint8_t>(f[1] | (1u << n));
        }
        if (!units) return zex::core::log_err("ZEXconfig_hostnames_filter_init", "invalid filter");
        f[0] = 1;
        return 0;
    });
}

int ZEXconfig_hostnames_filter_is_filtered_object(void *filter, const void *element) {
    if (!zex::given(__func__, __LINE__, {{filter, "filter"}, {element, "o"}})) return 1;
    const uint32_t unit = static_cast<const H *>(element)->unit;
    return unit >= static_cast<uint32_t>(kSlots) || !(static_cast<const uint8_t *>(filter)[1] & (1u << unit));
}

int ZEXconfig_hostname_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *h = static_cast<H *>(o);
    if (h->hdr.type != ZEXconfig_type__hostname) return -1;
    if (h->unit == kCommon) {
        set_name(h, ZEXconfig_hostname_get_default_name_static());
        return 0;
    }
    return zex::core::reset_node(o, root, err, ZEXconfig_type__hostname, ZEXconfig_init_hostname, __func__);
}

const char *ZEXconfig_hostname_get_hostname_name_static(const void *hostnames) {
    static char buffers[2][ZEXCONFIG_HOSTNAME_SIZE];
    static int next;
    char *out = buffers[next];
    next ^= 1;
    out[0] = '\0';
    if (!hostnames) return out;
    const auto *l = static_cast<const HS *>(hostnames);
    const int unit = lh_unit_id_get();
    const H *h = unit > 0 && unit < kSlots && ZEXobject_in_use(l->element[unit]) ? l->element[unit] : nullptr;
    if (!h && ZEXobject_in_use(l->element[0])) h = l->element[0];
    if (h) snprintf(out, ZEXCONFIG_HOSTNAME_SIZE, "%s", h->name);
    return out;
}

}  // extern "C"
