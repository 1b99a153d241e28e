// The antispam mail relay: the mail server (its domain, TLS files and size
// limits) and the mail-server domains (the internal server of each and the
// antispam profile applied to its mail).
#include <cstring>

#include "security/ips/ips_internal.hpp"
#include "zexconfig/core.h"
#include "zexconfig/ip.h"
#include "zexconfig_iface.h"
#include "zexconfig_values.h"
#include "zexobject_decl.hpp"
#include "boundary.hpp"

using namespace zex::ips;

namespace {

using M = ZEXconfig_mailserver_t;
using Ms = ZEXconfig_mailservers_t;
using D = ZEXconfig_mailserver_domain_t;
using Ds = ZEXconfig_mailserver_domains_t;

// Each row ties an attribute name to a field of the server, and with_check names the validator
// defined further down that judges a value for it. The HELO, VRFY and two size attributes carry no
// validator in this table, so a limit on them would need a new check function here.
constexpr zex::AttrDecl kServerAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(M, domain_name), "domain-name").with_check(ZEXconfig_check_mailserver_domain_name),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(M, enable), "enable").with_check(ZEXconfig_check_mailserver_enable),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(M, tls_enable), "tls-enable").with_check(ZEXconfig_check_mailserver_tls_enable),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(M, helo_required), "helo-required"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(M, vrfy_enable), "vrfy-enable"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(M, mail_size), "mail-size"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(M, headers_size), "headers-size"),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(M, tls_ca), "tls-ca").with_check(ZEXconfig_check_mailserver_tls_ca),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(M, tls_cert), "tls-cert").with_check(ZEXconfig_check_mailserver_tls_cert),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(M, tls_private_key), "tls-private-key")
        .with_check(ZEXconfig_check_mailserver_tls_private_key),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(M, tls_dh), "tls-dh").with_check(ZEXconfig_check_mailserver_tls_dh),
};
// Adding or dropping a server attribute stops the build until this count is changed with it.
static_assert(std::size(kServerAttrs) == 11);
constexpr zex::NodeDecl kServerDecl = zex::leaf("mailserver_ref_init", kServerAttrs);
// The description and the mail domain have no check of their own. An empty mail domain is
// therefore accepted as long as the entry is disabled, and
// ZEXconfig_check_mailserver_domain_enable refuses it once the entry is switched on.
constexpr zex::AttrDecl kDomainAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(D, description), "desc"),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(D, profile), "profile").with_check(ZEXconfig_check_mailserver_domain_profile),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(D, domain), "domain"),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(D, server_ip), "server-ip").with_check(ZEXconfig_check_mailserver_domain_server_ip),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(D, enable), "enable").with_check(ZEXconfig_check_mailserver_domain_enable),
};
constexpr zex::NodeDecl kDomainDecl = zex::leaf("mailserver_domain_ref_init", kDomainAttrs);
// The list is declared with a count of 1. ZEXconfig_check_mailservers and
// ZEXconfig_mailserver_domain_check_allow_remove depend on this: they look at element[0] alone, so
// raising the count means giving both a loop.
constexpr zex::NodeDecl kServersDecl = zex::list(
    "mailservers_ref_init", ZEXobject_kind_list, 1,
    zex::ElementDecl{sizeof(M), ZEXconfig_mailserver_reflection_init, ZEXconfig_mailserver_name_get,
                     ZEXconfig_mailserver_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_mailservers_names_get, .search = ZEX_OG_SEARCH_CB(ZEXconfig_mailservers_search),
                   .create = ZEXconfig_mailservers_create, .alloc = ZEX_OG_SEARCH_CB(ZEXconfig_mailservers_alloc)});
// Same shape as the server list, but with room for ZEXCONFIG_MAILSERVER_DOMAINS_CNT entries, which
// is why the code that checks or searches domains goes through the list.
constexpr zex::NodeDecl kDomainsDecl = zex::list(
    "mailserver_domains_ref_init", ZEXobject_kind_list, ZEXCONFIG_MAILSERVER_DOMAINS_CNT,
    zex::ElementDecl{sizeof(D), ZEXconfig_mailserver_domain_reflection_init, ZEXconfig_mailserver_domain_name_get,
                     ZEXconfig_mailserver_domain_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_mailserver_domains_names_get,
                   .search = ZEX_OG_SEARCH_CB(ZEXconfig_mailserver_domains_search),
                   .create = ZEXconfig_mailserver_domains_create, .alloc = ZEX_OG_SEARCH_CB(ZEXconfig_mailserver_domains_alloc)});

