// The attribute checks of a bridge: enable and disable, the bridge VLAN,
// MTU, MAC address, security zone, VRF with its change blockers, protected
// ports, VRRP filtering, spanning tree and bypass mode.
#include <functional>
#include <iterator>

#include "bridges_internal.hpp"
#include "error_record.hpp"
#include "lh.h"
#include "zex_board.h"
#include "zexconfig/mtu.h"
#include "zexconfig/services_system.h"
#include "zexconfig/vrfs.h"
#include "zexconfig/qos.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/services_dhcp_dns.h"
#include "zexconfig/sla_wan.h"
#include "zexconfig/switching.h"
#include "zexconfig/routing_igp.h"
#include "core/vrf_kept.hpp"
#include "core/mtu_range.hpp"
#include "boundary.hpp"

using namespace zex::bridges;

namespace {

constexpr uint32_t kMaxMembers = 1024;
// In this data tunnel mode, a bridge that has a location may still use a non-standard MTU; see
// ZEXconfig_check_bridge_mtu.
constexpr uint32_t kDataTunnelWlc = 2;

std::string vrf_of(const B *b) { return text_of(b->vrf, sizeof b->vrf, sizeof b->vrf); }
// 0 and 4095 both count as not set.
bool vlan_set(uint32_t v) { return v >= 1 && v <= 4094; }

uint32_t data_tunnel_mode(void *root) { return as_root(root)->softgre_controller.data_tunnel_mode; }

bool vlan_exists(void *root, uint32_t v) {
    // VLANs are looked up by their textual key, such as "vlan 10". Sixteen bytes are just enough
    // for the longest case: five characters of prefix, ten digits and the terminator.
    char name[16];
    snprintf(name, sizeof name, "vlan %u", v);
    return ZEXconfig_vlans_search(&as_root(root)->vlans, name, root, nullptr) >= 0;
}

// The member limit of an enabled bridge: 1 within it, 0 (message appended by
// the caller) over it, -1 when the count fails.
int members_within(const B *b, const ZEXobject_units_set *units, uint32_t max, ZEXobject_units_set &failed) {
    // Cleared first, so that the caller can pass the set on to the error record after an
    // over-limit answer.
    failed = 0;
    return ZEXconfig_bridge_member_count_in_range(b, units, 0, max, &failed);
}

// Ports and port-channels of the bridge that will need an internal-usage
// VLAN once it is enabled; -1 on a failed query.
int new_iuv_needs(void *root, const B *b, const char *fn) {
    const uint32_t number = number_of(b);
    int n = 0;
    // The slots of the packed lists are read by value.
    const auto &ports = as_root(root)->interfaces.ports;
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_PORTS_CNT; ++i) {
        ZEXconfig_interfaces_port_t *p = ports.ports[i];
        if (ZEXinterfaces_map_get_by_idx(i) != 1 || !ZEXobject_in_use(p)) continue;
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        if (ZEXconfig_iface_port_to_desc(i, &d) != 0) return log_err("<%s> ZEXconfig_iface_port_to_desc failed, port_idx = %d", fn, i);
        // A port has to pass all three tests: channel_group is 61, it is not a host port, and it
        // belongs to this bridge.
        if (p->channel_group != 61 || ZEXconfig_iface_desc_is_host_port(&d) || p->bridge_group != number) continue;
        const int need = ZEXconfig_port_needs_IUV(p);
        if (need == -1) return ZEXlog_is_eq(fn, __LINE__, "has_already_IUV", need, -1), -1;
        // As the log label says, the query tells whether the interface already has an
        // internal-usage VLAN, so the answer 0 adds to the need. With three member ports, one of
        // which already has a VLAN, the result is 2.
        n += need == 0;
    }
    const auto &trunks = as_root(root)->interfaces.trunks;
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_TRUNKS_CNT; ++i) {
        ZEXconfig_interfaces_trunk_t *t = trunks.trunks[i];
        if (!ZEXobject_in_use(t) || t->bridge_group != number) continue;
        const int need = ZEXconfig_trunk_needs_IUV(t);
        if (need == -1) return ZEXlog_is_eq(fn, __LINE__, "has_already_IUV", need, -1), -1;
        n += need == 0;
    }
    return n;
}

// Marks that a blocker line was found; false (logged) when it did not fit into the record.
bool noted(bool &found, const char *fn, zex::err::Written appended) {
    // Set before the write is judged, so a blocker counts even if its text did not fit. The return
    // value speaks only about the write, which is what lets the callers chain their conditions.
    found = true;
    const bool ok = static_cast<bool>(appended);
    if (!ok) zex::null_line(fn, __LINE__, "err->end");
    return ok;
}


