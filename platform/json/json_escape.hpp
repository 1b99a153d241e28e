// The bytes of a string as cJSON prints them: the quote, the backslash and
// the five named controls as their two-character escapes, the other bytes
// below 32 as \u00xx (lower-case hex), every other byte as it is.
#ifndef ZEX_PLATFORM_JSON_ESCAPE_HPP
#define ZEX_PLATFORM_JSON_ESCAPE_HPP

#include <array>
#include <cstddef>

namespace zex::json {

constexpr std::array<bool, 256> make_plain() {
    std::array<bool, 256> t{};
    for (size_t c = 32; c < 256; ++c) t[c] = c != '"' && c != '\\';
    return t;
}
// Whether cJSON writes the byte as it is.
inline constexpr std::array<bool, 256> kPlain = make_plain();

// The escape of a byte that is not plain, into out; its length (2 or 6).
inline size_t escape_byte(unsigned char c, char (&out)[6]) {
    out[0] = '\\';
    switch (c) {
    case '"': out[1] = '"'; return 2;
    case '\\': out[1] = '\\'; return 2;
    case '\b': out[1] = 'b'; return 2;
    case '\f': out[1] = 'f'; return 2;
    case '\n': out[1] = 'n'; return 2;
    case '\r': out[1] = 'r'; return 2;
    case '\t': out[1] = 't'; return 2;
    default: {
        static constexpr char kHex[] = "0123456789abcdef";
        out[1] = 'u';
        out[2] = '0';
        out[3] = '0';
        out[4] = kHex[c >> 4];
        out[5] = kHex[c & 15];
        return 6;
    }
    }
}

}  // namespace zex::json

#endif
