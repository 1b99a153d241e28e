// The NTP node: the service switches, authentication against a routing key
// chain, access groups, the remote servers, pools and peers, the per-VRF
// source addresses and the trusted key numbers, with the NTP area check.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/key_scan.hpp"
#include "core/list_kinds.hpp"
#include "error_record.hpp"
#include "lh.h"
#include "network.h"
#include "zex_syslog.h"
#include "zexconfig_ntp.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/core.h"
#include "zexconfig/objects.h"
#include "zexconfig/root.h"
#include "zexconfig/routing_core.h"
#include "zexconfig/services_system.h"
#include "zexconfig/vrfs.h"
#include "internal.hpp"
#include "vrf_sources.hpp"

namespace {

using N = ZEXconfig_ntp_t;
using PS = ZEXconfig_ntp_remote_peers_t;
using P = ZEXconfig_ntp_remote_peer_t;
using SS = ZEXconfig_ntp_sources_t;
using S = ZEXconfig_ntp_source_t;
using KS = ZEXconfig_ntp_trusted_keys_t;
using K = ZEXconfig_ntp_trusted_key_t;
using zex::og::given;
namespace src = zex::system::sources;

// Buffer size for printed addresses: network_ip_stringize_address writes into arrays of this
// length in this file.
constexpr size_t kAddressText = NETWORK_IP_ADDRESS_STR_SIZE;
// The longest text form of an IPv6 address, one with an embedded IPv4 part, has 45 characters
// without the terminator. parse_peer makes its buffer two larger, room for one character too many
// plus the terminator, so an over-long word is noticed and refused instead of being cut to a
// different address.
constexpr size_t kPeerAddressMax = 45;

ZEXconfig_root_t *as_root(void *root) { return static_cast<ZEXconfig_root_t *>(root); }
// The checks below read neighbouring NTP fields through the root they are given, so they judge a
// value against that configuration.
ZEXconfig_ntp_t *ntp_of(void *root) { return &as_root(root)->ntp; }

// The checks named here share one signature (root, object, value, size, err). That lets
// ZEXconfig_check_ntp call the auth and key-chain checks directly with the stored fields, so both
// paths apply the same rule and a change to one of these functions affects both.
constexpr zex::AttrDecl kNtpAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(N, enable), "enable").element_switch(),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(N, ntp_logging), "ntp-logging"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(N, auth), "auth").with_check(ZEXconfig_check_ntp_auth),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(N, master), "master"),
    zex::attr(ZEXOBJ_T_U8, ZEX_FIELD(N, stratum), "stratum"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(N, key_chain), "key-chain").with_check(ZEXconfig_check_ntp_key_chain),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(N, is_bcast_client), "is_bcast_client"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(N, dscp), "dscp"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(N, serve_only), "serve-only").with_check(ZEXconfig_check_ntp_serve_only).reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(N, query_only), "query-only").with_check(ZEXconfig_check_ntp_query_only).reference(),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(N, access_addresses), "access-addresses")
        .with_check(ZEXconfig_check_ntp_access_addresses)
        .reference(),
};
// The two source lists share one reflection, so they have the same element type, callbacks and
// limit; only the field and the name tell them apart.
constexpr zex::ChildDecl kNtpChildren[] = {
    zex::child(ZEX_FIELD(N, remote_peers), "ntp_remote_peers", ZEXconfig_ntp_remote_peers_reflection_init),
    zex::child(ZEX_FIELD(N, sources), "ntp_sources", ZEXconfig_ntp_sources_reflection_init),
    zex::child(ZEX_FIELD(N, ipv6_sources), "ntp_ipv6_sources", ZEXconfig_ntp_sources_reflection_init),
    zex::child(ZEX_FIELD(N, trusted_keys), "ntp-trusted-keys", ZEXconfig_ntp_trusted_keys_reflection_init),
};
constexpr zex::NodeDecl kNtpDecl = zex::map("ntp_ref_init", kNtpAttrs, kNtpChildren);

// A peer's type, address and VRF are not attributes: they form its name, which name_set writes and
// name_get prints. The key defaults to the unset marker, which the area check skips.
constexpr zex::AttrDecl kPeerAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(P, burst), "burst"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(P, iburst), "iburst"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(P, is_preferred), "is-preferred"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(P, ntp_version), "ntp-version"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(P, key), "key").dflt(ZEXCONFIG_NTP_KEY_UNSET).with_check(ZEXconfig_check_ntp_remote_peer_key),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(P, min_poll), "min-poll"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(P, max_poll), "max-poll"),
};
// The peer's address family word is its one multi-byte key word.
void swap_peer(P &p) { zex::og::swap32(&p.address); }
// The leaf is built from its attributes alone, so the byte-order callback is set on the
// declaration afterwards. The address needs it because it is a key field outside the attribute
// table.
constexpr zex::NodeDecl peer_decl() {
    zex::NodeDecl d = zex::leaf("ntp_remote_peer_ref_init", kPeerAttrs);
    d.cb.byte_order = zex::og::byte_order<P, swap_peer>;
    return d;
}
constexpr zex::NodeDecl kPeerDecl = peer_decl();

// The VRF is the source's name, which leaves the address as the one attribute.
constexpr zex::AttrDecl kSourceAttrs[] = {
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(S, address), "address").with_check(ZEXconfig_check_ntp_source_address),
};
constexpr zex::NodeDecl kSourceDecl = zex::leaf("ntp_source_ref_init", kSourceAttrs);
// No attributes: the number is the whole content of a trusted key and is set through its name.
constexpr zex::NodeDecl kTrustedKeyDecl = zex::leaf("ntp_trusted_key_ref_init", {});

