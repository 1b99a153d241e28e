// The slots in use of the member lists of network groups while a load runs
// (see zex::core::used_slots): every member create asks whether the new
// member meets another of its group, whether its unit has room left and
// which slot of the unit's block is free, each a pass over thousands of
// slots for a group of a few dozen members.
//
// Beside the slots, each list keeps its members as the spans of addresses
// they cover, made once per member instead of on every create that meets
// it: a compact entry per slot in use, checked against the member's value
// on each use and made again where the value differs from the one it was
// made of in a byte the span is made of.
#ifndef ZEX_OBJECTS_MEMBER_INDEX_HPP
#define ZEX_OBJECTS_MEMBER_INDEX_HPP

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

#include "hash_index.hpp"
#include "core/index_scope.hpp"
#include "same_bytes.hpp"
#include "thread_pinned.hpp"
#include "objects/internal.hpp"

namespace zex::og {

// The number of slots of a member list, and whether a slot holds a member in use.
template <typename L>
constexpr uint32_t slot_count(const L &l) { return sizeof l.element / sizeof l.element[0]; }
template <typename L>
auto slot_in_use(const L &l) {
    return [&l](uint32_t i) { return ZEXobject_in_use(l.element[i]); };
}

// The addresses of one member as the overlap test of the value library
// compares them: the first and last address bytes, zero-padded to 16, under
// the width of their version.
struct AddrSpan {
    enum Kind : uint8_t { none, valid, no_subnet };
    Kind kind = none;       // none: a range the value library holds invalid
    uint32_t width = 0;     // 4 or 16 where valid
    // The bytes as four big-endian words, the first the most significant:
    // the first word of two IPv4 spans decides, in one 32-bit compare each.
    uint32_t lo[4]{}, hi[4]{};
    // The version bits of a selector that network_ip_version_is_present
    // finds the member's version in (0: none).
    uint32_t versions = 0;

