// The PPP user accounts: keys of three words (service, context, user name),
// the list callbacks that parse them, the checks of an account and its reset.
// Passwords are held only in the platform's stored password form and are
// never written to a log line.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "core/key_scan.hpp"
#include "enum_table.hpp"
#include "error_record.hpp"
#include "core/node_read.hpp"
#include "network.h"
#include "zex_syslog.h"
#include "zexconfig/core.h"
#include "zexconfig/objects.h"
#include "zexconfig/root.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vpn_remote_access.h"
#include "zexobject_decl.hpp"
#include "boundary.hpp"

namespace {

using User = ZEXconfig_ppp_user_t;
using Users = ZEXconfig_ppp_users_t;
constexpr uint32_t kCnt = ZEXCONFIG_PPP_USERS_CNT;
constexpr size_t kWord = sizeof(User::user);  // every key word fits a 32-byte field

// The numbers are the stored service values, and their order matters: 0 to 4 have a text context,
// 5 to 7 an interface descriptor, and 8 a profile. The key functions test these groups with <=
// comparisons and a bit mask, so a new service cannot simply be put in between.
constexpr zex::enums::Entry kServices[] = {
    {0, "pptp"}, {1, "pptp-client"}, {2, "pppoe-client"}, {3, "l2tp-client"}, {4, "l2tp"},
    {5, "e1"},   {6, "multilink"},   {7, "serial"},       {8, "profile"},
};
constexpr ZEXconfig_enum_table_t kServicesT = zex::enums::table(kServices);
// With store_and_pass an unknown word is not a parse error: the call succeeds and leaves
// ZEXCONFIG_PPP_USER_SERVICE_NONE in the output. Callers therefore have to look at the value and
// not only at the result.
constexpr zex::enums::Enum kService{&kServicesT,
                                    "ZEXconfig_ppp_user_service_parse",
                                    "%%%s-%s-%s: <%s> unknown ppp user service: '%s'",
                                    "%%%s-%s-%s: <%s> unknown ppp user service: '%d'",
                                    nullptr,
                                    ZEXCONFIG_PPP_USER_SERVICE_NONE,
                                    zex::enums::Unknown::store_and_pass};

// The context field holds text for some services and the raw bytes of a descriptor for e1,
// multilink and serial, so this is meaningful only for those three. Copying the bytes avoids
// reading the field through a pointer of another type or alignment.
ZEXconfig_iface_desc_t context_desc(const User &u) {
    ZEXconfig_iface_desc_t d;
    memcpy(&d, u.context, sizeof d);
    return d;
}

// Splits a key into its three words; a missing word or one that does not fit
// its 32-byte field refuses the key.
bool split_key(const char *key, char (&w)[3][kWord]) {
    std::string_view s(key);
    for (auto &word : w) {
        const size_t b = s.find_first_not_of(' ');
        if (b == std::string_view::npos) return false;
        s.remove_prefix(b);
        // For the last word find returns npos, the largest size_t, and min turns that into the
        // length of what is left. With "pptp srv1 bob" the three rounds take 4, 4 and 3
        // characters.
        const size_t e = std::min(s.find(' '), s.size());
        // One byte is kept for the terminator: a word of 31 characters is accepted, one of 32 is
        // refused instead of being cut, since a cut name could match another account.
        if (e >= kWord) return false;
        memcpy(word, s.data(), e);
        word[e] = '\0';
        s.remove_prefix(e);
    }
    return true;
}

// Two accounts are the same when service, user and context agree, but how contexts are compared
// depends on the service.
bool same_key(const User &a, const User &b) {
    if (a.service != b.service || strncmp(a.user, b.user, kWord) != 0) return false;
    // The services are already known to be equal here, so asking about one account answers for
    // both.
    if (ZEXconfig_ppp_user_is_iface_service(&a) == 1) {
        const ZEXconfig_iface_desc_t da = context_desc(a), db = context_desc(b);
        // Descriptors are compared by the platform's own function, not byte by byte as text, where
        // a zero byte would end the comparison early.
        return ZEXconfig_iface_desc_cmp(&da, &db) == 0;
    }
    return strncmp(reinterpret_cast<const char *>(a.context), reinterpret_cast<const char *>(b.context), kWord) == 0;
}

// The key parsed into a scratch account initialised like a list element.
bool scratch_of(const char *key, User *u) {
    // The parser writes only the key fields, so the rest of the scratch account has to be given
    // defined values first. It belongs to no list and has no parent.
    ZEXconfig_init_ppp_user(u, nullptr);
    return ZEXconfig_ppp_user_name_parse(u, key) == 0;
}

// The service number is part of the key and is missing from kAttrs, so it is turned here. A null
// element is left alone and still answers 0.
int byte_order(void *e, int order) {
    if (order != ZEXOBJECT_BYTE_ORDER_BIG && e) {
        auto *u = static_cast<User *>(e);
        u->service = __builtin_bswap32(u->service);
    }
    return 0;
}

// Takes the attribute check's value: 1 when an absent value of size 0 passes,
// -1 when the call is malformed, 0 to go on.
int value_prologue(const char *fn, void *root, void *o, const void *value, uint32_t size) {
    if (!zex::given(fn, __LINE__, {{root, "root"}, {o, "o"}})) return -1;
    // Absent means null together with size 0. Null with a size of 4, for instance, contradicts
    // itself and is logged as a malformed call.
    if (!value) return size == 0 ? 1 : zex::null_line(fn, __LINE__, "ptr", -1);
    // The opposite contradiction: a value is given but claims to have no bytes.
    if (size == 0) return ZEXlog_is_ne(fn, __LINE__, "size", 0, 0), -1;
    return 0;
}

// The names answer of the users query: user names appended one by one.
struct Names {
    // All three pointers lead to the caller's variables. A Names may therefore be passed by value,
    // as named_iface_names does, and its copies still append to the same answer.
    char **buff;
    uint32_t *size;
    uint32_t *used;
    bool add(const char *text) { return ZEXconfig_buffer_add(buff, size, used, text) == 0; }
    bool add_user(const User &u) {
        // One byte longer than the field and zeroed, so a name that fills all 32 bytes is still
        // terminated when it is added.
        char name[kWord + 1] = {};
        memcpy(name, u.user, kWord);
        return add(name);
    }
};

// A match has to be whole, not a prefix: "srv" does not match "srv1", because strncmp also
// compares the terminator with the "1".
bool context_is(const User &u, const char *word) {
    return strncmp(reinterpret_cast<const char *>(u.context), word, sizeof u.context) == 0;
}

// The first word of a text after its first space, or empty.
std::string second_word(const char *filter) {
    // Works for both filter shapes: "pptp srv1" and " srv1" each give "srv1", since in the second
    // the first space is the very first character. Extra spaces in front of the word are skipped
    // below.
    const char *sp = strchr(filter, ' ');
    if (!sp) return {};
    std::string_view rest(sp + 1);
    const size_t b = rest.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    rest.remove_prefix(b);
    return std::string(rest.substr(0, std::min(rest.find(' '), rest.size())));
}

// Accounts of an interface service bound to the descriptor, over the
// interface's units.
int iface_names(const Users *l, uint32_t service, const ZEXconfig_iface_desc_t &d, Names &out) {
    ZEXobject_LIST_it it;
    const ZEXobject_units_set *units = ZEXconfig_iface_desc_to_units_set_static(&d);
    // The walk covers the units the descriptor belongs to, not the whole list, so accounts outside
    // them are not visited.
    for (ZEXobject_LIST_it_begin(&it, l, units); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
        const auto *u = static_cast<const User *>(ZEXobject_LIST_it_get_element(&it));
        // The service is compared before the context is read, because only then is it certain that
        // the bytes hold a descriptor and not text.
        if (!ZEXobject_in_use(u) || u->service != service) continue;
        const ZEXconfig_iface_desc_t c = context_desc(*u);
        // An append that fails ends the query with -1; names added before it stay in the buffer.
        if (ZEXconfig_iface_desc_cmp(&c, &d) == 0 && !out.add_user(*u)) return -1;
    }
    return 0;
}

// A parse of an interface name into its descriptor, and its name in the
// failure line.
struct IfaceParse {
    int (*parse)(const char *, ZEXconfig_iface_desc_t *);
    const char *failed;
};
constexpr IfaceParse kParseDesc{ZEXconfig_iface_parse_desc, "ZEXconfig_iface_parse_desc failed"};
constexpr IfaceParse kParseDescTry{ZEXconfig_iface_parse_desc_try, "ZEXconfig_iface_parse_desc_try failed"};

// Accounts of an interface service bound to the interface that the whole
// filter names ("e1 1/0/1").
int named_iface_names(const char *fn, const void *list, const char *filter, uint32_t service, const IfaceParse &p, Names out) {
    if (!zex::given(fn, __LINE__, {{list, "list"}, {filter, "filter"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    // The filter is parsed whole, because the service word is itself the first part of the
    // interface name.
    if (p.parse(filter, &d) != 0) {
        ZEX_LOG_ERR("<%s> %s", fn, p.failed);
        return -1;
    }
    return iface_names(static_cast<const Users *>(list), service, d, out);
}

// Service, context and user name are absent on purpose of the design of keys: they form the
// element's name and are set through the name callbacks, not as attributes.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(User, enable), "enable").with_check(ZEXconfig_check_ppp_user_enable).element_switch(),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(User, password), "password").with_check(ZEXconfig_check_ppp_user_password),
    zex::attr(ZEXOBJ_T_PREFIX, ZEX_FIELD(User, remote_network), "remote-network"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(User, remote_networks), "remote-networks")
        .with_check(ZEXconfig_check_ppp_user_remote_networks).reference(),
};
// Built in a function so that the byte-order callback can be added to the finished map while the
// declaration stays a compile-time constant.
constexpr zex::NodeDecl user_decl() {
    zex::NodeDecl d = zex::map("ppp_user_ref_init", kAttrs, {});
    d.cb.byte_order = byte_order;
    return d;
}
constexpr zex::NodeDecl kUserDecl = user_decl();
using Auth = ZEXconfig_ppp_authentication_t;
constexpr zex::AttrDecl kAuthAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Auth, chap), "chap"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Auth, mschap), "mschap"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Auth, mschap_v2), "mschap-v2"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Auth, eap), "eap"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Auth, pap), "pap"),
};
constexpr zex::NodeDecl kAuthDecl = zex::map("ppp_authentication_ref_init", kAuthAttrs, {});
// The element unit mode goes together with element_unit_get: each account reports its own unit,
// which depends on the interface it is bound to.
constexpr zex::NodeDecl kUsersDecl = zex::list(
    "ppp_users_ref_init", ZEXobject_kind_list, kCnt,
    zex::ElementDecl{sizeof(User), ZEXconfig_ppp_user_reflection_init, ZEXconfig_ppp_user_name_get,
                     ZEXconfig_ppp_user_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_ppp_users_names_get,
                   .element_unit_get = ZEXconfig_ppp_users_element_unit_get,
                   .search = ZEXconfig_ppp_users_search,
                   .create = ZEXconfig_ppp_users_create,
                   .alloc = ZEXconfig_ppp_users_alloc},
    ZEXobject_unit_mode_element);

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(ppp_user, kUserDecl)
ZEX_REFLECTION_INIT(ppp_users, kUsersDecl)
ZEX_REFLECTION_INIT(ppp_authentication, kAuthDecl)

