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
// success advances s past it. The digits are counted only up to one past
// the longest number taken, and added up in 32 bits as they are counted:
// nine digits always fit, and only a tenth needs the wide sum (a 64-bit
// product is a long multiply on the 32-bit machines the library runs on).
inline bool read_decimal(std::string_view &s, uint32_t max, uint32_t &out) {
    constexpr size_t kLongest = 10;
    size_t n = 0;
    uint32_t v = 0;
    for (; n < s.size() && n <= kLongest && s[n] >= '0' && s[n] <= '9'; ++n)
        if (n < kLongest - 1) v = v * 10 + static_cast<uint32_t>(s[n] - '0');
    if (n == 0 || n > kLongest || (n > 1 && s[0] == '0')) return false;
    const uint64_t all = n == kLongest ? uint64_t{v} * 10 + static_cast<uint64_t>(s[n - 1] - '0') : v;
    if (all > max) return false;
    out = static_cast<uint32_t>(all);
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
