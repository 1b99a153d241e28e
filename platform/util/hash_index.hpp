// The library's hash container and its one hash function: every index by
// name, address or key is a zex::HashIndex, and every key is hashed by
// zex::hash_bytes.
//
//   zex::HashIndex<std::string, int> slots;   // a map
//   zex::HashIndex<const void *> seen;        // a set (no value type)
//   if (auto it = slots.find(name); it != slots.end()) return it->second;
//
// What it holds: entries (std::pair<K, V>, or K alone for a set), each key
// once. A lookup takes the key's view: a std::string key is looked up by a
// std::string_view (or anything that converts to one) without a copy.
//
// Hashing: zex::Hashing<K> gives a key's view and hashes it with
// hash_bytes, on the bytes of the view: an integer, an enumeration or a
// pointer by its own bytes (a pointer by its address, never by what it
// points to), a string by its characters. A key type of its own gives a
// member `uint64_t hash() const` that calls hash_bytes on the words that
// its operator== compares. A key that is a hash_bytes answer already (a
// text's hash standing for the text, whose holder the caller then checks)
// is a zex::Hashed, its own hash.
//
// Layout and growth: open addressing with linear probing in a table whose
// size is a power of two, at most half full; each slot keeps the low word of
// its key's hash (0 for a free slot), so a probe compares keys only where
// the words agree and a growth places the entries again without hashing a
// key. The first entry makes a table of 16 slots; each growth doubles it.
// reserve(n) makes room for n entries without a growth. An erase moves the
// entries after it back in their run, so no probe ever passes a mark.
//
// Memory: these indexes only speed up an answer that a plainer way gives as
// well. A growth or a new entry that cannot be allocated throws
// std::bad_alloc, as the standard containers do, and leaves the index as it
// was, every entry still in place, so that the caller's zex::or_instead
// (platform/reflection/boundary.hpp) may give the plain answer instead and
// the index may still be used or dropped afterwards. An erase, clear() and
// the destruction never allocate and never throw (exported functions erase
// from their indexes).
//
// Order: none. Iteration visits the entries in the order of their slots,
// which depends on the keys' hashes and on the table's size; no caller may
// build an output text from it without sorting first.
//
// Stability (the third parameter):
//  - HashIndex<K, V> (stable): each entry lies in a store of its own, and a
//    reference or pointer to it stays valid across inserts, growths and the
//    erase of other entries, until the entry itself is erased or the index
//    cleared or destroyed, as with std::unordered_map. Iterators are
//    invalidated by any insert or erase.
//  - HashIndex<K, V, kFlat>: the entries lie in the table's slots, so a
//    probe reads one line; a reference to an entry is valid only until the
//    next insert or erase. Its entries must move without throwing. For
//    small keys and values (a slot, a count) of indexes that a load fills at
//    every element and asks at every check.
//
// An index moves (the source is left empty) and is not copied.
#ifndef ZEX_PLATFORM_HASH_INDEX_HPP
#define ZEX_PLATFORM_HASH_INDEX_HPP

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace zex {

// The hash of n bytes; `h` continues the hash of what came before, so that
// a key of several parts hashes them in turn. Four bytes at a time in two
// 32-bit lanes, each mixed to the end, so that its low word alone may pick a
// slot: the library runs on 32-bit machines, where a 64-bit hash byte by
// byte costs a long multiply per byte. Inline, a key of a fixed size (a word,
// an address) is hashed without a loop. Two keys with one hash only share a
// probe (the index compares keys), or make a key built from the hash answer
// "may hold", which its caller then checks.
inline uint64_t hash_bytes(const void *data, size_t n, uint64_t h = 0) {
    const auto *t = static_cast<const unsigned char *>(data);
    const auto len = static_cast<uint32_t>(n);
    uint32_t a = (0x243f6a88u ^ len) + static_cast<uint32_t>(h >> 32), b = (0x85a308d3u + len) ^ static_cast<uint32_t>(h);
    auto step = [&](uint32_t w) {
        a = std::rotl(a ^ w, 15) * 0x9e3779b1u;
        b = std::rotl(b + w, 11) * 0xc2b2ae35u;
    };
    size_t i = 0;
    for (; i + sizeof(uint32_t) <= n; i += sizeof(uint32_t)) {
        uint32_t w;
        memcpy(&w, t + i, sizeof w);
        step(w);
    }
    uint32_t tail = 0;
    memcpy(&tail, t + i, n - i);
    step(tail);
    auto mix = [](uint32_t x) {
        x ^= x >> 16;
        x *= 0x85ebca6bu;
        x ^= x >> 13;
        x *= 0xc2b2ae35u;
        return x ^ (x >> 16);
    };
    a = mix(a);
    b = mix(b ^ a);
    return (uint64_t{a} << 32) | b;
}
inline uint64_t hash_bytes(const char *text) { return hash_bytes(text, strlen(text)); }

// A key's view (what a lookup takes) and its hash; see the contract above.
template <class K, class = void>
struct Hashing {
    // A key type of its own: its hash() member.
    using view = const K &;
    static const K &view_of(const K &k) { return k; }
    static uint64_t hash(const K &k) { return k.hash(); }
};
template <class K>
struct Hashing<K, std::enable_if_t<std::is_integral_v<K> || std::is_enum_v<K> || std::is_pointer_v<K>>> {
    using view = K;
    static K view_of(K k) { return k; }
    static uint64_t hash(K k) { return hash_bytes(&k, sizeof k); }
};
template <class K>
struct Hashing<K, std::enable_if_t<std::is_same_v<K, std::string> || std::is_same_v<K, std::string_view>>> {
    using view = std::string_view;
    static std::string_view view_of(std::string_view s) { return s; }
    static uint64_t hash(std::string_view s) { return hash_bytes(s.data(), s.size()); }
};

// A key that is the hash_bytes of what it stands for.
struct Hashed {
    uint64_t value;
    bool operator==(const Hashed &o) const { return value == o.value; }
    uint64_t hash() const { return value; }
};

inline constexpr bool kFlat = false;

template <class K, class V = void, bool Stable = true>
class HashIndex {
    using H = Hashing<K>;

public:
    using key_type = K;
    using view = typename H::view;
    using value_type = std::conditional_t<std::is_void_v<V>, K, std::pair<K, V>>;
    static constexpr bool kTextKey = std::is_same_v<view, std::string_view>;

    HashIndex() = default;
    HashIndex(HashIndex &&o) noexcept { swap(o); }
    HashIndex &operator=(HashIndex &&o) noexcept {
        if (this != &o) {
            clear();
            swap(o);
        }
        return *this;
    }
    HashIndex(const HashIndex &) = delete;
    HashIndex &operator=(const HashIndex &) = delete;
    ~HashIndex() { clear(); }

    template <bool Const>
    class Iter {
        using Owner = std::conditional_t<Const, const HashIndex, HashIndex>;

    public:
        using value_type = HashIndex::value_type;
        using reference = std::conditional_t<Const, const value_type &, value_type &>;
        using pointer = std::conditional_t<Const, const value_type *, value_type *>;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::forward_iterator_tag;
        Iter() = default;
        Iter(Owner *o, size_t at) : o_(o), at_(at) { skip(); }
        operator Iter<true>() const
            requires(!Const)
        {
            return Iter<true>(o_, at_);
        }
        reference operator*() const { return o_->entry(at_); }
        pointer operator->() const { return &o_->entry(at_); }
        Iter &operator++() {
            ++at_;
            skip();
            return *this;
        }
        Iter operator++(int) {
            Iter was = *this;
            ++*this;
            return was;
        }
        bool operator==(const Iter &b) const { return at_ == b.at_; }

    private:
        friend class HashIndex;
        void skip() {
            while (at_ < o_->cap_ && !o_->slots_[at_].tag) ++at_;
        }
        Owner *o_ = nullptr;
        size_t at_ = 0;
    };
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, cap_); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, cap_); }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    iterator find(view k) {
        const size_t at = slot_of(k);
        return iterator(this, at == kNone ? cap_ : at);
    }
    const_iterator find(view k) const {
        const size_t at = slot_of(k);
        return const_iterator(this, at == kNone ? cap_ : at);
    }
    bool contains(view k) const { return slot_of(k) != kNone; }
    size_t count(view k) const { return contains(k) ? 1 : 0; }

    // The entry of the key, made of the key and args (the value's) when the
    // key has none; whether it was made. A key is taken as std::unordered_map
    // takes it (a field of a packed record too), and a string key also as
    // any text that converts to its view.
    template <class... A>
    std::pair<iterator, bool> try_emplace(const K &key, A &&...args)
        requires(!std::is_void_v<V>)
    {
        return make(key, std::forward<A>(args)...);
    }
    template <class... A>
    std::pair<iterator, bool> try_emplace(K &&key, A &&...args)
        requires(!std::is_void_v<V>)
    {
        return make(std::move(key), std::forward<A>(args)...);
    }
    template <class KK, class... A>
    std::pair<iterator, bool> try_emplace(KK &&key, A &&...args)
        requires(!std::is_void_v<V> && kTextKey && !std::is_same_v<std::remove_cvref_t<KK>, K>)
    {
        return make(std::forward<KK>(key), std::forward<A>(args)...);
    }
    template <class VV>
    std::pair<iterator, bool> emplace(const K &key, VV &&value)
        requires(!std::is_void_v<V>)
    {
        return make(key, std::forward<VV>(value));
    }
    template <class VV>
    std::pair<iterator, bool> emplace(K &&key, VV &&value)
        requires(!std::is_void_v<V>)
    {
        return make(std::move(key), std::forward<VV>(value));
    }
    template <class KK, class VV>
    std::pair<iterator, bool> emplace(KK &&key, VV &&value)
        requires(!std::is_void_v<V> && kTextKey && !std::is_same_v<std::remove_cvref_t<KK>, K>)
    {
        return make(std::forward<KK>(key), std::forward<VV>(value));
    }
    auto &operator[](const K &key)
        requires(!std::is_void_v<V>)
    {
        return try_emplace(key).first->second;
    }
    auto &operator[](K &&key)
        requires(!std::is_void_v<V>)
    {
        return try_emplace(std::move(key)).first->second;
    }
    auto &at(view k)
        requires(!std::is_void_v<V>)
    {
        const size_t at = slot_of(k);
        if (at == kNone) throw std::out_of_range("HashIndex::at");
        return entry(at).second;
    }
    // A set's insert, its key taken as try_emplace takes it.
    std::pair<iterator, bool> insert(const K &key)
        requires std::is_void_v<V>
    {
        return put(H::view_of(key), [&](void *at) { ::new (at) value_type(key); });
    }
    std::pair<iterator, bool> insert(K &&key)
        requires std::is_void_v<V>
    {
        return put(H::view_of(key), [&](void *at) { ::new (at) value_type(std::move(key)); });
    }
    template <class KK>
    std::pair<iterator, bool> insert(KK &&key)
        requires(std::is_void_v<V> && kTextKey && !std::is_same_v<std::remove_cvref_t<KK>, K>)
    {
        return put(H::view_of(key), [&](void *at) { ::new (at) value_type(std::forward<KK>(key)); });
    }

    size_t erase(view k) {
        const size_t at = slot_of(k);
        if (at == kNone) return 0;
        erase_at(at);
        return 1;
    }
    void erase(const_iterator it) { erase_at(it.at_); }

    void clear() {
        if constexpr (!std::is_trivially_destructible_v<value_type>)
            for (size_t i = 0; i < cap_; ++i)
                if (slots_[i].tag) entry(i).~value_type();
        slots_.reset();
        if constexpr (Stable) store_ = Store{};
        cap_ = size_ = 0;
    }

    // Room for n entries without a growth.
    void reserve(size_t n) {
        size_t want = kFirst;
        while (want < 2 * n) want *= 2;
        if (want > cap_) rehash(want);
    }

    void swap(HashIndex &o) noexcept {
        std::swap(slots_, o.slots_);
        std::swap(cap_, o.cap_);
        std::swap(size_, o.size_);
        if constexpr (Stable) std::swap(store_, o.store_);
    }

