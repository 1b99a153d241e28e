// SNMPv3 users: an inline list of 16 named users with their security
// settings, each with up to 8 addresses and 8 client lists (network object
// groups); the checks an enabled user must pass and the reset that keeps a
// user while a trap sink names it.
//
// The authentication and privacy keys are password values: they are stored
// in their encrypted form and never logged or written into a message.
#include <cstdint>
#include <cstring>

#include "core/list_kinds.hpp"
#include "error_record.hpp"
#include "lh.h"
#include "network.h"
#include "zex_syslog.h"
#include "zexconfig_password.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/core.h"
#include "zexconfig/objects.h"
#include "zexconfig/root.h"
#include "zexconfig/services_system.h"
#include "zexconfig/vrfs.h"
#include "enum_table.hpp"
#include "internal.hpp"
#include "snmp_internal.hpp"

namespace {

using US = ZEXconfig_snmp_users_t;
using U = ZEXconfig_snmp_user_t;
using AS = ZEXconfig_snmp_user_addresses_t;
using A = ZEXconfig_snmp_user_address_t;
using LS = ZEXconfig_snmp_user_client_lists_t;
using L = ZEXconfig_snmp_user_client_list_t;

// Used both in the text table and in the enable check, so that "priv" and the rule demanding a
// privacy algorithm and key cannot drift apart.
constexpr uint32_t kPriv = 2;
// Means no restriction, so it must differ from the IPv4 and IPv6 version numbers that family_of
// returns.
constexpr uint32_t kFamilyAll = 0;

// Shared by the authentication and privacy algorithm enumerations; the two arguments at its end
// are the function name and the text that was not known.
constexpr const char *kUnknownText = "%%%s-%s-%s: <%s> unknown type: '%s'";
constexpr const char *kUnknownNumber = "%%%s-%s-%s: <%s> unknown type: '%d'";

// 0 has no entry here. It is what a cleared user holds, and the enable check reads it as no
// authentication wanted.
constexpr zex::enums::Entry kAuthAccessTexts[] = {{1, "auth"}, {kPriv, "priv"}};
constexpr ZEXconfig_enum_table_t kAuthAccessTable = zex::enums::table(kAuthAccessTexts);
constexpr zex::enums::Enum kAuthAccess{&kAuthAccessTable, nullptr, nullptr, kUnknownNumber, nullptr, 0,
                                       zex::enums::Unknown::store_and_fail, true};

// 0 stands for not chosen here too; the enable check refuses a user that wants authentication
// while it is still 0.
constexpr zex::enums::Entry kAuthAlgTexts[] = {{1, "sha1"}, {2, "md5"}};
constexpr ZEXconfig_enum_table_t kAuthAlgTable = zex::enums::table(kAuthAlgTexts);
constexpr zex::enums::Enum kAuthAlg{&kAuthAlgTable, "ZEXconfig_snmp_user_authentication_algorithm_parse", kUnknownText,
                                    kUnknownNumber, nullptr, 0, zex::enums::Unknown::store_and_fail, true};

// As with the authentication algorithms, 0 means not chosen; it is refused only for a user whose
// access is priv.
constexpr zex::enums::Entry kPrivAlgTexts[] = {{1, "aes128"}, {2, "des"}, {3, "aes256"}};
constexpr ZEXconfig_enum_table_t kPrivAlgTable = zex::enums::table(kPrivAlgTexts);
constexpr zex::enums::Enum kPrivAlg{&kPrivAlgTable, "ZEXconfig_snmp_user_privacy_algorithm_parse", kUnknownText,
                                    kUnknownNumber, nullptr, 0, zex::enums::Unknown::store_and_fail, true};

// The passwords carry no check of their own, and the algorithms are limited only by their parse
// functions. Whether they fit together is judged by the enable check, so they can be set in any
// order while the user is switched off.
constexpr zex::AttrDecl kUserAttrs[] = {
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(U, vrf), "vrf-instance").with_check(ZEXconfig_check_snmp_user_vrf_instance).reference(),
    zex::enumeration(ZEX_FIELD(U, authentication_access), "authentication_access",
                     ZEXconfig_snmp_user_authentication_access_stringize, ZEXconfig_snmp_user_authentication_access_parse)
        .dflt(0),
    zex::enumeration(ZEX_FIELD(U, authentication_algorithm), "authentication_algorithm",
                     ZEXconfig_snmp_user_authentication_algorithm_stringize,
                     ZEXconfig_snmp_user_authentication_algorithm_parse)
        .dflt(0),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(U, authentication_password), "authentication_password"),
    zex::enumeration(ZEX_FIELD(U, privacy_algorithm), "privacy_algorithm", ZEXconfig_snmp_user_privacy_algorithm_stringize,
                     ZEXconfig_snmp_user_privacy_algorithm_parse)
        .dflt(0),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(U, privacy_password), "privacy_password"),
    zex::enumeration(ZEX_FIELD(U, access), "access", ZEXconfig_snmp_user_access_stringize, ZEXconfig_snmp_user_access_parse)
        .dflt(0),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(U, enable), "enable").with_check(ZEXconfig_check_snmp_user_enable).element_switch(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(U, view), "view").with_check(ZEXconfig_check_snmp_user_view).reference(),
};
// Both lists are stored inside the user, so clearing or starting a user covers them as well.
constexpr zex::ChildDecl kUserChildren[] = {
    zex::child(ZEX_FIELD(U, addresses), "addresses", ZEXconfig_snmp_user_addresses_reflection_init),
    zex::child(ZEX_FIELD(U, client_lists), "client-lists", ZEXconfig_snmp_user_client_lists_reflection_init),
};
constexpr zex::NodeDecl kUserDecl = zex::map("snmp_user_ref_init", kUserAttrs, kUserChildren);
// No attributes: such an element consists of its key alone, which is read and written through its
// name functions. The client list below is built the same way.
constexpr zex::NodeDecl kAddressDecl = zex::leaf("snmp_user_address_ref_init", {});
constexpr zex::NodeDecl kClientListDecl = zex::leaf("snmp_user_client_list_ref_init", {});

