// Port-channel membership: the member-speed rule, the port-channel's speed
// check and the channel-group check of a port.
#include "error_record.hpp"
#include "internal.hpp"
#include "lh.h"
#include "zex_board.h"
#include "zexconfig/ip.h"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/nat.h"
#include "zexconfig/sla_wan.h"
#include "boundary.hpp"

using namespace zex::ports;


namespace {

using P = ZEXconfig_interfaces_port_t;

// Speed classes of Ethernet members: the range a first member allows and the
// top speed every member keeps.
struct SpeedClass {
    // Rows are tried in table order and the first predicate that returns nonzero decides the class
    // of a port.
    int (*is)(const ZEXconfig_iface_desc_t *);
    uint32_t low;  // 0: the lowest stays
    uint32_t high;
    uint32_t top;  // 0: never lowers the highest
};
// The numbers are speed codes, compared by order and turned into text by
// ZEXconfig_interfaces_trunk_speed_stringize. If the first member matches the first row, the range
// becomes 2 to 4. If it matches the second, the low 0 leaves the starting minimum of 4 and the
// range becomes 4 to 5.
constexpr SpeedClass kClasses[] = {
    {ZEXconfig_iface_desc_is_port_gig, 2, 4, 4}, {ZEXconfig_iface_desc_is_port_ten, 0, 5, 5},
    {ZEXconfig_iface_desc_is_port_twe, 0, 6, 6}, {ZEXconfig_iface_desc_is_port_fo, 7, 7, 7},
    {ZEXconfig_iface_desc_is_port_fi, 0, 8, 8},  {ZEXconfig_iface_desc_is_port_hu, 7, 9, 0},
};
// Both marks are negative, so they can't be mistaken for a row number of the table.
constexpr int kNone = -1, kMixed = -2;

}  // namespace

extern "C" {

// Returns 1 when the speed suits the members, 0 when it does not and -1 on failure. It walks the
// ports of the channel, adjusts the range in min_speed and max_speed for each classified member,
// and tests the speed after each Ethernet member. On 0 the outputs hold the range as it stood at
// the refusing member, and failed_units its unit. A channel with no members gives 1 for whatever
// speed, with the range 4 to 9.
int ZEXconfig_check_trunk_speed(uint32_t number, const ZEXconfig_interfaces_ports_t *ports, uint32_t speed, uint32_t *min_speed,
                                uint32_t *max_speed, ZEXobject_units_set *failed_units) {
    if (!zex::given(__func__, __LINE__,
                    {{ports, "ports"}, {min_speed, "min_speed"}, {max_speed, "max_speed"},
                     {failed_units, "failed_units"}}))
        return -1;
    *min_speed = 4;
    *max_speed = 9;
    // Holds the row of the first classified member, and changes to kMixed for good once a member
    // of another class turns up.
    int cls = kNone;
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, ports, nullptr); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
        const auto *p = static_cast<const P *>(ZEXobject_LIST_it_get_element(&it));
        if (p->channel_group != number) continue;
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        if (ZEXconfig_iface_port_to_desc(p->idx, &d) != 0) {
            // The iterator is ended by hand before leaving a walk early, here and in the other
            // list walks below. A new return inside such a loop has to do the same.
            ZEXobject_LIST_it_break(&it);
            return log_err("<%s> Unsupported port type(port_idx: %d)", __func__, static_cast<int>(p->idx));
        }
        // A member that is not Ethernet neither changes the range nor has the speed tested against
        // it.
        if (!ZEXconfig_iface_desc_is_port_eth(&d)) continue;
        int mine = kNone;
        for (size_t i = 0; i < std::size(kClasses); ++i)
            if (kClasses[i].is(&d)) {
                mine = static_cast<int>(i);
                break;
            }
        if (mine != kNone) {
            const SpeedClass &c = kClasses[mine];
            // The first classified member sets the range; later ones can lower the maximum, and a
            // different class puts the minimum back to 4.
            if (cls == kNone) {
                if (c.low) *min_speed = c.low;
                *max_speed = c.high;
                cls = mine;
            } else {
                // Take a first member of the first row, giving 2 to 4, and then one of the second
                // row. Its top of 5 does not lower the 4, but the classes differ, so the minimum
                // rises to 4 and only speed 4 remains. Speed 2, accepted after the first member,
                // is refused at the second.
                if (c.top && *max_speed > c.top) *max_speed = c.top;
                if (mine != cls) {
                    *min_speed = 4;
                    cls = kMixed;
                }
            }
        }
        // An Ethernet member that fits no row leaves the range alone but is still tested against
        // it.
        if (speed < *min_speed || speed > *max_speed) {
            *failed_units = static_cast<ZEXobject_units_set>(1u << ZEXobject_LIST_it_get_unit(&it));
            ZEXobject_LIST_it_break(&it);
            return 0;
        }
    }
    return 1;
}

