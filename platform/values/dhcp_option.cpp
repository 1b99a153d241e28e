// DHCP option data values: parse, text form and the empty value.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "network.h"
#include "zexconfig_dhcp_option.h"
#include "boundary.hpp"

namespace {

using D = ZEXconfig_dhcp_server_option_data_t;

struct Form {
    uint32_t form;
    const char *word;
};
// Parse looks a form up by its word and stringize finds the word by its form, so one entry here
// serves both directions.
constexpr Form kForms[] = {{ZEXCONFIG_DHCP_OPTION_IP, "ip"}, {ZEXCONFIG_DHCP_OPTION_ASCII, "ascii"}, {ZEXCONFIG_DHCP_OPTION_HEX, "hex"}};

// The digits must make whole bytes: "0x0aff" passes with four, "abc" fails as odd, and "0x" alone
// fails as empty. Only a lower-case "0x" is skipped, and only for the test: parse stores the text
// with its prefix.
bool hex_ok(const char *s) {
    if (s[0] == '0' && s[1] == 'x') s += 2;
    const size_t n = strlen(s);
    if (n == 0 || n % 2) return false;
    for (; *s; ++s)
        if (!isxdigit(static_cast<unsigned char>(*s))) return false;
    return true;
}

bool addresses_ok(const char *s) {
    std::string all(s);
    size_t start = 0;
    while (true) {
        const size_t comma = all.find(',', start);
        const std::string one = all.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        network_ip_address_t a;
        if (one.empty() || network_ip_parse_address(one.c_str(), &a) != 0) return false;
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

}  // namespace

extern "C" {

void ZEXconfig_dhcp_server_option_data_init(void *value) {
    if (value) memset(value, 0, sizeof(D));
}

// Only the first blank separates word and data: "ascii a b" keeps "a b". Empty text succeeds and
// gives the empty value; on a refusal *value stays untouched.
int ZEXconfig_dhcp_server_option_data_parse(const char *text, void *value) {
    return zex::boundary(__func__, -1, [&]() -> int {
        if (!text || !value) return -1;
        if (!*text) return ZEXconfig_dhcp_server_option_data_init(value), 0;
        const char *blank = strchr(text, ' ');
        if (!blank) return -1;
        const std::string word(text, blank);
        const char *data = blank + 1;
        const size_t n = strlen(data);
        // Data that would fill the whole array is refused, which leaves room for the terminating
        // zero.
        if (n == 0 || n >= sizeof(D::text)) return -1;
        for (const Form &f : kForms) {
            if (word != f.word) continue;
            if (f.form == ZEXCONFIG_DHCP_OPTION_HEX && !hex_ok(data)) return -1;
            if (f.form == ZEXCONFIG_DHCP_OPTION_IP && !addresses_ok(data)) return -1;
            // Built zeroed in a local, so the bytes after the copied data are zero and end the
            // text.
            D d{};
            d.form = f.form;
            memcpy(d.text, data, n);
            d.length = static_cast<uint16_t>(n);
            memcpy(value, &d, sizeof d);
            return 0;
        }
        return -1;
    });
}

int ZEXconfig_dhcp_server_option_data_stringize(const void *value, char *buf, size_t size) {
    if (!value || !buf || size == 0) return -1;
    D d;
    memcpy(&d, value, sizeof d);
    if (d.form == ZEXCONFIG_DHCP_OPTION_NONE) return buf[0] = 0, 0;
    for (const Form &f : kForms) {
        if (f.form != d.form) continue;
        // The strnlen bound keeps the read inside the array even if a record's text has no
        // terminator. A result that does not fit returns -1, with the cut text already in buf.
        const int n = snprintf(buf, size, "%s %.*s", f.word, static_cast<int>(strnlen(d.text, sizeof d.text)), d.text);
        return n < 0 || static_cast<size_t>(n) >= size ? -1 : 0;
    }
    return -1;
}

}  // extern "C"
