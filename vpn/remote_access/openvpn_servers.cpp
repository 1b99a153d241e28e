// OpenVPN servers: a list of 16 inline servers, each accepting clients on one
// port as a routed ("ip") or bridged ("ethernet") tunnel, with its network,
// certificate files, login list and bridge; the rules an enabled server keeps
// and the area check that runs them.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/check_common.hpp"
#include "core/node_read.hpp"
#include "core/root_cast.hpp"
#include "enum_table.hpp"
#include "error_record.hpp"
#include "ra_internal.hpp"
#include "zex_syslog.h"
#include "zexconfig/access.h"
#include "zexconfig/core.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig/switching.h"
#include "zexconfig_password.h"
#include "zexconfig_values.h"
#include "zexobject_decl.hpp"
#include "boundary.hpp"

namespace {

using S = ZEXconfig_openvpn_server_t;
using List = ZEXconfig_openvpn_servers_t;
// Bounds the slot loops and the index check, so valid indexes run from 0 to kCnt - 1.
constexpr uint32_t kCnt = ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT;
// Marks a server that belongs to no bridge. Zero can't serve for that by itself, so init and the
// attribute default both set this value explicitly, and the tunnel check compares against it.
constexpr uint32_t kNoBridge = 0xFFFFFFFFu;
// Each new server starts on this port, so two fresh servers share it until one is changed. The
// enable check looks for exactly that case.
constexpr uint32_t kDefaultPort = 1194;
// The number of `none` in the digest table, where 0 is md5. It must follow that table if the
// entries are renumbered.
constexpr uint32_t kAuthNone = 1;
// Counts the members of one bridge including this server, which is why the bridge check uses one
// less for a server that is not yet a member.
constexpr uint32_t kBridgeMembersMax = 1024;
// Both ends are allowed: /16 and /29 pass, /15 and /30 are refused.
constexpr uint32_t kNetworkLenMin = 16, kNetworkLenMax = 29;

// ---- enumerations ---------------------------------------------------------------

constexpr const char *kUnknownMode = "%%%s-%s-%s: <%s> unknown mode: '%s'";
// Each description ties a table to its error text. The parse and stringize functions of an
// attribute share one description, so the names accepted and the names printed stay the same.
constexpr zex::enums::Enum kProtocol{&ZEXconfig_openvpn_protocols, "ZEXconfig_openvpn_server_protocol_parse", kUnknownMode};
constexpr zex::enums::Enum kTunnel{&ZEXconfig_openvpn_tunnels, "ZEXconfig_openvpn_server_tunnel_parse", kUnknownMode};
constexpr zex::enums::Enum kCipher{&ZEXconfig_openvpn_ciphers, "ZEXconfig_openvpn_server_encryption_algorithm_parse",
                                   kUnknownMode};
// An unknown digest stores 9, not 0.
constexpr zex::enums::Enum kDigest{&ZEXconfig_openvpn_digests, "ZEXconfig_openvpn_server_authentication_algorithm_parse",
                                   "%%%s-%s-%s: <%s> unknown type: '%s'", nullptr, nullptr, 9};

// ---- declarations ----------------------------------------------------------------

constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, enable), "enable").with_check(ZEXconfig_check_openvpn_server_enable).element_switch(),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(S, description), "description"),
    zex::attr(ZEXOBJ_T_PORT, ZEX_FIELD(S, port), "port").with_check(ZEXconfig_check_openvpn_server_port),
    zex::attr(ZEXOBJ_T_PREFIX, ZEX_FIELD(S, network), "network").with_check(ZEXconfig_check_openvpn_server_network),
    zex::attr(ZEXOBJ_T_IP_RANGE, ZEX_FIELD(S, address_range), "address-range")
        .with_check(ZEXconfig_check_openvpn_server_address_range),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(S, client_max), "client-max").dflt(0),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, client_isolation), "client-isolation"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, compression), "compression"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, tls_enable), "tls-enable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, redirect_gateway), "redirect-gateway"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(S, duplicate_cn), "duplicate-cn")
        .with_check(ZEXconfig_check_openvpn_server_dublicate_cn),
    zex::enumeration(ZEX_FIELD(S, protocol), "protocol", ZEXconfig_openvpn_server_protocol_stringize,
                     ZEXconfig_openvpn_server_protocol_parse)
        .dflt(0),
    zex::enumeration(ZEX_FIELD(S, tunnel), "tunnel", ZEXconfig_openvpn_server_tunnel_stringize,
                     ZEXconfig_openvpn_server_tunnel_parse)
        .dflt(0)
        .with_check(ZEXconfig_check_openvpn_server_tunnel),
    zex::enumeration(ZEX_FIELD(S, authentication_algorithm), "authentication-algorithm",
                     ZEXconfig_openvpn_server_authentication_algorithm_stringize,
                     ZEXconfig_openvpn_server_authentication_algorithm_parse)
        .dflt(28),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(S, login_list), "login-list").with_check(ZEXconfig_check_openvpn_server_login_list),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(S, keepalive), "keepalive"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(S, holdtime), "holdtime"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(S, crypto_ca), "crypto-ca").with_check(ZEXconfig_check_openvpn_server_crypto_ca),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(S, crypto_dh), "crypto-dh").with_check(ZEXconfig_check_openvpn_server_crypto_dh),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(S, crypto_private_key), "crypto-private-key")
        .with_check(ZEXconfig_check_openvpn_server_crypto_private_key),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(S, crypto_cert), "crypto-cert")
        .with_check(ZEXconfig_check_openvpn_server_crypto_cert),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(S, crypto_ta), "crypto-ta").with_check(ZEXconfig_check_openvpn_server_crypto_ta),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(S, crypto_crl), "crypto-crl").with_check(ZEXconfig_check_openvpn_server_crypto_crl),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(S, crypto_pfx), "crypto-pfx").with_check(ZEXconfig_check_openvpn_server_crypto_pfx),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(S, crypto_pfx_password), "crypto-pfx-password"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(S, security_zone), "security-zone")
        .with_check(ZEXconfig_check_openvpn_server_security_zone).reference(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(S, bridge_group), "bridge-group")
        .dflt(kNoBridge)
        .with_check(ZEXconfig_check_openvpn_server_bridge_group),
    zex::enumeration(ZEX_FIELD(S, encryption_algorithm), "encryption-algorithm",
                     ZEXconfig_openvpn_server_encryption_algorithm_stringize,
                     ZEXconfig_openvpn_server_encryption_algorithm_parse),
};
// Init sets up each of these children with a call of its own, because its block clear stops before
// `routes`. A child added here needs such a call there too.
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(S, routes), "routes", ZEXconfig_openvpn_server_routes_reflection_init),
    zex::child(ZEX_FIELD(S, dns_servers), "dns-servers", ZEXconfig_openvpn_server_dns_servers_reflection_init),
    zex::child(ZEX_FIELD(S, wins_servers), "wins-servers", ZEXconfig_openvpn_server_wins_servers_reflection_init),
    zex::child(ZEX_FIELD(S, stp), "spanning-tree", ZEXconfig_interfaces_stp_reflection_init),
    zex::child(ZEX_FIELD(S, addresses), "addresses", ZEXconfig_openvpn_server_addresses_reflection_init),
};
// Joins the attributes and children into the description of one server; the list below repeats it
// for its slots.
constexpr zex::NodeDecl kDecl = zex::map("openvpn_server_ref_init", kAttrs, kChildren);
// Fixed slots, not a growing array: an element is found by name through `search`, claimed through
// `create`, and told its index through `private_`.
constexpr zex::NodeDecl kListDecl = zex::list(
    "openvpn_servers_ref_init", ZEXobject_kind_list, kCnt,
    zex::ElementDecl{sizeof(S), ZEXconfig_openvpn_server_reflection_init, ZEXconfig_openvpn_server_name_get,
                     ZEXconfig_openvpn_server_name_set, nullptr},
    zex::Callbacks{.search = ZEXconfig_openvpn_servers_search,
                   .create = ZEXconfig_openvpn_servers_create,
                   .alloc = ZEXconfig_openvpn_servers_alloc,
                   .private_ = ZEXconfig_openvpn_servers_private});