    bool meets(const AddrSpan &o) const {
        return kind == valid && o.kind == valid && width == o.width && !less(o.hi, lo) && !less(hi, o.lo);
    }
    static bool less(const uint32_t *a, const uint32_t *b) {
        for (int i = 0; i < 3; ++i)
            if (a[i] != b[i]) return a[i] < b[i];
        return a[3] < b[3];
    }
};

// The span of a range; its version bits are those of its first address.
AddrSpan range_span(const network_ip_address_range_t &r);
// The span of a prefix's subnet (no_subnet where it has none), with the
// version bits of the prefix.
AddrSpan prefix_span(const network_ip_prefix_t &p);

// The version bits of a span of addresses of `version`.
uint32_t span_versions(uint32_t version);

inline AddrSpan span_of(const network_ip_address_range_t &v) { return range_span(v); }
inline AddrSpan span_of(const network_ip_prefix_t &v) { return prefix_span(v); }

// One member in use and the value its span was made of.
template <typename V>
struct MemberSpan {
    uint32_t slot;
    const void *el;
    V value;
    AddrSpan span;
};

// The value type of a member list.
template <typename L>
using member_value_t = std::remove_cvref_t<decltype(std::declval<const L &>().element[0]->value)>;

// The unit whose block of slots holds `slot`.
inline uint32_t unit_of_slot(uint32_t slot) { return slot / ZEXCONFIG_OG_NETWORK_MEMBERS_PER_UNIT; }

using zex::word_diff;

// The bytes of a value within the width of a version word (4 or 16; none
// for a word of no version).
inline size_t value_width(const unsigned char *version_word) {
    uint32_t v;
    memcpy(&v, version_word, sizeof v);
    return v == NETWORK_IP_VERSION_4 ? 4 : v == NETWORK_IP_VERSION_6 ? 16 : 0;
}

// Whether two values make the same span, by the words a span is made of
// alone: a prefix's version word, length and address bytes within the
// version's width; a range's two version words and each end's bytes within
// its own width. The other bytes (most of the value of an IPv4 member) play
// no part in the span; every create checks each member of its group so.
inline bool same_span_source(const network_ip_prefix_t &a, const network_ip_prefix_t &b) {
    const auto *pa = reinterpret_cast<const unsigned char *>(&a), *pb = reinterpret_cast<const unsigned char *>(&b);
    uint32_t diff = word_diff(pa, pb, 0) | word_diff(pa, pb, offsetof(network_ip_prefix_t, prefix_len));
    if (diff) return false;
    const size_t end = offsetof(network_ip_address_t, addr) + value_width(pa);
    for (size_t i = offsetof(network_ip_address_t, addr); i < end; i += sizeof(uint32_t)) diff |= word_diff(pa, pb, i);
    return diff == 0;
}
inline bool same_span_source(const network_ip_address_range_t &a, const network_ip_address_range_t &b) {
    const auto *pa = reinterpret_cast<const unsigned char *>(&a), *pb = reinterpret_cast<const unsigned char *>(&b);
    constexpr size_t kEnd = offsetof(network_ip_address_range_t, end), kAddr = offsetof(network_ip_address_t, addr);
    uint32_t diff = word_diff(pa, pb, 0) | word_diff(pa, pb, kEnd);
    if (diff) return false;
    for (const size_t at : {size_t{0}, kEnd}) {
        const size_t end = at + kAddr + value_width(pa + at);
        for (size_t i = at + kAddr; i < end; i += sizeof(uint32_t)) diff |= word_diff(pa, pb, i);
    }
    return diff == 0;
}

// The members of one list while a load runs, where only the list's own
// callbacks change them: each member's span by slot, the valid spans of
// each unit ordered by first address (one order per width and version bits,
// as only spans of one width meet), and how many members each unit holds.
// A create then asks whether the units it concerns hold a member that may
// meet its own, and how many members they hold, and a search which members
// may equal its name (those of the name's span), in a few steps of an order
// instead of a pass over the group.
//
// Members of one order that the creates let in do not meet: a span then
// meets a new one only if it is the last one starting at or before the new
// one's end, and reaches its start. Where two spans of one order meet (a
// member named after its create with another value, members put in place
// before the scope), that order is walked whole until it empties.
template <typename V>
class MemberTree {
    static_assert(ZEXCONFIG_OG_NETWORK_MEMBERS_CNT == (ZEXOBJECT_MAX_UNITS + 1) * ZEXCONFIG_OG_NETWORK_MEMBERS_PER_UNIT,
                  "a block of slots per unit");
    static constexpr uint32_t kPer = ZEXCONFIG_OG_NETWORK_MEMBERS_PER_UNIT;

public:
    // The members in use at the kept slots of l.
    template <typename L>
    void build(const L &l, const std::vector<uint32_t> &slots) {
        for (const uint32_t slot : slots) {
            const auto *e = l.element[slot];
            add(slot, e, e->value, span_of(e->value));
        }
    }
    // Slot `slot` holds the member e of that value and span.
    void add(uint32_t slot, const void *e, const V &value, const AddrSpan &span) {
        const uint32_t unit = unit_of_slot(slot), at = slot % kPer;
        std::vector<Held> &block = blocks_[unit];
        if (block.size() <= at) block.resize(at + 1);
        else if (block[at].used) remove(slot);
        block[at] = Held{span, true};
        ++members_[unit];
        held_[unit] += (span.versions & NETWORK_IP_VERSION_ANY) != 0;
        if (span.kind == AddrSpan::valid) {
            Order &o = order(unit, span.width, span.versions);
            const Node n = Node::of(span, slot);
            // A load most often fills a group in its members' order.
            const bool last = o.spans.empty() || ByStart{}(*o.spans.rbegin(), n);
            const auto at_node = last ? o.spans.insert(o.spans.end(), n) : o.spans.insert(n).first;
            if (o.disjoint) {
                if (at_node != o.spans.begin() && !AddrSpan::less(std::prev(at_node)->hi, at_node->lo)) o.disjoint = false;
                if (const auto next = std::next(at_node); next != o.spans.end() && !AddrSpan::less(at_node->hi, next->lo))
                    o.disjoint = false;
            }
        } else if (span.kind == AddrSpan::no_subnet) {
            ++no_subnet_[unit][span.versions & NETWORK_IP_VERSION_ANY];
            ++no_subnets_[unit];
        }
        last_el_ = e;
        last_slot_ = slot;
        memcpy(&last_value_, &value, sizeof value);
    }
    // Slot `slot` holds no member now.
    void remove(uint32_t slot) {
        const uint32_t unit = unit_of_slot(slot), at = slot % kPer;
        std::vector<Held> &block = blocks_[unit];
        if (block.size() <= at || !block[at].used) return;
        const AddrSpan &span = block[at].span;
        --members_[unit];
        held_[unit] -= (span.versions & NETWORK_IP_VERSION_ANY) != 0;
        if (span.kind == AddrSpan::valid) {
            Order &o = order(unit, span.width, span.versions);
            o.spans.erase(Node::of(span, slot));
            if (o.spans.size() < 2) o.disjoint = true;
        } else if (span.kind == AddrSpan::no_subnet) {
            --no_subnet_[unit][span.versions & NETWORK_IP_VERSION_ANY];
            --no_subnets_[unit];
        }
        block[at].used = false;
        if (slot == last_slot_) last_el_ = nullptr;
    }
    // The member e, the one added last, was named with `value`: false where
    // e is another member, whose slot the tree does not know.
    bool named(const void *e, const V &value) {
        if (!e || e != last_el_) return false;
        if (!same_span_source(last_value_, value)) add(last_slot_, e, value, span_of(value));
        memcpy(&last_value_, &value, sizeof value);
        return true;
    }
    // Whether a member on the units, of a version of `mask`, meets the
    // probe's span; where `no_subnet_meets`, a member without a subnet of
    // such a version counts as meeting (the walk decides on it).
    bool may_meet(const AddrSpan &probe, ZEXobject_units_set units, uint32_t mask, bool no_subnet_meets) const {
        for (uint32_t u = 0; u <= ZEXOBJECT_MAX_UNITS; ++u) {
            // Most groups hold members of one kind on one unit.
            if (!(units & (1u << u)) || !members_[u]) continue;
            if (no_subnet_meets && no_subnets_[u])
                for (uint32_t v = 0; v <= NETWORK_IP_VERSION_ANY; ++v)
                    if ((v & mask) && no_subnet_[u][v]) return true;
            if (probe.kind != AddrSpan::valid) continue;
            for (const Order &o : orders_[u])
                if (o.width == probe.width && (o.versions & mask) && meets(o, probe)) return true;
        }
        return false;
    }
    // The first slot of the unit whose member has the valid span `span` and
    // passes is(slot), or -1: members whose values are equal make one span.
    template <typename Is>
    int first_of_span(const AddrSpan &span, uint32_t unit, Is is) const {
        for (const Order &o : orders_[unit]) {
            if (o.width != span.width || o.versions != span.versions) continue;
            for (auto it = o.spans.lower_bound(Node::of(span, 0)); it != o.spans.end() && !AddrSpan::less(span.lo, it->lo); ++it)
                if (!AddrSpan::less(it->hi, span.hi) && !AddrSpan::less(span.hi, it->hi) && is(it->slot)) return static_cast<int>(it->slot);
        }
        return -1;
    }
    // How many members of any version each unit holds.
    const uint32_t *held() const { return held_; }

private:
    struct Held {
        AddrSpan span;
        bool used = false;
    };
    struct Node {
        uint32_t lo[4], hi[4];
        uint32_t slot;
        static Node of(const AddrSpan &s, uint32_t slot) {
            Node n;
            memcpy(n.lo, s.lo, sizeof n.lo);
            memcpy(n.hi, s.hi, sizeof n.hi);
            n.slot = slot;
            return n;
        }
    };
    struct ByStart {
        bool operator()(const Node &a, const Node &b) const {
            if (AddrSpan::less(a.lo, b.lo)) return true;
            if (AddrSpan::less(b.lo, a.lo)) return false;
            return a.slot < b.slot;
        }
    };
    struct Order {
        uint32_t width, versions;
        std::set<Node, ByStart> spans;
        bool disjoint = true;
    };
    Order &order(uint32_t unit, uint32_t width, uint32_t versions) {
        for (Order &o : orders_[unit])
            if (o.width == width && o.versions == versions) return o;
        orders_[unit].push_back(Order{width, versions, {}, true});
        return orders_[unit].back();
    }
    static bool meets(const Order &o, const AddrSpan &probe) {
        if (o.spans.empty()) return false;
        // The spans starting at or before the probe's end.
        Node end{};
        memcpy(end.lo, probe.hi, sizeof end.lo);
        end.slot = UINT32_MAX;
        auto past = o.spans.upper_bound(end);
        if (o.disjoint) return past != o.spans.begin() && !AddrSpan::less(std::prev(past)->hi, probe.lo);
        for (auto it = o.spans.begin(); it != past; ++it)
            if (!AddrSpan::less(it->hi, probe.lo)) return true;
        return false;
    }

