// Whether a VRRP group may exist and run: its id unique in its VRF, the
// inheritance of another group's state, the switch that turns it on, and the
// area check of the validation.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/index_scope.hpp"
#include "lh.h"
#include "vrrp_internal.hpp"
#include "boundary.hpp"

using namespace zex::vrrp;

namespace {

constexpr uint32_t kModeRouter = 1, kModeHybrid = 4;

int32_t i32_of(const void *p) {
    int32_t v;
    memcpy(&v, p, sizeof v);
    return v;
}

// The units a group's switch is checked on: its interface's units when the
// interface names its unit, else the root's active units.
Units enable_units(const void *root, const Group &g) {
    const Units *u = ZEXconfig_iface_desc_is_unit_slot(&g.desc) && !ZEXconfig_iface_desc_unit_is_unspec(&g.desc)
                         ? ZEXconfig_iface_desc_to_units_set_static(&g.desc)
                         : ZEXconfig_get_active_units_set(root);
    return u ? *u : 0;
}

// The settings that a group inheriting another group's state may not have,
// one line each, in their fixed order; -1 when the local priority cannot be read.
int own_settings(const Group &g, std::string *lines, const char *fn) {
    const int priority = ZEXconfig_vrrp_priority_select_for_local_unit(&g.priorities);
    if (priority == -1) {
        ZEX_LOG_ERR("<%s> ZEXconfig_vrrp_priority_select_for_local_unit failed", fn);
        return -1;
    }
    uint32_t key_word = 0;
    memcpy(&key_word, g.authentication_key, sizeof key_word);
    const struct {
        bool set;
        const char *line;
    } rows[] = {
        {g.version == 3 && g.ip_version == kV4, "\tvrrp version configured\n"},
        {g.group != 0, "\tvrrp group configured\n"},
        {g.nopreempt != 0 || g.preempt_delay != 0, "\tvrrp preempt configured\n"},
        {priority != 100 || g.track_priority != 0xFFFFFFFFu || g.track_vrrp_change != 0, "\tvrrp priority configured\n"},
        {g.adversity != 1, "\tvrrp advertise timer configured\n"},
        {g.garp_delay != 5 || g.garp_repeat != 5 || g.garp_refresh != 0 || g.garp_refresh_repeat != 1,
         "\tvrrp garp timer configured\n"},
        {g.authentication_algorithm != 0 || key_word != 0, "\tvrrp authentication configured\n"},
        {g.force_up != 0, "\tvrrp force-up configured\n"},
    };
    for (const auto &r : rows)
        if (r.set) lines->append(r.line);
    return 0;
}

// The id check over the groups of its id as a validation keeps them: the
// answer, reads and log lines of the walk over every group of the id (which
// reads the first group's interface text, then the group's own VRF, then for
// each group its text and VRF until one lies in the group's VRF), reading only
// what no check of the scope has read before: a group whose VRF is learnt is
// met only by the checks of groups in that VRF. `skipped` groups are not read;
// `clash` writes the refusal.
template <typename Skipped, typename Clash>
int id_clash(const void *root, const Group &g, IdWalk &w, Skipped skipped, Clash clash, const char *fn) {
    const KeptGroups &all = *w.groups;
    size_t first = 0;
    while (first < all.size() && skipped(*all[first].first)) ++first;
    if (first == all.size()) return 0;
    char theirs[kIfaceText], vrf[32], own_vrf[32];
    if (!iface_text(all[first].first->desc, theirs, fn) || !vrf_of(root, g.desc, own_vrf, fn, "error")) return -1;
    const std::string own = vrf_key(own_vrf);
    const std::vector<size_t> &mine = w.by_vrf[own];
    constexpr size_t kEnd = SIZE_MAX;
    for (size_t hi = 0, ki = 0;;) {
        const size_t ph = hi < w.holes.size() ? w.holes[hi] : kEnd;
        const size_t pk = ki < mine.size() ? mine[ki] : kEnd;
        const size_t pf = w.front < all.size() ? w.front : kEnd;
        const size_t p = std::min({ph, pk, pf});
        if (p == kEnd) return 0;
        const Group &o = *all[p].first;
        if (p == pk) {
            ++ki;
            if (skipped(o)) continue;
            if (!iface_text(o.desc, theirs, fn) || !vrf_of(root, o.desc, vrf, fn, "error")) return -1;
            return clash(o, theirs, vrf);
        }
        if (skipped(o)) {
            // Not read: learnt by a later check that reads it.
            if (p == ph) {
                ++hi;
            } else {
                w.holes.push_back(p);
                hi = w.holes.size();
                ++w.front;
            }
            continue;
        }
        if (!iface_text(o.desc, theirs, fn) || !vrf_of(root, o.desc, vrf, fn, "error")) return -1;
        std::vector<size_t> &theirs_learnt = w.by_vrf[vrf_key(vrf)];
        theirs_learnt.insert(std::lower_bound(theirs_learnt.begin(), theirs_learnt.end(), p), p);
        if (p == ph) w.holes.erase(w.holes.begin() + static_cast<std::ptrdiff_t>(hi));
        else ++w.front;
        if (lh_netns_eq(vrf, own_vrf)) return clash(o, theirs, vrf);
    }
}

}  // namespace

