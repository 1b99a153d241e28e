// Port modes: when a port or port-channel may become a switchport or a
// routerport, and when a routed port needs an internal-usage VLAN.
#include "error_record.hpp"
#include "internal.hpp"
#include "zexconfig/ip.h"
#include "zexconfig/iface_predicates.h"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/routing_igp.h"
#include "zexconfig/services_dhcp_dns.h"
#include "zexconfig/switching.h"

using namespace zex::ports;

extern "C" {
// Services of other areas that the mode scans consult.
}

namespace {

using P = ZEXconfig_interfaces_port_t;
using T = ZEXconfig_interfaces_trunk_t;
using IP = ZEXconfig_ip_iface_t;

// A null record counts as not unnumbered, because callers pass the result of ip_of straight in.
// One valid descriptor, for IPv4 or for IPv6, is enough.
bool unnumbered(const IP *ip) {
    return ip && (ZEXconfig_iface_desc_is_valid(&ip->ipv4_unnumbered) || ZEXconfig_iface_desc_is_valid(&ip->ipv6_unnumbered));
}

// The result points into the root's own table, so it is a view and not a copy, and it is null when
// the interface has no IP record. A record that is found may still be out of use; needs_iuv tests
// that separately.
const IP *ip_of(void *root, const ZEXconfig_iface_desc_t &d) {
    auto &ifs = static_cast<ZEXconfig_root_t *>(root)->ip_interfaces;
    const int i = ZEXconfig_ip_iface_search_by_desc(&ifs, &d);
    return i >= 0 ? ifs.ifaces.element[i] : nullptr;
}

// Lines of the switchport settings that differ from their initial values.
bool common_switchport_features(const ZEXconfig_interfaces_switchport_t &s, ZEXobject_error_description *err) {
    // Each row pairs a test with the line it prints. The values compared with are those
    // ZEXconfig_init_interfaces_switchport writes, for example 1 for mode, pvid, frame_types,
    // general_auto_all and ingress_filtering. If an initial value changes there but not here, an
    // untouched port would be refused routerport mode.
    const struct {
        bool on;
        const char *line;
    } lines[] = {
        {s.mode != 1, "\tconfigured port mode\n"},
        {s.default_vlan != 0, "\tconfigured default VLAN\n"},
        {s.e1_slot != 0xFFFFFFFFu, "\tconfigured E1 slot\n"},
        {s.forbidden_default_vlan != 0, "\tconfigured forbidden default-vlan\n"},
        {s.protected_port == 1, "\tconfigured protected-port\n"},
        {ZEXconfig_iface_desc_is_valid(&s.uplink) != 0, "\tconfigured private edge VLAN\n"},
        {!ZEXconfig_bf_base_is_empty(&s.taggeds), "\tconfigured allowed VLAN(s) tagged\n"},
        {!ZEXconfig_bf_base_is_empty(&s.untaggeds), "\tconfigured allowed VLAN(s) untagged\n"},
        {s.general_auto_all != 1, "\tconfigured allowed VLAN auto-all\n"},
        {s.frame_types != 1, "\tconfigured acceptable frame type\n"},
        {s.ingress_filtering != 1, "\tconfigured 'ingress-filtering disable'\n"},
        {s.pvid != 1, "\tconfigured PVID\n"},
    };
    bool added = false;
    // append stands to the left of ||, so it runs for each row that is on even after added has
    // become true. With the operands swapped, only the first reason would be printed.
    for (const auto &l : lines)
        if (l.on) added = static_cast<bool>(zex::err::append(err, "%s", l.line)) || added;
    return added;
}

// Tells whether the bridge of a group is in use and enabled. False has two meanings, "no such
// bridge" and "bad group number", and only the second sets *fail, so the caller has to look at
// *fail after a false.
bool bridge_enabled(const void *root, uint32_t group, const char *fn, int *fail) {
    if (group == 0xFFFFFFFFu) return false;
    // Groups count from 1 and bridge indexes from 0: group 500 gives index 499 and passes, group
    // 501 gives 500 and fails. Group 0 gives -1, which the signed type lets the range test catch.
    const int32_t b = static_cast<int32_t>(group) - 1;
    if (b < 0 || b > 499) {
        ZEXlog_out_of_range(fn, __LINE__, "b_idx", 0, b, 499);
        *fail = 1;
        return false;
    }
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    auto *r = static_cast<ZEXconfig_root_t *>(const_cast<void *>(root));
    if (ZEXconfig_iface_bridge_to_desc(static_cast<uint32_t>(b), &d) != 0) return false;
    // The in-use test comes before the read of enable, so the flag of a record out of use has no
    // effect.
    const auto *bridge = static_cast<const ZEXconfig_bridge_t *>(ZEXconfig_get_iface_by_desc(r, &d));
    return ZEXobject_in_use(bridge) && bridge->enable == 1;
}

// The part of the decision that ports and port-channels share: 1 when an internal-usage VLAN is
// needed, 0 when not, -1 on failure. rec only serves to reach the root. The tests run in order and
// the first that holds answers, but a failed address lookup ends the call before the bridge or the
// mode is looked at.
int needs_iuv(const void *rec, const ZEXconfig_iface_desc_t &d, uint32_t group, uint32_t mode, const char *fn) {
    ZEXconfig_root_t *root = walk_up_to_root(rec, fn);
    if (!root) return -1;
    const IP *ip = ip_of(root, d);
    int l3 = 0;
    if (ZEXobject_in_use(ip)) {
        ZEXobject_units_set missing = 0;
        // Only addresses of the active units count here. The set of units left in missing is not
        // used afterwards; the call just needs a place to write it.
        l3 = ZEXconfig_static_addrs_any_addr_assigned(ZEXconfig_get_active_units_set(root), ip, 3, &missing);
        if (l3 < 0) return -1;
    }
    int fail = 0;
    if (bridge_enabled(root, group, fn, &fail)) return 1;
    // Must follow the bridge test directly: a bad group number came back as false there and would
    // otherwise pass for "no bridge".
    if (fail) return -1;
    // Routerport mode needs the VLAN even with no address set. In the other modes an assigned
    // address, an unnumbered setting or a point-to-point EoMPLS use decides.
    if (l3 > 0 || mode == ZEXconfig_port_mode_routerport) return 1;
    if (unnumbered(ip)) return 1;
    return ZEXconfig_iface_desc_is_p2p_eompls(root, &d) ? 1 : 0;
}

}  // namespace

