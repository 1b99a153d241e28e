// Dynamic-authorization (DAS) servers: eight named listeners (port, VRF,
// clients group, shared key), and four DAS profiles naming up to eight of
// them each.
#include <cstring>
#include <string>

#include "error_record.hpp"
#include "lh.h"
#include "zex_syslog.h"
#include "zexobject_decl.hpp"
#include "core/check_common.hpp"
#include "zexconfig/objects.h"
#include "zexconfig/vrfs.h"
#include "subscriber/profile_lists.hpp"
#include "boundary.hpp"

using namespace zex::sub;

namespace {

using Servers = ZEXconfig_access_das_servers_t;
using Server = ZEXconfig_access_das_server_t;
using Profiles = ZEXconfig_access_das_profiles_t;
using Profile = ZEXconfig_access_das_profile_t;
using Members = ZEXconfig_access_das_profile_servers_t;
using Member = ZEXconfig_access_das_profile_server_t;

Servers *servers_of(void *root) { return reinterpret_cast<Servers *>(as_root(root)->access.das_servers); }

std::string name_of(const Server &s) { return std::string(s.name, strnlen(s.name, sizeof s.name)); }
std::string vrf_of(const Server &s) { return std::string(s.vrf, strnlen(s.vrf, sizeof s.vrf)); }

// The first other server in use listening on port in the VRF, or null.
const Server *clash(void *root, const Server &self, uint32_t port, const char *vrf) {
    const Servers *l = servers_of(root);
    const int i = zex::og::find(l, [&](const Server &s) {
        return s.port == port && lh_netns_eq(vrf_of(s).c_str(), vrf) && name_of(s) != name_of(self);
    });
    return i < 0 ? nullptr : &l->element[i];
}

// The clash message: the short form when the VRF named is the global one.
int clash_refusal(ZEXobject_error_description *err, const Server &self, uint32_t port, bool global, const char *vrf,
                  const Server &other) {
    if (global)
        zex::err::write(err, "check DAS-server %s: port %d is used by DAS-server %s", name_of(self).c_str(),
                        static_cast<int>(port), name_of(other).c_str());
    else
        zex::err::write(err, "check DAS-server %s: port %d and vrf %s is used by DAS-server %s", name_of(self).c_str(),
                        static_cast<int>(port), vrf, name_of(other).c_str());
    return -1;
}

// The key counts as configured once its stored text has a first character.
bool key_configured(const Server &s) { return reinterpret_cast<const uint8_t *>(&s.key)[4] != 0; }

constexpr zex::AttrDecl kServerAttrs[] = {
    zex::attr(ZEXOBJ_T_PORT, ZEX_FIELD(Server, port), "port").dflt(0).with_check(ZEXconfig_check_access_das_server_port),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Server, vrf), "vrf-instance")
        .with_check(ZEXconfig_check_access_das_server_vrf_instance),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Server, clients), "clients")
        .with_check(ZEXconfig_check_access_das_server_clients)
        .reference(),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(Server, key), "key"),
};
constexpr zex::NodeDecl kServerDecl = zex::leaf("access_das_server_ref_init", kServerAttrs);
constexpr zex::NodeDecl kServersDecl = zex::list(
    "access_das_servers_ref_init", ZEXobject_kind_list, ZEXCONFIG_DAS_SERVERS_CNT,
    zex::ElementDecl{sizeof(Server), ZEXconfig_access_das_server_reflection_init, ZEXconfig_access_das_server_name_get,
                     ZEXconfig_access_das_server_name_set},
    zex::Callbacks{.search = ZEX_SUB_SEARCH_CB(ZEXconfig_access_das_servers_search),
                   .create = ZEXconfig_access_das_servers_create,
                   .alloc = ZEX_SUB_SEARCH_CB(ZEXconfig_access_das_servers_alloc)});