void ZEXconfig_init_ppp_authentication(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ppp_authentication, ZEXconfig_ppp_authentication_reflection_init,
                          __func__, __LINE__))
        return;
    auto *a = static_cast<Auth *>(o);
    // A fresh node allows CHAP alone; the other four methods have to be switched on.
    a->chap = 1;
    a->mschap = a->mschap_v2 = a->eap = a->pap = 0;
}

int ZEXconfig_ppp_authentication_default(void *o, void *root, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return -1;
    auto *a = static_cast<Auth *>(o);
    if (a->hdr.type != ZEXconfig_type__ppp_authentication) return -1;
    // Kept aside before the clear, because the init writes the parent it is given into the header,
    // and the node has to return to its old place in the tree.
    void *parent = a->hdr.parent;
    ZEXobject_clear(a, root);
    ZEXconfig_init_ppp_authentication(a, parent);
    return 0;
}

void ZEXconfig_init_ppp_user(void *o, void *parent) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return;
    auto *u = static_cast<User *>(o);
    // The whole record is wiped, key and in-use flag included. Anything that must survive a new
    // init has to be saved by the caller, as the reset at the end does with the parent.
    memset(u, 0, sizeof *u);
    u->hdr.type = ZEXconfig_type__ppp_user;
    u->hdr.parent = parent;
    // Zero is the value of "pptp", so after the memset the account would look like a PPTP one
    // without this line.
    u->service = ZEXCONFIG_PPP_USER_SERVICE_NONE;
    // Marks the context as bound to no interface, which is not necessarily the same as all zero
    // bytes.
    memcpy(u->context, &ZEXconfig_iface_desc_none, sizeof ZEXconfig_iface_desc_none);
    ZEXconfig_init_password(&u->password);
    network_ip_prefix_init(reinterpret_cast<network_ip_prefix_t *>(u->remote_network));
}

