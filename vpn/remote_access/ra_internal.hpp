// What the remote-access servers' files share: the owner of an address
// sub-node of a PPTP or L2TP server.
#ifndef ZEX_VPN_REMOTE_ACCESS_RA_INTERNAL_HPP
#define ZEX_VPN_REMOTE_ACCESS_RA_INTERNAL_HPP

#include "zexconfig/vpn_remote_access.h"

namespace zex::ra {

// The server (PPTP or L2TP) an address sub-node belongs to, or null after an
// error line ("unexpected parent type", logged under fn) when its parent is
// neither; arg names the sub-node in the PTR_IS_NULL line of a null one.
const ZEXconfig_pptp_server_t *parent_server(const void *sub, const char *arg, const char *fn);

// The owner's name and kind ("pptp" or "l2tp"), or the empty text.
const char *get_parent_server_name(const void *sub, const char *arg);
const char *get_parent_server_type(const void *sub, const char *arg);
// The owner's "remote-address" sub-node seen from its "local-address", and
// the other way round; null when the owner is not a PPTP or L2TP server.
void *get_parent_server_remote_addr(const void *local_addr);
void *get_parent_server_local_addr(const void *remote_addr);

}  // namespace zex::ra

#endif
