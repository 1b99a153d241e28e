#include "core/record_template.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/index_scope.hpp"
#include "marks.hpp"
#include "zexconfig/object.h"

namespace zex::core {

namespace {

constexpr size_t kWord = sizeof(uintptr_t);
// The shortest stretch of zeros between two runs that a make clears on its
// own rather than copies with them: a shorter one costs less as part of the
// copy than as a call of its own.
constexpr uint32_t kJoin = 1024;
// A cache line: the packed bytes of a run keep their place within one.
constexpr uint32_t kLine = 64;

uintptr_t word_at(const uint8_t *p) {
    uintptr_t w;
    memcpy(&w, p, sizeof w);
    return w;
}

// A parent for the records the template is made from: a header of the
// parent's type, alone in its tree.
ZEXobject_header_t lone_parent(uint32_t type) {
    ZEXobject_header_t h{};
    h.type = type;
    return h;
}

// The first offset from `from` on, before `end`, at which block a differs
// from block b (from zeros when b is null), `end` when none does: eight
// bytes at a time over the stretches alike.
size_t first_difference(const uint8_t *a, const uint8_t *b, size_t from, size_t end) {
    for (uint64_t x, y = 0; from + sizeof x <= end; from += sizeof x) {
        memcpy(&x, a + from, sizeof x);
        if (b) memcpy(&y, b + from, sizeof y);
        if (x != y) break;
    }
    while (from < end && a[from] == (b ? b[from] : 0)) ++from;
    return from;
}

uint32_t type_of(const void *parent) { return parent ? static_cast<const ZEXobject_header_t *>(parent)->type : 0; }

// The scopes closed on this thread: a template made in an earlier one is
// made again.
thread_local uint64_t g_closed;
void scope_closed() { ++g_closed; }

}  // namespace

void RecordTemplate::move_words(uint8_t *r, void *parent) const {
    const uintptr_t at = reinterpret_cast<uintptr_t>(r), up = reinterpret_cast<uintptr_t>(parent);
    const Word *w = words_.data();
    const Word *const inner = w + parents_, *const end = w + words_.size();
    for (; w < inner; ++w) memcpy(r + w->offset, &up, sizeof up);
    for (; w < end; ++w) {
        const uintptr_t v = at + w->inner;
        memcpy(r + w->offset, &v, sizeof v);
    }
}

void RecordTemplate::copy_to(void *record, void *parent, bool zeroed) const {
    auto *r = static_cast<uint8_t *>(record);
    // The stretches of zeros are cleared rather than copied (over bytes known
    // to be zero, skipped): a copy would read as many lines of the template
    // as it writes, and the work between two creates has pushed most of them
    // out of the nearest cache by the next one.
    uint32_t at = 0;
    for (const Run &run : runs_) {
        if (!zeroed && run.offset > at) memset(r + at, 0, run.offset - at);
        memcpy(r + run.offset, packed_.data() + run.from, run.size);
        at = run.offset + run.size;
    }
    if (!zeroed && size_ > at) memset(r + at, 0, size_ - at);
    move_words(r, parent);
}

// The template's non-zero bytes as runs, each with the stretches of fewer
// than kJoin zeros inside it (the records hold many short values a few bytes
// apart: a header's type, flags and parent), and their bytes packed.
void RecordTemplate::find_runs(const uint8_t *t) {
    runs_.clear();
    packed_.clear();
    for (uint32_t i = 0; (i = static_cast<uint32_t>(first_difference(t, nullptr, i, size_))) < size_;) {
        // The run goes on to the next non-zero byte while fewer than kJoin
        // zeros lie before it.
        uint32_t end = i + 1;
        for (size_t bound; (bound = std::min<size_t>(size_, size_t{end} + kJoin)) > end;) {
            const size_t next = first_difference(t, nullptr, end, bound);
            if (next == bound) break;
            end = static_cast<uint32_t>(next) + 1;
        }
        // Each run keeps its place within a line, so that the copy's source
        // and destination are aligned alike.
        packed_.resize(packed_.size() + (i - packed_.size()) % kLine);
        runs_.push_back({i, end - i, static_cast<uint32_t>(packed_.size())});
        packed_.insert(packed_.end(), t + i, t + end);
        i = end;
    }
}

void RecordTemplate::build() {
    built_ = true;
    usable_ = false;
    words_.clear();
    parents_ = 0;
    // Two records in one block, far enough apart that the distance between
    // them shows in every word that points into one.
    const size_t gap = size_ + 1031;
    auto *block = static_cast<uint8_t *>(calloc(1, gap + size_));
    if (!block || size_ < kWord) return free(block);
    uint8_t *a = block, *b = block + gap;
    ZEXobject_header_t pa = lone_parent(parent_type_), pb = lone_parent(parent_type_);
    init_(a, &pa);
    init_(b, &pb);
    const uintptr_t ua = reinterpret_cast<uintptr_t>(a), ub = reinterpret_cast<uintptr_t>(b);
    const uintptr_t upa = reinterpret_cast<uintptr_t>(&pa), upb = reinterpret_cast<uintptr_t>(&pb);
    // Unaligned loads of every window that holds a byte in which the two
    // differ (the others are alike): the records are packed, and most of a
    // record is zeros in both.
    for (size_t o = 0; o + kWord <= size_;) {
        const size_t d = first_difference(a, b, o, size_);
        if (d == size_) break;
        for (o = std::max(o, d + 1 >= kWord ? d + 1 - kWord : 0); o <= d && o + kWord <= size_; ++o) {
            const uintptr_t wa = word_at(a + o), wb = word_at(b + o);
            if (wa == wb) continue;
            const auto at = static_cast<uint32_t>(o);
            if (wa == upa && wb == upb) words_.push_back({at, kParent});
            else if (wa - ua == wb - ub && wa - ua < size_) words_.push_back({at, static_cast<uint32_t>(wa - ua)});
        }
    }
    // The words found may not overlap, and every byte that differs must lie
    // in one of them.
    bool sound = true;
    for (size_t k = 1; k < words_.size(); ++k)
        if (words_[k].offset < words_[k - 1].offset + kWord) sound = false;
    for (size_t i = 0, w = 0; sound && (i = first_difference(a, b, i, size_)) < size_; ++i) {
        while (w < words_.size() && words_[w].offset + kWord <= i) ++w;
        if (w == words_.size() || words_[w].offset > i) sound = false;
    }
    if (sound) {
        // The parent words first, so that a move tells the two kinds apart
        // by position, not by a test per word. Moved in place (a record has
        // one or two), with no buffer taken from the heap.
        for (size_t i = 0; i < words_.size(); ++i)
            if (words_[i].inner == kParent) {
                std::rotate(words_.begin() + static_cast<std::ptrdiff_t>(parents_),
                            words_.begin() + static_cast<std::ptrdiff_t>(i),
                            words_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                ++parents_;
            }
        find_runs(a);
        // A copy moved to the second record's place, under another parent,
        // equals the init there: the whole copy over whatever the place
        // held, and the runs alone over zeros.
        ZEXobject_header_t pc = lone_parent(parent_type_);
        memset(b, 0, size_);
        init_(b, &pc);
        const std::vector<uint8_t> want(b, b + size_);
        memset(b, 0xA5, size_);
        copy_to(b, &pc, false);
        const bool whole = memcmp(want.data(), b, size_) == 0;
        memset(b, 0, size_);
        copy_to(b, &pc, true);
        usable_ = whole && memcmp(want.data(), b, size_) == 0;
    }
    if (!usable_) {
        words_.clear();
        parents_ = 0;
        runs_.clear();
        packed_.clear();
    }
    free(block);
}

bool RecordTemplate::make(void *record, void *parent, bool zeroed) {
    if (!index_scope_open()) return false;
    if (!built_ || scope_ != g_closed || parent_type_ != type_of(parent)) {
        // The first record of each scope builds, so each scope hears of its
        // close once.
        index_scope_on_close(scope_closed);
        scope_ = g_closed;
        parent_type_ = type_of(parent);
        build();
    }
    if (!usable_) return false;
    copy_to(record, parent, zeroed);
    // The init's headers mark the record changed and every ancestor as
    // holding a change.
    const uint8_t flags = static_cast<ZEXobject_header_t *>(record)->obj_flags;
    zex::mark_changed(record);
    static_cast<ZEXobject_header_t *>(record)->obj_flags = flags;
    return true;
}

void RecordTemplate::fill(void *record, void *parent, bool zeroed) {
    if (make(record, parent, zeroed)) return;
    if (!zeroed) memset(record, 0, size_);
    init_(record, parent);
}

}  // namespace zex::core
