// List walks, sorted lists and their re-sort.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "internal.hpp"
#include "lists.hpp"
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

// ---- a sorted list filled out of its order within a load ------------------------

// A load that fills a list ordered by a compare callback in another order
// than the list's opens a slot in the middle at every element, moving every
// slot after it: the 11,000 static routes in the file's reverse order move
// some 60 million pointers. From the first element that falls before others
// in a list of some thousands, the list is held instead: the elements it
// gets are appended behind those it has, in slots that stay theirs for the
// rest of the fill, and their order is kept beside the list, as the slots
// in blocks of a few hundred: an element goes into its block, which splits
// when it grows too long. The order answers the list's searches, and the
// list is sorted into it once, when the load ends or when something walks
// or sorts the list first. It is the order the inserts would have given:
// the compare callback's, an element placed at the first element that does
// not order before its name (before the elements it equals). An element is
// placed by a probe that bears its name, as an insert places it, and
// compared by that probe until the parser has filled it; where the file then
// renames it, the list is sorted there and the load's later elements of that
// list are inserted (the places of inserts into a list out of order are those
// of their binary searches and their shortcuts, which the blocks do not
// repeat). Only lists that the framework searches (no search callback),
// whose pointer slots lie side by side, are held. The slot that a search
// answers for a held list is the element's slot, until the sort moves it.
class Held {
public:
    Held(void *list, const ZEXobject_ref_t *ref, uint32_t n)
        : list_(list), ref_(ref), dense_(const_cast<u8 *>(dense_slots(list, ref))), n_(n) {
        for (uint32_t i = 0; i < n; i += kBlock) {
            std::vector<uint32_t> &b = blocks_.emplace_back();
            b.reserve(2 * kBlock + 1);
            for (uint32_t j = i; j < std::min(n, i + kBlock); ++j) b.push_back(j);
        }
        // Room for the sort of the whole list, which takes none itself.
        order_.resize(ref->obj_cnt);
        moved_.resize(ref->obj_cnt);
    }
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;

    const void *list() const { return list_; }
    uint32_t count() const { return n_; }
    bool open() const { return open_ != kNone; }

    // Whether the slots still say what the list held: n elements in use from
    // slot 0 and none after them. A clear of the list (or of a node around
    // it) meanwhile leaves other slots.
    bool holds() const {
        if (n_ > 0 && !ZEXobject_in_use(dense_element(dense_, n_ - 1))) return false;
        return n_ == ref_->obj_cnt || !ZEXobject_in_use(dense_element(dense_, n_));
    }

    // Whether the name is the one searched last, the list unchanged since.
    bool searched(const char *name) const { return searched_changes_ == changes_ && searched_ == name; }
    // A buffer for the next probe, of the size of the last ones.
    std::vector<u8> &spare() { return spare_; }
    // The name searched next, with its probe (swapped with the last one's).
    void search(const char *name, std::vector<u8> &probe) {
        searched_.assign(name);
        searched_probe_.swap(probe);
        searched_changes_ = changes_;
        found_known_ = false;
    }

    // The slot of the element that the key of the name searched falls on,
    // -1: none.
    int32_t find() {
        if (!found_known_) {
            at_ = place();
            found_known_ = true;
        }
        return at_.found ? static_cast<int32_t>(blocks_[at_.block][at_.at]) : -1;
    }