constexpr zex::NodeDecl kMemberDecl = zex::leaf("access_das_profile_server_ref_init", {});
constexpr zex::NodeDecl kMembersDecl = zex::list(
    "access_das_profile_servers_ref_init", ZEXobject_kind_list, ZEXCONFIG_DAS_PROFILE_SERVERS_CNT,
    zex::ElementDecl{sizeof(Member), ZEXconfig_access_das_profile_server_reflection_init,
                     ZEXconfig_access_das_profile_server_name_get, ZEXconfig_access_das_profile_server_name_set},
    zex::Callbacks{.search = ZEX_SUB_SEARCH_CB(ZEXconfig_access_das_profile_servers_search),
                   .create = ZEXconfig_access_das_profile_servers_create,
                   .alloc = ZEX_SUB_SEARCH_CB(ZEXconfig_access_das_profile_servers_alloc)});
constexpr zex::AttrDecl kProfileAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Profile, description), "description"),
};
constexpr zex::ChildDecl kProfileChildren[] = {
    zex::child(ZEX_FIELD(Profile, servers), "servers", ZEXconfig_access_das_profile_servers_reflection_init),
};
constexpr zex::NodeDecl kProfileDecl = zex::map("access_das_profile_ref_init", kProfileAttrs, kProfileChildren);
constexpr zex::NodeDecl kProfilesDecl = zex::list(
    "access_das_profiles_ref_init", ZEXobject_kind_list, ZEXCONFIG_DAS_PROFILES_CNT,
    zex::ElementDecl{sizeof(Profile), ZEXconfig_access_das_profile_reflection_init, ZEXconfig_access_das_profile_name_get,
                     ZEXconfig_access_das_profile_name_set},
    zex::Callbacks{.search = ZEX_SUB_SEARCH_CB(ZEXconfig_access_das_profiles_search),
                   .create = ZEXconfig_access_das_profiles_create,
                   .alloc = ZEX_SUB_SEARCH_CB(ZEXconfig_access_das_profiles_alloc)});

template <typename E>
const char *name_get(const void *o, const char *fn, int line) {
    if (!given(fn, line, {{o, "o"}})) return nullptr;
    return zex::og::text_or_null(static_cast<const E *>(o)->name);
}
template <typename E>
int name_set(void *o, const char *name, const char *fn, int line) {
    if (!given(fn, line, {{o, "o"}, {name, "name"}})) return -1;
    return put_name(static_cast<E *>(o)->name, name, fn, line);
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(access_das_servers, kServersDecl)
ZEX_REFLECTION_INIT(access_das_server, kServerDecl)
ZEX_REFLECTION_INIT(access_das_profiles, kProfilesDecl)
ZEX_REFLECTION_INIT(access_das_profile, kProfileDecl)
ZEX_REFLECTION_INIT(access_das_profile_servers, kMembersDecl)
ZEX_REFLECTION_INIT(access_das_profile_server, kMemberDecl)

void ZEXconfig_init_access_das_servers(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_das_servers, ZEXconfig_access_das_servers_reflection_init, __func__,
                          __LINE__))
        return;
    for (Server &s : static_cast<Servers *>(o)->element) ZEXconfig_init_access_das_server(&s, o);
}

void ZEXconfig_init_access_das_server(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_das_server, ZEXconfig_access_das_server_reflection_init, __func__,
                          __LINE__, false))
        return;
    auto *s = static_cast<Server *>(o);
    memset(s->name, 0, sizeof s->name);
    s->port = 0;
    memset(s->vrf, 0, sizeof s->vrf);
    memset(s->clients, 0, sizeof s->clients);
    ZEXconfig_init_password(&s->key);
}

void ZEXconfig_init_access_das_profiles(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_das_profiles, ZEXconfig_access_das_profiles_reflection_init,
                          __func__, __LINE__))
        return;
    for (Profile &p : static_cast<Profiles *>(o)->element) ZEXconfig_init_access_das_profile(&p, o);
}

void ZEXconfig_init_access_das_profile(void *o, void *parent) {
    auto *p = zex::og::init_named<Profile>(o, parent, ZEXconfig_type__access_das_profile,
                                           ZEXconfig_access_das_profile_reflection_init, __func__, __LINE__);
    if (p) ZEXconfig_init_access_das_profile_servers(&p->servers, p);
}

