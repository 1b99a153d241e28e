// List walks, sorted lists and their re-sort.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "internal.hpp"
#include "sorted_names.hpp"
#include "thread_pinned.hpp"
#include "zex_syslog.h"
#include "boundary.hpp"

namespace zex::refl {

namespace {

struct It {
    const void *list;
    const ZEXobject_ref_t *ref;
    void *filter;
    int32_t idx;
    int32_t unit;
    int32_t first;
    int32_t last;
    uint8_t units;
    uint8_t end;
    const u8 *dense;  // dense_slots of the list, found when the walk begins
};
static_assert(sizeof(It) <= sizeof(ZEXobject_LIST_it), "the list iterator fits the caller's 64 bytes");

It &it_of(ZEXobject_LIST_it *it) { return *reinterpret_cast<It *>(it->opaque); }
const It &it_of(const ZEXobject_LIST_it *it) { return *reinterpret_cast<const It *>(it->opaque); }

bool by_unit(const ZEXobject_ref_t *ref) {
    return (ref->unit_mode == ZEXobject_unit_mode_element && ref->element_unit_get) ||
           (ref->unit_mode == ZEXobject_unit_mode_range && ref->elements_range_get);
}

// Sets the slot range of unit u; false when the unit has no slots to walk.
bool unit_range(It &s, int u) {
    const int32_t cnt = static_cast<int32_t>(s.ref->obj_cnt);
    s.unit = u;
    if (s.ref->unit_mode == ZEXobject_unit_mode_range && s.ref->elements_range_get) {
        uint32_t f = 0, l = 0;
        if (s.ref->elements_range_get(const_cast<void *>(s.list), static_cast<uint32_t>(u), &f, &l) != 1) return false;
        s.first = static_cast<int32_t>(f);
        s.last = std::min(static_cast<int32_t>(l), cnt - 1);
        return s.first <= s.last;
    }
    s.first = 0;
    s.last = cnt - 1;
    return cnt > 0;
}

bool wanted(const It &s, int32_t i, void *el) {
    if (s.ref->unit_mode == ZEXobject_unit_mode_element && s.ref->element_unit_get) {
        if (s.ref->element_unit_get(const_cast<void *>(s.list), static_cast<uint32_t>(i)) != s.unit) return false;
    } else if (!by_unit(s.ref) && s.units != ZEXOBJECT_UNITS_SET_ALL) {
        if (!(element_units(s.list, s.ref, static_cast<uint32_t>(i), el) & s.units)) return false;
    }
    if (s.filter && s.ref->filter_is_filtered_object && s.ref->filter_is_filtered_object(s.filter, el) == 1)
        return false;
    return true;
}

// The first slot from i on, before end, whose pointer is set (end when
// none is). The ranges of a list by unit are a few slots long: those are
// looked at one by one, a longer one is passed over by the block scan.
uint32_t next_set(const u8 *dense, uint32_t i, uint32_t end) {
    for (const uint32_t near = end - i > 8 ? i + 8 : end; i < near; ++i)
        if (dense_element(dense, i)) return i;
    return i < end ? next_used(dense, i, end) : end;
}

// Moves to the first wanted element at slot `from` or later, going on with
// the next units of the set when the current one is exhausted.
void seek(It &s, int32_t from) {
    const u8 *dense = s.dense;
    while (!s.end) {
        for (int32_t i = std::max(from, s.first); i <= s.last; ++i) {
            void *el;
            if (dense) {
                i = static_cast<int32_t>(next_set(dense, static_cast<uint32_t>(i), static_cast<uint32_t>(s.last) + 1));
                if (i > s.last) break;
                el = dense_element(dense, static_cast<uint32_t>(i));
                if (!ZEXobject_in_use(el)) continue;
            } else {
                el = active_slot(s.list, s.ref, static_cast<uint32_t>(i));
            }
            if (el && wanted(s, i, el)) {
                s.idx = i;
                return;
            }
        }
        int u = s.unit + 1;
        if (!by_unit(s.ref)) u = ZEXOBJECT_MAX_UNITS + 1;
        for (; u <= ZEXOBJECT_MAX_UNITS; ++u)
            if ((s.units & (1u << u)) && unit_range(s, u)) break;
        if (u > ZEXOBJECT_MAX_UNITS) {
            s.end = 1;
            s.idx = -1;
            return;
        }
        from = s.first;
    }
}

// ---- sorted lists --------------------------------------------------------------

// The last place found in a list ordered by a compare callback, on this
// thread. A create searches its list for the new name and then inserts it,
// and the insert searches again: that second search confirms the place by
// the two elements around it (in a list in order they decide it, as the
// binary search does) and reuses the probe made for the name.
//
// A load also inserts names in runs, each after the one before it, where
// the file lists them in another order than the compare callback's: the
// slot after the last element inserted is tried, again confirmed by the
// elements around it, before a binary search. On a list in order, as the
// list functions keep it, both answer what the binary search answers; on a
// list put out of order behind them, a place its neighbours confirm.
struct LastPlace {
    const void *list = nullptr;
    const ZEXobject_ref_t *ref = nullptr;
    std::string name;
    std::vector<u8> probe;  // empty: no probe could be made for the name
    SortedPlace at;
    const void *inserted_into = nullptr;  // the list of the last insert
    int32_t after_inserted = -1;          // the slot after the element it inserted
};
thread_local LastPlace t_last_place;

struct Sorted {
    void *list;
    const ZEXobject_ref_t *ref;
    const ZEXobject_ref_t *eref;
    std::vector<u8> probe;

