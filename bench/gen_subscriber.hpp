// Subscriber access in the generated large router: RADIUS and DAS profiles,
// DAS servers, one subscriber-control instance per VRF, the SoftGRE
// controller and tunnels, and the HTTP proxy with its profiles.
#ifndef ZEX_BENCH_GEN_SUBSCRIBER_HPP
#define ZEX_BENCH_GEN_SUBSCRIBER_HPP

#include <string>

namespace zex::bench {

// The access node's members "das-servers", "radius-profiles" and
// "das-profiles" as "key":value text, for VRFs named vrf1 .. vrf<vrfs>.
std::string subscriber_access_members(int vrfs);
// The root members "bras-global" (one instance per VRF, each left disabled),
// "softgre-controller" (enabled, in local mode) and "http-proxy" (its 33
// profiles, each with four remote URL lists) as "key":value text.
std::string subscriber_members(int vrfs);
// The SoftGRE list of the tunnels node as a value: n enabled point-to-point
// tunnels (n at most 1500) from 10.0.0.1, each to a remote of its own.
std::string softgre_tunnels(int n);

}  // namespace zex::bench

#endif
