// The interior routing of the generated router.
#pragma once

#include <string>

namespace zex::bench {

// The interior routing members of the routing node at scale k (1, 2, 4, 8),
// as a saved file writes them: k OSPF and k OSPFv3 instances, every other one
// in a VRF (vrf1, vrf2, ... must exist), each enabled with eight enabled areas
// of the types in turn and 512 networks, the OSPF ones with 128 summary
// ranges; at scale 8 both versions' area lists and networks are full. RIP and
// RIPng run with all 128 networks each. 8k IS-IS instances of the global VRF
// (the full list at scale 8) each hold three titles, both levels and area
// authentication through the key chain "bench" that comes with them.
std::string generate_igp(int k);

// The per-interface members "ospf" and "isis" of the l-th loopback (from 0):
// each joins the global VRF's first OSPF instance in one of its areas, with
// its cost, bandwidth and timers, and IS-IS instance 1 or 2 with its level
// metrics.
std::string generate_igp_iface(int l);

}  // namespace zex::bench
