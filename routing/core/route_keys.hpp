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
#include <unordered_set>

#include "zexconfig/routing_core.h"

namespace zex::routing {

// 64-bit FNV-1a of a byte string.
inline uint64_t key_hash(const void *data, size_t n) {
    uint64_t h = 14695981039346656037ull;
    const auto *p = static_cast<const unsigned char *>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}
inline uint64_t key_hash(const char *text) { return key_hash(text, strlen(text)); }

class KeyHashes {
public:
    bool may_hold(uint64_t h) const { return set_.count(h) != 0; }
    void add(uint64_t h) { set_.insert(h); }
    void reserve(size_t n) { set_.reserve(n); }

private:
    std::unordered_set<uint64_t> set_;
};

// The set of one kind of key of `list` (a tag of the caller's own), filled
// by `fill` at its first use in the scope; null while no scope is open.
KeyHashes *route_keys(const void *list, const void *kind, void (*fill)(const void *list, KeyHashes &));
// The set of that kind if it is already built, else null: a create teaches
// only a set that exists.
KeyHashes *route_keys_built(const void *list, const void *kind);
// Every set of `list` goes (all lists' sets for null).
void route_keys_drop(const void *list);

// Whether a table may hold a route in use whose key text is `key`: false
// only when the open scope's set of its key texts says none has it. A
// create of the table passes its new key to route_key_text_added.
bool static_routes_may_hold_text(const ZEXconfig_routing_static_routes_t *l, const char *key);
bool multipath_routes_may_hold_text(const ZEXconfig_routing_static_multipath_routes_t *l, const char *key);
void route_key_text_added(const void *list, const char *key);

}  // namespace zex::routing

#endif