    // Appends the element of the name searched at slot n (the list has room).
    uint32_t append() {
        open_ = kNone;
        find();
        if (blocks_.empty()) blocks_.emplace_back().reserve(2 * kBlock + 1);
        const size_t bi = at_.block;
        // Room for the block's element was kept when the block was made.
        blocks_[bi].insert(blocks_[bi].begin() + static_cast<std::ptrdiff_t>(at_.at), n_);
        open_probe_.swap(searched_probe_);
        open_ = n_;
        open_at_ = at_;
        ++changes_;
        if (blocks_[bi].size() > 2 * kBlock) {
            // The block's upper half becomes a block of its own; without the
            // memory for it, the longer block serves as well.
            zex::or_instead(
                [&] {
                    std::vector<uint32_t> upper(blocks_[bi].begin() + kBlock, blocks_[bi].end());
                    upper.reserve(2 * kBlock + 1);
                    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(bi) + 1, std::move(upper));
                    blocks_[bi].resize(kBlock);
                    if (open_at_.at >= kBlock) {
                        ++open_at_.block;
                        open_at_.at -= kBlock;
                    }
                },
                [] {});
        }
        return n_++;
    }

    // The parser filled the element of slot idx: false when its key is no
    // longer the one it was placed by.
    bool filled(uint32_t idx) {
        if (idx != open_) return true;
        const bool same = ref_->compare(dense_element(dense_, idx), open_probe_.data()) == 0;
        if (same) open_ = kNone;
        return same;
    }

    // The parser gives back the element it has just created.
    void dropping(uint32_t idx) {
        if (idx != open_) return;
        std::vector<uint32_t> &b = blocks_[open_at_.block];
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(open_at_.at));
        if (b.empty()) blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(open_at_.block));
        open_ = kNone;
        ++changes_;
        --n_;
    }

    // Puts the slots in use in the order kept. It takes no memory: the room
    // was taken when the list was held.
    void sort() noexcept {
        size_t k = 0;
        for (const std::vector<uint32_t> &b : blocks_)
            for (const uint32_t o : b) order_[k++] = o;
        for (size_t j = 0; j < k; ++j) moved_[j] = dense_element(dense_, order_[j]);
        bool moved = false;
        for (uint32_t j = 0; j < n_; ++j) {
            if (order_[j] == j) continue;
            memcpy(dense_ + static_cast<size_t>(j) * sizeof(void *), &moved_[j], sizeof(void *));
            moved = true;
        }
        open_ = kNone;
        ++changes_;
        if (moved) sorted_reordered(list_);
    }

private:
    static constexpr uint32_t kNone = 0xffffffffu;
    static constexpr size_t kBlock = 256;
    // Where a name falls in the order: the block and the place in it of the
    // first element that does not order before it.
    struct Place {
        size_t block = 0;
        size_t at = 0;
        bool found = false;
    };
    // The element of a slot as the order reads it: the element still being
    // filled by its probe.
    const void *element(uint32_t s) const { return s == open_ ? open_probe_.data() : dense_element(dense_, s); }
    int order(uint32_t s) const { return ref_->compare(element(s), searched_probe_.data()); }
    // The first block whose last element does not order before the name,
    // then the place in it; after the last element, the end of the last
    // block. A name after the last one (a run in the list's order) is
    // answered by its one compare.
    Place place() const {
        Place p;
        size_t lo = 0, hi = blocks_.size();
        if (hi && order(blocks_.back().back()) < 0) {
            lo = hi;
        } else {
            while (lo < hi) {
                const size_t mid = (lo + hi) / 2;
                if (order(blocks_[mid].back()) < 0) lo = mid + 1; else hi = mid;
            }
        }
        if (lo == blocks_.size()) {
            p.block = lo ? lo - 1 : 0;
            p.at = lo ? blocks_[lo - 1].size() : 0;
            return p;
        }
        const std::vector<uint32_t> &b = blocks_[lo];
        const SortedPlace in = sorted_place_by(static_cast<int32_t>(b.size()), [&](int32_t i) { return order(b[static_cast<size_t>(i)]); });
        p.block = lo;
        p.at = static_cast<size_t>(in.pos);
        p.found = in.found;
        return p;
    }

    void *list_;
    const ZEXobject_ref_t *ref_;
    u8 *dense_;
    uint32_t n_;  // elements in use
    std::vector<std::vector<uint32_t>> blocks_;  // the slots in use, in the list's order
    uint32_t open_ = kNone;  // the slot appended last, until the parser filled it
    Place open_at_;          // its place in the blocks
    std::vector<u8> open_probe_;  // its probe
    uint64_t changes_ = 0;        // appends, elements given back and sorts
    // The name searched last, its probe and place, and whether the place is
    // known (a create searches its name and then inserts it).
    std::string searched_;
    std::vector<u8> searched_probe_;
    std::vector<u8> spare_;
    uint64_t searched_changes_ = ~uint64_t{0};
    Place at_;
    bool found_known_ = false;
    std::vector<uint32_t> order_;  // room for the sort
    std::vector<void *> moved_;
};

// The lists the load under way on this thread holds, and those a rename
// returned to inserts for the rest of it.
struct HeldLists {
    std::vector<std::unique_ptr<Held>> held;
    std::vector<const void *> inserting;
};
thread_local HeldLists t_held;
// The count of lists held on this thread: most searches, inserts and walks
// of a load meet none, told by this word alone (the lists' own state has a
// constructor, which every naming of it calls through).
constinit thread_local uint32_t t_held_count = 0;
// Whether a list of the load under way went back to inserts.
constinit thread_local bool t_held_renamed = false;
bool none_held() { return zex::pinned(t_held_count) == 0; }

Held *held_of(const void *list) {
    for (const auto &h : zex::pinned(t_held).held)
        if (h->list() == list) return h.get();
    return nullptr;
}

