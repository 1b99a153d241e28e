// What the reader works out once per element type during a load, where it
// used to work it out again for every element of a list: the type's initial
// record, the attribute records its entries' keys name, and the bytes that
// an entry leaves at their initial value.
#ifndef ZEX_PLATFORM_REFLECTION_ELEMENT_PLANS_HPP
#define ZEX_PLATFORM_REFLECTION_ELEMENT_PLANS_HPP

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "internal.hpp"

namespace zex::refl {

// The bytes of the keyed attributes of a node type whose flag in absent is
// set (one flag per attribute record; null: every keyed attribute), as runs
// of adjacent or overlapping fields ascending by offset, apart. Copying these
// runs from the initial record writes what copying each such field from it
// writes, in any order: every copy writes the initial record's own bytes.
std::vector<Meta::Run> keyed_field_runs(const ZEXobject_ref_t *ref, const u8 *absent);

// The record of slot idx of a list as the reader reads it. Where every
// slot's record is the first's but for its offset (see Meta::alike_slots),
// the first's, which a load of thousands of elements keeps in cache where
// each slot's own record is a miss, with the slot's offset worked out from
// the stride; else the slot's own. rec's offset is not the slot's: offset is.
struct SlotRecord {
    const ZEXobject_obj_t *rec;
    uint32_t offset;
};
inline SlotRecord slot_record(const ZEXobject_ref_t *ref, const Meta &m, uint32_t idx) {
    if (m.alike_slots) return {&ref->obj[0], ref->obj[0].offset + idx * m.stride};
    return {&ref->obj[idx], ref->obj[idx].offset};
}
// slot_get's answer for the slot at that offset.
inline void *slot_at(const void *list, const ZEXobject_ref_t *ref, uint32_t offset) {
    const u8 *p = bytes(list) + offset;
    if (is_plist(ref)) {
        void *e;
        memcpy(&e, p, sizeof e);
        return e;
    }
    return const_cast<u8 *>(p);
}

// The plans of one load (one parser): an entry per element type met.
class ElementPlans {
public:
    struct Plan {
        const ZEXobject_ref_t *ref = nullptr;
        bool have_init = false;
        const void *init = nullptr;  // initial_record's answer
        // The attribute record attr_find answered for the key at each
        // member position of the last entry (kNone: none); the same key
        // text gets the same answer, so one compare confirms it.
        std::vector<uint32_t> found;
        // The attribute records an entry listed (attr_at's answers, in the
        // entry's order) and the runs worked out for them: a few such sets,
        // as a list's entries may alternate between them (with a VRF, without).
        struct Runs {
            std::vector<uint32_t> listed;
            std::vector<Meta::Run> runs;
        };
        std::vector<Runs> kept;
        size_t next_kept = 0;
        size_t last_kept = 0;  // the set answered last, tried first
    };
    static constexpr uint32_t kNone = UINT32_MAX;
    static constexpr size_t kKeptRuns = 4;

    // A list's elements come one after the other: the type met last answers
    // without a look at the others.
    Plan &of(const ZEXobject_ref_t *ref) { return last_ && last_->ref == ref ? *last_ : other(ref); }
    // The initial record of the slot's type, asked of initial_record once.
    const void *initial(Plan &p, ZEXobject_default_get_fn default_get) {
        return p.have_init ? p.init : first_initial(p, default_get);
    }
    // attr_find's answer for the key of member position pos.
    const ZEXobject_attr_t *attr_at(Plan &p, uint32_t pos, const char *key);
    // The runs of the keyed fields that an entry listing these attribute
    // records (attr_at's answers) leaves out: every record of a listed key
    // counts as listed. The same records listed give the same runs.
    const std::vector<Meta::Run> &runs(Plan &p, const std::vector<uint32_t> &listed);

private:
    Plan &other(const ZEXobject_ref_t *ref);
    const void *first_initial(Plan &p, ZEXobject_default_get_fn default_get);
    Plan *last_ = nullptr;
    // A load fills the elements of a list one after the other, and those of
    // the lists inside them in between: the last few types answer first.
    static constexpr size_t kRecent = 4;
    Plan *recent_[kRecent] = {};
    size_t next_ = 0;
    std::unordered_map<const ZEXobject_ref_t *, std::unique_ptr<Plan>> all_;
    std::vector<u8> absent_;
};

}  // namespace zex::refl

#endif
