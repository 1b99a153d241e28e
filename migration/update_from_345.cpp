// Format 370: VoIP PBX transport and port values, Zabbix proxies without
// remote commands, syslog file targets that the system reserves or whose
// names are too long, and IKE access profiles that hold their users.
#include "migration/step_edit.hpp"
#include "migration/step_forms.hpp"
#include "migration/steps.h"
#include "boundary.hpp"

namespace {

using zex::mig::Owned;

// Runs first in the step, and its test of root also covers the functions after it, which have none
// of their own.
int update_pbx_transport(cJSON *root) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}})) return -1;
    cJSON *pbx = cJSON_GetObjectItem(cJSON_GetObjectItem(root, "voip"), "pbx");
    if (!pbx) return 0;
    const char *protocol = zex::mig::text_of(pbx, "protocol");
    if (protocol && strcmp(protocol, "both") == 0) {
        // The old member goes first, because cJSON would append a second "protocol" beside it.
        cJSON_DeleteItemFromObject(pbx, "protocol");
        if (!cJSON_AddStringToObject(pbx, "protocol", "all")) return -1;
    }
    const cJSON *port = cJSON_GetObjectItem(pbx, "port");
    // Just the number 5061 is rewritten; another port, or one stored as a string, stays.
    if (cJSON_IsNumber(port) && port->valueint == 5061) {
        cJSON_DeleteItemFromObject(pbx, "port");
        if (!cJSON_AddNumberToObject(pbx, "port", 5060)) return -1;
    }
    return 0;
}

void update_zabbix_proxies(cJSON *root) {
    cJSON *proxies = cJSON_GetObjectItem(root, "zabbix-proxies");
    // The delete touches a member of p, not p itself, so p->next stays usable.
    for (cJSON *p = proxies ? proxies->child : nullptr; p; p = p->next) cJSON_DeleteItemFromObject(p, "remote-commands");
}

// A syslog file target the system keeps for itself, or whose file name does
// not fit, is no longer allowed.
bool syslog_file_is_retired(const char *key) {
    // The file name is what follows the last slash; a key without a slash answers false, so its
    // target is kept.
    const char *slash = strrchr(key, '/');
    if (!zex::given(
            "update_syslog_file", __LINE__, {{slash, "end_slash"}})) {
        return false;
    }
    const std::string_view file = slash + 1;
    // 32 characters is the longest name kept, wherever the file lies. The reserved names below
    // count just for keys starting with "tmpsys": "tmpsys:syslog/auth.log" is retired,
    // "tmpsys:syslog/messages" stays.
    if (file.size() >= 33) return true;
    if (strncmp(key, "tmpsys", 6) != 0) return false;
    for (std::string_view reserved : {"techsupport", "auth.log", "zex_excluded_procs", "memory_diff"})
        if (file == reserved) return true;
    return false;
}

void update_syslog_file(cJSON *root) {
    cJSON *files = cJSON_GetObjectItem(cJSON_GetObjectItem(root, "syslog"), "files");
    // f itself may be deleted in the body, so its successor has to be taken beforehand.
    ZEX_FOR_EACH_SAFE(f, next, files) {
        if (!zex::given(
                __func__, __LINE__, {{f->string, "str"}})) {
            continue;
        }
        if (syslog_file_is_retired(f->string)) cJSON_Delete(cJSON_DetachItemViaPointer(files, f));
    }
}

// "<profile> <user>" members become users of one member per profile.
int update_ike_access_profiles(cJSON *root) {
    cJSON *ike = cJSON_GetObjectItem(cJSON_GetObjectItem(root, "security"), "ike");
    cJSON *old_profiles = cJSON_GetObjectItem(ike, "access-profiles");
    if (!cJSON_IsObject(cJSON_GetObjectItem(root, "security")) || !cJSON_IsObject(ike) || !cJSON_IsObject(old_profiles))
        return 0;
    // The new list is built apart from the tree, so a failure before the replacement leaves the
    // stored profiles untouched and frees the partial list.
    Owned profiles(cJSON_CreateObject());
    if (!zex::given(
            __func__, __LINE__, {{profiles, "new_access_profiles"}})) {
        return -1;
    }
    for (const cJSON *m = old_profiles->child; m; m = m->next) {
        const std::string_view key = m->string ? m->string : "";
        // The first blank splits the key: "p1 alice" gives profile "p1" and user "alice", and
        // further blanks belong to the user. Without a blank the whole key is the profile and user
        // is empty.
        const size_t blank = key.find(' ');
        const std::string profile(key.substr(0, blank));
        const std::string user(blank == key.npos ? "" : key.substr(blank + 1));
        cJSON *base = find_in_array_by_name(profiles.get(), profile.c_str());
        // "p1 alice" creates "p1"; "p1 bob" finds it again and joins the same users.
        if (!base) {
            base = cJSON_CreateObject();
            if (!base || !cJSON_AddObjectToObject(base, "users") ||
                !cJSON_AddItemToObject(profiles.get(), profile.c_str(), base)) {
                // If base was not attached, nothing else owns it; cJSON_Delete accepts null.
                cJSON_Delete(base);
                zex::null_line(__func__, __LINE__, "base_obj");
                return -1;
            }
        }
        cJSON *users = cJSON_GetObjectItem(base, "users");
        if (!cJSON_IsObject(users)) return -1;
        // m still belongs to old_profiles, so the new list gets a deep copy.
        cJSON *copy = cJSON_Duplicate(m, 1);
        if (!copy) return -1;
        if (set_json_member(user.empty() ? base : users, user.empty() ? key.data() : user.c_str(), copy) != 0)
            return -1;
    }
    if (replace_json_item_in_place(ike, old_profiles, profiles.get()) != 0) return -1;
    // ike owns the list now; without the release, profiles would free it on return while the tree
    // still uses it.
    profiles.release();
    return 0;
}

}  // namespace

extern "C" int update_from_345(cJSON *root, int report, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, report ? err : nullptr, {}, [&]() -> int {
        ZEX_LOG_DBG("<%s> updating from 345", "update_from_345");
        if (update_pbx_transport(root) != 0) return -1;
        // This call and the next have no result, so nothing they meet ends the step.
        update_zabbix_proxies(root);
        update_syslog_file(root);
        return update_ike_access_profiles(root) == 0 ? 370 : -1;
    });
}

// What the step reads of a stored file of format 345 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"voip.pbx", R"({"protocol":"both","port":5061})"},
    {"security.ike.access-profiles[p1 alice]", R"({})"},
    {"zabbix-proxies[1]", R"({"remote-commands":true})"},
    {"security.ike.access-profiles[p1 bob]", R"({})"},
};

constexpr zex::mig::StepForm kStepWrites[] = {
    {"voip.pbx", R"({"protocol":"all","port":5060})"},
    {"security.ike.access-profiles[p1].users[alice]", R"({})"},
    {"zabbix-proxies[1]", R"({})"},
    {"security.ike.access-profiles[p1].users[bob]", R"({})"},
};

const zex::mig::StepForms kStepForms{345, kStepReads, kStepWrites};

}  // namespace
