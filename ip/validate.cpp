// Validation of one static address, in creation mode (before a new address
// takes a slot) and in check mode (for every stored address of a candidate).
#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/addr_index.hpp"
#include "addr_meetings.hpp"
#include "check_prefetch.hpp"
#include "error_record.hpp"
#include "iface_facts.hpp"
#include "iface_vrfs.hpp"
#include "internal.hpp"
#include "ip_words.hpp"
#include "lh.h"
#include "thread_pinned.hpp"
#include "zexconfig/interfaces_ports.h"
#include "zexconfig/routing_bgp.h"
#include "zexconfig/routing_bgp_mpls.h"
#include "zexconfig/routing_core.h"
#include "zexconfig/routing_igp.h"
#include "zexconfig/redundancy.h"
#include "zexconfig/switching.h"

// Services of the bridging and redundancy areas.

using namespace zex::ip;

namespace zex::ip {

namespace net = zex::net;

namespace {

using R = ZEXconfig_ip_iface_t;

// The IPv6 same-interface rule: an address may stand once per interface,
// whatever its length.
struct SameAddr {
    const network_ip_prefix_t *p;
    network_ip_prefix_t hit;
};
int32_t same_addr_other_len(void *ctx, const R *, const network_ip_prefix_t *q, ZEXobject_LIST_it *) {
    auto *s = static_cast<SameAddr *>(ctx);
    if (network_ip_prefix_eq(q, s->p) || !network_ip_address_eq(&q->address, &s->p->address)) return 0;
    s->hit = *q;
    return 1;
}

// An entry of the interface's RIP neighbours with that address.
bool rip_neighbor(const ZEXconfig_ip_iface_t *x, const network_ip_address_t &a) {
    for (const ZEXconfig_routing_rip_neighbor_t &n : ZEXconfig_ip_iface_rip_neighbors_of_const(x)->element)
        if (ZEXobject_in_use(&n) && network_ip_address_eq(&n.address, &a)) return true;
    return false;
}

std::string subnet_text(const network_ip_prefix_t *p) {
    network_ip_prefix_t s;
    if (network_ip_prefix_subnet_get_prefix(p, &s) != 0) s = *p;
    return network_ip_stringize_prefix_static(&s);
}

// Whether a list holds an element in use, as a walk over its elements
// finds it; the descriptor of the lists' type is looked up once for the
// lists of one type rather than once per list.
struct AnyInUse {
    uint32_t type = 0;
    const ZEXobject_ref_t *ref = nullptr;
    bool known = false;
    bool operator()(const void *list) {
        const uint32_t t = static_cast<const ZEXobject_header_t *>(list)->type;
        if (!known || t != type) type = t, ref = zex::core::described_ref(list), known = true;
        if (!ref || ref->kind < ZEXobject_kind_list) return false;
        for (uint32_t i = 0; i < ZEXobject_reflection_obj_cnt_get(ref); ++i) {
            const ZEXobject_obj_t *o = ZEXobject_reflection_obj_get(ref, i);
            if (ZEXobject_in_use(o ? ZEXobject_OBJ_get(list, o) : nullptr)) return true;
        }
        return false;
    }
};

// The two scans below run once per index or validation: kept out of the
// address check, which runs for every address, they do not weigh on its
// code.

// What the index does not hold: RIP neighbours, or a port whose VRF cannot
// be read (the walk fails on it). The virtual addresses of VRRP groups are
// looked up apart (walk_narrowed).
__attribute__((noinline)) bool needs_whole_walk(void *root, const ZEXconfig_ip_ifaces_t &l) {
    AnyInUse neighbours;
    // The header and the neighbour list's header of each record.
    static constexpr RecordSpan kRead[] = {{0, offsetof(R, desc) + sizeof(ZEXconfig_iface_desc_t)},
                                           {offsetof(R, rip_neighbors), sizeof(ZEXobject_header_t)}};
    return walk_fetching_ahead(
        l, [](const R *x) { prefetch_spans(x, kRead); },
        [&](const R *x) {
            if (!ZEXobject_in_use(x)) return false;
            char v[32];
            if (kinds::is_port(x->desc.kind) && iface_vrf_name(root, x, v) != 0) return true;
            return neighbours(&x->rip_neighbors);
        });
}

// Whether a VRRP group is in use. Slots read one by one: the list is packed.
__attribute__((noinline)) int any_vrrp_group(void *root) {
    const ZEXconfig_vrrps_t *groups = vrrps_of(as_root(root)->ip_interfaces);
    for (uint32_t i = 0; i < ZEXCONFIG_VRRPS_CNT; ++i)
        if (ZEXobject_in_use(groups->element[i])) return 1;
    return 0;
}

}  // namespace

bool index_whole_walk(void *root, AddrIndex &index) {
    if (index.whole_walk < 0) index.whole_walk = needs_whole_walk(root, static_cast<ZEXconfig_root_t *>(root)->ip_interfaces.ifaces);
    return index.whole_walk != 0;
}

namespace {

// block_records, the units filled told only where the caller asks, the
// list's interface and whether it is bound to a unit given.
template <bool kFilled>
__attribute__((always_inline)) inline uint32_t records_in_blocks(const R &x, Units units, Units *filled, const R *owner, bool bound) {
    uint32_t n = 0;
    Units with = 0;
    // A load's interface mostly holds no record yet: every slot is tested
    // at once, eight words at a time, before the blocks are counted.
    if (!any_slot_set(x.static_addrs)) {
        if (kFilled) *filled = 0;
        return 0;
    }
    each_unit_block_of(units, owner, bound, [&](uint32_t u, uint32_t first, uint32_t last) {
        if (!kFilled) {
            for (uint32_t i = first; i <= last; ++i) n += x.static_addrs.element[i] != nullptr;
            return false;
        }
        uint32_t here = 0;
        for (uint32_t i = first; i <= last; ++i) here += x.static_addrs.element[i] != nullptr;
        n += here;
        if (here) with = static_cast<Units>(with | 1u << u);
        return false;
    });
    if (kFilled) *filled = with;
    return n;
}

}  // namespace

uint32_t block_records(const R &x, Units units, Units *filled) {
    const R *owner = iface_of_prefixes(&x.static_addrs);
    const bool bound = owner && unit_bound(owner->desc);
    return filled ? records_in_blocks<true>(x, units, filled, owner, bound) : records_in_blocks<false>(x, units, nullptr, owner, bound);
}

namespace {

// The lists one overlap walk works in, kept for the next walk: a load or a
// validation makes one walk per address.
struct WalkScratch {
    std::vector<const R *> found, few;
    std::vector<std::pair<uint32_t, const R *>> order;
};
thread_local WalkScratch t_walk;

// The interfaces of the overlap walk that can answer for p, in the walk's
// order (by unit of the set, then by slot), when an open address index can
// tell them: those holding a subnet that meets p's, and the interface itself
// for the IPv6 same-address rule. False when the whole walk must run:
// no index, or what it does not hold.
// While a validation runs (`kept`, `stored`), the slots and VRFs are read
// once, and the subnets meeting each stored address are worked out together;
// a prefix that is not one of them asks the index.
bool walk_narrowed(void *root, const ZEXconfig_ip_ifaces_t &l, Units G, const R *self, const network_ip_prefix_t *p,
                   IfaceVrfs *kept, AddrMeetings *stored, WalkScratch &walk, std::vector<const R *> *out) {
    const std::vector<const R *> *others = stored ? stored->others_meeting(kept->slot_of(self), p) : nullptr;
    AddrIndex *index = others ? nullptr : addr_index(root);
    if (!others && !index) return false;
    int &whole_walk = others ? stored->whole_walk : index->whole_walk;
    if (whole_walk < 0) whole_walk = needs_whole_walk(root, l);
    if (whole_walk) return false;
    std::vector<const R *> &found = walk.found;
    if (others) found.assign(others->begin(), others->end());
    else index->meeting(*p, &found);
    int &vrrp_groups = others ? stored->vrrp_groups : index->vrrp_groups;
    if (vrrp_groups < 0) vrrp_groups = any_vrrp_group(root);
    if (vrrp_groups)
        ZEXconfig_vrrp_ifaces_holding_meeting(
            root, p, self, [](void *into, const R *x) { static_cast<std::vector<const R *> *>(into)->push_back(x); }, &found);
    // The walk meeting the interface itself with an IPv4 address finds
    // nothing there: its VRF was read already, the same-interface rule is
    // IPv6 only, and no interface has RIP neighbours (the whole walk runs
    // otherwise), which no callback adds while nothing writes.
    const bool v6 = net::prefix_is_ip6(p);
    if (kept && !v6) found.erase(std::remove(found.begin(), found.end(), self), found.end());
    if (v6) found.push_back(self);
    in_walk_order(
        G, found, [&](const R *x) { return kept ? static_cast<int>(kept->slot_of(x)) : slot_of_iface(root, x); }, walk.order, out);
    return true;
}

}  // namespace

int bridge_has_ports(void *root, const ZEXconfig_iface_desc_t &d, const Units &units, Units *with, const char *fn) {
    *with = 0;
    ZEXconfig_bridges_t *bridges = &as_root(root)->bridges;
    const int b = ZEXconfig_bridges_search_bridge_by_desc(bridges, &d);
    if (b < 0) return ZEXlog_is_eq(fn, __LINE__, "b_idx", -1, -1), -1;
    const ZEXconfig_bridge_t *bridge = &bridges->element[b];
    if (bridge->enable != 1) return 0;
    const int none = ZEXconfig_physical_ports_on_bridge_count_in_range(bridge, &units, 0, 0, with);
    if (none == -1) return ZEXlog_is_eq(fn, __LINE__, "in_range", -1, -1), -1;
    return none ? 0 : 1;
}

bool multipath_next_hop(void *root, const ZEXconfig_iface_desc_t &d, uint32_t version, const Units *units) {
    const ZEXconfig_routing_static_multipath_routes_t &routes = as_root(root)->routing.static_multipath_routes;
    for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_STATIC_MULTIPATH_ROUTES_CNT; ++i) {
        const ZEXconfig_routing_static_multipath_route_t *r = routes.routes[i];
        if (!ZEXobject_in_use(r) || network_ip_prefix_route_get_version(&r->prefix) != version) continue;
        if (!units && ZEXconfig_routing_static_multipath_route_has_nh(r) != 1) continue;
        for (uint32_t j = 0; j < ZEXCONFIG_MULTIPATH_NEXTHOPS_CNT; ++j) {
            const ZEXconfig_routing_static_multipath_route_nexthop_t *nh = r->nexthops.element[j];
            if (ZEXobject_in_use(nh) && (!units || (nh->unit <= 4 && (*units & (1u << nh->unit)))) &&
                nh->nexthop.kind == ZEXCONFIG_ROUTE_NEXTHOP_KIND_IFACE && ZEXconfig_iface_desc_cmp(&nh->nexthop.iface, &d) == 0)
                return true;
        }
    }
    return false;
}

