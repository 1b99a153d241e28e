// IP-in-IP tunnels: the list "ip4ip4s" of the tunnels node, 500 inline
// records, tunnel n in slot n - 1, each carrying IPv4 between a local and a
// remote IPv4 address; naming, creation, reset and the checks.
#include "tunnels/conventions.hpp"
#include "tunnels/validation_answers.hpp"

#include "core/node_read.hpp"
#include "lh.h"
#include "zexconfig/load_average.h"
#include "zexconfig/iface_predicates.h"
#include "zexconfig/qos.h"
#include "zexconfig/routing_core.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig_values.h"
#include "core/root_cast.hpp"
#include "boundary.hpp"

using namespace zex::tunnels;
using zex::iface::check_prologue;

namespace {

using I = ZEXconfig_tunnels_ip4ip4_t;
using IL = ZEXconfig_tunnels_ip4ip4s_t;
// Default that the attribute table declares for ttl and dscp. ZEXconfig_init_tunnels_ip4ip4 stores
// the same 0xFFFFFFFF in both fields, so the two places must change together, or a fresh record
// would no longer hold its declared default.
constexpr uint64_t kUnset = 0xFFFFFFFFu;
// The exact size both address checks demand before they copy the value into a local address.
constexpr uint32_t kAddrSize = sizeof(network_ip_address_t);

// What the shared tunnel helpers know of this kind: the name prefix, the slot count, the record
// size and the two conversions between slot and descriptor. The thin wrappers further down pass it
// on, so a change here reaches naming, creation and searching alike.
const Kind kIp4ip4{"ip4ip4", ZEXCONFIG_TUNNELS_IP4IP4S_CNT, sizeof(I), ZEXconfig_iface_desc_to_ip4ip4,
                   ZEXconfig_iface_ip4ip4_to_desc, "tunnel", true};

// In each of these pairs the first text answers a value of the wrong size and the second a value
// out of range. They are format strings: %s takes the text from who(), the two %d the limits, so
// the order of the placeholders must stay.
const RangeTexts kMtu{"check %s 'mtu': value have wrong size",
                      "check %s 'mtu': value is invalid. The correct value is in the range %d-%d"};
const RangeTexts kDscp{"check %s 'dscp': value have wrong size", "check %s 'dscp': value is invalid. The correct value in range %d-%d"};
const RangeTexts kTtl{"check %s 'ttl': value have wrong size", "check %s 'ttl': value is invalid. The correct value in range %d-%d"};

I *as_tunnel(void *o) { return static_cast<I *>(o); }
// Slots count from zero and tunnels from one: slot 0 is tunnel 1 and slot 499 is tunnel 500.
// Messages use this number, descriptors are made from the raw idx.
int number(const I *t) { return static_cast<int>(t->idx) + 1; }
// Gives "ip4ip4 7" for slot 6. It builds a std::string, which may throw, so the checks call it
// inside their zex::boundary lambda.
std::string who(const I *t) {
    std::string w = "ip4ip4 ";
    w += std::to_string(number(t));
    return w;
}

// What validation asks of the stored VRF name (the check also refuses any
// change while addresses are configured): that the VRF exists.
int vrf_exists(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    // Passes no_change where the check on setting passes ip4ip4_vrf_guard, so a stored VRF is not
    // refused merely because the tunnel has users. A null o is allowed for: the current name is
    // then empty and the tunnel name null, while sizeof t->vrf_instance is settled at compile time
    // and never reads t.
    const I *t = as_tunnel(o);
    return check_vrf_instance(root, o, value, size, t ? t->vrf_instance : "", sizeof t->vrf_instance,
                              t ? ZEXconfig_tunnels_ip4ip4_name_get(t) : nullptr, "check tunnel %s: VRF '%s' not exist", false,
                              no_change, err, "ZEXconfig_check_tunnels_ip4ip4_vrf_instance");
}

// Binds each configurable field to its outside name, its type and its check. The names mix hyphens
// and underscores ("security-zone" but "firewall_disable") and have to be kept letter for letter.
// The slot index is not among them: it comes from the tunnel's name, and its byte order is handled
// by the callback set in ip4ip4_decl.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(I, enable), "enable").with_check(ZEXconfig_check_tunnels_ip4ip4_enable).element_switch(),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(I, description), "description"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(I, vrf_instance), "vrf-instance").with_check(ZEXconfig_check_tunnels_ip4ip4_vrf_instance).reference(vrf_exists),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(I, local_address), "local-address")
        .with_check(ZEXconfig_check_tunnels_ip4ip4_local_address),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(I, remote_address), "remote-address")
        .with_check(ZEXconfig_check_tunnels_ip4ip4_remote_address),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(I, ttl), "ttl").dflt(kUnset).with_check(ZEXconfig_check_tunnels_ip4ip4_ttl),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(I, load_average), "load-average").with_check(ZEXconfig_check_tunnels_ip4ip4_load_average),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(I, history_statistic), "history-statistic"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(I, dscp), "dscp").dflt(kUnset).with_check(ZEXconfig_check_tunnels_ip4ip4_dscp),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(I, mtu), "mtu").with_check(ZEXconfig_check_tunnels_ip4ip4_mtu),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(I, firewall_disable), "firewall_disable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(I, netflow_enable), "netflow_enable"),
    zex::enumeration(ZEX_FIELD(I, netflow_direction), "netflow_direction", ZEXconfig_netflow_direction_stringize,
                     ZEXconfig_netflow_direction_parse),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(I, sflow_enable), "sflow_enable"),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(I, security_zone), "security-zone")
        .with_check(ZEXconfig_check_tunnels_ip4ip4_security_zone).reference(),
};
// Both children are stored inside the record, and ZEXconfig_init_tunnels_ip4ip4 initialises them
// with the tunnel as their parent.
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(I, qos), "qos", ZEXconfig_interfaces_qos_reflection_init),
    zex::child(ZEX_FIELD(I, wan), "wan", ZEXconfig_interfaces_wan_reflection_init),
};
// zex::map takes only the name, the attributes and the children here, so the byte-order callback
// is added to a local copy. The function is constexpr so that kDecl stays a compile-time constant.
constexpr zex::NodeDecl ip4ip4_decl() {
    zex::NodeDecl d = zex::map("tunnels_ip4ip4_ref_init", kAttrs, kChildren);
    d.cb.byte_order = ZEXconfig_tunnels_ip4ip4_bswap;
    return d;
}
constexpr zex::NodeDecl kDecl = ip4ip4_decl();
// The element part names and indexes a single record, while the callbacks work on the whole list.
// The count and sizeof(I) must agree with kIp4ip4, because the helpers reach the same slots
// through that description.
constexpr zex::NodeDecl kListDecl = zex::list(
    "tunnels_ip4ip4s_ref_init", ZEXobject_kind_list, ZEXCONFIG_TUNNELS_IP4IP4S_CNT,
    zex::ElementDecl{sizeof(I), ZEXconfig_tunnels_ip4ip4_reflection_init, ZEXconfig_tunnels_ip4ip4_name_get,
                     ZEXconfig_tunnels_ip4ip4_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_tunnels_ip4ip4s_names_get,
                   .search = ZEXconfig_tunnels_ip4ip4s_search,
                   .create = ZEXconfig_tunnels_ip4ip4s_create,
                   .alloc = ZEXconfig_tunnels_ip4ip4s_alloc});

