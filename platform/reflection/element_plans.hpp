// What the reader works out once per element type during a load, where it
// used to work it out again for every element of a list: the type's initial
// record, the records its entries' keys name, and the bytes that an entry
// leaves at their initial value.
#ifndef ZEX_PLATFORM_REFLECTION_ELEMENT_PLANS_HPP
#define ZEX_PLATFORM_REFLECTION_ELEMENT_PLANS_HPP

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "hash_index.hpp"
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

// What a member's key names in a map: an attribute record, a child record
// or nothing (an unknown key), by index into the descriptor's table.
struct MemberRec {
    enum Kind : uint8_t { kNone, kAttr, kChild };
    Kind kind = kNone;
    uint32_t idx = 0;
};
// The record the reader takes for a member of that key where the attribute
// record after the last attribute found is na and the child record after the
// last child found is nc (saved files list members in descriptor order, so
// those are tried first): attr[na] of that key, else obj[nc] of that key,
// else the child records' search, else the attribute records' search.
MemberRec member_record(const ZEXobject_ref_t *ref, const char *key, uint32_t na, uint32_t nc);

// A set of attribute records of one node type, as bits by record index.
struct Listed {
    uint64_t low = 0;            // records 0 to 63
    std::vector<uint64_t> high;  // records 64 on, 64 a word; its last word is never 0
    void add(uint32_t at) {
        if (at < 64) {
            low |= uint64_t{1} << at;
            return;
        }
        const size_t w = (at - 64) / 64;
        if (w >= high.size()) high.resize(w + 1, 0);
        high[w] |= uint64_t{1} << ((at - 64) % 64);
    }
    bool has(uint32_t at) const {
        if (at < 64) return (low >> at) & 1;
        const size_t w = (at - 64) / 64;
        return w < high.size() && ((high[w] >> ((at - 64) % 64)) & 1);
    }
    void clear() {
        low = 0;
        high.clear();
    }
    bool operator==(const Listed &o) const { return low == o.low && high == o.high; }
};

// Whether a load takes its shortcuts: the member records of an element from
// the element of its type set up before it, where their keys are the same,
// and a list's search through its name index where the list is searched by
// name (on unless a test compares with the plain path: the lookups member by
// member, the framework's public search).
bool &load_shortcuts();

// The plans of one load (one parser): an entry per element type met.
class ElementPlans {
public:
    static constexpr uint32_t kNone = UINT32_MAX;
    // What the member at one position of the last entry found: the record
    // member_record answered for its key and the state (na, nc) it was asked
    // in, attr_find's answer for the key (kNone: none) and the handler of an
    // attribute record. The same key text in the same state gets the same
    // answers, so one compare confirms; the very text it was found for (a
    // parse may give the keys of a list's elements one text) needs none.
    struct Member {
        const char *key = nullptr;
        uint32_t na = kNone, nc = kNone;
        MemberRec rec;
        uint32_t listed = kNone;
        const TypeHandler *handler = nullptr;  // an attribute's handler_for answer, null for none
    };
    // The record of the member at one position of an element, with its key.
    struct Resolved {
        const char *key;
        MemberRec rec;
        const TypeHandler *handler;
    };
    struct Plan {
        const ZEXobject_ref_t *ref = nullptr;
        bool have_init = false;
        const void *init = nullptr;  // initial_record's answer
        std::vector<Member> members;
        // The records of the members of the element of this type set up
        // last, by position, and the attribute records its keys listed. A
        // type keeps its own: the elements of a list alternate with those of
        // the lists inside them (an interface, its address, the next one).
        std::vector<Resolved> resolved;
        Listed listed;
        // The attribute records an entry listed and the runs worked out for
        // them: a few such sets, as a list's entries may alternate between
        // them (with a VRF, without).
        struct Runs {
            Listed listed;
            std::vector<Meta::Run> runs;
        };
        std::vector<Runs> kept;
        size_t next_kept = 0;
        size_t last_kept = 0;  // the set answered last, tried first
    };
    static constexpr size_t kKeptRuns = 4;

    // A list's elements come one after the other, or in turn with the
    // elements of a list inside each: the two types met last answer without
    // a look at the others.
    Plan &of(const ZEXobject_ref_t *ref) {
        if (last_ && last_->ref == ref) return *last_;
        if (before_ && before_->ref == ref) {
            std::swap(last_, before_);
            return *last_;
        }
        return other(ref);
    }
    // The initial record of the slot's type, asked of initial_record once.
    const void *initial(Plan &p, ZEXobject_default_get_fn default_get) {
        return p.have_init ? p.init : first_initial(p, default_get);
    }
    // member_record's answer for the key of member position pos in state
    // (na, nc), and attr_find's answer for it in listed. The key's text
    // stays as it is while the plans live (a parsed tree's key does).
    const Member &member_at(Plan &p, uint32_t pos, const char *key, uint32_t na, uint32_t nc) {
        if (pos < p.members.size()) {
            const Member &m = p.members[pos];
            if (m.na == na && m.nc == nc &&
                (m.key == key || (m.rec.kind != MemberRec::kNone && !strcmp(rec_key(p.ref, m.rec), key))))
                return m;
        }
        return first_member(p, pos, key, na, nc);
    }
    // Forgets the keys of the elements resolved last, whose texts the
    // caller gives back: each type is left as after an element without
    // members, and its next element with some is resolved afresh. (A key
    // found is kept by its address only, which no later text has.)
    void forget_keys() {
        for (auto &entry : all_) {
            entry.second->resolved.clear();
            entry.second->listed.clear();
        }
    }
    // The runs of the keyed fields that an entry listing these attribute
    // records leaves out: every record of a listed key counts as listed.
    // The same records listed give the same runs.
    const std::vector<Meta::Run> &runs(Plan &p, const Listed &listed) {
        if (p.last_kept < p.kept.size() && p.kept[p.last_kept].listed == listed) return p.kept[p.last_kept].runs;
        return other_runs(p, listed);
    }

private:
    // The key text that a record's search compares: "" for a record without one.
    static const char *rec_key(const ZEXobject_ref_t *ref, MemberRec r) {
        const char *k = r.kind == MemberRec::kAttr ? ref->attr[r.idx].key : ref->obj[r.idx].key;
        return k ? k : "";
    }
    Plan &other(const ZEXobject_ref_t *ref);
    const void *first_initial(Plan &p, ZEXobject_default_get_fn default_get);
    const std::vector<Meta::Run> &other_runs(Plan &p, const Listed &listed);
    const Member &first_member(Plan &p, uint32_t pos, const char *key, uint32_t na, uint32_t nc);
    Plan *last_ = nullptr, *before_ = nullptr;  // the type met last, the one met before it
    // A load fills the elements of a list one after the other, and those of
    // the lists inside them in between: the last few types answer first.
    static constexpr size_t kRecent = 4;
    Plan *recent_[kRecent] = {};
    size_t next_ = 0;
    zex::HashIndex<const ZEXobject_ref_t *, std::unique_ptr<Plan>> all_;
    std::vector<u8> absent_;
};

}  // namespace zex::refl

#endif
