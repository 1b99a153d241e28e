// Shared helpers of the reflection framework's own sources.
#ifndef ZEX_PLATFORM_REFLECTION_INTERNAL_HPP
#define ZEX_PLATFORM_REFLECTION_INTERNAL_HPP

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <cjson/cJSON.h>

#include "zero_scan.hpp"
#include "zexobject.h"

namespace zex::refl {

using u8 = uint8_t;

inline ZEXobject_header_t *hdr(void *n) { return static_cast<ZEXobject_header_t *>(n); }
inline const ZEXobject_header_t *hdr(const void *n) { return static_cast<const ZEXobject_header_t *>(n); }
inline u8 *bytes(void *p) { return static_cast<u8 *>(p); }
inline const u8 *bytes(const void *p) { return static_cast<const u8 *>(p); }

inline bool is_list(const ZEXobject_ref_t *r) { return r->kind >= ZEXobject_kind_list; }
inline bool is_plist(const ZEXobject_ref_t *r) {
    return r->kind == ZEXobject_kind_plist || r->kind == ZEXobject_kind_plist_nosearch;
}

struct ComparePlan;

// A run of offsets inside a record, read from an array that may be a larger
// record's: each value there less base, the record's own offset in it. A
// node's offsets are the same run as those of its place in the record
// around it, moved: the nodes inside a record read its arrays instead of
// holding copies, once per level, of the same runs.
template <typename T>
class BasedRange {
public:
    class iterator {
    public:
        iterator(const T *p, uint32_t base) : p_(p), base_(base) {}
        T operator*() const { return rebased(*p_, base_); }
        iterator &operator++() {
            ++p_;
            return *this;
        }
        bool operator!=(const iterator &o) const { return p_ != o.p_; }