extern "C" {

// Adds two cases that only ports have, then leaves the rest to needs_iuv. The answer comes from
// the settings now in the record, so during a check of a new mode it still reflects the old one.
int ZEXconfig_port_needs_IUV(void *port) {
    if (!zex::given(__func__, __LINE__, {{port, "port"}})) return -1;
    const auto *p = static_cast<const P *>(port);
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_port_to_desc(p->idx, &d) != 0)
        return log_err("<%s> ZEXconfig_iface_port_to_desc failed, port_idx = %d", __func__, static_cast<int>(p->idx));
    ZEXconfig_root_t *root = walk_up_to_root(p, __func__);
    if (!root) return -1;
    // A mirror analyzer needs the VLAN whatever its mode, bridge group or addresses, so this comes
    // before the shared tests.
    if (port_is_mirror_analyzer(root, p)) return 1;
    // Both conditions must hold: an E1 slot on a switchport in another mode does not count, nor
    // does mode 2 while e1_slot has its initial all-ones value.
    if (p->switchport.mode == 2 && p->switchport.e1_slot != 0xFFFFFFFFu) return 1;
    return needs_iuv(p, d, p->bridge_group, p->port_mode, __func__);
}

// The descriptor is worked out here because port and port-channel indexes convert through
// different functions; from there on needs_iuv treats both alike.
int ZEXconfig_trunk_needs_IUV(void *trunk) {
    if (!zex::given(__func__, __LINE__, {{trunk, "trunk"}})) return -1;
    const auto *t = static_cast<const T *>(trunk);
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_trunk_to_desc(t->idx, &d) != 0)
        return log_err("<%s> ZEXconfig_iface_trunk_to_desc failed, trunk_idx = %d", __func__, static_cast<int>(t->idx));
    return needs_iuv(t, d, t->bridge_group, t->port_mode, __func__);
}

