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

}  // namespace

bool read_plain_route_key(const char *name, RouteKeyWords &w) {
    const char *p = name;
    if (!p || *p != 'u') return false;
    ++p;
    return read_number(p, w.unit) && blank(p) && read_word(p, w.prefix, sizeof w.prefix) && blank(p) &&
           read_number(p, w.metric) && blank(p) && read_word(p, w.vrf, sizeof w.vrf) && *p == '\0';
}

bool read_plain_ipv4_route_key(const char *name, PlainIpv4RouteKey &k) {
    const char *p = name;
    if (!p || *p != 'u') return false;
    ++p;
    if (!read_number(p, k.unit) || !blank(p) || !zex::core::read_plain_ipv4_prefix_word(p, k.prefix) || !blank(p) ||
        !read_number(p, k.metric) || !blank(p))
        return false;
    // The VRF word as read_word takes it, within its field, ending the name.
    const char *vrf = p;
    while (*p > ' ' && *p < 0x7f) ++p;
    if (p == vrf || static_cast<size_t>(p - vrf) >= sizeof RouteKeyWords::vrf || *p) return false;
    k.vrf = vrf;
    return true;
}

}  // namespace zex::routing
