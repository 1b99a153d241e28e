// The NHRP settings of a GRE tunnel: the node "nhrp" with its flags, secret,
// group and holding time, and its five lists of 32 (static maps, next-hop
// servers, multicast maps, group-to-policy maps, IPsec VPN bindings) with
// their callbacks, resets, names queries and checks. The secret is held only
// in the platform's stored password form.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/list_kinds.hpp"
#include "core/node_read.hpp"
#include "enum_table.hpp"
#include "error_record.hpp"
#include "nhrp_internal.hpp"
#include "zex_syslog.h"
#include "zexconfig/core.h"
#include "zexconfig/qos.h"
#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"
#include "zexobject_decl.hpp"
#include "marks.hpp"
#include "boundary.hpp"

namespace {

using N = ZEXconfig_nhrp_t;
using Map = ZEXconfig_nhrp_map_t;
using Nhs = ZEXconfig_nhrp_nhs_t;
using Group = ZEXconfig_nhrp_group_map_t;
using Vpn = ZEXconfig_nhrp_vpn_t;
using PList = ZEXconfig_nhrp_maps_t;
constexpr uint32_t kCnt = ZEXCONFIG_NHRP_LIST_CNT;
// Address texts of either family fit here, so every address a key names can
// be named back.
constexpr size_t kAddrText = 46;

template <typename E>
E *slot(const PList *l, uint32_t i) {
    return reinterpret_cast<E *>(static_cast<uintptr_t>(l->element[i]));
}
template <typename E>
void set_slot(PList *l, uint32_t i, E *e) {
    l->element[i] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(e));
}

void log_err(const char *fn, const char *what, const char *text) {
    if (SYSLOG_flag_get(SYSLOG_MODULE_ZEX_CONFIG, 0))
        SYSLOG_message(LOG_ERR, "%%%s-%s-%s: <%s> %s '%s'", ZEX_LOG_TAG, "E", "ERR", fn, what, text);
}

bool addr_text(const network_ip_address_t &a, char *buf, size_t size, const char *fn) {
    if (network_ip_stringize_address(&a, buf, size) == 0) return true;
    ZEX_LOG_DBG("<%s> Can't stringize ip address", fn);
    return false;
}

// A map key: "<protocol> <nbma>", split at its first space.
bool parse_map_key(const char *key, network_ip_address_t &proto, network_ip_address_t &nbma, const char *fn) {
    const char *sp = strchr(key, ' ');
    std::string first = sp ? std::string(key, static_cast<size_t>(sp - key)) : std::string(key);
    if (!sp || first.size() >= kAddrText || network_ip_parse_address(first.c_str(), &proto) != 0) {
        log_err(fn, "Can't parse ip address", first.c_str());
        return false;
    }
    if (network_ip_parse_address(sp + 1, &nbma) != 0) {
        log_err(fn, "Can't parse ip address", sp + 1);
        return false;
    }
    return true;
}

// Marks an element and its ancestors changed, as every clear does.
using zex::mark_changed;

// ---- the pointer lists, told once ----

template <typename E>
struct PKind {
    void (*init)(void *, void *);
    const char *full;        // the full-list message
    const char *null_name;   // what an empty slot's clear logs
    bool parses_key;         // create refuses a key that does not parse
    const char *parse_what;  // the log text of a key that does not parse
};

template <typename E>
int p_alloc(void *list) {
    if (!zex::given("alloc", __LINE__, {{list, "list"}})) return -1;
    const auto *l = static_cast<const PList *>(list);
    for (uint32_t i = 0; i < kCnt; ++i)
        if (!ZEXobject_in_use(slot<E>(l, i))) return static_cast<int>(i);
    return -1;
}

template <typename E>
int p_create(const PKind<E> &k, void *list, const char *key, ZEXobject_error_description *err, const char *fn) {
    if (!zex::given(fn, __LINE__, {{list, "list"}, {key, "name"}})) return -1;
    if (k.parses_key) {
        network_ip_address_t a;
        if (network_ip_parse_address(key, &a) != 0) return log_err(fn, k.parse_what, key), -1;
    }
    auto *l = static_cast<PList *>(list);
    for (uint32_t i = 0; i < kCnt; ++i) {
        E *e = slot<E>(l, i);
        if (ZEXobject_in_use(e)) continue;
        if (!e) {
            e = static_cast<E *>(ZEXobject_element_zalloc(sizeof(E)));
            if (!e) {
                ZEX_LOG_ERR("<%s> can't malloc memory", fn);
                return -1;
            }
            set_slot(l, i, e);
        }
        k.init(e, l);
        ZEXobject_set_in_use(&e->hdr, 1);
        return static_cast<int>(i);
    }
    if (err) zex::err::write(err, k.full, static_cast<int>(kCnt));
    return -1;
}

