// The one byte compare of the library, for equality only (no order).
//
// Contract:
// - `same_bytes(a, b, n)`: whether the n bytes at a and b are alike. The texts
//   and stretches compared are a few words long, so the bytes are read a word
//   at a time in line (the last word read at the end, over bytes the one
//   before it may have read too) rather than through a call of memcmp.
// - `same_words(x, y)`: the same for two values of one trivially copyable
//   type of whole 32-bit words, with the number of words known when compiled.
// - `word_diff(a, b, at)` and `same_words_at(a, b, {offsets})`: the bits in
//   which the words at byte `at` differ, and whether the words at the given
//   offsets are all alike, for values of which only some words count.
// Any alignment; no byte beyond the n (or the value) is read.
#ifndef ZEX_PLATFORM_UTIL_SAME_BYTES_HPP
#define ZEX_PLATFORM_UTIL_SAME_BYTES_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>

namespace zex {

// The bits in which the 32-bit words at byte `at` of a and b differ.
inline uint32_t word_diff(const void *a, const void *b, size_t at) {
    uint32_t x, y;
    memcpy(&x, static_cast<const unsigned char *>(a) + at, sizeof x);
    memcpy(&y, static_cast<const unsigned char *>(b) + at, sizeof y);
    return x ^ y;
}

inline bool same_bytes(const void *a, const void *b, size_t n) {
    if (n < sizeof(uint32_t)) {
        const auto *pa = static_cast<const unsigned char *>(a), *pb = static_cast<const unsigned char *>(b);
        for (size_t o = 0; o < n; ++o)
            if (pa[o] != pb[o]) return false;
        return true;
    }
    for (size_t o = 0; o + sizeof(uint32_t) < n; o += sizeof(uint32_t))
        if (word_diff(a, b, o)) return false;
    return word_diff(a, b, n - sizeof(uint32_t)) == 0;
}

template <class T>
inline bool same_words(const T &x, const T &y) {
    static_assert(sizeof(T) % sizeof(uint32_t) == 0 && std::is_trivially_copyable_v<T>, "a value of whole words");
    uint32_t diff = 0;
    for (size_t at = 0; at < sizeof(T); at += sizeof(uint32_t)) diff |= word_diff(&x, &y, at);
    return diff == 0;
}

inline bool same_words_at(const void *a, const void *b, std::initializer_list<size_t> offsets) {
    uint32_t diff = 0;
    for (const size_t at : offsets) diff |= word_diff(a, b, at);
    return diff == 0;
}

}  // namespace zex

#endif