// The IPv4 endpoint rules shared by both ends: the reason's tail, or null.
const char *bad_endpoint(const network_ip_address_t &a) {
    // The first test that matches gives the reason, so the order decides the message for an
    // address that falls in more than one class. The result is a string literal that the caller
    // puts into its own message and does not free.
    if (network_ip_address_is_reserved(&a)) return "reserved ipv4 address unsupported";
    if (network_ip_address_is_mcast(&a)) return "multicast ipv4 address unsupported";
    if (network_ip_address_is_experimental(&a)) return "ipv4 class E unsupported";
    return nullptr;
}

// Run by the VRF check through check_vrf_instance. It gathers the users of the interface under one
// header instead of stopping at the first, so that a refusal lists what has to be released before
// the VRF can change. Failures to name the tunnel or to write the header refuse as well.
int ip4ip4_vrf_guard(void *root, void *o, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_tunnels_ip4ip4_for_change_vrf_instance";
    const I *t = as_tunnel(o);
    zex::err::rewind(err);
    ZEXconfig_iface_desc_t d;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!name_of(kIp4ip4, t->idx, d, name, kFn)) return -1;
    VrfReport report(err, kFn);
    if (!report.header("check tunnel %s: can not change VRF instance on interface because:\n", name)) return -1;
    // A nonzero answer ends the guard at once, and the lines below are then not added.
    if (report.ip_users(root, d, kIpUsers, nullptr) != 0) return -1;
    if (t->security_zone[0])
        report.line("\tused in the security zone '%s'\n", field_text(t->security_zone, sizeof t->security_zone).c_str());
    // These searches go by descriptor, not by name. Each one adds its own line and none returns
    // early; report.result() turns what was gathered into the answer.
    if (static_route_via(root, d)) report.line("\tused in the static route(s)\n");
    if (multipath_route_via(root, d)) report.line("\tit is used in the multipath static route(s)\n");
    if (snmp_host_on(root, d)) report.line("\tused in snmp-server host(s)\n");
    return report.result();
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(tunnels_ip4ip4s, kListDecl)
ZEX_REFLECTION_INIT(tunnels_ip4ip4, kDecl)

