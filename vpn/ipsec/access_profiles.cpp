// IKE access profiles, the named sets of remote-access users that gateways
// authenticate clients with, and the IKE address pools that gateways hand
// out. A profile or user that a gateway names keeps; pools have no guard.
// Users' passwords stay in the stored form and are wiped when a user goes.
#include <cstdio>

#include "gateways_internal.hpp"
#include "marks.hpp"

namespace {

using Profiles = ZEXconfig_ike_access_profiles_t;
using Profile = ZEXconfig_ike_access_profile_t;
using Users = ZEXconfig_ike_access_profile_users_t;
using User = ZEXconfig_ike_access_profile_user_t;
using Pools = ZEXconfig_ike_pools_t;
using Pool = ZEXconfig_ike_pool_t;
using zex::ipsec::gw::as_root;

// The password is the single attribute declared for a user; the name goes through the name getter
// and setter that the element entry of the users list supplies.
constexpr zex::AttrDecl kUserAttrs[] = {
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(User, password), "password"),
};
constexpr zex::NodeDecl kUserDecl = zex::leaf("ike_access_profile_user_ref_init", kUserAttrs);
// The slots hold pointers to users, so this list declares a clear callback to release one user,
// and that callback is also where the password is wiped. The limit in the declaration must match
// the one ZEXconfig_ike_access_profile_users_clear tests against.
constexpr zex::NodeDecl kUsersDecl = zex::list(
    "ike_access_profile_users_ref_init", ZEXobject_kind_plist_nosearch, ZEXCONFIG_IKE_ACCESS_PROFILE_USERS_CNT,
    zex::ElementDecl{sizeof(User), ZEXconfig_ike_access_profile_user_reflection_init,
                     ZEXconfig_ike_access_profile_user_name_get, ZEXconfig_ike_access_profile_user_name_set,
                     ZEXconfig_ike_access_profile_user_default_get},
    zex::Callbacks{.names_get = ZEXconfig_ike_access_profile_users_names_get,
                   .create = ZEXconfig_ike_access_profile_users_create, .alloc = ZEXconfig_ike_access_profile_users_alloc,
                   .clear = ZEXconfig_ike_access_profile_users_clear});
// The users list is a member of the profile itself, not a separate object, which is why
// ZEXconfig_init_ike_access_profile initialises it along with the name.
constexpr zex::ChildDecl kProfileChildren[] = {
    zex::child(ZEX_FIELD(Profile, users), "users", ZEXconfig_ike_access_profile_users_reflection_init),
};
// The empty braces mean that a profile declares no attributes of its own: it carries a name,
// handled by the element entry below, and its users.
constexpr zex::NodeDecl kProfileDecl = zex::map("ike_access_profile_ref_init", {}, kProfileChildren);
constexpr zex::NodeDecl kProfilesDecl = zex::list(
    "ike_access_profiles_ref_init", ZEXobject_kind_plist_nosearch, ZEXCONFIG_IKE_ACCESS_PROFILES_CNT,
    zex::ElementDecl{sizeof(Profile), ZEXconfig_ike_access_profile_reflection_init, ZEXconfig_ike_access_profile_name_get,
                     ZEXconfig_ike_access_profile_name_set, ZEXconfig_ike_access_profile_default_get},
    zex::Callbacks{.names_get = ZEXconfig_ike_access_profiles_names_get, .create = ZEXconfig_ike_access_profiles_create,
                   .alloc = ZEXconfig_ike_access_profiles_alloc, .clear = ZEXconfig_ike_access_profiles_clear});

// Of the three values just the subnet has a check attached, ZEXconfig_check_ike_pool_subnet; the
// two addresses are declared without one.
constexpr zex::AttrDecl kPoolAttrs[] = {
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(Pool, data_ip), "data-ip"),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(Pool, managment_ip), "managment-ip"),
    zex::attr(ZEXOBJ_T_PREFIX, ZEX_FIELD(Pool, subnet), "subnet").with_check(ZEXconfig_check_ike_pool_subnet),
};
constexpr zex::NodeDecl kPoolDecl = zex::leaf("ike_pool_ref_init", kPoolAttrs);
// Pools are stored inline, unlike profiles and users, so there is no pointer to release and no
// clear callback. The nullptr stands where the other lists give a default getter.
constexpr zex::NodeDecl kPoolsDecl = zex::list(
    "ike_pools_ref_init", ZEXobject_kind_list_nosearch, ZEXCONFIG_IKE_POOLS_CNT,
    zex::ElementDecl{sizeof(Pool), ZEXconfig_ike_pool_reflection_init, ZEXconfig_ike_pool_name_get,
                     ZEXconfig_ike_pool_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_ike_pools_names_get, .create = ZEXconfig_ike_pools_create,
                   .alloc = ZEXconfig_ike_pools_alloc});

