// Shared helpers of the sub-interface and Q-in-Q sources: the twin element
// layout, error-record writes, names and walks over the two lists.
#ifndef ZEX_INTERFACES_LOGICAL_SUBS_INTERNAL_HPP
#define ZEX_INTERFACES_LOGICAL_SUBS_INTERNAL_HPP

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "zex_syslog.h"
#include "zexconfig_iface.h"
#include "zexconfig_values.h"
#include "zexobject.h"
#include "zexobject_decl.hpp"
#include "zexconfig/load_average.h"
#include "zexconfig/mtu.h"
#include "zexconfig/core.h"
#include "zexconfig/interfaces_logical.h"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"
#include "zexconfig/sla_wan.h"
#include "core/iface_name_parse.hpp"
#include "error_record.hpp"
#include "core/root_cast.hpp"
#include "core/creation_rules.hpp"


namespace zex::subs {

using Units = ZEXobject_units_set;
constexpr uint32_t kCnt = 2048;
constexpr uint32_t kVlanNone = ZEXCONFIG_IFACE_VLAN_NONE;

inline ZEXconfig_interfaces_qinqs_t *qinqs_of(void *root) {
    return &as_root(root)->interfaces.qinq_list;
}

// While an index scope is open, the slots of the Q-in-Q interfaces whose
// parent has the number, in the list's walk order (unit, then slot), with
// the unit each had when indexed: a caller checks the element it reads (in
// use, same unit) as the walk would. Null while no scope is open. The list's
// create, alloc, name-set and clear callbacks forget the index.
struct QinqAt {
    uint32_t unit, slot;
};
const std::vector<QinqAt> *qinqs_of_number(void *root, uint32_t number);
const std::vector<QinqAt> *qinqs_of_number(const ZEXconfig_interfaces_qinqs_t *list, uint32_t number);
void qinq_index_forget();

// Interface name in form 0 or 1; false (the name empty) when it has none.
bool name_of(const ZEXconfig_iface_desc_t &d, char (&buf)[ZEXCONFIG_IFACE_NAME_SIZE], int form = 0);

// The name of the element a create last put in use, as it printed it: the
// load asks for that element's name right after (to name it, and to tell
// the list's held names), and a name is the same print of the same
// descriptor every time. Each list keeps its own.
struct Printed {
    ZEXconfig_iface_desc_t desc = ZEXconfig_iface_desc_none;
    char name[ZEXCONFIG_IFACE_NAME_SIZE] = {};
    void keep(const ZEXconfig_iface_desc_t &d, const char (&printed)[ZEXCONFIG_IFACE_NAME_SIZE]) {
        desc = d;
        memcpy(name, printed, sizeof name);
    }
    // The kept name into `out` where it is the print of `d`; false otherwise.
    bool copy(const ZEXconfig_iface_desc_t &d, char (&out)[ZEXCONFIG_IFACE_NAME_SIZE]) const {
        if (!name[0] || memcmp(&d, &desc, sizeof d) != 0) return false;
        memcpy(out, name, sizeof out);
        return true;
    }
};

// Root children that services are handed.
inline void *at(void *node, uint32_t off) { return static_cast<uint8_t *>(node) + off; }
inline void *static_routes_of(void *root) { return &as_root(root)->routing.static_routes; }
inline void *multipath_routes_of(void *root) {
    return &as_root(root)->routing.static_multipath_routes;
}
inline void *snmp_sinks_of(void *root) { return &as_root(root)->snmp_server.sinks; }
inline void *radius_servers_of(void *root) { return &as_root(root)->access.radius_servers; }

// Whether a static route in use on the interface's units leaves through it.
bool static_route_via(void *root, const ZEXconfig_iface_desc_t &d);

// A hosted WAN or IPv6 WAN node of an element.
inline const ZEXconfig_interfaces_wan_t &wan_of(const uint8_t (&node)[349]) { return *ZEXconfig_interfaces_wan_of(node); }
inline bool wan_enabled(const uint8_t (&node)[349]) { return wan_of(node).enable == 1; }

// Walks the elements in use of a list over a units set (null: all) in the
// framework's order; fn(element) answers true to stop. Answers the element
// that stopped the walk, or null.
template <class E, class Fn>
E *find_in(const void *list, const Units *units, Fn &&fn) {
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, list, units); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
        auto *e = static_cast<E *>(ZEXobject_LIST_it_get_element(&it));
        if (fn(*e)) {
            ZEXobject_LIST_it_break(&it);
            return e;
        }
    }
    return nullptr;
}

