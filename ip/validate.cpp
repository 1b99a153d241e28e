// Validation of one static address, in creation mode (before a new address
// takes a slot) and in check mode (for every stored address of a candidate).
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <vector>

#include "addr_index.hpp"
#include "addr_meetings.hpp"
#include "check_prefetch.hpp"
#include "error_record.hpp"
#include "iface_facts.hpp"
#include "iface_vrfs.hpp"
#include "internal.hpp"
#include "ip_words.hpp"
#include "lh.h"
#include "redundancy/vrrp_addresses.hpp"
#include "thread_pinned.hpp"
#include "zexconfig/routing_bgp.h"
#include "zexconfig/routing_bgp_mpls.h"
#include "zexconfig/routing_core.h"
#include "core/seam.hpp"
#include "core/unbuilt.hpp"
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

// The address is one that another feature owns: a BGP neighbour of an
// instance of the VRF, or the server of an enabled mail server domain.
// The reason is appended; false when none owns it.
// While a validation runs (`kept`), what does not depend on the address (the
// instance list, whether it or the mail server list holds anything) is read
// at the first address and kept.
bool owned_elsewhere(ZEXconfig_root_t *root, const Units &M, const network_ip_address_t &a, const char *vrf,
                     ZEXobject_error_description *err, AddrMeetings *kept) {
    using zex::core::node_at;
    const void *bgps = nullptr;
    // The instance list lies at one place in every root (inside the routing
    // record): its offset is found by name once, when the descriptor first
    // tells it.
    static std::atomic<std::ptrdiff_t> bgps_at{-1};
    auto bgps_of = [&]() -> const void * {
        const char *routing = reinterpret_cast<const char *>(&root->routing);
        const std::ptrdiff_t at = bgps_at.load(std::memory_order_relaxed);
        if (at >= 0) return routing + at;
        const void *found = node_at(&root->routing, {"bgps"});
        const std::ptrdiff_t off = found ? static_cast<const char *>(found) - routing : -1;
        if (off >= 0 && static_cast<size_t>(off) < sizeof root->routing) bgps_at.store(off, std::memory_order_relaxed);
        return found;
    };
    bool hit = false;
    // Most routers run no BGP: an instance list without an instance in use
    // is passed over without its walk.
    bool instances = true;
    if (kept && kept->bgp_instances >= 0) {
        bgps = kept->bgps;
        instances = kept->bgp_instances;
    } else {
        bgps = bgps_of();
        if (bgps && static_cast<const ZEXobject_header_t *>(bgps)->type == ZEXconfig_type__routing_bgps) {
            const auto *l = static_cast<const ZEXconfig_routing_bgps_t *>(bgps);
            // The slots are mostly all empty: their pointers are tested
            // together, as words, before any record is read.
            const bool any = any_slot_set(*l);
            instances = false;
            for (uint32_t i = 0; any && i < ZEXCONFIG_ROUTING_BGPS_CNT && !instances; ++i) instances = zex::core::in_use(l->element[i]);
        }
        if (kept) kept->bgps = bgps, kept->bgp_instances = instances;
    }
    if (instances && zex::core::described_ref(bgps)) {
        ZEXobject_LIST_it it;
        for (ZEXobject_LIST_it_begin(&it, bgps, &M); !hit && !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
            const auto *b = static_cast<const ZEXconfig_routing_bgp_head_t *>(ZEXobject_LIST_it_get_element(&it));
            if (!lh_netns_eq(b->id.vrf_instance, vrf)) continue;
            zex::core::for_each_element(node_at(b, {"neighbors"}), false, [&](const void *n, uint32_t, ZEXobject_name_get_fn) {
                hit = network_ip_address_eq(&static_cast<const ZEXconfig_routing_bgp_neighbor_head_t *>(n)->address, &a);
                return !hit;
            });
            if (!hit) continue;
            zex::err::append(err, ", it is neighbor of BGP %u", b->id.as);
            if (vrf[0]) zex::err::append(err, " VRF %s", vrf);
        }
    }
    if (hit) return true;
    if (kept && kept->mail_domains < 0) {
        kept->mail_domains = 0;
        zex::core::for_each_element(&root->mailserver_domains, false, [&](const void *, uint32_t, ZEXobject_name_get_fn) {
            return !(kept->mail_domains = 1);
        });
    }
    if (kept && !kept->mail_domains) return false;
    zex::core::for_each_element(&root->mailserver_domains, false, [&](const void *d, uint32_t, ZEXobject_name_get_fn name_get) {
        const auto *server = static_cast<const network_ip_address_t *>(zex::core::attr_ptr(d, "server-ip"));
        if (!zex::core::flag_set(d, "enable") || !server || !network_ip_address_eq(server, &a)) return true;
        const char *name = name_get ? name_get(d) : nullptr;
        zex::err::append(err, ", it is 'mail server ip' of mailserver domain '%s'", name ? name : "");
        return !(hit = true);
    });
    return hit;
}

