#include "sub_index.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "hash_index.hpp"
#include "core/index_scope.hpp"

namespace zex::subs {

namespace {

using S = ZEXconfig_interfaces_sub_t;
using L = ZEXconfig_interfaces_subs_t;
constexpr uint32_t kSlots = sizeof(L::element) / sizeof(S);

uint64_t key_of(const ZEXconfig_iface_desc_t &d) { return desc_key(d); }

// The key of the sub-interfaces under one parent: kind, VLAN and number.
uint64_t over_of(uint64_t key) { return (key & 0xFF) | ((key >> 16) & 0xFFFF) << 8 | (key >> 48) << 24; }
uint64_t over_key(uint32_t kind, uint32_t vlan1, uint32_t number) {
    return static_cast<uint64_t>(kind & 0xFF) | static_cast<uint64_t>(vlan1 & 0xFFFF) << 8 | static_cast<uint64_t>(number & 0xFFFF) << 24;
}

constexpr uint16_t kNil = 0xFFFF;
static_assert(kSlots < kNil, "slot numbers fit the chains");

// The slots held under each key, ascending, as chains through the slots:
// the scope's open-addressed table gives a key's first slot and count (in
// one word), `next` each slot's successor under its key. A key keeps its
// entry when its last slot goes. No allocation per key: a load fills it
// with thousands.
class Chains {
public:
    Chains() : next_(kSlots, kNil) {}
    uint16_t first(uint64_t key) const { return head(key).first; }
    uint16_t next(uint32_t slot) const { return next_[slot]; }
    // Puts slot i under the key, in order; the answer is the count before.
    uint32_t enlist(uint64_t key, uint32_t i) {
        Head h = head(key);
        uint16_t *at = &h.first;
        while (*at != kNil && *at < i) at = &next_[*at];
        next_[i] = *at;
        *at = static_cast<uint16_t>(i);
        keep(key, h.first, h.count + 1);
        return h.count;
    }
    // Takes slot i from under the key; the answer is the count before.
    uint32_t unlist(uint64_t key, uint32_t i) {
        Head h = head(key);
        for (uint16_t *at = &h.first; *at != kNil; at = &next_[*at])
            if (*at == i) {
                *at = next_[i];
                next_[i] = kNil;
                keep(key, h.first, h.count - 1);
                break;
            }
        return h.count;
    }

private:
    struct Head {
        uint16_t first;
        uint32_t count;
    };
    Head head(uint64_t key) const {
        const uint32_t w = heads_.slot_of(key);
        if (w == core::SlotIndex::kNone) return {kNil, 0};
        return {static_cast<uint16_t>(w & 0xFFFF), w >> 16};
    }
    void keep(uint64_t key, uint16_t first, uint32_t count) { heads_.learn(key, first | count << 16); }

