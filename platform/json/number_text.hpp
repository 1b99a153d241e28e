// The text of a long integer, kept beside its double.
//
// A double holds every integer of up to fifteen digits exactly, and from
// 2^53 on no longer every one: a 64-bit value read back through the double
// may come back as a neighbour. Both parses keep the text of an integer of
// sixteen digits or more as written (in the node's valuestring, which a
// number has free), so that a reader of a 64-bit field can take the exact
// value from it; all other numbers carry none, as in cJSON's own tree.
#ifndef ZEX_PLATFORM_JSON_NUMBER_TEXT_HPP
#define ZEX_PLATFORM_JSON_NUMBER_TEXT_HPP

#include <cstddef>

namespace zex::json {

constexpr size_t kExactDigits = 15;

// Whether the number token of n bytes at p, as the parse read it, is an
// integer ('-' and digits alone) too long for a double to hold exactly.
inline bool keeps_number_text(const char *p, size_t n) {
    const size_t sign = n && *p == '-';
    if (n - sign <= kExactDigits) return false;
    for (size_t i = sign; i < n; ++i)
        if (p[i] < '0' || p[i] > '9') return false;
    return true;
}

}  // namespace zex::json

#endif
