#include "routing/core/route_keys.hpp"

#include <iterator>
#include <map>
#include <utility>

#include "core/index_scope.hpp"

namespace zex::routing {

namespace {

thread_local std::map<std::pair<const void *, const void *>, KeyHashes> g_sets;

void drop_all() { g_sets.clear(); }

// The tag of the key-text sets.
constexpr char kKeyTexts = 0;

template <typename List>
void fill_texts(const void *list, KeyHashes &keys) {
    const List *l = static_cast<const List *>(list);
    for (const auto *r : l->routes)
        if (r && (r->hdr.obj_flags & ZEXobject_flag_active)) keys.add(key_hash(r->key, strnlen(r->key, sizeof r->key)));
}

template <typename List>
bool may_hold_text(const List *l, const char *key) {
    const KeyHashes *keys = route_keys(l, &kKeyTexts, fill_texts<List>);
    return !keys || keys->may_hold(key_hash(key));
}

}  // namespace

KeyHashes *route_keys(const void *list, const void *kind, void (*fill)(const void *list, KeyHashes &)) {
    if (!zex::core::index_scope_open() || !list) return nullptr;
    const auto [it, made] = g_sets.try_emplace({list, kind});
    if (made) {
        zex::core::index_scope_on_close(drop_all);
        fill(list, it->second);
    }
    return &it->second;
}

KeyHashes *route_keys_built(const void *list, const void *kind) {
    const auto it = g_sets.find({list, kind});
    return it == g_sets.end() ? nullptr : &it->second;
}

void route_keys_drop(const void *list) {
    if (!list) return g_sets.clear();
    for (auto it = g_sets.begin(); it != g_sets.end();) it = it->first.first == list ? g_sets.erase(it) : std::next(it);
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
    if (KeyHashes *keys = route_keys_built(list, &kKeyTexts)) keys->add(key_hash(key));
}

}  // namespace zex::routing
