// RADIUS, TACACS+ and LDAP servers: three lists of 8 servers named
// "IP [VRF]" with the same callbacks, their global settings and checks.
#include <algorithm>
#include <cstdio>

#include "core/key_scan.hpp"
#include "internal.hpp"
#include "lh.h"
#include "network.h"
#include "zexconfig/address_validators.h"
#include "zexconfig/vrfs.h"
#include "zexconfig_values.h"

using namespace zex::access;

namespace {

using RG = ZEXconfig_access_radius_server_global_t;
using RS = ZEXconfig_access_radius_server_t;
using RL = ZEXconfig_access_radius_servers_t;
using TG = ZEXconfig_access_tacacs_server_global_t;
using TS = ZEXconfig_access_tacacs_server_t;
using TL = ZEXconfig_access_tacacs_servers_t;
using LG = ZEXconfig_access_ldap_server_global_t;
using LS = ZEXconfig_access_ldap_server_t;
using LL = ZEXconfig_access_ldap_servers_t;

// What tells the three kinds apart.
struct Kind {
    // This word is also the start of the error text, as in "check 'radius server': ...", so a
    // change to it changes what the user reads.
    const char *word;         // "radius server", in the create refusals
    const char *upper;        // "RADIUS", in the area check
    const char *no_format;         // debug line for a nameless key given to create or name set
    const char *no_format_lookup;  // the same given to alloc or search
    // The text has to contain exactly one %d, which is filled with the number of slots.
    const char *full;         // the full list
    bool loopback_refused;
    bool classes_first_reserved;  // RADIUS tests the reserved class first
    // LDAP servers may be named by a DNS host name as well as by an address.
    bool host_names;
    // What search and create, and names-get, call the first word in their
    // debug lines: "ip address", or "address" where it may be a name.
    const char *what;
};
constexpr Kind kRadius{"radius server", "RADIUS", "radius server not format 'IP [VRF]'", "radius server not format 'IP [VRF]'",
                       "Maximum number of RADIUS servers: %d, delete some first", false, true, false, "ip address"};
// The two format texts differ only in the case of the first word: create and name set log one,
// alloc and search the other.
constexpr Kind kTacacs{"tacacs server", "TACACS", "tacacs server not format 'IP [VRF]'", "TACACS server not format 'IP [VRF]'",
                       "Maximum number of TACACS servers: %d, delete some first", true, false, false, "ip address"};
// The first word of an LDAP key goes to the host name parser, and the list accepts "dns" as a
// names filter as well.
constexpr Kind kLdap{"ldap server", "LDAP", "LDAP server not format 'address [VRF]'", "LDAP server not format 'address [VRF]'",
                     "Maximum number of LDAP servers: %d, delete some first", true, false, true, "address"};

// The first two blank-separated words of a key, each bounded by its field.
struct Key {
    // Address and VRF together identify a server, so the same address may be configured once in
    // each VRF.
    network_ip_address_t address;
    char vrf[ZEXCONFIG_ACCESS_NAME_SIZE];
};
// The two failures are kept apart because they are logged differently: an absent first word as a
// format error, an unreadable one together with its text.
enum class Split { ok, no_word, bad_address };
Split split(const char *name, Key &k, const Kind &kind) {
    char addr[NETWORK_IP_ADDRESS_STR_SIZE] = {}, vrf[ZEXCONFIG_ACCESS_NAME_SIZE] = {};
    const int n = zex::core::KeyScan(name).word(addr, 45).word(vrf, 31).result();
    if (n < 1) return Split::no_word;
    // The address is initialised before parsing, so the parser starts from a defined value.
    network_ip_address_init(&k.address);
    if ((kind.host_names ? network_ip_parse_host : network_ip_parse_address)(addr, &k.address) != 0) return Split::bad_address;
    // With one word the VRF is set to the empty string. The key is a plain local in its callers,
    // so leaving the field alone would compare against leftover bytes.
    put(k.vrf, n > 1 ? vrf : "");
    return Split::ok;
}
// The four key readers log a key they cannot read each in its own words:
// create and name set, alloc and search name a missing word differently,
// and search and create call an unparsable first word by the kind's name
// for it ("address" where it may be a host name).
struct KeyWords {
    // Both texts come from string constants in the Kind, so copying this struct around copies two
    // pointers and no text.
    const char *no_format;
    const char *what;
};
// Which words belong to which caller is settled in these four functions. Name set and alloc say
// "ip address" even for LDAP, while create and search use the kind's own term.
KeyWords create_words(const Kind &kind) { return {kind.no_format, kind.what}; }
KeyWords name_set_words(const Kind &kind) { return {kind.no_format, "ip address"}; }
KeyWords alloc_words(const Kind &kind) { return {kind.no_format_lookup, "ip address"}; }
KeyWords search_words(const Kind &kind) { return {kind.no_format_lookup, kind.what}; }
// Turns the three outcomes into a yes or no and writes the debug line. The function name comes
// from the entry point, so the log shows which operation was given the bad key.
bool split_logged(const char *name, Key &k, const Kind &kind, const char *fn, KeyWords words) {
    switch (split(name, k, kind)) {
        case Split::ok: return true;
        case Split::no_word: ZEX_LOG_DBG("<%s> %s", fn, words.no_format); return false;
        case Split::bad_address: {
            char addr[NETWORK_IP_ADDRESS_STR_SIZE] = {};
            // The first word is read again just for the log line, since split keeps it in a local
            // of its own.
            zex::core::KeyScan(name).word(addr, 45);
            ZEX_LOG_DBG("<%s> cannot parse %s '%s'", fn, words.what, addr);
            return false;
        }
    }
    // The switch covers all three outcomes; this return is for the compiler, which cannot rely on
    // an enum holding one of its named values.
    return false;
}

// Finds the index of a server by address and VRF. Taking the array by reference lets the compiler
// supply N, so the loop bound cannot differ from the list's real size.
template <typename S, size_t N>
int search_key(const S (&slots)[N], const Key &k) {
    for (size_t i = 0; i < N; ++i) {
        const S &s = slots[i];
        // Idle slots are skipped and do not end the search, because a deleted server leaves a gap:
        // these lists are not sorted after a reset. The VRF names are compared with lh_netns_eq,
        // not byte by byte.
        if (ZEXobject_in_use(&s) && network_ip_address_eq(&s.address, &k.address) && lh_netns_eq(s.vrf, k.vrf)) return static_cast<int>(i);
    }
    return -1;
}
// Returns the lowest idle slot or -1 for a full list. Gaps left by deleted servers are filled
// first.
template <typename S, size_t N>
int first_idle(const S (&slots)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (!ZEXobject_in_use(&slots[i])) return static_cast<int>(i);
    return -1;
}

// Validates a key and reserves a slot for it. The order is key format, address class, VRF, free
// slot, so a full list is reported only for a server that would otherwise be accepted. Only the
// in-use mark is set here; address and VRF are stored by server_name_set.
template <typename S, size_t N>
int create_server(S (&slots)[N], const char *name, void *root, ZEXobject_error_description *err, const Kind &kind,
                  const char *fn) {
    Key k;
    if (!split_logged(name, k, kind, fn, create_words(kind))) return -1;
    const network_ip_address_t *a = &k.address;
    // Each row pairs a test with its wording, and the first hit supplies the message, so the order
    // of rows matters. An address that is both reserved and broadcast is called reserved for
    // RADIUS, where that row comes first, and broadcast for the others, where it comes last.
    const struct {
        bool hit;
        const char *what;
    } classes_radius[] = {{network_ip_address_is_reserved(a) != 0, "reserved address"},
                          {network_ip_address_is_bcast(a) != 0, "global broadcast address"},
                          {network_ip_address_is_mcast(a) != 0, "multicast address"},
                          {network_ip_address_is_experimental(a) != 0, "IPv4 class E address"}},
      classes_other[] = {{network_ip_address_is_bcast(a) != 0, "global broadcast address"},
                         {network_ip_address_is_mcast(a) != 0, "multicast address"},
                         {network_ip_address_is_experimental(a) != 0, "IPv4 class E address"},
                         {network_ip_address_is_loopback(a) != 0, "loopback address"},
                         {network_ip_address_is_reserved(a) != 0, "reserved address"}};
    // The two tables have different lengths and therefore different types, which is why the lambda
    // takes its rows as auto.
    const auto refuse_class = [&](const auto &rows) {
        for (const auto &r : rows)
            if (r.hit) return zex::err::write(err, "check '%s': %s can not be used", kind.word, r.what), true;
        return false;
    };
    // A class that is hit has already written its message, so only the -1 remains to be returned.
    if (kind.classes_first_reserved ? refuse_class(classes_radius) : refuse_class(classes_other)) return -1;
    // An empty VRF is not looked up: a server may be named without one. The lookup uses the root
    // passed in, so a VRF created earlier in the same configuration is found.
    if (k.vrf[0] && ZEXconfig_vrf_instance_is_exist(&as_root(root)->vrfs, k.vrf) != 1) {
        zex::err::write(err, "check '%s': VRF '%s' does not exist", kind.word, k.vrf);
        return -1;
    }
    const int i = first_idle(slots);
    if (i < 0) return refuse_n(err, kind.full, static_cast<int>(N));
    // The mark comes last, after all refusals, so a refused server leaves no slot taken.
    ZEXobject_set_in_use(&slots[i], true);
    return i;
}

// Builds "IP" or "IP VRF", the same form that split reads, so a name obtained here can be used as
// a key again.
template <typename S>
const char *server_name(const S *s, const char *fn) {
    // The buffer holds 45 address characters, a blank, 31 of the VRF and the terminator: 45 + 1 +
    // 31 + 1 = 78. Being static in a template, there is one for each server type, and the next
    // call for that type overwrites it.
    static char buf[78];
    char addr[NETWORK_IP_ADDRESS_STR_SIZE];
    if (network_ip_stringize_address(&s->address, addr, sizeof addr) != 0) {
        ZEX_LOG_ERR("<%s> cannot stringize ip address", fn);
        return nullptr;
    }
    // The VRF field may be full and without a terminator, so the format limits how much is read.
    // Without a VRF no trailing blank is written.
    if (s->vrf[0]) snprintf(buf, sizeof buf, "%s %.31s", addr, s->vrf);
    else snprintf(buf, sizeof buf, "%s", addr);
    return buf;
}
// Stores the address and VRF of the name in the server. A name that cannot be read is logged and
// leaves the server unchanged, and the result is 0 in that case too.
template <typename S>
int server_name_set(S *s, const char *name, const Kind &kind, const char *fn) {
    Key k;
    if (!split_logged(name, k, kind, fn, name_set_words(kind))) return 0;
    s->address = k.address;
    // The whole field is copied, terminator and trailing bytes included, so Key::vrf and the
    // server's field have to be of the same size.
    memcpy(s->vrf, k.vrf, sizeof s->vrf);
    return 0;
}
// Shared by the three server types. The address is not in their attribute tables, because it is
// part of the name, so its version number is handled here.
int byte_order(void *o, int order) {
    if (o && order != ZEXOBJECT_BYTE_ORDER_BIG) {
        // The address is found by its position right behind the header. It has to stay the first
        // member of each server struct, or this would swap bytes of another field.
        auto *a = reinterpret_cast<network_ip_address_t *>(static_cast<uint8_t *>(o) + sizeof(ZEXobject_header_t));
        a->version = __builtin_bswap32(a->version);
    }
    return 0;
}

// Servers in use of one IP version (or, for the LDAP servers, those named by
// host names) in ascending order, without their VRF.
template <typename S, size_t N>
int names_get(const S (&slots)[N], const char *request, char **buffer, uint32_t *size, uint32_t *length, const Kind &kind,
              const char *fn) {
    // Zero stands for a filter that was not recognised. A null filter, an unknown word, or "dns"
    // for a kind without host names adds nothing and still counts as success.
    uint32_t version = 0;
    if (request && strcmp(request, "ipv4") == 0) version = NETWORK_IP_VERSION_4;
    else if (request && strcmp(request, "ipv6") == 0) version = NETWORK_IP_VERSION_6;
    else if (request && kind.host_names && strcmp(request, "dns") == 0) version = NETWORK_IP_VERSION_DNS;
    if (!version) return 0;
    // Pointers are sorted and not the servers, so the slots keep their order and their indexes
    // stay valid. N entries are enough even if every server matches.
    const S *order[N];
    size_t n = 0;
    for (const S &s : slots)
        if (ZEXobject_in_use(&s) && s.address.version == version) order[n++] = &s;
    // The sort is stable, so servers with equal addresses in different VRFs keep their slot order.
    // Such an address is added once for each server.
    std::stable_sort(order, order + n, [](const S *a, const S *b) { return network_ip_address_cmp(&a->address, &b->address) < 0; });
    for (size_t i = 0; i < n; ++i) {
        char addr[NETWORK_IP_ADDRESS_STR_SIZE];
        if (network_ip_stringize_address(&order[i]->address, addr, sizeof addr) != 0) {
            ZEX_LOG_DBG("<%s> Can't stringize %s", fn, kind.what);
            ZEX_LOG_DBG("<%s> internal error", fn);
            return -1;
        }
        // A failure part way returns -1 with the earlier addresses already added to the buffer.
        if (ZEXconfig_buffer_add(buffer, size, length, addr) != 0) return -1;
    }
    return 0;
}

// The VRF and ip-source rules of a server in use.
template <typename S>
int check_vrf_and_source(ZEXconfigs *cfgs, const S *s, const Kind &kind, ZEXobject_error_description *err) {
    // The address text is needed for the messages alone, so the result of the conversion is not
    // tested.
    char addr[NETWORK_IP_ADDRESS_STR_SIZE] = "";
    network_ip_stringize_address(&s->address, addr, sizeof addr);
    // The extra zeroed byte terminates a VRF name that fills its whole field.
    char vrf[ZEXCONFIG_ACCESS_NAME_SIZE + 1] = {};
    memcpy(vrf, s->vrf, ZEXCONFIG_ACCESS_NAME_SIZE);
    // Create makes the same test, but the VRF may have gone from the candidate since then, so it
    // is repeated when the configuration is checked.
    if (vrf[0] && ZEXconfig_vrf_instance_is_exist(&cfgs->candidate.vrfs, vrf) != 1) {
        zex::err::replace(err, "check %s server %s: VRF '%s' does not exist", kind.upper, addr, vrf);
        return -1;
    }
    // A default source leaves nothing to verify, and the function returns before any prefix is put
    // into the error text.
    if (ZEXconfig_ip_source_is_default(&s->ip_source)) return 0;
    // Type 3 is a source given as an interface. Here it decides only whether the prefix says
    // "source-interface" or "source-address".
    const bool iface = ZEXconfig_ip_source_get_type(&s->ip_source) == 3;
    // The prefix goes in before the source check runs, so that the text of that check can follow
    // it and the whole reads as one sentence.
    zex::err::append(err, "check %s server %s %s: ", kind.upper, addr, iface ? "source-interface" : "source-address");
    // A host name may resolve to either version: its source may have either.
    const uint32_t versions = network_ip_address_is_dns(&s->address) ? NETWORK_IP_VERSION_ANY : s->address.version;
    if (ZEXconfig_ip_source_check(&cfgs->candidate, &s->ip_source, vrf, versions, 1, err) != 0) return -1;
    // On success the prefix has to be removed again, or a server that passed would leave half a
    // message behind.
    zex::err::clear(err);
    return 0;
}

// A bounded number: the range message written (and the end moved behind it).
int range_check(const char *fn, int line, void *root, void *o, const void *value, uint32_t size, uint32_t lo, uint32_t hi,
                ZEXobject_error_description *err, const char *fmt, const char *who = nullptr) {
    // A result of zero or less ends the check at once, so the number is read only when there is a
    // value.
    const int g = value_guard(fn, line, root, o, value, size, err);
    if (g <= 0) return g;
    const uint32_t v = u32_of(value);
    // Both limits are allowed: for 1 to 30, the values 1 and 30 pass, while 0 and 31 are refused.
    if (v >= lo && v <= hi) return 0;
    // With who given, the format needs a %s before its two %d, since the name is passed first. An
    // empty string still counts as given; only null selects the short form.
    if (who) zex::err::replace(err, fmt, who, lo, hi);
    else zex::err::write(err, fmt, lo, hi);
    return -1;
}
// Address text for the messages, with an empty string when it cannot be built, so the result can
// go straight into a %s. The buffer is static, one for each server type, and holds until the next
// call for that type.
template <typename S>
const char *addr_text(const void *o) {
    static char buf[NETWORK_IP_ADDRESS_STR_SIZE];
    if (network_ip_stringize_address(&static_cast<const S *>(o)->address, buf, sizeof buf) != 0) buf[0] = 0;
    return buf;
}

// ---- declarations -----------------------------------------------------------------
constexpr zex::AttrDecl kRadiusGlobalAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(RG, timeout), "timeout").with_check(ZEXconfig_check_access_radius_server_global_timeout),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(RG, retransmit), "retransmit")
        .with_check(ZEXconfig_check_access_radius_server_global_retransmit),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(RG, dscp), "dscp"),
};
// A dflt here is separate from the value that init writes. They agree for timeout and retransmit,
// while usage declares 0 and a new server starts with 1. Address and VRF have no rows, because
// they form the name.
constexpr zex::AttrDecl kRadiusAttrs[] = {
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(RS, key), "key"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(RS, timeout), "timeout").dflt(0xFFFFFFFFu).with_check(ZEXconfig_check_access_radius_server_timeout),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(RS, retransmit), "retransmit").dflt(0),
    zex::attr(ZEXOBJ_T_PORT, ZEX_FIELD(RS, auth_port), "auth-port"),
    zex::attr(ZEXOBJ_T_PORT, ZEX_FIELD(RS, acct_port), "acct-port"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(RS, dead_interval), "dead-interval"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(RS, priority), "priority"),
    zex::enumeration(ZEX_FIELD(RS, usage), "usage", ZEXconfig_access_radius_server_usage_stringize,
                     ZEXconfig_access_radius_server_usage_parse)
        .dflt(0)
        .with_check(ZEXconfig_check_access_radius_server_usage),
    zex::attr(ZEXOBJ_T_IP_SOURCE, ZEX_FIELD(RS, ip_source), "ip-source"),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(RS, description), "description"),
};
// There is no retransmit row, as there is in the RADIUS settings. The timeout has a range check,
// dscp has none in this table.
constexpr zex::AttrDecl kTacacsGlobalAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(TG, timeout), "timeout").with_check(ZEXconfig_check_access_tacacs_server_global_timeout),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(TG, dscp), "dscp"),
};
// The default timeout 0xFFFFFFFF is the value that init writes. It lies outside the 1 to 30 that
// the check accepts, so it cannot be mistaken for a configured number.
constexpr zex::AttrDecl kTacacsAttrs[] = {
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(TS, key), "key"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(TS, timeout), "timeout").dflt(0xFFFFFFFFu).with_check(ZEXconfig_check_access_tacacs_server_timeout),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(TS, priority), "priority"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(TS, port), "port").with_check(ZEXconfig_check_access_tacacs_server_port),
    zex::attr(ZEXOBJ_T_IP_SOURCE, ZEX_FIELD(TS, ip_source), "ip-source"),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(TS, description), "description"),
};
// ssl-enable and ssl-cert depend on each other: the first is refused while the object holds no
// certificate name, so the certificate has to be set before it.
constexpr zex::AttrDecl kLdapGlobalAttrs[] = {
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(LG, base_dn), "base-dn").with_check(ZEXconfig_check_access_ldap_server_global_base_dn),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(LG, root_dn), "root-dn").with_check(ZEXconfig_check_access_ldap_server_global_root_dn),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(LG, root_password), "root-password"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(LG, naming_attribute), "naming-attribute")
        .with_check(ZEXconfig_check_access_ldap_server_global_naming_attribute),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(LG, privilege_level_attribute), "privilege-level-attribute")
        .with_check(ZEXconfig_check_access_ldap_server_global_privilege_level_attribute),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(LG, user_object_class), "user-object-class"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(LG, bind_timeout), "bind-timeout")
        .with_check(ZEXconfig_check_access_ldap_server_global_bind_timeout),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(LG, search_timeout), "search-timeout")
        .with_check(ZEXconfig_check_access_ldap_server_global_search_timeout),
    zex::enumeration(ZEX_FIELD(LG, search_scope), "search-scope", ZEXconfig_access_ldap_server_global_search_scope_stringize,
                     ZEXconfig_access_ldap_server_global_search_scope_parse)
        .dflt(0xFFFFFFFFu),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(LG, dscp), "dscp"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(LG, ssl_enable), "ssl-enable").with_check(ZEXconfig_check_access_ldap_server_global_ssl_enable),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(LG, ssl_cert), "ssl-cert").with_check(ZEXconfig_check_access_ldap_server_global_ssl_cert),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(LG, ssl_check_peer_disable), "ssl-check-peer-disable"),
};
// An LDAP server carries no password and no timeout of its own. Those belong to the global
// settings.
constexpr zex::AttrDecl kLdapAttrs[] = {
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(LS, port), "port").with_check(ZEXconfig_check_access_ldap_server_port),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(LS, priority), "priority"),
    zex::attr(ZEXOBJ_T_IP_SOURCE, ZEX_FIELD(LS, ip_source), "ip-source"),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(LS, description), "description"),
};


