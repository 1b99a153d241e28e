// Copy, compare (need-to-apply), clear and change-mark removal of node trees.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "hash_index.hpp"
#include "boundary.hpp"
#include "compare_plan.hpp"
#include "element_alloc.hpp"
#include "element_zalloc.hpp"
#include "internal.hpp"
#include "sorted_names.hpp"
#include "stream_copy.hpp"
#include "zex_syslog.h"
#include "prefetch.hpp"
#include "thread_pinned.hpp"
#include "wide_same.hpp"

namespace zex::refl {

ElementAlloc &element_alloc() {
    static ElementAlloc alloc = malloc;
    return alloc;
}
CopyPieces &copy_pieces() {
    static CopyPieces pieces;
    return pieces;
}

namespace {

inline void *slot_ptr(const u8 *n, uint32_t offset) {
    void *e;
    memcpy(&e, n + offset, sizeof e);
    return e;
}
// Calls f(slot offset, index) for every slot of the run that holds an element.
template <typename F>
inline bool each_element(const u8 *n, const Meta::Slots &sl, F &&f) {
    const u8 *p = n + sl.offset;
    for (uint32_t j = next_used(p, 0, sl.count); j < sl.count; j = next_used(p, j + 1, sl.count))
        if (!f(sl.offset + j * static_cast<uint32_t>(sizeof(void *)), sl.index + j)) return false;
    return true;
}

// Copies n bytes: a short stretch (the bytes between two parent words of
// a record's inline nodes, mostly) by two moves that may overlap, a long one
// by memcpy, which a call for each would cost more than the move.
inline void copy_bytes(u8 *d, const u8 *s, uint32_t n) {
    if (n > 16) {
        memcpy(d, s, n);
    } else if (n >= 8) {
        memcpy(d, s, 8);
        memcpy(d + n - 8, s + n - 8, 8);
    } else if (n >= 4) {
        memcpy(d, s, 4);
        memcpy(d + n - 4, s + n - 4, 4);
    } else {
        for (uint32_t i = 0; i < n; ++i) d[i] = s[i];
    }
}

void release(u8 *n, const ZEXobject_ref_t *ref);

// Frees the element in the slot at offset at (index i of its list) with
// every element below it, through the list's clear callback when it has
// one, and empties the slot.
void release_slot(u8 *n, const Meta::Slots &sl, uint32_t at, uint32_t i) {
    void *el = slot_ptr(n, at);
    if (const ZEXobject_ref_t *eref = sl.element_ref(i)) release(bytes(el), eref);
    if (sl.list_ref->clear) sl.list_ref->clear(n + sl.list_offset, i);
    else free(el);
    memset(n + at, 0, sizeof el);
}

// Frees every pointer-list element below the node and empties its slot.
void release(u8 *n, const ZEXobject_ref_t *ref) {
    const Meta &m = meta(ref);
    if (m.flat) return;
    for (const Meta::Slots &sl : m.slots)
        each_element(n, sl, [&](uint32_t at, uint32_t i) {
            release_slot(n, sl, at, i);
            return true;
        });
}

void clear_node(u8 *n, const ZEXobject_ref_t *ref) {
    if (is_list(ref)) {
        if (is_plist(ref)) return release(n, ref);
        const uint32_t stride = meta(ref).stride;
        for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
            if (ref->obj[i].ref) release(n + ref->obj[i].offset, ref->obj[i].ref);
            memset(n + ref->obj[i].offset, 0, stride);
        }
        return;
    }
    for (uint32_t i = 0; i < ref->attr_cnt; ++i) memset(n + ref->attr[i].offset, 0, ref->attr[i].size);
    for (uint32_t i = 0; i < ref->obj_cnt; ++i)
        if (ref->obj[i].ref) clear_node(n + ref->obj[i].offset, ref->obj[i].ref);
}

// A mark on a node marks every node above it as well, so a node without
// marks has none below it and its subtree is passed over. The children's
// headers lie apart (an inline list's elements, heap elements): those a few
// steps on are asked for before they are read, so that their reads overlap.
constexpr u8 kMarks = ZEXobject_flag_changed | ZEXobject_flag_child_changed;
inline bool marked(const u8 *n) { return hdr(n)->obj_flags & kMarks; }

void clear_marks(u8 *n, const ZEXobject_ref_t *ref) {
    constexpr uint32_t kAhead = 8;
    hdr(n)->obj_flags &= static_cast<u8>(~kMarks);
    const uint32_t cnt = ref->obj_cnt;
    if (const u8 *dense = dense_slots(n, ref)) {
        uint32_t ahead[kAhead], have = 0, take = 0;  // the next used slots, in a ring
        uint32_t i = next_used(dense, 0, cnt);
        for (; have < kAhead && i < cnt; ++have, i = next_used(dense, i + 1, cnt)) {
            ahead[have] = i;
            zex::prefetch(slot_get(n, ref, i));
        }
        while (take < have) {
            const uint32_t at = ahead[take++ % kAhead];
            if (i < cnt) {
                ahead[have++ % kAhead] = i;
                zex::prefetch(slot_get(n, ref, i));
                i = next_used(dense, i + 1, cnt);
            }
            const ZEXobject_ref_t *eref = ref->obj[at].ref;
            u8 *el = bytes(slot_get(n, ref, at));
            if (eref && marked(el)) clear_marks(el, eref);
        }
        return;
    }
    const bool plist = is_plist(ref);
    auto child = [&](uint32_t i) -> u8 * {
        return plist ? bytes(slot_get(n, ref, i)) : n + ref->obj[i].offset;
    };
    for (uint32_t i = 0; i < cnt && i < kAhead; ++i)
        if (u8 *c = child(i)) zex::prefetch(c);
    for (uint32_t i = 0; i < cnt; ++i) {
        if (i + kAhead < cnt)
            if (u8 *c = child(i + kAhead)) zex::prefetch(c);
        const ZEXobject_obj_t &o = ref->obj[i];
        u8 *c = child(i);
        if (o.ref && c && marked(c)) clear_marks(c, o.ref);
    }
}

// The marks off a node and everything below it, the node marked: every
// header of its record's inline tree in one pass over the offsets its meta
// lists (ascending, so that the reads go through the record in order, where
// a walk of the tree reads each child's descriptor), then the elements of
// its pointer lists that carry marks, each a record of its own. After a load
// every node is marked, and the walk of the tree cost more than a copy of
// every record.
void clear_marks_flat(u8 *n, const Meta &m) {
    constexpr uint32_t kFlags = offsetof(ZEXobject_header_t, obj_flags), w = sizeof(void *);
    for (const uint32_t o : m.headers) n[o + kFlags] &= static_cast<u8>(~kMarks);
    for (const Meta::Slots &sl : m.slots) {
        const u8 *p = n + sl.offset;
        for (uint32_t j = next_used(p, 0, sl.count); j < sl.count; j = next_used(p, j + 1, sl.count)) {
            u8 *e = static_cast<u8 *>(slot_ptr(n, sl.offset + j * w));
            const ZEXobject_ref_t *eref = sl.element_ref(sl.index + j);
            if (eref && marked(e)) clear_marks_flat(e, meta(eref));
        }
    }
}

// The marks off a root: the subtrees of its children that carry marks go
// flat (a change after a copy marks a path through few of them).
void clear_root_marks(u8 *n, const ZEXobject_ref_t *ref) {
    if (is_list(ref)) return clear_marks(n, ref);
    hdr(n)->obj_flags &= static_cast<u8>(~kMarks);
    for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
        const ZEXobject_obj_t &o = ref->obj[i];
        u8 *c = n + o.offset;
        if (o.ref && marked(c)) clear_marks_flat(c, meta(o.ref));
    }
}

