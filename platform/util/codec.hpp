// What the platform layer shares of libsodium: its one initialisation and the
// base64 forms that stored files use.
#ifndef ZEX_PLATFORM_UTIL_CODEC_HPP
#define ZEX_PLATFORM_UTIL_CODEC_HPP

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zex {

// True once libsodium is initialised (the first call does it, thread-safely);
// false when it cannot be, and none of its primitives may then be used.
bool sodium_ready();

enum class Base64 {
    standard,      // "+/" with "=" padding: key files
    url_unpadded,  // "-_" without padding: texts that stand inside a URL
};

// The text of len bytes.
std::string base64_encode(const void *data, size_t len, Base64 form);
// Strict decoding: only the form's alphabet, its padding exactly, unused bits
// zero, nothing ignored. At most out_size bytes; false otherwise.
bool base64_decode(std::string_view text, Base64 form, uint8_t *out, size_t out_size, size_t *out_len);
// Bytes that a text of that length can decode to, at most.
constexpr size_t base64_decoded_max(size_t text_len) { return text_len / 4 * 3 + 2; }

}  // namespace zex

#endif