int ZEXconfig_tunnels_ip4ip4_bswap(void *o, int order) {
    // The index is swapped for any order but big-endian: 1, or 0x00000001, becomes 0x01000000. A
    // second swap restores it, so one routine serves both directions. In between, number() and the
    // descriptor conversions would read a wrong slot. A null record is accepted and left alone.
    if (o && order != ZEXOBJECT_BYTE_ORDER_BIG) set_index(o, __builtin_bswap32(index_of(o)));
    return 0;
}

// Sets the fields one by one and does not clear the record as a block, so a field added to the
// record needs its own line here. The reset passes this function to remove_and_reinit, which makes
// these values the state after a reset too.
void ZEXconfig_init_tunnels_ip4ip4(void *o, void *parent) {
    if (!init_head(o, parent, ZEXconfig_type__tunnels_ip4ip4, ZEXconfig_tunnels_ip4ip4_reflection_init, __func__, __LINE__))
        return;
    I *t = as_tunnel(o);
    t->enable = 0;
    // Emptying a text writes only its first byte. Older characters may remain behind the
    // terminator, so these fields have to be read as strings and not compared as memory.
    t->description[0] = t->vrf_instance[0] = t->security_zone[0] = 0;
    network_ip_address_init(&t->local_address);
    network_ip_address_init(&t->remote_address);
    t->ttl = t->dscp = 0xFFFFFFFFu;
    t->mtu = ZEXCONFIG_MTU_STANDARD;
    t->firewall_disable = t->netflow_enable = t->sflow_enable = t->history_statistic = 0;
    t->netflow_direction = 3;
    t->load_average = ZEXCONFIG_LOAD_AVERAGE_INITIAL;
    // The children receive the tunnel itself as parent, not the list.
    ZEXconfig_init_interfaces_wan(t->wan, t);
    ZEXconfig_init_interfaces_qos(t->qos, t);
}

void ZEXconfig_init_tunnels_ip4ip4s(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__tunnels_ip4ip4s, ZEXconfig_tunnels_ip4ip4s_reflection_init, __func__,
                          __LINE__))
        return;
    // Each record gets the list as its parent. The local address check later walks hdr.parent to
    // compare the tunnel with its neighbours, so the parent has to be this list.
    for (I &t : static_cast<IL *>(o)->element) ZEXconfig_init_tunnels_ip4ip4(&t, o);
}

