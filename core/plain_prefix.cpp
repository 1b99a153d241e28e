#include "core/plain_prefix.hpp"

#include <cstring>

#include "ip_quad.hpp"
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

// A plain IPv4 prefix at `at` whose length `End` follows; `at` moves up to
// it. The walk runs on a local copy, which stays in a register.
template <char End>
bool read_ipv4_prefix(const char *&at, network_ip_prefix_t &out) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(at);
    uint8_t bytes[4];
    uint32_t len = 0;
    if (!zex::net::read_quad(p, bytes) || *p++ != '/' || !zex::net::read_octet(p, 32, len) || *p != End) return false;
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