template <typename E>
int p_clear(const PKind<E> &k, void *list, uint32_t idx, const char *fn) {
    if (!zex::given(fn, __LINE__, {{list, "list"}})) return -1;
    if (idx >= kCnt) return ZEXlog_out_of_range(fn, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    auto *l = static_cast<PList *>(list);
    E *e = slot<E>(l, idx);
    if (!zex::given(fn, __LINE__, {{e, k.null_name}})) return -1;
    mark_changed(e);
    free(e);
    set_slot<E>(l, idx, nullptr);
    return 0;
}

// The inline lists: the first element not in use, or the full message.
template <typename L>
int i_create(L *l, const char *full, ZEXobject_error_description *err, bool with_count) {
    for (uint32_t i = 0; i < kCnt; ++i) {
        if (ZEXobject_in_use(&l->element[i])) continue;
        ZEXobject_set_in_use(&l->element[i].hdr, 1);
        return static_cast<int>(i);
    }
    if (err) {
        if (with_count)
            zex::err::write(err, full, static_cast<int>(kCnt));
        else
            zex::err::write(err, "%s", full);
    }
    return -1;
}
template <typename L>
int i_alloc(const L *l) {
    for (uint32_t i = 0; i < kCnt; ++i)
        if (!ZEXobject_in_use(&l->element[i])) return static_cast<int>(i);
    return -1;
}

// Resets of every element type: cleared and initialised again.
template <typename E>
int reset(void *o, void *root, uint32_t type, void (*init)(void *, void *)) {
    if (!zex::given("reset", __LINE__, {{o, "o"}})) return -1;
    auto *e = static_cast<E *>(o);
    if (e->hdr.type != type) return -1;
    void *parent = e->hdr.parent;
    ZEXobject_clear(e, root);
    init(e, parent);
    return 0;
}

bool element_init(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn) {
    if (!zex::init_header(o, parent, type, ref, fn, __LINE__, false)) return false;
    return true;
}

constexpr zex::enums::Entry kModes[] = {{1, "static"}, {2, "dynamic"}};
constexpr ZEXconfig_enum_table_t kModesT = zex::enums::table(kModes);
constexpr zex::enums::Enum kMode{&kModesT, "ZEXconfig_nhrp_vpn_mode_parse", "%%%s-%s-%s: <%s> unknown nhrp vpn mode: '%s'",
                                 "%%%s-%s-%s: <%s> Unknown: %d", "unknown", 0};

// The IPsec VPN of a root named so, or null.
const ZEXconfig_ipsec_vpn_t *ipsec_vpn_named(const void *root, const char (&name)[32]) {
    const auto &vpns = static_cast<const ZEXconfig_root_t *>(root)->security.ipsec.vpns;
    char text[33] = {};
    memcpy(text, name, sizeof name);
    const int i = ZEXconfig_ipsec_vpns_search(&vpns, text);
    return i < 0 ? nullptr : vpns.element[i];
}

}  // namespace

extern "C" {

// ---- element types ----

void ZEXconfig_init_nhrp_map(void *o, void *parent) {
    if (!element_init(o, parent, ZEXconfig_type__nhrp_map, ZEXconfig_nhrp_map_reflection_init, __func__)) return;
    auto *m = static_cast<Map *>(o);
    network_ip_address_init(&m->proto);
    network_ip_address_init(&m->nbma);
}
void ZEXconfig_init_nhrp_nhs(void *o, void *parent) {
    if (!element_init(o, parent, ZEXconfig_type__nhrp_nhs, ZEXconfig_nhrp_nhs_reflection_init, __func__)) return;
    network_ip_address_init(&static_cast<Nhs *>(o)->address);
}
void ZEXconfig_init_multicast_map(void *o, void *parent) {
    if (!element_init(o, parent, ZEXconfig_type__multicast_map, ZEXconfig_multicast_map_reflection_init, __func__))
        return;
    network_ip_address_init(&static_cast<Nhs *>(o)->address);
}
void ZEXconfig_init_nhrp_group_map(void *o, void *parent) {
    if (!element_init(o, parent, ZEXconfig_type__nhrp_group_map, ZEXconfig_nhrp_group_map_reflection_init, __func__))
        return;
    auto *g = static_cast<Group *>(o);
    memset(g->group, 0, sizeof g->group);
    memset(g->policy, 0, sizeof g->policy);
}
void ZEXconfig_init_nhrp_vpn(void *o, void *parent) {
    if (!element_init(o, parent, ZEXconfig_type__nhrp_vpn, ZEXconfig_nhrp_vpn_reflection_init, __func__)) return;
    auto *v = static_cast<Vpn *>(o);
    memset(v->name, 0, sizeof v->name);
    v->mode = 0;
}

const char *ZEXconfig_nhrp_map_name_get(const void *o) {
    static char buf[2 * kAddrText];
    if (!zex::given(__func__, __LINE__, {{o, "map"}})) return nullptr;
    const auto *m = static_cast<const Map *>(o);
    char a[kAddrText], b[kAddrText];
    if (!addr_text(m->proto, a, sizeof a, __func__) || !addr_text(m->nbma, b, sizeof b, __func__)) return nullptr;
    snprintf(buf, sizeof buf, "%s %s", a, b);
    return buf;
}
int ZEXconfig_nhrp_map_name_set(void *o, const char *key) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_nhrp_map_name_set", __LINE__, {{o, "map"}, {key, "name"}})) return -1;
        network_ip_address_t p, n;
        if (!parse_map_key(key, p, n, "ZEXconfig_nhrp_map_name_set")) return -1;
        auto *m = static_cast<Map *>(o);
        m->proto = p;
        m->nbma = n;
        return 0;
    });
}
static const char *address_name(const void *o, char *buf, size_t size, const char *fn) {
    if (!zex::given(fn, __LINE__, {{o, "nhs"}})) return nullptr;
    return addr_text(static_cast<const Nhs *>(o)->address, buf, size, fn) ? buf : nullptr;
}
static int address_set(void *o, const char *key, const char *what, const char *fn) {
    if (!zex::given(fn, __LINE__, {{o, "nhs"}, {key, "name"}})) return -1;
    network_ip_address_t a;
    if (network_ip_parse_address(key, &a) != 0) return log_err(fn, what, key), -1;
    static_cast<Nhs *>(o)->address = a;
    return 0;
}
const char *ZEXconfig_nhrp_nhs_name_get(const void *o) {
    static char buf[kAddrText];
    return address_name(o, buf, sizeof buf, __func__);
}
int ZEXconfig_nhrp_nhs_name_set(void *o, const char *key) { return address_set(o, key, "Can't parse ip address", __func__); }
const char *ZEXconfig_multicast_map_name_get(const void *o) {
    static char buf[kAddrText];
    return address_name(o, buf, sizeof buf, __func__);
}
int ZEXconfig_multicast_map_name_set(void *o, const char *key) {
    return address_set(o, key, "Can't parse ip subnet", __func__);
}
const char *ZEXconfig_nhrp_group_map_name_get(const void *o) {
    static char buf[42];
    if (!zex::given(__func__, __LINE__, {{o, "map"}})) return nullptr;
    memcpy(buf, static_cast<const Group *>(o)->group, sizeof static_cast<const Group *>(o)->group);
    buf[sizeof buf - 1] = '\0';
    return buf;
}
int ZEXconfig_nhrp_group_map_name_set(void *o, const char *key) {
    if (!zex::given(__func__, __LINE__, {{o, "map"}, {key, "name"}})) return -1;
    auto *g = static_cast<Group *>(o);
    memset(g->group, 0, sizeof g->group);
    memcpy(g->group, key, strnlen(key, sizeof g->group - 1));
    return 0;
}
const char *ZEXconfig_nhrp_vpn_name_get(const void *o) {
    static char buf[sizeof(Vpn::name) + 1];
    if (!zex::given(__func__, __LINE__, {{o, "vpn"}})) return nullptr;
    const auto *v = static_cast<const Vpn *>(o);
    if (!v->name[0]) return nullptr;
    memcpy(buf, v->name, sizeof v->name);
    buf[sizeof v->name] = '\0';
    return buf;
}
// A name longer than the field is refused, never written past it.
int ZEXconfig_nhrp_vpn_name_set(void *o, const char *key) {
    if (!zex::given(__func__, __LINE__, {{o, "vpn"}, {key, "name"}})) return -1;
    auto *v = static_cast<Vpn *>(o);
    const size_t n = strnlen(key, sizeof v->name);
    if (n >= sizeof v->name) return log_err(__func__, "vpn name too long", key), -1;
    memset(v->name, 0, sizeof v->name);
    memcpy(v->name, key, n);
    return 0;
}