// What the shared source helpers need to know about NTP: the element type and its init, the prefix
// of the error texts and two messages. The init, name, create, reset and check functions for
// sources below all pass it on.
constexpr src::Family kSources = {ZEXconfig_type__ntp_source, ZEXconfig_init_ntp_source, "check 'ntp source address': ",
                                  "address does not belongs to any interface", "vrf name overflow"};

// ---- remote peer keys ------------------------------------------------------------------

struct PeerKey {
    // Zero stands for no type, since the type parser's zero result is taken as an unknown word.
    uint32_t type = 0;
    network_ip_address_t address{};
    // Empty when the key text names no VRF.
    char vrf[ZEXCONFIG_VRF_NAME_SIZE] = {};
};

// "<type> <address>[ <VRF>]"; false (logged where the text is no such key)
// for anything else. An address or VRF word too long for its field is no key.
bool parse_peer(const char *text, PeerKey &k, const char *fn) {
    // The type word ends at the first blank. A text without one is refused silently, whereas a bad
    // address or VRF part is logged.
    const char *blank = strchr(text, ' ');
    if (!blank) return false;
    char word[16];
    const size_t tlen = static_cast<size_t>(blank - text);
    if (tlen >= sizeof word) return false;
    memcpy(word, text, tlen);
    word[tlen] = 0;
    // The type is stored before the rest is parsed, so after a false return k may be partly filled
    // and must not be used.
    if (!(k.type = ZEXconfig_ntp_remote_peer_parse_type(word))) return false;
    // The third buffer exists to catch text after the VRF: once something lands in it the key has
    // too many words.
    char addr[kPeerAddressMax + 2] = {}, vrf[ZEXCONFIG_VRF_NAME_SIZE + 1] = {}, extra[2] = {};
    const int n = zex::core::KeyScan(blank + 1).word(addr, 46).word(vrf, 32).word(extra, 1).result();
    if (n < 1 || n > 2 || strlen(addr) > kPeerAddressMax || strlen(vrf) >= sizeof k.vrf) {
        ZEX_LOG_ERR("<%s> ntp remote peer not format 'address [VRF]'", fn);
        return false;
    }
    network_ip_address_init(&k.address);
    if (network_ip_parse_address(addr, &k.address) != 0) return false;
    // With no VRF word the scan buffer is still zeroed, so this stores an empty name.
    snprintf(k.vrf, sizeof k.vrf, "%s", vrf);
    return true;
}

const char *type_text(uint32_t type) {
    // An unknown type becomes an empty string, so the result can go straight into a %s format.
    const char *t = ZEXconfig_ntp_remote_peer_stringize_type(type);
    return t ? t : "";
}

// The printed address of a peer, or false (logged).
bool peer_address(const P &p, char (&text)[kAddressText], const char *fn) {
    // Zero is success here. On failure the callers return -1 without writing an error text of
    // their own, so the log line is the trace that remains.
    if (network_ip_stringize_address(&p.address, text, sizeof text) == 0) return true;
    ZEX_LOG_ERR("<%s> network_ip_stringize_address failed", fn);
    return false;
}

// A debug line for a failed step of the area check; -1.
int area_failed(const char *step) {
    // The function name is spelled out because __func__ would give this helper's name instead of
    // the check's.
    ZEX_LOG_DBG("<%s> %s failed", "ZEXconfig_check_ntp", step);
    return -1;
}

// A trusted key's number read from its key, as the search, the create and
// the name set all read it: a key that does not give one names no key.
bool key_number(const char *name, int &n) { return zex::core::KeyScan(name).num(n).count() == 1; }

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(ntp, kNtpDecl)
ZEX_REFLECTION_INIT(ntp_remote_peer, kPeerDecl)
ZEX_REFLECTION_INIT(ntp_source, kSourceDecl)
ZEX_REFLECTION_INIT(ntp_trusted_key, kTrustedKeyDecl)

ZEXobject_ref_t *ZEXconfig_ntp_remote_peers_reflection_init(void) {
    // One static slot serves every remote peer list, as the reflection describes the type and not
    // a single list.
    static ZEXobject_ref_slot_t slot;
    static constexpr zex::NodeDecl decl = zex::list(
        "ntp_remote_peers_ref_init", ZEXobject_kind_list, ZEXCONFIG_NTP_REMOTE_PEERS_MAX,
        zex::ElementDecl{sizeof(P), ZEXconfig_ntp_remote_peer_reflection_init, ZEXconfig_ntp_remote_peer_name_get,
                         ZEXconfig_ntp_remote_peer_name_set, nullptr},
        zex::Callbacks{.names_get = ZEXconfig_ntp_remote_peers_names_get,
                       .search = ZEXconfig_ntp_remote_peers_search,
                       .create = ZEXconfig_ntp_remote_peers_create,
                       .alloc = ZEXconfig_ntp_remote_peers_alloc});
    return zex::build(slot, decl);
}

ZEXobject_ref_t *ZEXconfig_ntp_sources_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    // This kind is declared without a search callback, unlike the peer and trusted key lists. In
    // exchange it has a clear callback, a filter and a default element.
    static constexpr zex::NodeDecl decl = zex::list(
        "ntp_sources_ref_init", ZEXobject_kind_plist_nosearch, ZEXCONFIG_NTP_SOURCES_MAX,
        zex::ElementDecl{sizeof(S), ZEXconfig_ntp_source_reflection_init, ZEXconfig_ntp_source_name_get,
                         ZEXconfig_ntp_source_name_set, ZEXconfig_ntp_source_default_get},
        zex::Callbacks{.create = ZEXconfig_ntp_sources_create,
                       .alloc = ZEXconfig_ntp_sources_alloc,
                       .clear = ZEXconfig_ntp_sources_clear,
                       .filter_init = ZEXconfig_ntp_sources_filter_init,
                       .filter_is_filtered_object = ZEXconfig_ntp_sources_filter_is_filtered_object});
    return zex::build(slot, decl);
}

