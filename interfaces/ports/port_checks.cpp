// Attribute checks of a port (its MTU rule shared with port-channels), the
// port predicates, and the reset of a port.
#include <cstdlib>

#include "error_record.hpp"
#include "internal.hpp"
#include "zex_board.h"
#include "zexconfig/load_average.h"
#include "zexconfig/ip.h"
#include "zexconfig/mtu.h"
#include "zexconfig/qos.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/switching.h"
#include "core/mtu_range.hpp"
#include "boundary.hpp"

using namespace zex::ports;


namespace {

using P = ZEXconfig_interfaces_port_t;

// Runs check_prologue and turns its result into an early exit: negative makes the enclosing check
// return -1, positive makes it return 0 (accepted with no further tests), and 0 lets the check go
// on. The `return` leaves the function that uses the macro, which must have parameters named root,
// o, value, size and err. The do/while (0) wrapper makes it one statement, so it also works after
// an `if` without braces.
#define COMMON_IN(fn)                                         \
    do {                                                      \
        const int c_ = check_prologue(fn, root, o, value, size, err); \
        if (c_) return c_ < 0 ? -1 : 0;                       \
    } while (0)
// __func__ is expanded where the macro is used, so the prologue receives the name of the check and
// not of a helper.
#define COMMON() COMMON_IN(__func__)

// Gives no sign of failure to the caller: when the conversion fails it is logged and `d`, which
// started as the empty descriptor, is returned all the same.
ZEXconfig_iface_desc_t desc_of(const P *p) {
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_port_to_desc(p->idx, &d) != 0) log_err("<%s> ZEXconfig_iface_port_to_desc failed", "ZEXconfig_interfaces_port");
    return d;
}

// A setting that only a port of the given modes may carry.
int mode_gate(const P *p, uint32_t mask, const char *what, ZEXobject_error_description *err) {
    // Modes are single bits, so one AND tests a port against several modes at once. Mask 6 (binary
    // 110) passes modes 2 and 4 and stops 1; mask 5 (binary 101) passes 1 and 4 and stops 2.
    if (p->port_mode & mask) return 0;
    const ZEXconfig_iface_desc_t d = desc_of(p);
    zex::err::append(err, "Can not %s on interface %s", what, ZEXconfig_iface_stringize_desc_static(&d, 0));
    // The same mask goes into the error record, so the modes reported there are the ones tested
    // above. Changing a caller's mask changes both.
    ZEXconfig_error_description_add_port_mode(err, mask);
    return -1;
}

// memcpy is used because the value is an untyped byte pointer that need not be aligned for a
// uint32_t. It reads 4 bytes unconditionally, and the size is not known here, so the caller must
// have at least 4 bytes behind `v`.
uint32_t u32_of(const void *v) {
    uint32_t x;
    memcpy(&x, v, 4);
    return x;
}

}  // namespace

extern "C" {

// The value itself goes no further than the prologue. What is examined is the QoS configuration
// already on the port: rate limit, shape and queues are run through their own checks, and the
// first that fails refuses the speed.
int ZEXconfig_check_interfaces_port_speed(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    COMMON();
    auto *p = static_cast<P *>(o);
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_port_to_desc(p->idx, &d) != 0) return log_err("<%s> ZEXconfig_iface_port_to_desc failed", __func__);
    // The QoS settings come from the record stored under `root` at this index, not from `o`. The
    // slot may be null, in which case there is no QoS to check and the speed is accepted.
    P *in_root = static_cast<ZEXconfig_root_t *>(root)->interfaces.ports.ports[p->idx];
    ZEXconfig_interfaces_qos_t *q = in_root ? ZEXconfig_interfaces_qos_of(in_root->qos) : nullptr;
    // QoS that is absent, not in use or switched off places no demand on the speed.
    if (!ZEXobject_in_use(q) || !q->enable) return 0;
    if (ZEXconfig_check_interfaces_qos_rate_limit(root, &q->rate_limit, err) != 0) return -1;
    if (ZEXconfig_check_interfaces_qos_shape(root, &q->shape, err) != 0) return -1;
    return ZEXconfig_check_interfaces_qos_queues(root, &q->queues, err);
}

// An RMON index identifies one port, so the check walks the port list and refuses a number that is
// already taken, naming the port that holds it.
int ZEXconfig_check_interfaces_port_rmon_ether_stats_index(void *root, void *o, const void *value, uint32_t size,
                                                          ZEXobject_error_description *err) {
    COMMON();
    // The index is a 16-bit field, so exactly two bytes are taken from the value.
    uint16_t v;
    memcpy(&v, value, 2);
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, &static_cast<ZEXconfig_root_t *>(root)->interfaces.ports, nullptr);
         !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
        const auto *p = static_cast<const P *>(ZEXobject_LIST_it_get_element(&it));
        if (p->rmon_ether_stats_index != v) continue;
        // The iterator is ended explicitly before returning from the middle of a walk. The other
        // loops here that use this iterator do the same on their early returns, and a new early
        // return has to follow suit.
        ZEXobject_LIST_it_break(&it);
        // The comma operator drops the result of the error call and yields -1, so a single
        // statement both reports and refuses. This form is used throughout the checks.
        return zex::err::append(err, "check 'RMON-index': '%u' used on interface '%s'", static_cast<unsigned>(v),
                      ZEXconfig_interfaces_port_name_get(p)), -1;
    }
    return 0;
}

