// The rules that the interface kinds share.
#include "core/iface_rules.hpp"

#include <cstdarg>
#include <cstdio>

#include "lh.h"
#include "core/slot_scan.hpp"

namespace zex::iface {

// Only 0 lets the caller go on to read the value: a null value with size 0 gives 1, a null value
// with size 4 gives -1, and a real pointer with size 0 gives -1. A caller must keep 1 apart from
// -1, since both end the check.
int check_prologue(const char *fn, void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    if (!given(fn, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    if (!value) return size == 0 ? 1 : zex::null_line(fn, __LINE__, "ptr", -1);
    if (size == 0) return ZEXlog_is_eq_u(fn, __LINE__, "size", 0, 0), -1;
    return 0;
}

namespace {
// The -1 is the same whether the line was written or switched off, so it says nothing about the
// logging itself.
int log_line(int module_level, int prio, const char *sev, const char *tag, const char *fmt, va_list ap) {
    // The flag is asked before the text is built, so a line that is switched off costs no
    // formatting.
    if (!SYSLOG_flag_get(SYSLOG_MODULE_ZEX_CONFIG, module_level)) return -1;
    char buf[1024];
    // A longer text is cut to 1023 characters and stays terminated.
    vsnprintf(buf, sizeof buf, fmt, ap);
    // The finished text goes in as an argument, not as the format, so a percent sign inside a name
    // is printed as it stands.
    SYSLOG_message(prio, "%%%s-%s-%s: %s", ZEX_LOG_TAG, sev, tag, buf);
    return -1;
}
}  // namespace

int log_err(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    log_line(0, LOG_ERR, "E", "ERR", fmt, ap);
    va_end(ap);
    return -1;
}

int log_dbg(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    // Debug lines hang on flag level 1 and error lines on level 0, so the two are switched
    // separately.
    log_line(1, LOG_DEBUG, "D", "DBG", fmt, ap);
    va_end(ap);
    return -1;
}

// The result is buf itself and lives no longer than the caller's buffer. Taking the array by
// reference keeps sizeof the true size; two names in one message need two buffers.
const char *name_of(const ZEXconfig_iface_desc_t &d, char (&buf)[ZEXCONFIG_IFACE_NAME_SIZE], int form) {
    if (ZEXconfig_iface_stringize_desc(&d, form, buf, sizeof buf) != 0) snprintf(buf, sizeof buf, "unknown");
    return buf;
}

ZEXconfig_root_t *walk_up_to_root(const void *node, const char *fn) {
    auto *h = static_cast<const ZEXobject_header_t *>(node);
    while (h && h->parent) h = static_cast<const ZEXobject_header_t *>(h->parent);
    // A null node also arrives here, with h null, and is logged as type -1.
    if (!h || h->type != ZEXconfig_type__root) {
        ZEXlog_raw(LOG_ERR, "<%s:%d> Type %d is not %s_type__root\n", fn, __LINE__, h ? static_cast<int>(h->type) : -1,
                   "ZEXconfig");
        zex::null_line(fn, __LINE__, "root");
        return nullptr;
    }
    // The root comes back writable even though the node was const. The cast relies on the root
    // record beginning with its object header.
    return const_cast<ZEXconfig_root_t *>(reinterpret_cast<const ZEXconfig_root_t *>(h));
}


// A type counts as described only when it has a record, the record has an init function, and that
// function succeeds. The two look-ups below ask this first and so never search a node without a
// descriptor.
static bool described(const void *node) {
    if (!node) return false;
    const ZEXobject_type_record_t *rec = ZEXobject_type_record_get(static_cast<const ZEXobject_header_t *>(node)->type);
    return rec && rec->reflection_init && rec->reflection_init();
}
ZEXobject_attr_t *attr_ref(const void *node, const char *key) { return described(node) ? ZEXobject_ATTR_search_ref(node, key) : nullptr; }
ZEXobject_obj_t *child_ref(const void *node, const char *key) {
    return described(node) ? ZEXobject_MAP_search_element_ref(node, key) : nullptr;
}


const ZEXconfig_interfaces_sub_t *sub_of_parent(const ZEXconfig_interfaces_subs_t &subs, const ZEXconfig_iface_desc_t &parent,
                                                uint32_t vlan, bool &failed) {
    failed = false;
    return find_sub(subs, ZEXconfig_iface_desc_to_units_set_static(&parent), [&](const ZEXconfig_interfaces_sub_t &e) {
        // The VLAN is compared before the parent is derived, so a sub-interface of another VLAN is
        // skipped and cannot set failed. With vlan 0 this filter is off.
        if (vlan && e.vlan != vlan) return false;
        ZEXconfig_iface_desc_t pd = ZEXconfig_iface_desc_none;
        // The assignment also serves as the hit that stops find_sub, which then returns this very
        // element. Callers must therefore look at failed before using a non-null result.
        if (ZEXconfig_iface_sub_desc_to_parent_desc(&e.iface, &pd) != 1) return failed = true;
        return !ZEXconfig_iface_desc_cmp(&pd, &parent);
    });
}

int check_zone_in_vrf(void *root, const char *name, const std::string &zone, const char *vrf, bool at_start,
                      ZEXobject_error_description *err) {
    // Picks the writer once, so that both refusals below go to the same place in the record.
    const zex::err::Put say = at_start ? zex::err::write : zex::err::append;
    auto &zones = static_cast<ZEXconfig_root_t *>(root)->security.zones;
    const int i = ZEXconfig_security_zones_search(&zones, zone.c_str(), root, nullptr);
    if (i < 0) return say(err, "check %s 'security-zone': specified security zone '%s' does not exist", name, zone.c_str()), -1;
    // The length is bounded by the field, so a name that fills it without a terminator is still
    // read within its bounds.
    const std::string zvrf = text_of(zones.element[i].vrf_instance, sizeof zones.element[i].vrf_instance, sizeof zones.element[i].vrf_instance);
    if (lh_netns_eq(zvrf.c_str(), vrf)) return 0;
    // The wording depends on the interface's VRF. For a zone in VRF "red", an interface in the
    // default VRF reads "is included in the VRF 'red'", while one in "blue" reads "does not exist
    // in the VRF 'blue'".
    const bool global = lh_netns_is_default(vrf);
    return say(err, "check %s 'security-zone': specified security zone '%s' %s in the VRF '%s'", name, zone.c_str(),
               global ? "is included" : "does not exist", global ? zvrf.c_str() : vrf), -1;
}

const ZEXconfig_ike_gateway_t *ike_gateway_assigning(const void *root, const ZEXconfig_iface_desc_t &d) {
    const ZEXconfig_ike_gateways_t &gws = static_cast<const ZEXconfig_root_t *>(root)->security.ike.gateways;
    const auto slot = [&gws](size_t i) { return gws.gateways[i]; };
    for (const ZEXconfig_ike_gateway_t *g : zex::core::slots(ZEXCONFIG_IKE_GATEWAYS_CNT, slot)) {
        // This ends the walk instead of skipping the slot, so the answer relies on gateways
        // filling the slots from 0 without a hole.
        if (!ZEXobject_in_use(g)) return nullptr;
        if (!ZEXconfig_iface_desc_cmp(&g->assign_interface, &d)) return g;
    }
    return nullptr;
}

int check_shutdown_ike(const void *root, const ZEXconfig_iface_desc_t &d, const char *name, bool at_start,
                       ZEXobject_error_description *err) {
    const ZEXconfig_ike_gateway_t *g = ike_gateway_assigning(root, d);
    if (!g) return 0;
    return (at_start ? zex::err::write : zex::err::append)(err, "check shutdown: Interface '%s' used on IKE gateway '%s' as local interface", name,
                     text_of(g->name, sizeof g->name, sizeof g->name).c_str()), -1;
}

int routes_via(void *root, const ZEXconfig_iface_desc_t &d) {
    const auto *routes = static_cast<const ZEXconfig_routing_static_routes_t *>(static_routes_of(root));
    const ZEXobject_units_set *units = ZEXconfig_iface_desc_to_units_set_static(&d);
    // An interface without a units set is matched against routes on every unit.
    const unsigned set = units ? *units : ZEXOBJECT_UNITS_SET_ALL;
    int n = 0;
    for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_STATIC_ROUTES_CNT; ++i) {
        const ZEXconfig_routing_static_route_t *r = routes->routes[i];
        // The range test must come before the shift, which is undefined for a count as wide as the
        // type. With set 5 (units 0 and 2), a route on unit 1 gives 5 & 2 = 0 and is not counted.
        if (ZEXobject_in_use(r) && r->unit <= ZEXOBJECT_MAX_UNITS && (set & (1u << r->unit)) && !ZEXconfig_iface_desc_cmp(&r->nexthop.iface, &d)) ++n;
    }
    return n;
}

bool multipath_via(void *root, const ZEXconfig_iface_desc_t &d) {
    // A negative answer reads as no next hop, just as 0 does.
    return ZEXconfig_routing_static_multipath_routes_has_nh_desc(multipath_routes_of(root), &d) > 0;
}

const char *nat_ruleset_on(void *root, const ZEXconfig_iface_desc_t &d, bool destination) {
    const ZEXconfig_nat_t &nat = static_cast<ZEXconfig_root_t *>(root)->nat;
    if (destination) {
        const int i = ZEXconfig_search_nat_destination_ruleset_by_interface(&nat.destination.rulesets, &d);
        // The name belongs to the ruleset in the root, so it should not be held across a change to
        // that ruleset.
        return i < 0 ? nullptr : nat.destination.rulesets.element[i]->name;
    }
    const int i = ZEXconfig_search_nat_source_ruleset_by_interface(&nat.source.rulesets, &d);
    return i < 0 ? nullptr : nat.source.rulesets.element[i]->name;
}

const char *service_user_of(void *root, const ZEXconfig_iface_desc_t &d, int *row) {
    auto *r = static_cast<ZEXconfig_root_t *>(root);
    // The order of the rows is part of the result: the first match wins and its index is what row
    // receives.
    const struct {
        int (*search)(const void *, const ZEXconfig_iface_desc_t *);
        const void *list;
        const char *what;
    } users[] = {
        {ZEXconfig_bras_global_brases_search_by_desc, &r->bras_global, "used in BRAS"},
        {ZEXconfig_access_radius_servers_search_by_desc, &r->access.radius_servers,
         "used in RADIUS server(s)"},
        {ZEXconfig_snmp_sinks_search_by_desc, snmp_sinks_of(root), "used in snmp-server host(s)"},
    };
    // The bound is written out, so a service added to the table needs it raised as well.
    for (int i = 0; i < 3; ++i)
        if (users[i].search(users[i].list, &d) >= 0) {
            // Written on a match only; when null is returned, row keeps what the caller put there.
            if (row) *row = i;
            return users[i].what;
        }
    return nullptr;
}

bool track_exists(void *root, uint32_t id) {
    // Only an answer of exactly 1 counts as existing; any other value reads as no track.
    return ZEXconfig_tracking_track_is_exists(&static_cast<ZEXconfig_root_t *>(root)->tracking.tracks, id) == 1;
}

}  // namespace zex::iface
