/*
 * Compares two byte runs, or two records apart from parts of their node headers, through a table
 * of implementations ordered widest first. Both public compares go through widest(), which settles
 * on one table row and keeps it for the process. A vector compare hands a run shorter than its
 * vector to the next narrower one, ending at same_bytes. The record walk is a single template
 * instantiated with each compare, so the rows differ only in how they compare a stretch.
 */
#include "wide_same.hpp"

#include <cstring>

#include "have_sse2.hpp"
#include "same_bytes.hpp"
#include "zexobject.h"

namespace zex::refl {

namespace {

// The texts' compare, a word at a time: what a processor without SSE2 runs,
// and the runs too short for a vector everywhere.
inline bool words_same(const uint8_t *a, const uint8_t *b, size_t n) {
    return same_bytes(a, b, n);
}

// The walk of a record's stretches between its headers, with the run
// compare of the build it is instantiated in.
template <bool (*Same)(const uint8_t *, const uint8_t *, size_t)>
inline bool records_same(const uint8_t *a, const uint8_t *b, const uint32_t *headers, size_t count, uint32_t base,
                         uint32_t from, uint32_t to) {
    constexpr uint32_t kFlags = offsetof(ZEXobject_header_t, obj_flags);
    uint32_t prev = from;
    for (size_t k = 0; k < count; ++k) {
        // With base 500, a header listed at 612 lies at 112 in these records. An offset below base
        // would wrap, as the arithmetic is unsigned.
        const uint32_t h = headers[k] - base;
        // The stretch runs up to the flags byte, so header bytes in front of obj_flags are
        // compared too. Headers must ascend without overlapping, or this length wraps to a huge
        // one.
        if (!Same(a + prev, b + prev, h + kFlags - prev)) return false;
        // XOR leaves the bits that differ; flags that differ only in other bits count as equal.
        if ((a[h + kFlags] ^ b[h + kFlags]) & ZEXobject_flag_active) return false;
        prev = h + static_cast<uint32_t>(sizeof(ZEXobject_header_t));
    }
    // The test guards the unsigned subtraction: a last header reaching past to gives false. With
    // no headers this compares the whole of [from, to).
    return prev <= to && Same(a + prev, b + prev, to - prev);
}

#ifdef ZEX_X86_SSE2
__attribute__((target("sse2"))) inline __m128i eq(const uint8_t *a, const uint8_t *b) {
    return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(a)),
                          _mm_loadu_si128(reinterpret_cast<const __m128i *>(b)));
}

// 64 bytes a step while they last, then 16 and the last 16 (overlapping).
__attribute__((target("sse2"))) inline bool sse2_same(const uint8_t *a, const uint8_t *b, size_t n) {
    // Needed before the tail load below, which would start in front of the run if n were under 16.
    if (n < 16) return words_same(a, b, n);
    size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        const __m128i lo = _mm_and_si128(eq(a + i, b + i), eq(a + i + 16, b + i + 16));
        const __m128i hi = _mm_and_si128(eq(a + i + 32, b + i + 32), eq(a + i + 48, b + i + 48));
        // Each equal byte gives one mask bit, so 0xFFFF means that all 16 lanes matched in all
        // four compares.
        if (_mm_movemask_epi8(_mm_and_si128(lo, hi)) != 0xFFFF) return false;
    }
    // For n = 100 the loop above covers 0 to 63, this load 84 to 99, and the loop below 64 to 95.
    // Bytes compared twice cannot change the answer.
    __m128i all = eq(a + n - 16, b + n - 16);
    for (; i + 16 <= n; i += 16) all = _mm_and_si128(all, eq(a + i, b + i));
    return _mm_movemask_epi8(all) == 0xFFFF;
}

// The template walk carries no target attribute of its own; flatten asks the compiler to inline
// it, with its compare, into this function, which has one.
__attribute__((target("sse2"), flatten)) bool sse2_records_same(const uint8_t *a, const uint8_t *b, const uint32_t *headers,
                                                       size_t count, uint32_t base, uint32_t from, uint32_t to) {
    return records_same<sse2_same>(a, b, headers, count, base, from, to);
}
__attribute__((target("sse2"), flatten)) bool sse2_bytes_same(const uint8_t *a, const uint8_t *b, size_t n) {
    return sse2_same(a, b, n);
}

__attribute__((target("avx2"))) inline __m256i eq32(const uint8_t *a, const uint8_t *b) {
    return _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(a)),
                             _mm256_loadu_si256(reinterpret_cast<const __m256i *>(b)));
}

// 128 bytes a step while they last, then 32 and the last 32 (overlapping).
__attribute__((target("avx2"))) inline bool avx2_same(const uint8_t *a, const uint8_t *b, size_t n) {
    // Runs of 16 to 31 bytes still get a vector compare there; shorter ones go on to words_same.
    if (n < 32) return sse2_same(a, b, n);
    size_t i = 0;
    for (; i + 128 <= n; i += 128) {
        const __m256i lo = _mm256_and_si256(eq32(a + i, b + i), eq32(a + i + 32, b + i + 32));
        const __m256i hi = _mm256_and_si256(eq32(a + i + 64, b + i + 64), eq32(a + i + 96, b + i + 96));
        // The mask has 32 bits in a signed int, so all lanes equal reads as -1.
        if (_mm256_movemask_epi8(_mm256_and_si256(lo, hi)) != -1) return false;
    }
    __m256i all = eq32(a + n - 32, b + n - 32);
    for (; i + 32 <= n; i += 32) all = _mm256_and_si256(all, eq32(a + i, b + i));
    return _mm256_movemask_epi8(all) == -1;
}

__attribute__((target("avx2"), flatten)) bool avx2_records_same(const uint8_t *a, const uint8_t *b,
                                                                const uint32_t *headers, size_t count, uint32_t base, uint32_t from, uint32_t to) {
    return records_same<avx2_same>(a, b, headers, count, base, from, to);
}
__attribute__((target("avx2"), flatten)) bool avx2_bytes_same(const uint8_t *a, const uint8_t *b, size_t n) {
    return avx2_same(a, b, n);
}
#endif

bool words_records_same(const uint8_t *a, const uint8_t *b, const uint32_t *headers, size_t count, uint32_t base, uint32_t from, uint32_t to) {
    return records_same<words_same>(a, b, headers, count, base, from, to);
}

// Widest first; the last runs everywhere.
const WideSameWay kWays[] = {
#ifdef ZEX_X86_SSE2
    {"avx2", have_avx2, avx2_bytes_same, avx2_records_same},
    {"sse2", have_sse2, sse2_bytes_same, sse2_records_same},
#endif
    {"words", nullptr, words_same, words_records_same},
};

const WideSameWay &widest() {
    // A function-local static is initialized once, on the first call, even when threads race to
    // it; later calls reuse the chosen row.
    static const WideSameWay &way = widest_way(kWays);
    return way;
}

}  // namespace

std::vector<const WideSameWay *> wide_same_ways() { return ways_here(kWays); }

bool wide_same(const uint8_t *a, const uint8_t *b, size_t n) { return widest().bytes(a, b, n); }

bool same_but_headers(const uint8_t *a, const uint8_t *b, const uint32_t *headers, size_t count, uint32_t base,
                      uint32_t from, uint32_t to) {
    return widest().records(a, b, headers, count, base, from, to);
}

}  // namespace zex::refl