int ZEXconfig_check_interfaces_port_rmon_ether_stats_owner(void *root, void *o, const void *value, uint32_t size,
                                                          ZEXobject_error_description *err) {
    COMMON();
    // 128 bytes are accepted and 129 are refused. The precision in `%.*s` limits the printed text
    // to the first 128 bytes, so printing stops there even if the value has no terminator within
    // them.
    if (size > 128) return zex::err::write(err, "check 'ether_stats_owner': '%.*s' too long", 128, static_cast<const char *>(value)), -1;
    return 0;
}

int ZEXconfig_check_interfaces_port_load_average(void *root, void *o, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err) {
    COMMON();
    // The size has to be tested before u32_of, which reads 4 bytes whatever the size is.
    if (size != 4) return zex::err::write(err, "check 'load-average': value has wrong size"), -1;
    const uint32_t v = u32_of(value);
    // Both limits are inclusive: the minimum and the maximum themselves are accepted.
    if (v < ZEXCONFIG_LOAD_AVERAGE_MIN || v > ZEXCONFIG_LOAD_AVERAGE_MAX)
        return zex::err::write(err, "check 'load-average': value is invalid. The correct value in range %d-%d", ZEXCONFIG_LOAD_AVERAGE_MIN,
                               ZEXCONFIG_LOAD_AVERAGE_MAX),
               -1;
    return 0;
}

int ZEXconfig_check_interfaces_port_description(void *root, void *o, const void *value, uint32_t size,
                                                ZEXobject_error_description *err) {
    COMMON();
    // The limit is in bytes and inclusive: 256 passes, 257 is refused, and the message shows the
    // actual size next to the limit.
    if (size > 256) return zex::err::write(err, "check 'description': value has wrong size (%zu > %d)", static_cast<size_t>(size), 256), -1;
    return 0;
}

int ZEXconfig_check_interfaces_port_lacp_priority(void *root, void *o, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    COMMON();
    // Mask 6 admits a port whose mode is 2 or 4. The priority value is not examined here, only
    // whether the port may carry the setting.
    return mode_gate(static_cast<P *>(o), 6, "set lacp port priority", err);
}

int ZEXconfig_check_interfaces_port_lacp_timeout(void *root, void *o, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err) {
    COMMON();
    return mode_gate(static_cast<P *>(o), 6, "set lacp timeout", err);
}

int ZEXconfig_check_interfaces_port_firewall_disable(void *root, void *o, const void *value, uint32_t size,
                                                     ZEXobject_error_description *err) {
    COMMON();
    // The mask here is 5, unlike the two LACP checks: modes 1 and 4 pass and mode 2 is refused.
    return mode_gate(static_cast<P *>(o), 5, "disable firewall", err);
}

// Three-way result: -1 for a null port, otherwise whatever the target lookup returns. Callers
// should compare with 1, as the VRF check further down does, because -1 would also count as true
// in a plain condition.
int ZEXconfig_interfaces_port_is_port_monitor(const P *port) {
    if (!zex::given(__func__, __LINE__, {{port, "port"}})) return -1;
    return ZEXconfig_interfaces_monitor_has_target(&port->monitor.targets);
}

// Looks for a port other than `port` whose monitor targets include `desc`. Returns 1 and stores
// that port in `*other`, 0 when there is none, and -1 for a null argument. `*other` is written
// only with the result 1, so the caller must not read it after 0 or -1. The pointer stored refers
// to the record in the tree, not to a copy.
int ZEXconfig_interfaces_port_is_mirrored(void *root, const P *port, const ZEXconfig_iface_desc_t *desc, const P **other) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {port, "root"}, {desc, "root"}, {other, "root"}})) return -1;
    ZEXobject_LIST_it it;
    // The walk is limited to the units that `desc` belongs to, so a monitor on a port outside that
    // set is not found.
    for (ZEXobject_LIST_it_begin(&it, &static_cast<ZEXconfig_root_t *>(root)->interfaces.ports,
                                 ZEXconfig_iface_desc_to_units_set_static(desc));
         !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
        const auto *p = static_cast<const P *>(ZEXobject_LIST_it_get_element(&it));
        // Comparing the index as well as the address matters when `port` is a separate copy of the
        // record: the stored port with the same index is still recognised as the same port and
        // skipped.
        if (p == port || p->idx == port->idx) continue;
        // Target slots can be empty, so each is tested for use before its interface is compared.
        // The comparison function returns 0 for equal descriptors, hence the negation.
        for (const auto &t : p->monitor.targets.element)
            if (ZEXobject_in_use(&t) && !ZEXconfig_iface_desc_cmp(&t.iface, desc)) {
                ZEXobject_LIST_it_break(&it);
                *other = p;
                return 1;
            }
    }
    return 0;
}

