// What the WireGuard servers and the peers of servers and tunnels share.
#ifndef ZEX_VPN_REMOTE_ACCESS_WIREGUARD_INTERNAL_HPP
#define ZEX_VPN_REMOTE_ACCESS_WIREGUARD_INTERNAL_HPP

#include <cstddef>
#include <cstring>
#include <string>

#include "zexconfig/vpn_remote_access.h"

namespace zex::ra::wg {

// The WireGuard server list of a root.
const ZEXconfig_wireguard_servers_t *servers_of(const void *root);

// The text of a fixed-size field (which may fill it to its last byte).
std::string text(const char *field, size_t size);
template <size_t N>
std::string text(const char (&field)[N]) {
    return text(field, N);
}
// Whether a field holds exactly the text.
template <size_t N>
bool same_text(const char (&field)[N], const char *t) {
    return strnlen(field, N) == strlen(t) && strncmp(field, t, N) == 0;
}

// Whether a key file of the private-key (or public-key) folder holds one key
// in its text form; fn names the caller in the line of a name that cannot
// make a path.
bool key_file_valid(const char *file, uint32_t kind, const char *fn);

}  // namespace zex::ra::wg

#endif
