// VTI tunnels: the list "vtis" of the tunnels node, 500 pointer slots kept
// sorted by tunnel number, each tunnel the interface of a route-based IPsec
// VPN; naming, creation, reset and the checks.
#include <cstdlib>

#include "tunnels/conventions.hpp"
#include "tunnels/validation_answers.hpp"

#include "core/list_kinds.hpp"
#include "core/node_read.hpp"
#include "lh.h"
#include "zexconfig/load_average.h"
#include "zexconfig/iface_predicates.h"
#include "zexconfig/qos.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/routing_core.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/vpn_ipsec.h"
#include "zexconfig_values.h"
#include "core/root_cast.hpp"
#include "boundary.hpp"

using namespace zex::tunnels;
using zex::iface::check_prologue;

namespace {

using V = ZEXconfig_tunnels_vti_t;
using VL = ZEXconfig_tunnels_vtis_t;
// ZEXconfig_init_tunnels_vti stores the same 32-bit pattern in ttl and dscp. It lies outside the
// ranges the ttl and dscp checks accept (1-255 and 0-63), so it cannot be mistaken for a
// configured number. Keep this constant and the initial values equal.
constexpr uint64_t kUnset = 0xFFFFFFFFu;
constexpr uint32_t kAddrSize = sizeof(network_ip_address_t);
// Values that route_based_bound compares with the VPN and gateway records. kRouteBased and
// kKeingManual are both 2 but are held against different fields, mode and keing_mode, so they are
// not interchangeable.
constexpr uint32_t kRouteBased = 2, kKeingIke = 1, kKeingManual = 2;

// Only the naming half of Kind serves here: the list holds pointers.
const Kind kVti{"vti", ZEXCONFIG_TUNNELS_VTIS_CNT, 0, ZEXconfig_iface_desc_to_vti, ZEXconfig_iface_vti_to_desc, "iface", false,
                "vti_idx"};

// The first text takes only the tunnel number; the second takes the number, the lower bound and
// the upper bound, in that order. The dscp and ttl texts below follow the same argument order.
const RangeTexts kMtu{"check vti %d 'mtu': value have wrong size",
                      "check vti %d 'mtu': value is invalid. The correct value is in the range %d-%d"};
const RangeTexts kDscp{"check vti %d 'dscp': value have wrong size",
                       "check vti %d 'dscp': value is invalid. The correct value in range %d-%d"};
const RangeTexts kTtl{"check vti %d 'ttl': value have wrong size",
                      "check vti %d 'ttl': value is invalid. The correct value in range %d-%d"};

V *as_tunnel(void *o) { return static_cast<V *>(o); }
// The stored index counts from zero and the operator's number from one: idx 0 is vti 1, idx 499 is
// vti 500. Messages use this number, while searches and descriptors are built from idx.
int number(const V *t) { return static_cast<int>(t->idx) + 1; }

// The element of a slot, or null for an empty one.
V *slot_element(const VL *l, uint32_t i) {
    // Starting from zero matters because only the slot's own width is copied; if a slot is
    // narrower than a pointer, the bytes it does not supply stay zero.
    uintptr_t p = 0;
    memcpy(&p, &l->element[i], sizeof l->element[i]);
    return reinterpret_cast<V *>(p);
}
// The scans hand the result of slot_element straight to this test and dereference the tunnel only
// after a yes. It is therefore the one gate between an empty slot or an unused record and a field
// access.
bool counts(const V *t) { return ZEXobject_in_use(t); }

bool addr_set(const network_ip_address_t &a) { return network_ip_address_is_valid(&a); }
// Two unset addresses do not count as equal. Without that condition, two tunnels that both lack a
// local address would look like duplicates in check_combination.
bool same_addr(const network_ip_address_t &a, const network_ip_address_t &b) {
    return addr_set(a) && addr_set(b) && network_ip_address_eq(&a, &b);
}
bool desc_set(const ZEXconfig_iface_desc_t &d) { return ZEXconfig_iface_desc_is_valid(&d); }
// The field is read up to its own width and returned as a separate string, so the result stays
// valid when the tunnel record is reset or moved.
std::string vrf_of(const V *t) { return field_text(t->vrf_instance, sizeof t->vrf_instance); }

// The raw search result goes to `slot` before the range test. A caller can thus tell "no entry for
// this descriptor" (negative slot) from an entry whose element pointer is null; the returned
// pointer alone is null in both cases.
const ZEXconfig_ip_iface_t *ip_slot(void *root, const ZEXconfig_iface_desc_t &d, int *slot = nullptr) {
    auto &ips = as_root(root)->ip_interfaces;
    const int i = ZEXconfig_ip_iface_search_by_desc(&ips, &d);
    if (slot) *slot = i;
    return i >= 0 && i < ZEXCONFIG_IP_IFACES_CNT ? ips.ifaces.element[i] : nullptr;
}

// Returns the end of a message, not a whole one: the caller puts the tunnel number and the
// attribute name in front. The first matching class wins, and null means the address may serve as
// a tunnel end.
const char *bad_endpoint(const network_ip_address_t &a) {
    if (network_ip_address_is_reserved(&a)) return "reserved ipv4 address unsupported";
    if (network_ip_address_is_mcast(&a)) return "multicast ipv4 address unsupported";
    if (network_ip_address_is_experimental(&a)) return "ipv4 class E unsupported";
    return nullptr;
}

// 1 when the address is not one of the interface's, 0 when it is (or the
// interface has no IP interface element in use), -1 on failure.
int addr_noexist_by_desc(const zex_units_t *units, void *root, const ZEXconfig_iface_desc_t &d,
                         const network_ip_address_t &a, const char *fn) {
    if (!zex::given(fn, __LINE__, {{root, "root"}})) return -1;
    int slot = -1;
    const ZEXconfig_ip_iface_t *ip = ip_slot(root, d, &slot);
    // A negative slot is a failure rather than "address absent", so the callers must test for -1
    // before they read the answer as yes or no.
    if (slot < 0) return ZEXlog_is_eq(fn, __LINE__, "iface_idx", slot, -1), -1;
    if (!ZEXobject_in_use(ip)) return 0;
    return ZEXconfig_static_addrs_addr_noexist(units, ip, &a, nullptr);
}

// Two VTIs of one VRF with the same remote address need different local ends.
int check_combination(void *root, const V *self, const ZEXconfig_iface_desc_t &l, const network_ip_address_t &a,
                      const network_ip_address_t &r, ZEXobject_error_description *err) {
    // The local end is either an interface `l` or an address `a`, and the other tunnel may use
    // either form too, so the loop has to compare across the forms. The callers pass the value
    // being set for one part and the stored values for the rest, which lets a change be judged
    // before it is stored.
    static constexpr const char *kFn = "ZEXconfig_check_tunnels_vti_local_and_remote_address_combination";
    // Without a remote address there is no pair to compare, so the combination passes; a missing
    // remote address is refused by the remote-address check instead.
    if (!addr_set(r)) return 0;
    network_ip_address_t e;
    const bool l_set = desc_set(l);
    if (l_set) {
        // The address is initialised first so that it stays unset when the interface has no IP
        // element. same_addr then answers no, and only the comparison of the interfaces themselves
        // can find a clash.
        network_ip_address_init(&e);
        if (const ZEXconfig_ip_iface_t *ip = ip_slot(root, l))
            ZEXconfig_static_addrs_get_first_addr(ZEXobject_get_local_units_set(), ip, 1, &e, nullptr);
    } else {
        // With neither an interface nor an address there is no local end yet, so nothing can
        // collide. The whole-tunnel check later insists on one of them.
        if (!addr_set(a)) return 0;
        e = a;
    }
    const VL *list = &as_root(root)->tunnels.vtis;
    const std::string vrf = vrf_of(self);
    for (uint32_t i = 0; i < ZEXCONFIG_TUNNELS_VTIS_CNT; ++i) {
        const V *t = slot_element(list, i);
        // The scan ends at the first free slot, which relies on the tunnels in use standing
        // together from slot 0. A gap would hide the tunnels behind it from this check.
        if (!counts(t)) break;
        // The tunnel must not collide with its own stored record, and the same pair of ends is
        // allowed in another VRF. The VRF names go through lh_netns_eq rather than a plain text
        // comparison, as they do elsewhere in the tunnel code.
        if (t->idx == self->idx || !lh_netns_eq(vrf_of(t).c_str(), vrf.c_str()) || !same_addr(t->remote_address, r)) continue;
        // Covers address against address, and also the first address of the chosen interface
        // against an address configured by hand on the other tunnel.
        if (same_addr(t->local_address, e))
            return zex::err::append(err, "check vti %d 'remote address': tunnel vti %d with such address combination already exists",
                                    number(self), number(t)),
                   -1;
        // The other tunnel has no interface and its address did not match, so its local end is
        // different or not yet set.
        if (!desc_set(t->local_interface)) continue;
        bool clash = false;
        // Interface against interface compares descriptors. For example, if vti 3 is given the
        // interface that vti 1 already uses, towards the same remote address and in the same VRF,
        // the comparison gives 0 and vti 3 is refused.
        if (l_set) {
            clash = ZEXconfig_iface_desc_cmp(&t->local_interface, &l) == 0;
        } else {
            // Address against interface: the new address clashes when it is one of those on the
            // other tunnel's interface. The answer is inverted, so 0 means present, and -1 has to
            // be taken out first.
            const int none = addr_noexist_by_desc(ZEXobject_get_all_units_set(), root, t->local_interface, e, kFn);
            if (none == -1) return ZEXlog_is_eq(kFn, __LINE__, "rc", none, -1), -1;
            clash = none == 0;
        }
        if (clash)
            return zex::err::append(err,
                                    "check vti %d 'remote address': tunnel vti %d with such address and interface combination "
                                    "already exists",
                                    number(self), number(t)),
                   -1;
    }
    return 0;
}

// check_vrf_instance receives this function as a callback. It gathers its reasons instead of
// stopping at the first, so one attempt can show the operator several uses that have to be
// removed. A failed lookup ends it with -1 whether or not any use was found.
int vti_vrf_guard(void *root, void *o, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_tunnels_vti_for_change_vrf_instance";
    const V *t = as_tunnel(o);
    zex::err::rewind(err);
    ZEXconfig_iface_desc_t d;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!name_of(kVti, t->idx, d, name, kFn)) return -1;
    VrfReport report(err, kFn);
    if (!report.header("check tunnel %s: can not change VRF instance on interface because:\n", name)) return -1;
    int slot = -1;
    const ZEXconfig_ip_iface_t *ip = ip_slot(root, d, &slot);
    // Both the slot range and the element pointer are tested before has_addresses reads the
    // record. A tunnel without an IP interface entry is treated as an internal failure, because
    // creating a tunnel also creates that entry.
    if (slot < 0 || slot >= ZEXCONFIG_IP_IFACES_CNT || !ip)
        return ZEXlog_out_of_range(kFn, __LINE__, "idx", 0, slot, ZEXCONFIG_IP_IFACES_CNT - 1), -1;
    const int has = has_addresses(ip, kFn);
    if (has == -1) return ZEXlog_is_eq(kFn, __LINE__, "result", has, -1), -1;
    if (has == 1) report.line("\tconfigured IP address(s)\n");
    if (t->security_zone[0])
        report.line("\tused in the security zone '%s'\n", field_text(t->security_zone, sizeof t->security_zone).c_str());
    // The last argument picks the direction: true looks at destination rulesets, false at source
    // rulesets. The answer is the name of a ruleset, or null when there is none.
    if (const char *rs = nat_ruleset_on(root, d, true)) report.line("\tused in the destination nat ruleset '%s'\n", rs);
    if (const char *rs = nat_ruleset_on(root, d, false)) report.line("\tused in the source nat ruleset %s\n", rs);
    if (static_route_via(root, d)) report.line("\tused in the static route(s)\n");
    if (multipath_route_via(root, d)) report.line("\tit is used in the multipath static route(s)\n");
    if (snmp_host_on(root, d)) report.line("\tused in snmp-server host(s)\n");
    return report.result();
}

