// Format 345: technical support and remote access become user modes and an
// access-wide permission level; SFTP access becomes a user mode.
#include "migration/step_edit.hpp"
#include "migration/step_forms.hpp"
#include "migration/steps.h"

namespace {

int set_text(cJSON *obj, const char *key, const char *value) {
    cJSON *item = cJSON_CreateString(value);
    return item ? set_json_member(obj, key, item) : -1;
}

// Removes "system" / "techuser_enable"; true when it was stored.
bool take_techuser_enable(cJSON *root) {
    cJSON *system = cJSON_GetObjectItem(root, "system");
    if (!system) return false;
    const bool enabled = cJSON_HasObjectItem(system, "techuser_enable");
    cJSON_DeleteItemFromObject(system, "techuser_enable");
    if (!system->child) cJSON_DeleteItemFromObject(root, "system");
    return enabled;
}

}  // namespace

extern "C" int update_from_342(cJSON *root, int, ZEXobject_error_description *) {
    ZEX_LOG_DBG("<%s> updating from 342", __func__);
    if (!zex::given(__func__, __LINE__, {{root, "root"}})) return -1;
    const bool techsupport_enabled = take_techuser_enable(root);
    cJSON *access = cJSON_GetObjectItem(root, "access");
    cJSON *users = cJSON_GetObjectItem(access, "users");
    if (!users) return 345;
    bool drop_techsupport = false, remote_seen = false;
    int remote_level = 0;
    for (cJSON *u = users->child; u; u = u->next) {
        if (!cJSON_IsObject(u)) return -1;
        const std::string_view name = u->string ? u->string : "";
        if (name == "techsupport") {
            if (!techsupport_enabled) {
                drop_techsupport = true;
                continue;
            }
            if (set_text(u, "user-mode", "techsupport") != 0) return -1;
            if (!cJSON_HasObjectItem(u, "perm_level") && !cJSON_AddNumberToObject(u, "perm_level", 15)) return -1;
            cJSON_DeleteItemFromObject(u, "sftp_access");
        } else if (name == "remote") {
            remote_seen = true;
            if (const cJSON *level = cJSON_GetObjectItem(u, "perm_level")) remote_level = level->valueint;
        } else if (cJSON_HasObjectItem(u, "sftp_access")) {
            cJSON_DeleteItemFromObject(u, "sftp_access");
            if (set_text(u, "user-mode", "sftp") != 0) return -1;
        }
    }
    if (drop_techsupport) cJSON_Delete(cJSON_DetachItemViaPointer(users, find_in_array_by_name(users, "techsupport")));
    if (remote_seen) cJSON_Delete(cJSON_DetachItemViaPointer(users, find_in_array_by_name(users, "remote")));
    if (remote_level != 0) {
        // Without memory for the number the level is passed over, as before.
        if (cJSON *level = cJSON_CreateNumber(remote_level)) set_json_member(access, "remote-perm-lvl", level);
    }
    return 345;
}

// What the step reads of a stored file of format 342 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"system", R"({"techuser_enable":true})"},
    {"access.users[techsupport]", R"({})"},
    {"access.users[remote]", R"({"perm_level":10})"},
    {"access.users[bob]", R"({"sftp_access":true})"},
};

constexpr zex::mig::StepForm kStepWrites[] = {
    {"access.users[techsupport]", R"({"user-mode":"techsupport","perm_level":15})"},
    {"access.users[bob]", R"({"user-mode":"sftp"})"},
    {"access.remote-perm-lvl", R"(10)"},
};

const zex::mig::StepForms kStepForms{342, kStepReads, kStepWrites};

}  // namespace
