// The MPLS node and LDP: the LDP settings with their timer and router-id
// warnings, the advertisement object group, the neighbours with the BFD rule
// and the IPv4 address family with the transport-address rules.
#include <cctype>
#include <string>

#include "mpls_internal.hpp"
#include "zexconfig/address_validators.h"
#include "zexconfig/ip.h"
#include "zexconfig/objects.h"
#include "zexconfig/routing_core.h"

using namespace zex::mpls;

namespace {

constexpr uint32_t kKeepalive = 180, kHelloHold = 15, kHelloInterval = 5, kTargetedHold = 45, kTargetedInterval = 5;
constexpr uint32_t kUnsetTimer = 0xFFFFFFFFu;

// ---- descriptors ---------------------------------------------------------------

constexpr zex::AttrDecl kLdpAttrs[] = {
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(Ldp, advertisements_object_group), "advertisements-object-group")
        .with_check(ZEXconfig_check_mpls_ldp_advertisements_object_group).reference(),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Ldp, enable), "enable").element_switch(),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Ldp, expnull_announce), "expnull-announce"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Ldp, hello_holdtime), "hello-holdtime").with_check(ZEXconfig_check_mpls_ldp_hello_holdtime),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Ldp, hello_interval), "hello-interval").with_check(ZEXconfig_check_mpls_ldp_hello_interval),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Ldp, keepalive), "keepalive").with_check(ZEXconfig_check_mpls_ldp_keepalive),
    zex::attr(ZEXOBJ_T_IP_SOURCE, ZEX_FIELD(Ldp, router_id), "router-id").with_check(ZEXconfig_check_mpls_ldp_router_id),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Ldp, targeted_hello_holdtime), "targeted-hello-holdtime")
        .with_check(ZEXconfig_check_mpls_ldp_targeted_hello_holdtime),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Ldp, targeted_hello_interval), "targeted-hello-interval")
        .with_check(ZEXconfig_check_mpls_ldp_targeted_hello_interval),
};
constexpr zex::ChildDecl kLdpChildren[] = {
    zex::child(ZEX_FIELD(Ldp, af_ipv4), "af-ipv4", ZEXconfig_mpls_ldp_af_ipv4_reflection_init),
    zex::child(ZEX_FIELD(Ldp, neighbors), "neighbors", ZEXconfig_mpls_ldp_neighbors_reflection_init),
};
constexpr zex::NodeDecl kLdpDecl = zex::map("mpls_ldp_ref_init", kLdpAttrs, kLdpChildren);

constexpr zex::ChildDecl kMplsChildren[] = {
    zex::child(ZEX_FIELD(Mpls, ldp), "ldp", ZEXconfig_mpls_ldp_reflection_init),
    zex::child(ZEX_FIELD(Mpls, l2vpn), "l2vpn", ZEXconfig_mpls_l2vpn_reflection_init),
};
constexpr zex::NodeDecl kMplsDecl = zex::map("mpls_ref_init", {}, kMplsChildren);

constexpr zex::AttrDecl kNeighborAttrs[] = {
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Neighbor, bfd_enable), "bfd-enable"),
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Neighbor, description), "description"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Neighbor, keepalive), "keepalive").dflt(kUnsetTimer)
        .with_check(ZEXconfig_check_mpls_ldp_neighbor_keepalive),
    zex::attr(ZEXOBJ_T_PASSWORD, ZEX_FIELD(Neighbor, password), "password"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Neighbor, targeted_enable), "targeted-enable"),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Neighbor, targeted_hello_holdtime), "targeted-hello-holdtime").dflt(kUnsetTimer)
        .with_check(ZEXconfig_check_mpls_ldp_neighbor_targeted_hello_holdtime),
    zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(Neighbor, targeted_hello_interval), "targeted-hello-interval").dflt(kUnsetTimer)
        .with_check(ZEXconfig_check_mpls_ldp_neighbor_targeted_hello_interval),
};
constexpr zex::NodeDecl kNeighborDecl = zex::leaf("mpls_ldp_neighbor_ref_init", kNeighborAttrs);
constexpr zex::NodeDecl kNeighborsDecl = zex::list(
    "mpls_ldp_neighbors_ref_init", ZEXobject_kind_list, ZEXCONFIG_MPLS_LDP_NEIGHBORS_CNT,
    zex::ElementDecl{sizeof(Neighbor), ZEXconfig_mpls_ldp_neighbor_reflection_init, ZEXconfig_mpls_ldp_neighbor_name_get,
                     ZEXconfig_mpls_ldp_neighbor_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_mpls_ldp_neighbors_names_get, .search = ZEXconfig_mpls_ldp_neighbors_search,
                   .create = ZEXconfig_mpls_ldp_neighbors_create, .alloc = ZEXconfig_mpls_ldp_neighbors_alloc});

