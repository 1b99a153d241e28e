// The WAN trees "wan" (IPv4) and "ipv6_wan" (IPv6): 50 numbered rules, each
// with its outbound interfaces, and 50 target lists; a rule is enabled only
// while a static route of its IP version goes through it, and is kept while
// one does.
#include <cstdio>

#include "core/check_common.hpp"
#include "core/list_kinds.hpp"
#include "error_record.hpp"
#include "sla_wan/wan_internal.hpp"
#include "zexconfig/core.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/routing_core.h"
#include "zexobject_decl.hpp"

using namespace zex::wan;

namespace {

constexpr uint32_t kTextLimit = 768;

constexpr zex::AttrDecl kRuleAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Rule, description), "description"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Rule, enable), "enable").with_check(ZEXconfig_check_wan_rule_enable),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Rule, stickiness), "stickiness"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Rule, failover), "failover"),
};
constexpr zex::AttrDecl kIpv6RuleAttrs[] = {
    zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(Rule, description), "description"),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Rule, enable), "enable").with_check(ZEXconfig_check_ipv6_wan_rule_enable),
    zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(Rule, failover), "failover"),
};
constexpr zex::ChildDecl kRuleChildren[] = {
    zex::child(ZEX_FIELD(Rule, outbounds), "outbounds", ZEXconfig_wan_outbounds_reflection_init)};
constexpr zex::ChildDecl kIpv6RuleChildren[] = {
    zex::child(ZEX_FIELD(Rule, outbounds), "outbounds", ZEXconfig_ipv6_wan_outbounds_reflection_init)};
constexpr zex::NodeDecl kRuleDecl = zex::map("wan_rule_ref_init", kRuleAttrs, kRuleChildren);
constexpr zex::NodeDecl kIpv6RuleDecl = zex::map("ipv6_wan_rule_ref_init", kIpv6RuleAttrs, kIpv6RuleChildren);

template <bool V6>
int search_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return V6 ? ZEXconfig_ipv6_wan_rules_search(l, n, r) : ZEXconfig_wan_rules_search(l, n, r);
}
template <bool V6>
int alloc_cb(void *l, const char *n, void *r, ZEXobject_error_description *) {
    return V6 ? ZEXconfig_ipv6_wan_rules_alloc(l, n, r) : ZEXconfig_wan_rules_alloc(l, n, r);
}
constexpr zex::NodeDecl kRulesDecl = zex::list(
    "wan_rules_ref_init", ZEXobject_kind_list, ZEXCONFIG_WAN_RULES_CNT,
    zex::ElementDecl{sizeof(Rule), ZEXconfig_wan_rule_reflection_init, ZEXconfig_wan_rule_name_get, ZEXconfig_wan_rule_name_set,
                     nullptr},
    zex::Callbacks{.names_get = ZEXconfig_wan_rules_names_get, .search = search_cb<false>, .create = ZEXconfig_wan_rules_create,
                   .alloc = alloc_cb<false>});
constexpr zex::NodeDecl kIpv6RulesDecl = zex::list(
    "ipv6_wan_rules_ref_init", ZEXobject_kind_list, ZEXCONFIG_WAN_RULES_CNT,
    zex::ElementDecl{sizeof(Rule), ZEXconfig_ipv6_wan_rule_reflection_init, ZEXconfig_ipv6_wan_rule_name_get,
                     ZEXconfig_ipv6_wan_rule_name_set, nullptr},
    zex::Callbacks{.names_get = ZEXconfig_ipv6_wan_rules_names_get, .search = search_cb<true>,
                   .create = ZEXconfig_ipv6_wan_rules_create, .alloc = alloc_cb<true>});

constexpr zex::ChildDecl kWanChildren[] = {
    zex::child(ZEX_FIELD(Wan, rules), "rules", ZEXconfig_wan_rules_reflection_init),
    zex::child(ZEX_FIELD(Wan, target_lists), "target-lists", ZEXconfig_wan_target_lists_reflection_init),
};
constexpr zex::ChildDecl kIpv6WanChildren[] = {
    zex::child(ZEX_FIELD(Wan, rules), "rules", ZEXconfig_ipv6_wan_rules_reflection_init),
    zex::child(ZEX_FIELD(Wan, target_lists), "target-lists", ZEXconfig_ipv6_wan_target_lists_reflection_init),
};
constexpr zex::NodeDecl kWanDecl = zex::map("wan_ref_init", {}, kWanChildren);
constexpr zex::NodeDecl kIpv6WanDecl = zex::map("ipv6_wan_ref_init", {}, kIpv6WanChildren);

