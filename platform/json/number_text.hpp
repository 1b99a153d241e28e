// The text of a number that its double does not say, kept beside it.
//
// A double holds every integer of up to fifteen digits exactly, and from
// 2^53 on no longer every one: a 64-bit value read back through the double
// may come back as a neighbour. Both parses keep the text of an integer of
// sixteen digits or more as written (in the node's valuestring, which a
// number has free), so that a reader of a 64-bit field can take the exact
// value from it, and so is the text of a number beyond the range of a double
// (1e400), whose double is an infinity that prints as null: a refusal quotes
// what the file holds. All other numbers carry none, as in cJSON's own tree.
#ifndef ZEX_PLATFORM_JSON_NUMBER_TEXT_HPP
#define ZEX_PLATFORM_JSON_NUMBER_TEXT_HPP

#include <cjson/cJSON.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace zex::json {

constexpr size_t kExactDigits = 15;

// Whether the number token of n bytes at p, as the parse read it, is an
// integer ('-' and digits alone) too long for a double to hold exactly.
inline bool long_integer_text(const char *p, size_t n) {
    const size_t sign = n && *p == '-';
    if (n - sign <= kExactDigits) return false;
    for (size_t i = sign; i < n; ++i)
        if (p[i] < '0' || p[i] > '9') return false;
    return true;
}

// Whether the parse keeps the text of the number token of n bytes at p,
// whose double is `value`.
inline bool keeps_number_text(const char *p, size_t n, double value) {
    return long_integer_text(p, n) || !std::isfinite(value);
}

// The text kept of a number node while it still says the node's value (a
// step that changed the number after the parse leaves an old text behind),
// or null.
inline const char *kept_number_text(const cJSON *item) {
    const char *t = item && cJSON_IsNumber(item) ? item->valuestring : nullptr;
    return t && strtod(t, nullptr) == item->valuedouble ? t : nullptr;
}

}  // namespace zex::json

#endif