// Checks a new speed against the members the port-channel has now. A null value with size 0
// passes, as there is no speed to judge, whereas a real pointer with size 0 is a failure.
int ZEXconfig_check_interfaces_trunk_speed(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    if (!value) return size == 0 ? 0 : zex::null_line(__func__, __LINE__, "ptr", -1);
    if (size == 0) return ZEXlog_is_eq_u(__func__, __LINE__, "size", 0, 0), -1;
    const auto *t = static_cast<const ZEXconfig_interfaces_trunk_t *>(o);
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_trunk_to_desc(t->idx, &d) != 0)
        return log_err("<%s> ZEXconfig_iface_trunk_to_desc failed, trunk_idx = %d", __func__, static_cast<int>(t->idx));
    // The descriptor's number, 1 to 60, is what the ports store in channel_group, so it is this
    // number and not t->idx that selects the members.
    if (d.number < 1 || d.number > 60) return ZEXlog_out_of_range(__func__, __LINE__, "trunk_number", 1, d.number, 60), -1;
    uint32_t speed, lo, hi;
    memcpy(&speed, value, 4);
    ZEXobject_units_set failed = 0;
    // Both 0 and -1 end in a refusal, but only 0 is the user's doing: it gets a message and the
    // units, while -1 is just logged. The range in lo and hi is not used here.
    const int rc = ZEXconfig_check_trunk_speed(d.number, &static_cast<ZEXconfig_root_t *>(root)->interfaces.ports, speed, &lo, &hi, &failed);
    if (rc == -1) return ZEXlog_is_eq(__func__, __LINE__, "check_status", -1, -1), -1;
    if (rc == 1) return 0;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (ZEXconfig_iface_stringize_desc(&d, 1, name, sizeof name) != 0) return log_dbg("<%s> ZEXconfig_iface_stringize_desc failed", __func__);
    zex::err::append(err, "check 'speed': not permissible speed of '%s' for members of '%s'", ZEXconfig_interfaces_trunk_speed_stringize(speed), name);
    ZEXobject_error_description_add_units(err, &failed);
    return -1;
}

