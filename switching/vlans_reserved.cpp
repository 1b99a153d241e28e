#include "switching/vlans_reserved.hpp"

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "hash_index.hpp"
#include "core/index_scope.hpp"
#include "core/slot_scan.hpp"
#include "zexconfig_iface.h"
#include "zexobject.h"

namespace zex::switching {

namespace {

using Sub = ZEXconfig_interfaces_sub_t;
using Subs = ZEXconfig_interfaces_subs_t;
constexpr uint32_t kSubsCnt = sizeof(Subs::element) / sizeof(Sub);

bool trunk_sub_of(const Sub &s, uint32_t vid) { return ZEXobject_in_use(&s) && s.vlan == vid && ZEXconfig_iface_desc_is_trunk_sub(&s.iface); }

// The port-channel sub-interfaces of one list by VLAN, slots ascending, as
// the list stood at a count of its changes. A VLAN create asks for each new
// VLAN, and the plain answer reads every one of the 2,048 records (two cache
// lines apart each).
struct SubsByVlan {
    const Subs *list = nullptr;
    uint64_t changes = 0;
    zex::HashIndex<uint32_t, std::vector<uint32_t>> slots;
};
thread_local SubsByVlan g_subs;

void drop_subs() { g_subs = SubsByVlan{}; }

const SubsByVlan &subs_by_vlan(const Subs *l) {
    const uint64_t now = zex::core::list_changes(l);
    if (g_subs.list == l && g_subs.changes == now) return g_subs;
    zex::core::index_scope_on_close(drop_subs);
    g_subs = SubsByVlan{l, now, {}};
    for (uint32_t i = 0; i < kSubsCnt; ++i)
        if (ZEXobject_in_use(&l->element[i]) && ZEXconfig_iface_desc_is_trunk_sub(&l->element[i].iface))
            g_subs.slots[l->element[i].vlan].push_back(i);
    return g_subs;
}

}  // namespace

// The first record in use of the slots, in slot order, whose
// internal-usage VLAN is `vid`. Many slots hold no record (the port slots
// of the units a board lacks, most port-channel slots), and each VLAN
// create reads them all. The VLAN is compared first: it rarely matches,
// and then the flag need not be read.
// slot(i) reads the i-th of the n slots.
template <typename Slot>
auto first_reserving(size_t n, Slot slot, uint32_t vid) -> decltype(slot(0)) {
    for (size_t i = zex::core::next_set(n, 0, slot); i < n; i = zex::core::next_set(n, i + 1, slot))
        if (auto *x = slot(i); x->internal_usage_vlan == vid && ZEXobject_in_use(x)) return x;
    return nullptr;
}

const ZEXconfig_interfaces_port_t *port_reserving(const ZEXconfig_root_t *r, uint32_t vid) {
    // The list's walk over all units goes unit by unit through blocks of
    // slots that follow each other (unit 1 from slot 0), so it meets the
    // ports in slot order.
    const auto &l = r->interfaces.ports;
    return first_reserving(sizeof l.ports / sizeof l.ports[0], [&l](size_t i) { return l.ports[i]; }, vid);
}

const ZEXconfig_interfaces_trunk_t *trunk_reserving(const ZEXconfig_root_t *r, uint32_t vid) {
    const auto &l = r->interfaces.trunks;
    return first_reserving(sizeof l.trunks / sizeof l.trunks[0], [&l](size_t i) { return l.trunks[i]; }, vid);
}

const ZEXconfig_interfaces_sub_t *trunk_sub_on(const ZEXconfig_root_t *r, uint32_t vid) {
    const Subs *l = &r->interfaces.subs;
    // The index is made only in a scope and goes when it closes: one of this
    // list belongs to the open scope.
    if (g_subs.list != l && !zex::core::index_scope_open()) {
        for (const Sub &s : l->element)
            if (trunk_sub_of(s, vid)) return &s;
        return nullptr;
    }
    const SubsByVlan &x = subs_by_vlan(l);
    const auto it = x.slots.find(vid);
    if (it == x.slots.end()) return nullptr;
    // A slot emptied without a callback (a record copied over) drops out here.
    for (const uint32_t i : it->second)
        if (trunk_sub_of(l->element[i], vid)) return &l->element[i];
    return nullptr;
}

}  // namespace zex::switching