// A name in one of two static buffers used in turn.
const char *rotating_name(const char (&name)[32]) {
    // Profiles, users and pools share these two buffers through their name getters. A returned
    // name lasts until the second call after it: the first call fills names[0], the next names[1],
    // and the third overwrites names[0]. Two names can thus be compared side by side, but one kept
    // longer must be copied.
    static char names[2][32];
    static int turn = 0;
    char *buf = names[turn];
    turn ^= 1;
    // The precision stops the read after 31 characters, so a field filled to the brim without a
    // terminator is not overrun, and the result is still terminated.
    snprintf(buf, sizeof names[0], "%.31s", name);
    return buf;
}
int set_name(char (&field)[32], const char *name, const char *fn) {
    // An empty name is not refused: it is noted at debug level, then stored like any other, and
    // the call answers 0.
    if (!name[0]) ZEX_LOG_DBG("<%s> strlcpy failed", fn);
    zex::og::copy_cut(field, name);
    return 0;
}

// Appends the names of the list's elements in use; `packed` stops at the
// first empty slot or element not in use.
template <typename L>
int names_of(const L &l, bool packed, char **buffer, uint32_t *size, uint32_t *length, const char *fn) {
    // With slots used, empty, used, a packed walk lists the first name and stops, while the other
    // kind skips the gap and lists both. Pass packed only for lists whose used elements stand
    // together at the front.
    for (int i = 0; i < zex::og::capacity<L>(); ++i) {
        const auto *e = zex::og::at(l.element[i]);
        if (!ZEXobject_in_use(e)) {
            if (packed) break;
            continue;
        }
        char name[32];
        // A name of 31 characters fits with its terminator; a result of 32 or more means it was
        // cut, and the listing fails instead of giving out a shortened name that would match no
        // element.
        if (snprintf(name, sizeof name, "%s", e->name) >= static_cast<int>(sizeof name))
            return zex::core::log_dbg(fn, "ZEXconfig_snprintf failed");
        // Names added before a failure are not taken back here, so a caller that gets -1 must not
        // read the buffer as a complete list.
        if (ZEXconfig_buffer_add(buffer, size, length, name) != 0) return -1;
    }
    return 0;
}