// ---- helpers ----------------------------------------------------------------

S *server(void *o) { return static_cast<S *>(o); }
// Checks that compare servers start from the root they are given, so they see the servers of that
// same configuration.
List &servers_of(void *root) { return zex::ra::remote_access_of(root)->openvpn_servers; }
// Decides whether a list entry is the server under check. Going by name rather than by address
// also works when the object passed in is not the list's own element. The compare stops at the
// field width, so an unterminated name is not read past its end.
bool same_name(const S &a, const S &b) { return strncmp(a.name, b.name, sizeof a.name) == 0; }
// An empty name field means the attribute is not configured.
bool set(const char *field) { return field[0] != 0; }
// A file-name field as text (the field may fill its width).
template <size_t N>
std::string field_text(const char (&field)[N]) {
    // strnlen stops at the field width, and the string adds the terminator that the crypto
    // functions need from c_str(). The pointer from a temporary lasts only until the end of the
    // full expression, so use it within the same call.
    return std::string(field, strnlen(field, N));
}
// True if at least one slot in the server's address list is in use; each such slot is a configured
// user.
bool any_client(const S &s) {
    for (const auto &e : s.addresses.element)
        if (ZEXobject_in_use(&e)) return true;
    return false;
}
bool warnings_wanted() { return SYSLOG_flag_get(SYSLOG_MODULE_SYS, 0) != 0; }

// Gives the lowest unused slot: with 0, 1 and 3 taken the answer is 2. It returns -1 when the list
// is full. Nothing is reserved here.
int first_free(const List &l) {
    for (uint32_t i = 0; i < kCnt; ++i)
        if (!ZEXobject_in_use(&l.element[i])) return static_cast<int>(i);
    return -1;
}

// True means an argument is missing, the opposite sense of zex::given. Only the first missing one
// is logged, in the order list, name, root.
bool null_list_args(const char *fn, int line, const void *list, const char *name, const void *root) {
    if (list && name && root) return false;
    zex::null_line(fn, line, !list ? "cfg" : !name ? "name" : "root");
    return true;
}

// Passes no error record to the search, so the callers write their own message about a missing
// list.
bool login_list_exists(void *root, const char *name) {
    auto &lists = as_root(root)->access.aaa_login_lists;
    return ZEXconfig_access_aaa_login_lists_search(&lists, name, root, nullptr) >= 0;
}