// The answer has two channels: the return value says whether the check could run, and *allowed
// says whether the mode may be set. *allowed is cleared first, so an early return leaves it at 0.
// The scan does not stop at the first obstacle but gathers them all in err, one line each, so that
// the user sees the whole list at once.
int ZEXconfig_interfaces_port_check_mode_switchport_is_allowed(void *root, const ZEXconfig_iface_desc_t *desc,
                                                               ZEXobject_error_description *err, int *allowed) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_port_check_mode_switchport_is_allowed";
    if (!zex::given(kFn, __LINE__, {{root, "root"}, {desc, "root"}, {err, "root"}, {allowed, "root"}})) return -1;
    *allowed = 0;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (ZEXconfig_iface_stringize_desc(desc, 0, name, sizeof name) != 0) return log_err("<%s> ZEXconfig_iface_stringize_desc failed", kFn);
    zex::err::clear_text(err);
    zex::err::append(err, "check interface %s: can not set 'switchport' mode on interface because:\n", name);
    // Taken after the heading is written, so that grew() reports only the reasons added below.
    // Taken earlier, the heading itself would count as a reason and the mode would never be
    // allowed.
    const zex::err::Mark header(err);
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    // An interface without an IP record skips this block and can still be refused by the tests
    // after it.
    if (const IP *ip = ip_of(root, *desc)) {
        ZEXobject_units_set units = 0;
        // Here all units are searched, where needs_iuv looks at the active ones only: an address
        // that belongs to an absent unit still blocks switchport mode. A result of 0 means that
        // addresses exist.
        const int none = ZEXconfig_static_addrs_no_addr_exist(ZEXobject_get_all_units_set(), ip, 3, &units);
        if (none < 0) return ZEXlog_is_eq(kFn, __LINE__, "result", none, -1), -1;
        if (none == 0) {
            // The line is built in three steps because the units that hold the addresses go
            // between the text and the newline.
            zex::err::append(err, "\tconfigured IP address(s)");
            ZEXobject_error_description_add_units(err, &units);
            zex::err::append(err, "\n");
        }
        const struct {
            bool on;
            const char *line;
        } lines[] = {
            {unnumbered(ip), "\tconfigured IP unnumbered\n"},
            {is_enable_dhcp_relay(ip) != 0, "\tconfigured DHCP relay\n"},
            {ip->dhcp6_client.enable != 0, "\tconfigured IPv6 DHCP client\n"},
            {ip->dhcp_client.enable != 0, "\tconfigured DHCP client\n"},
            {ip->ipv6_enable == 1, "\tenabled IPv6\n"},
            {ip->nat_proxy_arp_pool[0] != 0, "\tconfigured proxy ARP of NAT\n"},
        };
        for (const auto &l : lines)
            if (l.on) zex::err::append(err, "%s", l.line);
        // Kept out of the tables because its text carries the process number.
        if (const auto *o = ZEXconfig_ip_iface_ospf_of_const(ip); o->enable)
            zex::err::append(err, "\tused in process OSPF %d\n", static_cast<int>(o->instance));
        // A second table rather than more rows in the first, which keeps the OSPF line between the
        // two groups. An MSS adjustment counts as set when either the IPv4 or the IPv6 value
        // differs from -1.
        const struct {
            bool on;
            const char *line;
        } more[] = {
            {ZEXconfig_vrrp_enabled(root, ip, 3) != 0, "\tused in VRRP\n"},
            {ip->route_map[0] != 0, "\tconfigured policy\n"},
            {ip->bras_apps_filter[0] != 0, "\tconfigured subscriber-control\n"},
            {ip->bras_object_group_name[0] != 0, "\tconfigured service-subscriber-control\n"},
            {ip->tcp.adjust_mss != -1 || ip->tcpv6.adjust_mss != -1, "\tconfigured adjust-mss\n"},
            {ip->sla_responder.cisco_enable != 0, "\tconfigured cisco IP SLA responder\n"},
        };
        for (const auto &l : more)
            if (l.on) zex::err::append(err, "%s", l.line);
    }
    if (routes_via(root, *desc) > 0) zex::err::append(err, "\tused in the static route(s)\n");
    if (multipath_via(root, *desc)) zex::err::append(err, "\tused in the multipath static route(s)\n");
    if (ZEXconfig_interface_have_sub_interface(&r->interfaces.subs, desc))
        zex::err::append(err, "\texist subinterface(s)\n");
    if (const char *rs = nat_ruleset_on(root, *desc, true)) zex::err::append(err, "\tused in the destination nat ruleset '%s'\n", rs);
    if (const char *rs = nat_ruleset_on(root, *desc, false)) zex::err::append(err, "\tused in the source nat ruleset '%s'\n", rs);
    // These pointers let one table serve ports and port-channels, which are different record
    // types. mac_auto stays null for a port-channel, and all of them stay null for other kinds of
    // interface.
    const uint8_t *fw = nullptr, *wan = nullptr, *nf = nullptr, *sf = nullptr, *mac_auto = nullptr;
    const ZEXconfig_interfaces_switchport_t *sw = nullptr;
    if (ZEXconfig_iface_desc_is_port(desc)) {
        const int i = ZEXconfig_iface_desc_to_port(desc);
        // The slot of a valid index can be empty, so both the index and the pointer are tested.
        // Returning here leaves *allowed at 0.
        if (i < 0 || !r->interfaces.ports.ports[i]) return log_err("<%s> ZEXconfig_iface_desc_to_port failed", kFn);
        const P *p = r->interfaces.ports.ports[i];
        fw = &p->firewall_disable, wan = &ZEXconfig_interfaces_wan_of(p->wan)->enable, nf = &p->netflow_enable, sf = &p->sflow_enable;
        mac_auto = &p->mac_address_auto, sw = &p->switchport;
    } else if (ZEXconfig_iface_desc_is_trunk_any(desc)) {
        const int i = ZEXconfig_iface_desc_to_trunk(desc);
        if (i < 0 || !r->interfaces.trunks.trunks[i]) return log_err("<%s> trunk is not exist", kFn);
        const T *t = r->interfaces.trunks.trunks[i];
        fw = &t->firewall_disable, wan = &ZEXconfig_interfaces_wan_of(t->wan)->enable, nf = &t->netflow_enable, sf = &t->sflow_enable;
        sw = &t->switchport;
    }
    // Both branches that set sw also set fw, wan, nf and sf, so testing sw alone is enough before
    // reading through them. Only mac_auto may still be null, and its row tests that itself. A
    // branch added later has to keep to this.
    if (sw) {
        const struct {
            bool on;
            const char *line;
        } lines[] = {
            {*fw == 1, "\tconfigured 'ip firewall disable'\n"},
            {*wan == 1, "\tconfigured WAN load balance\n"},
            {*nf == 1, "\tconfigured NetFlow\n"},
            {*sf == 1, "\tconfigured sFlow\n"},
            {mac_auto && *mac_auto == 1, "\tconfigured mac address auto\n"},
            {sw->in_acl_mac[0] != 0, "\tconfigured service-acl mac input\n"},
            {sw->out_acl_mac[0] != 0, "\tconfigured service-acl mac output\n"},
        };
        for (const auto &l : lines)
            if (l.on) zex::err::append(err, "%s", l.line);
    }
    *allowed = !header.grew();
    // A refusal is a successful check, so 0 is returned for it too; the caller reads *allowed.
    return 0;
}

