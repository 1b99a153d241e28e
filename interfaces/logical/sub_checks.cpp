// Validators of sub-interfaces and Q-in-Q sub-interfaces: the attribute
// checks, the VRF-change blockers, the MTU rules between a parent, its
// sub-interfaces and their Q-in-Q children, and the element checks of the
// interfaces area check. The two kinds are twins: one template per rule,
// with the differences stated where they fall.
#include <algorithm>
#include <type_traits>

#include "core/node_read.hpp"
#include "error_record.hpp"
#include "core/iface_rules.hpp"
#include "lh.h"
#include "slots.hpp"
#include "subs_internal.hpp"
#include "zexconfig/mtu.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig/switching.h"
#include "zexconfig/vrfs.h"
#include "zexconfig/nat.h"
#include "zexconfig/qos.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/services_dhcp_dns.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/switching.h"
#include "zexconfig/routing_igp.h"
#include "core/vrf_kept.hpp"
#include "core/mtu_range.hpp"
#include "boundary.hpp"

using namespace zex::subs;
using S = ZEXconfig_interfaces_sub_t;
using Q = ZEXconfig_interfaces_qinq_t;


namespace {

// Marks an unset bridge group or track number. It is accepted as "nothing configured" before a
// lookup, so it must not be used as a real number for either.
constexpr uint32_t kNone = 0xFFFFFFFFu;

// Selects at compile time the few steps in which the twins differ: the text clearing and the child
// test of bridge_group, and the start value wan_step hands on.
template <class E>
constexpr bool kIsSub = std::is_same_v<E, S>;

// The opening rules of the attribute checks (1 accepts a removal at once)
// are the ports' own.
using zex::iface::check_prologue;
// Copies the bytes out because the caller's pointer is untyped and may not be aligned for a 32-bit
// read. It reads four bytes whatever the caller holds, so the size has to be tested first, with
// is_u32 or an equal test.
uint32_t u32_of(const void *value) {
    uint32_t v;
    memcpy(&v, value, sizeof v);
    return v;
}
// A 32-bit value given with another width is a caller's mistake: reading
// four bytes of it would run past what the caller handed over.
bool is_u32(const char *fn, uint32_t size) {
    if (size == sizeof(uint32_t)) return true;
    ZEXlog_out_of_range(fn, __LINE__, "size", sizeof(uint32_t), size, sizeof(uint32_t));
    return false;
}
// Logs and answers -1 so that a caller can fail in one statement. The error text is left alone: a
// descriptor that cannot be named is an internal failure, not a refusal with a reason for the
// user.
int name_failed(const char *fn) {
    ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed", fn);
    return -1;
}
// The answer can be null, and callers treat that differently: vrf_blocker skips its IP lines,
// while the MTU checks and bridge_group fail.
ZEXconfig_ip_iface_t *ip_of(void *root, const ZEXconfig_iface_desc_t &d) { return ZEXconfig_ip_iface_get_by_desc(root, &d); }

int load_average(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    // A nonzero answer ends the check here. Below 0 it becomes -1, and above 0 it becomes 0, so a
    // removal passes without its absent value being read. The other checks that open this way
    // follow the same rule.
    const int pro = check_prologue(fn, root, o, value, size, err);
    if (pro) return pro < 0 ? -1 : 0;
    return zex::logical::check_load_average(value, size, err);
}

// The interface must not be the local interface of an active IKE gateway;
// the gateways are walked from the first slot to the first gap.
template <class E>
int shutdown(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    const int pro = check_prologue(fn, root, o, value, size, err);
    if (pro) return pro < 0 ? -1 : 0;
    const E *e = static_cast<const E *>(o);
    const ZEXconfig_ike_gateway_t *g = zex::iface::ike_gateway_assigning(root, e->iface);
    if (!g) return 0;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!name_of(e->iface, name)) return name_failed(fn);
    // The name is printed with the field's width as a limit because it may fill the field without
    // a closing zero. The comma operator writes the text first and then gives -1 as the result, a
    // form the later refusals share.
    return zex::err::replace(err, "check shutdown: Interface '%s' used on IKE gateway '%.*s' as local interface", name,
               static_cast<int>(sizeof g->name), g->name), -1;
}

