#include "tunnels/gre_ip_ifaces.hpp"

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

// The slot of `list` that holds rec, looked for from `near` up (where the
// inserts before it move it), then down (where removals move it); kSlots
// when none does. Only the list's pointers are read.
uint32_t slot_holding(const ZEXconfig_ip_ifaces_t &list, const ZEXconfig_ip_iface_t *rec, uint32_t near) {
    for (uint32_t i = near; i < kSlots; ++i)
        if (list.element[i] == rec) return i;
    for (uint32_t i = near; i-- > 0;)
        if (list.element[i] == rec) return i;
    return kSlots;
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
        const uint32_t s = slot_holding(*list, m.rec, m.slot);
        if (s == kSlots) {
            m.rec = nullptr;  // gone: the address may come back for another record
            return false;
        }
        m.slot = s;
    }
    // The list holds the record, so it is alive.
    const ZEXconfig_ip_iface_t *e = list->element[m.slot];
    return (e->hdr.obj_flags & ZEXobject_flag_active) && memcmp(&e->desc, &d, sizeof d) == 0;
}

}  // namespace zex::tunnels::gre