ZEXconfig_root_t *as_root(void *root) { return static_cast<ZEXconfig_root_t *>(root); }

// An address key: false (logged) when it does not parse.
bool parse_address(const char *fn, const char *text, network_ip_address_t &a) {
    // Callers pass an address straight from the stack, so it is started before parsing. After a
    // false answer they return without using it.
    network_ip_address_init(&a);
    if (network_ip_parse_address(text, &a) == 0) return true;
    ZEX_LOG_ERR("<%s> can't parse address '%s'", fn, text);
    return false;
}

// The family a filter of the address names selects: 0 all, 1 IPv4, 2 IPv6; -1 for another text.
int family_of(const char *filter) {
    // A missing filter and an empty one both select all addresses.
    if (!filter || !filter[0]) return kFamilyAll;
    if (strcmp(filter, "ipv4") == 0) return NETWORK_IP_VERSION_4;
    if (strcmp(filter, "ipv6") == 0) return NETWORK_IP_VERSION_6;
    // Another text is kept apart from "all", so that a mistyped filter is reported and does not
    // list everything.
    return -1;
}

int names_of_lists(const char *fn, void *list, char **buffer, uint32_t *size, uint32_t *length) {
    if (!zex::given(fn, __LINE__, {{list, "list"}})) return -1;
    // A name that cannot be added is logged and the walk goes on, so the answer 0 means that the
    // list was walked, not that each name was added.
    for (const L &c : static_cast<LS *>(list)->element)
        if (ZEXobject_in_use(&c) && ZEXconfig_buffer_add(buffer, size, length, c.name) != 0)
            ZEX_LOG_ERR("<%s> ZEXconfig_buffer_add failed", fn);
    return 0;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(snmp_user, kUserDecl)
ZEX_REFLECTION_INIT(snmp_user_address, kAddressDecl)
ZEX_REFLECTION_INIT(snmp_user_client_list, kClientListDecl)

ZEXobject_ref_t *ZEXconfig_snmp_users_reflection_init(void) {
    // Static so that it outlives the call and the same slot is handed to build each time.
    static ZEXobject_ref_slot_t slot;
    // The users list has no names_get callback, while the address and client lists below supply
    // one.
    static constexpr zex::NodeDecl decl =
        zex::list("snmp_users_ref_init", ZEXobject_kind_list, ZEXCONFIG_SNMP_USERS_MAX,
                  zex::ElementDecl{sizeof(U), ZEXconfig_snmp_user_reflection_init, ZEXconfig_snmp_user_name_get,
                                   ZEXconfig_snmp_user_name_set, nullptr},
                  zex::Callbacks{.search = ZEXconfig_snmp_users_search,
                                 .create = ZEXconfig_snmp_users_create,
                                 .alloc = ZEXconfig_snmp_users_alloc});
    return zex::build(slot, decl);
}

ZEXobject_ref_t *ZEXconfig_snmp_user_addresses_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    // The element's key is an address, so the name functions convert between text and the binary
    // form, and search compares the binary form.
    static constexpr zex::NodeDecl decl = zex::list(
        "snmp_user_addresses_ref_init", ZEXobject_kind_list, ZEXCONFIG_SNMP_USER_ADDRESSES_MAX,
        zex::ElementDecl{sizeof(A), ZEXconfig_snmp_user_address_reflection_init, ZEXconfig_snmp_user_address_name_get,
                         ZEXconfig_snmp_user_address_name_set, nullptr},
        zex::Callbacks{.names_get = ZEXconfig_snmp_user_addresses_names_get,
                       .search = ZEXconfig_snmp_user_addresses_search,
                       .create = ZEXconfig_snmp_user_addresses_create,
                       .alloc = ZEXconfig_snmp_user_addresses_alloc});
    return zex::build(slot, decl);
}

