// SNMP communities: an inline list of 32 elements whose eight-field key is
// their whole content, the rules that let a community join the others, the
// name comparison across encryption states and the security node's length
// policy that the trap sinks apply as well.
//
// A community name is a secret: no line logged here holds one, plain or
// encrypted.
#include <cctype>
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

using CS = ZEXconfig_snmp_communities_t;
using C = ZEXconfig_snmp_community_t;

constexpr uint32_t kVersionAny = 4;
constexpr size_t kPlainMax = 129;    // a plain name is compared by its first 129 characters
// One more than kPlainMax, for the terminator: plain_of cuts a name to at most 129 characters, so
// its closing zero lands at index 129 at the latest. ZEXconfig_snmp_decrypt_community_name also
// takes this as the size of its caller's buffer.
constexpr size_t kPlainSize = 130;   // the clear text of a decrypted name

// One table serves parsing and printing, so the word that a key is written with is the word that
// reads back to the same state.
constexpr zex::enums::Entry kEncryptionTexts[] = {{ZEXCONFIG_SNMP_ENCRYPTION_PLAIN, "plain"},
                                                  {ZEXCONFIG_SNMP_ENCRYPTION_ENCRYPT, "encrypt"}};
constexpr ZEXconfig_enum_table_t kEncryptionTable = zex::enums::table(kEncryptionTexts);
constexpr zex::enums::Enum kEncryption{&kEncryptionTable, "ZEXconfig_snmp_encryption_state_parse",
                                       "%%%s-%s-%s: <%s> unknown type: '%s'", "%%%s-%s-%s: <%s> unknown type: '%d'",
                                       nullptr, 0, zex::enums::Unknown::store_and_fail, true};

constexpr zex::enums::Entry kAddressTexts[] = {{ZEXCONFIG_SNMP_ADDRESS_IPV4, "IPv4"},
                                               {ZEXCONFIG_SNMP_ADDRESS_IPV6, "IPv6"},
                                               {ZEXCONFIG_SNMP_ADDRESS_CLIENT_LIST, "client-list"},
                                               {ZEXCONFIG_SNMP_ADDRESS_ANY, "any"}};
constexpr ZEXconfig_enum_table_t kAddressTable = zex::enums::table(kAddressTexts);
constexpr zex::enums::Enum kAddress{&kAddressTable, "ZEXconfig_snmp_address_type_parse",
                                    "%%%s-%s-%s: <%s> unknown type: '%s'", "%%%s-%s-%s: <%s> unknown type: '%d'", nullptr,
                                    0, zex::enums::Unknown::store_and_fail, true};

// The key's tokens: the widest each may be, and the default of an absent one.
struct Token {
    // Counted without the terminator, because split compares it with strlen: with 7 for the
    // encryption state, "encrypt" just fits and an eight-character word is refused.
    size_t max;
    // Null marks a token that has no default. A key lacking the name or the encryption state is
    // refused by its token count, one lacking the address type by a null test.
    const char *dflt;
};
// Position gives the meaning: name, encryption state, access, VRF, version, view, address type,
// address. ZEXconfig_snmp_community_parse reads by these indexes and
// ZEXconfig_snmp_community_name_get prints in the same order, so a change here has to be made in
// both.
constexpr Token kTokens[] = {{ZEXCONFIG_SNMP_COMMUNITY_TOKEN_MAX, nullptr}, {7, nullptr}, {7, "ro"}, {31, "1"},
                             {3, "any"}, {31, "1"}, {45, nullptr}, {45, ""}};
constexpr size_t kTokenCount = std::size(kTokens);

constexpr zex::NodeDecl kCommunityDecl = zex::leaf("snmp_community_ref_init", {});

ZEXconfig_root_t *as_root(void *root) { return static_cast<ZEXconfig_root_t *>(root); }