// RFC 4514 distinguished names: RDNs of attribute=value pairs joined by
// commas (or "+" inside an RDN), the type a keyword or a dotted OID, the
// value with its escapes ("\," or two hex digits) or a "#" hex string.
bool attr_type(const char *&p) {
    // A keyword begins with a letter and goes on with letters, digits or hyphens. The pointer is
    // left on the first character that does not belong, which the caller expects to be "=".
    if ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z')) {
        while ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9') || *p == '-') ++p;
        return true;
    }
    if (*p < '0' || *p > '9') return false;
    for (;;) {
        if (*p < '0' || *p > '9') return false;
        while (*p >= '0' && *p <= '9') ++p;
        if (*p != '.') return true;
        ++p;
    }
}
bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Moves the pointer over one value and stops at "," or "+" or at the end of the text. Those two
// separators are left for ZEXconfig_access_ldap_dn_is_valid to step over.
bool attr_value(const char *&p) {
    if (*p == '#') {
        ++p;
        const char *s = p;
        while (is_hex(p[0]) && is_hex(p[1])) p += 2;
        // At least one pair of hex digits is required after "#", so "#" alone is refused while
        // "#04" is accepted.
        return p > s;
    }
    while (*p && *p != ',' && *p != '+') {
        if (*p == '\\') {
            // The hex form is tried first and takes three characters, as in "\2C" for a comma.
            // p[2] is read only if p[1] is a hex digit, so the test does not run past the end of
            // the text.
            if (is_hex(p[1]) && is_hex(p[2])) p += 3;
            else if (p[1] && strchr(" \"#+,;<=>\\", p[1])) p += 2;
            else return false;
            continue;
        }
        // These characters are allowed in a value only behind a backslash, which the branch above
        // has already dealt with.
        if (*p == '"' || *p == ';' || *p == '<' || *p == '>' || *p == '=') return false;
        ++p;
    }
    // An empty value is accepted here, so "ou=" is a valid pair.
    return true;
}

