// What the OpenVPN client tunnels, their checks and their remote lists share.
#ifndef ZEX_TUNNELS_OPENVPN_INTERNAL_HPP
#define ZEX_TUNNELS_OPENVPN_INTERNAL_HPP

#include <cstdint>
#include <string>

#include "tunnels/conventions.hpp"
#include "zexconfig/root.h"
#include "zexconfig/tunnels.h"
#include "core/root_cast.hpp"

namespace zex::openvpn {

using T = ZEXconfig_tunnels_openvpn_t;
using Remote = ZEXconfig_tunnels_openvpn_remote_t;
using Remotes = ZEXconfig_tunnels_openvpn_remotes_t;

constexpr uint32_t kCnt = ZEXCONFIG_TUNNELS_OPENVPNS_CNT;
constexpr uint32_t kRemotes = ZEXCONFIG_TUNNELS_OPENVPN_REMOTES_CNT;
constexpr uint32_t kNoBridge = 0xFFFFFFFFu;

extern const zex::tunnels::Kind kKind;

inline int number(const T *t) { return static_cast<int>(t->index) + 1; }
inline std::string vrf_of(const T *t) { return zex::tunnels::field_text(t->vrf_instance, sizeof t->vrf_instance); }

// The tunnel of slot idx of the root's list, or null outside the list.
inline T *tunnel_at(void *root, uint32_t idx) {
    return idx < kCnt ? &as_root(root)->tunnels.openvpns.element[idx] : nullptr;
}

// The address-port of a remote (the record is packed).
network_ip_address_port_t address_port_of(const Remote &r);

// The remotes of the enabled tunnels of the VRF `vrf` (null: the global VRF)
// other than `t` must differ from t's own: 0, or -1 with the message written.
int check_addresses_ports_vrf(void *root, const T *t, const char *vrf, ZEXobject_error_description *err);

}  // namespace zex::openvpn

#endif