const ZEXconfig_routing_static_routes_t &routes_of(const void *root) { return root_of(root)->routing.static_routes; }

// The first static route in use that goes through rule n and whose
// destination has the tree's IP version; the routes in use stand together
// at the front of their sorted list.
template <bool V6>
bool routed_through(const ZEXconfig_routing_static_routes_t &l, int32_t n) {
    for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_STATIC_ROUTES_CNT; ++i) {
        const ZEXconfig_routing_static_route_t *r = l.routes[i];
        if (!ZEXobject_in_use(r)) return false;
        if (r->nexthop.wan_rule == -1 || r->nexthop.wan_rule != n) continue;
        if (network_ip_prefix_route_is_ip6(&r->prefix) == (V6 ? 1 : 0)) return true;
    }
    return false;
}

template <bool V6>
void init_rule(void *o, void *parent) {
    if (!zex::init_header(o, parent, Twin<V6>::kRule, V6 ? ZEXconfig_ipv6_wan_rule_reflection_init : ZEXconfig_wan_rule_reflection_init,
                          __func__, __LINE__, false))
        return;
    auto *r = static_cast<Rule *>(o);
    r->number = -1;
    memset(r->description, 0, sizeof r->description);
    r->enable = r->failover = r->stickiness = 0;
    if (V6) ZEXconfig_init_ipv6_wan_outbounds(&r->outbounds, r);
    else ZEXconfig_init_wan_outbounds(&r->outbounds, r);
}

template <bool V6>
void init_rules(void *o, void *parent) {
    if (!zex::init_header(o, parent, Twin<V6>::kRules, V6 ? ZEXconfig_ipv6_wan_rules_reflection_init : ZEXconfig_wan_rules_reflection_init,
                          __func__, __LINE__))
        return;
    for (Rule &r : static_cast<Rules *>(o)->element) init_rule<V6>(&r, o);
}

template <bool V6>
void init_wan(void *o, void *parent) {
    if (!zex::init_header(o, parent, Twin<V6>::kRoot, V6 ? ZEXconfig_ipv6_wan_reflection_init : ZEXconfig_wan_reflection_init,
                          __func__, __LINE__))
        return;
    auto *w = static_cast<Wan *>(o);
    init_rules<V6>(&w->rules, w);
    if (V6) ZEXconfig_init_ipv6_wan_target_lists(&w->target_lists, w);
    else ZEXconfig_init_wan_target_lists(&w->target_lists, w);
}

