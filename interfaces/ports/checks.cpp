// Validation of the interfaces area: the area walk, the whole-port and
// whole-port-channel checks, mirroring checks and the attribute checks built
// here. Sub-checks of other areas are called when those areas are linked.
#include "error_record.hpp"
#include "internal.hpp"
#include "zexconfig/load_average.h"
#include "zexconfig/ip.h"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/mtu.h"
#include "zexconfig/qos.h"
#include "zexconfig/services_system.h"
#include "zexconfig/sla_wan.h"

using namespace zex::ports;

namespace {

using P = ZEXconfig_interfaces_port_t;
using T = ZEXconfig_interfaces_trunk_t;
using CheckFn = int (*)(void *, void *, const void *, uint32_t, ZEXobject_error_description *);

// One attribute or node check on a stored value.
bool attr_ok(CheckFn fn, void *root, void *node, const void *value, uint32_t size, ZEXobject_error_description *err) {
    // The checks called through here report success as 0, so the result is turned into a bool that
    // can be chained with &&. The same holds for pair_ok, which serves checks that look at the
    // whole node instead of one value.
    return fn(root, node, value, size, err) == 0;
}
bool pair_ok(int (*fn)(void *, void *, ZEXobject_error_description *), void *root, void *node, ZEXobject_error_description *err) {
    return fn(root, node, err) == 0;
}

// A stored internal-usage VLAN goes through its attribute check again: a load
// does not run it, and a VLAN or sub-interface loaded before the value (a
// second file over the first) would otherwise hold the same VID, a state
// whose saved file the VLAN and sub-interface creation then refuses.
// The record starts empty: a check that passed before may leave its header
// there (the channel-group check does), and the port-channel's form appends.
bool iuv_ok(CheckFn fn, void *root, void *node, uint32_t vid, ZEXobject_error_description *err) {
    // The "none" value means that no VLAN is stored. It returns before the record is cleared, so
    // in that case err keeps whatever earlier checks left in it.
    if (vid == ZEXCONFIG_IUV_NONE) return true;
    ZEXobject_error_description_clear(err);
    // The VID is passed as the address of the by-value parameter, so the attribute check works on
    // a local copy and not on the stored field.
    return attr_ok(fn, root, node, &vid, sizeof vid, err);
}

// The service ACLs of a switchport, each when set, in their fixed order.
bool acls_ok(void *root, ZEXconfig_interfaces_switchport_t *sw, ZEXobject_error_description *err) {
    // Each row pairs a check with the stored name it applies to. The row order decides which
    // failure is reported when several ACLs are bad, because the loop stops at the first one.
    const struct {
        CheckFn fn;
        const char *name;
    } acls[] = {
        {ZEXconfig_check_interfaces_switchport_in_acl_mac, sw->in_acl_mac},
        {ZEXconfig_check_interfaces_switchport_out_acl_mac, sw->out_acl_mac},
        {ZEXconfig_check_interfaces_switchport_in_acl, sw->in_acl},
        {ZEXconfig_check_interfaces_switchport_out_acl, sw->out_acl},
    };
    // An empty name means that the ACL is not set, and its row is skipped. The size handed over is
    // the fixed 32, not the length of the name.
    for (const auto &a : acls)
        if (a.name[0] && !attr_ok(a.fn, root, sw, a.name, 32, err)) return false;
    return true;
}

bool alarms_ok(ZEXconfigs *cfgs, void *rx, void *tx, ZEXobject_error_description *err) {
    // The receive alarm goes first, and the transmit alarm is not looked at once the receive one
    // has failed, so err describes a single failure.
    return ZEXconfig_check_alarm(cfgs, rx, err) == 0 && ZEXconfig_check_alarm(cfgs, tx, err) == 0;
}


// Both sets hold one bit per unit. Bits outside the cluster mask are dropped before the
// comparison, so two sets that meet only in such a bit do not count as sharing a unit, and neither
// does an empty set.
bool share_unit(ZEXobject_units_set a, ZEXobject_units_set b) { return (a & b & ZEXOBJECT_UNITS_SET_CLUSTER) != 0; }

// A backup (dual-homing) interface must not run spanning tree while the
// global spanning tree does, and a port must not be a port-channel member.
bool backup_ok(ZEXconfig_root_t *root, const ZEXconfig_interfaces_backup_t &backup, ZEXobject_error_description *err) {
    const ZEXconfig_iface_desc_t *b = &backup.iface;
    // An invalid descriptor means that no backup interface is configured, which passes. The tests
    // below may therefore rely on a real interface.
    if (!ZEXconfig_iface_desc_is_valid(b)) return true;
    char n[ZEXCONFIG_IFACE_NAME_SIZE];
    // The name is built before any test because the messages below quote it. If it can't be built,
    // the check fails even when the interface itself would have passed.
    if (ZEXconfig_iface_stringize_desc(b, 1, n, sizeof n) != 0) return log_err("<%s> ZEXconfig_iface_stringize_desc failed", "backup"), false;
    // The interface's own STP setting matters only together with this global switch. A backup
    // interface with STP left on passes while the global spanning tree is off, and the same
    // configuration fails once it is turned on.
    const bool stp_on = root->spanning_tree.enable != 0;
    if (ZEXconfig_iface_desc_is_port(b)) {
        // The index must be tested before it is used on the port array, since a negative value
        // means that the descriptor could not be mapped to a port. A null slot is a different
        // case: the port is valid but not created.
        const int i = ZEXconfig_iface_desc_to_port(b);
        if (i < 0) return log_err("<%s> port idx invalid", "backup"), false;
        const P *p = root->interfaces.ports.ports[i];
        if (!p) return zex::err::write(err, "check 'backup': interface %s is not created", n), false;
        if (!p->stp.disable && stp_on) return zex::err::write(err, "check 'backup': slave interface %s has enabled STP", n), false;
        if (p->channel_group != ZEXCONFIG_CHANNEL_GROUP_NONE)
            return zex::err::write(err, "check 'backup': it is not allowed to reserve interface %s member to port-channel with number %d", n,
                             static_cast<int>(p->channel_group)), false;
    } else if (ZEXconfig_iface_desc_is_trunk_any(b)) {
        // A port-channel gets the same tests as a port except the membership one. Interfaces that
        // are neither ports nor port-channels reach the end and pass with no further test.
        const int i = ZEXconfig_iface_desc_to_trunk(b);
        if (i < 0) return log_err("<%s> trunk idx invalid", "backup"), false;
        const T *t = root->interfaces.trunks.trunks[i];
        if (!t) return zex::err::write(err, "check 'backup': interface %s is not created", n), false;
        if (!t->stp.disable && stp_on) return zex::err::write(err, "check 'backup': slave interface %s has enabled STP", n), false;
    }
    return true;
}

// The WAN load-balance settings of an interface, in both address families.
bool wan_ok(ZEXconfigs *cfgs, ZEXconfig_root_t *, const void *rec, uint8_t *wan, uint8_t *ipv6_wan, ZEXobject_error_description *err) {
    // The descriptor is derived from the record itself, which lets ports and port-channels share
    // this helper. The final 0 argument is the same for both.
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_to_desc(rec, &d) != 0) return false;
    return ZEXconfig_check_interface_wan_nodes(cfgs, &d, wan, ipv6_wan, 0, err) == 0;
}

}  // namespace

