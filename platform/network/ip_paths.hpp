// The byte path of the subnet and class tests of addresses, prefixes and
// ranges, which works for every version alike. The library's functions
// answer IPv4 values from their address words and every other value from
// this path; the tests hold the two to the same answers.
#ifndef ZEX_PLATFORM_NETWORK_IP_PATHS_HPP
#define ZEX_PLATFORM_NETWORK_IP_PATHS_HPP

#include "network.h"

namespace zex::net {

int plain_prefix_is_subnet(const network_ip_prefix_t *p);
int plain_prefix_subnet_to_range(const network_ip_prefix_t *p, network_ip_address_range_t *r);
int plain_range_is_valid(const network_ip_address_range_t *r);

// The address classes, tested on the address's bytes.
enum class AddrClass { mcast, bcast, experimental, reserved, loopback, link_local, unspecified };
int plain_address_is(const network_ip_address_t *a, AddrClass c);
// Whether `a` is the first (or with `last` the last) address of the
// prefix's subnet, on the bytes.
int plain_subnet_edge(const network_ip_address_t *a, const network_ip_prefix_t *p, bool last);

}  // namespace zex::net

#endif