bool iface_needs_iuv(void *root, const ZEXconfig_iface_desc_t &d, int *out, const char *fn) {
    auto *r = as_root(root);
    *out = 0;
    if (ZEXconfig_iface_desc_is_port(&d)) {
        const int idx = ZEXconfig_iface_desc_to_port(&d);
        if (idx < 0) return zex::null_line(fn, __LINE__, "ZEXconfig_port_idx_INVALID", false);
        void *port = r->interfaces.ports.ports[idx];
        if (port) *out = ZEXconfig_port_needs_IUV(port);
    } else if (ZEXconfig_iface_desc_is_trunk(&d)) {
        const int idx = ZEXconfig_iface_desc_to_trunk(&d);
        if (idx < 0 || idx >= ZEXCONFIG_INTERFACES_TRUNKS_CNT) return zex::null_line(fn, __LINE__, "ZEXconfig_trunk_idx_INVALID", false);
        void *trunk = r->interfaces.trunks.trunks[idx];
        if (trunk) *out = ZEXconfig_trunk_needs_IUV(trunk);
    }
    return true;
}

namespace {

constexpr const char *kFn = "check_static_addr";

// What the rules of one address read: the call's arguments and what follows
// from them, worked out once for all the rules.
struct AddrFacts {
    AddrFacts(void *root_, R *iface_, Units G_, const network_ip_prefix_t *p_, int32_t unit_, const char *vrf_, bool creation_,
              IfaceFacts *facts, ZEXobject_error_description *err_)
        : root(root_), iface(iface_), d(iface_->desc), kind(d.kind), p(p_), unit(unit_), vrf(vrf_ ? vrf_ : ""), creation(creation_),
          is_port(kinds::is_port(kind)), is_trunk(kinds::is_trunk(kind)), bound(unit_bound(d)), G(G_),
          A(*ZEXconfig_get_active_units_set(root_)), M(cluster_units(A & G) ? static_cast<Units>(cluster_units(A & G) | 1) : 0),
          mine(facts && facts->is_for(root_, iface_) ? facts : nullptr), kept(!creation_ && cluster_units(G) ? iface_vrfs(root_) : nullptr),
          stored(kept ? addr_meetings(root_) : nullptr), filled(G), err(err_) {}

