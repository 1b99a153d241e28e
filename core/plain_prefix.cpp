#include "core/plain_prefix.hpp"

#include <cstring>

#include "zexconfig/object.h"

namespace zex::core {

namespace {

// A decimal of 1 to `digits` digits, without a leading zero, at most `max`.
bool read_small(const char *&p, int digits, uint32_t max, uint32_t &v) {
    if (*p < '0' || *p > '9') return false;
    if (*p == '0') {
        ++p;
        v = 0;
        return *p < '0' || *p > '9';
    }
    uint32_t n = 0;
    int i = 0;
    for (; i < digits && *p >= '0' && *p <= '9'; ++i) n = n * 10 + static_cast<uint32_t>(*p++ - '0');
    if ((*p >= '0' && *p <= '9') || n > max) return false;
    v = n;
    return true;
}

// A decimal of 1 to 3 digits at p, without a leading zero, at most `max`,
// that no further digit follows; p moves past it. Each digit is read only
// when the one before it was a digit, so the text's end is never passed.
bool read_octet(const unsigned char *&p, uint32_t max, uint32_t &v) {
    const uint32_t d0 = p[0] - 48u;
    if (d0 > 9) return false;
    const uint32_t d1 = p[1] - 48u;
    if (d1 > 9) {
        v = d0;
        p += 1;
        return true;
    }
    if (d0 == 0) return false;  // a leading zero
    const uint32_t d2 = p[2] - 48u;
    if (d2 > 9) {
        v = d0 * 10 + d1;
        p += 2;
        return v <= max;
    }
    if (p[3] - 48u <= 9) return false;
    v = d0 * 100 + d1 * 10 + d2;
    p += 3;
    return v <= max;
}

// A plain IPv4 prefix at `at` whose length `End` follows; `at` moves up to
// it. The walk runs on a local copy, which stays in a register.
template <char End>
bool read_ipv4_prefix(const char *&at, network_ip_prefix_t &out) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(at);
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i) {
        uint32_t octet = 0;
        if (!read_octet(p, 255, octet) || *p++ != (i < 3 ? '.' : '/')) return false;
        bytes[i] = static_cast<uint8_t>(octet);
    }
    uint32_t len = 0;
    if (!read_octet(p, 32, len) || *p != End) return false;
    memset(&out, 0, sizeof out);
    out.address.version = NETWORK_IP_VERSION_4;
    memcpy(out.address.addr.ip4, bytes, sizeof bytes);
    out.prefix_len = len;
    at = reinterpret_cast<const char *>(p);
    return true;
}

}  // namespace

bool read_plain_ipv4_prefix(const char *text, network_ip_prefix_t &out) {
    const char *p = text;
    return p && read_ipv4_prefix<'\0'>(p, out);
}

bool read_plain_ipv4_prefix_word(const char *&p, network_ip_prefix_t &out) { return p && read_ipv4_prefix<' '>(p, out); }

bool read_plain_unit_ipv4_prefix(const char *text, int32_t &unit, network_ip_prefix_t &out) {
    const char *p = text;
    if (!p || *p++ != 'u') return false;
    uint32_t u = 0;
    static_assert(ZEXOBJECT_MAX_UNITS < 100, "a unit of at most two digits");
    if (!read_small(p, 2, ZEXOBJECT_MAX_UNITS, u) || *p++ != ' ' || !read_plain_ipv4_prefix(p, out)) return false;
    unit = static_cast<int32_t>(u);
    return true;
}

}  // namespace zex::core
