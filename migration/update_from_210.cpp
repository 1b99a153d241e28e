// Format 210 has the tree of format 200: the same edits bring it to 230.
#include "migration/step_forms.hpp"
#include "migration/steps.h"
#include "zex_syslog.h"

extern "C" int update_from_210(cJSON *root, int report, ZEXobject_error_description *err) {
    ZEX_LOG_DBG("<%s> updating from 210", __func__);
    return update_from_200(root, report, err);
}

// What the step reads of a stored file of format 210 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"security.zone-pair-rules[trusted untrusted 1].match.destination_address", R"({"object_group_network":"any"})"},
};

constexpr zex::mig::StepForm kStepWrites[] = {
    {"security.zone-pair-rules[trusted untrusted 1].match.destination_address", R"({"data_type":"any"})"},
};

const zex::mig::StepForms kStepForms{210, kStepReads, kStepWrites};

}  // namespace