void ZEXconfig_init_ppp_users(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ppp_users, ZEXconfig_ppp_users_reflection_init,
                          "ZEXconfig_init_ppp_users", __LINE__))
        return;
    auto *l = static_cast<Users *>(o);
    for (User &u : l->element) ZEXconfig_init_ppp_user(&u, l);
}

int ZEXconfig_ppp_user_service_parse(const char *text, uint32_t *out) { return zex::enums::parse(kService, text, out); }

const char *ZEXconfig_ppp_user_service_stringize(uint32_t service) {
    return zex::enums::stringize(kService, __func__, service);
}

// Answers 1 when the context holds an interface descriptor, 0 when it holds text and -1 for an
// unknown service. Since -1 is also true as a condition, callers compare with a number or sort out
// the negative case first.
int ZEXconfig_ppp_user_is_iface_service(const void *element) {
    if (!zex::given(__func__, __LINE__, {{element, "user"}})) return -1;
    const uint32_t s = static_cast<const User *>(element)->service;
    // The mask 0x11F has bits 0 to 4 and 8 set, the services with a text context. The test s < 9
    // comes first because shifting a 32-bit value by 32 or more is undefined.
    if (s < 9 && ((1u << s) & 0x11Fu)) return 0;
    // The mask 0xE0 has bits 5, 6 and 7 set. For multilink, 1 << 6 is 0x40, which lies in it, so
    // the answer is 1.
    if (s < 9 && ((1u << s) & 0xE0u)) return 1;
    ZEX_LOG_ERR("<%s> unknown ppp user service: '%d'", __func__, static_cast<int>(s));
    return -1;
}

