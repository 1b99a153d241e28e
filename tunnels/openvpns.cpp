// OpenVPN client tunnels: up to 10 tunnels, each connecting to one of up to 8
// remote servers, carrying IP packets or Ethernet frames. This file holds the
// list "openvpns" of the tunnels node, the tunnel record with its four
// enumerations, the list's private operation that ties the remote list to its
// tunnel, the reset and the whole-tunnel check.
#include <cstdint>
#include <cstring>

#include "core/node_read.hpp"
#include "enum_table.hpp"
#include "error_record.hpp"
#include "tunnels/client_common.hpp"
#include "tunnels/conventions.hpp"
#include "tunnels/openvpn_internal.hpp"
#include "tunnels/vrf_users.hpp"
#include "zex_syslog.h"
#include "zexconfig/load_average.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/qos.h"
#include "zexconfig/root.h"
#include "zexconfig/routing_core.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/tunnels.h"
#include "zexconfig/vrfs.h"
#include "zexconfig/vpn_remote_access.h"
#include "zexobject_decl.hpp"
#include "boundary.hpp"

namespace zex::openvpn {
// Callbacks that hand their work to the shared tunnel helpers pass this one descriptor, so the
// kind word, the capacity, the record size and both conversions between a slot index and an
// interface descriptor are set in a single place.
const zex::tunnels::Kind kKind{"openvpn", kCnt, sizeof(T), ZEXconfig_iface_desc_to_openvpn,
                               ZEXconfig_iface_openvpn_to_desc};
}  // namespace zex::openvpn