ZEXobject_ref_t *ZEXconfig_ntp_trusted_keys_reflection_init(void) {
    static ZEXobject_ref_slot_t slot;
    // The elements are found by number through the search callback. No names_get is given, as no
    // query by class of key exists here.
    static constexpr zex::NodeDecl decl = zex::list(
        "ntp_trusted_keys_ref_init", ZEXobject_kind_list, ZEXCONFIG_NTP_TRUSTED_KEYS_MAX,
        zex::ElementDecl{sizeof(K), ZEXconfig_ntp_trusted_key_reflection_init, ZEXconfig_ntp_trusted_key_name_get,
                         ZEXconfig_ntp_trusted_key_name_set, nullptr},
        zex::Callbacks{.search = ZEXconfig_ntp_trusted_keys_search,
                       .create = ZEXconfig_ntp_trusted_keys_create,
                       .alloc = ZEXconfig_ntp_trusted_keys_alloc});
    return zex::build(slot, decl);
}

// ---- the node ----------------------------------------------------------------------------

void ZEXconfig_init_ntp(void *o, void *parent) {
    // When the header cannot be set up the node is left as it was, and none of the defaults below
    // are written.
    if (!zex::init_header(o, parent, ZEXconfig_type__ntp, ZEXconfig_ntp_reflection_init, __func__, __LINE__)) return;
    auto *n = static_cast<N *>(o);
    n->enable = n->ntp_logging = n->auth = n->master = n->is_bcast_client = 0;
    // The two numeric defaults that are not zero; every other plain field starts off or empty.
    n->stratum = 8;
    n->dscp = 46;
    memset(n->key_chain, 0, sizeof n->key_chain);
    memset(n->serve_only, 0, sizeof n->serve_only);
    memset(n->query_only, 0, sizeof n->query_only);
    memset(n->access_addresses, 0, sizeof n->access_addresses);
    // The children are set up last and get this node as their parent. Both source lists go through
    // the same init.
    ZEXconfig_init_ntp_remote_peers(&n->remote_peers, n);
    ZEXconfig_init_ntp_trusted_keys(&n->trusted_keys, n);
    ZEXconfig_init_ntp_sources(&n->sources, n);
    ZEXconfig_init_ntp_sources(&n->ipv6_sources, n);
}

// Answers 1 when the node could get time from somewhere: from itself as master, from broadcasts,
// or from a configured peer of whatever type. It does not look at the enable switch, and a null
// node counts as having no source.
int ZEXconfig_ntp_has_time_source(const ZEXconfig_ntp_t *ntp) {
    if (!given(__func__, __LINE__, {{ntp, "ntp"}})) return 0;
    if (ntp->master == 1 || ntp->is_bcast_client == 1) return 1;
    // The whole array is walked because slots in use need not be contiguous: removing a peer can
    // leave a gap before later ones.
    for (const P &p : ntp->remote_peers.element)
        if (ZEXobject_in_use(&p)) return 1;
    return 0;
}

// Authentication needs a key chain while the service runs; the value itself
// is not read.
int ZEXconfig_check_ntp_auth(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    // The common argument test decides whether there is a value to judge: a negative result
    // refuses, zero accepts with no further look, and a positive one goes on to the rule. The
    // other checks with this signature follow the same pattern.
    const int go = zex::core::value_args(__func__, __LINE__, root, o, ptr, size, err);
    if (go <= 0) return go;
    // The node comes from the root and not from o, so the rule sees the switch and the chain name
    // of the configuration under test.
    const N *n = ntp_of(root);
    // With enable at 1 and an empty chain name the check fails; with the service off, or a chain
    // named, it passes. Whether the named chain exists is left to the key-chain check.
    if (n->enable != 1 || n->key_chain[0]) return 0;
    // The comma expression writes the error text and then yields -1; the refusals below use the
    // same form.
    return zex::err::write(err, "check 'ntp authentication key-chain': keychain is not set"), -1;
}

int ZEXconfig_check_ntp_key_chain(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    const int go = zex::core::value_args(__func__, __LINE__, root, o, ptr, size, err);
    if (go <= 0) return go;
    char name[ZEXCONFIG_NTP_KEY_CHAIN_SIZE];
    // The value is cut to the size of the stored field, so the lookup and the error text use the
    // name as the field can hold it.
    zex::og::copy_cut(name, static_cast<const char *>(ptr));
    // The chain is looked up in the same root, so one added in the same candidate configuration
    // already counts.
    ZEXconfig_routing_key_chains_t *chains = &as_root(root)->routing.key_chains;
    const int idx = ZEXconfig_routing_key_chains_search(chains, name, root);
    if (idx < 0) return zex::err::write(err, "check 'key chain': specified key chain '%s' does not exist", name), -1;
    // A chain that exists but holds no keys cannot authenticate anything and is refused. Testing
    // for zero or less also catches a negative count.
    if (ZEXconfig_routing_md5_keys_count(&chains->element[idx].md5_keys) <= 0)
        return zex::err::write(err, "check 'key chain': no configured keys for key chain %s", name), -1;
    return 0;
}

}  // extern "C"