// Decides whether a port may join a port-channel. The port-channel must exist and be reachable
// from the port's unit, then the port's own mode, bridge and monitor settings are tested, then the
// member count and the speed. Those tests stop at the first conflict. The layer-3 uses at the end
// are gathered instead, so the user sees them together.
int ZEXconfig_check_interfaces_port_channel_group(void *root, void *o, const void *value, uint32_t size,
                                                  ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        // Keeps the real name for the log, since __func__ inside the lambda would name its call
        // operator.
        static constexpr const char *kFn = "ZEXconfig_check_interfaces_port_channel_group";
        if (!zex::given(kFn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
        if (!value) return size == 0 ? 0 : zex::null_line(kFn, __LINE__, "ptr", -1);
        if (size == 0) return ZEXlog_is_eq_u(kFn, __LINE__, "size", 0, 0), -1;
        auto *r = static_cast<ZEXconfig_root_t *>(root);
        const auto *p = static_cast<const P *>(o);
        uint32_t number;
        memcpy(&number, value, 4);
        // Leaving a port-channel meets none of the conditions below, so it is accepted at once.
        if (number == ZEXCONFIG_CHANNEL_GROUP_NONE) return 0;
        ZEXconfig_iface_desc_t td = ZEXconfig_iface_desc_none;
        // The port's index goes into the lookup along with the number, and the descriptor that
        // comes back may carry a unit, which is compared with the port's own further down.
        if (ZEXconfig_iface_channel_group_to_desc_by_idx(&r->interfaces.trunks, number, p->idx, &td) != 0)
            return zex::err::write(err, "check 'channel-group': interface port-channel with number %d is not created", static_cast<int>(number)), -1;
        const int ti = ZEXconfig_iface_desc_to_trunk(&td);
        if (ti < 0 || ti > 59) return ZEXlog_out_of_range(kFn, __LINE__, "idx_trunk", 0, ti, 59), -1;
        const ZEXconfig_interfaces_trunk_t *t = r->interfaces.trunks.trunks[ti];
        // A valid index does not mean that a record exists: the table holds pointers, and an empty
        // slot gets the same message as an unknown number.
        if (!t) return zex::err::write(err, "check 'channel-group': interface port-channel with number %d is not created", static_cast<int>(number)), -1;
        char tname[ZEXCONFIG_IFACE_NAME_SIZE] = "", pname[ZEXCONFIG_IFACE_NAME_SIZE] = "";
        // A failure here is only logged, because tname starts as an empty string and can still be
        // printed. The same failure for the port's name ends the check.
        if (ZEXconfig_iface_stringize_desc(&td, 1, tname, sizeof tname) != 0) log_dbg("<%s> ZEXconfig_iface_stringize_desc failed", kFn);
        ZEXconfig_iface_desc_t pd = ZEXconfig_iface_desc_none;
        if (ZEXconfig_iface_port_to_desc(p->idx, &pd) != 0) return log_err("<%s> Unsupported port type(port_idx: %d)", kFn, static_cast<int>(p->idx));
        if (ZEXconfig_iface_stringize_desc(&pd, 1, pname, sizeof pname) != 0) return log_err("<%s> can't stringize port", kFn);
        // Unit 0 marks a port-channel that is not tied to one unit. With unit 2, a port on unit 1
        // is refused.
        if (td.unit != 0 && td.unit != pd.unit)
            return zex::err::write(err, "check 'channel-group': interface port-channel with number %d is not local for this interface", static_cast<int>(number)), -1;
        uint32_t mode = 0;
        if (ZEXconfig_interfaces_port_mode_get_by_desc(root, &pd, &mode) != 0)
            return log_err("<%s> ZEXconfig_interfaces_port_mode_get_by_desc failed", kFn);
        if (!(mode & (ZEXconfig_port_mode_switchport | ZEXconfig_port_mode_hybrid))) {
            zex::err::append(err, "Can not set channel-group on interface %s", ZEXconfig_iface_stringize_desc_static(&pd, 0));
            ZEXconfig_error_description_add_port_mode(err, 6);
            return -1;
        }
        if (p->switchport.mode == 2)
            return zex::err::write(err, "Can not set channel-group because on interface '%s' configurated switchport mode e1", pname), -1;
        // 0xFFFFFFFF means no bridge group. This is the counterpart of the channel-group test in
        // the bridge-group check.
        if (p->bridge_group != 0xFFFFFFFFu)
            return zex::err::write(err, "check 'channel-group': it is not allowed to add bridge group member to the channel group"), -1;
        int members = 0;
        ZEXobject_LIST_it it;
        // The walk covers the ports on this port's unit, and does two jobs at once: it counts the
        // other members and looks for monitor settings that involve this port.
        for (ZEXobject_LIST_it_begin(&it, &r->interfaces.ports, ZEXconfig_iface_desc_to_units_set_static(&pd));
             !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
            const auto *q = static_cast<const P *>(ZEXobject_LIST_it_get_element(&it));
            // The port itself is tested for monitor targets of its own and is then left out of the
            // count, so a full port-channel does not refuse a port that already belongs to it.
            if (q->idx == p->idx) {
                if (ZEXconfig_interfaces_monitor_has_target(&q->monitor.targets)) {
                    ZEXobject_LIST_it_break(&it);
                    return zex::err::write(err, "check 'channel-group': port '%s' configurated as port monitor analyzer", pname), -1;
                }
                continue;
            }
            if (q->channel_group == number) ++members;
            // Another port may name this one as the interface it mirrors. The comparison gives 0
            // for equal descriptors, hence the negation.
            for (const auto &tg : q->monitor.targets.element)
                if (ZEXobject_in_use(&tg) && !ZEXconfig_iface_desc_cmp(&tg.iface, &pd)) {
                    ZEXobject_LIST_it_break(&it);
                    return zex::err::write(err, "check 'channel-group': port '%s' configurated as mirrored interface", pname), -1;
                }
        }
        // The count is of the others: with 7 the port becomes the eighth and passes, with 8 it is
        // refused.
        if (members >= 8) {
            zex::err::append(err, "check 'channel-group': '%s' has the maximum number of members: %d", tname, 8);
            ZEXobject_error_description_add_units(err, ZEXconfig_iface_desc_to_units_set_static(&pd));
            return -1;
        }
        uint32_t lo = 0, hi = 0;
        ZEXobject_units_set failed = 0;
        // The speed tested is the one the port-channel already has, against the ports that carry
        // its number in the list. On refusal lo and hi supply the range that the message offers.
        const int sp = ZEXconfig_check_trunk_speed(number, &r->interfaces.ports, t->speed, &lo, &hi, &failed);
        if (sp == -1) return ZEXlog_is_eq(kFn, __LINE__, "check_status", -1, -1), -1;
        if (sp == 0) {
            zex::err::append(err, "check 'channel-group': unsupported value speed '%s', set '%s' speed from %s up to %s",
                   ZEXconfig_interfaces_trunk_speed_stringize(t->speed), tname, ZEXconfig_interfaces_trunk_speed_stringize(lo),
                   ZEXconfig_interfaces_trunk_speed_stringize(hi));
            ZEXobject_error_description_add_units(err, &failed);
            return -1;
        }
        // Layer-3 uses of the port, all listed under one header.
        zex::err::clear_text(err);
        // From here on a conflict adds a line of text and the check goes on, with the outcome
        // taken from the header at the end. The old text is cleared first so that the list stands
        // alone. Just a failed address search returns early.
        zex::err::Header header(err);
        header.open("check 'channel-group': interface using l3 attribute\n");
        auto &ips = r->ip_interfaces;
        const int ii = ZEXconfig_ip_iface_search_by_desc(&ips, &pd);
        const ZEXconfig_ip_iface_t *ip = ii >= 0 ? ips.ifaces.element[ii] : nullptr;
        if (ip) {
            ZEXobject_units_set units = 0;
            // As in the bridge checks, the callee answers that there is no address, so 0 is the
            // conflict and a negative number a failure.
            const int none = ZEXconfig_static_addrs_no_addr_exist(ZEXobject_get_all_units_set(), ip, 3, &units);
            if (none < 0) return ZEXlog_is_eq(kFn, __LINE__, "result", none, -1), -1;
            if (none == 0) {
                zex::err::append(err, "\texist ip address(s)");
                ZEXobject_error_description_add_units(err, &units);
                zex::err::append(err, "\n");
            }
            if (ip->dhcp_client.enable == 1) zex::err::append(err, "\texist dhcp ip address(s)\n");
        }
        if (ZEXconfig_interface_have_sub_interface(&r->interfaces.subs, &pd))
            zex::err::append(err, "\texist subinterface(s)\n");
        // The precision makes the print stop after 13 characters at the latest, even if the field
        // has no terminator by then.
        if (p->security_zone[0]) zex::err::append(err, "\tused in the security zone '%.13s'\n", p->security_zone);
        if (const char *rs = nat_ruleset_on(root, pd, true)) zex::err::append(err, "\tused in the destination nat ruleset '%s'\n", rs);
        if (const char *rs = nat_ruleset_on(root, pd, false)) zex::err::append(err, "\tused in the source nat ruleset %s\n", rs);
        // The count of routes is used up one line at a time, so three routes give three equal
        // lines, and a result of 0 or less gives none.
        for (int i = routes_via(root, pd); i > 0; --i) zex::err::append(err, "\tused in the static route(s)\n");
        if (multipath_via(root, pd)) zex::err::append(err, "\tused in the multipath static route(s)\n");
        // The VRF of the port must match that of the port-channel it joins, just as a bridge
        // member must match its bridge.
        if (!lh_netns_eq(text_of(p->vrf, sizeof p->vrf, sizeof p->vrf).c_str(), text_of(t->vrf, sizeof t->vrf, sizeof t->vrf).c_str()))
            zex::err::append(err, "\tVRF must be same as in port-channel");
        return header.result();
    });
}

}  // extern "C"