// Splits the key into its tokens (absent ones null); the number read, or -1
// for a token wider than the key format allows.
int split(const char *key, char (&buf)[ZEXCONFIG_SNMP_COMMUNITY_NAME_SIZE * 2], const char *(&tok)[kTokenCount]) {
    // The tokens point into buf, which therefore has to outlive tok. A key that does not fit is
    // refused below instead of being parsed from its cut copy, where a shortened last token could
    // pass for a real one.
    zex::og::copy_cut(buf, key);
    if (strlen(key) >= sizeof buf) return -1;
    size_t n = 0;
    char *save = nullptr;
    // strtok_r treats a run of blanks as one separator, so an empty field cannot be written in a
    // key; the VRF and the view use "1" as a placeholder for that reason.
    for (char *t = strtok_r(buf, " \t\r\n", &save); t && n < kTokenCount; t = strtok_r(nullptr, " \t\r\n", &save)) {
        if (strlen(t) > kTokens[n].max) return -1;
        tok[n++] = t;
    }
    // With "public plain ro 1 any 1 any" n is 7, and just the address is filled in, as an empty
    // string that the address type any does not read.
    for (size_t i = n; i < kTokenCount; ++i) tok[i] = kTokens[i].dflt;
    return static_cast<int>(n);
}

// The clear text a name comparison uses: a plain name cut to 129
// characters, an encrypted one decrypted (empty when it does not decrypt).
void plain_of(const C &c, char (&out)[kPlainSize]) {
    out[0] = 0;
    if (c.encryption_state == ZEXCONFIG_SNMP_ENCRYPTION_ENCRYPT) {
        // A failed decryption may have left something in the buffer, so it is emptied again. The
        // caller gets a terminated string in either case.
        if (ZEXconfig_snmp_decrypt_community_name(c.name, out) != 0) out[0] = 0;
        return;
    }
    // strnlen stops at 129 even for a longer name, which keeps the copy and the zero after it
    // inside the 130 bytes of out.
    const size_t n = strnlen(c.name, kPlainMax);
    memcpy(out, c.name, n);
    out[n] = 0;
}

// Rules 1 to 3 of a community joining the list, which the area check runs
// again on a loaded one: its VRF, object group and view exist.
int names_exist(void *root, const C &c, ZEXobject_error_description *err) {
    ZEXconfig_root_t *r = as_root(root);
    // An empty VRF field stands for the default VRF and is not looked up. The view below follows
    // the same pattern, empty meaning that none was given.
    if (c.vrf[0] && ZEXconfig_vrf_instance_is_exist(&r->vrfs, c.vrf) != 1)
        return zex::err::write(err, "check 'snmp community': VRF '%s' does not exist", c.vrf), -1;
    if (c.address_type == ZEXCONFIG_SNMP_ADDRESS_CLIENT_LIST) {
        // The stored group name may fill its field with no terminator, because
        // ZEXconfig_snmp_address_parse copies up to the full width. The extra zeroed byte ends the
        // copy, so it can be searched for and printed as a string.
        char group[ZEXCONFIG_SNMP_NAME_SIZE + 1] = {};
        memcpy(group, c.address.group, ZEXCONFIG_SNMP_NAME_SIZE);
        if (!ZEXconfig_object_group_networks_search_network_by_name(&r->object_group.networks, group, root))
            return zex::err::write(err, "check 'snmp community': object-group network '%s' does not exist", group), -1;
    }
    if (c.view[0] && !ZEXconfig_snmp_view_is_exist(root, c.view))
        return zex::err::write(err, "check 'snmp community': view '%s' does not exist", c.view), -1;
    return 0;
}

// Parses the key into a scratch record under the list; false (logged) when it does not parse.
bool parse_scratch(const char *fn, void *list, const char *key, C &scratch) {
    // The record has to be cleared before parsing: the parser leaves vrf and view alone when their
    // token means the default, so on an uninitialised record they would hold stray bytes.
    ZEXconfig_init_snmp_community(&scratch, list);
    if (ZEXconfig_snmp_community_parse(key, &scratch) == 0) return true;
    ZEX_LOG_ERR("<%s> ZEXconfig_snmp_community_parse invalid", fn);
    return false;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(snmp_community, kCommunityDecl)

ZEXobject_ref_t *ZEXconfig_snmp_communities_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    // The name in these callbacks is the whole key, not the community name alone. Search, create
    // and alloc each parse it into a scratch record first, and the element's get and set convert
    // between the key and the fields.
    static constexpr zex::NodeDecl decl = zex::list(
        "snmp_communities_ref_init", ZEXobject_kind_list, ZEXCONFIG_SNMP_COMMUNITIES_MAX,
        zex::ElementDecl{sizeof(C), ZEXconfig_snmp_community_reflection_init, ZEXconfig_snmp_community_name_get,
                         ZEXconfig_snmp_community_name_set, nullptr},
        zex::Callbacks{.names_get = ZEXconfig_snmp_communities_names_get,
                       .search = ZEXconfig_snmp_communities_search,
                       .create = ZEXconfig_snmp_communities_create,
                       .alloc = ZEXconfig_snmp_communities_alloc});
    return zex::build(slot, decl);
}

