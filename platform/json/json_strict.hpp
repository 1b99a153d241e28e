// The rules of strict JSON (RFC 8259) that a stored configuration keeps beyond
// what cJSON accepts, as the arena's parse and the check of the texts it
// declines (core/strict_json.hpp) both apply them: no "version" twice in the
// root and no key twice in the version object, UTF-8 in every key and text,
// no number written with a leading zero, and a numeric "version_format" of
// the version object a plain integer. A text that breaks one would otherwise
// be upgraded from one format and loaded as another, load a value read as
// something else (a "version_format" of 1.5 as format 1, whose upgrade steps
// rewrite a current file as an old one) or be written back as no JSON at
// all. Other numbers may have a fraction or an exponent: the upgrade steps
// read them as their formats did (most of them by cJSON's integer value), and
// a member that stores a number refuses a fraction with its path. A
// "version_format" that is no number is no fault of the text: its format
// reads as 0, which no upgrade starts from.
//
// Header-only: the arena's parse is linked into each library that uses it.
#ifndef ZEX_PLATFORM_JSON_STRICT_HPP
#define ZEX_PLATFORM_JSON_STRICT_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "hash_index.hpp"

namespace zex::json {

// A rule that a text breaks: what (with the key or the start of the token it
// quotes) and the offset of the key or token in the text.
struct StrictFault {
    std::string what;
    size_t offset = 0;
    explicit operator bool() const { return !what.empty(); }
};

namespace strict {

using Byte = unsigned char;

// The member of the root whose "version_format" member is the file's format.
constexpr const char *kVersionKey = "version";
constexpr const char *kFormatKey = "version_format";

inline bool digit(Byte c) { return static_cast<unsigned>(c) - '0' < 10u; }

// The length of the UTF-8 sequence at p (2 to 4 bytes, its first byte 0x80
// or above, the bytes up to end readable), or 0 where it is none: a
// continuation byte first, an overlong form, a surrogate, a code point above
// U+10FFFF, a byte that never occurs (0xC0, 0xC1, 0xF5-0xFF) or a sequence
// cut short.
inline size_t utf8_sequence(const Byte *p, const Byte *end) {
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

inline const char *utf8_fault(bool key) { return key ? "invalid UTF-8 in a key" : "invalid UTF-8 in a text"; }

// A key or token as a refusal quotes it: its first 96 bytes, control bytes
// shown as blanks.
inline std::string quoted(const char *s, size_t n) {
    std::string q(s, n < 96 ? n : 96);
    for (char &c : q)
        if (static_cast<Byte>(c) < 32) c = ' ';
    return n > 96 ? q + "..." : q;
}

inline std::string duplicate_fault(const char *key, size_t n) { return "a duplicate key '" + quoted(key, n) + "'"; }

// Whether a key found a second time in its object is a fault: "version" in
// the root and every key of the version object, which the version check
// reads by their first occurrence while the load would take the last, so that
// the file could be upgraded from one format and loaded as another. Elsewhere
// a key may repeat: upgrade steps append members without looking for one of
// the same key (an IP source of each kind, a renamed command privilege beside
// the one it now equals), the upgraded text is stored as they wrote it, and
// the load takes the members in the order of the file.
inline bool duplicate_refused(bool root, bool version_object, const char *key, size_t n) {
    return version_object || (root && n == strlen(kVersionKey) && !memcmp(key, kVersionKey, n));
}

// Whether the number token from s to e is digits alone, without a leading
// zero: most numbers of a configuration, which need no closer look.
inline bool plain_integer(const Byte *s, const Byte *e) {
    const Byte *const digits = s + (*s == '-');
    if (digits == e || (*digits == '0' && e - digits > 1)) return false;
    for (const Byte *q = digits; q < e; ++q)
        if (!digit(*q)) return false;
    return true;
}

// The fault of the number token from s to e (as cJSON reads it), or an empty
// text: a leading zero, and for the version's format anything but a plain
// integer (cJSON would read 1.5 as format 1).
inline std::string number_fault(const Byte *s, const Byte *e, bool version_format) {
    const Byte *const digits = s + (*s == '-');
    const Byte *q = digits;
    while (q < e && digit(*q)) ++q;
    // The common case first: digits alone, without a leading zero.
    if (q == e && (*digits != '0' || q - digits == 1) && q > digits) return std::string();
    const std::string token = quoted(reinterpret_cast<const char *>(s), static_cast<size_t>(e - s));
    if (q - digits > 1 && *digits == '0') return "a number with a leading zero: " + token;
    if (version_format) return "a version_format that is not an integer: " + token;
    return std::string();
}

// The keys of the open objects whose keys are checked against each other,
// each object by its own number. The keys are kept in the order they came
// (an object's keys after those of the objects around it), and an object that
// closes takes its own back off the end, so that the table holds only the keys
// of the objects still open and stays small enough to be read from the cache:
// one kept for every key of a file missed the cache at almost every key. The
// texts are not copied: they live as long as the parse.
class KeySet {
public:
    // False when the object already holds the key.
    bool insert(uint32_t object, const char *text, size_t size) {
        const Key key{text, static_cast<uint32_t>(size), object};
        // Room for the key's place in the order first, so that a key in the
        // set always has one.
        if (order_.size() == order_.capacity()) order_.reserve(order_.empty() ? 128 : 2 * order_.size());
        if (!set_.insert(key).second) return false;
        order_.push_back(key);
        return true;
    }
    // The number of keys held: what drop_to takes the set back to.
    size_t mark() const { return order_.size(); }
    // Takes back the keys inserted since mark() answered `mark`.
    void drop_to(size_t mark) {
        while (order_.size() > mark) {
            set_.erase(order_.back());
            order_.pop_back();
        }
    }

private:
    struct Key {
        const char *text;
        uint32_t size, object;
        bool operator==(const Key &o) const { return object == o.object && size == o.size && !memcmp(text, o.text, size); }
        uint64_t hash() const { return zex::hash_bytes(text, size, object); }
    };
    zex::HashIndex<Key, void, zex::kFlat> set_;
    std::vector<Key> order_;  // in the order they came
};

// How far the keys of an open object are known to be apart: while they are
// those of the object before it in its container, position by position (that
// one held no key twice), or while each sorts after the one before (in byte
// order, as a saved file writes the root's nodes), nothing is kept; from the
// first key that is neither, the object's keys go into the set.
enum class KeysApart : uint8_t { kTwins, kSorted, kInSet };

}  // namespace strict

}  // namespace zex::json

#endif