// The RADIUS, TACACS+ and LDAP servers: their records, Kind, attribute tables
// and build names, the C entry points that their tables, inits and walks hand
// on, and their list in the root.
struct Radius {
    using Global = RG;
    using Server = RS;
    using List = RL;
    // The structs hold no data of their own. Servers takes one of them as its parameter and reads
    // all that differs between the kinds from it, so the three need the same set of names.
    static constexpr const Kind &k = kRadius;
    static constexpr std::span<const zex::AttrDecl> global_attrs = kRadiusGlobalAttrs, server_attrs = kRadiusAttrs;
    static constexpr const char *global_build = "access_radius_server_global_ref_init";
    static constexpr const char *server_build = "access_radius_server_ref_init";
    static constexpr const char *list_build = "access_radius_servers_ref_init";
    static constexpr uint32_t list_type = ZEXconfig_type__access_radius_servers, one_type = ZEXconfig_type__access_radius_server;
    // These are pointers to the C entry points defined below, which in turn call Servers for the
    // same kind. Going through them gives the generic list code and outside callers the same
    // functions.
    static constexpr auto ref = ZEXconfig_access_radius_server_reflection_init;
    static constexpr auto list_ref = ZEXconfig_access_radius_servers_reflection_init;
    static constexpr auto init_one = ZEXconfig_init_access_radius_server;
    static constexpr auto name_get = ZEXconfig_access_radius_server_name_get;
    static constexpr auto name_set = ZEXconfig_access_radius_server_name_set;
    static constexpr auto names_get = ZEXconfig_access_radius_servers_names_get;
    static constexpr auto search = ZEXconfig_access_radius_servers_search;
    static constexpr auto create = ZEXconfig_access_radius_servers_create;
    static constexpr auto alloc = ZEXconfig_access_radius_servers_alloc;
    static constexpr auto check_one = ZEXconfig_check_access_radius_server;
    static const List &list(const void *root) { return as_root(root)->access.radius_servers; }
};
struct Tacacs {
    using Global = TG;
    using Server = TS;
    using List = TL;
    static constexpr const Kind &k = kTacacs;
    // Both spans have to come from the TACACS tables. The offsets in them were taken from those
    // structs, and rows of another kind would point at the wrong fields.
    static constexpr std::span<const zex::AttrDecl> global_attrs = kTacacsGlobalAttrs, server_attrs = kTacacsAttrs;
    static constexpr const char *global_build = "access_tacacs_server_global_ref_init";
    static constexpr const char *server_build = "access_tacacs_server_ref_init";
    static constexpr const char *list_build = "access_tacacs_servers_ref_init";
    static constexpr uint32_t list_type = ZEXconfig_type__access_tacacs_servers, one_type = ZEXconfig_type__access_tacacs_server;
    static constexpr auto ref = ZEXconfig_access_tacacs_server_reflection_init;
    static constexpr auto list_ref = ZEXconfig_access_tacacs_servers_reflection_init;
    static constexpr auto init_one = ZEXconfig_init_access_tacacs_server;
    static constexpr auto name_get = ZEXconfig_access_tacacs_server_name_get;
    static constexpr auto name_set = ZEXconfig_access_tacacs_server_name_set;
    static constexpr auto names_get = ZEXconfig_access_tacacs_servers_names_get;
    static constexpr auto search = ZEXconfig_access_tacacs_servers_search;
    static constexpr auto create = ZEXconfig_access_tacacs_servers_create;
    static constexpr auto alloc = ZEXconfig_access_tacacs_servers_alloc;
    static constexpr auto check_one = ZEXconfig_check_access_tacacs_server;
    static const List &list(const void *root) { return as_root(root)->access.tacacs_servers; }
};
struct Ldap {
    using Global = LG;
    using Server = LS;
    using List = LL;
    // This Kind is what turns on host names for all operations of the LDAP list, since Servers
    // passes it to each helper.
    static constexpr const Kind &k = kLdap;
    static constexpr std::span<const zex::AttrDecl> global_attrs = kLdapGlobalAttrs, server_attrs = kLdapAttrs;
    static constexpr const char *global_build = "access_ldap_server_global_ref_init";
    static constexpr const char *server_build = "access_ldap_server_ref_init";
    static constexpr const char *list_build = "access_ldap_servers_ref_init";
    static constexpr uint32_t list_type = ZEXconfig_type__access_ldap_servers, one_type = ZEXconfig_type__access_ldap_server;
    static constexpr auto ref = ZEXconfig_access_ldap_server_reflection_init;
    static constexpr auto list_ref = ZEXconfig_access_ldap_servers_reflection_init;
    static constexpr auto init_one = ZEXconfig_init_access_ldap_server;
    static constexpr auto name_get = ZEXconfig_access_ldap_server_name_get;
    static constexpr auto name_set = ZEXconfig_access_ldap_server_name_set;
    static constexpr auto names_get = ZEXconfig_access_ldap_servers_names_get;
    static constexpr auto search = ZEXconfig_access_ldap_servers_search;
    static constexpr auto create = ZEXconfig_access_ldap_servers_create;
    static constexpr auto alloc = ZEXconfig_access_ldap_servers_alloc;
    static constexpr auto check_one = ZEXconfig_check_access_ldap_server;
    static const List &list(const void *root) { return as_root(root)->access.ldap_servers; }
};

