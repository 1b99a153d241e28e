// What the remote-access servers' files share: the owner of an address
// sub-node of a PPTP or L2TP server.
#ifndef ZEX_VPN_REMOTE_ACCESS_RA_INTERNAL_HPP
#define ZEX_VPN_REMOTE_ACCESS_RA_INTERNAL_HPP

#include <cstdint>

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

// The remote-access node of a configuration root.
ZEXconfig_remote_access_t *remote_access_of(void *root);
const ZEXconfig_remote_access_t *remote_access_of(const void *root);

// The PPTP and L2TP servers in use of a root, PPTP first, each kind in slot
// order, seen through the fields they share; ppp_servers(type) keeps one kind.
class Servers {
public:
    explicit Servers(const void *root) : ra_(remote_access_of(root)) {}

    struct Set {
        const ZEXconfig_pptp_server_t *at[2 * ZEXCONFIG_REMOTE_ACCESS_SERVERS_CNT];
        uint32_t n = 0;
        const ZEXconfig_pptp_server_t *const *begin() const { return at; }
        const ZEXconfig_pptp_server_t *const *end() const { return at + n; }
    };
    Set ppp_servers(uint32_t type = 0) const;

private:
    const ZEXconfig_remote_access_t *ra_;
};

}  // namespace zex::ra

#endif