const char *ZEXconfig_ppp_user_name_get(const void *element) {
    // Shared by all calls: the returned text holds only until the next one.
    static char buf[64];
    if (!zex::given(__func__, __LINE__, {{element, "user"}})) return nullptr;
    const auto *u = static_cast<const User *>(element);
    const char *ctx = reinterpret_cast<const char *>(u->context);
    buf[0] = '\0';
    int n = 0;  // a longer key is cut at the buffer's end
    // Builds the key text that name_parse reads back. Only this group needs the service word
    // added: an interface name such as "e1 1/0/1" already starts with it, and a profile's context
    // is stored as "profile <name>". The precision .32 bounds the reading of fields that may be
    // filled to the end.
    if (u->service <= ZEXCONFIG_PPP_USER_SERVICE_L2TP) {
        n = snprintf(buf, sizeof buf, "%s %.32s %.32s", ZEXconfig_ppp_user_service_stringize(u->service), ctx, u->user);
    } else if (u->service <= ZEXCONFIG_PPP_USER_SERVICE_SERIAL) {
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        const ZEXconfig_iface_desc_t d = context_desc(*u);
        if (ZEXconfig_iface_stringize_desc(&d, 0, name, sizeof name) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed", __func__);
            // An interface that cannot be named gives an empty text, while an unknown service
            // further down gives a null pointer, so callers have to expect both.
            return buf;
        }
        n = snprintf(buf, sizeof buf, "%s %.32s", name, u->user);
    } else if (u->service == ZEXCONFIG_PPP_USER_SERVICE_PROFILE) {
        n = snprintf(buf, sizeof buf, "%.32s %.32s", ctx, u->user);
    } else {
        ZEX_LOG_ERR("<%s> unknown ppp user service: '%d'", __func__, static_cast<int>(u->service));
        return nullptr;
    }
    if (n < 0) buf[0] = '\0';
    return buf;
}