// Copies a node in two passes. The first finds a buffer for every
// pointer-list element of the source: the destination's own element in the
// same slot (of the slot's type, so of the copy's size), else a new one. A
// failed allocation frees what this pass allocated and leaves the
// destination as it was. The second pass frees the destination's elements
// that were not taken (through their lists' clear callbacks) and writes the
// copy: an element taken ends with its source's bytes only, so nothing of
// the destination's old tree and no pointer into the source stays. A taken
// element skips its list's clear callback: what a callback does beside
// freeing touches the element and the records above it, which the copy
// rewrites, and indexes kept only while a load or a validation runs, which
// no copy runs inside. Taking the elements again spares a copy between two
// roots of one shape the frees, the allocations and the page faults of
// fresh memory. The first pass reads the slots of both sides: runs of slots
// it finds empty on both in a destination record that is written out in
// pieces are gaps the second pass neither reads nor writes (a network
// group's member slots, mostly empty, are nearly all of its bytes); in a
// new buffer, runs empty in the source are gaps the second pass writes
// zeros over without reading the source again.
struct Copier {
    // Where the change marks come off as the headers go over: nowhere, in
    // the copy, or in the source, whose lines the copy has just read (a pass
    // of its own after the copy read the headers of every record again).
    enum class Unmark { none, copy, source };
    Unmark unmark = Unmark::none;
    std::vector<u8 *> pool;   // the buffers, in the order copy takes them
    std::vector<u8 *> fresh;  // those of pool allocated here
    PagesToWrite to_write;    // and the pages the copy writes of them
    // Byte ranges of a record whose slots are empty in both the source and
    // the destination (in the source, for a new buffer), ascending; each
    // record's are side by side in gaps.
    struct Gap {
        uint32_t from, to;
    };
    // zero: the record is a new buffer, whose gaps are written as zeros
    // (the source's slots there are empty) without the source being read.
    struct Gaps {
        uint32_t first = 0, last = 0;
        bool zero = false;
    };
    std::vector<Gap> gaps;
    std::vector<Gaps> pool_gaps;  // of each buffer of pool
    Gaps root_gaps;               // of the record the copy starts at
    struct Drop {
        u8 *node;
        Meta::Slots slots;
        uint32_t at, index;
    };
    std::vector<Drop> drops;  // the destination's elements not taken
    size_t next = 0;
    // The source element and size of each buffer of pool: the copy asks for
    // the source and the buffer of the element a few places on while it
    // copies this one.
    struct Ahead {
        const u8 *source;
        uint32_t size;
    };
    std::vector<Ahead> ahead;

    // The vectors keep their room from one copy to the next on a thread: a
    // copy of a large router fills megabytes of them, which, taken fresh
    // from the system at every copy, were most of a copy's page faults. A
    // copy made inside another (from a list's clear callback) finds the
    // room taken and starts empty.
    struct Room {
        std::vector<u8 *> pool, fresh;
        std::vector<Gap> gaps, scratch;
        std::vector<Gaps> pool_gaps;
        std::vector<Drop> drops;
        std::vector<Ahead> ahead;
    };
    static Room &room() {
        thread_local Room kept;
        return zex::pinned(kept);
    }
    void swap_room(Room &r) {
        pool.swap(r.pool);
        fresh.swap(r.fresh);
        gaps.swap(r.gaps);
        scratch_.swap(r.scratch);
        pool_gaps.swap(r.pool_gaps);
        drops.swap(r.drops);
        ahead.swap(r.ahead);
    }
    Copier() { swap_room(room()); }
    Copier(const Copier &) = delete;
    Copier &operator=(const Copier &) = delete;