namespace {

// The access groups: a network object group of that name must exist.
int group_rule(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err, const char *fmt,
               bool appended, const char *fn) {
    // fn is the public check's name, passed down so that log lines name that check and not this
    // helper.
    const int go = zex::core::value_args(fn, __LINE__, root, o, ptr, size, err);
    if (go <= 0) return go;
    char name[ZEXCONFIG_NTP_GROUP_SIZE];
    zex::og::copy_cut(name, static_cast<const char *>(ptr));
    if (ZEXconfig_object_group_networks_search_network_by_name(&as_root(root)->object_group.networks, name, root))
        return 0;
    // The format must take exactly one %s, the group name. The flag chooses between adding to the
    // text already in err and replacing it.
    if (appended) zex::err::append(err, fmt, name);
    else zex::err::write(err, fmt, name);
    return -1;
}

}  // namespace

extern "C" {

int ZEXconfig_check_ntp_serve_only(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return group_rule(root, o, ptr, size, err, "check 'serve-only': specified object group '%s' does not exist", false,
                      __func__);
}

int ZEXconfig_check_ntp_query_only(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return group_rule(root, o, ptr, size, err, "check 'query-only': specified object group '%s' does not exist", false,
                      __func__);
}

// The one access rule of the three that appends its message, so text already in err is kept in
// front of it.
int ZEXconfig_check_ntp_access_addresses(void *root, void *o, const void *ptr, uint32_t size,
                                         ZEXobject_error_description *err) {
    return group_rule(root, o, ptr, size, err, "check ntp 'access-addresses': network object group '%s' does not exist",
                      true, __func__);
}

// The area check works on the candidate configuration. Some steps read the node passed in and
// others read the one inside the candidate root, so the two agree only if ntp is the candidate's
// own node.
int ZEXconfig_check_ntp(ZEXconfigs *cfgs, ZEXconfig_ntp_t *ntp, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {ntp, "cfg"}, {err, "err"}})) return -1;
    // A disabled service is not checked at all, which lets an incomplete setup be stored while NTP
    // is off.
    if (ntp->enable != 1) return 0;
    ZEXconfig_root_t *root = &cfgs->candidate;
    // The poll limits are checked whether or not authentication is on.
    if (ZEXconfig_check_ntp_remote_peers(cfgs, &ntp->remote_peers, err) != 0)
        return area_failed("ZEXconfig_check_ntp_remote_peers");
    // The order matters. First a chain must be named, then it must exist and hold keys, then the
    // peers' keys must be trusted, and last the trusted keys must be in the chain. The last step
    // only logs when the chain cannot be found, so the earlier steps are what give the user an
    // error text for that.
    if (ntp->auth == 1) {
        if (ZEXconfig_check_ntp_auth(root, ntp, &ntp->auth, sizeof ntp->auth, err) != 0)
            return area_failed("ZEXconfig_check_ntp_auth");
        if (ZEXconfig_check_ntp_key_chain(root, ntp, ntp->key_chain, sizeof ntp->key_chain, err) != 0)
            return area_failed("ZEXconfig_check_ntp_key_chain");
        if (ZEXconfig_check_ntp_remote_peers_key(cfgs, ntp, err) != 0)
            return area_failed("ZEXconfig_check_peers_key_ntp");
        if (ZEXconfig_check_ntp_trusted_key_in_chain(cfgs, ntp, err) != 0)
            return area_failed("ZEXconfig_check_key_in_chain_ntp");
    }
    // The lists are checked in turn, and a failure in the first leaves the second unchecked.
    if (ZEXconfig_check_ntp_sources(cfgs, &ntp->sources, err) != 0 ||
        ZEXconfig_check_ntp_sources(cfgs, &ntp->ipv6_sources, err) != 0)
        return area_failed("ZEXconfig_check_ntp_sources");
    return 0;
}

// ---- remote peers ------------------------------------------------------------------------

void ZEXconfig_init_ntp_remote_peers(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ntp_remote_peers, ZEXconfig_ntp_remote_peers_reflection_init,
                          __func__, __LINE__))
        return;
    auto *l = static_cast<PS *>(o);
    // Every slot is prepared up front, with the list as its parent, because the elements lie
    // inside the list and the in-use test reads them directly.
    for (P &p : l->element) ZEXconfig_init_ntp_remote_peer(&p, l);
}

void ZEXconfig_init_ntp_remote_peer(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ntp_remote_peer, ZEXconfig_ntp_remote_peer_reflection_init,
                          __func__, __LINE__, false))
        return;
    auto *p = static_cast<P *>(o);
    network_ip_address_init(&p->address);
    // Zero is no valid type, so a slot in this state matches no parsed key.
    p->peer_type = 0;
    p->burst = p->iburst = p->is_preferred = 0;
    p->ntp_version = 4;
    p->key = ZEXCONFIG_NTP_KEY_UNSET;
    // NTP poll values are exponents of two in seconds, so 6 and 10 mean 64 and 1024 seconds. The
    // minimum must not exceed the maximum, or the area check would refuse a peer left at its
    // defaults.
    p->min_poll = 6;
    p->max_poll = 10;
    memset(p->vrf, 0, sizeof p->vrf);
}

