// What the VRF sources share: the scans of the users of a VRF.
#ifndef ZEX_CORE_VRFS_INTERNAL_HPP
#define ZEX_CORE_VRFS_INTERNAL_HPP

#include <cstddef>

#include "zexconfig_iface.h"
#include "zexconfig/vrfs.h"

namespace zex::core {

// 1 when a DHCP (v6: DHCPv6) server pool is bound to the VRF, 0 when none
// is, -1 on a failed scan.
int vrf_dhcp_pools(const void *root, const char *vrf, bool v6);

// Where the VRF of a sub-interface or Q-in-Q was read: the record and its
// slot in its list (null and -1 for other kinds and for an interface its
// list does not hold).
struct VrfRecord {
    const void *record = nullptr;
    int slot = -1;
};

// ZEXconfig_get_vrf_instance_name_by_desc, telling in *read where the VRF
// was read, so that a caller asking again for the same interface can see
// whether that record still says the same.
int vrf_name_and_record(const void *root, const ZEXconfig_iface_desc_t *desc, char *name, size_t size, VrfRecord *read);

}  // namespace zex::core

#endif
