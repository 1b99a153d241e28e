// Short texts built in a caller's buffer without printf: names of interfaces,
// addresses and prefixes are printed at every probe of a search, and a
// format string parsed each time costs more than the text itself.
#ifndef ZEX_PLATFORM_UTIL_TEXT_OUT_HPP
#define ZEX_PLATFORM_UTIL_TEXT_OUT_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zex {

// The decimal digits of v at p, most significant first; the end.
template <typename U>
inline char *put_digits(char *p, U v) {
    char d[20];
    size_t n = 0;
    do d[n++] = static_cast<char>('0' + v % 10); while (v /= 10);
    while (n) *p++ = d[--n];
    return p;
}

// Writes v in decimal at p, as "%u" without the terminator, and answers the
// end: at most 10 characters. The numbers of names are short: one and two
// digits are written without the loop.
inline char *put_decimal(char *p, uint32_t v) {
    if (v < 10) {
        *p = static_cast<char>('0' + v);
        return p + 1;
    }
    if (v < 100) {
        p[0] = static_cast<char>('0' + v / 10);
        p[1] = static_cast<char>('0' + v % 10);
        return p + 2;
    }
    return put_digits(p, v);
}

// As put_decimal for 64 bits, "%" PRIu64: at most 20 characters. A value
// that 32 bits hold takes no 64-bit division (a library call on 32-bit
// machines).
inline char *put_decimal64(char *p, uint64_t v) {
    if (v <= UINT32_MAX) return put_decimal(p, static_cast<uint32_t>(v));
    return put_digits(p, v);
}

// Signed, as "%" PRId64: at most 20 characters.
inline char *put_signed_decimal(char *p, int64_t v) {
    if (v >= 0) return put_decimal64(p, static_cast<uint64_t>(v));
    *p++ = '-';
    return put_decimal64(p, 0 - static_cast<uint64_t>(v));
}

// Appends as snprintf would: what does not fit is dropped, the text stays
// terminated, and done() tells whether all of it fitted.
class TextOut {
public:
    TextOut(char *buf, size_t size) : buf_(buf), size_(size) {}
    TextOut &text(const char *s) {
        const size_t n = strlen(s);
        if (len_ + n < size_) {
            memcpy(buf_ + len_, s, n);
            len_ += n;
            return *this;
        }
        for (; *s; ++s) put(*s);
        return *this;
    }
    // Decimal, as "%u".
    TextOut &num(uint32_t v) {
        if (len_ + 10 < size_) {
            len_ = static_cast<size_t>(put_decimal(buf_ + len_, v) - buf_);
            return *this;
        }
        char d[10] = {};  // put_decimal fills it; cleared for the optimiser's flow analysis
        const size_t n = static_cast<size_t>(put_decimal(d, v) - d);
        for (size_t i = 0; i < n; ++i) put(d[i]);
        return *this;
    }
    // Signed decimal, as "%d".
    TextOut &signed_num(int32_t v) {
        if (v < 0) put('-');
        return num(v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v));
    }
    // Two lower-case hexadecimal digits, as "%02x".
    TextOut &hex2(uint8_t v) { return put("0123456789abcdef"[v >> 4]).put("0123456789abcdef"[v & 0xF]); }
    // At most n bytes of s, as "%.*s".
    TextOut &text_n(const char *s, size_t n) {
        for (size_t i = 0; i < n && s[i]; ++i) put(s[i]);
        return *this;
    }
    // Lower-case hexadecimal without leading zeros, as "%x".
    TextOut &hex(uint32_t v) {
        char d[8];
        size_t n = 0;
        do d[n++] = "0123456789abcdef"[v & 0xF]; while (v >>= 4);
        while (n) put(d[--n]);
        return *this;
    }
    TextOut &put(char c) {
        if (len_ + 1 < size_) buf_[len_] = c;
        ++len_;
        return *this;
    }
    // The length the whole text has (snprintf's answer).
    size_t length() const { return len_; }
    // False when the text did not fit; the buffer then holds its first part.
    bool done() {
        if (len_ < size_) {
            buf_[len_] = 0;
            return true;
        }
        if (size_) buf_[size_ - 1] = 0;
        return false;
    }

private:
    char *buf_;
    size_t size_;
    size_t len_ = 0;
};

}  // namespace zex

#endif