// Create in a profile or user list: the framework's first free slot.
template <typename L, typename E>
int create_in(void *list, const char *name, void *root, ZEXobject_error_description *err, void (*init)(void *, void *),
              const char *full, const char *fn) {
    // All four arguments are required, the error record included, because the full-list message
    // below is written into it.
    if (!zex::og::given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    const int idx = ZEXobject_SORTED_LIST_search_first_free_element_idx(list, name, root, err);
    // Any negative index is reported as a full list. The comma writes the message first, with the
    // list's capacity filling its %d, and then yields -1.
    if (idx < 0) return zex::err::write(err, full, zex::og::capacity<L>()), -1;
    // The new element is set up by the init function passed in, so profile and user creation
    // differ just in their types, initialiser and message.
    return zex::ipsec::take<L, E>(static_cast<L *>(list), idx, init, fn);
}

// The first gateway, up to the first empty slot, for which fn answers true.
template <typename Fn>
const ZEXconfig_ike_gateway_t *gateway_where(void *root, Fn fn) {
    // The callback answers true to go on, so the walk ends as soon as found is set and the first
    // match is kept. The result points into the configuration tree and is not a copy; null means
    // that no gateway matched.
    const ZEXconfig_ike_gateway_t *found = nullptr;
    zex::ipsec::gw::for_each_gateway(as_root(root)->security.ike.gateways, [&](const ZEXconfig_ike_gateway_t &g) {
        if (fn(g)) found = &g;
        return !found;
    });
    return found;
}

// Answers 0 when the profile may go and -1, with both names in the message, when a gateway still
// uses it. Gateways refer to a profile by name and not by pointer, so the search compares names.
int profile_guard(void *root, const void *o, ZEXobject_error_description *err) {
    const auto *p = static_cast<const Profile *>(o);
    const auto *g = gateway_where(root, [&](const auto &gw) { return zex::og::same(gw.access_profile, p->name); });
    if (!g) return 0;
    return zex::err::write(err, "Cannot delete access profile '%.32s', as it is used on gateway '%.32s'", p->name, g->name),
           -1;
}
// A user's name alone does not identify it, since two profiles may each have a user of the same
// name. The guard therefore climbs the parent links to learn which profile this user belongs to.
int user_guard(void *root, const void *o, ZEXobject_error_description *err) {
    const auto *u = static_cast<const User *>(o);
    // The way up is user, users list, profile. Each link is tested for null before it is followed,
    // and both type tags are compared before the header is taken for a profile.
    const auto *users = static_cast<const ZEXobject_header_t *>(u->hdr.parent);
    const auto *profile = users ? static_cast<const ZEXobject_header_t *>(users->parent) : nullptr;
    if (!users || users->type != ZEXconfig_type__ike_access_profile_users || !profile ||
        profile->type != ZEXconfig_type__ike_access_profile) {
        // A damaged tree: nothing names a user outside a profile.
        ZEX_LOG_ERR("Invalid path to expected type! Argument %d has type [%d] but found [%d]\n", 1,
                    ZEXconfig_type__ike_access_profile_users, users ? static_cast<int>(users->type) : -1);
        // Zero lets the reset continue; an answer of -1 would make such a user impossible to
        // remove.
        return 0;
    }
    // The type test above is what makes this cast valid; it also relies on the header standing at
    // the start of the profile.
    const char *pname = reinterpret_cast<const Profile *>(profile)->name;
    // Both names must match. If profiles A and B each have a user u1 and a gateway names A and u1,
    // then u1 in B can be deleted while u1 in A is kept.
    const auto *g = gateway_where(
        root, [&](const auto &gw) { return zex::og::same(gw.access_profile, pname) && zex::og::same(gw.client, u->name); });
    if (!g) return 0;
    return zex::err::write(err, "Cannot delete user '%.32s' as it is used on gateway '%.32s'", u->name, g->name), -1;
}

}  // namespace

extern "C" {

// Each line pairs a type with its declaration above. Linked through their element and child
// entries, the six form two trees: profiles, profile, users, user; and pools, pool.
ZEX_REFLECTION_INIT(ike_access_profiles, kProfilesDecl)
ZEX_REFLECTION_INIT(ike_access_profile, kProfileDecl)
ZEX_REFLECTION_INIT(ike_access_profile_users, kUsersDecl)
ZEX_REFLECTION_INIT(ike_access_profile_user, kUserDecl)
ZEX_REFLECTION_INIT(ike_pools, kPoolsDecl)
ZEX_REFLECTION_INIT(ike_pool, kPoolDecl)

// ---- profiles ---------------------------------------------------------------------------
void ZEXconfig_init_ike_access_profiles(void *o, void *parent) {
    // No element initialiser is passed, in contrast to the pools: a profile is initialised when
    // create takes a slot for it.
    zex::ipsec::init_pointer_list<Profiles>(o, parent, ZEXconfig_type__ike_access_profiles,
                                            ZEXconfig_ike_access_profiles_reflection_init, __func__);
}
// Merely looks for a free slot and builds nothing there. The name, root and error record are
// ignored, so a full list leaves no message, unlike in create.
int ZEXconfig_ike_access_profiles_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return list ? zex::og::first_free(static_cast<Profiles *>(list)) : -1;
}
int ZEXconfig_ike_access_profiles_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return create_in<Profiles, Profile>(list, name, root, err, ZEXconfig_init_ike_access_profile,
                                        "Maximum number of IKE access profiles: %d, delete some first", __func__);
}
int ZEXconfig_ike_access_profiles_clear(void *list, uint32_t idx) {
    auto *l = static_cast<Profiles *>(list);
    // The change is marked while the profile still exists, as the pointer must not be used once
    // the slot has been freed. The range test comes before the slot is read.
    if (l && idx < ZEXCONFIG_IKE_ACCESS_PROFILES_CNT && l->element[idx]) zex::mark_changed(l->element[idx]);
    return zex::og::free_slot(l, idx, "element", __func__, __LINE__);
}
int ZEXconfig_ike_access_profiles_names_get(void *, void *list, const char *, char **buffer, uint32_t *size,
                                            uint32_t *length) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    // Passing false skips gaps, so a profile that stands after an emptied slot is still listed.
    return names_of(*static_cast<const Profiles *>(list), false, buffer, size, length, __func__);
}
int ZEXconfig_ike_access_profiles_default(void *list, void *root, ZEXobject_error_description *err) {
    // The per-profile reset handed over here is the one that brings profile_guard with it, so
    // resetting the list asks about gateways profile by profile.
    return zex::ipsec::reset_list<Profiles>(list, root, err, ZEXconfig_type__ike_access_profiles,
                                            ZEXconfig_ike_access_profile_default, ZEXconfig_init_ike_access_profiles,
                                            __func__);
}
void ZEXconfig_init_ike_access_profile(void *o, void *parent) {
    // When init_header answers false the rest is skipped, and the name and users stay as they
    // were.
    if (!zex::init_header(o, parent, ZEXconfig_type__ike_access_profile, ZEXconfig_ike_access_profile_reflection_init,
                          __func__, __LINE__, false))
        return;
    auto *p = static_cast<Profile *>(o);
    memset(p->name, 0, sizeof p->name);
    // The profile is passed as the parent of its users list. user_guard later follows this link to
    // find the profile's name.
    ZEXconfig_init_ike_access_profile_users(&p->users, p);
}
const char *ZEXconfig_ike_access_profile_name_get(const void *o) {
    return o ? rotating_name(static_cast<const Profile *>(o)->name) : nullptr;
}
int ZEXconfig_ike_access_profile_name_set(void *o, const char *name) {
    if (!zex::og::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    return set_name(static_cast<Profile *>(o)->name, name, __func__);
}
void *ZEXconfig_ike_access_profile_default_get(void) {
    // Built on the first call and shared from then on. The pointer is not const, but a write
    // through it would change the defaults that later callers see.
    static Profile *r = zex::og::default_record<Profile>(ZEXconfig_init_ike_access_profile);
    return r;
}
int ZEXconfig_ike_access_profile_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    // profile_guard is passed along so that a profile still named by a gateway is refused with a
    // message that names the gateway.
    return zex::ipsec::reset_element(o, root, err, flags, ZEXconfig_type__ike_access_profile, profile_guard,
                                     ZEXconfig_init_ike_access_profile, __func__);
}

