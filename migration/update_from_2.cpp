// Upgrade from format 2: NAT rules lose an interface whose port range has a
// zero bound.
#include "migration/step_edit.hpp"
#include "migration/step_forms.hpp"
#include "migration/steps.h"

using namespace zex::mig;

namespace {

int check_nats_from_2(cJSON *section) {
    cJSON *rs;
    cJSON_ArrayForEach(rs, cJSON_GetObjectItem(section, "rulesets")) {
        cJSON *rule;
        cJSON_ArrayForEach(rule, cJSON_GetObjectItem(rs, "rules")) {
            cJSON *then = cJSON_GetObjectItem(rule, "then");
            cJSON *range = cJSON_GetObjectItem(cJSON_GetObjectItem(then, "interface"), "port_range");
            if (!range) continue;
            cJSON *start = cJSON_GetObjectItem(range, "start_port");
            cJSON *end = cJSON_GetObjectItem(range, "end_port");
            if (!cJSON_IsNumber(start) || !cJSON_IsNumber(end)) return -1;
            if (start->valuedouble == 0 || end->valuedouble == 0) cJSON_DeleteItemFromObject(then, "interface");
        }
    }
    return 0;
}

int check_nat_from_2(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root_json"}})) {
        return -1;
    }
    cJSON *nat = cJSON_GetObjectItem(root, "nat");
    for (const char *section : {"destination", "source"}) {
        cJSON *s = cJSON_GetObjectItem(nat, section);
        if (s && check_nats_from_2(s) != 0) return -1;
    }
    return 0;
}

}  // namespace

extern "C" int update_from_2(cJSON *root, int report, ZEXobject_error_description *err) {
    static constexpr SubStep substeps[] = {{check_nat_from_2, "check_nat_from_2"}};
    return run_substeps(substeps, root, Report{report, err}, "update_from_2", 3);
}

// What the step reads of a stored file of format 2 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    // The current rule has no interface to translate to: kept by the step,
    // it is left out at the end of the chain.
    {"nat.destination.rulesets[rs1].rules[rule 1].then.interface",
     R"({"port_range":{"start_port":8080,"end_port":8080}})", zex::mig::FormEnd::left_out},
    {"nat.destination.rulesets[d1].rules[rule 1].then.nat_type", R"("pool")"},
    {"nat.destination.rulesets[d1].rules[rule 1].then.pool", R"("srv")"},
    {"nat.destination.rulesets[d1].rules[rule 1].then.interface.port_range", R"({"start_port":0,"end_port":80})"},
};

constexpr zex::mig::StepForm kStepWrites[] = {
    {"nat.destination.rulesets[d1].rules[rule 1].then", R"({"nat_type":"pool","pool":"srv"})"},
};

const zex::mig::StepForms kStepForms{2, kStepReads, kStepWrites};

}  // namespace
