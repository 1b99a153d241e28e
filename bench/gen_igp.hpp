// The interior routing of the generated router.
#pragma once

#include <string>

namespace zex::bench {

// The interior routing members of the routing node at scale k (1, 2, 4, 8),
// as a saved file writes them: k OSPF and k OSPFv3 instances, every other one
// in a VRF (vrf1, vrf2, ... must exist), each enabled with eight enabled areas
// of the types in turn and 512 networks, the OSPF ones with 128 summary
// ranges; at scale 8 both versions' area lists and networks are full. RIP and
// RIPng run with all 128 networks each.
std::string generate_igp(int k);

// The per-interface member "ospf" of the l-th loopback (from 0): each joins
// the global VRF's first instance in one of its areas, with its cost,
// bandwidth and timers.
std::string generate_igp_iface(int l);

}  // namespace zex::bench
