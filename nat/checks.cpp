// The NAT area of the validation: rulesets with their VRF and default
// rules, the bindings with their cluster, port-mode and VRF rules, the
// rules' completeness; and the interface-use queries of other areas. The
// reasons are attached to the objects in the error context.
#include <cstdio>
#include <string>

#include "internal.hpp"
#include "core/slot_scan.hpp"
#include "lh.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/security_firewall.h"
#include "zexconfig/vrfs.h"
#include "zexconfig_values.h"
#include "boundary.hpp"

using namespace zex::nat;

namespace {

// The IP protocol numbers of TCP and UDP, compared with the parsed match protocol in tcp_or_udp.
constexpr int kTcp = 6, kUdp = 17;

// ---- rulesets --------------------------------------------------------------

template <typename D>
int vrf_check(void *root, void *o, const void *value, uint32_t size, void *ctx, const char *fn) {
    if (!given(fn, __LINE__, {{root, "root"}, {o, "o"}, {ctx, "errors"}})) return -1;
    // No value and no size means there is no name to look up, which passes. A missing value with a
    // size is reported as an error.
    if (!value) return size ? zex::null_line(fn, __LINE__, "ptr", -1) : 0;
    const auto &s = *static_cast<const typename D::Ruleset *>(o);
    const char *vrf = static_cast<const char *>(value);
    // The search answers an index, so zero is a hit as well and only a negative result means the
    // VRF is missing.
    if (ZEXconfig_vrfs_search(&as_root(root)->vrfs, vrf, root, nullptr) >= 0) return 0;
    attach(o, "vrf-instance", ctx, "check %s NAT ruleset '%s' : VRF '%s' not exist", D::Word, s.name, vrf);
    return -1;
}

// Another ruleset of the list, in the same VRF, bound as the default.
template <typename D>
const typename D::Ruleset *other_default(void *root, const typename D::Ruleset &self, const char *vrf) {
    // The walk's callback returns true to go on and false to stop, so the first match in list
    // order is the one reported. Null means no other default exists.
    const typename D::Ruleset *hit = nullptr;
    walk(D::of(as_root(root)).rulesets, [&](const typename D::Ruleset &s, int) {
        // The ruleset under test is left out by address, not by name. self must therefore be the
        // element inside this root's list: a copy would find its own original and report a
        // conflict with itself.
        if (&s == &self || !lh_netns_eq(s.vrf_instance, vrf) || D::binding(s).ruleset_type != ZEXCONFIG_NAT_RULESET_DEFAULT)
            return true;
        hit = &s;
        return false;
    });
    return hit;
}

// The ruleset that holds a binding node, among the root's rulesets.
template <typename D>
const typename D::Ruleset *owner(void *root, const void *binding) {
    // The match is by address: the binding must be the node embedded in one of this root's
    // rulesets. A copied binding, or one from another tree, has no owner here, and the callers
    // answer null with "internal error".
    const typename D::Ruleset *hit = nullptr;
    walk(D::of(as_root(root)).rulesets, [&](const typename D::Ruleset &s, int) {
        if (&D::binding(s) != binding) return true;
        hit = &s;
        return false;
    });
    return hit;
}

// ---- bindings --------------------------------------------------------------

struct BindingWords {
    // The words in which the messages for the two directions differ, so that one template can
    // serve both.
    const char *side;      // "from" or "to"
    const char *nat;       // "DNAT" or "SNAT"
};
template <typename D>
constexpr BindingWords words() {
    if constexpr (std::is_same_v<D, Dst>) return {"from", "DNAT"};
    else return {"to", "SNAT"};
}

// Refuses the default type when another ruleset in the same VRF already has it. Other types pass
// without a look at the list. The same rule is asked from the ruleset's side when the whole tree
// is validated.
template <typename D>
int ruleset_type_check(void *root, void *o, const void *value, uint32_t size, void *ctx, const char *fn) {
    if (!given(fn, __LINE__, {{root, "root"}, {o, "o"}, {ctx, "errors"}})) return -1;
    const int go = value_rule(fn, __LINE__, value, size);
    if (go <= 0) return go;
    uint32_t type;
    // The value is an untyped pointer, so its bytes are copied into a typed variable. That works
    // at any alignment.
    memcpy(&type, value, sizeof type);
    if (type != ZEXCONFIG_NAT_RULESET_DEFAULT) return 0;
    // The ruleset is reached through the parent in the binding's header, not through a search as
    // in owner. A binding that has no parent has no VRF to compare in, so it passes.
    const auto *self = static_cast<const typename D::Ruleset *>(static_cast<ZEXobject_header_t *>(o)->parent);
    if (!self) return 0;
    if (const auto *other = other_default<D>(root, *self, self->vrf_instance)) {
        attach(o, "ruleset-type", ctx, "Ruleset '%s' already set as default", other->name);
        return -1;
    }
    return 0;
}

// The VRF rule shared by interfaces, tunnels and zones.
template <typename D>
int vrf_rule(const void *o, const char *key, void *ctx, const typename D::Ruleset &s, const char *what, const char *text,
             const char *its_vrf) {
    // The wording depends on which side is outside the default VRF. With an interface in the
    // default VRF and a ruleset in 'red', the first text names 'red'. With the interface in 'blue'
    // and the ruleset in 'red', the second text names 'blue'.
    if (lh_netns_eq(its_vrf, s.vrf_instance)) return 0;
    if (lh_netns_is_default(its_vrf))
        attach(o, key, ctx, "check %s NAT ruleset '%s': ruleset is included in the VRF '%s' and %s '%s' is not included in this VRF",
               D::Word, s.name, s.vrf_instance, what, text);
    else
        attach(o, key, ctx, "check %s NAT ruleset '%s': %s '%s' is included in the VRF '%s' and ruleset is not included in this VRF",
               D::Word, s.name, what, text, its_vrf);
    return -1;
}

// Another ruleset of the same binding type bound to the same thing.
template <typename D, typename Same>
int unique_rule(void *root, const void *o, const char *key, void *ctx, const typename D::Ruleset &self, uint32_t type,
                const char *what, const char *text, Same same) {
    const typename D::Ruleset *hit = nullptr;
    // The caller's predicate decides what counts as the same interface, tunnel or zone. VRFs are
    // not compared here, so a ruleset of another VRF bound to the same thing is a conflict too.
    walk(D::of(as_root(root)).rulesets, [&](const typename D::Ruleset &s, int) {
        const auto &b = D::binding(s);
        // The type is compared before the predicate runs. A binding may still hold an interface in
        // its field while its type is zone, and such a field must not count as a use.
        if (&s == &self || b.ruleset_type != type || !same(b)) return true;
        hit = &s;
        return false;
    });
    if (!hit) return 0;
    attach(o, key, ctx, "check %s NAT ruleset '%s': %s '%s' already bound to ruleset '%s'", D::Word, self.name, what, text,
           hit->name);
    return -1;
}

// Runs its rules from the cheap to the specific: kind of descriptor, owner, cluster, existence,
// port mode, VRF, and last that no other ruleset has the interface. The first broken rule ends the
// check, so later ones may rely on the earlier: the VRF is looked up only for an interface that
// exists.
template <typename D>
int interface_check(void *root, void *o, const void *value, uint32_t size, void *ctx, const char *fn) {
    if (!given(fn, __LINE__, {{root, "root"}, {o, "o"}, {ctx, "errors"}})) return -1;
    const int go = value_rule(fn, __LINE__, value, size);
    if (go <= 0) return go;
    constexpr BindingWords w = words<D>();
    ZEXconfig_iface_desc_t d;
    memcpy(&d, value, sizeof d);
    // Tunnels have a field and a check of their own, so a tunnel descriptor in the interface field
    // is not a user's mistake to explain but an inconsistent tree.
    if (ZEXconfig_iface_desc_is_tunnel(&d)) return attach(o, "interface", ctx, "internal error"), -1;
    // The owner supplies the name for the messages and the VRF for the comparison below, so
    // nothing further can be checked without it.
    const auto *s = owner<D>(root, o);
    if (!s) return attach(o, "interface", ctx, "internal error"), -1;
    ZEXconfig_root_t *r = as_root(root);
    // The cluster switch turns the rule on units around. Without a cluster the interface must
    // belong to the local unit. With one, an interface given by unit and slot is refused if it
    // names a particular unit, and passes if the unit is left unspecified.
    if (r->cluster.enable != 1) {
        if (!ZEXconfig_iface_desc_unit_is_local(&d))
            return attach(o, "interface", ctx,
                          "check %s NAT ruleset '%s': you cannot use non-local interfaces %s as '%s interface' when cluster is disabled",
                          D::Word, s->name, ZEXconfig_iface_stringize_desc_static(&d, 0), w.side),
                   -1;
    } else if (ZEXconfig_iface_desc_is_unit_slot(&d) && !ZEXconfig_iface_desc_unit_is_unspec(&d)) {
        // The message shows the refused notation: "U/N" for a trunk and "U/S/P" for the rest.
        return attach(o, "interface", ctx,
                      "check %s NAT ruleset '%s': you cannot use the %s interface %s as '%s interface' when cluster is enabled",
                      D::Word, s->name, ZEXconfig_iface_desc_is_trunk_any(&d) ? "U/N" : "U/S/P",
                      ZEXconfig_iface_stringize_desc_static(&d, 0), w.side),
               -1;
    }
    // The name is kept in a local buffer because the existence, VRF and uniqueness messages below
    // all use it.
    char text[48];
    iface_text(d, text, fn);
    if (ZEXconfig_ip_iface_search_by_desc(&r->ip_interfaces, &d) < 0)
        return attach(o, "interface", ctx, "check %s NAT ruleset '%s': interface '%s' does not exist", D::Word, s->name, text), -1;
    // Only ports and trunks are asked for a mode. Other kinds of interface go straight on to the
    // VRF rule.
    if (ZEXconfig_iface_desc_is_port(&d) || ZEXconfig_iface_desc_is_trunk(&d)) {
        uint32_t mode = 0;
        if (ZEXconfig_interfaces_port_mode_get_by_desc(root, &d, &mode) != 0) {
            // A failed lookup is logged and refuses the binding, but nothing is attached to the
            // object, since the cause is not in the user's configuration.
            ZEX_LOG_ERR("<%s> ZEXconfig_interfaces_port_mode_get_by_desc failed", fn);
            return -1;
        }
        // At least one of the two bits must be set. Mode 4 gives 4 & 5 = 4 and passes, while mode
        // 2 gives 2 & 5 = 0 and is refused.
        if (!(mode & (1u | 4u))) {
            attach(o, "interface", ctx, "check %s NAT ruleset '%s': Can not enable %s on interface %s", D::Word, s->name, w.nat,
                   ZEXconfig_iface_stringize_desc_static(&d, 0));
            // The hint is built in a record of its own and attached as a second message under the
            // same key, after the refusal it belongs to.
            ZEXobject_error_description hint;
            ZEXobject_error_description_clear(&hint);
            // The 5 is the mask 1 | 4 tested above. The two must change together, or the hint
            // would name other modes than the test accepts.
            ZEXconfig_error_description_add_port_mode(&hint, 5);
            attach(o, "interface", ctx, "%s", hint.text);
            return -1;
        }
    }
    char vrf[ZEXCONFIG_VRF_NAME_SIZE] = "";
    if (ZEXconfig_get_vrf_instance_name_by_desc(root, &d, vrf, sizeof vrf) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_get_vrf_instance_name_by_desc failed", fn);
        return -1;
    }
    // The VRF rule comes before the uniqueness rule, so an interface that breaks both is reported
    // for its VRF.
    if (vrf_rule<D>(o, "interface", ctx, *s, "interface", text, vrf) != 0) return -1;
    // The descriptor comparison answers zero for equal, hence the negation in the predicate.
    return unique_rule<D>(root, o, "interface", ctx, *s, ZEXCONFIG_NAT_RULESET_INTERFACE, "interface", text,
                          [&](const ZEXconfig_nat_binding_t &b) { return !ZEXconfig_iface_desc_cmp(&b.interface, &d); });
}

// The interface check without its cluster and port-mode rules: a tunnel has to exist, share the
// ruleset's VRF and be bound by no other ruleset of the same direction.
template <typename D>
int tunnel_check(void *root, void *o, const void *value, uint32_t size, void *ctx, const char *fn) {
    if (!given(fn, __LINE__, {{root, "root"}, {o, "o"}, {ctx, "errors"}})) return -1;
    const int go = value_rule(fn, __LINE__, value, size);
    if (go <= 0) return go;
    ZEXconfig_iface_desc_t d;
    memcpy(&d, value, sizeof d);
    // The mirror of the test in interface_check: here anything but a tunnel is an inconsistent
    // tree.
    if (!ZEXconfig_iface_desc_is_tunnel(&d)) return attach(o, "tunnel", ctx, "internal error"), -1;
    const auto *s = owner<D>(root, o);
    if (!s) return attach(o, "tunnel", ctx, "internal error"), -1;
    char text[48];
    iface_text(d, text, fn);
    // Tunnels are looked up in the same list of IP interfaces as ports and trunks, so a tunnel
    // missing from that list counts as nonexistent.
    if (ZEXconfig_ip_iface_search_by_desc(&as_root(root)->ip_interfaces, &d) < 0)
        return attach(o, "tunnel", ctx, "check %s NAT ruleset '%s': tunnel '%s' does not exist", D::Word, s->name, text), -1;
    char vrf[ZEXCONFIG_VRF_NAME_SIZE] = "";
    if (ZEXconfig_get_vrf_instance_name_by_desc(root, &d, vrf, sizeof vrf) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_get_vrf_instance_name_by_desc failed", fn);
        return -1;
    }
    if (vrf_rule<D>(o, "tunnel", ctx, *s, "tunnel", text, vrf) != 0) return -1;
    // Only rulesets of the tunnel type are compared, and by their tunnel field. What their
    // interface field holds plays no part.
    return unique_rule<D>(root, o, "tunnel", ctx, *s, ZEXCONFIG_NAT_RULESET_TUNNEL, "tunnel", text,
                          [&](const ZEXconfig_nat_binding_t &b) { return !ZEXconfig_iface_desc_cmp(&b.tunnel, &d); });
}

// Checks a zone binding in the order existence, VRF, uniqueness. The zone's VRF comes from the
// zone object itself, so no descriptor is involved.
template <typename D>
int zone_check(void *root, void *o, const void *value, uint32_t size, void *ctx, const char *fn) {
    if (!given(fn, __LINE__, {{root, "root"}, {o, "o"}, {ctx, "errors"}})) return -1;
    const int go = value_rule(fn, __LINE__, value, size);
    if (go <= 0) return go;
    char zone[ZEXCONFIG_NAT_ZONE_SIZE] = "";
    // At most one byte less than the buffer is copied into zeroed memory, so the name ends in a
    // zero even when the field is filled to its last byte. A shorter value leaves the remaining
    // bytes zero.
    memcpy(zone, value, std::min<uint32_t>(size, sizeof zone - 1));
    const auto *s = owner<D>(root, o);
    if (!s) return attach(o, "zone", ctx, "internal error"), -1;
    ZEXconfig_root_t *r = as_root(root);
    // The result is an index into the zones' element array and is used as one below, which is why
    // a negative result has to leave first.
    const int z = ZEXconfig_security_zones_search(&r->security.zones, zone, root, nullptr);
    if (z < 0)
        return attach(o, "zone", ctx, "check %s NAT ruleset '%s': security zone '%s' does not exist", D::Word, s->name, zone), -1;
    // One byte longer than the copied field, so a VRF name that fills the field is still
    // terminated.
    char zvrf[ZEXCONFIG_VRF_NAME_SIZE + 1] = "";
    memcpy(zvrf, r->security.zones.element[z].vrf_instance, ZEXCONFIG_VRF_NAME_SIZE);
    if (vrf_rule<D>(o, "zone", ctx, *s, "security zone", zone, zvrf) != 0) return -1;
    // The names are compared over the width of the zone field, so a stored name without a
    // terminator is not read past its end.
    return unique_rule<D>(root, o, "zone", ctx, *s, ZEXCONFIG_NAT_RULESET_ZONE, "security zone", zone,
                          [&](const ZEXconfig_nat_binding_t &b) { return !strncmp(b.zone, zone, sizeof b.zone); });
}

// The validation of a binding: the check its type selects.
template <typename D>
int binding_dispatch(ZEXconfigs *cfgs, ZEXconfig_nat_binding_t *b, void *ctx, const char *fn,
                     int (*iface)(void *, void *, const void *, uint32_t, void *),
                     int (*tunnel)(void *, void *, const void *, uint32_t, void *),
                     int (*zone)(void *, void *, const void *, uint32_t, void *)) {
    if (!given(fn, __LINE__, {{cfgs, "data"}, {b, "cfg"}, {ctx, "errors"}})) return -1;
    // The rules are applied to the candidate tree, and every lookup below starts from that root.
    // The binding has to be a node of this same tree, since the checks find its ruleset by
    // address.
    void *root = &cfgs->candidate;
    // Only the field that belongs to the type is checked, so leftovers in the other two do no
    // harm. Types none and default pass here: they name nothing to look up, and the conflict
    // between two defaults is tested with the ruleset.
    switch (b->ruleset_type) {
        case ZEXCONFIG_NAT_RULESET_INTERFACE: return iface(root, b, &b->interface, sizeof b->interface, ctx) ? -1 : 0;
        case ZEXCONFIG_NAT_RULESET_TUNNEL: return tunnel(root, b, &b->tunnel, sizeof b->tunnel, ctx) ? -1 : 0;
        case ZEXCONFIG_NAT_RULESET_ZONE: return zone(root, b, b->zone, sizeof b->zone, ctx) ? -1 : 0;
        default: return 0;
    }
}

// ---- rule completeness -----------------------------------------------------

bool tcp_or_udp(const ZEXconfig_match_protocol_t &p) {
    // The extra byte keeps the text terminated when the field is full, because the parser is given
    // no length.
    char text[sizeof p.text + 1] = "";
    memcpy(text, p.text, sizeof p.text);
    const int proto = ZEXconfig_parse_ip_protocol(text);
    // A negated match is refused even for TCP: "not tcp" covers protocols without ports, and the
    // callers ask because a port is configured.
    return !p.negate && (proto == kTcp || proto == kUdp);
}

// Looks a pool up by name. The index is checked against the list's capacity as well as for a miss,
// so the caller gets either an element or null.
template <typename L>
auto *pool_named(L &pools, const char *name) {
    const int i = ZEXobject_SORTED_LIST_search_element_idx(&pools, name, nullptr);
    return i >= 0 && i < ZEXCONFIG_NAT_LIST_CNT ? pools.element[i] : nullptr;
}

// Appends one line to the completeness text; false when it does not fit.
bool line(ZEXobject_error_description *err, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
bool line(ZEXobject_error_description *err, const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    // The text is added behind what the record already holds, which lets the rule checks collect
    // several lines under one heading.
    const bool ok = ZEXobject_error_description_vwrite(err, ZEXobject_error_appended, fmt, ap) == 0;
    va_end(ap);
    if (!ok) zex::null_line("check_rule", __LINE__, "(err)->end");
    return ok;
}

// Tests that an object group holds exactly one prefix and no address range, unit by unit. Without
// out, 0 means the group fits on all the given units. With out, the answer is the set of failing
// units in *out, and the return value is -1 even for a fitting group, so such a caller must read
// the set.
int check_object_group_network_for_static_nat(const ZEXobject_units_set *units, const void *group,
                                              ZEXobject_error_description *err, ZEXobject_units_set *out) {
    static constexpr const char *kFn = "check_object_group_network_for_static_nat";
    if (!given(kFn, __LINE__, {{group, "network"}})) return -1;
    if (out) *out = 0;
    const char *name = ZEXconfig_object_group_network_name_get(group);
    // A null set counts as no units. left shrinks to the units that are still good as the two
    // tests go on.
    ZEXobject_units_set failed = 0, left = units ? *units : 0;
    const int n = ZEXconfig_og_network_prefixes_count_in_range(&left, group, 1, 1, 1, &failed);
    // -1 means the count itself failed, which is logged. Any result other than 1 means that some
    // units, listed in failed, broke the rule.
    if (n == -1) return ZEXlog_is_eq(kFn, __LINE__, "result", n, -1), -1;
    if (n != 1) {
        // err is optional: the search over all groups passes null, because a group that doesn't
        // fit is no error there. The message is built in three pieces, opening text, units,
        // closing quote, so their order matters.
        if (err) {
            line(err, "\n\t 'object-group %s must contain ip prefix and number of ip prefixes must be no more then 1", name);
            ZEXobject_error_description_add_units(err, &failed);
            line(err, "'");
        }
        // Without out a single failing unit settles the matter. With it the remaining units are
        // still worth testing for address ranges.
        if (!out) return -1;
        *out = failed;
        // Units 0b0110 with 0b0010 failed leave 0b0100. If the caller's set has cluster units, at
        // least one of them must remain, otherwise bit 0 must. The caller's set is read through
        // its pointer here, so whoever passes out must pass units too.
        left &= static_cast<ZEXobject_units_set>(~failed);
        if ((*units & ZEXOBJECT_UNITS_SET_CLUSTER) ? !(left & ZEXOBJECT_UNITS_SET_CLUSTER) : !(left & 1)) return -1;
    }
    // Emptied before the second test, so that its message names only the units that have a range
    // and not those that failed the prefix count.
    failed = 0;
    const int r = ZEXconfig_og_network_no_iprange_exist(&left, group, 1, &failed);
    if (r == -1) return ZEXlog_is_eq(kFn, __LINE__, "result", r, -1), -1;
    if (r != 1) {
        if (err) {
            line(err, "\n\t 'object-group %s must not contain a address-range", name);
            ZEXobject_error_description_add_units(err, &failed);
            line(err, "'");
        }
        // Added to the units that failed the first test, so the caller gets both kinds of failure
        // in one set.
        if (out) *out |= failed;
        return -1;
    }
    return out ? -1 : 0;
}

bool group_is_any(const ZEXconfig_match_address_t &a) {
    // The comparison runs over the whole name field and takes in the terminator, so a group called
    // "anyone" is not taken for "any".
    return a.kind == 4 && !strncmp(a.value.group.name, "any", sizeof a.value.group.name);
}

// The per-unit search of static NAT from "any": which cluster units hold a
// group with the one prefix of the netmap.
int static_any(void *root, const ZEXconfig_nat_source_rule_t &rule, ZEXobject_error_description *err) {
    // Each path returns -1, because static NAT from "any" is refused in any case. The caller has
    // already written the demand for a source address. The search only decides whether to add the
    // advice to create a group, and for which units.
    ZEXconfig_root_t *r = as_root(root);
    const ZEXobject_units_set *active = ZEXconfig_get_active_units_set(root);
    const ZEXobject_units_set a = active ? *active : 0;
    ZEXobject_units_set satisfied = 0;
    for (const ZEXconfig_object_group_network_t *g : zex::core::slots(r->object_group.networks)) {
        // The search ends at the first unused slot, which relies on the groups in use standing
        // together at the front of the list.
        if (!ZEXobject_in_use(g)) break;
        // Only units without a fitting group are still of interest. Active units 0b0110 with
        // 0b0010 satisfied leave 0b0100, and once no cluster unit is left the remaining groups
        // needn't be looked at.
        ZEXobject_units_set u = a & static_cast<ZEXobject_units_set>(~satisfied);
        if (!(u & ZEXOBJECT_UNITS_SET_CLUSTER)) break;
        ZEXobject_units_set test = u | 1, f = 0;
        // The return value is ignored on purpose: with an output set it is -1 for good groups too.
        // The units where this group doesn't fit are in f and are taken out next.
        check_object_group_network_for_static_nat(&test, g, nullptr, &f);
        u &= static_cast<ZEXobject_units_set>(~f);
        int found = 0;
        // The prefix itself is compared only for units on which the group has the right shape.
        // Units where the prefix differs from the rule's netmap then drop out as well.
        if (u & ZEXOBJECT_UNITS_SET_CLUSTER) {
            ZEXobject_units_set f2 = 0;
            found = ZEXconfig_og_network_prefix_exist(&u, g, &rule.then.netmap, &f2);
            if (found == -1) return ZEXlog_is_eq("check_rule", __LINE__, "result", found, -1), -1;
            if (found == 0) u &= static_cast<ZEXobject_units_set>(~f2);
        }
        // The units that are left have a fitting group. They are collected across groups, since
        // different units may be served by different ones.
        if ((u & ZEXOBJECT_UNITS_SET_CLUSTER) || found == 1) satisfied |= u & ZEXOBJECT_UNITS_SET_CLUSTER;
    }
    if (!a) return -1;
    // The units the advice is for: the active cluster units still unserved, or bit 0 when there
    // are no cluster units. Active 0b0110 with 0b0010 satisfied gives 0b0100, if both bits are
    // cluster units. An empty result adds no line.
    const ZEXobject_units_set f = (a & ZEXOBJECT_UNITS_SET_CLUSTER) ? (a & ZEXOBJECT_UNITS_SET_CLUSTER & static_cast<ZEXobject_units_set>(~satisfied)) : 1;
    if (f) {
        line(err, "\n\t 'you must create a object-group network and add only a single ip prefix '%s' to it",
             network_ip_stringize_prefix_static(&rule.then.netmap));
        ZEXobject_error_description_add_units(err, &f);
        line(err, "'");
    }
    return -1;
}

// The completeness of a source rule; 0 with the record emptied, or -1.
int check_rule(void *root, const ZEXconfig_nat_source_rule_t &rule, ZEXobject_error_description *err) {
    // Copied by bytes and shown as a signed number.
    int32_t number;
    memcpy(&number, &rule.number, sizeof number);
    // The heading goes in first and the missing parts are appended to it. That is why each path
    // that returns 0 clears the record: the heading alone would look like an error text.
    if (!line(err, "please, set these parameters for rule %d:", static_cast<int>(number))) return -1;
    const auto &t = rule.then;
    const auto &m = rule.match;
    // Each action has its own idea of complete. All cases but netmap return from inside the
    // switch, and netmap goes on below it.
    switch (t.nat_type) {
        // With translation off there is nothing more to set.
        case ZEXCONFIG_NAT_SNAT_OFF: ZEXobject_error_description_clear(err); return 0;
        // The default type stands for a rule whose action has not been chosen yet, so the action
        // is what is asked for.
        case ZEXCONFIG_NAT_SNAT_DEFAULT: line(err, "\n\t 'action'"); return -1;
        case ZEXCONFIG_NAT_SNAT_INTERFACE: {
            uint32_t word;
            memcpy(&word, &t.interface.has_ports, sizeof word);
            // Ports are only meaningful with TCP or UDP. With ports set, a match on "icmp" is
            // refused and one on "tcp" passes. Without ports the protocol doesn't matter.
            if (word == 1 && strncmp(m.protocol.text, "tcp", sizeof m.protocol.text) &&
                strncmp(m.protocol.text, "udp", sizeof m.protocol.text)) {
                line(err, "\n\t 'Need TCP or UDP with port specification'");
                return -1;
            }
            ZEXobject_error_description_clear(err);
            return 0;
        }
        case ZEXCONFIG_NAT_SNAT_POOL: {
            const auto *p = pool_named(as_root(root)->nat.source.pools, t.pool);
            if (!p) return line(err, "\n\t 'unknown pool set'"), -1;
            // A pool without addresses doesn't return at once, so that a missing protocol is
            // reported in the same text and the user sees both gaps together.
            bool incomplete = false;
            if (!network_ip_address_range_is_valid(&p->address_range)) {
                line(err, "\n\t 'not present ip address(es) on pool'");
                incomplete = true;
            }
            // A port range in the pool binds the rule to TCP or UDP, given without negation. A
            // pool without a valid range puts no condition on the protocol.
            if (network_ip_port_range_is_valid(&p->port_range) && !tcp_or_udp(m.protocol)) {
                line(err, "\n\t 'match protocol TCP or UDP (cause the port(s) are configured in the pool)'");
                return -1;
            }
            if (incomplete) return -1;
            ZEXobject_error_description_clear(err);
            return 0;
        }
        case ZEXCONFIG_NAT_SNAT_NETMAP: break;
        default:
            ZEX_LOG_ERR("<%s:%d> unexpected type %d", "check_rule", __LINE__, static_cast<int>(t.nat_type));
            ZEXobject_error_description_clear(err);
            return -1;
    }
    const auto &sa = m.source_address;
    if (!t.static_nat) {
        // A netmap that is not static asks for a source address only when the source port match is
        // of kind 3. With another kind it is complete as it stands.
        if (m.source_address_port.kind != 3) return ZEXobject_error_description_clear(err), 0;
        if (sa.kind == 5 || group_is_any(sa)) return line(err, "\n\t 'match [not] source-address { object-group | prefix }'"), -1;
        ZEXobject_error_description_clear(err);
        return 0;
    }
    // From here on the rule is a static netmap, which needs a definite source: a prefix or a named
    // group.
    bool reported = false;
    if (sa.kind == 5 || sa.kind == 2 || group_is_any(sa)) {
        ZEX_LOG_DBG("<%s> not specified: source-address", "check_rule");
        line(err, "\n\t 'match [not] source-address { object-group | prefix }'");
        reported = true;
    }
    // Without a group the answer is already known: kinds 2 and 5 were reported just above and
    // fail, other kinds are complete. Only kind 4 has a group whose contents must be examined.
    if (sa.kind != 4) {
        if (reported) return -1;
        ZEXobject_error_description_clear(err);
        return 0;
    }
    // The demand for a source address is already in the record at this point. This call may add
    // the advice on which group to create, and its result is -1.
    if (group_is_any(sa)) return static_any(root, rule, err);
    char name[sizeof sa.value.group.name + 1] = "";
    // The extra zero byte ends a name that fills its field, because the search takes no length.
    memcpy(name, sa.value.group.name, sizeof sa.value.group.name);
    void *g = ZEXconfig_object_group_networks_search_network_by_name(&as_root(root)->object_group.networks, name, root);
    if (!g) return line(err, "\n\t 'object-group %s not found'", name), -1;
    // No output set is passed, so one active unit on which the group doesn't fit is enough to
    // refuse the rule. The reason has then been appended to err.
    if (check_object_group_network_for_static_nat(ZEXconfig_get_active_units_set(root), g, err, nullptr) != 0) return -1;
    ZEXobject_error_description_clear(err);
    return 0;
}

}  // namespace

extern "C" {

// ---- the area --------------------------------------------------------------------
int ZEXconfig_check_ng_nat(ZEXconfigs *cfgs, ZEXconfig_nat_t *nat, void *ctx) {
    // Source NAT is checked first, and an error there ends the run, so destination rulesets are
    // not examined until the source side passes. The error context is not tested here but further
    // down, before it is used.
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {nat, "cfg"}})) return -1;
    if (ZEXconfig_check_ng_nat_source(cfgs, &nat->source, ctx) != 0) return -1;
    return ZEXconfig_check_ng_nat_destination(cfgs, &nat->destination, ctx) != 0 ? -1 : 0;
}
int ZEXconfig_check_ng_nat_source(ZEXconfigs *cfgs, ZEXconfig_nat_source_t *s, void *ctx) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {s, "cfg"}, {ctx, "errors"}})) return -1;
    return ZEXconfig_check_ng_nat_source_rulesets(cfgs, &s->rulesets, ctx) != 0 ? -1 : 0;
}
int ZEXconfig_check_ng_nat_destination(ZEXconfigs *cfgs, ZEXconfig_nat_destination_t *d, void *ctx) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {d, "cfg"}})) return -1;
    return ZEXconfig_check_ng_nat_destination_rulesets(cfgs, &d->rulesets, ctx) != 0 ? -1 : 0;
}

