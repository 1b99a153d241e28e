// Scans of the pointer slots of a list for the ones that hold a record.
// Most slot arrays a load or a create walks hold few records (an
// interface's address slots, the port slots of units a board lacks, the
// free tail of a list), so the slots are tested eight words at a time and
// only a group holding a record is read slot by slot.
#ifndef ZEX_CORE_SLOT_SCAN_HPP
#define ZEX_CORE_SLOT_SCAN_HPP

#include <cstddef>
#include <cstdint>

namespace zex::core {

// The first slot at or after `from` that holds a record, or N.
template <typename T, size_t N>
inline size_t next_set(T *const (&slots)[N], size_t from) {
    constexpr size_t kGroup = 8;
    size_t i = from;
    for (; i < N && i % kGroup; ++i)
        if (slots[i]) return i;
    for (; i + kGroup <= N; i += kGroup) {
        uintptr_t any = 0;
        for (size_t j = 0; j < kGroup; ++j) any |= reinterpret_cast<uintptr_t>(slots[i + j]);
        if (any) break;
    }
    for (; i < N; ++i)
        if (slots[i]) return i;
    return N;
}

// Whether any slot holds a record.
template <typename T, size_t N>
inline bool any_set(T *const (&slots)[N]) {
    return next_set(slots, 0) < N;
}

}  // namespace zex::core

#endif