    const u8 *dense;  // the pointer slots when they lie side by side, else null

    Sorted(const void *l, const ZEXobject_ref_t *r)
        : list(const_cast<void *>(l)), ref(r), eref(r && r->obj_cnt ? r->obj[0].ref : nullptr),
          dense(r ? dense_slots(l, r) : nullptr) {}

    // The element of slot i, read from the pointer array where there is one
    // (the descriptor's per-slot records are a cache miss more each).
    void *element(uint32_t i) const { return dense ? dense_element(dense, i) : slot_get(list, ref, i); }

    // An element that carries the name, for lists ordered by a compare callback.
    // The buffer kept from the last probe is written over in place: it is
    // the size of the element the list had then, and of this one.
    const void *make_probe(const char *name) {
        const void *init = eref ? initial_record(eref, ref->obj[0].default_get) : nullptr;
        if (!init || !ref->obj[0].name_set) {
            probe.clear();
            return nullptr;
        }
        const uint32_t size = meta(eref).size;
        if (probe.size() != size) probe.resize(size);
        memcpy(probe.data(), init, size);
        if (ref->obj[0].name_set(probe.data(), name) != 0) {
            probe.clear();
            return nullptr;
        }
        return probe.data();
    }

    // Whether pos is where the name falls among the n elements in use,
    // judged by the slots around it, as p.found says.
    bool place_holds(const SortedPlace &p, const char *name, const void *probe_el) const {
        if (p.pos < 0 || p.pos > p.n) return false;
        if (p.pos > 0 && !(order(static_cast<uint32_t>(p.pos - 1), name, probe_el) < 0)) return false;
        if (p.pos == p.n) return !p.found;
        const int c = order(static_cast<uint32_t>(p.pos), name, probe_el);
        return p.found ? c == 0 : c > 0;
    }

    // The place of the name when it falls at slot f (found there or not)
    // among the n elements in use, by the slots around f.
    bool after_inserted(int32_t f, int32_t n, const char *name, const void *probe_el, SortedPlace &at) const {
        if (f <= 0 || f > n || !(order(static_cast<uint32_t>(f - 1), name, probe_el) < 0)) return false;
        at.n = n;
        at.pos = f;
        at.found = false;
        if (f == n) return true;
        const int c = order(static_cast<uint32_t>(f), name, probe_el);
        at.found = c == 0;
        return c >= 0;
    }

    // Order of the element in slot i against the name (negative: before it).
    int order(uint32_t i, const char *name, const void *p) const {
        const void *el = element(i);
        if (p) return ref->compare(el, p);
        return strcmp(element_name_text(ref, el), name);
    }

