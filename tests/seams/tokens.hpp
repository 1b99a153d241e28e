// C++ source as tokens, so that a seams test reads whole calls: comments are
// gone, a string literal (raw or not, with any prefix) is one token whatever
// it holds, and a call reads the same across lines.
#ifndef ZEX_TESTS_SEAMS_TOKENS_HPP
#define ZEX_TESTS_SEAMS_TOKENS_HPP

#include <cctype>
#include <cstddef>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zex::test::seams {

struct Token {
    enum Kind { kName, kString, kNumber, kPunct } kind;
    std::string text;  // a literal's text without its quotes (escapes left as written)
    size_t at = 0;     // its offset in the source
    bool is(const char *p) const { return kind == kPunct && text == p; }
};

namespace detail {

inline bool name_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
inline bool name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The end of a quoted literal that opens at s[i] (the quote), past its
// closing quote; escapes are passed over, not decoded.
inline size_t quoted_end(const std::string &s, size_t i) {
    const char q = s[i++];
    while (i < s.size() && s[i] != q && s[i] != '\n') i += s[i] == '\\' ? 2 : 1;
    return i < s.size() ? i + 1 : s.size();
}

}  // namespace detail

inline std::vector<Token> tokenize(const std::string &s) {
    using namespace detail;
    std::vector<Token> out;
    size_t i = 0;
    const auto put = [&](Token::Kind k, std::string text, size_t at) { out.push_back({k, std::move(text), at}); };
    while (i < s.size()) {
        const char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c)) || (c == '\\' && i + 1 < s.size() && s[i + 1] == '\n')) {
            ++i;
        } else if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n') i += s[i] == '\\' && i + 1 < s.size() ? 2 : 1;
        } else if (s.compare(i, 2, "/*") == 0) {
            const size_t e = s.find("*/", i + 2);
            i = e == std::string::npos ? s.size() : e + 2;
        } else if (name_start(c)) {
            size_t e = i;
            while (e < s.size() && name_char(s[e])) ++e;
            const std::string word = s.substr(i, e - i);
            static const std::set<std::string> prefixes = {"R", "u8R", "uR", "UR", "LR", "u8", "u", "U", "L"};
            if (e < s.size() && (s[e] == '"' || s[e] == '\'') && prefixes.count(word)) {
                if (word.back() == 'R' && s[e] == '"') {
                    // R"delim( ... )delim"
                    const size_t open = s.find('(', e);
                    if (open == std::string::npos) return out;
                    const std::string close = ")" + s.substr(e + 1, open - e - 1) + "\"";
                    const size_t end = s.find(close, open);
                    const size_t stop = end == std::string::npos ? s.size() : end;
                    put(Token::kString, s.substr(open + 1, stop - open - 1), i);
                    i = end == std::string::npos ? s.size() : end + close.size();
                } else {
                    const size_t end = quoted_end(s, e);
                    put(s[e] == '"' ? Token::kString : Token::kNumber, s.substr(e + 1, end - e - 2), i);
                    i = end;
                }
            } else {
                put(Token::kName, word, i);
                i = e;
            }
        } else if (c == '"' || c == '\'') {
            const size_t end = quoted_end(s, i);
            // A character literal is a value, as a number is.
            put(c == '"' ? Token::kString : Token::kNumber, s.substr(i + 1, end - i - 2), i);
            i = end;
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            size_t e = i + 1;
            // Digits, suffixes, separators (1'000) and exponents (1e+5, 0x1p-3).
            while (e < s.size() && (name_char(s[e]) || s[e] == '.' || s[e] == '\'' ||
                                    ((s[e] == '+' || s[e] == '-') && std::strchr("eEpP", s[e - 1]))))
                ++e;
            put(Token::kNumber, s.substr(i, e - i), i);
            i = e;
        } else {
            static const char *const pairs[] = {"::", "->", "==", "!=", "&&", "||", "<=", ">="};
            size_t n = 1;
            for (const char *p : pairs)
                if (s.compare(i, 2, p) == 0) n = 2;
            put(Token::kPunct, s.substr(i, n), i);
            i += n;
        }
    }
    return out;
}

}  // namespace zex::test::seams

#endif
