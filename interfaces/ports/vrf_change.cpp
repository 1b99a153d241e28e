// Moving a port or port-channel to another VRF: every setting bound to the
// current VRF is listed at once.
#include "error_record.hpp"
#include "internal.hpp"
#include "lh.h"
#include "zexconfig/ip.h"
#include "zexconfig/vrfs.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/routing_igp.h"
#include "zexconfig/services_dhcp_dns.h"
#include "zexconfig/services_system.h"
#include "core/vrf_kept.hpp"
#include "boundary.hpp"

using namespace zex::ports;


namespace {

// The blocker scan shared by ports and port-channels; `port` is null for a
// port-channel, whose DHCP lines come in another order and which has no
// mirroring line.
int scan(void *root, const ZEXconfig_iface_desc_t &d, const ZEXconfig_interfaces_switchport_t &sw, uint32_t port_mode,
         const char *zone, const ZEXconfig_interfaces_port_t *port, ZEXobject_error_description *err, const char *fn) {
    // The name is resolved before the record is touched, so a failure here leaves whatever err
    // already held.
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (ZEXconfig_iface_stringize_desc(&d, 0, name, sizeof name) != 0) return log_err("<%s> ZEXconfig_iface_stringize_desc failed", fn);
    // A port's list replaces what the record held; a port-channel's follows it.
    if (port) {
        zex::err::clear_text(err);
    }
    // Every test below appends its own line and carries on, so one call reports all the blockers
    // together. Nothing here counts them: the verdict is taken from header at the end, so a new
    // test only has to append text.
    zex::err::Header header(err);
    header.open("check interface %s: can not change VRF instance on interface because:\n", name);
    // Three conditions share one line of text: a tagged VLAN, an untagged VLAN, or
    // general_auto_all at anything but 1.
    if (!ZEXconfig_bf_base_is_empty(&sw.taggeds) || !ZEXconfig_bf_base_is_empty(&sw.untaggeds) || sw.general_auto_all != 1)
        zex::err::append(err, "\tconfigured switchport general allowed vlan options\n");
    // Either mode bit is enough to pass the mask. With sw.mode at 1, a pvid of 1 is no blocker
    // while a pvid of 20 is reported.
    if ((port_mode & (ZEXconfig_port_mode_switchport | ZEXconfig_port_mode_hybrid)) && sw.mode == 1 && sw.pvid != 1)
        zex::err::append(err, "\tconfigured switchport general pvid\n");
    auto &ips = static_cast<ZEXconfig_root_t *>(root)->ip_interfaces;
    // A negative index means the interface has no IP record. That is not an error: the address,
    // OSPF, VRRP and DHCP tests are skipped and the scan goes on with the zone.
    const int ii = ZEXconfig_ip_iface_search_by_desc(&ips, &d);
    if (const ZEXconfig_ip_iface_t *ip = ii >= 0 ? ips.ifaces.element[ii] : nullptr) {
        ZEXobject_units_set units = 0;
        // The answer has three cases: negative is a failure that ends the scan with -1, zero means
        // an address exists and blocks the move, and a positive value means there is none.
        const int none = ZEXconfig_static_addrs_no_addr_exist(ZEXobject_get_all_units_set(), ip, 3, &units);
        if (none < 0) return ZEXlog_is_eq(fn, __LINE__, "result", none, -1), -1;
        if (!none) zex::err::append(err, "\tconfigured IP address(s)\n");
        if (const auto *o = ZEXconfig_ip_iface_ospf_of_const(ip); o->enable)
            zex::err::append(err, "\tused in process OSPF %d\n", static_cast<int>(o->instance));
        if (const auto *o = ZEXconfig_ip_iface_ipv6_ospf_of_const(ip); o->enable)
            zex::err::append(err, "\tused in process OSPFv3 %d\n", static_cast<int>(o->instance));
        if (ZEXconfig_vrrp_enabled(root, ip, 3)) zex::err::append(err, "\tused in VRRP\n");
        // Both relay states are read ahead of the branch because the two listings use them at
        // different places.
        const bool relay = is_enable_dhcp_relay(ip);
        const bool relay6 = is_enable_dhcp6_relay(ip);
        if (port) {
            if (relay) zex::err::append(err, "\tconfigured DHCP relay\n");
            if (relay6) zex::err::append(err, "\tconfigured IPv6 DHCP relay\n");
            if (ip->dhcp6_client.enable) zex::err::append(err, "\tconfigured IPv6 DHCP client\n");
            if (ip->dhcp_client.enable) zex::err::append(err, "\tconfigured DHCP client\n");
        } else {
            if (ip->dhcp_client.enable) zex::err::append(err, "\tconfigured DHCP client\n");
            if (relay) zex::err::append(err, "\tconfigured DHCP relay\n");
            if (relay6) zex::err::append(err, "\tconfigured IPv6 DHCP relay\n");
            if (ip->dhcp6_client.enable) zex::err::append(err, "\tconfigured IPv6 DHCP client\n");
        }
    }
    // An empty zone means the interface is in none. The precision stops the read after 13
    // characters, so a zone that fills 13 bytes prints correctly without a terminator behind it.
    if (zone[0]) zex::err::append(err, "\tused in the security zone '%.13s'\n", zone);
    // The last argument picks the direction, true for destination rulesets and false for source
    // ones. A null return means no ruleset of that direction applies.
    if (const char *rs = nat_ruleset_on(root, d, true)) zex::err::append(err, "\tused in the destination nat ruleset '%s'\n", rs);
    if (const char *rs = nat_ruleset_on(root, d, false)) zex::err::append(err, "\tused in the source nat ruleset %s\n", rs);
    if (routes_via(root, d) > 0) zex::err::append(err, "\tused in the static route(s)\n");
    if (multipath_via(root, d)) zex::err::append(err, "\tused in the multipath static route(s)\n");
    // port is tested first because it is null for a port-channel, and the monitor field is then
    // never reached.
    if (port && ZEXconfig_interfaces_monitor_has_target(&port->monitor.targets)) zex::err::append(err, "\tconfigured as port monitor analyzer");
    const ZEXconfig_static_neighbors_t *arps = ZEXconfig_static_arps_of_root(root);
    const ZEXconfig_static_neighbors_t *nds = ZEXconfig_static_nds_of_root(root);
    // A missing table counts as having no entries. The searches return an index, so 0 is a match
    // and only -1 means not found.
    if (arps && ZEXconfig_static_arp_search_by_desc(arps, &d) != -1) zex::err::append(err, "\tused in ARP entry(ies)\n");
    if (nds && ZEXconfig_static_nd_search_by_desc(nds, &d) != -1) zex::err::append(err, "\tused in ND entry(ies)\n");
    if (ZEXconfig_snmp_sinks_search_by_desc(snmp_sinks_of(root), &d) != -1)
        zex::err::append(err, "\tused in snmp-server host(s)\n");
    return header.result();
}

}  // namespace

