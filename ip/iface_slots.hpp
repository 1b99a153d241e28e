// The slot of each IP interface of a list by its descriptor, kept while a
// read-only scope (a validation) is open.
//
// Nothing writes the list in such a scope, so the descriptor that each slot
// in use held when the scope first searched the list still holds. The table
// keeps a copy of every descriptor with its slot, keyed by the whole
// descriptor, and answers a search without reading the interface's record:
// on a large router the records lie megabytes apart and every read of one
// is a wait on memory, where the table of a full list is a few tens of
// kilobytes. A descriptor the table lacks is searched for as any other
// (printed and searched by name), which keeps that search's answer and its
// log lines.
#ifndef ZEX_IP_IFACE_SLOTS_HPP
#define ZEX_IP_IFACE_SLOTS_HPP

#include <cstdint>
#include <cstring>

#include "hash_index.hpp"
#include "zexconfig/ip.h"

namespace zex::ip {

class IfaceSlots {
public:
    // One pass over the slots: for each descriptor, the first slot in use
    // that holds it.
    explicit IfaceSlots(const ZEXconfig_ip_ifaces_t &l);
    const ZEXconfig_ip_ifaces_t *list() const { return list_; }
    // The slot of the descriptor, -1 when no slot in use held it.
    int32_t slot_of(const ZEXconfig_iface_desc_t &d) const;

private:
    // A descriptor as a key: its bytes.
    struct Desc {
        ZEXconfig_iface_desc_t d;
        bool operator==(const Desc &o) const { return !memcmp(&d, &o.d, sizeof d); }
        uint64_t hash() const { return zex::hash_bytes(&d, sizeof d); }
    };
    static_assert(ZEXCONFIG_IP_IFACES_CNT <= 0xFFFF, "a slot fits the entry");

    const ZEXconfig_ip_ifaces_t *list_;
    zex::HashIndex<Desc, uint16_t, zex::kFlat> table_;
};

// The table of the list while a read-only scope is open (made at its first
// use in the scope); null otherwise.
const IfaceSlots *read_only_iface_slots(const ZEXconfig_ip_ifaces_t *l);

}  // namespace zex::ip

#endif