    // The reason of a refusal, appended; -1. The format is checked against
    // its arguments at each call, as printf's is.
    __attribute__((format(printf, 2, 3))) int refuse(const char *fmt, ...) {
        va_list ap;
        va_start(ap, fmt);
        (void)zex::err::vput(err, ZEXobject_error_appended, fmt, ap);
        va_end(ap);
        return -1;
    }

    void *const root;
    R *const iface;
    const ZEXconfig_iface_desc_t &d;
    const uint8_t kind;
    const network_ip_prefix_t *const p;
    const int32_t unit;  // the address's unit
    const char *const vrf;  // the interface's VRF; the global VRF is ""
    const bool creation;  // before a new address takes a slot, not a check of a stored one
    const bool is_port, is_trunk;
    const bool bound;  // bound to a unit that it names
    const Units G;  // the units validated
    const Units A;  // the root's active units
    // The active cluster units of G with the common part, or none: the rules
    // of other features' addresses run only with one.
    const Units M;
    IfaceFacts *const mine;  // the caller's answers for iface, or null
    // What a validation keeps (null in a load or outside a scope).
    IfaceVrfs *const kept;
    AddrMeetings *const stored;
    // The units whose blocks hold records: G until the address count has
    // read the blocks.
    Units filled;
    ZEXobject_error_description *const err;  // takes the reason
};

// Each rule answers 0 to pass the address on to the next, -1 when it refuses
// it (the reason appended) or fails (logged).

// Address classes that no interface may carry.
int address_class(AddrFacts &f) {
    if (net::prefix_is_loopback(f.p)) return f.refuse(", loopback address cannot be used as ip address of interface");
    if (net::prefix_is_mcast(f.p)) return f.refuse(", multicast address can not be used as ip address on interface");
    if (net::prefix_is_experimental(f.p)) return f.refuse(", ipv4 class E unsupported");
    if (net::prefix_is_reserved(f.p)) return f.refuse(", reserved address cannot be used as ip address of interface");
    return 0;
}

// The lengths that the interface's kind takes, and the interface's settings
// of the address's IP version.
int ip_version(AddrFacts &f) {
    const uint32_t len = f.p->prefix_len;
    const uint8_t kind = f.kind;
    if (net::prefix_is_ip4(f.p)) {
        if (len == 32 && !kinds::is_loopback(kind) && !kinds::is_e1_link(kind) && !kinds::is_multilink(kind) && !kinds::is_modem(kind))
            return f.refuse(", /%d subnet cannot be used as ip address of interface", 32);
        if (len < 31) {
            if (net::prefix_is_subnet(f.p)) return f.refuse(", subnet address can not be used as ip address on interface");
            if (net::prefix_is_bcast(f.p)) return f.refuse(", broadcast address can not be used as ip address on interface");
        }
        if (!f.creation && f.iface->dhcp_client.enable == 1) return f.refuse(", enabled DHCP client");
        return 0;
    }
    if (net::prefix_is_ip6(f.p)) {
        if (len == 128 && !kinds::is_loopback(kind)) return f.refuse(", /%d subnet cannot be used as ip address of interface", 128);
        if (!f.iface->ipv6_enable) return f.refuse(", disabled IPv6");
        if (!f.creation && f.iface->dhcp6_client.enable == 1) return f.refuse(", enabled DHCPv6 client");
        return 0;
    }
    ZEX_LOG_ERR("<%s> unsupported version %s", kFn, network_ip_stringize_version(f.p->address.version));
    return -1;
}

// A port or a port-channel carries addresses in a routed mode only.
int routed_mode(AddrFacts &f) {
    if (!f.is_port && !f.is_trunk) return 0;
    uint32_t mode = 0;
    if (port_mode(f.root, f.d, &mode) != 0) {
        ZEX_LOG_ERR("<%s> ZEXconfig_interfaces_port_mode_get_by_desc failed", kFn);
        return -1;
    }
    if (!routed(mode)) return add_port_mode_hint(f.err), -1;
    return 0;
}

// Only a port is a member of a port-channel: the query answers 0 for every
// other kind.
int port_channel_member(AddrFacts &f) {
    if (f.is_port && ZEXconfig_interface_is_in_port_channel(f.root, &f.d, nullptr) > 0)
        return f.refuse(", interface used in the port-channel");
    return 0;
}

int unnumbered(AddrFacts &f) {
    const uint32_t ver = f.p->address.version;
    if ((ver == kVerV4 && !kinds::is_none(f.iface->ipv4_unnumbered)) || (ver == kVerV6 && !kinds::is_none(f.iface->ipv6_unnumbered)))
        return f.refuse(", disable '%s unnumbered' first", ver == kVerV4 ? "ip" : "ipv6");
    return 0;
}

// An enabled bridge with physical ports, or an interface of a bridge group
// (but a port of an enabled bridge in bypass mode).
int bridging(AddrFacts &f) {
    if (kinds::is_bridge(f.kind)) {
        const Units G = f.G;  // taken by reference: a copy keeps the facts out of memory
        Units with_ports = 0;
        const int ports = bridge_has_ports(f.root, f.d, G, &with_ports, kFn);
        if (ports == -1) return -1;
        if (ports == 0) return 0;
        zex::err::append(f.err, ", bridge contain physical port");
        add_units(f.err, with_ports);
        return -1;
    }
    const int group = f.mine ? f.mine->bridge_group() : IfaceFacts(f.root, f.iface, false).bridge_group();
    if (group < 0) return 0;
    const ZEXconfig_bridges_t &bridges = as_root(f.root)->bridges;
    const ZEXconfig_bridge_t *b = group > 0 && group <= ZEXCONFIG_BRIDGES_CNT ? &bridges.element[group - 1] : nullptr;
    if (f.is_port && b && b->enable == 1 && b->bypass_mode == 1) return 0;
    return f.refuse(", interface is included in the bridge %d", group);
}

int port_mirroring(AddrFacts &f) {
    if (!f.is_port) return 0;
    const int idx = ZEXconfig_iface_desc_to_port(&f.d);
    if (idx < 0) return zex::null_line(kFn, __LINE__, "port_idx", -1);
    const auto *port = as_root(f.root)->interfaces.ports.ports[idx];
    if (port && port_is_mirror_analyzer(f.root, port) == 1) return f.refuse(", interface have configured port mirroring");
    return 0;
}

// The local address of a GRE, IP-in-IP or VTI tunnel is not one of its own.
int tunnel_local_address(AddrFacts &f) {
    if (!kinds::is_gre(f.kind) && !kinds::is_ip4ip4(f.kind) && !kinds::is_vti(f.kind)) return 0;
    void *local = nullptr;
    if ((f.mine ? f.mine->local_address(&local) : ZEXconfig_iface_get_local_address_by_desc(f.root, &f.d, &local)) == -1)
        return zex::null_line(kFn, __LINE__, "result", -1);
    const auto *la = static_cast<const network_ip_address_t *>(local);
    // p is of a known version here: an address equal to it is valid.
    if (la && net::address_eq(la, &f.p->address)) return f.refuse(", cannot set local address of the same tunnel");
    return 0;
}

// Number of addresses: one on E1 links and multilinks, 8 elsewhere. While a
// validation runs, an interface's count that passed for these units passes
// for its next address too.
int address_count(AddrFacts &f) {
    const R *iface = f.iface;
    const Units G = f.G;
    const bool single = kinds::is_e1_link(f.kind) || kinds::is_multilink(f.kind);
    const int32_t limit = single ? 1 : ZEXCONFIG_IP_IFACE_PREFIXES_PER_UNIT;
    const int32_t most = f.creation ? limit - 1 : limit;
    AddrMeetings *stored = f.stored;
    Units bad = 0;
    int in_range = 1;
    if (!stored || stored->counted != iface || stored->counted_units != G || stored->counted_most != most) {
        // No unit's count passes the limit while the blocks it counts hold
        // no more address records than that, in use or not (a load's
        // interface mostly): the count is asked only beyond. The blocks of
        // other units, mostly never written, are not read. The list's
        // interface is iface itself but for a copied record.
        const R *owner = iface_of_prefixes(&iface->static_addrs);
        const bool owner_bound = owner == iface ? f.bound : owner && unit_bound(owner->desc);
        if ((f.bound ? records_in_blocks<false>(*iface, G, nullptr, owner, owner_bound)
                     : records_in_blocks<true>(*iface, G, &f.filled, owner, owner_bound)) > static_cast<uint32_t>(most))
            in_range = ZEXconfig_static_addrs_count_in_range(&G, iface, kVerBoth, 0, most, &bad);
        if (stored && in_range == 1) stored->counted = iface, stored->counted_units = G, stored->counted_most = most;
    }
    if (in_range == -1) return zex::null_line(kFn, __LINE__, "count_in_range", -1);
    if (in_range == 1) return 0;
    zex::err::append(f.err, ", maximum number of static addresses for interface has been reached");
    add_units(f.err, bad);
    zex::err::append(f.err, ".\n\tMaximum number of static address: %d", limit);
    if (single) zex::err::append(f.err, ".\n\tOnly one ip address can be assigned to %s interface", ZEXconfig_iface_stringize_type(f.kind, 0));
    return -1;
}

// The same prefix on another unit of the interface, but for an interface
// bound to a unit.
int held_on_other_unit(AddrFacts &f) {
    if (f.bound) return 0;
    const Units others = static_cast<Units>(f.G & ~(f.unit >= 0 && f.unit <= 4 ? 1u << f.unit : 0));
    if (!(others & f.filled)) return 0;  // blocks without records hold no address
    Units held = 0;
    const int r = ZEXconfig_static_addrs_prefix_noexist(&others, f.iface, f.p, &held);
    if (r == -1) return zex::null_line(kFn, __LINE__, "result", -1);
    if (r == 1) return 0;
    zex::err::append(f.err, ", is already assigned");
    add_units(f.err, held);
    return -1;
}

// The BGP instance list of the routing record.
const ZEXconfig_routing_bgps_t *bgps_of(const ZEXconfig_root_t *root) {
    static_assert(sizeof root->routing.bgps == sizeof(ZEXconfig_routing_bgps_t), "the routing record holds the BGP instance list");
    return reinterpret_cast<const ZEXconfig_routing_bgps_t *>(root->routing.bgps);
}

// A neighbour of a BGP instance of the VRF, on the units of M. While a
// validation runs, whether an instance is in use is read at the first
// address and kept.
int bgp_neighbor(AddrFacts &f) {
    if (!f.M) return 0;
    const ZEXconfig_routing_bgps_t *bgps = bgps_of(as_root(f.root));
    // Most routers run no BGP: an instance list without an instance in use
    // is passed over without its walk.
    int instances = f.stored ? f.stored->bgp_instances : -1;
    if (instances < 0) {
        instances = 0;
        // The slots are mostly all empty: their pointers are tested
        // together, as words, before any record is read.
        if (bgps->hdr.type == ZEXconfig_type__routing_bgps && any_slot_set(*bgps))
            for (uint32_t i = 0; i < ZEXCONFIG_ROUTING_BGPS_CNT && !instances; ++i) instances = ZEXobject_in_use(bgps->element[i]);
        if (f.stored) f.stored->bgp_instances = instances;
    }
    if (!instances) return 0;
    const network_ip_address_t &a = f.p->address;
    const Units M = f.M;
    const auto refuse = [&](const ZEXconfig_routing_bgp_t *b) {
        zex::err::append(f.err, ", it is neighbor of BGP %u", b->id.as);
        if (f.vrf[0]) zex::err::append(f.err, " VRF %s", f.vrf);
        return -1;
    };
    // While a validation runs, the instances holding each neighbour address
    // are found once, in the walk's order over every unit; the first of the
    // address's on the units of M and in the VRF is the one the walk meets.
    if (AddrMeetings *kept = f.stored) {
        if (!kept->bgp_holders_made) {
            kept->bgp_holders_made = true;
            const Units all = ZEXOBJECT_UNITS_SET_ALL;
            ZEXobject_LIST_it it;
            for (ZEXobject_LIST_it_begin(&it, bgps, &all); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
                const auto *b = static_cast<const ZEXconfig_routing_bgp_t *>(ZEXobject_LIST_it_get_element(&it));
                const int32_t unit = ZEXobject_LIST_it_get_unit(&it);
                for (const ZEXconfig_routing_bgp_neighbor_t *n : b->neighbors.element)
                    if (ZEXobject_in_use(n))
                        kept->bgp_holders[AddrMeetings::bgp_holder_key(b->id.vrf_instance, n->address)].push_back({b, unit, n->address});
            }
        }
        const auto at = kept->bgp_holders.find(AddrMeetings::bgp_holder_key(f.vrf, a));
        if (at == kept->bgp_holders.end()) return 0;
        for (const AddrMeetings::BgpHolder &h : at->second) {
            const auto *b = static_cast<const ZEXconfig_routing_bgp_t *>(h.instance);
            if (h.unit >= 0 && h.unit <= ZEXOBJECT_MAX_UNITS && (M & (1u << h.unit)) && lh_netns_eq(b->id.vrf_instance, f.vrf) &&
                network_ip_address_eq(&h.address, &a))
                return refuse(b);
        }
        return 0;
    }
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, bgps, &M); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
        const auto *b = static_cast<const ZEXconfig_routing_bgp_t *>(ZEXobject_LIST_it_get_element(&it));
        if (!lh_netns_eq(b->id.vrf_instance, f.vrf)) continue;
        for (const ZEXconfig_routing_bgp_neighbor_t *n : b->neighbors.element)
            if (ZEXobject_in_use(n) && network_ip_address_eq(&n->address, &a)) return refuse(b);
    }
    return 0;
}

