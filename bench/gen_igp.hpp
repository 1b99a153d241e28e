// The interior routing of the generated router.
#pragma once

#include <string>

namespace zex::bench {

// The members "ospfs" and "ospf_areas" of the routing node at scale k (1, 2,
// 4, 8), as a saved file writes them: k OSPF instances, every other one in a
// VRF (vrf1, vrf2, ... must exist), each enabled with eight enabled areas of
// the types in turn, 512 networks and 128 summary ranges; at scale 8 the area
// list and the networks of all instances are full, and at every scale each
// instance's summaries.
std::string generate_igp(int k);

// The per-interface member "ospf" of the l-th loopback (from 0): each joins
// the global VRF's first instance in one of its areas, with its cost,
// bandwidth and timers.
std::string generate_igp_iface(int l);

}  // namespace zex::bench
