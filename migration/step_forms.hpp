// What each upgrade step reads and writes, declared beside the step's code:
// where in a stored file (a path of member keys from the root) and a value of
// the form found there. The declarations take no part in an upgrade; the
// road's tests build small stored files from them (a file of the step's own
// format holding each form it reads, files of the format it answers and of
// every later format that still hold each form it writes) and take each
// through the rest of the chain and the load.
//
// A path joins member keys with '.'. "[name]" is one element of a list: any
// element, where name is a key that the list takes in that format (a sample,
// as the value is); "[]" is one item of an array (the oldest formats keep
// lists as arrays). Keys that hold a '.' stand in brackets too.
//
//   constexpr zex::mig::StepForm kReads[] = {
//       {"nat.destination.rulesets[d1].rules[rule 1].then.interface.port_range",
//        R"({"start_port":8080,"end_port":8080})"},
//   };
//   const zex::mig::StepForms kForms{2, kReads, kWrites};
#ifndef ZEX_MIGRATION_STEP_FORMS_HPP
#define ZEX_MIGRATION_STEP_FORMS_HPP

#include <cstdint>
#include <span>

namespace zex::mig {

// What becomes of a value of the form at the end of the road.
enum class FormEnd : uint8_t {
    kept,      // the current format holds it: nothing leaves it out
    left_out,  // the current format has no place for it: left out with a warning naming its path
};

struct StepForm {
    const char *path;
    const char *sample;  // JSON text of a value of the form
    FormEnd end = FormEnd::kept;
    // JSON object text of members the file holds beside the form (the port
    // that an address names, the sibling that selects the step's edit), or null.
    const char *with = nullptr;
};

// One declaration of a step: what it reads of a file of format `from` and what
// it writes (or keeps) in the format it answers. A step whose code spans
// several files may declare in each.
class StepForms {
public:
    StepForms(int from, std::span<const StepForm> reads, std::span<const StepForm> writes);
    StepForms(const StepForms &) = delete;
    StepForms &operator=(const StepForms &) = delete;

    const int from;
    const std::span<const StepForm> reads;
    const std::span<const StepForm> writes;
    const StepForms *next() const { return next_; }

private:
    const StepForms *next_;
};

// Every declaration of the library, the last made first.
const StepForms *step_forms();

}  // namespace zex::mig

#endif