ZEXobject_ref_t *ZEXconfig_snmp_user_client_lists_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    // Create does more here than in the address list: it also looks the name up among the network
    // object groups.
    static constexpr zex::NodeDecl decl = zex::list(
        "snmp_user_client_lists_ref_init", ZEXobject_kind_list, ZEXCONFIG_SNMP_USER_CLIENT_LISTS_MAX,
        zex::ElementDecl{sizeof(L), ZEXconfig_snmp_user_client_list_reflection_init,
                         ZEXconfig_snmp_user_client_list_name_get, ZEXconfig_snmp_user_client_list_name_set, nullptr},
        zex::Callbacks{.names_get = ZEXconfig_snmp_user_client_lists_names_get,
                       .search = ZEXconfig_snmp_user_client_lists_search,
                       .create = ZEXconfig_snmp_user_client_lists_create,
                       .alloc = ZEXconfig_snmp_user_client_lists_alloc});
    return zex::build(slot, decl);
}

void ZEXconfig_init_snmp_users(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__snmp_users, ZEXconfig_snmp_users_reflection_init, __func__, __LINE__))
        return;
    auto *l = static_cast<US *>(o);
    // Each user in turn starts its own address and client lists, so one call prepares the whole
    // tree below the users.
    for (auto &u : l->element) ZEXconfig_init_snmp_user(&u, l);
}

// An element is not in use until its list's create takes it.
void ZEXconfig_init_snmp_user(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__snmp_user, ZEXconfig_snmp_user_reflection_init, __func__, __LINE__))
        return;
    auto *u = static_cast<U *>(o);
    // This zeroes everything behind the user's header, including the headers of the two lists
    // inside it. The password and list inits must therefore come after it; run earlier, their work
    // would be wiped. The access, algorithm and enable fields stay at 0.
    zex::system::clear_element(u, sizeof *u);
    ZEXconfig_init_password(&u->authentication_password);
    ZEXconfig_init_password(&u->privacy_password);
    // The user is passed as parent of both lists, just as the users list is the parent of the
    // user.
    ZEXconfig_init_snmp_user_addresses(&u->addresses, u);
    ZEXconfig_init_snmp_user_client_lists(&u->client_lists, u);
}

void ZEXconfig_init_snmp_user_addresses(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__snmp_user_addresses, ZEXconfig_snmp_user_addresses_reflection_init,
                          __func__, __LINE__))
        return;
    auto *l = static_cast<AS *>(o);
    // All slots are started, used or not, because the list stores them in place.
    for (auto &a : l->element) ZEXconfig_init_snmp_user_address(&a, l);
}

