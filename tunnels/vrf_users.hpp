// The scan of one tunnel kind for the VRF deletion guard: the first tunnel in
// use whose "vrf-instance" denotes the VRF, named by its interface text.
#ifndef ZEX_TUNNELS_VRF_USERS_HPP
#define ZEX_TUNNELS_VRF_USERS_HPP

#include <cstdio>
#include <cstring>
#include <string>

#include "core/node_read.hpp"
#include "lh.h"
#include "zex_syslog.h"
#include "zexconfig/vrfs.h"

namespace zex::tunnels {

// Fills `user` from a tunnel whose VRF field is `vrf_field` (width `width`)
// and whose descriptor comes from `idx`: 1 when it is a user of `vrf`, 0 when
// not, -1 when its interface text cannot be made (logged).
inline int vrf_user_of(const void *element, const char *vrf_field, size_t width, uint32_t idx,
                       int (*to_desc)(uint32_t, ZEXconfig_iface_desc_t *), const char *vrf,
                       ZEXconfig_vrf_user_t *user) {
    if (!ZEXobject_in_use(element)) return 0;
    const std::string stored(vrf_field, strnlen(vrf_field, width));
    if (!lh_netns_eq(stored.c_str(), vrf)) return 0;
    ZEXconfig_iface_desc_t d = ZEXconfig_iface_desc_none;
    const char *t = to_desc(idx, &d) == 0 ? ZEXconfig_iface_stringize_desc_static(&d, 0) : nullptr;
    if (!t || !t[0]) {
        ZEX_LOG_ERR("<%s> ZEXconfig_iface_stringize_desc failed", "ZEXconfig_vrf_allow_to_delete");
        return -1;
    }
    snprintf(user->vrf, sizeof user->vrf, "%s", stored.c_str());
    snprintf(user->text[0], sizeof user->text[0], "%s", t);
    return 1;
}

}  // namespace zex::tunnels

#endif