namespace {

using namespace zex::openvpn;
using Ts = ZEXconfig_tunnels_openvpns_t;
namespace tn = zex::tunnels;
using tn::log_dbg;

// The two defaults have to satisfy holdtime_fits together: 120 / 10 = 12, well over the required
// 2. Changing one means looking at the other, or a freshly created tunnel fails its own check once
// enabled.
constexpr uint32_t kKeepaliveDefault = 10, kHoldtimeDefault = 120;
// Stored explicitly by the init, so that a fresh tunnel carries the digest value 1 and not 0.
constexpr uint32_t kAuthNone = 1;

// ---- enumerations ---------------------------------------------------------------

// The words are those of the OpenVPN servers.
constexpr const char *kUnknownMode = "%%%s-%s-%s: <%s> unknown mode: '%s'";
// The parser's name is kept in each entry because enums::parse takes no function name, while
// enums::stringize is given __func__ by its caller. A renamed parser needs its string changed here
// too.
constexpr zex::enums::Enum kProtocol{&ZEXconfig_openvpn_protocols, "ZEXconfig_tunnels_openvpn_protocol_parse", kUnknownMode};
constexpr zex::enums::Enum kTunnel{&ZEXconfig_openvpn_tunnels, "ZEXconfig_tunnels_openvpn_tunnel_parse", kUnknownMode};
constexpr zex::enums::Enum kCipher{&ZEXconfig_openvpn_ciphers, "ZEXconfig_tunnels_openvpn_encryption_algorithm_parse", kUnknownMode};
// An unknown digest stores 9, not 0.
constexpr zex::enums::Enum kDigest{&ZEXconfig_openvpn_digests, "ZEXconfig_tunnels_openvpn_authentication_algorithm_parse",
                                   "%%%s-%s-%s: <%s> unknown type: '%s'", nullptr, nullptr, 9};

// ---- declarations ----------------------------------------------------------------


constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, enable), "enable").with_check(ZEXconfig_check_tunnels_openvpn_enable).element_switch(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(T, vrf_instance), "vrf-instance")
        .with_check(ZEXconfig_check_tunnels_openvpn_vrf_instance).reference(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, load_average), "load-average")
        .with_check(ZEXconfig_check_tunnels_openvpn_load_average),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, history_statistic), "history-statistic"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(T, security_zone), "security-zone")
        .with_check(ZEXconfig_check_tunnels_openvpn_security_zone).reference(),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, bridge_group), "bridge-group")
        .dflt(kNoBridge)
        .with_check(ZEXconfig_check_tunnels_openvpn_bridge_group).reference(),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, tls_enable), "tls-enable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, firewall_disable), "firewall_disable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, route_nopull), "route-nopull"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(T, route_metric), "route-metric"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(T, mtu), "mtu").with_check(ZEXconfig_check_tunnels_openvpn_mtu),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(T, description), "description"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, compression), "compression"),
    zex::enumeration(ZEX_FIELD(T, protocol), "protocol", ZEXconfig_tunnels_openvpn_protocol_stringize,
                     ZEXconfig_tunnels_openvpn_protocol_parse),
    zex::enumeration(ZEX_FIELD(T, tunnel), "tunnel", ZEXconfig_tunnels_openvpn_tunnel_stringize,
                     ZEXconfig_tunnels_openvpn_tunnel_parse)
        .dflt(0)
        .with_check(ZEXconfig_check_tunnels_openvpn_tunnel),
    zex::enumeration(ZEX_FIELD(T, authentication_algorithm), "authentication-algorithm",
                     ZEXconfig_tunnels_openvpn_authentication_algorithm_stringize,
                     ZEXconfig_tunnels_openvpn_authentication_algorithm_parse),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(T, keepalive), "keepalive"),
    zex::attr(ZEXOBJ_T_U32B, ZEX_FIELD(T, holdtime), "holdtime"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(T, crypto_ca), "crypto-ca").with_check(ZEXconfig_check_tunnels_openvpn_crypto_ca),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(T, crypto_private_key), "crypto-private-key")
        .with_check(ZEXconfig_check_tunnels_openvpn_crypto_private_key),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(T, crypto_cert), "crypto-cert")
        .with_check(ZEXconfig_check_tunnels_openvpn_crypto_cert),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(T, crypto_ta), "crypto-ta").with_check(ZEXconfig_check_tunnels_openvpn_crypto_ta),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(T, crypto_crl), "crypto-crl")
        .with_check(ZEXconfig_check_tunnels_openvpn_crypto_crl),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(T, crypto_pfx), "crypto-pfx")
        .with_check(ZEXconfig_check_tunnels_openvpn_crypto_pfx),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(T, crypto_pfx_password), "crypto-pfx-password"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(T, username), "username"),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(T, password), "password").with_check(ZEXconfig_check_tunnels_openvpn_password),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(T, ignore_nameserver), "ignore-nameserver"),
    zex::enumeration(ZEX_FIELD(T, encryption_algorithm), "encryption-algorithm",
                     ZEXconfig_tunnels_openvpn_encryption_algorithm_stringize,
                     ZEXconfig_tunnels_openvpn_encryption_algorithm_parse),
};
// Catches an attribute that is added or dropped by accident: the build stops until the count is
// changed as well. Note that keepalive and holdtime carry no check of their own in the table,
// since neither can be judged without the other; the whole-tunnel check compares them.
static_assert(std::size(kAttrs) == 29);
// Nodes embedded in the tunnel record. Each one listed here is also initialised in
// ZEXconfig_init_tunnels_openvpn with the tunnel as its parent, so a new child needs an entry in
// both places.
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(T, qos), "qos", ZEXconfig_interfaces_qos_reflection_init),
    zex::child(ZEX_FIELD(T, wan), "wan", ZEXconfig_interfaces_wan_reflection_init),
    zex::child(ZEX_FIELD(T, stp), "spanning-tree", ZEXconfig_interfaces_stp_reflection_init),
    zex::child(ZEX_FIELD(T, remotes), "remotes", ZEXconfig_tunnels_openvpn_remotes_reflection_init),
};
// A constexpr function rather than a plain initialiser, because the byte-order callback is set
// after zex::map has built the node and the result must still be a compile-time constant.
constexpr zex::NodeDecl openvpn_decl() {
    zex::NodeDecl d = zex::map("tunnels_openvpn_ref_init", kAttrs, kChildren);
    // The index is the tunnel's key and does not appear in kAttrs, so its byte order is handled by
    // this callback.
    d.cb.byte_order = ZEXconfig_tunnels_openvpn_bswap;
    return d;
}
constexpr zex::NodeDecl kOpenvpnDecl = openvpn_decl();
// A fixed list of kCnt slots whose elements are found by interface name. The private_ callback is
// the one that writes a slot's number into the remotes of its tunnel.
constexpr zex::NodeDecl kOpenvpnsDecl = zex::list(
    "tunnels_openvpns_ref_init", ZEXobject_kind_list, kCnt,
    zex::ElementDecl{sizeof(T), ZEXconfig_tunnels_openvpn_reflection_init, ZEXconfig_tunnels_openvpn_name_get,
                     ZEXconfig_tunnels_openvpn_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_tunnels_openvpns_names_get,
                   .search = ZEXconfig_tunnels_openvpns_search,
                   .create = ZEXconfig_tunnels_openvpns_create,
                   .alloc = ZEXconfig_tunnels_openvpns_alloc,
                   .private_ = ZEXconfig_tunnels_openvpns_private});

