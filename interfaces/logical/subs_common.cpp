// Helpers shared by the sub-interface and Q-in-Q sources.
#include "core/key_scan.hpp"
#include "error_record.hpp"
#include "core/iface_rules.hpp"
#include "subs_internal.hpp"
#include "core/index_scope.hpp"
#include "zexconfig/qos.h"
#include "zexconfig/sla_wan.h"
#include "zex_board.h"

namespace zex::subs {


void init_subnodes(void *owner, void *qos, void *wan, void *ipv6_wan, void *stp) {
    ZEXconfig_init_interfaces_qos(qos, owner);
    ZEXconfig_init_interfaces_wan(wan, owner);
    ZEXconfig_init_interfaces_ipv6_wan(ipv6_wan, owner);
    ZEXconfig_init_interfaces_stp(stp, owner);
}

bool name_of(const ZEXconfig_iface_desc_t &d, char (&buf)[ZEXCONFIG_IFACE_NAME_SIZE], int form) {
    return ZEXconfig_iface_stringize_desc(&d, form, buf, sizeof buf) == 0;
}

bool static_route_via(void *root, const ZEXconfig_iface_desc_t &d) {
    return ZEXconfig_routing_static_route_search_by_iface_desc(static_routes_of(root), &d) >= 0;
}

int first_users(void *root, const ZEXconfig_iface_desc_t &d, const char *name, ZEXobject_error_description *err) {
    if (static_route_via(root, d)) return zex::err::replace(err, "interface '%s' used in static route(s)", name), -1;
    const ZEXconfig_static_neighbors_t *arps = ZEXconfig_static_arps_of_root(root), *nds = ZEXconfig_static_nds_of_root(root);
    if (arps && ZEXconfig_static_arp_search_by_desc(arps, &d) >= 0) return zex::err::replace(err, "interface '%s' used in ARP entry(ies)", name), -1;
    if (nds && ZEXconfig_static_nd_search_by_desc(nds, &d) >= 0) return zex::err::replace(err, "interface '%s' used in ND entry(ies)", name), -1;
    return 0;
}

int last_users(void *root, const ZEXconfig_iface_desc_t &d, const char *name, ZEXobject_error_description *err) {
    if (const char *user = zex::iface::service_user_of(root, d)) return zex::err::replace(err, "interface '%s' %s", name, user), -1;
    return 0;
}

int ipv6_wan_may_go(void *root, uint8_t (&ipv6_wan)[349], ZEXobject_error_description *err) {
    if (!wan_enabled(ipv6_wan)) return 0;
    const uint8_t off = 0;
    return ZEXconfig_check_interfaces_ipv6_wan_enable(root, ipv6_wan, &off, 1, err) != 0 ? -1 : 0;
}

int vlan_free_on(const ZEXconfig_interfaces_switchport_t &sw, uint32_t vlan, bool auto_all, const VlanTexts &texts,
                 const char *name, const char *parent, ZEXobject_error_description *err) {
    if (sw.pvid == vlan) return zex::err::replace(err, texts.pvid, name, static_cast<int>(sw.pvid), parent), -1;
    if (ZEXconfig_bf_base_get_bit(&sw.taggeds, vlan - 1) == 1 || (auto_all && sw.general_auto_all == 2))
        return zex::err::replace(err, texts.tagged, name, parent), -1;
    if (ZEXconfig_bf_base_get_bit(&sw.untaggeds, vlan - 1) == 1 || (auto_all && sw.general_auto_all == 3))
        return zex::err::replace(err, texts.untagged, name, parent), -1;
    return 0;
}

namespace {

// Whether an element in use of a list of `n` element pointers, over the slot
// range that `range_get` gives each unit of the set, is one `hit` accepts;
// `at(i)` reads slot i.
template <class At, class Hit>
bool any_in_unit_blocks(void *list, uint32_t n, const Units &units, int (*range_get)(void *, uint32_t, uint32_t *, uint32_t *), At &&at,
                        Hit &&hit) {
    for (uint32_t u = 0; u <= ZEXOBJECT_MAX_UNITS; ++u) {
        uint32_t first = 0, last = 0;
        if (!(units & (1u << u)) || range_get(list, u, &first, &last) != 1) continue;
        for (uint32_t i = first; i <= last && i < n; ++i)
            if (const auto *e = at(i); ZEXobject_in_use(e) && hit(*e)) return true;
    }
    return false;
}

}  // namespace

namespace {

// What a validation's re-check of every sub-interface and Q-in-Q interface
// asks of all ports and port-channels, read once per root while a read-only
// scope is open (nothing writes to the root then): the units whose ports
// (port-channels) keep each internal-usage VLAN, and whether every one
// filters ingress. Outside such a scope each question walks.
constexpr uint32_t kVlanSpan = 4096;
struct PortsRead {
    const void *root = nullptr;
    std::array<Units, kVlanSpan> port_iuv{}, trunk_iuv{};
    bool ingress_everywhere = true;
};
thread_local PortsRead g_ports;
void drop_ports_read() { g_ports.root = nullptr; }

// Each element in use of a list of `n` element pointers, over the slot range
// that `range_get` gives each unit, with that unit.
template <class At, class Fn>
void each_in_unit_blocks(void *list, uint32_t n, int (*range_get)(void *, uint32_t, uint32_t *, uint32_t *), At &&at, Fn &&fn) {
    for (uint32_t u = 0; u <= ZEXOBJECT_MAX_UNITS; ++u) {
        uint32_t first = 0, last = 0;
        if (range_get(list, u, &first, &last) != 1) continue;
        for (uint32_t i = first; i <= last && i < n; ++i)
            if (const auto *e = at(i); ZEXobject_in_use(e)) fn(*e, u);
    }
}

const PortsRead *ports_read(void *root) {
    if (!core::read_only_scope_open()) return nullptr;
    if (g_ports.root == root) return &g_ports;
    core::index_scope_on_close(drop_ports_read);
    g_ports.port_iuv.fill(0);
    g_ports.trunk_iuv.fill(0);
    auto &ports = as_root(root)->interfaces.ports;
    auto &trunks = as_root(root)->interfaces.trunks;
    each_in_unit_blocks(
        &ports, ZEXCONFIG_INTERFACES_PORTS_CNT, ZEXconfig_interfaces_ports_elements_range_get,
        [&](uint32_t i) -> const ZEXconfig_interfaces_port_t * { return ports.ports[i]; },
        [&](const ZEXconfig_interfaces_port_t &p, uint32_t u) {
            if (p.internal_usage_vlan < kVlanSpan) g_ports.port_iuv[p.internal_usage_vlan] |= static_cast<Units>(1u << u);
        });
    each_in_unit_blocks(
        &trunks, ZEXCONFIG_INTERFACES_TRUNKS_CNT, ZEXconfig_interfaces_trunks_elements_range_get,
        [&](uint32_t i) -> const ZEXconfig_interfaces_trunk_t * { return trunks.trunks[i]; },
        [&](const ZEXconfig_interfaces_trunk_t &t, uint32_t u) {
            if (t.internal_usage_vlan < kVlanSpan) g_ports.trunk_iuv[t.internal_usage_vlan] |= static_cast<Units>(1u << u);
        });
    g_ports.ingress_everywhere = ingress_filtering_walked(as_root(root));
    g_ports.root = root;
    return &g_ports;
}

}  // namespace

bool ingress_filtering_walked(const ZEXconfig_root_t *r) {
    for (int i = 0; i < ZEXCONFIG_INTERFACES_PORTS_CNT; ++i) {
        const ZEXconfig_interfaces_port_t *p = r->interfaces.ports.ports[i];
        if (ZEXinterfaces_map_get_by_idx(i) == 1 && p && !p->switchport.ingress_filtering) return false;
    }
    for (int i = 0; i < ZEXCONFIG_INTERFACES_TRUNKS_CNT; ++i) {
        const ZEXconfig_interfaces_trunk_t *t = r->interfaces.trunks.trunks[i];
        if (ZEXobject_in_use(t) && !t->switchport.ingress_filtering) return false;
    }
    return true;
}

bool ingress_filtering_everywhere(void *root) {
    if (const PortsRead *read = ports_read(root)) return read->ingress_everywhere;
    return ingress_filtering_walked(as_root(root));
}

bool port_keeps_iuv(void *root, uint32_t vlan, const Units &units) {
    if (const PortsRead *read = ports_read(root); read && vlan < kVlanSpan) return (read->port_iuv[vlan] & units) != 0;
    auto &ports = as_root(root)->interfaces.ports;
    return any_in_unit_blocks(
        &ports, ZEXCONFIG_INTERFACES_PORTS_CNT, units, ZEXconfig_interfaces_ports_elements_range_get,
        [&](uint32_t i) -> const ZEXconfig_interfaces_port_t * { return ports.ports[i]; },
        [&](const ZEXconfig_interfaces_port_t &p) { return p.internal_usage_vlan == vlan; });
}

bool trunk_keeps_iuv(void *root, uint32_t vlan, const Units &units) {
    if (const PortsRead *read = ports_read(root); read && vlan < kVlanSpan) return (read->trunk_iuv[vlan] & units) != 0;
    auto &trunks = as_root(root)->interfaces.trunks;
    return any_in_unit_blocks(
        &trunks, ZEXCONFIG_INTERFACES_TRUNKS_CNT, units, ZEXconfig_interfaces_trunks_elements_range_get,
        [&](uint32_t i) -> const ZEXconfig_interfaces_trunk_t * { return trunks.trunks[i]; },
        [&](const ZEXconfig_interfaces_trunk_t &t) { return t.internal_usage_vlan == vlan; });
}

uint32_t subs_and_qinqs(void *root, const Units *units) {
    uint32_t n = 0;
    auto count = [&](const auto &) { return ++n, false; };
    find_in<const ZEXconfig_interfaces_sub_t>(&as_root(root)->interfaces.subs, units, count);
    find_in<const ZEXconfig_interfaces_qinq_t>(qinqs_of(root), units, count);
    return n;
}

namespace {

struct Bound {
    void *root = nullptr;
    uint32_t n = 0;
};
thread_local Bound g_bound;
void drop_bound() { g_bound = Bound{}; }

}  // namespace

bool subs_and_qinqs_full(void *root, const Units *units) {
    if (core::index_scope_open()) {
        if (g_bound.root != root) {
            core::index_scope_on_close(drop_bound);
            uint32_t n = 0;
            for (const auto &s : as_root(root)->interfaces.subs.element) n += ZEXobject_in_use(&s);
            const ZEXconfig_interfaces_qinqs_t *q = qinqs_of(root);
            for (uint32_t i = 0; i < ZEXCONFIG_INTERFACES_QINQ_CNT; ++i) n += ZEXobject_in_use(q->element[i]);
            g_bound = Bound{root, n};
        }
        if (g_bound.n < kCnt) return false;
    }
    return subs_and_qinqs(root, units) >= kCnt;
}

bool below_limit_kept(void *root) { return core::index_scope_open() && g_bound.root == root && g_bound.n < kCnt; }

void sub_or_qinq_created(void *root) {
    if (g_bound.root == root) ++g_bound.n;
}

int filter_init(void *filter, const char *text, bool all, const char *fn) {
    if (!given(fn, __LINE__, {{filter, "filter"}, {text, "str"}})) return -1;
    auto *f = static_cast<ZEXconfig_interfaces_subs_filter_t *>(filter);
    *f = {};
    if (all && !strcmp(text, "all")) return f->set = 1, f->all = 1, 0;
    int unit = -1;
    if (!zex::core::KeyScan(text).lit("unit ").num(unit).at_end()) {
        ZEX_LOG_ERR("<%s> invalid filter str", fn);
        return -1;
    }
    if (unit < 0 || unit > ZEXOBJECT_MAX_UNITS) return ZEXlog_out_of_range(fn, __LINE__, "unit", 0, unit, 4), -1;
    f->set = 1;
    f->units = static_cast<uint8_t>(1u << unit);
    return 0;
}

int filter_is_filtered(void *filter, const void *element) {
    if (!filter || !element) return 1;
    const auto *f = static_cast<const ZEXconfig_interfaces_subs_filter_t *>(filter);
    if (f->all) return 0;
    const auto *qinq = static_cast<const ZEXconfig_interfaces_qinq_t *>(element);
    const ZEXconfig_iface_desc_t *d = qinq->hdr.type == ZEXconfig_type__interfaces_qinq
                                          ? &qinq->iface
                                          : &static_cast<const ZEXconfig_interfaces_sub_t *>(element)->iface;
    return d->unit <= ZEXOBJECT_MAX_UNITS && (f->units & (1u << d->unit)) ? 0 : 1;
}

}  // namespace zex::subs