// The reasons that keep a bridge in its VRF; 0 when there are none.
int check_for_change_vrf_instance(void *root, const B *b, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_bridge_for_change_vrf_instance";
    ZEXconfig_iface_desc_t d;
    if (!desc_of(b, d, kFn)) return -1;
    const char *name = ZEXconfig_bridge_name_get(b);
    // The heading replaces whatever err held; the reasons are then appended below it, one per
    // line.
    zex::err::replace(err, "check %s: can not change VRF instance on interface because:\n",
                       name ? name : "");
    bool found = false;
    if (const ZEXconfig_ip_iface_t *ip = ip_iface_of(root, d)) {
        ZEXobject_units_set missing = 0;
        // The answer is inverted: 0 means that addresses are configured, which is a blocker, and
        // -1 that the query failed.
        const int none = ZEXconfig_static_addrs_no_addr_exist(ZEXobject_get_all_units_set(), ip, 3, &missing);
        if (none == -1) return ZEXlog_is_eq(kFn, __LINE__, "result", none, -1), -1;
        const ZEXconfig_ip_iface_ospf_t &ospf = *ZEXconfig_ip_iface_ospf_of_const(ip);
        const ZEXconfig_ip_iface_ipv6_ospf_t &ospf6 = *ZEXconfig_ip_iface_ipv6_ospf_of_const(ip);
        // Each line reads "the blocker applies and its text could not be written". A blocker that
        // was written makes its line false, so the chain moves on and the user gets all reasons at
        // once. Only a failed write leaves early.
        if ((none == 0 && !noted(found, kFn, zex::err::append(err, "\tconfigured IP address(s)\n"))) ||
            (ospf.enable && !noted(found, kFn, zex::err::append(err, "\tused in process OSPF %d\n", static_cast<int>(ospf.instance)))) ||
            (ospf6.enable &&
             !noted(found, kFn, zex::err::append(err, "\tused in process OSPFv3 %d\n", static_cast<int>(ospf6.instance)))) ||
            (ZEXconfig_vrrp_enabled(root, ip, 3) > 0 && !noted(found, kFn, zex::err::append(err, "\tused in VRRP\n"))) ||
            (ip->dhcp_client.enable == 1 && !noted(found, kFn, zex::err::append(err, "\tconfigured DHCP client\n"))) ||
            (is_enable_dhcp_relay(ip) && !noted(found, kFn, zex::err::append(err, "\tconfigured DHCP relay\n"))) ||
            (is_enable_dhcp6_relay(ip) && !noted(found, kFn, zex::err::append(err, "\tconfigured IPv6 DHCP relay\n"))) ||
            (ip->dhcp6_client.enable == 1 && !noted(found, kFn, zex::err::append(err, "\tconfigured IPv6 DHCP client\n"))))
            return -1;
    }
    const std::string zone = text_of(b->security_zone, sizeof b->security_zone, sizeof b->security_zone);
    // Both NAT directions are asked separately, because a bridge can be named in a destination and
    // in a source ruleset, and each is reported with its own name.
    const char *dnat = nat_ruleset_on(root, d, true), *snat = nat_ruleset_on(root, d, false);
    const ZEXconfig_static_neighbors_t *arps = ZEXconfig_static_arps_of_root(root), *nds = ZEXconfig_static_nds_of_root(root);
    if ((b->bypass_mode == 1 && !noted(found, kFn, zex::err::append(err, "\tconfigured bypass mode\n"))) ||
        (!zone.empty() && !noted(found, kFn, zex::err::append(err, "\tused in the security zone '%s'\n", zone.c_str()))) ||
        (dnat && !noted(found, kFn, zex::err::append(err, "\tused in the destination NAT ruleset '%s'\n", dnat))) ||
        (snat && !noted(found, kFn, zex::err::append(err, "\tused in the source NAT ruleset %s\n", snat))) ||
        (routes_via(root, d) > 0 && !noted(found, kFn, zex::err::append(err, "\tused in the static route(s)\n"))) ||
        (multipath_via(root, d) && !noted(found, kFn, zex::err::append(err, "\tused in the multipath static route(s)\n"))) ||
        (arps && ZEXconfig_static_arp_search_by_desc(arps, &d) >= 0 &&
         !noted(found, kFn, zex::err::append(err, "\tused in ARP entry(ies)\n"))) ||
        (nds && ZEXconfig_static_nd_search_by_desc(nds, &d) >= 0 &&
         !noted(found, kFn, zex::err::append(err, "\tused in ND entry(ies)\n"))) ||
        (ZEXconfig_snmp_sinks_search_by_desc(snmp_sinks_of(root), &d) >= 0 &&
         !noted(found, kFn, zex::err::append(err, "\tused in snmp-server host(s)\n"))))
        return -1;
    // A single reason is enough for -1; by now err lists those found in both chains.
    return found ? -1 : 0;
}

}  // namespace