extern "C" {

int ZEXconfig_check_vrrp_vrid(void *root, void *vrrp, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        static constexpr const char *kFn = "ZEXconfig_check_vrrp_vrid";
        if (!zex::given(kFn, __LINE__, {{root, "root"}, {vrrp, "o"}, {err, "err"}})) return -1;
        const Group &g = *static_cast<const Group *>(vrrp);
        if (port_mode_rule(root, g.desc, err, kFn) != 0) return -1;
        char mine[kIfaceText];
        if (!ptr) {
            if (size) return zex::null_line(kFn, __LINE__, "ptr", -1);
            if (!g.enable) return 0;
            if (!iface_text(g.desc, mine, kFn)) return -1;
            zex::err::write(err, "check '%svrrp %d' on %s%s: disable %sVRRP%d instance first", six(g), g.vrid, iface_word(g.desc),
                            mine, six(g), g.vrid);
            return -1;
        }
        if (!size) return ZEXlog_is_eq_u(kFn, __LINE__, "size", 0, 0), -1;
        if (!iface_text(g.desc, mine, kFn)) return -1;
        const int32_t id = i32_of(ptr);
        const Units *u = ZEXconfig_iface_desc_to_units_set_static(&g.desc);
        const Units units = u ? *u : ZEXOBJECT_UNITS_SET_ALL;
        const auto skipped = [&g](const Group &o) { return &o == &g || (same_desc(o.desc, g.desc) && o.ip_version == g.ip_version); };
        // The refusal for a group o of the same id in the same VRF.
        const auto clash = [&](const Group &o, const char *theirs, const char *vrf) {
            std::string tail;
            if (vrf[0]) tail.append(" in VRF ").append(vrf);
            zex::err::write(err, "check %s%s: VRID%d is already configured on %s%s%s", ip_iface_word(g.desc), mine, g.vrid,
                            iface_word(o.desc), theirs, tail.c_str());
            return -1;
        };
        // A validation meets the groups of the id in the group's own VRF alone.
        if (IdWalk *w = kept_id_walk(list_of(root), units, id)) return id_clash(root, g, *w, skipped, clash, kFn);
        char own_vrf[32] = {};
        bool own_known = false;
        int rc = 0;
        // Only a group with the same id can clash: the interfaces and VRF names
        // are read for those groups alone.
        for_each_group_with_vrid(list_of(root), units, id, [&](const Group &o, int32_t) {
            if (skipped(o)) return true;
            char theirs[kIfaceText], vrf[32];
            if (!iface_text(o.desc, theirs, kFn)) return rc = -1, false;
            if (!own_known && !(own_known = vrf_of(root, g.desc, own_vrf, kFn, "error"))) return rc = -1, false;
            if (!vrf_of(root, o.desc, vrf, kFn, "error")) return rc = -1, false;
            if (!lh_netns_eq(vrf, own_vrf)) return true;
            rc = clash(o, theirs, vrf);
            return false;
        });
        return rc;
    });
}