extern "C" {

int ZEXconfig_interfaces_port_lldp_check(void *lldp, void *root, void *port, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{lldp, "o"}, {root, "root"}, {err, "err"}})) return -1;
    // The LLDP node is checked through its policies alone. Any nonzero result becomes -1, so
    // callers can rely on 0 or -1.
    return ZEXconfig_interfaces_port_lldp_policies_check(static_cast<ZEXconfig_interfaces_port_lldp_t *>(lldp)->policies, root, port, err)
               ? -1 : 0;
}

// Areas are checked in a fixed order and the first failure ends the whole check with -1, so later
// areas are not looked at and err is about the first problem found. The two lambdas cover the two
// ways of storing: lists that are iterated and tables that are counted through by index.
int ZEXconfig_check_interfaces(ZEXconfigs *cfgs, ZEXconfig_interfaces_t *ifs, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {ifs, "cfg"}})) return -1;
    ZEXobject_LIST_it it;
    auto walk = [&](const void *list, int (*check)(ZEXconfigs *, uint32_t, ZEXobject_error_description *), bool by_key) {
        for (ZEXobject_LIST_it_begin(&it, list, nullptr); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
            // By default the index is the position the iterator reports, which is what the qinq
            // walk uses.
            uint32_t idx = static_cast<uint32_t>(ZEXobject_LIST_it_get_idx(&it));
            // For ports and port-channels the index is read from the element: the four bytes right
            // after the object header. Those records must therefore keep their index as the first
            // field behind the header. Moving it would make this walk check the wrong interfaces.
            if (by_key) memcpy(&idx, static_cast<const uint8_t *>(ZEXobject_LIST_it_get_element(&it)) + sizeof(ZEXobject_header_t), 4);
            // A null check pointer stands for an area that is not linked. Its elements then count
            // as passed, and the walk still goes on through them.
            if (check && check(cfgs, idx, err) != 0) {
                // The walk is left before its end here, so the iterator is told to stop
                // explicitly. A walk that runs to its end needs no such call.
                ZEXobject_LIST_it_break(&it);
                return false;
            }
            // The alive signal goes out after each element and not once per list, so the time
            // between two signals does not grow with the number of configured interfaces.
            ZEXconfig_wd_send_alive(50);
        }
        return true;
    };
    auto loop = [&](uint32_t n, int (*check)(ZEXconfigs *, uint32_t, ZEXobject_error_description *)) {
        // The check is called for each index from 0 to n - 1, with no test for whether anything is
        // configured there; handling an empty index is left to the check.
        for (uint32_t i = 0; i < n; ++i) {
            if (check && check(cfgs, i, err) != 0) return false;
            ZEXconfig_wd_send_alive(50);
        }
        return true;
    };
    if (!walk(&ifs->ports, ZEXconfig_check_interfaces_port, true)) return -1;
    if (!walk(&ifs->trunks, ZEXconfig_check_interfaces_trunk, true)) return -1;
    // The || stops at the first loop that fails, so sub-interfaces are not checked after a
    // loopback failure.
    if (!loop(32, ZEXconfig_check_interfaces_loopback) || !loop(ZEXCONFIG_INTERFACES_SUBS_CNT, ZEXconfig_check_interfaces_sub))
        return -1;
    if (!walk(ifs->qinqs, ZEXconfig_check_interfaces_qinq, false)) return -1;
    if (!loop(4, ZEXconfig_check_interfaces_multilink) || !loop(52, ZEXconfig_check_interfaces_e1_link)) return -1;
    if (ZEXconfig_check_interfaces_global_monitor(cfgs, &ifs->global_monitor, err) != 0) return -1;
    ZEXconfig_wd_send_alive(50);
    if (ZEXconfig_check_interfaces_modems(cfgs, ifs->modems, err) != 0) return -1;
    ZEXconfig_wd_send_alive(50);
    return 0;
}

