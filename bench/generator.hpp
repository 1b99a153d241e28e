// A generated configuration of an ordinary large router, for the benchmarks
// and for the test that keeps the generator loading and validating.
#pragma once

#include <string>

namespace zex::bench {

// What one scale of the generated configuration holds.
struct Sizes {
    int vrfs, ports, subs, qinqs, loopbacks, ip_ifaces, addrs, vlans, bridges, routes, groups, members;
};

// The counts of scale k (1, 2, 4, 8): scale 8 is the size of a large router,
// scale 1 an eighth of it.
Sizes sizes_at(int k);

// The configuration text at scale k, as a saved file reads.
std::string generate(int k);

// A firewall of n zone-pair rules (1 to 10000) as a saved file reads: eight
// zones, the pairs between them and to the router, and the rules spread
// over those pairs with their actions, limits and match enumerations.
std::string generate_firewall(int rules);
// Its zones and pairs.
constexpr int kFirewallZones = 8;
constexpr int kFirewallPairs = kFirewallZones * (kFirewallZones - 1) + kFirewallZones;

// The tunnel scale k (1, 2, 4, 8): at scale 8 the GRE list is full (500
// tunnels), each enabled with its address and one enabled sub-interface in a
// bridge; the sub-interfaces of GRE tunnels are capped at 500 in all.
struct TunnelSizes {
    int gres, subs, bridges;
    // SoftGRE sub-interfaces, spread over the first `softgres` SoftGRE
    // tunnels, which a load cannot make: the caller makes them active.
    int softgres = 0, softgre_subs = 0;
};
TunnelSizes tunnel_sizes_at(int k);
std::string generate_tunnels(int k);
std::string generate_tunnels(const TunnelSizes &t);
// The tunnel sub-interface scale k: at scale 8 the most sub-interfaces the
// creation limits let be active at once, 500 of GRE tunnels (one on each of
// the 500) and 4,000 of SoftGRE tunnels (eight on each of 500).
TunnelSizes tunnel_subs_sizes_at(int k);

}  // namespace zex::bench