    // Plans the copy of source node s over destination node d.
    bool reserve(u8 *d, const u8 *s, const ZEXobject_ref_t *ref) {
        if (!plan(d, s, meta(ref), root_gaps)) {
            for (u8 *p : fresh) free(p);
            pool.clear();
            fresh.clear();
            drops.clear();
            ahead.clear();
            return false;
        }
        return true;
    }

    // Frees the destination's elements the copy does not take, and makes
    // the pages of the new ones resident.
    void release_dropped() {
        for (const Drop &x : drops) release_slot(x.node, x.slots, x.at, x.index);
        drops.clear();
        to_write.populate();
    }

    // Writes the record s of size bytes to d: its bytes, every parent word
    // into the record moved to the copy, and a copy of every pointer-list
    // element in place of the source's pointer. The record goes over in
    // pieces that stay in the cache while their words are fixed.
    // Gaps g of d are left as they are (they hold no element on either side),
    // or written as zeros in a new buffer.
    // The copy's own header gets parent as its parent word.
    void copy(u8 *d, const u8 *s, uint32_t size, const Meta &m, Gaps g, void *parent) {
        // A record whose own header carries no marks holds none anywhere
        // below it (a mark marks every node above it): no header of it
        // needs looking at for them.
        const Unmark um = unmark != Unmark::none && marked(s) ? unmark : Unmark::none;
        if (size >= streamed_ && depth_ < kDepths && bounce(depth_)) {
            ++depth_;
            copy_streamed(d, s, size, m, bounce_[depth_ - 1], g, parent, um);
            --depth_;
            return;
        }
        copy_in_place(d, s, size, m, parent, um);
    }

    ~Copier() {
        for (u8 *b : bounce_) free(b);
        pool.clear();
        fresh.clear();
        gaps.clear();
        scratch_.clear();
        pool_gaps.clear();
        drops.clear();
        ahead.clear();
        swap_room(room());
    }

private:
    // The marks off the header at out (in the copy) or at src (in the
    // source, written only where it carries marks: a clear source stays
    // clean in the cache).
    static void unmark_header(Unmark um, u8 *out, const u8 *src) {
        constexpr uint32_t f = offsetof(ZEXobject_header_t, obj_flags);
        if (um == Unmark::copy) out[f] &= static_cast<u8>(~kMarks);
        else if (um == Unmark::source && (src[f] & kMarks)) const_cast<u8 *>(src)[f] &= static_cast<u8>(~kMarks);
    }

    // What a parent word into the source record [lo, lo + size) becomes:
    // the same offset into the copy, delta on.
    struct Bounds {
        uintptr_t lo, size, delta;
    };
    // The headers whose offsets (less the array's base) [first, last) gives,
    // in a piece whose bytes lie at at + offset, the source's at source +
    // offset: each parent word into the source moved into the copy, the
    // marks off as um says. A loop of its own for each um, with nothing else
    // live in it: a piece of a root holds hundreds.
    template <Unmark um>
    __attribute__((noinline)) static void fix_headers(const uint32_t *first, const uint32_t *last, uintptr_t at,
                                                      uintptr_t source, Bounds in) {
        constexpr uint32_t kFlags = offsetof(ZEXobject_header_t, obj_flags);
        constexpr uint32_t kParent = offsetof(ZEXobject_header_t, parent);
        for (const uint32_t *o = first; o != last; ++o) {
            u8 *const header = reinterpret_cast<u8 *>(at + *o);
            if constexpr (um == Unmark::copy) header[kFlags] &= static_cast<u8>(~kMarks);
            // The piece holds the source's bytes: its flags are the source's.
            if constexpr (um == Unmark::source)
                if (header[kFlags] & kMarks) reinterpret_cast<u8 *>(source + *o)[kFlags] &= static_cast<u8>(~kMarks);
            uintptr_t p;
            memcpy(&p, header + kParent, sizeof p);
            p += p - in.lo < in.size ? in.delta : 0;
            memcpy(header + kParent, &p, sizeof p);
        }
    }

    // A root, and the larger elements that thousands of copies add up to
    // tens of megabytes of, go through a buffer that stays in the cache:
    // each piece is fixed there and written out without the destination's
    // old bytes being read in first. A piece is never shorter than a header.
    const uint32_t piece_ = copy_pieces().piece > sizeof(ZEXobject_header_t) ? copy_pieces().piece : 16;
    const uint32_t streamed_ = copy_pieces().streamed;
    const uint32_t gap_ = copy_pieces().gap > 0 ? copy_pieces().gap : 1;
    // One buffer per level of records being written out (an element's
    // copy runs while its list's piece is in its buffer).
    static constexpr uint32_t kDepths = 4;
    u8 *bounce_[kDepths] = {};
    uint32_t depth_ = 0;
    // A buffer has room for a piece at any of the 16 offsets a piece is
    // placed at (see copy_streamed).
    static constexpr uint32_t kAlign = 16;
    u8 *bounce(uint32_t level) {
        if (!bounce_[level]) bounce_[level] = static_cast<u8 *>(malloc(piece_ + kAlign));
        return bounce_[level];
    }