int ZEXconfig_check_interfaces_port(ZEXconfigs *cfgs, uint32_t idx, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {err, "err"}})) return -1;
    // The range test must come before the array access below, as the index may come straight from
    // a stored record.
    if (idx >= ZEXCONFIG_INTERFACES_PORTS_CNT) return ZEXlog_out_of_range(__func__, __LINE__, "port_idx", 0, idx, 111), -1;
    ZEXconfig_root_t *root = &cfgs->candidate;
    P *p = root->interfaces.ports.ports[idx];
    // An empty slot is not an error: a port that was not created has nothing to validate.
    if (!p) return 0;
    // The && chain stops at the first failure, so err describes that one. Track id and bridge
    // group are checked even when unset, while the standard MTU, an empty security zone, a
    // switched-off automatic MAC address and a missing channel group skip their checks. The
    // internal-usage VLAN step clears err when a VLAN is stored, so at the end of the chain it can
    // only wipe leftovers of checks that passed, never a real failure.
    const bool ok =
        attr_ok(ZEXconfig_check_interfaces_port_track_id, root, p, &p->track_id, 4, err) &&
        attr_ok(ZEXconfig_check_interfaces_port_bridge_group, root, p, &p->bridge_group, 4, err) &&
        pair_ok(ZEXconfig_check_interfaces_port_vrf_bridge_group_port_monitor, root, p, err) &&
        (p->mtu == ZEXCONFIG_MTU_STANDARD || attr_ok(ZEXconfig_check_interfaces_port_mtu, root, p, &p->mtu, 4, err)) &&
        (!p->security_zone[0] ||
         attr_ok(ZEXconfig_check_interfaces_port_security_zone, root, p, p->security_zone, sizeof p->security_zone, err)) &&
        ZEXconfig_check_interfaces_qos(cfgs, p->qos, err) == 0 && wan_ok(cfgs, root, p, p->wan, p->ipv6_wan, err) &&
        acls_ok(root, &p->switchport, err) && alarms_ok(cfgs, &p->alarm_rx, &p->alarm_tx, err) && backup_ok(root, p->backup_node, err) &&
        ZEXconfig_interfaces_port_lldp_check(&p->lldp, root, p, err) == 0 &&
        (!p->mac_address_auto ||
         attr_ok(ZEXconfig_check_interfaces_port_mac_address_auto, root, p, &p->mac_address_auto, 1, err)) &&
        (p->channel_group == ZEXCONFIG_CHANNEL_GROUP_NONE ||
         attr_ok(ZEXconfig_check_interfaces_port_channel_group, root, p, &p->channel_group, 4, err)) &&
        ZEXconfig_check_interfaces_monitor(cfgs, &p->monitor, err) == 0 &&
        iuv_ok(ZEXconfig_check_interfaces_port_internal_usage_vlan, root, p, p->internal_usage_vlan, err);
    return ok ? 0 : -1;
}