int ZEXconfig_port_get_community_idx(const P *port) {
    if (!zex::given(__func__, __LINE__, {{port, "port"}})) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    const int rc = ZEXconfig_iface_port_to_desc(port->idx, &d);
    if (rc != 0) return ZEXlog_is_ne(__func__, __LINE__, "rc", rc, 0), -1;
    // Only these three port kinds have a community index here. Another kind gives -1 without a log
    // entry, so for a caller -1 does not necessarily mean that something went wrong.
    if (!ZEXconfig_iface_desc_is_port_gig(&d) && !ZEXconfig_iface_desc_is_port_ten(&d) && !ZEXconfig_iface_desc_is_port_fo(&d))
        return -1;
    return ZEXconfig_switchport_get_community_idx(&port->switchport);
}

// The VRF that governs a port: its bridge's while it is a bridge member, its
// port-channel's while it is a channel-group member, else its own.
const char *ZEXconfig_interfaces_port_get_vrf_instance(void *root, const P *port) {
    // The result points into the configuration tree, or into `port` itself, so it is valid only as
    // long as that record and must not be freed. Null means the VRF could not be determined, which
    // differs from an empty name.
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {port, "port"}})) return nullptr;
    // All bits set means the port is in no bridge. The bridge is looked at before the
    // channel-group, so it wins if both fields are set.
    if (port->bridge_group != 0xFFFFFFFFu) {
        // Bridge groups count from 1 and the array from 0, so group 1 reads element[0]. A stored 0
        // becomes -1 and is caught by the range test below, as is a group above
        // ZEXCONFIG_BRIDGES_CNT.
        const int32_t b = static_cast<int32_t>(port->bridge_group) - 1;
        if (b < 0 || b >= ZEXCONFIG_BRIDGES_CNT) return ZEXlog_out_of_range(__func__, __LINE__, "br_idx", 0, b, ZEXCONFIG_BRIDGES_CNT - 1), nullptr;
        // The bridge's own field, in use or not: a member of a bridge not
        // created yet (as while a file loads) is in the global VRF, so that
        // asking the VRF of the port never fails on it.
        return static_cast<ZEXconfig_root_t *>(root)->bridges.element[b].vrf;
    }
    if (port->channel_group == ZEXCONFIG_CHANNEL_GROUP_NONE) return port->vrf;
    auto &trunks = static_cast<ZEXconfig_root_t *>(root)->interfaces.trunks;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    // The group number alone does not select the port-channel; the port index is passed too, and
    // the resulting descriptor is then turned into a slot number.
    if (ZEXconfig_iface_channel_group_to_desc_by_idx(&trunks, port->channel_group, port->idx, &d) != 0) return nullptr;
    const int t = ZEXconfig_iface_desc_to_trunk(&d);
    if (t < 0 || t > 59) return ZEXlog_out_of_range(__func__, __LINE__, "trunk_idx", 0, t, 59), nullptr;
    // An empty slot gives null, unlike a bridge, whose VRF field is read even when the bridge is
    // not in use.
    return trunks.trunks[t] ? trunks.trunks[t]->vrf : nullptr;
}

