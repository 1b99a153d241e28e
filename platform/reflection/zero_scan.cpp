#include "zero_scan.hpp"

#include <cstring>

#include "have_sse2.hpp"

namespace zex::refl {

namespace {

bool words_zero(const uint8_t *p, size_t n) {
    uintptr_t any = 0;
    for (; n >= sizeof any; n -= sizeof any, p += sizeof any) {
        uintptr_t x;
        memcpy(&x, p, sizeof x);
        any |= x;
    }
    for (; n; --n) any |= *p++;
    return any == 0;
}

#ifdef ZEX_X86_SSE2
__attribute__((target("sse2"))) bool zero_sse2(const uint8_t *p, size_t n) {
    const __m128i zero = _mm_setzero_si128();
    for (; n >= 64; n -= 64, p += 64) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 32));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 48));
        const __m128i any = _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) != 0xFFFF) return false;
    }
    return words_zero(p, n);
}
#endif

}  // namespace

bool all_zero(const uint8_t *p, size_t n) {
#ifdef ZEX_X86_SSE2
    if (have_sse2()) return zero_sse2(p, n);
#endif
    return words_zero(p, n);
}

}  // namespace zex::refl