// ---- rulesets -----------------------------------------------------------------------
int ZEXconfig_check_ng_nat_destination_ruleset_vrf_instance(void *root, void *o, const void *v, uint32_t size, void *ctx) {
    // __func__ is taken here and passed down, so log lines from the shared template carry the name
    // of the exported function.
    return vrf_check<Dst>(root, o, v, size, ctx, __func__);
}
int ZEXconfig_check_ng_nat_source_ruleset_vrf_instance(void *root, void *o, const void *v, uint32_t size, void *ctx) {
    return vrf_check<Src>(root, o, v, size, ctx, __func__);
}
int ZEXconfig_check_ng_nat_destination_rulesets(ZEXconfigs *cfgs, ZEXconfig_nat_destination_rulesets_t *l, void *ctx) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {l, "cfg"}, {ctx, "errors"}})) return -1;
    // The callback returns false for a bad ruleset, which stops the walk there. A negative result
    // therefore means that the walk ran to the end and each ruleset passed, and an index of zero
    // or more means failure.
    return walk(*l, [&](ZEXconfig_nat_destination_ruleset_t &s, int) {
               return ZEXconfig_check_ng_nat_destination_ruleset(cfgs, &s, ctx) == 0;
           }) < 0
               ? 0
               : -1;
}
int ZEXconfig_check_ng_nat_source_rulesets(ZEXconfigs *cfgs, ZEXconfig_nat_source_rulesets_t *l, void *ctx) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {l, "cfg"}, {ctx, "errors"}})) return -1;
    // Read the same way as for destination rulesets: a negative walk result is success, and the
    // first bad ruleset hides those after it.
    return walk(*l, [&](ZEXconfig_nat_source_ruleset_t &s, int) {
               return ZEXconfig_check_ng_nat_source_ruleset(cfgs, &s, ctx) == 0;
           }) < 0
               ? 0
               : -1;
}
// Asks whether this ruleset, if default, would share the given VRF with another default. The VRF
// is a parameter of its own, so the answer is about the name passed in and not the one stored in
// the ruleset.
int ZEXconfig_check_ng_nat_destination_ruleset_from(void *root, void *o, const void *vrf, uint32_t size, void *ctx) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {ctx, "errors"}})) return -1;
    if (!vrf) return size ? zex::null_line(__func__, __LINE__, "ptr", -1) : 0;
    const auto &s = *static_cast<const ZEXconfig_nat_destination_ruleset_t *>(o);
    // Only a default binding can collide here. The other types are compared by what they are bound
    // to, in the binding checks.
    if (s.from.ruleset_type != ZEXCONFIG_NAT_RULESET_DEFAULT) return 0;
    const auto *other = other_default<Dst>(root, s, static_cast<const char *>(vrf));
    if (!other) return 0;
    attach(o, "from", ctx, "Rulesets '%s' and '%s' cannot be set as default in the same vrf at the same time", s.name, other->name);
    return -1;
}
int ZEXconfig_check_ng_nat_destination_ruleset(ZEXconfigs *cfgs, ZEXconfig_nat_destination_ruleset_t *s, void *ctx) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {s, "cfg"}, {ctx, "errors"}})) return -1;
    void *root = &cfgs->candidate;
    // An empty name is not looked up among the VRFs, so a ruleset that names none passes this
    // step.
    if (s->vrf_instance[0] &&
        ZEXconfig_check_ng_nat_destination_ruleset_vrf_instance(root, s, s->vrf_instance, sizeof s->vrf_instance, ctx) != 0)
        return -1;
    // Run for an empty VRF name as well: two default rulesets that both name no VRF are in
    // conflict too.
    if (ZEXconfig_check_ng_nat_destination_ruleset_from(root, s, s->vrf_instance, sizeof s->vrf_instance, ctx) != 0) return -1;
    // The binding dispatch lets the default type through, so the conflict between two defaults has
    // to be caught by the step before it.
    if (ZEXconfig_check_ng_nat_destination_from(cfgs, &s->from, ctx) != 0) return -1;
    if (ZEXconfig_check_ng_nat_destination_rules(cfgs, &s->rules, ctx) != 0) return -1;
    return 0;
}
// Checks VRF, binding and rules first, then what can only be judged for the ruleset as a whole: a
// second default in its VRF, and static NAT whose scope a destination ruleset already has.
int ZEXconfig_check_ng_nat_source_ruleset(ZEXconfigs *cfgs, ZEXconfig_nat_source_ruleset_t *s, void *ctx) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {s, "cfg"}, {ctx, "errors"}})) return -1;
    void *root = &cfgs->candidate;
    if (s->vrf_instance[0] &&
        ZEXconfig_check_ng_nat_source_ruleset_vrf_instance(root, s, s->vrf_instance, sizeof s->vrf_instance, ctx) != 0)
        return -1;
    if (ZEXconfig_check_ng_nat_source_to(cfgs, &s->to, ctx) != 0) return -1;
    if (ZEXconfig_check_ng_nat_source_rules(cfgs, &s->rules, ctx) != 0) return -1;
    const uint32_t type = s->to.ruleset_type;
    // A ruleset that is bound to nothing has no scope, so neither of the two rules below can
    // apply.
    if (type == ZEXCONFIG_NAT_RULESET_NONE) return 0;
    if (type == ZEXCONFIG_NAT_RULESET_DEFAULT) {
        if (const auto *other = other_default<Src>(root, *s, s->vrf_instance)) {
            attach(s, "", ctx, "Rulesets '%s' and '%s' cannot be set as default in the same vrf at the same time", s->name,
                   other->name);
            return -1;
        }
    }
    // Static NAT: its scope must not be a destination ruleset's scope.
    bool has_static = false;
    // The assignment inside the callback records the answer and also stops the walk at the first
    // static rule.
    walk(s->rules, [&](const ZEXconfig_nat_source_rule_t &r, int) { return !(has_static = r.then.static_nat != 0); });
    if (!has_static) return 0;
    const ZEXconfig_nat_destination_ruleset_t *hit = nullptr;
    walk(as_root(root)->nat.destination.rulesets, [&](const ZEXconfig_nat_destination_ruleset_t &d, int) {
        const auto &b = d.from;
        // Scopes of different types are not held against each other: a source ruleset bound to a
        // zone is compared only with destination rulesets bound to a zone.
        if (b.ruleset_type != type) return true;
        // Two defaults overlap by their type alone. For the other types interface, tunnel and zone
        // must all be equal, so two bindings to zone "lan" match only if their interface and
        // tunnel fields agree as well.
        if (type == ZEXCONFIG_NAT_RULESET_DEFAULT ||
            (!ZEXconfig_iface_desc_cmp(&b.interface, &s->to.interface) && !ZEXconfig_iface_desc_cmp(&b.tunnel, &s->to.tunnel) &&
             !strncmp(b.zone, s->to.zone, sizeof b.zone))) {
            hit = &d;
            return false;
        }
        return true;
    });
    if (!hit) return 0;
    attach(s, "to", ctx,
           "check source NAT ruleset '%s' : the scope of the ruleset overlaps with the scope of the ruleset '%s' in destination NAT",
           s->name, hit->name);
    return -1;
}
int ZEXconfig_nat_source_ruleset_has_static_rule(const void *o) {
    // No ruleset is answered like a ruleset without static rules. A rule counts only when it is
    // both enabled and static.
    if (!o) return 0;
    bool hit = false;
    walk(static_cast<const ZEXconfig_nat_source_ruleset_t *>(o)->rules, [&](const ZEXconfig_nat_source_rule_t &r, int) {
        return !(hit = r.enable && r.then.static_nat);
    });
    return hit ? 1 : 0;
}

