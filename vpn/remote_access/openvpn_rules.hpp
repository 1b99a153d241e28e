// The TLS and cipher rules that the OpenVPN servers and the OpenVPN client
// tunnels share. `name` names the server or tunnel in the messages.
#ifndef ZEX_VPN_REMOTE_ACCESS_OPENVPN_RULES_HPP
#define ZEX_VPN_REMOTE_ACCESS_OPENVPN_RULES_HPP

#include <cstdint>

#include "zexconfig/object.h"

namespace zex::openvpn {

// With TLS on, a digest must be chosen: the value `none` is refused
// (written from the start of the error record). 0 or -1.
int check_authentication_algorithm(const char *name, uint32_t algorithm, uint32_t none,
                                   ZEXobject_error_description *err);
// With TLS on and no TLS authentication key, a warning; 0, or -1 for a null argument.
int check_certificate_ta(const char *name, const char *ta);
// Compression on: a warning; 0, or -1 for a null name.
int check_compression(const char *name, uint8_t compression);
// No cipher, or a cipher with a 64-bit block: a warning; 0, or -1 for a null name.
int check_encryption_algorithm(const char *name, uint32_t cipher);

}  // namespace zex::openvpn

#endif
