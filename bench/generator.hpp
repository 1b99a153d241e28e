// A generated configuration of an ordinary large router, for the benchmarks
// and for the test that keeps the generator loading and validating.
#pragma once

#include <string>

namespace zex::bench {

// What one scale of the generated configuration holds.
struct Sizes {
    int vrfs, ports, subs, qinqs, loopbacks, ip_ifaces, addrs, vlans, bridges, routes, groups, members;
    // The areas of a full router beside the base ones: the firewall's rules
    // over its zone pairs, source NAT rules, route-map rules, access-list
    // entries, BGP peer groups and neighbours (of the global instance and of
    // one instance in each VRF that holds interfaces), LDP neighbours,
    // VPLS instances with their pseudowires, tracks, VRRP groups (one on each
    // of the first sub-interfaces and Q-in-Q) and tunnels (GRE, then IP-in-IP
    // once the GRE list is full). The cluster has two units at every scale.
    int fw_zones, fw_pairs, fw_rules, nat_rulesets, nat_rules, route_maps, route_map_rules, acls, acl_entries;
    int bgp_groups, bgp_neighbors, ldp_neighbors, vpls, pws, tracks, vrrps, gres, ip4ip4s;
    // Bridge members: the switched ports beyond the routed ones, and VLAN
    // sub-interfaces of the routed ports without addresses.
    int bridge_ports, bridge_subs;
    // The members of the network group `fw-clients` (a thousand at 8x, in
    // the first unit's block of slots), named by one zone-pair rule in eight.
    int big_group_members;
};

// The counts of scale k (1, 2, 4, 8): scale 8 is the size of a large router,
// scale 1 an eighth of it.
Sizes sizes_at(int k);

// The configuration text at scale k, as a saved file reads: every built area
// at the counts of sizes_at(k).
std::string generate(int k);
std::string generate(const Sizes &s);


// The name of routed port p (0 to 15), and the /64 of its IPv6 address
// (the prefix's text up to "::", its address being "...::1").
std::string port_name(int p);
std::string port_ipv6_net(int p);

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
    // SoftGRE sub-interfaces, spread over the `softgres` SoftGRE tunnels
    // (enabled, each with its remote address) that the file holds.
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
