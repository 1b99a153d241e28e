// The list of the steps' declarations of what they read and write.
#include "migration/step_forms.hpp"

namespace zex::mig {

namespace {

// Filled during static initialisation, read only after it: constant
// initialisation puts the head in place before any declaration's constructor.
constinit const StepForms *head = nullptr;

}  // namespace

StepForms::StepForms(int from_, std::span<const StepForm> reads_, std::span<const StepForm> writes_)
    : from(from_), reads(reads_), writes(writes_), next_(head) {
    head = this;
}

const StepForms *step_forms() { return head; }

}  // namespace zex::mig