// Reset of a port: a port the hardware has keeps its record at its initial
// values with a fresh IP interface element; any other port is removed.
int ZEXconfig_interfaces_port_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    static constexpr const char *kFail = "can't remove interface(s)";
    // `err` is tested on its own first, because the failure text for the other two arguments is
    // written into it.
    if (!zex::given(__func__, __LINE__, {{err, "err"}})) return -1;
    if (!zex::given(__func__, __LINE__, {{o, "o"}, {root, "root"}})) return zex::err::write(err, "%s", kFail), -1;
    auto *p = static_cast<P *>(o);
    // `o` arrives untyped, so the type tag is compared before any other field is relied on.
    if (p->hdr.type != ZEXconfig_type__interfaces_port) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_port_to_desc(p->idx, &d) != 0) {
        log_dbg("<%s> ZEXconfig_iface_port_to_desc failed", __func__);
        return zex::err::write(err, "%s", kFail), -1;
    }
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    const int ip_idx = ZEXconfig_ip_iface_search_by_desc(&r->ip_interfaces, &d);
    // Parent and index are saved now because both live in the record that is about to be cleared.
    // The hardware branch needs the list to initialise the record again, and the removal branch
    // needs both to empty the slot.
    void *list = p->hdr.parent;
    const uint32_t idx = p->idx;
    if (ZEXinterfaces_map_get_by_idx(static_cast<int>(idx)) == 1) {
        // In this branch a missing IP element is an error, since the port stays and must have one.
        // In the removal branch below, a missing element just means there is nothing to remove.
        if (ip_idx < 0) {
            log_dbg("<%s> ZEXconfig_ip_iface_search_by_desc failed", __func__);
            return zex::err::write(err, "%s", kFail), -1;
        }
        // VRRP entries on the interface are removed before its IP element is reset. If that fails,
        // the function returns with the IP element and the port record not yet touched.
        if (ZEXconfig_vrrps_remove_by_desc(root, &d, err) != 0)
            return zex::err::write(err, "%s", kFail), -1;
        ZEXconfig_ip_iface_t *ip = r->ip_interfaces.ifaces.element[ip_idx];
        if (ip) {
            ZEXobject_clear(ip);
            ZEXconfig_init_ip_iface(ip, &r->ip_interfaces.ifaces);
        }
        if (ZEXconfig_ip_ifaces_create_iface_by_desc(&r->ip_interfaces.ifaces, &d) == -1) {
            log_dbg("<%s> ZEXconfig_ip_ifaces_create_iface_by_desc failed", __func__);
            return zex::err::write(err, "%s", kFail), -1;
        }
        // Clearing comes before the memset because ZEXobject_clear works on the record's contents,
        // which the memset wipes. The memset also erases the parent pointer, so the saved `list`
        // is handed to the initialiser. The record keeps its address, and pointers to it stay
        // valid.
        if (ZEXobject_clear(p) != 0) return zex::err::write(err, "%s", kFail), -1;
        memset(p, 0, sizeof *p);
        ZEXconfig_init_interfaces_port(p, list);
        return 0;
    }
    // The IP element goes first, while the port record still exists. If its removal fails, the
    // port is left in place.
    if (ip_idx >= 0 && ZEXconfig_ip_iface_remove_by_desc(root, &d, err) != 0) {
        log_dbg("<%s> ZEXconfig_ip_iface_remove_by_desc failed", __func__);
        return zex::err::write(err, "%s", kFail), -1;
    }
    if (ZEXobject_clear(p) != 0) return zex::err::write(err, "%s", kFail), -1;
    // The slot is emptied before the memory is released, so the list never holds a pointer to a
    // freed port.
    if (list && idx < ZEXCONFIG_INTERFACES_PORTS_CNT) static_cast<ZEXconfig_interfaces_ports_t *>(list)->ports[idx] = nullptr;
    // This takes the record itself and so has to run before free. After a successful return from
    // this branch `o` no longer points to a live object and the caller must not use it.
    mark_changed(p);
    free(p);
    return 0;
}

}  // extern "C"

extern "C" {

// A port that an IKE gateway assigns keeps its state, whichever way the
// write goes.
int ZEXconfig_check_interfaces_port_shutdown(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    COMMON();
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_port_to_desc(static_cast<const P *>(o)->idx, &d) != 0)
        return log_err("<%s> ZEXconfig_iface_port_to_desc failed", __func__);
    char n[ZEXCONFIG_IFACE_NAME_SIZE];
    // The value is not looked at, so setting and clearing shutdown are judged alike. The answer
    // depends only on the port and on the IKE gateways in the tree.
    return check_shutdown_ike(root, d, name_of(d, n), true, err);
}

int ZEXconfig_check_interfaces_port_security_zone(void *root, void *o, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    // The body builds std::string objects, which can throw, and this function has C linkage. It
    // therefore runs inside zex::boundary, which is given -1 as the failure result.
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // The name is spelled out because __func__ inside a lambda would give the name of its call
        // operator, not of this check.
        COMMON_IN("ZEXconfig_check_interfaces_port_security_zone");
        const auto *p = static_cast<const P *>(o);
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        char n[ZEXCONFIG_IFACE_NAME_SIZE];
        if (ZEXconfig_iface_port_to_desc(p->idx, &d) != 0 || ZEXconfig_iface_stringize_desc(&d, 1, n, sizeof n) != 0)
            return log_err("<%s> iface stringize desc failed", "ZEXconfig_check_interfaces_port_security_zone");
        if (p->channel_group != ZEXCONFIG_CHANNEL_GROUP_NONE)
            return zex::err::write(err, "check 'security-zone': it is not allowed to add security zone member to the bridge"), -1;
        const std::string zone = text_of(value, size, sizeof p->security_zone);
        if (zone.empty()) return zex::err::write(err, "check %s 'security-zone': security zone is not specified", n), -1;
        // The port's own VRF field is used here. A channel-group member, whose VRF comes from its
        // port-channel, was already turned away above.
        if (check_zone_in_vrf(root, n, zone, text_of(p->vrf, sizeof p->vrf, sizeof p->vrf).c_str(), true, err)) return -1;
        // Tested last, so a bridge member given an empty or unsuitable zone is told about the zone
        // first.
        if (p->bridge_group != 0xFFFFFFFFu)
            return zex::err::write(err, "check %s 'security-zone': adding bridge member in security zone is not allowed", n), -1;
        return 0;
    });
}