// Tests run from the value outward: the zone must be named, exist, lie in the interface's own VRF,
// and the interface must not be a bridge member. The first rule that fails replaces the error
// text, so one reason is reported at a time.
template <class E>
int security_zone(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    const int pro = check_prologue(fn, root, o, value, size, err);
    if (pro) return pro < 0 ? -1 : 0;
    const E *e = static_cast<const E *>(o);
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!name_of(e->iface, name)) return name_failed(fn);
    // One zeroed byte more than the field, so a zone name that fills the whole field still ends in
    // a zero. The copy is limited by both the given size and the field's width.
    char zone[sizeof e->security_zone + 1] = {};
    memcpy(zone, value, std::min<size_t>(size, sizeof e->security_zone));
    zone[strnlen(zone, sizeof e->security_zone)] = 0;
    if (!zone[0]) return zex::err::replace(err, "check %s 'security-zone': security zone is not specified", name), -1;
    auto *r = as_root(root);
    const int zi = ZEXconfig_security_zones_search(&r->security.zones, zone, root, nullptr);
    if (zi < 0 || zi >= ZEXCONFIG_SECURITY_ZONES_CNT)
        return zex::err::replace(err, "check %s 'security-zone': specified security zone '%s' does not exist", name, zone), -1;
    // The index is used directly on the fixed array, which is why both its lower and its upper
    // bound are tested above.
    const auto &z = r->security.zones.element[zi];
    // Both names are fixed fields that may fill their width without an end.
    const std::string zvrf = zex::iface::text_of(z.vrf_instance, sizeof z.vrf_instance, sizeof z.vrf_instance);
    const std::string own = zex::iface::text_of(e->vrf, sizeof e->vrf, sizeof e->vrf);
    if (!lh_netns_eq(zvrf.c_str(), own.c_str())) {
        // The wording depends on where the interface is. With the interface in the global VRF and
        // the zone in "blue", the text says the zone "is included in the VRF 'blue'"; with the
        // interface in "red", it says the zone "does not exist in the VRF 'red'".
        const bool global = lh_netns_is_default(own.c_str());
        return zex::err::replace(err, "check %s 'security-zone': specified security zone '%s' %s in the VRF '%s'", name, zone,
                   global ? "is included" : "does not exist", global ? zvrf.c_str() : own.c_str()), -1;
    }
    // The counterpart of the zone test in bridge_group. Together they keep zone membership and
    // bridge membership apart whichever of the two is set first, so change them together.
    if (e->bridge_group != kNone)
        return zex::err::replace(err, "check %s 'security-zone': adding bridge member in security zone is not allowed", name), -1;
    return 0;
}

using zex::iface::nat_ruleset_on;