// ---- bindings ----------------------------------------------------------------------
#define ZEX_NAT_BINDING_CHECK(name, D, impl)                                                     \
    int ZEXconfig_check_ng_nat_##name(void *root, void *o, const void *v, uint32_t size, void *ctx) { \
        return impl<D>(root, o, v, size, ctx, __func__);                                         \
    }
// Each line defines one exported check that forwards to the template for its direction. A new
// binding kind needs a line for both directions and a case in binding_dispatch.
ZEX_NAT_BINDING_CHECK(destination_from_ruleset_type, Dst, ruleset_type_check)
ZEX_NAT_BINDING_CHECK(destination_from_interface, Dst, interface_check)
ZEX_NAT_BINDING_CHECK(destination_from_tunnel, Dst, tunnel_check)
ZEX_NAT_BINDING_CHECK(destination_from_zone, Dst, zone_check)
ZEX_NAT_BINDING_CHECK(source_to_ruleset_type, Src, ruleset_type_check)
ZEX_NAT_BINDING_CHECK(source_to_interface, Src, interface_check)
ZEX_NAT_BINDING_CHECK(source_to_tunnel, Src, tunnel_check)
ZEX_NAT_BINDING_CHECK(source_to_zone, Src, zone_check)
#undef ZEX_NAT_BINDING_CHECK