// All members of one channel-group must share one channel mode. The new mode is compared with that
// of the other ports that have the same group number, within the units this port belongs to.
int ZEXconfig_check_interfaces_port_channel_mode(void *root, void *o, const void *value, uint32_t size,
                                                 ZEXobject_error_description *err) {
    COMMON();
    const auto *p = static_cast<const P *>(o);
    const uint32_t mode = u32_of(value);
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_port_to_desc(p->idx, &d) != 0) return log_err("<%s> failed iface port to desc", __func__);
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    const ZEXobject_units_set *units = ZEXconfig_iface_desc_to_units_set_static(&d);
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, &r->interfaces.ports, units); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
        const auto *q = static_cast<const P *>(ZEXobject_LIST_it_get_element(&it));
        // Skips the port itself, ports of other groups and ports that already have the new mode.
        // For example, with this port in group 3 and another member of group 3 in mode 2, writing
        // mode 1 stops at that member and is refused, while writing 2 passes it.
        if (q->idx == p->idx || q->channel_group != p->channel_group || q->channel_mode == mode) continue;
        ZEXobject_LIST_it_break(&it);
        ZEXconfig_iface_desc_t td = ZEXconfig_iface_desc_none;
        char pn[ZEXCONFIG_IFACE_NAME_SIZE], tn[ZEXCONFIG_IFACE_NAME_SIZE];
        if (ZEXconfig_iface_stringize_desc(&d, 1, pn, sizeof pn) != 0) return log_err("<%s> can't stringize port", __func__);
        // Ports outside any group (61) have no port-channel to name.
        if (ZEXconfig_iface_channel_group_to_desc_by_idx(&r->interfaces.trunks, p->channel_group, p->idx, &td) != 0)
            return log_err("<%s> ZEXconfig_iface_channel_group_to_desc_by_idx failed", __func__);
        if (ZEXconfig_iface_stringize_desc(&td, 1, tn, sizeof tn) != 0)
            return log_err("<%s> ZEXconfig_iface_stringize_desc failed", __func__);
        // The text follows from the mode being written: the port found has a different mode, so a
        // refused 1 is explained by LACP members and any other refused value by LAG members.
        zex::err::append(err, mode == 1 ? "check 'channel-mode': port '%s' cannot be added to '%s' that has LACP member ports"
                              : "check 'channel-mode': port '%s' cannot be added to '%s' that has LAG member ports",
               pn, tn);
        ZEXobject_error_description_add_units(err, units);
        return -1;
    }
    return 0;
}

// The VLAN id must be free everywhere it could clash: other ports, sub-interfaces, port-channels
// and configured VLANs, tested in that order, and the first clash decides the message.
int ZEXconfig_check_interfaces_port_internal_usage_vlan(void *root, void *o, const void *value, uint32_t size,
                                                        ZEXobject_error_description *err) {
    COMMON();
    const auto *p = static_cast<const P *>(o);
    // Id 1 gets its own message before the general tests. Since it is refused here, the ids that
    // can pass the range test below are in effect 2 to 4094.
    if (size == 4 && u32_of(value) == 1) return zex::err::write(err, "check 'internal-usage-vlan': default vlan id is reserved"), -1;
    if (size != 4) return zex::err::write(err, "check 'internal-usage-vlan': incoming data have wrong size"), -1;
    const uint32_t vid = u32_of(value);
    if (vid < 1 || vid > 4094) return zex::err::write(err, "check 'internal-usage-vlan': vid is not valid"), -1;
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    const ZEXconfig_iface_desc_t d = desc_of(p);
    const ZEXobject_units_set *units = ZEXconfig_iface_desc_to_units_set_static(&d);
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, &r->interfaces.ports, units); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
        const auto *q = static_cast<const P *>(ZEXobject_LIST_it_get_element(&it));
        // The port's own record is skipped, so writing the id it already has does not count as a
        // clash with itself.
        if (q->idx == p->idx || q->internal_usage_vlan != vid) continue;
        ZEXobject_LIST_it_break(&it);
        return zex::err::append(err, "check 'internal-usage-vlan': port interface with such internal-usage-vlan already exists: '%s'",
                      ZEXconfig_interfaces_port_name_get(q)), -1;
    }
    if (find_sub(r->interfaces.subs, ZEXconfig_get_object_units_set_static(p),
                 [&](const ZEXconfig_interfaces_sub_t &s) { return s.vlan == vid; }))
        return zex::err::write(err, "check 'internal-usage-vlan': subinterface with such vid already exists"), -1;
    for (ZEXobject_LIST_it_begin(&it, &r->interfaces.trunks, ZEXconfig_get_object_units_set_static(p)); !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it)) {
        const auto *t = static_cast<const ZEXconfig_interfaces_trunk_t *>(ZEXobject_LIST_it_get_element(&it));
        if (t->internal_usage_vlan != vid) continue;
        ZEXobject_LIST_it_break(&it);
        return zex::err::write(err, "check 'internal-usage-vlan': trunk interface with such internal-usage-vlan already exists"), -1;
    }
    if (ZEXconfig_vlan_is_exist(vid, root)) return zex::err::write(err, "check 'internal-usage-vlan': VLAN with such vid already exists"), -1;
    return 0;
}

