// The IP interface record of each GRE tunnel that a load creates, kept while
// an index scope is open.
//
// Every static address of a tunnel asks whether the tunnel has its IP
// interface (the lookup of an interface by descriptor finds a tunnel only
// then), and the IP interface list is sorted by name: its own slot index
// knows only what was in it when the index was made, and the load inserts
// the tunnels' IP interfaces in the middle of the list after that, so each
// of those questions would print the name and search the list. The create
// hands over the record it made; a later question finds that record among
// the list's pointers (at the slot where it was last seen or a few slots
// from it, else by one pass over the list that finds every kept record
// again, asking each record which tunnel it is, or where a record does not
// say so, comparing the pointers alone; never through a pointer the list no
// longer holds) and asks the
// record itself. Only a "yes" is answered from here: a record that went,
// moved out of use or holds another descriptor sends the caller to its
// search.
#ifndef ZEX_TUNNELS_GRE_IP_IFACES_HPP
#define ZEX_TUNNELS_GRE_IP_IFACES_HPP

#include <cstdint>

#include "zexconfig/ip.h"

namespace zex::tunnels::gre {

// The create of tunnel index gre_idx made (or found) its IP interface at
// `slot` of `list`; ignored outside a scope.
void ip_iface_made(const ZEXconfig_ip_ifaces_t *list, uint32_t gre_idx, int slot);

// True when `list` holds, in use, the record kept for tunnel index gre_idx
// and that record has the descriptor d: the search by descriptor finds the
// tunnel's IP interface then. False when that is not known here.
bool ip_iface_held(const ZEXconfig_ip_ifaces_t *list, uint32_t gre_idx, const ZEXconfig_iface_desc_t &d);

}  // namespace zex::tunnels::gre

#endif