// The certificate material of an enabled server: a PKCS#12 bundle, or a CA,
// a certificate and its private key.
int check_certificates(const S &s, ZEXobject_error_description *err) {
    // An empty field is "not set"; the rules below work on these four flags before any file is
    // opened for validation.
    const bool pfx = set(s.crypto_pfx), ca = set(s.crypto_ca), cert = set(s.crypto_cert), pkey = set(s.crypto_private_key);
    if (pfx) {
        // The bundle excludes the three separate files. With pfx and ca both set, for example, the
        // server is refused even if each file is valid by itself.
        if (ca || cert || pkey) {
            zex::err::append(err, "check OpenVPN '%s': pfx is configured, ca, cert, and pkey must be empty or remove pfx",
                             s.name);
            return -1;
        }
        // The bundle is validated together with its password, so a wrong password is reported in
        // the same way as a bad file.
        if (ZEXconfig_crypto_pfx_is_valid(field_text(s.crypto_pfx).c_str(), &s.crypto_pfx_password) != 0) {
            zex::err::append(err, "check OpenVPN '%s': pfx %s is invalid", s.name, field_text(s.crypto_pfx).c_str());
            return -1;
        }
        return 0;
    }
    // Without a bundle the order is CA, certificate, private key, and the first gap is reported.
    // If a certificate or key is already there, the message asks just for the CA; with nothing set
    // it offers both ways.
    if (!ca) {
        if (cert || pkey)
            zex::err::write(err, "check OpenVPN '%s': configure crypto ca first", s.name);
        else
            zex::err::write(err, "check OpenVPN '%s': configure crypto pfx or ca, cert and pkey first", s.name);
        return -1;
    }
    // The CA is validated by itself, so no key word is requested for it.
    if (ZEXconfig_crypto_cert_is_valid(field_text(s.crypto_ca).c_str(), nullptr, 0) != 0) {
        zex::err::append(err, "check OpenVPN '%s': certificate %s is invalid", s.name, field_text(s.crypto_ca).c_str());
        return -1;
    }
    // Reached only with a valid CA, so the user is led through the files one at a time.
    if (!cert) {
        zex::err::write(err, "check OpenVPN '%s': configure crypto cert first", s.name);
        return -1;
    }
    // Links the next two steps: the certificate check gets its address first and the private key
    // check gets it afterwards. Keep that order and the one shared variable, or the key is no
    // longer checked against what came from the certificate.
    uint32_t key_word = 0xFFFFFFFFu;
    if (ZEXconfig_crypto_cert_is_valid(field_text(s.crypto_cert).c_str(), &key_word, 0) != 0) {
        zex::err::append(err, "check OpenVPN '%s': certificate %s is invalid", s.name, field_text(s.crypto_cert).c_str());
        return -1;
    }
    if (!pkey) {
        zex::err::write(err, "check OpenVPN '%s': configure crypto private-key first", s.name);
        return -1;
    }
    // Runs last because it needs the word left by the certificate check above.
    if (ZEXconfig_crypto_private_key_is_valid(field_text(s.crypto_private_key).c_str(), &key_word, nullptr) != 0) {
        zex::err::append(err, "check OpenVPN '%s': private server key %s is invalid", s.name,
                         field_text(s.crypto_private_key).c_str());
        return -1;
    }
    return 0;
}

// Common body of the seven file checks made by the macro below. It asks whether a file of the
// given kind exists; whether the content is valid is tested when the server is enabled. `fn` is
// the outer function's name, so argument errors are logged under it.
int crypto_file(void *root, void *o, const void *ptr, uint32_t size, uint32_t kind, ZEXobject_error_description *err,
                const char *fn) {
    const int v = zex::core::value_args(fn, __LINE__, root, o, ptr, size, err);
    if (v <= 0) return v;
    return ZEXconfig_crypto_check_existence(root, o, ptr, size, kind, err);
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(openvpn_servers, kListDecl)
ZEX_REFLECTION_INIT(openvpn_server, kDecl)

int ZEXconfig_openvpn_server_protocol_parse(const char *s, uint32_t *v) { return zex::enums::parse(kProtocol, s, v); }
// Stringize hands over its own name through __func__, while parse takes its name from the
// description.
const char *ZEXconfig_openvpn_server_protocol_stringize(uint32_t v) { return zex::enums::stringize(kProtocol, __func__, v); }
int ZEXconfig_openvpn_server_tunnel_parse(const char *s, uint32_t *v) { return zex::enums::parse(kTunnel, s, v); }
const char *ZEXconfig_openvpn_server_tunnel_stringize(uint32_t v) { return zex::enums::stringize(kTunnel, __func__, v); }
int ZEXconfig_openvpn_server_encryption_algorithm_parse(const char *s, uint32_t *v) {
    return zex::enums::parse(kCipher, s, v);
}
const char *ZEXconfig_openvpn_server_encryption_algorithm_stringize(uint32_t v) {
    return zex::enums::stringize(kCipher, __func__, v);
}
int ZEXconfig_openvpn_server_authentication_algorithm_parse(const char *s, uint32_t *v) {
    return zex::enums::parse(kDigest, s, v);
}
const char *ZEXconfig_openvpn_server_authentication_algorithm_stringize(uint32_t v) {
    return zex::enums::stringize(kDigest, __func__, v);
}

// ---- the list ----------------------------------------------------------------

void ZEXconfig_init_openvpn_servers(void *o, void *parent) {
    // If the header can't be set up, the elements are left untouched.
    if (!zex::init_header(o, parent, ZEXconfig_type__openvpn_servers, ZEXconfig_openvpn_servers_reflection_init,
                          __func__, __LINE__))
        return;
    // Initialises all slots, used or not, with the list as parent. Each one comes out marked free.
    for (auto &s : static_cast<List *>(o)->element) ZEXconfig_init_openvpn_server(&s, o);
}

// Only reports which slot would be taken. The slot stays free until create marks it, so two calls
// in a row give the same index.
int ZEXconfig_openvpn_servers_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (null_list_args(__func__, __LINE__, list, name, root)) return -1;
    return first_free(*static_cast<List *>(list));
}