int ZEXconfig_check_interfaces_trunk(ZEXconfigs *cfgs, uint32_t idx, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {err, "err"}})) return -1;
    if (idx >= ZEXCONFIG_INTERFACES_TRUNKS_CNT) return ZEXlog_out_of_range(__func__, __LINE__, "trunk_idx", 0, idx, 59), -1;
    ZEXconfig_root_t *root = &cfgs->candidate;
    T *t = root->interfaces.trunks.trunks[idx];
    // Unlike a port, a port-channel index with no record behind it is a failure here.
    if (!t) return -1;
    // A record whose own index is 0xFFFFFFFF passes without any of the checks below.
    if (t->idx == 0xFFFFFFFFu) return 0;
    // This is the same kind of chain as for a port, but the member ports come first, so a problem
    // with them is reported ahead of any attribute of the port-channel itself.
    const bool ok =
        pair_ok(ZEXconfig_check_interfaces_trunk_ports, root, t, err) &&
        attr_ok(ZEXconfig_check_interfaces_trunk_track_id, root, t, &t->track_id, 4, err) &&
        attr_ok(ZEXconfig_check_interfaces_trunk_bridge_group, root, t, &t->bridge_group, 4, err) &&
        pair_ok(ZEXconfig_check_interfaces_trunk_vrf_bridge_group, root, t, err) &&
        (!t->security_zone[0] ||
         attr_ok(ZEXconfig_check_interfaces_trunk_security_zone, root, t, t->security_zone, sizeof t->security_zone, err)) &&
        (t->mtu == ZEXCONFIG_MTU_STANDARD || attr_ok(ZEXconfig_check_interfaces_trunk_mtu, root, t, &t->mtu, 4, err)) &&
        ZEXconfig_check_interfaces_qos(cfgs, t->qos, err) == 0 && wan_ok(cfgs, root, t, t->wan, t->ipv6_wan, err) &&
        acls_ok(root, &t->switchport, err) && alarms_ok(cfgs, &t->alarm_rx, &t->alarm_tx, err) && backup_ok(root, t->backup_node, err) &&
        iuv_ok(ZEXconfig_check_interfaces_trunk_internal_usage_vlan, root, t, t->internal_usage_vlan, err);
    if (!ok) return -1;
    // Only a pure routerport needs the extra test below. Other modes, hybrid included, are
    // finished once the chain has passed.
    if (t->port_mode != ZEXconfig_port_mode_routerport) return 0;
    // A routed port-channel must still be allowed to route as it stands.
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_trunk_to_desc(idx, &d) != 0) return -1;
    // The call below has two results: a negative return means the question could not be answered,
    // and this variable carries the answer. Starting from 0 means that an answer left unset counts
    // as "not allowed".
    int allowed = 0;
    if (ZEXconfig_interfaces_port_check_mode_routerport_is_allowed(root, &d, err, &allowed) < 0)
        return log_dbg("<%s> ZEXconfig_interfaces_port_check_mode_routerport_is_allowed failed", __func__);
    return allowed ? 0 : -1;
}