// The server of an enabled mail server domain, on the units of M. While a
// validation runs, whether a domain is in use is read at the first address
// and kept.
int mail_server(AddrFacts &f) {
    if (!f.M) return 0;
    const auto *domains = &as_root(f.root)->mailserver_domains;
    AddrMeetings *kept = f.stored;
    if (kept && kept->mail_domains < 0) {
        kept->mail_domains = 0;
        zex::core::for_each_element(domains, false, [&](const void *, uint32_t, ZEXobject_name_get_fn) { return !(kept->mail_domains = 1); });
    }
    if (kept && !kept->mail_domains) return 0;
    int rc = 0;
    zex::core::for_each_element(domains, false, [&](const void *d, uint32_t, ZEXobject_name_get_fn name_get) {
        const auto *domain = static_cast<const ZEXconfig_mailserver_domain_t *>(d);
        if (!domain->enable || !network_ip_address_eq(&domain->server_ip, &f.p->address)) return true;
        const char *name = name_get ? name_get(d) : nullptr;
        rc = f.refuse(", it is 'mail server ip' of mailserver domain '%s'", name ? name : "");
        return false;
    });
    return rc;
}

// The interfaces of the VRF on the units validated, when those hold a
// cluster unit: their RIP neighbours (with M) and the subnets they hold,
// which the address's subnet must not meet.
int same_vrf_interfaces(AddrFacts &f) {
    if (!cluster_units(f.G)) return 0;
    void *root = f.root;
    const network_ip_prefix_t *p = f.p;
    const Units G = f.G;
    IfaceVrfs *kept = f.kept;
    const ZEXconfig_ip_ifaces_t *l = &as_root(root)->ip_interfaces.ifaces;
    // What the walk's step reads of the facts, apart: the facts themselves
    // stay out of memory.
    const char *vrf = f.vrf;
    const Units M = f.M;
    const ZEXconfig_iface_desc_t &d = f.d;
    ZEXobject_error_description *err = f.err;
    // One interface of the walk: 0 to go on, -1 refused (or failed).
    auto visit = [&](const R *x) -> int {
        char xvrf[32];
        if ((kept ? kept->vrf_of(x, xvrf) : vrf_name(root, x->desc, xvrf)) != 0) {
            ZEX_LOG_ERR("<%s> ZEXconfig_get_vrf_instance_name_by_desc failed", kFn);
            return -1;
        }
        if (!lh_netns_eq(xvrf, vrf)) return 0;
        if (M && rip_neighbor(x, p->address)) {
            zex::err::append(err, ", it is neighbor of RIP on interface %s", ZEXconfig_iface_stringize_desc_static(&x->desc, 0));
            return -1;
        }
        network_ip_prefix_t hit;
        network_ip_prefix_init(&hit);
        const ZEXconfig_vrrp_t *group = nullptr;
        int r = 0;
        if (ZEXconfig_iface_desc_cmp(&x->desc, &d) != 0) {
            r = ZEXconfig_static_addrs_get_first_intersected_prefix(&G, x, p, &hit, nullptr);
            if (r == 0) r = ZEXconfig_vrrp_get_first_intersected_prefix(x, &as_root(root)->ip_interfaces.vrrps, p, &hit, &group);
        } else if (network_ip_prefix_is_ip6(p)) {
            SameAddr s{p, {}};
            r = ZEXconfig_static_addrs_foreach_intersected(&G, x, p, &s, same_addr_other_len);
            hit = s.hit;
        }
        if (r == -1) return zex::null_line(kFn, __LINE__, "is_prefix_intersected", -1);
        if (r == 0) return 0;
        const std::string mine = subnet_text(p), theirs = subnet_text(&hit);
        zex::err::append(err, ", subnet %s is intersected\n\twith subnet %s", mine.c_str(), theirs.c_str());
        if (group) zex::err::append(err, " in %sVRRP %d", group->ip_version == kVerV4 ? "" : "ipv6 ", group->vrid);
        zex::err::append(err, " on interface %s", ZEXconfig_iface_stringize_desc_static(&x->desc, 0));
        return -1;
    };
    WalkScratch &walk = zex::pinned(t_walk);
    std::vector<const R *> &few = walk.few;
    if (walk_narrowed(root, *l, G, f.iface, p, kept, f.stored, walk, &few)) {
        for (const R *x : few)
            if (visit(x) != 0) return -1;
        return 0;
    }
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, l, &G); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it))
        if (visit(static_cast<const R *>(ZEXobject_LIST_it_get_element(&it))) != 0) return -1;
    return 0;
}

