// The name index of sorted lists (see sorted_names.hpp).
#include "sorted_names.hpp"
#include "lists.hpp"
#include "thread_pinned.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <string>
#include <vector>
#include "prefetch.hpp"
#include "boundary.hpp"
#include "same_bytes.hpp"
#include "hash_index.hpp"

namespace zex::refl {

namespace {

// The load under way on this thread: its number (0: none) and its step, the
// count of elements the parser has finished in it.
struct Load {
    uint32_t window = 0;
    uint32_t step = 0;
};

// The order of a printed name against the one searched, as strcmp gives it.
int order_of(std::string_view key, std::string_view name) { return key.compare(name); }

class NameIndex {
public:
    NameIndex(const void *list, const ZEXobject_ref_t *ref)
        : list_(list), ref_(ref), cnt_(static_cast<int32_t>(ref->obj_cnt)), dense_(dense_slots(list, ref)),
          plist_(is_plist(ref)) {}

    bool is(const void *list, const ZEXobject_ref_t *ref) const { return list_ == list && ref_ == ref; }
    const ZEXobject_ref_t *ref() const { return ref_; }
    const void *list() const { return list_; }

    // The elements in use: the count kept when the slots around it still
    // say so, else the binary search over the slots (and the kept names go:
    // something wrote the list without the sorted-list functions).
    int32_t used() {
        if (n_ >= 0 && n_ <= cnt_ && ends_at(n_)) return n_;
        forget();
        return n_ = sorted_used(list_, ref_);
    }

    // load: the load under way on this thread, whose finished elements'
    // kept names need no printing to confirm a place.
    SortedPlace place(const char *name, Load load) {
        load_ = load;
        // Every insert leaves its slot's kept name behind: the pool is
        // learnt again once most of it names no slot.
        if (++call_ == 0 || pool_.size() > 2 * slot_.size() + 64) forget();
        const std::string_view want(name);
        const int32_t n = used();
        SortedPlace p;
        const uint32_t call = call_;
        const Padded pad(want);
        const bool again = last_.n == n && pad.is(last_name_);
        bool by_neighbours = false;
        if (again) {
            // The name searched last, as a create searches its name and then
            // inserts it: the place found then, confirmed below as any other.
            p = last_;
            if (p.pos > 0) key(p.pos - 1);
            if (p.pos < n) key(p.pos);
        } else if (!(by_neighbours = after_last(n, pad, p)) && !found_kept(n, pad, p)) {
            p = probe_kept(n, want, pad);
        }
        if (!confirmed(p, want, pad, by_neighbours)) p = search_printed(want, pad);
        last_ = p;
        next_ = p.found ? p.pos + 1 : p.pos;
        // The kept text is this name already, unless a search a name
        // callback made meanwhile kept its own.
        if (!again || call_ != call) last_name_ = pad;
        return p;
    }

    // Slots pos..n-1 moved one place up and pos holds a new element.
    void opened(int32_t pos, int32_t n, Load load) {
        begun(load);
        if (n_ != n || pos < 0 || pos > n) {
            forget();
            return;
        }
        ++changes_;
        next_ = pos + 1;
        const size_t at = static_cast<size_t>(pos);
        if (at < slot_.size()) {
            if (pos < n) {
                // Entries past the elements in use know nothing: they go
                // rather than grow the index with every insert.
                if (slot_.size() > static_cast<size_t>(n)) slot_.resize(static_cast<size_t>(n));
                // The element that moves up no longer follows the one it
                // was known to follow.
                if (const uint32_t h = slot_[at]) set_ordered(pool_[h - 1], false);
                slot_.insert(slot_.begin() + pos, 0);
            } else {
                slot_[at] = 0;
            }
        }
        n_ = std::min(n + 1, cnt_);
        // The insert placed the name searched last: the new element is
        // kept under it, as a name not printed yet (it is printed where it
        // confirms a place, as a name a load does not trust). A name too
        // long to keep is known as one, printed at every probe.
        if (last_.n == n && last_.pos == pos && pos < n_) {
            Entry &e = pool_.emplace_back();
            const bool kept = last_name_.len <= kText;
            memcpy(e.text, last_name_.text, kText);
            e.len = kept ? static_cast<uint8_t>(last_name_.len) : kNotKept;
            const auto h = static_cast<uint32_t>(pool_.size());
            if (at < slot_.size()) {
                slot_[at] = h;
            } else {
                slot_.resize(at);
                slot_.push_back(h);
            }
            ++known_;
            // Its pair with the slot before it, and the pair of the slot
            // after it (which the insert parted from its former neighbour).
            if (kept) {
                set_ordered(e, pos == 0 || in_order(kept_entry(pos - 1), e));
                if (pos + 1 < n_)
                    if (const Entry *a = kept_entry(pos + 1)) set_ordered(entry(pos + 1), in_order(&e, *a));
            }
        }
    }