// Works like the switchport check, with heading, mark and gathered reasons, but ends with one more
// condition: a port that has no claim to an internal-usage VLAN yet must be able to get one. A
// shortage of VLANs is returned as -1 and not as *allowed = 0.
int ZEXconfig_interfaces_port_check_mode_routerport_is_allowed(void *root, const ZEXconfig_iface_desc_t *desc,
                                                               ZEXobject_error_description *err, int *allowed) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_port_check_mode_routerport_is_allowed";
    if (!zex::given(kFn, __LINE__, {{root, "root"}, {desc, "root"}, {err, "root"}, {allowed, "root"}})) return -1;
    *allowed = 0;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (ZEXconfig_iface_stringize_desc(desc, 0, name, sizeof name) != 0) return log_err("<%s> ZEXconfig_iface_stringize_desc failed", kFn);
    zex::err::clear_text(err);
    zex::err::append(err, "check interface %s: can not set 'routerport' mode on interface because:\n", name);
    const zex::err::Mark header(err);
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    bool features = false;
    // Stays 0 for an interface that is neither a port nor a port-channel, which is why the kind is
    // tested again before VLANs are counted.
    int need = 0;
    if (ZEXconfig_iface_desc_is_port(desc)) {
        const int i = ZEXconfig_iface_desc_to_port(desc);
        if (i < 0 || !r->interfaces.ports.ports[i]) return log_err("<%s> ZEXconfig_iface_desc_to_port failed", kFn);
        P *p = r->interfaces.ports.ports[i];
        const P *other = nullptr;
        const struct {
            bool on;
            const char *line;
        } lines[] = {
            {p->bridge_group != 0xFFFFFFFFu, "\tconfigured bridge-group\n"},
            {p->channel_group != ZEXCONFIG_CHANNEL_GROUP_NONE, "\tconfigured channel-group\n"},
            {ZEXconfig_interfaces_port_is_mirrored(root, p, desc, &other) == 1, "\tconfigured as mirrored interface\n"},
            {ZEXconfig_interfaces_port_is_port_monitor(p) == 1, "\tconfigured as port monitor analyzer\n"},
            {ZEXconfig_iface_desc_is_valid(&p->backup_node.iface) != 0,
             "\tconfigured dual homing\n"},
            {p->port_security.mode != 0, "\tconfigured port security mode\n"},
            {p->alarm_tx.monitoring_enable || p->alarm_rx.monitoring_enable, "\tconfigured threshold alarms\n"},
        };
        for (const auto &l : lines)
            if (l.on) zex::err::append(err, "%s", l.line);
        features = common_switchport_features(p->switchport, err);
        // Asked of the record as it stands, before the new mode is stored. A port already in
        // routerport mode, or one with an address, answers 1 and so skips the search for a free
        // VLAN.
        need = ZEXconfig_port_needs_IUV(p);
    } else if (ZEXconfig_iface_desc_is_trunk_any(desc)) {
        const int i = ZEXconfig_iface_desc_to_trunk(desc);
        if (i < 0 || !r->interfaces.trunks.trunks[i]) return log_err("<%s> trunk is not exist", kFn);
        T *t = r->interfaces.trunks.trunks[i];
        if (ZEXconfig_iface_desc_is_valid(&t->backup_node.iface))
            zex::err::append(err, "\tconfigured dual homing\n");
        if (t->bridge_group != 0xFFFFFFFFu) zex::err::append(err, "\tconfigured bridge-group\n");
        if (t->alarm_tx.monitoring_enable || t->alarm_rx.monitoring_enable) zex::err::append(err, "\tconfigured threshold alarms\n");
        features = common_switchport_features(t->switchport, err);
        need = ZEXconfig_trunk_needs_IUV(t);
    }
    if (need < 0) return ZEXlog_is_eq(kFn, __LINE__, "has_already_IUV", need, -1), -1;
    const bool used = header.grew() || features;
    // This runs even when reasons were already found, so on a shortage err holds those reasons
    // followed by the VLAN text.
    if (need == 0 && (ZEXconfig_iface_desc_is_port(desc) || ZEXconfig_iface_desc_is_trunk_any(desc))) {
        ZEXobject_units_set shortage = 0;
        const int free_iuv = ZEXconfig_ip_interfaces_free_iuv_ME(ZEXconfig_get_active_units_set(root), root, 1, &shortage);
        if (free_iuv == -1) return ZEXlog_is_eq(kFn, __LINE__, "iuv_exist", -1, -1), -1;
        if (free_iuv == 0) {
            zex::err::append(err, "not enough free VLANs to reserve internal-usage-vlan");
            // The units short of VLANs are listed unless the interface name already fixes the
            // unit, that is, for a unit/slot interface whose unit is specified.
            if (!(ZEXconfig_iface_desc_is_unit_slot(desc) && !ZEXconfig_iface_desc_unit_is_unspec(desc)))
                ZEXobject_error_description_add_units(err, &shortage);
            return -1;
        }
    }
    *allowed = used ? 0 : 1;
    return 0;
}