// ---- Mirroring ---------------------------------------------------------------
int ZEXconfig_check_interfaces_global_monitor_mode(void *root, void *o, const void *value, uint32_t size,
                                                   ZEXobject_error_description *err) {
    const int pro = check_prologue(__func__, root, o, value, size, err);
    // A nonzero prologue result ends the check early in both directions: negative is an error,
    // positive accepts the value with no further test. The other attribute checks here that call
    // check_prologue follow the same pattern.
    if (pro) return pro < 0 ? -1 : 0;
    uint32_t mode;
    memcpy(&mode, value, 4);
    // Only mode 2 demands that a monitor is configured; other values pass without looking at the
    // ports.
    if (mode != 2) return 0;
    const ZEXobject_units_set *a = ZEXconfig_get_active_units_set(root);
    // A missing set of active units is treated as empty, which makes the check pass further down.
    const ZEXobject_units_set active_set = a ? *a : 0;
    ZEXobject_units_set found = 0;
    ZEXobject_LIST_it it;
    // The loop header has no step because the step depends on what was found. The walk is limited
    // to ports of active units, so a monitor on an inactive unit does not count.
    for (ZEXobject_LIST_it_begin(&it, &static_cast<ZEXconfig_root_t *>(root)->interfaces.ports, &active_set);
         !ZEXobject_LIST_it_is_end(&it);) {
        const auto *p = static_cast<const P *>(ZEXobject_LIST_it_get_element(&it));
        if (ZEXconfig_interfaces_monitor_has_target(&p->monitor.targets)) {
            // One port with a target is enough for a unit, so its bit is set and the rest of the
            // unit's ports are skipped. A port of unit 2 adds 1 << 2 = 4 to the set.
            found |= static_cast<ZEXobject_units_set>(1u << ZEXobject_LIST_it_get_unit(&it));
            ZEXobject_LIST_it_next_unit(&it);
        } else {
            ZEXobject_LIST_it_next(&it);
        }
    }
    // With no active unit there is nothing to demand. A monitor found in the common set also
    // satisfies the check, whatever the cluster units hold.
    if (!active_set || (found & ZEXOBJECT_UNITS_SET_COMMON)) return 0;
    ZEXobject_units_set missing;
    // With active cluster units, each of them needs its own monitor. If cluster units 1 and 2 are
    // active (bits 2 and 4) and only unit 1 has a target, 6 & ~2 leaves 4, so unit 2 is reported.
    // With no active cluster unit, the common set is reported unless the whole cluster set was
    // found.
    if (active_set & ZEXOBJECT_UNITS_SET_CLUSTER) missing = static_cast<ZEXobject_units_set>(active_set & ZEXOBJECT_UNITS_SET_CLUSTER & ~found);
    else missing = (found & ZEXOBJECT_UNITS_SET_CLUSTER) == ZEXOBJECT_UNITS_SET_CLUSTER ? 0 : ZEXOBJECT_UNITS_SET_COMMON;
    if (!missing) return 0;
    zex::err::append(err, "port monitor check 'mode' failed: monitor is not set for any interface");
    // The units are attached to the record in addition to the text, since the message itself does
    // not say which unit lacks a monitor.
    ZEXobject_error_description_add_units(err, &missing);
    return -1;
}

int ZEXconfig_check_interfaces_global_monitor(ZEXconfigs *cfgs, ZEXconfig_interfaces_global_monitor_t *gm,
                                              ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {gm, "cfg"}, {err, "err"}})) return -1;
    // The mode check appends its text, so the record is rewound first to keep earlier content out
    // of the message.
    zex::err::rewind(err);
    return ZEXconfig_check_interfaces_global_monitor_mode(&cfgs->candidate, gm, &gm->mode, 4, err) ? -1 : 0;
}

// Source and analyzer must share a cluster unit.
static int check_target_by_unit(const ZEXconfig_iface_desc_t &analyzer, const ZEXconfig_iface_desc_t &src,
                                ZEXobject_error_description *err) {
    ZEXobject_units_set a = 0;
    ZEXconfig_iface_desc_to_units_set(&analyzer, &a);
    const ZEXobject_units_set *s = ZEXconfig_iface_desc_to_units_set_static(&src);
    // An analyzer in cluster unit 1 (bit 2) and a source in unit 2 (bit 4) have no common bit and
    // are refused. A source without a unit set counts as the empty set and is refused too.
    if (share_unit(a, s ? *s : 0)) return 0;
    char an[ZEXCONFIG_IFACE_NAME_SIZE], sn[ZEXCONFIG_IFACE_NAME_SIZE];
    zex::err::append(err, "check %s port monitor:", name_of(analyzer, an));
    zex::err::append(err, " can't set the interface %s, port mirroring to the another unit is not allowed", name_of(src, sn));
    return -1;
}

// A monitor-only analyzer carries no sub-interfaces, addresses or routes.
static int check_targets_by_monitor_only(void *root, const ZEXconfig_iface_desc_t &analyzer, ZEXobject_error_description *err) {
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    char n[ZEXCONFIG_IFACE_NAME_SIZE];
    name_of(analyzer, n);
    bool failed = false;
    // A true result covers two cases: a sub-interface was found, or the search itself broke down.
    // The failed flag must be read first, otherwise an internal error would be reported to the
    // user as an existing sub-interface.
    if (sub_of_parent(r->interfaces.subs, analyzer, 0, failed)) {
        if (failed) return log_err("<%s> ZEXconfig_iface_sub_desc_to_parent_desc failed", "check_targets_by_monitor_only");
        return zex::err::append(err, "check %s port monitor: the port has subinterfaces", n), -1;
    }
    auto &ips = r->ip_interfaces;
    // A negative index here is a lookup failure, not a sign that the interface has no addresses,
    // so it is logged and fails the check.
    const int ii = ZEXconfig_ip_iface_search_by_desc(&ips, &analyzer);
    if (ii < 0) {
        ZEXlog_is_eq("check_targets_by_monitor_only", __LINE__, "iface_idx", ii, -1);
        return ZEXlog_is_eq("check_targets_by_monitor_only", __LINE__, "result", -1, -1), -1;
    }
    const ZEXconfig_ip_iface_t *ip = ips.ifaces.element[ii];
    ZEXobject_units_set units = 0;
    const int none = ZEXobject_in_use(ip) ? ZEXconfig_static_addrs_no_addr_exist(ZEXobject_get_all_units_set(), ip, 3, &units) : 0;
    if (none < 0) return ZEXlog_is_eq("check_targets_by_monitor_only", __LINE__, "result", none, -1), -1;
    if (none == 0) return zex::err::append(err, "check %s port monitor: the port has ip addresses", n), -1;
    // Plain static routes and multipath ones are searched separately, so both lookups are needed
    // before the port counts as free of routes.
    if (routes_via(root, analyzer) > 0) {
        zex::err::append(err, "check %s port monitor: some static routes were configured", n);
        return zex::err::append(err, " via %s", n), -1;
    }
    if (multipath_via(root, analyzer)) {
        zex::err::append(err, "check %s port monitor: some multipath static routes were configured", n);
        return zex::err::append(err, " via %s", n), -1;
    }
    return 0;
}

