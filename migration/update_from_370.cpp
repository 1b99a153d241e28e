// Format 371: typed match values of route-map rules, and SCP archiving gets
// its own copies of the SSH client credentials and source VRF.
#include <cmath>

#include "migration/step_edit.hpp"
#include "migration/step_forms.hpp"
#include "migration/steps.h"

namespace {

using zex::mig::Owned;

// A plain number becomes {"type": "plain", "value": <integer>} in its place.
int update_bgp_match_attr_to_371(cJSON *rule, const char *key) {
    cJSON *attr = cJSON_GetObjectItem(rule, key);
    if (!attr) return 0;
    // Only a number converts; anything else is left for the load to refuse
    // rather than being turned into a made-up 0.
    if (!cJSON_IsNumber(attr) || !std::isfinite(attr->valuedouble) || std::fabs(attr->valuedouble) >= 9.2e18)
        return 0;
    const auto value = static_cast<long long>(attr->valuedouble);
    Owned typed(cJSON_CreateObject());
    if (!zex::given(
            __func__, __LINE__, {{typed, "new_attr"}})) {
        return -1;
    }
    if (!cJSON_AddStringToObject(typed.get(), "type", "plain") ||
        !cJSON_AddNumberToObject(typed.get(), "value", static_cast<double>(value)))
        return -1;
    if (replace_json_item_in_place(rule, attr, typed.get()) != 0) return -1;
    typed.release();
    return 0;
}

int update_route_map_rules_from_370(cJSON *root) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}})) return -1;
    cJSON *rules = cJSON_GetObjectItem(cJSON_GetObjectItem(root, "routing"), "route_map_rules");
    for (cJSON *rule = rules ? rules->child : nullptr; rule; rule = rule->next)
        for (const char *key : {"match-local-preference", "match-bgp-metric", "match-bgp-weight"})
            if (update_bgp_match_attr_to_371(rule, key) != 0) return -1;
    return 0;
}

// Adds a deep copy of from[key] to to[key]; 0 when there is nothing to copy.
int copy_member(cJSON *to, const cJSON *from, const char *key, const char *what) {
    const cJSON *item = cJSON_GetObjectItem(from, key);
    if (!item) return 0;
    cJSON *copy = cJSON_Duplicate(item, 1);
    if (!zex::given(
            "update_ip_ssh_client_credentials_copy_for_scp", __LINE__, {{copy, what}})) {
        return -1;
    }
    return set_json_member(to, key, copy);
}

int update_ip_ssh_client_credentials_copy_for_scp(cJSON *root) {
    cJSON *remote = cJSON_GetObjectItem(root, "remote-connect");
    const cJSON *ssh = cJSON_GetObjectItem(remote, "ssh-client");
    if (!ssh || (!cJSON_HasObjectItem(ssh, "password") && !cJSON_HasObjectItem(ssh, "username"))) return 0;
    // A stored "scp-client" gets the copies merged into it, as loading a
    // second member of that key would have done; no second member is made.
    cJSON *existing = cJSON_GetObjectItem(remote, "scp-client");
    Owned fresh(cJSON_IsObject(existing) ? nullptr : cJSON_CreateObject());
    cJSON *scp = fresh ? fresh.get() : existing;
    if (!zex::given(
            __func__, __LINE__, {{scp, "scp_client_json"}})) {
        return -1;
    }
    if (copy_member(scp, ssh, "password", "scp_client_password_json") != 0 ||
        copy_member(scp, ssh, "username", "scp_client_username_json") != 0)
        return -1;
    if (fresh && set_json_member(remote, "scp-client", fresh.release()) != 0) return -1;
    return 0;
}

int update_ip_ssh_source_vrf_copy_for_scp(cJSON *root) {
    cJSON *source_vrf = cJSON_GetObjectItem(cJSON_GetObjectItem(root, "access"), "source-vrf");
    const cJSON *ssh = cJSON_GetObjectItem(source_vrf, "ssh");
    if (!ssh) return 0;
    cJSON *copy = cJSON_Duplicate(ssh, 1);
    if (!zex::given(
            __func__, __LINE__, {{copy, "scp_source_vrf_json"}})) {
        return -1;
    }
    return set_json_member(source_vrf, "scp", copy);
}

int update_ip_ssh_settings_copy_for_scp(cJSON *root) {
    const char *path = zex::mig::text_of(cJSON_GetObjectItem(root, "archive"), "path");
    if (!path || strncmp(path, "scp", 3) != 0) return 0;
    if (update_ip_ssh_client_credentials_copy_for_scp(root) != 0) return -1;
    return update_ip_ssh_source_vrf_copy_for_scp(root);
}

constexpr zex::mig::SubStep kSubSteps[] = {
    {update_route_map_rules_from_370, "update_route_map_rules_from_370"},
    {update_ip_ssh_settings_copy_for_scp, "update_ip_ssh_settings_copy_for_scp"},
};

}  // namespace

extern "C" int update_from_370(cJSON *root, int report, ZEXobject_error_description *err) {
    ZEX_LOG_DBG("<%s> updating from 370", __func__);
    return zex::mig::run_substeps(kSubSteps, root, zex::mig::Report{report, err}, __func__, 371);
}

// What the step reads of a stored file of format 370 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"routing.route_map_rules[rm1 10]", R"({"match-bgp-weight":200,"match-local-preference":100})"},
    {"access.source-vrf", R"({"ssh":"red"})"},
};

constexpr zex::mig::StepForm kStepWrites[] = {
    {"routing.route_map_rules[rm1 10].match-bgp-weight", R"({"type":"plain","value":200})"},
    {"remote-connect.scp-client", R"({"username":"bob"})"},
    {"routing.route_map_rules[rm1 10].match-local-preference", R"({"type":"plain","value":100})"},
    {"access.source-vrf", R"({"ssh":"red","scp":"red"})"},
};

const zex::mig::StepForms kStepForms{370, kStepReads, kStepWrites};

}  // namespace