// The first VPN in use bound by hand to d, or null.
const ZEXconfig_ipsec_vpn_t *vpn_bound_to(void *root, const ZEXconfig_iface_desc_t &d) {
    // The index is tested before the element is read, so a failed search becomes null and callers
    // need only one test.
    const auto &vpns = as_root(root)->security.ipsec.vpns;
    const int i = ZEXconfig_ipsec_vpns_search_by_bind_interface(&vpns, &d);
    return i < 0 ? nullptr : vpns.element[i];
}
// The first gateway in use bound to d, or null.
const ZEXconfig_ike_gateway_t *gateway_bound_to(void *root, const ZEXconfig_iface_desc_t &d) {
    const auto &gws = as_root(root)->security.ike.gateways;
    const int i = ZEXconfig_ike_gateways_search_gateway_by_bind_interface(&gws, &d);
    return i < 0 ? nullptr : gws.gateways[i];
}
std::string vpn_name(const ZEXconfig_ipsec_vpn_t *v) { return field_text(v->name, sizeof v->name); }

// There are two ways to be bound. A manually keyed VPN names the tunnel itself; an IKE-keyed one
// is reached through its gateway, which names the tunnel. Only the first VPN or gateway each
// search returns is looked at.
bool route_based_bound(void *root, const ZEXconfig_iface_desc_t &d) {
    if (const ZEXconfig_ipsec_vpn_t *v = vpn_bound_to(root, d))
        if (v->enable && v->keing_mode == kKeingManual && v->manual.mode == kRouteBased) return true;
    // Reached also when a VPN is bound directly but is disabled or not manual and route-based. The
    // gateway must be route-based, and the VPN that refers to it must be enabled and IKE-keyed; a
    // gateway on its own is not enough.
    const ZEXconfig_ike_gateway_t *g = gateway_bound_to(root, d);
    if (!g || g->mode != kRouteBased) return false;
    const auto &vpns = as_root(root)->security.ipsec.vpns;
    const int i = ZEXconfig_ipsec_vpns_search_vpn_by_ike_gateway(&vpns, g->name);
    return i >= 0 && vpns.element[i]->enable && vpns.element[i]->keing_mode == kKeingIke;
}