// Shared by both lists. Named<L>::create yields the index of the entry or a negative value, and
// the caller gets that result unchanged. The text in full takes the list's limit through its %d.
template <typename L>
int create_named(void *o, const char *name, void *root, ZEXobject_error_description *err, const char *full, const char *fn) {
    const int i = Named<L>::create(o, name, root, err, full, fn);
    // The name is written only after a successful create, because a negative i can't index
    // element.
    if (i >= 0) zex::og::copy_cut(static_cast<L *>(o)->element[i].name, name);
    return i;
}
// Hands zex::og::names_into a small function that turns one entry into its name. A null object,
// buffer, size or used pointer ends the call with -1 before the list is read.
template <typename L>
int names_of(void *o, char **buf, uint32_t *size, uint32_t *used, const char *fn) {
    if (!zex::og::given(fn, __LINE__, {{o, "o"}, {buf, "buff_str"}, {size, "buff_size"}, {used, "buff_curr_size"}})) return -1;
    return zex::og::names_into(static_cast<const L *>(o), buf, size, used, [](const auto &e) {
        // The pointer is used after the lambda has returned, so the buffer has to be static. The
        // next entry's name overwrites it, so a name must be consumed before the following one is
        // asked for.
        static char name[33];
        return zex::og::static_copy(name, e.name);
    });
}
// A copy of the 32-byte name in a static buffer of the caller's kind.
template <typename E>
const char *copy_name(const void *o, char (&buf)[33], const char *fn) {
    if (!zex::given(fn, __LINE__, {{o, "o"}})) return nullptr;
    // All 32 bytes are copied whether or not the name is shorter. A name that fills them has no
    // terminator of its own, so the zero at index 32, the last byte of the 33-byte buffer, ends
    // it.
    memcpy(buf, static_cast<const E *>(o)->name, 32);
    buf[32] = 0;
    return buf;
}

// The TLS files a mail server needs, each tested by the crypto file checks.
int tls_files(const M &m, ZEXobject_error_description *err) {
    // The paths come from the server object itself, so they must be stored there before TLS is
    // switched on. The DH file is optional: it is missing from the test below and is examined only
    // when set.
    const std::string ca = text(m.tls_ca), cert = text(m.tls_cert), key = text(m.tls_private_key), dh = text(m.tls_dh);
    if (ca.empty() || cert.empty() || key.empty()) {
        zex::err::append(err, "check mailserver - set ");
        // Remembers whether a name has already been written, so that the next one gets a comma.
        // With the CA set and the other two empty, the cert is added without a comma, then the
        // private key with one. The key comes last, so it needn't update the flag.
        bool piece = false;
        if (ca.empty()) zex::err::append(err, "'tls keyfile ca'"), piece = true;
        if (cert.empty()) zex::err::append(err, "%s 'tls keyfile cert'", piece ? "," : ""), piece = true;
        if (key.empty()) zex::err::append(err, "%s 'tls keyfile private-key'", piece ? "," : "");
        zex::err::append(err, " first");
        return -1;
    }
    // Nothing is missing: the lines of the files' tests start the text.
    zex::err::rewind(err);
    // A failed test sets this flag and the work goes on, so one call reports each invalid file it
    // finds on its own line, and not just the first.
    bool failed = false;
    const auto invalid = [&](const char *what, const std::string &file) {
        zex::err::append(err, "check mailserver - tls keyfile %s %s is invalid\n", what, file.c_str());
        failed = true;
    };
    if (ZEXconfig_crypto_cert_is_valid(ca.c_str(), nullptr, 0) != 0) invalid("ca", ca);
    // The certificate test hands the key test the certificate's key type.
    uint32_t key_word = 0xFFFFFFFFu;
    if (ZEXconfig_crypto_cert_is_valid(cert.c_str(), &key_word, 0) != 0) invalid("cert", cert);
    // The key test needs the type found in the certificate. If key_word still holds its starting
    // value of all ones, or its low byte is 0 as in 0x100, there is no type to compare with and
    // the key test is skipped. A certificate that fails without setting key_word thus adds one
    // line, not two.
    if (key_word != 0xFFFFFFFFu && (key_word & 0xFFu) >= 1 &&
        ZEXconfig_crypto_private_key_is_valid(key.c_str(), &key_word, nullptr) != 0)
        invalid("private key", key);
    if (!dh.empty() && ZEXconfig_crypto_dh_is_valid(dh.c_str()) != 0) invalid("dh", dh);
    return failed ? -1 : 0;
}

