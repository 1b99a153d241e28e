// Whether a tunnel carries Ethernet frames rather than IP packets: the
// tunnels' service ZEXconfig_tunnels_iface_carries_ethernet (tunnels.h), under
// the name that core/address_validators.cpp still calls; it goes when that
// file includes zexconfig/tunnels.h.
#ifndef ZEX_TUNNELS_ETHERNET_HPP
#define ZEX_TUNNELS_ETHERNET_HPP

#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"

namespace zex::tunnels {

inline bool carries_ethernet(const ZEXconfig_root_t *root, const ZEXconfig_iface_desc_t *d) {
    return ZEXconfig_tunnels_iface_carries_ethernet(root, d) != 0;
}

}  // namespace zex::tunnels

#endif