// Each row ties a field to its configuration name and, where there is one, to the check for a new
// value. The description, history-statistic, firewall, netflow and sflow rows have no check here.
// The names mix hyphens and underscores and have to be used exactly as written.
constexpr zex::AttrDecl kAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(V, description), "description"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(V, enable), "enable").with_check(ZEXconfig_check_tunnels_vti_enable).element_switch(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(V, security_zone), "security-zone").with_check(ZEXconfig_check_tunnels_vti_security_zone).reference(),
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(V, vrf_instance), "vrf-instance").with_check(ZEXconfig_check_tunnels_vti_vrf_instance).reference(),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(V, local_address), "local-address").with_check(ZEXconfig_check_tunnels_vti_local_address),
    zex::attr(ZEXOBJ_T_IFACE, ZEX_FIELD(V, local_interface), "local-interface")
        .with_check(ZEXconfig_check_tunnels_vti_local_interface),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(V, remote_address), "remote-address")
        .with_check(ZEXconfig_check_tunnels_vti_remote_address),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(V, ttl), "ttl").dflt(kUnset).with_check(ZEXconfig_check_tunnels_vti_ttl),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(V, load_average), "load-average").with_check(ZEXconfig_check_tunnels_vti_load_average),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(V, history_statistic), "history-statistic"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(V, dscp), "dscp").dflt(kUnset).with_check(ZEXconfig_check_tunnels_vti_dscp),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(V, firewall_disable), "firewall_disable"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(V, netflow_enable), "netflow_enable"),
    zex::enumeration(ZEX_FIELD(V, netflow_direction), "netflow_direction", ZEXconfig_netflow_direction_stringize,
                     ZEXconfig_netflow_direction_parse),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(V, sflow_enable), "sflow_enable"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(V, mtu), "mtu").with_check(ZEXconfig_check_tunnels_vti_mtu),
};
// Both are reached through the tunnel record and get it as their parent in
// ZEXconfig_init_tunnels_vti. The whole-tunnel check looks at them last, through
// check_qos_and_wan.
constexpr zex::ChildDecl kChildren[] = {
    zex::child(ZEX_FIELD(V, qos), "qos", ZEXconfig_interfaces_qos_reflection_init),
    zex::child(ZEX_FIELD(V, wan), "wan", ZEXconfig_interfaces_wan_reflection_init),
};
// The byte-order callback is set on the finished declaration, because zex::map is given only the
// name, the attributes and the children. The function is constexpr, so the result is still a
// compile-time constant.
constexpr zex::NodeDecl vti_decl() {
    zex::NodeDecl d = zex::map("tunnels_vti_ref_init", kAttrs, kChildren);
    d.cb.byte_order = ZEXconfig_tunnels_vti_bswap;
    return d;
}
constexpr zex::NodeDecl kDecl = vti_decl();
// Creation and clearing are callbacks because the slots hold pointers: create has to supply the
// record behind a slot, and clear has to release it. The compare callback gives the order by
// tunnel number that the sorted-list searches depend on.
constexpr zex::NodeDecl kListDecl = zex::list(
    "tunnels_vtis_ref_init", ZEXobject_kind_plist_nosearch, ZEXCONFIG_TUNNELS_VTIS_CNT,
    zex::ElementDecl{sizeof(V), ZEXconfig_tunnels_vti_reflection_init, ZEXconfig_tunnels_vti_name_get,
                     ZEXconfig_tunnels_vti_name_set, ZEXconfig_tunnels_vti_default_get},
    zex::Callbacks{.names_get = ZEXconfig_tunnels_vtis_names_get,
                   .compare = ZEXconfig_tunnels_vtis_compare,
                   .create = ZEXconfig_tunnels_vtis_create,
                   .alloc = ZEXconfig_tunnels_vtis_alloc,
                   .clear = ZEXconfig_tunnels_vtis_clear});

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(tunnels_vtis, kListDecl)
ZEX_REFLECTION_INIT(tunnels_vti, kDecl)

