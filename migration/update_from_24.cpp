#include "migration/step_forms.hpp"
#include "migration/steps.h"

// Format 190 only renumbers the chain: the tree is already in its form.
extern "C" int update_from_24(cJSON *, int, ZEXobject_error_description *) { return 190; }

// What the step reads of a stored file of format 24 and what it writes in
// the format it answers (migration/step_forms.hpp).
namespace {

const zex::mig::StepForms kStepForms{24, {}, {}};

}  // namespace