int ZEXconfig_check_ng_nat_destination_from(ZEXconfigs *cfgs, ZEXconfig_nat_destination_from_t *b, void *ctx) {
    // The exported checks are handed over as callbacks, so validating a whole tree runs the same
    // code as checking a single field.
    return binding_dispatch<Dst>(cfgs, b, ctx, __func__, ZEXconfig_check_ng_nat_destination_from_interface,
                                 ZEXconfig_check_ng_nat_destination_from_tunnel, ZEXconfig_check_ng_nat_destination_from_zone);
}
int ZEXconfig_check_ng_nat_source_to(ZEXconfigs *cfgs, ZEXconfig_nat_source_to_t *b, void *ctx) {
    return binding_dispatch<Src>(cfgs, b, ctx, __func__, ZEXconfig_check_ng_nat_source_to_interface,
                                 ZEXconfig_check_ng_nat_source_to_tunnel, ZEXconfig_check_ng_nat_source_to_zone);
}
// Answers 1 only if the type is none and interface, tunnel and zone are all empty, so a leftover
// field makes it 0. A null argument gives -1, which a plain truth test would take for yes.
int ZEXconfig_nat_destination_from_is_default(const void *o) {
    if (!given(__func__, __LINE__, {{o, "cfg"}})) return -1;
    const auto &b = *static_cast<const ZEXconfig_nat_binding_t *>(o);
    ZEXconfig_iface_desc_t none;
    // An empty descriptor is what the init function produces, so the fields are compared with a
    // fresh one and not with zero bytes.
    ZEXconfig_iface_desc_init(&none);
    return b.ruleset_type == ZEXCONFIG_NAT_RULESET_NONE && !ZEXconfig_iface_desc_cmp(&b.interface, &none) &&
                   !ZEXconfig_iface_desc_cmp(&b.tunnel, &none) && !b.zone[0]
               ? 1
               : 0;
}
char *ZEXconfig_nat_destination_from_stringize(char *buf, const void *o, size_t size) {
    // With no buffer, no object or no room nothing is written, and the pointer comes back as it
    // was given.
    if (!buf || !o || !size) return buf;
    const auto &b = *static_cast<const ZEXconfig_nat_binding_t *>(o);
    char text[48];
    switch (b.ruleset_type) {
        case ZEXCONFIG_NAT_RULESET_NONE: snprintf(buf, size, "none"); break;
        case ZEXCONFIG_NAT_RULESET_INTERFACE: snprintf(buf, size, "interface %s", iface_text(b.interface, text, __func__)); break;
        case ZEXCONFIG_NAT_RULESET_TUNNEL: snprintf(buf, size, "tunnel %s", iface_text(b.tunnel, text, __func__)); break;
        case ZEXCONFIG_NAT_RULESET_ZONE:
            // The precision limits the read to the zone field, so a name that fills it without a
            // terminator is printed correctly.
            snprintf(buf, size, "zone %.*s", static_cast<int>(sizeof b.zone), b.zone);
            break;
        case ZEXCONFIG_NAT_RULESET_DEFAULT: snprintf(buf, size, "default"); break;
        // An unknown type is only logged. The buffer keeps its old content, so a caller that wants
        // empty text in that case has to set it beforehand.
        default: ZEX_LOG_ERR("<%s> Unknown: %d", __func__, static_cast<int>(b.ruleset_type));
    }
    return buf;
}