int ZEXconfig_ppp_user_name_parse(void *element, const char *key) {
    if (!zex::given(__func__, __LINE__, {{element, "user"}, {key, "name"}})) return -1;
    auto *u = static_cast<User *>(element);
    char w[3][kWord];
    // Comes before the first write, so a key without three proper words leaves the element
    // unchanged. Later refusals can leave it partly written, which is why create and search parse
    // into a scratch account.
    if (!split_key(key, w)) {
        ZEX_LOG_ERR("<%s> cannot parse ppp user: '%s'", __func__, key);
        return -1;
    }
    uint32_t service = 0;
    // The result is not needed: an unknown word leaves the NONE value in service, and the range
    // test below refuses it.
    ZEXconfig_ppp_user_service_parse(w[0], &service);
    u->service = service;
    if (u->service > ZEXCONFIG_PPP_USER_SERVICE_PROFILE) {
        ZEX_LOG_ERR("<%s> ppp service: '%d'", __func__, static_cast<int>(u->service));
        return -1;
    }
    char *ctx = reinterpret_cast<char *>(u->context);
    if (u->service <= ZEXCONFIG_PPP_USER_SERVICE_L2TP) {
        memcpy(ctx, w[1], kWord);
    } else if (u->service <= ZEXCONFIG_PPP_USER_SERVICE_SERIAL) {
        // The field is cleared before the descriptor goes in, so no bytes of an earlier, longer
        // text remain behind it, and a failed parse leaves the account bound to no interface.
        memset(u->context, 0, sizeof u->context);
        memcpy(u->context, &ZEXconfig_iface_desc_none, sizeof ZEXconfig_iface_desc_none);
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        // The interface parser expects the full name, so the words that split_key separated are
        // joined again: "e1" and "1/0/1" become "e1 1/0/1".
        const int n = snprintf(name, sizeof name, "%s %s", w[0], w[1]);
        ZEXconfig_iface_desc_t d;
        // A name cut by snprintf is refused as well, since the shortened text could name a
        // different interface.
        if (n < 0 || static_cast<size_t>(n) >= sizeof name || ZEXconfig_iface_parse_desc(name, &d) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_iface_parse_desc failed for %s", __func__, w[1]);
            return -1;
        }
        memcpy(u->context, &d, sizeof d);
    } else {
        // The context "profile <name>" must fit its field whole.
        char text[2 * kWord];
        // The scratch text is exactly large enough: two words of at most 31 characters, a space
        // and the terminator make 64 bytes. The field's own size is the limit tested next.
        const int n = snprintf(text, sizeof text, "%s %s", w[0], w[1]);
        if (n < 0 || static_cast<size_t>(n) >= sizeof u->context) {
            ZEX_LOG_ERR("<%s> cannot parse ppp user: '%s'", __func__, key);
            return -1;
        }
        // The added 1 copies the terminator, for which the test above has left room.
        memcpy(ctx, text, static_cast<size_t>(n) + 1);
    }
    // Written last, once the service and the context have been accepted.
    memcpy(u->user, w[2], kWord);
    return 0;
}

int ZEXconfig_ppp_user_name_set(void *element, const char *key) {
    ZEXconfig_ppp_user_name_parse(element, key);
    return 0;
}

int ZEXconfig_ppp_users_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return -1;
    auto *l = static_cast<Users *>(list);
    // Takes the lowest free slot and ignores the key. The slot is not reserved: until create marks
    // it in use, a second call returns the same one.
    for (uint32_t i = 0; i < kCnt; ++i)
        if (!ZEXobject_in_use(&l->element[i])) return static_cast<int>(i);
    return -1;
}

int ZEXconfig_ppp_users_create(void *list, const char *key, void *, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {key, "name"}})) return -1;
    auto *l = static_cast<Users *>(list);
    User scratch;
    // The key is parsed into a scratch account, so a malformed key is refused before any slot is
    // taken.
    if (!scratch_of(key, &scratch)) return -1;
    if (scratch.service == ZEXCONFIG_PPP_USER_SERVICE_PROFILE) {
        // A profile holds one account whatever its user name, so the user is left out of the
        // comparison: with "profile office bob" present, "profile office alice" is refused.
        for (const User &u : l->element) {
            if (ZEXobject_in_use(&u) && u.service == scratch.service &&
                strncmp(reinterpret_cast<const char *>(u.context), reinterpret_cast<const char *>(scratch.context),
                        sizeof u.context) == 0) {
                if (err) zex::err::append_after_text(err, " allowed only one user");
                return -1;
            }
        }
    }
    const int idx = ZEXconfig_ppp_users_alloc(list, key, nullptr, err);
    if (idx < 0) {
        // The message replaces earlier text, because a full list is the whole reason for the
        // refusal.
        if (err) zex::err::replace(err, "Maximum number of PPP users: %d, delete some first", static_cast<int>(kCnt));
        return -1;
    }
    // Only the flag is set here; the parsed key stays in the scratch account and is not copied
    // into the slot.
    ZEXobject_set_in_use(&l->element[idx].hdr, 1);
    return idx;
}

int ZEXconfig_ppp_users_search(void *list, const char *key, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {key, "name"}})) return -1;
    auto *l = static_cast<Users *>(list);
    User scratch;
    // A key that cannot be parsed gives the same -1 as one that is not found.
    if (!scratch_of(key, &scratch)) return -1;
    for (uint32_t i = 0; i < kCnt; ++i) {
        const User &u = l->element[i];
        // Free slots have to be skipped, since their fields hold init values and not an account.
        if (!ZEXobject_in_use(&u)) continue;
        if (u.service == scratch.service && strncmp(u.user, scratch.user, kWord) == 0 &&
            ZEXconfig_ppp_user_is_iface_service(&u) < 0) {
            ZEXlog_is_eq(__func__, __LINE__, "iface_service", -1, -1);
            return -1;
        }
        if (same_key(u, scratch)) return static_cast<int>(i);
    }
    return -1;
}

