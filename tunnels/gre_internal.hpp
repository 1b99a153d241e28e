// What the GRE sources share.
#ifndef ZEX_TUNNELS_GRE_INTERNAL_HPP
#define ZEX_TUNNELS_GRE_INTERNAL_HPP

#include <string>

#include "core/node_read.hpp"
#include "lh.h"
#include "network.h"
#include "tunnels/conventions.hpp"

namespace zex::tunnels::gre {

using G = ZEXconfig_tunnels_gre_t;

extern const Kind kGre;

// The tunnel number that messages show.
inline int number(const G *g) { return static_cast<int>(g->idx) + 1; }
// "gre <number>", the subject of the common checks' messages.
std::string who(const G *g);
bool desc_of(const G *g, ZEXconfig_iface_desc_t &d, const char *fn);
// The VRF of the outer addresses: "tunnel-source" when set, else "vrf-instance".
std::string outer_vrf(const G *g);
bool same_vrf(const G *a, const G *b);
// "without key" or "with 'key <key>'"; false after logging.
bool key_text(const G *g, char (&buf)[32], const char *fn);

inline bool addr_set(const network_ip_address_t &a) { return network_ip_address_is_valid(&a); }
inline bool addr_eq(const network_ip_address_t &a, const network_ip_address_t &b) { return network_ip_address_eq(&a, &b); }
inline bool name_set(const char *field) { return field[0] != 0; }

// The other tunnels in use of the list that holds g, in slot order.
template <class F>
bool any_other(const G *g, F &&hit) {
    const auto *list = static_cast<const ZEXconfig_tunnels_gres_t *>(g->hdr.parent);
    if (!list) return false;
    for (const G &o : list->element)
        if (&o != g && ZEXobject_in_use(&o) && hit(o)) return true;
    return false;
}

// The IPsec VPN that stands for an end of the tunnel (side "local",
// "management" or "data") must exist, be enabled, use IKE in the tunnel's
// VRF with a gateway in client mode.
int check_ipsec_vpn(void *root, G *g, const char *vpn, ZEXobject_error_description *err, const char *side);
// The remote end given by an IPsec VPN name of one side.
int check_remote_ipsec(void *root, G *g, const char *vpn, ZEXobject_error_description *err, const char *side);

}  // namespace zex::tunnels::gre

#endif
