// Subscriber access in the generated large router: RADIUS and DAS profiles,
// DAS servers and one subscriber-control instance per VRF.
#ifndef ZEX_BENCH_GEN_SUBSCRIBER_HPP
#define ZEX_BENCH_GEN_SUBSCRIBER_HPP

#include <string>

namespace zex::bench {

// The access node's members "das-servers", "radius-profiles" and
// "das-profiles" as "key":value text, for VRFs named vrf1 .. vrf<vrfs>.
std::string subscriber_access_members(int vrfs);
// The root member "bras-global" as "key":value text, one instance per VRF,
// each left disabled.
std::string subscriber_members(int vrfs);

}  // namespace zex::bench

#endif