template <class V>
struct Servers {
    using S = typename V::Server;
    using L = typename V::List;
    static constexpr const Kind &K = V::k;

    // The global settings need no callbacks, so the plain leaf is enough.
    static constexpr zex::NodeDecl global_decl = zex::leaf(V::global_build, V::global_attrs);
    static constexpr zex::NodeDecl server_decl = [] {
        // The callback has to be added after leaf has built the node. The lambda does so at
        // compile time, which keeps the declaration constexpr.
        zex::NodeDecl d = zex::leaf(V::server_build, V::server_attrs);
        d.cb.byte_order = byte_order;
        return d;
    }();
    // Here the servers lie in the list by value and no default record is given. Names are listed,
    // searched, created and allocated through the entry points of the kind, so the generic code
    // never needs to know how a key is written.
    static constexpr zex::NodeDecl list_decl = zex::list(
        V::list_build, ZEXobject_kind_list, ZEXCONFIG_ACCESS_SERVERS_CNT,
        zex::ElementDecl{sizeof(S), V::ref, V::name_get, V::name_set, nullptr},
        zex::Callbacks{.names_get = V::names_get, .search = V::search, .create = V::create, .alloc = V::alloc});

    // The list header comes first, then each slot is initialised with the list as its parent.
    // Every slot is a valid idle server afterwards, which is why the loops below can test all of
    // them without a null check.
    static void init_all(void *o, void *parent, const char *fn, int line) {
        if (!zex::init_header(o, parent, V::list_type, V::list_ref, fn, line)) return;
        for (S &s : static_cast<L *>(o)->element) V::init_one(&s, o);
    }
    // The key has to be readable, but its content is not used further: the result is simply the
    // first idle index. The slot is not marked, unlike in create.
    static int alloc(void *list, const char *name, void *root, const char *fn, int line) {
        if (!zex::given(fn, line, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
        Key k;
        if (!split_logged(name, k, K, fn, alloc_words(K))) return -1;
        return first_idle(static_cast<L *>(list)->element);
    }
    // Checks the pointers and leaves the rest to create_server. The function name is handed on so
    // that the log names the entry point and not this template.
    static int create(void *list, const char *name, void *root, ZEXobject_error_description *err, const char *fn, int line) {
        if (!zex::given(fn, line, {{list, "o"}, {name, "name"}, {root, "name"}, {err, "name"}})) return -1;
        return create_server(static_cast<L *>(list)->element, name, root, err, K, fn);
    }
    // An unreadable key gives -1, the same result as a server that does not exist; the two can be
    // told apart only in the debug log.
    static int search(void *list, const char *name, void *root, const char *fn, int line) {
        if (!zex::given(fn, line, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
        Key k;
        if (!split_logged(name, k, K, fn, search_words(K))) return -1;
        return search_key(static_cast<const L *>(list)->element, k);
    }
    // The filter is not among the pointers checked, because names_get accepts null and then adds
    // nothing.
    static int names(void *list, const char *filter, char **buffer, uint32_t *size, uint32_t *length, const char *fn, int line) {
        if (!zex::given(fn, line, {{list, "o"}, {buffer, "o"}, {size, "o"}, {length, "o"}})) return -1;
        return names_get(static_cast<const L *>(list)->element, filter, buffer, size, length, K, fn);
    }
    // Covers the VRF and the source address without the other rules of a server. For RADIUS this
    // means that the password is not asked for here.
    static int check_ip_source(ZEXconfigs *cfgs, void *server, ZEXobject_error_description *err, const char *fn, int line) {
        if (!zex::given(fn, line, {{cfgs, "data"}, {server, "cfg"}, {err, "cfg"}})) return -1;
        return check_vrf_and_source(cfgs, static_cast<const S *>(server), K, err);
    }
    // Calls the check of the kind for each server in use and stops at the first that fails, so err
    // describes one server. Idle slots are skipped and do not end the walk, since gaps may lie
    // between used ones.
    static int check_all(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err, const char *fn, int line) {
        if (!zex::given(fn, line, {{cfgs, "data"}, {list, "cfg"}, {err, "cfg"}})) return -1;
        for (S &s : static_cast<L *>(list)->element)
            if (ZEXobject_in_use(&s) && V::check_one(cfgs, &s, err) != 0) return -1;
        return 0;
    }
    // A reset server becomes idle and stays in its slot. Nothing is sorted, so the indexes of the
    // other servers do not change.
    static int reset(void *o, void *root, ZEXobject_error_description *err, const char *fn, int line) {
        return reset_node(o, root, err, V::one_type, V::init_one, fn, line);
    }
    // The text lies in a static buffer that the next name of the same server type overwrites, and
    // it is null when the address cannot be written as text.
    static const char *name_get(const void *o, const char *fn, int line) {
        if (!zex::given(fn, line, {{o, "o"}})) return nullptr;
        return server_name(static_cast<const S *>(o), fn);
    }
    // A null pointer gives -1, but an unreadable name gives 0, as server_name_set returns it.
    static int name_set(void *o, const char *name, const char *fn, int line) {
        if (!zex::given(fn, line, {{o, "o"}, {name, "name"}})) return -1;
        return server_name_set(static_cast<S *>(o), name, K, fn);
    }
    // The VRF deletion guard: the first server in that VRF.
    static int vrf_users(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user, const char *fn) {
        // Returns 1 with user filled in for the first match, 0 when no server uses the VRF, and -1
        // when a match was found but its name could not be built. A server without a VRF is not
        // counted.
        for (const auto &s : V::list(root).element) {
            if (!ZEXobject_in_use(&s) || !s.vrf[0] || !lh_netns_eq(s.vrf, vrf)) continue;
            // The VRF is copied from the server, not from the argument, so the caller sees it as
            // it is configured.
            put(user->vrf, s.vrf);
            const char *name = server_name(&s, fn);
            if (!name) return -1;
            // The name is copied at once, because it points into the static buffer of server_name.
            snprintf(user->text[0], sizeof user->text[0], "%s", name);
            return 1;
        }
        return 0;
    }
};

}  // namespace

extern "C" {

// Each line ties one reflection init to the declaration that Servers built for that kind. Name and
// kind have to match, since nothing here would report a mix-up.
ZEX_REFLECTION_INIT(access_radius_server_global, Servers<Radius>::global_decl)
ZEX_REFLECTION_INIT(access_radius_server, Servers<Radius>::server_decl)
ZEX_REFLECTION_INIT(access_radius_servers, Servers<Radius>::list_decl)
ZEX_REFLECTION_INIT(access_tacacs_server_global, Servers<Tacacs>::global_decl)
ZEX_REFLECTION_INIT(access_tacacs_server, Servers<Tacacs>::server_decl)
ZEX_REFLECTION_INIT(access_tacacs_servers, Servers<Tacacs>::list_decl)
ZEX_REFLECTION_INIT(access_ldap_server_global, Servers<Ldap>::global_decl)
ZEX_REFLECTION_INIT(access_ldap_server, Servers<Ldap>::server_decl)
ZEX_REFLECTION_INIT(access_ldap_servers, Servers<Ldap>::list_decl)

// ---- inits --------------------------------------------------------------------------
void ZEXconfig_init_access_radius_server_global(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_radius_server_global,
                          ZEXconfig_access_radius_server_global_reflection_init, __func__, __LINE__))
        return;
    auto *g = static_cast<RG *>(o);
    // Timeout and retransmit start inside the ranges that their checks accept, 1 to 30 and 1 to
    // 10, so untouched settings remain valid.
    g->timeout = 3;
    g->retransmit = 1;
    g->dscp = 63;
}
void ZEXconfig_init_access_radius_server(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_radius_server, ZEXconfig_access_radius_server_reflection_init,
                          __func__, __LINE__))
        return;
    auto *s = static_cast<RS *>(o);
    // Besides creating a server, this function also serves as its reset, through Servers::reset.
    // Any field left out here would keep the old server's value after a deletion.
    ZEXobject_set_in_use(s, false);
    network_ip_address_init(&s->address);
    memset(s->vrf, 0, sizeof s->vrf);
    memset(s->description, 0, sizeof s->description);
    ZEXconfig_init_password(&s->key);
    // The value is the declared default of the attribute and no valid timeout, as the check
    // accepts 1 to 30.
    s->timeout = 0xFFFFFFFFu;
    s->priority = 1;
    // Usage 1 is one of the two values that the accounting check counts, so a new RADIUS server
    // satisfies it without further settings.
    s->usage = 1;
    ZEXconfig_init_ip_source(&s->ip_source);
    s->retransmit = 0;
    // 1812 and 1813 are the registered RADIUS ports for authentication and accounting.
    s->auth_port = 1812;
    s->acct_port = 1813;
    s->dead_interval = 0;
}
void ZEXconfig_init_access_tacacs_server_global(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_tacacs_server_global,
                          ZEXconfig_access_tacacs_server_global_reflection_init, __func__, __LINE__))
        return;
    auto *g = static_cast<TG *>(o);
    // There is no retransmit here; timeout and dscp start with the same numbers as for RADIUS.
    g->timeout = 3;
    g->dscp = 63;
}
void ZEXconfig_init_access_tacacs_server(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_tacacs_server, ZEXconfig_access_tacacs_server_reflection_init,
                          __func__, __LINE__))
        return;
    auto *s = static_cast<TS *>(o);
    ZEXobject_set_in_use(s, false);
    network_ip_address_init(&s->address);
    // 49 is the registered TACACS port. It has to lie within 1 to 65535 to agree with the port
    // check.
    s->port = 49;
    memset(s->vrf, 0, sizeof s->vrf);
    memset(s->description, 0, sizeof s->description);
    ZEXconfig_init_password(&s->key);
    s->timeout = 0xFFFFFFFFu;
    s->priority = 1;
    ZEXconfig_init_ip_source(&s->ip_source);
}
void ZEXconfig_init_access_ldap_server_global(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_ldap_server_global,
                          ZEXconfig_access_ldap_server_global_reflection_init, __func__, __LINE__))
        return;
    auto *g = static_cast<LG *>(o);
    // Everything behind the header is cleared first, so the lines below need to set only what must
    // not be zero. Search timeout and search scope stay 0, which is accepted for the first and
    // means "subtree" for the second.
    memset(reinterpret_cast<uint8_t *>(g) + sizeof g->hdr, 0, sizeof *g - sizeof g->hdr);
    ZEXconfig_init_password(&g->root_password);
    // These must not be left empty, because the check for both the naming and the privilege level
    // attribute refuses an empty value.
    put(g->naming_attribute, "uid");
    put(g->privilege_level_attribute, "priv-lvl");
    put(g->user_object_class, "posixAccount");
    // Zero from the clear above would be out of range here: the bind timeout has to be at least 1,
    // while the search timeout may be 0.
    g->bind_timeout = 3;
    g->dscp = 63;
}
void ZEXconfig_init_access_ldap_server(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__access_ldap_server, ZEXconfig_access_ldap_server_reflection_init,
                          __func__, __LINE__))
        return;
    auto *s = static_cast<LS *>(o);
    ZEXobject_set_in_use(s, false);
    network_ip_address_init(&s->address);
    // Zero is outside the range 1 to 65535 of the port check, so it can be told from a port that
    // was set through the attribute.
    s->port = 0;
    memset(s->vrf, 0, sizeof s->vrf);
    memset(s->description, 0, sizeof s->description);
    s->priority = 1;
    ZEXconfig_init_ip_source(&s->ip_source);
}