// The "port-mode" check of a port and of a port-channel.
static int check_port_mode(void *root, const ZEXconfig_iface_desc_t &d, const void *value, uint32_t size,
                           ZEXobject_error_description *err, const char *fn) {
    // A value and its size must agree: null goes with size 0 and a pointer with a size above 0.
    // Null with 0 is accepted and checked as routerport, the mode the record inits assign.
    if (!value && size) return zex::null_line(fn, __LINE__, "ptr", -1);
    if (value && size == 0) return ZEXlog_is_eq_u(fn, __LINE__, "size", 0, 0), -1;
    uint32_t mode = ZEXconfig_port_mode_routerport;
    // The value arrives as an untyped pointer with no promise of alignment, so the 32-bit mode is
    // copied out.
    if (value) memcpy(&mode, value, 4);
    int allowed = 0, rc;
    // Hybrid mode has no conditions, so the interface is not scanned and err is left alone.
    if (mode == ZEXconfig_port_mode_hybrid) return 0;
    if (mode == ZEXconfig_port_mode_switchport) {
        rc = ZEXconfig_interfaces_port_check_mode_switchport_is_allowed(root, &d, err, &allowed);
        if (rc < 0) return log_dbg("<%s> ZEXconfig_interfaces_port_check_mode_switchport_is_allowed failed", fn);
    } else if (mode == ZEXconfig_port_mode_routerport) {
        rc = ZEXconfig_interfaces_port_check_mode_routerport_is_allowed(root, &d, err, &allowed);
        if (rc < 0) return log_dbg("<%s> ZEXconfig_interfaces_port_check_mode_routerport_is_allowed failed", fn);
    } else {
        return log_err("<%s> unknown port mode", fn);
    }
    // The mode checks return 0 for a refusal as well, so it is turned into -1 here; the reasons
    // are already in err.
    return allowed ? 0 : -1;
}