    // The place of the name in a list with a compare callback: a probe
    // element that bears the name is compared (its names where no probe can
    // be made). The count in use comes first: a full list is refused before
    // a probe is made.
    SortedPlace place(const char *name, bool refuse_full) {
        SortedPlace none;
        none.n = none.pos = sorted_used_kept(list, ref);
        if (refuse_full && none.n >= static_cast<int32_t>(ref->obj_cnt)) return none;
        LastPlace &last = zex::pinned(t_last_place);
        const bool again = last.list == list && last.ref == ref && strcmp(last.name.c_str(), name) == 0;
        // The kept probe is this search's while it runs (a compare callback
        // that searches a list itself would replace it); a new name is
        // written over it.
        probe.swap(last.probe);
        last.list = nullptr;
        const SortedPlace kept = last.at;
        const void *p = again ? (probe.empty() ? nullptr : probe.data()) : make_probe(name);
        SortedPlace at;
        if (again && kept.n == none.n && place_holds(kept, name, p)) {
            at = kept;
        } else if (!(last.inserted_into == list && after_inserted(last.after_inserted, none.n, name, p, at))) {
            at = sorted_place_by(none.n, [&](int32_t i) { return order(static_cast<uint32_t>(i), name, p); });
        }
        // Searched again, the kept text is this name, unless a search the
        // compare callback made meanwhile kept its own (it set the list).
        if (!again || last.list) last.name = name;
        last.list = list;
        last.ref = ref;
        last.probe.swap(probe);
        last.at = at;
        return at;
    }

    // Pointer slots side by side: slots pos..n-1 move one place up in one
    // move and slot n's pointer opens at pos. False for other layouts.
    bool rotate_pointers(uint32_t pos, uint32_t n) {
        if (!dense) return false;
        u8 *base = const_cast<u8 *>(dense);
        void *last = element(n);
        memmove(base + (pos + 1) * sizeof last, base + pos * sizeof last, (n - pos) * sizeof last);
        memcpy(base + pos * sizeof last, &last, sizeof last);
        return true;
    }

    // Puts the records of the slots in the given order (new slot j gets old slot order[j]).
    void permute(const std::vector<uint32_t> &order, uint32_t from) {
        if (is_plist(ref)) {
            std::vector<void *> ptrs(order.size());
            for (size_t j = 0; j < order.size(); ++j) ptrs[j] = slot_get(list, ref, order[j]);
            for (size_t j = 0; j < order.size(); ++j) slot_set_ptr(list, ref, from + j, ptrs[j]);
            return;
        }
        const uint32_t stride = meta(ref).stride;
        u8 *base = bytes(list) + ref->obj[0].offset;
        std::vector<u8> tmp(order.size() * stride);
        for (size_t j = 0; j < order.size(); ++j) memcpy(&tmp[j * stride], base + order[j] * stride, stride);
        memcpy(base + from * stride, tmp.data(), tmp.size());
        for (size_t j = 0; j < order.size(); ++j)
            if (order[j] != from + j && eref)
                rebase_parents(base + (from + j) * stride, base + order[j] * stride, eref);
    }
};

// The place of the name in a list with a compare callback (see Sorted::place).
__attribute__((noinline)) SortedPlace compare_place(const void *list, const ZEXobject_ref_t *ref, const char *name,
                                                    bool refuse_full) {
    return Sorted(list, ref).place(name, refuse_full);
}

// The place of the name in a sorted list. A list ordered by name is searched
// through its name index, without the set-up the compare callback's search
// needs: that search lies out of line, so that this one is a call on.
SortedPlace place_of(const void *list, const ZEXobject_ref_t *ref, const char *name, bool refuse_full) {
    if (!ref->compare) return sorted_place(list, ref, name);
    return compare_place(list, ref, name, refuse_full);
}

const ZEXobject_ref_t *list_ref(const void *list, const char *func) {
    if (!given(func, __LINE__, {{list, "list"}})) return nullptr;
    const ZEXobject_ref_t *ref = ZEXobject_ref_get(list);
    return ref && is_list(ref) && ref->obj ? ref : nullptr;
}

}  // namespace

}  // namespace zex::refl

using namespace zex::refl;