// Takes no value: it judges the combination of fields stored in the port, so they must already
// hold the settings to be judged.
int ZEXconfig_check_interfaces_port_vrf_bridge_group_port_monitor(void *root, void *o, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {o, "root"}, {err, "root"}})) return -1;
    const auto *p = static_cast<const P *>(o);
    // Each of these conditions alone makes the port acceptable. It is refused only when it has a
    // VRF, is exactly in switchport mode, belongs to no channel-group or bridge, is no port
    // monitor and has a switchport mode other than 2.
    if (!p->vrf[0] || p->port_mode != ZEXconfig_port_mode_switchport || p->channel_group != ZEXCONFIG_CHANNEL_GROUP_NONE ||
        p->bridge_group != 0xFFFFFFFFu || ZEXconfig_interfaces_port_is_port_monitor(p) == 1 || p->switchport.mode == 2)
        return 0;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    char n[ZEXCONFIG_IFACE_NAME_SIZE];
    if (ZEXconfig_iface_port_to_desc(p->idx, &d) != 0) return log_err("<%s> ZEXconfig_iface_port_to_desc failed", __func__);
    if (ZEXconfig_iface_stringize_desc(&d, 0, n, sizeof n) != 0) return log_err("<%s> iface stringize desc failed", __func__);
    return zex::err::write(err, "check '%s': ports with mode 'switchport' without bridge-group or channel-group or port monitor are forbidden in VRF", n), -1;
}

}  // extern "C"

extern "C" {

// Two conditions must hold: the interface has an IP address on the units concerned, and no other
// port on those units already takes its MAC address automatically.
int ZEXconfig_check_interfaces_port_mac_address_auto(void *root, void *o, const void *value, uint32_t size,
                                                     ZEXobject_error_description *err) {
    COMMON();
    const auto *p = static_cast<const P *>(o);
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_port_to_desc(p->idx, &d) != 0) return log_err("<%s> ZEXconfig_iface_port_to_desc failed", __func__);
    const ZEXobject_units_set *a = ZEXconfig_get_active_units_set_by_object(p);
    ZEXobject_units_set units = a ? *a : 0;
    // The active units are used only if they include the cluster bit. Otherwise, or when there is
    // no active set at all, the units the port itself belongs to are used, and a missing set
    // counts as empty.
    if (!(units & ZEXOBJECT_UNITS_SET_CLUSTER)) {
        const ZEXobject_units_set *s = ZEXconfig_get_object_units_set_static(p);
        units = s ? *s : 0;
    }
    auto &ips = static_cast<ZEXconfig_root_t *>(root)->ip_interfaces;
    const int ii = ZEXconfig_ip_iface_search_by_desc(&ips, &d);
    if (ii < 0) return ZEXlog_is_eq(__func__, __LINE__, "iface_idx", ii, -1), -1;
    const ZEXconfig_ip_iface_t *ip = ips.ifaces.element[ii];
    ZEXobject_units_set lacking = 0;
    int has = 0;
    if (ZEXobject_in_use(ip)) {
        // The result is negative for a failure, 0 for no address and positive when one exists.
        // `lacking` is passed so that the error record below can name the units concerned.
        has = ZEXconfig_static_addrs_any_addr_exist(&units, ip, 3, &lacking);
        if (has < 0) return ZEXlog_is_eq(__func__, __LINE__, "addr_exist", has, -1), -1;
    }
    // Also reached when the IP element is not in use; `has` then keeps its 0 and `lacking` stays
    // empty.
    if (!has) {
        zex::err::append(err, "check %s: can't get mac address automatically because the interface does't have an IP address",
               ZEXconfig_iface_stringize_desc_static(&d, 0));
        ZEXobject_error_description_add_units(err, &lacking);
        return -1;
    }
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, &static_cast<ZEXconfig_root_t *>(root)->interfaces.ports, &units); !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it)) {
        const auto *q = static_cast<const P *>(ZEXobject_LIST_it_get_element(&it));
        if (q->idx == p->idx || q->mac_address_auto != 1) continue;
        ZEXobject_LIST_it_break(&it);
        zex::err::append(err, "check %s: only one interface can get mac address automatically", ZEXconfig_iface_stringize_desc_static(&d, 0));
        ZEXobject_error_description_add_units(err, &units);
        return -1;
    }
    return 0;
}

// Shared by the NetFlow and sFlow checks. `fn` carries the caller's name into the prologue and the
// logs, and `text` is used as a format string, so it must contain exactly one %s for the interface
// name.
static int routed_flag(const char *fn, void *root, void *o, const void *value, uint32_t size, const char *text,
                       ZEXobject_error_description *err) {
    const int c = check_prologue(fn, root, o, value, size, err);
    if (c) return c < 0 ? -1 : 0;
    const auto *p = static_cast<const P *>(o);
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_port_to_desc(p->idx, &d) != 0) return log_err("<%s> ZEXconfig_iface_port_to_desc failed", fn);
    // The mode is looked up through the descriptor instead of being read from `o`, so it is the
    // mode held in the tree under `root` that decides.
    uint32_t mode = 0;
    if (ZEXconfig_interfaces_port_mode_get_by_desc(root, &d, &mode) != 0)
        return log_err("<%s> ZEXconfig_interfaces_port_mode_get_by_desc failed", fn);
    if (mode & (ZEXconfig_port_mode_routerport | ZEXconfig_port_mode_hybrid)) return 0;
    zex::err::append(err, text, ZEXconfig_iface_stringize_desc_static(&d, 0));
    ZEXconfig_error_description_add_port_mode(err, 5);
    return -1;
}
int ZEXconfig_check_interfaces_port_netflow_enable(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return routed_flag(__func__, root, o, value, size, "Can not enable NetFlow on interface %s", err);
}
int ZEXconfig_check_interfaces_port_sflow_enable(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return routed_flag(__func__, root, o, value, size, "Can not enable sFlow on interface %s", err);
}