// Every use that ties the interface to its VRF, one line each after the
// header; -1 when some line follows it.
template <class E>
int vrf_blocker(void *root, const E *e, ZEXobject_error_description *err, const char *fn) {
    if (!zex::given(fn, __LINE__, {{root, "root"}, {e, "o"}, {err, "err"}})) return -1;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!name_of(e->iface, name)) return name_failed(fn);
    const ZEXconfig_iface_desc_t &d = e->iface;
    // Old text is dropped before the header opens, so the list of blockers starts from an empty
    // description. From here on lines are appended rather than replaced, because the user should
    // see the whole list at once.
    zex::err::clear_text(err);
    zex::err::Header header(err);
    header.open("check interface %s: can not change VRF instance on interface because:\n", name);
    // An interface without an IP record skips the address, routing protocol and DHCP lines, but
    // the zone, NAT, route, neighbour and SNMP uses below are still looked up.
    if (const ZEXconfig_ip_iface_t *ip = ip_of(root, d)) {
        Units units = 0;
        // The question is put in the negative: below 0 the lookup failed, 0 means an address is
        // configured, and above 0 there is none. That is why the line is added on !none.
        const int none = ZEXconfig_static_addrs_no_addr_exist(ZEXobject_get_all_units_set(), ip, 3, &units);
        if (none < 0) return ZEXlog_is_eq(fn, __LINE__, "result", none, -1), -1;
        if (!none) zex::err::append(err, "\tconfigured IP address(s)\n");
        // IPv4 goes first, then IPv6, so the OSPF line comes before the OSPFv3 line. A process
        // number of 0 means the interface is in no process of that version and adds no line.
        for (const bool v3 : {false, true})
            if (const uint32_t process = ZEXconfig_ip_iface_common_ospf_process(ip, v3 ? NETWORK_IP_VERSION_6 : NETWORK_IP_VERSION_4))
                zex::err::append(err, v3 ? "\tused in process OSPFv3 %d\n" : "\tused in process OSPF %d\n", static_cast<int>(process));
        if (ZEXconfig_vrrp_enabled(root, ip, 3) == 1) zex::err::append(err, "\tused in VRRP\n");
        if (ip->dhcp_client.enable) zex::err::append(err, "\tconfigured DHCP client\n");
        if (is_enable_dhcp_relay(ip) == 1) zex::err::append(err, "\tconfigured DHCP relay\n");
        if (is_enable_dhcp6_relay(ip) == 1) zex::err::append(err, "\tconfigured IPv6 DHCP relay\n");
        if (ip->dhcp6_client.enable) zex::err::append(err, "\tconfigured IPv6 DHCP client\n");
    }
    if (e->security_zone[0])
        zex::err::append(err, "\tused in the security zone '%.*s'\n", static_cast<int>(sizeof e->security_zone), e->security_zone);
    if (const char *rs = nat_ruleset_on(root, d, true)) zex::err::append(err, "\tused in the destination nat ruleset '%s'\n", rs);
    if (const char *rs = nat_ruleset_on(root, d, false)) zex::err::append(err, "\tused in the source nat ruleset %s\n", rs);
    if (static_route_via(root, d)) zex::err::append(err, "\tused in the static route(s)\n");
    if (ZEXconfig_routing_static_multipath_routes_has_nh_desc(multipath_routes_of(root), &d) == 1)
        zex::err::append(err, "\tused in the multipath static route(s)\n");
    // Either neighbour list may be null, and its test is then skipped without failing the check.
    const ZEXconfig_static_neighbors_t *arps = ZEXconfig_static_arps_of_root(root), *nds = ZEXconfig_static_nds_of_root(root);
    if (arps && ZEXconfig_static_arp_search_by_desc(arps, &d) >= 0) zex::err::append(err, "\tused in ARP entry(ies)\n");
    if (nds && ZEXconfig_static_nd_search_by_desc(nds, &d) >= 0) zex::err::append(err, "\tused in ND entry(ies)\n");
    if (ZEXconfig_snmp_sinks_search_by_desc(snmp_sinks_of(root), &d) >= 0)
        zex::err::append(err, "\tused in snmp-server host(s)\n");
    return header.result();
}