    // Each unit's slots from the first of its block up to its last member.
    std::vector<Held> blocks_[ZEXOBJECT_MAX_UNITS + 1];
    std::vector<Order> orders_[ZEXOBJECT_MAX_UNITS + 1];
    uint32_t held_[ZEXOBJECT_MAX_UNITS + 1] = {};     // of any version
    uint32_t members_[ZEXOBJECT_MAX_UNITS + 1] = {};  // of every kind
    // Members without a subnet by unit and version bits, and by unit.
    uint32_t no_subnet_[ZEXOBJECT_MAX_UNITS + 1][NETWORK_IP_VERSION_ANY + 1] = {};
    uint32_t no_subnets_[ZEXOBJECT_MAX_UNITS + 1] = {};
    const void *last_el_ = nullptr;
    uint32_t last_slot_ = 0;
    V last_value_{};
};

// The spans of every list of one value type, and the list asked last (a
// create asks for its group's lists again and again).
// Beside each list's spans, the kept slots they were last lined up with
// (valid until the list changes again; the vector itself is the list's
// kept slots until the scope closes, which drops the spans too).
// In a load's scope, the list's tree instead (made on its first use, and
// again after a change its callbacks could not follow, `stale`).
template <typename V>
struct ListSpans {
    std::vector<uint32_t> *slots = nullptr;
    std::vector<MemberSpan<V>> spans;
    std::unique_ptr<MemberTree<V>> tree;
    bool stale = false;
};
template <typename V>
struct SpanStore {
    zex::HashIndex<const void *, ListSpans<V>> lists;
    const void *last = nullptr;
    ListSpans<V> *last_spans = nullptr;

