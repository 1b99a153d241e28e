/*
 * Wraps libsodium's initialisation and base64 coder, with both directions choosing their alphabet
 * and padding through one mapping.
 */
#include "codec.hpp"

#include <sodium.h>

namespace zex {

namespace {

int variant(Base64 form) {
    return form == Base64::standard ? sodium_base64_VARIANT_ORIGINAL : sodium_base64_VARIANT_URLSAFE_NO_PADDING;
}

}  // namespace

bool sodium_ready() {
    // The static keeps the first result, so a failed initialisation is not tried again.
    static const bool ready = sodium_init() >= 0;  // 1: initialised before
    return ready;
}

std::string base64_encode(const void *data, size_t len, Base64 form) {
    // The library's length includes the NUL it writes, hence the resize below.
    std::string out(sodium_base64_encoded_len(len, variant(form)), '\0');
    sodium_bin2base64(out.data(), out.size(), static_cast<const unsigned char *>(data), len, variant(form));
    out.resize(out.size() - 1);  // the NUL
    return out;
}

bool base64_decode(std::string_view text, Base64 form, uint8_t *out, size_t out_size, size_t *out_len) {
    uint8_t none = 0;
    size_t n = 0;
    // With a null out the capacity is zero, so only a text that decodes to no bytes succeeds.
    if (sodium_base642bin(out ? out : &none, out ? out_size : 0, text.data(), text.size(), nullptr, &n, nullptr,
                          variant(form)) != 0)
        return false;
    if (out_len) *out_len = n;
    return true;
}

}  // namespace zex