    // The parent word of the record's own header is written in the buffer
    // with the first piece: a store to it after the piece went out would
    // read the line back from memory.
    void copy_streamed(u8 *d, const u8 *s, uint32_t size, const Meta &m, u8 *const buffer, Gaps g, void *parent,
                       Unmark um) {
        constexpr uint32_t kHeader = sizeof(ZEXobject_header_t), kParent = offsetof(ZEXobject_header_t, parent);
        constexpr uint32_t w = sizeof(void *);
        const auto lo = reinterpret_cast<uintptr_t>(s), delta = reinterpret_cast<uintptr_t>(d) - lo;
        const BasedRange<uint32_t> &hs = m.headers;
        const BasedRange<Meta::Slots> &runs = m.slots;
        size_t h = 0, r = 0;  // the next header, the next slot run
        uint32_t j = 0;       // and the next slot in it
        bool parent_set = false;
        for (uint32_t done = 0; done < size;) {
            if (g.first < g.last && gaps[g.first].from == done) {
                // A gap lies inside the slot run r and holds no header; the
                // run's walk goes on after it without reading its slots.
                const Gap gap = gaps[g.first++];
                if (g.zero) stream_zero(d + gap.from, gap.to - gap.from);
                done = gap.to;
                if (r < runs.size() && runs[r].offset <= done) j = (done - runs[r].offset) / w;
                continue;
            }
            uint32_t end = size - done > piece_ ? done + piece_ : size;
            if (g.first < g.last && gaps[g.first].from < end) end = gaps[g.first].from;
            if (end < size) {
                // A piece ends before a header or a slot word it would cut.
                // (The headers of a piece are found by a search: a root holds
                // half a million of them, which the fix below walks once.)
                const size_t k = static_cast<size_t>(
                    std::lower_bound(hs.raw() + h, hs.raw() + hs.size(), end + hs.base()) - hs.raw());
                if (k > h && hs[k - 1] + kHeader > end) end = hs[k - 1];
                size_t q = r;
                while (q < runs.size() && runs[q].end() <= end) ++q;
                if (q < runs.size() && runs[q].offset < end) end -= (end - runs[q].offset) % w;
            }
            if ((h == hs.size() || hs[h] >= end) && (r == runs.size() || runs[r].offset >= end)) {
                // Nothing to fix in the piece: straight from the source.
                stream_out(d + done, s + done, end - done);
                done = end;
                continue;
            }
            // The piece lies in the buffer at the source's offset from a
            // 16-byte boundary: a copy between equally aligned addresses
            // moves whole aligned blocks, where one between different
            // alignments shifts every block it moves.
            u8 *const b = buffer + (reinterpret_cast<uintptr_t>(s + done) - reinterpret_cast<uintptr_t>(buffer)) % kAlign;
            memcpy(b, s + done, end - done);
            // The headers that lie whole in the piece: those before the
            // first that starts past end - kHeader.
            const uint32_t *const hp = hs.raw(), *const first = hp + h;
            const uint32_t *const last =
                end < kHeader ? first : std::upper_bound(first, hp + hs.size(), end - kHeader + hs.base());
            // The array's values address the piece's bytes from here on.
            const uintptr_t at_raw = reinterpret_cast<uintptr_t>(b) - done - hs.base();
            const uintptr_t source_raw = reinterpret_cast<uintptr_t>(s) - hs.base();
            const Bounds in{lo, size, delta};
            switch (um) {
            case Unmark::none: fix_headers<Unmark::none>(first, last, at_raw, source_raw, in); break;
            case Unmark::copy: fix_headers<Unmark::copy>(first, last, at_raw, source_raw, in); break;
            case Unmark::source: fix_headers<Unmark::source>(first, last, at_raw, source_raw, in); break;
            }
            h = static_cast<size_t>(last - hp);
            if (done == 0) {
                memcpy(b + kParent, &parent, w);
                parent_set = true;
            }
            for (; r < runs.size() && runs[r].offset < end;) {
                const Meta::Slots &sl = runs[r];
                const uint32_t in_piece = (end - sl.offset) / w, to = in_piece < sl.count ? in_piece : sl.count;
                place(b, done, d, s, sl, j, to);
                if (to < sl.count) {
                    j = to;
                    break;
                }
                ++r;
                j = 0;
            }
            // The next piece's bytes are read in while this one goes out.
            uint32_t next = end;
            if (g.first < g.last && gaps[g.first].from == next) next = gaps[g.first].to;
            const uint32_t ahead = next < size ? std::min(piece_, size - next) : 0;
            stream_out(d + done, b, end - done, s + next, ahead);
            done = end;
        }
        stream_done();
        if (!parent_set) hdr(d)->parent = parent;
    }

    // A smaller record is written straight to d, piece by piece: the bytes
    // between two parent words as they are, each parent word once, moved
    // into the copy where it points into the source record (the record's
    // own header gets parent), then the piece's slots. A piece's bytes stop
    // at the parent word of a header it cuts, which the next piece writes.
    void copy_in_place(u8 *d, const u8 *s, uint32_t size, const Meta &m, void *parent, Unmark um) {
        constexpr uint32_t kHeader = sizeof(ZEXobject_header_t), kParent = offsetof(ZEXobject_header_t, parent);
        constexpr uint32_t w = sizeof(void *);
        const auto lo = reinterpret_cast<uintptr_t>(s), delta = reinterpret_cast<uintptr_t>(d) - lo;
        const auto own = reinterpret_cast<uintptr_t>(parent);
        size_t h = 0, sl = 0;
        uint32_t from = 0;  // the bytes before it are written
        // The offsets through locals: the stores below could alias the range.
        const uint32_t *const hp = m.headers.raw(), hn = static_cast<uint32_t>(m.headers.size());
        for (uint32_t done = 0; done < size;) {
            const uint32_t end = size - done > piece_ ? done + piece_ : size;
            with_base(m.headers, [&](auto base) {
                for (uint32_t at; h < hn && (at = hp[h] - base) + kHeader <= end; ++h) {
                    const uint32_t word = at + kParent;
                    copy_bytes(d + from, s + from, word - from);
                    uintptr_t p = own;
                    if (at != 0) {
                        memcpy(&p, s + word, w);
                        if (p - lo < size) p += delta;
                    }
                    memcpy(d + word, &p, w);
                    from = word + w;
                    unmark_header(um, d + at, s + at);
                }
                const uint32_t cut = h < hn ? hp[h] - base + kParent : size;
                const uint32_t upto = cut < end ? cut : end;
                copy_bytes(d + from, s + from, upto - from);
                from = upto;
            });
            for (; sl < m.slots.size() && m.slots[sl].end() <= end; ++sl) {
                const Meta::Slots run = m.slots[sl];
                place(d, 0, d, s, run, 0, run.count);
            }
            done = end;
        }
        // A record without a header of its own at its start still gets
        // parent there, as every record's first bytes are a header.
        if (m.headers.empty() || m.headers[0] != 0) hdr(d)->parent = parent;
    }

