// What the route-map list, the rule table and the rule checks share: rule
// ownership by the first name word, the policy-routing access group of a
// rule, change marks and error writes whose placement is the caller's.
#ifndef ZEX_ROUTING_CORE_ROUTE_MAP_INTERNAL_HPP
#define ZEX_ROUTING_CORE_ROUTE_MAP_INTERNAL_HPP

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/node_read.hpp"
#include "internal.hpp"
#include "marks.hpp"

namespace zex::routing {

using zex::mark_changed;

// Whether the first word of a rule's name (at most 31 characters) is the map's name.
// The word is cut as sscanf's "%31s" cuts it, without the call: the checks of
// every BGP neighbour's route maps ask this of every rule.
inline const char *map_word(const char *rule_name, size_t *n) {
    const unsigned char *w = reinterpret_cast<const unsigned char *>(rule_name);
    while (*w && isspace(*w)) ++w;
    *n = 0;
    while (w[*n] && !isspace(w[*n]) && *n < 31) ++*n;
    return reinterpret_cast<const char *>(w);
}
inline bool rule_of_map(const char *rule_name, const char *map) {
    if (!rule_name || !map) return false;
    size_t n = 0;
    const char *w = map_word(rule_name, &n);
    return n > 0 && strlen(map) == n && memcmp(w, map, n) == 0;
}

// The access list that the rule's policy routing matches ("" for none).
inline const char *policy_access_group(const ZEXconfig_routing_route_map_rule_t *rule) { return rule->pbr.match_access_group; }

// Writes a message with the caller's placement.
inline void put(ZEXobject_error_description *err, ZEXobject_error_placement p, const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    ZEXobject_error_description_vwrite(err, p, fmt, ap);
    va_end(ap);
}


}  // namespace zex::routing

#endif