// The name is built in one static buffer, so the next call overwrites it. Copy the text if two
// names are needed at once.
const char *ZEXconfig_tunnels_ip4ip4_name_get(const void *o) {
    static char buf[ZEXCONFIG_IFACE_NAME_SIZE];
    return name_get(kIp4ip4, o, buf, __func__);
}
int ZEXconfig_tunnels_ip4ip4_name_set(void *o, const char *name) { return name_set(kIp4ip4, o, name, __func__); }
// Root and error record are not handed on, so a refusal here is known only by the return value and
// puts no text in err.
int ZEXconfig_tunnels_ip4ip4s_alloc(void *list, const char *name, void *, ZEXobject_error_description *) {
    return alloc(kIp4ip4, list, name, __func__);
}
// Unlike alloc, this hands root and err to the helper, with the text for a name that does not
// parse.
int ZEXconfig_tunnels_ip4ip4s_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return create(kIp4ip4, list, name, root, err, "wrong interface format: '%s'", zex::err::write, __func__);
}
int ZEXconfig_tunnels_ip4ip4s_search(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return search(kIp4ip4, list, name, root, nullptr, __func__);
}
int ZEXconfig_tunnels_ip4ip4s_search_ip4ip4_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc) {
    return search_by_desc(kIp4ip4, list, desc);
}
int ZEXconfig_tunnels_ip4ip4s_names_get(void *, void *list, const char *, char **buff, uint32_t *size, uint32_t *curr) {
    return names_get(kIp4ip4, list, false, buff, size, curr, __func__);
}

// Resets a tunnel to its initial state. All refusals come before the first change, so a tunnel
// that is still used elsewhere stays as it was. A record of another type is turned away without a
// text in err.
int ZEXconfig_tunnels_ip4ip4_default(void *o, void *root, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_tunnels_ip4ip4_default";
    if (!zex::given(kFn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    I *t = as_tunnel(o);
    if (t->hdr.type != ZEXconfig_type__tunnels_ip4ip4) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    // The descriptor comes first because every search for users below goes by it.
    if (ZEXconfig_iface_ip4ip4_to_desc(t->idx, &d) != 0) {
        log_err("<%s> ZEXconfig_tunnel_ip4ip4_to_desc failed", kFn);
        return zex::err::write(err, "internal error"), -1;
    }
    const int n = number(t);
    // The search answers with an index, so any result but -1 means that a static route leaves
    // through this tunnel.
    if (ZEXconfig_routing_static_route_search_by_iface_desc(&as_root(root)->routing.static_routes, &d) != -1)
        return zex::err::write(err, "tunnel ip4ip4 %d used in static route(s)", n), -1;
    if (reset_refusals(root, d, "tunnel ip4ip4 %d", " ", n, zex::err::write, err) != 0) return -1;
    // Reached only when nothing refused. The initialiser is passed in so that the slot ends up
    // like one that was never configured.
    return remove_and_reinit(t, root, d, err, ZEXconfig_init_tunnels_ip4ip4, kFn);
}

int ZEXconfig_check_tunnels_ip4ip4_load_average(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err) {
    // Convention of the checks here: a nonzero answer of check_prologue settles the matter,
    // positive meaning accepted and negative refused. Zero means that there is a value still to be
    // judged.
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    return check_load_average(value, size, "check 'load-average': value has wrong size",
                              "check 'load-average': value is invalid. The correct value in range %d-%d", zex::err::write, err);
}

// The function name is spelled out inside the lambda because __func__ there would give the name of
// the lambda's call operator and not of this check. The -1 given to zex::boundary is the same
// answer as a refusal.
int ZEXconfig_check_tunnels_ip4ip4_mtu(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = check_prologue("ZEXconfig_check_tunnels_ip4ip4_mtu", root, o, value, size, err)) return p > 0 ? 0 : -1;
        // Root goes along because the accepted size also depends on the system's jumbo-frames
        // setting; the extra text is for a value that needs it switched on.
        return check_mtu(root, value, size, who(as_tunnel(o)).c_str(), kMtu,
                         "check %s 'mtu': Cannot set MTU larger than %d, please enable system jumbo-frames first", zex::err::write,
                         err);
    });
}

// The value alone decides here: root serves the prologue but is not passed on to check_dscp, in
// contrast to the MTU.
int ZEXconfig_check_tunnels_ip4ip4_dscp(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = check_prologue("ZEXconfig_check_tunnels_ip4ip4_dscp", root, o, value, size, err)) return p > 0 ? 0 : -1;
        return check_dscp(value, size, who(as_tunnel(o)).c_str(), kDscp, zex::err::write, err);
    });
}