extern "C" {

int ZEXconfig_check_bridge_enable(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    // The body builds std::string objects, which can throw. Running it inside zex::boundary with
    // -1 as the failure value keeps this function's plain int result.
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The name is kept in a constant because __func__ inside the lambda would not name this
        // function.
        static constexpr const char *kFn = "ZEXconfig_check_bridge_enable";
        const int p = check_prologue(kFn, root, o, value, size, err);
        if (p < 0) return -1;
        const B *b = as_bridge(o);
        if (p > 0) {  // disabling: not while an IKE gateway uses the bridge
            ZEXconfig_iface_desc_t d;
            if (!desc_of(b, d, kFn)) return -1;
            const ZEXconfig_ike_gateway_t *g = ike_gateway_assigning(root, d);
            if (!g) return 0;
            char name[ZEXCONFIG_IFACE_NAME_SIZE];
            if (ZEXconfig_iface_stringize_desc(&d, 0, name, sizeof name) != 0) return log_err("<%s> ZEXconfig_iface_stringize_desc failed", kFn);
            return zex::err::write(err, "check enable: Interface '%s' used on IKE gateway '%s' as local interface", name,
                             text_of(g->name, sizeof g->name, sizeof g->name).c_str()),
                   -1;
        }
        // The VLAN is checked again on enabling because ZEXconfig_check_bridge_vlan compares only
        // with enabled bridges. Two bridges may hold VLAN 10 while one of them is disabled; the
        // clash shows when the second is enabled. The local copy gives the check an aligned value.
        uint32_t vlan = b->vlan;
        if (ZEXconfig_check_bridge_vlan(root, o, &vlan, sizeof vlan, err) != 0) return -1;
        ZEXobject_units_set failed;
        if (members_within(b, ZEXobject_get_all_units_set(), kMaxMembers, failed) == 0) {
            zex::err::append(err, "check 'bridge %d': can not add this interface to the bridge, the maximum number of interfaces in the bridge is %d and it has been reached",
                   number_of(b), kMaxMembers);
            ZEXobject_error_description_add_units(err, &failed);
            return -1;
        }
        // A bridge that is already enabled asks for no further internal-usage VLANs, so what
        // follows concerns only the change from disabled to enabled.
        if (b->enable == 1) return 0;
        const int need = new_iuv_needs(root, b, kFn);
        if (need < 0) return -1;
        if (need == 0) return 0;
        ZEXobject_units_set short_units = 0;
        // The query gets the number of VLANs needed. 1 means they are available, 0 that they are
        // not, with the units that fall short collected in short_units, and -1 that the query
        // failed.
        const int ok = ZEXconfig_ip_interfaces_free_iuv_ME(ZEXconfig_get_active_units_set(root), root, need, &short_units);
        if (ok == -1) return ZEXlog_is_eq(kFn, __LINE__, "iuv_exist", ok, -1), -1;
        if (ok == 1) return 0;
        zex::err::append(err, "check enable: not enough free VLANs to reserve internal-usage-vlan");
        ZEXobject_error_description_add_units(err, &short_units);
        return -1;
    });
}

int ZEXconfig_check_bridge_vlan(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_bridge_vlan";
    if (const int p = check_prologue(kFn, root, o, value, size, err)) return p > 0 ? 0 : -1;
    // The size has to be exact, because the copy below reads four bytes from value.
    if (size != sizeof(uint32_t)) return ZEXlog_is_ne(kFn, __LINE__, "size", size, sizeof(uint32_t)), -1;
    uint32_t v;
    memcpy(&v, value, sizeof v);
    // Taking the VLAN away needs neither room nor an existing VLAN, so it passes at once.
    if (v == ZEXCONFIG_BRIDGE_NO_VLAN) return 0;
    const B *b = as_bridge(o);
    if (b->enable == 1) {
        ZEXobject_units_set failed;
        // The VLAN takes one member place. A bridge that already has one merely swaps it and may
        // hold 1024 members; a bridge without one may hold at most 1023 before the VLAN joins. A
        // disabled bridge is not counted here, but again when it is enabled.
        const int in = members_within(b, ZEXobject_get_all_units_set(), b->vlan != ZEXCONFIG_BRIDGE_NO_VLAN ? kMaxMembers : kMaxMembers - 1,
                                      failed);
        if (in == -1) return ZEXlog_is_eq(kFn, __LINE__, "result", in, -1), -1;
        if (in == 0) {
            zex::err::append(err, "check bridge %d 'vlan': can not add VLAN with vlan id %d to the bridge, the maximum number of interfaces in the bridge is %d and it has been reached",
                   number_of(b), v, kMaxMembers);
            ZEXobject_error_description_add_units(err, &failed);
            return -1;
        }
    }
    if (!vlan_exists(root, v)) return zex::err::write(err, "check bridge %d 'vlan': vlan with id %d does not exist", number_of(b), v), -1;
    // The bridge is told apart from the others by address, so o must point into this root's own
    // table. A copy would be compared with its original and reported as a clash with another
    // bridge.
    for (const B &other : as_root(root)->bridges.element)
        if (&other != b && ZEXobject_in_use(&other) && other.enable == 1 && other.vlan == v)
            return zex::err::write(err, "check bridge %d 'vlan': vlan id %d also used in another bridge", number_of(b), v), -1;
    return 0;
}

