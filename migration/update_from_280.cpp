// Upgrade of the configuration format 280 to 281: the default route-map set
// actions change their key.
#include <cstdio>
#include <cstring>
#include <vector>

#include "migration/step_forms.hpp"
#include "migration/steps.h"
#include "migration/steps_193_281.hpp"
#include "boundary.hpp"

using namespace zex::mig;

namespace {

// "set-default-<name>" becomes "set-<name>-default", at the end of the rule.
int update_action_set_default(cJSON *rule, const char *name) {
    if (!zex::given(
            __func__, __LINE__, {{rule, "rule"}})) {
        return -1;
    }
    if (!zex::given(
            __func__, __LINE__, {{name, "name"}})) {
        return -1;
    }
    // Both keys are formed before anything changes.
    std::vector<char> key(strlen(name) + 13), new_key(key.size());
    if (snprintf(key.data(), key.size(), "set-default-%s", name) >= static_cast<int>(key.size()) ||
        snprintf(new_key.data(), new_key.size(), "set-%s-default", name) >= static_cast<int>(new_key.size())) {
        zex::null_line(__func__, __LINE__, "end");
        return -1;
    }
    cJSON *attr = cJSON_GetObjectItem(rule, key.data());
    if (!attr) return 0;
    Owned new_attr(cJSON_Duplicate(attr, 1));
    if (!zex::given(
            __func__, __LINE__, {{new_attr, "new_attr"}})) {
        return -1;
    }
    cJSON_Delete(cJSON_DetachItemViaPointer(rule, attr));
    cJSON_DeleteItemFromObjectCaseSensitive(rule, new_key.data());
    return add(rule, new_key.data(), std::move(new_attr)) ? 0 : -1;
}

int update_route_map(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root"}})) {
        return -1;
    }
    for (cJSON *rule : members(at(root, {"routing", "route_map_rules"})))
        if (update_action_set_default(rule, "bgp-metric") != 0 || update_action_set_default(rule, "as-path") != 0)
            return -1;
    return 0;
}

}  // namespace

extern "C" int update_from_280(cJSON *root, int report, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, report ? err : nullptr, {}, [&]() -> int {
        ZEX_LOG_DBG("<%s> updating from 280", "update_from_280");
        return update_route_map(root) == 0 ? 281 : -1;
    });
}

// What the step reads of a stored file of format 280 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"routing.route_map_rules[rm1 10]", R"({"set-default-as-path":"100","set-default-bgp-metric":"10"})"},
};

constexpr zex::mig::StepForm kStepWrites[] = {
    {"routing.route_map_rules[rm1 10]", R"({"set-bgp-metric-default":"10","set-as-path-default":"100"})"},
};

const zex::mig::StepForms kStepForms{280, kStepReads, kStepWrites};

}  // namespace
