// Codecs (through libsodium's strict, constant-time ones), growing texts and
// the hexadecimal bit-field texts.
#include "lh.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sodium.h>

#include "codec.hpp"

namespace {

// Decodes exactly 2 * n hex digits into n bytes; false on a bad digit.
bool hex_decode(const char *hex, size_t n, uint8_t *out) {
    size_t got = 0;
    return sodium_hex2bin(out, n, hex, 2 * n, nullptr, &got, nullptr) == 0 && got == n;
}

// Lower-case digits and a NUL: out holds 2 * n + 1 bytes.
void hex_encode(const uint8_t *data, size_t n, char *out) { sodium_bin2hex(out, 2 * n + 1, data, n); }

bool bf_ok(const lh_bf_t *bf) { return bf && (bf->bits || bf->size == 0); }

}  // namespace

extern "C" {

int lh_base64_encode(const void *data, size_t len, char *out, size_t out_size) {
    if ((!data && len) || !out || len > (SIZE_MAX - 1) / 4 * 3 - 2) return -1;
    if (out_size < 4 * ((len + 2) / 3) + 1) return -1;
    const std::string text = zex::base64_encode(data, len, zex::Base64::standard);
    memcpy(out, text.c_str(), text.size() + 1);
    return 0;
}

int lh_base64_decode(const char *text, uint8_t *out, size_t out_size, size_t *out_len) {
    if (!text || (!out && out_size) || !out_len) return -1;
    *out_len = 0;
    return zex::base64_decode(text, zex::Base64::standard, out, out_size, out_len) ? 0 : -1;
}

int lh_hex_to_str(const char *hex, char **out) {
    if (!out) return -1;
    *out = nullptr;
    if (!hex) return -1;
    size_t len = strlen(hex);
    if (len % 2) return -1;
    auto buf = static_cast<uint8_t *>(malloc(len / 2 + 1));
    if (!buf) return -1;
    if (!hex_decode(hex, len / 2, buf) || memchr(buf, 0, len / 2)) {
        free(buf);
        return -1;
    }
    buf[len / 2] = 0;
    *out = reinterpret_cast<char *>(buf);
    return 0;
}

int lh_str_to_hex(const char *text, char **out) {
    if (!out) return -1;
    *out = nullptr;
    if (!text) return -1;
    size_t len = strlen(text);
    auto buf = static_cast<char *>(malloc(2 * len + 1));
    if (!buf) return -1;
    hex_encode(reinterpret_cast<const uint8_t *>(text), len, buf);
    *out = buf;
    return 0;
}

int lh_str_add(char **text, const char *format, ...) {
    if (!text || !format) return -1;
    va_list ap, ap2;
    va_start(ap, format);
    va_copy(ap2, ap);
    int add = vsnprintf(nullptr, 0, format, ap);
    va_end(ap);
    if (add < 0) {
        va_end(ap2);
        return -1;
    }
    size_t old = *text ? strlen(*text) : 0;
    auto grown = static_cast<char *>(realloc(*text, old + static_cast<size_t>(add) + 1));
    if (!grown) {
        va_end(ap2);
        return -1;
    }
    if (!*text) grown[0] = '\0';
    vsnprintf(grown + old, static_cast<size_t>(add) + 1, format, ap2);
    va_end(ap2);
    *text = grown;
    return 0;
}

char *lh_str_tolower(char *text) {
    if (text)
        for (char *p = text; *p; ++p) *p = static_cast<char>(tolower(static_cast<unsigned char>(*p)));
    return text;
}

int lh_snprintf_buf(char *buf, size_t size, const char *format, ...) {
    if (!buf || size == 0 || !format) return -1;
    va_list ap;
    va_start(ap, format);
    int n = vsnprintf(buf, size, format, ap);
    va_end(ap);
    return n < 0 || static_cast<size_t>(n) >= size ? -1 : n;
}

int lh_bf_bit_set(lh_bf_t *bf, uint32_t bit) {
    if (!bf_ok(bf) || bit / 8 >= bf->size) return -1;
    bf->bits[bit / 8] |= static_cast<uint8_t>(1u << (bit % 8));
    return 0;
}

int lh_bf_bit_clear(lh_bf_t *bf, uint32_t bit) {
    if (!bf_ok(bf) || bit / 8 >= bf->size) return -1;
    bf->bits[bit / 8] &= static_cast<uint8_t>(~(1u << (bit % 8)));
    return 0;
}

int lh_bf_bit_get(const lh_bf_t *bf, uint32_t bit) {
    if (!bf_ok(bf) || bit / 8 >= bf->size) return -1;
    return bf->bits[bit / 8] >> (bit % 8) & 1;
}

void lh_bf_clear_all(lh_bf_t *bf) {
    if (bf_ok(bf) && bf->size) memset(bf->bits, 0, bf->size);
}

size_t lh_bf_hex_str_size_get(const lh_bf_t *bf) {
    return bf_ok(bf) ? 2 * static_cast<size_t>(bf->size) + 1 : 0;
}

int lh_bf_stringize_hex(const lh_bf_t *bf, char *buf, size_t size) {
    if (!bf_ok(bf) || !buf || size < lh_bf_hex_str_size_get(bf)) return -1;
    hex_encode(bf->bits, bf->size, buf);
    return 0;
}

size_t lh_bf_size_for_hex_str_get(size_t length) { return (length + 1) / 2; }

int lh_bf_hex_str_parse(lh_bf_t *bf, const char *text, size_t length) {
    if (!bf_ok(bf) || !text || length % 2 || length / 2 > bf->size) return -1;
    if (strnlen(text, length) < length) return -1;  // shorter than it claims
    uint8_t tmp[256];
    uint8_t *dst = bf->size <= sizeof tmp ? tmp : static_cast<uint8_t *>(malloc(bf->size));
    if (!dst) return -1;
    memset(dst, 0, bf->size);
    bool ok = hex_decode(text, length / 2, dst);
    if (ok) memcpy(bf->bits, dst, bf->size);
    if (dst != tmp) free(dst);
    return ok ? 0 : -1;
}

}  // extern "C"