// The wrappers from here on add only their own __func__ and __LINE__, which have to be taken here:
// inside the template they would name the template and not the entry point.
void ZEXconfig_init_access_radius_servers(void *o, void *parent) { Servers<Radius>::init_all(o, parent, __func__, __LINE__); }
void ZEXconfig_init_access_tacacs_servers(void *o, void *parent) { Servers<Tacacs>::init_all(o, parent, __func__, __LINE__); }
void ZEXconfig_init_access_ldap_servers(void *o, void *parent) { Servers<Ldap>::init_all(o, parent, __func__, __LINE__); }
// The error argument is accepted for the callback's signature and not used, so a full list or a
// bad key shows up as -1 without a text.
int ZEXconfig_access_radius_servers_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return Servers<Radius>::alloc(list, name, root, __func__, __LINE__);
}
int ZEXconfig_access_tacacs_servers_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return Servers<Tacacs>::alloc(list, name, root, __func__, __LINE__);
}
int ZEXconfig_access_ldap_servers_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return Servers<Ldap>::alloc(list, name, root, __func__, __LINE__);
}
// Here err is passed on, because a refusal needs a reason for the user: address class, unknown VRF
// or full list.
int ZEXconfig_access_radius_servers_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return Servers<Radius>::create(list, name, root, err, __func__, __LINE__);
}
int ZEXconfig_access_tacacs_servers_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return Servers<Tacacs>::create(list, name, root, err, __func__, __LINE__);
}
int ZEXconfig_access_ldap_servers_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return Servers<Ldap>::create(list, name, root, err, __func__, __LINE__);
}
// The error argument is dropped, as "not found" is an ordinary result and not a failure to report.
int ZEXconfig_access_radius_servers_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return Servers<Radius>::search(list, name, root, __func__, __LINE__);
}
int ZEXconfig_access_tacacs_servers_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return Servers<Tacacs>::search(list, name, root, __func__, __LINE__);
}
int ZEXconfig_access_ldap_servers_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return Servers<Ldap>::search(list, name, root, __func__, __LINE__);
}
// The first argument is ignored; the servers come from the list that is passed second.
int ZEXconfig_access_radius_servers_names_get(void *, void *list, const char *filter, char **buffer, uint32_t *size,
                                              uint32_t *length) {
    return Servers<Radius>::names(list, filter, buffer, size, length, __func__, __LINE__);
}
int ZEXconfig_access_tacacs_servers_names_get(void *, void *list, const char *filter, char **buffer, uint32_t *size,
                                              uint32_t *length) {
    return Servers<Tacacs>::names(list, filter, buffer, size, length, __func__, __LINE__);
}
int ZEXconfig_access_ldap_servers_names_get(void *, void *list, const char *filter, char **buffer, uint32_t *size,
                                            uint32_t *length) {
    return Servers<Ldap>::names(list, filter, buffer, size, length, __func__, __LINE__);
}
// This entry point leaves out the password rule, so it can pass for a server that
// ZEXconfig_check_access_radius_server still refuses.
int ZEXconfig_check_access_radius_server_ip_source(ZEXconfigs *cfgs, void *server, ZEXobject_error_description *err) {
    return Servers<Radius>::check_ip_source(cfgs, server, err, __func__, __LINE__);
}
int ZEXconfig_check_access_tacacs_server_ip_source(ZEXconfigs *cfgs, void *server, ZEXobject_error_description *err) {
    return Servers<Tacacs>::check_ip_source(cfgs, server, err, __func__, __LINE__);
}
int ZEXconfig_check_access_ldap_server_ip_source(ZEXconfigs *cfgs, void *server, ZEXobject_error_description *err) {
    return Servers<Ldap>::check_ip_source(cfgs, server, err, __func__, __LINE__);
}
// Every server in use goes through the single check of its kind, so a rule added there takes
// effect for the whole list.
int ZEXconfig_check_access_radius_servers(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    return Servers<Radius>::check_all(cfgs, list, err, __func__, __LINE__);
}
int ZEXconfig_check_access_tacacs_servers(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    return Servers<Tacacs>::check_all(cfgs, list, err, __func__, __LINE__);
}
int ZEXconfig_check_access_ldap_servers(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    return Servers<Ldap>::check_all(cfgs, list, err, __func__, __LINE__);
}
// The flags are ignored for all three kinds. The alias and command lists use them to ask for a
// sort, which these lists do not need.
int ZEXconfig_access_radius_server_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return Servers<Radius>::reset(o, root, err, __func__, __LINE__);
}
int ZEXconfig_access_tacacs_server_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return Servers<Tacacs>::reset(o, root, err, __func__, __LINE__);
}
int ZEXconfig_access_ldap_server_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return Servers<Ldap>::reset(o, root, err, __func__, __LINE__);
}
const char *ZEXconfig_access_radius_server_name_get(const void *o) { return Servers<Radius>::name_get(o, __func__, __LINE__); }
const char *ZEXconfig_access_tacacs_server_name_get(const void *o) { return Servers<Tacacs>::name_get(o, __func__, __LINE__); }
const char *ZEXconfig_access_ldap_server_name_get(const void *o) { return Servers<Ldap>::name_get(o, __func__, __LINE__); }
// The setter overwrites the address and VRF of a slot, whereas marking the slot as used is the
// work of create.
int ZEXconfig_access_radius_server_name_set(void *o, const char *name) {
    return Servers<Radius>::name_set(o, name, __func__, __LINE__);
}
int ZEXconfig_access_tacacs_server_name_set(void *o, const char *name) {
    return Servers<Tacacs>::name_set(o, name, __func__, __LINE__);
}
int ZEXconfig_access_ldap_server_name_set(void *o, const char *name) {
    return Servers<Ldap>::name_set(o, name, __func__, __LINE__);
}