int ZEXconfig_nhrp_vpn_mode_parse(const char *text, uint32_t *out) { return zex::enums::parse(kMode, text, out); }
const char *ZEXconfig_nhrp_vpn_mode_stringize(uint32_t v) { return zex::enums::stringize(kMode, __func__, v); }

int ZEXconfig_nhrp_map_default(void *o, void *root, ZEXobject_error_description *) {
    return reset<Map>(o, root, ZEXconfig_type__nhrp_map, ZEXconfig_init_nhrp_map);
}
int ZEXconfig_nhrp_nhs_default(void *o, void *root, ZEXobject_error_description *) {
    return reset<Nhs>(o, root, ZEXconfig_type__nhrp_nhs, ZEXconfig_init_nhrp_nhs);
}
int ZEXconfig_multicast_map_default(void *o, void *root, ZEXobject_error_description *) {
    return reset<Nhs>(o, root, ZEXconfig_type__multicast_map, ZEXconfig_init_multicast_map);
}
int ZEXconfig_nhrp_group_map_default(void *o, void *root, ZEXobject_error_description *) {
    return reset<Group>(o, root, ZEXconfig_type__nhrp_group_map, ZEXconfig_init_nhrp_group_map);
}
int ZEXconfig_nhrp_vpn_default(void *o, void *root, ZEXobject_error_description *) {
    if (o && root && static_cast<Vpn *>(o)->hdr.type == ZEXconfig_type__nhrp_vpn) {
        const auto *v = static_cast<const Vpn *>(o);
        const ZEXconfig_ipsec_vpn_t *ipsec = ipsec_vpn_named(root, v->name);
        if (ipsec && ipsec->enable && SYSLOG_flag_get(11, 0))
            SYSLOG_message(4,
                           "%%%s-%s-%s: WARNING!!! Object %.32s is still enabled. Disable it if you want to "
                           "completely disable IPsec configuration for this tunnel.",
                           "SYS", "W", "EVENT", ipsec->name);
    }
    return reset<Vpn>(o, root, ZEXconfig_type__nhrp_vpn, ZEXconfig_init_nhrp_vpn);
}

void *ZEXconfig_nhrp_map_default_get(void) {
    static Map *rec = zex::og::default_record<Map>(ZEXconfig_init_nhrp_map);
    return rec;
}
void *ZEXconfig_nhrp_nhs_default_get(void) {
    static Nhs *rec = zex::og::default_record<Nhs>(ZEXconfig_init_nhrp_nhs);
    return rec;
}
void *ZEXconfig_multicast_map_default_get(void) {
    static Nhs *rec = zex::og::default_record<Nhs>(ZEXconfig_init_multicast_map);
    return rec;
}

// ---- lists ----------------------------------------------------------------------------------

static const PKind<Map> kMaps{ZEXconfig_init_nhrp_map, "Maximum number of NHRP maps: %d, delete some first", "map", false,
                              nullptr};
static const PKind<Nhs> kNhses{ZEXconfig_init_nhrp_nhs,
                               "Maximum number of NHRP next hop server addresses: %d, delete some first", "nhs", true,
                               "Can't parse ip address"};
