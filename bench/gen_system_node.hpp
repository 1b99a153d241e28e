// The "system" node of the generated large router.
#ifndef ZEX_BENCH_GEN_SYSTEM_NODE_HPP
#define ZEX_BENCH_GEN_SYSTEM_NODE_HPP

#include <string>

namespace zex::bench {

// The member "system": the prompt, banners, path MTU and load-balancing
// settings, and full static ARP and ND lists (128 each), spread over the
// routed ports: entry h of port p binds a host of that port's first IPv4
// subnet (10.0.<6 p>.0/24) or of its IPv6 one (port_ipv6_net(p)).
std::string generate_system_node(int ports);

}  // namespace zex::bench

#endif
