// OSPF virtual links: the flat list "ospf_vlinks" keyed by process, transit
// area, neighbour router id, instance and VRF, their authentication and its
// checks, the rule that a link needs two enabled areas in its process, and
// the validation that the area check starts for every area.
#include <cstdio>

#include "core/key_scan.hpp"
#include "enum_table.hpp"
#include "igp_internal.hpp"
#include "boundary.hpp"

using namespace zex::igp;

namespace {

using Vlink = ZEXconfig_routing_ospf_vlink_t;
using Vlinks = ZEXconfig_routing_ospf_vlinks_t;
using Area = ZEXconfig_routing_ospf_area_t;
constexpr uint32_t kAuthNone = 1, kAuthMd5 = 2, kAuthCleartext = 3;
constexpr int32_t kHello = 10, kRetransmit = 5, kDead = 40, kWait = 40, kInstanceMax = 65535;

constexpr zex::enums::Entry kAuth[] = {{kAuthNone, "none"}, {kAuthMd5, "md5"}, {kAuthCleartext, "cleartext"}};
constexpr ZEXconfig_enum_table_t kAuthT = zex::enums::table(kAuth);

ZEXconfig_dot_decimal_t dot(const uint32_t &field) {
    ZEXconfig_dot_decimal_t v;
    memcpy(&v, &field, sizeof v);
    return v;
}
std::string dotted(ZEXconfig_dot_decimal_t v) {
    char text[ZEXCONFIG_DOT_DECIMAL_STR_SIZE];
    return ZEXconfig_dot_decimal_stringize(&v, text, sizeof text) == 0 ? text : "";
}

// The parts of "virtual-link <process> <area> <router id> <instance>[ vrf <name>]".
struct Key {
    int process = 0, instance = 0;
    char area_text[16] = {}, rid_text[16] = {}, vrf[32] = {};
    ZEXconfig_dot_decimal_t area = 0, rid = 0;
};
int scan_key(const char *name, Key &k) {
    const int n = zex::core::KeyScan(name)
                      .lit("virtual-link ")
                      .num(k.process)
                      .word(k.area_text)
                      .word(k.rid_text)
                      .num(k.instance)
                      .lit(" vrf ")
                      .word(k.vrf)
                      .result();
    if (n < 5) k.vrf[0] = 0;
    return n;
}
bool parses(Key &k) {
    return ZEXconfig_dot_decimal_parse(k.rid_text, &k.rid) == 0 && ZEXconfig_dot_decimal_parse(k.area_text, &k.area) == 0;
}

// One version's traits: its table and the entry points that its
// declarations and bodies name.
struct Vlinks2 {
    static constexpr const OspfVersion &ver = kOspf2;
    static constexpr const char *vlinks_build = "routing_ospf_vlinks_ref_init", *vlink_build = "routing_ospf_vlink_ref_init";
    static constexpr auto vlinks_ref = ZEXconfig_routing_ospf_vlinks_reflection_init;
    static constexpr auto vlink_ref = ZEXconfig_routing_ospf_vlink_reflection_init;
    static constexpr auto vlink_init = ZEXconfig_init_routing_ospf_vlink;
    static constexpr auto check_vlink = ZEXconfig_check_routing_ospf_vlink;
    static constexpr auto auth_text = ZEXconfig_routing_ospf_vlink_auth_algorithm_stringize;
    static constexpr auto auth_parse = ZEXconfig_routing_ospf_vlink_auth_algorithm_parse;
    static constexpr auto check_auth = ZEXconfig_check_routing_ospf_vlink_auth_algorithm;
    static constexpr auto check_key_chain = ZEXconfig_check_routing_ospf_vlink_key_chain;
    static constexpr auto name_get = ZEXconfig_routing_ospf_vlink_name_get;
    static constexpr auto name_set = ZEXconfig_routing_ospf_vlink_name_set;
    static constexpr auto vlinks_names = ZEXconfig_routing_ospf_vlinks_names_get;
    static constexpr auto vlinks_search = ZEXconfig_routing_ospf_vlinks_search;
    static constexpr auto vlinks_create = ZEXconfig_routing_ospf_vlinks_create;
    static constexpr auto vlinks_alloc = ZEXconfig_routing_ospf_vlinks_alloc;
};
struct Vlinks3 {
    static constexpr const OspfVersion &ver = kOspf3;
    static constexpr const char *vlinks_build = "routing_ipv6_ospf_vlinks_ref_init", *vlink_build = "routing_ipv6_ospf_vlink_ref_init";
    static constexpr auto vlinks_ref = ZEXconfig_routing_ipv6_ospf_vlinks_reflection_init;
    static constexpr auto vlink_ref = ZEXconfig_routing_ipv6_ospf_vlink_reflection_init;
    static constexpr auto vlink_init = ZEXconfig_init_routing_ipv6_ospf_vlink;
    static constexpr auto check_vlink = ZEXconfig_check_routing_ipv6_ospf_vlink;
    static constexpr auto auth_text = ZEXconfig_routing_ipv6_ospf_vlink_auth_algorithm_stringize;
    static constexpr auto auth_parse = ZEXconfig_routing_ipv6_ospf_vlink_auth_algorithm_parse;
    static constexpr auto check_auth = ZEXconfig_check_routing_ipv6_ospf_vlink_auth_algorithm;
    static constexpr auto check_key_chain = ZEXconfig_check_routing_ipv6_ospf_vlink_key_chain;
    static constexpr auto name_get = ZEXconfig_routing_ipv6_ospf_vlink_name_get;
    static constexpr auto name_set = ZEXconfig_routing_ipv6_ospf_vlink_name_set;
    static constexpr auto vlinks_names = ZEXconfig_routing_ipv6_ospf_vlinks_names_get;
    static constexpr auto vlinks_search = ZEXconfig_routing_ipv6_ospf_vlinks_search;
    static constexpr auto vlinks_create = ZEXconfig_routing_ipv6_ospf_vlinks_create;
    static constexpr auto vlinks_alloc = ZEXconfig_routing_ipv6_ospf_vlinks_alloc;
};

template <class V>
void vlinks_init(void *o, void *parent, const char *fn) {
    init_inline_list<Vlinks>(o, parent, V::ver.vlinks, V::vlinks_ref, V::vlink_init, fn, __LINE__);
}

template <class V>
void vlink_init(void *o, void *parent, const char *fn) {
    if (!init_element(o, parent, V::ver.vlink, V::vlink_ref, fn, __LINE__)) return;
    auto *v = static_cast<Vlink *>(o);
    ZEXconfig_dot_decimal_t rid;
    ZEXconfig_init_dot_decimal(&rid);
    memcpy(&v->router_id, &rid, sizeof rid);
    v->instance = -1;
    v->process = 0;
    memset(v->vrf, 0, sizeof v->vrf);
    v->enable = 0;
    v->hello_interval = kHello;
    v->retransmit_interval = kRetransmit;
    v->dead_interval = kDead;
    v->wait_interval = kWait;
    v->auth_algorithm = kAuthNone;
    ZEXconfig_init_password(&v->auth_key);
}

int auth_algorithm_check(void *root, void *vlink, const void *value, uint32_t size, ZEXobject_error_description *err,
                         const char *fn) {
    return zex::boundary(fn, -1, err, {}, [&]() -> int {
        if (!given(fn, __LINE__, {{vlink, "o"}})) return -1;
        auto *v = static_cast<Vlink *>(vlink);
        const std::string chain = field(v->auth_key_chain);
        return ZEXconfig_routing_common_check_ospf_vlink_auth_algorithm(root, vlink, value, size, err, &v->auth_key, chain.c_str());
    });
}
int key_chain_check(void *root, void *vlink, const void *value, uint32_t size, ZEXobject_error_description *err,
                    const char *fn) {
    if (!given(fn, __LINE__, {{vlink, "o"}})) return -1;
    return ZEXconfig_routing_common_check_ospf_vlink_key_chain(root, vlink, value, size, err,
                                                               static_cast<const Vlink *>(vlink)->auth_algorithm);
}

// The enabled links of the version's list of that process through that area.
template <class V>
int check_vlinks(ZEXconfigs *cfgs, uint32_t process, uint32_t area, ZEXobject_error_description *err, const char *fn) {
    if (!given(fn, __LINE__, {{cfgs, "cfgs"}, {err, "err"}})) return -1;
    for (Vlink &v : ZEXconfig_routing_ospf_vlinks_of(&cfgs->candidate, V::ver.ip_version)->element)
        if (ZEXobject_in_use(&v) && v.process == process && dot(v.area) == area && V::check_vlink(cfgs, &v, err) != 0) return -1;
    return 0;
}

int check_vlink(uint32_t ip_version, ZEXconfigs *cfgs, void *vlink, ZEXobject_error_description *err, const char *fn) {
    if (!given(fn, __LINE__, {{cfgs, "cfgs"}, {vlink, "o"}, {err, "err"}})) return -1;
    auto *v = static_cast<Vlink *>(vlink);
    if (!ZEXobject_in_use(v) || !v->enable) return 0;
    if (value_guard(fn, __LINE__, &cfgs->candidate, v, &v->enable, sizeof v->enable, err) < 0)
        return log_dbg(fn, ip_version == kV6 ? "ZEXconfig_check_routing_ipv6_ospf_vlink_enable failed"
                                             : "ZEXconfig_check_ospf_vlink_enable failed");
    return ZEXconfig_routing_common_ospf_check_vlink(&cfgs->candidate, v, err, ip_version);
}

template <class V>
int vrf_users(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user, const char *fn) {
    return zex::boundary(fn, -1, [&]() -> int {
        if (!given(fn, __LINE__, {{root, "root"}, {vrf, "vrf"}, {user, "user"}})) return -1;
        return vrf_user(ZEXconfig_routing_ospf_vlinks_of_const(root, V::ver.ip_version), vrf, user, [&](const Vlink &v, ZEXconfig_vrf_user_t &u) {
            const char *name = V::name_get(&v);
            snprintf(u.text[0], sizeof u.text[0], "%s", name ? name : "");
            return name != nullptr;
        });
    });
}

int vlinks_alloc(void *list, const char *name, const char *fn) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    return zex::og::first_free(static_cast<const Vlinks *>(list));
}