// ---- rules --------------------------------------------------------------------------
int ZEXconfig_nat_destination_rule_does_have_errors(const void *o, ZEXobject_error_description *msg, size_t size, void *root) {
    // Despite its name it answers 1 for a complete rule, 0 when something is missing and listed in
    // msg, and -1 when the check itself failed. The function name is kept in a constant because
    // __func__ inside the lambda below would name the lambda's operator.
    static constexpr const char *kFn = "ZEXconfig_nat_destination_rule_does_have_errors";
    if (!given(kFn, __LINE__, {{o, "c_rule"}, {msg, "msg"}, {root, "root"}})) return -1;
    ZEX_LOG_DBG("<%s>", kFn);
    if (!size) {
        ZEX_LOG_DBG("<%s> buffer size = 0", kFn);
        return -1;
    }
    const auto &rule = *static_cast<const ZEXconfig_nat_destination_rule_t *>(o);
    int32_t number;
    memcpy(&number, &rule.number, sizeof number);
    // The caller's buffer may be smaller than a record: the text stays
    // within its size, and a text that does not fit is a failure.
    zex::err::SizedText text(msg, size);
    // The heading is written before anything is known to be missing and stays there for a complete
    // rule. Callers must go by the return value and not by whether msg has text.
    if (!text.write("please, set these parameters for rule %d:", static_cast<int>(number)))
        return zex::null_line(kFn, __LINE__, "ptr", -1);
    bool missing = false;
    // Notes that something is missing and adds its line. False means the line didn't fit, and the
    // callers then answer -1, so a cut list is not passed off as the whole one.
    auto add = [&](const char *line) {
        missing = true;
        if (text.append("%s", line)) return true;
        zex::null_line(kFn, __LINE__, "ptr");
        return false;
    };
    if (rule.then.nat_type == ZEXCONFIG_NAT_DNAT_DEFAULT) {
        ZEX_LOG_DBG("<%s> not specified: action", kFn);
        if (!add("\n\t 'action'")) return -1;
    }
    // Only the pool action has more to check. For the others the answer depends on whether the
    // action was missing.
    if (rule.then.nat_type != ZEXCONFIG_NAT_DNAT_POOL) return missing ? 0 : 1;
    const auto *p = pool_named(as_root(root)->nat.destination.pools, rule.then.pool);
    if (!p) {
        ZEX_LOG_DBG("<%s> error: pool not found!", kFn);
        // Without the pool its address and port can't be judged, so the check ends with this one
        // line.
        return add("\n\t 'unknown pool set'") ? 0 : -1;
    }
    // A missing address is noted but doesn't end the check, so the port rule below can add its
    // line to the same text.
    if (!network_ip_address_is_valid(&p->address) && !add("\n\t 'not present ip address on pool'")) return -1;
    network_ip_port_t port;
    memcpy(&port, &p->port, sizeof port);
    // A port in the pool means port translation, which needs TCP or UDP and a destination port to
    // match. Pool port 8080 with protocol tcp and no destination port is reported as incomplete.
    // Without a valid pool port neither is needed.
    if (network_ip_port_is_valid(port) &&
        (!tcp_or_udp(rule.match.protocol) || !ZEXconfig_match_port_is_set(&rule.match.destination_port))) {
        ZEX_LOG_DBG("<%s> not specified: protocol (TCP, UDP) and/or destination port for rule with pool action and ip port", kFn);
        return add("\n\t 'match protocol TCP or UDP and destination port (cause the port(s) are configured in the pool)'") ? 0 : -1;
    }
    return missing ? 0 : 1;
}
int ZEXconfig_check_ng_nat_destination_rule_enable(void *root, void *o, const void *v, uint32_t size, void *ctx) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {ctx, "errors"}})) return -1;
    const int go = value_rule(__func__, __LINE__, v, size);
    if (go <= 0) return go;
    // Only switching the rule on asks for completeness. A rule that is being switched off may have
    // gaps.
    if (*static_cast<const uint8_t *>(v) != 1) return 0;
    ZEXobject_error_description rec;
    ZEXobject_error_description_clear(&rec);
    if (ZEXconfig_nat_destination_rule_does_have_errors(o, &rec, sizeof rec.text, root) != 0) return 0;
    attach(o, "enable", ctx, "%s", rec.text);
    return -1;
}
// The body runs inside the boundary wrapper, which is given -1 as its failure value. The
// function's name is written out within it because __func__ in a lambda would not give it.
int ZEXconfig_check_ng_nat_source_rule_enable(void *root, void *o, const void *v, uint32_t size, void *ctx) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!given("ZEXconfig_check_ng_nat_source_rule_enable", __LINE__, {{root, "root"}, {o, "o"}, {ctx, "errors"}})) return -1;
        const int go = value_rule("ZEXconfig_check_ng_nat_source_rule_enable", __LINE__, v, size);
        if (go <= 0) return go;
        if (*static_cast<const uint8_t *>(v) != 1) return 0;
        ZEXobject_error_description rec;
        ZEXobject_error_description_clear(&rec);
        // An incomplete rule leaves its list of missing parts in the record, and that text becomes
        // the reason shown under "enable".
        if (check_rule(root, *static_cast<const ZEXconfig_nat_source_rule_t *>(o), &rec) == 0) return 0;
        attach(o, "enable", ctx, "%s", rec.text);
        return -1;
    });
}
int ZEXconfig_check_ng_nat_destination_rules(ZEXconfigs *cfgs, ZEXconfig_nat_destination_rules_t *l, void *ctx) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {l, "cfg"}, {ctx, "errors"}})) return -1;
    // Stops at the first rule that fails. As with the rulesets, a negative result of the walk
    // means all rules passed.
    return walk(*l, [&](ZEXconfig_nat_destination_rule_t &r, int) {
               return ZEXconfig_check_ng_nat_destination_rule(cfgs, &r, ctx) == 0;
           }) < 0
               ? 0
               : -1;
}
int ZEXconfig_check_ng_nat_source_rules(ZEXconfigs *cfgs, ZEXconfig_nat_source_rules_t *l, void *ctx) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {l, "cfg"}, {ctx, "errors"}})) return -1;
    return walk(*l, [&](ZEXconfig_nat_source_rule_t &r, int) { return ZEXconfig_check_ng_nat_source_rule(cfgs, &r, ctx) == 0; }) < 0
               ? 0
               : -1;
}
int ZEXconfig_check_ng_nat_destination_rule(ZEXconfigs *cfgs, ZEXconfig_nat_destination_rule_t *r, void *ctx) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {r, "cfg"}, {ctx, "errors"}})) return -1;
    // Unused slots and disabled rules are not examined, so a half-written rule may stay in the
    // configuration as long as it is off.
    if (!ZEXobject_in_use(r) || !r->enable) return 0;
    ZEXobject_error_description rec;
    ZEXobject_error_description_clear(&rec);
    const int rc = ZEXconfig_nat_destination_rule_does_have_errors(r, &rec, sizeof rec.text, &cfgs->candidate);
    // The three results are kept apart: 1 passes, 0 passes the collected text on to the user, and
    // the rest is a failure of the check itself.
    if (rc == 1) return 0;
    if (rc == 0) {
        attach(r, "", ctx, "%s", rec.text);
        int32_t n;
        memcpy(&n, &r->number, sizeof n);
        ZEX_LOG_DBG("<%s> Rule %d has errors", __func__, static_cast<int>(n));
        return -1;
    }
    ZEX_LOG_DBG("<%s> ZEXconfig_nat_destination_rule_does_have_errors failed", __func__);
    // After a failed check the record may hold only part of a text, so a fixed message is attached
    // in its place.
    attach(r, "", ctx, "internal error config manager");
    return -1;
}
int ZEXconfig_check_ng_nat_source_rule(ZEXconfigs *cfgs, ZEXconfig_nat_source_rule_t *r, void *ctx) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {r, "cfg"}, {ctx, "errors"}})) return -1;
    ZEXobject_error_description rec;
    ZEXobject_error_description_clear(&rec);
    // Here 0 means complete, unlike the destination side, where 1 does.
    if (check_rule(&cfgs->candidate, *r, &rec) == 0) return 0;
    attach(r, "", ctx, "%s", rec.text);
    return -1;
}