// ---- users ------------------------------------------------------------------------------
void ZEXconfig_init_ike_access_profile_users(void *o, void *parent) {
    zex::ipsec::init_pointer_list<Users>(o, parent, ZEXconfig_type__ike_access_profile_users,
                                         ZEXconfig_ike_access_profile_users_reflection_init, __func__);
}
int ZEXconfig_ike_access_profile_users_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return list ? zex::og::first_free(static_cast<Users *>(list)) : -1;
}
int ZEXconfig_ike_access_profile_users_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    // The limit applies to each profile separately, because every profile holds a users list of
    // its own.
    return create_in<Users, User>(list, name, root, err, ZEXconfig_init_ike_access_profile_user,
                                  "Maximum number of IKE access profile users: %d, delete some first", __func__);
}
int ZEXconfig_ike_access_profile_users_clear(void *list, uint32_t idx) {
    auto *l = static_cast<Users *>(list);
    // The wipe has to come before free_slot, while the memory still belongs to the user.
    // explicit_bzero is used because a plain memset just before a release may be optimised away.
    // Null lists, bad indexes and empty slots skip the wipe and are left to free_slot.
    if (l && idx < ZEXCONFIG_IKE_ACCESS_PROFILE_USERS_CNT && l->element[idx])
        explicit_bzero(&l->element[idx]->password, sizeof(ZEXconfig_password_t));
    return zex::og::free_slot(l, idx, "element", __func__, __LINE__);
}
int ZEXconfig_ike_access_profile_users_names_get(void *, void *list, const char *, char **buffer, uint32_t *size,
                                                 uint32_t *length) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    // Passing true ends the listing at the first gap, so the users in use must stand together at
    // the front for all of them to be named.
    return names_of(*static_cast<const Users *>(list), true, buffer, size, length, __func__);
}
int ZEXconfig_ike_access_profile_users_default(void *list, void *root, ZEXobject_error_description *err) {
    return zex::ipsec::reset_list<Users>(list, root, err, ZEXconfig_type__ike_access_profile_users,
                                         ZEXconfig_ike_access_profile_user_default, ZEXconfig_init_ike_access_profile_users,
                                         __func__);
}
void ZEXconfig_init_ike_access_profile_user(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ike_access_profile_user,
                          ZEXconfig_ike_access_profile_user_reflection_init, __func__, __LINE__, false))
        return;
    auto *u = static_cast<User *>(o);
    memset(u->name, 0, sizeof u->name);
    // The password has an initialiser of its own, so it is not simply zeroed like the name.
    ZEXconfig_init_password(&u->password);
}
const char *ZEXconfig_ike_access_profile_user_name_get(const void *o) {
    return o ? rotating_name(static_cast<const User *>(o)->name) : nullptr;
}
int ZEXconfig_ike_access_profile_user_name_set(void *o, const char *name) {
    if (!zex::og::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    return set_name(static_cast<User *>(o)->name, name, __func__);
}
void *ZEXconfig_ike_access_profile_user_default_get(void) {
    static User *r = zex::og::default_record<User>(ZEXconfig_init_ike_access_profile_user);
    return r;
}
int ZEXconfig_ike_access_profile_user_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    // user_guard reads the parent links, so the user must still hang in its profile's list when
    // this is called.
    return zex::ipsec::reset_element(o, root, err, flags, ZEXconfig_type__ike_access_profile_user, user_guard,
                                     ZEXconfig_init_ike_access_profile_user, __func__);
}