    // The parser finished the element of slot i: its name as printed now is
    // kept as the load's own, trusted until the load ends.
    void filled(int32_t i, Load load) {
        load_ = load;
        if (n_ < 0 || i < 0 || i >= n_) return;
        learn(i, load.window);
    }

    // The parser begins to fill the element of slot i (one it created or
    // found): its name may change until it is finished.
    void filling(int32_t i, Load load) {
        begun(load);
        if (n_ >= 0 && i >= 0 && i < n_ && static_cast<size_t>(i) < slot_.size() && slot_[static_cast<size_t>(i)])
            entry(i).window = 0;
    }

    // Every kept name and the count become unknown.
    __attribute__((noinline)) void forget() {
        ++changes_;
        n_ = -1;
        proven_ = known_ = 0;
        last_.n = -1;
        slot_.clear();
        pool_.clear();
    }

private:
    // A kept name lies in its entry, so that the index's memory follows the
    // count of elements alone; a longer name is printed at every probe. The
    // entries lie in a pool and each slot holds the number of its own: an
    // insert in the middle of a list of thousands moves a word per slot, not
    // the names. An entry fills one cache line, the text and its length
    // first: a probe reads that line alone.
    static constexpr size_t kText = 48;
    static constexpr uint8_t kNotKept = 0xff;
    static constexpr int32_t kFewUnknown = 32;
    // An entry is a plain record: the pool moves its entries as it grows
    // (a load's lists grow from a few elements to hundreds) by one copy of
    // their bytes.
    struct alignas(64) Entry {
        // The name printed by search `c`, written into a new entry.
        void keep(std::string_view name, uint32_t c, uint32_t w, const void *e) {
            const bool kept = name.size() <= kText;
            len = kept ? static_cast<uint8_t>(name.size()) : kNotKept;
            ordered = false;
            call = c;
            window = w;
            el = e;
            pad_text(text, kept ? name : std::string_view());
        }
        char text[kText];  // see pad_text
        uint8_t len;       // kNotKept: printed at every probe
        bool ordered;      // kept, as is the slot's before it (if any), in order with it
        uint32_t call;     // the search that printed it
        uint32_t window;   // the load that finished the element, 0: none
        const void *el;    // the record it was printed from
    };
    static_assert(std::is_trivial_v<Entry>, "the pool moves entries as bytes");

    // The text of a name as the kept names hold it: its bytes (cut at kText
    // when longer), zero-filled to kText bytes by a fill of a known size
    // written in place, and one copy of the name's bytes.
    static void pad_text(char (&text)[kText], std::string_view name) {
        memset(text, 0, kText);
        // An empty view may hold no address at all.
        if (!name.empty()) memcpy(text, name.data(), std::min(name.size(), kText));
    }

    // The order of two names as order_of gives it, each held as pad_text
    // writes it (b cut at kText when longer). A name holds no zero byte, so
    // the first word in which they differ, read high byte first, orders
    // them as their first differing byte does; texts alike to the end
    // differ in length alone. The loop's count is known: the compiler lays
    // it out word by word.
    static int order_texts(const char *a, size_t alen, const char *b, size_t blen) {
        for (size_t o = 0; o < kText; o += sizeof(uint32_t)) {
            uint32_t x, y;
            memcpy(&x, a + o, sizeof x);
            memcpy(&y, b + o, sizeof y);
            if (x == y) continue;
            if constexpr (std::endian::native == std::endian::little) {
                x = __builtin_bswap32(x);
                y = __builtin_bswap32(y);
            }
            return x < y ? -1 : 1;
        }
        return alen == blen ? 0 : alen < blen ? -1 : 1;
    }

    // Whether the kept name of an entry is the name printed now; out of
    // line, as its two callers are.
    __attribute__((noinline)) static bool kept_is(const Entry &e, std::string_view now) {
        return e.len == now.size() && now.size() <= kText && same_bytes(e.text, now.data(), now.size());
    }

    // The hash of a text of len bytes held as pad_text writes it.
    static zex::Hashed hash_text(const char *t, size_t len) { return {zex::hash_bytes(t, len)}; }

    // The name searched, held as pad_text writes it, as the probes of kept
    // names compare it.
    struct Padded {
        Padded() : text{}, len(0) {}
        explicit Padded(std::string_view name) : len(name.size()) { pad_text(text, name); }
        // Whether the name is this one (a name cut at kText bytes is no name here).
        bool is(const Padded &o) const { return len == o.len && len <= kText && order_texts(text, len, o.text, o.len) == 0; }
        // The order of a kept name against this one, as order_of gives it.
        int order(const Entry &e) const { return order_texts(e.text, e.len, text, len); }
        char text[kText];
        size_t len;
    };

