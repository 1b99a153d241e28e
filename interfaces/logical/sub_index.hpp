// The sub-interfaces of a list by descriptor, kept while an index scope is
// open, so that a lookup of a name the list does not hold (every new
// sub-interface of a load, asked twice) is answered without reading the
// 2,048 slots.
#ifndef ZEX_INTERFACES_LOGICAL_SUB_INDEX_HPP
#define ZEX_INTERFACES_LOGICAL_SUB_INDEX_HPP

#include <cstdint>

#include "zexconfig_iface.h"
#include "zexobject.h"
#include "zexconfig/interfaces_logical.h"

namespace zex::subs {

// The key of a sub-interface or Q-in-Q descriptor in the lists' indexes:
// every field but the slot, which their descriptors leave 0 (a lookup
// compares the whole descriptor).
inline uint64_t desc_key(const ZEXconfig_iface_desc_t &d) {
    return static_cast<uint64_t>(d.kind) | static_cast<uint64_t>(d.unit) << 8 | static_cast<uint64_t>(d.vlan1) << 16 |
           static_cast<uint64_t>(d.vlan2) << 32 | static_cast<uint64_t>(d.number) << 48;
}

// The lookup by descriptor and the check that the keys are unique are the
// list's services to other areas: ZEXconfig_interfaces_subs_indexed_slot and
// ZEXconfig_interfaces_subs_keys_unique (interfaces_logical.h). The index is
// kept by the list's callbacks through sub_changed; one that counts a change
// the index did not see (list_changed called elsewhere) has it built again.

// While a scope is open, writes to *slot the lowest slot out of use (-1
// when every slot is in use) and answers true; false outside a scope. The
// index keeps it through the list's callbacks, the framework's undo of a
// failed element among them (it sets the record up again through its init);
// a slot that left use without a callback is seen only when it lies right
// below the slot kept, or when that one came into use.
bool kept_first_free(const ZEXconfig_interfaces_subs_t &list, int *slot);

// Likewise the sub-interface in use of the kind, VLAN and number (any unit,
// any inner VLAN) that the walk over `units` meets first (the lowest unit,
// then the lowest slot), or null, in *found.
bool indexed_sub_over(const ZEXconfig_interfaces_subs_t &list, uint32_t kind, uint32_t vlan1, uint32_t number, ZEXobject_units_set units,
                      const ZEXconfig_interfaces_sub_t **found);

// A callback of the list (`list`, the element's parent) changed `element`
// (its init, create, name-set or byte order): counts the change for the
// list and keeps the list's index.
void sub_changed(const void *list, const void *element);

}  // namespace zex::subs

#endif
