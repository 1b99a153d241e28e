// Upgrade from format 15: a device set to the local SLA mode drops its SLA
// node.
#include "migration/step_forms.hpp"
#include "migration/update_from_10_192.hpp"
#include "migration/steps.h"

using namespace zex::mig;

namespace {

int update_sla_from_15(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root"}})) {
        return -1;
    }
    const char *mode = text_of(cJSON_GetObjectItem(root, "sla"), "mode");
    if (mode && strcmp(mode, "wisla-local") == 0) drop(root, "sla");
    return 0;
}

constexpr Edit edits[] = {{update_sla_from_15, "update_sla_from_15"}};

}  // namespace

extern "C" int update_from_15(cJSON *root, int report, ZEXobject_error_description *err) {
    return run_edits(root, Report{report, err}, "update_from_15", edits) == 0 ? 16 : -1;
}

// What the step reads of a stored file of format 15 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"sla", R"({"mode":"wisla-local"})"},
    {"sla", R"({"mode":"wisla-remote"})"},
};

constexpr zex::mig::StepForm kStepWrites[] = {
    {"sla", R"({"mode":"wisla-remote"})"},
};

const zex::mig::StepForms kStepForms{15, kStepReads, kStepWrites};

}  // namespace
