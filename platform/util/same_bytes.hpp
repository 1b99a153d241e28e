// Whether two short texts of n bytes are alike, a word at a time in line:
// the names compared are a few words long, and a call to memcmp costs more
// than the compare. The last word is read at the end (over bytes the one
// before it may have read too).
#ifndef ZEX_PLATFORM_UTIL_SAME_BYTES_HPP
#define ZEX_PLATFORM_UTIL_SAME_BYTES_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zex {

inline bool same_bytes(const char *a, const char *b, size_t n) {
    auto word = [](const char *p) {
        uint32_t w;
        memcpy(&w, p, sizeof w);
        return w;
    };
    if (n < sizeof(uint32_t)) {
        for (size_t o = 0; o < n; ++o)
            if (a[o] != b[o]) return false;
        return true;
    }
    for (size_t o = 0; o + sizeof(uint32_t) < n; o += sizeof(uint32_t))
        if (word(a + o) != word(b + o)) return false;
    return word(a + n - sizeof(uint32_t)) == word(b + n - sizeof(uint32_t));
}

}  // namespace zex

#endif