int ZEXconfig_tunnels_vti_bswap(void *o, int order) {
    // The index is reversed unless the order is big-endian: 0x00000001 becomes 0x01000000. A
    // second call restores it, so the conversion must run exactly once in each direction. A null
    // record is accepted and ignored.
    if (o && order != ZEXOBJECT_BYTE_ORDER_BIG) set_index(o, __builtin_bswap32(index_of(o)));
    return 0;
}

void ZEXconfig_init_tunnels_vti(void *o, void *parent) {
    // When the header step answers no, the function stops before it writes any field.
    if (!init_head(o, parent, ZEXconfig_type__tunnels_vti, ZEXconfig_tunnels_vti_reflection_init, __func__, __LINE__)) return;
    V *t = as_tunnel(o);
    // A fresh tunnel starts switched off, so the whole-tunnel check lets it pass while its
    // addresses and its VPN are still being filled in.
    t->enable = 0;
    t->description[0] = t->vrf_instance[0] = t->security_zone[0] = 0;
    network_ip_address_init(&t->local_address);
    network_ip_address_init(&t->remote_address);
    t->local_interface = ZEXconfig_iface_desc_none;
    t->ttl = t->dscp = 0xFFFFFFFFu;
    t->mtu = ZEXCONFIG_MTU_STANDARD;
    t->firewall_disable = t->netflow_enable = t->sflow_enable = t->history_statistic = 0;
    t->netflow_direction = 3;
    t->load_average = ZEXCONFIG_LOAD_AVERAGE_INITIAL;
    // Both get the tunnel as their parent, so they are set up after its own header.
    ZEXconfig_init_interfaces_qos(t->qos, t);
    ZEXconfig_init_interfaces_wan(t->wan, t);
}

void ZEXconfig_init_tunnels_vtis(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__tunnels_vtis, ZEXconfig_tunnels_vtis_reflection_init, __func__, __LINE__))
        return;
    // The list itself counts as in use even while it holds no tunnel.
    ZEXobject_set_in_use(&static_cast<VL *>(o)->hdr, 1);
    // The elements the slots pointed to are not freed here: their owner is
    // the list's clear callback.
    memset(static_cast<VL *>(o)->element, 0, sizeof static_cast<VL *>(o)->element);
}

void *ZEXconfig_tunnels_vti_default_get(void) {
    // The record is built at the first call and shared by later ones. A write through the returned
    // pointer would change the defaults for every later reader.
    static V *rec = zex::og::default_record<V>(ZEXconfig_init_tunnels_vti);
    return rec;
}

const char *ZEXconfig_tunnels_vti_name_get(const void *o) {
    // The buffer is shared between calls, so a returned name lasts only until the next call; copy
    // it before asking for another.
    static char buf[ZEXCONFIG_IFACE_NAME_SIZE];
    return name_get(kVti, o, buf, __func__);
}
int ZEXconfig_tunnels_vti_name_set(void *o, const char *name) { return name_set(kVti, o, name, __func__); }

int ZEXconfig_tunnels_vtis_compare(const void *a, const void *b) {
    // The unsigned difference is read as signed, which gives the order without a branch: index 4
    // against 9 wraps to 0xFFFFFFFB, which is -5, so 4 sorts first. This holds while the indexes
    // are less than 2^31 apart.
    return static_cast<int32_t>(index_of(a) - index_of(b));
}

// Only answers a slot number and changes nothing. An empty slot and a slot with an unused record
// both count as free; -1 means the list is full.
int ZEXconfig_tunnels_vtis_alloc(void *list, const char *, void *, ZEXobject_error_description *) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    for (uint32_t i = 0; i < ZEXCONFIG_TUNNELS_VTIS_CNT; ++i)
        if (!counts(slot_element(static_cast<VL *>(list), i))) return static_cast<int>(i);
    return -1;
}

int ZEXconfig_tunnels_vtis_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_tunnels_vtis_create";
    // All four pointers are required, the error description included, because the refusals below
    // write to it.
    if (!zex::given(kFn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    VL *l = static_cast<VL *>(list);
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_parse_desc_try(name, &d) != 0) return zex::err::write(err, "wrong tunnel format: '%s'", name), -1;
    // A free slot is looked for before the IP interface is created, so a full list is refused
    // without leaving an IP interface behind that has no tunnel.
    int idx = ZEXobject_SORTED_LIST_search_first_free_element_idx(list);
    if (idx < 0 || idx >= static_cast<int>(ZEXCONFIG_TUNNELS_VTIS_CNT))
        return zex::err::replace(err, "Maximum number of tunnels vtis: %d, delete some first", ZEXCONFIG_TUNNELS_VTIS_CNT), -1;
    // Each tunnel needs an entry in the IP interface table, which other checks find again through
    // the descriptor. A negative answer is reported as that table being full, and the tunnel list
    // is still untouched at this point.
    if (ZEXconfig_ip_ifaces_create_iface_by_desc(&as_root(root)->ip_interfaces.ifaces, &d) < 0) {
        char n[ZEXCONFIG_IFACE_NAME_SIZE];
        return zex::err::replace(err, "check 'tunnel': can't create %s (no free ip interfaces)", zex::iface::name_of(d, n)), -1;
    }
    // The load names the element in the slot answered here and does not
    // sort the list afterwards: the free record is moved to the tunnel's
    // place in the order, so the tunnels in use stay together from slot 0.
    const int pos = ZEXobject_SORTED_LIST_insert_fast(list, name);
    // A negative position keeps the first free slot found above. Otherwise the sorted place wins:
    // with vti 1 and vti 3 in slots 0 and 1, vti 2 belongs in slot 1, not in free slot 2.
    if (pos >= 0) idx = pos;
    V *t = slot_element(l, static_cast<uint32_t>(idx));
    // A free slot may still point to a record, which is then used again. Only an empty slot gets
    // new memory, and only new memory is given its initial values here.
    if (!t) {
        t = static_cast<V *>(ZEXobject_element_zalloc(sizeof(V)));
        if (!zex::given(
                kFn, __LINE__, {{t, "cfg->element[idx]"}})) {
            return log_err("<%s> can't malloc memory", kFn);
        }
        const auto p = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(t));
        memcpy(&l->element[idx], &p, sizeof p);
        ZEXconfig_init_tunnels_vti(t, l);
    }
    // Comes after the initialisation, which works on the same header. From here on the scans see
    // the tunnel, even though it may not have its number yet.
    ZEXobject_set_in_use(&t->hdr, 1);
    return idx;
}

