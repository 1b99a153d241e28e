// RADIUS server profiles: four named groups of up to eight RADIUS servers,
// each member keyed by its server's "IP [VRF]" text.
#include <cstdio>
#include <cstring>

#include "core/key_scan.hpp"
#include "error_record.hpp"
#include "lh.h"
#include "zex_syslog.h"
#include "zexobject_decl.hpp"
#include "zexconfig/access.h"
#include "subscriber/profile_lists.hpp"

using namespace zex::sub;

namespace {

using Profiles = ZEXconfig_access_radius_profiles_t;
using Profile = ZEXconfig_access_radius_profile_t;
using Members = ZEXconfig_access_radius_profile_servers_t;
using Member = ZEXconfig_access_radius_profile_server_t;

// A member key split into its address and VRF words; words after the second
// are ignored. Words longer than their fields are not keys of this format.
struct Key {
    char address[48] = {};
    char vrf[32] = {};
};
bool split_key(const char *text, Key &k) {
    return zex::core::KeyScan(text).word(k.address).word(k.vrf).count() >= 1;
}

// The address and VRF of a key: false (logged) when the key is malformed or
// its address does not parse; the address text of the second log line is
// the whole key (search) or the address word (create).
bool parse_key(const char *text, Key &k, network_ip_address_t &a, const char *malformed, bool whole, const char *fn) {
    if (!split_key(text, k)) {
        ZEX_LOG_ERR("<%s> radius server %s 'IP [VRF]'", fn, malformed);
        return false;
    }
    network_ip_address_init(&a);
    if (network_ip_parse_address(k.address, &a) == 0) return true;
    ZEX_LOG_ERR("<%s> cannot parse ip address '%s'", fn, whole ? text : k.address);
    return false;
}

bool same_server(const network_ip_address_t &a1, const char *vrf1, const network_ip_address_t &a2, const char *vrf2) {
    return network_ip_address_cmp(&a1, &a2) == 0 && lh_netns_eq(vrf1, vrf2);
}

constexpr zex::NodeDecl kMemberDecl = zex::leaf("access_radius_profile_server_ref_init", {});
constexpr zex::NodeDecl kMembersDecl = zex::list(
    "access_radius_profile_servers_ref_init", ZEXobject_kind_list, ZEXCONFIG_RADIUS_PROFILE_SERVERS_CNT,
    zex::ElementDecl{sizeof(Member), ZEXconfig_access_radius_profile_server_reflection_init,
                     ZEXconfig_access_radius_profile_server_name_get, ZEXconfig_access_radius_profile_server_name_set},
    zex::Callbacks{.search = ZEX_SUB_SEARCH_CB(ZEXconfig_access_radius_profile_servers_search),
                   .create = ZEXconfig_access_radius_profile_servers_create,
                   .alloc = ZEX_SUB_SEARCH_CB(ZEXconfig_access_radius_profile_servers_alloc)});
constexpr zex::AttrDecl kProfileAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Profile, description), "description"),
};
constexpr zex::ChildDecl kProfileChildren[] = {
    zex::child(ZEX_FIELD(Profile, servers), "servers", ZEXconfig_access_radius_profile_servers_reflection_init),
};
constexpr zex::NodeDecl kProfileDecl = zex::map("access_radius_profile_ref_init", kProfileAttrs, kProfileChildren);
constexpr zex::NodeDecl kProfilesDecl = zex::list(
    "access_radius_profiles_ref_init", ZEXobject_kind_list, ZEXCONFIG_RADIUS_PROFILES_CNT,
    zex::ElementDecl{sizeof(Profile), ZEXconfig_access_radius_profile_reflection_init,
                     ZEXconfig_access_radius_profile_name_get, ZEXconfig_access_radius_profile_name_set},
    zex::Callbacks{.search = ZEX_SUB_SEARCH_CB(ZEXconfig_access_radius_profiles_search),
                   .create = ZEXconfig_access_radius_profiles_create,
                   .alloc = ZEX_SUB_SEARCH_CB(ZEXconfig_access_radius_profiles_alloc)});

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(access_radius_profiles, kProfilesDecl)
ZEX_REFLECTION_INIT(access_radius_profile, kProfileDecl)
ZEX_REFLECTION_INIT(access_radius_profile_servers, kMembersDecl)
ZEX_REFLECTION_INIT(access_radius_profile_server, kMemberDecl)

void ZEXconfig_init_access_radius_profiles(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_radius_profiles, ZEXconfig_access_radius_profiles_reflection_init,
                          __func__, __LINE__))
        return;
    for (Profile &p : static_cast<Profiles *>(o)->element) ZEXconfig_init_access_radius_profile(&p, o);
}

void ZEXconfig_init_access_radius_profile(void *o, void *parent) {
    auto *p = zex::og::init_named<Profile>(o, parent, ZEXconfig_type__access_radius_profile,
                                           ZEXconfig_access_radius_profile_reflection_init, __func__, __LINE__);
    if (p) ZEXconfig_init_access_radius_profile_servers(&p->servers, p);
}

void ZEXconfig_init_access_radius_profile_servers(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_radius_profile_servers,
                          ZEXconfig_access_radius_profile_servers_reflection_init, __func__, __LINE__))
        return;
    for (Member &m : static_cast<Members *>(o)->element) ZEXconfig_init_access_radius_profile_server(&m, o);
}

void ZEXconfig_init_access_radius_profile_server(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_radius_profile_server,
                          ZEXconfig_access_radius_profile_server_reflection_init, __func__, __LINE__, false))
        return;
    auto *m = static_cast<Member *>(o);
    network_ip_address_init(&m->address);
    memset(m->vrf, 0, sizeof m->vrf);
}

