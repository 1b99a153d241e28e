// Whether the processor runs SSE2, found once at run time: the library is
// built for any i386, and the wide copies and scans are chosen by it.
#ifndef ZEX_PLATFORM_REFLECTION_HAVE_SSE2_HPP
#define ZEX_PLATFORM_REFLECTION_HAVE_SSE2_HPP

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

#endif
