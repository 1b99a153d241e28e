// The dotted quad of an IPv4 address as the library writes it, read inline
// from a text that ends with a character that is not a digit (its NUL, a
// slash, a blank): four decimal octets of at most 255 without leading
// zeros, joined by single dots. Where this reads a quad that its text ends
// after, inet_pton reads the same bytes; any other text is the general
// parse's to read.
#ifndef ZEX_PLATFORM_NETWORK_IP_QUAD_HPP
#define ZEX_PLATFORM_NETWORK_IP_QUAD_HPP

#include <cstdint>

namespace zex::net {

// A decimal of 1 to 3 digits at p, without a leading zero, at most `max`,
// that no further digit follows; p moves past it. Each digit is read only
// when the one before it was a digit, so the text's end is never passed.
inline bool read_octet(const unsigned char *&p, uint32_t max, uint32_t &v) {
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

// Four octets joined by dots at p, into bytes; p moves past the last one,
// where the caller tests what ends the quad.
inline bool read_quad(const unsigned char *&p, uint8_t (&bytes)[4]) {
    for (int i = 0; i < 4; ++i) {
        uint32_t octet = 0;
        if ((i > 0 && *p++ != '.') || !read_octet(p, 255, octet)) return false;
        bytes[i] = static_cast<uint8_t>(octet);
    }
    return true;
}

}  // namespace zex::net

#endif