// An entry of the interface's RIP neighbours with that address.
bool rip_neighbor(const ZEXconfig_ip_iface_t *x, const network_ip_address_t &a) {
    bool hit = false;
    zex::core::for_each_element(&x->rip_neighbors, false, [&](const void *n, uint32_t, ZEXobject_name_get_fn name_get) {
        network_ip_address_t na;
        network_ip_address_init(&na);
        const char *name = name_get ? name_get(n) : nullptr;
        hit = name && network_ip_parse_address(name, &na) == 0 && network_ip_address_eq(&na, &a);
        return !hit;
    });
    return hit;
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
            if (zex::core::in_use(o ? ZEXobject_OBJ_get(list, o) : nullptr)) return true;
        }
        return false;
    }
};

// What the index does not hold: RIP neighbours, or a port whose VRF cannot
// be read (the walk fails on it). The virtual addresses of VRRP groups are
// looked up apart (walk_narrowed).
bool needs_whole_walk(void *root, const ZEXconfig_ip_ifaces_t &l) {
    AnyInUse neighbours;
    // The header and the neighbour list's header of each record.
    static constexpr RecordSpan kRead[] = {{0, offsetof(R, desc) + sizeof(ZEXconfig_iface_desc_t)},
                                           {offsetof(R, rip_neighbors), sizeof(ZEXobject_header_t)}};
    return walk_fetching_ahead(
        l, [](const R *x) { prefetch_spans(x, kRead); },
        [&](const R *x) {
            if (!x || !(x->hdr.obj_flags & ZEXobject_flag_active)) return false;
            char v[32];
            if (kinds::is_port(x->desc.kind) && iface_vrf_name(root, x, v) != 0) return true;
            return neighbours(&x->rip_neighbors);
        });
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
    if (vrrp_groups < 0) {
        // Slots read one by one: the list is packed.
        const auto *groups = reinterpret_cast<const ZEXconfig_vrrps_t *>(&as_root(root)->ip_interfaces.vrrps);
        vrrp_groups = 0;
        for (uint32_t i = 0; i < ZEXCONFIG_VRRPS_CNT && !vrrp_groups; ++i)
            vrrp_groups = groups->element[i] && (groups->element[i]->hdr.obj_flags & ZEXobject_flag_active);
    }
    if (vrrp_groups) zex::vrrp::holders_meeting(root, *p, self, &found);
    // The walk meeting the interface itself with an IPv4 address finds
    // nothing there: its VRF was read already, the same-interface rule is
    // IPv6 only, and no interface has RIP neighbours (the whole walk runs
    // otherwise), which no callback adds while nothing writes.
    const bool v6 = net::prefix_is_ip6(p);
    if (kept && !v6) found.erase(std::remove(found.begin(), found.end(), self), found.end());
    if (v6) found.push_back(self);
    std::vector<std::pair<uint32_t, const R *>> &order = walk.order;
    order.clear();
    for (const R *x : found) {
        const uint32_t unit = x->desc.unit;
        if (unit > ZEXOBJECT_MAX_UNITS || !(G & (1u << unit))) continue;
        if (!(x->hdr.obj_flags & ZEXobject_flag_active)) continue;
        int at = kept ? static_cast<int>(kept->slot_of(x)) : -1;
        if (!kept) {
            // The slot by the interface's name, read from the list only when
            // the search names another record.
            at = ZEXconfig_ip_iface_search_by_desc(&as_root(root)->ip_interfaces, &x->desc);
            if (at < 0 || l.element[at] != x)
                for (at = 0; at < ZEXCONFIG_IP_IFACES_CNT && l.element[at] != x;) ++at;
        }
        if (at >= 0 && at < ZEXCONFIG_IP_IFACES_CNT) order.emplace_back(unit * ZEXCONFIG_IP_IFACES_CNT + static_cast<uint32_t>(at), x);
    }
    std::sort(order.begin(), order.end());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    out->clear();
    for (const auto &o : order) out->push_back(o.second);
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
    bool hit = false;
    zex::core::for_each_element(zex::core::node_at(&as_root(root)->routing, {"static-multipath-routes"}), false,
                                [&](const void *el, uint32_t, ZEXobject_name_get_fn) {
        const auto *r = static_cast<const ZEXconfig_routing_static_multipath_route_t *>(el);
        if (network_ip_prefix_route_get_version(&r->prefix) != version) return true;
        if (!units && ZEXconfig_routing_static_multipath_route_has_nh(r) != 1)
            return true;
        for (int i = 0; i < ZEXCONFIG_MULTIPATH_NEXTHOPS_CNT && !hit; ++i) {
            const auto *nh = r->nexthops.element[i];
            hit = nh && (nh->hdr.obj_flags & ZEXobject_flag_active) && (!units || (nh->unit <= 4 && (*units & (1u << nh->unit)))) &&
                  nh->nexthop.kind == ZEXCONFIG_ROUTE_NEXTHOP_KIND_IFACE && ZEXconfig_iface_desc_cmp(&nh->nexthop.iface, &d) == 0;
        }
        return !hit;
    });
    return hit;
}