    private:
        const T *p_;
        uint32_t base_;
    };
    BasedRange() = default;
    BasedRange(const T *first, uint32_t count, uint32_t base) : first_(first), count_(count), base_(base) {}
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    T operator[](size_t i) const { return rebased(first_[i], base_); }
    iterator begin() const { return {first_, base_}; }
    iterator end() const { return {first_ + count_, base_}; }
    // The array's own values (this range's plus base), for searches.
    const T *raw() const { return first_; }
    uint32_t base() const { return base_; }

private:
    static uint32_t rebased(uint32_t offset, uint32_t base) { return offset - base; }
    template <typename S>
    static S rebased(S s, uint32_t base) {
        s.offset -= base;
        s.list_offset -= base;
        return s;
    }
    const T *first_ = nullptr;
    uint32_t count_ = 0, base_ = 0;
};

// f(base of r): a constant 0 when it is 0 (a record of its own, what the
// walks nearly always meet), so that f's loops then subtract nothing.
template <typename T, typename F>
inline decltype(auto) with_base(const BasedRange<T> &r, F &&f) {
    return r.base() ? f(r.base()) : f(std::integral_constant<uint32_t, 0>{});
}

// What the framework derives once per descriptor.
struct Meta {
    const ZEXobject_type_record_t *type = nullptr;  // registry record of the descriptor
    uint32_t size = 0;          // record size (registry, else computed from the tables)
    uint32_t stride = 0;        // lists: element record size (inline) or 4
    // Lists: every slot's record is the first's but for its offset, which
    // steps by the stride from the first's (as the builder makes them).
    bool alike_slots = false;
    bool flat = false;          // no pointer list anywhere below: spans can be copied/compared as bytes
    // Every pointer-list slot inside the record, in runs of adjacent slots
    // ascending by offset: where the first element pointer lies, how many
    // follow it, the list node holding them and the first one's index there.
    // alike: every slot of the run has the first one's element descriptor,
    // element, which the walks then take without reading the list's
    // descriptor of each slot (a line of its own, far from the record).
    struct Slots {
        uint32_t offset;
        uint32_t count;
        uint32_t list_offset;
        uint32_t index;
        const ZEXobject_ref_t *list_ref;
        const ZEXobject_ref_t *element;
        bool alike;
        uint32_t end() const { return offset + count * sizeof(void *); }
        // The element descriptor of the list's slot i (of this run).
        const ZEXobject_ref_t *element_ref(uint32_t i) const { return alike ? element : list_ref->obj[i].ref; }
    };
    // The arrays the ranges below read: the record's own, or those of the
    // record whose facts were being worked out when this node's were (the
    // first place of this node's type there). Shared, so that they stay
    // while any node reads them, whichever descriptor is forgotten.
    struct Layout {
        std::vector<uint32_t> headers;
        std::vector<Slots> slots;
    };
    std::shared_ptr<const Layout> layout;
    // Offsets of every node header inside the record, ascending (pointer-list
    // elements are records of their own and not counted).
    BasedRange<uint32_t> headers;
    BasedRange<Slots> slots;
    // The bytes of the attributes that have a key, as runs of adjacent or
    // overlapping fields ascending by offset (maps): what a load resets to
    // the initial record in an element that its file lists no attribute of.
    struct Run {
        uint32_t offset;
        uint32_t size;
    };
    std::vector<Run> keyed_runs;
    bool always_saved = false;  // an attribute with a key is saved at its default too
    const void *initial = nullptr;  // initial record of the element type (lists) or of the node
    bool own_initial = false;       // built here (not a default_get record)
    mutable std::shared_ptr<const ComparePlan> compare_plan;  // made by the first full compare
    Meta() = default;
    Meta(const Meta &) = delete;
    Meta &operator=(const Meta &) = delete;
    ~Meta() {
        if (own_initial) free(const_cast<void *>(initial));
    }
};
// The walks alternate between a list's descriptor and its element's, and a
// load asks for them at every element: a small direct-mapped cache of the
// answers is read in line before the map is asked.
struct MetaCached {
    const ZEXobject_ref_t *ref;
    const Meta *meta;
};
constexpr size_t kMetaCache = 1024;
extern MetaCached g_meta_cache[kMetaCache];
inline size_t meta_slot(const ZEXobject_ref_t *ref) {
    return (static_cast<uint32_t>(reinterpret_cast<uintptr_t>(ref)) * 2654435761u) >> 22;
}
// meta's answer when the cache does not hold it: the map's, or a new entry.
const Meta &meta_lookup(const ZEXobject_ref_t *ref);
inline const Meta &meta(const ZEXobject_ref_t *ref) {
    const MetaCached &c = g_meta_cache[meta_slot(ref)];
    return c.ref == ref ? *c.meta : meta_lookup(ref);
}
// Where load fills a map's child of that record offset: its own offset, or
// the offset of the child that its declaration fills it before. Children
// sort by (position, not moved), so a moved child comes first at its place.
uint64_t fill_position(const ZEXobject_ref_t *ref, uint32_t offset);
void meta_forget(const ZEXobject_ref_t *ref);
// The initial record of a node type: the record its init writes without a
// parent, with the in-use bit cleared; null when the type is unknown.
const void *initial_record(const ZEXobject_ref_t *ref, ZEXobject_default_get_fn default_get);

// Slot access of a list node.
inline void *slot_get(const void *list, const ZEXobject_ref_t *ref, uint32_t i) {
    const ZEXobject_obj_t &o = ref->obj[i];
    const u8 *p = bytes(list) + o.offset;
    if (is_plist(ref)) {
        void *e;
        memcpy(&e, p, sizeof e);
        return e;
    }
    return const_cast<u8 *>(p);
}
inline void slot_set_ptr(void *list, const ZEXobject_ref_t *ref, uint32_t i, void *e) {
    memcpy(bytes(list) + ref->obj[i].offset, &e, sizeof e);
}
inline void *active_slot(const void *list, const ZEXobject_ref_t *ref, uint32_t i) {
    void *e = slot_get(list, ref, i);
    return ZEXobject_in_use(e) ? e : nullptr;
}
// Long runs of empty slots are passed over a block at a time by a scan that
// reads many words per cycle, where a loop of word loads reads one.
// From i on, a slot no later than the first that holds an element (in
// either array), at most a zero block before it; cnt when none does.
inline uint32_t skip_empty_runs(uint32_t i, uint32_t cnt, const u8 *p) {
    constexpr uint32_t w = sizeof(uintptr_t);
    return i + static_cast<uint32_t>(zero_run(p + i * w, (cnt - i) * w) / w);
}
inline uint32_t skip_empty_runs(uint32_t i, uint32_t cnt, const u8 *pa, const u8 *pb) {
    constexpr uint32_t w = sizeof(uintptr_t);
    return i + static_cast<uint32_t>(zero_run2(pa + i * w, pb + i * w, (cnt - i) * w) / w);
}

// The first slot from i on that holds an element in either array.
inline uint32_t next_used(const u8 *pa, const u8 *pb, uint32_t i, uint32_t cnt) {
    constexpr uint32_t w = sizeof(uintptr_t);
    // Slots in use come in runs: the next few are looked at one by one.
    for (const uint32_t near = cnt - i > 8 ? i + 8 : cnt; i < near; ++i) {
        uintptr_t x, y;
        memcpy(&x, pa + i * w, w);
        memcpy(&y, pb + i * w, w);
        if (x | y) return i;
    }
    i = skip_empty_runs(i, cnt, pa, pb);
    for (; i + 4 <= cnt; i += 4) {
        uintptr_t x[4], y[4];
        memcpy(x, pa + i * w, sizeof x);
        memcpy(y, pb + i * w, sizeof y);
        if (x[0] | x[1] | x[2] | x[3] | y[0] | y[1] | y[2] | y[3]) break;
    }
    for (; i < cnt; ++i) {
        uintptr_t x, y;
        memcpy(&x, pa + i * w, w);
        memcpy(&y, pb + i * w, w);
        if (x | y) break;
    }
    return i;
}

// The first slot from i on that holds an element, in one array: the walks
// of a copy or a clear pass over millions of mostly empty slots.
inline uint32_t next_used(const u8 *p, uint32_t i, uint32_t cnt) {
    constexpr uint32_t w = sizeof(uintptr_t);
    for (const uint32_t near = cnt - i > 8 ? i + 8 : cnt; i < near; ++i) {
        uintptr_t x;
        memcpy(&x, p + i * w, w);
        if (x) return i;
    }
    i = skip_empty_runs(i, cnt, p);
    for (; i + 16 <= cnt; i += 16) {
        uintptr_t x[16];
        memcpy(x, p + i * w, sizeof x);
        uintptr_t any = 0;
        for (uintptr_t v : x) any |= v;
        if (any) break;
    }
    for (; i < cnt; ++i) {
        uintptr_t x;
        memcpy(&x, p + i * w, w);
        if (x) break;
    }
    return i;
}

// The pointer slots of a pointer list when they lie side by side (the
// usual layout), else null: walks then read them as one array.
inline const u8 *dense_slots(const void *list, const ZEXobject_ref_t *ref) {
    if (!is_plist(ref)) return nullptr;
    const Meta &m = meta(ref);
    return m.slots.size() == 1 && m.slots[0].count == ref->obj_cnt ? bytes(list) + m.slots[0].offset : nullptr;
}

// The element in slot i of such an array of pointer slots: the array is
// read, not the descriptor's record of the slot (a cache miss more each).
inline void *dense_element(const u8 *dense, uint32_t i) {
    void *e;
    memcpy(&e, dense + static_cast<size_t>(i) * sizeof e, sizeof e);
    return e;
}

// The name of an element copied out of name_get's static buffer.
std::string element_name(const ZEXobject_ref_t *list_ref, const void *el);
// The same without a copy: valid until the list's name callback runs again.
const char *element_name_text(const ZEXobject_ref_t *list_ref, const void *el);

// cJSON's type tests, in line: the library's are calls into another shared
// library, and a load makes several for every member. They answer as
// cJSON_IsBool, cJSON_IsTrue and the one-type tests (cJSON_IsNumber and the
// like) for every item, null included.
inline bool json_is(const cJSON *item, int type) { return item && (item->type & 0xFF) == type; }
inline bool json_is_bool(const cJSON *item) { return item && (item->type & (cJSON_True | cJSON_False)) != 0; }

// ZEXobject_ref_get's answer without its log line for a record of no type.
ZEXobject_ref_t *registered_ref(const void *obj);

// Binary search over the sorted attribute and child records.
ZEXobject_attr_t *attr_find(const ZEXobject_ref_t *ref, const char *key);
ZEXobject_obj_t *child_find(const ZEXobject_ref_t *ref, const char *key);

// Parent words of a copied or moved record: every header parent word inside
// [dst, dst + size) that pointed into [src, src + size) is moved by dst - src.
void rebase_parents(void *dst, const void *src, const ZEXobject_ref_t *ref);
// One parent word: moved by dst - src when it points into [src, src + size).
void rebase_word(void *node, const void *src, size_t size, void *dst);

// The units of an element of a list (bit set), for walks and comparisons.
ZEXobject_units_set element_units(const void *list, const ZEXobject_ref_t *ref, uint32_t idx, const void *el);

// Attribute type handlers: one table indexed by type code.
struct Why {
    char text[192];
    // The value converted, but not as the file wrote it: a word that its
    // enumeration lacks, stored as the enumeration's stand-in. The load warns.
    bool not_kept = false;
    Why() { text[0] = 0; }
    bool set(const char *fmt, ...) __attribute__((format(printf, 2, 3)));
};
// A stored value whose JSON form is one scalar, as both writers put it: as a
// cJSON node (ZEXobject_json_fill_full) or straight as text
// (ZEXobject_json_print_full), so that the two cannot differ.
struct Scalar {
    enum Kind : uint8_t {
        kOmitted,  // no JSON form: the member is not written
        kInteger,  // `integer`, which a double holds exactly
        kDigits,   // a number too long for a double: its digits (`text`)
        kString,   // `text`, `len` bytes
        kTrue,
        kFalse,
    };
    Kind kind = kOmitted;
    bool terminated = true;  // text[len] is a NUL
    int64_t integer = 0;
    const char *text = nullptr;
    size_t len = 0;
};
// Room that a conversion may write its text into: the longest text form is a
// list of 64 extended communities.
struct ScalarRoom {
    char text[2048];
};
// A stored value whose JSON form is null or an object of scalar members (a
// next hop, a BGP match), as both writers put it.
struct ScalarMembers {
    struct Member {
        const char *key;  // a constant text
        Scalar value;
    };
    Member member[2];
    size_t count = 0;
    bool null = false;  // written as null
    void add(const char *key, const Scalar &value) { member[count++] = Member{key, value}; }
    void add(const char *key, const char *text) {
        Scalar s;
        s.kind = Scalar::kString;
        s.text = text;
        s.len = strlen(text);
        add(key, s);
    }
};
struct TypeHandler {
    const char *name = nullptr;
    // JSON value -> stored form in out (out holds the current value on entry).
    bool (*from_json)(const cJSON *item, u8 *out, const ZEXobject_attr_t &a, Why &why) = nullptr;
    // Adds the member under key; 1 added, 0 omitted (no text form), -1
    // failure. Null where to_scalar gives the value.
    int (*to_json)(cJSON *obj, const char *key, const u8 *v, const ZEXobject_attr_t &a) = nullptr;
    // Command-line text -> stored form.
    bool (*from_text)(const char *text, u8 *out, const ZEXobject_attr_t &a, Why &why) = nullptr;
    // Value equality.
    bool (*equal)(const u8 *x, const u8 *y, const ZEXobject_attr_t &a) = nullptr;
    bool secret = false;  // never shown in log lines
    // from_json reads nothing of out and writes it only when the value
    // converts: it may convert straight into the field.
    bool in_place = false;
    // The stored form as one scalar (false: it cannot be written), for the
    // types whose JSON form is one.
    bool (*to_scalar)(const u8 *v, const ZEXobject_attr_t &a, Scalar &s, ScalarRoom &room) = nullptr;
    // The stored form as null or an object of scalar members (false: it
    // cannot be written), for the types whose JSON form is one; to_json then
    // writes the same through cJSON.
    bool (*to_members)(const u8 *v, const ZEXobject_attr_t &a, ScalarMembers &m, ScalarRoom &room) = nullptr;
};
const TypeHandler *type_handler(uint8_t code);
// An integer (its bits; signed or not) as cJSON prints it exactly: a number
// of up to fifteen digits, a longer one as its digits, written into room.
void integer_scalar(uint64_t x, bool is_signed, Scalar &s, ScalarRoom &room);
// Adds the attribute's member with value v under key, as the tree writer does:
// 1 added, 0 omitted, -1 failure.
int attr_to_json(cJSON *obj, const char *key, const TypeHandler &h, const u8 *v, const ZEXobject_attr_t &a);
// The handler of an attribute, or null (the reason in why) for a code without
// one or a field whose size does not fit the code.
const TypeHandler *handler_for(const ZEXobject_attr_t &a, Why &why);
// Whether the attribute of node n equals its default (the same field in the
// default record when given, else the descriptor's default value).
bool attr_is_default(const ZEXobject_attr_t &a, const void *n, const void *dflt);
bool attr_equal(const ZEXobject_attr_t &a, const void *x, const void *y);

}  // namespace zex::refl

#endif
