// The "same VRF passes" step that the VRF checks of interfaces, bridges and
// tunnels share.
#ifndef ZEX_CORE_VRF_KEPT_HPP
#define ZEX_CORE_VRF_KEPT_HPP

#include "lh.h"
#include "zexconfig/root.h"
#include "zexconfig/vrfs.h"

namespace zex::core {

// Whether a VRF check may pass the new name without looking further: it is
// the VRF the element already holds, and that VRF is the global one or one
// the configuration has. A stored name whose VRF is missing is judged as a
// new one, so that validation, which runs the check on the stored value,
// refuses it as the command would have.
inline bool vrf_kept(void *root, const char *vrf, const char *current) {
    if (!lh_netns_eq(vrf, current)) return false;
    return lh_netns_is_default(vrf) ||
           ZEXconfig_vrfs_search(&static_cast<ZEXconfig_root_t *>(root)->vrfs, vrf, root, nullptr) >= 0;
}

}  // namespace zex::core

#endif
