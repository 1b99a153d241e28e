#include "core/strict_json.hpp"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

#include "have_sse2.hpp"
#include "json_arena.hpp"
#include "json_strict.hpp"

namespace zex::core {

namespace {

using Byte = json::strict::Byte;

using json::StrictFault;
using json::strict::digit;
using json::strict::KeySet;
using json::strict::KeysApart;

inline bool number_byte(Byte c) { return digit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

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

struct Key {
    const char *text;
    uint32_t size;
    bool operator==(const Key &o) const { return size == o.size && !memcmp(text, o.text, size); }
    // Byte order, as strcmp sorts.
    bool operator<(const Key &o) const {
        const int c = memcmp(text, o.text, size < o.size ? size : o.size);
        return c < 0 || (c == 0 && size < o.size);
    }
};

// What the value after a key must be: the version object under the root, and
// a plain integer for its format.
enum class Want { kAny, kVersionObject, kVersionFormat };

// The objects of one depth: the keys of the open one, those of the object
// before it in its container when that was an object, and how far the open
// one's keys are known to be apart (json_strict.hpp).
struct Level {
    std::vector<Key> keys, before;
    bool before_valid = false;
    KeysApart apart = KeysApart::kSorted;
    bool version = false;  // the version object under the root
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
        const size_t n = json::strict::utf8_sequence(p_, end_);
        if (!n) return fail(p_, json::strict::utf8_fault(key != nullptr));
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

bool Scanner::number(Want want) {
    const Byte *const s = p_;
    while (p_ < end_ && number_byte(*p_)) ++p_;
    std::string what = json::strict::number_fault(s, p_, want == Want::kVersionFormat);
    return what.empty() || fail(s, std::move(what));
}

void Scanner::open_object(bool version) {
    const size_t d = stack_.size();
    Level &l = level(d);
    l.keys.clear();
    l.apart = l.before_valid ? KeysApart::kTwins : KeysApart::kSorted;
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
    bool apart = false;
    if (l.apart == KeysApart::kTwins) {
        apart = i < l.before.size() && l.before[i] == k;
    } else if (l.apart == KeysApart::kSorted) {
        apart = i == 0 || l.keys[i - 1] < k;
    }
    // Only the root and the version object keep their keys apart.
    if (!apart && (d == 0 || l.version)) {
        if (l.apart != KeysApart::kInSet) {
            l.apart = KeysApart::kInSet;
            for (const Key &earlier : l.keys) set_.insert(l.serial, earlier.text, earlier.size);
        }
        if (!set_.insert(l.serial, k.text, k.size) && json::strict::duplicate_refused(d == 0, l.version, k.text, k.size))
            return fail(at_key, json::strict::duplicate_fault(k.text, k.size));
    }
    l.keys.push_back(k);
    want_ = Want::kAny;
    if (d == 0 && k == Key{json::strict::kVersionKey, 7}) want_ = Want::kVersionObject;
    else if (d == 1 && l.version && k == Key{json::strict::kFormatKey, 14}) want_ = Want::kVersionFormat;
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

json::StrictFault strict_fault(const char *text, size_t len) {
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
