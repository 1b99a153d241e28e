// A GRE tunnel found by its descriptor straight in its slot.
#ifndef ZEX_TUNNELS_GRE_LOOKUP_HPP
#define ZEX_TUNNELS_GRE_LOOKUP_HPP

#include "zexconfig_iface.h"

namespace zex::tunnels {

// The record that the lookup of any interface by descriptor finds for d, a
// GRE tunnel in use with its IP interface (unless in mode ethernet), read
// from its slot without printing and parsing its name; null wherever that
// lookup would not find it or d is not the tunnel's own descriptor, so that
// the caller takes its own path (and its log lines) there.
void *gre_by_desc(void *root, const ZEXconfig_iface_desc_t &d);

// The "vrf-instance" field of the GRE tunnel slot that d names, in use or
// not (as the lookup of an interface's VRF reads it), or null when d names
// no slot of the list.
const char *gre_vrf_field(const void *root, const ZEXconfig_iface_desc_t &d);

}  // namespace zex::tunnels

#endif
