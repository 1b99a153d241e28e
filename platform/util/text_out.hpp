// Short texts built in a caller's buffer without printf: names of interfaces,
// addresses and prefixes are printed at every probe of a search, and a
// format string parsed each time costs more than the text itself.
#ifndef ZEX_PLATFORM_UTIL_TEXT_OUT_HPP
#define ZEX_PLATFORM_UTIL_TEXT_OUT_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zex {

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
    // Decimal, as "%u". The numbers of names are short: one and two digits
    // are written without the loop.
    TextOut &num(uint32_t v) {
        if (v < 10) return put(static_cast<char>('0' + v));
        if (v < 100) return put(static_cast<char>('0' + v / 10)).put(static_cast<char>('0' + v % 10));
        char d[10];
        size_t n = 0;
        do d[n++] = static_cast<char>('0' + v % 10); while (v /= 10);
        while (n) put(d[--n]);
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