// The Q-in-Q of parent number `number` that find_in over `units` (null:
// all) answers for a test without side effects: from the index of the
// list's numbers while a scope keeps one, else by the walk.
template <class Pure>
const ZEXconfig_interfaces_qinq_t *first_qinq(const ZEXconfig_interfaces_qinqs_t *list, const Units *units, uint32_t number, Pure pure) {
    if (const std::vector<QinqAt> *of = qinqs_of_number(list, number)) {
        const Units walked = units ? *units : ZEXOBJECT_UNITS_SET_ALL;
        for (const QinqAt &at : *of) {
            if (at.unit > ZEXOBJECT_MAX_UNITS || !(walked & (1u << at.unit))) continue;
            const ZEXconfig_interfaces_qinq_t *q = list->element[at.slot];
            if (ZEXobject_in_use(q) && q->iface.unit == at.unit && q->iface.number == number && pure(*q)) return q;
        }
        return nullptr;
    }
    return find_in<const ZEXconfig_interfaces_qinq_t>(list, units, [&](const ZEXconfig_interfaces_qinq_t &q) {
        return q.iface.number == number && pure(q);
    });
}

// The sub-interface find_in would answer for a test without side effects,
// in one pass over the slots: the walk's first match is the one on the
// lowest unit of the set, the lowest slot among those.
template <class Pure>
const ZEXconfig_interfaces_sub_t *first_sub(const ZEXconfig_interfaces_subs_t &l, Units units, Pure pure) {
    const ZEXconfig_interfaces_sub_t *best = nullptr;
    uint32_t best_unit = ZEXOBJECT_MAX_UNITS + 1;
    for (const ZEXconfig_interfaces_sub_t &s : l.element) {
        if (!ZEXobject_in_use(&s)) continue;
        const uint32_t u = s.iface.unit;
        if (u >= best_unit || !(units & (1u << u)) || !pure(s)) continue;
        best = &s;
        best_unit = u;
    }
    return best;
}

// A validation's re-check of the creation rules on every element in use of
// the list: rules(element, its name, a record) as the create runs them; the
// first refusal goes into err with the element's path. 0 when all hold.
// The names only go into a refusal's text: the rules run without them
// first, and again with them on the element they refuse.
template <class E, class Rules>
int recheck_in_use(const void *list, const char *path, ZEXobject_error_description *err, Rules &&rules) {
    ZEXobject_error_description why{};
    const auto run = [&](const E &e, const char *own) {
        zex::err::clear(&why);
        zex::err::preset_internal_error(&why);
        return rules(e, own, &why) != 0;
    };
    const E *broken = find_in<const E>(list, nullptr, [&](const E &e) { return run(e, nullptr); });
    if (!broken) return 0;
    char own[ZEXCONFIG_IFACE_NAME_SIZE] = {};
    if (name_of(broken->iface, own)) run(*broken, own);
    return zex::core::creation_rule_broken(err, path, own, why);
}

// The users both delete guards ask, each refusing with its message written
// from the start of the record: static routes, ARP and ND entries (`first`),
// and BRAS, RADIUS servers and SNMP hosts (`last`). -1 when one uses the
// interface, else 0.
int first_users(void *root, const ZEXconfig_iface_desc_t &d, const char *name, ZEXobject_error_description *err);
int last_users(void *root, const ZEXconfig_iface_desc_t &d, const char *name, ZEXobject_error_description *err);
// The IPv6 WAN of an element that is being deleted must be free to go off.
int ipv6_wan_may_go(void *root, uint8_t (&ipv6_wan)[349], ZEXobject_error_description *err);

// The switchport rules a VLAN must pass on a parent port or port-channel;
// `texts` holds the three refusals (name, PVID and parent; name and parent
// twice); `auto_all` also refuses a "general-auto-all" of tagged (2) or
// untagged (3).
struct VlanTexts {
    const char *pvid, *tagged, *untagged;
};
int vlan_free_on(const ZEXconfig_interfaces_switchport_t &sw, uint32_t vlan, bool auto_all, const VlanTexts &texts,
                 const char *name, const char *parent, ZEXobject_error_description *err);

// Whether a port (port-channel) in use on the units keeps `vlan` as its
// internal-usage VLAN: what a walk of the list over the units finds, read
// from the blocks of slots the list gives each unit.
// While a read-only scope is open both are read from the ports and
// port-channels once per root.
bool port_keeps_iuv(void *root, uint32_t vlan, const Units &units);
bool trunk_keeps_iuv(void *root, uint32_t vlan, const Units &units);
// Whether every port of the hardware and every port-channel in use filters
// ingress: walked, or read once per root while a read-only scope is open.
bool ingress_filtering_everywhere(void *root);
bool ingress_filtering_walked(const ZEXconfig_root_t *r);

