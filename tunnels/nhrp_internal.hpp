// The NHRP checks on the pieces of a GRE tunnel they read, so that the
// tunnel's record layout stays the GRE tunnel's own.
#ifndef ZEX_TUNNELS_NHRP_INTERNAL_HPP
#define ZEX_TUNNELS_NHRP_INTERNAL_HPP

#include <cstdint>

#include "zexconfig/tunnels.h"

namespace zex::nhrp {

// What the checks read of a GRE tunnel: its number (index + 1), its NHRP node
// and the "policy-output" name of its QoS node (empty when none).
struct Tunnel {
    uint32_t number;
    const ZEXconfig_nhrp_t *nhrp;
    const char *policy_output;
};

enum class Entry { map, nhs, multicast_map, group_map, vpn };

// One entry's rule (index 0 to 31), on the candidate root of the block.
int check_entry(ZEXconfigs *cfgs, const Tunnel &t, Entry kind, uint32_t index, ZEXobject_error_description *err);
// The whole node: group maps, maps, servers, multicast maps, VPN bindings.
int check_node(ZEXconfigs *cfgs, const Tunnel &t, ZEXobject_error_description *err);

}  // namespace zex::nhrp

#endif
