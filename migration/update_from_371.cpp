#include "migration/step_forms.hpp"
#include "migration/steps.h"
#include "zex_syslog.h"

// Format 372 only renumbers the chain: the tree is already in its form.
extern "C" int update_from_371(cJSON *, int, ZEXobject_error_description *) {
    ZEX_LOG_DBG("<%s> updating from 371", __func__);
    return 372;
}

// What the step reads of a stored file of format 371 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

const zex::mig::StepForms kStepForms{371, {}, {}};

}  // namespace