// The last places kept for the list go: its slots moved.
void forget_places(const void *list) {
    LastPlace &last = zex::pinned(t_last_place);
    if (last.list == list) last.list = nullptr;
    if (last.inserted_into == list) last.inserted_into = nullptr;
}

// The list is no longer held: sorted first unless its slots were written
// behind it.
void release(const void *list, bool sort) noexcept {
    auto &v = zex::pinned(t_held).held;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if ((*it)->list() != list) continue;
        if (sort && (*it)->holds()) (*it)->sort();
        forget_places(list);
        v.erase(it);
        t_held_count = static_cast<uint32_t>(v.size());
        return;
    }
}

// A held list that something reads by its slots is sorted first; an
// element the parser is still filling keeps its slot.
void sort_before_read(const void *list) {
    if (none_held()) return;
    if (Held *h = held_of(list); h && !h->open()) release(list, true);
}

// Whether a list that an insert would open in the middle is held instead.
// A load holds a few lists at a time: each search and insert of a list
// looks them over.
bool may_hold(const void *list, const ZEXobject_ref_t *ref, int32_t n) {
    constexpr size_t kHeldAtOnce = 16;
    if (!ref->compare || ref->search || n < held_floor() || !sorted_load_under_way() || !dense_slots(list, ref))
        return false;
    if (zex::pinned(t_held).held.size() >= kHeldAtOnce) return false;
    const auto &in = zex::pinned(t_held).inserting;
    return std::find(in.begin(), in.end(), list) == in.end();
}

// The insert into a held list (or one held now): the slot appended, -1 when
// the list is full, -2 when it is inserted as any other.
int held_insert(void *list, const ZEXobject_ref_t *ref, const char *name, Held *h) {
    if (!h->holds()) {
        release(list, false);
        return -2;
    }
    if (h->count() >= ref->obj_cnt) return -1;
    if (!h->searched(name)) {
        Sorted s(list, ref);
        s.probe.swap(h->spare());
        if (!s.make_probe(name)) {
            release(list, true);
            return -2;
        }
        h->search(name, s.probe);
        s.probe.swap(h->spare());
    }
    const uint32_t n = h->count();
    const uint32_t at = h->append();
    // The name index counts the element, at the end of the slots in use.
    sorted_opened(list, ref, static_cast<int32_t>(at), static_cast<int32_t>(n));
    return static_cast<int>(at);
}

// The place of the name in a list with a compare callback (see Sorted::place).
__attribute__((noinline)) SortedPlace compare_place(const void *list, const ZEXobject_ref_t *ref, const char *name,
                                                    bool refuse_full) {
    return Sorted(list, ref).place(name, refuse_full);
}

// The search of a held list: the slot of the element found, else the end of
// the slots in use.
__attribute__((noinline)) SortedPlace held_place(const void *list, const ZEXobject_ref_t *ref, const char *name, Held &h) {
    SortedPlace at;
    at.n = at.pos = static_cast<int32_t>(h.count());
    if (!h.searched(name)) {
        Sorted s(list, ref);
        s.probe.swap(h.spare());
        if (!s.make_probe(name)) {
            // No probe bears the name: the names of the list as sorted answer
            // (an element being filled keeps its slot: the slots as they stand).
            if (!h.open()) release(list, true);
            return compare_place(list, ref, name, false);
        }
        h.search(name, s.probe);
        s.probe.swap(h.spare());
    }
    if (const int32_t slot = h.find(); slot >= 0) {
        at.pos = slot;
        at.found = true;
    }
    return at;
}

// The place of the name in a sorted list. A list ordered by name is searched
// through its name index, without the set-up the compare callback's search
// needs: that search lies out of line, so that this one is a call on.
SortedPlace place_of(const void *list, const ZEXobject_ref_t *ref, const char *name, bool refuse_full) {
    if (!ref->compare) return sorted_place(list, ref, name);
    if (!none_held())
        if (Held *h = held_of(list)) {
            if (h->holds()) return held_place(list, ref, name, *h);
            release(list, false);
        }
    return compare_place(list, ref, name, refuse_full);
}

const ZEXobject_ref_t *list_ref(const void *list, const char *func) {
    if (!given(func, __LINE__, {{list, "list"}})) return nullptr;
    const ZEXobject_ref_t *ref = ZEXobject_ref_get(list);
    return ref && is_list(ref) && ref->obj ? ref : nullptr;
}

}  // namespace

int32_t &held_floor() {
    static int32_t floor = 2048;
    return floor;
}

