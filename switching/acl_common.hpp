// What the IP and the MAC access lists share: their list and rule records
// begin alike (name; list name, number, enable, action), and so do their
// keys, initial values and byte order.
#ifndef ZEX_SWITCHING_ACL_COMMON_HPP
#define ZEX_SWITCHING_ACL_COMMON_HPP

#include <cstdio>
#include <cstring>

#include "text_out.hpp"
#include "switching_internal.hpp"

namespace zex::switching {

// A list element out of use, without name or description.
template <class List>
void init_acl_list(List *l) {
    ZEXobject_set_in_use(&l->hdr, 0);
    memset(l->name, 0, sizeof l->name);
    memset(l->description, 0, sizeof l->description);
}

// A rule element out of use: no key, disabled, no action.
template <class Rule>
void init_acl_rule_head(Rule *r) {
    ZEXobject_set_in_use(&r->hdr, 0);
    memset(r->acl_name, 0, sizeof r->acl_name);
    r->rule = 0xFFFFFFFFu;
    r->enable = 0;
    r->action = ZEXCONFIG_ACL_ACTION_NONE;
}

// The name of a list must fit its field; it is never cut (a cut name could
// be another list's).
template <class List>
int set_acl_list_name(const char *fn, void *list, const char *name) {
    if (!given(fn, __LINE__, {{list, "o"}, {name, "name"}})) return -1;
    auto *l = static_cast<List *>(list);
    if (strlen(name) >= sizeof l->name)
        return ZEXlog_out_of_range(fn, __LINE__, "strlen(name)", 1, strlen(name), sizeof l->name - 1), -1;
    strcpy(l->name, name);
    return 0;
}

template <class Rule>
int set_acl_rule_name(const char *fn, void *rule, const char *name) {
    if (!given(fn, __LINE__, {{rule, "o"}, {name, "name"}})) return -1;
    auto *r = static_cast<Rule *>(rule);
    char n[ZEXCONFIG_ACL_NAME_SIZE];
    uint32_t number;
    if (!parse_acl_rule_key(fn, name, n, &number)) return -1;
    memcpy(r->acl_name, n, sizeof n);
    r->rule = number;
    return 0;
}

// "<list> <number>" into a 40-byte buffer.
template <class Rule>
const char *format_acl_rule_name(const char *fn, const void *rule, char (&buf)[40]) {
    if (!given(fn, __LINE__, {{rule, "o"}})) return nullptr;
    const auto *r = static_cast<const Rule *>(rule);
    // "<list> <rule>" without printf: a load asks every rule's name back.
    zex::TextOut out(buf, sizeof buf);
    out.text(r->acl_name).put(' ').signed_num(static_cast<int32_t>(r->rule));
    out.done();
    return buf;
}

// Only the rule number is swapped when another byte order is asked for.
template <class Rule>
int swap_acl_rule(const char *fn, void *rule, int order) {
    if (!given(fn, __LINE__, {{rule, "o"}})) return -1;
    if (order != 4321) static_cast<Rule *>(rule)->rule = __builtin_bswap32(static_cast<Rule *>(rule)->rule);
    return 0;
}

// The reset guards of a list: the first port, then the first port-channel
// in use, that names the list; its message ("<kind> access-list '<name>' is
// bound to port '<port>'") is appended and true answered.
template <class PortHit, class TrunkHit>
bool acl_bound(ZEXconfig_root_t *r, const char *kind, const char *name, PortHit port_hit, TrunkHit trunk_hit,
               ZEXobject_error_description *err) {
    ZEXobject_LIST_it it;
    for (ZEXobject_LIST_it_begin(&it, &r->interfaces.ports, ZEXobject_get_all_units_set()); !ZEXobject_LIST_it_is_end(&it);
         ZEXobject_LIST_it_next(&it)) {
        auto *p = static_cast<ZEXconfig_interfaces_port_t *>(ZEXobject_LIST_it_get_element(&it));
        if (!port_hit(p)) continue;
        ZEXobject_LIST_it_break(&it);
        zex::err::append(err, "%s access-list '%s' is bound to port '%s'", kind, name, ZEXconfig_interfaces_port_name_get(p));
        return true;
    }
    for (uint32_t k = 0; k < ZEXCONFIG_INTERFACES_TRUNKS_CNT; ++k) {
        auto *t = r->interfaces.trunks.trunks[k];
        if (!ZEXobject_in_use(t) || !trunk_hit(t)) continue;
        zex::err::append(err, "%s access-list '%s' is bound to port-channel '%s'", kind, name, ZEXconfig_interfaces_trunk_name_get(t));
        return true;
    }
    return false;
}

}  // namespace zex::switching

#endif
