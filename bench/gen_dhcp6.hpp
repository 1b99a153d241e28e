// The DHCPv6 server and relay of the generated large router.
#ifndef ZEX_BENCH_GEN_DHCP6_HPP
#define ZEX_BENCH_GEN_DHCP6_HPP

#include <string>

#include "generator.hpp"

namespace zex::bench {

// The members "dhcp6-server" and "dhcp6-relay" at the scale of s, as a saved
// file writes them: the server enabled (the relay off, as the two exclude
// each other) with pools up to the list's 100, the first ones global and the
// others one VRF each round the VRF list, every pool with its full lists of
// 32 address ranges and 32 host bindings, a few excluded ranges, DNS servers
// and an option, and the full vendor-identifier list.
std::string generate_dhcp6(const Sizes &s);

// The pools generate_dhcp6 writes at that scale.
int dhcp6_pools(const Sizes &s);

}  // namespace zex::bench

#endif
