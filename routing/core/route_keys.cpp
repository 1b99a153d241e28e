#include "routing/core/route_keys.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/index_scope.hpp"
#include "core/slot_scan.hpp"

namespace zex::routing {

namespace {

// The sets of the open scope, a handful (a kind or two per route table):
// a short walk finds one sooner than a tree would. The sets stay where
// they were made while others come.
struct Set {
    const void *list;
    const void *kind;
    std::unique_ptr<KeyHashes> keys;
};
thread_local std::vector<Set> g_sets;

void drop_all() { g_sets.clear(); }

Set *find(const void *list, const void *kind) {
    for (Set &s : g_sets)
        if (s.list == list && s.kind == kind) return &s;
    return nullptr;
}

// The tag of the key-text sets.
constexpr char kKeyTexts = 0;

template <typename List>
void fill_texts(const void *list, KeyHashes &keys) {
    const List *l = static_cast<const List *>(list);
    for (const auto *r : zex::core::set_slots(sizeof l->routes / sizeof l->routes[0], [l](size_t i) { return l->routes[i]; }))
        if (ZEXobject_in_use(r)) keys.add(zex::hash_bytes(r->key, strnlen(r->key, sizeof r->key)));
}

template <typename List>
bool may_hold_text(const List *l, const char *key) {
    const KeyHashes *keys = route_keys(l, &kKeyTexts, fill_texts<List>);
    return !keys || keys->may_hold(zex::hash_bytes(key));
}

}  // namespace

KeyHashes *route_keys(const void *list, const void *kind, void (*fill)(const void *list, KeyHashes &)) {
    if (!list) return nullptr;
    // The sets go when the scope closes, so one that is found belongs to
    // the open scope: only a set still to be made asks for one.
    if (Set *s = find(list, kind)) return s->keys.get();
    if (!zex::core::index_scope_open()) return nullptr;
    zex::core::index_scope_on_close(drop_all);
    g_sets.push_back({list, kind, std::make_unique<KeyHashes>()});
    KeyHashes *keys = g_sets.back().keys.get();
    fill(list, *keys);
    return keys;
}

KeyHashes *route_keys_built(const void *list, const void *kind) {
    Set *s = find(list, kind);
    return s ? s->keys.get() : nullptr;
}

void route_keys_drop(const void *list) {
    if (!list) return g_sets.clear();
    g_sets.erase(std::remove_if(g_sets.begin(), g_sets.end(), [list](const Set &s) { return s.list == list; }), g_sets.end());
}

StaticCreateSets static_create_sets(const ZEXconfig_routing_static_routes_t *list, const void *kind,
                                    void (*fill)(const void *list, KeyHashes &),
                                    const ZEXconfig_routing_static_multipath_routes_t *multipath) {
    KeyHashes *keys = nullptr;
    const KeyHashes *texts = nullptr;
    for (const Set &s : g_sets) {
        if (s.list == list && s.kind == kind) keys = s.keys.get();
        else if (s.list == multipath && s.kind == &kKeyTexts) texts = s.keys.get();
    }
    // A set not made yet is made as the single asks make it, in their order.
    if (!keys) keys = route_keys(list, kind, fill);
    if (!texts) return {keys, multipath_routes_may_hold_any(multipath)};
    return {keys, !texts->empty()};
}

bool static_routes_may_hold_text(const ZEXconfig_routing_static_routes_t *l, const char *key) { return may_hold_text(l, key); }

bool multipath_routes_may_hold_text(const ZEXconfig_routing_static_multipath_routes_t *l, const char *key) {
    return may_hold_text(l, key);
}

bool multipath_routes_may_hold_any(const ZEXconfig_routing_static_multipath_routes_t *l) {
    const KeyHashes *keys = route_keys(l, &kKeyTexts, fill_texts<ZEXconfig_routing_static_multipath_routes_t>);
    return !keys || !keys->empty();
}

void route_key_text_added(const void *list, const char *key) {
    if (KeyHashes *keys = route_keys_built(list, &kKeyTexts)) keys->add(zex::hash_bytes(key));
}

}  // namespace zex::routing