// This decides whether a source may be added, before it is stored. The port index in targets names
// the analyzer, and the interface in target names the source. A refusal leaves its reason in err;
// the configuration is not written to here.
int ZEXconfig_interfaces_monitor_targets_is_allow_add_target(void *root, ZEXconfig_interfaces_monitor_targets_t *targets,
                                                             const ZEXconfig_interfaces_monitor_target_t *target,
                                                             ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_monitor_targets_is_allow_add_target";
    if (!zex::given(kFn, __LINE__,
                    {{root, "root"}, {targets, "monitor_targets"}, {target, "new_monitor_target"}, {err, "err"}}))
        return -1;
    ZEXconfig_iface_desc_t analyzer = ZEXconfig_iface_desc_none;
    char an[ZEXCONFIG_IFACE_NAME_SIZE], sn[ZEXCONFIG_IFACE_NAME_SIZE];
    // Both steps must succeed, because the descriptor is used by nearly all tests below and the
    // name by the message about port-channel membership.
    if (ZEXconfig_iface_port_to_desc(targets->port_idx, &analyzer) != 0 ||
        ZEXconfig_iface_stringize_desc(&analyzer, 1, an, sizeof an) != 0)
        return log_err("<%s> cannot stringize desc", kFn);
    const ZEXconfig_iface_desc_t &src = target->iface;
    if (check_target_by_unit(analyzer, src, err) != 0) return -1;
    uint32_t mode = 0;
    // The mode is tested as a bit mask, so either switchport or hybrid is enough. A port that is
    // only a routerport has neither bit and is refused.
    if (ZEXconfig_interfaces_port_mode_get_by_desc(root, &analyzer, &mode) != 0 ||
        !(mode & (ZEXconfig_port_mode_switchport | ZEXconfig_port_mode_hybrid))) {
        zex::err::append(err, "Can not enable port monitor on interface %s", ZEXconfig_iface_stringize_desc_static(&analyzer, 0));
        ZEXconfig_error_description_add_port_mode(err, 6);
        return -1;
    }
    if (ZEXconfig_iface_stringize_desc(&src, 1, sn, sizeof sn) != 0) return log_err("<%s> cannot stringize desc", kFn);
    // One analyzer per unit.
    const ZEXobject_units_set unit_only = static_cast<ZEXobject_units_set>(1u << analyzer.unit);
    auto &ports = static_cast<ZEXconfig_root_t *>(root)->interfaces.ports;
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, &ports, &unit_only); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
        const auto *p = static_cast<const P *>(ZEXobject_LIST_it_get_element(&it));
        // The analyzer itself is skipped, so adding a second source to a port that already
        // monitors one is not taken for a second analyzer.
        if (p->idx == targets->port_idx || !ZEXconfig_interfaces_monitor_has_target(&p->monitor.targets)) continue;
        ZEXconfig_iface_desc_t other = ZEXconfig_iface_desc_none;
        if (ZEXconfig_iface_port_to_desc(p->idx, &other) != 0) return log_err("<%s> ZEXconfig_iface_port_to_desc failed", kFn);
        ZEXobject_LIST_it_break(&it);
        return zex::err::append(err, "Port monitor already configurated on another interface '%s'", ZEXconfig_iface_stringize_desc_static(&other, 0)), -1;
    }
    // The comparison returns 0 for equal descriptors, hence the negation.
    if (!ZEXconfig_iface_desc_cmp(&src, &analyzer))
        return zex::err::write(err, "Port can't be a port monitor and a src-interface at the same time"), -1;
    // Membership has to be read from the port record, so a port that was not created can't be an
    // analyzer.
    const P *ap = ports.ports[targets->port_idx];
    if (!ap) return log_err("<%s> Memory for port is not allocated", kFn);
    if (ap->channel_group != ZEXCONFIG_CHANNEL_GROUP_NONE) return zex::err::write(err, "Port %s belongs to a port-channel.", an), -1;
    // A negative index means that the source is not a physical port. It then can't be a member of
    // a port-channel, and the membership test is skipped.
    const int si = ZEXconfig_iface_desc_to_port(&src);
    if (si >= 0) {
        const P *sp = ports.ports[si];
        if (!sp) return log_err("<%s> Memory for port is not allocated", kFn);
        if (sp->channel_group != ZEXCONFIG_CHANNEL_GROUP_NONE) return zex::err::write(err, "Port %s belongs to a port-channel.", sn), -1;
    }
    // In mode 2 the analyzer must already be free of sub-interfaces, addresses and routes when a
    // source is added. No test for active units is made here, unlike in the check of stored
    // targets.
    if (static_cast<ZEXconfig_root_t *>(root)->interfaces.global_monitor.mode == 2 && check_targets_by_monitor_only(root, analyzer, err))
        return -1;
    // The answer has three outcomes: -1 is a failure, 1 accepts the target without looking for a
    // free VLAN, and anything else goes on to the search below.
    const int need = ZEXconfig_port_needs_IUV(const_cast<P *>(ap));
    if (need == -1) return ZEXlog_is_eq(kFn, __LINE__, "has_already_IUV", -1, -1), -1;
    if (need == 1) return 0;
    ZEXobject_units_set shortage = 0;
    // One free VLAN is asked for across the active units. A result of -1 means that the search
    // failed, while 0 means that none is left, which is the user's problem and so gets a message.
    const int free_iuv = ZEXconfig_ip_interfaces_free_iuv_ME(ZEXconfig_get_active_units_set_by_object(root), root, 1, &shortage);
    if (free_iuv == -1) return ZEXlog_is_eq(kFn, __LINE__, "iuv_exist", -1, -1), -1;
    if (free_iuv == 0)
        return zex::err::append(err, "check port monitor on '%s': not enough free VLANs to reserve internal-usage-vlan",
                      ZEXconfig_iface_stringize_desc_static(&analyzer, 0)), -1;
    return 0;
}

