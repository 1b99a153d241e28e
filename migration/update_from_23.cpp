// Upgrade from format 23: the wireless controller node becomes the SoftGRE
// controller.
#include "migration/step_forms.hpp"
#include "migration/update_from_10_192.hpp"
#include "migration/steps.h"

using namespace zex::mig;

namespace {

int update_softgre_controller_from_23(cJSON *root) {
    if (!zex::given(
            __func__, __LINE__, {{root, "root"}})) {
        return -1;
    }
    if (cJSON *wlc = cJSON_GetObjectItem(root, "wireless-controller")) rename_json_attr(wlc, "softgre-controller");
    return 0;
}

constexpr Edit edits[] = {{update_softgre_controller_from_23, "update_softgre_controller_from_23"}};

}  // namespace

extern "C" int update_from_23(cJSON *root, int report, ZEXobject_error_description *err) {
    return run_edits(root, Report{report, err}, "update_from_23", edits) == 0 ? 24 : -1;
}

// What the step reads of a stored file of format 23 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

constexpr zex::mig::StepForm kStepReads[] = {
    {"wireless-controller", R"({})"},
};

constexpr zex::mig::StepForm kStepWrites[] = {
    {"softgre-controller", R"({})"},
};

const zex::mig::StepForms kStepForms{23, kStepReads, kStepWrites};

}  // namespace