void ZEXconfig_init_snmp_user_address(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__snmp_user_address, ZEXconfig_snmp_user_address_reflection_init,
                          __func__, __LINE__))
        return;
    auto *a = static_cast<A *>(o);
    // Runs before the address init, which would otherwise be overwritten with zeros.
    zex::system::clear_element(a, sizeof *a);
    network_ip_address_init(&a->address);
}

void ZEXconfig_init_snmp_user_client_lists(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__snmp_user_client_lists,
                          ZEXconfig_snmp_user_client_lists_reflection_init, __func__, __LINE__))
        return;
    auto *l = static_cast<LS *>(o);
    for (auto &c : l->element) ZEXconfig_init_snmp_user_client_list(&c, l);
}

void ZEXconfig_init_snmp_user_client_list(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__snmp_user_client_list, ZEXconfig_snmp_user_client_list_reflection_init,
                          __func__, __LINE__))
        return;
    // The zeroes already are the right start for a client list, an empty name not in use, so
    // nothing follows.
    zex::system::clear_element(o, sizeof(L));
}

const char *ZEXconfig_snmp_user_name_get(const void *element) {
    // A null element gives null without a line in the log, unlike the address version further
    // down, which reports it.
    return element ? zex::og::text_or_null(static_cast<const U *>(element)->name) : nullptr;
}

// A name that does not fit its field is refused rather than cut: the cut
// name would not find its user again.
int ZEXconfig_snmp_user_name_set(void *element, const char *name) {
    if (!zex::given(__func__, __LINE__, {{element, "o"}, {name, "name"}})) return -1;
    auto *u = static_cast<U *>(element);
    // The terminator needs a byte too, so a name as long as the field is already too long: a field
    // of N bytes takes at most N - 1 characters, the limit that is logged.
    if (strlen(name) >= sizeof u->name)
        return ZEXlog_is_mt(__func__, __LINE__, "len", static_cast<long long>(strlen(name)), sizeof u->name - 1), -1;
    // The length test above guarantees that nothing is cut here.
    zex::og::copy_cut(u->name, name);
    return 0;
}

int ZEXconfig_snmp_users_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    // The name plays no part in choosing a slot and is not tested, unlike for addresses, where
    // alloc first parses it.
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return -1;
    return zex::og::first_free(static_cast<US *>(list));
}

int ZEXconfig_snmp_users_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    return zex::og::find(static_cast<US *>(list), [&](const U &u) { return zex::og::same(u.name, name); });
}

int ZEXconfig_snmp_users_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    // No reference is looked up here: the VRF and the view are set later as attributes and judged
    // then.
    return zex::og::take_inline<US>(list, name, root, err, "Maximum number of SNMP users: %d, delete some first", __func__,
                                    __LINE__);
}

int ZEXconfig_snmp_user_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    const auto *u = static_cast<const U *>(o);
    // Tested before any field of the user is read, since o arrives untyped and its name is
    // compared with those of the sinks.
    if (u->hdr.type != ZEXconfig_type__snmp_user) return -1;
    // Looks through the sinks of the same root, so a sink already removed there no longer holds
    // the user back.
    for (const ZEXconfig_snmp_sink_t &s : as_root(root)->snmp_server.sinks.element) {
        // A sink counts whatever its version: one set to v2c that still carries the username keeps
        // the user too. The comparison stops at the width of the user's name field.
        if (!ZEXobject_in_use(&s) || strncmp(s.username, u->name, sizeof u->name) != 0) continue;
        // The key can be null when the address has no text form; an empty text then takes its
        // place, as %s must not be given null.
        const char *key = ZEXconfig_snmp_sink_name_get(&s);
        zex::err::write(err, "snmp user '%s' used in snmp-server host '%s'", u->name, key ? key : "");
        return -1;
    }
    // Reached only when no sink names the user, so a refused reset changes nothing.
    return zex::system::reset(o, root, err, ZEXconfig_type__snmp_user, ZEXconfig_init_snmp_user, __func__);
}

