// The word of a list key such as "network 10.0.0.0/24", read as sscanf reads
// it with "network %63s" or "%*s %63s", without sscanf: a load reads the key
// of every element it makes, and sscanf sets up a stream for each.
#ifndef ZEX_CORE_SCAN_WORD_HPP
#define ZEX_CORE_SCAN_WORD_HPP

#include <cstddef>

#include "core/key_scan.hpp"

namespace zex::core {

// sscanf(text, "<lead> %Ns", word) for a lead without blanks: 1 with the word
// read, 0 where the text does not begin with the lead, -1 (EOF) where the
// text ends before the word.
template <size_t N>
int scan_word_after(const char *text, const char *lead, char (&word)[N]) {
    return KeyScan(text).lit(lead).word(word).result();
}

// sscanf(text, "%*s %Ns", word): 1 with the second word read, -1 (EOF) where
// the text holds no second word.
template <size_t N>
int scan_second_word(const char *text, char (&word)[N]) {
    return KeyScan(text).skip_word().word(word).result();
}

}  // namespace zex::core

#endif
