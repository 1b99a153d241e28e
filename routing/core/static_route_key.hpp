// The key text of a static route ("u<unit> <prefix> <metric> <vrf>") read
// without the scanf machinery where it has the form the library writes, and
// the last key parsed, kept: a load parses the key of each new route four
// times (the search before the create, the create, the place of the sorted
// insert and the name set), always the same text.
#ifndef ZEX_ROUTING_CORE_STATIC_ROUTE_KEY_HPP
#define ZEX_ROUTING_CORE_STATIC_ROUTE_KEY_HPP

#include <cstdint>

#include "core/last_parse.hpp"
#include "core/plain_prefix.hpp"
#include "zexconfig/routing_core.h"

namespace zex::routing {

// The four words of a key as the pattern "u%d %49s %d %35s" reads them.
struct RouteKeyWords {
    int unit = 0;
    int metric = 0;
    char prefix[50] = {};
    char vrf[36] = {};
};

// Reads a key of the plain form: "u", the unit, one blank, the prefix word,
// one blank, the metric, one blank, the VRF word and nothing after it, the
// numbers of 1 to 9 decimal digits, the words of printable ASCII within
// their fields. False for any other text, which the caller reads with the
// scanf pattern (other spacing, signs, long words, text after the VRF word):
// where this answers true, the pattern reads the same four words.
bool read_plain_route_key(const char *name, RouteKeyWords &w);

// The IPv4 destination of a key, read in its plain form where it has it.
using zex::core::read_plain_ipv4_prefix;

// A key of the plain form whose prefix word is a plain IPv4 prefix, read in
// one pass: the unit, the metric, the prefix's record and the VRF word, left
// where it ends the name. Where this answers true, read_plain_route_key reads
// the same unit, metric and VRF word, and read_plain_ipv4_prefix reads its
// prefix word as `prefix`; false for any other text.
struct PlainIpv4RouteKey {
    int unit = 0;
    int metric = 0;
    network_ip_prefix_route_t prefix;
    const char *vrf = nullptr;
};
bool read_plain_ipv4_route_key(const char *name, PlainIpv4RouteKey &k);

// What a successful parse of a key writes into a route: the prefix, the
// metric, the unit, and the VRF field when the key names a VRF other than
// the global one (a key of the global VRF leaves the field as it was).
struct ParsedRouteKey {
    network_ip_prefix_route_t prefix;
    uint32_t metric;
    uint32_t unit;
    char vrf[32];  // all zero unless vrf_named; on a word boundary, cleared in words
    bool vrf_named;
};

// The parse kept from the last successful one (the static routes keep one
// per thread).
using KeptRouteKey = zex::core::LastParse<ParsedRouteKey>;

}  // namespace zex::routing

#endif