constexpr zex::AttrDecl kAfAttrs[] = {
    zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(AfIpv4, prefix_list), "prefix-list").with_check(ZEXconfig_check_mpls_ldp_af_ipv4_prefix_list).reference(),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(AfIpv4, targeted_accept), "targeted-accept"),
    zex::attr(ZEXOBJ_T_IP_ADDRESS, ZEX_FIELD(AfIpv4, transport_address), "transport-address")
        .with_check(ZEXconfig_check_mpls_ldp_af_ipv4_transport_address),
};
constexpr zex::NodeDecl kAfDecl = zex::leaf("mpls_ldp_af_ipv4_ref_init", kAfAttrs);

// ---- helpers ----------------------------------------------------------------------

// The argument rules of the timer checks: null pointers are programming
// errors; an absent value takes `initial` (the attribute is being removed).
bool timer_value(const char *fn, int line, void *root, void *o, const void *ptr, uint32_t size,
                 ZEXobject_error_description *err, uint32_t initial, int32_t &out) {
    if (!given(fn, line, {{root, "root"}, {o, "o"}, {err, "err"}})) return false;
    const int go = value_rule(fn, line, ptr, size);
    if (go < 0) return false;
    uint32_t v = initial;
    if (go > 0) memcpy(&v, ptr, size < sizeof v ? size : sizeof v);
    out = static_cast<int32_t>(v);
    return true;
}

// A hold time and its interval, one of them new: the warning when the hold
// time is the smaller.
int hold_pair(const char *fn, int line, void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err,
              bool new_is_hold, uint32_t initial, uint32_t current_other, const char *prefix) {
    int32_t v;
    if (!timer_value(fn, line, root, o, ptr, size, err, initial, v)) return -1;
    const int32_t other = static_cast<int32_t>(current_other);
    const int32_t hold = new_is_hold ? v : other, interval = new_is_hold ? other : v;
    return ZEXconfig_mpls_ldp_is_hello_holdtime_less(&hold, &interval, prefix, err);
}

Ldp *ldp_of(void *o) { return static_cast<Ldp *>(o); }

// A timer of a neighbour, or the LDP node's while the neighbour's is unset.
uint32_t effective(uint32_t own, uint32_t global) { return own == kUnsetTimer ? global : own; }

int neighbor_hold_pair(const char *fn, int line, void *root, void *o, const void *ptr, uint32_t size,
                       ZEXobject_error_description *err, bool new_is_hold) {
    if (!given(fn, line, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const auto *n = static_cast<const Neighbor *>(o);
    const Ldp &ldp = as_root(root)->mpls.ldp;
    const uint32_t other = new_is_hold ? effective(ZEX_U32(n->targeted_hello_interval), ZEX_U32(ldp.targeted_hello_interval))
                                       : effective(ZEX_U32(n->targeted_hello_holdtime), ZEX_U32(ldp.targeted_hello_holdtime));
    char prefix[64];
    snprintf(prefix, sizeof prefix, "check mpls ldp neighbor '%.*s':", static_cast<int>(sizeof n->name), n->name);
    return hold_pair(fn, line, root, o, ptr, size, err, new_is_hold, new_is_hold ? kTargetedHold : kTargetedInterval, other,
                     prefix);
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(mpls, kMplsDecl)
ZEX_REFLECTION_INIT(mpls_ldp, kLdpDecl)
ZEX_REFLECTION_INIT(mpls_ldp_neighbors, kNeighborsDecl)
ZEX_REFLECTION_INIT(mpls_ldp_neighbor, kNeighborDecl)
ZEX_REFLECTION_INIT(mpls_ldp_af_ipv4, kAfDecl)

// ---- MPLS node -----------------------------------------------------------------------
void ZEXconfig_init_mpls(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__mpls, ZEXconfig_mpls_reflection_init, __func__, __LINE__)) return;
    auto *m = static_cast<Mpls *>(o);
    ZEXconfig_init_mpls_ldp(&m->ldp, m);
    ZEXconfig_init_mpls_l2vpn(&m->l2vpn, m);
}
int ZEXconfig_mpls_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    return reinit(o, root, err, ZEXconfig_type__mpls, ZEXconfig_init_mpls, __func__, __LINE__);
}
int ZEXconfig_check_mpls(ZEXconfigs *cfgs, ZEXconfig_mpls_t *mpls, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {mpls, "cfg"}, {err, "err"}})) return -1;
    if (ZEXconfig_check_mpls_ldp(cfgs, &mpls->ldp, err) != 0) return -1;
    return ZEXconfig_check_mpls_l2vpn(cfgs, &mpls->l2vpn, err) != 0 ? -1 : 0;
}