int enable_check(void *root, void *vlink, const void *value, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    return value_guard(fn, __LINE__, root, vlink, value, size, err) < 0 ? -1 : 0;
}

template <class V>
int vlink_reset(void *vlink, void *root, ZEXobject_error_description *err, const char *fn) {
    if (!given(fn, __LINE__, {{vlink, "o"}, {root, "root"}, {err, "err"}})) return -1;
    return zex::core::reset_node(vlink, root, err, V::ver.vlink, V::vlink_init, fn);
}

// ---- The declarations of one version ---------------------------------------------

template <class V>
constexpr zex::AttrDecl vlink_attrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Vlink, enable), "enable").element_switch(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Vlink, hello_interval), "hello-interval"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Vlink, retransmit_interval), "retransmit-interval"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Vlink, dead_interval), "dead-interval"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Vlink, wait_interval), "wait-interval"),
    zex::enumeration(ZEX_FIELD(Vlink, auth_algorithm), "authentication-algorithm", V::auth_text, V::auth_parse)
        .dflt(0)
        .with_check(V::check_auth),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(Vlink, auth_key), "authentication-key"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Vlink, auth_key_chain), "authentication-key-chain")
        .with_check(V::check_key_chain)
        .reference(),
};
template <class V>
constexpr zex::NodeDecl vlink_decl = zex::leaf(V::vlink_build, vlink_attrs<V>);
template <class V>
constexpr zex::NodeDecl vlinks_decl = keyed_list<V::vlinks_search, V::vlinks_alloc>(
    V::vlinks_build, ZEXCONFIG_ROUTING_OSPF_VLINKS_CNT,
    zex::ElementDecl{sizeof(Vlink), V::vlink_ref, V::name_get, V::name_set, nullptr}, V::vlinks_names, V::vlinks_create);

}  // namespace