extern "C" {

// Reset of a port-channel: refused while anything still uses it; otherwise
// its IP interface element goes and the record stays, not in use.
int ZEXconfig_interfaces_trunk_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    static constexpr const char *kFn = "ZEXconfig_interfaces_trunk_default";
    if (!zex::given(kFn, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    auto *t = static_cast<ZEXconfig_interfaces_trunk_t *>(o);
    // The record comes in as an untyped pointer, so its type id is compared before a field of the
    // port-channel is relied on. A mismatch fails without a message.
    if (t->hdr.type != ZEXconfig_type__interfaces_trunk) return -1;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    if (ZEXconfig_iface_trunk_to_desc(t->idx, &d) != 0) return -1;
    char name[ZEXCONFIG_IFACE_NAME_SIZE];
    if (ZEXconfig_iface_stringize_desc(&d, 0, name, sizeof name) != 0) return log_err("<%s> ZEXconfig_iface_stringize_desc failed", kFn);
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, &r->interfaces.ports, nullptr); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
        const auto *p = static_cast<const P *>(ZEXobject_LIST_it_get_element(&it));
        if (p->channel_group != d.number) continue;
        ZEXconfig_iface_desc_t pd = ZEXconfig_iface_desc_none;
        char pname[ZEXCONFIG_IFACE_NAME_SIZE];
        if (ZEXconfig_iface_port_to_desc(p->idx, &pd) != 0) {
            ZEXobject_LIST_it_break(&it);
            return log_err("<%s> failed iface port to desc", kFn);
        }
        // The same number can be in use on several units. For a port-channel of unit 2, a port on
        // unit 1 with this number is no member; with unit 0, ports of all units count.
        if (pd.unit != d.unit && d.unit != 0) continue;
        ZEXobject_LIST_it_break(&it);
        if (ZEXconfig_iface_stringize_desc(&pd, 1, pname, sizeof pname) != 0) return log_err("<%s> iface stringize desc failed", kFn);
        return zex::err::append(err, "check 'port-channel': you can't delete '%s', because there are still '%s' added to it", name, pname), -1;
    }
    bool no_parent = false;
    // The helper also returns true when it could not work out a parent, and no_parent tells that
    // failure from a subinterface that was really found.
    if (sub_of_parent(r->interfaces.subs, d, 0, no_parent)) {
        if (no_parent) return log_err("<%s> get sub parent desc failed", kFn);
        return zex::err::append(err, "check 'port-channel': cannot delete '%s' - some subinterfaces still exist", name), -1;
    }
    if (ZEXconfig_routing_static_route_search_by_iface_desc(static_routes_of(root), &d) >= 0)
        return zex::err::write(err, "interface '%s' used in static route(s)", name), -1;
    // Removal would switch this feature off, so the check for writing 0 to its enable flag is
    // asked first. If that write would be refused, so is the reset, with the reason already in
    // err.
    if (ZEXconfig_interfaces_wan_of(t->ipv6_wan)->enable == 1) {
        const uint8_t off = 0;
        if (ZEXconfig_check_interfaces_ipv6_wan_enable(root, t->ipv6_wan, &off, 1, err) != 0) return -1;
    }
    if (ZEXconfig_interface_is_in_wan_rule(&d, root) == 1)
        return zex::err::append(err, "interface '%s' is used in wan load-balance rule(s)", ZEXconfig_iface_stringize_desc_static(&d, 0)), -1;
    if (const char *user = service_user_of(root, d)) return zex::err::write(err, "interface '%s' %s", name, user), -1;
    // These two checks get the start of the sentence as a format and its argument, so the refusal
    // they report names this interface.
    if (ZEXconfig_ip_iface_check_mpls_or_ldp_active(&r->ip_interfaces, &d, err, "interface '%s'", name) != 0) return -1;
    if (ZEXconfig_nat_rulesets_check_desc_is_used(&r->nat, &d, err, "interface '%s'", name) != 0)
        return -1;
    // This is the first step that changes the configuration. A new reason to refuse belongs above
    // it, or a refused reset would leave the port-channel without its IP element.
    if (ZEXconfig_ip_iface_remove_by_desc(root, &d, err) == -1) return -1;
    // The parent is saved first because the memset wipes the header it is kept in, and the init
    // call needs it. ZEXobject_clear has to run before the memset, while the record's contents are
    // still there. The memory itself is not freed here, so the slot in the trunk table keeps
    // pointing to it.
    void *parent = t->hdr.parent;
    ZEXobject_clear(t);
    memset(t, 0, sizeof *t);
    ZEXconfig_init_interfaces_trunk(t, parent);
    return 0;
}

}  // extern "C"