void held_element_filled(const void *list, int32_t idx) {
    if (none_held()) return;
    Held *h = held_of(list);
    if (!h || h->filled(static_cast<uint32_t>(idx))) return;
    // Renamed by what the file gave it: placed where its name put it, the
    // list takes the load's later elements by inserts.
    release(list, true);
    zex::pinned(t_held).inserting.push_back(list);
    t_held_renamed = true;
}

void held_element_dropping(const void *list, int32_t idx) {
    if (none_held()) return;
    if (Held *h = held_of(list)) h->dropping(static_cast<uint32_t>(idx));
}

void held_lists_sort_all() noexcept {
    if (none_held() && !zex::pinned(t_held_renamed)) return;
    HeldLists &t = zex::pinned(t_held);
    for (const auto &h : t.held) {
        if (h->holds()) h->sort();
        forget_places(h->list());
    }
    t.held.clear();
    t.inserting.clear();
    t_held_count = 0;
    t_held_renamed = false;
}

bool kept_in_order(const ZEXobject_ref_t *ref) {
    return !ref->search && (ref->kind == ZEXobject_kind_list_nosearch || ref->kind == ZEXobject_kind_plist_nosearch);
}

int unordered_find(const void *list, const ZEXobject_ref_t *ref, const char *name) {
    if (ref->search || ref->compare || kept_in_order(ref)) return -1;
    const u8 *dense = dense_slots(list, ref);
    const uint32_t cnt = ref->obj_cnt;
    for (uint32_t i = dense ? next_used(dense, 0, cnt) : 0; i < cnt; i = dense ? next_used(dense, i + 1, cnt) : i + 1) {
        const void *el = dense ? dense_element(dense, i) : slot_get(list, ref, i);
        if (ZEXobject_in_use(el) && !strcmp(element_name_text(ref, el), name)) return static_cast<int>(i);
    }
    return -1;
}

SortedPlace framework_place(const void *list, const char *name) {
    const ZEXobject_ref_t *ref = list_ref(list, "ZEXobject_SORTED_LIST_search_element_idx");
    if (!ref || !name) return SortedPlace{0, -1, false};
    return place_of(list, ref, name, false);
}

int settle_created(void *list, const ZEXobject_ref_t *ref, int idx) {
    const uint32_t cnt = ref->obj_cnt;
    // A list of one slot block per unit places by unit, not by name; one of
    // another kind keeps the slots its create gives.
    if (!kept_in_order(ref) || ref->unit_mode == ZEXobject_unit_mode_range || idx < 0 || static_cast<uint32_t>(idx) >= cnt)
        return idx;
    // A held list keeps its own order of the elements appended to it.
    if (ref->compare && !none_held() && held_of(list)) return idx;
    Sorted s(list, ref);
    const uint32_t i = static_cast<uint32_t>(idx);
    // Only an element appended behind the elements in use is moved: a
    // create that put it anywhere else chose its slot itself.
    if (i > 0 && !ZEXobject_in_use(s.element(i - 1))) return idx;
    if (i + 1 < cnt && ZEXobject_in_use(s.element(i + 1))) return idx;
    const void *el = s.element(i);
    const std::string name = ref->compare ? std::string() : element_name(ref, el);
    auto order = [&](int32_t j) {
        const void *other = s.element(static_cast<uint32_t>(j));
        return ref->compare ? ref->compare(other, el) : strcmp(element_name_text(ref, other), name.c_str());
    };
    // Where an insert would have opened its slot among the elements before it.
    const uint32_t pos = static_cast<uint32_t>(sorted_place_by(static_cast<int32_t>(i), order).pos);
    if (pos == i) return idx;
    if (!s.rotate_pointers(pos, i)) {
        std::vector<uint32_t> moved{i};
        for (uint32_t j = pos; j < i; ++j) moved.push_back(j);
        s.permute(moved, pos);
    }
    sorted_opened(list, ref, static_cast<int32_t>(pos), static_cast<int32_t>(i));
    return static_cast<int>(pos);
}

}  // namespace zex::refl

using namespace zex::refl;

namespace {

// Whether one more element fits the unit's share of the list (`limit` of them
// at most, and a free slot in the unit's range).
int capacity_can_add(const void *list, uint32_t limit, int32_t unit) {
    const ZEXobject_units_set one = static_cast<ZEXobject_units_set>(1u << unit);
    const ZEXobject_ref_t *ref = list_ref(list, "ZEXobject_LIST_capacity_can_add_element");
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

// The slot of the unit's element named `name`, by a walk of the unit.
int search_by_unit(const void *list, const char *name, int32_t unit) {
    const ZEXobject_units_set one = static_cast<ZEXobject_units_set>(1u << unit);
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, list, &one); !ZEXobject_LIST_it_is_end(&it); ZEXobject_LIST_it_next(&it)) {
        const It &s = it_of(&it);
        if (!strcmp(element_name_text(s.ref, ZEXobject_LIST_it_get_element(&it)), name)) return s.idx;
    }
    return -1;
}

}  // namespace