    // The binary search over count slots, the name as the probes compare
    // it given (a name callback that searches this list itself runs a
    // search of its own meanwhile). A probe of a kept name reads its entry
    // alone; any other prints the name (and keeps it). The entries of the
    // slots the next probe may read are fetched meanwhile: a list of
    // thousands keeps them far beyond the cache. The probes read the slots
    // and entries through copies of where they lie, taken again after every
    // name printed (a print may grow them, and a search the name callback
    // makes empty them).
    SortedPlace probe_kept(int32_t count, std::string_view want, const Padded &pad) {
        const uint32_t *slots = slot_.data();
        size_t known = slot_.size();
        const Entry *pool = pool_.data();
        auto by_kept = [&](int32_t i) {
            if (static_cast<size_t>(i) < known)
                if (const uint32_t h = slots[i]; h && pool[h - 1].len != kNotKept) return pad.order(pool[h - 1]);
            const int c = order_of(key(i), want);
            slots = slot_.data();
            known = slot_.size();
            pool = pool_.data();
            return c;
        };
        auto ahead = [&](int32_t i) {
            if (static_cast<size_t>(i) < known)
                if (const uint32_t h = slots[i]) zex::prefetch(pool + (h - 1));
        };
        return sorted_place_by(count, by_kept, ahead);
    }

    // A load inserts names in runs, each right after the one inserted before
    // it ("gre 11" after "gre 10": the list's text order parts from the
    // file's numeric one now and then), and finds the elements of a list it
    // saved in the list's own order: the slot after the element placed last
    // (the place of a name not found) is tried first. Its two neighbours
    // decide the place where the kept names of every slot in use lie in
    // order (proven_), as they then decide the binary search over them: the
    // place is the one that search gives, and is confirmed as any other.
    // Every slot's name is known but where the index was made for a list
    // some elements long, or forgot what it knew: the slot before, not known
    // yet, is printed as the binary search would print it, and other names
    // not known are printed once where they are few; neither when the kept
    // name of the slot after rules the try out. A name after that kept name
    // tries the slot one further (see one_further).
    bool after_last(int32_t n, const Padded &pad, SortedPlace &p) {
        const int32_t f = next_;
        if (f <= 0 || f > n || n != n_) return false;
        // The slot after it first: a name beyond it prints nothing.
        int c = 1;
        if (f < n) {
            const Entry *e = kept_entry(f);
            if (!e) return false;
            if ((c = pad.order(*e)) < 0) return one_further(n, f + 1, pad, p);
        }
        const bool before_known = static_cast<size_t>(f - 1) < slot_.size() && slot_[static_cast<size_t>(f - 1)];
        if (before_known && known_ == n_) {
            if (proven_ != n_) return false;
        } else {
            if (known_ + !before_known < n_) {
                if (!learn_unknown(n)) return false;
            } else {
                key(f - 1);
            }
            // A print may have run a search of this list (a name callback).
            if (n_ != n || proven_ != n_ || (f < n && (c = pad.order(entry(f))) < 0)) return false;
        }
        if (pad.order(entry(f - 1)) >= 0) return false;
        p.n = n;
        p.pos = f;
        p.found = c == 0;
        return true;
    }

    // The name orders after the kept name of the slot before g too: a run
    // that passed over one element of the list ("gre 20" after "gre 19",
    // with "gre 2" between them). Where the kept names of every slot in use
    // lie in order, the kept name of slot g decides whether g is the place,
    // as the binary search over them would; nothing is printed.
    bool one_further(int32_t n, int32_t g, const Padded &pad, SortedPlace &p) const {
        if (g > n || known_ != n_ || proven_ != n_) return false;
        int c = 1;
        if (g < n) {
            const Entry *e = kept_entry(g);
            if (!e || (c = pad.order(*e)) < 0) return false;
        }
        p.n = n;
        p.pos = g;
        p.found = c == 0;
        return true;
    }

    // The names of the slots in use not known yet, printed once where they
    // are few (an index is made for a list some elements long, and its
    // searches print a few of them): false when they are too many, or the
    // name callback searched this list itself and the count changed.
    __attribute__((noinline, cold)) bool learn_unknown(int32_t n) {
        if (known_ >= n_ || n_ - known_ > kFewUnknown) return false;
        for (int32_t i = 0; i < n; ++i) {
            if (!(static_cast<size_t>(i) < slot_.size() && slot_[static_cast<size_t>(i)])) key(i);
            // The name callback may have searched this list itself.
            if (n_ != n) return false;
        }
        return true;
    }

