// Hashed keys of the routes of one table, kept while an index scope is open
// (a load), so that a create that asks whether a table holds a key (its
// own, to refuse a duplicate; the other table, to refuse a key held twice)
// reads a hash instead of walking up to 11,000 routes.
//
// A hash the set holds only sends the caller to its own search or walk,
// which gives the answer and names the route; a hash it does not hold means
// that no route in use has that key. The set therefore learns every route
// that a create adds, and is dropped when a route goes or a named route
// takes another name; the next use builds it again from the table.
#ifndef ZEX_ROUTING_CORE_ROUTE_KEYS_HPP
#define ZEX_ROUTING_CORE_ROUTE_KEYS_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/index_scope.hpp"
#include "hash_index.hpp"
#include "zexconfig/routing_core.h"

namespace zex::routing {


// A set of hashes in one flat hash index, so that a lookup reads one or
// two cache lines rather than chasing nodes. It keeps 32 bits of each hash:
// two hashes that share those bits only send the caller to its walk, once in
// some 400,000 creates against a full table.
class KeyHashes {
public:
    bool empty() const { return set_.empty(); }
    bool may_hold(uint64_t h) const { return set_.contains(fold(h)); }
    void add(uint64_t h) { set_.insert(fold(h)); }
    // Room for n hashes without growing.
    void reserve(size_t n) { set_.reserve(n); }

private:
    // The stored bits of a hash: its two words folded, 0 kept as 1.
    static uint32_t fold(uint64_t h) {
        const uint32_t f = static_cast<uint32_t>(h ^ (h >> 32));
        return f ? f : 1;
    }
    zex::HashIndex<uint32_t, void, zex::kFlat> set_;
};

// The set of one kind of key of `list` (a tag of the caller's own), filled
// by `fill` at its first use in the scope; null while no scope is open.
KeyHashes *route_keys(const void *list, const void *kind, void (*fill)(const void *list, KeyHashes &));
// The set of that kind if it is already built, else null: a create teaches
// only a set that exists.
KeyHashes *route_keys_built(const void *list, const void *kind);
// Every set of `list` goes (all lists' sets for null).
void route_keys_drop(const void *list);

// What a create of a static route asks of the open scope's sets before it
// inserts, from one walk of them: route_keys(list, kind, fill), and
// multipath_routes_may_hold_any(multipath).
struct StaticCreateSets {
    KeyHashes *keys;
    bool multipath_may_hold_any;
};
StaticCreateSets static_create_sets(const ZEXconfig_routing_static_routes_t *list, const void *kind,
                                    void (*fill)(const void *list, KeyHashes &),
                                    const ZEXconfig_routing_static_multipath_routes_t *multipath);

// Whether a table may hold a route in use whose key text is `key`: false
// only when the open scope's set of its key texts says none has it. A
// create of the table passes its new key to route_key_text_added.
bool static_routes_may_hold_text(const ZEXconfig_routing_static_routes_t *l, const char *key);
bool multipath_routes_may_hold_text(const ZEXconfig_routing_static_multipath_routes_t *l, const char *key);
// Whether the table may hold any route in use (false only when the open
// scope's set of its key texts is empty), so that a caller need not even
// make the key text.
bool multipath_routes_may_hold_any(const ZEXconfig_routing_static_multipath_routes_t *l);
void route_key_text_added(const void *list, const char *key);

}  // namespace zex::routing

#endif