void ZEXconfig_init_access_das_profile_servers(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_das_profile_servers,
                          ZEXconfig_access_das_profile_servers_reflection_init, __func__, __LINE__))
        return;
    for (Member &m : static_cast<Members *>(o)->element) ZEXconfig_init_access_das_profile_server(&m, o);
}

void ZEXconfig_init_access_das_profile_server(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_das_profile_server,
                          ZEXconfig_access_das_profile_server_reflection_init, __func__, __LINE__, false))
        return;
    auto *m = static_cast<Member *>(o);
    memset(m->name, 0, sizeof m->name);
}

int ZEXconfig_access_das_servers_search(void *list, const char *name, void *root) {
    return zex::og::search_name<Servers>(list, name, root, __func__, __LINE__);
}
int ZEXconfig_access_das_servers_alloc(void *list, const char *, void *) { return alloc_slot<Servers>(list, __func__, __LINE__); }
int ZEXconfig_access_das_servers_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::og::take_inline<Servers>(list, name, root, err, "Maximum number of DAS servers: %d, delete some first",
                                         __func__, __LINE__);
}

int ZEXconfig_access_das_profiles_search(void *list, const char *name, void *root) {
    return zex::og::search_name<Profiles>(list, name, root, __func__, __LINE__);
}
int ZEXconfig_access_das_profiles_alloc(void *list, const char *, void *) { return alloc_slot<Profiles>(list, __func__, __LINE__); }
int ZEXconfig_access_das_profiles_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::og::take_inline<Profiles>(list, name, root, err, "Maximum number of DAS servers profiles: %d, delete some first",
                                          __func__, __LINE__);
}

int ZEXconfig_access_das_profile_servers_search(void *list, const char *name, void *root) {
    return zex::og::search_name<Members>(list, name, root, __func__, __LINE__);
}
int ZEXconfig_access_das_profile_servers_alloc(void *list, const char *, void *) {
    return alloc_slot<Members>(list, __func__, __LINE__);
}
int ZEXconfig_access_das_profile_servers_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    if (ZEXconfig_access_das_servers_search(servers_of(root), name, root) < 0)
        return zex::err::write(err, "DAS server '%s' does not exist", name), -1;
    return zex::og::take_inline<Members>(list, name, root, err, "Maximum number of DAS servers in profile: %d, delete some first",
                                         __func__, __LINE__);
}

const char *ZEXconfig_access_das_server_name_get(const void *o) { return name_get<Server>(o, __func__, __LINE__); }
int ZEXconfig_access_das_server_name_set(void *o, const char *name) { return name_set<Server>(o, name, __func__, __LINE__); }
const char *ZEXconfig_access_das_profile_name_get(const void *o) { return name_get<Profile>(o, __func__, __LINE__); }
int ZEXconfig_access_das_profile_name_set(void *o, const char *name) { return name_set<Profile>(o, name, __func__, __LINE__); }
const char *ZEXconfig_access_das_profile_server_name_get(const void *o) { return name_get<Member>(o, __func__, __LINE__); }
// A member name that does not fit its field is refused, never left
// unterminated (no DAS server has such a name).
int ZEXconfig_access_das_profile_server_name_set(void *o, const char *name) {
    return name_set<Member>(o, name, __func__, __LINE__);
}

int ZEXconfig_check_access_das_server_port(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int r = zex::core::value_args("ZEXconfig_check_access_das_server_port", __LINE__, root, o, ptr, size, err);
        if (r <= 0) return r;
        const auto &self = *static_cast<const Server *>(o);
        const uint32_t port = zex::core::u32_of(ptr);
        const std::string vrf = vrf_of(self);
        const Server *other = clash(root, self, port, vrf.c_str());
        return other ? clash_refusal(err, self, port, lh_netns_is_default(vrf.c_str()), vrf.c_str(), *other) : 0;
    });
}