int ZEXconfig_ppp_users_remote_access_names_get(const void *list, uint32_t service, const char *context, char **buff,
                                                uint32_t *buff_size, uint32_t *used) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return -1;
    Names out{buff, buff_size, used};
    // A null or empty context selects every account of the service. It is tested first in the
    // loop's condition, so a null context never reaches the string comparison.
    const bool every = !context || !context[0];
    for (const User &u : static_cast<const Users *>(list)->element)
        if (ZEXobject_in_use(&u) && u.service == service && (every || context_is(u, context)) && !out.add_user(u)) return -1;
    return 0;
}

int ZEXconfig_openvpn_users_names_get(const void *root, const char *server, char **buff, uint32_t *buff_size,
                                      uint32_t *used) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}})) return -1;
    Names out{buff, buff_size, used};
    const bool every = !server || !server[0];
    // OpenVPN users are not in the PPP list: they are the client entries of the OpenVPN servers in
    // the remote access settings, which is why this query takes the root and not the list.
    const auto *ra = ZEXconfig_remote_access_of(static_cast<const ZEXconfig_root_t *>(root)->security.remote_access);
    for (const ZEXconfig_openvpn_server_t &s : ra->openvpn_servers.element) {
        if (!ZEXobject_in_use(&s) || (!every && strncmp(s.name, server, sizeof s.name) != 0)) continue;
        for (const ZEXconfig_openvpn_host_address_t &client : s.addresses.element) {
            if (!ZEXobject_in_use(&client)) continue;
            // One byte longer than the field, so a user name without a terminator is still closed
            // before it is added.
            char user[sizeof client.user + 1] = {};
            memcpy(user, client.user, sizeof client.user);
            if (!out.add(user)) return -1;
        }
    }
    return 0;
}

int ZEXconfig_ppp_users_e1_names_get(const void *list, const char *filter, char **buff, uint32_t *buff_size,
                                     uint32_t *used) {
    return named_iface_names(__func__, list, filter, ZEXCONFIG_PPP_USER_SERVICE_E1, kParseDesc, Names{buff, buff_size, used});
}

int ZEXconfig_ppp_users_multilink_names_get(const void *list, const char *filter, char **buff, uint32_t *buff_size,
                                            uint32_t *used) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {filter, "filter"}})) return -1;
    int n = 0;
    // The first word of the filter is passed over and one number must follow: "multilink 3" gives
    // 3, while "multilink" alone is refused.
    if (zex::core::KeyScan(filter).skip_word().num(n).count() != 1) {
        ZEX_LOG_ERR("<%s> sscanf failed", __func__);
        return -1;
    }
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    // Names count from 1 and indexes from 0, so 3 becomes index 2. The lower bound is tested
    // before the subtraction, because 0 - 1 cast to uint32_t would be 4294967295.
    if (n < 1 || ZEXconfig_iface_multilink_to_desc(static_cast<uint32_t>(n - 1), &d) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_iface_multilink_to_desc failed", __func__);
        return -1;
    }
    Names out{buff, buff_size, used};
    return iface_names(static_cast<const Users *>(list), ZEXCONFIG_PPP_USER_SERVICE_MULTILINK, d, out);
}

int ZEXconfig_ppp_users_serial_names_get(const void *list, const char *filter, char **buff, uint32_t *buff_size,
                                         uint32_t *used) {
    return named_iface_names(__func__, list, filter, ZEXCONFIG_PPP_USER_SERVICE_SERIAL, kParseDescTry,
                             Names{buff, buff_size, used});
}

