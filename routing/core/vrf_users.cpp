// The VRF deletion guard's scans of the routing tables: the first static or
// multipath route that names a VRF.
#include <cstdio>

#include "internal.hpp"
#include "lh.h"
#include "zexconfig/vrfs.h"

using namespace zex::routing;

namespace {

// Returns 1 at the first active route whose VRF matches and 0 when none does; user is written only
// on a match. N is deduced from the array, so the loop covers every slot.
template <typename Route, size_t N>
int first_user(Route *const (&routes)[N], const char *vrf, ZEXconfig_vrf_user_t *user) {
    for (size_t i = 0; i < N; ++i) {
        const Route *r = routes[i];
        if (!is_active(r)) continue;
        const std::string own(text_field(r->vrf, sizeof r->vrf));
        if (!lh_netns_eq(own.c_str(), vrf)) continue;
        // Reports the route's own spelling of the VRF rather than the caller's; snprintf cuts a
        // long name and still terminates it.
        snprintf(user->vrf, sizeof user->vrf, "%s", own.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

extern "C" {

int ZEXconfig_vrf_users_static_routes(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    // Logs the first null argument, then returns -1, which keeps failure apart from 0 for no user.
    if (!root || !vrf || !user) return ZEXlog_ptr_is_null(__func__, __LINE__, !root ? "root" : !vrf ? "vrf" : "user"), -1;
    return first_user(static_cast<const ZEXconfig_root_t *>(root)->routing.static_routes.routes, vrf, user);
}

int ZEXconfig_vrf_users_static_multipath_routes(const void *root, const char *vrf, ZEXconfig_vrf_user_t *user) {
    if (!root || !vrf || !user) return ZEXlog_ptr_is_null(__func__, __LINE__, !root ? "root" : !vrf ? "vrf" : "user"), -1;
    return first_user(static_cast<const ZEXconfig_root_t *>(root)->routing.static_multipath_routes.routes, vrf, user);
}

}  // extern "C"
