// Joining a bridge: the bridge-group checks of ports and port-channels.
#include "error_record.hpp"
#include "internal.hpp"
#include "lh.h"
#include "zexconfig/ip.h"
#include "zexconfig/switching.h"
#include "boundary.hpp"

using namespace zex::ports;
using B = ZEXconfig_bridge_t;

namespace {

// The bridge of a bridge group (1-500) when it is in use, or null.
const B *bridge_of(void *root, uint32_t group) {
    // The result points into root's own bridge table and is not a copy, so it must not be used
    // once root is gone.
    const ZEXconfig_bridges_t &bridges = static_cast<ZEXconfig_root_t *>(root)->bridges;
    // Group numbers start at 1 and the indexes searched for start at 0, so group 7 is looked up as
    // index 6. The range test has to come first: for group 0 the unsigned subtraction would wrap
    // to 4294967295.
    if (group < 1 || group > ZEXCONFIG_BRIDGES_CNT) return nullptr;
    const int i = ZEXconfig_bridges_search_bridge_by_idx(&bridges, group - 1);
    return i >= 0 ? &bridges.element[i] : nullptr;
}
// Whether an interface's VRF field names the bridge's VRF.
bool same_vrf(const char (&vrf)[32], const B &bridge) {
    // The parameter is a reference to the array, so sizeof gives 32 here and not the size of a
    // pointer. The strings from text_of are temporaries that live until the whole expression is
    // done, which keeps both c_str pointers valid during the call.
    return lh_netns_eq(text_of(vrf, sizeof vrf, sizeof vrf).c_str(), text_of(bridge.vrf, sizeof bridge.vrf, sizeof bridge.vrf).c_str());
}

// An address on any unit of the interface (0 none, 1 some, -1 failure).
int has_address(void *root, const ZEXconfig_iface_desc_t &d, ZEXobject_units_set *units, const char *fn) {
    auto &ips = static_cast<ZEXconfig_root_t *>(root)->ip_interfaces;
    const int i = ZEXconfig_ip_iface_search_by_desc(&ips, &d);
    const ZEXconfig_ip_iface_t *ip = i >= 0 ? ips.ifaces.element[i] : nullptr;
    // An interface without an IP element, or with one that is not in use, counts as having no
    // address.
    if (!ZEXobject_in_use(ip)) return 0;
    // The callee tells whether no address is assigned, so its answer is turned round: 1 becomes 0
    // and 0 becomes 1. A negative answer is logged and passed on as -1, so a failed search is not
    // taken for an address.
    const int none = ZEXconfig_static_addrs_no_addr_assigned(ZEXobject_get_all_units_set(), ip, 3, units);
    if (none < 0) return ZEXlog_is_eq(fn, __LINE__, "result", none, -1), -1;
    return none ? 0 : 1;
}

// The rules for an enabled bridge: the member limit and the internal-usage VLAN.
int enabled_bridge_rules(void *root, const B &bridge, const void *rec, uint32_t current, uint32_t group, int need, const char *name,
                         ZEXobject_error_description *err, const char *fn) {
    // For a disabled bridge neither rule applies, and the value of need is not looked at.
    if (!bridge.enable) return 0;
    ZEXobject_units_set failed = 0;
    // The upper bound depends on whether this interface is already counted. A newcomer may find at
    // most 1023 members, so that it becomes number 1024, while an interface already in this group
    // is one of the 1024 and may be written again.
    const int in_range = ZEXconfig_bridge_member_count_in_range(&bridge, ZEXconfig_get_object_units_set_static(rec), 0,
                                                                current == group ? 1024 : 1023, &failed);
    if (in_range < 0) return ZEXlog_is_eq(fn, __LINE__, "result", in_range, -1), -1;
    if (in_range == 0) {
        zex::err::append(err, "check '%s': can not add this interface to the bridge, the maximum number of interfaces in the bridge is %d and it has been reached",
               name, 1024);
        ZEXobject_error_description_add_units(err, &failed);
        return -1;
    }
    // Writing the group the interface already has needs no further VLAN, so the search below is
    // left out.
    if (current == group) return 0;
    // The caller works out need: -1 is a failed lookup, 1 ends the check with success, and 0 leads
    // on to the search for a free VLAN.
    if (need == -1) return ZEXlog_is_eq(fn, __LINE__, "has_already_IUV", -1, -1), -1;
    if (need == 1) return 0;
    ZEXobject_units_set shortage = 0;
    const int free_iuv = ZEXconfig_ip_interfaces_free_iuv_ME(ZEXconfig_get_active_units_set(root), root, 1, &shortage);
    if (free_iuv == -1) return ZEXlog_is_eq(fn, __LINE__, "iuv_exist", -1, -1), -1;
    if (free_iuv) return 0;
    zex::err::append(err, "check '%s': not enough free VLANs to reserve internal-usage-vlan", name);
    ZEXobject_error_description_add_units(err, &shortage);
    return -1;
}

// Gives three answers: -1 for bad arguments, 1 when there is no group to check, and 0 when g holds
// a group to look up. A null value with size 0 gives 1, as does the group 0xFFFFFFFF, which stands
// for no bridge; a null value with size 4 gives -1. The callers turn 1 into success.
int prologue(const char *fn, void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err, uint32_t *g) {
    if (!zex::given(fn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    if (!value) return size == 0 ? 1 : zex::null_line(fn, __LINE__, "ptr", -1);
    if (size != 4) return ZEXlog_is_ne(fn, __LINE__, "size", size, 4), -1;
    // The value arrives as an untyped pointer with no promise about alignment, so it is copied and
    // not read through a cast.
    memcpy(g, value, 4);
    return *g == 0xFFFFFFFFu ? 1 : 0;
}

}  // namespace

extern "C" {

// Tests run from the cheapest facts to the costlier searches, and the first refusal ends the
// check. Each later step relies on the earlier ones: the descriptor d and the name n serve the
// lookups and messages, and the bridge must exist before its VRF and flags are read.
int ZEXconfig_check_interfaces_port_bridge_group(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        uint32_t g = 0;
        // The function's name is spelled out because __func__ inside a lambda names the lambda's
        // call operator, which would be useless in the log.
        const int pro = prologue("ZEXconfig_check_interfaces_port_bridge_group", root, o, value, size, err, &g);
        if (pro) return pro < 0 ? -1 : 0;
        auto *p = static_cast<ZEXconfig_interfaces_port_t *>(o);
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        char n[ZEXCONFIG_IFACE_NAME_SIZE];
        if (ZEXconfig_iface_port_to_desc(p->idx, &d) != 0 || ZEXconfig_iface_stringize_desc(&d, 0, n, sizeof n) != 0)
            return log_err("<%s> ZEXconfig_iface_stringize_desc failed", "ZEXconfig_check_interfaces_port_bridge_group");
        const B *bridge = bridge_of(root, g);
        if (!bridge) return zex::err::write(err, "check '%s': bridge %d does not exist", n, static_cast<int>(g)), -1;
        if (!same_vrf(p->vrf, *bridge))
            return zex::err::write(err, "check '%s': can not add this interface to a bridge, interface and bridge includeed in different VRF", n), -1;
        // A bridge in bypass mode takes the port once the VRFs match; the mode, zone, address and
        // route tests below are not applied to it.
        if (bridge->bypass_mode) return 0;
        uint32_t mode = 0;
        if (ZEXconfig_interfaces_port_mode_get_by_desc(root, &d, &mode) != 0)
            return log_err("<%s> ZEXconfig_interfaces_port_mode_get_by_desc failed", "ZEXconfig_check_interfaces_port_bridge_group");
        // The mode is a bit mask, and one of the two bits is enough.
        if (!(mode & (ZEXconfig_port_mode_switchport | ZEXconfig_port_mode_hybrid))) {
            zex::err::append(err, "Can not enable bridge-group on interface %s", ZEXconfig_iface_stringize_desc_static(&d, 0));
            ZEXconfig_error_description_add_port_mode(err, 6);
            return -1;
        }
        if (p->security_zone[0]) return zex::err::write(err, "check '%s': it is not allowed to add security zone member to the bridge", n), -1;
        // The channel-group check refuses a bridge member in the same way, so a port must leave
        // the one before it can join the other.
        if (p->channel_group != ZEXCONFIG_CHANNEL_GROUP_NONE)
            return zex::err::write(err, "check '%s': it is not allowed to add channel group member to the bridge group", n), -1;
        ZEXobject_units_set units = 0;
        int a = has_address(root, d, &units, "ZEXconfig_check_interfaces_port_bridge_group");
        if (a < 0) return -1;
        if (a) return zex::err::append(err, "check '%s': adding L3 interface in bridge is not allowed", n), -1;
        ZEXconfig_iface_desc_t bd = ZEXconfig_iface_desc_none;
        // The bridge's own interface is looked up from the index counted from 0, hence g - 1. An
        // address there blocks the port just as an address on the port itself does.
        if (ZEXconfig_iface_bridge_to_desc(g - 1, &bd) != 0) return zex::err::write(err, "check '%s': internal error", n), -1;
        a = has_address(root, bd, &units, "ZEXconfig_check_interfaces_port_bridge_group");
        if (a < 0) return -1;
        if (a) return zex::err::append(err, "check '%s': can't include interface in the bridge %d because ip address is assigned on bridge", n, static_cast<int>(g)), -1;
        if (ZEXconfig_routing_static_route_search_by_iface_desc(static_routes_of(root), &d) >= 0)
            return zex::err::write(err, "check '%s': it is not allowed to add this interface to a bridge: this interface is the next-hop interface of a static route", n), -1;
        if (multipath_via(root, d))
            return zex::err::append(err, "check '%s': it is not allowed to add this interface to a bridge: this interface is the next-hop interface of a multipath static route", n), -1;
        // The stored group is passed as current and the new one as group, so a move from 5 to 7 is
        // held to the newcomer's limit. The VLAN lookup runs just for an enabled bridge, as its
        // answer is not used otherwise.
        return enabled_bridge_rules(root, *bridge, p, p->bridge_group, g, bridge->enable ? ZEXconfig_port_needs_IUV(p) : 0, n, err,
                                    "ZEXconfig_check_interfaces_port_bridge_group");
    });
}

int ZEXconfig_check_interfaces_trunk_bridge_group(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        uint32_t g = 0;
        const int pro = prologue("ZEXconfig_check_interfaces_trunk_bridge_group", root, o, value, size, err, &g);
        if (pro) return pro < 0 ? -1 : 0;
        auto *t = static_cast<ZEXconfig_interfaces_trunk_t *>(o);
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        char n[ZEXCONFIG_IFACE_NAME_SIZE];
        if (ZEXconfig_iface_trunk_to_desc(t->idx, &d) != 0 || ZEXconfig_iface_stringize_desc(&d, 0, n, sizeof n) != 0)
            return log_err("<%s> ZEXconfig_iface_stringize_desc failed", "ZEXconfig_check_interfaces_trunk_bridge_group");
        const B *bridge = bridge_of(root, g);
        if (!bridge) return zex::err::write(err, "check '%s': bridge %d does not exist", n, static_cast<int>(g)), -1;
        // Unlike a port, a port-channel is refused outright by a bridge in bypass mode.
        if (bridge->bypass_mode)
            return zex::err::write(err, "check '%s': it is not allowed to add this interface to a bridge in bypass mode", n), -1;
        uint32_t mode = 0;
        if (ZEXconfig_interfaces_port_mode_get_by_desc(root, &d, &mode) != 0)
            return log_err("<%s> ZEXconfig_interfaces_port_mode_get_by_desc failed", "ZEXconfig_check_interfaces_trunk_bridge_group");
        if (!(mode & (ZEXconfig_port_mode_switchport | ZEXconfig_port_mode_hybrid))) {
            zex::err::append(err, "Can not enable bridge-group on interface %s", ZEXconfig_iface_stringize_desc_static(&d, 0));
            ZEXconfig_error_description_add_port_mode(err, 6);
            return -1;
        }
        if (t->security_zone[0]) return zex::err::write(err, "check '%s': it is not allowed to add security zone member to the brdige", n), -1;
        ZEXobject_units_set units = 0;
        const int a = has_address(root, d, &units, "ZEXconfig_check_interfaces_trunk_bridge_group");
        if (a < 0) return -1;
        if (a) {
            zex::err::append(err, "check '%s': adding L3 interface in bridge is not allowed", n);
            // The units on which has_address found an address go into the error record beside the
            // text.
            ZEXobject_error_description_add_units(err, &units);
            return -1;
        }
        if (ZEXconfig_routing_static_route_search_by_iface_desc(static_routes_of(root), &d) >= 0)
            return zex::err::write(err, "check '%s': it is not allowed to add this interface to a bridge: this interface is the next-hop interface of a route", n), -1;
        // The VRF test comes near the end here, so a port-channel with several conflicts is told
        // of its mode, zone, address or route first.
        if (!same_vrf(t->vrf, *bridge))
            return zex::err::write(err, "check '%s': can not add this interface to a bridge, interface and bridge includeed in different VRF", n), -1;
        return enabled_bridge_rules(root, *bridge, t, t->bridge_group, g, bridge->enable ? ZEXconfig_trunk_needs_IUV(t) : 0, n, err,
                                    "ZEXconfig_check_interfaces_trunk_bridge_group");
    });
}

}  // extern "C"