int ZEXconfig_check_access_radius_server(ZEXconfigs *cfgs, void *server, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {server, "cfg"}, {err, "cfg"}})) return -1;
    const RS *s = static_cast<const RS *>(server);
    // The key is tested before VRF and source, so a server with several faults is first reported
    // for its password. This is the one kind of the three whose own check includes it.
    if (!ZEXconfig_password_is_valid(&s->key)) {
        zex::err::replace(err, "Please specify password for RADIUS server %s", addr_text<RS>(s));
        return -1;
    }
    return check_vrf_and_source(cfgs, s, kRadius, err);
}
int ZEXconfig_check_access_tacacs_server(ZEXconfigs *cfgs, void *server, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {server, "cfg"}, {err, "cfg"}})) return -1;
    // A server without a valid key is not refused here, unlike a RADIUS server.
    return check_vrf_and_source(cfgs, static_cast<const TS *>(server), kTacacs, err);
}
int ZEXconfig_check_access_ldap_server(ZEXconfigs *cfgs, void *server, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {server, "cfg"}, {err, "cfg"}})) return -1;
    // The rules are the shared ones. The source of a server named by host name may be of either IP
    // version, which check_vrf_and_source decides from the address.
    return check_vrf_and_source(cfgs, static_cast<const LS *>(server), kLdap, err);
}