// The entry points of both versions, each beside its twin.
extern "C" {

ZEX_REFLECTION_INIT(routing_ospf_vlinks, vlinks_decl<Vlinks2>)
ZEX_REFLECTION_INIT(routing_ipv6_ospf_vlinks, vlinks_decl<Vlinks3>)
ZEX_REFLECTION_INIT(routing_ospf_vlink, vlink_decl<Vlinks2>)
ZEX_REFLECTION_INIT(routing_ipv6_ospf_vlink, vlink_decl<Vlinks3>)

void ZEXconfig_init_routing_ospf_vlinks(void *o, void *p) { vlinks_init<Vlinks2>(o, p, __func__); }
void ZEXconfig_init_routing_ipv6_ospf_vlinks(void *o, void *p) { vlinks_init<Vlinks3>(o, p, __func__); }
void ZEXconfig_init_routing_ospf_vlink(void *o, void *p) { vlink_init<Vlinks2>(o, p, __func__); }
void ZEXconfig_init_routing_ipv6_ospf_vlink(void *o, void *p) { vlink_init<Vlinks3>(o, p, __func__); }

int ZEXconfig_routing_ospf_vlink_auth_algorithm_parse(const char *text, uint32_t *value) {
    return ZEXconfig_routing_common_ospf_vlink_auth_algorithm_parse(text, value);
}
int ZEXconfig_routing_ipv6_ospf_vlink_auth_algorithm_parse(const char *text, uint32_t *value) {
    return ZEXconfig_routing_common_ospf_vlink_auth_algorithm_parse(text, value);
}
const char *ZEXconfig_routing_ospf_vlink_auth_algorithm_stringize(uint32_t value) {
    return ZEXconfig_routing_common_ospf_vlink_auth_algorithm_stringize(value);
}
const char *ZEXconfig_routing_ipv6_ospf_vlink_auth_algorithm_stringize(uint32_t value) {
    return ZEXconfig_routing_common_ospf_vlink_auth_algorithm_stringize(value);
}

int ZEXconfig_routing_ospf_vlinks_search(void *list, const char *name, void *root) {
    return ZEXconfig_routing_common_ospf_vlinks_search_vlink(list, name, root, kV4);
}
int ZEXconfig_routing_ipv6_ospf_vlinks_search(void *list, const char *name, void *root) {
    return ZEXconfig_routing_common_ospf_vlinks_search_vlink(list, name, root, kV6);
}
int ZEXconfig_routing_ospf_vlinks_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_ospf_vlinks_create_vlink(list, name, root, err, kV4);
}
int ZEXconfig_routing_ipv6_ospf_vlinks_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return ZEXconfig_routing_common_ospf_vlinks_create_vlink(list, name, root, err, kV6);
}
int ZEXconfig_routing_ospf_vlinks_alloc(void *list, const char *name, void *) { return vlinks_alloc(list, name, __func__); }
int ZEXconfig_routing_ipv6_ospf_vlinks_alloc(void *list, const char *name, void *) { return vlinks_alloc(list, name, __func__); }
int ZEXconfig_routing_ospf_vlinks_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                            uint32_t *length) {
    return ZEXconfig_routing_common_ospf_vlinks_names_get(root, list, filter, buffer, size, length);
}
int ZEXconfig_routing_ipv6_ospf_vlinks_names_get(void *root, void *list, const char *filter, char **buffer, uint32_t *size,
                                                 uint32_t *length) {
    return ZEXconfig_routing_common_ospf_vlinks_names_get(root, list, filter, buffer, size, length);
}
const char *ZEXconfig_routing_ospf_vlink_name_get(const void *vlink) { return ZEXconfig_routing_common_ospf_vlink_name_get(vlink, kV4); }
const char *ZEXconfig_routing_ipv6_ospf_vlink_name_get(const void *vlink) {
    return ZEXconfig_routing_common_ospf_vlink_name_get(vlink, kV6);
}
int ZEXconfig_routing_ospf_vlink_name_set(void *vlink, const char *name) {
    return ZEXconfig_routing_common_ospf_vlink_name_set(vlink, name, kV4);
}
int ZEXconfig_routing_ipv6_ospf_vlink_name_set(void *vlink, const char *name) {
    return ZEXconfig_routing_common_ospf_vlink_name_set(vlink, name, kV6);
}

