// Whether a run of bytes is all zeros: the walks over pointer slots pass
// over millions of empty ones.
#ifndef ZEX_PLATFORM_REFLECTION_ZERO_SCAN_HPP
#define ZEX_PLATFORM_REFLECTION_ZERO_SCAN_HPP

#include <cstddef>
#include <cstdint>

namespace zex::refl {

// Reads 64 bytes per step with SSE2 where the processor has it (found at
// run time), words elsewhere; n need not be a multiple of anything.
bool all_zero(const uint8_t *p, size_t n);

}  // namespace zex::refl

#endif
