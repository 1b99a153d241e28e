#include "tunnels/gre_ip_ifaces.hpp"

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/index_scope.hpp"
#include "thread_pinned.hpp"
#include "zexconfig/tunnels.h"
#include "zexobject.h"

namespace zex::tunnels::gre {

namespace {

constexpr uint32_t kSlots = ZEXCONFIG_IP_IFACES_CNT;

struct Made {
    const ZEXconfig_ip_iface_t *rec = nullptr;  // compared with the list's pointers only
    uint32_t slot = 0;                          // where it was last seen
};

struct Kept {
    const ZEXconfig_ip_ifaces_t *list = nullptr;
    std::vector<Made> made;  // by tunnel index
};
thread_local Kept g_kept;

void drop() { g_kept = Kept{}; }

// How far from the slot where a record was last seen a lookup looks, up
// (where the inserts before it move it), then down (where removals move
// it), before it finds every kept record again by one pass over the list.
constexpr uint32_t kNear = 64;

uint32_t slot_near(const ZEXconfig_ip_ifaces_t &list, const ZEXconfig_ip_iface_t *rec, uint32_t near) {
    for (uint32_t i = near; i < kSlots && i < near + kNear; ++i)
        if (list.element[i] == rec) return i;
    for (uint32_t i = near, n = 0; i-- > 0 && n < kNear; ++n)
        if (list.element[i] == rec) return i;
    return kSlots;
}


// The slots of every kept record, found by one pass over the list's
// pointers: a load inserts the tunnels' IP interfaces in the middle of the
// list, so that by the time their addresses come each one has moved by
// hundreds of slots. Each kept record takes the lowest slot holding it; a
// record the list no longer holds is forgotten (its memory may hold another
// record by now); only the list's pointers are read.
// The index is of the kept records, not of every pointer of the list (the
// records of bridges, ports and the rest besides them): the pass looks each
// pointer up among the kept ones.
void find_all_by_pointer(Kept &k) {
    // By the record's pointer: one word to hash.
    using ByRecord = zex::core::BasicSlotIndex<const ZEXconfig_ip_iface_t *>;
    constexpr uint32_t kEnd = ByRecord::kNone;
    // A record by its pointer: the last tunnel index kept with it, and from
    // each tunnel index the one kept before it with the same record (a
    // record freed and made again at the same address).
    ByRecord kept;
    kept.reserve(k.made.size());
    std::vector<uint32_t> before(k.made.size(), kEnd);
    uint32_t unmet = 0;  // records not met yet, each once
    for (uint32_t t = 0; t < k.made.size(); ++t) {
        Made &m = k.made[t];
        if (!m.rec) continue;
        uint32_t &last = kept.slot_ref(m.rec);
        before[t] = last;
        unmet += last == kEnd;
        last = t;
        m.slot = kSlots;  // not met yet
    }
    // The slots are read one by one: the list's pointers lie unaligned in
    // its packed record, where a reference to the array would be a copy.
    // The pass ends once every record has been met: the slots beyond can
    // only hold them again, higher.
    for (uint32_t i = 0; i < kSlots && unmet; ++i) {
        const ZEXconfig_ip_iface_t *e = k.list->element[i];
        if (!e) continue;
        const uint32_t t = kept.slot_of(e);
        if (t == kEnd || k.made[t].slot != kSlots) continue;  // not kept, or met at a lower slot
        for (uint32_t u = t; u != kEnd; u = before[u]) k.made[u].slot = i;
        --unmet;
    }
    for (Made &m : k.made)
        if (m.rec && m.slot == kSlots) m.rec = nullptr;
}

// The same found by what the records say: each record of the list in use by
// a tunnel holds that tunnel's descriptor, so the walk of the list's
// pointers asks each record for its tunnel index and compares the kept
// record of that index with it, without an index of the pointers. Each kept
// record is met at the lowest slot holding it, as by the pass by pointer;
// where one is not met (gone, renamed, taken for two tunnels), the pass by
// pointer decides from the start, whatever this walk wrote.
bool find_all_by_desc(Kept &k) {
    uint32_t unmet = 0;
    for (Made &m : k.made)
        if (m.rec) m.slot = kSlots, ++unmet;
    for (uint32_t i = 0; i < kSlots && unmet; ++i) {
        const ZEXconfig_ip_iface_t *e = k.list->element[i];
        // The list holds the record, so it is alive.
        if (!e || e->desc.kind != ZEXconfig_iface_kind_gre) continue;
        const int t = ZEXconfig_iface_desc_to_gre(&e->desc);
        if (t < 0 || static_cast<uint32_t>(t) >= k.made.size()) continue;
        Made &m = k.made[static_cast<uint32_t>(t)];
        if (m.rec != e || m.slot != kSlots) continue;
        m.slot = i;
        --unmet;
    }
    return unmet == 0;
}

void find_all(Kept &k) {
    if (!find_all_by_desc(k)) find_all_by_pointer(k);
}

}  // namespace

void ip_iface_made(const ZEXconfig_ip_ifaces_t *list, uint32_t gre_idx, int slot) {
    if (!list || !zex::core::index_scope_open() || slot < 0 || static_cast<uint32_t>(slot) >= kSlots ||
        gre_idx >= ZEXCONFIG_TUNNELS_GRES_CNT)
        return;
    Kept &k = zex::pinned(g_kept);
    if (k.list != list) {
        k = Kept{list, std::vector<Made>(ZEXCONFIG_TUNNELS_GRES_CNT)};
        zex::core::index_scope_on_close(drop);
    }
    k.made[gre_idx] = Made{list->element[slot], static_cast<uint32_t>(slot)};
}

bool ip_iface_held(const ZEXconfig_ip_ifaces_t *list, uint32_t gre_idx, const ZEXconfig_iface_desc_t &d) {
    if (!list || !zex::core::index_scope_open()) return false;
    Kept &k = zex::pinned(g_kept);
    if (k.list != list || gre_idx >= k.made.size()) return false;
    Made &m = k.made[gre_idx];
    if (!m.rec) return false;
    if (m.slot >= kSlots || list->element[m.slot] != m.rec) {
        const uint32_t s = m.slot < kSlots ? slot_near(*list, m.rec, m.slot) : kSlots;
        if (s < kSlots) {
            m.slot = s;
        } else {
            find_all(k);
            // Gone: the address may come back for another record.
            if (!m.rec) return false;
        }
    }
    // The list holds the record, so it is alive.
    const ZEXconfig_ip_iface_t *e = list->element[m.slot];
    return ZEXobject_in_use(e) && memcmp(&e->desc, &d, sizeof d) == 0;
}

}  // namespace zex::tunnels::gre
