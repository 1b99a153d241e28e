// The validators every service check uses for its local source address and
// its remote address, with the same rules and messages everywhere.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "zex_syslog.h"
#include "zexobject.h"
#include "lh.h"
#include "core/node_read.hpp"
#include "zexconfig/address_validators.h"
#include "zexconfig/core.h"
#include "zexconfig/iface_predicates.h"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"
#include "error_record.hpp"
#include "core/root_cast.hpp"

using Units = ZEXobject_units_set;
using RangeHandler = int32_t (*)(void *ctx, const network_ip_address_range_t *range, ZEXobject_LIST_it *it);

namespace {

// Appends to the record and moves its end; a lost end is logged.
void vsay(ZEXobject_error_description *err, const char *fn, const char *format, va_list ap) {
    if (!zex::err::vput(err, ZEXobject_error_appended, format, ap)) zex::null_line(fn, __LINE__, "(err)->end");
}
void say(ZEXobject_error_description *err, const char *fn, const char *format, ...) __attribute__((format(printf, 3, 4)));
// This form hands the record on untested, so it serves the callers that have already required one.
// Where the record may be null, say_opt or an explicit test comes first.
void say(ZEXobject_error_description *err, const char *fn, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    vsay(err, fn, format, ap);
    va_end(ap);
}

// Only the exact value 1 means clustering is on; any other stored value counts as off.
bool cluster_on(void *root) { return as_root(root)->cluster.enable == 1; }

// Answers 0 when the address is found on the given units in the VRF and also passes the version
// and kind checks, otherwise -1 with the reason appended. It serves both a plain address source
// and each range of an object-group source.
int source_addr_check(void *root, const network_ip_address_t *addr, const Units *units, const char *vrf,
                      uint32_t versions, uint8_t assigned, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_ip_source_addr_check";
    if (!network_ip_address_is_valid(addr)) return say(err, kFn, "ip address is invalid"), -1;
    Units missing = 0;
    // Only the value 1 of `assigned` picks the stricter-named query; any other value asks whether
    // the address exists. Both queries share one signature, so the call below is the same for
    // either.
    auto *query = assigned == 1 ? ZEXconfig_static_addrs_addr_assigned_in_vrf : ZEXconfig_static_addrs_addr_exist_in_vrf;
    // Three answers have to be told apart: -1 is a failed lookup, 0 is an address not found, with
    // the units lacking it in `missing`, and anything else is found. A null query is treated as a
    // failed lookup.
    const int found = query ? query(units, root, addr, vrf, 0, &missing) : -1;
    if (found == -1) return say(err, kFn, "Internal error."), -1;
    // Being present on an interface is not enough: the version and the kind of address (multicast,
    // broadcast and so on) are tested as well, and that result is the final one.
    if (found) return ZEXconfig_network_ip_addr_check(addr, versions, "source", err);
    say(err, kFn, "address %s is not present on any of the interfaces", network_ip_stringize_address_static(addr));
    if (!lh_netns_is_default(vrf)) say(err, kFn, " in VRF '%s'", vrf);
    ZEXobject_error_description_add_units(err, &missing);
    return -1;
}

// Whether the interface has an address of the selected versions on every
// unit: 1, 0 with the units lacking one, -1 when it has no IP settings.
int any_addr_exist_by_desc(const Units *units, void *root, const ZEXconfig_iface_desc_t *d, uint32_t versions,
                           Units *missing) {
    const ZEXconfig_ip_interfaces_t *ipi = &as_root(root)->ip_interfaces;
    const int idx = ZEXconfig_ip_iface_search_by_desc(ipi, d);
    if (idx == -1) return ZEXlog_is_eq("ZEXconfig_static_addrs_any_addr_exist_by_desc", __LINE__, "iface_idx", -1, -1), -1;
    const ZEXconfig_ip_iface_t *iface = ipi->ifaces.element[idx];
    // An interface record not in use answers 0 without touching *missing, so the caller has to set
    // it beforehand, as interface_check does with 0.
    if (!ZEXobject_in_use(iface)) return 0;
    return ZEXconfig_static_addrs_any_addr_exist(units, iface, versions, missing);
}

// Unit 0, the common part, gives 1 and unit 2 gives 4. A unit out of range, such as the -1 of an
// unknown unit, gives the empty set, which also keeps the shift within its bounds.
Units unit_bit(int32_t unit) { return unit >= 0 && unit <= ZEXOBJECT_MAX_UNITS ? static_cast<Units>(1u << unit) : 0; }

// The network object group of that name (null when there is none).
int find_group(void *root, const char *name, const char *, const void *&group) {
    // A group that does not exist is told by a null `group` together with the return value 0, so a
    // caller has to test the pointer as well as the result.
    group = ZEXconfig_object_group_networks_search_network_by_name(&as_root(root)->object_group.networks, name, root);
    return 0;
}

// Walks the group's ranges with a C++ callable: fn(range, unit, iterator).
template <typename F>
int walk_ranges(const Units *units, const void *group, uint32_t versions, F &ctx,
                int32_t (*fn)(F &, const network_ip_address_range_t *, int32_t, ZEXobject_LIST_it *)) {
    // Bundles the typed context and callback behind the single void pointer that the C walk
    // carries. It lives on this stack frame, so it can be used only while the walk below is
    // running.
    struct Bound {
        F *ctx;
        decltype(fn) call;
    } bound{&ctx, fn};
    // The lambda captures nothing, so it converts to the plain function pointer the C walk takes.
    // It restores the types and adds the unit, read from the iterator afresh for each range.
    auto tramp = [](void *c, const network_ip_address_range_t *r, ZEXobject_LIST_it *it) -> int32_t {
        auto *b = static_cast<Bound *>(c);
        return b->call(*b->ctx, r, ZEXobject_LIST_it_get_unit(it), it);
    };
    return ZEXconfig_og_network_iprange_foreach(units, group, versions, &bound, tramp);
}

// The checks a single-address range shares: one address, valid, and bound
// to a unit while clustering is on. -1 stops the walk with the reason written.
int single_address_range(void *root, const network_ip_address_range_t *r, int32_t unit, const char *fn,
                         ZEXobject_error_description *err) {
    // For the common part this is the bit of unit 0, and for a unit out of range the empty set, so
    // the refusals below can pass it on without a further test.
    const Units own = unit_bit(unit);
    if (!network_ip_address_eq(&r->start, &r->end))
        return say(err, fn, "more than one address in iprange"), ZEXobject_error_description_add_units(err, &own), -1;
    if (!network_ip_address_is_valid(&r->start))
        return say(err, fn, "invalid ip address"), ZEXobject_error_description_add_units(err, &own), -1;
    // Unit 0 means the range was given without a unit. While clustering is on, each address must
    // name the unit it belongs to.
    if (unit == 0 && cluster_on(root))
        return say(err, fn, "cannot use ip address %s without unit id", network_ip_stringize_address_static(&r->start)), -1;
    return 0;
}

// The units a range of the unit is tested for: its own with the common part,
// or the active units of the root for a common-part range.
Units range_units(void *root, int32_t unit) {
    // For unit 2 the set is 1 | 4 = 5, the common part and the unit itself. Unit 0 and negative
    // units take the active set of the root instead.
    return unit > 0 ? static_cast<Units>(1u | unit_bit(unit)) : *ZEXconfig_get_active_units_set(root);
}

// What source_ip_range_check needs for each range. ZEXconfig_ip_source_check fills it once and
// walk_ranges passes it by reference, so all ranges append to the same record.
struct SourceRanges {
    void *root;
    const char *vrf;
    uint32_t versions;
    uint8_t assigned;
    ZEXobject_error_description *err;
};

// Runs the shared single-address checks and then treats the range's start as if it were a plain
// source address. Any refusal becomes -1, which ends the walk.
int32_t source_ip_range_check(SourceRanges &c, const network_ip_address_range_t *r, int32_t unit, ZEXobject_LIST_it *) {
    static constexpr const char *kFn = "source_ip_range_check";
    if (single_address_range(c.root, r, unit, kFn, c.err) != 0) return -1;
    const Units units = range_units(c.root, unit);
    return source_addr_check(c.root, &r->start, &units, c.vrf, c.versions, c.assigned, c.err) ? -1 : 0;
}

// A modem takes its addresses from its cellular profile: a profile of one IP
// type cannot serve a source of the other version.
int modem_check(const ZEXconfig_root_t *r, const ZEXconfig_interfaces_modem_t &m, uint32_t versions, const char *name,
                ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_ip_source_check";
    static constexpr uint32_t kIpv4Only = 1, kIpv6Only = 2;
    if (!m.enable) return say(err, kFn, "source-interface '%s' is disabled", name), -1;
    // There is nothing to compare when no profile is set (zero or a negative number) or when the
    // caller accepts either version.
    if (static_cast<int32_t>(m.profile) <= 0 || network_ip_version_is_dns(versions)) return 0;
    // Only profiles in use with the modem's number count. When none matches, or the matching one
    // fits the version, the loop runs out and the modem is accepted.
    for (const ZEXconfig_cellular_profile_t &p : r->cellular.profiles.element) {
        if (!ZEXobject_in_use(&p) || p.profile != m.profile) continue;
        if (p.ip_type == kIpv6Only && !network_ip_version_is_ip6(versions))
            return say(err, kFn, "source-interface '%s' does not have IP address with host address version (IPv6)", name), -1;
        if (p.ip_type == kIpv4Only && !network_ip_version_is_ip4(versions))
            return say(err, kFn, "source-interface '%s' does not have IP address with host address version (IPv4)", name), -1;
    }
    return 0;
}

// Runs from general to particular: existence, unit rules, VRF, enabled state, then one branch per
// kind of interface. The first kind that matches gives the final answer, so the order of the
// branches matters: an interface can satisfy more than one of the tests.
int interface_check(void *root, const ZEXconfig_iface_desc_t *d, const char *vrf, uint32_t versions,
                    ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_ip_source_check";
    // The text is copied into a local buffer because it is used in nearly every message below,
    // after many other calls, while the stringize function hands out a buffer it keeps itself.
    char name[ZEXCONFIG_IP_SOURCE_STR_SIZE] = {};
    snprintf(name, sizeof name, "%s", ZEXconfig_iface_stringize_desc_static(d, 0));
    if (!ZEXconfig_iface_desc_is_exist(root, d)) return say(err, kFn, "source-interface '%s' does not exist", name), -1;
    if (cluster_on(root)) {
        // With clustering on, an interface of the unit/slot kind is accepted only when its unit is
        // left unspecified. Other kinds pass this test whatever their unit.
        if (ZEXconfig_iface_desc_is_unit_slot(d) && !ZEXconfig_iface_desc_unit_is_unspec(d))
            return say(err, kFn, "you cannot use the %s interface %s as source-interface when cluster is enabled",
                       ZEXconfig_iface_desc_is_trunk_any(d) ? "U/N" : "U/S/P", name), -1;
    } else if (!ZEXconfig_iface_desc_unit_is_local(d)) {
        // Without clustering there are no other units to refer to, so the interface has to be on
        // the local one.
        return say(err, kFn, "you cannot use non-local interfaces %s as source-interface when cluster is disabled", name), -1;
    }
    char iface_vrf[ZEXCONFIG_VRF_NAME_SIZE];
    if (ZEXconfig_get_vrf_instance_name_by_desc(root, d, iface_vrf, sizeof iface_vrf) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_get_vrf_instance_name_by_desc failed", kFn);
        return say(err, kFn, "Internal error."), -1;
    }
    // Both arms only write a message and the comma makes the result -1. An empty VRF name gets the
    // shorter text, which would otherwise end in an empty pair of quotes.
    if (!lh_netns_eq(vrf, iface_vrf))
        return (vrf[0] ? say(err, kFn, "source-interface '%s' does not exist in VRF '%s'", name, vrf)
                       : say(err, kFn, "source-interface '%s' does not exist", name)), -1;
    ZEXconfig_root_t *r = as_root(root);
    // The enabled state of tunnels and bridges is tested before the branches by kind, because some
    // of those branches accept an interface without looking at it again.
    if ((ZEXconfig_iface_desc_is_tunnel(d) && !ZEXconfig_tunnels_is_enable(&r->tunnels, d)) ||
        (ZEXconfig_iface_desc_is_bridge(d) && !ZEXconfig_bridges_is_enable(&r->bridges, d)))
        return say(err, kFn, "source-interface '%s' is disabled", name), -1;
    // GRE and OpenVPN are settled here: refused when they carry ethernet, accepted otherwise
    // without asking for an address. This has to stay ahead of the general tunnel branch, whose
    // IPv6 test would otherwise apply to them.
    if (ZEXconfig_iface_desc_is_gre(d) || ZEXconfig_iface_desc_is_openvpn(d))
        return ZEXconfig_tunnels_iface_carries_ethernet(r, d) ? (say(err, kFn, "source-interface '%s' in ethernet mode", name), -1) : 0;
    // A negative index means the interface is no modem and the search goes on. A modem is settled
    // by modem_check alone, without asking for a static address.
    if (const int m = ZEXconfig_interfaces_modems_search_modem_by_desc(&r->interfaces.modem_list, d); m >= 0)
        return modem_check(r, r->interfaces.modem_list.element[m], versions, name, err);
    // Physical ports and trunks are accepted as soon as their number resolves to an index. No
    // address is required of them, unlike the interfaces that reach the end of this function.
    if (ZEXconfig_iface_desc_is_port_eth(d) || ZEXconfig_iface_desc_is_trunk(d)) {
        const bool port = ZEXconfig_iface_desc_is_port_eth(d);
        if ((port ? ZEXconfig_iface_desc_to_port(d) : ZEXconfig_iface_desc_to_trunk(d)) >= 0) return 0;
        ZEX_LOG_ERR("<%s> source-interface '%s' have invalid %s (%d)", kFn, name, port ? "port_idx" : "trunk_idx",
                    static_cast<int>(d->number));
        return say(err, kFn, "Internal error."), -1;
    }
    // A sub-interface has to be in the list of configured ones. If it is, it is accepted without
    // an address; the Q-in-Q branch below works the same way with the inner id.
    if (ZEXconfig_iface_desc_is_sub(d)) {
        if (ZEXconfig_interfaces_get_sub_idx(d, &r->interfaces.subs) >= 0) return 0;
        return say(err, kFn, "source-interface '%s' vid (%d) not present in this interface", name, d->vlan1), -1;
    }
    if (ZEXconfig_iface_desc_is_qinq(d)) {
        if (ZEXconfig_qinq_search_by_desc(&r->interfaces.qinq_list, d) >= 0) return 0;
        return say(err, kFn, "source-interface '%s' inner id (%d) not present in this interface", name, d->vlan2), -1;
    }
    // Only tunnels other than GRE and OpenVPN get this far, along with serial interfaces. An IPv6
    // request is refused for them unless the descriptor is an lt one.
    if (ZEXconfig_iface_desc_is_tunnel(d) || ZEXconfig_iface_desc_is_serial(d)) {
        if (network_ip_version_is_ip6(versions) && !ZEXconfig_iface_desc_is_lt(d))
            return say(err, kFn, "source-interface '%s' does not support IPv6 addressing", name), -1;
        return 0;
    }
    // Every other interface needs an address or a DHCP client.
    const bool both = network_ip_version_is_dns(versions);
    // When either version will do, a DHCP client for version 1 or for version 2 is enough;
    // otherwise the client must be of the requested version. An enabled client replaces the need
    // for a static address.
    if (both ? (ZEXconfig_iface_dhcp_client_is_enable(root, d, 1) == 1 || ZEXconfig_iface_dhcp_client_is_enable(root, d, 2) == 1)
             : ZEXconfig_iface_dhcp_client_is_enable(root, d, versions) == 1)
        return 0;
    Units missing = 0;
    // The value 3 selects versions 1 and 2 together (1 | 2), so a unit with an address of either
    // is satisfied. All active units of the root are asked.
    const int exist = any_addr_exist_by_desc(ZEXconfig_get_active_units_set(root), root, d, both ? 3 : versions, &missing);
    // An interface without IP settings has no address either: the same reason.
    if (exist == -1) {
        ZEXlog_is_eq(kFn, __LINE__, "addr_exist", exist, -1);
        return say(err, kFn, "source-interface '%s' does not have IP address and DHCP client is disabled", name), -1;
    }
    if (exist) return 0;
    // The sentence is put together in three appends, so their order is the order of the text: the
    // reason, the units lacking an address, then the remark on DHCP.
    say(err, kFn, "source-interface '%s' does not have IP address", name);
    ZEXobject_error_description_add_units(err, &missing);
    say(err, kFn, " and DHCP client is disabled");
    return -1;
}


// ---- the address walker ----------------------------------------------------

using AddrHandler = int32_t (*)(void *ctx, const network_ip_address_t *addr, uint32_t unit);

// Appends only when the caller gave a record.
void say_opt(ZEXobject_error_description *err, const char *fn, const char *format, ...) __attribute__((format(printf, 3, 4)));
void say_opt(ZEXobject_error_description *err, const char *fn, const char *format, ...) {
    if (!err) return;
    va_list ap;
    va_start(ap, format);
    vsay(err, fn, format, ap);
    va_end(ap);
}

// The helpers below log and report under the name of the public entry point they work for, so one
// name finds all messages of a walk.
constexpr const char *kWalker = "ZEXconfig_ip_source_call_addr_handler";

// Always answers -1, so that a caller can write the reason and return in one expression.
int internal_error(ZEXobject_error_description *err) { return say_opt(err, kWalker, "Internal error."), -1; }

// The units of the set where no address was found: its cluster units, or the
// common part when it holds none (unless every cluster unit was found).
Units missing_units(Units set, Units found) {
    // Say the cluster mask covers units 1 and 2, which is 6. A set of 7 with found 2 gives 4: unit
    // 2 is missing and the common bit is ignored. A set of 1 with found 2 gives 1, and with found
    // 6 gives 0.
    if (set & ZEXOBJECT_UNITS_SET_CLUSTER) return static_cast<Units>(set & ZEXOBJECT_UNITS_SET_CLUSTER & ~found);
    return (found & ZEXOBJECT_UNITS_SET_CLUSTER) == ZEXOBJECT_UNITS_SET_CLUSTER ? 0 : 1;
}

// Hands on one address per unit: the first taken, then the next unit, or
// the end of the walk when it belongs to the common part.
struct Take {
    void *ctx;
    AddrHandler handler;
    // One bit for each unit that has had an address handed on. It is read after the walk to tell
    // which units went without one.
    Units found;
    // The unit is marked as found whatever the handler answers, and the handler's answer becomes
    // the result of the walk step. A negative unit reaches the handler as 0 but marks no bit.
    int32_t hand(const network_ip_address_t *a, int32_t unit, ZEXobject_LIST_it *it) {
        const int32_t rc = handler(ctx, a, static_cast<uint32_t>(unit < 0 ? 0 : unit));
        found |= unit_bit(unit);
        // An address of the common part stands for all units, so nothing after it is needed. For a
        // unit's own address only the rest of that unit is skipped.
        if (unit == 0) ZEXobject_LIST_it_break(it);
        else ZEXobject_LIST_it_next_unit(it);
        return rc;
    }
};

// The context of iface_addr. Both passes of walk_iface point to the same Take, so the units served
// by the first pass are still marked during the second.
struct IfaceWalk {
    Take *take;
    int mode;  // 0 every address, 1 primary IPv4 only, 2 secondary IPv4 and any IPv6
};

int32_t iface_addr(void *c, const ZEXconfig_ip_iface_t *, const network_ip_prefix_t *p, ZEXobject_LIST_it *it) {
    auto *w = static_cast<IfaceWalk *>(c);
    // Steps back from the prefix to the record that contains it, to read its `secondary` flag.
    // This holds only while the walk passes pointers to prefixes stored inside such records; a
    // pointer to a copy would read unrelated memory.
    const auto *el = reinterpret_cast<const ZEXconfig_ip_iface_prefix_t *>(reinterpret_cast<const uint8_t *>(p) -
                                                                           offsetof(ZEXconfig_ip_iface_prefix_t, prefix));
    const bool v4 = network_ip_prefix_is_ip4(p);
    // Answering 0 passes over the address without marking its unit, so a later address can still
    // serve it. In mode 2 an IPv6 address is taken whatever its flag says.
    if ((w->mode == 1 && el->secondary) || (w->mode == 2 && v4 && !el->secondary)) return 0;
    return w->take->hand(&p->address, ZEXobject_LIST_it_get_unit(it), it);
}

// The end of a walk over units: the walk result, 0, or the refusal naming
// the units without an address.
int walk_end(int rc, const Units *set, Units found, ZEXobject_error_description *err, const char *format, ...)
    __attribute__((format(printf, 5, 6)));
int walk_end(int rc, const Units *set, Units found, ZEXobject_error_description *err, const char *format, ...) {
    // With no units to account for, or with an address from the common part, no unit can be
    // lacking one and the walk's result stands.
    if (!*set || (found & 1)) return rc;
    const Units missing = missing_units(*set, found);
    // A result from the handler takes precedence over missing units: the walk may have ended
    // early, so units it did not reach say nothing about the configuration.
    if (rc) return rc;
    if (!missing) return 0;
    ZEX_LOG_DBG("<%s> Address exist not for all active units.", kWalker);
    // The record is optional here, but the refusal is not: -1 is returned either way. The text
    // gets the units and then a full stop.
    if (err) {
        va_list ap;
        va_start(ap, format);
        vsay(err, kWalker, format, ap);
        va_end(ap);
        ZEXobject_error_description_add_units(err, &missing);
        say(err, kWalker, ".");
    }
    return -1;
}

// Hands on one address per unit from an interface's static addresses, preferring primary IPv4 ones
// where the interface can have secondary addresses. The result is the handler's own when it is not
// 0, and -1 when active units are left without an address.
int walk_iface(const Units *units, void *root, const ZEXconfig_iface_desc_t *d, uint32_t versions, void *ctx,
               AddrHandler handler, ZEXobject_error_description *err) {
    const ZEXconfig_ip_interfaces_t *ipi = &as_root(root)->ip_interfaces;
    const int idx = ZEXconfig_ip_iface_search_by_desc(ipi, d);
    if (idx == -1) return ZEXlog_is_eq(kWalker, __LINE__, "if_idx", -1, -1), internal_error(err);
    const ZEXconfig_ip_iface_t *iface = ipi->ifaces.element[idx];
    if (!zex::given(kWalker, __LINE__, {{iface, "ip_iface"}})) return internal_error(err);
    char name[ZEXCONFIG_IP_SOURCE_STR_SIZE] = {};
    snprintf(name, sizeof name, "%s", ZEXconfig_iface_stringize_desc_static(d, 0));
    const char *selected = network_ip_stringize_versions(versions);
    // The walks visit the units the caller asked for, but whether an address is missing is judged
    // by the active units of the root.
    const Units *active = ZEXconfig_get_active_units_set(root);
    Take take{ctx, handler, 0};
    int rc = 0;
    // Two passes are needed because the first address seen for a unit ends that unit. A single
    // pass could take a secondary address merely because it is stored ahead of the primary one.
    if (ZEXconfig_iface_desc_has_secondary_addresses(&iface->desc) == 1 && network_ip_version_is_present(versions, 1)) {
        IfaceWalk primary{&take, 1};
        rc = ZEXconfig_static_addrs_foreach(units, iface, 1, &primary, iface_addr);
        if (rc) return rc;
        // With an address from the common part, or no active units, the second pass has nothing to
        // add.
        if (!*active || (take.found & 1)) return 0;
        const Units missing = missing_units(*active, take.found);
        if (!missing) return 0;
        // The second pass looks only at units still without an address, plus the common part if
        // the caller asked for it. With units 7, active units 6 and found 2, missing is 4 and the
        // rest is 4 | 1 = 5.
        const Units rest = static_cast<Units>(missing | (*units & 1));
        IfaceWalk secondary{&take, 2};
        // All requested versions are allowed here, not just IPv4, so an IPv6 address can serve a
        // unit that has no primary IPv4 one.
        rc = ZEXconfig_static_addrs_foreach(&rest, iface, versions, &secondary, iface_addr);
    } else {
        IfaceWalk every{&take, 0};
        rc = ZEXconfig_static_addrs_foreach(units, iface, versions, &every, iface_addr);
    }
    return walk_end(rc, active, take.found, err, "Specified interface %s don't have %s addresses", name, selected);
}

int walk_group(const Units *units, void *root, const char *name, uint32_t versions, void *ctx, AddrHandler handler,
               ZEXobject_error_description *err) {
    const void *group = nullptr;
    if (find_group(root, name, kWalker, group) != 0) return internal_error(err);
    if (!group) return say_opt(err, kWalker, "object-group '%s' does not exist", name), -1;
    Take take{ctx, handler, 0};
    const int rc = walk_ranges(units, group, versions, take,
                               +[](Take &t, const network_ip_address_range_t *r, int32_t unit, ZEXobject_LIST_it *it) {
                                   // Only the start of a range is handed on: a range of several
                                   // addresses contributes its first one.
                                   return t.hand(&r->start, unit, it);
                               });
    // A -1, from the walk or from the handler, returns here and gets no text about missing units.
    // Other results go through walk_end, which measures a group against the caller's units rather
    // than the active ones.
    if (rc == -1) return ZEXlog_is_eq(kWalker, __LINE__, "rc", -1, -1), -1;
    return walk_end(rc, units, take.found, err, "Specified object group '%s' don't have %s addresses", name,
                    network_ip_stringize_versions(versions));
}

// ---- remote object groups ----------------------------------------------------

struct DestinationRanges {
    void *root;
    const char *vrf;
    bool bras_failover;
    // Addresses counted per unit, with the common part at index 0. The array starts at zero, is
    // filled by destination_ip_range_check and is read once the walk is over.
    uint32_t counts[ZEXOBJECT_MAX_UNITS + 1];
    ZEXobject_error_description *err;
};

// Limits the usable hosts of a single range and, without clustering, the sum for a unit.
constexpr uint32_t kMaxRemoteAddrs = 3;

int32_t destination_ip_range_check(DestinationRanges &c, const network_ip_address_range_t *r, int32_t unit,
                                   ZEXobject_LIST_it *) {
    static constexpr const char *kFn = "destination_ip_range_check";
    // The unit is used as an index into `counts` below, so it has to be proved in range before
    // anything else.
    if (unit < 0 || unit > ZEXOBJECT_MAX_UNITS) return ZEXlog_out_of_range(kFn, __LINE__, "unit", 0, unit, ZEXOBJECT_MAX_UNITS), -1;
    const Units own = unit_bit(unit);
    if (!c.bras_failover) {
        // Outside failover mode a range may hold several addresses, and its usable hosts are added
        // to the unit's count. A negative number is a failed count and must not reach the unsigned
        // comparison, where it would look huge.
        const int32_t hosts = network_ip_address_range_usable_hosts_count(r);
        if (hosts < 0) return ZEXlog_is_eq(kFn, __LINE__, "hosts", hosts, -1), -1;
        // Three hosts pass and four are refused. Stopping here also keeps one very large range
        // from being added to the count.
        if (static_cast<uint32_t>(hosts) >= kMaxRemoteAddrs + 1) {
            say(c.err, kFn, "more than %u address in iprange", kMaxRemoteAddrs);
            ZEXobject_error_description_add_units(c.err, &own);
            return -1;
        }
        c.counts[unit] += static_cast<uint32_t>(hosts);
        return 0;
    }
    // In failover mode a range must be one valid address that no interface of the VRF uses
    // already. Each accepted range then counts as one.
    if (single_address_range(c.root, r, unit, kFn, c.err) != 0) return -1;
    // A range of unit 2 is looked up on 1 | 4 = 5, the common part and that unit; one of the
    // common part on 1 alone.
    const Units units = static_cast<Units>(1u | own);
    if (ZEXconfig_destination_addr_check(c.root, &r->start, &units, static_cast<uint32_t>(unit), c.vrf, 1, c.err)) return -1;
    ++c.counts[unit];
    return 0;
}

// Failover counts as on only when the record stored under "1" exists and its flag is exactly 1. A
// missing record means off.
bool bras_failover_mode(void *root) {
    const auto *bras = static_cast<const ZEXconfig_bras_global_bras_t *>(
        ZEXconfig_bras_global_bras_get_by_vrf(&as_root(root)->bras_global.brases, "1"));
    return bras && bras->failover == 1;
}

}  // namespace