int ZEXconfig_check_access_das_server_vrf_instance(void *root, void *o, const void *ptr, uint32_t size,
                                                   ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int r = zex::core::value_args("ZEXconfig_check_access_das_server_vrf_instance", __LINE__, root, o, ptr, size, err);
        if (r <= 0) return r;
        const auto &self = *static_cast<const Server *>(o);
        const std::string vrf(static_cast<const char *>(ptr), strnlen(static_cast<const char *>(ptr), size));
        const Server *other = clash(root, self, self.port, vrf.c_str());
        return other ? clash_refusal(err, self, self.port, lh_netns_is_default(vrf_of(*other).c_str()), vrf.c_str(), *other) : 0;
    });
}

int ZEXconfig_check_access_das_server_clients(void *root, void *o, const void *ptr, uint32_t size,
                                              ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int r = zex::core::value_args("ZEXconfig_check_access_das_server_clients", __LINE__, root, o, ptr, size, err);
        if (r <= 0) return r;
        const std::string group(static_cast<const char *>(ptr), strnlen(static_cast<const char *>(ptr), size));
        if (ZEXconfig_object_group_networks_search_network_by_name(&as_root(root)->object_group.networks, group.c_str(),
                                                                   root))
            return 0;
        return zex::err::write(err, "check DAS-server %s: object-group network %s does not exist",
                               name_of(*static_cast<const Server *>(o)).c_str(), group.c_str()),
               -1;
    });
}

int ZEXconfig_check_access_das_servers(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "cfg"}, {list, "data"}, {err, "err"}})) return -1;
    for (Server &s : static_cast<Servers *>(list)->element)
        if (ZEXobject_in_use(&s) && ZEXconfig_check_access_das_server(cfgs, &s, err) != 0) return -1;
    return 0;
}

int ZEXconfig_check_access_das_server(ZEXconfigs *cfgs, void *server, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!given("ZEXconfig_check_access_das_server", __LINE__, {{cfgs, "cfg"}, {server, "data"}, {err, "err"}})) return -1;
        const auto &s = *static_cast<const Server *>(server);
        if (!ZEXobject_in_use(&s)) return 0;
        if (!key_configured(s)) return zex::err::write(err, "Please specify password for DAS server %s", name_of(s).c_str()), -1;
        const std::string vrf = vrf_of(s);
        if (vrf.empty()) return 0;
        if (ZEXconfig_vrf_instance_is_exist(&cfgs->candidate.vrfs, vrf.c_str()) == 1) return 0;
        return zex::err::write(err, "check 'das server': VRF '%s' does not exist", vrf.c_str()), -1;
    });
}

int ZEXconfig_access_das_servers_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_list<Servers>(o, root, err, ZEXconfig_type__access_das_servers, ZEXconfig_access_das_server_default, __func__,
                               __LINE__);
}
int ZEXconfig_access_das_server_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_element(o, root, err, ZEXconfig_type__access_das_server, ZEXconfig_init_access_das_server, __func__, __LINE__);
}
int ZEXconfig_access_das_profiles_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_list<Profiles>(o, root, err, ZEXconfig_type__access_das_profiles, ZEXconfig_access_das_profile_default,
                                __func__, __LINE__);
}
int ZEXconfig_access_das_profile_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_element(o, root, err, ZEXconfig_type__access_das_profile, ZEXconfig_init_access_das_profile, __func__, __LINE__);
}
int ZEXconfig_access_das_profile_servers_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_list<Members>(o, root, err, ZEXconfig_type__access_das_profile_servers,
                               ZEXconfig_access_das_profile_server_default, __func__, __LINE__);
}
int ZEXconfig_access_das_profile_server_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reset_element(o, root, err, ZEXconfig_type__access_das_profile_server, ZEXconfig_init_access_das_profile_server,
                         __func__, __LINE__);
}

// A VRF is used while a DAS server listens in it.
int ZEXconfig_vrf_users_das_servers(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    return zex::boundary(__func__, -1, [&]() -> int {
        for (const Server &s : servers_of(const_cast<void *>(root))->element) {
            if (!ZEXobject_in_use(&s) || !s.vrf[0] || !lh_netns_eq(vrf_of(s).c_str(), vrf)) continue;
            zex::og::copy_cut(user->vrf, vrf_of(s).c_str());
            zex::og::copy_cut(user->text[0], name_of(s).c_str());
            return 1;
        }
        return 0;
    });
}

}  // extern "C"