int ZEXconfig_tunnels_vtis_clear(void *list, uint32_t idx) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}})) return -1;
    VL *l = static_cast<VL *>(list);
    // An index outside the list is turned into null, so it is refused by the same test as an empty
    // slot and the array is never read beyond its end.
    V *t = idx < ZEXCONFIG_TUNNELS_VTIS_CNT ? slot_element(l, idx) : nullptr;
    if (!zex::given(__func__, __LINE__, {{t, "cfg->element[idx]"}})) return -1;
    // The record goes back to the heap and the slot is zeroed straight after, so no later scan can
    // follow the old pointer. The slots behind it do not move up here, and check_combination stops
    // at the first free slot, so the order has to be closed again before that check runs.
    free(t);
    memset(&l->element[idx], 0, sizeof l->element[idx]);
    return 0;
}

int ZEXconfig_tunnels_vtis_search_vti_by_desc(const void *list, const ZEXconfig_iface_desc_t *desc) {
    if (!zex::given(__func__, __LINE__, {{list, "vtis"}, {desc, "desc"}})) return -1;
    // A descriptor of another kind names no VTI, whatever its number.
    if (!ZEXconfig_iface_desc_is_vti(desc)) return -1;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    // The sorted list is searched by name, so the descriptor is first turned into the interface
    // text. Failure to make the text is answered like "not found".
    if (ZEXconfig_iface_stringize_desc(desc, 0, name, sizeof name) != 0) return -1;
    const int i = ZEXobject_SORTED_LIST_search_element_idx(list, name, nullptr);
    if (i < 0 || i >= static_cast<int>(ZEXCONFIG_TUNNELS_VTIS_CNT)) return -1;
    // A match by name is not enough: a slot whose record is not in use is reported as absent.
    // Callers cannot tell absence from a bad argument, since both give -1.
    return counts(slot_element(static_cast<const VL *>(list), static_cast<uint32_t>(i))) ? i : -1;
}

int ZEXconfig_tunnels_vtis_names_get(void *, void *list, const char *, char **buff, uint32_t *size, uint32_t *curr) {
    if (!zex::given(__func__, __LINE__,
                    {{list, "o"}, {buff, "buff_str"}, {size, "buff_size"}, {curr, "buff_curr_size"}}))
        return -1;
    for (uint32_t i = 0; i < ZEXCONFIG_TUNNELS_VTIS_CNT; ++i) {
        const V *t = slot_element(static_cast<VL *>(list), i);
        // ZEXconfig_tunnels_vtis_create marks an element in use before it is named, so an element
        // without a number can turn up here and is left out. Free slots are skipped rather than
        // ending the scan, so a gap does not cut the list short.
        if (!counts(t) || t->idx == kNoIdx) continue;
        if (add_number(static_cast<long long>(t->idx) + 1, buff, size, curr, __func__) != 0) return -1;
    }
    return 0;
}

int ZEXconfig_tunnels_vti_default(void *o, void *root, ZEXobject_error_description *err, uint32_t flags) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        static constexpr const char *kFn = "ZEXconfig_tunnels_vti_default";
        if (!zex::given(kFn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
        V *t = as_tunnel(o);
        // The type in the header is compared before any other field is used, so a record of
        // another kind is refused and left unchanged.
        if (t->hdr.type != ZEXconfig_type__tunnels_vti) return -1;
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        if (ZEXconfig_iface_vti_to_desc(t->idx, &d) != 0) {
            log_err("<%s> ZEXconfig_iface_vti_to_desc failed", kFn);
            return zex::err::write(err, "internal error"), -1;
        }
        const int n = number(t);
        // A tunnel is reset only when nothing refers to it. The VPN, the gateway and the static
        // routes are asked first, then the rules in reset_refusals; the first hit writes its
        // message and leaves the tunnel as it was.
        if (const ZEXconfig_ipsec_vpn_t *v = vpn_bound_to(root, d))
            return zex::err::write(err, "tunnel VTI %d is being used in IPsec vpn '%s'", static_cast<int>(d.number),
                                   vpn_name(v).c_str()),
                   -1;
        if (const ZEXconfig_ike_gateway_t *g = gateway_bound_to(root, d))
            return zex::err::write(err, "tunnel VTI %d is being used in IKE gateway '%s'", static_cast<int>(d.number),
                                   field_text(g->name, sizeof g->name).c_str()),
                   -1;
        if (ZEXconfig_routing_static_route_search_by_iface_desc(&as_root(root)->routing.static_routes, &d) != -1)
            return zex::err::write(err, "tunnel vti %d used in static route(s)", n), -1;
        if (reset_refusals(root, d, "tunnel vti %d", " ", n, zex::err::write, err) != 0) return -1;
        // Read before the reset, because the reset initialises the header that holds this pointer.
        void *parent = t->hdr.parent;
        if (remove_and_reinit(t, root, d, err, ZEXconfig_init_tunnels_vti, kFn) != 0) return -1;
        // Bit 1 of the flags asks for the list to be put back in order: 3 sorts, 1 does not.
        // Sorting moves elements between slots, so slot numbers obtained before the call may no
        // longer fit.
        if ((flags & 2) && parent) ZEXobject_list_sort(parent);
        return 0;
    });
}