void ZEXconfig_init_snmp_communities(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__snmp_communities, ZEXconfig_snmp_communities_reflection_init,
                          __func__, __LINE__))
        return;
    auto *l = static_cast<CS *>(o);
    // The list is passed as the parent because ZEXconfig_snmp_community_name_set later takes the
    // parent from the element's header to set up its scratch record.
    for (auto &c : l->element) ZEXconfig_init_snmp_community(&c, l);
}

// An element is not in use until its list's create takes it.
void ZEXconfig_init_snmp_community(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__snmp_community, ZEXconfig_snmp_community_reflection_init, __func__,
                          __LINE__))
        return;
    auto *c = static_cast<C *>(o);
    // The clearing comes first, as it would wipe the version assigned after it.
    zex::system::clear_element(c, sizeof *c);
    c->version = kVersionAny;
}

int ZEXconfig_snmp_community_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::system::reset(o, root, err, ZEXconfig_type__snmp_community, ZEXconfig_init_snmp_community, __func__);
}

// Fields are written one by one as their tokens are accepted, so a failure leaves the record
// partly filled. That is why the callers here parse into a scratch record and not into a list
// element.
int ZEXconfig_snmp_community_parse(const char *str, void *community) {
    if (!zex::given(__func__, __LINE__, {{str, "str"}, {community, "community"}})) return -1;
    auto *c = static_cast<C *>(community);
    char buf[ZEXCONFIG_SNMP_COMMUNITY_NAME_SIZE * 2];
    const char *tok[kTokenCount];
    const int n = split(str, buf, tok);
    // This also catches the -1 of split, after which tok is not filled in and must not be read.
    if (n < 2) return ZEX_LOG_ERR_FAIL("<%s> invalid community format", __func__), -1;
    zex::og::copy_cut(c->name, tok[0]);
    uint32_t v = 0;
    // The parsed number goes through v, so a word that is refused leaves the field at 0 and not at
    // an earlier value. Access and address type are handled the same way.
    c->encryption_state = 0;
    if (ZEXconfig_snmp_encryption_state_parse(tok[1], &v) != 0)
        return ZEX_LOG_ERR_FAIL("<%s> ZEXconfig_snmp_encryption_state_parse failed", __func__);
    c->encryption_state = v;
    c->access = 0;
    if (ZEXconfig_snmp_access_parse(tok[2], &v) != 0)
        return ZEX_LOG_ERR_FAIL("<%s> ZEXconfig_snmp_access_parse invalid", __func__);
    c->access = v;
    // The default VRF is kept as an empty field, which ZEXconfig_snmp_community_name_get prints as
    // "1" again. Code that tests vrf[0] relies on this.
    if (!lh_netns_is_default(tok[3])) zex::og::copy_cut(c->vrf, tok[3]);
    if (ZEXconfig_snmp_version_parse(tok[4], &v) != 0)
        return ZEX_LOG_ERR_FAIL("<%s> ZEXconfig_snmp_version_parse failed", __func__);
    c->version = v;
    // "1" means no view and is stored as an empty field, the form that names_exist skips.
    if (strcmp(tok[5], "1") != 0) zex::og::copy_cut(c->view, tok[5]);
    c->address_type = 0;
    if (!tok[6] || ZEXconfig_snmp_address_type_parse(tok[6], &v) != 0)
        return ZEX_LOG_ERR_FAIL("<%s> ZEXconfig_snmp_address_type_parse failed", __func__);
    // The type has to be stored before the address is parsed, since ZEXconfig_snmp_address_parse
    // chooses the format from the record and not from an argument.
    c->address_type = v;
    if (ZEXconfig_snmp_address_parse(tok[7], c) != 0)
        return ZEX_LOG_ERR_FAIL("<%s> ZEXconfig_snmp_address_parse failed", __func__), -1;
    return 0;
}