    // The walks go from a list to its element type and back: the element
    // type's derived data is kept for the next element of the same list.
    const ZEXobject_ref_t *last_ref = nullptr;
    const Meta *last_meta = nullptr;
    const Meta &element_meta(const ZEXobject_ref_t *eref) {
        if (eref != last_ref) {
            last_meta = &meta(eref);
            last_ref = eref;
        }
        return *last_meta;
    }
    bool element_meta_flat(const ZEXobject_ref_t *eref) { return !eref || element_meta(eref).flat; }

    // d is null below a new buffer: everything below it is new as well.
    // The gaps of d, found while its slots are read, are kept in mine.
    bool plan(u8 *d, const u8 *s, const Meta &m, Gaps &mine) {
        if (m.flat) return true;
        // A record's gaps are gathered at the end of scratch (its children
        // gather theirs after them and take them away), then kept in gaps.
        const size_t start = scratch_.size();
        const bool gapped = m.size >= streamed_;
        constexpr uint32_t w = sizeof(void *);
        auto gap = [&](const Meta::Slots &sl, uint32_t from, uint32_t to) {
            if (gapped && (to - from) * w >= gap_) scratch_.push_back({sl.offset + from * w, sl.offset + to * w});
        };
        // The slot runs lie apart in a large record (a root's lists): the
        // first words of the run two on are asked for on both sides while
        // this one is walked.
        const size_t runs = m.slots.size();
        for (size_t r = 0; r < runs; ++r) {
            const Meta::Slots &sl = m.slots[r];
            if (r + 2 < runs) {
                zex::prefetch(s + m.slots[r + 2].offset);
                if (d) zex::prefetch(d + m.slots[r + 2].offset);
            }
            const u8 *ps = s + sl.offset, *pd = d ? d + sl.offset : nullptr;
            auto used = [&](uint32_t j) { return pd ? next_used(ps, pd, j, sl.count) : next_used(ps, j, sl.count); };
            uint32_t after = 0;  // the slot after the last one in use
            for (uint32_t j = used(0); j < sl.count; after = j + 1, j = used(j + 1)) {
                gap(sl, after, j);
                const uint32_t at = sl.offset + j * static_cast<uint32_t>(sizeof(void *)), i = sl.index + j;
                const u8 *se = static_cast<const u8 *>(slot_ptr(s, at));
                u8 *de = d ? static_cast<u8 *>(slot_ptr(d, at)) : nullptr;
                // The elements two slots on, when they hold lists of their
                // own, are read next: their first slots are asked for (an
                // element of the list's type, the usual case).
                const ZEXobject_ref_t *eref = sl.element_ref(i);
                if (j + 2 < sl.count && !element_meta_flat(eref)) {
                    const Meta &next = element_meta(eref);
                    const uint32_t first = next.slots.empty() ? 0 : next.slots[0].offset;
                    if (const void *ne = slot_ptr(s, at + 2 * w)) zex::prefetch(bytes(ne) + first);
                    if (d)
                        if (const void *nd = slot_ptr(d, at + 2 * w)) zex::prefetch(bytes(nd) + first);
                }
                // A slot that holds the source's own element (a root copied
                // byte for byte) is neither taken nor freed: the copy gets
                // an element of its own.
                if (de == se) de = nullptr;
                if (!se || !eref) {
                    if (de) drops.push_back({d, sl, at, i});
                    continue;
                }
                // An element's size is its type's: the walk reads no element
                // that holds no list of its own.
                const Meta &em = element_meta(eref);
                ahead.push_back({se, em.size});
                // The destination's element taken again, else a new buffer,
                // below which everything is new (plan is given no d there).
                u8 *buffer = de;
                if (!buffer) {
                    if (!(buffer = static_cast<u8 *>(element_alloc()(em.size)))) return false;
                    fresh.push_back(buffer);
                    to_write.add(buffer, se, em.size);
                }
                pool.push_back(buffer);
                const size_t at_pool = pool_gaps.size();
                pool_gaps.emplace_back();
                Gaps its;
                if (!plan(de, se, em, its)) return false;
                its.zero = !de;
                pool_gaps[at_pool] = its;
            }
            gap(sl, after, sl.count);
        }
        mine.first = static_cast<uint32_t>(gaps.size());
        gaps.insert(gaps.end(), scratch_.begin() + static_cast<std::ptrdiff_t>(start), scratch_.end());
        mine.last = static_cast<uint32_t>(gaps.size());
        scratch_.resize(start);
        return true;
    }
    std::vector<Gap> scratch_;