// This goes over targets that are already stored. It repeats the unit and monitor-only rules but
// not the tests for a second analyzer, membership or free VLANs, which belong to adding a target.
int ZEXconfig_check_interfaces_monitor_targets(ZEXconfigs *cfgs, ZEXconfig_interfaces_monitor_targets_t *targets,
                                               ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {targets, "cfg"}})) return -1;
    ZEXconfig_iface_desc_t analyzer = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_port_to_desc(targets->port_idx, &analyzer) != 0) return -1;
    ZEXobject_units_set au = 0;
    ZEXconfig_iface_desc_to_units_set(&analyzer, &au);
    const ZEXobject_units_set *act = ZEXconfig_get_active_units_set(&cfgs->candidate);
    // The monitor-only rules apply only if the analyzer's cluster unit is active and the global
    // mode is 2. With no active set the test is skipped, but the unit test on the sources below
    // still runs.
    if (share_unit(au, act ? *act : 0) && cfgs->candidate.interfaces.global_monitor.mode == 2 &&
        check_targets_by_monitor_only(&cfgs->candidate, analyzer, err))
        return -1;
    // The targets sit in a fixed array with gaps, so unused slots must be skipped before their
    // interface is read.
    for (const auto &t : targets->element)
        if (ZEXobject_in_use(&t) && check_target_by_unit(analyzer, t.iface, err) != 0) return -1;
    return 0;
}

int ZEXconfig_check_interfaces_monitor(ZEXconfigs *cfgs, ZEXconfig_interfaces_monitor_t *m, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}, {m, "cfg"}})) return -1;
    // Without a target the port is not an analyzer, so its mode does not matter and a routed port
    // passes.
    if (!ZEXconfig_interfaces_monitor_has_target(&m->targets)) return 0;
    // The monitor record does not hold its port index, so the port is reached through the parent
    // link in the header. That link must be set before this check runs.
    const auto *p = static_cast<const P *>(m->hdr.parent);
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (!p || ZEXconfig_iface_port_to_desc(p->idx, &d) != 0)
        return log_err("<%s> failed to get desc of port (port_idx = %d)", __func__, p ? static_cast<int>(p->idx) : -1), -1;
    uint32_t mode = 0;
    // The port mode is tested again because it may have changed since the target was added.
    if (ZEXconfig_interfaces_port_mode_get_by_desc(&cfgs->candidate, &d, &mode) != 0 ||
        !(mode & (ZEXconfig_port_mode_switchport | ZEXconfig_port_mode_hybrid))) {
        zex::err::append(err, "Can not enable port monitor on interface %s", ZEXconfig_iface_stringize_desc_static(&d, 0));
        ZEXconfig_error_description_add_port_mode(err, 6);
        return -1;
    }
    return ZEXconfig_check_interfaces_monitor_targets(cfgs, &m->targets, err) ? -1 : 0;
}