extern "C" {

int ZEXconfig_interfaces_trunk_members_count(const ZEXconfig_interfaces_ports_t *ports, uint32_t number,
                                             const ZEXobject_units_set *units) {
    if (!zex::given(__func__, __LINE__, {{ports, "ports"}, {units, "units"}})) return -1;
    // Every record on the units counts, in use or not, present in the
    // hardware or not: the processes count what the configuration holds.
    int n = 0;
    // The slot number gives the unit: the first ZEXCONFIG_INTERFACES_PORTS_PER_UNIT slots are unit
    // 1, the next block unit 2. Bit 1 of the mask stands for unit 1, so a mask of 2 counts that
    // unit alone.
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_PORTS_CNT; ++i) {
        const P *p = ports->ports[i];
        n += p && (*units & (1u << (i / ZEXCONFIG_INTERFACES_PORTS_PER_UNIT + 1))) && p->channel_group == number;
    }
    return n;
}

// Tells whether membership of one port-channel differs between the running and the candidate
// configuration, by walking both port lists in step. If a port moves from 5 to 7, the answer is 1
// for numbers 5 and 7, while for 9 that port makes no difference. Other changes to a port, such as
// its speed, are not seen. Null configurations give 0.
int ZEXconfig_interfaces_trunk_ports_changed(ZEXconfigs *cfgs, uint16_t number) {
    if (!zex::given(__func__, __LINE__, {{cfgs, "data"}})) return 0;
    ZEXobject_LIST_it a, b;
    ZEXobject_LIST_it_begin(&a, &cfgs->running.interfaces.ports, nullptr);
    ZEXobject_LIST_it_begin(&b, &cfgs->candidate.interfaces.ports, nullptr);
    for (; !ZEXobject_LIST_it_is_end(&a) && !ZEXobject_LIST_it_is_end(&b); ZEXobject_LIST_it_next(&a), ZEXobject_LIST_it_next(&b)) {
        const auto *pa = static_cast<const P *>(ZEXobject_LIST_it_get_element(&a));
        const auto *pb = static_cast<const P *>(ZEXobject_LIST_it_get_element(&b));
        const bool ma = static_cast<uint16_t>(pa->channel_group) == number, mb = static_cast<uint16_t>(pb->channel_group) == number;
        // Two different ports at the same place also count as a change, since from there on the
        // lists no longer line up.
        if (pa->idx != pb->idx || ma != mb) {
            ZEXobject_LIST_it_break(&a);
            ZEXobject_LIST_it_break(&b);
            return 1;
        }
    }
    // The loop may end with just one of the lists finished, so both iterators are ended here.
    ZEXobject_LIST_it_break(&a);
    ZEXobject_LIST_it_break(&b);
    return 0;
}