// Looks at slots in use only, so a name left in a freed slot is not found. The result is the slot
// index, or -1 both for an unknown name and for a null argument.
int ZEXconfig_openvpn_servers_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (null_list_args(__func__, __LINE__, list, name, root)) return -1;
    const auto &l = *static_cast<List *>(list);
    for (uint32_t i = 0; i < kCnt; ++i)
        if (ZEXobject_in_use(&l.element[i]) && strncmp(l.element[i].name, name, sizeof l.element[i].name) == 0)
            return static_cast<int>(i);
    return -1;
}

// Claims a slot and returns its index. The name is only tested for null here; it is stored by the
// name setter.
int ZEXconfig_openvpn_servers_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (null_list_args(__func__, __LINE__, list, name, root)) return -1;
    if (!zex::given(__func__, __LINE__, {{err, "err"}})) return -1;
    // Must follow the null test of `err`. It gives the record a general error first, which the
    // more precise message below replaces when the list is full.
    zex::err::preset_internal_error(err);
    auto &l = *static_cast<List *>(list);
    const int i = first_free(l);
    if (i < 0) {
        zex::err::write(err, "Maximum number of OpenVPN servers: %d, delete some first", static_cast<int>(kCnt));
        return -1;
    }
    // Sets the bit that init clears, which turns a free slot into a used one. The other fields
    // keep the values they already had.
    l.element[i].hdr.obj_flags |= 1;
    return i;
}

// Tells the nested lists which server they belong to by storing its slot index. It has to be run
// with the right index for a slot, as the children take `owner` from here.
int ZEXconfig_openvpn_servers_private(void *list, const char *, uint32_t idx, void *) {
    if (!zex::given(__func__, __LINE__, {{list, "cfg"}})) return -1;
    // Accepts 0 to kCnt - 1. The comma expression logs the bad index and then returns -1.
    if (idx > kCnt - 1) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    S &s = static_cast<List *>(list)->element[idx];
    s.dns_servers.owner = idx;
    s.wins_servers.owner = idx;
    s.addresses.owner = idx;
    return 0;
}

// Resets the used servers in slot order and stops at the first failure, so servers before the
// failing one have already been reset.
int ZEXconfig_openvpn_servers_default(void *list, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "cfg"}})) return -1;
    auto &l = *static_cast<List *>(list);
    // Protects the cast above: an object of another type is refused before its memory is walked as
    // servers.
    if (l.hdr.type != ZEXconfig_type__openvpn_servers) return -1;
    for (auto &s : l.element)
        if (ZEXobject_in_use(&s) && ZEXconfig_openvpn_server_default(&s, root, err, 2) != 0) return -1;
    return 0;
}

// The area check. It returns at the first server that breaks a rule, and `err` then describes that
// one.
int ZEXconfig_check_openvpn_servers(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {list, "cfg"}, {err, "err"}})) return -1;
    for (auto &s : static_cast<List *>(list)->element) {
        // Disabled servers are skipped, so a half-configured server does not block the rest of the
        // configuration.
        if (!ZEXobject_in_use(&s) || !s.enable) continue;
        // Runs the enable rules again on the candidate, since something they depend on, such as a
        // login list, may have gone after the server was enabled. The timer rule comes second and
        // is not part of the enable check.
        if (ZEXconfig_check_openvpn_server_enable(&cfgs->candidate, &s, &s.enable, sizeof s.enable, err) != 0 ||
            ZEXconfig_check_openvpn_server(cfgs, &s, err) != 0)
            return -1;
    }
    return 0;
}

// Adds the names of matching servers to the caller's buffer. The names are read from the servers
// under `root`; `list` is only tested for null.
int ZEXconfig_openvpn_servers_names_get(void *root, void *list, const char *, char **buff, uint32_t *size,
                                        uint32_t *curr, const char *user) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {list, "cfg"}})) return -1;
    for (const auto &s : servers_of(root).element) {
        if (!ZEXobject_in_use(&s)) continue;
        // No user, or an empty one, matches every server in use. Otherwise a server matches if one
        // of its used address entries carries that user name.
        bool named = !user || !user[0];
        for (const auto &e : s.addresses.element)
            named = named || (ZEXobject_in_use(&e) && strncmp(e.user, user, sizeof e.user) == 0);
        if (named && ZEXconfig_buffer_add(buff, size, curr, s.name) != 0) return -1;
    }
    return 0;
}

// ---- the server node ----------------------------------------------------------------

