// Whether a run of bytes is all zeros, and how far its zeros reach: the
// walks over pointer slots pass over millions of empty ones.
#ifndef ZEX_PLATFORM_REFLECTION_ZERO_SCAN_HPP
#define ZEX_PLATFORM_REFLECTION_ZERO_SCAN_HPP

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zex::refl {

// Reads 64 or 128 bytes per step with SSE2 or AVX2 where the processor has
// them (found at run time), words elsewhere; n need not be a multiple of
// anything.
bool all_zero(const uint8_t *p, size_t n);

// The blocks of kZeroBlock bytes at which a zero run is measured.
inline constexpr size_t kZeroBlock = 64;
// The first non-zero byte of p[0, n) rounded down to a multiple of
// kZeroBlock, or n when all n bytes are zero: a walk goes on from there
// having passed over only zeros. zero_run2 does the same for the bytes of
// a and b taken together (the first offset non-zero in either).
size_t zero_run(const uint8_t *p, size_t n);
size_t zero_run2(const uint8_t *a, const uint8_t *b, size_t n);

// One way of answering zero_run and zero_run2, for the processors that run
// it; the widest that runs here answers them, and tests hold every one to
// the same answers.
struct ZeroScanWay {
    const char *name;
    bool (*runs_here)();  // null: every processor
    size_t (*run)(const uint8_t *p, size_t n);
    size_t (*run2)(const uint8_t *a, const uint8_t *b, size_t n);
};
std::vector<const ZeroScanWay *> zero_scan_ways();

}  // namespace zex::refl

#endif