// Needs address_type set in the record. The text must be non-null even for the type any, which
// ignores it; the empty default from split satisfies that.
int ZEXconfig_snmp_address_parse(const char *str, void *community) {
    if (!zex::given(__func__, __LINE__, {{str, "str"}, {community, "community"}})) return -1;
    auto *c = static_cast<C *>(community);
    switch (c->address_type) {
        case ZEXCONFIG_SNMP_ADDRESS_CLIENT_LIST:
            // Clearing the whole address first means a shorter group name leaves no bytes of an
            // earlier value behind it. A name as wide as the field is stored without a terminator,
            // so readers have to bound their access.
            memset(&c->address, 0, sizeof c->address);
            memcpy(c->address.group, str, strnlen(str, sizeof c->address.group));
            return 0;
        case ZEXCONFIG_SNMP_ADDRESS_ANY:
            network_ip_address_init(&c->address.ip);
            return 0;
        case ZEXCONFIG_SNMP_ADDRESS_IPV4:
        case ZEXCONFIG_SNMP_ADDRESS_IPV6:
            network_ip_address_init(&c->address.ip);
            if (network_ip_parse_address(str, &c->address.ip) == 0) return 0;
            return ZEX_LOG_ERR_FAIL("<%s> network_ip_parse_address invalid", __func__), -1;
        default:
            return ZEX_LOG_ERR_FAIL("<%s> unknown address type: '%d'", __func__, static_cast<int>(c->address_type)), -1;
    }
}

const char *ZEXconfig_snmp_community_name_get(const void *element) {
    if (!zex::given(__func__, __LINE__, {{element, "o"}})) return nullptr;
    const auto *c = static_cast<const C *>(element);
    // The result lives in this one static buffer, so a caller must use or copy it before the next
    // call overwrites it.
    static char buf[ZEXCONFIG_SNMP_COMMUNITY_NAME_SIZE];
    const char *enc = ZEXconfig_snmp_encryption_state_stringize(c->encryption_state);
    const char *access = ZEXconfig_snmp_access_stringize(c->access);
    const char *version = ZEXconfig_snmp_version_stringize(c->version);
    const char *type = ZEXconfig_snmp_address_type_stringize(c->address_type);
    // All four words are tested before formatting, because a null passed to %s would be undefined.
    for (auto [v, what] : {std::pair{enc, "encryption_str"}, std::pair{access, "access_str"},
                           std::pair{version, "version_str"}, std::pair{type, "address_type_str"}})
        if (!zex::given(__func__, __LINE__, {{v, what}})) return nullptr;
    char address[zex::system::kAddressText] = "";
    char group[ZEXCONFIG_SNMP_NAME_SIZE + 1] = "";
    const char *last = nullptr;
    if (c->address_type == ZEXCONFIG_SNMP_ADDRESS_IPV4 || c->address_type == ZEXCONFIG_SNMP_ADDRESS_IPV6) {
        if (network_ip_stringize_address(&c->address.ip, address, sizeof address) != 0)
            return ZEX_LOG_ERR_FAIL("<%s> network_ip_stringize_address invalid", __func__), nullptr;
        last = address;
    } else if (c->address_type == ZEXCONFIG_SNMP_ADDRESS_CLIENT_LIST) {
        memcpy(group, c->address.group, ZEXCONFIG_SNMP_NAME_SIZE);
        last = group;
    }
    // Empty VRF and view are printed as "1" to hold their places. Without that, the version in
    // "public plain ro 1 any 1 any" would move into the VRF position when the key is split again.
    char *end = ZEXconfig_snprintf(buf, sizeof buf, buf, "%s %s %s %s %s %s %s", c->name, enc, access,
                                   c->vrf[0] ? c->vrf : "1", version, c->view[0] ? c->view : "1", type);
    // The address is appended at end, where the first part stopped, and is left out for the type
    // any. A null end skips this step and fails the call below.
    if (end && last) end = ZEXconfig_snprintf(buf, sizeof buf, end, " %s", last);
    if (!zex::given(__func__, __LINE__, {{end, "end"}})) return nullptr;
    return buf;
}

