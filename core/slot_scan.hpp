// Scans of the pointer slots of a list for the ones that hold a record.
// Most slot arrays a load or a create walks hold few records (an
// interface's address slots, the port slots of units a board lacks, the
// free tail of a list), so the slots are tested eight words at a time and
// only a group holding a record is read slot by slot.
//
// The slots are read one by one through `slot(i)`, never through a
// reference to their array: the arrays lie unaligned in packed records,
// and a reference to one (or a range loop over it) binds to a copy of the
// whole array.
#ifndef ZEX_CORE_SLOT_SCAN_HPP
#define ZEX_CORE_SLOT_SCAN_HPP

#include <cstddef>
#include <cstdint>

namespace zex::core {

// The first of the n slots at or after `from` that holds a record, or n.
template <typename Slot>
inline size_t next_set(size_t n, size_t from, Slot slot) {
    constexpr size_t kGroup = 8;
    size_t i = from;
    for (; i < n && i % kGroup; ++i)
        if (slot(i)) return i;
    for (; i + kGroup <= n; i += kGroup) {
        uintptr_t any = 0;
        for (size_t j = 0; j < kGroup; ++j) any |= reinterpret_cast<uintptr_t>(slot(i + j));
        if (any) break;
    }
    for (; i < n; ++i)
        if (slot(i)) return i;
    return n;
}

// The slot count of a list record's `element` array.
template <typename List>
inline constexpr size_t slot_count = sizeof(List::element) / sizeof(List::element[0]);

// The first slot of the list record at or after `from` that holds a record,
// or its slot count.
template <typename List>
inline size_t next_slot_set(const List &l, size_t from) {
    return next_set(slot_count<List>, from, [&l](size_t i) { return l.element[i]; });
}

// Whether any slot of the list record holds a record.
template <typename List>
inline bool any_slot_set(const List &l) {
    return next_slot_set(l, 0) < slot_count<List>;
}

// The n slots of a pointer array in slot order, for a range loop: each is
// read in place through `slot(i)`. With kSetOnly the slots that hold no
// record are passed over, eight at a time as next_set passes them.
template <bool kSetOnly, typename Slot>
class SlotRange {
public:
    constexpr SlotRange(size_t n, Slot slot) : n_(n), slot_(slot) {}

    class Iterator {
    public:
        constexpr Iterator(const SlotRange *range, size_t i) : range_(range), i_(i) {}
        auto operator*() const { return range_->slot_(i_); }
        Iterator &operator++() {
            i_ = range_->first_from(i_ + 1);
            return *this;
        }
        bool operator==(const Iterator &other) const { return i_ == other.i_; }
        // The slot's index.
        size_t index() const { return i_; }

    private:
        const SlotRange *range_;
        size_t i_;
    };

    Iterator begin() const { return {this, first_from(0)}; }
    Iterator end() const { return {this, n_}; }

private:
    size_t first_from(size_t i) const {
        if constexpr (kSetOnly) return next_set(n_, i, slot_);
        else return i;
    }

    size_t n_;
    Slot slot_;
};

// Every one of the n slots that `slot(i)` reads, empty or not.
template <typename Slot>
inline SlotRange<false, Slot> slots(size_t n, Slot slot) {
    return {n, slot};
}

// The slots of the n that hold a record.
template <typename Slot>
inline SlotRange<true, Slot> set_slots(size_t n, Slot slot) {
    return {n, slot};
}

// Every slot of a list record's `element` array.
template <typename List>
inline auto slots(const List &l) {
    return slots(slot_count<List>, [&l](size_t i) { return l.element[i]; });
}

// The slots of a list record's `element` array that hold a record.
template <typename List>
inline auto set_slots(const List &l) {
    return set_slots(slot_count<List>, [&l](size_t i) { return l.element[i]; });
}

}  // namespace zex::core

#endif