int ZEXconfig_check_snmp_user_vrf_instance(void *root, void *o, const void *ptr, uint32_t size,
                                           ZEXobject_error_description *err) {
    // An answer other than 1 is already the result and is returned as it is.
    if (const int go = zex::system::value_args(__func__, __LINE__, root, o, ptr, size, err); go != 1) return go;
    // One byte longer than the most that is copied and zeroed, so the lookup gets a terminated
    // name even from a value that fills its field.
    char vrf[ZEXCONFIG_SNMP_NAME_SIZE + 1] = {};
    memcpy(vrf, ptr, size < ZEXCONFIG_SNMP_NAME_SIZE ? size : ZEXCONFIG_SNMP_NAME_SIZE);
    // The VRF judged is the value passed in, not the one stored in the user; the user is read only
    // for its name in the message. The enable check relies on this and passes the stored VRF.
    if (ZEXconfig_vrf_instance_is_exist(&as_root(root)->vrfs, vrf) == 1) return 0;
    zex::err::write(err, "check snmp user %s: VRF '%s' does not exist", static_cast<U *>(o)->name, vrf);
    return -1;
}

int ZEXconfig_check_snmp_user_view(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    if (const int go = zex::system::value_args(__func__, __LINE__, root, o, ptr, size, err); go != 1) return go;
    // Same bounded copy as for the VRF: at most the field's width, with a zero byte behind it.
    char view[ZEXCONFIG_SNMP_NAME_SIZE + 1] = {};
    memcpy(view, ptr, size < ZEXCONFIG_SNMP_NAME_SIZE ? size : ZEXCONFIG_SNMP_NAME_SIZE);
    // The view is looked up in the root given, so it must have been created there before a user
    // can name it.
    if (ZEXconfig_snmp_view_is_exist(root, view)) return 0;
    zex::err::write(err, "check snmp user %s: view '%s' does not exist", static_cast<U *>(o)->name, view);
    return -1;
}

// The value is not read: an enabled user, whatever is being set, must have
// what its authentication access needs and an existing VRF.
int ZEXconfig_check_snmp_user_enable(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    // Comes before value_args has judged the arguments, hence its own null test.
    if (err) zex::err::rewind(err);
    if (const int go = zex::system::value_args(__func__, __LINE__, root, o, ptr, size, err); go != 1) return go;
    const auto *u = static_cast<const U *>(o);
    // A user without an authentication access needs neither algorithm nor key, but its VRF is
    // still tested below.
    if (u->authentication_access) {
        const char *missing = nullptr;
        // The first missing item is reported and the others are not. With access auth, an
        // algorithm such as sha1 and a valid authentication key are enough; with priv, the chain
        // goes on to demand a privacy algorithm and then a privacy key.
        if (!u->authentication_algorithm) missing = "Before enable user choose authentication algorithm";
        else if (ZEXconfig_password_is_valid(&u->authentication_password) != 1)
            missing = "Before enable user you must set authentication key";
        else if (u->authentication_access == kPriv && !u->privacy_algorithm)
            missing = "If you choose priv authentication access, you must choose privacy algo";
        else if (u->authentication_access == kPriv && ZEXconfig_password_is_valid(&u->privacy_password) != 1)
            missing = "If you choose priv authentication access, you must set privacy key";
        // Only the user's name and a fixed text go into the message, so no key can reach it.
        if (missing) return zex::err::write(err, "check snmp user %s: %s", u->name, missing), -1;
    }
    // An empty VRF is valid and is skipped; passed on, it would be looked up as a name.
    if (u->vrf[0] && ZEXconfig_check_snmp_user_vrf_instance(root, o, u->vrf, sizeof u->vrf, err) != 0) return -1;
    return 0;
}

int ZEXconfig_check_snmp_users(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfg"}, {list, "o"}, {err, "err"}})) return -1;
    // Only enabled users are judged, so one that is still being set up may stay incomplete without
    // blocking the rest. The first refusal ends the walk with its message in err.
    for (U &u : static_cast<US *>(list)->element)
        if (ZEXobject_in_use(&u) && u.enable == 1 &&
            ZEXconfig_check_snmp_user_enable(&cfgs->candidate, &u, &u.enable, sizeof u.enable, err) != 0)
            return -1;
    return 0;
}