int ZEXconfig_snmp_community_name_set(void *element, const char *name) {
    if (!zex::given(__func__, __LINE__, {{element, "o"}, {name, "name"}})) return -1;
    auto *c = static_cast<C *>(element);
    C scratch;
    // Parsing into a scratch record first leaves the element unchanged when the key is refused.
    if (!parse_scratch(__func__, c->hdr.parent, name, scratch)) return -1;
    // Everything after the header is replaced, while the element keeps its own header and with it
    // the link to its list. This depends on hdr being the first member.
    memcpy(reinterpret_cast<uint8_t *>(c) + sizeof c->hdr, reinterpret_cast<const uint8_t *>(&scratch) + sizeof c->hdr,
           sizeof *c - sizeof c->hdr);
    return 0;
}

int ZEXconfig_snmp_communities_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    C scratch;
    // The record serves just to prove that the key parses; its fields are dropped, and nothing is
    // stored in the list at this point.
    if (!parse_scratch(__func__, list, name, scratch)) return -1;
    return zex::og::first_free(static_cast<CS *>(list));
}

int ZEXconfig_snmp_communities_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {name, "name"}})) return -1;
    C scratch;
    if (!parse_scratch(__func__, list, name, scratch)) return -1;
    // Keys are matched by their parsed fields and not by their text, so two keys that differ in
    // the number of blanks between tokens find the same element.
    return zex::og::find(static_cast<CS *>(list),
                         [&](const C &c) { return ZEXconfig_snmp_communities_are_equal(&c, &scratch) == 1; });
}

int ZEXconfig_snmp_communities_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{list, "list"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    C scratch;
    if (!parse_scratch(__func__, list, name, scratch)) return -1;
    // Both checks run on the scratch record before a slot is taken, so a refused community leaves
    // the list as it was. The length policy comes first, so its message wins when both would
    // refuse.
    if (ZEXconfig_snmp_check_community_name(root, scratch.name, err) != 0) return -1;
    if (ZEXconfig_snmp_communities_is_allow_add_community(root, &scratch, err) != 0) {
        ZEX_LOG_DBG("<%s> ZEXconfig_snmp_communities_is_allow_add_community failed", __func__);
        return -1;
    }
    return zex::og::take_inline<CS>(list, name, root, err, "Maximum number of communities: %d, delete some first",
                                    __func__, __LINE__);
}

int ZEXconfig_snmp_communities_names_get(void *, void *list, const char *filter, char **buffer, uint32_t *size,
                                         uint32_t *length) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return -1;
    uint32_t state = 0;
    // The filter is an encryption state word. A null filter or an unknown word turns filtering
    // off, and the names of all communities in use are then listed.
    const bool filtered = filter && ZEXconfig_snmp_encryption_state_parse(filter, &state) == 0;
    for (const C &c : static_cast<CS *>(list)->element) {
        if (!ZEXobject_in_use(&c) || (filtered && c.encryption_state != state)) continue;
        if (ZEXconfig_buffer_add(buffer, size, length, c.name) != 0) ZEX_LOG_ERR("<%s> ZEXconfig_buffer_add failed", __func__);
    }
    return 0;
}