bool iface_needs_iuv(void *root, const ZEXconfig_iface_desc_t &d, int *out, const char *fn) {
    auto *r = as_root(root);
    *out = 0;
    if (ZEXconfig_iface_desc_is_port(&d)) {
        const int idx = ZEXconfig_iface_desc_to_port(&d);
        if (idx < 0) return ZEXlog_ptr_is_null(fn, __LINE__, "ZEXconfig_port_idx_INVALID"), false;
        void *port = r->interfaces.ports.ports[idx];
        if (port) *out = ZEXconfig_port_needs_IUV(port);
    } else if (ZEXconfig_iface_desc_is_trunk(&d)) {
        const int idx = ZEXconfig_iface_desc_to_trunk(&d);
        if (idx < 0 || idx >= ZEXCONFIG_INTERFACES_TRUNKS_CNT) return ZEXlog_ptr_is_null(fn, __LINE__, "ZEXconfig_trunk_idx_INVALID"), false;
        void *trunk = r->interfaces.trunks.trunks[idx];
        if (trunk) *out = ZEXconfig_trunk_needs_IUV(trunk);
    }
    return true;
}

int check_static_addr(R *iface, const Units *units, const network_ip_prefix_t *p, int32_t unit, const char *vrf,
                      uint8_t creation, ZEXobject_error_description *out, IfaceFacts *facts) {
    static constexpr const char *kFn = "check_static_addr";
    if (!iface) return ZEXlog_ptr_is_null(kFn, __LINE__, "ip_iface"), -1;
    if (!out) return ZEXlog_ptr_is_null(kFn, __LINE__, "err"), -1;
    if (!units || !p) return ZEXlog_ptr_is_null(kFn, __LINE__, units ? "prefix" : "units"), -1;
    void *root = root_of(iface);
    if (!root) {
        root_type_error(iface, kFn, __LINE__);
        return ZEXlog_ptr_is_null(kFn, __LINE__, "root"), -1;
    }
    const ZEXconfig_iface_desc_t &d = iface->desc;
    const uint8_t kind = d.kind;
    const Units G = *units;
    const Units A = *ZEXconfig_get_active_units_set(root);
    const Units M = (A & G & 0x1E) ? static_cast<Units>((A & G & 0x1E) | 1) : 0;
    // The reasons go into a record of their own, and the words naming the
    // address and the interface go in front of them only when there is one:
    // printing those words costs more than most of the rules.
    ZEXobject_error_description reasons;
    ZEXobject_error_description_clear(&reasons);
    const int rc = [&](ZEXobject_error_description *err) -> int {
        auto refuse = [&](const char *fmt, auto... args) {
            zex::err::append(err, fmt, args...);
            return -1;
        };

        // Address classes that no interface may carry.
        if (net::prefix_is_loopback(p)) return refuse(", loopback address cannot be used as ip address of interface");
        if (net::prefix_is_mcast(p)) return refuse(", multicast address can not be used as ip address on interface");
        if (net::prefix_is_experimental(p)) return refuse(", ipv4 class E unsupported");
        if (net::prefix_is_reserved(p)) return refuse(", reserved address cannot be used as ip address of interface");

        const uint32_t len = p->prefix_len;
        if (net::prefix_is_ip4(p)) {
            if (len == 32 && !kinds::is_loopback(kind) && !kinds::is_e1_link(kind) && !kinds::is_multilink(kind) && !kinds::is_modem(kind))
                return refuse(", /%d subnet cannot be used as ip address of interface", 32);
            if (len < 31) {
                if (net::prefix_is_subnet(p)) return refuse(", subnet address can not be used as ip address on interface");
                if (net::prefix_is_bcast(p)) return refuse(", broadcast address can not be used as ip address on interface");
            }
            if (!creation && iface->dhcp_client.enable == 1) return refuse(", enabled DHCP client");
        } else if (net::prefix_is_ip6(p)) {
            if (len == 128 && !kinds::is_loopback(kind))
                return refuse(", /%d subnet cannot be used as ip address of interface", 128);
            if (!iface->ipv6_enable) return refuse(", disabled IPv6");
            if (!creation && iface->dhcp6_client.enable == 1) return refuse(", enabled DHCPv6 client");
        } else {
            ZEX_LOG_ERR("<%s> unsupported version %s", kFn, network_ip_stringize_version(p->address.version));
            return -1;
        }

        const bool is_port = kinds::is_port(kind), is_trunk = kinds::is_trunk(kind);
        if (is_port || is_trunk) {
            uint32_t mode = 0;
            if (port_mode(root, d, &mode) != 0) {
                ZEX_LOG_ERR("<%s> ZEXconfig_interfaces_port_mode_get_by_desc failed", kFn);
                return -1;
            }
            if (!routed(mode)) return add_port_mode_hint(err), -1;
        }
        // Only a port is a member of a port-channel: the query answers 0 for
        // every other kind.
        if (is_port && ZEXconfig_interface_is_in_port_channel(root, &d, nullptr) > 0) return refuse(", interface used in the port-channel");
        const uint32_t ver = p->address.version;
        if ((ver == kVerV4 && !kinds::is_none(iface->ipv4_unnumbered)) || (ver == kVerV6 && !kinds::is_none(iface->ipv6_unnumbered)))
            return refuse(", disable '%s unnumbered' first", ver == kVerV4 ? "ip" : "ipv6");
        ZEXconfig_bridges_t *bridges = &as_root(root)->bridges;
        IfaceFacts *const mine = facts && facts->is_for(root, iface) ? facts : nullptr;  // the caller's answers, when for iface
        if (kinds::is_bridge(kind)) {
            Units with_ports = 0;
            const int ports = bridge_has_ports(root, d, G, &with_ports, kFn);
            if (ports == -1) return -1;
            if (ports == 1) {
                zex::err::append(err, ", bridge contain physical port");
                add_units(err, with_ports);
                return -1;
            }
        } else {
            const int group = mine ? mine->bridge_group() : IfaceFacts(root, iface, false).bridge_group();
            const void *bridge = group > 0 ? list_element(bridges, group - 1) : nullptr;
            const auto *b = static_cast<const ZEXconfig_bridge_t *>(bridge);
            const bool bypass = is_port && b && b->enable == 1 && b->bypass_mode == 1;
            if (group >= 0 && !bypass) return refuse(", interface is included in the bridge %d", group);
        }

        if (is_port) {
            const int idx = ZEXconfig_iface_desc_to_port(&d);
            if (idx < 0) return ZEXlog_ptr_is_null(kFn, __LINE__, "port_idx"), -1;
            const auto *port = as_root(root)->interfaces.ports.ports[idx];
            if (port && port_is_mirror_analyzer(root, port) == 1) return refuse(", interface have configured port mirroring");
        }
        if (kinds::is_gre(kind) || kinds::is_ip4ip4(kind) || kinds::is_vti(kind)) {
            void *local = nullptr;
            if ((mine ? mine->local_address(&local) : ZEXconfig_iface_get_local_address_by_desc(root, &d, &local)) == -1) return ZEXlog_ptr_is_null(kFn, __LINE__, "result"), -1;
            const auto *la = static_cast<const network_ip_address_t *>(local);
            // p is of a known version here: an address equal to it is valid.
            if (la && net::address_eq(la, &p->address))
                return refuse(", cannot set local address of the same tunnel");
        }

        // What a validation keeps (null in a load or outside a scope).
        IfaceVrfs *kept = !creation && (G & 0x1E) ? iface_vrfs(root) : nullptr;
        AddrMeetings *stored = kept ? addr_meetings(root) : nullptr;

        // Number of addresses: one on E1 links and multilinks, 8 elsewhere.
        // While a validation runs, an interface's count that passed for
        // these units passes for its next address too.
        const bool single = kinds::is_e1_link(kind) || kinds::is_multilink(kind);
        const int32_t limit = single ? 1 : ZEXCONFIG_IP_IFACE_PREFIXES_PER_UNIT;
        const int32_t most = creation ? limit - 1 : limit;
        const bool bound = unit_bound(d);
        Units bad = 0, filled = G;  // filled: the units whose blocks hold records, once counted
        int in_range = 1;
        if (!stored || stored->counted != iface || stored->counted_units != G || stored->counted_most != most) {
            // No unit's count passes the limit while the blocks it counts
            // hold no more address records than that, in use or not (a
            // load's interface mostly): the count is asked only beyond. The
            // blocks of other units, mostly never written, are not read.
            // The list's interface is iface itself but for a copied record.
            const R *owner = iface_of_prefixes(&iface->static_addrs);
            const bool owner_bound = owner == iface ? bound : owner && unit_bound(owner->desc);
            if ((bound ? records_in_blocks<false>(*iface, G, nullptr, owner, owner_bound)
                       : records_in_blocks<true>(*iface, G, &filled, owner, owner_bound)) > static_cast<uint32_t>(most))
                in_range = ZEXconfig_static_addrs_count_in_range(&G, iface, kVerBoth, 0, most, &bad);
            if (stored && in_range == 1) stored->counted = iface, stored->counted_units = G, stored->counted_most = most;
        }
        if (in_range == -1) return ZEXlog_ptr_is_null(kFn, __LINE__, "count_in_range"), -1;
        if (in_range == 0) {
            zex::err::append(err, ", maximum number of static addresses for interface has been reached");
            add_units(err, bad);
            zex::err::append(err, ".\n\tMaximum number of static address: %d", limit);
            if (single) zex::err::append(err, ".\n\tOnly one ip address can be assigned to %s interface", ZEXconfig_iface_stringize_type(d.kind, 0));
            return -1;
        }

        if (!bound) {
            const Units others = static_cast<Units>(G & ~(unit >= 0 && unit <= 4 ? 1u << unit : 0));
            if (others & filled) {  // blocks without records hold no address
                Units held = 0;
                const int r = ZEXconfig_static_addrs_prefix_noexist(&others, iface, p, &held);
                if (r == -1) return ZEXlog_ptr_is_null(kFn, __LINE__, "result"), -1;
                if (r == 0) {
                    zex::err::append(err, ", is already assigned");
                    add_units(err, held);
                    return -1;
                }
            }
        }

        if (M && owned_elsewhere(as_root(root), M, p->address, vrf ? vrf : "", err, stored)) return -1;

        // RIP neighbours and overlap with the subnets of the interfaces of the same VRF.
        if (G & 0x1E) {
            const ZEXconfig_ip_ifaces_t *l = &as_root(root)->ip_interfaces.ifaces;
            // One interface of the walk: 0 to go on, -1 refused (or failed).
            auto visit = [&](const R *x) -> int {
                char xvrf[32];
                if ((kept ? kept->vrf_of(x, xvrf) : vrf_name(root, x->desc, xvrf)) != 0) {
                    ZEX_LOG_ERR("<%s> ZEXconfig_get_vrf_instance_name_by_desc failed", kFn);
                    return -1;
                }
                if (!lh_netns_eq(xvrf, vrf ? vrf : "")) return 0;
                if (M && rip_neighbor(x, p->address))
                    return refuse(", it is neighbor of RIP on interface %s", ZEXconfig_iface_stringize_desc_static(&x->desc, 0));
                network_ip_prefix_t hit;
                network_ip_prefix_init(&hit);
                const ZEXconfig_vrrp_t *group = nullptr;
                int r = 0;
                if (ZEXconfig_iface_desc_cmp(&x->desc, &d) != 0) {
                    r = ZEXconfig_static_addrs_get_first_intersected_prefix(&G, x, p, &hit, nullptr);
                    if (r == 0)
                        r = ZEXconfig_vrrp_get_first_intersected_prefix(x, &as_root(root)->ip_interfaces.vrrps, p, &hit, &group);
                } else if (network_ip_prefix_is_ip6(p)) {
                    SameAddr s{p, {}};
                    r = ZEXconfig_static_addrs_foreach_intersected(&G, x, p, &s, same_addr_other_len);
                    hit = s.hit;
                }
                if (r == -1) return ZEXlog_ptr_is_null(kFn, __LINE__, "is_prefix_intersected"), -1;
                if (r == 1) {
                    const std::string mine = subnet_text(p), theirs = subnet_text(&hit);
                    zex::err::append(err, ", subnet %s is intersected\n\twith subnet %s", mine.c_str(), theirs.c_str());
                    if (group) zex::err::append(err, " in %sVRRP %d", group->ip_version == kVerV4 ? "" : "ipv6 ", group->vrid);
                    zex::err::append(err, " on interface %s", ZEXconfig_iface_stringize_desc_static(&x->desc, 0));
                    return -1;
                }
                return 0;
            };
            WalkScratch &walk = zex::pinned(t_walk);
            std::vector<const R *> &few = walk.few;
            if (walk_narrowed(root, *l, G, iface, p, kept, stored, walk, &few)) {
                for (const R *x : few)
                    if (visit(x) != 0) return -1;
            } else {
                ZEXobject_LIST_it it;
                for (ZEXobject_LIST_it_begin(&it, l, &G); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it))
                    if (visit(static_cast<const R *>(ZEXobject_LIST_it_get_element(&it))) != 0) return -1;
            }
        }

        // A routed port reserves an internal-usage VLAN with its first address.
        if (creation && M && (is_port || is_trunk)) {
            int has = 0;
            if (!iface_needs_iuv(root, d, &has, kFn)) return -1;
            if (has == -1) return ZEXlog_ptr_is_null(kFn, __LINE__, "has_already_IUV"), -1;
            if (!has) {
                uint8_t short_units = 0;
                const int ok = ZEXconfig_ip_interfaces_free_iuv_ME(&A, root, 1, &short_units);
                if (ok == -1) return ZEXlog_ptr_is_null(kFn, __LINE__, "iuv_exist"), -1;
                if (ok == 0) {
                    zex::err::append(err, ", not enough free VLANs to reserve internal-usage-vlan");
                    if (!bound) add_units(err, short_units);
                    return -1;
                }
            }
        }
        return 0;
    }(&reasons);
    ZEXobject_error_description_clear(out);
    if (rc == 0) return 0;
    if (!zex::err::append(out, "%scan not assign '%s' on interface '%s'", get_check_ip_str(p), network_ip_stringize_prefix_static(p),
                ZEXconfig_iface_stringize_desc_static(&d, 0)))
        return -1;
    add_units(out, static_cast<Units>(unit >= 0 && unit <= 4 ? 1u << unit : 0));
    zex::err::append(out, "%s", reasons.text);
    add_units(out, static_cast<Units>(reasons.units));
    return rc;
}

}  // namespace zex::ip