    // The entry of slot i when it keeps its name, else null.
    const Entry *kept_entry(int32_t i) const {
        if (i < 0 || static_cast<size_t>(i) >= slot_.size()) return nullptr;
        const uint32_t h = slot_[static_cast<size_t>(i)];
        return h && pool_[h - 1].len != kNotKept ? &pool_[h - 1] : nullptr;
    }
    void set_ordered(Entry &e, bool ordered) {
        proven_ += static_cast<int32_t>(ordered) - static_cast<int32_t>(e.ordered);
        e.ordered = ordered;
    }
    // Slot i kept a new name (or stopped keeping one): its pair with the
    // slot before it and the one of the slot after it are read again.
    void reorder_around(int32_t i) {
        reorder_at(i);
        reorder_at(i + 1);
    }
    void reorder_at(int32_t at) {
        if (at >= n_ || static_cast<size_t>(at) >= slot_.size() || !slot_[static_cast<size_t>(at)]) return;
        Entry &e = entry(at);
        set_ordered(e, e.len != kNotKept && (at == 0 || in_order(kept_entry(at - 1), e)));
    }
    // Whether the kept name b (null: none) orders before or as the kept name e.
    static bool in_order(const Entry *b, const Entry &e) {
        return b && order_texts(b->text, b->len, e.text, e.len) <= 0;
    }

    // A kept name was stale: the search again over the names as printed now
    // (every key is then printed afresh), which also teaches the index. It
    // lies apart from the searches that kept names answer.
    __attribute__((noinline, cold)) SortedPlace search_printed(std::string_view want, const Padded &pad) {
        forget();
        n_ = sorted_used(list_, ref_);
        return probe_kept(n_, want, pad);
    }

    // While every slot in use keeps its name here, in order, and no kept
    // name nor the count changed since that was read, the binary search
    // over the kept names finds a name that one of them bears at the first
    // slot that bears it: a table from the kept names to their slots gives
    // that place without the probes, and the two names around it confirm
    // it as they confirm any other. The order is read once the index has
    // answered enough searches without a change to pay for reading it (a
    // load's creates change it at every insert; the searches that find
    // their elements afterwards do not). False: the binary search answers.
    bool found_kept(int32_t n, const Padded &want, SortedPlace &p) {
        if (changes_ != seen_) {
            seen_ = changes_;
            quiet_ = 0;
            ordered_ = read_ = false;
        }
        if (!ordered_) {
            if (read_ || ++quiet_ < std::max<uint32_t>(8, static_cast<uint32_t>(n) / 16)) return false;
            read_ = true;
            if (!(ordered_ = read_order(n))) return false;
        }
        if (want.len > kText) return false;
        const auto it = found_.find(hash_text(want.text, want.len));
        if (it == found_.end()) return false;
        const Found f = it->second;
        if (f.slot >= n || slot_[static_cast<size_t>(f.slot)] != f.entry) return false;
        if (want.order(pool_[f.entry - 1]) != 0) return false;
        // The same name kept in the slot before: the first of them is the place.
        if (f.slot > 0 && want.order(pool_[slot_[static_cast<size_t>(f.slot) - 1] - 1]) == 0) return false;
        p.n = n;
        p.pos = f.slot;
        p.found = true;
        return true;
    }

    // Whether every slot in use keeps its name, in order; when they do, the
    // table of found names is made from them. A slot whose name is not
    // known yet (one a create callback filled, say) is printed once here.
    // Where the index knows every slot's name and their pairs proven in
    // order already (proven_), there is nothing to read.
    __attribute__((noinline, cold)) bool read_order(int32_t n) {
        const uint64_t at = changes_;
        const bool proven = n == n_ && known_ == n_ && proven_ == n_;
        for (int32_t i = 0; i < n && !proven; ++i) {
            if (static_cast<size_t>(i) >= slot_.size() || !slot_[static_cast<size_t>(i)]) {
                key(i);
                // The name callback may have searched this list itself.
                if (changes_ != at || n_ != n) return false;
            }
            const uint32_t h = slot_[static_cast<size_t>(i)];
            if (!h || pool_[h - 1].len == kNotKept) return false;
            if (i > 0) {
                const Entry &a = entry(i - 1), &b = pool_[h - 1];
                if (order_texts(a.text, a.len, b.text, b.len) > 0) return false;
            }
        }
        found_.clear();
        found_.reserve(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            const uint32_t h = slot_[static_cast<size_t>(i)];
            const Entry &e = pool_[h - 1];
            // The first slot of a name keeps it; a name of the same hash
            // leaves its searches to the binary search.
            found_.try_emplace(hash_text(e.text, e.len), Found{h, i});
        }
        return true;
    }
    Entry &entry(int32_t i) { return pool_[slot_[static_cast<size_t>(i)] - 1]; }