static const PKind<Nhs> kMcast{ZEXconfig_init_multicast_map, "Maximum number of multicast maps: %d, delete some first",
                               "map", true, "Can't parse ip subnet"};

int ZEXconfig_nhrp_maps_alloc(void *list, const char *, void *, ZEXobject_error_description *) { return p_alloc<Map>(list); }
int ZEXconfig_nhrp_nhses_alloc(void *list, const char *, void *, ZEXobject_error_description *) { return p_alloc<Nhs>(list); }
int ZEXconfig_multicast_maps_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return p_alloc<Nhs>(list);
}
int ZEXconfig_nhrp_maps_create(void *list, const char *key, void *, ZEXobject_error_description *err) {
    return p_create(kMaps, list, key, err, __func__);
}
int ZEXconfig_nhrp_nhses_create(void *list, const char *key, void *, ZEXobject_error_description *err) {
    return p_create(kNhses, list, key, err, __func__);
}
int ZEXconfig_multicast_maps_create(void *list, const char *key, void *, ZEXobject_error_description *err) {
    return p_create(kMcast, list, key, err, __func__);
}
int ZEXconfig_nhrp_maps_clear(void *list, uint32_t idx) { return p_clear(kMaps, list, idx, __func__); }
int ZEXconfig_nhrp_nhses_clear(void *list, uint32_t idx) { return p_clear(kNhses, list, idx, __func__); }
int ZEXconfig_multicast_maps_clear(void *list, uint32_t idx) { return p_clear(kMcast, list, idx, __func__); }

int ZEXconfig_nhrp_maps_search(void *list, const char *key, void *, ZEXobject_error_description *) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_nhrp_maps_search", __LINE__, {{list, "list"}, {key, "name"}})) return -1;
        network_ip_address_t p, n;
        if (!parse_map_key(key, p, n, "ZEXconfig_nhrp_maps_search")) return -1;
        const auto *l = static_cast<const PList *>(list);
        for (uint32_t i = 0; i < kCnt; ++i) {
            const Map *m = slot<Map>(l, i);
            if (ZEXobject_in_use(m) && network_ip_address_eq(&m->proto, &p) && network_ip_address_eq(&m->nbma, &n))
                return static_cast<int>(i);
        }
        return -1;
    });
}
static int address_search(void *list, const char *key, const char *what, const char *fn) {
    if (!zex::given(fn, __LINE__, {{list, "list"}, {key, "name"}})) return -1;
    network_ip_address_t a;
    if (network_ip_parse_address(key, &a) != 0) return log_err(fn, what, key), -1;
    const auto *l = static_cast<const PList *>(list);
    for (uint32_t i = 0; i < kCnt; ++i) {
        const Nhs *e = slot<Nhs>(l, i);
        if (ZEXobject_in_use(e) && network_ip_address_eq(&e->address, &a)) return static_cast<int>(i);
    }
    return -1;
}
int ZEXconfig_nhrp_nhses_search(void *list, const char *key, void *, ZEXobject_error_description *) {
    return address_search(list, key, "Can't parse ip address", __func__);
}
int ZEXconfig_multicast_maps_search(void *list, const char *key, void *, ZEXobject_error_description *) {
    return address_search(list, key, "Can't parse ip subnet", __func__);
}

int ZEXconfig_nhrp_group_maps_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return -1;
    return i_alloc(static_cast<const ZEXconfig_nhrp_group_maps_t *>(list));
}
int ZEXconfig_nhrp_vpns_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return -1;
    return i_alloc(static_cast<const ZEXconfig_nhrp_vpns_t *>(list));
}
int ZEXconfig_nhrp_group_maps_create(void *list, const char *key, void *, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {key, "name"}})) return -1;
    return i_create(static_cast<ZEXconfig_nhrp_group_maps_t *>(list),
                    "reached the limit of the number of group maps, delete some first", err, false);
}
int ZEXconfig_nhrp_vpns_create(void *list, const char *key, void *, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {key, "name"}})) return -1;
    return i_create(static_cast<ZEXconfig_nhrp_vpns_t *>(list), "Maximum number of VPNs: %d, delete some first", err, true);
}
int ZEXconfig_nhrp_group_maps_search(void *list, const char *key, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {key, "name"}})) return -1;
    const auto *l = static_cast<const ZEXconfig_nhrp_group_maps_t *>(list);
    for (uint32_t i = 0; i < kCnt; ++i)
        if (ZEXobject_in_use(&l->element[i]) && strncmp(l->element[i].group, key, sizeof l->element[i].group) == 0)
            return static_cast<int>(i);
    return -1;
}
int ZEXconfig_nhrp_vpns_search(void *list, const char *key, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {key, "name"}})) return -1;
    const auto *l = static_cast<const ZEXconfig_nhrp_vpns_t *>(list);
    for (uint32_t i = 0; i < kCnt; ++i)
        if (ZEXobject_in_use(&l->element[i]) && strncmp(l->element[i].name, key, sizeof l->element[i].name) == 0 &&
            strlen(key) < sizeof l->element[i].name)
            return static_cast<int>(i);
    return -1;
}

// ---- names queries ----

