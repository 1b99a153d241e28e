// Whether a tunnel carries Ethernet frames rather than IP packets.
#include "core/node_read.hpp"
#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"

// Answers 1 for a tunnel in mode Ethernet, else 0, reading the configuration only. The
// descriptor's kind picks the GRE or OpenVPN list, and its index is range-checked before the slot
// is touched. A slot not in use, or another kind of interface, gives 0.
extern "C" int ZEXconfig_tunnels_iface_carries_ethernet(const void *root_node, const ZEXconfig_iface_desc_t *d) {
    const auto *root = static_cast<const ZEXconfig_root_t *>(root_node);
    if (ZEXconfig_iface_desc_is_gre(d)) {
        const int i = ZEXconfig_iface_desc_to_gre(d);
        return i >= 0 && i < ZEXCONFIG_TUNNELS_GRES_CNT && ZEXobject_in_use(&root->tunnels.gres.element[i]) &&
               root->tunnels.gres.element[i].mode == ZEXCONFIG_TUNNELS_GRE_MODE_ETHERNET;
    }
    if (ZEXconfig_iface_desc_is_openvpn(d)) {
        const int i = ZEXconfig_iface_desc_to_openvpn(d);
        return i >= 0 && i < ZEXCONFIG_TUNNELS_OPENVPNS_CNT && ZEXobject_in_use(&root->tunnels.openvpns.element[i]) &&
               root->tunnels.openvpns.element[i].tunnel == ZEXCONFIG_TUNNELS_OPENVPN_TUNNEL_ETHERNET;
    }
    return 0;
}