// Finds the first RADIUS server whose source is the given interface, and returns its index or -1.
// Servers with a source address or a default source do not match, whatever interface the address
// may be on.
int ZEXconfig_access_radius_servers_search_by_desc(const void *radius_servers, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{radius_servers, "list"}, {desc, "desc"}})) return -1;
    const RL *l = static_cast<const RL *>(radius_servers);
    for (int i = 0; i < ZEXCONFIG_ACCESS_SERVERS_CNT; ++i) {
        const RS &s = l->element[i];
        // The type has to be known before the value is read: the interface descriptor is
        // meaningful only for type 3.
        if (!ZEXobject_in_use(&s) || !ZEXconfig_ip_source_is_valid_update_source(&s.ip_source) ||
            ZEXconfig_ip_source_get_type(&s.ip_source) != 3)
            continue;
        ZEXconfig_iface_desc_t d;
        memcpy(&d, &s.ip_source.value.iface, sizeof d);
        if (ZEXconfig_iface_desc_cmp(&d, desc) == 0) return i;
    }
    return -1;
}

// ---- attribute checks -------------------------------------------------------------
int ZEXconfig_check_access_radius_server_global_timeout(void *root, void *o, const void *v, uint32_t size,
                                                        ZEXobject_error_description *err) {
    // No name is passed for a global setting, so range_check takes the form whose text has just
    // the two limits.
    return range_check(__func__, __LINE__, root, o, v, size, 1, 30, err,
                       "check global RADIUS server parameters: 'timeout' should be in the range of %d-%d");
}
int ZEXconfig_check_access_radius_server_global_retransmit(void *root, void *o, const void *v, uint32_t size,
                                                           ZEXobject_error_description *err) {
    return range_check(__func__, __LINE__, root, o, v, size, 1, 10, err,
                       "check global RADIUS server parameters: 'retransmit' should be in the range of %d-%d");
}
int ZEXconfig_check_access_radius_server_timeout(void *root, void *o, const void *v, uint32_t size,
                                                 ZEXobject_error_description *err) {
    // The address text is built before range_check runs, and so before its guard has seen o. The
    // null test therefore has to be made here.
    return range_check(__func__, __LINE__, root, o, v, size, 1, 30, err,
                       "check RADIUS server %s: 'timeout' should be in the range of %d-%d", o ? addr_text<RS>(o) : "");
}
int ZEXconfig_check_access_radius_server_usage(void *root, void *o, const void *v, uint32_t size,
                                               ZEXobject_error_description *err) {
    const int g = value_guard(__func__, __LINE__, root, o, v, size, err);
    if (g <= 0) return g;
    const uint32_t u = u32_of(v);
    if (u >= 1 && u <= 6) return 0;
    // By now the guard has let o through, so the address can be read without a test of its own.
    // Usages 1 to 6 pass, while 0, the declared default, is reported as not specified.
    zex::err::replace(err, "check RADIUS server %s: 'usage' is not specified for this server", addr_text<RS>(o));
    return -1;
}
int ZEXconfig_check_access_tacacs_server_global_timeout(void *root, void *o, const void *v, uint32_t size,
                                                        ZEXobject_error_description *err) {
    return range_check(__func__, __LINE__, root, o, v, size, 1, 30, err,
                       "check global TACACS server parameters: 'timeout' should be in the range of %d-%d");
}
int ZEXconfig_check_access_tacacs_server_timeout(void *root, void *o, const void *v, uint32_t size,
                                                 ZEXobject_error_description *err) {
    // The type given to addr_text has to be that of the object: it decides where the address is
    // read and which static buffer is used.
    return range_check(__func__, __LINE__, root, o, v, size, 1, 30, err,
                       "check TACACS server %s: 'timeout' should be in the range of %d-%d", o ? addr_text<TS>(o) : "");
}
int ZEXconfig_check_access_tacacs_server_port(void *root, void *o, const void *v, uint32_t size,
                                              ZEXobject_error_description *err) {
    // Port 0 is refused and 65535 is the highest accepted, the full range of usable port numbers.
    return range_check(__func__, __LINE__, root, o, v, size, 1, 65535, err,
                       "check TACACS server %s: 'port' should be in the range of %d-%d", o ? addr_text<TS>(o) : "");
}
int ZEXconfig_check_access_ldap_server_port(void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err) {
    // An LDAP server starts with port 0, which this check would refuse. It runs on a value being
    // set, and the whole-server check does not call it.
    return range_check(__func__, __LINE__, root, o, v, size, 1, 65535, err,
                       "check LDAP server %s: 'port' should be in the range of %d-%d", o ? addr_text<LS>(o) : "");
}

int ZEXconfig_access_ldap_dn_is_valid(const char *text) {
    // A null or empty text is not a name, so the loop below can count on at least one character.
    if (!text || !*text) return 0;
    const char *p = text;
    for (;;) {
        while (*p == ' ') ++p;
        // For "cn=admin,dc=example" the loop reads type "cn" and value "admin", steps over the
        // comma, then reads "dc" and "example" and finds the end. A comma at the very end is
        // refused, since the next round finds no type.
        if (!attr_type(p) || *p != '=') return 0;
        ++p;
        if (!attr_value(p)) return 0;
        if (!*p) return 1;
        ++p;  // ',' or '+'
    }
}

