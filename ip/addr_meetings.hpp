// The interfaces whose subnets meet each stored static address of a root,
// worked out once while a validation runs.
//
// The validation asks, for every stored address in the order of the list,
// which other interfaces hold a subnet meeting it: asked of a table hashed
// by subnet, each question is a miss in a table larger than the cache. The
// subnets are sorted once instead, and one pass over them in order finds
// every pair that meets (two subnets meet when one holds the other, so the
// subnets still open at a point of the pass are the ones holding it). The
// answers are kept by slot and address, in the order the validation asks.
#ifndef ZEX_IP_ADDR_MEETINGS_HPP
#define ZEX_IP_ADDR_MEETINGS_HPP

#include <cstdint>
#include <vector>

#include "hash_index.hpp"
#include "core/addr_index.hpp"
#include "zexconfig/ip.h"

namespace zex::ip {

class AddrMeetings {
public:
    // Every active address of every active interface of the root's list.
    explicit AddrMeetings(void *root);
    void *root() const { return root_; }
    // The interfaces other than the one at `slot` holding a subnet that
    // meets the subnet of `prefix`, each once, in no particular order, when
    // `prefix` is the prefix of an address stored there; null otherwise.
    const std::vector<const ZEXconfig_ip_iface_t *> *others_meeting(uint32_t slot, const network_ip_prefix_t *prefix) const;

    // As the address index's: whether the whole walk must run, whether a
    // VRRP group is in use; -1 until their user has looked.
    int whole_walk = -1;
    int vrrp_groups = -1;
    // What the address check reads of other lists and keeps while nothing
    // writes: whether a BGP instance is in use, whether a mail server domain
    // is; -1 until read.
    int bgp_instances = -1;
    int mail_domains = -1;
    // The BGP instances with a neighbour in use at an address, by a hash of
    // the address and the instance's VRF (the names lh_netns_eq finds equal
    // give one hash), each with its unit and the neighbour's address, in the
    // order of the instance list's walk over every unit: made at the first
    // question (bgp_holders_made).
    struct BgpHolder {
        const void *instance;
        int32_t unit;
        network_ip_address_t address;
    };
    zex::HashIndex<uint64_t, std::vector<BgpHolder>> bgp_holders;
    bool bgp_holders_made = false;
    static uint64_t bgp_holder_key(const char *vrf, const network_ip_address_t &address);
    // The last address count that passed: its interface, units and most.
    const ZEXconfig_ip_iface_t *counted = nullptr;
    uint8_t counted_units = 0;
    int32_t counted_most = -1;

private:
    struct Entry {
        const network_ip_prefix_t *prefix = nullptr;
        const ZEXconfig_ip_iface_t *iface = nullptr;
        std::vector<const ZEXconfig_ip_iface_t *> others;
    };
    void *root_;
    std::vector<Entry> entries_;   // slot by slot, each slot's in list order
    std::vector<uint32_t> first_;  // by slot, its first entry; one past the last slot at the end
};

// The table of the root while a read-only scope is open (made at the first
// call), null otherwise.
AddrMeetings *addr_meetings(void *root);

}  // namespace zex::ip

#endif