// The shared prologue is not used here because it would accept a removal at once. Taking the VRF
// away is also a VRF change, so a null value of size 0 goes through the blockers; a null value
// with another size is a caller's error.
template <class E>
int vrf_instance(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    if (!zex::given(fn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const E *e = static_cast<const E *>(o);
    if (!value) return size == 0 ? vrf_blocker(root, e, err, fn) : zex::null_line(fn, __LINE__, "ptr", -1);
    char vrf[sizeof e->vrf + 1] = {};
    memcpy(vrf, value, strnlen(static_cast<const char *>(value), sizeof e->vrf));
    // When vrf_kept answers true the check ends well before the search and the blockers. Without
    // this step, an interface that has addresses would be refused by vrf_blocker even then.
    if (zex::core::vrf_kept(root, vrf, zex::iface::text_of(e->vrf, sizeof e->vrf, sizeof e->vrf).c_str())) return 0;
    // Existence is tested before the blockers, so an unknown VRF name gets its own message instead
    // of a list of uses the user would clear in vain.
    if (ZEXconfig_vrfs_search(&as_root(root)->vrfs, vrf, root, nullptr) < 0) {
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        if (!name_of(e->iface, name)) return name_failed(fn);
        return zex::err::replace(err, "check interface %s: VRF '%s' not exist", name, vrf), -1;
    }
    return vrf_blocker(root, e, err, fn) ? -1 : 0;
}

// The bridge of a bridge group (numbered from 1) when it is in use, else null.
const ZEXconfig_bridge_t *bridge_in_use(void *root, uint32_t group) {
    const ZEXconfig_bridges_t &bridges = as_root(root)->bridges;
    // Group numbers start at 1 and the search takes them from 0, so group 5 is looked up as 4. A
    // negative answer becomes null, which the caller reports as a bridge that does not exist.
    const int i = ZEXconfig_bridges_search_bridge_by_idx(&bridges, group - 1);
    return i >= 0 ? &bridges.element[i] : nullptr;
}

// Joining a bridge: 0 accepted, -1 refused, 1 refused for a Q-in-Q child
// of a sub-interface.
template <class E>
int bridge_group(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    if (!zex::given(fn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    // Leaving a bridge is accepted without further tests, since the rules below concern joining.
    if (!value) return size == 0 ? 0 : zex::null_line(fn, __LINE__, "ptr", -1);
    if (size != 4) return ZEXlog_is_ne(fn, __LINE__, "size", size, 4), -1;
    const uint32_t g = u32_of(value);
    if (g == kNone) return 0;
    const E *e = static_cast<const E *>(o);
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (!name_of(e->iface, name)) return name_failed(fn);
    const ZEXconfig_bridge_t *bridge = bridge_in_use(root, g);
    if (!bridge) return zex::err::replace(err, "check '%s': bridge %d does not exist", name, static_cast<int>(g)), -1;
    if (bridge->bypass_mode)
        return zex::err::replace(err, "check '%s': it is not allowed to add this interface to a bridge in bypass mode", name), -1;
    // The counterpart of the bridge test in security_zone, which refuses a zone for a bridge
    // member.
    if (e->security_zone[0]) return zex::err::replace(err, "check '%s': it is not allowed to add security zone member to the bridge", name), -1;
    const ZEXconfig_ip_iface_t *ip = ip_of(root, e->iface);
    if (!ip) return ZEXlog_is_eq(fn, __LINE__, "ip_iface", 0, 0), -1;
    Units units = 0;
    int none = 1;
    if (ZEXobject_in_use(ip) && (none = ZEXconfig_static_addrs_no_addr_assigned(ZEXobject_get_all_units_set(), ip, 3, &units)) < 0)
        return ZEXlog_is_eq(fn, __LINE__, "result", none, -1), -1;
    if (!ZEXobject_in_use(ip) || !none) {
        ZEXobject_error_description_clear(err);
        zex::err::replace(err, "check '%s': adding L3 interface in bridge is not allowed", name);
        return ZEXobject_error_description_add_units(err, &units), -1;
    }
    if (static_route_via(root, e->iface))
        return zex::err::replace(err, "check '%s': it is not allowed to add this interface to a bridge: this interface is the next-hop interface of a route",
                   name), -1;
    // Both VRF names are turned into bounded strings first, because either field may be filled to
    // its width without a closing zero.
    if (!lh_netns_eq(zex::iface::text_of(e->vrf, sizeof e->vrf, sizeof e->vrf).c_str(),
                     zex::iface::text_of(bridge->vrf, sizeof bridge->vrf, sizeof bridge->vrf).c_str()))
        return zex::err::replace(err, "check '%s': can not add this interface to a bridge, interface and bridge includeed in different VRF", name), -1;
    // The member limit is applied for an enabled bridge; a disabled one skips the count.
    if (bridge->enable) {
        Units failed = 0;
        // The upper bound leaves room for the newcomer. A bridge with 1023 members takes one more
        // and reaches 1024, while one with 1024 refuses it. An interface already in this group is
        // part of the count, so it is tested against 1024; otherwise rechecking a full bridge
        // would refuse its own members.
        const int in_range = ZEXconfig_bridge_member_count_in_range(bridge, ZEXconfig_get_object_units_set_static(e), 0,
                                                                    e->bridge_group == g ? 1024 : 1023, &failed);
        if (in_range < 0) return ZEXlog_is_eq(fn, __LINE__, "result", in_range, -1), -1;
        if (in_range == 0) {
            // The message below is appended, not written over the old text. A sub-interface clears
            // the description first and so reports this reason alone; a Q-in-Q keeps what was
            // already there.
            if constexpr (kIsSub<E>) ZEXobject_error_description_clear(err);
            zex::err::append(err, "check '%s': can not add this interface to the bridge, the maximum number of interfaces in the bridge is %d and it has been reached",
                   name, 1024);
            return ZEXobject_error_description_add_units(err, &failed), -1;
        }
    }
    // A sub-interface that carries a Q-in-Q child cannot join a bridge. This is the last test, so
    // the answer 1 tells a caller that the earlier rules were met and the child alone stands in
    // the way.
    if constexpr (kIsSub<E>) {
        ZEXconfig_iface_desc_t child = ZEXconfig_iface_desc_none;
        if (ZEXconfig_sub_interface_have_qinq_child(&e->iface, qinqs_of(root), &child) == 1)
            return zex::err::replace(err, "check '%s': can not add this interface to a bridge, interface used by '%s'", name,
                       ZEXconfig_iface_stringize_desc_static(&child, 0)), 1;
    }
    return 0;
}

template <class E>
int track_id(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    const int pro = check_prologue(fn, root, o, value, size, err);
    if (pro) return pro < 0 ? -1 : 0;
    // The width is tested after the prologue, because a removal has no value whose width could be
    // right.
    if (!is_u32(fn, size)) return -1;
    const uint32_t id = u32_of(value);
    if (id == kNone) return 0;
    if (ZEXconfig_tracking_track_is_exists(&as_root(root)->tracking.tracks, id) == 1) return 0;
    const char *name = ZEXconfig_iface_stringize_desc_static(&static_cast<const E *>(o)->iface, 0);
    // This naming call reports failure through its text, so null and an empty string both count as
    // failure. The name is fetched late because the refusal alone needs it.
    if (!name || !name[0]) {
        ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc_static failed", fn);
        return -1;
    }
    return zex::err::replace(err, "check '%s': 'track %d' does not exist", name, static_cast<int>(id)), -1;
}

// The MTU range, with the IPv6 floor; `range` is the kind's own text.
bool mtu_in_range(uint32_t v, bool ipv6, const char *range, ZEXobject_error_description *err) {
    // The two writers are handed over so that the shared range rule reports through this module's
    // error functions. `range` is used as a format with two %d places, so a new text must keep
    // both.
    return zex::core::mtu_in_range(v, ipv6, err, zex::err::replace, zex::err::append, range);
}

// The MTU of a port or port-channel parent, -1 when it has no record.
int64_t parent_mtu(void *root, const ZEXconfig_iface_desc_t &d, int idx) {
    // The descriptor's kind picks the list: port children look in the ports, and whatever is left
    // is taken for a port-channel child. A caller must therefore rule out other kinds if they can
    // occur, as sub_mtu does. The result is 64 bits wide so that -1 stays distinct from a 32-bit
    // MTU.
    auto &ifs = as_root(root)->interfaces;
    if (ZEXconfig_iface_desc_is_port_sub(&d) || ZEXconfig_iface_desc_is_port_qinq(&d)) {
        const ZEXconfig_interfaces_port_t *p = idx >= 0 && idx < ZEXCONFIG_INTERFACES_PORTS_CNT ? ifs.ports.ports[idx] : nullptr;
        return p ? static_cast<int64_t>(p->mtu) : -1;
    }
    const ZEXconfig_interfaces_trunk_t *t = idx >= 0 && idx < ZEXCONFIG_INTERFACES_TRUNKS_CNT ? ifs.trunks.trunks[idx] : nullptr;
    return t ? static_cast<int64_t>(t->mtu) : -1;
}

// A new MTU is held between three limits: the general range with its IPv6 floor, the parent's MTU
// from above, and the MTUs of the Q-in-Q children from below. The IP record is needed for the
// floor, so its absence fails the check.
int sub_mtu(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    const int pro = check_prologue(fn, root, o, value, size, err);
    if (pro) return pro < 0 ? -1 : 0;
    if (!is_u32(fn, size)) return -1;
    const S *e = static_cast<const S *>(o);
    const uint32_t v = u32_of(value);
    const int pidx = ZEXconfig_iface_desc_to_parent_sub(&e->iface);
    const ZEXconfig_ip_iface_t *ip = ip_of(root, e->iface);
    if (!ip) {
        ZEX_LOG_ERR("<%s> ip interface not found for subinterface", fn);
        return -1;
    }
    if (!mtu_in_range(v, ip->ipv6_enable, "check 'mtu': value is invalid. The correct value is in the range %d-%d\n", err)) return -1;
    // Sub-interfaces of other kinds have no parent limit here; the range and the children still
    // bind them.
    if (ZEXconfig_iface_desc_is_port_sub(&e->iface) || ZEXconfig_iface_desc_is_trunk_sub(&e->iface)) {
        const int64_t pm = parent_mtu(root, e->iface, pidx);
        if (pm < 0) {
            if (ZEXconfig_iface_desc_is_port_sub(&e->iface)) ZEX_LOG_ERR("<%s> Memory for port is not allocated", fn);
            return -1;
        }
        // Equality is allowed: under a parent of 1600, a value of 1600 passes and 1601 is refused.
        // The 32-bit value is widened for the comparison, so no sign is lost.
        if (v > pm)
            return zex::err::replace(err, "Cannot set MTU on subinterface larger than MTU on parent interface. The correct value in range %d-%d",
                       ZEXCONFIG_MTU_MIN, static_cast<int>(pm)), -1;
    }
    ZEXconfig_iface_desc_t child = ZEXconfig_iface_desc_none;
    // The answer doubles as a value: above 0 it is the MTU of a child that would no longer fit.
    // Lowering a sub-interface to 1700 over a child at 1800 gives 1800, which the refusal prints
    // beside the child's name.
    const int c = ZEXconfig_check_interfaces_qinqs_mtu(root, &e->iface, v, &child);
    if (c < 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_check_interfaces_qinqs_mtu failed", fn);
        return -1;
    }
    if (c > 0)
        return zex::err::replace(err, "Cannot set MTU less than MTU value %d on %s, please set default value", c,
                   ZEXconfig_iface_stringize_desc_static(&child, 0)), -1;
    return 0;
}

// A Q-in-Q has two parents to respect, the port or port-channel and the sub-interface between
// them. It has no children of its own, so nothing is checked downward.
int qinq_mtu(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    const int pro = check_prologue(fn, root, o, value, size, err);
    if (pro) return pro < 0 ? -1 : 0;
    if (!is_u32(fn, size)) return -1;
    const Q *e = static_cast<const Q *>(o);
    const uint32_t v = u32_of(value);
    const int64_t pm = parent_mtu(root, e->iface, ZEXconfig_iface_desc_to_parent_qinq(&e->iface));
    // With no port or port-channel record the check ends well, before the range is tested; sub_mtu
    // refuses in the same situation.
    if (pm < 0) return 0;
    ZEXconfig_iface_desc_t sd = ZEXconfig_iface_desc_none;
    if (!ZEXconfig_iface_qinq_desc_to_sub_parent_desc(&e->iface, &sd)) {
        ZEX_LOG_ERR("<%s> Get sub parent desc failed", fn);
        return -1;
    }
    const auto &subs = as_root(root)->interfaces.subs;
    // The sub-interface is found through a descriptor derived from the Q-in-Q's own, and the slot
    // is bounded before it indexes the array. A Q-in-Q whose sub-interface cannot be found fails
    // the check.
    const int si = ZEXconfig_interfaces_get_sub_idx(&sd, &subs);
    if (si < 0 || si >= static_cast<int>(kCnt)) {
        ZEX_LOG_ERR("<%s> ZEXconfig_interfaces_get_sub_idx failed", fn);
        return -1;
    }
    const ZEXconfig_ip_iface_t *ip = ip_of(root, e->iface);
    if (!ip) {
        ZEX_LOG_ERR("<%s> ip interface not found for Q-in-Q", fn);
        return -1;
    }
    const uint32_t sub_mtu_v = subs.element[si].mtu;
    // The smaller parent decides. With the sub-interface at 2000 and the port at 1800, the limit
    // is 1800, so a sub-interface set above its port does not lift the limit for its children.
    const uint32_t limit = std::min<uint32_t>(sub_mtu_v, static_cast<uint32_t>(pm));
    if (!mtu_in_range(v, ip->ipv6_enable, "check 'mtu': value is invalid. The correct value is in the range %d-%d \n", err)) return -1;
    if (v > limit)
        return zex::err::replace(err, "Cannot set MTU on Q-in-Q interface larger than MTU on parent interface. The correct value in range %d-%d",
                   ZEXCONFIG_MTU_MIN, static_cast<int>(sub_mtu_v)), -1;
    return 0;
}

// The WAN and IPv6 WAN steps of an element check; a sub-interface checks
// its outbound before the node, a Q-in-Q the node first.
template <class E>
int wan_step(ZEXconfigs *cfgs, E *e, bool v6, ZEXobject_error_description *err) {
    // Both nodes are arrays of the same size, so one reference serves either. The call below takes
    // them as separate arguments, and the one not being checked is passed as null.
    uint8_t(&node)[349] = v6 ? e->ipv6_wan : e->wan;
    if (!wan_enabled(node)) return 0;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_to_desc(e, &d) != 0) return -1;
    return ZEXconfig_check_interface_wan_nodes(cfgs, &d, v6 ? nullptr : node, v6 ? node : nullptr,
                                               kIsSub<E> ? 0u : ZEXCONFIG_WAN_NODE_FIRST, err) == 0 ? 0 : -1;
}

// Runs the attribute checks again on the values already stored in the candidate configuration,
// since a change elsewhere, such as a deleted track or bridge, can make a stored value invalid. An
// unused slot passes untouched.
template <class E>
int element_check(ZEXconfigs *cfgs, E *e, ZEXobject_error_description *err, ZEXobject_check_fn bridge, ZEXobject_check_fn mtu,
                  ZEXobject_check_fn track, ZEXobject_check_fn zone) {
    if (!ZEXobject_in_use(e)) return 0;
    void *root = &cfgs->candidate;
    // Unset track and bridge numbers need no guard here, because their checks accept the unset
    // mark themselves. These comparisons stop on -1 alone, so the answer 1 of bridge_group does
    // not end the element check.
    if (track(root, e, &e->track_id, 4, err) == -1) return -1;
    if (bridge(root, e, &e->bridge_group, 4, err) == -1) return -1;
    // The guard on an empty zone is needed: security_zone refuses an empty name, so without it an
    // interface that has no zone would fail.
    if (zone && e->security_zone[0] && zone(root, e, e->security_zone, sizeof e->security_zone, err) == -1) return -1;
    if (ZEXconfig_check_interfaces_qos(cfgs, e->qos, err) != 0) return -1;
    if (wan_step(cfgs, e, false, err) != 0 || wan_step(cfgs, e, true, err) != 0) return -1;
    return mtu(root, e, &e->mtu, 4, err) == -1 ? -1 : 0;
}

// Children whose MTU is larger than a new MTU of their parent and not the default.
const Q *qinq_over(void *root, const ZEXconfig_iface_desc_t &d, uint32_t mtu) {
    // A parent without a VLAN, such as a port, matches children of whatever first VLAN; a
    // sub-interface with vlan1 10 matches those whose vlan1 is 10. Children at the standard MTU
    // are passed over, so they never hold their parent's MTU up.
    auto over = [&](const Q &q) {
        return q.iface.number == d.number && (q.iface.vlan1 == d.vlan1 || d.vlan1 == kVlanNone) &&
               qinq_desc_kind_matches(d.kind, q.iface.kind) && q.mtu > mtu && q.mtu != ZEXCONFIG_MTU_STANDARD;
    };
    return first_qinq(qinqs_of(root), ZEXconfig_iface_desc_to_units_set_static(&d), d.number, over);
}

}  // namespace

extern "C" {

// Builds the exported function and its log name from the same two words: sub and mtu give
// ZEXconfig_check_interfaces_sub_mtu. The name is passed down because __func__ inside a shared
// template would give the template's name, not the check that was called.
#define ZEX_TWIN_CHECK(kind, attr, impl)                                                                                    \
    int ZEXconfig_check_interfaces_##kind##_##attr(void *root, void *o, const void *value, uint32_t size,                \
                                                   ZEXobject_error_description *err) {                                   \
        static constexpr const char *kFn = "ZEXconfig_check_interfaces_" #kind "_" #attr;                               \
        return zex::boundary(kFn, -1, err, {}, [&] { return impl(root, o, value, size, err, kFn); });                   \
    }
ZEX_TWIN_CHECK(sub, load_average, load_average)
ZEX_TWIN_CHECK(qinq, load_average, load_average)
ZEX_TWIN_CHECK(sub, shutdown, shutdown<S>)
ZEX_TWIN_CHECK(qinq, shutdown, shutdown<Q>)
ZEX_TWIN_CHECK(sub, security_zone, security_zone<S>)
ZEX_TWIN_CHECK(qinq, security_zone, security_zone<Q>)
ZEX_TWIN_CHECK(sub, vrf_instance, vrf_instance<S>)
ZEX_TWIN_CHECK(qinq, vrf_instance, vrf_instance<Q>)
ZEX_TWIN_CHECK(sub, bridge_group, bridge_group<S>)
ZEX_TWIN_CHECK(qinq, bridge_group, bridge_group<Q>)
ZEX_TWIN_CHECK(sub, track_id, track_id<S>)
ZEX_TWIN_CHECK(qinq, track_id, track_id<Q>)
ZEX_TWIN_CHECK(sub, mtu, sub_mtu)
ZEX_TWIN_CHECK(qinq, mtu, qinq_mtu)
#undef ZEX_TWIN_CHECK

int ZEXconfig_check_interface_sub_for_change_vrf_instance(void *root, const ZEXconfig_interfaces_sub_t *e, ZEXobject_error_description *err) {
    // Asks for the blockers alone, with no new VRF name to look up: 0 means the interface is free
    // to change its VRF.
    return vrf_blocker(root, e, err, __func__);
}
int ZEXconfig_check_interface_qinq_for_change_vrf_instance(void *root, const ZEXconfig_interfaces_qinq_t *e,
                                                           ZEXobject_error_description *err) {
    return vrf_blocker(root, e, err, __func__);
}

int ZEXconfig_check_interfaces_sub(ZEXconfigs *cfgs, uint32_t idx, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {err, "err"}})) return -1;
    if (idx >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    // Sub-interfaces are stored in the array itself, so a valid index always yields an element,
    // and element_check decides whether it is in use.
    return element_check(cfgs, &cfgs->candidate.interfaces.subs.element[idx], err, ZEXconfig_check_interfaces_sub_bridge_group,
                         ZEXconfig_check_interfaces_sub_mtu, ZEXconfig_check_interfaces_sub_track_id,
                         ZEXconfig_check_interfaces_sub_security_zone);
}

