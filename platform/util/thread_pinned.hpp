// The address of a thread-local object, found once per call.
//
// In a shared library each naming of a thread-local variable costs a call
// into the dynamic linker (__tls_get_addr), and GCC, which takes that call
// for cheap, makes it again at every use rather than keep the address: a
// function that names one several times, across other calls, pays for each.
// Bound through pinned(), the address is computed once and kept.
#ifndef ZEX_PLATFORM_UTIL_THREAD_PINNED_HPP
#define ZEX_PLATFORM_UTIL_THREAD_PINNED_HPP

namespace zex {

template <typename T>
inline T &pinned(T &thread_local_object) {
    T *p = &thread_local_object;
    asm("" : "+r"(p));  // the compiler no longer knows where p comes from
    return *p;
}

}  // namespace zex

#endif