int ZEXconfig_check_bridge_mtu(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_bridge_mtu";
    if (const int p = check_prologue(kFn, root, o, value, size, err)) return p > 0 ? 0 : -1;
    const B *b = as_bridge(o);
    if (size != sizeof(uint32_t)) return zex::err::write(err, "check bridge %d 'mtu': value has wrong size", number_of(b)), -1;
    const ZEXconfig_ip_iface_t *ip = bridge_ip_iface(root, b, kFn);
    if (!ip) return -1;
    uint32_t m;
    memcpy(&m, value, sizeof m);
    // IPv6 raises the smallest MTU allowed, so the range depends on the bridge's IP interface and
    // not on the bridge alone.
    const bool v6 = ip->ipv6_enable == 1;
    // Written from the start; with IPv6 the sentence on the raised minimum follows it.
    if (!zex::core::mtu_in_range(m, v6, err, v6 ? zex::err::replace : zex::err::write, zex::err::append,
                                 "check bridge %d 'mtu': value is invalid. The correct value is in the range %d-%d \n", number_of(b)))
        return -1;
    // With a location set, only the standard MTU is accepted, unless the controller's data tunnel
    // mode is kDataTunnelWlc.
    if (ip->location[0] && m != ZEXCONFIG_MTU_STANDARD && data_tunnel_mode(root) != kDataTunnelWlc)
        return zex::err::write(err, "check bridge %d 'mtu': Cannot change bridge MTU while some bridge %d set to have it location", number_of(b),
                         number_of(b)),
               -1;
    return 0;
}

int ZEXconfig_check_bridge_mac_address(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    if (size != sizeof(network_mac_address_t)) return zex::err::write(err, "check 'mac-address': value has wrong size"), -1;
    network_mac_address_t mac;
    memcpy(&mac, value, sizeof mac);
    // The conditions are all evaluated while the table is built, and the first true one supplies
    // the message. Order therefore matters: a broadcast address also has the group bit of a
    // multicast address, so broadcast is listed first to get its own text.
    const struct {
        bool refused;
        const char *text;
    } rules[] = {
        {!network_mac_address_is_valid(&mac), "check 'mac-address': mac address isn't valid"},
        {network_mac_address_is_broadcast(&mac) != 0, "check 'mac-address': mac address is broadcast"},
        {network_mac_address_is_multicast(&mac) != 0, "check 'mac-address': mac address is multicast"},
        {network_mac_address_is_null(&mac) != 0, "check 'mac-address': mac address is not valid"},
    };
    for (const auto &r : rules)
        if (r.refused) return zex::err::write(err, "%s", r.text), -1;
    return 0;
}

int ZEXconfig_check_bridge_security_zone(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (const int p = check_prologue("ZEXconfig_check_bridge_security_zone", root, o, value, size, err)) return p > 0 ? 0 : -1;
        const B *b = as_bridge(o);
        const std::string zone = text_of(value, size, ZEXCONFIG_SECURITY_ZONE_NAME_SIZE);
        if (zone.empty()) return zex::err::write(err, "check bridge %d 'security-zone': security zone is not specified", number_of(b)), -1;
        auto &zones = as_root(root)->security.zones;
        const int z = ZEXconfig_security_zones_search(&zones, zone.c_str(), root, nullptr);
        if (z < 0) return zex::err::write(err, "check bridge %d 'security-zone': specified security zone '%s' does not exist", number_of(b), zone.c_str()), -1;
        const ZEXconfig_security_zone_t &sz = zones.element[z];
        const std::string zone_vrf = text_of(sz.vrf_instance, sizeof sz.vrf_instance, sizeof sz.vrf_instance), vrf = vrf_of(b);
        // Zone and bridge must share a VRF. The names are compared as network namespaces, not as
        // plain strings.
        if (lh_netns_eq(zone_vrf.c_str(), vrf.c_str())) return 0;
        // The wording depends on the bridge's side. For a bridge in the default VRF and a zone in
        // "blue" the text says the zone is included in the VRF 'blue'; for a bridge in "red" it
        // says the zone does not exist in the VRF 'red'.
        const bool global = lh_netns_is_default(vrf.c_str());
        return zex::err::write(err, "check bridge %d 'security-zone': specified security zone '%s' %s in the VRF '%s'", number_of(b), zone.c_str(),
                         global ? "is included" : "does not exist", global ? zone_vrf.c_str() : vrf.c_str()),
               -1;
    });
}