// A routed port reserves an internal-usage VLAN with its first address.
int internal_usage_vlan(AddrFacts &f) {
    if (!f.creation || !f.M || (!f.is_port && !f.is_trunk)) return 0;
    int has = 0;
    if (!iface_needs_iuv(f.root, f.d, &has, kFn)) return -1;
    if (has == -1) return zex::null_line(kFn, __LINE__, "has_already_IUV", -1);
    if (has) return 0;
    const Units A = f.A;
    uint8_t short_units = 0;
    const int ok = ZEXconfig_ip_interfaces_free_iuv_ME(&A, f.root, 1, &short_units);
    if (ok == -1) return zex::null_line(kFn, __LINE__, "iuv_exist", -1);
    if (ok != 0) return 0;
    zex::err::append(f.err, ", not enough free VLANs to reserve internal-usage-vlan");
    if (!f.bound) add_units(f.err, short_units);
    return -1;
}

using Rule = int (*)(AddrFacts &);
// The rules in the order they are asked: the first refusal ends the
// validation.
constexpr Rule kRules[] = {
    address_class,
    ip_version,
    routed_mode,
    port_channel_member,
    unnumbered,
    bridging,
    port_mirroring,
    tunnel_local_address,
    address_count,
    held_on_other_unit,
    bgp_neighbor,
    mail_server,
    same_vrf_interfaces,
    internal_usage_vlan,
};