extern "C" {

// Runs the tests in a fixed order and stops at the first that fails, so one reason is written at
// most. The label goes into the messages, which lets the source and destination checks share them.
int ZEXconfig_network_ip_addr_check(const network_ip_address_t *addr, uint32_t versions, const char *label,
                                    ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_network_ip_addr_check";
    if (!zex::given(kFn, __LINE__, {{addr, "addr"}, {err, "err"}})) return -1;
    const char *text = network_ip_stringize_address_static(addr);
    // The comparison is skipped when the caller accepts either version. The tests after it apply
    // to both cases.
    if (!network_ip_version_is_dns(versions) && !network_ip_version_eq(network_ip_address_get_version(addr), versions))
        return say(err, kFn, "IP version of %s-address %s is different from host address (%s)", label, text,
                   network_ip_version_is_ip4(versions) ? "IPv4" : "IPv6"), -1;
    if (network_ip_address_is_mcast(addr)) return say(err, kFn, "%s-address %s cannot be multicast address", label, text), -1;
    if (network_ip_address_is_bcast(addr))
        return say(err, kFn, "%s-address %s cannot be global broadcast address", label, text), -1;
    if (network_ip_address_is_experimental(addr))
        return say(err, kFn, "%s-address %s cannot be IP class E address", label, text), -1;
    if (network_ip_address_is_reserved(addr))
        return say(err, kFn, "'%s-address': %s reserved address can not be use", label, text), -1;
    return 0;
}

int ZEXconfig_destination_addr_check(void *root, const network_ip_address_t *addr, const ZEXobject_units_set *units,
                                     uint32_t unit, const char *vrf_instance, uint32_t versions,
                                     ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_destination_addr_check";
    if (!zex::given(kFn, __LINE__,
                    {{root, "root"}, {addr, "addr"}, {units, "units"}, {vrf_instance, "vrf_instance"}, {err, "err"}}))
        return -1;
    if (!network_ip_address_is_valid(addr)) {
        say(err, kFn, "remote-address must be set");
        // `unit` is used only to name the unit in this refusal, while the lookup below uses
        // `units`. The bound is checked before the shift, and a larger unit names none.
        const ZEXobject_units_set one = unit <= ZEXOBJECT_MAX_UNITS ? static_cast<ZEXobject_units_set>(1u << unit) : 0;
        ZEXobject_error_description_add_units(err, &one);
        return -1;
    }
    Units used = 0;
    // The question is asked in the negative: a true answer means no interface has the address, 0
    // means it is taken on the units in `used`, and -1 means the lookup failed.
    const int free_addr = ZEXconfig_static_addrs_addr_noassigned_in_vrf(units, root, addr, vrf_instance, 0, &used);
    if (free_addr == -1) return -1;
    if (free_addr) return ZEXconfig_network_ip_addr_check(addr, versions, "destination", err);
    say(err, kFn, "address %s is already used on interface", network_ip_stringize_address_static(addr));
    if (!lh_netns_is_default(vrf_instance)) say(err, kFn, " in VRF '%s'", vrf_instance);
    ZEXobject_error_description_add_units(err, &used);
    return -1;
}

int ZEXconfig_ip_source_check(void *root, const void *src, const char *vrf_instance, uint32_t versions,
                              uint8_t assigned, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_ip_source_check";
    if (!zex::given(kFn, __LINE__, {{root, "root"}, {src, "src"}, {vrf_instance, "vrf_instance"}, {err, "err"}}))
        return -1;
    // A refusal that the logs alone would explain still leaves a reason in
    // the record, after the caller's prefix.
    if (!network_ip_version_is_valid(versions)) {
        ZEX_LOG_ERR("<%s> IP address version invalid", kFn);
        return say(err, kFn, "Internal error."), -1;
    }
    // The appends that follow write at the record's end, so a record that has none yet is rewound
    // first.
    if (!err->end) zex::err::rewind(err);
    if (!ZEXconfig_ip_source_is_valid_update_source(src)) {
        ZEX_LOG_ERR("<%s> ip-source is invalid", kFn);
        return say(err, kFn, "ip-source is invalid"), -1;
    }
    // Besides checking that the source can be written out, this text is the name by which an
    // object group is looked up below.
    char text[ZEXCONFIG_IP_SOURCE_STR_SIZE] = {};
    if (ZEXconfig_ip_source_stringize(src, text, sizeof text) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_ip_source_stringize failed", kFn);
        return say(err, kFn, "Internal error."), -1;
    }
    const auto *s = static_cast<const ZEXconfig_ip_source_t *>(src);
    switch (ZEXconfig_ip_source_get_type(src)) {
        case ZEXconfig_ip_source_address: {
            network_ip_address_t a;
            memcpy(&a, &s->value.address, sizeof a);
            return source_addr_check(root, &a, ZEXconfig_get_active_units_set(root), vrf_instance, versions, assigned, err);
        }
        case ZEXconfig_ip_source_object_group: {
            const void *group = nullptr;
            if (find_group(root, text, kFn, group) != 0) return -1;
            if (!group) return say(err, kFn, "object-group '%s' does not exist", text), -1;
            Units missing = 0;
            // Asks for at least 1 and at most 1 matching range over the group's own active units.
            // An answer of 0 means some units have none or too many, and those are left in
            // `missing`.
            const int n = ZEXconfig_og_network_ipranges_count_in_range(ZEXconfig_get_active_units_set_by_object(group), group, versions,
                                                           1, 1, &missing);
            if (n == -1) return say(err, kFn, "Internal error."), -1;
            if (n == 0) {
                say(err, kFn, "object-group '%s' must contain %s range and number of ranges must be no more than 1", text,
                    network_ip_stringize_version_upper(versions));
                ZEXobject_error_description_add_units(err, &missing);
                return -1;
            }
            // Written ahead of the walk so that a range's refusal reads on from it, as in "in
            // object-group 'x' more than one address in iprange". The text remains on success too,
            // so the outcome is told by the return value and not by an empty record.
            say(err, kFn, "in object-group '%s' ", text);
            SourceRanges ctx{root, vrf_instance, versions, assigned, err};
            return walk_ranges(ZEXconfig_get_active_units_set(root), group, versions, ctx, source_ip_range_check) ? -1 : 0;
        }
        // Whatever is neither an address nor a group is read as an interface descriptor. The
        // validity test above therefore has to come before the switch.
        default: {
            ZEXconfig_iface_desc_t d;
            memcpy(&d, &s->value.iface, sizeof d);
            return interface_check(root, &d, vrf_instance, versions, err);
        }
    }
}

// Turns any kind of source into addresses and calls the handler with each. A single address or
// router ID calls it once, and its result is returned unchanged; interfaces and groups call it at
// most once per unit. The record may be null, in which case refusals are told by -1 alone.
int ZEXconfig_ip_source_call_addr_handler(const ZEXobject_units_set *units, void *root, const void *src, uint32_t versions,
                                          void *ctx, ZEXconfig_ip_source_addr_handler_t handler,
                                          ZEXobject_error_description *err) {
    if (!zex::given(kWalker, __LINE__, {{units, "units"}, {root, "root"}, {src, "src"}})) return internal_error(err);
    if (!zex::given(kWalker, __LINE__, {{handler, "handler"}})) return internal_error(err);
    // An empty set would visit no unit at all, so it is refused as a caller's error instead of
    // passing as a walk that found nothing.
    if (!*units) return ZEXlog_is_eq(kWalker, __LINE__, "ZEXobject_units_set_IS_NOT_EMPTY(units)", 0, 0), internal_error(err);
    // Accepts version 1, version 2 or both (the bits of 3), and also the special value for either
    // version.
    if (!network_ip_version_is_present(3, versions) && !network_ip_version_is_dns(versions)) {
        ZEX_LOG_ERR("<%s> invalid IP address version", kWalker);
        return internal_error(err);
    }
    if (!ZEXconfig_ip_source_is_valid(src)) {
        ZEX_LOG_DBG("<%s> invalid IP source", kWalker);
        return say_opt(err, kWalker, "None of address or router ID or interface is specified."), -1;
    }
    const auto *s = static_cast<const ZEXconfig_ip_source_t *>(src);
    switch (ZEXconfig_ip_source_get_type(src)) {
        case ZEXconfig_ip_source_address: {
            network_ip_address_t a;
            memcpy(&a, &s->value.address, sizeof a);
            if (!network_ip_version_is_present(versions, network_ip_address_get_version(&a))) {
                ZEX_LOG_DBG("<%s> IP source has different address version", kWalker);
                return say_opt(err, kWalker, "Specified address is not %s address.", network_ip_stringize_versions(versions)), -1;
            }
            // A plain address is tied to no unit, so the handler gets 0, the common part.
            return handler(ctx, &a, 0);
        }
        case ZEXconfig_ip_source_router_id: {
            // A router ID is written in dotted decimal and can only become an IPv4 address, so a
            // request for IPv6 alone cannot be met.
            if (network_ip_version_is_ip6(versions)) {
                ZEX_LOG_DBG("<%s> IP source cannot be only IPv6 address, since its type is ID", kWalker);
                return say_opt(err, kWalker, "Router ID is specified, but ipv6 address is required."), -1;
            }
            ZEXconfig_dot_decimal_t id;
            memcpy(&id, &s->value.router_id, sizeof id);
            char text[16];
            if (ZEXconfig_dot_decimal_stringize(&id, text, sizeof text) != 0) {
                ZEX_LOG_ERR("<%s> ZEXconfig_dot_decimal_stringize failed", kWalker);
                return internal_error(err);
            }
            network_ip_address_t a;
            network_ip_address_init(&a);
            // The ID becomes an address by way of its text, printed and then parsed again, so this
            // code does not depend on how either type stores its bytes.
            if (network_ip_parse_address(text, &a) != 0) {
                ZEX_LOG_ERR("<%s> network_ip_parse_address failed", kWalker);
                return internal_error(err);
            }
            return handler(ctx, &a, 0);
        }
        case ZEXconfig_ip_source_interface: {
            ZEXconfig_iface_desc_t d;
            memcpy(&d, &s->value.iface, sizeof d);
            return walk_iface(units, root, &d, versions, ctx, handler, err);
        }
        case ZEXconfig_ip_source_object_group: {
            // The stored name may fill its field without a terminator. The buffer is one byte
            // longer and zeroed, so the copy always ends.
            char name[ZEXCONFIG_IP_SOURCE_GROUP_SIZE + 1] = {};
            memcpy(name, s->value.group, ZEXCONFIG_IP_SOURCE_GROUP_SIZE);
            return walk_group(units, root, name, versions, ctx, handler, err);
        }
        default:
            ZEX_LOG_ERR("<%s> invalid IP source", kWalker);
            return internal_error(err);
    }
}

// Compares two sources by a walk within a walk: for each address of the first, the second is
// walked in search of an equal one. Answers 0 when there is none, and -1 on a match or a failure.
int ZEXconfig_ip_source_intersected(void *root, const void *ip_source_1, const void *ip_source_2, uint32_t versions,
                                    ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_ip_source_intersected";
    if (!zex::given(kFn, __LINE__,
                    {{root, "root"}, {ip_source_1, "ip_source_1"}, {ip_source_2, "ip_source_2"}, {err, "err"}}))
        return -1;
    // One object is the context of both walks. `each` stores the current outer address in `a`
    // before it starts the inner walk, and `same` reads it there.
    struct Outer {
        void *root;
        const void *other;
        ZEXobject_error_description *err;
        const network_ip_address_t *a;
        // An address of the second source equal to the first's current one.
        static int32_t same(void *c, const network_ip_address_t *b, uint32_t unit) {
            auto *o = static_cast<Outer *>(c);
            // An unequal address answers 0 so that the inner walk goes on. A match records its
            // unit and answers 1, which `each` passes up to the outer walk.
            if (!network_ip_address_eq(o->a, b)) return 0;
            const Units u = unit_bit(static_cast<int32_t>(unit));
            ZEXobject_error_description_add_units(o->err, &u);
            return 1;
        }
        static int32_t each(void *c, const network_ip_address_t *a, uint32_t) {
            auto *o = static_cast<Outer *>(c);
            o->a = a;
            // Only the version of the current address is asked for, since addresses of different
            // versions are never equal. Any result but 0 becomes 1, so a failed inner walk refuses
            // just as a match does.
            return ZEXconfig_ip_source_call_addr_handler(ZEXconfig_get_active_units_set(o->root), o->root, o->other,
                                                         network_ip_address_get_version(a), o, same, o->err) ? 1 : 0;
        }
    } outer{root, ip_source_2, err, nullptr};
    return ZEXconfig_ip_source_call_addr_handler(ZEXconfig_get_active_units_set(root), root, ip_source_1, versions, &outer,
                                                 Outer::each, err) ? -1 : 0;
}

// Counts the group's remote addresses per unit during one walk, then judges the counts. With
// clustering each unit needs an exact number; without it there is only an upper limit.
int ZEXconfig_destination_object_group_check(void *root, const void *dest_network, const void *ip_source,
                                             const char *vrf_instance, ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_destination_object_group_check";
    if (!zex::given(kFn, __LINE__,
                    {{root, "root"}, {dest_network, "dest_network"}, {ip_source, "ip_source"},
                     {vrf_instance, "vrf_instance"}, {err, "err"}}))
        return -1;
    DestinationRanges c{root, vrf_instance, bras_failover_mode(root), {}, err};
    uint32_t n = 0;
    if (ZEXconfig_cluster_units_count_get(root, &n) != 0) {
        ZEX_LOG_ERR("<%s:%d> ZEXconfig_cluster_units_count_get failed", kFn, __LINE__);
        return -1;
    }
    // When no cluster units are counted, two are assumed, which keeps n - 1 from wrapping below
    // zero and gives an expected number of 1.
    if (n == 0) n = 2;
    // Each unit needs one remote address for every other unit, so three units expect 2. Failover
    // mode expects 1 whatever the number of units.
    const uint32_t expected = c.bras_failover ? 1 : n - 1;
    if (walk_ranges(ZEXconfig_get_active_units_set_by_object(dest_network), dest_network, 1, c, destination_ip_range_check)) {
        ZEX_LOG_ERR("<%s:%d> ZEXconfig_og_network_iprange_foreach failed", kFn, __LINE__);
        return -1;
    }
    const Units active = *ZEXconfig_get_active_units_set(root);
    const bool clustered = cluster_on(root);
    Units marked = 0;
    uint32_t total = 0;
    // Unit 0 comes first, so addresses given without a unit are refused under clustering before
    // the numbers of the single units are compared.
    for (int32_t i = 0; i <= ZEXOBJECT_MAX_UNITS; ++i) {
        if (!(active & unit_bit(i))) continue;
        // Addresses of the common part count for every unit. With counts[0] at 2 and counts[1] at
        // 1, unit 1 has 3, which is still allowed without clustering; one more would be refused.
        total = i == 0 ? c.counts[0] : c.counts[0] + c.counts[i];
        if (i == 0 && total == 0) continue;
        if (i == 0 && clustered) return say(err, kFn, "cannot have unspecified remote-addresses when cluster is enabled"), -1;
        // Units with a wrong number are collected rather than refused at once, so that a single
        // message can name all of them after the loop.
        if (i > 0 && total != expected && clustered) {
            marked |= unit_bit(i);
            continue;
        }
        if (total >= kMaxRemoteAddrs + 1 && !clustered)
            return say(err, kFn, "cannot have more than %d remote-addresses", static_cast<int>(kMaxRemoteAddrs)), -1;
    }
    if (marked) {
        say(err, kFn, "number of ip-ranges must be equal to %u", expected);
        ZEXobject_error_description_add_units(err, &marked);
        return -1;
    }
    // `total` is what the loop computed last, for the highest active unit, or 0 when no unit was
    // active.
    if (total == 0) return say(err, kFn, "must contain ip-range"), -1;
    return 0;
}

// Refuses a remote group that contains the local address. Only sources that are a group or a plain
// address are compared; any other kind is accepted without a test.
int ZEXconfig_local_and_remote_addrs_overlap_check(void *root, const void *dest_network, const void *ip_source,
                                                   ZEXobject_error_description *err) {
    static constexpr const char *kFn = "ZEXconfig_local_and_remote_addrs_overlap_check";
    if (!zex::given(kFn, __LINE__,
                    {{root, "root"}, {dest_network, "dest_network"}, {ip_source, "ip_source"}, {err, "err"}}))
        return -1;
    const auto *s = static_cast<const ZEXconfig_ip_source_t *>(ip_source);
    // The units come from the remote group itself, so the comparison covers the units for which
    // that group is active.
    const Units *units = ZEXconfig_get_active_units_set_by_object(dest_network);
    Units used = 0;
    switch (ZEXconfig_ip_source_get_type(ip_source)) {
        case ZEXconfig_ip_source_object_group: {
            char name[ZEXCONFIG_IP_SOURCE_GROUP_SIZE + 1] = {};
            memcpy(name, s->value.group, ZEXCONFIG_IP_SOURCE_GROUP_SIZE);
            const void *local = nullptr;
            if (find_group(root, name, kFn, local) != 0) return -1;
            if (!zex::given(kFn, __LINE__, {{local, "source_network"}})) return -1;
            // Answers 1 for an overlap, with its units in `used`, and -1 for a failure. Only
            // version 1 is compared, the same version the group's own check counts.
            const int rc = ZEXconfig_og_network_check_overlap(units, dest_network, local, 1, &used);
            if (rc == -1) {
                ZEX_LOG_ERR("<%s:%d> ZEXconfig_og_network_check_overlap failed", kFn, __LINE__);
                return -1;
            }
            if (rc != 1) return 0;
            say(err, kFn, "address is already used as local-address");
            ZEXobject_error_description_add_units(err, &used);
            return -1;
        }
        case ZEXconfig_ip_source_address: {
            network_ip_address_t a;
            memcpy(&a, &s->value.address, sizeof a);
            // A failed or missing query refuses rather than lets an overlap pass.
            const int rc = ZEXconfig_og_network_host_noexist(units, dest_network, &a, &used);
            if (rc == -1) {
                ZEX_LOG_ERR("<%s:%d> ZEXconfig_og_network_host_noexist failed", kFn, __LINE__);
                return -1;
            }
            if (rc == 0) return say(err, kFn, "address is already used as local-address"), -1;
            return 0;
        }
        default:
            return 0;
    }
}

}  // extern "C"