int rules_search(void *list, const char *name, const char *fn) {
    if (!zex::given(fn, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    int32_t n = 0;
    if (!number_in(name, "rule ", n, fn, __LINE__)) return -1;
    return zex::og::find(static_cast<const Rules *>(list), [&](const Rule &r) { return r.number == n; });
}

int rules_create(void *list, const char *name, void *root, ZEXobject_error_description *err, const char *fn) {
    if (!zex::og::given(fn, __LINE__, {{list, "o"}, {name, "name"}, {root, "root"}, {err, "err"}})) return -1;
    int32_t n = 0;
    if (!number_in(name, "rule ", n, fn, __LINE__)) return -1;
    return zex::og::take_inline<Rules>(list, name, root, err, "Maximum number of WAN rules: %d, delete some first", fn, __LINE__);
}

int names(void *list, char **buffer, uint32_t *size, uint32_t *length, const char *fn) {
    if (!zex::given(fn, __LINE__, {{list, "o"}, {buffer, "o"}, {size, "o"}, {length, "o"}})) return -1;
    return zex::og::names_into(static_cast<const Rules *>(list), buffer, size, length, [](const Rule &r) {
        static char num[12];
        snprintf(num, sizeof num, "%d", r.number);
        return num;
    });
}

const char *rule_name(const void *o) {
    static char buf[32];
    if (!o) return nullptr;
    snprintf(buf, sizeof buf, "rule %d", static_cast<const Rule *>(o)->number);
    return buf;
}

// A name that does not read as the create reads it leaves the number and is
// refused: the list then takes no name that its create would refuse.
int rule_name_set(void *o, const char *name, const char *fn) {
    if (!zex::given(fn, __LINE__, {{o, "o"}, {name, "name"}})) return -1;
    int32_t n = 0;
    if (!number_in(name, "rule ", n, fn, __LINE__)) return -1;
    static_cast<Rule *>(o)->number = n;
    return 0;
}

// Every active cluster unit must hold an outbound of the rule: the mask of
// the units whose blocks hold one must be the active units (without the
// common part). An outbound on an interface that lives on no unit slot, or
// whose unit is not given, covers every unit.
int units_covered(void *root, const Rule *r, ZEXobject_error_description *err) {
    const ZEXobject_units_set active = *ZEXconfig_get_active_units_set(root);
    ZEXobject_units_set mask = 0;
    for (uint32_t u = 0; u <= 4; ++u) {
        if (!(active & (1u << u))) continue;
        for (uint32_t i = u * ZEXCONFIG_WAN_OUTBOUNDS_PER_UNIT; i < (u + 1) * ZEXCONFIG_WAN_OUTBOUNDS_PER_UNIT; ++i) {
            const Outbound *b = r->outbounds.element[i];
            if (!ZEXobject_in_use(b)) continue;
            if (!ZEXconfig_iface_desc_is_unit_slot(&b->iface) || ZEXconfig_iface_desc_unit_is_unspec(&b->iface)) return 0;
            mask = static_cast<ZEXobject_units_set>(mask | (1u << u));
        }
    }
    const ZEXobject_units_set a = static_cast<ZEXobject_units_set>(active & ~1u);
    if (a && a == mask) return 0;
    zex::err::append(err, "check 'wan load-balance rule %d': outbound interface must be set", r->number);
    const ZEXobject_units_set missing = a && !(mask & 1u) ? static_cast<ZEXobject_units_set>(a & ~mask) : 0;
    ZEXobject_error_description_add_units(err, &missing);
    return -1;
}

template <bool V6>
int enable_check(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err, const char *fn) {
    const int rc = zex::core::value_args(fn, __LINE__, root, o, value, size, err);
    if (rc != 1) return rc;
    if (*static_cast<const uint8_t *>(value) != 1) return 0;
    auto *r = static_cast<Rule *>(o);
    auto *routes = const_cast<ZEXconfig_routing_static_routes_t *>(&routes_of(root));
    const int has = V6 ? ZEXconfig_ipv6_wan_rule_does_have_errors(routes, r, err, kTextLimit)
                       : ZEXconfig_wan_rule_does_have_errors(root, routes, r, err);
    if (has == 0) return -1;
    if (has < 0) return -1;
    return units_covered(root, r, err);
}

// An enabled IPv4 rule needs WAN enabled on every outbound interface.
int outbounds_enabled(ZEXconfigs *cfgs, const Rule *r, ZEXobject_error_description *err, const char *fn) {
    ZEXconfig_root_t *root = &cfgs->candidate;
    const ZEXobject_units_set active = *ZEXconfig_get_active_units_set(root);
    for (uint32_t i = 0; i < ZEXCONFIG_WAN_OUTBOUNDS_CNT; ++i) {
        const Outbound *b = r->outbounds.element[i];
        if (!ZEXobject_in_use(b) || !(active & (1u << (i / ZEXCONFIG_WAN_OUTBOUNDS_PER_UNIT)))) continue;
        void *wan = nullptr;
        if (ZEXconfig_get_wan_interface_by_desc(root, &b->iface, &wan, NETWORK_IP_VERSION_4) != 0) wan = nullptr;
        if (!zex::given(fn, __LINE__, {{wan, "wan"}})) return -1;
        if (static_cast<const ZEXconfig_interfaces_wan_t *>(wan)->enable) continue;
        zex::err::write(err, "check wan rule %d: you should enable wan on %s %s", r->number,
                        ZEXconfig_iface_desc_is_tunnel(&b->iface) ? "tunnel" : "interface",
                        ZEXconfig_iface_stringize_desc_static(&b->iface, 0));
        return -1;
    }
    return 0;
}

template <bool V6>
int rule_check(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err, const char *fn) {
    if (!zex::given(fn, __LINE__, {{cfgs, "data"}, {o, "o"}, {err, "err"}})) return -1;
    auto *r = static_cast<Rule *>(o);
    if (!ZEXobject_in_use(r) || !r->enable) return 0;
    if (enable_check<V6>(&cfgs->candidate, r, &r->enable, 1, err, fn) != 0) return -1;
    return V6 ? 0 : outbounds_enabled(cfgs, r, err, fn);
}

template <bool V6>
int rules_check(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err, const char *fn) {
    if (!zex::given(fn, __LINE__, {{cfgs, "data"}, {list, "o"}, {err, "err"}})) return -1;
    for (Rule &r : static_cast<Rules *>(list)->element)
        if (ZEXobject_in_use(&r) && rule_check<V6>(cfgs, &r, err, fn) != 0) return -1;
    return 0;
}

// A rule that a static route of its version goes through is kept.
template <bool V6>
int rule_guard(void *root, const void *o, ZEXobject_error_description *err) {
    const int32_t n = static_cast<const Rule *>(o)->number;
    ZEXobject_LIST_it it;
    const auto &routes = routes_of(root);
    for (ZEXobject_LIST_it_begin(&it, &routes, ZEXobject_get_all_units_set()); !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it)) {
        const auto *r = static_cast<const ZEXconfig_routing_static_route_t *>(ZEXobject_LIST_it_get_element(&it));
        if (!r || r->nexthop.wan_rule == -1 || r->nexthop.wan_rule != n) continue;
        if (network_ip_prefix_route_is_ip6(&r->prefix) != (V6 ? 1 : 0)) continue;
        ZEXobject_LIST_it_break(&it);
        zex::err::write(err, "this rule used in static route");
        return -1;
    }
    return 0;
}

template <bool V6>
int rule_reset(void *o, void *root, ZEXobject_error_description *err, const char *fn) {
    return zex::og::remove_one(o, root, err, Twin<V6>::kRule, rule_guard<V6>, init_rule<V6>, fn, __LINE__);
}

template <bool V6>
int rules_reset(void *o, void *root, ZEXobject_error_description *err, const char *fn) {
    return zex::og::remove_all<Rules>(o, root, err, Twin<V6>::kRules, V6 ? ZEXconfig_ipv6_wan_rule_default : ZEXconfig_wan_rule_default,
                                      0, false, fn, __LINE__);
}

// The area check of a tree: its rules, whose lines name the rules' check.
template <bool V6>
int wan_check(ZEXconfigs *cfgs, Wan *o, ZEXobject_error_description *err, const char *fn) {
    if (!zex::given(fn, __LINE__, {{o, "o"}})) return -1;
    return rules_check<V6>(cfgs, &o->rules, err, V6 ? "ZEXconfig_check_ipv6_wan_rules" : "ZEXconfig_check_wan_rules") != 0 ? -1 : 0;
}

}  // namespace

