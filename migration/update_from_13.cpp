// Upgrade from format 13: the PPP user names and passwords of cellular modem
// profiles become elements of the PPP users list.
#include "migration/step_forms.hpp"
#include "migration/update_from_10_192.hpp"
#include "migration/steps.h"
#include "boundary.hpp"

using namespace zex::mig;

namespace {

// The PPP user list keys a profile's user "profile <number> <user>": the
// context "profile <number>" is the profile's own key (format 13 keys
// profiles so; a bare number gets the word), and each of its words and the
// user name is a name of at most 31 characters without blanks.
constexpr size_t ppp_user_word_size = 32;
constexpr std::string_view profile_word = "profile ";

bool fits_word(std::string_view s) { return !s.empty() && fits(std::string(s), ppp_user_word_size) && s.find(' ') == s.npos; }

// The context of the profile's users, or nothing when no key can hold it.
std::optional<std::string> user_context(std::string_view profile) {
    const std::string context = profile.starts_with(profile_word) ? std::string(profile) : std::string(profile_word) + std::string(profile);
    if (!fits(context, ppp_user_word_size) || !fits_word(std::string_view(context).substr(profile_word.size())))
        return std::nullopt;
    return context;
}

// Moves the profiles' users into the list. A user that no key of the list
// can name is left out with its password, and said so. -1 on failure; what
// was moved before stays in the list.
int move_profile_users(cJSON *profiles, cJSON *users) {
    cJSON *profile;
    cJSON_ArrayForEach(profile, profiles) {
        if (!has(profile, "user-name")) continue;
        Owned name = detach(profile, "user-name");
        Owned password = detach(profile, "password");
        const std::string pname = key_of(profile) ? key_of(profile) : "";
        const std::string user = text(name.get()) ? text(name.get()) : "";
        const std::optional<std::string> context = user_context(pname);
        if (!fits_word(user) || !context) {
            const std::string path = element_path("cellular.profiles", pname.c_str()) + ".user-name";
            left_out_json_value("check_user_usb_modem_from_13", path.c_str(), name.get(),
                                "no PPP user key holds this profile and user name; the user's password goes with it");
            continue;
        }
        cJSON *element = cJSON_AddObjectToObject(users, format("%s %s", context->c_str(), user.c_str()).c_str());
        if (!element) {
            ZEX_LOG_ERR("<%s:%d> create ppp_user_json failed", "check_user_usb_modem_from_13", __LINE__);
            return -1;
        }
        if (!password) continue;
        if (!add_true(element, "enable")) {
            ZEX_LOG_ERR("<%s:%d> create enable_user_json failed", "check_user_usb_modem_from_13", __LINE__);
            cJSON_AddItemToObject(profile, "password", password.release());
            return -1;
        }
        if (!add(element, "password", std::move(password))) return -1;
    }
    return 0;
}

int check_user_usb_modem_from_13(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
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
    return zex::boundary(__func__, -1, report ? err : nullptr, {}, [&]() -> int {
        return run_edits(root, Report{report, err}, "update_from_13", edits) == 0 ? 14 : -1;
    });
}

// What the step reads of a stored file of format 13 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"cellular.profiles[profile 1]", R"({"user-name":"bob","apn":"internet"})"},
    {"cellular.profiles[profile 2]",
     R"({"user-name":"a-user-name-of-more-than-31-chars"})", zex::mig::FormEnd::left_out},
};

constexpr zex::mig::StepForm kStepWrites[] = {
    {"cellular.profiles[profile 1]", R"({"apn":"internet"})"},
    {"cellular.profiles[profile 2]", R"({})"},
    {"ppp-users[profile 1 bob]", R"({})"},
};

const zex::mig::StepForms kStepForms{13, kStepReads, kStepWrites};

}  // namespace
