// What the VRF sources share: the scans of the users of a VRF.
#ifndef ZEX_CORE_VRFS_INTERNAL_HPP
#define ZEX_CORE_VRFS_INTERNAL_HPP

#include "zexconfig/vrfs.h"

namespace zex::core {

// The scan of one kind of VRF user, by its word (e.g. "loopbacks",
// "dhcp_server_pools"): the owning subsystem's ZEXconfig_vrf_users_<word>,
// or null while that subsystem is not linked in.
ZEXconfig_vrf_users_fn vrf_users_scan(const char *word);
// Replaces the scan of that word (null restores the subsystem's own), so that
// tests can stand in for users whose subsystem is not built. False for an
// unknown word.
bool vrf_users_scan_replace(const char *word, ZEXconfig_vrf_users_fn scan);

}  // namespace zex::core

#endif