    // The element of slot i. Pointer slots side by side are read from their
    // array: the descriptor's record of each slot lies in a table of its
    // own, a cache miss more per slot read.
    const void *element(int32_t i) const {
        const auto at = static_cast<uint32_t>(i);
        return dense_ ? dense_element(dense_, at) : slot_get(list_, ref_, at);
    }

    bool ends_at(int32_t n) const {
        if (n > 0 && !ZEXobject_in_use(element(n - 1))) return false;
        return n == cnt_ || !ZEXobject_in_use(element(n));
    }

    std::string_view printed(int32_t i) const { return element_name_text(ref_, element(i)); }

    // The name of slot i, printed and kept when it is not known. A kept name
    // is taken as it stands, without a look at the slot: the probes of a
    // search touch the index alone, and the two names around the place it
    // finds, printed again, confirm it (see confirmed).
    std::string_view key(int32_t i) {
        if (static_cast<size_t>(i) >= slot_.size()) slot_.resize(static_cast<size_t>(std::max(i + 1, n_)), 0);
        if (const uint32_t h = slot_[static_cast<size_t>(i)]; h && pool_[h - 1].len != kNotKept)
            return std::string_view(pool_[h - 1].text, pool_[h - 1].len);
        return learn(i, print_trusted() ? load_.window : 0);
    }

    // Prints slot i's name and keeps it, trusted through the given load.
    std::string_view learn(int32_t i, uint32_t window) {
        const void *el = element(i);
        const std::string_view now = element_name_text(ref_, el);
        // The name callback may have searched this list itself, and the
        // index forgotten what it knew.
        if (static_cast<size_t>(i) >= slot_.size()) slot_.resize(static_cast<size_t>(i) + 1, 0);
        uint32_t &h = slot_[static_cast<size_t>(i)];
        // A name kept where none was, or printed as it was kept, changes
        // nothing that an order read from the kept names rests on (that
        // order was read with every slot's name kept).
        if (!h) {
            pool_.emplace_back().keep(now, call_, window, plist_ ? el : nullptr);
            h = static_cast<uint32_t>(pool_.size());
            if (i < n_) ++known_;
            reorder_around(i);
            const Entry &e = pool_.back();
            return e.len == kNotKept ? now : std::string_view(e.text, e.len);
        }
        Entry &e = pool_[h - 1];
        e.call = call_;
        e.window = window;
        e.el = plist_ ? el : nullptr;
        if (now.size() > kText) {
            if (e.len != kNotKept) {
                ++changes_;
                e.len = kNotKept;
                reorder_around(i);
            }
            return now;
        }
        if (!kept_is(e, now)) {
            ++changes_;
            e.len = static_cast<uint8_t>(now.size());
            pad_text(e.text, now);
            reorder_around(i);
        }
        return std::string_view(e.text, e.len);
    }

    // The names of the slots around the place, printed now, must agree with
    // the kept ones: the place before holds a name ordered before the one
    // searched, the place itself the name (found) or one ordered after it.
    // On a list in order that makes the place the one the names give.
    // kept_ordered: the kept names of the two slots were just compared with
    // the name (after_last), and need not be again.
    bool confirmed(const SortedPlace &p, std::string_view want, const Padded &pad, bool kept_ordered) {
        // The two records are read one after the other: the second's cache
        // miss is started with the first's.
        if (p.pos > 0) zex::prefetch(element(p.pos - 1));
        if (p.pos < p.n) zex::prefetch(element(p.pos));
        int c = -1;
        if (p.pos > 0 && !(order_now(p.pos - 1, want, pad, c, kept_ordered) && c < 0)) return false;
        c = p.found ? 0 : 1;
        if (p.pos < p.n && !(order_now(p.pos, want, pad, c, kept_ordered) && (p.found ? c == 0 : c > 0))) return false;
        return true;
    }

    // The order of slot i's name (one the search compared) against the name
    // searched (pad: the same, as kept names compare it); false when the
    // name printed now is not the kept one. kept_ordered: c holds the order
    // of the kept name already.
    bool order_now(int32_t i, std::string_view want, const Padded &pad, int &c, bool kept_ordered) {
        if (static_cast<size_t>(i) >= slot_.size() || !slot_[static_cast<size_t>(i)]) return false;
        Entry &e = entry(i);
        if (e.len == kNotKept) {
            c = order_of(printed(i), want);
            return true;
        }
        if (!kept_ordered) c = pad.order(e);
        return e.call == call_ || trusted(e, i) || printed_as_kept(i);
    }