private:
    static constexpr size_t kNone = ~size_t{0};
    static constexpr size_t kFirst = 16;
    static constexpr uint32_t kChunkBits = 6;  // 64 entries to a chunk of the stable store
    struct Cell {
        alignas(value_type) unsigned char raw[sizeof(value_type)];
        value_type &get() { return *std::launder(reinterpret_cast<value_type *>(raw)); }
        const value_type &get() const { return *std::launder(reinterpret_cast<const value_type *>(raw)); }
    };
    struct StableSlot {
        uint32_t tag;
        uint32_t at;  // the entry's place in the store
    };
    struct FlatSlot {
        uint32_t tag;
        Cell cell;
    };
    using Slot = std::conditional_t<Stable, StableSlot, FlatSlot>;
    static_assert(Stable || std::is_nothrow_move_constructible_v<value_type>,
                  "a flat index moves its entries when it grows");

    static const K &key_of(const value_type &e) {
        if constexpr (std::is_void_v<V>) return e;
        else return e.first;
    }
    static uint32_t tag_of(uint64_t h) {
        const auto t = static_cast<uint32_t>(h);
        return t ? t : 1;  // 0 marks a free slot
    }

    Cell &cell(size_t slot) const {
        if constexpr (Stable) {
            const uint32_t at = slots_[slot].at;
            return store_.chunks[at >> kChunkBits][at & ((1u << kChunkBits) - 1)];
        } else {
            return slots_[slot].cell;
        }
    }
    value_type &entry(size_t slot) const { return cell(slot).get(); }

    size_t slot_of(view k) const {
        if (!size_) return kNone;
        const uint32_t tag = tag_of(H::hash(k)), mask = static_cast<uint32_t>(cap_ - 1);
        for (uint32_t i = tag & mask;; i = (i + 1) & mask) {
            const uint32_t t = slots_[i].tag;
            if (!t) return kNone;
            if (t == tag && H::view_of(key_of(entry(i))) == k) return i;
        }
    }

    template <class KK, class... A>
    std::pair<iterator, bool> make(KK &&key, A &&...args) {
        return put(H::view_of(key), [&](void *at) {
            ::new (at) value_type(std::piecewise_construct, std::forward_as_tuple(std::forward<KK>(key)),
                                  std::forward_as_tuple(std::forward<A>(args)...));
        });
    }

    // The key's entry, or a new one that make(storage) constructs there.
    template <class Make>
    std::pair<iterator, bool> put(view k, Make make) {
        if (2 * (size_ + 1) > cap_) rehash(cap_ ? 2 * cap_ : kFirst);
        const uint32_t tag = tag_of(H::hash(k)), mask = static_cast<uint32_t>(cap_ - 1);
        uint32_t i = tag & mask;
        for (; slots_[i].tag; i = (i + 1) & mask)
            if (slots_[i].tag == tag && H::view_of(key_of(entry(i))) == k) return {iterator(this, i), false};
        if constexpr (Stable) {
            // The place is taken only once the entry is made: a throw of
            // the room's allocation or of the entry's construction leaves
            // the store as it was.
            const uint32_t at = free_place();
            make(store_.chunks[at >> kChunkBits][at & ((1u << kChunkBits) - 1)].raw);
            if (at == store_.made) ++store_.made;
            else --store_.freed;
            slots_[i].at = at;
        } else {
            make(slots_[i].cell.raw);  // a throw leaves the slot free
        }
        slots_[i].tag = tag;
        ++size_;
        return {iterator(this, i), true};
    }

    // The place the next entry of the stable store takes (the last one
    // freed, else the next never given), its chunk allocated; the list of
    // free places has room for every place given, so that an erase never
    // allocates.
    uint32_t free_place() {
        Store &s = store_;
        if (s.freed) return s.free[s.freed - 1];
        if (s.room <= s.made) {
            const uint32_t room = 2 * (s.made + 8);
            s.free.reset(new uint32_t[room]);  // empty: nothing to copy
            s.room = room;
        }
        if ((s.made >> kChunkBits) == s.chunks.size()) {
            if (s.chunks.size() == s.chunks.capacity()) s.chunks.reserve(2 * s.chunks.size() + 4);
            s.chunks.push_back(std::make_unique<Cell[]>(size_t{1} << kChunkBits));
        }
        return s.made;
    }

    void destroy(size_t slot) {
        entry(slot).~value_type();
        if constexpr (Stable) store_.free[store_.freed++] = slots_[slot].at;  // within the room kept
    }

    void erase_at(size_t slot) {
        destroy(slot);
        --size_;
        // Backward shift: each later entry of the run whose home lies at or
        // before the hole moves into it.
        const size_t mask = cap_ - 1;
        size_t hole = slot;
        for (size_t j = (hole + 1) & mask; slots_[j].tag; j = (j + 1) & mask) {
            const size_t home = slots_[j].tag & mask;
            // Whether home lies cyclically in (hole, j]: then it stays.
            if (((j - home) & mask) < ((j - hole) & mask)) continue;
            move_slot(j, hole);
            hole = j;
        }
        slots_[hole].tag = 0;
    }

    void move_slot(size_t from, size_t to) {
        slots_[to].tag = slots_[from].tag;
        if constexpr (Stable) {
            slots_[to].at = slots_[from].at;
        } else {
            ::new (slots_[to].cell.raw) value_type(std::move(slots_[from].cell.get()));
            slots_[from].cell.get().~value_type();
        }
    }

    void rehash(size_t n) {
        std::unique_ptr<Slot[]> fresh(new Slot[n]());  // zeroed, every slot free; may throw: nothing changed yet
        const uint32_t mask = static_cast<uint32_t>(n - 1);
        for (size_t j = 0; j < cap_; ++j) {
            Slot &s = slots_[j];
            if (!s.tag) continue;
            uint32_t i = s.tag & mask;
            while (fresh[i].tag) i = (i + 1) & mask;
            fresh[i].tag = s.tag;
            if constexpr (Stable) {
                fresh[i].at = s.at;
            } else {
                ::new (fresh[i].cell.raw) value_type(std::move(s.cell.get()));
                s.cell.get().~value_type();
            }
        }
        slots_ = std::move(fresh);
        cap_ = n;
    }

    struct NoStore {};
    std::unique_ptr<Slot[]> slots_;
    size_t cap_ = 0;  // a power of two, or 0 before the first entry
    size_t size_ = 0;
    // The stable store: chunks of entries, the places of erased ones, and
    // how many places were ever given.
    struct Store {
        std::vector<std::unique_ptr<Cell[]>> chunks;
        std::unique_ptr<uint32_t[]> free;
        uint32_t freed = 0, room = 0, made = 0;
    };
    [[no_unique_address]] std::conditional_t<Stable, Store, NoStore> store_;
};

}  // namespace zex

#endif