int ZEXconfig_nhrp_maps_names_get(void *, void *list, const char *selector, char **buff, uint32_t *size, uint32_t *used) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {selector, "filter"}})) return -1;
    const auto *l = static_cast<const PList *>(list);
    const bool proto = !strcmp(selector, "proto");
    const bool nbma = !strncmp(selector, "nbma", 4);
    if (!proto && !nbma) return 0;
    network_ip_address_t want;
    if (nbma) {
        const char *sp = strchr(selector, ' ');
        if (!sp || network_ip_parse_address(sp + 1, &want) != 0) return log_err(__func__, "Can't parse ip address", sp ? sp + 1 : ""), -1;
    }
    for (uint32_t i = 0; i < kCnt; ++i) {
        const Map *m = slot<Map>(l, i);
        if (!ZEXobject_in_use(m) || (nbma && !network_ip_address_eq(&m->proto, &want))) continue;
        char text[kAddrText];
        if (!addr_text(proto ? m->proto : m->nbma, text, sizeof text, __func__)) return -1;
        if (ZEXconfig_buffer_add(buff, size, used, text) != 0) return -1;
    }
    return 0;
}
static int address_names(void *list, char **buff, uint32_t *size, uint32_t *used, const char *fn) {
    if (!zex::given(fn, __LINE__, {{list, "list"}})) return -1;
    const auto *l = static_cast<const PList *>(list);
    for (uint32_t i = 0; i < kCnt; ++i) {
        const Nhs *e = slot<Nhs>(l, i);
        if (!ZEXobject_in_use(e)) continue;
        char text[kAddrText];
        if (!addr_text(e->address, text, sizeof text, fn)) return -1;
        if (ZEXconfig_buffer_add(buff, size, used, text) != 0) return -1;
    }
    return 0;
}
int ZEXconfig_nhrp_nhses_names_get(void *, void *list, const char *, char **buff, uint32_t *size, uint32_t *used) {
    return address_names(list, buff, size, used, __func__);
}
int ZEXconfig_multicast_maps_names_get(void *, void *list, const char *, char **buff, uint32_t *size, uint32_t *used) {
    return address_names(list, buff, size, used, __func__);
}
int ZEXconfig_nhrp_group_maps_names_get(void *, void *list, const char *selector, char **buff, uint32_t *size,
                                        uint32_t *used) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {selector, "filter"}})) return -1;
    if (strcmp(selector, "all") != 0) return 0;
    for (const Group &g : static_cast<const ZEXconfig_nhrp_group_maps_t *>(list)->element)
        if (ZEXobject_in_use(&g) && ZEXconfig_buffer_add(buff, size, used, ZEXconfig_nhrp_group_map_name_get(&g)) != 0) return -1;
    return 0;
}
int ZEXconfig_nhrp_vpns_names_get(void *, void *list, const char *, char **buff, uint32_t *size, uint32_t *used) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return -1;
    for (const Vpn &v : static_cast<const ZEXconfig_nhrp_vpns_t *>(list)->element) {
        if (!ZEXobject_in_use(&v)) continue;
        const char *name = ZEXconfig_nhrp_vpn_name_get(&v);
        if (name && ZEXconfig_buffer_add(buff, size, used, name) != 0) return -1;
    }
    return 0;
}

}  // extern "C"

// ---- descriptors ------------------------------------------------------------------------------

namespace {

constexpr zex::AttrDecl kGroupAttrs[] = {zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Group, policy), "policy")};
constexpr zex::AttrDecl kVpnAttrs[] = {
    zex::enumeration(ZEX_FIELD(Vpn, mode), "mode", ZEXconfig_nhrp_vpn_mode_stringize, ZEXconfig_nhrp_vpn_mode_parse).dflt(0)};
constexpr zex::NodeDecl kMapDecl = zex::map("nhrp_map_ref_init", {}, {});
constexpr zex::NodeDecl kNhsDecl = zex::map("nhrp_nhs_ref_init", {}, {});
constexpr zex::NodeDecl kMcastDecl = zex::map("multicast_map_ref_init", {}, {});
constexpr zex::NodeDecl kGroupDecl = zex::map("nhrp_group_map_ref_init", kGroupAttrs, {});
constexpr zex::NodeDecl kVpnDecl = zex::map("nhrp_vpn_ref_init", kVpnAttrs, {});

constexpr zex::NodeDecl kMapsDecl = zex::list(
    "nhrp_maps_ref_init", ZEXobject_kind_plist, kCnt,
    zex::ElementDecl{sizeof(Map), ZEXconfig_nhrp_map_reflection_init, ZEXconfig_nhrp_map_name_get,
                     ZEXconfig_nhrp_map_name_set, ZEXconfig_nhrp_map_default_get},
    zex::Callbacks{.names_get = ZEXconfig_nhrp_maps_names_get,
                   .search = ZEXconfig_nhrp_maps_search,
                   .create = ZEXconfig_nhrp_maps_create,
                   .alloc = ZEXconfig_nhrp_maps_alloc,
                   .clear = ZEXconfig_nhrp_maps_clear});
constexpr zex::NodeDecl kNhsesDecl = zex::list(
    "nhrp_nhses_ref_init", ZEXobject_kind_plist, kCnt,
    zex::ElementDecl{sizeof(Nhs), ZEXconfig_nhrp_nhs_reflection_init, ZEXconfig_nhrp_nhs_name_get,
                     ZEXconfig_nhrp_nhs_name_set, ZEXconfig_nhrp_nhs_default_get},
    zex::Callbacks{.names_get = ZEXconfig_nhrp_nhses_names_get,
                   .search = ZEXconfig_nhrp_nhses_search,
                   .create = ZEXconfig_nhrp_nhses_create,
                   .alloc = ZEXconfig_nhrp_nhses_alloc,
                   .clear = ZEXconfig_nhrp_nhses_clear});
