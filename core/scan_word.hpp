// The word of a list key such as "network 10.0.0.0/24", read as sscanf reads
// it with "network %63s" or "%*s %63s", without sscanf: a load reads the key
// of every element it makes, and sscanf sets up a stream for each.
#ifndef ZEX_CORE_SCAN_WORD_HPP
#define ZEX_CORE_SCAN_WORD_HPP

#include <cctype>
#include <cstddef>

namespace zex::core {

namespace scan_detail {
inline bool blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
inline const char *skip_blanks(const char *p) {
    while (blank(*p)) ++p;
    return p;
}
// At most N - 1 bytes of the word at p (p at no blank and not at the end).
template <size_t N>
int take(const char *p, char (&word)[N]) {
    size_t n = 0;
    for (; p[n] && !blank(p[n]) && n + 1 < N; ++n) word[n] = p[n];
    word[n] = 0;
    return 1;
}
}  // namespace scan_detail

// sscanf(text, "<lead> %Ns", word) for a lead without blanks: 1 with the word
// read, 0 where the text does not begin with the lead, -1 (EOF) where the
// text ends before the word.
template <size_t N>
int scan_word_after(const char *text, const char *lead, char (&word)[N]) {
    const char *p = text;
    for (; *lead; ++lead, ++p) {
        if (!*p) return -1;
        if (*p != *lead) return 0;
    }
    p = scan_detail::skip_blanks(p);
    return *p ? scan_detail::take(p, word) : -1;
}

// sscanf(text, "%*s %Ns", word): 1 with the second word read, -1 (EOF) where
// the text holds no second word.
template <size_t N>
int scan_second_word(const char *text, char (&word)[N]) {
    const char *p = scan_detail::skip_blanks(text);
    if (!*p) return -1;
    while (*p && !scan_detail::blank(*p)) ++p;
    p = scan_detail::skip_blanks(p);
    return *p ? scan_detail::take(p, word) : -1;
}

}  // namespace zex::core

#endif