// Shared check of the two distinguished names. The last argument is how the setting is called in
// the message, which need not be the attribute name: root-dn is reported as "bind authenticate
// root-dn".
static int dn_check(const char *fn, int line, void *root, void *o, const void *v, uint32_t size, ZEXobject_error_description *err,
                    const char *what) {
    const int g = value_guard(fn, line, root, o, v, size, err);
    if (g <= 0) return g;
    // At most 256 bytes go into the 257 zeroed ones, so the parser gets a terminated text even if
    // the value has no terminator.
    char dn[257] = {};
    memcpy(dn, v, std::min<uint32_t>(size, 256));
    // Empty is tested on its own, because the parser would also refuse it but with the less
    // helpful "invalid" message.
    if (!dn[0]) return zex::err::write(err, "check global LDAP server parameters: '%s' value is empty", what), -1;
    if (!ZEXconfig_access_ldap_dn_is_valid(dn))
        return zex::err::write(err, "check global LDAP server parameters: '%s' is invalid distinguished name", what), -1;
    return 0;
}
static int attribute_check(const char *fn, int line, void *root, void *o, const void *v, uint32_t size,
                           ZEXobject_error_description *err, const char *what) {
    const int g = value_guard(fn, line, root, o, v, size, err);
    if (g <= 0) return g;
    // The length is counted within the given size, so a value without a terminator is not read
    // past its end.
    const size_t n = strnlen(static_cast<const char *>(v), size);
    if (n == 0) return zex::err::write(err, "check global LDAP server parameters: '%s' value is empty", what), -1;
    // The longest accepted text has 127 characters, which leaves one byte of 128 for the
    // terminator.
    if (n >= 128) return zex::err::write(err, "check global LDAP server parameters: '%s' value is oversize", what), -1;
    return 0;
}
int ZEXconfig_check_access_ldap_server_global_base_dn(void *root, void *o, const void *v, uint32_t size,
                                                      ZEXobject_error_description *err) {
    return dn_check(__func__, __LINE__, root, o, v, size, err, "base-dn");
}
int ZEXconfig_check_access_ldap_server_global_root_dn(void *root, void *o, const void *v, uint32_t size,
                                                      ZEXobject_error_description *err) {
    return dn_check(__func__, __LINE__, root, o, v, size, err, "bind authenticate root-dn");
}
int ZEXconfig_check_access_ldap_server_global_naming_attribute(void *root, void *o, const void *v, uint32_t size,
                                                               ZEXobject_error_description *err) {
    return attribute_check(__func__, __LINE__, root, o, v, size, err, "naming-attribute");
}
int ZEXconfig_check_access_ldap_server_global_privilege_level_attribute(void *root, void *o, const void *v, uint32_t size,
                                                                        ZEXobject_error_description *err) {
    return attribute_check(__func__, __LINE__, root, o, v, size, err, "privilege-level-attribute");
}
int ZEXconfig_check_access_ldap_server_global_bind_timeout(void *root, void *o, const void *v, uint32_t size,
                                                           ZEXobject_error_description *err) {
    return range_check(__func__, __LINE__, root, o, v, size, 1, 30, err,
                       "check global LDAP server parameters: 'bind-timeout' should be in the range of %d-%d");
}
int ZEXconfig_check_access_ldap_server_global_search_timeout(void *root, void *o, const void *v, uint32_t size,
                                                             ZEXobject_error_description *err) {
    // The lower limit is 0 here and not 1 as for the bind timeout. It has to stay so, because init
    // leaves the search timeout at 0.
    return range_check(__func__, __LINE__, root, o, v, size, 0, 30, err,
                       "check global LDAP server parameters: 'search-timeout' should be in the range of %d-%d");
}
int ZEXconfig_check_access_ldap_server_global_ssl_enable(void *root, void *o, const void *v, uint32_t size,
                                                         ZEXobject_error_description *err) {
    const int g = value_guard(__func__, __LINE__, root, o, v, size, err);
    if (g <= 0) return g;
    // What counts is the certificate name in the object, not the value being checked. The
    // certificate therefore has to be stored in the object before this runs.
    if (static_cast<const LG *>(o)->ssl_cert[0]) return 0;
    zex::err::write(err, "check global LDAP server parameters: set 'ssl certificate' first");
    return -1;
}
int ZEXconfig_check_access_ldap_server_global_ssl_cert(void *root, void *o, const void *v, uint32_t size,
                                                       ZEXobject_error_description *err) {
    const int g = value_guard(__func__, __LINE__, root, o, v, size, err);
    if (g <= 0) return g;
    // The name is copied into a terminated buffer, since the calls below take it as a string and
    // the field may be filled completely.
    char name[129] = {};
    memcpy(name, v, std::min<uint32_t>(size, 128));
    // Existence is tested before validity, so a certificate that is absent gets its own message
    // and is not called invalid.
    if (ZEXconfig_crypto_check_existence(root, o, name, static_cast<uint32_t>(strlen(name)), 1, err) != 0) {
        zex::err::write(err, "check global LDAP server parameters: ca \"%s%s\" does not exist", "crypto:cert/", name);
        return -1;
    }
    if (ZEXconfig_crypto_cert_is_valid(name, 0, 0) != 0) {
        zex::err::write(err, "check global LDAP server parameters: ca \"%s%s\" is invalid", "crypto:cert/", name);
        return -1;
    }
    return 0;
}
int ZEXconfig_check_access_ldap_server_global(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {o, "cfg"}, {err, "cfg"}})) return -1;
    LG *g = static_cast<LG *>(o);
    // The certificate is checked first and only if one is named. SSL that is switched on then
    // still requires a name, so an enabled SSL without a certificate is refused by the second
    // step.
    if (g->ssl_cert[0] &&
        ZEXconfig_check_access_ldap_server_global_ssl_cert(&cfgs->candidate, g, g->ssl_cert,
                                                           static_cast<uint32_t>(strnlen(g->ssl_cert, sizeof g->ssl_cert)), err) != 0)
        return -1;
    if (g->ssl_enable &&
        ZEXconfig_check_access_ldap_server_global_ssl_enable(&cfgs->candidate, g, &g->ssl_enable, 1, err) != 0)
        return -1;
    return 0;
}
int ZEXconfig_access_ldap_server_global_search_scope_parse(const char *text, uint32_t *value) {
    if (!zex::given(__func__, __LINE__, {{text, "str"}, {value, "data"}})) return -1;
    // The comma expression stores the scope and then returns 0 for success. The words have to
    // match exactly, including case.
    if (strcmp(text, "subtree") == 0) return *value = 0, 0;
    if (strcmp(text, "onelevel") == 0) return *value = 1, 0;
    ZEX_LOG_ERR("<%s> unknown search scope: '%s'", __func__, text);
    *value = 0xFFFFFFFFu;
    // An unknown word leaves 0xFFFFFFFF in the output, the declared default of the attribute, so a
    // caller that overlooks the result does not get a valid scope.
    return -1;
}

// ---- the VRF deletion guard ----------------------------------------------------------
int ZEXconfig_vrf_users_radius_servers(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    return Servers<Radius>::vrf_users(root, vrf, user, __func__);
}
int ZEXconfig_vrf_users_tacacs_servers(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    return Servers<Tacacs>::vrf_users(root, vrf, user, __func__);
}
int ZEXconfig_vrf_users_ldap_servers(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    // Only the first LDAP server in the VRF is reported, so once that one is removed, the next
    // call may name another.
    return Servers<Ldap>::vrf_users(root, vrf, user, __func__);
}

}  // extern "C"