    // The slots from..to-1 of the run of the copy d get a copy of the
    // source's element each, or none when the list does not describe its
    // elements. The slot words go to out, which holds the record's bytes
    // from offset base on (d itself, or the buffer of a piece).
    void place(u8 *out, uint32_t base, u8 *d, const u8 *s, const Meta::Slots &sl, uint32_t from, uint32_t to) {
        constexpr uint32_t w = sizeof(void *);
        const u8 *p = s + sl.offset;
        for (uint32_t j = next_used(p, from, to); j < to; j = next_used(p, j + 1, to)) {
            const uint32_t at = sl.offset + j * w, i = sl.index + j;
            const u8 *se = static_cast<const u8 *>(slot_ptr(s, at));
            void *ne = nullptr;
            if (const ZEXobject_ref_t *eref = sl.element_ref(i)) {
                fetch_ahead(next + kAheadBy);
                const Gaps g = pool_gaps[next];
                u8 *e = pool[next++];
                const Meta &em = element_meta(eref);
                copy(e, se, em.size, em, g, d + sl.list_offset);
                ne = e;
            }
            memcpy(out + (at - base), &ne, sizeof ne);
        }
    }
    // The elements lie anywhere in the heap, in the order the plan took
    // them: the first lines of the source and of the buffer of the element
    // kAheadBy places on (a large one is read in order after them) are
    // asked for while this one is copied.
    static constexpr size_t kAheadBy = 6;
    void fetch_ahead(size_t k) {
        if (k >= ahead.size()) return;
        const Ahead &a = ahead[k];
        const uint32_t n = a.size < 256 ? a.size : 256;
        // A buffer written out in pieces is not read: only a small one is
        // asked for, to be written.
        const bool written_in_place = a.size < streamed_;
        for (uint32_t o = 0; o < n; o += 64) {
            zex::prefetch(a.source + o);
            if (written_in_place) zex::prefetch(pool[k] + o);
        }
    }
};

// The elements of two pointer-slot arrays that a walk in slot order comes
// to next, asked for a few used slots ahead of it on both sides: they lie
// anywhere in the heap, and each would otherwise be a wait for memory.
class SlotsAhead {
public:
    SlotsAhead(const u8 *a, const u8 *b, uint32_t cnt, uint32_t size)
        : a_(a), b_(b), cnt_(cnt), lines_(size < kBytes ? size : kBytes) {}
    // The walk is at used slot i: the slots after it are asked for.
    void passed(uint32_t i) {
        if (next_ > i) --inflight_;
        else next_ = i + 1, inflight_ = 0;
        for (; inflight_ < kSlots && (next_ = next_used(a_, b_, next_, cnt_)) < cnt_; ++next_, ++inflight_) {
            fetch(a_, next_);
            fetch(b_, next_);
        }
    }

private:
    static constexpr uint32_t kSlots = 6, kBytes = 128;
    void fetch(const u8 *p, uint32_t i) const {
        const auto *e = static_cast<const u8 *>(dense_element(p, i));
        if (!e) return;
        for (uint32_t o = 0; o < lines_; o += 64) zex::prefetch(e + o);
    }
    const u8 *a_, *b_;
    uint32_t cnt_, lines_;
    uint32_t next_ = 0, inflight_ = 0;  // used slots after the walk's asked for, up to next_
};

// Need-to-apply: attribute values and list membership, never parent words.
struct Comparer {
    bool opt;
    ZEXobject_units_set interest;

    static bool flat_equal(const u8 *a, const u8 *b, const Meta &m) {
        return same_but_headers(a, b, m.headers.raw(), m.headers.size(), m.headers.base(), 0, m.size);
    }

    // A record whose pointer lists hang on it directly: its bytes between
    // the slots, headers aside, as stretches, then its pointer lists.
    bool bytes_and_lists_equal(const u8 *a, const u8 *b, const Meta &m, const ComparePlan &p) {
        const uint32_t *hs = m.headers.raw();
        const uint32_t base = m.headers.base();
        const size_t n = m.headers.size();
        size_t h = 0;
        uint32_t prev = 0;
        for (const Meta::Slots &sl : m.slots) {
            size_t k = h;
            while (k < n && hs[k] - base < sl.offset) ++k;
            if (!same_but_headers(a, b, hs + h, k - h, base, prev, sl.offset)) return false;
            h = k;
            prev = sl.end();
        }
        if (!same_but_headers(a, b, hs + h, n - h, base, prev, m.size)) return false;
        for (const ComparePlan::Step &s : p.steps)
            if (s.list && is_plist(s.list) && list_differ(a + s.offset, b + s.offset, s.list)) return false;
        return true;
    }