extern "C" {

// A walk that finds no memory for the list's layout (read once per
// descriptor) or its sorting ends at once, as for an empty list.
void ZEXobject_LIST_it_begin(ZEXobject_LIST_it *it, const void *list, const ZEXobject_units_set *units,
                             void *filter) {
    if (!it) return;
    It &s = it_of(it);
    s = It{list, nullptr, filter, -1, -1, 0, -1, units ? *units : ZEXOBJECT_UNITS_SET_ALL, 1, nullptr};
    const int begun = zex::boundary(__func__, -1, [&] {
        if (!list || !(s.ref = list_ref(list, "ZEXobject_LIST_it_begin"))) return 0;
        if (s.ref->compare) sort_before_read(list);
        s.dense = dense_slots(list, s.ref);
        s.end = 0;
        s.unit = -1;
        s.first = 0;
        s.last = -1;
        if (!by_unit(s.ref)) {
            unit_range(s, 0);
            s.unit = 0;
        }
        seek(s, 0);
        return 0;
    });
    if (begun != 0) ZEXobject_LIST_it_break(it);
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
    if (zex::boundary(__func__, -1, [&] { return seek(s, s.idx + 1), 0; }) != 0) ZEXobject_LIST_it_break(it);
}

void ZEXobject_LIST_it_next_unit(ZEXobject_LIST_it *it) {
    if (ZEXobject_LIST_it_is_end(it)) return;
    It &s = it_of(it);
    if (zex::boundary(__func__, -1, [&] { return seek(s, s.last + 1), 0; }) != 0) ZEXobject_LIST_it_break(it);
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
    return zex::boundary(__func__, 0, [&] { return capacity_can_add(list, limit, unit); });
}

int ZEXobject_LIST_search_element_idx_by_unit(const void *list, const char *name, int32_t unit) {
    if (!name || unit < 0 || unit > ZEXOBJECT_MAX_UNITS) return -1;
    return zex::boundary(__func__, -1, [&] { return search_by_unit(list, name, unit); });
}

int ZEXobject_LIST_find_element_idx(const void *list, const char *name, void *root, ZEXobject_error_description *err) {
    const ZEXobject_ref_t *ref = list_ref(list, __func__);
    if (!ref || !name) return -1;
    ZEXobject_error_description scratch;
    ZEXobject_error_description *e = err ? err : &scratch;
    int idx = ref->search ? ref->search(const_cast<void *>(list), name, root, e)
                          : ZEXobject_SORTED_LIST_search_element_idx(list, name, root);
    if (idx < 0 && !ref->search) idx = zex::boundary(__func__, -1, [&] { return unordered_find(list, ref, name); });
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
    return zex::boundary(__func__, -1, [&]() -> int {
        const ZEXobject_ref_t *ref = list_ref(list, "ZEXobject_SORTED_LIST_search_first_free_element_idx");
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
    });
}

int ZEXobject_SORTED_LIST_insert_fast(void *list, const char *name, void *, ZEXobject_error_description *) {
    return zex::boundary(__func__, -1, [&]() -> int {
        const ZEXobject_ref_t *ref = list_ref(list, "ZEXobject_SORTED_LIST_insert_fast");
        if (!ref || !name) return -1;
        if (ref->compare && !none_held())
            if (Held *h = held_of(list))
                if (const int at = held_insert(list, ref, name, h); at != -2) return at;
        const SortedPlace at = place_of(list, ref, name, true);
        const int32_t n = at.n, pos = at.pos;
        if (n >= static_cast<int32_t>(ref->obj_cnt)) return -1;
        if (pos < n && may_hold(list, ref, n)) {
            auto &held = zex::pinned(t_held).held;
            held.push_back(std::make_unique<Held>(list, ref, static_cast<uint32_t>(n)));
            t_held_count = static_cast<uint32_t>(held.size());
            forget_places(list);
            if (const int slot = held_insert(list, ref, name, held.back().get()); slot != -2) return slot;
        }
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
        // A sort moves the element being filled too, as it would have in a list
        // that was not held.
        if (ref->compare && !none_held()) release(list, true);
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