void ZEXconfig_init_openvpn_server(void *o, void *parent) {
    // On failure the node is left as it was.
    if (!zex::init_header(o, parent, ZEXconfig_type__openvpn_server, ZEXconfig_openvpn_server_reflection_init, __func__,
                          __LINE__))
        return;
    S *s = server(o);
    s->hdr.obj_flags &= static_cast<uint8_t>(~1u);  // in use once created
    // Clears the fields laid out from `name` up to `routes`, so the result depends on their order
    // in the struct. A plain field placed in that span starts as zero; one placed after it needs
    // its own line. Zero here means disabled, no protocol, no tunnel and no files.
    memset(reinterpret_cast<uint8_t *>(s) + offsetof(S, name), 0, offsetof(S, routes) - offsetof(S, name));
    // From here on come the fields whose starting value is not plain zero, so these lines must
    // stay below the clear.
    s->port = kDefaultPort;
    network_ip_prefix_init(&s->network);
    network_ip_address_range_init(&s->address_range);
    // Needed because the cleared value 0 would mean md5.
    s->authentication_algorithm = kAuthNone;
    // 120 / 10 is 12, well above the factor of 2 that the server check asks for.
    s->keepalive = 10;
    s->holdtime = 120;
    ZEXconfig_init_password(&s->crypto_pfx_password);
    s->bridge_group = kNoBridge;
    // The children lie outside the cleared span and set themselves up, with this server as their
    // parent.
    ZEXconfig_init_openvpn_server_routes(&s->routes, s);
    ZEXconfig_init_openvpn_server_dns_servers(&s->dns_servers, s);
    ZEXconfig_init_openvpn_server_wins_servers(&s->wins_servers, s);
    ZEXconfig_init_openvpn_server_addresses(&s->addresses, s);
    ZEXconfig_init_interfaces_stp(&s->stp, s);
}

// Returns a pointer into the node, not a copy, so it follows later renames and ends with the node.
const char *ZEXconfig_openvpn_server_name_get(const void *o) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    return static_cast<const S *>(o)->name;
}

// snprintf terminates the name and cuts one that is longer than the field; a cut name still
// returns 0. Only a negative result, an output error, leads to -1.
int ZEXconfig_openvpn_server_name_set(void *o, const char *name) {
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    if (snprintf(server(o)->name, sizeof server(o)->name, "%s", name) < 0)
        return zex::null_line(__func__, __LINE__, "ptr", -1);
    return 0;
}

// Returning to defaults reuses the init function, so the starting values are kept in one place.
int ZEXconfig_openvpn_server_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return zex::core::reset_node(o, root, err, ZEXconfig_type__openvpn_server, ZEXconfig_init_openvpn_server, __func__);
}

// The whole-number division asks for holdtime >= 2 * keepalive without a product that could
// overflow. Keepalive 60 with holdtime 120 gives 2 and passes; holdtime 119 gives 1 and is
// refused.
int ZEXconfig_check_openvpn_server(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {o, "o"}, {err, "err"}})) return -1;
    const S *s = server(o);
    // A keepalive of 0 sends none, so no holdtime can be too short for it.
    if (s->keepalive == 0 || s->holdtime / s->keepalive >= 2) return 0;
    zex::err::write(err, "error - check openvpn server '%s': the holdtime must be at least twice than the keepalive", s->name);
    return -1;
}

// ---- attribute checks ----------------------------------------------------------------

int ZEXconfig_check_openvpn_server_port(void *root, void *o, const void *ptr, uint32_t size,
                                        ZEXobject_error_description *err) {
    // The attribute checks share this opening: a result of 0 or less from value_args is final and
    // returned as it stands, so 0 ends the check as passed. Only a positive result goes on to the
    // rules.
    const int v = zex::core::value_args(__func__, __LINE__, root, o, ptr, size, err);
    if (v <= 0) return v;
    const uint32_t port = zex::core::u32_of(ptr);
    for (const auto &other : servers_of(root).element) {
        // Disabled servers count as well, so a port is taken as soon as a used server holds it.
        // The server itself is left out, so setting its present port again is no clash.
        if (!ZEXobject_in_use(&other) || same_name(other, *server(o)) || other.port != port) continue;
        zex::err::write(err, "check 'port': this port is used by the OpenVPN '%s'", other.name);
        return -1;
    }
    return 0;
}