int ZEXconfig_check_interfaces_qinq(ZEXconfigs *cfgs, uint32_t idx, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {err, "err"}})) return -1;
    if (idx >= kCnt) return ZEXlog_out_of_range(__func__, __LINE__, "idx", 0, idx, kCnt - 1), -1;
    // Q-in-Q slots hold pointers, unlike those of the sub-interfaces, so a valid index can still
    // yield null. That is an error here and not an unused slot.
    Q *e = qinqs_of(&cfgs->candidate)->element[idx];
    if (!zex::given(__func__, __LINE__, {{e, "qinq"}})) return -1;
    // The null in the last place makes element_check leave out the zone step for a Q-in-Q.
    return element_check(cfgs, e, err, ZEXconfig_check_interfaces_qinq_bridge_group, ZEXconfig_check_interfaces_qinq_mtu,
                         ZEXconfig_check_interfaces_qinq_track_id, nullptr);
}

// Answers 0 when the new MTU suits the Q-in-Q children, -1 on a missing argument, and otherwise
// the MTU of the first child that is too large. `child` is optional and is written in the last
// case alone, so a caller should set it beforehand.
int ZEXconfig_check_interfaces_qinqs_mtu(void *root, const ZEXconfig_iface_desc_t *desc, uint32_t mtu, ZEXconfig_iface_desc_t *child) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {desc, "desc"}})) return -1;
    const Q *q = qinq_over(root, *desc, mtu);
    if (!q) return 0;
    if (child) *child = q->iface;
    return static_cast<int>(q->mtu);
}