// The holdtime must be at least twice the keepalive. A keepalive of 0 sends
// no keepalives at all, so no holdtime can be measured against it: it passes.
bool holdtime_fits(const T *t) { return t->keepalive == 0 || t->holdtime / t->keepalive >= 2; }

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(tunnels_openvpn, kOpenvpnDecl)
ZEX_REFLECTION_INIT(tunnels_openvpns, kOpenvpnsDecl)

int ZEXconfig_tunnels_openvpn_protocol_parse(const char *text, uint32_t *value) {
    return zex::enums::parse(kProtocol, text, value);
}
const char *ZEXconfig_tunnels_openvpn_protocol_stringize(uint32_t value) {
    return zex::enums::stringize(kProtocol, __func__, value);
}
int ZEXconfig_tunnels_openvpn_tunnel_parse(const char *text, uint32_t *value) {
    return zex::enums::parse(kTunnel, text, value);
}
const char *ZEXconfig_tunnels_openvpn_tunnel_stringize(uint32_t value) {
    return zex::enums::stringize(kTunnel, __func__, value);
}
int ZEXconfig_tunnels_openvpn_encryption_algorithm_parse(const char *text, uint32_t *value) {
    return zex::enums::parse(kCipher, text, value);
}
const char *ZEXconfig_tunnels_openvpn_encryption_algorithm_stringize(uint32_t value) {
    return zex::enums::stringize(kCipher, __func__, value);
}
int ZEXconfig_tunnels_openvpn_authentication_algorithm_parse(const char *text, uint32_t *value) {
    return zex::enums::parse(kDigest, text, value);
}
const char *ZEXconfig_tunnels_openvpn_authentication_algorithm_stringize(uint32_t value) {
    return zex::enums::stringize(kDigest, __func__, value);
}

// The index is left as it is: the element's key survives its own init.
void ZEXconfig_init_tunnels_openvpn(void *o, void *parent) {
    static constexpr const char *kFn = "ZEXconfig_init_tunnels_openvpn";
    // When the shared part of the init refuses the element, nothing below runs and the fields keep
    // what they held.
    if (!zex::iface::init_element(o, parent, ZEXconfig_type__tunnels_openvpn, ZEXconfig_tunnels_openvpn_reflection_init,
                                    kFn, __LINE__))
        return;
    auto *t = static_cast<T *>(o);
    t->load_average = ZEXCONFIG_LOAD_AVERAGE_INITIAL;
    t->mtu = ZEXCONFIG_MTU_STANDARD;
    t->authentication_algorithm = kAuthNone;
    // The same value is declared as the attribute's default in kAttrs; the two must stay equal, or
    // a fresh tunnel would differ from the default it is compared with.
    t->bridge_group = kNoBridge;
    t->keepalive = kKeepaliveDefault;
    t->holdtime = kHoldtimeDefault;
    // Both secrets use the password type and go through its own init instead of being set by hand.
    ZEXconfig_init_password(&t->crypto_pfx_password);
    ZEXconfig_init_password(&t->password);
    // The four children come last and receive the tunnel itself as parent, which links them into
    // the tree above.
    ZEXconfig_init_interfaces_qos(t->qos, t);
    ZEXconfig_init_interfaces_wan(t->wan, t);
    ZEXconfig_init_tunnels_openvpn_remotes(&t->remotes, t);
    ZEXconfig_init_interfaces_stp(&t->stp, t);
}

void ZEXconfig_init_tunnels_openvpns(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__tunnels_openvpns, ZEXconfig_tunnels_openvpns_reflection_init,
                          "ZEXconfig_init_tunnels_openvpns", __LINE__))
        return;
    auto *l = static_cast<Ts *>(o);
    // Every slot is prepared, used or not, so that a later create finds its defaults already in
    // place.
    for (T &t : l->element) ZEXconfig_init_tunnels_openvpn(&t, l);
}

