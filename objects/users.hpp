// What the removal guards read of the areas that name groups, through their
// typed records.
#ifndef ZEX_OBJECTS_USERS_HPP
#define ZEX_OBJECTS_USERS_HPP

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "core/key_scan.hpp"
#include "core/node_read.hpp"
#include "internal.hpp"
#include "zexconfig/nat.h"
#include "zexconfig/root.h"
#include "zexconfig/security_firewall.h"
#include "core/root_cast.hpp"

namespace zex::og::users {

using zex::core::for_each_element;


// A text naming the group (an empty one never does).
template <size_t N>
bool names(const char *text, const char (&group)[N]) {
    return text && text[0] && same(group, text);
}

// The element name of a list element, or "".
inline const char *element_name(const void *el, ZEXobject_name_get_fn name_get) {
    const char *n = name_get ? name_get(el) : nullptr;
    return n ? n : "";
}

// The match criteria the guards read, of a zone-pair rule or of a NAT rule
// (whose match has no application: null).
struct Match {
    const ZEXconfig_match_address_t *source_address, *destination_address;
    const ZEXconfig_match_port_t *source_port, *destination_port;
    const ZEXconfig_match_address_port_t *source_address_port, *destination_address_port;
    const ZEXconfig_match_application_t *application;
};
template <typename M>
Match match_of(const M &m) {
    Match out{&m.source_address,      &m.destination_address,      &m.source_port, &m.destination_port,
              &m.source_address_port, &m.destination_address_port, nullptr};
    if constexpr (std::is_same_v<M, ZEXconfig_security_zone_pair_rule_match_t>) out.application = &m.application;
    return out;
}

// A zone-pair rule as the guards report it: its zone pair and its number,
// read from the rule's element name "<from-zone> <to-zone> ... <number>".
struct ZonePairRule {
    const ZEXconfig_security_zone_pair_rule_t *rule;
    Match match;
    char from[ZEXCONFIG_SECURITY_ZONE_NAME_SIZE];
    char to[ZEXCONFIG_SECURITY_ZONE_NAME_SIZE];
    int number;
};
inline ZonePairRule zone_pair_rule(const void *el, ZEXobject_name_get_fn name_get) {
    const auto *rule = static_cast<const ZEXconfig_security_zone_pair_rule_t *>(el);
    ZonePairRule r{rule, match_of(rule->match), {}, {}, 0};
    const char *n = element_name(el, name_get);
    zex::core::KeyScan(n).word(r.from, 12).word(r.to, 12);
    const char *last = strrchr(n, ' ');
    // The keys were read when their rules were made, so the number is in range.
    zex::core::leading_int(last ? last + 1 : n, r.number);
    return r;
}
// Visits the zone-pair rules in slot order up to the first slot not in use;
// fn(rule) answers true to go on.
template <typename F>
void zone_pair_rules(void *root, F fn) {
    for_each_element(&as_root(root)->security.zone_pair_rules, true,
                     [&](const void *el, uint32_t, ZEXobject_name_get_fn ng) { return fn(zone_pair_rule(el, ng)); });
}

// A port or address-port criterion naming the group (kind 2).
template <typename T, size_t N>
bool match_names(const T *m, const char (&group)[N]) {
    return m && m->kind == 2 && same(group, m->value.name);
}
// An address criterion naming a group of the sort asked (kind 4; sort 2 a
// domain-name group, 3 a country group, any other a network group).
template <size_t N>
bool address_names(const ZEXconfig_match_address_t *m, const char (&group)[N], int sort) {
    if (!m || m->kind != 4 || !same(group, m->value.group.name)) return false;
    const int s = m->value.group.sort;
    return sort == 2 || sort == 3 ? s == sort : s != 2 && s != 3;
}

// NAT rules of the source or destination rulesets in slot order, each list
// up to its first slot not in use; fn(ruleset name, rule, rule number).
template <typename L, typename F>
bool nat_rules_of(const L &rulesets, F &fn) {
    for (uint32_t i = 0; i < ZEXCONFIG_NAT_LIST_CNT; ++i) {
        const auto *set = rulesets.element[i];
        if (!ZEXobject_in_use(set)) return true;
        for (uint32_t j = 0; j < ZEXCONFIG_NAT_LIST_CNT; ++j) {
            const auto *rule = set->rules.element[j];
            if (!ZEXobject_in_use(rule)) break;
            int32_t number;
            memcpy(&number, &rule->number, sizeof number);
            if (!fn(set->name, match_of(rule->match), static_cast<int>(number))) return false;
        }
    }
    return true;
}
template <typename F>
void nat_rules(void *root, const char *direction, F fn) {
    const ZEXconfig_nat_t &nat = as_root(root)->nat;
    if (!strcmp(direction, "source")) nat_rules_of(nat.source.rulesets, fn);
    else nat_rules_of(nat.destination.rulesets, fn);
}

// The interface name of an IP interface, "unknown" (logged) when its
// descriptor has no text.
inline void iface_name(const ZEXconfig_iface_desc_t &d, char (&buf)[48], const char *fn) {
    if (ZEXconfig_iface_stringize_desc(&d, 0, buf, sizeof buf) == 0) return;
    ZEXlog_raw(3, "<%s:%s> %s t%du%ds%dn%dv%d", "ZEXconfig_IFACE_STRINGIZE_DESC", fn, "unsupported desc:", d.type, d.unit,
               d.slot, static_cast<int>(d.number), static_cast<int>(d.vlan1));
    snprintf(buf, sizeof buf, "unknown");
}
// Visits the IP interfaces of every unit; fn(interface) answers true to go on.
template <typename F>
void ip_ifaces(void *root, F fn) {
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, &as_root(root)->ip_interfaces.ifaces, nullptr, nullptr); !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it)) {
        const auto *i = static_cast<const ZEXconfig_ip_iface_t *>(ZEXobject_LIST_it_get_element(&it));
        if (i && !fn(*i)) return;
    }
}

}  // namespace zex::og::users

#endif
