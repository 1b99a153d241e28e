// A GRE tunnel found by its descriptor straight in its slot.
#ifndef ZEX_TUNNELS_GRE_LOOKUP_HPP
#define ZEX_TUNNELS_GRE_LOOKUP_HPP

#include "zexconfig_iface.h"

namespace zex::tunnels {

// The record that the lookup of any interface by descriptor finds for d, a
// GRE tunnel in use with its IP interface (unless in mode ethernet), read
// from its slot without printing and parsing its name; null wherever that
// lookup would not find it or d is not the tunnel's own descriptor, so that
// the caller takes its own path (and its log lines) there. Inside a
// read-only scope a tunnel found once is given again without a search.
void *gre_by_desc(void *root, const ZEXconfig_iface_desc_t &d);

// Asks for the lines of a tunnel's record that the rules of a static address
// read after its VRF (its header and enable flag, its mode, its local
// address, its bridge group), so that they come in together rather than one
// after another: a load gives each tunnel's IP interface its address long
// after the tunnel was filled, when its record has gone cold. A prefetch
// changes nothing that is read or answered.
void ask_address_fields(const void *gre);

}  // namespace zex::tunnels

#endif