const char *ZEXconfig_tunnels_openvpn_name_get(const void *element) {
    // Static because the name has to outlive the call. The next call writes into the same buffer,
    // so a caller that needs the text across other calls copies it, as the whole-tunnel check
    // does.
    static char buf[ZEXCONFIG_IFACE_NAME_SIZE];
    return tn::name_get(kKind, element, buf, __func__);
}

int ZEXconfig_tunnels_openvpn_name_set(void *element, const char *name) {
    // A tunnel keeps no name text: its name is turned into the index here and built again from it
    // by name_get.
    return tn::set_index_of_name(kKind, element, name, __func__);
}

int ZEXconfig_tunnels_openvpns_names_get(void *, void *list, const char *, char **buff, uint32_t *size, uint32_t *curr) {
    // The root and the filter are ignored, so the answer does not narrow with what has been typed
    // so far.
    return tn::names_get(kKind, list, true, buff, size, curr, __func__);
}

int ZEXconfig_tunnels_openvpns_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    // The error record is not used, so a refusal at this point leaves no text for the user; create
    // below is the callback that passes the record on.
    return tn::alloc_named(kKind, list, name, __func__);
}

int ZEXconfig_tunnels_openvpns_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    // The helper serves other tunnel kinds too, so the refusal text and the function that writes
    // it into the error record are chosen here and handed down.
    return tn::create(kKind, list, name, root, err, "wrong tunnel format: '%s'", zex::err::append, __func__);
}

int ZEXconfig_tunnels_openvpns_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return tn::search_with_ip(kKind, list, name, root, __func__);
}

int ZEXconfig_tunnels_openvpns_private(void *list, const char *name, uint32_t idx, void *root) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}})) return -1;
    // The index goes straight into the element array on the next line, so it is bounded first.
    // With 10 slots, 9 is the last value accepted.
    if (idx >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    // Remotes are stored inside their tunnel, and this stamp lets one that is looked at alone tell
    // which tunnel it belongs to. For idx 3, all remote slots of element 3 get 3, whether in use
    // or not, so the result does not depend on which remotes exist at this moment.
    for (Remote &r : static_cast<Ts *>(list)->element[idx].remotes.element) r.tunnel_idx = idx;
    return 0;
}

int ZEXconfig_tunnels_openvpns_search_openvpn_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{list, "openvpns"}, {desc, "desc"}})) return -1;
    return tn::search_by_desc(kKind, list, desc);
}

int ZEXconfig_tunnels_openvpn_bswap(void *element, int order) {
    // A null element and big-endian order are both accepted as nothing to do. In other cases an
    // index of 3, 0x00000003, becomes 0x03000000; swapping is its own inverse, so the same code
    // serves both directions.
    if (element && order != ZEXOBJECT_BYTE_ORDER_BIG) {
        auto *t = static_cast<T *>(element);
        t->index = __builtin_bswap32(t->index);
    }
    return 0;
}

