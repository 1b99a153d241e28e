// Text shared by the address and MAC sources: the hexadecimal digits they
// read, and the output into a caller's buffer.
#ifndef ZEX_PLATFORM_NETWORK_TEXT_HPP
#define ZEX_PLATFORM_NETWORK_TEXT_HPP

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The value of each hexadecimal digit, 0xFF for every other byte.
constexpr std::array<uint8_t, 256> kHexValue = [] {
    std::array<uint8_t, 256> v{};
    for (auto &x : v) x = 0xFF;
    for (int c = 0; c < 10; ++c) v['0' + c] = static_cast<uint8_t>(c);
    for (int c = 0; c < 6; ++c) v['a' + c] = v['A' + c] = static_cast<uint8_t>(10 + c);
    return v;
}();

// Writes into the caller's buffer; the empty text and false when it does not fit.
inline bool put(char *buffer, size_t size, const char *text) {
    if (!buffer || size == 0) return false;
    size_t n = std::strlen(text);
    if (n >= size) {
        buffer[0] = '\0';
        return false;
    }
    std::memcpy(buffer, text, n + 1);
    return true;
}

}  // namespace

#endif
