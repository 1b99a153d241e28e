// The interfaces whose VRRP groups hold a virtual address meeting a prefix
// (ZEXconfig_vrrp_ifaces_holding_meeting, redundancy.h), appended to a vector
// for the VRRP address checks.
#ifndef ZEX_REDUNDANCY_VRRP_ADDRESSES_HPP
#define ZEX_REDUNDANCY_VRRP_ADDRESSES_HPP

#include <vector>

#include "zexconfig/ip.h"
#include "zexconfig/redundancy.h"

namespace zex::vrrp {

inline void holders_meeting(void *root, const network_ip_prefix_t &p, const ZEXconfig_ip_iface_t *skip,
                            std::vector<const ZEXconfig_ip_iface_t *> *out) {
    const auto take = [](void *into, const ZEXconfig_ip_iface_t *x) {
        static_cast<std::vector<const ZEXconfig_ip_iface_t *> *>(into)->push_back(x);
    };
    ZEXconfig_vrrp_ifaces_holding_meeting(root, &p, skip, take, out);
}

}  // namespace zex::vrrp

#endif