// ---- pools ------------------------------------------------------------------------------
void ZEXconfig_init_ike_pools(void *o, void *parent) {
    // The pools lie inside the list, so their initialiser is passed here to prepare the slots up
    // front.
    zex::ipsec::init_inline_list<Pools>(o, parent, ZEXconfig_type__ike_pools, ZEXconfig_ike_pools_reflection_init,
                                        ZEXconfig_init_ike_pool, __func__);
}
int ZEXconfig_ike_pools_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    return list ? zex::og::first_free(static_cast<Pools *>(list)) : -1;
}
int ZEXconfig_ike_pools_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    // No initialiser is handed over, as the inline slots are already prepared when the list is set
    // up or reset.
    return zex::og::take_inline<Pools>(list, name, root, err, "Maximum number of IKE dynamic pools: %d, delete some first",
                                       __func__, __LINE__);
}
int ZEXconfig_ike_pools_names_get(void *, void *list, const char *, char **buffer, uint32_t *size, uint32_t *length) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    return names_of(*static_cast<const Pools *>(list), true, buffer, size, length, __func__);
}
int ZEXconfig_ike_pools_default(void *list, void *root, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{list, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *l = static_cast<Pools *>(list);
    // A list of another type is refused before its elements are touched; the caller gets -1
    // without a message.
    if (l->hdr.type != ZEXconfig_type__ike_pools) return -1;
    // Pools are initialised again in place and keep the list as their parent. Gateways are not
    // consulted, so one may be left naming a pool that has gone.
    for (auto &p : l->element) ZEXconfig_init_ike_pool(&p, l);
    ZEXobject_list_sort(l);
    return 0;
}
void ZEXconfig_init_ike_pool(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ike_pool, ZEXconfig_ike_pool_reflection_init, __func__, __LINE__, false))
        return;
    auto *p = static_cast<Pool *>(o);
    network_ip_prefix_init(&p->subnet);
    network_ip_address_init(&p->managment_ip);
    network_ip_address_init(&p->data_ip);
}
const char *ZEXconfig_ike_pool_name_get(const void *o) {
    return o ? rotating_name(static_cast<const Pool *>(o)->name) : nullptr;
}
int ZEXconfig_ike_pool_name_set(void *o, const char *name) {
    if (!zex::og::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    zex::og::copy_cut(static_cast<Pool *>(o)->name, name);
    return 0;
}
int ZEXconfig_ike_pool_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return zex::ipsec::reset_element(o, root, err, flags, ZEXconfig_type__ike_pool, nullptr, ZEXconfig_init_ike_pool,
                                     __func__);
}
int ZEXconfig_check_ike_pool_subnet(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int g = zex::core::value_args(__func__, __LINE__, root, o, value, size, err);
    // A result above zero means that there is a value to check. Zero and negative results are
    // passed straight back to the caller.
    if (g <= 0) return g;
    network_ip_prefix_t p;
    // The value arrives as untyped bytes, so it is copied into a proper prefix first; the smaller
    // of the two sizes keeps the copy within the local variable.
    memcpy(&p, value, std::min<size_t>(size, sizeof p));
    if (network_ip_prefix_is_subnet(&p)) return 0;
    return zex::err::write(err, "check IKE dynamic pool '%.32s': subnet is not a network address",
                           static_cast<Pool *>(o)->name),
           -1;
}

}  // extern "C"
