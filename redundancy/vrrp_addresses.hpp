// The interfaces whose VRRP groups hold a virtual address meeting a prefix,
// for the address checks that narrow their walk of the interfaces.
#ifndef ZEX_REDUNDANCY_VRRP_ADDRESSES_HPP
#define ZEX_REDUNDANCY_VRRP_ADDRESSES_HPP

#include <vector>

#include "zexconfig/ip.h"

namespace zex::vrrp {

// Appends to *out, in no particular order and possibly more than once, the IP
// interface element of every interface (but `skip`) with a group in use that
// holds a virtual address of p's version meeting p. One pass over the groups.
void holders_meeting(void *root, const network_ip_prefix_t &p, const ZEXconfig_ip_iface_t *skip,
                     std::vector<const ZEXconfig_ip_iface_t *> *out);

}  // namespace zex::vrrp

#endif