int ZEXconfig_ppp_users_names_get(void *root, void *list, const char *filter, char **buff, uint32_t *buff_size,
                                  uint32_t *used) {
    // The body builds std::string values, which can throw, so it runs inside the boundary and
    // answers -1 on failure.
    return zex::boundary(__func__, -1, [&]() -> int {
        // Needed because __func__ inside the lambdas would name their call operator, not this
        // function.
        static constexpr const char *kFn = "ZEXconfig_ppp_users_names_get";
        if (!zex::given(kFn, __LINE__, {{root, "root"}, {list, "list"}, {filter, "filter"}})) return -1;
        const auto remote_access = [&](uint32_t service, const std::string &w) {
            if (ZEXconfig_ppp_users_remote_access_names_get(list, service, w.c_str(), buff, buff_size, used) == 0) return true;
            ZEX_LOG_ERR("<%s> ZEXconfig_ppp_users_remote_access_names_get failed", kFn);
            return false;
        };
        const auto openvpn = [&](const std::string &w) {
            if (ZEXconfig_openvpn_users_names_get(root, w.c_str(), buff, buff_size, used) == 0) return true;
            ZEX_LOG_ERR("<%s> ZEXconfig_openvpn_users_names_get failed", kFn);
            return false;
        };
        const std::string w = second_word(filter);
        // A leading space means that no service was named. The answer then gathers l2tp, pptp,
        // pptp-client, pppoe-client and l2tp-client, in this order, followed by the OpenVPN users.
        // Interface and profile accounts are not part of it. The word after the space, if present,
        // narrows each of these queries to one context.
        if (filter[0] == ' ') {
            for (uint32_t s : {4u, 0u, 1u, 2u, 3u})
                if (!remote_access(s, w)) return -1;
            return openvpn(w) ? 0 : -1;
        }
        char first[kWord] = {};
        // At most 31 characters are read, leaving the last byte of the zeroed buffer as
        // terminator.
        if (zex::core::KeyScan(filter).word(first, 31).count() != 1) {
            ZEX_LOG_ERR("<%s> sscanf failed", kFn);
            return -1;
        }
        // Tested before the service parse, since "openvpn" is not in kServices and would be taken
        // for an unknown service.
        if (!strcmp(first, "openvpn")) return openvpn(w) ? 0 : -1;
        uint32_t service = ZEXCONFIG_PPP_USER_SERVICE_NONE;
        // Both tests are needed: an unknown word passes the parse and shows only as the NONE
        // value.
        if (zex::enums::parse(kService, first, &service) != 0 || service == ZEXCONFIG_PPP_USER_SERVICE_NONE) {
            ZEX_LOG_ERR("<%s> unknown ppp user service", kFn);
            return -1;
        }
        switch (service) {
            case ZEXCONFIG_PPP_USER_SERVICE_E1: return ZEXconfig_ppp_users_e1_names_get(list, filter, buff, buff_size, used);
            case ZEXCONFIG_PPP_USER_SERVICE_MULTILINK:
                return ZEXconfig_ppp_users_multilink_names_get(list, filter, buff, buff_size, used);
            case ZEXCONFIG_PPP_USER_SERVICE_SERIAL:
                return ZEXconfig_ppp_users_serial_names_get(list, filter, buff, buff_size, used);
            case ZEXCONFIG_PPP_USER_SERVICE_PROFILE: {
                Names out{buff, buff_size, used};
                // The whole filter is compared and not just its second word, because the stored
                // context of such an account is "profile <name>".
                for (const User &u : static_cast<const Users *>(list)->element)
                    if (ZEXobject_in_use(&u) && u.service == service && context_is(u, filter) && !out.add_user(u)) return -1;
                return 0;
            }
            // The services 0 to 4 with a text context end here. "pptp" lists all accounts of the
            // service, since the second word is empty, and "pptp srv1" only those of srv1.
            default: return remote_access(service, w) ? 0 : -1;
        }
    });
}

int ZEXconfig_ppp_users_element_unit_get(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return -1;
    if (idx >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    const User &u = static_cast<Users *>(list)->element[idx];
    // A free slot has no unit to report, so asking for one is logged and answered with -1.
    if (!ZEXobject_in_use(&u)) {
        ZEXlog_is_not(__func__, __LINE__, "(0 != ((user)->obj_flags & ZEXobject_flag_active))");
        return -1;
    }
    const int iface = ZEXconfig_ppp_user_is_iface_service(&u);
    if (iface < 0) return ZEXlog_is_eq(__func__, __LINE__, "iface_service", -1, -1), -1;
    // Accounts bound to an interface follow that interface's unit; all others count as unit 0.
    return iface ? context_desc(u).unit : 0;
}

// Returns the first match in slot order as a pointer into the list itself, so changes made through
// it change the stored account. The context is compared as text, and for a profile it has to
// include the word "profile".
ZEXconfig_ppp_user_t *ZEXconfig_ppp_users_find_user_by_service(void *list, uint32_t service, const char *context) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}, {context, "context"}})) return nullptr;
    for (User &u : static_cast<Users *>(list)->element)
        if (ZEXobject_in_use(&u) && u.service == service &&
            strncmp(reinterpret_cast<const char *>(u.context), context, sizeof u.context) == 0)
            return &u;
    return nullptr;
}

int ZEXconfig_check_ppp_user_password(void *root, void *o, const void *value, uint32_t size,
                                      ZEXobject_error_description *err) {
    // The prologue's 1 means an absent value, which passes as 0; its -1 is returned as failure.
    if (const int p = value_prologue(__func__, root, o, value, size)) return p > 0 ? 0 : -1;
    if (!zex::given(__func__, __LINE__, {{err, "err"}})) return -1;
    const int r = ZEXconfig_check_password(root, value, err);
    // Three outcomes: 0 accepts, a negative value is a failed check and is returned as it is, and
    // a positive one is a refusal by the password policy, to which the user's name is added below.
    if (r <= 0) return r < 0 ? -1 : 0;
    // The note follows the policy's reason, wherever the policy left the end pointer.
    zex::err::append_after_text(err, " (user %.32s)", static_cast<const User *>(o)->user);
    return -1;
}