// Common body of the four TLS file attributes, which differ only in kind. It hands the path to
// ZEXconfig_crypto_check_existence, while the validity tests wait in tls_files until TLS is
// enabled.
int tls_file_check(void *root, void *o, const void *value, uint32_t size, uint32_t kind, ZEXobject_error_description *err,
                   const char *fn) {
    const int go = preamble(fn, __LINE__, root, o, value, size, err);
    // The checks in this code share this convention: a positive result from preamble means go on,
    // and anything else is the final answer. Callers treat 0 as accepted and nonzero as refused,
    // so a 0 here ends the check with success.
    if (go <= 0) return go;
    return ZEXconfig_crypto_check_existence(root, o, value, size, kind, err);
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(mailserver, kServerDecl)
ZEX_REFLECTION_INIT(mailserver_domain, kDomainDecl)
ZEX_REFLECTION_INIT(mailservers, kServersDecl)
ZEX_REFLECTION_INIT(mailserver_domains, kDomainsDecl)

void ZEXconfig_init_mailserver(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__mailserver, ZEXconfig_mailserver_reflection_init, __func__, __LINE__, false)) return;
    auto *m = static_cast<M *>(o);
    memset(m->domain_name, 0, sizeof m->domain_name);
    // With enable at 0 a fresh server needs no domain or TLS files, since
    // ZEXconfig_check_mailserver_enable returns 0 for a zero flag before it looks at them.
    m->enable = m->tls_enable = m->helo_required = m->vrfy_enable = 0;
    m->mail_size = 15360;
    m->headers_size = 100;
    // Only the first byte of each path is cleared, which makes it an empty string. Bytes after it
    // keep what they held, so these fields must be read as text and not compared as whole arrays.
    m->tls_ca[0] = m->tls_cert[0] = m->tls_private_key[0] = m->tls_dh[0] = 0;
}
// Leaves the domain unnamed and disabled, a state that ZEXconfig_check_mailserver_domain_enable
// accepts although no address or mail domain is set.
void ZEXconfig_init_mailserver_domain(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__mailserver_domain, ZEXconfig_mailserver_domain_reflection_init, __func__,
                          __LINE__, false))
        return;
    auto *d = static_cast<D *>(o);
    memset(d->name, 0, sizeof d->name);
    d->description[0] = d->profile[0] = d->domain[0] = 0;
    network_ip_address_init(&d->server_ip);
    d->enable = 0;
}
// The list header is set up first, then each element with the list as its parent. If the header
// can't be set up, the elements are left untouched.
void ZEXconfig_init_mailservers(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__mailservers, ZEXconfig_mailservers_reflection_init, __func__, __LINE__))
        return;
    for (M &m : static_cast<Ms *>(o)->element) ZEXconfig_init_mailserver(&m, o);
}
void ZEXconfig_init_mailserver_domains(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__mailserver_domains, ZEXconfig_mailserver_domains_reflection_init, __func__,
                          __LINE__))
        return;
    for (D &d : static_cast<Ds *>(o)->element) ZEXconfig_init_mailserver_domain(&d, o);
}

int ZEXconfig_mailservers_alloc(void *o, const char *name, void *root) { return Named<Ms>::alloc(o, name, root, __func__); }
// The result is an index into element, or negative when the name isn't found. Index 0 is a valid
// hit, so callers must test the sign and not the truth of the result.
int ZEXconfig_mailservers_search(void *o, const char *name, void *root) { return Named<Ms>::search(o, name, root, __func__); }
int ZEXconfig_mailservers_create(void *o, const char *name, void *root, ZEXobject_error_description *err) {
    return create_named<Ms>(o, name, root, err, "Maximum number of antispam mailservers: %d, delete some first", __func__);
}
int ZEXconfig_mailserver_domains_alloc(void *o, const char *name, void *root) { return Named<Ds>::alloc(o, name, root, __func__); }
int ZEXconfig_mailserver_domains_search(void *o, const char *name, void *root) { return Named<Ds>::search(o, name, root, __func__); }
int ZEXconfig_mailserver_domains_create(void *o, const char *name, void *root, ZEXobject_error_description *err) {
    return create_named<Ds>(o, name, root, err, "Maximum number of mailserver domains: %d, delete some first", __func__);
}
int ZEXconfig_mailservers_names_get(void *, void *o, const char *, char **buf, uint32_t *size, uint32_t *used) {
    return names_of<Ms>(o, buf, size, used, __func__);
}
int ZEXconfig_mailserver_domains_names_get(void *, void *o, const char *, char **buf, uint32_t *size, uint32_t *used) {
    return names_of<Ds>(o, buf, size, used, __func__);
}
// The returned text lives in this function's own static buffer and holds until its next call. Copy
// it before asking for a second server's name. The domain getter below has a separate buffer, so
// one result of each can be held together.
const char *ZEXconfig_mailserver_name_get(const void *o) {
    static char buf[33];
    return copy_name<M>(o, buf, __func__);
}
const char *ZEXconfig_mailserver_domain_name_get(const void *o) {
    static char buf[33];
    return copy_name<D>(o, buf, __func__);
}
int ZEXconfig_mailserver_name_set(void *o, const char *name) { return name_set<M>(o, name, __func__, true); }
int ZEXconfig_mailserver_domain_name_set(void *o, const char *name) { return name_set<D>(o, name, __func__, true); }