const char *ZEXconfig_ntp_remote_peer_name_get(const void *element) {
    // The result lives in one static buffer, so the next call overwrites it; a caller that needs
    // two names at once must copy the first.
    static char buf[85];
    if (!given(__func__, __LINE__, {{element, "o"}})) return nullptr;
    const P *p = static_cast<const P *>(element);
    char addr[kAddressText];
    const char *type = ZEXconfig_ntp_remote_peer_stringize_type(p->peer_type);
    // An element whose type or address has no text form has no name, which the caller sees as
    // null.
    if (!type || network_ip_stringize_address(&p->address, addr, sizeof addr) != 0) return nullptr;
    // The text has the layout parse_peer reads, so a printed name can be parsed back into the same
    // key. The precision keeps the read inside the VRF field even if it has no terminator.
    const int n = p->vrf[0] ? snprintf(buf, sizeof buf, "%s %s %.*s", type, addr, static_cast<int>(sizeof p->vrf), p->vrf)
                            : snprintf(buf, sizeof buf, "%s %s", type, addr);
    // snprintf returns the length it wanted to write. 84 characters still fit with the terminator,
    // 85 do not; a cut name could denote another peer, so null is returned instead.
    return n > 0 && static_cast<size_t>(n) < sizeof buf ? buf : nullptr;
}

int ZEXconfig_ntp_remote_peer_name_set(void *element, const char *name) {
    if (!given(__func__, __LINE__, {{element, "o"}, {name, "name"}})) return -1;
    PeerKey k;
    // An empty or malformed name leaves the element unchanged and still returns 0. The create
    // parses the same text beforehand and refuses it there.
    if (!name[0] || !parse_peer(name, k, __func__)) return 0;
    P *p = static_cast<P *>(element);
    // Only the fields that identify the peer are written; its options keep their values.
    p->address = k.address;
    p->peer_type = static_cast<uint8_t>(k.type);
    zex::og::copy_cut(p->vrf, k.vrf);
    return 0;
}

int ZEXconfig_ntp_remote_peers_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    // The name does not influence which slot is chosen.
    return zex::og::first_free(static_cast<PS *>(list));
}

int ZEXconfig_ntp_remote_peers_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    PeerKey k;
    if (!parse_peer(name, k, __func__)) return -1;
    // All three parts of the key must match, so one address may appear in different VRFs as
    // separate peers. VRF names are compared with lh_netns_eq, not as plain text, which any new
    // lookup should do too.
    return zex::og::find(static_cast<const PS *>(list), [&](const P &p) {
        return p.peer_type == k.type && network_ip_address_eq(&p.address, &k.address) && lh_netns_eq(p.vrf, k.vrf);
    });
}

int ZEXconfig_ntp_remote_peers_search_remote_peer_by_address(const void *list, const network_ip_address_t *address,
                                                             const char *vrf, uint32_t peer_type) {
    if (!given(__func__, __LINE__, {{list, "o"}, {address, "address"}, {vrf, "vrf"}})) return -1;
    const PS *l = static_cast<const PS *>(list);
    for (int i = 0; i < ZEXCONFIG_NTP_REMOTE_PEERS_MAX; ++i) {
        const P &p = l->element[i];
        if (network_ip_address_eq(&p.address, address) && lh_netns_eq(p.vrf, vrf))
            return p.peer_type == peer_type ? i : -1;
    }
    return -1;
}

int ZEXconfig_ntp_remote_peers_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    // Every rule is tested before a slot is taken, so a refused create leaves the list unchanged.
    PeerKey k;
    if (!parse_peer(name, k, __func__)) return -1;
    PS *l = static_cast<PS *>(list);
    // The strchr result needs no null test: parse_peer succeeds only on a text that contains a
    // blank. What follows the blank, the address and a possible VRF, goes into the message.
    if (ZEXconfig_ntp_remote_peers_search_remote_peer_by_address(l, &k.address, k.vrf, k.type) >= 0)
        return zex::err::replace(err, "Address %s already used on %s", strchr(name, ' ') + 1, type_text(k.type)), -1;
    if (ZEXconfig_ntp_remote_peer_is_reference_clock(k.type, &k.address) == 1)
        return zex::err::replace(err, "sorry, reference clock(address 127.127.x.x) can't be a peer"), -1;
    // The default VRF needs no entry in the VRF list, so only other names are looked up, in the
    // same root.
    if (!lh_netns_is_default(k.vrf) && ZEXconfig_vrf_instance_is_exist(&as_root(root)->vrfs, k.vrf) != 1)
        return zex::err::write(err, "check 'ntp remote peer': VRF '%s' does not exist", k.vrf), -1;
    return zex::og::take_inline<PS>(list, name, root, err, "Maximum number of peers: %d, delete some first", __func__,
                                    __LINE__);
}

int ZEXconfig_ntp_remote_peers_names_get(void *root, void *list, const char *request, char **buffer, uint32_t *size,
                                         uint32_t *length) {
    if (!given(__func__, __LINE__, {{list, "o"}, {request, "str"}, {buffer, "buffer"}, {size, "size"}, {length, "len"}}))
        return -1;
    (void)root;
    // The position gives the type: index plus one is compared with peer_type, so the order must
    // follow the numeric type values. The trailing blank separates the query word from the IP
    // version after it.
    static constexpr const char *kQueries[] = {"servers ", "pools ", "peers "};
    char word[16] = {};
    uint32_t type = 0;
    // The loop ends at the first match. For a request starting with "pools " the first pass fails,
    // the second matches, type becomes 2 and the version word is left in word.
    for (uint32_t i = 0; i < 3 && !type; ++i)
        if (zex::core::KeyScan(request).lit(kQueries[i]).word(word).count() == 1) type = i + 1;
    if (!type) return zex::core::log_dbg(__func__, "Can't parse ntp_remote_peer type");
    const network_ip_version_t v = network_ip_parse_version(word);
    if (!network_ip_version_is_valid(v)) return zex::core::log_dbg(__func__, "network_ip_parse_version failed");
    for (const P &p : static_cast<const PS *>(list)->element) {
        // Only peers in use that have both the requested type and the requested IP version are
        // listed.
        if (!ZEXobject_in_use(&p) || p.peer_type != type || !network_ip_version_eq(network_ip_address_get_version(&p.address), v))
            continue;
        char addr[kAddressText];
        if (network_ip_stringize_address(&p.address, addr, sizeof addr) != 0)
            return zex::core::log_dbg(__func__, "Can't stringize address");
        // The address alone is added, without its VRF. A failure returns at once and does not take
        // back the addresses added before it.
        if (ZEXconfig_buffer_add(buffer, size, length, addr) != 0) return -1;
    }
    return 0;
}