int ZEXconfig_tunnels_vtis_default(void *list, void *root, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{list, "o"}, {root, "root"}, {err, "err"}})) return -1;
    VL *l = static_cast<VL *>(list);
    if (l->hdr.type != ZEXconfig_type__tunnels_vtis) return -1;
    // Walking from the last slot down keeps the remaining tunnels together from slot 0 without
    // sorting after each reset. The walk ends at the first refusal: if slot 4 is refused, the
    // tunnels in the slots above it have already been reset.
    for (int i = ZEXCONFIG_TUNNELS_VTIS_CNT - 1; i >= 0; --i) {
        V *t = slot_element(l, static_cast<uint32_t>(i));
        if (counts(t) && ZEXconfig_tunnels_vti_default(t, root, err, 1) != 0) return -1;
    }
    // Reached only when every tunnel in use has been reset; the list header and the slots then
    // return to their initial state.
    zex::iface::reinit(l, ZEXconfig_init_tunnels_vtis);
    return 0;
}

// ---- attribute checks ----------------------------------------------------------

int ZEXconfig_check_tunnels_vti_load_average(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err) {
    // A positive answer ends the check as passed, a negative one as failed, and zero goes on to
    // the value. The mtu, dscp, ttl, zone, address and interface checks read it the same way; the
    // enable check has work of its own for the positive case.
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    return check_load_average(value, size, "check 'load-average': value has wrong size",
                              "check 'load-average': value is invalid. The correct value in range %d-%d", zex::err::write, err);
}

int ZEXconfig_check_tunnels_vti_mtu(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    const int n = number(as_tunnel(o));
    // The width is tested before the copy below, which would otherwise read past a shorter value.
    if (size != sizeof(uint32_t)) return zex::err::write(err, kMtu.wrong_size, n), -1;
    uint32_t v;
    // The value arrives as a bare pointer, so it is copied out instead of being read through a
    // cast, which would need suitable alignment.
    memcpy(&v, value, sizeof v);
    if (v < ZEXCONFIG_MTU_MIN || v > ZEXCONFIG_MTU_MAX) return zex::err::write(err, kMtu.invalid, n, ZEXCONFIG_MTU_MIN, ZEXCONFIG_MTU_MAX), -1;
    // The jumbo-frames rule is the shared one; its text carries the number.
    char who[16];
    // The shared rule prints its subject with %s, so the number is passed as text. Sixteen bytes
    // hold any 32-bit int with its sign and the closing zero.
    snprintf(who, sizeof who, "%d", n);
    // Width and fixed bounds have been tested above with this tunnel's own texts, which is why the
    // range texts passed here are bare placeholders. What this call adds is the limit that depends
    // on the system's jumbo-frames setting.
    return check_mtu(root, value, size, who, RangeTexts{"%s", "%s"},
                     "check vti %s 'mtu': Cannot set MTU larger than %d, please enable system jumbo-frames first", zex::err::write,
                     err);
}

int ZEXconfig_check_tunnels_vti_dscp(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    const int n = number(as_tunnel(o));
    if (size != sizeof(uint32_t)) return zex::err::write(err, kDscp.wrong_size, n), -1;
    uint32_t v;
    memcpy(&v, value, sizeof v);
    // DSCP is a six-bit field, so 63 passes and 64 is refused. Zero is a valid code point and
    // needs no lower bound.
    if (v >= 64) return zex::err::write(err, kDscp.invalid, n, 0, 63), -1;
    return 0;
}

int ZEXconfig_check_tunnels_vti_ttl(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    const int n = number(as_tunnel(o));
    if (size != sizeof(uint32_t)) return zex::err::write(err, kTtl.wrong_size, n), -1;
    uint32_t v;
    memcpy(&v, value, sizeof v);
    // The TTL is one byte on the wire, and a packet sent with 0 could not be forwarded, so 1 and
    // 255 are the outermost values accepted. The unset pattern is refused here as well.
    if (v < 1 || v > 255) return zex::err::write(err, kTtl.invalid, n, 1, 255), -1;
    return 0;
}

int ZEXconfig_check_tunnels_vti_security_zone(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    const V *t = as_tunnel(o);
    ZEXconfig_iface_desc_t d;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    // The shared zone rule names its subject by interface text, not by number, so the name has to
    // be made first.
    if (!name_of(kVti, t->idx, d, name, __func__)) return zex::err::append(err, "internal error"), -1;
    return check_security_zone(root, value, size, name, t->vrf_instance, false, err);
}

int ZEXconfig_check_tunnels_vti_local_address(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = check_prologue("ZEXconfig_check_tunnels_vti_local_address", root, o, value, size, err)) return p > 0 ? 0 : -1;
        V *t = as_tunnel(o);
        const int n = number(t);
        if (size != kAddrSize) return zex::err::write(err, "check vti %d 'local address': address have wrong size", n), -1;
        network_ip_address_t a;
        memcpy(&a, value, sizeof a);
        // The order matters: an address that is not set is refused before bad_endpoint sorts it
        // into a class, so that case gets its own message.
        if (!addr_set(a)) return zex::err::write(err, "check vti %d 'local address': address is invalid", n), -1;
        if (const char *why = bad_endpoint(a)) return zex::err::write(err, "check vti %d 'local address': %s", n, why), -1;
        // The two forms of local end exclude each other, and the local-interface check holds the
        // mirror of this rule. To change from one form to the other, the first has to be cleared
        // before the second is set.
        if (desc_set(t->local_interface))
            return zex::err::append(err,
                                    "check vti '%d' 'local address': impossible to use 'local address' and 'local interface' at the "
                                    "same time",
                                    n),
                   -1;
        ZEXconfig_iface_desc_t d;
        if (!desc_of(kVti, t->idx, d, "ZEXconfig_check_tunnels_vti_local_address")) return -1;
        // The descriptor is that of the tunnel itself. An address assigned inside the tunnel
        // cannot also be the outer end that carries it, so an answer of 0, meaning the address is
        // there, leads to a refusal.
        const int none = addr_noexist_by_desc(ZEXobject_get_all_units_set(), root, d, a, "ZEXconfig_check_tunnels_vti_local_address");
        if (none == -1) return ZEXlog_is_eq("ZEXconfig_check_tunnels_vti_local_address", __LINE__, "rc", none, -1), -1;
        if (none == 0) return zex::err::replace(err, "check vti %d 'local address': cannot set ip address of the same tunnel", n), -1;
        if (same_addr(t->remote_address, a))
            return zex::err::write(err, "check vti %d 'local address': local and remote addresses can not be the same", n), -1;
        // The stored interface is known to be unset at this point, so the combination is judged on
        // the proposed address.
        return check_combination(root, t, t->local_interface, a, t->remote_address, err);
    });
}