// ---- LDP node ------------------------------------------------------------------------
void ZEXconfig_init_mpls_ldp(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__mpls_ldp, ZEXconfig_mpls_ldp_reflection_init, __func__, __LINE__)) return;
    Ldp *l = ldp_of(o);
    l->expnull_announce = 0;
    ZEXconfig_init_ip_source(&l->router_id);
    ZEXconfig_init_mpls_ldp_af_ipv4(&l->af_ipv4, l);
    ZEXconfig_init_mpls_ldp_neighbors(&l->neighbors, l);
    ZEX_SET_U32(l->keepalive, kKeepalive);
    ZEX_SET_U32(l->hello_holdtime, kHelloHold);
    ZEX_SET_U32(l->hello_interval, kHelloInterval);
    ZEX_SET_U32(l->targeted_hello_holdtime, kTargetedHold);
    ZEX_SET_U32(l->targeted_hello_interval, kTargetedInterval);
    memset(l->advertisements_object_group, 0, sizeof l->advertisements_object_group);
    l->enable = 0;
}
int ZEXconfig_mpls_ldp_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reinit(o, root, err, ZEXconfig_type__mpls_ldp, ZEXconfig_init_mpls_ldp, __func__, __LINE__);
}

int ZEXconfig_check_mpls_ldp(ZEXconfigs *cfgs, ZEXconfig_mpls_ldp_t *ldp, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {ldp, "cfg"}, {err, "err"}})) return -1;
    if (!ldp->enable) return 0;
    if (ZEXconfig_check_mpls_ldp_neighbors(cfgs, &ldp->neighbors, err) != 0) return -1;
    if (ZEXconfig_check_mpls_ldp_af_ipv4(cfgs, &ldp->af_ipv4, err) != 0) return -1;
    if (ZEXconfig_check_mpls_ldp_advertisements(cfgs, ldp, err) != 0) return -1;
    if (!zex::err::append(err, "check process MPLS LDP: ")) return zex::null_line(__func__, __LINE__, "(err)->end", -1);
    if (ZEXconfig_routing_check_router_id(&cfgs->candidate, ldp, &ldp->router_id, "", err) != 0) return -1;
    ZEXobject_error_description_clear(err);
    const Ldp &run = cfgs->running.mpls.ldp;
    if (run.enable == 1 && !ZEXconfig_ip_source_eq(&run.router_id, &ldp->router_id)) {
        const network_ip_address_t ta = address_of(run.af_ipv4.transport_address);
        if (network_ip_address_is_valid(&ta))
            ZEX_MPLS_WARN("'MPLS LDP': Change of router-id will be applied after execution of 'clear mpls ldp' command.");
    }
    return 0;
}

int ZEXconfig_check_mpls_ldp_advertisements(ZEXconfigs *cfgs, ZEXconfig_mpls_ldp_t *ldp, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {ldp, "cfg"}, {err, "err"}})) return -1;
    Ldp &cand = cfgs->candidate.mpls.ldp;
    if (!cand.advertisements_object_group[0]) return 0;
    char name[sizeof cand.advertisements_object_group];
    zex::og::copy_cut(name, cand.advertisements_object_group);
    return ZEXconfig_check_mpls_ldp_advertisements_object_group(&cfgs->candidate, &cand, name, sizeof name, err) != 0 ? -1 : 0;
}