constexpr zex::NodeDecl kMcastsDecl = zex::list(
    "multicast_maps_ref_init", ZEXobject_kind_plist, kCnt,
    zex::ElementDecl{sizeof(Nhs), ZEXconfig_multicast_map_reflection_init, ZEXconfig_multicast_map_name_get,
                     ZEXconfig_multicast_map_name_set, ZEXconfig_multicast_map_default_get},
    zex::Callbacks{.names_get = ZEXconfig_multicast_maps_names_get,
                   .search = ZEXconfig_multicast_maps_search,
                   .create = ZEXconfig_multicast_maps_create,
                   .alloc = ZEXconfig_multicast_maps_alloc,
                   .clear = ZEXconfig_multicast_maps_clear});
constexpr zex::NodeDecl kGroupsDecl = zex::list(
    "nhrp_group_maps_ref_init", ZEXobject_kind_list, kCnt,
    zex::ElementDecl{sizeof(Group), ZEXconfig_nhrp_group_map_reflection_init, ZEXconfig_nhrp_group_map_name_get,
                     ZEXconfig_nhrp_group_map_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_nhrp_group_maps_names_get,
                   .search = ZEXconfig_nhrp_group_maps_search,
                   .create = ZEXconfig_nhrp_group_maps_create,
                   .alloc = ZEXconfig_nhrp_group_maps_alloc});
constexpr zex::NodeDecl kVpnsDecl = zex::list(
    "nhrp_vpns_ref_init", ZEXobject_kind_list, kCnt,
    zex::ElementDecl{sizeof(Vpn), ZEXconfig_nhrp_vpn_reflection_init, ZEXconfig_nhrp_vpn_name_get,
                     ZEXconfig_nhrp_vpn_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_nhrp_vpns_names_get,
                   .search = ZEXconfig_nhrp_vpns_search,
                   .create = ZEXconfig_nhrp_vpns_create,
                   .alloc = ZEXconfig_nhrp_vpns_alloc});

}  // namespace

namespace {
constexpr zex::AttrDecl kNodeAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(N, shortcut), "shortcut"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(N, holding_time), "holding-time"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(N, redirect), "redirect"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(N, multicast_dynamic), "multicast-dynamic"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(N, multicast_nhs), "multicast-nhs"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(N, enable), "enable"),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(N, secret), "secret"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(N, group), "group"),
};
constexpr zex::ChildDecl kNodeChildren[] = {
    zex::child(ZEX_FIELD(N, maps), "nhrp-maps", ZEXconfig_nhrp_maps_reflection_init),
    zex::child(ZEX_FIELD(N, group_maps), "nhrp-group-maps", ZEXconfig_nhrp_group_maps_reflection_init),
    zex::child(ZEX_FIELD(N, nhses), "nhrp-nhses", ZEXconfig_nhrp_nhses_reflection_init),
    zex::child(ZEX_FIELD(N, multicast_maps), "multicast-maps", ZEXconfig_multicast_maps_reflection_init),
    zex::child(ZEX_FIELD(N, vpns), "nhrp-vpns", ZEXconfig_nhrp_vpns_reflection_init),
};
constexpr zex::NodeDecl kNodeDecl = zex::map("nhrp_ref_init", kNodeAttrs, kNodeChildren);
}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(nhrp_map, kMapDecl)
ZEX_REFLECTION_INIT(nhrp_nhs, kNhsDecl)
ZEX_REFLECTION_INIT(multicast_map, kMcastDecl)
ZEX_REFLECTION_INIT(nhrp_group_map, kGroupDecl)
ZEX_REFLECTION_INIT(nhrp_vpn, kVpnDecl)
ZEX_REFLECTION_INIT(nhrp_maps, kMapsDecl)
ZEX_REFLECTION_INIT(nhrp_nhses, kNhsesDecl)
ZEX_REFLECTION_INIT(multicast_maps, kMcastsDecl)
ZEX_REFLECTION_INIT(nhrp_group_maps, kGroupsDecl)
ZEX_REFLECTION_INIT(nhrp_vpns, kVpnsDecl)
ZEX_REFLECTION_INIT(nhrp, kNodeDecl)

static void init_plist(void *o, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn) {
    if (!zex::init_header(o, parent, type, ref, fn, __LINE__)) return;
    // Elements a previous life left are the list's clear callback's to free.
    memset(static_cast<PList *>(o)->element, 0, sizeof static_cast<PList *>(o)->element);
}
void ZEXconfig_init_nhrp_maps(void *o, void *parent) {
    init_plist(o, parent, ZEXconfig_type__nhrp_maps, ZEXconfig_nhrp_maps_reflection_init, __func__);
}
void ZEXconfig_init_nhrp_nhses(void *o, void *parent) {
    init_plist(o, parent, ZEXconfig_type__nhrp_nhses, ZEXconfig_nhrp_nhses_reflection_init, __func__);
}
void ZEXconfig_init_multicast_maps(void *o, void *parent) {
    init_plist(o, parent, ZEXconfig_type__multicast_maps, ZEXconfig_multicast_maps_reflection_init, __func__);
}
void ZEXconfig_init_nhrp_group_maps(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__nhrp_group_maps, ZEXconfig_nhrp_group_maps_reflection_init, __func__,
                          __LINE__))
        return;
    for (Group &g : static_cast<ZEXconfig_nhrp_group_maps_t *>(o)->element) ZEXconfig_init_nhrp_group_map(&g, o);
}
void ZEXconfig_init_nhrp_vpns(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__nhrp_vpns, ZEXconfig_nhrp_vpns_reflection_init, __func__, __LINE__))
        return;
    for (Vpn &v : static_cast<ZEXconfig_nhrp_vpns_t *>(o)->element) ZEXconfig_init_nhrp_vpn(&v, o);
}