// Returns the lowest slot of a member port, or -1 both for no member and for bad arguments. Unlike
// the member count above, it skips ports that are not in use or for which the interface map does
// not answer 1.
int ZEXconfig_interfaces_trunk_get_first_port_idx(const ZEXconfig_iface_desc_t *trunk_desc, const ZEXconfig_interfaces_ports_t *ports) {
    if (!zex::given(__func__, __LINE__, {{trunk_desc, "trunk_desc"}, {ports, "ports"}})) return -1;
    const int number = ZEXconfig_iface_desc_get_trunk_num(trunk_desc);
    if (number == ZEXCONFIG_CHANNEL_GROUP_NONE) return ZEXlog_is_eq(__func__, __LINE__, "trunk_num", number, 61), -1;
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_PORTS_CNT; ++i) {
        const P *p = ports->ports[i];
        if (!p || ZEXinterfaces_map_get_by_idx(static_cast<int>(i)) != 1 || !ZEXobject_in_use(p) ||
            p->channel_group != static_cast<uint32_t>(number))
            continue;
        const int unit = static_cast<int>(i / ZEXCONFIG_INTERFACES_PORTS_PER_UNIT) + 1;
        // A descriptor with a unit matches ports of that unit. One without a unit matches ports of
        // the unit that lh_unit_id_get reports, and not those of all units.
        if (unit == trunk_desc->unit || (ZEXconfig_iface_desc_unit_is_unspec(trunk_desc) && unit == lh_unit_id_get()))
            return static_cast<int>(i);
    }
    return -1;
}