// The check attached to the "port-mode" attribute of a port. It only turns the port index into a
// descriptor, so that ports and port-channels can share check_port_mode.
int ZEXconfig_check_interfaces_port_port_mode(void *root, void *o, const void *value, uint32_t size,
                                              ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const auto *p = static_cast<const P *>(o);
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_port_to_desc(p->idx, &d) != 0)
        return log_err("<%s> ZEXconfig_iface_port_to_desc failed for asd idx = %d", __func__, static_cast<int>(p->idx));
    return check_port_mode(root, d, value, size, err, __func__);
}

// The same entry for port-channels, attached to their own "port-mode" attribute.
int ZEXconfig_check_interfaces_trunk_port_mode(void *root, void *o, const void *value, uint32_t size,
                                               ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const auto *t = static_cast<const T *>(o);
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_trunk_to_desc(t->idx, &d) != 0)
        return log_err("<%s> ZEXconfig_iface_trunk_to_desc failed, trunk_idx = %d", __func__, static_cast<int>(t->idx));
    return check_port_mode(root, d, value, size, err, __func__);
}

// Tells whether an interface may carry L3 settings in its present mode. Interfaces other than
// ports and port-channels have no port mode and pass at once. On refusal the text is added to
// whatever err already holds, since err is not cleared here.
int ZEXconfig_ip_iface_check_L3_port_mode(void *root, const ZEXconfig_iface_desc_t *desc, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {desc, "root"}, {err, "root"}})) return -1;
    if (!ZEXconfig_iface_desc_is_port(desc) && !ZEXconfig_iface_desc_is_trunk_any(desc)) return 0;
    uint32_t mode = 0;
    if (ZEXconfig_interfaces_port_mode_get_by_desc(root, desc, &mode) != 0)
        return log_err("<%s> ZEXconfig_interfaces_port_mode_get_by_desc failed", __func__);
    // Modes are tested as bits, so one mask accepts both routerport and hybrid.
    if (mode & (ZEXconfig_port_mode_routerport | ZEXconfig_port_mode_hybrid)) return 0;
    zex::err::append(err, "wrong port mode on interface %s", ZEXconfig_iface_stringize_desc_static(desc, 0));
    ZEXconfig_error_description_add_port_mode(err, 5);
    return -1;
}

}  // extern "C"
