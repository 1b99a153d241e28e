// The reading of element keys such as "track 3 vrrp 7 vrf red": one scanner,
// read piece by piece as a scanf format would be, with the rules for its
// numbers stated here once. It serves the platform's value readers and,
// through core/key_scan.hpp (zex::core::KeyScan), every library folder.
//
//   KeyScan s(name);
//   s.lit("track ").num(track).lit(" vrrp ").num(vrrp).lit(" vrf ").word(vrf);
//   if (s.count() < 2) ...
//
// Blanks: a blank is a space, '\t', '\n', '\v', '\f' or '\r' (what isspace()
// accepts in the C locale, whatever the locale). Every number and every
// word first passes over the blanks before it. A blank inside a literal
// matches any run of blanks, none included; every other byte of a literal
// must match itself.
//
// Numbers: one optional sign ('+' or '-'), then one or more decimal digits;
// the number ends at the first byte that is no digit, and what follows is
// left to the next piece (or to the caller: `rest()`, `at_end()`). No base
// prefix is read: "0x10" is the number 0 followed by "x10". A number may be
// read in another base as strtoul reads it: base 16 (an optional "0x" or
// "0X" before the hexadecimal digits, either case), base 8, or base 0, where
// "0x" gives 16, another leading 0 gives 8 and any other digit 10; a "0x"
// that no hexadecimal digit follows is the number 0 followed by "x". A width
// ("%4d") bounds the bytes the number takes, its sign among them; the digits
// beyond it are left to the next piece.
//  - int, int64_t: the value must lie within the type; one outside is refused.
//  - unsigned types (uint8_t, uint16_t, uint32_t): the digits' value must fit
//    the type; one that does not is refused. A minus sign is accepted and
//    wraps modulo the type's range, as the C library's unsigned readings do:
//    "-1" gives the type's largest value, "-0" gives 0.
//  A refused number is never undefined: nothing is stored and the scan stops
//  there, as a number that does not read stops it. A skipped number
//  (`skip_num`) is read by the same digits rule but has no range.
//
// Words: a word is the run of bytes up to the next blank or the end, of which
// at most `max` bytes are taken; the remainder of a longer word stays for the
// next piece, as "%<max>s" leaves it.
//
// Results: `count()` is the number of pieces stored, `result()` that count or
// -1 where the text ended before the first piece could be stored (sscanf's
// EOF), and `ok()` whether every piece so far has read. Once a piece fails,
// later pieces do nothing.
#ifndef ZEX_PLATFORM_KEY_SCANNER_HPP
#define ZEX_PLATFORM_KEY_SCANNER_HPP

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>

namespace zex::scan {

namespace key_scan_detail {
inline bool blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool digit(char c) { return c >= '0' && c <= '9'; }
// The value of c as a digit of the base, or -1 where it is none.
inline int digit_value(char c, unsigned base) {
    int v = -1;
    if (digit(c)) v = c - '0';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'Z') v = c - 'A' + 10;
    return v >= 0 && static_cast<unsigned>(v) < base ? v : -1;
}
inline const char *skip_blanks(const char *p) {
    while (blank(*p)) ++p;
    return p;
}

// The signed number at p (p at no blank) in at most `width` bytes: its
// magnitude, held at the largest 64-bit value once it passes it, so that a
// long run of digits cannot overflow, and where it ends; the end is nullptr
// where no digit follows the sign.
struct Magnitude {
    uint64_t value = 0;
    bool negative = false;
    const char *end = nullptr;
};
inline Magnitude magnitude(const char *p, size_t width = std::numeric_limits<size_t>::max(), unsigned base = 10) {
    Magnitude m;
    const char *const start = p;
    auto room = [&](size_t ahead = 0) { return static_cast<size_t>(p - start) + ahead < width; };
    if (room() && (*p == '+' || *p == '-')) m.negative = *p++ == '-';
    // The "0x" of base 16 or 0 counts only where a hexadecimal digit follows.
    const bool hex_prefix = (base == 16 || base == 0) && room(2) && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') &&
                            digit_value(p[2], 16) >= 0;
    if (hex_prefix) p += 2, base = 16;
    else if (base == 0) base = room() && *p == '0' ? 8 : 10;
    if (!room() || digit_value(*p, base) < 0) return m;
    constexpr uint64_t kAll = std::numeric_limits<uint64_t>::max();
    for (int d; room() && (d = digit_value(*p, base)) >= 0; ++p) {
        const auto v = static_cast<uint64_t>(d);
        m.value = m.value > (kAll - v) / base ? kAll : m.value * base + v;
    }
    m.end = p;
    return m;
}
}  // namespace key_scan_detail

class KeyScan {
  public:
    explicit KeyScan(const char *text) : start_(text), p_(text), ok_(text != nullptr) {
        if (!text) eof_ = true;
    }

    // Literal bytes of the form; a blank in it matches any run of blanks.
    KeyScan &lit(std::string_view form) {
        if (!ok_) return *this;
        for (const char c : form) {
            if (key_scan_detail::blank(c)) {
                p_ = key_scan_detail::skip_blanks(p_);
                continue;
            }
            if (*p_ != c) return fail(!*p_);
            ++p_;
        }
        return *this;
    }