// Writes the number belonging to the text into data, 2 for "priv"; enable and the nested lists are
// not affected by it.
int ZEXconfig_snmp_user_authentication_access_parse(const char *str, uint32_t *data) {
    return zex::enums::parse(kAuthAccess, str, data);
}
// The name passed on is the one a value without a text is logged under.
const char *ZEXconfig_snmp_user_authentication_access_stringize(uint32_t value) {
    return zex::enums::stringize(kAuthAccess, __func__, value);
}
// Unlike the access, an unknown text has a message format here, and the Enum carries this
// function's name for it.
int ZEXconfig_snmp_user_authentication_algorithm_parse(const char *str, uint32_t *data) {
    return zex::enums::parse(kAuthAlg, str, data);
}
const char *ZEXconfig_snmp_user_authentication_algorithm_stringize(uint32_t value) {
    return zex::enums::stringize(kAuthAlg, __func__, value);
}
// Reads only the texts of kPrivAlgTexts; whether the user needs a privacy algorithm at all is left
// to the enable check.
int ZEXconfig_snmp_user_privacy_algorithm_parse(const char *str, uint32_t *data) {
    return zex::enums::parse(kPrivAlg, str, data);
}
const char *ZEXconfig_snmp_user_privacy_algorithm_stringize(uint32_t value) {
    return zex::enums::stringize(kPrivAlg, __func__, value);
}

// ---- addresses

int ZEXconfig_snmp_user_address_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // Unlike for a user, nothing is searched first: nothing in these sources refers to a single
    // address of a user.
    return zex::system::reset(o, root, err, ZEXconfig_type__snmp_user_address, ZEXconfig_init_snmp_user_address, __func__);
}

const char *ZEXconfig_snmp_user_address_name_get(const void *element) {
    if (!zex::given(__func__, __LINE__, {{element, "o"}})) return nullptr;
    // Shared by all calls, so the text lasts only until the next one. The listing further down
    // uses a buffer of its own and does not disturb a text returned from here.
    static char buf[zex::system::kAddressText];
    if (network_ip_stringize_address(&static_cast<const A *>(element)->address, buf, sizeof buf) == 0) return buf;
    ZEX_LOG_ERR("<%s> cannot stringize address", __func__);
    return nullptr;
}

int ZEXconfig_snmp_user_address_name_set(void *element, const char *name) {
    if (!zex::given(__func__, __LINE__, {{element, "o"}, {name, "name"}})) return -1;
    // Parsed into a local first, so a text that is no address leaves the element's old one in
    // place.
    network_ip_address_t a;
    if (!parse_address(__func__, name, a)) return -1;
    static_cast<A *>(element)->address = a;
    return 0;
}

int ZEXconfig_snmp_user_addresses_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    network_ip_address_t a;
    // The result is thrown away; parsing only makes sure that no slot is offered for a text that
    // is no address.
    if (!parse_address(__func__, name, a)) return -1;
    return zex::og::first_free(static_cast<AS *>(list));
}

int ZEXconfig_snmp_user_addresses_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    network_ip_address_t a;
    if (!parse_address(__func__, name, a)) return -1;
    // Parsed addresses are compared, not texts, so an IPv6 address is found whether its zeros are
    // shortened or written out.
    return zex::og::find(static_cast<AS *>(list), [&](const A &e) { return network_ip_address_eq(&e.address, &a); });
}

int ZEXconfig_snmp_user_addresses_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    network_ip_address_t a;
    // Refuses a malformed address before take_inline touches the list; the address parsed here is
    // not used further.
    if (!parse_address(__func__, name, a)) return -1;
    return zex::og::take_inline<AS>(list, name, root, err,
                                    "Maximum number of SNMP user IP addresses: %d, delete some first", __func__, __LINE__);
}

