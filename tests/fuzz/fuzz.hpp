// The round-trip fuzz target and what its driver needs of it.
#ifndef ZEX_TESTS_FUZZ_FUZZ_HPP
#define ZEX_TESTS_FUZZ_FUZZ_HPP

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace zex::fuzz {

enum class Outcome {
    None,       // not reached (the input did not load)
    Refused,    // loaded, but the validation refused it
    RoundTrip,  // validated, saved, reloaded and saved the same text
    Finding,    // a validated configuration that did not come back, a refusal without a reason, or an
                // upgraded file refused for its shape
};

struct Result {
    bool loaded = false;             // loaded into a fresh candidate
    Outcome fresh = Outcome::None;   // loaded into a fresh candidate
    Outcome merged = Outcome::None;  // loaded over the merge base
    bool merge_loaded = false;       // loaded over the merge base
    double merge_seconds = 0;        // spent on the merge road
    bool confirmed = false;          // a finding seen again after a whole reset
};

// Which roads an input takes: the fresh load and then the merge road when
// it loads on its own or for a quarter of the others (Sampled), both
// always (Both: a change kept as a seed, which may load only over the
// base), or only the merge road (Merge: a change to the merge base).
enum class Roads { Sampled, Both, Merge };

// Runs one input through its roads without stopping on a finding; a
// finding is run again from clean roots and answered only when confirmed.
Result run_one(const uint8_t *data, size_t size, Roads roads = Roads::Sampled);

// The configuration that the merge road loads first (a saved text).
void set_merge_base(const std::string &text);

}  // namespace zex::fuzz

#endif