    // Whether slot i's name printed now is the one it keeps (then trusted
    // through the load, where a print may be). The name callback may have
    // searched or changed this list itself: where a kept name, a slot or
    // the count changed meanwhile (changes_), or the entries moved (the pool
    // grew), the order the search read from the kept name may not hold, and
    // the names as printed give the place.
    __attribute__((noinline)) bool printed_as_kept(int32_t i) {
        const uint64_t at = changes_;
        const Entry *pool = pool_.data();
        const std::string_view now = printed(i);
        if (changes_ != at || pool_.data() != pool) return false;
        Entry &e = entry(i);
        if (!kept_is(e, now)) return false;
        if (print_trusted()) {
            e.window = load_.window;
            e.el = plist_ ? element(i) : nullptr;
        }
        return true;
    }

    // A name kept from an element the load under way finished stands while
    // its slot holds the same record: the parser, which writes what the file
    // gives, tells the index of every element it finishes (see filled), and
    // a create callback writes the element it creates. The slot's pointer
    // (read from the list, not the record) shows an element freed or swapped
    // in behind the list; an inline list's records move only with the sorted
    // functions, which move the kept names along.
    bool trusted(const Entry &e, int32_t i) const {
        return load_.window && e.window == load_.window && (!plist_ || e.el == element(i));
    }

    // Whether a name printed now may be trusted through the load: a load is
    // under way and, in the step it is at, no element of the list was made
    // or begun by the parser. A record that a create is still writing, or
    // the parser's element before the file's members are written, is
    // printed only in such a step; a later step sees it finished (or the
    // parser tells the index again, see filled).
    bool print_trusted() const {
        return load_.window && !(begun_.window == load_.window && begun_.step == load_.step);
    }
    void begun(Load load) {
        load_ = load;
        if (load.window) begun_ = load;
    }