int ZEXconfig_check_routing_ospf_vlink_auth_algorithm(void *root, void *vlink, const void *value, uint32_t size,
                                                      ZEXobject_error_description *err) {
    return auth_algorithm_check(root, vlink, value, size, err, __func__);
}
int ZEXconfig_check_routing_ipv6_ospf_vlink_auth_algorithm(void *root, void *vlink, const void *value, uint32_t size,
                                                           ZEXobject_error_description *err) {
    return auth_algorithm_check(root, vlink, value, size, err, __func__);
}
int ZEXconfig_check_routing_ospf_vlink_key_chain(void *root, void *vlink, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err) {
    return key_chain_check(root, vlink, value, size, err, __func__);
}
int ZEXconfig_check_routing_ipv6_ospf_vlink_key_chain(void *root, void *vlink, const void *value, uint32_t size,
                                                      ZEXobject_error_description *err) {
    return key_chain_check(root, vlink, value, size, err, __func__);
}
int ZEXconfig_check_routing_ospf_vlink_enable(void *root, void *vlink, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    return enable_check(root, vlink, value, size, err, __func__);
}
int ZEXconfig_check_routing_ipv6_ospf_vlink_enable(void *root, void *vlink, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err) {
    return enable_check(root, vlink, value, size, err, __func__);
}