int ZEXconfig_check_bridge_vrf_instance(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // Unlike in most checks here, a positive answer does not end this one: removing the VRF
        // also moves the bridge, so the blockers are consulted in that case too.
        const int p = check_prologue("ZEXconfig_check_bridge_vrf_instance", root, o, value, size, err);
        if (p < 0) return -1;
        const B *b = as_bridge(o);
        if (p == 0) {
            const std::string vrf = text_of(value, size, sizeof b->vrf);
            // When vrf_kept accepts the new name against the present one, neither the lookup nor
            // the blockers are needed. Without this early exit, setting the same VRF again would
            // fail on a bridge that has an address.
            if (zex::core::vrf_kept(root, vrf.c_str(), vrf_of(b).c_str())) return 0;
            if (ZEXconfig_vrfs_search(&as_root(root)->vrfs, vrf.c_str(), root, nullptr) < 0) {
                const char *name = ZEXconfig_bridge_name_get(b);
                return zex::err::write(err, "check %s: VRF instance '%s' not exist", name ? name : "", vrf.c_str()), -1;
            }
        }
        return check_for_change_vrf_instance(root, b, err);
    });
}

int ZEXconfig_check_bridge_protected_mode(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_bridge_protected_mode";
    if (const int p = check_prologue(kFn, root, o, value, size, err)) return p > 0 ? 0 : -1;
    uint32_t mode = 0;
    // At most four bytes are copied into a zeroed number. A shorter value thus leaves the upper
    // bytes at 0 on a little-endian machine, and a longer one can't overrun the variable.
    memcpy(&mode, value, size < sizeof mode ? size : sizeof mode);
    // Only mode 2, the 'protected-ports radius' of the message below, depends on a location; other
    // modes pass.
    if (mode != 2) return 0;
    const B *b = as_bridge(o);
    const ZEXconfig_ip_iface_t *ip = bridge_ip_iface(root, b, kFn);
    if (!ip) return -1;
    if (ip->location[0]) return 0;
    return zex::err::write(err, "check bridge %d: 'protected-ports radius' can only be enabled if 'location' is set!", number_of(b)), -1;
}

int ZEXconfig_check_bridge_force_forward_vlan(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    const B *b = as_bridge(o);
    const char *name = ZEXconfig_bridge_name_get(b);
    if (!zex::given(__func__, __LINE__, {{name, "iface"}})) return -1;
    // The prerequisites are tested one at a time, so the user is told the first missing step:
    // protected ports before the VLAN.
    if (b->protected_mode == 0) return zex::err::write(err, "check %s 'protected-ports exclude': please enable protected-ports first", name), -1;
    if (!vlan_set(b->vlan)) return zex::err::write(err, "check %s 'protected-ports exclude': please configure vlan first", name), -1;
    return 0;
}

int ZEXconfig_check_bridge_vrrp_force_forward_vlan(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    const B *b = as_bridge(o);
    const char *name = ZEXconfig_bridge_name_get(b);
    if (!zex::given(__func__, __LINE__, {{name, "iface"}})) return -1;
    // The field vrrp_forward_disable is what the user knows as ports-vrrp-filtering; 0 means the
    // filtering is off and there is nothing to exclude the VLAN from.
    if (b->vrrp_forward_disable == 0) return zex::err::write(err, "check 'vrpp exclude vlan': please enable ports-vrrp-filtering on %s first", name), -1;
    if (!vlan_set(b->vlan)) return zex::err::write(err, "check 'vrrp exclude vlan': please configure vlan on %s first", name), -1;
    return 0;
}

int ZEXconfig_check_bridge_spanning_tree_enable(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    // No value with size 0 is accepted without looking at the timers.
    if (!value && size == 0) return 0;
    // The timer checks work on the bridge's stp record, not on the bridge, and take it as a
    // non-const pointer, hence the cast.
    auto *st = &const_cast<B *>(as_bridge(o))->stp;
    using Check = int (*)(void *, void *, const void *, uint32_t, ZEXobject_error_description *);
    // The stored timers are checked through aligned copies of the packed fields.
    const struct {
        Check check;
        uint32_t timer;
    } timers[] = {{ZEXconfig_check_bridge_stp_forward_time, st->forward_time},
                  {ZEXconfig_check_bridge_stp_hello_time, st->hello_time},
                  {ZEXconfig_check_bridge_stp_max_age, st->max_age}};
    // The timers are tried in table order and the first refusal ends the check, so err concerns
    // one timer.
    for (const auto &t : timers)
        if (t.check(root, st, &t.timer, sizeof t.timer, err) != 0) return -1;
    return 0;
}

int ZEXconfig_check_bridge_spanning_tree_mode(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    uint32_t mode = 0;
    memcpy(&mode, value, size < sizeof mode ? size : sizeof mode);
    // Modes 0 and 1 are supported; 2 and above are refused.
    if (mode < 2) return 0;
    const char *text = ZEXconfig_spanning_tree_mode_stringize(mode);
    // The fallback keeps a null pointer away from the %s below when the mode has no name.
    const char *shown = text ? text : "unknown";
    return zex::err::write(err, "check bridge %d: Spanning tree mode %s is not supported ", number_of(as_bridge(o)), shown), -1;
}

