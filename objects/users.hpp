// What the removal guards read of the areas that name groups. Built areas
// are read through their typed records; an area whose subsystem is not
// built yet is read through its descriptors by JSON key (node_read.hpp),
// which finds nothing until its owner describes the list. Each such read
// stands only until its owner is built.
#ifndef ZEX_OBJECTS_USERS_HPP
#define ZEX_OBJECTS_USERS_HPP

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "core/node_read.hpp"
#include "internal.hpp"
#include "zexconfig/nat.h"
#include "zexconfig/root.h"

namespace zex::og::users {

using zex::core::attr_ptr;
using zex::core::for_each_element;
using zex::core::node_at;
using zex::core::text_of;

inline ZEXconfig_root_t *root_of(void *root) { return static_cast<ZEXconfig_root_t *>(root); }

// A text attribute equal to the group's name (an empty one never is).
template <size_t N>
bool names(const void *node, const char *key, const char (&group)[N]) {
    const char *t = text_of(node, key);
    return t && t[0] && same(group, t);
}

// The element name of a list element, or "".
inline const char *element_name(const void *el, ZEXobject_name_get_fn name_get) {
    const char *n = name_get ? name_get(el) : nullptr;
    return n ? n : "";
}

// A zone-pair rule as the guards report it: its zone pair and its number,
// read from the rule's element name "<from-zone> <to-zone> ... <number>".
// Standing until the firewall is built.
struct ZonePairRule {
    const void *node;
    char from[ZEXCONFIG_SECURITY_ZONE_NAME_SIZE];
    char to[ZEXCONFIG_SECURITY_ZONE_NAME_SIZE];
    int number;
};
inline ZonePairRule zone_pair_rule(const void *el, ZEXobject_name_get_fn name_get) {
    ZonePairRule r{el, {}, {}, 0};
    const char *n = element_name(el, name_get);
    sscanf(n, "%12s %12s", r.from, r.to);
    const char *last = strrchr(n, ' ');
    r.number = atoi(last ? last + 1 : n);
    return r;
}
// Visits the zone-pair rules in slot order up to the first slot not in use;
// fn(rule) answers true to go on.
template <typename F>
void zone_pair_rules(void *root, F fn) {
    for_each_element(node_at(&root_of(root)->security, {"zone-pair-rules"}), true,
                     [&](const void *el, uint32_t, ZEXobject_name_get_fn ng) { return fn(zone_pair_rule(el, ng)); });
}

// A value attribute of a rule's "match" child, or null.
template <typename T>
const T *match_value(const void *rule, const char *key) {
    return static_cast<const T *>(attr_ptr(node_at(rule, {"match"}), key));
}
// A port or address-port criterion naming the group (kind 2).
template <typename T, size_t N>
bool match_names(const void *rule, const char *key, const char (&group)[N]) {
    const T *m = match_value<T>(rule, key);
    return m && m->kind == 2 && same(group, m->value.name);
}
// An address criterion naming a group of the sort asked (kind 4; sort 2 a
// domain-name group, 3 a country group, any other a network group).
template <size_t N>
bool address_names(const void *rule, const char *key, const char (&group)[N], int sort) {
    const auto *m = match_value<ZEXconfig_match_address_t>(rule, key);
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
        if (!in_use(set)) return true;
        for (uint32_t j = 0; j < ZEXCONFIG_NAT_LIST_CNT; ++j) {
            const auto *rule = set->rules.element[j];
            if (!in_use(rule)) break;
            int32_t number;
            memcpy(&number, &rule->number, sizeof number);
            if (!fn(set->name, static_cast<const void *>(rule), static_cast<int>(number))) return false;
        }
    }
    return true;
}
template <typename F>
void nat_rules(void *root, const char *direction, F fn) {
    const ZEXconfig_nat_t &nat = root_of(root)->nat;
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
    for (ZEXobject_LIST_it_begin(&it, &root_of(root)->ip_interfaces.ifaces, nullptr, nullptr); !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it)) {
        const auto *i = static_cast<const ZEXconfig_ip_iface_t *>(ZEXobject_LIST_it_get_element(&it));
        if (i && !fn(*i)) return;
    }
}

}  // namespace zex::og::users

#endif
