#include "routing/core/static_route_key.hpp"

#include <cstring>

namespace zex::routing {

namespace {

constexpr int kMaxDigits = 9;  // below INT_MAX whatever they are

// A run of 1 to 9 decimal digits, not followed by a tenth.
bool read_number(const char *&p, int &v) {
    const char *start = p;
    int n = 0;
    while (*p >= '0' && *p <= '9' && p - start < kMaxDigits) n = n * 10 + (*p++ - '0');
    if (p == start || (*p >= '0' && *p <= '9')) return false;
    v = n;
    return true;
}

// A word of printable ASCII that fits `room` with its terminator.
bool read_word(const char *&p, char *out, size_t room) {
    size_t n = 0;
    for (; *p > ' ' && *p < 0x7f; ++p) {
        if (n + 1 >= room) return false;
        out[n++] = *p;
    }
    out[n] = '\0';
    return n > 0;
}

bool blank(const char *&p) { return *p == ' ' ? (++p, true) : false; }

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

}  // namespace

bool read_plain_route_key(const char *name, RouteKeyWords &w) {
    const char *p = name;
    if (!p || *p != 'u') return false;
    ++p;
    return read_number(p, w.unit) && blank(p) && read_word(p, w.prefix, sizeof w.prefix) && blank(p) &&
           read_number(p, w.metric) && blank(p) && read_word(p, w.vrf, sizeof w.vrf) && *p == '\0';
}

bool read_plain_ipv4_prefix(const char *text, network_ip_prefix_route_t &out) {
    const char *p = text;
    if (!p) return false;
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i) {
        uint32_t octet = 0;
        if (!read_small(p, 3, 255, octet) || *p++ != (i < 3 ? '.' : '/')) return false;
        bytes[i] = static_cast<uint8_t>(octet);
    }
    uint32_t len = 0;
    if (!read_small(p, 2, 32, len) || *p) return false;
    memset(&out, 0, sizeof out);
    out.address.version = NETWORK_IP_VERSION_4;
    memcpy(out.address.addr.ip4, bytes, sizeof bytes);
    out.prefix_len = len;
    return true;
}

KeptRouteKey &kept_route_key() {
    thread_local KeptRouteKey kept;
    return kept;
}

}  // namespace zex::routing
