// Format 211 has the tree of format 200: the same edits bring it to 230.
#include "migration/step_forms.hpp"
#include "migration/steps.h"
#include "zex_syslog.h"

extern "C" int update_from_211(cJSON *root, int report, ZEXobject_error_description *err) {
    ZEX_LOG_DBG("<%s> updating from 211", __func__);
    return update_from_200(root, report, err);
}

// What the step reads of a stored file of format 211 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"sflow.hosts[192.168.1.10]", R"({})"},
};

constexpr zex::mig::StepForm kStepWrites[] = {
    {"sflow.hosts[192.168.1.10 1]", R"({})"},
};

const zex::mig::StepForms kStepForms{211, kStepReads, kStepWrites};

}  // namespace