// ---- Port attribute checks built here ----------------------------------------
// Settings that only a routed port-channel may carry.
static int trunk_routed_only(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err,
                             const char *what, const char *fn) {
    // The caller's name is passed in as fn, so log lines name the attribute check that was called
    // and not this shared helper.
    const int pro = check_prologue(fn, root, o, value, size, err);
    if (pro) return pro < 0 ? -1 : 0;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    // The object must be the port-channel record itself, as its index is read directly.
    if (ZEXconfig_iface_trunk_to_desc(static_cast<const T *>(o)->idx, &d) != 0) return log_err("<%s> failed iface trunk to desc", fn);
    uint32_t mode = 0;
    if (ZEXconfig_interfaces_port_mode_get_by_desc(root, &d, &mode) != 0)
        return log_err("<%s> ZEXconfig_interfaces_port_mode_get_by_desc failed", fn);
    // Hybrid counts as routed here and as switched in the mirroring checks, so a hybrid interface
    // passes both kinds of test.
    if (mode & (ZEXconfig_port_mode_routerport | ZEXconfig_port_mode_hybrid)) return 0;
    zex::err::append(err, "Can not %s on interface %s", what, ZEXconfig_iface_stringize_desc_static(&d, 0));
    ZEXconfig_error_description_add_port_mode(err, 5);
    return -1;
}
int ZEXconfig_check_interfaces_trunk_firewall_disable(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    // The new value is seen only by the prologue. Once past it, the outcome depends on the
    // port-channel's mode alone. The netflow and sflow checks below work the same way and differ
    // just in the words put into the message.
    return trunk_routed_only(root, o, value, size, err, "disable firewall", __func__);
}
int ZEXconfig_check_interfaces_trunk_netflow_enable(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return trunk_routed_only(root, o, value, size, err, "enable netflow", __func__);
}
int ZEXconfig_check_interfaces_trunk_sflow_enable(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return trunk_routed_only(root, o, value, size, err, "enable sflow", __func__);
}

int ZEXconfig_check_interfaces_trunk_load_average(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int pro = check_prologue(__func__, root, o, value, size, err);
    if (pro) return pro < 0 ? -1 : 0;
    // The size must be tested before the copy, which reads four bytes whatever the caller passed.
    if (size != 4) return zex::err::append(err, "check 'load-average': value has wrong size"), -1;
    uint32_t v;
    memcpy(&v, value, 4);
    // Both limits belong to the allowed range.
    if (v < ZEXCONFIG_LOAD_AVERAGE_MIN || v > ZEXCONFIG_LOAD_AVERAGE_MAX)
        return zex::err::append(err, "check 'load-average': value is invalid. The correct value in range %d-%d", ZEXCONFIG_LOAD_AVERAGE_MIN,
                                ZEXCONFIG_LOAD_AVERAGE_MAX),
               -1;
    return 0;
}

int ZEXconfig_check_interfaces_port_security_mode(void *root, void *o, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    const int pro = check_prologue(__func__, root, o, value, size, err);
    if (pro) return pro < 0 ? -1 : 0;
    // The object is a node below the port, so the port is taken from its parent link.
    const auto *port = static_cast<const P *>(static_cast<const ZEXobject_header_t *>(o)->parent);
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    // The order of these tests matters: the parent must exist before its type is read, and it must
    // be a port before its index means anything.
    if (!port || port->hdr.type != ZEXconfig_type__interfaces_port || ZEXconfig_iface_port_to_desc(port->idx, &d) != 0)
        return log_err("<%s> failed to get desc of port (port_idx = %d)", __func__, port ? static_cast<int>(port->idx) : -1), -1;
    uint32_t mode = 0;
    if (ZEXconfig_interfaces_port_mode_get_by_desc(root, &d, &mode) != 0)
        return log_err("<%s> ZEXconfig_interfaces_port_mode_get_by_desc failed", __func__), -1;
    // Port security needs switching, so a port that is only a routerport is refused, while a
    // hybrid one passes.
    if (mode & (ZEXconfig_port_mode_switchport | ZEXconfig_port_mode_hybrid)) return 0;
    zex::err::append(err, "Can not configure port security mode on interface %s", ZEXconfig_iface_stringize_desc_static(&d, 0));
    ZEXconfig_error_description_add_port_mode(err, 6);
    return -1;
}

}  // extern "C"
