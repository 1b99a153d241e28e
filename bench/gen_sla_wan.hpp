// The IP SLA and WAN load-balancing part of the generated large router.
#ifndef ZEX_BENCH_GEN_SLA_WAN_HPP
#define ZEX_BENCH_GEN_SLA_WAN_HPP

#include <string>

#include "generator.hpp"

namespace zex::bench {

// The "sla", "wan" and "ipv6_wan" members at the scale of s: SLA tests up
// to the list's capacity (10,000 at scale 8), alternately ICMP echo and UDP
// jitter tests with their own measurement source port, each enabled with its
// own schedule; a responder for the global VRF and each generated VRF (33 at
// most); both WAN trees with their 50 rules, the IPv4 rules with outbounds
// on the ports, and 50 target lists of targets.
std::string gen_sla_wan(const Sizes &s);

}  // namespace zex::bench

#endif
