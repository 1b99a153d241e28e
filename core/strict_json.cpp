#include "core/strict_json.hpp"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

#include "have_sse2.hpp"
#include "json_arena.hpp"

namespace zex::core {

namespace {

using Byte = unsigned char;

inline bool digit(Byte c) { return static_cast<unsigned>(c) - '0' < 10u; }
inline bool number_byte(Byte c) { return digit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// The length of the UTF-8 sequence at p (2 to 4 bytes, its first byte 0x80
// or above), or 0 where it is none: a continuation byte first, an overlong
// form, a surrogate, a code point above U+10FFFF, a byte that never occurs
// (0xC0, 0xC1, 0xF5-0xFF) or a sequence cut short.
size_t utf8_sequence(const Byte *p, const Byte *end) {
    const Byte c = *p;
    size_t n;
    Byte lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;       // overlong below U+0800
        else if (c == 0xED) hi = 0x9F;  // the surrogates U+D800-U+DFFF
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;       // overlong below U+10000
        else if (c == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    if (static_cast<size_t>(end - p) < n || p[1] < lo || p[1] > hi) return 0;
    for (size_t i = 2; i < n; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF) return 0;
    return n;
}

// The first byte from p on that a string scan stops at: the closing quote, a
// backslash, a byte of 0x80 or above, or the end (a NUL, or end itself).
inline const Byte *plain_run_bytes(const Byte *p, const Byte *end) {
    while (p < end && *p != '"' && *p != '\\' && *p < 0x80 && *p) ++p;
    return p;
}

#ifdef ZEX_X86_SSE2
// The same sixteen bytes at a time while sixteen lie before the end.
__attribute__((target("sse2"))) const Byte *plain_run_sse2(const Byte *p, const Byte *end) {
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')),
                                                      _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))),
                                         _mm_cmpeq_epi8(v, _mm_setzero_si128()));
        // The high bits of the bytes themselves mark those of 0x80 and above.
        const unsigned m = static_cast<unsigned>(_mm_movemask_epi8(hit)) | static_cast<unsigned>(_mm_movemask_epi8(v));
        if (m) return p + __builtin_ctz(m);
    }
    return plain_run_bytes(p, end);
}
#endif