// Returns 0 when the domain may go and -1 when the server still refers to it. Without this test, a
// removal could leave the server naming a domain that its own check can't find.
int ZEXconfig_mailserver_domain_check_allow_remove(void *root, const void *o, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The function name is spelled out because __func__ inside a lambda gives the name of the
        // lambda's call operator, not that of the enclosing function. The other lambdas below do
        // the same.
        if (!zex::og::given("ZEXconfig_mailserver_domain_check_allow_remove", __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
        const auto *d = static_cast<const D *>(o);
        const M &m = root_of(root)->mailservers.element[0];
        // The server's enable flag plays no part: a disabled server that is in use still blocks
        // the removal. The comparison ends at the terminator or after the size of the name field,
        // so a name filling the field is compared correctly.
        if (!ZEXobject_in_use(&m) || strncmp(m.domain_name, d->name, sizeof d->name) != 0) return 0;
        zex::err::write_at_end(err, "mailserver-domain '%s' use in mailserver", text(d->name).c_str());
        return -1;
    });
}
// The nullptr sits where the domain version below passes its allow-remove test, so no such test is
// supplied for a server.
int ZEXconfig_mailserver_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::og::remove_one(o, root, err, ZEXconfig_type__mailserver, nullptr, ZEXconfig_init_mailserver, __func__, __LINE__);
}
int ZEXconfig_mailserver_domain_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::og::remove_one(o, root, err, ZEXconfig_type__mailserver_domain, ZEXconfig_mailserver_domain_check_allow_remove,
                               ZEXconfig_init_mailserver_domain, __func__, __LINE__);
}

// Accepts a name only if it belongs to an existing, enabled domain. The three tests go from empty
// to unknown to disabled, so the message names the first thing to put right.
int ZEXconfig_check_mailserver_domain_name(void *root, void *o, const void *value, uint32_t size,
                                           ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = preamble("ZEXconfig_check_mailserver_domain_name", __LINE__, root, o, value, size, err);
        if (go <= 0) return go;
        const std::string name = value_text(value, size);
        if (name.empty()) return zex::err::write_at_end(err, "check mailserver: set 'mailserver domain' first"), -1;
        Ds &domains = root_of(root)->mailserver_domains;
        // The search runs in the same configuration root that is being checked, so a domain added
        // in that root already counts.
        const int i = ZEXconfig_mailserver_domains_search(&domains, name.c_str(), root);
        if (i < 0) return zex::err::write_at_end(err, "check mailserver: mailserver domain '%s' does not exist", name.c_str()), -1;
        if (!domains.element[i].enable)
            return zex::err::write_at_end(err, "check mailserver: mailserver domain '%s' is disabled", name.c_str()), -1;
        return 0;
    });
}
int ZEXconfig_check_mailserver_tls_enable(void *root, void *o, const void *value, uint32_t size,
                                          ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = preamble("ZEXconfig_check_mailserver_tls_enable", __LINE__, root, o, value, size, err);
        if (go <= 0) return go;
        // Switching TLS off needs no files. For any nonzero value, tls_files examines the paths
        // held in the object, since value carries just the flag.
        if (!*static_cast<const uint8_t *>(value)) return 0;
        return tls_files(*static_cast<const M *>(o), err);
    });
}
// An enabled server must have a usable domain and, if TLS is on, valid files. The flag is read
// from value and not from the object, so the check works for a flag that hasn't been stored yet.
int ZEXconfig_check_mailserver_enable(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int go = preamble(__func__, __LINE__, root, o, value, size, err);
    if (go <= 0) return go;
    if (!*static_cast<const uint8_t *>(value)) return 0;
    auto *m = static_cast<M *>(o);
    // The stored fields go through their own checks again, because a domain accepted when the name
    // was set may have been disabled since. The domain comes first, so its error hides any TLS
    // error until it is solved.
    if (recheck(ZEXconfig_check_mailserver_domain_name, root, m, m->domain_name, err) != 0) return -1;
    return recheck(ZEXconfig_check_mailserver_tls_enable, root, m, m->tls_enable, err);
}
int ZEXconfig_check_mailserver_tls_ca(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return tls_file_check(root, o, value, size, ZEXCONFIG_CRYPTO_FILE_CERT, err, __func__);
}
int ZEXconfig_check_mailserver_tls_cert(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return tls_file_check(root, o, value, size, ZEXCONFIG_CRYPTO_FILE_CERT, err, __func__);
}
int ZEXconfig_check_mailserver_tls_private_key(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err) {
    return tls_file_check(root, o, value, size, ZEXCONFIG_CRYPTO_FILE_PRIVATE_KEY, err, __func__);
}
int ZEXconfig_check_mailserver_tls_dh(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return tls_file_check(root, o, value, size, ZEXCONFIG_CRYPTO_FILE_DH, err, __func__);
}