// A server at 127.127.x.x is a reference clock of the NTP daemon, not a peer.
int ZEXconfig_ntp_remote_peer_is_reference_clock(uint32_t peer_type, const network_ip_address_t *address) {
    if (!given(__func__, __LINE__, {{address, "addr"}})) return 0;
    uint32_t v = 0;
    // Only IPv4 servers can be reference clocks. Another type, an IPv6 address or a failed read
    // gives 0, as does a null address above.
    if (peer_type != ZEXCONFIG_NTP_PEER_SERVER || !network_ip_address_is_ip4(address) ||
        network_ip_address_uint32_nget(address, &v) != 0)
        return 0;
    return (v >> 16) == 0x7F7Fu ? 1 : 0;
}

int ZEXconfig_ntp_remote_peer_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // Resetting a peer removes it, whatever mode is asked for. The init function is passed along
    // so the slot can return to its initial state.
    return zex::og::remove_one(o, root, err, ZEXconfig_type__ntp_remote_peer, nullptr, ZEXconfig_init_ntp_remote_peer,
                               __func__, __LINE__);
}

int ZEXconfig_check_ntp_remote_peers(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {list, "cfg"}, {err, "err"}})) return -1;
    // Stops at the first peer that fails, so err describes that one.
    for (P &p : static_cast<PS *>(list)->element)
        if (ZEXobject_in_use(&p) && ZEXconfig_check_ntp_remote_peer(cfgs, &p, err) != 0) return -1;
    return 0;
}

int ZEXconfig_check_ntp_remote_peer(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {o, "cfg"}, {err, "err"}})) return -1;
    const P *p = static_cast<const P *>(o);
    // Both values are compared and printed as signed numbers. 6 and 6 pass, as the limits may be
    // equal; a minimum of 10 with a maximum of 6 is refused.
    const auto min = static_cast<int32_t>(p->min_poll), max = static_cast<int32_t>(p->max_poll);
    if (max >= min) return 0;
    char addr[kAddressText];
    // The address is needed for the message alone, so it is printed only after the limits have
    // failed.
    if (!peer_address(*p, addr, __func__)) return -1;
    zex::err::write(err, "check ntp '%s': the minpoll should be less than or equal to the maxpoll (minpoll = %d, maxpoll = %d)",
                    addr, min, max);
    return -1;
}

// While authentication is on, a server's or peer's key must be trusted;
// pools are not asked.
int ZEXconfig_check_ntp_remote_peers_key(ZEXconfigs *cfgs, void *ntp, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {ntp, "cfg"}, {err, "err"}})) return -1;
    for (P &p : static_cast<N *>(ntp)->remote_peers.element) {
        // There is no in-use test: a slot in its initial state has an unset key and is skipped
        // here. A peer without a key needs no trust entry.
        if ((p.peer_type != ZEXCONFIG_NTP_PEER_SERVER && p.peer_type != ZEXCONFIG_NTP_PEER_PEER) ||
            p.key == ZEXCONFIG_NTP_KEY_UNSET)
            continue;
        // The attribute check puts its own text in err, which knows only the key number. It is
        // replaced below by one that also names the peer's type and address.
        if (ZEXconfig_check_ntp_remote_peer_key(&cfgs->candidate, ntp, &p.key, sizeof p.key, err) == 0) continue;
        char addr[kAddressText];
        if (!peer_address(p, addr, __func__)) return -1;
        zex::err::replace(err, "check 'trusted key': trusted key %d is used in ntp %s %s configuration",
                          static_cast<int>(p.key), type_text(p.peer_type), addr);
        return -1;
    }
    return 0;
}

int ZEXconfig_check_ntp_remote_peer_key(void *root, void *o, const void *ptr, uint32_t size,
                                        ZEXobject_error_description *err) {
    const int go = zex::core::value_args(__func__, __LINE__, root, o, ptr, size, err);
    if (go <= 0) return go;
    // The value is read as one 32-bit number, so any other size is refused before the copy.
    if (size != sizeof(uint32_t)) return -1;
    uint32_t key;
    // ptr comes without a type, and copying avoids relying on its alignment.
    memcpy(&key, ptr, sizeof key);
    char text[16];
    // The search takes a name, so the number is printed the way the trusted key's name is: key 42
    // becomes "42", which the search reads back as 42.
    snprintf(text, sizeof text, "%d", static_cast<int>(key));
    // The search does not use its error argument, so null can be passed.
    if (ZEXconfig_ntp_trusted_keys_search(&ntp_of(root)->trusted_keys, text, root, nullptr) >= 0) return 0;
    return zex::err::write(err, "check 'ntp peer key': specified key number '%s' is not in trusted list", text), -1;
}

