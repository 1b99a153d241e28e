// Upgrade from format 13: the PPP user names and passwords of cellular modem
// profiles become elements of the PPP users list.
#include "migration/update_from_10_192.hpp"
#include "migration/steps.h"

using namespace zex::mig;

namespace {

constexpr size_t ppp_user_key_size = 32;

// Moves the profiles' users into the list. -1 on failure; what was moved
// before stays in the list.
int move_profile_users(cJSON *profiles, cJSON *users) {
    cJSON *profile;
    cJSON_ArrayForEach(profile, profiles) {
        if (!has(profile, "user-name")) continue;
        Owned name = detach(profile, "user-name");
        const std::string key = format("%s %s", profile->string ? profile->string : "", text(name.get()) ? text(name.get()) : "");
        // A cut key would name another user: refuse it instead.
        if (!text(name.get()) || !fits(key, ppp_user_key_size)) {
            ZEX_LOG_ERR("<%s:%d> ppp user name of profile '%s' is too long", "check_user_usb_modem_from_13", __LINE__,
                        profile->string ? profile->string : "");
            cJSON_AddItemToObject(profile, "user-name", name.release());
            return -1;
        }
        cJSON *user = cJSON_AddObjectToObject(users, key.c_str());
        if (!user) {
            ZEX_LOG_ERR("<%s:%d> create ppp_user_json failed", "check_user_usb_modem_from_13", __LINE__);
            return -1;
        }
        Owned password = detach(profile, "password");
        if (!password) continue;
        if (!add_true(user, "enable")) {
            ZEX_LOG_ERR("<%s:%d> create enable_user_json failed", "check_user_usb_modem_from_13", __LINE__);
            cJSON_AddItemToObject(profile, "password", password.release());
            return -1;
        }
        if (!add(user, "password", std::move(password))) return -1;
    }
    return 0;
}

int check_user_usb_modem_from_13(cJSON *root) {
    if (!root) {
        ZEX_STEP_NULL("root_json");
        return -1;
    }
    cJSON *profiles = at(root, {"cellular", "profiles"});
    if (!profiles) return 0;
    Owned users = detach(root, "ppp-users");
    if (!users && !(users = Owned(cJSON_CreateObject()))) {
        ZEX_LOG_ERR("<%s:%d> create ppp_users_json failed", __func__, __LINE__);
        return -1;
    }
    const int rc = move_profile_users(profiles, users.get());
    // The list goes back also after a failure, so that no user is lost.
    if (users->child) cJSON_AddItemToObject(root, "ppp-users", users.release());
    return rc;
}

constexpr Edit edits[] = {{check_user_usb_modem_from_13, "check_user_usb_modem_from_13"}};

}  // namespace

extern "C" int update_from_13(cJSON *root, int report, ZEXobject_error_description *err) {
    return run_edits(root, Report{report, err}, "update_from_13", edits) == 0 ? 14 : -1;
}