// Looks through the parent's sub-interfaces first and turns to the Q-in-Qs when none is too large.
// For a new MTU of 1600, a sub-interface at 1700 gives 1700 and the Q-in-Qs are not searched.
int ZEXconfig_check_interfaces_subs_mtu(void *root, const ZEXconfig_iface_desc_t *parent, uint32_t mtu, ZEXconfig_iface_desc_t *child) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {parent, "desc"}})) return -1;
    bool failed = false;
    const S *s = find_in<const S>(&as_root(root)->interfaces.subs, ZEXconfig_iface_desc_to_units_set_static(parent), [&](const S &e) {
        ZEXconfig_iface_desc_t pd = ZEXconfig_iface_desc_none;
        // Answering true stops the walk at the first descriptor without a parent. The search then
        // returns that element as if it were a match, so `failed` has to be tested before `s` is
        // used.
        if (!ZEXconfig_iface_sub_desc_to_parent_desc(&e.iface, &pd)) return failed = true;
        return !ZEXconfig_iface_desc_cmp(&pd, parent) && e.mtu > mtu && e.mtu != ZEXCONFIG_MTU_STANDARD;
    });
    if (failed) {
        ZEX_LOG_ERR("<%s> Get parent desc failed", __func__);
        return -1;
    }
    if (!s) return ZEXconfig_check_interfaces_qinqs_mtu(root, parent, mtu, child);
    if (child) *child = s->iface;
    return static_cast<int>(s->mtu);
}

}  // extern "C"