// Users of a VRF: the first peer in use in it, named by its address.
int ZEXconfig_vrf_users_ntp_remote_peers(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    // Returns 1 with user filled in, 0 when no peer uses the VRF and -1 on failure. user is
    // written only when the result is 1.
    if (!given(__func__, __LINE__, {{root, "root"}, {vrf, "vrf"}, {user, "user"}})) return -1;
    for (const P &p : static_cast<const ZEXconfig_root_t *>(root)->ntp.remote_peers.element) {
        if (!ZEXobject_in_use(&p) || !lh_netns_eq(p.vrf, vrf)) continue;
        char addr[kAddressText];
        if (!peer_address(p, addr, __func__)) return -1;
        // The name is taken from the peer as stored, not from the argument it was compared with.
        snprintf(user->vrf, sizeof user->vrf, "%s", p.vrf);
        snprintf(user->text[0], sizeof user->text[0], "%s", addr);
        return 1;
    }
    return 0;
}

// ---- sources -----------------------------------------------------------------------------

void ZEXconfig_init_ntp_sources(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ntp_sources, ZEXconfig_ntp_sources_reflection_init, __func__,
                          __LINE__))
        return;
    // The slots are simply zeroed; unlike the peer and trusted key lists, no element init runs
    // here.
    memset(static_cast<SS *>(o)->element, 0, sizeof static_cast<SS *>(o)->element);
}

void ZEXconfig_init_ntp_source(void *o, void *parent) {
    src::init_element(o, parent, kSources, ZEXconfig_ntp_source_reflection_init, __func__);
}

const char *ZEXconfig_ntp_source_name_get(const void *element) {
    // The name is the VRF field itself, so the pointer is valid only as long as the element and
    // changes with it.
    return element ? static_cast<const S *>(element)->vrf : nullptr;
}

int ZEXconfig_ntp_source_name_set(void *element, const char *name) {
    return src::name_set(element, name, kSources, __func__);
}

void *ZEXconfig_ntp_source_default_get(void) {
    // The static initialiser runs on the first call, and every later call returns the same record.
    // It is shared, so callers must not change it.
    static S *def = zex::og::default_record<S>(ZEXconfig_init_ntp_source);
    return def;
}

int ZEXconfig_ntp_sources_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return src::alloc<SS>(list, name, root, __func__);
}

int ZEXconfig_ntp_sources_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return src::search<SS>(list, name, root, __func__);
}

int ZEXconfig_ntp_sources_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return src::create<SS>(list, name, root, err, kSources, true, "Maximum number of NTP sources: %d, delete some first",
                           __func__);
}

int ZEXconfig_ntp_sources_clear(void *list, uint32_t idx) { return src::clear<SS>(list, idx, __func__); }

}  // extern "C"

namespace {
// The source filter: the VRF shown, or every VRF.
struct SourceFilter {
    // Zero means that no filter applies and every source is shown.
    uint32_t active;
    // Borrowed from the text given to the filter's init, not a copy.
    const char *vrf;
};
}  // namespace

extern "C" {

int ZEXconfig_ntp_sources_filter_init(void *filter, const char *text) {
    if (!given(__func__, __LINE__, {{filter, "filter"}, {text, "str"}})) return -1;
    // The caller provides the memory, which must be large enough and suitably aligned for a
    // SourceFilter.
    auto *f = static_cast<SourceFilter *>(filter);
    *f = SourceFilter{0, nullptr};
    // "all" leaves the filter inactive, while "red" gives an active filter for that VRF. Only the
    // pointer is kept, so the text must outlive the filter.
    if (strcmp(text, "all") != 0) *f = SourceFilter{1, text};
    return 0;
}

int ZEXconfig_ntp_sources_filter_is_filtered_object(void *filter, const void *element) {
    if (!filter || !element) return 0;
    const auto *f = static_cast<const SourceFilter *>(filter);
    // 1 means the source is left out. With a filter on "red", a source in "blue" gives 1 and one
    // in "red" gives 0; an inactive filter gives 0 for both.
    return f->active && f->vrf && !zex::og::same(static_cast<const S *>(element)->vrf, f->vrf) ? 1 : 0;
}

int ZEXconfig_ntp_source_default(void *o, void *root, ZEXobject_error_description *err, uint32_t mode) {
    return src::reset_element(o, root, err, mode, kSources, __func__);
}

int ZEXconfig_ntp_sources_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // The list's reset is given both the reset for one source and the init for the whole list.
    return src::reset_sorted_list<SS>(o, root, err, ZEXconfig_type__ntp_sources, ZEXconfig_ntp_source_default,
                               ZEXconfig_init_ntp_sources, __func__);
}

int ZEXconfig_check_ntp_sources(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    return src::check_list<SS>(cfgs, list, err, ZEXconfig_check_ntp_source, __func__);
}

int ZEXconfig_check_ntp_source(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    // The address rule handed over is the same function the attribute table uses, so setting an
    // address and checking the area apply one rule.
    return src::check_element(cfgs, o, err, kSources, ZEXconfig_check_ntp_source_address, __func__);
}

int ZEXconfig_check_ntp_source_address(void *root, void *o, const void *ptr, uint32_t size,
                                       ZEXobject_error_description *err) {
    return src::check_address(root, o, ptr, size, err, kSources, __func__);
}

// ---- trusted keys ------------------------------------------------------------------------

void ZEXconfig_init_ntp_trusted_keys(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ntp_trusted_keys, ZEXconfig_ntp_trusted_keys_reflection_init,
                          __func__, __LINE__))
        return;
    auto *l = static_cast<KS *>(o);
    // Every slot starts with an unset number, which the chain check relies on to skip slots that
    // hold no key.
    for (K &k : l->element) ZEXconfig_init_ntp_trusted_key(&k, l);
}

void ZEXconfig_init_ntp_trusted_key(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__ntp_trusted_key, ZEXconfig_ntp_trusted_key_reflection_init,
                          __func__, __LINE__, false))
        return;
    auto *k = static_cast<K *>(o);
    k->number = ZEXCONFIG_NTP_KEY_UNSET;
}