    core::SlotIndex heads_;  // first | count << 16; a count stays below kNil
    std::vector<uint16_t> next_;
};

struct Index {
    // The change count of the list the index stands at.
    uint64_t seen = 0;
    // What each slot held when it was last read: in use, under that key.
    std::vector<uint8_t> held = std::vector<uint8_t>(kSlots);
    std::vector<uint64_t> key = std::vector<uint64_t>(kSlots);
    // The slots held under each key, and under each parent key.
    Chains slots, over;
    // Keys listed with more than one slot.
    uint32_t shared = 0;
    // The lowest slot the index holds out of use (kSlots: none).
    uint32_t first_free = 0;
};
thread_local zex::HashIndex<const void *, Index> g_indexes;

// The index of the list asked last, set only while a scope is open: every
// lookup of a sub-interface by descriptor asks for it first.
struct Last {
    const void *list = nullptr;
    Index *index = nullptr;
};
thread_local Last g_last;

void drop() {
    g_indexes.clear();
    g_last = Last{};
}

// Reads slot i again.
void place(Index &x, uint32_t i, const S &e) {
    if (x.held[i]) {
        if (x.slots.unlist(x.key[i], i) == 2) --x.shared;
        x.over.unlist(over_of(x.key[i]), i);
    }
    x.held[i] = ZEXobject_in_use(&e);
    if (!x.held[i]) {
        x.first_free = std::min(x.first_free, i);
        return;
    }
    while (x.first_free < kSlots && x.held[x.first_free]) ++x.first_free;
    x.key[i] = key_of(e.iface);
    if (x.slots.enlist(x.key[i], i) == 1) ++x.shared;
    x.over.enlist(over_of(x.key[i]), i);
}

Index *index_of(const L &l) {
    bool made = false;
    if (g_last.list != &l) {
        if (!core::index_scope_open()) return nullptr;
        const auto it = g_indexes.try_emplace(&l);
        made = it.second;
        // The map's entries stay where they are until the scope closes.
        g_last = Last{&l, &it.first->second};
        core::index_scope_on_close(drop);
    }
    Index &x = *g_last.index;
    const uint64_t now = core::list_changes(&l);
    if (made || x.seen != now) {
        core::index_scope_on_close(drop);
        x = Index{};
        x.seen = now;
        x.first_free = kSlots;
        for (uint32_t i = 0; i < kSlots; ++i)
            if (ZEXobject_in_use(&l.element[i])) place(x, i, l.element[i]);
            else if (x.first_free == kSlots) x.first_free = i;
    }
    return &x;
}

}  // namespace

bool kept_first_free(const L &l, int *slot) {
    Index *x = index_of(l);
    if (!x) return false;
    const uint32_t f = x->first_free;
    // A slot that left use or came into use without a callback (a list
    // cleared or copied over) is met here: the index is then built again.
    if (f < kSlots && !ZEXobject_in_use(&l.element[f]) && (f == 0 || ZEXobject_in_use(&l.element[f - 1]))) {
        *slot = static_cast<int>(f);
        return true;
    }
    x->seen = ~core::list_changes(&l);
    x = index_of(l);
    *slot = x->first_free < kSlots ? static_cast<int>(x->first_free) : -1;
    return true;
}

bool indexed_sub_over(const L &l, uint32_t kind, uint32_t vlan1, uint32_t number, ZEXobject_units_set units, const S **found) {
    Index *x = index_of(l);
    if (!x) return false;
    *found = nullptr;
    const uint64_t k = over_key(kind, vlan1, number);
    const S *best = nullptr;
    for (uint16_t i = x->over.first(k); i != kNil;) {
        const S &e = l.element[i];
        if (!ZEXobject_in_use(&e) || over_of(key_of(e.iface)) != k) {
            place(*x, i, e);
            // Read from the start again: a slot met before stays the best
            // of those met, and meets itself again.
            best = nullptr;
            i = x->over.first(k);
            continue;
        }
        // The walk goes unit by unit; within a unit the lowest slot, which
        // the ascending slots meet first.
        const uint8_t u = e.iface.unit;
        if (u <= ZEXOBJECT_MAX_UNITS && (units & (1u << u)) && (!best || u < best->iface.unit)) best = &e;
        i = x->over.next(i);
    }
    *found = best;
    return true;
}

void sub_changed(const void *list, const void *element) {
    core::list_changed(list);
    if (g_indexes.empty() || !list) return;
    Index *kept = g_last.list == list ? g_last.index : nullptr;
    if (!kept) {
        const auto it = g_indexes.find(list);
        if (it == g_indexes.end()) return;
        kept = &it->second;
    }
    Index &x = *kept;
    const auto &l = *static_cast<const L *>(list);
    const auto at = reinterpret_cast<uintptr_t>(element), first = reinterpret_cast<uintptr_t>(l.element);
    // An element outside the list, or a change the index did not see: the
    // next lookup builds it again.
    if (at < first || at >= first + sizeof l.element || (at - first) % sizeof(S) != 0) return;
    if (x.seen + 1 != core::list_changes(list)) return;
    const auto i = static_cast<uint32_t>((at - first) / sizeof(S));
    place(x, i, l.element[i]);
    x.seen += 1;
}

}  // namespace zex::subs

using namespace zex::subs;

extern "C" int ZEXconfig_interfaces_subs_keys_unique(const L *list) {
    const Index *x = index_of(*list);
    return x && x->shared == 0;
}

extern "C" int ZEXconfig_interfaces_subs_indexed_slot(const L *list, const ZEXconfig_iface_desc_t *desc,
                                                      ZEXobject_units_set units, int *slot) {
    const L &l = *list;
    const ZEXconfig_iface_desc_t &d = *desc;
    Index *x = index_of(l);
    if (!x) return 0;
    *slot = -1;
    const uint64_t k = key_of(d);
    for (uint16_t i = x->slots.first(k); i != kNil;) {
        const S &e = l.element[i];
        if (!ZEXobject_in_use(&e) || key_of(e.iface) != k) {
            // Left use or renamed without a callback: read it again (it
            // leaves this key's slots), and walk the key's slots afresh.
            place(*x, i, e);
            i = x->slots.first(k);
            continue;
        }
        const uint8_t u = e.iface.unit;
        if (!ZEXconfig_iface_desc_cmp(&e.iface, &d) && u <= ZEXOBJECT_MAX_UNITS && (units & (1u << u))) {
            *slot = static_cast<int>(i);
            return 1;
        }
        i = x->slots.next(i);
    }
    return 1;
}
