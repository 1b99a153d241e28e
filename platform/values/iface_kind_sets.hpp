// The kind sets of an interface descriptor's kind byte, in one table: the
// exported tests (ZEXconfig_iface_desc_is_port and the rest) answer from it,
// and so do the inline tests of the library's hot paths, where a call into
// the platform library for a compare or two costs more than the compare.
#ifndef ZEX_PLATFORM_VALUES_IFACE_KIND_SETS_HPP
#define ZEX_PLATFORM_VALUES_IFACE_KIND_SETS_HPP

#include <cstdint>
#include <initializer_list>

namespace zex::iface_kinds {

struct Range {
    uint8_t lo, hi;
};
constexpr bool in(uint8_t kind, std::initializer_list<Range> ranges) {
    for (const Range &r : ranges)
        if (kind >= r.lo && kind <= r.hi) return true;
    return false;
}

// Each set: its test's name and the ranges of kinds in it.
#define ZEX_IFACE_KIND_SETS(X) \
    X(is_port, {0, 7}) \
    X(is_port_eth, {0, 5}) \
    X(is_port_gig, {0, 0}) \
    X(is_port_ten, {1, 1}) \
    X(is_port_twe, {2, 2}) \
    X(is_port_fo, {3, 3}) \
    X(is_port_fi, {4, 4}) \
    X(is_port_hu, {5, 5}) \
    X(is_port_oob, {6, 6}) \
    X(is_host_port, {7, 7}) \
    X(is_trunk, {9, 9}) \
    X(is_port_channel, {9, 9}) \
    X(is_trunk_any, {8, 9}) \
    X(is_vlan, {10, 10}) \
    X(is_port_sub, {11, 17}) \
    X(is_trunk_sub, {18, 18}) \
    X(is_interfaces_sub, {11, 18}) \
    X(is_sub, {11, 18}) \
    X(is_softgre_sub, {19, 19}) \
    X(is_gre_sub, {20, 20}) \
    X(is_port_qinq, {21, 27}) \
    X(is_trunk_qinq, {28, 28}) \
    X(is_qinq, {21, 28}) \
    X(is_vti, {29, 29}) \
    X(is_loopback, {30, 30}) \
    X(is_l2tp, {31, 31}) \
    X(is_l2tpv3, {32, 32}) \
    X(is_gre, {33, 33}) \
    X(is_softgre, {34, 34}) \
    X(is_ip4ip4, {35, 35}) \
    X(is_lt, {36, 36}) \
    X(is_pptp, {37, 37}) \
    X(is_pppoe, {38, 38}) \
    X(is_openvpn, {39, 39}) \
    X(is_wireguard, {40, 40}) \
    X(is_bridge, {41, 41}) \
    X(is_serial, {42, 42}) \
    X(is_e1_link, {43, 43}) \
    X(is_multilink, {44, 44}) \
    X(is_pw, {45, 45}) \
    X(is_dypw, {46, 46}) \
    X(is_modem, {48, 48}) \
    X(is_tunnel, {19, 20}, {29, 29}, {31, 40}) \
    X(is_ppp_interface, {31, 31}, {37, 38}, {43, 44}) \
    X(is_dhcp_interface, {0, 5}, {9, 16}, {18, 18}, {21, 26}, {28, 28}, {41, 41}) \
    X(has_secondary_addresses, {0, 5}, {9, 16}, {18, 18}, {21, 26}, {28, 28}, {30, 30}, {41, 41}) \
    X(is_legal_bridge_interface, {0, 5}, {9, 9}, {11, 16}, {18, 26}, {28, 28}, {32, 33}) \
    X(is_unit_slot, {0, 9}, {11, 18}, {21, 28}, {43, 43})

#define ZEX_IFACE_KIND_SET(name, ...) \
    constexpr bool name(uint8_t kind) { return in(kind, {__VA_ARGS__}); }
ZEX_IFACE_KIND_SETS(ZEX_IFACE_KIND_SET)
#undef ZEX_IFACE_KIND_SET

}  // namespace zex::iface_kinds

#endif