// ---- queries of other areas ---------------------------------------------------------------
int ZEXconfig_search_nat_destination_ruleset_by_interface(const void *l, const ZEXconfig_iface_desc_t *d) {
    if (!given(__func__, __LINE__, {{l, "rulesets"}, {d, "interface"}})) return -1;
    // The callback goes on while the descriptors differ, so the walk's result is the index of the
    // first ruleset whose interface field equals d, and negative if there is none. The binding
    // type is not looked at.
    return walk(*static_cast<const ZEXconfig_nat_destination_rulesets_t *>(l),
                [&](const ZEXconfig_nat_destination_ruleset_t &s, int) { return ZEXconfig_iface_desc_cmp(&s.from.interface, d) != 0; });
}
int ZEXconfig_search_nat_source_ruleset_by_interface(const void *l, const ZEXconfig_iface_desc_t *d) {
    if (!given(__func__, __LINE__, {{l, "rulesets"}, {d, "interface"}})) return -1;
    return walk(*static_cast<const ZEXconfig_nat_source_rulesets_t *>(l),
                [&](const ZEXconfig_nat_source_ruleset_t &s, int) { return ZEXconfig_iface_desc_cmp(&s.to.interface, d) != 0; });
}
}  // extern "C"

namespace {
// Tells whether a binding really uses the descriptor. The type decides which field counts: a zone
// binding that still holds the same interface in its interface field is not a use.
bool bound(const ZEXconfig_nat_binding_t &b, const ZEXconfig_iface_desc_t *d) {
    if (b.ruleset_type == ZEXCONFIG_NAT_RULESET_INTERFACE) return !ZEXconfig_iface_desc_cmp(&b.interface, d);
    if (b.ruleset_type == ZEXCONFIG_NAT_RULESET_TUNNEL) return !ZEXconfig_iface_desc_cmp(&b.tunnel, d);
    return false;
}
}  // namespace

