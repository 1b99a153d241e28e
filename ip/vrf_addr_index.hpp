// The interfaces holding each static address, with each interface's VRF and
// shut-down state, kept while a read-only scope (a validation) is open.
//
// A tunnel's local address must be assigned on an interface of its VRF: the
// plain answer walks every interface of the root and looks its VRF up, once
// per tunnel. An interface that does not hold the address adds nothing to
// that answer, so the index hands the walk only the holders, in the walk's
// own order (unit by unit, then slot), with the VRF and state read once. The
// index stands aside (the caller walks) while any interface's VRF or state
// cannot be read, since the walk then fails on that interface.
#ifndef ZEX_IP_VRF_ADDR_INDEX_HPP
#define ZEX_IP_VRF_ADDR_INDEX_HPP

#include <string>
#include <vector>

#include "zexconfig/ip.h"

namespace zex::ip {

struct Holder {
    const ZEXconfig_ip_iface_t *iface;
    uint32_t unit;
    std::string vrf;
    bool off;
};

// The holders of `a` in walk order, or null when the walk must be made
// (no read-only scope, an interface whose VRF, or with skip_off whose state,
// cannot be read).
const std::vector<const Holder *> *holders_of(const void *root, const network_ip_address_t &a, bool skip_off);

}  // namespace zex::ip

#endif