    // A number into an int, an int64_t or an unsigned type, by the rules
    // above, in at most `width` bytes where one is given, in `base`.
    template <typename T>
    KeyScan &num(T &out, size_t width = std::numeric_limits<size_t>::max(), unsigned base = 10) {
        static_assert(std::is_same_v<T, int> || std::is_same_v<T, int64_t> || std::is_same_v<T, uint8_t> ||
                          std::is_same_v<T, uint16_t> || std::is_same_v<T, uint32_t>,
                      "a key number is an int, an int64_t or an unsigned of 8, 16 or 32 bits");
        if (!begin_piece()) return *this;
        constexpr bool kSigned = std::is_signed_v<T>;
        constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<T>::max());
        const key_scan_detail::Magnitude m = key_scan_detail::magnitude(p_, width, base);
        if (!m.end) return fail(false);
        if constexpr (kSigned) {
            if (m.value > kMax + (m.negative ? 1 : 0)) return refuse();
            // Negated in 64 unsigned bits, which the signed type takes modulo.
            out = static_cast<T>(static_cast<int64_t>(m.negative ? 0 - m.value : m.value));
        } else {
            if (m.value > kMax) return refuse();
            out = static_cast<T>(m.negative ? (kMax + 1 - m.value) & kMax : m.value);
        }
        p_ = m.end;
        ++count_;
        return *this;
    }

    // A number read and not stored ("%*d").
    KeyScan &skip_num() {
        if (!begin_piece()) return *this;
        const key_scan_detail::Magnitude m = key_scan_detail::magnitude(p_);
        if (!m.end) return fail(false);
        p_ = m.end;
        return *this;
    }

    // A word of at most N - 1 bytes into the buffer, or of at most `max`
    // (never more than the buffer holds).
    template <size_t N>
    KeyScan &word(char (&buf)[N]) {
        return take_word(buf, N - 1);
    }
    template <size_t N>
    KeyScan &word(char (&buf)[N], size_t max) {
        return take_word(buf, max < N - 1 ? max : N - 1);
    }
    // A word read and not stored ("%*s").
    KeyScan &skip_word() {
        if (!begin_piece()) return *this;
        while (*p_ && !key_scan_detail::blank(*p_)) ++p_;
        return *this;
    }

    bool ok() const { return ok_; }
    // Whether the scan stopped at a number outside its type.
    bool out_of_range() const { return out_of_range_; }
    int count() const { return count_; }
    int result() const { return eof_ && count_ == 0 ? -1 : count_; }
    // The text after the last piece read ("%n"); where a piece failed, the
    // text at that piece.
    const char *rest() const { return p_; }
    size_t used() const { return static_cast<size_t>(p_ - start_); }
    // Whether every piece read and nothing at all follows them.
    bool at_end() const { return ok_ && !*p_; }

  private:
    KeyScan &take_word(char *buf, size_t max) {
        if (!begin_piece()) return *this;
        size_t n = 0;
        for (; p_[n] && !key_scan_detail::blank(p_[n]) && n < max; ++n) buf[n] = p_[n];
        buf[n] = 0;
        p_ += n;
        ++count_;
        return *this;
    }
    // Passes over the blanks before a number or a word; false where the scan
    // has failed or the text has ended.
    bool begin_piece() {
        if (!ok_) return false;
        p_ = key_scan_detail::skip_blanks(p_);
        if (!*p_) {
            fail(true);
            return false;
        }
        return true;
    }
    KeyScan &refuse() {
        out_of_range_ = true;
        return fail(false);
    }
    KeyScan &fail(bool at_end_of_text) {
        ok_ = false;
        eof_ = at_end_of_text;
        return *this;
    }

    const char *start_;
    const char *p_;
    int count_ = 0;
    bool ok_;
    bool eof_ = false;
    bool out_of_range_ = false;
};

// The whole text as one int: blanks before it pass, nothing may follow.
inline bool whole_int(const char *text, int &out) { return KeyScan(text).num(out).at_end(); }

// The number at the start of the text, read as atoi reads it: 0 where no
// number begins the text, and whatever follows the number passes; false (and
// 0) only for a number outside int, which atoi leaves undefined.
inline bool leading_int(const char *text, int &out) {
    out = 0;
    KeyScan s(text);
    if (!s.num(out).out_of_range()) return true;
    out = 0;
    return false;
}

// The number at the start of the text in `base` (16, 8 or 0), as a 32-bit
// strtoul reads it: 0 where no number begins the text, whatever follows the
// number passes, a minus sign wraps, and a value beyond 32 bits (either
// sign) gives the largest.
inline uint32_t leading_unsigned(const char *text, unsigned base) {
    if (!text) return 0;
    const key_scan_detail::Magnitude m = key_scan_detail::magnitude(key_scan_detail::skip_blanks(text),
                                                                    std::numeric_limits<size_t>::max(), base);
    constexpr uint64_t kMax = std::numeric_limits<uint32_t>::max();
    if (!m.end) return 0;
    if (m.value > kMax) return static_cast<uint32_t>(kMax);
    return static_cast<uint32_t>(m.negative ? (kMax + 1 - m.value) & kMax : m.value);
}

}  // namespace zex::scan

#endif