int ZEXconfig_snmp_user_addresses_names_get(void *, void *list, const char *filter, char **buffer, uint32_t *size,
                                            uint32_t *length) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return -1;
    const int family = family_of(filter);
    // The filter cannot be null at this point, because family_of answers a null one with
    // kFamilyAll, so it can be printed.
    if (family < 0) return ZEX_LOG_ERR_FAIL("<%s> invalid input: %s", __func__, filter), -1;
    for (const A &a : static_cast<AS *>(list)->element) {
        // The cast is harmless because negative families have returned above. With "ipv4" an IPv6
        // address is passed over, and with no filter both are listed in slot order.
        if (!ZEXobject_in_use(&a) || (family != kFamilyAll && a.address.version != static_cast<uint32_t>(family))) continue;
        char text[zex::system::kAddressText];
        // An address without a text form ends the listing with -1, although the names before it
        // are already in the buffer.
        if (network_ip_stringize_address(&a.address, text, sizeof text) != 0)
            return ZEX_LOG_ERR_FAIL("<%s> can't stringize address", __func__), -1;
        // A failed add is only logged, and the walk carries on with the next address.
        if (ZEXconfig_buffer_add(buffer, size, length, text) != 0) ZEX_LOG_ERR("<%s> ZEXconfig_buffer_add failed", __func__);
    }
    return 0;
}

// ---- client lists

int ZEXconfig_snmp_user_client_list_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::system::reset(o, root, err, ZEXconfig_type__snmp_user_client_list, ZEXconfig_init_snmp_user_client_list,
                              __func__);
}

const char *ZEXconfig_snmp_user_client_list_name_get(const void *element) {
    // Points into the element itself, not into a shared buffer, so the text follows later changes
    // of that element and a second call does not overwrite it.
    return element ? static_cast<const L *>(element)->name : nullptr;
}

int ZEXconfig_snmp_user_client_list_name_set(void *element, const char *name) {
    if (!zex::given(__func__, __LINE__, {{element, "o"}, {name, "name"}})) return -1;
    zex::og::copy_cut(static_cast<L *>(element)->name, name);
    return 0;
}

int ZEXconfig_snmp_user_client_lists_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    // Only the list is needed to find a slot; whether the name belongs to an object group is for
    // create to judge.
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return -1;
    return zex::og::first_free(static_cast<LS *>(list));
}

int ZEXconfig_snmp_user_client_lists_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    // Client lists are found by comparing names, as users are; there is no form to parse.
    return zex::og::find(static_cast<LS *>(list), [&](const L &c) { return zex::og::same(c.name, name); });
}

int ZEXconfig_snmp_user_client_lists_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{list, "list"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    // The client list keeps only the name of the group, so the group must exist in the same
    // configuration when the name is taken. The refusal comes before any slot is used.
    if (!ZEXconfig_object_group_networks_search_network_by_name(&as_root(root)->object_group.networks, name, root))
        return zex::err::write(err, "check 'snmp user': object-group network '%s' does not exist", name), -1;
    return zex::og::take_inline<LS>(list, name, root, err, "Maximum number of SNMP user client-lists: %d, delete some first",
                                    __func__, __LINE__);
}

int ZEXconfig_snmp_user_client_lists_names_get(void *, void *list, const char *, char **buffer, uint32_t *size,
                                               uint32_t *length) {
    // Root and filter play no part: the names of all client lists in use are added in slot order.
    return names_of_lists(__func__, list, buffer, size, length);
}

// A VRF is used while a user of it is configured.
int ZEXconfig_vrf_users_snmp_users(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    for (const U &u : static_cast<const ZEXconfig_root_t *>(root)->snmp_server.users.element) {
        // A user with an empty VRF is skipped before the names are compared. Whether the user is
        // enabled does not matter, so a disabled one still counts.
        if (!ZEXobject_in_use(&u) || !u.vrf[0] || !lh_netns_eq(u.vrf, vrf)) continue;
        zex::system::copy_field(user->vrf, u.vrf);
        // The VRF's user is shown by its SNMP user name, where the matching function for sinks
        // gives an address. Both texts are cut to the target field if they are wider.
        zex::system::copy_field(user->text[0], u.name);
        // One user is enough to show that the VRF is in use, so the walk ends at the first match.
        // At 0 the fields of user have not been written.
        return 1;
    }
    return 0;
}

}  // extern "C"
