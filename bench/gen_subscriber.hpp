// Subscriber access in the generated large router: RADIUS and DAS profiles,
// DAS servers and one subscriber-control instance per VRF.
#ifndef ZEX_BENCH_GEN_SUBSCRIBER_HPP
#define ZEX_BENCH_GEN_SUBSCRIBER_HPP

#include <string>

namespace zex::bench {

// The root members "access" and "bras-global" as "key":value text, for
// VRFs named vrf1 .. vrf<vrfs>; the DAS server keys are left unset, so the
// instances stay disabled.
std::string subscriber_members(int vrfs);

}  // namespace zex::bench

#endif