int ZEXconfig_check_mailserver_domain_profile(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = preamble("ZEXconfig_check_mailserver_domain_profile", __LINE__, root, o, value, size, err);
        if (go <= 0) return go;
        const std::string profile = value_text(value, size);
        // Only the profile's existence matters here; any index from 0 up passes, and the profile's
        // settings aren't looked at.
        if (ZEXconfig_security_antispam_profiles_search(&root_of(root)->security.antispam_profiles, profile.c_str(), root) >= 0)
            return 0;
        zex::err::write_at_end(err, "check mailserver domain '%s': anti-spam profile '%s' does not exist",
                               text(static_cast<const D *>(o)->name).c_str(), profile.c_str());
        return -1;
    });
}

// Accepts a valid address that falls in none of the refused classes and isn't found on one of the
// configured interfaces, so the internal server can't share an address with them.
int ZEXconfig_check_mailserver_domain_server_ip(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = preamble("ZEXconfig_check_mailserver_domain_server_ip", __LINE__, root, o, value, size, err);
        if (go <= 0) return go;
        network_ip_address_t a;
        // The value arrives as untyped bytes, and copying them gives a properly aligned address
        // for the calls below.
        memcpy(&a, value, sizeof a);
        const std::string name = text(static_cast<const D *>(o)->name);
        // Pairs each class test with the end of its message. The rows are tried in order and the
        // first match decides the text, so an address that fits two classes is reported under the
        // earlier one.
        static constexpr struct {
            int (*is)(const network_ip_address_t *);
            const char *what;
        } kClasses[] = {{network_ip_address_is_mcast, "can not be multicast address"},
                        {network_ip_address_is_bcast, "can not be global broadcast address"},
                        {network_ip_address_is_experimental, "can not be IP class E address"},
                        {network_ip_address_is_loopback, "can not be loopback address"},
                        {network_ip_address_is_reserved, "can not be reserved address"}};
        // This comes before the class tests so that an address which isn't valid gets the request
        // to set one, not a message about its class.
        if (!network_ip_address_is_valid(&a))
            return zex::err::write(err, "check mailserver domain %s: 'mail server ip' must be set valid IP address", name.c_str()), -1;
        for (const auto &c : kClasses)
            if (c.is(&a)) return zex::err::write(err, "check mailserver domain %s: 'mail server ip' %s", name.c_str(), c.what), -1;
        ZEXconfig_ip_iface_t *iface = nullptr;
        int32_t unit = -1;
        // A result of 0 means that no interface has the address and the check passes. With 1,
        // iface and unit describe the owner for the message below. Any other result is a failed
        // lookup, which is logged and refused, since the address can't be ruled out.
        switch (ZEXconfig_static_addrs_get_iface_by_addr(ZEXconfig_get_active_units_set(root), root, &a, nullptr, 0, &iface, &unit)) {
            case 0: return 0;
            case 1: break;
            default: return ZEXlog_is_eq("ZEXconfig_check_mailserver_domain_server_ip", __LINE__, "rc", -1, -1), -1;
        }
        zex::err::append(err, "check mailserver domain %s: 'mail server ip %s' already present on interface '%s'", name.c_str(),
                         network_ip_stringize_address_static(&a), ZEXconfig_iface_stringize_desc_static(&iface->desc, 0));
        // A unit number of 0 or more becomes a set with just that bit, so unit 2 gives 1 << 2 = 4.
        // If unit is still -1, no single unit was named and the active units of the interface are
        // used.
        const ZEXobject_units_set units =
            unit >= 0 ? static_cast<ZEXobject_units_set>(1u << unit) : *ZEXconfig_get_active_units_set_by_object(iface);
        zex::err::add_units(err, units);
        return -1;
    });
}