int ZEXconfig_check_openvpn_server_network(void *root, void *o, const void *ptr, uint32_t size,
                                           ZEXobject_error_description *err) {
    const int v = zex::core::value_args(__func__, __LINE__, root, o, ptr, size, err);
    if (v <= 0) return v;
    network_ip_prefix_t net;
    // Copies no more than the smaller of the two sizes, so neither the value nor the local
    // variable is overrun.
    memcpy(&net, ptr, sizeof net < size ? sizeof net : size);
    const S *s = server(o);
    const uint32_t len = network_ip_prefix_get_prefix_len(&net);
    // The first failing test decides, and validity comes first because the others need a usable
    // prefix. Three outcomes follow: a text is the reason, null means the length is out of range
    // and its message needs a number, and an empty text means all tests passed.
    const char *why = !network_ip_prefix_is_valid(&net)      ? "prefix is not valid"
                      : !network_ip_prefix_is_subnet(&net)   ? "prefix is not a subnet"
                      : len < kNetworkLenMin || len > kNetworkLenMax ? nullptr
                      : network_ip_prefix_is_loopback(&net)  ? "prefix is loopback"
                      : network_ip_prefix_is_reserved(&net)  ? "prefix is reserved"
                      : network_ip_prefix_is_mcast(&net)     ? "prefix is multicast"
                      : network_ip_prefix_is_experimental(&net) ? "prefix is experimental"
                                                             : "";
    // A /12 gets "can not be lower than /16" and a /30 gets "can not be greater than /29".
    if (!why) {
        if (len < kNetworkLenMin)
            zex::err::write(err, "check 'network': netmask can not be lower than /%d", static_cast<int>(kNetworkLenMin));
        else
            zex::err::write(err, "check 'network': netmask can not be greater than /%d", static_cast<int>(kNetworkLenMax));
        return -1;
    }
    if (why[0]) {
        zex::err::write(err, "check 'network': %s", why);
        return -1;
    }
    for (const auto &other : servers_of(root).element) {
        // Servers that have no network yet can't clash and are passed over.
        if (!ZEXobject_in_use(&other) || same_name(other, *s) || !network_ip_prefix_is_valid(&other.network)) continue;
        // Equality is tested before overlap so that an identical network gets its own message.
        if (network_ip_prefix_eq(&other.network, &net)) {
            zex::err::write(err, "check 'network': this network is already being served by OpenVPN '%s'", other.name);
            return -1;
        }
        if (network_ip_subnets_are_intersecting(&other.network, &net)) {
            zex::err::write(err, "check 'network': this network intersects with network of the OpenVPN '%s'", other.name);
            return -1;
        }
    }
    network_ip_address_t own;
    network_ip_address_init(&own);
    // The first address of the network is the server's own, so no user may hold it.
    network_ip_prefix_first_addr_get(&net, &own);
    // Changing the network must also fit the users already configured, so each used entry is
    // compared with the new value.
    for (const auto &e : s->addresses.element) {
        if (!ZEXobject_in_use(&e)) continue;
        const bool has_prefix = network_ip_prefix_route_is_valid(&e.prefix);
        network_ip_address_range_t range;
        // The conversion serves as a test: a routed prefix that can't be turned into a range is
        // not a proper subnet.
        if (has_prefix && network_ip_prefix_subnet_to_range(&e.prefix, &range) != 0) {
            zex::err::write(err, "check 'network': IP prefix for username '%s' is invalid subnet", e.user);
            return -1;
        }
        if (network_ip_address_is_valid(&e.address) && network_ip_address_eq(&e.address, &own)) {
            zex::err::write(err, "check 'network': IP address %s for username '%s' is OpenVPN server's address",
                            network_ip_stringize_address_static(&e.address), e.user);
            return -1;
        }
        // A user's routed prefix may not be the tunnel network itself. Only an exact match is
        // refused here.
        if (has_prefix && network_ip_prefix_eq(&e.prefix, &net)) {
            zex::err::write(err, "check 'network': IP prefix of network already used by user %s", e.user);
            return -1;
        }
    }
    return 0;
}

// The range belongs to bridged tunnels and lies within the network, so the network and the tunnel
// type must be set first. Each missing step has its own message.
int ZEXconfig_check_openvpn_server_address_range(void *root, void *o, const void *ptr, uint32_t size,
                                                 ZEXobject_error_description *err) {
    const int v = zex::core::value_args(__func__, __LINE__, root, o, ptr, size, err);
    if (v <= 0) return v;
    const S *s = server(o);
    network_ip_address_range_t range;
    memcpy(&range, ptr, sizeof range < size ? sizeof range : size);
    if (!network_ip_prefix_is_valid(&s->network)) return zex::err::write(err, "configure network first"), -1;
    if (s->tunnel == 0) return zex::err::write(err, "configure tunnel type first"), -1;
    if (s->tunnel == ZEXCONFIG_OPENVPN_TUNNEL_IP) return zex::err::write(err, "tunnel must be set to 'ethernet'"), -1;
    // Compared with the network stored in the server, not with a value still being entered.
    if (!network_ip_address_range_belongs_prefix(&range, &s->network))
        return zex::err::write(err, "error - address range does't belong to specified network"), -1;
    return 0;
}

// Keeps the tunnel type in line with settings that fit only one type: users belong to "ip", the
// address range and bridge to "ethernet". The conflicting setting has to be removed before the
// switch.
int ZEXconfig_check_openvpn_server_tunnel(void *root, void *o, const void *ptr, uint32_t size,
                                          ZEXobject_error_description *err) {
    const int v = zex::core::value_args(__func__, __LINE__, root, o, ptr, size, err);
    if (v <= 0) return v;
    const S *s = server(o);
    // Any value other than "ip" takes this branch, and a single configured user is enough to
    // refuse it.
    if (zex::core::u32_of(ptr) != ZEXCONFIG_OPENVPN_TUNNEL_IP) {
        if (!any_client(*s)) return 0;
        zex::err::write(err, "check OpenVPN '%s': you must disable all users before set tunnel to 'ethernet'", s->name);
        return -1;
    }
    // Pairs with the address range check, which refuses a range while the tunnel is "ip". Together
    // they keep a range from being set on a routed tunnel from either side.
    if (network_ip_address_range_is_valid(&s->address_range)) {
        zex::err::write(err, "check OpenVPN '%s': you must set to default 'address-range' before set tunnel to 'ip'",
                        s->name);
        return -1;
    }
    // The same pairing for the bridge: the value must be back at kNoBridge.
    if (s->bridge_group != kNoBridge) {
        zex::err::write(err, "check OpenVPN '%s': you must set to default 'bridge_group' before set tunnel to 'ip'",
                        s->name);
        return -1;
    }
    return 0;
}