int ZEXconfig_check_bridge_bypass_mode(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    if (const int p = check_prologue(__func__, root, o, value, size, err)) return p > 0 ? 0 : -1;
    const B *b = as_bridge(o);
    if (b->vrf[0]) return zex::err::write(err, "check bridge %d: bypass mode supported only in default vrf", number_of(b)), -1;
    // Whether the other bridge is enabled plays no part: a disabled bridge in bypass mode already
    // occupies the single place.
    for (const B &other : as_root(root)->bridges.element)
        if (&other != b && ZEXobject_in_use(&other) && other.bypass_mode == 1)
            return zex::err::write(err, "check bridge %d: There can only be one bridge in bypass mode", number_of(b)), -1;
    return 0;
}

// This and the next two functions only pass on to the shared spanning-tree checks. Their
// signatures must stay alike, because ZEXconfig_check_bridge_spanning_tree_enable keeps them in
// one table of function pointers.
int ZEXconfig_check_bridge_stp_max_age(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return ZEXconfig_check_stp_max_age(root, o, value, size, err);
}
int ZEXconfig_check_bridge_stp_forward_time(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return ZEXconfig_check_stp_forward_time(root, o, value, size, err);
}
int ZEXconfig_check_bridge_stp_hello_time(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return ZEXconfig_check_stp_hello_time(root, o, value, size, err);
}

}  // extern "C"

// ---- node check of the candidate ---------------------------------------------------------