int ZEXconfig_check_tunnels_vti_remote_address(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = check_prologue("ZEXconfig_check_tunnels_vti_remote_address", root, o, value, size, err)) return p > 0 ? 0 : -1;
        const V *t = as_tunnel(o);
        const int n = number(t);
        if (size != kAddrSize) return zex::err::write(err, "check vti %d 'remote address': address have wrong size", n), -1;
        network_ip_address_t a;
        memcpy(&a, value, sizeof a);
        // The first reason found is kept and the later tests are skipped once there is one, so a
        // single message is written. bad_endpoint sees only an address that is set.
        const char *why = !addr_set(a) ? "address is invalid" : bad_endpoint(a);
        if (!why && same_addr(t->local_address, a)) why = "remote and local addresses can not be the same";
        if (why) return zex::err::write(err, "check vti %d 'remote address': %s", n, why), -1;
        // The stored local end is used, whichever form it has. While neither form is set this
        // passes, so the remote address can be configured first.
        return check_combination(root, t, t->local_interface, t->local_address, a, err);
    });
}

int ZEXconfig_check_tunnels_vti_local_interface(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = check_prologue("ZEXconfig_check_tunnels_vti_local_interface", root, o, value, size, err)) return p > 0 ? 0 : -1;
        const V *t = as_tunnel(o);
        // The mirror of the rule in the local-address check, needed because either attribute can
        // be the one set second.
        if (addr_set(t->local_address))
            return zex::err::append(err,
                                    "check vti '%d' 'local interface': impossible to use 'local address' and 'local interface' at "
                                    "the same time",
                                    number(t)),
                   -1;
        // A value of another width names no interface: the rule runs on "none".
        ZEXconfig_iface_desc_t l = ZEXconfig_iface_desc_none;
        if (size == sizeof l) memcpy(&l, value, sizeof l);
        // The proposed interface stands in for the stored one, so a clash is found before the
        // value is saved.
        return check_combination(root, t, l, t->local_address, t->remote_address, err);
    });
}

int ZEXconfig_check_tunnels_vti_vrf_instance(void *root, void *o, const void *value, uint32_t size,
                                             ZEXobject_error_description *err) {
    // The record may still be null here, because this check leaves the argument tests to
    // check_vrf_instance. The conditional expressions guard the reads, and sizeof does not
    // evaluate its operand, so it needs no guard. vti_vrf_guard goes along as the rule that lists
    // what blocks a change.
    const V *t = as_tunnel(o);
    return check_vrf_instance(root, o, value, size, t ? t->vrf_instance : "", sizeof t->vrf_instance,
                              t ? ZEXconfig_tunnels_vti_name_get(t) : nullptr, "check tunnel %s: VRF '%s' not exist", true,
                              vti_vrf_guard, err, __func__, zex::err::append);
}

int ZEXconfig_check_tunnels_vti_enable(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int p = check_prologue(__func__, root, o, value, size, err);
    if (p < 0) return -1;
    V *t = as_tunnel(o);
    // The positive case is not simply a pass here: it runs the rule that looks for an IKE gateway
    // still using this tunnel as its local interface.
    if (p > 0) {
        ZEXconfig_iface_desc_t d;
        if (!desc_of(kVti, t->idx, d, __func__)) return -1;
        return check_disable_ike(root, d, "check enable: Interface '%s' used on IKE gateway '%s' as local interface", err, __func__);
    }
    // Enabling runs the stored values through their own checks again, since the rules also depend
    // on other tunnels and on system settings that may have changed since the values were set. The
    // remote address is thereby mandatory. The local end is left to ZEXconfig_check_tunnels_vti.
    if (ZEXconfig_check_tunnels_vti_remote_address(root, t, &t->remote_address, kAddrSize, err) ||
        ZEXconfig_check_tunnels_vti_mtu(root, t, &t->mtu, sizeof t->mtu, err))
        return -1;
    // A tunnel may be enabled without a security zone, so an empty name skips the check instead of
    // failing it.
    if (t->security_zone[0] && ZEXconfig_check_tunnels_vti_security_zone(root, t, t->security_zone, sizeof t->security_zone, err))
        return -1;
    return 0;
}

}  // extern "C"

namespace {

// The local-interface rules of the whole-tunnel check.
int check_local_interface_on_commit(ZEXconfig_root_t *root, const V *t, ZEXobject_error_description *err) {
    // The caller must have made sure that the local interface is set. The rules run from the
    // interface's place in the cluster, through its IP settings and VRF, to the presence of an
    // address; each relies on the ones before it.
    static constexpr const char *kFn = "ZEXconfig_check_tunnels_vti_local_interface_on_commit";
    const int n = number(t);
    const ZEXconfig_iface_desc_t &l = t->local_interface;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    zex::iface::name_of(l, name);
    // With a cluster, an interface in a unit's slot is accepted only if its unit is left
    // unspecified. Without one, the interface has to belong to the local unit. The same
    // configuration can therefore pass or fail depending on the cluster switch.
    if (root->cluster.enable == 1) {
        if (ZEXconfig_iface_desc_is_unit_slot(&l) && !ZEXconfig_iface_desc_unit_is_unspec(&l))
            return zex::err::append(err, "check vti '%d': you cannot use the %s interface %s as local interface when cluster is enabled",
                                    n, ZEXconfig_iface_desc_is_trunk_any(&l) ? "U/N" : "U/S/P", name),
                   -1;
    } else if (!ZEXconfig_iface_desc_unit_is_local(&l)) {
        return zex::err::append(err, "check vti '%d': you cannot use non-local interfaces %s as local interface when cluster is disabled",
                                n, name),
               -1;
    }
    const ZEXconfig_ip_iface_t *ip = ip_slot(root, l);
    char vrf[32] = {0};
    // The null test comes first because `ip` is read further down. A failed VRF lookup gets the
    // same message, so `vrf` is compared only after it has been filled.
    if (!ip || ZEXconfig_get_vrf_instance_name_by_desc(root, &l, vrf, sizeof vrf) != 0)
        return zex::err::append(err, "check vti %d: no ip interface settings were found for the given 'local interface'", n), -1;
    if (!lh_netns_eq(vrf, vrf_of(t).c_str()))
        return zex::err::append(err, "check vti %d: local interface are included in different VRF instances", n), -1;
    // These interfaces can receive their address at run time, so the lack of a static one is no
    // reason to refuse them.
    if (ip->dhcp_client.enable == 1 || ZEXconfig_iface_desc_is_ppp_interface(&l)) return 0;
    zex_units_t missing = 0;
    // The answer has three states: -1 is a failure, 0 means no address, and anything else passes.
    // `missing` collects the units concerned, which are added to the message.
    const int any = ZEXconfig_static_addrs_any_addr_exist(ZEXconfig_get_active_units_set(root), ip, 1, &missing);
    if (any == -1) return ZEXlog_is_eq(kFn, __LINE__, "addr_exist", any, -1), -1;
    if (any == 0) {
        zex::err::append(err, "check vti %d: no dynamic or static address is set for the given 'local interface'", n);
        zex::err::add_units(err, missing);
        return -1;
    }
    return 0;
}

}  // namespace

