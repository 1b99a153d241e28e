// Upgrade of the configuration format 231 to 232: the BFD flag of BGP peers
// gets its new name, connection-tracking limits are held to what the board
// supports, and numeric route-map set actions become action texts.
#include <cstddef>
#include <cstdint>

#include "zexconfig_action.h"
#include "zex_board.h"
#include "migration/step_forms.hpp"
#include "migration/steps.h"
#include "migration/steps_193_281.hpp"

using namespace zex::mig;

namespace {

// Changes three disjoint parts of the tree in turn: BGP groups and neighbors, the two firewall
// session limits, and the numeric set actions of route-map rules. A failure in the BGP part is
// reported and ends the step before the others run. The clamps give no result, and missing nodes
// or members are passed over.
constexpr const char *kStep = "update_from_231";

int update_bgps_from_231(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root"}})) {
        return -1;
    }
    for (cJSON *bgp : members(at(root, {"routing", "bgps"}))) {
        for (const char *list : {"groups", "neighbors"}) {
            for (cJSON *peer : members(cJSON_GetObjectItem(bgp, list))) {
                // The presence of the member decides, not its value: "bfd-enable": false also ends
                // as "fall-over-bfd": true.
                cJSON *bfd = cJSON_GetObjectItem(peer, "bfd-enable");
                if (!bfd) continue;
                cJSON *fall_over = cJSON_CreateTrue();
                if (!fall_over) return -1;
                if (!replace_in_place(peer, bfd, fall_over)) return -1;
                // By now the new item belongs to the peer, so it is renamed within the tree.
                rename_member(peer, fall_over, "fall-over-bfd");
            }
        }
    }
    return 0;
}

// Connection-tracking limit of each board family; families beyond the table
// take the largest limit.
constexpr int32_t kTrackingLimit[28] = {
    440000,  440000,  440000,  440000,  440000,  300000,  300000,  300000,  8553600, 440000,
    2940000, 2940000, 3260000, 3260000, 3260000, 8553600, 3260000, 1570000, 8553600, 8553600,
    2250000, 8553600, 8553600, 3130000, 8553600, 8553600, 3130000, 2430000,
};

int32_t tracking_limit() {
    // The unsigned cast turns a negative family into a huge number, which fails the bound check
    // below like any family past the table. Family 5 gives 300000; 28 or -1 gives 8553600.
    const auto family = static_cast<uint32_t>(factory_settings_get_board_type_family());
    return family < 28 ? kTrackingLimit[family] : 8553600;
}

void clamp_tracking(cJSON *sessions, const char *key) {
    cJSON *value = cJSON_GetObjectItem(sessions, key);
    if (!value) return;
    const int32_t limit = tracking_limit();
    // A value equal to the limit stays. With a limit of 440000, 500000000 is cut to 440000 while
    // 200000 is left alone.
    if (int_of(value) <= limit) return;
    cJSON_Delete(cJSON_DetachItemViaPointer(sessions, value));
    put_number(sessions, key, limit);
}

// The order matters for the output: a converted member is taken out and added anew, so the texts
// follow one another in this order whatever their order in the file.
constexpr const char *kNumericSets[] = {"set-local-preference", "set-rip-metric", "set-bgp-metric",
                                        "set-default-bgp-metric", "set-bgp-weight"};

int update_route_map_actions(cJSON *root) {
    for (cJSON *rule : members(at(root, {"routing", "route_map_rules"}))) {
        for (const char *key : kNumericSets) {
            cJSON *value = cJSON_GetObjectItem(rule, key);
            // Only numbers have the old form; a text already is an action.
            if (!cJSON_IsNumber(value)) continue;
            ZEXconfig_action_int_t action{};
            // cJSON holds valueint within the range of int, so a larger number arrives here as the
            // largest int, and a fraction is cut off.
            ZEXconfig_action_int_init(&action, static_cast<int64_t>(value->valueint), 0);
            char buf[32] = "";
            ZEXconfig_action_int_stringize(&action, buf, sizeof buf);
            // The number is freed after its text is in buf, and before the text takes over the
            // same key: 100 becomes "100".
            cJSON_Delete(cJSON_DetachItemViaPointer(rule, value));
            put_string(rule, key, buf);
        }
    }
    return 0;
}

}  // namespace

extern "C" int update_from_231(cJSON *root, int report, ZEXobject_error_description *err) {
    if (update_bgps_from_231(root) != 0) {
        step_failed(Report{report, err}, kStep, "update_bgps_from_231");
        return -1;
    }
    cJSON *sessions = at(root, {"security", "firewall-sessions"});
    clamp_tracking(sessions, "max-tracking");
    clamp_tracking(sessions, "max-expect");
    return update_route_map_actions(root) == 0 ? 232 : -1;
}

// What the step reads of a stored file of format 231 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"routing.bgps[bgp 65000].groups[g1]", R"({"bfd-enable":false})"},
    {"security.firewall-sessions", R"({"max-tracking":500000000,"max-expect":200000})"},
    {"routing.route_map_rules[rm1 10]",
     R"({"set-local-preference":100,"set-bgp-weight":50,"set-rip-metric":3,"set-bgp-metric":20,"set-default-bgp-metric":30})"},
    {"routing.bgps[bgp 65000].neighbors[10.0.0.2]", R"({"bfd-enable":true})"},
};

// The clamped max-tracking stands behind max-expect because it was taken out and added again.
// 440000 holds for a board family with that limit; family 5 would give 300000. A max-expect of
// 200000 lies below each limit in the table.
constexpr zex::mig::StepForm kStepWrites[] = {
    {"routing.bgps[bgp 65000].groups[g1]", R"({"fall-over-bfd":true})"},
    {"security.firewall-sessions", R"({"max-expect":200000,"max-tracking":440000})"},
    {"routing.route_map_rules[rm1 10]",
     R"({"set-local-preference":"100","set-rip-metric":"3","set-bgp-metric":"20","set-default-bgp-metric":"30","set-bgp-weight":"50"})"},
    {"routing.bgps[bgp 65000].neighbors[10.0.0.2]", R"({"fall-over-bfd":true})"},
};

const zex::mig::StepForms kStepForms{231, kStepReads, kStepWrites};

}  // namespace
