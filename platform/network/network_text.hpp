// Text output shared by the address and MAC sources.
#ifndef ZEX_PLATFORM_NETWORK_TEXT_HPP
#define ZEX_PLATFORM_NETWORK_TEXT_HPP

#include <cstddef>
#include <cstring>

namespace {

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