extern "C" {

int ZEXconfig_check_interface_port_for_change_vrf_instance(void *root, const ZEXconfig_interfaces_port_t *p, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {err, "err"}, {p, "port"}})) return -1;
    // The scan works on a descriptor rather than on the record's index, which is how ports and
    // port-channels can share it.
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_port_to_desc(p->idx, &d) != 0) return log_err("<%s> ZEXconfig_iface_port_to_desc failed", __func__);
    return scan(root, d, p->switchport, p->port_mode, p->security_zone, p, err, __func__);
}

int ZEXconfig_check_interface_trunk_for_change_vrf_instance(void *root, const ZEXconfig_interfaces_trunk_t *t, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {t, "trunk"}, {err, "err"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_trunk_to_desc(t->idx, &d) != 0) return log_err("<%s> ZEXconfig_iface_trunk_to_desc failed", __func__);
    return scan(root, d, t->switchport, t->port_mode, t->security_zone, nullptr, err, __func__);
}

// The "vrf-instance" check: a new VRF must exist and nothing may stand in
// the way; a reset to the global VRF runs the scan alone. A port names
// itself first and writes its refusal from the start of the record; a
// port-channel names itself only to refuse, and appends.
static int vrf_check(void *root, const char *current, const char *name, const void *value, uint32_t size,
                     ZEXobject_error_description *err, int (*blockers)(void *, const void *, ZEXobject_error_description *),
                     const void *rec, bool port, const char *fn) {
    // A null value is a reset only when size is 0; a null with, say, size 8 contradicts itself and
    // is refused. The result of blockers is passed on as it is here, whereas the path for a named
    // VRF turns any nonzero result into -1.
    if (!value) return size == 0 ? blockers(root, rec, err) : zex::null_line(fn, __LINE__, "ptr", -1);
    // A port needs its name even when the VRF turns out to be acceptable. For a port-channel the
    // name is looked at only once the VRF is found not to exist.
    if (port && !name) return zex::null_line(fn, __LINE__, "iface", -1);
    const char *vrf = static_cast<const char *>(value);
    // This comes before the lookup and the scan, so a value accepted here succeeds even if the
    // interface has settings that would block a move.
    if (zex::core::vrf_kept(root, vrf, current)) return 0;
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    // The search gives an index, so a VRF in slot 0 exists too.
    if (ZEXconfig_vrfs_search(&r->vrfs, vrf, root, nullptr) >= 0) return blockers(root, rec, err) ? -1 : 0;
    if (!zex::given(fn, __LINE__, {{name, "iface"}})) return -1;
    // The comma operator discards what write returns, so the refusal is -1 in any case.
    if (port) return zex::err::write(err, "check interface %s: VRF '%s' not exist", name, vrf), -1;
    return zex::err::append(err, "check interface %s: VRF '%s' not exist", name, vrf), -1;
}

