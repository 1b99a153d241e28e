// What the listening-port check of the core asks of the IP interfaces: the
// SLA responders and their VRFs, and whether DHCP is relayed in a VRF.
#include <cstddef>

#include "check_prefetch.hpp"
#include "iface_vrfs.hpp"
#include "core/unit_order.hpp"
#include "zexconfig/core.h"
#include "zexconfig/ip.h"
#include "zexconfig/root.h"

namespace {

// The walk of the responders meets the interface records in the list's
// order: the lines it reads of those a few slots on are asked for ahead.
void prefetch_responders(const zex::core::IfaceWalk &walk) {
    constexpr uint32_t kAhead = 4;
    static constexpr zex::ip::RecordSpan kSpans[] = {
        {0, 32}, {offsetof(ZEXconfig_ip_iface_t, sla_responder), sizeof(ZEXconfig_ip_iface_sla_responder_t)}};
    zex::ip::prefetch_spans(walk.ahead(kAhead), kSpans);
}

}  // namespace

extern "C" {

int ZEXconfig_ip_ifaces_sla_responders_foreach(void *root, ZEXconfig_ip_sla_responder_fn fn, void *ctx) {
    const ZEXconfig_ip_ifaces_t *l = &static_cast<ZEXconfig_root_t *>(root)->ip_interfaces.ifaces;
    zex::core::IfaceWalk walk(l, ZEXconfig_get_active_units_set(root));
    if (!walk.kept()) zex::ip::prefetch_heads(*l);
    for (; !walk.end(); walk.next()) {
        const ZEXconfig_ip_iface_t *iface = walk.element();
        prefetch_responders(walk);
        if (!ZEXobject_in_use(&iface->sla_responder)) continue;
        // The element's own descriptor, which its printed name parses back
        // to; one that does not print has no name.
        const ZEXconfig_iface_desc_t desc = iface->desc;
        // The VRF as the address check of this validation read it, when it did.
        char vrf[ZEXCONFIG_VRF_NAME_SIZE] = {};
        if (!ZEXconfig_iface_desc_is_valid(&desc) || zex::ip::iface_vrf_name(root, iface, vrf) == -1) return -1;
        if (const int answer = fn(ctx, &iface->sla_responder, vrf)) return answer;
    }
    return 0;
}

int ZEXconfig_ip_ifaces_relay_dhcp_in_vrf(ZEXconfigs *cfgs, const char *vrf) {
    ZEXconfig_root_t *root = &cfgs->candidate;
    for (zex::core::IfaceWalk walk(&root->ip_interfaces.ifaces, ZEXconfig_get_active_units_set(root)); !walk.end(); walk.next())
        if (ZEXconfig_ip_iface_dhcp_relay_enable_in_vrf(cfgs, walk.element(), vrf) > 0) return 1;
    return 0;
}

}  // extern "C"
