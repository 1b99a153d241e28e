// The DHCP server of the generated large router.
#ifndef ZEX_BENCH_GEN_DHCP_HPP
#define ZEX_BENCH_GEN_DHCP_HPP

#include <string>

#include "generator.hpp"

namespace zex::bench {

// The "dhcp-server" member of the root at the scale of s, as a saved file
// writes it: pools up to the list's 100 (one per VRF beside the global
// ones), every pool with its 32 address ranges, a few pools with full lists
// of 1,024 host bindings and the others with a handful, and two options.
std::string generate_dhcp(const Sizes &s);

// The pools and bindings that generate_dhcp writes at that scale.
int dhcp_pools(const Sizes &s);
int dhcp_bindings(const Sizes &s);

}  // namespace zex::bench

#endif