// The tunnel type must already be "ethernet"; then the bridge has to exist, not be in bypass mode,
// and have room.
int ZEXconfig_check_openvpn_server_bridge_group(void *root, void *o, const void *ptr, uint32_t size,
                                                ZEXobject_error_description *err) {
    const int v = zex::core::value_args(__func__, __LINE__, root, o, ptr, size, err);
    if (v <= 0) return v;
    const S *s = server(o);
    const uint32_t n = zex::core::u32_of(ptr);
    if (s->tunnel == 0) return zex::err::write(err, "check OpenVPN '%s': configure tunnel first", s->name), -1;
    if (s->tunnel == ZEXCONFIG_OPENVPN_TUNNEL_IP)
        return zex::err::write(err, "check OpenVPN '%s': tunnel must be set to 'ethernet'", s->name), -1;
    const auto &bridges = as_root(root)->bridges;
    // Bridge numbers shown to the user are one higher than the stored index: bridge 1 is searched
    // as 0. The result is the position in the array, which need not equal that index.
    const int i = ZEXconfig_bridges_search_bridge_by_idx(&bridges, n - 1);
    if (i < 0) {
        zex::err::write(err, "check OpenVPN '%s': bridge %d does not exist", s->name, static_cast<int>(n));
        return -1;
    }
    const ZEXconfig_bridge_t &b = bridges.element[i];
    if (b.bypass_mode) {
        zex::err::write(err, "check OpenVPN '%s': it is not allowed to add this tunnel to a bridge in bypass mode", s->name);
        return -1;
    }
    // The member limit is applied only when both the server and the bridge are enabled.
    if (!s->enable || !b.enable) return 0;
    // The server already counts among the members of its own bridge.
    const uint32_t limit = s->bridge_group == n ? kBridgeMembersMax : kBridgeMembersMax - 1;
    ZEXobject_units_set units = 0;
    // With the server already in bridge `n` up to 1024 members are accepted; for a newcomer up to
    // 1023, which leaves a place for it. `units` is used only for the refusal below.
    if (ZEXconfig_bridge_member_count_in_range(&b, ZEXconfig_get_object_units_set_static(s), 0, limit, &units)) return 0;
    zex::err::append(err,
                     "check OpenVPN '%s': can not add this tunnel to the bridge, the maximum number of interfaces in the "
                     "bridge is %d and it has been reached",
                     s->name, static_cast<int>(kBridgeMembersMax));
    zex::err::add_units(err, units);
    return -1;
}

int ZEXconfig_check_openvpn_server_security_zone(void *root, void *o, const void *ptr, uint32_t size,
                                                 ZEXobject_error_description *err) {
    const int v = zex::core::value_args(__func__, __LINE__, root, o, ptr, size, err);
    if (v <= 0) return v;
    // The zero fill and the limit of size - 1 keep the copy terminated even when the value fills
    // its whole width.
    char zone[ZEXCONFIG_SECURITY_ZONE_NAME_SIZE] = {};
    memcpy(zone, ptr, size < sizeof zone - 1 ? size : sizeof zone - 1);
    const S *s = server(o);
    // Tested before the search so that an empty name gets "not specified" rather than "does not
    // exist".
    if (!zone[0]) {
        zex::err::write(err, "check OpenVPN %s 'security-zone': security zone is not specified", s->name);
        return -1;
    }
    if (ZEXconfig_security_zones_search(&as_root(root)->security.zones, zone, root, err) < 0) {
        zex::err::write(err, "check OpenVPN %s 'security-zone': specified security zone '%s' does not exist", s->name, zone);
        return -1;
    }
    return 0;
}

// Looks up the list when the attribute is set. The enable check repeats the lookup, because the
// list may be deleted in between.
int ZEXconfig_check_openvpn_server_login_list(void *root, void *o, const void *ptr, uint32_t size,
                                              ZEXobject_error_description *err) {
    const int v = zex::core::value_args(__func__, __LINE__, root, o, ptr, size, err);
    if (v <= 0) return v;
    char name[ZEXCONFIG_ACCESS_NAME_SIZE] = {};
    memcpy(name, ptr, size < sizeof name - 1 ? size : sizeof name - 1);
    if (login_list_exists(root, name)) return 0;
    zex::err::write(err, "check 'login authentication': login authentication list '%s' does not exist", name);
    return -1;
}

// Never refuses for the sake of configured users: it logs a warning when there are any and still
// returns 0.
int ZEXconfig_check_openvpn_server_dublicate_cn(void *root, void *o, const void *ptr, uint32_t size,
                                                ZEXobject_error_description *err) {
    const int v = zex::core::value_args(__func__, __LINE__, root, o, ptr, size, err);
    if (v <= 0) return v;
    const S *s = server(o);
    if (any_client(*s) && warnings_wanted())
        SYSLOG_message(LOG_WARNING,
                       "%%%s-%s-%s: WARNING!!! Check OpenVPN '%s': you should disable all users before set 'dublicate-cn'",
                       "SYS", "W", "EVENT", s->name);
    return 0;
}