void ZEXconfig_init_nhrp(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__nhrp, ZEXconfig_nhrp_reflection_init, __func__, __LINE__)) return;
    auto *n = static_cast<N *>(o);
    n->shortcut = n->redirect = n->multicast_dynamic = n->multicast_nhs = n->enable = 0;
    n->holding_time = 7200;
    ZEXconfig_init_password(&n->secret);
    memset(n->group, 0, sizeof n->group);
    ZEXconfig_init_nhrp_maps(&n->maps, n);
    ZEXconfig_init_nhrp_group_maps(&n->group_maps, n);
    ZEXconfig_init_nhrp_nhses(&n->nhses, n);
    ZEXconfig_init_multicast_maps(&n->multicast_maps, n);
    ZEXconfig_init_nhrp_vpns(&n->vpns, n);
}

}  // extern "C"

// ---- checks -----------------------------------------------------------------------------------

namespace zex::nhrp {
namespace {

bool has_map_for(const N *n, const network_ip_address_t &a) {
    for (uint32_t i = 0; i < kCnt; ++i) {
        const Map *m = slot<Map>(&n->maps, i);
        if (ZEXobject_in_use(m) && network_ip_address_eq(&m->proto, &a)) return true;
    }
    return false;
}

int check_map(const Tunnel &t, uint32_t index, ZEXobject_error_description *err) {
    const Map *m = slot<Map>(&t.nhrp->maps, index);
    for (uint32_t i = 0; i < kCnt; ++i) {
        const Map *o = slot<Map>(&t.nhrp->maps, i);
        if (i == index || !ZEXobject_in_use(o) || !network_ip_address_eq(&o->proto, &m->proto)) continue;
        char text[kAddrText];
        if (!addr_text(m->proto, text, sizeof text, "ZEXconfig_check_nhrp_map")) return -1;
        zex::err::write(err, "check gre %u 'ip nhrp map': tunnel address '%s' have more than one nbma address", t.number,
                        text);
        return -1;
    }
    return 0;
}

int check_address_entry(const Tunnel &t, const Nhs *e, const char *fmt, ZEXobject_error_description *err) {
    if (has_map_for(t.nhrp, e->address)) return 0;
    char text[kAddrText];
    if (!addr_text(e->address, text, sizeof text, "ZEXconfig_check_nhrp_nhs")) return -1;
    zex::err::write(err, fmt, t.number, text);
    return -1;
}

int check_group(ZEXconfigs *cfgs, const Tunnel &t, uint32_t index, ZEXobject_error_description *err) {
    const Group &g = t.nhrp->group_maps.element[index];
    char policy[sizeof g.policy + 1] = {};
    memcpy(policy, g.policy, sizeof g.policy);
    if (ZEXconfig_qos_policy_maps_search(&cfgs->candidate.qos.policy_maps, policy, &cfgs->candidate, nullptr) < 0)
        return zex::err::write(err, "check gre %u 'ip nhrp group map %.40s': policy-map '%s' doesn't exist", t.number,
                               g.group, policy),
               -1;
    if (t.policy_output && !strncmp(t.policy_output, policy, sizeof g.policy))
        return zex::err::write(err, "check gre %u 'ip nhrp group map %.40s': policy-map '%s' already used in service-policy output",
                               t.number, g.group, policy),
               -1;
    for (uint32_t i = 0; i < kCnt; ++i) {
        const Group &o = t.nhrp->group_maps.element[i];
        if (i == index || !ZEXobject_in_use(&o) || strncmp(o.policy, g.policy, sizeof g.policy) != 0) continue;
        zex::err::write(err, "check gre %u 'ip nhrp group map %.40s': policy-map '%s' already used in group %.40s", t.number,
                        g.group, policy, o.group);
        return -1;
    }
    return 0;
}

int check_vpn(ZEXconfigs *cfgs, const Tunnel &t, uint32_t index, ZEXobject_error_description *err) {
    const Vpn &v = t.nhrp->vpns.element[index];
    const ZEXconfig_ipsec_vpn_t *ipsec = ipsec_vpn_named(&cfgs->candidate, v.name);
    const uint32_t conn_type = ipsec ? ipsec->conn_type : 0;
    if (!ipsec) return zex::err::write(err, "check gre %u 'ip nhrp ipsec': vpn '%.32s' does not exist", t.number, v.name), -1;
    if (conn_type != ZEXCONFIG_IPSEC_VPN_CONN_TRANSPORT)
        return zex::err::write(err, "check gre %u 'ip nhrp ipsec': please, set 'type transport' for vpn '%.32s'", t.number,
                               v.name),
               -1;
    return 0;
}

}  // namespace

int check_entry(ZEXconfigs *cfgs, const Tunnel &t, Entry kind, uint32_t index, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_nhrp";
    if (!zex::given(kFn, __LINE__, {{cfgs, "data"}, {t.nhrp, "nhrp"}, {err, "err"}})) return -1;
    if (index >= kCnt) return ZEXlog_out_of_range(kFn, __LINE__, "idx", 0, index, kCnt - 1), -1;
    switch (kind) {
        case Entry::map:
            if (!slot<Map>(&t.nhrp->maps, index)) return zex::null_line(kFn, __LINE__, "map", -1);
            return check_map(t, index, err);
        case Entry::nhs: {
            const Nhs *e = slot<Nhs>(&t.nhrp->nhses, index);
            if (!zex::given(kFn, __LINE__, {{e, "nhs"}})) return -1;
            return check_address_entry(t, e, "check gre %u 'ip nhrp nhs': nhs '%s' does not have a corresponding nbma address",
                                       err);
        }
        case Entry::multicast_map: {
            const Nhs *e = slot<Nhs>(&t.nhrp->multicast_maps, index);
            if (!zex::given(kFn, __LINE__, {{e, "map"}})) return -1;
            return check_address_entry(
                t, e, "check gre %u 'ip nhrp multicast': address '%s' does not have a corresponding nbma address", err);
        }
        case Entry::group_map:
            return check_group(cfgs, t, index, err);
        case Entry::vpn:
            return check_vpn(cfgs, t, index, err);
    }
    return -1;
}

int check_node(ZEXconfigs *cfgs, const Tunnel &t, ZEXobject_error_description *err) {
    if (!cfgs || !t.nhrp || !err) return zex::null_line("ZEXconfig_check_nhrp", __LINE__, "nhrp", -1);
    const N *n = t.nhrp;
    for (uint32_t i = 0; i < kCnt; ++i)
        if (ZEXobject_in_use(&n->group_maps.element[i]) && check_entry(cfgs, t, Entry::group_map, i, err) != 0) return -1;
    for (uint32_t i = 0; i < kCnt; ++i)
        if (ZEXobject_in_use(slot<Map>(&n->maps, i)) && check_entry(cfgs, t, Entry::map, i, err) != 0) return -1;
    for (uint32_t i = 0; i < kCnt; ++i)
        if (ZEXobject_in_use(slot<Nhs>(&n->nhses, i)) && check_entry(cfgs, t, Entry::nhs, i, err) != 0) return -1;
    for (uint32_t i = 0; i < kCnt; ++i)
        if (ZEXobject_in_use(slot<Nhs>(&n->multicast_maps, i)) && check_entry(cfgs, t, Entry::multicast_map, i, err) != 0) return -1;
    bool dynamic_seen = false;
    for (uint32_t i = 0; i < kCnt; ++i) {
        const Vpn &v = n->vpns.element[i];
        if (!ZEXobject_in_use(&v)) continue;
        if (check_entry(cfgs, t, Entry::vpn, i, err) != 0) return -1;
        if (v.mode != ZEXCONFIG_NHRP_VPN_MODE_DYNAMIC) continue;
        if (dynamic_seen)
            return zex::err::write(err, "check gre %u 'ip nhrp ipsec': Cannot specify more than one dynamic connection",
                                   t.number),
                   -1;
        dynamic_seen = true;
    }
    return 0;
}

}  // namespace zex::nhrp