int ZEXconfig_tunnels_openvpn_default(void *element, void *root, ZEXobject_error_description *err, uint32_t) {
    // The reset runs in two stages: first every use of the tunnel elsewhere is looked for and any
    // hit refuses, and only then is the element touched. A refused reset therefore leaves the
    // tunnel as it was. A new kind of reference to tunnels needs its check added before the last
    // call.
    if (!zex::given(__func__, __LINE__, {{element, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *t = static_cast<T *>(element);
    // The cast above proves nothing about the object, so its type tag is compared before the index
    // is read from it.
    if (t->hdr.type != ZEXconfig_type__tunnels_openvpn) return -1;
    ZEXconfig_iface_desc_t d;
    // Comes before the usage checks because routes, NAT and the rest refer to the tunnel by
    // interface descriptor, not by slot.
    if (!tn::desc_of(kKind, t->index, d, __func__)) return zex::err::append(err, "internal error"), -1;
    const int n = number(t);
    auto *r = as_root(root);
    // The search answers with a position, so 0 is a hit as well; testing for a nonzero value would
    // miss the first route.
    if (ZEXconfig_routing_static_route_search_by_iface_desc(zex::iface::static_routes_of(root), &d) >= 0)
        return zex::err::append(err, "tunnel openvpn %d used in static route(s)", n), -1;
    // This check and the NAT check below get the error record and the tunnel's label, so only the
    // return value is passed on here.
    if (ZEXconfig_ip_iface_check_mpls_or_ldp_active(&r->ip_interfaces, &d, err, "tunnel openvpn %d", n) != 0) return -1;
    if (ZEXconfig_nat_rulesets_check_desc_is_used(&r->nat, &d, err, "tunnel openvpn %d", n) != 0)
        return -1;
    // Any nonzero answer counts as in use and blocks the reset.
    if (ZEXconfig_interface_is_in_wan_rule(&d, root) != 0)
        return zex::err::append(err, "tunnel openvpn %d is used in wan load-balance rule(s)", n), -1;
    // The init is passed as the way to refill the record. Since it leaves the index alone, the
    // slot keeps its key after the reset.
    return tn::remove_and_reinit(t, root, d, err, ZEXconfig_init_tunnels_openvpn, __func__);
}

int ZEXconfig_check_tunnels_openvpn(ZEXconfigs *cfgs, uint32_t index, ZEXobject_error_description *err) {
    // The std::string below can throw, and this function has C linkage, so the body runs inside
    // the boundary with -1 as the failure answer.
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The name is spelled out because __func__ inside a lambda would give "operator()" in the
        // log.
        if (!zex::given("ZEXconfig_check_tunnels_openvpn", __LINE__, {{cfgs, "cfgs"}, {err, "err"}})) return -1;
        if (index >= kCnt) return ZEXlog_out_of_range("ZEXconfig_check_tunnels_openvpn", __LINE__, "openvpn_idx", 0, index, kCnt - 1), -1;
        void *root = &cfgs->candidate;
        T *t = &cfgs->candidate.tunnels.openvpns.element[index];
        // Unused slots and disabled tunnels pass unexamined, so a tunnel may be configured step by
        // step and is judged as a whole only when it is enabled.
        if (!ZEXobject_in_use(t) || !t->enable) return 0;
        const char *name = ZEXconfig_tunnels_openvpn_name_get(t);
        if (!zex::given("ZEXconfig_check_tunnels_openvpn", __LINE__, {{name, "openvpn_name"}})) return -1;
        // Copied at once, since name_get returns a shared static buffer that another name lookup
        // during the checks below could overwrite before the message is written.
        const std::string iface = name;
        if (ZEXconfig_check_tunnels_openvpn_enable(root, t, &t->enable, 1, err) != 0)
            return log_dbg("<%s> ZEXconfig_check_tunnels_openvpn_enable failed", "ZEXconfig_check_tunnels_openvpn");
        if (tn::check_wan_node(cfgs, root, t, t->wan, false, err) != 0) return -1;
        if (ZEXconfig_check_interfaces_qos(cfgs, static_cast<void *>(t->qos), err) != 0)
            return -1;
        // Division keeps the comparison free of the overflow that keepalive * 2 could cause. With
        // a keepalive of 10, a holdtime of 19 gives 19 / 10 = 1 and is refused, while 20 gives 2
        // and passes.
        if (!holdtime_fits(t))
            return zex::err::write(err, "error - check tunnel '%s': the holdtime must be at least twice than the keepalive",
                                   iface.c_str()),
                   -1;
        return 0;
    });
}

int ZEXconfig_vrf_users_openvpns(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    return zex::boundary(__func__, -1, [&]() -> int {
        // Missing arguments answer 0, the same as when no tunnel uses the VRF, and not -1 as in
        // most callbacks here.
        if (!root || !vrf || !user) return 0;
        for (const T &t : static_cast<const ZEXconfig_root_t *>(root)->tunnels.openvpns.element) {
            // The field's size travels with it, so the helper need not rely on a terminator in the
            // name.
            const int r = tn::vrf_user_of(&t, t.vrf_instance, sizeof t.vrf_instance, t.index, ZEXconfig_iface_openvpn_to_desc,
                                          vrf, user);
            // The first nonzero answer ends the walk and is returned unchanged; slots after it are
            // not asked.
            if (r != 0) return r;
        }
        return 0;
    });
}

}  // extern "C"