int ZEXconfig_check_vrrp_inherit_vrid(void *root, void *vrrp, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, err, {}, [&]() -> int {
        static constexpr const char *kFn = "ZEXconfig_check_vrrp_inherit_vrid";
        if (check_args(root, vrrp, ptr, size, err, kFn, __LINE__) != 0) return -1;
        if (!ptr) return 0;
        const Group &g = *static_cast<const Group *>(vrrp);
        if (ZEXconfig_ip_iface_check_L3_port_mode(root, &g.desc, err) == -1) return -1;
        const int32_t v = i32_of(ptr);
        if (v == g.vrid) {
            say(err, zex::err::append, g, g.desc, "cannot set 'inherit-vrrp-id %d', VRID and inherit VRID cannot be the same", v);
            return -1;
        }
        const Units *u = ZEXconfig_iface_desc_to_units_set_static(&g.desc);
        bool inheritor = false;
        for_each_group_with_vrid(list_of(root), u ? *u : ZEXOBJECT_UNITS_SET_ALL, v, [&](const Group &o, int32_t) {
            inheritor = o.enable == 1 && o.inherit_vrid != kNone;
            return !inheritor;
        });
        if (inheritor) {
            say(err, zex::err::append, g, g.desc, "cannot set 'inherit-vrrp-id %d', VRID%d is inheritor", v, v);
            return -1;
        }
        std::string lines;
        if (own_settings(g, &lines, kFn) != 0) return -1;
        if (lines.empty()) {
            ZEXobject_error_description_clear(err);
            return 0;
        }
        say(err, zex::err::append, g, g.desc, "cannot set 'inherit-vrrp-id %d' because:\n", v);
        zex::err::append(err, "%s", lines.c_str());
        return -1;
    });
}

int ZEXconfig_check_vrrp_inherit_vrid_exist(void *root, void *vrrp, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_vrrp_inherit_vrid_exist";
    if (!zex::given(kFn, __LINE__, {{root, "root"}, {vrrp, "o"}, {err, "err"}})) return -1;
    const Group &g = *static_cast<const Group *>(vrrp);
    if (g.inherit_vrid == kNone) return 0;
    char vrf[32];
    if (!vrf_of(root, g.desc, vrf, kFn, "error")) return -1;
    Units failed = 0;
    const int r = ZEXconfig_vrrp_vrid_is_exist_in_vrf(ZEXconfig_get_active_units_set(root), root,
                                                      static_cast<uint32_t>(g.inherit_vrid), vrf, &failed);
    if (r == -1) return ZEXlog_is_eq(kFn, __LINE__, "is_exist", -1, -1), -1;
    if (r == 1) return 0;
    say(err, zex::err::append, g, g.desc, "cannot set 'inherit-vrrp-id %d', VRID%d does not exist", g.inherit_vrid,
        g.inherit_vrid);
    if (!lh_netns_is_default(vrf)) zex::err::append(err, " in VRF '%s'", vrf);
    zex::err::add_units(err, failed);
    return -1;
}

