// The lines of an IP interface record that the validation reads, asked of
// the memory before the check comes to the interface.
//
// A large router's interface records (11.5 KB each, thousands of them) no
// longer fit the cache, and the list check meets them in name order, which
// is not the order they were made in: each field the check reads of a new
// interface is a wait on the memory, one after another. Asked for a few
// interfaces ahead, the lines come in while the check works on the ones
// before. A prefetch changes nothing the check reads or answers.
#ifndef ZEX_IP_CHECK_PREFETCH_HPP
#define ZEX_IP_CHECK_PREFETCH_HPP

#include <cstddef>
#include <cstdint>

#include "core/addr_index.hpp"
#include "zexconfig/ip.h"
#include "prefetch.hpp"

namespace zex::ip {

// A span of an interface record the per-interface check reads.
struct RecordSpan {
    uint32_t offset, size;
};

#define ZEX_IP_SPAN(field) \
    RecordSpan{offsetof(ZEXconfig_ip_iface_t, field), sizeof(static_cast<const ZEXconfig_ip_iface_t *>(nullptr)->field)}
// The fields the list check and the checks it calls read of every interface
// (the header, descriptor and address slots come with prefetch_addrs); the
// sub-nodes of other areas by their headers.
inline constexpr RecordSpan kCheckedSpans[] = {
    ZEX_IP_SPAN(helper_addrs),     ZEX_IP_SPAN(helper_addr_vrrp_group), ZEX_IP_SPAN(helper_addr_gateway_ip),
    ZEX_IP_SPAN(dhcp6_relay),      ZEX_IP_SPAN(ospf.hdr),               ZEX_IP_SPAN(ipv6_ospf.hdr),
    ZEX_IP_SPAN(nat_proxy_arp_pool), ZEX_IP_SPAN(sla_responder),        ZEX_IP_SPAN(route_map),
    ZEX_IP_SPAN(bras_object_group_name), ZEX_IP_SPAN(bras_apps_filter), ZEX_IP_SPAN(http_proxy_profile),
    ZEX_IP_SPAN(https_proxy_profile), ZEX_IP_SPAN(ipv6_enable),         ZEX_IP_SPAN(mdns_reflector),
    ZEX_IP_SPAN(ipv4_unnumbered),  ZEX_IP_SPAN(ipv6_unnumbered),        ZEX_IP_SPAN(ips_mode),
    ZEX_IP_SPAN(isis.hdr),         ZEX_IP_SPAN(mpls_enable),            ZEX_IP_SPAN(ldp_enable),
};
// What the neighbour-discovery check reads.
inline constexpr RecordSpan kNdSpans[] = {
    RecordSpan{0, 32},
    RecordSpan{offsetof(ZEXconfig_ip_iface_t, ipv6_nd) + offsetof(ZEXconfig_ip_iface_ipv6_nd_t, ra_min_interval), 16},
};
#undef ZEX_IP_SPAN

// Asks for every line of the spans of x's record (nothing for null).
template <size_t N>
inline void prefetch_spans(const ZEXconfig_ip_iface_t *x, const RecordSpan (&spans)[N]) {
    if (!x) return;
    const uintptr_t base = reinterpret_cast<uintptr_t>(x);
    for (const RecordSpan &s : spans) {
        const uintptr_t first = (base + s.offset) & ~uintptr_t{63}, last = (base + s.offset + s.size - 1) & ~uintptr_t{63};
        for (uintptr_t p = first; p <= last; p += 64) zex::prefetch(reinterpret_cast<const void *>(p));
    }
}

// The address records of x, whose slots came in by now.
inline void prefetch_addr_records(const ZEXconfig_ip_iface_t *x) {
    if (!x) return;
    // By index: a range loop over the packed record's slots copies them.
    for (uint32_t i = 0; i < ZEXCONFIG_IP_IFACE_PREFIXES_CNT; ++i)
        if (const ZEXconfig_ip_iface_prefix_t *e = x->static_addrs.element[i]) zex::prefetch(e);
}

// A walk of the list over every unit reads the head of each record once per
// unit to learn the record's unit, the units with no interface too, and
// those reads come one after another. Asked for all at once before the walk
// (and again before its last units), they arrive together. Answers the last
// slot holding a record (0 when none does).
inline uint32_t prefetch_heads(const ZEXconfig_ip_ifaces_t &l) {
    uint32_t last = 0;
    for (uint32_t i = 0; i < ZEXCONFIG_IP_IFACES_CNT; ++i)
        if (const ZEXconfig_ip_iface_t *x = l.element[i]) {
            // The header and descriptor may cross into the next line.
            zex::prefetch(x);
            zex::prefetch(&x->desc.unit);
            last = i;
        }
    return last;
}

// For a walk of the list: the record of the interface it checks some
// elements on (`far`), and the address records of one nearer.
inline void prefetch_for_check(const ZEXconfig_ip_iface_t *far, const ZEXconfig_ip_iface_t *near) {
    prefetch_addrs(far);
    prefetch_spans(far, kCheckedSpans);
    prefetch_addr_records(near);
}

}  // namespace zex::ip

#endif