extern "C" {
int ZEXconfig_nat_destination_rulesets_search_nat_destination_ruleset_by_iface_desc(const void *l, const ZEXconfig_iface_desc_t *d) {
    if (!given(__func__, __LINE__, {{l, "rulesets"}, {d, "desc"}})) return -1;
    // The index of the first ruleset that is bound to the descriptor as its interface or its
    // tunnel, or a negative number. It can be used directly on the list's element array.
    return walk(*static_cast<const ZEXconfig_nat_destination_rulesets_t *>(l),
                [&](const ZEXconfig_nat_destination_ruleset_t &s, int) { return !bound(s.from, d); });
}
int ZEXconfig_nat_source_rulesets_search_nat_source_ruleset_by_iface_desc(const void *l, const ZEXconfig_iface_desc_t *d) {
    if (!given(__func__, __LINE__, {{l, "rulesets"}, {d, "desc"}})) return -1;
    return walk(*static_cast<const ZEXconfig_nat_source_rulesets_t *>(l),
                [&](const ZEXconfig_nat_source_ruleset_t &s, int) { return !bound(s.to, d); });
}
// Answers 1 when a ruleset uses the interface, with the caller's text and the ruleset's name in
// err, 0 when none does, and -1 on failure. Destination rulesets are searched first, so an
// interface used on both sides is reported for the destination one. err is left alone when the
// interface is free.
int ZEXconfig_nat_rulesets_check_desc_is_used(const void *o, const ZEXconfig_iface_desc_t *d, ZEXobject_error_description *err,
                                              const char *fmt, ...) {
    if (!given(__func__, __LINE__, {{d, "desc"}, {o, "nat"}, {err, "err"}, {fmt, "err_msg"}})) return -1;
    const auto &nat = *static_cast<const ZEXconfig_nat_t *>(o);
    const char *side = "destination", *name = nullptr;
    int i = ZEXconfig_nat_destination_rulesets_search_nat_destination_ruleset_by_iface_desc(&nat.destination.rulesets, d);
    if (i >= 0) {
        name = nat.destination.rulesets.element[i]->name;
    } else if ((i = ZEXconfig_nat_source_rulesets_search_nat_source_ruleset_by_iface_desc(&nat.source.rulesets, d)) >= 0) {
        side = "source";
        name = nat.source.rulesets.element[i]->name;
    } else {
        return 0;
    }
    va_list ap;
    va_start(ap, fmt);
    // The caller's message is formatted into a local buffer before err is touched, so its
    // arguments may point into err itself.
    char text[sizeof err->text];
    const int n = vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    // vsnprintf returns the length the full text would have had, so a value at or above the buffer
    // size means it was cut. That is treated as a failure, and err still has its old content.
    if (n < 0 || static_cast<size_t>(n) >= sizeof text) {
        ZEX_LOG_ERR("<%s> error buffer overflow", __func__);
        return -1;
    }
    ZEXobject_error_description_clear(err);
    zex::err::replace(err, "%s", text);
    // The name of the ruleset goes behind the caller's text. If both together don't fit, the
    // result is -1 although err has already been replaced.
    if (!zex::err::append(err, " used in %s nat ruleset '%s'", side, name)) {
        ZEX_LOG_ERR("<%s:%d> ZEXconfig_snprintf failed", __func__, __LINE__);
        return -1;
    }
    return 1;
}

// The VRF deletion guard: a ruleset in the VRF.
int ZEXconfig_vrf_users_nat_destination_rulesets(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    int hit = 0;
    walk(as_root(root)->nat.destination.rulesets, [&](const ZEXconfig_nat_destination_ruleset_t &s, int) {
        // A ruleset without a VRF name is passed over before the comparison, so it can't be
        // reported as a user of whichever VRF is asked about.
        if (!s.vrf_instance[0] || !lh_netns_eq(s.vrf_instance, vrf)) return true;
        // Only the first ruleset found is recorded, which is enough to refuse the deletion. When
        // nothing is found, user is not written.
        put_field(user->vrf, s.vrf_instance);
        put_field(user->text[0], s.name);
        hit = 1;
        return false;
    });
    return hit;
}
int ZEXconfig_vrf_users_nat_source_rulesets(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    int hit = 0;
    walk(as_root(root)->nat.source.rulesets, [&](const ZEXconfig_nat_source_ruleset_t &s, int) {
        // The same rule as on the destination side: a ruleset counts only if it names its VRF and
        // that name equals the one asked about.
        if (!s.vrf_instance[0] || !lh_netns_eq(s.vrf_instance, vrf)) return true;
        put_field(user->vrf, s.vrf_instance);
        put_field(user->text[0], s.name);
        hit = 1;
        return false;
    });
    return hit;
}

}  // extern "C"