int ZEXconfig_check_mpls_ldp_advertisements_object_group(void *root, void *o, const void *ptr, uint32_t size,
                                                         ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const int go = value_rule(__func__, __LINE__, ptr, size);
    if (go <= 0) return go;
    const Ldp *l = ldp_of(o);
    char name[32];
    zex::og::copy_cut(name, static_cast<const char *>(ptr));
    if (l->af_ipv4.prefix_list[0]) return zex::err::write(err, "check mpls ldp: unset 'prefix-list' first"), -1;
    void *g = ZEXconfig_object_group_networks_search_network_by_name(&as_root(root)->object_group.networks, name, root);
    if (!g) return zex::err::write(err, "check mpls ldp: object-group network %s does not exist", name), -1;
    const ZEXobject_units_set *units = ZEXconfig_get_active_units_set(root);
    if (!zex::given(__func__, __LINE__, {{units, "root"}})) return -1;
    struct Version {
        uint32_t version;
        const char *fmt;
    };
    for (const Version v : {Version{1, "check mpls ldp: specified object group '%s' contains ip address range"},
                            Version{2, "check mpls ldp: specified object group '%s' contains ipv6 address range"}}) {
        ZEXobject_units_set where = 0;
        const int no_range = ZEXconfig_og_network_no_iprange_exist(units, g, v.version, &where);
        if (no_range < 0) return ZEXlog_is_eq(__func__, __LINE__, "is_noexist", no_range, -1), -1;
        if (no_range == 0) {
            zex::err::append(err, v.fmt, name);
            ZEXobject_error_description_add_units(err, &where);
            return -1;
        }
    }
    return 0;
}

int ZEXconfig_mpls_ldp_is_default(ZEXconfigs *cfgs, ZEXconfig_mpls_ldp_t *ldp, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {ldp, "cfg"}, {err, "err"}})) return -1;
    const int differs =
        ZEXobject_need_to_apply_check_all_units(ldp, &cfgs->default_root.mpls.ldp, &cfgs->candidate, &cfgs->default_root);
    uint8_t mpls_on = 0, ldp_on = 0;
    if (ZEXconfig_check_mpls_ldp_candidate_interfaces(cfgs, &mpls_on, &ldp_on) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_check_mpls_ldp_candidate_interfaces failed", __func__);
        return -1;
    }
    return differs == 0 && !ldp_on ? 1 : 0;
}

int ZEXconfig_check_mpls_ldp_candidate_interfaces(ZEXconfigs *cfgs, uint8_t *is_mpls_ifaces_active,
                                                  uint8_t *is_ldp_ifaces_active) {
    if (!given(__func__, __LINE__,
               {{cfgs, "data"}, {is_mpls_ifaces_active, "is_mpls_ifaces_active"}, {is_ldp_ifaces_active, "is_ldp_ifaces_active"}}))
        return -1;
    const ZEXconfig_ip_ifaces_t &ifaces = cfgs->candidate.ip_interfaces.ifaces;
    for (const ZEXconfig_ip_iface_t *e : zex::core::set_slots(ifaces)) {
        if (!ZEXobject_in_use(e)) continue;
        if (e->mpls_enable) *is_mpls_ifaces_active = 1;
        if (e->ldp_enable) *is_ldp_ifaces_active = 1;
    }
    return 0;
}

int ZEXconfig_mpls_ldp_is_hello_holdtime_less(const int32_t *holdtime, const int32_t *interval, const char *prefix,
                                              ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{holdtime, "holdtime"}, {interval, "interval"}, {prefix, "check_prefix"}, {err, "err"}}))
        return -1;
    if (*holdtime < *interval)
        ZEX_MPLS_WARN("%s discovery holdtime value is less than discovery interval value ('%d' < '%d').", prefix, *holdtime,
                      *interval);
    return 0;
}

int ZEXconfig_routing_pl_check_if_used_ldp(const void *ldp, const char *name, ZEXobject_error_description *err,
                                           uint32_t ip_version) {
    if (!given(__func__, __LINE__, {{ldp, "ldp"}, {name, "pl_name"}, {err, "err"}})) return -1;
    if (!network_ip_version_is_ip4(ip_version)) return 0;
    if (!zex::og::same(static_cast<const Ldp *>(ldp)->af_ipv4.prefix_list, name)) return 0;
    zex::err::write(err, "cannot delete '%s', it is used by LDP for assign labels to specific prefixes", name);
    return 1;
}