    ListSpans<V> &of(const void *list) {
        if (list != last) last_spans = &lists[list], last = list;
        return *last_spans;
    }
    ListSpans<V> *find(const void *list) {
        if (list == last) return last_spans;
        const auto it = lists.find(list);
        return it == lists.end() ? nullptr : &it->second;
    }
    void forget(const void *list) {
        if (list == last) last = nullptr, last_spans = nullptr;
        lists.erase(list);
    }
};
template <typename V>
SpanStore<V> &span_store() {
    thread_local SpanStore<V> store;
    return zex::pinned(store);
}
// Drops every list's spans of one value type when the outermost scope closes.
template <typename V>
void drop_spans() {
    SpanStore<V> &s = span_store<V>();
    s.lists.clear();
    s.last = nullptr;
    s.last_spans = nullptr;
}

// The entry of `l` in its store, the store's drop registered for the close.
template <typename L>
ListSpans<member_value_t<L>> &list_entry(const L &l) {
    using V = member_value_t<L>;
    SpanStore<V> &store = span_store<V>();
    if (store.lists.empty()) zex::core::index_scope_on_close(drop_spans<V>);
    return store.of(&l);
}

// In a load's scope: the entry of `l` with its kept slots, taken as they
// stand once learnt (by a pass on the list's first use in the scope, or
// again after a change its callbacks could not follow, which also drops
// the tree).
template <typename L>
ListSpans<member_value_t<L>> &load_kept(const L &l) {
    ListSpans<member_value_t<L>> &ls = list_entry(l);
    if (!ls.slots || ls.stale) {
        bool fresh = false;
        std::vector<uint32_t> *found = ls.slots ? ls.slots : zex::core::used_slots_kept(&l, &fresh);
        zex::core::used_slots_checked(found, fresh || ls.stale, slot_count(l), slot_in_use(l));
        ls.slots = found;
        if (ls.stale) ls.tree.reset();
        ls.stale = false;
    }
    return ls;
}

// The tree of `l` while a load's scope is open; null outside one.
template <typename L>
MemberTree<member_value_t<L>> *member_tree(const L &l) {
    using V = member_value_t<L>;
    if (!zex::core::load_scope_open()) return nullptr;
    ListSpans<V> &ls = load_kept(l);
    if (!ls.tree) {
        ls.tree = std::make_unique<MemberTree<V>>();
        ls.tree->build(l, *ls.slots);
    }
    return ls.tree.get();
}

// In a load's scope, what the callbacks of `l` tell its tree: the member e
// named with `value` (a member other than the one created last makes the
// tree again at its next use), a member changed otherwise (reset or set up
// again: its slot may have left use as well), a slot freed.
template <typename L>
void member_named(const L *l, const void *e, const member_value_t<L> &value) {
    if (!l || !zex::core::load_scope_open()) return;
    ListSpans<member_value_t<L>> *ls = span_store<member_value_t<L>>().find(l);
    if (ls && ls->tree && !ls->tree->named(e, value)) ls->stale = true;
}
template <typename L>
void member_changed(const L *l) {
    if (l && zex::core::load_scope_open()) list_entry(*l).stale = true;
}
template <typename L>
void member_freed(const L *l, uint32_t slot) {
    if (!l || !zex::core::load_scope_open()) return;
    ListSpans<member_value_t<L>> *ls = span_store<member_value_t<L>>().find(l);
    if (ls && ls->tree) ls->tree->remove(slot);
}

// The slots in use of `l`, ascending, while a scope is open; null outside.
// Where the list's spans are kept, their kept slots spare the look-up (a
// search asks right after the create of the member before). In a load's
// scope the kept slots stand as the callbacks keep them.
template <typename L>
const std::vector<uint32_t> *member_slots(const L &l) {
    if (zex::core::load_scope_open()) return load_kept(l).slots;
    if (const ListSpans<member_value_t<L>> *ls = span_store<member_value_t<L>>().find(&l); ls && ls->slots)
        return zex::core::used_slots_checked(ls->slots, false, slot_count(l), slot_in_use(l));
    return zex::core::used_slots(&l, slot_count(l), slot_in_use(l));
}

// Forgets what a scope kept of `l`: an init that empties the list in a
// scope also tells the scope that no slot of it is in use, which spares the
// pass over every slot on the list's first use.
template <typename L>
void members_emptied(const L &l) {
    bool fresh = false;
    if (std::vector<uint32_t> *kept = zex::core::used_slots_kept(&l, &fresh)) {
        kept->clear();
        span_store<member_value_t<L>>().forget(&l);
    }
}

// Takes no look at the entries.
struct SkipEntries {
    template <typename M>
    void operator()(const M &) const {}
};

// The members in use of `l` in slot order with their spans while a scope is
// open; null outside one. The entries of the units in `units` are checked:
// one whose record is no longer the list's, or whose value differs in a
// byte its span is made of, is made again from the list (the others wait
// for a use that reads them); each is then shown to `seen`, in slot order.
template <typename L, typename Seen = SkipEntries>
ListSpans<member_value_t<L>> *member_spans(const L &l, ZEXobject_units_set units, Seen seen = {}) {
    using V = member_value_t<L>;
    if (!zex::core::index_scope_open()) return nullptr;
    auto &store = span_store<V>();
    if (store.lists.empty()) zex::core::index_scope_on_close(drop_spans<V>);
    ListSpans<V> &ls = store.of(&l);
    // The list's kept slots are looked up on its first use in the scope only.
    bool fresh = false;
    std::vector<uint32_t> *found = ls.slots ? ls.slots : zex::core::used_slots_kept(&l, &fresh);
    std::vector<MemberSpan<V>> &spans = ls.spans;
    // Most often (every create of a load after the first of its list) the
    // entries stand lined up with kept slots that are all still in use: one
    // pass tells so, where the check of the kept slots and the line-up
    // would make one each.
    bool lined_up = ls.slots && spans.size() == found->size();
    for (size_t i = 0; lined_up && i < spans.size(); ++i) {
        const uint32_t slot = (*found)[i];
        lined_up = spans[i].slot == slot && slot < slot_count(l) && ZEXobject_in_use(l.element[slot]);
    }
    const std::vector<uint32_t> *kept = lined_up ? found : zex::core::used_slots_checked(found, fresh, slot_count(l), slot_in_use(l));
    ls.slots = found;
    // The slots first: where the kept ones changed, an entry goes where its
    // slot left them and a new one (made below) comes in where a slot joined.
    bool moved = !lined_up && spans.size() != kept->size();
    for (size_t i = 0; !lined_up && !moved && i < spans.size(); ++i) moved = spans[i].slot != (*kept)[i];
    for (size_t i = 0; moved && i < kept->size(); ++i) {
        const uint32_t slot = (*kept)[i];
        while (i < spans.size() && spans[i].slot < slot) spans.erase(spans.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < spans.size() && spans[i].slot == slot) continue;
        MemberSpan<V> m{};
        m.slot = slot;
        spans.insert(spans.begin() + static_cast<std::ptrdiff_t>(i), m);
    }
    if (moved) spans.resize(kept->size());
    for (MemberSpan<V> &m : spans) {
        if (!(units & (1u << unit_of_slot(m.slot)))) continue;
        const auto *e = l.element[m.slot];
        if (m.el != e || !same_span_source(m.value, e->value)) {
            m.el = e;
            memcpy(&m.value, &e->value, sizeof(V));
            m.span = span_of(e->value);
        }
        seen(m);
    }
    return &ls;
}

// Tells the spans `ls` of `l`, where they were lined up with its kept slots
// just before `slot` came into use, of the member that takes it: its record,
// the value it is about to be named with and that value's span. Where the
// name set writes another value, the next use sees it and makes the entry
// again.
template <typename L, typename V>
void member_taken(ListSpans<V> &ls, const L &l, uint32_t slot, const V &value, const AddrSpan &span) {
    if (!ls.slots || ls.slots->size() != ls.spans.size() + 1) return;
    auto &spans = ls.spans;
    // A load fills a block in slot order: the new entry is most often the last.
    const auto at = spans.empty() || spans.back().slot < slot
                        ? spans.end()
                        : std::lower_bound(spans.begin(), spans.end(), slot, [](const MemberSpan<V> &m, uint32_t s) { return m.slot < s; });
    if (at != spans.end() && at->slot == slot) return;
    const std::ptrdiff_t pos = at - spans.begin();
    // Room for a group's usual few dozen members at once.
    if (spans.capacity() == spans.size()) spans.reserve(std::max<size_t>(32, 2 * spans.size()));
    // Made in its place from its fields: a copy of a whole entry made
    // beside it is a string move, slow for its few dozen bytes.
    spans.emplace(spans.begin() + pos, slot, static_cast<const void *>(l.element[slot]), value, span);
}

// How many of the spans in unit `unit`'s block of slots are of a version
// of the selector.
template <typename V>
int64_t block_count(const std::vector<MemberSpan<V>> &spans, int32_t unit, uint32_t versions) {
    constexpr uint32_t kPer = ZEXCONFIG_OG_NETWORK_MEMBERS_PER_UNIT;
    const uint32_t first = kPer * static_cast<uint32_t>(unit), end = first + kPer;
    auto it = std::lower_bound(spans.begin(), spans.end(), first, [](const MemberSpan<V> &m, uint32_t s) { return m.slot < s; });
    int64_t n = 0;
    for (; it != spans.end() && it->slot < end; ++it)
        if (it->span.versions & versions) ++n;
    return n;
}

}  // namespace zex::og

#endif
