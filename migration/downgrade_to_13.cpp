// Downgrade from format 14 to 13: the PPP users made from cellular modem
// profiles go back into their profiles as user name and password.
#include <cstdio>

#include "core/key_scan.hpp"
#include "migration/downgrade.hpp"
#include "migration/steps.h"
#include "boundary.hpp"

using namespace zex::mig;
using namespace zex::mig::down;

namespace {

// Moves one "profile <n> <user>" element into its profile. 0 or -1.
int move_user_to_profile(cJSON *profiles, cJSON *user, int number, const char *name) {
    static constexpr const char *kFn = "downgrade_user_usb_modem_to_13";
    // The profile key is built whole: a cut key would name another profile.
    cJSON *profile = cJSON_GetObjectItem(profiles, format("profile %d", number).c_str());
    if (!profile) {
        ZEX_LOG_ERR("<%s:%d> incorrect profile idx", kFn, __LINE__);
        return -1;
    }
    // A profile that had no password gave its user none: only the name goes back.
    if (cJSON *password = cJSON_DetachItemFromObject(user, "password"); password && set_json_member(profile, "password", password) != 0)
        return -1;
    cJSON *user_name = cJSON_CreateString(name);
    if (!user_name) {
        ZEX_LOG_ERR("<%s:%d> cJSON_CreateString failed", kFn, __LINE__);
        return -1;
    }
    return set_json_member(profile, "user-name", user_name);
}

int downgrade_user_usb_modem_to_13(cJSON *root) {
    if (!zex::given(__func__, __LINE__, {{root, "root_json"}})) return -1;
    cJSON *profiles = at(root, {"cellular", "profiles"});
    cJSON *users = cJSON_GetObjectItem(root, "ppp-users");
    if (!profiles || !users) return 0;
    int rc = 0;
    ZEX_FOR_EACH_SAFE(user, next, users) {
        char word[32] = "", name[32] = "";
        int number = 0;
        if (!user->string || zex::core::KeyScan(user->string).word(word).num(number).word(name).count() != 3) {
            ZEX_LOG_ERR("<%s:%d> incorrect ppp-user", __func__, __LINE__);
            rc = -1;
            break;
        }
        if (!same(word, "profile")) continue;
        if ((rc = move_user_to_profile(profiles, user, number, name)) != 0) break;
        cJSON_Delete(cJSON_DetachItemViaPointer(users, user));
    }
    // downgrade_ppp_users_cleanup
    if (!users->child) cJSON_Delete(cJSON_DetachItemViaPointer(root, users));
    return rc;
}

}  // namespace

extern "C" int downgrade_to_13(cJSON *root) {
    return zex::boundary(__func__, -1, [&]() -> int {
     return downgrade_user_usb_modem_to_13(root) == 0 ? 13 : -1;
    });
}
