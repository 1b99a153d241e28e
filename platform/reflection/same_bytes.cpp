/*
 * Tells whether two byte runs, or two records apart from parts of their object headers, hold the
 * same bytes. Both entry points ask have_sse2() at run time and take either the vector compare or
 * the one by 32-bit words, which give the same answer. The record walk takes its run compare as a
 * template argument, so one walk serves both.
 */
#include "same_bytes.hpp"

#include <cstring>

#include "have_sse2.hpp"
#include "zexobject.h"

namespace zex::refl {

namespace {

inline uint32_t word_xor(const uint8_t *a, const uint8_t *b, size_t at) {
    uint32_t x, y;
    // memcpy because the offsets, such as n - 4, need not be aligned for a uint32_t load.
    memcpy(&x, a + at, sizeof x);
    memcpy(&y, b + at, sizeof y);
    return x ^ y;
}

// Fewer than 16 bytes: the words at both ends, overlapping in the middle.
inline bool short_same(const uint8_t *a, const uint8_t *b, size_t n) {
    if (n >= 4) {
        uint32_t d = word_xor(a, b, 0) | word_xor(a, b, n - 4);
        // For n = 15 the words start at 0, 4, 7 and 11, so byte 7 is read twice and none is
        // missed.
        if (n > 8) d |= word_xor(a, b, 4) | word_xor(a, b, n - 8);
        return d == 0;
    }
    // Zero bytes compare as the same, with nothing read.
    uint32_t d = 0;
    for (size_t i = 0; i < n; ++i) d |= static_cast<uint32_t>(a[i] ^ b[i]);
    return d == 0;
}

inline bool words_same(const uint8_t *a, const uint8_t *b, size_t n) {
    if (n < 16) return short_same(a, b, n);
    uint32_t d = 0;
    for (size_t i = 0; i + 4 <= n; i += 4) d |= word_xor(a, b, i);
    // With n = 18 the loop ends after byte 15 and this word covers 14 to 17.
    return (d | word_xor(a, b, n - 4)) == 0;
}

// The walk of a record's stretches between its headers, with the run
// compare of the build it is instantiated in.
template <bool (*Same)(const uint8_t *, const uint8_t *, size_t)>
inline bool records_same(const uint8_t *a, const uint8_t *b, const uint32_t *headers, size_t count, uint32_t size) {
    constexpr uint32_t kFlags = offsetof(ZEXobject_header_t, obj_flags);
    uint32_t prev = 0;
    for (size_t k = 0; k < count; ++k) {
        const uint32_t h = headers[k];
        // The offsets must ascend without overlapping headers, since this length is unsigned. The
        // run takes in the header's bytes before obj_flags.
        if (!Same(a + prev, b + prev, h + kFlags - prev)) return false;
        // Of the flags byte only the active bit counts, and the header's bytes after it are
        // skipped.
        if ((a[h + kFlags] ^ b[h + kFlags]) & ZEXobject_flag_active) return false;
        prev = h + static_cast<uint32_t>(sizeof(ZEXobject_header_t));
    }
    // The check on prev comes first, as size - prev would wrap.
    return prev <= size && Same(a + prev, b + prev, size - prev);
}

#ifdef ZEX_X86_SSE2
__attribute__((target("sse2"))) inline __m128i eq(const uint8_t *a, const uint8_t *b) {
    return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(a)),
                          _mm_loadu_si128(reinterpret_cast<const __m128i *>(b)));
}

// 64 bytes a step while they last, then 16 and the last 16 (overlapping).
__attribute__((target("sse2"))) inline bool sse2_same(const uint8_t *a, const uint8_t *b, size_t n) {
    if (n < 16) return short_same(a, b, n);
    size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        const __m128i lo = _mm_and_si128(eq(a + i, b + i), eq(a + i + 16, b + i + 16));
        const __m128i hi = _mm_and_si128(eq(a + i + 32, b + i + 32), eq(a + i + 48, b + i + 48));
        // The mask has a bit per byte position, set only where all four blocks agree.
        if (_mm_movemask_epi8(_mm_and_si128(lo, hi)) != 0xFFFF) return false;
    }
    __m128i all = eq(a + n - 16, b + n - 16);
    for (; i + 16 <= n; i += 16) all = _mm_and_si128(all, eq(a + i, b + i));
    return _mm_movemask_epi8(all) == 0xFFFF;
}

// flatten draws the walk, which has no SSE2 target of its own, into this function together with
// its compare.
__attribute__((target("sse2"), flatten)) bool sse2_records_same(const uint8_t *a, const uint8_t *b, const uint32_t *headers,
                                                       size_t count, uint32_t size) {
    return records_same<sse2_same>(a, b, headers, count, size);
}
__attribute__((target("sse2"))) bool sse2_bytes_same(const uint8_t *a, const uint8_t *b, size_t n) {
    return sse2_same(a, b, n);
}
#endif

}  // namespace

bool same_bytes(const uint8_t *a, const uint8_t *b, size_t n) {
#ifdef ZEX_X86_SSE2
    if (have_sse2()) return sse2_bytes_same(a, b, n);
#endif
    return words_same(a, b, n);
}

bool same_but_headers(const uint8_t *a, const uint8_t *b, const uint32_t *headers, size_t count, uint32_t size) {
#ifdef ZEX_X86_SSE2
    if (have_sse2()) return sse2_records_same(a, b, headers, count, size);
#endif
    return records_same<words_same>(a, b, headers, count, size);
}

}  // namespace zex::refl