int ZEXconfig_check_routing_ospf_vlinks(ZEXconfigs *cfgs, uint32_t process, uint32_t area, ZEXobject_error_description *err) {
    return check_vlinks<Vlinks2>(cfgs, process, area, err, __func__);
}
int ZEXconfig_check_routing_ipv6_ospf_vlinks(ZEXconfigs *cfgs, uint32_t process, uint32_t area,
                                             ZEXobject_error_description *err) {
    return check_vlinks<Vlinks3>(cfgs, process, area, err, __func__);
}
int ZEXconfig_check_routing_ospf_vlink(ZEXconfigs *cfgs, void *vlink, ZEXobject_error_description *err) {
    return check_vlink(kV4, cfgs, vlink, err, __func__);
}
int ZEXconfig_check_routing_ipv6_ospf_vlink(ZEXconfigs *cfgs, void *vlink, ZEXobject_error_description *err) {
    return check_vlink(kV6, cfgs, vlink, err, __func__);
}
int ZEXconfig_routing_ospf_vlink_default(void *vlink, void *root, ZEXobject_error_description *err, uint32_t) {
    return vlink_reset<Vlinks2>(vlink, root, err, __func__);
}
int ZEXconfig_routing_ipv6_ospf_vlink_default(void *vlink, void *root, ZEXobject_error_description *err, uint32_t) {
    return vlink_reset<Vlinks3>(vlink, root, err, __func__);
}
int ZEXconfig_vrf_users_ospf_vlinks(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user) {
    return vrf_users<Vlinks2>(root, vrf, user, __func__);
}
int ZEXconfig_vrf_users_ipv6_ospf_vlinks(const void *root, const char *vrf, struct ZEXconfig_vrf_user *user) {
    return vrf_users<Vlinks3>(root, vrf, user, __func__);
}


ZEXconfig_routing_ospf_vlinks_t *ZEXconfig_routing_ospf_vlinks_of(void *root, uint32_t ip_version) {
    return const_cast<Vlinks *>(ZEXconfig_routing_ospf_vlinks_of_const(root, ip_version));
}
const ZEXconfig_routing_ospf_vlinks_t *ZEXconfig_routing_ospf_vlinks_of_const(const void *root, uint32_t ip_version) {
    if (!root) return nullptr;
    const ZEXconfig_routing_t &r = as_root(root)->routing;
    return by_version<Vlinks>(ip_version, r.ospf_vlinks, r.ipv6_ospf_vlinks);
}