    const void *list_;
    const ZEXobject_ref_t *ref_;
    int32_t cnt_;
    const u8 *dense_;  // the pointer slots when they lie side by side, else null
    bool plist_;       // slots hold pointers to records of their own
    int32_t n_ = -1;
    // The slots in use whose entries are ordered: all of them, and the kept
    // names of the slots in use lie in order.
    int32_t proven_ = 0;
    int32_t known_ = 0;  // the slots in use whose entry is known (names kept or too long)
    int32_t next_ = -1;  // the slot after_last tries
    uint32_t call_ = 0;
    Load load_;    // the load under way at the call
    Load begun_;   // the load and step in which an element of the list was last made or begun
    std::vector<uint32_t> slot_;  // per slot: its entry's number in pool_, 0: not known
    std::vector<Entry> pool_;
    SortedPlace last_{-1, 0, false};  // the place of the name searched last
    Padded last_name_;                // that name
    // The table of found names (see found_kept): by a name's hash, the
    // entry and slot of the first name kept with that hash.
    struct Found {
        uint32_t entry = 0;
        int32_t slot = 0;
    };
    zex::HashIndex<zex::Hashed, Found, zex::kFlat> found_;
    uint64_t changes_ = 0;  // changes of the kept names, their slots or the count
    uint64_t seen_ = ~uint64_t{0};  // changes_ when the searches counted by quiet_ began
    uint32_t quiet_ = 0;           // searches since then
    bool ordered_ = false;         // the order was read and found_ made since then
    bool read_ = false;            // the order was read since then
};

// The load under way on this thread (0: none), its nesting, the count of
// loads, which numbers them, and the lists whose elements it fills. The
// parser tells of every element it fills, tens of thousands in a load:
// this state is constant-initialised and trivially destroyed, so that
// reaching it is one thread-local address and no check of a first use.
struct Loads {
    // Searches under way on this thread: a name callback that searches a
    // list itself must not drop the index of the search that called it.
    int busy;
    uint32_t window;
    int window_depth;
    uint32_t windows;
    uint32_t step;  // elements finished in the load
    Load load() const { return Load{window, step}; }
    // Lists a load filled elements of, with their index or none, by the
    // list's address: a load fills elements of thousands of lists (the
    // addresses of each interface are one), most of which have no index.
    // Emptied whenever an index is made or dropped.
    struct Filled {
        const void *list;
        const ZEXobject_ref_t *ref;
        NameIndex *index;
    };
    static constexpr size_t kFilled = 64;
    Filled filled[kFilled];
    bool any_filled;
    // A bit per descriptor (see ref_bit) that some index kept on this thread
    // is of, and perhaps of others: a list whose descriptor's bit is clear
    // has no index, told without a look at the indexes. Most lists a load
    // fills are met once, each a list of its own of one descriptor (the
    // addresses of every interface).
    uint64_t index_refs;
    static uint64_t ref_bit(const ZEXobject_ref_t *ref) {
        return uint64_t{1} << ((static_cast<uint32_t>(reinterpret_cast<uintptr_t>(ref)) * 0x9e3779b1u) >> 26);
    }
    static size_t filled_at(const void *list) {
        const auto a = reinterpret_cast<uintptr_t>(list);
        return ((a >> 4) ^ (a >> 10)) & (kFilled - 1);
    }
    void indexes_changed() {
        if (!any_filled) return;
        for (Filled &f : filled) f = Filled{};
        any_filled = false;
    }
};
static_assert(std::is_trivially_destructible_v<Loads>, "the load state needs no destructor");
constinit thread_local Loads t_loads{};

// The indexes of the lists searched last on this thread, the latest first.
// Lists live in roots that come and go, so only so many are kept. Each
// entry point finds them once and passes them down: in a shared library
// every naming of a thread-local variable is a call.
constexpr size_t kKept = 32;
struct Kept {
    std::vector<std::unique_ptr<NameIndex>> indexes;
    Loads *loads = &t_loads;  // this thread's
    bool busy() const { return loads->busy != 0; }
    Load load() const { return loads->load(); }
    void indexes_changed() { loads->indexes_changed(); }
    // The descriptors' bits read again from the indexes kept.
    void refs_counted() {
        uint64_t bits = 0;
        for (const auto &x : indexes) bits |= Loads::ref_bit(x->ref());
        loads->index_refs = bits;
    }
    void drop_all() {
        indexes.clear();
        indexes_changed();
        refs_counted();
    }
};
thread_local Kept t_kept;
struct Busy {
    explicit Busy(Loads &w) : w_(w) { ++w_.busy; }
    explicit Busy(Kept &k) : Busy(*k.loads) {}
    ~Busy() { --w_.busy; }
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;

private:
    Loads &w_;
};

// The index of the list among those after the first (see index_of), moved
// to the front; made there when `make` and there is none.
__attribute__((noinline)) NameIndex *index_among(Kept &k, const void *list, const ZEXobject_ref_t *ref, bool make) {
    auto &v = k.indexes;
    for (size_t i = 1; i < v.size(); ++i) {
        if (!v[i]->is(list, ref)) continue;
        std::rotate(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), v.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        return v[0].get();
    }
    if (!make) return nullptr;
    k.indexes_changed();
    if (v.size() >= kKept && !k.busy()) v.pop_back();
    v.insert(v.begin(), std::make_unique<NameIndex>(list, ref));
    k.refs_counted();
    return v[0].get();
}

// The index of the list (made when `make` and there is none). The list
// searched last is met first: a create searches its list and inserts into
// it, and a load's next element is most often of the same list.
NameIndex *index_of(Kept &k, const void *list, const ZEXobject_ref_t *ref, bool make) {
    const auto &v = k.indexes;
    if (!v.empty() && v.front()->is(list, ref)) return v.front().get();
    return index_among(k, list, ref, make);
}

}  // namespace

int32_t sorted_used(const void *list, const ZEXobject_ref_t *ref) {
    const u8 *dense = dense_slots(list, ref);
    uint32_t lo = 0, hi = ref->obj_cnt;
    while (lo < hi) {
        const uint32_t mid = (lo + hi) / 2;
        const void *e = dense ? dense_element(dense, mid) : slot_get(list, ref, mid);
        if (ZEXobject_in_use(e)) lo = mid + 1; else hi = mid;
    }
    return static_cast<int32_t>(lo);
}

namespace {

SortedPlace place_plain(const void *list, const ZEXobject_ref_t *ref, const char *name, int32_t n) {
    const std::string_view want(name);
    return sorted_place_by(n, [&](int32_t i) {
        return order_of(element_name_text(ref, slot_get(list, ref, static_cast<uint32_t>(i))), want);
    });
}

}  // namespace

int32_t &sorted_index_floor() {
    static int32_t floor = 16;
    return floor;
}

// Where memory for an index runs out, the indexes go and the plain search
// answers.
SortedPlace sorted_place(const void *list, const ZEXobject_ref_t *ref, const char *name) {
    Kept &k = zex::pinned(t_kept);
    return zex::or_instead(
        [&] {
            if (NameIndex *x = index_of(k, list, ref, false)) {
                const Busy busy(k);
                return x->place(name, k.load());
            }
            const int32_t n = sorted_used(list, ref);
            if (n < sorted_index_floor()) return place_plain(list, ref, name, n);
            NameIndex *x = index_of(k, list, ref, true);
            const Busy busy(k);
            return x->place(name, k.load());
        },
        [&] {
            if (!k.busy()) k.drop_all();
            return sorted_place_plain(list, ref, name);
        });
}

SortedPlace sorted_place_plain(const void *list, const ZEXobject_ref_t *ref, const char *name) {
    return place_plain(list, ref, name, sorted_used(list, ref));
}

int32_t sorted_used_kept(const void *list, const ZEXobject_ref_t *ref) {
    Kept &k = zex::pinned(t_kept);
    return zex::or_instead(
        [&] {
            if (NameIndex *x = index_of(k, list, ref, false)) return x->used();
            const int32_t n = sorted_used(list, ref);
            return n < sorted_index_floor() ? n : index_of(k, list, ref, true)->used();
        },
        [&] {
            if (!k.busy()) k.drop_all();
            return sorted_used(list, ref);
        });
}

void sorted_opened(const void *list, const ZEXobject_ref_t *ref, int32_t pos, int32_t n) {
    Kept &k = zex::pinned(t_kept);
    zex::or_instead(
        [&] {
            if (NameIndex *x = index_of(k, list, ref, false)) x->opened(pos, n, k.load());
        },
        [&] {
            if (!k.busy()) k.drop_all();
        });
}

SortedLoad::SortedLoad() {
    Loads &w = zex::pinned(t_loads);
    if (w.window_depth++ == 0) {
        if (++w.windows == 0) ++w.windows;
        w.window = w.windows;
    }
}

SortedLoad::~SortedLoad() {
    Loads &w = zex::pinned(t_loads);
    if (--w.window_depth == 0) {
        // The lists the load filled out of their order are sorted at its end.
        held_lists_sort_all();
        w.window = 0;
    }
}

bool sorted_load_under_way() { return zex::pinned(t_loads).window != 0; }

void sorted_records_cleared() {
    Loads &w = zex::pinned(t_loads);
    if (!w.window) return;
    // The load goes on under a new number: what it trusted is its no more.
    if (++w.windows == 0) ++w.windows;
    w.window = w.windows;
}

namespace {

// The lists filled last: whether the entry is the list's.
bool filled_known(const Loads::Filled &f, const void *list, const ZEXobject_ref_t *ref) {
    return f.list == list && f.ref == ref;
}

// A list not among the lists filled last: its entry is made, with its
// index or none.
__attribute__((noinline)) NameIndex *filled_first(Loads &w, Loads::Filled &f, const void *list, const ZEXobject_ref_t *ref) {
    NameIndex *x = w.index_refs & Loads::ref_bit(ref) ? index_of(zex::pinned(t_kept), list, ref, false) : nullptr;
    f = Loads::Filled{list, ref, x};
    w.any_filled = true;
    return x;
}

// Where memory for the name kept runs out, the indexes go.
__attribute__((noinline)) void filled_out_of_memory() {
    Kept &k = zex::pinned(t_kept);
    if (!k.busy()) k.drop_all();
}

}  // namespace

// Most elements a load fills lie in lists without an index (the addresses
// of an interface, the members of a group): the table of lists filled last
// tells them apart without a look at the indexes.
void sorted_element_filling(const void *list, const ZEXobject_ref_t *ref, int32_t idx) {
    // A list ordered by a compare callback keeps only its count here.
    Loads &w = zex::pinned(t_loads);
    if (!w.window || ref->compare) return;
    Loads::Filled &f = w.filled[Loads::filled_at(list)];
    NameIndex *x = filled_known(f, list, ref) ? f.index : filled_first(w, f, list, ref);
    if (x) x->filling(idx, w.load());
}

void sorted_element_filled(const void *list, const ZEXobject_ref_t *ref, int32_t idx) {
    Loads &w = zex::pinned(t_loads);
    if (!w.window) return;
    ++w.step;
    if (ref->compare) return held_element_filled(list, idx);
    Loads::Filled &f = w.filled[Loads::filled_at(list)];
    NameIndex *x = filled_known(f, list, ref) ? f.index : filled_first(w, f, list, ref);
    if (!x) return;
    zex::or_instead(
        [&] {
            const Busy busy(w);
            x->filled(idx, w.load());
        },
        [] { filled_out_of_memory(); });
}

void sorted_descriptor_cleared(const ZEXobject_ref_t *ref) {
    Kept &k = zex::pinned(t_kept);
    if (k.busy()) {
        for (auto &x : k.indexes)
            if (x->ref() == ref) x->forget();
        return;
    }
    k.indexes_changed();
    std::erase_if(k.indexes, [&](const std::unique_ptr<NameIndex> &x) { return x->ref() == ref; });
    k.refs_counted();
}

void sorted_reordered(const void *list) {
    for (auto &x : zex::pinned(t_kept).indexes)
        if (x->list() == list) x->forget();
}

}  // namespace zex::refl
