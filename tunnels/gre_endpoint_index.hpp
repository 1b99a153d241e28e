// The GRE tunnels that the endpoint rules of one tunnel can meet, kept for a
// validation.
//
// The local- and remote-address rules compare a tunnel with every other
// tunnel of its list, in slot order, and name the first one that conflicts.
// Only a few of the others can conflict: those with the same remote address,
// the multipoint ones with the same local address, those with a local
// interface (of the same key, or whose interface has no IP settings), and
// for a local interface those with a local address of the same key. While a
// read-only scope is open the list is read once into those groups, and the
// rules visit, still in slot order and still through their own tests, the
// union of the groups that can answer instead of the whole list.
#ifndef ZEX_TUNNELS_GRE_ENDPOINT_INDEX_HPP
#define ZEX_TUNNELS_GRE_ENDPOINT_INDEX_HPP

#include <cstdint>
#include <vector>

#include "core/node_read.hpp"
#include "network.h"
#include "zexconfig/tunnels.h"

namespace zex::tunnels::gre {

// Which groups a rule visits.
struct EndpointAsk {
    const network_ip_address_t *remote = nullptr;            // same remote address (when set)
    const network_ip_address_t *multipoint_local = nullptr;  // multipoint with this local address
    bool local_ifaces = false;  // with a local interface: of `key`, and the first without IP settings
    bool local_addresses = false;  // with a local address, of `key`
    uint32_t key = 0;
};

// The slots of `list` (ascending, each once) that a rule asking `ask` must
// visit; null outside a read-only scope, where the rule walks the list. The
// slots hold tunnels in use; the rule still tests each one. Where one group
// alone holds them the answer is that group as it is kept, else `scratch`
// filled with their union.
const std::vector<uint32_t> *endpoint_candidate_slots(void *root, const ZEXconfig_tunnels_gres_t *list,
                                                      const EndpointAsk &ask, std::vector<uint32_t> &scratch);

// Calls visit(tunnel) on the tunnels in use of `list` in slot order (only on
// the candidates of `ask` inside a read-only scope) until one answers
// nonzero, and gives that answer (0 when none does).
template <typename Visit>
int each_endpoint_candidate(void *root, const ZEXconfig_tunnels_gres_t *list, const EndpointAsk &ask, Visit &&visit) {
    std::vector<uint32_t> scratch;
    if (const std::vector<uint32_t> *slots = endpoint_candidate_slots(root, list, ask, scratch)) {
        for (const uint32_t i : *slots)
            if (const int r = visit(list->element[i])) return r;
        return 0;
    }
    for (const ZEXconfig_tunnels_gre_t &o : list->element)
        if (ZEXobject_in_use(&o))
            if (const int r = visit(o)) return r;
    return 0;
}

}  // namespace zex::tunnels::gre

#endif