// The rules of the table one after another, each called as itself (the
// table's entries are known where it is unrolled): 0, or the first -1.
template <size_t... I>
int first_refusal(AddrFacts &f, std::index_sequence<I...>) {
    int rc = 0;
    (void)(((rc = kRules[I](f)) == 0) && ...);
    return rc;
}

}  // namespace

int check_static_addr(R *iface, const Units *units, const network_ip_prefix_t *p, int32_t unit, const char *vrf,
                      uint8_t creation, ZEXobject_error_description *out, IfaceFacts *facts) {
    if (!given(kFn, __LINE__, {{iface, "ip_iface"}, {out, "err"}, {units, "units"}, {p, "prefix"}})) return -1;
    void *root = root_above(iface);
    if (!root) {
        root_type_error(iface, kFn, __LINE__);
        return zex::null_line(kFn, __LINE__, "root", -1);
    }
    // The reasons go into a record of their own, and the words naming the
    // address and the interface go in front of them only when there is one:
    // printing those words costs more than most of the rules.
    ZEXobject_error_description reasons;
    ZEXobject_error_description_clear(&reasons);
    AddrFacts f(root, iface, *units, p, unit, vrf, creation, facts, &reasons);
    const int rc = first_refusal(f, std::make_index_sequence<std::size(kRules)>{});
    ZEXobject_error_description_clear(out);
    if (rc == 0) return 0;
    if (!zex::err::append(out, "%scan not assign '%s' on interface '%s'", get_check_ip_str(p), network_ip_stringize_prefix_static(p),
                          ZEXconfig_iface_stringize_desc_static(&iface->desc, 0)))
        return -1;
    add_units(out, static_cast<Units>(unit >= 0 && unit <= 4 ? 1u << unit : 0));
    zex::err::append(out, "%s", reasons.text);
    add_units(out, static_cast<Units>(reasons.units));
    return rc;
}

}  // namespace zex::ip
