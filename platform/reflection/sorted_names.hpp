// Searches of sorted lists by name, and the index kept beside each list that
// answers them without printing the name of every element probed.
//
// A sorted list keeps its elements in use packed from slot 0 in name order
// (or in the order of its compare callback). A search is a binary search over
// those slots; printing an element's name (an interface name from its
// descriptor, say) is what it costs. The index keeps, per list, the name
// printed for each slot and the count of elements in use, so that a search
// prints the names of two slots at most: the neighbours of the place found,
// which confirm it against the list as it stands. A sorted insert moves the
// kept names with the slots and keeps the name it placed for the new one
// (printed where it confirms a place, as any name not trusted); whatever else
// writes the list (a copy of the root, a clear, a byte-order swap, an element
// reset) is met there: a kept name that no longer matches sends the search
// back to the names themselves and the index learns them again. While the
// kept names of every slot in use are known to lie in order (each learnt name
// and each insert is compared with its neighbours' kept names), a search
// first tries the slot after the element placed last: a load inserts and
// finds names in runs, each after the one before, and the two kept names
// around that slot decide the place as the binary search over them would.
// Once the kept names have not changed for a while (a second load finding the
// elements a first one made, say), a table from those names to their slots
// answers a name found without the binary search.
#ifndef ZEX_PLATFORM_REFLECTION_SORTED_NAMES_HPP
#define ZEX_PLATFORM_REFLECTION_SORTED_NAMES_HPP

#include <cstdint>
#include <string_view>

#include "internal.hpp"

namespace zex::refl {

// Where a name falls among the n elements in use: pos is the first slot that
// does not order before it; found when that slot bears the name.
struct SortedPlace {
    int32_t n = 0;
    int32_t pos = 0;
    bool found = false;
};

// A binary search that has nothing to read ahead.
struct NoLookAhead {
    void operator()(int32_t) const {}
};

// The binary search every sorted-list search runs: order(i) answers the
// order of slot i against the name (negative: the slot comes first). A load
// reads a saved list in the list's own order, so a name comes after the last
// element far more often than not: one compare answers it. ahead(i) is told
// of the two slots the next probe may read before each probe is made, so
// that their memory is on its way while the probe waits for its own; it
// changes no probe.
template <typename Order, typename Ahead = NoLookAhead>
SortedPlace sorted_place_by(int32_t n, Order order, Ahead ahead = {}) {
    SortedPlace p;
    p.n = n;
    if (n > 0 && order(n - 1) < 0) {
        p.pos = n;
        return p;
    }
    int32_t lo = 0, hi = n;
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        ahead((lo + mid) / 2);
        ahead((mid + 1 + hi) / 2);
        if (order(mid) < 0) lo = mid + 1; else hi = mid;
    }
    p.pos = lo;
    p.found = lo < n && order(lo) == 0;
    return p;
}

// The elements in use of a sorted list, found by a binary search over the
// slots (in-use elements are packed from slot 0).
int32_t sorted_used(const void *list, const ZEXobject_ref_t *ref);

// The place of a name in a list ordered by name (no compare callback),
// through the list's index: the answer of sorted_place_plain whenever the
// elements in use lie packed and in order, as the list functions keep them
// (a copy of such a list is one too). On a list out of order the plain
// search's answer is only as good as its probes: the index then answers it
// too unless a kept name it passed on the way is stale.
SortedPlace sorted_place(const void *list, const ZEXobject_ref_t *ref, const char *name);
// The same read from the names of the elements alone.
SortedPlace sorted_place_plain(const void *list, const ZEXobject_ref_t *ref, const char *name);

// The count of elements in use, kept by the list's index where it has one
// (lists with a compare callback too); the answer of sorted_used.
int32_t sorted_used_kept(const void *list, const ZEXobject_ref_t *ref);

// Lists with fewer elements in use than this are searched without an index:
// a few probes answer them, and the lists inside elements that come and go
// would only churn the indexes kept.
int32_t &sorted_index_floor();

// A sorted insert opened slot pos among n elements in use: slots pos..n-1
// moved one place up.
void sorted_opened(const void *list, const ZEXobject_ref_t *ref, int32_t pos, int32_t n);
// The slots of the list were put in another order (a re-sort).
void sorted_reordered(const void *list);
// A load under way on this thread (ZEXobject_json_parse; nested ones share
// the outermost). While it lasts, a name kept from a finished element
// confirms a search's place without printing the element's name again from
// its record: the parser writes what the file gives to the element it fills
// and a create callback the element it creates, so an element keeps its name
// until the load ends once its create returned and the parser is not
// filling it, unless its slot gets another record (which the index sees).
// The load counts the elements the parser finished (its steps); a name
// printed in a step in which the list got a new element, or the parser
// began one of its elements, is confirmed by printing as outside a load,
// and the name the parser leaves an element with is kept when it finishes.
class SortedLoad {
public:
    SortedLoad();
    ~SortedLoad();
    SortedLoad(const SortedLoad &) = delete;
    SortedLoad &operator=(const SortedLoad &) = delete;
};
// Whether a load is under way on this thread.
bool sorted_load_under_way();
// Records were cleared (ZEXobject_clear): the names the load under way
// trusts are confirmed from the records again, as the lists they were kept
// from may have gone and others been made at their addresses.
void sorted_records_cleared();
// The parser begins to fill the element of slot idx (created or found), and
// finished it (its name and every attribute and child the file gives it).
void sorted_element_filling(const void *list, const ZEXobject_ref_t *ref, int32_t idx);
void sorted_element_filled(const void *list, const ZEXobject_ref_t *ref, int32_t idx);
// The descriptor's tables were released: the indexes of its lists, which
// know its slot layout, go.
void sorted_descriptor_cleared(const ZEXobject_ref_t *ref);

}  // namespace zex::refl

#endif