int ZEXconfig_check_interfaces_port_track_id(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    COMMON();
    const uint32_t id = u32_of(value);
    // All bits set means no track is assigned. It is accepted before the lookup, so a track can be
    // taken off the port without one existing under that number.
    if (id == 0xFFFFFFFFu) return 0;
    if (track_exists(root, id)) return 0;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_port_to_desc(static_cast<const P *>(o)->idx, &d) != 0)
        return log_err("<%s> ZEXconfig_iface_port_to_desc failed", __func__);
    const char *n = ZEXconfig_iface_stringize_desc_static(&d, 0);
    if (!n || !n[0]) return log_err("<%s> ZEXconfig_iface_stringize_desc_static failed", __func__);
    return zex::err::write(err, "check '%s': 'track %d' does not exist", n, static_cast<int>(id)), -1;
}

// Spanning tree may come back on an interface only when no backup pairing
// involves it while the global spanning tree runs.
int ZEXconfig_check_interfaces_stp_disable(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    // A write that carries a value is accepted at once. Only a null or empty value, which takes
    // the setting away, has to pass the backup tests below.
    if (value && size) return 0;
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    const auto *stp = static_cast<const ZEXconfig_interfaces_stp_t *>(o);
    const uint8_t global = r->spanning_tree.enable;
    // With the global spanning tree off there is nothing to conflict with, and a node with no
    // owner index belongs to no interface that could be tested.
    if (!global || stp->owner_idx == 0xFFFFFFFFu) return 0;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    char n[ZEXCONFIG_IFACE_NAME_SIZE];
    if (ZEXconfig_iface_to_desc(stp->hdr.parent, &d) != 0) return log_err("<%s> ZEXconfig_iface_to_desc failed", __func__);
    if (ZEXconfig_iface_stringize_desc(&d, 1, n, sizeof n) != 0) return log_err("<%s> iface stringize desc failed", __func__);
    // Only ports and port-channels carry a backup of their own; the other
    // owners of the node (sub-interfaces, tunnels, servers) still answer to
    // the slave rules below rather than being refused outright.
    const ZEXconfig_interfaces_backup_t *own_backup = nullptr;
    if (ZEXconfig_iface_desc_is_port_eth(&d)) {
        const int i = ZEXconfig_iface_desc_to_port(&d);
        if (i < 0) return log_err("<%s> port idx invalid", __func__);
        // Without a stored record `own_backup` stays null, and the test of this interface as a
        // master is skipped.
        if (r->interfaces.ports.ports[i]) own_backup = &r->interfaces.ports.ports[i]->backup_node;
    } else if (ZEXconfig_iface_desc_is_trunk_any(&d)) {
        const int i = ZEXconfig_iface_desc_to_trunk(&d);
        if (i < 0) return log_err("<%s> trunk idx invalid", __func__);
        if (ZEXobject_in_use(r->interfaces.trunks.trunks[i])) own_backup = &r->interfaces.trunks.trunks[i]->backup_node;
    }
    // First role: the interface is the master if its own backup node names a valid interface.
    if (own_backup && ZEXconfig_iface_desc_is_valid(&own_backup->iface))
        return zex::err::write(err, "check stp 'disable': master interface '%s' has enabled backup", n), -1;
    // Second role: the interface is a slave if another interface names it as its backup. Nothing
    // on the slave records this, so every port and then every port-channel has to be searched.
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_PORTS_CNT; ++i) {
        const P *p = r->interfaces.ports.ports[i];
        // Slots without a record are skipped, and so are ports the hardware does not have, even if
        // their record names a backup.
        if (!p || ZEXinterfaces_map_get_by_idx(static_cast<int>(i)) != 1) continue;
        const ZEXconfig_iface_desc_t *b = &p->backup_node.iface;
        // Validity is tested before the comparison, so an unset backup can never match. A result
        // of 0 from the comparison means the same interface.
        if (ZEXconfig_iface_desc_is_valid(b) && !ZEXconfig_iface_desc_cmp(b, &d))
            return zex::err::append(err, "check stp 'disable': slave interface '%s' has enabled backup", n), -1;
    }
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_TRUNKS_CNT; ++i) {
        const ZEXconfig_interfaces_trunk_t *t = r->interfaces.trunks.trunks[i];
        if (!t) continue;
        const ZEXconfig_iface_desc_t *b = &t->backup_node.iface;
        if (ZEXconfig_iface_desc_is_valid(b) && !ZEXconfig_iface_desc_cmp(b, &d))
            return zex::err::write(err, "check stp 'disable': slave interface '%s' has enabled backup", n), -1;
    }
    return 0;
}


