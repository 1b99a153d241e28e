// The prompt format parser: one pass over the text, one record per token.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "zexconfig_prompt.h"
#include "boundary.hpp"

namespace {

using Token = ZEXconfig_prompt_token_t;
using Result = ZEXconfig_prompt_result_t;

struct Tag {
    uint32_t kind;
    std::string_view text;
    bool numbered;  // takes a VRRP number and an optional VRF name
};
constexpr Tag kTags[] = {
    {ZEXconfig_prompt_tag_vrrp_group, "vg", true}, {ZEXconfig_prompt_tag_vrrp_instance, "i", true},
    {ZEXconfig_prompt_tag_hostname, "h", false},   {ZEXconfig_prompt_tag_user, "u", false},
    {ZEXconfig_prompt_tag_mode, "m", false},       {ZEXconfig_prompt_tag_time, "t", false},
    {ZEXconfig_prompt_tag_date, "d", false},       {ZEXconfig_prompt_tag_unit, "n", false},
};
constexpr uint32_t kVrrpMax = 255;

bool vrf_char(char c) { return isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

class Parser {
public:
    Parser(std::string_view text, Result &r) : s_(text), r_(r) {}

    int run() {
        for (size_t i = 0; i < s_.size();) {
            int rc = 0;
            if (s_[i] == '%') rc = token(i);
            else if (s_[i] == '\\') rc = escape(i);
            else literal(i);
            if (rc != 0) return rc;
        }
        if (r_.count) r_.current = r_.count - 1;
        return ZEXconfig_prompt_ok;
    }

private:
    char at(size_t i) const { return i < s_.size() ? s_[i] : '\0'; }

    Token &open(size_t start) {
        Token &t = r_.token[r_.count];
        t = Token{};
        t.start = static_cast<uint32_t>(start);
        r_.current = r_.count++;
        return t;
    }

    void literal(size_t &i) {
        Token &t = open(i);
        while (i < s_.size() && s_[i] != '%' && s_[i] != '\\') ++i, ++t.length;
    }

    int escape(size_t &i) {
        Token &t = open(i);
        const char c = at(i + 1);
        if (c != '\\' && c != '%') return ZEXconfig_prompt_bad_escape;
        t.length = 2;
        i += 2;
        return 0;
    }

    // Reads a decimal number at i without leading zeros, capped just above
    // limit so that a long run of digits cannot overflow.
    static uint32_t number(std::string_view s, size_t &i, uint32_t limit) {
        uint32_t v = 0;
        while (i < s.size() && digit(s[i])) {
            v = v > limit ? v : v * 10 + static_cast<uint32_t>(s[i] - '0');
            ++i;
        }
        return v;
    }

    int token(size_t &i) {
        Token &t = open(i);
        size_t p = i + 1;
        if (at(p) == '^') t.flag = 1, ++p;
        if (at(p) == '<' || at(p) == '>') {
            ++p;
            if (!digit(at(p)) || at(p) == '0') {
                open(p);
                return ZEXconfig_prompt_no_align_number;
            }
            t.first = number(s_, p, ZEXCONFIG_PROMPT_MAX_ALIGN);
            if (t.first > ZEXCONFIG_PROMPT_MAX_ALIGN) return ZEXconfig_prompt_align_too_big;
        }
        const Tag *tag = nullptr;
        for (const Tag &c : kTags)
            if (s_.compare(std::min(p, s_.size()), c.text.size(), c.text) == 0) tag = &c;
        if (!tag) {
            // A tag that begins like a known one is named by its kind, so that
            // the record points at the character that breaks it.
            if (at(p) == 'v') t.kind = ZEXconfig_prompt_tag_vrrp_group;
            return ZEXconfig_prompt_bad_tag;
        }
        t.kind = tag->kind;
        p += tag->text.size();
        if (tag->numbered) {
            if (!digit(at(p))) return ZEXconfig_prompt_no_figure;
            t.second = number(s_, p, kVrrpMax);
            if (t.second == 0 || t.second > kVrrpMax) return ZEXconfig_prompt_bad_vrrp_number;
            if (at(p) == '@') {
                const size_t from = ++p;
                while (vrf_char(at(p))) ++p;
                const std::string_view vrf(s_.data() + from, p - from);
                const size_t keep = std::min(vrf.size(), sizeof t.vrf - 1);
                memcpy(t.vrf, vrf.data(), keep);
                if (vrf.size() > keep) return ZEXconfig_prompt_vrf_too_long;
            }
        }
        t.length = static_cast<uint32_t>(p - i);
        if (at(p) != '%') return ZEXconfig_prompt_unterminated;
        t.length++;
        i = p + 1;
        return 0;
    }

    std::string_view s_;
    Result &r_;
};

}  // namespace

extern "C" {

int ZEXconfig_prompt_parsing(const char *prompt, ZEXconfig_prompt_result_t **result) {
    return zex::boundary(__func__, static_cast<int>(ZEXconfig_prompt_failed), [&]() -> int {
        if (!prompt || !result) return ZEXconfig_prompt_failed;
        *result = static_cast<Result *>(calloc(1, sizeof(Result)));
        if (!*result) return ZEXconfig_prompt_failed;
        const size_t len = strnlen(prompt, ZEXCONFIG_PROMPT_MAX_LEN);
        if (len >= ZEXCONFIG_PROMPT_MAX_LEN) return ZEXconfig_prompt_too_long;
        return Parser(std::string_view(prompt, len), **result).run();
    });
}

const char *ZEXconfig_prompt_tag_stringize(uint32_t kind) {
    for (const Tag &t : kTags)
        if (t.kind == kind) return t.text.data();
    return nullptr;
}

}  // extern "C"
