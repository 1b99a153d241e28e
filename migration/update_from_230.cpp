// Upgrade of the configuration format 230 to 231: single ports of access-list
// rules become port ranges, and IKE keyring subnets become keyring keys.
#include <cstring>

#include "migration/step_forms.hpp"
#include "migration/steps.h"
#include "migration/steps_193_281.hpp"
#include "boundary.hpp"

using namespace zex::mig;

namespace {

// Rewrites two separate parts of the cJSON tree in place, the access-list rules and then the IKE
// keyrings. The entry point hands both sub-steps to run_substeps in table order, with 231 as the
// format they lead to. Each answers 0 or -1, and neither takes back what it had changed before a
// failure.
constexpr const char *kStep = "update_from_230";

// A missing port counts as success, so a rule may hold one port, both or none. Port 80 becomes
// {"start_port":80,"end_port":80} under the range key.
bool port_to_range(cJSON *match, const char *port_key, const char *range_key) {
    cJSON *port = cJSON_GetObjectItem(match, port_key);
    if (!port) return true;
    const int p = int_of(port);
    Owned range(cJSON_CreateObject());
    if (!range || !put_number(range.get(), "start_port", p) || !put_number(range.get(), "end_port", p) ||
        !put(match, range_key, std::move(range)))
        return false;
    // The single port goes last, so a failure above leaves it in the match.
    cJSON_DeleteItemFromObject(match, port_key);
    return true;
}

int update_acl_rules_from_230(cJSON *root) {
    for (cJSON *rule : members(cJSON_GetObjectItem(root, "access-list-entries"))) {
        cJSON *match = cJSON_GetObjectItem(rule, "match");
        if (!match) continue;
        if (!port_to_range(match, "source-port", "source-port-range") ||
            !port_to_range(match, "destination-port", "destination-port-range"))
            return -1;
    }
    return 0;
}

int update_keyring_from_230(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root"}})) {
        return -1;
    }
    for (cJSON *keyring : members(at(root, {"security", "ike", "keyrings"}))) {
        cJSON *subnets = cJSON_GetObjectItem(keyring, "subnets");
        if (!subnets) continue;
        for (cJSON *s : members(subnets))
            rename_json_attr(s, strcmp(s->string, "any") == 0 ? "ipv4 0.0.0.0/0" : format("ipv4 %s", s->string).c_str());
        drop_overridden_members(subnets);
        // The list node itself is kept with its members; just its key in the keyring changes.
        rename_member(keyring, subnets, "keys");
    }
    return 0;
}

constexpr zex::mig::SubStep kSubSteps[] = {
    {update_acl_rules_from_230, "update_acl_rules_from_230"},
    {update_keyring_from_230, "update_keyring_from_230"},
};

}  // namespace

extern "C" int update_from_230(cJSON *root, int report, ZEXobject_error_description *err) {
    return zex::boundary(__func__, -1, report ? err : nullptr, {},
                         [&]() -> int { return zex::mig::run_substeps(kSubSteps, root, Report{report, err}, kStep, 231); });
}

// What the step reads of a stored file of format 230 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"access-list-entries[acl1 10].match", R"({"source-port":80,"destination-port":443})"},
    {"security.ike.keyrings[k1].subnets[any]", R"({})"},
    {"security.ike.keyrings[k1].subnets[10.0.0.0/8]", R"({})"},
};

constexpr zex::mig::StepForm kStepWrites[] = {
    {"access-list-entries[acl1 10].match.source-port-range", R"({"start_port":80,"end_port":80})"},
    {"security.ike.keyrings[k1].keys[ipv4 0.0.0.0/0]", R"({})"},
    {"access-list-entries[acl1 10].match.destination-port-range", R"({"start_port":443,"end_port":443})"},
    {"security.ike.keyrings[k1].keys[ipv4 10.0.0.0/8]", R"({})"},
};

const zex::mig::StepForms kStepForms{230, kStepReads, kStepWrites};

}  // namespace