extern "C" {

ZEX_REFLECTION_INIT(wan, kWanDecl)
ZEX_REFLECTION_INIT(ipv6_wan, kIpv6WanDecl)
ZEX_REFLECTION_INIT(wan_rules, kRulesDecl)
ZEX_REFLECTION_INIT(ipv6_wan_rules, kIpv6RulesDecl)
ZEX_REFLECTION_INIT(wan_rule, kRuleDecl)
ZEX_REFLECTION_INIT(ipv6_wan_rule, kIpv6RuleDecl)

void ZEXconfig_init_wan(void *o, void *parent) { init_wan<false>(o, parent); }
void ZEXconfig_init_ipv6_wan(void *o, void *parent) { init_wan<true>(o, parent); }
int ZEXconfig_check_wan(ZEXconfigs *cfgs, ZEXconfig_wan_t *o, ZEXobject_error_description *err) {
    return wan_check<false>(cfgs, o, err, __func__);
}
int ZEXconfig_check_ipv6_wan(ZEXconfigs *cfgs, ZEXconfig_ipv6_wan_t *o, ZEXobject_error_description *err) {
    return wan_check<true>(cfgs, o, err, __func__);
}
void ZEXconfig_init_wan_rules(void *o, void *parent) { init_rules<false>(o, parent); }
void ZEXconfig_init_ipv6_wan_rules(void *o, void *parent) { init_rules<true>(o, parent); }
void ZEXconfig_init_wan_rule(void *o, void *parent) { init_rule<false>(o, parent); }
void ZEXconfig_init_ipv6_wan_rule(void *o, void *parent) { init_rule<true>(o, parent); }
int ZEXconfig_wan_rules_alloc(void *list, const char *, void *) { return first_free_slot<Rules>(list, __func__); }
int ZEXconfig_ipv6_wan_rules_alloc(void *list, const char *, void *) { return first_free_slot<Rules>(list, __func__); }
int ZEXconfig_wan_rules_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return rules_create(list, name, root, err, __func__);
}
int ZEXconfig_ipv6_wan_rules_create(void *list, const char *name, void *root, ZEXobject_error_description *err) {
    return rules_create(list, name, root, err, __func__);
}
int ZEXconfig_wan_rules_search(void *list, const char *name, void *) { return rules_search(list, name, __func__); }
int ZEXconfig_ipv6_wan_rules_search(void *list, const char *name, void *) { return rules_search(list, name, __func__); }
int ZEXconfig_wan_rules_names_get(void *, void *list, const char *, char **buffer, uint32_t *size, uint32_t *length) {
    return names(list, buffer, size, length, __func__);
}
int ZEXconfig_ipv6_wan_rules_names_get(void *, void *list, const char *, char **buffer, uint32_t *size, uint32_t *length) {
    return names(list, buffer, size, length, __func__);
}
int ZEXconfig_wan_rules_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return rules_reset<false>(o, root, err, __func__);
}
int ZEXconfig_ipv6_wan_rules_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return rules_reset<true>(o, root, err, __func__);
}
int ZEXconfig_check_wan_rules(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    return rules_check<false>(cfgs, list, err, __func__);
}
int ZEXconfig_check_ipv6_wan_rules(ZEXconfigs *cfgs, void *list, ZEXobject_error_description *err) {
    return rules_check<true>(cfgs, list, err, __func__);
}
const char *ZEXconfig_wan_rule_name_get(const void *o) { return rule_name(o); }
const char *ZEXconfig_ipv6_wan_rule_name_get(const void *o) { return rule_name(o); }
int ZEXconfig_wan_rule_name_set(void *o, const char *name) { return rule_name_set(o, name, __func__); }
int ZEXconfig_ipv6_wan_rule_name_set(void *o, const char *name) { return rule_name_set(o, name, __func__); }
int ZEXconfig_wan_rule_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return rule_reset<false>(o, root, err, __func__);
}
int ZEXconfig_ipv6_wan_rule_default(void *o, void *root, ZEXobject_error_description *err, uint32_t) {
    return rule_reset<true>(o, root, err, __func__);
}
int ZEXconfig_check_wan_rule_enable(void *root, void *o, const void *value, uint32_t size, ZEXobject_error_description *err) {
    return enable_check<false>(root, o, value, size, err, __func__);
}
int ZEXconfig_check_ipv6_wan_rule_enable(void *root, void *o, const void *value, uint32_t size,
                                         ZEXobject_error_description *err) {
    return enable_check<true>(root, o, value, size, err, __func__);
}
int ZEXconfig_check_wan_rule(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return rule_check<false>(cfgs, o, err, __func__);
}
int ZEXconfig_check_ipv6_wan_rule(ZEXconfigs *cfgs, void *o, ZEXobject_error_description *err) {
    return rule_check<true>(cfgs, o, err, __func__);
}