namespace {

// The controller mode that 'protected-ports radius' requires; see check_enabled_bridge.
constexpr uint32_t kDataTunnelRadius = 1;
using Units = ZEXobject_units_set;
// Bit 0 of a unit set stands for the part shared by the whole cluster; the bits above it stand for
// single units.
constexpr Units kCommonPart = 1;

// Whether the bridge has members for the MTU rules: its VLAN, or a
// qualifying member in the common part or on every cluster unit asked.
bool has_mtu_members(void *root, const B *b, Units units) {
    // The VLAN counts as a member by itself, so none of the lists has to be searched.
    if (b->vlan != ZEXCONFIG_BRIDGE_NO_VLAN) return true;
    const uint32_t number = number_of(b);
    const std::string vrf = vrf_of(b);
    // Two of the lists below are tested without a VRF of their own, so their elements count only
    // for a bridge in the default VRF.
    const bool global = vrf.empty();
    const auto in_vrf = [&](const char *v) { return lh_netns_eq(v, vrf.c_str()) != 0; };
    const auto member = [&](const void *e) { return ZEXconfig_bridge_get_bridge_group(e) == number; };
    using L2 = ZEXconfig_tunnels_l2tpv3_t;
    using G = ZEXconfig_tunnels_gre_t;
    using P = ZEXconfig_interfaces_port_t;
    using S = ZEXconfig_interfaces_sub_t;
    using Q = ZEXconfig_interfaces_qinq_t;
    constexpr uint32_t kEthernetGre = 1;
    // The lists in the order they are walked, each with its rule.
    const std::function<bool(const void *)> rules[] = {
        [&](const void *e) { return global && static_cast<const L2 *>(e)->enable == 1 && member(e); },
        [&](const void *e) {
            const auto *g = static_cast<const G *>(e);
            // A GRE tunnel can be a bridge member only in Ethernet mode, and it must also be
            // enabled and in the bridge's VRF.
            return g->enable == 1 && g->mode == kEthernetGre && member(e) && in_vrf(g->vrf_instance);
        },
        [&](const void *e) {
            const auto *p = static_cast<const P *>(e);
            return p->port_mode != ZEXconfig_port_mode_routerport && member(e) && in_vrf(p->vrf);
        },
        [&](const void *e) { return member(e) && in_vrf(static_cast<const S *>(e)->vrf); },
        [&](const void *e) { return member(e) && in_vrf(static_cast<const Q *>(e)->vrf); },
        [&](const void *e) { return global && member(e); },
    };
    const ZEXconfig_root_t *r = as_root(root);
    // The entries are tied to the rules by position: rules[i] casts its argument to the element
    // type of lists[i]. A new list needs its rule at the same index, or elements would be read as
    // the wrong type.
    const void *lists[] = {&r->tunnels.l2tpv3s, &r->tunnels.gres, &r->interfaces.ports,
                           &r->interfaces.subs, r->interfaces.qinqs, &r->tunnels.subs};
    // With units 7, cluster is 6. A member on unit 1 makes settled 2, and later walks are asked
    // for units 5 only. A member on unit 2 then makes settled 6, nothing is left over and the
    // answer is true. A member in the common part settles it alone.
    Units cluster = static_cast<Units>(units & ~kCommonPart), settled = 0;
    for (size_t i = 0; i < std::size(lists); ++i) {
        bool common = false;
        walk(lists[i], static_cast<Units>(units & ~settled), [&](const void *e, int32_t u) {
            if (!rules[i](e)) return true;
            // Assigns and stops in one expression: common becomes true and the callback returns
            // false, which ends the walk.
            if (u == 0) return !(common = true);
            settled |= static_cast<Units>(1u << u);
            return (cluster & ~settled) != 0;
        });
        if (common) return true;
        // The first test is needed when only the common part was asked for: cluster is then 0, and
        // the second test alone would report members that were never found.
        if (cluster && (cluster & ~settled) == 0) return true;
    }
    return false;
}

int check_bridge_mtu_on_commit(void *root, const B *b, Units units, ZEXobject_error_description *err) {
    // Without members only the standard MTU is accepted. With members the size is free up to the
    // point where jumbo frames are needed, and those must be enabled in the system first.
    if (!has_mtu_members(root, b, units)) {
        if (b->mtu == ZEXCONFIG_MTU_STANDARD) return 0;
        return zex::err::write(err, "check bridge %d 'mtu': cannot be non-default while it has no vlan set or no interface is included in the bridge",
                         number_of(b)),
               -1;
    }
    if (!ZEXconfig_mtu_needs_jumbo_frames(root, b->mtu)) return 0;
    return zex::err::write(err, "check bridge %d 'mtu': Cannot set MTU larger than %d, please enable system jumbo-frames first", number_of(b),
                     ZEXCONFIG_MTU_STANDARD),
           -1;
}

// The protected-ports exclusions must name members of the bridge.
int bridge_promiscuous_check(void *root, const B *b, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "bridge_promiscuous_check";
    const char *bridge_name = ZEXconfig_bridge_name_get(b);
    if (!zex::given(kFn, __LINE__, {{bridge_name, "ifname"}})) return -1;
    // The sentence is built in pieces: this heading, then the names of the interfaces that are not
    // members, then the ending. If nothing is out of place, the heading is cleared again below.
    zex::err::replace(err, "check %s 'protected-ports exclude': ", bridge_name);
    int outside = 0;
    for (const ZEXconfig_interfaces_desc_t &e : b->promiscuous_ifaces.element) {
        if (!ZEXobject_in_use(&e)) continue;
        // Tested inside the loop, so a bridge without exclusions passes even when protected ports
        // are off.
        if (b->protected_mode == 0) return zex::err::append(err, "please enable protected-ports first"), -1;
        char name[ZEXCONFIG_IFACE_NAME_SIZE];
        if (ZEXconfig_iface_stringize_desc(&e.desc, 1, name, sizeof name) != 0) return zex::err::append(err, "internal error"), -1;
        const void *iface = ZEXconfig_get_iface_by_desc(root, &e.desc);
        // An exclusion for an interface that is absent or switched off is passed over, so it
        // doesn't block the commit.
        if (!ZEXobject_in_use(iface) || ZEXconfig_iface_is_off(iface)) continue;
        if (ZEXconfig_check_iface_bridge_group(iface, number_of(b), name, err) != 0) ++outside;
    }
    if (!outside) return ZEXobject_error_description_clear(err), 0;
    // The last two characters, left over from the run of names, are cut so that the ending joins
    // on cleanly. The length test keeps the new end from falling before the start of the text.
    if (err->end - err->text >= 2) zex::err::cut_back(err, err->end - 2);
    zex::err::append(err, " %s of this bridge", outside == 1 ? "is not a member" : "are not members");
    return -1;
}

// The WAN settings of both families, when enabled.
int check_wan(ZEXconfigs *cfgs, B *b, ZEXobject_error_description *err) {
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_to_desc(b, &d) != 0) return -1;
    return ZEXconfig_check_interface_wan_nodes(cfgs, &d, b->wan, b->ipv6_wan, 0, err) == 0 ? 0 : -1;
}

