// Text readers shared by the value library's parsers (internal).
#ifndef ZEX_PLATFORM_VALUES_TEXT_HPP
#define ZEX_PLATFORM_VALUES_TEXT_HPP

#include <cstdint>
#include <string>
#include <string_view>

namespace zexv {

// Whether two texts are equal, byte by byte in line: for the short words of
// tables and keys, where a call of strcmp costs more than the compare.
inline bool same_text(const char *a, const char *b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

// Reads a decimal number without sign or leading zeros, at most max; on
// success advances s past it.
inline bool read_decimal(std::string_view &s, uint32_t max, uint32_t &out) {
    size_t n = 0;
    while (n < s.size() && s[n] >= '0' && s[n] <= '9') ++n;
    if (n == 0 || n > 10 || (n > 1 && s[0] == '0')) return false;
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v = v * 10 + static_cast<uint64_t>(s[i] - '0');
    if (v > max) return false;
    out = static_cast<uint32_t>(v);
    s.remove_prefix(n);
    return true;
}

inline bool read_char(std::string_view &s, char c) {
    if (s.empty() || s[0] != c) return false;
    s.remove_prefix(1);
    return true;
}

// "a.b.c.d" as a 32-bit value, a the high byte.
inline bool read_quad(std::string_view &s, uint32_t &out) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        uint32_t b = 0;
        if ((i && !read_char(s, '.')) || !read_decimal(s, 255, b)) return false;
        v = v << 8 | b;
    }
    out = v;
    return true;
}

inline std::string quad_text(uint32_t v) {
    return std::to_string(v >> 24) + "." + std::to_string(v >> 16 & 0xFF) + "." +
           std::to_string(v >> 8 & 0xFF) + "." + std::to_string(v & 0xFF);
}

}  // namespace zexv

#endif