namespace {

// The pieces of a GRE tunnel the checks read: its number, its NHRP node and
// the output policy of its QoS node.
bool tunnel_of(void *gre, zex::nhrp::Tunnel &t, const char *fn) {
    if (!zex::given(fn, __LINE__, {{gre, "gre"}})) return false;
    const auto *g = static_cast<const ZEXconfig_tunnels_gre_t *>(gre);
    t.number = g->idx + 1;
    t.nhrp = &g->nhrp;
    if (t.nhrp->hdr.type != ZEXconfig_type__nhrp) return zex::null_line(fn, __LINE__, "nhrp", false);
    t.policy_output = ZEXconfig_interfaces_qos_of(g->qos)->policy_output;
    return true;
}

int entry_check(ZEXconfigs *cfgs, void *gre, zex::nhrp::Entry kind, uint32_t index, ZEXobject_error_description *err,
                const char *fn) {
    zex::nhrp::Tunnel t{};
    if (!tunnel_of(gre, t, fn)) return -1;
    return zex::nhrp::check_entry(cfgs, t, kind, index, err);
}

}  // namespace

extern "C" {

int ZEXconfig_check_nhrp(ZEXconfigs *cfgs, void *gre, ZEXobject_error_description *err) {
    zex::nhrp::Tunnel t{};
    if (!tunnel_of(gre, t, __func__)) return -1;
    return zex::nhrp::check_node(cfgs, t, err);
}
int ZEXconfig_check_nhrp_map(ZEXconfigs *cfgs, void *gre, uint32_t index, ZEXobject_error_description *err) {
    return entry_check(cfgs, gre, zex::nhrp::Entry::map, index, err, __func__);
}
int ZEXconfig_check_nhrp_nhs(ZEXconfigs *cfgs, void *gre, uint32_t index, ZEXobject_error_description *err) {
    return entry_check(cfgs, gre, zex::nhrp::Entry::nhs, index, err, __func__);
}
int ZEXconfig_check_multicast_map(ZEXconfigs *cfgs, void *gre, uint32_t index, ZEXobject_error_description *err) {
    return entry_check(cfgs, gre, zex::nhrp::Entry::multicast_map, index, err, __func__);
}
int ZEXconfig_check_nhrp_group_map(ZEXconfigs *cfgs, void *gre, uint32_t index, ZEXobject_error_description *err) {
    return entry_check(cfgs, gre, zex::nhrp::Entry::group_map, index, err, __func__);
}
int ZEXconfig_check_nhrp_vpn(ZEXconfigs *cfgs, void *gre, uint32_t index, ZEXobject_error_description *err) {
    return entry_check(cfgs, gre, zex::nhrp::Entry::vpn, index, err, __func__);
}

}  // extern "C"
