// The kind tests of an interface descriptor that the static address rules
// ask of every address a load creates, read inline from the kind byte: each
// exported test is a call into the platform library whose code line is
// fetched again at every address, for a compare or two. Each answers as the
// exported test of the same name (ZEXconfig_iface_desc_is_port and the
// rest) for every kind byte; the descriptor tests below answer as the
// exported ones they name.
#ifndef ZEX_IP_IFACE_KINDS_HPP
#define ZEX_IP_IFACE_KINDS_HPP

#include <cstdint>
#include <cstring>

#include "zexconfig_iface.h"

namespace zex::ip::kinds {

constexpr bool in(uint8_t k, uint8_t lo, uint8_t hi) { return k >= lo && k <= hi; }

constexpr bool port(uint8_t k) { return k <= ZEXconfig_iface_kind_hp; }
constexpr bool trunk(uint8_t k) { return k == ZEXconfig_iface_kind_port_channel; }
constexpr bool sub(uint8_t k) { return in(k, ZEXconfig_iface_kind_port_sub, ZEXconfig_iface_kind_trunk_sub); }
constexpr bool qinq(uint8_t k) { return in(k, ZEXconfig_iface_kind_port_qinq, ZEXconfig_iface_kind_trunk_qinq); }
constexpr bool vti(uint8_t k) { return k == ZEXconfig_iface_kind_vti; }
constexpr bool loopback(uint8_t k) { return k == ZEXconfig_iface_kind_loopback; }
constexpr bool gre(uint8_t k) { return k == ZEXconfig_iface_kind_gre; }
constexpr bool ip4ip4(uint8_t k) { return k == ZEXconfig_iface_kind_ip4ip4; }
constexpr bool bridge(uint8_t k) { return k == ZEXconfig_iface_kind_bridge; }
constexpr bool e1_link(uint8_t k) { return k == ZEXconfig_iface_kind_e1; }
constexpr bool multilink(uint8_t k) { return k == ZEXconfig_iface_kind_multilink; }
constexpr bool modem(uint8_t k) { return k == ZEXconfig_iface_kind_modem; }
// The kinds that carry a unit: the ports and port-channels, their
// sub-interfaces and Q-in-Q, and the E1 links.
constexpr bool unit_slot(uint8_t k) {
    return k <= ZEXconfig_iface_kind_port_channel || sub(k) || qinq(k) || e1_link(k);
}
// The Ethernet ports, port-channels and VLAN interfaces, the sub-interfaces
// and Q-in-Q of the Ethernet ports and port-channels, loopbacks and bridges.
constexpr bool has_secondary_addresses(uint8_t k) {
    constexpr uint8_t kLastEthernetSub = ZEXconfig_iface_kind_port_sub + ZEXconfig_iface_kind_hu;
    constexpr uint8_t kLastEthernetQinq = ZEXconfig_iface_kind_port_qinq + ZEXconfig_iface_kind_hu;
    return k <= ZEXconfig_iface_kind_hu || in(k, ZEXconfig_iface_kind_port_channel, kLastEthernetSub) ||
           k == ZEXconfig_iface_kind_trunk_sub || in(k, ZEXconfig_iface_kind_port_qinq, kLastEthernetQinq) ||
           k == ZEXconfig_iface_kind_trunk_qinq || loopback(k) || bridge(k);
}

// Whether a descriptor names an interface bound to one cluster unit: of a
// kind that carries a unit, with the unit given.
inline bool unit_bound(const ZEXconfig_iface_desc_t &d) { return unit_slot(d.kind) && d.unit != 0; }

// As ZEXconfig_iface_desc_cmp(&d, &ZEXconfig_iface_desc_none) == 0: that
// compare orders by every field of the packed descriptor, so it finds two
// descriptors equal exactly where their bytes are.
inline bool is_none(const ZEXconfig_iface_desc_t &d) { return memcmp(&d, &ZEXconfig_iface_desc_none, sizeof d) == 0; }

}  // namespace zex::ip::kinds

#endif