// The macro writes one exported function for each file attribute. __func__ expands inside that
// function, so the log shows the attribute's own check and not crypto_file.
#define ZEX_OPENVPN_CRYPTO_CHECK(attr, kind)                                                                    \
    int ZEXconfig_check_openvpn_server_##attr(void *root, void *o, const void *ptr, uint32_t size,             \
                                              ZEXobject_error_description *err) {                               \
        return crypto_file(root, o, ptr, size, kind, err, __func__);                                            \
    }
// The CA and the certificate use the same file kind; what sets them apart comes later, in
// check_certificates.
ZEX_OPENVPN_CRYPTO_CHECK(crypto_ca, ZEXCONFIG_CRYPTO_FILE_CERT)
ZEX_OPENVPN_CRYPTO_CHECK(crypto_cert, ZEXCONFIG_CRYPTO_FILE_CERT)
ZEX_OPENVPN_CRYPTO_CHECK(crypto_private_key, ZEXCONFIG_CRYPTO_FILE_PRIVATE_KEY)
ZEX_OPENVPN_CRYPTO_CHECK(crypto_dh, ZEXCONFIG_CRYPTO_FILE_DH)
ZEX_OPENVPN_CRYPTO_CHECK(crypto_ta, ZEXCONFIG_CRYPTO_FILE_TA)
ZEX_OPENVPN_CRYPTO_CHECK(crypto_crl, ZEXCONFIG_CRYPTO_FILE_CRL)
ZEX_OPENVPN_CRYPTO_CHECK(crypto_pfx, ZEXCONFIG_CRYPTO_FILE_PFX)
#undef ZEX_OPENVPN_CRYPTO_CHECK

int ZEXconfig_check_openvpn_server_enable(void *root, void *o, const void *ptr, uint32_t size,
                                          ZEXobject_error_description *err) {
    // field_text allocates and can throw, and this function has C linkage, so the whole body runs
    // as a lambda under zex::boundary, which is given -1 as the failure result.
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The name is spelled out because __func__ inside a lambda names the lambda's call
        // operator.
        const int v = zex::core::value_args("ZEXconfig_check_openvpn_server_enable", __LINE__, root, o, ptr, size, err);
        if (v <= 0) return v;
        const S &s = *server(o);
        // Comes first because the later messages identify the server by its name.
        if (!s.name[0]) return zex::err::write(err, "check OpenVPN: name is not specified for openvpn server"), -1;
        // Reports the first missing setting in the order network, protocol, tunnel, address range.
        // Only a bridged tunnel needs the range; "ip" passes without one.
        const char *missing = !network_ip_prefix_is_valid(&s.network) ? "configure network first"
                              : s.protocol == 0                        ? "configure protocol type first"
                              : s.tunnel == 0                          ? "configure tunnel type first"
                              : s.tunnel == ZEXCONFIG_OPENVPN_TUNNEL_ETHERNET && !network_ip_address_range_is_valid(&s.address_range)
                                  ? "configure address range first"
                                  : nullptr;
        // The default port is fine for one server. If another used server also has 1194, this one
        // must get its own port; clashes on other ports are caught when the port is set.
        if (!missing && s.port == kDefaultPort)
            for (const auto &other : servers_of(root).element)
                if (ZEXobject_in_use(&other) && !same_name(other, s) && other.port == kDefaultPort) missing = "configure port first";
        // The DH file is required with a PKCS#12 bundle as well as with separate files. An earlier
        // gap keeps its own message.
        if (!missing && !set(s.crypto_dh)) missing = "configure crypto dh first";
        if (missing) return zex::err::write(err, "check OpenVPN '%s': %s", s.name, missing), -1;
        // The attribute check asked only for existence; the content is validated here, as with the
        // files below.
        if (ZEXconfig_crypto_dh_is_valid(field_text(s.crypto_dh).c_str()) != 0) {
            zex::err::append(err, "check OpenVPN '%s': dh %s is invalid", s.name, field_text(s.crypto_dh).c_str());
            return -1;
        }
        // Writes its own message into `err`, so only the result is passed on.
        if (check_certificates(s, err) != 0) return -1;
        // Optional: an empty field is accepted, but a file that is named must be valid.
        if (set(s.crypto_ta) && ZEXconfig_crypto_ta_is_valid(field_text(s.crypto_ta).c_str()) != 0) {
            zex::err::append(err, "check OpenVPN '%s': ta %s is invalid", s.name, field_text(s.crypto_ta).c_str());
            return -1;
        }
        // A server without a login list may be enabled; a named list must still exist.
        if (set(s.login_list) && !login_list_exists(root, field_text(s.login_list).c_str())) {
            zex::err::write(err, "check OpenVPN '%s': login authentication list '%s' does not exist", s.name,
                            field_text(s.login_list).c_str());
            return -1;
        }
        // The digest rule applies only with TLS on. A new server starts with digest `none`, so
        // turning TLS on also requires choosing a digest.
        if (s.tls_enable) {
            if (check_authentication_algorithm(s.name, s.authentication_algorithm, kAuthNone, err) != 0)
                return -1;
            // The result is dropped on purpose of the rule: this call and the two below only warn
            // and do not affect enabling.
            check_certificate_ta(s.name, field_text(s.crypto_ta).c_str());
        }
        // These two run with or without TLS, and come last so that a refused server logs no
        // warnings from them.
        check_compression(s.name, s.compression);
        check_encryption_algorithm(s.name, s.encryption_algorithm);
        return 0;
    });
}

}  // extern "C"
