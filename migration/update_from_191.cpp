// Upgrade from format 191: no edits.
#include "migration/step_forms.hpp"
#include "migration/steps.h"

extern "C" int update_from_191(cJSON *, int, ZEXobject_error_description *) { return 192; }

// What the step reads of a stored file of format 191 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

const zex::mig::StepForms kStepForms{191, {}, {}};

}  // namespace