// Takes no value, as it judges the record as it stands: a port-channel must have at least one port
// that the search above accepts. An index of 0xFFFFFFFF means there is no port-channel to judge.
int ZEXconfig_check_interfaces_trunk_ports(void *root, void *o, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const auto *t = static_cast<const ZEXconfig_interfaces_trunk_t *>(o);
    if (t->idx == 0xFFFFFFFFu) return 0;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    char n[ZEXCONFIG_IFACE_NAME_SIZE];
    if (ZEXconfig_iface_trunk_to_desc(t->idx, &d) != 0)
        return log_err("<%s> ZEXconfig_iface_trunk_to_desc failed, trunk_idx = %d", __func__, static_cast<int>(t->idx));
    if (ZEXconfig_iface_stringize_desc(&d, 0, n, sizeof n) != 0) return log_err("<%s> iface stringize desc failed", __func__);
    if (ZEXconfig_interfaces_trunk_get_first_port_idx(&d, &static_cast<ZEXconfig_root_t *>(root)->interfaces.ports) >= 0) return 0;
    return zex::err::append(err, "check '%s': port-channel interface without ports is not allowed", n), -1;
}

}  // extern "C"

  // extern "C"

using TR = ZEXconfig_interfaces_trunk_t;

extern "C" {
// Expands to statements that can return from the function using it, and leaves t and d behind for
// the code that follows. It relies on parameters named root, o, value, size and err. A positive
// answer from check_prologue means nothing is left to check and becomes 0. Inside a lambda
// __func__ would give the wrong name, so the security-zone check writes these steps out.
#define TRUNK_PROLOGUE()                                                       \
    const int pro_ = check_prologue(__func__, root, o, value, size, err);      \
    if (pro_) return pro_ < 0 ? -1 : 0;                                        \
    const TR *t = static_cast<const TR *>(o);                                  \
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;                      \
    if (ZEXconfig_iface_trunk_to_desc(t->idx, &d) != 0) return log_err("<%s> ZEXconfig_iface_trunk_to_desc failed", __func__)

int ZEXconfig_check_interfaces_trunk_track_id(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    TRUNK_PROLOGUE();
    uint32_t id;
    memcpy(&id, value, 4);
    // 0xFFFFFFFF stands for no track, so clearing the setting passes without a lookup.
    if (id == 0xFFFFFFFFu || track_exists(root, id)) return 0;
    // The name is needed just for the refusal, so it is made after the track is known to be
    // absent.
    const char *n = ZEXconfig_iface_stringize_desc_static(&d, 0);
    if (!n || !n[0]) return log_err("<%s> ZEXconfig_iface_stringize_desc_static failed", __func__);
    return zex::err::append(err, "check '%s': 'track %d' does not exist", n, static_cast<int>(id)), -1;
}

// A port-channel that an IKE gateway assigns keeps its state, whichever way
// the write goes.
int ZEXconfig_check_interfaces_trunk_shutdown(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    // The value written is used by the prologue alone and is not passed on to check_shutdown_ike,
    // so shutting down and bringing up get the same answer.
    TRUNK_PROLOGUE();
    char n[ZEXCONFIG_IFACE_NAME_SIZE];
    if (ZEXconfig_iface_stringize_desc(&d, 0, n, sizeof n) != 0) return log_err("<%s> ZEXconfig_iface_stringize_desc failed", __func__);
    return check_shutdown_ike(root, d, n, false, err);
}

int ZEXconfig_check_interfaces_trunk_security_zone(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        const int pro = check_prologue("ZEXconfig_check_interfaces_trunk_security_zone", root, o, value, size, err);
        if (pro) return pro < 0 ? -1 : 0;
        const TR *t = static_cast<const TR *>(o);
        ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
        char n[ZEXCONFIG_IFACE_NAME_SIZE];
        if (ZEXconfig_iface_trunk_to_desc(t->idx, &d) != 0 || ZEXconfig_iface_stringize_desc(&d, 0, n, sizeof n) != 0) {
            log_err("<%s> ZEXconfig_iface_trunk_to_desc failed", "ZEXconfig_check_interfaces_trunk_security_zone");
            return zex::err::write(err, "internal error"), -1;
        }
        // The size of the stored field is passed as a limit along with the size of the value, so
        // the name tested is held to what the record has room for.
        const std::string zone = text_of(value, size, sizeof t->security_zone);
        if (zone.empty()) return zex::err::append(err, "check %s 'security-zone': security zone is not specified", n), -1;
        if (check_zone_in_vrf(root, n, zone, text_of(t->vrf, sizeof t->vrf, sizeof t->vrf).c_str(), false, err)) return -1;
        // The bridge-group check refuses a port-channel that has a zone, so the two settings
        // exclude each other whichever is written first.
        if (t->bridge_group != 0xFFFFFFFFu)
            return zex::err::append(err, "check %s 'security-zone': adding bridge member in security zone is not allowed", n), -1;
        return 0;
    });
}

