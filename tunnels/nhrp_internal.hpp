// The NHRP checks on the pieces of a GRE tunnel they read, so that the
// tunnel's record layout stays the GRE tunnel's own.
#ifndef ZEX_TUNNELS_NHRP_INTERNAL_HPP
#define ZEX_TUNNELS_NHRP_INTERNAL_HPP

#include <cstddef>
#include <cstdint>

#include "zexconfig/tunnels.h"
#include "prefetch.hpp"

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

// Asks for the lines check_node reads of every node, the head of each slot
// of its five lists: some sixty lines of a 13 KB node, which the tunnels of
// a large router no longer keep in the cache from one validation to the
// next. Asked for one tunnel ahead, they come in while the tunnel before is
// checked. A prefetch changes nothing that is read or answered.
inline void prefetch_node(const void *node) {
    const auto *n = static_cast<const ZEXconfig_nhrp_t *>(node);
    const auto lines = [](const void *from, size_t size) {
        const uintptr_t first = reinterpret_cast<uintptr_t>(from) & ~uintptr_t{63};
        const uintptr_t last = (reinterpret_cast<uintptr_t>(from) + size - 1) & ~uintptr_t{63};
        for (uintptr_t p = first; p <= last; p += 64) zex::prefetch(reinterpret_cast<const void *>(p));
    };
    lines(n, sizeof(ZEXobject_header_t));
    for (uint32_t i = 0; i < ZEXCONFIG_NHRP_LIST_CNT; ++i) lines(&n->group_maps.element[i], sizeof(ZEXobject_header_t));
    lines(&n->maps, sizeof n->maps);
    lines(&n->nhses, sizeof n->nhses);
    lines(&n->multicast_maps, sizeof n->multicast_maps);
    lines(&n->vpns, sizeof n->vpns);
}

}  // namespace zex::nhrp

#endif