// Communities may share a name as long as they agree on access, version and view, for example one
// name allowed from two addresses. The first one in use that conflicts decides the message.
int ZEXconfig_snmp_communities_is_allow_add_community(void *root, const void *community, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {community, "community"}, {err, "err"}})) return -1;
    const C &n = *static_cast<const C *>(community);
    if (names_exist(root, n, err) != 0) return -1;
    for (const C &c : as_root(root)->snmp_server.communities.element) {
        if (!ZEXobject_in_use(&c) || !ZEXconfig_snmp_community_name_are_equal(&c, &n)) continue;
        // Either side encrypted: the message keeps the name out.
        const bool hide = c.encryption_state == ZEXCONFIG_SNMP_ENCRYPTION_ENCRYPT ||
                          n.encryption_state == ZEXCONFIG_SNMP_ENCRYPTION_ENCRYPT;
        // The value reported is that of the community already in the list, which tells the user
        // what the new one would have to match.
        const auto refuse = [&](const char *what, const char *value) {
            if (hide) zex::err::write(err, "check snmp community: community already exists with %s '%s'", what, value);
            else
                zex::err::write(err, "check snmp community: community with name '%s' already exists with %s '%s'", c.name,
                                what, value);
            return -1;
        };
        if (c.access != n.access) return refuse("access", ZEXconfig_snmp_access_stringize(c.access));
        if (c.version != n.version) return refuse("version", ZEXconfig_snmp_version_stringize(c.version));
        if (strcmp(c.view, n.view) != 0) return refuse("view", c.view);
        // The same name held once plain and once encrypted counts as two different keys for
        // ZEXconfig_snmp_communities_search, so a repeat at the same address has to be caught
        // here.
        if (c.encryption_state != n.encryption_state && ZEXconfig_snmp_community_address_are_equal(&c, &n))
            return zex::err::write(err, "check snmp community: community already exists"), -1;
    }
    return 0;
}

int ZEXconfig_snmp_check_community_name(void *root, const char *name, ZEXobject_error_description *err) {
    if (!zex::og::given(__func__, __LINE__, {{root, "root"}, {name, "name"}, {err, "err"}})) return -1;
    const ZEXconfig_security_snmp_community_t &p = as_root(root)->security.snmp_community;
    // Without a configured policy a name of any length passes.
    if (!ZEXobject_in_use(&p)) return 0;
    const size_t len = strlen(name);
    // Both limits are inclusive: with 8 and 32, names of 8 and 32 characters pass, while 7 and 33
    // are refused. A refusal returns 1 and a missing argument -1, so callers test for nonzero.
    if (len < p.min_length)
        return zex::err::write(err, "check community name: name must be at least %d characters long",
                               static_cast<int>(p.min_length)),
               1;
    if (len > p.max_length)
        return zex::err::write(err, "check community name: name must be at most %d characters long",
                               static_cast<int>(p.max_length)),
               1;
    return 0;
}

// The lines name no community: the encrypted text stands for a secret.
int ZEXconfig_snmp_decrypt_community_name(const char *name, char *plain) {
    if (!zex::given(__func__, __LINE__, {{name, "name"}, {plain, "plain"}})) return -1;
    ZEXconfig_password_t value;
    ZEXconfig_init_password(&value);
    value.type = ZEXCONFIG_PASSWORD_TYPE_ASCII;
    if (ZEXconfig_password_parse(name, 1, &value) != 0) return ZEX_LOG_ERR_FAIL("<%s> failed to parse encrypted name", __func__), -1;
    if (!ZEXconfig_password_is_valid(&value)) return ZEX_LOG_ERR_FAIL("<%s> not valid name", __func__), -1;
    // The size is fixed here and not passed in, so plain has to point to at least kPlainSize
    // bytes.
    if (ZEXconfig_password_stringize_to_ascii(&value, plain, kPlainSize) < 0)
        return ZEX_LOG_ERR_FAIL("<%s> failed to decrypt name", __func__), -1;
    return 0;
}

int ZEXconfig_snmp_community_address_are_equal(const void *a, const void *b) {
    if (!zex::given(__func__, __LINE__, {{a, "a"}, {b, "b"}})) return 0;
    const C &x = *static_cast<const C *>(a);
    const C &y = *static_cast<const C *>(b);
    // Types must match before the addresses are looked at, because the type decides which member
    // of address holds the value.
    if (x.address_type != y.address_type) return 0;
    switch (x.address_type) {
        case ZEXCONFIG_SNMP_ADDRESS_CLIENT_LIST:
            // Bounded by the field width, as a group name that fills it has no terminator.
            return strncmp(x.address.group, y.address.group, ZEXCONFIG_SNMP_NAME_SIZE) == 0;
        case ZEXCONFIG_SNMP_ADDRESS_ANY:
            return 1;
        case ZEXCONFIG_SNMP_ADDRESS_IPV4:
        case ZEXCONFIG_SNMP_ADDRESS_IPV6:
            return network_ip_address_eq(&x.address.ip, &y.address.ip) ? 1 : 0;
        default:
            return 0;
    }
}