int ZEXconfig_wan_rule_does_have_errors(void *root, void *static_routes, void *rule, ZEXobject_error_description *err) {
    if (!zex::given(__func__, __LINE__,
                    {{root, "root"}, {static_routes, "static_routes"}, {rule, "rule"}, {err, "err"}}))
        return -1;
    const auto *r = static_cast<const Rule *>(rule);
    if (routed_through<false>(*static_cast<const ZEXconfig_routing_static_routes_t *>(static_routes), r->number)) return 1;
    zex::err::replace(err, "%splease, set these parameters for wan load-balance rule %d:", "", r->number);
    zex::err::append(err, "\n\t add static route");
    return 0;
}

int ZEXconfig_ipv6_wan_rule_does_have_errors(void *static_routes, void *rule, ZEXobject_error_description *err, uint32_t limit) {
    if (!zex::given(__func__, __LINE__, {{static_routes, "static_routes"}, {rule, "rule"}, {err, "err"}})) return -1;
    if (!limit) return ZEXlog_is_eq(__func__, __LINE__, "msg_len", limit, 0), -1;
    const auto *r = static_cast<const Rule *>(rule);
    zex::err::replace(err, "please, set these parameters for rule %d:", r->number);
    if (!r->failover) {
        zex::err::append(err, " failover. IPv6 load balancing temporarily unavailable");
        return 0;
    }
    if (routed_through<true>(*static_cast<const ZEXconfig_routing_static_routes_t *>(static_routes), r->number)) return 1;
    zex::err::append(err, "\n\t add static route");
    return 0;
}

int ZEXconfig_wan_rules_search_rule_by_order(const void *rules, uint32_t order) {
    if (!zex::given(__func__, __LINE__, {{rules, "rules"}})) return -1;
    if (order < 1 || order > ZEXCONFIG_WAN_RULES_CNT)
        return ZEXlog_out_of_range(__func__, __LINE__, "order", 1, static_cast<int32_t>(order), ZEXCONFIG_WAN_RULES_CNT), -1;
    return zex::og::find(static_cast<const Rules *>(rules),
                         [&](const Rule &r) { return r.number == static_cast<int32_t>(order); });
}

}  // extern "C"