int ZEXconfig_check_tunnels_ip4ip4_ttl(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = check_prologue("ZEXconfig_check_tunnels_ip4ip4_ttl", root, o, value, size, err)) return p > 0 ? 0 : -1;
        return check_ttl(value, size, who(as_tunnel(o)).c_str(), kTtl, zex::err::write, err);
    });
}

// Only zones of the global VRF: the tunnel's own VRF is not consulted.
int ZEXconfig_check_tunnels_ip4ip4_security_zone(void *root, void *o, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = check_prologue("ZEXconfig_check_tunnels_ip4ip4_security_zone", root, o, value, size, err)) return p > 0 ? 0 : -1;
        const I *t = as_tunnel(o);
        ZEXconfig_iface_desc_t d;
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        if (!name_of(kIp4ip4, t->idx, d, name, "ZEXconfig_check_tunnels_ip4ip4_security_zone")) return -1;
        // The value is taken together with its size and the longest zone name, not as a terminated
        // string. An empty name that gets past the prologue is refused on the next line.
        const std::string zone = zex::iface::text_of(value, size, ZEXCONFIG_SECURITY_ZONE_NAME_SIZE);
        if (zone.empty()) return zex::err::write(err, "check %s 'security-zone': security zone is not specified", name), -1;
        auto &zones = as_root(root)->security.zones;
        // The search result is tested against both ends of the list before it is used as an index
        // into zones.element.
        const int i = ZEXconfig_security_zones_search(&zones, zone.c_str(), root, nullptr);
        if (i < 0 || i >= ZEXCONFIG_SECURITY_ZONES_CNT)
            return zex::err::write(err, "check %s 'security-zone': specified security zone '%s' does not exist", name, zone.c_str()),
                   -1;
        const ZEXconfig_security_zone_t &z = zones.element[i];
        // An empty vrf_instance marks a global zone. Any name in it refuses, even the name of the
        // VRF this tunnel belongs to.
        if (z.vrf_instance[0])
            return zex::err::append(err, "check %s 'security-zone': specified security zone '%s' is included in the VRF '%s'", name,
                                    zone.c_str(), field_text(z.vrf_instance, sizeof z.vrf_instance).c_str()),
                   -1;
        return 0;
    });
}

