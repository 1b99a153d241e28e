/*
 * Gathers the interfaces of an IP interface list in walk order and, while an index scope is open,
 * keeps one thread-local copy of the port and port-channel ones. routed_ifaces hands out that
 * copy, which keep fills when the list's address differs from the remembered one; with no scope
 * open it fills the caller's scratch vector. routed_ifaces_early makes the copy ahead of need,
 * routed_ifaces_stale forces the next pass, and drop clears the copy when the scope closes. A
 * returned reference therefore holds good only until the next pass or the close.
 */
#include "ip/routed_index.hpp"

#include <algorithm>

#include "core/index_scope.hpp"
#include "zexconfig/core.h"
#include "zexconfig_iface.h"

namespace zex::ip {

namespace {

struct Kept {
    const ZEXconfig_ip_ifaces_t *list = nullptr;
    std::vector<RoutedIface> ifaces;
};
thread_local Kept g_kept;
// Never reset: a count a caller kept is never met again by another copy.
thread_local uint64_t g_passes;
// Whether the scope's first create made its copy.
thread_local bool g_early;

void drop() {
    g_kept = Kept{};
    g_early = false;
}

bool routed(const ZEXconfig_ip_iface_t *e) {
    return ZEXconfig_iface_desc_is_port(&e->desc) || ZEXconfig_iface_desc_is_trunk(&e->desc);
}

void pass(const ZEXconfig_ip_ifaces_t &l, std::vector<RoutedIface> *out) {
    *out = ifaces_in_walk_order(l, routed);
    for (RoutedIface &h : *out) {
        const ZEXconfig_iface_desc_t *d = &h.iface->desc;
        h.host_port = ZEXconfig_iface_desc_is_host_port(d);
        if (ZEXconfig_iface_desc_is_port(d)) h.kind = 1, h.slot = ZEXconfig_iface_desc_to_port(d);
        else if (ZEXconfig_iface_desc_is_trunk(d)) h.kind = 2, h.slot = ZEXconfig_iface_desc_to_trunk(d);
    }
}

}  // namespace

std::vector<RoutedIface> ifaces_in_walk_order(const ZEXconfig_ip_ifaces_t &l, bool (*keep)(const ZEXconfig_ip_iface_t *)) {
    struct At {
        uint32_t unit, slot;
        const ZEXconfig_ip_iface_t *e;
        bool operator<(const At &o) const { return unit != o.unit ? unit < o.unit : slot < o.slot; }
    };
    std::vector<At> at;
    for (uint32_t i = 0; i < ZEXCONFIG_IP_IFACES_CNT; ++i) {
        const ZEXconfig_ip_iface_t *e = l.element[i];
        if (!ZEXobject_in_use(e) || e->desc.unit > ZEXOBJECT_MAX_UNITS) continue;
        if (keep(e)) at.push_back({e->desc.unit, i, e});
    }
    // The loop goes by slot and not by unit, so the sort restores the walk: unit and slot (2,0),
    // (1,3), (1,5) become (1,3), (1,5), (2,0).
    std::sort(at.begin(), at.end());
    std::vector<RoutedIface> out;
    out.reserve(at.size());
    for (const At &a : at) out.push_back({a.unit, a.e, false, 0, -1});
    return out;
}

namespace {
void keep(const ZEXconfig_ip_ifaces_t &l) {
    if (g_kept.list == &l) return;
    zex::core::index_scope_on_close(drop);
    pass(l, &g_kept.ifaces);
    g_kept.list = &l;
    ++g_passes;
}
}  // namespace

const std::vector<RoutedIface> &routed_ifaces(const ZEXconfig_ip_ifaces_t &l, std::vector<RoutedIface> *scratch) {
    if (!zex::core::index_scope_open()) {
        pass(l, scratch);
        return *scratch;
    }
    keep(l);
    return g_kept.ifaces;
}

void routed_ifaces_early(const ZEXconfig_ip_ifaces_t &l) {
    if (g_early || !zex::core::index_scope_open()) return;
    g_early = true;
    zex::core::index_scope_on_close(drop);
    keep(l);
}

uint64_t routed_ifaces_passes() { return g_passes; }

// Only the list pointer goes; the vector stays until keep runs again.
void routed_ifaces_stale() { g_kept.list = nullptr; }

}  // namespace zex::ip