// Compares the stored name and its encryption state without decrypting, so this is identity of
// keys. Whether two communities mean the same name is answered by
// ZEXconfig_snmp_community_name_are_equal.
int ZEXconfig_snmp_communities_are_equal(const void *a, const void *b) {
    if (!zex::given(__func__, __LINE__, {{a, "a"}, {b, "b"}})) return 0;
    const C &x = *static_cast<const C *>(a);
    const C &y = *static_cast<const C *>(b);
    return strcmp(x.name, y.name) == 0 && x.encryption_state == y.encryption_state && lh_netns_eq(x.vrf, y.vrf) &&
                   x.access == y.access && x.version == y.version && strcmp(x.view, y.view) == 0 &&
                   ZEXconfig_snmp_community_address_are_equal(a, b)
               ? 1
               : 0;
}

int ZEXconfig_snmp_community_name_are_equal(const void *a, const void *b) {
    if (!zex::given(__func__, __LINE__, {{a, "a"}, {b, "b"}})) return 0;
    const C &x = *static_cast<const C *>(a);
    const C &y = *static_cast<const C *>(b);
    // Names in the same state are compared as stored and in full. Just a mixed pair goes through
    // plain_of, which limits that comparison to clear text of at most 129 characters.
    if (x.encryption_state == y.encryption_state) return strcmp(x.name, y.name) == 0 ? 1 : 0;
    char px[kPlainSize], py[kPlainSize];
    plain_of(x, px);
    plain_of(y, py);
    return strcmp(px, py) == 0 ? 1 : 0;
}

int ZEXconfig_check_snmp_community(ZEXconfigs *cfgs, void *community, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "cfg"}, {community, "o"}, {err, "err"}})) return -1;
    const C &c = *static_cast<const C *>(community);
    // The names are looked up in the candidate configuration, so a VRF, group or view removed
    // there makes the check fail while a community still refers to it.
    if (names_exist(&cfgs->candidate, c, err) != 0) return -1;
    // The length policy too, which a load applies as it creates each
    // community: a policy changed after its communities were loaded would
    // otherwise validate and be saved as a file that no longer loads.
    return ZEXconfig_snmp_check_community_name(&cfgs->candidate, c.name, err) != 0 ? -1 : 0;
}

int ZEXconfig_check_snmp_communities(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    return zex::system::check_each<CS>(cfgs, list, err, ZEXconfig_check_snmp_community, __func__);
}

int ZEXconfig_snmp_encryption_state_parse(const char *str, uint32_t *data) {
    return zex::enums::parse(kEncryption, str, data);
}
const char *ZEXconfig_snmp_encryption_state_stringize(uint32_t value) {
    return zex::enums::stringize(kEncryption, __func__, value);
}
int ZEXconfig_snmp_address_type_parse(const char *str, uint32_t *data) { return zex::enums::parse(kAddress, str, data); }
const char *ZEXconfig_snmp_address_type_stringize(uint32_t value) {
    return zex::enums::stringize(kAddress, __func__, value);
}

// A VRF is used while a community of it is configured.
int ZEXconfig_vrf_users_snmp_communities(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    for (const C &c : static_cast<const ZEXconfig_root_t *>(root)->snmp_server.communities.element) {
        // A community in the default VRF has an empty field and is not reported as a user. The
        // first match fills user and ends the search; with no match user is left untouched.
        if (!ZEXobject_in_use(&c) || !c.vrf[0] || !lh_netns_eq(c.vrf, vrf)) continue;
        zex::system::copy_field(user->vrf, c.vrf);
        zex::system::copy_field(user->text[0], c.name);
        return 1;
    }
    return 0;
}

}  // extern "C"