// A domain can be enabled only with a mail domain, an acceptable server address and working name
// lookup settings. The tests stop at the first failure, so err asks for one step at a time.
int ZEXconfig_check_mailserver_domain_enable(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int go = preamble("ZEXconfig_check_mailserver_domain_enable", __LINE__, root, o, value, size, err);
        if (go <= 0) return go;
        if (!*static_cast<const uint8_t *>(value)) return 0;
        auto *d = static_cast<D *>(o);
        const std::string name = text(d->name);
        if (!d->domain[0]) return zex::err::write(err, "check mailserver-domain '%s': set 'mail domain' first", name.c_str()), -1;
        // The profile is optional, so an empty one is skipped. One that is set must still exist,
        // as it may have been deleted after it was chosen.
        if (d->profile[0] && recheck(ZEXconfig_check_mailserver_domain_profile, root, d, d->profile, err) != 0) return -1;
        if (recheck(ZEXconfig_check_mailserver_domain_server_ip, root, d, d->server_ip, err) != 0) return -1;
        // These settings belong to the whole configuration, not to the domain: lookup must be on,
        // the device's own domain name set and a nameserver present.
        const ZEXconfig_dns_t &dns = root_of(root)->dns;
        if (!dns.enable) return zex::err::write(err, "check mailserver-domain '%s': set 'domain lookup enable' first", name.c_str()), -1;
        if (!dns.domain_name[0]) return zex::err::write(err, "check mailserver-domain '%s': set 'domain name' first", name.c_str()), -1;
        // One nameserver in use is enough, whatever its position in the list. Reaching the end of
        // the loop means there is none.
        for (const auto &s : dns.servers.element)
            if (ZEXobject_in_use(&s)) return 0;
        return zex::err::write(err, "check mailserver-domain '%s': set 'domain nameserver' first", name.c_str()), -1;
    });
}

// Judges the server as it stands in the candidate configuration. This is where a domain that was
// disabled while an enabled server still names it comes to light, because the domain's own enable
// check accepts a 0 without looking at the server.
int ZEXconfig_check_mailserver(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!node_args(__func__, __LINE__, cfgs, o, err)) return -1;
    auto *m = static_cast<M *>(o);
    return recheck(ZEXconfig_check_mailserver_enable, &cfgs->candidate, m, m->enable, err);
}
int ZEXconfig_check_mailserver_domain(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!node_args(__func__, __LINE__, cfgs, o, err)) return -1;
    auto *d = static_cast<D *>(o);
    return recheck(ZEXconfig_check_mailserver_domain_enable, &cfgs->candidate, d, d->enable, err);
}
// An unused server slot counts as correct, so a configuration without a mail server passes.
int ZEXconfig_check_mailservers(ZEXconfigs *cfgs, ZEXconfig_mailservers_t *l, ZEXobject_error_description *err) {
    if (!node_args(__func__, __LINE__, cfgs, l, err)) return -1;
    M &m = l->element[0];
    return ZEXobject_in_use(&m) ? ZEXconfig_check_mailserver(cfgs, &m, err) : 0;
}
int ZEXconfig_check_mailserver_domains(ZEXconfigs *cfgs, ZEXconfig_mailserver_domains_t *l, ZEXobject_error_description *err) {
    if (!node_args(__func__, __LINE__, cfgs, l, err)) return -1;
    // Unused slots are skipped, and the loop ends at the first domain that fails, so err describes
    // that one and later domains aren't examined.
    for (D &d : l->element)
        if (ZEXobject_in_use(&d) && ZEXconfig_check_mailserver_domain(cfgs, &d, err) != 0) return -1;
    return 0;
}

}  // extern "C"