int ZEXconfig_routing_common_ospf_vlink_auth_algorithm_parse(const char *text, uint32_t *value) {
    if (!given(__func__, __LINE__, {{text, "str"}, {value, "data"}})) return -1;
    if (ZEXconfig_enum_parse(&kAuthT, text, value) == 0) return 0;
    *value = 0;
    ZEX_LOG_ERR("<%s> unknown algorithm: '%s'", __func__, text);
    return -1;
}
const char *ZEXconfig_routing_common_ospf_vlink_auth_algorithm_stringize(uint32_t value) {
    if (const char *t = ZEXconfig_enum_stringize(&kAuthT, value)) return t;
    if (value) ZEX_LOG_ERR("<%s> unknown algorithm: '%d'", __func__, static_cast<int>(value));
    return nullptr;
}
const char *ZEXconfig_routing_common_ospf_vlink_name_get(const void *vlink, uint32_t ip_version) {
    return zex::boundary<const char *>(__func__, nullptr, [&]() -> const char * {
        static char name[104];
        if (!given("ZEXconfig_routing_common_ospf_vlink_name_get", __LINE__, {{vlink, "o"}})) return nullptr;
        if (!ospf_version(ip_version, "ZEXconfig_routing_common_ospf_vlink_name_get")) return nullptr;
        const auto *v = static_cast<const Vlink *>(vlink);
        const std::string area = dotted(dot(v->area)), rid = dotted(dot(v->router_id)), vrf = field(v->vrf);
        if (area.empty() || rid.empty()) return log_err("ZEXconfig_routing_common_ospf_vlink_name_get", "ZEXconfig_dot_decimal_stringize failed"), nullptr;
        int n = snprintf(name, sizeof name, "virtual-link %d %s %s %d", static_cast<int>(v->process), area.c_str(), rid.c_str(),
                         v->instance);
        if (n > 0 && !vrf.empty()) n += snprintf(name + n, sizeof name - static_cast<size_t>(n), " vrf %s", vrf.c_str());
        return n > 0 && static_cast<size_t>(n) < sizeof name ? name : nullptr;
    });
}

int ZEXconfig_routing_common_ospf_vlink_name_set(void *vlink, const char *name, uint32_t ip_version) {
    if (!given(__func__, __LINE__, {{vlink, "o"}, {name, "name"}})) return -1;
    if (!ospf_version(ip_version, __func__)) return -1;
    Key k;
    if (scan_key(name, k) < 4) return -1;
    if (!parses(k)) return log_err(__func__, "ZEXconfig_dot_decimal_parse failed");
    if (k.instance != -1 && (k.instance < 0 || k.instance > kInstanceMax))
        return ZEXlog_out_of_range(__func__, __LINE__, "instance", 0, k.instance, kInstanceMax), -1;
    auto *v = static_cast<Vlink *>(vlink);
    memcpy(&v->router_id, &k.rid, sizeof k.rid);
    v->instance = k.instance;
    v->process = static_cast<uint32_t>(k.process);
    memcpy(&v->area, &k.area, sizeof k.area);
    zex::og::copy_cut(v->vrf, k.vrf);
    return 0;
}

int ZEXconfig_routing_common_ospf_vlinks_search_vlink(void *list, const char *name, void *root, uint32_t ip_version) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    (void)root;
    if (!ospf_version(ip_version, __func__)) return -1;
    Key k;
    if (scan_key(name, k) < 4 || !parses(k)) return -1;
    if (!ZEXconfig_dot_decimal_is_valid_router_id(&k.rid)) return log_dbg(__func__, "Router ID is not valid");
    return zex::og::find(static_cast<const Vlinks *>(list), [&](const Vlink &v) {
        return dot(v.router_id) == k.rid && v.instance == k.instance && v.process == static_cast<uint32_t>(k.process) &&
               dot(v.area) == k.area && same_vrf(v.vrf, k.vrf);
    });
}

int ZEXconfig_routing_common_ospf_vlinks_create_vlink(void *list, const char *name, void *root,
                                                      ZEXobject_error_description *err, uint32_t ip_version) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    if (!ospf_version(ip_version, __func__)) return -1;
    Key k;
    if (scan_key(name, k) < 4) return zex::err::write(err, "wrong format: '%s'\n", name), -1;
    if (ZEXconfig_dot_decimal_parse(k.rid_text, &k.rid) != 0) return zex::err::write(err, "wrong network format: '%s'", k.rid_text), -1;
    if (ZEXconfig_dot_decimal_parse(k.area_text, &k.area) != 0)
        return zex::err::write(err, "wrong network format: '%s'", k.area_text), -1;
    if (!ZEXconfig_dot_decimal_is_valid_router_id(&k.rid)) return zex::err::write(err, "Router ID is not valid"), -1;
    if (k.area == 0) return zex::err::write(err, "Virtual link cannot be created in backbone area"), -1;
    if (k.process == 0) return zex::err::write(err, "wrong ospf id '%d'", 0), -1;
    return zex::og::take_inline<Vlinks>(list, name, root, err, "Maximum number of virtual links: %d, delete some first", __func__,
                                        __LINE__);
}

