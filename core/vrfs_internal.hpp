// What the VRF sources share: the scans of the users of a VRF.
#ifndef ZEX_CORE_VRFS_INTERNAL_HPP
#define ZEX_CORE_VRFS_INTERNAL_HPP

#include "zexconfig/vrfs.h"

namespace zex::core {

// 1 when a DHCP (v6: DHCPv6) server pool is bound to the VRF, 0 when none is
// (always while the DHCP server is not built), -1 on a failed scan.
int vrf_dhcp_pools(const void *root, const char *vrf, bool v6);

}  // namespace zex::core

#endif