    bool differ(const u8 *a, const u8 *b, const ZEXobject_ref_t *ref) {
        if (opt && !(hdr(a)->obj_flags & (ZEXobject_flag_changed | ZEXobject_flag_child_changed))) return false;
        // A full compare reads what the attributes and lists hold, and no
        // other byte; the marks' walk keeps its node by node descent.
        if (!opt) return is_list(ref) ? list_differ(a, b, ref) : planned_differ(a, b, compare_plan(ref));
        const Meta &m = meta(ref);
        if (m.flat && flat_equal(a, b, m)) return false;
        if (is_list(ref)) return list_differ(a, b, ref);
        for (uint32_t i = 0; i < ref->attr_cnt; ++i)
            if (!attr_equal(ref->attr[i], a, b)) return true;
        for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
            const ZEXobject_obj_t &o = ref->obj[i];
            if (o.ref && differ(a + o.offset, b + o.offset, o.ref)) return true;
        }
        return false;
    }

    // The node's fields run by run (a run's fields one by one only when its
    // bytes differ), and its lists.
    bool planned_differ(const u8 *a, const u8 *b, const ComparePlan &p) {
        for (const ComparePlan::Step &s : p.steps) {
            if (s.list) {
                if (list_differ(a + s.offset, b + s.offset, s.list)) return true;
                continue;
            }
            if (wide_same(a + s.offset, b + s.offset, s.size)) continue;
            for (uint32_t f = s.first; f < s.last; ++f)
                if (!attr_equal(*p.fields[f].attr, a + p.fields[f].base, b + p.fields[f].base)) return true;
        }
        return false;
    }

    std::string name_a;  // name_get answers from one static buffer
    bool same_name(const ZEXobject_ref_t *ref, const void *ea, const void *eb) {
        ZEXobject_name_get_fn get = ref->obj[0].name_get;
        if (!get) return true;
        const char *na = get(ea);
        name_a.assign(na ? na : "");
        const char *nb = get(eb);
        return name_a == (nb ? nb : "");
    }

    // The element in use in slot i (e, read there) when it lies in the units
    // of interest.
    const u8 *pick(const u8 *l, const ZEXobject_ref_t *ref, uint32_t i, const u8 *e) const {
        if (!e || interest == ZEXOBJECT_UNITS_SET_ALL) return e;
        return element_units(l, ref, i, e) & interest ? e : nullptr;
    }
    const u8 *pick(const u8 *l, const ZEXobject_ref_t *ref, uint32_t i) const {
        return pick(l, ref, i, static_cast<const u8 *>(active_slot(l, ref, i)));
    }

    // The element in use in pointer slot i of a slot array, or null: the
    // array holds what the descriptor's slot records would point to.
    static const u8 *in_use_at(const u8 *slots, uint32_t i) {
        const auto *e = static_cast<const u8 *>(dense_element(slots, i));
        return ZEXobject_in_use(e) ? e : nullptr;
    }

    // Whether the header offsets of a strided list's own record are its
    // header's and then each of its cnt records', every record holding its
    // element type's headers at its place.
    static bool strided_headers(const Meta &lm, const Meta &em, const ComparePlan &lp, uint32_t cnt) {
        const size_t per = em.headers.size();
        if (per == 0 || lm.headers.size() != 1 + cnt * per || lm.headers[0] != 0) return false;
        for (uint32_t k : {0u, cnt - 1})
            for (size_t h = 0; h < per; ++h)
                if (lm.headers[1 + k * per + h] != lp.first + k * lp.stride + em.headers[h]) return false;
        return true;
    }

    bool list_differ(const u8 *a, const u8 *b, const ZEXobject_ref_t *ref) {
        const ZEXobject_ref_t *eref = ref->obj_cnt ? ref->obj[0].ref : nullptr;
        if (!eref) return false;
        // A name is read from its element's record, so two elements equal
        // byte for byte (parent words and marks aside) carry the same name.
        const Meta &em = meta(eref);
        const bool flat = em.flat && !opt;
        const bool ranged = ref->unit_mode == ZEXobject_unit_mode_range;
        // Pointer slots side by side are read as one array, most of them empty.
        const u8 *da = dense_slots(a, ref), *db = dense_slots(b, ref);
        // Inline records a stride apart: their in-use bits are read in
        // place, and elements out of use on both sides are passed over.
        const ComparePlan *lp = da || opt ? nullptr : &compare_plan(ref);
        const u8 *fa = lp && lp->strided ? a + lp->first + offsetof(ZEXobject_header_t, obj_flags) : nullptr;
        const u8 *fb = fa ? b + lp->first + offsetof(ZEXobject_header_t, obj_flags) : nullptr;
        // Flat records in use on both sides one after another are compared
        // as one stretch, each record's headers read from the list's own
        // (its header, then every record's in slot order); a stretch that
        // differs is gone through record by record.
        const Meta *runs = fa && flat && !ranged ? &meta(ref) : nullptr;
        // Elements that hold pointer lists of their own are read first as
        // bytes, as flat ones are; one that differs is gone through value
        // by value.
        const ComparePlan *ep = !opt && !em.flat ? &compare_plan(eref) : nullptr;
        const bool bytes_first = ep && ep->direct_lists;
        const uint32_t per = static_cast<uint32_t>(em.headers.size());
        if (runs && !strided_headers(*runs, em, *lp, ref->obj_cnt)) runs = nullptr;
        uint32_t one_by_one = 0;  // the records before it are not taken as a stretch again
        bool by_slot = true;
        SlotsAhead ahead(da, db, ref->obj_cnt, em.size);
        for (uint32_t i = 0; i < ref->obj_cnt && by_slot; ++i) {
            if (da) {
                i = next_used(da, db, i, ref->obj_cnt);
                if (i == ref->obj_cnt) break;
                ahead.passed(i);
            } else if (fa) {
                const uint32_t stride = lp->stride;
                while (i < ref->obj_cnt && !((fa[i * stride] | fb[i * stride]) & ZEXobject_flag_active)) ++i;
                if (i == ref->obj_cnt) break;
                if (runs && i >= one_by_one) {
                    uint32_t j = i;
                    while (j < ref->obj_cnt && (fa[j * stride] & fb[j * stride] & ZEXobject_flag_active)) ++j;
                    if (j - i > 1) {
                        if (same_but_headers(a, b, runs->headers.raw() + 1 + i * per, (j - i) * per,
                                             runs->headers.base(), lp->first + i * stride, lp->first + j * stride)) {
                            i = j - 1;
                            continue;
                        }
                        one_by_one = j;
                    }
                }
            }
            const u8 *ra, *rb;
            if (da) {
                ra = in_use_at(da, i);
                rb = in_use_at(db, i);
            } else if (fa) {
                const uint32_t at = i * lp->stride;
                ra = fa[at] & ZEXobject_flag_active ? a + lp->first + at : nullptr;
                rb = fb[at] & ZEXobject_flag_active ? b + lp->first + at : nullptr;
            } else {
                ra = static_cast<const u8 *>(active_slot(a, ref, i));
                rb = static_cast<const u8 *>(active_slot(b, ref, i));
            }
            if (!ra && !rb) continue;
            // Equal records in one slot lie in the same units: a unit is read
            // from the record itself or from its ancestors, which were
            // matched by name on the way down. Only a list ranged by unit
            // places a slot by what the list holds, so it is asked always.
            const bool same = ra && rb &&
                              (flat ? flat_equal(ra, rb, em) : bytes_first && bytes_and_lists_equal(ra, rb, em, *ep));
            if (same && !ranged) continue;
            const u8 *ea = pick(a, ref, i, ra), *eb = pick(b, ref, i, rb);
            if (!ea && !eb) continue;
            if (ea && eb && same) continue;
            if (!ea || !eb || !same_name(ref, ea, eb)) {
                by_slot = false;
                break;
            }
            if (differ(ea, eb, eref)) return true;
        }
        if (by_slot) return false;
        // The same elements may sit in other slots: match them by name.
        zex::HashIndex<std::string, const u8 *> in_b;
        for (uint32_t i = 0; i < ref->obj_cnt; ++i)
            if (const u8 *eb = pick(b, ref, i)) in_b.emplace(element_name(ref, eb), eb);
        size_t seen = 0;
        for (uint32_t i = 0; i < ref->obj_cnt; ++i) {
            const u8 *ea = pick(a, ref, i);
            if (!ea) continue;
            auto it = in_b.find(element_name(ref, ea));
            if (it == in_b.end() || differ(ea, it->second, eref)) return true;
            ++seen;
        }
        return seen != in_b.size();
    }
};