extern "C" {

void ZEXobject_LIST_it_begin(ZEXobject_LIST_it *it, const void *list, const ZEXobject_units_set *units,
                             void *filter) {
    if (!it) return;
    It &s = it_of(it);
    s = It{list, nullptr, filter, -1, -1, 0, -1, units ? *units : ZEXOBJECT_UNITS_SET_ALL, 1, nullptr};
    if (!list || !(s.ref = list_ref(list, __func__))) return;
    s.dense = dense_slots(list, s.ref);
    s.end = 0;
    s.unit = -1;
    s.first = 0;
    s.last = -1;
    if (!by_unit(s.ref)) {
        unit_range(s, 0);
        s.unit = 0;
        seek(s, 0);
    } else {
        seek(s, 0);
    }
}

int ZEXobject_LIST_it_is_end(const ZEXobject_LIST_it *it) { return !it || it_of(it).end; }

void *ZEXobject_LIST_it_get_element(const ZEXobject_LIST_it *it) {
    if (ZEXobject_LIST_it_is_end(it)) return nullptr;
    const It &s = it_of(it);
    return s.dense ? dense_element(s.dense, static_cast<uint32_t>(s.idx)) : slot_get(s.list, s.ref, static_cast<uint32_t>(s.idx));
}

int32_t ZEXobject_LIST_it_get_idx(const ZEXobject_LIST_it *it) {
    return ZEXobject_LIST_it_is_end(it) ? -1 : it_of(it).idx;
}

int32_t ZEXobject_LIST_it_get_unit(const ZEXobject_LIST_it *it) {
    return ZEXobject_LIST_it_is_end(it) ? -1 : it_of(it).unit;
}

void ZEXobject_LIST_it_next(ZEXobject_LIST_it *it) {
    if (ZEXobject_LIST_it_is_end(it)) return;
    It &s = it_of(it);
    seek(s, s.idx + 1);
}

void ZEXobject_LIST_it_next_unit(ZEXobject_LIST_it *it) {
    if (ZEXobject_LIST_it_is_end(it)) return;
    It &s = it_of(it);
    seek(s, s.last + 1);
}

void ZEXobject_LIST_it_break(ZEXobject_LIST_it *it) {
    if (!it) return;
    It &s = it_of(it);
    s.end = 1;
    s.idx = -1;
}

int ZEXobject_LIST_is_empty(const void *list, const ZEXobject_units_set *units) {
    ZEXobject_LIST_it it;
    ZEXobject_LIST_it_begin(&it, list, units);
    return ZEXobject_LIST_it_is_end(&it);
}

int ZEXobject_LIST_capacity_can_add_element(const void *list, uint32_t limit, int32_t unit) {
    if (unit < 0 || unit > ZEXOBJECT_MAX_UNITS) return 0;
    const ZEXobject_units_set one = static_cast<ZEXobject_units_set>(1u << unit);
    const ZEXobject_ref_t *ref = list_ref(list, __func__);
    if (!ref) return 0;
    uint32_t n = 0;
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, list, &one); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) ++n;
    if (n >= limit) return 0;
    It s{list, ref, nullptr, -1, -1, 0, -1, one, 0, nullptr};
    if (ref->unit_mode == ZEXobject_unit_mode_range && ref->elements_range_get) {
        if (!unit_range(s, unit)) return 0;
    } else {
        unit_range(s, 0);
    }
    for (int32_t i = s.first; i <= s.last; ++i)
        if (!active_slot(list, ref, static_cast<uint32_t>(i))) return 1;
    return 0;
}

int ZEXobject_LIST_search_element_idx_by_unit(const void *list, const char *name, int32_t unit) {
    if (!name || unit < 0 || unit > ZEXOBJECT_MAX_UNITS) return -1;
    const ZEXobject_units_set one = static_cast<ZEXobject_units_set>(1u << unit);
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, list, &one); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
        const It &s = it_of(&it);
        if (!strcmp(element_name_text(s.ref, ZEXobject_LIST_it_get_element(&it)), name)) return s.idx;
    }
    return -1;
}

int ZEXobject_LIST_find_element_idx(const void *list, const char *name, void *root, ZEXobject_error_description *err) {
    const ZEXobject_ref_t *ref = list_ref(list, __func__);
    if (!ref || !name) return -1;
    ZEXobject_error_description scratch;
    ZEXobject_error_description *e = err ? err : &scratch;
    const int idx = ref->search ? ref->search(const_cast<void *>(list), name, root, e)
                                : ZEXobject_SORTED_LIST_search_element_idx(list, name, root);
    if (idx >= 0 && idx < static_cast<int>(ref->obj_cnt) && active_slot(list, ref, static_cast<uint32_t>(idx)))
        return idx;
    if (err && ZEXobject_clbks.not_found_answer) {
        int32_t unit = 0;
        const char *rest = name;
        if (ZEXobject_obj_name_with_unit_parse(name, &unit, &rest) != 0) unit = 0;
        ZEXobject_clbks.not_found_answer(static_cast<int32_t>(hdr(list)->type), name, unit, err);
    }
    return -1;
}

