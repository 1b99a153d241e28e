/*
 * Measures how far a run of zero bytes reaches, in one array or in two read in parallel, by OR-ing
 * bytes together and testing the result. A scan answers the offset of the first 64-byte block
 * holding a non-zero byte, or n. The vector scans take whole blocks and hand the offset reached to
 * words_run, which finishes the tail; the plain way runs words_run from 0. widest() settles on one
 * table row, and all_zero rests on zero_run.
 */
#include "zero_scan.hpp"

#include <cstring>

#include "have_sse2.hpp"

namespace zex::refl {

namespace {

// Has no early exit: words_run passes at most one block, so the OR simply gathers everything. An
// empty run counts as zero.
bool words_zero(const uint8_t *p, size_t n) {
    uintptr_t any = 0;
    for (; n >= sizeof any; n -= sizeof any, p += sizeof any) {
        uintptr_t x;
        // memcpy reads a word from any address, aligned or not.
        memcpy(&x, p, sizeof x);
        any |= x;
    }
    for (; n; --n) any |= *p++;
    return any == 0;
}

// The plain walk, block by block: where the processor lacks SSE2, and for
// the tail shorter than a block.
size_t words_run(const uint8_t *a, const uint8_t *b, size_t n, size_t at) {
    // at must come in as a multiple of kZeroBlock, since it is returned as the rounded-down
    // offset. With n = 150 and at = 128, a non-zero byte at 140 gives 128.
    for (; at < n; at += kZeroBlock) {
        const size_t len = n - at < kZeroBlock ? n - at : kZeroBlock;
        if (!words_zero(a + at, len) || (b && !words_zero(b + at, len))) return at;
    }
    // Returns n and not at, which may have stepped past the end: from 128 to 192 when n is 150.
    return n;
}

#ifdef ZEX_X86_SSE2
__attribute__((target("sse2"))) inline __m128i load(const uint8_t *p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
}
// Covers exactly 64 bytes, so it must change together with kZeroBlock.
__attribute__((target("sse2"))) inline __m128i block_or(const uint8_t *p) {
    return _mm_or_si128(_mm_or_si128(load(p), load(p + 16)), _mm_or_si128(load(p + 32), load(p + 48)));
}
__attribute__((target("sse2"))) inline bool zero(__m128i v) {
    return _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) == 0xFFFF;
}

// Two blocks a step; the step that finds a non-zero one tells which.
__attribute__((target("sse2"))) size_t sse2_run(const uint8_t *p, size_t n) {
    size_t at = 0;
    for (; at + 2 * kZeroBlock <= n; at += 2 * kZeroBlock) {
        const __m128i lo = block_or(p + at);
        // One test serves both blocks, and lo is tested again only on a hit. For a non-zero byte
        // at 200, the step at 128 finds lo (128 to 191) zero and answers 192.
        if (!zero(_mm_or_si128(lo, block_or(p + at + kZeroBlock)))) return zero(lo) ? at + kZeroBlock : at;
    }
    // The pair loop leaves at most one whole block.
    if (at + kZeroBlock <= n) {
        if (!zero(block_or(p + at))) return at;
        at += kZeroBlock;
    }
    return words_run(p, nullptr, n, at);
}

// The two arrays lie apart (the same slots of two records): each is asked
// for a few blocks ahead of the scan, so that neither waits at the start
// of a page for its stream to be found again.
__attribute__((target("sse2"))) size_t sse2_run2(const uint8_t *a, const uint8_t *b, size_t n) {
    constexpr size_t kAhead = 8 * kZeroBlock;
    size_t at = 0;
    // The bound keeps the prefetched block inside both arrays. With n = 640 only the steps at 0
    // and 64 prefetch; the loop below takes the blocks from 128 on.
    for (; at + kAhead + kZeroBlock <= n; at += kZeroBlock) {
        _mm_prefetch(reinterpret_cast<const char *>(a + at + kAhead), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char *>(b + at + kAhead), _MM_HINT_T0);
        if (!zero(_mm_or_si128(block_or(a + at), block_or(b + at)))) return at;
    }
    for (; at + kZeroBlock <= n; at += kZeroBlock)
        if (!zero(_mm_or_si128(block_or(a + at), block_or(b + at)))) return at;
    return words_run(a, b, n, at);
}

__attribute__((target("avx2"))) inline __m256i load32(const uint8_t *p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
}
__attribute__((target("avx2"))) inline __m256i block_or32(const uint8_t *p) {
    return _mm256_or_si256(load32(p), load32(p + 32));
}
// testz answers 1 when v AND v has no bit set, which is when v itself is zero.
__attribute__((target("avx2"))) inline bool zero32(__m256i v) { return _mm256_testz_si256(v, v) != 0; }

// As the SSE2 walks, two blocks a step, each block two wide loads.
__attribute__((target("avx2"))) size_t avx2_run(const uint8_t *p, size_t n) {
    size_t at = 0;
    for (; at + 2 * kZeroBlock <= n; at += 2 * kZeroBlock) {
        const __m256i lo = block_or32(p + at);
        if (!zero32(_mm256_or_si256(lo, block_or32(p + at + kZeroBlock)))) return zero32(lo) ? at + kZeroBlock : at;
    }
    if (at + kZeroBlock <= n) {
        if (!zero32(block_or32(p + at))) return at;
        at += kZeroBlock;
    }
    return words_run(p, nullptr, n, at);
}

__attribute__((target("avx2"))) size_t avx2_run2(const uint8_t *a, const uint8_t *b, size_t n) {
    constexpr size_t kAhead = 8 * kZeroBlock;
    size_t at = 0;
    for (; at + kAhead + 2 * kZeroBlock <= n; at += 2 * kZeroBlock) {
        // A step consumes two blocks of each array, so two blocks of each are requested, 512 and
        // 576 bytes ahead.
        for (const uint8_t *p : {a, b}) {
            _mm_prefetch(reinterpret_cast<const char *>(p + at + kAhead), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char *>(p + at + kAhead + kZeroBlock), _MM_HINT_T0);
        }
        // lo joins the same block of both arrays, so testing it tells which offset is non-zero,
        // not which array.
        const __m256i lo = _mm256_or_si256(block_or32(a + at), block_or32(b + at));
        const __m256i hi = _mm256_or_si256(block_or32(a + at + kZeroBlock), block_or32(b + at + kZeroBlock));
        if (!zero32(_mm256_or_si256(lo, hi))) return zero32(lo) ? at + kZeroBlock : at;
    }
    // Fewer than 640 bytes remain here, so up to nine whole blocks go one at a time.
    for (; at + kZeroBlock <= n; at += kZeroBlock)
        if (!zero32(_mm256_or_si256(block_or32(a + at), block_or32(b + at)))) return at;
    return words_run(a, b, n, at);
}
#endif

// Adapters that give words_run the signatures of the table, with a null b for the single array.
size_t words_run1(const uint8_t *p, size_t n) { return words_run(p, nullptr, n, 0); }
size_t words_run2(const uint8_t *a, const uint8_t *b, size_t n) { return words_run(a, b, n, 0); }

// Widest first; the last runs everywhere.
const ZeroScanWay kWays[] = {
#ifdef ZEX_X86_SSE2
    {"avx2", have_avx2, avx2_run, avx2_run2},
    {"sse2", have_sse2, sse2_run, sse2_run2},
#endif
    {"words", nullptr, words_run1, words_run2},
};

const ZeroScanWay &widest() {
    static const ZeroScanWay &way = widest_way(kWays);
    return way;
}

}  // namespace

std::vector<const ZeroScanWay *> zero_scan_ways() { return ways_here(kWays); }

// A block with a non-zero byte starts below n, so only an all-zero run can answer n; an empty run
// counts as all zero.
bool all_zero(const uint8_t *p, size_t n) { return zero_run(p, n) == n; }

size_t zero_run(const uint8_t *p, size_t n) { return widest().run(p, n); }

size_t zero_run2(const uint8_t *a, const uint8_t *b, size_t n) { return widest().run2(a, b, n); }

}  // namespace zex::refl
