// Whether a tunnel carries Ethernet frames, for the other areas.
#include "ethernet.hpp"

extern "C" int ZEXconfig_tunnels_carries_ethernet(const void *root, const ZEXconfig_iface_desc_t *desc) {
    return zex::tunnels::carries_ethernet(static_cast<const ZEXconfig_root_t *>(root), desc) ? 1 : 0;
}