int ZEXobject_SORTED_LIST_search_element_idx(const void *list, const char *name, void *) {
    return zex::boundary(__func__, -1, [&]() -> int {
        const ZEXobject_ref_t *ref = list_ref(list, "ZEXobject_SORTED_LIST_search_element_idx");
        if (!ref || !name) return -1;
        const SortedPlace at = place_of(list, ref, name, false);
        return at.found ? at.pos : -1;
    });
}

int ZEXobject_SORTED_LIST_search_first_free_element_idx(const void *list, const char *, void *,
                                                        ZEXobject_error_description *) {
    const ZEXobject_ref_t *ref = list_ref(list, __func__);
    if (!ref) return -1;
    // Pointer slots side by side are read as one array, not through the
    // descriptor's record of every slot.
    if (const u8 *dense = dense_slots(list, ref)) {
        for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
            void *el;
            memcpy(&el, dense + i * sizeof el, sizeof el);
            if (!ZEXobject_in_use(el)) return static_cast<int>(i);
        }
        return -1;
    }
    for (uint32_t i = 0; i < ref->obj_cnt; ++i)
        if (!active_slot(list, ref, i)) return static_cast<int>(i);
    return -1;
}

int ZEXobject_SORTED_LIST_insert_fast(void *list, const char *name, void *, ZEXobject_error_description *) {
    return zex::boundary(__func__, -1, [&]() -> int {
        const ZEXobject_ref_t *ref = list_ref(list, "ZEXobject_SORTED_LIST_insert_fast");
        if (!ref || !name) return -1;
        const SortedPlace at = place_of(list, ref, name, true);
        const int32_t n = at.n, pos = at.pos;
        if (n >= static_cast<int32_t>(ref->obj_cnt)) return -1;
        if (pos < n) {
            Sorted s(list, ref);
            if (!s.rotate_pointers(static_cast<uint32_t>(pos), static_cast<uint32_t>(n))) {
                // Slots pos..n move one place up; the free record of slot n opens at pos.
                std::vector<uint32_t> order;
                order.push_back(static_cast<uint32_t>(n));
                for (int32_t i = pos; i < n; ++i) order.push_back(static_cast<uint32_t>(i));
                s.permute(order, static_cast<uint32_t>(pos));
            }
        }
        sorted_opened(list, ref, pos, n);
        if (ref->compare) {
            LastPlace &last = zex::pinned(t_last_place);
            last.inserted_into = list;
            last.after_inserted = pos + 1;
            // The kept name and probe served this insert. The search that
            // follows is a load's for its next name, which the slot after this
            // one answers: it needs no compare of the texts first.
            last.list = nullptr;
        }
        return pos;
    });
}

int ZEXobject_list_sort(void *list) {
    return zex::boundary(__func__, -1, [&]() -> int {
        const ZEXobject_ref_t *ref = list_ref(list, "ZEXobject_list_sort");
        if (!ref) return -1;
        Sorted s(list, ref);
        const uint32_t cnt = ref->obj_cnt;
        std::vector<uint32_t> used, idle, empty;
        for (uint32_t i = 0; i < cnt; ++i) {
            void *el = slot_get(list, ref, i);
            (ZEXobject_in_use(el) ? used : el ? idle : empty).push_back(i);
        }
        if (ref->compare) {
            std::stable_sort(used.begin(), used.end(), [&](uint32_t x, uint32_t y) {
                return ref->compare(slot_get(list, ref, x), slot_get(list, ref, y)) < 0;
            });
        } else {
            std::vector<std::string> names(cnt);
            for (uint32_t i : used) names[i] = element_name(ref, slot_get(list, ref, i));
            std::stable_sort(used.begin(), used.end(), [&](uint32_t x, uint32_t y) { return names[x] < names[y]; });
        }
        used.insert(used.end(), idle.begin(), idle.end());
        used.insert(used.end(), empty.begin(), empty.end());
        bool moved = false;
        for (uint32_t j = 0; j < cnt && !moved; ++j) moved = used[j] != j;
        if (moved) {
            s.permute(used, 0);
            sorted_reordered(list);
        }
        return 0;
    });
}

}  // extern "C"