int ZEXconfig_check_vrrp_enable(void *root, void *vrrp, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_vrrp_enable";
    if (check_args(root, vrrp, ptr, size, err, kFn, __LINE__) != 0) return -1;
    const Group &g = *static_cast<const Group *>(vrrp);
    const Units U = enable_units(root, g);
    // Switching off, by clearing the switch or by setting it false: refused
    // while an enabled group inherits this one's state.
    uint8_t on = 0;
    if (ptr) memcpy(&on, ptr, 1);
    if (!ptr || !on) {
        if (g.vrid == kNone) return 0;
        const Group *user = nullptr;
        for_each_group(list_of(root), U, [&](const Group &o, int32_t) {
            if (o.inherit_vrid == g.vrid && o.enable == 1) user = &o;
            return !user;
        });
        if (!user) return 0;
        zex::err::append(err, "check '%svrrp %d': ", six(g), g.vrid);
        zex::err::append(err, "cannot disable VRRP, is used as inherit vrrp on %s%s", iface_word(user->desc),
                         ZEXconfig_iface_stringize_desc_static(&user->desc, 0));
        zex::err::add_units(err, U);
        return -1;
    }
    if (ZEXconfig_iface_desc_is_port(&g.desc) || ZEXconfig_iface_desc_is_trunk(&g.desc)) {
        uint32_t mode = 0;
        if (ZEXconfig_interfaces_port_mode_get_by_desc(root, &g.desc, &mode) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_interfaces_port_mode_get_by_desc failed", kFn);
            return -1;
        }
        if (!(mode & (kModeRouter | kModeHybrid))) {
            zex::err::append(err, "check '%svrrp %d': ", six(g), g.vrid);
            zex::err::append(err, "can not enable VRRP on %s%s", iface_word(g.desc), ZEXconfig_iface_stringize_desc_static(&g.desc, 0));
            ZEXconfig_error_description_add_port_mode(err, kModeRouter | kModeHybrid);
            return -1;
        }
    }
    const Iface *e = ip_iface_of(root, g.desc);
    if (!e) {
        ZEX_LOG_ERR("<%s> ip interface not found", kFn);
        return -1;
    }
    char name[kIfaceText];
    if (!iface_text(e->desc, name, kFn)) return -1;
    if (g.ip_version == kV6 && !e->ipv6_enable) {
        zex::err::write(err, "check '%svrrp %d': cannot enable IPv6 VRRP. IPv6 is disabled on %s%s", six(g), g.vrid,
                        iface_word(e->desc), name);
        return -1;
    }
    Units failed = 0;
    const int any = ZEXconfig_static_addrs_any_addr_exist(&U, e, g.ip_version, &failed);
    if (any == -1) return ZEXlog_is_eq(kFn, __LINE__, "addr_exist", -1, -1), -1;
    if (any == 0) {
        zex::err::append(err, "check %s%s: cannot enable VRRP protocol, this interface does not have IP address",
                         ip_iface_word(e->desc), name);
        zex::err::add_units(err, failed);
        return -1;
    }
    if (!network_ip_prefix_is_valid(&g.primary_virtual_ip)) {
        zex::err::write(err, "check '%svrrp %d' on %s%s: configure 'ip address' first", six(g), g.vrid, iface_word(e->desc), name);
        return -1;
    }
    if (network_ip_address_is_valid(&g.source_ip) &&
        ZEXconfig_check_vrrp_src_ip(root, vrrp, &g.source_ip, sizeof g.source_ip, err) != 0)
        return -1;
    if (g.inherit_vrid != kNone &&
        ZEXconfig_check_vrrp_inherit_vrid(root, vrrp, &g.inherit_vrid, sizeof g.inherit_vrid, err) != 0)
        return -1;
    return 0;
}

int ZEXconfig_check_vrrps(ZEXconfigs *cfgs, void *vrrps, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_check_vrrps";
    if (!zex::given(kFn, __LINE__, {{cfgs, "data"}, {vrrps, "vrrps"}, {err, "err"}})) return -1;
    void *root = &cfgs->candidate;
    // The addresses of the interfaces meet every virtual address through one index.
    const zex::core::IndexScope addresses;
    int rc = 0;
    for_each_group(vrrps, ZEXOBJECT_UNITS_SET_ALL, [&](Group &g, int32_t) {
        if (ZEXconfig_check_vrrp_vrid(root, &g, &g.vrid, sizeof g.vrid, err) == -1) return rc = -1, false;
        // A disabled group is asked only for its id; its track, as the rest,
        // is checked with its interface once it is enabled.
        if (g.enable != 1) return true;
        if (ZEXconfig_check_vrrp_primary_virtual_ip(root, &g, &g.primary_virtual_ip, 1, err) != 0 ||
            ZEXconfig_check_vrrp_enable(root, &g, &g.enable, 1, err) != 0 ||
            ZEXconfig_check_vrrp_inherit_vrid_exist(root, &g, err) != 0)
            return rc = -1, false;
        return true;
    });
    return rc;
}

}  // extern "C"