int ZEXconfig_routing_common_ospf_vlinks_names_get(void *root, void *list, const char *filter, char **buffer,
                                                   uint32_t *size, uint32_t *length) {
    if (!given(__func__, __LINE__, {{list, "o"}, {filter, "str"}, {buffer, "buff_str"}, {size, "buff_size"}, {length, "buff_curr_size"}}))
        return -1;
    (void)root;
    int process = 0;
    char area_text[16] = {}, vrf[32] = {};
    if (zex::core::KeyScan(filter).num(process).word(area_text).word(vrf).result() < 2) return log_dbg(__func__, "sscanf failed");
    ZEXconfig_dot_decimal_t area;
    if (ZEXconfig_dot_decimal_parse(area_text, &area) != 0) return log_err(__func__, "ZEXconfig_dot_decimal_parse failed");
    for (const Vlink &v : static_cast<const Vlinks *>(list)->element) {
        if (!ZEXobject_in_use(&v) || v.process != static_cast<uint32_t>(process) || dot(v.area) != area || !same_vrf(v.vrf, vrf)) continue;
        if (ZEXconfig_buffer_add(buffer, size, length, dotted(dot(v.router_id)).c_str()) != 0) return -1;
    }
    return 0;
}

// ---- Checks ------------------------------------------------------------------------------

int ZEXconfig_routing_common_check_ospf_vlink_auth_algorithm(void *root, void *vlink, const void *value, uint32_t size,
                                                             ZEXobject_error_description *err, const void *key,
                                                             const char *key_chain) {
    const int go = value_guard(__func__, __LINE__, root, vlink, value, size, err);
    if (go <= 0) return go;
    switch (const uint32_t algorithm = zex::core::u32_of(value)) {
        case kAuthNone: return 0;
        case kAuthMd5:
            if (key_chain && key_chain[0]) return 0;
            return zex::err::write(err, "check 'authentication key-chain': not configured"), -1;
        case kAuthCleartext: {
            ZEXconfig_password_t empty;
            ZEXconfig_init_password(&empty);
            if (key && ZEXconfig_password_cmp(key, &empty) != 0) return 0;
            return zex::err::write(err, "check 'authentication key': not configured"), -1;
        }
        default: ZEX_LOG_ERR("<%s> unknown algorithm: '%d'", __func__, static_cast<int>(algorithm)); return -1;
    }
}

int ZEXconfig_routing_common_check_ospf_vlink_key_chain(void *root, void *vlink, const void *value, uint32_t size,
                                                        ZEXobject_error_description *err, uint32_t algorithm) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = value_guard("ZEXconfig_routing_common_check_ospf_vlink_key_chain", __LINE__, root, vlink, value, size, err);
        if (go < 0) return -1;
        if (go == 0) {
            if (algorithm != kAuthMd5) return 0;
            return zex::err::write(err, "check 'key chain': unset 'authentication algorithm md5' first"), -1;
        }
        const std::string name(static_cast<const char *>(value), strnlen(static_cast<const char *>(value), size));
        return ZEXconfig_routing_common_check_isis_key_chain(root, name.c_str(), err);
    });
}

int ZEXconfig_routing_common_ospf_check_vlink(const void *root, const void *vlink, ZEXobject_error_description *err,
                                              uint32_t ip_version) {
    if (!given(__func__, __LINE__, {{root, "root"}, {vlink, "o"}, {err, "err"}})) return -1;
    if (!ospf_version(ip_version, __func__)) return -1;
    const auto *v = static_cast<const Vlink *>(vlink);
    if (ZEXconfig_routing_ospf_get_areas_count(ZEXconfig_routing_ospf_areas_of_const(root, ip_version), v->process, v->vrf,
                                               ip_version) >= 2)
        return 0;
    return zex::err::write(err, "Virtual link cannot be created on single area OSPF process"), -1;
}

}  // extern "C"