int ZEXconfig_access_radius_profiles_search(void *list, const char *name, void *root) {
    return zex::og::search_name<Profiles>(list, name, root, __func__, __LINE__);
}

int ZEXconfig_access_radius_profiles_alloc(void *list, const char *, void *) {
    return alloc_slot<Profiles>(list, __func__, __LINE__);
}

int ZEXconfig_access_radius_profiles_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::og::take_inline<Profiles>(list, name, root, err,
                                          "Maximum number of RADIUS servers profiles: %d, delete some first", __func__,
                                          __LINE__);
}

const char *ZEXconfig_access_radius_profile_name_get(const void *o) {
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    return zex::og::text_or_null(static_cast<const Profile *>(o)->name);
}

int ZEXconfig_access_radius_profile_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    return put_name(static_cast<Profile *>(o)->name, name, __func__, __LINE__);
}

int ZEXconfig_access_radius_profile_servers_search(void *list, const char *key, void *root) {
    if (!given(__func__, __LINE__, {{list, "o"}, {key, "name"}, {root, "root"}})) return -1;
    Key k;
    network_ip_address_t a;
    if (!parse_key(key, k, a, "is not format", true, __func__)) return -1;
    return zex::og::find(static_cast<const Members *>(list),
                         [&](const Member &m) { return same_server(m.address, m.vrf, a, k.vrf); });
}

int ZEXconfig_access_radius_profile_servers_alloc(void *list, const char *, void *) {
    return alloc_slot<Members>(list, __func__, __LINE__);
}

int ZEXconfig_access_radius_profile_servers_create(void *list, const char *key, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "o"}, {key, "name"}, {root, "root"}, {err, "err"}})) return -1;
    Key k;
    network_ip_address_t a;
    if (!parse_key(key, k, a, "not format", false, __func__)) return -1;
    if (ZEXconfig_access_radius_servers_search(&as_root(root)->access.radius_servers, key, root, err) < 0) return zex::err::write(err, "RADIUS server does not exist"), -1;
    return zex::og::take_inline<Members>(list, key, root, err,
                                         "Maximum number of RADIUS servers in profile: %d, delete some first", __func__,
                                         __LINE__);
}

const char *ZEXconfig_access_radius_profile_server_name_get(const void *o) {
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    static char buf[78];
    const auto *m = static_cast<const Member *>(o);
    network_ip_address_t a;
    memcpy(&a, &m->address, sizeof a);
    char text[46];
    if (network_ip_stringize_address(&a, text, sizeof text) != 0) {
        ZEX_LOG_ERR("<%s> cannot stringize ip address", __func__);
        return nullptr;
    }
    const int n = m->vrf[0] ? snprintf(buf, sizeof buf, "%s %.*s", text, static_cast<int>(sizeof m->vrf), m->vrf)
                            : snprintf(buf, sizeof buf, "%s", text);
    return n < 0 || static_cast<size_t>(n) >= sizeof buf ? nullptr : buf;
}

int ZEXconfig_access_radius_profile_server_name_set(void *o, const char *key) {
    if (!given(__func__, __LINE__, {{o, "o"}, {key, "name"}})) return -1;
    Key k;
    if (!split_key(key, k)) {
        ZEX_LOG_ERR("<%s> radius server not format 'IP [VRF]'", __func__);
        return -1;
    }
    auto *m = static_cast<Member *>(o);
    network_ip_address_t a;
    network_ip_address_init(&a);
    network_ip_parse_address(k.address, &a);
    memcpy(&m->address, &a, sizeof a);
    zex::og::copy_cut(m->vrf, k.vrf);
    return 0;
}

int ZEXconfig_access_radius_profiles_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_list<Profiles>(o, root, err, ZEXconfig_type__access_radius_profiles, ZEXconfig_access_radius_profile_default,
                                __func__, __LINE__);
}

int ZEXconfig_access_radius_profile_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_element(o, root, err, ZEXconfig_type__access_radius_profile, ZEXconfig_init_access_radius_profile, __func__,
                         __LINE__);
}

int ZEXconfig_access_radius_profile_servers_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_list<Members>(o, root, err, ZEXconfig_type__access_radius_profile_servers,
                               ZEXconfig_access_radius_profile_server_default, __func__, __LINE__);
}

int ZEXconfig_access_radius_profile_server_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_element(o, root, err, ZEXconfig_type__access_radius_profile_server,
                         ZEXconfig_init_access_radius_profile_server, __func__, __LINE__);
}

// A VRF is used while a profile names a RADIUS server in it.
int ZEXconfig_vrf_users_radius_profile_servers(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    const auto *profiles = reinterpret_cast<const Profiles *>(as_root(root)->access.radius_profiles);
    for (const Profile &p : profiles->element) {
        if (!ZEXobject_in_use(&p)) continue;
        for (const Member &m : p.servers.element) {
            if (!ZEXobject_in_use(&m) || !m.vrf[0] || !lh_netns_eq(m.vrf, vrf)) continue;
            memcpy(user->vrf, m.vrf, sizeof user->vrf - 1);
            user->vrf[sizeof user->vrf - 1] = 0;
            snprintf(user->text[0], sizeof user->text[0], "%.*s", static_cast<int>(sizeof p.name), p.name);
            network_ip_address_t a;
            memcpy(&a, &m.address, sizeof a);
            if (network_ip_stringize_address(&a, user->text[1], sizeof user->text[1]) != 0) {
                ZEX_LOG_ERR("<%s> cannot stringize ip address", __func__);
                return -1;
            }
            return 1;
        }
    }
    return 0;
}

}  // extern "C"