int ZEXconfig_check_interfaces_port_vrf_instance(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The function name is spelled out because __func__ inside a lambda names the lambda's
        // call operator.
        if (!zex::given("ZEXconfig_check_interfaces_port_vrf_instance", __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
        const auto *p = static_cast<const ZEXconfig_interfaces_port_t *>(o);
        // The text behind c_str() lives until this full expression ends, which covers the call;
        // vrf_check must not keep the pointer.
        return vrf_check(root, text_of(p->vrf, sizeof p->vrf, sizeof p->vrf).c_str(), ZEXconfig_interfaces_port_name_get(p), value, size, err,
                         [](void *r, const void *rec, ZEXobject_error_description *e) {
                             // The lambda captures nothing, so it converts to the plain function
                             // pointer vrf_check takes. Its cast is valid only because p, a port
                             // record, is what gets passed as rec.
                             return ZEXconfig_check_interface_port_for_change_vrf_instance(r, static_cast<const ZEXconfig_interfaces_port_t *>(rec), e);
                         },
                         p, true, "ZEXconfig_check_interfaces_port_vrf_instance");
    });
}

int ZEXconfig_check_interfaces_trunk_vrf_instance(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        if (!zex::given("ZEXconfig_check_interfaces_trunk_vrf_instance", __LINE__, {{root, "root"}, {err, "err"}, {o, "o"}})) return -1;
        const auto *t = static_cast<const ZEXconfig_interfaces_trunk_t *>(o);
        return vrf_check(root, text_of(t->vrf, sizeof t->vrf, sizeof t->vrf).c_str(), ZEXconfig_interfaces_trunk_name_get(t), value, size, err,
                         [](void *r, const void *rec, ZEXobject_error_description *e) {
                             // The record type here must stay in step with t, since rec travels
                             // through vrf_check as an untyped pointer and the compiler cannot
                             // catch a mismatch.
                             return ZEXconfig_check_interface_trunk_for_change_vrf_instance(r, static_cast<const ZEXconfig_interfaces_trunk_t *>(rec), e);
                         },
                         t, false, "ZEXconfig_check_interfaces_trunk_vrf_instance");
    });
}

}  // extern "C"