// Four hexadecimal digits of a \u escape that cJSON accepted.
unsigned hex4(const Byte *p) {
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) {
        const Byte c = p[i];
        v = v * 16 + (digit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return v;
}

void put_utf8(std::string &out, unsigned cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The text of a key with escapes, decoded as cJSON decodes it (the text
// parsed, so every escape is whole and every surrogate paired).
std::string decoded(const Byte *p, const Byte *end) {
    std::string out;
    while (p < end) {
        if (*p != '\\') {
            out.push_back(static_cast<char>(*p++));
            continue;
        }
        const Byte c = p[1];
        p += 2;
        switch (c) {
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u': {
            unsigned cp = hex4(p);
            p += 4;
            if (cp >= 0xD800 && cp <= 0xDBFF && end - p >= 6 && p[0] == '\\' && p[1] == 'u') {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (hex4(p + 2) - 0xDC00);
                p += 6;
            }
            put_utf8(out, cp);
            break;
        }
        default: out.push_back(static_cast<char>(c));  // " \ /
        }
    }
    return out;
}

// A token or key as a refusal quotes it: its first 96 bytes, control bytes
// shown as blanks.
std::string quoted(const char *s, size_t n) {
    std::string q(s, n < 96 ? n : 96);
    for (char &c : q)
        if (static_cast<Byte>(c) < 32) c = ' ';
    return n > 96 ? q + "..." : q;
}

struct Key {
    const char *text;
    uint32_t size;
    bool operator==(const Key &o) const { return size == o.size && !memcmp(text, o.text, size); }
};

// The keys of the objects whose keys are checked one by one, each object by
// its own serial number: a set of all of them, never emptied during a scan,
// so that an object costs nothing when it closes.
class KeySet {
public:
    // False when the object already holds the key.
    bool insert(uint32_t object, const Key &k) {
        if (2 * (used_ + 1) > slots_.size()) grow();
        const uint32_t h = hash(object, k);
        for (size_t i = h & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            Slot &s = slots_[i];
            if (!s.key.text) {
                s = {object, h, k};
                ++used_;
                return true;
            }
            if (s.hash == h && s.object == object && s.key == k) return false;
        }
    }

private:
    struct Slot {
        uint32_t object, hash;
        Key key;
    };
    static uint32_t hash(uint32_t object, const Key &k) {
        uint32_t h = 2166136261u ^ object;
        for (uint32_t i = 0; i < k.size; ++i) h = (h ^ static_cast<Byte>(k.text[i])) * 16777619u;
        return h;
    }
    void grow() {
        std::vector<Slot> old(slots_.empty() ? 64 : 2 * slots_.size());
        old.swap(slots_);
        for (const Slot &s : old) {
            if (!s.key.text) continue;
            for (size_t i = s.hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1))
                if (!slots_[i].key.text) {
                    slots_[i] = s;
                    break;
                }
        }
    }
    std::vector<Slot> slots_;
    size_t used_ = 0;
};

// What the value after a key must be: the version object under the root, and
// a plain integer for its format.
enum class Want { kAny, kVersionObject, kVersionFormat };

// The objects of one depth. The members of list elements mostly have the
// keys of the element before, in the same order: an object whose keys so far
// are those of the object just before it in its container, position by
// position, holds no key twice (that one held none), and its keys are only
// compared with those. From the first key that differs on, the object's keys
// go into the set.
struct Level {
    std::vector<Key> keys, before;  // the open object's keys; those of the object before it
    bool before_valid = false;      // the value before in the container was an object
    bool twin = false;              // the keys so far are those of `before`
    bool version = false;           // the version object under the root
    uint32_t serial = 0;
};

class Scanner {
public:
    Scanner(const char *text, size_t len)
        : base_(reinterpret_cast<const Byte *>(text)), p_(base_), end_(base_ + len), wide_(json::wide_scan()) {}

    StrictFault run();

private:
    void skip() {
        while (p_ < end_ && static_cast<unsigned>(*p_) - 1u < 32u) ++p_;
    }
    bool at(Byte c) {
        skip();
        return p_ < end_ && *p_ == c;
    }
    bool fail(const Byte *where, std::string what) {
        fault_ = {std::move(what), static_cast<size_t>(where - base_)};
        return false;
    }
    Level &level(size_t d) {
        if (levels_.size() <= d) levels_.resize(d + 1);
        return levels_[d];
    }
    // The string at p_ (its opening quote): p_ then past its closing quote.
    // False on a fault or where the text does not go on as JSON; key, when
    // given, takes its decoded text.
    bool string(Key *key);
    bool number(Want want);
    // The value at p_ as a refusal names it: a text or word quoted, a
    // container by its kind.
    std::string value_start() const;
    bool member_key();
    void open_object(bool version);
    void close_object();

    const Byte *const base_;
    const Byte *p_;
    const Byte *const end_;
    const bool wide_;
    StrictFault fault_;
    std::vector<char> stack_;  // '{' or '[' of each open container
    std::vector<Level> levels_;
    KeySet set_;
    uint32_t serials_ = 0;
    Want want_ = Want::kAny;
    std::deque<std::string> decoded_;  // the texts of keys with escapes
};

bool Scanner::string(Key *key) {
    const Byte *const s = ++p_;
    bool escaped = false;
    for (;;) {
#ifdef ZEX_X86_SSE2
        p_ = wide_ ? plain_run_sse2(p_, end_) : plain_run_bytes(p_, end_);
#else
        p_ = plain_run_bytes(p_, end_);
#endif
        if (p_ >= end_ || !*p_) return false;
        if (*p_ == '"') break;
        if (*p_ == '\\') {
            escaped = true;
            const size_t n = p_[1] == 'u' ? 6 : 2;
            if (static_cast<size_t>(end_ - p_) < n) return false;
            p_ += n;
            continue;
        }
        const size_t n = utf8_sequence(p_, end_);
        if (!n) return fail(p_, key ? "invalid UTF-8 in a key" : "invalid UTF-8 in a text");
        p_ += n;
    }
    if (key) {
        if (escaped) {
            decoded_.push_back(decoded(s, p_));
            *key = {decoded_.back().data(), static_cast<uint32_t>(decoded_.back().size())};
        } else {
            *key = {reinterpret_cast<const char *>(s), static_cast<uint32_t>(p_ - s)};
        }
    }
    ++p_;
    return true;
}

// Every number of a configuration is an integer: a fraction is refused, and
// an exponent only where it leaves a fraction (cJSON's print writes large
// round integers with one, such as 1e+15). The version's format is a plain
// integer.
bool Scanner::number(Want want) {
    const Byte *const s = p_;
    while (p_ < end_ && number_byte(*p_)) ++p_;
    const Byte *q = s + (*s == '-');
    const Byte *const digits = q;
    while (q < p_ && digit(*q)) ++q;
    const auto token = [&] { return quoted(reinterpret_cast<const char *>(s), static_cast<size_t>(p_ - s)); };
    if (q - digits > 1 && *digits == '0') return fail(s, "a number with a leading zero: " + token());
    if (q == p_) return true;
    if (want == Want::kVersionFormat) return fail(s, "a version_format that is not an integer: " + token());
    if (q == digits || (*q != 'e' && *q != 'E')) return fail(s, "a number that is not an integer: " + token());
    // The exponent: a negative one must find as many zeros at the end of
    // the digits, unless they are all zeros.
    const bool negative = q[1] == '-';
    size_t exp = 0;
    for (const Byte *e = q + 1 + (q[1] == '-' || q[1] == '+'); e < p_ && exp < 1000000; ++e) exp = exp * 10 + (*e - '0');
    size_t zeros = 0;
    for (const Byte *z = q; z > digits && z[-1] == '0'; --z) ++zeros;
    if (negative && exp > zeros && zeros != static_cast<size_t>(q - digits))
        return fail(s, "a number that is not an integer: " + token());
    return true;
}

std::string Scanner::value_start() const {
    if (*p_ == '{') return "an object";
    if (*p_ == '[') return "an array";
    const Byte *e = p_ + 1;
    if (*p_ == '"') {
        while (e < end_ && *e != '"') e += *e == '\\' ? 2 : 1;
        if (e < end_) ++e;
    } else {
        while (e < end_ && *e >= 'a' && *e <= 'z') ++e;
    }
    return quoted(reinterpret_cast<const char *>(p_), static_cast<size_t>((e < end_ ? e : end_) - p_));
}

void Scanner::open_object(bool version) {
    const size_t d = stack_.size();
    Level &l = level(d);
    l.keys.clear();
    l.twin = l.before_valid;
    l.version = version;
    l.serial = ++serials_;
    level(d + 1).before_valid = false;
    stack_.push_back('{');
}

void Scanner::close_object() {
    stack_.pop_back();
    Level &l = levels_[stack_.size()];
    std::swap(l.keys, l.before);
    l.before_valid = true;
}

// The key of the next member of the object on top (p_ at its opening quote)
// and its colon: p_ then at the value.
bool Scanner::member_key() {
    const Byte *const at_key = p_;
    if (*p_ != '"') return false;
    Key k{};
    if (!string(&k)) return false;
    const size_t d = stack_.size() - 1;
    Level &l = levels_[d];
    const size_t i = l.keys.size();
    if (l.twin && !(i < l.before.size() && l.before[i] == k)) {
        l.twin = false;
        for (const Key &earlier : l.keys) set_.insert(l.serial, earlier);
    }
    if (!l.twin && !set_.insert(l.serial, k)) return fail(at_key, "a duplicate key '" + quoted(k.text, k.size) + "'");
    l.keys.push_back(k);
    want_ = Want::kAny;
    if (d == 0 && k == Key{"version", 7}) want_ = Want::kVersionObject;
    else if (d == 1 && l.version && k == Key{"version_format", 14}) want_ = Want::kVersionFormat;
    if (!at(':')) return false;
    ++p_;
    return true;
}

StrictFault Scanner::run() {
    // A byte-order mark, which cJSON passes over.
    if (end_ - p_ >= 3 && !memcmp(p_, "\xEF\xBB\xBF", 3)) p_ += 3;
    for (;;) {
        skip();
        if (p_ >= end_) return fault_;
        const Want want = std::exchange(want_, Want::kAny);
        const size_t d = stack_.size();
        if (*p_ != '{') level(d).before_valid = false;
        if (want == Want::kVersionFormat && *p_ != '-' && !digit(*p_)) {
            fail(p_, "a version_format that is not an integer: " + value_start());
            return fault_;
        }
        bool closed = false;  // an empty container was opened and closed
        switch (*p_) {
        case '{':
            open_object(want == Want::kVersionObject);
            ++p_;
            if (at('}')) {
                ++p_;
                close_object();
                closed = true;
            } else if (!member_key()) {
                return fault_;
            }
            break;
        case '[':
            level(d + 1).before_valid = false;
            stack_.push_back('[');
            ++p_;
            if (at(']')) {
                ++p_;
                stack_.pop_back();
                closed = true;
            }
            break;
        case '"':
            if (!string(nullptr)) return fault_;
            closed = true;
            break;
        case 'n':
        case 't':
            p_ += 4;
            closed = true;
            break;
        case 'f':
            p_ += 5;
            closed = true;
            break;
        default:
            if (*p_ != '-' && !digit(*p_)) return fault_;
            if (!number(want)) return fault_;
            closed = true;
        }
        if (!closed) continue;
        // The value is complete: close the containers that end here, then
        // go on with the next member.
        for (;;) {
            if (stack_.empty()) return fault_;
            skip();
            if (p_ >= end_) return fault_;
            if (*p_ == ',') {
                ++p_;
                if (stack_.back() == '{') {
                    skip();
                    if (p_ >= end_ || !member_key()) return fault_;
                }
                break;
            }
            if (*p_ != (stack_.back() == '{' ? '}' : ']')) return fault_;
            ++p_;
            if (stack_.back() == '{') close_object();
            else stack_.pop_back();
        }
    }
}

}  // namespace

StrictFault strict_fault(const char *text, size_t len) {
    if (!text) return {};
    return Scanner(text, len).run();
}

std::string at_byte(const char *text, size_t offset) {
    size_t line = 1;
    for (const char *p = text, *end = text + offset; p < end; ++p) line += *p == '\n';
    char buf[64];
    snprintf(buf, sizeof buf, "at byte %zu (line %zu)", offset, line);
    return buf;
}

}  // namespace zex::core