// ---- MTU of ports and port-channels ----------------------------------------
// The MTU rule of ports and port-channels; `range_fmt` differs between the
// two, and a port writes its reason from the start of the record where a
// port-channel appends it.
static int mtu_rule(void *root, const ZEXconfig_iface_desc_t &d, bool ipv6, uint32_t mtu, const char *range_fmt, bool at_start,
                    ZEXobject_error_description *err, const char *fn) {
    // Picks how the first reason is put into the record; both functions have the same signature,
    // so the rest of the rule need not know which caller it serves.
    const zex::err::Put say = at_start ? zex::err::write : zex::err::append;
    // The permitted range depends on whether IPv6 is enabled. The range test writes its own
    // message from `range_fmt`, which must therefore take the two limits as %d, and nothing is
    // added here.
    if (!zex::core::mtu_in_range(mtu, ipv6, err, say, zex::err::append, range_fmt)) return -1;
    if (ZEXconfig_mtu_needs_jumbo_frames(root, mtu))
        return say(err, "check 'mtu': Cannot set MTU larger than %d, please enable system jumbo-frames first", ZEXCONFIG_MTU_STANDARD), -1;
    {
        ZEXconfig_iface_desc_t sub = ZEXconfig_iface_desc_none;
        // The result is both status and value: negative is a failure, 0 means no objection, and a
        // positive number is the MTU of the sub-interface returned in `sub`. If a sub-interface
        // has 1500 and the parent is set to 1400, the result 1500 goes straight into the message.
        const int r = ZEXconfig_check_interfaces_subs_mtu(root, &d, mtu, &sub);
        if (r < 0) return log_err("<%s> ZEXconfig_check_interfaces_sub_mtu failed", fn);
        if (r > 0)
            return say(err, "check 'mtu': Cannot set MTU less than MTU value %d on %s", r, ZEXconfig_iface_stringize_desc_static(&sub, 0)), -1;
    }
    return 0;
}

// The IPv6 switch of an interface's IP element; false when it has none.
static bool ipv6_of(void *root, const ZEXconfig_iface_desc_t &d, bool *found) {
    auto *ip = &static_cast<ZEXconfig_root_t *>(root)->ip_interfaces;
    const int i = ZEXconfig_ip_iface_search_by_desc(ip, &d);
    *found = i >= 0 && ip->ifaces.element[i];
    // `*found` is tested first, so the element is dereferenced only when it exists. A plain false
    // can mean either IPv6 off or no element, and callers need `found` to tell the two apart.
    return *found && ip->ifaces.element[i]->ipv6_enable != 0;
}

int ZEXconfig_check_interfaces_port_mtu(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int pro = check_prologue(__func__, root, o, value, size, err);
    if (pro) return pro < 0 ? -1 : 0;
    const auto *p = static_cast<const P *>(o);
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_port_to_desc(p->idx, &d) != 0) return log_err("<%s> ZEXconfig_iface_port_to_desc failed", __func__);
    if (size != 4) return zex::err::write(err, "check 'mtu': value has wrong size"), -1;
    // `found` starts as true because host ports skip the lookup: they need no IP element and are
    // checked against the range without IPv6. For other ports a missing element is an error.
    bool ipv6 = false, found = true;
    if (!ZEXconfig_iface_desc_is_host_port(&d)) {
        ipv6 = ipv6_of(root, d, &found);
        if (!found) return log_err("<%s> ip interface not found for port idx = %d", __func__, static_cast<int>(p->idx));
    }
    uint32_t mtu;
    memcpy(&mtu, value, 4);
    return mtu_rule(root, d, ipv6, mtu, "check 'mtu': value is invalid. The correct value is in the range %d-%d\n", true, err, __func__);
}

int ZEXconfig_check_interfaces_trunk_mtu(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    const int pro = check_prologue(__func__, root, o, value, size, err);
    if (pro) return pro < 0 ? -1 : 0;
    const auto *t = static_cast<const ZEXconfig_interfaces_trunk_t *>(o);
    // A port-channel that is not in use accepts any value, even one of the wrong size, because
    // this test comes before the size test.
    if (!ZEXobject_in_use(t)) return 0;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_trunk_to_desc(t->idx, &d) != 0) return log_err("<%s> ZEXconfig_iface_trunk_to_desc failed", __func__);
    if (size != 4) return zex::err::append(err, "check 'mtu': value has wrong size"), -1;
    bool found = false;
    // Unlike ports, port-channels have no exemption here: one in use must have an IP element, or
    // the check fails with a log entry.
    const bool ipv6 = ipv6_of(root, d, &found);
    if (!found) return log_err("<%s> ip interface not found for port idx = %d", __func__, static_cast<int>(t->idx));
    uint32_t mtu;
    memcpy(&mtu, value, 4);
    return mtu_rule(root, d, ipv6, mtu, "check 'mtu': value is invalid. The correct value is in the range %d-%d \n", false, err, __func__);
}

}  // extern "C"
