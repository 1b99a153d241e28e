// Whether the processor runs SSE2 (or AVX2), found once at run time: the
// library is built for any i386, and the wide copies and scans are chosen by
// it. A scan that has ways of several widths keeps them in a table, widest
// first, the last one running everywhere.
#ifndef ZEX_PLATFORM_REFLECTION_HAVE_SSE2_HPP
#define ZEX_PLATFORM_REFLECTION_HAVE_SSE2_HPP

#include <cstddef>
#include <vector>

#if defined(__i386__) || defined(__x86_64__)
#include <immintrin.h>
#define ZEX_X86_SSE2 1

namespace zex::refl {

inline bool have_sse2() {
    static const bool yes = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("sse2") != 0;
    }();
    return yes;
}

// Whether it runs AVX2 as well, the system saving its wide registers.
inline bool have_avx2() {
    static const bool yes = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return yes;
}

}  // namespace zex::refl
#endif

namespace zex::refl {

// The ways of a table that this processor runs, widest first; a way runs
// where its test (runs_here) is null or answers true.
template <class Way, size_t N>
std::vector<const Way *> ways_here(const Way (&ways)[N]) {
    std::vector<const Way *> here;
    for (const Way &w : ways)
        if (!w.runs_here || w.runs_here()) here.push_back(&w);
    return here;
}
// The first way that runs here, asked without a list of them (the last way
// of every table runs everywhere).
template <class Way, size_t N>
const Way &widest_way(const Way (&ways)[N]) {
    for (const Way &w : ways)
        if (!w.runs_here || w.runs_here()) return w;
    return ways[N - 1];
}

}  // namespace zex::refl

#endif