int ZEXconfig_check_mpls_ldp_keepalive(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    int32_t v;
    if (!timer_value(__func__, __LINE__, root, o, ptr, size, err, kKeepalive, v)) return -1;
    if (static_cast<uint32_t>(v) != ZEX_U32(ldp_of(o)->keepalive))
        ZEX_MPLS_WARN("Previously established sessions will be dropped after applying the configuration due to keepalive change.");
    return 0;
}
int ZEXconfig_check_mpls_ldp_router_id(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const int go = value_rule(__func__, __LINE__, ptr, size);
    if (go <= 0) return go;
    const Ldp *l = ldp_of(o);
    if (l->enable != 1) return 0;
    const network_ip_address_t ta = address_of(l->af_ipv4.transport_address);
    if (!ZEXconfig_ip_source_eq(ptr, &l->router_id) && !network_ip_address_is_valid(&ta))
        ZEX_MPLS_WARN("'MPLS LDP': Previously established sessions will be dropped after applying the configuration due to "
                      "router-id change because transport-address inherited from router-id.");
    return 0;
}
int ZEXconfig_check_mpls_ldp_hello_holdtime(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return hold_pair(__func__, __LINE__, root, o, ptr, size, err, true, kHelloHold, o ? ZEX_U32(ldp_of(o)->hello_interval) : 0,
                     "check mpls ldp:");
}
int ZEXconfig_check_mpls_ldp_hello_interval(void *root, void *o, const void *ptr, uint32_t size, ZEXobject_error_description *err) {
    return hold_pair(__func__, __LINE__, root, o, ptr, size, err, false, kHelloInterval, o ? ZEX_U32(ldp_of(o)->hello_holdtime) : 0,
                     "check mpls ldp:");
}
int ZEXconfig_check_mpls_ldp_targeted_hello_holdtime(void *root, void *o, const void *ptr, uint32_t size,
                                                     ZEXobject_error_description *err) {
    return hold_pair(__func__, __LINE__, root, o, ptr, size, err, true, kTargetedHold,
                     o ? ZEX_U32(ldp_of(o)->targeted_hello_interval) : 0, "check mpls ldp: targeted-hello");
}
int ZEXconfig_check_mpls_ldp_targeted_hello_interval(void *root, void *o, const void *ptr, uint32_t size,
                                                     ZEXobject_error_description *err) {
    return hold_pair(__func__, __LINE__, root, o, ptr, size, err, false, kTargetedInterval,
                     o ? ZEX_U32(ldp_of(o)->targeted_hello_holdtime) : 0, "check mpls ldp: targeted-hello");
}