int need_to_apply(const void *a, const void *b, bool opt, bool all_units) {
    return zex::boundary("ZEXobject_need_to_apply", -1, [&] {
        if (!given("ZEXobject_need_to_apply", __LINE__, {{a, "a"}, {b, "b"}})) return -1;
        if (hdr(a)->type != hdr(b)->type) return 1;
        const ZEXobject_ref_t *ref = ZEXobject_ref_get(a);
        if (!ref) return -1;
        Comparer c{opt, all_units ? ZEXOBJECT_UNITS_SET_ALL : *ZEXobject_get_local_units_set(), {}};
        return c.differ(bytes(a), bytes(b), ref) ? 1 : 0;
    });
}

}  // namespace

}  // namespace zex::refl

using namespace zex::refl;

extern "C" {

namespace {

int copy_node(const char *fn, void *dst, const void *src, Copier::Unmark unmark) {
    if (!zex::given(fn, __LINE__, {{dst, "dst"}, {src, "src"}})) return -1;
    return zex::boundary(fn, -1, [&] {
        if (dst == src) return unmark == Copier::Unmark::none ? 0 : ZEXobject_clear_flags(dst, nullptr);
        const ZEXobject_ref_t *ref = ZEXobject_ref_get(src);
        if (!ref) return -1;
        if (hdr(dst)->type != hdr(src)->type) {
            ZEXlog_is_ne(fn, __LINE__, "dst->type", hdr(dst)->type, hdr(src)->type);
            return -1;
        }
        const Meta &m = meta(ref);
        Copier c;
        c.unmark = unmark;
        if (!c.reserve(bytes(dst), bytes(src), ref)) {
            zex::null_line(fn, __LINE__, "element");
            return -1;
        }
        c.release_dropped();
        c.copy(bytes(dst), bytes(src), m.size, m, c.root_gaps, hdr(dst)->parent);
        return 0;
    });
}

}  // namespace

int ZEXobject_config_copy(void *dst, const void *src, const void *, uint32_t) {
    return copy_node(__func__, dst, src, Copier::Unmark::none);
}

int ZEXobject_config_copy_clear_flags(void *dst, void *src, const void *unmarked) {
    if (unmarked != dst && unmarked != src) {
        ZEXlog_is_not(__func__, __LINE__, "unmarked == dst || unmarked == src");
        return -1;
    }
    return copy_node(__func__, dst, src, unmarked == dst ? Copier::Unmark::copy : Copier::Unmark::source);
}

int ZEXobject_need_to_apply(const void *a, const void *b, const void *, const void *) {
    return need_to_apply(a, b, false, false);
}
int ZEXobject_need_to_apply_opt(const void *a, const void *b, const void *, const void *) {
    return need_to_apply(a, b, true, false);
}
int ZEXobject_need_to_apply_check_all_units(const void *a, const void *b, const void *, const void *) {
    return need_to_apply(a, b, false, true);
}
int ZEXobject_need_to_apply_check_all_units_opt(const void *a, const void *b, const void *, const void *) {
    return need_to_apply(a, b, true, true);
}

int ZEXobject_clear(void *node, void *, ZEXobject_error_description *, uint32_t) {
    if (!zex::given(__func__, __LINE__, {{node, "obj"}})) return -1;
    return zex::boundary(__func__, -1, [&] {
        const ZEXobject_ref_t *ref = ZEXobject_ref_get(node);
        if (!ref) return -1;
        clear_node(bytes(node), ref);
        sorted_records_cleared();
        return 0;
    });
}

int ZEXobject_clear_flags(void *root, const char *) {
    if (!zex::given(__func__, __LINE__, {{root, "root"}})) return -1;
    return zex::boundary(__func__, -1, [&] {
        const ZEXobject_ref_t *ref = ZEXobject_ref_get(root);
        if (!ref) return -1;
        if (marked(bytes(root))) clear_root_marks(bytes(root), ref);
        return 0;
    });
}

}  // extern "C"