// Judges the address by itself first, then against the tunnel's own interface addresses, then
// against the remote end and the other tunnels. The enable check calls it again with the stored
// address, so it must also accept a value that is already set.
int ZEXconfig_check_tunnels_ip4ip4_local_address(void *root, void *o, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    I *t = as_tunnel(o);
    const int n = number(t);
    // The size has to match before the copy below, which always reads a whole address. Copying
    // also frees the code from the alignment of value.
    if (size != kAddrSize) return zex::err::write(err, "check ip4ip4 %d 'local address': address have wrong size", n), -1;
    network_ip_address_t a;
    memcpy(&a, value, sizeof a);
    if (!network_ip_address_is_valid(&a)) return zex::err::write(err, "check ip4ip4 %d 'local address': address is invalid", n), -1;
    if (!network_ip_version_is_ip4(a.version))
        return zex::err::write_at_end(err, "check ip4ip4 %d 'local address': address is invalid", n), -1;
    if (const char *why = bad_endpoint(a)) return zex::err::write(err, "check ip4ip4 %d 'local address': %s", n, why), -1;
    ZEXconfig_iface_desc_t d;
    if (!desc_of(kIp4ip4, t->idx, d, __func__)) return -1;
    auto &ips = as_root(root)->ip_interfaces;
    const int slot = ZEXconfig_ip_iface_search_by_desc(&ips, &d);
    // A tunnel without an entry in the IP interface list is an internal error, not a tunnel
    // without addresses: it is logged and answered with -1.
    if (slot < 0) {
        ZEXlog_is_eq(__func__, __LINE__, "iface_idx", slot, -1);
        return ZEXlog_is_eq(__func__, __LINE__, "rc", -1, -1), -1;
    }
    const ZEXconfig_ip_iface_t *ip = slot < ZEXCONFIG_IP_IFACES_CNT ? ips.ifaces.element[slot] : nullptr;
    // Starts at 0, the refusing answer, so the address passes only when the lookup has run and
    // reports it absent from the tunnel's own addresses. The answer -1 is a failed lookup and is
    // logged instead of being explained in err.
    int none = 0;
    if (ZEXobject_in_use(ip)) {
        none = ZEXconfig_static_addrs_addr_noexist(ZEXobject_get_all_units_set(), ip, &a, nullptr);
        if (none == -1) return ZEXlog_is_eq(__func__, __LINE__, "rc", none, -1), -1;
    }
    if (none == 0) return zex::err::replace(err, "check ip4ip4 %d 'local address': cannot set ip address of the same tunnel", n), -1;
    // With no remote end yet there is no pair to compare, so the address is accepted. The pair is
    // judged once the remote end is set and the enable check calls this function again.
    if (!network_ip_address_is_valid(&t->remote_address)) return 0;
    if (network_ip_address_eq(&t->remote_address, &a))
        return zex::err::write(err, "check ip4ip4 %d 'local address': local and remote addresses can not be the same", n), -1;
    // The pair of both ends must be unique, not each end. If tunnel 1 runs from A to B, tunnel 2
    // with remote B is refused A but may take C. Disabled tunnels count too, because only use of
    // the slot is tested.
    for (const I &other : static_cast<const IL *>(t->hdr.parent)->element) {
        // A record with the same index is passed over as well as the same pointer, so the tunnel
        // does not collide with its own slot when t lies at another address.
        if (&other == t || !ZEXobject_in_use(&other) || other.idx == t->idx) continue;
        if (network_ip_address_eq(&other.remote_address, &t->remote_address) && network_ip_address_eq(&other.local_address, &a))
            return zex::err::write(err, "check ip4ip4 %d 'local address': tunnel ip4ip4 %d with such address combination already exists",
                                   n, number(&other)),
                   -1;
    }
    return 0;
}

int ZEXconfig_check_tunnels_ip4ip4_remote_address(void *root, void *o, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    const I *t = as_tunnel(o);
    const int n = number(t);
    if (size != kAddrSize) return zex::err::write(err, "check ip4ip4 %d 'remote address': address have wrong size", n), -1;
    network_ip_address_t a;
    memcpy(&a, value, sizeof a);
    // Keeps only the first reason. The endpoint rules are asked only of a valid address, and the
    // comparison with the local end follows only if they found nothing and a local end is set.
    const char *why = !network_ip_address_is_valid(&a) ? "address is invalid" : bad_endpoint(a);
    if (!why && network_ip_address_is_valid(&t->local_address) && network_ip_address_eq(&t->local_address, &a))
        why = "local and remote addresses can not be the same";
    if (why) return zex::err::write(err, "check ip4ip4 %d 'remote address': %s", n, why), -1;
    return 0;
}

int ZEXconfig_check_tunnels_ip4ip4_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err) {
    const I *t = as_tunnel(o);
    // Differs from vrf_exists in the guard it passes: here a real change is put to
    // ip4ip4_vrf_guard. vrf_exists reports under this function's name, so the log lines of both
    // read alike.
    return check_vrf_instance(root, o, value, size, t ? t->vrf_instance : "", sizeof t->vrf_instance,
                              t ? ZEXconfig_tunnels_ip4ip4_name_get(t) : nullptr, "check tunnel %s: VRF '%s' not exist", false,
                              ip4ip4_vrf_guard, err, __func__);
}

