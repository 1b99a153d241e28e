#include "stream_copy.hpp"

#include <cstring>

#include "element_zalloc.hpp"
#include "have_sse2.hpp"
#include "zero_scan.hpp"

namespace zex::refl {

#ifdef ZEX_X86_SSE2
namespace {

__attribute__((target("sse2"))) inline void stream_block(uint8_t *d, const uint8_t *s) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + 32));
    const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + 48));
    _mm_stream_si128(reinterpret_cast<__m128i *>(d), a);
    _mm_stream_si128(reinterpret_cast<__m128i *>(d + 16), b);
    _mm_stream_si128(reinterpret_cast<__m128i *>(d + 32), c);
    _mm_stream_si128(reinterpret_cast<__m128i *>(d + 48), e);
}

// Two lines a step, addressed from one index: the loop's own counting is
// a small share of each step. Each step also asks for two lines ahead.
__attribute__((target("sse2"))) void stream_sse2(uint8_t *d, const uint8_t *s, size_t n, const uint8_t *ahead,
                                                 size_t ahead_n) {
    size_t head = (16 - reinterpret_cast<uintptr_t>(d) % 16) % 16;
    if (head > n) head = n;
    memcpy(d, s, head);
    d += head, s += head, n -= head;
    size_t i = 0;
    const size_t both = n < ahead_n ? n : ahead_n;
    for (; i + 128 <= both; i += 128) {
        _mm_prefetch(reinterpret_cast<const char *>(ahead + i), _MM_HINT_T1);
        _mm_prefetch(reinterpret_cast<const char *>(ahead + i + 64), _MM_HINT_T1);
        stream_block(d + i, s + i);
        stream_block(d + i + 64, s + i + 64);
    }
    size_t k = i;  // asked for up to here
    for (; i + 128 <= n; i += 128) {
        stream_block(d + i, s + i);
        stream_block(d + i + 64, s + i + 64);
    }
    if (i + 64 <= n) {
        stream_block(d + i, s + i);
        i += 64;
    }
    memcpy(d + i, s + i, n - i);
    for (; k < ahead_n; k += 64) _mm_prefetch(reinterpret_cast<const char *>(ahead + k), _MM_HINT_T1);
}

__attribute__((target("sse2"))) void zero_sse2(uint8_t *d, size_t n) {
    size_t head = (16 - reinterpret_cast<uintptr_t>(d) % 16) % 16;
    if (head > n) head = n;
    memset(d, 0, head);
    d += head, n -= head;
    const __m128i z = _mm_setzero_si128();
    size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        _mm_stream_si128(reinterpret_cast<__m128i *>(d + i), z);
        _mm_stream_si128(reinterpret_cast<__m128i *>(d + i + 16), z);
        _mm_stream_si128(reinterpret_cast<__m128i *>(d + i + 32), z);
        _mm_stream_si128(reinterpret_cast<__m128i *>(d + i + 48), z);
    }
    memset(d + i, 0, n - i);
}

__attribute__((target("sse2"))) void fence_sse2() { _mm_sfence(); }

}  // namespace
#endif

namespace {

void stream_plain(uint8_t *d, const uint8_t *s, size_t n, const uint8_t *ahead, size_t ahead_n) {
#ifdef ZEX_X86_SSE2
    if (have_sse2()) return stream_sse2(d, s, n, ahead, ahead_n);
#endif
    (void)ahead, (void)ahead_n;
    memcpy(d, s, n);
}

void zero_plain(uint8_t *d, size_t n) {
#ifdef ZEX_X86_SSE2
    if (have_sse2()) return zero_sse2(d, n);
#endif
    memset(d, 0, n);
}

// Calls write(from, to) for the runs of [d, d + n) between the whole pages
// of d that stays_zero(offset of the page) passes over.
template <typename StaysZero, typename Write>
void by_pages(uint8_t *d, size_t n, StaysZero stays_zero, Write write) {
    const size_t page = page_size();
    size_t done = 0;
    for (size_t at = (page - reinterpret_cast<uintptr_t>(d) % page) % page; at + page <= n; at += page) {
        if (!stays_zero(at)) continue;
        write(done, at);
        done = at + page;
    }
    write(done, n);
}

}  // namespace

// A whole page of zeros over a page of zeros is not written: a root's pages
// that hold nothing stay out of memory in the copy as they do in the
// cleared root (ZEXobject_zero_fill).
void stream_out(uint8_t *d, const uint8_t *s, size_t n, const uint8_t *ahead, size_t ahead_n) {
    by_pages(
        d, n, [&](size_t at) { return page_stays_zero(d + at, s + at); },
        [&](size_t from, size_t to) {
            stream_plain(d + from, s + from, to - from, ahead, ahead_n);
            ahead_n = 0;
        });
}

// A page of d that reads zero already is left as it is: one that no record
// ever wrote stays out of memory.
void stream_zero(uint8_t *d, size_t n) {
    const size_t page = page_size();
    by_pages(
        d, n, [&](size_t at) { return zero_run(d + at, page) == page; },
        [&](size_t from, size_t to) { zero_plain(d + from, to - from); });
}

void stream_done() {
#ifdef ZEX_X86_SSE2
    if (have_sse2()) fence_sse2();
#endif
}

}  // namespace zex::refl