extern "C" {

int ZEXconfig_check_tunnels_vti(ZEXconfigs *cfgs, uint32_t index, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        static constexpr const char *kFn = "ZEXconfig_check_tunnels_vti";
        // Works on the candidate configuration, in this order: the enable rules, the route-based
        // VPN, the local end, then QoS and WAN. The first failure ends it, so later problems show
        // up only once the earlier ones are solved.
        if (!zex::given(kFn, __LINE__, {{cfgs, "cfgs"}, {err, "err"}})) return -1;
        if (index >= ZEXCONFIG_TUNNELS_VTIS_CNT)
            return ZEXlog_out_of_range(kFn, __LINE__, "vti_idx", 0, index, ZEXCONFIG_TUNNELS_VTIS_CNT - 1), -1;
        ZEXconfig_root_t *root = &cfgs->candidate;
        V *t = slot_element(&root->tunnels.vtis, index);
        // A free slot or a disabled tunnel passes at once, so an unfinished tunnel does not block
        // the configuration as long as it stays off.
        if (!counts(t) || !t->enable) return 0;
        if (ZEXconfig_check_tunnels_vti_enable(root, t, &t->enable, sizeof t->enable, err) != 0)
            return log_dbg("<%s> ZEXconfig_check_tunnels_vti_enable failed", kFn);
        const int n = number(t);
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        const bool have_desc = ZEXconfig_iface_vti_to_desc(t->idx, &d) == 0;
        // The descriptor is tested first so that the VPN search does not run on an empty one. Both
        // cases give the same message.
        if (!have_desc || !route_based_bound(root, d))
            return zex::err::append(err, "check vti %d: cannot be enabled without an associated route-based IPsec VPN", n), -1;
        if (addr_set(t->local_address)) {
            // The attribute check runs again because the interfaces and the other tunnels may have
            // changed since the address was set.
            if (ZEXconfig_check_tunnels_vti_local_address(root, t, &t->local_address, kAddrSize, err) != 0) return -1;
            zex_units_t missing = 0;
            const std::string vrf = vrf_of(t);
            const network_ip_address_t local = t->local_address;
            // The address must exist on an interface in the tunnel's own VRF. Zero means it was
            // found on none, and `missing` then names the units for the message; -1 is a failure
            // of the lookup itself.
            const int assigned = zex::tunnels::local_address_assigned(root, local, vrf.c_str(), &missing);
            if (assigned == -1) return ZEXlog_is_eq(kFn, __LINE__, "is_assigned", assigned, -1), -1;
            if (assigned == 0) {
                zex::err::append(err, "check vti %d 'local address': address is not present in any of the interfaces", n);
                // The message names the VRF only when it is not the default one.
                if (!lh_netns_is_default(vrf.c_str())) zex::err::append(err, " in the VRF %s", vrf.c_str());
                zex::err::add_units(err, missing);
                return -1;
            }
        } else if (!desc_set(t->local_interface)) {
            return zex::err::write(err, "check vti %d: specify a local address", n), -1;
        } else if (check_local_interface_on_commit(root, t, err) != 0) {
            return -1;
        }
        return check_qos_and_wan(cfgs, t, t->qos, t->wan, err);
    });
}

// Answers 1 at the first tunnel of the VRF, 0 when there is none and -1 on failure. Whether a
// tunnel is enabled plays no part: a disabled one still refers to the VRF and counts as a user.
int ZEXconfig_vrf_users_vtis(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!zex::given("ZEXconfig_vrf_users_vtis", __LINE__, {{root, "root"}, {vrf, "vrf"}, {user, "user"}})) return -1;
        const VL *l = &static_cast<const ZEXconfig_root_t *>(root)->tunnels.vtis;
        for (uint32_t i = 0; i < ZEXCONFIG_TUNNELS_VTIS_CNT; ++i) {
            const V *t = slot_element(l, i);
            // Skips a free slot instead of stopping there, so this scan, unlike check_combination,
            // does not depend on the tunnels standing together.
            if (!counts(t)) continue;
            const std::string v = vrf_of(t);
            if (!lh_netns_eq(v.c_str(), vrf)) continue;
            ZEXconfig_iface_desc_t d;
            char name[ZEXCONFIG_IFACE_NAME_SIZE];
            // The name is made before anything is written, so `user` is changed only when the
            // answer is 1.
            if (!name_of(kVti, t->idx, d, name, "ZEXconfig_vrf_users_vtis")) return -1;
            // Reports the VRF name as the tunnel stores it, which lh_netns_eq may accept even if
            // it is not spelled like `vrf`. Both texts are cut to the size of their fields and
            // always end with a zero.
            snprintf(user->vrf, sizeof user->vrf, "%s", v.c_str());
            snprintf(user->text[0], sizeof user->text[0], "%s", name);
            return 1;
        }
        return 0;
    });
}

}  // extern "C"
