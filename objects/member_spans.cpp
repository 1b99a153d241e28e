// The spans of addresses that network-group members cover, as the value
// library's overlap test compares them.
#include <bit>

#include "member_index.hpp"

namespace zex::og {

namespace {

uint32_t width_of(uint32_t version) {
    return version == NETWORK_IP_VERSION_4 ? 4 : version == NETWORK_IP_VERSION_6 ? 16 : 0;
}

// The address bytes within the width (4 or 16) as big-endian words, the
// words past it zero.
void key_of(const network_ip_address_t &a, uint32_t width, uint32_t *key) {
    for (uint32_t w = 0; w < 4; ++w) {
        uint32_t k = 0;
        if (4 * w < width) memcpy(&k, a.addr.bytes + 4 * w, sizeof k);
        if constexpr (std::endian::native == std::endian::little) k = __builtin_bswap32(k);
        key[w] = k;
    }
}

// The overlap test meets only valid ranges (both ends of one width, the
// first not after the last): a range that meets itself is a valid one.
AddrSpan span(const network_ip_address_range_t &r, uint32_t versions) {
    AddrSpan s;
    s.versions = versions;
    if (!network_ip_address_range_is_valid(&r)) return s;
    uint32_t version;
    memcpy(&version, &r.start.version, sizeof version);
    s.kind = AddrSpan::valid;
    s.width = width_of(version);
    key_of(r.start, s.width, s.lo);
    key_of(r.end, s.width, s.hi);
    return s;
}

}  // namespace

// The version bits of a selector that find `version`: the value library
// finds a version word only where it has a width.
uint32_t span_versions(uint32_t version) { return network_ip_version_is_present(~0u, version) ? version : 0; }

AddrSpan range_span(const network_ip_address_range_t &r) { return span(r, span_versions(network_ip_address_get_version(&r.start))); }

AddrSpan prefix_span(const network_ip_prefix_t &p) {
    const uint32_t versions = span_versions(network_ip_prefix_get_version(&p));
    network_ip_address_range_t r;
    if (network_ip_prefix_subnet_to_range(&p, &r) != 0) {
        AddrSpan s;
        s.kind = AddrSpan::no_subnet;
        s.versions = versions;
        return s;
    }
    return span(r, versions);
}

}  // namespace zex::og