const char *ZEXconfig_ntp_trusted_key_name_get(const void *element) {
    // A static buffer again: the returned text lasts until the next call.
    static char buf[65];
    if (!given(__func__, __LINE__, {{element, "o"}})) return nullptr;
    snprintf(buf, sizeof buf, "%d", static_cast<int>(static_cast<const K *>(element)->number));
    return buf;
}

int ZEXconfig_ntp_trusted_key_name_set(void *element, const char *name) {
    if (!given(__func__, __LINE__, {{element, "o"}, {name, "name"}})) return -1;
    // A key that names no number leaves the element as it was and is refused:
    // the create refuses it too.
    int n = 0;
    // An empty name is refused without a log line, any other unreadable one with it.
    if (!key_number(name, n)) return name[0] ? zex::core::log_err(__func__, "ntp trusted key name is invalid") : -1;
    static_cast<K *>(element)->number = static_cast<uint32_t>(n);
    return 0;
}

int ZEXconfig_ntp_trusted_keys_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    return zex::og::first_free(static_cast<KS *>(list));
}

int ZEXconfig_ntp_trusted_keys_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    int n = 0;
    if (!key_number(name, n)) return zex::core::log_err(__func__, " ntp trusted key name is invalid");
    // The comparison is made on the parsed number, not on the text of the name.
    return zex::og::find(static_cast<const KS *>(list),
                         [&](const K &k) { return k.number == static_cast<uint32_t>(n); });
}

int ZEXconfig_ntp_trusted_keys_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    int n = 0;
    // The name is parsed before a slot is taken, so a bad one leaves the list unchanged. Whether
    // the number is in the key chain is not asked here; the area check does that while
    // authentication is on.
    if (!key_number(name, n)) return zex::core::log_err(__func__, " ntp trusted key name is invalid");
    return zex::og::take_inline<KS>(list, name, root, err, "Maximum number of NTP trusted-keys: %d, delete some first",
                                    __func__, __LINE__);
}

int ZEXconfig_ntp_trusted_key_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    // As with a peer, the reset removes the key whatever the mode.
    return zex::og::remove_one(o, root, err, ZEXconfig_type__ntp_trusted_key, nullptr, ZEXconfig_init_ntp_trusted_key,
                               __func__, __LINE__);
}

int ZEXconfig_check_ntp_trusted_key_key_number(void *root, const void *ptr, uint32_t size,
                                               ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {err, "err"}})) return -1;
    const int go = zex::core::value_rule(__func__, __LINE__, ptr, size);
    if (go <= 0) return go;
    ZEXconfig_routing_key_chains_t *chains = &as_root(root)->routing.key_chains;
    char chain[ZEXCONFIG_NTP_KEY_CHAIN_SIZE];
    // The chain name comes from the NTP node of this root, so the result depends on the chain set
    // there and not only on the number.
    zex::og::copy_cut(chain, ntp_of(root)->key_chain);
    const int idx = ZEXconfig_routing_key_chains_search(chains, chain, root);
    // This failure is logged but puts nothing in err. The area check has already confirmed that
    // the chain exists before it gets here.
    if (idx < 0) return zex::core::log_err(__func__, "ntp key chain not found");
    if (size != sizeof(uint32_t)) return -1;
    uint32_t number;
    memcpy(&number, ptr, sizeof number);
    char text[20];
    // Keys in a chain are looked up under the name "key N", so number 5 is searched as "key 5".
    // The error text below prints that whole name.
    snprintf(text, sizeof text, "key %d", static_cast<int>(number));
    if (ZEXconfig_routing_md5_keys_search(&chains->element[idx].md5_keys, text, root) >= 0) return 0;
    return zex::err::write(err, "check 'key number': specified key number '%s' is not in key chain", text), -1;
}

// While authentication is on, every trusted key must be a key of the chain;
// the keys that are not are named together.
int ZEXconfig_check_ntp_trusted_key_in_chain(ZEXconfigs *cfgs, void *ntp, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {ntp, "cfg"}, {err, "err"}})) return -1;
    N *n = static_cast<N *>(ntp);
    // Collects the quoted numbers of the failing keys, so that one message can name them all.
    char list[1785];
    size_t used = 0;
    list[0] = 0;
    for (K &k : n->trusted_keys.element) {
        if (k.number == ZEXCONFIG_NTP_KEY_UNSET) continue;
        // Each failing key writes its own message to err. Those are stopgaps: the combined message
        // below replaces them once the loop is done.
        if (ZEXconfig_check_ntp_trusted_key_key_number(&cfgs->candidate, &k.number, sizeof k.number, err) == 0) continue;
        // used is the write position. If keys 5 and 12 are missing, the first entry '5' takes 3
        // characters and the second, '12', takes 4, leaving used at 7.
        const int w = snprintf(list + used, sizeof list - used, "'%d'", static_cast<int>(k.number));
        // A result as large as the space left means the entry was cut. The check then fails at
        // once, with err still holding the message for that single key.
        if (w < 0 || static_cast<size_t>(w) >= sizeof list - used) return -1;
        used += static_cast<size_t>(w);
    }
    // Nothing was collected, so every trusted key is in the chain, or there are none.
    if (!used) return 0;
    char chain[ZEXCONFIG_NTP_KEY_CHAIN_SIZE];
    zex::og::copy_cut(chain, n->key_chain);
    zex::err::replace(err, "check 'key in chain': keys: %s are not in key chain '%s'", list, chain);
    return -1;
}

}  // extern "C"