int ZEXconfig_check_ppp_user_enable(void *root, void *o, const void *value, uint32_t size,
                                    ZEXobject_error_description *err) {
    // The new value is only validated as an argument and not read afterwards; what is judged here
    // is whether the account has a name and an acceptable password.
    if (const int p = value_prologue(__func__, root, o, value, size)) return p > 0 ? 0 : -1;
    if (!zex::given(__func__, __LINE__, {{err, "err"}})) return -1;
    auto *u = static_cast<User *>(o);
    if (u->user[0] == '\0') {
        zex::err::replace(err, "username is not specified for one of users in ppp server");
        return -1;
    }
    // The stored password is checked again, so an account whose password was never set or no
    // longer meets the policy is found when it is enabled.
    return ZEXconfig_check_ppp_user_password(root, o, &u->password, sizeof u->password, err);
}

int ZEXconfig_check_ppp_user_remote_networks(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err) {
    if (const int p = value_prologue(__func__, root, o, value, size)) return p > 0 ? 0 : -1;
    if (!zex::given(__func__, __LINE__, {{err, "err"}})) return -1;
    const auto *u = static_cast<const User *>(o);
    char name[sizeof u->remote_networks + 1] = {};
    // The copy is limited to the field's size whatever the caller claims, and the extra zeroed
    // byte terminates a name that fills the field.
    memcpy(name, value, std::min<size_t>(size, sizeof u->remote_networks));
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    const void *group = ZEXconfig_object_group_networks_search_network_by_name(&r->object_group.networks, name, root);
    if (!group) {
        zex::err::write_at_end(err, "check user '%.32s': object group '%s' does not exist", u->user, name);
        return -1;
    }
    ZEXobject_units_set missing = 0;
    // Existence alone is not enough: the group must also contain prefixes on the active units. The
    // units where they are lacking are collected in missing and added to the message below, so the
    // user sees where to look.
    const int any = ZEXconfig_og_network_any_prefix_exist(ZEXconfig_get_active_units_set(root), group, 1, &missing);
    if (any == 1) return 0;
    if (any == 0) {
        zex::err::append(err, "check user '%.32s': object-group network '%s' doesn't contain prefixes", u->user, name);
        ZEXobject_error_description_add_units(err, &missing);
        return -1;
    }
    // Neither yes nor no means the query itself failed; this goes to the log and no text is
    // written for the user.
    ZEXlog_is_eq(__func__, __LINE__, "is_exist", any, -1);
    return -1;
}

int ZEXconfig_check_ppp_user(ZEXconfigs *cfgs, ZEXconfig_ppp_user_t *u, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {u, "user"}, {err, "err"}})) return -1;
    // Free slots and disabled accounts pass without a look at their contents.
    if (!ZEXobject_in_use(u) || !u->enable) return 0;
    void *root = &cfgs->candidate;
    if (ZEXconfig_check_ppp_user_enable(root, u, &u->enable, sizeof u->enable, err) != 0) return -1;
    // The group is optional. An empty name means none is set, and without this test the lookup
    // would refuse the account for a missing group.
    if (u->remote_networks[0] &&
        ZEXconfig_check_ppp_user_remote_networks(root, u, u->remote_networks, sizeof u->remote_networks, err) != 0)
        return -1;
    return 0;
}

int ZEXconfig_check_ppp_users(ZEXconfigs *cfgs, ZEXconfig_ppp_users_t *list, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "list"}})) return -1;
    for (User &u : list->element)
        if (ZEXconfig_check_ppp_user(cfgs, &u, err) != 0) return -1;
    return 0;
}

int ZEXconfig_ppp_user_default(void *element, void *root, ZEXobject_error_description *, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{element, "user"}})) return -1;
    auto *u = static_cast<User *>(element);
    if (u->hdr.type != ZEXconfig_type__ppp_user) return -1;
    // Read before the clear and handed to the init, which wipes the header along with everything
    // else.
    void *parent = u->hdr.parent;
    ZEXobject_clear(u, root);
    // Afterwards the in-use flag is zero and the key is gone, so alloc can hand the slot out
    // again. This differs from an OpenVPN tunnel, whose index survives its init.
    ZEXconfig_init_ppp_user(u, parent);
    return 0;
}

}  // extern "C"