// Refuses a VLAN id that something else already holds. Ports, other port-channels, subinterfaces
// and configured VLANs are searched in turn, and the first match gives the message.
int ZEXconfig_check_interfaces_trunk_internal_usage_vlan(void *root, void *o, const void *value, uint32_t size,
                                                         ZEXobject_error_description *err) {
    const int pro = check_prologue(__func__, root, o, value, size, err);
    if (pro) return pro < 0 ? -1 : 0;
    const TR *t = static_cast<const TR *>(o);
    uint32_t v = 0;
    if (size == 4) memcpy(&v, value, 4);
    // VLAN 1 is caught ahead of the range test to get a message of its own, so the ids that pass
    // are 2 to 4094. With a wrong size v stays 0 and the size message follows.
    if (size == 4 && v == 1) return zex::err::append(err, "check 'internal-usage-vlan': default vlan id is reserved"), -1;
    if (size != 4) return zex::err::append(err, "check 'internal-usage-vlan': incoming data have wrong size"), -1;
    if (v < 1 || v > 4094) return zex::err::append(err, "check 'internal-usage-vlan': vid is not valid"), -1;
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_PORTS_CNT; ++i) {
        const P *p = r->interfaces.ports.ports[i];
        if (p && p->internal_usage_vlan == v)
            return zex::err::append(err, "check 'internal-usage-vlan': port interface with such internal-usage-vlan already exists: '%s'",
                             ZEXconfig_interfaces_port_name_get(p)), -1;
    }
    for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_TRUNKS_CNT; ++i) {
        const TR *o2 = r->interfaces.trunks.trunks[i];
        // The port-channel being changed is left out, so writing its present id again does not
        // clash with itself. Records not in use do not hold an id either.
        if (o2 && o2 != t && ZEXobject_in_use(o2) && o2->internal_usage_vlan == v)
            return zex::err::append(err, "check 'internal-usage-vlan': trunk interface with such internal-usage-vlan already exists"), -1;
    }
    // Subinterfaces are searched on the units of this port-channel, so the same id on another unit
    // is no conflict at this step.
    if (find_sub(r->interfaces.subs, ZEXconfig_get_object_units_set_static(t),
                 [&](const ZEXconfig_interfaces_sub_t &s) { return s.vlan == v; }))
        return zex::err::append(err, "check 'internal-usage-vlan': subinterface with such vid already exists"), -1;
    if (ZEXconfig_vlan_is_exist(v, root)) return zex::err::append(err, "check 'internal-usage-vlan': VLAN with such vid already exists"), -1;
    return 0;
}

int ZEXconfig_check_interfaces_trunk_vrf_bridge_group(void *root, void *o, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}, {o, "root"}, {err, "root"}})) return -1;
    const TR *t = static_cast<const TR *>(o);
    // All three conditions must hold for a refusal: a VRF is set, the mode is exactly switchport,
    // and there is no bridge group. The mode is compared for equality and not as a mask, so a
    // hybrid port-channel passes.
    if (!t->vrf[0] || t->port_mode != ZEXconfig_port_mode_switchport || t->bridge_group != 0xFFFFFFFFu) return 0;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    char n[ZEXCONFIG_IFACE_NAME_SIZE];
    if (ZEXconfig_iface_trunk_to_desc(t->idx, &d) != 0) return log_err("<%s> ZEXconfig_iface_trunk_to_desc failed", __func__);
    if (ZEXconfig_iface_stringize_desc(&d, 0, n, sizeof n) != 0) return log_err("<%s> iface stringize desc failed", __func__);
    return zex::err::append(err, "check '%s': trunks with mode 'switchport' without bridge-group are forbidden in VRF", n), -1;
}
#undef TRUNK_PROLOGUE

}  // extern "C"
