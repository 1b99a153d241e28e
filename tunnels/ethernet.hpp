// Whether a tunnel carries Ethernet frames rather than IP packets: a GRE
// tunnel in mode "ethernet" or an OpenVPN tunnel of type "ethernet". Such a
// tunnel has no IPv4 routing of its own, so it cannot source a service or
// name a router id.
#ifndef ZEX_TUNNELS_ETHERNET_HPP
#define ZEX_TUNNELS_ETHERNET_HPP

#include "core/node_read.hpp"
#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"

namespace zex::tunnels {

inline bool carries_ethernet(const ZEXconfig_root_t *root, const ZEXconfig_iface_desc_t *d) {
    if (ZEXconfig_iface_desc_is_gre(d)) {
        const int i = ZEXconfig_iface_desc_to_gre(d);
        return i >= 0 && i < ZEXCONFIG_TUNNELS_GRES_CNT && zex::core::in_use(&root->tunnels.gres.element[i]) &&
               root->tunnels.gres.element[i].mode == ZEXCONFIG_TUNNELS_GRE_MODE_ETHERNET;
    }
    if (ZEXconfig_iface_desc_is_openvpn(d)) {
        const int i = ZEXconfig_iface_desc_to_openvpn(d);
        return i >= 0 && i < ZEXCONFIG_TUNNELS_OPENVPNS_CNT && zex::core::in_use(&root->tunnels.openvpns.element[i]) &&
               root->tunnels.openvpns.element[i].tunnel == ZEXCONFIG_TUNNELS_OPENVPN_TUNNEL_ETHERNET;
    }
    return false;
}

}  // namespace zex::tunnels

#endif
