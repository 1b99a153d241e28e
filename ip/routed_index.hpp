// The port and port-channel interfaces of an IP interface list, in the order
// of the list's walk (unit by unit, then slot).
//
// Only those interfaces can hold an internal-usage VLAN, and the budget asks
// for them on every VLAN create. While an index scope is open the pass over
// the slots is made once and kept: the interfaces a sorted insert moves keep
// their relative order, so the kept order stays that of the walk until a port
// or port-channel interface comes or an element goes, which drops it. What
// each interface needs (its port's mode, addresses, bridge) is read afresh by
// the caller every time.
#ifndef ZEX_IP_ROUTED_INDEX_HPP
#define ZEX_IP_ROUTED_INDEX_HPP

#include <cstdint>
#include <vector>

#include "zexconfig/ip.h"

namespace zex::ip {

struct RoutedIface {
    uint32_t unit;
    const ZEXconfig_ip_iface_t *iface;
    // What routed_ifaces reads once from the descriptor: a host port, or the
    // slot of its port (kind 1) or port-channel (kind 2), -1 when it has none.
    bool host_port = false;
    uint8_t kind = 0;
    int32_t slot = -1;
};

// Every active port and port-channel interface of the list on units 0 to
// the last unit, in walk order: from the scope's copy while one is open,
// from a pass over the slots otherwise (into *scratch).
const std::vector<RoutedIface> &routed_ifaces(const ZEXconfig_ip_ifaces_t &l, std::vector<RoutedIface> *scratch);

// The scope's first IP interface create makes the copy (once per scope),
// before the list fills: the pass then reads a few records, where at the
// budget's first question a large load's thousands of records, out of the
// cache, would each be a wait on the memory. The copy stays that of the
// walk as above.
void routed_ifaces_early(const ZEXconfig_ip_ifaces_t &l);

// The active interfaces of the list on units 0 to the last unit that `keep`
// accepts, in the order of the list's walk.
std::vector<RoutedIface> ifaces_in_walk_order(const ZEXconfig_ip_ifaces_t &l, bool (*keep)(const ZEXconfig_ip_iface_t *));

// How many passes made the scope's copy so far: equal counts read the
// same copy, a caller keeping what it derived from the copy checks this.
uint64_t routed_ifaces_passes();

// An interface the index may hold went, or a port or port-channel
// interface came: the next use makes the pass again.
void routed_ifaces_stale();

}  // namespace zex::ip

#endif