// Steps of an enabled bridge in use; -1 at the first failure.
int check_enabled_bridge(ZEXconfigs *cfgs, void *root, B *b, Units units, ZEXobject_error_description *err) {
    // Log lines carry the name of the public function through which this helper is reached.
    static constexpr const char *kFn = "ZEXconfig_check_bridge";
    // Both MTU checks are skipped for the standard value: the first covers the value itself, the
    // second what depends on the members and the system, which can only be judged for the whole
    // configuration.
    if (b->mtu != ZEXCONFIG_MTU_STANDARD) {
        if (ZEXconfig_check_bridge_mtu(root, b, &b->mtu, sizeof b->mtu, err) != 0)
            return log_dbg("<%s> ZEXconfig_check_bridge_mtu failed", kFn);
        if (check_bridge_mtu_on_commit(root, b, units, err) != 0) return log_dbg("<%s> ZEXconfig_check_bridge_mtu_on_commit failed", kFn);
    }
    if (ZEXconfig_check_interfaces_qos(cfgs, b->qos, err) != 0) return -1;
    // These exclusions were checked when they were set, but protected ports or the VLAN may have
    // been changed since, so the prerequisites are tested again on the stored values. The VRRP
    // exclusion below is treated the same way.
    if (b->force_forward_vlan == 1 && ZEXconfig_check_bridge_force_forward_vlan(root, b, &b->force_forward_vlan, 1, err) != 0) return -1;
    if (bridge_promiscuous_check(root, b, err) != 0) return -1;
    if (b->vrrp_force_forward_vlan == 1 && ZEXconfig_check_bridge_vrrp_force_forward_vlan(root, b, &b->vrrp_force_forward_vlan, 1, err) != 0)
        return -1;
    // The policy is read only when the QoS record is in use; otherwise the null pointer skips the
    // policy check below.
    const char *policy = ZEXobject_in_use(b->qos) ? ZEXconfig_interfaces_qos_of(b->qos)->policy_input : nullptr;
    // The size passed on includes the terminator, so a policy named "gold" goes in with 5. strnlen
    // keeps the scan within the name field.
    if (policy && policy[0] &&
        ZEXconfig_check_interfaces_qos_policy_input(root, b->qos, policy, static_cast<uint32_t>(strnlen(policy, ZEXCONFIG_QOS_NAME_SIZE) + 1), err) == -1)
        return -1;
    if (check_wan(cfgs, b, err) != 0) return -1;
    if (ZEXconfig_check_bridge_protected_mode(root, b, &b->protected_mode, sizeof b->protected_mode, err) != 0)
        return log_dbg("<%s> ZEXconfig_check_bridge_protected_mode failed", kFn);
    // The check above has already required a location for mode 2; this adds the condition on the
    // controller, which lies outside the bridge.
    if (b->protected_mode == 2 && data_tunnel_mode(root) != kDataTunnelRadius)
        return zex::err::write(err, "check bridge %d: 'protected-ports radius' can only be enabled if 'data-tunnel configuration radius' is set in softgre-controller!",
                         number_of(b)),
               -1;
    // The field wifi_tunnels_number_ok is the low threshold of the message. The comparison is
    // strict: 4 and 5 pass, while 5 and 5 are refused.
    if (b->wifi_tunnels_number_ok >= b->wifi_tunnels_number_high)
        return zex::err::write(err, "check bridge %d: Threshold interfaces-number low should be less than high", number_of(b)), -1;
    if (b->spanning_tree_enable == 1 && ZEXconfig_check_bridge_spanning_tree_enable(root, b, &b->spanning_tree_enable, 1, err) != 0)
        return log_dbg("<%s> ZEXconfig_check_bridge_stp_enable failed", kFn);
    return 0;
}

}  // namespace

extern "C" {

int ZEXconfig_check_bridge(ZEXconfigs *cfgs, uint32_t bridge_idx, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        static constexpr const char *kFn = "ZEXconfig_check_bridge";
        if (!zex::given(kFn, __LINE__, {{cfgs, "data"}, {err, "err"}})) return -1;
        // The index has to be tested before the element's address is formed from it; kCnt - 1 is
        // the last one accepted.
        if (bridge_idx >= kCnt) return ZEXlog_out_of_range(kFn, __LINE__, "bridge_idx", 0, bridge_idx, kCnt - 1), -1;
        ZEXconfig_root_t *root = &cfgs->candidate;
        B *b = &root->bridges.element[bridge_idx];
        const Units units = *ZEXconfig_get_active_units_set(root);
        // A bridge that is unused or disabled skips these steps, so unfinished settings on it
        // don't block a commit.
        if (ZEXobject_in_use(b) && b->enable == 1 && check_enabled_bridge(cfgs, root, b, units, err) != 0) return -1;
        // The bypass rules come in two stages: the ban on a VRF holds for a disabled bridge too,
        // while the ports are counted only once the bridge is enabled.
        if (b->bypass_mode != 1) return 0;
        if (b->vrf[0]) return zex::err::write(err, "check bridge %d: bypass mode unsupported in VRF", number_of(b)), -1;
        if (b->enable != 1) return 0;
        Units failed = 0;
        // The answer is 1 when the number of ports fits and 0 when it does not, with the units
        // concerned left in failed for the message; -1 means that the count itself failed.
        const int in = ZEXconfig_physical_ports_on_bridge_count_in_range(b, &units, 2, 28, &failed);
        if (in == -1) return ZEXlog_is_eq(kFn, __LINE__, "in_range", in, -1), -1;
        if (in == 1) return 0;
        zex::err::append(err, "check bridge %d: in bypass mode must be two interfaces in bridge", number_of(b));
        ZEXobject_error_description_add_units(err, &failed);
        return -1;
    });
}

int ZEXconfig_check_bridges(ZEXconfigs *cfgs, ZEXconfig_bridges_t *bridges, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {bridges, "cfg"}})) return -1;
    // The loop goes by index over the candidate inside cfgs, and bridges is only tested for null.
    // It ends at the first bridge that fails, so err describes that one.
    for (uint32_t i = 0; i < kCnt; ++i)
        if (ZEXconfig_check_bridge(cfgs, i, err) != 0) return -1;
    return 0;
}

}  // extern "C"