// ---- LDP neighbours ----------------------------------------------------------------------
void ZEXconfig_init_mpls_ldp_neighbors(void *o, void *parent) {
    init_list<Neighbors>(o, parent, ZEXconfig_type__mpls_ldp_neighbors, ZEXconfig_mpls_ldp_neighbors_reflection_init, ZEXconfig_init_mpls_ldp_neighbor, __func__, __LINE__);
}
int ZEXconfig_mpls_ldp_neighbors_alloc(void *list, const char *name, void *root, ZEXobject_error_description *) {
    return alloc_slot<Neighbors>(list, name, root, __func__, __LINE__);
}
int ZEXconfig_mpls_ldp_neighbors_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return zex::og::take_inline<Neighbors>(list, name, root, err, "Maximum number of neighbors: %d, delete some first", __func__,
                                           __LINE__);
}
int ZEXconfig_mpls_ldp_neighbors_search(void *list, const char *name, void *, ZEXobject_error_description *) {
    if (!given(__func__, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    return zex::og::find(static_cast<const Neighbors *>(list), [&](const Neighbor &n) { return zex::og::same(n.name, name); });
}
int ZEXconfig_mpls_ldp_neighbors_names_get(void *root, void *list, const char *, char **buffer, uint32_t *size, uint32_t *used) {
    if (!given(__func__, __LINE__, {{root, "root"}, {list, "o"}, {buffer, "buffer"}, {size, "size"}, {used, "used"}})) return -1;
    for (const Neighbor &n : static_cast<const Neighbors *>(list)->element) {
        if (!ZEXobject_in_use(&n)) continue;
        char name[sizeof n.name];
        zex::og::copy_cut(name, n.name);
        ZEXconfig_buffer_add(buffer, size, used, name);
    }
    return 0;
}
int ZEXconfig_check_mpls_ldp_neighbors(ZEXconfigs *cfgs, ZEXconfig_mpls_ldp_neighbors_t *list, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {list, "cfg"}, {err, "err"}})) return -1;
    for (Neighbor &n : list->element)
        if (ZEXobject_in_use(&n) && ZEXconfig_check_mpls_ldp_neighbor(cfgs, &n, err) != 0) return -1;
    return 0;
}
void ZEXconfig_init_mpls_ldp_neighbor(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__mpls_ldp_neighbor, ZEXconfig_mpls_ldp_neighbor_reflection_init, __func__,
                          __LINE__, false))
        return;
    auto *n = static_cast<Neighbor *>(o);
    memset(n->name, 0, sizeof n->name);
    memset(n->description, 0, sizeof n->description);
    n->targeted_enable = 0;
    ZEXconfig_init_password(&n->password);
    ZEX_SET_U32(n->keepalive, kUnsetTimer);
    ZEX_SET_U32(n->targeted_hello_holdtime, kUnsetTimer);
    ZEX_SET_U32(n->targeted_hello_interval, kUnsetTimer);
    n->bfd_enable = 0;
}
int ZEXconfig_mpls_ldp_neighbor_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    if (!given(__func__, __LINE__, {{o, "o"}, {root, "root"}, {err, "err"}})) return -1;
    return reinit(o, root, err, ZEXconfig_type__mpls_ldp_neighbor, ZEXconfig_init_mpls_ldp_neighbor, __func__, __LINE__);
}
int ZEXconfig_check_mpls_ldp_neighbor(ZEXconfigs *cfgs, ZEXconfig_mpls_ldp_neighbor_t *n, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {n, "cfg"}, {err, "err"}})) return -1;
    if (!n->bfd_enable || n->targeted_enable) return 0;
    if (!zex::err::append(err, "Only the target LDP neighbor can have BFD tracking"))
        zex::null_line(__func__, __LINE__, "(err)->end");
    return -1;
}
const char *ZEXconfig_mpls_ldp_neighbor_name_get(const void *o) {
    if (!given(__func__, __LINE__, {{o, "o"}})) return nullptr;
    char *b = name_buffer<Neighbor, 16>();
    const auto *n = static_cast<const Neighbor *>(o);
    const size_t len = strnlen(n->name, sizeof n->name);
    if (len >= sizeof n->name) {
        ZEX_LOG_ERR("<%s> invalid neighbor name: '%.*s'", __func__, static_cast<int>(sizeof n->name), n->name);
        return nullptr;
    }
    memcpy(b, n->name, len + 1);
    return b;
}
// A first word longer than the field is refused, not cut, so that two
// different keys never name one neighbour.
int ZEXconfig_mpls_ldp_neighbor_name_set(void *o, const char *name) {
    if (!given(__func__, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    auto *n = static_cast<Neighbor *>(o);
    char word[sizeof n->name];
    const char *p = name;
    if (!next_word(p, word, sizeof word)) {
        ZEX_LOG_ERR("<%s> invalid neighbor name: '%s'", __func__, name);
        return -1;
    }
    zex::og::copy_cut(n->name, word);
    return 0;
}
int ZEXconfig_check_mpls_ldp_neighbor_keepalive(void *root, void *o, const void *ptr, uint32_t size,
                                                ZEXobject_error_description *err) {
    int32_t v;
    if (!timer_value(__func__, __LINE__, root, o, ptr, size, err, kKeepalive, v)) return -1;
    const auto *n = static_cast<const Neighbor *>(o);
    if (static_cast<uint32_t>(v) != ZEX_U32(n->keepalive))
        ZEX_MPLS_WARN("Previously established session with neighbor %.*s will be dropped after applying the configuration due "
                      "to keepalive change.",
                      static_cast<int>(sizeof n->name), n->name);
    return 0;
}
int ZEXconfig_check_mpls_ldp_neighbor_targeted_hello_holdtime(void *root, void *o, const void *ptr, uint32_t size,
                                                              ZEXobject_error_description *err) {
    return neighbor_hold_pair(__func__, __LINE__, root, o, ptr, size, err, true);
}
int ZEXconfig_check_mpls_ldp_neighbor_targeted_hello_interval(void *root, void *o, const void *ptr, uint32_t size,
                                                              ZEXobject_error_description *err) {
    return neighbor_hold_pair(__func__, __LINE__, root, o, ptr, size, err, false);
}

// ---- LDP IPv4 address family ----------------------------------------------------------------
void ZEXconfig_init_mpls_ldp_af_ipv4(void *o, void *parent) {
    if (!zex::init_header(o, parent, ZEXconfig_type__mpls_ldp_af_ipv4, ZEXconfig_mpls_ldp_af_ipv4_reflection_init, __func__,
                          __LINE__))
        return;
    auto *af = static_cast<AfIpv4 *>(o);
    af->targeted_accept = 0;
    network_ip_address_t a;
    network_ip_address_init(&a);
    memcpy(&af->transport_address, &a, sizeof a);
    memset(af->prefix_list, 0, sizeof af->prefix_list);
}
int ZEXconfig_mpls_ldp_af_ipv4_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return reinit(o, root, err, ZEXconfig_type__mpls_ldp_af_ipv4, ZEXconfig_init_mpls_ldp_af_ipv4, __func__, __LINE__);
}
int ZEXconfig_check_mpls_ldp_af_ipv4(ZEXconfigs *cfgs, ZEXconfig_mpls_ldp_af_ipv4_t *af, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {af, "cfg"}, {err, "err"}})) return -1;
    if (ZEXconfig_check_mpls_ldp_af_ipv4_transport_address_correctness(cfgs, af, err) != 0) return -1;
    if (!af->prefix_list[0]) return 0;
    char name[sizeof af->prefix_list];
    zex::og::copy_cut(name, af->prefix_list);
    return ZEXconfig_check_mpls_ldp_af_ipv4_prefix_list(&cfgs->candidate, af, name, sizeof name, err) != 0 ? -1 : 0;
}
int ZEXconfig_check_mpls_ldp_af_ipv4_transport_address_correctness(ZEXconfigs *cfgs, ZEXconfig_mpls_ldp_af_ipv4_t *af,
                                                                   ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{cfgs, "data"}, {af, "cfg"}, {err, "err"}})) return -1;
    ZEXconfig_root_t &cand = cfgs->candidate;
    if (ZEXconfig_mpls_ldp_is_default(cfgs, &cand.mpls.ldp, err) == 1 &&
        ZEXconfig_mpls_l2vpn_is_default(cfgs, &cand.mpls.l2vpn, err) == 1)
        return 0;
    const network_ip_address_t own = address_of(af->transport_address);
    const network_ip_address_t unset = address_of(cfgs->default_root.mpls.ldp.af_ipv4.transport_address);
    if (network_ip_address_cmp(&own, &unset) != 0) return 0;
    zex::err::append(err, "check mpls ldp af ipv4: 'transport-address' is not set and 'router-id' cannot be used as "
                          "'transport-address' because:\n\t");
    const Ldp &ldp = cand.mpls.ldp;
    if (ZEXconfig_ip_source_is_default(&ldp.router_id)) return zex::err::append(err, "'router_id' is not set"), -1;
    if (ZEXconfig_ip_source_call_addr_handler(ZEXobject_get_all_units_set(), &cand, &ldp.router_id, 1, err,
                                              check_ip_source_handler, err) != 0)
        return -1;
    ZEXobject_error_description_clear(err);
    return 0;
}
int check_addr_as_transport_address(const network_ip_address_t *addr, ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{addr, "addr"}, {err, "err"}})) return -1;
    const network_ip_address_t a = address_of(*addr);
    if (!network_ip_address_is_valid(&a)) {
        ZEX_LOG_ERR("<%s> address is invalid", __func__);
        return -1;
    }
    const char *why = network_ip_address_is_reserved(&a)       ? "transport address cannot be reserved address"
                      : network_ip_address_is_mcast(&a)        ? "transport address cannot be multicast address"
                      : network_ip_address_is_bcast(&a)        ? "transport address cannot be global broadcast address"
                      : network_ip_address_is_experimental(&a) ? "transport address cannot be IP class E address"
                                                               : nullptr;
    if (!why) return 0;
    if (!zex::err::append(err, "%s", why)) zex::null_line(__func__, __LINE__, "(err)->end");
    return -1;
}
int32_t check_ip_source_handler(void *ctx, const network_ip_address_t *addr, uint32_t unit) {
    auto *err = static_cast<ZEXobject_error_description *>(ctx);
    if (!given(__func__, __LINE__, {{err, "err"}, {addr, "addr"}})) return -1;
    ZEXobject_error_description reason{};
    ZEXobject_error_description_clear(&reason);
    if (check_addr_as_transport_address(addr, &reason) == 0) return 0;
    if (!reason.text[0]) {
        ZEX_LOG_ERR("<%s> check_addr_as_transport_address failed", __func__);
        return -1;
    }
    const network_ip_address_t a = address_of(*addr);
    if (!zex::err::append(err, "Address %s", network_ip_stringize_address_static(&a)))
        return zex::null_line(__func__, __LINE__, "(err)->end", -1);
    const ZEXobject_units_set units = unit < 8 ? static_cast<ZEXobject_units_set>(1u << unit) : 0;
    ZEXobject_error_description_add_units(err, &units);
    if (!zex::err::append(err, " is invalid, %s", reason.text)) zex::null_line(__func__, __LINE__, "(err)->end");
    return -1;
}
int ZEXconfig_check_mpls_ldp_af_ipv4_transport_address(void *root, void *o, const void *ptr, uint32_t size,
                                                       ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const auto *af = static_cast<const AfIpv4 *>(o);
    const network_ip_address_t current = address_of(af->transport_address);
    if (ptr) {
        if (!size) return ZEXlog_is_eq(__func__, __LINE__, "size", size, 0), -1;
        network_ip_address_t a;
        network_ip_address_init(&a);
        memcpy(&a, ptr, size < sizeof a ? size : sizeof a);
        if (!network_ip_address_is_valid(&a))
            return zex::err::write(err, "check mpls ldp af ipv4: 'transport-address' is invalid IP address"), -1;
        zex::err::append(err, "check mpls ldp af ipv4: ");
        if (check_addr_as_transport_address(&a, err) != 0) return -1;
        ZEXobject_error_description_clear(err);
        if (network_ip_address_eq(&a, &current)) return 0;
    } else {
        if (size) return zex::null_line(__func__, __LINE__, "ptr", -1);
        if (!network_ip_address_is_valid(&current)) return 0;
    }
    ZEX_MPLS_WARN("'MPLS LDP': Previously established sessions will be dropped after applying the configuration due to "
                  "transport-address change.");
    return 0;
}
int ZEXconfig_check_mpls_ldp_af_ipv4_prefix_list(void *root, void *o, const void *ptr, uint32_t size,
                                                 ZEXobject_error_description *err) {
    if (!given(__func__, __LINE__, {{root, "root"}, {o, "o"}, {err, "err"}})) return -1;
    const int go = value_rule(__func__, __LINE__, ptr, size);
    if (go <= 0) return go;
    const auto *af = static_cast<const AfIpv4 *>(o);
    const auto *ldp = static_cast<const Ldp *>(af->hdr.parent);
    if (!zex::given(__func__, __LINE__, {{ldp, "ldp"}})) return -1;
    if (ldp->advertisements_object_group[0])
        return zex::err::write(err, "check mpls ldp af ipv4: unset 'advertise-labels' first"), -1;
    char name[32];
    zex::og::copy_cut(name, static_cast<const char *>(ptr));
    if (ZEXconfig_routing_pls_search(&as_root(root)->routing.pls, name, root) < 0)
        return zex::err::write(err, "check mpls ldp af ipv4: specified prefix-list '%s' does not exist", name), -1;
    return 0;
}

}  // extern "C"

namespace zex::mpls {

bool next_word(const char *&p, char *out, size_t size) {
    while (*p && isspace(static_cast<unsigned char>(*p))) ++p;
    const char *b = p;
    while (*p && !isspace(static_cast<unsigned char>(*p))) ++p;
    const size_t n = static_cast<size_t>(p - b);
    if (n == 0 || n >= size) return false;
    memcpy(out, b, n);
    out[n] = 0;
    return true;
}

bool pw_iface_name(const ZEXconfig_iface_desc_t &d, char (&buf)[30], const char *fn) {
    const ZEXconfig_iface_desc_t copy = desc_of(d);
    if (ZEXconfig_iface_desc_to_pw_name(&copy, 1, buf, sizeof buf) == 0) return true;
    ZEX_LOG_ERR("<%s> ZEXconfig_iface_desc_to_pw_name failed", fn);
    return false;
}

}  // namespace zex::mpls
