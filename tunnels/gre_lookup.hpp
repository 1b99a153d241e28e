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

}  // namespace zex::tunnels

#endif
