// A hint that a line will be read soon, which works in the 32-bit build.
//
// The library is built for the i386 baseline, which has no SSE: there
// __builtin_prefetch emits nothing at all. The prefetch instruction is SSE's and raises an invalid-opcode
// fault on a processor without it, so it is issued only where the processor
// says it has SSE (read once when the library is loaded). A prefetch never
// faults on the address and changes nothing that is read or answered.
#ifndef ZEX_UTIL_PREFETCH_HPP
#define ZEX_UTIL_PREFETCH_HPP

namespace zex {

#if defined(__i386__) && !defined(__SSE__)
inline const bool kPrefetchable = (__builtin_cpu_init(), __builtin_cpu_supports("sse") != 0);
#endif

inline void prefetch(const void *p) {
#if defined(__i386__) && !defined(__SSE__)
    if (p && kPrefetchable) asm volatile("prefetcht0 (%0)" : : "r"(p));
#else
    __builtin_prefetch(p);
#endif
}

}  // namespace zex

#endif