int ZEXconfig_check_tunnels_ip4ip4_enable(void *root, void *o, const void *value, uint32_t size,
                                          ZEXobject_error_description *err) {
    // The prologue's answer is kept, not folded into accept or refuse as in the other checks,
    // because a positive one is the switch-off case, which has a question of its own.
    const int p = check_prologue(__func__, root, o, value, size, err);
    if (p < 0) return -1;
    I *t = as_tunnel(o);
    ZEXconfig_iface_desc_t d;
    if (!desc_of(kIp4ip4, t->idx, d, __func__)) return -1;
    // When the tunnel goes down, only an IKE gateway that uses it as local interface can object;
    // its addresses and MTU no longer matter.
    if (p > 0)
        return check_disable_ike(root, d, "check enable: Interface '%s' used on IKE gateway '%s' as local interface", err, __func__);
    // The stored values are checked again because what they were judged against may have changed
    // since: the other end, the interface's addresses, the neighbouring tunnels or the
    // jumbo-frames setting. The first failure ends the chain and leaves its own text in err.
    if (ZEXconfig_check_tunnels_ip4ip4_local_address(root, t, &t->local_address, kAddrSize, err) ||
        ZEXconfig_check_tunnels_ip4ip4_remote_address(root, t, &t->remote_address, kAddrSize, err) ||
        ZEXconfig_check_tunnels_ip4ip4_mtu(root, t, &t->mtu, sizeof t->mtu, err))
        return -1;
    // A zone is optional, but its check refuses an empty name, so it is called only when one is
    // set.
    if (t->security_zone[0] && ZEXconfig_check_tunnels_ip4ip4_security_zone(root, t, t->security_zone, sizeof t->security_zone, err))
        return -1;
    // An unnumbered interface borrows its address, so it may be enabled without one of its own.
    // Every other case, a missing IP interface included, goes to the address check.
    const ZEXconfig_ip_iface_t *ip = ip_iface_of(root, d);
    if (ip && ZEXconfig_iface_ip_unnumbered_is_enable(ip, 1) > 0) return 0;
    return check_enable_address(root, d, 1, "check ip4ip4 %d 'ip address': tunnel has no IP address(es)", number(t), err);
}

int ZEXconfig_check_tunnels_ip4ip4(ZEXconfigs *cfgs, uint32_t index, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_tunnels_ip4ip4";
    if (!zex::given(kFn, __LINE__, {{cfgs, "cfgs"}, {err, "err"}})) return -1;
    // Valid indexes run from 0 to 499, and the log line prints that upper limit. The test has to
    // come before the element is addressed.
    if (index >= ZEXCONFIG_TUNNELS_IP4IP4S_CNT)
        return ZEXlog_out_of_range(kFn, __LINE__, "ip4ip4_idx", 0, index, ZEXCONFIG_TUNNELS_IP4IP4S_CNT - 1), -1;
    ZEXconfig_root_t *root = &cfgs->candidate;
    I *t = &root->tunnels.ip4ip4s.element[index];
    // An unused or disabled tunnel passes unseen, so a half-configured one can be kept as long as
    // it is switched off.
    if (!ZEXobject_in_use(t) || !t->enable) return 0;
    if (ZEXconfig_check_tunnels_ip4ip4_enable(root, t, &t->enable, sizeof t->enable, err) != 0)
        return log_dbg("<%s> ZEXconfig_check_tunnels_ip4ip4_enable failed", kFn);
    ZEXobject_units_set missing = 0;
    const network_ip_address_t local = t->local_address;
    // Three answers: -1 is a failed lookup and only logged, 0 means that no interface carries the
    // address, anything else passes. In the middle case the units collected in missing are
    // attached to the error after its text.
    const int assigned = zex::tunnels::local_address_assigned(root, local, "", &missing);
    if (assigned == -1) return ZEXlog_is_eq(kFn, __LINE__, "addr_assigned", assigned, -1), -1;
    if (assigned == 0) {
        zex::err::append(err, "check ip4ip4 %d 'local address': address is not present in any of the interfaces", number(t));
        zex::err::add_units(err, missing);
        return -1;
    }
    // Runs last, for an enabled tunnel whose own settings have already passed.
    return check_qos_and_wan(cfgs, t, t->qos, t->wan, err);
}

int ZEXconfig_vrf_users_ip4ip4s(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    // The offset and size of vrf_instance let the shared search read the VRF name from a record
    // whose type it is not given.
    return vrf_users(kIp4ip4, &static_cast<const ZEXconfig_root_t *>(root)->tunnels.ip4ip4s, vrf, user, offsetof(I, vrf_instance),
                     sizeof(I::vrf_instance), __func__);
}

}  // extern "C"