// Sub-interfaces and Q-in-Q sub-interfaces in use on the units, together.
uint32_t subs_and_qinqs(void *root, const Units *units);
// Whether those reach the limit of both lists (kCnt). While a load runs it
// is answered from a bound, when the bound is below the limit: the elements
// in use found by one pass plus every create since (removals only leave it
// above the count). At the limit the elements are counted.
bool subs_and_qinqs_full(void *root, const Units *units);
// Whether the bound of a load (kept by subs_and_qinqs_full) lies below the
// limit: fewer than kCnt elements in use in both lists together, so each
// list has a slot out of use.
bool below_limit_kept(void *root);
// A create of either list put an element in use.
void sub_or_qinq_created(void *root);

// The unit filter both lists share; `all` accepts the text "all".
int filter_init(void *filter, const char *text, bool all, const char *fn);
int filter_is_filtered(void *filter, const void *element);

// The Q-in-Q kind of a sub-interface kind (11-18 give 21-28), else -1.
inline int qinq_kind_of_sub(uint32_t kind) { return kind >= 11 && kind <= 18 ? static_cast<int>(kind) + 10 : -1; }


// ---- The twin element: one attribute table, children and init for both ----
struct ElementChecks {
    ZEXobject_check_fn vrf, shutdown, bridge, zone, load, mtu;
};

template <class E>
constexpr std::array<zex::AttrDecl, 13> element_attrs(ElementChecks c) {
    constexpr uint64_t kNone = static_cast<uint64_t>(-1);
    return {
        zex::attr(ZEXOBJ_T_TEXT, ZEX_FIELD(E, description), "description"),
        zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(E, vrf), "vrf-instance").with_check(c.vrf).reference(),
        zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(E, shutdown), "shutdown").with_check(c.shutdown),
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(E, track_id), "track-id").dflt(kNone),
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(E, bridge_group), "bridge-group").dflt(kNone).with_check(c.bridge).reference(),
        zex::attr(ZEXOBJ_T_NAME, ZEX_FIELD(E, security_zone), "security-zone").with_check(c.zone).reference(),
        zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(E, firewall_disable), "firewall_disable"),
        zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(E, netflow_enable), "netflow_enable"),
        zex::enumeration(ZEX_FIELD(E, netflow_direction), "netflow_direction", ZEXconfig_netflow_direction_stringize,
                         ZEXconfig_netflow_direction_parse),
        zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(E, sflow_enable), "sflow_enable"),
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(E, load_average), "load-average").with_check(c.load),
        zex::attr(ZEXOBJ_T_BOOL, ZEX_FIELD(E, history_statistic), "history-statistic"),
        zex::attr(ZEXOBJ_T_U32, ZEX_FIELD(E, mtu), "mtu").with_check(c.mtu),
    };
}

template <class E>
constexpr std::array<zex::ChildDecl, 4> element_children() {
    return {
        zex::child(ZEX_FIELD(E, wan), "wan", ZEXconfig_interfaces_wan_reflection_init),
        zex::child(ZEX_FIELD(E, ipv6_wan), "ipv6_wan", ZEXconfig_interfaces_ipv6_wan_reflection_init),
        zex::child(ZEX_FIELD(E, stp), "spanning-tree", ZEXconfig_interfaces_stp_reflection_init),
        zex::child(ZEX_FIELD(E, qos), "qos", ZEXconfig_interfaces_qos_reflection_init),
    };
}

// Initialises the QoS, WAN, IPv6 WAN and spanning-tree nodes of an element.
void init_subnodes(void *owner, void *qos, void *wan, void *ipv6_wan, void *stp);

// The initial values of both element kinds.
template <class E>
void init_element(E *e, void *parent, uint32_t type, ZEXobject_reflection_init_fn ref, const char *fn, int line) {
    if (!zex::init_header(e, parent, type, ref, fn, line, false)) return;  // in use only once created
    e->iface = ZEXconfig_iface_desc_none;
    memset(e->description, 0, sizeof e->description);
    memset(e->vrf, 0, sizeof e->vrf);
    memset(e->security_zone, 0, sizeof e->security_zone);
    e->shutdown = e->firewall_disable = e->netflow_enable = e->sflow_enable = e->history_statistic = 0;
    e->track_id = e->bridge_group = 0xFFFFFFFFu;
    e->netflow_direction = 3;
    e->load_average = ZEXCONFIG_LOAD_AVERAGE_INITIAL;
    e->mtu = ZEXCONFIG_MTU_STANDARD;
    init_subnodes(e, e->qos, e->wan, e->ipv6_wan, e->stp);
}

}  // namespace zex::subs

#endif
