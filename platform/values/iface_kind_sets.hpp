// The kind sets of an interface descriptor's kind byte, in one place: the
// exported tests (ZEXconfig_iface_desc_is_port and the rest) answer from it,
// and so do the inline tests of the library's hot paths, where a call into
// the platform library for a compare or two costs more than the compare.
#ifndef ZEX_PLATFORM_VALUES_IFACE_KIND_SETS_HPP
#define ZEX_PLATFORM_VALUES_IFACE_KIND_SETS_HPP

#include <cstdint>
#include <initializer_list>

namespace zex::iface_kinds {

// Both ends belong to the range, so a single kind is written with lo equal to hi.
struct Range {
    uint8_t lo, hi;
};
// Stops at the first range that holds the kind, so the order of the ranges doesn't affect the
// answer, and an empty list gives false. Being constexpr, it lets the tests below work in constant
// expressions as well as on run-time bytes. Kind 47 and kinds above 48 lie in no set, so each test
// answers false for them.
constexpr bool in(uint8_t kind, std::initializer_list<Range> ranges) {
    for (const Range &r : ranges)
        if (kind >= r.lo && kind <= r.hi) return true;
    return false;
}

// Each set: its test's name and the ranges of kinds in it. The exported
// descriptor tests (ZEXconfig_iface_desc_is_port and the rest) answer from these.
constexpr bool is_port(uint8_t kind) { return in(kind, {{0, 7}}); }
// Stops at 5, so kinds 6 and 7 are ports for is_port but not here.
constexpr bool is_port_eth(uint8_t kind) { return in(kind, {{0, 5}}); }
constexpr bool is_port_gig(uint8_t kind) { return in(kind, {{0, 0}}); }
constexpr bool is_port_ten(uint8_t kind) { return in(kind, {{1, 1}}); }
constexpr bool is_port_twe(uint8_t kind) { return in(kind, {{2, 2}}); }
constexpr bool is_port_fo(uint8_t kind) { return in(kind, {{3, 3}}); }
constexpr bool is_port_fi(uint8_t kind) { return in(kind, {{4, 4}}); }
constexpr bool is_port_hu(uint8_t kind) { return in(kind, {{5, 5}}); }
constexpr bool is_port_oob(uint8_t kind) { return in(kind, {{6, 6}}); }
constexpr bool is_host_port(uint8_t kind) { return in(kind, {{7, 7}}); }
// Same range as is_port_channel; a change to one has to be made in the other if they are to keep
// agreeing.
constexpr bool is_trunk(uint8_t kind) { return in(kind, {{9, 9}}); }
constexpr bool is_port_channel(uint8_t kind) { return in(kind, {{9, 9}}); }
// Adds kind 8, which is_trunk and is_port_channel refuse.
constexpr bool is_trunk_any(uint8_t kind) { return in(kind, {{8, 9}}); }
constexpr bool is_vlan(uint8_t kind) { return in(kind, {{10, 10}}); }
constexpr bool is_port_sub(uint8_t kind) { return in(kind, {{11, 17}}); }
constexpr bool is_trunk_sub(uint8_t kind) { return in(kind, {{18, 18}}); }
constexpr bool is_interfaces_sub(uint8_t kind) { return in(kind, {{11, 18}}); }
// Joins the kinds of is_port_sub and is_trunk_sub. Kinds 19 and 20 have sub tests of their own but
// are not in this set; is_tunnel takes them.
constexpr bool is_sub(uint8_t kind) { return in(kind, {{11, 18}}); }
constexpr bool is_softgre_sub(uint8_t kind) { return in(kind, {{19, 19}}); }
constexpr bool is_gre_sub(uint8_t kind) { return in(kind, {{20, 20}}); }
constexpr bool is_port_qinq(uint8_t kind) { return in(kind, {{21, 27}}); }
constexpr bool is_trunk_qinq(uint8_t kind) { return in(kind, {{28, 28}}); }
constexpr bool is_qinq(uint8_t kind) { return in(kind, {{21, 28}}); }
constexpr bool is_vti(uint8_t kind) { return in(kind, {{29, 29}}); }
constexpr bool is_loopback(uint8_t kind) { return in(kind, {{30, 30}}); }
constexpr bool is_l2tp(uint8_t kind) { return in(kind, {{31, 31}}); }
constexpr bool is_l2tpv3(uint8_t kind) { return in(kind, {{32, 32}}); }
constexpr bool is_gre(uint8_t kind) { return in(kind, {{33, 33}}); }
constexpr bool is_softgre(uint8_t kind) { return in(kind, {{34, 34}}); }
constexpr bool is_ip4ip4(uint8_t kind) { return in(kind, {{35, 35}}); }
constexpr bool is_lt(uint8_t kind) { return in(kind, {{36, 36}}); }
constexpr bool is_pptp(uint8_t kind) { return in(kind, {{37, 37}}); }
constexpr bool is_pppoe(uint8_t kind) { return in(kind, {{38, 38}}); }
constexpr bool is_openvpn(uint8_t kind) { return in(kind, {{39, 39}}); }
constexpr bool is_wireguard(uint8_t kind) { return in(kind, {{40, 40}}); }
constexpr bool is_bridge(uint8_t kind) { return in(kind, {{41, 41}}); }
constexpr bool is_serial(uint8_t kind) { return in(kind, {{42, 42}}); }
constexpr bool is_e1_link(uint8_t kind) { return in(kind, {{43, 43}}); }
constexpr bool is_multilink(uint8_t kind) { return in(kind, {{44, 44}}); }
constexpr bool is_pw(uint8_t kind) { return in(kind, {{45, 45}}); }
constexpr bool is_dypw(uint8_t kind) { return in(kind, {{46, 46}}); }
constexpr bool is_modem(uint8_t kind) { return in(kind, {{48, 48}}); }
// Kind 30, the loopback, sits between the tunnel kinds and is stepped over, which is why 29 stands
// as a range of its own.
constexpr bool is_tunnel(uint8_t kind) { return in(kind, {{19, 20}, {29, 29}, {31, 40}}); }
// Overlaps is_tunnel at 31, 37 and 38, so a caller that branches on both tests must choose which
// to ask first.
constexpr bool is_ppp_interface(uint8_t kind) { return in(kind, {{31, 31}, {37, 38}, {43, 44}}); }
// The gaps are deliberate parts of the set: 17 and 27 are refused although is_sub and is_qinq
// accept them, just as 6 and 7 are refused among the ports.
constexpr bool is_dhcp_interface(uint8_t kind) { return in(kind, {{0, 5}, {9, 16}, {18, 18}, {21, 26}, {28, 28}, {41, 41}}); }
// The ranges of is_dhcp_interface plus kind 30, so a loopback passes here and fails there.
constexpr bool has_secondary_addresses(uint8_t kind) { return in(kind, {{0, 5}, {9, 16}, {18, 18}, {21, 26}, {28, 28}, {30, 30}, {41, 41}}); }
// The range 18 to 26 runs across trunk subs, both GRE sub kinds and the first six QinQ kinds.
// VLANs (10) and bridges themselves (41) stay out.
constexpr bool is_legal_bridge_interface(uint8_t kind) { return in(kind, {{0, 5}, {9, 9}, {11, 16}, {18, 26}, {28, 28}, {32, 33}}); }
// Takes whole families, including 6, 7, 17 and 27, but skips 10, 19 and 20.
constexpr bool is_unit_slot(uint8_t kind) { return in(kind, {{0, 9}, {11, 18}, {21, 28}, {43, 43}}); }

}  // namespace zex::iface_kinds

#endif
